#include "gridprint/gridwnd/GridHeader.h"

#include <QFontMetrics>
#include <QPainter>
#include <QRegularExpression>
#include <QStringList>

#include <algorithm>

#include "gridprint/gridwnd/GridCells.h"
#include "gridprint/gridwnd/GridPictures.h"
#include "uiframework/dialog/PColor.h"
#include "uiframework/list/SortMarks.h"
#include "uiframework/text/QtText.h"

namespace {

// The room a sort mark takes beside its title.
constexpr int kSortMarkGap = 11;
constexpr int kSortMarkRoom = 13;
// A title too wide for its column wraps onto at most this many lines.
constexpr int kMaxTitleLines = 3;

// The height of a title wrapped at its blanks into the width.
int WrappedHeight(const QFontMetrics& metrics, const QString& title, int width) {
    return metrics.boundingRect(QRect(0, 0, std::max(width, 1), 1 << 20), Qt::TextWordWrap, title).height();
}

// The height of a title wrapped at its blanks into the width, at most
// kMaxTitleLines lines.
int WrappedTitleHeight(const QFontMetrics& metrics, const QString& title, int width) {
    return std::clamp(WrappedHeight(metrics, title, width), metrics.height(), kMaxTitleLines * metrics.lineSpacing());
}

}  // namespace

CPGridHeader::CPGridHeader(CGridView* grid, int id) : CGridControl(grid, id) {}

void CPGridHeader::SetSortColumn(int column, int direction) {
    m_sortColumn = column;
    m_sortDirection = direction;
}

void CPGridHeader::Draw(QPainter& painter, const QRect& rect, int row, int column, const CGridCellLook& look,
                        const CGridDrawState&) {
    const CPCellStyle& style = look.style;
    painter.fillRect(rect, ToQColor(style.interior.value_or(GetSysColor(COLOR_BTNFACE))));
    const bool flat = style.borderLeft || style.borderTop || style.borderRight || style.borderBottom;
    if (flat) {
        painter.setPen(ToQColor(kGridHeaderPenColor));
        if (style.borderLeft) painter.drawLine(rect.topLeft(), rect.bottomLeft());
        if (style.borderTop) painter.drawLine(rect.topLeft(), rect.topRight());
        if (style.borderRight) painter.drawLine(rect.topRight(), rect.bottomRight());
        if (style.borderBottom) painter.drawLine(rect.bottomLeft(), rect.bottomRight());
    } else {
        // A raised button: light top and left, dark bottom and right.
        painter.setPen(ToQColor(GetSysColor(COLOR_BTNHIGHLIGHT)));
        painter.drawLine(rect.topLeft(), rect.topRight() - QPoint(1, 0));
        painter.drawLine(rect.topLeft(), rect.bottomLeft() - QPoint(0, 1));
        painter.setPen(ToQColor(GetSysColor(COLOR_BTNSHADOW)));
        painter.drawLine(rect.bottomLeft(), rect.bottomRight());
        painter.drawLine(rect.topRight(), rect.bottomRight());
    }

    const int dataColumn = column - 1;
    const bool sorted = row == 0 && dataColumn >= 0 && dataColumn == m_sortColumn && m_sortDirection != 0;
    const QImage& mark = SortMarkImage(m_sortDirection < 0);
    QRect text = rect.adjusted(kGridTextMargin, 1, -kGridTextMargin, -1);
    if (sorted) text.setRight(text.right() - kSortMarkRoom - mark.width());
    const QFont font = CellFont(look);
    const QFontMetrics metrics(font);
    QString title = ToQString(style.value.value_or(CString()));
    // A title wider than its column wraps at its blanks where the header
    // has room for a second line (the grid makes it as high as its titles
    // need); else it stays on its line.
    const bool wraps = metrics.horizontalAdvance(title) > text.width() && text.height() >= 2 * metrics.lineSpacing();
    if (!m_noEllipsis && !wraps) title = metrics.elidedText(title, Qt::ElideRight, text.width());
    int flags = Qt::AlignVCenter | (wraps ? Qt::TextWordWrap : Qt::TextSingleLine);
    // A title wider than its column starts at the column's left edge, so its
    // first letters show and the cut falls at its end; aligned right or
    // centred it would lose its beginning ("otter 60 AB").
    const bool overflows = wraps ? metrics.boundingRect(text, flags, title).width() > text.width()
                                 : metrics.horizontalAdvance(title) > text.width();
    switch (overflows ? kAlignLeft : style.horzAlign.value_or(kAlignLeft)) {
    case kAlignCentre: flags |= Qt::AlignHCenter; break;
    case kAlignRight: flags |= Qt::AlignRight; break;
    default: flags |= Qt::AlignLeft; break;
    }
    painter.save();
    painter.setFont(font);
    painter.setPen(ToQColor(style.textColor.value_or(0)));
    painter.setClipRect(text, Qt::IntersectClip);
    QRect drawn;
    painter.drawText(text, flags, title, &drawn);
    painter.restore();
    if (sorted) {
        const int x = std::min(drawn.right() + 1, text.right()) + kSortMarkGap;
        const int y = rect.top() + (rect.height() - mark.height()) / 2;
        DrawGridPicture(painter, x, y, mark.width(), mark.height(), mark);
    }
}

int CPGridHeader::TitleRoom(int column) const {
    int room = 2 * kGridTextMargin + 1;
    if (column - 1 == m_sortColumn && m_sortDirection != 0) room += kSortMarkRoom + SortMarkImage(false).width();
    return room;
}

QSize CPGridHeader::CalcSize(int, int column, const CGridCellLook& look, int wrapWidth) {
    const QFontMetrics metrics(CellFont(look));
    const QString title = ToQString(look.style.value.value_or(CString()));
    const int room = TitleRoom(column);
    const int width = metrics.horizontalAdvance(title) + room;
    // Measured for a column of a given width, a title too wide for it asks
    // for the lines it wraps into.
    const int height = wrapWidth > 0 && width > wrapWidth ? WrappedTitleHeight(metrics, title, wrapWidth - room)
                                                          : metrics.height();
    return QSize(width, height + 4);
}

// A column narrower than a word of its title shows that word cut ("Samtrakjus"
// for "Samtrakjust."), however high the header: the least width is that of
// the longest word, widened while the title would need more lines than the
// header takes.
int CPGridHeader::CalcLeastWidth(int column, const CGridCellLook& look) {
    const QString title = ToQString(look.style.value.value_or(CString()));
    // Blanks and line breaks part words; a no-break blank does not.
    const QStringList words = title.split(QRegularExpression(QStringLiteral("[ \\t\\r\\n]+")), Qt::SkipEmptyParts);
    if (words.isEmpty()) return 0;
    const QFontMetrics metrics(CellFont(look));
    int least = 0;
    for (const QString& word : words) least = std::max(least, metrics.horizontalAdvance(word));
    const int whole = std::max(least, metrics.horizontalAdvance(title));
    const int tallest = (kMaxTitleLines - 1) * metrics.lineSpacing() + metrics.height();
    // The narrowest width at which the wrapped title is low enough; the
    // whole title on one line always is.
    int low = least;
    int high = whole;
    while (low < high) {
        const int middle = low + (high - low) / 2;
        if (WrappedHeight(metrics, title, middle) <= tallest)
            high = middle;
        else
            low = middle + 1;
    }
    return low + TitleRoom(column);
}
