// The one rule of cell editing that every grid window of the library keeps,
// the report editor's grids included: what Return, Escape, F2, F4 and the
// undo keys do, by where they are pressed. CPGridBase::ProcessEditKeys
// carries it out; a grid window puts only its own moves in front of it.
//
// - Return (or Enter) without modifiers stores an open edit and moves on to
//   the next cell (the grid's move to the right; a grid window may choose
//   another direction before the rule is asked).
// - Escape in a cell's editor ends that edit and nothing more, however the
//   editor opened (typed into, opened by a move such as Return's, a click,
//   a double click, F2 or F4, or a list pick): the stored value back, or,
//   after a list pick, the value from before the pick; a pick on the line
//   where new rows are typed takes its new row back. The focus stays on the
//   grid, the dialog as it is. F4 pressed in an editor counts as Escape.
// - Escape outside an edit is the dialog's ("Avbryt", its question).
// - F2 and F4 on the grid open the current cell's editor; F2 in an editor
//   leaves it open as it is.
// - Ctrl+Z and Alt+Backspace show the stored value of the current cell
//   again in its editor.
#pragma once

#include <Qt>

enum class GridEditAction {
    kNone,          // not a key of the rule: the grid's own handling
    kKeep,          // taken, nothing to do (F2 in an open editor)
    kMoveOn,        // store the edit and move on
    kOpenEditor,    // open the current cell's editor
    kEndEdit,       // end the edit, the stored value back
    kDialogCancel,  // the dialog's "Avbryt"
    kUndo,          // the stored value back into the editor
};

// The action of a key pressed (modifiers without the keypad's) on the grid
// itself or in a cell's editor (inEditor), while the current cell's editor
// is open (editing) or not.
GridEditAction GridEditKeyAction(int key, Qt::KeyboardModifiers modifiers, bool inEditor, bool editing);
