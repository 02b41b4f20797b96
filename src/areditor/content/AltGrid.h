// The table of the shown alternative in the editor: CAltGridData reads and
// writes it through the editor controller (it keeps no copy, so every
// change is in the document at once) and CAltGrid is the grid window.
//
// Data rows: 0 the column headings, 1 to n the table's rows, n+1 an empty
// row in which typing appends a row. Cells show their value by the cell's
// type (numbers with the program's separators, a note reference as the
// note's title); values are checked against the XBRL tuple of their row
// (choice rows, date rows) before they are stored.
#pragma once
#include <cstdint>
#include <vector>
#include "annualreport/document/RepVisitor.h"
#include "gridprint/grid/GridData.h"
#include "gridprint/gridwnd/Grid.h"
#include "gridprint/gridwnd/GridEdit.h"
#include "platform/CString.h"

class CArCtrl;
class CArCellFormat;
class CPGridCombo;
class CAltGrid;

// The cell controls of the table grid.
enum AltGridControlId : int {  // ids of the cell controls
    kAltGridTextEdit = 64160,  // the text edit with the own-format marks
    kAltGridNoteCombo = 63101, // the note list of note-reference cells
};

// The entries of the note combo: text and key (a document id).
struct CAltNoteEntry {
    CString text;
    CString key;
};

// A cell's text with every line break as the report keeps it in memory:
// CR LF (a lone line feed or carriage return becomes CR LF; CR LF stays).
CString AltCellLineBreaks(const CString& text);

class CAltGridData : public CPGridData {
public:
    CAltGridData() = default;

    // Binding ---------------------------------------------------------------------
    // Stores the controller and rebuilds the column widths.
    void SetController(CArCtrl* controller);
    CArCtrl* GetController() const { return m_controller; }
    // The index of the table among the shown alternative's parts; -1: none.
    void SetItemIndex(int index) { m_itemIndex = index; }
    int GetItemIndex() const { return m_itemIndex; }
    void SetAltGrid(CAltGrid* grid) { m_altGrid = grid; }
    // The combo the note entries go to (the grid's 63101); may be none.
    void SetNoteCombo(CPGridCombo* combo) { m_noteCombo = combo; }

    // The source ------------------------------------------------------------------
    int GetRowCount() override;
    int GetColumnCount() override;
    CString GetCellText(int r, int c) override;
    bool SetCellText(int r, int c, const CString& text) override { return SetCellTextEx(r, c, text, 1) != 0; }
    // Stores a cell (flag 1: a heading's first text, 0: its second) with its
    // line breaks as CR LF; 1 when stored, 0 when refused.
    virtual int SetCellTextEx(int r, int c, const CString& text, int flag);
    bool IsCellReadOnly(int r, int c) override { return false; }
    int GetWidthMode() override { return kWidthPercent; }
    int GetColumnPercent(int c) override { return GetDefaultColWidth(c); }
    int GetDefaultColWidth(int c);
    bool HasData();
    bool SortsOnHeaderClick() override { return false; }
    COLORREF GetCellBackColor(int r, int c) override;
    int GetCellControlId(int r, int c) override;
    CString GetChoiceList(int r, int c) override { return GetCellChoiceList(r, c); }
    CString GetCellChoiceList(int r, int c);
    void AddCellMenuItems(int r, int c) override;
    // The row keys of the main window (505 and 506 to the focused grid) are
    // the editor window's commands, as the menu's row entries are.
    void OnRowCommand(int r) override;
    void OnRowInsertCommand(int r, bool after) override;
    bool ShowsVertScrollAlways() override { return false; }
    bool ShowsHorzScrollAlways() override { return false; }
    bool ShowsCellTip(int r, int c) override { return false; }
    // Every row is as high as its cells' lines: a heading of two lines,
    // a cell with a line break or a text that wraps shows all of it.
    bool HasCellBlock() override { return true; }
    bool IsCellBold(int r, int c) override;
    bool IsCellItalic(int r, int c) override;
    bool GetCellHorzAlign(int r, int c, int& alignment) override;
    void AdjustCellStyle(CPCellStyle& style, int r, int c) override;

    // Own operations ----------------------------------------------------------------
    void RebuildColumnWidths();
    const std::vector<int>& GetColumnWidths() const { return m_columnWidths; }
    // Empties the note entries, adds the empty one and the report's notes.
    void FillNoteCombo();
    const std::vector<CAltNoteEntry>& GetNoteEntries() const { return m_notes; }
    void AddNoteEntry(const CString& text, const CString& key);
    // A new table row before the current data row r >= 1; true when done.
    bool InsertRowAtCurrent();
    // Deletes the table row of the current data row r >= 1; true when done.
    bool DeleteCurrentRow();
    void RedrawAll();
    // The XBRL tuple of table row r-1; empty when none.
    CString GetRowTupleName(int r);
    // The resolved format of a table row's cell (row -1: the heading row);
    // false when the part is no table.
    bool GetCellFormat(CArCellFormat& format, int tableRow, int column, bool keep);
    // Own formats of a table row and of its cell.
    bool MarkOwnFormat(int tableRow, int column, bool& cellMark, bool& rowMark);

private:
    bool CurrentDataRow(int& r);
    int CellType(int tableRow, int column);

    CArCtrl* m_controller = nullptr;
    CAltGrid* m_altGrid = nullptr;
    CPGridCombo* m_noteCombo = nullptr;
    int m_itemIndex = -1;
    std::vector<int> m_columnWidths;
    std::vector<CAltNoteEntry> m_notes;
};

// The text cell of the table grid: the grid edit, with the small blue
// marks of an own row or cell format in the cell's top corners.
class CPArGridGXEditControl2 : public CPGridEdit {
public:
    CPArGridGXEditControl2(CPGridBase* grid, CAltGrid* altGrid);
    void Draw(QPainter& painter, const QRect& rect, int row, int column, const CGridCellLook& look,
              const CGridDrawState& state) override;
    // The marks in a cell's rectangle: four lines of 4, 3, 2 and 1 pixels on
    // its top rows, ending at the right edge (cell) or starting at the left
    // edge (row).
    static void DrawOwnFormatMarks(QPainter& painter, const QRect& rect, bool cellMark, bool rowMark);

private:
    CAltGrid* m_altGrid;
};

class CAltGrid : public CPGrid {
public:
    explicit CAltGrid(QWidget* parent = nullptr);
    // Binds the data source to the dialog's placeholder and registers the
    // text edit (64160) and the note combo (63101).
    bool Attach(QWidget* dialog, int controlId, CAltGridData* data);
    CAltGridData* GetAltData() const { return m_data; }
    CPGridCombo* GetNoteCombo() const { return m_noteCombo; }
    // Own formats of data row r (a table row when r >= 1) and column c.
    bool MarkOwnFormat(int r, int c, bool& cellMark, bool& rowMark);
    // Ctrl+Enter is the editor's (a line break); every other key the grid's.
    bool ProcessKeys(QWidget* source, QKeyEvent* event) override;

private:
    CAltGridData* m_data = nullptr;
    CPGridCombo* m_noteCombo = nullptr;
};

// Fills the note entries of a table grid: the notes of the report's data
// document, a dashed line, those of its template.
class CRepVisitorGetNotID : public CRepVisitorAllData {
public:
    explicit CRepVisitorGetNotID(CAltGridData& data) : m_data(data) {}
    void VisitCtrl(CReportCtrl& ctrl) override;
    void VisitDoc(CReportDoc& doc) override;
    void VisitRub(CReportRub& rub) override;

private:
    CAltGridData& m_data;
};
