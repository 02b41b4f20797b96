// The text of a control, whatever Qt class it is: the caption of buttons,
// group boxes and labels, the content of edits, the edit text or current
// entry of a combo box, the title of a window. Texts are cp1252 and cross
// into Qt through QtText.h.
#pragma once

#include "platform/CString.h"

class QWidget;

CString GetWindowText(const QWidget* widget);
void SetWindowText(QWidget* widget, const CString& text);

// A control that keeps its text itself rather than in its Qt widget (a
// marked-up static keeps its mark-up): GetWindowText and SetWindowText go
// through it.
class CWindowTextHolder {
public:
    virtual ~CWindowTextHolder() = default;
    virtual CString GetHeldText() const = 0;
    virtual void SetHeldText(const CString& text) = 0;
};
