// The keys of a table cell in the real main window, offscreen: Return
// stores what was typed and moves on, Ctrl+Enter (the main window's key for
// the editor's line break) breaks the cell's line as CR LF, and a cell with
// a line break typed on again keeps CR LF, also after the group was closed
// and opened again. The picture of the table after the cells were stored
// is tests/ar_table_cell_return.png in the build folder.
#include "areditor/window/ArDlgTestSupport.h"

#include <QImage>
#include <QPlainTextEdit>

#include "annualreport/document/RepTabell.h"
#include "annualreport/document/RepTabellRad.h"

namespace {

using namespace ardlgtest;

class ArTableCellKeysTest : public ArDlgFrameTest {
protected:
    // The tree row whose document has the title; -1 when none.
    static int TitleRow(CArDlg& dlg, const char* title) {
        CArTreeListBox* tree = dlg.GetTree();
        tree->ExpandAll();
        tree->FillList();
        for (int row = 0; row < tree->count(); ++row) {
            const CArTreeItem* item = CArTreeItemList::AsItem(tree->GetNodeAt(row));
            if (item && item->IsRub() && item->GetRub()->GetName() == title) return row;
        }
        return -1;
    }
    // The stored text of the shown table's cell (table row, column).
    static std::string Stored(CArDlg& dlg, int row, int column) {
        const CRepTabell* table = dlg.GetController().GetTable(dlg.GetTableIndex());
        if (!table || row >= table->GetRowCount() || !table->GetRow(row)->GetCell(column)) return "<none>";
        return table->GetRow(row)->GetCell(column)->m_strText.str();
    }
    // The grid's current cell made (data row, column) and clicked, as the
    // user puts the caret into it.
    void EnterCell(CArDlg& dlg, int row, int column) {
        CAltGrid* grid = dlg.GetGrid();
        grid->setFocus();
        QApplication::processEvents();
        ASSERT_TRUE(grid->SetCurrentDataCell(row, column));
        QApplication::processEvents();
        // Grid numbers count the grid's own header row and column.
        QWidget* viewport = grid->viewport();
        const QPoint at = grid->CalcRectFromRowCol(row + 1, column + 1).center();
        QWidget* under = viewport->childAt(at);
        if (under)
            QTest::mouseClick(under, Qt::LeftButton, {}, under->mapFrom(viewport, at));
        else
            QTest::mouseClick(viewport, Qt::LeftButton, {}, at);
        QApplication::processEvents();
    }
};

TEST_F(ArTableCellKeysTest, ReturnStoresTheAmountAndCtrlEnterBreaksTheLineAsCrLf) {
    MakeGroup("Koncern Tangent");
    CArDlg* dlg = OpenEditor(true);
    ASSERT_NE(dlg, nullptr);
    Key(Qt::Key_G, Qt::AltModifier);
    ASSERT_FALSE(dlg->IsReviewMode());
    const int row = TitleRow(*dlg, "Flerårsöversikt");
    ASSERT_GT(row, 0);
    ClickRow(*dlg, row);
    ASSERT_GE(dlg->GetTableIndex(), 0);
    ASSERT_TRUE(dlg->GetGrid()->isVisible());
    ASSERT_EQ(Stored(*dlg, 0, 0), "Nettoomsättning");

    // Typed into the year before last of the net turnover (the years the
    // group has no figures for are typed), Return: the cell holds the
    // amount alone and the next cell is the current one.
    EnterCell(*dlg, 1, 3);
    QTest::keyClicks(QApplication::focusWidget(), "2500000");
    QApplication::processEvents();
    Key(Qt::Key_Return);
    EXPECT_EQ(Stored(*dlg, 0, 3), "2500000");
    int r = -1;
    int c = -1;
    ASSERT_TRUE(dlg->GetGrid()->GetCurrentCell(r, c));
    EXPECT_EQ(r, 1);
    EXPECT_EQ(c, 4) << "Return moves on as in every grid";
    // Typing on in the next cell and Return again: each cell its own amount.
    QTest::keyClicks(QApplication::focusWidget(), "2100000");
    QApplication::processEvents();
    Key(Qt::Key_Return);
    EXPECT_EQ(Stored(*dlg, 0, 3), "2500000");
    EXPECT_EQ(Stored(*dlg, 0, 4), "2100000");
    // Return again in the first cell, unchanged, stores nothing new.
    EnterCell(*dlg, 1, 3);
    Key(Qt::Key_Return);
    EXPECT_EQ(Stored(*dlg, 0, 3), "2500000");

    // Ctrl+Enter between two letters: the first, CR LF, the second.
    EnterCell(*dlg, 2, 3);
    QTest::keyClicks(QApplication::focusWidget(), "ab");
    QApplication::processEvents();
    auto* editor = qobject_cast<QPlainTextEdit*>(QApplication::focusWidget());
    ASSERT_NE(editor, nullptr) << "the table's cells are edited over several lines";
    Key(Qt::Key_Left);
    Key(Qt::Key_Return, Qt::ControlModifier);
    EXPECT_EQ(Stored(*dlg, 1, 3), "a\r\nb");
    // The cell with its line break typed on and stored with Return: its
    // lines still end in CR LF, never in a bare line feed.
    EnterCell(*dlg, 2, 3);
    editor = qobject_cast<QPlainTextEdit*>(QApplication::focusWidget());
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->toPlainText(), QStringLiteral("a\nb")) << "shown on two lines";
    editor->moveCursor(QTextCursor::End);
    QTest::keyClicks(editor, "c");
    QApplication::processEvents();
    Key(Qt::Key_Return);
    EXPECT_EQ(Stored(*dlg, 1, 3), "a\r\nbc");

    EnterCell(*dlg, 1, 1);
    QApplication::processEvents();
    EXPECT_TRUE(dlg->GetGrid()->grab().toImage().save(QString::fromUtf8(SAMTRAK_TEST_BINARY_DIR) +
                                                      "/ar_table_cell_return.png"));

    // Closed (the report saved) and opened again: each cell as it was
    // stored, the line break still CR LF.
    const CString folder = groups.Cp1252() + "Koncern Tangent/";
    ASSERT_TRUE(frame->CloseGroup(false));
    ASSERT_TRUE(frame->OpenGroup(folder));
    dlg = OpenEditor(false);
    ASSERT_NE(dlg, nullptr);
    Key(Qt::Key_G, Qt::AltModifier);
    ASSERT_FALSE(dlg->IsReviewMode());
    ClickRow(*dlg, TitleRow(*dlg, "Flerårsöversikt"));
    ASSERT_GE(dlg->GetTableIndex(), 0);
    EXPECT_EQ(Stored(*dlg, 0, 3), "2500000");
    EXPECT_EQ(Stored(*dlg, 0, 4), "2100000");
    EXPECT_EQ(Stored(*dlg, 1, 3), "a\r\nbc");
}

// Ctrl+Enter as the keyboard gives it, through the main window's own window
// (the key table, the grid and its cell editor in the order a user's key
// meets them): a text cell of a row and the row that appends a new one
// break their lines as CR LF, with Return or with the keypad's Enter.
TEST_F(ArTableCellKeysTest, CtrlEnterFromTheKeyboardBreaksTheLineOfATextCellAndOfTheAppendingRow) {
    MakeGroup("Koncern Tangent");
    CArDlg* dlg = OpenEditor(true);
    ASSERT_NE(dlg, nullptr);
    Key(Qt::Key_G, Qt::AltModifier);
    ASSERT_FALSE(dlg->IsReviewMode());
    ClickRow(*dlg, TitleRow(*dlg, "Flerårsöversikt"));
    ASSERT_GE(dlg->GetTableIndex(), 0);
    const CRepTabell* table = dlg->GetController().GetTable(dlg->GetTableIndex());
    ASSERT_NE(table, nullptr);
    const int rows = table->GetRowCount();
    ASSERT_EQ(rows, 4);
    QWindow* window = frame->windowHandle();
    ASSERT_NE(window, nullptr);
    const auto type = [window](const char* text) {
        for (const char* ch = text; *ch; ++ch) QTest::keyClick(window, *ch);
        QApplication::processEvents();
    };
    struct Case {
        const char* name;
        int gridRow;  // the grid's data rows count from 1
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        int tableRow;
        const char* stored;
    };
    const Case cases[] = {
        {"a row's text cell, Return", 2, Qt::Key_Return, Qt::ControlModifier, 1,
         "Resultat efter finansiella posterab\r\nc"},
        {"a row's text cell, the keypad's Enter", 3, Qt::Key_Enter, Qt::ControlModifier | Qt::KeypadModifier, 2,
         "Balansomslutningab\r\nc"},
        {"the appending row", rows + 1, Qt::Key_Return, Qt::ControlModifier, rows, "ab\r\nc"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CAltGrid* grid = dlg->GetGrid();
        grid->setFocus();
        QApplication::processEvents();
        ASSERT_TRUE(grid->SetCurrentDataCell(c.gridRow, 0));
        QApplication::processEvents();
        type("ab");
        QTest::keyClick(window, c.key, c.modifiers);
        QApplication::processEvents();
        type("c");
        QTest::keyClick(window, Qt::Key_Return);
        QApplication::processEvents();
        EXPECT_EQ(Stored(*dlg, c.tableRow, 0), c.stored);
    }
}

// Every line break of a cell's text is CR LF when it is stored.
TEST(ArTableCellLineBreaksTest, EveryLineBreakBecomesCrLf) {
    struct Case {
        const char* name;
        const char* typed;
        const char* stored;
    };
    const Case cases[] = {
        {"no line break", "2500000", "2500000"},
        {"a line feed", "2500000\n2021", "2500000\r\n2021"},
        {"CR LF stays", "Aktie-\r\nkapital", "Aktie-\r\nkapital"},
        {"a carriage return alone", "a\rb", "a\r\nb"},
        {"a trailing line feed", "2500000\n", "2500000\r\n"},
        {"two line feeds", "a\n\nb", "a\r\n\r\nb"},
        {"LF CR is two breaks", "a\n\rb", "a\r\n\r\nb"},
        {"empty", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(AltCellLineBreaks(c.typed).str(), c.stored);
    }
}

}  // namespace
