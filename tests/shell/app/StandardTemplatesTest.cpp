// The standard template files the program carries and writes into the
// templates folder at start-up.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <string>

#include "FaultHookGuard.h"
#include "PlantedLink.h"
#include "MallFiles.h"
#include "TempFolder.h"
#include "shell/ShellTestSupport.h"
#include "shell/app/StandardTemplates.h"

namespace {

// Only names directly inside the folder are collected, and the set makes the unspecified order of
// directory iteration irrelevant. A folder that does not exist makes the iterator throw, which
// fails the calling test.
std::set<std::string> FolderEntries(const std::filesystem::path& folder) {
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) names.insert(entry.path().filename().string());
    return names;
}

// The stored size sets the length, not a terminating zero, so the comparison covers the whole
// array.
std::string EmbeddedBytes(const EmbeddedFile& file) {
    return std::string(reinterpret_cast<const char*>(file.data), file.size);
}

TEST(StandardTemplateFiles, TheProgramCarriesTheShippedFilesByteForByte) {
    std::set<std::string> embedded;
    for (const EmbeddedFile& file : GetStandardTemplateFiles()) {
        SCOPED_TRACE(file.name);
        embedded.insert(file.name);
        EXPECT_EQ(EmbeddedBytes(file), malltest::ShippedBytes(file.name));
    }
    const std::vector<std::string> names = malltest::ShippedFileNames();
    // Comparing the two name sets catches a shipped file that is not embedded, which the loop over
    // the embedded files alone would not notice.
    EXPECT_EQ(embedded, std::set<std::string>(names.begin(), names.end()));
}

TEST(StandardTemplateFiles, AreCp1252TextWithCrLfLineEnds) {
    const std::vector<std::string> templates = malltest::ShippedTemplateNames();
    for (const std::string& name : malltest::ShippedFileNames()) {
        SCOPED_TRACE(name);
        const std::string bytes = malltest::ShippedBytes(name);
        // Both this size check and its ASSERT form are needed: with fewer than two bytes, size() -
        // 2 wraps round and substr throws.
        ASSERT_GE(bytes.size(), 2u);
        EXPECT_EQ(bytes.substr(bytes.size() - 2), "\r\n");
        for (size_t i = 0; i < bytes.size(); ++i) {
            const unsigned char c = static_cast<unsigned char>(bytes[i]);
            if (c == '\n') {
                // ASSERT ends the test at the first bad byte, so one file with wrong line ends
                // does not give a failure for each of its lines.
                ASSERT_TRUE(i > 0 && bytes[i - 1] == '\r') << "bare LF at " << i;
            }
            if (c == '\r') {
                // Together with the check above, this allows CR and LF only as a pair. In "\r\r\n"
                // the first CR fails because another CR follows it.
                ASSERT_TRUE(i + 1 < bytes.size() && bytes[i + 1] == '\n') << "bare CR at " << i;
            }
            // No control characters but the tab between codes, and no
            // bytes that have no cp1252 letter (a UTF-8 file would show
            // them, as would a lead byte 0xC3 before 0x80-0xBF).
            ASSERT_FALSE(c < 0x20 && c != '\r' && c != '\n' && c != '\t') << "control byte at " << i;
            ASSERT_FALSE(c == 0x81 || c == 0x8D || c == 0x8F || c == 0x90 || c == 0x9D) << "byte at " << i;
            // For example, Å saved as UTF-8 is 0xC3 0x85, and 0x85 lies in the range tested here.
            // A 0xC3 as the very last byte has no follower to look at.
            if (c == 0xC3 && i + 1 < bytes.size()) {
                const unsigned char next = static_cast<unsigned char>(bytes[i + 1]);
                ASSERT_FALSE(next >= 0x80 && next <= 0xBF) << "UTF-8 sequence at " << i;
            }
        }
        // The level keyword of the templates carries its letter Å as the
        // one cp1252 byte.
        if (std::find(templates.begin(), templates.end(), name) != templates.end()) {
            // The blank after \xC5 also ends the hex escape, which would otherwise take in
            // following hex digits.
            EXPECT_NE(bytes.find("#NIV\xC5 "), std::string::npos);
        }
    }
}

TEST(StandardTemplateFiles, AnEmptyFolderGetsEveryFileByteForByte) {
    TempFolder folder;
    // Nothing in this test creates "mall", so the installation has to make the folder itself.
    const CString mall = folder.Cp1252() + "mall";
    // The result is the number of files that could not be written: 0 here, and 1 in the fault test
    // below, where a single file is refused.
    EXPECT_EQ(InstallStandardTemplates(mall), 0);
    const std::vector<std::string> names = malltest::ShippedFileNames();
    EXPECT_EQ(FolderEntries(folder.Path() / "mall"), std::set<std::string>(names.begin(), names.end()));
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        EXPECT_EQ(TempFolder::ReadText(folder.File("mall/" + name)), malltest::ShippedBytes(name));
    }
    // A second start finds everything in place and writes nothing.
    EXPECT_EQ(InstallStandardTemplates(mall), 0);
    // An unchanged count shows that the second run left no extra copies or private files in the
    // folder.
    EXPECT_EQ(FolderEntries(folder.Path() / "mall").size(), names.size());
}

TEST(StandardTemplateFiles, AFileAlreadyThereIsNeverReplaced) {
    TempFolder folder;
    folder.Write("mall/Br.mal", "#RUBRIK Egen\r\n");
    // An empty file counts as present too: being there decides, not size or content.
    folder.Write("mall/RrkTabK3.mal", "");
    // The user's own annual-report template and id table stay too.
    folder.Write("mall/ardok.mal", "\\FORMATVERSION \"5.0\"\r\n\\MALLFIL\r\n");
    folder.Write("mall/ARKONVID.MAL", "#ID S0001 Egen\r\n");
    EXPECT_EQ(InstallStandardTemplates(folder.Cp1252() + "mall"), 0);
    EXPECT_EQ(TempFolder::ReadText(folder.File("mall/Br.mal")), "#RUBRIK Egen\r\n");
    EXPECT_EQ(TempFolder::ReadText(folder.File("mall/RrkTabK3.mal")), "");
    EXPECT_EQ(TempFolder::ReadText(folder.File("mall/ardok.mal")), "\\FORMATVERSION \"5.0\"\r\n\\MALLFIL\r\n");
    EXPECT_EQ(TempFolder::ReadText(folder.File("mall/ARKONVID.MAL")), "#ID S0001 Egen\r\n");
    // A file that was not there beforehand is still written, so the user's four files do not stop
    // the rest of the installation.
    EXPECT_EQ(TempFolder::ReadText(folder.File("mall/BrM.mal")), malltest::ShippedBytes("BrM.mal"));
    // The four files stand in for their shipped namesakes, so the total equals the shipped count
    // only if no second copy was put beside them.
    EXPECT_EQ(FolderEntries(folder.Path() / "mall").size(), malltest::ShippedFileNames().size());
}

TEST(StandardTemplateFiles, AFailedWriteLeavesNoPartialFile) {
    using Op = filesys::Operation;
    // Each row refuses one step of writing a file. The later the step, the more of the private
    // copy exists and has to be cleared away: at "rename" it is already complete.
    struct InstallFaultCase {
        const char* name;
        Op operation;
    } cases[] = {
        {"create", Op::kOpenForWrite},
        {"write", Op::kWrite},
        {"flush", Op::kFlush},
        {"rename", Op::kRename},
    };
    // A row template, the annual-report template and the id table with its
    // upper-case name: no name of one is part of another's.
    struct InstallFaultFile {
        // The hook looks for this name anywhere in the path, so it must pick out one file only.
        // "RrK.mal" does not occur in "RrKK3.mal", because another K follows instead of the dot.
        const char* failing;
        const char* neighbour;
    } files[] = {
        {"RrK.mal", "RrKK3.mal"},
        {"ardok.mal", "Valuta.mal"},
        {"ARKONVID.MAL", "Br.mal"},
    };
    for (const InstallFaultFile& f : files) {
        for (const InstallFaultCase& c : cases) {
            SCOPED_TRACE(std::string(f.failing) + " " + c.name);
            // Each of the twelve combinations gets a fresh folder, since files left by an earlier
            // one would be skipped as already present.
            TempFolder folder;
            int refused = 0;
            {
                // Every step of the failing file (under its private name
                // too) fails; its neighbour and the others are written.
                FaultHookGuard guard([&](Op operation, const CString& path) {
                    // Returning 0 lets the operation go ahead. Find gives a negative number when
                    // the name is not in the path, so other files and other steps are untouched.
                    if (operation != c.operation || path.Find(f.failing) < 0) return 0;
                    ++refused;
                    return 28;  // ENOSPC
                });
                EXPECT_EQ(InstallStandardTemplates(folder.Cp1252() + "mall"), 1);
            }
            // This proves that the hook met the chosen step for the chosen file, so the case
            // really tested that fault.
            EXPECT_GT(refused, 0);
            std::set<std::string> expected;
            for (const std::string& name : malltest::ShippedFileNames())
                if (name != f.failing) expected.insert(name);
            // Neither the file nor its private copy stays behind.
            EXPECT_EQ(FolderEntries(folder.Path() / "mall"), expected);
            EXPECT_EQ(TempFolder::ReadText(folder.File(std::string("mall/") + f.neighbour)),
                      malltest::ShippedBytes(f.neighbour));
            // The next start writes what was missing.
            EXPECT_EQ(InstallStandardTemplates(folder.Cp1252() + "mall"), 0);
            // The guard went out of scope with the inner block, so this second installation ran
            // without faults and could fill the gap.
            EXPECT_EQ(TempFolder::ReadText(folder.File(std::string("mall/") + f.failing)),
                      malltest::ShippedBytes(f.failing));
        }
    }
}

TEST(StandardTemplateFiles, NothingIsWrittenThroughALinkAtAPrivateName) {
    TempFolder folder;
    // The target lies outside "mall", and its known content would change if a write followed the
    // link.
    folder.Write("annan/kostbar.txt", "orörd");
    int planted = 0;
    {
        // The leading slash and dot match the private name used while writing, not the final
        // "RrK.mal". The guard lives only for the block around the installation.
        FaultHookGuard plant(PlantLinkOnOpen("/.RrK.mal-", folder.Native("annan/kostbar.txt"), planted));
        (void)InstallStandardTemplates(folder.Cp1252() + "mall");
    }
    // Without this check the test would also pass if no link had ever been put in place.
    EXPECT_EQ(planted, 1);
    EXPECT_EQ(folder.Read("annan/kostbar.txt"), "orörd");
}

// Adds nothing to the base fixture; it only gives the suite a name of its own.
class StandardTemplatesStartTest : public shelltest::ShellTest {};

TEST_F(StandardTemplatesStartTest, TheProgramStartFillsTheTemplatesFolder) {
    // This has to be written before StartApp, because the start itself installs the templates.
    home.folder.Write(".local/share/XELD/XELD Samtrak/2014/mall/RrF.mal", "egen");
    CSamtrakApp& a = StartApp();
    for (const std::string& name : malltest::ShippedFileNames()) {
        SCOPED_TRACE(name);
        // The application gives its path in cp1252, while ReadText is handed UTF-8, hence the
        // conversion.
        const std::string bytes =
            TempFolder::ReadText(codepage::Cp1252ToUtf8(a.GetTemplateFilePath(name.c_str()).view()));
        // The one file planted before the start keeps its content; the others must equal the
        // shipped bytes.
        EXPECT_EQ(bytes, name == "RrF.mal" ? std::string("egen") : malltest::ShippedBytes(name));
    }
}

}  // namespace
