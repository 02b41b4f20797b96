/*
 * Computes bitmap positions, pie outlines and bitmap palettes from plain numbers and bytes,
 * without painting or shared state.
 */
#include "foundation/env/DrawGeometry.h"

#include <cmath>
#include <numbers>

namespace {

constexpr size_t kInfoHeaderSize = 40;
constexpr size_t kBitCountOffset = 14;

// Looks at the two lowest bits only, so AlignInRect can pass the flags unmasked, and shifted by
// two for the vertical part. Centring 20 in 10 to 110 gives (10 + 110 - 20) / 2 = 50.
int Place(unsigned mode, int low, int high, int size) {
    switch (mode & 3) {
        case 1: return (low + high - size) / 2;
        case 2: return high - size;
        case 3: return 0;
        default: return low;
    }
}

}  // namespace

CPoint AlignInRect(const CRect& rect, int width, int height, unsigned flags) {
    return CPoint(Place(flags, rect.left, rect.right, width), Place(flags >> 2, rect.top, rect.bottom, height));
}

PieSegmentGeometry ComputePieSegment(const CRect& rect, double fraction, double aspect) {
    CRect r = rect;
    const int width = r.Width();
    const int height = r.Height();
    // A rectangle 100 wide becomes 99 by 99, whatever its height was, with radius 49.
    if (width % 2 == 0) {
        r.right -= 1;
        r.bottom = r.top + r.Width();
    } else if (height % 2 == 0) {
        r.bottom -= 1;
        r.right = r.left + r.Height();
    }
    PieSegmentGeometry pie;
    pie.radius = r.Width() / 2;
    const int drawnHeight = static_cast<int>(r.Height() * aspect);
    pie.ellipse = CRect(r.left, r.top, r.right, r.top + drawnHeight);
    pie.twelve = CPoint(r.left + pie.radius, r.top);
    const double angle = fraction * 2.0 * std::numbers::pi;
    const double radius = pie.radius;
    pie.end = CPoint(r.left + static_cast<int>(radius + radius * std::sin(angle) + 0.5),
                     r.top + static_cast<int>((radius - radius * std::cos(angle) + 0.5) * aspect));
    // A full circle also ends at twelve o'clock; the fraction tells it from an empty one.
    pie.drawPie = !(pie.end == pie.twelve) || fraction > 0.5;
    return pie;
}

std::vector<PaletteEntry> CreateDIBPalette(const uint8_t* dib, size_t size, int& colourCount) {
    colourCount = 0;
    if (!dib || size < kInfoHeaderSize) return {};
    // The bit count is stored low byte first.
    const int bits = dib[kBitCountOffset] | (dib[kBitCountOffset + 1] << 8);
    if (bits > 8) return {};
    // At 8 bits this is 256 colours, so at least 40 + 4 * 256 = 1064 bytes are needed.
    const size_t count = size_t{1} << bits;
    // The colour table holds blue, green, red and a reserved byte per colour.
    if (size < kInfoHeaderSize + 4 * count) return {};
    std::vector<PaletteEntry> palette(count);
    for (size_t i = 0; i < count; ++i) {
        const uint8_t* quad = dib + kInfoHeaderSize + 4 * i;
        palette[i] = PaletteEntry{quad[2], quad[1], quad[0], 0};
    }
    colourCount = static_cast<int>(count);
    return palette;
}
