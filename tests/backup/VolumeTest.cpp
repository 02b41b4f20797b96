// Volumes in a target folder: a full file system, an earlier backup in the
// way, a folder that takes no file, and a backup handed to the mail program.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>
#include <vector>

#include "ArchiveParser.h"
#include "BackupTestSupport.h"
#include "FaultHookGuard.h"
#include "PlantedLink.h"
#include "foundation/FixedClock.h"
#include "foundation/env/Mail.h"
#include "foundation/env/ScriptedMessageOutput.h"
#include "foundation/files/PrivateFolder.h"
#include "foundation/format/ResString.h"
#include "foundation/format/StrUtil.h"

namespace {

using namespace backuptest;

// Runs whole backups into a target folder that gets in the way: too little room, earlier files, no
// write access or a link at a name the engine uses. Fill gives the engine its sources, and answers
// are queued or hooked in before Run, which then asks for volumes and shows messages on its own.
// CRecordingEngine leaves the folder and the questions to the test's hooks, while
// CRecordingBackupEx is given a target folder and asks through message boxes. Many checks compare
// the whole listing of the folder, so that a file left behind shows as well as one that is
// missing.
class Volumes : public ::testing::Test {
protected:
    void SetUp() override {
        std::filesystem::create_directories(dir.Native("mal"));
        dir.Write("src/m/ett.txt", MakeText(20000));
        dir.Write("src/m/tva.txt", MakeText(3000));
    }

    CString Target() const { return ProgramPath(dir.Native("mal/")); }
    // The calls have to come in this order, since the submodule names no module and the folder no
    // submodule: each goes to what was added last.
    void Fill(CPBackup& engine) const {
        ASSERT_TRUE(engine.AddModule("M", ProgramPath(dir.Native("src/m/"))));
        ASSERT_TRUE(engine.AddSubmodule("S"));
        ASSERT_TRUE(engine.AddFolder("*.*"));
    }
    std::vector<std::string> TargetEntries() const { return FolderEntries(dir.Native("mal")); }
    std::vector<std::string> Texts() const {
        std::vector<std::string> texts;
        for (const auto& box : messages.boxes) texts.push_back(box.text.str());
        return texts;
    }
    // The bytes the target folder holds, every file counted.
    uint64_t UsedBytes() const {
        uint64_t used = 0;
        for (const auto& entry : std::filesystem::directory_iterator(dir.Native("mal")))
            if (entry.is_regular_file()) used += entry.file_size();
        return used;
    }
    // A disk of the capacity that holds only the target folder.
    filesys::FreeSpaceSource DiskOf(const uint64_t& capacity) const {
        // Holds capacity by reference, so a test can change the size of the disk during a run; the
        // caller's variable and the fixture have to live as long as the guard that uses this.
        return [this, &capacity](const CString&, uint64_t& freeBytes) {
            const uint64_t used = UsedBytes();
            // The values are unsigned: with 3100 bytes used of 3000 the plain difference would
            // wrap to a huge number, so the result is 0 instead; with 1200 used it is 1800.
            freeBytes = used >= capacity ? 0 : capacity - used;
            return true;
        };
    }
    // The texts are no archives, so it is by their names that the engine takes these files for an
    // earlier backup. annat.txt belongs to nobody's backup and must outlast each run.
    void WriteOldBackup() {
        dir.Write("mal/K_1.PBU", "gammal 1");
        dir.Write("mal/K_2.PBU", "gammal 2");
        dir.Write("mal/annat.txt", "annat");
    }
    void ExpectOldBackup() const {
        EXPECT_EQ(TargetEntries(), (std::vector<std::string>{"K_1.PBU", "K_2.PBU", "annat.txt"}));
        EXPECT_EQ(dir.Read("mal/K_1.PBU"), "gammal 1");
        EXPECT_EQ(dir.Read("mal/K_2.PBU"), "gammal 2");
    }
    // The new backup of one volume stands alone beside the other file.
    void ExpectNewBackup() const {
        EXPECT_EQ(TargetEntries(), (std::vector<std::string>{"K_1.PBU", "annat.txt"}));
        const ParsedArchive archive = ParseArchive(ReadVolumes(dir.Native("mal")));
        EXPECT_TRUE(archive.problems.empty()) << ::testing::PrintToString(archive.problems);
        EXPECT_EQ(archive.index.size(), 1u);
    }

    StockholmTime stockholm;
    FixedClock clock{2014, 12, 31, 12, 0, 0};
    CScriptedMessageOutput messages;
    TempFolder dir;
};

TEST_F(Volumes, AFullFileSystemAsksForRoomAndCancelGivesUp) {
    const uint64_t capacity = 3000;
    const FreeSpaceGuard disk(DiskOf(capacity));
    CRecordingBackupEx engine(CPBackup::kModeBackup);
    engine.SetTargetFolder(Target());
    engine.SetQuiet(true);
    Fill(engine);
    messages.QueueAnswer(IDCANCEL);
    EXPECT_EQ(engine.Run(CString()), 0);
    // Volume 2 was handed the target at once, found no room, and asked.
    EXPECT_EQ(engine.CallsOf("AskForVolume"),
              (std::vector<std::string>{"AskForVolume(1)", "AskForVolume(2)", "AskForVolume(2)"}));
    EXPECT_EQ(Texts(), std::vector<std::string>{LoadResString(867).str()});
    EXPECT_EQ(messages.boxes[0].type & MB_TYPEMASK, MB_OKCANCEL);
    // Volume 1 had already filled the disk when the cancel came, and it has to go too: a backup
    // given up leaves nothing behind.
    EXPECT_TRUE(TargetEntries().empty());
}

TEST_F(Volumes, AFullFileSystemAsksForRoomAndOkLooksAgain) {
    uint64_t capacity = 3000;
    const FreeSpaceGuard disk(DiskOf(capacity));
    CRecordingBackupEx engine(CPBackup::kModeBackup);
    engine.SetTargetFolder(Target());
    engine.SetQuiet(true);
    Fill(engine);
    int asked = 0;
    // asked counts the calls for volume 2 only, as && stops before ++ for volume 1. The first of
    // them finds the disk full and the second puts up the question; capacity is raised just before
    // it, so that OK finds room. The base class is called by its qualified name, which keeps the
    // call from coming back to this hook.
    engine.askForVolume = [&](int volume) {
        // While the question is up the user makes room.
        if (volume == 2 && ++asked == 2) capacity = 1 << 30;
        return engine.CPBackupEx::AskForVolume(volume);
    };
    messages.QueueAnswer(IDOK);
    EXPECT_EQ(engine.Run(CString()), 1);
    EXPECT_EQ(Texts(), std::vector<std::string>{LoadResString(867).str()});
    const std::vector<Volume> volumes = ReadVolumes(dir.Native("mal"));
    ASSERT_EQ(volumes.size(), 2u);
    EXPECT_EQ(volumes[0].size(), 3000u);  // filled to the last free byte
    const ParsedArchive archive = ParseArchive(volumes);
    EXPECT_TRUE(archive.problems.empty()) << ::testing::PrintToString(archive.problems);
    EXPECT_EQ(TargetEntries(), (std::vector<std::string>{"K_1.PBU", "K_2.PBU"}));
}

TEST_F(Volumes, TheEnginesOwnCheckAsksAboutAFolderThatIsNotEmpty) {
    dir.Write("mal/annat.txt", "annat");
    for (const int answer : {IDNO, IDYES}) {
        SCOPED_TRACE(answer);
        messages.boxes.clear();
        std::filesystem::remove(dir.Native("mal/K_1.PBU"));
        CRecordingEngine engine(CPBackup::kModeBackup);
        // The first call of the hook gives the folder and later calls give none, which stands for
        // a user who refuses to name another. The count already includes the call being answered,
        // so the first one sees 1.
        engine.askForVolume = [&](int) { return engine.Count("AskForVolume") == 1 ? Target() : CString(); };
        engine.targetNotEmpty = [&] { return answer; };
        Fill(engine);
        EXPECT_EQ(engine.Run(CString()), answer == IDYES ? 1 : 0);
        EXPECT_EQ(engine.Count("AskTargetNotEmpty"), 1u);
        ASSERT_FALSE(messages.boxes.empty());
        EXPECT_EQ(messages.boxes[0].text, LoadResString(799));
        if (answer == IDNO) {
            EXPECT_EQ(engine.Count("AskForVolume"), 2u);  // asked for another folder, which the user refused
            EXPECT_EQ(TargetEntries(), std::vector<std::string>{"annat.txt"});
        } else {
            EXPECT_EQ(TargetEntries(), (std::vector<std::string>{"K_1.PBU", "annat.txt"}));
        }
        EXPECT_EQ(dir.Read("mal/annat.txt"), "annat");
    }
}

TEST_F(Volumes, TheEnginesOwnCheckReplacesAnEarlierBackupOnlyWhenTheNewOneIsComplete) {
    struct Case {
        const char* name;
        int answer;
        bool sourceMissing;
        int result;
    };
    const Case cases[] = {
        {"refused", IDNO, false, 0},
        {"agreed, then the run fails", IDYES, true, 0},
        {"agreed and written", IDYES, false, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        messages.boxes.clear();
        WriteOldBackup();
        CRecordingEngine engine(CPBackup::kModeBackup);
        engine.askForVolume = [&](int) { return engine.Count("AskForVolume") == 1 ? Target() : CString(); };
        engine.replaceBackup = [&] {
            // At the question, and until the new backup is complete, the
            // earlier one is all there.
            ExpectOldBackup();
            return c.answer;
        };
        Fill(engine);
        // Moved away after Fill has listed it and before Run reads it, so the run fails only after
        // the user has agreed to the replacement.
        if (c.sourceMissing) std::filesystem::rename(dir.Native("src/m/tva.txt"), dir.Native("src/tva.txt"));
        EXPECT_EQ(engine.Run(CString()), c.result);
        if (c.sourceMissing) std::filesystem::rename(dir.Native("src/tva.txt"), dir.Native("src/m/tva.txt"));
        EXPECT_EQ(engine.Count("AskReplaceBackup"), 1u);
        ASSERT_FALSE(messages.boxes.empty());
        EXPECT_EQ(messages.boxes[0].text, LoadResString(801));
        if (c.result == 1) {
            ExpectNewBackup();  // the earlier backup's second volume went too
        } else {
            ExpectOldBackup();
        }
        std::filesystem::remove_all(dir.Native("mal"));
        std::filesystem::create_directories(dir.Native("mal"));
    }
}

// Here the question is a message box that names the one file in the way, K_1.PBU. Yes covers the
// whole earlier backup: K_2.PBU goes without a question of its own, as the single box and
// ExpectNewBackup show. No leads to the question for room, and a cancel there ends the run with
// the old files in place.
TEST_F(Volumes, AnEarlierFileOfTheVolumeIsReplacedWhenTheUserAgrees) {
    struct Case {
        const char* name;
        std::vector<int> answers;
        int result;
    };
    const Case cases[] = {
        {"no, then cancel at the question for room", {IDNO, IDCANCEL}, 0},
        {"yes", {IDYES}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        messages.boxes.clear();
        WriteOldBackup();
        CRecordingBackupEx engine(CPBackup::kModeBackup);
        engine.SetTargetFolder(Target());
        engine.SetQuiet(true);
        Fill(engine);
        for (const int answer : c.answers) messages.QueueAnswer(answer);
        EXPECT_EQ(engine.Run(CString()), c.result);
        ASSERT_FALSE(messages.boxes.empty());
        EXPECT_EQ(messages.boxes[0].text, FormatResString(870, Target() + "K_1.PBU"));
        EXPECT_EQ(messages.boxes[0].type & MB_TYPEMASK, MB_YESNO);
        if (c.result == 1) {
            EXPECT_EQ(messages.boxes.size(), 1u);
            ExpectNewBackup();
        } else {
            EXPECT_EQ(Texts().back(), LoadResString(867).str());
            ExpectOldBackup();
        }
        std::filesystem::remove_all(dir.Native("mal"));
        std::filesystem::create_directories(dir.Native("mal"));
    }
}

TEST_F(Volumes, AFolderThatTakesNoFileIsWriteProtected) {
    // Only the test file's name fails, the one the engine writes to find out whether a folder
    // takes files, so no real read-only mount is needed. EROFS is the error such a mount gives.
    const FaultHookGuard guard([](filesys::Operation operation, const CString& path) {
        return operation == filesys::Operation::kOpenForWrite && path.Find("~X~E~L~D.~~~") >= 0 ? EROFS : 0;
    });
    CRecordingBackupEx engine(CPBackup::kModeBackup);
    engine.SetTargetFolder(Target());
    Fill(engine);
    messages.QueueAnswer(IDOK);      // the warning
    messages.QueueAnswer(IDCANCEL);  // the question for another folder
    EXPECT_EQ(engine.Run(CString()), 0);
    EXPECT_EQ(engine.Count("OnTargetWriteProtected"), 1u);
    EXPECT_EQ(Texts(), (std::vector<std::string>{LoadResString(800).str(), LoadResString(867).str()}));
    EXPECT_TRUE(TargetEntries().empty());
}

TEST_F(Volumes, AMarkerLeftBehindIsRemovedAndTheFolderTestedAgain) {
    dir.Write("mal/~X~E~L~D.~~~", "");
    ASSERT_EQ(chmod(dir.Native("mal/~X~E~L~D.~~~").c_str(), 0444), 0);
    // The marker cannot be made again while the old one is in the way.
    const std::string marker = dir.Native("mal/~X~E~L~D.~~~");
    // Looks at the disk on each call: while the old marker exists the open fails with EACCES, and
    // once the engine has removed it the next try goes through. The mode 0444 alone would not stop
    // a test run as root; the hook does.
    const FaultHookGuard guard([&](filesys::Operation operation, const CString& path) {
        return operation == filesys::Operation::kOpenForWrite && path.Find("~X~E~L~D.~~~") >= 0 &&
                       std::filesystem::exists(marker)
                   ? EACCES
                   : 0;
    });
    CRecordingBackupEx engine(CPBackup::kModeBackup);
    engine.SetTargetFolder(Target());
    engine.SetQuiet(true);
    Fill(engine);
    EXPECT_EQ(engine.Run(CString()), 1);
    EXPECT_EQ(engine.Count("OnTargetWriteProtected"), 0u);
    EXPECT_TRUE(messages.boxes.empty());
    EXPECT_EQ(TargetEntries(), std::vector<std::string>{"K_1.PBU"});
}

TEST_F(Volumes, TheWriteTestNeverOpensALinkAtTheMarkersName) {
    // Another user of a shared backup folder puts a link at the marker's
    // name: to a file of the user's, or to a name where none is yet.
    dir.Write("annan/kostbar.txt", "orörd");
    struct LinkCase {
        const char* name;
        const char* target;
    } cases[] = {
        {"a link to a file", "annan/kostbar.txt"},
        {"a link to no file", "annan/ny.txt"},
    };
    for (const LinkCase& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove_all(dir.Native("mal"));
        std::filesystem::create_directories(dir.Native("mal"));
        // An ordinary open for writing would follow the link: in the first case it would change
        // kostbar.txt, in the second it would create ny.txt. The checks after the run look for
        // these two traces.
        ASSERT_EQ(symlink(dir.Native(c.target).c_str(), dir.Native("mal/~X~E~L~D.~~~").c_str()), 0);
        CRecordingBackupEx engine(CPBackup::kModeBackup);
        engine.SetTargetFolder(Target());
        engine.SetQuiet(true);
        Fill(engine);
        EXPECT_EQ(engine.Run(CString()), 1);
        EXPECT_EQ(engine.Count("OnTargetWriteProtected"), 0u);
        EXPECT_EQ(dir.Read("annan/kostbar.txt"), "orörd");
        EXPECT_FALSE(dir.Exists("annan/ny.txt"));
        // The test file went again; the backup stands beside the link.
        EXPECT_EQ(TargetEntries(), (std::vector<std::string>{"K_1.PBU", "~X~E~L~D.~~~"}));
    }
}

TEST_F(Volumes, AVolumeIsNeverWrittenThroughALinkAtItsPrivateName) {
    dir.Write("annan/kostbar.txt", "orörd");
    int planted = 0;
    CRecordingBackupEx engine(CPBackup::kModeBackup);
    engine.SetTargetFolder(Target());
    engine.SetQuiet(true);
    Fill(engine);
    {
        // The volume is first written under a private name, of which only the beginning is
        // matched; the link is put there at the moment the engine opens it. The scope takes the
        // hook away before the checks.
        const FaultHookGuard plant(PlantLinkOnOpen("/.K_1.PBU-", dir.Native("annan/kostbar.txt"), planted));
        (void)engine.Run(CString());
    }
    // Shows that the link was really put in place; without it the unchanged file would prove
    // nothing.
    EXPECT_EQ(planted, 1);
    EXPECT_EQ(dir.Read("annan/kostbar.txt"), "orörd");
}

// A mail sender that keeps what it was handed.
class KeptMailSender : public CMailSender {
public:
    // Registers itself and keeps the sender that was there, which the destructor puts back, so the
    // change ends with the test that made it. m_previous is declared last, so sent and installed
    // are ready before the object is registered.
    KeptMailSender() : m_previous(SetMailSender(this)) {}
    ~KeptMailSender() override { SetMailSender(m_previous); }
    bool IsInstalled() const override { return installed; }
    int Send(const CMapiMessage& message, unsigned) override {
        sent.push_back(message);
        return kMailHandedOver;
    }
    std::vector<CMapiMessage> sent;
    bool installed = true;

private:
    CMailSender* m_previous;
};

TEST_F(Volumes, ABackupForMailGoesToAPrivateFolderAndStaysThere) {
    const EnvironmentValue backupTemp("BACKUPTEMP", dir.Native("posttemp"));
    KeptMailSender sender;
    CRecordingBackupEx engine(CPBackup::kModeBackupByMail);
    Fill(engine);
    EXPECT_EQ(engine.Run(CString()), 1);
    EXPECT_EQ(engine.Count("AskSendMail"), 1u);
    // ASSERT and not EXPECT, because the next lines index the vectors.
    ASSERT_EQ(sender.sent.size(), 1u);
    ASSERT_EQ(sender.sent[0].files.size(), 1u);
    const CString attached = sender.sent[0].files[0];
    EXPECT_TRUE(sender.sent[0].recipients.empty());
    EXPECT_TRUE(sender.sent[0].subject.IsEmpty());
    // posttemp/<private folder>/<program and day>.PBU, kept after the run.
    const std::filesystem::path path(codepage::Cp1252ToUtf8(attached.view()));
    EXPECT_EQ(path.filename(), "Pelgo Samtrak 2014-12-31.PBU");
    EXPECT_EQ(path.parent_path().parent_path(), std::filesystem::path(dir.Native("posttemp")));
    struct stat st {};
    ASSERT_EQ(stat(path.parent_path().c_str(), &st), 0);
    // The mask drops the file type bits; 0700 lets only the owner into the folder that holds the
    // backup.
    EXPECT_EQ(st.st_mode & 0777, 0700u);
    EXPECT_TRUE(std::filesystem::exists(path));
    const std::vector<Volume> mailed = ReadNamedVolumes(path.parent_path().string(), "Pelgo Samtrak 2014-12-31");
    ASSERT_EQ(mailed.size(), 1u);
    EXPECT_TRUE(ParseArchive(mailed).problems.empty());
    // Mode 2 says it is done without offering the folder.
    EXPECT_EQ(Texts(), std::vector<std::string>{LoadResString(807).str()});
    EXPECT_TRUE(messages.boxes[0].captions.IsEmpty());

    // No mail program: told, and the backup stands.
    messages.boxes.clear();
    // The same sender stays registered and now says that no mail program is there. The run still
    // returns 1, since the backup itself was written.
    sender.installed = false;
    CRecordingBackupEx second(CPBackup::kModeBackupByMail);
    second.SetQuiet(true);
    Fill(second);
    EXPECT_EQ(second.Run(CString()), 1);
    EXPECT_EQ(Texts(), std::vector<std::string>{LoadResString(607).str()});
    // Comes last, since the checks above need the folders that outlive the run.
    RemoveFoldersKeptUntilExit();
}

}  // namespace
