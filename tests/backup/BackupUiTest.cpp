// The engine's own dialogs behind its user-interface seam, offscreen: the
// target dialog with a preset choice, the archive file dialog with its title
// and start folder, and the keyboard state at a choice.
#include <gtest/gtest.h>

#include <QFileDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "GuiTestApp.h"
#include "TempFolder.h"
#include "backup/BackupUi.h"
#include "uiframework/ModalHelpers.h"
#include "uiframework/SettingsAppSupport.h"
#include "uiframework/desktop/BackupPathDlg.h"
#include "uiframework/desktop/FileDialog.h"
#include "uiframework/text/QtText.h"

namespace {

class BackupUiWindows : public GuiTest {
protected:
    TempFolder temp;
    SettingsAppSupport support{temp};
};

TEST_F(BackupUiWindows, TheTargetDialogShowsThePresetChoiceAndGivesWhatWasChosen) {
    ASSERT_TRUE(support.Set("BackupTo", "2"));  // a folder last time
    WhenModalShown<CPBackupPathDlg>([](CPBackupPathDlg& shown) {
        // The preset mail choice stands over the one last used.
        EXPECT_EQ(shown.m_target.GetInt(), kBackupByMail);
        EXPECT_TRUE(qobject_cast<QRadioButton*>(shown.GetDlgItem(IDC_BACKUP_TO_MAIL))->isChecked());
        EXPECT_FALSE(shown.GetDlgItem(IDC_BACKUP_PATH_FOLDER)->isEnabled());
        qobject_cast<QLineEdit*>(shown.GetDlgItem(IDC_BACKUP_PATH_NAME))->setText(QStringLiteral("Bokslut 2014"));
        qobject_cast<QPushButton*>(shown.GetDlgItem(IDC_BACKUP_PATH_OK))->click();
    });
    BackupTargetChoice choice;
    ASSERT_EQ(GetBackupUi().RunTargetDialog("Pelgo Samtrak 2014-12-31", temp.Cp1252(), kBackupByMail, choice), 1);
    EXPECT_EQ(choice.kind, kBackupByMail);
    EXPECT_EQ(choice.name, "Bokslut 2014");

    // A preset burn choice without a burner stays a folder.
    WhenModalShown<CPBackupPathDlg>([](CPBackupPathDlg& shown) {
        EXPECT_EQ(shown.m_target.GetInt(), kBackupToFolder);
        qobject_cast<QPushButton*>(shown.GetDlgItem(IDC_BACKUP_PATH_OK))->click();
    });
    ASSERT_EQ(GetBackupUi().RunTargetDialog("Bokslut", temp.Cp1252(), kBackupToCD, choice), 1);
    EXPECT_EQ(choice.kind, kBackupToFolder);
    EXPECT_EQ(choice.folder, temp.Cp1252());
}

TEST_F(BackupUiWindows, TheFileDialogOpensWithTheTitleAndFolderAsked) {
    temp.Write("K_1.PBU", "x");
    ArchiveFileRequest request;
    request.open = true;
    request.defaultExtension = "*.PBU";
    request.flags = OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT;
    request.filter = "Säkerhetskopior (*.PBU)|*.PBU||";
    request.startFolder = temp.Cp1252();
    request.title = "Välj säkerhetskopia att återställa";
    WhenModalShown<QFileDialog>([&](QFileDialog& shown) {
        EXPECT_EQ(shown.windowTitle(), ToQString(request.title));
        EXPECT_EQ(shown.directory().absolutePath(), QString::fromStdString(temp.Native()));
        EXPECT_EQ(shown.acceptMode(), QFileDialog::AcceptOpen);
        shown.selectFile(QStringLiteral("K_1.PBU"));
        static_cast<QDialog&>(shown).accept();
    });
    CString path;
    ASSERT_EQ(GetBackupUi().RunFileDialog(request, path), 1);
    EXPECT_EQ(path, temp.Cp1252() + "K_1.PBU");
    // No keys are held down here.
    EXPECT_FALSE(GetBackupUi().AreShiftAndCtrlDown());
}

}  // namespace
