// The arithmetic of the library's drawing helpers, apart from any painting:
// where a bitmap goes in a rectangle, the shape of a pie segment and the
// palette of a device-independent bitmap. The painting itself lives with
// the widgets (uiframework/desktop/DrawHelpers.h).
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/Geometry.h"

// Placement flags of a bitmap in a rectangle: the low two bits place it
// horizontally, the next two vertically.
enum BitmapAlign : unsigned {
    kBitmapAlignLeft = 0,      // at the left edge
    kBitmapAlignHCenter = 1,   // (left + right - width) / 2
    kBitmapAlignRight = 2,     // right edge minus width
    kBitmapAlignHZero = 3,     // x = 0
    kBitmapAlignTop = 0,
    kBitmapAlignVCenter = 4,
    kBitmapAlignBottom = 8,
    kBitmapAlignVZero = 12,
};

// Top-left corner of a width × height bitmap placed in rect by the flags.
CPoint AlignInRect(const CRect& rect, int width, int height, unsigned flags);

// A pie segment: a circle in a rectangle with the part from twelve o'clock
// clockwise to fraction × 360 degrees filled.
struct PieSegmentGeometry {
    // The circle's bounding box: the squared rectangle, its height times
    // the aspect ratio.
    CRect ellipse;
    int radius = 0;
    CPoint twelve;  // twelve o'clock on the outline
    CPoint end;     // where the filled part ends
    // False when nothing is filled: the end point falls on twelve o'clock
    // and the fraction is at most a half.
    bool drawPie = false;
};

// aspect: the device's vertical pixels per inch divided by its horizontal
// ones. The rectangle is squared first: an even width loses its right
// column and the height follows it; an odd width with an even height loses
// the bottom row and the width follows; both odd stay as they are.
PieSegmentGeometry ComputePieSegment(const CRect& rect, double fraction, double aspect);

// One colour of a bitmap palette.
struct PaletteEntry {
    uint8_t red = 0;
    uint8_t green = 0;
    uint8_t blue = 0;
    uint8_t flags = 0;
    friend bool operator==(const PaletteEntry&, const PaletteEntry&) = default;
};

// The palette of a device-independent bitmap, given from its 40-byte
// information header on (colour table included): 2^bits entries for up to
// 8 bits per pixel, taken from the colour table after the header; empty
// with a count of 0 above 8 bits. A header or table cut short also gives
// an empty palette and 0.
std::vector<PaletteEntry> CreateDIBPalette(const uint8_t* dib, size_t size, int& colourCount);
