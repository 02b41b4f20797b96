// CPCtrl: the mix-in every control of the library carries beside its Qt
// widget class (class CPEdit : public QLineEdit, public CPCtrl). It knows
// the control's owner window and id, the value it is bound to (through its
// CPCtrlBase part) and the hover state of owner-drawn buttons, and it is the
// side through which the dialog talks to the control.
#pragma once

#include <QPointer>
#include <QWidget>

#include "foundation/values/CtrlConnector.h"
#include "platform/CString.h"
#include "uiframework/dialog/PColor.h"

class CPMScroll;

class CPCtrl : public CPCtrlBase {
public:
    CPCtrl() = default;
    CPCtrl(const CPCtrl&) = delete;
    CPCtrl& operator=(const CPCtrl&) = delete;
    ~CPCtrl() override;

    // Gives the control the focus: through the dialog when the owner is one.
    // Nothing without owner, for a missing or disabled control, or with
    // onlyIfVisible for a hidden one.
    virtual void SetFocus(bool onlyIfVisible = false);
    virtual int GetCtrlId() const { return m_id; }
    // The owner's child with the control id; null without owner.
    virtual QWidget* GetCtrlWnd() const;

    // owner-is-dialog follows from the owner's class.
    void SetOwner(QWidget* owner, int id);
    QWidget* GetOwner() const { return m_owner; }
    bool IsOwnerDialog() const { return m_ownerIsDialog; }
    // Through the dialog when the owner is one, so that the focus moves on
    // first; nothing without owner.
    void Enable(bool enable);
    // The bound value's text; empty when unbound.
    CString GetValueText() const;

    // The dialog's side of the protocol; the defaults are those of a
    // control that knows none of it.
    // The dialog reflects each command of the control here first; -1 stops
    // the command, anything else lets the dialog route it on.
    virtual int OnReflectCommand(int code) { return 0; }
    // Colour class for a control-colour type (0, 1, 2, 4 or 99; above 99
    // leaves the widget's own colours), and for class 99 the colours.
    virtual int GetCtlColorClass(int type) { return 0; }
    virtual COLORREF GetCtlColor(int type, bool background) { return 0; }
    // PISVALID_INVALID when the control holds input its value rejected.
    virtual int QueryValid() { return 0; }
    // A spin-strip step; 1 refuses (the strip stops repeating).
    virtual int OnSpin(int step) { return 0; }
    // Where Enter moves the focus from this control; 0 for the next tab stop.
    virtual int GetNextCtrlId() { return 0; }
    // The spin strip beside the control (an edit field's); the strip
    // registers itself.
    virtual CPMScroll* GetSpinStrip() const { return nullptr; }
    virtual void SetSpinStrip(CPMScroll* strip) {}
    // The control's tooltip text; false when it has none.
    virtual bool GetToolTipText(CString& text) { return false; }
    // The dialog's window is being destroyed with this control's: the
    // control lets go of its value and of the frame hook.
    virtual void OnCtrlWindowDestroyed();

    // Hover tracking for owner-drawn buttons (points in client coordinates
    // of the control's window).
    void OnHoverMouseMove(int x, int y);
    void UpdateHover(int x, int y);
    bool IsPointInside(int x, int y) const;
    bool IsCursorInside() const;
    void UpdateHoverFromCursor();
    // The mouse left the control (or a menu loop ended over it).
    void EndHoverTracking();
    int GetHoverState() const { return m_hover; }
    bool IsTrackingMouse() const { return m_tracking; }

private:
    void ReleaseFrameHook();

    QPointer<QWidget> m_owner;
    bool m_ownerIsDialog = false;
    int m_id = -1;
    int m_hover = -1;
    QPointer<QWidget> m_hoverWnd;  // the window whose hover is tracked
    bool m_tracking = false;
};

// The control part of a widget; null for widgets that are no library control.
CPCtrl* GetPCtrl(QWidget* widget);

// The control with the id among the owner's direct children (a CPDialog
// answers from its registry); null for a null owner.
QWidget* FindChildCtrl(QWidget* owner, int id);
