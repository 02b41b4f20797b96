// The document tree: the visitor's rebuild (nodes reused in order, only
// the tail deleted, nothing without a document), expanded states that
// follow a moved document, the moves in the list over unlisted nodes and
// section ends, the status pictures, the selection notice of every click,
// the title tip only for a cut-off title, a large report, and the picture
// ar_tree.png.
#include <gtest/gtest.h>

#include <QPainter>
#include <QTest>

#include "GuiTestApp.h"
#include "areditor/ArEditorTestSupport.h"
#include "areditor/InstallArEditor.h"
#include "areditor/tree/ArTreeListBox.h"
#include "uiframework/dialog/CtrlNotify.h"
#include "shell/frame/FrameTools.h"
#include "uiframework/dialog/PDialog2.h"

namespace {

using namespace areditortest;

// A data document of A (A1, A2 (A21)), B, C and a template with them.
std::unique_ptr<CReportDoc> ArTreeDoc(const char* name, bool data = false) {
    // As nodes the document is numbered root 0, A 1, A1 2, A2 3, A21 4, B 5, C 6, and the tests
    // below use these numbers. Below A the document's own indexes start again at 0, so A2 is
    // GetSubRub(1) of A.
    auto doc = std::make_unique<CReportDoc>(CString(name));
    doc->InsertRub(0, Rub("A", 1));
    doc->GetRub(0)->AddSubRub(LevelRub("A1", 2, 1));
    doc->GetRub(0)->AddSubRub(LevelRub("A2", 2, 1));
    doc->GetRub(0)->GetSubRub(1)->AddSubRub(LevelRub("A21", 3, 1));
    doc->InsertRub(1, Rub("B", 1));
    doc->InsertRub(2, Rub("C", 1));
    // Passed as true where the document goes straight to AdoptData; the documents given to the
    // fixture's Adopt are left unmarked.
    if (data) doc->MarkAll();
    return doc;
}

class ArTreeVisitorTest : public EditorTest {
protected:
    void SetUp() override {
        EditorTest::SetUp();
        Adopt(ArTreeDoc("Mall"), ArTreeDoc("Data"));
    }
};

TEST_F(ArTreeVisitorTest, TheRebuildReusesNodesInOrderAndDeletesOnlyTheTail) {
    EXPECT_EQ("Årsredovisning/0 A/1 A1/2 A2/2 A21/3 B/1 C/1", NodeTexts(list));
    // The addresses are kept to prove that node objects are reused and not made anew with equal
    // texts. After the first rebuild before[6] is a deleted node; the loop below stops at the new
    // count of 6 and so does not touch it.
    std::vector<CNodeInfo*> before;
    for (int i = 0; i < list.GetCount(); ++i) before.push_back(list.GetAt(i));
    // The state is set on position 3, which shows A21 after the deletion. It is still 0 there,
    // because a rebuild hands headings to nodes by position and leaves expanded alone.
    list.GetAt(3)->expanded = 0;  // A2 collapsed

    // A1 deleted: every node after it shows the next heading; the last
    // node object goes.
    Data().GetRub(0)->DeleteSubRub(0);
    list.Rebuild(report);
    EXPECT_EQ("Årsredovisning/0 A/1 A2/2 A21/3 B/1 C/1", NodeTexts(list));
    for (int i = 0; i < list.GetCount(); ++i) EXPECT_EQ(before[static_cast<size_t>(i)], list.GetAt(i)) << i;
    EXPECT_EQ(0, list.GetAt(3)->expanded) << "the position keeps its state";
    // The reused node must also point at the new heading, not just show its text.
    EXPECT_EQ(list.ItemAt(2)->GetRub(), Data().GetRub(0)->GetSubRub(0));

    // A title change keeps the node; its text follows.
    Data().GetRub(1)->m_strName = "B nytt";
    list.Rebuild(report);
    EXPECT_EQ(before[4], list.FindRubNode(Data().GetRub(1)));
    EXPECT_EQ("B nytt", list.GetAt(4)->text.str());

    // Appended headings get new nodes at the end.
    Data().InsertRub(3, Rub("D"));
    list.Rebuild(report);
    EXPECT_EQ("Årsredovisning/0 A/1 A2/2 A21/3 B nytt/1 C/1 D/1", NodeTexts(list));
    EXPECT_EQ(kNodeDocument, list.GetAt(6)->kind);
    EXPECT_EQ(kNodeRoot, list.GetAt(0)->kind);
}

TEST_F(ArTreeVisitorTest, WithoutADataDocumentOrTemplateTheNodesStay) {
    const std::string before = NodeTexts(list);
    report.DiscardData();
    list.Rebuild(report);
    EXPECT_EQ(before, NodeTexts(list)) << "no heading node is deleted";
    EXPECT_FALSE(list.GetVisitor().HasDocument());

    // Here the data document is present and the template is not. The rebuild adds nothing, and the
    // root made by EnsureRoot is the only node.
    CArReportCtrl templateLess{GetSamtrakData()};
    ASSERT_TRUE(templateLess.AdoptData(ArTreeDoc("Data", true)));
    CArTreeItemList other;
    other.EnsureRoot();
    other.Rebuild(templateLess);
    EXPECT_EQ("Årsredovisning/0", NodeTexts(other));
}

TEST_F(ArTreeVisitorTest, ADataDocumentWithHeadingsTheTemplateLacksIsListedInOrder) {
    CArReportCtrl other{GetSamtrakData()};
    auto tmpl = std::make_unique<CReportDoc>(CString("Mall"));
    tmpl->InsertRub(0, Rub("Bara i mallen", 1));
    ASSERT_TRUE(other.AdoptTemplate(std::move(tmpl)));
    ASSERT_TRUE(other.AdoptData(ArTreeDoc("Data", true)));
    other.GetDiff();
    // The comparison has one top-level entry, while the list below shows A, B and C and not the
    // template's own heading: the headings listed are those of the data document.
    EXPECT_EQ(1, other.GetDiffDoc().GetTopCount());
    CArTreeItemList nodes;
    nodes.EnsureRoot();
    nodes.Rebuild(other);
    EXPECT_EQ("Årsredovisning/0 A/1 A1/2 A2/2 A21/3 B/1 C/1", NodeTexts(nodes));
}

TEST_F(ArTreeVisitorTest, TheHeadingEditorWalksTheListAsItsDocumentTree) {
    // The list is used through its base interface, as the heading editor sees it. The root is an
    // item like the others but has neither a parent nor a heading, so a caller must expect null
    // for both.
    CArDocTree& tree = list;
    CArDocTreeItem* root = tree.GetFirstItem();
    ASSERT_NE(nullptr, root);
    EXPECT_EQ(CArDocTree::kRoot, tree.GetKind(root));
    EXPECT_EQ(nullptr, tree.GetParentItem(root));
    EXPECT_EQ(nullptr, tree.GetRub(root));
    CArDocTreeItem* a21 = list.FindRubNode(Data().GetRub(0)->GetSubRub(1)->GetSubRub(0));
    EXPECT_EQ(3, tree.GetLevel(a21));
    EXPECT_EQ(list.FindRubNode(Data().GetRub(0)->GetSubRub(1)), tree.GetParentItem(a21));
    int count = 0;
    // The walk goes through all nodes in list order and ends with null, so it gives the same count
    // as the list, root included.
    for (CArDocTreeItem* item = root; item; item = tree.GetNextItem(item)) ++count;
    EXPECT_EQ(list.GetCount(), count);
}

TEST_F(ArTreeVisitorTest, ALargeReportWithDuplicateNamesIsRebuiltInOrder) {
    // 400 top-level headings of one name, each four levels deep: 2,000.
    auto data = std::make_unique<CReportDoc>(CString("Stor"));
    for (int i = 0; i < 400; ++i) {
        auto top = Rub("Samma");
        // The raw pointer follows the chain down one level per round. It may be used until top is
        // moved into the document, and the move passes on ownership without moving the heading
        // itself.
        CReportRub* parent = top.get();
        for (int level = 2; level <= 5; ++level) {
            // Levels 2 and 4 repeat the top-level name and 3 and 5 share another, so a heading
            // cannot be identified by its name, not even together with its parent's.
            parent->AddSubRub(LevelRub(level % 2 ? "Djup" : "Samma", level));
            parent = parent->GetSubRub(0);
        }
        data->InsertRub(i, std::move(top));
    }
    report.DiscardData();
    data->MarkAll();
    ASSERT_TRUE(report.AdoptData(std::move(data)));
    list.Rebuild(report);
    ASSERT_EQ(2001, list.GetCount());
    // Node 0 is the root, so the chains start at node 1: nodes 1 to 5 have levels 1 to 5, and node
    // 6 is at level 1 again. ASSERT stops at the first wrong node instead of reporting up to
    // 2,000.
    for (int i = 1; i < list.GetCount(); ++i) ASSERT_EQ((i - 1) % 5 + 1, list.GetAt(i)->level) << i;

    // The 201st top-level heading deleted through the controller: its five
    // nodes' places are taken by the next ones.
    ctrl.SelectNode(list.ItemAt(1001), false);
    // Fetched before the deletion, after which the same heading has index 200. It must then be the
    // current one, at the unchanged node position 1001, and 2001 - 5 = 1996 nodes remain.
    CReportRub* following = Data().GetRub(201);
    ctrl.DeleteCurrent();
    EXPECT_EQ(1996, list.GetCount());
    EXPECT_EQ(399, Data().GetRubCount());
    EXPECT_EQ(following, ctrl.GetCurrentRub());
    EXPECT_EQ(list.ItemAt(1001), ctrl.GetCurrentNode());
}

TEST(ArTreeIconTest, TheStatusPicturesByLevelAndStatus) {
    struct IconCase {
        int level, status, id;
    };
    // The level matters only as root, top level or deeper, so level 5 gets the same picture as
    // level 2. A status other than 1 or 2 falls back to 224 or 225, also an unknown one such as 7.
    const IconCase cases[] = {
        {0, 1, 0},   {1, 1, 58},  {1, 2, 59},  {1, 0, 224}, {1, 7, 224},
        {2, 1, 62},  {2, 2, 63},  {2, 0, 225}, {5, 1, 62},  {3, 0, 225},
    };
    for (const IconCase& c : cases) EXPECT_EQ(c.id, CArTreeItem::IconId(c.level, c.status)) << c.level << c.status;

    EnsureGuiApp();
    LoadArTreeIcons();
    CReportRub done("Klar");
    done.GetStatus().SetKlar();
    // Two nodes share one heading, so only the level separates their pictures. The status is read
    // at each call: after SetAndrad the same node gives 59 without a rebuild.
    CArTreeItem top(&done, 1);
    CArTreeItem sub(&done, 2);
    EXPECT_EQ(GetAppIcon(58), top.GetIcon(false));
    EXPECT_EQ(GetAppIcon(62), sub.GetIcon(true));
    EXPECT_NE(top.GetIcon(false), sub.GetIcon(false));
    done.GetStatus().SetAndrad();
    EXPECT_EQ(GetAppIcon(59), top.GetIcon(false));
    CArTreeItem root(CString("Årsredovisning"));
    EXPECT_EQ(nullptr, root.GetIcon(false));
    // Comparing GetIcon with GetAppIcon would also succeed if both were null, so the six pictures
    // are checked to exist.
    for (int id : {58, 59, 62, 63, 224, 225}) EXPECT_NE(nullptr, GetAppIcon(id)) << id;
}

// A dialog that holds the tree as control 9724 and records the commands
// the tree sends it.
const DlgItem kArTreeHostItems[] = {
    {9724, DlgItemKind::ListBox, "", 4, 4, 120, 140, DIS_TABSTOP | DIS_VSCROLL},
};
const DlgTemplate kArTreeHostTemplate{819, "Årsredovisning", 128, 148, 0, kArTreeHostItems, 1};

class ArTreeHost : public CPDialog2 {
public:
    ArTreeHost() : CPDialog2(kArTreeHostTemplate) {}
    bool OnInitDialog() override {
        CPDialog2::OnInitDialog();
        return tree.Attach(this, 9724);
    }
    // The notice is counted and then passed on, so the dialog still handles it as it would without
    // the counter. The id must be the one used in the template and in Attach.
    bool OnCmdMsg(int id, int code) override {
        if (id == 9724 && code == LBN_SELCHANGE) ++selChanges;
        return CPDialog2::OnCmdMsg(id, code);
    }
    CArTreeListBox tree;
    int selChanges = 0;
};

class ArTreeListBoxTest : public EditorTest {
protected:
    // The statuses and the long title are set while the test still owns the document, since Adopt
    // takes it over. The long title belongs to the last row and is there for the tip tests.
    void SetUp() override {
        EnsureGuiApp();
        EditorTest::SetUp();
        LoadArTreeIcons();
        auto data = ArTreeDoc("Data");
        data->GetRub(0)->GetStatus().SetKlar();
        data->GetRub(0)->GetSubRub(0)->GetStatus().SetKlar();
        data->GetRub(0)->GetSubRub(1)->GetStatus().SetAndrad();
        data->GetRub(2)->m_strName = "Upplysningar om väsentliga händelser efter räkenskapsårets slut";
        Adopt(ArTreeDoc("Mall"), std::move(data));
        ASSERT_TRUE(host.Create());
        ShowActiveWindow(host);
        tree().GetItemList().EnsureRoot();
        tree().GetItemList().Rebuild(report);
        // From here the controller works on the nodes of the visible tree and not on the fixture's
        // own list, so a change made through it shows up in the box under test.
        ctrl.SetNodeList(&tree().GetItemList());
        tree().setFocus();
        QApplication::processEvents();
    }
    // The tip and the window are taken down before the base fixture, whose report holds the
    // headings that the tree's nodes point at.
    void TearDown() override {
        HideCurrentTitleTip();
        host.DestroyWindow();
        EditorTest::TearDown();
    }
    CArTreeListBox& tree() { return host.tree; }
    // The row is a row of the box, which equals the node number only while nothing is collapsed.
    // The result is in viewport coordinates, as the mouse helpers need it.
    QPoint RowPoint(int row, int x) {
        return QPoint(x, tree().visualRect(tree().model()->index(row, 0)).center().y());
    }
    // The event is sent directly, so the real pointer stays where it is. sendEvent returns after
    // the event has been handled, and TipShown can be asked at once.
    void MoveMouse(const QPoint& point) {
        QWidget* client = tree().viewport();
        QMouseEvent move(QEvent::MouseMove, QPointF(point), QPointF(client->mapToGlobal(point)), Qt::NoButton,
                         Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(client, &move);
    }
    // The tip window may not exist yet; that counts as not shown.
    bool TipShown() {
        QWidget* tip = tree().GetTitleTip().GetTipWindow();
        return tip && tip->isVisible();
    }

    ArTreeHost host;
};

TEST_F(ArTreeListBoxTest, EveryClickNotifiesASelectionChangeAlsoWithoutAChange) {
    ASSERT_EQ(7, tree().count());
    QTest::mouseClick(tree().viewport(), Qt::LeftButton, {}, RowPoint(2, 60));
    EXPECT_EQ(2, tree().GetCurSel());
    // How many notices the first click gives is left open, as the selection really changes there.
    // The second click must add exactly one.
    const int afterFirst = host.selChanges;
    EXPECT_GE(afterFirst, 1);
    QTest::mouseClick(tree().viewport(), Qt::LeftButton, {}, RowPoint(2, 60));
    EXPECT_EQ(2, tree().GetCurSel());
    EXPECT_EQ(afterFirst + 1, host.selChanges) << "the same row again";
}

TEST_F(ArTreeListBoxTest, TheTitleTipShowsOnlyACutOffTitle) {
    // Narrow enough to cut off the long title in row 6, while "A" in row 1 still fits.
    tree().resize(170, tree().height());
    QApplication::processEvents();
    MoveMouse(RowPoint(1, 80));  // "A" fits
    EXPECT_FALSE(TipShown());
    MoveMouse(RowPoint(6, 10));  // left of the text
    EXPECT_FALSE(TipShown());
    MoveMouse(RowPoint(6, 90));
    ASSERT_TRUE(TipShown());
    EXPECT_EQ("Upplysningar om väsentliga händelser efter räkenskapsårets slut",
              tree().GetTitleTip().GetShownText().str());
}

TEST_F(ArTreeListBoxTest, TheSelectionIsGreyWithoutTheFocusInPlainColours) {
    ASSERT_EQ(RGB(255, 255, 255), GetSysColor(COLOR_WINDOW)) << "the plain colours of this run";
    ASSERT_EQ(RGB(0, 0, 0), GetSysColor(COLOR_WINDOWTEXT));
    ASSERT_TRUE(tree().SelectNode(tree().GetItemList().GetAt(2)));
    const auto rowColour = [&](int row) {
        QApplication::processEvents();
        const QImage image = tree().viewport()->grab().toImage();
        // Four pixels from the right edge lies beyond the short titles "A" and "A1", so the pixel
        // shows the row's background and not a letter.
        const QPoint point = RowPoint(row, tree().viewport()->width() - 4);
        const QRgb pixel = image.pixel(point);
        return RGB(qRed(pixel), qGreen(pixel), qBlue(pixel));
    };
    tree().setFocus();
    EXPECT_EQ(GetSysColor(COLOR_HIGHLIGHT), rowColour(2)) << "with the focus";
    EXPECT_EQ(RGB(255, 255, 255), rowColour(1)) << "a row not selected";
    tree().clearFocus();
    EXPECT_FALSE(tree().hasFocus());
    EXPECT_EQ(RGB(192, 192, 192), rowColour(2)) << "without the focus";
}

TEST_F(ArTreeListBoxTest, MovedDocumentsKeepTheirExpandedStateAndTheirSubHeadings) {
    // A2 collapsed, then A2 moved up above A1 in the list and the document.
    CArTreeItemList& nodes = tree().GetItemList();
    CReportRub* a2 = Data().GetRub(0)->GetSubRub(1);
    CArTreeItem* a2Node = nodes.FindRubNode(a2);
    // The second argument is the node's row. Closing A2 takes one row away, 7 - 1 = 6, but A21
    // stays in the node list.
    tree().Collapse(a2Node, 3);
    ASSERT_EQ(6, tree().count()) << "A21 not listed";
    ASSERT_TRUE(tree().SelectNode(a2Node));
    // Tree and controller each have their own selection, and the two moves below are separate
    // calls, one for the nodes and one for the document. Both must start from A2.
    ctrl.SelectNode(a2Node, false);
    // The nodes move first. A rebuild hands out headings by position, so A2's node must already
    // stand in its new place for the collapsed state to stay with A2.
    ASSERT_TRUE(tree().MoveSelectedUp());
    ctrl.MoveCurrentUp();
    EXPECT_EQ("A2 A1", SubRubNames(*Data().GetRub(0)));
    EXPECT_EQ("Årsredovisning/0 A/1 A2/2 A21/3 A1/2 B/1 Upplysningar om väsentliga händelser efter "
              "räkenskapsårets slut/1",
              NodeTexts(nodes));
    EXPECT_EQ(a2Node, nodes.FindRubNode(a2)) << "the node object went with its heading";
    EXPECT_EQ(0, a2Node->expanded);
    // A1 took over A2's old place but not its collapsed state.
    EXPECT_EQ(1, nodes.FindRubNode(Data().GetRub(0)->GetSubRub(1))->expanded);
    EXPECT_EQ(a2Node, ctrl.GetCurrentNode());

    // Down again past A1, and no further: A1's place is the last.
    ASSERT_TRUE(tree().SelectNode(a2Node));
    // Only the nodes move here, not the document. A2 ends up last under A, and the second attempt
    // is refused instead of carrying it on among B's level.
    ASSERT_TRUE(tree().MoveSelectedDown());
    EXPECT_FALSE(tree().MoveSelectedDown());
    EXPECT_FALSE(tree().SelectNode(nodes.FindRubNode(Data().GetRub(0))) && tree().MoveSelectedUp())
        << "the first top-level document";
}

TEST_F(ArTreeListBoxTest, ListMovesPassUnlistedNodesAndStopAtASectionEnd) {
    CArTreeItemList& nodes = tree().GetItemList();
    // A collapsed: B moves up past A's whole subtree, listed or not.
    tree().Collapse(nodes.ItemAt(1), 1);
    CArTreeItem* b = nodes.FindRubNode(Data().GetRub(1));
    ASSERT_TRUE(tree().SelectNode(b));
    // Collapsed, A fills a single row, but in the node list B has to pass four nodes: A, A1, A2
    // and A21. B goes from 5 to 1 and A21 from 4 to 5.
    ASSERT_TRUE(tree().MoveSelectedUp());
    EXPECT_EQ(b, nodes.GetAt(1));
    EXPECT_EQ("A", nodes.GetAt(2)->text.str());
    EXPECT_EQ("A21", nodes.GetAt(5)->text.str()) << "the subtree stays whole";

    // A section end after B: B cannot move down past it.
    nodes.InsertAfter(std::make_unique<CNodeInfo>(1, CString("slut"), kNodeEnd, 0, 0), nodes.GetAt(1));
    tree().FillList();
    ASSERT_TRUE(tree().SelectNode(b));
    EXPECT_FALSE(tree().MoveSelectedDown());
    EXPECT_EQ(b, nodes.GetAt(1));
    // The end node is taken out again, so the refusal for the root below has nothing to do with
    // it.
    nodes.RemoveNode(nodes.GetAt(2));
    tree().FillList();

    // The root does not move.
    ASSERT_TRUE(tree().SelectNode(nodes.GetAt(0)));
    EXPECT_FALSE(tree().MoveSelectedDown());
}

TEST_F(ArTreeListBoxTest, CollapseBranchClosesTheLevelTwoAncestor) {
    CArTreeItemList& nodes = tree().GetItemList();
    CArTreeItem* a21 = nodes.FindRubNode(Data().GetRub(0)->GetSubRub(1)->GetSubRub(0));
    ASSERT_TRUE(tree().SelectNode(a21));
    // The closed node is found by going up from the selected level-3 node to level 2, so one row
    // disappears and A remains open.
    tree().CollapseBranch();
    EXPECT_EQ(0, nodes.FindRubNode(Data().GetRub(0)->GetSubRub(1))->expanded) << "A2, level 2";
    EXPECT_EQ(1, nodes.GetAt(1)->expanded) << "A stays open";
    EXPECT_EQ(6, tree().count());

    ASSERT_TRUE(tree().SelectNode(nodes.GetAt(1)));
    // A node at level 1 has no level-2 ancestor and is closed itself. The root, A, B and C remain,
    // which makes 4 rows.
    tree().CollapseBranch();
    EXPECT_EQ(0, nodes.GetAt(1)->expanded) << "a level-1 node itself";
    EXPECT_EQ(4, tree().count());
}

TEST_F(ArTreeListBoxTest, TheContextMenuOffersTheDocumentOnlyForAHeading) {
    ASSERT_TRUE(tree().SelectNode(tree().GetItemList().GetAt(2)));
    CRButtonMenu* menu = GetRButtonMenu(&tree(), 5, 5);
    ASSERT_NE(nullptr, menu);
    EXPECT_EQ(1, tree().OnPrepareMenu());
    EXPECT_EQ(2, menu->GetCommandCount());
    menu = GetRButtonMenu(&tree(), 5, 5);
    ASSERT_TRUE(tree().SelectNode(tree().GetItemList().GetAt(0)));
    // OnPrepareMenu fills the menu for the node selected at that moment, so the selection has to
    // be made before it is called.
    EXPECT_EQ(1, tree().OnPrepareMenu());
    EXPECT_EQ(1, menu->GetCommandCount()) << "the root: only \"Uppgifter ÅR ...\"";
    // The menu is shared between windows, so it is removed here and does not carry this tree's
    // entries into another test.
    DestroySharedRButtonMenu();
}

TEST_F(ArTreeListBoxTest, ThePictureOfTheTree) {
    tree().resize(190, 150);
    tree().SelectNode(tree().GetItemList().GetAt(3));
    QApplication::processEvents();
    // The tip has to be showing before the picture is put together, as its window is grabbed
    // separately below.
    MoveMouse(RowPoint(6, 90));
    ASSERT_TRUE(TipShown());
    QWidget* tip = tree().GetTitleTip().GetTipWindow();
    // The box with the tip laid over it where it stands on the screen.
    const QPoint tipAt = host.mapFromGlobal(tip->mapToGlobal(QPoint(0, 0)));
    // The tip is a window of its own and may reach past the dialog's right edge, so the picture is
    // as wide as the farther of the two: a tip at x 100 and 300 wide needs 400.
    QPixmap picture(std::max(host.width(), tipAt.x() + tip->width()), host.height());
    // A new pixmap has undefined contents, and the part beside the dialog would not be painted
    // otherwise.
    picture.fill(Qt::white);
    QPainter painter(&picture);
    painter.drawPixmap(0, 0, host.grab());
    painter.drawPixmap(tipAt, tip->grab());
    // Painting must be finished before the pixmap is saved.
    painter.end();
    EXPECT_TRUE(picture.save(QStringLiteral(SAMTRAK_TEST_BINARY_DIR "/ar_tree.png"), "PNG"));
}

}  // namespace

namespace {

TEST(ArTreeInstallTest, ThePicturesAreDrawnWithTheFirstTreeNotAtStartUp) {
    EnsureGuiApp();
    // Earlier tests in the same process may have loaded the pictures, so the store is emptied
    // first; otherwise the null check below would say nothing.
    ClearAppIcons();
    const size_t before = FrameTools().frameCreated.size();
    InstallArEditor();
    // Start-up only registers: no frame hook, no picture drawn.
    ASSERT_EQ(before, FrameTools().frameCreated.size());
    EXPECT_EQ(nullptr, GetAppIcon(224)) << "not before a tree";
    // Constructing the tree is enough to load all six pictures: it has no window, no nodes and no
    // parent here.
    CArTreeListBox tree;
    for (int id : {58, 59, 62, 63, 224, 225}) EXPECT_NE(nullptr, GetAppIcon(id)) << id;
}

}  // namespace
