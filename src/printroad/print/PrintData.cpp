/*
 * Gives print data sources their default line-printing behaviour: the operations check for an
 * attached line printer and hand the work to it. Headings, the title band and the column headings
 * are built from those same virtual operations, so a source that overrides SetFont or PrintText
 * changes them too. Page headers run through the hooks to PrintTitle, with m_busy keeping one
 * header from starting inside another. The column table is created on demand and read up to its
 * first free entry. The header source at the end turns its stored texts and flags into a template
 * for the line printer.
 */
#include "printroad/print/PrintData.h"

#include <algorithm>

#include "foundation/format/ResString.h"
#include "printroad/print/LinePrint.h"
#include "printroad/print/PrintEngine.h"
#include "printroad/print/TextLines.h"

namespace {

constexpr COLORREF kTitleBackground = PRGB(192, 192, 192);

}  // namespace

// Hooks -----------------------------------------------------------------------

int CPrintData::PrintPageHeader(void* ptrParam, int pageInSection) {
    // PrintTitle holds m_busy while it prints the band, so a header hook called during that output
    // returns here and does not print a second title inside the first.
    if (m_busy) return 1;
    PrintTitleByPointer(ptrParam, pageInSection);
    return 1;
}

int CPrintData::PrintPageHeaderInt(int param, int pageInSection) {
    if (m_busy) return 1;
    // This route goes through the virtual PrintTitle, so a source can replace the band by
    // overriding it. The pointer route ends in CPrintData::PrintTitle itself unless
    // PrintTitleByPointer is overridden.
    return PrintTitle(param, pageInSection);
}

void CPrintData::AbortPrinting() {
    if (m_linePrint) m_linePrint->Abort();
}

bool CPrintData::LayoutPartByPointer(void*, CRect&, int, int, int& nextOffset) {
    nextOffset = 0;
    return true;
}

bool CPrintData::LayoutPart(int, CRect&, int, int, int& nextOffset) {
    nextOffset = 0;
    return true;
}

// Fonts and headings ------------------------------------------------------------

void CPrintData::SetFont(const char* face, unsigned char pitchAndFamily, int size, bool bold, bool italic,
                         bool underline, bool strikeout) {
    if (!m_linePrint) return;
    // The caller's pitch is replaced together with the missing face, so callers that want the
    // default font can pass 0 for it.
    if (!face) {
        face = "Arial";
        pitchAndFamily = 0x20;
    }
    m_linePrint->SetFont(face, pitchAndFamily, size, bold, italic, underline, strikeout);
}

void CPrintData::SetTextStyle(int style) {
    switch (style) {
    case 1:
        SetFont(nullptr, 0, 10, true, false, false, false);
        break;
    case 2:
        SetFont(nullptr, 0, 10, false, true, false, false);
        break;
    case 3:
        SetFont(nullptr, 0, 14, true, false, false, false);
        break;
    default:
        SetFont(nullptr, 0, 10, false, false, false, false);
        break;
    }
}

void CPrintData::PrintHeadingId(unsigned id) {
    SetTextStyle(3);
    PrintText(0, LoadResString(id), 1);
    SetTextStyle(0);
    NewLine(100);
}

void CPrintData::PrintHeading(const CString& text, int position, int size) {
    SetFont(nullptr, 0, size, true, false, false, false);
    // An empty text at position -1 asks for the font alone: the SetHeading1Font group relies on
    // this early return to leave the bold font set. Other calls print and go back to the plain
    // style, so -1 with a text still prints, and an empty text at 0 still reaches PrintText.
    if (position == -1 && text.IsEmpty()) return;
    PrintText(position, text, 1);
    SetTextStyle(0);
}

void CPrintData::SetHeading1Font() { PrintHeading1(CString(), -1); }
void CPrintData::SetHeading2Font() { PrintHeading2(CString(), -1); }
void CPrintData::SetHeading3Font() { PrintHeading3(CString(), -1); }
void CPrintData::PrintHeading1(const CString& text, int position) { PrintHeading(text, position, 14); }
void CPrintData::PrintHeading1Id(unsigned id, int position) { PrintHeading1(LoadResString(id), position); }
void CPrintData::PrintHeading2(const CString& text, int position) { PrintHeading(text, position, 12); }
void CPrintData::PrintHeading2Id(unsigned id, int position) { PrintHeading2(LoadResString(id), position); }
void CPrintData::PrintHeading3(const CString& text, int position) { PrintHeading(text, position, 10); }
void CPrintData::PrintHeading3Id(unsigned id, int position) { PrintHeading3(LoadResString(id), position); }

// Page settings -----------------------------------------------------------------

void CPrintData::SetDuplex(int mode) {
    if (m_linePrint) m_linePrint->SetDuplex(mode);
}

void CPrintData::SetOrientation(int orientation) {
    if (m_linePrint) m_linePrint->SetOrientation(orientation);
}

void CPrintData::SetMargins(const CRect& marginsMm) {
    if (m_linePrint) m_linePrint->SetMargins(marginsMm);
}

void CPrintData::SetScale(int x, int y) {
    if (m_linePrint) m_linePrint->SetScale(x, y);
}

void CPrintData::SetPrinter(const PrinterNamesHandle& names, const PrinterModeHandle& mode) {
    if (m_linePrint) m_linePrint->SetPrinter(names, mode);
}

// Position and breaks ---------------------------------------------------------

void CPrintData::KeepLines(int lines) {
    if (m_linePrint) m_linePrint->KeepLines(lines);
}

void CPrintData::NewLine(int percent) {
    if (m_linePrint) m_linePrint->NewLine(percent);
}

void CPrintData::NewPage() {
    if (m_linePrint) m_linePrint->NewPage();
}

void CPrintData::NewPageUnlessEmpty() {
    if (m_linePrint) m_linePrint->NewPageUnlessEmpty();
}

void CPrintData::NewPageKeep() {
    if (m_linePrint) m_linePrint->NewPageKeep();
}

void CPrintData::GetPosition(int& x, int& y, int& page) {
    if (!m_linePrint) {
        // Page -1 lies below any real page, so MaxPosition leaves a caller's position on page 0 or
        // later as it is.
        x = y = page = -1;
        return;
    }
    m_linePrint->GetPosition(x, y, page);
}

void CPrintData::SetPosition(int x, int y, int page) {
    if (m_linePrint) m_linePrint->SetPosition(x, y, page);
}

// A later page replaces all three values. On the same page a greater y brings its own x along,
// even a smaller one; otherwise only x can grow. From (50, 200) on page 3, a current (20, 300)
// gives (20, 300), and a current (80, 150) gives (80, 200).
void CPrintData::MaxPosition(int& x, int& y, int& page) {
    int cx = 0, cy = 0, cpage = 0;
    GetPosition(cx, cy, cpage);
    if (cpage > page) {
        x = cx;
        y = cy;
        page = cpage;
    } else if (cpage == page) {
        if (y < cy) {
            y = cy;
            x = cx;
        } else if (cx > x) {
            x = cx;
        }
    }
}

// Output ----------------------------------------------------------------------

void CPrintData::DrawLine(int from, int to, int newLine, COLORREF colour) {
    if (m_linePrint) m_linePrint->DrawLine(from, to, newLine, colour);
}

void CPrintData::PrintMultiLineText(const CString& text, const CString& face, int size, int from, int to, bool bold,
                                    bool italic, bool underline) {
    if (m_linePrint) m_linePrint->PrintMultiLineText(text, face, size, from, to, bold, italic, underline, 0);
}

void CPrintData::PrintWrappedText(const CString& text, int from, int to, unsigned flags) {
    if (m_linePrint) m_linePrint->PrintWrappedText(text, from, to, flags, 0);
}

std::vector<CString> CPrintData::WrapTextLines(const CString& text, int from, int to, const char* face, int size,
                                               bool bold, bool italic, bool underline, const CWordBreaks* breaks) {
    if (!m_linePrint) return TextLinesOf(text.c_str());
    // The font object exists only for this call and is passed by address for measuring. The
    // default face gets the same 0x20 as in SetFont, a named face gets 0; the measuring methods
    // below build it the same way and have to stay in step.
    CPCFont font(face ? CString(face) : CString("Arial"), face ? 0 : 0x20, size, bold, italic, underline, false);
    return m_linePrint->WrapLines(text, from, to, &font, breaks);
}

std::vector<CString> CPrintData::WrapTextToWidth(const CString& text, int width, const char* face, int size,
                                                 bool bold, bool italic, bool underline, const CWordBreaks* breaks) {
    if (!m_linePrint) return TextLinesOf(text.c_str());
    CPCFont font(face ? CString(face) : CString("Arial"), face ? 0 : 0x20, size, bold, italic, underline, false);
    return m_linePrint->WrapLinesToWidth(text, width, &font, breaks);
}

int CPrintData::WidestTextPiece(const CString& text, const char* face, int size, bool bold, bool italic,
                                bool underline, const CWordBreaks* breaks) {
    if (!m_linePrint) return 0;
    CPCFont font(face ? CString(face) : CString("Arial"), face ? 0 : 0x20, size, bold, italic, underline, false);
    return m_linePrint->WidestPiece(text, &font, breaks);
}

int CPrintData::TextLineWidth(const CString& text, const char* face, int size, bool bold, bool italic,
                              bool underline) {
    if (!m_linePrint) return 0;
    CPCFont font(face ? CString(face) : CString("Arial"), face ? 0 : 0x20, size, bold, italic, underline, false);
    return m_linePrint->LineWidth(text, &font);
}

int CPrintData::TextRoom(int from, int to) const { return m_linePrint ? m_linePrint->TextRoom(from, to) : 0; }

CString CPrintData::FitText(const CString& text, int from, int to, int mode) {
    return m_linePrint ? m_linePrint->FitText(text, from, to, mode) : text;
}

CString CPrintData::FitTextMm(const CString& text, int fromMm, int toMm, int mode) {
    return m_linePrint ? m_linePrint->FitTextMm(text, fromMm, toMm, mode) : text;
}

void CPrintData::PrintTextHere(const CString& text, int newLine) {
    if (m_linePrint) m_linePrint->PrintText(text, newLine);
}

void CPrintData::PrintTitleByPointer(void*, int page) { CPrintData::PrintTitle(0, page); }

int CPrintData::PrintTitle(int, int) {
    // Has to be set before the first output, because PrintBox checks for a page break before it
    // draws.
    m_busy = true;
    if (!m_title.IsEmpty()) {
        SetFont(nullptr, 0, 14, true, false, false, false);
        PrintBox(0, 100, 0, 0, 0, 0, DT_LEFT, m_title, kTitleBackground, 1, 1);
        NewLine(100);
        SetTextStyle(0);
        NewLine(100);
        // The first band shows the bare title and later ones the longer form: "Ledger" with the
        // continuation " (continued)" prints "Ledger" once and "Ledger (continued)" from then on.
        // Emptying the continuation keeps it from being appended again on each page.
        if (!m_continuation.IsEmpty()) {
            m_title += m_continuation;
            m_continuation.Empty();
        }
    }
    m_busy = false;
    PrintEngine().newlineAbsorbed = true;
    return 1;
}

void CPrintData::PrintColumnHeadings(int defaultRight, int lineCount) {
    SetTextStyle(1);
    // The extra lines are advanced before the boxes are drawn: a lineCount of 3 moves down 200
    // percent first, and the boxes are then given the same count.
    if (lineCount > 1) NewLine((lineCount - 1) * 100);
    // The first left position of -1 ends the loop, so columns set after a gap are not printed. A
    // missing table counts as empty and is not created here.
    for (int i = 0; m_columns && i < kMaxColumns && m_columns[i].left != -1; ++i) {
        // The default is stored in the table, so the first call fixes it: a later call with
        // another defaultRight finds the position known and keeps it, until ClearColumns puts -1
        // back.
        if (m_columns[i].right == -1) m_columns[i].right = defaultRight;
        PrintColumnHeading(i, m_columns[i].heading, kNoBackground, lineCount);
    }
    SetTextStyle(0);
    NewLine(100);
}

void CPrintData::PrintColumnHeading(int column, const CString& heading, COLORREF background, int lineCount) {
    // GetColumn has no such test, so its callers must keep the index between 0 and 255 themselves.
    if (column < 0 || column >= kMaxColumns) return;
    const Column& c = Columns()[column];
    PrintBox(c.left, c.right, 0, 0, 0, 0, c.alignment, heading, background, lineCount, 1);
}

void CPrintData::CopyPrintSettings(const CPrintData& other) {
    if (&other == this) return;
    m_busy = other.m_busy;
    m_title = other.m_title;
    m_continuation = other.m_continuation;
    // The entries are copied, so the two tables are independent afterwards, while the line printer
    // is shared by pointer. Taking over from a source without a table frees this one, and
    // references obtained from GetColumn end with it.
    if (other.m_columns) {
        std::copy_n(other.m_columns.get(), kMaxColumns, Columns());
    } else {
        m_columns.reset();  // every column as a new table has it
    }
    m_linePrint = other.m_linePrint;
}

void CPrintData::ClearColumns() {
    if (!m_columns) return;
    // Only the positions go back; alignment and heading text keep their old values until they are
    // set again.
    for (int i = 0; i < kMaxColumns; ++i) m_columns[i].left = m_columns[i].right = -1;
}

CPrintData::Column* CPrintData::Columns() {
    // make_unique builds each entry with the defaults of Column, so a new table has left and right
    // at -1 throughout. That is why ClearColumns can return early when there is no table.
    if (!m_columns) m_columns = std::make_unique<Column[]>(kMaxColumns);
    return m_columns.get();
}

void CPrintData::PrintBox(int from, int to, int borderLeft, int borderTop, int borderRight, int borderBottom,
                          unsigned flags, const CString& text, COLORREF background, int lineCount, int wrap) {
    if (!m_linePrint) return;
    // The check comes first so that a break that is due happens before the output and not after
    // it; PrintText and PrintTextAtMm keep the same order.
    m_linePrint->CheckPageBreak();
    m_linePrint->PrintBox(flags, from, to, borderLeft, borderTop, borderRight, borderBottom, text, background,
                          lineCount, wrap);
}

void CPrintData::PrintText(int position, const CString& text, int newLine) {
    if (!m_linePrint) return;
    m_linePrint->CheckPageBreak();
    // A text takes its newLine value along to the line printer. An empty text is not sent, so its
    // line must be advanced here; otherwise an empty last column would leave the next row on the
    // same line.
    if (!text.IsEmpty())
        m_linePrint->PrintTextAt(position, text, newLine);
    else if (IsNewLineFlag(newLine))
        NewLine(100);
}

void CPrintData::PrintFitText(int from, int to, const CString& text, int newLine) {
    // PrintText is virtual, so a source that prints into another medium still receives the text
    // here. With the base PrintText the call has no effect.
    if (!m_linePrint) {
        PrintText(from, FitText(text, from, to, 0), newLine);
        return;
    }
    m_linePrint->PrintFitText(from, to, text, newLine);
}

void CPrintData::PrintTextAtMm(int mm, const CString& text, int newLine) {
    if (!m_linePrint) return;
    m_linePrint->CheckPageBreak();
    if (!text.IsEmpty())
        m_linePrint->PrintTextAtMm(mm, text, newLine);
    else if (IsNewLineFlag(newLine))
        NewLine(100);
}

void CPrintData::PrintTextCentered(int from, int to, const CString& text, int newLine) {
    if (m_linePrint) m_linePrint->PrintTextCentered(from, to, text, newLine);
}

void CPrintData::PrintTextRight(int position, const CString& text, int newLine) {
    if (m_linePrint) m_linePrint->PrintTextRight(position, text, newLine);
}

void CPrintData::PrintBlockPage(CPrintData* data, int a, int b) {
    if (m_linePrint) m_linePrint->AddBlockPage(data, a, b);
}

void CPrintData::AddCommand(CPrintCommandEx* command) {
    // The command must come from new, and the caller must not use it after the call: without a
    // line printer it is already deleted here.
    if (m_linePrint)
        m_linePrint->AddWholePageCommand(command);
    else
        delete command;
}

void CPrintData::RestartPageNumbering() {
    if (m_linePrint) m_linePrint->RestartPageNumbering();
}

// CHeader ---------------------------------------------------------------------

CHeader::CHeader(const char* title, const CString& text1, const CString& text2, bool showPageNumber,
                 bool showDateLine, CPrintData* headerObject, int intParam, void* ptrParam)
    : m_configured(true),
      m_hasTitle(title != nullptr),
      m_headerObject(headerObject),
      m_intParam(intParam),
      m_ptrParam(ptrParam) {
    // m_configured is true even without a title, so such a header still installs a template
    // carrying its header object and parameters. Only a default-built one makes Print clear the
    // template.
    if (m_hasTitle) {
        m_headerTitle = title;
        m_text1 = text1;
        m_text2 = text2;
        m_showPageNumber = showPageNumber;
        m_showDateLine = showDateLine;
    }
}

int CHeader::Print(int) {
    if (!m_linePrint) return 1;
    if (!m_configured) {
        m_linePrint->ClearHeaderTemplate();
        return 1;
    }
    CPCHeader header;
    header.m_hasTitle = m_hasTitle;
    header.m_title = m_headerTitle;
    header.m_text1 = m_text1;
    header.m_text2 = m_text2;
    header.m_showPageNumber = m_showPageNumber;
    header.m_showDateLine = m_showDateLine;
    header.m_linePrint = m_linePrint;
    header.m_headerObject = m_headerObject;
    header.m_intParam = m_intParam;
    header.m_ptrParam = m_ptrParam;
    // Counts within the page-number section, starting from 1: on page 7 of a section that began on
    // page 5 this gives 7 - 5 + 1 = 3.
    header.m_pageNumber = m_linePrint->GetCurrentPage() - m_linePrint->GetSectionStart() + 1;
    m_linePrint->SetHeaderTemplate(header);
    return 1;
}
