// CBilForvarvData: the rows of the acquisition analysis with their notes.
// The list always has this shape: the acquisition price row, the four
// equity rows, the asset and liability rows (ordered as the group table
// orders their codes), the blank input row, and the six closing rows
// "ATF8", "Avs4", "SUMMA", "ATI4", "Avs5" and "TOTALT", found by their
// distance from the end.
//
// The computation: the acquired share of each equity row goes to "Debet"
// (or, negative, to "Kredit"); an asset row's surplus ("Debet") or
// undervalue ("Kredit") carries its deferred tax in column 1, whose net
// goes to "ATF8" (an asset) or "Avs4" (a provision); what the two sides
// above "SUMMA" differ by is goodwill ("ATI4") or negative goodwill
// ("Avs5"), so that "TOTALT" balances.
//
// The grid (data numbers): row 0 holds the column titles, row r shows the
// row at index r - 1.
//
// The record: i32 the number of rows, the rows, the notes.
#pragma once

#include <memory>
#include <vector>

#include "gridprint/grid/GridData2.h"
#include "worksheets/acquisition/ForvarvsRad.h"
#include "worksheets/notes/BilNotData.h"

class CBilForvarvTempl;
class CBilOwnerDialog;
class CPCacheFile;
class CRecordReader;

class CBilForvarvData : public CPGridData2 {
public:
    // The rows after the blank input row.
    static constexpr int kSlutRader = 6;

    CBilForvarvData();
    ~CBilForvarvData() override;

    // The rows ---------------------------------------------------------------------
    int GetRadCount() const { return static_cast<int>(m_Rader.size()); }
    // The row at index; none outside the list.
    CForvarvsRad* GetRad(int index) const;
    // Appends a row.
    CForvarvsRad& AddRad(std::unique_ptr<CForvarvsRad> rad);
    // Appends the default rows and the blank input row.
    void CreateDefaultRows();
    // When no row is the blank input row, one goes in before "ATF8".
    void ApplyBlankRowRule();
    // The asset and liability rows ordered by the group table's order of
    // their codes (an unknown code first; equal places keep their order),
    // then the group flags of every row.
    void ApplyOrderingRule();
    // The row's name for the context menu: the group table's title of its
    // code; empty for the rows above the equity rows.
    CString GetRadNamn(int row) const;
    // The codes and titles a row may choose (line-feed separated): the rows
    // under "T" but "ATF8" and "ATI4", then those under "EKOS" but "Avs4",
    // "Avs5" and the equity rows.
    static void BuildRadList(CString& codes, CString& titles);

    // Computations --------------------------------------------------------------------
    // After an edit of grid-data row and column (see the file's comment).
    void Recalc(int row, int col);
    // The computation for every row, column 1 (the subsidiary, its share or
    // the tax rate changed).
    void RecalcAll();

    void SetTempl(CBilForvarvTempl* templ) { m_pTempl = templ; }
    // The dialog that shows the rows (not owned); told when the rows change.
    void SetOwnerDialog(CBilOwnerDialog* dialog) { m_pOwner = dialog; }
    CBilOwnerDialog* GetOwnerDialog() const { return m_pOwner; }
    // The dialog goes.
    void DetachViews();
    // Takes the rows and the notes of another part.
    void TakeContent(CBilForvarvData& other);

    // The grid ----------------------------------------------------------------------
    int GetRowCount() override { return GetRadCount() + 1; }
    int GetColumnCount() override { return CForvarvsRad::kKolumner; }
    CString GetCellText(int row, int col) override;
    CString GetCellCaption(int row, int col) override { return GetRadNamn(row); }
    // Refused on the title row and for a title that is not in the choice
    // list; a text on the blank input row makes it an asset row first.
    bool SetCellText(int row, int col, const CString& text) override;
    bool IsCellReadOnly(int row, int col) override;
    int GetCellType(int row, int col) override;
    bool IsCellBold(int row, int col) override;
    // The captions that head the equity block and the asset block.
    bool GetCellNote(int row, int col, CPCellStyle* style, CString& note) override;
    int GetCellControlId(int row, int col) override;
    bool ShowsDropDownMark(int row, int col) override { return !IsCellReadOnly(row, col); }
    CString GetChoiceList(int row, int col) override;
    bool UseKitColumnWidths() override { return false; }
    int GetColumnWidthPercent(int col) override;
    int GetStretchColumn() override { return CForvarvsRad::kText; }
    int GetLineSpacing() override { return 190; }
    bool ShowsVerticalLines() override { return false; }
    bool ShowsHorizontalLines() override { return false; }
    bool GetCoveredCells(int gridRow, int gridCol, CGridRange& range) override;
    void AdjustCellStyle(CPCellStyle& style, int row, int col) override;
    // Deletes an asset or liability row above the blank input row.
    void DeleteRow(int row) override;
    // On an asset row or the blank input row: without copy the current
    // cell goes to the blank input row; with copy (asset rows only) a row
    // with the same code goes in below it.
    void InsertRow(int row, bool copy) override;
    // The grid-data rows the row commands work on.
    bool MayInsertAt(int row) { return row > 5 && row < GetRowCount() - 6; }
    bool MayDeleteAt(int row) { return row > 5 && row < GetRowCount() - 7; }

    void Save(CPCacheFile& file) const;
    // Reads the part; false, with the file marked damaged and the part as
    // it was, when it cannot.
    bool Load(CRecordReader& in);

    CBilNotData m_Notes;

private:
    void LayoutOwner();
    // The index of the first row of the kind; -1 when none.
    int FindTyp(int typ) const;

    std::vector<std::unique_ptr<CForvarvsRad>> m_Rader;
    CBilForvarvTempl* m_pTempl = nullptr;
    CBilOwnerDialog* m_pOwner = nullptr;
};
