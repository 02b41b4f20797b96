// The group backup's answers to the engine, hook by hook: which submodule a
// restore takes, what it asks, the names it maps, the archive types it
// reads and the company folders it removes again.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "GroupBackupSupport.h"

namespace groupbackuptest {
namespace {

namespace fs = std::filesystem;

// One row of the decision table: the folders on disk, the archived names, the scripted answers and
// the outcome. In expected, 6 takes the submodule, 7 skips it and 2 gives up the restore.
struct SubmoduleCase {
    const char* name;
    bool companyFolders;
    const char* orgNr;        // of the open group (client folder)
    // Fields separated by tabs: the company's number, its name and, in rows for a client folder, a
    // third field. The name may be missing, as in "NoCompanyName".
    const char* module;
    const char* submodule;
    bool listFilePresent;     // "BOLAG.BIN" in the company folder
    bool destinationPresent;  // the group folder holds a file
    bool restoreAll;
    std::vector<int> answers;
    int expected;
    const char* firstText;  // null: no box
    size_t boxes;
    // Counts closings only: a missing list file is taken with 6 yet leaves this at 0.
    int counted;
};

class RestoreSubmoduleDecision : public ::testing::TestWithParam<SubmoduleCase> {};

TEST_P(RestoreSubmoduleDecision, AnswersAsksAndCounts) {
    const SubmoduleCase& c = GetParam();
    TempFolder dir;
    CScriptedMessageOutput messages;
    // Rows with a box but no answers, such as "CompanyWithoutNumber", expect a notice and not a
    // question.
    for (int answer : c.answers) messages.QueueAnswer(answer);
    FakeHost host;
    const fs::path data = dir.Path() / "data";
    // ClientPlace keeps the folder 5560000001 whatever orgNr says, so the client rows vary the
    // number being compared and not the place on disk.
    host.place = c.companyFolders ? CompanyPlace(data) : ClientPlace(data, c.orgNr);
    // Written in lower case while the rows ask for "BOLAG.BIN" or "Bolag.bin": the list file has
    // to be found whatever its case, and "ListFilePresent" then keeps the existing one.
    if (c.listFilePresent) WriteFile(data / "5560000001" / "bolag.bin", "#BOLAG Alfa\r\n");
    if (c.destinationPresent) {
        // The same closing lies directly in the company folder in one layout and below "Samtrak"
        // in the other. A single file in it is enough to bring the second question.
        const fs::path group = c.companyFolders ? data / "5560000001" / "Bokslut 2014"
                                                : data / "5560000001" / "Samtrak" / "Bokslut 2014";
        WriteFile(group / "Koncern.txt", "ändrad");
    }
    CBackup restore(CPBackup::kModeRestore, host);
    restore.SetRestoreAll(c.restoreAll);
    EXPECT_EQ(restore.AskRestoreSubmodule(c.module, c.submodule), c.expected);
    ASSERT_EQ(messages.boxes.size(), c.boxes);
    // A null firstText means no box is expected, so there is no text to compare; the check for an
    // empty list guards the index.
    if (c.firstText) {
        ASSERT_FALSE(messages.boxes.empty());
        EXPECT_EQ(messages.boxes[0].text, c.firstText);
    }
    EXPECT_EQ(restore.GetRestoredCount(), c.counted);
}

// The archived module name with number and name. The question turns them round, giving 'Alfa AB
// 5560000001', and shows the number alone when there is no name.
constexpr const char* kAlfa = "5560000001\tAlfa AB";
constexpr const char* kAlfaClient = "5560000001\tAlfa AB\t5560000001";
constexpr const char* kAsk = "Ska bokslutet 'Bokslut 2014' för bolaget 'Alfa AB 5560000001' återställas?";
constexpr const char* kAskNoName = "Ska bokslutet 'Bokslut 2014' för bolaget '5560000001' återställas?";

// "ExistingYesNo" shows the full path: answer 1 accepts the closing, the file on disk brings a
// second box, and answer 2 there gives 7 with nothing counted. "RestoreAll" has the same file on
// disk but asks neither question and counts 1. The name ".." is refused even then, since as a path
// it would lead out of the company folder.
INSTANTIATE_TEST_SUITE_P(
    Table, RestoreSubmoduleDecision,
    ::testing::Values(
        SubmoduleCase{"ClientForeignNumber", false, "5560000001", "5569999999\tAnnan AB\tx", "Bokslut 2014", false,
                      false, false, {}, 7, nullptr, 0, 0},
        SubmoduleCase{"ClientWithoutNumber", false, "", kAlfaClient, "Bokslut 2014", false, false, false, {}, 7,
                      nullptr, 0, 0},
        SubmoduleCase{"ClientNumberInOtherCase", false, "abc1", "ABC1\tAlfa AB\tx", "Bokslut 2014", false, false,
                      false, {1}, 6, "Ska bokslutet 'Bokslut 2014' för bolaget 'Alfa AB ABC1' återställas?", 1, 1},
        SubmoduleCase{"ClientListFile", false, "5560000001", kAlfaClient, "BOLAG.BIN", false, false, false, {}, 7,
                      nullptr, 0, 0},
        SubmoduleCase{"CompanyWithoutNumber", true, "", "\tAlfa AB", "Bokslut 2014", false, false, false, {}, 7,
                      "Bokslutet kan inte återställas eftersom det saknar organisationsnummer.", 1, 0},
        SubmoduleCase{"ListFileMissing", true, "", kAlfa, "BOLAG.BIN", false, false, false, {}, 6, nullptr, 0, 0},
        SubmoduleCase{"ListFilePresent", true, "", kAlfa, "Bolag.bin", true, false, false, {}, 7, nullptr, 0, 0},
        SubmoduleCase{"RestoreAll", true, "", kAlfa, "Bokslut 2014", false, true, true, {}, 6, nullptr, 0, 1},
        SubmoduleCase{"Yes", true, "", kAlfa, "Bokslut 2014", false, false, false, {1}, 6, kAsk, 1, 1},
        SubmoduleCase{"No", true, "", kAlfa, "Bokslut 2014", false, false, false, {2}, 7, kAsk, 1, 0},
        SubmoduleCase{"Cancel", true, "", kAlfa, "Bokslut 2014", false, false, false, {3}, 2, kAsk, 1, 0},
        SubmoduleCase{"NoCompanyName", true, "", "5560000001", "Bokslut 2014", false, false, false, {1}, 6,
                      kAskNoName, 1, 1},
        SubmoduleCase{"ExistingYesYes", true, "", kAlfa, "Bokslut 2014", false, true, false, {1, 1}, 6, kAsk, 2, 1},
        SubmoduleCase{"ExistingYesNo", true, "", kAlfa, "Bokslut 2014", false, true, false, {1, 2}, 7, kAsk, 2, 0},
        SubmoduleCase{"ExistingYesCancel", true, "", kAlfa, "Bokslut 2014", false, true, false, {1, 3}, 2, kAsk, 2,
                      0},
        SubmoduleCase{"ExistingInClientFolder", false, "5560000001", kAlfaClient, "Bokslut 2014", false, true, false,
                      {1, 2}, 7, kAsk, 2, 0},
        SubmoduleCase{"GroupNameNoFolderName", true, "", kAlfa, "..", false, false, true, {}, 7,
                      "Bokslutet '..' i säkerhetskopian har inget giltigt katalognamn och återställs inte.", 1, 0}),
    [](const auto& info) { return std::string(info.param.name); });

// The first answer accepts the closing and the second accepts losing changed data; both are needed
// before the result is 6.
TEST(RestoreSubmoduleQuestion, TheSecondQuestionNamesTheGroupAndDefaultsToNo) {
    TempFolder dir;
    CScriptedMessageOutput messages;
    messages.QueueAnswer(1);
    messages.QueueAnswer(1);
    FakeHost host;
    host.place = CompanyPlace(dir.Path() / "data");
    // The only file lies in a subfolder, so the closing counts as existing even with no file
    // directly in its own folder.
    WriteFile(dir.Path() / "data" / "5560000001" / "Bokslut 2014" / "BIN" / "SAMKDATA.BIN", "x");
    CBackup restore(CPBackup::kModeRestore, host);
    ASSERT_EQ(restore.AskRestoreSubmodule("5560000001", "Bokslut 2014"), 6);
    ASSERT_EQ(messages.boxes.size(), 2u);
    EXPECT_EQ(messages.boxes[1].text, "Bokslutet 'Bokslut 2014' för bolaget '5560000001' finns redan. Vid "
                                      "återställning kommer ändrad data att gå förlorad. Fortsätt ändå?");
    EXPECT_EQ(messages.boxes[1].captions, "Ja;Nej;Avbryt");
    // Button 2 is "Nej", so Enter does not overwrite anything, while Escape gives 3, "Avbryt",
    // which abandons the restore.
    EXPECT_EQ(messages.boxes[1].defaultButton, 2);
    EXPECT_EQ(messages.boxes[1].escapeResult, 3);
}

// One archived name and what it becomes in each layout; separators are backslashes, as in the
// archive.
struct NameCase {
    const char* archived;
    const char* intoCompanyFolders;
    const char* intoClientFolder;
};

// Into company folders a leading "Samtrak\" is cut off whatever its case, so "SAMTRAK\a.txt"
// becomes "a.txt". Into a client folder the prefix is added only where it is missing, and one
// already there keeps its own case.
TEST(RestoredNames, EachLayoutTakesTheOthersNames) {
    const NameCase cases[] = {
        {"Samtrak\\Bokslut\\BIN\\SAMKDATA.BIN", "Bokslut\\BIN\\SAMKDATA.BIN", "Samtrak\\Bokslut\\BIN\\SAMKDATA.BIN"},
        {"SAMTRAK\\a.txt", "a.txt", "SAMTRAK\\a.txt"},
        {"samTrak\\a.txt", "a.txt", "samTrak\\a.txt"},
        {"Bokslut\\a.txt", "Bokslut\\a.txt", "Samtrak\\Bokslut\\a.txt"},
        {"BOLAG.BIN", "BOLAG.BIN", "Samtrak\\BOLAG.BIN"},
        // Seven letters and no separator, or the name alone, is no prefix.
        {"Samtrak", "Samtrak", "Samtrak\\Samtrak"},
        {"Samtraka\\x", "Samtraka\\x", "Samtrak\\Samtraka\\x"},
    };
    TempFolder dir;
    FakeHost company;
    company.place = CompanyPlace(dir.Path());
    FakeHost client;
    client.place = ClientPlace(dir.Path());
    CBackup intoCompany(CPBackup::kModeRestore, company);
    CBackup intoClient(CPBackup::kModeRestore, client);
    for (const NameCase& c : cases) {
        SCOPED_TRACE(c.archived);
        EXPECT_EQ(intoCompany.MapRestoredName(c.archived), c.intoCompanyFolders);
        EXPECT_EQ(intoClient.MapRestoredName(c.archived), c.intoClientFolder);
    }
}

// The first argument is the archive's type and the second the type the engine expects. Only the
// pair 17026 and 17027 passes; the neighbours 17025 and 17028 are refused, so this is no range
// check.
TEST(ArchiveTypes, OnlyTheOlderGroupBackupTypeIsAcceptedBesidesTheOwn) {
    FakeHost host;
    CBackup restore(CPBackup::kModeRestore, host);
    EXPECT_TRUE(restore.AcceptArchiveType(17026, 17027));
    EXPECT_FALSE(restore.AcceptArchiveType(17025, 17027));
    EXPECT_FALSE(restore.AcceptArchiveType(17028, 17027));
    EXPECT_FALSE(restore.AcceptArchiveType(17006, 17027));
    // Only for the group backup's own type.
    EXPECT_FALSE(restore.AcceptArchiveType(17026, 17006));
}

// An empty files list stands for a company folder that exists but holds nothing.
struct FolderCase {
    const char* name;
    std::vector<std::string> files;  // below the company folder
    bool removed;
};

// The temporary name marks a list file that has not got its final name yet. A folder goes only
// when that is its sole content, so restored closings, stray files and finished list files are
// kept.
TEST(UnfinishedCompanyFolder, OnlyAFolderWithNothingButTheTemporaryListFileGoes) {
    const FolderCase cases[] = {
        {"OnlyTheTemporaryListFile", {"~PBTMP~BOLAG.BIN~PBTMP~"}, true},
        {"AndAFile", {"~PBTMP~BOLAG.BIN~PBTMP~", "x.txt"}, false},
        {"AndAGroup", {"~PBTMP~BOLAG.BIN~PBTMP~", "Bokslut/BIN/SAMKDATA.BIN"}, false},
        {"TheFinalListFile", {"BOLAG.BIN"}, false},
        {"Empty", {}, false},
    };
    for (const FolderCase& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder dir;
        const fs::path company = dir.Path() / "data" / "5560000001";
        // Created explicitly because the "Empty" row writes no file that would bring the folder
        // into being.
        fs::create_directories(company);
        for (const std::string& file : c.files) WriteFile(company / file, "x");
        // The result is true for kept folders as well, so it does not tell whether the folder was
        // removed; the check on disk below does.
        EXPECT_TRUE(CBackup::RemoveUnfinishedCompanyFolder(Folder(company)));
        EXPECT_EQ(!fs::exists(company), c.removed);
    }
}

// Works on the data folder as a whole: the two companies holding only the temporary list file
// disappear, and the one with its final "BOLAG.BIN" stays.
TEST(UnfinishedCompanyFolder, TheRestoresEndRemovesEveryUnfinishedFolder) {
    TempFolder dir;
    const fs::path data = dir.Path() / "data";
    WriteFile(data / "5560000001" / "~PBTMP~BOLAG.BIN~PBTMP~", "x");
    WriteFile(data / "5560000002" / "~PBTMP~BOLAG.BIN~PBTMP~", "x");
    WriteFile(data / "5560000003" / "BOLAG.BIN", "x");
    FakeHost host;
    host.place = CompanyPlace(data);
    CBackup restore(CPBackup::kModeRestore, host);
    EXPECT_EQ(restore.OnRestoreWritten(Folder(data)), 1);
    EXPECT_FALSE(fs::exists(data / "5560000001"));
    EXPECT_FALSE(fs::exists(data / "5560000002"));
    EXPECT_TRUE(fs::exists(data / "5560000003" / "BOLAG.BIN"));
}

TEST(GroupBackupMessages, TheHooksSayWhatTheUserMustKnow) {
    FakeHost host;
    CScriptedMessageOutput messages;
    CBackup backup(CPBackup::kModeBackup, host);
    backup.OnTargetWriteProtected("/media/skiva/");
    backup.OnWrongArchiveType(17006);
    // Without a file name there is only the general read error, and the answer is to abort with no
    // scripted answer used.
    EXPECT_EQ(backup.OnReadError(nullptr), IDABORT);
    // With a file name the user gets a choice. Answer 2 brings one more box saying that the backup
    // is being stopped, so the four calls give five texts.
    messages.QueueAnswer(2);  // Avbryt
    EXPECT_EQ(backup.OnReadError("/arkiv/K_1.PBU"), IDABORT);
    // Listed in the order the boxes appear, since the vectors are compared element by element. The
    // type number 17006 does not show in the second text.
    const std::vector<std::string> expected{
        "Disketten eller katalogen '/media/skiva/' är skrivskyddad.",
        "Säkerhetskopian är av fel typ och kan inte återställas i den aktuella databasen.",
        "Läsfel. Kontrollera att inte något annat program har datafilerna öppna.",
        "Pelgo Saldex kan inte läsa filen '/arkiv/K_1.PBU'. Kontrollera att inte något annat program har filen öppen.",
        "Säkerhetskopieringen avbryts.",
    };
    std::vector<std::string> texts;
    for (const auto& box : messages.boxes) texts.push_back(box.text.str());
    EXPECT_EQ(texts, expected);
    // Nothing is queued for these two hooks: they answer yes without a scripted choice.
    EXPECT_EQ(backup.AskRestoreFile("/mal/", "a.txt"), IDYES);
    EXPECT_EQ(backup.AskCreateTarget("/mal/"), IDYES);
}

}  // namespace
}  // namespace groupbackuptest
