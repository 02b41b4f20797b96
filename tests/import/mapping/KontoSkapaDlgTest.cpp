// The account dialog "Koppla konto" offscreen over the shipped templates and
// the program's own base chart: what it opens with, where the base accounts
// land, the split account, the checks of OK with their messages and focus,
// and a locked closing; the picture konto_skapa_split.png.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QTest>

#include <string>
#include <vector>

#include "GuiTestApp.h"
#include "ShippedGroupFixture.h"
#include "import/ImportTestSupport.h"
#include "import/mapping/KontoSkapaDlg.h"
#include "uiframework/controls/PCombo.h"
#include "uiframework/controls/PEdit.h"
#include "uiframework/controls/PMScroll.h"  // the fields' spin-strip getter needs the whole class
#include "uiframework/text/QtText.h"

namespace {

// Builds one row of the list the dialog opens on. The flags d and k mark the debit or credit side
// of a split account, which has one row for each side.
CKontoplanKontoInfo Row(int konto, const char* namn, int bas, int kredit, bool d = false, bool k = false) {
    CKontoplanKontoInfo row;
    row.m_nKonto = konto;
    row.m_strNamn = namn;
    row.m_nBaskonto = bas;
    row.m_nKreditBaskonto = kredit;
    row.m_bD = d;
    row.m_bK = k;
    return row;
}

// Fixture that drives the dialog as a user would: Open shows it on one of the prepared rows, Type,
// Choose and the click helpers change it, and the getters read what the controls then show. Events
// are processed after each action, so that a test reads the settled state. Message boxes are
// collected in messages and not shown, which lets OK be tested without anyone answering.
class KontoSkapaDlgTest : public importtest::ImportTest {
protected:
    void SetUp() override {
        ImportTest::SetUp();
        shippedgroup::BuildShippedGroup(group, "RrkTab.mal", "BrTab.mal", 1, 2);
        // Tests pick rows by index, so the order matters: 0 has one base account, 1 and 2 are the
        // debit and credit sides of 2641, 3 has no base account, and 4 has a credit account of 0.
        rows = {Row(1930, "Bank", 1930, -1),           Row(2641, "Moms", 2640, 2650, true),
                Row(2641, "Moms", 2640, 2650, false, true), Row(4000, "Inköp", -1, -1),
                Row(5010, "Lokalhyra", 5010, 0)};
    }
    // The dialog goes before the base fixture is torn down, window first and then the object.
    void TearDown() override {
        if (dialog && dialog->IsWindowCreated()) dialog->DestroyWindow();
        dialog.reset();
        ImportTest::TearDown();
    }
    // May be called repeatedly in a test; an open window is destroyed before the new dialog takes
    // its place.
    void Open(int row) {
        if (dialog && dialog->IsWindowCreated()) dialog->DestroyWindow();
        dialog = std::make_unique<CKontoSkapaDlg>(rows, row);
        dialog->SetKontoplanTyp(2);
        ASSERT_TRUE(dialog->Create());
        // The window must be active, as Qt reports no focus widget otherwise and the focus checks
        // would fail.
        ShowActiveWindow(*dialog);
        QApplication::processEvents();
        // Messages up to this point are dropped, so tests count just those that follow opening.
        messages.boxes.clear();
    }
    // Gives null when the id is missing or belongs to another kind of control.
    CPEdit* Edit(int id) const { return dynamic_cast<CPEdit*>(dialog->GetDlgItem(id)); }
    CPCombo* Combo(int id) const { return dynamic_cast<CPCombo*>(dialog->GetDlgItem(id)); }
    std::string Text(int id) const { return dialog->GetItemText(id).str(); }
    // Asks whether the control would be visible if the dialog were, so the answer concerns the
    // control's own state and not the window's.
    bool Shown(int id) const { return dialog->GetDlgItem(id)->isVisibleTo(dialog.get()); }
    bool Enabled(int id) const { return dialog->GetDlgItem(id)->isEnabled(); }
    void Type(int id, const char* text) {
        CPEdit* edit = Edit(id);
        ASSERT_NE(edit, nullptr) << id;
        edit->setFocus();
        // Selected first, so that typing replaces the old text and doesn't add to it.
        edit->selectAll();
        // Typing an empty string sends no keys and would leave the old text; Delete removes the
        // selection.
        if (*text == '\0') {
            QTest::keyClick(edit, Qt::Key_Delete);
        } else {
            QTest::keyClicks(edit, QString::fromUtf8(text));
        }
        QApplication::processEvents();
    }
    // A choice made in the drop-down: the entry beginning with the text, or
    // the text itself when none does.
    void Choose(int id, const char* text) {
        CPCombo* combo = Combo(id);
        ASSERT_NE(combo, nullptr) << id;
        const int entry = combo->findText(QString::fromUtf8(text), Qt::MatchStartsWith);
        // An empty prefix matches the first entry, so empty text is kept out of this branch and
        // clears the field below instead.
        if (entry >= 0 && *text != '\0') {
            combo->setCurrentIndex(entry);
            // Qt emits activated only for a user's choice, not for setCurrentIndex, so the signal
            // is sent by hand.
            emit combo->activated(entry);
        } else {
            combo->SetText(FromQString(QString::fromUtf8(text)));
        }
        QApplication::processEvents();
    }
    // Toggles the box, so the same call splits an account or clears its split. A disabled box
    // ignores the click.
    void ClickSplit() {
        auto* box = qobject_cast<QAbstractButton*>(dialog->GetDlgItem(IDC_KONTO_DELAT));
        ASSERT_NE(box, nullptr);
        box->click();
        QApplication::processEvents();
    }
    void ClickOk() {
        auto* ok = qobject_cast<QAbstractButton*>(dialog->GetDlgItem(IDC_KONTO_OK));
        ASSERT_NE(ok, nullptr);
        ok->click();
        QApplication::processEvents();
    }

    importtest::RealComponent component;
    std::vector<CKontoplanKontoInfo> rows;
    std::unique_ptr<CKontoSkapaDlg> dialog;
};

}  // namespace

TEST_F(KontoSkapaDlgTest, AnAccountWithOneBaseAccount) {
    Open(0);
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Koppla konto"));
    EXPECT_EQ(Text(IDC_KONTO_NR), "1930");
    EXPECT_EQ(Text(IDC_KONTO_NAMN), "Bank");
    // Opening with the bare number 1930 shows the number together with its name from the base
    // chart.
    EXPECT_EQ(Combo(IDC_KONTO_BASKONTO)->GetText(), CString("1930 Företagskonto/checkkonto/affärskonto"));
    EXPECT_EQ(Combo(IDC_KONTO_BASKONTO)->currentText(), QStringLiteral("1930 Företagskonto/checkkonto/affärskonto"));
    EXPECT_FALSE(qobject_cast<QCheckBox*>(dialog->GetDlgItem(IDC_KONTO_DELAT))->isChecked());
    // One base account and a split use different labels for the same fields; one pair is shown
    // while the other is hidden.
    EXPECT_TRUE(Shown(IDC_KONTO_BASKONTO_LABEL));
    EXPECT_TRUE(Shown(IDC_KONTO_PLACERING_LABEL));
    EXPECT_FALSE(Shown(IDC_KONTO_DEBET_LABEL));
    EXPECT_FALSE(Shown(IDC_KONTO_DEBET_INOM_LABEL));
    // The credit side is disabled without a split, not hidden.
    for (int id : {IDC_KONTO_KREDIT_LABEL, IDC_KONTO_KREDIT, IDC_KONTO_KREDIT_INOM_LABEL, IDC_KONTO_KREDIT_RAD,
                   IDC_KONTO_KREDIT_INTERVALL}) {
        SCOPED_TRACE(id);
        EXPECT_FALSE(Enabled(id));
    }
    // Where the bank's balance lands in the shipped balance sheet.
    EXPECT_EQ(Text(IDC_KONTO_RAD), "Kassa och bank");
    EXPECT_EQ(Text(IDC_KONTO_INTERVALL), "1900..1999");
    EXPECT_EQ(Text(IDC_KONTO_KREDIT_RAD), "");

    // Another choice moves it; one that no row holds empties the fields.
    Choose(IDC_KONTO_BASKONTO, "3001");
    // 3001 lies in 3000..3799, so both row and interval follow the choice at once.
    EXPECT_EQ(Text(IDC_KONTO_RAD), "Nettoomsättning");
    EXPECT_EQ(Text(IDC_KONTO_INTERVALL), "3000..3799");
    // No row holds 2099; the placement of 3001 must not remain from the choice before.
    Choose(IDC_KONTO_BASKONTO, "2099");
    EXPECT_EQ(Text(IDC_KONTO_RAD), "");
    EXPECT_EQ(Text(IDC_KONTO_INTERVALL), "");
}

TEST_F(KontoSkapaDlgTest, ASplitAccountAndClearingTheSplit) {
    // Row 1 has base account 2640 and credit account 2650, which makes the dialog open as split.
    Open(1);
    EXPECT_EQ(Text(IDC_KONTO_NR), "2641");
    EXPECT_TRUE(qobject_cast<QCheckBox*>(dialog->GetDlgItem(IDC_KONTO_DELAT))->isChecked());
    EXPECT_TRUE(Shown(IDC_KONTO_DEBET_LABEL));
    EXPECT_TRUE(Shown(IDC_KONTO_DEBET_INOM_LABEL));
    EXPECT_FALSE(Shown(IDC_KONTO_BASKONTO_LABEL));
    EXPECT_TRUE(Enabled(IDC_KONTO_KREDIT));
    EXPECT_EQ(Combo(IDC_KONTO_KREDIT)->GetText(), CString("2650 Redovisningskonto för moms"));
    // 2640 and 2650 both fall in 2600..2859, the first part of the interval, so both sides land in
    // the same row.
    EXPECT_EQ(Text(IDC_KONTO_RAD), "Övriga skulder");
    EXPECT_EQ(Text(IDC_KONTO_KREDIT_RAD), "Övriga skulder");
    EXPECT_EQ(Text(IDC_KONTO_KREDIT_INTERVALL), "2600..2859,2880..2899");
    EXPECT_TRUE(dialog->grab().save(QStringLiteral(SAMTRAK_TEST_BINARY_DIR "/konto_skapa_split.png"), "PNG"));

    // Clearing the split empties the credit side's placement.
    ClickSplit();
    EXPECT_FALSE(Enabled(IDC_KONTO_KREDIT));
    EXPECT_TRUE(Shown(IDC_KONTO_BASKONTO_LABEL));
    EXPECT_EQ(Text(IDC_KONTO_KREDIT_RAD), "");
    EXPECT_EQ(Text(IDC_KONTO_KREDIT_INTERVALL), "");
    // Clearing the box counts as a change even though no text was typed, so OK runs its checks
    // here.
    EXPECT_TRUE(dialog->IsChanged());
    ClickOk();
    EXPECT_EQ(dialog->result(), IDOK);
    // The debit side's 2640 remains as the single base account; the credit account no longer
    // counts.
    EXPECT_FALSE(dialog->IsDelat());
    EXPECT_EQ(dialog->GetBaskontoText(), CString("2640 Ingående moms"));
}

TEST_F(KontoSkapaDlgTest, ACreditBaseAccountOfZeroOrLessIsNoSplit) {
    for (int row : {3, 4}) {  // credit -1 and 0
        SCOPED_TRACE(row);
        Open(row);
        EXPECT_FALSE(qobject_cast<QCheckBox*>(dialog->GetDlgItem(IDC_KONTO_DELAT))->isChecked());
        EXPECT_FALSE(Enabled(IDC_KONTO_KREDIT));
    }
}

TEST_F(KontoSkapaDlgTest, OkWithoutAChangeClosesAtOnceEvenWithoutABaseAccount) {
    // Account 4000 has base account -1, shown as such. The missing base account passes because
    // nothing was changed.
    Open(3);
    EXPECT_EQ(Combo(IDC_KONTO_BASKONTO)->GetText(), CString("-1"));
    ClickOk();
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(dialog->result(), IDOK);
    EXPECT_TRUE(messages.boxes.empty());
    EXPECT_FALSE(dialog->IsChanged());
    EXPECT_EQ(dialog->GetBaskontoText(), CString("-1"));
}

// Each case starts from row 3, which has neither a base nor a credit account, so the values
// checked come from the case. The size of the number alone doesn't decide whether a base account
// is needed: 12345 is above 9000 and needs one, while 90001 doesn't.
TEST_F(KontoSkapaDlgTest, OkChecksTheNumberAndTheBaseAccounts) {
    struct Case {
        const char* name;
        const char* konto;
        const char* baskonto;
        bool split;
        // Used only when split is true.
        const char* kredit;
        const char* message;  // none: the dialog closes
        int focus;
    };
    const Case cases[] = {
        {"no number", "", "1930", false, "", "Kontonummer saknas.", IDC_KONTO_NR},
        {"1930 without a base account", "1930", "", false, "", "Baskonto saknas.", IDC_KONTO_BASKONTO},
        {"8999 needs one", "8999", "", false, "", "Baskonto saknas.", IDC_KONTO_BASKONTO},
        {"12345 needs one", "12345", "", false, "", "Baskonto saknas.", IDC_KONTO_BASKONTO},
        {"fewer than four digits count as none", "1930", "12 Kassa", false, "", "Baskonto saknas.", IDC_KONTO_BASKONTO},
        {"a number the chart lacks counts as none", "1930", "1234", false, "", "Baskonto saknas.", IDC_KONTO_BASKONTO},
        {"9000 needs none", "9000", "", false, "", nullptr, 0},
        {"9999 needs none", "9999", "", false, "", nullptr, 0},
        {"90001 needs none", "90001", "", false, "", nullptr, 0},
        {"500 needs none", "500", "", false, "", nullptr, 0},
        {"split without a credit account", "9000", "", true, "", "Baskonto vid kreditsaldo saknas.", IDC_KONTO_KREDIT},
        {"split and complete", "2641", "2640", true, "2650", nullptr, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Open(3);
        Type(IDC_KONTO_NR, c.konto);
        Choose(IDC_KONTO_BASKONTO, c.baskonto);
        if (c.split) {
            // The split comes first, because the credit field is disabled until the box is
            // checked.
            ClickSplit();
            Choose(IDC_KONTO_KREDIT, c.kredit);
        }
        ClickOk();
        if (c.message) {
            EXPECT_TRUE(dialog->isVisible());
            // One message even if more is missing: the checks stop at the first failure. The split
            // case uses 9000, which needs no base account, so that the credit check is reached.
            ASSERT_EQ(messages.boxes.size(), 1u);
            EXPECT_EQ(messages.boxes[0].text, CString(c.message));
            // The focused widget is turned into the dialog's own control before the comparison
            // with the expected one.
            QWidget* focus = dialog->CtrlFromWidget(QApplication::focusWidget());
            EXPECT_EQ(focus, dialog->GetDlgItem(c.focus));
        } else {
            EXPECT_FALSE(dialog->isVisible());
            EXPECT_EQ(dialog->result(), IDOK);
            EXPECT_TRUE(messages.boxes.empty());
            // The dialog object outlives its window, so its values can be read after closing.
            EXPECT_EQ(dialog->GetKontoText(), CString(c.konto));
            EXPECT_EQ(dialog->IsDelat(), c.split);
        }
    }
}

TEST_F(KontoSkapaDlgTest, ALockedClosingAcceptsNoChangeAndAsksNothing) {
    // Set before Open, so the dialog is locked from the start.
    group.m_bLastBokslut.SetInt(1);
    Open(0);
    Type(IDC_KONTO_NR, "1940");
    // The typed 1940 is refused and the old number stays, without a message. The click on the
    // split box has no effect either.
    EXPECT_EQ(Text(IDC_KONTO_NR), "1930");
    ClickSplit();
    EXPECT_FALSE(qobject_cast<QCheckBox*>(dialog->GetDlgItem(IDC_KONTO_DELAT))->isChecked());
    EXPECT_FALSE(dialog->IsChanged());
    EXPECT_TRUE(messages.boxes.empty());
    // Trying to edit must not lift the lock.
    EXPECT_EQ(group.m_bLastBokslut.GetInt(), 1);
}
