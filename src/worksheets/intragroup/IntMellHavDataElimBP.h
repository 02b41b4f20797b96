// CIntMellHavDataElimBP: the balance items of the intra-group balances
// worksheet, "ELIMINERINGAR  AV BALANSPOSTER": per item the company, the
// balance-sheet row, the counterpart company, a text, the amount in kronor
// and in the company's own currency (each derived from the other with the
// company's rate, CIntMellHavKurs) and a reconciled mark; the kronor sum;
// the worksheet's notes list.
//
// The grid (data numbers): row 0 the title over all columns, row 1 the
// column titles, the items from row 2, an empty row that appends, the sum
// row "Summa". Columns: "Företag", "Balanspost", "Mot företag", "Text",
// "SEK", "Lokal valuta", "Avstämda poster" (a check box; "X" in print).
//
// The record: i32 the number of items - 1, the items, the kronor sum, the
// notes list. Reading recomputes the sum from the items.
#pragma once

#include <memory>
#include <vector>

#include "gridprint/grid/GridData2.h"
#include "worksheets/intragroup/IntMellHavRows.h"
#include "worksheets/notes/BilNotData.h"

class CBilIntMellHavTmpl;
class CBilOwnerDialog;
class CPCacheFile;
class CRecordReader;

class CIntMellHavDataElimBP : public CPGridData2 {
public:
    enum Kolumn : int {
        kBolag = 0,
        kBalanspost = 1,
        kMotBolag = 2,
        kText = 3,
        kSEK = 4,
        kLokal = 5,
        kAvstamd = 6,
        kKolumner = 7,
    };
    static constexpr int kRubrikRader = 2;
    static constexpr const char* kTitel = "ELIMINERINGAR  AV BALANSPOSTER";

    CIntMellHavDataElimBP();
    ~CIntMellHavDataElimBP() override;

    // The items ------------------------------------------------------------------------
    int GetRadCount() const { return static_cast<int>(m_Rader.size()); }
    CIntMellHavDataElimBPRad* GetRad(int index) const;
    CIntMellHavDataElimBPRad& AddRad();
    // Removes every item whose row code equals the code without regard to
    // case; true when one went.
    bool RemoveRadID(const CString& code);

    // The grid rows (data numbers).
    int GetInputRow() const { return GetRadCount() + kRubrikRader; }
    int GetSumRow() const { return GetRadCount() + kRubrikRader + 1; }
    bool IsDataRow(int row) const { return row >= kRubrikRader && row < GetInputRow(); }

    // The kronor sum of every item: a valid 0 for none, invalid when an
    // item's amount is. Nothing while a sum is being computed.
    void RecalcSum();
    const CNum0E& GetSum() const { return m_SEKSumma; }

    // The row choices of the "Balanspost" column (IntMellHavRadList.h) for
    // the worksheet's elimination type.
    void BuildRadList(CString& titles, CString& codes) const;
    // The line of the choices the user picked in the "Balanspost" list,
    // for the next stored title: titles that several rows share are told
    // apart by it. -1 forgets it.
    void SetChosenLine(int line) { m_nChosenLine = line; }

    void SetTempl(CBilIntMellHavTmpl* templ) { m_pTempl = templ; }
    void SetOwnerDialog(CBilOwnerDialog* dialog) { m_pOwner = dialog; }
    CBilOwnerDialog* GetOwnerDialog() const { return m_pOwner; }
    // The dialog goes: forgotten here and by the notes list.
    void DetachDialog();
    // While printing, the reconciled column shows "X" or nothing.
    void SetPrintMode(bool printing) { m_bPrintMode = printing; }
    bool IsPrintMode() const { return m_bPrintMode; }
    // Takes the items, the sum and the notes of another part; the
    // worksheet, the dialog and the grid stay.
    void TakeContent(CIntMellHavDataElimBP& other);

    // The grid ----------------------------------------------------------------------
    int GetRowCount() override { return GetSumRow() + 1; }
    int GetColumnCount() override { return kKolumner; }
    CString GetCellText(int row, int col) override;
    bool GetCellAlign(int row, int col, int& alignment) override;
    // See the class comment; a change taken recomputes the sum and the
    // worksheet's summary.
    bool SetCellText(int row, int col, const CString& text) override;
    bool IsCellReadOnly(int row, int col) override;
    int GetCellType(int row, int col) override;
    bool IsCellBold(int row, int col) override;
    bool UseKitColumnWidths() override { return false; }
    int GetColumnWidthPercent(int col) override;
    int GetStretchColumn() override { return kText; }
    int GetLineSpacing() override { return 190; }
    int GetCellControlId(int row, int col) override;
    bool ShowsDropDownMark(int row, int col) override { return !IsCellReadOnly(row, col); }
    CString GetChoiceList(int row, int col) override;
    bool ShowsVerticalLines() override { return false; }
    bool ShowsHorizontalLines() override { return false; }
    bool GetCoveredCells(int gridRow, int gridCol, CGridRange& range) override;
    void AdjustCellStyle(CPCellStyle& style, int row, int col) override;
    // An item's row: removed; the sum and the summary follow.
    void DeleteRow(int row) override;
    // An item's row or the appending row: an empty item goes in before it.
    void InsertRow(int row, bool copy) override;
    double GetPrintLineFactor() override { return 1.3; }

    void Save(CPCacheFile& file) const;
    // Reads the part, then recomputes the sum; false, with the file marked
    // damaged and the part as it was, when it cannot.
    bool Load(CRecordReader& in);

    std::vector<std::unique_ptr<CIntMellHavDataElimBPRad>> m_Rader;
    CNum0E m_SEKSumma;
    CBilNotData m_Notes;

private:
    // The kronor amount from the local one, or the local from the kronor
    // one, with the item's rate.
    static void SekFromLocal(CIntMellHavDataElimBPRad& rad);
    static void LocalFromSek(CIntMellHavDataElimBPRad& rad);
    // Stores a title of the "Balanspost" list, at the line chosen when that
    // line has the title (-1: none); false when the title is no row.
    bool SetBalanspost(CIntMellHavDataElimBPRad& rad, const CString& text, int chosen) const;
    // After a change: the sum, the grid, the summary.
    void AfterChange();
    void LayoutOwner();
    void RedrawGrid();

    CBilOwnerDialog* m_pOwner = nullptr;
    CBilIntMellHavTmpl* m_pTempl = nullptr;
    bool m_bPrintMode = false;
    int m_nChosenLine = -1;
};
