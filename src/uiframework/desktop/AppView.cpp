/*
 * Hosts controls in a scroll area and routes their commands. AddCtrl files a control under an id
 * and wires a button's click to SendCommand, which finds the id again and enters OnCommand; there
 * the control's own reflected handler answers before OnCmdMsg. Handlers on that path may destroy
 * the view or the control, so guarded pointers are tested between the steps. The free functions at
 * the end paint a background and share nothing with the view; the gradient takes its colours from
 * file-wide variables that SetViewGradientColors fills.
 */
#include "uiframework/desktop/AppView.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLineEdit>
#include <QLinearGradient>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTextEdit>

#include "foundation/format/ResString.h"
#include "uiframework/controls/PCtrl.h"
#include "uiframework/dialog/CtrlNotify.h"
#include "uiframework/dialog/PDialog.h"
#include "uiframework/text/QtText.h"

namespace {

constexpr unsigned kIdSearchLabel = 880;  // "Sök:"
constexpr int kCaptionPoints = 16;
constexpr int kCaptionWeight = 200;
// The start value has bit 24 set, above the three colour bytes. GradientColor masks it off, so
// 0x1000000 paints as black.
COLORREF g_gradientColors[3] = {0x1000000, 0x1000000, 0x1000000};

bool IsEditWidget(const QWidget* w) {
    return qobject_cast<const QLineEdit*>(w) || qobject_cast<const QPlainTextEdit*>(w) ||
           qobject_cast<const QTextEdit*>(w);
}

QColor GradientColor(COLORREF colour) { return ToQColor(colour & 0xFFFFFF); }

}  // namespace

CAppView::CAppView(QWidget* parent) : QScrollArea(parent) {
    setWidget(new QWidget);
    setWidgetResizable(true);
    // The view hands the focus to its controls; a click on it keeps the
    // focus where it is.
    setFocusPolicy(Qt::NoFocus);
    (void)OnCreateView();
}

CAppView::~CAppView() = default;

// A second control under the same id takes over the table entry. The first stays on the content
// widget, but SendCommand no longer finds it and reports its commands with id 0.
void CAppView::AddCtrl(int id, QWidget* ctrl) {
    if (!ctrl) return;
    // Qt hides a widget when its parent is set, so a control already standing on the content
    // widget is left alone.
    if (ctrl->parentWidget() != widget()) ctrl->setParent(widget());
    m_ctrls.insert(id, ctrl);
    if (auto* button = qobject_cast<QAbstractButton*>(ctrl))
        connect(button, &QAbstractButton::clicked, this, [this, button] { SendCommand(button, BN_CLICKED); });
}

// Null for an unknown id and also for a control destroyed since it was added, as the table holds
// guarded pointers.
QWidget* CAppView::GetDlgItem(int id) const { return m_ctrls.value(id); }

void CAppView::SendCommand(QWidget* ctrl, int code) {
    const int id = m_ctrls.key(ctrl, 0);
    (void)OnCommand(id, code, ctrl);
}

bool CAppView::OnCommand(int id, int code, QWidget* ctrl) {
    if (!ctrl) return OnCmdMsg(id, code);
    QPointer<CAppView> self(this);
    QPointer<QWidget> wnd(ctrl);
    // A push button acting while an edit holds the focus: the focus goes to
    // the button and straight back, so the edit commits its value first.
    QWidget* focus = QApplication::focusWidget();
    // Applies when the click did not move the focus itself, as with a shortcut key. A button that
    // already has the focus made the edit commit when it took it.
    if (code == BN_CLICKED && qobject_cast<QAbstractButton*>(ctrl) && !ctrl->hasFocus() && IsEditWidget(focus)) {
        QPointer<QWidget> edit(focus);
        ctrl->setFocus(Qt::OtherFocusReason);
        // The commit runs inside the setFocus above and may delete the edit.
        if (edit) edit->setFocus(Qt::OtherFocusReason);
        if (!self) return true;
    }
    // Cleared after the focus round trip and right before the reflection, so that a flag left by
    // an earlier command does not stop this one.
    SetCommandConsumed(false);
    int answer = 0;
    // If the commit deleted the control, answer stays 0 and the command still goes on to OnCmdMsg
    // with its id.
    if (CPCtrl* c = wnd ? GetPCtrl(wnd) : nullptr) answer = c->OnReflectCommand(code);
    if (!self) return true;
    if (answer == -1) return false;
    if (IsCommandConsumed()) return true;
    return OnCmdMsg(id, code);
}

// Joins the tab-separated columns of a row: "12\tOslo" becomes "12 - Oslo".
CString CAppView::GetComboDisplayText(int, const CString& rowText) {
    CString text;
    for (int i = 0; i < rowText.GetLength(); ++i) {
        if (rowText[i] == '\t')
            text += " - ";
        else
            text += rowText[i];
    }
    return text;
}

void CAppView::OnInitialUpdate() {
    // The view's own queued note to itself, which asks nothing.
    QMetaObject::invokeMethod(this, [] {}, Qt::QueuedConnection);
}

void CAppView::showEvent(QShowEvent* event) {
    QScrollArea::showEvent(event);
    if (m_initialUpdateDone) return;
    // Set before the call, so a show event raised from within OnInitialUpdate does not start it
    // again.
    m_initialUpdateDone = true;
    OnInitialUpdate();
}

void SetViewGradientColors(COLORREF start, COLORREF middle, COLORREF end) {
    g_gradientColors[0] = start;
    g_gradientColors[1] = middle;
    g_gradientColors[2] = end;
}

void DrawViewGradient(QPainter& painter, int left, int top, int right, int bottom, int mainWindowWidth) {
    if (right <= left || bottom <= top) return;
    const int w = mainWindowWidth > 0 ? mainWindowWidth : right - left;
    // Equals right - w, so the gradient always ends at the band's right edge. With left 200, right
    // 1000 and a main window of 1000, x0 is 0 and xm 500: the view shows the last 800 pixels of
    // the window-wide gradient.
    const int x0 = left - (w - (right - left));
    const int xm = x0 + w / 2;
    const auto band = [&](int from, int to, COLORREF a, COLORREF b) {
        if (to <= from) return;
        QLinearGradient gradient(from, 0, to, 0);
        gradient.setColorAt(0, GradientColor(a));
        gradient.setColorAt(1, GradientColor(b));
        // Both corner points belong to a QRect, hence the - 1. Column xm is thus painted by the
        // second band alone.
        painter.fillRect(QRect(QPoint(from, top), QPoint(to - 1, bottom - 1)), gradient);
    };
    band(x0, xm, g_gradientColors[0], g_gradientColors[1]);
    band(xm, right, g_gradientColors[1], g_gradientColors[2]);
}

void DrawViewCaption(QPainter& painter, const CString& text, const QRect& rect, const CPDialog* owner,
                     int searchCtrlId) {
    painter.save();
    QFont font(QStringLiteral("Arial"));
    font.setPointSize(kCaptionPoints);
    font.setWeight(static_cast<QFont::Weight>(kCaptionWeight));
    painter.setFont(font);
    painter.setPen(ToQColor(GetPColor().GetColor(COLOR_WINDOWTEXT)));
    const int flags = Qt::AlignRight | Qt::AlignTop | Qt::TextSingleLine;
    painter.drawText(rect, flags, ToQString(text));
    const QWidget* search = owner && searchCtrlId != -1 ? owner->GetDlgItem(searchCtrlId) : nullptr;
    if (search && search->isVisible()) {
        const QRect at = search->geometry();
        // Ends 5 pixels short of the search control: with rect.left() 10 and the control at 200
        // the width is 185, covering 10 to 194. The height makes the label end on the last row of
        // rect. geometry() counts from the control's parent, so the painter must use those
        // coordinates too.
        const QRect label(rect.left(), at.top() + 2, at.left() - 5 - rect.left(), rect.bottom() - at.top() - 1);
        painter.drawText(label, flags, ToQString(LoadResString(kIdSearchLabel)));
    }
    painter.restore();
}
