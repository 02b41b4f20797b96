// The wait cursor that code below the window libraries asks for while it
// holds the GUI thread (a recalculation of every company). The application
// object installs the one that shows it; a program without windows (a tool
// that only reads a group, the data's tests) shows nothing and needs no
// window library for it.
//
// All of this belongs to the GUI thread; nothing is locked.
#pragma once

#include <functional>

// 1 adds a level of waiting, -1 takes one away.
void DoAppWaitCursor(int code);
// An empty function: nothing is shown.
void SetAppWaitCursor(std::function<void(int code)> handler);

// A level of waiting for the life of the object, taken away again however the
// scope ends.
class CAppWaitCursorScope {
public:
    CAppWaitCursorScope() { DoAppWaitCursor(1); }
    ~CAppWaitCursorScope() { DoAppWaitCursor(-1); }
    CAppWaitCursorScope(const CAppWaitCursorScope&) = delete;
    CAppWaitCursorScope& operator=(const CAppWaitCursorScope&) = delete;
};
