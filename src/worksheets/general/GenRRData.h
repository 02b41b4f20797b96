// CGenRRData: the income-statement section of the general voucher,
// "ELIMINERINGAR I RESULTATRÄKNINGEN": rows with debit and credit and the
// result row ("ÅR"), whose debit or credit is the section's net; the
// result reaches the balance sheet's result rows. Its notes list is stored
// and copied but never shown.
//
// The grid (data numbers): row 0 headings, the data rows from 1, an empty
// row that appends, the result row. Columns: the row, the company, debit,
// credit, the footnote.
//
// The record: i32 the number of rows - 1, the rows, the result row, the
// notes.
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

class CGenRRData : public CPGridData2 {
public:
    enum Kolumn : int { kRad = 0, kBolag = 1, kDebet = 2, kKredit = 3, kText = 4, kKolumner = 5 };
    static constexpr int kRubrikRader = 1;
    // The row code of the result row.
    static constexpr const char* kResultatRadID = "ÅR";

    CGenRRData();
    ~CGenRRData() override;

    int GetRadCount() const { return static_cast<int>(m_Rader.size()); }
    CGenRRRad* GetRad(int index) const;
    CGenRRRad& AddRad();

    // The grid rows (data numbers).
    int GetAppendRow() const { return GetRadCount() + kRubrikRader; }
    int GetResultatRow() const { return GetRadCount() + kRubrikRader + 1; }
    bool IsDataRow(int row) const { return row >= kRubrikRader && row < GetAppendRow(); }

    // The result row from every row: credits - debits, a positive net as a
    // credit, else as a debit (0 a debit of 0); empty when no row has an
    // amount. Unless skipBalans, the balance sheet's result rows and totals
    // are brought up to date before; they always are after.
    void RecalcResult(int editedRow, bool skipBalans);
    // Appends a voucher row per row whose debit or credit is an amount
    // other than 0.
    void AddVerifRows(CVerifPost& post) const;
    // A copy for a new year into the target (see CBilGenTempl::Clone).
    void CopyTo(CGenRRData& target, const CDocCopyOptions& options) const;
    void BuildRadList(CString& titles, CString& codes) const;

    void SetTempl(CBilGenTempl* templ) { m_pTempl = templ; }
    void SetOwnerDialog(CBilOwnerDialog* dialog) { m_pOwner = dialog; }
    CBilOwnerDialog* GetOwnerDialog() const { return m_pOwner; }
    void DetachDialog() { m_pOwner = nullptr; }
    void TakeContent(CGenRRData& other);

    // The grid ----------------------------------------------------------------------
    int GetRowCount() override { return GetResultatRow() + 1; }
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
    void AdjustCellStyle(CPCellStyle& style, int row, int col) override;
    void DeleteRow(int row) override;
    void InsertRow(int row, bool copy) override;

    void Save(CPCacheFile& file) const;
    bool Load(CRecordReader& in);

    std::vector<std::unique_ptr<CGenRRRad>> m_Rader;
    CGenRRRad m_Resultat;
    CBilNotData m_Notes;

private:
    CGenRRRad* RadOfRow(int row);
    void LayoutOwner();
    void UpdateBalans();

    CBilOwnerDialog* m_pOwner = nullptr;
    CBilGenTempl* m_pTempl = nullptr;
};
