// The column definition grid of the document dialog: one row per column of
// the document's table with its heading (a drop-down of preset headings the
// dialog supplies), year, type and width. The rules are CArDefAltModel's
// (ColumnDefs.h); this is its window.
#pragma once
#include "areditor/content/ArGrid.h"
#include "areditor/content/ColumnDefs.h"

class CPGridCombo;

class CArDefAltGrid : public CArGrid, public CArDefAltModel {
public:
    enum ArDefAltCommand : int { kInsertRowCommand = 506, kDeleteRowCommand = 505 };
    // The dialog's id for the column count the grid writes back.
    static constexpr int kColumnCountEditId = 9601;
    static constexpr int kModifyDocTemplateId = 821;

    // The definitions are loaded from the record at once.
    explicit CArDefAltGrid(CArDocDefinition* record, QWidget* parent = nullptr);
    ~CArDefAltGrid() override;

    // Takes the place of the dialog's item, registers the heading, year and
    // type cells, and draws from now on.
    void Setup(QWidget* dialog, int controlId);
    bool IsSetUp() const { return m_setUp; }

    // The hooks ----------------------------------------------------------------------
    // Year 100, type 120, width 70 pixels; the heading takes the rest.
    void ResizeColumns() override;
    int GetDataRowCount() override { return GetCount(); }
    int GetDataColumnCount() override { return kColumnCount; }
    CString GetValue(int row, int column) override { return CArDefAltModel::GetValue(row, column); }
    int SetValue(int row, int column, const CString& text) override;
    CString GetArColumnHeading(int column) override { return CArDefAltModel::GetColumnHeading(column); }
    bool ShowsColumnHeadings() override { return true; }
    bool HasAppendingRow() override { return false; }
    int GetCellControlId(int r, int c) override;
    void RedrawAll() override;

    // The count of definitions; the grid's rows follow, and the current
    // cell stays inside them. The new count.
    int SetColumnCount(int n);
    // Commands 506 and 505 at the current row.
    void OnInsertRow();
    bool OnDeleteRow();
    // The count into the document dialog's column-count edit.
    void UpdateColumnCountEdit();
    bool OnMenuCommand(int commandId) override;
    // PM_CONTEXTMENU: the insert and delete commands in the shared menu.
    void AddMenuItems(int r, int c) override;

    CPGridCombo* GetTypeCombo() const { return m_typeCombo; }
    CPGridCombo* GetYearCombo() const { return m_yearCombo; }
    // The heading drop-down, when it is open.
    bool IsHeadingDropDownOpen() const;
    void CloseHeadingDropDown();

private:
    // The model's current row from the grid's current cell, and back.
    void TakeCurrentRow();
    void ShowCurrentRow(int column);
    void AfterCountChange();
    void AfterRowChange();

    bool m_setUp = false;
    CPGridCombo* m_typeCombo = nullptr;
    CPGridCombo* m_yearCombo = nullptr;
};
