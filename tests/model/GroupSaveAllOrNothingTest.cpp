// A save of the group is all or nothing across its files: the data file,
// the currency table and the four template copies. A save that fails at
// any step of any file leaves every file as it was; a save killed at any
// moment leaves, once the group is opened or saved again, the last complete
// save or the new one, never a mix, and no private temporaries.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cerrno>
#include <filesystem>
#include <map>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "FaultHookGuard.h"
#include "GroupTestSupport.h"
#include "taggedtext/SieFile.h"
#include "model/data/GroupSave.h"

namespace {

using namespace modeltest;

// A template that writes one heading row, as the group setup's templates
// write their files.
class TemplateCopy : public CRowTemplateTree {
public:
    explicit TemplateCopy(std::string rowText) : text(std::move(rowText)) {}
    void RemoveAll() override {}
    bool IsEmpty() const override { return false; }
    const CBrRrTreeNode* FindByRadId(const CString&) const override { return nullptr; }
    bool IsAssetSideRow(const CBrRrTreeNode*) const override { return false; }
    bool WriteRows(CSieFile& file) const override {
        return file.WriteRecord("RUBRIK", text.c_str()) == 1 && file.WriteRecord("SLUT") == 1;
    }
    bool WriteToFile(CSieFile& file) const override {
        const bool written = WriteRows(file) && file.WriteRecord("FILSLUT") == 1;
        return written && !file.HasWriteError() && file.FlushToDisk();
    }

    std::string text;
};

// Every entry of a folder with its bytes.
using BinFiles = std::map<std::string, std::string>;

// The step of a save the file-system hook was asked about.
struct SaveStep {
    filesys::Operation operation;
    std::string file;  // the entry's name
};

class GroupSaveAllOrNothingTest : public GroupTest {
protected:
    void SetUp() override {
        GroupTest::SetUp();
        BuildThreeCompanyGroup(group);
        // The template copies are written while the group may be written.
        GroupKHAppData().m_bReadWrite = 1;
        for (auto* tree : {&group.m_pBrModer, &group.m_pRrModer, &group.m_pBrSamtrak, &group.m_pRrSamtrak})
            *tree = std::make_unique<TemplateCopy>("");
        ApplyState(0);
        ASSERT_TRUE(group.SaveFile());
        saved[0] = Bin();
        ApplyState(1);
        ASSERT_TRUE(group.SaveFile());
        saved[1] = Bin();
        ASSERT_TRUE(messages.boxes.empty());
        // Each of the six files differs between the two saves.
        ASSERT_EQ(saved[0].size(), 6u);
        ASSERT_EQ(saved[1].size(), 6u);
        for (const auto& [name, bytes] : saved[0]) EXPECT_NE(bytes, saved[1][name]) << name;
    }

    // The group as save 0 or save 1 holds it.
    void ApplyState(int which) {
        group.m_BolagHanterare.GetAt(1)->m_strNamn = which == 0 ? "Dotter AB" : "Dotter Nytt Namn AB";
        CValuta* euro = group.GetValutaData().GetAt(group.GetValutaData().FindValuta("EUR"));
        euro->SetFileField(CValuta::kUtgBK, which == 0 ? "11.10" : "11.45");
        const char* names[] = {"BrModer", "RrModer", "BrSamk", "RrSamk"};
        CRowTemplateTree* trees[] = {group.m_pBrModer.get(), group.m_pRrModer.get(), group.m_pBrSamtrak.get(),
                                     group.m_pRrSamtrak.get()};
        int i = 0;
        for (CRowTemplateTree* tree : trees)
            static_cast<TemplateCopy*>(tree)->text = std::string(names[i++]) + (which == 0 ? " gammal" : " ny");
    }

    std::filesystem::path BinPath() const { return folder.Path() / "Koncern" / "bin"; }
    CString BinFolder() const { return folder.Cp1252() + "Koncern/bin/"; }

    // The "bin" folder as it is.
    BinFiles Bin() const {
        BinFiles files;
        for (const auto& entry : std::filesystem::directory_iterator(BinPath()))
            files[entry.path().filename().string()] = TempFolder::ReadText(entry.path().string());
        return files;
    }
    // Puts the "bin" folder back to the snapshot.
    void Restore(const BinFiles& files) const {
        std::filesystem::remove_all(BinPath());
        std::filesystem::create_directories(BinPath());
        for (const auto& [name, bytes] : files) TempFolder::WriteText((BinPath() / name).string(), bytes);
    }
    // Which save the folder holds: 0, 1, or -1 for neither.
    int Holds(const BinFiles& files) const {
        for (int which : {0, 1})
            if (files == saved[which]) return which;
        return -1;
    }
    // What the next open of the group does before it reads.
    void Reopen() const { FinishInterruptedGroupSave(BinFolder()); }

    // The steps of a whole save of save 1 over save 0, in order.
    std::vector<SaveStep> CountSteps() {
        Restore(saved[0]);
        ApplyState(1);
        std::vector<SaveStep> steps;
        {
            FaultHookGuard count([&](filesys::Operation op, const CString& path) {
                steps.push_back({op, path.Mid(path.ReverseFind('/') + 1).str()});
                return 0;
            });
            EXPECT_TRUE(group.SaveFile());
        }
        EXPECT_EQ(Bin(), saved[1]);
        return steps;
    }

    // The steps worth failing: every step but the writes, and of the
    // writes of each file the first, the last and every 40th (a failed
    // write in between fails the save as any other write does).
    static std::vector<size_t> StepsToTry(const std::vector<SaveStep>& steps) {
        std::vector<size_t> chosen;
        std::map<std::string, std::vector<size_t>> writes;
        for (size_t i = 0; i < steps.size(); ++i) {
            if (steps[i].operation == filesys::Operation::kWrite)
                writes[steps[i].file].push_back(i);
            else
                chosen.push_back(i);
        }
        for (const auto& [file, at] : writes)
            for (size_t k = 0; k < at.size(); ++k)
                if (k == 0 || k + 1 == at.size() || k % 40 == 0) chosen.push_back(at[k]);
        std::sort(chosen.begin(), chosen.end());
        return chosen;
    }

    BinFiles saved[2];
};

TEST_F(GroupSaveAllOrNothingTest, AFailureAtAnyStepOfAnyFileChangesNoFile) {
    const std::vector<SaveStep> steps = CountSteps();
    // Every file of the save is created, written, flushed and renamed.
    std::set<std::pair<int, std::string>> seen;
    for (const SaveStep& step : steps) seen.insert({static_cast<int>(step.operation), step.file});
    for (const char* name : {"Valuta.mal", "BrModer.bin", "RrModer.bin", "BrSamk.bin", "RrSamk.bin"}) {
        const std::string pending = std::string("~") + name + ".tmp";
        for (filesys::Operation op : {filesys::Operation::kOpenForWrite, filesys::Operation::kWrite,
                                      filesys::Operation::kFlush, filesys::Operation::kRename})
            EXPECT_TRUE(seen.count({static_cast<int>(op), pending})) << pending << " " << static_cast<int>(op);
    }

    int refused = 0;
    for (const size_t failing : StepsToTry(steps)) {
        SCOPED_TRACE(testing::Message() << "step " << failing << " of " << steps.size() << ": "
                                        << static_cast<int>(steps[failing].operation) << " " << steps[failing].file);
        Restore(saved[0]);
        ApplyState(1);
        messages.boxes.clear();
        size_t step = 0;
        bool result = false;
        {
            FaultHookGuard fault([&](filesys::Operation, const CString&) { return step++ == failing ? ENOSPC : 0; });
            result = group.SaveFile();
        }
        if (!result) {
            // Refused: told once, and every file as it was, byte for byte,
            // with no temporary left behind.
            ++refused;
            EXPECT_EQ(messages.boxes.size(), 1u);
            EXPECT_EQ(Bin(), saved[0]);
        } else {
            // Only the renames after the new data file took its place may
            // fail without failing the save; the next open finishes them.
            EXPECT_EQ(steps[failing].operation, filesys::Operation::kRename);
            EXPECT_TRUE(messages.boxes.empty());
            Reopen();
            EXPECT_EQ(Bin(), saved[1]);
        }
    }
    EXPECT_GT(refused, 20);
}

TEST_F(GroupSaveAllOrNothingTest, ATemporaryThatCannotBeDeletedKeepsTheSaveUncommitted) {
    // A refused save whose currency table's temporary cannot be deleted
    // leaves the data file's temporary beside it, so that the next open
    // takes both away instead of putting the table in place.
    Restore(saved[0]);
    ApplyState(1);
    {
        FaultHookGuard fault([](filesys::Operation op, const CString& path) {
            if (op == filesys::Operation::kWrite && path.Find("~SamkData.tmp") >= 0) return ENOSPC;
            if (op == filesys::Operation::kDeleteFile && path.Find("~Valuta.mal.tmp") >= 0) return EACCES;
            return 0;
        });
        EXPECT_FALSE(group.SaveFile());
    }
    const BinFiles left = Bin();
    EXPECT_TRUE(left.count("~SamkData.tmp"));
    EXPECT_TRUE(left.count("~Valuta.mal.tmp"));
    Reopen();
    EXPECT_EQ(Bin(), saved[0]);
}

TEST_F(GroupSaveAllOrNothingTest, AKillBeforeAnyStepReopensAsOneWholeSave) {
    const std::vector<SaveStep> steps = CountSteps();
    std::vector<size_t> points = StepsToTry(steps);
    points.push_back(steps.size());  // a save that was not cut off at all
    int seen[2] = {0, 0};
    for (const size_t killAt : points) {
        SCOPED_TRACE(testing::Message() << "killed before step " << killAt);
        Restore(saved[0]);
        ApplyState(1);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            size_t step = 0;
            filesys::SetFaultHook([&](filesys::Operation, const CString&) {
                if (step++ == killAt) raise(SIGKILL);
                return 0;
            });
            _exit(group.SaveFile() ? 0 : 1);
        }
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        EXPECT_EQ(killAt < steps.size(), WIFSIGNALED(status));
        Reopen();
        const int holds = Holds(Bin());
        EXPECT_NE(holds, -1);
        if (holds >= 0) ++seen[holds];
    }
    // Both sides of the commit were reached.
    EXPECT_GT(seen[0], 0);
    EXPECT_GT(seen[1], 0);
}

TEST_F(GroupSaveAllOrNothingTest, SavesKilledAtRandomMomentsReopenAsOneWholeSave) {
    // How long a child takes from its start to the end of its save, so
    // that the kills fall within saves.
    auto timeChildSave = [&] {
        const auto start = std::chrono::steady_clock::now();
        const pid_t child = fork();
        if (child == 0) _exit(group.SaveFile() ? 0 : 1);
        int status = 0;
        waitpid(child, &status, 0);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
        return std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - start).count();
    };
    std::vector<long> durations;
    for (int i = 0; i < 5; ++i) durations.push_back(timeChildSave());
    std::sort(durations.begin(), durations.end());
    long window = std::max(50L, durations[2] * 5 / 4);

    std::mt19937 random(20240611);  // the same kill moments on every run
    // A few hundred kills, within a minute however busy the machine is.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    int kills = 0;
    int reopenedAs[2] = {0, 0};  // the save before the killed one, the killed one
    int batch[2] = {0, 0};
    int current = 1;  // the last save above was save 1
    for (; kills < 300 && std::chrono::steady_clock::now() < deadline; ++kills) {
        SCOPED_TRACE(testing::Message() << "kill " << kills);
        const int next = 1 - current;
        ApplyState(next);
        const long wait = std::uniform_int_distribution<long>(0, window)(random);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) _exit(group.SaveFile() ? 0 : 1);
        const timespec pause{wait / 1000000, (wait % 1000000) * 1000};
        nanosleep(&pause, nullptr);
        kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        Reopen();
        const int holds = Holds(Bin());
        ASSERT_NE(holds, -1) << "a mix of two saves after " << wait << " us";
        const int outcome = holds == next ? 1 : 0;
        ++reopenedAs[outcome];
        ++batch[outcome];
        current = holds;
        // A machine busier than when the saves were timed moves the saves
        // against the kills: the window follows, so that kills keep falling
        // on both sides of the commit.
        if ((kills + 1) % 50 == 0) {
            if (batch[1] == 0) window *= 2;
            if (batch[0] == 0) window = std::max(50L, window / 2);
            batch[0] = batch[1] = 0;
        }
    }
    EXPECT_GE(kills, 50);
    // The group reads as the save it holds.
    bool cancelled = false;
    TestGroup reopened;
    ASSERT_EQ(ReadGroupFile(reopened, GroupFile(folder), cancelled), CSamtrakData::kReadOK);
    EXPECT_EQ(reopened.m_BolagHanterare.GetAt(1)->m_strNamn, current == 0 ? "Dotter AB" : "Dotter Nytt Namn AB");
    // The kills fell on both sides of the commit.
    EXPECT_GT(reopenedAs[0], 0);
    EXPECT_GT(reopenedAs[1], 0);
    RecordProperty("kills", kills);
    RecordProperty("reopened_as_last_save", reopenedAs[0]);
    RecordProperty("reopened_as_killed_save", reopenedAs[1]);
}

TEST_F(GroupSaveAllOrNothingTest, TemporariesOfAKilledSaveGoAtTheNextOpenOrSave) {
    // What saves cut off at different moments leave behind: before the new
    // data file took its place (its temporary is still there) and after it
    // (only the other files wait for their names).
    BinFiles before = saved[0];
    before["~SamkData.tmp"] = "halv";
    before["~Valuta.mal.tmp"] = saved[1]["Valuta.mal"];
    before[".Valuta.mal-a1B2c3"] = "x";       // a private copy of an earlier write
    before[".BrSamk.bin-Zz9Yy8"] = "y";
    before["Egen.txt"] = "the user's";          // not the save's: stays
    Restore(before);
    Reopen();
    BinFiles expected = saved[0];
    expected["Egen.txt"] = "the user's";
    EXPECT_EQ(Bin(), expected);

    BinFiles after = saved[0];
    after["SamkData.bin"] = saved[1]["SamkData.bin"];
    after["~Valuta.mal.tmp"] = saved[1]["Valuta.mal"];
    after["~RrSamk.bin.tmp"] = saved[1]["RrSamk.bin"];
    after["BrModer.bin"] = saved[1]["BrModer.bin"];
    after["RrModer.bin"] = saved[1]["RrModer.bin"];
    after["BrSamk.bin"] = saved[1]["BrSamk.bin"];
    Restore(after);
    Reopen();
    EXPECT_EQ(Bin(), saved[1]);

    // The next save clears them too.
    Restore(before);
    ApplyState(1);
    ASSERT_TRUE(group.SaveFile());
    expected = saved[1];
    expected["Egen.txt"] = "the user's";
    EXPECT_EQ(Bin(), expected);
}

}  // namespace
