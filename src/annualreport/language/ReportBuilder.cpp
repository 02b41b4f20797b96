/*
 * Builds a report document from a stream of events, remembering the place reached in plain
 * pointers to the current heading, alternative, table and row. Begin creates the document; Rub,
 * Alt, Table and Row add an object and make it current; Column, Cell, BodyText and HelpText fill
 * what is current, and are dropped when there is nothing to fill. The pointers lead into the
 * document that m_document owns, so they are cleared when it is replaced or handed over. FileKind
 * has to come before the headings, since it decides how they and their alternatives are marked.
 */
#include "annualreport/language/ReportBuilder.h"

#include <algorithm>

#include "annualreport/document/CaretText.h"
#include "annualreport/document/RepTabell.h"
#include "annualreport/document/RepText.h"
#include "annualreport/language/RepLangDb.h"

namespace reportbuilder {

// The page settings a heading gets by its name when the file gives none:
// the front page, the certificate and the audit report are not numbered.
struct PageDefaults {
    const char* name;
    int showPageHeader;
    int showPageNumber;
    int startPageNumbering;
};
constexpr PageDefaults kPageDefaults[] = {
    {"Försättsblad", 0, 0, 1},
    {"Fastställelseintyg", 1, 0, 1},
    {"Bolagsstämmoprotokoll", 1, 1, 1},
    {"Revisionsberättelse", 0, 0, 1},
};
constexpr PageDefaults kOtherPageDefaults = {"", 1, 1, 0};

const PageDefaults& PageDefaultsFor(const CString& name) {
    for (const PageDefaults& entry : kPageDefaults)
        if (name.CompareNoCase(entry.name) == 0) return entry;
    return kOtherPageDefaults;
}

// -1 means that no value was given, while 0 is a real choice and stays. For "Försättsblad" a
// showPageNumber of -1 becomes 0, but a given 1 remains 1.
void DefaultIfUnset(int& value, int defaultValue) {
    if (value == -1) value = defaultValue;
}

}  // namespace reportbuilder

CReportBuilder::CReportBuilder(CReportOwner* owner) : m_pOwner(owner) { Reset(); }

CReportBuilder::~CReportBuilder() = default;

void CReportBuilder::Reset(int flags) {
    // A document not taken is deleted here rather than lost.
    m_document.reset();
    m_pDoc = nullptr;
    m_pCurrentRub = nullptr;
    m_rubPath.fill(nullptr);
    m_pCurrentAlt = nullptr;
    m_pCurrentRow = nullptr;
    m_pCurrentTable = nullptr;
    m_pFieldTab = nullptr;
    // Id texts are the default; if both flags are given, kTemplateSideNotes wins because it is
    // tested last.
    m_nDataSideNotes = 1;
    if (flags & kDataSideNotes) m_nDataSideNotes = 1;
    if (flags & kTemplateSideNotes) m_nDataSideNotes = 0;
    m_nFileKind = -1;
    m_bK1 = m_bK2 = m_bK3 = 0;
    m_nPreviousLevel = 0;
    m_nDepth = 0;
}

// Hands ownership to the caller and clears the pointers into the document, so that later events
// are dropped instead of reaching an object the caller may have deleted. The result is null when
// there is no document to take.
std::unique_ptr<CReportDoc> CReportBuilder::TakeDocument() {
    std::unique_ptr<CReportDoc> doc = std::move(m_document);
    m_pDoc = nullptr;
    m_pCurrentRub = nullptr;
    m_rubPath.fill(nullptr);
    m_pCurrentAlt = nullptr;
    m_pCurrentRow = nullptr;
    m_pCurrentTable = nullptr;
    m_pFieldTab = nullptr;
    return doc;
}

// An earlier document not yet taken is deleted by the assignment. The file kind, the regime marks
// and the note setting stay as they are; Reset is what clears them.
void CReportBuilder::Begin(const CString& documentName) {
    m_document = std::make_unique<CReportDoc>(documentName);
    m_document->Bind(m_pOwner);
    m_pDoc = m_document.get();
    m_pCurrentRub = nullptr;
    m_rubPath.fill(nullptr);
    m_pCurrentAlt = nullptr;
    m_pCurrentRow = nullptr;
    m_pCurrentTable = nullptr;
    m_pFieldTab = nullptr;
    // With 0 as the previous level the first heading counts as deeper whatever its level: a level
    // 3 gives 3 > 0 and so depth 0 + 1 = 1.
    m_nPreviousLevel = 0;
    m_nDepth = 0;
}

void CReportBuilder::FormatVersion(const CString& version) {
    if (m_pDoc) m_pDoc->m_strFormatVersion = version;
}

void CReportBuilder::FileKind(int kind, const CString& customerNo, const CString& closingName) {
    m_nFileKind = kind;
    if (!m_pDoc) return;
    if (kind == kRepFileKindTemplate) {
        m_pDoc->ClearDataMark();
    } else if (kind == kRepFileKindData) {
        m_pDoc->MarkAll();
        m_pDoc->m_strCustomerNo = customerNo;
        m_pDoc->m_strClosingName = closingName;
    }
}

void CReportBuilder::RegimeK1() { m_bK1 = 1; }
void CReportBuilder::RegimeK2() { m_bK2 = 1; }
void CReportBuilder::RegimeK3() { m_bK3 = 1; }

void CReportBuilder::PageFooter(const CString& text) {
    if (!m_pDoc) return;
    m_pDoc->m_strPageFooter = text;
    m_pDoc->SetModified();
}

void CReportBuilder::PageHeader(const CString& text) {
    if (!m_pDoc) return;
    m_pDoc->m_strPageHeader = text;
    m_pDoc->SetModified();
}

void CReportBuilder::ContentsHeadings(const CString& left, const CString& right) {
    if (m_pDoc) m_pDoc->SetTocHeadings(left, right);
}

// Searches upward from the slot above depth for the nearest filled one; slot 0 is not used. For
// depth 4 with slot 3 empty and slot 2 filled it returns slot 2. On null, Rub places the heading
// at the top of the document.
CReportRub* CReportBuilder::ParentAt(int depth) const {
    for (int d = depth - 1; d >= 1; --d)
        if (m_rubPath[static_cast<size_t>(d)]) return m_rubPath[static_cast<size_t>(d)];
    return nullptr;
}

void CReportBuilder::Rub(const CRepRubArgs& args) {
    if (!m_pDoc) return;
    // Levels outside 1 to 5 nest as the nearest of them.
    const int level = std::clamp(args.level, 1, 5);
    // A deeper level goes down one step however large the jump, an equal one keeps the depth, and
    // a shallower one takes its level number as depth. Levels 1, 3, 3, 2 give depths 1, 2, 2, 2,
    // so the last three become siblings.
    if (level > m_nPreviousLevel)
        ++m_nDepth;
    else if (level < m_nPreviousLevel)
        m_nDepth = level;
    m_nDepth = std::clamp(m_nDepth, 1, 5);
    m_nPreviousLevel = level;

    auto rub = std::make_unique<CReportRub>(args.k3Name.IsEmpty() ? args.name : args.k3Name);
    // Bound at once: its note definition finds its rows in the group's
    // templates.
    rub->Bind(m_pOwner);
    CString title = args.k3Title.IsEmpty() ? args.title : args.k3Title;
    // A backslash followed by an n stands for a line break in the incoming title; here it becomes
    // a real one.
    title.Replace("\\n", "\r\n");
    rub->SetTitleTexts(title);
    rub->m_nNoteMark = args.noteMark;
    // Stored as given, not clamped: a level 7 nests as 5 but is kept as 7.
    rub->SetLevel(args.level);
    rub->m_nPageBreak = args.pageBreak;
    rub->m_strFont = args.font;
    rub->m_nSize = args.size;
    rub->m_nBold = args.bold;
    rub->m_nItalic = args.italic;
    rub->m_nUnderline = args.underline;
    rub->m_strPlacement = args.placement;
    rub->m_nShowPageHeader = args.showPageHeader;
    rub->m_nShowPageNumber = args.showPageNumber;
    rub->m_nStartPageNumbering = args.startPageNumbering;
    rub->m_strDocId = args.docId;
    rub->m_nLinkedAltIndex = args.linkedAltIndex;
    rub->m_nLinkedRowLevel = args.linkedRowLevel;
    rub->GetStatus().m_nStatus = args.status;
    rub->m_bK2Default = static_cast<uint8_t>(args.k2Default != 0);
    rub->m_bK3Default = static_cast<uint8_t>(args.k3Default != 0);
    rub->m_bK2Oblig = static_cast<uint8_t>(args.k2Oblig != 0);
    rub->m_bK2Locked = static_cast<uint8_t>(args.k2Locked != 0);
    rub->m_nSourceNumber = args.sourceNumber;

    // Looked up by the plain name, even when the heading took its K3 name.
    const reportbuilder::PageDefaults& defaults = reportbuilder::PageDefaultsFor(args.name);
    reportbuilder::DefaultIfUnset(rub->m_nShowPageHeader, defaults.showPageHeader);
    reportbuilder::DefaultIfUnset(rub->m_nShowPageNumber, defaults.showPageNumber);
    reportbuilder::DefaultIfUnset(rub->m_nStartPageNumbering, defaults.startPageNumbering);

    if (args.defaultMark || args.k2Default || args.k3Default) rub->SetCondition(args.defaultCondition);

    // Must precede the note definition below, which asks the heading for its data mark.
    if (m_nFileKind == kRepFileKindTemplate)
        rub->ClearDataMark();
    else
        rub->MarkAll();

    if (args.noteMark) {
        CRepNotDef& notDef = rub->GetNotDef();
        if (rub->HasDataMark() && m_nDataSideNotes == 1) {
            // Comparing the getter's answer before and after marks the heading as modified only
            // when the stored definition really changed.
            const CString before = notDef.GetIdText();
            notDef.SetIdText(args.noteText);
            if (notDef.GetIdText() != before) rub->SetModified();
        } else {
            const CString before = notDef.GetReferenceText();
            notDef.SetReferenceText(args.noteText);
            if (notDef.GetReferenceText() != before) rub->SetModified();
        }
    }

    CReportRub* const placed = rub.get();
    // A level sequence such as 1, 5, 4 leaves the entry above the heading
    // empty: it then hangs under the nearest heading further up the path.
    CReportRub* const parent = m_nDepth > 1 ? ParentAt(m_nDepth) : nullptr;
    if (parent) {
        parent->AddSubRub(std::move(rub));
    } else {
        m_pDoc->SetModified();
        m_pDoc->InsertRub(m_pDoc->GetRubCount(), std::move(rub));
    }
    m_rubPath[static_cast<size_t>(m_nDepth)] = placed;
    // Forgets the deeper slots of the previous branch. For levels 1, 2, 3, 1, 5, 4 the last
    // heading gets depth 4, and a slot 3 left from the first branch would become its parent.
    for (size_t d = static_cast<size_t>(m_nDepth) + 1; d < m_rubPath.size(); ++d) m_rubPath[d] = nullptr;

    m_pCurrentRub = placed;
    // No alternative is open yet: HelpText now goes to the heading, and BodyText and Table are
    // dropped until Alt comes.
    m_pCurrentAlt = nullptr;
    m_pCurrentTable = nullptr;
    m_pCurrentRow = nullptr;
}

void CReportBuilder::Alt(const CRepAltArgs& args) {
    m_pCurrentTable = nullptr;
    m_pCurrentRow = nullptr;
    m_pCurrentAlt = nullptr;
    if (!m_pCurrentRub) return;

    CString name = args.name;
    // Two further names, in upper or lower case, are folded into one, so the document holds just
    // "Resultaträkning" for them.
    if (name.CompareNoCase("Förkortad resultaträkning") == 0 ||
        name.CompareNoCase("Resultaträkning, funktionsindelad") == 0)
        name = "Resultaträkning";
    auto alt = std::make_unique<CReportAlt>(name);
    alt->m_bXbrlAlt = args.xbrlAlt;
    alt->m_bXbrlNoExport = args.xbrlNoExport;
    alt->m_bK2NoDefault = args.k2NoDefault;
    alt->m_bK2Only = args.k2Only;
    alt->m_bK3NoDefault = args.k3NoDefault;
    alt->m_bK3Only = args.k3Only;
    alt->m_nVersion = args.version;
    alt->SetRegime(args.regime);

    // In a K3 group defaultMark is not looked at: an alternative gets its condition by being of
    // the K3 regime without k3NoDefault. In other groups the mark alone decides.
    if (IsK3ReportGroup(m_pOwner)) {
        if (args.regime == CReportAlt::kRegimeK3 && !args.k3NoDefault) alt->SetCondition(args.defaultCondition);
    } else if (args.defaultMark) {
        alt->SetCondition(args.defaultCondition);
    }

    // Outside data files the alternatives are collected through AddAlt, and changed and inactive
    // are not read. A data file instead fills the heading's current or saved place.
    if (!IsDataFile()) {
        alt->ClearDataMark();
        m_pCurrentAlt = alt.get();
        m_pCurrentRub->AddAlt(std::move(alt));
        return;
    }
    alt->SetDataMark();
    if (args.changed) {
        alt->Mark();
        alt->OnModified();
    }
    if (args.inactive) {
        // The local alt is still owned here and deleted on return, so the parts that follow must
        // go to the object SetSavedAlt gives back.
        m_pCurrentAlt = m_pCurrentRub->SetSavedAlt(*alt);
        m_pCurrentAlt->m_nSavedMark = 1;
    } else {
        m_pCurrentRub->SetCurrentAlt(std::move(alt));
        m_pCurrentAlt = m_pCurrentRub->PeekCurrentAlt();
    }
}

void CReportBuilder::HelpText(const CString& text) {
    if (m_pCurrentAlt)
        m_pCurrentAlt->m_strHelpText = text;
    else if (m_pCurrentRub)
        m_pCurrentRub->m_strHelpText = text;
}

void CReportBuilder::BodyText(const CRepBodyTextArgs& args) {
    if (!m_pCurrentAlt) return;
    m_pCurrentAlt->AddText(std::make_unique<CRepText>(args.content, args.font, args.size, args.bold, args.italic,
                                                      args.underline, args.placement, args.xbrlName,
                                                      args.xbrlInstant));
}

void CReportBuilder::Table(const CRepTableArgs& args) {
    // Cleared first, so that if this table cannot be placed its columns and rows are dropped, not
    // added to the table before.
    m_pCurrentTable = nullptr;
    m_pCurrentRow = nullptr;
    if (!m_pCurrentAlt) return;
    auto table = std::make_unique<CRepTabell>(args.gridLines);
    table->m_strXbrlTuple = args.xbrlTuple;
    table->m_strXbrlPeriod = args.xbrlPeriod;
    CRepTabell* const placed = table.get();
    m_pCurrentAlt->AddTabell(std::move(table));
    m_pCurrentTable = placed;
}

void CReportBuilder::Column(const CRepColumnArgs& args) {
    if (!m_pCurrentTable) return;
    m_pCurrentTable->AddColumn(std::make_unique<CRepTabellKol>(
        args.type, args.heading, args.width, args.year, args.font, args.size, args.bold, args.italic,
        args.underline, args.placement, args.xbrlName, args.xbrlInstant, args.xbrlCredit,
        args.xbrlColumnElementName, args.xbrlShares, args.xbrlPercent));
    // In a tracked table the new column is tracked too. It has been moved into the table, so it is
    // fetched back as the last one.
    if (m_pCurrentTable->IsTracked())
        if (CRepTabellKol* column = m_pCurrentTable->GetColumn(m_pCurrentTable->GetColumnCount() - 1))
            column->SetTracked();
}

void CReportBuilder::Row(const CRepRowArgs& args) {
    m_pCurrentRow = nullptr;
    if (!m_pCurrentTable) return;
    auto row = std::make_unique<CRepTabellRad>();
    row->m_strFont = args.font;
    row->m_nSize = args.size;
    row->m_nBold = args.bold;
    row->m_nItalic = args.italic;
    row->m_strPlacement = args.placement;
    row->m_nLineSpacing = args.lineSpacing;
    row->m_nNotInSum = args.notInSum;
    row->m_nSubHeading = args.subHeading;
    row->m_nNewSum = args.newSum;
    row->m_strLinkRef = args.linkRef;
    row->m_strXbrlName = args.xbrlName;
    row->m_bXbrlInstant = args.xbrlInstant;
    row->m_bXbrlCredit = args.xbrlCredit;
    row->m_bXbrlText = args.xbrlText;
    row->m_bXbrlPercent = args.xbrlPercent;
    row->m_bXbrlShares = args.xbrlShares;
    row->m_bXbrlSignReversed = args.xbrlSignReversed;
    row->m_bXbrlOpeningBalance = args.xbrlOpeningBalance;
    row->m_bK2RowsLocked = args.k2RowsLocked;
    CRepTabellRad* const placed = row.get();
    m_pCurrentTable->AddRow(std::move(row));
    m_pCurrentRow = placed;
}

// Cells are added in order of arrival, so the third Cell after a Row is its third; this is why the
// writer sends default cells for gaps.
void CReportBuilder::Cell(const CRepCellArgs& args) {
    if (!m_pCurrentRow) return;
    m_pCurrentRow->SetModified();
    m_pCurrentRow->AddCell(std::make_unique<CRepTabellCell>(
        args.text, args.font, args.size, args.bold, args.italic, args.underline, args.placement, args.reconcile,
        args.reconcilePrevious, args.reconcileGroup, args.reconcileGroupPrevious, args.roundingDifference,
        args.linkedRowRef, args.valueType));
}

void CReportBuilder::FieldDef(const CString& key, const CString& value) {
    if (!m_pDoc) return;
    m_pFieldTab = &m_pDoc->GetFieldTab();
    // The mark is set again with each field; a document that gets no field definitions keeps the
    // mark its table had.
    if (IsDataFile())
        m_pFieldTab->SetDataMark();
    else
        m_pFieldTab->ClearDataMark();
    m_pFieldTab->SetField(key, value);
}
