// The text of a control, whatever Qt class it is: the caption of buttons,
// group boxes and labels, the content of edits, the edit text or current
// entry of a combo box, the title of a window. Texts are cp1252 and cross
// into Qt through QtText.h.
#pragma once

#include "platform/CString.h"

class QWidget;

CString GetWindowText(const QWidget* widget);
void SetWindowText(QWidget* widget, const CString& text);
