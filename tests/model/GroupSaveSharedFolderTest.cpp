// The group's save in a folder other users may write: a link another user
// puts at the name of a file the save writes is never written through,
// however the link and the save meet in time, and the save stays whole.
#include <gtest/gtest.h>

#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>

#include "FaultHookGuard.h"
#include "PlantedLink.h"
#include "GroupTestSupport.h"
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

}  // namespace
