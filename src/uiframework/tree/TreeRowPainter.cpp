/*
 * Draws the parts of a tree row on a QPainter, turning the callers' coordinates, whose right and
 * bottom edges are left out, into Qt's calls. Calls that change the pen, brush or composition mode
 * save and restore the painter around themselves, so they leave nothing behind. The font is the
 * exception: SetBold changes it for good, and both measuring and drawing follow it.
 */
#include "uiframework/tree/TreeRowPainter.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPixmap>

#include "uiframework/text/PDrawText.h"
#include "uiframework/text/QtText.h"

// "a\r\nb" becomes "a b", while a line feed alone leaves no gap: "a\nb" becomes "ab".
CString FlattenLineBreaks(const CString& text) {
    std::string flat;
    flat.reserve(static_cast<size_t>(text.GetLength()));
    for (const char ch : std::string_view(text.c_str(), static_cast<size_t>(text.GetLength()))) {
        if (ch == '\r')
            flat += ' ';
        else if (ch != '\n')
            flat += ch;
    }
    return CString(flat);
}

void CQtTreeRowPainter::DrawLine(int x1, int y1, int x2, int y2, COLORREF colour) {
    // Without this, both steps below would be 0 and an empty line would still paint one pixel.
    if (x1 == x2 && y1 == y2) return;
    // The end point is left out: stop one pixel short along the line.
    const int dx = (x2 > x1) - (x2 < x1);
    // Each step is -1, 0 or 1, so the line shortens in whichever direction it runs: from (2,5) to
    // (10,5) it ends at (9,5), from (10,5) to (2,5) at (3,5).
    const int dy = (y2 > y1) - (y2 < y1);
    m_painter.save();
    // Width 0 is Qt's cosmetic pen, one pixel wide under any scaling.
    m_painter.setPen(QPen(ToQColor(colour), 0));
    m_painter.drawLine(x1, y1, x2 - dx, y2 - dy);
    m_painter.restore();
}

void CQtTreeRowPainter::FillRect(const CRect& rect, COLORREF colour) {
    m_painter.fillRect(QRect(rect.left, rect.top, rect.Width(), rect.Height()), ToQColor(colour));
}

void CQtTreeRowPainter::FrameRect(const CRect& rect, COLORREF colour) {
    if (rect.Width() <= 0 || rect.Height() <= 0) return;
    m_painter.save();
    m_painter.setPen(QPen(ToQColor(colour), 0));
    m_painter.setBrush(Qt::NoBrush);
    // Qt's outline covers one pixel more than the size given: a width of 10 from 0 is passed as 9
    // and paints pixels 0 to 9.
    m_painter.drawRect(rect.left, rect.top, rect.Width() - 1, rect.Height() - 1);
    m_painter.restore();
}

void CQtTreeRowPainter::InvertRect(const CRect& rect) {
    m_painter.save();
    m_painter.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
    // XOR with white flips every colour bit, so inverting the same rectangle twice restores it.
    m_painter.fillRect(QRect(rect.left, rect.top, rect.Width(), rect.Height()), Qt::white);
    m_painter.restore();
}

void CQtTreeRowPainter::DrawIcon(HNodeIcon icon, int x, int y, int size) {
    if (!icon) return;
    if (size > 0)
        m_painter.drawPixmap(QRect(x, y, size, size), *icon);
    else
        m_painter.drawPixmap(x, y, *icon);
}

void CQtTreeRowPainter::DrawText(const CString& text, const CRect& rect, unsigned format, COLORREF textColour,
                                 COLORREF background) {
    using namespace drawtext;
    const QRect box(rect.left, rect.top, rect.Width(), rect.Height());
    int alignment = Qt::AlignTop;
    // Later tests win: DT_BOTTOM overrides DT_VCENTER, and below DT_RIGHT overrides DT_CENTER.
    if (format & DT_VCENTER) alignment = Qt::AlignVCenter;
    if (format & DT_BOTTOM) alignment = Qt::AlignBottom;
    alignment |= (format & DT_RIGHT) ? Qt::AlignRight : (format & DT_CENTER) ? Qt::AlignHCenter : Qt::AlignLeft;
    const QString shown = ToQString(text);
    m_painter.save();
    // The background stands behind the letters only, as with an opaque
    // text background.
    const QRect used = m_painter.fontMetrics().boundingRect(box, alignment | Qt::TextSingleLine, shown);
    // Measured with the same flags as the drawing, so the background lies under the letters; the
    // intersection keeps it from spilling into neighbouring columns when the text is too wide.
    m_painter.fillRect(used.intersected(box), ToQColor(background));
    m_painter.setPen(ToQColor(textColour));
    m_painter.drawText(box, alignment | Qt::TextSingleLine, shown);
    m_painter.restore();
}

// Must come before GetTextWidth for a bold text, since the width is taken from the painter's
// current font.
void CQtTreeRowPainter::SetBold(bool bold) {
    QFont font = m_painter.font();
    font.setBold(bold);
    m_painter.setFont(font);
}

int CQtTreeRowPainter::GetTextWidth(const CString& text) const {
    return m_painter.fontMetrics().horizontalAdvance(ToQString(text));
}
