/*
 * Records drawing calls as a list of operations and plays them onto another device.
 * CRecordingDevice measures on its reference device, moves coordinates to the paper's corner and
 * appends operations to a CPageRecording, whose fonts and texts lie beside the list and are
 * reached from it by index or pointer. PlayRecording walks the list in order, so a font operation
 * governs the texts after it until the next one. The recorder's constructor records the starting
 * font before anything is drawn, which gives the first text a font and a measure key to be played
 * with.
 */
#include "printroad/job/PageRecording.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace {

// Prints the value as it is stored, blue first: PRGB(255, 0, 0) gives #0000FF. A value with its
// top byte set takes eight digits, as kNoBackground does with #FF000000.
std::string HexColour(COLORREF colour) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "#%06X", static_cast<unsigned>(colour));
    return buf;
}

std::string Point(int x, int y) { return std::to_string(x) + "," + std::to_string(y); }

}  // namespace

namespace {

// Texts are stored in blocks of this size; a longer text gets a block of
// its own.
constexpr size_t kTextBlock = 8192;
static_assert(sizeof(CPageRecording::Op) <= 32, "a recorded operation stays small");

}  // namespace

CPageRecording::Text CPageRecording::Store(std::string_view text) {
    Text stored;
    if (text.empty()) return stored;
    const std::uint32_t size = static_cast<std::uint32_t>(text.size());
    const size_t need = sizeof size + text.size();
    // What is left of the old block is given up. With 5 bytes free, a text of 3 needs 7 and opens
    // a new block of 8192, of which 8185 remain. The old blocks stay where they are, so earlier
    // pointers hold.
    if (need > m_room) {
        const size_t block = std::max(kTextBlock, need);
        m_blocks.push_back(std::make_unique_for_overwrite<char[]>(block));
        m_free = m_blocks.back().get();
        m_room = block;
    }
    std::memcpy(m_free, &size, sizeof size);
    std::memcpy(m_free + sizeof size, text.data(), text.size());
    stored.data = m_free + sizeof size;
    m_free += need;
    m_room -= need;
    return stored;
}

// Looks up the font and key as a pair: the same font measured under another key gets its own
// entry, or playing could reuse a width that belongs to the other key. The two tables grow
// together, so one index serves both.
void CPageRecording::AppendFont(const PFont& font, const void* measureKey) {
    // A page uses few fonts, each selected again and again.
    size_t index = 0;
    while (index < m_fonts.size() && !(m_fonts[index] == font && m_fontKeys[index] == measureKey)) ++index;
    if (index == m_fonts.size()) {
        m_fonts.push_back(font);
        m_fontKeys.push_back(measureKey);
    }
    Op op;
    op.kind = OpKind::Font;
    op.font = static_cast<int>(index);
    m_ops.push_back(op);
}

void CPageRecording::AppendText(int x, int y, std::string_view text, unsigned align, int width) {
    Op op;
    op.kind = OpKind::Text;
    // Other flags are masked off, because any non-zero value here makes PlayRecording treat the
    // text as placed by its centre or right edge.
    op.align = align & (DT_CENTER | DT_RIGHT);
    op.x1 = x;
    op.y1 = y;
    op.x2 = op.align ? width : 0;
    op.text = Store(text);
    m_ops.push_back(op);
}

// Takes paper coordinates, already moved by the caller. The path is kept, not the picture itself,
// so playing hands the path to the target device.
void CPageRecording::AppendPicture(const CRect& rect, int placement, std::string_view path) {
    Op op;
    op.kind = OpKind::Picture;
    op.x1 = rect.left;
    op.y1 = rect.top;
    op.x2 = rect.right;
    op.y2 = rect.bottom;
    op.placement = placement;
    op.text = Store(path);
    m_ops.push_back(op);
}

void CPageRecording::AppendPdfPage(const CRect& rect, int page, std::string_view path) {
    Op op;
    op.kind = OpKind::PdfPage;
    op.x1 = rect.left;
    op.y1 = rect.top;
    op.x2 = rect.right;
    op.y2 = rect.bottom;
    op.page = page;
    op.text = Store(path);
    m_ops.push_back(op);
}

std::string CPageRecording::Dump() const {
    std::string out = "Frame " + Point(m_frame.cx, m_frame.cy) + "\n";
    for (const Op& op : m_ops) {
        switch (op.kind) {
        case OpKind::Font: {
            const PFont& font = GetFont(op);
            out += "Font '" + font.face.str() + "' " + std::to_string(font.height) + " w" +
                   std::to_string(font.weight) + (font.italic ? " i" : "") + (font.underline ? " u" : "") +
                   (font.strikeout ? " s" : "");
            break;
        }
        case OpKind::Text:
            // The align flags and the width are left out, so two recordings that differ there
            // alone dump alike.
            out += "Text " + Point(op.x1, op.y1) + " '" + op.text.str() + "'";
            break;
        case OpKind::Line:
            out += "Line " + Point(op.x1, op.y1) + " " + Point(op.x2, op.y2) + " " + HexColour(op.colour);
            break;
        case OpKind::Fill:
            out += "Fill " + Point(op.x1, op.y1) + " " + Point(op.x2, op.y2) + " " + HexColour(op.colour);
            break;
        case OpKind::Pixel:
            out += "Pixel " + Point(op.x1, op.y1) + " " + HexColour(op.colour);
            break;
        case OpKind::Picture:
            out += "Picture '" + op.text.str() + "' " + std::to_string(op.placement) + " " + Point(op.x1, op.y1) +
                   " " + Point(op.x2, op.y2);
            break;
        case OpKind::PdfPage:
            out += "PdfPage '" + op.text.str() + "' " + std::to_string(op.page) + " " + Point(op.x1, op.y1) + " " +
                   Point(op.x2, op.y2);
            break;
        case OpKind::Dashes: {
            // Dumped as the lines it stands for, so that a dump says what
            // the page shows whichever way the edge was recorded.
            std::string lines;
            // For an edge from 0 to 40 with step 10 the period is 16, so the dashes run from 10 to
            // 20 and from 26 to 36.
            ForEachDash(op.x1, op.y1, op.x2, op.y2, op.step, [&](int ax, int ay, int bx, int by) {
                if (!lines.empty()) lines += "\n";
                lines += "Line " + Point(ax, ay) + " " + Point(bx, by) + " " + HexColour(PRGB(0, 0, 0));
            });
            // An edge no longer than its step has no dash; going on to the next operation also
            // skips the line break below, which would leave a blank line.
            if (lines.empty()) continue;
            out += lines;
            break;
        }
        }
        out += "\n";
    }
    return out;
}

// CRecordingDevice -------------------------------------------------------------

CRecordingDevice::CRecordingDevice(PrintDevice& reference, CPageRecording& recording)
    : m_reference(reference), m_recording(recording), m_font(reference.GetFont()), m_referenceFont(m_font) {
    UpdateOrigin();
    // The page starts in the font the reference device had, so that a
    // replay does not depend on the target's own font.
    m_recording.AppendFont(m_font, m_reference.GetMeasureKey());
}

// Selecting a font on the recorder also changed the reference device, which must therefore still
// exist here.
CRecordingDevice::~CRecordingDevice() { m_reference.SelectFont(m_referenceFont); }

void CRecordingDevice::UpdateOrigin() {
    // Device pixel (0, 0) is the corner of the printable area.
    const PDeviceCaps caps = m_reference.GetCaps();
    // Offset and viewport are added as pixels and rounded once: 100 + 50 pixels at 600 per inch
    // give 360 twips. With an unknown resolution the origin is 0 and the viewport has no effect.
    m_origin.x = caps.logPixelsX > 0 ? MulDiv(caps.physicalOffsetX + m_viewport.x, 1440, caps.logPixelsX) : 0;
    m_origin.y = caps.logPixelsY > 0 ? MulDiv(caps.physicalOffsetY + m_viewport.y, 1440, caps.logPixelsY) : 0;
}

bool CRecordingDevice::SelectFont(const PFont& font) {
    // The reference device goes first: a font it refuses is not recorded, so the recording agrees
    // with the font that text is measured in.
    if (!m_reference.SelectFont(font)) return false;
    m_font = font;
    m_recording.AppendFont(font, m_reference.GetMeasureKey());
    return true;
}

void CRecordingDevice::TextOut(int x, int y, std::string_view text) { m_recording.AppendText(PaperX(x), PaperY(y), text); }

void CRecordingDevice::TextOutAligned(int x, int y, std::string_view text, unsigned align, int width) {
    m_recording.AppendText(PaperX(x), PaperY(y), text, align, width);
}

// Kept as one operation, unlike the base class, which would draw it dash by dash and fill the
// recording with lines.
void CRecordingDevice::DrawDashes(int x1, int y1, int x2, int y2, int step) {
    CPageRecording::Op op;
    op.kind = CPageRecording::OpKind::Dashes;
    op.x1 = PaperX(x1);
    op.y1 = PaperY(y1);
    op.x2 = PaperX(x2);
    op.y2 = PaperY(y2);
    op.step = step;
    m_recording.Append(op);
}

void CRecordingDevice::DrawLine(int x1, int y1, int x2, int y2, COLORREF colour) {
    CPageRecording::Op op;
    op.kind = CPageRecording::OpKind::Line;
    op.x1 = PaperX(x1);
    op.y1 = PaperY(y1);
    op.x2 = PaperX(x2);
    op.y2 = PaperY(y2);
    op.colour = colour;
    m_recording.Append(op);
}

CPageRecording::Op CRecordingDevice::RectOp(CPageRecording::OpKind kind, const CRect& rect) const {
    CPageRecording::Op op;
    op.kind = kind;
    op.x1 = PaperX(rect.left);
    op.y1 = PaperY(rect.top);
    op.x2 = PaperX(rect.right);
    op.y2 = PaperY(rect.bottom);
    return op;
}

void CRecordingDevice::FillRect(const CRect& rect, COLORREF colour) {
    CPageRecording::Op op = RectOp(CPageRecording::OpKind::Fill, rect);
    op.colour = colour;
    m_recording.Append(op);
}

void CRecordingDevice::SetPixel(int x, int y, COLORREF colour) {
    CPageRecording::Op op;
    op.kind = CPageRecording::OpKind::Pixel;
    op.x1 = PaperX(x);
    op.y1 = PaperY(y);
    op.colour = colour;
    m_recording.Append(op);
}

// Moves the origin for what is recorded from here on. The reference device's own origin is left
// alone, and operations already recorded hold paper coordinates and do not shift.
CPoint CRecordingDevice::SetViewportOrg(int x, int y) {
    const CPoint old = m_viewport;
    m_viewport = CPoint(x, y);
    UpdateOrigin();
    return old;
}

void CRecordingDevice::DrawPicture(const CString& path, int placement, const CRect& rect) {
    const CPageRecording::Op op = RectOp(CPageRecording::OpKind::Picture, rect);
    m_recording.AppendPicture(CRect(op.x1, op.y1, op.x2, op.y2), placement, path.view());
}

void CRecordingDevice::DrawPdfPage(const CString& path, int page, const CRect& rect) {
    const CPageRecording::Op op = RectOp(CPageRecording::OpKind::PdfPage, rect);
    m_recording.AppendPdfPage(CRect(op.x1, op.y1, op.x2, op.y2), page, path.view());
}

// Playing ------------------------------------------------------------------------

void PlayRecording(const CPageRecording& recording, PrintDevice& target) {
    const PDeviceCaps caps = target.GetCaps();
    const PFont previousFont = target.GetFont();
    // Origins count from the printable area, so the offset is taken off to reach the paper's
    // corner: with 100 pixels of offset at 600 per inch, a recorded x of 240 twips lands on the
    // first printable pixel.
    const CPoint previousOrigin = target.SetViewportOrg(-caps.physicalOffsetX, -caps.physicalOffsetY);
    using Kind = CPageRecording::OpKind;
    const void* recordedKey = nullptr;  // the reference device's in the recorded font
    for (const CPageRecording::Op& op : recording.GetOps()) {
        switch (op.kind) {
        case Kind::Font:
            target.SelectFont(recording.GetFont(op));
            recordedKey = recording.GetMeasureKey(op);
            break;
        case Kind::Text: {
            if (!op.align) {
                target.TextOut(op.x1, op.y1, op.text.view());
                break;
            }
            int x = op.x1;
            int width = op.x2;
            // Two null keys are equal but say nothing, so a missing recorded key also means
            // measuring again.
            if (!recordedKey || target.GetMeasureKey() != recordedKey) {
                // Measured otherwise: the centre or right edge stays.
                const int own = target.GetTextExtent(op.text.view()).cx;
                // Recorded at 1000 with width 400 and measured here as 300, a centred text moves
                // to 1050 and keeps its centre at 1200; a right-aligned one moves to 1100 and
                // still ends at 1400.
                x += (op.align & DT_CENTER) ? (width - own) / 2 : width - own;
                width = own;
            }
            target.TextOutAligned(x, op.y1, op.text.view(), op.align, width);
            break;
        }
        case Kind::Line:
            target.DrawLine(op.x1, op.y1, op.x2, op.y2, op.colour);
            break;
        case Kind::Fill:
            target.FillRect(CRect(op.x1, op.y1, op.x2, op.y2), op.colour);
            break;
        case Kind::Pixel:
            target.SetPixel(op.x1, op.y1, op.colour);
            break;
        case Kind::Picture:
            target.DrawPicture(CString(op.text.view()), op.placement, CRect(op.x1, op.y1, op.x2, op.y2));
            break;
        case Kind::PdfPage:
            target.DrawPdfPage(CString(op.text.view()), op.page, CRect(op.x1, op.y1, op.x2, op.y2));
            break;
        case Kind::Dashes:
            target.DrawDashes(op.x1, op.y1, op.x2, op.y2, op.step);
            break;
        }
    }
    target.SetViewportOrg(previousOrigin.x, previousOrigin.y);
    target.SelectFont(previousFont);
}
