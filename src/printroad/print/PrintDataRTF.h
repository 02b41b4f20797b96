// Printable data that prints through the line printer of a print job or, in
// RTF mode, into an RTF file: the same printing code serves the paper
// printout, the preview and the annual report's RTF export. In RTF mode each
// line-printing call fills one piece (cell) of the current line instead of
// placing it on a page, and the line is written as one RTF paragraph, or one
// row of an RTF table, when it ends. The template trees and the annual
// report's printout derive from it.
#pragma once

#include <memory>
#include <vector>

#include "printroad/print/PrintData.h"

class CPRTFFile;
class CFontNameCollection;

// One piece of a printed line in RTF mode. Positions are percent of the
// printable width.
struct RtfCell {
    int font = 0;
    int size = 10;
    int alignment = 0;  // 0 left, 1 centred, 2 right
    int start = 0;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    CString text;
    bool line = false;  // a rule was asked for (it leaves no mark in RTF)
    int end = 0;
    bool fontSet = false;  // the piece changes the font
    bool used = false;     // the piece has content
    bool raw = false;      // the text is RTF already and passes unchanged

    void Reset() { *this = RtfCell(); }
};

class CPrintDataRTF : public CPrintData {
public:
    // The width of the text in twips against which percent positions are
    // converted: A4 less two margins of 25.4 mm.
    static constexpr int kTextWidthTwips = 9026;
    // A line holds this many pieces before its cells grow.
    static constexpr int kCellCount = 20;

    CPrintDataRTF();
    ~CPrintDataRTF() override;

    // Line-printing operations: outside RTF mode as the base's; in RTF mode
    // they fill the current line.
    void SetFont(const char* face, unsigned char pitchAndFamily, int size, bool bold, bool italic, bool underline,
                 bool strikeout) override;
    void SetTextStyle(int style) override;
    void PrintHeadingId(unsigned id) override;
    void GetPosition(int& x, int& y, int& page) override;
    void SetPosition(int x, int y, int page) override;
    void MaxPosition(int& x, int& y, int& page) override;
    void KeepLines(int lines) override;
    void NewLine(int percent) override;
    void NewPage() override;
    void PrintMultiLineText(const CString& text, const CString& face, int size, int from, int to, bool bold,
                            bool italic, bool underline) override;
    CString FitText(const CString& text, int from, int to, int mode) override;
    void PrintTextHere(const CString& text, int newLine) override;
    void PrintText(int position, const CString& text, int newLine) override;
    void PrintTextAtMm(int mm, const CString& text, int newLine) override;
    void PrintTextCentered(int from, int to, const CString& text, int newLine) override;
    void PrintTextRight(int position, const CString& text, int newLine) override;
    void DrawLine(int from, int to, int newLine, COLORREF colour) override;
    // Page numbers, late-filled texts (the table of contents' page
    // references) and pictures are left out of the RTF.
    virtual void AddPageNumber(int position, int page, bool isPosition);
    virtual void AddStringRef(int position, const CString* text);
    virtual void AddPicture(const CString& fileName, int placement, int advance);
    // RTF mode only: a field right-aligned at the position that shows the
    // page of the bookmark, page until a reader renews it; and the bookmark
    // itself, around the next text that is not blank.
    void AddPageReference(int position, const CString& bookmark, const CString& page);
    void SetRtfBookmark(const CString& name);

    // The font's number in the export's font table (0 for an unknown face).
    int FontIndex(const CString& face) const;
    // Opens a table of the columns (edges: columns + 1 entries, percent;
    // alignments: one per column), or closes it with 0 columns. The arrays
    // stay the caller's and must live until the table closes. The first
    // headerRows rows are the table's heading, which a reader repeats on
    // every page the table runs over. RTF mode only.
    void SetTable(int columns, const int* edges, const int* alignments, int headerRows = 0);

    // Creates the RTF file beside path and writes its header; false (RTF
    // mode off, nothing written) when it cannot be created.
    bool BeginRtfFile(const CString& path);
    // Closes the font table, writes the page set-up and prints the whole
    // content (Print(0)) in RTF mode.
    void SetupRtfPage();
    // Writes the current line and the document's end and puts the file in
    // place; false when any write failed (then nothing at the path changed).
    // RTF mode ends either way.
    bool EndRtfFile();
    // Ends RTF mode and drops the file (nothing at the path changes).
    void AbandonRtfFile();
    // Lets this object print into the source's output (line printer, fonts,
    // RTF mode and writer, the table setting) with a fresh line.
    void InitTabbedLineState(const CPrintDataRTF& source, int printKind);
    // Forgets the output taken over from another object.
    void DetachOutput();

    int WriteRtfFontEntry(const CString& face);
    int WriteRtfHeaderFooter(const CString& title, const CString& subtitle);
    void SetRtfHeaderTexts(const CString& title, const CString& subtitle);

    // The whole RTF export of this object's content: the file beside path
    // with a font table of every name of the collection (its default index
    // becomes the installed face earliest in "Arial;Helvetica;Times New
    // Roman;Times"), the first section's empty header, the page set-up, the
    // content in RTF mode (the title and subtitle head the sections from the
    // first page break on) and the end. False, with nothing at path changed,
    // when the file could not be made or any write failed.
    bool ExportRtf(const CString& path, CFontNameCollection& fonts, const CString& title, const CString& subtitle);

    // Takes the next cell; true when it advanced.
    bool NextCell();
    // Writes the current line as a paragraph or a table row.
    void FlushLine();

    void SetFontCollection(CFontNameCollection* fonts) { m_fonts = fonts; }
    CFontNameCollection* GetFontCollection() const { return m_fonts; }
    CPRTFFile* GetRtfFile() const { return m_rtfFile; }
    // Whether tables become RTF tables (the "RTFTable" setting, default 1);
    // with 0 their rows are written as tabbed paragraphs.
    void SetRtfTables(bool on) { m_rtfTables = on; }
    bool GetRtfTables() const { return m_rtfTables; }
    const RtfCell& GetCell(int index) const { return m_cells[static_cast<size_t>(index)]; }
    int GetCurrentCell() const { return m_currentCell; }
    int GetTableRow() const { return m_tableRow; }

    // Set while an RTF export writes through this object.
    bool m_rtfMode = false;

private:
    void ResetCells();
    RtfCell& Current() { return m_cells[static_cast<size_t>(m_currentCell)]; }
    void FlushIfNewLine(int newLine);
    // Takes the next cell for a text starting at start (percent) with the
    // alignment.
    void PlaceTextCell(int start, int alignment, const CString& text);
    void WriteParagraphLine();
    void WriteTableRow();
    void WriteCellText(const RtfCell& cell);
    static int PercentToTwips(int percent);

    CFontNameCollection* m_fonts = nullptr;
    // Owned when this object began the file; borrowed from the source after
    // InitTabbedLineState.
    CPRTFFile* m_rtfFile = nullptr;
    std::unique_ptr<CPRTFFile> m_ownFile;
    bool m_rtfTables = true;
    std::vector<RtfCell> m_cells;
    int m_currentCell = 0;
    int m_tableRow = -1;
    int m_tableColumns = 0;
    int m_tableHeaderRows = 0;
    const int* m_tableEdges = nullptr;
    const int* m_tableAlign = nullptr;
};
