// The help of the application: the addresses of the maker's online help and
// support pages and the dispatcher of help requests. There is no compiled
// help file on this system; every request is answered on the web.
#include <chrono>

#include "foundation/env/Message.h"
#include "foundation/env/Shell.h"
#include "foundation/format/ResString.h"
#include "foundation/format/StrUtil.h"
#include "foundation/format/UrlEncode.h"
#include "foundation/format/VersionInfo.h"
#include "shell/app/App.h"

namespace {

constexpr unsigned kIdVersionNewsTopic = 1654;
constexpr unsigned kIdLumpSumTopic = 61555;
// Contexts of the framework's own help commands, answered with the contents.
constexpr unsigned kContentsContextA = 196610;
constexpr unsigned kContentsContextB = 131972;
// The prefix of a topic inside the compiled help.
constexpr const char kTopicPrefix[] = "::/";
// Added to twice the double-click time: how long a repeated request counts
// as the same one.
constexpr int kRepeatSlack = 500;

constexpr const char kNoHelpAddress[] = "Ingen webbadress till hjälpen är inställd.";

int64_t SteadyMilliseconds() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

bool IsWebAddress(const CString& address) {
    return address.Left(7).CompareNoCase("http://") == 0 || address.Left(8).CompareNoCase("https://") == 0;
}

}  // namespace

bool CApp::GetHelpTopic(unsigned context, CString& topic) const {
    if (context != kLumpSumContext) return false;
    topic = LoadResString(kIdLumpSumTopic);
    return true;
}

CString CApp::GetVersionNewsTopic() const { return LoadResString(kIdVersionNewsTopic); }

CString CApp::GetProgramVersion() const {
    CString version = GetModuleVersionString("FileVersion");
    const int blank = version.ReverseFind(' ');
    if (blank >= 0) version = version.Left(blank);
    return version;
}

CString CApp::GetHelpQuery() {
    if (m_helpQueryBuilt) return m_helpQuery;
    m_helpQuery.Empty();
    const CString product = GetProductCode();
    const CString version = GetProgramVersion();
    if (!product.IsEmpty()) m_helpQuery = "ref=" + UrlEncode(product);
    if (!version.IsEmpty()) {
        if (!m_helpQuery.IsEmpty()) m_helpQuery += '&';
        m_helpQuery += "ver=" + UrlEncode(version);
    }
    m_helpQueryBuilt = true;
    return m_helpQuery;
}

CString NormalizeWebRoot(const CString& setting) {
    CString root = setting;
    root.Trim();
    if (root.IsEmpty()) return root;
    if (root[root.GetLength() - 1] != '/') root += '/';
    // A root without a scheme is a secure web address; one with a scheme
    // keeps it.
    if (root.Find(':') < 0) root = "https://" + root;
    return root;
}

CString CApp::GetWebRoot() {
    if (m_webRootBuilt) return m_webRoot;
    m_webRoot = NormalizeWebRoot(ReadTextSetting("PelgoXeldUrl", ""));
    m_webRootBuilt = true;
    return m_webRoot;
}

CString CApp::GetSupportUrl() {
    if (m_supportUrlBuilt) return m_supportUrl;
    const CString root = GetWebRoot();
    m_supportUrl = root.IsEmpty() ? CString() : root + "pelgo-support/" + GetSupportProductPath() + "/";
    m_supportUrlBuilt = true;
    return m_supportUrl;
}

void CApp::OpenHelpAddress(const CString& address) {
    if (!IsWebAddress(address)) {
        MessageWarning(kNoHelpAddress);
        return;
    }
    // A browser that cannot be started is told to the user by the opener.
    (void)OpenDocument(address);
}

void CApp::WinHelp(const HelpDatum& datum, int command) {
    const int64_t now = m_helpClock ? m_helpClock() : SteadyMilliseconds();
    if (command != kHelpForceFile) {
        // A double click, or the same key pressed twice, opens one page.
        if (m_hasLastHelp && m_lastHelpDatum == datum && m_lastHelpCommand == command &&
            now - m_lastHelpTime <= 2 * static_cast<int64_t>(m_doubleClickTime) + kRepeatSlack)
            return;
        m_hasLastHelp = true;
        m_lastHelpDatum = datum;
        m_lastHelpCommand = command;
        m_lastHelpTime = now;
    }
    if (!datum.isText && (datum.context == kContentsContextA || datum.context == kContentsContextB))
        command = kHelpContents;

    switch (command) {
        case kHelpContents:
            // Datum 0 asks for the locally installed help, which this system
            // does not have.
            if (datum.isText || datum.context != 0)
                OpenHelpAddress(
                    FormatString("%ssupport?filters=%s&%s", GetWebRoot(), GetSupportProductPath(), GetHelpQuery()));
            return;
        case kHelpContext:
        case kHelpContextPopup: {
            const CString support = GetSupportUrl();
            CString topic;
            if (datum.isText) {
                // The menu's context-help command names no context: the
                // support start page.
                OpenHelpAddress(support + "default.htm?" + GetHelpQuery());
            } else if (datum.context == kVersionNewsContext) {
                OpenHelpAddress(support + "default.htm?" + GetHelpQuery() + "#versionsnyheter.htm");
            } else if (GetHelpTopic(datum.context, topic)) {
                if (topic.Left(3) == kTopicPrefix) topic = topic.Mid(3);
                OpenHelpAddress(support + FormatString("default.htm?%s#%s", GetHelpQuery(), topic));
            } else {
                OpenHelpAddress(support + FormatString("default.htm?%s#cshid=%d", GetHelpQuery(),
                                                       static_cast<int>(datum.context)));
            }
            return;
        }
        case kHelpKey: {
            const CString keyword = datum.isText ? datum.text : CString();
            if (keyword.IsEmpty())
                OpenHelpAddress(
                    FormatString("%ssupport?filters=%s&%s", GetWebRoot(), GetSupportProductPath(), GetHelpQuery()));
            else
                OpenHelpAddress(FormatString("%ssupport/resultat?qxeld=%s&filters=%s&page=1&tab=siteseeker&%s",
                                             GetWebRoot(), UrlEncode(keyword), GetSupportProductPath(),
                                             GetHelpQuery()));
            return;
        }
        default:
            // Help on the help is the local help's; nothing else is asked.
            return;
    }
}

bool CApp::OnHelpCommand(int id) {
    switch (id) {
        case ID_HELP_LOCAL:
            return true;  // greyed: there is no locally installed help
        case ID_HELP_INDEX:
        case ID_DEFAULT_HELP:
            WinHelp(HelpDatum::Text(CString()), kHelpContents);
            return true;
        case ID_HELP_USING:
            WinHelp(HelpDatum::Text(CString()), kHelpHelpOnHelp);
            return true;
        case ID_CONTEXT_HELP:
            WinHelp(HelpDatum::Text(CString()), kHelpContext);
            return true;
        default:
            return false;
    }
}
