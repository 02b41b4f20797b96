/*
 * Helpers that give Qt widgets the behaviour of platform window functions: rounded scaling, line
 * drawing, class names, control ids, selection by text, wheel scrolling and bitmap widths. Class
 * names are the shared piece: SetWindowClassOf stores one as a property, GetWindowClassOf reads it
 * back or derives one from the Qt type, and IsWindowClass and GetFocusCtrlID compare the result.
 * The selection helpers meet in SelectStringInBox, and wheel scrolling takes its line count from
 * MulDivRounded.
 */
#include "uiframework/controls/WindowFunctions.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTextEdit>

#include <climits>
#include <cstring>

#include "foundation/format/ResString.h"
#include "platform/CharCase.h"
#include "uiframework/controls/PList.h"
#include "uiframework/controls/WindowText.h"
#include "uiframework/dialog/CtrlNotify.h"
#include "uiframework/text/QtText.h"

namespace {

constexpr const char kWindowClassProperty[] = "pWindowClass";
// The platform read class names into a buffer of this many bytes.
constexpr int kClassNameBuffer = 32;

}  // namespace

// Computes a * b / c rounded to the nearest integer, halves away from zero: 7 * 1 / 2 gives 4 and
// -7 * 1 / 2 gives -4. A zero divisor or a result outside int gives -1, which a caller cannot tell
// from a true result of -1.
int MulDivRounded(int a, int b, int c) {
    if (c == 0) return -1;
    // The product is formed in 64 bits, as two ints can overflow 32.
    const long long product = static_cast<long long>(a) * b;
    long long q = product / c;
    const long long r = product % c;
    // Division truncates towards zero, so a remainder of at least half the divisor moves the
    // quotient one further from zero; the sign comes from the operands because the quotient itself
    // may be 0.
    if (2 * (r < 0 ? -r : r) >= (c < 0 ? -c : c)) q += ((product < 0) != (c < 0)) ? -1 : 1;
    if (q > INT_MAX || q < INT_MIN) return -1;
    return static_cast<int>(q);
}

void DrawLineExcludingEnd(QPainter& painter, int x1, int y1, int x2, int y2) {
    if (x1 == x2 && y1 == y2) return;
    // QPainter draws the end point too, so the end is pulled back one pixel towards the start on
    // each axis that changes: from (0,0) to (5,0) the last pixel is (4,0).
    const int dx = x2 > x1 ? -1 : x2 < x1 ? 1 : 0;
    const int dy = y2 > y1 ? -1 : y2 < y1 ? 1 : 0;
    painter.drawLine(x1, y1, x2 + dx, y2 + dy);
}

void SetWindowClassOf(QWidget* window, const char* className) {
    if (window && className) window->setProperty(kWindowClassProperty, ToQString(className));
}

// A name set with SetWindowClassOf wins over the Qt type, which lets a custom widget pass for
// another class. A widget of no listed type reports its Qt class name.
CString GetWindowClassOf(const QWidget* window) {
    if (!window) return CString();
    const QVariant registered = window->property(kWindowClassProperty);
    if (registered.isValid()) return FromQString(registered.toString());
    if (qobject_cast<const QLineEdit*>(window) || qobject_cast<const QTextEdit*>(window) ||
        qobject_cast<const QPlainTextEdit*>(window))
        return "Edit";
    if (qobject_cast<const QComboBox*>(window)) return "ComboBox";
    if (qobject_cast<const QListWidget*>(window)) return "ListBox";
    if (qobject_cast<const QAbstractButton*>(window) || qobject_cast<const QGroupBox*>(window)) return "Button";
    if (qobject_cast<const QLabel*>(window)) return "Static";
    if (qobject_cast<const QDialog*>(window)) return "#32770";
    return window->metaObject()->className();
}

bool IsWindowClass(const QWidget* window, const char* className) {
    if (!window || !className) return false;
    // What the platform's 32-byte buffer held: at most 31 characters.
    const CString name = GetWindowClassOf(window).Left(kClassNameBuffer - 1);
    // Only the window's name is cut, so a className longer than 31 characters never matches.
    return cp1252::CompareNoCase(name.view(), className) == 0;
}

bool IsWndClass(const QWidget* window, const char* className) { return IsWindowClass(window, className); }

bool IsChildOfWnd(const QWidget* ancestor, const QWidget* window) {
    if (!window || !ancestor) return false;
    // Starts at the parent, so a window is not its own child, and goes up through all levels.
    for (const QWidget* w = window->parentWidget(); w; w = w->parentWidget())
        if (w == ancestor) return true;
    return false;
}

void SetWindowTextRes(QWidget* window, unsigned stringId) {
    if (window) SetWindowText(window, LoadResString(stringId));
}

// The id of the control with the focus, 0 when no widget has it. If the parent's class is HComb
// the parent's id is returned, so that the focus inside such a control counts as the control's
// own.
int GetFocusCtrlID() {
    const QWidget* focus = QApplication::focusWidget();
    if (!focus) return 0;
    const QWidget* parent = focus->parentWidget();
    // The platform compared the parent's class in a 20-byte buffer.
    if (parent && cp1252::CompareNoCase(GetWindowClassOf(parent).Left(19).view(), "HComb") == 0)
        return GetCtrlIdOf(parent);
    return GetCtrlIdOf(focus);
}

// Selects the first entry whose whole text equals the given text, ignoring case, and returns its
// index. The result is -1, with the selection unchanged, when a QListWidget or combo box has no
// such entry, or when the control is not of the expected kind.
int SelectStringInBox(QWidget* dialog, int ctrlId, const char* text, bool listBox) {
    if (!dialog || !text) return -1;
    QWidget* ctrl = nullptr;
    // The search covers nested children as well, and the first one with the id is taken.
    for (QWidget* child : dialog->findChildren<QWidget*>())
        if (GetCtrlIdOf(child) == ctrlId) {
            ctrl = child;
            break;
        }
    if (listBox) {
        // A CPList does its own search, so its matching rule and result are those of its
        // SelectString.
        if (auto* own = dynamic_cast<CPList*>(ctrl)) return own->SelectString(text);
        auto* list = qobject_cast<QListWidget*>(ctrl);
        if (!list) return -1;
        for (int i = 0; i < list->count(); ++i) {
            if (cp1252::CompareNoCase(FromQString(list->item(i)->text()).view(), text) == 0) {
                list->setCurrentRow(i);
                return i;
            }
        }
        return -1;
    }
    auto* combo = qobject_cast<QComboBox*>(ctrl);
    if (!combo) return -1;
    for (int i = 0; i < combo->count(); ++i) {
        if (cp1252::CompareNoCase(FromQString(combo->itemText(i)).view(), text) == 0) {
            combo->setCurrentIndex(i);
            return i;
        }
    }
    return -1;
}

int SelectComboString(QWidget* dialog, int ctrlId, const char* text) {
    return SelectStringInBox(dialog, ctrlId, text, false);
}

int SelectListString(QWidget* dialog, int ctrlId, const char* text) {
    return SelectStringInBox(dialog, ctrlId, text, true);
}

int ScrollByMouseWheel(QAbstractScrollArea* area, int delta, int lineHeight, int marginX, int marginY) {
    return ScrollByMouseWheel(area, delta, lineHeight, marginX, marginY, QApplication::wheelScrollLines());
}

// Scrolls vertically by a wheel movement and returns the pixels moved, positive downwards. With 3
// lines per notch and a line height of 16, delta 120 gives -3 lines and so -48 pixels. Returns 0
// without an area or a line height.
int ScrollByMouseWheel(QAbstractScrollArea* area, int delta, int lineHeight, int marginX, int marginY,
                       int wheelScrollLines) {
    if (!area || lineHeight == 0) return 0;
    // A page is the visible height less the margin at top and bottom; it is also the most one call
    // scrolls.
    const int page = area->viewport()->height() - 2 * marginY;
    int amount;
    const int lines = MulDivRounded(-delta, wheelScrollLines, 120);
    // A line count of -1 stands for scrolling by whole pages, where only the sign of delta
    // matters.
    if (lines == -1 || wheelScrollLines == -1) {
        amount = delta > 0 ? -page : page;
    } else {
        amount = lines * lineHeight;
        if (amount > page) amount = page;
        if (amount < -page) amount = -page;
    }
    QScrollBar* bar = area->verticalScrollBar();
    const int position = bar->value();
    // Cuts the amount at the ends of the range, taking 0 as the top, so that the returned value is
    // the real movement: at position 20, -48 becomes -20.
    if (amount < -position) amount = -position;
    if (amount > bar->maximum() - position) amount = bar->maximum() - position;
    bar->setValue(position + amount);
    return amount;
}

// Returns the width of the named resource bitmap, 0 for an empty name or when nothing loads.
int GetBitmapSize(const char* resourceName) {
    if (!resourceName || !*resourceName) return 0;
    const QString base = QStringLiteral(":/bitmaps/") + ToQString(resourceName);
    // The name as given is tried first, then with each extension; the first that loads as an image
    // decides.
    for (const QString& path : {base, base + QStringLiteral(".bmp"), base + QStringLiteral(".png")}) {
        const QImage image(path);
        if (!image.isNull()) return image.width();
    }
    return 0;
}

// A numeric id is looked up by its decimal digits, so 130 becomes the name "130".
int GetBitmapSize(unsigned resourceId) { return GetBitmapSize(CString(std::to_string(resourceId))); }
