// The backup folder dialog on a computer without a CD/DVD burner: the burn
// choice stays off with its note, OK follows the folder and the choice,
// Cancel empties the folder, the choice is remembered; and a picture of
// the dialog (tests/backup_dialog.png).
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <string>

#include "TempFolder.h"
#include "uiframework/DialogFixtures.h"
#include "uiframework/ModalHelpers.h"
#include "uiframework/SettingsAppSupport.h"
#include "uiframework/desktop/BackupPathDlg.h"
#include "uiframework/dialog/PMessageBox.h"

namespace {

// The dialog with a scripted folder picker.
class ScriptedBackupDlg : public CPBackupPathDlg {
public:
    // The folder is input and output: it arrives as the place to start browsing and leaves as the
    // choice. An empty picked folder plays the part of a user who cancels, and the caller's text
    // is then left alone.
    bool BrowseForFolder(CString& folder) override {
        startedAt = folder;
        if (picked.IsEmpty()) return false;
        folder = picked;
        return true;
    }
    CString picked;
    CString startedAt;
};

class BackupPathDlgTest : public ::testing::Test {
protected:
    int Setting() const {
        // The default of -7 is returned when nothing is stored, so a missing setting cannot pass
        // for one of the targets.
        return support.GetProfileInt2(support.GetSettingsSection().c_str(), "BackupTo", -7);
    }
    void Store(int target) {
        ASSERT_TRUE(support.Set("BackupTo", std::to_string(target).c_str()));
    }

    // Members are built in the order they are declared, and the settings support is given the
    // folder, so the folder must come first.
    TempFolder temp;
    SettingsAppSupport support{temp};
};

// A stored burn choice cannot be kept without a burner, so the dialog opens on the folder choice,
// and OK then stores the folder in its place.
TEST_F(BackupPathDlgTest, WithoutABurnerTheBurnChoiceIsOffAndAStoredBurnBecomesAFolder) {
    Store(kBackupToCD);
    ScriptedBackupDlg dialog;
    // DoModal does not return until the dialog is closed, so the checks are handed over beforehand
    // and run while it is shown. They must end by closing it.
    WhenModalShown<CPBackupPathDlg>([](CPBackupPathDlg& shown) {
        EXPECT_EQ(shown.windowTitle(), QStringLiteral("Säkerhetskopiering"));
        EXPECT_FALSE(shown.IsBurnerPresent());
        EXPECT_FALSE(shown.GetDlgItem(IDC_BACKUP_TO_CD)->isEnabled());
        EXPECT_TRUE(shown.GetDlgItem(IDC_BACKUP_NO_BURNER)->isVisible());
        EXPECT_EQ(shown.m_target.GetInt(), kBackupToFolder);
        EXPECT_TRUE(qobject_cast<QRadioButton*>(shown.GetDlgItem(IDC_BACKUP_TO_FOLDER))->isChecked());
        EXPECT_EQ(qobject_cast<QLineEdit*>(shown.GetDlgItem(IDC_BACKUP_PATH_NAME))->text(),
                  QStringLiteral("Koncern 2014-12-31"));
        EXPECT_TRUE(shown.GetDlgItem(IDC_BACKUP_PATH_OK)->isEnabled());
        shown.GotoCtrlById(IDC_BACKUP_PATH_NAME);
        QApplication::processEvents();
        const QImage shot = shown.grab().toImage();
        EXPECT_TRUE(shot.save(QStringLiteral(SAMTRAK_TEST_BINARY_DIR "/backup_dialog.png"), "PNG"));
        // The buttons keep the dialog's margin of 7 units below them, and no
        // control covers another.
        const DlgUnits units(shown.GetDialogFont());
        // QRect's bottom is the last row inside the rectangle, hence the 1 taken off the height.
        // In a dialog 100 high, a button with its bottom at 89 leaves rows 90 to 99, and 100 - 1 -
        // 89 gives those 10.
        EXPECT_GE(shown.height() - 1 - shown.GetCtrlRect(ID_HELP).bottom(), units.ToPixelsY(7));
        const int ids[] = {IDC_BACKUP_PATH_NAME, IDC_BACKUP_TO_CD,       IDC_BACKUP_NO_BURNER,
                           IDC_BACKUP_TO_FOLDER, IDC_BACKUP_PATH_FOLDER, IDC_BACKUP_PATH_BROWSE,
                           IDC_BACKUP_TO_MAIL,   IDC_BACKUP_PATH_OK,     IDCANCEL,
                           ID_HELP};
        for (const int a : ids) {
            for (const int b : ids) {
                // Comparing the ids tests each pair once and keeps a control from being compared
                // with itself.
                if (a < b) {
                    EXPECT_FALSE(shown.GetCtrlRect(a).intersects(shown.GetCtrlRect(b))) << a << " " << b;
                }
            }
        }
        qobject_cast<QPushButton*>(shown.GetDlgItem(IDC_BACKUP_PATH_OK))->click();
    });
    ASSERT_EQ(dialog.DoModal("Koncern 2014-12-31", temp.Cp1252()), IDOK);
    EXPECT_EQ(dialog.m_target.GetInt(), kBackupToFolder);
    EXPECT_EQ(dialog.m_folder, temp.Cp1252());
    EXPECT_EQ(dialog.m_backupName, "Koncern 2014-12-31");
    EXPECT_EQ(Setting(), kBackupToFolder);
}

// OK depends on both the choice and the folder field. The dialog opens with an empty folder, so OK
// is off, goes on for e-mail, and goes off again on the way back until a folder is picked.
TEST_F(BackupPathDlgTest, OkWaitsForAFolderOnlyWhenSavingInAFolder) {
    Store(kBackupToFolder);
    ScriptedBackupDlg dialog;
    // Given without a closing slash; the dialog adds it, both in the field and in the folder it
    // returns.
    dialog.picked = temp.Cp1252() + "Säkerhetskopior";
    WhenModalShown<CPBackupPathDlg>([this](CPBackupPathDlg& shown) {
        QWidget* ok = shown.GetDlgItem(IDC_BACKUP_PATH_OK);
        auto* folder = qobject_cast<QLineEdit*>(shown.GetDlgItem(IDC_BACKUP_PATH_FOLDER));
        EXPECT_FALSE(ok->isEnabled());
        EXPECT_TRUE(folder->isEnabled());
        // The e-mail choice needs no folder; the folder field goes off.
        QTest::mouseClick(shown.GetDlgItem(IDC_BACKUP_TO_MAIL), Qt::LeftButton);
        EXPECT_EQ(shown.m_target.GetInt(), kBackupByMail);
        EXPECT_TRUE(ok->isEnabled());
        EXPECT_FALSE(folder->isEnabled());
        // Back to the folder: a folder picked turns OK on.
        QTest::mouseClick(shown.GetDlgItem(IDC_BACKUP_TO_FOLDER), Qt::LeftButton);
        EXPECT_FALSE(ok->isEnabled());
        qobject_cast<QPushButton*>(shown.GetDlgItem(IDC_BACKUP_PATH_BROWSE))->click();
        EXPECT_EQ(folder->text(), ToQString(temp.Cp1252() + "Säkerhetskopior/"));
        EXPECT_TRUE(ok->isEnabled());
        qobject_cast<QPushButton*>(ok)->click();
    });
    ASSERT_EQ(dialog.DoModal("Koncern", ""), IDOK);
    // The picker was offered the empty folder that DoModal was given.
    EXPECT_TRUE(dialog.startedAt.IsEmpty());
    EXPECT_EQ(dialog.m_folder, temp.Cp1252() + "Säkerhetskopior/");
    EXPECT_EQ(Setting(), kBackupToFolder);
}

// The folder passed to DoModal does not survive a cancel, so a caller that looks only at m_folder
// sees that there is nowhere to save. E-mail is the stored choice both before and after.
TEST_F(BackupPathDlgTest, CancelReturnsAnEmptyFolderAndKeepsTheSetting) {
    Store(kBackupByMail);
    ScriptedBackupDlg dialog;
    WhenModalShown<CPBackupPathDlg>([](CPBackupPathDlg& shown) {
        EXPECT_EQ(shown.m_target.GetInt(), kBackupByMail);
        EXPECT_TRUE(shown.GetDlgItem(IDC_BACKUP_PATH_OK)->isEnabled());
        // Escape ends the dialog as Cancel does, with IDCANCEL.
        QTest::keyClick(&shown, Qt::Key_Escape);
    });
    EXPECT_EQ(dialog.DoModal("Koncern", temp.Cp1252()), IDCANCEL);
    EXPECT_TRUE(dialog.m_folder.IsEmpty());
    EXPECT_EQ(Setting(), kBackupByMail);
}

}  // namespace
