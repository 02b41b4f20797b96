// The saved window position of a dialog: the text kept in the settings
// ("left,top,right,bottom") and its fit into the screen's work area, as pure
// functions.
#pragma once

#include <optional>

#include <QRect>

#include "platform/CString.h"

// Four whole numbers separated by commas (blanks allowed around them);
// nothing for any other text or for a number no screen could have.
std::optional<QRect> ParseWindowPos(const CString& text);
CString FormatWindowPos(const QRect& frame);

// The saved frame shifted into the work area and then cut to it; nothing
// when no part of it would be left (a corrupt setting would hide the dialog).
std::optional<QRect> FitSavedWindowRect(const QRect& saved, const QRect& workArea);
