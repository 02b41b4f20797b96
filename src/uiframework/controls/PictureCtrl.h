// CPPictureCtrl: a control that shows a picture file (any format Qt's
// image readers know; no Windows metafiles), aligned in the control and
// shrunk to fit, never enlarged. The print engine may use a control without
// a window to load a picture and draw it into a page.
//
// DrawBitmapInRect (by name): a bitmap of the program's resources at one
// end of a rectangle, vertically centred; the page tabs draw their pictures
// so.
#pragma once

#include <QImage>
#include <QPointer>
#include <QRect>
#include <QWidget>

#include "platform/CString.h"

class CPDialog;
class QPainter;

// The alignment bits: 0-1 horizontal, 2-3 vertical.
enum PictureAlign : int {
    kPictureLeft = 0,
    kPictureHCenter = 1,
    kPictureRight = 2,
    kPictureTop = 0,
    kPictureVCenter = 4,
    kPictureBottom = 8,
    kPictureCentered = kPictureHCenter | kPictureVCenter,
};

// Where a picture of the size (hundredths of a millimetre) goes in the
// rectangle: on a screen of the resolution (dots per inch) in pixels, for
// printing in twips. A picture larger than the rectangle is shrunk, both
// sides by the same factor, to fit; a smaller one keeps its size.
QRect PlacePicture(int widthHiMetric, int heightHiMetric, int dpiX, int dpiY, bool toScreen, const QRect& rect,
                   int alignment);

// The left edge of a bitmap of the width at one end of the rectangle
// (5 pixels in from that end).
int BitmapLeftInRect(const QRect& rect, int bitmapWidth, bool atLeft);

// Draws the bitmap of the program's resources with that name at one end of
// the rectangle, at its own size, magenta transparent; nothing when there
// is no such bitmap.
void DrawBitmapInRect(const char* bitmapName, QPainter& painter, const QRect& rect, bool atLeft);

class CPPictureCtrl : public QWidget {
    Q_OBJECT
public:
    explicit CPPictureCtrl(QWidget* parent = nullptr);
    ~CPPictureCtrl() override;

    // Takes the place of the dialog's control with the id; the dialog
    // deletes it with its window.
    bool Attach(CPDialog* dialog, int id);
    // Loads the picture file; false (and no picture) for an empty path, a
    // file that cannot be read whole or data no image reader takes.
    bool LoadFile(const char* path);
    void FreePicture();
    bool HasPicture() const { return !m_picture.isNull(); }
    const QImage& GetPicture() const { return m_picture; }
    // The picture's size in hundredths of a millimetre (its own resolution,
    // 96 dots per inch when it names none).
    QSize GetHiMetricSize() const;

    int GetAlignment() const { return m_alignment; }
    void SetAlignment(int alignment);

    // Draws the picture into the rectangle: to the screen in pixels of the
    // painter's device, else in twips (a page of the print engine).
    void Draw(QPainter& painter, int alignment, bool toScreen, const QRect& rect) const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QImage m_picture;
    int m_alignment = kPictureCentered;
    QPointer<CPDialog> m_owner;
};
