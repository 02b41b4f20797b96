// The folder lock "BsLock.dat": one holder at a time, in this process or
// another.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <iterator>

#include "ModelTestSupport.h"
#include "model/data/GroupFiles.h"

namespace {

using namespace modeltest;

const char kRefused[] = "Kan inte komma åt Bokslutsdata. Eventuellt används filerna redan av en annan användare.";

class FolderLockTest : public ModelTest {
protected:
    void SetUp() override {
        ModelTest::SetUp();
        ShellServices().groupFolder = folder.Cp1252();
    }

    // Runs body in a child process; its exit code.
    static int InChild(const std::function<int()>& body) {
        const pid_t pid = fork();
        if (pid == 0) _exit(body());
        int status = 0;
        waitpid(pid, &status, 0);
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
};

TEST_F(FolderLockTest, ASecondHolderInTheSameProcessIsRefused) {
    folder.Write("BsLock.dat", "kept");
    ASSERT_TRUE(group.Lock());
    EXPECT_TRUE(group.IsLockHeld());
    EXPECT_TRUE(group.Lock());  // held already: true without touching the file
    EXPECT_TRUE(messages.boxes.empty());

    TestGroup other;
    EXPECT_FALSE(other.Lock());
    EXPECT_FALSE(other.IsLockHeld());
    ASSERT_EQ(messages.boxes.size(), 1u);
    EXPECT_EQ(messages.boxes[0].text, kRefused);
    EXPECT_EQ(messages.boxes[0].type & MB_TYPEMASK, MB_OK);
    EXPECT_EQ(folder.Read("BsLock.dat"), "kept");  // never emptied

    group.Unlock();
    EXPECT_FALSE(group.IsLockHeld());
    EXPECT_TRUE(other.Lock());
    EXPECT_EQ(folder.Read("BsLock.dat"), "kept");
}

TEST_F(FolderLockTest, TheLockFileIsCreatedWhenMissing) {
    ASSERT_TRUE(group.Lock());
    EXPECT_TRUE(folder.Exists("BsLock.dat"));
    group.Unlock();
    EXPECT_TRUE(folder.Exists("BsLock.dat"));
}

TEST_F(FolderLockTest, AFolderThatCannotBeReachedIsRefused) {
    ShellServices().groupFolder = folder.Cp1252() + "saknas/";
    EXPECT_FALSE(group.Lock());
    ASSERT_EQ(messages.boxes.size(), 1u);
    EXPECT_FALSE(folder.Exists("saknas"));

    // Without a group folder nothing is locked (and no file made here).
    ShellServices().groupFolder.Empty();
    EXPECT_FALSE(group.Lock());
    EXPECT_EQ(messages.boxes.size(), 2u);

    ShellServices().silent = true;
    EXPECT_FALSE(group.Lock());
    EXPECT_EQ(messages.boxes.size(), 2u);  // automation shows nothing
}

TEST_F(FolderLockTest, ALinkAtTheLocksNameIsRefused) {
    // Another user of a shared folder puts a link where the lock file goes:
    // to a file of the user's, or to a name where none is yet.
    folder.Write("annan/kostbar.txt", "orörd");
    struct LinkCase {
        const char* name;
        const char* target;
    } cases[] = {
        {"a link to a file", "annan/kostbar.txt"},
        {"a link to no file", "annan/ny.txt"},
    };
    for (const LinkCase& c : cases) {
        SCOPED_TRACE(c.name);
        messages.boxes.clear();
        std::filesystem::remove(folder.Native("BsLock.dat"));
        ASSERT_EQ(symlink(folder.Native(c.target).c_str(), folder.Native("BsLock.dat").c_str()), 0);
        EXPECT_FALSE(group.Lock());
        EXPECT_FALSE(group.IsLockHeld());
        ASSERT_EQ(messages.boxes.size(), 1u);
        EXPECT_EQ(messages.boxes[0].text, kRefused);
        EXPECT_EQ(folder.Read("annan/kostbar.txt"), "orörd");
        EXPECT_FALSE(folder.Exists("annan/ny.txt"));
        // Nobody holds the file the link points at through it.
        CFile other;
        ASSERT_TRUE(other.Open(folder.Native("annan/kostbar.txt").c_str(), CFile::modeRead));
        EXPECT_TRUE(other.TryLockExclusive());
    }
}

TEST_F(FolderLockTest, AnotherProcessIsRefusedWhileTheLockIsHeld) {
    ASSERT_TRUE(group.Lock());
    EXPECT_EQ(InChild([] {
                  TestGroup other;
                  ShellServices().silent = true;
                  return other.Lock() ? 1 : 0;
              }),
              0);
    group.Unlock();
    EXPECT_EQ(InChild([] {
                  TestGroup other;
                  return other.Lock() ? 0 : 1;
              }),
              0);
}

TEST_F(FolderLockTest, TheLockEndsWithTheProcessThatHeldIt) {
    int toParent[2];
    int toChild[2];
    ASSERT_EQ(pipe(toParent), 0);
    ASSERT_EQ(pipe(toChild), 0);
    const pid_t pid = fork();
    if (pid == 0) {
        TestGroup holder;
        const char locked = holder.Lock() ? 'L' : 'F';
        (void)!write(toParent[1], &locked, 1);
        char go = 0;
        (void)!read(toChild[0], &go, 1);
        _exit(0);  // the lock goes with the process
    }
    char state = 0;
    ASSERT_EQ(read(toParent[0], &state, 1), 1);
    ASSERT_EQ(state, 'L');
    ShellServices().silent = true;
    EXPECT_FALSE(group.Lock());

    const char go = 'g';
    ASSERT_EQ(write(toChild[1], &go, 1), 1);
    int status = 0;
    waitpid(pid, &status, 0);
    EXPECT_TRUE(group.Lock());
    for (int fd : {toParent[0], toParent[1], toChild[0], toChild[1]}) close(fd);
}

TEST_F(FolderLockTest, ClosingTheGroupObjectReleasesTheLock) {
    {
        TestGroup holder;
        ASSERT_TRUE(holder.Lock());
    }
    EXPECT_TRUE(group.Lock());
}

TEST_F(FolderLockTest, WithoutTheLockTheGroupFolderIsNeitherReachedByItsNameNorWritten) {
    // Another user has put a link to a folder of the user's own at the
    // group folder's name; the group holds no lock (it was never taken, or
    // is lost).
    folder.Write("eget/bin/SamkData.bin", "eget");
    folder.Write("delad/.keep", "");
    ASSERT_EQ(symlink(folder.Native("eget").c_str(), folder.Native("delad/grupp").c_str()), 0);
    ShellServices().groupFolder = folder.Cp1252() + "delad/grupp/";
    group.m_bOpen = 1;
    ASSERT_FALSE(group.IsLockHeld());

    filesys::HeldFolder bin;
    EXPECT_FALSE(OpenGroupBinForRead(bin));
    EXPECT_FALSE(bin.IsOpen());
    EXPECT_FALSE(group.OpenBinFolder(bin, true));
    EXPECT_FALSE(bin.IsOpen());
    EXPECT_TRUE(messages.boxes.empty());

    // The report's save and the group's own are refused, read-only, told.
    const CString readOnly = "Sparandet misslyckades. Bokslutet i mappen '" + folder.Cp1252() +
                             "delad/grupp/' är inte längre låst för det här programmet och är därför skrivskyddat. "
                             "Ingenting har sparats.";
    EXPECT_FALSE(OpenGroupBinForWrite(bin));
    EXPECT_FALSE(bin.IsOpen());
    group.SetModified(1);
    EXPECT_FALSE(group.SaveFile());
    ASSERT_EQ(messages.boxes.size(), 2u);
    EXPECT_EQ(messages.boxes[0].text, readOnly);
    EXPECT_EQ(messages.boxes[1].text, readOnly);
    EXPECT_TRUE(group.IsModified());
    EXPECT_EQ(folder.Read("eget/bin/SamkData.bin"), "eget");
    // Nothing else was made there either.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.Native("eget/bin")),
                            std::filesystem::directory_iterator()),
              1);
}

}  // namespace
