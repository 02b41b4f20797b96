// A part of an alternative: a table (kind 0, CRepTabell) or a body text
// (kind 1, CRepText). The class always follows the kind, so only those two
// classes make parts.
#pragma once

#include "annualreport/document/ReportElement.h"

class CRepVisitorBase;

class CRepAltItem : public CReportElement {
public:
    enum Kind : int { kTabell = 0, kText = 1 };

    int GetKind() const { return m_nKind; }
    bool IsTabell() const { return m_nKind == kTabell; }
    // The part's own visit: VisitTabell or VisitText.
    virtual void Accept(CRepVisitorBase& visitor) = 0;

protected:
    explicit CRepAltItem(int kind) : m_nKind(kind) {}
    // A part's copy is made by its own class and starts with element
    // fields of 0.
    CRepAltItem(const CRepAltItem&) = delete;

private:
    int m_nKind;
};
