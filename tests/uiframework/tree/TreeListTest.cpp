// The tree list box: filling, expanding and collapsing, moving nodes,
// selection by first letter and the arrow keys, with real keys and clicks
// (offscreen).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <QContextMenuEvent>
#include <QScrollBar>
#include <QTest>
#include <QWheelEvent>

#include "MouseDoubleClick.h"
#include "TempFolder.h"
#include "TreeFixtures.h"
#include "uiframework/tree/PTreeList.h"

namespace {

// The tree list box that the tests in this file create, directly or through the class derived from
// it, with the small-icon answer fixed by an override. Tests first put nodes into GetNodeList()
// and then call FillList(), because adding nodes does not by itself make rows.
class PlainTreeList : public CPTreeList {
public:
    bool UseSmallIcons() const override { return true; }
    int repaintCount = 0;
};

// The texts of the rows, top to bottom.
std::vector<std::string> RowTexts(const CPTreeList& list) {
    std::vector<std::string> texts;
    // The loop runs over the rows of the box, not over the nodes, so nodes hidden in a collapsed
    // folder and the end node stay out of the result.
    for (int row = 0; row < list.count(); ++row) {
        // A refused row gives the null node and not nullptr, so the text is read without a check.
        const CNodeInfo* node = list.GetNodeAt(row);
        texts.emplace_back(node->text.c_str());
    }
    return texts;
}

std::string SelectedText(const CPTreeList& list) {
    const CNodeInfo* node = list.GetSelectedNode();
    return node ? node->text.c_str() : "<none>";
}

// Searches the nodes and not the rows, so it also finds a node without a row, such as d inside the
// collapsed G. The first match in list order wins, and the tests rely on H and h being different
// texts. The list keeps ownership of the returned node; an absent text gives nullptr.
CNodeInfo* NodeByText(CPTreeList& list, const char* text) {
    CTreeNodePtrList& nodes = list.GetNodeList();
    for (int i = 0; i < nodes.GetCount(); ++i) {
        if (nodes.GetAt(i)->text == text) return nodes.GetAt(i);
    }
    return nullptr;
}

// Root R with folder F (collapsed sub-folder G with document d) and a
// second folder H, each level-1 folder expanded.
void FillFolders(CPTreeList& list) {
    // A description that leaves out the fourth value is expanded, and a 0 there means collapsed.
    // FillTreeNodes adds the end node, so these seven descriptions make eight nodes.
    FillTreeNodes(list.GetNodeList(), {{0, kNodeRoot, "R"},
                                       {1, kNodeFolder, "F"},
                                       {2, kNodeFolder, "G", 0},
                                       {3, kNodeDocument, "d", 0},
                                       {2, kNodeDocument, "e", 0},
                                       {1, kNodeFolder, "H"},
                                       {2, kNodeDocument, "h", 0}});
    // Has to come after the nodes are in place, since the rows are made from them. With G
    // collapsed, d gets no row and six rows result.
    list.FillList();
}

TEST(TreeList, FillListShowsRootsAndExpandedSubtrees) {
    PlainTreeList list;
    FillFolders(list);
    EXPECT_EQ(RowTexts(list), (std::vector<std::string>{"R", "F", "G", "e", "H", "h"}));
    // Seven described nodes and the end node. The count is of nodes, so it is two higher than the
    // six rows: d is hidden and the end node has no row.
    EXPECT_EQ(list.GetNodeCount(), 8);
    // The listed field tells whether a node has a row at the moment: 0 for d, hidden by G, and 1
    // for G itself.
    EXPECT_EQ(NodeByText(list, "d")->listed, 0);
    EXPECT_EQ(NodeByText(list, "G")->listed, 1);
}

TEST(TreeList, ExpandingAgainRestoresTheDeeperState) {
    PlainTreeList list;
    FillFolders(list);
    // The collapsed sub-folder keeps its children hidden.
    CNodeInfo* g = NodeByText(list, "G");
    // Row 2 is G. The result is the number of rows that were added, here the single d.
    EXPECT_EQ(list.ExpandAt(2), 1);
    EXPECT_EQ(RowTexts(list), (std::vector<std::string>{"R", "F", "G", "d", "e", "H", "h"}));
    // Row 1 is F. Its whole subtree loses its rows, G, d and e, so seven rows become four.
    list.CollapseAt(1);
    EXPECT_EQ(RowTexts(list), (std::vector<std::string>{"R", "F", "H", "h"}));
    EXPECT_EQ(NodeByText(list, "d")->listed, 0);
    // Hiding G does not reset its own expansion. This is what lets the next ExpandAt bring d back
    // together with G.
    EXPECT_EQ(g->expanded, 1);
    // G, d and e return in one step, hence 3. Had G been collapsed along with F, the result would
    // be 2.
    EXPECT_EQ(list.ExpandAt(1), 3);
    EXPECT_EQ(RowTexts(list), (std::vector<std::string>{"R", "F", "G", "d", "e", "H", "h"}));
    // An expanded node refuses, and so does a row past the box.
    EXPECT_EQ(list.ExpandAt(1), 0);
    EXPECT_EQ(list.Expand(g, 99), 0);
}

TEST(TreeList, GetNodeAtRefusesRowsFromTheNodeCountOn) {
    PlainTreeList list;
    FillTreeNodes(list.GetNodeList(), {{0, kNodeRoot, "R"}, {1, kNodeFolder, "A"}, {1, kNodeFolder, "B"}});
    list.FillList();
    ASSERT_EQ(list.count(), 3);
    // Three rows stand against four nodes, because the end node has no row. Row 3 is therefore
    // below the node count yet past the box, while row 4 is past both, and the two cases are
    // checked separately below.
    ASSERT_EQ(list.GetNodeCount(), 4);
    EXPECT_EQ(list.GetNodeAt(-1), GetNullNode());
    EXPECT_EQ(list.GetNodeAt(2)->text, "B");
    // A row at the node count, and rows past the box's rows.
    EXPECT_EQ(list.GetNodeAt(4), GetNullNode());
    EXPECT_EQ(list.GetNodeAt(3), GetNullNode());
}

TEST(TreeList, NavigationAnswersTheNullNode) {
    PlainTreeList list;
    EXPECT_EQ(list.GetNextNode(nullptr), GetNullNode());
    FillFolders(list);
    CNodeInfo* end = list.GetNodeList().GetLast();
    // The end node is its own successor here, so a loop over GetNextNode has to stop at the end
    // node and cannot wait for a null. CTreeNodePtrList::GetNext differs: it gives nullptr after
    // the last node.
    EXPECT_EQ(list.GetNextNode(end), end);
    EXPECT_EQ(list.GetPrevNode(end), GetNullNode());
    EXPECT_EQ(list.GetPrevNode(list.GetFirstNode()), GetNullNode());
    EXPECT_EQ(list.GetNextNode(NodeByText(list, "h")), end);
    EXPECT_EQ(list.GetParentNode(NodeByText(list, "d")), NodeByText(list, "G"));
    // The first node is its own parent, so a climb has to compare the result with the node it
    // started from or it never ends.
    EXPECT_EQ(list.GetParentNode(list.GetFirstNode()), list.GetFirstNode());
    EXPECT_EQ(list.GetPrevSibling(NodeByText(list, "H")), NodeByText(list, "F"));
    // G has no earlier node of its own level under F, so the answer is the lower-level node before
    // it, its parent F. A caller that needs a true sibling must compare the levels.
    EXPECT_EQ(list.GetPrevSibling(NodeByText(list, "G")), NodeByText(list, "F"));
    EXPECT_EQ(list.GetPrevSibling(list.GetFirstNode()), list.GetFirstNode());
    EXPECT_EQ(list.GetNextSibling(NodeByText(list, "F")), NodeByText(list, "H"));
    // Without a later sibling the answer is nullptr, not the null node that other walks of the box
    // give, so this result needs its own check.
    EXPECT_EQ(list.GetNextSibling(NodeByText(list, "H")), nullptr);
    // The node comes first and the supposed ancestor second. F is found two steps up from d, by
    // way of G.
    EXPECT_TRUE(list.IsAncestor(NodeByText(list, "d"), NodeByText(list, "F")));
    EXPECT_TRUE(list.HasFolderChild(NodeByText(list, "F")));
    EXPECT_FALSE(list.HasChildren(GetNullNode()));
}

TEST(TreeList, MoveNodeRefusalsAndTheExpandedTarget) {
    PlainTreeList list;
    FillFolders(list);
    CNodeInfo* f = NodeByText(list, "F");
    CNodeInfo* g = NodeByText(list, "G");
    CNodeInfo* d = NodeByText(list, "d");
    // Each refusal has its own code: -3 for a node moved behind itself, -1 for a missing node and
    // -2 for a target inside the moved subtree.
    EXPECT_EQ(list.MoveNode(f, f, 0, false), -3);
    EXPECT_EQ(list.MoveNode(nullptr, f, 0, false), -1);
    ASSERT_EQ(g->expanded, 0);
    // Behind its own grandchild: refused, and the grandchild's parent was
    // expanded all the same.
    EXPECT_EQ(list.MoveNode(f, d, 0, false), -2);
    EXPECT_EQ(d->expanded, 1);
    // The refused moves leave the tree unmodified, although the expansion of d has changed.
    EXPECT_FALSE(list.IsModified());

    // F goes behind h as its first child, one level deeper with its subtree.
    CNodeInfo* h = NodeByText(list, "h");
    // The target h is at level 2, so F lands at level 3. The whole subtree shifts by the same two
    // levels, which takes G from 2 to 4.
    EXPECT_EQ(list.MoveNode(f, h, 0, false), 1);
    EXPECT_TRUE(list.IsModified());
    EXPECT_EQ(f->level, 3);
    EXPECT_EQ(g->level, 4);
    const CTreeNodePtrList& nodes = list.GetNodeList();
    // The move keeps the node objects: the pointers taken before it still name the same nodes, now
    // at another place in the list.
    EXPECT_EQ(nodes.GetNext(h), f);
    // F and its subtree stood between R and H, so H follows directly after the root once they have
    // left.
    EXPECT_EQ(nodes.GetAt(1)->text, "H");
    EXPECT_EQ(nodes.GetCount(), 8);
}

TEST(TreeList, MoveNodeDownStopsAtTheLastChildAndAtSums) {
    PlainTreeList list;
    FillTreeNodes(list.GetNodeList(), {{0, kNodeRoot, "R"},
                                       {1, kNodeFolder, "A", 1},
                                       {2, kNodeDocument, "a1", 0},
                                       {2, kNodeDocument, "a2", 0},
                                       {1, kNodeFolder, "B", 1},
                                       {2, kNodeDocument, "b1", 0},
                                       {1, kNodeSum, "Summa", 0}});
    list.FillList();
    // a2 is the last child of A. The node after it is B at a lower level, so there is no sibling
    // to change places with.
    EXPECT_FALSE(list.MoveNodeDown(NodeByText(list, "a2"), false));
    // The sibling after B is a sum row of B's level.
    EXPECT_FALSE(list.MoveNodeDown(NodeByText(list, "B"), false));
    // Without a node the selected one moves, and stays selected.
    list.SetCurSel(2);
    EXPECT_TRUE(list.MoveNodeDown(nullptr, false));
    EXPECT_EQ(RowTexts(list), (std::vector<std::string>{"R", "A", "a2", "a1", "B", "b1", "Summa"}));
    // The selection follows the node and not the row number: a1 was in row 2 and is now in row 3.
    EXPECT_EQ(SelectedText(list), "a1");
    // B takes b1 along and passes the whole subtree of A, so the order inside both folders is
    // unchanged.
    EXPECT_TRUE(list.MoveNodeUp(NodeByText(list, "B"), false));
    EXPECT_EQ(RowTexts(list), (std::vector<std::string>{"R", "B", "b1", "A", "a2", "a1", "Summa"}));
    // With true as the second argument a sum row may be passed, which was refused for B with false
    // above. A moves behind Summa with its two children.
    EXPECT_TRUE(list.MoveNodeDown(NodeByText(list, "A"), true));
    EXPECT_EQ(RowTexts(list), (std::vector<std::string>{"R", "B", "b1", "Summa", "A", "a2", "a1"}));
}

TEST(TreeList, TextRecordsGetTagsInFileOrder) {
    TempFolder temp;
    temp.Write("mall.txt", "#ROT 0 Rot\n#MAP 1 Mapp\n#DOK 2 Dok\n#SLUT -1\n");
    PlainTreeList list;
    ASSERT_TRUE(list.LoadTextFile(temp.Cp1252() + "mall.txt"));
    // A tree read from text records counts as modified straight after loading.
    EXPECT_TRUE(list.IsModified());
    EXPECT_EQ(list.GetNodeCount(), 4);
    const CTreeNodePtrList& nodes = list.GetNodeList();
    // Tags start at 2 on an empty list and rise by one for each record, the #SLUT node included,
    // so the four nodes carry 2 to 5.
    for (int i = 0; i < nodes.GetCount(); ++i) EXPECT_EQ(nodes.GetAt(i)->tag, i + 2);
    list.FillList();
    EXPECT_EQ(RowTexts(list), (std::vector<std::string>{"Rot", "Mapp", "Dok"}));
    EXPECT_FALSE(list.LoadTextFile(temp.Cp1252() + "saknas.txt"));
}

TEST(TreeList, ARefusedLoadKeepsTheRowsAndNodes) {
    TempFolder temp;
    // Three bytes in all, while the magic at the head of a tree file takes six with its length and
    // closing zero, so the load fails in the header.
    temp.Write("trasig.sbt", "SBT");
    PlainTreeList list;
    FillFolders(list);
    EXPECT_FALSE(list.Load(temp.Cp1252() + "trasig.sbt"));
    EXPECT_EQ(RowTexts(list), (std::vector<std::string>{"R", "F", "G", "e", "H", "h"}));
    EXPECT_EQ(list.GetNodeCount(), 8);

    // Save refuses without write access. The scope puts the earlier access back when the test
    // ends, also after a failed ASSERT.
    const WriteAccessScope access(1);
    ASSERT_TRUE(list.Save(temp.Cp1252() + "hel.sbt", 1));
    PlainTreeList other;
    FillTreeNodes(other.GetNodeList(), {{0, kNodeRoot, "X"}});
    other.FillList();
    ASSERT_TRUE(other.Load(temp.Cp1252() + "hel.sbt"));
    EXPECT_EQ(other.count(), 0);  // the rows of the old nodes are gone
    // The new nodes are in place although the box has no rows yet. FillList has to be called after
    // each successful load.
    EXPECT_EQ(other.GetNodeCount(), 8);
    other.FillList();
    // The expansion is part of the stored record, so G comes back collapsed and d stays hidden.
    EXPECT_EQ(RowTexts(other), (std::vector<std::string>{"R", "F", "G", "e", "H", "h"}));
}

TEST(TreeList, RemovingAListedNodeTakesItsRow) {
    PlainTreeList list;
    FillFolders(list);
    EXPECT_EQ(list.RemoveNode(NodeByText(list, "e")), 1);
    EXPECT_EQ(RowTexts(list), (std::vector<std::string>{"R", "F", "G", "H", "h"}));
    EXPECT_EQ(list.GetNodeCount(), 7);
    // Row 4 is h, which stands below the rows that are about to go.
    list.SetCurSel(4);
    // The subtree F, G and d is deleted and its nodes are counted, hence 3, although d had no row.
    // Just two rows disappear, and the selected h moves from row 4 to row 2.
    EXPECT_EQ(list.DeleteNode(NodeByText(list, "F")), 3);
    EXPECT_EQ(RowTexts(list), (std::vector<std::string>{"R", "H", "h"}));
    EXPECT_EQ(SelectedText(list), "h");
    EXPECT_EQ(list.GetNodeCount(), 4);
}

TEST(TreeList, BulkExpansionKeepsTheSelection) {
    PlainTreeList list;
    FillTreeNodes(list.GetNodeList(), {{0, kNodeRoot, "R", 0},
                                       {1, kNodeFolder, "A", 0},
                                       {2, kNodeFolder, "B", 0},
                                       {3, kNodeDocument, "c", 0},
                                       {2, kNodeSum, "S", 0},
                                       {0, kNodeRoot, "Q", 0}});
    list.FillList();
    // Both roots get a row even though R is collapsed; what lies between them is hidden.
    EXPECT_EQ(RowTexts(list), (std::vector<std::string>{"R", "Q"}));
    list.ExpandAll();
    EXPECT_EQ(RowTexts(list), (std::vector<std::string>{"R", "A", "B", "c", "S", "Q"}));
    EXPECT_EQ(NodeByText(list, "S")->expanded, 0);  // sum rows are never expanded
    list.SetCurSel(3);
    // The roots stay open and their children are closed, so A is shown without its subtree. The
    // selected c loses its row, and the selection climbs past B to A, the nearest node that still
    // has one.
    list.CollapseToTopLevel();
    // The level-2 selection goes to its level-1 ancestor.
    EXPECT_EQ(RowTexts(list), (std::vector<std::string>{"R", "A", "Q"}));
    EXPECT_EQ(SelectedText(list), "A");
    list.ExpandAll();
    list.SetCurSel(3);
    // A itself is closed too, not just the folders below it, so B, c and S lose their rows.
    list.CollapseSubtree(NodeByText(list, "A"));
    EXPECT_EQ(RowTexts(list), (std::vector<std::string>{"R", "A", "Q"}));
    EXPECT_EQ(SelectedText(list), "A");
    // Here the roots are closed as well. A loses its row and the selection moves up to R.
    list.CollapseAll();
    EXPECT_EQ(RowTexts(list), (std::vector<std::string>{"R", "Q"}));
    EXPECT_EQ(SelectedText(list), "R");
}

TEST(TreeList, InitTabStopsOnceAndAtMostTwentyColumns) {
    // Each array has one place more than it has columns, for the -1 that ends the list.
    int twenty[21];
    int twentyOne[22];
    for (int i = 0; i < 20; ++i) twenty[i] = 1000 + i;
    twenty[20] = -1;
    for (int i = 0; i < 21; ++i) twentyOne[i] = 1000 + i;
    twentyOne[21] = -1;
    PlainTreeList accepted;
    EXPECT_TRUE(accepted.InitTabStops(twenty));
    EXPECT_EQ(accepted.GetColumnCount(), 20);
    const int other[] = {1, 2, -1};
    // The tab stops can be set once. The second call is refused and the 20 columns of the first
    // stay in force.
    EXPECT_FALSE(accepted.InitTabStops(other));
    EXPECT_EQ(accepted.GetColumnCount(), 20);
    PlainTreeList refused;
    EXPECT_FALSE(refused.InitTabStops(twentyOne));
    // A refused call still leaves its count of 21 behind, and it uses up the one chance: the short
    // list in the next call is refused too.
    EXPECT_EQ(refused.GetColumnCount(), 21);
    EXPECT_FALSE(refused.InitTabStops(other));
}

TEST(TreeList, SelectionHelpers) {
    PlainTreeList list;
    FillFolders(list);
    EXPECT_EQ(list.MoveSelection(1), -1);  // nothing selected
    EXPECT_TRUE(list.SelectNodeByText("h"));
    EXPECT_TRUE(list.SelectNodeByText("H"));  // the first row of either case
    EXPECT_EQ(SelectedText(list), "H");
    EXPECT_FALSE(list.SelectNodeByText(""));
    EXPECT_FALSE(list.SelectNodeByText("saknas"));
    // The selection starts at H in row 4. Step 1 goes to row 5 and then finds no further row, 0
    // goes to the first row, 2 has nowhere to go from row 0, and 3 goes to the last row. The
    // result is the new row, or -1 if there is none.
    EXPECT_EQ(list.MoveSelection(1), 5);
    EXPECT_EQ(list.MoveSelection(1), -1);
    EXPECT_EQ(list.MoveSelection(0), 0);
    EXPECT_EQ(list.MoveSelection(2), -1);
    EXPECT_EQ(list.MoveSelection(3), 5);
    // A node inside a collapsed folder: the folder is opened to show it.
    CNodeInfo* d = NodeByText(list, "d");
    ASSERT_EQ(d->listed, 0);
    // Expanding G gives d its row, and the node is selected as well, not merely made visible.
    EXPECT_TRUE(list.EnsureNodeVisible(d));
    EXPECT_EQ(SelectedText(list), "d");
    EXPECT_FALSE(list.EnsureNodeVisible(GetNullNode()));
    // The end node has no row, so it cannot be selected.
    EXPECT_FALSE(list.SelectNode(list.GetNodeList().GetLast()));
}

class MenuTreeList : public PlainTreeList {
public:
    // Adds no entries and just counts how often the box asks for them.
    int AddContextMenuItems(int, int) override { return ++menuRequests; }
    int menuRequests = 0;
};

TEST(TreeListKeys, RightButtonAndMenuKeyAskForMenuEntries) {
    MenuTreeList list;
    FillFolders(list);
    list.resize(300, 200);
    list.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&list));
    list.SetCurSel(1);
    // The click lies over the first row, R, while F in row 1 is selected. A right button that
    // selected would therefore show up as R in the expectation below.
    QTest::mouseClick(list.viewport(), Qt::RightButton, Qt::NoModifier, QPoint(100, 5));
    EXPECT_EQ(list.menuRequests, 1);
    EXPECT_EQ(SelectedText(list), "F");  // the right button does not select
    QContextMenuEvent fromKeyboard(QContextMenuEvent::Keyboard, QPoint(0, 0), list.mapToGlobal(QPoint(0, 0)));
    // sendEvent delivers the event before it returns, so the count can be checked on the next
    // line.
    QCoreApplication::sendEvent(list.viewport(), &fromKeyboard);
    EXPECT_EQ(list.menuRequests, 2);
    // A right click can bring a context menu event with the reason Mouse besides its button
    // events. The box has already asked on the button, so this event must not ask a second time.
    QContextMenuEvent fromMouse(QContextMenuEvent::Mouse, QPoint(10, 10), list.mapToGlobal(QPoint(10, 10)));
    QCoreApplication::sendEvent(list.viewport(), &fromMouse);
    EXPECT_EQ(list.menuRequests, 2);
}

TEST(TreeListKeys, OneWheelTurnScrollsOneRow) {
    PlainTreeList list;
    // Forty level-0 nodes each get a row, far more than a box 100 pixels high can show, so the
    // scroll bar has room to move.
    for (int i = 0; i < 40; ++i)
        list.GetNodeList().AddTail(std::make_unique<CNodeInfo>(0, CString("Rad") + CString(std::to_string(i)),
                                                               kNodeRoot, 0, i + 2));
    list.GetNodeList().AddTail(std::make_unique<CNodeInfo>(-1, "", kNodeEnd, 0, 99));
    list.FillList();
    list.resize(200, 100);
    list.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&list));
    QScrollBar* bar = list.verticalScrollBar();
    ASSERT_EQ(bar->value(), 0);
    const QPoint at(20, 20);
    // Qt counts 120 for one notch of an ordinary wheel, with negative values turning down, so -360
    // is three notches in one event.
    QWheelEvent down(at, list.viewport()->mapToGlobal(at), QPoint(), QPoint(0, -360), Qt::NoButton, Qt::NoModifier,
                     Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(list.viewport(), &down);
    EXPECT_EQ(bar->value(), 1);  // one line, however far the wheel turned
    QWheelEvent up(at, list.viewport()->mapToGlobal(at), QPoint(), QPoint(0, 120), Qt::NoButton, Qt::NoModifier,
                   Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(list.viewport(), &up);
    EXPECT_EQ(bar->value(), 0);
}

// Real keys and clicks -------------------------------------------------------------------

TEST(TreeListKeys, FirstLetterSearchWrapsAndIgnoresCase) {
    PlainTreeList list;
    // The empty text between the two B entries makes sure that the search copes with a row that
    // has no first letter.
    FillTreeNodes(list.GetNodeList(), {{0, kNodeRoot, "Alfa"}, {0, kNodeRoot, "beta"}, {0, kNodeRoot, ""},
                                       {0, kNodeRoot, "Bravo"}});
    list.FillList();
    list.show();
    list.setFocus();
    list.SetCurSel(0);
    // The search starts below the selected row, so a repeated key moves on to the next match
    // instead of staying: B goes from row 0 to beta in row 1.
    QTest::keyClick(&list, Qt::Key_B, Qt::NoModifier);
    EXPECT_EQ(SelectedText(list), "beta");
    QTest::keyClick(&list, Qt::Key_B, Qt::ShiftModifier);
    EXPECT_EQ(SelectedText(list), "Bravo");
    // From Bravo in the last row the search goes on at the top, passes Alfa and comes to beta
    // again.
    QTest::keyClick(&list, Qt::Key_B, Qt::NoModifier);
    EXPECT_EQ(SelectedText(list), "beta");
    // No match: the selection stays.
    QTest::keyClick(&list, Qt::Key_Z, Qt::NoModifier);
    EXPECT_EQ(SelectedText(list), "beta");
    // Without a selection row 0 is tried last.
    list.SetCurSel(-1);
    QTest::keyClick(&list, Qt::Key_A, Qt::NoModifier);
    EXPECT_EQ(SelectedText(list), "Alfa");
}

TEST(TreeListKeys, LeftAndRightCollapseExpandAndClimb) {
    PlainTreeList list;
    FillFolders(list);
    list.show();
    list.setFocus();
    list.SetCurSel(2);  // G, collapsed with a child
    QTest::keyClick(&list, Qt::Key_Right);
    EXPECT_EQ(RowTexts(list), (std::vector<std::string>{"R", "F", "G", "d", "e", "H", "h"}));
    EXPECT_EQ(SelectedText(list), "G");
    QTest::keyClick(&list, Qt::Key_Left);  // collapses G
    EXPECT_EQ(RowTexts(list), (std::vector<std::string>{"R", "F", "G", "e", "H", "h"}));
    QTest::keyClick(&list, Qt::Key_Left);  // G collapsed: up to F
    EXPECT_EQ(SelectedText(list), "F");
    QTest::keyClick(&list, Qt::Key_Left);  // F expanded: collapses
    EXPECT_EQ(RowTexts(list), (std::vector<std::string>{"R", "F", "H", "h"}));
    // F is collapsed now, so this press leaves the rows alone and climbs to the parent R.
    QTest::keyClick(&list, Qt::Key_Left);
    EXPECT_EQ(SelectedText(list), "R");
    QTest::keyClick(&list, Qt::Key_Down);
    EXPECT_EQ(SelectedText(list), "F");
}

TEST(TreeListKeys, AClickOnTheExpanderToggles) {
    PlainTreeList list;
    FillFolders(list);
    list.resize(300, 200);
    list.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&list));
    // F at level 1: its box is centred at 19 - 3 = 16.
    const QRect fRow = list.visualItemRect(list.item(1));
    QTest::mouseClick(list.viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(16, fRow.center().y()));
    EXPECT_EQ(RowTexts(list), (std::vector<std::string>{"R", "F", "H", "h"}));
    // The position of F can be used again, because toggling it changes just the rows below it.
    QTest::mouseClick(list.viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(16, fRow.center().y()));
    EXPECT_EQ(RowTexts(list), (std::vector<std::string>{"R", "F", "G", "e", "H", "h"}));
    // A click beside the box only selects.
    QTest::mouseClick(list.viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(120, fRow.center().y()));
    EXPECT_EQ(list.count(), 6);
    EXPECT_EQ(SelectedText(list), "F");
    // A node without children: set expanded, no rows added.
    CNodeInfo* e = NodeByText(list, "e");
    ASSERT_EQ(e->expanded, 0);
    // Taken after both toggles, when the rows are back in their first order and e is in row 3
    // again.
    const QRect eRow = list.visualItemRect(list.item(3));
    // The box moves 19 pixels to the right for each level, less the 3: at level 2 that is 2 * 19 -
    // 3 = 35, against 16 for F at level 1.
    QTest::mouseClick(list.viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(2 * 19 - 3, eRow.center().y()));
    EXPECT_EQ(e->expanded, 1);
    EXPECT_EQ(list.count(), 6);
}

// Stands in for the window around the list and notes the rows it is asked to open. The test gives
// the list no other link to it than being its parent.
class OwnerWidget : public QWidget, public CPTreeListOwner {
public:
    void OnTreeOpenDocument(CPTreeList* list, int row) override { opened.push_back(row); }
    std::vector<int> opened;
};

TEST(TreeListKeys, DoubleClickOpensDocumentsAndTogglesFolders) {
    OwnerWidget owner;
    auto* list = new PlainTreeList;
    // The owner takes over the list created with new and deletes it as its child, so the test must
    // not delete it.
    list->setParent(&owner);
    FillFolders(*list);
    list->resize(300, 200);
    owner.resize(300, 200);
    owner.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&owner));
    const QRect eRow = list->visualItemRect(list->item(3));
    // As the system delivers a double click: a click, then the second press.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(150, eRow.center().y()));
    UserDoubleClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(150, eRow.center().y()));
    EXPECT_TRUE(owner.opened.empty());  // posted: after the click
    // The request to open waits in the event queue, so the owner hears of it once events are
    // processed. Row 3 is e, and it is reported a single time for the whole double click.
    QCoreApplication::processEvents();
    EXPECT_EQ(owner.opened, std::vector<int>{3});
    const QRect fRow = list->visualItemRect(list->item(1));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(150, fRow.center().y()));
    // At x 150 the pointer is beside the expander box, so the single click selects and the double
    // click does the toggling. A folder toggles at once, without waiting for posted events.
    UserDoubleClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(150, fRow.center().y()));
    EXPECT_EQ(RowTexts(*list), (std::vector<std::string>{"R", "F", "H", "h"}));
}

}  // namespace
