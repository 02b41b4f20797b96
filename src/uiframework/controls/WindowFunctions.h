// Small window functions shared by the dialog framework, the grids and the
// value classes: window-class tests, the focused control's id, selecting a
// text in a list or combo box, wheel scrolling and bitmap widths.
//
// A window class is the name a control was registered under (custom
// controls created from a dialog table carry theirs) or, for Qt's own
// widgets, the name the platform gave the same kind of control: "Edit",
// "Button", "ComboBox", "ListBox", "Static", "#32770" for dialogs.
#pragma once

#include "platform/CString.h"

class QWidget;
class QAbstractScrollArea;
class QPainter;

void SetWindowClassOf(QWidget* window, const char* className);
CString GetWindowClassOf(const QWidget* window);

// The class name is read as the platform did, into 32 bytes: a name of 32
// characters or more never matches.
bool IsWindowClass(const QWidget* window, const char* className);
bool IsWndClass(const QWidget* window, const char* className);
// True when ancestor is a parent, grand-parent ... of window (not window itself).
bool IsChildOfWnd(const QWidget* ancestor, const QWidget* window);
void SetWindowTextRes(QWidget* window, unsigned stringId);

// The control id of the focused widget, 0 when nothing has the focus. A
// widget inside an "HComb" window answers that window's id.
int GetFocusCtrlID();

// Selects the first item whose text equals text without regard to case;
// returns its index, or -1 (selection unchanged) when no item matches.
int SelectStringInBox(QWidget* dialog, int ctrlId, const char* text, bool listBox);
int SelectComboString(QWidget* dialog, int ctrlId, const char* text);
int SelectListString(QWidget* dialog, int ctrlId, const char* text);

// Scrolls the area by the wheel delta (120 a notch, negative towards the
// user) in lines of lineHeight pixels, at most one page (the viewport's
// height less the margins); returns the pixels scrolled (negative upwards).
int ScrollByMouseWheel(QAbstractScrollArea* area, int delta, int lineHeight, int marginX, int marginY);
// The same with the system's wheel setting given (-1: a page a notch).
int ScrollByMouseWheel(QAbstractScrollArea* area, int delta, int lineHeight, int marginX, int marginY,
                       int wheelScrollLines);

// Width in pixels of a bitmap of the program's resources (":/bitmaps/<name>"
// or ":/bitmaps/<id>", with or without ".bmp"/".png"); 0 when there is none.
int GetBitmapSize(const char* resourceName);
int GetBitmapSize(unsigned resourceId);

// a * b / c rounded to the nearest whole number (halves away from zero), as
// the platform's MulDiv; -1 for c of 0 or a result beyond the int range.
int MulDivRounded(int a, int b, int c);

// A line as the platform draws one: from the first point up to, not
// including, the second.
void DrawLineExcludingEnd(QPainter& painter, int x1, int y1, int x2, int y2);
