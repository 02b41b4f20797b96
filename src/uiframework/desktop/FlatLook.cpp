/*
 * Paints controls with thin borders in the system colours, over a base style that still draws
 * whatever is not handled here. A paint call first asks UsesFlatLook about the widget; if it is
 * flat, the style option's state typically goes through one of the border rules to a PFlatFrame,
 * which DrawFlatFrame puts on the outer two pixels. The manager holds the installed mode and the
 * on/off switch. The switch counts only when a widget is polished: polish then leaves a lasting
 * mark on the widget, and UsesFlatLook later reads the mode and the marks, not the switch.
 */
#include "uiframework/desktop/FlatLook.h"

#include <algorithm>

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QStyleFactory>
#include <QStyleOption>
#include <QTabBar>
#include <QTextEdit>

#include "uiframework/controls/PMScroll.h"
#include "uiframework/controls/WindowFunctions.h"

namespace {

// Set on a widget first shown while the flat look was switched off: it
// keeps the platform's look.
constexpr const char kBaseLookProperty[] = "pBaseLook";

// A control this high or lower is "small": its inner top and left line is
// highlight instead of light.
constexpr int kSmallHeight = 29;
// These sizes are used twice: pixelMetric reports them for layout and the drawing code centres a
// box of the same size, so both must change together. The offsets in DrawCheckMark are fixed for
// 13 pixels and do not follow the constant.
constexpr int kCheckBoxSize = 13;
constexpr int kRadioSize = 12;

// Asks the system at each call and keeps nothing, so a changed colour scheme shows at the next
// repaint.
QColor Sys(int index) { return ToQColor(GetSysColor(index)); }

bool IsLit(const QStyleOption* option) {
    return (option->state & QStyle::State_MouseOver) || (option->state & QStyle::State_HasFocus);
}

bool IsDisabled(const QStyleOption* option) { return !(option->state & QStyle::State_Enabled); }

// The option's flag is tried first, then the widget itself, since an edit may be read-only without
// the option saying so. A null widget fails each cast and gives false.
bool IsReadOnlyEdit(const QWidget* widget, const QStyleOption* option) {
    if (option->state & QStyle::State_ReadOnly) return true;
    if (auto* e = qobject_cast<const QLineEdit*>(widget)) return e->isReadOnly();
    if (auto* e = qobject_cast<const QPlainTextEdit*>(widget)) return e->isReadOnly();
    if (auto* e = qobject_cast<const QTextEdit*>(widget)) return e->isReadOnly();
    return false;
}

// Gathers what FlatFieldFrame needs. The height is that of the option's rectangle: 29 pixels
// counts as small, 30 does not. With edit false, readOnly stays false whatever the option or
// widget says, which is how combo boxes and plain lists avoid the read-only border.
PFlatState FieldState(const QStyleOption* option, const QWidget* widget, bool edit) {
    PFlatState state;
    state.lit = IsLit(option);
    state.disabled = IsDisabled(option);
    state.small = option->rect.height() <= kSmallHeight;
    state.readOnly = edit && IsReadOnlyEdit(widget, option);
    return state;
}

// A line as the platform draws it, from the first point up to, not
// including, the second, in a system colour.
void Line(QPainter& p, int colour, int x1, int y1, int x2, int y2) {
    p.setPen(Sys(colour));
    DrawLineExcludingEnd(p, x1, y1, x2, y2);
}

// The check mark of a check box, in a 13 by 13 box at (x, y).
void DrawCheckMark(QPainter& p, int x, int y, const QColor& colour) {
    p.setPen(colour);
    // The same tick is drawn three times, each one pixel lower, to give it its thickness. With the
    // box at (0, 0) the strokes run (3,5)-(5,7)-(9,3), and the last copy reaches row 9, so the
    // mark stays inside the 9 by 9 area that the two-pixel frame leaves free.
    for (int i = 0; i < 3; ++i) {
        p.drawLine(x + 3, y + 5 + i, x + 5, y + 7 + i);
        p.drawLine(x + 5, y + 7 + i, x + 9, y + 3 + i);
    }
}

}  // namespace

// ---------------------------------------------------------------------------
// The border rules

PFlatFrame FlatFieldFrame(const PFlatState& s) {
    // The order of the tests decides: lit comes first, so a read-only edit with the focus gets the
    // dark inner line, and small matters only for a control that is neither lit, disabled nor
    // read-only.
    if (s.lit) return {COLOR_BTNSHADOW, COLOR_BTNHIGHLIGHT, COLOR_3DDKSHADOW, COLOR_3DLIGHT};
    if (s.disabled || s.readOnly) return {COLOR_BTNSHADOW, COLOR_BTNHIGHLIGHT, COLOR_BTNFACE, COLOR_BTNFACE};
    return {COLOR_BTNSHADOW, COLOR_BTNHIGHLIGHT, s.small ? COLOR_BTNHIGHLIGHT : COLOR_3DLIGHT, COLOR_3DLIGHT};
}

// A disabled part never shows as lit. With faceWhenDisabled its border vanishes into the face
// colour, as for a combo box's drop button; without it the part keeps the plain raised border, as
// for the scroll bar arrows.
PFlatFrame FlatPartFrame(bool lit, bool disabled, bool faceWhenDisabled) {
    if (disabled && faceWhenDisabled) return {COLOR_BTNFACE, COLOR_BTNFACE, COLOR_BTNFACE, COLOR_BTNFACE};
    if (lit && !disabled) return {COLOR_BTNFACE, COLOR_3DDKSHADOW, COLOR_BTNHIGHLIGHT, COLOR_BTNSHADOW};
    return {COLOR_BTNHIGHLIGHT, COLOR_BTNSHADOW, COLOR_BTNFACE, COLOR_BTNFACE};
}

// Here lit wins over disabled, unlike in FlatPartFrame. In the last case the inner line takes the
// window colour, so it merges with the white fill of DrawCheckBox, while an indeterminate box gets
// a highlight line around its face-coloured fill.
PFlatFrame FlatCheckBoxFrame(bool lit, bool disabled, bool indeterminate) {
    if (lit) return {COLOR_3DDKSHADOW, COLOR_BTNHIGHLIGHT, COLOR_BTNSHADOW, COLOR_BTNFACE};
    if (disabled) return {COLOR_BTNSHADOW, COLOR_BTNHIGHLIGHT, COLOR_BTNFACE, COLOR_BTNFACE};
    const int inner = indeterminate ? COLOR_BTNHIGHLIGHT : COLOR_WINDOW;
    return {COLOR_BTNSHADOW, COLOR_BTNHIGHLIGHT, inner, inner};
}

PFlatFrame FlatHeaderFrame(bool hot) {
    if (hot) return {COLOR_BTNHIGHLIGHT, COLOR_3DDKSHADOW, COLOR_3DLIGHT, COLOR_BTNSHADOW};
    return {COLOR_BTNHIGHLIGHT, COLOR_BTNSHADOW, COLOR_BTNFACE, COLOR_BTNFACE};
}

// QRect's right and bottom are the last pixels inside, so nothing is drawn outside the rectangle.
// The top and left lines stop one pixel short and leave the top right and bottom left corners to
// the other colour. For a 10 by 10 rectangle at (0, 0) the outer top line covers columns 0 to 8
// and the right line column 9 from row 0 to 9; the inner top line covers columns 1 to 7, the inner
// right line column 8.
void DrawFlatFrame(QPainter& p, const QRect& rect, const PFlatFrame& f) {
    const int l = rect.left();
    const int t = rect.top();
    const int r = rect.right();
    const int b = rect.bottom();
    p.save();
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setBrush(Qt::NoBrush);
    p.setPen(Sys(f.outerTopLeft));
    p.drawLine(l, t, r - 1, t);
    p.drawLine(l, t, l, b - 1);
    p.setPen(Sys(f.outerBottomRight));
    p.drawLine(l, b, r, b);
    p.drawLine(r, t, r, b);
    p.setPen(Sys(f.innerTopLeft));
    p.drawLine(l + 1, t + 1, r - 2, t + 1);
    p.drawLine(l + 1, t + 1, l + 1, b - 2);
    p.setPen(Sys(f.innerBottomRight));
    p.drawLine(l + 1, b - 1, r - 1, b - 1);
    p.drawLine(r - 1, t + 1, r - 1, b - 1);
    p.restore();
}

// Builds the frame from lines that leave out their end point, in an order that matters: face lines
// first, then outline and highlight, then the inner shadow over them, and the corners last. For a
// 10 by 10 button at (0, 0), R and B are 10, and the outline's top line runs from column 2 to 7 on
// row 0.
void DrawFlatButtonFrame(QPainter& p, const QRect& rect, bool pressed, bool isDefault, bool lit) {
    // The item rectangle as the platform gives it: right and bottom outside.
    const int L = rect.left();
    const int T = rect.top();
    const int R = rect.right() + 1;
    const int B = rect.bottom() + 1;
    p.save();
    p.setRenderHint(QPainter::Antialiasing, false);
    // The face line lies just inside the outline at the right and bottom. A default button has its
    // inner shadow there, so its face line moves in one pixel: on the 10 by 10 button to row 7 and
    // column 7 instead of row 8 and column 8.
    if (isDefault) {
        Line(p, COLOR_BTNFACE, L + 2, B - 3, R - 2, B - 3);
        Line(p, COLOR_BTNFACE, R - 3, B - 3, R - 3, T + 1);
    } else {
        Line(p, COLOR_BTNFACE, L + 1, B - 2, R - 1, B - 2);
        Line(p, COLOR_BTNFACE, R - 2, B - 2, R - 2, T);
    }
    // Pressed overrides default: the outline is then shadow all round, and the highlight at the
    // top and left turns to face, which makes the button look sunken.
    const int a = pressed ? COLOR_BTNSHADOW : (isDefault ? COLOR_3DDKSHADOW : COLOR_BTNSHADOW);
    const int m = pressed ? COLOR_BTNFACE : COLOR_BTNHIGHLIGHT;
    const int c = pressed ? COLOR_BTNSHADOW : COLOR_3DDKSHADOW;
    Line(p, a, L, B - 3, L, T + 1);
    Line(p, a, L + 1, T + 1, L + 2, T + 1);
    Line(p, a, L + 2, T, R - 2, T);
    Line(p, m, L + 1, B - 3, L + 1, T + 1);
    Line(p, m, L + 2, T + 1, R - 2, T + 1);
    Line(p, c, L + 1, B - 2, L + 2, B - 2);
    Line(p, c, L + 2, B - 1, R - 2, B - 1);
    Line(p, c, R - 2, B - 2, R - 1, B - 2);
    Line(p, c, R - 1, B - 3, R - 1, T + 1);
    Line(p, c, R - 2, T + 1, R - 1, T + 1);
    // This covers the line just inside the right and bottom outline. A pressed button gets
    // highlight there, the reverse of the raised look; otherwise it is the shadow that marks a
    // default or lit button.
    if (pressed || isDefault || lit) {
        const int e = pressed ? COLOR_BTNHIGHLIGHT : COLOR_BTNSHADOW;
        Line(p, e, L + 2, B - 2, R - 2, B - 2);
        Line(p, e, R - 3, B - 3, R - 1, B - 3);
        Line(p, e, R - 2, B - 3, R - 2, T + 1);
    }
    // Each corner gets three face-coloured pixels, which rounds the button. At the top left of a
    // button at (0, 0) these are (0,0), (1,0) and (0,1). This relies on the surroundings having
    // the face colour too.
    Line(p, COLOR_BTNFACE, L, T + 1, L, T - 1);
    Line(p, COLOR_BTNFACE, L, T, L + 2, T);
    Line(p, COLOR_BTNFACE, R - 2, T, R, T);
    Line(p, COLOR_BTNFACE, R - 1, T, R - 1, T + 2);
    Line(p, COLOR_BTNFACE, R - 1, B - 2, R - 1, B);
    Line(p, COLOR_BTNFACE, R - 2, B - 1, R, B - 1);
    Line(p, COLOR_BTNFACE, L, B - 1, L + 2, B - 1);
    Line(p, COLOR_BTNFACE, L, B - 2, L, B);
    p.restore();
}

// ---------------------------------------------------------------------------
// The manager

CCoolControlsManager& CCoolControlsManager::Get() {
    // Made at the first call and shared by the style, UsesFlatLook and CSuspendFlatLook, so they
    // agree on the mode and the switch.
    static CCoolControlsManager manager;
    return manager;
}

// Does nothing without an application object or when already installed; a second run would read
// the former name from the flat style itself. The name is taken before setStyle replaces the
// style, and the mode is set before it too, so that metrics asked for during the change already
// count as flat. The application takes ownership of the new style.
void CCoolControlsManager::Install() {
    if (m_mode == 1 || !qApp) return;
    m_formerStyle = QApplication::style()->name();
    m_mode = 1;
    QApplication::setStyle(new CFlatStyle(m_formerStyle));
}

// The former style is made afresh from its name, because setStyle deletes the style it replaces.
// The mode is cleared first, and also when the application object is already gone.
void CCoolControlsManager::Uninstall() {
    if (m_mode != 1) return;
    m_mode = 0;
    if (qApp) QApplication::setStyle(QStyleFactory::create(m_formerStyle));
}

// Keeps the switch as it was found instead of assuming it was on. With two of these nested, the
// inner one keeps false and puts false back, so the look stays off until the outer one ends.
CSuspendFlatLook::CSuspendFlatLook() : m_kept(CCoolControlsManager::Get().IsEnabled()) {
    CCoolControlsManager::Get().SetEnabled(false);
}

CSuspendFlatLook::~CSuspendFlatLook() { CCoolControlsManager::Get().SetEnabled(m_kept); }

// A mark on any ancestor counts, so a child made later inside a marked dialog keeps the platform's
// look with it. The walk also crosses windows, as a dialog's parent widget is followed too. With a
// null widget the answer depends on the mode alone.
bool UsesFlatLook(const QWidget* widget) {
    if (!CCoolControlsManager::Get().IsInstalled()) return false;
    for (const QWidget* w = widget; w; w = w->parentWidget()) {
        if (w->property(kBaseLookProperty).toBool()) return false;
    }
    return true;
}

// ---------------------------------------------------------------------------
// The style

CFlatStyle::CFlatStyle(const QString& baseStyle)
    : QProxyStyle(QStyleFactory::create(baseStyle.isEmpty() ? QApplication::style()->name() : baseStyle)) {}

// Qt calls this before a widget is first shown, and again for existing widgets when the
// application style changes. With the switch off the widget is marked, and nothing here removes
// the mark, so turning the switch on again does not make it flat.
void CFlatStyle::polish(QWidget* widget) {
    QProxyStyle::polish(widget);
    if (!widget) return;
    if (!CCoolControlsManager::Get().IsEnabled()) {
        widget->setProperty(kBaseLookProperty, true);
        return;
    }
    // The border shows the mouse over the control.
    if (qobject_cast<QLineEdit*>(widget) || qobject_cast<QAbstractScrollArea*>(widget) ||
        qobject_cast<QComboBox*>(widget) || qobject_cast<QAbstractButton*>(widget) ||
        qobject_cast<QScrollBar*>(widget) || qobject_cast<QHeaderView*>(widget) || qobject_cast<CPMScroll*>(widget)) {
        // Without this attribute Qt does not repaint the control as the mouse enters and leaves,
        // and the lit border would not follow the mouse.
        widget->setAttribute(Qt::WA_Hover, true);
    }
}

// A case that returns has drawn the element completely; one that breaks hands it to the base style
// at the end.
void CFlatStyle::drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                               const QWidget* widget) const {
    if (!UsesFlatLook(widget)) {
        QProxyStyle::drawPrimitive(element, option, painter, widget);
        return;
    }
    switch (element) {
        case PE_PanelLineEdit: {
            const auto* frame = qstyleoption_cast<const QStyleOptionFrame*>(option);
            // An edit without a frame of its own is left to the base style, so it gets no border
            // here.
            if (!frame || frame->lineWidth <= 0) break;
            // Only the inside is filled, two pixels in from each side, as the frame covers the
            // rest.
            painter->fillRect(option->rect.adjusted(2, 2, -2, -2), option->palette.color(QPalette::Base));
            DrawFlatFrame(*painter, option->rect, FlatFieldFrame(FieldState(option, widget, true)));
            return;
        }
        case PE_FrameLineEdit:
            DrawFlatFrame(*painter, option->rect, FlatFieldFrame(FieldState(option, widget, true)));
            return;
        case PE_Frame:
            // Other framed widgets keep the base style's frame. Among scroll areas only the two
            // text edits can count as read-only.
            if (!qobject_cast<const QAbstractScrollArea*>(widget)) break;
            DrawFlatFrame(*painter, option->rect,
                          FlatFieldFrame(FieldState(option, widget, qobject_cast<const QPlainTextEdit*>(widget) ||
                                                                        qobject_cast<const QTextEdit*>(widget))));
            return;
        case PE_PanelButtonCommand: {
            const auto* button = qstyleoption_cast<const QStyleOptionButton*>(option);
            const bool lit = IsLit(option);
            painter->fillRect(option->rect, Sys(COLOR_BTNFACE));
            // Checked is tested before pressed and default, so a checked button keeps this frame
            // while it is held down, and shows no default outline.
            if (button && (button->state & State_On)) {
                // A push-like button that is checked.
                DrawFlatFrame(*painter, option->rect,
                              lit ? PFlatFrame{COLOR_3DDKSHADOW, COLOR_BTNHIGHLIGHT, COLOR_BTNSHADOW, COLOR_3DLIGHT}
                                  : PFlatFrame{COLOR_BTNSHADOW, COLOR_BTNHIGHLIGHT, COLOR_BTNFACE, COLOR_BTNFACE});
                return;
            }
            const bool isDefault = button && (button->features & QStyleOptionButton::DefaultButton) && !IsDisabled(option);
            DrawFlatButtonFrame(*painter, option->rect, option->state & State_Sunken, isDefault, lit);
            return;
        }
        case PE_FrameDefaultButton:
            // The button frame shows the default itself.
            return;
        case PE_IndicatorCheckBox:
            DrawCheckBox(option, painter);
            return;
        case PE_IndicatorRadioButton:
            DrawRadioButton(option, painter);
            return;
        case PE_FrameTabWidget: {
            const QRect r = option->rect;
            painter->save();
            painter->setPen(Sys(COLOR_BTNSHADOW));
            // A one-pixel pen makes drawRect cover one column and row more than the rectangle's
            // size, hence the extra -1. For a 100 by 50 pane at (0, 0) the outer line ends at
            // column 99 and the inner one at column 98.
            painter->drawRect(r.adjusted(0, 0, -1, -1));
            painter->setPen(Sys(COLOR_BTNFACE));
            painter->drawRect(r.adjusted(1, 1, -2, -2));
            painter->restore();
            return;
        }
        default: break;
    }
    QProxyStyle::drawPrimitive(element, option, painter, widget);
}

// Centres the box in the option's rectangle with whole-number division: in a height of 20 it
// starts (20 - 13) / 2 = 3 pixels down and leaves 4 below. An indeterminate box also gets a mark,
// in shadow on a face-coloured fill, so it looks the same inside as a disabled checked one.
void CFlatStyle::DrawCheckBox(const QStyleOption* option, QPainter* painter) const {
    const bool lit = IsLit(option);
    const bool disabled = IsDisabled(option);
    const bool indeterminate = option->state & State_NoChange;
    const QRect box(option->rect.x() + (option->rect.width() - kCheckBoxSize) / 2,
                    option->rect.y() + (option->rect.height() - kCheckBoxSize) / 2, kCheckBoxSize, kCheckBoxSize);
    painter->save();
    painter->fillRect(box.adjusted(2, 2, -2, -2), Sys(disabled || indeterminate ? COLOR_BTNFACE : COLOR_WINDOW));
    DrawFlatFrame(*painter, box, FlatCheckBoxFrame(lit, disabled, indeterminate));
    if (option->state & (State_On | State_NoChange)) {
        DrawCheckMark(*painter, box.x(), box.y(),
                      Sys(disabled || indeterminate ? COLOR_BTNSHADOW : COLOR_WINDOWTEXT));
    }
    painter->restore();
}

void CFlatStyle::DrawRadioButton(const QStyleOption* option, QPainter* painter) const {
    const bool lit = IsLit(option);
    const bool disabled = IsDisabled(option);
    // The half-pixel shift and the size less one keep the one-pixel pen within the 12 pixels. From
    // 0 the path runs from 0.5 to 11.5, and the pen, half a pixel to each side, covers exactly 0
    // to 12.
    const QRectF circle(option->rect.x() + (option->rect.width() - kRadioSize) / 2 + 0.5,
                        option->rect.y() + (option->rect.height() - kRadioSize) / 2 + 0.5, kRadioSize - 1,
                        kRadioSize - 1);
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing, true);
    painter->setPen(Qt::NoPen);
    painter->setBrush(Sys(disabled ? COLOR_BTNFACE : COLOR_WINDOW));
    painter->drawEllipse(circle);
    painter->setBrush(Qt::NoBrush);
    // Upper left half of the outer ring in shadow, lower right in window
    // (highlight when disabled); the inner ring dark when lit.
    constexpr int kUpperLeft = 45 * 16;
    constexpr int kHalf = 180 * 16;
    painter->setPen(QPen(Sys(COLOR_BTNSHADOW), 1));
    painter->drawArc(circle, kUpperLeft, kHalf);
    painter->setPen(QPen(Sys(disabled ? COLOR_BTNHIGHLIGHT : COLOR_WINDOW), 1));
    painter->drawArc(circle, kUpperLeft + kHalf, kHalf);
    const QRectF inner = circle.adjusted(1, 1, -1, -1);
    painter->setPen(QPen(Sys(lit ? COLOR_3DDKSHADOW : (disabled ? COLOR_BTNFACE : COLOR_WINDOW)), 1));
    painter->drawArc(inner, kUpperLeft, kHalf);
    painter->setPen(QPen(Sys(COLOR_BTNFACE), 1));
    painter->drawArc(inner, kUpperLeft + kHalf, kHalf);
    if (option->state & State_On) {
        painter->setPen(Qt::NoPen);
        painter->setBrush(Sys(disabled ? COLOR_BTNSHADOW : COLOR_WINDOWTEXT));
        painter->drawEllipse(circle.center(), 2.0, 2.0);
    }
    painter->restore();
}

void CFlatStyle::drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                             const QWidget* widget) const {
    if (!UsesFlatLook(widget)) {
        QProxyStyle::drawControl(element, option, painter, widget);
        return;
    }
    switch (element) {
        case CE_ComboBoxLabel: {
            const auto* combo = qstyleoption_cast<const QStyleOptionComboBox*>(option);
            if (combo && !combo->editable && IsDisabled(option)) {
                // A disabled drop-down list shows its text as an enabled one.
                QStyleOptionComboBox copy(*combo);
                // The palette is changed in a copy, as the option is const, and only in its
                // disabled group. All three text roles are set because the base style decides
                // which one it draws the label with.
                for (const QPalette::ColorRole role : {QPalette::Text, QPalette::ButtonText, QPalette::WindowText}) {
                    copy.palette.setColor(QPalette::Disabled, role, Sys(COLOR_WINDOWTEXT));
                }
                QProxyStyle::drawControl(element, &copy, painter, widget);
                return;
            }
            break;
        }
        case CE_HeaderSection:
            // Only the section's background and border are drawn here; its text and sort arrow are
            // separate elements that go to the base style.
            painter->fillRect(option->rect, Sys(COLOR_BTNFACE));
            DrawFlatFrame(*painter, option->rect, FlatHeaderFrame(option->state & State_MouseOver));
            return;
        default: break;
    }
    QProxyStyle::drawControl(element, option, painter, widget);
}

void CFlatStyle::drawComplexControl(ComplexControl control, const QStyleOptionComplex* option, QPainter* painter,
                                    const QWidget* widget) const {
    if (UsesFlatLook(widget)) {
        if (control == CC_ComboBox) {
            DrawComboBox(option, painter, widget);
            return;
        }
        if (control == CC_ScrollBar) {
            DrawScrollBar(option, painter, widget);
            return;
        }
    }
    QProxyStyle::drawComplexControl(control, option, painter, widget);
}

// Paints from back to front: field, border, drop button, arrow, focus rectangle. The button and
// the text area come from subControlRect, so a change of geometry there moves the drawing with it.
void CFlatStyle::DrawComboBox(const QStyleOptionComplex* option, QPainter* painter, const QWidget* widget) const {
    const auto* combo = qstyleoption_cast<const QStyleOptionComboBox*>(option);
    const bool disabled = IsDisabled(option);
    const bool lit = IsLit(option);
    // The field is white also when disabled, as the list shows it.
    painter->fillRect(option->rect.adjusted(2, 2, -2, -2), Sys(COLOR_WINDOW));
    PFlatState state = FieldState(option, widget, false);
    DrawFlatFrame(*painter, option->rect, FlatFieldFrame(state));
    const QRect button = subControlRect(CC_ComboBox, option, SC_ComboBoxArrow, widget);
    painter->fillRect(button, Sys(COLOR_BTNFACE));
    DrawFlatFrame(*painter, button, FlatPartFrame(lit, disabled, true));
    QStyleOption arrow(*option);
    arrow.rect = button.adjusted(2, 2, -2, -2);
    // The arrow moves one pixel right and down while the drop button itself is held, which shows
    // the press.
    if (combo && (combo->activeSubControls & SC_ComboBoxArrow) && (option->state & State_Sunken))
        arrow.rect.translate(1, 1);
    QProxyStyle::drawPrimitive(PE_IndicatorArrowDown, &arrow, painter, widget);
    // An editable combo box gets no focus rectangle. The assignment names the base class because
    // the two option types share only that part; the rectangle is then narrowed to the text area.
    if (combo && (option->state & State_HasFocus) && !combo->editable) {
        QStyleOptionFocusRect focus;
        focus.QStyleOption::operator=(*option);
        focus.rect = subControlRect(CC_ComboBox, option, SC_ComboBoxEditField, widget);
        QProxyStyle::drawPrimitive(PE_FrameFocusRect, &focus, painter, widget);
    }
}

// The fill over the whole bar becomes the groove, and the arrows and thumb go on top. Lit means
// the mouse is over the bar, not the focus, and it applies to both arrows and the thumb together,
// whichever the mouse is on.
void CFlatStyle::DrawScrollBar(const QStyleOptionComplex* option, QPainter* painter, const QWidget* widget) const {
    const auto* bar = qstyleoption_cast<const QStyleOptionSlider*>(option);
    if (!bar) {
        QProxyStyle::drawComplexControl(CC_ScrollBar, option, painter, widget);
        return;
    }
    const bool disabled = IsDisabled(option);
    const bool lit = option->state & State_MouseOver;
    painter->fillRect(option->rect, Sys(COLOR_3DLIGHT));
    const bool horizontal = bar->orientation == Qt::Horizontal;
    const struct {
        SubControl part;
        PrimitiveElement arrow;
    } arrows[] = {
        {SC_ScrollBarSubLine, horizontal ? PE_IndicatorArrowLeft : PE_IndicatorArrowUp},
        {SC_ScrollBarAddLine, horizontal ? PE_IndicatorArrowRight : PE_IndicatorArrowDown},
    };
    for (const auto& a : arrows) {
        const QRect r = subControlRect(CC_ScrollBar, option, a.part, widget);
        // An arrow for which the base style gives no room is skipped.
        if (r.isEmpty()) continue;
        painter->fillRect(r, Sys(COLOR_BTNFACE));
        DrawFlatFrame(*painter, r, FlatPartFrame(lit, disabled, false));
        QStyleOption glyph(*option);
        glyph.rect = r.adjusted(3, 3, -3, -3);
        if ((bar->activeSubControls & a.part) && (option->state & State_Sunken)) glyph.rect.translate(1, 1);
        QProxyStyle::drawPrimitive(a.arrow, &glyph, painter, widget);
    }
    // With nothing to scroll, such as a range from 0 to 0, or when disabled, the bar shows no
    // thumb. Past this line disabled is false.
    if (disabled || bar->maximum == bar->minimum) return;
    const QRect thumb = subControlRect(CC_ScrollBar, option, SC_ScrollBarSlider, widget);
    if (thumb.isEmpty()) return;
    painter->fillRect(thumb, Sys(COLOR_BTNFACE));
    DrawFlatFrame(*painter, thumb, FlatPartFrame(lit, disabled, false));
}

QRect CFlatStyle::subControlRect(ComplexControl control, const QStyleOptionComplex* option, SubControl sub,
                                 const QWidget* widget) const {
    if (control == CC_ComboBox && UsesFlatLook(widget) && (sub == SC_ComboBoxArrow || sub == SC_ComboBoxEditField)) {
        // The drop button a scroll bar wide at the right, inside the frame.
        const QRect r = option->rect;
        // The button is at most the width less 8, and never negative. A box 120 by 24 at (0, 0)
        // with a scroll bar width of 16 gives a button on columns 102 to 117, leaving 118 and 119
        // to the border, and a text area on columns 3 to 100. At a width of 20 the button shrinks
        // to 12, and at 8 or less it is empty.
        const int bar = std::min(pixelMetric(PM_ScrollBarExtent, option, widget), std::max(0, r.width() - 8));
        const QRect button(r.right() - 1 - bar, r.top() + 2, bar, std::max(0, r.height() - 4));
        if (sub == SC_ComboBoxArrow) return button;
        return QRect(r.left() + 3, r.top() + 2, std::max(0, button.left() - r.left() - 4), std::max(0, r.height() - 4));
    }
    return QProxyStyle::subControlRect(control, option, sub, widget);
}

// The flat indicator sizes apply only to flat widgets; a marked widget gets the base style's,
// which match the indicators drawn for it.
int CFlatStyle::pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const {
    // Asked thousands of times while a window is laid out: the widget's
    // look (a walk up its parents) only for the metrics that depend on it.
    switch (metric) {
        case PM_IndicatorWidth:
        case PM_IndicatorHeight:
            if (UsesFlatLook(widget)) return kCheckBoxSize;
            break;
        case PM_ExclusiveIndicatorWidth:
        case PM_ExclusiveIndicatorHeight:
            if (UsesFlatLook(widget)) return kRadioSize;
            break;
        default: break;
    }
    return QProxyStyle::pixelMetric(metric, option, widget);
}
