// The company file "BOLAG.BIN" of a company data folder: its bytes, the
// creation of the folder, the readers and the replacing write.
#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <string>

#include "RoundTripProperty.h"
#include "shell/ShellTestSupport.h"
#include "shell/group/CompanyFolder.h"

namespace {

using namespace shelltest;

// Fails every rename while it lives.
class FailingRenames {
public:
    // The hook runs before a file operation and its result is the error to report: EIO for a
    // rename, 0 to let other operations go on as usual. A write that ends in a rename therefore
    // gets as far as its last step and fails there.
    FailingRenames() {
        filesys::SetFaultHook([](filesys::Operation operation, const CString&) {
            return operation == filesys::Operation::kRename ? EIO : 0;
        });
    }
    // An empty hook is set, not the one that was there before, so two of these must not overlap:
    // the end of the inner one would let renames through again for the outer.
    ~FailingRenames() { filesys::SetFaultHook({}); }
    // A copy's destructor would clear the hook while the first object still lives.
    FailingRenames(const FailingRenames&) = delete;
    FailingRenames& operator=(const FailingRenames&) = delete;
};

class CompanyFolderTest : public ShellTest {
protected:
    // Ends in a slash, so the tests can append a company number or file name directly.
    CString Data() const { return home.folder.Cp1252() + "data/"; }
    // The data folder starts out empty, which the tests that expect Names("data") to be empty rely
    // on.
    void SetUp() override {
        ShellTest::SetUp();
        std::filesystem::create_directories(home.Native("data"));
    }
    // The names in a folder (native, relative to the home).
    std::vector<std::string> Names(const std::string& relative) const {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(home.Native(relative)))
            names.push_back(entry.path().filename().string());
        // A directory iterator gives its entries in no fixed order; sorted, they can be compared
        // with a fixed list.
        std::sort(names.begin(), names.end());
        return names;
    }
};

TEST_F(CompanyFolderTest, CompanyFolderPath) {
    struct PathCase {
        const char* name;
        CString dataFolder;
        CString orgNr;
        CString subPath;
        CString expected;
    } cases[] = {
        {"folder form", "/d/", "556677-8899", "", "/d/556677-8899/"},
        {"data folder without slash", "/d", "556677-8899", "", "/d/556677-8899/"},
        {"number with a leading slash", "/d", "/556677-8899", "", "/d/556677-8899/"},
        {"sub-path", "/d/", "556677-8899", "Bokslut 2013", "/d/556677-8899/Bokslut 2013"},
        {"sub-path with a leading slash", "/d/", "556677-8899", "/BOLAG.BIN", "/d/556677-8899/BOLAG.BIN"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The joints get exactly one slash whether the parts bring none or one: "/d" and
        // "/556677-8899" give "/d/556677-8899/". Without a sub-path the result ends in a slash,
        // with one it ends in the sub-path as given.
        EXPECT_EQ(GetCompanyFolderPath(c.dataFolder, c.orgNr, c.subPath), c.expected);
    }
}

TEST_F(CompanyFolderTest, CreatedFileHasTheNameRecordQuotedWhenNeeded) {
    // A blank or a quote in the name brings the quotes on, and inner quotes get a backslash. An
    // empty name is written as "" so that the record still has a field. The hex escapes end where
    // the next letter is no hex digit, as h and n here; a letter a to f right after one would be
    // read as part of it.
    struct NameCase {
        const char* name;
        const char* company;
        const char* bytes;
    } cases[] = {
        {"blank and quotes", "Ab \"X\" Y", "#BOLAG \"Ab \\\"X\\\" Y\"\r\n"},
        {"plain", "Koncernen", "#BOLAG Koncernen\r\n"},
        {"cp1252 kept", "\xC5hl\xE9ns", "#BOLAG \xC5hl\xE9ns\r\n"},
        {"empty name", "", "#BOLAG \"\"\r\n"},
    };
    int number = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A number already in use is refused, so the cases take 556677-0010, 556677-0011 and so
        // on.
        const std::string orgNr = "556677-00" + std::to_string(10 + number++);
        ASSERT_TRUE(CreateBolagDataFolder(Data(), orgNr.c_str(), c.company));
        EXPECT_EQ(home.folder.Read("data/" + orgNr + "/BOLAG.BIN"), c.bytes);
        // One entry also means that no temporary file stayed behind.
        EXPECT_EQ(Names("data/" + orgNr), std::vector<std::string>{"BOLAG.BIN"});
        EXPECT_EQ(ReadCompanyName(GetCompanyFolderPath(Data(), orgNr.c_str())), c.company);
    }
    EXPECT_TRUE(messages.boxes.empty());
}

TEST_F(CompanyFolderTest, SecondCompanyWithTheSameNumberWritesNothing) {
    ASSERT_TRUE(CreateBolagDataFolder(Data(), "556677-8899", "Första AB"));
    // The number decides, not the company name: another name under the same number is refused, and
    // the first company's file keeps its bytes.
    EXPECT_FALSE(CreateBolagDataFolder(Data(), "556677-8899", "Andra AB"));
    ASSERT_EQ(messages.boxes.size(), 1u);
    EXPECT_EQ(messages.boxes[0].text, "Det finns redan ett företag med organisationsnumret '556677-8899'");
    EXPECT_EQ(home.folder.Read("data/556677-8899/BOLAG.BIN"), "#BOLAG \"Första AB\"\r\n");

    // A file of that name is something existing too.
    home.folder.Write("data/556677-0000", "x");
    EXPECT_FALSE(CreateBolagDataFolder(Data(), "556677-0000", "Tredje AB"));
    EXPECT_EQ(home.folder.Read("data/556677-0000"), "x");
}

TEST_F(CompanyFolderTest, NumberThatIsNoFolderNameIsRefused) {
    // "." and ".." would lead to the data folder itself or its parent, and "55/66" to a folder
    // inside another. A single dot within the number is refused as well.
    for (const char* number : {".", "..", "5566.77", "55/66", "55:66", "55*66"}) {
        SCOPED_TRACE(number);
        // Emptied for each number, so that the count of one below holds for this number alone.
        messages.boxes.clear();
        EXPECT_FALSE(CreateBolagDataFolder(Data(), number, "AB"));
        ASSERT_EQ(messages.boxes.size(), 1u);
        EXPECT_EQ(messages.boxes[0].text, "Namnet får inte innehålla följande tecken /\\:*?\"<>|.");
    }
    EXPECT_TRUE(Names("data").empty());
}

TEST_F(CompanyFolderTest, FolderLeftWithoutItsFileIsRemoved) {
    {
        // The block ends the fault before the last creation. The folder is made before the rename
        // fails, so it has to be taken away again; left there, it would make the retry fail as a
        // number already in use.
        FailingRenames failing;
        EXPECT_FALSE(CreateBolagDataFolder(Data(), "556677-8899", "AB"));
    }
    ASSERT_EQ(messages.boxes.size(), 1u);
    EXPECT_EQ(messages.boxes[0].text, "Kan inte skapa datafil i '556677-8899'");
    EXPECT_TRUE(Names("data").empty());
    // The number is free again.
    EXPECT_TRUE(CreateBolagDataFolder(Data(), "556677-8899", "AB"));
}

TEST_F(CompanyFolderTest, MissingFileOrRecordReadsEmpty) {
    home.folder.Write("data/a/BOLAG.BIN", "#COMPANYTYPE AB\r\n#ANNAT x\r\n");
    home.folder.Write("data/b/bolag.bin", "#BOLAG \"Liten bokstav AB\"\r\n#COMPANYTYPE HB\r\n");
    home.folder.Write("data/c/BOLAG.BIN", "#BOLAG Ett\r\n#BOLAG Tv\xE5\r\n");
    std::filesystem::create_directories(home.Native("data/d"));
    // Folder "d" exists but is empty and folder "e" is never made; both read as empty strings.
    struct ReadCase {
        const char* name;
        const char* folder;
        const char* companyName;
        const char* companyType;
    } cases[] = {
        {"no BOLAG record", "a", "", "AB"},
        {"file in lower case", "b", "Liten bokstav AB", "HB"},
        {"first record counts", "c", "Ett", ""},
        {"no file", "d", "", ""},
        {"no folder", "e", "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const CString folder = Data() + c.folder + "/";
        EXPECT_EQ(ReadCompanyName(folder), c.companyName);
        EXPECT_EQ(ReadCompanyType(folder), c.companyType);
    }
    EXPECT_EQ(ReadCompanyType(""), "");
    home.folder.Write("data/a/ANNAN.BIN", "#BOLAG Annan\r\n");
    // The same folder gave an empty name from BOLAG.BIN above, so "Annan" shows that the second
    // argument picks the file.
    EXPECT_EQ(ReadCompanyName(Data() + "a/", "ANNAN.BIN"), "Annan");
    // The readers stay silent about a missing file, unlike ReadWholeFile, which shows a box.
    EXPECT_TRUE(messages.boxes.empty());
}

TEST_F(CompanyFolderTest, CompanyTypeRecordReplacedInTheText) {
    struct TypeCase {
        const char* name;
        const char* text;
        const char* expected;
    } cases[] = {
        {"replaced in place", "#BOLAG X\r\n#COMPANYTYPE AB\r\n#ANNAT 1\r\n",
         "#BOLAG X\r\n#COMPANYTYPE HB\r\n#ANNAT 1\r\n"},
        {"appended", "#BOLAG X\r\n", "#BOLAG X\r\n#COMPANYTYPE HB\r\n"},
        {"appended after a last line without end", "#BOLAG X", "#BOLAG X\r\n#COMPANYTYPE HB\r\n"},
        {"last line without end", "#BOLAG X\r\n#COMPANYTYPE AB", "#BOLAG X\r\n#COMPANYTYPE HB"},
        {"empty file", "", "#COMPANYTYPE HB\r\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Works on the text alone, no file is touched. A replaced record keeps its own line end,
        // or its lack of one; an appended record gets CR LF, and so does an unfinished line before
        // it.
        EXPECT_EQ(SetCompanyTypeRecord(c.text, "HB"), c.expected);
    }
}

TEST_F(CompanyFolderTest, ReadWholeFileStopsAtZeroByte) {
    // The length is given because the text holds a zero byte: 10 bytes up to the line end, the
    // zero, 4 for "rest" and the literal's own closing zero make 16. The first 10 are what is read
    // back.
    home.folder.Write("data/f.bin", std::string("#BOLAG X\r\n\0rest", 16));
    CString text;
    ASSERT_TRUE(ReadWholeFile(Data(), "f.bin", text));
    EXPECT_EQ(text, "#BOLAG X\r\n");

    EXPECT_FALSE(ReadWholeFile(Data(), "saknas.bin", text));
    ASSERT_EQ(messages.boxes.size(), 1u);
    EXPECT_EQ(messages.boxes[0].text, "Hittar ej filen '" + Data() + "saknas.bin'.");
}

TEST_F(CompanyFolderTest, WriteBolagBinReplacesTheFileWhole) {
    // Starts in lower case: where file names are case-sensitive, a plain write of BOLAG.BIN would
    // leave two company files side by side.
    home.folder.Write("data/x/bolag.bin", "#BOLAG Gammal\r\n");
    const CString folder = Data() + "x/";
    ASSERT_TRUE(WriteBolagBin(folder, "#BOLAG Ny\r\n#COMPANYTYPE AB\r\n"));
    // One file, spelt as the program spells it, holding the text as given.
    EXPECT_EQ(Names("data/x"), std::vector<std::string>{"BOLAG.BIN"});
    EXPECT_EQ(home.folder.Read("data/x/BOLAG.BIN"), "#BOLAG Ny\r\n#COMPANYTYPE AB\r\n");

    {
        FailingRenames failing;
        // The new text never reaches the old file before the rename, so a failure leaves the
        // former content whole and no temporary file beside it.
        EXPECT_FALSE(WriteBolagBin(folder, "#BOLAG Trasig\r\n"));
    }
    EXPECT_EQ(Names("data/x"), std::vector<std::string>{"BOLAG.BIN"});
    EXPECT_EQ(home.folder.Read("data/x/BOLAG.BIN"), "#BOLAG Ny\r\n#COMPANYTYPE AB\r\n");

    EXPECT_FALSE(WriteBolagBin(Data() + "saknas/", "#BOLAG X\r\n"));
    // The count covers the whole test: the failed rename above returned false without a box, and
    // this one belongs to the missing folder, which the write does not create.
    ASSERT_EQ(messages.boxes.size(), 1u);
    EXPECT_EQ(messages.boxes[0].text, "Kan ej spara '" + Data() + "saknas/BOLAG.BIN'.");
}

TEST_F(CompanyFolderTest, GeneratedNamesAndFormsReadBackAsWritten) {
    // The company file as the program writes it: the name record, then the
    // form set into the text; each reads back as it was.
    roundtrip::Generator gen(401);
    std::filesystem::create_directories(home.Native("data/rt"));
    // Made beforehand, since WriteBolagBin fails in a folder that does not exist.
    const CString folder = Data() + "rt/";
    for (int i = 0; i < roundtrip::kCases; ++i) {
        SCOPED_TRACE(i);
        const CString name = gen.Text(40);
        const CString form = gen.Text(4);
        // The name record alone holds no form, so the form is appended as a second line. From the
        // second round on, the write also replaces the file of the round before.
        ASSERT_TRUE(WriteBolagBin(folder, SetCompanyTypeRecord(FormatBolagRecord("BOLAG", name), form)));
        EXPECT_EQ(ReadCompanyName(folder), name);
        EXPECT_EQ(ReadCompanyType(folder), form);
    }
    EXPECT_TRUE(messages.boxes.empty());
}

}  // namespace
