/*
 * Loads picture files and paints them fitted into a rectangle, and places the program's small
 * resource bitmaps. A loaded picture goes from pixels to hundredths of a millimetre in
 * GetHiMetricSize, and PlacePicture turns those into device pixels or twips and finds the target
 * rectangle. Draw joins the two steps for whatever painter it is given, and paintEvent calls it
 * for the control itself. Without a picture only the background is painted.
 */
#include "uiframework/controls/PictureCtrl.h"

#include <QBuffer>
#include <QImageReader>
#include <QPaintDevice>
#include <QPainter>
#include <QPaintEvent>
#include <algorithm>
#include <exception>
#include <limits>
#include <vector>

#include "foundation/env/Units.h"
#include "platform/File.h"
#include "uiframework/desktop/DrawHelpers.h"
#include "uiframework/dialog/PDialog.h"

namespace {

constexpr int kHiMetricPerInch = 2540;
constexpr int kTwipsPerInch = 1440;
constexpr int kBitmapInset = 5;
// A picture file larger than this is not read (no picture is that large).
constexpr uint64_t kMaxPictureFileSize = 256u * 1024u * 1024u;

// Reads the whole file; false when it cannot be opened or read to its end.
bool ReadWholeFile(const char* path, QByteArray& data) {
    CFile file;
    // Writers are shut out while the file is open, so the length read below still holds for the
    // Read.
    if (!file.Open(path, CFile::modeRead | CFile::shareDenyWrite)) return false;
    try {
        const uint64_t length = file.GetLength();
        // The upper limit also keeps the length within the unsigned that Read takes.
        if (length == 0 || length > kMaxPictureFileSize) return false;
        data.resize(static_cast<qsizetype>(length));
        const unsigned read = file.Read(data.data(), static_cast<unsigned>(length));
        // A short read would hand the decoder a cut picture.
        if (read != length) return false;
    } catch (const std::exception&) {
        return false;
    }
    return true;
}

}  // namespace

// The result is in pixels with toScreen and in twips without, and rect must be in the same unit. A
// width of 2540 gives 96 pixels at 96 dpi, or 1440 twips.
QRect PlacePicture(int widthHiMetric, int heightHiMetric, int dpiX, int dpiY, bool toScreen, const QRect& rect,
                   int alignment) {
    int width = toScreen ? MulDivRound(widthHiMetric, dpiX, kHiMetricPerInch)
                         : MulDivRound(widthHiMetric, kTwipsPerInch, kHiMetricPerInch);
    int height = toScreen ? MulDivRound(heightHiMetric, dpiY, kHiMetricPerInch)
                          : MulDivRound(heightHiMetric, kTwipsPerInch, kHiMetricPerInch);
    // Pictures are only ever shrunk, both sides by the smaller factor to keep the proportions. For
    // 200 x 100 in a rectangle of 100 x 80 the factors are 0.5 and 0.8, giving 100 x 50. A very
    // thin picture can come out with a side of 0.
    if ((width > rect.width() || height > rect.height()) && width > 0 && height > 0) {
        const double scale = std::min(static_cast<double>(rect.width()) / width,
                                      static_cast<double>(rect.height()) / height);
        width = static_cast<int>(width * scale);
        height = static_cast<int>(height * scale);
    }
    // The two low bits of the alignment place the picture across and the next two place it down;
    // unmatched values mean left and top. A height of 50 centred in 80 starts 15 below the top.
    int x = rect.left();
    if ((alignment & 3) == kPictureHCenter)
        x = rect.left() + (rect.width() - width) / 2;
    else if ((alignment & 3) == kPictureRight)
        x = rect.left() + rect.width() - width;
    int y = rect.top();
    if ((alignment & 12) == kPictureVCenter)
        y = rect.top() + (rect.height() - height) / 2;
    else if ((alignment & 12) == kPictureBottom)
        y = rect.top() + rect.height() - height;
    return QRect(x, y, width, height);
}

int BitmapLeftInRect(const QRect& rect, int bitmapWidth, bool atLeft) {
    // Uses left plus width because QRect::right() is one less. In a rectangle from 0 with width
    // 100, a bitmap 16 wide starts at 5 or at 79, five pixels from either edge.
    return atLeft ? rect.left() + kBitmapInset : rect.left() + rect.width() - bitmapWidth - kBitmapInset;
}

void DrawBitmapInRect(const char* bitmapName, QPainter& painter, const QRect& rect, bool atLeft) {
    if (!bitmapName || !*bitmapName) return;
    const QImage bitmap = LoadResourceDIB(bitmapName);
    if (bitmap.isNull()) return;
    const int x = BitmapLeftInRect(rect, bitmap.width(), atLeft);
    // Half of top plus bottom less the bitmap's height, which centres it: top 10, height 26 and
    // bitmap height 16 give 15.
    const int y = (rect.top() + rect.top() + rect.height() - bitmap.height()) / 2;
    // The program's bitmaps mark their transparent pixels in magenta.
    DrawTransparent(painter, x, y, bitmap.width(), bitmap.height(), bitmap, kMagenta);
}

CPPictureCtrl::CPPictureCtrl(QWidget* parent) : QWidget(parent) {}

CPPictureCtrl::~CPPictureCtrl() = default;

// The owner is noted only once the subclassing has succeeded; paintEvent takes the background
// colour from it.
bool CPPictureCtrl::Attach(CPDialog* dialog, int id) {
    if (!dialog || !dialog->SubclassCtrl(id, this, true)) return false;
    m_owner = dialog;
    return true;
}

bool CPPictureCtrl::LoadFile(const char* path) {
    // The old picture goes first, so a failed load leaves the control empty.
    FreePicture();
    update();
    if (!path || !*path) return false;
    QByteArray data;
    if (ReadWholeFile(path, data)) {
        // The buffer works on data itself and not on a copy, so data must live until the reader is
        // done.
        QBuffer buffer(&data);
        buffer.open(QIODevice::ReadOnly);
        QImageReader reader(&buffer);
        // Applies the orientation stored in the file, such as that of a photo taken sideways.
        reader.setAutoTransform(true);
        m_picture = reader.read();
    }
    update();
    return !m_picture.isNull();
}

void CPPictureCtrl::FreePicture() { m_picture = QImage(); }

QSize CPPictureCtrl::GetHiMetricSize() const {
    if (m_picture.isNull()) return QSize();
    // Dots per metre to hundredths of a millimetre per dot: 100000 / dpm.
    const auto himetric = [](int pixels, int dotsPerMetre) {
        // A picture that states no resolution counts as 96 dots per inch.
        if (dotsPerMetre <= 0) return MulDivRound(pixels, kHiMetricPerInch, 96);
        // Half the divisor is added to round to the nearest, and the product needs 64 bits: 30000
        // pixels already give 3000000000. At 3780 dots per metre, 378 pixels make 10000, which is
        // 100 mm.
        return static_cast<int>((static_cast<long long>(pixels) * 100000 + dotsPerMetre / 2) / dotsPerMetre);
    };
    return QSize(himetric(m_picture.width(), m_picture.dotsPerMeterX()),
                 himetric(m_picture.height(), m_picture.dotsPerMeterY()));
}

void CPPictureCtrl::SetAlignment(int alignment) {
    m_alignment = alignment;
    update();
}

void CPPictureCtrl::Draw(QPainter& painter, int alignment, bool toScreen, const QRect& rect) const {
    if (m_picture.isNull()) return;
    const QSize size = GetHiMetricSize();
    QPaintDevice* device = painter.device();
    const int dpiX = device ? device->logicalDpiX() : 96;
    const int dpiY = device ? device->logicalDpiY() : 96;
    const QRect target = PlacePicture(size.width(), size.height(), dpiX, dpiY, toScreen, rect, alignment);
    // Shrinking may have left a side of 0, and then there is nothing to draw.
    if (target.isEmpty()) return;
    // Keeps the smoothing hint from staying on in the caller's painter.
    painter.save();
    painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
    painter.drawImage(target, m_picture);
    painter.restore();
}

void CPPictureCtrl::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    // The owner's background; without one the dialog colour of the system.
    const COLORREF back = m_owner ? m_owner->GetBackColor() : GetSysColor(COLOR_BTNFACE);
    // The whole area is filled first, as the fitted picture may leave part of it uncovered.
    painter.fillRect(rect(), ToQColor(back));
    Draw(painter, m_alignment, true, rect());
}
