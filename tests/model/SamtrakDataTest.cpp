// The open group: clearing, the amount unit from a text, the company
// details of the launch data, and the size and lock dialogs' answers.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "GroupTestSupport.h"
#include "foundation/FixedClock.h"
#include "model/services/GroupDialogs.h"

namespace {

using namespace modeltest;

// Exercises the group object together with the state around it: the launch data of the group and
// of program start, the shell services and the two installed dialogs. The tests put values into
// that shared state, call the group and then read both the group's fields and the shared state
// back. Dialog answers come from a scripted object that has to be alive while the group asks. Two
// numberings of the company details occur, one for reading and one for setting by name, and an
// index from one must not be used with the other.
class SamtrakDataTest : public GroupTest {};

// Dialogs that answer as scripted and record what they were shown.
class ScriptedDialogs : public CStorlekDialogUi, public CLockDialogUi {
public:
    // Both interfaces are taken over at once, and the earlier objects are kept so that the
    // destructor can put them back.
    ScriptedDialogs() : m_storlek(SetStorlekDialogUi(this)), m_lock(SetLockDialogUi(this)) {}
    ~ScriptedDialogs() override {
        SetStorlekDialogUi(m_storlek);
        SetLockDialogUi(m_lock);
    }

    bool AskStorlek(void*, CStorlekDialogUi::Choice& choice) override {
        // Recorded before ok is looked at, so a cancelled dialog also shows what it was opened
        // with.
        shownStorlek = choice;
        if (!ok) return false;
        choice = storlek;
        return true;
    }
    bool ShowLockDialog(CLockDialogUi::Choice& choice) override {
        shownLock = choice;
        if (!ok) return false;
        // Just the three answers are copied, not the whole choice as in AskStorlek. The other
        // fields, such as datum, are what the group passed in and keep their values.
        choice.lastBokslut = lock.lastBokslut;
        choice.lastAR = lock.lastAR;
        choice.exportera = lock.exportera;
        return true;
    }

    bool ok = true;
    CStorlekDialogUi::Choice storlek;
    CLockDialogUi::Choice lock;
    CStorlekDialogUi::Choice shownStorlek;
    CLockDialogUi::Choice shownLock;

private:
    CStorlekDialogUi* m_storlek;
    CLockDialogUi* m_lock;
};

TEST_F(SamtrakDataTest, ClearLeavesAnEmptyGroup) {
    StartKHAppData().m_name = "Från start";
    BuildThreeCompanyGroup(group);
    // Differs from the start data on purpose: Clear brings back the start data but has to carry
    // this signature over.
    GroupKHAppData().m_signature = "AB";
    group.m_bSkapas = true;
    ShellServices().groupFolder = folder.Cp1252();
    // Without a lock actually held, the later check that Clear released it would prove nothing, so
    // the test stops here if locking fails.
    ASSERT_TRUE(group.Lock());
    int treeRefreshes = 0;
    ShellServices().refreshDocumentTree = [&] { ++treeRefreshes; };

    group.Clear();

    EXPECT_EQ(group.m_bOpen, 0);
    EXPECT_EQ(group.m_BolagHanterare.GetSize(), 0);
    EXPECT_EQ(group.m_KolumnHanterare.GetRowCount(), 0);
    EXPECT_EQ(group.m_KolumnHanterareFg.GetRowCount(), 0);
    // Covers both document handlers, the current year's and the previous year's, each with its
    // list of vouchers.
    for (bool previous : {false, true}) {
        EXPECT_EQ(group.GetDocHant(previous).GetSize(), 0);
        EXPECT_EQ(group.GetDocHant(previous).GetVerifLista().GetSize(), 0);
    }
    EXPECT_EQ(group.m_ValutaData.GetSize(), 0);
    EXPECT_EQ(group.m_nRRTyp, -1);
    EXPECT_EQ(group.m_nBokslutTyp, CBaseBokfData::kBokslutEjVald);
    EXPECT_EQ(group.m_nRegelverk, 0);
    EXPECT_EQ(group.m_nEnhet2, 3);
    EXPECT_EQ(group.m_nProgramTyp, 2);
    EXPECT_EQ(group.m_Status.m_nStatus, CStatus::kIngen);
    EXPECT_EQ(group.m_strAntalAktier, "xx aktier");
    EXPECT_TRUE(group.m_bAutoNumrering);
    EXPECT_FALSE(group.m_bSkapas);
    EXPECT_EQ(group.m_bStorlekSatt, 0);
    EXPECT_EQ(group.m_bStortForetag, 0);
    EXPECT_EQ(group.m_bKoncernModer, 0);
    EXPECT_EQ(group.m_Enhet.GetEnhet(), CEnhet::kKronor);
    EXPECT_FALSE(group.IsLockHeld());
    EXPECT_EQ(treeRefreshes, 1);
    // The lock flags wait for the next read.
    EXPECT_EQ(group.m_bLastBokslut, 1);
    // The launch data of program start, with the user's signature kept.
    EXPECT_EQ(GroupKHAppData().m_name, "Från start");
    // Only the name was set in the start data, so an empty customer number and no extra values
    // show that the group's own launch data was replaced and not merged.
    EXPECT_EQ(GroupKHAppData().m_customerNo, "");
    EXPECT_TRUE(GroupKHAppData().m_userValues.empty());
    EXPECT_EQ(GroupKHAppData().m_signature, "AB");

    // Another group can take the lock now.
    TestGroup other;
    // IsLockHeld above is the first group's own opinion. A second group taking the lock, with the
    // same groupFolder still set, shows that it was really given up.
    EXPECT_TRUE(other.Lock());
}

TEST_F(SamtrakDataTest, UnitFromText) {
    struct Case {
        const char* text;
        int index;
        const char* display;
    };
    // Matching a unit's word exactly keeps that word for display, so "KSEK" stays "KSEK". In
    // another case the unit is still recognised but shown with its first word: "ksek" gives "kkr".
    // An empty or unknown text, here "tkr", falls back to kronor.
    const Case cases[] = {
        {"ksek", CEnhet::kTusen, "kkr"},  // not one of the unit's words as written: its first word
        {"KSEK", CEnhet::kTusen, "KSEK"},
        {"MSEK", CEnhet::kMiljoner, "MSEK"},
        {"SEK", CEnhet::kKronor, "SEK"},
        {"", CEnhet::kKronor, "kr"},
        {"tkr", CEnhet::kKronor, "kr"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // Begins each case with another unit and currency, so that kronor and "SEK" must come from
        // the call and cannot be left from the case before.
        group.m_Enhet.Set(CEnhet::kMiljoner, "EUR");
        group.SetEnhetFromText(c.text);
        EXPECT_EQ(group.m_Enhet.GetEnhet(), c.index);
        EXPECT_EQ(group.m_Enhet.GetValuta(), "SEK");
        EXPECT_EQ(group.m_Enhet.GetText(), c.display);
    }
}

TEST_F(SamtrakDataTest, CompanyDetailsOfTheLaunchData) {
    CKHAppData& launch = GroupKHAppData();
    launch.m_address = "Storgatan 1";
    launch.m_board.md = "Anna";
    launch.m_board.deputyAuditor = "Per";
    // The same field gets different texts in the two sets of launch data, which shows what the
    // last argument chooses: false reads the group's data, true that of program start.
    StartKHAppData().m_address = "Vid start";

    CString name = "x", value = "y";
    EXPECT_EQ(group.GetFtgUppgift(0, name, value, false), 1);
    EXPECT_EQ(name, "Adress");
    EXPECT_EQ(value, "Storgatan 1");
    EXPECT_EQ(group.GetFtgUppgiftVarde(0, true), "Vid start");
    EXPECT_EQ(group.GetFtgUppgift(14, name, value, false), 1);
    EXPECT_EQ(name, "VD");
    EXPECT_EQ(value, "Anna");
    EXPECT_EQ(group.GetFtgUppgift(22, name, value, false), 1);
    EXPECT_EQ(name, "Revisorssuppleant");
    EXPECT_EQ(value, "Per");

    // An empty employee representative answers 1 and leaves the texts.
    name = "kvar";
    value = "kvar";
    // 21 is a valid index, so the answer is 1, but name and value are not written. A caller that
    // reuses its variables would still see the previous detail's texts.
    EXPECT_EQ(group.GetFtgUppgift(21, name, value, false), 1);
    EXPECT_EQ(name, "kvar");
    EXPECT_EQ(value, "kvar");

    // From 23 on the extra pairs; past them nothing.
    EXPECT_EQ(group.GetFtgUppgift(23, name, value, false), 0);
    EXPECT_EQ(name, "");
    EXPECT_EQ(value, "");
    // The pairs are counted from 23, so 24 is position 1, "Ort", and 25 is position 2, one past
    // the last of the two.
    launch.m_userValues = {{"Bransch", "Bygg"}, {"Ort", "Lund"}};
    EXPECT_EQ(group.GetFtgUppgift(24, name, value, false), 1);
    EXPECT_EQ(name, "Ort");
    EXPECT_EQ(value, "Lund");
    EXPECT_EQ(group.GetFtgUppgift(25, name, value, false), 0);
}

TEST_F(SamtrakDataTest, NamedDetailsUseTheSetterNumbering) {
    struct Case {
        const char* name;
        int index;
    };
    // Names are compared with case, so "vd" is unknown while "VD" is 20. -1 covers both unknown
    // names and details that can be read but not set by name, like Arbetstagarrepresentant.
    const Case cases[] = {
        {"Adress", 0}, {"Röstantal B", 13}, {"Antal kvinnor", 16}, {"Antal män", 18}, {"Antal män fg år", 19},
        {"VD", 20},    {"Styrelsesuppleanter", 26}, {"Arbetstagarrepresentant", -1}, {"vd", -1}, {"Okänd", -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(group.FindNamedIndex(c.name), c.index);
    }
    EXPECT_TRUE(group.SetNamedValue("Antal män", "12"));
    EXPECT_EQ(GroupKHAppData().m_menNow, "12");
    EXPECT_TRUE(group.SetNamedValue("Styrelsens säte", "Malmö"));
    // Index 18 shows the two numberings apart: for the setter it is "Antal män", for this getter
    // it is "Styrelsens säte".
    EXPECT_EQ(group.GetFtgUppgiftVarde(18, false), "Malmö");
    // Readable as index 22 in GetFtgUppgift, but it has no setter index, so the call is refused.
    EXPECT_FALSE(group.SetNamedValue("Revisorssuppleant", "Per"));
}

// The value text of a named value is read by the index FindNamedIndex
// gave, so that what SetNamedValue stored comes back under the same name.
TEST_F(SamtrakDataTest, TheValueTextOfANamedValueByItsSetterIndex) {
    for (const char* name : {"Adress", "Antal kvinnor fg år", "Styrelseordf.", "Styrelsesuppleanter"}) {
        SCOPED_TRACE(name);
        // The name is part of the value, so a value stored under one name and read from another
        // would not match.
        const CString value = CString("värde ") + name;
        ASSERT_TRUE(group.SetNamedValue(name, value));
        EXPECT_EQ(group.GetValueText(group.FindNamedIndex(name)), value);
    }
    // The setter indexes 14 and 15 and those past the table name nothing;
    // a detail without a setter index (Arbetstagarrepresentant) is never
    // answered.
    GroupKHAppData().m_board.employeeRep = "Eva";
    for (int index : {-1, 14, 15, 27, 1000}) {
        SCOPED_TRACE(index);
        EXPECT_EQ(group.GetValueText(index), "");
    }
}

TEST_F(SamtrakDataTest, NamesComeFromTheLaunchDataAndTheParentCompany) {
    // The group's own answers, not the test group's fixed ones.
    CSamtrakData own;
    GroupKHAppData().m_customerNo = "K-7";
    GroupKHAppData().m_orgNo = "556000-0007";
    GroupKHAppData().m_name = "Moder AB";
    GroupKHAppData().m_groupName = "Koncernen";
    EXPECT_EQ(own.GetKundnr(), "K-7");
    EXPECT_EQ(own.GetOrgnr(), "556000-0007");
    EXPECT_EQ(own.GetFtgNamn(), "Moder AB");
    EXPECT_EQ(own.GetNamn(), "Koncernen");
    // The launch data already has a name, yet the title name stays empty, because it is taken from
    // the parent company and this group has no companies.
    EXPECT_EQ(own.GetTitelNamn(), "");
    AddTestCompany(group, 1, CBolag::kModer, "Moderbolaget", "SEK");
    EXPECT_EQ(group.GetTitelNamn(), "Moderbolaget");
}

TEST_F(SamtrakDataTest, SizeDialog) {
    ScriptedDialogs dialogs;
    struct Case {
        const char* name;
        bool ok;
        bool arsredovisning;
        bool stor;
        int sizeSet;
        int large;
        int kind;
    };
    const Case cases[] = {
        {"large annual accounts", true, true, true, 1, 1, CBaseBokfData::kArsredovisning},
        {"small interim report", true, false, false, 1, 0, CBaseBokfData::kDelarsrapport},
        {"cancel", false, true, true, 0, 0, CBaseBokfData::kBokslutEjVald},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Resets size and kind before each case. The cancel case depends on it, as it expects the
        // cleared values and not those of the case before.
        group.Clear();
        dialogs.ok = c.ok;
        dialogs.storlek.arsredovisning = c.arsredovisning;
        dialogs.storlek.stor = c.stor;
        EXPECT_EQ(group.AskStorlek(nullptr), c.ok);
        EXPECT_EQ(group.m_bStorlekSatt, c.sizeSet);
        EXPECT_EQ(group.m_bStortForetag, c.large);
        EXPECT_EQ(group.m_nBokslutTyp, c.kind);
    }
    // With no dialog installed the question counts as unanswered. The destructor of dialogs still
    // puts the earlier one back.
    SetStorlekDialogUi(nullptr);
    EXPECT_FALSE(group.AskStorlek(nullptr));
}

TEST_F(SamtrakDataTest, LockDialog) {
    // The stopped clock gives the date text "2014-03-15" that a new lock is stamped with.
    FixedClock clock(2014, 3, 15, 10, 0, 0);
    ScriptedDialogs dialogs;
    ShellServices().signature = "KL";
    int titles = 0;
    ShellServices().refreshMainFrameTitle = [&] { ++titles; };
    int checks = 0;
    int checkAnswer = 1;
    // The callback reads checkAnswer by reference, so each case can set its own answer without
    // installing the callback again.
    ShellServices().runClosingCheck = [&](int id, const CString& title, const CString& button) {
        ++checks;
        EXPECT_EQ(id, 139);
        EXPECT_EQ(title, "Bokslutskontroll före lås/export");
        EXPECT_EQ(button, "Lås/exportera");
        return checkAnswer;
    };

    struct Case {
        const char* name;
        int before[2];      // closing, annual report
        bool ticked[2];
        bool exportera;
        bool checkSetting;
        int checkAnswer;
        int after[2];
        bool stamped;       // date and signature of a new lock
        int checksRun;
    };
    // Locking the annual report also locks the closing: {0, 0} with just the second box ticked
    // ends as {1, 1}. With the setting on, the check runs for a new lock or an export, but not
    // when nothing changes. If it answers 0 the flags and the stamp stay as they were. Unlocking
    // changes the flags without a new date or signature.
    const Case cases[] = {
        {"the annual report alone locks the closing", {0, 0}, {false, true}, false, false, 1, {1, 1}, true, 0},
        {"a new closing lock", {0, 0}, {true, false}, false, false, 1, {1, 0}, true, 0},
        {"unlocking", {1, 1}, {false, false}, false, false, 1, {0, 0}, false, 0},
        {"nothing changed", {1, 0}, {true, false}, false, true, 1, {1, 0}, false, 0},
        {"the check runs first", {0, 0}, {true, false}, false, true, 1, {1, 0}, true, 1},
        {"the check refuses", {0, 0}, {true, true}, false, true, 0, {0, 0}, false, 1},
        {"export alone runs the check", {1, 0}, {true, false}, true, true, 1, {1, 0}, false, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        group.m_bLastBokslut = c.before[0];
        group.m_bLastAR = c.before[1];
        // Old values that no case would produce, so a missing stamp can be told from a new one.
        group.m_strLastDatum = "2000-01-01";
        group.m_strLastAv = "XX";
        group.SetModified(0);
        titles = 0;
        checks = 0;
        checkAnswer = c.checkAnswer;
        ShellServices().checkBeforeLock = c.checkSetting;
        dialogs.lock.lastBokslut = c.ticked[0];
        dialogs.lock.lastAR = c.ticked[1];
        dialogs.lock.exportera = c.exportera;

        group.ShowLockDialog();

        // The dialog must open with the state before the call, not with the scripted ticks.
        EXPECT_EQ(dialogs.shownLock.lastBokslut, c.before[0] == 1);
        EXPECT_EQ(dialogs.shownLock.datum, "2000-01-01");
        EXPECT_EQ(group.m_bLastBokslut, c.after[0]);
        EXPECT_EQ(group.m_bLastAR, c.after[1]);
        EXPECT_EQ(group.m_strLastDatum, c.stamped ? "2014-03-15" : "2000-01-01");
        EXPECT_EQ(group.m_strLastAv, c.stamped ? "KL" : "XX");
        // The modified flag and the title refresh follow a real change of either flag. An export
        // alone runs the check but leaves the group unmodified.
        const bool changed = c.after[0] != c.before[0] || c.after[1] != c.before[1];
        EXPECT_EQ(group.IsModified(), changed ? 1 : 0);
        EXPECT_EQ(titles, changed ? 1 : 0);
        EXPECT_EQ(checks, c.checksRun);
    }

    // Cancel changes nothing.
    dialogs.ok = false;
    group.m_bLastBokslut = 0;
    // The scripted tick differs from the group's flag, so an answer used in spite of the cancel
    // would show.
    dialogs.lock.lastBokslut = true;
    group.ShowLockDialog();
    EXPECT_EQ(group.m_bLastBokslut, 0);
}

}  // namespace
