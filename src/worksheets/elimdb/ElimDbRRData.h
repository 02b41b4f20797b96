// CElimDbRRData: the income-statement part of the worksheet "Eliminering av
// dotterföretagsaktier", "ELIMINERINGAR I RESULTATRÄKNINGEN": rows with
// debit and credit and the result row ("ÅR"), whose debit or credit is the
// part's net. The result reaches equity through the balance part's
// "EKFÅR" adjustment; the result row itself is never posted.
//
// The grid (data numbers): row 0 headings, rows 1 to n the rows, row n + 1
// the entry row (a name typed there adds a row), row n + 2 the result row.
// Columns: the row's name, debit, credit, the footnote.
//
// The record: i32 the number of rows - 1, the rows, the result row, the
// notes.
#pragma once

#include <memory>
#include <vector>

#include "gridprint/grid/GridData2.h"
#include "model/documents/DocTempl.h"
#include "worksheets/elimdb/ElimDbRows.h"
#include "worksheets/notes/BilNotData.h"

class CBilDBTempl;
class CBilOwnerDialog;
class CPCacheFile;
class CRecordReader;
class CVerifPost;

class CElimDbRRData : public CPGridData2 {
public:
    enum Kolumn : int { kRad = 0, kDebet = 1, kKredit = 2, kFotnot = 3, kKolumner = 4 };
    static constexpr int kRubrikRader = 1;
    static constexpr const char* kResultatRadID = "ÅR";

    CElimDbRRData();
    ~CElimDbRRData() override;

    int GetRadCount() const { return static_cast<int>(m_Rader.size()); }
    CElimDbRrRad* GetRad(int index) const;
    CElimDbRrRad& AddRad();

    // The grid rows (data numbers).
    int GetEntryRow() const { return GetRadCount() + kRubrikRader; }
    int GetResultatRow() const { return GetRadCount() + kRubrikRader + 1; }
    bool IsDataRow(int row) const { return row >= kRubrikRader && row < GetEntryRow(); }

    // A new part: the rows of the group's form of income statement (by type
    // of cost without texts, by function with their titles as texts).
    void SetDefaultRows();
    // Orders the rows by their places in the group table (equal places
    // keep their order), then the run marks.
    void SortRows();
    void SetGroupFlags();

    // The result after a change at (row, column), data numbers: only for a
    // data row; column 0 orders the rows first. The result is credits -
    // debits: not negative a credit, negative its negation as a debit.
    // -1.
    int Recalc(int row, int col);
    // The result row's amount as equity takes it: its credit when it is not
    // empty, else its debit negated.
    CNum0 GetResultatBelopp() const;
    // Appends a voucher row per row with a debit or credit other than 0,
    // then for the result row; never for "ÅR".
    void AddVerifRader(CVerifPost& post, int bolagId) const;
    void CopyTo(CElimDbRRData& target, const CDocCopyOptions& options) const;
    void DeleteRadID(const CString& code);
    void BuildRadList(CString& titles, CString& codes) const;

    void SetTempl(CBilDBTempl* templ) { m_pTempl = templ; }
    void SetOwnerDialog(CBilOwnerDialog* dialog) { m_pOwner = dialog; }
    CBilOwnerDialog* GetOwnerDialog() const { return m_pOwner; }
    void DetachDialog() { m_pOwner = nullptr; }
    void TakeContent(CElimDbRRData& other);

    bool MayInsertRow(int row) const { return IsDataRow(row) || row == GetEntryRow(); }
    bool MayCopyRow(int row) const { return IsDataRow(row); }
    bool MayDeleteRow(int row) const { return IsDataRow(row); }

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
    bool ShowsDropDownMark(int row, int col) override { return col == kRad && !IsCellReadOnly(row, col); }
    CString GetChoiceList(int row, int col) override;
    bool ShowsVerticalLines() override { return false; }
    bool ShowsHorizontalLines() override { return false; }
    void AdjustCellStyle(CPCellStyle& style, int row, int col) override;
    void DeleteRow(int row) override;
    void InsertRow(int row, bool copy) override;

    void Save(CPCacheFile& file) const;
    bool Load(CRecordReader& in);

    std::vector<std::unique_ptr<CElimDbRrRad>> m_Rader;
    CElimDbRrRad m_Resultat;
    CBilNotData m_Notes;

private:
    CElimDbRrRad* RadOfRow(int row) const;
    void LayoutOwner();
    void RedrawGrid();

    CBilOwnerDialog* m_pOwner = nullptr;
    CBilDBTempl* m_pTempl = nullptr;
};
