/*
 * Exercises the functions that create, empty and delete folder trees, against real files in
 * temporary folders. Fault hooks see each hooked file operation before it runs: they record it,
 * make it fail with an errno value, or change the disk under the walk at a chosen moment. The
 * tests then look at what is left on the disk, and in some cases at the trace or the message box
 * as well. Several keep a second folder outside the tree, whose contents must come through
 * untouched. Tests that set TMPDIR do so before the call that creates a temporary folder and unset
 * it afterwards.
 */
#include "foundation/files/FileTree.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <map>
#include <string>

#include "FaultHookGuard.h"
#include "TempFolder.h"
#include "foundation/TraceCapture.h"
#include "foundation/env/ScriptedMessageOutput.h"
#include "foundation/files/Path.h"
#include "platform/FileSystem.h"
#include "platform/WinError.h"

namespace {

// Uses lstat, so a symbolic link to a folder does not pass for a folder.
bool IsDir(const std::string& native) {
    struct stat st;
    return lstat(native.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

}  // namespace

TEST(FileTree, CreateFolderTreeCreatesEveryLevel) {
    TempFolder tmp;
    const CString root = tmp.Cp1252();
    std::vector<CString> created;
    // Returning 0 lets the operation go ahead, so this hook only records. It must stay in scope
    // while the calls are made.
    FaultHookGuard guard([&](filesys::Operation op, const CString& path) {
        if (op == filesys::Operation::kCreateDir) created.push_back(path);
        return 0;
    });
    EXPECT_TRUE(CreateFolderTree(root + "A/B/C/"));
    // Creation tries the deepest level first and climbs while the parent is missing: A/B/C and A/B
    // fail, A succeeds, then A/B and A/B/C are made on the way down. Three new levels thus take
    // five attempts. The recorded paths have no trailing slash, although the one passed in has.
    EXPECT_EQ(created, (std::vector<CString>{root + "A/B/C", root + "A/B", root + "A", root + "A/B", root + "A/B/C"}));
    EXPECT_TRUE(IsDir(tmp.Native("A/B/C")));
    created.clear();
    EXPECT_TRUE(CreateFolderTree(root + "A/B/C"));  // there already: nothing to do
    EXPECT_TRUE(created.empty());
}

TEST(FileTree, CreateFolderTreeFailures) {
    TempFolder tmp;
    tmp.Write("file", "x");
    // Neither the root nor an empty path is accepted, although the root exists.
    EXPECT_FALSE(CreateFolderTree("/"));
    EXPECT_FALSE(CreateFolderTree(""));
    // A file bearing the folder's name is no folder.
    EXPECT_FALSE(CreateFolderTree(tmp.Cp1252() + "file"));
    // A file in the middle of the path blocks the levels below it, and it must not be replaced by
    // a folder.
    EXPECT_FALSE(CreateFolderTree(tmp.Cp1252() + "file/below/"));
    EXPECT_FALSE(IsDir(tmp.Native("file")));
    {
        // A nonzero return is taken as the errno of the operation, which then fails without
        // touching the disk. Here no folder can be created, so not even the top level x may be
        // left behind.
        FaultHookGuard guard([](filesys::Operation op, const CString&) {
            return op == filesys::Operation::kCreateDir ? EACCES : 0;
        });
        EXPECT_FALSE(CreateFolderTree(tmp.Cp1252() + "x/y/"));
    }
    EXPECT_FALSE(tmp.Exists("x"));
}

TEST(FileTree, CreateFolderTreeReusesAFolderOfAnotherLetterCase) {
    TempFolder tmp;
    tmp.Write("grp/bin/keep", "");
    EXPECT_TRUE(CreateFolderTree(tmp.Cp1252() + "grp/BIN/"));
    // The new level must land in the existing bin. On a case-sensitive disk, taking the path
    // literally would make a second folder BIN beside it, which the last check rules out.
    EXPECT_TRUE(CreateFolderTree(tmp.Cp1252() + "grp/BIN/new/"));
    EXPECT_TRUE(IsDir(tmp.Native("grp/bin/new")));
    EXPECT_FALSE(tmp.Exists("grp/BIN"));
}

TEST(FileTree, IsFolderEmpty) {
    TempFolder tmp;
    EXPECT_TRUE(IsFolderEmpty(tmp.Cp1252()));
    // A missing folder counts as empty, so a true result does not prove that the folder exists.
    EXPECT_TRUE(IsFolderEmpty(tmp.Cp1252() + "missing"));
    // Names that begin with a dot count as contents; only the folder's own "." and ".." entries
    // may be passed over.
    tmp.Write(".hidden", "");
    EXPECT_FALSE(IsFolderEmpty(tmp.Cp1252()));
}

TEST(FileTree, DeleteFileEx) {
    TempFolder tmp;
    tmp.Write("ro", "x");
    ASSERT_EQ(chmod(tmp.Native("ro").c_str(), 0444), 0);
    // A file that is already gone counts as deleted, with no error.
    EXPECT_TRUE(DeleteFileEx(tmp.Cp1252() + "missing", false));
    // The second argument says whether a read-only file may go. The refusal has to come from the
    // function, since POSIX decides an unlink by the rights on the folder and not by the mode of
    // the file.
    EXPECT_FALSE(DeleteFileEx(tmp.Cp1252() + "ro", false));
    EXPECT_TRUE(tmp.Exists("ro"));
    EXPECT_TRUE(DeleteFileEx(tmp.Cp1252() + "ro", true));
    EXPECT_FALSE(tmp.Exists("ro"));
}

TEST(FileTree, DeleteDirectoryTree) {
    TempFolder tmp;
    tmp.Write("t/a", "");
    tmp.Write("t/sub/b", "");
    tmp.Write("t/sub/deeper/c", "");
    // A read-only file deep in the tree must not stop the deletion.
    ASSERT_EQ(chmod(tmp.Native("t/sub/b").c_str(), 0444), 0);
    // An empty path is refused, while a missing folder counts as success because there is nothing
    // left to delete.
    EXPECT_FALSE(DeleteDirectoryTree(""));
    EXPECT_TRUE(DeleteDirectoryTree(tmp.Cp1252() + "missing/"));
    EXPECT_TRUE(DeleteDirectoryTree(tmp.Cp1252() + "t"));
    EXPECT_FALSE(tmp.Exists("t"));
}

TEST(FileTree, DeleteDirectoryTreeNeverFollowsLinks) {
    TempFolder tmp;
    TempFolder outside;
    outside.Write("precious/file", "keep");
    tmp.Write("t/a", "");
    // Three links lead out of the tree: one to a folder and one to a file inside t, and one beside
    // it that is later passed as the folder to delete. Each must be removed as a link, with its
    // target kept.
    ASSERT_EQ(symlink(outside.Native("precious").c_str(), tmp.Native("t/dirlink").c_str()), 0);
    ASSERT_EQ(symlink(outside.Native("precious/file").c_str(), tmp.Native("t/filelink").c_str()), 0);
    ASSERT_EQ(symlink(outside.Native("precious").c_str(), tmp.Native("toplink").c_str()), 0);

    EXPECT_TRUE(DeleteDirectoryTree(tmp.Cp1252() + "t/"));
    EXPECT_FALSE(tmp.Exists("t"));
    // A link given as the folder itself goes as a link.
    EXPECT_TRUE(DeleteDirectoryTree(tmp.Cp1252() + "toplink/"));
    EXPECT_FALSE(tmp.Exists("toplink"));
    EXPECT_EQ(outside.Read("precious/file"), "keep");
}

namespace {

// Every file below the folder with its bytes, folders with a '/'.
std::map<std::string, std::string> FilesBelow(const std::filesystem::path& root) {
    std::map<std::string, std::string> files;
    // By default this iterator does not descend into links to folders, so what lies behind a link
    // is not listed.
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
        const std::string relative = std::filesystem::relative(entry.path(), root).string();
        files[entry.is_directory() ? relative + "/" : relative] =
            entry.is_directory() ? std::string() : TempFolder::ReadText(entry.path().string());
    }
    return files;
}

}  // namespace

// Another user of a shared folder who puts a link to his victim's folder in
// the place of a folder of the tree while the tree goes (here: when an
// entry of the tree is about to go) has nothing of the victim's deleted:
// every name is taken relative to a folder held open, never by path.
TEST(FileTree, ALinkPlantedWhileTheTreeGoesLeadsNowhereOutsideIt) {
    // Each case names a moment in the walk and the folder that is exchanged at that moment. The
    // paths are relative to the temporary folder, and at is compared with the full path the hook
    // receives.
    struct Case {
        const char* name;
        filesys::Operation operation;  // the step at which the link is planted
        const char* at;                // the entry of that step
        const char* swapped;           // the folder the link takes the place of
    };
    const Case cases[] = {
        {"the folder being emptied", filesys::Operation::kDeleteFile, "t/sub/f1", "t/sub"},
        {"a folder above the one being emptied", filesys::Operation::kDeleteFile, "t/sub/deeper/f1", "t/sub"},
        {"a folder not yet entered", filesys::Operation::kDeleteFile, "t/a.txt", "t/sub"},
        {"an emptied folder about to be removed", filesys::Operation::kRemoveDir, "t/sub", "t/sub"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder tmp;
        TempFolder other;
        for (const char* name : {"f1", "f2", "f3", "deeper/f1", "deeper/f2"}) {
            // Both trees hold the same names. A deletion that went by path after the swap would
            // therefore find a matching file in the victim's folder and remove it; with different
            // names such a mistake could go unseen.
            tmp.Write(std::string("t/sub/") + name, "tree");
            other.Write(std::string("victim/") + name, "victim's");
        }
        tmp.Write("t/a.txt", "tree");
        const auto victimBefore = FilesBelow(other.Native("victim"));
        const std::string at = tmp.Native(c.at);
        bool planted = false;
        FaultHookGuard guard([&](filesys::Operation operation, const CString& path) {
            // The flag limits the swap to one time. The walk may report the same path again, and a
            // second rename would then move the link itself.
            if (!planted && operation == c.operation && filesys::ToNative(path.view()) == at) {
                planted = true;
                // The folder (and all it holds) leaves the tree; a link to
                // the victim's folder takes its name.
                std::filesystem::rename(tmp.Native(c.swapped), tmp.Native("moved"));
                // The link is made after the rename, since the name must be free first.
                std::filesystem::create_directory_symlink(other.Native("victim"), tmp.Native(c.swapped));
            }
            // The operation that set off the swap still goes ahead, now with the link in place.
            return 0;
        });
        // The call is expected to succeed all the same: the link stands as an ordinary entry of
        // the tree and is removed as one.
        EXPECT_TRUE(DeleteDirectoryTree(tmp.Cp1252() + "t/"));
        // Without this check the test would also pass if the hook had never matched and no link
        // had been planted.
        EXPECT_TRUE(planted);
        // symlink_status looks at the name itself. Following it would report a dangling link as
        // absent and hide that something was left behind.
        EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(tmp.Native("t"))));
        EXPECT_EQ(FilesBelow(other.Native("victim")), victimBefore);
    }
}

TEST(FileTree, DeleteDirectoryTreeStopsAtAFileThatCannotGo) {
    TempFolder tmp;
    tmp.Write("t/a", "");
    tmp.Write("t/b", "");
    // Find gives a negative number when the text is absent, so only t/a fails, with EBUSY. The
    // check on t/b depends on t/a being reached first.
    FaultHookGuard guard([](filesys::Operation op, const CString& path) {
        return op == filesys::Operation::kDeleteFile && path.Find("/t/a") >= 0 ? EBUSY : 0;
    });
    EXPECT_FALSE(DeleteDirectoryTree(tmp.Cp1252() + "t/"));
    EXPECT_TRUE(tmp.Exists("t/a"));
    EXPECT_TRUE(tmp.Exists("t/b"));  // the walk stopped at the first failure
}

TEST(FileTree, DeleteDirectoryTreeOfTheCurrentFolder) {
    TempFolder tmp;
    tmp.Write("t/x", "");
    const CString saved = GetCurrentDir();
    // The process stands in the folder that is about to go. After the deletion it must be in the
    // parent, so that relative paths still have a folder to start from.
    ASSERT_TRUE(filesys::SetCurrentFolder(tmp.Cp1252() + "t"));
    EXPECT_TRUE(DeleteDirectoryTree(tmp.Cp1252() + "t/"));
    EXPECT_FALSE(tmp.Exists("t"));
    CString current = GetCurrentDir();
    // GetCurrentDir gives no trailing slash while the temporary folder's path has one, so the two
    // are made alike before they are compared.
    AddBackslash(current);
    EXPECT_EQ(current, tmp.Cp1252());
    // Leaves the temporary folder before it is cleaned up, and gives later tests the current
    // folder they expect.
    ASSERT_TRUE(filesys::SetCurrentFolder(saved));
}

TEST(FileTree, RemoveEmptyFolderTree) {
    TempFolder tmp;
    ASSERT_TRUE(std::filesystem::create_directories(tmp.Native("e/a/b")));
    ASSERT_TRUE(std::filesystem::create_directories(tmp.Native("f/a/b")));
    tmp.Write("f/a/b/file", "");
    // An empty path counts as success here, unlike in DeleteDirectoryTree, which refuses it.
    EXPECT_TRUE(RemoveEmptyFolderTree(""));
    EXPECT_TRUE(RemoveEmptyFolderTree(tmp.Cp1252() + "e"));
    EXPECT_FALSE(tmp.Exists("e"));
    // One file at the bottom is enough to make the call fail, and both the file and the folders
    // above it stay.
    EXPECT_FALSE(RemoveEmptyFolderTree(tmp.Cp1252() + "f/"));
    EXPECT_TRUE(tmp.Exists("f/a/b/file"));

    // A link counts as something that is kept.
    ASSERT_TRUE(std::filesystem::create_directories(tmp.Native("g")));
    ASSERT_EQ(symlink(tmp.Native("f").c_str(), tmp.Native("g/link").c_str()), 0);
    // The link points to f, which still holds a file. Neither following the link nor removing it
    // to empty g is wanted.
    EXPECT_FALSE(RemoveEmptyFolderTree(tmp.Cp1252() + "g/"));
    EXPECT_TRUE(tmp.Exists("f/a/b/file"));
}

TEST(FileTree, DeleteFilesInTree) {
    TempFolder tmp;
    TempFolder outside;
    outside.Write("x.tmp", "keep");
    tmp.Write("t/a.tmp", "");
    tmp.Write("t/a.txt", "");
    // The upper-case ending checks that the mask ignores letter case, as *.tmp must match this
    // file too.
    tmp.Write("t/sub/b.TMP", "");
    tmp.Write("t/sub/c.dat", "");
    // The linked folder holds a file that matches the mask, so following the link would delete it.
    ASSERT_EQ(symlink(outside.Native().c_str(), tmp.Native("t/outside").c_str()), 0);
    EXPECT_TRUE(DeleteFilesInTree(tmp.Cp1252() + "t", "*.tmp"));
    EXPECT_FALSE(tmp.Exists("t/a.tmp"));
    EXPECT_FALSE(tmp.Exists("t/sub/b.TMP"));
    EXPECT_TRUE(tmp.Exists("t/a.txt"));
    EXPECT_TRUE(tmp.Exists("t/sub/c.dat"));
    EXPECT_TRUE(tmp.Exists("t/sub"));
    EXPECT_EQ(outside.Read("x.tmp"), "keep");
    // A missing folder is a failure here, whereas DeleteDirectoryTree takes it as success.
    EXPECT_FALSE(DeleteFilesInTree(tmp.Cp1252() + "missing", "*.*"));
    EXPECT_FALSE(DeleteFilesInTree("", "*.*"));
}

// The same walk for the files of a mask: a link put in the place of the
// folder being walked leads nowhere outside the tree.
TEST(FileTree, DeleteFilesInTreeNeverFollowsALinkPlantedMeanwhile) {
    TempFolder tmp;
    TempFolder other;
    for (const char* name : {"a.tmp", "b.tmp", "c.tmp"}) {
        tmp.Write(std::string("t/sub/") + name, "tree");
        other.Write(std::string("victim/") + name, "victim's");
    }
    const auto victimBefore = FilesBelow(other.Native("victim"));
    const std::string at = tmp.Native("t/sub/a.tmp");
    bool planted = false;
    FaultHookGuard guard([&](filesys::Operation operation, const CString& path) {
        if (!planted && operation == filesys::Operation::kDeleteFile && filesys::ToNative(path.view()) == at) {
            planted = true;
            // The folder being walked is renamed just before its first matching file goes, and a
            // link to files of the same names takes its place.
            std::filesystem::rename(tmp.Native("t/sub"), tmp.Native("moved"));
            std::filesystem::create_directory_symlink(other.Native("victim"), tmp.Native("t/sub"));
        }
        return 0;
    });
    EXPECT_TRUE(DeleteFilesInTree(tmp.Cp1252() + "t", "*.tmp"));
    EXPECT_TRUE(planted);
    EXPECT_EQ(FilesBelow(other.Native("victim")), victimBefore);
    // The walk went on in the folder it had opened, now called moved: all three files are gone
    // from there. This also rules out that the victim was spared merely because the walk gave up.
    EXPECT_TRUE(FilesBelow(tmp.Native("moved")).empty());
}

TEST(FileTree, DeleteFilesInTreeReportsAndGoesOn) {
    TempFolder tmp;
    tmp.Write("t/a.tmp", "");
    tmp.Write("t/b.tmp", "");
    // Must exist before the deletion so that the line it writes is caught.
    TraceCapture trace;
    FaultHookGuard guard([](filesys::Operation op, const CString& path) {
        return op == filesys::Operation::kDeleteFile && path.Find("a.tmp") >= 0 ? EBUSY : 0;
    });
    // One failure makes the result false but does not end the walk, so b.tmp is still deleted.
    // DeleteDirectoryTree, in contrast, stops at its first failure.
    EXPECT_FALSE(DeleteFilesInTree(tmp.Cp1252() + "t/", "*.tmp"));
    EXPECT_TRUE(tmp.Exists("t/a.tmp"));
    EXPECT_FALSE(tmp.Exists("t/b.tmp"));
    ASSERT_EQ(trace.lines.size(), 1u);
    // The report carries the Windows code, not the errno: EBUSY from the hook comes out as 32, a
    // sharing violation.
    EXPECT_EQ(trace.lines[0], "Can't delete file '" + tmp.Cp1252() + "t/a.tmp', errorcode 32.");
}

TEST(FileTree, ClearReadOnly) {
    TempFolder tmp;
    tmp.Write("ro", "");
    ASSERT_EQ(chmod(tmp.Native("ro").c_str(), 0444), 0);
    // The result is an error code, so 0 means success; do not read it as a truth value.
    EXPECT_EQ(ClearReadOnly(tmp.Cp1252() + "ro"), 0);
    struct stat st;
    ASSERT_EQ(stat(tmp.Native("ro").c_str(), &st), 0);
    EXPECT_TRUE(st.st_mode & S_IWUSR);
    EXPECT_EQ(ClearReadOnly(tmp.Cp1252() + "missing"), winerr::kFileNotFound);
}

TEST(FileTree, GetUniqueName) {
    TempFolder tmp;
    tmp.Write("~tmp1", "");
    ASSERT_TRUE(std::filesystem::create_directory(tmp.Native("~tmp2")));
    // The number is the first one free: 1 is taken by a file and 2 by a folder, and both kinds
    // count. A missing folder gives an empty name instead of a number.
    EXPECT_EQ(GetUniqueName("~tmp", tmp.Cp1252()), "~tmp3");
    EXPECT_EQ(GetUniqueName("~tmp", tmp.Cp1252() + "missing"), "");
}

TEST(FileTree, TempFoldersArePrivateAndFresh) {
    TempFolder tmp;
    // Steers the new folders into this test's own folder, which also removes them at the end.
    setenv("TMPDIR", tmp.Native().c_str(), 1);
    // A folder that already bears the name is neither reused nor emptied.
    tmp.Write("SeqBackupRead/old", "keep");
    const CString first = CreateTempFolder("SeqBackupRead", 718);
    // The same arguments must give another folder, so callers need the returned path and cannot
    // work it out from the name.
    const CString second = CreateTempFolder("SeqBackupRead", 718);
    const CString unnamed = CreateTempFolder("", 718);
    // Done before the assertions, because a fatal one leaves the test at once and would leave
    // TMPDIR pointing at a deleted folder.
    unsetenv("TMPDIR");

    ASSERT_FALSE(first.IsEmpty());
    EXPECT_NE(first, second);
    // The 14 is the length of "SeqBackupRead-" and the 5 below that of "~tmp-", the prefix used
    // when no name is given. What follows the prefix varies and is not compared.
    EXPECT_EQ(first.Left(tmp.Cp1252().GetLength() + 14), tmp.Cp1252() + "SeqBackupRead-");
    EXPECT_EQ(first[first.GetLength() - 1], '/');
    EXPECT_EQ(unnamed.Left(tmp.Cp1252().GetLength() + 5), tmp.Cp1252() + "~tmp-");
    EXPECT_EQ(tmp.Read("SeqBackupRead/old"), "keep");
    struct stat st;
    ASSERT_EQ(stat(filesys::ToNative(first.view()).c_str(), &st), 0);
    // Only the owner may read, write or enter the folder.
    EXPECT_EQ(st.st_mode & 0777, 0700u);
}

TEST(FileTree, TempFolderFailureIsReported) {
    // Takes the place of the real message output while it lives, so the warning is kept in boxes
    // for the checks below.
    CScriptedMessageOutput messages;
    setenv("TMPDIR", "/nonexistent-samtrak-folder", 1);
    EXPECT_EQ(CreateTempFolder("x", 718), "");
    unsetenv("TMPDIR");
    ASSERT_EQ(messages.boxes.size(), 1u);
    EXPECT_EQ(messages.boxes[0].text, "Det gick inte att skapa en temporär datakatalog.");
    EXPECT_EQ(messages.boxes[0].type & MB_ICONMASK, MB_ICONWARNING);
}

TEST(FileTree, TmpDirectoryDeletesItsTree) {
    TempFolder tmp;
    setenv("TMPDIR", tmp.Native().c_str(), 1);
    // Declared outside the block so that the path can still be checked after the object has been
    // destroyed.
    CString path;
    {
        CTmpDirectory dir;
        path = dir.Create("work");
        unsetenv("TMPDIR");
        ASSERT_FALSE(path.IsEmpty());
        EXPECT_EQ(dir.GetPath(), path);
        // Gives the folder contents of its own, so deleting it takes a walk through the tree and
        // not just the removal of an empty folder.
        ASSERT_TRUE(CreateFolderTree(path + "a/b/"));
        EXPECT_TRUE(IsFolder(path + "a/b"));
        setenv("TMPDIR", tmp.Native().c_str(), 1);
        const CString first = path;
        // A second Create deletes the first folder with its contents before the object moves on to
        // the new one; paths from the earlier call are then dead.
        path = dir.Create("again");
        unsetenv("TMPDIR");
        EXPECT_NE(path, first);
        EXPECT_FALSE(FileExists(first));  // one object, one folder
    }
    EXPECT_FALSE(FileExists(path));
}
