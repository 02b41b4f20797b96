/*
 * Takes a request for my page from the GUI thread to the web browser. ShowLoadingPage leads to
 * ShowKvistel, which starts a worker; a timer polls it, and OnPollConnection passes the answer to
 * ContinueShowKvistel, which opens the built address in the browser or shows the offline page. The
 * setting MyPageWebErr is 1 in between, and a new request is turned away as long as it reads
 * non-zero. CKvistelMDI::Create hands over the parameters before it makes the page's window,
 * because OnInitDialog already starts the first request.
 */
#include "links/online/KvistelDlg.h"

#include <QMdiArea>

#include <iterator>

#include "foundation/env/AppSupport.h"
#include "foundation/env/Clock.h"
#include "foundation/env/Shell.h"
#include "foundation/env/TraceLog.h"
#include "foundation/format/StrUtil.h"
#include "foundation/format/TextResource.h"
#include "foundation/values/OrgNo.h"
#include "links/online/BrowserHandOver.h"
#include "links/online/CheckConnectionThread.h"
#include "links/online/OnlineLink.h"
#include "links/online/OnlineServices.h"
#include "platform/PrivateProfile.h"
#include "shell/app/SamtrakApp.h"
#include "shell/frame/MainFrame.h"
#include "shell/group/PrintEntry.h"
#include "uiframework/checks/DlgCheckRange.h"
#include "uiframework/desktop/HtmlView.h"
#include "uiframework/dialog/CmdUI.h"

namespace {

constexpr int kKvistelWindowKind = 21;
constexpr unsigned kIdMyPageTitle = 59817;  // "Min sida"
constexpr int kPollInterval = 50;
// Ties the "MinSida" entry of the table below to OnUrnCommand, which compares with the same
// constant.
constexpr int kReloadUrnKind = 1;

const DlgItem kKvistelItems[] = {
    {IDC_KVISTEL_BROWSER, DlgItemKind::Static, "", 0, 0, 400, 260, 0},
    {IDC_KVISTEL_TITLE, DlgItemKind::Static, "Min sida", 0, 0, 10, 8, DIS_HIDDEN | DIS_DISABLED},
};
const DlgTemplate kKvistelTemplate{IDD_KVISTEL, "Min sida", 400, 260, DS_NOCAPTION, kKvistelItems,
                                   static_cast<int>(std::size(kKvistelItems))};
const PLayoutEntry kKvistelLayout[] = {{IDC_KVISTEL_BROWSER, 1, 1}, {-1, 0, 0}};

// The link of the local pages that asks for my page again.
const UrnCommand kKvistelUrns[] = {
    {"MinSida", -1, kReloadUrnKind, 0, 0},
    {nullptr, 0, 0, 0, 0},
};

// Commands that mean nothing while the page is the active window.
const int kRecordCommands[] = {40800, 40801, 40803, 40804, 40806, 40807, 45001, 45002};

// Does not own the window: Create sets it as its last step and the destructor of that same window
// clears it.
CKvistelMDI* g_openKvistel = nullptr;

CString SettingsSection() {
    const CAppSupport* support = GetAppSupport();
    return support ? support->GetSettingsSection() : CString();
}

const char* TrueFalse(bool value) { return value ? "true" : "false"; }

}  // namespace

// The null value removes the key instead of writing 0; GetSettingInt then falls back to its
// default, which is 0 for this key. Without a settings file there is nothing to remove.
void ClearMyPageWebErr() {
    const CAppSupport* support = GetAppSupport();
    if (!support || support->GetSettingsFile().IsEmpty()) return;
    (void)profile::WritePrivateProfileString(SettingsSection().c_str(), "MyPageWebErr", nullptr,
                                             support->GetSettingsFile());
}

// ---------------------------------------------------------------------------
// CKvistelDlg

CKvistelDlg::CKvistelDlg(CBaseMDI* owner) : CMDIDialog(kKvistelTemplate, owner) {
    SetLayoutTable(kKvistelLayout);
    SetUrnCommandTable(kKvistelUrns);
    // The setting is in seconds, the member in milliseconds: the default 5 becomes 5000.
    m_timeoutMs = GetSettingInt("ConnectionTimeOut", 5) * 1000;
    m_verbose = GetSettingInt("KvistelVerboseLog", 0) != 0;
    // There is no connection-state library here: every check runs.
    TraceVerbose(FormatString("CKvistelDlg: INET load failed. Timeout %d ms.", m_timeoutMs));
    // The interval is also the delay with which an answer is noticed: one that comes just after a
    // tick waits about 50 ms for the next. The timer is set up here but started by ShowKvistel.
    m_poll.setInterval(kPollInterval);
    connect(&m_poll, &QTimer::timeout, this, [this] { OnPollConnection(); });
}

// A running QThread must not be destroyed, so a check still under way is handed over by
// ReleaseCheck and may outlive the page. The timer stops first, as its handler uses m_check.
CKvistelDlg::~CKvistelDlg() {
    m_poll.stop();
    ReleaseCheck();
}

int CKvistelDlg::GetSettingInt(const char* key, int def) const {
    const CAppSupport* support = GetAppSupport();
    return support ? support->GetProfileInt(SettingsSection().c_str(), key, def) : def;
}

void CKvistelDlg::SetMyPageWebErr(bool on) const {
    if (!on) {
        ClearMyPageWebErr();
        return;
    }
    if (CAppSupport* support = GetAppSupport()) (void)support->WriteProfileInt(SettingsSection().c_str(), "MyPageWebErr", 1);
}

void CKvistelDlg::TraceVerbose(const CString& line) const {
    if (m_verbose) WriteTraceLog(line.c_str());
}

// Product code and version are encoded here because BuildMyPageUrl puts them into the query as
// they are; encoding them again there would escape the percent signs twice. Customer id and e-mail
// stay as given, since they go to GetSingleUseLink as arguments and not into the path.
void CKvistelDlg::SetParameters(const CString& productCode, const CString& customerId, const CString& email,
                                const CString& version, bool bur, CApp*) {
    m_productCode = NLCMiscFunc::UrlEncode(productCode);
    m_customerId = customerId;
    m_email = email;
    m_version = NLCMiscFunc::UrlEncode(version);
    m_bur = bur;
}

bool CKvistelDlg::OnInitDialog() {
    auto* view = new CPHtmlView;
    // After a failed attach the view is still ours and is deleted here. m_view then stays null,
    // and OnSetFocusHook gives the focus to the dialog itself.
    if (AttachWebBrowserCtrl(this, view)) {
        m_view = view;
    } else {
        delete view;
        WriteTraceLog("Exception in Can't InitActiveXControl()");
    }
    (void)CMDIDialog::OnInitDialog();
    // Comes after the view is attached, because the loading page is written into it; the same call
    // goes on to start the connection check.
    ShowLoadingPage();
    return true;
}

void CKvistelDlg::OnSetFocusHook() {
    // The page itself takes the focus.
    if (m_view) {
        m_view->setFocus();
    } else {
        setFocus();
    }
}

void CKvistelDlg::ShowLocalPage(const char* name) {
    CString html;
    (void)LoadHtmlResource(nullptr, name, html);
    // Keeps the pointer, not a copy, so the name must outlive the dialog, as the kMyPage constants
    // do. It is set before the write, so that a refresh can try again a page whose write failed.
    m_shownPage = name;
    if (WriteHtmlPage(m_view, html) == 0) {
        OnDownloadComplete();
    } else {
        m_loadingPending = false;
    }
}

void CKvistelDlg::ShowLoadingPage() {
    // While a request is under way the page on show is left alone; ShowKvistel below turns the new
    // request away by the same setting.
    if (GetSettingInt("MyPageWebErr", 0) == 0) ShowLocalPage(kMyPageLoading);
    // A local page is shown at once: nothing is left to wait for.
    m_loadingPending = false;
    ShowKvistel();
}

void CKvistelDlg::ShowKvistel() {
    if (GetSettingInt("MyPageWebErr", 0) != 0) {
        WriteTraceLog("CKvistelDlg::ShowKvistel: MyPageWebErr != 0");
        return;
    }
    // Set before the check starts, so that a further call returns above. Both ways on from here,
    // the direct call and the timer, lead to ContinueShowKvistel, which removes it again.
    SetMyPageWebErr(true);
    TraceVerbose("CKvistelDlg::ShowKvistel");
    StartConnectionCheck();
    // StartConnectionCheck reports failure by leaving m_check null. No answer would ever come
    // then, so the request goes on at once as not connected.
    if (!m_check) {
        ContinueShowKvistel(false);
        return;
    }
    // The GUI goes on; the timer looks at the answer.
    if (!m_poll.isActive()) m_poll.start();
}

void CKvistelDlg::StartConnectionCheck() {
    TraceVerbose("CKvistelDlg::StartConnectionCheck");
    // One check at a time: a running one is kept, and its time-out still counts from when it was
    // made.
    if (m_check) {
        TraceVerbose("CKvistelDlg::StartConnectionCheck: m_pCheckConnectionThread != NULL");
        return;
    }
    // Workers given up by earlier requests may have ended since; this is where they are deleted
    // while the program runs on.
    ReapEndedThreads();
    m_connected = false;
    auto* check = new CCheckConnectionThread;
    // A thread that never started can be deleted directly. Once started, it has to go through
    // ReleaseCheck.
    if (!check->Start()) {
        delete check;
        TraceVerbose("CKvistelDlg::StartConnectionCheck: Thread creation failed");
        return;
    }
    m_check = check;
    TraceVerbose("CKvistelDlg::StartConnectionCheck: Thread created");
}

void CKvistelDlg::OnPollConnection() {
    if (!m_check) {
        m_poll.stop();
        return;
    }
    bool connected = false;
    // False means keep waiting. With a time-out of 5000, an answer after 1200 ms is taken at the
    // next tick; with no answer, the first tick past 5000 ms gets true with connected false.
    if (!m_check->PollResult(m_timeoutMs, connected)) return;
    // The order matters: HasTimedOut is read before the release, since the worker may not be
    // touched after it, and m_check is null again before the browser step begins.
    m_poll.stop();
    TraceVerbose("CKvistelDlg::IsConnected");
    if (m_check->HasTimedOut()) TraceVerbose("CKvistelDlg::IsConnected: Timed out");
    ReleaseCheck();
    ContinueShowKvistel(connected);
}

// Needed for a finished check too: CPThread waits after Run until it is released, so a worker that
// was merely forgotten would never end.
void CKvistelDlg::ReleaseCheck() {
    if (!m_check) return;
    // The worker may still be in its call: it ends by that call's own
    // time-out and is deleted afterwards.
    AbandonThread(m_check);
    m_check = nullptr;
}

void CKvistelDlg::ContinueShowKvistel(bool connected) {
    m_connected = connected;
    TraceVerbose(FormatString("CKvistelDlg::IsConnected: returns %s", TrueFalse(connected)));
    if (!connected) {
        SetMyPageWebErr(false);
        ShowOfflinePage();
        return;
    }
    // The setting is removed after the browser step, so building the address and opening it still
    // count as part of the request. If opening fails, the offline page is already on show when
    // control returns here.
    CallBrowserNavigate(BuildMyPageUrl());
    SetMyPageWebErr(false);
}

CString CKvistelDlg::BuildMyPageUrl() {
    // The first category wins when both are set. The flags form a comma list: both give "4,6", the
    // second alone "6", none "0".
    const int category = m_flags.category1 ? 1 : (m_flags.category2 ? 2 : 0);
    CString flags;
    if (m_flags.flag4) flags = "4";
    if (m_flags.flag6) flags += flags.IsEmpty() ? "6" : ",6";
    if (flags.IsEmpty()) flags = "0";
    const CString path = FormatString("min-sida?prod=%s&ver=%s&ccat=%d&flag=%s&coun=SE&lang=sv&bur=%d", m_productCode,
                                      m_version, category, flags, m_bur ? 1 : 0);
    CString url;
    // The single-use link needs both customer id and e-mail. If either is missing, or the link
    // comes back empty, the plain address is used. The path has no leading slash, so webRoot has
    // to end with one.
    if (!m_email.IsEmpty() && !m_customerId.IsEmpty()) url = GetSingleUseLink(m_customerId, m_email, path, true);
    if (url.IsEmpty()) url = GetOnlineRoots().webRoot + path;
    return url;
}

void CKvistelDlg::CallBrowserNavigate(const CString& url) {
    // The address may carry a one-time login: its query stays out of the log.
    TraceVerbose(FormatString("CKvistelDlg::CallBrowserNavigate: Navigate, strUrl='%s'", MaskAddressForLog(url)));
    // Whatever the services answer, only the site's own https pages open,
    // and the address reaches the browser through a private page, never a
    // command line.
    if (!IsSiteHttpsAddress(url, GetOnlineRoots().webRoot)) {
        WriteTraceLog(FormatString("CKvistelDlg::CallBrowserNavigate: not an https address of the site, strUrl='%s'",
                                   MaskAddressForLog(url))
                          .c_str());
        OnNavigateError();
        return;
    }
    if (OpenInBrowserPrivately(url) <= 32) {  // the shell's answers above 32 are success
        TraceVerbose(
            FormatString("CKvistelDlg::CallBrowserNavigate: Exception in Navigate, strUrl='%s'", MaskAddressForLog(url)));
        OnNavigateError();
        return;
    }
    TraceVerbose(FormatString("CKvistelDlg::CallBrowserNavigate: After Navigate, strUrl='%s'", MaskAddressForLog(url)));
    // Reached after a successful hand-over only; both failures above have returned with the
    // offline page shown.
    ShowLocalPage(kMyPageInBrowser);
}

void CKvistelDlg::ShowOfflinePage() { ShowLocalPage(kMyPageOffline); }

void CKvistelDlg::OnDownloadComplete() { m_loadingPending = false; }

void CKvistelDlg::OnNavigateError() {
    TraceVerbose("CKvistelDlg::OnNavigateError");
    m_loadingPending = false;
    ShowOfflinePage();
}

// Catches the site's login address, in any letter case and anywhere in the address, and answers it
// with a new request of our own instead of letting the view follow it.
void CKvistelDlg::OnBeforeNavigate(const CString& address, bool& cancel) {
    CString lower = address;
    lower.MakeLower();
    if (lower.Find("/loginandredirecttomypage") >= 0) {
        const CAppSupport* support = GetAppSupport();
        CString email;
        CString customerId;
        // The login is read into locals, so when there is none the values from SetParameters stay.
        // Both members are replaced together, which keeps address and customer id a pair.
        if (support && support->HasWebPageLogin() && support->GetWebPageLogin(email, customerId)) {
            m_email = email;
            m_customerId = customerId;
        }
        // Without a complete pair the navigation is not cancelled here; the base class decides
        // about it.
        if (!m_email.IsEmpty() && !m_customerId.IsEmpty()) {
            cancel = true;
            ShowLoadingPage();
            return;
        }
    }
    CMDIDialog::OnBeforeNavigate(address, cancel);
}

void CKvistelDlg::OnUrnCommand(const CDlgCheckRange& parameter) {
    if (parameter.id == kReloadUrnKind) ShowLoadingPage();
}

bool CKvistelDlg::OnCmdMsg(int id, int code) {
    if (id == ID_KVISTEL_REFRESH && code == 0) {
        TraceVerbose(FormatString("CKvistelDlg::OnRefresh: Refresh '%s'", m_shownPage));
        // Writes the same local page again without asking the services. The empty name means that
        // no page has been shown yet.
        if (*m_shownPage) ShowLocalPage(m_shownPage);
        TraceVerbose("CKvistelDlg::OnRefresh: After Refresh.");
        return true;
    }
    return CMDIDialog::OnCmdMsg(id, code);
}

bool CKvistelDlg::OnUpdateCmdUI(CCmdUI& ui) {
    for (int id : kRecordCommands) {
        if (ui.GetId() != id) continue;
        ui.Enable(false);
        ui.SetCheck(0);
        // True ends the search for a handler, so the base class cannot enable the command again.
        return true;
    }
    return CMDIDialog::OnUpdateCmdUI(ui);
}

// ---------------------------------------------------------------------------
// CKvistelMDI

CKvistelMDI::CKvistelMDI() = default;

CKvistelMDI::~CKvistelMDI() {
    // A window whose Create failed was never registered, and its end must not clear the pointer to
    // another one.
    if (g_openKvistel == this) g_openKvistel = nullptr;
}

CKvistelMDI* CKvistelMDI::GetOpen() { return g_openKvistel; }

CKvistelDlg* CKvistelMDI::GetDialog() const { return dynamic_cast<CKvistelDlg*>(GetHostedDialog()); }

bool CKvistelMDI::Create() {
    if (!CreateMDIChild(kKvistelWindowKind, kIdMyPageTitle, QIcon(), true)) return false;
    auto* app = dynamic_cast<CSamtrakApp*>(GetAppSupport());
    CString email = app ? app->GetKvistelEmail() : CString();
    CString guid = app ? app->GetMyPageCompanyGuid() : CString();
    // Without the application object the page counts as standalone, which ends up as bur=1 in the
    // address.
    const bool standalone = !app || app->IsStandalone();
    // The lookup is made when an address is known but no customer id. What it finds is stored in
    // the application, so the next Create has an id and skips it.
    if (app && standalone && !email.IsEmpty() && guid.IsEmpty()) {
        CPOrgNo orgNo;
        (void)orgNo.SetText(app->m_khData.m_orgNo.GetText().c_str(), 1);
        const CString number = orgNo.IsSet() ? orgNo.Format() : CString();
        const CString found = GetRelatedCustomerGuid(number, email);
        if (!found.IsEmpty()) {
            app->SetMyPageCompanyGuid(found.c_str());
            guid = found;
        }
    }
    CKvistelDlg* dialog = GetDialog();
    // A page already hosted is used again and just gets the new parameters.
    if (!dialog) dialog = new CKvistelDlg(this);
    dialog->SetParameters("SAMK", guid, email, app ? app->GetProgramVersion() : CString(), standalone, app);
    if (CAppSupport* support = GetAppSupport()) {
        const ClockTime today = GetLocalClockTime();
        (void)support->WriteProfileString(support->GetSettingsSection().c_str(), "LastKvistelDate",
                                          FormatString("%04d-%02d-%02d", today.year, today.month, today.day).c_str());
    }
    // A page that could not be created is deleted here, while closing the window is left to the
    // caller, as OnMyPage does.
    if (!dialog->IsWindowCreated() && !dialog->CreateInHost(kKvistelTemplate)) {
        delete dialog;
        return false;
    }
    g_openKvistel = this;
    return true;
}

void CKvistelMDI::focusInEvent(QFocusEvent* event) {
    CBaseMDI::focusInEvent(event);
    SelectDefaultDocument();
}

CKvistelDlg* FindKvistelDialog() { return dynamic_cast<CKvistelDlg*>(FindKvistelWindow()); }

void SelectDefaultDocument() {
    if (CMainFrame* frame = CMainFrame::Get()) frame->SelectMyPageInTree();
}

void OnMyPage() {
    CMainFrame* frame = CMainFrame::Get();
    if (!frame || !frame->MdiArea()) return;
    // An open page gets a new request and its window is brought to the front; no second window is
    // made.
    if (CKvistelDlg* dialog = FindKvistelDialog()) {
        dialog->ShowLoadingPage();
        if (CBaseMDI* host = dialog->GetHost()) frame->MdiArea()->setActiveSubWindow(host);
        return;
    }
    auto* window = new CKvistelMDI;
    if (!window->Create()) {
        window->CloseFrame();
        return;
    }
    frame->SelectMyPageInTree();
}
