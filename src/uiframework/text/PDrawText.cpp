/*
 * Lays out text with nested brace runs from a moving pen position, drawing plain segments and
 * recording action runs for the caller. Draw keeps two copies of the text: one without mnemonic
 * prefixes, in which positions and widths are counted, and the caller's own, from which segments
 * are drawn. Layout splits a range into runs, lets ParseCodes change the style, hands each run to
 * LayoutPlainRun or LayoutActionRun and then restores the style. LayoutPlainRun calls Layout again
 * for runs inside a run, while LayoutActionRun measures its caption with a second engine. The
 * steps share the pen and the style, which Draw must set first.
 */
#include "uiframework/text/PDrawText.h"

#include <cstdlib>

#include "foundation/env/Message.h"
#include "foundation/env/TraceLog.h"
#include "foundation/format/StrUtil.h"
#include "platform/CharCase.h"
#include "uiframework/controls/WindowFunctions.h"

using namespace drawtext;

namespace {

// The colour letters of the code 'c'.
struct ColourLetter {
    char letter;
    // Blue, green and red from the high byte to the low one, so 0x0000FF is red.
    COLORREF colour;
};
constexpr ColourLetter kColours[] = {
    {'A', 0xC00000}, {'B', 0xFF0000}, {'C', 0xFFFF00}, {'D', 0x404040}, {'E', 0x008000}, {'G', 0x00FF00},
    {'K', 0x000000}, {'M', 0xFF00FF}, {'R', 0x0000FF}, {'W', 0xFFFFFF}, {'Y', 0x80FFFF},
};

// The font families of the code 'f'.
struct FontFamily {
    const char* family;
    const char* face;
    // 0 marks a symbol font: ParseFont then selects character set 1, drops the underline and may
    // draw in red.
    int pitchAndFamily;
};
constexpr FontFamily kFamilies[] = {
    {"s", "Times", 0x10}, {"ss", "Arial", 0x20}, {"vd", "Verdana", 0x20}, {"c", "Courier", 0x30}, {"m", "Marlett", 0x00},
};

constexpr COLORREF kLinkColour = 0xC00000;
constexpr COLORREF kHelpLinkColour = 0x00A400;
constexpr COLORREF kAddressLinkColour = 0xFF0000;
constexpr COLORREF kHeadingShade = 0x404040;
constexpr COLORREF kSmallFontColour = 0xFF0000;
constexpr COLORREF kRedSymbol = 0x0000FF;
constexpr COLORREF kDisabledHighlight = 0xE0E0E0;
constexpr int kBold = 700;
constexpr int kNormalWeight = 400;
constexpr int kOutCharacterPrecis = 2;
constexpr int kClipCharacterPrecis = 1;
constexpr int kDefaultPoints = 8;
// A size beyond any screen's use; larger digits are read as this.
constexpr int kMaxPoints = 9999;


}  // namespace

// Must drop the same characters that CountPrefixes counts, a lone '&' at the end included, or
// drawn segments shift against the measured ones. "Save && e&xit" becomes "Save & exit"; a null
// text gives an empty one.
CString StripMnemonicPrefixes(const char* text) {
    CString out;
    for (const char* p = text; p && *p; ++p) {
        if (*p == '&') {
            ++p;
            if (!*p) break;
        }
        out += *p;
    }
    return out;
}

// The target and the action list are kept as pointers and used throughout the layout, so both must
// outlive the call. m_depth is not reset here, because LayoutActionRun sets it on its measuring
// engine before calling Draw.
int CPDrawText::Draw(const PTextTarget& target, const char* text, CRect& rect, unsigned format,
                     std::vector<CTextAction>& actions, bool redSymbols) {
    m_target = &target;
    m_prefixed = CString(text ? text : "");
    m_working = StripMnemonicPrefixes(m_prefixed);
    m_rect = rect;
    m_format = format;
    m_actions = &actions;
    m_actions->clear();
    m_redSymbols = redSymbols;
    m_x = rect.left;
    m_y = rect.top;
    m_style = CTextStyle{};
    m_style.font = target.font;
    m_style.colour = target.colour;

    // An empty text gives a last position of -1, and the loop in Layout does not run.
    Layout(0, m_working.GetLength() - 1);

    if ((m_format & DT_CALCRECT) && m_y == rect.top) rect.right = m_x;
    // With a left edge of 0 and a line height of 14, "a\n" leaves the pen at 0 on the second line
    // and returns 14, while "a\nb" returns 28.
    return m_y - rect.top + (m_x > 0 ? m_lineHeight : 0);
}

// Lays out the runs from start to last, both included, and returns the number of characters
// covered. Each run begins with the style in force on entry, so siblings do not affect each other.
int CPDrawText::Layout(int start, int last) {
    const CTextStyle saved = m_style;
    int p = start;
    while (p <= last) {
        // The start of the next run is fixed before the codes are read, so the position does not
        // depend on how far ParseCodes went.
        const int next = p + GetRunLength(p, last);
        int end = next - 1;
        if (m_working[p] == '{') {
            p += ParseCodes(p, last, m_style);
            if (m_working[end] == '}') --end;
        }
        // Taken after the codes, since they may change the font: a height of -12 gives 12 * 6 / 5
        // = 14 pixels.
        m_lineHeight = std::abs(m_style.font.height) * 6 / 5;
        if (m_style.kind != '0') {
            LayoutActionRun(p, end);
        } else {
            LayoutPlainRun(p, end, start);
        }
        m_style = saved;
        p = next;
    }
    return p - start;
}

int CPDrawText::GetRunLength(int pos, int last) const {
    int q = pos;
    if (m_working[pos] != '{') {
        while (q <= last && m_working[q] != '{') ++q;
        return q - pos;
    }
    // A run reaches its matching brace, nested runs counted, or the end of
    // the range when it is not closed.
    int depth = 1;
    for (q = pos + 1; q <= last; ++q) {
        if (m_working[q] == '{') {
            ++depth;
        } else if (m_working[q] == '}' && --depth == 0) {
            return q - pos + 1;
        }
    }
    return last - pos + 1;
}

// Reads the codes of the run whose brace is at pos and returns the length of the brace, the codes
// and the ':' together. For "{fss10b:Hi}" that is 8, which leads to the 'H'. Font and colour build
// on the enclosing style, while the action fields start empty for each run.
int CPDrawText::ParseCodes(int pos, int last, CTextStyle& style) {
    style.kind = '0';
    style.name.Empty();
    style.target.Empty();
    style.hoverUnderline = false;
    const CString& t = m_working;
    // The text up to the ':' that ends the codes (or the end of the range).
    auto readName = [&](int from) {
        int i = from;
        while (i <= last && t[i] != ':') ++i;
        style.name = t.Mid(from, i - from);
        return i;
    };
    int i = pos + 1;
    while (i <= last && t[i] != ':') {
        const char c = t[i];
        const char after = i + 1 <= last ? t[i + 1] : '\0';
        switch (c) {
            case 'b': style.font.weight = kBold; ++i; break;
            case 'i': style.font.italic = true; ++i; break;
            case 'u': style.font.underline = true; ++i; break;
            case 'U': style.hoverUnderline = true; ++i; break;
            case 'c': {
                // Only a letter found in the table is consumed with the 'c'; another one is read
                // next as a code of its own.
                ++i;
                for (const ColourLetter& colour : kColours) {
                    if (colour.letter == after) {
                        style.colour = colour.colour;
                        ++i;
                        break;
                    }
                }
                break;
            }
            case 'q':
                if (after == 'h') style.colour = kHeadingShade;
                // The letter after 'q' is taken with it; the ':' that ends
                // the codes is no letter and stays.
                i += (after != '\0' && after != ':') ? 2 : 1;
                break;
            case 'P':
                // The link look; the letter after it is read again as a code.
                if (after == 'A' || after == 'B') {
                    style.colour = kLinkColour;
                    style.font.underline = true;
                } else if (after == 'H') {
                    style.colour = kHelpLinkColour;
                } else if (after == 'L') {
                    style.colour = kAddressLinkColour;
                    style.font.underline = true;
                }
                ++i;
                break;
            case 'A':
            case 'B':
                style.kind = 'B';
                // The name takes everything up to the ':', so style codes must stand before the
                // action letter: "{bAok:Go}" is bold, but "{Aokb:Go}" has the name "okb".
                i = readName(i + 1);
                if (style.name.IsEmpty()) style.name = "0";
                break;
            case 'H': {
                style.kind = 'H';
                int from = i + 1;
                // A target in parentheses is read up to the ')', so it may hold a ':' that would
                // otherwise end the codes.
                if (from <= last && t[from] == '(') {
                    int close = from + 1;
                    while (close <= last && t[close] != ')') ++close;
                    style.target = t.Mid(from + 1, close - from - 1);
                    from = close <= last ? close + 1 : close;
                }
                i = readName(from);
                break;
            }
            case 'L':
                style.kind = 'L';
                i = readName(i + 1);
                break;
            case 'f':
                if (after == 'H' || after == 'h') {
                    SetSpecialFont(after, style);
                    i += 2;
                } else if (!ParseFont(i, last, style)) {
                    ++i;  // an unknown family: the letters after 'f' are read as codes
                }
                break;
            default: ++i; break;  // digits, blanks and unknown letters mean nothing
        }
    }
    return (i <= last ? i + 1 : i) - pos;
}

// Leaves weight, italic and underline alone, so 'b' works before or after a family code. The
// height is negative to mean character height: 9 points at 96 dots per inch give -(9 * 96 / 72) =
// -12.
void CPDrawText::SetKnownFont(CTextStyle& style, const char* face, int points, int pitchAndFamily, int charSet) {
    PLogFont& f = style.font;
    f.height = -MulDivRounded(points, m_target->measurer->LogPixelsY(), 72);
    f.width = 0;
    f.escapement = 0;
    f.orientation = 0;
    f.strikeOut = false;
    f.charSet = charSet;
    f.outPrecision = kOutCharacterPrecis;
    f.clipPrecision = kClipCharacterPrecis;
    f.quality = 0;
    f.pitchAndFamily = pitchAndFamily;
    f.faceName = face;
}

// Unlike a family code, this resets weight, italic and underline, so "{bfH:x}" is not bold but
// "{fHb:x}" is.
void CPDrawText::SetSpecialFont(char letter, CTextStyle& style) {
    if (letter == 'H') {
        SetKnownFont(style, "Arial", 20, 0x20, 0);
        style.colour = m_target->windowText;
    } else {
        SetKnownFont(style, "Courier", 5, 0x30, 0);
        style.colour = kSmallFontColour;
    }
    style.font.weight = kNormalWeight;
    style.font.italic = false;
    style.font.underline = false;
}

bool CPDrawText::ParseFont(int& pos, int last, CTextStyle& style) {
    const CString& t = m_working;
    // The family is everything up to a digit or the ':'. In "fssb10" it is the unknown "ssb", so
    // the size must follow the family directly and other codes come after it.
    int i = pos + 1;
    while (i <= last && !cp1252::IsDigit(t[i]) && t[i] != ':') ++i;
    if (i > last) return false;  // the end of the text before a digit or ':'
    const CString family = t.Mid(pos + 1, i - pos - 1);
    const FontFamily* known = nullptr;
    for (const FontFamily& f : kFamilies) {
        if (cp1252::CompareNoCase(family.view(), f.family) == 0) known = &f;
    }
    if (!known) return false;
    int points = 0;
    // The cap is applied at each digit, so a long row of digits cannot overflow the int.
    for (; i <= last && cp1252::IsDigit(t[i]); ++i) points = std::min(points * 10 + (t[i] - '0'), kMaxPoints);
    if (points == 0) points = kDefaultPoints;
    const bool symbols = known->pitchAndFamily == 0;
    SetKnownFont(style, known->face, points, known->pitchAndFamily, symbols ? 1 : 0);
    if (symbols) style.font.underline = false;
    // A font code replaces the colour, so a colour code must follow it: "{fss10cR:x}" is red,
    // "{cRfss10:x}" is not.
    style.colour = symbols && m_redSymbols ? kRedSymbol : m_target->windowText;
    pos = i;
    return true;
}

void CPDrawText::NewLine() {
    m_y += m_lineHeight;
    m_x = m_rect.left;
}

// Positions count in the text without prefixes, so an '&' that marks a mnemonic adds no width.
int CPDrawText::Width(int pos, int count) const {
    if (count <= 0) return 0;
    return m_target->measurer->TextWidth(m_style.font, m_working.view().substr(static_cast<size_t>(pos), static_cast<size_t>(count)));
}

// Counts the '&' prefixes among the next visible characters, starting at pos in the caller's text.
// A prefix belongs to the character after it: in "a&bc" the visible 'b' is at 1, PrefixedPos gives
// 1, and one visible character from there needs the two characters "&b".
int CPDrawText::CountPrefixes(int pos, int visible) const {
    const int length = m_prefixed.GetLength();
    int prefixes = 0;
    for (int seen = 0; seen < visible && pos < length; ++seen) {
        if (m_prefixed[pos] == '&') {
            ++prefixes;
            ++pos;
            if (pos >= length) break;
        }
        ++pos;
    }
    return prefixes;
}

void CPDrawText::DrawSegment(int pos, int count) {
    if ((m_format & DT_CALCRECT) || !m_target->painter) return;
    const int from = PrefixedPos(pos);
    const int length = count + CountPrefixes(from, count);
    const std::string_view text = m_prefixed.view().substr(static_cast<size_t>(from), static_cast<size_t>(length));
    // The line breaks are already decided here, so the painter must not wrap the segment again.
    const unsigned format = (m_format & ~unsigned(DT_WORDBREAK)) | DT_SINGLELINE;
    CRect rect(m_x, m_y, m_rect.right, m_rect.bottom);
    if (m_target->enabled) {
        m_target->painter->DrawSegment(m_style.font, m_style.colour, rect, text, format);
        return;
    }
    // The disabled look: a light copy one pixel right and down, then the
    // text in the shadow colour at its place.
    CRect offset = rect;
    offset.OffsetRect(1, 1);
    m_target->painter->DrawSegment(m_style.font, kDisabledHighlight, offset, text, format);
    m_target->painter->DrawSegment(m_style.font, m_target->shadow, rect, text, format);
}

// Finds how much of first to last fits into available, adding one word at a time. With characters
// one unit wide and 5 available, "one two" gives count 3 and next 4, past the space. A piece that
// reaches a line feed or the end leaves lineEnded false, so the pen stays on the line and the
// caller handles what follows.
CPDrawText::Fit CPDrawText::FitWords(int first, int last, int available) const {
    const CString& t = m_working;
    int i = first;
    for (;;) {
        const int boundary = i;
        bool endReached = false;
        for (;;) {
            if (t[i] == '\r' || t[i] == '\n') {
                endReached = true;
                break;
            }
            // Stepping before the test for a blank passes over the one at which the previous word
            // ended; otherwise the search would stop there again.
            ++i;
            if (i > last) {
                endReached = true;
                break;
            }
            if (t[i] == ' ') break;
        }
        if (Width(first, i - first) <= available) {
            if (endReached) return {i - first, i, false};
            continue;
        }
        if (boundary > first) return {boundary - first, boundary + 1, true};
        if (m_x == m_rect.left) {
            // Not even the first word fits on an empty line: it is cut to
            // the longest piece that fits, at least one character (widths
            // grow with the count, so the piece is searched by halves).
            int low = 1;
            int high = i - first;
            // Rounding mid up keeps the loop moving when high is low + 1. For a three-character
            // word with room for two, mid is 2, then 3, and the result is 2.
            while (low < high) {
                const int mid = (low + high + 1) / 2;
                if (Width(first, mid) <= available) {
                    low = mid;
                } else {
                    high = mid - 1;
                }
            }
            return {low, first + low, false};
        }
        // The caller starts a new line and tries the same word again there.
        return {0, first, false};
    }
}

void CPDrawText::LayoutPlainRun(int pos, int end, int layoutStart) {
    const CString& t = m_working;
    const bool fitting = (m_format & (DT_WORDBREAK | DT_CALCRECT)) != 0;
    int p = pos;
    int guardPos = pos;
    int guardCount = 0;
    while (p <= end) {
        // A pass that consumes nothing must not repeat for ever.
        if (p != guardPos) {
            guardPos = p;
            guardCount = 0;
        } else {
            ++guardCount;
        }
        // A word moved to a new line is tried twice at the same place, which brings the count to 2
        // at the start of a run, so only more repeats are reported.
        if (guardCount > 2) {
            WriteTraceLog(FormatString("PDrawText warning (%d) Pos %d (last=%d) text '%s'\n", guardCount, p, end,
                                       t.Mid(p)));
        }
        if (guardCount == 4) {
            MessageBeep();
            NewLine();
        }
        if (guardCount > 5) {
            MessageBeep();
            ++p;
            continue;
        }
        if (p != layoutStart && t[p] == '{') {
            if (m_depth >= kMaxNesting) {
                p += GetRunLength(p, end);  // too deep to follow: skipped
                continue;
            }
            ++m_depth;
            // Covers the rest of this run, not just the inner one, and so ends the loop. In
            // "{b:x{i:y}z}" the call gets "{i:y}z", and 'z' is bold because Layout restores the
            // style it found.
            p += Layout(p, end);
            --m_depth;
            continue;
        }
        if (t[p] == '\r') {
            // Only the line feed moves the pen, so a "\r\n" pair breaks the line once.
            ++p;
            continue;
        }
        if (t[p] == '\n') {
            NewLine();
            ++p;
            continue;
        }
        // The segment: up to the next run or the run's end.
        int segLast = p;
        while (segLast + 1 <= end && t[segLast + 1] != '{') ++segLast;
        if (t[segLast] == '}') --segLast;  // a brace that closes no run is not shown
        if (segLast < p) {
            // segLast is p - 1 here, so this lands just after the brace.
            p = segLast + 2;  // the stray brace alone: dropped
            continue;
        }
        Fit fit;
        // Measuring fits words even without DT_WORDBREAK, so the width of the rectangle passed
        // with DT_CALCRECT matters.
        if (fitting) {
            fit = FitWords(p, segLast, m_rect.right - m_x);
        } else {
            int q = p;
            while (q <= segLast && t[q] != '\r' && t[q] != '\n') ++q;
            fit = {q - p, q, false};
        }
        if (fit.count >= 1) {
            DrawSegment(p, fit.count);
            m_x += Width(p, fit.count);
        }
        int next = fit.next;
        if (fit.count == 0 || fit.lineEnded) {
            // Nothing fitted on a line that holds text, or the line is full.
            NewLine();
            while (next <= segLast + 1 && next <= end && t[next] == ' ') ++next;
        }
        p = next;
    }
}

// Records one action for each piece of the body, moving the pen past it as if it were drawn.
// Pieces of a wrapped body share kind, name and target.
void CPDrawText::LayoutActionRun(int pos, int end) {
    const CString& t = m_working;
    const bool fitting = (m_format & (DT_WORDBREAK | DT_CALCRECT)) != 0;
    int p = pos;
    while (p <= end) {
        const bool lineEmpty = m_x == m_rect.left;
        // The body reaches the brace that closes the run.
        int q = p;
        for (int depth = 1; q <= end; ++q) {
            if (t[q] == '{') {
                ++depth;
            } else if (t[q] == '}' && --depth == 0) {
                break;
            }
        }
        const int bodyLength = q - p;
        if (bodyLength <= 0) {
            ++p;
            continue;
        }
        const int lineFeed = t.Find('\n', p);
        const bool hidden = lineFeed >= 0 && lineFeed < p + bodyLength;
        const int count = fitting ? FitWords(p, p + bodyLength - 1, m_rect.right - m_x).count : bodyLength;
        // FitWords stops at a line feed by itself; without fitting, count is the whole body and
        // the caption is cut here. For "Open\nnote" the caption length is 4 either way.
        const int captionLength = hidden && lineFeed < p + count ? lineFeed - p : count;

        // The caption as written, measured by an engine of its own.
        const int from = PrefixedPos(p);
        const CString caption = m_prefixed.Mid(from, captionLength + CountPrefixes(from, captionLength));
        int width = 0;
        if (captionLength > 0) {
            PTextTarget measuring = *m_target;
            measuring.painter = nullptr;
            measuring.font = m_style.font;
            measuring.colour = m_style.colour;
            measuring.enabled = true;
            CRect copy = m_rect;
            // Draw empties the list it is given, so the caption's inner actions go to a separate
            // one and the pieces already recorded survive.
            std::vector<CTextAction> inner;
            CPDrawText engine;
            // An action inside the caption makes yet another engine, so the depth is carried on to
            // bound that recursion too.
            engine.m_depth = m_depth + 1;
            if (engine.m_depth <= kMaxNesting) {
                engine.Draw(measuring, caption, copy, DT_CALCRECT, inner, false);
                // Draw moves the right edge to the pen only if the caption stayed on one line;
                // otherwise the width is that of the whole layout rectangle.
                width = copy.right - copy.left;
            }
        }

        CTextAction action;
        action.rect = CRect(m_x, m_y, m_x + width, m_y + m_lineHeight);
        action.kind = m_style.kind;
        action.name = m_style.name;
        action.target = m_style.target;
        action.font = m_style.font;
        action.colour = m_style.colour;
        action.text = caption;
        if (hidden) action.text += t.Mid(lineFeed, p + bodyLength - lineFeed);
        action.hoverUnderline = m_style.hoverUnderline;
        m_actions->push_back(action);
        m_x += width;

        // A caption that ends at the line feed uses up the hidden part as well, so it is not laid
        // out as a further piece: for "Open\nnote" all 9 characters are consumed, not 4.
        int consumed = hidden && p + count == lineFeed ? bodyLength : count;
        // A body that begins with a carriage return on an empty line would
        // never move on: the character is passed over.
        if (consumed == 0 && lineEmpty) consumed = 1;
        p += consumed;
        if (consumed < bodyLength) {
            NewLine();
            while (p <= end && t[p] == ' ') ++p;
        }
    }
}
