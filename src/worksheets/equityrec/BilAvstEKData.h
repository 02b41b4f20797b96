// CBilAvstEKData: the rows of the equity reconciliation with their notes:
// the opening balance, the year's movements, a free row for the user's own
// movements, and the three rows at the end found by their place: the
// closing balance the rows give ("Utgående balans"), the closing balance
// the group table reports ("Redovisad utgående balans 5)") and the
// difference of the two ("Differens").
//
// The grid (data numbers): row 0 holds the column titles, row r shows the
// row at index r - 1. A text typed into the free row makes a new user row
// above it, so the rows from index 11 to the one above the free row are the
// user's own and the only ones that may be deleted.
//
// The record: i32 the number of rows, the rows, the notes.
#pragma once

#include <memory>
#include <vector>

#include "gridprint/grid/GridData2.h"
#include "worksheets/equityrec/AvstEKRad.h"
#include "worksheets/notes/BilNotData.h"

class CBilOwnerDialog;
class CPCacheFile;
class CRecordReader;

class CBilAvstEKData : public CPGridData2 {
public:
    // The rows a new worksheet gets.
    static constexpr int kDefaultRows = 15;
    // The index of the first user row (the rows before it are fixed).
    static constexpr int kFirstUserIndex = 11;
    // The columns a user row may be typed into: the explanation, the four
    // amounts and the footnote.
    static constexpr int kUserRowMask = 159;

    CBilAvstEKData();
    ~CBilAvstEKData() override;

    // The rows ---------------------------------------------------------------------
    int GetRadCount() const { return static_cast<int>(m_Rader.size()); }
    // The row at index; none outside the list.
    CAvstEKRad* GetRad(int index) const;
    // Appends the fifteen default rows.
    void CreateDefaultRows();
    // Deletes every row.
    void ClearRows() { m_Rader.clear(); }
    // The first row of the role (the opening balance, the reported closing
    // balance); none when no row has it.
    CAvstEKRad* FindOpeningRow() const;
    CAvstEKRad* FindReportedRow() const;
    // The places of the free row and of the three rows at the end; -1
    // while there are too few rows.
    int GetFreeIndex() const { return GetRadCount() >= 4 ? GetRadCount() - 4 : -1; }
    int GetUBIndex() const { return GetRadCount() - 3; }
    int GetReportedIndex() const { return GetRadCount() - 2; }
    int GetDiffIndex() const { return GetRadCount() - 1; }
    // Grid-data rows: a user row (the only kind that may be deleted), and
    // the rows from which a new row is typed into the free row.
    bool IsUserRow(int row) const;
    bool MayInsertAt(int row) const { return row >= 0 && row <= GetFreeIndex() + 1; }

    // Computations --------------------------------------------------------------------
    // After an edit of grid-data row and column: the row's sums (with the
    // opening balance's share capital also those of the reported closing
    // balance), then "Utgående balans" from every row above it and
    // "Differens" = "Utgående balans" - "Redovisad utgående balans 5)".
    void Recalc(int row, int col);
    // The reported closing balance from the group table's "Samtrak"
    // column: "Aktiekapital" from the row "EKB4", "Bundna res." and "Fria
    // res." from the rows "EKBR" and "EKFR" with the rows under them,
    // "Årets res." from "EKFÅR"; a row code the table lacks gives "#".
    // False, nothing changed, without a reported row.
    bool FetchReportedUB();
    // A copy for a new year into target: every row with its amounts
    // cleared, except that with carry the opening balance takes this
    // worksheet's reported closing balance (or, without one, keeps its
    // own); without keepTexts the footnotes are cleared, with it the notes
    // are copied. This worksheet stays as it was.
    void CopyTo(CBilAvstEKData& target, bool carry, bool keepTexts) const;

    // The dialog that shows the rows (not owned); told when the rows change.
    void SetOwnerDialog(CBilOwnerDialog* dialog) { m_pOwner = dialog; }
    CBilOwnerDialog* GetOwnerDialog() const { return m_pOwner; }
    // The dialog and the grid go.
    void DetachViews();
    // Takes the rows and the notes of another part.
    void TakeContent(CBilAvstEKData& other);

    // The grid ----------------------------------------------------------------------
    int GetRowCount() override { return GetRadCount() + 1; }
    int GetColumnCount() override { return CAvstEKRad::kKolumner; }
    CString GetCellText(int row, int col) override;
    bool GetCellAlign(int row, int col, int& alignment) override;
    // Refused on the title row; on the free row a new user row goes in
    // first and takes the text.
    bool SetCellText(int row, int col, const CString& text) override;
    bool IsCellReadOnly(int row, int col) override;
    int GetCellType(int row, int col) override;
    bool IsCellBold(int row, int col) override { return false; }
    bool UseKitColumnWidths() override { return false; }
    int GetColumnWidthPercent(int col) override;
    int GetStretchColumn() override { return CAvstEKRad::kForklaring; }
    int GetLineSpacing() override { return 190; }
    bool ShowsVerticalLines() override { return false; }
    bool ShowsHorizontalLines() override { return false; }
    // Every cell boxed by solid lines.
    void AdjustCellStyle(CPCellStyle& style, int row, int col) override;
    // Deletes a user row.
    void DeleteRow(int row) override;
    // From a row above the free row: the current cell goes to the free
    // row's explanation, where the new row is typed.
    void InsertRow(int row, bool copy) override;

    void Save(CPCacheFile& file) const;
    // Reads the part; false, with the file marked damaged and the part as
    // it was, when it cannot.
    bool Load(CRecordReader& in);

    CBilNotData m_Notes;

private:
    void LayoutOwner();

    std::vector<std::unique_ptr<CAvstEKRad>> m_Rader;
    CBilOwnerDialog* m_pOwner = nullptr;
};
