// The panes of the main window's status bar. The panes are the labels the
// application added to its status bar, counted from 0 in the order they
// were added.
#pragma once

#include "platform/CString.h"

// Gives the pane the text and, with a text, the width of the text in the
// status bar's font (plus 2 pixels when that is not 0); an empty text
// clears the pane and keeps its width. Nothing without a main window, a
// status bar or such a pane.
void SetStatusBarPaneText(const CString& text, int pane);
// Gives the pane width 0.
void HideStatusBarPane(int pane);
