// The drop-downs of the dialog combo (DialogCombo.h).
//
// CPBaseComboDialog is the protocol between the combo's edit and any
// drop-down: it is opened at a screen rectangle, closed with or without
// taking the chosen row, offered the keys typed in the edit, and its flags
// keep it from closing at the wrong moment (while it opens, while it
// notifies the host, while it is the active window).
//
// CPComboDialog is the list drop-down: the host fills its list
// (CPComboDialogList) for the text typed so far; a column header, a
// "Ny ..." button, an info text and the "Fäll ut automatiskt" check box
// are shown as the combo asks. CPKalenderDialog is the calendar drop-down
// over the combo's date model.
//
// Each drop-down is a top-level tool window without frame decorations,
// shown without being activated. It deletes itself when closed.
#pragma once

#include <QFrame>
#include <QPointer>
#include <QRect>

#include "uiframework/combo/DialogCombo.h"
#include "uiframework/controls/PCheckButton.h"
#include "uiframework/controls/PList.h"
#include "uiframework/date/PDateControl.h"
#include "uiframework/dialog/DlgTemplate.h"
#include "uiframework/dialog/PDialog2.h"
#include "uiframework/text/InfoTextSupport.h"

// Control ids of the drop-downs' templates.
enum ComboDialogCtrl : int {
    IDC_COMBODLG_LIST = 9010,
    IDC_COMBODLG_HEADER = 9011,
    IDC_COMBODLG_NEW = 9032,
    IDC_COMBODLG_NEWAREA = 9064,
    IDC_COMBODLG_INFO = 9057,
    IDC_COMBODLG_INFOAREA = 9065,
    IDC_COMBODLG_AUTO = 1009,
    IDC_COMBODLG_AUTOAREA = 9066,
    IDC_KALENDER_CALENDAR = 9014,
};

// How the list drop-down was closed, for OnCloseUp.
enum ComboCloseUp : int { kCloseUpTaken = 0, kCloseUpCancelled = 1 };

extern const DlgTemplate g_comboDialogTemplate;  // 902

class CPBaseComboDialog : public CPDialog2, public CPComboDropDown {
    Q_OBJECT
public:
    CPBaseComboDialog(const DlgTemplate& dlgTemplate, QWidget* parent);
    ~CPBaseComboDialog() override;

    // Remembers the edit and the anchor (screen) and makes the window.
    virtual bool Open(QWidget* host, CPDialogComboEdit* edit, const QRect& anchor) = 0;
    // Closes taking the chosen row or not; false when it cannot close now.
    virtual bool Close(bool takeSelection, int closeUpArg) = 0;
    virtual void Refill() {}
    virtual void SelectPrevious() {}
    virtual void SelectNext() {}
    // A key pressed or a character typed in the edit; true when used.
    virtual bool OnEditKeyDown(int key, int repeat, unsigned flags) { return false; }
    virtual bool OnEditChar(int character, int repeat, unsigned flags) { return false; }
    virtual CString GetSelectedKey() { return CString(); }
    virtual void ApplySelection() {}

    QWidget* GetEditWindow() const;
    CPDialogComboEdit* GetComboEdit() const { return m_edit; }
    CPDialogCombo* GetCombo() const;

    bool IsActive() const { return m_active; }
    void SetActive(bool active) { m_active = active; }
    bool IsOpening() const { return m_opening; }
    void SetOpening(bool opening) { m_opening = opening; }
    bool IsCloseRequested() const { return m_closeRequested; }
    bool IsNotifying() const { return m_notifying; }
    bool IsClosing() const { return m_closing; }
    CPComboDialogData* GetData() const { return m_data; }
    void SetData(CPComboDialogData* data) { m_data = data; }
    const QRect& GetAnchor() const { return m_anchor; }

    // Whether a drop-down's window was destroyed since the last one was made.
    static bool WasDestroyed();

    // CPComboDropDown.
    void CloseDropDown() override;
    void ForwardScroll(bool vertical, int action) override;
    void ForwardWheel(int delta) override;
    const QWidget* GetDropDownWindow() const override { return this; }
    bool IsDropDownDialog() const override { return true; }

    void setVisible(bool visible) override;
    void OnCreate() override;

protected:
    // Shows nothing until the drop-down is ready to be seen.
    void SetShowSuppressed(bool suppressed) { m_showSuppressed = suppressed; }
    void Remember(CPDialogComboEdit* edit, const QRect& anchor);
    // The window goes and the object with it (later, from the event loop).
    void DestroyDropDown();
    // The widget that takes scroll requests and wheel turns.
    virtual QWidget* GetScrollTarget() const { return nullptr; }
    void changeEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    // The host hears of a change as the combo's (EN_CHANGE); the commit
    // follows unless the window went meanwhile.
    void NotifyHostChanged(int code);

    bool m_active = false;
    bool m_opening = false;
    bool m_closeRequested = false;
    CPComboDialogData* m_data = nullptr;
    QRect m_anchor;
    QPointer<CPDialogComboEdit> m_edit;
    bool m_notifying = false;
    bool m_closing = false;
    bool m_gone = false;  // the window went; the object follows from the event loop

private:
    bool m_showSuppressed = false;
    QPointer<QFrame> m_border;
};

class CPComboDialog;

class CPComboDialogList : public CPList {
    Q_OBJECT
public:
    explicit CPComboDialogList(QWidget* parent = nullptr);

    bool KeepsHighlight() const override { return true; }
    void DrawCellText(QPainter& painter, int entry, int column, const QRect& cell) override;
    // Makes the row current and passes its key to the combo at once.
    void SetCurSel(int item) override;

    int InsertStringInt(int index, const CString& text, int key);
    int InsertStringKey(int index, const CString& text, const CString& key);
    int AddStringInt(const CString& text, int key);
    int AddStringKey(const CString& text, const CString& key);
    void DeleteKey(int index);
    CString GetItemKey(int index) const;
    int GetSelKeyInt(int& key) const;
    int GetSelKey(CString& key) const;
    int SelectByKeyInt(int key);
    int SelectByKey(const CString& key);
    // The visible row under the point (list client), -1 for none.
    int ItemFromPoint(const QPoint& point, QRect* rect = nullptr) const;
    void SetKeepOrder(bool keep) { m_keepOrder = keep; }
    bool GetKeepOrder() const { return m_keepOrder; }
    void SetOwnerDialog(CPComboDialog* dialog) { m_ownerDialog = dialog; }
    CPComboDialog* GetOwnerDialog() const { return m_ownerDialog; }
    int GetHotItem() const { return m_hotItem; }
    // Clears the hot row; true when there was one.
    bool ClearHotItem();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    void SetHotItem(int item);

    int m_hotItem = -1;
    bool m_keepOrder = false;
    QPointer<CPComboDialog> m_ownerDialog;
};

class CPComboDialog : public CPBaseComboDialog, public CInfoTextSupport {
    Q_OBJECT
public:
    explicit CPComboDialog(QWidget* parent);
    // Without a layout table (for a value object's own drop-down).
    CPComboDialog(QWidget* parent, bool withoutLayout);

    bool Open(QWidget* host, CPDialogComboEdit* edit, const QRect& anchor) override;
    bool Close(bool takeSelection, int closeUpArg) override;
    void Refill() override;
    void SelectPrevious() override;
    void SelectNext() override;
    CString GetSelectedKey() override;
    void ApplySelection() override;
    bool OnInitDialog() override;
    void OnCancel() override;
    QRect GetMonitorRect() const override;
    int OnCtrlChanged(const PCtrlNotify& n) override;
    int OnNotify(int id, const PNotifyHeader& header) override;
    bool OnCmdMsg(int id, int code) override;

    // The list, or null when the value object keeps its own.
    CPComboDialogList* GetList();
    void CommitAndClose(int closeUpArg);
    void OnHeaderSort(int column, bool descending);
    CPCheckButton& GetAutoDropDownCheck() { return m_autoDropDownCheck; }

    static CPComboDialog* NewComboDialog(QWidget* parent);
    static bool CreateComboDialogWindow(CPComboDialog* dialog, QWidget* parent);

protected:
    QWidget* GetScrollTarget() const override;

private:
    void MoveRow(bool down);
    void CollapseArea(int id);

    CPComboDialogList m_list;
    CPCheckButton m_autoDropDownCheck;
};

class CPKalenderDialog : public CPBaseComboDialog, public CPCalendarDropDown {
    Q_OBJECT
public:
    explicit CPKalenderDialog(QWidget* parent);
    ~CPKalenderDialog() override;

    void SetModel(CPDateControlData* model) { m_model = model; }
    CPDateControlData* GetModel() const { return m_model; }

    bool Open(QWidget* host, CPDialogComboEdit* edit, const QRect& anchor) override;
    bool Close(bool takeSelection, int closeUpArg) override;
    void SelectPrevious() override { ApplySelection(); }
    void SelectNext() override { ApplySelection(); }
    bool OnEditKeyDown(int key, int repeat, unsigned flags) override;
    bool OnEditChar(int character, int repeat, unsigned flags) override;
    void ApplySelection() override;
    bool OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    int OnCtrlChanged(const PCtrlNotify& n) override;
    int OnCtrlCommitted(const PCtrlNotify& n) override { return 0; }

    // CPCalendarDropDown.
    void CloseWithAcceptance() override;
    void OnCalendarKillFocus() override;

private:
    CPDateControlData* m_model = nullptr;
};
