// HTML pages in the program's dialogs, on QTextBrowser (no web engine).
//
// CPHtmlView shows only pages the program sets (WriteHtmlPage); it never
// loads anything by itself. A click on a link goes to the dialog's
// OnBeforeNavigate: an address "URN:name$argument" runs the command of the
// dialog's URN table (CPDialog::RunUrnCommand), and only on a page the
// program set; any other address is opened through the desktop when it
// may be opened (IsOpenableLinkTarget) and the new window is not blocked
// ("HTMLcancel", "BlockNewIEWindow"). A right click gives the dialog's
// parent the context menu unless the dialog allows the page's own.
#pragma once

#include <QTextBrowser>

#include "platform/CString.h"

class CPDialog;
struct CDlgCheckRange;

// The control id of the page in its dialog.
inline constexpr int IDC_WEB_BROWSER = 1416;
// The answer of WriteHtmlPage on failure.
inline constexpr int kHtmlWriteFailed = static_cast<int>(0x80004005u);

// One command a page may run: "URN:<name>" (names compare without regard
// to case). commandId -1: no menu command; kind -1: no dialog command. A
// table ends with a null name.
struct UrnCommand {
    const char* name;
    int commandId;
    int kind;
    int valueA;
    int valueB;
};

class CPHtmlView : public QTextBrowser {
    Q_OBJECT
public:
    explicit CPHtmlView(QWidget* parent = nullptr);
    ~CPHtmlView() override;

    // The page as the program gives it (cp1252 HTML).
    void SetProgramPage(const CString& html);
    // Whether the page shown is one the program set.
    bool IsProgramPage() const { return m_programPage; }
    // Follows a link of the page as a click does.
    void FollowLink(const CString& address);

protected:
    // The view never loads a document by itself.
    void doSetSource(const QUrl& name, QTextDocument::ResourceType type) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    CPDialog* Dialog() const;

    bool m_programPage = false;
};

// Puts the view in the place of the dialog's control 1416 (the dialog
// deletes it with its window); false when the dialog has no such control
// or the view was attached already.
bool AttachWebBrowserCtrl(CPDialog* dialog, CPHtmlView* view);
// Shows the HTML text: 0, or kHtmlWriteFailed without a view.
int WriteHtmlPage(CPHtmlView* view, const CString& text);
// Whether the window is a page view or the part of one that shows the page.
bool IsBrowserServerWindow(const QWidget* window);
// The process's URN parameter record: kind, value A and value B of the
// command, and its argument (empty when the link gave none).
CDlgCheckRange& GetUrnParameter();
