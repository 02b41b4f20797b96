// Dialog 175 offscreen: the folder's sub-group files (no folders, hidden
// files or other extensions), "&Importera" only with a file selected, the
// chosen file's path, "&Bläddra ..." to another folder with the path line
// following, the company's import folder when none is given, and a
// screenshot.
#include <gtest/gtest.h>

#include <QListWidget>
#include <QPushButton>

#include <filesystem>

#include "shell/ShellTestSupport.h"
#include "shell/groupio/ImportXVDlg.h"
#include "uiframework/controls/WindowText.h"
#include "uiframework/dialog/CtrlNotify.h"
#include "uiframework/text/QtText.h"

namespace {

using namespace shelltest;

// The folder picker answers from the test.
class ScriptedImportXVDlg : public COpenImportXVDlg {
public:
    using COpenImportXVDlg::COpenImportXVDlg;
    // Left empty, it makes PickFolder answer as a cancelled picker, so a test sets it just before
    // the browse that should succeed.
    CString pick;

protected:
    bool PickFolder(CString& folder) override {
        if (pick.IsEmpty()) return false;
        folder = pick;
        return true;
    }
};

class ImportXVDlgTest : public ShellTest {
protected:
    // Two entries in "sie" should be listed, with the extension in either letter case. The others
    // break one rule each: annat.se has another extension, .dold.smk is hidden and mapp.smk is a
    // directory. "andra" is the target of the browse test.
    void SetUp() override {
        ShellTest::SetUp();
        home.folder.Write("sie/B-bolag 20131231.smk", "#FLAGGA 0\r\n");
        home.folder.Write("sie/a-bolag.SMK", "#FLAGGA 0\r\n");
        home.folder.Write("sie/annat.se", "#FLAGGA 0\r\n");
        home.folder.Write("sie/.dold.smk", "#FLAGGA 0\r\n");
        std::filesystem::create_directories(home.folder.Native("sie/mapp.smk"));
        home.folder.Write("andra/c.smk", "#FLAGGA 0\r\n");
    }
    // A missing list control gives an empty vector instead of a crash, so the comparison in the
    // test fails with a readable message.
    static std::vector<CString> Entries(const CPDialog& dialog) {
        std::vector<CString> names;
        auto* list = qobject_cast<QListWidget*>(dialog.GetDlgItem(IDC_FILE_OPEN_LIST));
        for (int i = 0; list && i < list->count(); ++i) names.push_back(FromQString(list->item(i)->text()));
        return names;
    }
    // The selection notification is sent by hand, so the dialog's handler runs without relying on
    // a signal from the list. The dialog must have been created first.
    static void Select(CPDialog& dialog, int row) {
        auto* list = qobject_cast<QListWidget*>(dialog.GetDlgItem(IDC_FILE_OPEN_LIST));
        list->setCurrentRow(row);
        dialog.OnCommand(IDC_FILE_OPEN_LIST, LBN_SELCHANGE, list);
    }
    // Ends in a slash because the tests append file names directly and expect the path line to
    // show it.
    CString Sie() const { return home.folder.Cp1252() + "sie/"; }
};

TEST_F(ImportXVDlgTest, ListsTheFolderSubGroupFilesAndTakesTheChoice) {
    ScriptedImportXVDlg dialog(Sie(), "Moder AB", nullptr);
    dialog.Create();
    dialog.show();
    EXPECT_EQ(GetWindowText(&dialog), "Importera värden från undersamtrak");
    // The order ignores letter case: bytewise "B" (66) would come before "a" (97).
    EXPECT_EQ(Entries(dialog), (std::vector<CString>{"a-bolag.SMK", "B-bolag 20131231.smk"}));
    EXPECT_EQ(dialog.GetItemText(IDC_FILE_OPEN_PATH), "Sökväg: " + Sie());
    EXPECT_FALSE(dialog.GetDlgItem(IDC_FILE_OPEN_OK)->isEnabled());
    Select(dialog, 1);
    EXPECT_TRUE(dialog.GetDlgItem(IDC_FILE_OPEN_OK)->isEnabled());
    (void)dialog.grab().save(QString::fromUtf8(SAMTRAK_TEST_BINARY_DIR) + QStringLiteral("/ImportXVDlg.png"), "PNG");
    dialog.OnCommand(IDC_FILE_OPEN_OK, BN_CLICKED, dialog.GetDlgItem(IDC_FILE_OPEN_OK));
    EXPECT_EQ(dialog.GetFolder(), Sie() + "B-bolag 20131231.smk");
    dialog.DestroyWindow();
}

TEST_F(ImportXVDlgTest, BrowseListsAnotherFolderAndCancelKeepsTheList) {
    ScriptedImportXVDlg dialog(Sie(), "Moder AB", nullptr);
    dialog.Create();
    // pick is still empty here, so this browse is the cancelled one and both files must stay
    // listed.
    dialog.OnCommand(IDC_FILE_OPEN_BROWSE, BN_CLICKED, dialog.GetDlgItem(IDC_FILE_OPEN_BROWSE));
    EXPECT_EQ(Entries(dialog).size(), 2u);
    // Given without a closing slash, while the path line is expected to show one.
    dialog.pick = home.folder.Cp1252() + "andra";
    dialog.OnCommand(IDC_FILE_OPEN_BROWSE, BN_CLICKED, dialog.GetDlgItem(IDC_FILE_OPEN_BROWSE));
    EXPECT_EQ(Entries(dialog), std::vector<CString>{"c.smk"});
    EXPECT_EQ(dialog.GetItemText(IDC_FILE_OPEN_PATH), "Sökväg: " + home.folder.Cp1252() + "andra/");
    dialog.DestroyWindow();
}

TEST_F(ImportXVDlgTest, EmptyFolderStartsInTheCompanyImportFolder) {
    StartApp();
    ShellServices().standalone = true;
    app->GetSieFolder(false);
    ScriptedImportXVDlg dialog(CString(), "Moder AB", nullptr);
    dialog.Create();
    // The expected folder is asked of the running application, which is why this test starts it
    // first.
    EXPECT_EQ(dialog.GetItemText(IDC_FILE_OPEN_PATH), "Sökväg: " + app->GetCompanySieFolder(nullptr));
    dialog.DestroyWindow();
}

}  // namespace
