// The keys that only move the caret or the selection, shared by the edit
// field (PEdit.cpp, where it is defined) and the annual report's rich-text
// control.
#pragma once

class QKeyEvent;

// Whether the key only moves the caret or the selection (arrows, Home, End,
// page keys, their word and document forms, select all) or is a modifier
// alone: the edit field and the report's rich-text control let these
// through without asking. Each adds its own rule for Enter, Tab and Escape.
bool IsCaretOrSelectionKey(const QKeyEvent* event);
