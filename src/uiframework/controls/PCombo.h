// CPCombo: the program's combo box, bound to a text value.
//
// Items may carry a key text; a combo whose items have keys binds its value
// to the selected item's key, else to its text. A combo with an edit part
// holds a CPEdit (key mode 1: Up, Down and F4 belong to the combo) as Qt's
// line edit, so typed text passes the same permission protocol as any edit
// field; what the edit asks and reports reaches the dialog under the
// combo's id. Every change by key, click or double click is first offered
// to the dialog (PM_QUERYCHANGE); a refused one ends in PM_CHANGEREFUSED,
// and a refused click opens nothing.
//
// Completion is the program's own (ItemLists.h), not a QCompleter: typing
// the beginning of an item completes it and selects the completed part.
#pragma once

#include <span>
#include <vector>

#include <QComboBox>
#include <QPointer>

#include "uiframework/controls/EditKeys.h"
#include "uiframework/controls/PCtrl.h"
// The edit part is held by a QPointer, whose conversions need the whole class.
#include "uiframework/controls/PEdit.h"
#include "uiframework/dialog/CtrlNotify.h"

class CPDialog;
class CPEdit;

// The id the edit part of a combo box has.
inline constexpr int kComboEditId = 1001;

// One row of a table of keyed items; the table ends with key -1 or a row
// without text.
struct PComboKeyString {
    int key;
    const char* text;
};

class CPCombo : public QComboBox, public CPCtrl, public CPNotifyTarget {
    Q_OBJECT
public:
    explicit CPCombo(QWidget* parent = nullptr);
    ~CPCombo() override;

    // Keys ---------------------------------------------------------------------
    // The first item whose key equals the text without regard to case; -1.
    virtual int FindKey(const CString& key) const;
    virtual int InsertStringKey(int index, const CString& text, int key);
    // Inserts the item and gives it the key; the index, or -1 when the list
    // refused it (no key is kept then).
    virtual int InsertStringData(int index, const CString& text, const CString& key);
    virtual int AddStringKey(const CString& text, int key);
    virtual int AddStringData(const CString& text, const CString& key);
    virtual void DeleteItemData(int index);
    // The item's key; empty without keys or for a negative index.
    virtual CString GetItemKey(int index) const;
    // The selected item's key as a whole number; returns the selection.
    virtual int GetSelKey(int& key) const;
    virtual int GetSelKeyText(CString& key) const;
    virtual void SelectIntKey(int key);
    // Selects the item FindKey gives, or none.
    virtual void SelectKey(const CString& key);
    // The shared right-button menu at a point of the combo, with what the
    // windows around it enter.
    virtual void OnContextMenu(int flags, const QPoint& point);

    // Takes the place of the dialog's combo box with the id; a combo with an
    // edit part gets its CPEdit with the flags. Selects the item equal to the
    // value text, or none, and shows the value text in the edit part.
    bool Attach(CPDialog* dialog, int id, unsigned editFlags = PEF_DEFAULT);
    // Reads the value text from the window: the edit part's text, or the
    // selected item's (empty when none is selected).
    void UpdateText();
    // Selects the item equal to the text (or none) and holds the text; a
    // combo without edit part then holds the empty text when nothing matched.
    void SetText(const CString& text);
    CString GetText();
    const CString& GetValueTextHeld() const { return m_valueText; }

    // Items --------------------------------------------------------------------
    // Before index (-1: at the end); -1 for an index beyond the end. An item
    // equal to the value text (without regard to case) is also selected.
    int InsertString(int index, const CString& text);
    int AddString(const CString& text);
    // The number of items left; -1 for an index outside the list.
    int DeleteString(int index);
    // Empties the list (with its keys); with reselect the held text is set
    // again.
    void ResetContent(bool reselect);
    // The non-empty tab-separated fields as items, at the end.
    void FillFromText(const CString& text);
    void FillFromStringId(unsigned stringId);
    // The non-empty tab-separated fields "text|key" as keyed items.
    void FillFromKeyText(const CString& text);
    void FillFromKeyStringId(unsigned stringId);
    void AddKeyedStrings(std::span<const PComboKeyString> table);
    // The dropped list as wide as the widest item plus the frame and a scroll bar.
    void AdjustDroppedWidth();
    int GetDroppedWidth() const;
    std::vector<CString> GetItemTexts() const;

    // Settings -------------------------------------------------------------------
    void SetAutoComplete(bool on) { m_autoComplete = on; }
    bool IsAutoComplete() const { return m_autoComplete; }
    void SetCommitOnFocusLoss(bool on) { m_commitOnFocusLoss = on; }
    void SetColorClass(int colorClass) { m_colorClass = colorClass; }
    void SetAutoDelete(bool autoDelete) { m_autoDelete = autoDelete; }
    bool IsAutoDelete() const { return m_autoDelete; }
    bool HasEdit() const { return m_hasEdit; }
    bool HasKeys() const { return m_hasKeys; }
    // Out of line: the edit's class is only declared here.
    CPEdit* GetEdit() const;
    unsigned GetEditFlags() const { return m_editFlags; }
    // The selection when the window went (-1 with an edit part).
    int GetLastSelection() const { return m_lastSelection; }

    // The control part ------------------------------------------------------------
    void UpdateFromValue() override;
    void UpdateValue() override;
    int OnReflectCommand(int code) override;
    int GetCtlColorClass(int type) override { return m_colorClass; }
    int QueryValid() override;
    void OnCtrlWindowDestroyed() override;
    // What the edit part asks and reports goes on to the dialog.
    int OnCtrlNotify(PCtrlMessage message, const PCtrlNotify& notify) override;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    void SetUpEdit(bool editable);
    // Asks the dialog; a refusal is reported. True when the change may happen.
    bool MayChange();
    int Report(PCtrlMessage message, int code);

    bool m_hasEdit = false;
    CString m_valueText;
    bool m_autoDelete = false;
    QPointer<CPEdit> m_edit;
    bool m_autoComplete = false;
    bool m_commitOnFocusLoss = true;
    unsigned m_editFlags = PEF_DEFAULT;
    int m_lastSelection = -1;
    int m_colorClass = 0;
    int m_typedLength = 0;
    bool m_hasKeys = false;
};

// Selects the item equal to the text (null: the combo's own text), searching
// from the second item on and then the first, so that of equal items a
// later one wins. Not found, a given text becomes the combo's text and the
// selection stays. The index, or -1.
int ComboSelectString(QComboBox* combo, const CString* text);
// Completes the combo's text from its items (see CompleteComboText) and
// selects the completed part; returns the text's length, the typed length
// for the next attempt.
int ComboAutoComplete(QComboBox* combo, int typedLength);
