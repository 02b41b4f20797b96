// Small rules of the grid windows and their cell controls, kept apart from
// the widgets: the settings key of a grid's column widths, the characters
// that open the column search, the check-box cycle, the text a paste puts
// into a cell and the text rectangle of a cell with a caption.
#pragma once

#include "gridprint/grid/CellStyle.h"
#include "platform/CString.h"
#include "platform/Geometry.h"

// The settings key under which a grid remembers its column widths: the
// grid's control id in the low 16 bits and the dialog's template id in the
// high ones ("CWidth%d"); empty for a dialog without a template id.
CString GridLayoutKey(int dialogId, int controlId);

// Letters a-z and A-Z, the Swedish letters (cp1252 å ä ö Å Ä Ö) and the
// digits: the characters that may open a grid's column search.
bool IsGridSearchChar(unsigned char ch);

// The values of a check-box cell: checked and unchecked, from the style's
// user attributes when it carries them, else "1" and "0".
CString CheckedValue(const CPCellStyle& style);
CString UncheckedValue(const CPCellStyle& style);
// A click's new value: checked becomes unchecked; unchecked becomes
// undetermined (empty) in a tri-state cell; anything else checked.
CString NextCheckValue(const CString& value, const CPCellStyle& style);
// The state a value shows: 1 checked, 0 unchecked, 2 undetermined (any
// other value in a tri-state cell; unchecked otherwise).
int CheckStateOf(const CString& value, const CPCellStyle& style);

// The clipboard text as a grid cell takes it: tabs become four blanks and,
// unless the cell allows Enter, line breaks are dropped.
CString GridPasteText(const CString& clipboardText, bool allowEnter);

// The rectangle of a cell's text: for a bottom-aligned cell more than 10
// pixels high the text starts 10 pixels lower, leaving room for the caption.
CRect GridEditTextRect(const CRect& cell, int vertAlign);
inline constexpr int kGridCaptionHeight = 10;
