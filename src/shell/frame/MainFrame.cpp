/*
 * Builds the main window and routes its commands. Menus and toolbars share one action per command
 * id, and a click or an accelerator key ends in SendCommand, which offers the id to the active MDI
 * child, the worksheet dialog, the handler table and last the application's help. Whether a
 * command is enabled is asked along much the same chain, by a timer for the toolbars and just
 * before a popup opens for the menus. The derived frame adds the document tree, the annual
 * report's buttons, the title, auto-save and context menus. Create must run before the MDI area is
 * used.
 */
#include "shell/frame/MainFrame.h"

#include <QAbstractScrollArea>
#include <QAction>
#include <QCloseEvent>
#include <QDockWidget>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QStatusBar>
#include <QStatusTipEvent>
#include <QToolBar>

#include <algorithm>

#include "foundation/env/Message.h"
#include "foundation/env/Shell.h"
#include "foundation/format/ResString.h"
#include "foundation/format/StrUtil.h"
#include "gridprint/gridwnd/GridBase.h"
#include "model/data/SamtrakData.h"
#include "model/services/ReportCtrl.h"
#include "model/services/ShellServices.h"
#include "platform/ScopedValue.h"
#include "shell/app/SamtrakApp.h"
#include "shell/frame/FrameDocTree.h"
#include "shell/frame/FrameIcons.h"
#include "shell/frame/WindowMenu.h"
#include "shell/groupio/ClientProgramLink.h"
#include "shell/groupio/CopyVouchers.h"
#include "shell/groupio/ExchangeSendReceive.h"
#include "uiframework/controls/PButton.h"
#include "uiframework/desktop/PApp.h"
#include "uiframework/dialog/CmdUI.h"
#include <QAbstractButton>
#include "uiframework/dialog/CtrlNotify.h"
#include "uiframework/dialog/PDialog.h"
#include "uiframework/text/PText.h"
#include "uiframework/text/QtText.h"

namespace {

// The CMainFrame constructed last. A frame's destructor clears the pointer only while it still
// names that frame, so the end of an older frame does not wipe the entry of a newer one.
CMainFrame* g_mainFrame = nullptr;
// True while children are closed in bulk. The activation handler then skips OnChildActivated, so
// the title is not rebuilt for every child that becomes active in passing.
bool g_closingChildren = false;

// The idle update of the toolbars: often enough to follow the user, rarely
// enough to cost nothing.
constexpr int kIdleUpdateMs = 250;
// The status bar's indicator texts.
constexpr int kIndicatorCapsId = 59137;
constexpr int kIndicatorNumId = 59138;
// The warning when no timer can be had for the auto-save.
constexpr int kNoAutoSaveTimerId = 59402;

// Handed to the frame's command rules as a callback. It takes the modified mark only from a group
// object that exists but is not open; an open group keeps its mark, and with it the knowledge that
// there are changes.
void ClearStrayGroupModified() {
    CSamtrakData* group = GetSamtrakData();
    if (group && !group->m_bOpen && group->IsModified()) group->SetModified(0);
}

// The window an MDI child hosts.
QWidget* HostedWindow(QMdiSubWindow* sub) { return sub ? sub->widget() : nullptr; }

// Gives an empty text for a null window as well as for one that is not a CFrameChild, since a
// dynamic_cast of null is null. Callers can therefore compare the result without testing the
// window first.
CString ClassNameOf(QWidget* window) {
    const CFrameChild* child = dynamic_cast<const CFrameChild*>(window);
    return child ? child->GetWindowClassName() : CString();
}

// The record the chain fills while it looks for an answer: it notes whether
// anybody answered.
class CNotingCmdUI : public CCmdUI {
public:
    // Holds the target by reference, so the target has to outlive this record. AnswerCommandUI
    // keeps to that by making the record on its own stack around the caller's object.
    explicit CNotingCmdUI(CCmdUI& target) : CCmdUI(target.GetId()), m_target(target) {}
    void Enable(bool on) override {
        answered = true;
        m_target.Enable(on);
    }
    void SetCheck(int check) override {
        answered = true;
        m_target.SetCheck(check);
    }
    void SetText(const CString& text) override {
        answered = true;
        m_target.SetText(text);
    }
    bool answered = false;

private:
    CCmdUI& m_target;
};

// The record of a submenu's item: it enables the popup's own item.
class CPopupCmdUI : public CActionCmdUI {
public:
    CPopupCmdUI(int id, QAction* popupItem) : CActionCmdUI(id, popupItem) {}
    // The question is asked with the id of the submenu's first item, so a check mark or a text in
    // the answer belongs to that item. Both are dropped, and only the enabling reaches the popup.
    void SetCheck(int) override {}
    void SetText(const CString&) override {}
};

// ID_HELP_SEARCH_WORD is listed too, but SendCommand and AnswerCommandUI each treat it apart: it
// puts the focus in the search box and does not depend on the application's help being enabled.
bool IsHelpCommand(int id) {
    switch (id) {
        case ID_HELP:
        case ID_HELP_LOCAL:
        case ID_HELP_INDEX:
        case ID_HELP_USING:
        case ID_CONTEXT_HELP:
        case ID_DEFAULT_HELP:
        case ID_HELP_SEARCH_WORD:
            return true;
        default:
            return false;
    }
}

}  // namespace

// ---------------------------------------------------------------------------
// CAppMainFrame

CAppMainFrame::CAppMainFrame(CSamtrakApp& app, QWidget* parent) : QMainWindow(parent), m_app(app) {
    setObjectName(QStringLiteral("MainFrame"));
    // The timer is only set up here. Create starts it once the bars and handlers exist, and
    // closeEvent stops it.
    m_idleTimer.setInterval(kIdleUpdateMs);
    connect(&m_idleTimer, &QTimer::timeout, this, [this] { UpdateToolBarsCommandUI(); });
}

CAppMainFrame::~CAppMainFrame() {
    // The children's deletion below activates no one any more.
    if (m_mdi) m_mdi->disconnect(this);
    // Without this the application would keep a pointer to a destroyed window. If another window
    // has been registered as the main window meanwhile, it is left alone.
    if (CPApp* app = CPApp::GetApp(); app && app->GetMainWnd() == this) app->SetMainWnd(nullptr);
}

// Returns the one action of the id and makes it on the first request only; a later caller's text
// is ignored. The menus are built before the toolbars, so a command that stands in both gets its
// action from the menu, and the toolbar receives the same object, with its picture, prompt and
// enabled state in common.
QAction* CAppMainFrame::MakeCommandAction(int id, const CString& text) {
    if (auto it = m_actions.find(id); it != m_actions.end()) return it->second;
    QAction* action = new QAction(ToQString(MenuItemDisplayText(TranslateMenuText(id, text))), this);
    SetMenuCommandId(action, id);
    const CString strings = LoadResString(id);
    action->setStatusTip(ToQString(CommandPrompt(strings)));
    const CString tip = CommandToolTip(strings);
    // A command whose resource string has no tooltip part shows its status-bar prompt instead,
    // freed of mnemonics.
    action->setToolTip(ToQString(tip.IsEmpty() ? RemoveMenuMnemonics(CommandPrompt(strings)) : tip));
    action->setIcon(MakeCommandIcon(id));
    action->setIconVisibleInMenu(false);
    connect(action, &QAction::triggered, this, [this, id] { SendCommand(id); });
    m_actions[id] = action;
    return action;
}

void CAppMainFrame::BuildMenuBar() {
    // The table is flat, and the level alone gives the nesting: the children of a row are the rows
    // directly after it with a higher level. With the levels 0, 1, 2, 2, 1 the first row opens a
    // menu that receives the last four; there the first row takes the two of level 2 as its popup,
    // and the last row becomes a plain item.
    const std::span<const MenuResItem> rows = MainMenuTable();
    // The rows of one level and their popups, as the menu resource nests them.
    std::function<void(QMenu*, std::span<const MenuResItem>)> append = [&](QMenu* menu,
                                                                          std::span<const MenuResItem> items) {
        // Needs at least one row. Both calls of append make sure of it by testing next > i + 1
        // before they cut the span.
        const int level = items.front().level;
        for (size_t i = 0; i < items.size();) {
            const MenuResItem& item = items[i];
            size_t next = i + 1;
            while (next < items.size() && items[next].level > level) ++next;
            if (!item.text) {
                menu->addSeparator();
            } else if (next > i + 1) {
                QMenu* popup = menu->addMenu(ToQString(MenuItemDisplayText(TranslateMenuText(0, item.text))));
                connect(popup, &QMenu::aboutToShow, this, [this, popup] { UpdateMenuCommandUI(popup); });
                append(popup, items.subspan(i + 1, next - i - 1));
            } else {
                QAction* action = MakeCommandAction(item.id, item.text);
                // The menu's text is the one the action shows (a toolbar
                // button made first got its tooltip's words).
                action->setText(ToQString(MenuItemDisplayText(TranslateMenuText(item.id, item.text))));
                // With bitmap menus on, the marker names the item's picture.
                const QIcon marked = MakeMarkerIcon(ToQString(MenuItemMarker(item.text)));
                if (m_bitmapMenus && !marked.isNull()) {
                    action->setIcon(marked);
                    action->setIconVisibleInMenu(true);
                }
                menu->addAction(action);
            }
            i = next;
        }
    };
    for (size_t i = 0; i < rows.size();) {
        size_t next = i + 1;
        while (next < rows.size() && rows[next].level > 0) ++next;
        QMenu* popup = menuBar()->addMenu(ToQString(MenuItemDisplayText(TranslateMenuText(0, rows[i].text))));
        connect(popup, &QMenu::aboutToShow, this, [this, popup] { UpdateMenuCommandUI(popup); });
        // A top row with nothing below it still gets its empty menu on the bar, so the positions
        // MenuPopup counts stay in step with the table's top rows.
        if (next > i + 1) append(popup, rows.subspan(i + 1, next - i - 1));
        i = next;
    }
}

QToolBar* CAppMainFrame::BuildToolBar(const char* name, std::span<const int> ids) {
    QToolBar* bar = new QToolBar(ToQString(name), this);
    bar->setObjectName(ToQString(name));
    bar->setMovable(false);
    bar->setFloatable(false);
    bar->setIconSize(QSize(19, 19));
    bar->setContextMenuPolicy(Qt::PreventContextMenu);
    // Starts as true so that zeros at the head of the list add no gap. The ids 0, 0, A, 0, 0, B
    // give A, one separator and B, and the separator is noted under B, so that SetButtonVisible on
    // B hides it along with the button.
    bool lastWasSeparator = true;
    QAction* pendingSeparator = nullptr;
    for (int id : ids) {
        if (id == 0) {
            // A run of separators is one gap here; the controls that stood
            // in them are widgets of their own.
            if (!lastWasSeparator) pendingSeparator = bar->addSeparator();
            lastWasSeparator = true;
            continue;
        }
        QAction* action = MakeCommandAction(id, RemoveMenuMnemonics(CommandPrompt(LoadResString(id))));
        bar->addAction(action);
        // The gap before a button comes and goes with it.
        if (pendingSeparator) m_separatorBefore[id] = pendingSeparator;
        pendingSeparator = nullptr;
        lastWasSeparator = false;
    }
    return bar;
}

bool CAppMainFrame::Create() {
    m_mdi = new QMdiArea(this);
    m_mdi->setObjectName(QStringLiteral("MdiArea"));
    m_mdi->setViewMode(QMdiArea::SubWindowView);
    setCentralWidget(m_mdi);
    connect(m_mdi, &QMdiArea::subWindowActivated, this, [this] {
        if (!g_closingChildren) OnChildActivated();
        UpdateToolBarsCommandUI();
    });

    // Bitmap menus unless "NOBITMAPMENUES" says otherwise.
    m_bitmapMenus = m_app.ReadIntSetting("NOBITMAPMENUES", 0) == 0;
    // Comes after the bitmap setting is read, because the items' pictures depend on it, and before
    // the toolbars, which then reuse the actions made here.
    BuildMenuBar();

    // The common toolbar over the main toolbar, each a row of its own.
    m_commonBar = BuildToolBar("Standard", CommonToolbarIds());
    addToolBar(Qt::TopToolBarArea, m_commonBar);
    addToolBarBreak(Qt::TopToolBarArea);

    // The stretching text field in place of separator 15: the preview
    // windows write their title there.
    m_toolbarText = new CPText(m_commonBar);
    m_toolbarText->setObjectName(QStringLiteral("ToolbarText"));
    m_toolbarText->setMinimumWidth(kCommonToolbarTextWidth);
    m_toolbarText->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    m_toolbarText->setWordWrap(false);
    m_toolbarText->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    QAction* searchAction = CommandAction(ID_HELP_SEARCH_BOX);
    QAction* clientAction = CommandAction(ID_CLIENT_PROGRAM);
    QAction* beforeText = nullptr;
    {
        const QList<QAction*> actions = m_commonBar->actions();
        // The field goes in front of whatever follows the client-program button. If that button is
        // absent or the last one, beforeText stays null, and insertWidget then appends the field
        // at the bar's end.
        const int at = actions.indexOf(clientAction);
        if (at >= 0 && at + 1 < actions.size()) beforeText = actions[at + 1];
    }
    m_toolbarTextAction = m_commonBar->insertWidget(beforeText, m_toolbarText);

    // The help-search box takes the place of button 40831 and keeps its id.
    m_searchBox = new QLineEdit(m_commonBar);
    m_searchBox->setObjectName(QStringLiteral("HelpSearchBox"));
    m_searchBox->setProperty("controlId", kHelpSearchEditId);
    m_searchBox->setPlaceholderText(ToQString(CString("Sök i hjälpen")));
    m_searchBox->setFixedWidth(kHelpSearchWidth);
    m_searchBox->setFont(GetSharedFonts().sansSerif);
    QAction* browse = m_searchBox->addAction(MakeCommandIcon(ID_HELP_SEARCH_BOX), QLineEdit::TrailingPosition);
    browse->setToolTip(ToQString(CString("Sök i hjälpen")));
    auto search = [this] { OnHelpSearch(FromQString(m_searchBox->text())); };
    connect(browse, &QAction::triggered, this, search);
    connect(m_searchBox, &QLineEdit::returnPressed, this, search);
    // The box is inserted before the button's action, and only then is that action removed, so the
    // box inherits its place. Entering the new action in m_actions makes CommandAction and
    // SetButtonVisible reach the box by the old id.
    QAction* searchWidget = m_commonBar->insertWidget(searchAction, m_searchBox);
    SetMenuCommandId(searchWidget, ID_HELP_SEARCH_BOX);
    m_commonBar->removeAction(searchAction);
    m_actions[ID_HELP_SEARCH_BOX] = searchWidget;

    SetCtrlIdOf(m_commonBar, kCommonToolbarId);
    m_mainBar = BuildToolBar("Huvud", MainToolbarIds());
    SetCtrlIdOf(m_mainBar, kMainToolbarBarId);
    addToolBar(Qt::TopToolBarArea, m_mainBar);

    // Status bar: prompts, three panes of the application, CAP and NUM.
    QStatusBar* bar = statusBar();
    bar->setObjectName(QStringLiteral("StatusBar"));
    bar->setSizeGripEnabled(true);
    for (int pane = 0; pane < 6; ++pane) {
        auto* label = new QLabel(bar);
        label->setObjectName(QStringLiteral("Pane%1").arg(pane));
        if (pane == 0) {
            bar->addWidget(label, 1);
        } else {
            // The application sizes its panes to their texts.
            label->setContentsMargins(0, 0, 0, 0);
            bar->addPermanentWidget(label);
        }
        m_panes.push_back(label);
    }
    m_panes[4]->setText(ToQString(LoadResString(kIndicatorCapsId)));
    m_panes[5]->setText(ToQString(LoadResString(kIndicatorNumId)));
    // The lock keys' state cannot be read here: the indicators stay grey.
    m_panes[4]->setEnabled(false);
    m_panes[5]->setEnabled(false);

    // The document-tree bar: docked left, hidden until asked for.
    m_treeBar = new QDockWidget(ToQString(CString("Dokument")), this);
    m_treeBar->setObjectName(QStringLiteral("DocumentTree"));
    m_treeBar->setProperty("controlId", kDocumentTreeBarId);
    m_treeBar->setAllowedAreas(Qt::LeftDockWidgetArea | Qt::RightDockWidgetArea);
    m_treeBar->setWidget(new QWidget(m_treeBar));
    addDockWidget(Qt::LeftDockWidgetArea, m_treeBar);
    m_treeBar->hide();

    setWindowIcon(MakeProgramIcon());
    // The grid keys of the windows in the MDI area.
    qApp->installEventFilter(this);
    RegisterCommandHandlers();
    // Started last, so that even the first tick finds the bars and the handler table complete.
    m_idleTimer.start();
    return m_mdi && m_commonBar && m_mainBar && m_treeBar;
}

void CAppMainFrame::SetButtonVisible(int id, bool visible) {
    // Works on the shared action, so a command hidden here vanishes from a menu that holds the
    // same action too. Where a widget has taken the button's place in m_actions, only the widget
    // is affected. An id without an action is passed over.
    if (QAction* a = CommandAction(id)) a->setVisible(visible);
    if (auto it = m_separatorBefore.find(id); it != m_separatorBefore.end()) it->second->setVisible(visible);
}

bool CAppMainFrame::IsButtonVisible(int id) const {
    const QAction* a = CommandAction(id);
    // Tells the action's own flag, not whether the toolbar itself is on the screen.
    return a && a->isVisible();
}

QLabel* CAppMainFrame::StatusPane(int pane) const {
    // Before Create has filled the list every index is out of range and gives null, so callers
    // test the result.
    return pane >= 0 && pane < static_cast<int>(m_panes.size()) ? m_panes[pane] : nullptr;
}

QAction* CAppMainFrame::CommandAction(int id) const {
    auto it = m_actions.find(id);
    return it == m_actions.end() ? nullptr : it->second;
}

QMenu* CAppMainFrame::MenuPopup(int position) const {
    const QList<QAction*> tops = menuBar()->actions();
    return position >= 0 && position < tops.size() ? tops[position]->menu() : nullptr;
}

void CAppMainFrame::AddCommandHandler(int id, std::function<void()> handler, std::function<bool()> available) {
    // A second registration of an id replaces the first. The available function may be left empty,
    // and the command then counts as available at all times.
    m_handlers[id] = CommandHandler{std::move(handler), std::move(available)};
}

bool CAppMainFrame::HasCommandHandler(int id) const {
    auto it = m_handlers.find(id);
    // The availability is asked afresh on each call, so a command can come and go without being
    // registered again.
    return it != m_handlers.end() && (!it->second.available || it->second.available());
}

void CAppMainFrame::RegisterCommandHandlers() {
    AddCommandHandler(ID_CLOSE_ALL_CHILDREN, [this] { (void)CloseAllMDIChildren(); });
    AddCommandHandler(ID_CLOSE_PROGRAM, [this] { close(); });
    AddCommandHandler(ID_APP_EXIT, [this] { close(); });
    AddCommandHandler(ID_VERSION_NEWS, [this] { m_app.WinHelp(HelpDatum::Context(CApp::kVersionNewsContext), kHelpContext); });
    AddCommandHandler(ID_MANUAL, [this] { m_app.WinHelp(HelpDatum::Context(0), kHelpContents); });
    AddCommandHandler(ID_WINDOW_CASCADE, [this] { m_mdi->cascadeSubWindows(); });
    AddCommandHandler(ID_WINDOW_TILE_HORZ, [this] { TileMdiChildren(*m_mdi, MdiTiling::kAbove); });
    AddCommandHandler(ID_WINDOW_TILE_VERT, [this] { TileMdiChildren(*m_mdi, MdiTiling::kBeside); });
    AddCommandHandler(ID_NEXT_WINDOW, [this] { m_mdi->activateNextSubWindow(); });
    AddCommandHandler(ID_NEXT_PANE, [this] { m_mdi->activateNextSubWindow(); });
    AddCommandHandler(ID_PREVIOUS_WINDOW, [this] { m_mdi->activatePreviousSubWindow(); });
    AddCommandHandler(ID_PREV_PANE, [this] { m_mdi->activatePreviousSubWindow(); });
    AddCommandHandler(ID_CLOSE_CHILD, [this] {
        // Ctrl+F4 asks the child, which may refuse.
        if (QMdiSubWindow* sub = m_mdi->activeSubWindow()) sub->close();
    });
}

bool CAppMainFrame::SendCommand(int id) {
    // A window that hands a command it was offered back to the frame gets
    // it no second time: the command goes on to the frame's own handler, so
    // that it is routed once and the two never pass it to and fro.
    const bool handedBack = std::find(m_routing.begin(), m_routing.end(), id) != m_routing.end();
    // A stack of the ids being routed at the moment. The search above has to come before this
    // push, or every command would find itself and count as handed back. If a child answers id 5
    // by calling SendCommand(5), the inner call finds the outer 5, skips the child and the
    // worksheet and goes straight to the handler table.
    m_routing.push_back(id);
    const struct Routed {
        std::vector<int>& routing;
        // Popping in a destructor keeps the stack balanced on every return below and when a
        // handler throws. An id left behind would keep that command from the children for good.
        ~Routed() { routing.pop_back(); }
    } routed{m_routing};
    if (!handedBack) {
        // 1. The window the active child hosts.
        QWidget* hosted = HostedWindow(m_mdi ? m_mdi->activeSubWindow() : nullptr);
        if (auto* handler = dynamic_cast<CFrameCommandHandler*>(hosted); handler && handler->OnFrameCommand(id))
            return true;
        // Also reached when the window declined the id as a CFrameCommandHandler; a window that is
        // both kinds is asked under each. With no active child both casts give null, and the
        // worksheet is next.
        if (auto* dialog = dynamic_cast<CPDialog*>(hosted); dialog && dialog->OnCmdMsg(id, 0)) return true;
        // 2. The active worksheet dialog.
        if (m_worksheet && m_worksheet->OnFrameCommand(id)) return true;
    }
    // 3. The frame's handler table.
    if (auto it = m_handlers.find(id); it != m_handlers.end() && HasCommandHandler(id)) {
        // The handler may replace the table's entry: it runs from a copy.
        const std::function<void()> run = it->second.run;
        run();
        return true;
    }
    // 4. The application.
    if (id == ID_HELP_SEARCH_WORD) {
        if (m_searchBox) m_searchBox->setFocus();
        return true;
    }
    // A help command that the application has switched off ends in false, as does an id nobody
    // took.
    if (IsHelpCommand(id) && m_app.IsHelpCommandEnabled(id)) return m_app.OnHelpCommand(id);
    return false;
}

// Gathers what the frame's command rules look at. Nothing is kept between calls, and the idle pass
// comes here for each button that has a frame rule and was not answered by the child or the
// worksheet, so a slow query added here is paid for several times a second.
FrameCmdState CAppMainFrame::CollectCommandState() const {
    FrameCmdState s;
    s.groupOpen = m_app.IsGroupOpen();
    const CSamtrakData* group = GetSamtrakData();
    // The order matters: the group pointer may be null and is tested before its last member is
    // read.
    s.groupWritable = s.groupOpen && GroupMayBeWritten() && group && !group->m_bLastBokslut.GetInt();
    s.childCount = ChildCount();
    QWidget* active = ActiveChildWindow();
    s.hasActiveChild = active != nullptr;
    s.activeChildClass = ClassNameOf(active);
    s.treeVisible = m_treeBar && m_treeBar->isVisible();
    s.htmlHandler = HasHtmlHandler();
    s.standalone = m_app.IsStandalone();
    const CReportCtrl* report = group ? group->GetReportCtrl() : nullptr;
    s.annualReportLoaded = report && report->HasDocument();
    if (CSamtrakData* data = GetSamtrakData(); data && s.groupOpen)
        s.previousYearHasDocuments = PreviousYearHasDocuments(*data);
    if (m_treeState) m_treeState->Fill(s);
    return s;
}

void CAppMainFrame::UpdateCommandUI(CCmdUI& target, bool disableIfNoHandler) {
    // The answer is settled first and reaches the menu item or button once:
    // a rule may enable a command that a missing handler then greys, and a
    // button switched on and off by every idle pass would repaint each time.
    CSettledCmdUI ui(target.GetId());
    AnswerCommandUI(ui, disableIfNoHandler);
    ui.ApplyTo(target);
}

// Asks the child and the worksheet in the order SendCommand offers them the command, and the first
// that returns true settles the answer. Keep the two orders alike, or one party could enable a
// button whose click another one receives. A frame rule outranks the handler table here, but a
// missing handler can still grey what the rule enabled.
void CAppMainFrame::AnswerCommandUI(CCmdUI& ui, bool disableIfNoHandler) {
    const int id = ui.GetId();
    CNotingCmdUI noting(ui);
    QWidget* hosted = HostedWindow(m_mdi ? m_mdi->activeSubWindow() : nullptr);
    if (auto* handler = dynamic_cast<CFrameCommandHandler*>(hosted); handler && handler->OnUpdateFrameCommand(noting))
        return;
    if (auto* dialog = dynamic_cast<CPDialog*>(hosted); dialog && dialog->OnUpdateCmdUI(noting)) return;
    if (m_worksheet && m_worksheet->OnUpdateFrameCommand(noting)) return;
    if (HasFrameRule(id)) {
        const FrameCmdState state = CollectCommandState();
        (void)UpdateFrameCommand(id, state, ui, &ClearStrayGroupModified);
        // A rule without a handler yet: the command cannot run.
        if (disableIfNoHandler && !HasCommandHandler(id) && !IsHelpCommand(id)) ui.Enable(false);
        return;
    }
    if (IsHelpCommand(id)) {
        ui.Enable(id == ID_HELP_SEARCH_WORD || m_app.IsHelpCommandEnabled(id));
        return;
    }
    if (HasCommandHandler(id)) {
        ui.Enable(true);
        return;
    }
    // Nobody has answered so far. Only ids that IsGreyedWithoutHandler names are switched off; for
    // the others no answer is given at all.
    if (disableIfNoHandler && IsGreyedWithoutHandler(id)) ui.Enable(false);
}

void CAppMainFrame::UpdateMenuCommandUI(QMenu* popup) {
    if (!popup) return;
    const QList<QAction*> actions = popup->actions();
    for (QAction* action : actions) {
        if (action->isSeparator()) continue;
        if (QMenu* sub = action->menu()) {
            const QList<QAction*> inner = sub->actions();
            // A submenu is judged by the command of its first item. One that is empty, or whose
            // first entry has no command id, is passed over and keeps its state. The false in the
            // call below means that a missing handler does not grey it.
            const int first = inner.isEmpty() ? 0 : MenuCommandId(inner.front());
            if (first == 0) continue;
            CPopupCmdUI ui(first, action);
            UpdateCommandUI(ui, false);
            continue;
        }
        const int id = MenuCommandId(action);
        if (id == 0 || (id >= kFirstContextMenuId && id <= kLastContextMenuId)) continue;
        CActionCmdUI ui(id, action);
        // From kFirstSystemCommand upwards a missing handler does not grey the item; below it, it
        // may.
        UpdateCommandUI(ui, id < kFirstSystemCommand);
    }
    // The window menu: the arrangements need two children; the open
    // windows are listed at its end.
    if (popup == MenuPopup(kWindowMenuPosition)) {
        RefreshWindowList(popup, m_mdi);
        // Has to follow the loop, because it overrides the answers given there. With one child
        // open, the first pair is enabled and the five that step between or arrange windows are
        // grey; with two, all seven are enabled. The contains test leaves alone a command that
        // does not stand in this popup.
        const int children = ChildCount();
        for (int id : {ID_WINDOW_NEW, ID_CLOSE_CHILD})
            if (QAction* a = CommandAction(id); a && popup->actions().contains(a)) a->setEnabled(children >= 1);
        for (int id : {ID_NEXT_PANE, ID_PREV_PANE, ID_WINDOW_CASCADE, ID_WINDOW_TILE_VERT, ID_WINDOW_TILE_HORZ})
            if (QAction* a = CommandAction(id); a && popup->actions().contains(a)) a->setEnabled(children >= 2);
    }
}

namespace {

// The command update of a bar's button: the action's, and the text also on
// the button.
class CToolButtonTextCmdUI : public CCmdUI {
public:
    // The action's record is held by reference and must outlive this one; both stand in the same
    // loop pass of UpdateToolBarsCommandUI. The button is held by a QPointer, which turns null by
    // itself if the button is deleted while the command is being answered.
    CToolButtonTextCmdUI(CActionCmdUI& action, QAbstractButton* button)
        : CCmdUI(action.GetId()), m_action(action), m_button(button) {}
    void Enable(bool on = true) override { m_action.Enable(on); }
    void SetCheck(int check = 1) override { m_action.SetCheck(check); }
    void SetText(const CString& text) override {
        m_action.SetText(text);
        if (m_button) m_button->setText(ToQString(text));
    }

private:
    CActionCmdUI& m_action;
    QPointer<QAbstractButton> m_button;
};

}  // namespace

void CAppMainFrame::UpdateToolBarsCommandUI() {
    for (QToolBar* bar : {m_commonBar, m_mainBar}) {
        // Covers a call from before Create has made both bars, for instance from showEvent or from
        // the first activation signal.
        if (!bar) continue;
        for (QAction* action : bar->actions()) {
            const int id = MenuCommandId(action);
            // The search box is left out so that no rule or missing handler greys it.
            if (id == 0 || id == ID_HELP_SEARCH_BOX) continue;
            CActionCmdUI ui(id, action);
            // A button standing in the bar takes the text a window gives
            // its command (the annual report's mode button).
            auto* button = qobject_cast<QAbstractButton*>(bar->widgetForAction(action));
            // Qt gives a plain action a tool button, which passes the cast as well, so this branch
            // serves only entries that have no button at all.
            if (!button) {
                UpdateCommandUI(ui, true);
                continue;
            }
            CToolButtonTextCmdUI texts(ui, button);
            UpdateCommandUI(texts, true);
        }
    }
}

bool CAppMainFrame::TranslateAcceleratorKey(int key, Qt::KeyboardModifiers modifiers) {
    const int id = TranslateAccelerator(key, modifiers);
    // False makes keyPressEvent hand the key on to Qt's own treatment.
    if (id == 0) return false;
    // A greyed command does not run from its key either.
    QAction probeAction;
    // A throwaway action receives the answer. A new QAction is enabled, so the command runs unless
    // somebody expressly switches it off.
    CActionCmdUI ui(id, &probeAction);
    UpdateCommandUI(ui, true);
    if (probeAction.isEnabled()) (void)SendCommand(id);
    // True for a greyed command too: the key belongs to the accelerator table and is used up,
    // whether or not the command ran.
    return true;
}

bool CAppMainFrame::event(QEvent* event) {
    if (event->type() == QEvent::StatusTip) {
        if (QLabel* pane = StatusPane(0)) pane->setText(static_cast<QStatusTipEvent*>(event)->tip());
        // QMainWindow is not asked, because it would show the tip as a temporary message of the
        // status bar, and such a message hides pane 0, where the tip has just been written.
        return true;
    }
    if (event->type() == QEvent::ShortcutOverride) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (TranslateAccelerator(key->key(), key->modifiers()) != 0) {
            // Accepting the override tells Qt not to try the key as a shortcut but to deliver it
            // as an ordinary key press, which then can reach keyPressEvent.
            event->accept();
            return true;
        }
    }
    return QMainWindow::event(event);
}

int GridKeyCommand(int key, Qt::KeyboardModifiers modifiers) {
    // Exactly one of Ctrl and Shift must be held: Ctrl+Delete gives the delete command, while
    // Delete alone, Alt+Delete and Ctrl+Shift+Delete give 0. The mask drops other flags such as
    // the keypad's, so the keypad's Insert and Delete work as well.
    const Qt::KeyboardModifiers held = modifiers & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
    if (held != Qt::ControlModifier && held != Qt::ShiftModifier) return 0;
    if (key == Qt::Key_Delete) return kGridDeleteCommand;
    if (key == Qt::Key_Insert) return kGridInsertCommand;
    return 0;
}

bool CAppMainFrame::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress || !m_mdi) return QMainWindow::eventFilter(watched, event);
    auto* key = static_cast<QKeyEvent*>(event);
    QWidget* focus = QApplication::focusWidget();
    // The filter sits on the application and sees the events of every object. A key press that a
    // widget ignores travels on to its parents and passes here again each time, so acting only
    // where the watched object is the focus widget makes one press count once. Focus outside the
    // MDI area, as in the search box, is none of its business.
    if (watched != focus || !focus || !m_mdi->isAncestorOf(focus)) return QMainWindow::eventFilter(watched, event);
    const int command = GridKeyCommand(key->key(), key->modifiers());
    if (command == 0) return QMainWindow::eventFilter(watched, event);
    // Delete goes to the grid that holds the focus, Insert to the focused
    // window's parent; both are posted.
    QWidget* target = nullptr;
    if (command == kGridDeleteCommand) {
        // Starts at the focused widget itself and takes the nearest grid on the way up, so an
        // editor inside a cell finds the grid around it.
        for (QWidget* w = focus; w && !target; w = w->parentWidget())
            if (dynamic_cast<CPGridBase*>(w)) target = w;
    } else {
        target = focus->parentWidget();
        // A cell editor sits on its grid's viewport: its window is the grid.
        if (auto* area = target ? qobject_cast<QAbstractScrollArea*>(target->parentWidget()) : nullptr;
            area && area->viewport() == target)
            target = area;
    }
    // Delete without a grid above the focus, or Insert in a widget without a parent: the key takes
    // its normal course.
    if (!target) return QMainWindow::eventFilter(watched, event);
    // The command runs from the event queue, after this key event is over, and its target may be
    // deleted in between. The QPointer is then null and the command is dropped.
    QPointer<QWidget> guarded(target);
    QMetaObject::invokeMethod(
        this, [guarded, command] { if (guarded) (void)SendMenuCommand(guarded, command); }, Qt::QueuedConnection);
    // Swallows the key, so that the focused control does not act on it in addition to the posted
    // command.
    return true;
}

void CAppMainFrame::keyPressEvent(QKeyEvent* event) {
    if (TranslateAcceleratorKey(event->key(), event->modifiers())) {
        event->accept();
        return;
    }
    QMainWindow::keyPressEvent(event);
}

void CAppMainFrame::resizeEvent(QResizeEvent* event) { QMainWindow::resizeEvent(event); }

void CAppMainFrame::showEvent(QShowEvent* event) {
    // Brings the buttons up to date at once; otherwise they could stay wrong until the next idle
    // tick, up to 250 ms later.
    UpdateToolBarsCommandUI();
    QMainWindow::showEvent(event);
}

void CAppMainFrame::OnHelpSearch(const CString& text) {
    // The signal goes out before the application's own search starts, and an empty text is passed
    // on like any other.
    emit helpSearchRequested(ToQString(text));
    m_app.SearchHelp(text);
}

QMdiSubWindow* CAppMainFrame::AddMDIChild(QWidget* window) {
    QMdiSubWindow* sub = m_mdi->addSubWindow(window);
    // A child that is closed is then deleted by Qt from the event loop, so the pointer returned
    // here must not be kept beyond the child's closing.
    sub->setAttribute(Qt::WA_DeleteOnClose);
    sub->show();
    m_mdi->setActiveSubWindow(sub);
    return sub;
}

QWidget* CAppMainFrame::ActiveChildWindow() const {
    return m_mdi ? HostedWindow(m_mdi->activeSubWindow()) : nullptr;
}

int CAppMainFrame::ChildCount() const { return m_mdi ? static_cast<int>(m_mdi->subWindowList().size()) : 0; }

QWidget* CAppMainFrame::FindMDIChild(const CString& className) const {
    if (!m_mdi) return nullptr;
    // With several windows of one class the active one wins over the order of the list. Note that
    // an empty name also matches a hosted window that is not a CFrameChild.
    if (QWidget* active = ActiveChildWindow(); active && ClassNameOf(active) == className) return active;
    for (QMdiSubWindow* sub : m_mdi->subWindowList())
        if (ClassNameOf(sub->widget()) == className) return sub->widget();
    return nullptr;
}

bool CAppMainFrame::IsClosingChildren() { return g_closingChildren; }

bool CAppMainFrame::CloseAllMDIChildren() {
    g_closingChildren = true;
    bool result = true;
    // Takes the active child, or the first in the list when none is active, and looks afresh on
    // every pass, since closing one child may change the list.
    while (QMdiSubWindow* sub = m_mdi->activeSubWindow() ? m_mdi->activeSubWindow()
                                                          : (m_mdi->subWindowList().isEmpty()
                                                                 ? nullptr
                                                                 : m_mdi->subWindowList().front())) {
        if (!sub->close()) {
            result = false;
            break;
        }
        // With delete-on-close, close() only schedules the deletion for later. Deleting at once
        // takes the child out of the list, where the next pass could otherwise find it again.
        delete sub;
    }
    g_closingChildren = false;
    return result;
}

bool CMainFrame::CloseOtherMDIChildren(QWidget* except) {
    static bool running = false;
    // Closing a child may run code that asks for the same thing again. The inner call gets false
    // at once and does not delete children while the outer loop is working on them.
    if (running || !m_mdi) return false;
    const ScopedValue guard(running, true);
    const ScopedValue closing(g_closingChildren, true);
    // The list is searched anew for each child, so no pointer from before a close is used. With a
    // null except, every child that hosts a window is closed. If one refuses, those closed before
    // it are already gone.
    auto firstOther = [this, except]() -> QMdiSubWindow* {
        for (QMdiSubWindow* sub : m_mdi->subWindowList())
            if (sub->widget() != except) return sub;
        return nullptr;
    };
    while (QMdiSubWindow* sub = firstOther()) {
        // A child that refuses stays; nothing is forced.
        if (!sub->close()) return false;
        delete sub;
    }
    return true;
}

// Only asks and closes nothing. The active child is asked first, and the first refusal ends the
// round with 0. A window that is not a CFrameChild has no say and counts as agreeing; with no
// children the answer is 1.
int CAppMainFrame::QueryCloseChildren() {
    QList<QMdiSubWindow*> order = m_mdi->subWindowList();
    if (QMdiSubWindow* active = m_mdi->activeSubWindow()) {
        order.removeAll(active);
        order.prepend(active);
    }
    for (QMdiSubWindow* sub : order)
        if (auto* child = dynamic_cast<CFrameChild*>(sub->widget()); child && !child->QueryCloseChild()) return 0;
    return 1;
}

// The children are asked before anything is saved, and either step can stop the end of the
// session. The hook runs only when both have agreed.
bool CAppMainFrame::OnQueryEndSession() {
    if (!QueryCloseChildren()) return false;
    if (!SaveBeforeSessionEnd()) return false;
    if (m_sessionEndHook) m_sessionEndHook();
    return true;
}

void CAppMainFrame::BringToFront() {
    // Has to come first, because show() alone leaves a minimised window minimised.
    if (isMinimized()) showNormal();
    show();
    raise();
    activateWindow();
    // A modal dialog blocks input to the frame, so it must end up above the frame and active, or
    // the program would seem dead.
    if (QWidget* popup = QApplication::activeModalWidget()) {
        popup->raise();
        popup->activateWindow();
    }
}

// The rectangle 10, 20, 810, 620 gives "10,20,810,620". When maximised, the rectangle is ignored
// and that stored text becomes "Max 10,20,810,620"; a text that already begins with "Max", in
// capitals or not, is returned unchanged, so the prefix does not pile up. A normal window no wider
// than 40 or no higher than 20 gives an empty text.
CString CAppMainFrame::WindowPosText(bool maximised, const CRect& normal, const CString& stored) {
    if (maximised) {
        if (stored.Left(3).CompareNoCase("Max") == 0) return stored;
        return "Max " + stored;
    }
    if (normal.Width() > 40 && normal.Height() > 20)
        return FormatString("%d,%d,%d,%d", normal.left, normal.top, normal.right, normal.bottom);
    return CString();
}

void CAppMainFrame::SaveWindowPosition() {
    // A run for automation keeps its window out of sight: the place the
    // user left the window in stays for the next start.
    if (m_app.IsHidden()) return;
    const QRect g = normalGeometry().isValid() ? normalGeometry() : geometry();
    // The right and bottom edges of a CRect lie one past the last pixel, those of a QRect on it.
    // Left 10 and width 800 therefore have to give 810, where right() would say 809 and the window
    // would shrink by a pixel.
    const CRect normal(g.left(), g.top(), g.left() + g.width(), g.top() + g.height());
    const CString stored = m_app.ReadTextSetting("LastAppWindowPos", "");
    m_app.WriteTextSetting("LastAppWindowPos", WindowPosText(isMaximized(), normal, stored));
}

void CAppMainFrame::closeEvent(QCloseEvent* event) {
    // A further close event after a successful one is let through without asking the children or
    // saving the settings again.
    if (m_closed) {
        event->accept();
        return;
    }
    if (!QueryCloseChildren()) {
        event->ignore();
        return;
    }
    m_idleTimer.stop();
    // Read while the window is still on the screen: once the event is accepted the window is
    // hidden, and isVisible would be false for both bars.
    m_app.m_bStatusBar = statusBar()->isVisible();
    m_app.m_bToolbar = m_mainBar && m_mainBar->isVisible();
    SaveWindowPosition();
    m_closed = true;
    event->accept();
}

// ---------------------------------------------------------------------------
// CMainFrame

CMainFrame::CMainFrame(CSamtrakApp& app, QWidget* parent) : CAppMainFrame(app, parent) {
    g_mainFrame = this;
    // A coarse timer may miss its moment by a few percent, which does not matter on a scale of
    // minutes.
    m_autoSave.setTimerType(Qt::CoarseTimer);
    connect(&m_autoSave, &QTimer::timeout, this, [this] { OnAutoSaveTick(); });
}

CMainFrame::~CMainFrame() {
    ReleaseDocumentTree();
    // The activation signal leads to OnChildActivated, which belongs to this class. It is cut
    // here, before this part of the object is gone, and not left to the base class's destructor.
    if (m_mdi) m_mdi->disconnect(this);
    if (g_mainFrame == this) g_mainFrame = nullptr;
    // The hook installed in Create holds this frame's pointer and would call into a destroyed
    // object.
    if (ShellServices().refreshMainFrameTitle) ShellServices().refreshMainFrameTitle = nullptr;
}

CMainFrame* CMainFrame::Get() { return g_mainFrame; }

CString CMainFrame::TranslateMenuText(int id, const CString& text) const {
    return SubstituteClientProgramName(text, m_app.m_khStart.m_productName);
}

bool CMainFrame::Create() {
    if (!CAppMainFrame::Create()) return false;
    // The tree rows' shared pictures, before the document tree shows them.
    LoadAppIcons();
    if (!CreateDocumentTree()) return false;
    // The annual-report window's own buttons at the main toolbar's end.
    struct ReviewButton {
        int id;
        const char* caption;
        int width;
    };
    const ReviewButton buttons[] = {
        {ID_AR_REVIEW, "Granska", 100}, {ID_AR_DESCRIPTION, "Beskrivning", 100}, {ID_AR_DONE, "b_lC_KLAR:Klar", 50}};
    for (const ReviewButton& b : buttons) {
        // The base class's Create must have made an action for each of these ids, since its
        // tooltip is read below and its place in the bar is taken over.
        QAction* plain = CommandAction(b.id);
        auto* button = new CPButton(m_mainBar);
        button->setObjectName(QStringLiteral("Button%1").arg(b.id));
        button->setText(ToQString(CString(b.caption)));
        button->setMinimumWidth(b.width);
        button->setFont(GetSharedFonts().dialog);
        // A click leaves the keyboard focus in the window the user is working in.
        button->setFocusPolicy(Qt::NoFocus);
        // Copied for the lambda, which outlives both b and the local array b refers to.
        const int id = b.id;
        connect(button, &QPushButton::clicked, this, [this, id] { SendCommand(id); });
        QAction* widget = m_mainBar->insertWidget(plain, button);
        // The gap starts out hidden; LayoutToolBars below shows it again together with its button
        // if the annual report is active.
        if (auto it = m_separatorBefore.find(b.id); it != m_separatorBefore.end()) it->second->setVisible(false);
        SetMenuCommandId(widget, b.id);
        widget->setToolTip(plain->toolTip());
        m_mainBar->removeAction(plain);
        // From here on SetButtonVisible, CommandAction and the toolbar update reach the new button
        // by the old id. The plain action is only taken off the bar and not deleted.
        m_actions[b.id] = widget;
    }
    ShellServices().refreshMainFrameTitle = [this] { OnUpdateFrameTitle(); };
    // Must come after the exchange above, because it shows and hides the buttons through m_actions
    // and has to find the new ones there.
    LayoutToolBars(width());
    return true;
}

void CMainFrame::RegisterCommandHandlers() {
    // The base's entries go in first, so an id registered again below replaces the base's handler.
    CAppMainFrame::RegisterCommandHandlers();
    AddCommandHandler(ID_TOGGLE_DOCUMENT_TREE, [this] { OnToggleDocumentTree(); });
    RegisterToolHandlers();
    RegisterTreeHandlers();
    RegisterOpenHandlers();
    AddCommandHandler(ID_PROGRAM_SETTINGS, [this] { OnProgramSettings(); });
    RegisterRecordHandlers();
    AddCopyVouchersHandler(*this);
    AddExchangeHandlers(*this);
    AddClientProgramHandler(*this);
    AddCommandHandler(ID_CLOSE_WINDOW, [this] {
        // Closes the active window without asking it.
        if (QMdiSubWindow* sub = m_mdi->activeSubWindow()) {
            // Deleting the sub-window sends no close event, so its content gets no chance to
            // refuse, unlike with ID_CLOSE_CHILD.
            delete sub;
        }
    });
}

void CMainFrame::LayoutToolBars(int clientWidth) {
    // The client-program button is hidden. The text field is an expanding
    // widget and the common toolbar a row of its own, so the field takes
    // what the buttons leave of the client width and the search box stays
    // on its button's place.
    (void)clientWidth;
    SetButtonVisible(ID_CLIENT_PROGRAM, false);
    UpdateAnnualReportButtons();
}

void CMainFrame::RecalcToolBarLayout() { LayoutToolBars(width()); }

void CMainFrame::UpdateAnnualReportButtons() {
    const bool groupOpen = m_app.IsGroupOpen();
    // Both conditions are needed: the report window must be the active child and a group must be
    // open. Without a child the class name is empty, so the ordinary set is shown, with the
    // mark-done button and without the report's formatting and review buttons.
    const bool arMode = groupOpen && ClassNameOf(ActiveChildWindow()) == kAnnualReportWindowClass;
    const CSamtrakData* group = GetSamtrakData();
    const bool k3 = group && group->m_nRegelverk == 3;
    SetButtonVisible(ID_MARK_DONE, !arMode);
    for (int id : {ID_AR_BOLD, ID_AR_ITALIC, ID_AR_UNDERLINE, ID_AR_REVIEW, ID_AR_DONE}) SetButtonVisible(id, arMode);
    // With m_nRegelverk at 3 the description button stays away even while the report is active.
    SetButtonVisible(ID_AR_DESCRIPTION, arMode && !k3);
}

void CMainFrame::OnUpdateFrameTitle() {
    const CString appTitle = LoadResString(57344);
    const CString document = m_app.IsGroupOpen() ? BuildFrameTitle(GetSamtrakData()) : CString();
    // Without an open group, or with an empty title for it, the program's title stands alone,
    // without the dash.
    setWindowTitle(ToQString(document.IsEmpty() ? appTitle : appTitle + " - " + document));
    // A frame that is not registered as the application's main window sets its own title but
    // leaves the status texts alone.
    if (CPApp::GetApp() && CPApp::GetApp()->GetMainWnd() == this) m_app.ShowStatusTexts();
    UpdateAnnualReportButtons();
}

void CMainFrame::OnToggleDocumentTree() {
    if (!m_treeBar) return;
    m_treeBar->setVisible(!m_treeBar->isVisible());
    if (QWidget* list = m_treeBar->widget()) list->update();
}

// One call serves both needs, since OnUpdateFrameTitle also exchanges the annual report's buttons.
void CMainFrame::OnChildActivated() { OnUpdateFrameTitle(); }

void CMainFrame::ArmAutoSaveTimer(bool readSetting) {
    // Without readSetting the minutes read last are used again, so the timer can be restarted
    // without a look at the settings. A missing setting means 5 minutes.
    if (readSetting) m_nAutoSaveMinutes = m_app.ReadIntSetting("AutoSave", 5);
    // Stopped before the test below, so that a setting of 0 or less also ends a timer that is
    // already running.
    m_autoSave.stop();
    if (m_nAutoSaveMinutes <= 0) return;
    // Minutes to milliseconds: 5 gives 300000. The product stays within an int up to 35791
    // minutes.
    m_autoSave.start(m_nAutoSaveMinutes * 60000);
    if (!m_autoSave.isActive()) MessageWarning(static_cast<unsigned>(kNoAutoSaveTimerId));
}


QMenu* CMainFrame::BuildContextMenu(int kind) {
    struct RecordEntry {
        int textId;  // 0: a separator
        int command;
    };
    const RecordEntry newEntry[] = {{59661, ID_NEW_RECORD}};
    const RecordEntry moves[] = {{59418, ID_FIRST_DOCUMENT},
                                 {59419, ID_PREVIOUS_DOCUMENT},
                                 {59420, ID_NEXT_DOCUMENT},
                                 {59421, ID_LAST_DOCUMENT}};
    const RecordEntry records[] = {{59661, ID_NEW_RECORD}, {59662, ID_CHANGE_RECORD}, {59663, ID_DELETE_RECORD},
                                   {0, 0},
                                   {59418, ID_FIRST_DOCUMENT}, {59419, ID_PREVIOUS_DOCUMENT},
                                   {59420, ID_NEXT_DOCUMENT}, {59421, ID_LAST_DOCUMENT}};
    // Kinds 6 and 19 get the new-record entry, kind 18 the four moves, and the annual report all
    // of them with a separator between. Any other kind gives null, which ShowContextMenu takes as
    // no menu at all. The span only points into the arrays above and must not leave this function.
    std::span<const RecordEntry> entries;
    if (kind == 6 || kind == 19)
        entries = newEntry;
    else if (kind == 18)
        entries = moves;
    else if (kind == kAnnualReportWindowKind)
        entries = records;
    else
        return nullptr;
    auto* menu = new QMenu(this);
    // The menu frees itself when it is dismissed. One that is built but not shown lives on until
    // the frame, its parent, is destroyed.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    auto add = [this, menu](const CString& text, int command) {
        QAction* action = AppendMenuItem(menu, command, text);
        // The menu shows "&"-free texts; the shortcut follows the tab.
        action->setText(ToQString(text));
        connect(action, &QAction::triggered, this, [this, command] { (void)SendCommand(command); });
    };
    add("Skriv &ut ...\tCtrl+P", ID_PRINT_CENTRE);
    for (const RecordEntry& e : entries) {
        if (e.textId == 0)
            menu->addSeparator();
        else
            add(LoadResString(static_cast<unsigned>(e.textId)), e.command);
    }
    return menu;
}

void CMainFrame::ShowContextMenu(int kind) {
    if (QMenu* menu = BuildContextMenu(kind)) TrackAtToolbarButton(menu, this);
}
