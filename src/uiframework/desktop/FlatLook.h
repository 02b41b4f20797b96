// The flat look of the program's controls.
//
// Every dialog shows its controls flat: edits, lists, combo boxes, buttons,
// check boxes, radio buttons, scroll bars, spin strips, headers and grids
// lose their three-dimensional borders and get thin ones in their place;
// a control shows its depth only while the mouse is over it or it has the
// focus (it is "lit"). A read-only edit keeps a face-coloured inner line, a
// disabled drop-down list keeps its white field.
//
// One style, CFlatStyle (a QProxyStyle over the platform's style), draws it
// for the whole application once CCoolControlsManager::Install has run.
// While the manager's switch is off (CSuspendFlatLook), widgets that are
// made and shown keep the platform's look for good; the print engine's
// printer dialogs run so.
//
// The border rules are plain functions over system colour indices
// (PColor.h), so they are tested without drawing.
#pragma once

#include <QProxyStyle>

#include "uiframework/dialog/PColor.h"

class QPainter;
class QRect;
class QWidget;

// Two nested one-pixel rectangles: the outer with its top and left edges in
// outerTopLeft and its right and bottom edges in outerBottomRight, the inner
// (one pixel in) likewise. Colours are system colour indices.
struct PFlatFrame {
    int outerTopLeft;
    int outerBottomRight;
    int innerTopLeft;
    int innerBottomRight;
    friend bool operator==(const PFlatFrame&, const PFlatFrame&) = default;
};

// The state of a control as its border shows it.
struct PFlatState {
    bool lit = false;       // the mouse is over it, or it has the focus
    bool disabled = false;
    bool small = false;     // 29 pixels high or less
    bool readOnly = false;  // an edit that takes no input
};

// Edits, lists, grids and the field of a combo box: shadow and highlight
// outside; inside dark and light when lit, face when disabled (or a
// read-only edit), else light (highlight at the top and left of a small
// control).
PFlatFrame FlatFieldFrame(const PFlatState& state);
// The drop button of a combo box, the halves of a spin strip, the arrows
// and thumb of a scroll bar: raised; pressed in when lit; all face when
// disabled (with faceWhenDisabled).
PFlatFrame FlatPartFrame(bool lit, bool disabled, bool faceWhenDisabled);
// The 13 by 13 box of a check box.
PFlatFrame FlatCheckBoxFrame(bool lit, bool disabled, bool indeterminate);
// A column title of a header.
PFlatFrame FlatHeaderFrame(bool hot);

// Draws the frame on the rectangle's outer two pixels.
void DrawFlatFrame(QPainter& painter, const QRect& rect, const PFlatFrame& frame);
// The push-button frame of the owner-drawn buttons: raised, or sunken when
// pressed; a default button gets a dark outline, and the inner shadow
// shows for a default button or while the button is lit.
void DrawFlatButtonFrame(QPainter& painter, const QRect& rect, bool pressed, bool isDefault, bool lit);

class CFlatStyle : public QProxyStyle {
    Q_OBJECT
public:
    // Over the style of the given name (the application's present style
    // when empty).
    explicit CFlatStyle(const QString& baseStyle = QString());

    void polish(QWidget* widget) override;
    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget) const override;
    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget) const override;
    void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option, QPainter* painter,
                            const QWidget* widget) const override;
    QRect subControlRect(ComplexControl control, const QStyleOptionComplex* option, SubControl sub,
                         const QWidget* widget) const override;
    int pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const override;

private:
    void DrawComboBox(const QStyleOptionComplex* option, QPainter* painter, const QWidget* widget) const;
    void DrawScrollBar(const QStyleOptionComplex* option, QPainter* painter, const QWidget* widget) const;
    void DrawCheckBox(const QStyleOption* option, QPainter* painter) const;
    void DrawRadioButton(const QStyleOption* option, QPainter* painter) const;
};

class CCoolControlsManager {
public:
    static CCoolControlsManager& Get();

    // Gives the application the flat style; the program calls it once at
    // start-up, before its main window exists.
    void Install();
    // Gives the application its former style back.
    void Uninstall();
    bool IsInstalled() const { return m_mode == 1; }

    // While off, widgets shown for the first time keep the platform's look.
    void SetEnabled(bool enabled) { m_enabled = enabled; }
    bool IsEnabled() const { return m_enabled; }

private:
    int m_mode = 0;
    bool m_enabled = true;
    QString m_formerStyle;
};

// Switches the flat look off for its lifetime (the system's printer dialogs
// keep their own look) and restores the switch after.
class CSuspendFlatLook {
public:
    CSuspendFlatLook();
    ~CSuspendFlatLook();
    CSuspendFlatLook(const CSuspendFlatLook&) = delete;
    CSuspendFlatLook& operator=(const CSuspendFlatLook&) = delete;

private:
    bool m_kept;
};

// Whether the widget is drawn in the flat look: the flat style is
// installed and the widget was not first shown while the switch was off.
bool UsesFlatLook(const QWidget* widget);
