// The base-data commands on an open group in a data folder of the test's
// own: the rename of the group's folder with its refusals and the folder
// lock, the dates and period ends taken back, the annual report's base data
// and details.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "FaultHookGuard.h"
#include "foundation/format/StrUtil.h"
#include "model/data/GroupFiles.h"
#include "model/services/KHAppData.h"
#include "model/services/ReportCtrl.h"
#include "setup/SetupTestSupport.h"
#include "setup/startguide/BaseDataCommands.h"
#include "setup/startguide/GroupSetupCommands.h"

namespace {

using setuptest::SetupTest;

// Stands in for the main window and notes the calls in the order they come, so a test can check
// both which windows were refreshed and that closing was asked for first.
class RecordingBaseDataHost : public CBaseDataHost {
public:
    // With closeResult false it plays a child window that will not close, which must stop the
    // rename.
    bool CloseOtherChildren() override {
        calls.push_back("close");
        return closeResult;
    }
    void RefreshTitle() override { calls.push_back("title"); }
    void RebuildDocumentList() override { calls.push_back("list"); }
    void RedrawCompanyTable() override { calls.push_back("companyTable"); }
    void RedrawAnnualReport() override { calls.push_back("annualReport"); }
    bool closeResult = true;
    std::vector<std::string> calls;
};

// Runs body in a child process; its exit code.
int InChild(const std::function<int()>& body) {
    const pid_t pid = fork();
    // _exit ends the child without running destructors or exit handlers, so it neither tears down
    // the parent's test state nor carries on with the test run.
    if (pid == 0) _exit(body());
    int status = 0;
    waitpid(pid, &status, 0);
    // A child ended by a signal gives -1, which the lock check cannot mistake for a gained lock.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Whether another process may take the lock of the folder (folder form).
bool AnotherProcessGetsTheLock(const CString& groupFolder) {
    // The child changes just its own copy of the shell services, so the parent's group folder
    // stays as it is. It opens the lock file anew, and such a lock belongs to the open file, so it
    // competes with the lock held by the parent. Whatever the child gains ends with it.
    return InChild([groupFolder] {
               ShellServices().silent = true;
               ShellServices().groupFolder = groupFolder;
               CSamtrakData other;
               return other.Lock() ? 1 : 0;
           }) == 1;
}

// The expected texts are kept here because several refusals share them: kMoveFailed covers both an
// empty name and a rename that the file system turns down.
const char kCharMessage[] = "Namnet får inte innehålla följande tecken /\\:*?\"<>|.";
const char kTaken[] = "Namnet som du angav är redan upptaget.";
const char kMoveFailed[] = "Kan inte döpa om katalog till angivet namn. Namnet måste vara ett tillåtet katalognamn.";

// Opens and locks a group in the folder "Bokslut 2024" below a data folder of its own. The
// base-data dialog is replaced by a handler that Answer installs, so OnGroupBaseData runs from the
// dialog's fields to the folder on disk without a window.
class BaseDataCommandsTest : public SetupTest {
protected:
    void SetUp() override {
        SetupTest::SetUp();
        // The content of this file tells later whether the whole folder moved, stayed or was
        // written to.
        folder.Write("klient/Bokslut 2024/BIN/SamkData.bin", "data");
        GroupKHAppData().m_dataFolder = folder.Cp1252() + "klient/";
        ShellServices().groupFolder = folder.Cp1252() + "klient/Bokslut 2024/";
        group.m_bOpen = 1;
        group.m_strNamn = "Bokslut 2024";
        // Both years are calendar years and the period ends equal the fiscal-year ends, so any
        // other period end in a test comes from the command.
        group.m_RakStart.SetText("2024-01-01");
        group.m_RakSlut.SetText("2024-12-31");
        group.m_PeriodSlut.SetText("2024-12-31");
        group.m_FgPeriodStart.SetText("2023-01-01");
        group.m_FgRakSlut.SetText("2023-12-31");
        group.m_FgPeriodSlut.SetText("2023-12-31");
        group.m_ModerPeriodStart.SetText("2024-01-01");
        group.m_ModerRakSlut.SetText("2024-12-31");
        group.m_ModerFgPeriodStart.SetText("2023-01-01");
        group.m_ModerFgRakSlut.SetText("2023-12-31");
        // The lock file lies in the group folder, so the folder must be written and groupFolder
        // set first.
        ASSERT_TRUE(group.Lock());
    }
    void TearDown() override {
        group.Unlock();
        // These handlers are global and hold references into the test object or its locals, so
        // they must not outlive the test.
        SetupDialogs().runBaseDataDialog = nullptr;
        SetupDialogs().runAnnualReportBaseData = nullptr;
        SetupDialogs().annualReportSizeChanged = nullptr;
        SetupDialogs().runAnnualReportDetails = nullptr;
        SetupTest::TearDown();
    }

    // The dialog answers OK with the edit applied to the record it was
    // given.
    void Answer(std::function<void(SamtrakUppgFields&)> edit, int result = IDOK) {
        // The edit and the result are captured by value because the handler runs after Answer has
        // returned.
        SetupDialogs().runBaseDataDialog = [this, edit, result](SamtrakUppgFields& fields) {
            // Copied before the edit, so shown holds what the command offered and not what the
            // test filled in.
            shown = fields;
            edit(fields);
            return result;
        };
    }

    // Gives the form 2024-12-31, the same in which the tests write their dates.
    static CString Date(const CPDate& date) { return date.CPDate::Format(2, '-'); }

    RecordingBaseDataHost host;
    SamtrakUppgFields shown;
};

TEST_F(BaseDataCommandsTest, TheDialogShowsTheGroupAndTheMonthsOfAnInterimReport) {
    group.m_nPeriodTyp = 2;
    group.m_PeriodSlut.SetText("2024-06-30");
    group.m_FgPeriodSlut.SetText("2023-09-30");
    group.m_strPeriodNot = "jan-jun";
    group.m_bAutoNumrering = false;
    const SamtrakUppgFields fields = BaseDataFieldsOfGroup(group);
    EXPECT_EQ(fields.namn, "Bokslut 2024");
    EXPECT_EQ(fields.rakStart, "2024-01-01");
    EXPECT_EQ(fields.rakSlut, "2024-12-31");
    EXPECT_EQ(fields.fgStart, "2023-01-01");
    EXPECT_EQ(fields.fgSlut, "2023-12-31");
    EXPECT_EQ(fields.moderRakStart, "2024-01-01");
    EXPECT_EQ(fields.moderFgSlut, "2023-12-31");
    EXPECT_EQ(fields.periodNot, "jan-jun");
    EXPECT_EQ(fields.periodTyp, 2);
    // Months are counted from the start of the fiscal year to the period end: 2024-01-01 to
    // 2024-06-30 makes 6, and 2023-01-01 to 2023-09-30 makes 9.
    EXPECT_EQ(fields.manader, "6");
    EXPECT_EQ(fields.fgManader, "9");
    EXPECT_FALSE(fields.autoNumrering);

    // An annual closing shows no month counts.
    group.m_nPeriodTyp = 1;
    EXPECT_TRUE(BaseDataFieldsOfGroup(group).manader.IsEmpty());
}

TEST_F(BaseDataCommandsTest, PeriodEndsFollowTheChosenKind) {
    struct Case {
        int kind;
        const char* months;
        const char* fgMonths;
        const char* periodEnd;
        const char* fgPeriodEnd;
    };
    // For kind 2 the end is the last day of the given month of the year: 3 months from 2024-01-01
    // end on 2024-03-31, and 2 months from 2023-01-01 on 2023-02-28. The two years are worked out
    // apart, each from its own count.
    const Case cases[] = {
        {2, "3", "12", "2024-03-31", "2023-12-31"},
        {2, "1", "2", "2024-01-31", "2023-02-28"},
        {2, "18", "13", "2024-12-31", "2023-12-31"},  // bounded by the fiscal-year end
        {1, "3", "3", "2024-12-31", "2023-12-31"},    // annual: the months do not count
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.months);
        group.m_nPeriodTyp = 1;  // the kind at opening is annual each time
        // Capturing the case by reference is sound because the handler is called within the same
        // round of the loop.
        Answer([&c](SamtrakUppgFields& f) {
            f.periodTyp = c.kind;
            f.manader = c.months;
            f.fgManader = c.fgMonths;
        });
        OnGroupBaseData(host);
        EXPECT_EQ(group.m_nPeriodTyp, c.kind);
        EXPECT_EQ(Date(group.m_PeriodSlut), c.periodEnd);
        EXPECT_EQ(Date(group.m_FgPeriodSlut), c.fgPeriodEnd);
        // The parent's period ends are derived too. They match the group's here because SetUp gave
        // both the same years.
        EXPECT_EQ(Date(group.m_ModerPeriodSlut), c.periodEnd);
        EXPECT_EQ(Date(group.m_ModerFgPeriodSlut), c.fgPeriodEnd);
    }
}

TEST_F(BaseDataCommandsTest, FieldsAreTakenAndTheWindowsRefreshed) {
    // The parent gets another fiscal year than the group, so a date taken from the wrong one would
    // show.
    Answer([](SamtrakUppgFields& f) {
        f.rakStart = "2024-07-01";
        f.rakSlut = "2025-06-30";
        f.fgStart = "2023-07-01";
        f.fgSlut = "2024-06-30";
        f.periodNot = "helår";
        f.fgPeriodNot = "fg";
        f.moderRakStart = "2024-05-01";
        f.moderRakSlut = "2025-04-30";
        f.moderPeriodNot = "moder";
        f.moderFgPeriodNot = "moder fg";
        f.autoNumrering = false;
    });
    OnGroupBaseData(host);
    EXPECT_EQ(Date(group.m_RakStart), "2024-07-01");
    EXPECT_EQ(Date(group.m_RakSlut), "2025-06-30");
    // The edit gives no period end. It is derived from the new fiscal year and must not stay at
    // 2024-12-31.
    EXPECT_EQ(Date(group.m_PeriodSlut), "2025-06-30");
    EXPECT_EQ(Date(group.m_FgPeriodStart), "2023-07-01");
    EXPECT_EQ(Date(group.m_FgRakSlut), "2024-06-30");
    EXPECT_EQ(Date(group.m_FgPeriodSlut), "2024-06-30");
    EXPECT_EQ(Date(group.m_ModerPeriodStart), "2024-05-01");
    EXPECT_EQ(Date(group.m_ModerRakSlut), "2025-04-30");
    // Follows the parent's own year end and not the group's 2025-06-30.
    EXPECT_EQ(Date(group.m_ModerPeriodSlut), "2025-04-30");
    EXPECT_EQ(CString(group.m_strPeriodNot), "helår");
    EXPECT_EQ(CString(group.m_strFgPeriodNot), "fg");
    EXPECT_EQ(group.m_strModerPeriodNot, "moder");
    EXPECT_EQ(group.m_strModerFgPeriodNot, "moder fg");
    EXPECT_FALSE(group.m_bAutoNumrering);
    EXPECT_TRUE(group.IsModified());
    // The name did not change: no child was asked to close.
    EXPECT_EQ(host.calls, (std::vector<std::string>{"title", "list", "companyTable", "annualReport"}));
    EXPECT_TRUE(messages.boxes.empty());

    // Cancelled, nothing changes.
    group.SetModified(0);
    // The handler still writes into the record before it answers, so it is the result code alone
    // that keeps the date out of the group.
    Answer([](SamtrakUppgFields& f) { f.rakStart = "2030-01-01"; }, IDCANCEL);
    OnGroupBaseData(host);
    EXPECT_EQ(Date(group.m_RakStart), "2024-07-01");
    EXPECT_FALSE(group.IsModified());
}

// A rename has to change four things together: the group's name, the folder on disk, the path in
// the shell services and the place where the lock is held.
TEST_F(BaseDataCommandsTest, ARenameMovesTheFolderAndKeepsItLocked) {
    Answer([](SamtrakUppgFields& f) { f.namn = "Bokslut 2024 slutlig"; });
    OnGroupBaseData(host);
    EXPECT_TRUE(messages.boxes.empty());
    EXPECT_EQ(CString(group.m_strNamn), "Bokslut 2024 slutlig");
    EXPECT_FALSE(folder.Exists("klient/Bokslut 2024"));
    EXPECT_EQ(folder.Read("klient/Bokslut 2024 slutlig/BIN/SamkData.bin"), "data");
    EXPECT_EQ(ShellServices().groupFolder, folder.Cp1252() + "klient/Bokslut 2024 slutlig/");
    EXPECT_TRUE(group.IsLockHeld());
    // Tried at the new path, which shows that the lock came along with the folder.
    EXPECT_FALSE(AnotherProcessGetsTheLock(ShellServices().groupFolder));
    // The children are asked before anything else, since a refusal must still be able to stop the
    // rename.
    EXPECT_EQ(host.calls.front(), "close");
}

TEST_F(BaseDataCommandsTest, ARefusedRenameKeepsNameFolderAndLockAndTakesTheOtherFields) {
    // Puts a second folder beside the group's, so that its name is taken.
    folder.Write("klient/Annat/.keep", "");
    struct Case {
        const char* name;
        const char* message;  // null: no message
        bool failMove;
        bool childRefuses;
    };
    const Case cases[] = {
        {"BOKSLUT 2024", nullptr, false, false},  // the letter case alone is no rename
        {"a.b", kCharMessage, false, false},
        {"a/b", kCharMessage, false, false},
        {"", kMoveFailed, false, false},
        {"ANNAT", kTaken, false, false},  // taken in another letter case
        {"Annat", kTaken, false, false},
        {"Nytt namn", kMoveFailed, true, false},
        {"Nytt namn", nullptr, false, true},  // a window would not close
    };
    int note = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        messages.boxes.clear();
        host.calls.clear();
        host.closeResult = !c.childRefuses;
        // The note is new in each round, "not 1", "not 2" and so on, so finding it in the group
        // proves that this round's other fields were taken in spite of the refused name.
        const CString periodNot = FormatString("not %d", ++note);
        Answer([&c, periodNot](SamtrakUppgFields& f) {
            f.namn = c.name;
            f.periodNot = periodNot;
        });
        {
            // The hook's return value is the error the operation is to fail with, and 0 lets it go
            // ahead. The inner block keeps the hook to the command itself, so the checks below use
            // the file system undisturbed.
            FaultHookGuard fault([&c](filesys::Operation op, const CString&) {
                return c.failMove && op == filesys::Operation::kRename ? EACCES : 0;
            });
            OnGroupBaseData(host);
        }
        if (c.message) {
            ASSERT_EQ(messages.boxes.size(), 1u);
            EXPECT_EQ(messages.boxes[0].text, c.message);
        } else {
            EXPECT_TRUE(messages.boxes.empty());
        }
        EXPECT_EQ(CString(group.m_strNamn), "Bokslut 2024");
        EXPECT_EQ(folder.Read("klient/Bokslut 2024/BIN/SamkData.bin"), "data");
        // Covers the two rounds in which the name itself was fine but the move failed or a window
        // stayed open: no half-made folder may remain.
        EXPECT_FALSE(folder.Exists("klient/Nytt namn"));
        EXPECT_TRUE(folder.Exists("klient/Annat/.keep"));
        EXPECT_EQ(ShellServices().groupFolder, folder.Cp1252() + "klient/Bokslut 2024/");
        EXPECT_TRUE(group.IsLockHeld());
        EXPECT_EQ(CString(group.m_strPeriodNot), periodNot);
        // The windows are refreshed after a refusal as well, since the other fields did change.
        EXPECT_EQ(host.calls.back(), "annualReport");
    }
    // A lock lost in an earlier round and not regained would show here.
    EXPECT_FALSE(AnotherProcessGetsTheLock(ShellServices().groupFolder));
}

TEST_F(BaseDataCommandsTest, ARenameTakesOnlyTheFolderHeldNeverALinkPutAtItsName) {
    // While the group is open another user moves its folder away and puts a
    // link to another of the user's groups at its name, just before the
    // rename.
    folder.Write("klient/Annan/BIN/SamkData.bin", "annan");
    bool swapped = false;
    Answer([](SamtrakUppgFields& f) { f.namn = "Nytt namn"; });
    {
        FaultHookGuard fault([&](filesys::Operation op, const CString& path) {
            // Acts once, on the first rename that touches the group's folder. Returning 0 leaves
            // the decision to the code under test.
            if (op != filesys::Operation::kRename || swapped || path.Find("Bokslut 2024") < 0) return 0;
            // std::rename and symlink are called directly, so they do not come back into this
            // hook. swapped becomes true only when both succeed, and the assertion after the
            // command relies on that.
            swapped = std::rename(folder.Native("klient/Bokslut 2024").c_str(), folder.Native("klient/Flyttad").c_str()) ==
                          0 &&
                      symlink(folder.Native("klient/Annan").c_str(), folder.Native("klient/Bokslut 2024").c_str()) == 0;
            return 0;
        });
        OnGroupBaseData(host);
    }
    ASSERT_TRUE(swapped);
    ASSERT_EQ(messages.boxes.size(), 1u);
    EXPECT_EQ(messages.boxes[0].text, "Kan inte döpa om katalogen. '" + folder.Cp1252() +
                                          "klient/Bokslut 2024' är inte längre den mapp som bokslutet öppnades "
                                          "från; ingenting har döpts om.");
    // Nothing renamed: the link stays where it was put, and the group keeps
    // its name and its lock on its own folder.
    EXPECT_FALSE(folder.Exists("klient/Nytt namn"));
    EXPECT_TRUE(std::filesystem::is_symlink(folder.Native("klient/Bokslut 2024")));
    EXPECT_EQ(CString(group.m_strNamn), "Bokslut 2024");
    EXPECT_EQ(ShellServices().groupFolder, folder.Cp1252() + "klient/Bokslut 2024/");
    EXPECT_TRUE(group.IsLockHeld());
    // The lock belongs to the open lock file and not to its path, so it still holds after the
    // folder was moved to "Flyttad".
    EXPECT_FALSE(AnotherProcessGetsTheLock(folder.Cp1252() + "klient/Flyttad/"));
    // The other group is not locked, and a save writes nothing into it.
    EXPECT_TRUE(AnotherProcessGetsTheLock(folder.Cp1252() + "klient/Annan/"));
    messages.boxes.clear();
    filesys::HeldFolder bin;
    // The group's path now leads to a folder other than the one it was opened from, so opening for
    // a save must fail with a message of its own.
    EXPECT_FALSE(OpenGroupBinForWrite(bin));
    EXPECT_EQ(messages.boxes.size(), 1u);
    EXPECT_EQ(folder.Read("klient/Annan/BIN/SamkData.bin"), "annan");
}

// Unlocking before the rename and locking again afterwards would leave a gap; this test looks into
// that moment from inside the rename.
TEST_F(BaseDataCommandsTest, TheLockIsKeptWhileTheFolderIsRenamed) {
    // At the moment of the rename a second program tries to open the group.
    int tried = 0;
    bool otherGotIt = false;
    Answer([](SamtrakUppgFields& f) { f.namn = "Nytt namn"; });
    {
        FaultHookGuard fault([&](filesys::Operation op, const CString& path) {
            // Other file operations pass untouched, and tried counts the renames of the group's
            // folder.
            if (op != filesys::Operation::kRename || path.Find("Bokslut 2024") < 0) return 0;
            ++tried;
            // The lock is an exclusive flock on the lock file: another open
            // of it gets one only while the group holds none. (No child
            // process here: the hook runs under the layer's hook mutex.)
            const int fd = open(folder.Native("klient/Bokslut 2024/BsLock.dat").c_str(), O_RDWR | O_CLOEXEC);
            if (fd >= 0) {
                // LOCK_NB makes the attempt give up at once. A waiting one would hang the test,
                // since the lock's holder is this same process.
                otherGotIt = flock(fd, LOCK_EX | LOCK_NB) == 0;
                // Closing also gives back a lock that the attempt might have gained, so the probe
                // leaves nothing behind.
                close(fd);
            }
            return 0;
        });
        OnGroupBaseData(host);
    }
    // Without this count the test could pass although the hook never saw the rename.
    EXPECT_EQ(tried, 1);
    EXPECT_FALSE(otherGotIt);
    EXPECT_TRUE(messages.boxes.empty());
    EXPECT_EQ(folder.Read("klient/Nytt namn/BIN/SamkData.bin"), "data");
    EXPECT_TRUE(group.IsLockHeld());
    EXPECT_FALSE(AnotherProcessGetsTheLock(folder.Cp1252() + "klient/Nytt namn/"));
}

TEST_F(BaseDataCommandsTest, UnitLooksAndStates) {
    struct Case {
        const char* look;
        int state;
    };
    // The look is compared without regard to case. One that is not known, as "tkr" or the empty
    // text, gives back the state passed in, here 2.
    const Case cases[] = {{"KR", 0}, {"kkr", 1}, {"Mkr", 2}, {"sek", 3}, {"tkr", 2}, {"", 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.look);
        EXPECT_EQ(UnitStateOfLook(c.look, 2), c.state);
    }
    EXPECT_EQ(UnitLookOfState(0), "kr");
    EXPECT_EQ(UnitLookOfState(1), "kkr");
    EXPECT_EQ(UnitLookOfState(2), "Mkr");
    EXPECT_EQ(UnitLookOfState(3), "SEK");
    // A state outside 0 to 3 falls back to "kr".
    EXPECT_EQ(UnitLookOfState(7), "kr");
}

TEST_F(BaseDataCommandsTest, AnnualReportBaseDataTakesTheChoice) {
    // Not installed: nothing happens.
    OnAnnualReportBaseData(host);
    EXPECT_TRUE(host.calls.empty());

    // An interim report and state 1 are set on purpose, to see which of the group's values reach
    // the dialog the first time.
    group.m_nPeriodTyp = 2;
    group.m_nEnhet = 1;
    GroupKHAppData().m_name = CString("Moder AB");
    ArBaseDataChoice seen;
    int sizeTold = 0;
    SetupDialogs().annualReportSizeChanged = [&sizeTold] { ++sizeTold; };
    SetupDialogs().runAnnualReportBaseData = [&seen](ArBaseDataChoice& choice, CKHAppData& launch) {
        // Copied before the handler changes the choice, so seen holds what the dialog would have
        // opened with.
        seen = choice;
        EXPECT_EQ(CString(launch.m_name), "Moder AB");
        // Written to the record the handler is given. It must reach the group's own data on OK,
        // and not on cancel as the last run shows.
        launch.m_name = CString("Moder AB (publ)");
        choice.stor = false;
        choice.delarsrapport = false;
        choice.unitIndex = 1;
        choice.unitLook = "sek";
        // "sek" is state 3, which m_nEnhet must hold afterwards.
        choice.dispositionUnit = "sek";
        return IDOK;
    };
    OnAnnualReportBaseData(host);
    // Never confirmed: a large group; the kind not chosen followed the
    // interim report; the look of state 1.
    EXPECT_TRUE(seen.stor);
    EXPECT_FALSE(seen.delarsrapport);
    EXPECT_EQ(seen.unitLook, "kkr");
    // The state follows the disposition unit, not the look.
    EXPECT_EQ(seen.dispositionUnit, "kkr");
    EXPECT_EQ(group.m_nEnhet, 3);
    // The unit index is stored apart from the state: index 1 goes here while m_nEnhet becomes 3.
    EXPECT_EQ(group.m_Enhet.GetEnhet(), 1);
    EXPECT_EQ(group.m_bStortForetag, 0);
    EXPECT_EQ(group.m_nBokslutTyp, CBaseBokfData::kArsredovisning);
    // Marks the choice as confirmed. From now on the dialog opens on the stored size and kind
    // instead of the first-time defaults.
    EXPECT_EQ(group.m_bStorlekSatt, 1);
    EXPECT_EQ(CString(GroupKHAppData().m_name), "Moder AB (publ)");
    EXPECT_EQ(sizeTold, 1);
    EXPECT_TRUE(group.IsModified());
    EXPECT_EQ(host.calls, (std::vector<std::string>{"annualReport"}));

    // Confirmed once: the dialog opens on what was chosen; a disposition
    // unit of its own keeps the state; cancel takes nothing.
    group.m_nBokslutTyp = CBaseBokfData::kDelarsrapport;
    // Size and kind are set to the opposite of what the first run stored, so the dialog is seen to
    // read the group and not to remember its last answer.
    group.m_bStortForetag = 1;
    SetupDialogs().runAnnualReportBaseData = [&seen](ArBaseDataChoice& choice, CKHAppData&) {
        seen = choice;
        choice.unitLook = "kkr";
        // The look "kkr" alone would give state 1. The disposition unit "tkr" is not a known look,
        // so state 3 stays.
        choice.dispositionUnit = "tkr";
        return IDOK;
    };
    OnAnnualReportBaseData(host);
    EXPECT_TRUE(seen.stor);
    EXPECT_TRUE(seen.delarsrapport);
    EXPECT_EQ(seen.unitLook, "SEK");
    EXPECT_EQ(seen.dispositionUnit, "SEK");
    EXPECT_EQ(group.m_nEnhet, 3);
    EXPECT_EQ(group.m_nBokslutTyp, CBaseBokfData::kDelarsrapport);

    SetupDialogs().runAnnualReportBaseData = [](ArBaseDataChoice& choice, CKHAppData& launch) {
        choice.unitLook = "kr";
        launch.m_name = CString("Ändrad");
        // The unit and the name were both changed before this answer, and neither may reach the
        // group.
        return IDCANCEL;
    };
    OnAnnualReportBaseData(host);
    EXPECT_EQ(group.m_nEnhet, 3);
    EXPECT_EQ(CString(GroupKHAppData().m_name), "Moder AB (publ)");
}

// A report controller that claims to hold a document, which is the condition the details command
// checks before it runs the dialog.
class DetailReport : public CReportCtrl {
public:
    bool HasDocument() const override { return true; }
};

TEST_F(BaseDataCommandsTest, AnnualReportDetailsNeedTheAnnualReport) {
    int runs = 0;
    SetupDialogs().runAnnualReportDetails = [&runs] { ++runs; };
    // Refused with a message, and the dialog handler is not called.
    OnAnnualReportDetails();  // the default controller holds no document
    ASSERT_EQ(messages.boxes.size(), 1u);
    EXPECT_EQ(messages.boxes[0].text, "'Uppgifter ÅR' kan tas upp först när årsredovisningen är skapad");
    EXPECT_EQ(runs, 0);

    // The factory is replaced just around the reset, which gives the group a DetailReport. The
    // former factory is put back at once, so other tests get their usual controller.
    const CReportCtrlFactory previous = SetReportCtrlFactory([] { return std::make_unique<DetailReport>(); });
    group.ResetReportCtrl();
    SetReportCtrlFactory(previous);
    OnAnnualReportDetails();
    EXPECT_EQ(runs, 1);
    // Still the one box from the first call: the second ran the dialog without a message.
    EXPECT_EQ(messages.boxes.size(), 1u);
}

}  // namespace
