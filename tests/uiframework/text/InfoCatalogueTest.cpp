// The info-text catalogue: sections, end tags, placeholders and the room
// the texts make, without widgets.
#include <gtest/gtest.h>

#include "uiframework/text/InfoCatalogue.h"

namespace {

// The text opens with a title that belongs to no section and ends without a line end, so the
// search is tried at both edges of a catalogue.
const char kCatalogue[] =
    "Infotexter för Samtrak\r\n"
    "[KONTOPLAN]\r\n"
    "Kontoplanen styr vilka konton som finns.\r\n"
    "\r\n"
    "[TVÅRADER]\r\n"
    "Första raden.\r\n"
    "Andra raden.\r\n"
    "<noresize>\r\n"
    "[DOLD]\r\n"
    "<hide>\r\n"
    "[SIST]\r\n"
    "Hej #Namn#, välkommen till #Program#!";

// A body begins after the key's line and ends before the next key or at the end of the text. Line
// ends at its tail are dropped, so the blank line after the first section goes too. Layout tags
// are still part of the body here, as <noresize> shows; TakeInfoLayoutTags removes them later.
TEST(InfoCatalogue, SectionsRunToTheNextKey) {
    struct Case {
        const char* name;
        const char* key;
        bool found;
        const char* body;
    };
    const Case cases[] = {
        {"trailing line ends dropped", "[KONTOPLAN]", true, "Kontoplanen styr vilka konton som finns."},
        {"several lines", "[TVÅRADER]", true, "Första raden.\r\nAndra raden.\r\n<noresize>"},
        {"hide section", "[DOLD]", true, "<hide>"},
        {"last section to the end", "[SIST]", true, "Hej #Namn#, välkommen till #Program#!"},
        {"key not in the catalogue", "[SAKNAS]", false, ""},
        {"empty key", "", false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The preset value proves that a failed search empties the body and does not leave the
        // caller's old text in it.
        CString body("kvar");
        EXPECT_EQ(FindInfoSection(kCatalogue, c.key, body), c.found);
        EXPECT_EQ(body, c.body);
    }
}

TEST(InfoCatalogue, BadCataloguesFindNothing) {
    CString body;
    // Without sections, or with the key on the last line, nothing breaks.
    EXPECT_FALSE(FindInfoSection("Bara en rubrik\r\nOch text utan nycklar.", "[A]", body));
    EXPECT_FALSE(FindInfoSection("", "[A]", body));
    // A key with nothing after it is found and has an empty body, with or without a line end.
    // Callers must therefore go by the return value, not by the body, to tell a missing key from
    // an empty section.
    EXPECT_TRUE(FindInfoSection("Titel\r\n[A]", "[A]", body));
    EXPECT_EQ(body, "");
    EXPECT_TRUE(FindInfoSection("Titel\r\n[A]\r\n", "[A]", body));
    EXPECT_EQ(body, "");
}

TEST(InfoCatalogue, KeysAreBracketedTexts) {
    EXPECT_TRUE(IsInfoKey("[A]"));
    EXPECT_TRUE(IsInfoKey("[]"));
    EXPECT_FALSE(IsInfoKey("[A"));
    EXPECT_FALSE(IsInfoKey("A]"));
    EXPECT_FALSE(IsInfoKey("["));
    EXPECT_FALSE(IsInfoKey(" [A]"));
}

// The tag has to be the whole body, in upper or lower case. A single blank after it, or a text
// before it, turns the section into ordinary text that is shown.
TEST(InfoCatalogue, HideSections) {
    EXPECT_EQ(InfoHideKind("<hide>"), InfoHide::kHide);
    EXPECT_EQ(InfoHideKind("<HIDE>"), InfoHide::kHide);
    EXPECT_EQ(InfoHideKind("<hide+adjheight>"), InfoHide::kHideAdjustHeight);
    EXPECT_EQ(InfoHideKind("<hide> "), InfoHide::kNone);
    EXPECT_EQ(InfoHideKind("Text\r\n<hide>"), InfoHide::kNone);
}

// A tag is taken off together with the line end before it, so one that follows the text directly
// is no tag. The order of the tags matters: <adjinf> after <adjarea> lets both come off, but in
// the other order <adjinf> stays in the visible text.
TEST(InfoCatalogue, EndTagsComeOffInTheirOrder) {
    struct Case {
        const char* name;
        const char* body;
        bool full;
        const char* text;
        bool growAndShift, shiftInfo, growAreas, noResize;
    };
    const Case cases[] = {
        {"no tags, not full", "Text", false, "Text", false, false, false, false},
        {"no tags, full", "Text", true, "Text", true, false, false, false},
        {"adjheight", "Text\r\n<adjheight>", false, "Text", true, false, false, false},
        {"adjinf", "Text\r\n<ADJINF>", false, "Text", false, true, false, false},
        {"adjarea grows and shifts", "Text\r\n<adjarea>", false, "Text", true, false, true, false},
        {"adjarea then adjinf: both", "Text\r\n<adjarea>\r\n<adjinf>", false, "Text", true, true, true, false},
        {"adjinf then adjarea: only adjarea", "Text\r\n<adjinf>\r\n<adjarea>", false, "Text\r\n<adjinf>", true, false,
         true, false},
        {"noresize cancels the others", "Rad 1\r\nRad 2\r\n<noresize>\r\n<adjheight>", true, "Rad 1\r\nRad 2", false,
         false, false, true},
        {"tag without its line end stays", "Text<adjheight>", false, "Text<adjheight>", false, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CString body(c.body);
        // Passing true for the second argument asks for growing and shifting without any tag;
        // <noresize> overrides that as well as an <adjheight> beside it.
        const PInfoLayout layout = TakeInfoLayoutTags(body, c.full);
        EXPECT_EQ(body, c.text);
        EXPECT_EQ(layout.growAndShift, c.growAndShift);
        EXPECT_EQ(layout.shiftInfoTexts, c.shiftInfo);
        EXPECT_EQ(layout.growAreas, c.growAreas);
        EXPECT_EQ(layout.noResize, c.noResize);
    }
}

TEST(InfoCatalogue, PlaceholdersAskTheDialog) {
    // The return type is spelled out because the branches return both literals and a CString, from
    // which no common type can be deduced.
    auto names = [](const CString& name) -> CString {
        if (name == "Namn") return "Anna";
        if (name == "Program") return "Samtrak";
        if (name == "Tom") return "";
        if (name == "Hash") return "#Namn#";
        // Handing back the name itself means that it is unknown, and the placeholder then stays
        // with its hashes. An empty answer is a real one and removes the placeholder, so "a#Tom#b"
        // becomes "ab".
        return name;
    };
    struct Case {
        const char* name;
        const char* body;
        const char* expanded;
    };
    const Case cases[] = {
        {"two names", "Hej #Namn#, välkommen till #Program#!", "Hej Anna, välkommen till Samtrak!"},
        {"unknown name stays", "Pris #Okänd# kr", "Pris #Okänd# kr"},
        {"unknown before known", "#X# #Namn#", "#X# Anna"},
        {"a closing hash opens the next name", "#X##Namn#", "#X##Namn#"},
        {"name with a blank is none", "# Namn # och #Namn#", "# Namn # och Anna"},
        {"two hashes are no name", "## Namn", "## Namn"},
        {"empty answer", "a#Tom#b", "ab"},
        {"an answer is not read again", "#Hash#", "#Namn#"},
        {"lone hash", "100 # st", "100 # st"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ExpandInfoPlaceholders(c.body, names), c.expanded);
    }
}

TEST(InfoCatalogue, HiddenTextsCloseTheirGap) {
    // The bottom is meant as top plus height, 40 + 30 = 70; QRect::bottom() would give 69. Child 5
    // starts exactly at 70 and counts as below, so the gap is measured from the text's top to it:
    // 70 - 40 = 30.
    const QRect text(10, 40, 200, 30);  // bottom 70
    const std::vector<PInfoChild> children = {
        {1, QRect(10, 10, 50, 20)}, {2, QRect(10, 40, 200, 30)}, {3, QRect(10, 80, 50, 20)}, {4, QRect(70, 75, 50, 20)},
        {5, QRect(10, 70, 5, 5)},
    };
    // The nearest top at or below the text's former bottom is 70.
    EXPECT_EQ(InfoHideGap(text, children), 30);
    // The ids come in the order of the children, not by position: their tops are 80, 75 and 70.
    EXPECT_EQ(CtrlsAtOrBelow(70, children), (std::vector<int>{3, 4, 5}));
    // With nothing below the text there is no gap to close, which is reported as no value and not
    // as 0.
    EXPECT_EQ(InfoHideGap(text, {{1, QRect(10, 10, 50, 20)}}), std::nullopt);
}

}  // namespace
