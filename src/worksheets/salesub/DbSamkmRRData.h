// CDbSamkmRRData: the income statement of the worksheet "Försäljning
// dotterföretag/Dotterföretags samtrakmässiga värde": one line per row
// code of the group table's income statement, in the same columns as the
// balance sheet. Lines of one code stand together in the group table's
// order; only the first shows the code's title and takes the subsidiary's
// amount. The second-to-last line is the entry line (a code chosen there
// makes it a line and adds a new entry line), the last the year's result
// "ÅR", the sums of all other lines.
//
// The grid (data numbers): row 0 the column titles, row 1 the minority
// percentage, row r from 2 the line at r - 2. Columns: the code's title,
// "Db efter förd OR", "Minoritet", "Förvärvselim.", "Samtrakjust.",
// "Samtrakm värde", "Fotnot".
//
// The record: i32 the number of lines - 1, the lines, the minority
// percentage (six decimals), the notes.
#pragma once

#include <memory>
#include <vector>

#include "gridprint/grid/GridData2.h"
#include "worksheets/notes/BilNotData.h"
#include "worksheets/salesub/DbSamkmRows.h"

class CBilDbSamkmTempl;
class CBilOwnerDialog;
class CBolag;
class CPCacheFile;
class CRecordReader;

class CDbSamkmRRData : public CPGridData2 {
public:
    enum Kolumn : int { kRad, kDotter, kMinoritet, kForvElim, kJust, kVarde, kFotnot, kKolumner };
    static constexpr int kRubrikRader = 2;
    static constexpr int kMinoritetRow = 1;
    static constexpr const char* kResultatRadID = "ÅR";

    CDbSamkmRRData();
    ~CDbSamkmRRData() override;

    int GetRadCount() const { return static_cast<int>(m_Rader.size()); }
    CDbSamkmRrRad* GetRad(int index) const;
    // The grid rows of the entry line and of the year's result.
    int GetEntryRow() const { return GetRadCount(); }
    int GetResultatRow() const { return GetRadCount() + 1; }
    // A code line (not the entry line nor the year's result).
    bool IsCodeRow(int row) const { return row >= kRubrikRader && row < GetEntryRow(); }

    // Appends the lines of a new worksheet: one per row before "T" that
    // holds values, the entry line and the year's result.
    void SetDefaultRows();
    // The lines in the group table's order (a code the table lacks first,
    // equal places keep their order), then the first/last-of-code marks.
    void SortRows();
    // After a change at the cell (data numbers): column 0 orders the lines
    // first; the line's group value, then the year's result of the column
    // (of every column with all). -1.
    int RecalcRow(int gridRow, int col, bool all);
    // Deletes the code lines whose four amounts are each 0 or empty, then
    // orders the lines and sums them.
    void RemoveZeroRows();
    // The position of the first code line with exactly the code; -1.
    int FindRow(const CString& code) const;
    // Deletes every code line with the code (any case).
    void RemoveRadID(const CString& code);
    // The subsidiary's amounts: every income-statement row of the group
    // table's list, found or added through the entry line, then the lines
    // without amounts removed and everything summed.
    void FetchFromBolag(const CBolag& bolag);

    void SetTempl(CBilDbSamkmTempl* templ) { m_pTempl = templ; }
    void SetOwnerDialog(CBilOwnerDialog* dialog) { m_pOwner = dialog; }
    CBilOwnerDialog* GetOwnerDialog() const { return m_pOwner; }
    void DetachDialog() { m_pOwner = nullptr; }
    void TakeContent(CDbSamkmRRData& other);

    bool MayInsertRow(int row) const { return row >= kRubrikRader && row <= GetEntryRow(); }
    bool MayCopyRow(int row) const { return IsCodeRow(row); }
    bool MayDeleteRow(int row) const { return IsCodeRow(row); }

    // The grid ----------------------------------------------------------------------
    int GetRowCount() override { return GetRadCount() + kRubrikRader; }
    int GetColumnCount() override { return kKolumner; }
    CString GetCellText(int row, int col) override;
    bool GetCellAlign(int row, int col, int& alignment) override;
    bool SetCellText(int row, int col, const CString& text) override;
    bool IsCellReadOnly(int row, int col) override;
    int GetCellType(int row, int col) override { return row == 0 ? 1 : 8; }
    bool UseKitColumnWidths() override { return false; }
    int GetColumnWidthPercent(int col) override;
    int GetStretchColumn() override { return kRad; }
    int GetLineSpacing() override { return 190; }
    int GetCellControlId(int row, int col) override;
    bool ShowsDropDownMark(int row, int col) override { return col == kRad && !IsCellReadOnly(row, col); }
    // The titles of the group's income-statement rows, for column 0.
    CString GetChoiceList(int row, int col) override;
    bool ShowsVerticalLines() override { return false; }
    bool ShowsHorizontalLines() override { return false; }
    void AdjustCellStyle(CPCellStyle& style, int row, int col) override;
    void DeleteRow(int row) override;
    void InsertRow(int row, bool copy) override;
    // The title of the line's code, first of its code or not; else empty.
    CString GetRowName(int row) const;

    void Save(CPCacheFile& file) const;
    bool Load(CRecordReader& in);

    std::vector<std::unique_ptr<CDbSamkmRrRad>> m_Rader;
    CNum6E m_Minoritet;
    CBilNotData m_Notes;

private:
    // The entry line becomes a line and a new entry line stands before the
    // year's result.
    void OpenEntryLine();
    void LayoutOwner();
    void RedrawGrid();

    CBilOwnerDialog* m_pOwner = nullptr;
    CBilDbSamkmTempl* m_pTempl = nullptr;
};
