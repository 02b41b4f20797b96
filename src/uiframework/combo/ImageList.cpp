/*
 * Holds one bitmap strip in memory and hands out equal slices of it by index. Masking happens
 * once, at construction, so GetImage and Draw only copy from pixels that are already transparent
 * where needed.
 */
#include "uiframework/combo/ImageList.h"

#include <QPainter>

#include "uiframework/desktop/DrawHelpers.h"

// A width of zero or less becomes 1, because GetImageCount divides by it.
CPImageList::CPImageList(const QImage& strip, int width, COLORREF mask) : m_width(width > 0 ? width : 1) {
    m_strip = strip.convertToFormat(QImage::Format_ARGB32);
    const QRgb maskRgb = ToQColor(mask).rgb();
    for (int y = 0; y < m_strip.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(m_strip.scanLine(y));
        for (int x = 0; x < m_strip.width(); ++x) {
            // Alpha is left out of the comparison, so only the colour decides.
            if ((line[x] & 0xFFFFFF) == (maskRgb & 0xFFFFFF)) line[x] = qRgba(0, 0, 0, 0);
        }
    }
}

std::unique_ptr<CPImageList> CPImageList::Load(const char* name, int width, COLORREF mask) {
    const QImage strip = LoadResourceDIB(name);
    if (strip.isNull()) return nullptr;
    return std::make_unique<CPImageList>(strip, width, mask);
}

// A partial image at the end is dropped: a 50-pixel strip at width 16 gives 3.
int CPImageList::GetImageCount() const { return m_strip.width() / m_width; }

QSize CPImageList::GetImageSize() const { return QSize(m_width, m_strip.height()); }

QImage CPImageList::GetImage(int index) const {
    if (index < 0 || index >= GetImageCount()) return QImage();
    return m_strip.copy(index * m_width, 0, m_width, m_strip.height());
}

void CPImageList::Draw(QPainter& painter, int index, const QPoint& topLeft) const {
    if (index < 0 || index >= GetImageCount()) return;
    painter.drawImage(topLeft, m_strip, QRect(index * m_width, 0, m_width, m_strip.height()));
}
