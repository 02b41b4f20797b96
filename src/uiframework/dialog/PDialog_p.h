// The private part of CPDialog: its members and the helpers its files share
// (PDialog.cpp: lifetime, registry, commands and protocol; PDialogBuild.cpp:
// the template to widgets; PDialogColors.cpp and PDialogPlacement.cpp:
// colours, size, placement and the layout pass). Nothing outside these
// files includes it.
#pragma once

#include <optional>
#include <vector>

#include <QMargins>
#include <QPoint>
#include <QPointer>
#include <QRect>
#include <QSize>
#include <QWidget>

#include "uiframework/dialog/AnchorLayout.h"
#include "uiframework/dialog/PColor.h"
#include "uiframework/dialog/PDialog.h"

namespace dialog_detail {

// The kinds of Qt widgets the dialog tells apart.
enum class WidgetKind { Edit, PushButton, CheckBox, RadioButton, ComboBox, ListBox, Static, GroupBox, Other };

WidgetKind KindOf(const QWidget* w);
bool IsReadOnlyEdit(const QWidget* w);
// The control-colour type a control paints with; -1 for none.
int ColorTypeOf(const QWidget* w, WidgetKind kind);

// A multi-line edit that keeps Enter for itself (a property of the widget).
inline constexpr const char kWantReturnProperty[] = "pWantReturn";

// The screen's work area and whole rectangle for a widget.
QRect WorkArea(const QWidget* w);
QRect ScreenRect(const QWidget* w);

// The margins the window's frame adds (ExpectedFrameMargins): its own once
// framed, before that the main window's.
QMargins FrameMargins(const QWidget* window);
// The window a dialog is centred over (none: the work area).
QWidget* PlacementOwner(const QWidget* dialog);

// A dialog that is plain, or a page (or a dialog with pages) outside an MDI
// child, gives the normal cursor while it exists.
bool KeepsOwnCursor(int modeFlags);

// The process-wide maximum client size new dialogs start with.
int DefaultMaxClientWidth();
int DefaultMaxClientHeight();

}  // namespace dialog_detail

struct CPDialogPrivate {
    struct CtrlEntry {
        int id;
        QPointer<QWidget> wnd;
        bool owned;
    };

    const DlgTemplate* dlgTemplate = nullptr;
    std::vector<CtrlEntry> ctrls;
    std::vector<QObject*> windowObjects;  // made with the window, deleted with it
    QPointer<QWidget> focusCtrl;          // the control the dialog counts as focused
    bool created = false;
    bool ended = false;
    int result = 0;
    bool resizable = false;
    QSize lastSize;

    bool dirty = false;
    bool sizeGrip = true;
    bool rememberPos = false;
    QRect initialClientRect;
    bool initialRectStored = false;
    char lastChar = 0;
    int stateLock = 0;
    int state = 0;
    int modeFlags = 0;
    int maxClientWidth = -1;
    int maxClientHeight = -1;
    int templateId = 0;
    COLORREF textColor = kDefaultDialogColor;
    COLORREF backColor = kDefaultDialogColor;
    CAnchorLayout layout;
    bool layoutInitialised = false;
    // Where CenterWindow put the window and at which size, until it first
    // shows.
    std::optional<QPoint> centredPos;
    QSize centredSize;
    int focusedCtrlId = -1;
    int savedWaitCursor = 0;
};
