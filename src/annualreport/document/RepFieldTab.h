// The field table of a document: the named values the user typed for the
// report's placeholders ("FÄLTDEF" in the report files), kept with the
// document and mirrored into the named values of the report's group. Names
// are compared exactly.
#pragma once

#include <vector>

#include "annualreport/document/ReportElement.h"

class CRepFieldTab : public CReportElement {
public:
    CRepFieldTab() = default;
    // Both arrays and the cursor; the element fields as a copy's (untracked).
    CRepFieldTab(const CRepFieldTab& source) = default;

    // Appends every pair of the source in order, then takes its cursor and
    // its four element fields, tracking included.
    void CopyFrom(const CRepFieldTab& source);

    // The value of the first pair of the name; empty when none.
    CString GetValue(const CString& name) const;
    bool HasField(const CString& name) const;
    // A known name gets the value; a new one is appended and handed to the
    // report's group (SetNamedValue). Records a change.
    void SetField(const CString& name, const CString& value);
    // Removes the first pair of the name; records a change. False when none.
    bool RemoveField(const CString& name);
    // Records a change.
    void RemoveAll();
    // Every pair whose name the report's group knows takes the group's
    // value; nothing for a table of no report or no group.
    void RefreshFromGroup();

    // The walk over the pairs: ResetCursor, then while IsValidIndex of the
    // cursor the pair at the cursor and AdvanceCursor.
    void ResetCursor() { m_nCursor = 0; }
    int GetCursor() const { return m_nCursor; }
    void AdvanceCursor() { ++m_nCursor; }
    bool IsValidIndex(int index) const { return index >= 0 && index < GetCount(); }
    int GetCount() const { return static_cast<int>(m_names.size()); }
    // The pair at an index; empty outside the table.
    CString GetNameAt(int index) const;
    CString GetValueAt(int index) const;

private:
    int Find(const CString& name) const;
    // The report's group; null when none.
    CSamtrakData* Group() const;

    std::vector<CString> m_names;
    std::vector<CString> m_values;
    int m_nCursor = -1;  // -1 until the table is walked
};
