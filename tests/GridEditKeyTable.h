// The one rule of cell editing asked of a grid window with real keys: one
// table of keys that every grid window of the program answers alike. The
// window's test names an editable cell of its grid, a text to type into it
// and what the cell shows once Return has stored it; RunGridEditKeyTable
// goes through the table on that cell.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include <QApplication>
#include <QTest>

#include "gridprint/gridwnd/GridBase.h"

namespace gridkeys {

// An editable cell (grid numbers), the text typed into it and what the
// cell shows after Return stored it (empty: anything but what it showed
// before). A list cell opens its list on
// F4 in its editor (the list's own key), so the row of F4 in an editor is
// asked of text cells only.
struct EditableCell {
    int row = 0;
    int column = 0;
    const char* typed = "";
    const char* stored = "";
    bool listCell = false;
};

enum class Key { kF2, kF4, kType, kReturn, kEscape };

struct KeyCase {
    const char* name;
    std::vector<Key> keys;
    bool editorOpenAfter;
    bool storesTyped;
    bool textCellsOnly;
};

// The table: pressed on the grid with the cell current and its editor
// closed.
inline const std::vector<KeyCase>& KeyCases() {
    static const std::vector<KeyCase> cases = {
        {"F2 on the grid opens the editor", {Key::kF2}, true, false, false},
        {"F4 on the grid opens the editor", {Key::kF4}, true, false, false},
        {"F2 in the editor leaves the edit open as it is", {Key::kF2, Key::kType, Key::kF2}, true, false, false},
        {"Escape ends the edit only, the stored value back", {Key::kF2, Key::kType, Key::kEscape}, false, false, false},
        {"Escape after F4 the same", {Key::kF4, Key::kType, Key::kEscape}, false, false, false},
        {"F4 in the editor counts as Escape", {Key::kF2, Key::kType, Key::kF4}, false, false, true},
        {"Return stores the edit", {Key::kF2, Key::kType, Key::kReturn}, false, true, false},
    };
    return cases;
}

// What the cell shows, in the program's own code page (as the tests'
// literals are).
inline std::string GridCellText(CPGridBase& grid, int row, int column) {
    return grid.GetCellText(row - 1, column - 1).str();
}

// The cell current, its editor closed, the focus on the grid.
inline void StandOnCell(CPGridBase& grid, const EditableCell& cell) {
    if (grid.IsActiveCurrentCell()) grid.DeactivateCurrentCell();
    grid.setFocus(Qt::OtherFocusReason);
    QApplication::processEvents();
    ASSERT_TRUE(grid.SetCurrentCell(cell.row, cell.column, kSelectDefault | kSelectNoActivate));
    QApplication::processEvents();
    if (grid.IsActiveCurrentCell()) grid.DeactivateCurrentCell();
    grid.setFocus(Qt::OtherFocusReason);
    QApplication::processEvents();
    ASSERT_FALSE(grid.IsActiveCurrentCell());
    QWidget* focus = QApplication::focusWidget();
    ASSERT_EQ(focus, &grid) << (focus ? focus->metaObject()->className() : "no focus");
    int row = 0;
    int column = 0;
    ASSERT_TRUE(grid.GetCurrentCellRowCol(row, column));
    ASSERT_EQ(row, cell.row);
    ASSERT_EQ(column, cell.column);
}

inline void Press(Key key, const EditableCell& cell) {
    QWidget* focus = QApplication::focusWidget();
    ASSERT_NE(focus, nullptr);
    switch (key) {
    case Key::kF2: QTest::keyClick(focus, Qt::Key_F2); break;
    case Key::kF4: QTest::keyClick(focus, Qt::Key_F4); break;
    case Key::kReturn: QTest::keyClick(focus, Qt::Key_Return); break;
    case Key::kEscape: QTest::keyClick(focus, Qt::Key_Escape); break;
    case Key::kType: QTest::keyClicks(focus, QString::fromUtf8(cell.typed)); break;
    }
    QApplication::processEvents();
}

// Goes through the table on the cell; the window stays open throughout.
inline void RunGridEditKeyTable(CPGridBase& grid, const EditableCell& cell) {
    QWidget* window = grid.window();
    const std::string before = GridCellText(grid, cell.row, cell.column);
    if (*cell.stored) {
        ASSERT_NE(before, cell.stored) << "the typed text must change the cell";
    }
    for (const KeyCase& c : KeyCases()) {
        SCOPED_TRACE(c.name);
        if (c.textCellsOnly && cell.listCell) continue;
        StandOnCell(grid, cell);
        for (Key key : c.keys) Press(key, cell);
        EXPECT_TRUE(window->isVisible());
        int row = 0;
        int column = 0;
        if (c.storesTyped) {
            if (*cell.stored) {
                EXPECT_EQ(GridCellText(grid, cell.row, cell.column), cell.stored);
            } else {
                EXPECT_NE(GridCellText(grid, cell.row, cell.column), before);
            }
        } else {
            EXPECT_EQ(grid.IsActiveCurrentCell(), c.editorOpenAfter);
            ASSERT_TRUE(grid.GetCurrentCellRowCol(row, column));
            EXPECT_EQ(row, cell.row);
            EXPECT_EQ(column, cell.column);
            if (!c.editorOpenAfter) {
                EXPECT_EQ(QApplication::focusWidget(), &grid);
                EXPECT_EQ(GridCellText(grid, cell.row, cell.column), before);
            } else {
                QWidget* focus = QApplication::focusWidget();
                EXPECT_TRUE(focus && grid.isAncestorOf(focus));
                // What was typed is still in the editor.
                const bool typed = std::find(c.keys.begin(), c.keys.end(), Key::kType) != c.keys.end();
                EXPECT_EQ(grid.IsCurrentCellModified(), typed);
            }
        }
        // An edit left open ends as the table's Escape ends it.
        if (grid.IsActiveCurrentCell()) Press(Key::kEscape, cell);
        EXPECT_TRUE(window->isVisible());
        if (c.storesTyped) continue;
        EXPECT_EQ(GridCellText(grid, cell.row, cell.column), before);
    }
}

// A grid whose cells are all read-only answers the same keys: F2 and F4
// open no editor, the current cell and the focus stay, the window stays.
inline void RunGridEditKeyTableReadOnly(CPGridBase& grid, int row, int column) {
    const EditableCell cell{row, column};
    for (Key key : {Key::kF2, Key::kF4}) {
        SCOPED_TRACE(key == Key::kF2 ? "F2" : "F4");
        StandOnCell(grid, cell);
        Press(key, cell);
        EXPECT_FALSE(grid.IsActiveCurrentCell());
        EXPECT_EQ(QApplication::focusWidget(), &grid);
        int r = 0;
        int c = 0;
        ASSERT_TRUE(grid.GetCurrentCellRowCol(r, c));
        EXPECT_EQ(r, row);
        EXPECT_EQ(c, column);
        EXPECT_TRUE(grid.window()->isVisible());
    }
}

}  // namespace gridkeys
