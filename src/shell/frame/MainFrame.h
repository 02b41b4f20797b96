// The program's main window: a QMainWindow around a QMdiArea with the menu
// bar of menu resource 2, the common toolbar (with the help-search box and
// the stretching text field), the main toolbar (with the annual-report
// buttons), six status-bar panes and the document-tree dock "Dokument".
//
// Commands keep their numbers. One QAction per command, made from the menu
// table and the toolbar id tables (FrameCommands.h). A command travels the
// routing chain: the window hosted by the active MDI child, the active
// worksheet dialog, the frame's handler table, the application; the first
// that handles it ends the walk. The same chain answers the command-UI
// updates: when a menu is about to show, on an idle timer for the toolbars
// (it runs under modal dialogs too) and after a child is activated. A
// command below 61440 that nobody answers is greyed.
//
// Keys go through the frame's one key table (TranslateAccelerator), not
// through QAction shortcuts; the menus show the shortcut texts only.
#pragma once

#include <QMainWindow>
#include <QPointer>
#include <QTimer>

#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "platform/CString.h"
#include "platform/Geometry.h"
#include "shell/frame/FrameCommands.h"
#include "shell/group/GroupFrameOps.h"
#include "shell/group/GroupReadOptions.h"

class CBilageList;
class CBilageListDialog;
class CCmdUI;
class CDocTreeTargets;
class CFrameDocTree;
class CMyBar;
class CPText;
class CSamtrakApp;
class CWelcomeDlg;
class QAction;
class QDockWidget;
class QLabel;
class QLineEdit;
class QMdiArea;
class QMdiSubWindow;
class QMenu;
class QToolBar;

// A window that takes commands on the frame's routing chain.
// The grid keys of the windows in the MDI area: Ctrl+Delete and
// Shift+Delete post 505 to the grid that holds the focus, Ctrl+Insert and
// Shift+Insert post 506 to the focused window's parent; 0 for other keys.
inline constexpr int kGridDeleteCommand = 505;
inline constexpr int kGridInsertCommand = 506;
int GridKeyCommand(int key, Qt::KeyboardModifiers modifiers);

class CFrameCommandHandler {
public:
    virtual ~CFrameCommandHandler() = default;
    // True when the command was handled.
    virtual bool OnFrameCommand(int id) = 0;
    // True when the handler answered the record (enabled, checked, named it).
    virtual bool OnUpdateFrameCommand(CCmdUI& ui) { return false; }
};

// What the frame asks of the window an MDI child hosts.
class CFrameChild {
public:
    virtual ~CFrameChild() = default;
    // The window's class name ("CArMDI", "CFTabMDI", ...): FindMDIChild
    // and the enabling rules compare it exactly.
    virtual CString GetWindowClassName() const = 0;
    // The kind of the record menu (6, 18, 19, 950); -1 none.
    virtual int GetWindowKind() const { return -1; }
    // The frame asks before it closes the child; false refuses.
    virtual bool QueryCloseChild() { return true; }
};

// The document list of the tree bar as the enabling rules read it; the
// tree bar installs one.
class CFrameTreeState {
public:
    virtual ~CFrameTreeState() = default;
    virtual void Fill(FrameCmdState& state) const = 0;
};

// The library's frame: bars, commands, routing, MDI navigation, the window
// position and the private messages.
class CAppMainFrame : public QMainWindow {
    Q_OBJECT
public:
    explicit CAppMainFrame(CSamtrakApp& app, QWidget* parent = nullptr);
    ~CAppMainFrame() override;

    // Builds the bars, the menus and the dock; false when a bar cannot be
    // made (the program then ends).
    virtual bool Create();

    CSamtrakApp& App() const { return m_app; }
    QMdiArea* MdiArea() const { return m_mdi; }
    QToolBar* CommonToolBar() const { return m_commonBar; }
    QToolBar* MainToolBar() const { return m_mainBar; }
    QDockWidget* DocumentTreeBar() const { return m_treeBar; }
    QLineEdit* HelpSearchBox() const { return m_searchBox; }
    CPText* ToolbarText() const { return m_toolbarText; }
    // The status bar's pane (0 prompts, 1 to 3 the application's, 4 CAP,
    // 5 NUM); null past them.
    QLabel* StatusPane(int pane) const;
    // The command's action (menu item and toolbar button share it); null
    // for an unknown id.
    QAction* CommandAction(int id) const;
    // A toolbar button shown or hidden with the gap before it.
    void SetButtonVisible(int id, bool visible);
    bool IsButtonVisible(int id) const;
    // The menu bar's popup at the position.
    QMenu* MenuPopup(int position) const;

    // Commands -----------------------------------------------------------------
    // Sends a command along the routing chain; false when nobody handled it.
    bool SendCommand(int id);
    // Runs the chain's update for one record; disableIfNoHandler greys a
    // command that nobody answers (below 61440, context-menu ids skipped).
    void UpdateCommandUI(CCmdUI& ui, bool disableIfNoHandler = true);
    // The updates of every item of a popup, as when it opens: a submenu item
    // is represented by its submenu's first item (none: skipped) and never
    // greyed for lack of a handler.
    void UpdateMenuCommandUI(QMenu* popup);
    // The toolbars' updates (the idle timer's work).
    void UpdateToolBarsCommandUI();
    // Registers the frame's handler of a command (the frame's handler
    // table). With available, the handler counts only while it answers
    // true (what it needs of a higher library is there); otherwise the
    // command is greyed as one without a handler and does not run.
    void AddCommandHandler(int id, std::function<void()> handler, std::function<bool()> available = {});
    bool HasCommandHandler(int id) const;
    // The active worksheet dialog, asked after the active child's window.
    void SetWorksheetHandler(CFrameCommandHandler* handler) { m_worksheet = handler; }
    void SetTreeState(const CFrameTreeState* tree) { m_treeState = tree; }
    // The state the rules read, filled now.
    virtual FrameCmdState CollectCommandState() const;
    // The key table: the command of a key (0: none) and its dispatch.
    virtual bool TranslateAcceleratorKey(int key, Qt::KeyboardModifiers modifiers);

    // Menu texts ------------------------------------------------------------------
    virtual CString TranslateMenuText(int id, const CString& text) const { return text; }

    // MDI children ------------------------------------------------------------------
    // Adds the window as an MDI child and shows it; the child is returned.
    QMdiSubWindow* AddMDIChild(QWidget* window);
    QWidget* ActiveChildWindow() const;
    int ChildCount() const;
    // The child hosting a window of the class name: the active one first,
    // then in window order; null for none.
    QWidget* FindMDIChild(const CString& className) const;
    // Closes every child, the active first; false when one refuses.
    bool CloseAllMDIChildren();
    // Asks each child (active first) whether it may close; 1 or 0.
    int QueryCloseChildren();
    static bool IsClosingChildren();

    // The private messages -----------------------------------------------------------
    // Brings the window to the front (a second start asks for it).
    void BringToFront();
    // The hook the log-off path calls after the children agreed (the
    // group's save lands here).
    void SetSessionEndHook(std::function<void()> hook) { m_sessionEndHook = std::move(hook); }
    // Asked when the desktop session ends: the children, then what the
    // program keeps (SaveBeforeSessionEnd), then the hook; false refuses
    // the end.
    bool OnQueryEndSession();

    // Window position -------------------------------------------------------------
    // The value of "LastAppWindowPos" for the window as it is now, given the
    // stored value.
    static CString WindowPosText(bool maximised, const CRect& normal, const CString& stored);
    void SaveWindowPosition();

signals:
    // The help-search box asked for a search (the text without the cue).
    void helpSearchRequested(const QString& text);

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    // The toolbar buttons take their state before the first paint, not at
    // the first idle update after it.
    void showEvent(QShowEvent* event) override;

    // Hooks of the program's frame.
    virtual void OnChildActivated() {}
    // The children agreed to the end of the session; false refuses it.
    virtual bool SaveBeforeSessionEnd() { return true; }
    virtual void OnHelpSearch(const CString& text);
    virtual void RegisterCommandHandlers();

    QToolBar* BuildToolBar(const char* name, std::span<const int> ids);
    QAction* MakeCommandAction(int id, const CString& text);
    void BuildMenuBar();
    // The routing chain's answer for one record (UpdateCommandUI hands it
    // on settled).
    void AnswerCommandUI(CCmdUI& ui, bool disableIfNoHandler);

    CSamtrakApp& m_app;
    QMdiArea* m_mdi = nullptr;
    QToolBar* m_commonBar = nullptr;
    QToolBar* m_mainBar = nullptr;
    QDockWidget* m_treeBar = nullptr;
    QLineEdit* m_searchBox = nullptr;
    CPText* m_toolbarText = nullptr;
    QAction* m_toolbarTextAction = nullptr;
    std::vector<QLabel*> m_panes;
    std::map<int, QAction*> m_actions;
    std::map<int, QAction*> m_separatorBefore;
    struct CommandHandler {
        std::function<void()> run;
        std::function<bool()> available;
    };
    std::map<int, CommandHandler> m_handlers;
    CFrameCommandHandler* m_worksheet = nullptr;
    // The commands SendCommand is routing now, the innermost last.
    std::vector<int> m_routing;
    const CFrameTreeState* m_treeState = nullptr;
    std::function<void()> m_sessionEndHook;
    QTimer m_idleTimer;
    bool m_closed = false;
    bool m_bitmapMenus = true;
};

// The program's frame: the annual-report buttons, the auto-save timer, the
// title, the document tree and the client-program names in menu texts.
class CMainFrame : public CAppMainFrame {
    Q_OBJECT
public:
    explicit CMainFrame(CSamtrakApp& app, QWidget* parent = nullptr);
    ~CMainFrame() override;

    static CMainFrame* Get();

    bool Create() override;
    CString TranslateMenuText(int id, const CString& text) const override;

    // Lays the toolbars out for the client width: the client-program button
    // hidden, the text field stretched, the search box over its button.
    void LayoutToolBars(int clientWidth);
    void RecalcToolBarLayout();
    // The annual-report mode's buttons (an open group with the annual-report
    // window active; "Beskrivning" not under the K3 rules).
    void UpdateAnnualReportButtons();
    // The title from the open group, the status texts, the buttons.
    void OnUpdateFrameTitle();
    // The record menu of a window kind (6 and 19: new; 18: the moves; 950:
    // new, change, delete and the moves), always after "Skriv ut"; null for
    // any other kind. ShowContextMenu shows it under the toolbar's button of
    // the quick choice, the frame taking the command.
    QMenu* BuildContextMenu(int kind);
    void ShowContextMenu(int kind);
    // Shows the tree bar when hidden, hides it when shown.
    void OnToggleDocumentTree();

    // (Re)starts the auto-save timer: the interval from "AutoSave" (default
    // 5 minutes) when asked; 0 or less: no timer.
    void ArmAutoSaveTimer(bool readSetting);
    bool IsAutoSaveArmed() const { return m_autoSave.isActive(); }
    int AutoSaveInterval() const { return m_nAutoSaveMinutes; }
    int AutoSaveTicks() const { return m_nAutoSaveTicks; }

    // The group (MainFrameGroup.cpp) -------------------------------------------
    // Every way of opening, saving and closing the one open group goes
    // through these.
    //
    // Opens the group in the folder (folder form): the open group is saved
    // and closed first, the folder locked, "bin/SamkData.bin" read with the
    // options; with showTree the document tree is shown for an open group.
    // True only when the file was read whole; on any failure no group is
    // open and the folder is not locked.
    bool OpenGroup(const CString& folder, bool showTree = true, const GroupReadOptions& read = {});
    // Closes the group: unless forced, the modified group is saved first
    // (SaveModified); every MDI child but the info-line window is closed.
    // False, with the group kept, when the save failed or a child refused.
    bool CloseGroup(bool force);
    // Writes the group data file; only a successful save clears the
    // modified flag and the auto-save tick count.
    bool SaveGroup();
    // Before the group is left: the active worksheet may refuse (false), a
    // modified group is saved, then the annual report; false when either
    // save failed.
    virtual bool SaveModified();
    // The exit: the group saved, the children closed, the settings of the
    // frame written, the window closed. A refusal on the way keeps the
    // program open. quiet: no questions beyond the saves (the update and
    // the automation interface end the program this way).
    virtual void CloseFrame(bool quiet);
    // Closes every MDI child but except, never forcing one; false when one
    // refused (it stays) or while a call is already running.
    bool CloseOtherMDIChildren(QWidget* except);
    // The last disk path (a backup, restore or transfer folder): read once
    // a run from "SenastDiskPath" (the user's documents by default),
    // written back at exit.
    CString GetLastBackupPath();
    void SetLastBackupPath(const CString& path);
    // The last opened company and closing names: read once a run from the
    // settings (standalone only), written back at exit.
    void GetLastOpenedClosing(CString& company, CString& closing);
    void SetLastOpenedClosing(const CString& company, const CString& closing);

    // 33096: the program settings dialog over the settings, stored again on
    // OK (MainFrameSettings.cpp); the status bar follows its flag either way.
    void OnProgramSettings();

    // Open and welcome commands (MainFrameOpen.cpp) ---------------------------
    // 33001: the open dialog of the start mode, after the group was saved
    // and the windows closed (a refusal ends it); its "new" choice posts
    // 33000, which runs after the dialog closed.
    void OnOpenGroupAccounts();
    // 33229: the welcome dialog and its choice.
    void OnWelcome();
    // 33203: the delete dialog over the group accounts (standalone: those of
    // the company worked on last), after the group was saved and the
    // windows closed.
    void OnDeleteGroupAccounts();
    // 33226: the delete dialog over the company folders (standalone: of
    // this start's data folder, which the open group's data folder is again
    // afterwards).
    void OnDeleteCompany();
    // The group's open, save and close as the folder operations ask for
    // them.
    CGroupFrameOps& GroupOps();
    // Acts on the welcome dialog once it is shown (the smoke run takes its
    // picture and cancels it).
    void SetWelcomeShownHook(std::function<void(CWelcomeDlg&)> hook) { m_welcomeShown = std::move(hook); }

    // Entry points of the tools (MainFrameTools.cpp); each command is greyed
    // while its tool is not installed (FrameTools.h).
    void OnPrintCentre();
    void OnAbout();
    void OnCalculator();
    // 33222, "Min sida".
    void OnMyPage();
    // Registers the handlers of the installed tools.
    void RegisterToolHandlers();

    // Window, tree and record commands (MainFrameRecords.cpp) -----------------
    // Opens or activates the annual-report window (maximised beside a
    // maximised child) and lets it select the note when one is named; the
    // tree bar is hidden first. False when no group is open, the active
    // worksheet refused to be left or no window could be made.
    bool OpenAnnualReportWindow(const CString& note);
    // 33106: the annual-report window, then the annual-report buttons and
    // the refresh of the annual-report data.
    void OnAnnualReport();
    // 33003: the lock dialog of the group, then the title.
    void OnLock();
    // 33045: the active table window writes itself to an Excel file.
    void OnExportTableToExcel();
    // 33004: an annual-report template from another group imported.
    void OnImportAnnualReportTemplate();
    // Sends a command to the document list while the tree bar is shown
    // (40803, 33220 and 33221).
    void SendToDocumentList(int id);
    void RegisterRecordHandlers();

    // The document tree (MainFrameTree.cpp) -----------------------------------
    // The "Dokument" bar's dialog and list; null before Create.
    CBilageListDialog* GetBilageListDialog() const;
    CBilageList* GetBilageList() const;
    // Selects the tree's "Min sida" entry (without running it).
    void SelectMyPageInTree();
    // Where the tree's entries go (the tables, the frame's commands); null
    // before Create.
    CDocTreeTargets* GetDocTreeTargets() const;
    // The standing table windows the tree's entries open: the company table
    // showing the company, the group table.
    virtual void OpenCompanyTableWindow(int companyId);
    // Selects the company's table entry of the document tree (when the
    // tree is there).
    void SelectCompanyTableInTree(int companyId);
    virtual void OpenGroupTableWindow();

protected:
    // Fills the "Dokument" bar with the tree and installs the tree's hooks;
    // false when the bar cannot be made. Released before the frame goes.
    bool CreateDocumentTree();
    void ReleaseDocumentTree();
    // The tree's commands: the navigation and the done mark; creating a
    // worksheet (40800) and the document list (33202), which the worksheet
    // commands run.
    void RegisterTreeHandlers();

    void RegisterCommandHandlers() override;
    void OnChildActivated() override;
    virtual void OnAutoSaveTick();
    void closeEvent(QCloseEvent* event) override;
    bool SaveBeforeSessionEnd() override;
    // The group's reset: everything of it dropped, the folder unlocked, no
    // group open.
    void ResetGroup();

private:
    std::unique_ptr<CFrameDocTree> m_docTree;
    CMyBar* m_pMyBar = nullptr;
    friend class CMainFrameGroupOps;
    // The steps before a command replaces the group: the group saved (a
    // stray modified flag cleared without one), the tree bar hidden when
    // asked, every window but the info line closed; false ends it.
    bool PrepareGroupChange(bool hideTree);
    // Opens the closing with its company folder and signature and, once a
    // group is open, remembers the pair; the title is refreshed.
    void OpenClosingOfCompany(const CString& closing, const CString& companyName, const CString& companyFolder,
                              const CString& signature);
    void RegisterOpenHandlers();
    std::unique_ptr<CGroupFrameOps> m_groupOps;
    std::function<void(CWelcomeDlg&)> m_welcomeShown;

    QTimer m_autoSave;
    int m_nAutoSaveMinutes = -1;
    int m_nAutoSaveTicks = 0;
    // Steps of the exit before the window closes; false keeps it open.
    bool RunExitSequence(bool quiet);

    // The exit asked for by CloseFrame is quiet.
    bool m_bQuietExit = false;
    bool m_bLastOpenedRead = false;
    CString m_strLastOpenedCompany;
    CString m_strLastOpenedClosing;
    bool m_bLastDiskPathRead = false;
    CString m_strLastDiskPath;
};
