// The scans of group-accounts and company folders, the browse walk-up, the
// signature rule and the small folder and period functions.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "foundation/files/Path.h"
#include "platform/FileSystem.h"
#include "shell/ShellTestSupport.h"
#include "shell/group/DataFolders.h"

namespace {

using namespace shelltest;

class DataFoldersTest : public ShellTest {
protected:
    // Ends in a slash, like the folder arguments built from it.
    CString Root() const { return home.folder.Cp1252(); }
    // Makes missing parents too, and an existing folder is no error.
    void MakeFolder(const std::string& relative) const { std::filesystem::create_directories(home.Native(relative)); }
};

TEST_F(DataFoldersTest, GroupAccountsFolderInAnyLetterCase) {
    home.folder.Write("exact/BIN/SAMKDATA.BIN", "QZX");
    home.folder.Write("lower/bin/samkdata.bin", "QZX");
    home.folder.Write("mixed/BIN/SamkData.bin", "QZX");
    // These two have the right names but the wrong kind of entry: BIN must be a folder and the
    // data file in it a file. A test for mere existence would accept both.
    home.folder.Write("binfile/BIN", "not a folder");
    MakeFolder("datafolder/BIN/SamkData.bin");
    MakeFolder("empty/BIN");
    struct GroupCase {
        const char* name;
        const char* folder;
        bool group;
    } cases[] = {
        {"exact names", "exact/", true},       {"lower case", "lower/", true},
        {"mixed case", "mixed/", true},        {"a file BIN", "binfile/", false},
        {"data file a folder", "datafolder/", false}, {"empty BIN", "empty/", false},
        {"missing", "missing/", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(IsGroupAccountsFolder(Root() + c.folder), c.group);
    }
    EXPECT_FALSE(IsGroupAccountsFolder(""));
    // The scan lists the group-accounts folders by name, no others.
    EXPECT_EQ(FindGroupFolders(Root()), (std::vector<CString>{"exact", "lower", "mixed"}));
    EXPECT_TRUE(FindGroupFolders(Root() + "empty/").empty());
}

TEST_F(DataFoldersTest, TheRestoresWorkingFoldersAreNoGroupsToList) {
    // Each holds a whole group; only the restore's own names are passed over.
    struct WorkNameCase {
        const char* name;
        bool work;
    } cases[] = {
        {".aterstalls-k3x9q2", true},  {".ersatt-0abc12", true},      {".ersatt-zzzzzz", true},
        {".ersatt-abc12", false},      {".ersatt-abc1234", false},    {".ersatt-ABC123", false},
        {"ersatt-abc123", false},      {".aterstalls-abc_12", false}, {".aterstall-abc123", false},
        {"Bokslut 2024", false},
    };
    std::vector<CString> groups;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(IsRestoreWorkFolderName(c.name), c.work);
        home.folder.Write(std::string("grupper/") + c.name + "/BIN/SAMKDATA.BIN", "QZX");
        // True for the work folders too, so it is their name alone that keeps them out of the list
        // below.
        EXPECT_TRUE(IsGroupAccountsFolder(Root() + "grupper/" + c.name + "/"));
        if (!c.work) groups.emplace_back(c.name);
    }
    EXPECT_FALSE(IsRestoreWorkFolderName(""));
    std::vector<CString> listed = FindGroupFolders(Root() + "grupper/");
    // Both lists are sorted the same way, so the comparison does not depend on how the scan orders
    // dots, capitals and small letters.
    std::sort(listed.begin(), listed.end());
    std::sort(groups.begin(), groups.end());
    EXPECT_EQ(listed, groups);
}

TEST_F(DataFoldersTest, CompanyFoldersWithTheirNames) {
    home.folder.Write("data/556677-8899/BOLAG.BIN", "#BOLAG \"Moder AB\"\r\n");
    home.folder.Write("data/556000-1111/bolag.bin", "#BOLAG \"  Indragen AB\"\r\n");
    home.folder.Write("data/556000-2222/BOLAG.BIN", "#COMPANYTYPE AB\r\n");
    home.folder.Write("data/ingen/annat.txt", "x");
    home.folder.Write("data/BOLAG.BIN", "#BOLAG Fil\r\n");
    const CompanyFolderLists lists = FindCompanyFolders(Root() + "data/");
    // The folder "ingen" has no company file, and the BOLAG.BIN lying directly in the data folder
    // belongs to no company folder; neither counts.
    EXPECT_EQ(lists.count, 3);
    // A company without a name is a blank, which the trimmed list drops.
    EXPECT_EQ(lists.names, "Indragen AB\t\tModer AB");
    // Name, a blank and the number, with the name's own leading blanks kept. The nameless company
    // shows two blanks before its number: one standing for the name, one as separator.
    EXPECT_EQ(lists.displayTexts, "  Indragen AB 556000-1111\t  556000-2222\tModer AB 556677-8899");
    // The tab-separated lists share one order, so an entry's position ties a folder name to its
    // display text. The order follows the number: Moder AB was written first but comes last.
    EXPECT_EQ(lists.folderNames, "556000-1111\t556000-2222\t556677-8899");
    EXPECT_EQ(FindCompanyFolders(Root() + "saknas/").count, 0);
}

TEST_F(DataFoldersTest, GroupScanFolderByMode) {
    // With true the scan goes to the company's own folder, the slashes evened out; with false it
    // is the data folder and the number plays no part.
    EXPECT_EQ(GetGroupScanFolder("/d/", "556677-8899", true), "/d/556677-8899/");
    EXPECT_EQ(GetGroupScanFolder("/d", "/556677-8899", true), "/d/556677-8899/");
    EXPECT_EQ(GetGroupScanFolder("/d/", "556677-8899", false), "/d/");
}

TEST_F(DataFoldersTest, BrowseWalksUpToTheDataFolder) {
    home.folder.Write("data/556677-8899/BOLAG.BIN", "#BOLAG X\r\n");
    home.folder.Write("data/556677-8899/Bokslut 2013/bin/SamkData.bin", "QZX");
    home.folder.Write("sibling/kund/KONTO.DBF", "x");
    home.folder.Write("sibling/kund2/blkdata.bin", "x");
    home.folder.Write("XELDData/556000-1111/BOLAG.BIN", "#BOLAG Y\r\n");
    home.folder.Write("xelddata/556000-2222/bolag.bin", "#BOLAG Z\r\n");
    MakeFolder("plain/folder");
    struct WalkCase {
        const char* name;
        std::string chosen;
        std::string dataFolder;
        const char* company;
        const char* group;
    } cases[] = {
        {"group inside a company", "data/556677-8899/Bokslut 2013/", "data/", "556677-8899", "Bokslut 2013"},
        {"company folder", "data/556677-8899", "data/", "556677-8899", ""},
        {"sibling program's folder", "sibling/kund/", "sibling/", "kund", ""},
        {"sibling program's file in lower case", "sibling/kund2/", "sibling/", "kund2", ""},
        {"no marker", "plain/folder/", "plain/folder/", "", ""},
        {"stops below XELDData", "XELDData/556000-1111/", "XELDData/556000-1111/", "", ""},
        {"XELDData in any case", "xelddata/556000-2222/", "xelddata/556000-2222/", "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each step up takes the last folder name along. "Bokslut 2013" holds the group's data
        // file and becomes the group, 556677-8899 holds BOLAG.BIN and becomes the company, and
        // "data" holds no marker, so the walk ends there. Under a folder named XELDData, in any
        // letter case, it does not start: the chosen folder is returned and the company stays
        // empty, although BOLAG.BIN is there.
        const BrowsedDataFolder result = WalkUpToDataFolder(Root() + c.chosen.c_str());
        EXPECT_EQ(result.dataFolder, Root() + c.dataFolder.c_str());
        EXPECT_EQ(result.company, c.company);
        EXPECT_EQ(result.group, c.group);
    }
}

TEST_F(DataFoldersTest, BrowseStopsAtTheRoot) {
    // The root holds none of the markers here, so it is itself the data
    // folder and nothing is left.
    const BrowsedDataFolder result = WalkUpToDataFolder("/");
    // The root has no parent, so the walk must end here by itself and not loop or cut the path
    // down to nothing.
    EXPECT_EQ(result.dataFolder, "/");
    EXPECT_EQ(result.company, "");
}

TEST_F(DataFoldersTest, SignatureRule) {
    struct SignatureCase {
        const char* name;
        const char* typed;
        const char* trimmed;
        SignatureCheck check;
    } cases[] = {
        {"ordinary", "AB", "AB", SignatureCheck::kOk},
        {"trimmed", "  AB  ", "AB", SignatureCheck::kOk},
        {"ten characters", " 0123456789 ", "0123456789", SignatureCheck::kOk},
        {"eleven characters", "01234567890", "01234567890", SignatureCheck::kTooLong},
        {"blanks only", "    ", "", SignatureCheck::kEmpty},
        {"empty", "", "", SignatureCheck::kEmpty},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CString signature(c.typed);
        // The text is trimmed in place, also when it is then refused, and the length is taken
        // afterwards: " 0123456789 " is 12 characters as typed but 10 when measured, which is the
        // longest allowed.
        EXPECT_EQ(CheckSignatureText(signature), c.check);
        EXPECT_EQ(signature, c.trimmed);
    }
    EXPECT_EQ(SignatureCheckMessage(SignatureCheck::kEmpty), "Signatur måste vara ifyllt.");
    EXPECT_EQ(SignatureCheckMessage(SignatureCheck::kTooLong), "Signatur får ha maximalt 10 tecken.");
    EXPECT_EQ(SignatureCheckMessage(SignatureCheck::kOk), "");
}

TEST_F(DataFoldersTest, LeadingAccountNumber) {
    struct AccountCase {
        const char* text;
        const char* number;
    } cases[] = {
        {"1930 Bank", "1930"}, {"19301 Bank", "1930"}, {"1930", "1930"}, {"12 Kassa", "12"}, {"", ""},
        {"12", "12"},          {" 1930", ""},
    };
    // Takes the digits at the very start, four at most: "19301 Bank" gives 1930 and "12 Kassa"
    // gives 12. A leading blank is not skipped, so " 1930" gives nothing.
    for (const auto& c : cases) EXPECT_EQ(GetLeadingAccountNo(c.text), c.number) << c.text;
}

TEST_F(DataFoldersTest, PeriodTexts) {
    const CPDate start(2013, 1, 1);
    const CPDate end(2013, 12, 31);
    struct PeriodCase {
        const char* name;
        CPDate start;
        CPDate end;
        int n;
        const char* text;
    } cases[] = {
        {"third month", start, end, 3, "2013-03-31"},
        {"last month", start, end, 12, "2013-12-31"},
        {"past the list", start, end, 13, "2013-12-31"},
        {"zero", start, end, 0, ""},
        {"negative", start, end, -1, ""},
        {"from the 31st: February", CPDate(2013, 1, 31), end, 2, "2013-02-28"},
        {"from the 31st: March", CPDate(2013, 1, 31), end, 3, "2013-03-31"},
        {"leap year", CPDate(2012, 1, 31), CPDate(2012, 12, 31), 2, "2012-02-29"},
        {"start after end", CPDate(2014, 1, 1), end, 1, "2013-12-31"},
        {"over the year end", CPDate(2013, 7, 1), CPDate(2014, 6, 30), 7, "2014-01-31"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Period n, counted from 1, ends on the last day of the month n - 1 months after the
        // start: from 2013-07-01, n = 7 gives 2014-01-31. The day of the start must not spill
        // over, or January 31 plus a month would land in March. A result past the end date becomes
        // the end date, and n below 1 gives an empty text.
        EXPECT_EQ(FormatPeriodText(c.start, c.end, c.n), c.text);
    }
    // Starting in mid-month still gives January whole, but March is left out, as its last day
    // comes after 2013-03-01. The list does not cut a period to the end date as FormatPeriodText
    // does.
    EXPECT_EQ(BuildPeriodList(CPDate(2013, 1, 15), CPDate(2013, 3, 1)), "2013-01-31\t2013-02-28");
    EXPECT_EQ(BuildPeriodList(CPDate(2014, 1, 1), end), "");
    // A date that was never set gives an empty list, as does a start after the end.
    EXPECT_EQ(BuildPeriodList(CPDate(), end), "");
}

TEST_F(DataFoldersTest, RemoveFolderKeepsSubfoldersAndNeverFollowsLinks) {
    home.folder.Write("target/keep.txt", "kept");
    home.folder.Write("f/a.txt", "a");
    home.folder.Write("f/sub/b.txt", "b");
    ASSERT_EQ(symlink(home.Native("target").c_str(), home.Native("f/link").c_str()), 0);
    // False because "sub" keeps the folder from being empty, though what could be deleted has
    // been.
    EXPECT_FALSE(RemoveFolder(Root() + "f/"));
    // The files and the link went, the subfolder and the link's target stay.
    EXPECT_FALSE(home.folder.Exists("f/a.txt"));
    EXPECT_FALSE(home.folder.Exists("f/link"));
    EXPECT_TRUE(home.folder.Exists("f/sub/b.txt"));
    EXPECT_EQ(home.folder.Read("target/keep.txt"), "kept");

    std::filesystem::remove_all(home.Native("f/sub"));
    // With the subfolder gone, nothing is left inside and the same call now succeeds.
    EXPECT_TRUE(RemoveFolder(Root() + "f/"));
    EXPECT_FALSE(home.folder.Exists("f"));

    // A folder that is a link goes as the link.
    ASSERT_EQ(symlink(home.Native("target").c_str(), home.Native("linked").c_str()), 0);
    // The path ends in a slash, which makes the system follow a link to its target; the link
    // itself has to be named without it.
    EXPECT_TRUE(RemoveFolder(Root() + "linked/"));
    EXPECT_FALSE(home.folder.Exists("linked"));
    EXPECT_EQ(home.folder.Read("target/keep.txt"), "kept");
}

// A link put in the place of the folder while its files go (another
// user's, to his victim's folder) leads nowhere: the files are deleted by
// their names in the folder held open, and the link goes as the link.
TEST_F(DataFoldersTest, RemoveFolderNeverFollowsALinkPlantedMeanwhile) {
    for (const char* name : {"a.txt", "b.txt", "c.txt"}) {
        home.folder.Write(std::string("f/") + name, "ours");
        home.folder.Write(std::string("victim/") + name, "victim's");
    }
    bool planted = false;
    // Called before the delete is carried out, so the swap falls between the opening of the folder
    // and the removal of a.txt. Returning 0 lets the delete proceed. The flag keeps the swap from
    // being tried twice.
    filesys::SetFaultHook([&](filesys::Operation operation, const CString& path) {
        if (!planted && operation == filesys::Operation::kDeleteFile && path == Root() + "f/a.txt") {
            planted = true;
            std::filesystem::rename(home.Native("f"), home.Native("moved"));
            std::filesystem::create_directory_symlink(home.Native("victim"), home.Native("f"));
        }
        return 0;
    });
    const bool removed = RemoveFolder(Root() + "f/");
    // The hook refers to local variables of this test and must be gone before they are.
    filesys::SetFaultHook({});
    // Shows that the swap really took place; without it the victim's files would prove nothing.
    EXPECT_TRUE(planted);
    EXPECT_FALSE(removed);  // the folder held is no longer under its name
    for (const char* name : {"a.txt", "b.txt", "c.txt"})
        EXPECT_EQ(home.folder.Read(std::string("victim/") + name), "victim's") << name;
}

TEST_F(DataFoldersTest, RemoveFolderStopsAtAFileThatCannotGo) {
    home.folder.Write("g/a.txt", "a");
    home.folder.Write("g/b.txt", "b");
    // On POSIX systems the right to delete lies with the folder, not the file, so the system
    // itself would let b.txt go. The refusal comes from RemoveFolder heeding the read-only mode.
    ASSERT_EQ(chmod(home.Native("g/b.txt").c_str(), 0444), 0);  // read-only
    EXPECT_FALSE(RemoveFolder(Root() + "g/"));
    // Nothing is said of a.txt, whose fate depends on which file is reached first.
    EXPECT_TRUE(home.folder.Exists("g/b.txt"));
    EXPECT_TRUE(home.folder.Exists("g"));
}

TEST_F(DataFoldersTest, RemoveFolderLeavesTheFolderItWorksIn) {
    home.folder.Write("w/a.txt", "a");
    // The current folder belongs to the whole process, so the removal has to move it out of "w"
    // first, to the parent.
    ASSERT_TRUE(filesys::SetCurrentFolder(Root() + "w"));
    EXPECT_TRUE(RemoveFolder(Root() + "w/"));
    EXPECT_FALSE(home.folder.Exists("w"));
    CString current = filesys::GetCurrentFolder();
    // Root() ends in a slash, so the current folder gets one too before the two are compared.
    AddBackslash(current);
    EXPECT_EQ(current, Root());
}

}  // namespace
