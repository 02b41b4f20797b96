// The mark-up language and the rich-text layout, without a display: a
// measurer that gives every character the same width and a painter that
// records what it is asked to draw.
#include <gtest/gtest.h>

#include <chrono>
#include <random>
#include <sstream>

#include "foundation/TraceCapture.h"
#include "foundation/format/StrUtil.h"
#include "uiframework/text/MarkupText.h"
#include "uiframework/text/PDrawText.h"

using namespace drawtext;

namespace {

// With six pixels a character, each expected position can be worked out by counting characters.
// The three colours differ from each other and from the mark-up's own, so a result shows which
// field of the target it came from.
constexpr int kCharWidth = 6;
constexpr COLORREF kStartColour = 0x123456;
constexpr COLORREF kWindowText = 0x010101;
constexpr COLORREF kShadow = 0x808080;

class FixedWidthMeasurer : public CTextMeasurer {
public:
    // Counts bytes, which are characters in a cp1252 text, and ignores the font: bold or 20-point
    // text is as wide as plain text. Only the line heights follow the font size. The heights
    // expected below, 13, 19 and 32 for fonts of 11, 16 and 27 pixels, are the font height times
    // 1.2 with the fraction dropped.
    int TextWidth(const PLogFont&, std::string_view text) const override { return static_cast<int>(text.size()) * kCharWidth; }
    int LogPixelsY() const override { return 96; }
};

struct Segment {
    std::string text;
    COLORREF colour;
    CRect rect;
    PLogFont font;
    unsigned format;
};

class RecordingPainter : public CTextPainter {
public:
    void DrawSegment(const PLogFont& font, COLORREF colour, const CRect& rect, std::string_view text,
                     unsigned format) override {
        // The view is copied into a string, since it need not outlive the call. The segments stand
        // in drawing order, which the test of the disabled look relies on.
        segments.push_back({std::string(text), colour, rect, font, format});
    }
    std::vector<Segment> segments;
};

std::string Describe(const Segment& s) {
    std::ostringstream out;
    // The colour is printed as a COLORREF in hex without leading zeros. Bold, italic and underline
    // are added only when set, so plain text gives the shortest line.
    out << "'" << s.text << "' " << std::hex << s.colour << std::dec << " @" << s.rect.left << "," << s.rect.top << " "
        << s.font.faceName.c_str() << " " << s.font.height << (s.font.weight == 700 ? " bold" : "") << (s.font.italic ? " italic" : "")
        << (s.font.underline ? " underline" : "");
    return out.str();
}

// The owner's font: 8 points at 96 dots per inch.
PLogFont OwnerFont() {
    PLogFont f;
    f.height = -11;
    f.faceName = "MS Shell Dlg";
    return f;
}

// One drawing of a text into a rectangle.
struct Drawn {
    int height = 0;
    CRect rect;
    std::vector<Segment> segments;
    std::vector<CTextAction> actions;
};

// Runs one text through the engine with the fake measurer and painter. The rectangle is taken by
// value because Draw may change it, and the changed copy is handed back in Drawn::rect. The
// default width of 200 pixels holds 33 characters, so short texts stay on one line unless they
// contain a line feed.
Drawn DrawIt(const char* text, CRect rect = CRect(0, 0, 200, 100), unsigned format = DT_WORDBREAK, bool enabled = true,
             bool redSymbols = false) {
    static const FixedWidthMeasurer measurer;
    RecordingPainter painter;
    PTextTarget target;
    target.measurer = &measurer;
    target.painter = &painter;
    target.font = OwnerFont();
    target.colour = kStartColour;
    target.enabled = enabled;
    target.windowText = kWindowText;
    target.shadow = kShadow;
    Drawn out;
    CPDrawText engine;
    out.height = engine.Draw(target, text, rect, format, out.actions, redSymbols);
    out.rect = rect;
    out.segments = painter.segments;
    return out;
}

std::vector<std::string> Texts(const Drawn& d) {
    std::vector<std::string> texts;
    for (const Segment& s : d.segments) texts.push_back(s.text);
    return texts;
}

// --- The language --------------------------------------------------------

TEST(MarkupLanguage, BoldRunWithAColonInItsBody) {
    // Only the first colon ends the codes; the second belongs to the text shown.
    const Drawn d = DrawIt("{b:Kontoplan:} %s");
    ASSERT_EQ(d.segments.size(), 2u);
    EXPECT_EQ(d.segments[0].text, "Kontoplan:");
    EXPECT_EQ(d.segments[0].font.weight, 700);
    EXPECT_EQ(d.segments[1].text, " %s");
    EXPECT_EQ(d.segments[1].font.weight, 400);
    EXPECT_EQ(d.segments[1].colour, kStartColour);
}

TEST(MarkupLanguage, ALinkRunRecordsABActionNamedZero) {
    const Drawn d = DrawIt("{PB:Expandera a&lla}");
    EXPECT_TRUE(d.segments.empty());  // actions are the owner's to draw
    ASSERT_EQ(d.actions.size(), 1u);
    const CTextAction& a = d.actions[0];
    EXPECT_EQ(a.kind, 'B');
    // An action with no name after its letter is called "0".
    EXPECT_EQ(a.name, CString("0"));
    EXPECT_EQ(a.text, CString("Expandera a&lla"));  // the mnemonic stays for the owner
    EXPECT_EQ(a.colour, 0xC00000u);
    EXPECT_TRUE(a.font.underline);
    // Measured without its prefix: 14 characters.
    EXPECT_EQ(a.rect, CRect(0, 0, 14 * kCharWidth, 13));
}

TEST(MarkupLanguage, CodesTable) {
    struct Case {
        const char* name;
        const char* text;
        COLORREF colour;
        int weight;
        bool italic;
        bool underline;
        int height;
        const char* face;
    };
    // Heights are points * 96 / 72, rounded and negated: 10 points give 13.33 and so -13, 11 give
    // 14.67 and so -15, 12 give exactly -16. A font code also sets its own colour, which is why a
    // colour survives only when it comes after the font. Colours are COLORREF values, so 0x0000FF
    // is red and 0xFF0000 blue.
    const Case cases[] = {
        {"colour after font: red", "{fss10cR:x}", 0x0000FF, 400, false, false, -13, "Arial"},
        {"font after colour resets it", "{cRfss10:x}", kWindowText, 400, false, false, -13, "Arial"},
        {"c with no colour letter: the letter is a code", "{cb:x}", kStartColour, 700, false, false, -11, "MS Shell Dlg"},
        {"empty codes: the enclosing style", "{:x}", kStartColour, 400, false, false, -11, "MS Shell Dlg"},
        {"qh: the heading shade", "{qh:x}", 0x404040, 400, false, false, -11, "MS Shell Dlg"},
        {"q eats the letter after it", "{qbi:x}", kStartColour, 400, true, false, -11, "MS Shell Dlg"},
        {"italic and underline", "{iu:x}", kStartColour, 400, true, true, -11, "MS Shell Dlg"},
        {"8 points at 96 dpi", "{fss8:x}", kWindowText, 400, false, false, -11, "Arial"},
        {"no size: 8 points", "{fs:x}", kWindowText, 400, false, false, -11, "Times"},
        {"family letters in any case", "{fVD12:x}", kWindowText, 400, false, false, -16, "Verdana"},
        {"courier keeps bold", "{bfc9:x}", kWindowText, 700, false, false, -12, "Courier"},
        {"symbols drop the underline", "{ufm11:x}", kWindowText, 400, false, false, -15, "Marlett"},
        {"unknown family: only f consumed, ssb read as codes", "{fssb:x}", kStartColour, 700, false, false, -11, "MS Shell Dlg"},
        {"heading font", "{fH:x}", kWindowText, 400, false, false, -27, "Arial"},
        {"small font", "{fh:x}", 0xFF0000, 400, false, false, -7, "Courier"},
        {"help link look", "{PH:x}", 0x00A400, 400, false, false, -11, "MS Shell Dlg"},
        {"digits and blanks mean nothing", "{b 12,:x}", kStartColour, 700, false, false, -11, "MS Shell Dlg"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Drawn d = DrawIt(c.text);
        if (d.segments.empty()) {
            // An H run is an action: its look is in the action.
            ASSERT_EQ(d.actions.size(), 1u);
            // Of an action row only the colour is compared; its remaining columns are not looked
            // at.
            EXPECT_EQ(d.actions[0].colour, c.colour);
            continue;
        }
        ASSERT_EQ(d.segments.size(), 1u);
        const Segment& s = d.segments[0];
        EXPECT_EQ(s.text, "x");
        EXPECT_EQ(s.colour, c.colour);
        EXPECT_EQ(s.font.weight, c.weight);
        EXPECT_EQ(s.font.italic, c.italic);
        EXPECT_EQ(s.font.underline, c.underline);
        EXPECT_EQ(s.font.height, c.height);
        EXPECT_EQ(s.font.faceName, CString(c.face));
    }
}

TEST(MarkupLanguage, TheSymbolFontDrawsRedOnlyWhenAsked) {
    // The last argument of Draw turns the symbols red; left false, they take the window text
    // colour like other font codes.
    EXPECT_EQ(DrawIt("{fm11:6}").segments.at(0).colour, kWindowText);
    const Drawn red = DrawIt("{fm11:6}", CRect(0, 0, 200, 100), DT_SINGLELINE, true, true);
    EXPECT_EQ(red.segments.at(0).colour, 0x0000FFu);
    EXPECT_EQ(red.segments.at(0).font.charSet, 1);
}

TEST(MarkupLanguage, ActionCodesTakeTheRestOfTheCodesAsName) {
    struct Case {
        const char* name;
        const char* text;
        char kind;
        const char* actionName;
        const char* target;
        const char* caption;
    };
    // Once the action letter is read, the codes up to the colon are its name, so fss10 after PB
    // names the action and leaves the font alone. Font codes must therefore come before it. A
    // target in parentheses is read as a whole, which lets it hold colons of its own.
    const Case cases[] = {
        {"font letters after PB become the name", "{PBfss10:x}", 'B', "fss10", "", "x"},
        {"A is B", "{A1234:x}", 'B', "1234", "", "x"},
        {"H target with a colon", "{H(mk:@a.chm::/b.htm)Ämne:Hjälp}", 'H', "Ämne", "mk:@a.chm::/b.htm", "Hjälp"},
        {"H without target or name", "{H:Hjälp}", 'H', "", "", "Hjälp"},
        {"L with a name", "{PLwebb:Läs mer}", 'L', "webb", "", "Läs mer"},
        {"U underlines under the mouse", "{UPB7:x}", 'B', "7", "", "x"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Drawn d = DrawIt(c.text);
        ASSERT_EQ(d.actions.size(), 1u);
        EXPECT_EQ(d.actions[0].kind, c.kind);
        EXPECT_EQ(d.actions[0].name, CString(c.actionName));
        EXPECT_EQ(d.actions[0].target, CString(c.target));
        EXPECT_EQ(d.actions[0].text, CString(c.caption));
        EXPECT_EQ(d.actions[0].font.height, -11);  // no font code among them
    }
    EXPECT_TRUE(DrawIt("{UPB7:x}").actions[0].hoverUnderline);
    EXPECT_FALSE(DrawIt("{PB7:x}").actions[0].hoverUnderline);
}

TEST(MarkupLanguage, AnEmptyActionRunRecordsNothing) {
    EXPECT_TRUE(DrawIt("{PB:}").actions.empty());
    // The same holds between two texts: no action of zero width is left behind.
    EXPECT_TRUE(DrawIt("a{PB:}b").actions.empty());
}

TEST(MarkupLanguage, ARunWithoutColonShowsNothingOfItself) {
    // Without a colon everything up to the closing brace is codes, and the text resumes after it.
    // If the brace is missing too, the codes swallow the rest of the text.
    EXPECT_EQ(Texts(DrawIt("a{b x}y")), (std::vector<std::string>{"a", "y"}));
    EXPECT_EQ(Texts(DrawIt("a{b x y")), (std::vector<std::string>{"a"}));
}

TEST(MarkupLanguage, NestedRunsInheritAndTheStyleComesBackAfterThem) {
    const Drawn d = DrawIt("{b:{i:kursiv}}rak");
    ASSERT_EQ(d.segments.size(), 2u);
    EXPECT_EQ(d.segments[0].text, "kursiv");
    EXPECT_EQ(d.segments[0].font.weight, 700);
    EXPECT_TRUE(d.segments[0].font.italic);
    EXPECT_EQ(d.segments[1].text, "rak");
    EXPECT_EQ(d.segments[1].font.weight, 400);
    EXPECT_FALSE(d.segments[1].font.italic);
    // Six characters of "kursiv" are 36 pixels; the braces and codes around them take no room.
    EXPECT_EQ(d.segments[1].rect.left, 6 * kCharWidth);
}

TEST(MarkupLanguage, AFormattedValueOpensRunsUnlessNeutralized) {
    const char* value = "{PB:Radera}";
    // A value formatted into marked-up text is parsed along with it, so its braces open a real
    // action. This is why values have to pass through NeutralizeMarkup before they are inserted.
    EXPECT_EQ(DrawIt(FormatString("{b:Namn:} %s", value)).actions.size(), 1u);
    const Drawn safe = DrawIt(FormatString("{b:Namn:} %s", NeutralizeMarkup(value)));
    EXPECT_TRUE(safe.actions.empty());
    // With the braces gone, the blank and the value are ordinary text and arrive as one segment.
    EXPECT_EQ(Texts(safe), (std::vector<std::string>{"Namn:", " (PB:Radera)"}));
}

TEST(MarkupLanguage, LineFeedBreaksCarriageReturnIsIgnored) {
    const Drawn lf = DrawIt("{b:a}\nb");
    ASSERT_EQ(lf.segments.size(), 2u);
    EXPECT_EQ(lf.segments[1].rect.left, 0);
    EXPECT_EQ(lf.segments[1].rect.top, 13);
    // The carriage return ends the segment but neither moves the line down nor takes any width, so
    // b follows directly at 6.
    const Drawn cr = DrawIt("a\rb");
    ASSERT_EQ(cr.segments.size(), 2u);
    EXPECT_EQ(cr.segments[1].rect.left, kCharWidth);
    EXPECT_EQ(cr.segments[1].rect.top, 0);
    EXPECT_EQ(cr.height, 13);
}

// --- The layout ------------------------------------------------------------

TEST(RichTextLayout, EmptyText) {
    const Drawn d = DrawIt("", CRect(10, 5, 200, 100), DT_CALCRECT);
    EXPECT_EQ(d.height, 0);
    EXPECT_TRUE(d.actions.empty());
    // Measuring an empty text pulls the right edge back to the left one. The bottom is not
    // changed; the height is reported only by the return value.
    EXPECT_EQ(d.rect, CRect(10, 5, 10, 100));
}

TEST(RichTextLayout, MeasuringOneLineAndAWrappingText) {
    const Drawn one = DrawIt("abc", CRect(0, 0, 100, 100), DT_CALCRECT);
    EXPECT_EQ(one.height, 13);
    // A single line shrinks the rectangle to its own width, 18 of the 100 pixels.
    EXPECT_EQ(one.rect.right, 3 * kCharWidth);
    EXPECT_TRUE(one.segments.empty());  // measuring draws nothing
    const Drawn wrapped = DrawIt("aaa bbb", CRect(0, 0, 30, 100), DT_CALCRECT);
    EXPECT_EQ(wrapped.height, 26);
    // Seven characters need 42 pixels and only 30 are there, so the text takes two lines of 13.
    // Once it wraps, the rectangle keeps its full width.
    EXPECT_EQ(wrapped.rect, CRect(0, 0, 30, 100));
}

TEST(RichTextLayout, HeightAndLineHeights) {
    struct Case {
        const char* name;
        const char* text;
        CRect rect;
        int height;
    };
    // A final line feed adds a line only when the left edge is not 0, which is why the same text
    // gives 13 and 26. In the last row both lines count 32: the first holds 20-point text beside
    // the 8-point run, and the second is 20-point throughout.
    const Case cases[] = {
        {"8 points: line 13", "x", CRect(0, 0, 200, 100), 13},
        {"final line feed at left edge 0: no empty line", "abc\n", CRect(0, 0, 200, 100), 13},
        {"final line feed at left edge 10: the empty line counts", "abc\n", CRect(10, 0, 200, 100), 26},
        {"20 points: line 32", "{fss20:x}", CRect(0, 0, 200, 100), 32},
        {"break in the large run: its line height", "{fss8:ab}{fss20:c\nd}", CRect(0, 0, 200, 100), 64},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(DrawIt(c.text, c.rect, DT_CALCRECT).height, c.height);
    }
}

TEST(RichTextLayout, RunsOfDifferentSizesStartAtTheLineTop) {
    const Drawn d = DrawIt("{fss8:ab}{fss20:c\nd}");
    ASSERT_EQ(d.segments.size(), 3u);
    EXPECT_EQ(d.segments[0].rect.top, 0);
    // Runs are aligned at the top of the line and not on a common baseline.
    EXPECT_EQ(d.segments[1].rect.top, 0);
    EXPECT_EQ(d.segments[1].rect.left, 2 * kCharWidth);
    EXPECT_EQ(d.segments[2].rect.top, 32);  // the 20-point run's line height
}

TEST(RichTextLayout, ALongWordIsCutIntoLineFillingPieces) {
    const Drawn d = DrawIt("abcdefghij", CRect(0, 0, 20, 100), DT_WORDBREAK);
    // Three characters take 18 of the 20 pixels and a fourth would need 24, so ten letters fall
    // into pieces of 3, 3, 3 and 1.
    EXPECT_EQ(Texts(d), (std::vector<std::string>{"abc", "def", "ghi", "j"}));
    for (size_t i = 0; i < d.segments.size(); ++i) {
        EXPECT_EQ(d.segments[i].rect.left, 0);
        EXPECT_EQ(d.segments[i].rect.top, static_cast<int>(i) * 13);
    }
    // Narrower than one character: still one character a line.
    EXPECT_EQ(Texts(DrawIt("abc", CRect(0, 0, 2, 100), DT_WORDBREAK)), (std::vector<std::string>{"a", "b", "c"}));
}

TEST(RichTextLayout, WithoutFittingOnlyLineFeedsBreak) {
    const Drawn d = DrawIt("aaa bbb ccc\nddd", CRect(0, 0, 20, 100), DT_SINGLELINE);
    // The first line is 66 pixels wide in a rectangle of 20 and is still drawn in one piece,
    // because DT_WORDBREAK is not given.
    EXPECT_EQ(Texts(d), (std::vector<std::string>{"aaa bbb ccc", "ddd"}));
    EXPECT_EQ(d.segments[1].rect.top, 13);
    EXPECT_EQ(d.segments[0].format, unsigned(DT_SINGLELINE));
}

TEST(RichTextLayout, SpacesAfterALineFeedStaySpacesAfterAWrapGo) {
    const Drawn lf = DrawIt("a\n  b");
    EXPECT_EQ(Texts(lf), (std::vector<std::string>{"a", "  b"}));
    // The three blanks at the wrap belong to neither line, so bbb starts at the left edge. After a
    // line feed they count as indentation and are kept.
    const Drawn wrap = DrawIt("aaa   bbb", CRect(0, 0, 20, 100), DT_WORDBREAK);
    EXPECT_EQ(Texts(wrap), (std::vector<std::string>{"aaa", "bbb"}));
    // A segment's rectangle is the room left for it, down to the right and bottom edges of the
    // whole rectangle, not the size of its text.
    EXPECT_EQ(wrap.segments[1].rect, CRect(0, 13, 20, 100));
}

TEST(RichTextLayout, DoubledAmpersandShowsAndMeasuresOnce) {
    const Drawn d = DrawIt("a&&b c");
    ASSERT_EQ(d.segments.size(), 1u);
    // The engine hands both ampersands to the painter, which has to resolve the prefix, but
    // measures them as one character.
    EXPECT_EQ(d.segments[0].text, "a&&b c");  // the painter shows "a&b c"
    const Drawn m = DrawIt("a&&b", CRect(0, 0, 100, 100), DT_CALCRECT);
    EXPECT_EQ(m.rect.right, 3 * kCharWidth);
}

TEST(RichTextLayout, ActionNearTheRightEdgeGoesToTheNextLine) {
    const Drawn d = DrawIt("xxxxx{PB:Spara}", CRect(0, 0, 40, 100), DT_WORDBREAK);
    // The five x take 30 of 40 pixels, and "Spara" needs 30 more. The action is first recorded as
    // an empty fragment where it began, then with its caption on the next line. Whoever draws the
    // actions must be ready for a fragment with no text and no width.
    ASSERT_EQ(d.actions.size(), 2u);
    EXPECT_EQ(d.actions[0].rect, CRect(30, 0, 30, 13));
    EXPECT_EQ(d.actions[0].text, CString());
    EXPECT_EQ(d.actions[1].rect, CRect(0, 13, 30, 26));
    EXPECT_EQ(d.actions[1].text, CString("Spara"));
}

TEST(RichTextLayout, ALongActionIsOneFragmentPerLine) {
    const Drawn d = DrawIt("{PB:Visa alla rader}", CRect(0, 0, 60, 100), DT_WORDBREAK);
    // Ten characters fit in 60 pixels, so the caption breaks after the nine of "Visa alla". Each
    // fragment is an action with its own rectangle, and the blank at the break is in neither.
    ASSERT_EQ(d.actions.size(), 2u);
    EXPECT_EQ(d.actions[0].text, CString("Visa alla"));
    EXPECT_EQ(d.actions[1].text, CString("rader"));
    EXPECT_EQ(d.actions[1].rect, CRect(0, 13, 30, 26));
}

TEST(RichTextLayout, ALineFeedInAnActionHidesTheRest) {
    const Drawn d = DrawIt("{PLadress:Läs mer\nhttps://exempel.se}");
    ASSERT_EQ(d.actions.size(), 1u);
    // The part after the line feed stays in the action's text for the owner, but it is not laid
    // out: the rectangle covers the seven characters of "Läs mer" and one line.
    EXPECT_EQ(d.actions[0].text, CString("Läs mer\nhttps://exempel.se"));
    // As wide as its caption, as high as its line: measured once, not
    // scaled by the screen's resolution again.
    EXPECT_EQ(d.actions[0].rect, CRect(0, 0, 7 * kCharWidth, 13));
    EXPECT_EQ(DrawIt("{PLadress:Läs mer\nhttps://exempel.se}", CRect(0, 0, 200, 100), DT_SINGLELINE).actions.size(), 1u);
}

TEST(RichTextLayout, AFragmentIsAsWideAsItsCaptionAtAnyResolution) {
    // At 144 dots per inch the caption is measured once in the layout's own
    // pixels; its width is not scaled by the resolution a second time.
    class HighDpiMeasurer : public FixedWidthMeasurer {
    public:
        int LogPixelsY() const override { return 144; }
    } measurer;
    PTextTarget target;
    target.measurer = &measurer;
    target.font = OwnerFont();
    CRect rect(0, 0, 400, 100);
    std::vector<CTextAction> actions;
    CPDrawText engine;
    // No painter is set: the text is a single action run, and actions are recorded rather than
    // painted.
    engine.Draw(target, "{fss8PB:Spara}", rect, DT_WORDBREAK, actions, false);
    ASSERT_EQ(actions.size(), 1u);
    // 8 * 144 / 72 is 16, where 96 dots per inch would give 11. The width stays at 30 because the
    // measurer already answers in pixels.
    EXPECT_EQ(actions[0].font.height, -16);  // 8 points at 144 dpi
    EXPECT_EQ(actions[0].rect, CRect(0, 0, 5 * kCharWidth, 19));
}

TEST(RichTextLayout, ActionCaptionsInARunOfTheirOwnFont) {
    const Drawn d = DrawIt("{fss20PB:Ok}");
    ASSERT_EQ(d.actions.size(), 1u);
    // The font code stands before the action letter here, so it sets the caption's font and is not
    // taken as a name.
    EXPECT_EQ(d.actions[0].font.height, -27);
    EXPECT_EQ(d.actions[0].rect, CRect(0, 0, 2 * kCharWidth, 32));
}

TEST(RichTextLayout, DisabledLookDrawsEverySegmentTwiceGolden) {
    // A disabled text is drawn twice, first in a light shade one pixel right and down, then in the
    // shadow colour at its true place. The order matters, since the second copy must lie on top of
    // the first. The run's own red is dropped, while bold is kept.
    const Drawn d = DrawIt("Summa {b:kr} {cR:rött}\n{PB:Ändra}", CRect(0, 0, 200, 100), DT_WORDBREAK, false);
    std::vector<std::string> calls;
    for (const Segment& s : d.segments) calls.push_back(Describe(s));
    const std::vector<std::string> expected = {
        "'Summa ' e0e0e0 @1,1 MS Shell Dlg -11",
        "'Summa ' 808080 @0,0 MS Shell Dlg -11",
        "'kr' e0e0e0 @37,1 MS Shell Dlg -11 bold",
        "'kr' 808080 @36,0 MS Shell Dlg -11 bold",
        "' ' e0e0e0 @49,1 MS Shell Dlg -11",
        "' ' 808080 @48,0 MS Shell Dlg -11",
        "'rött' e0e0e0 @55,1 MS Shell Dlg -11",
        "'rött' 808080 @54,0 MS Shell Dlg -11",
    };
    EXPECT_EQ(calls, expected);
    // The action is recorded once even when disabled; drawing it twice, if wanted, is left to its
    // owner.
    ASSERT_EQ(d.actions.size(), 1u);
    EXPECT_EQ(d.actions[0].rect, CRect(0, 13, 30, 26));
    // The engine has already broken the lines itself, so the painter gets DT_SINGLELINE for each
    // piece although DT_WORDBREAK was asked for.
    for (const Segment& s : d.segments) EXPECT_EQ(s.format, unsigned(DT_SINGLELINE));
}

// --- Bad input ---------------------------------------------------------------

TEST(RichTextLayout, BadInputEndsWithoutCrashOrEndlessPass) {
    // Unclosed and stray braces, empty runs, actions inside actions, a size far beyond the range
    // of int, lone ampersands, and long rows of one character that strain the parser or the line
    // breaking.
    std::vector<std::string> texts = {
        "{b:unclosed",  "stray}}} braces}", "{}", "}", "{", "{b", "{b:}{:}{}}", "{PB:{PB:{PB:inner}}}",
        "{H(never closed", "{fss99999999999999:x}", "{PB:\r\nx}", "{PB:\rx}", "&", "&&&", "{b:&}", "\n\n\r\r",
        std::string(10000, '{'), std::string(10000, '}'), std::string(10000, ':'), std::string(10000, 'x'),
    };
    std::string nested;
    // 3000 runs opened inside each other and never closed, to try the depth of nesting.
    for (int i = 0; i < 3000; ++i) nested += "{b:";
    texts.push_back(nested + "x");
    // The fixed seed gives the same texts in each run, so a failure can be repeated. The standard
    // prescribes the output of mt19937, and the plain remainder below adds nothing that depends on
    // the library.
    std::mt19937 random(4711);
    const char alphabet[] = "{}:&\n\r bcfPBHLsmx(0)9";
    for (int n = 0; n < 20; ++n) {
        std::string t;
        // The array also holds the terminating zero. Leaving it out keeps each text at its full
        // 10000 characters, since DrawIt takes a C string and would stop at the first zero.
        for (int i = 0; i < 10000; ++i) t += alphabet[random() % (sizeof alphabet - 1)];
        texts.push_back(t);
    }
    TraceCapture trace;
    const auto start = std::chrono::steady_clock::now();
    for (const std::string& t : texts) {
        // Each text goes through wrapping, measuring and plain drawing, in a rectangle 20
        // characters wide and with the disabled look, so that drawn segments also take the path
        // that paints twice.
        for (unsigned format : {unsigned(DT_WORDBREAK), unsigned(DT_CALCRECT), unsigned(DT_SINGLELINE)}) {
            const Drawn d = DrawIt(t.c_str(), CRect(0, 0, 120, 100), format, false);
            EXPECT_GE(d.height, 0);
        }
    }
    // The limit covers all texts in all three formats together. It is wide enough for a slow
    // machine and catches a layout whose time grows out of hand with the length of the text.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(60));
}

}  // namespace
