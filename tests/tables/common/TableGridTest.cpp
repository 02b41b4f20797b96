// The table grids' key walk: the answer per key, then real keys on a grid
// window over a small table whose read-only cells are known.
#include <gtest/gtest.h>

#include <set>

#include <QLineEdit>

#include "gridprint/gridwnd/GridWindowSupport.h"
#include "tables/common/TableGrid.h"

namespace tablestest {

namespace {

using gridwndtest::GridDialog;
using gridwndtest::IDC_AFTER;
using gridwndtest::IDC_BEFORE;
using gridwndtest::IDC_GRID;

TEST(TableGridKeyAnswer, TabAndEnterByTheCurrentCell) {
    struct Case {
        int key;
        Qt::KeyboardModifiers mods;
        bool readOnly;
        TableGridKey answer;
    };
    const TableGridKey nothing{TableGridKey::kNothing, 0};
    const TableGridKey pass{};
    const Case cases[] = {
        {Qt::Key_Tab, Qt::NoModifier, false, {TableGridKey::kMove, kMoveDown}},
        {Qt::Key_Tab, Qt::NoModifier, true, {TableGridKey::kMove, kMoveRight}},
        {Qt::Key_Backtab, Qt::ShiftModifier, false, {TableGridKey::kMove, kMoveUp}},
        {Qt::Key_Backtab, Qt::ShiftModifier, true, {TableGridKey::kMove, kMoveLeft}},
        {Qt::Key_Tab, Qt::ShiftModifier, false, {TableGridKey::kMove, kMoveUp}},
        {Qt::Key_Return, Qt::NoModifier, false, {TableGridKey::kMove, kMoveDown}},
        {Qt::Key_Enter, Qt::KeypadModifier, true, {TableGridKey::kMove, kMoveRight}},
        {Qt::Key_Return, Qt::ControlModifier, false, nothing},
        {Qt::Key_Return, Qt::ShiftModifier, true, nothing},
        {Qt::Key_Enter, Qt::AltModifier | Qt::KeypadModifier, false, nothing},
        {Qt::Key_Tab, Qt::ControlModifier, false, pass},
        {Qt::Key_Tab, Qt::AltModifier, true, pass},
        {Qt::Key_Down, Qt::NoModifier, false, pass},
        {Qt::Key_A, Qt::NoModifier, true, pass},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(TableGridKeyAnswer(c.key, c.mods, c.readOnly), c.answer)
            << "key " << c.key << " modifiers " << c.mods.toInt() << " read-only " << c.readOnly;
    }
}

// Four rows and three columns: the titles read-only, the first amount
// column editable but on row 2, the second only on rows 1 and 3.
class WalkData : public CPGridData2 {
public:
    int GetRowCount() override { return 4; }
    int GetColumnCount() override { return 3; }
    CString GetCellText(int r, int c) override {
        if (c == 0) return CString("Rad ") + CString(std::to_string(r).c_str());
        return texts.count({r, c}) ? texts[{r, c}] : CString();
    }
    bool SetCellText(int r, int c, const CString& text) override {
        texts[{r, c}] = text;
        ++stores;
        return true;
    }
    bool IsCellReadOnly(int r, int c) override { return c == 0 || (c == 1 && r == 2) || (c == 2 && r % 2 == 0); }
    bool HasTitleRow() override { return true; }
    CString GetColumnTitle(int c) override { return c == 0 ? "Tablårad" : c == 1 ? "Belopp" : "Justering"; }
    int GetCellType(int r, int c) override { return c == 0 ? PTYPE_STRING : PTYPE_NUM0; }
    bool SkipsReadOnlyCells() override { return true; }

    std::map<std::pair<int, int>, CString> texts;
    int stores = 0;
};

class TableGridWalk : public GuiTest {
protected:
    void SetUp() override {
        ASSERT_TRUE(dialog.Create());
        grid = new CTableGrid;
        grid->SetAutoDelete(true);
        ASSERT_TRUE(grid->Init(&dialog, IDC_GRID, &data));
        ShowActiveWindow(dialog);
    }
    void TearDown() override {
        if (dialog.IsWindowCreated()) dialog.DestroyWindow();
    }
    // Data cell (row, column) current, the focus in the grid.
    void GoTo(int row, int column) {
        grid->setFocus();
        ASSERT_TRUE(grid->SetCurrentCell(row + 1, column + 1));
        QApplication::processEvents();
    }
    void Key(int key, Qt::KeyboardModifiers mods = Qt::NoModifier) {
        QTest::keyClick(QApplication::focusWidget(), static_cast<Qt::Key>(key), mods);
        QApplication::processEvents();
    }
    std::pair<int, int> Current() const {
        int r = -1, c = -1;
        if (!grid->GetCurrentCellRowCol(r, c)) return {-1, -1};
        return {r - 1, c - 1};
    }

    WalkData data;
    GridDialog dialog;
    CTableGrid* grid = nullptr;
};

}  // namespace

TEST_F(TableGridWalk, TabAndEnterGoDownAColumnAndOnToTheNext) {
    GoTo(0, 0);
    Key(Qt::Key_Tab);  // read-only title: right
    EXPECT_EQ(Current(), std::make_pair(0, 1));
    Key(Qt::Key_Return);  // editable: down
    EXPECT_EQ(Current(), std::make_pair(1, 1));
    Key(Qt::Key_Tab);  // past the read-only row 2
    EXPECT_EQ(Current(), std::make_pair(3, 1));
    Key(Qt::Key_Tab);  // past the bottom: the first editable cell of the next column
    EXPECT_EQ(Current(), std::make_pair(1, 2));
    Key(Qt::Key_Return);
    EXPECT_EQ(Current(), std::make_pair(3, 2));
    Key(Qt::Key_Tab);  // the very end: out of the grid
    EXPECT_EQ(QApplication::focusWidget(), dialog.GetDlgItem(IDC_AFTER));
}

TEST_F(TableGridWalk, ShiftTabGoesUpAndLeft) {
    GoTo(3, 2);
    Key(Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(Current(), std::make_pair(1, 2));
    Key(Qt::Key_Backtab, Qt::ShiftModifier);  // above the top: the bottom of the column to the left
    EXPECT_EQ(Current(), std::make_pair(3, 1));
    GoTo(2, 1);  // read-only: left, past the title, on to the end of the row above
    Key(Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(Current(), std::make_pair(1, 2));
    GoTo(0, 1);
    Key(Qt::Key_Backtab, Qt::ShiftModifier);  // the first editable cell: out before the grid
    EXPECT_EQ(QApplication::focusWidget(), dialog.GetDlgItem(IDC_BEFORE));
}

TEST_F(TableGridWalk, EnterWithAModifierDoesNothingAndEnterStoresTheTypedAmount) {
    GoTo(1, 1);
    for (Qt::KeyboardModifier mod : {Qt::ControlModifier, Qt::ShiftModifier, Qt::AltModifier}) {
        Key(Qt::Key_Return, mod);
        EXPECT_EQ(Current(), std::make_pair(1, 1)) << mod;
        EXPECT_TRUE(grid->hasFocus() || grid->isAncestorOf(QApplication::focusWidget()));
    }
    EXPECT_EQ(data.stores, 0);
    QTest::keyClicks(QApplication::focusWidget(), "250");
    Key(Qt::Key_Return);
    EXPECT_EQ(data.stores, 1);
    EXPECT_EQ(data.texts[std::make_pair(1, 1)], CString("250"));
    EXPECT_EQ(Current(), std::make_pair(3, 1));
}

}  // namespace tablestest
