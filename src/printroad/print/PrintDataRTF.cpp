/*
 * Lets a print data source write itself as RTF instead of to the line printer. Outside RTF mode
 * the overridden operations pass to CPrintData; in RTF mode the pieces of a line gather in
 * m_cells, and a new line sends them through FlushLine to the writer, as a paragraph with tab
 * stops or as a table row. ExportRtf runs a whole export: it opens the file, writes the font
 * entries, has the virtual Print lay out the content and commits the result, or discards it on an
 * exception. Another object can borrow the writer through InitTabbedLineState and lets go of it
 * with DetachOutput.
 */
#include "printroad/print/PrintDataRTF.h"

#include <algorithm>
#include <string>

#include "printroad/device/PrintDevice.h"
#include "printroad/print/LinePrint.h"
#include "printroad/print/RtfFile.h"

CPrintDataRTF::CPrintDataRTF() : m_cells(kCellCount) {}

CPrintDataRTF::~CPrintDataRTF() = default;

// Positions are percentages of the text width, so 100 gives kTextWidthTwips. MulDiv rounds to the
// nearest twip instead of cutting off.
int CPrintDataRTF::PercentToTwips(int percent) { return MulDiv(percent, kTextWidthTwips, 100); }

void CPrintDataRTF::ResetCells() {
    m_cells.assign(kCellCount, RtfCell());
    m_currentCell = 0;
}

bool CPrintDataRTF::NextCell() {
    // An unused cell is filled in place. This is how a font reaches its text: SetFont leaves the
    // font in a cell not yet used, and the next text goes into that same cell.
    if (!Current().used) return false;
    const int start = Current().start;
    // A line of more pieces than the cells hold grows: a wide table keeps
    // every column.
    if (m_currentCell + 1 >= static_cast<int>(m_cells.size())) m_cells.emplace_back();
    // Growing the vector can move the cells in memory, so callers fetch Current() after this call,
    // never before it.
    ++m_currentCell;
    Current().start = start;
    return true;
}

void CPrintDataRTF::FlushIfNewLine(int newLine) {
    if (IsNewLineFlag(newLine)) FlushLine();
}

// ---------------------------------------------------------------------------
// Line-printing operations

void CPrintDataRTF::SetFont(const char* face, unsigned char pitchAndFamily, int size, bool bold, bool italic,
                            bool underline, bool strikeout) {
    if (!m_rtfMode) {
        CPrintData::SetFont(face, pitchAndFamily, size, bold, italic, underline, strikeout);
        return;
    }
    NextCell();
    RtfCell& cell = Current();
    // Start 0 means no tab before the cell, so text added by PrintTextHere follows on directly in
    // the new font, while PrintText sets a start of its own. The cell is not marked used, so the
    // next text still fills it.
    cell.start = 0;
    cell.size = size;
    cell.bold = bold;
    cell.italic = italic;
    cell.underline = underline;
    cell.font = FontIndex(face ? face : "");
    cell.fontSet = true;
}

void CPrintDataRTF::SetTextStyle(int style) {
    if (!m_rtfMode) CPrintData::SetTextStyle(style);
}

void CPrintDataRTF::PrintHeadingId(unsigned id) {
    if (!m_rtfMode) CPrintData::PrintHeadingId(id);
}

void CPrintDataRTF::GetPosition(int& x, int& y, int& page) {
    // In RTF mode the three values stay as the caller had them, so a caller that reads them
    // afterwards must initialise them first.
    if (!m_rtfMode) CPrintData::GetPosition(x, y, page);
}

void CPrintDataRTF::SetPosition(int x, int y, int page) {
    if (!m_rtfMode) CPrintData::SetPosition(x, y, page);
}

void CPrintDataRTF::MaxPosition(int& x, int& y, int& page) {
    if (!m_rtfMode) CPrintData::MaxPosition(x, y, page);
}

void CPrintDataRTF::KeepLines(int lines) {
    if (!m_rtfMode) CPrintData::KeepLines(lines);
}

void CPrintDataRTF::NewLine(int percent) {
    if (!m_rtfMode) {
        CPrintData::NewLine(percent);
        return;
    }
    // The percentage has no effect in RTF mode: each call ends one paragraph or table row, even
    // when no piece was placed.
    FlushLine();
}

void CPrintDataRTF::NewPage() {
    if (!m_rtfMode) {
        CPrintData::NewPage();
        return;
    }
    // The pending pieces have to be written before the break, or they would land on the new page.
    FlushLine();
    if (m_rtfFile) m_rtfFile->NewPage();
}

void CPrintDataRTF::PrintMultiLineText(const CString& text, const CString& face, int size, int from, int to,
                                       bool bold, bool italic, bool underline) {
    if (!m_rtfMode) {
        CPrintData::PrintMultiLineText(text, face, size, from, to, bold, italic, underline);
        return;
    }
    NextCell();
    RtfCell& cell = Current();
    cell.text = text;
    cell.font = FontIndex(face);
    cell.size = size;
    cell.start = from;
    cell.end = to;
    cell.bold = bold;
    cell.italic = italic;
    cell.underline = underline;
    cell.used = true;
    FlushLine();
}

CString CPrintDataRTF::FitText(const CString& text, int from, int to, int mode) {
    // RTF text is wrapped by the program that shows it, so nothing is shortened here.
    return m_rtfMode ? text : CPrintData::FitText(text, from, to, mode);
}

void CPrintDataRTF::PrintTextHere(const CString& text, int newLine) {
    if (!m_rtfMode) {
        CPrintData::PrintTextHere(text, newLine);
        return;
    }
    // Appends to the current piece instead of opening a new one, so position, alignment and font
    // stay those already in the cell: "Total" placed at 20 followed by ": 5" becomes one piece
    // "Total: 5" at 20.
    Current().text += text;
    Current().used = true;
    FlushIfNewLine(newLine);
}

// The alignment is 0 for left, 1 for centred and 2 for right. Fields not set here, such as the
// font, keep what SetFont left in the cell. Current() still gives this cell after the return,
// which callers use to add an end position or the raw mark.
void CPrintDataRTF::PlaceTextCell(int start, int alignment, const CString& text) {
    NextCell();
    RtfCell& cell = Current();
    cell.start = start;
    cell.alignment = alignment;
    cell.text = text;
    cell.used = true;
}

void CPrintDataRTF::PrintText(int position, const CString& text, int newLine) {
    if (!m_rtfMode) {
        CPrintData::PrintText(position, text, newLine);
        return;
    }
    PlaceTextCell(position, 0, text);
    FlushIfNewLine(newLine);
}

void CPrintDataRTF::PrintTextAtMm(int mm, const CString& text, int newLine) {
    if (!m_rtfMode) CPrintData::PrintTextAtMm(mm, text, newLine);
}

void CPrintDataRTF::PrintTextCentered(int from, int to, const CString& text, int newLine) {
    if (!m_rtfMode) {
        CPrintData::PrintTextCentered(from, to, text, newLine);
        return;
    }
    PlaceTextCell(from, 1, text);
    Current().end = to;
    FlushIfNewLine(newLine);
}

void CPrintDataRTF::PrintTextRight(int position, const CString& text, int newLine) {
    if (!m_rtfMode) {
        CPrintData::PrintTextRight(position, text, newLine);
        return;
    }
    PlaceTextCell(position, 2, text);
    FlushIfNewLine(newLine);
}

void CPrintDataRTF::DrawLine(int from, int to, int newLine, COLORREF colour) {
    if (!m_rtfMode) {
        CPrintData::DrawLine(from, to, newLine, colour);
        return;
    }
    RtfCell& cell = Current();
    cell.start = from;
    cell.end = to;
    cell.line = true;
    cell.used = true;
    FlushIfNewLine(newLine);
}

void CPrintDataRTF::AddPageNumber(int position, int page, bool isPosition) {
    // Page numbers, string references and pictures exist for the line printer only; in RTF mode
    // these calls have no effect.
    if (!m_rtfMode && m_linePrint) m_linePrint->AddPageNumber(position, page, isPosition);
}

void CPrintDataRTF::AddStringRef(int position, const CString* text) {
    if (!m_rtfMode && m_linePrint) m_linePrint->AddStringRef(position, text);
}

void CPrintDataRTF::AddPicture(const CString& fileName, int placement, int advance) {
    if (!m_rtfMode && m_linePrint) m_linePrint->AddPicture(fileName, placement, advance);
}

void CPrintDataRTF::AddPageReference(int position, const CString& bookmark, const CString& page) {
    if (!m_rtfMode) return;
    PlaceTextCell(position, 2, CPRTFFile::PageRefField(bookmark, page));
    // The text is a field code, so WriteCellText must write it within the raw scope. Text appended
    // by PrintTextHere would share that treatment. The line is not ended here; the caller does
    // that.
    Current().raw = true;
}

void CPrintDataRTF::SetRtfBookmark(const CString& name) {
    if (m_rtfMode && m_rtfFile) m_rtfFile->SetPendingBookmark(name);
}

// ---------------------------------------------------------------------------
// RTF mode

int CPrintDataRTF::FontIndex(const CString& face) const {
    // Without a collection, or for a face it lacks, the index is 0, so a cell never holds a
    // negative one.
    if (!m_fonts) return 0;
    const int index = m_fonts->IndexOf(face);
    return index < 0 ? 0 : index;
}

void CPrintDataRTF::SetTable(int columns, const int* edges, const int* alignments, int headerRows) {
    if (!m_rtfMode) return;
    if (columns > 0) {
        // The arrays are not copied and must live until the table is closed; edges needs columns +
        // 1 entries. Row 0 means open with no row written yet, -1 means no table.
        m_tableColumns = columns;
        m_tableEdges = edges;
        m_tableAlign = alignments;
        m_tableHeaderRows = std::max(headerRows, 0);
        m_tableRow = 0;
        return;
    }
    // FlushLine looks at the table state only when a line ends, so the last row needs its new line
    // before this point; otherwise its pieces come out as a paragraph.
    m_tableRow = -1;
    m_tableColumns = 0;
    m_tableHeaderRows = 0;
    m_tableEdges = nullptr;
    m_tableAlign = nullptr;
    // \pard returns the following text to default paragraph settings, outside the table. The
    // braces close the running group and open a new one, so the nesting depth stays the same.
    if (m_rtfTables && m_rtfFile) m_rtfFile->WriteString("}\\pard{\r\n");
}

bool CPrintDataRTF::BeginRtfFile(const CString& path) {
    auto file = std::make_unique<CPRTFFile>();
    // Failure returns before any member has changed, so the object keeps its previous state and
    // output.
    if (!file->Open(path)) return false;
    m_ownFile = std::move(file);
    m_rtfFile = m_ownFile.get();
    m_rtfFile->WriteRtfHeader();
    m_rtfMode = true;
    m_tableRow = -1;
    m_tableColumns = 0;
    m_tableHeaderRows = 0;
    m_tableEdges = nullptr;
    m_tableAlign = nullptr;
    return true;
}

void CPrintDataRTF::SetupRtfPage() {
    if (m_rtfFile) {
        // A4 in tenths of a millimetre, with 254 of them to the inch: 210 mm becomes 11906 twips
        // and 297 mm becomes 16838. The margins are one inch each.
        const int width = MulDiv(2100, 1440, 254);
        const int height = MulDiv(2970, 1440, 254);
        m_rtfFile->SetupPage(width, height, 1440, 1440, 1440, 1440);
    }
    ResetCells();
    Print(0);
}

bool CPrintDataRTF::EndRtfFile() {
    if (!m_rtfFile) {
        m_rtfMode = false;
        return false;
    }
    // Writes a last line that the source did not end itself; it must come before EndDocument
    // closes the text.
    FlushLine();
    m_rtfFile->EndDocument();
    // True only when this object owns the writer and the commit succeeds. With a borrowed writer
    // the document is ended but the result is false.
    const bool written = m_ownFile && m_ownFile.get() == m_rtfFile && m_ownFile->Commit();
    m_ownFile.reset();
    m_rtfFile = nullptr;
    m_rtfMode = false;
    return written;
}

void CPrintDataRTF::AbandonRtfFile() {
    // Only an owned file is discarded; a borrowed writer is merely let go.
    if (m_ownFile) m_ownFile->Discard();
    m_ownFile.reset();
    m_rtfFile = nullptr;
    m_rtfMode = false;
}

// The writer, fonts and line printer are borrowed as plain pointers, so they must outlive their
// use here. Table state is not taken over: this object starts outside any table, with empty cells.
void CPrintDataRTF::InitTabbedLineState(const CPrintDataRTF& source, int printKind) {
    (void)printKind;  // the line printer keeps no print kind of its own
    m_linePrint = source.m_linePrint;
    m_fonts = source.m_fonts;
    m_rtfMode = source.m_rtfMode;
    m_rtfFile = source.m_rtfFile;
    m_rtfTables = source.m_rtfTables;
    m_tableRow = -1;
    m_tableColumns = 0;
    m_tableHeaderRows = 0;
    m_tableEdges = nullptr;
    m_tableAlign = nullptr;
    ResetCells();
}

void CPrintDataRTF::DetachOutput() {
    m_linePrint = nullptr;
    // A borrowed writer is dropped, since its owner may destroy it; an owned one stays in place.
    if (!m_ownFile || m_ownFile.get() != m_rtfFile) m_rtfFile = nullptr;
    m_rtfMode = false;
}

int CPrintDataRTF::WriteRtfFontEntry(const CString& face) { return m_rtfFile ? m_rtfFile->WriteFontEntry(face) : 0; }

int CPrintDataRTF::WriteRtfHeaderFooter(const CString& title, const CString& subtitle) {
    return m_rtfFile ? m_rtfFile->WriteHeaderFooter(title, subtitle) : 0;
}

void CPrintDataRTF::SetRtfHeaderTexts(const CString& title, const CString& subtitle) {
    if (m_rtfFile) m_rtfFile->SetHeaderTexts(title, subtitle);
}

bool CPrintDataRTF::ExportRtf(const CString& path, CFontNameCollection& fonts, const CString& title,
                              const CString& subtitle) {
    if (!BeginRtfFile(path)) return false;
    static const char* const kPreferred[] = {"Arial", "Helvetica", "Times New Roman", "Times"};
    // Rank of the best preferred face so far, 4 meaning none; only better ranks are tried. With
    // "Times New Roman" then "Arial", entry 0 matches rank 2 and becomes the default, then entry 1
    // matches rank 0 and replaces it. Without a match the default index is left alone.
    int best = 4;
    for (int i = 0; i < fonts.GetCount(); ++i) {
        const CString name = fonts.GetName(i);
        if (name.IsEmpty()) break;
        for (int p = 0; p < best; ++p) {
            if (name.CompareNoCase(kPreferred[p]) == 0) {
                best = p;
                fonts.SetDefaultIndex(i);
                break;
            }
        }
        WriteRtfFontEntry(name);
    }
    SetRtfHeaderTexts(title, subtitle);
    // Held by the writer until the font table closes.
    WriteRtfHeaderFooter("", "");
    // Has to be set before SetupRtfPage runs Print, because SetFont looks up its faces in this
    // collection.
    m_fonts = &fonts;
    try {
        SetupRtfPage();
    } catch (...) {
        AbandonRtfFile();
        throw;
    }
    return EndRtfFile();
}

// ---------------------------------------------------------------------------
// Writing a line

void CPrintDataRTF::FlushLine() {
    // Without a writer the pieces are dropped, so they cannot pile up over many lines.
    if (!m_rtfFile) {
        ResetCells();
        return;
    }
    if (m_tableRow != -1 && m_rtfTables)
        WriteTableRow();
    else
        WriteParagraphLine();
}

void CPrintDataRTF::WriteParagraphLine() {
    const int n = m_currentCell;
    const auto hasTab = [](const RtfCell& cell) { return cell.start > 0 || (cell.alignment == 1 && cell.end != 0); };
    // Tab stops are paragraph settings and go out before any text. Both loops use the same hasTab
    // test, so each tab character written below meets its own stop.
    for (int i = 0; i <= n; ++i) {
        const RtfCell& cell = m_cells[static_cast<size_t>(i)];
        if (!hasTab(cell)) continue;
        // A centred piece gets its stop midway: from 20 to 60 gives 40 percent. One from 0 to 100
        // has start 0 but still needs its stop at 50, which is why hasTab also looks at the end.
        const int percent = cell.alignment == 1 ? (cell.start + cell.end) / 2 : cell.start;
        m_rtfFile->AddTabStop(PercentToTwips(percent), cell.alignment, i == n);
    }
    bool fontWritten = false;
    RtfCell lastFont;
    for (int i = 0; i <= n; ++i) {
        const RtfCell& cell = m_cells[static_cast<size_t>(i)];
        if (hasTab(cell)) m_rtfFile->WriteTab();
        if (i == 0 || cell.fontSet) {
            m_rtfFile->SetFont(cell.font, cell.size, cell.bold, cell.italic, cell.underline);
            // A copy, not a reference, because ResetCells replaces the cells before the font is
            // carried over.
            lastFont = cell;
            fontWritten = true;
        }
        if (cell.used) WriteCellText(cell);
    }
    m_rtfFile->EndParagraph();
    ResetCells();
    if (fontWritten) {
        // The next line starts in the font this one ended in.
        RtfCell& first = m_cells[0];
        first.font = lastFont.font;
        first.size = lastFont.size;
        first.bold = lastFont.bold;
        first.italic = lastFont.italic;
        first.underline = lastFont.underline;
        first.fontSet = true;
    }
}

void CPrintDataRTF::WriteCellText(const RtfCell& cell) {
    if (cell.raw) {
        const CRtfRawTextScope raw;
        m_rtfFile->WriteText(cell.text);
    } else {
        m_rtfFile->WriteText(cell.text);
    }
}

void CPrintDataRTF::WriteTableRow() {
    const int n = m_currentCell;
    ++m_tableRow;
    std::string text;
    // The first row defines the rows that follow it. The heading's rows
    // carry the mark that repeats them on every page; the first row after
    // them defines the body's rows without it.
    const bool heading = m_tableRow <= m_tableHeaderRows;
    // With two heading rows, rows 1 and 2 are defined with \trhdr, row 3 is defined without it,
    // and from row 4 on the definition of row 3 stays in force. With none, row 1 is the body
    // definition.
    if (m_tableRow == 1 || heading || m_tableRow == m_tableHeaderRows + 1) {
        text = heading ? "\\trowd\\trhdr " : "\\trowd ";
        // \cellx takes the right edge of a cell, hence c + 1: edges of 0, 30 and 100 define two
        // cells ending at 30 and 100 percent.
        for (int c = 0; c < m_tableColumns; ++c)
            text += "\\cellx" + std::to_string(PercentToTwips(m_tableEdges ? m_tableEdges[c + 1] : 0)) + " ";
        text += "\\intbl\r\n";
    }
    text += "{";
    m_rtfFile->WriteString(text);
    int j = 0;
    for (int c = 0; c < m_tableColumns; ++c) {
        // Pieces fill the columns in the order they were placed; their positions play no part.
        // Missing pieces leave empty cells, since each \cellx needs its \cell, and pieces beyond
        // the last column are not written.
        if (j <= n) {
            const RtfCell& cell = m_cells[static_cast<size_t>(j)];
            if (j == 0 || cell.fontSet) m_rtfFile->SetFont(cell.font, cell.size, cell.bold, cell.italic, cell.underline);
            if (cell.used) {
                static const char* const kAlignWords[] = {"\\ql ", "\\qc ", "\\qr "};
                if (cell.alignment >= 0 && cell.alignment <= 2) m_rtfFile->WriteString(kAlignWords[cell.alignment]);
                WriteCellText(cell);
            }
            ++j;
        }
        m_rtfFile->WriteString("\\cell ");
    }
    m_rtfFile->WriteString("}{\\row}\r\n");
    // Unlike a paragraph, a row passes no font on: the next row's first cell starts from the
    // defaults unless SetFont is called for it.
    ResetCells();
}
