// CPTitleTip: the small window that shows the whole text of a cell its
// column cuts off, laid exactly over the cell while the mouse stays there.
//
// The tip is a frameless tool window shown without activation and
// transparent for the mouse, so clicks, double clicks and wheel turns reach
// the list beneath directly. While it is up it watches the application's
// input: it hides when the mouse leaves its keep rectangle, on any key,
// button or wheel, and when the focus moves elsewhere; the event itself goes
// on to where it was going. One tip is the current one per process.
//
// The owner (a list or a grid) embeds one tip, calls Create once its own
// window exists and Show on mouse moves; the tip decides whether the text
// needs showing.
#pragma once

#include <memory>

#include <QPointer>
#include <QWidget>

#include "platform/CString.h"
#include "platform/Geometry.h"

// Where a tip goes, computed without a window (all in pixels).
struct TitleTipPlacement {
    bool show = false;  // false: the text fits and nothing is shown
    CRect tip;          // the tip window, screen coordinates
    CRect keep;         // mouse moves inside it keep the tip, tip client coordinates
    int textX = 1;      // left of the text in the tip's client area
};

// cell: the cell in screen coordinates; cellClientLeft: its left edge in the
// owner's client coordinates; textWidth: the width the text measures;
// alignCode: 3 left-aligned, -1 right-aligned, 0 otherwise (its absolute
// value is the text's left margin, a negative one aligns the tip's right
// edge with the cell's); screenLeft: the left edge of the screens.
TitleTipPlacement PlaceTitleTip(const CRect& cell, int cellClientLeft, int textWidth, int alignCode, bool force,
                                int screenLeft = 0);
// The text a tip shows: every "\r\n" becomes one blank.
CString TitleTipText(const CString& text);
// The text's top in a client area of that height: half the free height,
// rounded to the nearest pixel, a half away from zero.
int TitleTipTextTop(int clientHeight, int textHeight);

class CTitleTipWindow;

class CPTitleTip {
public:
    CPTitleTip();
    virtual ~CPTitleTip();
    CPTitleTip(const CPTitleTip&) = delete;
    CPTitleTip& operator=(const CPTitleTip&) = delete;

    // Makes the tip window for the owner (whose font and cells it shows);
    // the owner calls it once, after its own window exists.
    virtual bool Create(QWidget* owner);
    // Forgets the tip as the current one and hides its window.
    virtual void Hide();
    // Clears the process's current tip when it is this one.
    virtual void ForgetCurrent();

    // Shows the text over the cell (owner client coordinates) when the
    // column cuts it off, the cell is scrolled partly out of view or force
    // is set. Nothing when the tip is up already or no window of the
    // application has the focus.
    void Show(const CString& text, int alignCode, bool force, const CRect& cell);

    bool IsCreated() const { return m_window != nullptr; }
    bool IsVisible() const;
    QWidget* GetOwner() const { return m_owner; }
    // The tip window (null before Create).
    QWidget* GetTipWindow() const;
    // The keep rectangle and the text of the last showing.
    const CRect& GetKeepRect() const { return m_keep; }
    const CString& GetShownText() const { return m_text; }

private:
    friend class CTitleTipWindow;
    // A mouse position in screen coordinates: whether it lies inside the
    // keep rectangle.
    bool IsInKeepRect(const QPoint& global) const;

    QPointer<QWidget> m_owner;
    std::unique_ptr<CTitleTipWindow> m_window;
    CRect m_keep;
    CString m_text;
    int m_textX = 1;
    QPointer<QWidget> m_focusAtShow;
};

// The tip shown last, or null.
CPTitleTip* GetCurrentTitleTip();
// Hides the current tip, if any.
void HideCurrentTitleTip();
