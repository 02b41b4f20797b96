// The saved window position of a dialog: the text kept in the settings
// ("left,top,right,bottom") and its fit into the screen's work area, as pure
// functions.
#pragma once

#include <optional>

#include <QMargins>
#include <QRect>

#include "platform/CString.h"

// Four whole numbers separated by commas (blanks allowed around them);
// nothing for any other text or for a number no screen could have.
std::optional<QRect> ParseWindowPos(const CString& text);
CString FormatWindowPos(const QRect& frame);

// The saved frame shifted into the work area and then cut to it; nothing
// when no part of it would be left (a corrupt setting would hide the dialog).
std::optional<QRect> FitSavedWindowRect(const QRect& saved, const QRect& workArea);

// The margins a window's frame (title bar and borders) adds: the frame's
// own once the desktop has framed the window (frame differs from inner);
// before, those of a window the desktop has framed already (the main
// window's: the desktop frames the program's windows alike); none without.
QMargins ExpectedFrameMargins(const QRect& frame, const QRect& inner, const QRect* framedFrame,
                              const QRect* framedInner);

// Where a dialog's frame of this size goes: centred over its owner's frame
// (over the work area without an owner), then moved into the work area; a
// frame larger than the work area keeps its top left corner in it.
QPoint CentredFramePos(const QSize& frame, const QRect* owner, const QRect& work);
