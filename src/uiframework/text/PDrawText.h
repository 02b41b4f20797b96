// CPDrawText: the engine that lays out and draws a marked-up text.
//
// The mark-up is a small language of brace runs: "{codes:text}". The codes
// change the style of the run's text: b bold, i italic, u underline, c and
// a letter a colour, f with a family and a size a font ("{fss10b:...}" is
// Arial 10 points, bold), P the link look, and A/B, H and L make the run an
// action (a button the owner makes clickable) whose name follows the letter
// up to the ':'. Runs nest; '&' marks the mnemonic of the next character
// ("&&" shows one '&'); a line feed breaks the line. There is no escape:
// text from outside the program must pass NeutralizeMarkup
// (foundation/format/TextUtil.h) before it is put into a marked-up text.
//
// The engine never touches a window. It measures through a CTextMeasurer and
// draws through a CTextPainter, so the layout runs without a display: the
// program uses the Qt forms (QtRichText.h), tests a fixed-width measurer and
// a painter that records its calls. Action runs are not drawn: each piece of
// an action on a line is recorded as a CTextAction for the owner.
#pragma once

#include <string_view>
#include <vector>

#include "platform/CString.h"
#include "platform/Geometry.h"
#include "uiframework/dialog/PColor.h"

// The format bits of a text drawing (the owner's DrawText flags). The engine
// reads DT_WORDBREAK and DT_CALCRECT itself; the others act on each segment.
namespace drawtext {
enum DrawTextFlags : unsigned {
    DT_LEFT = 0x0,
    DT_CENTER = 0x1,
    DT_RIGHT = 0x2,
    DT_VCENTER = 0x4,
    DT_BOTTOM = 0x8,
    DT_WORDBREAK = 0x10,   // fit words into the rectangle's width
    DT_SINGLELINE = 0x20,
    DT_NOCLIP = 0x100,
    DT_CALCRECT = 0x400,   // measure only: nothing is drawn
    DT_NOPREFIX = 0x800,   // '&' is an ordinary character when drawn
    DT_PATH_ELLIPSIS = 0x4000,
    DT_END_ELLIPSIS = 0x8000,
    DT_WORD_ELLIPSIS = 0x40000,
};
}  // namespace drawtext

// A logical font as the mark-up sets it. A negative height is the
// character height in pixels, a positive one the cell height.
struct PLogFont {
    int height = 0;
    int width = 0;
    int escapement = 0;
    int orientation = 0;
    int weight = 400;  // 700 bold
    bool italic = false;
    bool underline = false;
    bool strikeOut = false;
    int charSet = 0;         // 0 ANSI, 1 default (the symbol font)
    int outPrecision = 0;
    int clipPrecision = 0;
    int quality = 0;
    int pitchAndFamily = 0;  // 0x10 roman, 0x20 swiss, 0x30 modern
    CString faceName;        // "Times", "Arial", "Verdana", "Courier", "Marlett" or the owner's face

    friend bool operator==(const PLogFont&, const PLogFont&) = default;
};

// The style in force at a place of the text.
struct CTextStyle {
    PLogFont font;
    COLORREF colour = 0;
    CString name;    // the action's name
    CString target;  // an H action's target
    char kind = '0';  // '0' no action, 'B', 'H' or 'L'
    bool hoverUnderline = false;  // U: the owner underlines the caption under the mouse
};

// One piece of an action run on one line.
struct CTextAction {
    CRect rect;       // where the caption stands, in the layout rectangle's coordinates
    char kind = '0';  // 'B', 'H' or 'L'
    CString name;     // a B action's empty name is "0"
    CString target;
    PLogFont font;
    COLORREF colour = 0;
    // The caption as written (mnemonic prefixes and mark-up inside it kept),
    // followed by the hidden part (from a line feed in the body to its end).
    CString text;
    bool hoverUnderline = false;
};

// Measures text for the layout.
class CTextMeasurer {
public:
    virtual ~CTextMeasurer() = default;
    // The width of the text drawn on one line in the font, in the logical
    // pixels of the layout (the text has no mnemonic prefixes).
    virtual int TextWidth(const PLogFont& font, std::string_view text) const = 0;
    // Logical dots per inch, vertically: font sizes in points become pixel
    // heights with it.
    virtual int LogPixelsY() const = 0;
};

// Draws the segments the layout places.
class CTextPainter {
public:
    virtual ~CTextPainter() = default;
    // Draws text (with its mnemonic prefixes) on one line in rect, in the
    // font and colour. format holds the owner's flags without DT_WORDBREAK
    // and with DT_SINGLELINE.
    virtual void DrawSegment(const PLogFont& font, COLORREF colour, const CRect& rect, std::string_view text,
                             unsigned format) = 0;
};

// Where and how a text is drawn: what the owner's device context held.
struct PTextTarget {
    const CTextMeasurer* measurer = nullptr;  // required
    CTextPainter* painter = nullptr;          // null: nothing is drawn
    PLogFont font;                            // the owner's font: the starting font
    COLORREF colour = 0;                      // the starting colour
    bool enabled = true;                      // false: the disabled look
    COLORREF windowText = 0;                  // what the font codes set the colour to
    COLORREF shadow = 0;                      // the disabled look's text colour
};

class CPDrawText {
public:
    CPDrawText() = default;
    virtual ~CPDrawText() = default;
    CPDrawText(const CPDrawText&) = delete;
    CPDrawText& operator=(const CPDrawText&) = delete;

    // Lays the text out in rect and draws it (nothing with DT_CALCRECT),
    // filling actions (emptied first) with the action pieces. Returns the
    // height the text takes: the top of the last line less the rectangle's
    // top, plus the line height when the pen stands right of 0. In
    // measuring mode, a text that stayed on its first line gives its end as
    // the rectangle's right edge. With redSymbols a font code that selects
    // the symbol font draws red.
    int Draw(const PTextTarget& target, const char* text, CRect& rect, unsigned format, std::vector<CTextAction>& actions,
             bool redSymbols);

    // The deepest nesting of runs the engine follows; deeper runs are
    // skipped, so that no text can exhaust the stack.
    static constexpr int kMaxNesting = 64;

protected:
    // The codes "fH" (heading font) and "fh" (small font).
    virtual void SetSpecialFont(char letter, CTextStyle& style);
    // The code 'f' at pos with its family and size, up to last. True for a
    // known family; pos then stands after the size digits (at the ':' when
    // there were none). An unknown family leaves the style and pos alone.
    virtual bool ParseFont(int& pos, int last, CTextStyle& style);

private:
    struct Fit {
        int count = 0;       // characters that fit
        int next = 0;        // where the text goes on
        bool lineEnded = false;
    };

    int Layout(int start, int last);
    int GetRunLength(int pos, int last) const;
    int ParseCodes(int pos, int last, CTextStyle& style);
    void LayoutPlainRun(int pos, int end, int layoutStart);
    void LayoutActionRun(int pos, int end);
    Fit FitWords(int first, int last, int available) const;
    int CountPrefixes(int pos, int visible) const;
    int PrefixedPos(int pos) const { return pos + CountPrefixes(0, pos); }
    int Width(int pos, int count) const;
    void DrawSegment(int pos, int count);
    void NewLine();
    void SetKnownFont(CTextStyle& style, const char* face, int points, int pitchAndFamily, int charSet);

    const PTextTarget* m_target = nullptr;
    CString m_working;   // the text without mnemonic prefixes
    CString m_prefixed;  // the caller's text
    CRect m_rect;
    unsigned m_format = 0;
    std::vector<CTextAction>* m_actions = nullptr;
    int m_lineHeight = 0;
    bool m_redSymbols = false;
    int m_x = 0;
    int m_y = 0;
    CTextStyle m_style;
    int m_depth = 0;
};

// Every '&' removed; the character after one stays and is never itself a
// prefix, so "&&" leaves one '&'.
CString StripMnemonicPrefixes(const char* text);
