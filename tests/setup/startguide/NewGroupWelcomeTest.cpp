// New group accounts offscreen from the welcome dialog's "Skapa &nytt ..."
// through the start guide's pages to the open group in the main window.
#include <gtest/gtest.h>

#include <filesystem>

#include <QComboBox>
#include <QDockWidget>
#include <QTimer>

#include <memory>
#include <string>
#include <vector>

#include "GuiTestApp.h"
#include "model/columns/KolumnCell.h"
#include "model/company/Bolag.h"
#include "model/currency/Valuta.h"
#include "model/services/ReportCtrl.h"
#include "uiframework/dialog/CmdUI.h"
#include "setup/SetupTestSupport.h"
#include "setup/startguide/GroupSetupCommands.h"
#include "setup/startguide/NewGroupFolder.h"
#include "setup/startguide/StartGuidePages.h"
#include "setup/startguide/StrukturDlg.h"
#include "shell/OpenTestSupport.h"
#include "shell/dialogs/WelcomeDlg.h"

namespace {

using shelltest::ClickButton;

// SetUp and TearDown mirror each other: what SetUp puts on top of the base fixture is taken off
// before the base fixture is torn down.
class NewGroupWelcomeTest : public shelltest::GroupFrameTest {
protected:
    NewGroupWelcomeTest() { EnsureGuiApp(); }
    void SetUp() override {
        // The base SetUp comes first because the next line dereferences frame to register the
        // commands on it.
        GroupFrameTest::SetUp();
        AddGroupSetupHandlers(*frame);
        previousSleeper = SetNewGroupSleeper([](int) {});
    }
    void TearDown() override {
        SetNewGroupSleeper(previousSleeper);
        // This also runs when an ASSERT has ended a test early, so a lock taken in a test body is
        // released before the base TearDown.
        Group().Unlock();
        GroupFrameTest::TearDown();
    }
    setuptest::SetupInstalled installed;
    NewGroupSleeper previousSleeper;
};

// The watchers are set up before the command is sent, because SendCommand does not return until
// the modal chain has ended. Each WatchModal result is a timer owned by a local variable; letting
// go of it early would stop the watching.
TEST_F(NewGroupWelcomeTest, FromTheWelcomeDialogThroughThePagesToTheOpenGroup) {
    ShellServices().standalone = false;
    ShellServices().signature = "KL";
    // The guide creates the group under this folder, so it must be set before the command is sent.
    app->m_khStart.m_dataFolder = groups.Cp1252();
    app->m_khData.m_bReadWrite = 1;
    std::vector<std::string> shown;
    auto welcome = WatchModal<CWelcomeDlg>([&](CWelcomeDlg& dialog) {
        shown.push_back("232");
        EXPECT_TRUE(dialog.GetDlgItem(IDC_WELCOME_NEW)->isEnabled());
        ClickButton(dialog, IDC_WELCOME_NEW);
    });
    auto source = WatchModal<CStartGuideSource>([&](CStartGuideSource& page) {
        shown.push_back("103");
        ClickButton(page, IDC_SG_NEXT);
    });
    auto grund = WatchModal<CStartGuideGrund>([&](CStartGuideGrund& page) {
        shown.push_back("104");
        page.SetItemText(IDC_SG_NAME, "Koncern 2024");
        auto* unit = qobject_cast<QComboBox*>(page.GetDlgItem(IDC_SG_UNIT));
        // ASSERT returns from this lambda only, not from the test, and Next is then never clicked.
        ASSERT_NE(unit, nullptr);
        unit->setCurrentIndex(1);
        // Qt does not emit activated when the index is set from code, so the signal is sent by
        // hand, as a user's choice would send it.
        Q_EMIT unit->activated(1);
        ClickButton(page, IDC_SG_NEXT);
    });
    auto company = WatchModal<CStartGuideStrukturChange>([&](CStartGuideStrukturChange& dialog) {
        shown.push_back("106");
        dialog.SetItemText(IDC_SCH_NAME, "Moder AB");
        ClickButton(dialog, IDC_SCH_OK);
    });
    auto structure = WatchModal<CStartGuideStruktur>([&](CStartGuideStruktur& page) {
        shown.push_back("105");
        // The field shows the company name typed in the preceding dialog, not the group name
        // "Koncern 2024" given on the page before that.
        EXPECT_EQ(page.GetItemText(IDC_STRUKTUR_GROUPNAME), "Moder AB");
        ClickButton(page, IDC_STRUKTUR_NEXT);
    });
    auto mall = WatchModal<CStartGuideMall>([&](CStartGuideMall& page) {
        shown.push_back("107");
        ClickButton(page, IDC_SG_NEXT);
    });
    auto finish = WatchModal<CStartGuideVidare>([&](CStartGuideVidare& page) {
        shown.push_back("108");
        ClickButton(page, IDC_SG_NEXT);
    });
    ASSERT_TRUE(frame->SendCommand(ID_WELCOME_CHOICE));
    // The exact comparison catches a page that is skipped, repeated or out of order; the company
    // dialog 106 is handled before the structure page 105.
    EXPECT_EQ(shown, (std::vector<std::string>{"232", "103", "104", "106", "105", "107", "108"}));
    EXPECT_TRUE(app->IsGroupOpen());
    // The folder is the data folder with the group name and a slash appended, so Cp1252() has to
    // end in a separator itself.
    EXPECT_EQ(ShellServices().groupFolder, groups.Cp1252() + "Koncern 2024/");
    EXPECT_TRUE(groups.Exists("Koncern 2024/BIN"));
    EXPECT_FALSE(groups.Exists("~tmp #1"));
    EXPECT_EQ(Group().m_strNamn, "Koncern 2024");
    ASSERT_EQ(Group().m_BolagHanterare.GetSize(), 1);
    EXPECT_EQ(Group().m_BolagHanterare.GetAt(0)->m_strNamn, "Moder AB");
    // A lower bound is enough to show that the new group has been filled with columns, without
    // fixing their number.
    EXPECT_GT(Group().m_KolumnHanterare.GetRowCount(), 50);
    EXPECT_TRUE(Group().IsModified());
    EXPECT_TRUE(frame->DocumentTreeBar()->isVisible());
    // The streamed text is evaluated only when the expectation fails, so front() is not called on
    // an empty list.
    EXPECT_TRUE(messages.boxes.empty()) << messages.boxes.front().text.str();
}

TEST_F(NewGroupWelcomeTest, AForeignSubsidiaryTakesItsCurrencyFromTheCompanyDialogOfTheGuide) {
    ShellServices().standalone = false;
    ShellServices().signature = "KL";
    app->m_khStart.m_dataFolder = groups.Cp1252();
    app->m_khData.m_bReadWrite = 1;
    auto welcome = WatchModal<CWelcomeDlg>([&](CWelcomeDlg& dialog) { ClickButton(dialog, IDC_WELCOME_NEW); });
    auto source = WatchModal<CStartGuideSource>([&](CStartGuideSource& page) { ClickButton(page, IDC_SG_NEXT); });
    auto grund = WatchModal<CStartGuideGrund>([&](CStartGuideGrund& page) {
        page.SetItemText(IDC_SG_NAME, "Koncern 2024");
        auto* unit = qobject_cast<QComboBox*>(page.GetDlgItem(IDC_SG_UNIT));
        ASSERT_NE(unit, nullptr);
        unit->setCurrentIndex(1);
        Q_EMIT unit->activated(1);
        ClickButton(page, IDC_SG_NEXT);
    });
    auto parent = WatchModal<CStartGuideStrukturChange>([&](CStartGuideStrukturChange& dialog) {
        dialog.SetItemText(IDC_SCH_NAME, "Moder AB");
        ClickButton(dialog, IDC_SCH_OK);
    });
    // The new group's currency table, as the company dialog offers it.
    std::vector<std::string> offered;
    // Declared outside the page's callback so that the timer assigned there lives on until the
    // test ends.
    std::unique_ptr<QTimer> subsidiary;
    auto structure = WatchModal<CStartGuideStruktur>([&](CStartGuideStruktur& page) {
        // This second watcher for the same dialog type starts only now, when the parent company is
        // already entered; started earlier, it would compete with the first one for that dialog.
        subsidiary = WatchModal<CStartGuideStrukturChange>([&](CStartGuideStrukturChange& dialog) {
            dialog.SetItemText(IDC_SCH_NAME, "Tochter GmbH");
            if (auto* currency = qobject_cast<QComboBox*>(dialog.GetDlgItem(IDC_SCH_CURRENCY))) {
                for (int i = 0; i < currency->count(); ++i) offered.push_back(currency->itemText(i).toStdString());
                // findText gives -1 when EUR is not offered; the selection is then cleared and the
                // currency checks further down fail.
                const int euro = currency->findText("EUR");
                currency->setCurrentIndex(euro);
                Q_EMIT currency->activated(euro);
            } else {
                // The failure is recorded without returning, so OK is still clicked on the nested
                // dialog.
                ADD_FAILURE() << "no currency list";
            }
            ClickButton(dialog, IDC_SCH_OK);
        });
        ClickButton(page, IDC_STRUKTUR_NEW);
        // The click returns after the nested dialog has closed, so the list already holds the
        // parent at index 0 and the subsidiary at index 1.
        EXPECT_EQ(page.GetList().GetSize(), 2);
        // A plain condition guards index 1 where an ASSERT would leave the callback before Next is
        // clicked.
        if (page.GetList().GetSize() == 2) {
            EXPECT_EQ(page.GetList().GetAt(1)->m_strValuta, "EUR");
        }
        ClickButton(page, IDC_STRUKTUR_NEXT);
    });
    auto mall = WatchModal<CStartGuideMall>([&](CStartGuideMall& page) { ClickButton(page, IDC_SG_NEXT); });
    auto finish = WatchModal<CStartGuideVidare>([&](CStartGuideVidare& page) { ClickButton(page, IDC_SG_NEXT); });
    ASSERT_TRUE(frame->SendCommand(ID_WELCOME_CHOICE));
    EXPECT_EQ(offered, (std::vector<std::string>{"SEK", "EUR", "USD", "GBP", "NOK", "DKK", "CHF", "PLN", "JPY"}));

    ASSERT_TRUE(app->IsGroupOpen());
    ASSERT_EQ(Group().m_BolagHanterare.GetSize(), 2);
    const CBolag& tochter = *Group().m_BolagHanterare.GetAt(1);
    EXPECT_EQ(tochter.m_strNamn, "Tochter GmbH");
    EXPECT_EQ(tochter.m_strValuta, "EUR");
    // The code "EUR" chosen in the dialog has been resolved to a full currency entry with its own
    // name.
    EXPECT_EQ(tochter.m_Valuta.m_strNamn, "Euro");
    EXPECT_TRUE(tochter.HasUtlValuta(false));
    // Its balances are typed in euro, to be translated once the rates are
    // in the currency table; until then none of them passes for 0 kronor.
    EXPECT_TRUE(tochter.m_bISaldoBokslut);
    EXPECT_FALSE(tochter.m_Valuta.HasKurs(kKursUtgBK));
    EXPECT_FALSE(tochter.m_Valuta.HasKurs(kKursGK));
    // With neither rate present, 100.0 must come back as invalid, not as a number.
    EXPECT_TRUE(tochter.m_Valuta.Convert(CNum2(100.0), 0).IsInvalid());
    EXPECT_TRUE(messages.boxes.empty()) << messages.boxes.front().text.str();
}

// The annual report of the group: loaded until dropped.
class DroppableReport : public CReportCtrl {
public:
    // The flag starts true and only DropDocument clears it, so an instance reports a document
    // until its first drop.
    bool HasDocument() const override { return loaded; }
    void DropDocument() override { loaded = false; }
    bool loaded = true;
};

TEST_F(NewGroupWelcomeTest, DeletingTheAnnualReportAsksFirstAndIsLiveOnlyWithADocument) {
    // A new QAction starts out enabled, so a false result comes from the command update, and a
    // fresh one for each call carries nothing over from the last.
    const auto enabled = [this] {
        QAction probe;
        CActionCmdUI ui(ID_DELETE_ANNUAL_REPORT, &probe);
        frame->UpdateCommandUI(ui, true);
        return probe.isEnabled();
    };
    Group().m_bOpen = 1;
    ShellServices().groupFolder = groups.Cp1252() + "Koncern/";
    std::filesystem::create_directories(groups.Native("Koncern"));
    ASSERT_TRUE(Group().Lock());  // the document goes only where the lock holds
    groups.Write("Koncern/bin/ArDok.bin", "dokument");
    // The default controller holds no document.
    EXPECT_FALSE(enabled());
    // The factory is swapped only around ResetReportCtrl, which must build the controller while
    // the swap is in force. Restoring it at once lets the reset at the end of the test return to
    // the default controller.
    const CReportCtrlFactory previous = SetReportCtrlFactory([] { return std::make_unique<DroppableReport>(); });
    Group().ResetReportCtrl();
    SetReportCtrlFactory(previous);
    EXPECT_TRUE(enabled());

    // "Avbryt", the default, keeps it.
    messages.QueueAnswer(2);
    // The answer is queued beforehand because the box is answered inside this call. Answers count
    // from 1, so 2 picks "Avbryt" in "OK;Avbryt". The command returns true even when the user
    // declines.
    EXPECT_TRUE(frame->SendCommand(ID_DELETE_ANNUAL_REPORT));
    ASSERT_EQ(messages.boxes.size(), 1u);
    EXPECT_EQ(messages.boxes[0].text, "Hela årsredovisningen kommer att tas bort. Fortsätt ändå?");
    EXPECT_EQ(messages.boxes[0].captions, "OK;Avbryt");
    EXPECT_EQ(messages.boxes[0].defaultButton, 2);
    EXPECT_TRUE(Group().GetReportCtrl()->HasDocument());
    EXPECT_TRUE(groups.Exists("Koncern/bin/ArDok.bin"));
    // Declining must leave the group unmodified as well as keep the document and its file.
    EXPECT_EQ(Group().IsModified(), 0);

    // "OK" drops the document and its file.
    messages.QueueAnswer(1);
    EXPECT_TRUE(frame->SendCommand(ID_DELETE_ANNUAL_REPORT));
    EXPECT_FALSE(Group().GetReportCtrl()->HasDocument());
    EXPECT_FALSE(groups.Exists("Koncern/bin/ArDok.bin"));
    EXPECT_EQ(Group().IsModified(), 1);
    // The command has gone from disabled to enabled and back, following HasDocument.
    EXPECT_FALSE(enabled());
    Group().ResetReportCtrl();
    Group().SetModified(0);
}

}  // namespace
