// CElimDbBRData: the balance part of the worksheet "Eliminering av
// dotterföretagsaktier", "ELIMINERINGAR I BALANSRÄKNINGEN": the shares row
// "ATF1", the over- and under-values of assets and liabilities, an entry
// row, the equity rows with the subsidiary's own equity ("UB företaget"),
// an entry row, and the total row "TOTALT", with the notes list.
//
// The grid (data numbers): rows 0 and 1 headings, row n + 2 shows array
// row n, the last row the totals. Columns: the row's name, the company's
// closing balance, opening, adjustment and closing debit and credit, the
// footnote. The rows up to the entry row of the first section (the equity
// boundary) have no company column.
//
// After every change the array holds one entry row per section, the rows
// of each section stand in the group table's order (the shares row first),
// and the run marks describe the runs of equal row codes.
//
// The record: i32 the number of rows - 1, the rows, the total row, the
// notes, i32 the boundary grid row, i32 the first section's grid row.
#pragma once

#include <memory>
#include <vector>

#include "gridprint/grid/GridData2.h"
#include "model/documents/DocTempl.h"
#include "worksheets/elimdb/ElimDbRows.h"
#include "worksheets/notes/BilNotData.h"

class CBilDBTempl;
class CBilOwnerDialog;
class CBolag;
class CNum6;
class CPCacheFile;
class CRecordReader;
class CVerifPost;

class CElimDbBRData : public CPGridData2 {
public:
    enum Kolumn : int {
        kRad = 0,
        kUBForetag = 1,
        kIBDebet = 2,
        kIBKredit = 3,
        kJustDebet = 4,
        kJustKredit = 5,
        kUBDebet = 6,
        kUBKredit = 7,
        kFotnot = 8,
        kKolumner = 9,
    };
    static constexpr int kRubrikRader = 2;
    static constexpr const char* kAktieRadID = "ATF1";
    static constexpr const char* kResultatRadID = "EKFÅR";
    static constexpr const char* kBalanseratRadID = "EKFR1";
    static constexpr const char* kTotalText = "TOTALT";

    CElimDbBRData();
    ~CElimDbBRData() override;

    // The rows ---------------------------------------------------------------------
    int GetRadCount() const { return static_cast<int>(m_Rader.size()); }
    CElimDbBRRad* GetRad(int index) const;
    CElimDbBRRad& AddRad();
    // Inserts a row at the index (the end for an index outside the array).
    CElimDbBRRad& InsertRad(int index, std::unique_ptr<CElimDbBRRad> rad);
    // The index of the row; -1 when it is not in the array.
    int IndexOf(const CElimDbBRRad* rad) const;
    // The index of the last row of the kind; -1 when none.
    int FindLastTyp(int typ) const;
    // The rows whose code is "EKFÅR".
    int CountResultRows() const;

    // The grid rows (data numbers).
    int GetTotalRow() const { return GetRadCount() + kRubrikRader; }
    bool IsDataRow(int row) const { return row >= kRubrikRader && row < GetTotalRow(); }
    int GetFirstRow() const { return m_nFirstRow; }
    // The grid row of the first section's entry row: the rows up to it have
    // no company column.
    int GetBoundaryRow() const { return m_nBoundaryRow; }

    // Rows and their order ------------------------------------------------------
    // A new part: "ATF1", the over- and under-value rows, the four equity
    // rows, then the entry rows.
    void SetDefaultRows();
    // Makes sure each section has its entry row, notes the boundary, puts
    // the run marks right and redraws.
    void EnsureEntryRows();
    // Orders the section of the row at the index by the rows' places in the
    // group table (the shares row first, equal places keep their order),
    // then the run marks.
    void SortRows(int index);
    // The run marks from the row codes in array order.
    void SetGroupFlags();

    // Computations -----------------------------------------------------------------
    // The recalculation after a change at (row, column), grid numbers minus
    // one, with the income statement's result row: the totals emptied; for
    // a data row the result rows handled, the section ordered (column 0),
    // the closing balances and the totals. 0 while a recalculation of any
    // such worksheet runs, else -1.
    int Recalc(int row, int col, const CElimDbRrRad& resultat);
    // The only "EKFÅR" row, while its adjustment is the income statement's
    // result, is split in two: the result moves to a row of its own.
    void SplitResultRow(int index, const CElimDbRrRad& resultat);
    // An opening result on the "EKFÅR" row is reversed in its adjustment
    // and moved to the row of retained earnings ("EKFR1").
    void TransferIBResult(int index);
    // The income statement's result (credit as it is, a debit negated) as
    // the adjustment of the "EKFÅR" row that takes it.
    void SetResultAdjustment(const CNum& amount);
    // "Hämta eget kapital": the subsidiary's equity rows from its column
    // "Saldo till tablå", scaled by the share unless the company handles
    // its minority in the company table; then recalculated.
    void FetchEgetKapital(const CBolag& bolag, const CNum6& andel);
    // Appends a voucher row per row with a closing balance other than 0,
    // but never for "EKFÅR".
    void AddVerifRader(CVerifPost& post, int bolagId) const;
    // A copy for a new year into the target (see CBilDBTempl::Clone).
    void CopyTo(CElimDbBRData& target, const CDocCopyOptions& options) const;
    // Deletes every row whose code equals the code without regard to case.
    void DeleteRadID(const CString& code);

    // The choice list of a grid row's name cell (grid row up to the
    // boundary: the first section; below: the equity rows).
    void BuildRadList(int row, CString& titles, CString& codes) const;

    void SetTempl(CBilDBTempl* templ) { m_pTempl = templ; }
    void SetOwnerDialog(CBilOwnerDialog* dialog) { m_pOwner = dialog; }
    CBilOwnerDialog* GetOwnerDialog() const { return m_pOwner; }
    void DetachDialog() { m_pOwner = nullptr; }
    // Takes the content of another part (rows, totals, notes, grid rows).
    void TakeContent(CElimDbBRData& other);

    // Row commands ------------------------------------------------------------------
    bool MayInsertRow(int row) const;
    bool MayCopyRow(int row) const;
    bool MayDeleteRow(int row) const;

    // The grid ----------------------------------------------------------------------
    int GetRowCount() override { return GetTotalRow() + 1; }
    int GetColumnCount() override { return kKolumner; }
    CString GetCellText(int row, int col) override;
    bool GetCellAlign(int row, int col, int& alignment) override;
    bool SetCellText(int row, int col, const CString& text) override;
    bool IsCellReadOnly(int row, int col) override;
    int GetCellType(int row, int col) override;
    bool IsCellBold(int row, int col) override;
    bool GetCellNote(int row, int col, CPCellStyle* style, CString& note) override;
    bool UseKitColumnWidths() override { return false; }
    int GetColumnWidthPercent(int col) override;
    int GetStretchColumn() override { return kRad; }
    int GetLineSpacing() override { return 190; }
    int GetCellControlId(int row, int col) override;
    bool ShowsDropDownMark(int row, int col) override { return col == kRad && !IsCellReadOnly(row, col); }
    CString GetChoiceList(int row, int col) override;
    bool ShowsVerticalLines() override { return false; }
    bool ShowsHorizontalLines() override { return false; }
    bool GetCoveredCells(int gridRow, int gridCol, CGridRange& range) override;
    void AdjustCellStyle(CPCellStyle& style, int row, int col) override;
    void DeleteRow(int row) override;
    void InsertRow(int row, bool copy) override;

    void Save(CPCacheFile& file) const;
    // Reads the part; false, with the file marked damaged and the part as
    // it was, when it cannot.
    bool Load(CRecordReader& in);

    std::vector<std::unique_ptr<CElimDbBRRad>> m_Rader;
    CElimDbBRRad m_Total;
    CBilNotData m_Notes;

private:
    // The row a grid row shows (data or total); none for the headings.
    CElimDbBRRad* RadOfRow(int row) const;
    // Inserts a new equity row before the last row, orders the equity
    // section; the new row.
    CElimDbBRRad& AddEKRad(const char* code, bool ensure);
    // The closing balances (runs) and the totals.
    void CalcUB();
    void LayoutOwner();
    void RedrawGrid();

    int m_nFirstRow = kRubrikRader;
    int m_nBoundaryRow = kRubrikRader;
    CBilOwnerDialog* m_pOwner = nullptr;
    CBilDBTempl* m_pTempl = nullptr;
};
