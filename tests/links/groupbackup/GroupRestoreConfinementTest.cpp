// A restore keeps to the groups it restores: archives whose parts hold names
// of other groups (made by the engine's writer, some then edited), a
// company folder that is a link, a group replaced whole, damage found after
// a group was restored, and the record-by-record read.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "GroupBackupSupport.h"
#include "foundation/files/Path.h"

namespace groupbackuptest {
namespace {

namespace fs = std::filesystem;

// How one group is named in the restore's messages.
std::string GroupInText(const std::string& group, const std::string& company) {
    return "'" + group + "' för bolaget '" + company + "'";
}

class GroupRestoreConfined : public ::testing::Test {
protected:
    TempFolder dir;
    CScriptedMessageOutput messages;
    FakeHost host;

    fs::path Root() const { return dir.Path(); }
    fs::path Archive() const { return Root() / "arkiv" / "Arkiv.PBU"; }

    void Backup() {
        fs::create_directories(Archive().parent_path());
        ScriptedBackupUi ui;
        ui.files.push_back(P(Archive()));
        CBackup backup(CPBackup::kModeBackup, host);
        backup.Run(false);
        ASSERT_TRUE(fs::exists(Archive()));
    }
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
    // The message of a damaged archive file, with what was restored before.
    static std::string Damaged(const fs::path& volume, const std::vector<std::string>& restored) {
        std::string text = "Säkerhetskopians fil '" + P(volume).str() + "' är skadad. Återställningen avbryts. ";
        if (restored.empty()) return text + "Inget bokslut har återställts.";
        text += "Följande bokslut har redan återställts: ";
        for (size_t i = 0; i < restored.size(); ++i) text += (i ? ", " : "") + restored[i];
        return text + ".";
    }
};

// The archives of this test are written by the engine itself, with parts
// the group backup never writes.
struct CraftedPart {
    const char* submodule;
    std::vector<const char*> patterns;  // below the company folder
};

struct CraftedCase {
    const char* name;
    std::vector<CraftedPart> parts;
    bool listFileInTarget;  // the target's company folder holds "BOLAG.BIN"
    bool companyInTarget;   // the target holds the company's folder at all
    std::vector<int> answers;
    // Bytes of the archive to change into others of the same length.
    const char* editFrom;
    const char* editTo;
};
void PrintTo(const CraftedCase& c, std::ostream* out) { *out << c.name; }

class CraftedGroupArchive : public GroupRestoreConfined, public ::testing::WithParamInterface<CraftedCase> {};

TEST_P(CraftedGroupArchive, ChangesNothingAndSaysTheArchiveIsDamaged) {
    const CraftedCase& c = GetParam();
    const fs::path source = Root() / "kalla" / "5560000001";
    WriteFile(source / "BOLAG.BIN", FormatBolagRecord("BOLAG", "Alfa AB").str());
    WriteGroup(source / "Bokslut 2013", 11);
    WriteGroup(source / "Bokslut 2014", 12);
    WriteFile(source / "Bokslut 2013" / "Konc=PBTMP=", "ny");
    {
        CScriptedMessageOutput quiet;
        CPBackupEx writer(CPBackup::kModeBackup);
        writer.SetQuiet(true);
        writer.SetTargetFolder(Folder(Archive().parent_path()));
        writer.SetTargetName("Arkiv");
        fs::create_directories(Archive().parent_path());
        writer.AddModule("5560000001\tAlfa AB", Folder(source));
        for (const CraftedPart& part : c.parts) {
            writer.AddSubmodule(part.submodule);
            for (const char* pattern : part.patterns) writer.AddFolder(pattern);
        }
        ASSERT_EQ(writer.CPBackup::Run(CString()), 1);
    }
    fs::path archive;
    for (const auto& entry : fs::directory_iterator(Archive().parent_path())) archive = entry.path();
    ASSERT_FALSE(archive.empty());
    if (c.editFrom) {
        std::ifstream in(archive, std::ios::binary);
        std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        in.close();
        const size_t at = bytes.find(c.editFrom);
        ASSERT_NE(at, std::string::npos);
        bytes.replace(at, std::string(c.editTo).size(), c.editTo);
        WriteFile(archive, bytes);
    }

    WriteCompanyLayout(Root() / "ny");
    if (!c.listFileInTarget) fs::remove(Root() / "ny" / "5560000001" / "BOLAG.BIN");
    if (!c.companyInTarget) fs::remove_all(Root() / "ny" / "5560000001");
    const TreePicture before = PictureOf(Root() / "ny");
    host.place = CompanyPlace(Root() / "ny");
    Restore(false, c.answers, archive);
    EXPECT_EQ(PictureOf(Root() / "ny"), before);
    ASSERT_FALSE(messages.boxes.empty());
    EXPECT_EQ(Texts().back(), Damaged(archive, {})) << ::testing::PrintToString(Texts());
    EXPECT_TRUE(host.received.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Parts, CraftedGroupArchive,
    ::testing::Values(
        // "Bokslut 2013" is restored, "Bokslut 2014" declined.
        CraftedCase{"ALaterGroupInTheFirstGroupsPart",
                    {{"Bokslut 2013", {"Bokslut 2013\\*.*", "Bokslut 2014\\*.*"}}, {"Bokslut 2014", {"Bokslut 2014\\*.*"}}},
                    true,
                    true,
                    {1, 1, 2},
                    nullptr,
                    nullptr},
        CraftedCase{"TheListFileInAGroupsPart",
                    {{"Bokslut 2013", {"Bokslut 2013\\*.*", "BOLAG.BIN"}}},
                    true,
                    true,
                    {1, 1},
                    nullptr,
                    nullptr},
        CraftedCase{"AGroupInTheListFilesPart",
                    {{"BOLAG.BIN", {"BOLAG.BIN", "Bokslut 2014\\*.*"}}, {"Bokslut 2013", {"Bokslut 2013\\*.*"}}},
                    false,
                    true,
                    {1, 1},
                    nullptr,
                    nullptr},
        // A name the restore takes for a temporary file of its own.
        CraftedCase{"ATemporaryName", {{"Bokslut 2013", {"Bokslut 2013\\*.*"}}}, true, true, {1, 1}, "=PBTMP=",
                    "~PBTMP~"},
        // The company's folder, made for the restore, goes again.
        CraftedCase{"ALaterGroupInANewCompany",
                    {{"Bokslut 2013", {"Bokslut 2013\\*.*", "Bokslut 2014\\*.*"}}},
                    false,
                    false,
                    {1},
                    nullptr,
                    nullptr}),
    [](const auto& info) { return std::string(info.param.name); });

struct GroupLayoutCase {
    const char* name;
    bool companyFolders;
};
void PrintTo(const GroupLayoutCase& c, std::ostream* out) { *out << c.name; }

class GroupReplacedWhole : public GroupRestoreConfined, public ::testing::WithParamInterface<GroupLayoutCase> {};

// The group restored takes the place of the old one whole: files of the old
// group that the backup did not hold go with it, and every group not chosen
// stays as it was, byte for byte.
TEST_P(GroupReplacedWhole, NothingOfTheOldGroupStaysAndTheOthersAreUntouched) {
    const bool company = GetParam().companyFolders;
    const fs::path source = Root() / "kalla";
    const fs::path target = Root() / "mal";
    if (company) {
        WriteCompanyLayout(source);
        WriteCompanyLayout(target);
    } else {
        WriteClientLayout(source);
        WriteClientLayout(target);
    }
    host.place = company ? CompanyPlace(source) : ClientPlace(source);
    Backup();
    const fs::path sourceGroups = company ? source / "5560000001" : source / "5560000001" / "Samtrak";
    const fs::path groups = company ? target / "5560000001" : target / "5560000001" / "Samtrak";
    // Newer work in the target: a changed file, and files the backup never saw.
    WriteFile(groups / "Bokslut 2013" / "Koncern.txt", "ändrad efter säkerhetskopian");
    WriteFile(groups / "Bokslut 2013" / "BIN" / "Arbetsblad.dat", "nyare arbetsblad");
    WriteFile(groups / "Bokslut 2013" / "Bilagor" / "avtal.pdf", "nyare bilaga");
    WriteFile(groups / "Bokslut 2014" / "BIN" / "Arbetsblad.dat", "orörd");
    TreePicture others = PictureOf(target);
    for (auto it = others.begin(); it != others.end();) {
        if (it->first.find("Bokslut 2013") != std::string::npos)
            it = others.erase(it);
        else
            ++it;
    }
    host.place = company ? CompanyPlace(target) : ClientPlace(target);
    messages.boxes.clear();
    // "Bokslut 2013": Ja, Ja to replacing it; every other group: Nej.
    EXPECT_EQ(Restore(false, {1, 1, 2, 2}), 1);
    EXPECT_EQ(PictureOf(groups / "Bokslut 2013"), PictureOf(sourceGroups / "Bokslut 2013"));
    TreePicture after = PictureOf(target);
    for (auto it = after.begin(); it != after.end();) {
        if (it->first.find("Bokslut 2013") != std::string::npos)
            it = after.erase(it);
        else
            ++it;
    }
    // Nothing else changed, and nothing of the exchange is left beside.
    EXPECT_EQ(after, others);
    EXPECT_EQ(Texts().back(), "Återställningen av säkerhetskopian är klar. 1 bokslut har återställts.");
}

INSTANTIATE_TEST_SUITE_P(Layouts, GroupReplacedWhole,
                         ::testing::Values(GroupLayoutCase{"CompanyFolders", true}, GroupLayoutCase{"ClientFolder", false}),
                         [](const auto& info) { return std::string(info.param.name); });

// Damage found after a group was replaced says so, and offers no retry: a
// second reading of the same bytes cannot help.
TEST_F(GroupRestoreConfined, DamageAfterAGroupWasRestoredNamesIt) {
    const fs::path source = Root() / "kalla";
    WriteCompanyLayout(source);
    host.place = CompanyPlace(source);
    Backup();
    // The last file of "Bokslut 2014" changed in its first packed bytes.
    {
        std::ifstream in(Archive(), std::ios::binary);
        std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        in.close();
        const std::string mark = "Bokslut 2014\\Koncern.txt";
        const size_t at = bytes.find(mark);
        ASSERT_NE(at, std::string::npos);
        // Past the name's zero byte, the two time texts, the attribute byte,
        // the size and the packed count: the first packed bytes.
        const size_t data = at + mark.size() + 1 + 15 + 15 + 1 + 8 + 8;
        for (size_t i = data; i < data + 6; ++i) bytes[i] = static_cast<char>(~bytes[i]);
        WriteFile(Archive(), bytes);
    }
    const fs::path target = Root() / "mal";
    WriteCompanyLayout(target);
    WriteFile(target / "5560000001" / "Bokslut 2013" / "Koncern.txt", "ändrad");
    WriteFile(target / "5560000001" / "Bokslut 2014" / "BIN" / "Arbetsblad.dat", "orörd");
    const TreePicture group2014 = PictureOf(target / "5560000001" / "Bokslut 2014");
    host.place = CompanyPlace(target);
    messages.boxes.clear();
    Restore(true);
    EXPECT_EQ(PictureOf(target / "5560000001" / "Bokslut 2013"), PictureOf(source / "5560000001" / "Bokslut 2013"));
    EXPECT_EQ(PictureOf(target / "5560000001" / "Bokslut 2014"), group2014);
    EXPECT_EQ(Texts(), std::vector<std::string>{Damaged(Archive(), {GroupInText("Bokslut 2013", "Alfa AB 5560000001")})});
}

// A company folder below the data folder that is a link to another place
// is not restored into; the other companies are.
TEST_F(GroupRestoreConfined, ACompanyFolderThatIsALinkIsNotFollowed) {
    const fs::path source = Root() / "kalla";
    WriteCompanyLayout(source);
    host.place = CompanyPlace(source);
    Backup();
    const fs::path outside = Root() / "utanfor";
    WriteFile(outside / "notering.txt", "utanför");
    const TreePicture outsideBefore = PictureOf(outside);
    const fs::path target = Root() / "mal";
    fs::create_directories(target);
    fs::create_directory_symlink(outside, target / "5560000001");
    host.place = CompanyPlace(target);
    messages.boxes.clear();
    EXPECT_EQ(Restore(true), 1);
    EXPECT_EQ(PictureOf(outside), outsideBefore);
    EXPECT_EQ(Texts().front(), "Företagskatalogen '5560000001' är en länk till en annan plats. Företaget återställs inte.");
    EXPECT_EQ(PictureOf(target / "5560000002" / "Koncern"), PictureOf(source / "5560000002" / "Koncern"));
    EXPECT_EQ(Texts().back(), "Återställningen av säkerhetskopian är klar. 1 bokslut har återställts.");
}

// The record-by-record read (Shift and Ctrl at the choice) reads into a
// folder of its own and touches nothing in the data folder.
TEST_F(GroupRestoreConfined, TheRecordByRecordReadTouchesOnlyItsOwnFolder) {
    const fs::path source = Root() / "kalla";
    WriteCompanyLayout(source);
    host.place = CompanyPlace(source);
    Backup();
    fs::create_directories(Root() / "tmp");
    const backuptest::EnvironmentValue tmp("TMPDIR", (Root() / "tmp").string());
    const fs::path target = Root() / "mal";
    WriteCompanyLayout(target);
    const TreePicture before = PictureOf(target);
    host.place = CompanyPlace(target);
    messages.boxes.clear();
    ScriptedBackupUi ui;
    ui.files.push_back(P(Archive()));
    ui.shiftAndCtrl = true;
    CBackup restore(CPBackup::kModeRestore, host);
    restore.Run(true);
    EXPECT_EQ(PictureOf(target), before);
    EXPECT_TRUE(host.received.empty());
    CString read = restore.GetSequentialFolder();
    ASSERT_FALSE(read.IsEmpty());
    EXPECT_EQ(Texts(), std::vector<std::string>{"Filerna i säkerhetskopian har lästs in i mappen " + read.str() + "."});
    RemoveBackslash(read);
    // Alfa's module first, into the folder itself.
    EXPECT_EQ(PictureOf(codepage::Cp1252ToUtf8(read.view()) + "/Bokslut 2013"),
              PictureOf(source / "5560000001" / "Bokslut 2013"));
}

}  // namespace
}  // namespace groupbackuptest
