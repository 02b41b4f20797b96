// What the closing check (tables/closingcheck) reads of the open
// annual-report document: its notes (id, title, references to template
// rows) and, for one side, its headings and tables in document order with
// the amounts that the tables mark to be reconciled with their note. The
// report installs its source (ArCheckReport.h, InstallAnnualReport());
// without one (or without an open document) the note checks add nothing.
// The closing check's tests put sources of their own behind it.
#pragma once

#include <vector>

#include "foundation/values/Num.h"
#include "platform/CString.h"

struct CheckReportNote {
    CString id;          // the note's id ("S3085", ...)
    CString title;
    CString references;  // comma-separated unique ids of template rows
};

// One step of the walk over the document for a side.
struct CheckReportItem {
    enum Kind { kHeading, kTable };
    Kind kind = kHeading;
    // A heading: whether it is a note, and the note.
    bool isNote = false;
    CheckReportNote note;
    // A table: the sums, as whole-unit amounts, of the cells marked for the
    // current year and for the previous year (found: some cell is marked).
    bool hasCurrent = false;
    CNum0 current;
    bool hasPrevious = false;
    CNum0 previous;
};

class CCheckReportSource {
public:
    virtual ~CCheckReportSource() = default;
    // Whether an annual-report document is open.
    virtual bool IsOpen() const = 0;
    // The notes the note manager collects.
    virtual std::vector<CheckReportNote> CollectNotes() = 0;
    // The headings and tables for the side (group: the group's markers and
    // sums, else the parent company's), the side's evaluation data
    // prepared.
    virtual std::vector<CheckReportItem> Walk(bool group) = 0;
};

// Installs the source (null: none) and returns the one it replaces; the
// caller keeps ownership.
CCheckReportSource* SetCheckReportSource(CCheckReportSource* source);
CCheckReportSource* GetCheckReportSource();
