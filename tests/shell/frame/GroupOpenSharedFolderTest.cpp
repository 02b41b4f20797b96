// A group's open in a folder other users may write: nothing another user
// puts at a file's name (a pipe, with a writer at its other end or without,
// or a link to another group's file) holds the open or is read as the
// group's, a group folder swapped for a link between the lock and the read
// is not read through the link, and a pipe at a restore's marker holds no
// listing of the groups. Each stretch that could hang runs under a watchdog.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>

#include "FaultHookGuard.h"
#include "Watchdog.h"
#include "shell/GroupFrameSupport.h"
#include "shell/group/CompanyFolder.h"
#include "shell/group/DataFolders.h"
#include "shell/group/RestoreWork.h"

namespace {

using namespace std::chrono_literals;
using shelltest::GroupFrameTest;

// What the open tells of a file that was refused for what stands at its
// name.
std::string NotARegularFileText(const std::string& path) {
    return "Kan inte öppna '" + path +
           "'. Det är ingen vanlig fil utan en länk eller något annat som har lagts i filens ställe; ingenting har "
           "lästs från den eller ändrats.";
}

class GroupOpenSharedFolderTest : public GroupFrameTest {
protected:
    // The file of the group's folder replaced by a pipe.
    void PlantPipe(const CString& group, const char* relative) const {
        const std::string path = NativeGroup(group) + "/" + relative;
        std::filesystem::remove(path);
        ASSERT_EQ(mkfifo(path.c_str(), 0666), 0);
    }
    bool IsPipe(const CString& group, const char* relative) const {
        struct stat st {};
        return lstat((NativeGroup(group) + "/" + relative).c_str(), &st) == 0 && S_ISFIFO(st.st_mode);
    }
    // Another group of the user's, told apart by its share text.
    CString WriteOtherGroup(const CString& name) {
        const CString folder = WriteGroup(name);
        EXPECT_TRUE(frame->OpenGroup(folder, false));
        Group().m_strAntalAktier = "Annans aktier";
        EXPECT_TRUE(frame->SaveGroup());
        EXPECT_TRUE(frame->CloseGroup(true));
        return folder;
    }
};

TEST_F(GroupOpenSharedFolderTest, APipeAtAGroupFilesNameNeverHoldsTheOpen) {
    struct PipeCase {
        const char* name;
        const char* group;
        const char* file;
        bool opens;
    } cases[] = {
        {"the data file", "Koncern 1", "bin/SamkData.bin", false},
        {"the currency table", "Koncern 2", "bin/Valuta.mal", true},
    };
    for (const PipeCase& c : cases) {
        SCOPED_TRACE(c.name);
        const CString folder = WriteGroup(c.group);
        PlantPipe(c.group, c.file);
        messages.boxes.clear();
        bool opened = false;
        {
            const Watchdog watchdog(std::string("opening a group with a pipe at ") + c.file, 1000ms);
            opened = frame->OpenGroup(folder);
        }
        EXPECT_EQ(opened, c.opens);
        EXPECT_EQ(app->IsGroupOpen(), c.opens);
        EXPECT_EQ(BoxTexts(), std::vector<std::string>{NotARegularFileText(NativeGroup(c.group) + "/" + c.file)});
        EXPECT_TRUE(IsPipe(c.group, c.file));
        EXPECT_TRUE(frame->CloseGroup(true));
    }
}

// A second process writes the group's bytes into a pipe at the data file's
// name: the open neither waits for it nor fails on what a pipe cannot do,
// and the program goes on with no group open.
TEST_F(GroupOpenSharedFolderTest, APipeWithAWriterAtTheDataFilesNameIsRefusedAndTheProgramGoesOn) {
    const CString folder = WriteGroup("Koncern");
    const std::string data = DataFile("Koncern");
    const std::string bytes = TempFolder::ReadText(data);
    PlantPipe("Koncern", "bin/SamkData.bin");
    const pid_t writer = fork();
    if (writer == 0) {
        const int fd = open(data.c_str(), O_WRONLY);
        for (int round = 0; fd >= 0 && round < 64; ++round)
            if (write(fd, bytes.data(), bytes.size()) < 0) break;
        _exit(0);
    }
    ASSERT_GT(writer, 0);
    std::this_thread::sleep_for(50ms);  // the writer waits at the pipe
    messages.boxes.clear();
    bool opened = true;
    {
        const Watchdog watchdog("opening a group with a written pipe at its data file", 1000ms);
        opened = frame->OpenGroup(folder);
    }
    kill(writer, SIGKILL);
    waitpid(writer, nullptr, 0);
    EXPECT_FALSE(opened);
    EXPECT_FALSE(app->IsGroupOpen());
    EXPECT_FALSE(Group().IsLockHeld());
    EXPECT_EQ(BoxTexts(), std::vector<std::string>{NotARegularFileText(data)});
    // The pipe is gone again: the same folder opens as usual.
    std::filesystem::remove(data);
    TempFolder::WriteText(data, bytes);
    messages.boxes.clear();
    EXPECT_TRUE(frame->OpenGroup(folder));
    EXPECT_TRUE(messages.boxes.empty());
}

TEST_F(GroupOpenSharedFolderTest, ALinkAtTheDataFilesNameIsNeverReadAsTheGroups) {
    const CString folder = WriteGroup("Koncern");
    WriteOtherGroup("Annan");
    const auto other = Snapshot("Annan");
    std::filesystem::remove(DataFile("Koncern"));
    std::filesystem::create_symlink(DataFile("Annan"), DataFile("Koncern"));
    messages.boxes.clear();
    EXPECT_FALSE(frame->OpenGroup(folder));
    EXPECT_FALSE(app->IsGroupOpen());
    EXPECT_NE(Group().m_strAntalAktier, "Annans aktier");
    EXPECT_EQ(BoxTexts(), std::vector<std::string>{NotARegularFileText(DataFile("Koncern"))});
    EXPECT_TRUE(std::filesystem::is_symlink(DataFile("Koncern")));
    EXPECT_EQ(Snapshot("Annan"), other);
}

// Another user who knows when the open works in the folder (a save cut off
// earlier left a temporary, which the open puts in place first) moves the
// group folder away and puts a link to another of the user's groups in its
// place, and later puts it back: the group read is the one locked, and
// its next save writes nothing of the other group's into it.
TEST_F(GroupOpenSharedFolderTest, AGroupFolderSwappedForALinkBetweenTheLockAndTheReadIsNotReadThroughIt) {
    const CString folder = WriteGroup("Koncern");
    ASSERT_TRUE(frame->OpenGroup(folder, false));
    const CString own = Group().m_strAntalAktier;
    ASSERT_NE(own, "Annans aktier");
    ASSERT_TRUE(frame->CloseGroup(true));
    WriteOtherGroup("Annan");
    const auto other = Snapshot("Annan");
    std::filesystem::copy_file(NativeGroup("Koncern") + "/bin/Valuta.mal", NativeGroup("Koncern") + "/bin/~Valuta.mal.tmp");
    int swapped = 0;
    {
        FaultHookGuard swap([&](filesys::Operation op, const CString& path) {
            if (op == filesys::Operation::kRename && path.Find("~Valuta.mal.tmp") >= 0 && swapped++ == 0) {
                std::filesystem::rename(NativeGroup("Koncern"), NativeGroup("Koncern-undan"));
                std::filesystem::create_directory_symlink(NativeGroup("Annan"), NativeGroup("Koncern"));
            }
            return 0;
        });
        messages.boxes.clear();
        EXPECT_TRUE(frame->OpenGroup(folder));
    }
    ASSERT_EQ(swapped, 1);
    EXPECT_EQ(Group().m_strAntalAktier, own) << "the other group's data were read";
    EXPECT_TRUE(messages.boxes.empty());
    // Put back; the save goes into the group's own folder.
    std::filesystem::remove(NativeGroup("Koncern"));
    std::filesystem::rename(NativeGroup("Koncern-undan"), NativeGroup("Koncern"));
    Group().SetModified(1);
    EXPECT_TRUE(frame->SaveGroup());
    EXPECT_TRUE(frame->CloseGroup(true));
    EXPECT_EQ(Snapshot("Annan"), other);
    EXPECT_TRUE(frame->OpenGroup(folder));
    EXPECT_EQ(Group().m_strAntalAktier, own);
}

// A pipe at the name of a restore's marker: the recovery that every
// listing and open of the groups of the folder runs first comes back at
// once, and the group beside it opens.
TEST_F(GroupOpenSharedFolderTest, APipeAtARestoresMarkerHoldsNoListingOrOpen) {
    const CString folder = WriteGroup("Koncern");
    const std::string marker = groups.Native(std::string(kRestoreUnpackPrefix) + "abc123" + kRestoreMarkerSuffix);
    ASSERT_TRUE(IsRestoreMarkerName(CString(kRestoreUnpackPrefix) + "abc123" + kRestoreMarkerSuffix));
    ASSERT_EQ(mkfifo(marker.c_str(), 0666), 0);
    {
        const Watchdog watchdog("recovering the restores of the folder", 1000ms);
        RecoverRestoreWork(groups.Cp1252());
    }
    {
        const Watchdog watchdog("opening a group beside a pipe at a marker's name", 1000ms);
        EXPECT_TRUE(frame->OpenGroup(folder));
    }
    struct stat st {};
    ASSERT_EQ(lstat(marker.c_str(), &st), 0);
    EXPECT_TRUE(S_ISFIFO(st.st_mode));
}

// A pipe at the company file's name of a company folder: the company's
// name is read as missing at once.
TEST_F(GroupOpenSharedFolderTest, APipeAtTheCompanyFilesNameHoldsNoListing) {
    std::filesystem::create_directories(groups.Native("5560360793"));
    ASSERT_EQ(mkfifo(groups.Native(std::string("5560360793/") + kBolagFileName).c_str(), 0666), 0);
    CString name = "ej läst";
    {
        const Watchdog watchdog("reading the company's name", 1000ms);
        name = ReadCompanyName(groups.Cp1252() + "5560360793/");
        (void)ReadCompanyType(groups.Cp1252() + "5560360793/");
    }
    EXPECT_TRUE(name.IsEmpty());
}

}  // namespace
