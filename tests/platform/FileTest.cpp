/*
 * Checks CFile on real files by comparing what it reports with what TempFolder and std::filesystem
 * then find on disk. Open signals failure by returning false and filling an optional
 * CFileException, whereas failed reads, writes, seeks and flushes throw one, so the tests probe
 * the two paths differently. Several tests reuse one CFile, which has to be closed first because
 * Open refuses an object that is already open. Write errors come from a full device or from a
 * fault hook that answers with errno values. The link tests plant symbolic links at the opened
 * name and then check that the targets are unchanged or still absent.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cerrno>
#include <filesystem>
#include <string>
#include <vector>

#include "FaultHookGuard.h"
#include "TempFolder.h"
#include "platform/File.h"
#include "platform/FileSystem.h"

TEST(File, CreateWriteSeekReadAndLength) {
    TempFolder folder;
    const std::string path = folder.File("data.bin");
    CFile file;
    ASSERT_TRUE(file.Open(path.c_str(), CFile::modeCreate | CFile::modeReadWrite | CFile::typeBinary));
    file.Write("abcdef", 6);
    EXPECT_EQ(file.GetPosition(), 6u);
    EXPECT_EQ(file.GetLength(), 6u);
    // Two back from the end of six bytes is offset 4, which leaves "ef" to read. Seek returns the
    // new absolute position.
    EXPECT_EQ(file.Seek(-2, CFile::end), 4u);
    // The zero fill ends the string: the read below stores two bytes and no terminator, yet
    // EXPECT_STREQ needs one.
    char buffer[8] = {};
    EXPECT_EQ(file.Read(buffer, 8), 2u);  // fewer only at the end
    EXPECT_STREQ(buffer, "ef");
    EXPECT_EQ(file.Read(buffer, 8), 0u);
    // The reads left the position at 6, so without this rewind the relative seek below would give
    // 9 instead of 3.
    file.SeekToBegin();
    EXPECT_EQ(file.Seek(3, CFile::current), 3u);
    // Cuts the file from six bytes to four, so "ef" is gone from the final content check.
    file.SetLength(4);
    EXPECT_EQ(file.GetLength(), 4u);
    EXPECT_EQ(file.GetFileName(), "data.bin");
    EXPECT_EQ(file.GetFilePath(), path.c_str());
    file.Close();
    EXPECT_FALSE(file.IsOpen());
    EXPECT_EQ(TempFolder::ReadAll(path), (std::vector<unsigned char>{'a', 'b', 'c', 'd'}));
}

TEST(File, OpenFlagsDecideCreationAndTruncation) {
    TempFolder folder;
    const std::string path = folder.File("x.bin");
    CFileException error;
    CFile file;
    EXPECT_FALSE(file.Open(path.c_str(), CFile::modeRead, &error));
    EXPECT_EQ(error.m_cause, CFileException::fileNotFound);
    EXPECT_EQ(error.m_strFileName, path.c_str());

    // Three known bytes make the two creating opens distinguishable: with modeNoTruncate the
    // length stays 3, without it the length drops to 0.
    TempFolder::WriteAll(path, {1, 2, 3});
    ASSERT_TRUE(file.Open(path.c_str(), CFile::modeCreate | CFile::modeNoTruncate | CFile::modeWrite));
    EXPECT_EQ(file.GetLength(), 3u);
    EXPECT_FALSE(file.Open(path.c_str(), CFile::modeRead, &error));  // already open
    file.Close();
    ASSERT_TRUE(file.Open(path.c_str(), CFile::modeCreate | CFile::modeWrite));
    EXPECT_EQ(file.GetLength(), 0u);
    file.Close();

    // A folder exists but can't be opened as a file, hence accessDenied. In the next case
    // modeCreate makes only the file and not its missing parent, so the cause is fileNotFound.
    EXPECT_FALSE(file.Open(folder.Path().string().c_str(), CFile::modeRead, &error));
    EXPECT_EQ(error.m_cause, CFileException::accessDenied);
    EXPECT_FALSE(file.Open(folder.File("missing/x.bin").c_str(), CFile::modeCreate | CFile::modeWrite, &error));
    EXPECT_EQ(error.m_cause, CFileException::fileNotFound);
    EXPECT_FALSE(file.Open("", CFile::modeRead, &error));
    EXPECT_EQ(error.m_cause, CFileException::badPath);
}

TEST(File, ANewFileIsMadeOnlyWhereNoNameIsYet) {
    TempFolder folder;
    const std::string path = folder.File("ny.bin");
    CFileException error;
    CFile file;
    ASSERT_TRUE(file.Open(path.c_str(), CFile::modeCreateNew | CFile::modeWrite, &error));
    file.Write("abc", 3);
    file.Close();
    // An existing file is neither opened nor emptied.
    EXPECT_FALSE(file.Open(path.c_str(), CFile::modeCreateNew | CFile::modeWrite, &error));
    // The raw errno is compared because it shows that the open failed over the existing name and
    // not for some other reason.
    EXPECT_EQ(error.m_lOsError, EEXIST);
    EXPECT_EQ(TempFolder::ReadAll(path), (std::vector<unsigned char>{'a', 'b', 'c'}));
    // A link is not followed, whether its target exists or not.
    const std::string target = folder.File("mal.bin");
    TempFolder::WriteAll(target, {7});
    std::filesystem::create_symlink(target, folder.File("lank.bin"));
    // The dangling link matters because an open that followed it would create saknas.bin, which
    // the last check would find.
    std::filesystem::create_symlink(folder.File("saknas.bin"), folder.File("dinglar.bin"));
    EXPECT_FALSE(file.Open(folder.File("lank.bin").c_str(), CFile::modeCreateNew | CFile::modeWrite, &error));
    EXPECT_FALSE(file.Open(folder.File("dinglar.bin").c_str(), CFile::modeCreateNew | CFile::modeWrite, &error));
    EXPECT_EQ(TempFolder::ReadAll(target), (std::vector<unsigned char>{7}));
    EXPECT_FALSE(std::filesystem::exists(folder.File("saknas.bin")));
}

TEST(File, Cp1252NamesAreUtf8OnDisk) {
    TempFolder folder;
    const std::string name = "\xC5rsredovisning.bin";  // "Årsredovisning" in cp1252
    // Joining an empty component only adds the trailing separator, so the cp1252 bytes are
    // appended to the string unchanged.
    const std::string path = (folder.Path() / "").string() + name;
    CFile file;
    ASSERT_TRUE(file.Open(path.c_str(), CFile::modeCreate | CFile::modeWrite));
    file.Close();
    // The single byte C5 passed to Open has to appear on disk as the UTF-8 pair C3 85.
    EXPECT_TRUE(std::filesystem::exists(folder.Path() / "\xC3\x85rsredovisning.bin"));
}

TEST(File, FailuresRaiseFileExceptions) {
    TempFolder folder;
    const std::string path = folder.File("ro.bin");
    TempFolder::WriteAll(path, {1, 2});
    CFile file;
    ASSERT_TRUE(file.Open(path.c_str(), CFile::modeRead));
    try {
        file.Write("x", 1);
        FAIL() << "a write to a read-only file must raise";
    } catch (const CFileException& e) {
        EXPECT_EQ(e.m_cause, CFileException::invalidFile);
        EXPECT_NE(e.m_lOsError, 0);
    }
    EXPECT_THROW(file.Seek(-5, CFile::begin), CFileException);
    // Offset 0 is harmless in itself, so it is the unknown origin 7 that has to raise.
    EXPECT_THROW(file.Seek(0, 7), CFileException);
    file.Close();
    // Even a read of no bytes raises on a closed file, so the null buffer is not what is being
    // tested.
    EXPECT_THROW(file.Read(nullptr, 0), CFileException);  // closed
    file.Close();                                          // closing twice is harmless
    file.Abort();
}

TEST(File, DiskFullIsReported) {
    if (!std::filesystem::exists("/dev/full")) GTEST_SKIP() << "no /dev/full";
    CFile file;
    // The device opens normally and fails writes with ENOSPC, so the error has to surface in Write
    // itself and not first at Close.
    ASSERT_TRUE(file.Open("/dev/full", CFile::modeWrite));
    try {
        file.Write("abc", 3);
        FAIL() << "writing to a full device must raise";
    } catch (const CFileException& e) {
        EXPECT_EQ(e.m_cause, CFileException::diskFull);
    }
}

TEST(File, TheFaultHookFailsOpeningForWritingWritingAndFlushing) {
    TempFolder folder;
    const std::string path = folder.File("data.bin");
    std::vector<filesys::Operation> asked;
    filesys::Operation failing = filesys::Operation::kOpenForWrite;
    // The hook holds both variables by reference, so assigning to failing redirects the fault
    // without a new hook. Returning 0 lets the operation proceed, and another value makes it fail
    // with that errno. The guard is declared after the variables and is therefore destroyed before
    // them.
    FaultHookGuard guard([&](filesys::Operation op, const CString&) {
        asked.push_back(op);
        return op == failing ? ENOSPC : 0;
    });

    CFile file;
    CFileException error;
    EXPECT_FALSE(file.Open(path.c_str(), CFile::modeCreate | CFile::modeWrite, &error));
    EXPECT_EQ(error.m_cause, CFileException::diskFull);
    // The hook is asked before the file is made, so a refused open leaves no empty file behind.
    EXPECT_FALSE(std::filesystem::exists(path));

    failing = filesys::Operation::kWrite;
    ASSERT_TRUE(file.Open(path.c_str(), CFile::modeCreate | CFile::modeWrite));
    EXPECT_THROW(file.Write("abc", 3), CFileException);
    EXPECT_EQ(file.GetLength(), 0u);

    failing = filesys::Operation::kFlush;
    // The fault has moved on to flushing, so this write succeeds and only Flush raises.
    file.Write("abc", 3);
    EXPECT_THROW(file.Flush(), CFileException);
    file.Close();

    // Opening for reading alone is not asked about.
    asked.clear();
    ASSERT_TRUE(file.Open(path.c_str(), CFile::modeRead));
    EXPECT_TRUE(asked.empty());
}

TEST(File, PrivateAndReplacingFilesAreMadeNewAndNeverThroughALink) {
    TempFolder folder;
    const std::string victim = folder.File("kostbar.bin");
    TempFolder::WriteText(victim, "orörd");
    std::filesystem::create_symlink(victim, folder.File("mal.bin"));

    // A private file beside the name: the link at the name stays untouched.
    CFile file;
    ASSERT_TRUE(file.Open(folder.File("mal.bin").c_str(), CFile::modeCreatePrivate | CFile::modeWrite));
    // GetFilePath gives the name really made, not the one passed to Open. It is copied here
    // because the same object later opens another file.
    const std::string made = file.GetFilePath().str();
    EXPECT_EQ(made.substr(0, folder.File(".mal.bin-").size()), folder.File(".mal.bin-"));
    // The made name is a dot, the requested name, a hyphen and six more characters, so "mal.bin"
    // turns into ".mal.bin-" plus six, 15 characters in all.
    EXPECT_EQ(made.size(), folder.File(".mal.bin-").size() + 6);
    file.Write("ny", 2);
    file.Close();
    EXPECT_EQ(TempFolder::ReadText(made), "ny");
    EXPECT_TRUE(std::filesystem::is_symlink(folder.File("mal.bin")));

    // A file that takes the name: the link goes, its target stays.
    ASSERT_TRUE(file.Open(folder.File("mal.bin").c_str(), CFile::modeCreateReplacing | CFile::modeWrite));
    EXPECT_EQ(file.GetFilePath(), folder.File("mal.bin").c_str());
    file.Write("ersatt", 6);
    file.Close();
    EXPECT_FALSE(std::filesystem::is_symlink(folder.File("mal.bin")));
    EXPECT_EQ(TempFolder::ReadText(folder.File("mal.bin")), "ersatt");
    EXPECT_EQ(TempFolder::ReadText(victim), "orörd");

    // Where the folder takes no new file.
    CFileException error;
    EXPECT_FALSE(file.Open(folder.File("saknas/x.bin").c_str(), CFile::modeCreatePrivate | CFile::modeWrite, &error));
    EXPECT_EQ(error.m_cause, CFileException::fileNotFound);
    EXPECT_EQ(error.m_lOsError, ENOENT);
    EXPECT_FALSE(file.IsOpen());
}

TEST(File, NoFollowRefusesALinkAtTheName) {
    TempFolder folder;
    const std::string victim = folder.File("kostbar.bin");
    TempFolder::WriteText(victim, "orörd");
    std::filesystem::create_symlink(victim, folder.File("lank.bin"));
    std::filesystem::create_symlink(folder.File("saknas.bin"), folder.File("dinglar.bin"));
    // Without modeNoFollow these flags could open the victim through one link and create
    // saknas.bin through the other. modeNoTruncate keeps the victim's content when it is opened
    // directly further down.
    const unsigned flags = CFile::modeReadWrite | CFile::modeCreate | CFile::modeNoTruncate | CFile::modeNoFollow;
    CFile file;
    CFileException error;
    for (const char* name : {"lank.bin", "dinglar.bin"}) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(file.Open(folder.File(name).c_str(), flags, &error));
        EXPECT_EQ(error.m_cause, CFileException::badPath);
        EXPECT_EQ(error.m_lOsError, ELOOP);
    }
    EXPECT_EQ(TempFolder::ReadText(victim), "orörd");
    EXPECT_FALSE(std::filesystem::exists(folder.File("saknas.bin")));
    // A file, or no entry at all, opens as without the flag.
    ASSERT_TRUE(file.Open(victim.c_str(), flags));
    EXPECT_EQ(file.GetLength(), 5u);
    file.Close();
    ASSERT_TRUE(file.Open(folder.File("ny.bin").c_str(), flags));
    file.Close();
    EXPECT_TRUE(std::filesystem::is_regular_file(folder.File("ny.bin")));
}

TEST(File, AnOpenFileIsStampedThroughItsDescriptor) {
    TempFolder folder;
    const std::string victim = folder.File("kostbar.bin");
    TempFolder::WriteText(victim, "x");
    // A fixed mode makes the later comparison with 0644 independent of the umask.
    ASSERT_EQ(chmod(victim.c_str(), 0644), 0);
    struct stat before {};
    ASSERT_EQ(stat(victim.c_str(), &before), 0);
    CFile file;
    ASSERT_TRUE(file.Open(folder.File("del.bin").c_str(), CFile::modeCreateNew | CFile::modeWrite));
    // Another entry takes the file's name meanwhile.
    std::filesystem::rename(folder.File("del.bin"), folder.File("flyttad.bin"));
    // The old name now leads to the victim, so a change made by path would alter the victim's time
    // and mode instead of those of the moved file.
    std::filesystem::create_symlink(victim, folder.File("del.bin"));
    const uint64_t stamp = filesys::FileTimeFromUnix(1000000000, 0);
    EXPECT_TRUE(file.SetLastWriteTime(stamp));
    EXPECT_TRUE(file.SetAttributes(filesys::kAttrReadOnly));
    file.Close();
    struct stat moved {};
    ASSERT_EQ(stat(folder.File("flyttad.bin").c_str(), &moved), 0);
    EXPECT_EQ(moved.st_mtim.tv_sec, 1000000000);
    // Mask 0222 covers the write bits of owner, group and others, and read-only has to clear all
    // three.
    EXPECT_EQ(moved.st_mode & 0222, 0u);
    struct stat after {};
    ASSERT_EQ(stat(victim.c_str(), &after), 0);
    EXPECT_EQ(after.st_mode & 0777, 0644u);
    EXPECT_EQ(after.st_mtim.tv_sec, before.st_mtim.tv_sec);
    // A closed file changes nothing.
    EXPECT_FALSE(file.SetAttributes(0));
    EXPECT_TRUE(file.GetDescriptorPath().IsEmpty());
}
