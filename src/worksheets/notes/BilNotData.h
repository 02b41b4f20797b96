// CBilNotData: the notes of a worksheet part, rows of a footnote mark
// ("Fotnot") and a comment ("Kommentar"). It is the grid data of the notes
// grid under a worksheet's other grids, prints after the part and is stored
// inside the part's record.
//
// The grid shows one row more than the list holds: the last row is empty
// and a text typed into it appends a row. A new list holds three empty
// rows.
//
// The record: i32 the number of rows - 1 (-1 for none), then per row the
// footnote mark and the comment as texts.
#pragma once

#include <memory>
#include <vector>

#include "gridprint/grid/GridData2.h"
#include "platform/CString.h"

class CBilOwnerDialog;
class CPCacheFile;
class CRecordReader;

class CNotRad {
public:
    CString m_strFotnot;
    CString m_strKommentar;
};

class CBilNotData : public CPGridData2 {
public:
    // The columns.
    enum Kolumn : int { kFotnot = 0, kKommentar = 1, kKolumner = 2 };
    // The rows of a new list.
    static constexpr int kNyaRader = 3;

    CBilNotData();
    ~CBilNotData() override;

    int GetNoteCount() const { return static_cast<int>(m_Rader.size()); }
    // The row at index; none outside the list.
    CNotRad* GetNote(int index) const;
    // Appends an empty row.
    CNotRad& AddNote();
    // Deletes every row.
    void Clear() { m_Rader.clear(); }
    // Empties the target, then appends a copy of every row in order.
    void CopyTo(CBilNotData& target) const;

    // The dialog that shows the list (not owned); told when the row count
    // changes. DetachDialog forgets it.
    void SetOwnerDialog(CBilOwnerDialog* dialog) { m_pOwner = dialog; }
    CBilOwnerDialog* GetOwnerDialog() const { return m_pOwner; }
    void DetachDialog() { m_pOwner = nullptr; }

    // Whether a line feed typed in the cell being edited makes a new line:
    // set when editing starts, in the comment column only.
    bool IsEnterNewLine() const { return m_bEnterNewLine; }

    // The grid ----------------------------------------------------------------------
    int GetRowCount() override { return GetNoteCount() + 1; }
    int GetColumnCount() override { return kKolumner; }
    CString GetCellText(int row, int col) override;
    // Column 0 right-aligned, the other left-aligned.
    bool GetCellAlign(int row, int col, int& alignment) override;
    // A text on the empty last row appends a row first (and the dialog lays
    // itself out again). Always taken.
    bool SetCellText(int row, int col, const CString& text) override;
    bool IsCellReadOnly(int row, int col) override { return false; }
    int GetCellType(int row, int col) override { return 1; }
    bool IsCellBold(int row, int col) override { return false; }
    // The captions "Fotnot" and "Kommentar" of the first row.
    bool GetCellNote(int row, int col, CPCellStyle* style, CString& note) override;
    // The editing mode of the cell (grid numbers): a new line on Enter in
    // the comment column only. Always allowed.
    bool CanStartEditing(int gridRow, int gridCol) override;
    bool UseKitColumnWidths() override { return false; }
    int GetColumnWidthPercent(int col) override { return 94; }
    int GetStretchColumn() override { return kFotnot; }
    int GetLineSpacing() override { return 180; }
    // Enter as the editing mode says; solid borders round the list, dotted
    // between its rows.
    void AdjustCellStyle(CPCellStyle& style, int row, int col) override;
    // Deletes the row (nothing for the empty last row), without a question.
    void DeleteRow(int row) override;
    // Inserts an empty row before the row (at the end for the empty last
    // row); the current cell stays on the new row.
    void InsertRow(int row, bool copy) override;
    double GetPrintLineFactor() override { return 1.3; }

    void Save(CPCacheFile& file) const;
    // Reads the list; false, with the file marked damaged and the list as
    // it was, when the record cannot be read.
    bool Load(CRecordReader& in);
    // The least number of bytes a record takes, and a row.
    static constexpr unsigned kMinRecordBytes = 4;
    static constexpr unsigned kMinRowBytes = 6;

private:
    void RowsChanged();

    std::vector<std::unique_ptr<CNotRad>> m_Rader;
    CBilOwnerDialog* m_pOwner = nullptr;
    bool m_bEnterNewLine = false;
};
