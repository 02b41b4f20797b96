/*
 * Draws a label as a link and opens its target on a left click. Painting and clicking share the
 * colour: a successful OnClick changes it and asks for a repaint, and paintEvent then draws the
 * text with it. CtlColor decides on each paint between this drawing and the plain QLabel one, and
 * makes the font that paintEvent relies on.
 */
#include "uiframework/controls/StaticLink.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>

#include "foundation/env/Shell.h"
#include "uiframework/controls/WindowText.h"
#include "uiframework/desktop/DrawHelpers.h"
#include "uiframework/text/QtText.h"

CStaticLink::CStaticLink(QWidget* parent) : QLabel(parent) {
    // The text is shown as it stands, never read as mark-up.
    setTextFormat(Qt::PlainText);
    OnSetCursor();
}

CStaticLink::~CStaticLink() = default;

bool CStaticLink::ShowsPicture() const {
    return !pixmap().isNull() || !picture().isNull() || movie() != nullptr;
}

bool CStaticLink::CtlColor() {
    if (ShowsPicture()) return false;
    // The underlined font is a copy of the label's font at the first colouring call and is kept,
    // so later font changes do not reach the link text.
    if (!m_font) {
        QFont font = this->font();
        font.setUnderline(true);
        m_font = font;
    }
    return true;
}

bool CStaticLink::OnSetCursor() {
    if (!LoadHandCursor()) return false;
    setCursor(GetHandCursor());
    return true;
}

void CStaticLink::OnClick() {
    if (m_link.IsEmpty()) {
        m_link = GetWindowText(this);
        if (m_link.IsEmpty()) return;
    }
    // A result above 32 counts as opened; 32 or less leaves the colour alone and beeps.
    if (OpenWithShell(m_link) > 32) {
        m_color = kVisitedLinkColor;
        update();
    } else {
        QApplication::beep();
    }
}

void CStaticLink::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) {
        OnClick();
        event->accept();
        return;
    }
    QLabel::mousePressEvent(event);
}

void CStaticLink::enterEvent(QEnterEvent* event) {
    // Asked again on each entry, so a hand cursor that could not be loaded at construction can
    // still appear.
    OnSetCursor();
    QLabel::enterEvent(event);
}

void CStaticLink::paintEvent(QPaintEvent* event) {
    if (!CtlColor()) {
        QLabel::paintEvent(event);
        return;
    }
    // The text in the link colour and the underlined font on a transparent
    // background, whatever colours the dialog gives its statics.
    QPainter painter(this);
    // This path bypasses QLabel's painting, so frame, alignment, word wrap and margin have to be
    // applied here.
    drawFrame(&painter);
    painter.setFont(*m_font);
    painter.setPen(ToQColor(m_color));
    // Left and right alignment swap in a right-to-left layout.
    int flags = QStyle::visualAlignment(layoutDirection(), alignment()).toInt();
    if (wordWrap()) flags |= Qt::TextWordWrap;
    const QRect area = contentsRect().adjusted(margin(), margin(), -margin(), -margin());
    painter.drawText(area, flags, text());
}
