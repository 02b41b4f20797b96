#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cerrno>
#include <filesystem>
#include <vector>

#include "FaultHookGuard.h"
#include "TempFolder.h"
#include "platform/File.h"

TEST(File, CreateWriteSeekReadAndLength) {
    TempFolder folder;
    const std::string path = folder.File("data.bin");
    CFile file;
    ASSERT_TRUE(file.Open(path.c_str(), CFile::modeCreate | CFile::modeReadWrite | CFile::typeBinary));
    file.Write("abcdef", 6);
    EXPECT_EQ(file.GetPosition(), 6u);
    EXPECT_EQ(file.GetLength(), 6u);
    EXPECT_EQ(file.Seek(-2, CFile::end), 4u);
    char buffer[8] = {};
    EXPECT_EQ(file.Read(buffer, 8), 2u);  // fewer only at the end
    EXPECT_STREQ(buffer, "ef");
    EXPECT_EQ(file.Read(buffer, 8), 0u);
    file.SeekToBegin();
    EXPECT_EQ(file.Seek(3, CFile::current), 3u);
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

    TempFolder::WriteAll(path, {1, 2, 3});
    ASSERT_TRUE(file.Open(path.c_str(), CFile::modeCreate | CFile::modeNoTruncate | CFile::modeWrite));
    EXPECT_EQ(file.GetLength(), 3u);
    EXPECT_FALSE(file.Open(path.c_str(), CFile::modeRead, &error));  // already open
    file.Close();
    ASSERT_TRUE(file.Open(path.c_str(), CFile::modeCreate | CFile::modeWrite));
    EXPECT_EQ(file.GetLength(), 0u);
    file.Close();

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
    EXPECT_EQ(error.m_lOsError, EEXIST);
    EXPECT_EQ(TempFolder::ReadAll(path), (std::vector<unsigned char>{'a', 'b', 'c'}));
    // A link is not followed, whether its target exists or not.
    const std::string target = folder.File("mal.bin");
    TempFolder::WriteAll(target, {7});
    std::filesystem::create_symlink(target, folder.File("lank.bin"));
    std::filesystem::create_symlink(folder.File("saknas.bin"), folder.File("dinglar.bin"));
    EXPECT_FALSE(file.Open(folder.File("lank.bin").c_str(), CFile::modeCreateNew | CFile::modeWrite, &error));
    EXPECT_FALSE(file.Open(folder.File("dinglar.bin").c_str(), CFile::modeCreateNew | CFile::modeWrite, &error));
    EXPECT_EQ(TempFolder::ReadAll(target), (std::vector<unsigned char>{7}));
    EXPECT_FALSE(std::filesystem::exists(folder.File("saknas.bin")));
}

TEST(File, Cp1252NamesAreUtf8OnDisk) {
    TempFolder folder;
    const std::string name = "\xC5rsredovisning.bin";  // "Årsredovisning" in cp1252
    const std::string path = (folder.Path() / "").string() + name;
    CFile file;
    ASSERT_TRUE(file.Open(path.c_str(), CFile::modeCreate | CFile::modeWrite));
    file.Close();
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
    EXPECT_THROW(file.Seek(0, 7), CFileException);
    file.Close();
    EXPECT_THROW(file.Read(nullptr, 0), CFileException);  // closed
    file.Close();                                          // closing twice is harmless
    file.Abort();
}

TEST(File, DiskFullIsReported) {
    if (!std::filesystem::exists("/dev/full")) GTEST_SKIP() << "no /dev/full";
    CFile file;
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
    FaultHookGuard guard([&](filesys::Operation op, const CString&) {
        asked.push_back(op);
        return op == failing ? ENOSPC : 0;
    });

    CFile file;
    CFileException error;
    EXPECT_FALSE(file.Open(path.c_str(), CFile::modeCreate | CFile::modeWrite, &error));
    EXPECT_EQ(error.m_cause, CFileException::diskFull);
    EXPECT_FALSE(std::filesystem::exists(path));

    failing = filesys::Operation::kWrite;
    ASSERT_TRUE(file.Open(path.c_str(), CFile::modeCreate | CFile::modeWrite));
    EXPECT_THROW(file.Write("abc", 3), CFileException);
    EXPECT_EQ(file.GetLength(), 0u);

    failing = filesys::Operation::kFlush;
    file.Write("abc", 3);
    EXPECT_THROW(file.Flush(), CFileException);
    file.Close();

    // Opening for reading alone is not asked about.
    asked.clear();
    ASSERT_TRUE(file.Open(path.c_str(), CFile::modeRead));
    EXPECT_TRUE(asked.empty());
}
