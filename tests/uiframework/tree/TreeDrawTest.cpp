// Tree row drawing: the calls DrawNode makes on its painter, on screen and
// for printing, and a picture of a whole tree (tests/tree_list.png).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QTest>

#include "TreeFixtures.h"
#include "uiframework/dialog/CtrlNotify.h"
#include "uiframework/text/QtText.h"
#include "uiframework/tree/PTreeList.h"

namespace {

// COLORREF holds red in its lowest byte, so reading from the low end gives the usual red, green,
// blue order: RGB(255, 0, 128) becomes "ff0080". The buffer holds six digits and the terminator,
// and the top byte is left out.
std::string Hex(COLORREF colour) {
    char buffer[8];
    std::snprintf(buffer, sizeof buffer, "%02x%02x%02x", colour & 0xFF, (colour >> 8) & 0xFF, (colour >> 16) & 0xFF);
    return buffer;
}

// Writes the four edges, not a width and height, so "43,0,200,20" is a rectangle 157 wide.
std::string Rect(const CRect& r) {
    return std::to_string(r.left) + "," + std::to_string(r.top) + "," + std::to_string(r.right) + "," +
           std::to_string(r.bottom);
}

// Writes down every call; letters are 6 units wide.
class RecordingRowPainter : public CTreeRowPainter {
public:
    void DrawLine(int x1, int y1, int x2, int y2, COLORREF colour) override {
        calls.push_back("line " + std::to_string(x1) + "," + std::to_string(y1) + " " + std::to_string(x2) + "," +
                        std::to_string(y2) + " " + Hex(colour));
    }
    void FillRect(const CRect& rect, COLORREF colour) override {
        calls.push_back("fill " + Rect(rect) + " " + Hex(colour));
    }
    void FrameRect(const CRect& rect, COLORREF colour) override {
        calls.push_back("frame " + Rect(rect) + " " + Hex(colour));
    }
    void InvertRect(const CRect& rect) override { calls.push_back("invert " + Rect(rect)); }
    // Only place and size are recorded; the icon handle is ignored.
    void DrawIcon(HNodeIcon, int x, int y, int size) override {
        calls.push_back("icon " + std::to_string(x) + "," + std::to_string(y) + " " + std::to_string(size));
    }
    void DrawText(const CString& text, const CRect& rect, unsigned format, COLORREF textColour,
                  COLORREF background) override {
        char flags[16];
        // The format is written in hex with at least three digits. In the expected lists 824 is
        // left-aligned text and 826 right-aligned text.
        std::snprintf(flags, sizeof flags, "%03x", format);
        calls.push_back("text '" + std::string(text.c_str()) + "' " + Rect(rect) + " " + flags + " " +
                        Hex(textColour) + "/" + Hex(background));
    }
    // A fixed width makes positions that depend on text computable by hand, whatever fonts are
    // installed: "SIDBRYT" is 7 * 6 = 42 wide.
    int GetTextWidth(const CString& text) const override { return 6 * text.GetLength(); }

    // Kept in the order of the calls. The tests compare this order too, because later drawing
    // covers earlier drawing.
    std::vector<std::string> calls;
};

// Pins the icon size choice, so that the exact coordinates in the tests below hold.
class DrawTreeList : public CPTreeList {
public:
    bool UseSmallIcons() const override { return true; }
};

class ShiftedNode : public CNodeInfo {
public:
    using CNodeInfo::CNodeInfo;
    bool IsShifted() const override { return true; }
};

// Searches the rows of the box, not all nodes, so a node under a collapsed folder is not found and
// gives -1. With equal texts the first row wins.
int RowOf(const CPTreeList& list, const char* text) {
    for (int row = 0; row < list.count(); ++row) {
        if (list.GetNodeAt(row)->text == text) return row;
    }
    return -1;
}

// Each call gets a new painter, so the result holds the calls for one row only. The item state is
// 0, which means not selected. If the text is not found, DrawNode gets row -1 and the list comes
// back empty.
std::vector<std::string> DrawRow(DrawTreeList& list, const char* text, bool print = false) {
    RecordingRowPainter painter;
    // The printed row is the screen row times twelve in both directions: 200 * 12 = 2400 and 20 *
    // 12 = 240.
    const CRect rect = print ? CRect(0, 0, 2400, 240) : CRect(0, 0, 200, 20);
    list.DrawNode(RowOf(list, text), rect, painter, 0, print);
    return painter.calls;
}

// R, then F1 holding the collapsed folder G1 (with a document), the folder
// G2 and the last child G3 (collapsed, with a document), then F2.
void FillDrawTree(DrawTreeList& list) {
    // Each entry gives level, kind and text, then optionally whether the node is expanded, where 0
    // means collapsed. Nodes "g" and "h" exist only to give G1 and G3 something to hide; they get
    // no row.
    FillTreeNodes(list.GetNodeList(), {{0, kNodeRoot, "R"},
                                       {1, kNodeFolder, "F1"},
                                       {2, kNodeFolder, "G1", 0},
                                       {3, kNodeDocument, "g", 0},
                                       {2, kNodeFolder, "G2", 0},
                                       {2, kNodeFolder, "G3", 0},
                                       {3, kNodeDocument, "h", 0},
                                       {1, kNodeFolder, "F2", 1},
                                       {2, kNodeDocument, "Rad1\r\nRad2", 0}});
    // Turns the nodes into rows of the box; RowOf finds nothing before this.
    list.FillList();
}

TEST(TreeRowDrawing, CollapsedLastChildShowsConnectorPlusAndItsParentsLine) {
    DrawTreeList list;
    FillDrawTree(list);
    // Levels are 19 pixels apart, which puts the lines at 16 and 35. The connector stops at half
    // the row height, 10, because no sibling follows G3. The white box is filled after the
    // connector so that the line does not run through the plus, and the text comes last.
    EXPECT_EQ(DrawRow(list, "G3"), (std::vector<std::string>{
                                       "fill 0,0,200,20 ffffff",
                                       "line 16,0 16,20 d0d0d0",  // the parent's later sibling F2
                                       "line 35,0 35,10 d0d0d0",  // connector down
                                       "line 35,10 44,10 d0d0d0",  // and right
                                       "fill 31,6,40,15 ffffff",  // the expander box
                                       "frame 31,6,40,15 808080",
                                       "line 33,10 38,10 000000",  // minus
                                       "line 35,8 35,13 000000",   // made a plus: collapsed
                                       "text 'G3' 43,0,200,20 824 000000/ffffff",
                                   }));
}

TEST(TreeRowDrawing, AFolderWithALaterSiblingContinuesItsOwnLevel) {
    DrawTreeList list;
    FillDrawTree(list);
    // Compare G3: the line at 35 runs the full height here, 0 to 20, because G3 follows below. The
    // connector is drawn over its upper half.
    const std::vector<std::string> calls = DrawRow(list, "G2");
    // G2 has no children: no box; lines at x2 - pad (G3) and x1 - pad (F2).
    EXPECT_EQ(calls, (std::vector<std::string>{
                         "fill 0,0,200,20 ffffff",
                         "line 35,0 35,20 d0d0d0",
                         "line 16,0 16,20 d0d0d0",
                         "line 35,0 35,10 d0d0d0",
                         "line 35,10 44,10 d0d0d0",
                         "text 'G2' 0,0,200,20 824 000000/ffffff",
                     }));
}

TEST(TreeRowDrawing, RootsAndExpandedNodes) {
    DrawTreeList list;
    FillDrawTree(list);
    // A root: neither connector nor line nor box.
    EXPECT_EQ(DrawRow(list, "R"), (std::vector<std::string>{"fill 0,0,200,20 ffffff",
                                                            "text 'R' 0,0,200,20 824 000000/ffffff"}));
    // F1 is expanded: a minus only.
    const std::vector<std::string> f1 = DrawRow(list, "F1");
    // F1 is one level above G3, so its minus lies 19 pixels further left: 33 - 19 = 14 and 38 - 19
    // = 19. The vertical stroke that would make it a plus would be at 35 - 19 = 16.
    EXPECT_EQ(std::count(f1.begin(), f1.end(), "line 14,10 19,10 000000"), 1);
    EXPECT_EQ(std::count(f1.begin(), f1.end(), "line 16,8 16,13 000000"), 0);

    // A shifted root gets the box, ten pixels to the right.
    DrawTreeList shifted;
    // Built by hand so that the root can be a ShiftedNode. The list takes ownership of each node,
    // and the node of kind kNodeEnd with level -1 closes the tree.
    shifted.GetNodeList().AddTail(std::make_unique<ShiftedNode>(0, "S", kNodeRoot, 0, 2));
    shifted.GetNodeList().AddTail(std::make_unique<CNodeInfo>(1, "c", kNodeDocument, 0, 3));
    shifted.GetNodeList().AddTail(std::make_unique<CNodeInfo>(-1, "", kNodeEnd, 0, 4));
    shifted.FillList();
    // Two levels above G3 the box would start at 31 - 2 * 19 = -7, outside the row; the shift of
    // ten brings it to 3. The text moves likewise, from 43 - 38 = 5 to 15. S is collapsed, so the
    // vertical stroke of the plus is drawn as well.
    EXPECT_EQ(DrawRow(shifted, "S"), (std::vector<std::string>{
                                         "fill 0,0,200,20 ffffff",
                                         "fill 3,6,12,15 ffffff",
                                         "frame 3,6,12,15 808080",
                                         "line 5,10 10,10 000000",
                                         "line 7,8 7,13 000000",
                                         "text 'S' 15,0,200,20 824 000000/ffffff",
                                     }));
}

TEST(TreeRowDrawing, LineBreaksBecomeOneBlank) {
    // A carriage return becomes a blank and a line feed is removed. The pair therefore gives one
    // blank, a lone line feed joins its neighbours, and a carriage return at the end leaves a
    // trailing blank.
    EXPECT_EQ(FlattenLineBreaks("Rad1\r\nRad2\nRad3\r"), "Rad1 Rad2Rad3 ");
    DrawTreeList list;
    FillDrawTree(list);
    // The row is looked up by the text with its line break, since only the drawn text is flattened
    // and the node keeps its own.
    const std::vector<std::string> calls = DrawRow(list, "Rad1\r\nRad2");
    // Stops the test here if nothing was drawn, because back() on an empty vector is undefined.
    ASSERT_FALSE(calls.empty());
    EXPECT_EQ(calls.back(), "text 'Rad1 Rad2' 43,0,200,20 824 000000/ffffff");
}

// InitTabStops is not called, so there are no column positions to place the tab-separated parts
// in. Each part then gets the same rectangle, and only the alignment separates the first from the
// others.
TEST(TreeRowDrawing, PrintedColumnsWithoutATable) {
    DrawTreeList list;
    FillTreeNodes(list.GetNodeList(), {{0, kNodeRoot, "A\tB\tC"}});
    list.FillList();
    // Twelve times the screen distances, no background; A at the left, B
    // and C both right-aligned in the whole row.
    EXPECT_EQ(DrawRow(list, "A\tB\tC", true), (std::vector<std::string>{
                                                  "text 'A' 110,10,2400,240 824 000000/ffffff",
                                                  "text 'B' 110,10,2400,240 826 000000/ffffff",
                                                  "text 'C' 110,10,2400,240 826 000000/ffffff",
                                              }));
}

TEST(TreeRowDrawing, PrintedRowsScaleTheExpanderAndUseBlackLines) {
    DrawTreeList list;
    FillDrawTree(list);
    const std::vector<std::string> calls = DrawRow(list, "G3", true);
    // The row background is not filled when printing, but the expander box still is, to cover the
    // connector. Positions are the screen values times twelve: 16 gives 192, 35 gives 420 and 31
    // gives 372. The box ends one unit past its scaled size of 8, on screen at 31 + 8 + 1 = 40 and
    // here at 372 + 96 + 1 = 469. Lines and frame turn black instead of grey.
    EXPECT_EQ(calls, (std::vector<std::string>{
                         "line 192,0 192,240 000000",
                         "line 420,0 420,120 000000",
                         "line 420,120 528,120 000000",
                         "fill 372,72,469,169 ffffff",
                         "frame 372,72,469,169 000000",
                         "line 396,120 444,120 000000",
                         "line 420,96 420,156 000000",
                         "text 'G3' 566,10,2400,240 824 000000/ffffff",
                     }));
}

TEST(TreeRowDrawing, RowsBeyondTheBoxDrawNothing) {
    DrawTreeList list;
    FillDrawTree(list);
    RecordingRowPainter painter;
    // count() is the first index after the last row. All three calls share one painter, so the
    // empty record at the end covers them together.
    list.DrawNode(list.count(), CRect(0, 0, 200, 20), painter, 0, false);
    list.DrawNode(-1, CRect(0, 0, 200, 20), painter, 0, false);
    list.DrawNode(list.GetNodeCount(), CRect(0, 0, 2400, 240), painter, 0, true);
    EXPECT_TRUE(painter.calls.empty());
}

// The node texts serve only to find the rows: for all three kinds the text drawn first is empty,
// and "SIDBRYT" is a fixed label of the page break.
TEST(TreeRowDrawing, LinesEmptyRowsAndPageBreaks) {
    DrawTreeList list;
    FillTreeNodes(list.GetNodeList(), {{0, kNodeRoot, "R"},
                                       {1, kNodeLine, "linje"},
                                       {1, kNodePageBreak, "brytning"},
                                       {1, kNodeEmpty, "tom"}});
    list.FillList();
    EXPECT_EQ(DrawRow(list, "linje"), (std::vector<std::string>{
                                          "fill 0,0,200,20 ffffff",
                                          "text '' 0,0,200,20 824 000000/ffffff",
                                          "line 22,10 197,10 d0d0d0",
                                      }));
    // The label starts at 50 and is 42 wide in the recording painter, so the second line starts at
    // 92 and runs to the right edge.
    EXPECT_EQ(DrawRow(list, "brytning"), (std::vector<std::string>{
                                             "fill 0,0,200,20 ffffff",
                                             "text '' 0,0,200,20 824 000000/ffffff",
                                             "line 0,10 50,10 d0d0d0",
                                             "text 'SIDBRYT' 50,0,200,20 824 000000/ffffff",
                                             "line 92,10 200,10 d0d0d0",
                                         }));
    // Calls DrawNode directly because DrawRow passes no item state. The selection is drawn by
    // inverting the whole row, which has to come last to affect everything drawn before it.
    RecordingRowPainter painter;
    list.DrawNode(RowOf(list, "tom"), CRect(0, 0, 200, 20), painter, CPTreeList::kStateSelected, false);
    EXPECT_EQ(painter.calls, (std::vector<std::string>{
                                 "fill 0,0,200,20 ffffff",
                                 "text '' 0,0,200,20 824 000000/ffffff",
                                 "invert 0,0,200,20",
                             }));
}

// The picture ------------------------------------------------------------------------------

// Pictures of our own for the tree's folders, documents and sums.
QPixmap TreeTestIcon(int id) {
    QPixmap pixmap(17, 17);
    // A new pixmap has undefined contents, so it must be cleared before painting; the parts not
    // painted stay see-through on the row.
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    // Keeps the edges hard, so that shapes of this size stay crisp.
    p.setRenderHint(QPainter::Antialiasing, false);
    switch (id) {
    case kIconFolderClosed:
    case kIconFolderOpen:
        p.setPen(QColor(150, 110, 20));
        p.setBrush(QColor(240, 200, 80));
        // An outlined rectangle covers one pixel more than its size, here x 1 to 15, and still
        // fits in the 17 pixels.
        p.drawRect(1, 4, 14, 10);
        p.drawRect(1, 2, 6, 2);
        // The open folder is the closed one with a lighter front flap painted over it.
        if (id == kIconFolderOpen) {
            p.setBrush(QColor(250, 225, 130));
            p.drawPolygon(QPolygon({QPoint(3, 8), QPoint(16, 8), QPoint(14, 14), QPoint(1, 14)}));
        }
        break;
    case kIconDocument:
        p.setPen(QColor(90, 90, 90));
        p.setBrush(Qt::white);
        p.drawRect(3, 1, 10, 14);
        // Gives four text lines, at y 4, 7, 10 and 13, inside the sheet's outline.
        for (int y = 4; y < 14; y += 3) p.drawLine(5, y, 11, y);
        break;
    // Any other id, in this test kIconSum, gets a Greek capital sigma.
    default:
        p.setPen(QColor(30, 60, 140));
        p.setFont(QFont(QStringLiteral("DejaVu Sans"), 10, QFont::Bold));
        p.drawText(QRect(0, 0, 17, 17), Qt::AlignCenter, QString(QChar(0x03A3)));
        break;
    }
    return pixmap;
}

// A tree box that marks its selection, as the application's boxes do.
class ScreenshotTreeList : public CPTreeList {
public:
    using CPTreeList::CPTreeList;
    bool UseSmallIcons() const override { return true; }
    // Changes only the colour mode and leaves the drawing to the base class. For a selected row
    // mode 2 replaces whatever mode was passed in; other rows keep theirs.
    void DrawColumns(CTreeRowPainter& painter, const CRect& rect, unsigned itemState, const CString& text,
                     const CNodeInfo* node, int colourMode, bool print) override {
        CPTreeList::DrawColumns(painter, rect, itemState, text, node, (itemState & kStateSelected) ? 2 : colourMode,
                                print);
    }
};

TEST(TreeScreenshot, FoldersDocumentsSumsLinesPageBreaksAndColumns) {
    // The icons are set for the application, not for one box, and must be in place before the tree
    // is painted.
    for (int id : {kIconFolderClosed, kIconFolderOpen, kIconDocument, kIconSum}) SetAppIcon(id, TreeTestIcon(id));

    // Owns the labels and the tree created below with new, and deletes them when the test ends.
    QWidget dialog;
    dialog.resize(560, 330);
    dialog.setStyleSheet(QStringLiteral("background: #f0f0f0;"));
    struct Heading {
        int id;
        const char* text;
        int left;
        int width;
        Qt::Alignment align;
    };
    const Heading headings[] = {
        {1113, "Radtext", 10, 250, Qt::AlignLeft},
        {1160, "Tablårad", 265, 70, Qt::AlignLeft},
        {1161, "Saldo", 340, 100, Qt::AlignRight},
        {1163, "Saldo fg", 445, 100, Qt::AlignRight},
    };
    for (const Heading& h : headings) {
        auto* label = new QLabel(ToQString(h.text), &dialog);
        QFont bold = label->font();
        bold.setBold(true);
        label->setFont(bold);
        label->setAlignment(h.align | Qt::AlignVCenter);
        label->setGeometry(h.left, 8, h.width, 18);
        // The id ties the heading to an entry in the column list below, so the labels must have
        // their ids before InitTabStops runs.
        SetCtrlIdOf(label, h.id);
    }
    auto* tree = new ScreenshotTreeList(&dialog);
    tree->setGeometry(10, 30, 540, 290);
    tree->setStyleSheet(QStringLiteral("background: white;"));
    // The numbers are the heading ids in column order. A negative id makes the column
    // right-aligned, as for the two amount columns, and the final -1 closes the list.
    static const int kColumns[] = {1113, 1160, -1161, -1163, -1};
    ASSERT_TRUE(tree->InitTabStops(kColumns));
    // The tabs split a text into the four columns. Three of the sixteen nodes lie under collapsed
    // parents and get no row: "Byggnader och mark", "Aktiekapital" and "Nettoomsättning".
    FillTreeNodes(tree->GetNodeList(),
                  {{0, kNodeRoot, "Balansräkning"},
                   {1, kNodeFolder, "Anläggningstillgångar"},
                   {2, kNodeFolder, "Materiella anläggningstillgångar", 0},
                   {3, kNodeDocument, "Byggnader och mark\tBR12\t1 250 000\t1 300 000"},
                   {2, kNodeDocument, "Inventarier\tBR14\t310 500\t285 000"},
                   {2, kNodeSum, "Summa anläggningstillgångar\tBR19\t1 560 500\t1 585 000"},
                   {1, kNodeLine, ""},
                   {1, kNodeFolder, "Omsättningstillgångar"},
                   {2, kNodeDocument, "Kundfordringar\tBR21\t845 200\t790 150"},
                   {2, kNodeDocument, "Kassa och bank\tBR28\t402 877\t355 010"},
                   {2, kNodeSum, "Summa omsättningstillgångar\tBR29\t1 248 077\t1 145 160"},
                   {1, kNodePageBreak, ""},
                   {1, kNodeFolder, "Eget kapital och skulder", 0},
                   {2, kNodeDocument, "Aktiekapital\tBR31\t100 000\t100 000"},
                   {0, kNodeRoot, "Resultaträkning", 0},
                   {1, kNodeDocument, "Nettoomsättning\tRR01\t4 800 000\t4 450 000"}});
    tree->FillList();
    // The whole text with its tabs is the key, not just the first column. The row must exist, so
    // this comes after FillList.
    tree->SelectNodeByText("Kundfordringar\tBR21\t845 200\t790 150");
    dialog.show();
    tree->setFocus();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    // Sixteen nodes less the three hidden ones. The row index used further down relies on this
    // layout.
    ASSERT_EQ(tree->count(), 13);

    const QImage image = dialog.grab().toImage();
    const QString path = QStringLiteral(SAMTRAK_TEST_BINARY_DIR "/tree_list.png");
    EXPECT_TRUE(image.save(path, "PNG"));
    // The amounts stand right-aligned under their headings: some dark pixel
    // close to the right edge of "Saldo" on the first document's row.
    const QRect docRow = tree->visualItemRect(tree->item(3));
    // The row rectangle is relative to the tree's viewport, while the picture shows the dialog.
    // The tree's top at 30 and its frame width are added to get from one to the other.
    const int y = 30 + tree->frameWidth() + docRow.center().y();
    bool inkNearRightEdge = false;
    // The "Saldo" heading spans x 340 to 440, so this looks at its last 20 pixels, four pixels
    // above and below the row's middle. A short amount such as "310 500" would end well before 420
    // if it were left-aligned. One dark pixel is enough, so the check does not depend on the exact
    // shape of the digits.
    for (int x = 420; x < 440; ++x) {
        for (int dy = -4; dy <= 4; ++dy) {
            if (qGray(image.pixel(x, y + dy)) < 100) inkNearRightEdge = true;
        }
    }
    EXPECT_TRUE(inkNearRightEdge);

    // The icons would otherwise outlive this test and show up in trees drawn later in the same
    // process.
    for (int id : {kIconFolderClosed, kIconFolderOpen, kIconDocument, kIconSum}) SetAppIcon(id, QPixmap());
}

}  // namespace
