/*
 * Draws and measures a cell's text from its style, as the default for controls that don't override
 * Draw or CalcSize. Both take the font from CellFont and its metrics from the one-entry cache in
 * Metrics, so a text is measured in the font it is painted in. Style fields are optional, and each
 * one left unset falls back to the grid's font or to a fixed default. The margins CalcSize adds
 * must match the ones DrawText takes off, or a cell sized to its text would show an ellipsis.
 */
#include "gridprint/gridwnd/GridControl.h"

#include <QFont>
#include <QFontMetrics>
#include <QPainter>

#include <algorithm>

#include "gridprint/gridwnd/GridTextWidths.h"
#include "gridprint/gridwnd/GridView.h"
#include "uiframework/dialog/PColor.h"
#include "uiframework/text/QtText.h"

CGridControl::CGridControl(CGridView* grid, int id) : m_grid(grid), m_id(id) {}

CGridControl::~CGridControl() = default;

QFont CGridControl::CellFont(const CGridCellLook& look) const {
    // A control made without a grid starts from the application's default font; the style then
    // replaces just the parts it sets.
    QFont font = m_grid ? m_grid->GetStandardFont() : QFont();
    const CPCellStyle& style = look.style;
    if (style.fontFace) font.setFamily(ToQString(*style.fontFace));
    if (style.fontSize) font.setPointSize(*style.fontSize);
    if (style.fontWeight) font.setBold(style.IsBold());
    if (style.italic) font.setItalic(*style.italic);
    return font;
}

void CGridControl::DrawBackground(QPainter& painter, const QRect& rect, const CGridCellLook& look) const {
    painter.fillRect(rect, ToQColor(look.style.interior.value_or(GetSysColor(COLOR_WINDOW))));
}

void CGridControl::DrawText(QPainter& painter, const QRect& rect, const CString& text, const CGridCellLook& look) const {
    if (text.IsEmpty()) return;
    const CPCellStyle& style = look.style;
    int flags = 0;
    switch (style.horzAlign.value_or(kAlignLeft)) {
    case kAlignCentre: flags |= Qt::AlignHCenter; break;
    case kAlignRight: flags |= Qt::AlignRight; break;
    default: flags |= Qt::AlignLeft; break;
    }
    switch (style.vertAlign.value_or(kAlignTop)) {
    case kAlignMiddle: flags |= Qt::AlignVCenter; break;
    case kAlignBottom: flags |= Qt::AlignBottom; break;
    default: flags |= Qt::AlignTop; break;
    }
    const QFont font = CellFont(look);
    // The text area is 6 pixels narrower and 2 lower than the cell. CalcSize adds 7 and 3, so a
    // text measured at 40 pixels gets a 47 pixel cell and 41 pixels to be drawn in.
    const QRect inner = rect.adjusted(kGridTextMargin, 1, -kGridTextMargin, -1);
    QString shown = ToQString(text);
    const QFontMetrics& metrics = Metrics(font);
    bool cut = false;
    if (style.Wraps()) {
        // Room for one line only: a second line would be cut through, so
        // the text stays on its line and ends where it is cut.
        cut = !WrapsIntoLines(metrics, shown, inner);
        if (!cut) flags |= Qt::TextWordWrap;
    } else {
        // A text with line feeds is not shortened here, since its whole length on one line says
        // nothing about the width of its lines.
        cut = !shown.contains(QLatin1Char('\n')) && metrics.horizontalAdvance(shown) > inner.width();
    }
    if (cut) {
        // A text wider than its cell shows its start and ends with an
        // ellipsis: cut by the cell's edge, a right-aligned amount or title
        // would lose its first digits or letters and still look whole.
        shown = metrics.elidedText(shown, Qt::ElideRight, std::max(inner.width(), 0));
        // Only the horizontal alignment is replaced; the vertical one chosen above stays.
        flags = (flags & ~Qt::AlignHorizontal_Mask) | Qt::AlignLeft;
    }
    painter.setFont(font);
    painter.setPen(ToQColor(style.textColor.value_or(0)));
    // Intersecting keeps a clip the caller has already set. The narrowed clip, the font and the
    // pen stay on the painter after the call.
    painter.setClipRect(rect, Qt::IntersectClip);
    painter.drawText(inner, flags, shown);
}

bool CGridControl::WrapsIntoLines(const QFontMetrics& metrics, const QString& text, const QRect& inner) {
    if (text.contains(QLatin1Char('\n')) || inner.height() >= 2 * metrics.height()) return true;
    return metrics.horizontalAdvance(text) <= inner.width();
}

void CGridControl::Draw(QPainter& painter, const QRect& rect, int, int, const CGridCellLook& look,
                        const CGridDrawState&) {
    DrawBackground(painter, rect, look);
    DrawText(painter, rect, look.style.value.value_or(CString()), look);
}

const QFontMetrics& CGridControl::Metrics(const QFont& font) const {
    // The font and its metrics are set together, so the font can be read whenever metrics exist. A
    // call with another font destroys the old metrics: a returned reference must not be used after
    // that.
    if (!m_metrics || *m_metricsFont != font) {
        m_metricsFont = std::make_unique<QFont>(font);
        m_metrics = std::make_unique<QFontMetrics>(font);
    }
    return *m_metrics;
}

QSize CGridControl::CalcSize(int, int, const CGridCellLook& look, int wrapWidth) {
    const QFont font = CellFont(look);
    const QFontMetrics& metrics = Metrics(font);
    const QString text = ToQString(look.style.value.value_or(CString()));
    // An empty cell still gets a size, one line high and as wide as the font's widest character,
    // so it doesn't collapse to its margins.
    if (text.isEmpty()) return QSize(metrics.maxWidth() + 2 * kGridTextMargin + 1, metrics.height() + 3);
    // A wrapWidth of 100 leaves 93 pixels for text. A wrapWidth of 0 gives -7, which the test
    // below takes as no wrapping.
    const int inner = wrapWidth - 2 * kGridTextMargin - 1;
    if (look.style.Wraps() && inner > 0) {
        // The very tall rectangle leaves the height open, so the bounds grow with the number of
        // broken lines.
        const QRect bounds = metrics.boundingRect(QRect(0, 0, inner, 1 << 20), Qt::TextWordWrap, text);
        return QSize(bounds.width() + 2 * kGridTextMargin + 1, bounds.height() + 3);
    }
    // Each line's width as the font gives it; the grid keeps the widths of
    // texts it has measured before.
    CGridTextWidths* widths = m_grid ? &m_grid->TextWidths(font) : nullptr;
    auto lineWidth = [&](QStringView line) {
        return widths ? widths->Width(line) : metrics.horizontalAdvance(line.toString());
    };
    if (!text.contains(QLatin1Char('\n'))) return QSize(lineWidth(text) + 2 * kGridTextMargin + 1, metrics.height() + 3);
    int width = 0;
    int lines = 0;
    // The widest line sets the width, and empty lines count towards the height: "ab\n\nc" is three
    // lines high.
    for (const QStringView line : QStringView(text).split(QLatin1Char('\n'))) {
        width = std::max(width, lineWidth(line));
        ++lines;
    }
    return QSize(width + 2 * kGridTextMargin + 1, lines * metrics.height() + 3);
}

QWidget* CGridControl::CreateEditor(QWidget*, int, int, const CGridCellLook&) { return nullptr; }
