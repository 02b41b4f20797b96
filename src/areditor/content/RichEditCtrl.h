// The rich-text body texts of the annual-report editor.
//
// CPRichEditCtrl is the control the editor window shows a body text in: a
// QTextEdit that speaks the dialog protocol of the program's edit fields.
// Every change Qt could make to the text (typing, Backspace, Delete, Enter,
// input-method text, cut, paste, drop, undo) is first offered to the dialog
// (PM_QUERYCHANGE); a refusal ends in PM_CHANGEREFUSED and changes nothing.
// Redo, Qt's own context menu and dragging text out are off. A character
// without a cp1252 form is refused when typed and becomes '?' when pasted;
// a paste inserts plain text only (the formats come from the editor's own
// commands). The control follows IsReportReadOnly at every load, every
// character and every context menu: read-only it still selects and copies.
//
// CRichTextAdapter moves a report text (see annualreport/format/
// ReportMarkup.h) into the control and back, with no RTF between. Loading
// reads the mark-up straight into runs of character formats and clears the
// undo history; reading back writes the document's runs as report text
// (CReportTextWriter): bold, italic, underline and superscript as their
// codes, a paragraph or a line break as CR LF, a tab as five blanks. The
// fonts and sizes a run may hold are not written: the mark-up has no code
// for them (a body text's face and size are the text's own format, set in
// the formatting dialogs).
#pragma once
#include <cstdint>
#include <QPointer>
#include <QTextEdit>
#include "platform/CString.h"
#include "uiframework/controls/PCtrl.h"
#include "uiframework/menus/RButtonMenu.h"

class CBaseBokfData;
class CPDialog;

// Set while a CRichTextAdapter replaces a control's text: the change
// notices the replacement causes are no change of the user's.
bool IsArRichTextLoading();

class CPRichEditCtrl : public QTextEdit, public CPCtrl, public CPCommandTarget {
    Q_OBJECT
public:
    // The flags word: kind text (1) and editable (0x400); 0x800 read-only.
    static constexpr unsigned kFlagsDefault = 0x401;
    static constexpr unsigned kFlagReadOnly = 0x800;

    explicit CPRichEditCtrl(QWidget* parent = nullptr);

    // Takes the place of the dialog's control with the id.
    bool Attach(CPDialog* dialog, int id);

    unsigned GetFlags() const { return m_flags; }
    bool IsReadOnlyFlag() const { return (m_flags & kFlagReadOnly) != 0; }
    // The flags word's and the widget's read-only state.
    void SetReadOnlyState(bool readOnly);
    // The read-only state as the annual report's lock says.
    void FollowReportReadOnly();
    // The group of the report the control edits (its lock decides); set by
    // the dialog that holds the control. Null: no group.
    void SetReportGroup(const CBaseBokfData* group) { m_pReportGroup = group; }
    const CBaseBokfData* GetReportGroup() const { return m_pReportGroup; }

    // The dialog's answer to PM_QUERYCHANGE: non-zero lets the change go
    // ahead. The selection is kept over the question (the dialog may move
    // it); a nested question answers 0 at once.
    int QueryChange();

    // The control part.
    int OnReflectCommand(int code) override;
    // Copy, cut, paste, clear and undo from menus.
    bool OnMenuCommand(int commandId) override;
    // The shared menu at a client point: the edit entries, then what the
    // windows around the control add.
    void OnRButtonDown(const QPoint& point);
    // Enters the edit entries into the shared menu being prepared.
    void OnPrepareContextMenu();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    bool canInsertFromMimeData(const QMimeData* source) const override;
    void insertFromMimeData(const QMimeData* source) override;
    QMimeData* createMimeDataFromSelection() const override;

private:
    bool MayEdit();
    void Refuse();
    // A refused character: offered to the dialog first (PM_ACTIVATE).
    void RefuseCharacter(unsigned char ch);
    void DoCopy();
    void DoCut();
    void DoClear();
    void DoUndo();
    void DoPaste(const QString& text);
    // Types one character (Enter a new paragraph) with the format in use.
    void TypeText(const QString& text);

    unsigned m_flags = kFlagsDefault;
    const CBaseBokfData* m_pReportGroup = nullptr;
};

// One per rich-text control: loads report texts and reads them back.
class CRichTextAdapter {
public:
    // The character-format bits the editor's commands use: mask and effect
    // of bold 1, italic 2, underline 4; superscript has the mask 0x30000
    // (superscript and subscript) and the effect 0x20000.
    enum : uint32_t {
        kBold = 0x1,
        kItalic = 0x2,
        kUnderline = 0x4,
        kSubscript = 0x10000,
        kSuperscript = 0x20000,
        kSuperSubMask = 0x30000,
    };

    explicit CRichTextAdapter(CPRichEditCtrl* control);

    // Replaces the control's content by the report text, clears the undo
    // history, and sets the read-only state from IsReportReadOnly. The change
    // notices it causes come while IsArRichTextLoading holds.
    void SetReportText(const CString& text);
    // The document as report text (see above); empty when the control is
    // gone.
    CString GetReportText() const;
    // Arial 9 pt as the control's default format.
    void SetDefaultFont();
    // Flips an attribute that is uniform over the selection, sets one that
    // is mixed; nothing when the report is read-only.
    void ToggleEffect(uint32_t mask, uint32_t effect);

    CPRichEditCtrl* GetControl() const { return m_control.data(); }

private:
    struct CachedFormat {
        uint32_t mask = 0;     // the attributes that are uniform
        uint32_t effects = 0;  // those that are on
    };
    CachedFormat ReadSelectionFormat() const;

    QPointer<CPRichEditCtrl> m_control;
    CachedFormat m_format;
    bool m_stale = true;
};
