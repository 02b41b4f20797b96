// What an owner-drawn button (CPButton, PButton.h) reads from its window
// text and how it places its content, without a window.
//
// The first line of the window text is the caption; what follows the first
// line feed is the tooltip. A coded first line has at least five
// characters with '_' as the second and the fifth: "B_LC_open|open_grey:&Öppna"
//   - the first character is the look: 'S' or 's' no frame, any other a
//     framed button; a lower-case letter draws the bitmaps with magenta
//     transparent, any other character draws them opaque;
//   - the third ('L' or 'l') puts the bitmap left of the caption ('l' at the
//     left edge, 2 pixels before the caption; 'L' two blanks before the
//     caption), any other above it;
//   - the fourth ('C' or 'c') centres bitmap and caption together;
//   - after the second '_' come the bitmap names up to the first ':' (the
//     normal picture, then after '|' the one for the disabled state) and the
//     caption after it; without ':' the caption is empty.
// Of the caption and of the bitmap part at most 100 characters are used.
#pragma once

#include <vector>

#include "platform/CString.h"
#include "platform/Geometry.h"

inline constexpr int kButtonTextPartMax = 100;

struct PButtonText {
    bool coded = false;
    char look = 0;        // first character of a coded text
    char placement = 0;   // third character
    char centring = 0;    // fourth character
    CString bitmap;       // the normal picture; empty: none
    CString disabledBitmap;
    CString caption;      // with its '&' mnemonic marks
    bool hasToolTip = false;
    CString toolTip;      // at most 1000 characters

    bool IsFramed() const { return !(coded && (look == 'S' || look == 's')); }
    bool IsTransparent() const { return coded && look >= 'a' && look <= 'z'; }
    bool IsBitmapLeft() const { return placement == 'L' || placement == 'l'; }
    bool IsBitmapAtEdge() const { return placement == 'l'; }
    bool IsCentred() const { return centring == 'C' || centring == 'c'; }
};

PButtonText ParseButtonText(const CString& windowText);

// Where bitmap and caption go inside the item rectangle (pixels, right and
// bottom outside). An empty size means "none".
struct ButtonContentLayout {
    CRect bitmap;
    CRect caption;
};

ButtonContentLayout LayoutButtonContent(const CRect& item, const PButtonText& text, const CSize& captionSize,
                                        const CSize& bitmapSize, int blankWidth);

// The 3-D frame of a framed button, line by line on the item rectangle
// (right and bottom just outside it); each line runs from its first point up
// to, not including, its second.
enum class ButtonPen { Face, Shadow, Highlight, DarkShadow };

struct ButtonFrameLine {
    int x1, y1, x2, y2;
    ButtonPen pen;
};

struct ButtonFrameState {
    bool pressed = false;     // sunken
    bool isDefault = false;   // the default outline
    bool hot = false;         // the mouse is over it
};

std::vector<ButtonFrameLine> ButtonFrameLines(const CRect& item, const ButtonFrameState& state);
