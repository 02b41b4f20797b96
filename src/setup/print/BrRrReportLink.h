// What the template printout takes from the annual report: the numbers of
// the notes that refer to a row and the heading of the amount columns.
// InstallSetup() installs the link over the open group's report
// (ReportStatements.h); until then there are no notes and no amount
// heading.
#pragma once

#include "platform/CString.h"

class CBrRrMallNodeInfo;
class CBrRrTreeNodePtrList;
class CPrintData;

class CBrRrReportLink {
public:
    virtual ~CBrRrReportLink() = default;
    // The numbers of the notes that refer to the row ("3, 5"); empty: none.
    virtual CString GetNoteNumbers(const CBrRrTreeNodePtrList& tree, const CBrRrMallNodeInfo& row) {
        return CString();
    }
    // Prints the heading of the amount columns ("Belopp i %s" with the unit
    // and the years' period dates) through the data.
    virtual void PrintAmountHeading(CPrintData& data, int flags) {}
};

// Installs the link (null: none) and returns the one it replaces; the
// caller keeps ownership.
CBrRrReportLink* SetBrRrReportLink(CBrRrReportLink* link);
CBrRrReportLink& GetBrRrReportLink();
