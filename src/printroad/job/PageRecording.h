// A finished page kept as a display list: the drawing calls that playing the
// page's commands made, in order, recorded once when the job is laid out and
// replayed onto any device afterwards (the PDF file, the preview, a printed
// document).
//
// Recorded coordinates are twips from the paper's top left corner, whatever
// origin the page moved to while it was recorded, so a recording plays the
// same onto every device. Text is measured on the reference device (the
// printer the page was laid out for) while it is recorded.
#pragma once

#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "printroad/device/PrintDevice.h"
#include "platform/CString.h"
#include "platform/Geometry.h"

class CPageRecording {
public:
    enum class OpKind : unsigned char { Font, Text, Line, Fill, Pixel, Picture, PdfPage, Dashes };

    // A text kept in the recording's own store (cp1252, as it was drawn),
    // its length in the four bytes before it.
    struct Text {
        const char* data = nullptr;  // null: empty
        std::string_view view() const {
            if (!data) return {};
            std::uint32_t size;
            std::memcpy(&size, data - sizeof size, sizeof size);
            return std::string_view(data, size);
        }
        std::string str() const { return std::string(view()); }
    };

    // One drawing call, 32 bytes: texts and picture paths live in the
    // recording's store and fonts in its font table, so an operation holds
    // nothing of its own on the heap.
    struct Op {
        OpKind kind = OpKind::Font;
        union {
            COLORREF colour = 0;  // lines, fills and pixels
            int placement;        // pictures
            int page;             // PDF pages, from 1
            int font;             // fonts: the index in the recording's font table
            int step;             // dotted edges (black): the dash length
            unsigned align;       // texts: DT_CENTER, DT_RIGHT or 0 (by the left edge)
        };
        // Point, line ends or rectangle; a text placed by its centre or
        // right edge keeps the width it measured while recorded in x2.
        int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
        Text text;                           // text, or picture or PDF file path
    };

    CPageRecording() = default;
    // frame: the paper in 0.01 mm.
    explicit CPageRecording(CSize frame) : m_frame(frame) {}
    // Operations point into the recording's store: it is moved, never copied.
    CPageRecording(const CPageRecording&) = delete;
    CPageRecording& operator=(const CPageRecording&) = delete;
    CPageRecording(CPageRecording&&) = default;
    CPageRecording& operator=(CPageRecording&&) = default;

    CSize GetFrame() const { return m_frame; }
    void SetFrame(CSize frame) { m_frame = frame; }
    const std::vector<Op>& GetOps() const { return m_ops; }
    const PFont& GetFont(const Op& op) const { return m_fonts[static_cast<size_t>(op.font)]; }
    // The measure key the reference device had in the font (null: not known).
    const void* GetMeasureKey(const Op& op) const { return m_fontKeys[static_cast<size_t>(op.font)]; }

    // Room for this many operations.
    void Reserve(size_t ops) { m_ops.reserve(ops); }
    // measureKey: the reference device's in this font (PrintDevice::GetMeasureKey).
    void AppendFont(const PFont& font, const void* measureKey = nullptr);
    // A text placed at x; with align DT_CENTER or DT_RIGHT it was placed by
    // its centre or right edge for the width given (PrintDevice::TextOutAligned).
    void AppendText(int x, int y, std::string_view text, unsigned align = 0, int width = 0);
    void AppendPicture(const CRect& rect, int placement, std::string_view path);
    void AppendPdfPage(const CRect& rect, int page, std::string_view path);
    // A line, fill or pixel.
    void Append(const Op& op) { m_ops.push_back(op); }

    // One line per recorded call, for tests and dumps.
    std::string Dump() const;

private:
    Text Store(std::string_view text);

    CSize m_frame;
    std::vector<Op> m_ops;
    std::vector<PFont> m_fonts;
    std::vector<const void*> m_fontKeys;  // by font, as m_fonts
    // The texts, in blocks that never move.
    std::vector<std::unique_ptr<char[]>> m_blocks;
    char* m_free = nullptr;
    size_t m_room = 0;
};

// A device that records what is drawn on it into a page recording and
// measures on a reference device. The reference device's font is put back
// when the recorder goes.
class CRecordingDevice : public PrintDevice {
public:
    CRecordingDevice(PrintDevice& reference, CPageRecording& recording);
    ~CRecordingDevice() override;

    PDeviceCaps GetCaps() const override { return m_reference.GetCaps(); }
    bool SelectFont(const PFont& font) override;
    PFont GetFont() const override { return m_font; }
    CString GetTextFace() const override { return m_reference.GetTextFace(); }
    PTextMetrics GetTextMetrics() const override { return m_reference.GetTextMetrics(); }
    CSize GetTextExtent(std::string_view text) const override { return m_reference.GetTextExtent(text); }
    const void* GetMeasureKey() const override { return m_reference.GetMeasureKey(); }

    void TextOut(int x, int y, std::string_view text) override;
    // Kept with the width measured here and the edge it hangs by, so that
    // a device measuring otherwise places it anew when the page is played.
    void TextOutAligned(int x, int y, std::string_view text, unsigned align, int width) override;
    void DrawLine(int x1, int y1, int x2, int y2, COLORREF colour) override;
    void DrawDashes(int x1, int y1, int x2, int y2, int step) override;
    void FillRect(const CRect& rect, COLORREF colour) override;
    void SetPixel(int x, int y, COLORREF colour) override;
    CPoint SetViewportOrg(int x, int y) override;
    void DrawPicture(const CString& path, int placement, const CRect& rect) override;
    void DrawPdfPage(const CString& path, int page, const CRect& rect) override;

private:
    int PaperX(int x) const { return x + m_origin.x; }
    int PaperY(int y) const { return y + m_origin.y; }
    void UpdateOrigin();
    CPageRecording::Op RectOp(CPageRecording::OpKind kind, const CRect& rect) const;

    PrintDevice& m_reference;
    CPageRecording& m_recording;
    PFont m_font;
    PFont m_referenceFont;  // put back at the end
    CPoint m_viewport;      // device pixels, as set
    CPoint m_origin;        // the logical origin on the paper, twips
};

// Plays the recording onto the device, its origin put at the paper's corner
// for the time; the device's font and origin are put back afterwards. A
// text placed by its centre or right edge is measured on the device unless
// it measures as the reference device did (the same measure key), and
// moved so that that point stays where layout put it.
void PlayRecording(const CPageRecording& recording, PrintDevice& target);
