// CPDialog: the dialog base of the program, on QDialog (modal and modeless).
//
// The dialog's window is built from its template table (DlgTemplate.h) when
// it is created (DoModal or Create) and torn down by DestroyWindow (DoModal
// does that before it returns), so one dialog object can be shown again;
// every showing runs OnInitDialog anew. Controls are found by id.
//
// Commands of the controls (a click, a change, a focus change) reach
// OnCommand, which first reflects them to the control's CPCtrl part and then
// routes them to OnCmdMsg, where derived dialogs handle them. The controls'
// protocol reports arrive in the OnCtrl... hooks. Enter and Escape follow
// the rules of the program's dialogs (see OnEnterKey).
#pragma once

#include <memory>
#include <vector>

#include <QDialog>
#include <QPointer>

#include "platform/CString.h"
#include "uiframework/desktop/OpenFolderQueue.h"
#include "uiframework/dialog/AnchorLayout.h"
#include "uiframework/dialog/CtrlNotify.h"
#include "uiframework/dialog/DlgTemplate.h"
#include "uiframework/dialog/PColor.h"
#include "uiframework/menus/RButtonMenu.h"

class QButtonGroup;
class QScrollBar;
class QPainter;
class CPCtrl;
struct ListCellFormat;
class CCmdUI;
struct CPDialogPrivate;
struct CDlgCheckRange;
struct UrnCommand;

// Colour of a dialog that means "the process default".
inline constexpr COLORREF kDefaultDialogColor = 0x1000000;

// Mode flags the application's dialog bases set.
enum PDialogMode : int {
    PDM_IN_MDI_CHILD = 1,
    PDM_PAGE = 2,
    PDM_HAS_PAGES = 4,
    PDM_PAGE_ON_SHOW = 8,
};

class CPDialog : public QDialog, public CPNotifyTarget, public CPCommandTarget, public COpenFolderTarget {
    Q_OBJECT
public:
    explicit CPDialog(QWidget* parent = nullptr);
    explicit CPDialog(const DlgTemplate& dlgTemplate, QWidget* parent = nullptr);
    ~CPDialog() override;

    // Window ---------------------------------------------------------------
    void SetTemplate(const DlgTemplate& dlgTemplate);
    int GetTemplateId() const;
    // Builds the window, runs OnInitDialog and the dialog; the window is
    // destroyed again before it returns. The result is the one EndDialog
    // gave; -1 when there is no template.
    int DoModal();
    // As DoModal, but the window is kept when the dialog ends: run again,
    // the dialog shows as the user left it (its controls, its place), with
    // OnInitDialog not run a second time. DestroyWindow (or the destructor)
    // lets the window go.
    int RunModal();
    // Builds the window, runs OnInitDialog and shows it without waiting.
    bool Create();
    void DestroyWindow();
    bool IsWindowCreated() const;
    void EndDialog(int result);
    QFont GetDialogFont() const { return font(); }

    // Controls ---------------------------------------------------------------
    // The control with the id; null when the dialog has none (every function
    // that takes an id ignores a missing control).
    QWidget* GetDlgItem(int id) const;
    // The registered control that is or holds the widget; null for widgets
    // outside the dialog's controls.
    QWidget* CtrlFromWidget(const QWidget* widget) const;
    // The controls in table order (the tab order).
    std::vector<QWidget*> GetCtrls() const;
    // Puts a library control in the place of the control with the id: it
    // takes over the place, state, text, tab position and id. With
    // deleteWithWindow the dialog deletes it when its window goes; otherwise
    // the control is only released then (a member of the dialog). False when
    // the id is missing.
    bool SubclassCtrl(int id, QWidget* ctrl, bool deleteWithWindow);
    // Adds a control made at run time, after the others in tab order; the
    // dialog deletes it with its window.
    void AddCtrl(int id, QWidget* ctrl);
    // The same, placed in the tab order directly before another control
    // (at the end when before is none or no control of the dialog).
    void AddCtrlBefore(int id, QWidget* ctrl, QWidget* before);
    // Moves a control in the tab order directly before another one.
    void MoveCtrlBefore(QWidget* ctrl, QWidget* before);
    // Gives a control (one without an id, say) a new id; false when the
    // widget is no control of the dialog.
    bool SetCtrlId(QWidget* ctrl, int id);
    // The widget with the focus when it is inside this dialog, else null.
    QWidget* GetFocusWidget() const;

    void EnableCtrl(int id, bool enable);
    void EnableCtrls(const int* ids, bool enable);
    void ShowCtrl(int id, bool show);
    void ShowCtrls(const int* ids, bool show);
    // Focus to the control when it is visible and enabled.
    void GotoCtrl(QWidget* ctrl);
    void GotoCtrlById(int id, bool onlyVisible = true);
    void GotoFirstCtrl();
    // Focus to a control (the dialog's "next control" request with a
    // window); an edit gets its whole text selected.
    void NextDlgCtl(QWidget* ctrl);
    // The focus to the previous or the next tab stop.
    void MoveFocus(bool previous);
    QRect GetCtrlRect(int id) const;
    CString GetItemText(int id) const;
    void SetItemText(int id, const CString& text);
    void SetItemTextId(int id, unsigned stringId);

    // Virtual operations -----------------------------------------------------
    // The focus to the next tab stop.
    virtual void NextCtrl();
    virtual void OnEnterKey();
    virtual bool IsCtrlValid(int id);
    virtual bool AreAllCtrlsValid();
    virtual void CommitFocusedCtrl();
    virtual void SetModified();
    virtual void SetState(int state);
    virtual int GetState() const;
    // A dialog enters its own commands into the shared right-button menu here.
    virtual void OnBeforeContextMenu() {}
    virtual bool UseOwnDisabledLook(int id) { return false; }
    // A list of the dialog (CPList) asks before it draws a cell; true when
    // the dialog drew it. The painter has the entry's text colour.
    virtual bool OnListDrawCell(int id, QPainter& painter, int entry, int column, const CString& text, const QRect& cell,
                                const ListCellFormat& format, bool selected) {
        return false;
    }
    // A list of the dialog was reset to new columns (CPList::ListReset).
    virtual void OnListReset(int id) {}
    // The latched-down state of the dialog's owner-drawn button (CPButton);
    // the former state, false for any other control.
    bool SetButtonDown(int id, bool down);
    // The scroll bar that scrolls the dialog's content, when it has one: the
    // dialog's owner-drawn buttons hand it their scrolling keys and the
    // mouse wheel. None in the base.
    virtual QScrollBar* GetScrollPartner() const { return nullptr; }
    virtual int GetHelpId() const;
    virtual void OnCreate();
    virtual void OnDestroy();
    virtual bool OnInitDialog();
    virtual void OnOK();
    virtual void OnCancel();
    virtual void OnOKDefault();
    virtual void OnSize(int type, int cx, int cy);
    virtual bool OnCommandHelp();
    virtual void OnNcDestroy();
    // Routes a command of a control (or, with ctrl null, of a menu).
    virtual bool OnCommand(int id, int code, QWidget* ctrl);
    // The dialog's own command handlers; true when handled. The base
    // handles clicks of IDOK and IDCANCEL.
    virtual bool OnCmdMsg(int id, int code);

    // The protocol hooks.
    virtual int OnCtrlQueryChange(const PCtrlNotify& n) { return 1; }
    virtual int OnCtrlChangeRefused(const PCtrlNotify& n);
    virtual int OnCtrlActivate(const PCtrlNotify& n) { return 0; }
    virtual int OnCtrlChanged(const PCtrlNotify& n);
    virtual int OnCtrlSetFocus(const PCtrlNotify& n);
    virtual int OnCtrlCommitted(const PCtrlNotify& n);
    virtual int OnCtrlKillFocus(const PCtrlNotify& n);
    virtual int OnCtrlSpin(const PCtrlNotify& n);
    virtual int OnCtrlPaintExtra(const PCtrlNotify& n) { return 0; }
    virtual int OnCtrlContextMenu(const PCtrlNotify& n);
    // A grid's cell was double-clicked; a grid laid its columns out (code:
    // the column whose width changed, 0 for all).
    virtual int OnCtrlGridDblClk(const PCtrlNotify& n) { return 0; }
    virtual int OnCtrlColumnsChanged(const PCtrlNotify& n) { return 0; }
    // A control asks for its tooltip text; true when the dialog gave one.
    virtual bool OnCtrlToolTipText(int id, CString& text) { return false; }
    // The right button pressed on the dialog itself (point in client
    // coordinates): the shared menu with what OnBeforeContextMenu enters.
    virtual void OnRButtonDown(int flags, const QPoint& point);
    // A command chosen in a menu: routed like a control's command.
    bool OnMenuCommand(int commandId) override;

    // The command-UI update: while the dialog is visible, each time the
    // event loop is about to wait, every button of the dialog is offered to
    // OnUpdateCmdUI, which may enable, check or name it (true when it did).
    virtual bool OnUpdateCmdUI(CCmdUI& ui) { return false; }
    void UpdateControlsOnIdle();
    int OnCtrlNotify(PCtrlMessage message, const PCtrlNotify& notify) override;

    // Sends a command of one of the dialog's controls on its way, as the
    // control's window would: OnCommand(id, code, ctrl).
    void SendCommand(QWidget* ctrl, int code);

    // HTML pages (HtmlView.h) ------------------------------------------------
    // The commands the dialog's pages may run (ended by a null name; not
    // owned); none by default.
    void SetUrnCommandTable(const UrnCommand* table);
    // A link of a page was followed: "URN:" addresses run RunUrnCommand,
    // others open on the desktop unless BlockNewWindow blocks them. cancel
    // comes back true: the page itself never navigates.
    virtual void OnBeforeNavigate(const CString& address, bool& cancel);
    // Sets cancel when the settings block new windows ("HTMLcancel" above
    // 0, or "BlockNewIEWindow" not 0).
    virtual void BlockNewWindow(bool& cancel);
    // Runs the table's commands named by the text ("name$argument"): the
    // dialog's command is delivered to OnUrnCommand from the event queue,
    // the menu command to the main window. Whether a record took it.
    virtual bool RunUrnCommand(const CString& text);
    virtual void OnUrnCommand(const CDlgCheckRange& parameter) {}
    // Whether a page shows its own context menu.
    virtual bool IsHtmlContextMenuAllowed() const { return false; }
    virtual void OnBrowserEvent(int event) {}

    // The deferred open-folder request: opens the folder now.
    void OnOpenFolder(const CString& folder, bool reportFailure) override;

    // State ------------------------------------------------------------------
    bool IsDirty() const;
    void SetStateLock(int lock);
    int GetStateLock() const;
    int GetFocusedCtrlId() const;
    // The character of the last key typed in the dialog; 0 after any other key.
    char GetLastChar() const;
    int GetModeFlags() const;
    void SetModeFlags(int flags);
    void SetSizeGrip(bool on);
    void SetRememberPosition(bool on);
    bool IsResizable() const;

    // Colours ----------------------------------------------------------------
    COLORREF GetBackColor() const;
    COLORREF GetTextColor() const;
    // Returns the former background colour.
    COLORREF SetColors(COLORREF back, COLORREF text);
    static COLORREF GetDefaultDialogBackColor();
    static COLORREF GetDefaultDialogTextColor();
    static void SetDefaultDialogColors(COLORREF back, COLORREF text);
    // Gives the control the colours its kind and state ask for.
    void ApplyCtrlColors(QWidget* ctrl);

    // Size, placement and layout ------------------------------------------
    void SetSize(int width, int height);
    void EnsureMinSize(int width, int height);
    // Sizes in 96-dots-per-inch units; -1 for no limit.
    void SetMaxClientSize(int width, int height);
    static void SetDefaultMaxClientSize(int width, int height);
    int GetMaxClientWidth() const;
    int GetMaxClientHeight() const;
    void ClampToMaxClientSize(QRect& rect) const;
    void KeepInsideMainFrame(int divisor);
    void PlaceInMainFrameThird() { KeepInsideMainFrame(3); }
    void CollapseAtCtrl(int id);
    // Centres the window over its owner (the first shown window up its
    // owners, else the main window; the work area without one), inside the
    // work area.
    void CenterWindow();
    // The window's frame rectangle, title bar and borders included; before
    // the desktop has framed the window, with the frame the main window has.
    QRect GetFrameRect() const;
    QRect GetInitialClientRect() const;

    void SetLayoutTable(const PLayoutEntry* table, int width = -1, int height = -1);
    // The table in use (ended by id -1); null when none.
    const PLayoutEntry* GetLayoutTable() const;
    void InitLayout(bool force, int width = -1, int height = -1);
    void ApplyLayout();
    bool IsLayoutInitialised() const;
    bool GetLayoutEntry(int id, int& rightDistance, int& bottomDistance, QRect& rect) const;
    bool SetLayoutEntry(int id, int rightDistance, int bottomDistance, const QRect* rect, bool add);
    // The window rectangle in the settings, under "DialogPos<template id>".
    // A saved text that is not four whole numbers, or a rectangle that does
    // not overlap the work area, is ignored.
    void SaveWindowPos();
    void RestoreWindowPos();

    // Set while a dialog is being fitted to its screen: layout passes wait.
    static void SetLayoutDeferred(bool deferred);
    static bool IsLayoutDeferred();

protected:
    // The scroll state of the client area; none in the base.
    virtual PScrollState GetLayoutScroll(bool vertical) const { return {}; }
    // The client area the layout fills: the whole window in the base; a
    // dialog with scroll bars leaves them out.
    virtual QSize GetLayoutClientSize() const { return size(); }

    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

public slots:
    void accept() override;
    void reject() override;

private:
    friend struct CPDialogPrivate;

    void BuildWindow();
    QWidget* CreateItem(const DlgItem& item, const DlgUnits& units, QButtonGroup*& radioGroup);
    void RegisterCtrl(int id, QWidget* ctrl, bool owned, int index);
    void WireCtrl(QWidget* ctrl);
    void UnwireCtrl(QWidget* ctrl);
    void UpdateTabOrder();
    void OnFocusChanged(QWidget* old, QWidget* now);
    void PostRelayout();
    void OnRelayout();
    void ApplyDialogColors();
    int FindCtrlIndex(int id) const;
    QWidget* DefaultButton() const;
    void PaintSizeGrip();

    std::unique_ptr<CPDialogPrivate> d;
    const UrnCommand* m_urnTable = nullptr;
};

// The dialog around the focus commits its focused control.
void CommitFocusedDialogCtrl();

// Resizes a static to the width of a new text plus its former margin and
// gives it the text.
void FitStaticToText(CPDialog* dialog, int id, const CString& text);

// The first ancestor of the widget that is a T, or null.
template <typename T>
T* FindAncestorOfClass(const QWidget* widget) {
    for (QWidget* w = widget ? widget->parentWidget() : nullptr; w; w = w->parentWidget()) {
        if (auto* found = dynamic_cast<T*>(w)) return found;
    }
    return nullptr;
}

// The dialog a control sits in directly; none when its parent is no CPDialog.
inline CPDialog* DialogOf(const QWidget* control) { return dynamic_cast<CPDialog*>(control->parentWidget()); }
