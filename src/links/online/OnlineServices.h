// The online-services component: our own in place of the maker's library.
// Each request is an HTTPS POST of a small JSON body to the endpoint the
// configuration file "NLComm.ini" names for its service, answered by JSON
// with the result code and the request's result fields (the wire format is
// in src/links/README.md, "Online services"). Certificates are checked;
// an address that is not https is never called, and a redirect is not
// followed.
//
// Objects are made on the stack for one call each; nothing is shared
// between threads but the configuration, which is read once when the
// folder is set (SetIniPath) and copied by each call.
//
// Passwords: a request that needs a user sends the password set on it
// (SetPassword) or the one remembered for the user in the password store
// (PasswordStore.h); a call that succeeded with a password set to be
// remembered stores it there. A password goes into the request body only:
// never into an address, a trace line or a settings file.
#pragma once

#include <vector>

#include "platform/CString.h"

class QJsonObject;

// Result codes of a call: 0 success; 950, 997 and 999 the login failed
// (a password must be asked for); -1 the user cancelled the prompt; the
// rest are errors, those from 9001 on this component's own.
inline constexpr int kNlcOk = 0;
inline constexpr int kNlcWrongPassword = 950;
inline constexpr int kNlcNoPassword = 997;
inline constexpr int kNlcLoginFailed = 999;
inline constexpr int kNlcCancelled = -1;
inline constexpr int kNlcNotConfigured = 9001;
inline constexpr int kNlcInsecureAddress = 9002;
inline constexpr int kNlcTimedOut = 9003;
inline constexpr int kNlcNetworkError = 9004;
inline constexpr int kNlcBadReply = 9005;

// Whether the code says that the login failed (950, 997, 999).
bool IsLoginFailure(int code);

// The component's configuration as read from "NLComm.ini".
struct NlcConfig {
    CString baseUrl;        // "NLCommDll" "BaseUrl"
    bool log = false;       // "NLCommDll" "Logg": one trace line per call
    CString loginToken;     // "LoginToken" "Endpoint"
    CString portal;         // "Portal" "Endpoint"
    CString systemInfo;     // "SystemInformation" "EndPoint"
};

class NLCMiscFunc {
public:
    // The folder of the call log: the component logs to the program's trace
    // log, so the folder is only kept.
    static void SetLoggPath(const CString& folder);
    // Reads "NLComm.ini" in the folder; without the file there is no
    // service (every call answers 9001 with a trace line).
    static void SetIniPath(const CString& folder);
    // The longest a call waits for its answer, in milliseconds (5000 until
    // set; at least 1).
    static void SetTimeout(int milliseconds);
    static int GetTimeout();
    static CString UrlEncode(const CString& text);
    // The configuration now in force (a copy).
    static NlcConfig GetConfig();
    // Forgets the configuration (no service) and the timeout (5000).
    static void Reset();
};

// A user of the services and the password for the next call.
class NLCWebServiceUserinfo {
public:
    virtual ~NLCWebServiceUserinfo() = default;
    void SetUsername(const CString& user) { m_user = user; }
    const CString& GetUsername() const { return m_user; }
    // The password of the next call; remember: keep it for the user once a
    // call with it has succeeded.
    void SetPassword(const CString& password, bool remember);
    // Forgets the user's remembered password and the one set here.
    void RemovePassword();

protected:
    // The password to send: the one set, else the remembered one; false
    // when there is none.
    bool TakePassword(CString& password) const;
    // After a successful call: a password set to be remembered is stored.
    void OnLoginSucceeded();

private:
    CString m_user;
    CString m_password;
    bool m_hasPassword = false;
    bool m_remember = false;
};

class NLCWebServiceBase {
public:
    virtual ~NLCWebServiceBase() = default;
    // Runs the request: 0 on success, else a code (see above).
    virtual int Call();
    // A Swedish text for a code (language 1053; every language gets it).
    static CString GetErrorText(int code, int language);

protected:
    // The endpoint of the request's service in the configuration.
    virtual CString GetEndpoint(const NlcConfig& config) const = 0;
    virtual const char* GetOperation() const = 0;
    // Fills the body's fields; false ends the call with the code set.
    virtual bool FillRequest(QJsonObject& body, int& code) = 0;
    // Reads the fields of a successful answer; false when they are not
    // there (9005).
    virtual bool ReadResult(const QJsonObject& reply) = 0;
    virtual void OnCallSucceeded() {}
};

// A request that runs as a user.
class NLCWebServiceUserRequest : public NLCWebServiceBase, public NLCWebServiceUserinfo {
protected:
    // The user and the password; 997 without a password.
    bool FillRequest(QJsonObject& body, int& code) override;
    void OnCallSucceeded() override { OnLoginSucceeded(); }
};

namespace NLC_LoginToken {

// A one-time address that logs the user in and leads to a page.
class CGetSingleUseLink : public NLCWebServiceUserRequest {
public:
    void SetCustomerId(const CString& id) { m_customerId = id; }
    void SetFinalURL(const CString& path) { m_finalUrl = path; }
    void SetThrowOnLoginFailure(bool on) { m_throwOnLoginFailure = on; }
    const CString& GetSingleUseLinkResult() const { return m_link; }

protected:
    CString GetEndpoint(const NlcConfig& config) const override { return config.loginToken; }
    const char* GetOperation() const override { return "GetSingleUseLink"; }
    bool FillRequest(QJsonObject& body, int& code) override;
    bool ReadResult(const QJsonObject& reply) override;

private:
    CString m_customerId;
    CString m_finalUrl;
    bool m_throwOnLoginFailure = false;
    CString m_link;
};

}  // namespace NLC_LoginToken

namespace NLC_Portal {

// The customer records that belong to an organisation number.
class CGetRelatedCustomersOrgNo : public NLCWebServiceUserRequest {
public:
    struct Customer {
        CString guid;
        CString name;
        CString orgNo;
    };
    void SetOrgNo(const CString& orgNo) { m_orgNo = orgNo; }
    int GetNumberOfCustomerResponseItems() const { return static_cast<int>(m_customers.size()); }
    CString GetCustomerResponseItem_CustomerGuid(int i) const;
    CString GetCustomerResponseItem_CustomerName(int i) const;
    CString GetCustomerResponseItem_CustomerOrgNo(int i) const;

protected:
    CString GetEndpoint(const NlcConfig& config) const override { return config.portal; }
    const char* GetOperation() const override { return "GetRelatedCustomersOrgNo"; }
    bool FillRequest(QJsonObject& body, int& code) override;
    bool ReadResult(const QJsonObject& reply) override;

private:
    CString m_orgNo;
    std::vector<Customer> m_customers;
};

}  // namespace NLC_Portal

namespace NLC_SystemInformation {

// The services' version; needs no user.
class CGetPelgoOnlineVersionString : public NLCWebServiceBase {
public:
    const CString& GetPelgoOnlineVersionStringResult() const { return m_version; }

protected:
    CString GetEndpoint(const NlcConfig& config) const override { return config.systemInfo; }
    const char* GetOperation() const override { return "GetPelgoOnlineVersionString"; }
    bool FillRequest(QJsonObject& body, int& code) override { return true; }
    bool ReadResult(const QJsonObject& reply) override;

private:
    CString m_version;
};

}  // namespace NLC_SystemInformation

// The address without its query and fragment, which may carry a one-time
// login: what a trace line may show of an address.
CString MaskAddressForLog(const CString& address);
