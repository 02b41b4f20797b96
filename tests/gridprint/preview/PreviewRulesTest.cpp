// The preview's and the print selection's rules without a window.
#include <gtest/gtest.h>

#include <climits>

#include "gridprint/preview/PreviewRules.h"

// Checks the rule functions behind the preview and the print selection with plain values, so no
// window or application is needed. Most tests run a table of cases and name the current one
// through SCOPED_TRACE. Two conventions run through them: pages count from 0 inside the rules but
// from 1 in texts the user sees, and a negative zoom is a mode, -1 for the whole page and -2 for
// full width, while positive values are percentages.
TEST(PreviewZoom, ValuesTextsAndParsing) {
    struct ZoomValueCase {
        int given;
        int used;
    };
    const ZoomValueCase values[] = {{0, 100}, {10000, 100}, {-5, 100}, {-1, -1}, {-2, -2}, {1, 1}, {9999, 9999}, {75, 75}};
    for (const ZoomValueCase& c : values) {
        SCOPED_TRACE(c.given);
        EXPECT_EQ(PreviewZoomValue(c.given), c.used);
    }
    EXPECT_EQ(PreviewZoomText(kZoomPercent, 100), CString("100%"));
    EXPECT_EQ(PreviewZoomText(kZoomFullWidth, 120), CString("F120%"));
    EXPECT_EQ(PreviewZoomText(kZoomWholePage, 87), CString("H87%"));

    struct ZoomParseCase {
        const char* text;
        int zoom;
    };
    // The letter at the start decides the mode, in either case, so a shown text such as "H87%"
    // reads back as the mode and not as 87. "0%" comes through as 0; it is PreviewZoomValue that
    // turns 0 into 100.
    const ZoomParseCase parsed[] = {{"75%", 75}, {"150", 150}, {"Hel sida", -1}, {"H87%", -1}, {"full bredd", -2},
                                    {"F120%", -2}, {"", 100}, {"abc", 100}, {"0%", 0}};
    for (const ZoomParseCase& c : parsed) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(ParsePreviewZoom(c.text), c.zoom);
    }
}

TEST(PreviewZoom, FittedZooms) {
    // A page that fits at 88 % shows H87%.
    const int whole = PreviewFitZoom(kZoomWholePage, CSize(1000, 880), CSize(1000, 1000));
    EXPECT_EQ(whole, 87);
    EXPECT_EQ(PreviewZoomText(kZoomWholePage, whole), CString("H87%"));
    // Full width takes only the width.
    EXPECT_EQ(PreviewFitZoom(kZoomFullWidth, CSize(1210, 100), CSize(1000, 1000)), 120);
    // Narrower than 2 % of the page: 100 %, not a fitted zoom.
    EXPECT_EQ(PreviewFitZoom(kZoomFullWidth, CSize(19, 800), CSize(1000, 1000)), 100);
    // 20 / 1000 is 2 %, less one leaves 1, the smallest usable zoom. At 19 the division gives 1,
    // and less one that would be 0.
    EXPECT_EQ(PreviewFitZoom(kZoomFullWidth, CSize(20, 800), CSize(1000, 1000)), 1);
    // Nothing measured.
    EXPECT_EQ(PreviewFitZoom(kZoomWholePage, CSize(500, 500), CSize(0, 0)), 100);
}

TEST(PreviewPages, RectanglesPageBoxAndPositions) {
    PreviewGeometry g;
    g.client = CSize(600, 250);
    g.largest = CSize(400, 100);
    g.gap = 10;
    g.sideMargin = 1;
    g.pageCount = 5;
    // Width is 400 plus a side margin of 1 on both sides; height is five pages and six gaps, as
    // there is a gap before the first page and after the last.
    EXPECT_EQ(g.TotalSize(), CSize(402, 5 * 100 + 6 * 10));
    // A page narrower than the window is centred.
    EXPECT_EQ(g.PageRect(1, CSize(400, 100)), CRect(100, 120, 500, 220));
    // Page 3 starts at 10 + 3 * (100 + 10) = 340, so this scroll puts its top at the window's
    // upper edge.
    g.scroll = CPoint(0, g.PagePosition(3));
    EXPECT_EQ(g.scroll.y, 340);
    EXPECT_EQ(g.FirstVisibleRow(), 3);
    // The window shows 340 to 590. Page 3 covers 340 to 440 and page 4 covers 450 to 550, so the
    // text, counted from 1, is "4-5".
    const PreviewPageBox box = ComputePreviewPageBox(g);
    EXPECT_EQ(box.text, CString("4-5"));
    EXPECT_EQ(box.current, 3);
    EXPECT_EQ(PreviewPageBoxNumber(box.text), 4);
    // One page in view.
    g.client = CSize(600, 90);
    g.scroll = CPoint(0, g.PagePosition(1));
    const PreviewPageBox one = ComputePreviewPageBox(g);
    EXPECT_EQ(one.text, CString("2"));
    EXPECT_EQ(one.current, 1);
    // A page wider than the window begins at the side margin.
    g.client = CSize(300, 250);
    g.scroll = CPoint(50, 0);
    // The scroll offset is subtracted, so the left edge becomes -49.
    EXPECT_EQ(g.PageRect(0, CSize(400, 100)).left, 1 - 50);
    EXPECT_EQ(PreviewClampPage(7, 3), 2);
    EXPECT_EQ(PreviewClampPage(-1, 3), 0);
    // Without pages the result is still 0, not -1.
    EXPECT_EQ(PreviewClampPage(2, 0), 0);
}

TEST(PreviewPages, AHalfScaledPageFillsTheUpperLeftQuarter) {
    const CRect sheet(10, 20, 210, 320);
    // The sheet is 200 by 300, and half of it is 100 by 150, measured from its own corner at (10,
    // 20) and not from the origin.
    EXPECT_EQ(PreviewContentRect(sheet, 50, 50, 100), CRect(10, 20, 110, 170));
    EXPECT_EQ(PreviewContentRect(sheet, 100, 100, 100), sheet);
    EXPECT_EQ(PreviewContentRect(sheet, 100, 100, 50), CRect(10, 20, 110, 170));
}

TEST(PreviewInput, ClickCycleAndWheelSteps) {
    EXPECT_EQ(PreviewClickZoom(0), kZoomFullWidth);
    EXPECT_EQ(PreviewClickZoom(1), 100);
    EXPECT_EQ(PreviewClickZoom(2), kZoomWholePage);
    EXPECT_EQ(PreviewNextClickStep(0), 1);
    EXPECT_EQ(PreviewNextClickStep(1), 2);
    EXPECT_EQ(PreviewNextClickStep(2), 0);

    struct WheelCase {
        const char* name;
        int delta;
        int lines;
        int expected;
    };
    // One notch is 120. Three lines of 15 pixels make 45, negative when scrolling up. A line count
    // of -1 means a whole page of 200. Ten notches down would be 450 and are cut to one page.
    const WheelCase wheels[] = {
        {"a notch up", 120, 3, -45},  {"a notch down", -120, 3, 45}, {"by pages up", 120, -1, -200},
        {"by pages down", -120, -1, 200}, {"at most a page", -1200, 3, 200}, {"nothing", 0, 3, 0},
    };
    for (const WheelCase& c : wheels) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(PreviewWheelStep(c.delta, c.lines, 15, 200), c.expected);
    }
}

TEST(PrintSelection, RangeCopiesAndParity) {
    struct SelectionCase {
        const char* name;
        int radio;
        const char* from;
        const char* to;
        int currentPage;
        const char* copies;
        int parity;
        CPrintRange expected;
    };
    // The expected values are first, last, copies, odd and even. Typed pages are lowered by one,
    // so "2" to "4" becomes 1 to 3, and an empty end becomes INT_MAX. Choosing all pages ignores
    // the typed "5" and "6".
    const SelectionCase cases[] = {
        {"pages from 3 to the end", kSelectPages, "3", "", -1, "1", kPrintOddAndEven, {2, INT_MAX, 1, 1, 1}},
        {"pages with both empty", kSelectPages, "", "", -1, "1", kPrintOddAndEven, {0, INT_MAX, 1, 1, 1}},
        {"pages 2 to 4", kSelectPages, "2", "4", -1, "2", kPrintOddAndEven, {1, 3, 2, 1, 1}},
        {"the current page of a box showing 4-5", kSelectCurrentPage, "", "", 4, "1", kPrintOddAndEven,
         {3, 3, 1, 1, 1}},
        {"the current page when none is given", kSelectCurrentPage, "", "", -1, "1", kPrintOddAndEven,
         {0, 0, 1, 1, 1}},
        {"all, even pages", kSelectAll, "5", "6", -1, "1", kPrintEven, {0, INT_MAX, 1, 0, 1}},
        {"all, odd pages", kSelectAll, "", "", -1, "1", kPrintOdd, {0, INT_MAX, 1, 1, 0}},
        {"copies outside 0..20 become 0", kSelectAll, "", "", -1, "25", kPrintOddAndEven, {0, INT_MAX, 0, 1, 1}},
    };
    for (const SelectionCase& c : cases) {
        SCOPED_TRACE(c.name);
        const CPrintRange r = ComputePrintSelection(c.radio, c.from, c.to, c.currentPage, c.copies, c.parity);
        EXPECT_EQ(r.first, c.expected.first);
        EXPECT_EQ(r.last, c.expected.last);
        EXPECT_EQ(r.copies, c.expected.copies);
        EXPECT_EQ(r.oddPages, c.expected.oddPages);
        EXPECT_EQ(r.evenPages, c.expected.evenPages);
    }
    // Unlike the selection, which turns 25 copies into 0, the text is pulled to the nearest limit
    // of 1..20.
    EXPECT_EQ(ClampCopiesText("25"), CString("20"));
    EXPECT_EQ(ClampCopiesText("0"), CString("1"));
    EXPECT_EQ(ClampCopiesText(""), CString("1"));
    EXPECT_EQ(ClampCopiesText("-3"), CString("1"));
    EXPECT_EQ(ClampCopiesText("7"), CString("7"));
}

TEST(PrintSelection, SpinningThePageRange) {
    struct SpinCase {
        const char* name;
        int which;
        const char* from;
        const char* to;
        int delta;
        bool changed;
        const char* fromAfter;
        const char* toAfter;
    };
    // The first number picks the field, 0 for from and 1 for to. Page numbers stay within 1..9999,
    // and a step beyond that changes nothing. The other field is pushed along so that from does
    // not pass to. An empty field ignores the step and is filled in instead: with from at "4", to
    // becomes "4" even for -1.
    const SpinCase cases[] = {
        {"to spun below from moves from with it", 1, "5", "5", -1, true, "4", "4"},
        {"from spun above to moves to with it", 0, "5", "5", 1, true, "6", "6"},
        {"from spun to 10000 does nothing", 0, "9999", "", 1, false, "9999", ""},
        {"to spun to 0 does nothing", 1, "1", "1", -1, false, "1", "1"},
        {"an empty from becomes 1", 0, "", "3", 1, true, "1", "3"},
        {"an empty to takes from", 1, "4", "", -1, true, "4", "4"},
        {"both empty become 1", 1, "", "", 1, true, "1", "1"},
        {"no delta", 0, "2", "3", 0, false, "2", "3"},
    };
    for (const SpinCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The function edits both texts in place, so every case works on its own copies.
        CString from = c.from;
        CString to = c.to;
        EXPECT_EQ(SpinPageRangeTexts(c.which, from, to, c.delta), c.changed);
        EXPECT_EQ(from, CString(c.fromAfter));
        EXPECT_EQ(to, CString(c.toAfter));
    }
}
