// CIntMellHavDataElimBPSam: the summary of the intra-group balances
// worksheet, "Sammanställning för elimineringar i balansräkningen i
// Samtraktablån": one row per row code the items carry (codes compared
// without case), with the items' kronor sum ("Enligt specifikation"), a
// typed adjustment ("Justering") and their sum, the amount the worksheet's
// voucher eliminates in the group table ("Elimineras i Samtraktablå"); and
// the three columns' sums.
//
// The grid (data numbers): row 0 the title over all columns, row 1 the
// column titles, the summary rows from row 2, the sum row "Summa". Only the
// adjustments take input.
//
// The record: i32 the number of rows - 1, per row the code and the three
// amounts. Reading recomputes the sums from the rows.
#pragma once

#include <memory>
#include <vector>

#include "gridprint/grid/GridData2.h"
#include "worksheets/intragroup/IntMellHavRows.h"

class CBilIntMellHavTmpl;
class CBilOwnerDialog;
class CPCacheFile;
class CRecordReader;

class CIntMellHavDataElimBPSam : public CPGridData2 {
public:
    enum Kolumn : int { kBalanspost = 0, kEnligtSpec = 1, kJustering = 2, kElimineras = 3, kKolumner = 4 };
    static constexpr int kRubrikRader = 2;
    static constexpr const char* kTitel = "Sammanställning för elimineringar i balansräkningen i Samtraktablån";

    CIntMellHavDataElimBPSam();
    ~CIntMellHavDataElimBPSam() override;

    int GetRadCount() const { return static_cast<int>(m_Rader.size()); }
    CIntMellHavDataElimBPSamRad* GetRad(int index) const;
    CIntMellHavDataElimBPSamRad& AddRad();
    int GetSumRow() const { return GetRadCount() + kRubrikRader; }

    // Brings the rows up to the worksheet's items: a row for each new code
    // in the items' order, the rows of codes no item carries removed with
    // their adjustments, each row's items' sum and amount to eliminate, the
    // three sums; the dialog lays itself out again. Nothing without a
    // worksheet.
    void Rebuild();
    // The three sums from the rows.
    void RecalcSums();

    void SetTempl(CBilIntMellHavTmpl* templ) { m_pTempl = templ; }
    void SetOwnerDialog(CBilOwnerDialog* dialog) { m_pOwner = dialog; }
    CBilOwnerDialog* GetOwnerDialog() const { return m_pOwner; }
    void DetachDialog() { m_pOwner = nullptr; }
    // Takes the rows and sums of another summary.
    void TakeContent(CIntMellHavDataElimBPSam& other);

    // The grid ----------------------------------------------------------------------
    int GetRowCount() override { return GetSumRow() + 1; }
    int GetColumnCount() override { return kKolumner; }
    CString GetCellText(int row, int col) override;
    bool GetCellAlign(int row, int col, int& alignment) override;
    // An adjustment of a summary row: its amount to eliminate and the sums
    // follow. Everything else is refused.
    bool SetCellText(int row, int col, const CString& text) override;
    bool IsCellReadOnly(int row, int col) override;
    int GetCellType(int row, int col) override;
    bool IsCellBold(int row, int col) override;
    bool UseKitColumnWidths() override { return false; }
    int GetColumnWidthPercent(int col) override;
    int GetStretchColumn() override { return kEnligtSpec; }
    int GetLineSpacing() override { return 190; }
    bool ShowsVerticalLines() override { return false; }
    bool ShowsHorizontalLines() override { return false; }
    bool GetCoveredCells(int gridRow, int gridCol, CGridRange& range) override;
    void AdjustCellStyle(CPCellStyle& style, int row, int col) override;
    double GetPrintLineFactor() override { return 1.3; }

    void Save(CPCacheFile& file) const;
    // Reads the rows, then recomputes the sums; false, with the file marked
    // damaged and the summary as it was, when it cannot.
    bool Load(CRecordReader& in);

    std::vector<std::unique_ptr<CIntMellHavDataElimBPSamRad>> m_Rader;
    CNum0 m_SumEnligtSpec;
    CNum0 m_SumJustering;
    CNum0 m_SumElimineras;

private:
    void RedrawGrid();

    CBilOwnerDialog* m_pOwner = nullptr;
    CBilIntMellHavTmpl* m_pTempl = nullptr;
};
