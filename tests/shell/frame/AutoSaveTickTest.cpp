// The auto-save tick of the main window over an open group written by the
// model's writer.
#include <gtest/gtest.h>

#include "FaultHookGuard.h"
#include "shell/GroupFrameSupport.h"

namespace {

using shelltest::GroupFrameTest;

}  // namespace

// Each case opens the group afresh, deletes its data file and runs one tick, so the file exists
// afterwards only if the tick wrote it. A successful save resets the counter to 0, a refused or
// failed one leaves it at 1, and a group being created is not counted at all.
TEST_F(GroupFrameTest, TheAutoSaveTickSavesOnlyWhatMayBeSaved) {
    struct TickCase {
        const char* name;
        bool writable;
        bool creating;
        bool locked;
        bool failing;
        bool saved;
        int ticks;  // the count after the tick
    };
    const TickCase cases[] = {
        {"modified and writable", true, false, false, false, true, 0},
        {"no write permission", false, false, false, false, false, 1},
        {"a new group being created", true, true, false, false, false, 0},
        {"locked closing", true, false, true, false, false, 1},
        {"failed save", true, false, false, true, false, 1},
    };
    const CString folder = WriteGroup("Koncern");
    for (const TickCase& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(frame->OpenGroup(folder));
        ASSERT_EQ(frame->AutoSaveTicks(), 0);
        std::filesystem::remove(DataFile("Koncern"));
        // Set after OpenGroup, so that opening the group cannot replace the values of the case.
        GroupKHAppData().m_bReadWrite = c.writable ? 1 : 0;
        Group().m_bSkapas = c.creating;
        Group().m_bLastBokslut = c.locked ? 1 : 0;
        Group().SetModified(1);
        messages.boxes.clear();
        {
            // Lives only for the tick. The hook has to be gone before the SaveGroup call further
            // down, which must succeed.
            const FaultHookGuard failing(c.failing ? filesys::FaultHook(FailDataFileRename) : filesys::FaultHook());
            frame->OnAutoSaveTick();
        }
        EXPECT_EQ(std::filesystem::exists(DataFile("Koncern")), c.saved);
        // The change stays marked until it is written.
        EXPECT_EQ(Group().IsModified(), c.saved ? 0 : 1);
        EXPECT_EQ(frame->AutoSaveTicks(), c.ticks);
        // Only a save that was tried and failed tells the user; the refused ones stay silent.
        EXPECT_EQ(messages.boxes.size(), c.failing ? 1u : 0u);
        // Put the file back for the next case.
        Group().m_bSkapas = false;
        Group().m_bLastBokslut = 0;
        GroupKHAppData().m_bReadWrite = 1;
        // The data file is still missing in these cases, and the next OpenGroup needs it.
        if (!c.saved) {
            ASSERT_TRUE(frame->SaveGroup());
        }
    }
}

// With no group open there is nothing to save, so the tick drops the modified flag without
// counting or showing a message.
TEST_F(GroupFrameTest, TheAutoSaveTickWithoutAGroupClearsAStrayFlag) {
    Group().SetModified(1);
    frame->OnAutoSaveTick();
    EXPECT_EQ(Group().IsModified(), 0);
    EXPECT_EQ(frame->AutoSaveTicks(), 0);
    EXPECT_TRUE(messages.boxes.empty());
}

// Two ticks without changes bring the counter to 2; the third finds a change, saves it and starts
// again from 0.
TEST_F(GroupFrameTest, UnmodifiedTicksAreCountedUntilASave) {
    const CString folder = WriteGroup("Koncern");
    ASSERT_TRUE(frame->OpenGroup(folder));
    Group().SetModified(0);
    frame->OnAutoSaveTick();
    frame->OnAutoSaveTick();
    EXPECT_EQ(frame->AutoSaveTicks(), 2);
    Group().SetModified(1);
    frame->OnAutoSaveTick();
    EXPECT_EQ(frame->AutoSaveTicks(), 0);
    EXPECT_EQ(Group().IsModified(), 0);
}
