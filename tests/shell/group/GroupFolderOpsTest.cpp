// The group folder operations: deleting closings and company folders with
// their locks and checks, checking received group data files, opening a
// closing while remembering its names, the sub-group export header and the
// remembered SIE folder.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "foundation/FixedClock.h"
#include "foundation/files/Path.h"
#include "foundation/format/StrUtil.h"
#include "foundation/format/VersionInfo.h"
#include "taggedtext/SieFile.h"
#include "model/GroupFileBuilder.h"
#include "model/data/DataFile.h"
#include "model/data/SamtrakData.h"
#include "platform/File.h"
#include "platform/PrivateProfile.h"
#include "shell/FolderOpsSupport.h"
#include "shell/ShellTestSupport.h"
#include "shell/group/GroupFolderOps.h"
#include "shell/group/GroupFrameOps.h"

namespace {

using namespace shelltest;

// A group data file of the version as the program year of that version
// wrote it, with the magic text given.
std::string DataFileBytes(const char* magic, int version) {
    // The version goes in unchecked, so callers can also ask for headers no program wrote, such as
    // version 0 or -3, and for a wrong magic text.
    modeltest::StoredGroup stored;
    stored.magic = magic;
    const modeltest::Bytes bytes = modeltest::BuildGroupFile(version, stored);
    return std::string(bytes.begin(), bytes.end());
}

// Every file below the folder with its size and a hash of its bytes.
std::map<std::string, std::string> FilesBelowFolder(const std::string& root) {
    // Keys are paths relative to the root, so two snapshots of one folder compare with a plain ==.
    // A changed, added or removed file shows up as a difference. Folders are skipped, so a lost
    // empty folder would not show. std::hash is only good for comparing within one run, so the
    // values must not be stored.
    std::map<std::string, std::string> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
        if (entry.is_directory()) continue;
        const std::string bytes = TempFolder::ReadText(entry.path().string());
        files[std::filesystem::relative(entry.path(), root).string()] =
            std::to_string(bytes.size()) + ":" + std::to_string(std::hash<std::string>()(bytes));
    }
    return files;
}

// Adds to the shell test's home folder and scripted message boxes a frame that records its calls.
// An answer has to be queued before the call that asks for it. The read file version is state
// outside the fixture, so it is set to -1 on both sides of each test; otherwise a test that sets
// 12 could affect the next one.
class GroupFolderOpsTest : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        SetReadFileVersion(-1);
    }
    void TearDown() override {
        SetReadFileVersion(-1);
        ShellTest::TearDown();
    }
    // The tests append relative paths directly, as in Root() + "data/A/", so this must end with a
    // slash.
    CString Root() const { return home.folder.Cp1252(); }
    // A closing "<company>/<name>" with its data file and a notes file.
    void MakeClosing(const std::string& relative) const {
        // The relative path comes without a trailing slash. One file lies directly in the closing
        // and two in bin, so a deletion has to handle both levels.
        home.folder.Write(relative + "/bin/SamkData.bin", DataFileBytes("QZX", 115));
        home.folder.Write(relative + "/bin/Valuta.mal", "v");
        home.folder.Write(relative + "/ArDok.bin", "a");
    }
    bool Exists(const std::string& relative) const { return home.folder.Exists(relative); }
    // At least one box must have been shown since the list was last cleared, because back() on an
    // empty vector is undefined.
    const CScriptedMessageOutput::Box& LastBox() const { return messages.boxes.back(); }

    RecordingFrame frame;
};

TEST_F(GroupFolderOpsTest, LastClosingTakesItsCompanyFolderAlong) {
    // The company file has a lower-case name here and BOLAG.BIN in other tests; both spellings
    // must count as the company file.
    home.folder.Write("data/556677-8899/bolag.bin", "#BOLAG X\r\n");
    MakeClosing("data/556677-8899/Bokslut 2013");
    messages.QueueAnswer(1);  // Ja
    EXPECT_TRUE(DeleteGroupFolder(frame, Root() + "data/556677-8899/Bokslut 2013/", true));
    ASSERT_EQ(messages.boxes.size(), 2u);
    EXPECT_EQ(messages.boxes[0].text, "Ska bokslutet 'Bokslut 2013' tas bort?");
    EXPECT_EQ(messages.boxes[0].captions, "Ja;Avbryt");
    // Buttons count from 1, so 2 is Avbryt: neither the default button nor Escape may start a
    // deletion.
    EXPECT_EQ(messages.boxes[0].defaultButton, 2);
    EXPECT_EQ(messages.boxes[0].escapeResult, 2);
    EXPECT_EQ(messages.boxes[1].text, "Bokslutet borttaget");
    EXPECT_FALSE(Exists("data/556677-8899"));
    // The deletion climbs one level at most. The folder above the company stays even though
    // nothing is left in it.
    EXPECT_TRUE(Exists("data"));
}

// The parent goes only if it holds a company file and nothing else once the closing is gone. A
// parent without a company file stays even when it ends up empty, as the third case shows.
TEST_F(GroupFolderOpsTest, ParentStaysUnlessItHoldsOnlyItsCompanyFile) {
    struct ParentCase {
        const char* name;
        std::vector<std::string> others;  // further files of the parent
        bool companyFile;
        bool parentStays;
    } cases[] = {
        {"another closing", {"B/bin/SamkData.bin"}, true, true},
        {"another file", {"anteckning.txt"}, true, true},
        {"client manager's folder", {}, false, true},
        {"only the company file", {}, true, false},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets its own parent, p0 to p3, so what an earlier case leaves behind cannot
        // decide a later one.
        const std::string parent = "p" + std::to_string(n++);
        if (c.companyFile) home.folder.Write(parent + "/BOLAG.BIN", "#BOLAG X\r\n");
        for (const auto& other : c.others) home.folder.Write(parent + "/" + other, "x");
        MakeClosing(parent + "/A");
        messages.QueueAnswer(1);
        EXPECT_TRUE(DeleteGroupFolder(frame, Root() + parent.c_str() + "/A/", true));
        EXPECT_FALSE(Exists(parent + "/A"));
        EXPECT_EQ(Exists(parent), c.parentStays);
    }
}

TEST_F(GroupFolderOpsTest, AvbrytDeletesNothing) {
    MakeClosing("data/A");
    messages.QueueAnswer(2);
    EXPECT_FALSE(DeleteGroupFolder(frame, Root() + "data/A/", true));
    EXPECT_TRUE(Exists("data/A/bin/SamkData.bin"));
    EXPECT_EQ(messages.boxes.size(), 1u);
    // An empty path answers false. The box count was checked before this call, so only the answer
    // is tested here.
    EXPECT_FALSE(DeleteGroupFolder(frame, "", true));
}

TEST_F(GroupFolderOpsTest, OpenGroupIsClosedFirstAndARefusalDeletesNothing) {
    MakeClosing("data/A");
    frame.groupOpen = true;
    frame.closeSucceeds = false;
    EXPECT_FALSE(DeleteGroupFolder(frame, Root() + "data/A/", true));
    // The frame is asked to close the group before the user is asked anything. When it refuses,
    // the operation ends there, which is why no box is shown and no answer had to be queued.
    EXPECT_EQ(frame.calls, (std::vector<CString>{"IsGroupOpen", "CloseGroup"}));
    EXPECT_TRUE(messages.boxes.empty());
    EXPECT_TRUE(Exists("data/A/bin/SamkData.bin"));

    // Same folder again, now with a close that succeeds: the question follows and the deletion
    // goes through.
    frame.closeSucceeds = true;
    messages.QueueAnswer(1);
    EXPECT_TRUE(DeleteGroupFolder(frame, Root() + "data/A/", true));
    EXPECT_FALSE(Exists("data/A"));
}

TEST_F(GroupFolderOpsTest, LockHeldElsewhereDeletesNothing) {
    MakeClosing("data/556677-8899/A");
    MakeClosing("data/556677-8899/B");
    home.folder.Write("data/556677-8899/BOLAG.BIN", "#BOLAG X\r\n");
    CFile held;
    const CString lockFile = Root() + "data/556677-8899/B/BsLock.dat";
    ASSERT_TRUE(held.Open(lockFile.c_str(), CFile::modeReadWrite | CFile::modeCreate));
    // The lock is taken through another handle in this same process, so the test relies on locks
    // that conflict between handles and not just between processes. The handle has to stay open
    // until the loop is done.
    ASSERT_TRUE(held.TryLockExclusive());
    struct LockCase {
        const char* name;
        const char* folder;
        bool closing;
    } cases[] = {
        {"the closing", "data/556677-8899/B/", true},
        {"its company", "data/556677-8899/", false},
    };
    // Only B is locked, yet deleting the whole company must fail as well and leave the unlocked A
    // complete. The locks of the closings therefore have to be obtained before the first file is
    // removed.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        messages.boxes.clear();
        messages.QueueAnswer(1);
        EXPECT_FALSE(DeleteGroupFolder(frame, Root() + c.folder, c.closing));
        // The first box is the question and the second the refusal, so the lock is tried only
        // after the user has said yes.
        ASSERT_EQ(messages.boxes.size(), 2u);
        EXPECT_EQ(LastBox().text,
                  "Kan inte komma åt Bokslutsdata. Eventuellt används filerna redan av en annan användare.");
        EXPECT_TRUE(Exists("data/556677-8899/A/bin/SamkData.bin"));
        EXPECT_TRUE(Exists("data/556677-8899/B/bin/SamkData.bin"));
        EXPECT_TRUE(Exists("data/556677-8899/BOLAG.BIN"));
    }
}

TEST_F(GroupFolderOpsTest, ALinkAtALocksNameDeletesNothing) {
    // Another user put a link where a closing's lock file goes.
    MakeClosing("data/556677-8899/A");
    MakeClosing("data/556677-8899/B");
    home.folder.Write("data/556677-8899/BOLAG.BIN", "#BOLAG X\r\n");
    home.folder.Write("annan/kostbar.txt", "orörd");
    struct LinkCase {
        const char* name;
        const char* target;
    } cases[] = {
        {"a link to a file", "annan/kostbar.txt"},
        {"a link to no file", "annan/ny.txt"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string lock = home.Native("data/556677-8899/B/BsLock.dat");
        // Clears the link left by the previous round, since symlink fails if the name exists.
        // remove acts on the link itself and not on its target, and a missing name is no error to
        // it.
        std::filesystem::remove(lock);
        ASSERT_EQ(symlink(home.Native(c.target).c_str(), lock.c_str()), 0);
        messages.boxes.clear();
        messages.QueueAnswer(1);
        EXPECT_FALSE(DeleteGroupFolder(frame, Root() + "data/556677-8899/B/", true));
        ASSERT_EQ(messages.boxes.size(), 2u);
        EXPECT_EQ(LastBox().text,
                  "Kan inte komma åt Bokslutsdata. Eventuellt används filerna redan av en annan användare.");
        EXPECT_TRUE(Exists("data/556677-8899/B/bin/SamkData.bin"));
        EXPECT_TRUE(Exists("data/556677-8899/A/bin/SamkData.bin"));
        EXPECT_EQ(home.folder.Read("annan/kostbar.txt"), "orörd");
        // Opening a lock file with creation through a dangling link would make the target file.
        // Its absence shows that the link was not followed.
        EXPECT_FALSE(Exists("annan/ny.txt"));
    }
}

TEST_F(GroupFolderOpsTest, EntryThatCannotGoIsFoundBeforeAnythingGoes) {
    MakeClosing("data/556677-8899/A");
    home.folder.Write("data/556677-8899/BOLAG.BIN", "#BOLAG X\r\n");
    // POSIX lets a read-only file be unlinked as long as its folder is writable, so the refusal
    // expected here has to come from a look at the file's own mode, not from a failing unlink.
    ASSERT_EQ(chmod(home.Native("data/556677-8899/A/bin/Valuta.mal").c_str(), 0444), 0);
    struct CheckCase {
        const char* name;
        const char* folder;
        bool closing;
    } cases[] = {
        {"closing", "data/556677-8899/A/", true},
        {"company", "data/556677-8899/", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        messages.boxes.clear();
        messages.QueueAnswer(1);
        EXPECT_FALSE(DeleteGroupFolder(frame, Root() + c.folder, c.closing));
        // The message names the single entry in the way and promises that nothing is gone. That
        // holds only if the whole tree is examined before the first removal; the checks below
        // confirm it with files beside and above the blocked one.
        EXPECT_EQ(LastBox().text,
                  "Kan inte ta bort '" + Root() + "data/556677-8899/A/bin/Valuta.mal'. Ingenting har tagits bort.");
        EXPECT_TRUE(Exists("data/556677-8899/A/bin/SamkData.bin"));
        EXPECT_TRUE(Exists("data/556677-8899/A/ArDok.bin"));
        EXPECT_TRUE(Exists("data/556677-8899/BOLAG.BIN"));
    }
}

TEST_F(GroupFolderOpsTest, LaterFailureIsToldAndAnswersFalse) {
    struct LaterCase {
        const char* name;
        const char* folder;
        bool closing;
        const char* failing;  // the path end whose removal fails
        const char* message;
    } cases[] = {
        {"closing", "data/c1/A/", true, "c1/A", "Kan inte ta bort '%sdata/c1/A'. Bokslutet är bara delvis borttaget."},
        {"company", "data/c2/", false, "c2/A", "Kan inte ta bort '%sdata/c2/A'. Företaget är bara delvis borttaget."},
    };
    // Both closings are made before the loop, each in a company folder of its own, so the partial
    // deletion of c1 does not touch c2.
    MakeClosing("data/c1/A");
    MakeClosing("data/c2/A");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        messages.QueueAnswer(1);
        {
            // The failure hits the removal of the closing's own folder, which can only come after
            // its contents are gone. The earlier check cannot foresee it, so the message has to
            // say partly deleted instead of nothing deleted. The block limits the failure to this
            // one call.
            FailingOperation failing(filesys::Operation::kRemoveDir, c.failing);
            EXPECT_FALSE(DeleteGroupFolder(frame, Root() + c.folder, c.closing));
        }
        EXPECT_EQ(LastBox().text, FormatString(c.message, Root()));
        // The type also carries button bits, so the mask picks out the icon before comparing.
        EXPECT_EQ(LastBox().type & MB_ICONMASK, MB_ICONWARNING);
    }
}

// Another user who puts a link to his victim's closing in the place of a
// folder of a deletion while it runs (here: when its first file goes) has
// nothing of the victim's deleted: the deletion stops at the link and says
// what is left.
TEST_F(GroupFolderOpsTest, ALinkPlantedWhileADeletionRunsLeadsNowhereOutsideIt) {
    struct PlantCase {
        const char* name;
        const char* folder;   // the folder deleted
        const char* closing;  // the closing in it
        // Kinds 0 and 1 go through DeleteGroupFolder and need a queued answer. Kind 2 calls
        // DeleteFolderTree directly, and its case expects no message.
        int kind;             // 0 closing, 1 company, 2 DeleteFolderTree
        const char* swapped;  // the folder the link takes the place of
        const char* victim;   // where the link leads
        const char* message;  // the last box, with the root; null: none
    } cases[] = {
        {"closing", "data/c1/A/", "data/c1/A", 0, "data/c1/A/bin", "victim/A/bin",
         "Kan inte ta bort '%sdata/c1/A/bin/Valuta.mal'. Bokslutet är bara delvis borttaget."},
        {"company", "data/c2/", "data/c2/A", 1, "data/c2/A", "victim/A",
         "Kan inte ta bort '%sdata/c2/A/BsLock.dat'. Företaget är bara delvis borttaget."},
        {"tree", "data/c3/", "data/c3/A", 2, "data/c3/A", "victim/A", nullptr},
    };
    for (const PlantCase& c : cases) {
        SCOPED_TRACE(c.name);
        MakeClosing(c.closing);
        MakeClosing("victim/A");
        // The lock file the deletion takes, in the victim's closing too.
        home.folder.Write(std::string(c.closing) + "/BsLock.dat", "");
        home.folder.Write("victim/A/BsLock.dat", "");
        // Taken after the victim's lock file is written and before the hook is set, so any later
        // difference comes from the deletion.
        const auto victimBefore = FilesBelowFolder(home.Native("victim"));
        messages.boxes.clear();
        bool planted = false;
        filesys::SetFaultHook([&](filesys::Operation operation, const CString& path) {
            // Find returning 0 means the path begins with the folder being deleted. Together with
            // the flag this makes the swap happen once, at the first file deletion below that
            // folder.
            if (!planted && operation == filesys::Operation::kDeleteFile && path.Find(Root() + c.folder) == 0) {
                planted = true;
                // The real folder is moved aside, not deleted, because the link needs its name
                // free. The target has the same file names as the folder it replaces, so a
                // deletion that resolved full paths again would hit the victim's files.
                std::filesystem::rename(home.Native(c.swapped), home.Native(std::string("moved-") + c.name));
                std::filesystem::create_directory_symlink(home.Native(c.victim), home.Native(c.swapped));
            }
            // Zero injects no error: the operation itself goes on after the swap, and the deletion
            // has to notice the link by its own means.
            return 0;
        });
        bool deleted = false;
        if (c.kind == 2) {
            deleted = DeleteFolderTree(Root() + c.folder);
        } else {
            messages.QueueAnswer(1);
            deleted = DeleteGroupFolder(frame, Root() + c.folder, c.kind == 0);
        }
        // The hook captures locals of this round by reference, so it must be gone before they are.
        // It also has to be off before the checks and the next round's set-up.
        filesys::SetFaultHook({});
        // Without this check the test could pass with the swap never made.
        EXPECT_TRUE(planted);
        EXPECT_FALSE(deleted);
        EXPECT_EQ(FilesBelowFolder(home.Native("victim")), victimBefore);
        if (c.message) {
            EXPECT_EQ(LastBox().text, FormatString(c.message, Root()));
        }
    }
}

TEST_F(GroupFolderOpsTest, ClosingWithOtherSubfoldersIsKeptAndNamed) {
    home.folder.Write("data/556677-8899/BOLAG.BIN", "#BOLAG X\r\n");
    MakeClosing("data/556677-8899/A");
    home.folder.Write("data/556677-8899/A/Dokument/rapport.pdf", "pdf");
    messages.QueueAnswer(1);
    // The answer is true although the folder remains: the closing's own data is gone, and that
    // counts as deleted. The subfolder Dokument is not part of a closing, so it is kept and the
    // final message names the folder. As the closing's folder still stands, the company file stays
    // too.
    EXPECT_TRUE(DeleteGroupFolder(frame, Root() + "data/556677-8899/A/", true));
    EXPECT_FALSE(Exists("data/556677-8899/A/bin"));
    EXPECT_FALSE(Exists("data/556677-8899/A/ArDok.bin"));
    EXPECT_EQ(home.folder.Read("data/556677-8899/A/Dokument/rapport.pdf"), "pdf");
    EXPECT_TRUE(Exists("data/556677-8899/BOLAG.BIN"));
    EXPECT_EQ(LastBox().text, "Bokslutet borttaget\n\nMappen '" + Root() +
                                  "data/556677-8899/A' finns kvar eftersom den innehåller andra mappar.");
}

TEST_F(GroupFolderOpsTest, LinksAreRemovedAsLinks) {
    MakeClosing("elsewhere/A");
    home.folder.Write("outside/keep.txt", "kept");
    home.folder.Write("data/556677-8899/BOLAG.BIN", "#BOLAG X\r\n");
    MakeClosing("data/556677-8899/B");
    // Two links are set up: one stands in for a whole closing, the other lies inside a real
    // closing. The first is given directly as the folder to delete, the second is met while the
    // company's tree is walked.
    ASSERT_EQ(symlink(home.Native("elsewhere/A").c_str(), home.Native("data/556677-8899/A").c_str()), 0);
    ASSERT_EQ(symlink(home.Native("outside").c_str(), home.Native("data/556677-8899/B/Bilagor").c_str()), 0);

    messages.QueueAnswer(1);
    EXPECT_TRUE(DeleteGroupFolder(frame, Root() + "data/556677-8899/A/", true));
    EXPECT_FALSE(Exists("data/556677-8899/A"));
    // Only the link went. The files it led to must still be there, although the path given ended
    // with a slash, which normally makes the system follow a link.
    EXPECT_TRUE(Exists("elsewhere/A/bin/SamkData.bin"));

    messages.QueueAnswer(1);
    EXPECT_TRUE(DeleteGroupFolder(frame, Root() + "data/556677-8899/", false));
    EXPECT_EQ(LastBox().text, "Företaget borttaget");
    EXPECT_FALSE(Exists("data/556677-8899"));
    EXPECT_TRUE(Exists("data"));
    EXPECT_EQ(home.folder.Read("outside/keep.txt"), "kept");
}

TEST_F(GroupFolderOpsTest, MissingFolderIsToldAndNothingGoes) {
    // The parent holds just its company file, the very state in which a finished deletion would
    // remove it. A failed one must not get that far.
    home.folder.Write("data/BOLAG.BIN", "#BOLAG X\r\n");
    messages.QueueAnswer(1);
    EXPECT_FALSE(DeleteGroupFolder(frame, Root() + "data/saknas/", true));
    EXPECT_EQ(LastBox().text, "Kan inte ta bort '" + Root() + "data/saknas'. Ingenting har tagits bort.");
    EXPECT_TRUE(Exists("data/BOLAG.BIN"));
    // Taking a lock or preparing the deletion must not create the missing folder either.
    EXPECT_FALSE(Exists("data/saknas"));
}

TEST_F(GroupFolderOpsTest, DeleteListHoldsWhatCanBeDeleted) {
    MakeClosing("data/A");
    // Three bytes and a lower-case name are enough to be listed: the list goes by the data file
    // being there, not by whether it can be read.
    home.folder.Write("data/B/bin/samkdata.bin", "QZX");
    home.folder.Write("data/C/annat.txt", "x");
    // A group a restore that died left aside is not offered.
    MakeClosing("data/.ersatt-abc123");
    home.folder.Write("data/556677-8899/BOLAG.BIN", "#BOLAG \"Moder AB\"\r\n");
    home.folder.Write("data/556000-1111/bolag.bin", "#COMPANYTYPE AB\r\n");
    const auto texts = [](const std::vector<DeleteListEntry>& entries) {
        std::vector<std::string> result;
        for (const auto& entry : entries) result.push_back(entry.text.str() + "=" + entry.key.str());
        return result;
    };
    // C has no data file and the two company folders have none directly in their own bin, so only
    // A and B remain.
    EXPECT_EQ(texts(ListDeletableFolders(Root() + "data/", true)), (std::vector<std::string>{"A=A", "B=B"}));
    // For companies the text is the name, a tab and the folder name, while the key is the folder
    // name alone. The file without a #BOLAG record gives an empty name, so its text starts with
    // the tab.
    EXPECT_EQ(texts(ListDeletableFolders(Root() + "data/", false)),
              (std::vector<std::string>{"\t556000-1111=556000-1111", "Moder AB\t556677-8899=556677-8899"}));
    EXPECT_TRUE(ListDeletableFolders(Root() + "data/C/", true).empty());
    EXPECT_TRUE(ListDeletableFolders("", true).empty());
}

TEST_F(GroupFolderOpsTest, LockedOpenGroupMustBeUnlockedFirst) {
    MakeClosing("data/A");
    CSamtrakData group;
    // Marks the open group as locked. The unlock question comes before the frame is touched, so
    // after a no the frame has recorded no calls.
    group.m_bLastBokslut = 1;
    messages.QueueAnswer(IDNO);
    EXPECT_FALSE(DeleteListedFolder(frame, group, Root() + "data/", "A", true));
    ASSERT_EQ(messages.boxes.size(), 1u);
    EXPECT_EQ(messages.boxes[0].text, "Bokslutet är låst. Vill du låsa upp och börja ändra?");
    EXPECT_TRUE(Exists("data/A/bin/SamkData.bin"));
    EXPECT_TRUE(frame.calls.empty());

    // A group without write access deletes nothing and asks nothing.
    messages.boxes.clear();
    // This flag lives outside the test's own group object, so it is put back to 1 before the last
    // part, which needs write access.
    GroupKHAppData().m_bReadWrite = 0;
    EXPECT_FALSE(DeleteListedFolder(frame, group, Root() + "data/", "A", true));
    EXPECT_TRUE(messages.boxes.empty());
    EXPECT_TRUE(Exists("data/A/bin/SamkData.bin"));
    GroupKHAppData().m_bReadWrite = 1;

    // The answers are used in the order queued: first yes to unlocking, then 1 for Ja to the
    // deletion. A yes to the first also clears the lock mark on the group.
    messages.QueueAnswer(IDYES);
    messages.QueueAnswer(1);
    EXPECT_TRUE(DeleteListedFolder(frame, group, Root() + "data/", "A", true));
    EXPECT_EQ(group.m_bLastBokslut, 0);
    EXPECT_FALSE(Exists("data/A"));
    EXPECT_EQ(messages.boxes[1].text, "Ska bokslutet 'A' tas bort?");
}

TEST_F(GroupFolderOpsTest, DeleteFolderTreeWholeOrStopped) {
    home.folder.Write("t/a/b/c.txt", "c");
    home.folder.Write("t/d.txt", "d");
    home.folder.Write("outside/keep.txt", "kept");
    // The link to a folder inside the tree must go as an entry of its own, without its target
    // being emptied.
    ASSERT_EQ(symlink(home.Native("outside").c_str(), home.Native("t/a/link").c_str()), 0);
    EXPECT_TRUE(DeleteFolderTree(Root() + "t/"));
    EXPECT_FALSE(Exists("t"));
    EXPECT_EQ(home.folder.Read("outside/keep.txt"), "kept");

    home.folder.Write("u/a/ro.txt", "r");
    // As with closings, a read-only file stops the deletion even though its folder is writable.
    ASSERT_EQ(chmod(home.Native("u/a/ro.txt").c_str(), 0444), 0);
    EXPECT_FALSE(DeleteFolderTree(Root() + "u/"));
    EXPECT_TRUE(Exists("u/a/ro.txt"));
    EXPECT_FALSE(DeleteFolderTree(Root() + "missing/"));
    EXPECT_FALSE(DeleteFolderTree(""));
}

TEST_F(GroupFolderOpsTest, ReceivedFileOfAnOldVersionIsRewritten) {
    // Version 79 is the highest that gets rewritten; the test further down shows that 80 is left
    // alone.
    home.folder.Write("r/A/bin/SamkData.bin", DataFileBytes("QZX", 79));
    // Starts at 0 so that the -1 expected later proves the open hook ran.
    int versionWhileOpening = 0;
    frame.onOpen = [&] { versionWhileOpening = GetReadFileVersion(); };
    // The recording frame writes nothing itself, so this hook plays the part of the save and puts
    // a current file in place of the old one.
    frame.onSave = [&] { home.folder.Write("r/A/bin/SamkData.bin", DataFileBytes("QZX", kSamtrakFileVersion)); };
    EXPECT_TRUE(ReceiveGroupFile(frame, Root() + "r/A/"));
    // The order matters: the group is marked as modified before the save, and its windows are
    // closed before it is reset.
    EXPECT_EQ(frame.calls, (std::vector<CString>{"OpenGroup " + Root() + "r/A/ 0 01110", "SetGroupModified",
                                                 "SaveModified", "CloseAllMDIChildren", "ResetGroup"}));
    EXPECT_EQ(versionWhileOpening, -1);
    EXPECT_EQ(home.folder.Read("r/A/bin/SamkData.bin"), DataFileBytes("QZX", kSamtrakFileVersion));
    EXPECT_EQ(GetReadFileVersion(), -1);
    EXPECT_TRUE(messages.boxes.empty());
}

TEST_F(GroupFolderOpsTest, ReceivedFileThatFailsToOpenOrSaveAnswersFalse) {
    home.folder.Write("r/A/bin/SamkData.bin", DataFileBytes("QZX", 50));
    frame.openSucceeds = false;
    EXPECT_FALSE(ReceiveGroupFile(frame, Root() + "r/A/"));
    // A failed open ends the work at once; there is no group to save or reset.
    EXPECT_EQ(frame.calls.size(), 1u);

    frame.calls.clear();
    frame.openSucceeds = true;
    frame.saveSucceeds = false;
    EXPECT_FALSE(ReceiveGroupFile(frame, Root() + "r/A/"));
    // After a failed save the group is still reset, so the received group does not remain open in
    // the frame.
    EXPECT_EQ(frame.calls.back(), "ResetGroup");
}

TEST_F(GroupFolderOpsTest, ReceivedFileOfVersion80OnIsLeftAlone) {
    for (int version : {80, 95, kSamtrakFileVersion}) {
        SCOPED_TRACE(version);
        const std::string bytes = DataFileBytes("QZX", version);
        home.folder.Write("r/A/bin/samkdata.bin", bytes);
        // A value other than -1 is put in beforehand, so the check below shows that the call
        // itself sets it back, even when no rewriting is needed.
        SetReadFileVersion(12);
        EXPECT_TRUE(ReceiveGroupFile(frame, Root() + "r/A/"));
        EXPECT_TRUE(frame.calls.empty());
        EXPECT_EQ(home.folder.Read("r/A/bin/samkdata.bin"), bytes);
        EXPECT_EQ(GetReadFileVersion(), -1);
    }
    EXPECT_TRUE(messages.boxes.empty());
}

TEST_F(GroupFolderOpsTest, ReceivedFileThatIsNoGroupFileIsRefused) {
    struct BadCase {
        const char* name;
        std::string bytes;
    } cases[] = {
        {"wrong magic", DataFileBytes("QZY", 100)},
        {"version 0", DataFileBytes("QZX", 0)},
        {"negative version", DataFileBytes("QZX", -3)},
        {"cut header", DataFileBytes("QZX", 100).substr(0, 8)},
        {"empty", std::string()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        messages.boxes.clear();
        home.folder.Write("r/A/bin/SamkData.bin", c.bytes);
        SetReadFileVersion(12);
        EXPECT_FALSE(ReceiveGroupFile(frame, Root() + "r/A/"));
        ASSERT_EQ(messages.boxes.size(), 1u);
        EXPECT_EQ(messages.boxes[0].text, "Felaktig datafil.");
        EXPECT_TRUE(frame.calls.empty());
        EXPECT_EQ(home.folder.Read("r/A/bin/SamkData.bin"), c.bytes);
        EXPECT_EQ(GetReadFileVersion(), -1);
    }
    messages.boxes.clear();
    // A missing file gets a message of its own with the full path, unlike the empty file above,
    // which exists but is no valid data file.
    EXPECT_FALSE(ReceiveGroupFile(frame, Root() + "r/saknas/"));
    ASSERT_EQ(messages.boxes.size(), 1u);
    EXPECT_EQ(messages.boxes[0].text, "Kan inte öppna '" + Root() + "r/saknas/bin/SamkData.bin'.");
}

TEST_F(GroupFolderOpsTest, OpenClosingAndRememberTakesTheNames) {
    CSamtrakApp& a = StartApp();
    for (bool standalone : {true, false}) {
        SCOPED_TRACE(standalone);
        ShellServices().standalone = standalone;
        // Set again in each round because the standalone round replaces it with AB. In the other
        // round it has to keep START.
        a.m_khStart.m_signature = "START";
        frame.calls.clear();
        // The frame's outcome is also the expected answer, so the round with a failing open must
        // return false.
        frame.openSucceeds = standalone;
        EXPECT_EQ(OpenClosingAndRemember(frame, a, "/d/556677-8899/A/", "/d/556677-8899/", "AB"), standalone);
        EXPECT_EQ(frame.calls, (std::vector<CString>{"OpenGroup /d/556677-8899/A/ 1 10000"}));
        EXPECT_EQ(a.m_khData.m_dataFolder, "/d/556677-8899/");
        EXPECT_EQ(a.m_khData.m_signature, "AB");
        EXPECT_EQ(a.m_khStart.m_signature, standalone ? "AB" : "START");
    }
}

TEST_F(GroupFolderOpsTest, SubGroupExportHeaderGolden) {
    // The #GEN record carries today's date, so the clock is fixed: 15 March 2014 becomes 20140315.
    const FixedClock clock(2014, 3, 15);
    CSamtrakData group;
    // The first pair of dates becomes the #RAR 0 record and the second pair #RAR -1, each written
    // as year, month and day without separators.
    group.m_RakStart.SetDate(2013, 1, 1);
    group.m_RakSlut.SetDate(2013, 12, 31);
    group.m_FgPeriodStart.SetDate(2012, 1, 1);
    group.m_FgRakSlut.SetDate(2012, 12, 31);
    CKHAppData launch;
    launch.m_customerNo = "1234";
    launch.m_orgNo = "556677-8899";
    launch.m_name = "Moder AB";
    const CString path = Root() + "export.smk";
    {
        CSieFile file(true);
        ASSERT_TRUE(file.OpenWrite(path));
        EXPECT_TRUE(WriteSubGroupExportHeader(file, launch, group));
        // The file must be closed before it is read back below, or buffered text could be missing.
        file.CloseFile();
    }
    // The version is taken from the running module so that the expected text does not change with
    // each release. Only the part before the first blank is written to the header, and an empty
    // version would make the comparison meaningless.
    CString version = GetModuleVersionString("FileVersion");
    version.Trim();
    if (version.Find(' ') >= 0) version = version.Left(version.Find(' '));
    ASSERT_FALSE(version.IsEmpty());
    // Values with a blank in them, such as the company name, are quoted, while the customer number
    // and organisation number stand bare. The header ends with an empty line.
    const std::string expected = "#PROGRAM \"Pelgo Samtrak\" " + version.str() +
                                 "\r\n"
                                 "#FORMAT ANSI 1\r\n"
                                 "#GEN 20140315 \"\"\r\n"
                                 "#TYP SAMK2SAMK \"Överföring av värden från undersamtrak\"\r\n"
                                 "#FNR 1234\r\n"
                                 "#ORGNR 556677-8899\r\n"
                                 "#FNAMN \"Moder AB\"\r\n"
                                 "#RAR 0 20130101 20131231\r\n"
                                 "#RAR -1 20120101 20121231\r\n"
                                 "\r\n";
    EXPECT_EQ(home.folder.Read("export.smk"), expected);
}

TEST_F(GroupFolderOpsTest, SiePathIsRememberedInStandaloneModeOnly) {
    CSamtrakApp& a = StartApp();
    ShellServices().standalone = false;
    SaveSiePath(a, "/sie/filer/bolag.se");
    // Checks that the settings file does not exist at all, which is stricter than looking for a
    // missing key.
    EXPECT_FALSE(FileExists(a.GetSieSettingsFile()));

    ShellServices().standalone = true;
    SaveSiePath(a, "bolag.se");  // no folder: nothing to remember
    EXPECT_FALSE(FileExists(a.GetSieSettingsFile()));
    SaveSiePath(a, "/sie/filer/bolag.se");
    // Only the folder is kept, with its final slash: /sie/filer/bolag.se is remembered as
    // /sie/filer/.
    EXPECT_EQ(profile::GetPrivateProfileString("Pelgo Samtrak", "SiePath", "", a.GetSieSettingsFile()),
              "/sie/filer/");
}

}  // namespace
