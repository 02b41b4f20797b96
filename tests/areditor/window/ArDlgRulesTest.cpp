// The editor window's rules without a window: the bands of the parts area,
// the places of the layout's controls in the smallest window and the
// alternatives the combo offers under each rule set.
#include <gtest/gtest.h>

#include "areditor/window/ArDlg.h"

namespace {

// The band height comes from the number of parts, while a band's place comes from the visible
// parts before it, so hiding a part closes the gap without making the others taller.
TEST(ArDlgPlacePartsTest, ThePartsTakeEqualBandsInOrderAndHiddenOnesTakeNone) {
    // The height 301 divides evenly by neither 2 nor 3, so the rows also pin the rounding down:
    // three bands of 100 cover y 100 to 399 and leave the area's last pixel row, y 400, unused.
    const QRect area(10, 100, 300, 301);
    struct BandCase {
        const char* what;
        // The three indices give each part's position among the count parts, and -1 means there is
        // no such part. With the table at 0 and the text at 1, the table gets the upper band.
        int count, text1, table, text2;
        bool v1, vt, v2;
        // A part without a band must give a default QRect, which the {} entries stand for.
        QRect text1Rect, tableRect, text2Rect;
    };
    const BandCase cases[] = {
        {"nothing", 0, -1, -1, -1, false, false, false, {}, {}, {}},
        {"one text fills the area", 1, 0, -1, -1, true, false, false, QRect(10, 100, 300, 301), {}, {}},
        {"text, table, text: thirds (301 / 3 = 100)", 3, 0, 1, 2, true, true, true, QRect(10, 100, 300, 100),
         QRect(10, 200, 300, 100), QRect(10, 300, 300, 100)},
        {"table first, then the text", 2, 1, 0, -1, true, true, false, QRect(10, 250, 300, 150),
         QRect(10, 100, 300, 150), {}},
        {"in review nothing is shown", 3, 0, 1, 2, false, false, false, {}, {}, {}},
        {"a hidden table lets the text after it move up", 3, 0, 1, 2, true, false, true, QRect(10, 100, 300, 100),
         {}, QRect(10, 200, 300, 100)},
        {"a third text takes no band: two texts of three parts", 3, 0, -1, 1, true, false, true,
         QRect(10, 100, 300, 100), {}, QRect(10, 200, 300, 100)},
    };
    for (const BandCase& c : cases) {
        SCOPED_TRACE(c.what);
        const ArPartRects rects = ArPlaceParts(area, c.count, c.text1, c.table, c.text2, c.v1, c.vt, c.v2);
        EXPECT_EQ(rects.text1, c.text1Rect);
        EXPECT_EQ(rects.table, c.tableRect);
        EXPECT_EQ(rects.text2, c.text2Rect);
    }
}

TEST(ArDlgSmallestRectTest, ControlsFollowingAnEdgeMoveBackAndStretchingOnesShrink) {
    const QRect rect(320, 100, 600, 400);
    const QSize shrink(250, 150);
    struct SmallestCase {
        const char* what;
        // Per axis, 0 leaves position and size alone, 1 takes the shrink off the size and -1 takes
        // it off the position: width 600 - 250 = 350, left edge 320 - 250 = 70.
        int hMode, vMode;
        QRect smallest;
    };
    // A moved control is not held at zero: the top edge 100 - 150 gives -50.
    const SmallestCase cases[] = {
        {"stays", 0, 0, rect},
        {"stretches both ways (the parts area)", 1, 1, QRect(320, 100, 350, 250)},
        {"stretches down only (the tree)", 0, 1, QRect(320, 100, 600, 250)},
        {"follows the bottom (the arrows)", 0, -1, QRect(320, -50, 600, 400)},
        {"follows the corner (the preview button)", -1, -1, QRect(70, -50, 600, 400)},
        {"follows the right edge", -1, 0, QRect(70, 100, 600, 400)},
    };
    for (const SmallestCase& c : cases) EXPECT_EQ(ArSmallestRect(rect, c.hMode, c.vMode, shrink), c.smallest) << c.what;
    // Sizes do stop at zero: 100 - 300 would be -200.
    EXPECT_EQ(ArSmallestRect(QRect(0, 0, 100, 100), 1, 1, QSize(300, 300)), QRect(0, 0, 0, 0)) << "never below nothing";
}

TEST(ArDlgAltFilterTest, EachRuleSetOffersItsAlternatives) {
    struct FilterCase {
        const char* what;
        int ruleSet;
        bool xbrl, xbrlNoExport, k2Only, k3Only, kindK3;
        bool offered;
    };
    // Under rule set 3 kindK3 alone decides, so even an XBRL-only alternative is offered if it has
    // the kind. Under 0 and 2 the kind does not matter; k2Only or k3Only rules an alternative out,
    // as does xbrl unless xbrlNoExport is set too.
    const FilterCase cases[] = {
        {"plain", 0, false, false, false, false, false, true},
        {"XBRL only", 0, true, false, false, false, false, false},
        {"XBRL and exported", 0, true, true, false, false, false, true},
        {"K2 only", 0, false, false, true, false, false, false},
        {"K3 only", 0, false, false, false, true, false, false},
        {"K3 kind outside K3", 2, false, false, false, false, true, true},
        {"K2 rule set, K2 only", 2, false, false, true, false, false, false},
        {"K3: plain", 3, false, false, false, false, false, false},
        {"K3: K3 kind", 3, false, false, false, false, true, true},
        {"K3: K3 kind also XBRL only", 3, true, false, false, false, true, true},
        {"K3: K3 only without the kind", 3, false, false, false, true, false, false},
    };
    for (const FilterCase& c : cases)
        EXPECT_EQ(ArAltOffered(c.ruleSet, c.xbrl, c.xbrlNoExport, c.k2Only, c.k3Only, c.kindK3), c.offered) << c.what;
}

}  // namespace
