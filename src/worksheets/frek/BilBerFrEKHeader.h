// CBilBerFrEKHeader: the header of the worksheet "Beräkning av fritt eget
// kapital i samtraken": its title, the amount unit, the date and author,
// under the group's name and fiscal year, as a grid of three rows and four
// columns.
#pragma once

#include "foundation/values/Date.h"
#include "gridprint/grid/GridData2.h"
#include "platform/CString.h"

class CBilBerFrEKHeader : public CPGridData2 {
public:
    static constexpr const char* kTitel = "Beräkning av fritt eget kapital i samtraken";
    // The cells the dialog tells apart (data numbers).
    static constexpr int kDatumRow = 1, kDatumCol = 2;

    // loading: made for the group data file's reader; otherwise the
    // defaults (InitDefaults). The title and the group's name in either
    // case.
    explicit CBilBerFrEKHeader(bool loading = false);

    // Today's date, the current user's signature, the group's unit.
    void InitDefaults();
    void CopyFrom(const CBilBerFrEKHeader& other);

    int GetRowCount() override { return 3; }
    int GetColumnCount() override { return 4; }
    CString GetCellText(int row, int col) override;
    bool SetCellText(int row, int col, const CString& text) override;
    bool IsCellReadOnly(int row, int col) override;
    int GetCellType(int row, int col) override { return 1; }
    bool GetCellNote(int row, int col, CPCellStyle* style, CString& note) override;
    bool UseKitColumnWidths() override { return false; }
    int GetColumnWidthPercent(int col) override { return 17; }
    int GetStretchColumn() override { return 1; }
    int GetLineSpacing() override { return 180; }
    bool GetCoveredCells(int gridRow, int gridCol, CGridRange& range) override;
    void AdjustCellStyle(CPCellStyle& style, int row, int col) override;

    CString m_strTitel;
    CString m_strEnhet;
    CPDateEx m_Datum;
    CString m_strUpprattadAv;
    CString m_strSamtrak;

private:
    static void FirstCell(int& row, int& col);
};
