// The colours of a dialog and of its controls.
#include "uiframework/dialog/DialogColors.h"
#include "uiframework/dialog/PDialog.h"

#include <QPalette>

#include "uiframework/controls/PCtrl.h"
#include "uiframework/dialog/PDialog_p.h"

using namespace dialog_detail;

namespace {

// Process-wide colours of the dialogs; unset: the system's.
COLORREF s_defaultBackColor = kDefaultDialogColor;
COLORREF s_defaultTextColor = kDefaultDialogColor;

// Puts the colours into the palette roles that this kind of control paints with. Either colour may
// be kNoColor, which leaves its roles unset.
void SetCtrlPalette(QWidget* w, WidgetKind kind, COLORREF text, COLORREF back, COLORREF dialogBack) {
    // Starts from an empty palette, not the widget's present one, so colours from an earlier call
    // don't linger and roles not set here still come from the parent or the application.
    QPalette p;
    if (text != kNoColor) {
        const QColor t = ToQColor(text);
        // The disabled group is left out, so a disabled control keeps its greyed text.
        for (QPalette::ColorGroup g : {QPalette::Active, QPalette::Inactive}) {
            p.setColor(g, QPalette::Text, t);
            p.setColor(g, QPalette::WindowText, t);
            p.setColor(g, QPalette::ButtonText, t);
        }
    }
    bool fill = false;
    if (back != kNoColor) {
        const QColor k = ToQColor(back);
        switch (kind) {
            case WidgetKind::Edit:
            case WidgetKind::ComboBox:
            case WidgetKind::ListBox: p.setColor(QPalette::Base, k); break;
            case WidgetKind::PushButton: p.setColor(QPalette::Button, k); break;
            default:
                p.setColor(QPalette::Window, k);
                // A control with the dialog's own background needs no fill, as the dialog shows
                // through it. A different colour has to be painted by the widget itself.
                fill = back != dialogBack;
                break;
        }
    }
    w->setPalette(p);
    // Fields and lists paint their Base colour themselves, so their fill setting is left alone.
    if (kind != WidgetKind::Edit && kind != WidgetKind::ComboBox && kind != WidgetKind::ListBox) w->setAutoFillBackground(fill);
}

}  // namespace

// Decides from the query alone, without a widget or global state. A colour class, or a type within
// class 1, that no branch covers returns PCtrlColors as constructed.
PCtrlColors ChooseCtrlColors(const PCtrlColorQuery& q) {
    const bool dialogType = q.type == CTLCOLOR_MSGBOX || q.type == CTLCOLOR_DLG || q.type == CTLCOLOR_STATIC;
    PCtrlColors out;
    switch (q.colorClass) {
        case 0:
            if (dialogType) {
                out = {q.dialogText, q.dialogBack};
            } else {
                // Edits and lists of class 0 take the window colours; the edit with the focus gets
                // the input background instead.
                out = {q.windowText, q.focusedEdit ? q.inputBack : q.windowBack};
            }
            break;
        case 1:
            if (q.type == CTLCOLOR_BTN) out = {q.defaultText, q.defaultBack};
            break;
        case 2: out = {q.dialogText, q.dialogBack}; break;
        // A COLORREF holds red in its lowest byte, so 0xC0C0FF is red 255, green 192, blue 192:
        // black text on light red.
        case 4: out = {RGB(0, 0, 0), 0xC0C0FF}; break;
        case 99: out = {q.ctrlText, q.ctrlBack}; break;
        default: break;
    }
    return out;
}

// ---------------------------------------------------------------------------
// Colours

COLORREF CPDialog::GetDefaultDialogBackColor() {
    // The marker is resolved at each call and the system colour is not stored, so a later call
    // gets the colour of that moment.
    return s_defaultBackColor == kDefaultDialogColor ? GetSysColor(COLOR_BTNFACE) : s_defaultBackColor;
}

COLORREF CPDialog::GetDefaultDialogTextColor() {
    return s_defaultTextColor == kDefaultDialogColor ? GetSysColor(COLOR_WINDOWTEXT) : s_defaultTextColor;
}

// Changes the two process values only. Dialogs already built keep their palettes until their
// colours are applied again.
void CPDialog::SetDefaultDialogColors(COLORREF back, COLORREF text) {
    s_defaultBackColor = back;
    s_defaultTextColor = text;
}

// Three levels: the dialog's own colour, then the process default, then the system's.
COLORREF CPDialog::GetBackColor() const {
    return d->backColor == kDefaultDialogColor ? GetDefaultDialogBackColor() : d->backColor;
}

COLORREF CPDialog::GetTextColor() const {
    return d->textColor == kDefaultDialogColor ? GetDefaultDialogTextColor() : d->textColor;
}

// Before the window is built the colours are only stored, and BuildWindow applies them. Afterwards
// the dialog and each of its controls are recoloured at once.
COLORREF CPDialog::SetColors(COLORREF back, COLORREF text) {
    const COLORREF former = d->backColor;
    d->backColor = back;
    d->textColor = text;
    if (d->created) {
        ApplyDialogColors();
        for (const CPDialogPrivate::CtrlEntry& e : d->ctrls) ApplyCtrlColors(e.wnd);
    }
    // The former background as stored, which may be the marker kDefaultDialogColor; passed back
    // in, it restores the default. The former text colour is not returned.
    return former;
}

void CPDialog::ApplyDialogColors() {
    if (d->backColor == kDefaultDialogColor && d->textColor == kDefaultDialogColor && s_defaultBackColor == kDefaultDialogColor &&
        s_defaultTextColor == kDefaultDialogColor) {
        // With nothing set at either level, an empty palette lets the dialog follow the
        // application's palette.
        setPalette(QPalette());
        return;
    }
    QPalette p;
    p.setColor(QPalette::Window, ToQColor(GetBackColor()));
    p.setColor(QPalette::WindowText, ToQColor(GetTextColor()));
    setPalette(p);
}

// Collects the candidate colours into a query, lets ChooseCtrlColors pick and puts the result on
// the widget. It can be repeated at any time, since each run replaces the palette of the one
// before.
void CPDialog::ApplyCtrlColors(QWidget* ctrl) {
    if (!ctrl) return;
    const WidgetKind kind = KindOf(ctrl);
    const int type = ColorTypeOf(ctrl, kind);
    // A negative type marks a control that is not coloured here; its palette stays as it is.
    if (type < 0) return;
    CPCtrl* c = GetPCtrl(ctrl);
    PCtrlColorQuery q;
    q.type = type;
    switch (type) {
        case CTLCOLOR_EDIT:
        case CTLCOLOR_LISTBOX:
        // The low 16 bits of the answer are the colour class. A widget without a CPCtrl counts as
        // class 0.
        case CTLCOLOR_STATIC: q.colorClass = c ? (c->GetCtlColorClass(type) & 0xFFFF) : 0; break;
        case CTLCOLOR_MSGBOX:
        case CTLCOLOR_DLG: q.colorClass = 0; break;
        // The remaining types, buttons among them, are class 1, for which ChooseCtrlColors gives
        // the process defaults to CTLCOLOR_BTN alone.
        default: q.colorClass = 1; break;
    }
    // The dialog's colours, or both process defaults while its background
    // is the default one.
    const bool ownColors = d->backColor != kDefaultDialogColor;
    q.dialogText = ownColors ? GetTextColor() : GetDefaultDialogTextColor();
    q.dialogBack = ownColors ? d->backColor : GetDefaultDialogBackColor();
    q.defaultText = GetDefaultDialogTextColor();
    q.defaultBack = GetDefaultDialogBackColor();
    // Depends on the focus at the time of the call, so an edit has to be coloured again when it
    // gains or loses the focus.
    q.focusedEdit = ctrl == d->focusCtrl && type == CTLCOLOR_EDIT;
    q.windowText = GetPColor().GetColor(COLOR_WINDOWTEXT);
    q.windowBack = GetPColor().GetColor(COLOR_WINDOW);
    q.inputBack = GetPColor().GetColor(PCOLOR_INPUTBACK);
    // Class 99 means the control names its own colours, so it is asked for them in this case only.
    if (q.colorClass == 99 && c) {
        q.ctrlText = c->GetCtlColor(type, false);
        q.ctrlBack = c->GetCtlColor(type, true);
    }
    const PCtrlColors colors = ChooseCtrlColors(q);
    if (colors.text == kNoColor && colors.back == kNoColor) {
        // The widget's own colours.
        ctrl->setPalette(QPalette());
        // Takes back the fill that an earlier SetCtrlPalette may have switched on.
        if (kind != WidgetKind::Edit && kind != WidgetKind::ComboBox && kind != WidgetKind::ListBox) ctrl->setAutoFillBackground(false);
        return;
    }
    SetCtrlPalette(ctrl, kind, colors.text, colors.back, GetBackColor());
}
