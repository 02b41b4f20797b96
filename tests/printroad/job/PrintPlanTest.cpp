// The print plan: which documents a printing makes and what each holds.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "printroad/job/PrintPlan.h"

namespace {

// Sizes are in hundredths of a millimetre, A4 here. The default printer mode has to give the same
// target size, or Describe would put a size in brackets after each unscaled page.
constexpr CSize kPortrait(21000, 29700);
constexpr CSize kLandscape(29700, 21000);

// Tests fill this by position, as in {1, 2, true} for orientation, duplex and new sheet, so the
// order of the fields matters.
struct PageSpec {
    int orientation = 1;
    int duplex = 1;
    bool newSheet = false;
    int scale = 100;
    CSize frame = kPortrait;
};

// The scale is used for both directions, and the two null handles mean that a page has no printer
// of its own until a test sets one.
std::vector<CMetaPage> MakePages(const std::vector<PageSpec>& specs) {
    std::vector<CMetaPage> pages;
    for (const PageSpec& s : specs)
        pages.emplace_back(std::make_unique<CPageRecording>(s.frame), s.newSheet, s.duplex, s.orientation, s.scale,
                           s.scale, nullptr, nullptr);
    return pages;
}

// One line per document: printer, orientation and duplex it prints with,
// then its pages (B for a blank page), a play size other than the target
// in brackets.
std::string Describe(const std::vector<CPlannedDocument>& plan) {
    std::string out;
    for (const CPlannedDocument& d : plan) {
        // A document without names shows "?", but its mode is read unchecked, so each planned
        // document must have one.
        out += (d.names ? d.names->device.str() : std::string("?")) + " o" + std::to_string(d.mode->orientation) +
               " d" + std::to_string(d.mode->duplex) + ":";
        for (const CPlannedPage& p : d.pages) {
            // A negative index marks a blank page. Real indexes count from 0 and are shown from 1,
            // so index 1 reads "2".
            out += " " + (p.pageIndex < 0 ? std::string("B") : std::to_string(p.pageIndex + 1));
            if (p.playSize != d.target)
                out += "[" + std::to_string(p.playSize.cx) + "x" + std::to_string(p.playSize.cy) + "]";
        }
        out += "\n";
    }
    return out;
}

class PrintPlanTest : public ::testing::Test {
protected:
    // Runs anew for each test, so changed settings don't carry over to the next one. Within a test
    // they do, which is why the table loops set every field they vary.
    PrintPlanTest() {
        CPrinterNames n;
        n.device = "P";
        settings.names = std::make_shared<const CPrinterNames>(n);
        settings.mode = std::make_shared<const CPrinterMode>();
    }
    CPrintPlanSettings settings;
};

struct RangeCase {
    const char* name;
    // The first and last page count from 0 and are both included: 1 to 1 prints the page shown as
    // "2". Odd and even go by the shown number, so the even pages of five are 2 and 4.
    int first, last, copies, odd, even;
    bool onePerDocument;
    const char* expected;
};

TEST_F(PrintPlanTest, RangesCopiesAndOddOrEvenPages) {
    // Copies repeat the whole range, not each page: pages 4 and 5 in two copies come out as 4 5 4
    // 5, even with one page per document. A range beyond the last page, or zero copies, gives an
    // empty plan.
    const RangeCase cases[] = {
        {"all", 0, INT_MAX, 1, 1, 1, false, "P o1 d1: 1 2 3 4 5\n"},
        {"first 1, last 1", 1, 1, 1, 1, 1, false, "P o1 d1: 2\n"},
        {"even pages", 0, INT_MAX, 1, 0, 1, false, "P o1 d1: 2 4\n"},
        {"odd pages", 0, INT_MAX, 1, 1, 0, false, "P o1 d1: 1 3 5\n"},
        {"three copies", 1, 2, 3, 1, 1, false, "P o1 d1: 2 3\nP o1 d1: 2 3\nP o1 d1: 2 3\n"},
        {"one page per document", 0, 2, 1, 1, 1, true, "P o1 d1: 1\nP o1 d1: 2\nP o1 d1: 3\n"},
        {"copies of single pages", 3, 4, 2, 1, 1, true, "P o1 d1: 4\nP o1 d1: 5\nP o1 d1: 4\nP o1 d1: 5\n"},
        {"first beyond the last page", 7, 9, 1, 1, 1, false, ""},
        {"no copies", 0, INT_MAX, 0, 1, 1, false, ""},
    };
    for (const RangeCase& c : cases) {
        // Made anew for each case, since planning may write normalised settings back into the
        // pages.
        std::vector<CMetaPage> pages = MakePages(std::vector<PageSpec>(5));
        settings.range.first = c.first;
        settings.range.last = c.last;
        settings.range.copies = c.copies;
        settings.range.oddPages = c.odd;
        settings.range.evenPages = c.even;
        settings.onePagePerDocument = c.onePerDocument;
        const auto plan = PlanPrint(pages, settings);
        EXPECT_EQ(Describe(plan), c.expected) << c.name;
    }
}

struct SheetCase {
    const char* name;
    std::vector<PageSpec> pages;
    bool onePerDocument;
    const char* expected;
    // Pages sent to the printer, blank ones included: "1 B 2" counts as 3.
    int sent;
};

TEST_F(PrintPlanTest, BlankPagesLetAPageBeginOnTheFrontOfASheet) {
    PageSpec plain2{1, 2};
    PageSpec sheet2{1, 2, true};
    PageSpec sheet1{1, 1, true};
    // In the first case page 2 would fall on the back of sheet 1, so a blank takes that side. In
    // the third, two pages fill sheet 1 and page 3 is on a front side already. One-sided pages and
    // pages that open a document are on a front side anyway and need no blank.
    const SheetCase cases[] = {
        {"two-sided, page 2 on a new sheet", {plain2, sheet2}, false, "P o1 d2: 1 B 2\n", 3},
        {"one-sided page on a new sheet", {PageSpec{}, sheet1}, false, "P o1 d1: 1 2\n", 2},
        {"already on a front side", {plain2, plain2, sheet2}, false, "P o1 d2: 1 2 3\n", 3},
        {"first page of the document", {sheet2, plain2}, false, "P o1 d2: 1 2\n", 2},
        {"one page per document", {plain2, sheet2, plain2, sheet2}, true,
         "P o1 d2: 1\nP o1 d2: 2\nP o1 d2: 3\nP o1 d2: 4\n", 4},
    };
    for (const SheetCase& c : cases) {
        std::vector<CMetaPage> pages = MakePages(c.pages);
        settings.onePagePerDocument = c.onePerDocument;
        const auto plan = PlanPrint(pages, settings);
        EXPECT_EQ(Describe(plan), c.expected) << c.name;
        EXPECT_EQ(CountPlannedPages(plan), c.sent) << c.name;
    }
}

TEST_F(PrintPlanTest, AnOrientationChangeStartsADocumentOfItsOwn) {
    PageSpec landscape{2, 1, false, 100, kLandscape};
    std::vector<CMetaPage> pages = MakePages({PageSpec{}, landscape, landscape, PageSpec{}});
    const auto plan = PlanPrint(pages, settings);
    // Neighbouring pages of the same orientation share a document. Page 4 gets a third one
    // although it matches page 1, because the pages must stay in order.
    EXPECT_EQ(Describe(plan), "P o1 d1: 1\nP o2 d1: 2 3\nP o1 d1: 4\n");
    ASSERT_EQ(plan.size(), 3u);
    EXPECT_EQ(plan[1].target, kLandscape);
    // The printer's own setup is not changed.
    EXPECT_EQ(settings.mode->orientation, 1);

    // Pages that keep the printer's orientation still make documents of
    // their own, printed in the printer's orientation.
    settings.keepDeviceOrientation = true;
    std::vector<CMetaPage> kept = MakePages({PageSpec{}, landscape});
    EXPECT_EQ(Describe(PlanPrint(kept, settings)), "P o1 d1: 1\nP o1 d1: 2\n");
}

TEST_F(PrintPlanTest, DuplexOfThePageIsSetEvenWhenOrientationIsKept) {
    settings.keepDeviceOrientation = true;
    // The page asks for orientation 2 and duplex 3. The printer's orientation 1 wins, but the
    // duplex of the page still applies.
    std::vector<CMetaPage> pages = MakePages({PageSpec{2, 3}});
    EXPECT_EQ(Describe(PlanPrint(pages, settings)), "P o1 d3: 1\n");
}

TEST_F(PrintPlanTest, UnsetAndInvalidSettingsAreNormalisedAndStoredBack) {
    // The printer's values differ from the fallback of 1, so the results tell which of the two was
    // used: -1 takes the printer's 2, while 7, 9, -2 and 0 become 1.
    CPrinterMode duplexPrinter;
    duplexPrinter.duplex = 2;
    duplexPrinter.orientation = 2;
    settings.mode = std::make_shared<const CPrinterMode>(duplexPrinter);
    std::vector<CMetaPage> pages = MakePages({PageSpec{-1, -1}, PageSpec{7, 9}, PageSpec{-2, 0}});
    const auto plan = PlanPrint(pages, settings);
    EXPECT_EQ(pages[0].duplex, 2);
    EXPECT_EQ(pages[0].orientation, 2);
    EXPECT_EQ(pages[1].duplex, 1);
    EXPECT_EQ(pages[1].orientation, 1);
    EXPECT_EQ(pages[2].duplex, 1);
    EXPECT_EQ(pages[2].orientation, 1);
    // Pages 2 and 3 had different invalid settings, but both end up as 1 and 1 and so share a
    // document. The grouping therefore uses the normalised values.
    EXPECT_EQ(Describe(plan), "P o2 d2: 1\nP o1 d1: 2 3\n");
}

TEST_F(PrintPlanTest, ScaleAndPrintPercentageShrinkThePageTowardsItsCorner) {
    std::vector<CMetaPage> pages = MakePages({PageSpec{1, 1, false, 50}, PageSpec{}});
    EXPECT_EQ(Describe(PlanPrint(pages, settings)), "P o1 d1: 1[10500x14850] 2\n");
    settings.printPercentage = 80;
    // The two percentages multiply. Page 1 gets 50% of 80%, so 21000 becomes 8400 and 29700
    // becomes 11880; page 2 gets 80% alone.
    EXPECT_EQ(Describe(PlanPrint(pages, settings)), "P o1 d1: 1[8400x11880] 2[16800x23760]\n");
}

TEST_F(PrintPlanTest, PagesWithAPrinterOfTheirOwnGoToIt) {
    CPrinterNames other;
    other.device = "Q";
    auto otherNames = std::make_shared<const CPrinterNames>(other);
    auto otherMode = std::make_shared<const CPrinterMode>();
    std::vector<CMetaPage> pages = MakePages(std::vector<PageSpec>(4));
    pages[1].printerNames = otherNames;
    pages[1].printerMode = otherMode;
    pages[2].printerNames = otherNames;
    pages[2].printerMode = otherMode;
    // Only one handle of its own is no printer of its own.
    pages[3].printerNames = otherNames;
    const auto plan = PlanPrint(pages, settings);
    // Pages 2 and 3 share both handles and so go to Q in one document. Page 4 has names but no
    // mode and falls back to P with the settings' own mode.
    EXPECT_EQ(Describe(plan), "P o1 d1: 1\nQ o1 d1: 2 3\nP o1 d1: 4\n");
}

}  // namespace
