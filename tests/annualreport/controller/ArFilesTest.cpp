// The annual-report files on disk: the message of every cause for every
// role, and the write beside the target that keeps the old file whole and
// leaves nothing behind when any step fails.
#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <set>
#include <string>

#include "FaultHookGuard.h"
#include "annualreport/ReportTestSupport.h"
#include "annualreport/controller/ArFiles.h"
#include "platform/File.h"
#include "platform/FileSystem.h"

namespace {

using namespace reporttest;

// The names in the folder.
std::set<std::string> ArFolderNames(const TempFolder& folder) {
    // A set makes the comparison independent of the order in which the directory is listed. The
    // listing does not go into subfolders, and it leaves out "." and "..", so an expected set
    // names just the files the test knows of.
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder.Path()))
        names.insert(entry.path().filename().string());
    return names;
}

// The tests use two things from the base: `folder`, the temporary folder they write in, and
// `messages`, which records the boxes shown. The boxes pile up during a test, so a test that
// counts them for one step clears them first.
class ArFilesTest : public ReportTest {
protected:
    // Static, so that the writer lambdas can call it without capturing the fixture.
    static void WriteText(CFile& file, const std::string& text) {
        // The length comes from the string, so no terminating zero is written and the bytes read
        // back can be compared with the text itself.
        file.Write(text.data(), static_cast<unsigned>(text.size()));
    }
    // Gives an empty text when no box was shown, so a missing message fails as a text mismatch
    // instead of calling back() on an empty vector.
    std::string LastMessage() const { return messages.boxes.empty() ? "" : messages.boxes.back().text.str(); }
};

TEST_F(ArFilesTest, TheMessageOfEveryCauseForEveryRole) {
    using R = ArFileRole;
    struct Case {
        R role;
        int cause;
        const char* text;
    };
    // The role decides both the noun and whether a cause has a text of its own. A full disk has
    // one just for the write roles: diskFull gives "p g a full disk" for kDataWrite but the
    // general "Fel under öppnande eller inläsning" text for kDataRead.
    const Case cases[] = {
        {R::kTemplateRead, CFileException::fileNotFound, "Mallfilen hittades inte."},
        {R::kTemplateRead, CFileException::accessDenied, "Nekad åtkomst till mallfil."},
        {R::kTemplateRead, CFileException::hardIO, "Mallfil kunde ej läsas in p g a hårdvarufel."},
        {R::kTemplateRead, CFileException::diskFull, "Fel under öppnande eller inläsning av mallfil."},
        {R::kTemplateRead, CFileException::invalidFile, "Fel under öppnande eller inläsning av mallfil."},
        {R::kTemplateRead, CFileException::badPath, "Fel under öppnande eller inläsning av mallfil."},
        {R::kDataRead, CFileException::fileNotFound, "Datafilen hittades inte."},
        {R::kDataRead, CFileException::accessDenied, "Nekad åtkomst till datafil."},
        {R::kDataRead, CFileException::hardIO, "Datafil kunde ej läsas in p g a hårdvarufel."},
        {R::kDataRead, CFileException::diskFull, "Fel under öppnande eller inläsning av datafil."},
        {R::kDataRead, CFileException::invalidFile, "Fel under öppnande eller inläsning av datafil."},
        {R::kDataWrite, CFileException::fileNotFound, "Datafilen hittades inte."},
        {R::kDataWrite, CFileException::accessDenied, "Nekad åtkomst till datafil."},
        {R::kDataWrite, CFileException::hardIO, "Datafil kunde ej skrivas ut p g a hårdvarufel."},
        {R::kDataWrite, CFileException::diskFull, "Datafil kunde ej skrivas ut p g a full disk."},
        {R::kDataWrite, CFileException::invalidFile, "Fel under öppnande eller utskrift till datafil."},
        {R::kDataWrite, CFileException::genericException, "Fel under öppnande eller utskrift till datafil."},
        {R::kExportWrite, CFileException::fileNotFound, "Exportfilen hittades inte."},
        {R::kExportWrite, CFileException::accessDenied, "Nekad åtkomst till exportfil."},
        {R::kExportWrite, CFileException::hardIO, "Exportfil kunde ej skrivas ut p g a hårdvarufel."},
        {R::kExportWrite, CFileException::diskFull, "Exportfil kunde ej skrivas ut p g a full disk."},
        {R::kExportWrite, CFileException::invalidFile, "Fel under öppnande eller utskrift till exportfil."},
        {R::kImportRead, CFileException::fileNotFound, "Importfilen hittades inte."},
        {R::kImportRead, CFileException::accessDenied, "Nekad åtkomst till importfil."},
        {R::kImportRead, CFileException::hardIO, "Importfil kunde ej läsas in p g a hårdvarufel."},
        {R::kImportRead, CFileException::diskFull, "Fel under öppnande eller inläsning av importfil."},
        {R::kImportRead, CFileException::invalidFile, "Fel under öppnande eller inläsning av importfil."},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.text, ArFileErrorText(c.role, c.cause).str()) << static_cast<int>(c.role) << " " << c.cause;
        // Without this the count below would include the boxes of earlier rows.
        messages.boxes.clear();
        ShowArFileError(c.role, c.cause);
        // An ASSERT, since the lines after it index the first box.
        ASSERT_EQ(1u, messages.boxes.size());
        EXPECT_EQ(c.text, messages.boxes[0].text.str());
        EXPECT_EQ("OK", messages.boxes[0].captions.str());
        EXPECT_EQ(-1, messages.boxes[0].escapeResult) << "Escape does not close it";
    }
}

TEST_F(ArFilesTest, AWriteReplacesTheFileAndLeavesNothingElse) {
    const std::string target = folder.File("ArDok.bin");
    // The target does not exist yet, so this covers creating it; the second write covers replacing
    // it.
    EXPECT_TRUE(WriteArFileBeside(target.c_str(), ArFileRole::kDataWrite, [](CFile& f) { WriteText(f, "ett\r\n"); }));
    EXPECT_EQ("ett\r\n", TempFolder::ReadText(target));
    // Shorter than the first text on purpose: in UTF-8 "två" is four bytes and "ett\r\n" five, so
    // writing over the old bytes without cutting the file would leave a stray "\n" for the next
    // check to find.
    EXPECT_TRUE(WriteArFileBeside(target.c_str(), ArFileRole::kDataWrite, [](CFile& f) { WriteText(f, "två"); }));
    EXPECT_EQ("två", TempFolder::ReadText(target));
    EXPECT_EQ(std::set<std::string>{"ArDok.bin"}, ArFolderNames(folder));
    EXPECT_TRUE(messages.boxes.empty());
}

TEST_F(ArFilesTest, AWriteFailingAtAnyStepKeepsTheOldFileWhole) {
    using O = filesys::Operation;
    struct Case {
        const char* step;
        O operation;
        int error;
        ArFileRole role;
        const char* text;
    };
    // The error numbers come back as causes: EACCES as access denied, EIO as a hardware fault,
    // ENOSPC as a full disk. EBUSY has no text of its own and ends in the general one. The roles
    // vary so that the noun is checked as well.
    const Case cases[] = {
        {"open", O::kOpenForWrite, EACCES, ArFileRole::kDataWrite, "Nekad åtkomst till datafil."},
        {"write", O::kWrite, EIO, ArFileRole::kDataWrite, "Datafil kunde ej skrivas ut p g a hårdvarufel."},
        {"flush", O::kFlush, ENOSPC, ArFileRole::kExportWrite, "Exportfil kunde ej skrivas ut p g a full disk."},
        {"rename", O::kRename, EACCES, ArFileRole::kExportWrite, "Nekad åtkomst till exportfil."},
        {"rename, another cause", O::kRename, EBUSY, ArFileRole::kDataWrite,
         "Fel under öppnande eller utskrift till datafil."},
    };
    const std::string target = folder.File("ArDok.bin");
    // Differs from the new content in both letter and length, 100000 'x' against 200000 'n', so
    // even a partly replaced file shows up.
    const std::string old(100000, 'x');
    for (const Case& c : cases) {
        SCOPED_TRACE(c.step);
        // Each round starts from a whole old file, so a failure in one row does not spoil the
        // next.
        TempFolder::WriteText(target, old);
        messages.boxes.clear();
        {
            // The inner block limits the fault to the write; the checks after it read the disk
            // without it.
            FaultHookGuard fault(FailOperation(c.operation, c.error));
            // More than one buffer's worth, so that the write reaches the
            // disk before the flush.
            EXPECT_FALSE(WriteArFileBeside(target.c_str(), c.role,
                                           [](CFile& f) { WriteText(f, std::string(200000, 'n')); }));
        }
        EXPECT_EQ(old, TempFolder::ReadText(target));
        EXPECT_EQ(std::set<std::string>{"ArDok.bin"}, ArFolderNames(folder));
        // One failed write must give one box, whichever step failed.
        ASSERT_EQ(1u, messages.boxes.size());
        EXPECT_EQ(c.text, LastMessage());
    }
}

TEST_F(ArFilesTest, AWriterThatRaisesAndAFolderThatIsMissing) {
    const std::string target = folder.File("ArDok.bin");
    TempFolder::WriteText(target, "gammal");
    EXPECT_FALSE(WriteArFileBeside(target.c_str(), ArFileRole::kDataWrite, [](CFile& f) {
        // Something is written before the exception, so the failure comes with a half-made file
        // that has to be cleaned away.
        WriteText(f, "halv");
        // The exception does not leave WriteArFileBeside: it becomes a false result, and its cause
        // together with the role picks the message.
        throw CFileException(CFileException::diskFull);
    }));
    EXPECT_EQ("Datafil kunde ej skrivas ut p g a full disk.", LastMessage());
    EXPECT_EQ("gammal", TempFolder::ReadText(target));
    EXPECT_EQ(std::set<std::string>{"ArDok.bin"}, ArFolderNames(folder));

    bool called = false;
    // The folder "saknas" is never created, so the open fails before there is a file to hand to
    // the writer, which `called` confirms.
    EXPECT_FALSE(WriteArFileBeside(folder.File("saknas/ArDok.bin").c_str(), ArFileRole::kExportWrite,
                                   [&](CFile&) { called = true; }));
    EXPECT_FALSE(called);
    // The folder on the way is missing: the file cannot be found.
    EXPECT_EQ("Exportfilen hittades inte.", LastMessage());
}

TEST_F(ArFilesTest, TheOpenForReadingByCause) {
    const std::string present = folder.File("ardok.mal");
    TempFolder::WriteText(present, "\\MALLFIL");
    {
        CFile file;
        EXPECT_TRUE(OpenArFileForRead(file, present.c_str(), ArFileRole::kTemplateRead));
        EXPECT_TRUE(file.IsOpen());
    }
    EXPECT_TRUE(messages.boxes.empty());

    struct Case {
        const char* what;
        int fault;  // 0: none, the file is missing
        ArFileRole role;
        const char* text;
    };
    const Case cases[] = {
        {"missing", 0, ArFileRole::kDataRead, "Datafilen hittades inte."},
        {"refused", EACCES, ArFileRole::kImportRead, "Nekad åtkomst till importfil."},
        {"hardware", EIO, ArFileRole::kTemplateRead, "Mallfil kunde ej läsas in p g a hårdvarufel."},
    };
    for (const Case& c : cases) {
        messages.boxes.clear();
        CFile file;
        // With a fault the existing template is opened, so the injected error alone can make it
        // fail. With 0 the path is "ArDok.bin", which this test never creates, and the open fails
        // by itself.
        if (c.fault) {
            FaultHookGuard fault(FailOperation(filesys::Operation::kOpenForRead, c.fault));
            EXPECT_FALSE(OpenArFileForRead(file, present.c_str(), c.role)) << c.what;
        } else {
            EXPECT_FALSE(OpenArFileForRead(file, folder.File("ArDok.bin").c_str(), c.role)) << c.what;
        }
        // A failed open must leave the caller's file object closed.
        EXPECT_FALSE(file.IsOpen());
        EXPECT_EQ(c.text, LastMessage()) << c.what;
    }
}

}  // namespace
