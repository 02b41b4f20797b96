// When company details or period keywords change, the parts of the
// annual report marked done that show them are marked changed again, so
// that the user reviews them.
#pragma once

#include <vector>

#include "annualreport/values/ReferenceChecks.h"
#include "annualreport/document/RepVisitor.h"
#include "platform/CString.h"

class CReportDoc;

// Over a data document: a heading marked done (status 1) whose chosen
// alternative's first table or any of its body texts names one of the
// fields gets status 2 and is not descended into; every other heading is
// walked as usual, sub-headings included.
class CRepVisitorCheckField : public CRepVisitorAllData {
public:
    explicit CRepVisitorCheckField(std::vector<CString> fieldNames) : m_fieldNames(std::move(fieldNames)) {}

    void VisitRub(CReportRub& rub) override;
    // The headings marked changed by the walk.
    int GetChangedCount() const { return m_nChanged; }

private:
    std::vector<CString> m_fieldNames;
    // The group's values, read once for the whole walk.
    CRefCheckValues m_values;
    int m_nChanged = 0;
};

// The check over the document. Nothing for an empty list.
void CheckArDocumentFields(CReportDoc& doc, const std::vector<CString>& fieldNames);
