// The editor's dialogs behind the real main window's commands, offscreen:
// 33003 locks and unlocks through the lock dialog (the title follows, a
// locked closing asks before a change); 33096's program settings open the
// formatting dialog from their button 1138, and a changed size reaches the
// settings file when the settings are written; 33224's company details take
// the launch data, the unit, the size and the report type into the group;
// 33201's company rename and 33002's new period end send a finished heading
// of the open report that shows them back to "changed" and repaint the
// annual report's window.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QMdiSubWindow>
#include <QMenu>
#include <memory>
#include <QtTest/QTest>

#include "annualreport/ArInstallGuard.h"
#include "annualreport/InstallAnnualReport.h"
#include "areditor/InstallArEditor.h"
#include "areditor/company/ForetagsUppgAR.h"
#include "setup/startguide/GroupSetupCommands.h"
#include "areditor/format/ArFormatDialogs.h"
#include "areditor/lock/LockDlg.h"
#include "model/services/ArFormatSettings.h"
#include "model/services/GroupDialogs.h"
#include "model/services/KHAppData.h"
#include "shell/GroupFrameSupport.h"
#include "shell/app/ReportFormat.h"
#include "shell/dialogs/AppSetupDlg.h"
#include "shell/frame/FrameCommands.h"
#include "GuiTestApp.h"
#include "annualreport/controller/ArReportCtrl.h"
#include "annualreport/document/RepText.h"
#include "annualreport/document/ReportAlt.h"
#include "annualreport/document/ReportDoc.h"
#include "annualreport/document/ReportRub.h"
#include "model/company/Bolag.h"
#include "model/dialogs/GroupDetailsRules.h"
#include "model/dialogs/SamtrakUppg.h"
#include "model/services/ReportCtrl.h"
#include "model/services/ShellServices.h"
#include "setup/startguide/StrukturDlg.h"
#include "setup/startguide/StructureRules.h"
#include "shell/frame/MainFrame.h"
#include "annualreport/values/CheckReport.h"
#include "shell/print/PrintProviders.h"
#include "shell/groupio/GroupIoServices.h"
#include "setup/print/BrRrReportLink.h"

namespace {

class EditorFrameTest : public shelltest::GroupFrameTest {
protected:
    // The editor installs before the application object, as main() does.
    EditorFrameTest()
        : m_format(GetReportFormatFactory()), m_lock(GetLockDialogUi()), m_settings(GetArFormatSettings()) {
        InstallArEditor();
    }
    ~EditorFrameTest() override {
        SetupDialogs().runAnnualReportBaseData = nullptr;
        SetupDialogs().annualReportSizeChanged = nullptr;
        SetReportFormatFactory(m_format);
        (void)SetLockDialogUi(m_lock);
        GetArFormatSettings() = m_settings;
    }
    static void Click(CPDialog& dialog, int id) {
        QWidget* button = dialog.GetDlgItem(id);
        ASSERT_NE(button, nullptr) << id;
        QTest::mouseClick(button, Qt::LeftButton, Qt::NoModifier, button->rect().center());
        QApplication::processEvents();
    }

private:
    ReportFormatFactory m_format;
    CLockDialogUi* m_lock;
    CArFormatSettings m_settings;
};

TEST_F(EditorFrameTest, TheLockCommandLocksAndUnlocksThroughTheLockDialog) {
    const CString folder = WriteGroup("Koncern");
    GroupKHAppData().m_bReadWrite = 1;
    ASSERT_TRUE(frame->OpenGroup(folder));
    EXPECT_EQ(frame->windowTitle().contains(u"Låst"), false);

    ShellServices().signature = "AB";
    RunOnModal<CLockDlg>([](CLockDlg& dialog) {
        Click(dialog, IDC_LOCK_AR);  // ticks the closing and the export too
        Click(dialog, IDC_LOCK_EXPORT);
        Click(dialog, IDC_LOCK_OK);
    });
    EXPECT_TRUE(frame->SendCommand(ID_LOCK_GROUP));
    EXPECT_EQ(Group().m_bLastBokslut, 1);
    EXPECT_EQ(Group().m_bLastAR, 1);
    EXPECT_TRUE(frame->windowTitle().endsWith(u"Låst bokslut/ÅR")) << frame->windowTitle().toStdString();
    // A change of the closing now asks; No keeps the lock.
    messages.QueueAnswer(IDNO);
    EXPECT_EQ(Group().QueryUnlock(false), 0);
    EXPECT_EQ(Group().m_bLastBokslut, 1);

    RunOnModal<CLockDlg>([](CLockDlg& dialog) {
        EXPECT_EQ(dialog.GetItemText(IDC_LOCK_AV).Left(12), "Låst av: AB ");
        Click(dialog, IDC_LOCK_BOKSLUT);  // clears the annual report's lock too
        Click(dialog, IDC_LOCK_OK);
    });
    EXPECT_TRUE(frame->SendCommand(ID_LOCK_GROUP));
    EXPECT_EQ(Group().m_bLastBokslut, 0);
    EXPECT_EQ(Group().m_bLastAR, 0);
    EXPECT_FALSE(frame->windowTitle().contains(u"Låst"));
}

// The lock dialog has its entry on the "Kommando" menu, right after the
// closing check: greyed without a group, and with one it opens dialog 140.
TEST_F(EditorFrameTest, TheCommandMenuOpensTheLockDialogBesideTheClosingCheck) {
    QMenu* commands = frame->MenuPopup(2);
    ASSERT_NE(commands, nullptr);
    ASSERT_EQ(commands->title(), u"&Kommando");
    QAction* lock = frame->CommandAction(ID_LOCK_GROUP);
    ASSERT_NE(lock, nullptr);
    const QList<QAction*> entries = commands->actions();
    const qsizetype at = entries.indexOf(lock);
    ASSERT_GE(at, 1) << "on the menu";
    EXPECT_EQ(entries[at - 1], frame->CommandAction(ID_CLOSING_CHECK));
    EXPECT_EQ(lock->text(), u"Lås &aktuellt samtrakbokslut ...");
    // Its letter is its own on the menu.
    for (QAction* entry : entries) {
        if (entry == lock || entry->isSeparator()) continue;
        EXPECT_FALSE(entry->text().contains(u"&a", Qt::CaseInsensitive)) << entry->text().toStdString();
    }
    frame->UpdateMenuCommandUI(commands);
    EXPECT_FALSE(lock->isEnabled()) << "no group is open";

    const CString folder = WriteGroup("Koncern");
    GroupKHAppData().m_bReadWrite = 1;
    ASSERT_TRUE(frame->OpenGroup(folder));
    frame->UpdateMenuCommandUI(commands);
    EXPECT_TRUE(lock->isEnabled());
    int shown = 0;
    RunOnModal<CLockDlg>([&shown](CLockDlg& dialog) {
        ++shown;
        EXPECT_EQ(dialog.GetTemplateId(), IDD_LOCK);
        EXPECT_EQ(dialog.windowTitle(), u"Lås/lås upp Samtrakbokslut");
        Click(dialog, IDC_LOCK_AR);
        Click(dialog, IDC_LOCK_OK);
    });
    lock->trigger();
    QApplication::processEvents();
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(Group().m_bLastAR, 1) << "the report locked from the menu";
    EXPECT_EQ(Group().m_bLastBokslut, 1);
}

TEST_F(EditorFrameTest, TheProgramSettingsOpenTheFormattingDialogAndTheSizeIsWrittenWithTheSettings) {
    RunOnModal<CAppSetup>([](CAppSetup& dialog) {
        ASSERT_TRUE(dialog.GetDlgItem(IDC_SETUP_ANNUAL_REPORT)->isEnabled());
        RunOnModal<CEgenskaperGlobalDlg>([](CEgenskaperGlobalDlg& global) {
            QWidget* edit = global.GetDlgItem(IDC_AREG_SIZE_BODY);
            edit->setFocus();
            QTest::keyClick(edit, Qt::Key_End);
            QTest::keyClick(edit, Qt::Key_Home, Qt::ShiftModifier);
            QTest::keyClicks(edit, QStringLiteral("17"));
            Click(global, IDC_AREG_OK);
        });
        Click(dialog, IDC_SETUP_ANNUAL_REPORT);
        Click(dialog, IDC_SETUP_OK);
    });
    EXPECT_TRUE(frame->SendCommand(ID_PROGRAM_SETTINGS));
    EXPECT_EQ(GetArFormatSettings().m_nSizeBody, 17);
    app->WriteSettings();
    EXPECT_EQ(app->GetProfileInt(app->GetSettingsSection(), "ARSizeBody", 0), 17);
}

TEST_F(EditorFrameTest, TheAnnualReportBaseDataCommandTakesTheDialogsChoicesIntoTheGroup) {
    const CString folder = WriteGroup("Koncern");
    GroupKHAppData().m_bReadWrite = 1;
    ASSERT_TRUE(frame->OpenGroup(folder));
    AddGroupSetupHandlers(*frame);
    RunOnModal<CForetagsUppgAR>([](CForetagsUppgAR& dialog) {
        QWidget* phone = dialog.GetDlgItem(1804);
        phone->setFocus();
        QTest::keyClicks(phone, QStringLiteral("0470-12"));
        QTest::keyClick(phone, Qt::Key_Tab);
        auto* disposition = qobject_cast<QComboBox*>(dialog.GetDlgItem(IDC_FTGAR_DISPOSITION));
        disposition->setFocus();
        for (int step = 0; step < 4 && disposition->currentText() != QStringLiteral("kkr"); ++step)
            QTest::keyClick(disposition, Qt::Key_Down);
        EXPECT_EQ(disposition->currentText(), QStringLiteral("kkr"));
        Click(dialog, IDC_FTGAR_LITEN);
        Click(dialog, IDC_FTGAR_DELARS);
        Click(dialog, IDC_FTGAR_OK);
    });
    EXPECT_TRUE(frame->SendCommand(ID_AR_BASE_DATA));
    EXPECT_EQ(CString(GroupKHAppData().m_phone), "0470-12");
    EXPECT_EQ(Group().m_nEnhet, 1);  // from the disposition unit
    EXPECT_EQ(Group().m_bStortForetag, 0);
    EXPECT_EQ(Group().m_nBokslutTyp, CBaseBokfData::kDelarsrapport);
    EXPECT_EQ(Group().m_bStorlekSatt, 1);
    EXPECT_TRUE(Group().IsModified());
}

// Stands in for the annual report's window: the frame finds it by its
// class name; it counts its paintings.
class EditorFrameArWindow : public QWidget, public CFrameChild {
public:
    CString GetWindowClassName() const override { return kAnnualReportWindowClass; }
    int paints = 0;

protected:
    void paintEvent(QPaintEvent*) override { ++paints; }
};

std::unique_ptr<CReportRub> EditorFrameDoneRub(const char* name, const char* text) {
    auto rub = std::make_unique<CReportRub>(CString(name));
    rub->SetLevel(1);
    auto alt = std::make_unique<CReportAlt>(CString("Alt"));
    auto part = std::make_unique<CRepText>();
    part->SetTexts(text);
    alt->AddText(std::move(part));
    rub->SetCurrentAlt(std::move(alt));
    rub->GetStatus().m_nStatus = CStatus::kKlar;
    return rub;
}

TEST_F(EditorFrameTest, ARenamedCompanyAndANewPeriodEndSendFinishedHeadingsShowingThemBackToChanged) {
    const CString folder = WriteGroup("Koncern");
    GroupKHAppData().m_bReadWrite = 1;
    ASSERT_TRUE(frame->OpenGroup(folder));
    // The report's library installed as well, as main() does: the report's
    // controller checks the changed fields, the editor's window repaints.
    // The install goes with the test.
    const ArInstallGuard installed;
    (void)SetCheckReportSource(nullptr);
    (void)SetBrRrReportLink(nullptr);
    InstallAnnualReport();
    RegisterGroupSetupCommands();
    InstallStructureDialog();
    AddGroupSetupHandlers(*frame);
    Group().ResetReportCtrl();
    CArReportCtrl* ctrl = GetArReportCtrl();
    ASSERT_NE(ctrl, nullptr);
    ASSERT_TRUE(ctrl->AdoptTemplate(std::make_unique<CReportDoc>("Mall")));
    auto data = std::make_unique<CReportDoc>("Data");
    data->InsertRub(0, EditorFrameDoneRub("Namn", "Koncernen: #Företagsnamn#"));
    data->InsertRub(1, EditorFrameDoneRub("Period", "Året slutar #Räkenskapsår slut#"));
    data->InsertRub(2, EditorFrameDoneRub("Utan", "Ingen uppgift"));
    data->MarkAll();
    ASSERT_TRUE(ctrl->AdoptData(std::move(data)));
    CReportDoc& doc = *ctrl->GetDataDoc();
    auto company = std::make_unique<CBolag>();
    company->m_nID = 1;
    company->m_nRoll = CBolag::kModer;
    company->m_strNamn = "Moder AB";
    company->m_Andel = CNum6(100.0);
    company->SetValuta("SEK");
    Group().m_BolagHanterare.Add(std::move(company));

    auto* window = new EditorFrameArWindow;
    frame->AddMDIChild(window)->resize(300, 200);
    QTest::qWait(50);
    ASSERT_EQ(frame->FindMDIChild(kAnnualReportWindowClass), window);

    // 33201: the parent company renamed in the structure's change dialog.
    RunOnModal<CStartGuideStruktur>([](CStartGuideStruktur& page) {
        RunOnModal<CStartGuideStrukturChange>([](CStartGuideStrukturChange& change) {
            QWidget* name = change.GetDlgItem(IDC_SCH_NAME);
            name->setFocus();
            QTest::keyClick(name, Qt::Key_End);
            QTest::keyClick(name, Qt::Key_Home, Qt::ShiftModifier);
            QTest::keyClicks(name, QStringLiteral("Moder Nya AB"));
            Click(change, IDC_SCH_OK);
        });
        page.SetSelection(0);
        Click(page, IDC_STRUKTUR_CHANGE);
        Click(page, IDC_STRUKTUR_OK);
    });
    int paintsBefore = window->paints;
    EXPECT_TRUE(frame->SendCommand(ID_GROUP_STRUCTURE));
    QTest::qWait(50);
    EXPECT_EQ(CString(Group().m_BolagHanterare.GetAt(0)->m_strNamn), "Moder Nya AB");
    EXPECT_EQ(doc.GetRub(0)->GetStatus().m_nStatus, CStatus::kAndrad);
    EXPECT_EQ(doc.GetRub(1)->GetStatus().m_nStatus, CStatus::kKlar);
    EXPECT_EQ(doc.GetRub(2)->GetStatus().m_nStatus, CStatus::kKlar);
    EXPECT_GT(window->paints, paintsBefore);

    // 33002: a new end of the fiscal year in the group's details.
    Group().m_FgPeriodStart.SetText("2023-01-01");
    Group().m_FgPeriodSlut.SetText("2023-12-31");
    Group().m_ModerPeriodStart.SetText("2024-01-01");
    Group().m_ModerRakSlut.SetText("2024-12-31");
    Group().m_ModerFgPeriodStart.SetText("2023-01-01");
    Group().m_ModerFgPeriodSlut.SetText("2023-12-31");
    RunOnModal<CSamtrakUppg>([](CSamtrakUppg& dialog) {
        QWidget* end = dialog.GetDlgItem(IDC_UPPG_RAKSLUT);
        end->setFocus();
        QTest::keyClick(end, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(end, QStringLiteral("2024-11-30"));
        QTest::keyClick(end, Qt::Key_Tab);  // leaving the field commits it
        QApplication::processEvents();
        // The previous years' ends, which the written group leaves empty.
        for (int id : {IDC_UPPG_FGSLUT, IDC_UPPG_MODER_FGSLUT}) {
            QWidget* edit = dialog.GetDlgItem(id);
            edit->setFocus();
            QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClicks(edit, QStringLiteral("2023-12-31"));
        }
        QTest::keyClick(end, Qt::Key_Tab);  // leaving the field commits it
        QApplication::processEvents();
        Click(dialog, IDC_DLG_OK);
    });
    paintsBefore = window->paints;
    EXPECT_TRUE(frame->SendCommand(ID_GROUP_BASE_DATA));
    for (const auto& box : messages.boxes) ADD_FAILURE() << box.text.str();
    QTest::qWait(50);
    EXPECT_EQ(doc.GetRub(1)->GetStatus().m_nStatus, CStatus::kAndrad);
    EXPECT_EQ(doc.GetRub(2)->GetStatus().m_nStatus, CStatus::kKlar);
    EXPECT_GT(window->paints, paintsBefore);

    Group().ResetReportCtrl();
    SetupDialogs().runStructureDialog = nullptr;
    SetupDialogs().runBaseDataDialog = nullptr;
    Group().Unlock();
}

}  // namespace
