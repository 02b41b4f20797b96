// The column definitions of the document dialog's table: one record per
// column (heading, year, value type, width in percent), edited as the rows
// of the column grid and written back into the controller's document
// definition on OK.
//
// The widths follow DistributeColumnWidths after every change of a type or
// a width: a column that changes between "Text" and a number type loses its
// width so that it is given one again; a "Tal" column that becomes "Tal 1
// decimal" keeps it.
//
// CArDefAltModel is the rules without a window; the dialog's grid window
// CArDefAltGrid (DefAltGrid.h) stands on it.
#pragma once
#include <vector>
#include "platform/CString.h"

struct CArDocDefinition;

// One column definition.
struct CArDefAltRad {
    CString heading;
    CString year;  // empty, "Aktuellt", "Föregående", ... "FFFFöregående"
    int type = 0;
    int width = 0;  // percent; 0 not set
};

class CArDefAltModel {
public:
    // The grid's columns.
    enum Column : int { kHeading = 0, kYear = 1, kType = 2, kWidth = 3, kColumnCount = 4 };

    explicit CArDefAltModel(CArDocDefinition* record);
    virtual ~CArDefAltModel() = default;

    // One definition per column of the record's arrays, widths completed.
    void LoadDefinitions();
    // DistributeColumnWidths over the definitions in use.
    void Distribute();
    // The number of definitions in use; see the rules in the source. The
    // new count.
    int SetColumnCount(int n);
    int GetCount() const { return m_count; }
    const CArDefAltRad& GetDefinition(int row) const { return m_rows[static_cast<size_t>(row)]; }

    // The grid's cells: "Kolumnrubrik", "År", "Typ", "Bredd(%)".
    static CString GetColumnHeading(int column);
    CString GetValue(int row, int column) const;
    // Always 0: the grid shows the stored value again.
    int SetValue(int row, int column, const CString& text);

    // The type of a name of the type list ("Text" for an unknown one) and
    // the name of a type (empty for a type without one).
    static int TypeFromName(const CString& name);
    static CString TypeName(int type);
    // The type list and the year list as their combos show them.
    static CString TypeNames();
    static const char* const kYears[6];

    // The row the grid's current cell is on.
    int GetCurrentRow() const { return m_currentRow; }
    void SetCurrentRow(int row) { m_currentRow = row; }
    // A new definition at the current row; the ones from there move down.
    void OnInsertRow();
    // Deletes the current row's definition; refused (false) for the last one.
    bool OnDeleteRow();

    // Whether the definitions differ from the record's arrays: another
    // number, or a heading, year, type or width of a column.
    bool DiffersFromRecord() const;
    // Empties the record's arrays and, with refill, fills them from the
    // definitions in order.
    void WriteToRecord(bool refill);

protected:
    // Adds definitions up to count and keeps the current row inside.
    void SyncRows();
    void AddDefinitions(int n);

private:

    CArDocDefinition* m_record;
    std::vector<CArDefAltRad> m_rows;
    int m_count = 0;
    int m_currentRow = 0;
};
