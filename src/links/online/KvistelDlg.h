// "Min sida": the page of the info-line window (template 1405). It shows a
// local loading page, checks on a worker thread that the online services
// answer, fetches a single-use login link and opens the user's page in the
// web browser; when the services do not answer it shows the local offline
// page. There is no browser inside the program: control 1416 is a page view
// that shows the program's local pages only (loading, offline, and the one
// saying that the page was opened in the browser, whose link asks again).
//
// The GUI thread never waits for the check: a 50 ms timer looks at the
// worker's answer and the page goes on when the answer is there or the
// time-out ("ConnectionTimeOut", seconds, default 5) has passed; an answer
// after that is ignored.
//
// "MyPageWebErr" (the program's settings) is 1 while my page is being
// asked for; a run that ended in the middle leaves it, and start-up removes
// it (ClearMyPageWebErr) so that my page is not switched off for good.
#pragma once

#include <QPointer>
#include <QTimer>

#include "shell/views/BaseMDI.h"
#include "uiframework/desktop/HtmlView.h"

class CApp;
class CCheckConnectionThread;

enum KvistelDialogId : int {
    IDD_KVISTEL = 1405,
    IDC_KVISTEL_TITLE = 1411,
    IDC_KVISTEL_BROWSER = 1416,
    ID_KVISTEL_REFRESH = 516,
};

// The local pages (HTML resources).
inline constexpr const char* kMyPageLoading = "MyPage/loading.htm";
inline constexpr const char* kMyPageOffline = "MyPage/offline.htm";
inline constexpr const char* kMyPageInBrowser = "MyPage/browser.htm";

// Removes "MyPageWebErr" (start-up).
void ClearMyPageWebErr();

class CKvistelDlg : public CMDIDialog {
    Q_OBJECT
public:
    explicit CKvistelDlg(CBaseMDI* owner);
    ~CKvistelDlg() override;

    // Product code and version are kept URL-encoded; bur: not started by
    // the client manager.
    void SetParameters(const CString& productCode, const CString& customerId, const CString& email,
                       const CString& version, bool bur, CApp* app);
    // The flags of the customer category and the flag list of the address.
    struct CustomerFlags {
        bool category1 = false;
        bool category2 = false;
        bool flag4 = false;
        bool flag6 = false;
    };
    void SetCustomerFlags(const CustomerFlags& flags) { m_flags = flags; }

    // Shows the loading page and asks for my page.
    void ShowLoadingPage();
    // Asks for my page: the connection check, then the link.
    void ShowKvistel();
    void ShowOfflinePage();
    // web root + "min-sida?..." or the single-use link to it.
    CString BuildMyPageUrl();
    // Opens my page in the web browser; a failure is a navigation error.
    void CallBrowserNavigate(const CString& url);
    void StartConnectionCheck();

    // The local page shown ("" none) and whether a check is running.
    const char* GetShownPage() const { return m_shownPage; }
    bool IsCheckRunning() const { return m_check != nullptr; }
    bool IsConnected() const { return m_connected; }
    int GetTimeout() const { return m_timeoutMs; }
    void SetTimeout(int milliseconds) { m_timeoutMs = milliseconds; }
    CPHtmlView* GetView() const { return m_view; }

    bool OnInitDialog() override;
    bool OnCmdMsg(int id, int code) override;
    bool OnUpdateCmdUI(CCmdUI& ui) override;
    void OnBeforeNavigate(const CString& address, bool& cancel) override;
    void OnUrnCommand(const CDlgCheckRange& parameter) override;
    bool IsHtmlContextMenuAllowed() const override { return true; }
    void OnSetFocusHook() override;
    void OnDownloadComplete();
    void OnNavigateError();

private:
    void ShowLocalPage(const char* name);
    void OnPollConnection();
    void ContinueShowKvistel(bool connected);
    void ReleaseCheck();
    void TraceVerbose(const CString& line) const;
    int GetSettingInt(const char* key, int def) const;
    void SetMyPageWebErr(bool on) const;

    QPointer<CPHtmlView> m_view;
    CString m_productCode;
    CString m_email;
    CString m_customerId;
    CString m_version;
    bool m_bur = true;
    CustomerFlags m_flags;
    bool m_verbose = false;
    int m_timeoutMs = 5000;
    bool m_loadingPending = false;
    bool m_connected = false;
    const char* m_shownPage = "";
    CCheckConnectionThread* m_check = nullptr;
    QTimer m_poll;
};

// The info-line window (kind 21, "Min sida"), always maximised, hosting the
// page; one at a time.
class CKvistelMDI : public CBaseMDI {
    Q_OBJECT
public:
    CKvistelMDI();
    ~CKvistelMDI() override;

    // Puts the window into the frame and makes its page: the e-mail address
    // and customer id of "Min sida" (standalone with an address and no id:
    // the customer id is looked up by the open group's organisation number
    // and kept), the page's parameters, "LastKvistelDate". False without a
    // main frame.
    bool Create();
    CString GetFrameClassName() const override { return "CKvistelMDI"; }
    CKvistelDlg* GetDialog() const;
    static CKvistelMDI* GetOpen();

protected:
    void focusInEvent(QFocusEvent* event) override;
};

// The open info-line window's page, or null.
CKvistelDlg* FindKvistelDialog();
// Selects the document tree's first command entry ("Min sida").
void SelectDefaultDocument();
// 33222: shows the page again in the open window and activates it, or
// opens the window maximised and selects "Min sida" in the tree.
void OnMyPage();
