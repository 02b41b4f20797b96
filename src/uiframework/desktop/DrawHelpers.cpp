/*
 * Paints bitmaps and pie segments through QPainter and reads bitmap resources. The transparent
 * drawing functions share two paths: for colour 0 PlainCopy overwrites the target, otherwise
 * MaskedCopy clears the matching pixels in a copy and the result is blended over the target.
 * DrawBitmapInRect joins loading, alignment and drawing. Painter settings changed on the way are
 * put back, and the only state kept between calls is the pair of hand cursor flags.
 */
#include "uiframework/desktop/DrawHelpers.h"

#include <algorithm>
#include <cmath>
#include <string>

#include <QFile>
#include <QGuiApplication>
#include <QPainter>
#include <QScreen>

#include "foundation/env/Units.h"
#include "uiframework/text/QtText.h"

namespace {

// Size of the file header that opens a .bmp file; the bitmap's info header follows it.
constexpr int kBitmapFileHeaderSize = 14;

bool g_handCursorTried = false;
bool g_hasHandCursor = false;

// The area of the source with the transparent colour's pixels made fully
// transparent.
QImage MaskedCopy(const QImage& source, const QRect& area, COLORREF transparent) {
    // ARGB32 stores one QRgb per pixel, which the cast of the scan line below relies on. The
    // caller's image is not changed.
    QImage part = source.copy(area).convertToFormat(QImage::Format_ARGB32);
    // COLORREF has red in its low byte and QRgb has blue there, so the colour is converted before
    // comparing: red is 0x0000FF in the first and 0xFF0000 in the second. Alpha is left out on
    // both sides.
    const QRgb key = ToQColor(transparent).rgb() & 0xFFFFFF;
    for (int y = 0; y < part.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(part.scanLine(y));
        for (int x = 0; x < part.width(); ++x)
            if ((line[x] & 0xFFFFFF) == key) line[x] = 0;
    }
    return part;
}

// A plain copy replaces the target's pixels, as a bit-block copy does.
void PlainCopy(QPainter& target, const QRect& to, const QImage& source, const QRect& from) {
    // The Source mode writes the alpha of the image too, where the usual mode would blend it with
    // the target.
    const QPainter::CompositionMode mode = target.compositionMode();
    target.setCompositionMode(QPainter::CompositionMode_Source);
    target.drawImage(to, source, from);
    target.setCompositionMode(mode);
}

// Without a QGuiApplication there is no screen to ask; the answer 96 then leaves lengths unscaled.
int ScreenDpi(bool horizontal) {
    const QScreen* screen = qobject_cast<QGuiApplication*>(QCoreApplication::instance())
                                ? QGuiApplication::primaryScreen()
                                : nullptr;
    if (!screen) return 96;
    return static_cast<int>(std::lround(horizontal ? screen->logicalDotsPerInchX() : screen->logicalDotsPerInchY()));
}

}  // namespace

bool LoadHandCursor() {
    if (!g_handCursorTried) {
        g_handCursorTried = true;
        // Every platform Qt runs on has the pointing hand.
        g_hasHandCursor = true;
    }
    return g_hasHandCursor;
}

QCursor GetHandCursor() { return QCursor(LoadHandCursor() ? Qt::PointingHandCursor : Qt::ArrowCursor); }

void DrawTransparent(QPainter& target, int x, int y, int width, int height, const QImage& source,
                     COLORREF transparent) {
    const QRect area(0, 0, width, height);
    if (transparent == 0) {
        PlainCopy(target, QRect(x, y, width, height), source, area);
        return;
    }
    target.drawImage(QPoint(x, y), MaskedCopy(source, area, transparent));
}

void DrawTransparentStretched(QPainter& target, int x, int y, int width, int height, const QImage& source,
                              int sourceX, int sourceY, int sourceWidth, int sourceHeight, COLORREF transparent) {
    const QRect to(x, y, width, height);
    const QRect from(sourceX, sourceY, sourceWidth, sourceHeight);
    if (transparent == 0) {
        PlainCopy(target, to, source, from);
        return;
    }
    // The mask comes before the stretching: smoothing could mix the transparent colour with its
    // neighbours, and the exact comparison would then miss those pixels.
    target.drawImage(to, MaskedCopy(source, from, transparent));
}

void DrawTransparentScaled(QPainter& target, int x, int y, int width, int height, const QImage& source,
                           int sourceWidth, int sourceHeight, COLORREF transparent) {
    // The limit means that a source is enlarged but never shrunk: 16 pixels on a width of 32 are
    // doubled, while of 32 pixels on a width of 16 only the left 16 are drawn, at their own size.
    DrawTransparentStretched(target, x, y, width, height, source, 0, 0, std::min(sourceWidth, width),
                             std::min(sourceHeight, height), transparent);
}

int DrawBitmapInRect(QPainter& painter, const QRect& rect, unsigned bitmapId, unsigned flags, COLORREF transparent) {
    painter.fillRect(rect, ToQColor(GetSysColor(COLOR_BTNFACE)));
    const QImage bitmap = LoadResourceDIB(bitmapId);
    if (bitmap.isNull()) return 0;
    // Built from width and height because QRect::right() is the last column inside: left 10 and
    // width 20 give 29 there, but CRect needs 30.
    const CRect area(rect.left(), rect.top(), rect.left() + rect.width(), rect.top() + rect.height());
    const CPoint at = AlignInRect(area, bitmap.width(), bitmap.height(), flags);
    DrawTransparent(painter, at.x, at.y, bitmap.width(), bitmap.height(), bitmap, transparent);
    return bitmap.width();
}

void DrawPieSegment(QPainter& painter, const QRect& rect, double fraction, COLORREF colour) {
    const QPaintDevice* device = painter.device();
    // Height to width ratio of the device's dots, handed to ComputePieSegment; 1.0 when no
    // resolution is known.
    const double aspect = device && device->logicalDpiX() > 0
                              ? static_cast<double>(device->logicalDpiY()) / device->logicalDpiX()
                              : 1.0;
    const CRect area(rect.left(), rect.top(), rect.left() + rect.width(), rect.top() + rect.height());
    const PieSegmentGeometry pie = ComputePieSegment(area, fraction, aspect);
    const QRect ellipse(pie.ellipse.left, pie.ellipse.top, pie.ellipse.Width(), pie.ellipse.Height());
    painter.drawEllipse(ellipse);
    // The outline is already drawn at this point, so a segment not worth drawing still leaves the
    // ellipse.
    if (!pie.drawPie) return;
    const QBrush previous = painter.brush();
    painter.setBrush(ToQColor(colour));
    // Qt counts sixteenths of a degree, counter-clockwise from three
    // o'clock: start at twelve and turn clockwise.
    const int span = static_cast<int>(std::lround(std::clamp(fraction, 0.0, 1.0) * 360.0 * 16.0));
    // 90 * 16 is twelve o'clock, and a negative span runs clockwise. A fraction of 0.25 gives 1440
    // sixteenths, a quarter turn ending at three o'clock.
    painter.drawPie(ellipse, 90 * 16, -span);
    painter.setBrush(previous);
}

QImage LoadResourceDIB(const char* name, std::vector<PaletteEntry>* palette) {
    // Cleared before anything can fail, so a caller's vector never keeps the colours of an earlier
    // bitmap.
    if (palette) palette->clear();
    if (!name || !*name) return QImage();
    const QString base = QStringLiteral(":/bitmaps/") + ToQString(name);
    // Tries the bare name first, then the two endings. A file that opens but cannot be decoded
    // does not end the search.
    for (const QString& path : {base, base + QStringLiteral(".bmp"), base + QStringLiteral(".png")}) {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly)) continue;
        const QByteArray bytes = file.readAll();
        QImage image;
        if (!image.loadFromData(bytes)) continue;
        // Only a .bmp has a colour table to read here; a .png leaves the palette empty. The size
        // check ensures that bytes remain after the file header.
        if (palette && bytes.startsWith("BM") && bytes.size() > kBitmapFileHeaderSize) {
            int count = 0;
            *palette = CreateDIBPalette(reinterpret_cast<const uint8_t*>(bytes.constData()) + kBitmapFileHeaderSize,
                                        static_cast<size_t>(bytes.size() - kBitmapFileHeaderSize), count);
        }
        return image;
    }
    return QImage();
}

// The number in decimal is the resource's name: 693 looks for ":/bitmaps/693" and its two endings.
QImage LoadResourceDIB(unsigned id, std::vector<PaletteEntry>* palette) {
    return LoadResourceDIB(std::to_string(id).c_str(), palette);
}

// Each direction uses its own resolution, as the two can differ: at 144 dpi a length of 10 becomes
// 15.
int ScaleToScreenX(int length) { return ScaleFrom96Dpi(length, ScreenDpi(true)); }
int ScaleToScreenY(int length) { return ScaleFrom96Dpi(length, ScreenDpi(false)); }
