// The print visitor: its state, the whole-print sequence, the page header,
// the table of contents, the front page and the headings.
#include "annualreport/print/RepVisitorPrint.h"

#include <algorithm>
#include <iterator>
#include <optional>

#include "annualreport/document/RepText.h"
#include "annualreport/document/ReportDoc.h"
#include "annualreport/fields/ArFieldMan.h"
#include "annualreport/format/ArCellFormat.h"
#include "annualreport/notes/RepNotMan.h"
#include "annualreport/print/ReportCompounds.h"
#include "annualreport/values/Placeholders.h"
#include "annualreport/print/StatementPrint.h"
#include "foundation/format/StrUtil.h"
#include "model/data/SamtrakData.h"
#include "model/services/ArFormatSettings.h"
#include "model/services/ReportPrintSettings.h"
#include "model/services/RowTemplates.h"
#include "platform/ScopedValue.h"
#include "printroad/job/PageStore.h"
#include "printroad/print/LinePrint.h"
#include "printroad/print/TextLines.h"

namespace {

// The names of the heading kinds 0 to 14.
const char* const kRepPrintKindNames[] = {
    "Försättsblad",
    "Resultaträkning",
    "Balansräkning",
    "Resultaträkning, funktionsindelad",
    "Fastställelseintyg",
    "Bolagsstämmoprotokoll",
    "Revisionsberättelse",
    "Förkortad resultaträkning",
    "Resultaträkning - samtraken",
    "Balansräkning - samtraken",
    "Resultaträkning - moderbolaget",
    "Balansräkning - moderbolaget",
    "Förkortad balansräkning",
    "Innehållsförteckning",
    "Innehållsförteckning årsbokslut",
};

// Indexes into kRepPrintKindNames, which RepPrintKindByName returns as the kind: 8 is
// "Resultaträkning - samtraken". The switches in PrintHeading and PrintStatement use bare indexes
// too, so a name inserted in the table shifts them as well.
constexpr int kRepPrintKindFrontPage = 0;
constexpr int kRepPrintKindFunctional = 3;
constexpr int kRepPrintKindToc = 13;
constexpr int kRepPrintKindTocClosing = 14;
constexpr int kRepPrintKindGroupIncome = 8;
constexpr int kRepPrintKindGroupBalance = 9;
// The front page's and the contents page's margins, in millimetres (1440
// twips).
constexpr int kRepPrintPageMarginMm = 25;

bool RepPrintIsS1900(const CString& docId) { return !docId.IsEmpty() && docId.CompareNoCase("s1900") == 0; }

CString RepPrintFace(const CString& face) { return face.IsEmpty() ? CString("Arial") : face; }

// What a statement printed into the visitor takes from its report: the
// numbers of the print's notes that refer to a row (none without a note
// numbering), and the heading of the amount columns with the unit and
// periods of the report's group.
class CRepPrintStatementLink : public CArStatementNotes {
public:
    CRepPrintStatementLink(CRepNotMan* notes, const CSamtrakData* group) : m_pNotes(notes), m_pGroup(group) {}

    CString GetNoteNumbers(int rowId) override {
        return m_pNotes ? CRepNotMan::FormatNoteNumbers(m_pNotes->GetNoteNumbersFor(rowId)) : CString();
    }
    void PrintAmountHeading(CPrintData& data, int flags) override {
        CRepNotMan::BuildStatementHeading(m_pGroup, flags, data, data.m_title);
    }

private:
    CRepNotMan* m_pNotes;
    const CSamtrakData* m_pGroup;
};

}  // namespace

// The table of contents --------------------------------------------------------------------

CRepTocList::CRepTocList(const CRepTocList& other) : m_rubs(other.m_rubs) {
    // The page texts are separate heap strings so that their addresses hold while the list grows.
    // A copy gets strings of its own; setting a page in one list leaves the other unchanged.
    m_pages.reserve(other.m_pages.size());
    for (const auto& page : other.m_pages) m_pages.push_back(std::make_unique<CString>(*page));
}

void CRepTocList::AddHeading(CReportRub* rub) {
    // VisitRub makes the same tests before it calls SetPageRef. If the two differed, a listed
    // heading could be left without its page.
    if (!rub || rub->GetLevel() != 1 || rub->m_nShowPageNumber != 1 || RepPrintIsS1900(rub->m_strDocId)) return;
    m_rubs.push_back(rub);
    m_pages.push_back(std::make_unique<CString>());
}

CString CRepTocList::FormatPageRange(int first, int last) {
    return first == last ? FormatString("%d", first) : FormatString("%d-%d", first, last);
}

// Overwrites the string in place, because PrintTableOfContents has already handed out its address
// when the contents stand before the documents they list.
void CRepTocList::SetPageRef(const CReportRub* rub, const CString& text) {
    for (size_t i = 0; i < m_rubs.size(); ++i)
        if (m_rubs[i] == rub) *m_pages[i] = text;
}

void CRepVisitorCollectTableOfContents::VisitRub(CReportRub& rub) {
    m_pList->AddHeading(&rub);
    CRepVisitorAllData::VisitRub(rub);
}

CString CRepPrintPlaceHolderPrintCommand::Describe() const {
    return FormatString("PlaceHolder y=%d \"%s\"", m_nY, m_strText.c_str());
}

// Turns the marks PrintHeading left on the pages into click items, appended in page order. The
// items take over the mark's plain heading pointer, so the headings must outlive them.
void MapClickToItem(CMetaHandleStorage& store, int pageCount, std::vector<std::unique_ptr<CPageItem>>& items,
                    int dpi) {
    CLinePrint& lp = store.GetLinePrint();
    for (int page = 0; page < pageCount; ++page) {
        CPrintCommandList& commands = lp.GetPage(page);
        for (int i = 0; i < commands.GetSize(); ++i) {
            const auto* mark = dynamic_cast<const CRepPrintPlaceHolderPrintCommand*>(commands.GetAt(i));
            if (!mark) continue;
            const long long y = mark->m_nY;
            // Twips to pixels, rounded to the nearest: at 96 dpi y 1000 gives (96000 + 720) / 1440
            // = 67. Integer division cuts towards zero, so a negative y is rounded on its absolute
            // value, and -1000 gives -67.
            const long long pixels = y >= 0 ? (y * dpi + 720) / 1440 : -((720 - y * dpi) / 1440);
            items.push_back(std::make_unique<CPrintClickItem>(page, static_cast<int>(pixels), mark->m_strText,
                                                              mark->m_pRub));
        }
    }
}

// Construction -----------------------------------------------------------------------------

CRepVisitorPrint::CRepVisitorPrint(const CArReportContext& report)
    : m_report(report), m_pTocList(std::make_unique<CRepTocList>()), m_KontoBuf(report.group) {
    m_RadIdBalances.BuildRadMaps(report.group);
    // The entries are collected before the print, since the contents can stand ahead of the
    // documents they list; VisitRub fills in the pages as it goes.
    if (m_report.document) {
        CRepVisitorCollectTableOfContents collect(*m_pTocList);
        collect.VisitDoc(*m_report.document);
    }
    ResetState();
}

CRepVisitorPrint::CRepVisitorPrint(const CArReportContext& report, const CRepTocList& toc)
    : m_report(report), m_pTocList(std::make_unique<CRepTocList>(toc)), m_KontoBuf(report.group) {
    // Nothing is collected here: entries and page texts come from the given list. An RTF print can
    // get its page numbers this way, since VisitRub records none in RTF mode.
    m_RadIdBalances.BuildRadMaps(report.group);
    ResetState();
}

CRepVisitorPrint::~CRepVisitorPrint() = default;

// Starting values set by both constructors; what belongs to a single print is in ResetPrintState.
// The two -1 values mean that no document has had its pages recorded yet.
void CRepVisitorPrint::ResetState() {
    m_bSwedish = 1;
    m_nLastTocEndPage = -1;
    m_nLastTocPageIndex = -1;
    m_pSingleRub = nullptr;
    m_bPrintingStatement = 0;
    m_bHidePageNumber = 0;
    m_bHidePageHeader = 0;
    m_nOrgNumberPosition = 22;
    m_Selection = {};
}

// Helpers ---------------------------------------------------------------------------------------

CString CRepVisitorPrint::Title(const CReportRub& rub) const {
    return m_bSwedish ? rub.GetTitleText1() : rub.GetTitleText2();
}

// Runs before a print, so that nothing is carried in from an earlier one, and after it, so that no
// heading or text pointer is left behind. The counter starts at -1 because VisitRub counts up
// first, giving the first heading 0.
void CRepVisitorPrint::ResetPrintState() {
    m_pPendingRub = nullptr;
    m_pDeferredRub = nullptr;
    m_nRubCounter = -1;
    m_bDisposition = 0;
    m_bSecondUnit = false;
    m_bBeforeText = 0;
    m_nKeepCount = 10;
    m_strDocId.Empty();
    m_pContentsMarker = nullptr;
}

// Returns a copy, so the second unit does not reach the report's own context. It is built at each
// call because m_bSecondUnit changes during the visit.
CArReportContext CRepVisitorPrint::PrintValues() const {
    CArReportContext values = m_report;
    values.fields = m_pFieldMan;
    if (m_bSecondUnit) values.unit = AmountUnitChoice::kSecond;
    return values;
}

CString CRepVisitorPrint::Expand(const CString& text, bool keepLineBreaks) {
    CString expanded = text;
    const CArReportContext values = PrintValues();
    (void)ExpandPlaceholders(m_RadIdBalances, m_KontoBuf, &values, expanded, keepLineBreaks);
    return expanded;
}

bool CRepVisitorPrint::IsExcluded(const CReportRub& rub) const {
    for (const CRepPrintSelEntry& entry : m_Selection)
        if (entry.rub == &rub) return entry.include == 0;
    return false;
}

bool CRepVisitorPrint::IsAtBodyTop() const {
    const CLinePrint* lp = GetLinePrint();
    if (!lp) return false;
    // With a break pending the next output opens a new page, so the position still held on the old
    // one does not count.
    if (lp->IsBreakPending()) return true;
    return lp->GetX() == lp->GetMarginsTwips().left && lp->GetY() == lp->GetBodyTop();
}

void CRepVisitorPrint::AddTocPageText(int position, const CString* text) { AddStringRef(position, text); }

void CRepVisitorPrint::AddHeaderPageNumber(int position, int pageNumber) { AddPageNumber(position, pageNumber, true); }

void CRepVisitorPrint::DrawRule(int from, int to) { DrawLine(from, to, 0, 0); }

void CRepVisitorPrint::SetRtfTable(int columns, const int* edges, const int* alignments, int headerRows) {
    SetTable(columns, edges, alignments, headerRows);
}

namespace {

int RepPrintKindByName(const CReportRub& rub) {
    for (int i = 0; i < static_cast<int>(std::size(kRepPrintKindNames)); ++i)
        if (rub.GetName().CompareNoCase(kRepPrintKindNames[i]) == 0) return i;
    return -1;
}

}  // namespace

bool CRepVisitorPrint::PrintsGroupStatements() const {
    // The lambda is handed itself as self, since it cannot call itself by name. An excluded
    // heading answers false before its sub-headings are looked at, just as VisitRub leaves them
    // unprinted.
    const auto prints = [this](const CReportRub& rub, const auto& self) -> bool {
        if (IsExcluded(rub)) return false;
        const int kind = RepPrintKindByName(rub);
        if (kind == kRepPrintKindGroupIncome || kind == kRepPrintKindGroupBalance) return true;
        for (int i = 0; i < rub.GetSubRubCount(); ++i)
            if (self(*rub.GetSubRub(i), self)) return true;
        return false;
    };
    // The report's, whichever of its documents this print holds: the front
    // page reviewed alone titles the report the print centre prints.
    for (int i = 0; m_report.document && i < m_report.document->GetRubCount(); ++i)
        if (prints(*m_report.document->GetRub(i), prints)) return true;
    return false;
}

// Looks no further than the first text part of the current alternative. "Automatisk
// innehållsförteckning", lower-cased, contains "automatisk" and is the marker. Without the word
// the result is null, and HeadingKind then makes the heading an ordinary title.
const CRepText* CRepVisitorPrint::ContentsMarker(CReportRub& rub) {
    const int kind = RepPrintKindByName(rub);
    if (kind != kRepPrintKindToc && kind != kRepPrintKindTocClosing) return nullptr;
    const CReportAlt* alt = rub.GetCurrentAlt();
    const CRepText* text = nullptr;
    for (int i = 0; alt && !text && i < alt->GetPartCount(); ++i) text = dynamic_cast<const CRepText*>(alt->GetPart(i));
    CString first = text ? text->GetText1() : CString();
    first.MakeLower();
    return first.Find("automatisk") >= 0 ? text : nullptr;
}

// Entry 0 gives "Dokument1". PrintHeading sets the bookmark and PrintTableOfContents refers to it,
// both by the index in the same list, so the names agree.
CString CRepVisitorPrint::ContentsBookmark(int entry) { return FormatString("Dokument%d", entry + 1); }

int CRepVisitorPrint::HeadingKind(CReportRub& rub) const {
    const int kind = RepPrintKindByName(rub);
    if ((kind == kRepPrintKindToc || kind == kRepPrintKindTocClosing) && !ContentsMarker(rub)) return -1;
    return kind;
}

// The print -------------------------------------------------------------------------------------

int CRepVisitorPrint::Print(int param) {
    (void)param;
    // The report's pages are filled to the printable area's end: no reserve
    // is kept above it while the job lays the report out.
    std::optional<ScopedValue<bool>> noReserve;
    if (CLinePrint* lp = GetLinePrint()) noReserve.emplace(lp->m_noBottomReserve, true);
    ResetPrintState();
    // Fields and note numbers are refreshed before a heading is visited, as PrintValues hands out
    // m_pFieldMan and PrintHeadingTitle prints the numbers. The statement link comes last because
    // it takes the note manager just returned.
    m_pFieldMan = m_report.RefreshFields();
    m_pNotMan = m_report.RenumberNotes();
    m_pStatementLink = std::make_unique<CRepPrintStatementLink>(m_pNotMan, m_report.group);
    KeepLines(200);
    RestartPageNumbering();
    m_nRubCounter = -1;
    if (m_pSingleRub)
        VisitRub(*m_pSingleRub);
    else if (m_report.document)
        VisitDoc(*m_report.document);
    ResetPrintState();
    m_KontoBuf.Clear();
    return 1;
}

bool CRepVisitorPrint::EndPrint() { return true; }

// The page header -------------------------------------------------------------------------------

int CRepVisitorPrint::PrintPageHeaderInt(int flags, int pageInSection) {
    (void)flags;
    const CArFormatSettings& settings = m_report.GetFormatSettings();
    const CString face = RepPrintFace(settings.m_strFontRubrik);
    int lines = 1;
    if (!m_bHidePageHeader) {
        SetFont(face.c_str(), 0, 10, true, false, false, false);
        // A name too long for one line breaks before the text's right edge,
        // clear of the page number in the right margin.
        CString name;
        // The width runs from the name's indent to the right edge: the x of position 100 less
        // m_nOrgNumberPosition in twips. The wrapped lines are joined again for PrintTextLinesTo,
        // whose result sets the number of line steps below.
        if (const CLinePrint* lp = GetLinePrint()) {
            for (const CString& line : WrapTextToWidth(Expand("#Företagsnamn#", true),
                                                       lp->PosToX(100) - MmToTwips(m_nOrgNumberPosition), face.c_str(),
                                                       10, true, false, false, &ReportWordBreaks()))
                name += (name.IsEmpty() ? "" : "\r\n") + line;
        } else {
            name = Expand("#Företagsnamn#", true);
        }
        // Printing the name moves the position; putting it back sets the page number beside the
        // name's first line. The NewLine loop then steps past the name, twice for one of two
        // lines.
        int x = 0, y = 0, page = 0;
        GetPosition(x, y, page);
        lines = PrintTextLinesTo(name.c_str(), this, m_nOrgNumberPosition);
        SetPosition(x, y, page);
    } else if (m_bHidePageNumber) {
        return 1;
    }
    SetFont(face.c_str(), 0, 8, false, false, false, false);
    if (!m_bHidePageNumber) AddHeaderPageNumber(190, pageInSection + 1);
    SetFont(face.c_str(), 0, 10, true, false, false, false);
    for (int i = 0; i < lines; ++i) NewLine(100);
    SetFont(face.c_str(), 0, 8, false, false, false, false);
    if (!m_bHidePageHeader) PrintTextAtMm(m_nOrgNumberPosition, Expand("#Orgnr#", true), 1);
    NewLine(100);
    // A page opened while statement rows print repeats the amount heading, so its columns stay
    // labelled. The row callback in PrintStatement sets the flag, kind and title read here. The
    // position is first set to the top margin, however many lines the name took.
    if (m_bPrintingStatement) {
        SetFont(face.c_str(), 0, settings.m_nSizeRubrik1, false, false, false, false);
        if (const CLinePrint* lp = GetLinePrint()) SetPosition(-1, lp->GetMarginsTwips().top, -1);
        CRepNotMan::BuildStatementHeading(m_report.group, m_nStatementKind, *this, m_strStatementTitle);
        SetFont(face.c_str(), 0, 8, false, false, false, false);
        NewLine(100);
    }
    return 1;
}

// Headings --------------------------------------------------------------------------------------

void CRepVisitorPrint::VisitRub(CReportRub& rub) {
    // A visit prints the heading, goes through its content in the base class and then records the
    // page range for the table of contents. Returning for an excluded heading leaves out what is
    // below it as well.
    CReportAlt* alt = rub.GetCurrentAlt();
    ++m_nRubCounter;
    if (IsExcluded(rub)) return;

    // The waiting heading belongs before this one, so it prints first. The pointer is cleared
    // before the call so that it is not printed twice.
    if (CReportRub* pending = m_pPendingRub) {
        m_pPendingRub = nullptr;
        PrintHeading(*pending);
    }
    // A heading with parts is not printed yet but left in m_pDeferredRub while its content is
    // visited.
    if (alt && alt->GetPartCount() > 0)
        m_pDeferredRub = &rub;
    else
        PrintHeading(rub);

    // The proposed disposition is known by its Swedish title in either
    // language: the English title never begins with the Swedish words, and
    // its "Amounts" column would never get its unit.
    m_strDocId = rub.m_strDocId;
    // 24 is the length of "Förslag till disposition", so a longer title such as "Förslag till
    // disposition av vinst" matches too.
    m_bDisposition = rub.GetTitleText1().Left(24).CompareNoCase("Förslag till disposition") == 0 ? 1 : 0;

    CLinePrint* lp = GetLinePrint();
    // m_nLastTocEndPage is the previous document's last page less 1. If that ended on page 3 it is
    // 2: a document starting on the same page gets first = 3, and one after a page break, or once
    // the printer has moved to another page, gets 4.
    int first = m_nLastTocEndPage + 1;
    if (rub.m_nPageBreak || (m_nLastTocPageIndex != -1 && lp && m_nLastTocPageIndex != lp->GetCurrentPage()))
        first = m_nLastTocEndPage + 2;

    // The text that marks an automatic table of contents is the editing
    // user's; the contents print in its place.
    if (const CRepText* marker = ContentsMarker(rub)) m_pContentsMarker = marker;

    {
        // The proposed disposition of earnings, and what stands below it,
        // is written in the second unit setting: the print's own choice,
        // which the values it computes are handed (PrintValues).
        const ScopedValue unit(m_bSecondUnit, m_bDisposition ? true : m_bSecondUnit);
        CRepVisitorAllData::VisitRub(rub);
    }

    // These describe the heading being visited, and a sub-heading overwrites and clears them on
    // its way. The second unit is kept apart in the scoped m_bSecondUnit, which is why it holds
    // for the sub-headings too.
    m_bDisposition = 0;
    if (rub.m_nNoteMark) NewLine(50);
    m_strDocId.Empty();

    // Has to follow the content, when the last page is known. It counts from 1 within the section:
    // current page 6 with section start 4 gives 3. A document that restarts the numbering begins
    // at 1 whatever came before.
    if (!m_rtfMode && lp) {
        const int last = lp->GetCurrentPage() - lp->GetSectionStart() + 1;
        if (rub.m_nStartPageNumbering == 1) first = 1;
        if (rub.GetLevel() == 1 && rub.m_nShowPageNumber == 1 && !RepPrintIsS1900(rub.m_strDocId)) {
            m_pTocList->SetPageRef(&rub, CRepTocList::FormatPageRange(first, last));
            m_nLastTocEndPage = last - 1;
            m_nLastTocPageIndex = lp->GetCurrentPage();
        }
    }
}

void CRepVisitorPrint::PrintHeading(CReportRub& rub) {
    // In RTF the first heading opens the file, so it takes no page break; m_nRubCounter is 0 while
    // it is visited.
    const bool pageBreak = rub.m_nPageBreak && !(m_rtfMode && m_nRubCounter == 0);
    // The two hide flags hold until the next level 1 heading prints. They are set before the break
    // below, so that the header of the page it opens follows this document's settings.
    if (rub.GetLevel() == 1) {
        if (rub.m_nStartPageNumbering == 1) RestartPageNumbering();
        m_bHidePageNumber = rub.m_nShowPageNumber != 1 ? 1 : 0;
        m_bHidePageHeader = rub.m_nShowPageHeader != 1 ? 1 : 0;
    }
    const int kind = HeadingKind(rub);

    if (pageBreak) {
        if (m_rtfMode)
            NewPage();
        else
            KeepLines(100);
    } else if (!rub.m_nNoteMark && (m_rtfMode || !IsAtBodyTop()) && kind != kRepPrintKindFrontPage) {
        // Space above a heading in running text. A note gets none here, since VisitRub adds space
        // after it; nor does the front page or a heading at the top of a printed page.
        NewLine(75);
    }
    // The mark goes where the heading prints: after the page break, so that
    // a click on the heading's page finds it.
    if (CLinePrint* lp = GetLinePrint(); lp && !m_rtfMode)
        lp->AddPlaceHolder(new CRepPrintPlaceHolderPrintCommand(&rub), rub.GetName());
    // In RTF the contents find a document's page by a bookmark around its
    // title.
    if (m_rtfMode) {
        for (int i = 0; i < m_pTocList->GetCount(); ++i)
            if (m_pTocList->GetRub(i) == &rub) SetRtfBookmark(ContentsBookmark(i));
    }

    // Kinds 4, 5 and 6, and -1, print as ordinary titles. The numbering restarts once the front
    // page is printed, so what follows it is counted afresh.
    switch (kind) {
        case kRepPrintKindFrontPage:
            PrintFrontPage();
            RestartPageNumbering();
            break;
        case kRepPrintKindFunctional: break;
        case kRepPrintKindToc:
        case kRepPrintKindTocClosing: PrintTableOfContents(); break;
        case 1:
        case 2:
        case 7:
        case 8:
        case 9:
        case 10:
        case 11:
        case 12: PrintStatement(rub, kind); break;
        default: PrintHeadingTitle(rub); break;
    }
}

void CRepVisitorPrint::PrintHeadingTitle(CReportRub& rub) {
    CString title = Title(rub);
    title.TrimRight();

    // Lines to keep together with the title: 8 for a note; at levels 1 to 3, 2 when m_bBeforeText
    // is set and otherwise m_nKeepCount, at most 10; 5 for the rest.
    int keep = 5;
    if (rub.m_nNoteMark)
        keep = 8;
    else if (rub.GetLevel() >= 1 && rub.GetLevel() <= 3)
        keep = m_bBeforeText ? 2 : std::min(m_nKeepCount, 10);
    KeepLines(keep);

    // A title that already starts with the word loses it first, so that it is not doubled: "Not
    // Personal" as note 3 becomes "Not 3  Personal". With the number added, a note's title is not
    // empty at the test below.
    if (rub.m_nNoteMark) {
        const char* word = m_bSwedish ? "Not " : "Note ";
        const int length = m_bSwedish ? 4 : 5;
        if (title.Left(length).CompareNoCase(word) == 0) title = title.Mid(length);
        title = FormatString("%s%d  %s", word, rub.m_nNoteNumber, title.c_str());
    }

    CArCellFormat format;
    ResolveRub(m_report.GetFormatSettings(), format, &rub);
    const CString face = RepPrintFace(format.m_strFont);
    SetFont(face.c_str(), 0, format.m_nSize, format.m_nBold == 1, format.m_nItalic == 1, format.m_nUnderline == 1,
            false);
    if (title.IsEmpty()) return;
    SetFont(face.c_str(), 0, format.m_nSize, format.m_nBold == 1, format.m_nItalic == 1, format.m_nUnderline == 1,
            false);
    switch (format.AlignmentCode(kArAlignLeft)) {
        case kArAlignCentre: PrintTextCentered(0, 100, title, 0); break;
        case kArAlignRight: PrintTextRight(100, title, 0); break;
        default:
            if (m_rtfMode)
                PrintText(0, title, 0);
            else
                PrintArMultiLine(*this, 0, title.c_str());
            break;
    }
    NewLine(100);
    // A top-level title is followed by one more line step; the title named here goes without it.
    if (rub.GetLevel() == 1 && title.Find("Ställda säkerheter och ansvarsförbindelser") < 0) NewLine(100);
}

void CRepVisitorPrint::PrintStatement(CReportRub& rub, int kind) {
    CSamtrakData* group = m_report.group;
    if (!group) return;
    CRowTemplateTree* tree = nullptr;
    int printKind = 0;
    // Picks the row template tree and the flags for the printer. Kinds 8 and 9 take the samtrak
    // trees, the others the moder ones; 7 and 12 share the trees of 1 and 2 and differ in the
    // flags alone. Another kind leaves tree null, and nothing prints.
    switch (kind) {
        case 1:
        case 10: tree = group->m_pRrModer.get(); printKind = 7; break;
        case 7: tree = group->m_pRrModer.get(); printKind = 15; break;
        case 2:
        case 11: tree = group->m_pBrModer.get(); printKind = 6; break;
        case 12: tree = group->m_pBrModer.get(); printKind = 38; break;
        case 8: tree = group->m_pRrSamtrak.get(); printKind = 23; break;
        case 9: tree = group->m_pBrSamtrak.get(); printKind = 22; break;
        default: break;
    }
    const ArStatementPrinter& printer = GetArStatementPrinter();
    if (!tree || !printer || !m_pStatementLink) return;
    // The bit 64 is free in the values above, so adding it leaves the others intact: 22 becomes
    // 86.
    if (!m_bSwedish) printKind += 64;

    // The statement of the report's group prints into this visitor's pages
    // or RTF file, its notes' numbers this print's.
    const CArFormatSettings& settings = m_report.GetFormatSettings();
    // With the switch at 0 the bold and italic settings are ignored, while face and size still
    // apply.
    const bool formatted = ReportSettings().formattingSwitch != 0;
    const CString title = Title(rub);
    printer(ArStatementPrint{.tree = *tree,
                             .output = *this,
                             .printKind = printKind,
                             .title = title,
                             .face = RepPrintFace(settings.m_strFontRubrik),
                             .size = settings.m_nSizeRubrik1,
                             .bold = formatted && settings.m_nBoldRubrik1 != 0,
                             .italic = formatted && settings.m_nItalicRubrik1 != 0,
                             .notes = *m_pStatementLink,
                             .onRows = [&](bool rows) {
                                 // PrintPageHeaderInt reads these three to repeat the heading on a
                                 // new page. The lambda refers to locals of this method, so it
                                 // must not be kept after the printer returns.
                                 m_bPrintingStatement = rows ? 1 : 0;
                                 m_nStatementKind = printKind;
                                 m_strStatementTitle = rows ? title : CString();
                             }});
    // Cleared here as well, so that later pages get no statement heading even if the printer did
    // not report the end of its rows.
    m_bPrintingStatement = 0;
    m_strStatementTitle.Empty();
}

// The front page and the table of contents ----------------------------------------------------

void CRepVisitorPrint::PrintFrontPage() {
    const CArFormatSettings& settings = m_report.GetFormatSettings();
    const CString face = RepPrintFace(settings.m_strFontRubrik);
    const int size = settings.m_nSizeRubrik1;
    SetFont(face.c_str(), 32, size, false, false, false, false);
    for (int i = 0; i < 7; ++i) NewLine(100);
    CLinePrint* lp = GetLinePrint();
    // Read before the change so that the documents after the front page get their margins back.
    // Without a line printer there are none to read, and the restoring is skipped.
    const CRect margins = lp ? lp->GetMarginsMm() : CRect();
    SetMargins(CRect(kRepPrintPageMarginMm, kRepPrintPageMarginMm, kRepPrintPageMarginMm, kRepPrintPageMarginMm));
    // A group's report is its annual report and consolidated accounts.
    PrintTextCentered(0, 100, PrintsGroupStatements() ? "Årsredovisning och koncernredovisning för" : "Årsredovisning för",
                      1);
    NewLine(100);
    // The name, each line of a long one centred.
    SetFont(face.c_str(), 32, MulDiv(size, 140, 100), true, false, false, false);
    // Wrapped with the same face, size and weight as set above, or the lines would break for a
    // width other than the printed one. At size 14, MulDiv rounds 140 percent, 19.6, to 20.
    for (const CString& line : WrapTextLines(Expand("#Företagsnamn#", false), 0, 100, face.c_str(),
                                             MulDiv(size, 140, 100), true, false, false, &ReportWordBreaks()))
        PrintTextCentered(0, 100, line, 1);
    SetFont(face.c_str(), 32, MulDiv(size, 86, 100), false, false, false, false);
    PrintTextCentered(0, 100, Expand("#Orgnr#", false), 1);
    NewLine(100);
    NewLine(100);
    PrintTextCentered(0, 100, "Räkenskapsåret", 1);
    SetFont(face.c_str(), 32, size, true, false, false, false);
    PrintTextCentered(0, 100, Expand("#Räkenskapsår#", false), 1);
    if (lp) SetMargins(margins);
    for (int i = 0; i < 3; ++i) NewLine(100);
}

void CRepVisitorPrint::PrintTableOfContents() {
    const CArFormatSettings& settings = m_report.GetFormatSettings();
    const CString face = RepPrintFace(settings.m_strFontRubrik);
    const int size = settings.m_nSizeTabell;
    SetFont(face.c_str(), 32, size, true, false, false, false);
    for (int i = 0; i < 7; ++i) NewLine(100);
    CLinePrint* lp = GetLinePrint();
    const CRect margins = lp ? lp->GetMarginsMm() : CRect();
    SetMargins(CRect(kRepPrintPageMarginMm, kRepPrintPageMarginMm, kRepPrintPageMarginMm, kRepPrintPageMarginMm));
    // Positions 24 and 86 are used again for the entries below; change them together, or the
    // headings no longer stand over their columns.
    PrintText(24, m_bSwedish ? "Innehållsförteckning:" : "Table of contents:", 0);
    PrintTextRight(86, m_bSwedish ? "Sida" : "Page", 1);
    NewLine(100);
    NewLine(100);
    SetFont(face.c_str(), 32, size, false, false, false, false);
    // Outside RTF an entry gives the address of its page string, not the text, so a document
    // printed later can still write its pages there through SetPageRef. RTF takes the text as it
    // is now, so the pages have to be in the list beforehand.
    for (int i = 0; i < m_pTocList->GetCount(); ++i) {
        PrintText(24, Title(*m_pTocList->GetRub(i)), 0);
        // In RTF a field that a reader renews as it lays the file out; until
        // then it shows the page the printout gives the document.
        if (m_rtfMode)
            AddPageReference(86, ContentsBookmark(i), m_pTocList->GetPageRef(i));
        else
            AddTocPageText(86, &m_pTocList->GetPageRef(i));
        NewLine(100);
    }
    if (lp) SetMargins(margins);
    for (int i = 0; i < 3; ++i) NewLine(100);
}
