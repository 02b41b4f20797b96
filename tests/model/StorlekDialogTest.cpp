// The group size dialog "Välj rapporttyp" offscreen, on its own and behind
// the open group's AskStorlek, with a screenshot (tests/dialog_163.png in
// the build folder).
#include <gtest/gtest.h>

#include <QRadioButton>

#include "GroupTestSupport.h"
#include "ModelDialogTestSupport.h"
#include "model/dialogs/SetStorlekSamtrakDlg.h"

namespace modeltest {
namespace {

class StorlekDialogTest : public ModelDialogTest {
protected:
    void SetUp() override {
        ModelDialogTest::SetUp();
        previous = SetStorlekDialogUi(nullptr);
        InstallGroupDialogs();
    }
    void TearDown() override {
        SetStorlekDialogUi(previous);
        ModelDialogTest::TearDown();
    }
    static bool Checked(CPDialog& dialog, int id) {
        return static_cast<QRadioButton*>(dialog.GetDlgItem(id))->isChecked();
    }

    CStorlekDialogUi* previous = nullptr;
};

TEST_F(StorlekDialogTest, OpensWithItsButtons) {
    CSetStorlekSamtrakDlg dialog(StorlekRadios{9607, 9513});
    ASSERT_TRUE(dialog.Create());
    Activate(dialog);
    EXPECT_EQ(GetWindowText(&dialog), "Välj rapporttyp");
    struct ButtonCase {
        int id;
        const char* text;
        bool checked;
    };
    for (const ButtonCase& c : {ButtonCase{9511, "Årsr&edovisning", false}, ButtonCase{9513, "De&lårsrapport", true},
                                ButtonCase{9606, "&Stor samtrak", false}, ButtonCase{9607, "&Liten samtrak", true}}) {
        SCOPED_TRACE(c.id);
        ASSERT_NE(dialog.GetDlgItem(c.id), nullptr);
        EXPECT_EQ(TextOf(dialog, c.id), c.text);
        EXPECT_EQ(Checked(dialog, c.id), c.checked);
        // Every button stays enabled, whatever is chosen.
        EXPECT_TRUE(dialog.GetDlgItem(c.id)->isEnabled());
    }
    for (int id : {1000, 2, 57670}) EXPECT_NE(dialog.GetDlgItem(id), nullptr) << id;
    // The size under the annual accounts, the interim report below it.
    EXPECT_GT(dialog.GetDlgItem(9606)->x(), dialog.GetDlgItem(9511)->x());
    EXPECT_GT(dialog.GetDlgItem(9513)->y(), dialog.GetDlgItem(9607)->y());
    // The two groups are apart: a click in one leaves the other.
    Click(dialog, 9606);
    EXPECT_TRUE(Checked(dialog, 9606));
    EXPECT_FALSE(Checked(dialog, 9607));
    EXPECT_TRUE(Checked(dialog, 9513));
    Click(dialog, 1000);
    EXPECT_EQ(dialog.result(), IDOK);
    EXPECT_EQ(dialog.GetRadios().size, 9606);
    EXPECT_EQ(dialog.GetRadios().report, 9513);
    dialog.DestroyWindow();
}

TEST_F(StorlekDialogTest, AskStorlekShowsTheGroupsChoiceAndStoresTheNewOne) {
    struct AskCase {
        const char* name;
        int sizeSet;
        int large;
        int kind;
        int shownSize;
        int shownReport;
    };
    const AskCase cases[] = {
        {"size set, small, interim report", 1, 0, CBaseBokfData::kDelarsrapport, 9607, 9513},
        {"size not set", 0, 0, CBaseBokfData::kBokslutEjVald, 9606, 9511},
    };
    for (const AskCase& c : cases) {
        SCOPED_TRACE(c.name);
        group.m_bStorlekSatt = c.sizeSet;
        group.m_bStortForetag = c.large;
        group.m_nBokslutTyp = c.kind;
        int shownSize = 0;
        int shownReport = 0;
        WhenDialogShows([&](CPDialog& dialog) {
            shownSize = Checked(dialog, 9606) ? 9606 : Checked(dialog, 9607) ? 9607 : 0;
            shownReport = Checked(dialog, 9511) ? 9511 : Checked(dialog, 9513) ? 9513 : 0;
            // A large group with annual accounts.
            Click(dialog, 9606);
            Click(dialog, 9511);
            Click(dialog, 1000);
        });
        EXPECT_TRUE(group.AskStorlek(nullptr));
        EXPECT_EQ(shownSize, c.shownSize);
        EXPECT_EQ(shownReport, c.shownReport);
        EXPECT_EQ(group.m_bStorlekSatt, 1);
        EXPECT_EQ(group.m_bStortForetag, 1);
        EXPECT_EQ(group.m_nBokslutTyp, CBaseBokfData::kArsredovisning);
    }
    // A small group with an interim report: the size is stored too.
    WhenDialogShows([](CPDialog& dialog) {
        Click(dialog, 9607);
        Click(dialog, 9513);
        Click(dialog, 1000);
    });
    EXPECT_TRUE(group.AskStorlek(nullptr));
    EXPECT_EQ(group.m_bStortForetag, 0);
    EXPECT_EQ(group.m_nBokslutTyp, CBaseBokfData::kDelarsrapport);
}

// The group saved and read again (as a backup and an opening do): the
// dialog shows what was chosen before, and a group whose size and kind were
// never chosen gets the dialog's own choice, not a small group's interim
// report.
TEST_F(StorlekDialogTest, AfterSavingAndReadingAgainTheDialogShowsWhatWasChosen) {
    SetUpGroupFolder(folder);
    ASSERT_TRUE(group.Lock());  // the save goes only where the lock holds
    group.m_bOpen = 1;
    struct ReopenCase {
        const char* name;
        bool choose;  // the dialog was answered before the save
        int chosenSize;
        int chosenReport;
        int shownSize;
        int shownReport;
    };
    const ReopenCase cases[] = {
        {"never chosen", false, 0, 0, 9606, 9511},
        {"small group, annual accounts", true, 9607, 9511, 9607, 9511},
        {"large group, interim report", true, 9606, 9513, 9606, 9513},
    };
    for (const ReopenCase& c : cases) {
        SCOPED_TRACE(c.name);
        group.m_bStorlekSatt = 0;
        group.m_bStortForetag = 0;
        group.m_nBokslutTyp = CBaseBokfData::kBokslutEjVald;
        if (c.choose) {
            WhenDialogShows([&c](CPDialog& dialog) {
                Click(dialog, c.chosenSize);
                Click(dialog, c.chosenReport);
                Click(dialog, 1000);
            });
            ASSERT_TRUE(group.AskStorlek(nullptr));
        }
        ASSERT_TRUE(group.SaveFile());
        group.Clear();
        bool cancelled = false;
        ASSERT_EQ(ReadGroupFile(group, GroupFile(folder), cancelled), CSamtrakData::kReadOK);
        EXPECT_EQ(group.m_bStorlekSatt, c.choose ? 1 : 0);
        int shownSize = 0;
        int shownReport = 0;
        WhenDialogShows([&](CPDialog& dialog) {
            shownSize = Checked(dialog, 9606) ? 9606 : Checked(dialog, 9607) ? 9607 : 0;
            shownReport = Checked(dialog, 9511) ? 9511 : Checked(dialog, 9513) ? 9513 : 0;
            Click(dialog, IDCANCEL);
        });
        EXPECT_FALSE(group.AskStorlek(nullptr));
        EXPECT_EQ(shownSize, c.shownSize);
        EXPECT_EQ(shownReport, c.shownReport);
    }
}

TEST_F(StorlekDialogTest, CancelStoresNothing) {
    group.m_bStorlekSatt = 0;
    group.m_bStortForetag = 0;
    group.m_nBokslutTyp = CBaseBokfData::kBokslutEjVald;
    WhenDialogShows([](CPDialog& dialog) {
        Click(dialog, 9607);
        Click(dialog, 9513);
        Click(dialog, IDCANCEL);
    });
    EXPECT_FALSE(group.AskStorlek(nullptr));
    EXPECT_EQ(group.m_bStorlekSatt, 0);
    EXPECT_EQ(group.m_bStortForetag, 0);
    EXPECT_EQ(group.m_nBokslutTyp, CBaseBokfData::kBokslutEjVald);
    // Escape is Cancel too.
    group.m_bStorlekSatt = 1;
    WhenDialogShows([](CPDialog& dialog) { QTest::keyClick(&dialog, Qt::Key_Escape); });
    EXPECT_FALSE(group.AskStorlek(nullptr));
    EXPECT_EQ(group.m_nBokslutTyp, CBaseBokfData::kBokslutEjVald);
}

TEST_F(StorlekDialogTest, Screenshot) {
    CSetStorlekSamtrakDlg dialog(InitialStorlekRadios(1, 0, CBaseBokfData::kArsredovisning));
    ASSERT_TRUE(dialog.Create());
    Activate(dialog);
    SaveScreenshot(dialog, "dialog_163.png");
    dialog.DestroyWindow();
}

}  // namespace
}  // namespace modeltest
