// The data grid window on real widgets (offscreen): keys typed into cells,
// what the dialog hears, moves in and out of the grid, pasting, the check
// and combo cells, sorting, the column search and the saved widths.
#include <gtest/gtest.h>

#include <functional>

#include <QAbstractItemView>
#include <QClipboard>
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QStyle>
#include <QWheelEvent>

#include "MouseDoubleClick.h"
#include "TempFolder.h"
#include "foundation/env/IniFile.h"
#include "printroad/device/PrintDevice.h"
#include "gridprint/gridwnd/GridEditKeys.h"
#include "gridprint/gridwnd/GridCombo.h"
#include "gridprint/gridwnd/GridEdit.h"
#include "gridprint/gridwnd/GridWindowSupport.h"
#include "uiframework/list/ListHeaderDlg.h"
#include "uiframework/text/QtText.h"

using namespace gridwndtest;

namespace {

// Drives the data grid inside a real dialog and judges it by two logs: the dialog's, with what it
// was asked and told, and the source's, with what was stored or commanded. A fixture test usually
// calls Go to make a data cell current with empty logs, sends keys or clicks to the widget that
// has the focus, lets the event loop run, and then compares the logs, the source's rows and the
// current cell. Cells are named by zero-based data numbers, while CalcRectFromRowCol and
// PM_SELECTCELL take grid numbers, which are one higher. The two plain tests at the width settings
// and the key rule stand outside the fixture, because one needs several dialogs in turn and the
// other no window.
class GridKeys : public GuiTest {
protected:
    void SetUp() override { grid = OpenGrid(dialog, data); }
    void TearDown() override {
        // A test may already have ended the window, for instance by an Escape that closes the
        // dialog, so it is destroyed here only if it still exists.
        if (dialog.IsWindowCreated()) dialog.DestroyWindow();
    }
    // Makes the data cell current with the focus in the grid, and forgets
    // what was recorded so far.
    void Go(int r, int c) {
        grid->setFocus();
        ASSERT_TRUE(grid->SetCurrentDataCell(r, c));
        // Run the event loop before clearing the logs: notices posted by the move are delivered
        // now and thrown away, instead of turning up later as if the test's own keys had caused
        // them.
        QApplication::processEvents();
        dialog.log.clear();
        data.log.clear();
    }
    // Reads whichever text editor is open, one-line or multi-line. With no editor, or with one of
    // another kind such as a combo box, it returns a marker text, so a comparison fails visibly
    // instead of matching an empty cell.
    QString EditorText() const {
        QWidget* editor = grid->GetActiveEditor();
        if (auto* line = qobject_cast<QLineEdit*>(editor)) return line->text();
        if (auto* text = qobject_cast<QPlainTextEdit*>(editor)) return text->toPlainText();
        return QStringLiteral("<no editor>");
    }
    // Compares whole log lines, not parts of them: "store 1,0 1930 Bank" is not found in a log
    // that holds "store 1,0 1930 Banken".
    bool Contains(const std::vector<std::string>& log, const std::string& line) const {
        return std::find(log.begin(), log.end(), line) != log.end();
    }
    // Gives the current cell as data row and column, or (-1, -1) when the grid has none, so that a
    // missing cell can be compared like any other result.
    std::pair<int, int> Current() const {
        int r = -1, c = -1;
        if (!grid->GetCurrentCell(r, c)) return {-1, -1};
        return {r, c};
    }
    // Escape pressed in the open editor of data cell (r, c): that edit ends
    // and nothing more (no "Avbryt", the dialog shown, the focus on the grid
    // at the same cell).
    void EscapeEndsTheEditOnly(int r, int c) {
        QTest::keyClick(Focused(), Qt::Key_Escape);
        QApplication::processEvents();
        // "command 2" is the log line of the dialog's cancel command; it may appear only for an
        // Escape pressed outside an edit.
        EXPECT_FALSE(Contains(dialog.log, "command 2"));
        EXPECT_TRUE(dialog.isVisible());
        EXPECT_FALSE(grid->IsActiveCurrentCell());
        EXPECT_EQ(QApplication::focusWidget(), grid);
        EXPECT_EQ(Current(), std::make_pair(r, c));
    }

    // The source is declared before the dialog. Members are destroyed in reverse order, so the
    // dialog and the grid in it go first and never outlive the data they show.
    Ledger data;
    GridDialog dialog;
    CPGrid* grid = nullptr;
};

}  // namespace

TEST_F(GridKeys, ALetterIsRefusedInANumberCell) {
    Go(0, kAmount);
    ASSERT_TRUE(grid->IsActiveCurrentCell());
    const QString before = EditorText();
    // The caret goes to the end first, so an accepted digit is appended and the expected text is
    // simply the old text plus "5".
    QTest::keyClick(Focused(), Qt::Key_End);
    QTest::keyClick(Focused(), Qt::Key_A);
    EXPECT_EQ(EditorText(), before);
    QTest::keyClick(Focused(), Qt::Key_5);
    EXPECT_EQ(EditorText(), before + "5");
    // An accepted key gives two notices: the dialog is asked whether the cell may change, and is
    // told once it has changed.
    EXPECT_TRUE(Contains(dialog.log, "query 1100"));
    EXPECT_TRUE(Contains(dialog.log, "changed 1100"));
}

TEST_F(GridKeys, TypingInAReadOnlyCellIsRefusedAndToldToTheSource) {
    // Only the note of row 1 is locked. The refusal is heard in two places: the dialog logs
    // "refused", and the source logs the attempt with the cell's data numbers, row 1 and column 4.
    data.readOnlyCells = {{1, kNote}};
    Go(1, kNote);
    QTest::keyClick(Focused(), Qt::Key_X);
    QApplication::processEvents();
    EXPECT_TRUE(Contains(dialog.log, "refused 1100"));
    EXPECT_TRUE(Contains(data.log, "read-only commit 1,4"));
    EXPECT_FALSE(Contains(dialog.log, "query 1100"));  // the dialog is not asked
    EXPECT_EQ(data.rows[1][kNote], CString("Andra"));
}

TEST_F(GridKeys, CtrlZRestoresTheStoredValue) {
    Go(1, kAccount);
    QTest::keyClick(Focused(), Qt::Key_End);
    QTest::keyClicks(Focused(), "xyz");
    EXPECT_EQ(EditorText(), QStringLiteral("1930 Bankxyz"));
    // One Ctrl+Z takes back all three typed letters, not just the last one, because it puts the
    // stored value back. The cell then counts as unmodified, which is why moving on writes
    // nothing.
    QTest::keyClick(Focused(), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(EditorText(), QStringLiteral("1930 Bank"));
    EXPECT_FALSE(grid->IsCurrentCellModified());
    // Go empties the logs at its end, so the check after it looks at the stored row and not for a
    // missing "store" line.
    Go(2, kAccount);  // leaving the cell stores nothing
    EXPECT_EQ(data.rows[1][kAccount], CString("1930 Bank"));
}

TEST_F(GridKeys, AnEditIsStoredWhenTheCellIsLeft) {
    Go(1, kAccount);
    QTest::keyClick(Focused(), Qt::Key_End);
    QTest::keyClicks(Focused(), "en");
    // Tab first stores the open edit and then moves one cell right, from (1, 0) to (1, 1). The
    // source logs the store and the dialog hears that the cell was committed.
    QTest::keyClick(Focused(), Qt::Key_Tab);
    QApplication::processEvents();
    EXPECT_EQ(data.rows[1][kAccount], CString("1930 Banken"));
    EXPECT_TRUE(Contains(data.log, "store 1,0 1930 Banken"));
    EXPECT_TRUE(Contains(dialog.log, "committed 1100"));
    EXPECT_EQ(Current(), std::make_pair(1, int(kAmount)));
}

TEST_F(GridKeys, LeavingTheGridAtItsEnds) {
    // Row 3 and the note column form the last cell of this ledger. Tab from there does not wrap to
    // the first cell but hands the focus to the control after the grid; Shift+Tab at the first
    // cell does the same backwards.
    Go(3, kNote);
    QTest::keyClick(Focused(), Qt::Key_Tab);
    QApplication::processEvents();
    EXPECT_EQ(Focused(), dialog.GetDlgItem(IDC_AFTER));

    Go(0, kAccount);
    QTest::keyClick(Focused(), Qt::Key_Tab, Qt::ShiftModifier);
    QApplication::processEvents();
    EXPECT_EQ(Focused(), dialog.GetDlgItem(IDC_BEFORE));
}

TEST_F(GridKeys, RightAtTheLastCellAndLeftAtTheFirst) {
    Go(3, kNote);
    QTest::keyClick(Focused(), Qt::Key_End);  // the caret at the text's end
    // In an open editor Right moves the caret first. Only with the caret at the end of the text
    // does it count as a move between cells, and from the last cell that move leaves the grid.
    QTest::keyClick(Focused(), Qt::Key_Right);
    QApplication::processEvents();
    EXPECT_EQ(Focused(), dialog.GetDlgItem(IDC_AFTER));

    Go(0, kAccount);
    // Home puts the caret before the first character, so the Left that follows has no room within
    // the text and becomes a move out of the cell.
    QTest::keyClick(Focused(), Qt::Key_Home);
    QTest::keyClick(Focused(), Qt::Key_Left);
    QApplication::processEvents();
    EXPECT_EQ(Focused(), dialog.GetDlgItem(IDC_BEFORE));
}

TEST_F(GridKeys, RightOverAReadOnlyRowLandsOnTheNextEditableCell) {
    // The whole of row 1 is locked, so one step from the last column of row 0 passes its five
    // cells and stops at (2, kAccount), the first cell that can be edited.
    data.readOnlyRows = {1};
    Go(0, kNote);
    QTest::keyClick(Focused(), Qt::Key_Tab);
    QApplication::processEvents();
    EXPECT_EQ(Current(), std::make_pair(2, int(kAccount)));
}

TEST_F(GridKeys, PasteCleansTheTextAndLeavesTheClipboard) {
    QClipboard* clipboard = QApplication::clipboard();
    // The sample holds a tab and a CR LF break, the two things the grid rewrites: the tab becomes
    // four spaces, and the break becomes a single line feed or goes away, depending on the cell.
    clipboard->setText(QStringLiteral("a\tb\r\nc"));
    Go(2, kNote);
    ASSERT_TRUE(grid->IsActiveCurrentCell());
    QTest::keyClick(Focused(), Qt::Key_V, Qt::ControlModifier);
    // The note allows Enter: the break stays.
    EXPECT_EQ(EditorText(), QStringLiteral("a    b\nc"));
    // The cleaning works on the pasted text only. Other programs must still find the original tab
    // and break on the clipboard.
    EXPECT_EQ(clipboard->text(), QStringLiteral("a\tb\r\nc"));

    Go(2, kAccount);
    // The account cell already holds text, so it is selected first and the paste replaces it. This
    // one-line cell drops the break, which joins "b" and "c" into "bc".
    QTest::keyClick(Focused(), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(Focused(), Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(EditorText(), QStringLiteral("a    bc"));
    EXPECT_EQ(clipboard->text(), QStringLiteral("a\tb\r\nc"));
}

// Escape in a cell's editor ends that edit and nothing more, however the
// editor opened: the cell keeps its stored value (what a Return stored
// before stays), the dialog stays and the focus is the grid's. The next
// Escape, outside an edit, is the dialog's: "Avbryt".
TEST_F(GridKeys, EscapeInAnyCellEditorEndsThatEditOnly) {
    // The same ledger in a grid where becoming current does not open the editor. It is a separate
    // object with its own rows, so edits that earlier cases stored in the fixture's data do not
    // show in it.
    struct DoubleClickLedger : Ledger {
        int GetActivation() override { return kActivateOnDoubleClick; }
    } slow;
    // The second Escape of each case is still logged as the cancel command but leaves the dialog
    // open; otherwise the first case would close it and the rest would have no window.
    dialog.cancelCloses = false;
    // The cell current in a grid whose editors open on a double click or F4.
    const auto goSlow = [this, &slow](int r, int c) {
        grid->UpdateFromData(&slow);
        grid->setFocus();
        ASSERT_TRUE(grid->SetCurrentDataCell(r, c));
        QApplication::processEvents();
        ASSERT_FALSE(grid->IsActiveCurrentCell());
    };
    struct EscapeCase {
        const char* name;
        // Brings the grid to the state with an open editor at (row, column). An ASSERT that fails
        // inside it ends only the lambda, so the loop checks once more that an editor is open.
        std::function<void()> open;
        int row;
        int column;
        // The cell's value after the Escape; another cell that keeps what
        // was stored in it before.
        const char* value;
        std::pair<int, int> keptCell;
        const char* kept;
    };
    // The order of the cases matters. The first expects "1910 Kassa" in row 0, and the second
    // changes that stored value to "1910 Kassax"; the cases that use the fixture's data share its
    // rows.
    const EscapeCase cases[] = {
        {"opened as the cell became current", [this] { Go(1, kAccount); }, 1, kAccount, "1930 Bank", {0, kAccount},
         "1910 Kassa"},
        {"opened by Return moving on",
         [this] {
             Go(0, kAccount);
             QTest::keyClick(Focused(), Qt::Key_End);
             QTest::keyClicks(Focused(), "x");
             // This grid's Return stores and moves right.
             QTest::keyClick(Focused(), Qt::Key_Return);
             QApplication::processEvents();
             ASSERT_EQ(Current(), std::make_pair(0, int(kAmount)));
         },
         0, kAmount, "1 200,00", {0, kAccount}, "1910 Kassax"},
        {"opened by a click",
         [this] {
             Go(2, kAccount);
             // The click is given in grid numbers: row 2 and column kNote + 1 are data cell (1,
             // kNote), the cell the case expects to be current.
             QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->CalcRectFromRowCol(2, kNote + 1).center());
             QApplication::processEvents();
         },
         1, kNote, "Andra", {2, kAccount}, "2440 Leverantörer"},
        {"a list pick",
         [this] {
             Go(1, kChoice);
             // Down picks the entry after "Beta", and the pick reaches the source at once, without
             // leaving the cell. Escape must therefore write "Beta" back; dropping the editor's
             // text would leave "Gamma" stored.
             QTest::keyClick(Focused(), Qt::Key_Down);
             QApplication::processEvents();
             ASSERT_EQ(data.rows[1][kChoice], CString("Gamma")) << "the pick is stored at once";
         },
         1, kChoice, "Beta", {0, kChoice}, "Alfa"},
        {"opened by a double click",
         [this, &goSlow] {
             goSlow(2, kNote);
             UserDoubleClick(grid->viewport(), Qt::LeftButton, {}, grid->CalcRectFromRowCol(3, kNote + 1).center());
             QApplication::processEvents();
             // The previous case ended with a "command 2" in the log. Left there, it would make
             // the first Escape of this case look like the dialog's.
             dialog.log.clear();
         },
         2, kNote, "", {1, kNote}, "Andra"},
        {"opened by F4 and typed into",
         [this, &goSlow] {
             goSlow(3, kAccount);
             // F4 goes to the grid itself, because no editor is open yet. The digits after it go
             // to the focused widget, which by then is the new editor.
             QTest::keyClick(grid, Qt::Key_F4);
             QApplication::processEvents();
             QTest::keyClicks(Focused(), "99");
             dialog.log.clear();
         },
         3, kAccount, "3010 Försäljning", {1, kNote}, "Andra"},
    };
    for (const EscapeCase& c : cases) {
        SCOPED_TRACE(c.name);
        c.open();
        ASSERT_TRUE(grid->IsActiveCurrentCell());
        EscapeEndsTheEditOnly(c.row, c.column);
        // Read through the grid's present source, since some cases show the fixture's data and
        // others the double-click ledger.
        CPGridData& shown = *grid->GetGridData();
        EXPECT_EQ(shown.GetCellText(c.row, c.column), CString(c.value));
        EXPECT_EQ(shown.GetCellText(c.keptCell.first, c.keptCell.second), CString(c.kept));

        // The edit is over and the focus is on the grid, so this Escape passes on to the dialog.
        QTest::keyClick(Focused(), Qt::Key_Escape);
        QApplication::processEvents();
        EXPECT_TRUE(Contains(dialog.log, "command 2"));
        // Each case starts from the fixture's data. It also takes the grid off the local ledger,
        // which ends with this test while the dialog lives on.
        grid->UpdateFromData(&data);
    }
}

// Escape in a cell holding a typed change ends that edit with the stored
// value back and keeps the dialog and the focus in the grid; the next
// Escape, outside an edit, is the dialog's.
TEST_F(GridKeys, EscapeInACellBeingEditedEndsThatEditOnly) {
    Go(1, kAccount);
    QTest::keyClick(Focused(), Qt::Key_End);
    QTest::keyClicks(Focused(), "xyz");
    ASSERT_TRUE(grid->IsCurrentCellModified());
    EscapeEndsTheEditOnly(1, kAccount);
    EXPECT_EQ(data.rows[1][kAccount], CString("1930 Bank"));
    // The stored value alone would not show a store that was undone afterwards; the missing log
    // line shows that the typed text never reached the source.
    EXPECT_FALSE(Contains(data.log, "store 1,0 1930 Bankxyz"));

    QTest::keyClick(Focused(), Qt::Key_Escape);
    QApplication::processEvents();
    EXPECT_TRUE(Contains(dialog.log, "command 2"));
    // Here cancelCloses keeps its default, so the second Escape really closes the dialog.
    EXPECT_FALSE(dialog.isVisible());
}

TEST_F(GridKeys, F4OpensTheCellOfADoubleClickGrid) {
    struct DoubleClickLedger : Ledger {
        int GetActivation() override { return kActivateOnDoubleClick; }
    } slow;
    grid->UpdateFromData(&slow);
    grid->setFocus();
    ASSERT_TRUE(grid->SetCurrentDataCell(1, kAccount));
    QApplication::processEvents();
    // Without this check the test would prove little: the cell is current but closed, so the
    // editor found below was opened by F4.
    EXPECT_FALSE(grid->IsActiveCurrentCell());
    QTest::keyClick(grid, Qt::Key_F4);
    QApplication::processEvents();
    EXPECT_TRUE(grid->IsActiveCurrentCell());
    EXPECT_EQ(EditorText(), QStringLiteral("1930 Bank"));
    grid->UpdateFromData(&data);
}

TEST_F(GridKeys, AHeaderClickSortsAndKeepsTheRecordCurrent) {
    Go(1, kAccount);  // "1930 Bank"
    QHeaderView* header = grid->horizontalHeader();
    // The middle of the section, well away from its borders, where a press would start a width
    // drag instead of a sort.
    const int x = header->sectionViewportPosition(kAmount) + header->sectionSize(kAmount) / 2;
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, QPoint(x, header->height() / 2));
    QApplication::processEvents();
    EXPECT_TRUE(Contains(data.log, "sort 1"));
    // By amount the bank is now the last row.
    EXPECT_EQ(data.rows[3][kAccount], CString("1930 Bank"));
    // The sort moves the record from row 1 to row 3 and the current cell follows it. The column
    // stays the account, although the click was on the amount's header.
    EXPECT_EQ(Current(), std::make_pair(3, int(kAccount)));
}

namespace {

// Finds the search box among the application's top-level windows, or returns null. Closed windows
// can still be in that list, so only a visible box counts. The caller does not own the result.
CListHeaderDlg* OpenSearchBox() {
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (auto* box = dynamic_cast<CListHeaderDlg*>(w); box && box->isVisible()) return box;
    }
    return nullptr;
}

}  // namespace

TEST_F(GridKeys, AQuestionMarkDoesNothingALetterOpensTheSearch) {
    // The account column is locked in all four rows, so a typed letter has no cell to edit there
    // and starts the search instead. With the question mark neither happens.
    data.readOnlyCells = {{0, kAccount}, {1, kAccount}, {2, kAccount}, {3, kAccount}};
    Go(1, kAccount);
    QTest::keyClick(Focused(), Qt::Key_Question, Qt::ShiftModifier);
    QApplication::processEvents();
    EXPECT_EQ(OpenSearchBox(), nullptr);
    EXPECT_EQ(data.rows[1][kAccount], CString("1930 Bank"));

    QTest::keyClick(Focused(), Qt::Key_B);
    QApplication::processEvents();
    CListHeaderDlg* box = OpenSearchBox();
    ASSERT_NE(box, nullptr);
    box->close();
    QApplication::processEvents();
}

TEST_F(GridKeys, SpaceTogglesACheckCell) {
    Go(0, kDone);
    // A check cell keeps its state as the text "1" or "0". Space changes it and stores it at once,
    // so row 0 goes from "1" to "0" and back without the cell being left.
    QTest::keyClick(Focused(), Qt::Key_Space);
    QApplication::processEvents();
    EXPECT_EQ(data.rows[0][kDone], CString("0"));
    QTest::keyClick(Focused(), Qt::Key_Space);
    QApplication::processEvents();
    EXPECT_EQ(data.rows[0][kDone], CString("1"));
    EXPECT_TRUE(Contains(dialog.log, "committed 1100"));
}

TEST_F(GridKeys, ACheckCellRefusedByTheDialogStays) {
    Go(0, kDone);
    // Set after Go, so the refusal concerns the toggle only. The dialog's answer decides before
    // anything is stored, and the row keeps its "1".
    dialog.allowChange = 0;
    QTest::keyClick(Focused(), Qt::Key_Space);
    QApplication::processEvents();
    EXPECT_EQ(data.rows[0][kDone], CString("1"));
}

TEST_F(GridKeys, AComboValueSelectsItsEntryByPrefix) {
    // The value is set before the cell becomes current, because the combo chooses its entry when
    // it opens. "Gam" is no full entry but begins "Gamma", the third one, so index 2 is expected.
    data.rows[1][kChoice] = "Gam";
    Go(1, kChoice);
    auto* combo = qobject_cast<QComboBox*>(grid->GetActiveEditor());
    ASSERT_NE(combo, nullptr);
    ASSERT_EQ(combo->count(), 3);
    EXPECT_EQ(combo->currentIndex(), 2);
    EXPECT_EQ(combo->itemText(1), QStringLiteral("Beta"));
}

TEST(GridWidths, DraggedWidthsReturnInANewDialogUntilReset) {
    // No fixture runs for this test, so it must see to the application object itself before it
    // creates widgets.
    EnsureGuiApp();
    TempFolder temp;
    const CString file = temp.File("SAMTRAK.INI").c_str();
    SetAppSettingsFile(file, "XELD Samtrak");
    int dragged = 0;
    {
        // Each block is a dialog of its own with fresh data, so a width can pass from one to the
        // next only through the settings file.
        Ledger data;
        data.widthMode = kWidthStored;
        GridDialog dialog;
        CPGrid* grid = OpenGrid(dialog, data);
        QHeaderView* header = grid->horizontalHeader();
        const int before = header->sectionSize(kAccount);
        // The right edge of the account section, its start plus its width, is where the header
        // takes hold of a border. The drag of 37 pixels from there must widen the column by
        // exactly 37.
        const int border = header->sectionViewportPosition(kAccount) + before;
        const int y = header->height() / 2;
        QTest::mousePress(header->viewport(), Qt::LeftButton, {}, QPoint(border, y));
        QTest::mouseMove(header->viewport(), QPoint(border + 37, y));
        QTest::mouseRelease(header->viewport(), Qt::LeftButton, {}, QPoint(border + 37, y));
        dragged = header->sectionSize(kAccount);
        EXPECT_EQ(dragged, before + 37);
        dialog.DestroyWindow();
    }
    // Read after the dialog is gone. The default is empty, so any other result means that a width
    // was really written to the file.
    EXPECT_NE(IniGetString("XELD Samtrak", "CWidth80872524", "", file), "");
    {
        Ledger data;
        data.widthMode = kWidthStored;
        GridDialog dialog;
        CPGrid* grid = OpenGrid(dialog, data);
        EXPECT_EQ(grid->horizontalHeader()->sectionSize(kAccount), dragged);
        // "Återställ kolumnbredder" forgets them.
        grid->OnMenuCommand(kCmdResetColumnWidths);
        QApplication::processEvents();
        // The reset acts on the open grid too, not only on the file.
        EXPECT_NE(grid->horizontalHeader()->sectionSize(kAccount), dragged);
        dialog.DestroyWindow();
    }
    // The default "gone" comes back only if the entry is missing. This tells a removed entry from
    // one left behind with an empty value.
    EXPECT_EQ(IniGetString("XELD Samtrak", "CWidth80872524", "gone", file), "gone");
    {
        Ledger data;
        data.widthMode = kWidthStored;
        GridDialog dialog;
        CPGrid* grid = OpenGrid(dialog, data);
        // The third dialog shows that closing the second one did not write the dragged width back
        // after the reset.
        EXPECT_NE(grid->horizontalHeader()->sectionSize(kAccount), dragged);
        dialog.DestroyWindow();
    }
    // The settings file is given up before the temporary folder leaves scope, so later tests do
    // not work with a path inside it.
    SetAppSettingsFile("", "");
}

TEST_F(GridKeys, TheDialogsTextAccessReachesTheCurrentCell) {
    Go(2, kAccount);
    EXPECT_EQ(dialog.GetItemText(IDC_GRID), CString("2440 Leverantörer"));
    // Text set through the dialog takes the same road as typing: the dialog is asked first, then
    // the value is stored. It is stored at once, without leaving the cell, and the open editor
    // shows it too.
    dialog.SetItemText(IDC_GRID, "2441 Leverantörer");
    EXPECT_TRUE(Contains(dialog.log, "query 1100"));
    EXPECT_EQ(data.rows[2][kAccount], CString("2441 Leverantörer"));
    EXPECT_EQ(EditorText(), ToQString("2441 Leverantörer"));

    dialog.allowChange = 0;  // a refused text changes nothing
    dialog.SetItemText(IDC_GRID, "9999");
    EXPECT_EQ(data.rows[2][kAccount], CString("2441 Leverantörer"));
}

TEST_F(GridKeys, ASourceDestroyedFirstLeavesAnEmptyGrid) {
    auto source = std::make_unique<Ledger>();
    grid->UpdateFromData(source.get());
    ASSERT_EQ(grid->GetRowCount(), 4);
    Go(1, kAccount);
    // The source goes while its cell is current and the grid still shows it. The grid does not own
    // the source, so it has to notice the loss and drop to no data and no rows.
    source.reset();
    QApplication::processEvents();
    EXPECT_EQ(grid->GetGridData(), nullptr);
    EXPECT_EQ(grid->GetRowCount(), 0);
    EXPECT_EQ(grid->model()->rowCount(), 0);
    EXPECT_EQ(dialog.GetItemText(IDC_GRID), CString());
    // Painting, keys and commands reach nothing that is gone.
    (void)dialog.grab();
    QTest::keyClick(grid, Qt::Key_Down);
    // The command still counts as handled when there is no source to act on.
    EXPECT_TRUE(grid->OnMenuCommand(kCmdResetColumnWidths));
    grid->LayoutColumns();
}

TEST_F(GridKeys, TheGridsOwnMessages) {
    data.readOnlyCells = {{2, kAmount}};
    Go(2, kAmount);
    // The answer is about the current cell: 1 when it is read-only and 0 when it can be edited.
    // The same message therefore gives another result after the move to the account.
    EXPECT_EQ(DeliverCtrlNotify(grid, PM_ISREADONLY, PCtrlNotify{IDC_GRID, 0, nullptr}), 1);
    Go(2, kAccount);
    EXPECT_EQ(DeliverCtrlNotify(grid, PM_ISREADONLY, PCtrlNotify{IDC_GRID, 0, nullptr}), 0);
    // PM_SELECTCELL carries grid numbers.
    EXPECT_EQ(DeliverCtrlNotify(grid, PM_SELECTCELL, PCtrlNotify{4, 2, nullptr}), 0);
    // Grid row 4 and column 2 are data cell (3, 1), one less in each direction.
    EXPECT_EQ(Current(), std::make_pair(3, int(kAmount)));
}

TEST_F(GridKeys, RowCommandsGoToTheSourceWithTheCurrentRow) {
    Go(2, kAmount);
    EXPECT_TRUE(grid->OnMenuCommand(kCmdRow));
    EXPECT_TRUE(grid->OnMenuCommand(kCmdInsertRowBefore));
    EXPECT_TRUE(grid->OnMenuCommand(kCmdInsertRowAfter));
    // The whole log is compared, so the three commands must arrive in this order, each once, with
    // the data row 2 and with no other call logged between them.
    EXPECT_EQ(data.log, (std::vector<std::string>{"row command 2", "insert before 2", "insert after 2"}));
}

TEST_F(GridKeys, ADoubleClickIsPostedToTheDialog) {
    struct DoubleClickLedger : Ledger {
        int GetActivation() override { return kActivateOnDoubleClick; }
    } slow;
    grid->UpdateFromData(&slow);
    // Grid cell (2, 1) is data cell (1, kAccount).
    const QRect cell = grid->CalcRectFromRowCol(2, 1);
    UserDoubleClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
    // The dialog hears of the double click only when the event loop runs, so it can react after
    // the grid has finished handling the mouse.
    EXPECT_FALSE(Contains(dialog.log, "double click 1100"));  // posted, not sent
    QApplication::processEvents();
    EXPECT_TRUE(Contains(dialog.log, "double click 1100"));
    grid->UpdateFromData(&data);
}

TEST_F(GridKeys, OneLinePerWheelNotch) {
    // Sixty copies of the first row give the grid more lines than it can show, and so a range to
    // scroll in.
    std::vector<std::vector<CString>> many(60, data.rows[0]);
    data.rows = many;
    grid->UpdateFromData(&data);
    QApplication::processEvents();
    QScrollBar* bar = grid->verticalScrollBar();
    // Room to move is needed, or the end of the range could cut the step short and hide a wrong
    // distance.
    ASSERT_GT(bar->maximum(), 3);
    const int before = bar->value();
    const QPoint at = grid->viewport()->rect().center();
    // Qt counts 120 units to a wheel notch, so -360 is three notches in one event. The bar still
    // moves by one single step, and the later event of 120 takes it back to where it began.
    QWheelEvent down(at, grid->viewport()->mapToGlobal(at), QPoint(), QPoint(0, -360), Qt::NoButton, Qt::NoModifier,
                     Qt::NoScrollPhase, false);
    QApplication::sendEvent(grid->viewport(), &down);
    EXPECT_EQ(bar->value(), before + bar->singleStep());
    QWheelEvent up(at, grid->viewport()->mapToGlobal(at), QPoint(), QPoint(0, 120), Qt::NoButton, Qt::NoModifier,
                   Qt::NoScrollPhase, false);
    QApplication::sendEvent(grid->viewport(), &up);
    EXPECT_EQ(bar->value(), before);
}

TEST_F(GridKeys, TheDroppedListIsAsWideAsItsWidestEntryUpToTheGridsLimit) {
    data.choices = "Alfa\nEn mycket lång rad som är bredare än cellen\nGamma";
    struct Case {
        int limit;
        bool widest;  // the widest entry's width, else the limit
    };
    // A limit of 2000 is wider than the text, so the text decides; 60 is narrower, so the limit
    // decides; -1 means no limit, and the minimum width stays 0.
    for (const Case& c : {Case{2000, true}, Case{60, false}, Case{-1, false}}) {
        SCOPED_TRACE(c.limit);
        data.dropWidth = c.limit;
        // Leaving the choice cell first makes the next Go open its combo again, now with the new
        // limit.
        Go(0, kAccount);
        Go(1, kChoice);
        auto* combo = qobject_cast<QComboBox*>(grid->GetActiveEditor());
        ASSERT_NE(combo, nullptr);
        const int widest = combo->fontMetrics().horizontalAdvance(combo->itemText(1));
        const int edge = combo->style()->pixelMetric(QStyle::PM_DefaultFrameWidth);
        const int scrollBar = combo->style()->pixelMetric(QStyle::PM_ScrollBarExtent);
        // Without a limit the list keeps the width Qt gives it.
        const int expected = c.limit < 0 ? 0 : c.widest ? widest + 2 * edge + scrollBar + 2 : c.limit;
        EXPECT_EQ(combo->view()->minimumWidth(), expected);
        // Makes sure that the limit of 60 really is narrower than the entry, or that case would
        // prove nothing.
        EXPECT_GT(widest, 60);
    }
}

TEST_F(GridKeys, AComboWithTheApplicationsKeyedEntries) {
    auto* combo = dynamic_cast<CPGridCombo*>(grid->GetRegisteredControl(kGridComboList));
    ASSERT_NE(combo, nullptr);
    data.choices = "";  // the source gives no list of its own
    // A tab separates the entries, and a bar separates the shown text from its key. "Euro|EUR"
    // shows "Euro" and answers with "EUR".
    combo->SetKeyedChoiceList("Kronor|SEK\tEuro|EUR");
    data.rows[1][kChoice] = "Euro";
    Go(1, kChoice);
    auto* editor = qobject_cast<QComboBox*>(grid->GetActiveEditor());
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->count(), 2);
    EXPECT_EQ(editor->currentIndex(), 1);
    CString key;
    EXPECT_EQ(combo->GetSelKeyText(key), 1);
    EXPECT_EQ(key, CString("EUR"));
    // Keys are matched without regard to case: "sek" finds "SEK", the first entry, and the result
    // is its index.
    EXPECT_EQ(combo->SelectKeyText("sek"), 0);
}

TEST_F(GridKeys, TheSourcesNoticesReachTheDialog) {
    data.widthMode = kWidthPercent;
    grid->UpdateFromData(&data);
    // Cleared after the new source is set, so what that call logged directly is not taken for the
    // layout's notice.
    dialog.log.clear();
    grid->LayoutColumns();
    EXPECT_FALSE(Contains(dialog.log, "columns changed 1100"));  // posted
    QApplication::processEvents();
    EXPECT_TRUE(Contains(dialog.log, "columns changed 1100"));
    // Percent widths of the client width.
    EXPECT_EQ(grid->columnWidth(kAccount), MulDiv(grid->GetLink()->GetClientWidth(), 20, 100));

    dialog.log.clear();
    grid->GetLink()->SendChanged();
    grid->GetLink()->SendCommitted();
    // These two notices are sent directly and not posted, so they are in the log, in order,
    // without the event loop running.
    EXPECT_EQ(dialog.log, (std::vector<std::string>{"changed 1100", "committed 1100"}));
}

TEST_F(GridKeys, TheSourceHearsWhenTheGridGainsAndLosesTheFocus) {
    struct RowLedger : Ledger {
        // Notes each call and then leaves the work to the ledger, so the grid behaves as with the
        // plain source.
        bool RefreshCurrentRow(bool activate) override {
            log.push_back(activate ? "activated" : "deactivated");
            return Ledger::RefreshCurrentRow(activate);
        }
    } rows;
    grid->UpdateFromData(&rows);
    // The focus starts outside the grid, so that entering it is a real change. The log is cleared
    // after that, which leaves exactly one line for entering and one for leaving.
    dialog.GotoCtrlById(IDC_BEFORE, false);
    QApplication::processEvents();
    rows.log.clear();
    dialog.GotoCtrlById(IDC_GRID, false);
    QApplication::processEvents();
    EXPECT_TRUE(grid->IsFocusInGrid());
    EXPECT_EQ(rows.log, (std::vector<std::string>{"activated"}));
    dialog.GotoCtrlById(IDC_AFTER, false);
    QApplication::processEvents();
    EXPECT_EQ(rows.log, (std::vector<std::string>{"activated", "deactivated"}));
    // The local source ends with this test, so the grid goes back to the fixture's data first.
    grid->UpdateFromData(&data);
}

TEST_F(GridKeys, EnterMovesOnLikeRightAndTheArrowsMoveByRows) {
    Go(0, kAccount);
    QTest::keyClick(Focused(), Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_EQ(Current(), std::make_pair(0, int(kAmount)));
    QTest::keyClick(Focused(), Qt::Key_Down);
    QApplication::processEvents();
    EXPECT_EQ(Current(), std::make_pair(1, int(kAmount)));
    QTest::keyClick(Focused(), Qt::Key_Up);
    // Unlike Left at the first cell, Up in the top row does not leave the grid.
    QTest::keyClick(Focused(), Qt::Key_Up);  // at the top the current cell stays
    QApplication::processEvents();
    EXPECT_EQ(Current(), std::make_pair(0, int(kAmount)));
    EXPECT_TRUE(grid->IsFocusInGrid());
}

TEST_F(GridKeys, EnterBreaksTheLineOfACellThatAllowsIt) {
    Go(0, kNote);
    QTest::keyClick(Focused(), Qt::Key_End);
    // In the note Return belongs to the text: it adds a line, and the cell stays current with its
    // editor open.
    QTest::keyClick(Focused(), Qt::Key_Return);
    QTest::keyClicks(Focused(), "rad");
    EXPECT_EQ(EditorText(), ToQString("Första\nrad"));
    EXPECT_EQ(Current(), std::make_pair(0, int(kNote)));
}

// A cell edited over several lines whose style does not allow Enter: its
// lines show in the multi-line editor, and Enter stores the cell and moves
// on as in any other cell.
TEST_F(GridKeys, EnterLeavesAMultiLineCellThatDoesNotAllowIt) {
    data.noteEnterLeaves = true;
    data.rows[1][kNote] = "Andra\r\nraden";
    // The cell style and the row were changed after the grid was opened, so the source is set
    // again for the grid to take them up.
    grid->UpdateFromData(&data);
    Go(1, kNote);
    QTest::keyClick(Focused(), Qt::Key_X);
    ASSERT_NE(qobject_cast<QPlainTextEdit*>(grid->GetActiveEditor()), nullptr);
    EXPECT_EQ(EditorText(), ToQString("Andra\nradenx"));
    // Return stores the text with the line feed the editor uses, so the CR of the old value is
    // gone. From the last column it moves on to the first cell of the next row.
    QTest::keyClick(Focused(), Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_EQ(data.rows[1][kNote], CString("Andra\nradenx")) << "stored as the editor holds it, no line added";
    EXPECT_EQ(Current(), std::make_pair(2, int(kAccount)));
}

// The one rule of cell editing every grid window keeps, key by key, on the
// grid and in a cell's editor, with and without an open edit.
TEST(GridEditKeyRule, EachKeyByWhereItIsPressed) {
    using A = GridEditAction;
    struct Case {
        const char* name;
        int key;
        Qt::KeyboardModifiers mods;
        // Where the key is pressed and whether an edit is open are separate facts. Escape goes by
        // the open edit alone, while F4 goes first by the place: on the grid it opens the editor,
        // and in an editor it acts as Escape.
        bool inEditor;
        bool editing;
        GridEditAction action;
    } cases[] = {
        {"Return on the grid moves on", Qt::Key_Return, Qt::NoModifier, false, false, A::kMoveOn},
        {"Return in an editor stores and moves on", Qt::Key_Return, Qt::NoModifier, true, true, A::kMoveOn},
        {"Enter of the keypad as Return", Qt::Key_Enter, Qt::KeypadModifier, true, true, A::kMoveOn},
        {"Shift+Return is not the rule's", Qt::Key_Return, Qt::ShiftModifier, true, true, A::kNone},
        {"Escape in an edit ends it", Qt::Key_Escape, Qt::NoModifier, true, true, A::kEndEdit},
        {"Escape on the grid with an editor open ends it", Qt::Key_Escape, Qt::NoModifier, false, true, A::kEndEdit},
        {"Escape outside an edit is the dialog's", Qt::Key_Escape, Qt::NoModifier, false, false, A::kDialogCancel},
        {"Shift+Escape is not the rule's", Qt::Key_Escape, Qt::ShiftModifier, true, true, A::kNone},
        {"F4 on the grid opens the editor", Qt::Key_F4, Qt::NoModifier, false, false, A::kOpenEditor},
        {"F4 on the grid, the editor open, opens it", Qt::Key_F4, Qt::NoModifier, false, true, A::kOpenEditor},
        {"F4 in an editor counts as Escape", Qt::Key_F4, Qt::NoModifier, true, true, A::kEndEdit},
        {"F4 in a closed editor as Escape outside an edit", Qt::Key_F4, Qt::NoModifier, true, false, A::kDialogCancel},
        {"Alt+F4 is the frame's", Qt::Key_F4, Qt::AltModifier, false, false, A::kNone},
        {"F2 on the grid opens the editor", Qt::Key_F2, Qt::NoModifier, false, false, A::kOpenEditor},
        {"F2 in an editor keeps the edit", Qt::Key_F2, Qt::NoModifier, true, true, A::kKeep},
        {"Ctrl+Z gives the stored value back", Qt::Key_Z, Qt::ControlModifier, true, true, A::kUndo},
        {"Alt+Backspace as Ctrl+Z", Qt::Key_Backspace, Qt::AltModifier, false, false, A::kUndo},
        {"a letter is not the rule's", Qt::Key_A, Qt::NoModifier, true, true, A::kNone},
        {"Tab is the moves'", Qt::Key_Tab, Qt::NoModifier, false, false, A::kNone},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The rule depends on these four values only, so the table needs neither a window nor key
        // events.
        EXPECT_EQ(GridEditKeyAction(c.key, c.mods, c.inEditor, c.editing), c.action);
    }
}
