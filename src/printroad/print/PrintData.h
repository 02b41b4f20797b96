// The one interface through which anything is printed. A print job attaches
// its line printer to a data source and calls the source's hooks; the source
// lays its content out by calling its own line-printing operations, which
// forward to the attached line printer (a source that prints into another
// medium overrides them). Without a line printer they do nothing.
#pragma once

#include <memory>
#include <vector>

#include "printroad/device/PrintDevice.h"
#include "printroad/print/Printer.h"
#include "platform/CString.h"
#include "platform/Geometry.h"

class CLinePrint;
class CPrintCommandEx;
class CWordBreaks;
struct PrintDialogData;  // the printer a job lays out for; defined by the print job

// Page settings with which a data source is added to a print job. Derived
// records carry what else the data source needs.
class CPrintSelRecord {
public:
    virtual ~CPrintSelRecord() = default;

    int m_duplex = -2;       // -2 leaves the duplex setting alone
    int m_orientation = -1;  // 1 portrait, 2 landscape, -1/-2 the current one
    int m_marginLeft = 0;    // millimetres; all four 0 leave the margins alone
    int m_marginTop = 0;
    int m_marginRight = 0;
    int m_marginBottom = 0;
    int m_scaleX = 100;
    int m_scaleY = 100;
};

class CPrintData {
public:
    static constexpr int kMaxColumns = 256;

    // One column stop of a row of column headings. A left position of -1
    // ends the table; a right position of -1 is not yet known.
    struct Column {
        int left = -1;
        int right = -1;
        unsigned alignment = 0;  // DT_LEFT, DT_CENTER or DT_RIGHT
        CString heading;
    };

    CPrintData() = default;
    CPrintData(const CPrintData&) = delete;
    CPrintData& operator=(const CPrintData&) = delete;
    virtual ~CPrintData() = default;

    // Hooks ----------------------------------------------------------------
    virtual bool BeginPrintSel(CPrintSelRecord* selection, PrintDialogData* printDialog) { return true; }
    virtual bool BeginPrint(int param, PrintDialogData* printDialog) { return true; }
    virtual int PrintSel(CPrintSelRecord* selection) { return 0; }
    virtual int Print(int param) { return 0; }
    virtual int PrintPageHeader(void* ptrParam, int pageInSection);
    virtual int PrintPageHeaderInt(int param, int pageInSection);
    virtual int PrintPageFooter(void* ptrParam, int pageInSection) { return 1; }
    virtual int PrintPageFooterInt(int param, int pageInSection) { return 1; }
    // Millimetres by which the line printer shifts every page.
    virtual CPoint GetPrintingOffset() { return CPoint(0, 0); }
    virtual bool EndPrint() { return true; }
    // A source that answers both is printed on that printer.
    virtual PrinterNamesHandle GetDevNames() { return nullptr; }
    virtual PrinterModeHandle GetDevMode() { return nullptr; }
    virtual void AbortPrinting();
    virtual bool LayoutPartByPointer(void* ptrParam, CRect& rect, int part, int startOffset, int& nextOffset);
    virtual bool LayoutPart(int param, CRect& rect, int part, int startOffset, int& nextOffset);
    virtual bool DrawPart(PrintDevice& dc, int param, void* ptrParam, const CRect& rect, int part, int startOffset) {
        return true;
    }
    virtual void DrawPage(PrintDevice& dc, int a, int b) {}

    // Line-printing operations ----------------------------------------------
    // A face of none is "Arial" with pitch and family 0x20.
    virtual void SetFont(const char* face, unsigned char pitchAndFamily, int size, bool bold, bool italic,
                         bool underline, bool strikeout);
    // 0 plain 10 pt, 1 bold 10 pt, 2 italic 10 pt, 3 bold 14 pt; others 0.
    virtual void SetTextStyle(int style);
    virtual void PrintHeadingId(unsigned id);
    virtual void SetHeading1Font();
    virtual void SetHeading2Font();
    virtual void SetHeading3Font();
    virtual void PrintHeading1(const CString& text, int position);
    virtual void PrintHeading1Id(unsigned id, int position);
    virtual void PrintHeading2(const CString& text, int position);
    virtual void PrintHeading2Id(unsigned id, int position);
    virtual void PrintHeading3(const CString& text, int position);
    virtual void PrintHeading3Id(unsigned id, int position);
    virtual void SetDuplex(int mode);
    virtual void SetOrientation(int orientation);
    virtual void SetMargins(const CRect& marginsMm);
    virtual void SetScale(int x, int y);
    virtual void SetPrinter(const PrinterNamesHandle& names, const PrinterModeHandle& mode);
    virtual void KeepLines(int lines);
    virtual void NewLine(int percent);
    virtual void NewPage();
    virtual void NewPageUnlessEmpty();
    virtual void NewPageKeep();
    virtual void GetPosition(int& x, int& y, int& page);
    virtual void SetPosition(int x, int y, int page);
    virtual void MaxPosition(int& x, int& y, int& page);
    virtual void DrawLine(int from, int to, int newLine, COLORREF colour);
    virtual void PrintMultiLineText(const CString& text, const CString& face, int size, int from, int to, bool bold,
                                    bool italic, bool underline);
    virtual void PrintWrappedText(const CString& text, int from, int to, unsigned flags);
    // The lines the text takes between the positions in the font (face
    // null: "Arial"), which is measured in and not set, a word too wide for
    // the room broken at a compound boundary of breaks (CLinePrint::
    // WrapLines); without a line printer its own lines.
    std::vector<CString> WrapTextLines(const CString& text, int from, int to, const char* face, int size, bool bold,
                                       bool italic, bool underline, const CWordBreaks* breaks = nullptr);
    // The same in a room of the width in twips.
    std::vector<CString> WrapTextToWidth(const CString& text, int width, const char* face, int size, bool bold,
                                         bool italic, bool underline, const CWordBreaks* breaks = nullptr);
    // The width in twips of the widest piece those lines may take without
    // breaking inside a word (CLinePrint::WidestPiece); 0 without a line
    // printer.
    int WidestTextPiece(const CString& text, const char* face, int size, bool bold, bool italic, bool underline,
                        const CWordBreaks* breaks);
    // The width in twips of the widest of the text's own lines, each whole
    // (CLinePrint::LineWidth); 0 without a line printer.
    int TextLineWidth(const CString& text, const char* face, int size, bool bold, bool italic, bool underline);
    // The room in twips between two positions; 0 without a line printer.
    int TextRoom(int from, int to) const;
    virtual CString FitText(const CString& text, int from, int to, int mode);
    virtual CString FitTextMm(const CString& text, int fromMm, int toMm, int mode);
    virtual void PrintTextHere(const CString& text, int newLine);
    virtual void PrintTitleByPointer(void* ptrParam, int page);
    // The default page header: the title band. Returns 1.
    virtual int PrintTitle(int param, int page);
    virtual void PrintColumnHeadings(int defaultRight, int lineCount);
    virtual void PrintColumnHeading(int column, const CString& heading, COLORREF background, int lineCount);
    virtual void ClearColumns();
    virtual void PrintBox(int from, int to, int borderLeft, int borderTop, int borderRight, int borderBottom,
                          unsigned flags, const CString& text, COLORREF background, int lineCount, int wrap);
    virtual void PrintText(int position, const CString& text, int newLine);
    virtual void PrintFitText(int from, int to, const CString& text, int newLine);
    virtual void PrintTextAtMm(int mm, const CString& text, int newLine);
    virtual void PrintTextCentered(int from, int to, const CString& text, int newLine);
    virtual void PrintTextRight(int position, const CString& text, int newLine);
    virtual void PrintBlockPage(CPrintData* data, int a, int b);
    // Takes the command over.
    virtual void AddCommand(CPrintCommandEx* command);

    // Closes the current page-number section and opens a new one, so that
    // the following pages are numbered from 1.
    void RestartPageNumbering();

    // The attachment to a print job's line printer (not owned).
    void SetLinePrint(CLinePrint* linePrint) { m_linePrint = linePrint; }
    CLinePrint* GetLinePrint() const { return m_linePrint; }

    // What the print job resets before a data source starts.
    void ResetForPrint() {
        m_busy = false;
        m_title.Empty();
        m_continuation.Empty();
    }

    Column& GetColumn(int index) { return Columns()[index]; }

    // Takes the other's print settings: the busy setting, the title and its
    // continuation, the column table and the attached line printer (print
    // data cannot be assigned; a worksheet's copy for a new year gives its
    // new header the old header's settings so).
    void CopyPrintSettings(const CPrintData& other);

    bool m_busy = false;
    CString m_title;
    // Appended to the title once the title band has been printed.
    CString m_continuation;

protected:
    void PrintHeading(const CString& text, int position, int size);

    // The column table, made at its first use: most print data never sets
    // a column, and a group holds thousands of them (each voucher is one).
    Column* Columns();

    std::unique_ptr<Column[]> m_columns;
    CLinePrint* m_linePrint = nullptr;
};

// A data source that sets up the page header of the pages that follow it in
// a print job; one built without settings switches the header off.
class CHeader : public CPrintData {
public:
    CHeader() = default;
    // The texts and flags are kept only when a title is given (title may be
    // null for none).
    CHeader(const char* title, const CString& text1, const CString& text2, bool showPageNumber, bool showDateLine,
            CPrintData* headerObject, int intParam, void* ptrParam);

    int PrintSel(CPrintSelRecord* selection) override { return Print(0); }
    int Print(int param) override;

    bool m_configured = false;
    bool m_hasTitle = false;
    CString m_headerTitle;
    CString m_text1;
    CString m_text2;
    bool m_showPageNumber = false;
    bool m_showDateLine = false;
    CPrintData* m_headerObject = nullptr;
    int m_intParam = 0;
    void* m_ptrParam = nullptr;
};
