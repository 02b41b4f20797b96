/*
 * Lays out text carrying '@' commands (fonts, positions, rules, page ends) line by line in a
 * rectangle, and draws it on request. DrawMarkedText walks the text once: FindRun decides how far
 * plain text reaches on a line, MakeFont selects the font after a style command, and CutToWidth
 * shortens text that has an end mark. Measuring takes the same steps as drawing. The height comes
 * back as the result and the characters consumed in m_charsUsed, where a caller can continue.
 * Style commands change the object's bold, italic and underline flags, which outlast the call,
 * while the device font is put back.
 */
#include "printroad/print/MLDC.h"

#include <algorithm>
#include <climits>

#include "printroad/print/PrintEngine.h"
#include "platform/ScopedValue.h"
#include "platform/CharCase.h"

namespace {

// The ellipsis as a single Windows-1252 byte, so it can replace exactly one character.
constexpr char kEllipsis = '\x85';

bool IsLineBreakChar(char c) { return c == '\r' || c == '\n'; }

// The number in the fixed-count field at pos; it reads the leading digits of
// the field (none gives 0) and never reads past the text.
int ReadNumber(std::string_view text, size_t pos, int count) {
    int value = 0;
    for (int i = 0; i < count && pos + static_cast<size_t>(i) < text.size(); ++i) {
        const char c = text[pos + static_cast<size_t>(i)];
        if (!cp1252::IsDigit(c)) break;
        value = value * 10 + (c - '0');
    }
    return value;
}

// Whether an end mark "@" + two digits stands at pos.
bool IsEndMark(std::string_view text, size_t pos) {
    return pos + 2 < text.size() && text[pos] == '@' && cp1252::IsDigit(text[pos + 1]) && cp1252::IsDigit(text[pos + 2]);
}

// Index after a line break at pos; a CR LF or LF CR pair counts as one.
size_t SkipLineBreak(std::string_view text, size_t pos) {
    // Two equal characters are two breaks: "\r\n" moves on by 2, but "\n\n" by 1, leaving the
    // second as an empty line. pos must lie inside the text.
    const char c = text[pos];
    if (pos + 1 < text.size() && IsLineBreakChar(text[pos + 1]) && text[pos + 1] != c) return pos + 2;
    return pos + 1;
}

}  // namespace

// One run of plain text within a line.
struct CMLDC::Run {
    int end = 0;              // the run is [start, end)
    int next = 0;             // where layout goes on
    bool lineEnds = true;     // false: an '@' follows, the line goes on
    bool hardBreak = false;   // a line break character ended the line
};

void CMLDC::SetFace(const CString& face) {
    // The platform's face names hold at most 31 characters.
    m_face = face.GetLength() > 31 ? face.Left(31) : face;
}

// Selects the font and returns the one it replaced, so that a caller can put it back; the result
// is the same when the selection fails.
PFont CMLDC::MakeFont(bool symbol, int percent, int bold, int italic, int underline) {
    const PFont previous = m_dc.GetFont();
    PFont font;
    const int height = std::clamp(m_height, -32760, 32760);
    // The height is negated around MulDiv, so a height of -200 at 60 percent gives -120. At 100
    // percent it is used unscaled.
    font.height = percent == 100 ? height : -MulDiv(-height, std::clamp(percent, 0, 1000), 100);
    font.weight = bold ? 700 : 400;
    font.italic = italic == 1;
    font.underline = underline == 1;
    if (symbol) {
        font.face = "Symbol";
        font.pitchAndFamily = 0;
    } else {
        font.face = m_face;
        font.pitchAndFamily = 0x20;
    }
    if (!m_dc.SelectFont(font)) return previous;
    // The device may substitute another face for one it lacks, so the face actually selected is
    // compared with the one asked for. The second test keeps the fallback from being tried again
    // when it was itself the request.
    if (m_dc.GetTextFace().CompareNoCase(font.face) != 0 && font.face.CompareNoCase("MS Sans Serif") != 0) {
        m_dc.SelectFont(previous);
        font.face = "MS Sans Serif";
        m_dc.SelectFont(font);
    }
    return previous;
}

// Shortens text to the room, ending it with an ellipsis. With characters and ellipsis 10 wide and
// a room of 45, "ABCDEFGH" stops at 5 characters (50 is the first width not below 45), becomes
// "ABCD" plus the ellipsis, and then loses the D to fit at 40.
CString CMLDC::CutToWidth(std::string_view text, int length, int room) {
    const int total = std::clamp(length, 0, static_cast<int>(text.size()));
    int taken = 0;
    while (taken < total && Width(text.substr(0, static_cast<size_t>(taken))) < room) ++taken;
    if (taken >= total) return CString(text.substr(0, static_cast<size_t>(total)));
    // With no room at all one character is still taken, so back() below has something to replace
    // and the result is a lone ellipsis.
    if (taken < 1) taken = 1;
    std::string cut(text.substr(0, static_cast<size_t>(taken)));
    cut.back() = kEllipsis;
    while (cut.size() > 2 && Width(cut) > room) cut.erase(cut.size() - 2, 1);
    return CString(std::move(cut));
}

// Finds the plain text from startIn that fits the room, measuring at each blank and at the end of
// the run, which is a line break, an '@' or the text's end. mayBreakWord must be true when the
// line has no text yet: only then is at least one character taken, so the layout moves forward.
CMLDC::Run CMLDC::FindRun(std::string_view text, int startIn, int room, bool mayBreakWord) const {
    const size_t start = static_cast<size_t>(startIn);
    Run run;
    if (start >= text.size()) {
        run.end = run.next = static_cast<int>(text.size());
        return run;
    }
    if (IsLineBreakChar(text[start])) {
        run.end = startIn;
        run.next = static_cast<int>(SkipLineBreak(text, start));
        run.hardBreak = true;
        return run;
    }
    size_t lastBlank = std::string_view::npos;
    for (size_t i = start;; ++i) {
        const bool atEnd = i >= text.size() || IsLineBreakChar(text[i]) || text[i] == '@';
        if (atEnd || text[i] == ' ') {
            if (Width(text.substr(start, i - start)) > room) {
                // Goes back to the last blank that fitted. That blank is dropped, belonging to
                // neither line. A blank at the very start does not count, as it would give an
                // empty run.
                if (lastBlank != std::string_view::npos && lastBlank > start) {
                    run.end = static_cast<int>(lastBlank);
                    run.next = static_cast<int>(lastBlank + 1);
                    return run;
                }
                if (!mayBreakWord) {
                    // The word starts the next line.
                    run.end = run.next = startIn;
                    return run;
                }
                // The largest number of characters that fits, at least one.
                size_t lo = 1, hi = i - start;
                while (lo < hi) {
                    // Rounds up so that the search ends: with lo 1 and hi 2, rounding down would
                    // give mid 1 and leave lo unchanged for ever.
                    const size_t mid = (lo + hi + 1) / 2;
                    if (Width(text.substr(start, mid)) <= room)
                        lo = mid;
                    else
                        hi = mid - 1;
                }
                run.end = run.next = static_cast<int>(start + lo);
                return run;
            }
            if (atEnd) {
                run.end = static_cast<int>(i);
                if (i >= text.size()) {
                    run.next = static_cast<int>(i);
                } else if (text[i] == '@') {
                    run.next = static_cast<int>(i);
                    run.lineEnds = false;
                } else {
                    run.next = static_cast<int>(SkipLineBreak(text, i));
                    run.hardBreak = true;
                }
                return run;
            }
            lastBlank = i;
        }
    }
}

// Returns the height used, and with draw false only measures. For a rectangle 500 high and lines
// of 240, lines go at 0 and 240, the third would reach 720, and the result is 480.
int CMLDC::DrawMarkedText(std::string_view text, const CRect& rect, bool draw) {
    PrintEngineState& engine = PrintEngine();
    // A nested call while another is running lays out nothing and reports no characters used.
    if (engine.markedTextGuard) {
        m_charsUsed = 0;
        return 0;
    }
    // Guard and font come back whatever happens.
    const ScopedValue guard(engine.markedTextGuard, true);
    struct FontBack {
        PrintDevice& dc;
        const PFont font;
        ~FontBack() { dc.SelectFont(font); }
    } fontBack{m_dc, m_dc.GetFont()};

    MakeFont(false, 100, m_bold, m_italic, m_underline);
    int lineHeight = m_dc.GetTextMetrics().height;
    // Reads the style flags when called, so a command must set its flag first. The line height is
    // refreshed with the font because later line steps use it.
    auto fontChanged = [&](bool symbol, int percent) {
        MakeFont(symbol, percent, m_bold, m_italic, m_underline);
        lineHeight = m_dc.GetTextMetrics().height;
    };

    const int length = static_cast<int>(text.size());
    const int left = rect.left;
    const int width = rect.right - rect.left;
    // A percentage of the rectangle's width as an x: with left 1000 and width 8000, 25 gives 3000.
    auto atPercent = [&](int percent) { return left + MulDiv(width, percent, 100); };

    int pos = 0;
    int y = rect.top;
    int lineStart = left;
    bool firstLine = true;
    bool stop = length == 0;

    while (!stop && pos < length) {
        // The first line is laid out even in a rectangle too low for it, so that a caller
        // continuing page by page always gets further.
        if (!firstLine && y + lineHeight > rect.bottom) break;
        firstLine = false;

        int x = lineStart;
        bool hasText = false;    // something was laid out on this line
        bool noWrap = false;     // after @j
        bool endLine = false;    // the line is over
        bool movedDown = false;  // @r moved y itself
        while (!endLine) {
            if (pos >= length) {
                endLine = true;
                break;
            }
            if (text[static_cast<size_t>(pos)] != '@') {
                // The no-wrap mark holds for one run only. Its unlimited room makes FindRun pass
                // over blanks and stop only at a line break, an '@' or the end.
                const bool tab = noWrap;
                noWrap = false;
                const Run run = FindRun(text, pos, tab ? INT_MAX : rect.right - x, !hasText);
                std::string_view piece = text.substr(static_cast<size_t>(pos), static_cast<size_t>(run.end - pos));
                int next = run.next;
                bool lineEnds = run.lineEnds;
                if (tab && !lineEnds && IsEndMark(text, static_cast<size_t>(run.end))) {
                    // Cut to end at the mark's percentage.
                    const int endX = atPercent(ReadNumber(text, static_cast<size_t>(run.end) + 1, 2));
                    const CString cut = CutToWidth(piece, static_cast<int>(piece.size()), endX - x);
                    if (draw && !cut.IsEmpty()) m_dc.TextOut(x, y, cut.view());
                    x = endX;
                    next = run.end + 3;
                    // After the end mark the line goes on only if another command follows
                    // directly.
                    lineEnds = !(next < length && text[static_cast<size_t>(next)] == '@');
                } else {
                    if (draw && !piece.empty()) m_dc.TextOut(x, y, piece);
                    x += Width(piece);
                }
                if (!piece.empty()) hasText = true;
                pos = next;
                if (lineEnds) {
                    endLine = true;
                    // Only a real line break returns to the left edge. A wrapped line starts at
                    // lineStart again, which keeps the indent set by @v or @j.
                    if (run.hardBreak) lineStart = left;
                }
                continue;
            }

            // A command.
            if (pos + 1 >= length) {
                // A lone '@' at the end: nothing after it is laid out. It is
                // counted as used, so that no further page is begun for it.
                pos = length;
                stop = !hasText;
                endLine = hasText;
                break;
            }
            const size_t at = static_cast<size_t>(pos);
            switch (text[at + 1]) {
            case '@':
                if (draw) m_dc.TextOut(x, y, "@");
                x += Width("@");
                hasText = true;
                pos += 2;
                break;
            case 'F':
                // The font percentage is a field of three digits: "@F060" selects 60 percent. The
                // position moves over the whole field, but not past the text's end.
                fontChanged(false, ReadNumber(text, at + 2, 3));
                pos = std::min(pos + 5, length);
                break;
            case 'f':
                m_bold = 1;
                fontChanged(false, 100);
                pos += 2;
                break;
            case 'k':
                m_italic = 1;
                fontChanged(false, 100);
                pos += 2;
                break;
            case 'U':
                m_underline = 1;
                fontChanged(false, 100);
                pos += 2;
                break;
            case 'S':
                fontChanged(true, 100);
                pos += 2;
                break;
            case 'u':
            case 'd':
                fontChanged(false, 60);
                pos += 2;
                break;
            case 'n':
                m_bold = m_italic = m_underline = 0;
                fontChanged(false, 100);
                // Takes effect from the next line; x on the current line stays.
                lineStart = left;
                pos += 2;
                break;
            case 'R':
                pos += 2;
                lineStart = left;
                endLine = true;
                break;
            case 'r':
                // Moves down by a part of the line height instead of a whole line: "@r50" at 240
                // adds 120. movedDown keeps the full height from being added as well.
                y += MulDiv(lineHeight, ReadNumber(text, at + 2, 2), 100);
                movedDown = true;
                pos = std::min(pos + 4, length);
                lineStart = left;
                endLine = true;
                break;
            case 'v':
                // Jumps to the percentage and makes it the indent of the wrapped lines that
                // follow.
                x = lineStart = atPercent(ReadNumber(text, at + 2, 2));
                pos = std::min(pos + 4, length);
                break;
            case 'j':
                // Starts a column: with left 0 and width 8000, "@j10Name@40" puts the text at 800,
                // cuts it to a room of 2400 and goes on at 3200.
                x = lineStart = atPercent(ReadNumber(text, at + 2, 2));
                noWrap = true;
                pos = std::min(pos + 4, length);
                break;
            // Sets text flush right against its end mark: with left 0 and width 8000, "@h" text
            // 600 wide before "@90" runs from 6600 to 7200. It is not cut, and lineStart stays.
            case 'h': {
                pos += 2;
                size_t end = static_cast<size_t>(pos);
                while (end < text.size() && text[end] != '@' && !IsLineBreakChar(text[end])) ++end;
                if (IsEndMark(text, end)) {
                    const std::string_view piece = text.substr(static_cast<size_t>(pos), end - static_cast<size_t>(pos));
                    const int endX = atPercent(ReadNumber(text, end + 1, 2));
                    if (draw && !piece.empty()) {
                        const int width = Width(piece);
                        m_dc.TextOutAligned(endX - width, y, piece, DT_RIGHT, width);
                    }
                    x = endX;
                    if (!piece.empty()) hasText = true;
                    pos = static_cast<int>(end) + 3;
                } else {
                    x = 0;
                }
                break;
            }
            case 'l': {
                const int from = ReadNumber(text, at + 2, 3);
                // The second number begins after one separating character, so the command takes 9
                // characters, as in "@l000-100". The rule leaves x alone, and text goes on where
                // it was.
                const int to = ReadNumber(text, at + 6, 3);
                if (draw) {
                    const int ruleY = y + lineHeight / 2;
                    m_dc.DrawLine(atPercent(from), ruleY, atPercent(to), ruleY, PRGB(0, 0, 0));
                }
                pos = std::min(pos + 9, length);
                break;
            }
            case 'p':
                // After text on the line, the line break that ends the line
                // goes with the page end, so that the next page does not
                // begin with an empty line; a character of text never does.
                pos += 2;
                if (hasText && pos < length && IsLineBreakChar(text[static_cast<size_t>(pos)]))
                    pos = static_cast<int>(SkipLineBreak(text, static_cast<size_t>(pos)));
                stop = true;
                // A page end on a line without text adds no height.
                endLine = hasText;
                break;
            default:
                pos += 2;
                break;
            }
            // The breaks above leave only the switch, so a page end has to leave the line loop
            // here.
            if (stop) break;
        }
        // The advance is the height of the font selected last on the line.
        if (endLine && !movedDown) y += lineHeight;
    }

    // Less than the text's length when the rectangle filled up or a page end came first; the rest
    // starts here.
    m_charsUsed = pos;
    return y - rect.top;
}
