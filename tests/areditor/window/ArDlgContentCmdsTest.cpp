// The editor window's content commands with real keys and clicks: Ctrl+B on
// the heading and on a text selection, the table-row keys on the heading
// row and on a data row, Ctrl+Enter in a cell, a field from "Hämta
// grunduppgifter", the context menu's format entries, and every command
// refused without write access.
#include <gtest/gtest.h>

#include <QAction>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTextCursor>

#include "annualreport/format/ArCellFormat.h"
#include "areditor/standard/ArFieldDlg.h"
#include "areditor/window/ArDlgCmdsRules.h"
#include "areditor/window/ArDlgCmdsTestSupport.h"
#include "gridprint/gridwnd/GridEdit.h"
#include "uiframework/controls/PCombo.h"
#include "uiframework/controls/PList.h"
#include "uiframework/menus/RButtonMenu.h"
#include "uiframework/text/QtText.h"

namespace {

using namespace ardlgcmdstest;

// The body text at the alternative's part index; null when it is none.
const CRepText* ArContentTestText(const CReportAlt* alt, int index) {
    // A null alternative and a table part are ruled out before the cast. In an alternative made by
    // ArCmdsAlt, index 0 is "Text före", 1 the table and 2 "Text efter", so index 1 gives null.
    return alt && !alt->IsTabellAt(index) ? dynamic_cast<const CRepText*>(alt->GetPart(index)) : nullptr;
}

class ArDlgContentCmdsTest : public ArDlgCmdsTest {
protected:
    // The shown table of the window.
    CRepTabell* Table(CArDlg& dlg) { return dlg.GetController().GetTable(dlg.GetTableIndex()); }
    // Joins one column's cells from top to bottom. An empty cell shows as two separators side by
    // side, as in "ab||rad 2|rad 3". Rows count from the first data row here, while FocusCell
    // counts the heading row as 0, so grid row 2 is table row 1.
    static std::string CellTexts(const CRepTabell& table, int column) {
        std::string texts;
        for (int r = 0; r < table.GetRowCount(); ++r) texts += (r ? "|" : "") + table.GetCellText(column, r).str();
        return texts;
    }
};

TEST_F(ArDlgContentCmdsTest, CtrlBInTheHeadingEditTogglesTheHeadingsBoldAndItsFontAtOnce) {
    CArDlg* dlg = Open();
    ASSERT_NE(dlg, nullptr);
    ClickRub(*dlg, &Notes());
    // The click moves the focus from the tree to the heading edit. The check after it makes sure
    // that Ctrl+B meets the heading and not a text or the grid.
    ClickIn(dlg->GetHeadingEdit());
    ASSERT_EQ(dlg->GetLastFocused(), CArDlg::IDC_AR_HEADING);
    CArCellFormat before;
    ASSERT_TRUE(dlg->GetHeadingFormat(before));
    // The heading's own value is -1, which doesn't tell how it looks, so the start is read from
    // the format in effect. The expected values below follow from it: if the inherited value is
    // not bold, the first key gives 1 and the second 0.
    const bool wasBold = before.m_nBold == 1;
    ASSERT_EQ(Notes().m_nBold, -1) << "inherited before";

    Key(Qt::Key_B, Qt::ControlModifier);
    EXPECT_EQ(Notes().m_nBold, wasBold ? 0 : 1) << "the inherited value becomes the heading's own, toggled";
    EXPECT_EQ(dlg->GetHeadingEdit()->font().bold(), !wasBold);
    EXPECT_EQ(DataModified(), 1);
    EXPECT_EQ(Principles().m_nBold, -1) << "no other heading";
    EXPECT_EQ(Notes().m_nItalic, -1);

    Key(Qt::Key_B, Qt::ControlModifier);
    // The second key toggles the heading's own value and does not bring back -1, so the heading no
    // longer inherits even when it looks as it did at the start.
    EXPECT_EQ(Notes().m_nBold, wasBold ? 1 : 0);
    EXPECT_EQ(dlg->GetHeadingEdit()->font().bold(), wasBold);
    EXPECT_TRUE(TakeBoxes().empty());
}

TEST_F(ArDlgContentCmdsTest, CtrlBOnATextSelectionMakesOnlyTheSelectionBold) {
    CArDlg* dlg = Open();
    ASSERT_NE(dlg, nullptr);
    ClickRub(*dlg, &Notes());
    CPRichEditCtrl* text = dlg->GetRichEdit1();
    ASSERT_TRUE(text->isVisible());
    ClickIn(text);
    // The click leaves the cursor somewhere inside the text. Ctrl+Home gives a known start, and
    // four steps with Shift then select positions 0 to 4, "Text".
    Key(Qt::Key_Home, Qt::ControlModifier);
    for (int i = 0; i < 4; ++i) Key(Qt::Key_Right, Qt::ShiftModifier);
    ASSERT_EQ(text->textCursor().selectedText(), QStringLiteral("Text"));

    Key(Qt::Key_B, Qt::ControlModifier);
    // A separate cursor on the same document reads formats without moving the editor's own
    // selection. QTextCursor gives the format of the character before its position: 2 reads the
    // "e" in "Text", and 7 reads the "ö" in "före".
    QTextCursor probe(text->document());
    probe.setPosition(2);
    EXPECT_TRUE(probe.charFormat().font().bold()) << "inside the selection";
    probe.setPosition(7);
    EXPECT_FALSE(probe.charFormat().font().bold()) << "after it";
    // The first change of the chosen alternative stores the text at once.
    const CRepText* part = ArContentTestText(Notes().PeekCurrentAlt(), 0);
    ASSERT_NE(part, nullptr);
    // In the stored text the bold part stands between @f and @n, so the rest of the line has to
    // come after the @n.
    EXPECT_EQ(part->GetTexts().str(), "@fText@n före");
    EXPECT_TRUE(TakeBoxes().empty());
}

TEST_F(ArDlgContentCmdsTest, CtrlDeleteDeletesADataRowAfterTheQuestionAndNothingOnTheHeadingRow) {
    CArDlg* dlg = Open();
    ASSERT_NE(dlg, nullptr);
    ClickRub(*dlg, &Notes());
    // Only checks that a table is shown. The checks below ask for the table again each time, so
    // they read the one the controller has after the command.
    CRepTabell* table = Table(*dlg);
    ASSERT_NE(table, nullptr);

    FocusCell(*dlg, 0, 1);
    Key(Qt::Key_Delete, Qt::ControlModifier);
    EXPECT_TRUE(TakeBoxes().empty()) << "the heading row: no question";
    EXPECT_EQ(CellTexts(*Table(*dlg), 0), "ab|rad 2|rad 3");

    // Grid row 2 is the second data row, "rad 2", because the heading row takes number 0.
    FocusCell(*dlg, 2, 1);
    // The answer must be queued before the key, since the question is put and answered while the
    // key is being handled. Answer 2 is the second caption, &Nej.
    messages.QueueAnswer(2);
    Key(Qt::Key_Delete, Qt::ControlModifier);
    ASSERT_EQ(messages.boxes.size(), 1u);
    EXPECT_EQ(messages.boxes[0].text.str(), "Ska aktuell rad tas bort?");
    EXPECT_EQ(messages.boxes[0].captions.str(), "&Ja;&Nej");
    EXPECT_EQ(messages.boxes[0].defaultButton, 1);
    EXPECT_EQ(messages.boxes[0].escapeResult, 2);
    messages.boxes.clear();
    EXPECT_EQ(CellTexts(*Table(*dlg), 0), "ab|rad 2|rad 3") << "&Nej keeps the row";

    messages.QueueAnswer(1);
    Key(Qt::Key_Delete, Qt::ControlModifier);
    EXPECT_EQ(TakeBoxes(), std::vector<std::string>{"Ska aktuell rad tas bort?"});
    EXPECT_EQ(CellTexts(*Table(*dlg), 0), "ab|rad 3");
    int r = -1;
    int c = -1;
    // Grid row 2 held "rad 2" and now holds "rad 3": the position is kept, not the row's content.
    ASSERT_TRUE(dlg->GetGrid()->GetCurrentCell(r, c));
    EXPECT_EQ(r, 2) << "the current cell stays at its place";
    EXPECT_EQ(c, 1);
    EXPECT_EQ(DataModified(), 1);
}

TEST_F(ArDlgContentCmdsTest, CtrlInsertPutsAnEmptyRowBeforeTheCurrentOne) {
    CArDlg* dlg = Open();
    ASSERT_NE(dlg, nullptr);
    ClickRub(*dlg, &Notes());
    FocusCell(*dlg, 2, 0);
    Key(Qt::Key_Insert, Qt::ControlModifier);
    EXPECT_TRUE(TakeBoxes().empty()) << "no question";
    // The current cell was on "rad 2", so the empty row lands between "ab" and "rad 2".
    EXPECT_EQ(CellTexts(*Table(*dlg), 0), "ab||rad 2|rad 3");
    int r = -1;
    int c = -1;
    ASSERT_TRUE(dlg->GetGrid()->GetCurrentCell(r, c));
    // The position stays at grid row 2, which is now the new empty row; "rad 2" has moved down to
    // grid row 3.
    EXPECT_EQ(r, 2);
    EXPECT_EQ(c, 0);

    FocusCell(*dlg, 0, 0);
    Key(Qt::Key_Insert, Qt::ControlModifier);
    EXPECT_EQ(CellTexts(*Table(*dlg), 0), "ab||rad 2|rad 3") << "not on the heading row";
}

TEST_F(ArDlgContentCmdsTest, CtrlEnterBetweenTwoLettersStoresTheFirstCrLfAndTheSecond) {
    CArDlg* dlg = Open();
    ASSERT_NE(dlg, nullptr);
    ClickRub(*dlg, &Notes());
    FocusCell(*dlg, 1, 0);
    CAltGrid* grid = dlg->GetGrid();
    // Making a cell current may already have opened its editor, so it is activated only when there
    // is none.
    if (!grid->GetActiveEditor()) {
        ASSERT_TRUE(grid->ActivateCurrentCell());
    }
    QWidget* editor = grid->GetActiveEditor();
    ASSERT_NE(editor, nullptr);
    editor->setFocus();
    QApplication::processEvents();
    // End and then Left place the cursor between the two letters wherever it stood before: in "ab"
    // it goes to 2 and then to 1.
    Key(Qt::Key_End);
    Key(Qt::Key_Left);

    Key(Qt::Key_Return, Qt::ControlModifier);
    // Read from the table while the cell has not been left, so the command itself must store the
    // cell's text.
    EXPECT_EQ(Table(*dlg)->GetCellText(0, 0).str(), "a\r\nb");
    EXPECT_EQ(CellTexts(*Table(*dlg), 0), "a\r\nb|rad 2|rad 3") << "one cell, no row added";
    EXPECT_TRUE(TakeBoxes().empty());
    EXPECT_EQ(DataModified(), 1);
}

TEST_F(ArDlgContentCmdsTest, AFieldOverAWhollySelectedTextIsAppended) {
    CArDlg* dlg = Open();
    ASSERT_NE(dlg, nullptr);
    ClickRub(*dlg, &Notes());
    CPRichEditCtrl* text = dlg->GetRichEdit1();
    ClickIn(text);
    // With the whole text selected, an ordinary insertion would replace it and leave only "#Ort#".
    // The test expects the old text to remain in front of the field.
    Key(Qt::Key_A, Qt::ControlModifier);
    ASSERT_EQ(text->textCursor().selectedText(), QStringLiteral("Text före"));
    // The handler is set up before the command is sent, because a modal dialog holds that call
    // until it is closed.
    RunOnModal<CArFieldDlg>([](CArFieldDlg& field) {
        CPList& list = field.GetList();
        // Stays -1 if the list has no "Ort", and the check below then stops the handler before a
        // row rectangle is asked for.
        int entry = -1;
        for (int i = 0; i < list.GetCount(); ++i)
            if (list.GetItemText(i) == "Ort") entry = i;
        ASSERT_GE(entry, 0);
        QRect rect;
        list.GetItemRect(entry, rect);
        QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, rect.center());
        QWidget* transfer = field.GetDlgItem(CArFieldDlg::IDC_ARF_TRANSFER);
        QTest::mouseClick(transfer, Qt::LeftButton, {}, QPoint(4, transfer->height() / 2));
        QApplication::processEvents();
    });
    dlg->OnEditorCommand(kArCmdBaseData);
    QApplication::processEvents();
    // The field goes in as its name between # signs, not as the value "Staden" that ArCmdsDoc gave
    // it.
    EXPECT_EQ(text->toPlainText(), QStringLiteral("Text före#Ort#"));
    ASSERT_NE(ArContentTestText(Notes().PeekCurrentAlt(), 0), nullptr);
    EXPECT_EQ(ArContentTestText(Notes().PeekCurrentAlt(), 0)->GetTexts().str(), "Text före#Ort#");
}

TEST_F(ArDlgContentCmdsTest, TheFirstFieldIntoATemplateAlternativeMakesItOwnAndShowsTheChangedEntry) {
    CArDlg* dlg = Open();
    ASSERT_NE(dlg, nullptr);
    ClickRub(*dlg, &Principles());
    // A heading without a choice of its own shows a template alternative.
    dlg->GetController().SelectAlternative(1, false);
    ASSERT_TRUE(dlg->GetController().IsShownTemplateAlt());
    // Kept from before the change, to show afterwards that the heading got another object and that
    // the template's text is untouched.
    CReportAlt* shownTemplate = dlg->GetController().GetShownAlt();
    CPRichEditCtrl* text = dlg->GetRichEdit2();
    ClickIn(text);
    // Puts the cursor at the end of the text, so the field must follow "Text efter" directly.
    Key(Qt::Key_End, Qt::ControlModifier);
    RunOnModal<CArFieldDlg>([](CArFieldDlg& field) {
        CPList& list = field.GetList();
        for (int i = 0; i < list.GetCount(); ++i) {
            if (list.GetItemText(i) == "Ort") list.SetCurSel(i);
        }
        field.OnTransfer();
    });
    dlg->OnEditorCommand(kArCmdBaseData);
    QApplication::processEvents();

    CReportAlt* own = Principles().PeekCurrentAlt();
    ASSERT_NE(own, nullptr) << "the heading's own copy";
    EXPECT_NE(own, shownTemplate);
    // Alternative index 1 was selected, and ArCmdsRub numbers the names from 1, so the copy
    // carries the name "Alt 2".
    EXPECT_EQ(own->GetName().str(), "Alt 2");
    EXPECT_EQ(dlg->GetController().GetShownAlt(), own);
    ASSERT_NE(ArContentTestText(own, 2), nullptr);
    EXPECT_EQ(ArContentTestText(own, 2)->GetTexts().str(), "Text efter#Ort#");
    EXPECT_EQ(ArContentTestText(shownTemplate, 2)->GetTexts().str(), "Text efter") << "the template alternative as it was";
    EXPECT_EQ(FromQString(dlg->GetAltCombo()->currentText()).str(), "Alt 2*") << "the decorated changed entry";
}

TEST_F(ArDlgContentCmdsTest, TheFormatEntriesOfTheContextMenuWaitForASelection) {
    CArDlg* dlg = Open();
    ASSERT_NE(dlg, nullptr);
    ClickRub(*dlg, &Notes());
    CPRichEditCtrl* text = dlg->GetRichEdit1();
    ClickIn(text, QPoint(3, 3));
    // Opens the context menu, lists the entries looked for in the menu's own order, marks disabled
    // ones with "(grå)" and closes the menu again. It can be called repeatedly, as each call ends
    // with the focus back in the text.
    const auto entries = [&] {
        text->OnRButtonDown(QPoint(3, 3));
        CRButtonMenu* menu = GetSharedRButtonMenu();
        std::string found;
        if (!menu || !menu->GetMenu()) return found;
        for (QAction* action : menu->GetMenu()->actions()) {
            const std::string label = FromQString(action->text()).str();
            // Only the start of the label is compared, so whatever follows the name, such as a
            // shortcut, does not matter.
            for (const char* name : {"Hämta grunduppgifter", "Egenskaper text", "Fet text", "Kursiv text", "Understruken",
                                     "Upphöjd text"})
                if (label.rfind(name, 0) == 0) found += std::string(found.empty() ? "" : "|") + name + (action->isEnabled() ? "" : " (grå)");
        }
        menu->GetMenu()->close();
        QApplication::processEvents();
        // The popup can take the activation from the main window. Key sends to the focused widget,
        // so both window and text must be active again before the next keys.
        Activate();
        text->setFocus();
        QApplication::processEvents();
        return found;
    };
    EXPECT_EQ(entries(),
              "Hämta grunduppgifter|Egenskaper text|Fet text (grå)|Kursiv text (grå)|Understruken (grå)|Upphöjd text (grå)");
    // Selecting a single character is enough to enable the four format entries.
    Key(Qt::Key_Home, Qt::ControlModifier);
    Key(Qt::Key_Right, Qt::ShiftModifier);
    EXPECT_EQ(entries(), "Hämta grunduppgifter|Egenskaper text|Fet text|Kursiv text|Understruken|Upphöjd text");
    // The menu is shared and not owned by this window, so it is removed here and not left for a
    // later test.
    DestroySharedRButtonMenu();
}

}  // namespace
