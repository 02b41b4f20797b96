// CSamkmReaResData: the result table of the worksheet "Försäljning
// dotterföretag/Dotterföretags samtrakmässiga värde": the subsidiary's
// group value from the balance sheet and the result of its sale, for the
// group and for the parent company, and the booking the group needs.
// Sale prices, the book value of the shares and the group value deducted
// are typed, with the sign they enter the results with.
//
// The record: the ten amounts.
#pragma once

#include "foundation/values/Num.h"
#include "gridprint/grid/GridData2.h"

class CBilDbSamkmTempl;
class CPCacheFile;
class CRecordReader;

class CSamkmReaResData : public CPGridData2 {
public:
    enum Belopp : int {
        kTillgangar,    // "Tillgångar i samtraken    Rad 7"
        kSkulder,       // provisions and liabilities, minority included
        kVarde,         // the group value
        kPrisSamtrak,   // sale price, group
        kPrisModer,     // sale price, parent
        kBokfortVarde,  // book value of the shares
        kVardeAvdrag,   // group value deducted
        kResSamtrak,    // result in the group
        kResModer,      // result in the parent
        kBokning,       // booking in the group
        kBeloppCount
    };

    // The amounts from the worksheet's balance sheet and what was typed;
    // -1.
    int Recalc(CBilDbSamkmTempl& templ);

    // The grid ----------------------------------------------------------------------
    int GetRowCount() override { return 6; }
    int GetColumnCount() override { return 6; }
    CString GetCellText(int row, int col) override;
    bool GetCellAlign(int row, int col, int& alignment) override;
    bool SetCellText(int row, int col, const CString& text) override;
    bool IsCellReadOnly(int row, int col) override;
    int GetCellType(int row, int col) override { return row == 0 ? 1 : 8; }
    bool UseKitColumnWidths() override { return false; }
    int GetColumnWidthPercent(int col) override { return col == 0 || col == 2 ? 26 : 12; }
    int GetStretchColumn() override { return 0; }
    int GetLineSpacing() override { return 190; }
    bool ShowsVerticalLines() override { return false; }
    bool ShowsHorizontalLines() override { return false; }
    bool GetCoveredCells(int gridRow, int gridCol, CGridRange& range) override;
    void AdjustCellStyle(CPCellStyle& style, int row, int col) override;

    // The amount a cell shows (data numbers); none for a text cell.
    CNum0E* BeloppOfCell(int row, int col);

    void Save(CPCacheFile& file) const;
    bool Load(CRecordReader& in);

    CNum0E m_Belopp[kBeloppCount];
};
