// A dialog with a data grid between two edit fields, over a small ledger
// source, for the grid window's offscreen tests and pictures.
#pragma once

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include <QApplication>
#include <QTest>

#include "GuiTestApp.h"
#include "gridprint/grid/GridData.h"
#include "gridprint/gridwnd/Grid.h"
#include "uiframework/dialog/DlgTemplate.h"
#include "uiframework/dialog/PDialog.h"

namespace gridwndtest {

enum GridDialogId : int {
    IDC_BEFORE = 1001,
    IDC_GRID = 1100,
    IDC_AFTER = 1002,
};

// The grid's place is a Static item with a tab stop, and OpenGrid puts a CPGrid on its id. The
// edit fields stand on either side of it in the array, so a move that leaves the grid has a
// neighbour in both directions.
inline const DlgItem kGridItems[] = {
    {IDC_BEFORE, DlgItemKind::Edit, "", 7, 7, 80, 12, DIS_TABSTOP},
    {IDC_GRID, DlgItemKind::Static, "", 7, 24, 306, 110, DIS_TABSTOP},
    {IDC_AFTER, DlgItemKind::Edit, "", 7, 140, 80, 12, DIS_TABSTOP},
    {IDOK, DlgItemKind::DefPushButton, "OK", 209, 140, 50, 14, DIS_TABSTOP},
    {IDCANCEL, DlgItemKind::PushButton, "Avbryt", 263, 140, 50, 14, DIS_TABSTOP},
};
// The item count is taken from the array, so an item added there needs no second change here.
inline const DlgTemplate kGridTemplate{1234, "Kontoplan", 320, 160, 0, kGridItems,
                                       static_cast<int>(std::size(kGridItems))};

// Columns of the ledger.
enum LedgerColumn : int { kAccount, kAmount, kChoice, kDone, kNote, kColumnCount };

// A table of accounts: a text, an amount, a choice, a check box and a note
// that may hold line breaks. It records what the grid asked it to do.
class Ledger : public CPGridData {
public:
    // The titles, types, controls and the texts of each row run in parallel, in the order of
    // LedgerColumn. The column count is the length of titles, so a new column needs an entry in
    // each of them; GetCellText checks against that count and not against the row's own length.
    Ledger() {
        titles = {"Konto", "Belopp", "Val", "Klar", "Anteckning"};
        types = {1, PEF_NUM2_TYPE, 1, 1, 1};
        controls = {kGridEdit, kGridEdit, kGridComboList, kGridCheckButton, kGridEdit};
        rows = {
            {"1910 Kassa", "1 200,00", "Alfa", "1", "Första"},
            {"1930 Bank", "54 000,00", "Beta", "0", "Andra"},
            {"2440 Leverantörer", "-3 150,50", "Gamma", "1", ""},
            {"3010 Försäljning", "-98 000,00", "Beta", "0", "Fjärde"},
        };
    }
    static constexpr int PEF_NUM2_TYPE = 10;

    int GetRowCount() override { return static_cast<int>(rows.size()); }
    int GetColumnCount() override { return static_cast<int>(titles.size()); }
    CString GetCellText(int r, int c) override {
        if (r < 0 || r >= GetRowCount() || c < 0 || c >= GetColumnCount()) return CString();
        return rows[static_cast<size_t>(r)][static_cast<size_t>(c)];
    }
    bool SetCellText(int r, int c, const CString& text) override {
        // Logged before the range check, so a store that is turned down with false can be seen in
        // the log as well.
        log.push_back("store " + std::to_string(r) + "," + std::to_string(c) + " " + text.c_str());
        if (r < 0 || r >= GetRowCount() || c < 0 || c >= GetColumnCount()) return false;
        rows[static_cast<size_t>(r)][static_cast<size_t>(c)] = text;
        return true;
    }
    bool HasColumnHeaders() override { return true; }
    CString GetColumnTitle(int c) override {
        return c >= 0 && c < GetColumnCount() ? titles[static_cast<size_t>(c)] : CString();
    }
    int GetCellType(int r, int c) override { return c >= 0 && c < GetColumnCount() ? types[static_cast<size_t>(c)] : 1; }
    int GetCellControlId(int r, int c) override {
        return c >= 0 && c < GetColumnCount() ? controls[static_cast<size_t>(c)] : kGridEdit;
    }
    bool IsCellReadOnly(int r, int c) override { return readOnlyRows.count(r) > 0 || readOnlyCells.count({r, c}) > 0; }
    CString GetChoiceList(int r, int c) override { return choices; }
    // The widest the choice column's dropped list may be (-1: no limit of
    // the grid's).
    int ControlHookA(int r, int c) override { return c == kChoice ? dropWidth : -1; }
    void OnReadOnlyCellCommit(int r, int c) override {
        log.push_back("read-only commit " + std::to_string(r) + "," + std::to_string(c));
    }
    bool IsCellInError(int r, int c) override { return errors.count({r, c}) > 0; }
    void AdjustCellStyle(CPCellStyle& style, int r, int c) override {
        CPGridData::AdjustCellStyle(style, r, c);
        // The conditional yields the field itself, so the one assignment sets multiLine when Enter
        // leaves the note and allowEnter when it breaks the line. The other field keeps what the
        // base class gave it, which is why the base call comes first.
        if (c == kNote) (noteEnterLeaves ? style.multiLine : style.allowEnter) = true;
    }
    int GetWidthMode() override { return widthMode; }
    // Five columns of 20 make exactly 100 percent. Shares above 100 would send mode 0, the default
    // here, to the base layout.
    int GetColumnPercent(int c) override { return 20; }
    // A read-only account column is searched by typing.
    bool OpensSearchOnKey(int r, int c) override { return c == kAccount && IsCellReadOnly(r, c); }
    bool CellHookA(int r, int c, int value) override {
        log.push_back("button " + std::to_string(r) + "," + std::to_string(c) + " " + std::to_string(value));
        return true;
    }
    void OnRowCommand(int r) override { log.push_back("row command " + std::to_string(r)); }
    void OnRowInsertCommand(int r, bool after) override {
        log.push_back("insert " + std::string(after ? "after " : "before ") + std::to_string(r));
    }
    bool SortByColumn(int c, int& currentRow, int& currentColumn) override {
        log.push_back("sort " + std::to_string(c));
        // A copy of the current row's texts, taken before the sort because the index means another
        // row afterwards. An index outside the table gives an empty vector, which equals none of
        // the rows, so currentRow then stays as it was.
        const std::vector<CString> current =
            currentRow >= 0 && currentRow < GetRowCount() ? rows[static_cast<size_t>(currentRow)] : std::vector<CString>();
        // The order is by text, ascending and without regard to case, so amounts are not compared
        // as numbers. Equal texts keep their order: by kChoice, 1930 stays ahead of 3010, both
        // being "Beta".
        std::stable_sort(rows.begin(), rows.end(), [c](const auto& a, const auto& b) {
            return a[static_cast<size_t>(c)].CollateNoCase(b[static_cast<size_t>(c)]) < 0;
        });
        for (size_t k = 0; k < rows.size(); ++k) {
            // The row is found again by its whole content: sorted by kChoice, 2440 with "Gamma"
            // moves from index 2 to 3. Of identical rows the last one is taken, as the loop does
            // not stop at a match.
            if (rows[k] == current) currentRow = static_cast<int>(k);
        }
        return true;
    }

    // The note is edited over several lines; Enter breaks its line unless
    // this says Enter leaves it.
    bool noteEnterLeaves = false;
    std::vector<CString> titles;
    std::vector<int> types;
    std::vector<int> controls;
    std::vector<std::vector<CString>> rows;
    std::set<int> readOnlyRows;
    std::set<std::pair<int, int>> readOnlyCells;
    std::set<std::pair<int, int>> errors;
    CString choices = "Alfa\nBeta\nGamma";
    int dropWidth = -1;
    int widthMode = kWidthKitLayout;
    std::vector<std::string> log;
};

// The dialog records what the grid tells it.
class GridDialog : public CPDialog {
public:
    GridDialog() : CPDialog(kGridTemplate) {}
    int OnCtrlQueryChange(const PCtrlNotify& n) override {
        log.push_back("query " + std::to_string(n.id));
        // The answer is the test's alone; unlike the refused, changed and committed notices below,
        // the base class is not asked.
        return allowChange;
    }
    int OnCtrlChangeRefused(const PCtrlNotify& n) override {
        log.push_back("refused " + std::to_string(n.id));
        return CPDialog::OnCtrlChangeRefused(n);
    }
    int OnCtrlChanged(const PCtrlNotify& n) override {
        log.push_back("changed " + std::to_string(n.id));
        return CPDialog::OnCtrlChanged(n);
    }
    int OnCtrlCommitted(const PCtrlNotify& n) override {
        log.push_back("committed " + std::to_string(n.id));
        return CPDialog::OnCtrlCommitted(n);
    }
    int OnCtrlGridDblClk(const PCtrlNotify& n) override {
        log.push_back("double click " + std::to_string(n.id));
        return 0;
    }
    int OnCtrlColumnsChanged(const PCtrlNotify& n) override {
        log.push_back("columns changed " + std::to_string(n.id));
        return 0;
    }
    bool OnCmdMsg(int id, int code) override {
        log.push_back("command " + std::to_string(id));
        // Returning true here keeps the command from the base class, so the dialog stays open. The
        // command has been logged by then in either case.
        if (id == IDCANCEL && !cancelCloses) return true;
        return CPDialog::OnCmdMsg(id, code);
    }

    int allowChange = 1;
    // "Avbryt" is only recorded while this is false.
    bool cancelCloses = true;
    std::vector<std::string> log;
};

// Shows the dialog with a grid over the source; the grid is deleted with
// the dialog's window.
inline CPGrid* OpenGrid(GridDialog& dialog, CPGridData& data) {
    // EXPECT and not ASSERT, since a gtest ASSERT returns without a value and so cannot stand in a
    // function that returns a pointer.
    EXPECT_TRUE(dialog.Create());
    auto* grid = new CPGrid;
    grid->SetAutoDelete(true);
    // The grid is tied to a dialog item by its id, so the dialog has to be created first. The
    // source goes in by address and should live as long as the grid.
    EXPECT_TRUE(grid->SetGridData(&dialog, IDC_GRID, &data, nullptr));
    ShowActiveWindow(dialog);
    // Lets the pending events of showing and activating the window run, so that a test starts from
    // a window that has already handled them.
    QApplication::processEvents();
    return grid;
}

// The widget that has the keyboard focus now.
inline QWidget* Focused() { return QApplication::focusWidget(); }

}  // namespace gridwndtest
