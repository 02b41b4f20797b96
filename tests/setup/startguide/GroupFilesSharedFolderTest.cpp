// The group's files the setup reaches, in a folder other users may write:
// the annual report's file deleted with the document never goes from
// another group reached through a link put in the place of "bin" or the
// group folder, and a pipe at a template copy's name holds no load.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <string>

#include "FolderSnapshot.h"
#include "setup/SetupTestSupport.h"
#include "Watchdog.h"
#include "model/services/ReportCtrl.h"
#include "setup/MallLoading.h"
#include "setup/startguide/GroupSetupCommands.h"
#include "shell/group/GroupFrameOps.h"

namespace {

using namespace setuptest;
using namespace std::chrono_literals;

// The frame's group operations the delete asks for.
class SharedFolderOps : public CGroupFrameOps {
public:
    bool IsGroupOpen() override { return true; }
    bool OpenGroup(const CString&, bool, const GroupReadOptions&) override { return false; }
    bool SaveModified() override { return true; }
    bool CloseGroup(bool) override { return true; }
    bool CloseAllMDIChildren() override { return true; }
    bool CloseAllButInfoLine() override { return true; }
    void ResetGroup() override {}
    void SetGroupModified() override {}
};

// A controller that holds a document until it is dropped.
class HeldReport : public CReportCtrl {
public:
    bool HasDocument() const override { return held; }
    void DropDocument() override { held = false; }
    bool held = true;
};

class GroupFilesSharedFolderTest : public SetupTest {
protected:
    void SetUp() override {
        SetupTest::SetUp();
        m_previous = SetReportCtrlFactory([] { return std::make_unique<HeldReport>(); });
        group.ResetReportCtrl();
        group.m_bOpen = 1;
    }
    void TearDown() override {
        group.Unlock();
        SetReportCtrlFactory(m_previous);
        group.ResetReportCtrl();
        SetupTest::TearDown();
    }

private:
    CReportCtrlFactory m_previous;
};

TEST_F(GroupFilesSharedFolderTest, TheReportFileIsNeverDeletedInAnotherGroupReachedThroughALink) {
    struct LinkCase {
        const char* name;
        const char* replaced;  // by a link to target
        const char* target;
        std::string told;
    } cases[] = {
        {"bin, a link to another group's bin", "grupp/bin", "annan/bin",
         "Sparandet misslyckades. '" + folder.Native("grupp/bin") +
             "' är ingen BIN-katalog utan en länk eller en fil. Ingenting har sparats."},
        {"the group folder, a link to another group", "grupp", "annan",
         "Sparandet misslyckades. Mappen '" + folder.Native("grupp/") +
             "' är inte längre den mapp som bokslutet öppnades från. Ingenting har sparats."},
    };
    WriteFile("grupp/bin/ArDok.bin", "gruppens");
    WriteFile("annan/bin/ArDok.bin", "annans");
    ASSERT_TRUE(group.Lock());
    SharedFolderOps ops;
    for (const LinkCase& c : cases) {
        SCOPED_TRACE(c.name);
        group.ResetReportCtrl();
        ReplaceByLinkAside(folder.Native(c.replaced), folder.Native(c.target));
        messages.boxes.clear();
        DeleteAnnualReportDocument(ops);
        EXPECT_EQ(ReadFile("annan/bin/ArDok.bin"), "annans");
        ASSERT_EQ(messages.boxes.size(), 1u);
        EXPECT_EQ(messages.boxes[0].text.str(), c.told);
        PutBackAside(folder.Native(c.replaced));
        EXPECT_EQ(ReadFile("grupp/bin/ArDok.bin"), "gruppens");
    }
    // In place again, the group's own file goes.
    group.ResetReportCtrl();
    messages.boxes.clear();
    DeleteAnnualReportDocument(ops);
    EXPECT_TRUE(messages.boxes.empty());
    EXPECT_FALSE(folder.Exists("grupp/bin/ArDok.bin"));
    EXPECT_EQ(ReadFile("annan/bin/ArDok.bin"), "annans");
}

TEST_F(GroupFilesSharedFolderTest, APipeAtATemplateCopysNameHoldsNoLoad) {
    ASSERT_TRUE(group.Lock());  // the copies are read where the lock holds
    const std::string copy = "#RUBRIK \"BR kopia\"\r\n#ID 3\r\n#NIVÅ 1\r\n#SLUT\r\n#FILSLUT\r\n";
    WriteFile("grupp/bin/BrSamk.bin", copy);
    ASSERT_EQ(mkfifo(folder.Native("grupp/bin/RrSamk.bin").c_str(), 0666), 0);
    AddRow(RrSamtrak(), kBrRrRubrik, 1, "RR innan", 7);
    {
        const Watchdog watchdog("loading the group's template copies", 1000ms);
        EXPECT_TRUE(LoadBrRrMallar(group, CString(), false, true));
    }
    // The copy beside it is read; the pipe is told and its tree stays.
    EXPECT_EQ(BrSamtrak().First()->GetNamn().str(), "BR kopia");
    EXPECT_EQ(RrSamtrak().First()->GetNamn().str(), "RR innan");
    ASSERT_EQ(messages.boxes.size(), 1u);
    EXPECT_EQ(messages.boxes[0].text.str(),
              "Kan inte öppna '" + folder.Native("grupp/bin/RrSamk.bin") +
                  "'. Det är ingen vanlig fil utan en länk eller något annat som har lagts i filens ställe; ingenting "
                  "har lästs från den eller ändrats.");
}

}  // namespace
