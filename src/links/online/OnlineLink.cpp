/*
 * Derives the addresses of the web site and the online services from the settings, writes them to
 * the configuration file and has the component read that file back. Calls made for a user pass
 * through CallWithLogin, which asks for a password when the login is refused and sends the same
 * request again. The link and customer lookups turn a failed call into an empty string. The roots
 * stay empty until WriteOnlineServicesIni has run, so it must come before the first call.
 */
#include "links/online/OnlineLink.h"

#include <QUrl>

#include "foundation/env/AppSupport.h"
#include "foundation/env/Message.h"
#include "foundation/env/TraceLog.h"
#include "foundation/files/FileTree.h"
#include "foundation/format/StrUtil.h"
#include "links/online/OnlineDialogs.h"
#include "links/online/OnlineServices.h"
#include "platform/CodePage.h"
#include "platform/PrivateProfile.h"
#include "shell/app/App.h"

namespace {

OnlineRoots g_roots;
COnlineLinkUi* g_installedUi = nullptr;

// The error language the services' texts are asked in (Swedish).
constexpr int kSwedish = 1053;

struct IniEntry {
    const char* section;
    const char* key;
    const char* path;  // below the services' root; null: the web root itself
};

// The configuration file in its order; the last two keys are spelled
// "EndPoint".
const IniEntry kEndpoints[] = {
    {"AuthX2", "Endpoint", "Services/Auth/AuthX2.asmx"},
    {"CollaborationService", "Endpoint", "Services/Collaboration/CollaborationService.asmx"},
    {"LoginToken", "Endpoint", "Services/Auth/LoginToken.asmx"},
    {"MessageService", "Endpoint", "pelgo.messagestore.web.services/external/messageservice.asmx"},
    {"Portal", "Endpoint", "WS/Portal.asmx"},
    {"Portal_Kelto", "Endpoint", "WS/Kelto.asmx"},
    {"CreditCheckService", "Endpoint", "creditcheckservices/CreditCheckService.asmx"},
    {"SmsService", "Endpoint", "Pelgo.sms.services/smsservice.asmx"},
    {"AnnualReportService", "EndPoint", "Services/Bolagsverket/AnnualReportService.asmx"},
    {"SystemInformation", "EndPoint", "services/management/SystemInformation.asmx"},
};

CString SettingText(const char* key) {
    const CAppSupport* support = GetAppSupport();
    return support ? support->GetProfileString(support->GetSettingsSection().c_str(), key, "") : CString();
}

int SettingInt(const char* key, int def) {
    const CAppSupport* support = GetAppSupport();
    return support ? support->GetProfileInt(support->GetSettingsSection().c_str(), key, def) : def;
}

void WriteIniValue(const char* section, const char* key, const CString& value, const CString& file) {
    if (!*section || value.IsEmpty() || file.IsEmpty()) return;
    (void)profile::WritePrivateProfileString(section, key, value.c_str(), file);
}

}  // namespace

const OnlineRoots& GetOnlineRoots() { return g_roots; }

CString GetOnlineSiteName() {
    if (g_roots.webRoot.IsEmpty()) return CString();
    // The root is held in code page 1252 while QUrl takes Unicode, hence the conversion both ways.
    // A root without a recognisable host is returned whole.
    const QUrl url(QString::fromStdString(codepage::Cp1252ToUtf8(g_roots.webRoot.view())));
    const QString host = url.host();
    return host.isEmpty() ? g_roots.webRoot : codepage::Utf8ToCp1252(host.toStdString());
}

void WriteOnlineServicesIni() {
    const CAppSupport* support = GetAppSupport();
    const CString folder = support ? support->GetUserDataFolder() : CString();
    const CString file = folder.IsEmpty() ? CString() : folder + "NLComm.ini";

    // The cast gives null when there is no support object or it is of another class; then the
    // setting is read and normalized here instead.
    auto* app = dynamic_cast<CApp*>(GetAppSupport());
    g_roots.webRoot = app ? app->GetWebRoot() : NormalizeWebRoot(SettingText("PelgoXeldUrl"));
    g_roots.onlineRoot = NormalizeWebRoot(SettingText("PelgoOnlineUrl"));
    if (g_roots.onlineRoot.IsEmpty() && !g_roots.webRoot.IsEmpty())
        g_roots.onlineRoot = NormalizeWebRoot(g_roots.webRoot + "Online/");
    // The setting is in seconds, the component counts milliseconds: 5 becomes 5000. A setting of 0
    // does not mean an unlimited wait, since SetTimeout raises it to 1 millisecond.
    NLCMiscFunc::SetTimeout(SettingInt("ConnectionTimeOut", 5) * 1000);

    // The web root decides alone: with it empty, no endpoints are written even if PelgoOnlineUrl
    // is set, and a file from an earlier run is deleted so that its addresses are not read back
    // below.
    if (g_roots.webRoot.IsEmpty()) {
        // No site is built in: without a web root there is no service.
        if (!file.IsEmpty()) (void)DeleteFileEx(file, true);
        WriteTraceLog("Onlinetjänsterna: ingen webbadress är inställd (PelgoXeldUrl), tjänsterna används inte.");
    } else if (!file.IsEmpty()) {
        WriteIniValue("NLCommDll", "BaseUrl", g_roots.webRoot, file);
        (void)profile::WritePrivateProfileString("NLCommDll", "Logg", SettingInt("LogNLComm", 0) ? "1" : "0", file);
        for (const IniEntry& entry : kEndpoints)
            WriteIniValue(entry.section, entry.key, g_roots.onlineRoot + entry.path, file);
        // The addresses are written all the same; a call to one ends with kNlcInsecureAddress
        // before anything is sent.
        if (g_roots.onlineRoot.Left(7).CompareNoCase("http://") == 0)
            WriteTraceLog("Onlinetjänsterna: adressen (PelgoOnlineUrl) är inte https och används inte för anrop.");
    }
    NLCMiscFunc::SetLoggPath(folder);
    // The file has to be complete by now: it is read at once into a copy, and later changes to it
    // have no effect until SetIniPath is called again.
    NLCMiscFunc::SetIniPath(folder);
    g_roots.configured = true;
}

void SetOnlineLinkUi(COnlineLinkUi* ui) { g_installedUi = ui; }

COnlineLinkUi& OnlineLinkUi() {
    if (g_installedUi) return *g_installedUi;
    static COnlineDialogsUi dialogs;
    return dialogs;
}

CString WrongLoginWarningText() {
    const CString site = GetOnlineSiteName();
    return "Felaktig e-postadress, lösenord eller så är användaren inaktiverad på " + site +
           ". Kontrollera uppgifterna och försök igen.\n\nObservera att det är ditt lösenord till " + site +
           " som ska anges.";
}

bool CallWithLogin(const CString& user, NLCWebServiceUserRequest& service, bool mayAsk, int& code) {
    code = kNlcOk;
    if (user.IsEmpty()) {
        code = kNlcLoginFailed;
        return false;
    }
    service.SetUsername(user);
    bool firstAttempt = true;
    // With an outdated stored password the first call gives 950 and the prompt opens without a
    // warning; a wrong entry gives 950 again, now with the warning first. With no stored password
    // the first round gives 997 without contacting the service. The rounds have no limit: success,
    // an error not about the login, or cancelling ends them.
    for (;;) {
        code = service.Call();
        if (!IsLoginFailure(code)) return code == kNlcOk;
        if (!mayAsk) return false;
        // The first refusal goes straight to the prompt: the remembered
        // password may only be missing.
        if (!firstAttempt) MessageWarning(WrongLoginWarningText().c_str());
        firstAttempt = false;
        CString password;
        bool remember = false;
        if (!AskOnlinePassword(user, password, remember)) {
            code = kNlcCancelled;
            return false;
        }
        // In the next round this password takes precedence over a stored one, and it reaches the
        // store only if that call succeeds.
        service.SetPassword(password, remember);
    }
}

bool AskOnlinePassword(const CString& user, CString& password, bool& remember) {
    CString typed;
    bool keep = false;
    if (OnlineLinkUi().AskPassword(user, typed, keep) == kOnlineDialogOk) {
        password = typed;
        remember = keep;
        return true;
    }
    // Cancelling also drops the stored password, so the user's next call starts with 997 and,
    // where asking is allowed, the prompt.
    ForgetOnlinePassword(user);
    return false;
}

void ForgetOnlinePassword(const CString& user) {
    NLCWebServiceUserinfo info;
    info.SetUsername(user);
    info.RemovePassword();
}

CString GetSingleUseLink(const CString& customerId, const CString& user, const CString& path, bool mayAsk) {
    NLC_LoginToken::CGetSingleUseLink link;
    link.SetCustomerId(customerId);
    link.SetFinalURL(path);
    link.SetThrowOnLoginFailure(mayAsk);
    int code = kNlcOk;
    if (CallWithLogin(user, link, mayAsk, code)) return link.GetSingleUseLinkResult();
    // Cancelling is the user's own choice and leaves no trace line; a refused login with mayAsk
    // false does.
    if (code != kNlcCancelled)
        WriteTraceLog(FormatString("GetSingleUseLink failed with NLCOMM error code %d: %s", code,
                                   NLCWebServiceBase::GetErrorText(code, kSwedish))
                          .c_str());
    return CString();
}

CString GetRelatedCustomerGuid(const CString& orgNo, const CString& user) {
    NLC_Portal::CGetRelatedCustomersOrgNo request;
    request.SetOrgNo(orgNo);
    int code = kNlcOk;
    if (!CallWithLogin(user, request, true, code)) {
        if (code != kNlcCancelled)
            WriteTraceLog(FormatString("GetRelatedCustomersOrgNo failed with NLCOMM error code %d: %s", code,
                                       NLCWebServiceBase::GetErrorText(code, kSwedish))
                              .c_str());
        return CString();
    }
    const int count = request.GetNumberOfCustomerResponseItems();
    if (count == 1) return request.GetCustomerResponseItem_CustomerGuid(0);
    if (count == 0) return CString();
    std::vector<CString> rows;
    // A row's position equals the customer's index in the answer, which is what makes the chosen
    // value usable below; skipping or sorting rows here would return another customer's id.
    for (int i = 0; i < count; ++i)
        rows.push_back(FormatString("%s\t%s", request.GetCustomerResponseItem_CustomerOrgNo(i),
                                    request.GetCustomerResponseItem_CustomerName(i)));
    int chosen = -1;
    if (OnlineLinkUi().SelectCompany(rows, user, chosen) == kOnlineDialogOk && chosen >= 0 && chosen < count)
        return request.GetCustomerResponseItem_CustomerGuid(chosen);
    return CString();
}

namespace NLCommHelper {

// Needs no user, so it calls the request directly instead of through CallWithLogin. No dialog can
// open, which lets it run on a worker thread.
CString GetPelgoOnlineVersionString() {
    NLC_SystemInformation::CGetPelgoOnlineVersionString request;
    const int code = request.Call();
    if (code != kNlcOk) {
        WriteTraceLog(FormatString("NLCommHelper::GetPelgoOnlineVersionString returned: %d", code).c_str());
        return CString();
    }
    return request.GetPelgoOnlineVersionStringResult();
}

}  // namespace NLCommHelper
