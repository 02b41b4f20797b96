// The company choice of a backup (dialog 189) over company folders: its
// texts for a backup and a restore, the last opened company selected at the
// start, the selection it gives back, and the program's backup command
// asking through it. The progress window of a run (dialog 193). Pictures:
// build-test/tests/BackupDlg189.png, GroupBackupProgress193.png.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QTest>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "GroupBackupSupport.h"
#include "gridprint/progress/AbortDlg.h"
#include "links/groupbackup/BackupDlg.h"
#include "links/groupbackup/GroupBackupCommands.h"
#include "shell/GroupFrameSupport.h"
#include "shell/frame/FrameCommands.h"
#include "uiframework/ModalHelpers.h"
#include "uiframework/controls/PList.h"
#include "uiframework/dialog/DlgTemplate.h"
#include "uiframework/text/QtText.h"

namespace groupbackuptest {
namespace {

namespace fs = std::filesystem;

QString BackupDlgPicture(const char* name) { return QString::fromUtf8(SAMTRAK_TEST_BINARY_DIR) + "/" + name; }

// The list's entries in their order, and the selected ones.
std::vector<std::string> BackupDlgEntries(const CPList& list) {
    std::vector<std::string> entries;
    for (int i = 0; i < list.GetCount(); ++i) entries.push_back(list.GetEntryText(i).str());
    return entries;
}
std::vector<std::string> BackupDlgSelected(const CPList& list) {
    std::vector<std::string> entries;
    for (int i = 0; i < list.GetCount(); ++i)
        if (list.GetListModel().GetSel(i)) entries.push_back(list.GetEntryText(i).str());
    return entries;
}

void ClickBackupDlgButton(CPDialog& dialog, int id) {
    auto* button = qobject_cast<QAbstractButton*>(dialog.GetDlgItem(id));
    ASSERT_NE(button, nullptr) << id;
    button->click();
}

// Clicks the entry with the text as the user does (a click toggles it).
void ClickBackupDlgEntry(CPList& list, const char* text) {
    for (int i = 0; i < list.GetCount(); ++i) {
        if (list.GetEntryText(i) != text) continue;
        QRect rect;
        ASSERT_NE(list.GetItemRect(i, rect), -1);
        QTest::mouseClick(list.viewport(), Qt::LeftButton, Qt::NoModifier, rect.center());
        return;
    }
    ADD_FAILURE() << "no entry " << text;
}

bool BackupDlgEnabled(CPDialog& dialog, int id) {
    const QWidget* ctrl = dialog.GetDlgItem(id);
    return ctrl && ctrl->isEnabled();
}

class BackupDlgTest : public shelltest::GroupFrameTest {
protected:
    void SetUp() override {
        GroupFrameTest::SetUp();
        ShellServices().standalone = true;
        WriteCompanyLayout(Data());
        // A company whose folder has letters: its case may differ.
        WriteFile(Data() / "Delta" / "BOLAG.BIN", FormatBolagRecord("BOLAG", "Delta AB").str());
    }
    fs::path Data() const { return groups.Path() / "data"; }

    // Runs the dialog; the action acts on it once it is shown and must end
    // it.
    int Run(bool backup, std::function<void(CBackupDlg&)> action, CString* selection = nullptr) {
        CBackupDlg dialog(frame.get());
        dialog.m_bBackup = backup;
        dialog.m_strDataFolder = Folder(Data());
        WhenModalShown<CBackupDlg>(std::move(action));
        const int result = dialog.DoModal();
        if (selection) *selection = dialog.m_strSelection;
        return result;
    }
};

TEST_F(BackupDlgTest, TheTextsSayWhetherItIsABackupOrARestore) {
    struct TextCase {
        bool backup;
        const char* caption;
        const char* frameText;
        const char* description;
    };
    const TextCase cases[] = {
        {true, "Säkerhetskopiering", "Kopiera", "Säkerhetskopiering av databasen\n"},
        {false, "Återställning av säkerhetskopia", "Återställ", "Återställning av säkerhetskopia till databasen\n"},
    };
    for (const TextCase& c : cases) {
        SCOPED_TRACE(c.caption);
        const int result = Run(c.backup, [&](CBackupDlg& shown) {
            EXPECT_EQ(FromQString(shown.windowTitle()), c.caption);
            EXPECT_EQ(shown.GetItemText(IDC_BACKUP_FRAME), c.frameText);
            EXPECT_EQ(shown.GetItemText(IDC_BACKUP_DESCRIPTION), CString(c.description) + Folder(Data()));
            // "Aktuellt f&öretag" did its work at the start and is out of sight.
            EXPECT_TRUE(shown.GetDlgItem(IDC_BACKUP_CURRENT)->isHidden());
            EXPECT_FALSE(shown.GetDlgItem(IDC_BACKUP_CURRENT)->isEnabled());
            // One entry per company folder, sorted; a folder without the
            // company file is none.
            EXPECT_EQ(BackupDlgEntries(shown.GetList()),
                      (std::vector<std::string>{"Alfa AB 5560000001", "Beta AB 5560000002", "Delta AB Delta",
                                                "Gamma AB 5560000003"}));
            if (c.backup) {
                ClickBackupDlgEntry(shown.GetList(), "Beta AB 5560000002");
                QApplication::processEvents();
                EXPECT_TRUE(shown.grab().save(BackupDlgPicture("BackupDlg189.png"), "PNG"));
            }
            ClickBackupDlgButton(shown, IDCANCEL);
        });
        EXPECT_EQ(result, IDCANCEL);
    }
    EXPECT_TRUE(messages.boxes.empty());
}

TEST_F(BackupDlgTest, TheLastOpenedCompanyIsSelectedAloneAtTheStart) {
    struct SelectionCase {
        const char* lastCompany;
        std::vector<std::string> selected;
    };
    const SelectionCase cases[] = {
        {"5560000002", {"Beta AB 5560000002"}},
        // The folder name is compared without regard to case.
        {"DELTA", {"Delta AB Delta"}},
        // Not among the folders, or none opened yet: nothing, and "&OK" waits.
        {"5569999999", {}},
        {"", {}},
    };
    for (const SelectionCase& c : cases) {
        SCOPED_TRACE(c.lastCompany);
        frame->SetLastOpenedClosing(c.lastCompany, "Bokslut 2014");
        (void)Run(true, [&](CBackupDlg& shown) {
            EXPECT_EQ(BackupDlgSelected(shown.GetList()), c.selected);
            EXPECT_EQ(BackupDlgEnabled(shown, IDC_BACKUP_OK), !c.selected.empty());
            ClickBackupDlgButton(shown, IDCANCEL);
        });
    }
}

TEST_F(BackupDlgTest, TheLastOpenedCompanyIsReadFromTheSettingsOnce) {
    // Set before the program's first look at it, the settings decide.
    app->SetLastOpened("5560000003", "Bokslut");
    (void)Run(true, [](CBackupDlg& shown) {
        EXPECT_EQ(BackupDlgSelected(shown.GetList()), std::vector<std::string>{"Gamma AB 5560000003"});
        ClickBackupDlgButton(shown, IDCANCEL);
    });
    // Later changes of the settings are not read again in this run.
    app->SetLastOpened("5560000001", "Bokslut");
    (void)Run(true, [](CBackupDlg& shown) {
        EXPECT_EQ(BackupDlgSelected(shown.GetList()), std::vector<std::string>{"Gamma AB 5560000003"});
        ClickBackupDlgButton(shown, IDCANCEL);
    });
}

TEST_F(BackupDlgTest, TheSelectionNamesTheChosenFoldersUnlessEveryOneIsChosen) {
    struct ChoiceCase {
        const char* name;
        std::function<void(CBackupDlg&)> choose;
        const char* selection;
    };
    const ChoiceCase cases[] = {
        {"two more by hand, in list order",
         [](CBackupDlg& d) {
             ClickBackupDlgEntry(d.GetList(), "Gamma AB 5560000003");
             ClickBackupDlgEntry(d.GetList(), "Alfa AB 5560000001");
         },
         "5560000001\t5560000002\t5560000003"},
        {"another one instead",
         [](CBackupDlg& d) {
             ClickBackupDlgButton(d, IDC_BACKUP_SELECT_NONE);
             ClickBackupDlgEntry(d.GetList(), "Delta AB Delta");
         },
         "Delta"},
        {"the current one alone", [](CBackupDlg&) {}, "5560000002"},
        {"every one by hand",
         [](CBackupDlg& d) {
             ClickBackupDlgEntry(d.GetList(), "Alfa AB 5560000001");
             ClickBackupDlgEntry(d.GetList(), "Delta AB Delta");
             ClickBackupDlgEntry(d.GetList(), "Gamma AB 5560000003");
         },
         ""},
        {"&Alla", [](CBackupDlg& d) { ClickBackupDlgButton(d, IDC_BACKUP_SELECT_ALL); }, ""},
    };
    for (const ChoiceCase& c : cases) {
        SCOPED_TRACE(c.name);
        frame->SetLastOpenedClosing("5560000002", "Koncern");
        CString selection = "ej satt";
        const int result = Run(true, [&](CBackupDlg& shown) {
            c.choose(shown);
            ASSERT_TRUE(BackupDlgEnabled(shown, IDC_BACKUP_OK));
            ClickBackupDlgButton(shown, IDC_BACKUP_OK);
        }, &selection);
        EXPECT_EQ(result, IDOK);
        EXPECT_EQ(selection, c.selection);
    }
}

TEST_F(BackupDlgTest, ClearingTheSelectionDisablesOkAndEnterDoesNothing) {
    frame->SetLastOpenedClosing("5560000002", "Koncern");
    const int result = Run(true, [](CBackupDlg& shown) {
        ClickBackupDlgButton(shown, IDC_BACKUP_SELECT_ALL);
        EXPECT_EQ(BackupDlgSelected(shown.GetList()).size(), 4u);
        EXPECT_TRUE(BackupDlgEnabled(shown, IDC_BACKUP_OK));
        ClickBackupDlgButton(shown, IDC_BACKUP_SELECT_NONE);
        EXPECT_TRUE(BackupDlgSelected(shown.GetList()).empty());
        EXPECT_FALSE(BackupDlgEnabled(shown, IDC_BACKUP_OK));
        // The accepting step itself refuses an empty choice.
        shown.OnOK();
        EXPECT_TRUE(shown.isVisible());
        // A click on an entry enables "&OK" again, a second one disables it.
        ClickBackupDlgEntry(shown.GetList(), "Delta AB Delta");
        EXPECT_TRUE(BackupDlgEnabled(shown, IDC_BACKUP_OK));
        ClickBackupDlgEntry(shown.GetList(), "Delta AB Delta");
        EXPECT_FALSE(BackupDlgEnabled(shown, IDC_BACKUP_OK));
        ClickBackupDlgButton(shown, IDCANCEL);
    });
    EXPECT_EQ(result, IDCANCEL);
}

// The program's own host asks through the dialog: a cancelled choice ends
// the backup before the archive is asked for, a chosen company goes on to
// the file dialog.
TEST_F(BackupDlgTest, TheBackupCommandAsksForTheCompaniesThroughTheDialog) {
    app->m_khStart.m_dataFolder = Folder(Data());
    RegisterGroupBackupCommands(*frame);
    frame->SetLastOpenedClosing("5560000001", "Bokslut 2013");
    {
        ScriptedBackupUi ui;
        bool shown = false;
        WhenModalShown<CBackupDlg>([&shown](CBackupDlg& dialog) {
            shown = true;
            EXPECT_EQ(FromQString(dialog.windowTitle()), "Säkerhetskopiering");
            EXPECT_EQ(dialog.GetList().GetCount(), 4);
            ClickBackupDlgButton(dialog, IDCANCEL);
        });
        ASSERT_TRUE(frame->SendCommand(ID_BACKUP));
        EXPECT_TRUE(shown);
        EXPECT_TRUE(ui.fileCalls.empty());
    }
    {
        // The file dialog is cancelled: nothing is written.
        ScriptedBackupUi ui;
        WhenModalShown<CBackupDlg>([](CBackupDlg& dialog) { ClickBackupDlgButton(dialog, IDC_BACKUP_OK); });
        ASSERT_TRUE(frame->SendCommand(ID_BACKUP));
        ASSERT_EQ(ui.fileCalls.size(), 1u);
        EXPECT_FALSE(ui.fileCalls[0].open);
    }
    EXPECT_TRUE(messages.boxes.empty());
}

// The progress window of a run -------------------------------------------------

// A run that acts on its progress window at the first file it reports.
class CWatchedBackup : public CBackup {
public:
    using CBackup::CBackup;
    std::function<void(CAbortDlg&)> atFirstFile;
    bool OnProgress(const CString& module, const CString& moduleFolder, const CString& submodule, const CString& file,
                    uint64_t done, uint64_t total) override {
        const bool goOn = CBackup::OnProgress(module, moduleFolder, submodule, file, done, total);
        if (!file.IsEmpty() && atFirstFile) {
            CAbortDlg* shown = GetCurrentAbortDlg();
            EXPECT_NE(shown, nullptr);
            if (shown) atFirstFile(*shown);
            atFirstFile = nullptr;
            return shown ? shown->PumpMessages() : goOn;
        }
        return goOn;
    }
};

class ProgressHost : public FakeHost {
public:
    bool ShowsProgress() override { return true; }
};

class GroupBackupProgress : public ::testing::Test {
protected:
    void SetUp() override {
        WriteCompanyLayout(dir.Path() / "data");
        host.place = CompanyPlace(dir.Path() / "data");
        fs::create_directories(Archive().parent_path());
    }
    fs::path Archive() const { return dir.Path() / "arkiv" / "Arkiv.PBU"; }
    std::vector<std::string> Texts() const {
        std::vector<std::string> texts;
        for (const auto& box : messages.boxes) texts.push_back(box.text.str());
        return texts;
    }

    TempFolder dir;
    CScriptedMessageOutput messages;
    ProgressHost host;
};

TEST_F(GroupBackupProgress, TheTemplateWaitsWithCancelUnderTheText) {
    const DlgTemplate& t = GroupBackupProgressTemplate();
    EXPECT_EQ(t.id, 193);
    EXPECT_STREQ(t.caption, "Pelgo Samtrak");
    ASSERT_EQ(t.count, 2);
    EXPECT_STREQ(t.items[0].text, "Vänta ...");
    EXPECT_EQ(t.items[1].id, IDCANCEL);
    EXPECT_STREQ(t.items[1].text, "Avbryt");
    // Cancel lies below the text, inside the dialog.
    EXPECT_GE(t.items[1].y, t.items[0].y + t.items[0].cy);
    EXPECT_LE(t.items[1].x + t.items[1].cx, t.cx);
    EXPECT_LE(t.items[1].y + t.items[1].cy, t.cy);
}

TEST_F(GroupBackupProgress, ABackupShowsTheFileBeingCopiedAndCancelAsksFirst) {
    ScriptedBackupUi ui;
    ui.files.push_back(P(Archive()));
    CWatchedBackup backup(CPBackup::kModeBackup, host);
    bool seen = false;
    backup.atFirstFile = [&](CAbortDlg& shown) {
        seen = true;
        EXPECT_EQ(FromQString(shown.windowTitle()), "Pelgo Samtrak");
        EXPECT_NE(shown.GetItemText(1001), "Vänta ...");  // the file's name took its place
        QWidget* cancel = shown.GetDlgItem(IDCANCEL);
        ASSERT_NE(cancel, nullptr);
        EXPECT_TRUE(cancel->isVisible());
        QApplication::processEvents();
        EXPECT_TRUE(shown.grab().save(BackupDlgPicture("GroupBackupProgress193.png"), "PNG"));
        // "Nej" to the question: the run goes on.
        messages.QueueAnswer(IDNO);
        ClickBackupDlgButton(shown, IDCANCEL);
        EXPECT_FALSE(shown.IsAborted());
        // "Ja": the run ends.
        messages.QueueAnswer(IDYES);
        ClickBackupDlgButton(shown, IDCANCEL);
        EXPECT_TRUE(shown.IsAborted());
    };
    backup.Run(false);
    EXPECT_TRUE(seen);
    ASSERT_GE(messages.boxes.size(), 2u);
    EXPECT_EQ(messages.boxes[0].text, "Ska säkerhetskopieringen avbrytas?");
    EXPECT_EQ(messages.boxes[1].text, "Ska säkerhetskopieringen avbrytas?");
    // No success, the archive not left behind half written, the last backup
    // folder as it was.
    const std::vector<std::string> texts = Texts();
    EXPECT_EQ(std::count(texts.begin(), texts.end(), "Säkerhetskopieringen är klar."), 0);
    EXPECT_FALSE(fs::exists(Archive()));
    EXPECT_EQ(host.lastPathWrites, 0);
    // The window went with the run.
    EXPECT_EQ(GetCurrentAbortDlg(), nullptr);
}

TEST_F(GroupBackupProgress, ARestoreCannotBeBrokenOffFromTheWindow) {
    {
        ScriptedBackupUi ui;
        ui.files.push_back(P(Archive()));
        CBackup backup(CPBackup::kModeBackup, host);
        backup.Run(false);
    }
    messages.boxes.clear();
    host.place = CompanyPlace(dir.Path() / "tom");
    fs::create_directories(dir.Path() / "tom");
    ScriptedBackupUi ui;
    ui.files.push_back(P(Archive()));
    CWatchedBackup restore(CPBackup::kModeRestore, host);
    bool seen = false;
    restore.atFirstFile = [&](CAbortDlg& shown) {
        seen = true;
        EXPECT_TRUE(shown.GetDlgItem(IDCANCEL)->isHidden());
        // Escape does not abort either.
        QTest::keyClick(&shown, Qt::Key_Escape);
        EXPECT_FALSE(shown.IsAborted());
    };
    restore.Run(true);
    EXPECT_TRUE(seen);
    EXPECT_EQ(restore.GetRestoredCount(), 3);
    EXPECT_EQ(Texts(), std::vector<std::string>{"Återställningen av säkerhetskopian är klar. 3 bokslut har återställts."});
}

}  // namespace
}  // namespace groupbackuptest
