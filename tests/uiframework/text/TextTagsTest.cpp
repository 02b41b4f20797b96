// The leading tags of static texts and the rules that make statics into
// marked-up texts and areas, without widgets.
#include <gtest/gtest.h>

#include "uiframework/text/TextTags.h"

namespace {

// The tag at the start decides the flags, but removal works on the whole text: "#INFO med #INFO
// inne" loses both tags and keeps the blanks around them, which leaves two blanks in the middle. A
// text that does not begin with a tag passes through unchanged, even with #INFO further in.
TEST(TextTags, LeadingTagsChooseTheLook) {
    struct Case {
        const char* name;
        const char* text;
        const char* markup;
        bool subInfo;
        bool framed;
        bool info;
    };
    const Case cases[] = {
        {"info key", "#INFO[KONTOPLAN]", "[KONTOPLAN]", false, true, true},
        {"info without frame", "#NCINFOKoncernen", "Koncernen", false, false, true},
        {"sub-info alone", "#SUBINFO", "", true, false, false},
        {"sub-info then info: framed sub-info", "#SUBINFO#INFOText", "Text", true, true, true},
        // Recognised in any letter case, removed only in capitals: the
        // lower-case tag stays in the text and shows.
        {"lower-case info stays visible", "#info Text", "#info Text", false, true, true},
        {"every capital occurrence goes", "#INFO med #INFO inne", " med  inne", false, true, true},
        {"plain mark-up", "{b:Kontoplan:} 2014", "{b:Kontoplan:} 2014", false, false, false},
        {"tag not at the start", "Se #INFO", "Se #INFO", false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // One parse yields the remaining mark-up and all three flags. #SUBINFO alone sets neither
        // info nor framedInfo; those come from a following #INFO.
        const PStaticTags tags = ParseLeadingTags(c.text);
        EXPECT_EQ(tags.markup, c.markup);
        EXPECT_EQ(tags.subInfo, c.subInfo);
        EXPECT_EQ(tags.framedInfo, c.framed);
        EXPECT_EQ(tags.info, c.info);
    }
}

// No row is both a marked-up text and an area. The area tag and the qh heading take precedence
// over the brace run they contain, so "#AREA{PB:Detaljer}" is an area only. A brace counts as a
// run only with a known code letter and a colon after it.
TEST(TextTags, WhichStaticsBecomeMarkedUpTextsOrAreas) {
    struct Case {
        const char* name;
        const char* text;
        bool markedUp;
        bool area;
    };
    const Case cases[] = {
        {"bold run", "{b:Konto}", true, false},
        {"link run", "Se {Lhttps\x01//x.se:webben}", true, false},
        {"brace without code letter", "{x:y} och {1:2}", false, false},
        {"brace without colon", "{b Konto}", false, false},
        {"info tag", "#INFO[A]", true, false},
        {"lower-case info tag", "#ncinfo[A]", true, false},
        {"sub-info tag", "#SUBINFO", true, false},
        {"area with header", "#AREA{PB:Detaljer}", false, true},
        {"bare area", "#AREA", false, true},
        {"heading", "{qh:Rubrik}", false, true},
        {"plain text", "Namn:", false, false},
        {"neutralised link", "(Lfile:/x)", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(IsMarkedUpStaticText(c.text), c.markedUp);
        EXPECT_EQ(IsAreaText(c.text), c.area);
    }
}

// The arrow run {fm11:6} goes right after the colon of a run that directly follows the tag; other
// header text gets a small run of its own in front. Bare areas, headings and a run without a colon
// stay as they are. An X directly after the tag is a switch only when nothing follows it,
// otherwise it is the first letter of the header.
TEST(TextTags, AreaTextsGetTheirArrowRun) {
    struct Case {
        const char* name;
        const char* text;
        const char* rewritten;
        const char* shown;
        bool framed;
    };
    const Case cases[] = {
        {"run after the tag", "#AREA{PB:Detaljer}", "#AREA{PB:{fm11:6}Detaljer}", "{PB:{fm11:6}Detaljer}", true},
        {"text after the tag", "#AREA Detaljer", "#AREA{B:{fm11:6} } Detaljer", "{B:{fm11:6} } Detaljer", true},
        {"header beginning with X", "#AREAXtra", "#AREA{B:{fm11:6} }Xtra", "{B:{fm11:6} }Xtra", true},
        {"bare area", "#AREA", "#AREA", "", false},
        {"bare area without frame", "#AREAX", "#AREAX", "", false},
        {"heading", "{qh:Rubrik}", "{qh:Rubrik}", "{qh:Rubrik}", false},
        {"run without colon", "#AREA{b", "#AREA{b", "{b", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The display text and the frame are taken from the rewritten text, so the arrow run is
        // part of what is shown.
        const CString rewritten = RewriteAreaText(c.text);
        EXPECT_EQ(rewritten, c.rewritten);
        EXPECT_EQ(AreaDisplayText(rewritten), c.shown);
        EXPECT_EQ(IsFramedAreaText(rewritten), c.framed);
    }
}

// The return value tells a heading from an area, in either letter case. It does not tell whether
// there is text: "#AREAX" returns true with an empty header.
TEST(TextTags, HeadingAreasHaveNoHeaderHeight) {
    CString text;
    EXPECT_FALSE(AreaHeaderText("{qh:Rubrik}", text));
    EXPECT_FALSE(AreaHeaderText("{QH:Rubrik}", text));
    EXPECT_TRUE(AreaHeaderText("#AREA{B:{fm11:6} }Detaljer", text));
    EXPECT_EQ(text, "{B:{fm11:6} }Detaljer");
    EXPECT_TRUE(AreaHeaderText("#AREAX", text));
    // The call before left a header in the variable, so an empty value here shows that it was
    // overwritten.
    EXPECT_EQ(text, "");
}

TEST(TextTags, GroupBoxCaptions) {
    // The tag is replaced by one blank in front of the caption; a bare tag gives an empty caption
    // without the blank.
    EXPECT_EQ(GroupBoxCaption("#GRPUppgifter"), " Uppgifter");
    EXPECT_EQ(GroupBoxCaption("#GRP{b:Fet}"), " {b:Fet}");
    EXPECT_EQ(GroupBoxCaption("#GRP"), "");
}

// The result is an index into the whole list, skipped entries included, or -1. A child must start
// at or below the text's top and end above its bottom: top 100 plus height 10 gives 110, which is
// too low. Horizontally it is enough that one edge lies between 10 and 210, both included.
TEST(TextTags, InfoTextMovesBeforeTheFirstControlInsideIt) {
    // The edges are left plus width and top plus height, one more than QRect::right() and
    // QRect::bottom() return.
    const QRect text(10, 10, 200, 100);  // right 210, bottom 110
    struct Case {
        const char* name;
        std::vector<PChildRect> children;
        int expected;
    };
    const Case cases[] = {
        {"first inside wins",
         {{100, QRect(10, 0, 50, 8)}, {101, QRect(20, 20, 50, 10)}, {102, QRect(30, 40, 50, 10)}},
         1},
        {"the text itself, OK and Cancel are skipped",
         {{7, QRect(20, 20, 50, 10)}, {1, QRect(20, 20, 50, 10)}, {2, QRect(20, 20, 50, 10)}, {103, QRect(20, 30, 5, 5)}},
         3},
        {"bottom on the text's bottom is not inside", {{104, QRect(20, 100, 50, 10)}}, -1},
        {"right edge within the span counts", {{105, QRect(0, 20, 15, 10)}}, 0},
        {"left edge on the right edge counts", {{106, QRect(210, 20, 30, 10)}}, 0},
        {"beside the text", {{107, QRect(211, 20, 30, 10)}}, -1},
        {"above the text", {{108, QRect(20, 5, 30, 10)}}, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // 7 is the id of the text itself, which may be among the children and must not be found as
        // its own neighbour.
        EXPECT_EQ(FindFirstInsideChild(text, 7, c.children), c.expected);
    }
}

}  // namespace
