/*
 * Walks a report document from the top down and turns it into calls on a CRepAbstractBuilder.
 * VisitDoc sends the file-level values, the headings and last the field definitions; VisitRub
 * sends a heading, its alternatives and, by calling itself, its sub-headings; VisitAlt passes its
 * parts on to VisitText and VisitTabell. The calls name no parent, so their order alone tells the
 * receiver where something belongs and must be kept. Without a builder the visit methods return at
 * once.
 */
#include "annualreport/language/RepVisitorData.h"

#include "annualreport/document/CaretText.h"
#include "annualreport/document/RepTabell.h"
#include "annualreport/document/RepText.h"
#include "annualreport/document/ReportDoc.h"
#include "annualreport/language/RepAbstractBuilder.h"
#include "annualreport/language/RepLangDb.h"
#include "model/services/ReportCtrl.h"

namespace repvisitordata {

// Works on a copy and replaces the two-character pair only: "a\r\nb" comes out as "a@NyRadb",
// while a lone "\n" stays.
CString LineBreaksToNyRad(const CString& text) {
    CString result = text;
    result.Replace("\r\n", "@NyRad");
    return result;
}

}  // namespace repvisitordata

// The flags are tested in order, so the later of a pair wins: 4 | 8 leaves m_nDataSideNotes at 1.
// With flags 0 the initial values in the class stand. The builder is held as a plain pointer and
// must live as long as the visitor is used.
CRepVisitorData::CRepVisitorData(CRepAbstractBuilder* builder, int flags) : m_pBuilder(builder) {
    if (flags & kModeOn) m_nMode = 1;
    if (flags & kModeOff) m_nMode = 0;
    if (flags & kTemplateSideNotes) m_nDataSideNotes = 0;
    if (flags & kDataSideNotes) m_nDataSideNotes = 1;
}

void CRepVisitorData::VisitCtrl(CReportCtrl& ctrl) {
    if (!m_pBuilder) return;
    // A controller that is not a CRepDataDocSource, or whose document is null, leads to no builder
    // call at all.
    const auto* source = dynamic_cast<const CRepDataDocSource*>(&ctrl);
    if (CReportDoc* doc = source ? source->GetDataDoc() : nullptr) VisitDoc(*doc);
}

void CRepVisitorData::VisitDoc(CReportDoc& doc) {
    if (!m_pBuilder) return;
    m_pBuilder->Begin(doc.GetName());
    m_pBuilder->FormatVersion(doc.m_strFormatVersion);
    // The kind goes out before the headings because CReportBuilder marks headings and alternatives
    // by the kind it has seen so far. A template sends empty strings for the customer number and
    // closing name.
    if (doc.HasDataMark())
        m_pBuilder->FileKind(kRepFileKindData, doc.m_strCustomerNo, doc.m_strClosingName);
    else
        m_pBuilder->FileKind(kRepFileKindTemplate, CString(), CString());
    if (IsK3ReportGroup(doc.GetOwner())) m_pBuilder->RegimeK3();
    m_pBuilder->PageFooter(doc.m_strPageFooter);
    m_pBuilder->PageHeader(doc.m_strPageHeader);
    for (CRepRubIter it = doc.GetRubIter(); CReportRub* rub = it.Current(); it.Next()) VisitRub(*rub);
    const CRepFieldTab& fields = doc.GetFieldTab();
    for (int i = 0; i < fields.GetCount(); ++i) m_pBuilder->FieldDef(fields.GetNameAt(i), fields.GetValueAt(i));
}

void CRepVisitorData::VisitRub(CReportRub& rub) {
    if (!m_pBuilder) return;
    CRepRubArgs args;
    args.name = rub.GetName();
    args.title = rub.GetTitleTexts();
    args.level = rub.GetLevel();
    args.noteMark = rub.m_nNoteMark;
    // CReportBuilder::Rub stores this text as an id or a reference text partly by its own
    // m_nDataSideNotes, so the writer's and the reader's settings must agree.
    args.noteText = m_nDataSideNotes ? rub.GetNotDef().GetIdText() : rub.GetNotDef().GetReferenceText();
    args.pageBreak = rub.m_nPageBreak;
    args.defaultCondition = rub.GetCondition();
    // CReportBuilder::Rub ignores defaultCondition unless this mark or a K2 or K3 default is set.
    args.defaultMark = rub.HasCondition() ? 1 : 0;
    args.font = rub.m_strFont;
    args.size = rub.m_nSize;
    args.bold = rub.m_nBold;
    args.italic = rub.m_nItalic;
    args.underline = rub.m_nUnderline;
    args.placement = rub.m_strPlacement;
    args.showPageHeader = rub.m_nShowPageHeader;
    args.showPageNumber = rub.m_nShowPageNumber;
    args.startPageNumbering = rub.m_nStartPageNumbering;
    args.docId = rub.m_strDocId;
    args.linkedAltIndex = rub.m_nLinkedAltIndex;
    args.linkedRowLevel = rub.m_nLinkedRowLevel;
    args.status = rub.GetStatus().m_nStatus;
    args.k2Default = rub.m_bK2Default;
    args.k2Oblig = rub.m_bK2Oblig;
    args.k2Locked = rub.m_bK2Locked;
    args.k3Default = rub.m_bK3Default;
    args.sourceNumber = rub.m_nSourceNumber;
    m_pBuilder->Rub(args);
    // Must come before the first alternative: CReportBuilder::HelpText gives the text to the
    // heading only as long as no alternative is current.
    if (!rub.m_strHelpText.IsEmpty()) m_pBuilder->HelpText(rub.m_strHelpText);
    if (CReportAlt* alt = rub.GetCurrentAlt()) VisitAlt(*alt);
    if (CReportAlt* saved = rub.GetSavedAlt()) {
        // VisitAlt reads this mark to send the alternative as inactive. Without it
        // CReportBuilder::Alt would pass the saved alternative to SetCurrentAlt, just after the
        // real current one.
        saved->m_nSavedMark = 1;
        VisitAlt(*saved);
        saved->m_nSavedMark = 0;
    }
    for (CRepRubIter it = rub.GetSubRubIter(); CReportRub* sub = it.Current(); it.Next()) VisitRub(*sub);
}

void CRepVisitorData::VisitAlt(CReportAlt& alt) {
    if (!m_pBuilder) return;
    CRepAltArgs args;
    args.name = alt.GetName();
    args.changed = alt.IsChanged() ? 1 : 0;
    args.defaultCondition = alt.GetCondition();
    args.defaultMark = alt.HasCondition() ? 1 : 0;
    args.inactive = static_cast<uint8_t>(alt.m_nSavedMark == 1);
    args.xbrlAlt = alt.m_bXbrlAlt;
    args.version = alt.m_nVersion;
    args.xbrlNoExport = alt.m_bXbrlNoExport;
    args.regime = alt.GetRegime();
    args.k2NoDefault = alt.m_bK2NoDefault;
    args.k2Only = alt.m_bK2Only;
    args.k3NoDefault = alt.m_bK3NoDefault;
    args.k3Only = alt.m_bK3Only;
    m_pBuilder->Alt(args);
    if (!alt.m_strHelpText.IsEmpty()) m_pBuilder->HelpText(alt.m_strHelpText);
    // Accept calls back the visit method for the part's kind, so texts and tables go out mixed, in
    // the order they stand in the alternative. Null parts are passed over.
    for (int i = 0; i < alt.GetPartCount(); ++i)
        if (CRepAltItem* part = alt.GetPart(i)) part->Accept(*this);
}

// The texts go out as GetTexts returns them, without the line break conversion used for column
// headings and cells.
void CRepVisitorData::VisitText(CRepText& text) {
    if (!m_pBuilder) return;
    CRepBodyTextArgs args;
    args.content = text.GetTexts();
    args.font = text.m_strFont;
    args.size = text.m_nSize;
    args.bold = text.m_nBold;
    args.italic = text.m_nItalic;
    args.underline = text.m_nUnderline;
    args.placement = text.m_strPlacement;
    args.xbrlName = text.m_strXbrlName;
    args.xbrlInstant = text.m_bXbrlInstant;
    m_pBuilder->BodyText(args);
}

// Sends the table, then its columns, then row by row a Row followed by its cells. No index goes
// with them, so position follows from order of arrival.
void CRepVisitorData::VisitTabell(CRepTabell& tabell) {
    if (!m_pBuilder) return;
    CRepTableArgs table;
    table.gridLines = tabell.m_nGridLines;
    table.xbrlTuple = tabell.m_strXbrlTuple;
    table.xbrlPeriod = tabell.m_strXbrlPeriod;
    m_pBuilder->Table(table);
    const int columns = tabell.GetColumnCount();
    for (int c = 0; c < columns; ++c) {
        const CRepTabellKol* column = tabell.GetColumn(c);
        if (!column) continue;
        CRepColumnArgs args;
        args.type = column->GetType();
        args.heading = JoinCaretText(repvisitordata::LineBreaksToNyRad(column->GetHeading(true)),
                                     repvisitordata::LineBreaksToNyRad(column->GetHeading(false)));
        args.width = column->GetWidth();
        args.year = column->GetYear();
        args.font = column->m_strFont;
        args.size = column->m_nSize;
        args.bold = column->m_nBold;
        args.italic = column->m_nItalic;
        args.underline = column->m_nUnderline;
        args.placement = column->m_strPlacement;
        args.xbrlName = column->m_strXbrlName;
        args.xbrlInstant = column->m_bXbrlInstant;
        args.xbrlCredit = column->m_bXbrlCredit;
        args.xbrlColumnElementName = column->m_strXbrlColumnElementName;
        args.xbrlShares = column->m_bXbrlShares;
        args.xbrlPercent = column->m_bXbrlPercent;
        m_pBuilder->Column(args);
    }
    for (int r = 0; r < tabell.GetRowCount(); ++r) {
        CRepRowArgs rowArgs;
        // A null row still gives a Row with default arguments and one default Cell per column, so
        // later rows keep their number. With 4 rows, 3 columns and the second row null, 4 Row and
        // 12 Cell calls are made.
        const CRepTabellRad* row = tabell.GetRow(r);
        if (row) {
            rowArgs.font = row->m_strFont;
            rowArgs.size = row->m_nSize;
            rowArgs.bold = row->m_nBold;
            rowArgs.italic = row->m_nItalic;
            rowArgs.placement = row->m_strPlacement;
            rowArgs.lineSpacing = row->m_nLineSpacing;
            rowArgs.notInSum = row->m_nNotInSum;
            rowArgs.subHeading = row->m_nSubHeading;
            rowArgs.newSum = row->m_nNewSum;
            rowArgs.linkRef = row->m_strLinkRef;
            rowArgs.xbrlName = row->m_strXbrlName;
            rowArgs.xbrlInstant = row->m_bXbrlInstant;
            rowArgs.xbrlCredit = row->m_bXbrlCredit;
            rowArgs.xbrlText = row->m_bXbrlText;
            rowArgs.xbrlPercent = row->m_bXbrlPercent;
            rowArgs.xbrlShares = row->m_bXbrlShares;
            rowArgs.xbrlSignReversed = row->m_bXbrlSignReversed;
            rowArgs.xbrlOpeningBalance = row->m_bXbrlOpeningBalance;
            rowArgs.k2RowsLocked = row->m_bK2RowsLocked;
        }
        m_pBuilder->Row(rowArgs);
        for (int c = 0; c < columns; ++c) {
            // A null cell is sent as a default one: left out, the cells after it would move one
            // column to the left.
            const CRepTabellCell* cell = row ? row->GetCell(c) : nullptr;
            CRepCellArgs args;
            if (cell) {
                // The text is turned into the file's form in a copy: the
                // document is the same after the write.
                args.text = repvisitordata::LineBreaksToNyRad(cell->m_strText);
                args.font = cell->m_strFont;
                args.size = cell->m_nSize;
                args.bold = cell->m_nBold;
                args.italic = cell->m_nItalic;
                args.underline = cell->m_nUnderline;
                args.placement = cell->m_strPlacement;
                args.reconcile = cell->m_nReconcile;
                args.reconcilePrevious = cell->m_nReconcilePrevious;
                args.reconcileGroup = cell->m_nReconcileGroup;
                args.reconcileGroupPrevious = cell->m_nReconcileGroupPrevious;
                args.roundingDifference = cell->m_nRoundingDifference;
                args.linkedRowRef = cell->m_strLinkedRowRef;
                args.valueType = cell->m_nValueType;
            }
            m_pBuilder->Cell(args);
        }
    }
}
