/*
 * Replaces, copies and moves files by way of a copy under a marked temporary name, which is
 * compared with the source and then renamed. A test lays out small trees in a TempFolder, runs the
 * call and compares the files ReadTree finds with an expected map. The fault hook is told of
 * changes to the disk, so a test can record them, make one fail or alter a copy in between. A
 * guard holds the hook, and the scope of the guard decides which calls it sees.
 */
#include "foundation/files/SafeReplace.h"

#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <functional>
#include <map>
#include <set>

#include "FaultHookGuard.h"
#include "TempFolder.h"
#include "foundation/env/ScriptedMessageOutput.h"
#include "foundation/files/Path.h"
#include "platform/FileSystem.h"
#include "platform/WinError.h"

namespace {

using Files = std::map<std::string, std::string>;

// Fails the n-th change to the disk (counting from 1) and counts them all.
struct NthFault {
    // With 0 nothing fails, as the count is already 1 at the first call. Changes after the failed
    // one go through again, so the cleaning up can do its work.
    int failAt = 0;
    int count = 0;
    filesys::Operation failedOp{};
    // The tests hand this over with std::ref, since std::function would otherwise count in its own
    // copy and the caller would read count 0. With failAt 3 two changes pass and the third gets
    // EIO.
    int operator()(filesys::Operation op, const CString&) {
        if (++count != failAt) return 0;
        failedOp = op;
        return EIO;
    }
};

// Every regular file below the folder, by relative native path.
Files ReadTree(const std::string& root) {
    // The sorted map makes comparisons independent of the order in which the disk lists files.
    // Empty folders leave no trace in it, so tests that care about folders or links ask the file
    // system directly.
    Files files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
        // is_regular_file looks through a link at its target, so a link to a file needs the second
        // check. Linked folders are not entered by this iterator.
        if (!entry.is_regular_file() || entry.is_symlink()) continue;
        std::ifstream in(entry.path(), std::ios::binary);
        files[std::filesystem::relative(entry.path(), root).string()] =
            std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    return files;
}

void WriteTree(const TempFolder& tmp, const std::string& folder, const Files& files) {
    for (const auto& [name, content] : files) tmp.Write(folder + "/" + name, content);
}

bool HasMarkedFile(const Files& files) {
    for (const auto& [name, content] : files)
        if (name.find("~PTMP~") != std::string::npos) return true;
    return false;
}

void SetMtime(const std::string& native, time_t seconds) {
    // UTIME_OMIT leaves the access time as it is; the second entry sets the modification time.
    const struct timespec times[2] = {{0, UTIME_OMIT}, {seconds, 0}};
    ASSERT_EQ(utimensat(AT_FDCWD, native.c_str(), times, 0), 0);
}

time_t Mtime(const std::string& native) {
    struct stat st;
    return stat(native.c_str(), &st) == 0 ? st.st_mtim.tv_sec : 0;
}

// Records the names shown during a tree copy and can cancel it. A name is shown before the
// messages are pumped, so the number of names tells which file is coming up.
class CountingDialog : public CAbortDlgBase {
public:
    void SetItemTextFit(int controlId, const CString& text) override {
        lastControl = controlId;
        shown.push_back(text);
    }
    bool PumpMessages() override {
        // The callback runs before the answer, so a test can change the disk between two files.
        // With cancelAt 2 the first file gives 1 < 2 and goes on, the second gives 2 < 2 and stops
        // the copy.
        if (onPump) onPump(static_cast<int>(shown.size()));
        return shown.size() < static_cast<size_t>(cancelAt);
    }
    bool IsAborted() const override { return false; }

    int cancelAt = 1000;
    int lastControl = 0;
    std::vector<CString> shown;
    std::function<void(int)> onPump;
};

}  // namespace

TEST(SafeReplace, ReplaceFileKeepsTheSourceAndItsTime) {
    TempFolder tmp;
    tmp.Write("D/a.bin", "new contents");
    tmp.Write("E/b.bin", "old");
    SetMtime(tmp.Native("D/a.bin"), 1400000000);
    std::set<std::string> renamedFrom;
    FaultHookGuard guard([&](filesys::Operation op, const CString& path) {
        if (op == filesys::Operation::kRename) renamedFrom.insert(path.str());
        return 0;
    });
    EXPECT_EQ(ReplaceFileSafe(tmp.Cp1252() + "D/a.bin", tmp.Cp1252() + "E/b.bin", true), 0);
    // The marked copy lies in the destination's own folder, so the last step is a rename within
    // one folder. The source must not show up here, as it is to be kept.
    EXPECT_EQ(renamedFrom, std::set<std::string>{(tmp.Cp1252() + "E/~PTMP~b.bin~PTMP~").str()});
    EXPECT_EQ(ReadTree(tmp.Native("E")), (Files{{"b.bin", "new contents"}}));
    EXPECT_EQ(tmp.Read("D/a.bin"), "new contents");
    EXPECT_EQ(Mtime(tmp.Native("E/b.bin")), 1400000000);
}

TEST(SafeReplace, MissingSourceCreatesNothing) {
    TempFolder tmp;
    tmp.Write("E/b.bin", "old");
    // Cleared first, so that an error left by an earlier call cannot pass for the expected one.
    // The failure is told twice: as the return value 2 and as the last error.
    winerr::SetLast(0);
    EXPECT_EQ(ReplaceFileSafe(tmp.Cp1252() + "none.bin", tmp.Cp1252() + "E/b.bin", false), 2);
    EXPECT_EQ(winerr::GetLast(), winerr::kFileNotFound);
    EXPECT_EQ(ReadTree(tmp.Native("E")), (Files{{"b.bin", "old"}}));
}

TEST(SafeReplace, DestinationWithoutFolderUsesTheCurrentFolder) {
    TempFolder tmp;
    tmp.Write("src", "x");
    // The current folder belongs to the whole process and has to be put back. The checks in
    // between are EXPECTs, which let the test run on to that line.
    const CString saved = GetCurrentDir();
    ASSERT_TRUE(filesys::SetCurrentFolder(tmp.Cp1252()));
    std::set<std::string> renamedFrom;
    FaultHookGuard guard([&](filesys::Operation op, const CString& path) {
        if (op == filesys::Operation::kRename) renamedFrom.insert(path.str());
        return 0;
    });
    EXPECT_EQ(ReplaceFileSafe("src", "dst", false), 0);
    // A destination without a folder gives a temporary name without one; a leading slash would put
    // the copy in the root folder.
    EXPECT_EQ(renamedFrom, std::set<std::string>{"~PTMP~dst~PTMP~"});
    ASSERT_TRUE(filesys::SetCurrentFolder(saved));
    EXPECT_EQ(tmp.Read("dst"), "x");
}

TEST(SafeReplace, VerifyFailureKeepsTheOldDestination) {
    TempFolder tmp;
    tmp.Write("src", "new");
    tmp.Write("dst", "old");
    // The copy grows behind the copier's back before it is flushed.
    FaultHookGuard guard([&](filesys::Operation op, const CString& path) {
        // For a copy the hook gets the path of the copy, not of the source, so src keeps its 3
        // bytes while the copy becomes "new!" with 4. Answering 0 lets the copier go on to the
        // comparison, which must catch it.
        if (op == filesys::Operation::kCopyFile) std::ofstream(filesys::ToNative(path.view()), std::ios::app) << "!";
        return 0;
    });
    EXPECT_EQ(ReplaceFileSafe(tmp.Cp1252() + "src", tmp.Cp1252() + "dst", true), kSafeVerifyFailed);
    EXPECT_EQ(ReadTree(tmp.Native()), (Files{{"src", "new"}, {"dst", "old"}}));
}

TEST(SafeReplace, ReadOnlyFilesOnBothSides) {
    TempFolder tmp;
    tmp.Write("src", "new");
    tmp.Write("dst", "old");
    tmp.Write("src2", "other");
    // A read-only destination is replaced all the same, while a read-only source hands its mark on
    // to the new file.
    ASSERT_EQ(chmod(tmp.Native("dst").c_str(), 0444), 0);
    EXPECT_EQ(ReplaceFileSafe(tmp.Cp1252() + "src", tmp.Cp1252() + "dst", true), 0);
    EXPECT_EQ(tmp.Read("dst"), "new");
    ASSERT_EQ(chmod(tmp.Native("src2").c_str(), 0444), 0);
    EXPECT_EQ(ReplaceFileSafe(tmp.Cp1252() + "src2", tmp.Cp1252() + "dst2", true), 0);
    filesys::FileStatus status;
    ASSERT_TRUE(filesys::GetStatus(tmp.Cp1252() + "dst2", status));
    EXPECT_TRUE(status.attributes & filesys::kAttrReadOnly);
}

// Whatever step fails, the destination holds the old or the new file whole,
// the source is untouched, and no temporary file is left.
TEST(SafeReplace, ReplaceFileSurvivesAFailureAtEveryStep) {
    int steps = 0;
    // Each round starts from fresh files and lets a later step fail. If fewer than failAt changes
    // were made, nothing failed and the loop ends: with two changes in an undisturbed run, failAt
    // 3 ends with count 2, and steps becomes 2.
    for (int failAt = 1;; ++failAt) {
        TempFolder tmp;
        tmp.Write("src", std::string(100000, 'n'));
        tmp.Write("dst", "old contents");
        NthFault fault{failAt};
        int code;
        {
            FaultHookGuard guard(std::ref(fault));
            code = ReplaceFileSafe(tmp.Cp1252() + "src", tmp.Cp1252() + "dst", true);
        }
        const Files after = ReadTree(tmp.Native());
        EXPECT_EQ(after.at("src"), std::string(100000, 'n'));
        EXPECT_FALSE(HasMarkedFile(after)) << "fault at step " << failAt;
        if (fault.count < failAt) {
            EXPECT_EQ(code, 0);
            EXPECT_EQ(after.at("dst"), std::string(100000, 'n'));
            steps = failAt - 1;
            break;
        }
        EXPECT_NE(code, 0) << "fault at step " << failAt;
        EXPECT_EQ(after.at("dst"), "old contents") << "fault at step " << failAt;
    }
    EXPECT_GE(steps, 2);  // the copy and the rename
}

TEST(SafeReplace, MoveFile) {
    TempFolder tmp;
    tmp.Write("src", "new");
    tmp.Write("dst", "old");
    EXPECT_EQ(MoveFileSafe(tmp.Cp1252() + "src", tmp.Cp1252() + "dst", true), 0);
    EXPECT_EQ(ReadTree(tmp.Native()), (Files{{"dst", "new"}}));
}

TEST(SafeReplace, MoveFileOntoItselfKeepsIt) {
    TempFolder tmp;
    tmp.Write("bin/a.bin", "data");
    // Names are matched without regard to letter case, so source and destination are one file.
    // Deleting the source after the copy, as a move otherwise does, would lose the data.
    EXPECT_EQ(MoveFileSafe(tmp.Cp1252() + "bin/a.bin", tmp.Cp1252() + "BIN/A.BIN", true), 0);
    // One file, in the folder that was there, named as the program spells it.
    EXPECT_EQ(ReadTree(tmp.Native()), (Files{{"bin/A.BIN", "data"}}));
}

TEST(SafeReplace, MoveFileWhoseSourceCannotGo) {
    for (const bool undo : {false, true}) {
        TempFolder tmp;
        tmp.Write("src", "new");
        tmp.Write("dst", "old");
        FaultHookGuard guard([](filesys::Operation op, const CString& path) {
            // Fails the deletion of the source alone; the undo has to delete dst, and that must
            // get through. EBUSY comes back to the caller as a sharing violation.
            return op == filesys::Operation::kDeleteFile && path.Find("/src") >= 0 ? EBUSY : 0;
        });
        const CString src = tmp.Cp1252() + "src", dst = tmp.Cp1252() + "dst";
        const int code = undo ? MoveFileSafeOrUndo(src, dst, true) : MoveFileSafe(src, dst, true);
        EXPECT_EQ(code, winerr::kSharingViolation);
        filesys::SetFaultHook({});
        // The undo takes the new dst away but does not bring back the old one, which the rename
        // has already replaced. Without it both files stay, with the new contents.
        if (undo)
            EXPECT_EQ(ReadTree(tmp.Native()), (Files{{"src", "new"}}));
        else
            EXPECT_EQ(ReadTree(tmp.Native()), (Files{{"src", "new"}, {"dst", "new"}}));
    }
}

TEST(SafeReplace, MoveFileOrUndoKeepsTheDestinationOnAnEarlyFailure) {
    TempFolder tmp;
    tmp.Write("src", "new");
    tmp.Write("dst", "old");
    FaultHookGuard guard([](filesys::Operation op, const CString&) {
        // The rename is the step that replaces dst, so the undo has nothing to take back here.
        // Deleting dst regardless would lose the old file.
        return op == filesys::Operation::kRename ? EIO : 0;
    });
    EXPECT_NE(MoveFileSafeOrUndo(tmp.Cp1252() + "src", tmp.Cp1252() + "dst", true), 0);
    filesys::SetFaultHook({});
    EXPECT_EQ(ReadTree(tmp.Native()), (Files{{"src", "new"}, {"dst", "old"}}));
}

namespace {

// Together the two trees hold the three cases of a tree copy: a, b and sub/c are replaced, d is
// added and stale has to go. The texts tell which tree a file came from.
const Files kOldTree = {{"a", "old a"}, {"b", "old b"}, {"sub/c", "old c"}, {"stale", "old stale"}};
const Files kNewTree = {{"a", "new a"}, {"b", "new b"}, {"sub/c", "new c"}, {"d", "new d"}};

}  // namespace

TEST(SafeReplace, CopyFolderTree) {
    TempFolder tmp;
    WriteTree(tmp, "src", kNewTree);
    WriteTree(tmp, "dst", kOldTree);
    CScriptedMessageOutput messages;
    CountingDialog dialog;
    EXPECT_EQ(CopyFolderTreeSafe(tmp.Cp1252() + "src", tmp.Cp1252() + "dst", true, true, &dialog, 1234), 0);
    EXPECT_EQ(ReadTree(tmp.Native("dst")), kNewTree);
    EXPECT_EQ(ReadTree(tmp.Native("src")), kNewTree);
    EXPECT_EQ(dialog.lastControl, 1234);
    // The names come without their folder, and the files of a folder come before those of its
    // subfolders, so sub/c is last, as "c".
    EXPECT_EQ(dialog.shown, (std::vector<CString>{"a", "b", "d", "c"}));
    EXPECT_TRUE(messages.boxes.empty());
}

TEST(SafeReplace, CopyFolderTreeWithoutRecursion) {
    TempFolder tmp;
    WriteTree(tmp, "src", kNewTree);
    WriteTree(tmp, "dst", kOldTree);
    EXPECT_EQ(CopyFolderTreeSafe(tmp.Cp1252() + "src", tmp.Cp1252() + "dst", false, false, nullptr, 0), 0);
    // Without recursion stale still goes from the top folder, but sub is neither copied nor
    // cleared, so the old c stays.
    EXPECT_EQ(ReadTree(tmp.Native("dst")), (Files{{"a", "new a"}, {"b", "new b"}, {"d", "new d"}, {"sub/c", "old c"}}));
}

TEST(SafeReplace, CopyFolderTreeReplacesAnOldFileOfAnotherLetterCase) {
    TempFolder tmp;
    WriteTree(tmp, "src", {{"samkdata.bin", "new"}});
    WriteTree(tmp, "dst", {{"SAMKDATA.BIN", "old"}});
    EXPECT_EQ(CopyFolderTreeSafe(tmp.Cp1252() + "src", tmp.Cp1252() + "dst", true, true, nullptr, 0), 0);
    // On a disk that tells letter cases apart both files could lie side by side. The old spelling
    // counts as replaced and goes; the source's spelling stays.
    EXPECT_EQ(ReadTree(tmp.Native("dst")), (Files{{"samkdata.bin", "new"}}));
}

TEST(SafeReplace, CopyFolderTreeLeavesLinkedFoldersAlone) {
    TempFolder tmp;
    TempFolder outside;
    outside.Write("x", "outside");
    WriteTree(tmp, "src", {{"a", "new"}});
    WriteTree(tmp, "dst", {{"a", "old"}});
    // Following srclink would copy x into dst and delete it outside as a moved source. Following
    // dstlink would delete x as a file the source lacks.
    ASSERT_EQ(symlink(outside.Native().c_str(), tmp.Native("src/srclink").c_str()), 0);
    ASSERT_EQ(symlink(outside.Native().c_str(), tmp.Native("dst/dstlink").c_str()), 0);
    EXPECT_EQ(MoveFolderTreeSafe(tmp.Cp1252() + "src", tmp.Cp1252() + "dst", true, true, nullptr, 0), 0);
    EXPECT_EQ(ReadTree(tmp.Native("dst")), (Files{{"a", "new"}}));
    EXPECT_TRUE(std::filesystem::is_symlink(tmp.Native("dst/dstlink")));
    EXPECT_TRUE(std::filesystem::is_symlink(tmp.Native("src/srclink")));
    EXPECT_EQ(ReadTree(outside.Native()), (Files{{"x", "outside"}}));
}

TEST(SafeReplace, MoveFolderTree) {
    TempFolder tmp;
    WriteTree(tmp, "src", kNewTree);
    WriteTree(tmp, "dst", kOldTree);
    EXPECT_EQ(MoveFolderTreeSafe(tmp.Cp1252() + "src/", tmp.Cp1252() + "dst/", true, true, nullptr, 0), 0);
    EXPECT_EQ(ReadTree(tmp.Native("dst")), kNewTree);
    EXPECT_TRUE(ReadTree(tmp.Native("src")).empty());
    EXPECT_TRUE(std::filesystem::is_directory(tmp.Native("src/sub")));  // folders stay
}

TEST(SafeReplace, MoveFolderTreeOntoItselfKeepsTheFiles) {
    TempFolder tmp;
    WriteTree(tmp, "grp", kOldTree);
    // Both names mean the same folder, so each file is its own destination. The deletion of moved
    // sources must not take them.
    EXPECT_EQ(MoveFolderTreeSafe(tmp.Cp1252() + "grp", tmp.Cp1252() + "GRP", true, true, nullptr, 0), 0);
    EXPECT_EQ(ReadTree(tmp.Native("grp")), kOldTree);
}

TEST(SafeReplace, CancelRemovesTheCopies) {
    TempFolder tmp;
    WriteTree(tmp, "src", kNewTree);
    WriteTree(tmp, "dst", kOldTree);
    CScriptedMessageOutput messages;
    CountingDialog dialog;
    // The cancel comes at the second file, when a is already copied, so there is a marked copy to
    // remove. The warning is that of a failed copy; the return code tells the two apart.
    dialog.cancelAt = 2;
    EXPECT_EQ(CopyFolderTreeSafe(tmp.Cp1252() + "src", tmp.Cp1252() + "dst", true, true, &dialog, 7), kSafeCancelled);
    EXPECT_EQ(ReadTree(tmp.Native("dst")), kOldTree);
    ASSERT_EQ(messages.boxes.size(), 1u);
    EXPECT_EQ(messages.boxes[0].text, "Kopiering av filer misslyckades, temporära filer kommer att tas bort.");
    EXPECT_EQ(messages.boxes[0].type & MB_ICONMASK, MB_ICONWARNING);
}

TEST(SafeReplace, VerifyFailureRemovesTheCopies) {
    TempFolder tmp;
    WriteTree(tmp, "src", kNewTree);
    WriteTree(tmp, "dst", kOldTree);
    CScriptedMessageOutput messages;
    CountingDialog dialog;
    // When the second file comes up, the first copy loses a byte.
    dialog.onPump = [&](int shown) {
        // The finished copy of a is cut from 5 bytes to 1. The copying itself succeeds, so the
        // comparison has to notice it before the old files are replaced.
        if (shown == 2) std::filesystem::resize_file(tmp.Native("dst/~PTMP~a~PTMP~"), 1);
    };
    EXPECT_EQ(CopyFolderTreeSafe(tmp.Cp1252() + "src", tmp.Cp1252() + "dst", true, true, &dialog, 7), kSafeVerifyFailed);
    EXPECT_EQ(ReadTree(tmp.Native("dst")), kOldTree);
    ASSERT_EQ(messages.boxes.size(), 1u);
    EXPECT_EQ(messages.boxes[0].text, "Verifiering av kopierade filer misslyckades, temporära filer kommer att tas bort.");
}

TEST(SafeReplace, VerifyLooksForTheRealTemporaryName) {
    TempFolder tmp;
    WriteTree(tmp, "src", {{"a", "abc"}});
    // A stray file under the other spelling must not pass for the copy.
    WriteTree(tmp, "dst", {{"a~PTMP~", "abc"}});
    // The source is compared with the marked copies, not with the final names, so this step
    // belongs between the copying and the renaming.
    EXPECT_EQ(VerifyCopiedTree(tmp.Cp1252() + "src", tmp.Cp1252() + "dst", true), kSafeVerifyFailed);
    WriteTree(tmp, "dst", {{"~PTMP~a~PTMP~", "abc"}});
    EXPECT_EQ(VerifyCopiedTree(tmp.Cp1252() + "src", tmp.Cp1252() + "dst", true), 0);
}

// A failure at any step of the tree copy leaves every name of the
// destination with a whole file, the old one or the new one; a failed copy
// leaves the destination exactly as it was; the old file that nothing
// replaces goes only after every copy has its final name; and the source is
// never touched.
TEST(SafeReplace, CopyFolderTreeSurvivesAFailureAtEveryStep) {
    int failures = 0;
    for (int failAt = 1;; ++failAt) {
        TempFolder tmp;
        WriteTree(tmp, "src", kNewTree);
        WriteTree(tmp, "dst", kOldTree);
        NthFault fault{failAt};
        int code;
        CString warning;
        {
            CScriptedMessageOutput messages;
            FaultHookGuard guard(std::ref(fault));
            code = CopyFolderTreeSafe(tmp.Cp1252() + "src", tmp.Cp1252() + "dst", true, true, nullptr, 0);
            EXPECT_EQ(messages.boxes.size(), code == 0 ? 0u : 1u) << "fault at step " << failAt;
            if (!messages.boxes.empty()) warning = messages.boxes[0].text;
        }
        // A run that succeeded has no failed step to go by. kSetTime has no case below, so it
        // lands in the default, which expects no warning.
        switch (code == 0 ? filesys::Operation::kSetTime : fault.failedOp) {
            case filesys::Operation::kCopyFile:
                EXPECT_EQ(warning, "Kopiering av filer misslyckades, temporära filer kommer att tas bort.");
                break;
            case filesys::Operation::kRename:
                EXPECT_EQ(warning, "Omdöpning från temporära namn misslyckades.");
                break;
            case filesys::Operation::kDeleteFile:
                EXPECT_EQ(warning, "Borttagning av gamla filer misslyckades.");
                break;
            default: EXPECT_EQ(warning, "") << "step " << failAt;
        }
        EXPECT_EQ(ReadTree(tmp.Native("src")), kNewTree);
        Files after = ReadTree(tmp.Native("dst"));
        if (code == 0) {
            // No fault, or one the copy may pass over (clearing a read-only
            // mark that is not there).
            EXPECT_EQ(after, kNewTree) << "fault at step " << failAt;
            // Fewer changes than failAt means that the fault never came and the steps are used up.
            // After a fault that was passed over the loop goes on.
            if (fault.count < failAt) break;
            continue;
        }
        ++failures;
        if (fault.failedOp == filesys::Operation::kCopyFile) {
            EXPECT_EQ(after, kOldTree) << "fault at step " << failAt;
            continue;
        }
        for (const auto& [name, content] : kNewTree) {
            // Only d may be missing, as it had no old file to lose. For a, b and sub/c a gap would
            // mean that the old file went before its replacement was in place.
            if (!after.count(name)) {
                EXPECT_FALSE(kOldTree.count(name)) << name << " lost at step " << failAt;
                continue;
            }
            const std::string& now = after.at(name);
            const bool isOld = kOldTree.count(name) && now == kOldTree.at(name);
            EXPECT_TRUE(isOld || now == content) << name << " at step " << failAt;
        }
        // While stale is there the renaming may be half done; once it is gone all four names must
        // hold the new contents. after[name] gives an empty text for a missing file, which fails
        // the comparison.
        if (after.count("stale")) {
            EXPECT_EQ(after.at("stale"), "old stale");
        } else {
            for (const auto& [name, content] : kNewTree) EXPECT_EQ(after[name], content) << "step " << failAt;
        }
    }
    EXPECT_GE(failures, 9);  // 4 copies, 4 renames, 1 deletion
}

TEST(SafeReplace, RenameTempFilesNeverReplaces) {
    TempFolder tmp;
    const Files tree = {{"~PTMP~a~PTMP~", "new"}, {"a", "old"}, {"~ptmp~b~ptmp~", "b"}, {"sub/~PTMP~c~PTMP~", "c"}};
    WriteTree(tmp, "d", tree);
    EXPECT_EQ(RenameTempFiles(tmp.Cp1252() + "d", false), winerr::kAlreadyExists);
    // The refusal over a leaves b under its marked name too, so the folder is as it was.
    EXPECT_EQ(ReadTree(tmp.Native("d")), tree);

    ASSERT_EQ(unlink(tmp.Native("d/a").c_str()), 0);
    tmp.Write("d/A", "old");  // another letter case is the same name
    EXPECT_EQ(RenameTempFiles(tmp.Cp1252() + "d", false), winerr::kAlreadyExists);

    ASSERT_EQ(unlink(tmp.Native("d/A").c_str()), 0);
    // The second argument decides on subfolders: false leaves c marked, and the later call with
    // true renames it. A mark in small letters is taken off as well.
    EXPECT_EQ(RenameTempFiles(tmp.Cp1252() + "d", false), 0);
    EXPECT_EQ(ReadTree(tmp.Native("d")), (Files{{"a", "new"}, {"b", "b"}, {"sub/~PTMP~c~PTMP~", "c"}}));
    EXPECT_EQ(RenameTempFiles(tmp.Cp1252() + "d", true), 0);
    EXPECT_EQ(ReadTree(tmp.Native("d")), (Files{{"a", "new"}, {"b", "b"}, {"sub/c", "c"}}));
}

TEST(SafeReplace, DeleteByTempMark) {
    TempFolder tmp;
    const Files tree = {{"~ptmp~a.txt~ptmp~", "1"}, {"a.txt", "2"}, {"sub/~PTMP~b~PTMP~", "3"}, {"sub/b", "4"}};
    WriteTree(tmp, "d", tree);
    ASSERT_EQ(chmod(tmp.Native("d/sub/~PTMP~b~PTMP~").c_str(), 0444), 0);
    // The second argument picks marked (true) or unmarked (false) files, the third takes in
    // subfolders. This call removes the marked a.txt at the top and leaves the marked b below.
    EXPECT_EQ(DeleteFilesByTempMark(tmp.Cp1252() + "d", true, false), 0);
    EXPECT_EQ(ReadTree(tmp.Native("d")), (Files{{"a.txt", "2"}, {"sub/~PTMP~b~PTMP~", "3"}, {"sub/b", "4"}}));
    // Takes marked files in subfolders too, and the read-only mark on b does not stop it. The
    // unmarked files are left for the next call.
    EXPECT_EQ(DeleteTempFiles(tmp.Cp1252() + "d"), 0);
    EXPECT_EQ(ReadTree(tmp.Native("d")), (Files{{"a.txt", "2"}, {"sub/b", "4"}}));
    EXPECT_EQ(DeleteFilesByTempMark(tmp.Cp1252() + "d", false, true), 0);
    EXPECT_TRUE(ReadTree(tmp.Native("d")).empty());
}
