// Type-ahead search in a list, offscreen: a typed letter opens the search
// box over the sort column, every change searches, Esc goes back, Enter and
// a click elsewhere keep the entry found.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QTest>

#include "GuiTestApp.h"
#include "foundation/env/ScriptedMessageOutput.h"
#include "uiframework/list/ColumnListFixture.h"
#include "uiframework/list/ListHeaderDlg.h"
#include "uiframework/text/QtText.h"

namespace {

// Drives a column list and its search box with simulated keys, then reads the list's selection,
// scroll position and focus to judge the result. The fixture sorts the list by column 1 and
// chooses row 0; a key sent to the list creates the box, which is then looked up among the
// application's top-level widgets rather than asked from the list. Further keys go to the box's
// edit field. A box counts as open only while it is visible and not closing, so the tests run
// pending events before they expect it gone.
CListHeaderDlg* OpenBox() {
    for (QWidget* w : QApplication::topLevelWidgets()) {
        auto* box = dynamic_cast<CListHeaderDlg*>(w);
        if (box && box->isVisible() && !box->IsClosing()) return box;
    }
    return nullptr;
}

// The box must not be null, since it is dereferenced here. The result is null if the control is no
// QLineEdit.
QLineEdit* BoxEdit(CListHeaderDlg* box) { return qobject_cast<QLineEdit*>(box->GetDlgItem(IDC_LIST_SEARCH_EDIT)); }

TEST(ListSearchBoxField, IsTheProgramsEditFieldForText) {
    EnsureGuiApp();
    CColumnList list;
    CListHeaderDlg* box = new CListHeaderDlg;
    ASSERT_TRUE(box->Open(nullptr, &list, 0, QPoint(10, 10), "Konto", 'a'));
    CPEditBase* field = GetPEdit(box->GetDlgItem(IDC_LIST_SEARCH_EDIT));
    ASSERT_NE(field, nullptr);
    // The mask leaves other flags out of the comparison: the kind must be text, the editable bit
    // set and the read-only bit clear.
    EXPECT_EQ(field->GetFlags() & (PEF_KIND_MASK | PEF_EDITABLE | PEF_READONLY), unsigned(PEF_EDITABLE | PEF_TEXT));
    EXPECT_EQ(field->GetText(), CString("a"));
    // No fixture clears up here, so the box goes by hand, before the list whose address it was
    // given.
    delete box;
}

class ListSearchBox : public GuiTest {
protected:
    void SetUp() override {
        EnsureGuiApp();
        ASSERT_TRUE(dialog.Build(SampleColumns()));
        // A short list, so that a search scrolls it.
        dialog.list.resize(dialog.list.width(), 5 * dialog.list.sizeHintForRow(0) + 2 * dialog.list.frameWidth());
        ShowActiveWindow(dialog);
        // Sorted by name, the first entry chosen, the focus in the list.
        dialog.list.SortByColumn(1, false);
        // Chosen after the sort, because the index counts rows as they stand then.
        dialog.list.SetCurSel(0);
        dialog.list.SetTopIndex(0);
        dialog.list.setFocus();
        QApplication::processEvents();
        ASSERT_TRUE(dialog.list.hasFocus());
    }
    void TearDown() override {
        // Pending events run first; boxes a test left open are deleted while the dialog still
        // exists.
        QApplication::processEvents();
        DeleteSearchBoxes();
    }

    // Gives the name in column 1, or an empty string when nothing is selected, so the tests
    // compare names instead of row numbers.
    CString Selected() const {
        const int item = dialog.list.GetCurSel();
        return item < 0 ? CString() : dialog.list.GetColumnText(item, 1);
    }

    // Declared before the dialog, so it is destroyed after it.
    CScriptedMessageOutput output;
    CListOwnerDlg dialog;
};

TEST_F(ListSearchBox, ALetterOpensTheBoxAndMoreLettersNarrow) {
    QTest::keyClick(&dialog.list, Qt::Key_K, Qt::NoModifier);
    CListHeaderDlg* box = OpenBox();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->GetColumn(), 1);  // the sort column
    QLineEdit* edit = BoxEdit(box);
    ASSERT_NE(edit, nullptr);
    EXPECT_EQ(edit->text(), QStringLiteral("k"));
    EXPECT_EQ(Selected(), CString("Kassa"));
    // Shown and activated, the field keeps its caret after the letter.
    ShowActiveWindow(*box);
    ASSERT_TRUE(edit->hasFocus());
    EXPECT_EQ(edit->cursorPosition(), 1);
    // A selected "k" would be replaced by the next letter, giving "u" instead of "ku".
    EXPECT_FALSE(edit->hasSelectedText());

    QTest::keyClick(edit, Qt::Key_U);
    EXPECT_EQ(edit->text(), QStringLiteral("ku"));
    EXPECT_EQ(Selected(), CString("Kundfordringar hos koncernföretag i Sverige och utlandet"));
    EXPECT_EQ(output.beeps, 0);
    QTest::keyClick(edit, Qt::Key_X);
    EXPECT_EQ(output.beeps, 1);  // nothing matches "kux": a beep, the selection stays
    EXPECT_EQ(Selected(), CString("Kundfordringar hos koncernföretag i Sverige och utlandet"));
    EXPECT_GT(dialog.list.selectionNotices, 0);
}

TEST_F(ListSearchBox, EscapeRestoresTheSelectionAndTheScrollPosition) {
    QTest::keyClick(&dialog.list, Qt::Key_M, Qt::NoModifier);
    CListHeaderDlg* box = OpenBox();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(Selected(), CString("Momsredovisning"));
    // Without a real scroll here, a top index of 0 after Esc would prove nothing.
    ASSERT_GT(dialog.list.GetTopIndex(), 0);
    QTest::keyClick(BoxEdit(box), Qt::Key_Escape);
    QApplication::processEvents();
    EXPECT_EQ(OpenBox(), nullptr);
    EXPECT_EQ(dialog.list.GetCurSel(), 0);
    EXPECT_EQ(dialog.list.GetTopIndex(), 0);
    EXPECT_TRUE(dialog.list.hasFocus());
}

TEST_F(ListSearchBox, EnterKeepsTheEntryAndTheFocusGoesBackToTheList) {
    QTest::keyClick(&dialog.list, Qt::Key_L, Qt::NoModifier);
    CListHeaderDlg* box = OpenBox();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(Selected(), CString("Leverantörsskulder"));
    // The text is now "lo", which "Leverantörsskulder" no longer matches, so the selection moves
    // on.
    QTest::keyClick(BoxEdit(box), Qt::Key_O);
    EXPECT_EQ(Selected(), CString("Lokalhyra"));
    QTest::keyClick(BoxEdit(box), Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_EQ(OpenBox(), nullptr);
    EXPECT_EQ(Selected(), CString("Lokalhyra"));
    EXPECT_TRUE(dialog.list.hasFocus());
}

TEST_F(ListSearchBox, AClickElsewhereClosesTheBoxAndKeepsTheEntry) {
    QTest::keyClick(&dialog.list, Qt::Key_I, Qt::NoModifier);
    CListHeaderDlg* box = OpenBox();
    ASSERT_NE(box, nullptr);
    ShowActiveWindow(*box);
    ASSERT_TRUE(box->isActiveWindow());
    // Activating the dialog stands in for the click. The box had to be active first, or it would
    // have no activation to lose.
    ShowActiveWindow(dialog);
    QApplication::processEvents();
    EXPECT_EQ(OpenBox(), nullptr);
    EXPECT_EQ(Selected(), CString("Inventarier"));
}

TEST_F(ListSearchBox, TheCurrentEntryStaysWhenItMatchesAlready) {
    dialog.list.SetCurSel(4);  // Kassa
    QTest::keyClick(&dialog.list, Qt::Key_K, Qt::NoModifier);
    ASSERT_NE(OpenBox(), nullptr);
    // A search that began at the next row would leave Kassa for a later name with "k".
    EXPECT_EQ(dialog.list.GetCurSel(), 4);
}

TEST_F(ListSearchBox, NoBoxWithoutSearchOrWhenTheOwnerRefuses) {
    dialog.list.SetHeaderStyle(LHS_NOSEARCH);
    QTest::keyClick(&dialog.list, Qt::Key_K, Qt::NoModifier);
    EXPECT_EQ(OpenBox(), nullptr);
    // The key still reaches the list once; only the box stays away.
    EXPECT_EQ(dialog.list.keysReceived, 1);
}

TEST_F(ListSearchBox, TheBoxSearchesTheColumnItWasOpenedOver) {
    // The header opens it over column 0, the account numbers, with "2":
    // the current entry (Aktiekapital, 2081) matches already.
    ASSERT_TRUE(dialog.list.GetHeader()->ShowColumnDialog(0, '2'));
    CListHeaderDlg* box = OpenBox();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(dialog.list.GetColumnText(dialog.list.GetCurSel(), 0), CString("2081"));
    // "24" no longer fits 2081, so the search moves to 2440 by account number, although the list
    // is sorted by name.
    QTest::keyClick(BoxEdit(box), Qt::Key_4);
    EXPECT_EQ(dialog.list.GetColumnText(dialog.list.GetCurSel(), 0), CString("2440"));
    EXPECT_FALSE(dialog.list.GetHeader()->ShowColumnDialog(7, 0));
}

}  // namespace
