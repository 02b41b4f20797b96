// Printing tree rows: the tree list's print drawing on a print device.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "gridprint/ExportTestSupport.h"
#include "printroad/device/FixedMetricsDevice.h"
#include "gridprint/device/TreeRowPrintPainter.h"
#include "uiframework/tree/PTreeList.h"

namespace {

class PrintedTreeList : public CPTreeList {
public:
    bool UseSmallIcons() const override { return true; }
};

// Rows are drawn at twelve times the screen size, as the print engine asks.
std::vector<std::string> PrintRow(PrintedTreeList& list, int row, unsigned itemState = 0) {
    FixedMetricsDevice dc;
    PFont font;
    font.face = "Arial";
    font.height = -100;  // bytes 50 wide, lines 120 high
    EXPECT_TRUE(dc.SelectFont(font));
    CPrintDeviceTreePainter painter(dc);
    list.DrawNode(row, CRect(0, 0, 2400, 240), painter, itemState, true);
    return dc.Log();
}

void AddTreeNode(CTreeNodePtrList& nodes, int level, int kind, const char* text, int expanded) {
    nodes.AddTail(std::make_unique<CNodeInfo>(level, text, kind, expanded, nodes.NextTag()));
}

}  // namespace

TEST(TreeRowPrinting, ColumnsAreBlackTextOnThePageLeftAndRight) {
    exporttest::EnsureApplication();
    PrintedTreeList list;
    AddTreeNode(list.GetNodeList(), 0, kNodeRoot, "Kassa\t1 200\t900", 1);
    AddTreeNode(list.GetNodeList(), -1, kNodeEnd, "", 0);
    list.FillList();
    // The text sits 10 below the row's top, centred in what is left; the
    // amounts end at the row's right edge.
    EXPECT_EQ(PrintRow(list, 0), (std::vector<std::string>{
                                     "Text 110,65 [Arial -100] 'Kassa'",
                                     "Text 2150,65 [Arial -100] '1 200'",
                                     "Text 2250,65 [Arial -100] '900'",
                                 }));
}

TEST(TreeRowPrinting, ExpanderIsFramedWithThinBarsAndASelectionDoesNotReachThePaper) {
    exporttest::EnsureApplication();
    PrintedTreeList list;
    CTreeNodePtrList& nodes = list.GetNodeList();
    AddTreeNode(nodes, 0, kNodeRoot, "R", 1);
    AddTreeNode(nodes, 1, kNodeFolder, "F", 0);
    AddTreeNode(nodes, 2, kNodeDocument, "d", 0);
    AddTreeNode(nodes, 1, kNodeLine, "", 0);
    AddTreeNode(nodes, -1, kNodeEnd, "", 0);
    list.FillList();

    const std::vector<std::string> folder = PrintRow(list, 1, CPTreeList::kStateSelected);
    std::vector<std::string> fills;
    for (const std::string& call : folder) {
        if (call.rfind("Fill", 0) == 0) fills.push_back(call);
    }
    // The white box, then its frame as four one-unit bars in the tree's
    // black; no picture and no inverted rectangle anywhere.
    EXPECT_EQ(fills, (std::vector<std::string>{
                         "Fill 144,72 241,169 #FFFFFF",
                         "Fill 144,72 241,73 #000000",
                         "Fill 144,168 241,169 #000000",
                         "Fill 144,72 145,169 #000000",
                         "Fill 240,72 241,169 #000000",
                     }));
    ASSERT_FALSE(folder.empty());
    EXPECT_NE(folder.back().find("'F'"), std::string::npos) << folder.back();

    // A selected line row prints the same as an unselected one.
    EXPECT_EQ(PrintRow(list, 2, CPTreeList::kStateSelected), PrintRow(list, 2, 0));
}
