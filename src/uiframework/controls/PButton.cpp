/*
 * Runs a push button that paints itself from its window text: a repaint parses the text anew,
 * loads the bitmap, has the contents laid out and draws frame, picture, caption and focus
 * rectangle. Clicks arrive as mouse events, real ones or those made by Click, or through the Enter
 * key. Attach ties the button to a dialog and its id, which the tooltip, the scrolling keys and
 * the hand-over of the default button build on. Notifications and clicks run the owner's code,
 * which may destroy the button, so the handlers hold a QPointer to it and stop once it is gone.
 * The default look and the "PostBMClick" setting are shared by the buttons.
 */
#include "uiframework/controls/PButton.h"

#include <optional>

#include <QApplication>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QWheelEvent>
#include <QStyle>
#include <QStyleOption>

#include "foundation/env/AppSupport.h"
#include "uiframework/controls/WindowFunctions.h"
#include "uiframework/controls/WindowText.h"
#include "uiframework/desktop/DrawHelpers.h"
#include "uiframework/dialog/PColor.h"
#include "uiframework/dialog/PDialog.h"
#include "uiframework/text/Clipboard.h"
#include "uiframework/text/QtText.h"

namespace {

// Copied into a button by its constructors and by Reset, so a change here leaves the look of
// existing buttons alone until they are reset.
PButtonLook s_defaultLook = PButtonLook::kFlat;
// Empty means not read yet; a plain int could not tell that from the valid setting 0.
std::optional<int> s_postBMClick;

QColor PenColor(ButtonPen pen) {
    switch (pen) {
        case ButtonPen::Face: return ToQColor(GetSysColor(COLOR_BTNFACE));
        case ButtonPen::Shadow: return ToQColor(GetSysColor(COLOR_BTNSHADOW));
        case ButtonPen::Highlight: return ToQColor(GetSysColor(COLOR_BTNHIGHLIGHT));
        case ButtonPen::DarkShadow: return ToQColor(GetSysColor(COLOR_3DDKSHADOW));
    }
    // Reached for a pen value that has no case above.
    return Qt::black;
}

// The image with its magenta pixels made transparent.
QImage WithMagentaTransparent(const QImage& source) {
    // In this format a pixel is one 32-bit QRgb, which the cast of the scan line below relies on.
    // The conversion also yields a separate image, so the source keeps its pixels.
    QImage image = source.convertToFormat(QImage::Format_ARGB32);
    const QRgb magenta = qRgb(255, 0, 255);
    for (int y = 0; y < image.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            // The mask drops the alpha byte, so 0xFFFF00FF and 0x00FF00FF both match, while a near
            // miss such as 0xFFFE00FF stays as it is. 0 is fully transparent.
            if ((line[x] & 0xFFFFFF) == (magenta & 0xFFFFFF)) line[x] = 0;
        }
    }
    return image;
}

// The platform's dotted focus rectangle.
void DrawFocusRect(QPainter& painter, const QRect& rect) {
    QPen pen(ToQColor(GetSysColor(COLOR_BTNTEXT)));
    // Dash lengths count in pen widths: one pixel on, one off with this one-pixel pen.
    pen.setDashPattern({1, 1});
    painter.save();
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    // drawRect paints one pixel beyond the given width and height, so the rectangle is made one
    // smaller to keep the dots inside rect.
    painter.drawRect(rect.adjusted(0, 0, -1, -1));
    painter.restore();
}

// Null both without a dialog and for a dialog without a scroll partner; the key and wheel handlers
// then leave the event to QPushButton.
QScrollBar* ScrollPartnerOf(const QWidget* w) {
    const CPDialog* dialog = DialogOf(w);
    return dialog ? dialog->GetScrollPartner() : nullptr;
}

// What a scrolling key does to the dialog's scroll bar; none for other keys
// (Left and Right stay the button's).
std::optional<QAbstractSlider::SliderAction> ScrollActionOf(int key) {
    switch (key) {
        case Qt::Key_PageUp: return QAbstractSlider::SliderPageStepSub;
        case Qt::Key_PageDown: return QAbstractSlider::SliderPageStepAdd;
        case Qt::Key_End: return QAbstractSlider::SliderToMaximum;
        case Qt::Key_Home: return QAbstractSlider::SliderToMinimum;
        case Qt::Key_Up: return QAbstractSlider::SliderSingleStepSub;
        case Qt::Key_Down: return QAbstractSlider::SliderSingleStepAdd;
        default: return std::nullopt;
    }
}


}  // namespace

int GetPostBMClickSetting() {
    if (!s_postBMClick) s_postBMClick = GetLibraryProfileInt("PostBMClick", 1);
    return *s_postBMClick;
}

void ForgetSharedButtonResources() { s_postBMClick.reset(); }

// ---------------------------------------------------------------------------
// Construction

CPButton::CPButton(QWidget* parent) : QPushButton(parent), m_look(s_defaultLook) { Init(); }

// The auto-delete flag must be set before Attach, which passes it to SubclassCtrl. With a null
// button, or one outside a dialog, the new button stays unattached.
CPButton::CPButton(QPushButton* existing) : QPushButton(nullptr), m_look(s_defaultLook) {
    Init();
    m_autoDelete = true;
    if (CPDialog* dialog = existing ? DialogOf(existing) : nullptr) Attach(dialog, GetCtrlIdOf(existing));
}

CPButton::~CPButton() {
    // The focus may move while the window goes; the button is no longer
    // one by then.
    disconnect(qApp, &QApplication::focusChanged, this, nullptr);
}

void CPButton::Init() {
    // Enter is the dialog's, which clicks the focused button.
    setAutoDefault(false);
    // Without tracking, moves arrive only while a mouse button is held, and the hot state in
    // mouseMoveEvent would not follow a hovering mouse.
    setMouseTracking(true);
    // A change of the focus may change which button shows the default outline.
    connect(qApp, &QApplication::focusChanged, this, [this] {
        if (isDefault()) update();
    });
}

bool CPButton::Attach(CPDialog* dialog, int id) {
    if (!dialog) return false;
    QWidget* item = dialog->GetDlgItem(id);
    // When the id already belongs to this button there is nothing to replace, and only the owner
    // is set again.
    if (item != this) {
        // Read before SubclassCtrl puts this button in the item's place, and carried over
        // afterwards, so the dialog keeps its default button. An id with no control, or with one
        // that is no push button, gives false.
        const bool wasDefault = qobject_cast<QPushButton*>(item) && static_cast<QPushButton*>(item)->isDefault();
        if (!dialog->SubclassCtrl(id, this, m_autoDelete)) return false;
        if (wasDefault) setDefault(true);
    }
    SetOwner(dialog, id);
    // SetNoTabStop may have been called before the button had its place in the dialog, so the
    // policy is applied again here.
    if (m_noTabStop) setFocusPolicy(Qt::NoFocus);
    return true;
}

// The hot state is not touched here; it follows the mouse through mouseMoveEvent and leaveEvent.
void CPButton::Reset() {
    m_look = s_defaultLook;
    m_noTabStop = false;
    m_noFocusRect = false;
    m_autoDelete = false;
    m_down = false;
    m_previousDefault = -1;
    update();
}

// This latch is separate from Qt's own isDown(), which follows the mouse. paintEvent draws the
// button sunken when either is set, so a latched button stays sunken after the mouse is released.
bool CPButton::SetDown(bool down) {
    const bool former = m_down;
    m_down = down;
    update();
    return former;
}

void CPButton::SetLook(PButtonLook look) {
    m_look = look;
    update();
}

void CPButton::SetDefaultLook(PButtonLook look) { s_defaultLook = look; }

PButtonLook CPButton::GetDefaultLook() { return s_defaultLook; }

void CPButton::SetNoTabStop(bool on) {
    m_noTabStop = on;
    if (on) setFocusPolicy(Qt::NoFocus);
}

void CPButton::SetNoFocusRect(bool on) {
    m_noFocusRect = on;
    update();
}

PButtonText CPButton::GetButtonText() const { return ParseButtonText(GetWindowText(this)); }

// Without a tooltip part the caller's text is left unchanged.
bool CPButton::GetToolTipText(CString& text) {
    const PButtonText parsed = GetButtonText();
    if (!parsed.hasToolTip) return false;
    text = parsed.toolTip;
    return true;
}

void CPButton::OnCtrlWindowDestroyed() {
    m_hot = false;
    CPCtrl::OnCtrlWindowDestroyed();
}

// ---------------------------------------------------------------------------
// BM_CLICK

void CPButton::Click() {
    // The top left corner lies inside rect(), so hitButton accepts the pair as a click on the
    // button.
    const QPointF local(0, 0);
    const QPointF global = mapToGlobal(local);
    auto* press = new QMouseEvent(QEvent::MouseButtonPress, local, global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    auto* release = new QMouseEvent(QEvent::MouseButtonRelease, local, global, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    // Sent events stay the caller's and are deleted here, even if the press destroyed the button;
    // in that case the release is not sent.
    if (GetPostBMClickSetting() == 0) {
        QPointer<CPButton> self(this);
        QApplication::sendEvent(this, press);
        if (self) QApplication::sendEvent(this, release);
        delete press;
        delete release;
        return;
    }
    // The event queue owns posted events, so they must not be deleted here. Click returns before
    // the button has acted, and Qt drops the events if the button is destroyed first.
    QApplication::postEvent(this, press);
    QApplication::postEvent(this, release);
}

// ---------------------------------------------------------------------------
// Painting

bool CPButton::IsDrawnAsDefault() const {
    // The order decides: a frameless button has no outline, a focused one has it whether or not it
    // is the default, and the checks below concern a default button without the focus.
    if (!GetButtonText().IsFramed()) return false;
    if (hasFocus()) return true;
    if (!isDefault()) return false;
    // The dialog's default while the focus is on a control of the dialog
    // that is no button.
    const QWidget* focus = QApplication::focusWidget();
    // A focused button draws the outline itself, so the default one gives it up meanwhile. With
    // the focus in another window, or nowhere, it is not drawn either.
    return focus && focus->window() == window() && !IsWindowClass(focus, "Button");
}

void CPButton::DrawFrame(QPainter& painter, bool pressed, bool isDefault) {
    const CRect item(0, 0, width(), height());
    // Stays empty for the outline look unless the button is pressed, and then no frame lines are
    // drawn.
    std::optional<ButtonFrameState> frame;
    switch (m_look) {
        case PButtonLook::kClassic: frame = ButtonFrameState{pressed, false, false}; break;
        case PButtonLook::kFlat:
            // Being pressed suppresses the other two states: a hot default button gives {false,
            // true, true} at rest and {true, false, false} while pressed.
            frame = ButtonFrameState{pressed, isDefault && !pressed, m_hot && !pressed};
            break;
        case PButtonLook::kOutline:
            if (pressed) {
                frame = ButtonFrameState{true, false, false};
            } else if (m_hot) {
                painter.setPen(QColor(192, 192, 192));
                // The one-pixel pen adds a pixel: a button 80 wide passes 79, which puts the edges
                // at x = 0 and x = 79, the last visible column.
                painter.drawRect(0, 0, width() - 1, height() - 1);
            }
            break;
    }
    if (!frame) return;
    for (const ButtonFrameLine& line : ButtonFrameLines(item, *frame)) {
        painter.setPen(PenColor(line.pen));
        DrawLineExcludingEnd(painter, line.x1, line.y1, line.x2, line.y2);
    }
}

void CPButton::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const PButtonText text = GetButtonText();
    const bool framed = text.IsFramed();
    const bool pressed = isDown() || m_down;
    const bool disabled = !isEnabled();
    // A frameless button fills no background, so what lies behind it shows around its picture and
    // caption.
    if (framed) {
        painter.fillRect(rect(), ToQColor(CPDialog::GetDefaultDialogBackColor()));
        DrawFrame(painter, pressed, IsDrawnAsDefault());
    }

    // The bitmap; one that cannot be loaded ends the drawing.
    QImage bitmap;
    if (!text.bitmap.IsEmpty()) {
        // A disabled button uses its second bitmap as it is. Lacking one, a framed button has the
        // style grey the normal bitmap, and a frameless one shows it unchanged.
        const bool second = disabled && !text.disabledBitmap.IsEmpty();
        bitmap = LoadResourceDIB((second ? text.disabledBitmap : text.bitmap).c_str());
        if (bitmap.isNull()) return;
        // Must come before the greying below, which changes colours: an altered magenta would no
        // longer match.
        if (text.IsTransparent()) bitmap = WithMagentaTransparent(bitmap);
        if (disabled && !second && framed) {
            QStyleOption option;
            option.initFrom(this);
            bitmap = style()->generatedIconPixmap(QIcon::Disabled, QPixmap::fromImage(bitmap), &option).toImage();
        }
    }

    const QString caption = ToQString(text.caption);
    const QFontMetrics metrics(font());
    const QSize captionSize = caption.isEmpty() ? QSize() : metrics.size(Qt::TextShowMnemonic | Qt::TextSingleLine, caption);
    // Moves the contents with the sunken frame without resizing them: an 80 by 24 button lays out
    // in (1, 1, 81, 25) instead of (0, 0, 80, 24).
    const int shift = framed && pressed ? 1 : 0;
    const CRect item(shift, shift, width() + shift, height() + shift);
    const ButtonContentLayout layout =
        LayoutButtonContent(item, text, CSize(captionSize.width(), captionSize.height()),
                            CSize(bitmap.width(), bitmap.height()), metrics.horizontalAdvance(QLatin1Char(' ')));

    if (!bitmap.isNull()) painter.drawImage(layout.bitmap.left, layout.bitmap.top, bitmap);

    // Declared outside the caption branch because the focus rectangle below is drawn around the
    // same box, including the one the outline look puts in its place.
    QRect captionRect = ToQRect(layout.caption);
    if (!caption.isEmpty()) {
        painter.setPen(disabled && framed ? QColor(128, 128, 128) : ToQColor(GetSysColor(COLOR_BTNTEXT)));
        if (m_look == PButtonLook::kOutline) {
            // The text ends five pixels before the right edge: in an item 100 wide the box covers
            // 95. Only the vertical position comes from the layout.
            captionRect = QRect(item.left, captionRect.top(), item.Width() - 5, captionRect.height());
            painter.drawText(captionRect, int(Qt::AlignRight | Qt::AlignVCenter | Qt::TextShowMnemonic), caption);
        } else {
            painter.drawText(captionRect, int(Qt::AlignCenter | Qt::TextShowMnemonic | Qt::TextDontClip), caption);
        }
    }

    if (!m_noFocusRect && hasFocus()) {
        if (!caption.isEmpty()) {
            DrawFocusRect(painter, captionRect.adjusted(-2, -1, 2, 1));
        } else {
            // Without a caption the rectangle follows the button's edges: 80 by 24 gives 70 by 18,
            // or 70 by 24 in the outline look. It does not shift while pressed.
            const int v = m_look == PButtonLook::kOutline ? 0 : 3;
            DrawFocusRect(painter, rect().adjusted(5, v, -5, -v));
        }
    }
}

// ---------------------------------------------------------------------------
// Keys, focus and mouse

bool CPButton::event(QEvent* event) {
    if (event->type() == QEvent::ToolTip) {
        auto* help = static_cast<QHelpEvent*>(event);
        if (CPDialog* dialog = DialogOf(this)) {
            // The event counts as handled either way; ignoring it marks that no tooltip was shown.
            // A button outside a dialog falls through to Qt's own tooltip.
            if (!ShowCtrlToolTip(dialog, this, help->globalPos())) event->ignore();
            return true;
        }
    }
    return QPushButton::event(event);
}

void CPButton::keyPressEvent(QKeyEvent* event) {
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    // Enter on the numeric keypad carries KeypadModifier, which is masked out so that both keys
    // click. With Ctrl, Shift or Alt the key goes on to the code below.
    if (enter && (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
        event->accept();
        // Qt's click(), not Click(): it acts at once whatever "PostBMClick" says. The command may
        // destroy the button, so nothing of it is used afterwards.
        click();
        return;
    }
    // Comes before QPushButton's handling, which would use Up and Down to move the focus among
    // buttons.
    if (QScrollBar* partner = ScrollPartnerOf(this)) {
        if (const auto action = ScrollActionOf(event->key())) {
            event->accept();
            partner->triggerAction(*action);
            return;
        }
    }
    QPushButton::keyPressEvent(event);
}

void CPButton::keyReleaseEvent(QKeyEvent* event) {
    // The press of such a key went to the scroll bar, so its release is kept from QPushButton as
    // well.
    if (ScrollPartnerOf(this) && ScrollActionOf(event->key())) {
        event->accept();
        return;
    }
    QPushButton::keyReleaseEvent(event);
}

void CPButton::wheelEvent(QWheelEvent* event) {
    if (QScrollBar* partner = ScrollPartnerOf(this)) {
        QApplication::sendEvent(partner, event);
        return;
    }
    QPushButton::wheelEvent(event);
}

void CPButton::focusInEvent(QFocusEvent* event) {
    QPushButton::focusInEvent(event);
    QPointer<CPButton> self(this);
    SendCtrlNotifyEx(PM_SETFOCUS, this, BN_SETFOCUS);
    // The owner may have disabled the button in the notification; it then does not take over the
    // default.
    if (!self || !isEnabled()) return;
    // While it has the focus the button is the dialog's default one.
    QWidget* dialog = parentWidget();
    if (!qobject_cast<QDialog*>(dialog)) return;
    // Looks for the button that is the default now, notes its id and takes over. With the default
    // on id 1, focusing this button stores 1 for focusOutEvent. If no other button is the default,
    // the id stays -1 and this one's default state is unchanged.
    for (QPushButton* other : dialog->findChildren<QPushButton*>(Qt::FindDirectChildrenOnly)) {
        if (other == this || !other->isDefault()) continue;
        m_previousDefault = GetCtrlIdOf(other);
        setDefault(true);
        other->update();
        break;
    }
}

void CPButton::focusOutEvent(QFocusEvent* event) {
    QPushButton::focusOutEvent(event);
    QPointer<CPButton> self(this);
    SendCtrlNotifyEx(PM_KILLFOCUS, this, BN_KILLFOCUS);
    if (!self) return;
    // Hands the default back only if this button still holds it, so a default set elsewhere
    // meanwhile stands. Qt delivers focus-out before focus-in, so when the focus moves from one
    // such button to another, the first returns the default before the second looks for it, and
    // the second notes the dialog's real default.
    if (m_previousDefault != -1 && isDefault()) {
        for (QPushButton* other : parentWidget()->findChildren<QPushButton*>(Qt::FindDirectChildrenOnly)) {
            if (GetCtrlIdOf(other) == m_previousDefault) {
                other->setDefault(true);
                break;
            }
        }
        update();
    }
    // Cleared even when nothing was handed back, so an old id cannot be used at a later loss of
    // focus.
    m_previousDefault = -1;
}

bool CPButton::hitButton(const QPoint& pos) const { return rect().contains(pos); }

void CPButton::mousePressEvent(QMouseEvent* event) {
    // Noted before the press is processed, for mouseReleaseEvent to return the focus to. As a
    // QPointer it turns null if that widget is destroyed meanwhile.
    m_focusBeforeClick = QApplication::focusWidget();
    QPushButton::mousePressEvent(event);
}

void CPButton::mouseMoveEvent(QMouseEvent* event) {
    const QPoint pos = event->position().toPoint();
    OnHoverMouseMove(pos.x(), pos.y());
    // While a mouse button is held, moves keep arriving from outside the button, so the position
    // has to be tested. A repaint follows only when the state changes.
    const bool hot = rect().contains(pos);
    if (hot != m_hot) {
        m_hot = hot;
        update();
    }
    QPushButton::mouseMoveEvent(event);
}

void CPButton::leaveEvent(QEvent* event) {
    EndHoverTracking();
    if (m_hot) {
        m_hot = false;
        update();
    }
    QPushButton::leaveEvent(event);
}

void CPButton::mouseReleaseEvent(QMouseEvent* event) {
    // Input already queued (keys typed before the click) stays queued: the
    // click's command runs, and what the user typed follows it.
    QPointer<CPButton> self(this);
    // The clicked command runs inside this call and may destroy the button, hence the check after
    // it.
    QPushButton::mouseReleaseEvent(event);
    if (!self) return;
    // Applies when a button without a tab stop has ended up with the focus all the same. It goes
    // back to the widget noted at the press, or to the parent if that is gone or there was none.
    if (m_noTabStop && hasFocus()) {
        QWidget* back = m_focusBeforeClick ? m_focusBeforeClick.data() : parentWidget();
        if (back) back->setFocus(Qt::OtherFocusReason);
    }
    m_focusBeforeClick = nullptr;
}
