// The company details of the annual report apart from their dialog (228):
// the grid of the other fields, the list of changed names, what OK and the
// transfer from the client manager write into the field list and the
// launch data, and the rule that enables the report-type choices.
#pragma once

#include <vector>

#include "gridprint/gridwnd/TabGridData.h"
#include "platform/CString.h"

class CArFieldMan;
class CDString;
class CKHAppData;

// The names of the fields changed while the dialog is open: each once,
// letter case not counting.
class CArChangedNames {
public:
    void Add(const CString& name);
    void Clear() { m_names.clear(); }
    const std::vector<CString>& Get() const { return m_names; }
    std::vector<CString>& Get() { return m_names; }

private:
    std::vector<CString> m_names;
};

// One dedicated edit of the dialog: its control, the field it stands for
// and where the launch data holds its value (none for the board's first
// member and deputy, which start from the field list).
struct ArDetailEdit {
    int id;
    const char* field;
    // The launch data's value; null for the first member and deputy.
    CDString* (*value)(CKHAppData& launch);
};
const std::vector<ArDetailEdit>& ArDetailEdits();
// The extra names a changed edit adds to the changed list ("Vinst per aktie"
// for the share counts, "Styrelseordf" for the chairman).
std::vector<CString> ArDetailExtraNames(int id);

// Whether the name is one of the dedicated fields the grid does not list.
bool IsArDedicatedFieldName(const CString& name);

// The other fields as a grid: every user field whose name is not empty
// and not dedicated, in field-list order, and one empty row for a new
// field. Each edit goes into the field list at once and is recorded.
class CFtgUppgARGridData : public CPTabGridData {
public:
    CFtgUppgARGridData(CArFieldMan& fields, CArChangedNames& changed);
    ~CFtgUppgARGridData() override;

    // The rows made anew from the field list.
    void Reload();
    int GetRowCount() override { return static_cast<int>(m_names.size()) + 1; }
    CString GetCellText(int r, int c) override;
    // The grid's rules: a name typed into the last row adds a field (the
    // duplicate warning, letter case not counting, for any field's name);
    // a value sets the row's field; an emptied name removes it; a new name
    // renames it unless another field has it. False when refused.
    bool SetCellText(int r, int c, const CString& text) override;
    bool IsCellReadOnly(int r, int c) override;

    const std::vector<CString>& GetNames() const { return m_names; }
    const std::vector<CString>& GetValues() const { return m_values; }

private:
    CArFieldMan& m_fields;
    CArChangedNames& m_changed;
    std::vector<CString> m_names;
    std::vector<CString> m_values;
};

// Writes a field as OK does: the user field of the name takes the value; a
// name only a group field has is left alone; otherwise a user field is
// appended when name or value is not empty.
void WriteArDetailField(CArFieldMan& fields, const CString& name, const CString& value);

// What OK stores, the edits' texts given by control id.
struct ArDetailTexts {
    std::vector<std::pair<int, CString>> edits;
    CString Get(int id) const;
};
// OK's writes in their order: the dedicated fields, the board and deputy
// lists taken into the launch data (and "Styrelsesuppleanter" written),
// the grid's rows, then the board's first member and deputy.
void StoreArDetails(CArFieldMan& fields, CKHAppData& launch, const ArDetailTexts& texts,
                    const CFtgUppgARGridData& grid);

// The board and deputy lists of the launch data after a transfer: the
// first name of each (trimmed) for the edits, the others into
// "Styrelseledamot%d" and "Styrelsesuppleant%d" from 2; the employee
// representative and the deputy auditor into their fields when not empty.
void SplitArBoardLists(CArFieldMan& fields, const CKHAppData& launch, CString& firstMember, CString& firstDeputy);

// The user fields as they stand, to put back when the dialog is cancelled.
struct ArFieldSnapshot {
    std::vector<std::pair<CString, CString>> userFields;
};
ArFieldSnapshot TakeArFieldSnapshot(const CArFieldMan& fields);
void RestoreArFieldSnapshot(CArFieldMan& fields, const ArFieldSnapshot& snapshot);

// Which report-type and group-size buttons may be used: none while the
// report has documents; else the type, and the size only with the annual
// report chosen.
struct ArBaseDataEnabling {
    bool type = false;
    bool size = false;
};
ArBaseDataEnabling ArBaseDataEnablingFor(int documentCount, bool annualReport);

// The looks of the amount unit by the group's unit index (string 59812 to
// 59814), and the disposition units.
std::vector<CString> ArUnitLooks(int unitIndex);
std::vector<CString> ArDispositionUnits();
