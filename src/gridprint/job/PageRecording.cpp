/*
 * Turns the drawing calls of a page into a list of operations that can be dumped as text or played
 * on another device. CRecordingDevice stands in front of a reference device: it passes font
 * choices on to it and appends each drawing call in paper coordinates, using an origin in 1/1440
 * inch that follows the viewport. PlayRecording shifts the target's origin to the paper corner,
 * repeats the operations in order and then puts the target's origin and font back.
 */
#include "gridprint/job/PageRecording.h"

#include <cstdio>

namespace {

std::string HexColour(COLORREF colour) {
    char buf[16];
    // The number is printed as it stands, so the digits follow the byte order of COLORREF: red is
    // the lowest byte, and 0x0000FF prints as #0000FF.
    std::snprintf(buf, sizeof buf, "#%06X", static_cast<unsigned>(colour));
    return buf;
}

std::string Point(int x, int y) { return std::to_string(x) + "," + std::to_string(y); }

}  // namespace

std::string CPageRecording::Dump() const {
    // One line for the frame, then one for each operation in recorded order. A bold italic font of
    // height 200 gives its face in quotes, then 200 w700 i.
    std::string out = "Frame " + Point(m_frame.cx, m_frame.cy) + "\n";
    for (const Op& op : m_ops) {
        switch (op.kind) {
        case OpKind::Font:
            out += "Font '" + op.font.face.str() + "' " + std::to_string(op.font.height) + " w" +
                   std::to_string(op.font.weight) + (op.font.italic ? " i" : "") + (op.font.underline ? " u" : "") +
                   (op.font.strikeout ? " s" : "");
            break;
        case OpKind::Text:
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
    CPageRecording::Op op(CPageRecording::OpKind::Font);
    op.font = m_font;
    m_recording.Append(std::move(op));
}

// SelectFont changes the font of the reference device as well, so its first font is put back here.
// The reference has to outlive this object.
CRecordingDevice::~CRecordingDevice() { m_reference.SelectFont(m_referenceFont); }

void CRecordingDevice::UpdateOrigin() {
    // Device pixel (0, 0) is the corner of the printable area.
    const PDeviceCaps caps = m_reference.GetCaps();
    // Pixels become 1/1440 inch: an offset of 100 and a viewport of 50 at 600 dpi give 150 * 1440
    // / 600 = 360. A resolution of 0 cannot be divided by and leaves the origin at 0.
    m_origin.x = caps.logPixelsX > 0 ? MulDiv(caps.physicalOffsetX + m_viewport.x, 1440, caps.logPixelsX) : 0;
    m_origin.y = caps.logPixelsY > 0 ? MulDiv(caps.physicalOffsetY + m_viewport.y, 1440, caps.logPixelsY) : 0;
}

bool CRecordingDevice::SelectFont(const PFont& font) {
    // A font the reference refuses is neither kept nor recorded, so m_font and the last Font
    // operation stay in step with the device.
    if (!m_reference.SelectFont(font)) return false;
    m_font = font;
    CPageRecording::Op op(CPageRecording::OpKind::Font);
    op.font = font;
    m_recording.Append(std::move(op));
    return true;
}

void CRecordingDevice::TextOut(int x, int y, std::string_view text) {
    CPageRecording::Op op(CPageRecording::OpKind::Text);
    op.x1 = PaperX(x);
    op.y1 = PaperY(y);
    // The operation needs text of its own, since the caller's view may end before the recording is
    // played.
    op.text = CString(text);
    m_recording.Append(std::move(op));
}

void CRecordingDevice::DrawLine(int x1, int y1, int x2, int y2, COLORREF colour) {
    CPageRecording::Op op(CPageRecording::OpKind::Line);
    op.x1 = PaperX(x1);
    op.y1 = PaperY(y1);
    op.x2 = PaperX(x2);
    op.y2 = PaperY(y2);
    op.colour = colour;
    m_recording.Append(std::move(op));
}

// Converts both corners; the caller adds the rest, FillRect the colour and DrawPicture the
// placement and path.
CPageRecording::Op CRecordingDevice::RectOp(CPageRecording::OpKind kind, const CRect& rect) const {
    CPageRecording::Op op(kind);
    op.x1 = PaperX(rect.left);
    op.y1 = PaperY(rect.top);
    op.x2 = PaperX(rect.right);
    op.y2 = PaperY(rect.bottom);
    return op;
}

void CRecordingDevice::FillRect(const CRect& rect, COLORREF colour) {
    CPageRecording::Op op = RectOp(CPageRecording::OpKind::Fill, rect);
    op.colour = colour;
    m_recording.Append(std::move(op));
}

void CRecordingDevice::SetPixel(int x, int y, COLORREF colour) {
    CPageRecording::Op op(CPageRecording::OpKind::Pixel);
    op.x1 = PaperX(x);
    op.y1 = PaperY(y);
    op.colour = colour;
    m_recording.Append(std::move(op));
}

// The move itself is not recorded. It goes into the coordinates of later operations through
// m_origin, while those already appended keep theirs. The old origin is returned so that the
// caller can restore it.
CPoint CRecordingDevice::SetViewportOrg(int x, int y) {
    const CPoint old = m_viewport;
    m_viewport = CPoint(x, y);
    UpdateOrigin();
    return old;
}

void CRecordingDevice::DrawPicture(const CString& path, int placement, const CRect& rect) {
    CPageRecording::Op op = RectOp(CPageRecording::OpKind::Picture, rect);
    op.placement = placement;
    op.text = path;
    m_recording.Append(std::move(op));
}

// Playing ------------------------------------------------------------------------

void PlayRecording(const CPageRecording& recording, PrintDevice& target) {
    const PDeviceCaps caps = target.GetCaps();
    const PFont previousFont = target.GetFont();
    // Device pixel 0 lies at the printable corner, so an origin of minus the offset makes
    // operation coordinates count from the paper corner. This is the counterpart of the offset
    // added in UpdateOrigin. The font is read beforehand because the first operation already
    // replaces it.
    const CPoint previousOrigin = target.SetViewportOrg(-caps.physicalOffsetX, -caps.physicalOffsetY);
    using Kind = CPageRecording::OpKind;
    for (const CPageRecording::Op& op : recording.GetOps()) {
        switch (op.kind) {
        case Kind::Font:
            target.SelectFont(op.font);
            break;
        case Kind::Text:
            target.TextOut(op.x1, op.y1, op.text.view());
            break;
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
            target.DrawPicture(op.text, op.placement, CRect(op.x1, op.y1, op.x2, op.y2));
            break;
        }
    }
    target.SetViewportOrg(previousOrigin.x, previousOrigin.y);
    target.SelectFont(previousFont);
}
