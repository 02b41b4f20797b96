// The tree node list: its walks, its edits, its "SBT" file and the text
// records a tree is read from.
#include <gtest/gtest.h>

#include <cerrno>
#include <climits>
#include <filesystem>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include <QPixmap>

#include "FaultHookGuard.h"
#include "PlantedLink.h"
#include "RoundTripProperty.h"
#include "TempFolder.h"
#include "TreeFixtures.h"
#include "foundation/files/CacheFile.h"
#include "platform/FileSystem.h"
#include "uiframework/tree/TreeNodeList.h"

namespace {

// A node class of the application's kind: one field more in its record.
class CountedNode : public CNodeInfo {
public:
    // Reads the base record first and the extra number after it, the same order in which Write
    // stores them; a different order would shift the fields that follow. A failure in the base
    // part ends the read at once.
    int Read(CPCacheFile& file) override {
        if (!CNodeInfo::Read(file)) return 0;
        extra = file.ReadInt();
        // ReadInt returns a number whether or not the file held one, so the state of the file
        // decides if the record counts as read.
        return file.IsOK() ? 1 : 0;
    }
    // Mirrors Read field by field. A field added to one has to be added to the other at the same
    // place.
    int Write(CPCacheFile& file) const override {
        if (!CNodeInfo::Write(file)) return 0;
        file.WriteInt(extra);
        return file.IsOK() ? 1 : 0;
    }
    int extra = 0;
};

// Takes in every node, the end node too, which is why the expected lists in these tests finish
// with an empty text when an end node is there.
std::vector<std::string> TreeTexts(const CTreeNodePtrList& list) {
    std::vector<std::string> texts;
    for (int i = 0; i < list.GetCount(); ++i) texts.emplace_back(list.GetAt(i)->text.c_str());
    return texts;
}

TEST(TreeNode, ConstructorsAndTheNullNode) {
    const CNodeInfo plain;
    // A default node has kind -1, which is not the kind of an end node, although both have level
    // -1.
    EXPECT_EQ(plain.kind, -1);
    EXPECT_EQ(plain.level, -1);
    EXPECT_EQ(plain.tag, 0);
    EXPECT_EQ(plain.expanded, 0);
    EXPECT_TRUE(plain.text.IsEmpty());

    const CNodeInfo full(2, "Kassa", kNodeDocument, 1, 9);
    EXPECT_EQ(full.level, 2);
    EXPECT_EQ(full.kind, kNodeDocument);
    // The constructor has no argument for listed or marked; both start at 0.
    EXPECT_EQ(full.listed, 0);
    EXPECT_EQ(full.marked, 0);

    const CNodeInfo* null = GetNullNode();
    // Each call gives the same node, so callers recognise it by comparing pointers.
    EXPECT_EQ(null, GetNullNode());
    EXPECT_EQ(null->level, -1);
    EXPECT_EQ(null->kind, kNodeEnd);
    EXPECT_EQ(null->expanded, 1);
    // Tag 1 lies below the tags that NextTag hands out, which start at 2.
    EXPECT_EQ(null->tag, 1);
}

TEST(TreeNode, IconsFollowKindAndExpansion) {
    QPixmap closed(4, 4), open(4, 4), document(4, 4);
    SetAppIcon(kIconFolderClosed, closed);
    SetAppIcon(kIconFolderOpen, open);
    SetAppIcon(kIconDocument, document);
    CNodeInfo folder(1, "Mapp", kNodeFolder, 0, 2);
    // The pointers are compared and not the pictures: a node answers the stored icon itself.
    EXPECT_EQ(folder.GetIcon(false), GetAppIcon(kIconFolderClosed));
    // The icon is chosen when it is asked for, so a change of expanded takes effect without any
    // further call.
    folder.expanded = 1;
    EXPECT_EQ(folder.GetIcon(false), GetAppIcon(kIconFolderOpen));
    EXPECT_EQ(CNodeInfo(1, "Dok", kNodeDocument, 0, 3).GetIcon(false), GetAppIcon(kIconDocument));
    // Not loaded, or a kind without a picture: none.
    EXPECT_EQ(folder.GetIcon(true), nullptr);
    EXPECT_EQ(CNodeInfo(1, "", kNodeLine, 0, 4).GetIcon(false), nullptr);
    // The icon table outlives the test, so null pixmaps replace the three pictures and later tests
    // do not find them.
    SetAppIcon(kIconFolderClosed, QPixmap());
    SetAppIcon(kIconFolderOpen, QPixmap());
    SetAppIcon(kIconDocument, QPixmap());
}

TEST(TreeNodeList, NextTag) {
    struct TagCase {
        const char* name;
        std::vector<int> tags;
        int expected;
    };
    // On a list with nodes the answer is one more than the highest tag, counted from at least 2:
    // tags 1, 7 and -1 give 8, while nothing but 1 or -1 gives 3. An empty list gives 2 itself.
    const TagCase cases[] = {
        {"empty list", {}, 2},
        {"all tag 1", {1, 1, 1}, 3},
        {"1, 7 and -1", {1, 7, -1}, 8},
        {"only -1", {-1}, 3},
        {"the top of the range does not overflow", {INT_MAX}, INT_MAX},
    };
    for (const TagCase& c : cases) {
        SCOPED_TRACE(c.name);
        CTreeNodePtrList list;
        for (int tag : c.tags) list.AddTail(std::make_unique<CNodeInfo>(0, "x", kNodeFolder, 1, tag));
        EXPECT_EQ(list.NextTag(), c.expected);
    }
}

TEST(TreeNodeList, ParentAndSiblingWalks) {
    CTreeNodePtrList list;
    FillTreeNodes(list,
                  {{2, kNodeFolder, "a"}, {3, kNodeDocument, "b"}, {2, kNodeFolder, "c"}, {3, kNodeDocument, "d"}});
    // No lower level before it: the first node, not none.
    EXPECT_EQ(list.GetParent(list.GetAt(2)), list.GetAt(0));
    // The walk goes backwards to the nearest node of a lower level: from d at level 3 that is c at
    // level 2, not a.
    EXPECT_EQ(list.GetParent(list.GetAt(3)), list.GetAt(2));
    // The first node has nothing before it, so the answer is nullptr here, whereas GetParentNode
    // of the list box gives the first node itself.
    EXPECT_EQ(list.GetParent(list.GetAt(0)), nullptr);
    // Nodes are found by their address, so one that was never added has no parent and no
    // successor, whatever its fields say.
    const CNodeInfo outside(0, "x", kNodeFolder, 1, 2);
    EXPECT_EQ(list.GetParent(&outside), nullptr);
    EXPECT_EQ(list.GetNext(&outside), nullptr);

    // b lies deeper and is passed over, so the next node of level 2 is c.
    EXPECT_EQ(list.GetNextSibling(list.GetAt(0)), list.GetAt(2));
    // The last node before the end node, nothing but deeper ones after it:
    // the end node.
    EXPECT_EQ(list.GetNextSibling(list.GetAt(2)), list.GetLast());
    // A lower level first: none.
    CTreeNodePtrList lower;
    FillTreeNodes(lower, {{1, kNodeFolder, "a"}, {0, kNodeRoot, "b"}, {1, kNodeFolder, "c"}});
    // The root b at level 0 ends the search, although c behind it has the same level as a.
    EXPECT_EQ(lower.GetNextSibling(lower.GetAt(0)), nullptr);
    EXPECT_EQ(list.GetNext(list.GetLast()), nullptr);
    EXPECT_EQ(list.GetPrev(list.GetFirst()), nullptr);
}

TEST(TreeNodeList, NextDocumentStopsAtTheEndAndAtRoots) {
    CTreeNodePtrList list;
    FillTreeNodes(list, {{0, kNodeRoot, "R1"},
                         {1, kNodeDocument, "D1"},
                         {1, kNodeFolder, "F"},
                         {0, kNodeRoot, "R2"},
                         {1, kNodeDocument, "D2"}});
    // Without a start node the search begins at the front and may take its first document from
    // there.
    EXPECT_EQ(list.GetNextDocument(nullptr, false), list.GetAt(1));
    // With false the search goes across the root R2 into the next tree.
    EXPECT_EQ(list.GetNextDocument(list.GetAt(1), false), list.GetAt(4));
    // With true it ends at R2, so D2 is not reached.
    EXPECT_EQ(list.GetNextDocument(list.GetAt(1), true), nullptr);
    EXPECT_EQ(list.GetNextDocument(list.GetAt(4), false), nullptr);
}

TEST(TreeNodeList, FindNodeAndDescendants) {
    CTreeNodePtrList list;
    FillTreeNodes(list, {{0, kNodeRoot, "R", 1, 5},
                         {1, kNodeFolder, "F", 1, 6},
                         {2, kNodeFolder, "G", 1, 7},
                         {3, kNodeDocument, "D", 1, 8}});
    EXPECT_EQ(list.FindNode(7), list.GetAt(2));
    EXPECT_EQ(list.FindNode(0), nullptr);
    // The fixture gives the end node the next free tag, 9 after 5 to 8, so this asks for a tag
    // that does exist in the list.
    EXPECT_EQ(list.FindNode(list.GetLast()->tag), nullptr);  // never the end node
    // The node comes first and the ancestor second; the two swapped calls below give false.
    EXPECT_TRUE(list.IsDescendantOf(list.GetAt(3), list.GetAt(1)));
    // A root is still found as the ancestor; the walk stops after it.
    EXPECT_TRUE(list.IsDescendantOf(list.GetAt(3), list.GetAt(0)));
    EXPECT_FALSE(list.IsDescendantOf(list.GetAt(1), list.GetAt(3)));
    EXPECT_FALSE(list.IsDescendantOf(list.GetAt(0), list.GetAt(1)));
}

TEST(TreeNodeList, SubtreesCountAndRemove) {
    CTreeNodePtrList list;
    FillTreeNodes(list, {{1, kNodeFolder, "F"},
                         {2, kNodeDocument, "a"},
                         {2, kNodeFolder, "b"},
                         {3, kNodeDocument, "c"},
                         {1, kNodeFolder, "S"}});
    // The node itself is counted: F, a, b and c make 4. The subtree ends at S, the first node
    // whose level is not deeper than that of F.
    EXPECT_EQ(list.CountSubtree(list.GetAt(0)), 4);
    EXPECT_EQ(list.CountSubtree(nullptr), 0);
    // This is the last node inside the subtree, not the one behind it. For a node without children
    // it is the node itself.
    EXPECT_EQ(list.GetSubtreeEnd(list.GetAt(0)), list.GetAt(3));
    EXPECT_EQ(list.GetSubtreeEnd(list.GetAt(1)), list.GetAt(1));
    // The subtree never swallows the end node.
    EXPECT_EQ(list.CountSubtree(list.GetAt(4)), 1);

    // The null node is refused with -1, which differs from the 0 for an ordinary node that is not
    // in the list. The count below shows that neither call took anything away.
    EXPECT_EQ(list.RemoveSubtree(GetNullNode()), -1);
    EXPECT_EQ(list.RemoveNode(GetNullNode()), -1);
    EXPECT_EQ(list.GetCount(), 6);
    EXPECT_EQ(list.RemoveSubtree(list.GetAt(0)), 4);
    EXPECT_EQ(TreeTexts(list), (std::vector<std::string>{"S", ""}));
    CNodeInfo outside(0, "x", kNodeFolder, 1, 2);
    // The node is not in the list, so nothing is removed and the caller still owns it.
    EXPECT_EQ(list.RemoveNode(&outside), 0);
    EXPECT_EQ(list.RemoveNode(list.GetAt(0)), 1);
    EXPECT_EQ(list.GetCount(), 1);
    EXPECT_EQ(list.DeleteAll(), 1);
    // The list is already empty, and that is answered with -1 instead of a count.
    EXPECT_EQ(list.DeleteAll(), -1);
}

TEST(TreeNodeList, InsertAfterAndAppendToSubtree) {
    CTreeNodePtrList list;
    FillTreeNodes(list, {{1, kNodeFolder, "F"},
                         {2, kNodeDocument, "a"},
                         {2, kNodeSum, "Summa"},
                         {2, kNodeLine, ""},
                         {1, kNodeFolder, "G"}});
    // Before the subtree's trailing sum and line.
    ASSERT_NE(list.AppendToSubtree(std::make_unique<CNodeInfo>(2, "ny", kNodeDocument, 0, 9), list.GetAt(0)),
              nullptr);
    EXPECT_EQ(TreeTexts(list), (std::vector<std::string>{"F", "a", "ny", "Summa", "", "G", ""}));
    // A folder without children: behind the folder itself.
    ASSERT_NE(list.AppendToSubtree(std::make_unique<CNodeInfo>(2, "barn", kNodeDocument, 0, 10), list.GetAt(5)),
              nullptr);
    EXPECT_EQ(TreeNodeText(list, 6), "barn");

    // A missing anchor does not mean the front of the list: nothing is inserted. The node was
    // passed as a unique_ptr, so it is not left for the caller to free.
    EXPECT_EQ(list.InsertAfter(std::make_unique<CNodeInfo>(1, "x", kNodeFolder, 0, 11), nullptr), nullptr);
    const CNodeInfo outside(0, "y", kNodeFolder, 1, 2);
    EXPECT_EQ(list.InsertAfter(std::make_unique<CNodeInfo>(1, "x", kNodeFolder, 0, 11), &outside), nullptr);
    CNodeInfo* first = list.GetFirst();
    // The list owns the new node; the returned pointer is for use while the node stays in the
    // list.
    CNodeInfo* inserted = list.InsertAfter(std::make_unique<CNodeInfo>(1, "x", kNodeFolder, 0, 11), first);
    ASSERT_NE(inserted, nullptr);
    EXPECT_EQ(list.GetNext(first), inserted);
    // Nodes keep their addresses while others come and go.
    EXPECT_EQ(list.GetFirst(), first);
}

TEST(TreeNodeList, DetachedNodesAreTheCallers) {
    CTreeNodePtrList list;
    FillTreeNodes(list, {{1, kNodeFolder, "F"}, {2, kNodeDocument, "a"}, {1, kNodeFolder, "G"}});
    CNodeInfo* folder = list.GetAt(0);
    // The nodes come out in list order with the folder first, and they are the same objects, so
    // pointers taken earlier still hold while the vector lives.
    std::vector<std::unique_ptr<CNodeInfo>> taken = list.DetachSubtree(folder);
    ASSERT_EQ(taken.size(), 2u);
    EXPECT_EQ(taken[0].get(), folder);
    EXPECT_EQ(TreeTexts(list), (std::vector<std::string>{"G", ""}));
    std::unique_ptr<CNodeInfo> one = list.DetachNode(list.GetAt(0));
    ASSERT_TRUE(one);
    EXPECT_EQ(one->text, "G");
    // The node has already left the list, so there is nothing to detach and the first unique_ptr
    // remains its owner.
    EXPECT_EQ(list.DetachNode(one.get()), nullptr);
}

// The "SBT" file -----------------------------------------------------------------------

// Two nodes, version 5: a root with a cp1252 letter and the end node.
const unsigned char kTwoNodeTreeFile[] = {
    0x03, 0x00, 'S',  'B',  'T',  0x00,                                   // magic
    0x05, 0x00, 0x00, 0x00,                                               // version
    0x02, 0x00, 0x00, 0x00,                                               // count
    0x0A, 0x00, 'T',  'i',  'l',  'l',  'g',  0xE5, 'n',  'g',  'a',  'r', 0x00,  // text
    0x00, 0x00, 0x00, 0x00,                                               // kind 0
    0x00, 0x00, 0x00, 0x00,                                               // level 0
    0x00, 0x00, 0x00, 0x00,                                               // listed, always 0
    0x01, 0x00, 0x00, 0x00,                                               // expanded
    0x02, 0x00, 0x00, 0x00,                                               // tag 2
    0x00, 0x00, 0x00,                                                     // empty text
    0x06, 0x00, 0x00, 0x00,                                               // kind 6
    0xFF, 0xFF, 0xFF, 0xFF,                                               // level -1
    0x00, 0x00, 0x00, 0x00,                                               // listed
    0x00, 0x00, 0x00, 0x00,                                               // expanded
    0x03, 0x00, 0x00, 0x00,                                               // tag 3
};

// Gives each test its own copy, so that bytes can be changed without touching the table.
std::vector<unsigned char> TwoNodeBytes() {
    return std::vector<unsigned char>(std::begin(kTwoNodeTreeFile), std::end(kTwoNodeTreeFile));
}

// Builds the list that kTwoNodeTreeFile describes. Text, kinds, expansion and the tags 2 and 3
// have to agree with the table, or the comparison byte for byte fails.
void FillTwoNodes(CTreeNodePtrList& list) {
    list.AddTail(std::make_unique<CNodeInfo>(0, "Tillgångar", kNodeRoot, 1, 2));
    list.AddTail(std::make_unique<CNodeInfo>(-1, "", kNodeEnd, 0, 3));
}

TEST(TreeNodeFile, TwoNodesSaveLoadAndSaveAgainByteForByte) {
    TempFolder temp;
    const WriteAccessScope access(1);
    CTreeNodePtrList list;
    FillTwoNodes(list);
    // Set to 1 on purpose: the table has 0 at this place, so the comparison fails if Save writes
    // the field of the node.
    list.GetFirst()->listed = 1;  // rows of a list box are not stored
    const CString path = temp.Cp1252() + "tree.sbt";
    ASSERT_TRUE(list.Save(path, 5));
    EXPECT_EQ(TempFolder::ReadAll(temp.File("tree.sbt")), TwoNodeBytes());

    CTreeNodePtrList loaded;
    ASSERT_TRUE(loaded.Load(path));
    ASSERT_EQ(loaded.GetCount(), 2);
    EXPECT_EQ(loaded.GetFirst()->text, "Tillgångar");
    EXPECT_EQ(loaded.GetFirst()->listed, 0);
    EXPECT_EQ(loaded.GetLast()->level, -1);
    // Saving what was loaded shows that the read lost nothing which the format holds.
    ASSERT_TRUE(loaded.Save(temp.Cp1252() + "again.sbt", 5));
    EXPECT_EQ(TempFolder::ReadAll(temp.File("again.sbt")), TwoNodeBytes());
    // Nothing but the two files: no temporary file is left behind.
    int files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(temp.Path())) {
        (void)entry;
        ++files;
    }
    EXPECT_EQ(files, 2);
}

TEST(TreeNodeFile, GeneratedTreesReadBackAsWritten) {
    // The fixed seed gives the same trees on each run, so a failing case number can be run again.
    roundtrip::Generator gen(501);
    TempFolder temp;
    const WriteAccessScope access(1);
    const CString path = temp.Cp1252() + "tree.sbt";
    for (int i = 0; i < roundtrip::kCases; ++i) {
        SCOPED_TRACE(i);
        CTreeNodePtrList written;
        // The count can be 0, so an empty list is saved and loaded too. Levels and kinds are drawn
        // without regard to each other: the file keeps what it is given and does not need a
        // sensible tree.
        for (int n = gen.Int(0, 20); n > 0; --n)
            written.AddTail(std::make_unique<CNodeInfo>(gen.Int(-1, 6), gen.Text(40, false),
                                                        gen.Int(kNodeRoot, kNodeEnd), gen.Int(0, 1),
                                                        gen.Int(-1, 1000000)));
        // The version is varied as well; the fields compared below have to come back the same
        // under each of them.
        const int version = gen.Int(1, 9);
        ASSERT_TRUE(written.Save(path, version));
        CTreeNodePtrList read;
        ASSERT_TRUE(read.Load(path));
        // An ASSERT, because the loop below uses indexes of the written list on the list that was
        // read.
        ASSERT_EQ(read.GetCount(), written.GetCount());
        for (int n = 0; n < written.GetCount(); ++n) {
            const CNodeInfo& a = *read.GetAt(n);
            const CNodeInfo& b = *written.GetAt(n);
            EXPECT_EQ(a.text, b.text);
            EXPECT_EQ(a.kind, b.kind);
            EXPECT_EQ(a.level, b.level);
            EXPECT_EQ(a.expanded, b.expanded);
            EXPECT_EQ(a.tag, b.tag);
        }
    }
}

TEST(TreeNodeFile, DerivedNodesComeFromTheFactory) {
    TempFolder temp;
    const WriteAccessScope access(1);
    CTreeNodePtrList list;
    // Built field by field, as CountedNode has no constructor that takes the values.
    auto node = std::make_unique<CountedNode>();
    node->level = 0;
    node->kind = kNodeRoot;
    node->text = "Rot";
    node->extra = 42;
    list.AddTail(std::move(node));
    const CString path = temp.Cp1252() + "derived.sbt";
    ASSERT_TRUE(list.Save(path, 7));
    CTreeNodePtrList loaded;
    // The factory has to make the class that wrote the records. A plain node would stop after the
    // base fields and leave the extra number unread in the file.
    ASSERT_TRUE(loaded.Load(path, [] { return std::make_unique<CountedNode>(); }));
    ASSERT_EQ(loaded.GetCount(), 1);
    // The cast checks the real class of the node, so a list that had made a plain CNodeInfo gives
    // nullptr here.
    const auto* counted = dynamic_cast<const CountedNode*>(loaded.GetFirst());
    ASSERT_NE(counted, nullptr);
    EXPECT_EQ(counted->extra, 42);
}

TEST(TreeNodeFile, TheReaderTakesTheFilesVersion) {
    TempFolder temp;
    const WriteAccessScope access(1);
    struct VersionNode : CNodeInfo {
        int Read(CPCacheFile& file) override {
            // Noted at the start of Read, so the test sees the version that is already known
            // before the first field of the record.
            seenVersion = file.GetVersion();
            return CNodeInfo::Read(file);
        }
        int seenVersion = -1;
    };
    CTreeNodePtrList list;
    FillTwoNodes(list);
    const CString path = temp.Cp1252() + "v.sbt";
    // Neither this test nor the format's default decides the number when loading: the 12 written
    // here has to come back from the file.
    ASSERT_TRUE(list.Save(path, 12));
    CTreeNodePtrList loaded;
    ASSERT_TRUE(loaded.Load(path, [] { return std::make_unique<VersionNode>(); }));
    EXPECT_EQ(static_cast<const VersionNode*>(loaded.GetFirst())->seenVersion, 12);
}

TEST(TreeNodeFile, NoWriteAccessWritesNothing) {
    TempFolder temp;
    // Access 0 makes Save refuse, and the check on the folder shows that it does so before any
    // file is created.
    const WriteAccessScope access(0);
    CTreeNodePtrList list;
    FillTwoNodes(list);
    EXPECT_FALSE(list.Save(temp.Cp1252() + "tree.sbt", 5));
    EXPECT_FALSE(temp.Exists("tree.sbt"));
}

TEST(TreeNodeFile, AFailedWriteLeavesTheOldFileWhole) {
    struct FaultCase {
        const char* name;
        filesys::Operation operation;
    };
    const FaultCase cases[] = {
        {"write", filesys::Operation::kWrite},
        {"flush", filesys::Operation::kFlush},
        {"rename", filesys::Operation::kRename},
        {"open", filesys::Operation::kOpenForWrite},
    };
    for (const FaultCase& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder temp;
        const WriteAccessScope access(1);
        // The old file holds the two known nodes while the list holds others, so even a partly
        // replaced file would show.
        TempFolder::WriteAll(temp.File("tree.sbt"), TwoNodeBytes());
        CTreeNodePtrList list;
        FillTreeNodes(list, {{0, kNodeRoot, "Annat"}, {1, kNodeFolder, "Mapp"}});
        const filesys::Operation failing = c.operation;
        // The hook is asked at each file operation. EIO makes the chosen one fail and 0 lets the
        // others go ahead, so each case breaks the save at one point.
        filesys::SetFaultHook([failing](filesys::Operation operation, const CString&) {
            return operation == failing ? EIO : 0;
        });
        // The result is kept so that the hook can be taken away before the expectations, which
        // work with files themselves.
        const bool saved = list.Save(temp.Cp1252() + "tree.sbt", 5);
        filesys::SetFaultHook({});
        EXPECT_FALSE(saved);
        EXPECT_EQ(TempFolder::ReadAll(temp.File("tree.sbt")), TwoNodeBytes());
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(temp.Path()))
            names.push_back(entry.path().filename().string());
        // The new content goes to a file of another name that is renamed at the end. After a
        // failure that file has to be gone too, whichever step failed.
        EXPECT_EQ(names, std::vector<std::string>{"tree.sbt"});
    }
}

TEST(TreeNodeFile, NothingIsWrittenThroughALinkAtThePrivateName) {
    TempFolder temp;
    const WriteAccessScope access(1);
    // The file that the planted link leads to. Its text has to survive the save.
    TempFolder::WriteText(temp.File("kostbar.txt"), "orörd");
    CTreeNodePtrList list;
    FillTreeNodes(list, {{0, kNodeRoot, "Annat"}, {1, kNodeFolder, "Mapp"}});
    int planted = 0;
    {
        // Works on names that contain "/.tree.sbt-", the private file that Save writes before the
        // rename. The block ends the guard, so the hook is gone before the file is read below.
        FaultHookGuard plant(PlantLinkOnOpen("/.tree.sbt-", temp.File("kostbar.txt"), planted));
        (void)list.Save(temp.Cp1252() + "tree.sbt", 5);
    }
    // Without this the test would also pass if the private name changed and no link was ever
    // planted.
    EXPECT_EQ(planted, 1);
    EXPECT_EQ(TempFolder::ReadText(temp.File("kostbar.txt")), "orörd");
}

TEST(TreeNodeFile, RefusedFilesLeaveTheListAsItWas) {
    std::vector<unsigned char> otherMagic = TwoNodeBytes();
    // The magic starts with a length of two bytes, so index 4 is its third letter.
    otherMagic[4] = 'U';  // "SBU"
    std::vector<unsigned char> moreRecords = TwoNodeBytes();
    // The magic takes 6 bytes and the version 4, so index 10 is the lowest byte of the count.
    moreRecords[10] = 3;  // three records claimed, two there
    std::vector<unsigned char> longText = TwoNodeBytes();
    // The first text follows the count at index 14 and starts with its length. The low byte goes
    // from 10 to 255, while the whole file has 70 bytes.
    longText[14] = 0xFF;  // a text longer than the file
    struct RefuseCase {
        const char* name;
        std::vector<unsigned char> bytes;
        // False for the missing file, which differs from an empty one: the first is never created,
        // the second has no bytes.
        bool create = true;
    };
    const RefuseCase cases[] = {
        {"missing file", {}, false},
        {"empty file", {}},
        {"magic differs in one letter", otherMagic},
        {"more records claimed than held", moreRecords},
        {"a text running past the end", longText},
        {"garbage", {'M', 'Z', 0x90, 0x00, 0x03, 0x00, 0x00, 0x00}},
    };
    for (const RefuseCase& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder temp;
        if (c.create) TempFolder::WriteAll(temp.File("tree.sbt"), c.bytes);
        CTreeNodePtrList list;
        FillTreeNodes(list, {{0, kNodeRoot, "Kvar"}, {1, kNodeFolder, "Mapp"}});
        const CNodeInfo* first = list.GetFirst();
        EXPECT_FALSE(list.Load(temp.Cp1252() + "tree.sbt"));
        EXPECT_EQ(TreeTexts(list), (std::vector<std::string>{"Kvar", "Mapp", ""}));
        // The same address shows that the list kept its own nodes and was not emptied and filled
        // again with equal ones.
        EXPECT_EQ(list.GetFirst(), first);
    }
}

TEST(TreeNodeFile, EveryTruncationIsRefused) {
    TempFolder temp;
    const std::vector<unsigned char> whole = TwoNodeBytes();
    // Takes each length from 0 to 69 of the 70 bytes. This includes 47, where the first record is
    // complete: the count still promises two, so the file is refused.
    for (size_t length = 0; length < whole.size(); ++length) {
        SCOPED_TRACE(length);
        TempFolder::WriteAll(temp.File("cut.sbt"),
                             std::vector<unsigned char>(whole.begin(), whole.begin() + static_cast<long>(length)));
        CTreeNodePtrList list;
        FillTreeNodes(list, {{0, kNodeRoot, "Kvar"}});
        EXPECT_FALSE(list.Load(temp.Cp1252() + "cut.sbt"));
        EXPECT_EQ(TreeTexts(list), (std::vector<std::string>{"Kvar", ""}));
    }
}

TEST(TreeNodeFile, DamagedFilesAreRefusedOrReadWhole) {
    // Fixed seed: the same damaged files on every run.
    std::mt19937 random(20141231);
    TempFolder temp;
    const WriteAccessScope access(1);
    const std::vector<unsigned char> whole = TwoNodeBytes();
    int refused = 0;
    int read = 0;
    for (int round = 0; round < 400; ++round) {
        SCOPED_TRACE(round);
        std::vector<unsigned char> bytes = whole;
        // One to four bytes are replaced. The numbers come straight from the generator with %,
        // because the standard fixes the output of mt19937 but not that of its distributions.
        const int flips = 1 + static_cast<int>(random() % 4);
        // The new value is drawn freely, so it can equal the old one, and the same place can be
        // hit twice. Some rounds therefore leave the file less damaged than the count suggests.
        for (int i = 0; i < flips; ++i) bytes[random() % bytes.size()] = static_cast<unsigned char>(random());
        // About one round in three also cuts the file; the new length is always shorter than the
        // old.
        if (random() % 3 == 0) bytes.resize(random() % bytes.size());
        TempFolder::WriteAll(temp.File("damaged.sbt"), bytes);

        CTreeNodePtrList list;
        FillTreeNodes(list, {{0, kNodeRoot, "Kvar"}});
        if (!list.Load(temp.Cp1252() + "damaged.sbt")) {
            ++refused;
            // A refusal has to leave the earlier nodes alone, however far the read had come.
            EXPECT_EQ(TreeTexts(list), (std::vector<std::string>{"Kvar", ""}));
            continue;
        }
        ++read;
        // What was read is a whole list: it is saved and read back as it is.
        ASSERT_TRUE(list.Save(temp.Cp1252() + "resaved.sbt", 5));
        CTreeNodePtrList again;
        ASSERT_TRUE(again.Load(temp.Cp1252() + "resaved.sbt"));
        // The counts have to agree before the loop uses indexes on both lists.
        ASSERT_EQ(again.GetCount(), list.GetCount());
        for (int i = 0; i < list.GetCount(); ++i) {
            EXPECT_EQ(again.GetAt(i)->text, list.GetAt(i)->text);
            EXPECT_EQ(again.GetAt(i)->kind, list.GetAt(i)->kind);
            EXPECT_EQ(again.GetAt(i)->level, list.GetAt(i)->level);
            EXPECT_EQ(again.GetAt(i)->tag, list.GetAt(i)->tag);
        }
    }
    // Both outcomes must occur at least once, or one half of the loop would have checked nothing.
    // With the fixed seed this does not change from run to run.
    EXPECT_GT(refused, 0);
    EXPECT_GT(read, 0);
}

// Text records -----------------------------------------------------------------------

TEST(TreeTextRecords, KindsLevelsTextsAndTags) {
    TempFolder temp;
    temp.Write("mall.txt",
               "#ROT 0 Balansräkning\r\n"
               "{\r\n"
               "#MAP 1 \"Anläggningstillgångar\"\r\n"
               "#DOK 2 Byggnader\r\n"
               "#HDOK 2 \"Mark och vatten\"\r\n"
               "#OKAND 2 hoppas\r\n"
               "#SUM 1 \"Summa tillgångar\"\r\n"
               "#LINJE 1\r\n"
               "#TOMRAD 1\r\n"
               "#SIDBRYT 1\r\n"
               "}\r\n"
               "#SLUT -1\r\n"
               "#ROT 0 Efter\r\n");
    CTreeNodePtrList list;
    // Thirteen lines give ten nodes: the two braces and the unknown #OKAND are skipped. Reading
    // does not stop at #SLUT, and since one was seen, no end node is added behind "Efter".
    EXPECT_EQ(ReadTreeTextRecords(list, temp.Cp1252() + "mall.txt"), 10);
    struct RecordCase {
        const char* text;
        int kind;
        int level;
    };
    // The quotation marks are not part of the text, #DOK and #HDOK give the same kind, and records
    // without a text get an empty one.
    const RecordCase expected[] = {
        {"Balansräkning", kNodeRoot, 0},     {"Anläggningstillgångar", kNodeFolder, 1},
        {"Byggnader", kNodeDocument, 2},     {"Mark och vatten", kNodeDocument, 2},
        {"Summa tillgångar", kNodeSum, 1},   {"", kNodeLine, 1},
        {"", kNodeEmpty, 1},                 {"", kNodePageBreak, 1},
        {"", kNodeEnd, -1},                  {"Efter", kNodeRoot, 0},
    };
    // An ASSERT, since the loop below reads ten nodes without looking at the count.
    ASSERT_EQ(list.GetCount(), 10);
    for (int i = 0; i < 10; ++i) {
        SCOPED_TRACE(i);
        const CNodeInfo* node = list.GetAt(i);
        EXPECT_EQ(node->text, expected[i].text);
        EXPECT_EQ(node->kind, expected[i].kind);
        EXPECT_EQ(node->level, expected[i].level);
        EXPECT_EQ(node->expanded, 1);
        // Tags in file order, the first asked of a still empty list.
        EXPECT_EQ(node->tag, i + 2);
    }
}

// A list that counts how often the next free tag is worked out, which
// looks through every node each time.
class TagCountingList : public CTreeNodePtrList {
public:
    // Counts the call and leaves the answer to the base class. The method is const, so the counter
    // has to be mutable.
    int NextTag() const override {
        ++asked;
        return CTreeNodePtrList::NextTag();
    }
    mutable int asked = 0;
};

TEST(TreeTextRecords, TagsRunOnFromTheListsNextTagWorkedOutOnce) {
    TempFolder temp;
    temp.Write("tre.txt", "#ROT 0 Rot\r\n#MAP 1 Mapp\r\n#DOK 2 Dok\r\n");
    TagCountingList list;
    auto node = std::make_unique<CNodeInfo>();
    // The existing node has tag 40, so the first free tag is 41.
    node->tag = 40;
    list.AddTail(std::move(node));
    // The result counts the nodes that were added, three records and the end node, and not the
    // five that the list now holds. The node that was there before stays in front.
    EXPECT_EQ(ReadTreeTextRecords(list, temp.Cp1252() + "tre.txt"), 4);
    std::vector<int> tags;
    for (int i = 0; i < list.GetCount(); ++i) tags.push_back(list.GetAt(i)->tag);
    EXPECT_EQ(tags, (std::vector<int>{40, 41, 42, 43, 44}));
    // The reader asks once and then counts on by itself. If it asked again for each record, the
    // whole list would be searched each time.
    EXPECT_EQ(list.asked, 1);
}

TEST(TreeTextRecords, AFileWithoutSlutGetsAnEndNode) {
    TempFolder temp;
    temp.Write("utan.txt", "#ROT 0 Rot\n#MAP 1 Mapp\n");
    CTreeNodePtrList list;
    // Two records and the added end node.
    EXPECT_EQ(ReadTreeTextRecords(list, temp.Cp1252() + "utan.txt"), 3);
    const CNodeInfo* end = list.GetLast();
    EXPECT_EQ(end->kind, kNodeEnd);
    EXPECT_EQ(end->level, -1);
    // The added end node is collapsed, unlike one read from a #SLUT line, which is expanded like
    // the other records.
    EXPECT_EQ(end->expanded, 0);
    // The added node takes the next tag after the records: 2 and 3 for them, 4 for the end.
    EXPECT_EQ(end->tag, 4);
    // A file that cannot be read gives -1, which differs from the 1 of an empty file, and adds
    // nothing, not even an end node.
    EXPECT_EQ(ReadTreeTextRecords(list, temp.Cp1252() + "saknas.txt"), -1);
    EXPECT_EQ(list.GetCount(), 3);
}

TEST(TreeTextRecords, GarbageLinesNeverBreakTheEndRule) {
    // Fixed seed: the same files on every run.
    std::mt19937 random(4711);
    const char* const records[] = {"#ROT 0 Rot", "#MAP 1 \"En mapp\"", "#DOK 2 Dok", "#HDOK 3 H",
                                   "#SUM 1 Summa", "#LINJE 1", "#TOMRAD 1", "#SIDBRYT 2"};
    // "#MAPPAR" begins like "#MAP", so the whole keyword has to match. The other entries lack the
    // # or the keyword, or have an unknown one.
    const char* const skipped[] = {"#OKAND 1 x", "{", "}", "#", "ROT 0 utan brädgård", "#MAPPAR 1 nej"};
    TempFolder temp;
    for (int round = 0; round < 200; ++round) {
        SCOPED_TRACE(round);
        std::string content;
        // Keeps the number of nodes that the file should give, the end node for a missing #SLUT
        // not included.
        int recordLines = 0;
        bool hasSlut = false;
        // From 0 to 11 lines. A file without lines still has to give one node, the added end.
        const int lines = static_cast<int>(random() % 12);
        for (int i = 0; i < lines; ++i) {
            switch (random() % 4) {
            case 0:
                content += records[random() % std::size(records)];
                ++recordLines;
                break;
            case 1:
                content += skipped[random() % std::size(skipped)];
                break;
            case 2: {
                // Bytes of any value but '#' and line ends: never a record.
                const int length = static_cast<int>(random() % 20);
                for (int k = 0; k < length; ++k) {
                    char ch = static_cast<char>(random() % 256);
                    if (ch == '#' || ch == '\n' || ch == '\r' || ch == '\0') ch = 'x';
                    content += ch;
                }
                break;
            }
            default:
                // One in four of these lines is a #SLUT; the rest stay blank, so empty lines are
                // covered as well. The file can hold several #SLUT lines, and each gives a node of
                // its own.
                if (random() % 4 == 0) {
                    content += "#SLUT -1";
                    hasSlut = true;
                    ++recordLines;
                }
                break;
            }
            // Both kinds of line end are mixed within one file.
            content += random() % 2 ? "\r\n" : "\n";
        }
        temp.Write("slump.txt", content);
        CTreeNodePtrList list;
        const int added = ReadTreeTextRecords(list, temp.Cp1252() + "slump.txt");
        // Five record lines without a #SLUT give 6 nodes. If one of the five is a #SLUT there are
        // 5, wherever in the file it stands.
        EXPECT_EQ(added, recordLines + (hasSlut ? 0 : 1));
        ASSERT_EQ(list.GetCount(), added);
        // With a #SLUT in the file the last node may be of another kind, as records can follow it,
        // so the end is checked just for the files that have none.
        if (!hasSlut) {
            EXPECT_EQ(list.GetLast()->kind, kNodeEnd);
            EXPECT_EQ(list.GetLast()->level, -1);
        }
    }
}

}  // namespace
