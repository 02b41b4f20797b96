// Input a data source should not give, and devices that report nothing:
// laid out or refused, never a crash or an endless loop.
#include <gtest/gtest.h>

#include <climits>

#include "foundation/format/StrUtil.h"
#include "printroad/PrintTestSupport.h"
#include "printroad/print/MLDC.h"
#include "platform/File.h"

using namespace printtest;

namespace {

// Four pages are the worst case: "@p@p@p" marks three page ends and leaves one page after the
// last. A fifth page would mean a break that no text asks for.
TEST_F(LinePrintTest, StrayMarkupInMultiLineTextStaysOnItsPages) {
    lp.SetFont("Arial", 0x20, 10, false, false, false, false);
    for (const char* text : {"@", "abc@", "@F", "@F1", "@j", "@j5abc", "@h", "@l12", "@r", "@@@", "@p", "@p@p@p",
                             "a@pb@pc", "\r\n\r\n", "@v99@j99xxxxxxxxxxxxxxxxxxxx@01"}) {
        // One layout serves the whole loop, so the pages of the text before must go and the first
        // page be set up again, or the page counts would add up.
        lp.DeletePages();
        lp.Begin(dc);
        lp.PrintMultiLineText(text, "Arial", 10, 0, 100, false, false, false, 0);
        EXPECT_LE(lp.GetPageCount(), 4) << text;
        FixedMetricsDevice target;
        // DrawPage counts pages from 1, unlike GetPage and DumpPage, which count from 0.
        for (int page = 1; page <= lp.GetPageCount(); ++page) lp.DrawPage(target, page, 0);
    }
}

// A break left pending by the last character would be carried out by the next text, so "efter" is
// printed before the pages are counted.
TEST_F(LinePrintTest, ALoneAtSignAtTheEndBeginsNoFurtherPage) {
    lp.SetFont("Arial", 0x20, 10, false, false, false, false);
    lp.PrintMultiLineText("Sista raden@", "Arial", 10, 0, 100, false, false, false, 0);
    lp.PrintText("efter", 0);
    EXPECT_EQ(lp.GetPageCount(), 1);
}

TEST_F(LinePrintTest, AnEmptySourceStillHasItsFirstPageWithItsHeader) {
    CHeader header("Tom rapport", "", "", true, true, nullptr, 0, nullptr);
    header.SetLinePrint(&lp);
    header.Print(0);
    PlainData empty;
    empty.SetLinePrint(&lp);
    EXPECT_EQ(empty.Print(0), 0);
    // The source printed nothing that would begin a page, so the page is begun here, and that is
    // what brings in the header.
    lp.CheckPageBreak();
    EXPECT_EQ(lp.GetPageCount(), 1);
    FixedMetricsDevice target;
    EXPECT_NE(Play(0, target).find("'Tom rapport'"), std::string::npos);
}

// A table that reports more rows than it holds.
class ShortTable : public CPrintData {
public:
    // The promise that RowText breaks: only rows 0 to 2 have a text, the other 497 are empty.
    int RowCount() const { return 500; }
    CString RowText(int row) const { return row < 3 ? FormatString("rad %d", row) : CString(); }

    int Print(int) override {
        SetTextStyle(0);
        for (int row = 0; row < RowCount(); ++row) PrintText(0, RowText(row), 1);
        GetLinePrint()->PrintObject(this, 0, nullptr);
        return 1;
    }
    // Parts of 50 rows up to the reported count.
    bool LayoutPart(int, CRect&, int part, int startOffset, int& nextOffset) override {
        // An offset of 0 handed back marks the last part. The parts start at 0, 50 and so on up to
        // 450, where 450 + 50 is no longer below 500, which makes ten.
        if (startOffset >= RowCount()) return false;
        nextOffset = startOffset + 50 < RowCount() ? startOffset + 50 : 0;
        return true;
    }
    // Rows are drawn 240 twips apart from the top of the part, and empty ones are skipped, so
    // parts from offset 50 on draw nothing.
    bool DrawPart(PrintDevice& dc, int, void*, const CRect& rect, int, int startOffset) override {
        for (int row = startOffset; row < startOffset + 50; ++row) {
            const CString text = RowText(row);
            if (!text.IsEmpty()) dc.TextOut(rect.left, rect.top + row * 240, text.view());
        }
        return true;
    }
};

TEST_F(LinePrintTest, ASourceReportingMoreRowsThanItHoldsIsLaidOutToItsCount) {
    ShortTable table;
    table.SetLinePrint(&lp);
    table.Print(0);
    // 500 lines of 240 twips (58 a page), then one page for each of ten parts.
    EXPECT_EQ(lp.GetPageCount(), 9 + 10);
    FixedMetricsDevice target;
    for (int page = 1; page <= lp.GetPageCount(); ++page) lp.DrawPage(target, page, 0);
    // The three real rows come once as printed lines and once from the object's first part; the
    // empty lines take up height but draw no text.
    EXPECT_EQ(target.CountLog("Text"), 3 + 3);
}

// The text never fits the 14004 twips of the body, so a layout that broke until it fitted would
// not end. One break at most for each of the three texts gives four pages.
TEST_F(LinePrintTest, TextTallerThanAPageTakesOnePageBreakAndNoMore) {
    lp.SetFont("Arial", 0x20, 1000, false, false, false, false);  // 20000 twips high
    lp.PrintTextCentered(0, 100, "STOR", 0);
    lp.PrintTextRight(100, "STOR", 0);
    lp.PrintText("STOR", 0);
    EXPECT_LE(lp.GetPageCount(), 4);
}

TEST_F(LinePrintTest, ExtremeArgumentsDoNotOverflow) {
    lp.SetFont("Arial", 0x20, 10, false, false, false, false);
    // Positions above 200 give 0. Far below -100 the right-margin formula still applies, so the
    // result must lie left of the paper and not wrap round to a positive number.
    EXPECT_EQ(lp.PosToX(INT_MAX), 0);
    EXPECT_LT(lp.PosToX(INT_MIN), 0);
    lp.KeepLines(INT_MAX);
    lp.NewPage();
    lp.NewLine(INT_MAX);
    lp.NewLine(INT_MIN);
    lp.PrintBox(DT_LEFT, 0, 100, 0, 0, 0, 0, "x", kNoBackground, INT_MAX, 1);
    lp.SetPosition(INT_MAX, INT_MAX, INT_MAX);
    // A line is moved down to a multiple of twenty twips; from INT_MAX that would be 2147483660,
    // beyond an int.
    lp.DrawLine(INT_MIN, INT_MAX, 1, 0);
    lp.AddPageNumber(INT_MAX, INT_MIN, false);
    lp.SetFont(nullptr, 0, 0, false, false, false, false);  // no face, no size
    lp.PrintText("x", 1);
    lp.SetFont("Arial", 0x20, -12, false, false, false, false);
    lp.PrintText("x", 1);
    // The room runs from the right margin edge back to the left one, -9072 twips, and mode 7 is
    // none of the modes 0 to 2. The text comes back uncut, as it does for no room at all.
    EXPECT_EQ(lp.FitText("abc", 100, 0, 7), "abc");  // a negative room
    EXPECT_GE(lp.GetPageCount(), 1);
}

// A header that moves the position to the first page while the first page
// is being begun.
class RewindingHeader : public CPrintData {
public:
    // The -1 arguments keep x and y; only the page is asked for, while that page is still being
    // set up.
    int PrintPageHeaderInt(int, int) override {
        SetPosition(-1, -1, 0);
        PrintText(0, "rubrik", 1);
        return 1;
    }
};

// The text must land on page 0 after the header has run, so the page index may neither fall below
// zero nor move on.
TEST_F(LinePrintTest, APositionSetFromInsideThePageHeaderStaysOnAPage) {
    RewindingHeader header;
    header.SetLinePrint(&lp);
    CPCHeader templ;
    templ.m_headerObject = &header;
    lp.SetHeaderTemplate(templ);
    lp.SetFont("Arial", 0x20, 10, false, false, false, false);
    lp.PrintText("text", 1);
    EXPECT_GE(lp.GetCurrentPage(), 0);
    EXPECT_NE(DumpPage(lp, 0).find("'text'"), std::string::npos);
}

// A device whose fonts measure nothing.
class NoMetricsDevice : public FixedMetricsDevice {
public:
    PTextMetrics GetTextMetrics() const override { return PTextMetrics(); }
    CSize GetTextExtent(std::string_view) const override { return CSize(0, 0); }
};

TEST(BadDevice, FontsThatMeasureNothingAreLaidOutWithoutDividingByZero) {
    // The print engine is shared by all layouts and caches the metrics of a device. Without the
    // fixture the test has to clear it itself, before and after, so that no metrics pass between
    // tests.
    ResetPrintEngine();
    NoMetricsDevice dc;
    CLinePrint lp;
    lp.Begin(dc);
    lp.SetFont("Arial", 0x20, 10, false, false, false, false);
    // With a width of 0 the whole text fits on any line, so nothing is wrapped.
    EXPECT_EQ(lp.LineCount("aaaa bbbb", "Arial", 10, 0, 10, false, false, false), 1);
    lp.PrintBox(DT_CENTER, 0, 10, 0, 0, 0, 0, "aaaa bbbb", kNoBackground, 2, 1);
    lp.PrintWrappedText("aaaa bbbb", 0, 10, DT_WORDBREAK, 0);
    lp.PrintMultiLineText("a@Rb@pc", "Arial", 10, 0, 100, false, false, false, 0);
    // Lines without height never bring y nearer the bottom margin, so even a hundred of them add
    // no page.
    for (int i = 0; i < 100; ++i) lp.PrintText("rad", 1);
    EXPECT_EQ(lp.FitText("abc", 0, 10, 0), "abc");
    CPCDrawText limited("aaaa bbbb", CRect(0, 0, 10, 100), DT_WORDBREAK, 1);
    limited.Execute(dc, 0);
    for (int page = 1; page <= lp.GetPageCount(); ++page) lp.DrawPage(dc, page, 0);
    EXPECT_EQ(lp.GetPageCount(), 2);  // only the marked page end breaks
    ResetPrintEngine();
}

TEST(BadDevice, ADeviceReportingNoSizeLaysOutOnA4) {
    // With metrics cached from an earlier device the layout would use those and never reach the A4
    // fallback.
    ResetPrintEngine();
    FixedMetricsDevice dc(PDeviceCaps{});
    CLinePrint lp;
    lp.Begin(dc);
    lp.SetFont("Arial", 0x20, 10, false, false, false, false);
    for (int i = 0; i < 100; ++i) lp.PrintText("rad", 1);
    EXPECT_EQ(lp.GetPageCount(), 2);  // 58 lines a page, as on A4
    CPCRect frame(CRect(0, 0, 100, 100), 0, false, 1, 1, 1, 1);
    frame.Execute(dc, 0);
    lp.DrawPage(dc, 1, 0);
    ResetPrintEngine();
}

}  // namespace

namespace {

// A page header object whose page header or footer throws on the second
// page, as the model's range-checked accessors may.
class ThrowingHeader : public CPrintData {
public:
    // The page in the section counts from 0, so 1 is the second page.
    int PrintPageHeaderInt(int, int pageInSection) override {
        if (throwInHeader && pageInSection == 1) throw CInvalidArgException();
        PrintText(0, "rubrik", 1);
        return 1;
    }
    // The footer is printed while its page is being begun, so its exception also comes out of the
    // text that broke the page.
    int PrintPageFooterInt(int, int pageInSection) override {
        if (throwInFooter && pageInSection == 1) throw CInvalidArgException();
        return 1;
    }
    bool throwInHeader = false;
    bool throwInFooter = false;
};

TEST_F(LinePrintTest, PageBreaksGoOnAfterAPageHeaderThrew) {
    struct Case {
        const char* name;
        bool header;
        bool footer;
    };
    for (const Case c : {Case{"header", true, false}, Case{"footer", false, true}}) {
        SCOPED_TRACE(c.name);
        // Both cases share the fixture's layout, so engine, pages and first page are set up anew
        // for the second one.
        ResetPrintEngine();
        lp.DeletePages();
        lp.Begin(dc);
        ThrowingHeader header;
        header.throwInHeader = c.header;
        header.throwInFooter = c.footer;
        header.SetLinePrint(&lp);
        CPCHeader templ;
        templ.m_headerObject = &header;
        lp.SetHeaderTemplate(templ);
        lp.SetFont("Arial", 0x20, 10, false, false, false, false);
        // A known value, so that a spacing left behind by the interrupted header or footer would
        // show.
        lp.m_lineSpacing = 100;
        // The second page's header throws out of the text that broke the page.
        EXPECT_THROW(
            {
                for (int i = 0; i < 100; ++i) lp.PrintText("rad", 1);
            },
            CInvalidArgException);
        // Whatever a page break sets for its own duration must be undone on the way out of the
        // exception too.
        EXPECT_FALSE(PrintEngine().breakGuard);
        EXPECT_FALSE(PrintEngine().breakInProgress);
        // In footer mode text never breaks a page, so a mode left on would keep the 300 lines
        // below on one page.
        EXPECT_FALSE(lp.m_footerMode);
        EXPECT_EQ(lp.m_lineSpacing, 100);
        // The run goes on: later text still breaks its pages.
        header.throwInHeader = header.throwInFooter = false;
        const int pages = lp.GetPageCount();
        // A page holds about 60 lines, so 300 lines need more than the three further pages asked
        // for, wherever the position stood after the exception.
        for (int i = 0; i < 300; ++i) lp.PrintText("rad", 1);
        EXPECT_GE(lp.GetPageCount(), pages + 3);
    }
}

// A device whose drawing fails once when armed.
class FailingDevice : public FixedMetricsDevice {
public:
    // The flag is cleared before the throw, so the same device draws normally the next time.
    void TextOut(int x, int y, std::string_view text) override {
        if (fail) {
            fail = false;
            throw CInvalidArgException();
        }
        FixedMetricsDevice::TextOut(x, y, text);
    }
    bool fail = false;
};

// The first layout is left by an exception in the middle of drawing. The second runs on the same
// objects and succeeds only if the guard was released.
TEST(MarkedTextGuard, ALayoutThatThrewLeavesTheNextOneWorking) {
    ResetPrintEngine();
    FailingDevice device;
    const PFont before = device.GetFont();
    CMLDC ml(device);
    ml.m_height = -200;
    device.fail = true;
    EXPECT_THROW(ml.DrawMarkedText("abc", CRect(0, 0, 2000, 10000), true), CInvalidArgException);
    EXPECT_FALSE(PrintEngine().markedTextGuard);
    EXPECT_TRUE(device.GetFont() == before) << "the device has its font back";
    // "abc" is 300 twips wide and fits the 2000 of the rectangle: one line, 240 high.
    EXPECT_EQ(ml.DrawMarkedText("abc", CRect(0, 0, 2000, 10000), true), 240);
    EXPECT_EQ(ml.GetCharsUsed(), 3);
    ResetPrintEngine();
}

}  // namespace
