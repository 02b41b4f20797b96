// Saving the group data file: a failure at each step is told, answers false
// and leaves the old "SamkData.bin" and "Valuta.mal" as they were; a
// read-only old file is replaced; the template copies are part of the save
// and the attachments follow the data file.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cerrno>
#include <string>
#include <vector>

#include "FaultHookGuard.h"
#include "GroupTestSupport.h"
#include "taggedtext/SieFile.h"

namespace {

using namespace modeltest;

// Three companies are built in memory and nothing is saved yet, so each test starts without a
// "bin" folder. A test that needs an old file to compare with must call SaveFile once itself
// first.
class GroupSaveTest : public GroupTest {
protected:
    void SetUp() override {
        GroupTest::SetUp();
        BuildThreeCompanyGroup(group);
    }
    // The path stays in the folder's code page, since it is joined into the expected message texts
    // and compared with them as it stands.
    CString Bin(const char* name) const { return folder.Cp1252() + "Koncern/bin/" + name; }
};

// One good save gives the old files. Each case then lets a single kind of file operation fail and
// checks the answer, the one message, both old files and the temporaries. The last save runs
// without a fault, which shows that the failures left the group able to save.
TEST_F(GroupSaveTest, AFailureAtEachStepKeepsTheOldFile) {
    struct Case {
        const char* name;
        filesys::Operation operation;
        // Matched anywhere in the path, so "Valuta.mal" also catches operations on
        // "~Valuta.mal.tmp".
        const char* pathPart;
        int error;
        CString message;
    };
    const Case cases[] = {
        {"temporary file", filesys::Operation::kOpenForWrite, "~SamkData.tmp", EACCES,
         "Sparandet misslyckades. Kan inte skapa '" + Bin("~SamkData.tmp") + "'."},
        {"a write", filesys::Operation::kWrite, "~SamkData.tmp", ENOSPC, "Sparandet genomfördes ej korrekt."},
        {"the flush to the disk", filesys::Operation::kFlush, "~SamkData.tmp", EIO,
         "Sparandet genomfördes ej korrekt."},
        {"the rename", filesys::Operation::kRename, "~SamkData.tmp", EACCES,
         "Kan ej döpa om '" + Bin("~SamkData.tmp") + "' till '" + Bin("SamkData.bin") + "'"},
        {"Valuta.mal", filesys::Operation::kWrite, "Valuta.mal", ENOSPC, "Sparandet genomfördes ej korrekt."},
        {"the flush of Valuta.mal", filesys::Operation::kFlush, "Valuta.mal", EIO,
         "Sparandet genomfördes ej korrekt."},
    };
    ASSERT_TRUE(group.SaveFile());
    const Bytes old = TempFolder::ReadAll(GroupFile(folder));
    // What would be saved now differs from the old file.
    group.m_BolagHanterare.GetAt(0)->m_strNamn = "Nytt namn AB";
    // The new currency makes the table differ too. Without it an overwritten Valuta.mal could look
    // the same as one that was left alone.
    AddValuta(group, "Norska kronor", "NOK", "1", "1.1", "1.2", "1.15");

    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        messages.boxes.clear();
        const std::string valutaBefore = folder.Read("Koncern/bin/Valuta.mal");
        // Shows that the fault was really reached; otherwise a save that failed for some other
        // reason could pass for the case.
        bool asked = false;
        {
            FaultHookGuard fault([&](filesys::Operation op, const CString& path) {
                // Zero lets the operation go on, any other value is the error it fails with. Find
                // answers -1 when the part is missing, so a match at position 0 counts as well.
                if (op != c.operation || path.Find(c.pathPart) < 0) return 0;
                asked = true;
                return c.error;
            });
            EXPECT_FALSE(group.SaveFile());
        }
        EXPECT_TRUE(asked);
        ASSERT_EQ(messages.boxes.size(), 1u);
        EXPECT_EQ(messages.boxes[0].text, c.message);
        // The same bytes serve for every case, because no save in the loop may succeed.
        EXPECT_EQ(TempFolder::ReadAll(GroupFile(folder)), old);
        EXPECT_EQ(folder.Read("Koncern/bin/Valuta.mal"), valutaBefore);
        EXPECT_FALSE(folder.Exists("Koncern/bin/~SamkData.tmp"));
        EXPECT_FALSE(folder.Exists("Koncern/bin/~Valuta.mal.tmp"));
    }
    // Without a fault the new group is saved.
    messages.boxes.clear();
    ASSERT_TRUE(group.SaveFile());
    EXPECT_NE(TempFolder::ReadAll(GroupFile(folder)), old);
    EXPECT_NE(folder.Read("Koncern/bin/Valuta.mal").find("NOK"), std::string::npos);
    EXPECT_TRUE(messages.boxes.empty());
}

TEST_F(GroupSaveTest, TheBinFolderThatCannotBeMade) {
    // Only the making of a folder fails here, and the fixture has left "bin" to be made by this
    // save.
    FaultHookGuard fault([](filesys::Operation op, const CString&) {
        return op == filesys::Operation::kCreateDir ? EACCES : 0;
    });
    EXPECT_FALSE(group.SaveFile());
    ASSERT_EQ(messages.boxes.size(), 1u);
    EXPECT_EQ(messages.boxes[0].text, "Kan inte skapa BIN-katalog.");
    EXPECT_FALSE(folder.Exists("Koncern/bin"));
}

TEST_F(GroupSaveTest, AReadOnlyOldFileIsReplaced) {
    ASSERT_TRUE(group.SaveFile());
    const Bytes old = TempFolder::ReadAll(GroupFile(folder));
    // Mode 0444 takes the write permission from the file but not from its folder, and on POSIX a
    // rename over a file needs only the folder's.
    ASSERT_EQ(chmod(GroupFile(folder).c_str(), 0444), 0);
    // A changed field makes the new bytes differ from the old, so the comparison below can tell
    // that the file was replaced.
    group.m_strLastAv = "CD";
    ASSERT_TRUE(group.SaveFile());
    EXPECT_NE(TempFolder::ReadAll(GroupFile(folder)), old);
    EXPECT_TRUE(messages.boxes.empty());
    // A bin folder written on Windows in capitals is found and kept.
    std::filesystem::rename(folder.Native("Koncern/bin"), folder.Native("Koncern/BIN"));
    // Where letter case counts in file names, a save that looked for "bin" alone would make a
    // second folder beside "BIN".
    ASSERT_TRUE(group.SaveFile());
    EXPECT_TRUE(folder.Exists("Koncern/BIN/SamkData.bin"));
    EXPECT_FALSE(folder.Exists("Koncern/bin"));
}

TEST_F(GroupSaveTest, NothingIsSavedWithoutAnOpenGroup) {
    group.m_bOpen = 0;
    group.SetModified(1);
    EXPECT_FALSE(group.SaveFile());
    // The flag reads 0 although it was set to 1 just above: a group that is not open does not stay
    // modified.
    EXPECT_EQ(group.IsModified(), 0);
    EXPECT_FALSE(folder.Exists("Koncern/bin/SamkData.bin"));
    CPWriteFile file;
    // The file opens without trouble, so the refusal from WriteFile comes from the closed group
    // and not from the file.
    ASSERT_TRUE(file.Open(folder.File("direkt.bin").c_str(), CFile::modeCreate | CFile::modeWrite));
    EXPECT_FALSE(group.WriteFile(file));
}

TEST_F(GroupSaveTest, ASaveDuringASaveDoesNothing) {
    // Starts as true, so only a nested save that was really tried and refused can make it false.
    bool inner = true;
    {
        FaultHookGuard fault([&](filesys::Operation op, const CString& path) {
            // The nested call comes while the outer save is making its temporary, thus in the
            // middle of its work.
            if (op == filesys::Operation::kOpenForWrite && path.Find("~SamkData.tmp") >= 0) inner = group.SaveFile();
            return 0;
        });
        EXPECT_TRUE(group.SaveFile());
    }
    EXPECT_FALSE(inner);
    // The modified flag is the shell's to clear.
    EXPECT_EQ(group.IsModified(), 1);
}

// A template tree that records where it was written.
class RecordingTree : public CRowTemplateTree {
public:
    // The list is held by reference and must outlive the tree; several trees share one list, which
    // gives the order between them.
    RecordingTree(std::vector<std::string>& saved, bool saves) : m_saved(saved), m_saves(saves) {}
    void RemoveAll() override {}
    bool IsEmpty() const override { return false; }
    const CBrRrTreeNode* FindByRadId(const CString&) const override { return nullptr; }
    bool IsAssetSideRow(const CBrRrTreeNode*) const override { return false; }
    bool WriteRows(CSieFile&) const override { return false; }
    bool WriteToFile(CSieFile& file) const override {
        const CString& path = file.GetWritePath();
        // Only the part after the last slash is kept, as in "~BrModer.bin.tmp". It is noted before
        // the outcome is known, so a copy that fails is in the list too.
        m_saved.push_back(path.Mid(path.ReverseFind('/') + 1).str());
        // With m_saves false the chain stops at once and no record is written.
        return m_saves && file.WriteRecord("FILSLUT") == 1 && file.FlushToDisk();
    }

private:
    std::vector<std::string>& m_saved;
    bool m_saves;
};

TEST_F(GroupSaveTest, TemplateCopiesAreWrittenWithTheSaveAndOneThatFailsFailsIt) {
    std::vector<std::string> saved;
    ASSERT_TRUE(group.SaveFile());
    const Bytes old = TempFolder::ReadAll(GroupFile(folder));
    group.m_BolagHanterare.GetAt(0)->m_strNamn = "Nytt namn AB";
    // The copies are written only while the group may be written.
    GroupKHAppData().m_bReadWrite = 0;
    group.m_pBrModer = std::make_unique<RecordingTree>(saved, true);
    group.m_pRrModer = std::make_unique<RecordingTree>(saved, true);
    // This third tree is the one that fails, but the first saves still succeed because no tree is
    // asked to write.
    group.m_pBrSamtrak = std::make_unique<RecordingTree>(saved, false);
    group.m_pRrSamtrak = std::make_unique<RecordingTree>(saved, true);
    EXPECT_TRUE(group.SaveFile());
    EXPECT_TRUE(saved.empty());
    ASSERT_TRUE(group.SaveFile());
    const Bytes withoutCopies = TempFolder::ReadAll(GroupFile(folder));
    EXPECT_NE(withoutCopies, old);

    // A copy that cannot be written fails the save: nothing changes.
    GroupKHAppData().m_bReadWrite = 1;
    group.m_BolagHanterare.GetAt(0)->m_strNamn = "Tredje namnet AB";
    messages.boxes.clear();
    EXPECT_FALSE(group.SaveFile());
    // The save stops at the copy that fails: the fourth tree is never asked.
    EXPECT_EQ(saved, (std::vector<std::string>{"~BrModer.bin.tmp", "~RrModer.bin.tmp", "~BrSamk.bin.tmp"}));
    ASSERT_EQ(messages.boxes.size(), 1u);
    EXPECT_EQ(messages.boxes[0].text, "Sparandet genomfördes ej korrekt.");
    EXPECT_EQ(TempFolder::ReadAll(GroupFile(folder)), withoutCopies);
    // The first copy was written in full, yet it must not take its name when a later one fails.
    EXPECT_FALSE(folder.Exists("Koncern/bin/BrModer.bin"));
    EXPECT_FALSE(folder.Exists("Koncern/bin/~BrModer.bin.tmp"));

    // Written, they take their names with the data file.
    saved.clear();
    group.m_pBrSamtrak = std::make_unique<RecordingTree>(saved, true);
    EXPECT_TRUE(group.SaveFile());
    EXPECT_EQ(saved, (std::vector<std::string>{"~BrModer.bin.tmp", "~RrModer.bin.tmp", "~BrSamk.bin.tmp",
                                               "~RrSamk.bin.tmp"}));
    // The single record "FILSLUT" comes out with a leading # and a CR LF line end.
    for (const char* name : {"BrModer.bin", "RrModer.bin", "BrSamk.bin", "RrSamk.bin"})
        EXPECT_EQ(folder.Read(std::string("Koncern/bin/") + name), "#FILSLUT\r\n") << name;
    EXPECT_FALSE(folder.Exists("Koncern/bin/~BrModer.bin.tmp"));
}

// Attachments that save when told to, after checking that the data file
// is already there.
struct SavingAttachments : COLEHandler {
    using COLEHandler::COLEHandler;
    bool Save(const filesys::HeldFolder& bin) override {
        // The null test comes first, so a handler called while no folder is set answers false
        // instead of following the pointer.
        sawDataFile = folder && std::filesystem::exists(GroupFile(*folder));
        // The save hands on the "bin" it wrote the data file into.
        sawGroupBin = folder && bin.IsAt(codepage::Utf8ToCp1252(std::filesystem::path(GroupFile(*folder)).parent_path().string()));
        // A handler of any kind other than 0 answers false even when saves is set.
        return GetKind() == 0 && saves;
    }
    // The handlers are made by the factory out of the test's reach, so what they see and what they
    // are told passes through static members.
    static inline bool sawGroupBin = false;
    static inline bool saves = false;
    static inline bool sawDataFile = false;
    static inline const TempFolder* folder = nullptr;
};

TEST(GroupSaveAttachmentTest, TheAttachmentsAreSavedAfterTheDataFileAndCount) {
    ResetShellServices();
    TempFolder folder;
    CScriptedMessageOutput messages;
    SetUpGroupFolder(folder);
    SavingAttachments::folder = &folder;
    // The factory must be in place before the group below is made, and the previous one is kept to
    // be put back.
    const COLEHandlerFactory previous =
        SetOLEHandlerFactory([](int kind) { return std::make_unique<SavingAttachments>(kind); });
    {
        TestGroup group;
        group.m_bOpen = 1;
        ASSERT_TRUE(group.Lock());
        // The attachments answer false, and that alone fails the save although the data file is
        // already in place.
        EXPECT_FALSE(group.SaveFile());
        EXPECT_TRUE(SavingAttachments::sawDataFile);
        EXPECT_TRUE(SavingAttachments::sawGroupBin);
        SavingAttachments::saves = true;
        EXPECT_TRUE(group.SaveFile());
    }
    // The group is gone by now, so no handler of this kind is left when the factory is put back
    // and the folder pointer cleared. Both outlive the test otherwise.
    SetOLEHandlerFactory(previous);
    SavingAttachments::folder = nullptr;
    ResetShellServices();
}

}  // namespace
