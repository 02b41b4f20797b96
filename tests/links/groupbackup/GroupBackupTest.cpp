// The group backup and restore on data folders of both layouts: what a
// backup holds, what a restore brings back and asks, round trips between
// the layouts, and archives a restore must refuse.
#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <string>
#include <vector>

#include "FaultHookGuard.h"
#include "GroupBackupSupport.h"
#include "platform/File.h"
#include "shell/group/DataFolders.h"
#include "shell/group/RestoreWork.h"

namespace groupbackuptest {
namespace {

namespace fs = std::filesystem;

class GroupBackupRun : public ::testing::Test {
protected:
    TempFolder dir;
    CScriptedMessageOutput messages;
    FakeHost host;

    fs::path Root() const { return dir.Path(); }
    fs::path Archive() const { return Root() / "arkiv" / "Arkiv.PBU"; }

    // A backup into Archive(): the save dialog answers it.
    void Backup() {
        fs::create_directories(Archive().parent_path());
        ScriptedBackupUi ui;
        ui.files.push_back(P(Archive()));
        CBackup backup(CPBackup::kModeBackup, host);
        backup.Run(false);
    }
    // A restore of Archive() with the queued answers to its questions.
    int Restore(bool all, std::vector<int> answers = {}, const fs::path& archive = fs::path()) {
        for (int answer : answers) messages.QueueAnswer(answer);
        ScriptedBackupUi ui;
        ui.files.push_back(P(archive.empty() ? Archive() : archive));
        CBackup restore(CPBackup::kModeRestore, host);
        restore.Run(all);
        return restore.GetRestoredCount();
    }
    std::vector<std::string> Texts() const {
        std::vector<std::string> texts;
        for (const auto& box : messages.boxes) texts.push_back(box.text.str());
        return texts;
    }
};

TEST_F(GroupBackupRun, CompanyFoldersBackUpEveryCompanyWithItsListFileAndGroups) {
    WriteCompanyLayout(Root() / "data");
    host.place = CompanyPlace(Root() / "data");
    host.lastPath = Folder(Root() / "senast");
    Backup();
    ASSERT_EQ(host.choiceKinds, std::vector<bool>{true});
    const std::vector<IndexedModule> expected{
        {"5560000001\tAlfa AB", {"BOLAG.BIN", "Bokslut 2013", "Bokslut 2014"}},
        {"5560000002\tBeta AB", {"BOLAG.BIN", "Koncern"}},
        // A company without group folders still counts.
        {"5560000003\tGamma AB", {"BOLAG.BIN"}},
    };
    EXPECT_EQ(ReadIndex(Archive()), expected);
    EXPECT_EQ(Texts(), std::vector<std::string>{"Säkerhetskopieringen är klar."});
    // Each group was opened and closed before it was copied.
    EXPECT_EQ(host.taken.size(), 3u);
    // The last backup folder is where the archive went.
    EXPECT_EQ(host.lastPath, Folder(Root() / "arkiv"));
}

TEST_F(GroupBackupRun, ACompanyChoiceBacksUpOnlyTheChosenFolders) {
    WriteCompanyLayout(Root() / "data");
    host.place = CompanyPlace(Root() / "data");
    host.selection = CString("5560000002\t5560000003");
    Backup();
    const std::vector<IndexedModule> expected{
        {"5560000002\tBeta AB", {"BOLAG.BIN", "Koncern"}},
        {"5560000003\tGamma AB", {"BOLAG.BIN"}},
    };
    EXPECT_EQ(ReadIndex(Archive()), expected);
}

TEST_F(GroupBackupRun, ACancelledCompanyChoiceWritesNothingAndAsksForNoTarget) {
    WriteCompanyLayout(Root() / "data");
    host.place = CompanyPlace(Root() / "data");
    host.selection.reset();
    host.lastPath = "/tidigare/";
    fs::create_directories(Archive().parent_path());
    ScriptedBackupUi ui;
    ui.files.push_back(P(Archive()));
    CBackup backup(CPBackup::kModeBackup, host);
    backup.Run(false);
    EXPECT_TRUE(ui.fileCalls.empty());
    EXPECT_TRUE(fs::is_empty(Archive().parent_path()));
    EXPECT_TRUE(messages.boxes.empty());
    EXPECT_EQ(host.lastPath, "/tidigare/");
}

TEST_F(GroupBackupRun, TheClientFolderBacksUpItsOneCompanyUnderItsNumber) {
    WriteClientLayout(Root() / "klienter");
    // Another client beside it is not part of this backup.
    WriteGroup(Root() / "klienter" / "5560000009" / "Samtrak" / "Annan", 9);
    host.place = ClientPlace(Root() / "klienter");
    Backup();
    EXPECT_TRUE(host.choiceKinds.empty());
    const std::vector<IndexedModule> expected{
        {"5560000001\tAlfa AB\t5560000001", {"Bokslut 2013", "Bokslut 2014"}},
    };
    EXPECT_EQ(ReadIndex(Archive()), expected);
    // Outside the company folders no group is opened on the way.
    EXPECT_TRUE(host.taken.empty());
}

TEST_F(GroupBackupRun, AnEmptyCompanyRootSaysThereWasNoDataAndWritesNothing) {
    fs::create_directories(Root() / "data");
    host.place = CompanyPlace(Root() / "data");
    host.lastPath = "/tidigare/";
    Backup();
    EXPECT_EQ(Texts(), std::vector<std::string>{"Det fanns ingen data"});
    EXPECT_EQ(messages.beeps, 1);
    EXPECT_FALSE(fs::exists(Archive()));
    EXPECT_EQ(host.lastPath, "/tidigare/");
    EXPECT_EQ(host.lastPathWrites, 0);
}

TEST_F(GroupBackupRun, AGroupHeldByAnotherProcessIsLeftOut) {
    WriteCompanyLayout(Root() / "data");
    host.place = CompanyPlace(Root() / "data");
    host.heldGroups.insert(Folder(Root() / "data" / "5560000001" / "Bokslut 2014").str());
    Backup();
    const std::vector<IndexedModule> modules = ReadIndex(Archive());
    ASSERT_EQ(modules.size(), 3u);
    EXPECT_EQ(modules[0].submodules, (std::set<std::string>{"BOLAG.BIN", "Bokslut 2013"}));
    EXPECT_EQ(modules[1].submodules, (std::set<std::string>{"BOLAG.BIN", "Koncern"}));
}

TEST_F(GroupBackupRun, TheVolumeSizeSettingSplitsTheArchiveAndItStillRestores) {
    WriteCompanyLayout(Root() / "data");
    // A group larger than one megabyte of bytes that do not shrink.
    WriteFile(Root() / "data" / "5560000002" / "Koncern" / "BIN" / "stor.bin", Noise(2'500'000, 77));
    host.place = CompanyPlace(Root() / "data");
    host.volumeMegabytes = 1;
    Backup();
    EXPECT_TRUE(fs::exists(Root() / "arkiv" / "Arkiv#2.PBU"));
    EXPECT_TRUE(fs::exists(Root() / "arkiv" / "Arkiv#3.PBU"));
    EXPECT_LE(fs::file_size(Archive()), 1024u * 1024u);
    host.place = CompanyPlace(Root() / "ny");
    EXPECT_EQ(Restore(true), 3);
    const TreePicture restored = PictureOf(Root() / "ny");
    TreePicture source = PictureOf(Root() / "data");
    // A folder that holds no group data file is not backed up.
    source.erase("5560000003/Dokument/");
    source.erase("5560000003/Dokument/notering.txt");
    for (const auto& [path, bytes] : source) {
        const auto it = restored.find(path);
        EXPECT_TRUE(it != restored.end() && it->second == bytes) << path;
    }
    for (const auto& [path, bytes] : restored) EXPECT_TRUE(source.count(path)) << path;
}

TEST_F(GroupBackupRun, TheFileDialogStartsInTheLastBackupFolder) {
    WriteCompanyLayout(Root() / "data");
    host.place = CompanyPlace(Root() / "data");
    host.lastPath = Folder(Root() / "senast");
    fs::create_directories(Root() / "senast");
    fs::create_directories(Archive().parent_path());
    ScriptedBackupUi ui;
    ui.files.push_back(std::nullopt);
    CBackup backup(CPBackup::kModeBackup, host);
    backup.Run(false);
    ASSERT_EQ(ui.fileCalls.size(), 1u);
    EXPECT_EQ(ui.fileCalls[0].startFolder, Folder(Root() / "senast"));
    // A cancelled choice leaves the folder as it was.
    EXPECT_EQ(host.lastPathWrites, 0);
}

// Round trips ------------------------------------------------------------------

struct RoundTripCase {
    const char* name;
    bool fromCompanyFolders;
    bool toCompanyFolders;
};

class GroupBackupRoundTrip : public GroupBackupRun, public ::testing::WithParamInterface<RoundTripCase> {};

TEST_P(GroupBackupRoundTrip, EveryGroupComesBackByteForByte) {
    const RoundTripCase& c = GetParam();
    if (c.fromCompanyFolders) {
        WriteCompanyLayout(Root() / "kalla");
        host.place = CompanyPlace(Root() / "kalla");
    } else {
        WriteClientLayout(Root() / "kalla");
        host.place = ClientPlace(Root() / "kalla");
    }
    Backup();
    messages.boxes.clear();
    host.place = c.toCompanyFolders ? CompanyPlace(Root() / "mal") : ClientPlace(Root() / "mal");
    const int restored = Restore(true);
    SCOPED_TRACE(::testing::PrintToString(Texts()));

    // The groups of the company 5560000001 as they lie in either layout.
    const fs::path sourceGroups = c.fromCompanyFolders ? Root() / "kalla" / "5560000001"
                                                       : Root() / "kalla" / "5560000001" / "Samtrak";
    const fs::path targetGroups = c.toCompanyFolders ? Root() / "mal" / "5560000001"
                                                     : Root() / "mal" / "5560000001" / "Samtrak";
    for (const char* group : {"Bokslut 2013", "Bokslut 2014"}) {
        SCOPED_TRACE(group);
        const TreePicture source = PictureOf(sourceGroups / group);
        ASSERT_FALSE(source.empty());
        EXPECT_EQ(PictureOf(targetGroups / group), source);
    }
    if (c.fromCompanyFolders && c.toCompanyFolders) {
        TreePicture source = PictureOf(Root() / "kalla");
        source.erase("5560000003/Dokument/");
        source.erase("5560000003/Dokument/notering.txt");
        EXPECT_EQ(PictureOf(Root() / "mal"), source);
        EXPECT_EQ(restored, 3);
    } else if (c.toCompanyFolders) {
        // The company folder gets its list file from the module's name.
        EXPECT_EQ(TempFolder::ReadText((targetGroups / "BOLAG.BIN").string()),
                  FormatBolagRecord("BOLAG", "Alfa AB").str());
        EXPECT_EQ(restored, 2);
    } else {
        // A client folder takes only its own company, and no list file.
        EXPECT_FALSE(fs::exists(targetGroups / "BOLAG.BIN"));
        EXPECT_FALSE(fs::exists(Root() / "mal" / "5560000002"));
        EXPECT_EQ(restored, 2);
    }
    EXPECT_EQ(Texts().back(),
              "Återställningen av säkerhetskopian är klar. " + std::to_string(restored) + " bokslut har återställts.");
    // Restored groups in the company folders are read once.
    EXPECT_EQ(host.received.size(), c.toCompanyFolders ? static_cast<size_t>(restored) : 0u);
    // No temporary name is left anywhere.
    for (const auto& [path, bytes] : PictureOf(Root() / "mal")) EXPECT_EQ(path.find("~PBTMP~"), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(Layouts, GroupBackupRoundTrip,
                         ::testing::Values(RoundTripCase{"CompanyToCompany", true, true},
                                           RoundTripCase{"ClientToClient", false, false},
                                           RoundTripCase{"CompanyToClient", true, false},
                                           RoundTripCase{"ClientToCompany", false, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// Restores with questions ---------------------------------------------------------

TEST_F(GroupBackupRun, CancelKeepsWhatWasRestoredAndShowsNoSuccess) {
    WriteCompanyLayout(Root() / "data");
    host.place = CompanyPlace(Root() / "data");
    Backup();
    host.place = CompanyPlace(Root() / "ny");
    messages.boxes.clear();
    // "Bokslut 2013": Ja; "Bokslut 2014": Avbryt.
    const int restored = Restore(false, {1, 3});
    EXPECT_EQ(restored, 1);
    ASSERT_EQ(messages.boxes.size(), 2u);
    EXPECT_EQ(Texts()[0], "Ska bokslutet 'Bokslut 2013' för bolaget 'Alfa AB 5560000001' återställas?");
    EXPECT_EQ(messages.boxes[0].captions, "Ja;Nej;Avbryt");
    EXPECT_EQ(messages.boxes[0].defaultButton, 1);
    EXPECT_EQ(messages.boxes[0].escapeResult, 3);
    EXPECT_EQ(PictureOf(Root() / "ny" / "5560000001" / "Bokslut 2013"),
              PictureOf(Root() / "data" / "5560000001" / "Bokslut 2013"));
    EXPECT_FALSE(fs::exists(Root() / "ny" / "5560000001" / "Bokslut 2014"));
    EXPECT_FALSE(fs::exists(Root() / "ny" / "5560000002"));
    EXPECT_TRUE(fs::exists(Root() / "ny" / "5560000001" / "BOLAG.BIN"));
    for (const auto& [path, bytes] : PictureOf(Root() / "ny")) EXPECT_EQ(path.find("~PBTMP~"), std::string::npos);
    EXPECT_EQ(host.lastPathWrites, 1);  // the backup's only
}

TEST_F(GroupBackupRun, AnExistingGroupIsAskedForAgainAndNoKeepsIt) {
    WriteCompanyLayout(Root() / "data");
    host.place = CompanyPlace(Root() / "data");
    Backup();
    // The target already holds a changed "Bokslut 2013".
    WriteFile(Root() / "ny" / "5560000001" / "Bokslut 2013" / "ändrad.txt", "ändrad");
    WriteFile(Root() / "ny" / "5560000001" / "BOLAG.BIN", FormatBolagRecord("BOLAG", "Alfa Ny AB").str());
    host.place = CompanyPlace(Root() / "ny");
    messages.boxes.clear();
    // 2013: Ja, then Nej to the second question; 2014: Ja; Koncern: Nej.
    EXPECT_EQ(Restore(false, {1, 2, 1, 2}), 1);
    ASSERT_EQ(messages.boxes.size(), 5u);
    EXPECT_EQ(Texts()[1], "Bokslutet 'Bokslut 2013' för bolaget 'Alfa AB 5560000001' finns redan. Vid återställning "
                          "kommer ändrad data att gå förlorad. Fortsätt ändå?");
    EXPECT_EQ(messages.boxes[1].defaultButton, 2);
    EXPECT_EQ(Texts()[4], "Återställningen av säkerhetskopian är klar. 1 bokslut har återställts.");
    EXPECT_EQ(TempFolder::ReadText((Root() / "ny" / "5560000001" / "Bokslut 2013" / "ändrad.txt").string()), "ändrad");
    EXPECT_FALSE(fs::exists(Root() / "ny" / "5560000001" / "Bokslut 2013" / "BIN"));
    // An existing company list file is never replaced.
    EXPECT_EQ(TempFolder::ReadText((Root() / "ny" / "5560000001" / "BOLAG.BIN").string()),
              FormatBolagRecord("BOLAG", "Alfa Ny AB").str());
    EXPECT_EQ(PictureOf(Root() / "ny" / "5560000001" / "Bokslut 2014"),
              PictureOf(Root() / "data" / "5560000001" / "Bokslut 2014"));
    // Beta was not restored: its folder holds only its new list file.
    EXPECT_FALSE(fs::exists(Root() / "ny" / "5560000002" / "Koncern"));
}

TEST_F(GroupBackupRun, AForeignClientArchiveRestoresNothingAndSaysSo) {
    WriteClientLayout(Root() / "klienter");
    host.place = ClientPlace(Root() / "klienter");
    Backup();
    host.place = ClientPlace(Root() / "mal", "5569999999");
    messages.boxes.clear();
    EXPECT_EQ(Restore(true), 0);
    EXPECT_EQ(Texts(), std::vector<std::string>{"Säkerhetskopian innehöll inget bokslut för detta bolag."});
    EXPECT_FALSE(fs::exists(Root() / "mal" / "5560000001" / "Samtrak" / "Bokslut 2013"));
}

// Bad input ------------------------------------------------------------------------

TEST_F(GroupBackupRun, AnArchiveOfAnotherTypeIsRefusedAndNothingChanges) {
    WriteCompanyLayout(Root() / "data");
    {
        CScriptedMessageOutput quiet;
        CPBackupEx other(CPBackup::kModeBackup, "Arkiv", 17006);
        other.SetQuiet(true);
        other.SetTargetFolder(Folder(Root() / "arkiv"));
        other.SetTargetName("Arkiv");
        fs::create_directories(Root() / "arkiv");
        other.AddModule("5560000001\tAlfa AB", Folder(Root() / "data" / "5560000001"));
        other.AddSubmodule("Bokslut 2013");
        other.AddFolder("Bokslut 2013\\*.*");
        ASSERT_EQ(other.CPBackup::Run(CString()), 1);
    }
    // The engine's own numbering after the name given.
    const fs::path archive = Root() / "arkiv" / "Arkiv1.PBU";
    ASSERT_TRUE(fs::exists(archive)) << ::testing::PrintToString(backuptest::FolderEntries((Root() / "arkiv").string()));
    host.place = CompanyPlace(Root() / "ny");
    Restore(true, {}, archive);
    ASSERT_FALSE(messages.boxes.empty());
    EXPECT_EQ(Texts()[0], "Säkerhetskopian är av fel typ och kan inte återställas i den aktuella databasen.");
    EXPECT_FALSE(fs::exists(Root() / "ny"));
}

TEST_F(GroupBackupRun, ACutVolumeLeavesTheGroupBeingRestoredAsItWasAndSaysSo) {
    WriteCompanyLayout(Root() / "data");
    WriteFile(Root() / "data" / "5560000002" / "Koncern" / "BIN" / "stor.bin", Noise(2'500'000, 78));
    host.place = CompanyPlace(Root() / "data");
    host.volumeMegabytes = 1;
    Backup();
    // The last volume loses its end: Beta's group and the index.
    const fs::path last = Root() / "arkiv" / "Arkiv#3.PBU";
    ASSERT_TRUE(fs::exists(last));
    // The index goes with the cut: the middle volume is the last one kept
    // whole, then cut inside Beta's large file.
    fs::remove(last);
    const fs::path middle = Root() / "arkiv" / "Arkiv#2.PBU";
    fs::resize_file(middle, fs::file_size(middle) / 2);
    // Beta's group as it was before the restore.
    WriteFile(Root() / "ny" / "5560000002" / "Koncern" / "gammal.txt", "gammal");
    const TreePicture before = PictureOf(Root() / "ny" / "5560000002" / "Koncern");
    host.place = CompanyPlace(Root() / "ny");
    messages.boxes.clear();
    EXPECT_EQ(Restore(true), 3);
    // The group being restored when the volume ended is as it was; the
    // groups restored before it stay, and no success is told.
    EXPECT_EQ(PictureOf(Root() / "ny" / "5560000002" / "Koncern"), before);
    EXPECT_EQ(PictureOf(Root() / "ny" / "5560000001" / "Bokslut 2014"),
              PictureOf(Root() / "data" / "5560000001" / "Bokslut 2014"));
    // The volume is named as damaged, with the groups restored before the
    // damage; no retry is offered, for the same bytes read again cannot
    // help.
    ASSERT_EQ(messages.boxes.size(), 1u) << ::testing::PrintToString(Texts());
    EXPECT_EQ(Texts()[0], "Säkerhetskopians fil '" + P(middle).str() +
                              "' är skadad. Återställningen avbryts. Följande bokslut har redan återställts: 'Bokslut "
                              "2013' för bolaget 'Alfa AB 5560000001', 'Bokslut 2014' för bolaget 'Alfa AB 5560000001'.");
    EXPECT_TRUE(messages.boxes[0].captions.IsEmpty());
    for (const auto& [path, bytes] : PictureOf(Root() / "ny")) EXPECT_EQ(path.find("~PBTMP~"), std::string::npos);
}

TEST_F(GroupBackupRun, RetryAfterAReadErrorReadsTheArchiveAgain) {
    // The archive's one volume is a file whose reading fails (an I/O error
    // at its start), as it may while another program holds it.
    fs::create_directories(Archive().parent_path());
    fs::create_symlink("/proc/self/mem", Archive());
    host.place = CompanyPlace(Root() / "ny");
    // "Försök igen": the archive is chosen and read again, and fails again;
    // "Avbryt".
    messages.QueueAnswer(1);
    messages.QueueAnswer(2);
    ScriptedBackupUi ui;
    ui.files.push_back(P(Archive()));
    ui.files.push_back(P(Archive()));
    CBackup restore(CPBackup::kModeRestore, host);
    restore.Run(true);
    const std::string cannotRead = "Pelgo Saldex kan inte läsa filen '" + P(Archive()).str() +
                                   "'. Kontrollera att inte något annat program har filen öppen.";
    EXPECT_EQ(Texts(), (std::vector<std::string>{cannotRead, cannotRead, "Återställningen avbryts."}));
    ASSERT_FALSE(messages.boxes.empty());
    EXPECT_EQ(messages.boxes[0].captions, "&Försök igen;Avbryt");
    EXPECT_EQ(messages.boxes[0].escapeResult, 2);
    EXPECT_FALSE(fs::exists(Root() / "ny" / "5560000001"));
}

TEST_F(GroupBackupRun, ACutIndexIsDamageAndOffersNoRetry) {
    WriteCompanyLayout(Root() / "data");
    host.place = CompanyPlace(Root() / "data");
    Backup();
    // The archive's one volume cut inside its index.
    fs::resize_file(Archive(), fs::file_size(Archive()) - 3);
    host.place = CompanyPlace(Root() / "ny");
    messages.boxes.clear();
    Restore(true);
    EXPECT_EQ(Texts(), std::vector<std::string>{"Säkerhetskopians fil '" + P(Archive()).str() +
                                                "' är skadad. Återställningen avbryts. Inget bokslut har återställts."});
    EXPECT_FALSE(fs::exists(Root() / "ny" / "5560000001"));
}

// A restore at work (its marker held, here by this test) keeps its folder
// beside the group to itself: a listing leaves it alone, and neither it
// nor its marker is a group of a backup made meanwhile.
TEST_F(GroupBackupRun, ARestoreAtWorkIsLeftAloneAndIsNoGroupOfABackup) {
    WriteCompanyLayout(Root() / "data");
    host.place = CompanyPlace(Root() / "data");
    const fs::path alfa = Root() / "data" / "5560000001";
    CRestoreWork work;
    ASSERT_TRUE(work.Begin(Folder(alfa), "Bokslut 2013"));
    const fs::path staged = fs::path(work.GetStagedFolder().str());
    WriteGroup(staged, 9);
    std::vector<std::string> hidden;
    for (const auto& entry : fs::directory_iterator(alfa))
        if (entry.path().filename().string().front() == '.') hidden.push_back(entry.path().filename().string());
    std::sort(hidden.begin(), hidden.end());
    ASSERT_EQ(hidden.size(), 2u);
    EXPECT_TRUE(IsRestoreWorkFolderName(hidden[0].c_str())) << hidden[0];
    EXPECT_TRUE(IsRestoreMarkerName(hidden[1].c_str())) << hidden[1];

    EXPECT_EQ(FindGroupFolders(Folder(alfa)), (std::vector<CString>{"Bokslut 2013", "Bokslut 2014"}));
    EXPECT_TRUE(IsGroupAccountsFolder(Folder(staged)));
    Backup();
    const std::vector<IndexedModule> expected{
        {"5560000001\tAlfa AB", {"BOLAG.BIN", "Bokslut 2013", "Bokslut 2014"}},
        {"5560000002\tBeta AB", {"BOLAG.BIN", "Koncern"}},
        {"5560000003\tGamma AB", {"BOLAG.BIN"}},
    };
    EXPECT_EQ(ReadIndex(Archive()), expected);

    // Swapped in, the group is the new one and nothing of the work stays.
    const TreePicture restored = PictureOf(staged);
    ASSERT_TRUE(work.SwapIn());
    EXPECT_EQ(PictureOf(alfa / "Bokslut 2013"), restored);
    for (const auto& entry : fs::directory_iterator(alfa)) EXPECT_NE(entry.path().filename().string().front(), '.');
}

// A group open elsewhere (its lock held) is not replaced under its user.
TEST_F(GroupBackupRun, AGroupOpenElsewhereIsNotReplaced) {
    WriteCompanyLayout(Root() / "data");
    host.place = CompanyPlace(Root() / "data");
    host.selection = CString("5560000001");
    Backup();
    const fs::path group = Root() / "data" / "5560000001" / "Bokslut 2013";
    WriteFile(group / "ändrad.txt", "ändrad");
    CFile held;
    ASSERT_TRUE(held.Open(P(group / "BsLock.dat").c_str(), CFile::modeReadWrite | CFile::modeCreate));
    ASSERT_TRUE(held.TryLockExclusive());
    const TreePicture before = PictureOf(group);
    messages.boxes.clear();
    // "Bokslut 2013": Ja, and Ja to replacing it; "Bokslut 2014": Nej.
    EXPECT_EQ(Restore(false, {1, 1, 2}), 0);
    EXPECT_EQ(PictureOf(group), before);
    const std::vector<std::string> texts = Texts();
    EXPECT_NE(std::find(texts.begin(), texts.end(), "Bokslutet 'Bokslut 2013' kunde inte ersättas och är oförändrat."),
              texts.end())
        << ::testing::PrintToString(texts);
    for (const auto& entry : fs::directory_iterator(group.parent_path()))
        EXPECT_NE(entry.path().filename().string().front(), '.') << entry.path();
}

struct RestoreCrashCase {
    const char* name;
    bool exchange;  // the file system swaps two folders in one step
    bool existing;  // the group is there before the restore
};

void PrintTo(const RestoreCrashCase& c, std::ostream* out) { *out << c.name; }

class GroupRestoreCrash : public GroupBackupRun, public ::testing::WithParamInterface<RestoreCrashCase> {
protected:
    // A restore of Archive() whose disk changes fail from step dieAt on
    // (0: never) as if the program had died there; answers the steps
    // counted.
    int RestoreDyingAt(int dieAt, const std::vector<int>& answers) {
        int step = 0;
        const bool exchange = GetParam().exchange;
        FaultHookGuard guard([&](filesys::Operation operation, const CString&) {
            if (!exchange && operation == filesys::Operation::kExchange) return EINVAL;
            ++step;
            return dieAt > 0 && step >= dieAt ? EIO : 0;
        });
        // Boxes of its own: the failures after death take answers too.
        CScriptedMessageOutput output;
        for (int answer : answers) output.QueueAnswer(answer);
        ScriptedBackupUi ui;
        ui.files.push_back(P(Archive()));
        CBackup restore(CPBackup::kModeRestore, host);
        restore.Run(false);
        return step;
    }
};

// A restore that dies at any step of putting a group in place (from that
// step on no change reaches the disk, and the lock of its marker goes with
// the program) leaves the group under its name, the old one or the new
// one, or the next listing of the groups brings it back; nothing of the
// restore's work is left after that listing.
TEST_P(GroupRestoreCrash, TheGroupStaysUnderItsNameWhereverTheRestoreDies) {
    const RestoreCrashCase& c = GetParam();
    const fs::path data = Root() / "data";
    const fs::path alfa = data / "5560000001";
    const fs::path group = alfa / "Bokslut 2013";
    WriteCompanyLayout(data);
    host.place = CompanyPlace(data);
    host.selection = CString("5560000001");
    Backup();
    const TreePicture restored = PictureOf(group);
    if (c.existing) {
        WriteFile(group / "ändrad.txt", "ändrad");
        WriteFile(group / "BsLock.dat", "");
    } else {
        fs::remove_all(group);
    }
    const TreePicture old = PictureOf(group);
    const TreePicture other = PictureOf(alfa / "Bokslut 2014");
    const fs::path pristine = Root() / "orörd";
    fs::copy(data, pristine, fs::copy_options::recursive);
    // "Bokslut 2013": Ja (and Ja to replacing it); "Bokslut 2014": Nej.
    const std::vector<int> answers = c.existing ? std::vector<int>{1, 1, 2} : std::vector<int>{1, 2};

    const int steps = RestoreDyingAt(0, answers);
    ASSERT_EQ(PictureOf(group), restored);
    ASSERT_GT(steps, 10);
    for (int dieAt = 1; dieAt <= steps; ++dieAt) {
        SCOPED_TRACE("dies at step " + std::to_string(dieAt) + " of " + std::to_string(steps));
        fs::remove_all(data);
        fs::copy(pristine, data, fs::copy_options::recursive);
        RestoreDyingAt(dieAt, answers);
        const std::vector<CString> listed = FindGroupFolders(Folder(alfa));
        const TreePicture now = PictureOf(group);
        EXPECT_TRUE(now == old || now == restored) << ::testing::PrintToString(now);
        if (!now.empty()) {
            EXPECT_EQ(listed, (std::vector<CString>{"Bokslut 2013", "Bokslut 2014"}));
        } else {
            EXPECT_EQ(listed, (std::vector<CString>{"Bokslut 2014"}));
        }
        EXPECT_EQ(PictureOf(alfa / "Bokslut 2014"), other);
        for (const auto& entry : fs::directory_iterator(alfa))
            EXPECT_NE(entry.path().filename().string().front(), '.') << entry.path();
    }
}

INSTANTIATE_TEST_SUITE_P(Swaps, GroupRestoreCrash,
                         ::testing::Values(RestoreCrashCase{"InOneStep", true, true},
                                           RestoreCrashCase{"OneRenameAtATime", false, true},
                                           RestoreCrashCase{"ANewGroup", true, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(GroupBackupRun, AModuleNameThatIsNoFolderNameIsNotRestored) {
    WriteCompanyLayout(Root() / "data");
    {
        CScriptedMessageOutput quiet;
        CPBackupEx other(CPBackup::kModeBackup);
        other.SetQuiet(true);
        other.SetTargetFolder(Folder(Root() / "arkiv"));
        other.SetTargetName("Arkiv");
        fs::create_directories(Root() / "arkiv");
        other.AddModule("..\tOnd AB", Folder(Root() / "data" / "5560000001"));
        other.AddSubmodule("Bokslut 2013");
        other.AddFolder("Bokslut 2013\\*.*");
        other.AddModule("5560000002\tBeta AB", Folder(Root() / "data" / "5560000002"));
        other.AddSubmodule("Koncern");
        other.AddFolder("Koncern\\*.*");
        ASSERT_EQ(other.CPBackup::Run(CString()), 1);
    }
    fs::create_directories(Root() / "ny" / "data");
    host.place = CompanyPlace(Root() / "ny" / "data");
    const TreePicture outside = PictureOf(Root() / "ny");
    Restore(true);
    ASSERT_GE(messages.boxes.size(), 2u);
    EXPECT_EQ(Texts()[0],
              "Företagskatalogen '..' i säkerhetskopian är inget giltigt katalognamn. Företaget återställs inte.");
    // Nothing beside the data folder; the good module came back.
    EXPECT_FALSE(fs::exists(Root() / "ny" / "Bokslut 2013"));
    EXPECT_EQ(PictureOf(Root() / "ny" / "data" / "5560000002" / "Koncern"),
              PictureOf(Root() / "data" / "5560000002" / "Koncern"));
    EXPECT_EQ(Texts().back(), "Återställningen av säkerhetskopian är klar. 1 bokslut har återställts.");
    (void)outside;
}

}  // namespace
}  // namespace groupbackuptest
