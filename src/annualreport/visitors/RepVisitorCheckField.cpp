/*
 * Walks a report document and sets headings marked done back to changed when their chosen
 * alternative uses one of the given field names. CheckArDocumentFields builds the visitor, sends
 * it over the document and returns its count. VisitRub decides for each heading it meets, with
 * CheckFieldAltUses searching the parts of the alternative.
 */
#include "annualreport/visitors/RepVisitorCheckField.h"

#include "annualreport/document/RepTabell.h"
#include "annualreport/document/RepText.h"
#include "annualreport/document/ReportAlt.h"
#include "annualreport/document/ReportDoc.h"
#include "annualreport/document/ReportRub.h"
#include "annualreport/values/ReferenceChecks.h"
#include "annualreport/values/ReportContext.h"

namespace {

bool CheckFieldAltUses(const CReportAlt& alt, const std::vector<CString>& names, CRefCheckValues& values) {
    bool tableSeen = false;
    for (int i = 0; i < alt.GetPartCount(); ++i) {
        CRepAltItem* part = alt.GetPart(i);
        if (const auto* text = dynamic_cast<const CRepText*>(part)) {
            if (TextUsesFieldName(text->GetText1(), names, values) ||
                TextUsesFieldName(text->GetText2(), names, values))
                return true;
        } else if (const auto* table = dynamic_cast<const CRepTabell*>(part); table && !tableSeen) {
            // Only the first table of the alternative is looked at.
            tableSeen = true;
            if (TableUsesFieldName(*table, names, values)) return true;
        }
    }
    return false;
}

}  // namespace

void CRepVisitorCheckField::VisitRub(CReportRub& rub) {
    if (rub.GetStatus().m_nStatus == CStatus::kKlar) {
        // A done heading without a chosen alternative falls through to the ordinary walk.
        if (CReportAlt* alt = rub.GetCurrentAlt(); alt && CheckFieldAltUses(*alt, m_fieldNames, m_values)) {
            // The return below skips the base walk, so headings under this one keep their status
            // and do not add to the count.
            rub.GetStatus().SetAndrad();
            rub.SetModified();
            ++m_nChanged;
            return;
        }
    }
    CRepVisitorAllData::VisitRub(rub);
}

int CheckArDocumentFields(const CArReportContext& report, const std::vector<CString>& fieldNames) {
    if (fieldNames.empty() || !report.document) return 0;
    CRepVisitorCheckField visitor(fieldNames, report);
    visitor.VisitDoc(*report.document);
    return visitor.GetChangedCount();
}
