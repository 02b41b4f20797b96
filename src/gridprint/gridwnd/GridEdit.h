// CPGridEdit (608): the edit control of the grid windows. It draws a text
// cell (with the small caption of GetCellPicture and the corner marks of
// DrawCellHook) and, when the cell becomes active, opens an editor over it:
// a single-line field, or a multi-line one when the cell's style edits
// lines (EditsLines). Enter breaks the line only where the style allows
// Enter; in a multi-line cell without it Enter leaves the cell as Tab does.
//
// Every change asks the grid first (PM_QUERYCHANGE; a refusal ends in
// PM_CHANGEREFUSED and changes nothing), typed characters pass the edit
// fields' filter for the cell's type (IsEditCharAllowed over GetCellFlags),
// a paste inserts the clipboard's text with tabs as four blanks and, in a
// single-line cell, without line breaks, and never rewrites the clipboard.
// Left and Right move the caret inside the text and leave the cell at its
// ends; keys the cell does not use go to the grid (ProcessKeys).
#pragma once

#include <functional>

#include <QLineEdit>
#include <QPlainTextEdit>

#include "gridprint/gridwnd/GridControl.h"
#include "uiframework/menus/RButtonMenu.h"

class CPGridBase;

// The window class of the grid's cell editors (both widgets).
inline constexpr const char* kGridEditorClass = "GXEDIT";

class CPGridEdit : public CGridControl {
public:
    explicit CPGridEdit(CPGridBase* grid, int id = 608);

    CPGridBase* GridBase() const { return m_gridBase; }

    void Draw(QPainter& painter, const QRect& rect, int row, int column, const CGridCellLook& look,
              const CGridDrawState& state) override;
    QSize CalcSize(int row, int column, const CGridCellLook& look, int wrapWidth) override;
    bool CreatesEditor() const override { return true; }
    QWidget* CreateEditor(QWidget* parent, int row, int column, const CGridCellLook& look) override;
    void InitEditor(QWidget* editor, int row, int column, const CGridCellLook& look) override;
    CString GetEditorValue(QWidget* editor) const override;
    bool IsEditorModified(QWidget* editor) const override;
    QRect EditorRect(const QRect& cell, const CGridCellLook& look) const override;

    // The caption and the corner marks the grid asks for, over a drawn cell.
    static void DrawCaption(QPainter& painter, const QRect& strip, const CString& text, const CGridCellLook& look);
    static void DrawCornerMarks(QPainter& painter, const QRect& rect, bool topRight, bool topLeft);

private:
    CPGridBase* m_gridBase;
};

// What the two editor widgets share: the cell they edit, the modified
// state and the rules for keys, characters, commands and the menu.
class CGridEditorCore : public CPCommandTarget {
public:
    CGridEditorCore(QWidget* widget, CPGridBase* grid, int controlId, int row, int column, bool multiLine,
                    bool enterBreaksLine = false);

    bool IsModified() const { return m_modified; }
    bool IsMultiLine() const { return m_multiLine; }
    bool EnterBreaksLine() const { return m_enterBreaksLine; }
    // Shows the value: unmodified, the text selected (or the caret at its
    // end, by the edit fields' setting; multi-line cells at the end).
    void Init(const CString& text, const CGridCellLook& look);
    CString Text() const;
    // The user changed the text.
    void OnEdited();

    using Default = std::function<void()>;
    void HandleKey(QKeyEvent* event, const Default& base);
    void HandleFocusIn();
    void HandleContextMenu(const QPoint& point);
    void HandleDoubleClick();
    void HandleWheel(QWheelEvent* event);
    // ID_EDIT_CUT, _COPY, _PASTE, _CLEAR and _UNDO.
    bool OnMenuCommand(int commandId) override;

private:
    bool CaretCanMove(int key) const;
    bool MayChange();
    void Paste();
    void Insert(const CString& text);
    bool HasSelection() const;
    void TypeCharacter(unsigned char ch, bool representable, bool ctrl, bool shift, bool alt, const Default& insert);

    QWidget* m_widget;
    CPGridBase* m_grid;
    int m_controlId;
    int m_row;
    int m_column;
    bool m_multiLine;
    bool m_enterBreaksLine;
    bool m_modified = false;
    bool m_initialising = false;
};

// An editor widget over its Qt base: every event the cell handles goes
// to the shared core (defined for QLineEdit and QPlainTextEdit).
template <class Base>
class CGridEditorWidget : public Base, public CGridEditorCore {
public:
    CGridEditorWidget(QWidget* parent, CPGridBase* grid, int controlId, int row, int column, bool multiLine,
                      bool enterBreaksLine = false)
        : Base(parent), CGridEditorCore(this, grid, controlId, row, column, multiLine, enterBreaksLine) {}

protected:
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
};

class CGridLineEditor : public CGridEditorWidget<QLineEdit> {
public:
    CGridLineEditor(QWidget* parent, CPGridBase* grid, int controlId, int row, int column);

protected:
    void dropEvent(QDropEvent* event) override;
};

class CGridTextEditor : public CGridEditorWidget<QPlainTextEdit> {
public:
    CGridTextEditor(QWidget* parent, CPGridBase* grid, int controlId, int row, int column, bool enterBreaksLine);

protected:
    bool canInsertFromMimeData(const QMimeData* source) const override { return false; }
};

// The editor core of a widget (a grid's text editor), or null.
CGridEditorCore* GridEditorCore(QWidget* widget);
