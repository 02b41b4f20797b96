// The tree's "Uppgifter ÅR ..." in the real main window: it goes to the
// open annual-report frame ("CArMDI"), and "Ändra dokument ..." to the
// editor window that owns the tree.
#include <gtest/gtest.h>

#include "areditor/tree/ArTreeListBox.h"
#include "shell/GroupFrameSupport.h"
#include "uiframework/menus/RButtonMenu.h"

namespace {

// A window that records the commands the menu sends it.
class ArTreeMenuTarget : public QWidget, public CFrameChild, public CPCommandTarget {
public:
    explicit ArTreeMenuTarget(const char* className) : m_class(className) {}
    CString GetWindowClassName() const override { return m_class; }
    bool OnMenuCommand(int commandId) override {
        commands.push_back(commandId);
        return true;
    }
    std::vector<int> commands;

private:
    CString m_class;
};

class ArTreeMenuFrameTest : public shelltest::GroupFrameTest {};

TEST_F(ArTreeMenuFrameTest, TheMatrixEntryGoesToTheAnnualReportFrameAndTheDocumentEntryToTheEditor) {
    auto* other = new ArTreeMenuTarget("CFTabMDI");
    frame->AddMDIChild(other);
    auto* arFrame = new ArTreeMenuTarget("CArMDI");
    frame->AddMDIChild(arFrame);
    QCoreApplication::processEvents();
    ArTreeMenuTarget editor("CArDlg");
    CArTreeListBox tree;
    tree.SetOwner(&editor);
    tree.SetFrame(frame.get());
    CReportRub rub("Noter");
    CArTreeItemList& nodes = tree.GetItemList();
    nodes.EnsureRoot();
    nodes.AddTail(std::make_unique<CArTreeItem>(&rub, 1));
    tree.FillList();
    ASSERT_TRUE(tree.SelectNode(nodes.GetAt(1)));

    CRButtonMenu* menu = GetRButtonMenu(&tree, 2, 2);
    ASSERT_NE(nullptr, menu);
    EXPECT_EQ(1, tree.OnPrepareMenu());
    ASSERT_EQ(2, menu->GetCommandCount());
    EXPECT_TRUE(menu->OnCommand(CRButtonMenu::kFirstId));
    EXPECT_TRUE(menu->OnCommand(CRButtonMenu::kFirstId + 1));
    EXPECT_EQ(std::vector<int>{kArTreeModifyDocCommand}, editor.commands);
    EXPECT_EQ(std::vector<int>{kArTreeMatrixCommand}, arFrame->commands);
    EXPECT_TRUE(other->commands.empty());
    DestroySharedRButtonMenu();
}

}  // namespace
