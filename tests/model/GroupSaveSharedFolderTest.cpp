// The group's save in a folder other users may write: a link another user
// puts at the name of a file the save writes is never written through,
// however the link and the save meet in time, and the save stays whole.
#include <gtest/gtest.h>

#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <thread>

#include "FaultHookGuard.h"
#include "FolderSnapshot.h"
#include "PlantedLink.h"
#include "GroupTestSupport.h"
#include "foundation/format/StrUtil.h"
#include "model/data/GroupSave.h"

namespace {

using namespace modeltest;

class GroupSaveSharedFolderTest : public GroupTest {
protected:
    void SetUp() override {
        GroupTest::SetUp();
        BuildThreeCompanyGroup(group);
        folder.Write("annan/kostbar.txt", "orörd");
        ASSERT_TRUE(group.SaveFile());
    }
    std::string Bin(const char* name) const { return folder.Native(std::string("Koncern/bin/") + name); }
    std::string Victim() const { return folder.Native("annan/kostbar.txt"); }
    // The saved files are the save's own, and the group reads back as saved.
    void ExpectSavedAs(const char* companyName) {
        for (const char* name : {"SamkData.bin", "Valuta.mal"}) {
            SCOPED_TRACE(name);
            EXPECT_TRUE(std::filesystem::is_regular_file(std::filesystem::symlink_status(Bin(name))));
        }
        EXPECT_NE(folder.Read("Koncern/bin/Valuta.mal").find("EUR"), std::string::npos);
        bool cancelled = false;
        TestGroup reopened;
        ASSERT_EQ(ReadGroupFile(reopened, GroupFile(folder), cancelled), CSamtrakData::kReadOK);
        EXPECT_EQ(reopened.m_BolagHanterare.GetAt(0)->m_strNamn, companyName);
    }
};

TEST_F(GroupSaveSharedFolderTest, ALinkPutAtATemporarysNameAsItIsMadeIsReplaced) {
    // The link comes after the clean-up of earlier saves, at the moment the
    // save makes the file.
    for (const char* temporary : {"~SamkData.tmp", "~Valuta.mal.tmp"}) {
        SCOPED_TRACE(temporary);
        int planted = 0;
        group.m_BolagHanterare.GetAt(0)->m_strNamn = CString("Moder ") + temporary;
        {
            FaultHookGuard plant([&](filesys::Operation op, const CString& path) {
                if (op == filesys::Operation::kOpenForWrite &&
                    path.Mid(path.ReverseFind('/') + 1) == temporary &&
                    symlink(Victim().c_str(), codepage::Cp1252ToUtf8(path.view()).c_str()) == 0)
                    ++planted;
                return 0;
            });
            EXPECT_TRUE(group.SaveFile());
        }
        EXPECT_EQ(planted, 1);
        EXPECT_EQ(folder.Read("annan/kostbar.txt"), "orörd");
        EXPECT_TRUE(messages.boxes.empty());
        ExpectSavedAs((CString("Moder ") + temporary).c_str());
    }
}

TEST_F(GroupSaveSharedFolderTest, LinksPutAtEveryTemporarysNameInALoopAreNeverWrittenThrough) {
    std::atomic<bool> stop{false};
    std::atomic<int> planted{0};
    std::thread planter([&] {
        const std::string names[] = {Bin("~SamkData.tmp"), Bin("~Valuta.mal.tmp")};
        while (!stop) {
            for (const std::string& name : names)
                if (symlink(Victim().c_str(), name.c_str()) == 0) ++planted;
        }
    });
    int saved = 0;
    for (int i = 0; i < 150; ++i) {
        group.m_BolagHanterare.GetAt(0)->m_strNamn = CString(("Moder " + std::to_string(i)).c_str());
        if (group.SaveFile()) ++saved;
    }
    stop = true;
    planter.join();
    EXPECT_GT(planted.load(), 0);
    EXPECT_EQ(folder.Read("annan/kostbar.txt"), "orörd");
    EXPECT_EQ(saved, 150);
    EXPECT_TRUE(messages.boxes.empty());
    // The next open clears what was put there after the last save.
    FinishInterruptedGroupSave(folder.Cp1252() + "Koncern/bin/");
    for (const auto& entry : std::filesystem::directory_iterator(folder.Native("Koncern/bin")))
        EXPECT_FALSE(entry.is_symlink()) << entry.path().filename().string();
    ExpectSavedAs("Moder 149");
}

TEST_F(GroupSaveSharedFolderTest, TheNextOpenTakesALinkAtATemporarysNameAway) {
    // A save put its data file in place; a link waits where the currency
    // table's temporary would: it never becomes the group's table.
    ASSERT_EQ(symlink(Victim().c_str(), Bin("~Valuta.mal.tmp").c_str()), 0);
    const std::string before = folder.Read("Koncern/bin/Valuta.mal");
    FinishInterruptedGroupSave(folder.Cp1252() + "Koncern/bin/");
    EXPECT_FALSE(folder.Exists("Koncern/bin/~Valuta.mal.tmp"));
    EXPECT_TRUE(std::filesystem::is_regular_file(std::filesystem::symlink_status(Bin("Valuta.mal"))));
    EXPECT_EQ(folder.Read("Koncern/bin/Valuta.mal"), before);
    EXPECT_EQ(folder.Read("annan/kostbar.txt"), "orörd");

    // What a save cut off before a temporary took its name left behind.
    folder.Write("Koncern/bin/.~SamkData.tmp-Ab12Cd", "halv");
    folder.Write("Koncern/bin/.~Valuta.mal.tmp-xY9z8W", "halv");
    folder.Write("Koncern/bin/.~Egen.tmp-xY9z8W", "the user's");
    FinishInterruptedGroupSave(folder.Cp1252() + "Koncern/bin/");
    EXPECT_FALSE(folder.Exists("Koncern/bin/.~SamkData.tmp-Ab12Cd"));
    EXPECT_FALSE(folder.Exists("Koncern/bin/.~Valuta.mal.tmp-xY9z8W"));
    EXPECT_TRUE(folder.Exists("Koncern/bin/.~Egen.tmp-xY9z8W"));
    ExpectSavedAs("Moder AB");
}

TEST_F(GroupSaveSharedFolderTest, SingleFileWritesAreNeverWrittenThroughALinkAtTheirPrivateName) {
    struct WriteCase {
        const char* name;
        const char* privateName;
        std::function<void()> write;
    } cases[] = {
        {"the currency table", "/.Valuta.mal-", [&] { (void)group.GetValutaData().Save(CString()); }},
        {"the template export", "/.mallar.txt-", [&] { (void)group.ExportMallfiler(folder.Cp1252() + "mallar.txt"); }},
    };
    ShellServices().silent = true;
    for (const WriteCase& c : cases) {
        SCOPED_TRACE(c.name);
        int planted = 0;
        {
            FaultHookGuard plant(PlantLinkOnOpen(c.privateName, Victim(), planted));
            c.write();
        }
        EXPECT_EQ(planted, 1);
        EXPECT_EQ(folder.Read("annan/kostbar.txt"), "orörd");
    }
}

// Another user of the shared folder replaces the group's "bin" folder, or
// the group folder itself, with a link to another group of the user's: the
// save writes nothing there.
class GroupSaveLinkedFolderTest : public GroupSaveSharedFolderTest {
protected:
    void SetUp() override {
        GroupSaveSharedFolderTest::SetUp();
        folder.Write("Annan/bin/SamkData.bin", "annans data");
        folder.Write("Annan/bin/Valuta.mal", "annans valutor");
        folder.Write("Annan/BsLock.dat", "");
        other = Snapshot("Annan");
        ASSERT_TRUE(group.Lock());
        group.m_BolagHanterare.GetAt(0)->m_strNamn = "Moder efter länken";
    }
    // Every entry below the folder (links as links) with its content.
    std::map<std::string, std::string> Snapshot(const std::string& relative) const {
        return FolderSnapshot(folder.Native(relative));
    }
    // The entry at the name goes aside (to aside) and a link to target
    // takes its name.
    void ReplaceByLink(const std::string& name, const std::string& aside, const std::string& target) const {
        std::filesystem::rename(folder.Native(name), folder.Native(aside));
        std::filesystem::create_directory_symlink(folder.Native(target), folder.Native(name));
    }

    std::map<std::string, std::string> other;
};

TEST_F(GroupSaveLinkedFolderTest, ALinkInPlaceOfBinOrTheGroupFolderIsRefusedAndNothingIsWritten) {
    const char kBinText[] = "Sparandet misslyckades. '%s' är ingen BIN-katalog utan en länk eller en fil. Ingenting har sparats.";
    const char kFolderText[] =
        "Sparandet misslyckades. Mappen '%s' är inte längre den mapp som bokslutet öppnades från. Ingenting har "
        "sparats.";
    struct LinkCase {
        const char* name;
        const char* replaced;  // the entry replaced by a link to target
        const char* target;
        const char* message;   // with the path it names
        const char* named;
    } cases[] = {
        {"bin, a link to another group's bin", "Koncern/bin", "Annan/bin", kBinText, "Koncern/bin"},
        {"bin, a link to a folder without a group", "Koncern/bin", "Annan", kBinText, "Koncern/bin"},
        {"the group folder, a link to another group", "Koncern", "Annan", kFolderText, "Koncern/"},
    };
    const auto before = Snapshot("Koncern");
    for (const LinkCase& c : cases) {
        SCOPED_TRACE(c.name);
        messages.boxes.clear();
        ReplaceByLink(c.replaced, std::string(c.replaced) + "-undan", c.target);
        EXPECT_FALSE(group.SaveFile());
        ASSERT_EQ(messages.boxes.size(), 1u);
        EXPECT_EQ(messages.boxes[0].text, FormatString(c.message, folder.Cp1252() + c.named));
        EXPECT_EQ(Snapshot("Annan"), other);
        // Back as it was: the group is untouched, and the save goes on.
        std::filesystem::remove(folder.Native(c.replaced));
        std::filesystem::rename(folder.Native(std::string(c.replaced) + "-undan"), folder.Native(c.replaced));
        EXPECT_EQ(Snapshot("Koncern"), before);
    }
    messages.boxes.clear();
    EXPECT_TRUE(group.SaveFile());
    EXPECT_TRUE(messages.boxes.empty());
    ExpectSavedAs("Moder efter länken");
    EXPECT_EQ(Snapshot("Annan"), other);
}

TEST_F(GroupSaveLinkedFolderTest, BinInAnotherLetterCaseIsFoundAndRefusedAsALinkToo) {
    std::filesystem::rename(folder.Native("Koncern/bin"), folder.Native("Koncern/bin-undan"));
    std::filesystem::create_directory_symlink(folder.Native("Annan/bin"), folder.Native("Koncern/BIN"));
    EXPECT_FALSE(group.SaveFile());
    ASSERT_EQ(messages.boxes.size(), 1u);
    EXPECT_EQ(Snapshot("Annan"), other);
    EXPECT_FALSE(folder.Exists("Koncern/bin"));

    // A real folder in that spelling is the group's: the save goes there.
    std::filesystem::remove(folder.Native("Koncern/BIN"));
    std::filesystem::rename(folder.Native("Koncern/bin-undan"), folder.Native("Koncern/BIN"));
    EXPECT_TRUE(group.SaveFile());
    EXPECT_EQ(folder.Read("Koncern/BIN/SamkData.bin").substr(0, 6), std::string("\x03\x00QZX\x00", 6));
    EXPECT_FALSE(folder.Exists("Koncern/bin"));
}

TEST_F(GroupSaveLinkedFolderTest, AFolderSwappedForALinkWhileTheSaveRunsGetsNothingWrittenThroughIt) {
    // The swap comes when the save makes its first file, after it has
    // looked at both folders: the save goes on in the folders it holds.
    struct SwapCase {
        const char* name;
        const char* replaced;
        const char* target;
        const char* heldBin;  // where the group's "bin" is afterwards
    } cases[] = {
        {"bin", "Koncern/bin", "Annan/bin", "Koncern/bin-undan"},
        {"the group folder", "Koncern", "Annan", "Koncern-undan/bin"},
    };
    for (const SwapCase& c : cases) {
        SCOPED_TRACE(c.name);
        const CString company = CString("Moder under ") + c.name;
        group.m_BolagHanterare.GetAt(0)->m_strNamn = company;
        int swapped = 0;
        {
            FaultHookGuard swap([&](filesys::Operation op, const CString&) {
                if (op == filesys::Operation::kOpenForWrite && swapped++ == 0)
                    ReplaceByLink(c.replaced, std::string(c.replaced) + "-undan", c.target);
                return 0;
            });
            EXPECT_TRUE(group.SaveFile());
        }
        EXPECT_GT(swapped, 0);
        EXPECT_EQ(Snapshot("Annan"), other);
        bool cancelled = false;
        TestGroup reopened;
        ASSERT_EQ(ReadGroupFile(reopened, folder.Native(std::string(c.heldBin) + "/SamkData.bin"), cancelled),
                  CSamtrakData::kReadOK);
        EXPECT_EQ(reopened.m_BolagHanterare.GetAt(0)->m_strNamn, company);
        std::filesystem::remove(folder.Native(c.replaced));
        std::filesystem::rename(folder.Native(std::string(c.replaced) + "-undan"), folder.Native(c.replaced));
    }
}

TEST_F(GroupSaveLinkedFolderTest, AGroupOpenedThroughALinkOfTheUsersOwnSavesAsUsual) {
    group.Unlock();
    std::filesystem::create_directory_symlink(folder.Native("Koncern"), folder.Native("Genvag"));
    ShellServices().groupFolder = folder.Cp1252() + "Genvag/";
    ASSERT_TRUE(group.Lock());
    EXPECT_TRUE(group.SaveFile());
    EXPECT_TRUE(messages.boxes.empty());
    ExpectSavedAs("Moder efter länken");
    EXPECT_EQ(Snapshot("Annan"), other);
}

}  // namespace
