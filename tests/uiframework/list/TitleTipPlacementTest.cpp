// Where a title tip goes and whether it shows, without a window.
#include <gtest/gtest.h>

#include "uiframework/list/TitleTip.h"

namespace {

TEST(TitleTipPlacement, ShowsOnlyTextsTheCellCutsOff) {
    // A left-aligned cell 50 pixels wide at screen x 100, 16 high.
    const CRect cell(100, 40, 150, 56);
    struct Case {
        const char* name;
        int textWidth;
        int cellClientLeft;
        bool force;
        bool show;
    };
    const Case cases[] = {
        {"48 pixels: 50 < 48 + 3", 48, 10, false, true},
        {"47 pixels fit", 47, 10, false, false},
        {"47 pixels, forced", 47, 10, true, true},
        {"47 pixels, the cell scrolled partly out of view", 47, -2, false, true},
        {"47 pixels, the cell one pixel left of the client", 47, -1, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const TitleTipPlacement p = PlaceTitleTip(cell, c.cellClientLeft, c.textWidth, 3, c.force);
        EXPECT_EQ(p.show, c.show);
        EXPECT_EQ(p.tip, CRect(100, 40, 100 + c.textWidth + 6, 56));
        EXPECT_EQ(p.keep, CRect(-1, 0, 51, 15));
        EXPECT_EQ(p.textX, 3);
    }
}

TEST(TitleTipPlacement, ARightAlignedTipEndsAtTheCellsRightEdge) {
    const CRect cell(100, 40, 150, 56);
    const TitleTipPlacement p = PlaceTitleTip(cell, 10, 80, -1, false);
    ASSERT_TRUE(p.show);
    // 80 + 1 + 3 = 84 wide, ending at 150.
    EXPECT_EQ(p.tip, CRect(66, 40, 150, 56));
    // The keep rectangle follows the cell into the tip: the cell starts 34
    // pixels into the tip.
    EXPECT_EQ(p.keep, CRect(33, 0, 85, 15));
    EXPECT_EQ(p.textX, 1);
}

TEST(TitleTipPlacement, CentredCellsAndTheScreensLeftEdge) {
    // Alignment code 0: four pixels besides the text, the text at 1.
    const TitleTipPlacement centred = PlaceTitleTip(CRect(10, 0, 40, 16), 10, 60, 0, false);
    EXPECT_TRUE(centred.show);
    EXPECT_EQ(centred.tip, CRect(10, 0, 74, 16));
    EXPECT_EQ(centred.textX, 1);
    // A cell reaching left of the screen: the tip starts at the screen's edge.
    const TitleTipPlacement cut = PlaceTitleTip(CRect(-20, 0, 30, 16), -25, 70, 3, false);
    EXPECT_EQ(cut.tip, CRect(0, 0, 76, 16));
}

TEST(TitleTipPlacement, ALineBreakShowsAsABlank) {
    EXPECT_EQ(TitleTipText("Rad ett\r\nrad två"), CString("Rad ett rad två"));
    EXPECT_EQ(TitleTipText("a\r\n\r\nb"), CString("a  b"));
    EXPECT_EQ(TitleTipText("bara\nradmatning"), CString("bara\nradmatning"));
}

TEST(TitleTipPlacement, TheTextSitsInTheMiddleRoundedAwayFromZero) {
    EXPECT_EQ(TitleTipTextTop(14, 13), 1);   // 0.5 -> 1
    EXPECT_EQ(TitleTipTextTop(16, 13), 2);   // 1.5 -> 2
    EXPECT_EQ(TitleTipTextTop(13, 14), -1);  // -0.5 -> -1
    EXPECT_EQ(TitleTipTextTop(17, 13), 2);
}

}  // namespace
