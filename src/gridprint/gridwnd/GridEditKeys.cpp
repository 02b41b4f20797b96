/*
 * Turns one key press into an action from the key, its modifiers and the two editor flags alone;
 * it keeps no state and carries nothing out itself.
 */
#include "gridprint/gridwnd/GridEditKeys.h"

GridEditAction GridEditKeyAction(int key, Qt::KeyboardModifiers modifiers, bool inEditor, bool editing) {
    const Qt::KeyboardModifiers mods = modifiers & ~Qt::KeypadModifier;
    // Undo is tested first because the next test turns away every key with a modifier. Other
    // modifiers may be held too, so Ctrl+Shift+Z is also an undo.
    if ((key == Qt::Key_Backspace && (mods & Qt::AltModifier)) || (key == Qt::Key_Z && (mods & Qt::ControlModifier)))
        return GridEditAction::kUndo;
    if (mods != Qt::NoModifier) return GridEditAction::kNone;
    switch (key) {
    case Qt::Key_Return:
    case Qt::Key_Enter: return GridEditAction::kMoveOn;
    case Qt::Key_Escape:
        return editing ? GridEditAction::kEndEdit : GridEditAction::kDialogCancel;
    case Qt::Key_F4:
        if (!inEditor) return GridEditAction::kOpenEditor;
        return editing ? GridEditAction::kEndEdit : GridEditAction::kDialogCancel;
    case Qt::Key_F2:
        if (!inEditor) return GridEditAction::kOpenEditor;
        return GridEditAction::kKeep;
    default: return GridEditAction::kNone;
    }
}
