// CGenBRData: the balance-sheet section of the general voucher,
// "ELIMINERINGAR I BALANSRÄKNINGEN": rows with opening balance, adjustment
// and closing balance, the two rows of the year's result ("EKFÅR", the
// second only while the result and an opening balance both stand there),
// the totals and the notes list.
//
// The grid (data numbers): rows 0 and 1 headings, the data rows from 2, an
// empty row that appends, result row 1, result row 2 when in use, the total
// row "Totalt". Columns: the row, the company, opening, adjustment and
// closing debit and credit, the footnote.
//
// The record: i32 the number of rows - 1, the rows, the total row, the
// notes, result row 1, result row 2, i32 two result rows (1 when set).
#pragma once

#include <memory>
#include <vector>

#include "gridprint/grid/GridData2.h"
#include "model/documents/DocTempl.h"
#include "worksheets/general/GenRows.h"
#include "worksheets/notes/BilNotData.h"

class CBilGenTempl;
class CBilOwnerDialog;
class CPCacheFile;
class CRecordReader;
class CVerifPost;

class CGenBRData : public CPGridData2 {
public:
    enum Kolumn : int {
        kRad = 0,
        kBolag = 1,
        kIBDebet = 2,
        kIBKredit = 3,
        kJustDebet = 4,
        kJustKredit = 5,
        kUBDebet = 6,
        kUBKredit = 7,
        kText = 8,
        kKolumner = 9,
    };
    static constexpr int kRubrikRader = 2;
    // The row code of the two result rows.
    static constexpr const char* kResultatRadID = "EKFÅR";

    CGenBRData();
    ~CGenBRData() override;

    // The rows -----------------------------------------------------------------------
    int GetRadCount() const { return static_cast<int>(m_Rader.size()); }
    CGenBRRad* GetRad(int index) const;
    CGenBRRad& AddRad();
    // The index of the first row whose code equals the code without regard
    // to case (two empty codes are equal); -1 when none.
    int FindRad(const char* code) const;
    // Appends a row with the code unless one has it; the dialog lays
    // itself out again when a row was added.
    void AddRadIfMissing(const char* code);

    // The grid rows (data numbers).
    int GetAppendRow() const { return GetRadCount() + kRubrikRader; }
    int GetResultat1Row() const { return GetRadCount() + kRubrikRader + 1; }
    // -1 while the second result row is not in use.
    int GetResultat2Row() const { return m_bTwoResult ? GetRadCount() + kRubrikRader + 2 : -1; }
    int GetTotalRow() const { return GetRadCount() + kRubrikRader + (m_bTwoResult ? 3 : 2); }
    bool IsDataRow(int row) const { return row >= kRubrikRader && row < GetAppendRow(); }

    // Computations -----------------------------------------------------------------
    // The closing balances and the totals; first the result rows when the
    // edited row (data number) is one of them. Nothing while a
    // recalculation of a balance-sheet section runs.
    void RecalcTotals(int editedRow);
    // The result rows from the income statement's result: an opening
    // balance on result row 1 is reversed (and "EKFR1" added to the rows),
    // the result goes to result row 1, or to result row 2 when both stand.
    void UpdateResultRows();
    // Appends a voucher row per row whose closing balance is not 0 or
    // empty: the closing debit and credit as debit and credit. The result
    // and total rows are never posted.
    void AddVerifRows(CVerifPost& post) const;
    // A copy for a new year into the target (see CBilGenTempl::Clone).
    void CopyTo(CGenBRData& target, const CDocCopyOptions& options) const;
    // The row choices of column 0 (GenRadList.h).
    void BuildRadList(CString& titles, CString& codes) const;

    void SetTempl(CBilGenTempl* templ) { m_pTempl = templ; }
    void SetOwnerDialog(CBilOwnerDialog* dialog) { m_pOwner = dialog; }
    CBilOwnerDialog* GetOwnerDialog() const { return m_pOwner; }
    void DetachDialog() { m_pOwner = nullptr; }
    // Takes the content of another section (rows, result and total rows,
    // notes); the worksheet, the dialog and the grid stay.
    void TakeContent(CGenBRData& other);

    // The grid ----------------------------------------------------------------------
    int GetRowCount() override { return GetTotalRow() + 1; }
    int GetColumnCount() override { return kKolumner; }
    CString GetCellText(int row, int col) override;
    bool GetCellAlign(int row, int col, int& alignment) override;
    bool SetCellText(int row, int col, const CString& text) override;
    bool IsCellReadOnly(int row, int col) override;
    int GetCellType(int row, int col) override;
    bool IsCellBold(int row, int col) override;
    bool UseKitColumnWidths() override { return false; }
    int GetColumnWidthPercent(int col) override;
    int GetStretchColumn() override { return kRad; }
    int GetLineSpacing() override { return 190; }
    int GetCellControlId(int row, int col) override;
    bool ShowsDropDownMark(int row, int col) override { return !IsCellReadOnly(row, col); }
    CString GetChoiceList(int row, int col) override;
    bool ShowsVerticalLines() override { return false; }
    bool ShowsHorizontalLines() override { return false; }
    bool GetCoveredCells(int gridRow, int gridCol, CGridRange& range) override;
    void AdjustCellStyle(CPCellStyle& style, int row, int col) override;
    // Deletes a data row, without a question.
    void DeleteRow(int row) override;
    // On a data row: before (copy false) the current cell goes to the
    // appending row; after (copy true) a row with the same code goes in
    // below it.
    void InsertRow(int row, bool copy) override;

    void Save(CPCacheFile& file) const;
    // Reads the section, then the totals; false, with the file marked
    // damaged and the section as it was, when it cannot.
    bool Load(CRecordReader& in);

    std::vector<std::unique_ptr<CGenBRRad>> m_Rader;
    CGenBRRad m_Resultat1;
    CGenBRRad m_Resultat2;
    bool m_bTwoResult = false;
    CGenBRRad m_Total;
    CBilNotData m_Notes;

private:
    // The row a grid row shows (data, result or total); none for headings
    // and the appending row.
    CGenBRRad* RadOfRow(int row);
    void LayoutOwner();

    CBilOwnerDialog* m_pOwner = nullptr;
    CBilGenTempl* m_pTempl = nullptr;
};
