/*
 * Rebuilds the window list at the end of a menu and runs the dialog that offers all windows.
 * RefreshWindowList collects titles in creation order, WindowMenuEntries turns them into numbered
 * entries without touching any widget, and the indexes in those entries lead back to the windows.
 * Both the menu and the dialog end in ActivateWindow. Windows and area are held through guarded
 * pointers where they must outlast the call, so an entry whose window has closed does nothing.
 */
#include "shell/frame/WindowMenu.h"

#include <iterator>

#include <QAction>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPointer>

#include "foundation/format/StrUtil.h"
#include "shell/dialogs/BaseDialog.h"
#include "uiframework/text/QtText.h"

namespace {

// The property that marks the menu's window-list actions (the separator
// before them included).
constexpr char kWindowListProperty[] = "samtrakWindowList";

enum WindowListIds : int {
    IDD_CHOOSE_WINDOW = 4700,
    IDC_CHOOSE_WINDOW_LIST = 4701,
};

// clang-format off
const DlgItem kChooseWindowItems[] = {
    {-1, DlgItemKind::Static, "&Välj fönster:", 7, 7, 176, 8, 0},
    {IDC_CHOOSE_WINDOW_LIST, DlgItemKind::ListBox, "", 7, 18, 176, 100, DIS_TABSTOP | DIS_VSCROLL},
    {IDOK, DlgItemKind::DefPushButton, "OK", 79, 124, 50, 14, DIS_TABSTOP},
    {IDCANCEL, DlgItemKind::PushButton, "Avbryt", 133, 124, 50, 14, DIS_TABSTOP},
};
// clang-format on
const DlgTemplate kChooseWindowTemplate{IDD_CHOOSE_WINDOW, "Välj fönster", 190, 145, 0, kChooseWindowItems,
                                        static_cast<int>(std::size(kChooseWindowItems))};

// The title as a menu shows it: its own '&' is no mnemonic.
CString MenuTitle(const CString& title) {
    CString text = title;
    text.Replace("&", "&&");
    return text;
}

// Makes the window the active one; a minimised one is restored first, as
// the desktop does when a window is chosen by name.
void ActivateWindow(QMdiArea* area, QMdiSubWindow* window) {
    // Either pointer may be null: a guarded pointer whose object is gone, or a dialog that closed
    // without a choice.
    if (!area || !window) return;
    if (window->isMinimized()) window->showNormal();
    area->setActiveSubWindow(window);
}

class CChooseWindowDlg : public CBaseDialog {
public:
    CChooseWindowDlg(QMdiArea* area, QWidget* parent) : CBaseDialog(kChooseWindowTemplate, parent), m_area(area) {}

    bool OnInitDialog() override {
        const bool result = CBaseDialog::OnInitDialog();
        auto* list = qobject_cast<QListWidget*>(GetDlgItem(IDC_CHOOSE_WINDOW_LIST));
        if (!list || !m_area) return result;
        // Rows are added in the order of m_windows, so a row number is also an index into it.
        m_windows = m_area->subWindowList(QMdiArea::CreationOrder);
        for (QMdiSubWindow* window : m_windows) {
            list->addItem(window->windowTitle());
            if (window == m_area->activeSubWindow()) list->setCurrentRow(list->count() - 1);
        }
        // With no active window in the list the first row is chosen, so that OK has something to
        // act on.
        if (list->currentRow() < 0 && list->count() > 0) list->setCurrentRow(0);
        QObject::connect(list, &QListWidget::itemDoubleClicked, this, [this] { OnOKDefault(); });
        GotoCtrlById(IDC_CHOOSE_WINDOW_LIST);
        return result;
    }
    void OnOKDefault() override {
        const auto* list = qobject_cast<QListWidget*>(GetDlgItem(IDC_CHOOSE_WINDOW_LIST));
        const int row = list ? list->currentRow() : -1;
        // With an empty list m_chosen stays null. The dialog still ends with IDOK, and
        // ActivateWindow ignores the null.
        if (row >= 0 && row < m_windows.size()) m_chosen = m_windows[row];
        EndDialog(IDOK);
    }
    QMdiSubWindow* Chosen() const { return m_chosen; }

private:
    QPointer<QMdiArea> m_area;
    QList<QMdiSubWindow*> m_windows;
    QPointer<QMdiSubWindow> m_chosen;
};

}  // namespace

// With 12 titles and active 10, places 1 to 8 show windows 0 to 7, the ninth shows window 10, and
// the entry for more windows follows. With active 4 the ninth place shows window 8 as usual. With
// nine or fewer titles each window keeps its own place.
std::vector<WindowMenuEntry> WindowMenuEntries(const std::vector<CString>& titles, int active) {
    std::vector<WindowMenuEntry> entries;
    const int count = static_cast<int>(titles.size());
    const int shown = std::min(count, kWindowMenuNumbered);
    for (int i = 0; i < shown; ++i) {
        // The last numbered place goes to the active window when the list
        // would leave it out.
        const int window = i == shown - 1 && active >= shown ? active : i;
        // The number is the place in the menu, not the window's index, so window 10 in the ninth
        // place still gets "&9 ".
        entries.push_back({window, FormatString("&%d ", i + 1) + MenuTitle(titles[static_cast<size_t>(window)]),
                           window == active});
    }
    if (count > kWindowMenuNumbered) entries.push_back({-1, "&Fler fönster ...", false});
    return entries;
}

void RefreshWindowList(QMenu* menu, QMdiArea* area) {
    if (!menu) return;
    // The loop runs over a copy of the action list, so removing from the menu does not disturb it.
    // Deletion is deferred, so an action that is still emitting its signal is not destroyed under
    // it.
    for (QAction* action : menu->actions()) {
        if (!action->property(kWindowListProperty).toBool()) continue;
        menu->removeAction(action);
        action->deleteLater();
    }
    if (!area) return;
    const QList<QMdiSubWindow*> windows = area->subWindowList(QMdiArea::CreationOrder);
    // Returning before the separator is added keeps an empty list from leaving a lone line in the
    // menu.
    if (windows.isEmpty()) return;
    std::vector<CString> titles;
    int active = -1;
    for (QMdiSubWindow* window : windows) {
        // The size before the title is added is this window's index. It stays -1 when no window is
        // active.
        if (window == area->activeSubWindow()) active = static_cast<int>(titles.size());
        titles.push_back(FromQString(window->windowTitle()));
    }
    QAction* separator = menu->addSeparator();
    separator->setProperty(kWindowListProperty, true);
    QPointer<QMdiArea> guarded(area);
    for (const WindowMenuEntry& entry : WindowMenuEntries(titles, active)) {
        QAction* action = menu->addAction(ToQString(entry.text));
        action->setProperty(kWindowListProperty, true);
        if (entry.checked) {
            // An action ignores setChecked until it is checkable, so this must come first.
            action->setCheckable(true);
            action->setChecked(true);
        }
        // The entry for more windows has index -1 and must be handled before the index is used on
        // windows.
        if (entry.window < 0) {
            QWidget* parent = menu->parentWidget() ? menu->parentWidget()->window() : nullptr;
            QObject::connect(action, &QAction::triggered, area, [guarded, parent] {
                if (guarded) ChooseWindowFromList(guarded, parent);
            });
            continue;
        }
        QPointer<QMdiSubWindow> window(windows[entry.window]);
        QObject::connect(action, &QAction::triggered, area, [guarded, window] { ActivateWindow(guarded, window); });
    }
}

void ChooseWindowFromList(QMdiArea* area, QWidget* parent) {
    if (!area) return;
    CChooseWindowDlg dialog(area, parent);
    if (dialog.DoModal() != IDOK) return;
    ActivateWindow(area, dialog.Chosen());
}
