// The worksheet grid window on real widgets (offscreen): keys, moves in and
// out of the grid, the type-ahead search, stored edits, the combo's list,
// and the pictures tests/worksheet_grid.png and tests/tab_grid.png.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QHeaderView>
#include <QImage>
#include <QLineEdit>

#include "gridprint/gridwnd/Grid2.h"
#include "gridprint/gridwnd/GridWindowSupport.h"
#include "gridprint/gridwnd/TabGridData.h"
#include "uiframework/list/ListHeaderDlg.h"
#include "uiframework/text/QtText.h"

namespace gridwndtest {

namespace {

// Data columns count from 0 and grid columns from 1, with row 0 as the title row; hence the + 1
// wherever a test talks to the grid.
enum SheetColumn : int { kSheetName, kSheetAmount, kSheetChoice, kSheetDone, kSheetColumnCount };

// A small elimination sheet: a read-only name column (frozen, searchable),
// an amount, a choice and a check box.
class SheetData : public CPGridData2 {
public:
    SheetData() {
        rows = {
            {"Aktiekapital", "100 000", "Eliminera", "1"},
            {"Balanserat resultat", "-25 400", "Behåll", "0"},
            {"Årets resultat", "12 300", "Eliminera", "1"},
            {"Summa eget kapital", "86 900", "", "0"},
            {"Minoritet", "4 000", "Behåll", "0"},
        };
    }
    int GetRowCount() override { return static_cast<int>(rows.size()); }
    int GetColumnCount() override { return kSheetColumnCount; }
    CString GetCellText(int r, int c) override {
        if (r < 0 || r >= GetRowCount() || c < 0 || c >= kSheetColumnCount) return CString();
        return rows[static_cast<size_t>(r)][static_cast<size_t>(c)];
    }
    // The call is logged before the range check, so a refused store shows in the log too.
    bool SetCellText(int r, int c, const CString& text) override {
        log.push_back("store " + std::to_string(r) + "," + std::to_string(c) + " " + text.c_str());
        if (r < 0 || r >= GetRowCount() || c < 0 || c >= kSheetColumnCount) return false;
        rows[static_cast<size_t>(r)][static_cast<size_t>(c)] = text;
        return true;
    }
    // Row 3 is the sum row, grid row 4. With the name column also closed, the first editable cell
    // is grid cell (1, 2) and the last is (5, 4).
    bool IsCellReadOnly(int r, int c) override { return c == kSheetName || r == 3; }
    bool HasTitleRow() override { return true; }
    bool IsTitleBold() override { return true; }
    CString GetColumnTitle(int c) override {
        const char* titles[] = {"Post", "Belopp", "Åtgärd", "Klar"};
        return c >= 0 && c < kSheetColumnCount ? CString(titles[c]) : CString();
    }
    int GetTitleAlign(int c) override { return c == kSheetAmount ? kAlignRight : kAlignLeft; }
    // The type comes back in the low part of GetEditCharFlags: 10 for the amount, 1 for the name.
    int GetCellType(int r, int c) override { return c == kSheetAmount ? 10 : 1; }
    bool IsCellBold(int r, int c) override { return r == 3; }
    int GetCellControlId(int r, int c) override {
        if (c == kSheetChoice) return kGrid2ComboList;
        if (c == kSheetDone) return kGrid2CheckBox;
        return kGrid2EditControl;
    }
    CString GetChoiceList(int r, int c) override { return "Eliminera\nBehåll"; }
    int GetFrozenColumnCount() override { return frozen; }
    bool CanSearchColumn(int r, int c) override { return c == kSheetName; }
    bool SkipsReadOnlyCells() override { return true; }
    // The note is emptied first, so a cell without one does not hand back the caller's old text.
    bool GetCellNote(int r, int c, CPCellStyle* style, CString& note) override {
        note.Empty();
        if (r == 2 && c == kSheetAmount) {
            note = "Not 3";
            return true;
        }
        return false;
    }
    bool UseKitColumnWidths() override { return false; }
    // The name column's 0 makes it the stretch column: it gets what 25 + 25 + 10 per cent leave,
    // less one pixel.
    int GetColumnWidthPercent(int c) override {
        const int percents[] = {0, 25, 25, 10};
        return c >= 0 && c < kSheetColumnCount ? percents[c] : 0;
    }

    // Public so that a test can check the stored text directly, without going through GetCellText.
    std::vector<std::vector<CString>> rows;
    std::vector<std::string> log;
    int frozen = 1;
};

// The worksheet grids mark cells with corner marks of their own.
class MarkedGrid : public CPGrid2 {
public:
    // Both marks are written on each call, also when the answer is false, so the caller need not
    // set them beforehand.
    bool GetCellCornerMarks(int row, int col, bool& rightMark, bool& leftMark) override {
        rightMark = row == 0 && col == kSheetAmount;
        leftMark = row == 1 && col == kSheetName;
        return rightMark || leftMark;
    }
};

class WorksheetGridTest : public GuiTest {
protected:
    // The dialog must exist before the grid can take its place in it. The events are run at the
    // end so that the tests meet a window that is shown and laid out.
    void SetUp() override {
        ASSERT_TRUE(dialog.Create());
        grid = new MarkedGrid;
        // The fixture never deletes the grid; after the dialog is destroyed the pointer must not
        // be used.
        grid->SetAutoDelete(true);
        ASSERT_TRUE(grid->Init(&dialog, IDC_GRID, &data));
        ShowActiveWindow(dialog);
        QApplication::processEvents();
    }
    // Runs even when SetUp failed or a test has already ended the dialog, hence the check that the
    // window exists.
    void TearDown() override {
        if (dialog.IsWindowCreated()) dialog.DestroyWindow();
    }
    // Makes grid cell (row, column) current with the focus in the grid.
    void GoTo(int row, int column) {
        // Takes grid numbers. The logs are cleared last, after the events have run, so that a test
        // sees only what its own keys caused. A failed assertion here ends this helper but not the
        // test that called it.
        grid->setFocus();
        ASSERT_TRUE(grid->SetCurrentCell(row, column));
        QApplication::processEvents();
        dialog.log.clear();
        data.log.clear();
    }
    // Gives grid numbers, or {-1, -1} when no cell is current.
    std::pair<int, int> CurrentCell() const {
        int r = -1, c = -1;
        if (!grid->GetCurrentCellRowCol(r, c)) return {-1, -1};
        return {r, c};
    }
    // Looks for the whole line anywhere in the log; neither the order nor the number of hits is
    // checked.
    bool Logged(const std::vector<std::string>& log, const std::string& line) const {
        return std::find(log.begin(), log.end(), line) != log.end();
    }

    // Members are destroyed in reverse order, so the data declared first outlives the dialog and
    // the grid that reads from it.
    SheetData data;
    GridDialog dialog;
    MarkedGrid* grid = nullptr;
};

// The box is a window of its own, so it is sought among the application's top-level widgets.
// Hidden ones are passed over, since a closed box may still exist.
CListHeaderDlg* OpenWorksheetSearchBox() {
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (auto* box = dynamic_cast<CListHeaderDlg*>(w); box && box->isVisible()) return box;
    }
    return nullptr;
}

// A failed save is reported against the test, but the test goes on.
QString SavedWorksheetPicture(const QImage& image, const char* name) {
    const QString path = QStringLiteral(SAMTRAK_TEST_BINARY_DIR "/") + QString::fromLatin1(name);
    EXPECT_TRUE(image.save(path));
    return path;
}

}  // namespace

// The worksheet grids keep the rule of every grid: Escape in the editor that
// opened with the cell ends that edit only, the next one cancels the dialog.
TEST_F(WorksheetGridTest, EscapeEndsTheEditThenCancelsTheDialog) {
    GoTo(1, kSheetAmount + 1);
    // The first Escape needs an open edit to end; without one it would go straight to cancelling
    // the dialog.
    ASSERT_TRUE(grid->IsActiveCurrentCell());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    QApplication::processEvents();
    EXPECT_FALSE(Logged(dialog.log, "command 2"));
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_FALSE(grid->IsActiveCurrentCell());
    EXPECT_EQ(QApplication::focusWidget(), grid);
    EXPECT_EQ(CurrentCell(), std::make_pair(1, int(kSheetAmount + 1)));
    EXPECT_EQ(data.rows[0][kSheetAmount], CString("100 000"));

    // The focus is back on the grid itself, so this key no longer reaches an editor.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    QApplication::processEvents();
    EXPECT_TRUE(Logged(dialog.log, "command 2"));
    EXPECT_FALSE(dialog.isVisible());
}

TEST_F(WorksheetGridTest, RightAtTheLastCellAndLeftAtTheFirstLeaveTheGrid) {
    GoTo(5, kSheetDone + 1);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Right);
    QApplication::processEvents();
    EXPECT_EQ(QApplication::focusWidget(), dialog.GetDlgItem(IDC_AFTER));

    GoTo(1, kSheetAmount + 1);
    // Home puts the caret first in the text; otherwise Left could be spent on moving the caret
    // inside the editor instead of leaving the cell.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Home);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Left);
    QApplication::processEvents();
    // The read-only name column is passed: left from the first editable
    // cell leaves the grid.
    EXPECT_EQ(QApplication::focusWidget(), dialog.GetDlgItem(IDC_BEFORE));
}

TEST_F(WorksheetGridTest, DownPassesTheReadOnlyRowAndUpWrapsToThePreviousColumn) {
    GoTo(3, kSheetAmount + 1);
    // Grid row 4 is the read-only sum row, so down from row 3 ends on row 5.
    QTest::keyClick(grid, Qt::Key_Down);
    QApplication::processEvents();
    EXPECT_EQ(CurrentCell(), std::make_pair(5, kSheetAmount + 1));

    // Up from the first row of the choice column wraps to the last row of the amount column, which
    // is editable.
    GoTo(1, kSheetChoice + 1);
    QTest::keyClick(grid, Qt::Key_Up);
    QApplication::processEvents();
    EXPECT_EQ(CurrentCell(), std::make_pair(5, kSheetAmount + 1));
}

TEST_F(WorksheetGridTest, ADigitGoesToTheEditorALetterInASearchableColumnOpensTheSearch) {
    GoTo(2, kSheetAmount + 1);
    // With the caret at the end the digit is appended: "-25 400" becomes "-25 4007", which shows
    // that it went to the editor and not to the search.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_End);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_7);
    QApplication::processEvents();
    auto* editor = qobject_cast<QLineEdit*>(grid->GetActiveEditor());
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->text(), QStringLiteral("-25 4007"));
    EXPECT_EQ(OpenWorksheetSearchBox(), nullptr);

    GoTo(2, kSheetName + 1);
    // A question mark is neither letter nor digit, so even the searchable column opens no box for
    // it.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Question, Qt::ShiftModifier);
    QApplication::processEvents();
    EXPECT_EQ(OpenWorksheetSearchBox(), nullptr);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_M);
    QApplication::processEvents();
    CListHeaderDlg* box = OpenWorksheetSearchBox();
    ASSERT_NE(box, nullptr);
    // The search found "Minoritet" in the name column.
    EXPECT_EQ(CurrentCell().first, 5);
    // The lookup covers the whole application, so a box left open would be found by a later check.
    box->close();
    QApplication::processEvents();
}

TEST_F(WorksheetGridTest, AStoredEditMarksTheGroupAndReachesTheDialog) {
    int marked = 0;
    // The hook holds a reference to the local counter and must be taken away before the test
    // returns; no fatal assertion in this body stands between the two calls.
    SetWorksheetModifiedHook([&marked] { ++marked; });
    GoTo(1, kSheetAmount + 1);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_End);
    QTest::keyClicks(QApplication::focusWidget(), "5");
    // Leaving the cell is what stores the edit. The store is logged in data numbers, row 0 and
    // column 1, though the grid cell was (1, 2).
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
    QApplication::processEvents();
    SetWorksheetModifiedHook(nullptr);
    // One edit marks the group exactly once, although the dialog hears of it both as changed and
    // as committed.
    EXPECT_EQ(marked, 1);
    EXPECT_TRUE(Logged(data.log, "store 0,1 100 0005"));
    EXPECT_TRUE(Logged(dialog.log, "changed 1100"));
    EXPECT_TRUE(Logged(dialog.log, "committed 1100"));
}

TEST_F(WorksheetGridTest, TheCellsLookFromTheData) {
    // Grid numbers, with row 0 for the titles. The value_or defaults differ from the expected
    // values, so a property that was not set fails the check.
    CGridCellLook editable = grid->GetCellLook(1, kSheetAmount + 1);
    EXPECT_EQ(editable.style.interior.value_or(0), RGB(255, 255, 192));
    EXPECT_EQ(editable.style.horzAlign.value_or(-1), kAlignRight);
    CGridCellLook name = grid->GetCellLook(1, kSheetName + 1);
    EXPECT_EQ(name.style.interior.value_or(0), RGB(255, 255, 255));
    EXPECT_TRUE(name.style.readOnly.value_or(false));
    CGridCellLook title = grid->GetCellLook(0, kSheetAmount + 1);
    EXPECT_EQ(title.style.value.value_or(""), CString("Belopp"));
    EXPECT_EQ(title.style.fontWeight.value_or(0), kWeightBold);
    EXPECT_EQ(title.style.horzAlign.value_or(-1), kAlignRight);
    // Only the current combo cell carries its choice list.
    EXPECT_FALSE(grid->GetCellLook(1, kSheetChoice + 1).style.choiceList.has_value());
    // The same cell had no list a moment ago; making it current is what brings the list in.
    GoTo(1, kSheetChoice + 1);
    EXPECT_EQ(grid->GetCellLook(1, kSheetChoice + 1).style.choiceList.value_or(""), CString("Eliminera\nBehåll"));
    // This call takes data numbers from 0, unlike GetCellLook above.
    EXPECT_EQ(grid->GetEditCharFlags(0, kSheetName), 2048 | 1);
    EXPECT_EQ(grid->GetEditCharFlags(0, kSheetAmount), 1024 | 10);
}

// In a client of 500 the percents give 125, 125 and 50, and the name column gets 500 - 1 - 300 =
// 199, in all 499. Rounding down in the percents does not change the sum, since the name column
// takes up the difference.
TEST_F(WorksheetGridTest, PercentLayoutFillsTheClientWidth) {
    const int client = grid->viewport()->width();
    int total = 0;
    for (int c = 1; c <= kSheetColumnCount; ++c) total += grid->GetColWidth(c);
    EXPECT_EQ(total, client - 1);
    EXPECT_EQ(grid->GetColWidth(kSheetAmount + 1), client * 25 / 100);
}

TEST_F(WorksheetGridTest, TheComboTakesItsChoiceListAtTabs) {
    CPGridCombo2* combo = grid->GetComboControl();
    ASSERT_NE(combo, nullptr);
    // Two tabs in a row enclose an empty piece, which makes no item: four pieces, three items.
    combo->SetChoiceList("Alfa\t\tBeta\tGamma");
    ASSERT_EQ(combo->Items().GetCount(), 3);
    EXPECT_EQ(combo->Items().GetText(0), CString("Alfa"));
    EXPECT_EQ(combo->Items().GetText(2), CString("Gamma"));  // the piece after the last tab
    // Values other than the defaults are set first, so that Reset has something to undo.
    combo->SetComboHeightPercent(150);
    combo->SetTypedLength(4);
    combo->Reset();
    EXPECT_EQ(combo->GetHeightPercent(), 100);
    EXPECT_EQ(combo->GetTypedLength(), 0);
}

// A row command acts on the current row, turned into a data number: grid row 3 reaches the data as
// row 2.
TEST_F(WorksheetGridTest, RowCommandsGoToTheData) {
    struct RowData : SheetData {
        void DeleteRow(int row) override { log.push_back("delete " + std::to_string(row)); }
        void InsertRow(int row, bool copy) override {
            log.push_back(std::string(copy ? "copy " : "insert ") + std::to_string(row));
        }
    };
    RowData rowData;
    grid->SetGridData(&rowData);
    GoTo(3, kSheetAmount + 1);
    EXPECT_TRUE(grid->OnMenuCommand(kGrid2InsertRowCopy));
    EXPECT_TRUE(grid->OnMenuCommand(kGrid2DeleteRow));
    // The whole log is compared, so an extra call would fail too. GoTo clears only the fixture's
    // own data, not this log.
    EXPECT_EQ(rowData.log, (std::vector<std::string>{"copy 2", "delete 2"}));
    // The grid must let go of the local data before it is destroyed at the end of the test.
    grid->SetGridData(&data);
}

TEST_F(WorksheetGridTest, Picture) {
    GoTo(2, kSheetAmount + 1);
    // Ends the edit so that the picture shows the cell itself and not an open editor.
    grid->DeactivateCurrentCell();
    QApplication::processEvents();
    const QImage image = dialog.grab().toImage();
    SavedWorksheetPicture(image, "worksheet_grid.png");
    // The editable amount cell of the last row (not current) is yellow, the
    // read-only one above it white.
    const QRect cell = grid->CalcRectFromRowCol(5, kSheetAmount + 1);
    // The point lies a quarter of the row height below the centre. It is moved from viewport to
    // dialog coordinates and then scaled, since the image counts device pixels.
    const QPoint at = grid->viewport()->mapTo(&dialog, cell.center() + QPoint(0, cell.height() / 4));
    EXPECT_EQ(image.pixelColor(at * image.devicePixelRatio()), QColor(255, 255, 192));
    // One row height up lands in the sum row, as the rows are equally high.
    const QPoint above = at - QPoint(0, cell.height());
    EXPECT_EQ(image.pixelColor(above * image.devicePixelRatio()), QColor(255, 255, 255));
}

namespace {

class InfoTable : public CPTabGridData {
public:
    int GetRowCount() override { return 4; }
    CString GetCellText(int r, int c) override {
        const char* cells[4][2] = {{"Program", "Samtrak"}, {"Version", "1.0"}, {"Databas", "SamkData.bin"},
                                   {"Användare", "Revisor"}};
        return r >= 0 && r < 4 && c >= 0 && c < 2 ? CString(cells[r][c]) : CString();
    }
};

// The first column takes 35 per cent and the second, with 0, the rest. The closing 2 is what the
// test sees as right alignment of the title.
const TabColumn kInfoColumns[] = {
    {"Egenskap", 1, 35, 1, 0, 608, 0},
    {"Värde", 1, 0, 1, 0, 608, 2},
};

}  // namespace

// Does not use the fixture, so it must start the application itself. The grid window comes from
// the data object, which is declared before the dialog and so outlives it.
TEST(TabGridWindow, Picture) {
    EnsureGuiApp();
    InfoTable data;
    data.SetColumns(2, kInfoColumns);
    GridDialog dialog;
    ASSERT_TRUE(dialog.Create());
    CPGrid& grid = data.GetGridWindow();
    ASSERT_TRUE(grid.SetGridData(&dialog, IDC_GRID, &data, nullptr));
    ShowActiveWindow(dialog);
    QApplication::processEvents();
    // The second column stretches over the rest of the width.
    EXPECT_GT(grid.GetColWidth(2), grid.GetColWidth(1));
    EXPECT_EQ(grid.GetCellLook(0, 2).style.horzAlign.value_or(-1), kAlignRight);
    SavedWorksheetPicture(dialog.grab().toImage(), "tab_grid.png");
    dialog.DestroyWindow();
}

TEST_F(WorksheetGridTest, ScrollBarModes) {
    EXPECT_EQ(Grid2ScrollBarPolicy(kGrid2ScrollHidden), Qt::ScrollBarAlwaysOff);
    EXPECT_EQ(Grid2ScrollBarPolicy(kGrid2ScrollAlways), Qt::ScrollBarAlwaysOn);
    EXPECT_EQ(Grid2ScrollBarPolicy(kGrid2ScrollWhenNeeded), Qt::ScrollBarAsNeeded);
    // Qt has no policy for a disabled bar, so that mode maps to one that is shown.
    EXPECT_EQ(Grid2ScrollBarPolicy(kGrid2ScrollDisabled), Qt::ScrollBarAlwaysOn);
    // The worksheet grids show both bars always.
    EXPECT_EQ(grid->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    EXPECT_EQ(grid->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
}

TEST_F(WorksheetGridTest, TheUpdateLockGivesBackTheGridsOwnState) {
    // Locked while the dialog's updates are off (the dialog lays itself
    // out), the grid follows the dialog again afterwards.
    dialog.setUpdatesEnabled(false);
    {
        // Here the grid's updates are already off, but only through its parent. The lock must not
        // take that for the grid's own state, or the grid would stay off once the dialog is on
        // again.
        const CGridUpdateLock lock(*grid);
        EXPECT_FALSE(grid->updatesEnabled());
    }
    dialog.setUpdatesEnabled(true);
    EXPECT_TRUE(grid->updatesEnabled());
    // A grid whose own updates were off stays so, nested locks too.
    grid->setUpdatesEnabled(false);
    {
        const CGridUpdateLock outer(*grid);
        const CGridUpdateLock inner(*grid);
    }
    EXPECT_FALSE(grid->updatesEnabled());
    // Back on before the next block, which needs a grid with updates of its own.
    grid->setUpdatesEnabled(true);
    {
        const CGridUpdateLock outer(*grid);
        { const CGridUpdateLock inner(*grid); }
        // The end of the inner lock must not turn updates on while the outer one still holds.
        EXPECT_FALSE(grid->updatesEnabled());
    }
    EXPECT_TRUE(grid->updatesEnabled());
}

TEST_F(WorksheetGridTest, TypeAheadTakesLettersDigitsAndTheSwedishLetters) {
    struct TypeAheadCase {
        // Unsigned, since the codes above 127 would be negative in a signed char.
        unsigned char ch;
        bool opens;
    };
    // 0xE5, 0xE4 and 0xF6 are å, ä and ö in Latin-1, followed by their capitals. 0xE9, é, is a
    // letter as well but opens nothing.
    const TypeAheadCase cases[] = {{'a', true},  {'Z', true},  {'5', true},  {0xE5, true}, {0xE4, true},
                                   {0xF6, true}, {0xC5, true}, {0xC4, true}, {0xD6, true}, {'?', false},
                                   {' ', false}, {'-', false}, {0xE9, false}};
    GoTo(1, kSheetName + 1);
    const QRect cell = grid->CellRectInParent(1, kSheetName + 1);
    for (const TypeAheadCase& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.ch));
        EXPECT_EQ(grid->OnTypeAheadChar(1, kSheetName + 1, cell, c.ch), c.opens);
        // Each box is closed before the next character, so that one case does not meet the box of
        // another.
        if (CListHeaderDlg* box = OpenWorksheetSearchBox()) {
            box->close();
            QApplication::processEvents();
        }
    }
    // A column the data does not search never opens the box.
    EXPECT_FALSE(grid->OnTypeAheadChar(1, kSheetAmount + 1, cell, 'a'));
    EXPECT_EQ(OpenWorksheetSearchBox(), nullptr);
}

TEST_F(WorksheetGridTest, FrozenColumnsLineSpacingAndEditingStartFromTheData) {
    struct SpacedData : SheetData {
        int GetLineSpacing() override { return 150; }
        // This question comes in grid numbers, so 2 is the second data row, while IsCellReadOnly
        // is asked in data numbers.
        bool CanStartEditing(int gridRow, int gridCol) override { return gridRow != 2; }
    };
    EXPECT_EQ(grid->GetFrozenColCount(), 1);
    const int plain = grid->GetDefaultRowHeight();
    const int total = grid->GetTotalRowHeight();
    // The total is the title row plus five rows of equal height.
    EXPECT_EQ(total, grid->horizontalHeader()->height() + 5 * grid->rowHeight(0));

    SpacedData spaced;
    grid->SetGridData(&spaced);
    // A line spacing of 150 makes a default row of 20 pixels 30 high.
    EXPECT_EQ(grid->GetDefaultRowHeight(), plain * 150 / 100);
    // A cell opens for editing only if CanStartEditing agrees and the cell is not read-only; the
    // two lines below each fail on one of these.
    EXPECT_TRUE(grid->CanActivateCell(1, kSheetAmount + 1));
    EXPECT_FALSE(grid->CanActivateCell(2, kSheetAmount + 1));
    EXPECT_FALSE(grid->CanActivateCell(1, kSheetName + 1));  // read-only
    // Without data the grid has no height at all, not even that of the title row.
    grid->SetGridData(nullptr);
    EXPECT_EQ(grid->GetTotalRowHeight(), 0);
    // Puts the fixture's data back, so that the grid ends the test as the other tests have it.
    grid->SetGridData(&data);
}

}  // namespace gridwndtest
