// The text of a control, whatever Qt class it is: the caption of buttons,
// group boxes and labels, the content of edits, the edit text or current
// entry of a combo box, the title of a window. Texts are cp1252 and cross
// into Qt through QtText.h.
#pragma once

#include "platform/CString.h"

class QWidget;

// A window that answers the text access by id itself (a grid answers with
// its current cell's text): GetWindowText and SetWindowText go to it.
class CPTextWindow {
public:
    virtual ~CPTextWindow() = default;
    virtual CString OnGetText() = 0;
    // False when the window refused the text.
    virtual bool OnSetText(const CString& text) = 0;
};

CString GetWindowText(const QWidget* widget);
void SetWindowText(QWidget* widget, const CString& text);
