// A print device with fixed, easily computed metrics that writes every
// drawing call into a log. Layout tests run on it and compare the log.
//
// Metrics, for a font of character height c (the negative height asked for;
// a positive height h gives c = h - h / 6; 0 gives c = 200):
//   line height  c + c / 5   (internal leading c / 5, no external leading)
//   ascent       line height x 4 / 5
//   every byte   c / 2 wide, c x 3 / 5 when bold (weight 600 or more)
// Faces it knows: "Arial", "Times New Roman", "Courier New", "MS Sans Serif"
// and "Symbol"; any other face is drawn with "MS Sans Serif".
#pragma once

#include <set>
#include <string>
#include <vector>

#include "printroad/device/PrintDevice.h"

class FixedMetricsDevice : public PrintDevice {
public:
    // A4 portrait at 600 pixels per inch with a 100-pixel unprintable strip
    // at the left and top and the printable area 201 x 288 mm.
    static PDeviceCaps A4Caps600();

    FixedMetricsDevice();
    explicit FixedMetricsDevice(const PDeviceCaps& caps);

    void SetCaps(const PDeviceCaps& caps) { m_caps = caps; }
    // SelectFont of this face fails (as when the platform cannot make it).
    void RefuseFace(const CString& face) { m_refused.insert(face.str()); }

    PDeviceCaps GetCaps() const override { return m_caps; }
    bool SelectFont(const PFont& font) override;
    PFont GetFont() const override { return m_font; }
    CString GetTextFace() const override;
    PTextMetrics GetTextMetrics() const override;
    CSize GetTextExtent(std::string_view text) const override;

    void TextOut(int x, int y, std::string_view text) override;
    void DrawLine(int x1, int y1, int x2, int y2, COLORREF colour) override;
    void FillRect(const CRect& rect, COLORREF colour) override;
    void SetPixel(int x, int y, COLORREF colour) override;
    CPoint SetViewportOrg(int x, int y) override;
    void DrawPicture(const CString& path, int placement, const CRect& rect) override;
    void DrawPdfPage(const CString& path, int page, const CRect& rect) override;

    // One line per drawing call, in order (texts as they are, cp1252).
    const std::vector<std::string>& Log() const { return m_log; }
    void ClearLog() { m_log.clear(); }
    // Number of logged calls that begin with the prefix.
    int CountLog(std::string_view prefix) const;

    // Character height of the selected font.
    int CharHeight() const;

private:
    std::string FontTag() const;

    PDeviceCaps m_caps;
    PFont m_font;
    CPoint m_viewport;
    std::set<std::string> m_refused;
    std::vector<std::string> m_log;
};
