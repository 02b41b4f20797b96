// The printout of the annual report: one visitor that walks the data
// document of the report it is given (its context) and lays every heading,
// text and table out through its own line-printing calls. On paper and in
// the preview the calls become pages of print commands; in the RTF export
// (RTF mode) the same calls become RTF.
//
// The table of contents is filled while the document is laid out: its page
// texts are read by the contents page's late-filled texts when the pages are
// drawn, so the list keeps each text at one address for the visitor's life.
#pragma once

#include <memory>
#include <span>
#include <vector>

#include "annualreport/document/RepVisitor.h"
#include "annualreport/values/ReportContext.h"
#include "model/accounts/KontoBuf.h"
#include "model/columns/SaldoFromRadID.h"
#include "platform/CString.h"
#include "printroad/job/PrintHandler.h"
#include "printroad/print/PrintCommand.h"
#include "printroad/print/PrintDataRTF.h"

class CArFieldMan;
class CArStatementNotes;
class CLinePrint;
class CMetaHandleStorage;
class CRepNotMan;
class CSamtrakData;

// The table-of-contents entries: the level-1 headings that show page
// numbers, each with its page reference ("3" or "3-5"; empty until the
// heading has been printed).
class CRepTocList {
public:
    CRepTocList() = default;
    // The same headings with copies of the page texts.
    CRepTocList(const CRepTocList& other);
    CRepTocList& operator=(const CRepTocList&) = delete;

    // Appends the heading with an empty page text when it is of level 1,
    // shows page numbers and its document id is not "s1900" (any case).
    void AddHeading(CReportRub* rub);
    // "%d" of first when both are equal, else "%d-%d".
    static CString FormatPageRange(int first, int last);
    // Sets the page text of every entry of the heading.
    void SetPageRef(const CReportRub* rub, const CString& text);

    int GetCount() const { return static_cast<int>(m_rubs.size()); }
    CReportRub* GetRub(int index) const { return m_rubs[static_cast<size_t>(index)]; }
    // The text lives as long as the list.
    const CString& GetPageRef(int index) const { return *m_pages[static_cast<size_t>(index)]; }

private:
    std::vector<CReportRub*> m_rubs;
    std::vector<std::unique_ptr<CString>> m_pages;
};

// Collects the table-of-contents entries of a document into a list.
class CRepVisitorCollectTableOfContents : public CRepVisitorAllData {
public:
    explicit CRepVisitorCollectTableOfContents(CRepTocList& list) : m_pList(&list) {}
    void VisitRub(CReportRub& rub) override;

private:
    CRepTocList* m_pList;
};

// The mark a printed heading leaves on its page: drawn as nothing, found
// again by the click map of the preview.
class CRepPrintPlaceHolderPrintCommand : public CPrintPlaceHolder {
public:
    explicit CRepPrintPlaceHolderPrintCommand(CReportRub* rub) : m_pRub(rub) {}

    void Execute(PrintDevice& dc, int preview) override {}
    void OffsetY(int distance) override { m_nY -= distance; }
    void Place(int y, const CString& text) override {
        m_nY = y;
        m_strText = text;
    }
    CString Describe() const override;

    int m_nY = -1;
    CString m_strText;
    CReportRub* m_pRub;
};

// A heading's mark on a page as the preview's click map sees it: y in
// screen pixels.
class CPrintClickItem : public CPageItem {
public:
    CPrintClickItem(int page, int y, const CString& text, CReportRub* rub)
        : m_nPage(page), m_nY(y), m_strText(text), m_pRub(rub) {}

    int m_nPage;
    int m_nY;
    CString m_strText;
    CReportRub* m_pRub;
};

// Appends a CPrintClickItem for every heading mark on the pages 0 to
// pageCount - 1 of the job's line printer, y turned from twips into pixels
// at dpi dots per inch (rounded to the nearest pixel, also below 0).
void MapClickToItem(CMetaHandleStorage& store, int pageCount, std::vector<std::unique_ptr<CPageItem>>& items,
                    int dpi);

// One entry of a print selection: a listed heading with include 0 is left
// out with everything below it.
struct CRepPrintSelEntry {
    const CReportRub* rub = nullptr;
    int include = 1;
};

class CRepVisitorPrint : public CRepVisitorAllData, public CPrintDataRTF {
public:
    // The report's whole document: the table-of-contents entries are
    // collected from it. The report's fields and note numbers are refreshed
    // at the start of every print.
    explicit CRepVisitorPrint(const CArReportContext& report);
    // With a copy of the list (the same headings, own page texts); nothing
    // is collected.
    CRepVisitorPrint(const CArReportContext& report, const CRepTocList& toc);
    ~CRepVisitorPrint() override;

    // Swedish, no heading or selection, the page settings as at the start.
    void ResetState();

    const CArReportContext& GetReport() const { return m_report; }
    void SetSingleHeading(CReportRub* rub) { m_pSingleRub = rub; }
    void SetSelection(std::span<const CRepPrintSelEntry> selection) { m_Selection = selection; }
    void SetSwedish(bool swedish) { m_bSwedish = swedish ? 1 : 0; }
    bool IsSwedish() const { return m_bSwedish != 0; }
    const CRepTocList& GetTocList() const { return *m_pTocList; }

    // The printable data ----------------------------------------------------------------
    int Print(int param) override;
    bool EndPrint() override;
    int PrintPageHeaderInt(int flags, int pageInSection) override;

    // The walk ------------------------------------------------------------------------------
    void VisitRub(CReportRub& rub) override;
    void VisitText(CRepText& text) override;
    void VisitTabell(CRepTabell& tabell) override;

    void PrintHeading(CReportRub& rub);
    void PrintFrontPage();
    void PrintTableOfContents();
    void PrintTable(CRepTabell& tabell);
    // Whether the row prints: a sub-heading row always; otherwise unless a
    // visible number cell decides against it and no later one for it.
    bool IsRowPrintable(const CRepTabell& tabell, int row, const std::vector<int>& visible);
    // The text right-aligned at the note column in the table font, italic.
    void PrintNoteRefs(const CString& text);

    // The values of a signing table (XBRL element name in cell 0, value in
    // cell 1). auditWording: 1, 2 or 3 for the standard, deviating and
    // deviating-with-information wording found; 0 none.
    static void ReadSigningData(const CRepTabell& tabell, CString& place, CString& date, CString& auditFirm,
                                int& auditWording);
    // The second form: the audit firm, the audit's place and date.
    static void ReadSigningData(const CRepTabell& tabell, CString& auditFirm, CString& place, CString& date);
    // 6 for a table of 9 columns in the documents "S6022" or "S4114" (the
    // document id of the heading it belongs to), 5 for a table of 7 columns
    // of holdings in associated or group companies in any other document;
    // false otherwise.
    static bool TableColumnKind(const CString& docId, const CRepTabell& tabell, int& kind);

    // The kind of a heading by its name (0 front page ... 14 the closing
    // accounts' table of contents), -1 for an ordinary heading.
    int HeadingKind(CReportRub& rub) const;

    // "Belopp" ("Amounts") with the annual report's unit ("Belopp i kkr");
    // any other heading as it is.
    CString AmountsHeadingWithUnit(const CString& heading) const;

    int m_nOrgNumberPosition = 22;

private:
    // What one print shares with the calls it makes: reset at the start and
    // end of every print.
    void ResetPrintState();
    CString Title(const CReportRub& rub) const;
    // The report as the print's values are computed with: its fields as the
    // print refreshed them (none before the print).
    CArReportContext PrintValues() const;
    // The text with its placeholders expanded.
    CString Expand(const CString& text, bool keepLineBreaks);
    bool IsExcluded(const CReportRub& rub) const;
    // Whether the report holds the group's own statements (those the
    // print's selection leaves out aside), also when one of its documents
    // prints alone: a group's report is its annual report and consolidated
    // accounts together.
    bool PrintsGroupStatements() const;
    void PrintHeadingTitle(CReportRub& rub);
    void PrintStatement(CReportRub& rub, int kind);
    void PrintDeferredHeading();
    bool IsAtBodyTop() const;
    // The late-filled text of the contents page, the page header's number,
    // rules and tables: on paper through the line printer, in RTF mode as
    // the RTF half of the printable data writes them (numbers and
    // late-filled texts are left out there).
    void AddTocPageText(int position, const CString* text);
    void AddHeaderPageNumber(int position, int pageNumber);
    void DrawRule(int from, int to);
    void SetRtfTable(int columns, const int* edges, const int* alignments, int headerRows = 0);
    // The first body text of an automatic table of contents: the editing
    // user's note on it, which the contents print in place of; none for
    // another heading.
    static const CRepText* ContentsMarker(CReportRub& rub);
    // The name of the RTF bookmark of a contents entry, which its page
    // reference names.
    static CString ContentsBookmark(int entry);

    CArReportContext m_report;
    CReportRub* m_pSingleRub = nullptr;
    std::unique_ptr<CRepTocList> m_pTocList;
    int m_nLastTocEndPage = -1;
    int m_nLastTocPageIndex = -1;
    std::span<const CRepPrintSelEntry> m_Selection;
    int m_bSwedish = 1;
    int m_bPrintingStatement = 0;
    // The print kind and title of the statement printing into this
    // visitor: the page header repeats its amount heading on every page it
    // spans.
    int m_nStatementKind = 0;
    CString m_strStatementTitle;
    int m_bHidePageNumber = 0;
    int m_bHidePageHeader = 0;
    CKontoBuf m_KontoBuf;
    CSaldoFromRadID m_RadIdBalances;
    CArFieldMan* m_pFieldMan = nullptr;
    CRepNotMan* m_pNotMan = nullptr;
    // The statements printed into this visitor take their notes' numbers from
    // the print's note numbering.
    std::unique_ptr<CArStatementNotes> m_pStatementLink;

    // The print state.
    // A heading whose title prints before the next text or table.
    CReportRub* m_pPendingRub = nullptr;
    // A heading with content whose title its first text or table prints.
    CReportRub* m_pDeferredRub = nullptr;
    int m_nRubCounter = -1;
    // The heading being visited is the proposed disposition of earnings.
    int m_bDisposition = 0;
    // The amounts are shown in the group's second unit setting: while the
    // proposed disposition of earnings and the headings below it print.
    // The print's own, never the application's switch.
    bool m_bSecondUnit = false;
    int m_bBeforeText = 0;
    int m_nKeepCount = 10;
    // The document id of the heading being visited.
    CString m_strDocId;
    // The marker text of the automatic table of contents being visited.
    const CRepText* m_pContentsMarker = nullptr;
};

// The unit index of the annual report's amounts: the unit of the report's
// group (0 kronor, 1 thousands, 2 millions, 3 kronor written "SEK"); 0
// without a group.
int ArReportUnitIndex(const CSamtrakData* group);

