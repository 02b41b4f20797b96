// Placing a bitmap in a rectangle, the shape of a pie segment and the
// palette of a device-independent bitmap.
#include <gtest/gtest.h>

#include "foundation/env/DrawGeometry.h"

namespace {

TEST(DrawGeometryTest, BitmapsArePlacedByTheFlags) {
    const CRect rect(10, 20, 110, 70);
    struct Case {
        const char* name;
        unsigned flags;
        CPoint expected;
    };
    const Case cases[] = {
        {"top left", kBitmapAlignLeft | kBitmapAlignTop, CPoint(10, 20)},
        {"centred both ways", kBitmapAlignHCenter | kBitmapAlignVCenter, CPoint(50, 40)},
        {"right and bottom", kBitmapAlignRight | kBitmapAlignBottom, CPoint(90, 60)},
        {"at zero", kBitmapAlignHZero | kBitmapAlignVZero, CPoint(0, 0)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(AlignInRect(rect, 20, 10, c.flags), c.expected);
    }
}

TEST(DrawGeometryTest, APieIsSquaredAndEndsWhereTheFractionTurns) {
    // An even width loses a column and the height follows it.
    const PieSegmentGeometry quarter = ComputePieSegment(CRect(0, 0, 100, 60), 0.25, 1.0);
    EXPECT_EQ(quarter.ellipse, CRect(0, 0, 99, 99));
    EXPECT_EQ(quarter.radius, 49);
    EXPECT_EQ(quarter.twelve, CPoint(49, 0));
    EXPECT_EQ(quarter.end, CPoint(98, 49));  // three o'clock
    EXPECT_TRUE(quarter.drawPie);

    // An odd width with an even height loses a row and the width follows.
    EXPECT_EQ(ComputePieSegment(CRect(0, 0, 51, 40), 0.5, 1.0).ellipse, CRect(0, 0, 39, 39));
    // Both odd stay as they are; the aspect ratio stretches the height.
    EXPECT_EQ(ComputePieSegment(CRect(5, 5, 26, 36), 0.5, 2.0).ellipse, CRect(5, 5, 26, 67));

    const PieSegmentGeometry none = ComputePieSegment(CRect(0, 0, 41, 41), 0.0, 1.0);
    EXPECT_EQ(none.end, none.twelve);
    EXPECT_FALSE(none.drawPie);
    const PieSegmentGeometry full = ComputePieSegment(CRect(0, 0, 41, 41), 1.0, 1.0);
    EXPECT_EQ(full.end, full.twelve);
    EXPECT_TRUE(full.drawPie);
    // Too little to move the end point off twelve o'clock.
    EXPECT_FALSE(ComputePieSegment(CRect(0, 0, 41, 41), 0.001, 1.0).drawPie);
}

std::vector<uint8_t> InfoHeader(int bits, int tableEntries) {
    std::vector<uint8_t> dib(40 + 4 * static_cast<size_t>(tableEntries), 0);
    dib[0] = 40;
    dib[14] = static_cast<uint8_t>(bits);
    for (int i = 0; i < tableEntries; ++i) {
        dib[40 + 4 * i] = static_cast<uint8_t>(i);           // blue
        dib[40 + 4 * i + 1] = static_cast<uint8_t>(i * 2);   // green
        dib[40 + 4 * i + 2] = static_cast<uint8_t>(i * 3);   // red
        dib[40 + 4 * i + 3] = 0xAA;                          // reserved
    }
    return dib;
}

TEST(DrawGeometryTest, PalettesComeFromTheColourTable) {
    int count = -1;
    const std::vector<uint8_t> trueColour = InfoHeader(24, 0);
    EXPECT_TRUE(CreateDIBPalette(trueColour.data(), trueColour.size(), count).empty());
    EXPECT_EQ(count, 0);

    const std::vector<uint8_t> fourBit = InfoHeader(4, 16);
    const std::vector<PaletteEntry> palette = CreateDIBPalette(fourBit.data(), fourBit.size(), count);
    EXPECT_EQ(count, 16);
    ASSERT_EQ(palette.size(), 16u);
    EXPECT_EQ(palette[5], (PaletteEntry{15, 10, 5, 0}));

    // A table cut short is no palette, and nothing is read past it.
    const std::vector<uint8_t> cut = InfoHeader(8, 16);
    EXPECT_TRUE(CreateDIBPalette(cut.data(), cut.size(), count).empty());
    EXPECT_EQ(count, 0);
}

}  // namespace
