/*
 * Shows HTML pages with Qt's own link handling off, so a click comes back as anchorClicked, passes
 * through FollowLink and ends in the enclosing dialog's OnBeforeNavigate. The dialog is looked up
 * among the view's ancestors at each event, so links do nothing until the view sits inside a
 * CPDialog. WriteHtmlPage goes through SetProgramPage, which also sets the flag that FollowLink
 * tests for URN links.
 */
#include "uiframework/desktop/HtmlView.h"

#include <QContextMenuEvent>
#include <QCoreApplication>

#include "uiframework/checks/DlgCheckRange.h"
#include "uiframework/dialog/PDialog.h"
#include "uiframework/text/QtText.h"

CPHtmlView::CPHtmlView(QWidget* parent) : QTextBrowser(parent) {
    setOpenLinks(false);
    setOpenExternalLinks(false);
    connect(this, &QTextBrowser::anchorClicked, this,
            [this](const QUrl& url) { FollowLink(FromQString(url.toString())); });
}

CPHtmlView::~CPHtmlView() = default;

void CPHtmlView::SetProgramPage(const CString& html) {
    setHtml(ToQString(html));
    m_programPage = true;
}

void CPHtmlView::FollowLink(const CString& address) {
    CPDialog* dialog = Dialog();
    if (!dialog) return;
    // A command link counts only on a page the program set.
    if (!m_programPage && address.Left(4).CompareNoCase("URN:") == 0) return;
    // The value left in cancel is not read: the view has no navigation of its own to stop.
    bool cancel = false;
    dialog->OnBeforeNavigate(address, cancel);
}

// Empty on purpose: a setSource call, from Qt or elsewhere, leaves the shown page in place.
void CPHtmlView::doSetSource(const QUrl&, QTextDocument::ResourceType) {}

void CPHtmlView::contextMenuEvent(QContextMenuEvent* event) {
    CPDialog* dialog = Dialog();
    if (!dialog || dialog->IsHtmlContextMenuAllowed()) {
        QTextBrowser::contextMenuEvent(event);
        return;
    }
    // The page's own menu is not shown; the dialog's parent gets the
    // request instead.
    event->accept();
    if (QWidget* parent = dialog->parentWidget()) {
        // The event's own position is relative to the view, so it is worked out again for the
        // parent from the global one.
        QContextMenuEvent forwarded(event->reason(), parent->mapFromGlobal(event->globalPos()), event->globalPos(),
                                    event->modifiers());
        QCoreApplication::sendEvent(parent, &forwarded);
    }
}

CPDialog* CPHtmlView::Dialog() const { return FindAncestorOfClass<CPDialog>(this); }

bool AttachWebBrowserCtrl(CPDialog* dialog, CPHtmlView* view) {
    if (!dialog || !view || view->parentWidget()) return false;
    return dialog->SubclassCtrl(IDC_WEB_BROWSER, view, true);
}

int WriteHtmlPage(CPHtmlView* view, const CString& text) {
    if (!view) return kHtmlWriteFailed;
    view->SetProgramPage(text);
    return 0;
}

bool IsBrowserServerWindow(const QWidget* window) {
    if (!window) return false;
    if (qobject_cast<const CPHtmlView*>(window)) return true;
    const auto* view = qobject_cast<const CPHtmlView*>(window->parentWidget());
    // QTextBrowser paints its page in the viewport, a child widget, so that child counts too.
    return view && view->viewport() == window;
}

CDlgCheckRange& GetUrnParameter() {
    static CDlgCheckRange parameter;
    return parameter;
}
