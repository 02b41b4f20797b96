// Link colours and link addresses of the text link buttons.
#include <gtest/gtest.h>

#include <climits>

#include "uiframework/text/TextLinkRules.h"

namespace {

// Each row asks for the colour at rest and under hover. The mapping cannot be reversed: both blues
// turn into RGB(128, 0, 192), red and cyan share RGB(255, 192, 192), and black and the dark grey
// heading share RGB(192, 192, 192).
TEST(TextLinkRules, TableColoursTakeTheirHoverColour) {
    struct Case {
        const char* name;
        COLORREF normal;
        COLORREF hover;
    };
    const Case cases[] = {
        {"dark blue link", RGB(0, 0, 192), RGB(128, 0, 192)},
        {"green help", RGB(0, 164, 0), RGB(0, 225, 0)},
        {"white", RGB(255, 255, 255), RGB(128, 128, 128)},
        {"light yellow", RGB(255, 255, 128), RGB(255, 255, 192)},
        {"red", RGB(255, 0, 0), RGB(255, 192, 192)},
        {"bright green", RGB(0, 255, 0), RGB(128, 255, 128)},
        {"blue", RGB(0, 0, 255), RGB(128, 0, 192)},
        {"magenta", RGB(255, 0, 255), RGB(255, 128, 255)},
        {"cyan", RGB(0, 255, 255), RGB(255, 192, 192)},
        {"black", RGB(0, 0, 0), RGB(192, 192, 192)},
        {"dark grey heading", RGB(64, 64, 64), RGB(192, 192, 192)},
        {"dark green", RGB(0, 80, 0), RGB(128, 255, 128)},
        {"purple", RGB(96, 0, 96), RGB(255, 0, 255)},
    };
    for (const Case& c : cases) {
        // Names the row in a failure message, since the rows share the same two expectations.
        SCOPED_TRACE(c.name);
        EXPECT_EQ(LinkRunColor(c.normal, false), c.normal);
        EXPECT_EQ(LinkRunColor(c.normal, true), c.hover);
    }
}

TEST(TextLinkRules, AColourOfItsOwnIsDrawnAsWritten) {
    // Not the complement of the whole 32-bit value (0xFFEDCBA9), which is no
    // colour at all.
    EXPECT_EQ(LinkRunColor(0x00123456, false), 0x00123456u);
    // Hover makes no difference for a colour outside the table, here red 0x56, green 0x34 and blue
    // 0x12.
    EXPECT_EQ(LinkRunColor(0x00123456, true), 0x00123456u);
}

// The three channel differences are added up, and a sum below 200 counts as too close. RGB(100,
// 100, 100) on RGB(166, 166, 167) gives 66 + 66 + 67 = 199, so each channel becomes 255 - 100 =
// 155; one more step of green gives 200 and the colour stays.
TEST(TextLinkRules, ColoursTooCloseToTheBackgroundAreComplemented) {
    struct Case {
        const char* name;
        COLORREF colour;
        COLORREF background;
        COLORREF drawn;
    };
    const Case cases[] = {
        {"link on its own colour", RGB(0, 0, 192), RGB(0, 0, 192), RGB(255, 255, 63)},
        {"link on the dialog face", RGB(0, 0, 192), RGB(240, 240, 240), RGB(0, 0, 192)},
        {"differences of 199", RGB(100, 100, 100), RGB(166, 166, 167), RGB(155, 155, 155)},
        {"differences of exactly 200", RGB(100, 100, 100), RGB(166, 167, 167), RGB(100, 100, 100)},
        {"white hover on white", RGB(255, 255, 255), RGB(255, 255, 255), RGB(0, 0, 0)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ReadableOn(c.colour, c.background), c.drawn);
    }
}

TEST(TextLinkRules, LinkNamesBecomeAddresses) {
    struct Case {
        const char* name;
        const char* runName;
        const char* target;
        const char* shown;
    };
    // The literal with the port number is split because a hex escape swallows all hex digits that
    // follow it, so the 8080 would become part of the character code.
    const Case cases[] = {
        {"scheme in angle brackets", "<https>www.example.se/hjalp", "https://www.example.se/hjalp",
         "<https>www.example.se/hjalp"},
        {"code 1 stands for the colon", "mailto\x01support@example.se", "mailto:support@example.se",
         "mailto:support@example.se"},
        {"both", "<http>x.se\x01" "8080", "http://x.se:8080", "<http>x.se:8080"},
        {"no closing bracket", "<abc", "abc", "<abc"},
        {"only the first '>'", "<https>a>b", "https://a>b", "<https>a>b"},
        {"a plain path", "/home/anna/rapport.pdf", "/home/anna/rapport.pdf", "/home/anna/rapport.pdf"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(LinkRunTarget(c.runName), c.target);
        EXPECT_EQ(LinkRunDisplayName(c.runName), c.shown);
    }
}

TEST(TextLinkRules, ButtonRunsReportTheirNumber) {
    EXPECT_EQ(ButtonRunNumber("12"), 12);
    EXPECT_EQ(ButtonRunNumber("0"), 0);
    EXPECT_EQ(ButtonRunNumber("-3"), -3);
    EXPECT_EQ(ButtonRunNumber("7x"), 7);
    // A name without a leading number gives 0, so the result alone cannot tell it from "0".
    EXPECT_EQ(ButtonRunNumber("Spara"), 0);
    // A number too large for int stops at INT_MAX instead of wrapping.
    EXPECT_EQ(ButtonRunNumber("99999999999999999999"), INT_MAX);
}

}  // namespace
