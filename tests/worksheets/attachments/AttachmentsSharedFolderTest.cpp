// The attachments' store file and kept files in a folder other users may
// write. Another user swaps the group's "bin", or the group folder itself,
// for a link to another of the user's groups - at the moment the data
// file is renamed into place, or while the group is open: the store's save,
// a new attachment's copy and the roll-over's copy to the previous year
// neither write nor delete anything of the other group. A pipe at the store
// file's name holds no load.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <map>
#include <string>

#include "FaultHookGuard.h"
#include "FolderSnapshot.h"
#include "TempFolder.h"
#include "Watchdog.h"
#include "foundation/env/ScriptedMessageOutput.h"
#include "model/data/DataFile.h"
#include "model/data/SamtrakData.h"
#include "model/services/KHAppData.h"
#include "model/services/ShellServices.h"
#include "platform/CodePage.h"
#include "worksheets/attachments/OLEStore.h"
#include "worksheets/attachments/OLEStoreFile.h"

namespace {

using namespace std::chrono_literals;

class AttachmentsSharedFolderTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetShellServices();
        GroupKHAppData().m_bReadWrite = 1;
        m_previous = SetOLEHandlerFactory([](int kind) { return std::make_unique<COLEStore>(kind); });
        group = std::make_unique<CSamtrakData>();
        ASSERT_EQ(GetSamtrakData(), group.get());
        group->m_bOpen = 1;
        folder.Write("Koncern/bin/.keep", "");
        // Another group of the user's, with an attachment of its own in each
        // year.
        COLEExCntrItem item;
        item.m_nID = 100;
        item.m_strName = "Annans avtal";
        item.m_nPlacement = 2;
        item.m_strFile = "100.pdf";
        folder.Write("Annan/bin/BlkOLE.bin", olestore::Encode(kSamtrakFileVersion, {&item}));
        folder.Write("Annan/bin/BlkOLE/100.pdf", "annans pdf");
        item.m_nID = 107;
        item.m_strName = "Annans gamla avtal";
        item.m_strFile = "107.pdf";
        folder.Write("Annan/bin/BlkOLEFGAR.bin", olestore::Encode(kSamtrakFileVersion, {&item}));
        folder.Write("Annan/bin/BlkOLEFGAR/107.pdf", "annans gamla pdf");
        folder.Write("Annan/BsLock.dat", "");
        other = Snapshot("Annan");
        ShellServices().groupFolder = folder.Cp1252() + "Koncern/";
        ASSERT_TRUE(group->Lock());
    }
    void TearDown() override {
        group.reset();
        (void)SetOLEHandlerFactory(m_previous);
        ResetShellServices();
    }

    COLEStore& Store(bool previousYear = false) { return dynamic_cast<COLEStore&>(group->GetOLEHandler(previousYear)); }
    CString UserFile(const std::string& name, const std::string& bytes) {
        user.Write(name, bytes);
        return codepage::Utf8ToCp1252(user.Native(name));
    }
    std::map<std::string, std::string> Snapshot(const std::string& relative) const {
        return FolderSnapshot(folder.Native(relative));
    }
    void ReplaceByLink(const std::string& name, const std::string& target) const {
        ReplaceByLinkAside(folder.Native(name), folder.Native(target));
    }
    void PutBack(const std::string& name) const { PutBackAside(folder.Native(name)); }

    TempFolder folder;
    TempFolder user;
    CScriptedMessageOutput messages;
    std::unique_ptr<CSamtrakData> group;
    std::map<std::string, std::string> other;

private:
    COLEHandlerFactory m_previous;
};

TEST_F(AttachmentsSharedFolderTest, AFolderSwappedAtTheDataFilesRenameGetsNothingOfTheStoreWrittenOrDeleted) {
    struct SwapCase {
        const char* name;
        const char* replaced;  // by a link to target at the rename
        const char* target;
        const char* heldBin;   // where the group's "bin" is while swapped
    } cases[] = {
        {"bin", "Koncern/bin", "Annan/bin", "Koncern/bin-undan"},
        {"the group folder", "Koncern", "Annan", "Koncern-undan/bin"},
    };
    ASSERT_NE(Store().CreateItemFromFile("Avtal", 2, UserFile("avtal.pdf", "egen pdf")), nullptr);
    ASSERT_TRUE(group->SaveFile());
    ASSERT_EQ(folder.Read("Koncern/bin/BlkOLE/100.pdf"), "egen pdf");
    for (const SwapCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The group's own attachment 100 goes, a new one comes.
        ASSERT_TRUE(Store().DeleteItem(Store().GetItemAt(0)->m_nID));
        ASSERT_NE(Store().CreateItemFromFile("Ny", 3, UserFile("ny.pdf", c.name)), nullptr);
        const std::string kept = Store().GetItemAt(0)->m_strFile.str();
        int swapped = 0;
        {
            FaultHookGuard swap([&](filesys::Operation op, const CString& path) {
                if (op == filesys::Operation::kRename && path.Find("~SamkData.tmp") >= 0 && swapped++ == 0)
                    ReplaceByLink(c.replaced, c.target);
                return 0;
            });
            EXPECT_TRUE(group->SaveFile());
        }
        ASSERT_EQ(swapped, 1);
        EXPECT_EQ(Snapshot("Annan"), other);
        // The group's own store was written where the group is.
        std::string bytes = TempFolder::ReadText(folder.Native(std::string(c.heldBin) + "/BlkOLE.bin"));
        int version = -1;
        std::vector<std::unique_ptr<COLEExCntrItem>> items;
        ASSERT_TRUE(olestore::Decode(bytes, kSamtrakFileVersion, version, items));
        ASSERT_EQ(items.size(), 1u);
        EXPECT_EQ(items[0]->m_strName, "Ny");
        EXPECT_EQ(TempFolder::ReadText(folder.Native(std::string(c.heldBin) + "/BlkOLE/" + kept)), c.name);
        PutBack(c.replaced);
    }
}

TEST_F(AttachmentsSharedFolderTest, WhileTheGroupFolderOrBinIsALinkNoAttachmentIsCopiedIntoAnotherGroup) {
    ASSERT_NE(Store().CreateItemFromFile("Avtal", 2, UserFile("avtal.pdf", "egen pdf")), nullptr);
    ASSERT_TRUE(group->SaveFile());
    const auto own = Snapshot("Koncern/bin");
    struct CopyCase {
        const char* name;
        const char* replaced;
        const char* target;
        std::function<bool()> copy;
    } cases[] = {
        {"a new attachment, bin a link", "Koncern/bin", "Annan/bin",
         [&] { return Store().CreateItemFromFile("Ny", 3, UserFile("ny.pdf", "ny pdf")) != nullptr; }},
        {"a new attachment, the group folder a link", "Koncern", "Annan",
         [&] { return Store().CreateItemFromFile("Ny", 3, UserFile("ny.pdf", "ny pdf")) != nullptr; }},
        {"the roll-over, bin a link", "Koncern/bin", "Annan/bin",
         [&] { return Store().CopyToPreviousYear(Store(true)); }},
        {"the roll-over, the group folder a link", "Koncern", "Annan",
         [&] { return Store().CopyToPreviousYear(Store(true)); }},
    };
    for (const CopyCase& c : cases) {
        SCOPED_TRACE(c.name);
        ReplaceByLink(c.replaced, c.target);
        messages.boxes.clear();
        EXPECT_FALSE(c.copy());
        EXPECT_FALSE(messages.boxes.empty());
        EXPECT_EQ(Snapshot("Annan"), other);
        PutBack(c.replaced);
        EXPECT_EQ(Snapshot("Koncern/bin"), own);
    }
    // In place again, the roll-over copies the group's own store.
    EXPECT_TRUE(Store().CopyToPreviousYear(Store(true)));
    EXPECT_EQ(folder.Read("Koncern/bin/BlkOLEFGAR.bin"), folder.Read("Koncern/bin/BlkOLE.bin"));
    EXPECT_EQ(folder.Read("Koncern/bin/BlkOLEFGAR/100.pdf"), "egen pdf");
    EXPECT_EQ(Snapshot("Annan"), other);
}

TEST_F(AttachmentsSharedFolderTest, APipeAtTheStoreFilesNameHoldsNoLoad) {
    ASSERT_EQ(mkfifo(folder.Native("Koncern/bin/BlkOLE.bin").c_str(), 0666), 0);
    bool loaded = true;
    {
        const Watchdog watchdog("loading the attachments' store", 1000ms);
        loaded = Store().Load();
    }
    EXPECT_FALSE(loaded);
    // The store lists nothing and the pipe stays as it is: never written over.
    EXPECT_TRUE(Store().IsForeign());
    EXPECT_EQ(Store().GetItemCount(), 0);
    EXPECT_TRUE(Store().Save());
    struct stat st {};
    ASSERT_EQ(lstat(folder.Native("Koncern/bin/BlkOLE.bin").c_str(), &st), 0);
    EXPECT_TRUE(S_ISFIFO(st.st_mode));
}

}  // namespace
