/*
 * Rounds and scales measures, breaks text into lines and draws them on a print device, and fits
 * pictures into rectangles. DrawText drives the text work: it resolves '&' marks, cuts the text at
 * line breaks, has WrapParagraph cut further at blanks, and then either reports the extent or
 * draws from the top down. Sizes come from the font selected in the device, so that font must be
 * selected before DrawText is called.
 */
#include "printroad/device/PrintDevice.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <string>
#include <vector>

#include "printroad/device/FontPoints.h"

// The quotient is cut towards zero first and then pushed one step outwards when the remainder is
// at least half the divisor: -5 * 1 / 2 gives -2 with remainder -1, and becomes -3.
int MulDiv(int a, int b, int c) {
    if (c == 0) return 0;
    const std::int64_t p = static_cast<std::int64_t>(a) * b;
    std::int64_t q = p / c;
    const std::int64_t r = p % c;
    // Halves away from zero: the remainder carries the sign of p.
    const std::int64_t absR = r < 0 ? -r : r;
    // Widened before the sign is turned, since INT_MIN has no positive counterpart in 32 bits.
    const std::int64_t absC = c < 0 ? -static_cast<std::int64_t>(c) : c;
    if (2 * absR >= absC) q += ((p < 0) != (c < 0)) ? -1 : 1;
    if (q > INT_MAX) return INT_MAX;
    if (q < INT_MIN) return INT_MIN;
    return static_cast<int>(q);
}

// 12 points give -240. A negative size comes out as a positive height, which PFont reads as a cell
// height.
int FontHeightOfPoints(int points) { return -MulDiv(std::clamp(points, -kMaxFontPoints, kMaxFontPoints), 1440, 72); }

namespace {

std::string StripPrefixes(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '&') {
            if (i + 1 < text.size() && text[i + 1] == '&') {
                out += '&';
                ++i;
            }
            // A lone '&' is dropped, also at the end of the text: "A&&B &C" becomes "A&B C".
            continue;
        }
        out += text[i];
    }
    return out;
}

// Splits a paragraph (no line breaks in it) into lines no wider than the
// width, breaking after blanks. A word wider than the line stands alone.
void WrapParagraph(const PrintDevice& dc, std::string_view para, int width, std::vector<std::string>& lines) {
    if (para.empty()) {
        lines.emplace_back();
        return;
    }
    size_t pos = 0;
    while (pos < para.size()) {
        size_t lineEnd = pos;  // end of the text taken, trailing blanks excluded
        size_t next = pos;     // where the next line starts
        while (next < para.size()) {
            size_t wordEnd = next;
            while (wordEnd < para.size() && para[wordEnd] == ' ') ++wordEnd;
            while (wordEnd < para.size() && para[wordEnd] != ' ') ++wordEnd;
            const bool fits = dc.GetTextExtent(para.substr(pos, wordEnd - pos)).cx <= width;
            // At least one word is already taken, so this one is left for the next line; next
            // still stands at the end of the last word taken.
            if (!fits && lineEnd > pos) break;
            lineEnd = wordEnd;
            next = wordEnd;
            // The first word is taken even when too wide; without that pos would not move and the
            // loop would not end.
            if (!fits) break;
        }
        // Blanks at a break belong to neither line.
        while (next < para.size() && para[next] == ' ') ++next;
        lines.emplace_back(para.substr(pos, lineEnd - pos));
        pos = next;
    }
}

}  // namespace

int DrawText(PrintDevice& dc, std::string_view textIn, CRect& rect, unsigned flags) {
    const std::string text = (flags & DT_NOPREFIX) ? std::string(textIn) : StripPrefixes(textIn);
    const int lineHeight = dc.GetTextMetrics().height;
    const bool single = (flags & DT_SINGLELINE) != 0;

    std::vector<std::string> lines;
    if (single) {
        lines.push_back(text);
    } else {
        size_t start = 0;
        const std::string_view all(text);
        while (true) {
            size_t end = start;
            while (end < all.size() && all[end] != '\r' && all[end] != '\n') ++end;
            const std::string_view para = all.substr(start, end - start);
            if (flags & DT_WORDBREAK)
                WrapParagraph(dc, para, rect.Width(), lines);
            else
                lines.emplace_back(para);
            if (end >= all.size()) break;
            // A CR LF pair is one break.
            start = end + ((all[end] == '\r' && end + 1 < all.size() && all[end + 1] == '\n') ? 2 : 1);
            // A break at the very end opens no further line: "a\n" is one line, while "a\n\nb" is
            // three.
            if (start >= all.size()) break;
        }
    }

    const int total = lineHeight * static_cast<int>(lines.size());
    if (flags & DT_CALCRECT) {
        int widest = 0;
        for (const std::string& line : lines) widest = std::max(widest, dc.GetTextExtent(line).cx);
        rect.right = rect.left + widest;
        rect.bottom = rect.top + total;
        return total;
    }

    int y = rect.top;
    if (single && (flags & DT_BOTTOM))
        y = rect.bottom - lineHeight;
    else if (single && (flags & DT_VCENTER))
        y = rect.top + (rect.Height() - lineHeight) / 2;
    for (const std::string& line : lines) {
        if (!line.empty()) {
            const int w = dc.GetTextExtent(line).cx;
            int x = rect.left;
            if (flags & DT_CENTER)
                x = rect.left + (rect.Width() - w) / 2;
            else if (flags & DT_RIGHT)
                x = rect.right - w;
            if (flags & (DT_CENTER | DT_RIGHT))
                dc.TextOutAligned(x, y, line, flags & (DT_CENTER | DT_RIGHT), w);
            else
                dc.TextOut(x, y, line);
        }
        y += lineHeight;
    }
    // y now stands below the one line. With top 100, bottom 500 and a line height of 240,
    // DT_VCENTER starts at 180, ends at 420 and returns 320.
    if (single && (flags & (DT_BOTTOM | DT_VCENTER))) return y - rect.top;
    return total;
}

CRect PlacePicture(CSize natural, const CRect& rect, int placement) {
    int w = std::max(natural.cx, 0);
    int h = std::max(natural.cy, 0);
    const int roomW = std::max(rect.Width(), 0);
    const int roomH = std::max(rect.Height(), 0);
    // Pictures are scaled down, not up; a side of 0 is left alone, since it could end up as the
    // divisor.
    if ((w > roomW || h > roomH) && w > 0 && h > 0) {
        // The side that overflows most decides the scale.
        if (static_cast<std::int64_t>(w) * roomH > static_cast<std::int64_t>(h) * roomW) {
            // h must be computed before w is overwritten. A picture of 400 x 100 in room for 200 x
            // 100 becomes 200 x 50.
            h = MulDiv(h, roomW, w);
            w = roomW;
        } else {
            w = MulDiv(w, roomH, h);
            h = roomH;
        }
    }
    int x = rect.left;
    if (placement & 1)
        x = rect.left + (roomW - w) / 2;
    else if (placement & 2)
        x = rect.right - w;
    int y = rect.top;
    if (placement & 4)
        y = rect.top + (roomH - h) / 2;
    else if (placement & 8)
        y = rect.bottom - h;
    return CRect(x, y, x + w, y + h);
}

void PrintDevice::DrawDashes(int x1, int y1, int x2, int y2, int step) {
    ForEachDash(x1, y1, x2, y2, step,
                [this](int ax, int ay, int bx, int by) { DrawLine(ax, ay, bx, by, PRGB(0, 0, 0)); });
}
