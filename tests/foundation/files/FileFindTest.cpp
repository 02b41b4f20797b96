/*
 * Runs CPFileFind and MatchesFindPattern against folders that TempFolder fills on disk. A search
 * begins with FindFile and a pattern, and FindNextFile then delivers one entry per call until it
 * returns false. The getters describe the entry delivered last, so a name is there only after the
 * first FindNextFile. Patterns are built on tmp.Cp1252(), while direct system calls take the path
 * from tmp.Native().
 */
#include "foundation/files/FileFind.h"

#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <vector>

#include "TempFolder.h"
#include "platform/WinError.h"

namespace {

// Keeps the order of delivery, so comparisons with the result check the order too. A search that
// fails to start gives an empty list.
std::vector<CString> ListNames(const CString& pattern) {
    std::vector<CString> names;
    CPFileFind find;
    if (!find.FindFile(pattern)) return names;
    while (find.FindNextFile()) names.push_back(find.GetFileName());
    return names;
}

}  // namespace

TEST(FileFind, PatternRules) {
    // "*.*" also takes names without a dot, while a final dot as in "*." takes only names without
    // an extension. A "?" before the dot stands for one character, so "?.txt" refuses "ab.txt".
    // Letter case is ignored beyond ASCII too: \xC5 and \xE5 are the capital and small form of one
    // Windows-1252 letter.
    const struct {
        const char* pattern;
        const char* name;
        bool matches;
    } cases[] = {
        {"*.*", "abc", true},         {"*.*", "a.b.c", true},     {"*.*", ".", true},
        {"*.txt", "a.TXT", true},     {"*.txt", "a.txt.bak", false}, {"?.txt", "ab.txt", false},
        {"a?c", "abc", true},         {"a*", "ABC", true},        {"*.", "noext", true},
        {"*.", "has.ext", false},     {"~PTMP~*", "~ptmp~x", true}, {"SAMK*.BIN", "SamkData.bin", true},
        {"\xC5*", "\xE5rs", true},    {"x", "xy", false},         {"*y", "xy", true},
    };
    for (const auto& c : cases) EXPECT_EQ(MatchesFindPattern(c.pattern, c.name), c.matches) << c.pattern << " " << c.name;
}

TEST(FileFind, OneMatchingFile) {
    TempFolder tmp;
    tmp.Write("only.txt", "12345");
    tmp.Write("other.dat", "");
    CPFileFind find;
    EXPECT_EQ(find.GetFileName(), "");
    ASSERT_TRUE(find.FindFile(tmp.Cp1252() + "*.txt"));
    EXPECT_EQ(find.GetFileName(), "");  // nothing delivered yet
    ASSERT_TRUE(find.FindNextFile());
    EXPECT_EQ(find.GetFileName(), "only.txt");
    EXPECT_EQ(find.GetLength(), 5u);
    EXPECT_FALSE(find.IsDirectory());
    EXPECT_FALSE(find.FindNextFile());
    // Asking again after the end must give false again, not start over.
    EXPECT_FALSE(find.FindNextFile());
}

TEST(FileFind, NothingMatchingOrMissingFolder) {
    TempFolder tmp;
    CPFileFind find;
    EXPECT_FALSE(find.FindFile(tmp.Cp1252() + "*.none"));
    EXPECT_EQ(winerr::GetLast(), winerr::kFileNotFound);
    EXPECT_FALSE(find.FindNextFile());
    // A missing folder is told apart from a folder without a match by the error code alone, since
    // FindFile returns false for both.
    EXPECT_FALSE(find.FindFile(tmp.Cp1252() + "missing/*.*"));
    EXPECT_EQ(winerr::GetLast(), winerr::kPathNotFound);
    EXPECT_FALSE(find.FindNextFile());
}

TEST(FileFind, AllEntriesInNameOrderWithDotsFirst) {
    TempFolder tmp;
    tmp.Write("b.txt", "");
    tmp.Write("A.txt", "");
    tmp.Write("sub/c", "");
    // "b.txt" was created before "A.txt", so creation order would fail here. "sub/c" shows up only
    // as "sub", because a search does not descend into folders.
    EXPECT_EQ(ListNames(tmp.Cp1252() + "*.*"), (std::vector<CString>{".", "..", "A.txt", "b.txt", "sub"}));

    CPFileFind find;
    ASSERT_TRUE(find.FindFile(tmp.Cp1252() + "*.*"));
    // Counted because the checks inside the loop would pass unnoticed if the dot entries never
    // came.
    int dots = 0;
    while (find.FindNextFile()) {
        if (find.IsDots()) {
            ++dots;
            EXPECT_TRUE(find.IsDirectory());
        } else if (find.GetFileName() == "sub") {
            EXPECT_TRUE(find.IsDirectory());
            EXPECT_EQ(find.GetFilePath(), tmp.Cp1252() + "sub");
        }
    }
    EXPECT_EQ(dots, 2);
}

TEST(FileFind, RootPathTitleAndUrl) {
    TempFolder tmp;
    tmp.Write("data/report.final.txt", "");
    CPFileFind find;
    ASSERT_TRUE(find.FindFile(tmp.Cp1252() + "data/report*"));
    ASSERT_TRUE(find.FindNextFile());
    CString root = tmp.Cp1252() + "data";
    EXPECT_EQ(find.GetRoot(), root);
    EXPECT_EQ(find.GetFilePath(), root + "/report.final.txt");
    // Only the last extension is dropped.
    EXPECT_EQ(find.GetFileTitle(), "report.final");
    EXPECT_EQ(find.GetFileURL(), "file://" + root + "/report.final.txt");
}

TEST(FileFind, RelativePatternsUseTheCurrentFolder) {
    TempFolder tmp;
    tmp.Write("sub/x.txt", "");
    // The current folder belongs to the whole process, so it is saved here and set back at the end
    // for later tests.
    const CString saved = filesys::GetCurrentFolder();
    ASSERT_TRUE(filesys::SetCurrentFolder(tmp.Cp1252()));
    CPFileFind find;
    ASSERT_TRUE(find.FindFile("sub/../sub/*.txt"));
    ASSERT_TRUE(find.FindNextFile());
    // The path is absolute and has the "sub/.." step resolved.
    EXPECT_EQ(find.GetFilePath(), tmp.Cp1252() + "sub/x.txt");
    ASSERT_TRUE(find.FindFile());  // "*.*" in the current folder
    ASSERT_TRUE(filesys::SetCurrentFolder(saved));
}

TEST(FileFind, FolderOfAnotherLetterCase) {
    TempFolder tmp;
    tmp.Write("bin/SAMKDATA.BIN", "");
    // The folder is found despite its case, and the name comes back as stored on disk, not as
    // spelled in the pattern.
    EXPECT_EQ(ListNames(tmp.Cp1252() + "BIN/SamkData.bin"), std::vector<CString>{"SAMKDATA.BIN"});
}

TEST(FileFind, AttributesAndTimes) {
    TempFolder tmp;
    tmp.Write("ro.txt", "abc");
    ASSERT_EQ(chmod(tmp.Native("ro.txt").c_str(), 0444), 0);
    // utimensat takes the access time first and the modification time second, the latter here with
    // 500 extra nanoseconds.
    const struct timespec times[2] = {{1300000000, 0}, {1400000000, 500}};
    ASSERT_EQ(utimensat(AT_FDCWD, tmp.Native("ro.txt").c_str(), times, 0), 0);
    ASSERT_EQ(symlink("ro.txt", tmp.Native("link.txt").c_str()), 0);

    CPFileFind find;
    // Starts at 1 so that the 0 below proves the failed call cleared it.
    filesys::FileTime time = 1;
    EXPECT_FALSE(find.GetLastWriteTime(time));
    EXPECT_EQ(time, 0u);
    ASSERT_TRUE(find.FindFile(tmp.Cp1252() + "ro.txt"));
    ASSERT_TRUE(find.FindNextFile());
    EXPECT_TRUE(find.IsReadOnly());
    EXPECT_FALSE(find.IsHidden());
    EXPECT_FALSE(find.IsSymbolicLink());
    // The file is read-only but no folder, so one shared attribute bit is enough for a match.
    EXPECT_TRUE(find.MatchesMask(filesys::kAttrReadOnly | filesys::kAttrDirectory));
    ASSERT_TRUE(find.GetLastWriteTime(time));
    EXPECT_EQ(time, filesys::FileTimeFromUnix(1400000000, 500));  // the full file time
    ASSERT_TRUE(find.GetLastAccessTime(time));
    EXPECT_EQ(time, filesys::FileTimeFromUnix(1300000000, 0));
    EXPECT_TRUE(find.GetCreationTime(time));

    ASSERT_TRUE(find.FindFile(tmp.Cp1252() + "link.txt"));
    ASSERT_TRUE(find.FindNextFile());
    EXPECT_TRUE(find.IsSymbolicLink());
    // The length is that of the target's "abc"; the link's own text, "ro.txt", would give 6.
    EXPECT_EQ(find.GetLength(), 3u);
}

TEST(FileFind, EntriesRemovedMeanwhileArePassedOver) {
    TempFolder tmp;
    tmp.Write("a1", "");
    tmp.Write("b1", "");
    tmp.Write("c1", "");
    CPFileFind find;
    ASSERT_TRUE(find.FindFile(tmp.Cp1252() + "?1"));
    // Removed between the start of the search and its delivery: "b1" must be skipped without
    // ending the loop before "c1".
    ASSERT_EQ(unlink(tmp.Native("b1").c_str()), 0);
    std::vector<CString> names;
    while (find.FindNextFile()) names.push_back(find.GetFileName());
    EXPECT_EQ(names, (std::vector<CString>{"a1", "c1"}));
}

TEST(FileFind, NewSearchAbandonsTheOld) {
    TempFolder tmp;
    tmp.Write("a.txt", "");
    tmp.Write("b.dat", "");
    CPFileFind find;
    ASSERT_TRUE(find.FindFile(tmp.Cp1252() + "*.txt"));
    // Starts without a Close in between; "a.txt" from the first search must not turn up.
    ASSERT_TRUE(find.FindFile(tmp.Cp1252() + "*.dat"));
    ASSERT_TRUE(find.FindNextFile());
    EXPECT_EQ(find.GetFileName(), "b.dat");
    EXPECT_FALSE(find.FindNextFile());
    find.Close();
    EXPECT_EQ(find.GetFileName(), "");
}
