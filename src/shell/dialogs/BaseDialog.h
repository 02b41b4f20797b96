// CBaseDialog: the base of every dialog of the application, on CPDialog2.
//
// A dialog is used in one of four ways: on its own (modal or modeless), as
// a page of an owner dialog, contained in a CModalContainerDlg, or inside
// an MDI child (CMDIDialog). An owner shows one page at a time in the
// rectangle of a placeholder control, under a tab strip (CPageTabControl)
// laid over the placeholder; the owner's subclass owns the page objects and
// adds them before any window exists (AddPage).
//
// The innermost open dialog of this family is the application's current
// dialog: it takes the dialog shortcuts (DialogShortcuts.h). Key presses
// reach a dialog's PreTranslateKey before the focused control sees them:
// the application's key filter (CDialogShortcutFilter) hands them to
// RouteKeyToDialogs.
#pragma once

#include <QPointer>
#include <QRect>
#include <QSize>

#include <vector>

#include "uiframework/controls/PageTabControl.h"
#include "uiframework/dialog/PDialog2.h"

class QKeyEvent;
class CBaseDialog;

// The mode flags of the dialog family, in CPDialog's state.
inline constexpr int kDialogBoundToParent = PDM_PAGE;      // a page or a contained dialog
inline constexpr int kDialogHasPages = PDM_HAS_PAGES;      // an owner of pages
inline constexpr int kDialogIsPage = PDM_PAGE_ON_SHOW;     // a page of an owner

// The placeholder of a dialog's hidden title text.
inline constexpr int IDC_TITLETEXT = 1411;
// The shortcut-key list of the dialog ("Snabbval").
inline constexpr int ID_SHORTCUT_LIST = 32810;
// The focus memory's mark for "the focus is in a page".
inline constexpr int kFocusInPage = -2;

// The application's current dialog: the innermost open dialog of the
// family; null when none is open.
CBaseDialog* GetCurrentDialog();
// Makes the dialog current and answers the one it replaces.
CBaseDialog* SetCurrentDialog(CBaseDialog* dialog);

// The geometry of pages and their tab strip, in the owner's coordinates.
namespace pages {
// The strip's height for the dialog font: a line of text and 6 pixels.
int TabHeight(const QFont& font);
// A page's place in the placeholder: below the strip (tab height + 1 and
// the tab height shorter) when the tabs are visible, else 2 pixels down
// and 1 pixel shorter.
QRect PageRect(const QRect& placeholder, int tabHeight, bool tabsVisible);
// The strip over the placeholder: one pixel further left, 3 pixels wider.
QRect TabStripRect(const QRect& placeholder, int tabHeight);
// How far the largest page, laid into the placeholder under the strip
// (tabHeight 0 when the strip does not count), reaches beyond it to the
// right and downwards; 0 or less where it fits.
QSize PageOverhang(const QRect& placeholder, const std::vector<QSize>& pageSizes, int tabHeight);
// The growth for an overhang: the overhang plus 5 pixels where it is
// positive, else 0.
QSize GrowthForOverhang(const QSize& overhang);
}  // namespace pages

class CBaseDialog : public CPDialog2, public CPageTabHost {
    Q_OBJECT
public:
    explicit CBaseDialog(const DlgTemplate& dlgTemplate, QWidget* parent = nullptr);
    ~CBaseDialog() override;

    // Pages ------------------------------------------------------------------
    // Adds a page (not owned) with its tab; done in the owner's constructor.
    void AddPage(CBaseDialog& page, const char* caption);
    int GetPageCount() const { return static_cast<int>(m_pages.size()); }
    int GetCurPage() const { return m_nCurPage; }
    void SetPlaceholderId(int id) { m_nPlaceholderId = id; }
    int GetPlaceholderId() const { return m_nPlaceholderId; }
    CBaseDialog* GetOwner() const { return m_pOwner; }
    CPageTabControl& GetTabCtrl() const { return *m_tabs; }
    bool IsPage() const { return (GetModeFlags() & kDialogIsPage) != 0; }
    bool IsBoundToParent() const { return (GetModeFlags() & kDialogBoundToParent) != 0; }
    bool HasPages() const { return !m_pages.empty(); }
    bool IsShownOnce() const { return m_bShownOnce; }
    bool AreTabsVisible() const { return m_bTabsVisible; }
    // Shows the page at the index in the placeholder (a negative index
    // records none); false when the page is missing or cannot be created.
    bool ShowPage(int index, bool setFocus);
    // The strip's height and a page's place in this owner.
    int TabHeight() const;
    QRect PagePlace() const;
    // The dialog saved as current when this one initialised.
    CBaseDialog* GetSavedCurrentDialog() const { return m_savedCurrent; }

    // Virtual operations ------------------------------------------------------
    // True when the window exists; a page without one is made now with its
    // owner as parent.
    virtual bool EnsureCreated();
    virtual bool SaveData() { return true; }
    // Grows the placeholder and the dialog until every page fits.
    virtual void LayoutChildPages();
    // Shows or hides the tabs; the former setting.
    virtual bool ShowTabs(bool show);
    // The page at the index; CInvalidArgException for any other index.
    virtual CBaseDialog* GetPage(int index) const;
    // A page reports a change: the owner hears of it, and each dialog on
    // the way marks itself modified.
    virtual int OnModifiedNotify(int wParam, int lParam);
    virtual int OnChangedNotify(int wParam, int lParam);
    // A key press before the focused control sees it; true consumes it.
    virtual bool PreTranslateKey(QKeyEvent* event);

    // Overrides ---------------------------------------------------------------
    bool OnInitDialog() override;
    void OnCancel() override;
    void OnDestroy() override;
    void OnSize(int type, int cx, int cy) override;
    int OnCtrlSetFocus(const PCtrlNotify& n) override;
    bool OnCmdMsg(int id, int code) override;
    int OnTabChanging(int newIndex) override;
    void OnTabChanged(int newIndex, bool byUser) override;
    void OnTabKey(bool backwards) override;

    // The control the focus memory holds (-1 none, kFocusInPage).
    int GetLastFocusId() const { return m_nLastFocusId; }

protected:
    void focusInEvent(QFocusEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    // Every page into the placeholder again, the strip over it.
    void PlacePages();
    // Posts an Escape key press to the window (how a page and a contained
    // container end their owner).
    static void PostEscape(QWidget* target);
    // The focus to the remembered control when it still can take it.
    bool RestoreFocusMemory();
    // A control of the dialog got the focus: it is remembered (on a page,
    // the owner remembers that the focus is in a page).
    virtual void OnCtrlFocused(QWidget* ctrl, int id);

private:
    void CreateTabStrip();
    void PlacePage(CBaseDialog& page);

    int m_nCurPage = -1;
    std::vector<CBaseDialog*> m_pages;
    QPointer<CBaseDialog> m_savedCurrent;
    CPageTabControl* m_tabs = nullptr;
    bool m_bTabsVisible = true;
    bool m_bTabStripCreated = false;
    bool m_bShownOnce = false;
    int m_nPlaceholderId = 0;
    CBaseDialog* m_pOwner = nullptr;
    int m_nLastFocusId = -1;
    QMetaObject::Connection m_focusWatch;
};

// Offers a key press meant for the focused widget to the dialogs of the
// family around it, innermost first and within its window; true when one
// consumed it.
bool RouteKeyToDialogs(QWidget* focus, QKeyEvent* key);

// The innermost dialog of the family that is or holds the widget, within
// the widget's own window; null for none.
CBaseDialog* BaseDialogOf(QWidget* widget);
