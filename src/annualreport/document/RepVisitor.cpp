/*
 * Walks a data document depth first, from controller to document, headings, alternatives and
 * parts. Each step calls the next through a virtual visit, so an override takes effect at every
 * depth and must call the inherited visit to go further down. The note-number search is such an
 * override.
 */
#include "annualreport/document/RepVisitor.h"

#include "annualreport/document/RepAltItem.h"
#include "annualreport/document/ReportDoc.h"
#include "foundation/format/StrUtil.h"
#include "model/services/ReportCtrl.h"

CReportRub* CRepRubIter::Current() const {
    if (m_nIndex < 0 || m_nIndex >= static_cast<int>(m_pRubs->size())) return nullptr;
    return (*m_pRubs)[static_cast<size_t>(m_nIndex)].get();
}

// A controller that does not implement CRepDataDocSource is passed over silently.
void CRepVisitorAllData::VisitCtrl(CReportCtrl& ctrl) {
    const auto* source = dynamic_cast<const CRepDataDocSource*>(&ctrl);
    if (CReportDoc* doc = source ? source->GetDataDoc() : nullptr) VisitDoc(*doc);
}

void CRepVisitorAllData::VisitDoc(CReportDoc& doc) {
    // The array is read afresh at every step, so that a visit that adds or
    // removes headings never leaves the walk pointing past the end.
    for (CRepRubIter it = doc.GetRubIter(); CReportRub* rub = it.Current(); it.Next()) VisitRub(*rub);
}

void CRepVisitorAllData::VisitRub(CReportRub& rub) {
    if (CReportAlt* alt = rub.GetCurrentAlt()) VisitAlt(*alt);
    for (CRepRubIter it = rub.GetSubRubIter(); CReportRub* sub = it.Current(); it.Next()) VisitRub(*sub);
}

void CRepVisitorAllData::VisitAlt(CReportAlt& alt) {
    for (int i = 0; i < alt.GetPartCount(); ++i)
        if (CRepAltItem* part = alt.GetPart(i)) part->Accept(*this);
}

void CRepVisitorGetNotSiffra::VisitRub(CReportRub& rub) {
    if (!rub.m_strDocId.IsEmpty() && rub.m_nNoteMark && rub.m_strDocId.CompareNoCase(m_strDocId) == 0) {
        m_strResult = FormatString("%d", rub.m_nNoteNumber);
        // Skips only this heading's own parts and sub-headings; the walk goes on, so matches
        // numbered 3 and then 5 give "5".
        return;
    }
    CRepVisitorAllData::VisitRub(rub);
}
