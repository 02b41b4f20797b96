// Transparent copies, a bitmap placed in a rectangle, a pie segment, bitmap
// resources with their palettes and screen scaling.
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QPainter>
#include <QScreen>

#include "foundation/env/Units.h"
#include "uiframework/desktop/DrawHelpers.h"

namespace {

const QColor kGreen(0, 200, 0);
const QColor kMagentaQ(255, 0, 255);
const QColor kRed(255, 0, 0);

// RGB32 has no alpha, so each pixel read back is an opaque colour that can be compared directly.
QImage Filled(int w, int h, const QColor& colour) {
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(colour);
    return image;
}

// A 4 × 4 source: magenta left half, red right half.
QImage Source() {
    QImage image(4, 4, QImage::Format_RGB32);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x) image.setPixelColor(x, y, x < 2 ? kMagentaQ : kRed);
    return image;
}

// Zero means no transparent colour rather than black, so the magenta half is copied too. The 4 × 4
// copy at (1, 1) covers 1 to 4 in both directions, which leaves (0, 0) and (5, 5) green.
TEST(DrawHelpersTest, ColourZeroIsAPlainCopy) {
    QImage target = Filled(6, 6, kGreen);
    {
        // The inner block ends the painter, and so finishes the drawing, before the pixels are
        // read.
        QPainter painter(&target);
        DrawTransparent(painter, 1, 1, 4, 4, Source(), 0);
    }
    EXPECT_EQ(target.pixelColor(1, 1), kMagentaQ);
    EXPECT_EQ(target.pixelColor(4, 4), kRed);
    EXPECT_EQ(target.pixelColor(0, 0), kGreen);
    EXPECT_EQ(target.pixelColor(5, 5), kGreen);
}

TEST(DrawHelpersTest, TheTransparentColourLeavesTheTargetAsItWas) {
    QImage target = Filled(6, 6, kGreen);
    {
        QPainter painter(&target);
        DrawTransparent(painter, 1, 1, 4, 4, Source(), kMagenta);
    }
    EXPECT_EQ(target.pixelColor(1, 1), kGreen);
    // This is source pixel (1, 3), the last magenta column; (3, 1) below is source (2, 0), the
    // first red one.
    EXPECT_EQ(target.pixelColor(2, 4), kGreen);
    EXPECT_EQ(target.pixelColor(3, 1), kRed);
    EXPECT_EQ(target.pixelColor(4, 4), kRed);
    // Only the top-left width × height of the source is taken.
    QImage small = Filled(6, 6, kGreen);
    {
        QPainter painter(&small);
        DrawTransparent(painter, 0, 0, 3, 2, Source(), kMagenta);
    }
    // Columns 0 to 2 and rows 0 to 1 are drawn. Column 3 and row 2 exist in the source but lie
    // outside the 3 × 2 asked for, so they stay green.
    EXPECT_EQ(small.pixelColor(2, 1), kRed);
    EXPECT_EQ(small.pixelColor(3, 1), kGreen);
    EXPECT_EQ(small.pixelColor(2, 2), kGreen);
}

TEST(DrawHelpersTest, StretchedCopiesMaskBeforeTheyStretch) {
    QImage target = Filled(8, 8, kGreen);
    {
        QPainter painter(&target);
        // The source's middle 2 × 2 (one magenta, one red column) onto 8 × 8.
        DrawTransparentStretched(painter, 0, 0, 8, 8, Source(), 1, 1, 2, 2, kMagenta);
    }
    // Two source columns over eight target columns give four each: 0 to 3 stay green, 4 to 7 turn
    // red. The checks at 3 and 4 sit on either side of the seam, where stretching first could
    // blend magenta with red into a colour the mask no longer matches.
    EXPECT_EQ(target.pixelColor(1, 6), kGreen);
    EXPECT_EQ(target.pixelColor(3, 3), kGreen);
    EXPECT_EQ(target.pixelColor(4, 3), kRed);
    EXPECT_EQ(target.pixelColor(7, 7), kRed);

    QImage plain = Filled(8, 8, kGreen);
    {
        QPainter painter(&plain);
        // Here the whole 4 × 4 source is used, so each source pixel covers 2 × 2 target pixels.
        DrawTransparentScaled(painter, 0, 0, 8, 8, Source(), 4, 4, 0);
    }
    EXPECT_EQ(plain.pixelColor(0, 0), kMagentaQ);
    EXPECT_EQ(plain.pixelColor(7, 7), kRed);
}

TEST(DrawHelpersTest, ABitmapIsCentredInItsRectangle) {
    QImage target = Filled(20, 16, kGreen);
    int width = -1;
    {
        QPainter painter(&target);
        // Centring gives (20 - 8) / 2 = 6 and (16 - 6) / 2 = 5. The bitmap therefore covers 6 to
        // 13 across and 5 to 10 down, and the checks below take both outer corners and the pixels
        // just inside them.
        width = DrawBitmapInRect(painter, QRect(0, 0, 20, 16), 9101, kBitmapAlignHCenter | kBitmapAlignVCenter, kMagenta);
    }
    EXPECT_EQ(width, 8);
    const QColor face = ToQColor(GetSysColor(COLOR_BTNFACE));
    // The 8 × 6 bitmap sits at (6, 5); its magenta border lets the face show.
    EXPECT_EQ(target.pixelColor(0, 0), face);
    EXPECT_EQ(target.pixelColor(6, 5), face);
    EXPECT_EQ(target.pixelColor(7, 6), kRed);
    EXPECT_EQ(target.pixelColor(8, 7), QColor(0, 0, 255));
    EXPECT_EQ(target.pixelColor(12, 9), kRed);
    EXPECT_EQ(target.pixelColor(13, 10), face);

    QImage missing = Filled(10, 10, kGreen);
    {
        QPainter painter(&missing);
        // A bitmap that cannot be found gives width 0, yet the rectangle is still filled with the
        // face colour: 2 to 7 in both directions, with (8, 8) just outside.
        EXPECT_EQ(DrawBitmapInRect(painter, QRect(2, 2, 6, 6), 9102, 0, kMagenta), 0);
    }
    EXPECT_EQ(missing.pixelColor(2, 2), face);
    EXPECT_EQ(missing.pixelColor(7, 7), face);
    EXPECT_EQ(missing.pixelColor(8, 8), kGreen);
}

TEST(DrawHelpersTest, ABitmapResourceComesWithItsPalette) {
    std::vector<PaletteEntry> palette;
    const QImage bitmap = LoadResourceDIB(9101, &palette);
    ASSERT_FALSE(bitmap.isNull());
    EXPECT_EQ(bitmap.size(), QSize(8, 6));
    ASSERT_EQ(palette.size(), 16u);
    EXPECT_EQ(palette[1], (PaletteEntry{255, 0, 255, 0}));
    EXPECT_EQ(palette[3], (PaletteEntry{0, 0, 255, 0}));
    EXPECT_TRUE(LoadResourceDIB("9101.bmp").size() == QSize(8, 6));
    // The vector still holds the 16 colours of the first load. A failed load must empty it, so
    // that a caller does not pair old colours with a null image.
    EXPECT_TRUE(LoadResourceDIB("finnsinte", &palette).isNull());
    EXPECT_TRUE(palette.empty());
}

TEST(DrawHelpersTest, PieSegmentsFillFromTwelveOClockClockwise) {
    const QColor fill(0, 0, 200);
    struct Case {
        const char* name;
        double fraction;
        bool upperRight, lowerRight, lowerLeft, upperLeft;
    };
    const Case cases[] = {
        {"nothing", 0.0, false, false, false, false},
        {"a quarter", 0.25, true, false, false, false},
        {"three quarters", 0.75, true, true, true, false},
        {"all", 1.0, true, true, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QImage image = Filled(41, 41, Qt::white);
        {
            QPainter painter(&image);
            DrawPieSegment(painter, QRect(0, 0, 41, 41), c.fraction, RGB(0, 0, 200));
        }
        // The centre is (20, 20) and each probe lies 8 pixels from it in both directions, on the
        // diagonal of its quarter and about 11 pixels out. The fractions are whole quarters, so no
        // straight edge of a segment runs near a probe.
        EXPECT_EQ(image.pixelColor(28, 12) == fill, c.upperRight);
        EXPECT_EQ(image.pixelColor(28, 28) == fill, c.lowerRight);
        EXPECT_EQ(image.pixelColor(12, 28) == fill, c.lowerLeft);
        EXPECT_EQ(image.pixelColor(12, 12) == fill, c.upperLeft);
        // The outline is there whatever the fraction.
        EXPECT_EQ(image.pixelColor(20, 0), QColor(Qt::black));
    }
}

TEST(DrawHelpersTest, LengthsFor96DpiFollowTheScreen) {
    const QScreen* screen = QGuiApplication::primaryScreen();
    ASSERT_NE(screen, nullptr);
    const int dpiX = qRound(screen->logicalDotsPerInchX());
    const int dpiY = qRound(screen->logicalDotsPerInchY());
    // 96 is the base of the scale, so a length of 96 must come out as the screen's own dpi.
    EXPECT_EQ(ScaleToScreenX(96), dpiX);
    EXPECT_EQ(ScaleToScreenY(96), dpiY);
    // Negative lengths must round as MulDivRound does; at 120 dpi, -25 is -31.25 before rounding.
    EXPECT_EQ(ScaleToScreenX(-25), MulDivRound(-25, dpiX, 96));
}

TEST(DrawHelpersTest, TheHandCursorIsLoadedOnce) {
    EXPECT_TRUE(LoadHandCursor());
    EXPECT_EQ(GetHandCursor().shape(), Qt::PointingHandCursor);
    EXPECT_TRUE(LoadHandCursor());
}

}  // namespace
