// The program's link to the online services: the configuration file
// "NLComm.ini" written at start-up, service calls as a logged-in user with
// the password prompt, the single-use login link to "Min sida", the
// customer record of an organisation number and the services' version.
//
// Errors of the services are never shown: they go to the trace log and give
// an empty result. Everything here runs on the GUI thread except
// NLCommHelper::GetPelgoOnlineVersionString, which the connection check
// runs on its worker.
#pragma once

#include <vector>

#include "platform/CString.h"

class NLCWebServiceUserRequest;

// The OK result of the online dialogs (their callers test for it).
inline constexpr int kOnlineDialogOk = 1000;

// The roots of the run, set by WriteOnlineServicesIni: the web site's and
// the services', each ending with "/" (empty: none is set, and there is no
// service); configured once the component has its configuration.
struct OnlineRoots {
    CString webRoot;
    CString onlineRoot;
    bool configured = false;
};
const OnlineRoots& GetOnlineRoots();
// The web site's name in texts: the web root's host ("" without one).
CString GetOnlineSiteName();

// Writes "NLComm.ini" into the user data folder (or deletes it when no
// root is set) and configures the component with it. The web root is the
// help's ("PelgoXeldUrl"); the services' root "PelgoOnlineUrl", else the
// web root + "Online/", made usable the same way. "LogNLComm" switches the
// component's call lines on, "ConnectionTimeOut" (seconds, default 5) is
// the longest a call waits. Called once, after the main frame exists.
void WriteOnlineServicesIni();

// What the link asks of the user; the program's dialogs unless a test
// installs its own.
class COnlineLinkUi {
public:
    virtual ~COnlineLinkUi() = default;
    // The login dialog for the user: its result (1000: OK) with the
    // password and the state of "&Spara lösenordet".
    virtual int AskPassword(const CString& user, CString& password, bool& remember) = 0;
    // The choice among customers ("orgnr\tname" rows): the dialog's result
    // (1000: OK) and the chosen row's value (its index; -1 none).
    virtual int SelectCompany(const std::vector<CString>& rows, const CString& user, int& chosen) = 0;
};
// Installs the questions (not owned; null: the dialogs).
void SetOnlineLinkUi(COnlineLinkUi* ui);
COnlineLinkUi& OnlineLinkUi();

// Runs the call as the user: the stored password first; when the login
// fails and asking is allowed, the login dialog, and after a second
// failure the warning before it. code: the call's answer, 999 for an empty
// user, -1 when the user cancelled. True only on success.
bool CallWithLogin(const CString& user, NLCWebServiceUserRequest& service, bool mayAsk, int& code);
// The login dialog: true with the password on OK; otherwise the user's
// remembered password is forgotten.
bool AskOnlinePassword(const CString& user, CString& password, bool& remember);
void ForgetOnlinePassword(const CString& user);
// The one-time address that logs the user in and leads to the page path;
// empty when the services gave none.
CString GetSingleUseLink(const CString& customerId, const CString& user, const CString& path, bool mayAsk);
// The customer id that belongs to the organisation number: one customer is
// taken at once, several are offered to the user; empty otherwise.
CString GetRelatedCustomerGuid(const CString& orgNo, const CString& user);

namespace NLCommHelper {
// The services' version, or empty on any error (the connection check).
CString GetPelgoOnlineVersionString();
}  // namespace NLCommHelper

// The warning after a second refused login.
CString WrongLoginWarningText();
