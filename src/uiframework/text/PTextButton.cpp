/*
 * Backs one action run of a marked-up text with a button that draws the run, follows the state of
 * its owner text and turns clicks and keys into the run's action. CreateFromAction makes and
 * registers the button, and Place later hands it the run of a new layout. Clicks come in as
 * notification codes in OnReflectCommand and keys in keyPressEvent, and both end in Activate,
 * which branches on the kind of the run. The owner text is looked up by its id whenever its state
 * matters, while dialog and area sit in QPointers, so a deleted one reads as null.
 */
#include "uiframework/text/PTextButton.h"

#include <QKeyEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFocusRect>

#include "foundation/env/Message.h"
#include "foundation/env/Shell.h"
#include "foundation/files/ShellFolder.h"
#include "foundation/format/StrUtil.h"
#include "platform/CharCase.h"
#include "uiframework/areas/PArea.h"
#include "uiframework/controls/WindowFunctions.h"
#include "uiframework/desktop/DrawHelpers.h"
#include "uiframework/dialog/CtrlNotify.h"
#include "uiframework/dialog/PDialog2.h"
#include "uiframework/text/Clipboard.h"
#include "uiframework/text/MarkupText.h"
#include "uiframework/text/QtRichText.h"
#include "uiframework/text/TextLinkRules.h"

using namespace drawtext;

namespace {

// The text that tells the user a link could not be opened.
constexpr unsigned kIdsCannotGoTo = 821;

CString FirstLine(const CString& text) {
    const int lf = text.Find('\n');
    return lf < 0 ? text : text.Left(lf);
}

}  // namespace

void PostTextAction(CPDialog* dialog, int textId, int number) {
    QPointer<CPDialog> target(dialog);
    // The call is queued so that the button's own event handler can return first; a dialog that
    // rebuilds its text in OnTextAction then does not delete the button in the middle of its
    // event.
    QMetaObject::invokeMethod(
        dialog,
        [target, textId, number] {
            // A dialog that is gone by now, or that is no CPDialog2, drops the number silently.
            if (auto* dialog2 = dynamic_cast<CPDialog2*>(target.data())) dialog2->OnTextAction(textId, number);
        },
        Qt::QueuedConnection);
}

// The run text starts equal to the action's text; Place takes a later difference between the two
// as the sign of a text given by SetText.
CPTextButton::CPTextButton(CPDialog* dialog, int ownerTextId, const CTextAction& action)
    : QAbstractButton(dialog), m_dialog(dialog), m_ownerTextId(ownerTextId), m_action(action), m_runText(action.text) {
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    // This promises Qt that every pixel is painted, so paintEvent has to fill its whole rectangle
    // before it may return early.
    setAttribute(Qt::WA_OpaquePaintEvent);
    SetWindowClassOf(this, kClassName);
}

CPTextButton::~CPTextButton() = default;

CPTextButton* CPTextButton::CreateFromAction(CPDialog* dialog, int ownerTextId, const CTextAction& action,
                                             const QRect& rect) {
    if (!dialog) return nullptr;
    const int id = FirstFreeCtrlId(dialog);
    // The test comes before the button is built, so a failure leaves nothing to delete.
    if (id == -1) return nullptr;
    auto* button = new CPTextButton(dialog, ownerTextId, action);
    // A run 50 pixels wide at x 10 gets a button 51 wide, covering x 10 to 60.
    button->setGeometry(rect.x(), rect.y(), rect.width() + 1, rect.height());
    QWidget* text = dialog->GetDlgItem(ownerTextId);
    dialog->AddCtrlBefore(id, button, text);
    button->raise();
    // A child added to a window that is already visible stays hidden until it is shown explicitly.
    button->show();
    return button;
}

// Keeps a text given by SetText only while the run itself is unchanged. If the run "Open" was
// given the text "Close", a layout that again brings "Open" keeps "Close" and the present width; a
// layout that brings "Save" replaces both.
void CPTextButton::Place(const CTextAction& action, const QRect& rect) {
    const bool sameRun = action.text == m_action.text;
    const bool ownText = sameRun && m_runText != m_action.text;
    const bool sameLook = sameRun && action.kind == m_action.kind && action.name == m_action.name &&
                          action.target == m_action.target && action.colour == m_action.colour &&
                          action.hoverUnderline == m_action.hoverUnderline && action.font == m_action.font;
    // The comparisons above need the old action, so it must not be overwritten any earlier.
    m_action = action;
    if (!ownText) m_runText = action.text;
    setGeometry(rect.x(), rect.y(), ownText ? width() : rect.width() + 1, rect.height());
    // A moved button is repainted by the move; one whose run changed in
    // place is repainted here.
    if (!sameLook) update();
}

void CPTextButton::SetOwnerArea(CPArea* area) { m_area = area; }

CPArea* CPTextButton::GetOwnerArea() const { return m_area; }

// Falls back to the button itself when the dialog or the text is gone, so callers need no null
// test; TextWindowShown then answers for the button.
QWidget* CPTextButton::TextWindow() const {
    QWidget* text = m_dialog ? m_dialog->GetDlgItem(m_ownerTextId) : nullptr;
    return text ? text : const_cast<CPTextButton*>(this);
}

// isHidden looks at the text's own state only: a text still counts as shown while merely the
// dialog around it is invisible.
bool CPTextButton::TextWindowShown() const { return !TextWindow()->isHidden(); }

void CPTextButton::TakeTextEnabledState() {
    QWidget* text = TextWindow();
    if (text != this && isEnabled() != text->isEnabled()) setEnabled(text->isEnabled());
}

// Leaves m_action.text and the width alone: Place needs the old run text to recognise the run, and
// a longer text has to fit the present width.
void CPTextButton::SetText(const CString& text) {
    if (m_runText == text) return;
    m_runText = text;
    update();
}

// "Help\nOpens it" has its line feed at 4, so the tooltip is "Opens it". Without a line feed the
// caller's text stays untouched.
bool CPTextButton::GetToolTipText(CString& text) {
    const int lf = m_runText.Find('\n');
    if (lf < 0) return false;
    text = m_runText.Mid(lf + 1).Left(kMaxToolTipText);
    return true;
}

// The info look has a fixed background, so its run colour is used as it is; otherwise the colour
// is adapted to the dialog's background.
COLORREF CPTextButton::GetDrawColor() const {
    const COLORREF colour = LinkRunColor(m_action.colour, GetHoverState() == 1);
    if (m_infoLook || !m_dialog) return colour;
    return ReadableOn(colour, m_dialog->GetBackColor());
}

void CPTextButton::paintEvent(QPaintEvent*) {
    // The enabled state comes from the text when it changes there (a paint
    // changes nothing).
    QPainter painter(this);
    const COLORREF back = m_infoLook ? COLORREF(0x00E0FFFF) : (m_dialog ? m_dialog->GetBackColor() : FromQColor(palette().color(QPalette::Window)));
    painter.fillRect(rect(), ToQColor(back));
    // The button of a hidden text leaves just the filled background, with neither run nor focus
    // frame.
    if (isHidden() || !TextWindowShown()) return;

    PLogFont font = m_action.font;
    // With hoverUnderline the mouse alone decides about the line, whatever the run's font says;
    // without it the font's own setting stays.
    if (m_action.hoverUnderline) font.underline = GetHoverState() == 1;
    const CQtTextMeasurer measurer;
    CQtTextPainter qtPainter(painter);
    PTextTarget target;
    target.measurer = &measurer;
    target.painter = &qtPainter;
    target.font = font;
    target.colour = GetDrawColor();
    target.windowText = GetPColor().GetColor(COLOR_WINDOWTEXT);
    target.shadow = GetPColor().GetColor(COLOR_BTNSHADOW);
    target.enabled = isEnabled();
    CRect box(0, 0, width(), height());
    std::vector<CTextAction> actions;
    CPDrawText engine;
    engine.Draw(target, FirstLine(m_runText), box, DT_SINGLELINE, actions, m_area && m_area->IsHeldCollapsed());

    if (hasFocus()) {
        QStyleOptionFocusRect option;
        option.initFrom(this);
        option.backgroundColor = ToQColor(back);
        style()->drawPrimitive(QStyle::PE_FrameFocusRect, &option, &painter, this);
    }
}

int CPTextButton::OnReflectCommand(int code) {
    if (!TextWindowShown()) return 1;
    // Taken before the test below, so a text disabled since the last command blocks this one too.
    TakeTextEnabledState();
    if (!isEnabled()) return 0;
    if (code == BN_CLICKED) {
        // The click is the link's: the dialog routes it no further.
        SetCommandConsumed(true);
        Activate();
    } else if (code == BN_SETFOCUS) {
        SendCtrlNotifyEx(PM_SETFOCUS, this, code);
    }
    return 0;
}

void CPTextButton::Activate() {
    switch (m_action.kind) {
        case 'B':
        case 'A': {
            if (m_area && cp1252::CompareNoCase(m_action.name.view(), "0") == 0) {
                // After SetExpanded only this local pointer is used and no member, so the rest
                // holds up even if the change deletes the button or the area.
                QPointer<CPArea> area = m_area;
                area->SetExpanded(-1);
                if (area && area->IsExpanded()) {
                    if (CPDialog2* dialog = area->GetDialog2()) {
                        const QRect r = area->geometry();
                        // Asks for one pixel at the area's top left corner and not for the whole
                        // area, which may be taller than the window.
                        dialog->ScrollToRect(r.x(), r.y(), r.x() + 1, r.y() + 1);
                    }
                    area->FocusFirstControl();
                }
                return;
            }
            PostTextAction(m_dialog, m_ownerTextId, ButtonRunNumber(m_action.name));
            return;
        }
        case 'H':
            // The help routine completes a bare name with the program's folder.
            (void)MakeModulePath(m_action.target);
            return;
        case 'L':
            OpenLink();
            return;
        default: return;
    }
}

// A refused target never reaches the shell and ends in the same message as a failed start. Results
// above 32 mean success, as with ShellExecute.
void CPTextButton::OpenLink() {
    const CString target = LinkRunTarget(m_action.name);
    AllowForeground(nullptr);
    // Only a web or mail address or an existing document is opened; never a
    // program or a command line, whatever the text says.
    if (IsOpenableLinkTarget(target) && OpenWithShell(target) > 32) return;
    MessageWarning(FormatResString(kIdsCannotGoTo, LinkRunDisplayName(m_action.name).c_str()));
}

// QWidget::event would spend Tab on Qt's own focus chain before keyPressEvent saw it, bypassing
// the dialog's MoveFocus.
bool CPTextButton::event(QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        // The button wants every key: Tab moves on by its own rule.
        if (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab) {
            keyPressEvent(key);
            return true;
        }
    }
    return QAbstractButton::event(event);
}

void CPTextButton::keyPressEvent(QKeyEvent* event) {
    const Qt::KeyboardModifiers mods = event->modifiers() & ~Qt::KeypadModifier;
    if (mods & Qt::AltModifier) {
        if (m_area && (event->key() == Qt::Key_Up || event->key() == Qt::Key_Down)) {
            event->accept();
            QPointer<CPArea> area = m_area;
            area->SetExpanded(event->key() == Qt::Key_Down ? 1 : 0);
            // The focus moves inside only if the area really did open.
            if (area && event->key() == Qt::Key_Down && area->IsExpanded()) area->FocusFirstControl();
            return;
        }
        QAbstractButton::keyPressEvent(event);
        return;
    }
    switch (event->key()) {
        case Qt::Key_Tab:
        case Qt::Key_Backtab:
            event->accept();
            // Qt usually reports Shift+Tab as Key_Backtab; the Shift test covers a Key_Tab that
            // arrives with the modifier. True moves backwards.
            if (m_dialog) m_dialog->MoveFocus(event->key() == Qt::Key_Backtab || (mods & Qt::ShiftModifier));
            return;
        case Qt::Key_Up:
        case Qt::Key_Down:
            event->accept();
            if (m_dialog) m_dialog->MoveFocus(event->key() == Qt::Key_Up);
            return;
        case Qt::Key_Return:
        case Qt::Key_Enter:
        case Qt::Key_Space:
            event->accept();
            // A held key activates once, since repeats are swallowed. The base class never sees
            // the press, so releasing Space makes no second click.
            if (!event->isAutoRepeat() && TextWindowShown() && isEnabled()) Activate();
            return;
        case Qt::Key_Escape:
            // The dialog cancels.
            event->ignore();
            return;
        default: QAbstractButton::keyPressEvent(event);
    }
}

// Goes by the text's state and not the button's, on entering and on every move, so a text disabled
// under a resting mouse loses the hand at the next move.
void CPTextButton::UpdateCursor() {
    QWidget* text = TextWindow();
    if (text->isEnabled() && !text->isHidden() && LoadHandCursor()) {
        setCursor(GetHandCursor());
    } else {
        unsetCursor();
    }
}

void CPTextButton::mouseMoveEvent(QMouseEvent* event) {
    UpdateCursor();
    const QPoint p = event->position().toPoint();
    OnHoverMouseMove(p.x(), p.y());
    QAbstractButton::mouseMoveEvent(event);
}

void CPTextButton::enterEvent(QEnterEvent* event) {
    UpdateCursor();
    QAbstractButton::enterEvent(event);
}

void CPTextButton::leaveEvent(QEvent* event) {
    // The main window's waiting input (typed keys) is left alone.
    EndHoverTracking();
    QAbstractButton::leaveEvent(event);
}

void CPTextButton::focusInEvent(QFocusEvent* event) {
    QAbstractButton::focusInEvent(event);
    // A button of a hidden text shows nothing: the focus goes on.
    if (!TextWindowShown() && m_dialog) {
        // Keeps the direction of travel: Shift+Tab goes on backwards, any other reason forwards.
        // The dialog gets no BN_SETFOCUS for this stop.
        m_dialog->MoveFocus(event->reason() == Qt::BacktabFocusReason);
        return;
    }
    if (m_dialog) m_dialog->SendCommand(this, BN_SETFOCUS);
}
