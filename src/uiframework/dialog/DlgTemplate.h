// Dialog templates as tables.
//
// Each dialog declares its controls in a table, one DlgItem per control, in
// the order the original resource template has them. CPDialog creates
// absolutely placed Qt widgets from it, converting dialog units with the
// dialog font's metrics (DlgUnits), and keeps a registry id -> widget in
// table order, which is also the tab order.
#pragma once

#include <QFont>
#include <QRect>

#include "foundation/env/Message.h"  // IDOK, IDCANCEL: the ids of the buttons a box or dialog ends with

class QWidget;

// The id of the controls the program never looks for (labels, frames).
inline constexpr int IDC_STATIC = -1;

enum class DlgItemKind {
    Static,         // text label (left aligned unless DIS_RIGHT or DIS_CENTER)
    Edit,           // single-line edit; multi-line with DIS_MULTILINE
    PushButton,
    DefPushButton,  // the dialog's default button
    CheckBox,       // automatic check box; three states with DIS_3STATE
    RadioButton,    // automatic radio button; DIS_GROUP starts a new group
    GroupBox,
    ComboBox,       // drop-down list; editable with DIS_EDITABLE. The height
                    // in the table is that of the dropped list, as in a
                    // resource template; the field keeps its font height
    ListBox,
    EtchedLine,     // horizontal separator line
    Custom,         // a control class registered by name (className)
};

// Style flags of a table row.
enum DlgItemStyle : unsigned {
    DIS_TABSTOP = 0x0001,    // reached with Tab
    DIS_GROUP = 0x0002,      // starts a group (radio buttons)
    DIS_DISABLED = 0x0004,
    DIS_HIDDEN = 0x0008,
    DIS_MULTILINE = 0x0010,  // edit
    DIS_READONLY = 0x0020,   // edit
    DIS_RIGHT = 0x0040,      // text aligned right (static, edit)
    DIS_CENTER = 0x0080,     // text centred (static, edit)
    DIS_PASSWORD = 0x0100,   // edit
    DIS_WANTRETURN = 0x0200, // multi-line edit keeps Enter
    DIS_VSCROLL = 0x0400,    // multi-line edit, list
    DIS_NOPREFIX = 0x0800,   // static shows '&' as it is
    DIS_3STATE = 0x1000,     // check box
    DIS_EDITABLE = 0x2000,   // combo box with an edit field
    DIS_SORT = 0x4000,       // list and combo keep their entries sorted
    DIS_MULTISEL = 0x8000,   // list with several selected entries
};

// Style flags of the dialog itself.
enum DlgStyle : unsigned {
    DS_RESIZABLE = 0x0001,   // sizing border
    DS_NOCAPTION = 0x0002,   // child page without a title bar
};

struct DlgItem {
    int id;
    DlgItemKind kind;
    const char* text;        // cp1252, may be null
    int x, y, cx, cy;        // dialog units
    unsigned style;          // DlgItemStyle flags
    const char* className = nullptr;  // DlgItemKind::Custom only
};

struct DlgTemplate {
    int id;                  // names the saved position and the help topic
    const char* caption;     // cp1252
    int cx, cy;              // client size in dialog units
    unsigned style;          // DlgStyle flags
    const DlgItem* items;
    int count;
    int fontPoints = 8;      // the dialog font: the application's family at this size
};

// Converts dialog units with a font's metrics: a horizontal unit is a
// quarter of the font's average character width, a vertical unit an eighth
// of its height.
class DlgUnits {
public:
    explicit DlgUnits(const QFont& font);
    int ToPixelsX(int units) const;
    int ToPixelsY(int units) const;
    QRect ToPixels(int x, int y, int cx, int cy) const;
    int BaseX() const { return m_baseX; }
    int BaseY() const { return m_baseY; }

private:
    int m_baseX;
    int m_baseY;
};

// The smallest number of dialog units, from 1 up, that measures more than
// pixels, horizontally or vertically, in the window's dialog font.
int PixelsToDialogUnits(const QWidget* window, int pixels, bool horizontal);

// Factories for DlgItemKind::Custom, registered by class name (a control
// library registers its class once, before the first dialog uses it).
using DlgCtrlFactory = QWidget* (*)(QWidget* parent, const DlgItem& item);
void RegisterDlgCtrlClass(const char* className, DlgCtrlFactory factory);
DlgCtrlFactory FindDlgCtrlClass(const char* className);
