// Which colours a dialog gives one of its controls: a pure function of the
// control's colour type and class and of the colours in play, so that the
// rules are tested without a window. CPDialog::ApplyCtrlColors gathers the
// inputs and sets the palette.
#pragma once

#include "uiframework/dialog/PColor.h"

// A colour that is not set: the widget keeps its own.
inline constexpr COLORREF kNoColor = 0xFFFFFFFF;

struct PCtrlColorQuery {
    int type = 0;             // PCtlColorType
    int colorClass = 0;       // the control's answer (0, 1, 2, 4, 99; others: the widget's own)
    bool focusedEdit = false; // the control has the dialog's focus and paints as an edit
    COLORREF dialogText = 0;  // the dialog's colours, or the process defaults while its own are unset
    COLORREF dialogBack = 0;
    COLORREF defaultText = 0; // the process defaults
    COLORREF defaultBack = 0;
    COLORREF windowText = 0;  // the system's window-text and window colours
    COLORREF windowBack = 0;
    COLORREF inputBack = 0;   // the light input background
    COLORREF ctrlText = kNoColor;  // the control's own colours, for class 99
    COLORREF ctrlBack = kNoColor;
};

struct PCtrlColors {
    COLORREF text = kNoColor;
    COLORREF back = kNoColor;
};

PCtrlColors ChooseCtrlColors(const PCtrlColorQuery& q);
