// The control-notification protocol between the library's controls and the
// window that holds them.
//
// A control reports to its parent through SendCtrlNotify: the parent, when
// it is a CPNotifyTarget (a CPDialog, or a control that contains controls
// and passes their reports on), answers at once, on the same call stack, in
// the order the control reports. A parent that is no CPNotifyTarget answers
// 0. The dialog answers each message through a virtual hook of CPDialog
// (OnCtrlQueryChange, OnCtrlChanged, ...); derived dialogs override the
// hooks.
//
// The dialog talks to a control through the virtual operations of the
// control's CPCtrl part (OnReflectCommand, GetCtlColorClass, ...).
#pragma once

#include <cstdint>

class QWidget;

// Messages from a control to the window that holds it.
enum PCtrlMessage : int {
    PM_GRIDDBLCLK = 0x914,    // a grid cell was double-clicked (posted)
    PM_COLUMNSCHANGED = 0x917,  // a grid laid its columns out or a width changed (posted; code: the column)
    PM_QUERYCHANGE = 0x91F,   // may the control change? 1 yes, 0 refuses
    PM_CHANGED = 0x920,       // the value changed
    PM_SETFOCUS = 0x923,
    PM_KILLFOCUS = 0x924,
    PM_ACTIVATE = 0x925,      // a refused character: non-zero when used
    PM_SPIN = 0x926,          // a spin-strip step for the field in wnd
    PM_CHANGEREFUSED = 0x927,
    PM_COMMITTED = 0x929,     // the control handed its value over
    PM_CONTEXTMENU = 0x935,
    PM_PAINTEXTRA = 0x936,    // corner marks: 1 green, 2 red, 3 both
    PM_ISREADONLY = 0x92E,    // to a grid: is its current cell read-only?
    PM_SELECTCELL = 0x940,    // to a grid: make cell (id = row, code = column; grid numbers) current
};

// Notification codes of the commands the standard controls send their
// dialog. The protocol carries them in PCtrlNotify::code.
enum PCtrlNotifyCode : int {
    BN_CLICKED = 0,
    BN_SETFOCUS = 6,
    BN_KILLFOCUS = 7,
    CBN_SELCHANGE = 1,
    CBN_SETFOCUS = 3,
    CBN_KILLFOCUS = 4,
    CBN_EDITCHANGE = 5,
    LBN_SELCHANGE = 1,
    LBN_DBLCLK = 2,
    LBN_SETFOCUS = 4,
    LBN_KILLFOCUS = 5,
    EN_SETFOCUS = 0x100,
    EN_KILLFOCUS = 0x200,
    EN_CHANGE = 0x300,
};

// The kinds of control colours the dialog decides (see CPDialog colours).
enum PCtlColorType : int {
    CTLCOLOR_MSGBOX = 0,
    CTLCOLOR_EDIT = 1,
    CTLCOLOR_LISTBOX = 2,
    CTLCOLOR_BTN = 3,
    CTLCOLOR_DLG = 4,
    CTLCOLOR_SCROLLBAR = 5,
    CTLCOLOR_STATIC = 6,
};

// Answers of a control asked whether it holds valid input.
enum PIsValidAnswer : int { PISVALID_VALID = 2, PISVALID_INVALID = 3 };

// One report: the control id, the message-specific value (notification
// code, step, refused character, sender's argument; 0 when none) and the
// control's widget.
struct PCtrlNotify {
    int id = 0;
    int code = 0;
    QWidget* wnd = nullptr;
};

// The head of a notification record a control sends the window that holds
// it (a header's sort request, ...): the sender, its control id and the
// record's code. A record with more fields begins with this head.
struct PNotifyHeader {
    QWidget* wnd = nullptr;
    std::uintptr_t idFrom = 0;
    unsigned code = 0;
};

// A window that answers the protocol messages of the controls it holds.
class CPNotifyTarget {
public:
    virtual ~CPNotifyTarget() = default;
    virtual int OnCtrlNotify(PCtrlMessage message, const PCtrlNotify& notify) = 0;
    // A notification record of the control with the id; the record's own
    // type follows from the sender and the code. 0 when not handled.
    virtual int OnNotify(int id, const PNotifyHeader& header) { return 0; }
};

// The id under which a control is known to its dialog; -1 when none.
int GetCtrlIdOf(const QWidget* ctrl);
void SetCtrlIdOf(QWidget* ctrl, int id);

// Sends (control id, ctrl) to the control's parent and returns the answer.
int SendCtrlNotify(QWidget* ctrl, PCtrlMessage message);
// The same with a value in the code.
int SendCtrlNotifyEx(PCtrlMessage message, QWidget* ctrl, int value);
// Delivers a report to a given window (a control that passes the reports of
// its inner controls on calls this with its own parent).
int DeliverCtrlNotify(QWidget* target, PCtrlMessage message, const PCtrlNotify& notify);

// Posts a report to a window: it is delivered from the event loop, unless
// the window is gone by then.
void PostCtrlNotify(QWidget* target, PCtrlMessage message, const PCtrlNotify& notify);

// Hands a notification record to a window; 0 when it is no CPNotifyTarget.
int SendNotify(QWidget* target, int id, const PNotifyHeader& header);

// Set by a control that has handled a command by itself (a text link), so
// that the dialog routes the command no further.
void SetCommandConsumed(bool consumed);
bool IsCommandConsumed();
