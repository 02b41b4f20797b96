// Combo boxes on real widgets: keys, clicks, typing with completion, keyed
// items and the value they hand on, each with the dialog's consent.
#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QLineEdit>

#include "uiframework/ControlsFixture.h"
#include "uiframework/controls/PCombo.h"
#include "uiframework/controls/PEdit.h"
#include "uiframework/controls/PMScroll.h"

namespace {

using Log = std::vector<std::string>;

// Sends keys, clicks and program calls to two combo boxes of a shown dialog, one with an edit part
// and one a plain drop-down list. Each test fills the items, often connects a RecordingValue, and
// then checks the selection, the edit text, the value and the dialog's log. The log lines carry
// the combo's id even when the edit part took the key. Both combos are fixture members, so they
// survive DestroyWindow and can be attached again to a newly created dialog.
class ComboTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dialog.Create());
        ASSERT_TRUE(account.Attach(&dialog, IDC_C_ACCOUNT));
        ASSERT_TRUE(kind.Attach(&dialog, IDC_C_KIND));
        ShowActive(dialog);
    }
    void TearDown() override {
        // An open list is a window of its own in Qt, and this also runs after a test that stopped
        // early, so the list is closed before its dialog goes.
        kind.hidePopup();
        dialog.DestroyWindow();
    }
    Log Lines(int id) const { return LogLinesOf(dialog, id); }
    // Types into the combo's edit part key by key, as the user would.
    void Type(const QString& text) {
        // Only Latin-1 text can be typed this way, as toLatin1 turns other characters into 0. The
        // keys go to the combo, which has to pass them on to its edit part.
        for (const QChar ch : text) QTest::keyClick(&account, ch.toLatin1());
    }
    QString EditText() const { return account.lineEdit()->text(); }
    QString Selected() const { return account.lineEdit()->selectedText(); }

    RecordingDialog dialog{g_controlsTemplate};
    CPCombo account;  // with an edit part
    CPCombo kind;     // drop-down list
};

TEST_F(ComboTest, TheEditPartIsTheProgramsField) {
    EXPECT_TRUE(account.HasEdit());
    ASSERT_NE(account.GetEdit(), nullptr);
    EXPECT_EQ(account.lineEdit(), account.GetEdit());
    // Qt gives an editable combo a completer of its own, which would compete with the completion
    // that SetAutoComplete turns on.
    EXPECT_EQ(account.completer(), nullptr);
    EXPECT_FALSE(kind.HasEdit());
    EXPECT_EQ(dialog.GetDlgItem(IDC_C_ACCOUNT), &account);
}

TEST_F(ComboTest, KeyedItemsBindTheValueToTheKey) {
    // Tabs separate the items and a bar separates text from key, so item 0 is Kontant with key 1
    // and item 1 is Bank with key 2.
    kind.FillFromKeyText("Kontant|1\tBank|2");
    ASSERT_TRUE(kind.HasKeys());
    RecordingValue value("2");
    value.Connect(&kind);
    EXPECT_EQ(kind.currentText(), "Bank");
    EXPECT_EQ(kind.GetItemKey(0), "1");
    // The user picks Kontant: the value receives its key.
    kind.setFocus();
    dialog.log.clear();
    QTest::keyClick(&kind, Qt::Key_Up);
    EXPECT_EQ(kind.currentText(), "Kontant");
    EXPECT_EQ(value.texts, std::vector<CString>{"1"});
    EXPECT_EQ(Lines(IDC_C_KIND), (Log{"query 2008", "changed 2008", "committed 2008", "command 2008 1"}));
    int key = 0;
    // A result of 0 goes with a filled-in key: the text key "1" arrives as the number 1.
    EXPECT_EQ(kind.GetSelKey(key), 0);
    EXPECT_EQ(key, 1);
    // A key no item has selects nothing.
    value.Assign("7");
    EXPECT_EQ(kind.currentIndex(), -1);
    kind.SelectIntKey(2);
    EXPECT_EQ(kind.currentIndex(), 1);
}

TEST_F(ComboTest, ALaterEqualItemWinsAndAnUnknownTextKeepsTheSelection) {
    kind.FillFromText("x\ty\tx");
    RecordingValue value("x");
    value.Connect(&kind);
    // Both item 0 and item 2 equal x, and the later one is selected.
    EXPECT_EQ(kind.currentIndex(), 2);
    value.Assign("y");
    EXPECT_EQ(kind.currentIndex(), 1);
    value.Assign("z");
    // Without keys an unmatched text leaves item 1 selected, whereas a keyed combo goes to -1 for
    // an unknown key.
    EXPECT_EQ(kind.currentIndex(), 1);
}

TEST_F(ComboTest, TypingCompletesFromTheItems) {
    account.FillFromText("Bank\tBanktillgodohavanden\tKassa");
    account.SetAutoComplete(true);
    RecordingValue value("");
    value.Connect(&account);
    dialog.GotoCtrlById(IDC_C_ACCOUNT);
    dialog.log.clear();
    Type("B");
    EXPECT_EQ(EditText(), "Bank");
    // The added part is left selected so that the next key replaces it. Of the two items that
    // begin with B, the first in the list wins.
    EXPECT_EQ(Selected(), "ank");
    EXPECT_EQ(value.text, "Bank");
    // Backspace takes the completion away and completes nothing.
    QTest::keyClick(&account, Qt::Key_Backspace);
    EXPECT_EQ(EditText(), "B");
    // Typing on completes again.
    Type("ankt");
    EXPECT_EQ(EditText(), "Banktillgodohavanden");
    // The typed text is now Bankt, which rules out Bank; the remaining 15 characters are the
    // selected completion.
    EXPECT_EQ(Selected(), "illgodohavanden");
    EXPECT_EQ(value.text, "Banktillgodohavanden");
    // Every change was asked for and reported under the combo's id.
    const Log lines = Lines(IDC_C_ACCOUNT);
    // Six keys were pressed: B, Backspace, a, n, k and t. The completion belongs to the key that
    // caused it and asks no question of its own.
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "query 2007"), 6);
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "changed 2007"), 6);
    // Delete takes a completion away; Enter leaves the typed text as it is
    // and selects nothing by itself.
    account.lineEdit()->selectAll();
    Type("Kas");
    EXPECT_EQ(EditText(), "Kassa");
    QTest::keyClick(&account, Qt::Key_Delete);
    EXPECT_EQ(EditText(), "Kas");
    const std::vector<CString> before = value.texts;
    QTest::keyClick(&account, Qt::Key_Return);
    EXPECT_EQ(EditText(), "Kas");
    EXPECT_EQ(account.GetText(), "Kas");
    EXPECT_EQ(value.texts, before);
}

TEST_F(ComboTest, ARefusingDialogStopsTypingKeysAndClicks) {
    kind.FillFromText("SEK\tEUR\tUSD");
    kind.setCurrentIndex(0);
    account.FillFromText("Bank");
    dialog.allowChange = 0;
    dialog.log.clear();

    // A click opens nothing.
    ClickAt(&kind);
    EXPECT_FALSE(kind.view()->isVisible());
    // The focus and the command line come before the question, so a refusal stops only the opening
    // of the list.
    EXPECT_EQ(Lines(IDC_C_KIND), (Log{"setfocus 2008", "command 2008 3", "query 2008", "refused 2008"}));
    EXPECT_EQ(QApplication::focusWidget(), &kind);
    dialog.log.clear();

    // Keys change nothing.
    QTest::keyClick(&kind, Qt::Key_Down);
    // In a Qt combo a letter key selects an item by its first letter, here USD, and Alt+Down opens
    // the list. Each of the three keys must be asked about exactly once.
    QTest::keyClick(&kind, Qt::Key_U);
    QTest::keyClick(&kind, Qt::Key_Down, Qt::AltModifier);
    EXPECT_EQ(kind.currentIndex(), 0);
    EXPECT_FALSE(kind.view()->isVisible());
    EXPECT_EQ(Lines(IDC_C_KIND), (Log{"query 2008", "refused 2008", "query 2008", "refused 2008", "query 2008", "refused 2008"}));

    // Typed text is refused through the edit, under the combo's id.
    dialog.GotoCtrlById(IDC_C_ACCOUNT);
    dialog.log.clear();
    Type("B");
    EXPECT_EQ(EditText(), "");
    EXPECT_EQ(Lines(IDC_C_ACCOUNT), (Log{"query 2007", "refused 2007"}));
}

TEST_F(ComboTest, AnAllowedClickOpensTheList) {
    kind.FillFromText("SEK\tEUR");
    dialog.log.clear();
    ClickAt(&kind);
    EXPECT_TRUE(kind.view()->isVisible());
    // Opening the list is asked for but changes nothing yet, so no changed or committed line
    // follows.
    EXPECT_EQ(Lines(IDC_C_KIND), (Log{"setfocus 2008", "command 2008 3", "query 2008"}));
    kind.hidePopup();
}

TEST_F(ComboTest, AnInvalidEditPartMakesTheComboInvalid) {
    ASSERT_TRUE(dialog.IsCtrlValid(IDC_C_ACCOUNT));
    account.GetEdit()->SetFlags(PEF_INT | PEF_EDITABLE);
    // Text set by the program is taken even though it does not fit the integer field; the edit
    // part's verdict then becomes the combo's. A combo without an edit part stays valid.
    account.SetText("12a");
    EXPECT_EQ(account.QueryValid(), PISVALID_INVALID);
    EXPECT_FALSE(dialog.IsCtrlValid(IDC_C_ACCOUNT));
    EXPECT_EQ(kind.QueryValid(), PISVALID_VALID);
}

TEST_F(ComboTest, ProgramTextsAndTheItemsAroundThem) {
    kind.FillFromText("SEK\tEUR");
    kind.SetText("EUR");
    EXPECT_EQ(kind.currentIndex(), 1);
    kind.SetText("NOK");  // not in the list: nothing selected, nothing held
    // SetText with an unknown text clears the selection, while an unknown text assigned through a
    // connected value keeps it.
    EXPECT_EQ(kind.currentIndex(), -1);
    EXPECT_EQ(kind.GetValueTextHeld(), "");
    account.SetText("Kassa");
    EXPECT_EQ(EditText(), "Kassa");
    // An item equal to the held text is selected as it comes.
    EXPECT_EQ(account.AddString("kassa"), 0);
    EXPECT_EQ(account.currentIndex(), 0);
    // Positions past the end are answered with -1; the list holds a single item here.
    EXPECT_EQ(account.InsertString(5, "x"), -1);
    EXPECT_EQ(account.DeleteString(3), -1);
    EXPECT_EQ(account.DeleteString(0), 0);
    account.AddStringKey("Bank", 1930);
    account.ResetContent(true);
    EXPECT_EQ(account.count(), 0);
    EXPECT_FALSE(account.HasKeys());
    EXPECT_EQ(EditText(), "Kassa");
    const PComboKeyString table[] = {{1, "Ett"}, {2, "Två"}, {-1, nullptr}, {3, "Tre"}};
    kind.AddKeyedStrings(table);
    // The row with -1 ends the table, so Tre is never added. Ett and Två follow SEK and EUR at
    // positions 2 and 3, which makes four items.
    EXPECT_EQ(kind.FindKey("2"), 3);
    EXPECT_EQ(kind.count(), 4);
}

TEST_F(ComboTest, LongItemsAreHandledWhole) {
    // The two items differ only from character 151 on, so a comparison that stopped at 150 could
    // not tell them apart.
    const CString common(CString('k', 150));
    const CString first = common + CString('a', 50);
    const CString second = common + CString('b', 50);
    account.AddString(first);
    account.AddString(second);
    account.AdjustDroppedWidth();
    EXPECT_GT(account.GetDroppedWidth(), account.width());
    RecordingValue value("");
    value.Connect(&account);
    value.Assign(second.c_str());
    EXPECT_EQ(account.currentIndex(), 1);
    account.SetAutoComplete(true);
    dialog.GotoCtrlById(IDC_C_ACCOUNT);
    account.lineEdit()->setText(ToQString(common + "b"));
    account.lineEdit()->setCursorPosition(151);
    // The text is 150 times k and one b, with the cursor behind it at 151. Completion fills it up
    // to the 200 characters of the second item and selects the last 49.
    EXPECT_EQ(ComboAutoComplete(&account, 150), 151);
    EXPECT_EQ(FromQString(EditText()), second);
    EXPECT_EQ(Selected().size(), 49);
}

TEST_F(ComboTest, TheListGoesWithTheWindowAndTheTextStays) {
    kind.FillFromKeyText("Kontant|1\tBank|2");
    kind.setCurrentIndex(1);
    account.SetText("Kassa");
    dialog.DestroyWindow();
    EXPECT_EQ(kind.GetLastSelection(), 1);
    EXPECT_EQ(kind.count(), 0);
    EXPECT_FALSE(kind.HasKeys());
    // Kassa matched no item, so there is no selection to remember; the text is held separately and
    // shows up again in the new edit part.
    EXPECT_EQ(account.GetLastSelection(), -1);
    EXPECT_EQ(account.GetValueTextHeld(), "Kassa");
    // Shown again, the combos are attached anew.
    ASSERT_TRUE(dialog.Create());
    ASSERT_TRUE(account.Attach(&dialog, IDC_C_ACCOUNT));
    ASSERT_TRUE(kind.Attach(&dialog, IDC_C_KIND));
    EXPECT_EQ(EditText(), "Kassa");
}

}  // namespace
