// CPTabGridData: a grid data source for a simple table whose columns are
// described by a static table (title, type, width share, read-only flag,
// length limit, cell control, title alignment). It carries its own grid
// window, so an owner only describes the columns, supplies the rows and
// binds the window to its placeholder:
//
//     m_data.SetColumns(2, kColumns);
//     m_data.GetGridWindow().SetGridData(this, IDC_TABLE, &m_data, nullptr);
#pragma once

#include <memory>

#include "gridprint/grid/GridData.h"

class CPGrid;

struct TabColumn {
    const char* title;
    int type;          // type id of the column's cells (1 text)
    int percent;       // width share; 0 marks the stretch column
    int readOnly;      // non-zero: the cells cannot be edited
    int maxLength;     // input limit; 0 the limit of the type
    int controlId;     // 608 edit, 609 combo, 610 list, 611 check box, 612 date; others count as 608
    int titleAlign;    // 0 left, 1 centre, 2 right
};

class CPTabGridData : public CPGridData {
public:
    CPTabGridData();
    ~CPTabGridData() override;

    // The table is borrowed: it and its titles must outlive the source.
    bool SetColumns(int count, const TabColumn* columns);
    // The embedded grid window (made on first use).
    CPGrid& GetGridWindow();
    int GetRowHeightPercent() override { return m_rowHeightPercent; }

    int GetColumnCount() override { return m_columnCount; }
    bool HasColumnHeaders() override { return true; }
    CString GetColumnTitle(int c) override;
    bool IsCellReadOnly(int r, int c) override;
    int GetCellType(int r, int c) override;
    int GetCellMaxLength(int r, int c) override;
    bool ShowsVertScrollAlways() override { return false; }
    bool ShowsHorzScrollAlways() override { return false; }
    int GetColumnTitleAlign(int c) override;
    bool DoColumnTitlesWrap() override { return false; }
    bool HasRowHeaders() override { return false; }
    CString GetRowTitle(int r) override;
    int GetRowHeaderWidth() override { return 20; }
    bool DoesCellWrap(int r, int c) override { return false; }
    int GetWidthMode() override { return kWidthShared; }
    int GetColumnPercent(int c) override;
    int GetStretchColumn() override;
    COLORREF GetHeaderBackColor() override;
    bool AreCellsDisabled() override { return true; }
    int GetRowHeight(int r) override { return -1; }
    int GetCellControlId(int r, int c) override;
    bool ControlHookE(int a, int b, int c, int& out) override {
        out = -1;
        return true;
    }

private:
    bool Outside(int c) const { return !m_columns || c < 0 || c >= m_columnCount; }

    std::unique_ptr<CPGrid> m_grid;
    int m_columnCount = 0;
    const TabColumn* m_columns = nullptr;
    int m_rowHeightPercent = 100;
};
