// The picture control and the bitmap drawn at one end of a rectangle: the
// placement rules without a window, loading from files, and a dialog with
// a picture (tests/picture_control.png).
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <iterator>

#include "TempFolder.h"
#include "uiframework/DialogFixtures.h"
#include "uiframework/controls/PictureCtrl.h"
#include "uiframework/dialog/PDialog.h"

namespace {

// Checks the picture control in three stages: the placement arithmetic as plain functions, then
// loading and drawing with no dialog, then a control attached to a dialog. Test pictures are
// generated into a temporary folder and read back through the control, so the sizes and colours
// expected later are known exactly. The dialog test reuses the placement function to work out
// where the picture should lie, so it relies on the placement table above it being right.
TEST(PicturePlacement, PicturesKeepTheirSizeOrShrinkToFit) {
    struct PlaceCase {
        const char* name;
        int widthHiMetric, heightHiMetric;
        bool toScreen;
        QRect rect;
        int alignment;
        QRect placed;
    };
    // Sizes come in hundredths of a millimetre, 2540 to the inch. At 96 dpi the first case is 96
    // pixels, centred at (200 - 96) / 2 = 52. 10583 by 7938 is about 400 by 300 pixels and is
    // halved to fit. In the last case 48 by 192 must fit a height of 96, so the width halves too,
    // to 24.
    const PlaceCase cases[] = {
        {"one inch on a 96-dpi screen, centred", 2540, 2540, true, QRect(0, 0, 200, 200), kPictureCentered,
         QRect(52, 52, 96, 96)},
        {"twice as wide and as high: half the size", 10583, 7938, true, QRect(10, 20, 200, 150), kPictureCentered,
         QRect(10, 20, 200, 150)},
        {"printing counts twips", 2540, 1270, false, QRect(0, 0, 5000, 5000), kPictureLeft | kPictureTop,
         QRect(0, 0, 1440, 720)},
        {"right and bottom", 2540, 2540, true, QRect(0, 0, 200, 100), kPictureRight | kPictureBottom,
         QRect(104, 4, 96, 96)},
        {"only too high: both sides shrink", 1270, 5080, true, QRect(0, 0, 300, 96), kPictureLeft | kPictureTop,
         QRect(0, 0, 24, 96)},
    };
    for (const PlaceCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(PlacePicture(c.widthHiMetric, c.heightHiMetric, 96, 96, c.toScreen, c.rect, c.alignment), c.placed);
    }
}

// The right edge counts as left plus width, 200, not QRect::right(), which is 199. At the right
// end 200 - 5 - 16 = 179, at the left end 100 + 5 = 105.
TEST(PicturePlacement, ABitmapSitsFivePixelsInFromItsEnd) {
    const QRect tab(100, 0, 100, 20);  // from 100 to 200
    EXPECT_EQ(BitmapLeftInRect(tab, 16, false), 179);
    EXPECT_EQ(BitmapLeftInRect(tab, 16, true), 105);
}

TEST(PictureLoading, OnlyWholeReadablePicturesLoad) {
    TempFolder temp;
    QImage image(40, 20, QImage::Format_RGB32);
    image.fill(Qt::darkGreen);
    ASSERT_TRUE(image.save(QString::fromStdString(temp.Native("bild.png")), "PNG"));
    temp.Write("trasig.png", "inte en bild");
    temp.Write("tom.png", "");

    CPPictureCtrl picture;
    // The control takes its path in Windows-1252, while QImage::save above gets a QString made
    // from the native form of the same folder.
    EXPECT_TRUE(picture.LoadFile((temp.Cp1252() + "bild.png").c_str()));
    EXPECT_EQ(picture.GetPicture().size(), QSize(40, 20));
    // A failed load leaves no picture behind.
    struct LoadCase {
        const char* name;
        CString path;
    };
    const LoadCase failures[] = {
        {"no path", ""},
        {"a missing file", temp.Cp1252() + "saknas.png"},
        {"data no reader takes", temp.Cp1252() + "trasig.png"},
        {"an empty file", temp.Cp1252() + "tom.png"},
        {"a folder", temp.Cp1252()},
    };
    for (const LoadCase& c : failures) {
        SCOPED_TRACE(c.name);
        // A good picture is loaded before each failure. Without it HasPicture would be false from
        // the start and would not show that the failed load dropped the old picture.
        ASSERT_TRUE(picture.LoadFile((temp.Cp1252() + "bild.png").c_str()));
        EXPECT_FALSE(picture.LoadFile(c.path.c_str()));
        EXPECT_FALSE(picture.HasPicture());
    }
}

TEST(PictureLoading, DrawingForPrintingUsesTwips) {
    TempFolder temp;
    QImage image(96, 48, QImage::Format_RGB32);
    image.fill(Qt::blue);
    image.setDotsPerMeterX(3780);  // 96 dots per inch
    image.setDotsPerMeterY(3780);
    ASSERT_TRUE(image.save(QString::fromStdString(temp.Native("tum.png")), "PNG"));
    CPPictureCtrl picture;
    ASSERT_TRUE(picture.LoadFile((temp.Cp1252() + "tum.png").c_str()));
    // 3780 dots per metre is slightly more than 96 dpi, so 96 dots come to about 2539.7 rather
    // than 2540, hence the tolerance.
    EXPECT_NEAR(picture.GetHiMetricSize().width(), 2540, 2);
    // A page measured in twips: the picture one inch wide, 1440 units.
    QImage page(2000, 1000, QImage::Format_RGB32);
    page.fill(Qt::white);
    QPainter painter(&page);
    picture.Draw(painter, kPictureLeft | kPictureTop, false, QRect(0, 0, 2000, 1000));
    painter.end();
    // The picture covers 1440 by 720 units from the top left corner. One point lies just inside
    // the lower right corner, one just past the right edge and one just below the bottom.
    EXPECT_EQ(page.pixelColor(1430, 700), QColor(Qt::blue));
    EXPECT_EQ(page.pixelColor(1450, 700), QColor(Qt::white));
    EXPECT_EQ(page.pixelColor(700, 730), QColor(Qt::white));
}

enum PictureDialogId : int { IDC_PICTURE_FRAME = 4301, IDC_PICTURE_TEXT = 4302 };

const DlgItem kPictureItems[] = {
    {IDC_PICTURE_TEXT, DlgItemKind::Static, "Koncernens logotyp:", 7, 7, 150, 9, 0},
    {IDC_PICTURE_FRAME, DlgItemKind::Static, "", 7, 20, 180, 80, 0},
    {IDOK, DlgItemKind::DefPushButton, "OK", 137, 106, 50, 14, DIS_TABSTOP},
};
const DlgTemplate kPictureTemplate{4300, "Logotyp", 194, 127, 0, kPictureItems,
                                   static_cast<int>(std::size(kPictureItems))};

TEST(PictureLoading, ADialogShowsThePictureCentredAndShrunk) {
    TempFolder temp;
    // A picture larger than the control: a wide coloured band with a frame.
    QImage image(600, 200, QImage::Format_RGB32);
    image.fill(QColor(0, 70, 140));
    {
        // The painter lives in its own block so that it has finished before the image is saved.
        // The second rectangle puts the background colour back in the middle, which is the colour
        // looked for at the centre.
        QPainter p(&image);
        p.fillRect(QRect(20, 20, 560, 160), QColor(240, 200, 40));
        p.fillRect(QRect(60, 60, 480, 80), QColor(0, 70, 140));
    }
    ASSERT_TRUE(image.save(QString::fromStdString(temp.Native("logo.png")), "PNG"));

    CPDialog dialog(kPictureTemplate);
    dialog.Create();
    auto* picture = new CPPictureCtrl;
    ASSERT_TRUE(picture->Attach(&dialog, IDC_PICTURE_FRAME));
    ASSERT_TRUE(picture->LoadFile((temp.Cp1252() + "logo.png").c_str()));
    ShowActive(dialog);
    const QImage shot = dialog.grab().toImage();
    ASSERT_TRUE(shot.save(QStringLiteral(SAMTRAK_TEST_BINARY_DIR "/picture_control.png"), "PNG"));
    // Shrunk to the control's width, centred vertically: the band's middle
    // is in the picture's colour, above and below it the dialog's.
    const QRect frame = picture->geometry();
    // The expected place is worked out from the control's own resolution and size, so the test
    // holds on screens with another dpi.
    const QRect placed = PlacePicture(picture->GetHiMetricSize().width(), picture->GetHiMetricSize().height(),
                                      picture->logicalDpiX(), picture->logicalDpiY(), true, picture->rect(),
                                      kPictureCentered);
    EXPECT_EQ(placed.width(), frame.width());
    EXPECT_LT(placed.height(), frame.height());
    // The grabbed image is in device pixels but the geometry in logical ones, so points are
    // multiplied by the ratio before a pixel is read.
    const qreal ratio = shot.devicePixelRatio();
    // The placed rectangle is relative to the control; adding the frame's corner gives a point in
    // the dialog.
    const QPoint middle = frame.topLeft() + placed.center();
    EXPECT_EQ(shot.pixelColor(QPointF(middle * ratio).toPoint()), QColor(0, 70, 140));
    // One pixel below the control's top edge lies in the margin that vertical centring leaves, so
    // the picture's colour there would mean a wrong place or size.
    EXPECT_NE(shot.pixelColor(QPointF((frame.topLeft() + QPoint(frame.width() / 2, 1)) * ratio).toPoint()),
              QColor(0, 70, 140));
    dialog.DestroyWindow();
}

}  // namespace
