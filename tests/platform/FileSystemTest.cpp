/*
 * Runs the file layer against real files in temporary folders. Names go in as the program's cp1252
 * paths, while the outcome is mostly checked through native UTF-8 paths and system calls, so that
 * the layer does not vouch for itself. Recurring rules are that reads accept another letter case,
 * that links are not followed when something is deleted or replaced, and that a failure leaves its
 * code in winerr::GetLast and no half-made file. Several tests change state of the whole process
 * (umask, current folder, fault hook, free space source) and put it back before they end.
 */
#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "FaultHookGuard.h"
#include "SilentPipeWriter.h"
#include "TempFolder.h"
#include "Watchdog.h"
#include "platform/CodePage.h"
#include "platform/File.h"
#include "platform/FileSystem.h"
#include "platform/WinError.h"

using namespace filesys;

namespace {

// Follows links, so for a link it gives the target's permissions. A file that cannot be looked up
// gives 0, the same as one without permissions.
mode_t ModeOf(const std::string& native) {
    struct stat st;
    return stat(native.c_str(), &st) == 0 ? (st.st_mode & 0777) : 0;
}

}  // namespace

TEST(WinError, ErrnoTable) {
    const struct {
        int errnoValue;
        int code;
    } cases[] = {
        {0, 0},
        {ENOENT, winerr::kFileNotFound},
        {ENOTDIR, winerr::kPathNotFound},
        {EACCES, winerr::kAccessDenied},
        {EPERM, winerr::kAccessDenied},
        {EEXIST, winerr::kAlreadyExists},
        {EHOSTUNREACH, winerr::kBadNetPath},
        {ESTALE, winerr::kBadNetName},
        {EILSEQ, winerr::kInvalidName},
        {ENOSPC, winerr::kDiskFull},
        {EPIPE, winerr::kGenFailure},
    };
    // Several errno values share a code (EACCES and EPERM are both access denied), so the errno
    // cannot be had back from the code.
    for (const auto& c : cases) EXPECT_EQ(winerr::FromErrno(c.errnoValue), c.code) << "errno " << c.errnoValue;
}

TEST(FileSystem, FileTimeOfTheUnixEpoch) {
    EXPECT_EQ(FileTimeFromUnix(0, 0), 116444736000000000ULL);
    // File times count steps of 100 ns from 1601. One second is 10,000,000 steps and 250 ns only 2
    // whole ones, so the last 50 ns are lost and the way back gives 200.
    EXPECT_EQ(FileTimeFromUnix(1, 250), 116444736010000002ULL);
    int64_t seconds;
    long nanoseconds;
    FileTimeToUnix(116444736010000002ULL, seconds, nanoseconds);
    EXPECT_EQ(seconds, 1);
    EXPECT_EQ(nanoseconds, 200);
    // 1601 lies 11,644,473,600 seconds before 1970. One second earlier has no unsigned value and
    // becomes 0 instead of wrapping round to a huge time.
    EXPECT_EQ(FileTimeFromUnix(-11644473601LL, 0), 0u);  // before 1601
}

TEST(FileSystem, NamesAreUtf8OnTheDisk) {
    TempFolder tmp;
    // "Årsbokslut.txt" in the program's code page.
    const CString name = tmp.Cp1252() + "\xC5rsbokslut.txt";
    tmp.Write("src", "data");
    ASSERT_TRUE(CopyFile(tmp.Cp1252() + "src", name));
    EXPECT_TRUE(tmp.Exists("\xC3\x85rsbokslut.txt"));
    std::vector<std::string> names;
    ASSERT_TRUE(ListFolder(tmp.Cp1252(), names));
    EXPECT_NE(std::find(names.begin(), names.end(), "\xC3\x85rsbokslut.txt"), names.end());
}

TEST(FileSystem, ReadsFindAnotherLetterCase) {
    TempFolder tmp;
    tmp.Write("bin/SAMKDATA.BIN", "windows copy");
    const CString asWritten = tmp.Cp1252() + "BIN/SamkData.bin";
    EXPECT_EQ(ResolveForRead(asWritten), tmp.Native("bin/SAMKDATA.BIN"));
    FileStatus status;
    ASSERT_TRUE(GetStatus(asWritten, status));
    // The 12 bytes of "windows copy" show that the status is that of the file found under the
    // other spelling.
    EXPECT_EQ(status.size, 12u);

    // Writes reuse the folder but keep the program's spelling of the name.
    EXPECT_EQ(ResolveForWrite(asWritten), tmp.Native("bin/SamkData.bin"));
    // Missing names stay as given, and so does all after them.
    EXPECT_EQ(ResolveForRead(tmp.Cp1252() + "BIN/Nope/x.txt"), tmp.Native("bin/Nope/x.txt"));
}

TEST(FileSystem, ExactNameWinsOverOtherCase) {
    TempFolder tmp;
    tmp.Write("Data.txt", "exact");
    tmp.Write("DATA.TXT", "other");
    EXPECT_EQ(ResolveForRead(tmp.Cp1252() + "Data.txt"), tmp.Native("Data.txt"));
    // Neither file has this exact spelling. 'A' (0x41) comes before 'a' (0x61), so "DATA.TXT" is
    // taken, whatever order the folder happens to list them in.
    EXPECT_EQ(ResolveForRead(tmp.Cp1252() + "data.txt"), tmp.Native("DATA.TXT"));  // first in byte order
}

TEST(FileSystem, SwedishLettersFoldToo) {
    TempFolder tmp;
    tmp.Write("\xC3\xA5rs/x", "1");  // "års/x"
    EXPECT_EQ(ResolveForRead(tmp.Cp1252() + "\xC5RS/X"), tmp.Native("\xC3\xA5rs/x"));
}

TEST(FileSystem, MissingFileAndMissingFolderHaveTheirCodes) {
    TempFolder tmp;
    FileStatus status;
    EXPECT_FALSE(GetStatus(tmp.Cp1252() + "none.txt", status));
    EXPECT_EQ(winerr::GetLast(), winerr::kFileNotFound);
    // The system reports ENOENT both for a missing file and for a missing folder on the way to it,
    // so the two codes require a look at the folder as well. A file used as a folder, further
    // down, counts as a missing path too.
    EXPECT_FALSE(GetStatus(tmp.Cp1252() + "nofolder/none.txt", status));
    EXPECT_EQ(winerr::GetLast(), winerr::kPathNotFound);
    tmp.Write("file", "x");
    EXPECT_FALSE(GetStatus(tmp.Cp1252() + "file/below", status));
    EXPECT_EQ(winerr::GetLast(), winerr::kPathNotFound);
}

TEST(FileSystem, AttributesOfFilesFoldersAndLinks) {
    TempFolder tmp;
    tmp.Write("plain", "abc");
    tmp.Write(".hidden", "");
    tmp.Write("sub/x", "");
    ASSERT_EQ(chmod(tmp.Native("plain").c_str(), 0444), 0);
    ASSERT_EQ(symlink("sub", tmp.Native("link").c_str()), 0);
    ASSERT_EQ(symlink("missing", tmp.Native("dangling").c_str()), 0);

    FileStatus status;
    ASSERT_TRUE(GetStatus(tmp.Cp1252() + "plain", status));
    // Compared as a whole, not bit by bit: an extra attribute would fail the test as much as a
    // missing one.
    EXPECT_EQ(status.attributes, kAttrReadOnly);
    EXPECT_EQ(status.size, 3u);
    ASSERT_TRUE(GetStatus(tmp.Cp1252() + ".hidden", status));
    EXPECT_EQ(status.attributes, kAttrHidden);
    ASSERT_TRUE(GetStatus(tmp.Cp1252() + "sub", status));
    EXPECT_EQ(status.attributes, kAttrDirectory);
    ASSERT_TRUE(GetStatus(tmp.Cp1252() + "link", status));
    // A link shows its target's attributes with the link's own bit added. When the target is
    // missing, as below, the call still succeeds and the link's bit stands alone.
    EXPECT_EQ(status.attributes, kAttrDirectory | kAttrReparsePoint);
    ASSERT_TRUE(GetStatus(tmp.Cp1252() + "dangling", status));
    EXPECT_EQ(status.attributes, kAttrReparsePoint);
    // With a trailing separator the system would follow the link and see a folder, so the
    // separator has to come off before the look.
    EXPECT_TRUE(IsSymbolicLink(tmp.Cp1252() + "link/"));
    EXPECT_FALSE(IsSymbolicLink(tmp.Cp1252() + "sub"));
}

TEST(FileSystem, DeleteRefusesReadOnlyFilesAndFoldersAndLeavesLinkTargets) {
    TempFolder tmp;
    tmp.Write("ro", "x");
    tmp.Write("sub/keep", "x");
    ASSERT_EQ(chmod(tmp.Native("ro").c_str(), 0444), 0);
    ASSERT_EQ(symlink(tmp.Native("sub/keep").c_str(), tmp.Native("link").c_str()), 0);

    // The system itself would allow this: removing a name takes write permission on the folder,
    // not on the file. The refusal is the layer's own rule, and it depends on the file's write
    // permission.
    EXPECT_FALSE(DeleteFile(tmp.Cp1252() + "ro"));
    EXPECT_EQ(winerr::GetLast(), winerr::kAccessDenied);
    EXPECT_FALSE(DeleteFile(tmp.Cp1252() + "sub"));
    EXPECT_EQ(winerr::GetLast(), winerr::kAccessDenied);
    EXPECT_TRUE(DeleteFile(tmp.Cp1252() + "link"));
    EXPECT_FALSE(tmp.Exists("link"));
    EXPECT_TRUE(tmp.Exists("sub/keep"));

    // Attributes of 0 clear read-only, and the same delete that was refused above then goes
    // through.
    ASSERT_TRUE(SetAttributes(tmp.Cp1252() + "ro", 0));
    EXPECT_TRUE(DeleteFile(tmp.Cp1252() + "ro"));
    EXPECT_FALSE(tmp.Exists("ro"));
}

TEST(FileSystem, MayDeleteEntryAsksWithoutChanging) {
    TempFolder tmp;
    tmp.Write("ro", "x");
    tmp.Write("rw", "x");
    tmp.Write("sub/keep", "x");
    ASSERT_EQ(chmod(tmp.Native("ro").c_str(), 0444), 0);
    // The link itself would be removed, not its target, so the target's read-only state must not
    // count against it.
    ASSERT_EQ(symlink(tmp.Native("ro").c_str(), tmp.Native("link").c_str()), 0);
    struct MayCase {
        const char* name;
        const char* entry;
        bool may;
        int error;
    } cases[] = {
        {"writable file", "rw", true, winerr::kSuccess},
        {"read-only file", "ro", false, winerr::kAccessDenied},
        {"link to a read-only file", "link", true, winerr::kSuccess},
        {"folder", "sub", true, winerr::kSuccess},
        {"folder in folder form", "sub/", true, winerr::kSuccess},
        {"missing", "none", false, winerr::kFileNotFound},
        {"other letter case", "RW", true, winerr::kSuccess},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(MayDeleteEntry(tmp.Cp1252() + c.entry), c.may);
        // Checked after successes as well. The link's case follows a refusal, so a code left over
        // from the call before would show here.
        EXPECT_EQ(winerr::GetLast(), c.error);
    }
    EXPECT_TRUE(tmp.Exists("ro"));
    EXPECT_TRUE(tmp.Exists("rw"));
    EXPECT_TRUE(tmp.Exists("sub/keep"));
}

TEST(FileSystem, SetAttributesNeverChangesAFileALinkPutInPlacePointsAt) {
    // Another user swaps the name between a file and a link to someone's
    // file while its attribute is set again and again: the file the link
    // points at keeps its permissions.
    TempFolder tmp;
    tmp.Write("annan/kostbar", "x");
    const std::string victim = tmp.Native("annan/kostbar");
    ASSERT_EQ(chmod(victim.c_str(), 0640), 0);
    tmp.Write("fil", "x");
    std::atomic<bool> stop{false};
    // No ASSERT may stand between here and the join: it would return from the test with the thread
    // still running, and destroying such a thread ends the program.
    std::thread swapper([&] {
        const std::string name = tmp.Native("fil");
        const std::string link = tmp.Native("lank");
        const std::string plain = tmp.Native("vanlig");
        while (!stop) {
            // The link is made under another name and then renamed over the file. A rename
            // replaces in one step, so the name is not missing in between, and the attribute calls
            // meet either a file or a link.
            if (symlink(victim.c_str(), link.c_str()) == 0) (void)rename(link.c_str(), name.c_str());
            const int fd = open(plain.c_str(), O_CREAT | O_WRONLY | O_CLOEXEC, 0644);
            if (fd >= 0) close(fd);
            (void)rename(plain.c_str(), name.c_str());
        }
    });
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(2);
    // Whichever comes first ends the loop, the 200,000 rounds or the two seconds, so a slow disk
    // does not hold up the test. Even rounds set read-only and odd ones clear it, so both changes
    // meet the swapping.
    for (int i = 0; i < 200000 && std::chrono::steady_clock::now() < until; ++i)
        (void)SetAttributes(tmp.Cp1252() + "fil", i % 2 == 0 ? static_cast<uint32_t>(kAttrReadOnly) : 0u);
    stop = true;
    swapper.join();
    // Setting read-only through the link would have taken the owner's write bit out of 0640.
    EXPECT_EQ(ModeOf(victim), 0640u);
}

TEST(FileSystem, SetAttributesLeavesLinkTargetsAlone) {
    TempFolder tmp;
    tmp.Write("target", "x");
    ASSERT_EQ(symlink(tmp.Native("target").c_str(), tmp.Native("link").c_str()), 0);
    const mode_t before = ModeOf(tmp.Native("target"));
    // A link counts as done although nothing about its target changes; callers get no error for
    // it.
    EXPECT_TRUE(SetAttributes(tmp.Cp1252() + "link", kAttrReadOnly));
    EXPECT_EQ(ModeOf(tmp.Native("target")), before);
    EXPECT_TRUE(SetAttributes(tmp.Cp1252() + "target", kAttrReadOnly));
    // Only the write bits are looked at, since which read bits the file started with depends on
    // the umask.
    EXPECT_EQ(ModeOf(tmp.Native("target")) & 0222, 0u);
}

TEST(FileSystem, RenameWithAndWithoutReplacing) {
    TempFolder tmp;
    tmp.Write("a", "new");
    tmp.Write("b", "old");
    // Without replacing, an existing target is an error and both files keep their content, which
    // the next lines and the second rename rely on.
    EXPECT_FALSE(Rename(tmp.Cp1252() + "a", tmp.Cp1252() + "b", false));
    EXPECT_EQ(winerr::GetLast(), winerr::kAlreadyExists);
    EXPECT_EQ(tmp.Read("b"), "old");
    EXPECT_TRUE(Rename(tmp.Cp1252() + "a", tmp.Cp1252() + "b", true));
    EXPECT_EQ(tmp.Read("b"), "new");
    EXPECT_FALSE(tmp.Exists("a"));
    // The rename above took "a" away, so now the source is what is missing.
    EXPECT_FALSE(Rename(tmp.Cp1252() + "a", tmp.Cp1252() + "c", true));
    EXPECT_EQ(winerr::GetLast(), winerr::kFileNotFound);
}

TEST(FileSystem, CopyKeepsContentTimeAndPermissions) {
    TempFolder tmp;
    tmp.Write("src", std::string(200000, 'q'));
    ASSERT_EQ(chmod(tmp.Native("src").c_str(), 0440), 0);
    // The access time is left alone and only the write time is set. Its nanoseconds are a multiple
    // of 100, the step of a file time, so nothing is rounded off in the comparison below.
    const struct timespec times[2] = {{0, UTIME_OMIT}, {1400000000, 123456700}};
    ASSERT_EQ(utimensat(AT_FDCWD, tmp.Native("src").c_str(), times, 0), 0);

    ASSERT_TRUE(CopyFile(tmp.Cp1252() + "src", tmp.Cp1252() + "dst"));
    EXPECT_EQ(tmp.Read("dst"), std::string(200000, 'q'));
    EXPECT_EQ(ModeOf(tmp.Native("dst")), 0440u);
    FileStatus status;
    ASSERT_TRUE(GetStatus(tmp.Cp1252() + "dst", status));
    EXPECT_EQ(status.lastWriteTime, FileTimeFromUnix(1400000000, 123456700));
    // A read-only leftover at the destination is replaced.
    ASSERT_TRUE(CopyFile(tmp.Cp1252() + "src", tmp.Cp1252() + "dst"));
}

TEST(FileSystem, CopyNeverWritesThroughALinkAtTheDestination) {
    TempFolder tmp;
    tmp.Write("src", "new");
    tmp.Write("victim", "keep me");
    ASSERT_EQ(symlink(tmp.Native("victim").c_str(), tmp.Native("dst").c_str()), 0);
    // The new file takes the name and the link goes. Opening the destination for writing would
    // instead have followed the link and put "new" into the other file.
    ASSERT_TRUE(CopyFile(tmp.Cp1252() + "src", tmp.Cp1252() + "dst"));
    EXPECT_EQ(tmp.Read("victim"), "keep me");
    EXPECT_EQ(tmp.Read("dst"), "new");
    EXPECT_FALSE(std::filesystem::is_symlink(tmp.Native("dst")));
}

TEST(FileSystem, FailedCopyLeavesNoPartialFile) {
    TempFolder tmp;
    tmp.Write("src", "data");
    // The hook is asked before an operation: 0 lets it go on, another value makes it fail with
    // that errno. Here the copy alone fails, as on a full disk.
    FaultHookGuard guard([](Operation op, const CString&) { return op == Operation::kCopyFile ? ENOSPC : 0; });
    EXPECT_FALSE(CopyFile(tmp.Cp1252() + "src", tmp.Cp1252() + "dst"));
    EXPECT_EQ(winerr::GetLast(), winerr::kDiskFull);
    EXPECT_FALSE(tmp.Exists("dst"));
}

TEST(FileSystem, CopyOfAFolderOrAMissingFileFails) {
    TempFolder tmp;
    tmp.Write("sub/x", "");
    EXPECT_FALSE(CopyFile(tmp.Cp1252() + "sub", tmp.Cp1252() + "dst"));
    // A folder as the source is refused as access denied, the code that DeleteFile also gives for
    // a folder.
    EXPECT_EQ(winerr::GetLast(), winerr::kAccessDenied);
    EXPECT_FALSE(CopyFile(tmp.Cp1252() + "none", tmp.Cp1252() + "dst"));
    EXPECT_EQ(winerr::GetLast(), winerr::kFileNotFound);
    EXPECT_FALSE(tmp.Exists("dst"));
}

// Another user of a shared folder put a pipe where a file is copied from or
// looked at: with no writer its open waits, with a writer that sends
// nothing (another thread here) its reads wait. Neither holds the copy,
// which fails and leaves nothing, nor the look.
TEST(FileSystem, APipeAtTheNameHoldsNoCopyAndNoLook) {
    using namespace std::chrono_literals;
    TempFolder tmp;
    ASSERT_EQ(mkfifo(tmp.Native("ror").c_str(), 0666), 0);
    {
        // The block ends the watch before the second half starts, so each half has a second of its
        // own. Whether the look calls the pipe readable does not matter here, only that it
        // returns.
        const Watchdog watchdog("copying and looking at a pipe without a writer", 1000ms);
        EXPECT_FALSE(CopyFile(tmp.Cp1252() + "ror", tmp.Cp1252() + "dst"));
        EXPECT_EQ(winerr::GetLast(), winerr::kCantAccessFile);
        (void)CanReadFile(tmp.Cp1252() + "ror");
    }
    {
        // With a writer present, opening the pipe no longer waits, so this half reaches the
        // reading. The writer is declared before the watchdog and therefore outlives it.
        const SilentPipeWriter writer(tmp.Native("ror"));
        ASSERT_TRUE(writer.IsOpen());
        const Watchdog watchdog("copying a pipe whose writer sends nothing", 1000ms);
        EXPECT_FALSE(CopyFile(tmp.Cp1252() + "ror", tmp.Cp1252() + "dst"));
        EXPECT_EQ(winerr::GetLast(), winerr::kCantAccessFile);
    }
    EXPECT_FALSE(tmp.Exists("dst"));
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(tmp.Path())) names.push_back(entry.path().filename());
    // The whole folder is compared, not just "dst", so a temporary file left under a name of its
    // own would show too.
    EXPECT_EQ(names, std::vector<std::string>{"ror"});
}

TEST(FileSystem, RemoveDirRefusesLinksAndFullFolders) {
    TempFolder tmp;
    tmp.Write("full/x", "");
    ASSERT_TRUE(std::filesystem::create_directory(tmp.Native("empty")));
    // The link leads to an empty folder, which could be removed. The refusal below is therefore
    // due to the link and not to any content.
    ASSERT_EQ(symlink(tmp.Native("empty").c_str(), tmp.Native("link").c_str()), 0);
    EXPECT_FALSE(RemoveDir(tmp.Cp1252() + "link"));
    EXPECT_TRUE(tmp.Exists("empty"));
    EXPECT_FALSE(RemoveDir(tmp.Cp1252() + "full"));
    EXPECT_EQ(winerr::GetLast(), winerr::kDirNotEmpty);
    EXPECT_TRUE(RemoveDir(tmp.Cp1252() + "empty/"));
    EXPECT_FALSE(tmp.Exists("empty"));
}

// The calls relative to a held folder take names in that folder alone: a
// link is a link there, never followed, whatever it points to.
TEST(FileSystem, HeldFoldersReachNothingThroughALink) {
    TempFolder tmp;
    TempFolder other;
    tmp.Write("held/file", "f");
    tmp.Write("held/ro", "r");
    ASSERT_EQ(chmod(tmp.Native("held/ro").c_str(), 0444), 0);
    std::filesystem::create_directories(tmp.Native("held/sub"));
    other.Write("victim/file", "v");
    ASSERT_EQ(symlink(other.Native("victim").c_str(), tmp.Native("held/link").c_str()), 0);

    std::string name;
    // Gives the open parent folder and, in the name, the last part of the path without its
    // separator. The root has no such part, which is why it is refused as an invalid name below.
    const FileDescriptor parent = OpenParentFolder(tmp.Cp1252() + "held/", name);
    ASSERT_TRUE(parent);
    EXPECT_EQ(name, "held");
    EXPECT_FALSE(OpenParentFolder("/", name));
    EXPECT_EQ(winerr::GetLast(), winerr::kInvalidName);
    const FileDescriptor held = OpenFolderAt(parent.get(), "held", tmp.Cp1252() + "held");
    ASSERT_TRUE(held);

    std::vector<std::string> names;
    ASSERT_TRUE(ListFolderAt(held.get(), names));
    // Compared without sorting first: the listing comes in byte order, and the link is listed as
    // an entry like the others.
    EXPECT_EQ(names, (std::vector<std::string>{"file", "link", "ro", "sub"}));
    EXPECT_EQ(GetEntryTypeAt(held.get(), "file"), HeldEntryType::kFile);
    EXPECT_EQ(GetEntryTypeAt(held.get(), "link"), HeldEntryType::kLink);
    EXPECT_EQ(GetEntryTypeAt(held.get(), "sub"), HeldEntryType::kFolder);
    // A missing entry is an answer of its own, but the error code is set as well, so a caller can
    // pass it on.
    EXPECT_EQ(GetEntryTypeAt(held.get(), "missing"), HeldEntryType::kMissing);
    EXPECT_EQ(winerr::GetLast(), winerr::kFileNotFound);

    // A link where a folder is looked for is refused, not followed.
    EXPECT_FALSE(OpenFolderAt(held.get(), "link", CString()));
    EXPECT_EQ(winerr::GetLast(), winerr::kDirectoryInvalid);
    EXPECT_FALSE(RemoveDirAt(held.get(), "link", CString()));
    EXPECT_EQ(winerr::GetLast(), winerr::kDirectoryInvalid);
    // A read-only file and a folder are refused as DeleteFile refuses them.
    EXPECT_FALSE(DeleteFileAt(held.get(), "ro", CString()));
    EXPECT_EQ(winerr::GetLast(), winerr::kAccessDenied);
    EXPECT_FALSE(DeleteFileAt(held.get(), "sub", CString()));
    EXPECT_EQ(winerr::GetLast(), winerr::kAccessDenied);
    // The read-only state is cleared through the held folder, not through a path. The same delete
    // was refused a few lines up and is allowed after this.
    EXPECT_TRUE(ClearReadOnlyAt(held.get(), "ro", CString()));
    EXPECT_TRUE(ClearReadOnlyAt(held.get(), "link", CString()));  // left as it is
    EXPECT_TRUE(MayDeleteEntryAt(held.get(), "ro", CString()));
    EXPECT_TRUE(DeleteFileAt(held.get(), "ro", CString()));
    EXPECT_TRUE(DeleteFileAt(held.get(), "link", CString()));
    EXPECT_TRUE(RemoveDirAt(held.get(), "sub", CString()));
    // Everything done to "link", up to its deletion, left the folder it pointed to as it was.
    EXPECT_EQ(other.Read("victim/file"), "v");
    ASSERT_TRUE(ListFolderAt(held.get(), names));
    EXPECT_EQ(names, std::vector<std::string>{"file"});

    // The fault hook sees the path given.
    FaultHookGuard guard([](Operation operation, const CString& path) {
        return operation == Operation::kDeleteFile && path == "shown" ? EBUSY : 0;
    });
    // "shown" serves as the path for the hook, while the entry acted on is "file" in the held
    // folder. The hook fails the call, so the file must remain.
    EXPECT_FALSE(DeleteFileAt(held.get(), "file", "shown"));
    EXPECT_TRUE(tmp.Exists("held/file"));
}

// Two entries swap names in one step; where the file system cannot (here
// the fault hook says so), nothing changes and the caller is told.
TEST(FileSystem, ExchangeSwapsTwoEntriesOrTellsItCannot) {
    TempFolder tmp;
    tmp.Write("a/x", "a");
    tmp.Write("b/y", "b");
    ASSERT_TRUE(ExchangeEntries(tmp.Cp1252() + "a", tmp.Cp1252() + "b/"));
    // The folders changed names and kept their content: what was written as "a/x" is now found
    // under "b".
    EXPECT_EQ(tmp.Read("b/x"), "a");
    EXPECT_EQ(tmp.Read("a/y"), "b");
    {
        // EINVAL is what the system gives when a file system does not know the exchange. It
        // becomes "not supported", which a caller can tell from an ordinary failure.
        FaultHookGuard guard(FailOperation(Operation::kExchange, EINVAL));
        EXPECT_FALSE(ExchangeEntries(tmp.Cp1252() + "a", tmp.Cp1252() + "b"));
        EXPECT_EQ(winerr::GetLast(), winerr::kNotSupported);
    }
    EXPECT_EQ(tmp.Read("b/x"), "a");
    // One missing entry fails the whole exchange: "a" must not have moved, which the read below
    // shows.
    EXPECT_FALSE(ExchangeEntries(tmp.Cp1252() + "a", tmp.Cp1252() + "missing"));
    EXPECT_EQ(winerr::GetLast(), winerr::kFileNotFound);
    EXPECT_EQ(tmp.Read("a/y"), "b");
}

TEST(FileSystem, SameEntryThroughAnotherLetterCase) {
    TempFolder tmp;
    tmp.Write("bin/a.bin", "");
    tmp.Write("bin/b.bin", "");
    EXPECT_TRUE(IsSameEntry(tmp.Cp1252() + "BIN/A.BIN", tmp.Cp1252() + "bin/a.bin"));
    EXPECT_FALSE(IsSameEntry(tmp.Cp1252() + "bin/a.bin", tmp.Cp1252() + "bin/b.bin"));
    // Two equal spellings are not enough: without an entry on the disk there is nothing to be the
    // same.
    EXPECT_FALSE(IsSameEntry(tmp.Cp1252() + "bin/none", tmp.Cp1252() + "bin/none"));
}

TEST(FileSystem, PlainFileOpensAWindowsSpelling) {
    TempFolder tmp;
    tmp.Write("bin/SAMKDATA.BIN", "windows");
    const CString asWritten = tmp.Cp1252() + "BIN/SamkData.bin";
    CFile in;
    ASSERT_TRUE(in.Open(asWritten, CFile::modeRead));
    // Zeroed and larger than the 7 bytes read, so the text is terminated for the comparison.
    char buffer[16] = {};
    EXPECT_EQ(in.Read(buffer, sizeof buffer), 7u);
    EXPECT_STREQ(buffer, "windows");
    in.Close();

    // A new file gets the program's spelling in the folder that is there.
    CFile out;
    // Creating does not reuse the file of another spelling: "SamkData.bin" is made beside
    // "SAMKDATA.BIN". The folder "BIN", on the other hand, is taken to be the "bin" that is there.
    ASSERT_TRUE(out.Open(asWritten, CFile::modeCreate | CFile::modeWrite));
    out.Write("new", 3);
    out.Close();
    EXPECT_EQ(tmp.Read("bin/SamkData.bin"), "new");
    EXPECT_FALSE(tmp.Exists("BIN"));
}

namespace {

TEST(FileSystem, TempFileBesideATargetHasANameOfItsOwn) {
    TempFolder tmp;
    const CString target = tmp.Cp1252() + "Mallar.txt";
    CString first;
    CString second;
    const FileDescriptor one = filesys::CreateTempFileBeside(target, first);
    const FileDescriptor two = filesys::CreateTempFileBeside(target, second);
    ASSERT_TRUE(one);
    ASSERT_TRUE(two);
    EXPECT_NE(first, second);
    EXPECT_EQ(first.Left(tmp.Cp1252().GetLength()), tmp.Cp1252());
    // The name is a dot, the target's name and a hyphen, 1 + 10 + 1 = 12 characters, before the
    // part that differs between the two files. It lies in the target's own folder, so that a
    // rename can later put it in place without crossing file systems.
    EXPECT_EQ(first.Mid(tmp.Cp1252().GetLength(), 12), ".Mallar.txt-");
    EXPECT_FALSE(tmp.Exists("Mallar.txt"));
    struct stat st {};
    ASSERT_EQ(stat(first.c_str(), &st), 0);
    EXPECT_EQ(st.st_size, 0);
    // The rights are those of an ordinary new file, 0666 less the umask, so a file renamed into
    // place does not end up narrower than one created directly.
    EXPECT_EQ(st.st_mode & 0777, 0666 & ~filesys::GetProcessUmask());
    // The file is handed out open, for reading and writing.
    ASSERT_EQ(write(one.get(), "abc", 3), 3);
    EXPECT_EQ(TempFolder::ReadText(first.str()), "abc");
    char back[4] = {};
    // Reads from offset 0 without regard to the file position, which the write left at 3.
    EXPECT_EQ(pread(one.get(), back, 3, 0), 3);
    EXPECT_STREQ(back, "abc");

    CString none;
    EXPECT_FALSE(filesys::CreateTempFileBeside(tmp.Cp1252() + "saknas/x.txt", none));
    EXPECT_EQ(winerr::GetLast(), winerr::kPathNotFound);
    // Both forms of the error are kept: errno has the system's reason, while the code above tells
    // a missing folder from a missing file. The name stays empty, so there is nothing for the
    // caller to clean up.
    EXPECT_EQ(errno, ENOENT);
    EXPECT_TRUE(none.IsEmpty());
}

TEST(FileSystem, AFileThatTakesANameReplacesWhatIsThereWithoutOpeningIt) {
    TempFolder tmp;
    tmp.Write("annan/kostbar", "orörd");
    const std::string victim = tmp.Native("annan/kostbar");
    struct Case {
        const char* name;
        int plant;  // 0 nothing, 1 an old file, 2 a link to a file, 3 a link to no file
    } cases[] = {
        {"nothing there", 0},
        {"a read-only file left behind", 1},
        {"a link to someone's file", 2},
        {"a link to a missing file", 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string name = tmp.Native("~fil.tmp");
        // Takes away the file that the previous round left. A link would be removed itself, not
        // followed, and a missing name is no error.
        std::filesystem::remove(name);
        if (c.plant == 1) {
            tmp.Write("~fil.tmp", "gammal");
            ASSERT_EQ(chmod(name.c_str(), 0444), 0);
        }
        if (c.plant == 2) {
            ASSERT_EQ(symlink(victim.c_str(), name.c_str()), 0);
        }
        if (c.plant == 3) {
            // The hard case: an ordinary creating open would follow this link and make "annan/ny"
            // in the other folder, which is why that name is looked for at the end of the round.
            ASSERT_EQ(symlink(tmp.Native("annan/ny").c_str(), name.c_str()), 0);
        }
        FileDescriptor fd = CreateFileReplacing(tmp.Cp1252() + "~fil.tmp");
        ASSERT_TRUE(fd);
        ASSERT_EQ(write(fd.get(), "ny", 2), 2);
        EXPECT_TRUE(fd.Close());
        EXPECT_FALSE(IsSymbolicLink(tmp.Cp1252() + "~fil.tmp"));
        EXPECT_EQ(tmp.Read("~fil.tmp"), "ny");
        EXPECT_EQ(tmp.Read("annan/kostbar"), "orörd");
        EXPECT_FALSE(tmp.Exists("annan/ny"));
    }
    // A folder at the name stays; nothing is left beside it.
    std::filesystem::remove(tmp.Native("~fil.tmp"));
    ASSERT_TRUE(std::filesystem::create_directory(tmp.Native("~fil.tmp")));
    EXPECT_FALSE(CreateFileReplacing(tmp.Cp1252() + "~fil.tmp"));
    // A file cannot take the place of a folder. The listing that follows shows that the file meant
    // for the name was cleared away as well.
    EXPECT_EQ(errno, EISDIR);
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(tmp.Path()))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"annan", "~fil.tmp"}));
}

TEST(FileSystem, NewFilesAreRefusedThroughTheFaultHookWithNothingLeft) {
    TempFolder tmp;
    std::vector<CString> asked;
    FaultHookGuard guard([&](Operation op, const CString& path) {
        if (op != Operation::kOpenForWrite) return 0;
        // The temporary folder's path is cut off, so the names can be compared as they stand.
        asked.push_back(path.Mid(tmp.Cp1252().GetLength()));
        return ENOSPC;
    });
    CString temp;
    EXPECT_FALSE(CreateTempFileBeside(tmp.Cp1252() + "a.txt", temp));
    EXPECT_EQ(errno, ENOSPC);
    EXPECT_EQ(winerr::GetLast(), winerr::kDiskFull);
    EXPECT_FALSE(CreateFileReplacing(tmp.Cp1252() + "b.txt"));
    EXPECT_EQ(errno, ENOSPC);
    // The private file is asked about by its own name, the replacing one by
    // the name it takes.
    ASSERT_EQ(asked.size(), 2u);
    // Only the first 7 characters are fixed, the dot, "a.txt" and the hyphen; what follows is made
    // up anew for each file.
    EXPECT_EQ(asked[0].Left(7), ".a.txt-");
    EXPECT_EQ(asked[1], "b.txt");
    EXPECT_TRUE(std::filesystem::is_empty(tmp.Path()));
}

TEST(FileSystem, KindsOfEntries) {
    TempFolder tmp;
    tmp.Write("dokument.pdf", "x");
    tmp.Write("program", "#!/bin/sh\n");
    // Mode 0744 lets the owner run the file, a right that "dokument.pdf" is not given.
    ASSERT_EQ(chmod(tmp.Native("program").c_str(), 0744), 0);
    ASSERT_EQ(symlink("dokument.pdf", tmp.Native("lank").c_str()), 0);
    struct Case {
        const char* name;
        CString path;
        EntryKind kind;
    };
    const Case cases[] = {
        {"folder", tmp.Cp1252(), EntryKind::kFolder},
        {"document", tmp.Cp1252() + "dokument.pdf", EntryKind::kDocument},
        {"another letter case", tmp.Cp1252() + "DOKUMENT.PDF", EntryKind::kDocument},
        {"program", tmp.Cp1252() + "program", EntryKind::kProgram},
        {"link to a document", tmp.Cp1252() + "lank", EntryKind::kDocument},
        {"device", "/dev/null", EntryKind::kOther},
        {"missing", tmp.Cp1252() + "saknas", EntryKind::kMissing},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A link counts as what it leads to, and an existing entry that is neither a file nor a
        // folder, such as a device, is "other" rather than missing.
        EXPECT_EQ(GetEntryKind(c.path), c.kind);
    }
}

TEST(FileSystem, PrivateFilesAreTheOwnersAlone) {
    TempFolder tmp;
    const CString created = tmp.Cp1252() + "ny.ini";
    ASSERT_TRUE(MakePrivateFile(created));
    // The creation leaves nothing for group and others, where an ordinary new file under a umask
    // of 022 would be readable by them.
    EXPECT_EQ(ModeOf(tmp.Native("ny.ini")), 0600u);
    EXPECT_EQ(tmp.Read("ny.ini"), "");

    tmp.Write("oppen.ini", "[A]\r\nB=1\r\n");
    ASSERT_EQ(chmod(tmp.Native("oppen.ini").c_str(), 0666), 0);
    ASSERT_TRUE(MakePrivateFile(tmp.Cp1252() + "oppen.ini"));
    // A file that was open to others is narrowed where it stands. Its content must survive, since
    // the call is also made on files already in use.
    EXPECT_EQ(ModeOf(tmp.Native("oppen.ini")), 0600u);
    EXPECT_EQ(tmp.Read("oppen.ini"), "[A]\r\nB=1\r\n");  // the content stays

    EXPECT_FALSE(MakePrivateFile(tmp.Cp1252() + "saknas/x.ini"));
    EXPECT_EQ(winerr::GetLast(), winerr::kPathNotFound);
}

TEST(FileSystem, ReadProbeTellsMissingFromRefused) {
    TempFolder tmp;
    tmp.Write("a.ini", "x");
    EXPECT_TRUE(CanReadFile(tmp.Cp1252() + "a.ini"));
    EXPECT_FALSE(CanReadFile(tmp.Cp1252() + "saknas.ini"));
    EXPECT_EQ(winerr::GetLast(), winerr::kFileNotFound);
    // The file is there and readable, so the refusal comes from the hook alone. It must give
    // another code than the missing file above.
    FaultHookGuard guard([](Operation op, const CString&) { return op == Operation::kOpenForRead ? EACCES : 0; });
    EXPECT_FALSE(CanReadFile(tmp.Cp1252() + "a.ini"));
    EXPECT_EQ(winerr::GetLast(), winerr::kAccessDenied);
}

TEST(ProcessUmask, IsReadWithoutChangingIt) {
    // umask can only be read by setting it, so this call sets a mask just to learn the one to put
    // back at the end.
    const mode_t original = umask(022);
    for (const mode_t mask : {mode_t{022}, mode_t{027}, mode_t{077}, mode_t{002}, mode_t{0}}) {
        umask(mask);
        EXPECT_EQ(filesys::GetProcessUmask(), mask);
        // umask returns the mask that was in force, so setting the same one again shows whether
        // the reading before it changed anything.
        EXPECT_EQ(umask(mask), mask) << "the mask is as it was";
    }
    umask(original);
}

TEST(ProcessUmask, FilesOfOtherThreadsNeverGetWideRights) {
    // While one thread makes temporary files, another creates files of its
    // own: each must get exactly the rights the mask allows. Reading the mask
    // by setting it to 0 for a moment gives some of them 0666.
    TempFolder tmp;
    // Under this mask a new file gets exactly 0600, so any other rights on a file made below mean
    // that the mask was changed for a moment.
    const mode_t original = umask(077);
    std::atomic<bool> done{false};
    std::thread maker([&] {
        for (int i = 0; i < 3000; ++i) {
            CString temp;
            const FileDescriptor made = filesys::CreateTempFileBeside(tmp.Cp1252() + "mål.txt", temp);
            // Leaving the loop early still sets the flag after it; without that the main thread
            // would go on creating files for ever.
            if (!made) break;
            unlink(filesys::ResolveForRead(temp).c_str());
        }
        done = true;
    });
    int wide = 0;
    // Goes on for as long as the other thread makes files, and for at least 100 rounds even when
    // that thread finishes first.
    for (int i = 0; !done || i < 100; ++i) {
        const std::string path = tmp.Native("egen" + std::to_string(i % 50));
        const int fd = open(path.c_str(), O_CREAT | O_WRONLY | O_TRUNC, 0666);
        ASSERT_GE(fd, 0);
        struct stat st {};
        fstat(fd, &st);
        // The descriptor is asked, not the path, so the rights are those of the very file just
        // created. Wide ones are counted and judged after the thread is joined and the mask put
        // back.
        if ((st.st_mode & 0777) != 0600) ++wide;
        close(fd);
        unlink(path.c_str());
    }
    maker.join();
    umask(original);
    EXPECT_EQ(wide, 0);
}

}  // namespace

TEST(FreeBytes, AnswersForAFolderAndFailsForAMissingOne) {
    TempFolder dir;
    const CString folder = codepage::Utf8ToCp1252(dir.Native() + "/");
    // Other programs (and the other tests) write and delete files on the same
    // disk between two readings, so free space can rise and fall again between
    // them. The answer must be the space an ordinary user may use: within a
    // small margin of the system's readings just before and after, where the
    // space kept for root or the disk's whole size lie far away.
    constexpr uint64_t kMargin = 64ull << 20;
    uint64_t freeBytes = 0;
    const std::filesystem::space_info before = std::filesystem::space(dir.Path());
    ASSERT_TRUE(GetFreeBytes(folder, freeBytes));
    const std::filesystem::space_info after = std::filesystem::space(dir.Path());
    // "Available" is what an ordinary user may fill; "free" would include the space kept for root.
    // The lower and the higher of the two readings bound the answer.
    const uint64_t low = std::min(before.available, after.available);
    const uint64_t high = std::max(before.available, after.available);
    // The margin is added on the left instead of taken from the low reading: with less than 64 MiB
    // available, an unsigned subtraction would wrap round to a huge limit.
    EXPECT_GE(freeBytes + kMargin, low);
    EXPECT_LE(freeBytes, high + kMargin);

    // Starts at 7 so that the 0 below shows the failed call wrote it. A caller that ignores the
    // result then sees no space rather than an old figure.
    freeBytes = 7;
    EXPECT_FALSE(GetFreeBytes(folder + "saknas/", freeBytes));
    EXPECT_EQ(freeBytes, 0u);
    EXPECT_EQ(winerr::GetLast(), winerr::kFileNotFound);
}

TEST(FreeBytes, TestsAnswerInPlaceOfTheSystem) {
    std::vector<CString> asked;
    SetFreeSpaceSource([&](const CString& path, uint64_t& freeBytes) {
        asked.push_back(path);
        freeBytes = 4096;
        return true;
    });
    uint64_t freeBytes = 0;
    EXPECT_TRUE(GetFreeBytes("/ingenstans/", freeBytes));
    // An empty source gives the question back to the system. It comes before the checks, so a
    // failed ASSERT cannot leave the made-up answer behind for other tests.
    SetFreeSpaceSource({});
    EXPECT_EQ(freeBytes, 4096u);
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0], "/ingenstans/");
    // The same folder, which does not exist, now fails, so the system is asked again.
    EXPECT_FALSE(GetFreeBytes("/ingenstans/", freeBytes));
}

TEST(FileSystem, EverySpellingOfAFolderHasOneCanonicalForm) {
    TempFolder tmp;
    tmp.Write("grupp/bin/x", "");
    std::filesystem::create_directories(tmp.Native("annan"));
    std::filesystem::create_directories(tmp.Native("djup/inne"));
    ASSERT_EQ(symlink(tmp.Native("djup/inne").c_str(), tmp.Native("genvag").c_str()), 0);
    // The parent of a link's target is what the system reaches through
    // "..": the folder's real path up to there.
    const std::string real = std::filesystem::canonical(tmp.Native()).string() + "/";
    // Two prefixes are needed because the temporary folder may itself be reached through a link.
    // Stepping back with ".." through existing folders gives the real path; spellings without such
    // a step keep the path as given.
    const std::string base = tmp.Native() + "/";
    struct Case {
        const char* name;
        std::string spelling;
        std::string canonical;
    } cases[] = {
        {"folder form", base + "grupp/", base + "grupp/"},
        {"no trailing separator", base + "grupp", base + "grupp/"},
        {"doubled separators", base + "/grupp///", base + "grupp/"},
        {"dots", base + "./grupp/.", base + "grupp/"},
        {"a folder and back", base + "annan/../grupp", real + "grupp/"},
        {"two folders and back twice", base + "djup/inne/../../grupp/bin/..", real + "grupp/"},
        {"a link and back is the target's parent", base + "genvag/../grupp", real + "djup/grupp/"},
        {"a link is kept as spelt", base + "genvag", base + "genvag/"},
        {"a missing folder and back, in the text", base + "saknas/../grupp", base + "grupp/"},
        {"the root", "/", "/"},
        {"above the root", "/../", "/"},
        {"nothing", "", ""},
    };
    // A link and back shows why ".." cannot just be cut from the text: "genvag" leads to
    // "djup/inne", whose parent is "djup", so the result is "djup/grupp/" and not "grupp/". Where
    // the folder before ".." is missing, there is nothing to follow and the text alone decides.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Filled beforehand, so that the case of an empty spelling shows the result being emptied.
        CString canonical = "kvar";
        ASSERT_TRUE(MakeCanonicalFolder(FromNative(c.spelling), canonical));
        EXPECT_EQ(canonical, FromNative(c.canonical));
    }

    // A relative folder lies in the current folder.
    const CString before = GetCurrentFolder();
    // The current folder belongs to the whole process. It is put back at the end, before the
    // temporary folder it points into goes away.
    ASSERT_TRUE(SetCurrentFolder(FromNative(base + "annan")));
    CString canonical;
    EXPECT_TRUE(MakeCanonicalFolder("../grupp", canonical));
    EXPECT_EQ(canonical, FromNative(real + "grupp/"));
    EXPECT_TRUE(MakeCanonicalFolder("ny", canonical));
    // The folder "ny" does not exist: a canonical form is a matter of spelling and does not need
    // the folder to be there.
    EXPECT_EQ(canonical, GetCurrentFolder() + "/ny/");
    ASSERT_TRUE(SetCurrentFolder(before));
}

TEST(FileSystem, AFolderOpenedInAHeldFolderIsNeverALink) {
    TempFolder tmp;
    tmp.Write("grupp/BIN/SamkData.bin", "gruppens");
    tmp.Write("grupp/fil", "");
    tmp.Write("annan/bin/SamkData.bin", "annans");
    HeldFolder group;
    ASSERT_TRUE(OpenFolder(tmp.Cp1252() + "grupp", group));

    // Another letter case stands for the name; what is written through the
    // held folder lands in it.
    HeldFolder bin;
    // The third argument says whether a missing folder may be made. With false, "bin" can only
    // stand for the "BIN" that is there.
    ASSERT_TRUE(OpenFolderIn(group, "bin", false, bin));
    EXPECT_TRUE(bin.IsAt(tmp.Cp1252() + "grupp/BIN/"));
    CFile file;
    ASSERT_TRUE(file.Open(bin.Path() + "SamkData.bin", CFile::modeRead));
    // "gruppens" has 8 bytes and the other folder's "annans" 6, so the length tells which file was
    // opened.
    EXPECT_EQ(file.GetLength(), 8u);
    file.Close();
    EXPECT_FALSE(tmp.Exists("grupp/bin"));

    struct Case {
        const char* name;
        const char* entry;  // what stands at "bin"
    } refused[] = {
        {"a link to another group's bin", "link"},
        {"a file", "file"},
    };
    // With the real folder out of the way, no other letter case can stand in for what is planted
    // at "bin".
    std::filesystem::rename(tmp.Native("grupp/BIN"), tmp.Native("grupp/undan"));
    for (const Case& c : refused) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove(tmp.Native("grupp/bin"));
        if (std::string(c.entry) == "link")
            std::filesystem::create_directory_symlink(tmp.Native("annan/bin"), tmp.Native("grupp/bin"));
        else
            tmp.Write("grupp/bin", "");
        // Permission to create must not help: something already stands at the name, and it is
        // neither replaced nor followed.
        for (const bool create : {false, true}) {
            HeldFolder held;
            EXPECT_FALSE(OpenFolderIn(group, "bin", create, held));
            EXPECT_EQ(winerr::GetLast(), winerr::kDirectoryInvalid);
            EXPECT_FALSE(held.IsOpen());
        }
    }
    EXPECT_EQ(tmp.Read("annan/bin/SamkData.bin"), "annans");

    // A missing folder: made only when asked, and then held.
    std::filesystem::remove(tmp.Native("grupp/bin"));
    EXPECT_FALSE(OpenFolderIn(group, "bin", false, bin));
    EXPECT_EQ(winerr::GetLast(), winerr::kFileNotFound);
    {
        FaultHookGuard fault(FailOperation(Operation::kCreateDir, EACCES));
        EXPECT_FALSE(OpenFolderIn(group, "bin", true, bin));
        // The failed creation is reported with its own reason and not as a missing folder.
        EXPECT_EQ(winerr::GetLast(), winerr::kAccessDenied);
    }
    EXPECT_FALSE(tmp.Exists("grupp/bin"));
    ASSERT_TRUE(OpenFolderIn(group, "bin", true, bin));
    // symlink_status looks at the entry itself, so a link to a folder would not pass here.
    EXPECT_TRUE(std::filesystem::is_directory(std::filesystem::symlink_status(tmp.Native("grupp/bin"))));
    EXPECT_TRUE(bin.IsAt(tmp.Cp1252() + "grupp/bin"));
    // The name must be a single entry of the held folder. These would mean the folder itself, its
    // parent or something deeper, and are refused even when creating is allowed.
    for (const char* name : {"", ".", "..", "a/b"}) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(OpenFolderIn(group, name, true, bin));
    }
}

TEST(FileSystem, AHeldFolderStaysWithTheFolderWhenAnotherTakesItsName) {
    TempFolder tmp;
    tmp.Write("grupp/a", "");
    tmp.Write("annan/a", "annans");
    HeldFolder group;
    ASSERT_TRUE(OpenFolder(tmp.Cp1252() + "grupp/", group));
    EXPECT_TRUE(group.IsAt(tmp.Cp1252() + "grupp"));
    EXPECT_FALSE(group.IsAt(tmp.Cp1252() + "annan"));

    // Moved away, and a link to another folder in its place.
    std::filesystem::rename(tmp.Native("grupp"), tmp.Native("flyttad"));
    std::filesystem::create_directory_symlink(tmp.Native("annan"), tmp.Native("grupp"));
    // The test is whether the path leads to the folder that is held, not whether it is spelt as it
    // was at the opening. The old name now leads elsewhere, and the new one leads here.
    EXPECT_FALSE(group.IsAt(tmp.Cp1252() + "grupp"));
    EXPECT_TRUE(group.IsAt(tmp.Cp1252() + "flyttad/"));
    // A path built from Path() reaches the held folder wherever it has been moved, so both the new
    // file and its rename below land in "flyttad" and not behind the link at the old name.
    FileDescriptor fd = CreateFileReplacing(group.Path() + "a");
    ASSERT_TRUE(fd);
    ASSERT_EQ(write(fd.get(), "ny", 2), 2);
    fd.Close();
    ASSERT_TRUE(Rename(group.Path() + "a", group.Path() + "b", true));
    EXPECT_EQ(tmp.Read("flyttad/b"), "ny");
    EXPECT_EQ(tmp.Read("annan/a"), "annans");
    EXPECT_FALSE(tmp.Exists("annan/b"));

    // A folder that is no folder is not held.
    HeldFolder none;
    EXPECT_FALSE(OpenFolder(tmp.Cp1252() + "flyttad/b", none));
    EXPECT_FALSE(none.IsOpen());
    EXPECT_TRUE(none.Path().IsEmpty());
    group.Close();
    EXPECT_TRUE(group.Path().IsEmpty());
    // Once closed it is at no place, not even at the folder it held until then.
    EXPECT_FALSE(group.IsAt(tmp.Cp1252() + "flyttad"));
}
