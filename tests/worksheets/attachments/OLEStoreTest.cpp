// The attachment store without windows: ids, the store file's bytes and
// version gates, saving step by step with a failure at each step, the
// store file this program cannot read, deleting, the roll-over to the
// previous year and opening through the desktop.
#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>

#include "FaultHookGuard.h"
#include "PlantedLink.h"
#include "foundation/ShellFakes.h"
#include "model/data/DataFile.h"
#include "platform/FileSystem.h"
#include "worksheets/attachments/AttachmentStoreSupport.h"
#include "worksheets/attachments/OLEStoreFile.h"

namespace {

using attachtest::StoreTest;

// The bytes of a store written by the store's own writer under the version.
std::string OLEStoreBytes(int version, std::initializer_list<const COLEExCntrItem*> items) {
    // The list is copied into a vector because Encode takes one. The version is a parameter so
    // that a test can make a store older or newer than the program's own.
    return olestore::Encode(version, std::vector<const COLEExCntrItem*>(items));
}

// The item exists in memory only and no kept file is made for it. Tests that write it into a store
// file and load it therefore also show that Load does not ask for the kept file.
COLEExCntrItem StoredOLEItem(int id, const char* name, int placement, int status, int copied, const char* file) {
    COLEExCntrItem item;
    item.m_nID = id;
    item.m_strName = name;
    item.m_nPlacement = placement;
    item.m_Status.m_nStatus = status;
    item.m_nCopied = copied;
    item.m_strFile = file;
    item.m_strOriginalName = "orig.pdf";
    return item;
}

// A store whose items carry the ids.
class OLEIdStore : public COLEHandler {
public:
    // The items are all added here and the vector never grows later, so pointers handed out by
    // GetItemAt stay valid as long as the store lives.
    explicit OLEIdStore(std::vector<int> ids) : COLEHandler(0) {
        for (int id : ids) {
            m_items.emplace_back();
            m_items.back().m_nID = id;
        }
    }
    int GetItemCount() const override { return static_cast<int>(m_items.size()); }
    // The method is const but the base class hands out items that can be changed, hence the
    // const_cast. An index below 0 or past the end gives null.
    COLEExCntrItem* GetItemAt(int index) const override {
        return index >= 0 && index < GetItemCount() ? const_cast<COLEExCntrItem*>(&m_items[index]) : nullptr;
    }

private:
    std::vector<COLEExCntrItem> m_items;
};

// The next id is one above the highest id present, but never below 100: {99} gives 100 and {100}
// gives 101. Gaps are not filled, so {100, 105} gives 106, and the order of the items does not
// matter, so {130, 101} gives 131.
TEST(OLEStoreIds, NextItemIdStartsAt100AndFollowsTheHighest) {
    struct Case {
        const char* name;
        std::vector<int> ids;
        int next;
    } cases[] = {
        {"empty", {}, 100},
        {"100 and 105", {100, 105}, 106},
        {"only an unassigned id", {0}, 100},
        {"highest 99", {99}, 100},
        {"highest 100 exactly", {100}, 101},
        {"out of order", {130, 101}, 131},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(OLEIdStore(c.ids).NextItemId(), c.next);
    }
    // 105 sits at index 1, so a lookup that mixed up id and index would fail here. 104 falls in
    // the gap between the two ids and finds nothing. The status comes back as a pointer into the
    // item itself, not to a copy, so writing through it changes the item.
    OLEIdStore store({100, 105});
    EXPECT_EQ(store.FindItem(105), store.GetItemAt(1));
    EXPECT_EQ(store.FindItem(104), nullptr);
    EXPECT_EQ(store.GetItemStatus(100), &store.GetItemAt(0)->m_Status);
}

TEST(OLEStoreFileNames, KeptNamesAndExtensions) {
    // The extension is what follows the last dot of the file name, put in lower case, stripped of
    // characters such as '-', ' ' and the cp1252 byte \xC5, and cut to ten characters:
    // "abcdefghijklm" becomes "abcdefghij". A dot in a folder's name or at the start of the file's
    // name starts no extension.
    struct ExtensionCase {
        const char* path;
        const char* extension;
    } extensions[] = {
        {"/hem/a/Rapport.PDF", "pdf"},     {"/hem/a/arkiv.tar.gz", "gz"},   {"/hem/a/ingen", ""},
        {"/hem/a/.dold", ""},              {"/hem/a/x.p-d f", "pdf"},        {"/hem/a/y.abcdefghijklm", "abcdefghij"},
        {"/hem/a.b/fil", ""},              {"/hem/a/bild.J\xC5PG", "jpg"},
    };
    for (const ExtensionCase& c : extensions) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(olestore::KeptExtension(c.path), c.extension);
    }
    // A kept name is digits, then optionally '_' and more digits, then optionally a dot and one to
    // ten lower-case letters. "101_2.ods" passes; "100_.pdf" lacks the digits after '_', and
    // "100." lacks the letters. With no slash allowed, a kept name cannot lead out of the store's
    // folder.
    struct NameCase {
        const char* name;
        bool kept;
    } names[] = {
        {"100.pdf", true}, {"100", true},         {"101_2.ods", true},  {"../100.pdf", false}, {"100.PDF", false},
        {"a100.pdf", false}, {"100.", false},     {"100_.pdf", false},  {"", false},           {"100/x", false},
        {"100.abcdefghij", true}, {"100.abcdefghijk", false},
    };
    for (const NameCase& c : names) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(olestore::IsKeptFileName(c.name), c.kept);
    }
}

TEST_F(StoreTest, GoldenBytesOfATwoItemStore) {
    COLEExCntrItem* first = store.CreateItemFromFile("Avtal", 2, UserFile("Avtal 2023.pdf", "%PDF-1.4\n"));
    // The title is given in cp1252, while UserFile takes the file's name in UTF-8 and converts the
    // path. The store thus gets \xE5 for the two bytes \xC3\xA5.
    COLEExCntrItem* second = store.CreateItemFromFile("\xC5tg\xE4rder", 6, UserFile("\xC3\xA5.ods", "PK"));
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    first->m_Status.m_nStatus = 1;
    second->m_nCopied = 1;
    ASSERT_TRUE(store.Save());
    // Numbers take four bytes, lowest first, so \x64\0\0\0 is id 100. A string is one length byte
    // and its cp1252 bytes: \x0E is 14, the length of "Avtal 2023.pdf". The pieces with zeros need
    // their explicit length, or the string would end at the first zero. "\x05" and "Avtal" are
    // separate literals because the A would otherwise be read as another hex digit.
    const std::string golden = std::string("BLKOLE\r\n", 8) + std::string("\x73\0\0\0\x02\0\0\0", 8) +
                               // id 100, done, "Avtal", placement 2, not copied
                               std::string("\x64\0\0\0\x01\0\0\0", 8) + "\x05" "Avtal" +
                               std::string("\x02\0\0\0\0\0\0\0", 8) + "\x07" "100.pdf" + "\x0E" "Avtal 2023.pdf" +
                               // id 101, not done, "Åtgärder", placement 6, copied
                               std::string("\x65\0\0\0\0\0\0\0", 8) + "\x08\xC5tg\xE4rder" +
                               std::string("\x06\0\0\0\x01\0\0\0", 8) + "\x07" "101.ods" + "\x05\xE5.ods";
    EXPECT_EQ(Bin("BlkOLE.bin"), golden);
    EXPECT_FALSE(InBin("~BlkOLE.tmp"));
}

TEST_F(StoreTest, EveryFieldRoundTripsThroughSaveAndLoad) {
    COLEExCntrItem* item = store.CreateItemFromFile("Budget", 4, UserFile("budget.ods", "PK\x03\x04"));
    ASSERT_NE(item, nullptr);
    item->m_Status.m_nStatus = 2;
    item->m_nCopied = 1;
    ASSERT_NE(store.CreateItemFromFile("Kalkyl 2", 5, UserFile("kalkyl.pdf", "%PDF-1.5\n")), nullptr);
    ASSERT_TRUE(store.Save());
    EXPECT_FALSE(store.IsModified());

    // A second store object shares no memory with the first, so whatever it shows has come from
    // the file.
    COLEStore again(0);
    again.CreateDoc();
    ASSERT_TRUE(again.Load());
    EXPECT_EQ(again.GetLoadVersion(), kSamtrakFileVersion);
    ASSERT_EQ(again.GetItemCount(), 2);
    const COLEExCntrItem& read = *again.GetItemAt(0);
    EXPECT_EQ(read.m_nID, 100);
    EXPECT_EQ(read.m_strName, "Budget");
    EXPECT_EQ(read.m_nPlacement, 4);
    EXPECT_EQ(read.m_Status.m_nStatus, 2);
    EXPECT_EQ(read.m_nCopied, 1);
    EXPECT_EQ(read.m_strFile, "100.ods");
    EXPECT_EQ(read.m_strOriginalName, "budget.ods");
    // The MIME type is not among the bytes the golden test spells out, so Load has to work it out
    // anew.
    EXPECT_EQ(read.m_strMimeType, "application/vnd.oasis.opendocument.spreadsheet");
    EXPECT_EQ(again.GetItemAt(1)->m_strName, "Kalkyl 2");
    EXPECT_EQ(again.GetItemAt(1)->m_strMimeType, "application/pdf");
    // The count of ids goes on from the loaded items, here 100 and 101, not from anything stored
    // separately.
    EXPECT_EQ(again.NextItemId(), 102);
}

TEST_F(StoreTest, TheVersionInTheFileGatesItsFields) {
    const COLEExCntrItem full = StoredOLEItem(100, "Avtal", 3, 1, 1, "100.pdf");
    // The cases stand on both sides of each gate: the name and placement are read from version 76
    // on, the copied mark from 86 on. A field below its gate comes back empty or zero, even though
    // the item encoded here has it set.
    struct GateCase {
        int version;
        const char* name;
        int placement;
        int copied;
    } cases[] = {
        {75, "", 0, 0},
        {76, "Avtal", 3, 0},
        {85, "Avtal", 3, 0},
        {86, "Avtal", 3, 1},
        {kSamtrakFileVersion, "Avtal", 3, 1},
    };
    for (const GateCase& c : cases) {
        SCOPED_TRACE(c.version);
        // The same store object loads every case, so each Load must replace the items of the one
        // before; otherwise the count below would grow past 1.
        group.Write("bin/BlkOLE.bin", OLEStoreBytes(c.version, {&full}));
        ASSERT_TRUE(store.Load());
        EXPECT_EQ(store.GetLoadVersion(), c.version);
        ASSERT_EQ(store.GetItemCount(), 1);
        const COLEExCntrItem& read = *store.GetItemAt(0);
        EXPECT_EQ(read.m_nID, 100);
        EXPECT_EQ(read.m_Status.m_nStatus, 1);
        EXPECT_EQ(read.m_strName, c.name);
        EXPECT_EQ(read.m_nPlacement, c.placement);
        EXPECT_EQ(read.m_nCopied, c.copied);
        // The id, the status and the kept file's name have no gate among these versions: the
        // oldest one tried, 75, gives them too.
        EXPECT_EQ(read.m_strFile, "100.pdf");
    }
}

// Each store takes its gates from its own file: this year's store written
// under 85 does not cost the previous year's (written under the current
// version) its copied marks.
TEST_F(StoreTest, EachStoreReadsByItsOwnVersion) {
    // The item is marked as copied in both files, so the 0 expected from this year's store can
    // only come from its version 85, which is below the gate at 86.
    const COLEExCntrItem item = StoredOLEItem(100, "Avtal", 3, 0, 1, "100.pdf");
    group.Write("bin/BlkOLE.bin", OLEStoreBytes(85, {&item}));
    group.Write("bin/BlkOLEFGAR.bin", OLEStoreBytes(kSamtrakFileVersion, {&item}));
    ASSERT_TRUE(store.Load());
    ASSERT_TRUE(previous.Load());
    EXPECT_EQ(store.GetLoadVersion(), 85);
    EXPECT_EQ(previous.GetLoadVersion(), kSamtrakFileVersion);
    EXPECT_EQ(store.GetItemAt(0)->m_nCopied, 0);
    EXPECT_EQ(previous.GetItemAt(0)->m_nCopied, 1);
}

TEST_F(StoreTest, AFileThatIsNoStoreOfOursIsListedAsNothingAndNeverWrittenOver) {
    const COLEExCntrItem item = StoredOLEItem(100, "Avtal", 3, 0, 0, "100.pdf");
    // From bin/BlkOLE this name would lead up to bin/SamkData.bin. One such name makes the whole
    // store file foreign, not just the item.
    const COLEExCntrItem sneaky = StoredOLEItem(100, "Avtal", 3, 0, 0, "../SamkData.bin");
    // The last field is the original name "orig.pdf", so dropping three bytes leaves a length byte
    // that promises 8 characters with only 5 behind it. Adding a byte tests the opposite end: the
    // items must use up the file exactly.
    const std::string whole = OLEStoreBytes(kSamtrakFileVersion, {&item});
    struct ForeignCase {
        const char* name;
        std::string bytes;
    } cases[] = {
        {"the Windows program's compound file", std::string("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8) + std::string(504, '\0')},
        {"cut short", whole.substr(0, whole.size() - 3)},
        {"bytes after the last item", whole + "x"},
        {"a version above the program's", OLEStoreBytes(kSamtrakFileVersion + 1, {&item})},
        {"a kept file outside the store's folder", OLEStoreBytes(kSamtrakFileVersion, {&sneaky})},
        {"empty", ""},
    };
    for (const ForeignCase& c : cases) {
        SCOPED_TRACE(c.name);
        group.Write("bin/BlkOLE.bin", c.bytes);
        messages.boxes.clear();
        // Load must run first: it decides that the file is foreign, and the refusal of new
        // attachments and the untouched file at the save below both follow from that.
        EXPECT_FALSE(store.Load());
        EXPECT_TRUE(store.IsForeign());
        EXPECT_EQ(store.GetItemCount(), 0);
        // New attachments are refused with a message, and nothing is copied.
        EXPECT_EQ(store.CreateItemFromFile("Ny", 2, UserFile("ny.pdf", "%PDF")), nullptr);
        // The boxes were cleared before Load, so this single box covers both the load and the
        // refused attachment.
        ASSERT_EQ(messages.boxes.size(), 1u);
        EXPECT_NE(messages.boxes[0].text.Find("kan inte läsas av programmet"), -1);
        EXPECT_FALSE(InBin("BlkOLE"));
        // The group's save leaves the file as it was.
        EXPECT_TRUE(store.Save());
        // Save returned true although it wrote nothing. A foreign store file is thus no failure to
        // whoever calls Save, and its bytes, even none at all, stay as they were.
        EXPECT_EQ(Bin("BlkOLE.bin"), c.bytes);
    }
}

TEST_F(StoreTest, AMissingStoreFileLoadsNothingAndAGroupWithoutAttachmentsWritesNone) {
    // Load returns false for a missing file as well as for an unreadable one; IsForeign tells them
    // apart. Only the unreadable one blocks new attachments.
    EXPECT_FALSE(store.Load());
    EXPECT_FALSE(store.IsForeign());
    EXPECT_TRUE(store.Save());
    EXPECT_FALSE(InBin("BlkOLE.bin"));
}

TEST_F(StoreTest, ACopiedFileHasTheSameBytesAndNoExecuteBit) {
    std::string bytes;
    // Since 7 is odd, the pattern runs through all 256 byte values before it repeats, zeros
    // included. A copy that treated the bytes as text, or stopped after a first short block, would
    // differ from the source.
    for (int i = 0; i < 200000; ++i) bytes += static_cast<char>(i * 7);
    COLEExCntrItem* item = store.CreateItemFromFile("Skript", 5, UserFile("verktyg.SH", bytes, 0755));
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->m_strFile, "100.sh");
    EXPECT_EQ(Bin("BlkOLE/100.sh"), bytes);
    // The user's file is made with mode 0755, so the missing execute bits show that the copy does
    // not take over the source's mode.
    EXPECT_EQ(Mode("BlkOLE/100.sh") & 0111, 0u);
    // No private copy is left beside it.
    std::vector<std::string> names;
    ASSERT_TRUE(filesys::ListFolder(group.Cp1252() + "bin/BlkOLE", names));
    EXPECT_EQ(names.size(), 3u);  // ".", ".." and the kept file
}

TEST_F(StoreTest, AReadOnlyStoreFileIsReplaced) {
    ASSERT_NE(store.CreateItemFromFile("Avtal", 2, UserFile("avtal.pdf", "%PDF")), nullptr);
    ASSERT_TRUE(store.Save());
    ::chmod(group.Native("bin/BlkOLE.bin").c_str(), 0444);
    // The name is set straight on the item and no store method is told of it. The save after it
    // must still write the change, which the fresh store below reads back.
    store.GetItemAt(0)->m_strName = "Avtal nytt";
    // The file's own mode does not stand in the way, because the save renames a new file over it
    // and a rename needs write permission on the folder, not on the file replaced.
    EXPECT_TRUE(store.Save());
    EXPECT_TRUE(messages.boxes.empty());
    COLEStore again(0);
    again.CreateDoc();
    ASSERT_TRUE(again.Load());
    EXPECT_EQ(again.GetItemAt(0)->m_strName, "Avtal nytt");
}

// A failure at each step of the save: its message, false, the old store
// file as it was, the kept files all there (the deleted one's too) and no
// temporary file left.
TEST_F(StoreTest, AFailureAtEachSaveStepKeepsTheOldStoreAndItsFiles) {
    ASSERT_NE(store.CreateItemFromFile("Avtal", 2, UserFile("avtal.pdf", "%PDF-1")), nullptr);
    ASSERT_NE(store.CreateItemFromFile("Bild", 3, UserFile("bild.png", "\x89PNG")), nullptr);
    ASSERT_TRUE(store.Save());
    const std::string saved = Bin("BlkOLE.bin");
    ASSERT_TRUE(store.DeleteItem(100));
    // With 100 deleted, index 0 is now the picture with id 101. The store thus has both a deletion
    // and a changed name waiting when the saves fail.
    store.GetItemAt(0)->m_strName = "Bild ändrad";

    // The new store file is written under a private name beside it in
    // "bin" (".BlkOLE.bin-" and six characters), which the messages name.
    const CString storePath = group.Cp1252() + "bin/BlkOLE.bin";
    const CString tempPrefix = group.Cp1252() + "bin/.BlkOLE.bin-";
    struct StepCase {
        const char* name;
        filesys::Operation operation;
        std::string message;  // "<temp>" for the private file's path
        unsigned type;
    } cases[] = {
        {"creating the temporary file", filesys::Operation::kOpenForWrite,
         "Kan ej skapa '" + storePath.str() + "' för att spara OLE-bilagor.", MB_ICONWARNING},
        {"writing, then Cancel", filesys::Operation::kWrite,
         "Ett fel uppstod då OLE-bilagorna skulle sparas.\n\nOm du väljer Avbryt kommer dina senaste ändringar av "
         "OLE-bilagorna inte att sparas. Försök aktivera OLE-bilagorna och välj sedan 'Spara som' i respektive "
         "program.",
         MB_RETRYCANCEL | MB_ICONQUESTION},
        {"flushing", filesys::Operation::kFlush, "Kan ej spara OLE-fil.", MB_ICONWARNING},
        {"renaming over the old file", filesys::Operation::kRename,
         "Kan ej döpa om '<temp>' till '" + storePath.str() + "'", MB_ICONWARNING},
    };
    for (const StepCase& c : cases) {
        SCOPED_TRACE(c.name);
        messages.boxes.clear();
        // The answer has to be queued before Save, since the question is asked and answered inside
        // that call.
        messages.QueueAnswer(IDCANCEL);  // the write error's question
        CString failed;
        // The hook is asked before each file operation: a non-zero errno makes it fail, 0 lets it
        // through. Only the private file, the prefix plus exactly six characters, is hit, so other
        // files are handled as usual. Its name is random, so it is caught here for the checks
        // below.
        filesys::SetFaultHook([&](filesys::Operation operation, const CString& path) {
            if (operation != c.operation || path.Left(tempPrefix.GetLength()) != tempPrefix ||
                path.GetLength() != tempPrefix.GetLength() + 6)
                return 0;
            failed = path;
            return EIO;
        });
        EXPECT_FALSE(store.Save());
        // The hook refers to locals of this round of the loop and must be gone before they are.
        // The checks below also need the file system to work normally.
        filesys::SetFaultHook({});
        // An empty name would mean that the save never reached this step, and that its failure had
        // some other cause.
        ASSERT_FALSE(failed.IsEmpty());
        std::string message = c.message;
        // The placeholder is six characters long, hence the 6. It can be filled in only now, when
        // the private name is known.
        if (const size_t at = message.find("<temp>"); at != std::string::npos) message.replace(at, 6, failed.str());
        ASSERT_EQ(messages.boxes.size(), 1u);
        EXPECT_EQ(messages.boxes[0].text, CString(message));
        // The masks keep the buttons and the icon and drop any other flags. MB_ICONWARNING alone
        // stands for a plain OK box, since MB_OK is zero.
        EXPECT_EQ(messages.boxes[0].type & (MB_TYPEMASK | MB_ICONMASK), c.type);
        EXPECT_EQ(Bin("BlkOLE.bin"), saved);
        // Attachment 100 is deleted in memory, but the old store file still lists it, so its kept
        // file must outlive every failed save.
        EXPECT_EQ(Bin("BlkOLE/100.pdf"), "%PDF-1");
        EXPECT_EQ(Bin("BlkOLE/101.png"), "\x89PNG");
        EXPECT_FALSE(InBin(failed.Mid(failed.ReverseFind('/') + 1).str()));
        std::vector<std::string> names;
        ASSERT_TRUE(filesys::ListFolder(group.Cp1252() + "bin", names));
        std::sort(names.begin(), names.end());
        // The names are sorted because a folder is listed in no fixed order. The exact list also
        // catches a leftover under a name that the hook did not see.
        EXPECT_EQ(names, (std::vector<std::string>{".", "..", ".keep", "BlkOLE", "BlkOLE.bin"}));
        // The store still counts as changed after a failure, so the changes are not taken for
        // saved.
        EXPECT_TRUE(store.IsModified());
        messages.boxes.clear();
        while (!messages.boxes.empty()) messages.boxes.pop_back();
    }
    // The next save that goes through removes the deleted attachment's file.
    messages.boxes.clear();
    // The deletion of 100 has waited through four failed saves and is carried out only here, once
    // a new store file without it is in place.
    EXPECT_TRUE(store.Save());
    EXPECT_FALSE(InBin("BlkOLE/100.pdf"));
    EXPECT_EQ(Bin("BlkOLE/101.png"), "\x89PNG");
}

TEST_F(StoreTest, RetryAfterAWriteErrorSavesAgainFromTheStart) {
    ASSERT_NE(store.CreateItemFromFile("Avtal", 2, UserFile("avtal.pdf", "%PDF")), nullptr);
    int writes = 0;
    // The count goes up last in the condition, so only writes to the store's private file are
    // counted. The first fails as on a full disk and later ones go through.
    filesys::SetFaultHook([&](filesys::Operation operation, const CString& path) {
        return operation == filesys::Operation::kWrite && path.Find("/bin/.BlkOLE.bin-") >= 0 && ++writes == 1 ? ENOSPC
                                                                                                                : 0;
    });
    messages.QueueAnswer(IDRETRY);
    EXPECT_TRUE(store.Save());
    filesys::SetFaultHook({});
    // Each attempt writes the file in a single write: one that failed and one after Retry. A third
    // would mean another attempt or a file written in pieces.
    EXPECT_EQ(writes, 2);
    ASSERT_EQ(messages.boxes.size(), 1u);
    COLEStore again(0);
    again.CreateDoc();
    ASSERT_TRUE(again.Load());
    EXPECT_EQ(again.GetItemCount(), 1);
}

TEST_F(StoreTest, DeletingKeepsTheFileUntilASaveAndAnUnknownIdChangesNothing) {
    ASSERT_NE(store.CreateItemFromFile("Avtal", 2, UserFile("avtal.pdf", "%PDF")), nullptr);
    ASSERT_TRUE(store.Save());
    const std::string saved = Bin("BlkOLE.bin");
    // Deleting an unknown id returns true, as there is nothing left to delete; false is what a
    // closed store gives, as at the end of this test.
    EXPECT_TRUE(store.DeleteItem(555));
    EXPECT_EQ(store.GetItemCount(), 1);
    EXPECT_FALSE(store.IsModified());
    EXPECT_TRUE(store.Save());
    EXPECT_EQ(Bin("BlkOLE.bin"), saved);

    EXPECT_TRUE(store.DeleteItem(100));
    EXPECT_EQ(store.GetItemCount(), 0);
    EXPECT_TRUE(InBin("BlkOLE/100.pdf"));
    // A new attachment given the same id gets a name of its own: the old
    // store's file stays as it is until the save.
    COLEExCntrItem* again = store.CreateItemFromFile("Nytt", 3, UserFile("nytt.pdf", "%PDF-2"));
    ASSERT_NE(again, nullptr);
    // The store is empty, so the next id is 100 again. The deleted attachment's 100.pdf is still
    // on disk, so the new file takes the suffix _2 and does not overwrite it.
    EXPECT_EQ(again->m_nID, 100);
    EXPECT_EQ(again->m_strFile, "100_2.pdf");
    EXPECT_EQ(Bin("BlkOLE/100.pdf"), "%PDF");
    ASSERT_TRUE(store.Save());
    // The store file now names only 100_2.pdf, so the old file is no longer needed by anything on
    // disk.
    EXPECT_FALSE(InBin("BlkOLE/100.pdf"));
    EXPECT_EQ(Bin("BlkOLE/100_2.pdf"), "%PDF-2");
    // A disabled store does nothing.
    store.CloseDoc();
    EXPECT_FALSE(store.DeleteItem(100));
    EXPECT_EQ(store.CreateItemFromFile("X", 2, UserFile("x.pdf", "%PDF")), nullptr);
}

TEST_F(StoreTest, TheCopyOfAnAttachmentIsNeverWrittenThroughALinkAtItsPrivateName) {
    const CString source = UserFile("avtal.pdf", "%PDF-1.4\n");
    user.Write("kostbar.txt", "orörd");
    int planted = 0;
    {
        // The hook puts a link to the user's other file at the private name just as the copy is
        // about to open it. Whether the attachment is then made does not matter here, so the
        // result is dropped.
        FaultHookGuard plant(PlantLinkOnOpen("/BlkOLE/.100.pdf-", user.Native("kostbar.txt"), planted));
        (void)store.CreateItemFromFile("Avtal", 2, source);
    }
    // Without this check the test would also pass if no link had ever been planted.
    EXPECT_EQ(planted, 1);
    EXPECT_EQ(user.Read("kostbar.txt"), "orörd");
}

TEST_F(StoreTest, TheRollOverCopiesTheStoreAndItsFilesOverThePreviousYears) {
    ASSERT_NE(store.CreateItemFromFile("Avtal", 2, UserFile("avtal.pdf", "%PDF-nu")), nullptr);
    ASSERT_TRUE(store.Save());
    // This file is left from an earlier year and is in no store file. The roll-over must clear it
    // out, not merely add this year's files beside it.
    group.Write("bin/BlkOLEFGAR/107.pdf", "gammal");
    EXPECT_TRUE(store.CopyToPreviousYear(previous));
    EXPECT_EQ(Bin("BlkOLEFGAR.bin"), Bin("BlkOLE.bin"));
    EXPECT_EQ(Bin("BlkOLEFGAR/100.pdf"), "%PDF-nu");
    EXPECT_FALSE(InBin("BlkOLEFGAR/107.pdf"));
    // The previous year's store object shows the new items without a call to Load here, so the
    // roll-over updates it along with its files.
    ASSERT_EQ(previous.GetItemCount(), 1);
    EXPECT_EQ(previous.GetItemAt(0)->m_strName, "Avtal");
    // Cloned back into this year: a new id and its own copy of the file.
    COLEExCntrItem* clone = store.CloneItem(previous, 100);
    ASSERT_NE(clone, nullptr);
    // This year's store still holds 100, so the clone gets 101. It cannot keep the id it had in
    // the previous year, which is 100 as well.
    EXPECT_EQ(clone->m_nID, 101);
    EXPECT_EQ(clone->m_strName, "Avtal");
    EXPECT_EQ(clone->m_nPlacement, 2);
    EXPECT_EQ(Bin("BlkOLE/" + clone->m_strFile.str()), "%PDF-nu");
    EXPECT_EQ(store.CloneItem(previous, 999), nullptr);
}

class OpenTest : public StoreTest {
protected:
    // The tests never hand the runner to the store; having it as a member is enough for OpenItem's
    // launches to end up in its calls.
    RecordingShellRunner runner;
};

TEST_F(OpenTest, AnAttachmentOpensInPlaceWithThePathAsOneArgument) {
    // Both the title and the file's name hold characters that a shell would act on. The kept name
    // is built from the id and the extension alone, so neither reaches the command.
    COLEExCntrItem* item = store.CreateItemFromFile("Avtal; rm -rf", 2, UserFile("avtal $(x).pdf", "%PDF"));
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(store.OpenItem(item->m_nID), 0);
    ASSERT_EQ(runner.calls.size(), 1u);
    // The program and the path are separate arguments, so spaces or quotes in the folder's path
    // cannot split it.
    const std::vector<std::string> expected = {"xdg-open", group.Native("bin/BlkOLE/100.pdf")};
    EXPECT_EQ(runner.calls[0].argv, expected);
    EXPECT_TRUE(item->m_bOpen);
    EXPECT_TRUE(messages.boxes.empty());
}

TEST_F(OpenTest, AGroupThatMayNotBeWrittenOpensAPrivateCopy) {
    COLEExCntrItem* item = store.CreateItemFromFile("Avtal", 2, UserFile("Avtal 2023.pdf", "%PDF-x"));
    ASSERT_NE(item, nullptr);
    // The flag is dropped only after the attachment is made, so that just the opening meets a
    // group that may not be written. TearDown sets it back to 1 for the tests that follow.
    GroupKHAppData().m_bReadWrite = 0;
    (void)store.OpenItem(item->m_nID);
    ASSERT_EQ(runner.calls.size(), 1u);
    ASSERT_EQ(runner.calls[0].argv.size(), 2u);
    const std::string opened = runner.calls[0].argv[1];
    // The path handed over lies outside the group, so changes made in the opened program do not
    // reach the kept file.
    EXPECT_EQ(opened.find(group.Native()), std::string::npos);
    // The copy carries the user's own file name, 14 characters long, and not the kept name
    // 100.pdf.
    EXPECT_EQ(opened.substr(opened.size() - 14), "Avtal 2023.pdf");
    EXPECT_EQ(TempFolder::ReadText(opened), "%PDF-x");
}

TEST_F(OpenTest, AMissingKeptFileIsNamedInAMessage) {
    COLEExCntrItem* item = store.CreateItemFromFile("Avtal", 2, UserFile("avtal.pdf", "%PDF"));
    ASSERT_NE(item, nullptr);
    // The file is removed behind the store's back, so the item is still listed and only the
    // opening can find out.
    ASSERT_EQ(::unlink(group.Native("bin/BlkOLE/100.pdf").c_str()), 0);
    (void)store.OpenItem(item->m_nID);
    EXPECT_TRUE(runner.calls.empty());
    ASSERT_EQ(messages.boxes.size(), 1u);
    EXPECT_EQ(messages.boxes[0].text,
              "Filen '" + group.Cp1252() + "bin/BlkOLE/100.pdf' till OLE-bilagan \"Avtal\" finns inte.");
    // An unknown id opens nothing and says nothing.
    (void)store.OpenItem(300);
    // The count is still 1, the box from the missing file above, so the unknown id has added none.
    EXPECT_EQ(messages.boxes.size(), 1u);
}

}  // namespace
