/*
 * Finds a label in the main window's status bar by its index and sets its text and width. Both
 * public functions go through FindPane and do nothing when it returns null.
 */
#include "uiframework/controls/StatusBarPane.h"

#include <QLabel>
#include <QMainWindow>
#include <QStatusBar>

#include "uiframework/desktop/PApp.h"
#include "uiframework/text/QtText.h"

namespace {

QLabel* FindPane(int pane) {
    CPApp* app = CPApp::GetApp();
    QWidget* main = app ? app->GetMainWnd() : nullptr;
    QStatusBar* bar = main ? main->findChild<QStatusBar*>() : nullptr;
    if (!bar || pane < 0) return nullptr;
    // Direct children only, so labels nested inside other status bar widgets do not shift the
    // index.
    const QList<QLabel*> panes = bar->findChildren<QLabel*>(Qt::FindDirectChildrenOnly);
    return pane < panes.size() ? panes[pane] : nullptr;
}

}  // namespace

void SetStatusBarPaneText(const CString& text, int pane) {
    QLabel* label = FindPane(pane);
    if (!label) return;
    if (!text.IsEmpty()) {
        const int width = label->fontMetrics().horizontalAdvance(ToQString(text));
        // A fixed width also undoes an earlier HideStatusBarPane, but only when the new text is
        // not empty.
        label->setFixedWidth(width == 0 ? 0 : width + 2);
    }
    label->setText(ToQString(text));
    label->update();
}

void HideStatusBarPane(int pane) {
    if (QLabel* label = FindPane(pane)) label->setFixedWidth(0);
}
