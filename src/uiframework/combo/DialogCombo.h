// CPDialogCombo: the combo box whose drop-down part is a small dialog of
// its own rather than a list box: a filtered list with a column header
// (CPComboDialog, ComboDialog.h), or the month calendar when the combo
// edits a date (CPKalenderDialog). It is one widget of the dialog, made in
// the place, id and tab position of a placeholder item: a frame that holds
// the edit field the user types in (CPDialogComboEdit) and paints the drop
// button at its right edge.
//
// The drop-down is a top-level popup that is shown without being
// activated: the edit keeps the focus while the user types, and its keys
// are offered to the drop-down first. A click into the drop-down activates
// it. At most one drop-down is open in the whole program; it is registered
// as the current one (GetCurrentDropDown, PDialog2.h) while it exists.
//
// The combo asks its host for everything that depends on the data - the
// rows for the typed text, the columns, the text of a chosen row, the
// button images and what "Ny ..." does - through CPComboHost: the value
// object when it is a CPComboDialogData, else the host dialog
// (CPDialog2), else the application view (CAppView), else the neutral
// defaults. The edit's reports reach the host as coming from the combo.
#pragma once

#include <memory>
#include <optional>

#include <QPointer>
#include <QRect>
#include <QWidget>

#include "platform/CString.h"
#include "uiframework/checks/ErrorWarningHandler.h"
#include "uiframework/controls/PCtrl.h"
#include "uiframework/controls/PEdit.h"
#include "uiframework/controls/PMScroll.h"  // the edit's spin-strip getter needs the whole class
#include "uiframework/date/DateControlData.h"
#include "uiframework/dialog/CtrlNotify.h"
#include "uiframework/list/ListColumns.h"

class CPBaseComboDialog;
class CPComboDialogList;
class CPDialogCombo;
class CPImageList;
class CInt;

// The window class of the combo, as IsWindowClass sees it.
inline constexpr char kDialogComboClass[] = "VEMRA_DIALOGCOMBO";

// The columns of a drop-down list when the host names none: two untitled
// columns sharing the width.
ListColumnSpan DefaultComboColumns();

// Whether the drop-down being opened is one that must not be seen: it opens
// only because the edit became empty, and closes at once.
bool IsSilentDropDownOpen();

// A value object that keeps a combo's list logic itself. No class of the
// program derives from it; every answer is neutral.
class CPComboDialogData {
public:
    virtual ~CPComboDialogData() = default;
    virtual CPBaseComboDialog* CreateDropDown() { return nullptr; }
    // True when the data object opened the drop-down itself.
    virtual bool Open(CPBaseComboDialog* dialog, QWidget* host) { return false; }
    // True when it filled the list.
    virtual bool FillList(int id, CPComboDialogList* list, const CString& filter, bool lastCharIsControl) {
        return false;
    }
    virtual const ListColumnDesc* GetColumns() { return nullptr; }
    virtual bool GetHeaderText(CString& text) { return false; }
    virtual bool GetDisplayText(CString& text, const CString& row) { return false; }
    // True: the dialog's list is not bound.
    virtual bool InitDialog(CPBaseComboDialog* dialog) { return false; }
    virtual QWidget* GetOwnList() { return nullptr; }
    virtual QWidget* GetScrollWindow() { return nullptr; }
    virtual void OnClosed() {}
    virtual int GetCount() { return 0; }
    virtual int GetCurSel() { return -1; }
    virtual void SetCurSel(int index) {}
    virtual CString GetItemText(int index) { return CString(); }
    virtual CString GetItemKey(int index) { return CString(); }
    // True: Up and Down move in the dialog's list.
    virtual bool UsesDialogList() { return true; }
};

// A grid that holds a combo in its current cell: the drop-down aligns to
// that cell and the sort choice is kept per cell. The grid implements it.
class CPComboGridHost {
public:
    virtual ~CPComboGridHost() = default;
    // The current cell (data row and column); false outside the data.
    virtual bool GetComboCell(int& row, int& column) const = 0;
    // The cell's rectangle in screen coordinates.
    virtual QRect GetComboCellScreenRect(int row, int column) const = 0;
    virtual int GetComboGridId() const = 0;
};

// What a combo asks of the one who knows its data, in one place.
class CPComboHost {
public:
    virtual ~CPComboHost() = default;
    // The tab-separated column of a chosen row shown in the edit; -1: the
    // display text.
    virtual int GetValueColumn(int id) = 0;
    virtual CString GetDisplayText(int id, const CString& row) = 0;
    virtual void FillList(int id, CPComboDialogList* list, const CString& filter, bool lastCharIsControl) = 0;
    virtual CString GetHeaderText(int id) = 0;
    // Never empty: the default columns when the host names none.
    virtual ListColumnSpan GetColumns(int id) = 0;
    virtual void OnNewButton(int id) = 0;
    virtual CPImageList* GetImageList(int id) = 0;
};

// The host of a combo as the combo sees it: the value object's answers
// when it is a CPComboDialogData, else the dialog's, else the application
// view's, else the neutral ones.
std::unique_ptr<CPComboHost> MakeComboHost(QWidget* host, CPComboDialogData* data);

class CPDialogComboEdit : public CPEdit {
    Q_OBJECT
public:
    explicit CPDialogComboEdit(CPDialogCombo* combo);
    ~CPDialogComboEdit() override;

    // Made inside the combo at (x, y)-(right, bottom) with the value object
    // (a date model puts the edit in date mode).
    bool Create(int editId, int x, int y, int right, int bottom, CPDateControlData* dateModel,
                CPComboDialogData* data);
    void SetValueObject(CPDateControlData* dateModel, CPComboDialogData* data);
    // Closes an open drop-down of this edit without taking a row; false
    // when none is open.
    bool CancelDropDown();
    // The model's first marked date (YYYY-MM-DD) as the text.
    void ShowDateText();
    // The typed text into the model's marks.
    void CommitDateText();

    // Opens the drop-down at the anchor (screen; empty: the combo's place).
    void DropDown(const QRect& anchor = QRect());
    // Fills the list for the typed text (the drop-down's Refill).
    void FillList(CPComboDialogList* list);
    CString FormatRowText(const CString& row);
    void ResizeDropDown(int cx, int cy);
    void ResetState();
    int GetValueColumn() const;

    bool IsMultiLine() const override;
    bool GetFocusSelectMode() const override;

    CPDialogCombo* GetCombo() const { return m_combo; }
    const CString& GetKey() const { return m_key; }
    void SetKeyQuietly(const CString& key);
    void SetTextQuietly(const CString& text);
    bool IsDateMode() const { return m_dateMode; }
    bool IsInDropDown() const { return m_inDropDown; }
    bool IsDropping() const { return m_dropping; }
    bool IsSettingText() const { return m_settingText; }
    bool LastCharIsControl() const { return m_lastCharIsControl; }
    const QRect& GetAnchor() const { return m_anchor; }
    void ClearAnchor() { m_anchor = QRect(); }
    CPDateControlData* GetDateModel() const { return m_dateModel; }
    CPComboDialogData* GetData() const { return m_data; }
    const CString& GetTextAtDrop() const { return m_textAtDrop; }
    const CString& GetKeyAtDrop() const { return m_keyAtDrop; }
    // Set while a closing drop-down hands the focus back to the edit.
    void SetReturningFocus(bool on) { m_returningFocus = on; }
    // The open drop-down when it belongs to this edit, else null.
    CPBaseComboDialog* GetOpenDropDown() const;

    // The current drop-down of the program, whatever edit opened it.
    static bool CloseCurrentDropDown();
    static bool ForwardMouseWheel(int delta);
    static bool ForwardVScroll(int action);
    static bool ForwardHScroll(int action);

protected:
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    friend class CPDialogCombo;
    void TypeKey(QKeyEvent* event, bool controlCharacter);
    void HandleComboKey(QKeyEvent* event, int key);
    bool AskChange();
    void RefuseChange();
    QRect ComboScreenRect() const;

    CPDialogCombo* m_combo;
    CString m_key;
    bool m_settingText = false;
    bool m_inDropDown = false;
    bool m_dateMode = false;
    CString m_textAtDrop;
    CString m_keyAtDrop;
    CPDateControlData* m_dateModel = nullptr;
    CPComboDialogData* m_data = nullptr;
    bool m_lastCharIsControl = true;
    QRect m_anchor;
    bool m_dropping = false;
    bool m_returningFocus = false;
};

class CPDialogCombo : public QWidget,
                      public CPCtrl,
                      public CPNotifyTarget,
                      public CPEditHolder,
                      public CPDateOwner {
    Q_OBJECT
public:
    static constexpr int kButtonWidth = 18;

    explicit CPDialogCombo(QWidget* parent = nullptr);
    ~CPDialogCombo() override;

    // Takes the place of the host's item with the id; the value object is a
    // date model (a date combo) or a CPComboDialogData, or none. Nothing
    // happens without host or item, or when the combo is attached already.
    virtual bool Attach(QWidget* host, int id, CPDateControlData* dateModel = nullptr,
                        CPComboDialogData* data = nullptr);

    // The host's answers (see CPComboHost).
    virtual int GetValueColumn(int id);
    virtual CString GetDisplayText(int id, const CString& row);
    virtual void FillList(int id, CPComboDialogList* list, const CString& filter, bool lastCharIsControl);
    virtual CString GetHeaderText();
    virtual ListColumnSpan GetColumns();
    virtual void OnNewButton();
    virtual CPImageList* GetImageList();

    virtual bool IsMultiLine() const { return false; }
    // Closes an open drop-down of the combo without taking a row.
    virtual void CloseDropDown();
    virtual bool CancelDropDown();
    virtual CString GetText() const;
    virtual CString GetKey() const;
    virtual void SetText(const CString& text);
    void SetKey(int key);
    virtual void SetKey(const CString& key);
    virtual void SetModified(bool modified) {}
    virtual bool IsModified() const { return true; }
    void RefreshDateText() override;
    // The flat look: no button frame or face.
    virtual bool IsFlat() const { return false; }
    // Called when the list drop-down closes.
    virtual void OnCloseUp(int how) {}
    // Tab and Enter move the focus on, Escape cancels the host; true lets
    // the edit handle the key as well.
    virtual bool OnNavigationKey(int key, bool shift);

    bool HasNewButton() const { return m_hasNewButton; }
    void SetNewButton(bool show, const CString& text = CString(), std::optional<int> width = std::nullopt);
    CString GetNewButtonText() const { return m_newButtonText; }
    std::optional<int> GetNewButtonWidth() const { return m_newButtonWidth; }
    bool HasAutoDropDownSetting() const { return m_autoDropDownSetting != nullptr; }
    bool HasInfoText() const { return m_hasInfoText; }
    CString GetInfoText() const { return m_infoText; }
    void SetInfoText(const CString& text);
    // The caller's setting of automatic opening while typing (null: always
    // open), unless the settings file forces the combo's own choice.
    void ReadAutoDropDownSetting(bool* setting);
    bool ShouldAutoDropDown() const { return !m_autoDropDownSetting || *m_autoDropDownSetting; }
    bool GetAutoDropDown() const { return ShouldAutoDropDown(); }
    void SetAutoDropDown(bool on);
    void SetDropDownOnClick(bool on) { m_dropDownOnClick = on; }
    bool GetDropDownOnClick() const { return m_dropDownOnClick; }
    void SetLastFromEnd(bool on) { m_lastFromEnd = on; }
    bool GetLastFromEnd() const { return m_lastFromEnd; }
    void SetNoCommitWhileTyping(bool on) { m_noCommitWhileTyping = on; }
    bool GetNoCommitWhileTyping() const { return m_noCommitWhileTyping; }
    bool IsTyping() const { return m_typing; }
    void SetAutoDelete(bool on) { m_autoDelete = on; }
    void SetOwnsValueObject(bool on) { m_ownsValueObject = on; }
    bool HasEdit() const { return m_edit != nullptr; }
    CPDialogComboEdit* GetEdit() const { return m_edit; }
    QWidget* GetHost() const { return m_host; }
    int GetComboId() const { return m_ctrlId; }
    CPDateControlData* GetDateModel() const { return m_dateModel; }
    CPComboDialogData* GetData() const { return m_data; }
    // The grid whose current cell holds the combo, or null.
    CPComboGridHost* GetGridHost() const;
    // The button's left edge in client coordinates.
    int GetButtonLeft() const;
    // The image the button shows: 0 list, 2 calendar, +1 disabled.
    int GetButtonImageIndex() const;

    // The control part.
    void UpdateFromValue() override;
    int QueryValid() override;
    int GetCtrlId() const override { return m_ctrlId; }
    int OnCtrlNotify(PCtrlMessage message, const PCtrlNotify& notify) override;
    CPEditBase* GetHeldEdit() override { return m_edit; }
    CPCtrl& GetOwnerCtrl() override { return *this; }
    CString GetOwnerEditText() override;

    // A report to the host as the combo's own.
    int NotifyHost(PCtrlMessage message, int code);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    friend class CPDialogComboEdit;
    void OnEditChanged();
    void ClickButton();
    CPComboHost& Host();

    bool m_ownAutoDropDown = false;
    QPointer<QWidget> m_host;
    int m_editId = -1;
    int m_ctrlId = -1;
    std::unique_ptr<CPImageList> m_imageList;
    CPDialogComboEdit* m_edit = nullptr;
    bool m_autoDelete = false;
    bool m_ownsValueObject = false;
    bool m_lastFromEnd = false;
    bool m_noCommitWhileTyping = false;
    bool m_typing = false;
    bool m_hasNewButton = false;
    bool* m_autoDropDownSetting = nullptr;
    bool m_dropDownOnClick = false;
    CString m_newButtonText;
    std::optional<int> m_newButtonWidth;
    CPDateControlData* m_dateModel = nullptr;
    CPComboDialogData* m_data = nullptr;
    bool m_hasInfoText = false;
    CString m_infoText;
    std::unique_ptr<CPComboHost> m_hostAnswers;
};

// The program's start-up keeps one: while it exists, dialogs can bind date
// combos (CPDialog2::BindDateCombo).
class CRegisterDialogCombo {
public:
    CRegisterDialogCombo();
    virtual ~CRegisterDialogCombo();
    CRegisterDialogCombo(const CRegisterDialogCombo&) = delete;
    CRegisterDialogCombo& operator=(const CRegisterDialogCombo&) = delete;
};
