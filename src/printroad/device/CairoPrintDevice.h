// The print device on cairo: draws pages onto any cairo surface (PDF,
// image for the preview, recording) and measures text with the same fonts,
// so that what layout measured is what every surface shows.
//
// Fonts come from fontconfig and FreeType. The Windows faces the program
// names are drawn with their metric-compatible Liberation fonts ("Arial" and
// "MS Sans Serif" with Liberation Sans, "Times New Roman" with Liberation
// Serif, "Courier New" with Liberation Mono); "Symbol" text is re-coded from
// the Symbol encoding to Unicode and drawn with a font that has Greek and
// mathematical signs. Glyph advances are taken unhinted, so a text measures
// the same at every resolution.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "printroad/device/PrintDevice.h"

typedef struct _cairo cairo_t;
typedef struct _cairo_surface cairo_surface_t;
typedef struct _cairo_scaled_font cairo_scaled_font_t;

class CairoPrintDevice : public PrintDevice {
public:
    // Draws on the context. Its user space must be surface units, unitsPerInch
    // to the inch (72 for PDF surfaces, the pixel density for image
    // surfaces), with the origin at the sheet's top left corner. The context
    // is borrowed; its matrix is restored when the device is destroyed.
    CairoPrintDevice(cairo_t* cr, double unitsPerInch, const PDeviceCaps& caps);
    ~CairoPrintDevice() override;

    // A device that only measures, for laying out pages of the given sheet.
    static std::unique_ptr<CairoPrintDevice> CreateMeasuring(const PDeviceCaps& caps);

    // The capabilities of a sheet (millimetres) at a resolution, printable
    // to its edges.
    static PDeviceCaps SheetCaps(int widthMm, int heightMm, int dpi);

    PDeviceCaps GetCaps() const override { return m_caps; }
    bool SelectFont(const PFont& font) override;
    PFont GetFont() const override { return m_font; }
    CString GetTextFace() const override;
    PTextMetrics GetTextMetrics() const override { return m_metrics; }
    CSize GetTextExtent(std::string_view text) const override;
    const void* GetMeasureKey() const override;

    void TextOut(int x, int y, std::string_view text) override;
    void DrawLine(int x1, int y1, int x2, int y2, COLORREF colour) override;
    void DrawDashes(int x1, int y1, int x2, int y2, int step) override;
    void FillRect(const CRect& rect, COLORREF colour) override;
    void SetPixel(int x, int y, COLORREF colour) override;
    CPoint SetViewportOrg(int x, int y) override;
    void DrawPicture(const CString& path, int placement, const CRect& rect) override;
    void DrawPdfPage(const CString& path, int page, const CRect& rect) override;

    // Strokes the lines drawn but not yet stroked (see DrawLine), for a
    // caller that draws on the context itself while the device lives.
    void Flush();

private:
    struct ResolvedFont;

    void ApplyMatrix();
    void StrokeLines();
    void UseColour(COLORREF colour);
    void UseLineWidth(double width);
    void UseSelectedFont();
    double PixelTwipsX() const;
    // The text as the selected font draws it, in a buffer the device keeps.
    const char* ToUtf8(std::string_view text);

    cairo_t* m_cr;
    cairo_surface_t* m_ownSurface = nullptr;  // measuring devices only
    double m_unitsPerInch;
    PDeviceCaps m_caps;
    double m_baseMatrix[6] = {1, 0, 0, 1, 0, 0};
    CPoint m_viewport;
    PFont m_font;
    std::shared_ptr<ResolvedFont> m_resolved;
    PTextMetrics m_metrics;
    // What is set on the context now: unknown until the device sets it.
    std::int64_t m_sourceColour = -1;
    double m_lineWidth = -1;
    const ResolvedFont* m_drawnFont = nullptr;
    bool m_fontOptionsSet = false;
    // Lines are in the context's path, waiting for their stroke; where on
    // the surface (device units) each can paint.
    struct LineExtent {
        double left, top, right, bottom;
    };
    static constexpr size_t kMostGatheredLines = 256;
    bool m_linesPending = false;
    std::vector<LineExtent> m_gathered;
    std::string m_utf8;
};
