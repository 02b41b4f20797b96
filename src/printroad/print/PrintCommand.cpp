/*
 * Plays a laid-out page onto a device and manages the memory of the commands that make it up.
 * CPrintCommandList takes commands through Add or Emplace, and ExecuteAll runs them in that order.
 * The order matters because commands share the device: a font or viewport origin set by one stays
 * in force for those after it. Most drawing ends in a few device calls or in DrawText, while
 * marked-up text goes through CMLDC and data-source commands call back into CPrintData. Describe
 * reports the same fields as text without touching a device.
 */
#include "printroad/print/PrintCommand.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <functional>

#include "foundation/format/StrUtil.h"
#include "foundation/values/Int.h"
#include "printroad/print/LinePrint.h"
#include "printroad/print/MLDC.h"
#include "printroad/print/PrintData.h"
#include "printroad/print/PrintEngine.h"

namespace {

constexpr COLORREF kBlack = PRGB(0, 0, 0);

// Gives corners, not sizes: left 10, top 20, right 300, bottom 40 becomes "[10,20 300,40]".
CString RectText(const CRect& r) { return FormatString("[%d,%d %d,%d]", r.left, r.top, r.right, r.bottom); }

// Writes the value as it is stored, in at least six hex digits, with no reordering of its colour
// channels.
CString ColourText(COLORREF c) { return FormatString("#%06X", static_cast<unsigned>(c)); }

}  // namespace

// CPCHeader -----------------------------------------------------------------

void CPCHeader::Execute(PrintDevice& dc, int) {
    // All positions below come from the line printer's page measurements, so without one nothing
    // is drawn and the device is left untouched.
    const CLinePrint* lp = m_linePrint;
    if (!lp) return;
    const CString pageText = FormatResString(762, m_pageNumber);

    // Read before SelectFont, because afterwards the device would report the header's own font.
    const PFont previous = dc.GetFont();
    PFont font;
    font.face = "Arial";
    font.pitchAndFamily = 0x20;
    // At 20 twips to the point this is 8 points; the negative sign asks for the character height
    // rather than the cell height.
    font.height = -160;
    font.weight = 400;
    font.italic = true;
    const bool selected = dc.SelectFont(font);

    // Works out how far the band reaches out into the side margins, from the narrower one so that
    // both sides widen equally. Below 720 twips (half an inch) there is no reach; up to 1440 the
    // band stops 720 from the paper edge on the narrower side; beyond that it takes half the
    // margin. A margin of 1000 gives 280, one of 2000 gives 1000, and both upper rules give 720 at
    // 1440.
    const CRect& margins = lp->GetMarginsTwips();
    int reach = std::min(margins.left, margins.right);
    if (reach < 720)
        reach = 0;
    else if (reach < 1440)
        reach -= 720;
    else
        reach /= 2;
    const int bandLeft = margins.left - reach;
    const int bandRight = lp->GetPageWidth() - margins.right + reach;

    // With a top margin of 1440 the band starts at 1120 for orientation 2 and at 360 otherwise.
    // Small margins could bring it too near the edge or above it, hence the floor of 80.
    int top = lp->GetOrientation() == 2 ? margins.top - 320 : margins.top / 4;
    if (top < 80) top = 80;
    const int bottom = top + 160;

    CRect band(bandLeft, top, bandRight, bottom);
    ::DrawText(dc, m_title.view(), band, DT_LEFT | DT_NOCLIP | DT_NOPREFIX);
    if (m_showPageNumber) {
        // The rectangle is set afresh so that nothing the title's DrawText did to it affects the
        // page number.
        band = CRect(bandLeft, top, bandRight, bottom);
        ::DrawText(dc, pageText.view(), band, DT_RIGHT | DT_NOCLIP | DT_NOPREFIX);
    }
    dc.DrawLine(bandLeft, bottom + 40, bandRight, bottom + 40, kBlack);

    if (m_showDateLine) {
        const int pageHeight = lp->GetPageHeight();
        const int lineTop = std::min(pageHeight - margins.bottom + 240, lp->GetLowestPrintableY());
        CRect rect(bandLeft, lineTop, bandRight, pageHeight);
        CRect work = rect;
        ::DrawText(dc, m_text2.view(), work, DT_CENTER | DT_NOCLIP | DT_NOPREFIX);
        rect.OffsetRect(0, 200);
        dc.DrawLine(rect.left, rect.top, rect.right, rect.top, kBlack);
        rect.OffsetRect(0, 40);
        work = rect;
        ::DrawText(dc, m_text1.view(), work, DT_LEFT | DT_NOCLIP | DT_NOPREFIX);
        work = rect;
        ::DrawText(dc, FormatDateLineStamp().view(), work, DT_RIGHT | DT_NOCLIP | DT_NOPREFIX);
    }

    // Put back only if the header font was really selected; the commands that follow rely on the
    // font that was current before.
    if (selected) dc.SelectFont(previous);
}

CString CPCHeader::Describe() const {
    // The object is reported just as present or absent, since a pointer's value would make dumps
    // of the same page differ between runs.
    return FormatString("Header title='%s' text1='%s' text2='%s' shownumber=%d dateline=%d page=%d object=%d",
                        m_hasTitle ? m_title : CString("(none)"), m_text1, m_text2, static_cast<int>(m_showPageNumber),
                        static_cast<int>(m_showDateLine), m_pageNumber, static_cast<int>(m_headerObject != nullptr));
}

// CPCFont -------------------------------------------------------------------

CPCFont::CPCFont(const CString& face, unsigned char pitchAndFamily, int size, bool bold, bool italic, bool underline,
                 bool strikeout)
    : m_face(face),
      m_pitchAndFamily(pitchAndFamily),
      m_size(size),
      m_bold(bold),
      m_italic(italic),
      m_underline(underline),
      m_strikeout(strikeout) {}

PFont CPCFont::MakeFont() const {
    // Builds the description only, without touching a device; 700 and 400 are the usual bold and
    // normal weights.
    PFont font;
    font.face = m_face;
    font.height = FontHeightOfPoints(m_size);
    font.weight = m_bold ? 700 : 400;
    font.italic = m_italic;
    font.underline = m_underline;
    font.strikeout = m_strikeout;
    font.pitchAndFamily = m_pitchAndFamily;
    return font;
}

void CPCFont::Execute(PrintDevice& dc, int) {
    PrintEngineState& engine = PrintEngine();
    // The old font has to be read before the selection replaces it. If the selection fails nothing
    // is recorded, and a later font command on the page does not overwrite what the first one
    // recorded.
    const PFont before = dc.GetFont();
    if (!dc.SelectFont(MakeFont())) return;
    if (!engine.replacedFont) engine.replacedFont = before;
}

CString CPCFont::Describe() const {
    CString styles;
    if (m_bold) styles += " bold";
    if (m_italic) styles += " italic";
    if (m_underline) styles += " underline";
    if (m_strikeout) styles += " strikeout";
    return FormatString("Font '%s' %d pt%s", m_face, m_size, styles);
}

// CPCDrawText ---------------------------------------------------------------

CPCDrawText::CPCDrawText(const CString& text, const CRect& rect, unsigned flags, int lineLimit)
    : CPCRectCommand(rect),
      m_flags(flags),
      m_lineLimit(lineLimit),
      m_text(nullptr),
      m_textSize(static_cast<unsigned>(text.GetLength()) & 0x7FFFFFFFu),
      m_ownsText(1) {
    // The copy belongs to this command and is freed in the destructor. It is terminated, but
    // GetText goes by m_textSize, so embedded zero characters survive.
    char* copy = new char[m_textSize + 1];
    std::memcpy(copy, text.view().data(), m_textSize);
    copy[m_textSize] = '\0';
    m_text = copy;
}

// Keeps just a pointer into the store, with no terminator behind the text, so readers must go by
// m_textSize. m_ownsText is 0 because the bytes are released with the store's blocks.
CPCDrawText::CPCDrawText(InStore stored, const CRect& rect, unsigned flags)
    : CPCRectCommand(rect),
      m_flags(flags),
      m_lineLimit(-1),
      m_text(stored.text.data()),
      m_textSize(static_cast<unsigned>(stored.text.size()) & 0x7FFFFFFFu),
      m_ownsText(0) {}

CPCDrawText::~CPCDrawText() {
    if (m_ownsText) delete[] m_text;
}

void CPCDrawText::Execute(PrintDevice& dc, int) {
    if (m_lineLimit != -1) {
        // Wrapped text that the page's device breaks into more lines than
        // layout counted is given up to ten twips more room on the left.
        for (int widen = 1; widen <= 10; ++widen) {
            // DT_CALCRECT measures without drawing and may change the rectangle, so each
            // measurement starts from a fresh copy.
            CRect measure = m_rect;
            const int textHeight = ::DrawText(dc, GetText(), measure, m_flags | DT_CALCRECT | DT_NOCLIP);
            measure = m_rect;
            const int xHeight = ::DrawText(dc, "X", measure, m_flags | DT_CALCRECT | DT_NOCLIP);
            // Lines are counted by dividing by the height of one "X" line: 800 over 200 is 4,
            // which exceeds a limit of 3 and moves the left edge out by one. The zero test also
            // guards the division.
            if (xHeight <= 0 || textHeight / xHeight <= m_lineLimit) break;
            m_rect.left -= 1;
        }
    }
    constexpr unsigned kOneLine = DT_SINGLELINE | DT_NOPREFIX;
    // The mask demands that both one-line flags are set and DT_CALCRECT is clear. A null key means
    // layout measured nothing, and a different key means the stored width may not hold on this
    // device; both fall through to DrawText.
    if (m_measureKey && (m_flags & (kOneLine | DT_CALCRECT)) == kOneLine && dc.GetMeasureKey() == m_measureKey) {
        // What DrawText does with one line, with the width layout measured.
        if (m_textSize == 0) return;
        // Bottom wins over vertical centring, and neither means top. In a rectangle from 100 to
        // 500 with a text height of 200, the y is 300 at the bottom and 200 when centred.
        int y = m_rect.top;
        if (m_flags & DT_BOTTOM)
            y = m_rect.bottom - dc.GetTextMetrics().height;
        else if (m_flags & DT_VCENTER)
            y = m_rect.top + (m_rect.Height() - dc.GetTextMetrics().height) / 2;
        // Centre wins over right, and neither means left. Between 1000 and 3000 a text 500 wide
        // starts at 1750 centred and at 2500 on the right.
        int x = m_rect.left;
        if (m_flags & DT_CENTER)
            x = m_rect.left + (m_rect.Width() - m_width) / 2;
        else if (m_flags & DT_RIGHT)
            x = m_rect.right - m_width;
        if (m_flags & (DT_CENTER | DT_RIGHT))
            dc.TextOutAligned(x, y, GetText(), m_flags & (DT_CENTER | DT_RIGHT), m_width);
        else
            dc.TextOut(x, y, GetText());
        return;
    }
    // DrawText gets a copy, so the command's own rectangle stays as it is for the next time the
    // page is played.
    CRect rect = m_rect;
    ::DrawText(dc, GetText(), rect, m_flags | DT_NOCLIP);
}

CString CPCDrawText::Describe() const {
    if (m_lineLimit != -1)
        return FormatString("Text %s flags=%X lines=%d '%s'", RectText(m_rect), m_flags, m_lineLimit,
                            CString(GetText()));
    return FormatString("Text %s flags=%X '%s'", RectText(m_rect), m_flags, CString(GetText()));
}

// CPCMLDrawText -------------------------------------------------------------

CPCMLDrawText::CPCMLDrawText(const CString& text, int part, int startY, const CRect& rect, const CString& face,
                             int height, int bold, int italic, int underline)
    : CPCRectCommand(rect),
      m_text(text),
      m_part(part),
      m_startY(startY),
      m_face(face),
      m_height(height),
      m_bold(bold),
      m_italic(italic),
      m_underline(underline) {}

void CPCMLDrawText::Execute(PrintDevice& dc, int) {
    // One CMLDC serves all the parts, because the style switches it holds must carry over from
    // each part to the next.
    CMLDC ml(dc);
    ml.SetFace(m_face);
    ml.m_height = m_height;
    ml.m_bold = m_bold;
    ml.m_italic = m_italic;
    ml.m_underline = m_underline;
    // The parts before this one are laid out again (not drawn) so that the
    // part starts where layout left off, with the styles the mark-up set.
    const std::string_view all = m_text.view();
    // Counts characters from the start of the whole text. If parts 0 and 1 take 300 and 250, part
    // 2 starts at character 550 and is the one drawn.
    size_t used = 0;
    for (int part = 0; part <= m_part; ++part) {
        CRect rect = m_rect;
        // Just the first part starts below other output on its page; later ones start at the
        // rectangle's top.
        if (part == 0) rect.top = m_startY;
        ml.DrawMarkedText(all.substr(std::min(used, all.size())), rect, part == m_part);
        const int chunk = ml.GetCharsUsed();
        used += static_cast<size_t>(std::max(chunk, 0));
        // Ends when the text is used up or a part took nothing, as further passes would make no
        // progress. If that happens before m_part is reached, nothing is drawn.
        if (used >= all.size() || chunk <= 0) break;
    }
}

CString CPCMLDrawText::Describe() const {
    return FormatString("MLText part=%d starty=%d %s '%s' %d bold=%d italic=%d underline=%d '%s'", m_part, m_startY,
                        RectText(m_rect), m_face, m_height, m_bold, m_italic, m_underline, m_text);
}

// CPCPrintPageNum -----------------------------------------------------------

CPCPrintPageNum::CPCPrintPageNum(int pageNumber, const CRect& rect, unsigned flags, const int* sectionLength)
    : CPCRectCommand(rect), m_pageNumber(pageNumber), m_flags(flags), m_sectionLength(sectionLength) {}

CString CPCPrintPageNum::GetText() const {
    // Page 3 of a section of 12 gives "3(12)". The length is read through the pointer at each
    // call, so the slot must outlive the command and a call before layout ends shows whatever it
    // holds then.
    const CString number = CInt(m_pageNumber).GetText();
    if (!m_sectionLength) return number;
    return number + "(" + CInt(*m_sectionLength).GetText() + ")";
}

void CPCPrintPageNum::Execute(PrintDevice& dc, int) {
    CRect rect = m_rect;
    ::DrawText(dc, GetText().view(), rect, m_flags);
}

CString CPCPrintPageNum::Describe() const {
    return FormatString("PageNumber %s flags=%X '%s'", RectText(m_rect), m_flags, GetText());
}

// CPCStringRef --------------------------------------------------------------

CPCStringRef::CPCStringRef(const CRect& rect, unsigned flags, const CString* text)
    : m_rect(rect), m_flags(flags), m_textRef(text) {}

void CPCStringRef::Execute(PrintDevice& dc, int) {
    // The string is not owned and must live until the page has been played for the last time; with
    // no string nothing is drawn.
    if (!m_textRef) return;
    CRect rect = m_rect;
    ::DrawText(dc, m_textRef->view(), rect, m_flags);
}

CString CPCStringRef::Describe() const {
    return FormatString("TextRef %s flags=%X '%s'", RectText(m_rect), m_flags,
                        m_textRef ? *m_textRef : CString());
}

// CPCPicture ----------------------------------------------------------------

CPCPicture::CPCPicture(const CString& fileName, int placement, const CRect& rect)
    : m_fileName(fileName), m_placement(placement), m_rect(rect) {}

void CPCPicture::Execute(PrintDevice& dc, int) { dc.DrawPicture(m_fileName, m_placement, m_rect); }

CString CPCPicture::Describe() const {
    return FormatString("Picture '%s' placement=%d %s", m_fileName, m_placement, RectText(m_rect));
}

// CPCRect -------------------------------------------------------------------

CPCRect::CPCRect(const CRect& rect, COLORREF colour, bool fill, int borderLeft, int borderTop, int borderRight,
                 int borderBottom)
    : CPCRectCommand(rect),
      m_colour(colour),
      m_fill(fill),
      m_borderLeft(borderLeft),
      m_borderTop(borderTop),
      m_borderRight(borderRight),
      m_borderBottom(borderBottom) {}

void CPCRect::DrawEdge(PrintDevice& dc, int style, int x1, int y1, int x2, int y2, int step, bool dashes) {
    if (style == 5) return;
    if (style == 0) {
        dc.DrawLine(x1, y1, x2, y2, m_colour);
        return;
    }
    // Dotted: dashes on a fine device, else every step-th point (the end
    // point left out).
    if (dashes) {
        dc.DrawDashes(x1, y1, x2, y2, step);
        return;
    }
    // Walks one unit at a time along the edge's direction, which suits horizontal and vertical
    // edges. From 0 to 10 with step 3 it sets 0, 3, 6 and 9. The step must be at least 1 or the
    // loop would not end.
    const int dx = x2 > x1 ? 1 : (x2 < x1 ? -1 : 0);
    const int dy = y2 > y1 ? 1 : (y2 < y1 ? -1 : 0);
    const int count = std::max(std::abs(x2 - x1), std::abs(y2 - y1));
    for (int i = 0; i < count; i += step) dc.SetPixel(x1 + dx * i, y1 + dy * i, kBlack);
}

void CPCRect::Execute(PrintDevice& dc, int) {
    // The dot spacing follows the resolution of the device the page is
    // played on, worked out anew each time: a page is played onto devices
    // of different resolution (recording, preview, printer).
    const PDeviceCaps caps = dc.GetCaps();
    // A 96 dpi device gives a step of 3 and a 600 dpi one 18. Dashes start at a step of 16, that
    // is 512 dpi; the horizontal resolution decides this for all four edges. The lower bound of 1
    // keeps DrawEdge's loop moving.
    const int stepX = std::max(caps.logPixelsX / 32, 1);
    const int stepY = std::max(caps.logPixelsY / 32, 1);
    const bool dashes = stepX > 15;
    const CRect& r = m_rect;
    // The edges run once round the frame, each starting where the one before ended. As the dotted
    // form leaves out its end point, that corner is set by the next edge instead.
    DrawEdge(dc, m_borderLeft, r.left, r.bottom, r.left, r.top, stepY, dashes);
    DrawEdge(dc, m_borderTop, r.left, r.top, r.right, r.top, stepX, dashes);
    DrawEdge(dc, m_borderRight, r.right, r.top, r.right, r.bottom, stepY, dashes);
    DrawEdge(dc, m_borderBottom, r.right, r.bottom, r.left, r.bottom, stepX, dashes);
    if (m_fill) dc.FillRect(r, m_colour);
}

CString CPCRect::Describe() const {
    return FormatString("Frame %s %s fill=%d borders=%d,%d,%d,%d", RectText(m_rect), ColourText(m_colour),
                        static_cast<int>(m_fill), m_borderLeft, m_borderTop, m_borderRight, m_borderBottom);
}

// CPCFillRect ---------------------------------------------------------------

CPCFillRect::CPCFillRect(const CRect& rect, COLORREF colour) : CPCRectCommand(rect), m_colour(colour) {}

void CPCFillRect::Execute(PrintDevice& dc, int) {
    // A rectangle of no height has no area to fill, so it is drawn as a line along its top.
    if (m_rect.top == m_rect.bottom)
        dc.DrawLine(m_rect.left, m_rect.top, m_rect.right, m_rect.top, m_colour);
    else
        dc.FillRect(m_rect, m_colour);
}

CString CPCFillRect::Describe() const {
    return FormatString("%s %s %s", m_rect.top == m_rect.bottom ? "Line" : "Fill", RectText(m_rect),
                        ColourText(m_colour));
}

// Data-source commands ------------------------------------------------------

void CPCBlkPage::Execute(PrintDevice& dc, int) {
    // The data source is asked to draw while the page is played, not during layout, so it must
    // still exist then.
    if (m_data) m_data->DrawPage(dc, m_a, m_b);
}

CString CPCBlkPage::Describe() const { return FormatString("BlockPage a=%d b=%d", m_a, m_b); }

CPCObject::CPCObject(CPrintData* data, int intParam, void* ptrParam, int part, int startOffset, const CRect& rect)
    : m_data(data), m_intParam(intParam), m_ptrParam(ptrParam), m_part(part), m_startOffset(startOffset),
      m_rect(rect) {}

void CPCObject::Execute(PrintDevice& dc, int) {
    // m_part and m_startOffset tell the data source which piece of the object belongs here; the
    // source and whatever m_ptrParam points to must last until playing is over.
    if (m_data) m_data->DrawPart(dc, m_intParam, m_ptrParam, m_rect, m_part, m_startOffset);
}

CString CPCObject::Describe() const {
    return FormatString("Object part=%d offset=%d param=%d %s", m_part, m_startOffset, m_intParam, RectText(m_rect));
}

// Printing offset -----------------------------------------------------------

void ApplyPrintingOffset(PrintDevice& dc, CPoint offsetMm) {
    const PDeviceCaps caps = dc.GetCaps();
    dc.SetViewportOrg(0, 0);
    // Ten times the millimetres over 254 is inches, so 5 mm at 600 dpi gives 118 pixels.
    // Subtracting the physical offset moves the origin from the printable area to the paper's
    // corner: with an offset of 100 it becomes 18. The origin is set, not added to, so repeated
    // calls do not pile up.
    dc.SetViewportOrg(MulDiv(offsetMm.x * 10, caps.logPixelsX, 254) - caps.physicalOffsetX,
                      MulDiv(offsetMm.y * 10, caps.logPixelsY, 254) - caps.physicalOffsetY);
}

// Affects just the commands after it in the list; those before it have already been drawn with the
// earlier origin.
void CSetPrintingOffSet::Execute(PrintDevice& dc, int) { ApplyPrintingOffset(dc, CPoint(m_xMm, m_yMm)); }

CString CSetPrintingOffSet::Describe() const { return FormatString("PrintingOffset %d,%d mm", m_xMm, m_yMm); }

// Markers -------------------------------------------------------------------

CString CPCCtrlLineBreak::Describe() const { return FormatString("LineBreak y=%d", m_y); }

CString CPCCtrlBody::Describe() const { return FormatString("Body y=%d", m_y); }

// CPrintCommandList ---------------------------------------------------------

namespace {

// The commands of a page are made in blocks of this many bytes.
constexpr size_t kCommandBlock = 16384;
// Allocate hands out the start of a new block without padding, which is right only if memory from
// new is aligned as strictly as Emplace allows a command to be.
static_assert(alignof(std::max_align_t) <= __STDCPP_DEFAULT_NEW_ALIGNMENT__);

}  // namespace

CPrintCommandList::~CPrintCommandList() {
    // Commands in the store get just their destructor run, since their memory is part of a block
    // and must not be passed to delete. The blocks are members and go after this body, so stored
    // texts are still there while the commands are destroyed.
    for (CPrintCommand* command : m_commands) {
        if (IsInStore(command))
            command->~CPrintCommand();
        else
            delete command;
    }
}

bool CPrintCommandList::IsInStore(const CPrintCommand* command) const {
    // Tells the two kinds of command apart by address alone. std::less is used because the
    // built-in comparison of pointers into unrelated memory has no guaranteed order.
    const char* at = reinterpret_cast<const char*>(command);
    for (const Block& block : m_blocks)
        if (std::less_equal<const char*>()(block.bytes.get(), at) &&
            std::less<const char*>()(at, block.bytes.get() + block.size))
            return true;
    return false;
}

void* CPrintCommandList::Allocate(size_t size, size_t alignment) {
    // Blocks from new are aligned for any object.
    size_t pad = m_free ? (alignment - reinterpret_cast<std::uintptr_t>(m_free) % alignment) % alignment : 0;
    // What is left of the current block is given up when the request does not fit. A request
    // larger than kCommandBlock gets a block of its own size.
    if (!m_free || pad + size > m_room) {
        const size_t bytes = std::max(kCommandBlock, size);
        // Growing the vector moves the Block records but not the bytes they own, so commands and
        // texts already handed out keep their addresses.
        m_blocks.push_back(Block{std::make_unique_for_overwrite<char[]>(bytes), bytes});
        m_free = m_blocks.back().bytes.get();
        m_room = bytes;
        pad = 0;
    }
    void* place = m_free + pad;
    // m_free and m_room move together, so that m_room is always the number of bytes from m_free to
    // the block's end.
    m_free += pad + size;
    m_room -= pad + size;
    return place;
}

std::string_view CPrintCommandList::StoreText(std::string_view text) {
    // An empty text takes no room and returns a view with a null pointer, which also keeps memcpy
    // from being called on it.
    if (text.empty()) return {};
    // Alignment 1 packs texts without gaps; Allocate pads again before the next command. No
    // terminator is added.
    char* copy = static_cast<char*>(Allocate(text.size(), 1));
    std::memcpy(copy, text.data(), text.size());
    return std::string_view(copy, text.size());
}

// The destructor will delete this command, so it must come from new and be added to one list once.
int CPrintCommandList::Add(CPrintCommand* command) { return Append(command); }

int CPrintCommandList::Append(CPrintCommand* command) {
    // The list offers no way to insert or remove, so an index given here stays valid for the
    // list's lifetime.
    const int index = static_cast<int>(m_commands.size());
    command->SetListIndex(index);
    m_commands.push_back(command);
    return index;
}

void CPrintCommandList::ExecuteAll(PrintDevice& dc, int preview) {
    // The font and origin left by the last command stay on the device; putting them back is up to
    // the caller.
    for (CPrintCommand* command : m_commands) command->Execute(dc, preview);
}
