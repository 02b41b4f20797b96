/*
 * Splits a button's window text into caption, bitmap names, layout codes and tooltip, then
 * computes where the content and the frame go. Nothing is painted here: the caller measures
 * caption and bitmap, passes the sizes with the parsed text to the layout, and gets rectangles
 * back. The frame depends only on the rectangle and the button state, and comes back as an ordered
 * list of lines.
 */
#include "uiframework/controls/ButtonText.h"

#include "uiframework/text/Clipboard.h"

PButtonText ParseButtonText(const CString& windowText) {
    PButtonText out;
    const int lineFeed = windowText.Find('\n');
    const CString first = lineFeed < 0 ? windowText : windowText.Left(lineFeed);
    if (lineFeed >= 0) {
        // A line feed with nothing after it still sets the flag, with an empty tooltip.
        out.hasToolTip = true;
        out.toolTip = windowText.Mid(lineFeed + 1).Left(kMaxToolTipText);
    }
    // The coded form needs underscores at positions 1 and 4. "a_bc_up|off:Save" gives look a,
    // placement b, centring c, bitmaps up and off, caption Save; other text is a plain caption.
    if (first.GetLength() < 5 || first[1] != '_' || first[4] != '_') {
        out.caption = first.Left(kButtonTextPartMax);
        return out;
    }
    out.coded = true;
    out.look = first[0];
    out.placement = first[2];
    out.centring = first[3];
    const CString rest = first.Mid(5);
    const int colon = rest.Find(':');
    // The limit covers both bitmap names together, so a long first name can cut off the second.
    const CString bitmaps = (colon < 0 ? rest : rest.Left(colon)).Left(kButtonTextPartMax);
    if (colon >= 0) out.caption = rest.Mid(colon + 1).Left(kButtonTextPartMax);
    const int bar = bitmaps.Find('|');
    out.bitmap = bar < 0 ? bitmaps : bitmaps.Left(bar);
    if (bar >= 0) out.disabledBitmap = bitmaps.Mid(bar + 1);
    return out;
}

namespace {

CRect Place(int x, int y, const CSize& size) { return CRect(x, y, x + size.cx, y + size.cy); }

bool IsNone(const CSize& size) { return size.cx <= 0 || size.cy <= 0; }

}  // namespace

ButtonContentLayout LayoutButtonContent(const CRect& item, const PButtonText& text, const CSize& captionSize,
                                        const CSize& bitmapSize, int blankWidth) {
    ButtonContentLayout out;
    const int width = item.Width();
    const int height = item.Height();
    const auto centreX = [&](int w) { return item.left + (width - w) / 2; };
    const auto centreY = [&](int h) { return item.top + (height - h) / 2; };
    const bool hasBitmap = !IsNone(bitmapSize);
    const bool hasCaption = !IsNone(captionSize);
    // With one part absent the other is centred alone, and the absent part's rectangle keeps its
    // initial value.
    if (!hasBitmap || !hasCaption) {
        if (hasCaption) out.caption = Place(centreX(captionSize.cx), centreY(captionSize.cy), captionSize);
        if (hasBitmap) out.bitmap = Place(centreX(bitmapSize.cx), centreY(bitmapSize.cy), bitmapSize);
        return out;
    }

    if (!text.IsBitmapLeft()) {
        // Above the caption, 2 pixels apart, the pair centred.
        const int top = centreY(bitmapSize.cy + 2 + captionSize.cy);
        out.bitmap = Place(centreX(bitmapSize.cx), top, bitmapSize);
        out.caption = Place(centreX(captionSize.cx), top + bitmapSize.cy + 2, captionSize);
        return out;
    }

    int gap = text.IsBitmapAtEdge() ? 2 : 2 * blankWidth;
    int bitmapX;
    int captionX;
    if (text.IsCentred()) {
        // Halving the gap is the only adjustment; a pair that is still too wide runs over both
        // sides.
        if (bitmapSize.cx + gap + captionSize.cx > width) gap /= 2;
        bitmapX = centreX(bitmapSize.cx + gap + captionSize.cx);
        captionX = bitmapX + bitmapSize.cx + gap;
    } else if (text.IsBitmapAtEdge()) {
        bitmapX = item.left + 2;
        captionX = bitmapX + bitmapSize.cx + gap;
    } else {
        // The caption where a plain button has it, the bitmap before it; both
        // move right when the bitmap would leave the button.
        captionX = centreX(captionSize.cx);
        bitmapX = captionX - gap - bitmapSize.cx;
        if (bitmapX < item.left + 2) {
            // Both move by the same amount, so the gap stays. With left 0, width 100, bitmap 16,
            // caption 60 and gap 8, the caption starts at 20 and the bitmap at -4; shifting by 6
            // gives 26 and 2.
            captionX += item.left + 2 - bitmapX;
            bitmapX = item.left + 2;
        }
    }
    out.bitmap = Place(bitmapX, centreY(bitmapSize.cy), bitmapSize);
    out.caption = Place(captionX, centreY(captionSize.cy), captionSize);
    return out;
}

// Lines must be drawn in list order, since later ones cover pixels of earlier ones. Each end point
// is one past the last pixel: (R - 2, T) to (R, T) covers columns R - 2 and R - 1.
std::vector<ButtonFrameLine> ButtonFrameLines(const CRect& item, const ButtonFrameState& state) {
    const int L = item.left;
    const int T = item.top;
    const int R = item.right;
    const int B = item.bottom;
    using P = ButtonPen;
    std::vector<ButtonFrameLine> lines;
    const auto add = [&lines](int x1, int y1, int x2, int y2, P pen) { lines.push_back({x1, y1, x2, y2, pen}); };

    if (state.isDefault) {
        add(L + 2, B - 3, R - 2, B - 3, P::Face);
        add(R - 3, B - 3, R - 3, T + 1, P::Face);
    } else {
        add(L + 1, B - 2, R - 1, B - 2, P::Face);
        add(R - 2, B - 2, R - 2, T, P::Face);
    }

    // Pressed takes precedence over default for these three pens: a is the outer top and left, m
    // the line inside it, c the outer bottom and right.
    const P a = state.pressed ? P::Shadow : state.isDefault ? P::DarkShadow : P::Shadow;
    const P m = state.pressed ? P::Face : P::Highlight;
    const P c = state.pressed ? P::Shadow : P::DarkShadow;
    add(L, B - 3, L, T + 1, a);
    add(L + 1, T + 1, L + 2, T + 1, a);
    add(L + 2, T, R - 2, T, a);
    add(L + 1, B - 3, L + 1, T + 1, m);
    add(L + 2, T + 1, R - 2, T + 1, m);
    add(L + 1, B - 2, L + 2, B - 2, c);
    add(L + 2, B - 1, R - 2, B - 1, c);
    add(R - 2, B - 2, R - 1, B - 2, c);
    add(R - 1, B - 3, R - 1, T + 1, c);
    add(R - 2, T + 1, R - 1, T + 1, c);

    // This inner bottom and right edge covers Face pixels added above, so it has to follow them.
    if (state.pressed || state.isDefault || state.hot) {
        const P e = state.pressed ? P::Highlight : P::Shadow;
        add(L + 2, B - 2, R - 2, B - 2, e);
        add(R - 3, B - 3, R - 1, B - 3, e);
        add(R - 2, B - 3, R - 2, T + 1, e);
    }

    // Each corner gives three pixels back to the face colour, leaving the diagonal one at (L + 1,
    // T + 1) as frame, which rounds the outline.
    add(L, T + 1, L, T - 1, P::Face);
    add(L, T, L + 2, T, P::Face);
    add(R - 2, T, R, T, P::Face);
    add(R - 1, T, R - 1, T + 2, P::Face);
    add(R - 1, B - 2, R - 1, B, P::Face);
    add(R - 2, B - 1, R, B - 1, P::Face);
    add(L, B - 1, L + 2, B - 1, P::Face);
    add(L, B - 2, L, B, P::Face);
    return lines;
}
