#include "annualreport/language/RepVisitorData.h"

#include "annualreport/document/CaretText.h"
#include "annualreport/document/RepTabell.h"
#include "annualreport/document/RepText.h"
#include "annualreport/document/ReportDoc.h"
#include "annualreport/language/RepAbstractBuilder.h"
#include "annualreport/language/RepFileText.h"
#include "annualreport/language/RepLangDb.h"
#include "model/services/ReportCtrl.h"

namespace repvisitordata {

// The events carry file texts (RepFileText.h): the document's texts in
// copies, so the document is the same after the write.
CString F(const CString& text) { return MarkFileText(text); }

// A cell's text: its line breaks as "@NyRad".
CString NyRadText(const CString& text) { return LineBreaksToFileText(text, "@NyRad"); }
// A column heading's: its line breaks as "@NyRad" too, which older files
// wrote as a backslash and "n".
CString HeadingText(const CString& text) { return LineBreaksToFileText(text, "@NyRad", "\\n"); }

}  // namespace repvisitordata

using repvisitordata::F;

CRepVisitorData::CRepVisitorData(CRepAbstractBuilder* builder, int flags) : m_pBuilder(builder) {
    if (flags & kModeOn) m_nMode = 1;
    if (flags & kModeOff) m_nMode = 0;
    if (flags & kTemplateSideNotes) m_nDataSideNotes = 0;
    if (flags & kDataSideNotes) m_nDataSideNotes = 1;
}

void CRepVisitorData::VisitCtrl(CReportCtrl& ctrl) {
    if (!m_pBuilder) return;
    const auto* source = dynamic_cast<const CRepDataDocSource*>(&ctrl);
    if (CReportDoc* doc = source ? source->GetDataDoc() : nullptr) VisitDoc(*doc);
}

void CRepVisitorData::VisitDoc(CReportDoc& doc) {
    if (!m_pBuilder) return;
    m_pBuilder->Begin(doc.GetName());
    m_pBuilder->FormatVersion(F(doc.m_strFormatVersion));
    if (doc.HasDataMark())
        m_pBuilder->FileKind(kRepFileKindData, F(doc.m_strCustomerNo), F(doc.m_strClosingName));
    else
        m_pBuilder->FileKind(kRepFileKindTemplate, CString(), CString());
    if (IsK3ReportGroup(doc.GetOwner())) m_pBuilder->RegimeK3();
    m_pBuilder->PageFooter(F(doc.m_strPageFooter));
    m_pBuilder->PageHeader(F(doc.m_strPageHeader));
    for (CRepRubIter it = doc.GetRubIter(); CReportRub* rub = it.Current(); it.Next()) VisitRub(*rub);
    const CRepFieldTab& fields = doc.GetFieldTab();
    for (int i = 0; i < fields.GetCount(); ++i)
        m_pBuilder->FieldDef(F(fields.GetNameAt(i)), F(fields.GetValueAt(i)));
}

void CRepVisitorData::VisitRub(CReportRub& rub) {
    if (!m_pBuilder) return;
    CRepRubArgs args;
    args.name = F(rub.GetName());
    // A title's line breaks as a backslash and "n".
    args.title = JoinFileCaretText(LineBreaksToFileText(rub.GetTitleText1(), "\\n"),
                                   LineBreaksToFileText(rub.GetTitleText2(), "\\n"));
    args.level = rub.GetLevel();
    args.noteMark = rub.m_nNoteMark;
    args.noteText = F(m_nDataSideNotes ? rub.GetNotDef().GetIdText() : rub.GetNotDef().GetReferenceText());
    args.pageBreak = rub.m_nPageBreak;
    args.defaultCondition = F(rub.GetCondition());
    args.defaultMark = rub.HasCondition() ? 1 : 0;
    args.font = F(rub.m_strFont);
    args.size = rub.m_nSize;
    args.bold = rub.m_nBold;
    args.italic = rub.m_nItalic;
    args.underline = rub.m_nUnderline;
    args.placement = F(rub.m_strPlacement);
    args.showPageHeader = rub.m_nShowPageHeader;
    args.showPageNumber = rub.m_nShowPageNumber;
    args.startPageNumbering = rub.m_nStartPageNumbering;
    args.docId = F(rub.m_strDocId);
    args.linkedAltIndex = rub.m_nLinkedAltIndex;
    args.linkedRowLevel = rub.m_nLinkedRowLevel;
    args.status = rub.GetStatus().m_nStatus;
    args.k2Default = rub.m_bK2Default;
    args.k2Oblig = rub.m_bK2Oblig;
    args.k2Locked = rub.m_bK2Locked;
    args.k3Default = rub.m_bK3Default;
    args.sourceNumber = rub.m_nSourceNumber;
    m_pBuilder->Rub(args);
    if (!rub.m_strHelpText.IsEmpty()) m_pBuilder->HelpText(F(rub.m_strHelpText));
    if (CReportAlt* alt = rub.GetCurrentAlt()) VisitAlt(*alt);
    if (CReportAlt* saved = rub.GetSavedAlt()) {
        saved->m_nSavedMark = 1;
        VisitAlt(*saved);
        saved->m_nSavedMark = 0;
    }
    for (CRepRubIter it = rub.GetSubRubIter(); CReportRub* sub = it.Current(); it.Next()) VisitRub(*sub);
}

void CRepVisitorData::VisitAlt(CReportAlt& alt) {
    if (!m_pBuilder) return;
    CRepAltArgs args;
    args.name = F(alt.GetName());
    args.changed = alt.IsChanged() ? 1 : 0;
    args.defaultCondition = F(alt.GetCondition());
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
    if (!alt.m_strHelpText.IsEmpty()) m_pBuilder->HelpText(F(alt.m_strHelpText));
    for (int i = 0; i < alt.GetPartCount(); ++i)
        if (CRepAltItem* part = alt.GetPart(i)) part->Accept(*this);
}

void CRepVisitorData::VisitText(CRepText& text) {
    if (!m_pBuilder) return;
    CRepBodyTextArgs args;
    args.content = JoinFileCaretText(F(text.GetText1()), F(text.GetText2()));
    args.font = F(text.m_strFont);
    args.size = text.m_nSize;
    args.bold = text.m_nBold;
    args.italic = text.m_nItalic;
    args.underline = text.m_nUnderline;
    args.placement = F(text.m_strPlacement);
    args.xbrlName = F(text.m_strXbrlName);
    args.xbrlInstant = text.m_bXbrlInstant;
    m_pBuilder->BodyText(args);
}

void CRepVisitorData::VisitTabell(CRepTabell& tabell) {
    if (!m_pBuilder) return;
    CRepTableArgs table;
    table.gridLines = tabell.m_nGridLines;
    table.xbrlTuple = F(tabell.m_strXbrlTuple);
    table.xbrlPeriod = F(tabell.m_strXbrlPeriod);
    m_pBuilder->Table(table);
    const int columns = tabell.GetColumnCount();
    for (int c = 0; c < columns; ++c) {
        const CRepTabellKol* column = tabell.GetColumn(c);
        if (!column) continue;
        CRepColumnArgs args;
        args.type = column->GetType();
        args.heading = JoinFileCaretText(repvisitordata::HeadingText(column->GetHeading(true)),
                                         repvisitordata::HeadingText(column->GetHeading(false)));
        args.width = column->GetWidth();
        args.year = F(column->GetYear());
        args.font = F(column->m_strFont);
        args.size = column->m_nSize;
        args.bold = column->m_nBold;
        args.italic = column->m_nItalic;
        args.underline = column->m_nUnderline;
        args.placement = F(column->m_strPlacement);
        args.xbrlName = F(column->m_strXbrlName);
        args.xbrlInstant = column->m_bXbrlInstant;
        args.xbrlCredit = column->m_bXbrlCredit;
        args.xbrlColumnElementName = F(column->m_strXbrlColumnElementName);
        args.xbrlShares = column->m_bXbrlShares;
        args.xbrlPercent = column->m_bXbrlPercent;
        m_pBuilder->Column(args);
    }
    for (int r = 0; r < tabell.GetRowCount(); ++r) {
        CRepRowArgs rowArgs;
        const CRepTabellRad* row = tabell.GetRow(r);
        if (row) {
            rowArgs.font = F(row->m_strFont);
            rowArgs.size = row->m_nSize;
            rowArgs.bold = row->m_nBold;
            rowArgs.italic = row->m_nItalic;
            rowArgs.placement = F(row->m_strPlacement);
            rowArgs.lineSpacing = row->m_nLineSpacing;
            rowArgs.notInSum = row->m_nNotInSum;
            rowArgs.subHeading = row->m_nSubHeading;
            rowArgs.newSum = row->m_nNewSum;
            rowArgs.linkRef = F(row->m_strLinkRef);
            rowArgs.xbrlName = F(row->m_strXbrlName);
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
            const CRepTabellCell* cell = row ? row->GetCell(c) : nullptr;
            CRepCellArgs args;
            if (cell) {
                args.text = repvisitordata::NyRadText(cell->m_strText);
                args.font = F(cell->m_strFont);
                args.size = cell->m_nSize;
                args.bold = cell->m_nBold;
                args.italic = cell->m_nItalic;
                args.underline = cell->m_nUnderline;
                args.placement = F(cell->m_strPlacement);
                args.reconcile = cell->m_nReconcile;
                args.reconcilePrevious = cell->m_nReconcilePrevious;
                args.reconcileGroup = cell->m_nReconcileGroup;
                args.reconcileGroupPrevious = cell->m_nReconcileGroupPrevious;
                args.roundingDifference = cell->m_nRoundingDifference;
                args.linkedRowRef = F(cell->m_strLinkedRowRef);
                args.valueType = cell->m_nValueType;
            }
            m_pBuilder->Cell(args);
        }
    }
}
