// When company details or period keywords change, the parts of the
// annual report marked done that show them are marked changed again, so
// that the user reviews them. The report's controller runs it
// (CArReportCtrl::UpdateChangedFields), with or without the editor.
#pragma once

#include <vector>

#include "annualreport/document/RepVisitor.h"
#include "annualreport/values/ReferenceChecks.h"
#include "annualreport/values/ReportContext.h"
#include "platform/CString.h"

// Over a data document: a heading marked done (status 1) whose chosen
// alternative's first table or any of its body texts names one of the
// fields gets status 2 and is not descended into; every other heading is
// walked as usual, sub-headings included.
class CRepVisitorCheckField : public CRepVisitorAllData {
public:
    // The texts are expanded with the report's fields and matrix values.
    CRepVisitorCheckField(std::vector<CString> fieldNames, const CArReportContext& report)
        : m_fieldNames(std::move(fieldNames)), m_report(report), m_values(m_report) {}

    void VisitRub(CReportRub& rub) override;
    // The headings marked changed by the walk.
    int GetChangedCount() const { return m_nChanged; }

private:
    std::vector<CString> m_fieldNames;
    CArReportContext m_report;
    // The group's values, read once for the whole walk.
    CRefCheckValues m_values;
    int m_nChanged = 0;
};

// The check over the report's document (none: nothing); the headings
// marked changed. Nothing for an empty list.
int CheckArDocumentFields(const CArReportContext& report, const std::vector<CString>& fieldNames);
