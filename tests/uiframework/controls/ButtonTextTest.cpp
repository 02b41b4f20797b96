// The window text of an owner-drawn button and the placing of its bitmap
// and caption, without a window.
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>

#include "uiframework/controls/ButtonText.h"

namespace {

// One row of the parse test: a window text and the parts expected from it. In the coded rows the
// text runs as frame letter, '_', two placing letters, '_', bitmap name, an optional '|' with a
// second name for the disabled state, ':' and caption; a newline starts the tooltip in coded and
// plain texts alike. Thus "S_xx_save|save_grey:Spara" gives "save", "save_grey" and "Spara".
struct ParseCase {
    const char* name;
    CString text;
    // False means the text did not match the coded form. The whole first line is then the caption
    // and the button counts as framed.
    bool coded;
    bool framed;
    bool transparent;
    bool left;
    bool centred;
    const char* bitmap;
    const char* disabledBitmap;
    const char* caption;
    // Kept apart from the text itself, so that a row states whether there is a second line as well
    // as what it says.
    bool hasToolTip;
    const char* toolTip;
};

TEST(ButtonText, CodedAndPlainTexts) {
    const ParseCase cases[] = {
        {"a single word is a plain framed caption", "Spara", false, true, false, false, false, "", "", "Spara", false, ""},
        {"the second line is the tooltip", "&Öppna\nÖppnar filen", false, true, false, false, false, "", "", "&Öppna", true,
         "Öppnar filen"},
        {"upper case: framed, opaque, left and centred", "B_LC_open:&Öppna", true, true, false, true, true, "open", "",
         "&Öppna", false, ""},
        {"S: no frame; a second bitmap for the disabled state", "S_xx_save|save_grey:Spara", true, false, false, false, false,
         "save", "save_grey", "Spara", false, ""},
        {"lower-case s: no frame, magenta transparent", "s_lc_save:Spara", true, false, true, true, true, "save", "", "Spara",
         false, ""},
        {"another lower-case letter is framed and transparent", "b_Lx_open:Öppna", true, true, true, true, false, "open", "",
         "Öppna", false, ""},
        {"no ':' gives an empty caption", "S_LC_open", true, false, false, true, true, "open", "", "", false, ""},
        {"an empty bitmap part", "B_LC_:Text", true, true, false, true, true, "", "", "Text", false, ""},
        {"the caption runs to the end of the first line", "B_LC_open:Öppna: fil\nTips", true, true, false, true, true, "open",
         "", "Öppna: fil", true, "Tips"},
        {"four characters are too few", "B_L_", false, true, false, false, false, "", "", "B_L_", false, ""},
        {"the second character must be '_'", "BB_C_x:y", false, true, false, false, false, "", "", "BB_C_x:y", false, ""},
        {"the fifth character must be '_'", "B_LCxopen:y", false, true, false, false, false, "", "", "B_LCxopen:y", false, ""},
        {"only the first line is read for the code", "Text\nB_LC_x:y", false, true, false, false, false, "", "", "Text",
         true, "B_LC_x:y"},
    };
    for (const ParseCase& c : cases) {
        // Puts the row's name into a failure message, since the checks below are shared by all
        // rows.
        SCOPED_TRACE(c.name);
        const PButtonText t = ParseButtonText(c.text);
        EXPECT_EQ(t.coded, c.coded);
        EXPECT_EQ(t.IsFramed(), c.framed);
        EXPECT_EQ(t.IsTransparent(), c.transparent);
        EXPECT_EQ(t.IsBitmapLeft(), c.left);
        EXPECT_EQ(t.IsCentred(), c.centred);
        EXPECT_EQ(t.bitmap, c.bitmap);
        EXPECT_EQ(t.disabledBitmap, c.disabledBitmap);
        EXPECT_EQ(t.caption, c.caption);
        EXPECT_EQ(t.hasToolTip, c.hasToolTip);
        EXPECT_EQ(t.toolTip, c.toolTip);
    }
}

// The limits apply to each part after splitting, not to the text as a whole. Here the ':' comes
// only after 5 + 150 characters, yet the caption is still found and then cut to 100 by itself.
TEST(ButtonText, PartsAreCutTo100AndTheToolTipTo1000Characters) {
    const CString longName(CString('b', 150));
    const CString longCaption(CString('c', 150));
    const PButtonText coded = ParseButtonText("B_LC_" + longName + ":" + longCaption + "\n" + CString('t', 1200));
    EXPECT_EQ(coded.bitmap, CString('b', 100));
    EXPECT_EQ(coded.caption, CString('c', 100));
    EXPECT_EQ(coded.toolTip, CString('t', 1000));
    // A plain text has the same limit of 100 for its caption.
    EXPECT_EQ(ParseButtonText(longCaption).caption, CString('c', 100));
}

// The layout tests share this item, these sizes and this blank, so the expected numbers follow
// from 120 by 30, 40 by 14, 16 by 16 and 3.
const CRect kItem(0, 0, 120, 30);
const CSize kCaption(40, 14);
const CSize kBitmap(16, 16);
constexpr int kBlank = 3;

// The pair takes 16 + 6 + 40 = 62 of the 120 pixels, which leaves 58, or 29 on each side.
TEST(ButtonText, LeftAndCentredPutsTheBitmapTwoBlanksBeforeTheCaptionAndCentresBoth) {
    const ButtonContentLayout l = LayoutButtonContent(kItem, ParseButtonText("B_LC_x:Öppna"), kCaption, kBitmap, kBlank);
    EXPECT_EQ(l.caption.left - l.bitmap.right, 2 * kBlank);
    const int leftMargin = l.bitmap.left - kItem.left;
    const int rightMargin = kItem.right - l.caption.right;
    // One pixel of difference is allowed because an odd remainder cannot be halved evenly.
    EXPECT_LE(std::abs(leftMargin - rightMargin), 1);
    EXPECT_EQ(l.bitmap.top, (30 - 16) / 2);
    EXPECT_EQ(l.caption.top, (30 - 14) / 2);
    EXPECT_EQ(l.bitmap.Width(), 16);
    EXPECT_EQ(l.caption.Width(), 40);
}

// Neither of these layouts uses the blank: the gap is 2 pixels both beside and below the bitmap.
// At the edge the bitmap covers 2 to 18 and the caption starts at 20.
TEST(ButtonText, SmallLAtTheEdgeAndAboveTheCaption) {
    const ButtonContentLayout edge = LayoutButtonContent(kItem, ParseButtonText("B_lx_x:Öppna"), kCaption, kBitmap, kBlank);
    EXPECT_EQ(edge.bitmap.left, 2);
    EXPECT_EQ(edge.caption.left, edge.bitmap.right + 2);

    // The stack is 16 + 2 + 14 = 32 high, more than the 30 of kItem, so a taller item is needed to
    // centre it.
    const CRect tall(0, 0, 80, 60);
    const ButtonContentLayout above = LayoutButtonContent(tall, ParseButtonText("B_xx_x:Öppna"), kCaption, kBitmap, kBlank);
    EXPECT_EQ(above.caption.top, above.bitmap.bottom + 2);
    EXPECT_EQ(above.bitmap.left, (80 - 16) / 2);
    EXPECT_EQ(above.caption.left, (80 - 40) / 2);
    // That is (60 - 32) / 2 = 14, which puts the caption at 14 + 16 + 2 = 32.
    EXPECT_EQ(above.bitmap.top, (60 - (16 + 2 + 14)) / 2);
}

// With a blank of 5 the full gap would need 16 + 10 + 40 = 66 pixels in an item of 60. The gap
// drops to one blank and no further, although 61 is still one pixel too many.
TEST(ButtonText, GapHalvesWhenBitmapAndCaptionDoNotFit) {
    const CRect narrow(0, 0, 60, 30);
    const CSize caption(40, 14);
    const ButtonContentLayout l = LayoutButtonContent(narrow, ParseButtonText("B_LC_x:Öppna"), caption, kBitmap, 5);
    EXPECT_EQ(l.caption.left - l.bitmap.right, 5);
}

// The caption is placed first and the bitmap is set against it: caption at 40, bitmap from 18 to
// 34.
TEST(ButtonText, LargeLWithoutCentringKeepsTheCaptionWhereAPlainButtonHasIt) {
    const ButtonContentLayout l = LayoutButtonContent(kItem, ParseButtonText("B_Lx_x:Öppna"), kCaption, kBitmap, kBlank);
    EXPECT_EQ(l.caption.left, (120 - 40) / 2);
    EXPECT_EQ(l.caption.left - l.bitmap.right, 2 * kBlank);
    // In a narrow button both move right so that the bitmap stays inside.
    const ButtonContentLayout narrow =
        LayoutButtonContent(CRect(0, 0, 50, 30), ParseButtonText("B_Lx_x:Öppna"), kCaption, kBitmap, kBlank);
    // Centring the caption alone would give 5, and the bitmap would start at 5 - 6 - 16 = -17.
    // Both shift by 19, to 2 and 24, and the gap stays at 6 even though the caption then ends at
    // 64, beyond the item.
    EXPECT_EQ(narrow.bitmap.left, 2);
    EXPECT_EQ(narrow.caption.left, narrow.bitmap.right + 2 * kBlank);
}

// An empty size stands for a part that is not there, and no gap is kept for it. The second text
// asks for left and centred, but with no caption the bitmap is centred alone: (120 - 16) / 2 = 52.
TEST(ButtonText, CaptionOrBitmapAloneIsCentred) {
    const ButtonContentLayout caption = LayoutButtonContent(kItem, ParseButtonText("Spara"), kCaption, CSize(), kBlank);
    EXPECT_EQ(caption.caption, CRect(40, 8, 80, 22));
    EXPECT_EQ(caption.bitmap, CRect());
    const ButtonContentLayout bitmap = LayoutButtonContent(kItem, ParseButtonText("S_LC_x"), CSize(), kBitmap, kBlank);
    EXPECT_EQ(bitmap.bitmap, CRect(52, 7, 68, 23));
}

// The pen of the frame line that covers a pixel last, or none.
std::optional<ButtonPen> PenAt(const std::vector<ButtonFrameLine>& lines, int x, int y) {
    // Stays empty when no line covers the pixel, so a comparison with a pen then fails.
    std::optional<ButtonPen> pen;
    for (const ButtonFrameLine& l : lines) {
        const int dx = l.x2 > l.x1 ? 1 : l.x2 < l.x1 ? -1 : 0;
        const int dy = l.y2 > l.y1 ? 1 : l.y2 < l.y1 ? -1 : 0;
        // The end point itself is not counted, as with GDI's LineTo. The loop stops only when both
        // coordinates arrive together, so lines must be horizontal, vertical or at exactly 45
        // degrees.
        for (int px = l.x1, py = l.y1; px != l.x2 || py != l.y2; px += dx, py += dy) {
            // The search goes on after a hit, because a later line paints over an earlier one.
            if (px == x && py == y) pen = l.pen;
        }
    }
    return pen;
}

TEST(ButtonText, RaisedFrameIsLightAboveAndDarkBelowSunkenTheOtherWay) {
    const CRect item(0, 0, 60, 20);
    // The three flags are, in order, sunken, default and hot, as the calls below show. The last
    // column of the item is 59 and its last row 19.
    const auto raised = ButtonFrameLines(item, {false, false, false});
    EXPECT_EQ(PenAt(raised, 30, 1), ButtonPen::Highlight);   // inner top
    EXPECT_EQ(PenAt(raised, 30, 19), ButtonPen::DarkShadow); // bottom
    EXPECT_EQ(PenAt(raised, 59, 10), ButtonPen::DarkShadow); // right
    EXPECT_EQ(PenAt(raised, 30, 18), ButtonPen::Face);       // no inner shadow unless hot or default
    EXPECT_EQ(PenAt(raised, 0, 0), ButtonPen::Face);         // rounded corner

    const auto hot = ButtonFrameLines(item, {false, false, true});
    EXPECT_EQ(PenAt(hot, 30, 18), ButtonPen::Shadow);

    const auto defaultButton = ButtonFrameLines(item, {false, true, false});
    EXPECT_EQ(PenAt(defaultButton, 30, 0), ButtonPen::DarkShadow);  // the default outline
    // The same pixel without the default flag, to show that the outline comes from that flag.
    EXPECT_EQ(PenAt(raised, 30, 0), ButtonPen::Shadow);

    const auto sunken = ButtonFrameLines(item, {true, false, false});
    EXPECT_EQ(PenAt(sunken, 30, 1), ButtonPen::Face);
    EXPECT_EQ(PenAt(sunken, 30, 19), ButtonPen::Shadow);
    EXPECT_EQ(PenAt(sunken, 30, 18), ButtonPen::Highlight);
    // Nothing lies outside the item.
    for (const auto* lines : {&raised, &hot, &defaultButton, &sunken}) {
        for (const ButtonFrameLine& l : *lines) {
            // An end may lie one step outside because it is not drawn: a line going left through
            // column 0 ends at -1, and one going right through column 59 ends at 60.
            EXPECT_GE(std::min(l.x1, l.x2), -1);
            EXPECT_LE(std::max(l.x1, l.x2), 60);
            EXPECT_GE(std::min(l.y1, l.y2), -1);
            EXPECT_LE(std::max(l.y1, l.y2), 20);
        }
    }
}

}  // namespace
