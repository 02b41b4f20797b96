// The editor's dialogs behind the real main window's commands, offscreen:
// 33003 locks and unlocks through the lock dialog (the title follows, a
// locked closing asks before a change); 33096's program settings open the
// formatting dialog from their button 1138, and a changed size reaches the
// settings file when the settings are written; 33224's company details take
// the launch data, the unit, the size and the report type into the group.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QtTest/QTest>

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
#include "model/services/ShellServices.h"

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

}  // namespace
