// CPEdit: the program's edit field, bound to a typed value.
//
// Format flags (EditKeys.h) tell the field what it holds: text, a whole
// number, an amount, a date, a time or an identity number. From the kind it
// filters typed characters, checks its text, shows numbers right-aligned
// while it does not have the focus, drops the thousands separators of an
// amount while the user edits it, writes dates in their full form when the
// focus leaves, steps numbers and dates for its spin strip and puts the dash
// into an identity number.
//
// Every change the user attempts is offered to the dialog first (the
// protocol's PM_QUERYCHANGE): typing, deleting, cutting, pasting, undoing,
// dropping, a middle-click paste, input-method text and spin steps alike.
// Whatever Qt would otherwise do to the text without asking is switched off.
// A refused change ends in PM_CHANGEREFUSED (a refused character is first
// offered to the dialog with PM_ACTIVATE); a read-only field keeps the focus
// and copies but refuses every change. A character without a cp1252 form
// is refused like a filtered one.
//
// CPEdit is the single-line field on QLineEdit; CPMultiEdit the multi-line
// one on QPlainTextEdit. Both are a CPEditBase, which holds the field's
// logic; the right-button menu is the shared one (RButtonMenu.h).
#pragma once

#include <functional>

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>

#include "uiframework/controls/EditKeys.h"
#include "uiframework/controls/PCtrl.h"
// The spin strip is held by a QPointer, whose conversions need the whole class.
#include "uiframework/controls/PMScroll.h"
#include "uiframework/menus/RButtonMenu.h"

class CPDialog;
class CPMScroll;
class QClipboard;
class QKeyEvent;

// The key of a Qt key event as the rules know it (EditKeys.h): letters,
// the moving and editing keys; kKeyNone for the others.
int EditKeyCodeOf(const QKeyEvent* event);

// Settings of every edit field; the application writes them at start.
extern int g_EditSelectAllOnFocus;   // a single-line field selects its text when it gets the focus
extern int g_EditSelectAllMultiLine; // the same for a multi-line field
extern int g_ArrowKeysMoveFocus;     // Up and Down in a single-line field move to the previous and next control
// Set while a grid's cell button moves the focus into a cell editor.
extern bool g_EditFocusFromGrid;
// Set while a layout pass moves controls: fields leave their spin strip.
extern bool g_SuppressSpinMove;

class CPEditBase : public CPCtrl, public CPCommandTarget {
public:
    explicit CPEditBase(QWidget* widget);
    ~CPEditBase() override;

    // The field's own operations --------------------------------------------
    virtual bool IsMultiLine() const;
    virtual bool GetFocusSelectMode() const;
    // Reads the window's text into the value text and returns it.
    virtual CString GetText();
    // Stores the text as the value text and shows it.
    virtual void SetText(const CString& text);
    // The shared menu at a point of the field: the edit commands, then what
    // the dialogs around it add.
    virtual void OnContextMenu(int flags, const QPoint& point);
    // Enters the edit commands into the shared menu being prepared.
    virtual void UpdateEditCommands();

    // Takes the place of the dialog's edit control with the id (see
    // CPDialog::SubclassCtrl), with the flags; shows the value text.
    bool Attach(CPDialog* dialog, int id, unsigned flags);
    // Attaches a field that stands already where it belongs (the edit of a
    // combo box): the owner is its parent, the id its own.
    bool AttachWindow(unsigned flags);
    // The former flags. A kind of 0 keeps the kind, neither 0x400 nor 0x800
    // keeps the editability.
    unsigned SetFlags(unsigned flags);
    unsigned GetFlags() const { return m_flags; }
    void SetReadOnly(bool readOnly);
    bool IsReadOnly() const { return (m_flags & PEF_READONLY) != 0; }
    void SetTextAndSelect(const CString& text) { SetText(text); }
    bool IsEmpty();
    CPMScroll* CreateSpinStrip();
    // The text as a whole number (see TextToInt).
    int GetInt();
    // Writes the value text (while focused, its edit form) into the window.
    void ShowValue();
    // Asks the dialog whether the field may change; non-zero: it may.
    int QueryChange(int argument);
    // The value text as it is edited: an amount without thousands separators.
    CString GetEditText() const;
    void SetFocusSelection();
    // 0 when the field is editable and the dialog allows a change, else 1.
    int MayChange(int argument);

    // -1 by kind, 2 right-aligned, anything else the widget's own alignment.
    void SetAlignment(int alignment);
    void SetColorClass(int colorClass) { m_colorClass = colorClass; }
    // Where Enter goes: -n always control n, n control n while the field is
    // empty, 0 the next field.
    void SetEnterTarget(int target) { m_enterTarget = target; }
    // Non-zero when the field uses Up, Down and F4 itself.
    void SetKeyMode(int keyMode) { m_keyMode = keyMode; }
    // The dialog deletes the field with its window (a field made for a value).
    void SetAutoDelete(bool autoDelete) { m_autoDelete = autoDelete; }
    QWidget* GetWidget() const { return m_widget; }

    // The control part -----------------------------------------------------
    void UpdateFromValue() override;
    void UpdateValue() override;
    int OnReflectCommand(int code) override;
    int GetCtlColorClass(int type) override;
    COLORREF GetCtlColor(int type, bool background) override;
    int QueryValid() override;
    int OnSpin(int step) override;
    int GetNextCtrlId() override;
    void OnCtrlWindowDestroyed() override;
    CPMScroll* GetSpinStrip() const override { return m_spinStrip; }
    void SetSpinStrip(CPMScroll* strip) override;
    bool GetToolTipText(CString& text) override;
    // ID_EDIT_COPY, _CUT, _CLEAR, _UNDO and _PASTE from menus.
    bool OnMenuCommand(int commandId) override;

protected:
    // The widget's events, each with what the widget itself would do.
    using Default = std::function<void()>;
    void HandleKeyPress(QKeyEvent* event, const Default& base);
    void HandleFocusIn(QFocusEvent* event, const Default& base);
    void HandleFocusOut(QFocusEvent* event, const Default& base);
    void HandleMousePress(QMouseEvent* event, const Default& base);
    void HandleMouseRelease(QMouseEvent* event, const Default& base);
    void HandleContextMenu(QContextMenuEvent* event);
    void HandleInputMethod(QInputMethodEvent* event, const std::function<void(QInputMethodEvent*)>& base);
    // Dropped or pasted text from outside: offered like a paste.
    void InsertFromOutside(const CString& text);
    void PaintExtra(QWidget* surface, const QRect& client);
    void OnMoved();
    void ApplyAlignment();

private:
    CString WindowText() const;
    void SetWindowTextRaw(const CString& text);
    void GetSel(int& start, int& end) const;
    void SetSel(int start, int end);
    bool CanUndo() const;
    void InsertText(const CString& text);
    int TextLimit() const;
    void EnsureCaretVisible();
    bool HasFocus() const;
    void Refuse();
    // Permission for a change: editable and the dialog agrees.
    bool MayEdit();
    void DoCopy();
    void DoCut();
    void DoClear();
    void DoUndo();
    void DoPaste(const CString& clipboardText);
    void TypeCharacter(unsigned char ch, bool representable, const PEditKey& key, const Default& base);
    bool IsRightAligned() const;

    QWidget* m_widget;
    bool m_showing = false;
    CString m_valueText;
    QPointer<CPMScroll> m_spinStrip;
    unsigned m_flags = PEF_DEFAULT;
    int m_alignment = -1;
    int m_colorClass = 0;
    bool m_autoDelete = false;
    int m_enterTarget = 0;
    int m_keyMode = 0;
    int m_savedSelStart = 0;
    int m_savedSelEnd = 0;
    bool m_focusByClick = false;
    Qt::Alignment m_ownAlignment = Qt::AlignLeft | Qt::AlignVCenter;
};

// The events both widgets hand to the field's logic, each with what the
// widget itself would do.
template <class Widget>
class CPEditWidget : public Widget, public CPEditBase {
public:
    explicit CPEditWidget(QWidget* parent) : Widget(parent), CPEditBase(this) { this->setFocusPolicy(Qt::StrongFocus); }

protected:
    void keyPressEvent(QKeyEvent* event) override {
        HandleKeyPress(event, [this, event] { Widget::keyPressEvent(event); });
    }
    void focusInEvent(QFocusEvent* event) override {
        HandleFocusIn(event, [this, event] { Widget::focusInEvent(event); });
    }
    void focusOutEvent(QFocusEvent* event) override {
        HandleFocusOut(event, [this, event] { Widget::focusOutEvent(event); });
    }
    void mousePressEvent(QMouseEvent* event) override {
        HandleMousePress(event, [this, event] { Widget::mousePressEvent(event); });
    }
    void mouseReleaseEvent(QMouseEvent* event) override {
        HandleMouseRelease(event, [this, event] { Widget::mouseReleaseEvent(event); });
    }
    void contextMenuEvent(QContextMenuEvent* event) override { HandleContextMenu(event); }
    void inputMethodEvent(QInputMethodEvent* event) override {
        HandleInputMethod(event, [this](QInputMethodEvent* e) { Widget::inputMethodEvent(e); });
    }
    void moveEvent(QMoveEvent* event) override {
        Widget::moveEvent(event);
        OnMoved();
    }
    void resizeEvent(QResizeEvent* event) override {
        Widget::resizeEvent(event);
        OnMoved();
    }
};

class CPEdit : public CPEditWidget<QLineEdit> {
    Q_OBJECT
public:
    explicit CPEdit(QWidget* parent = nullptr);

protected:
    void dropEvent(QDropEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
};

class CPMultiEdit : public CPEditWidget<QPlainTextEdit> {
    Q_OBJECT
public:
    explicit CPMultiEdit(QWidget* parent = nullptr);

protected:
    bool canInsertFromMimeData(const QMimeData* source) const override;
    void insertFromMimeData(const QMimeData* source) override;
    void paintEvent(QPaintEvent* event) override;
};

// The edit-field part of a widget; null for other widgets.
CPEditBase* GetPEdit(QWidget* widget);
