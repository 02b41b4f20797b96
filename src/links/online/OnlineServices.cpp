/*
 * Sends requests to the online services as JSON over HTTPS and reads their answers.
 * NLCWebServiceBase::Call is the common frame: it copies the configuration, lets the derived
 * request name its endpoint and fill the body, posts it, and hands a successful answer back to the
 * request to read. Requests that run as a user add the name and password, taken from the object
 * itself or from the password store. SetIniPath has to load the configuration first, since a call
 * without an address ends at once. That configuration is shared between threads under a mutex.
 */
#include "links/online/OnlineServices.h"

#include <QEventLoop>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>
#include <QUrl>

#include <atomic>
#include <cmath>
#include <limits>
#include <memory>
#include <mutex>

#include "foundation/env/TraceLog.h"
#include "foundation/format/StrUtil.h"
#include "foundation/format/UrlEncode.h"
#include "links/online/PasswordStore.h"
#include "platform/CodePage.h"
#include "platform/PrivateProfile.h"

namespace {

constexpr int kDefaultCallTimeout = 5000;

std::mutex g_configMutex;
NlcConfig g_config;
CString g_logFolder;
// Atomic because calls read it on their own thread without taking the mutex, which guards the
// configuration and the log folder.
std::atomic<int> g_timeout{kDefaultCallTimeout};

QString JsonText(const CString& text) { return QString::fromStdString(codepage::Cp1252ToUtf8(text.view())); }

// A field that is missing or not a string gives an empty text; callers that must tell the
// difference test isString first.
CString FromJsonText(const QJsonValue& value) {
    return codepage::Utf8ToCp1252(value.toString().toStdString());
}

CString ReadIniValue(const char* section, const char* key, const CString& file) {
    CString value = profile::GetPrivateProfileString(section, key, "", file);
    value.Trim();
    return value;
}

// The code of an answer's "result": only the number 0 is success. A whole
// number in the range of an int is the services' own code; any other number
// (a fraction, one too large) is no code the services give and counts as
// an answer that cannot be read, never as success.
int ResultCode(double result) {
    if (result == 0) return kNlcOk;
    // The tests must come before the cast: 0.5 would be cut to 0 and pass as success, and
    // converting a number outside the range of int is undefined. So 950.0 gives 950, while 0.5 and
    // 1e12 both give kNlcBadReply.
    if (std::isfinite(result) && std::trunc(result) == result && result >= std::numeric_limits<int>::min() &&
        result <= std::numeric_limits<int>::max())
        return static_cast<int>(result);
    return kNlcBadReply;
}

void TraceCall(const char* operation, const CString& address, int code) {
    WriteTraceLog(FormatString("NLComm: %s %s: %d", operation, MaskAddressForLog(address), code).c_str());
}

// Posts the body to the https address and waits, without user input, for
// the answer or the time-out. The reply's body in reply; 0 or a code.
int PostJson(const CString& address, const QByteArray& body, QByteArray& reply, CString& failure) {
    const QUrl url(QString::fromStdString(codepage::Cp1252ToUtf8(address.view())), QUrl::StrictMode);
    // Checked before the request is built, so a body with a password does not leave the machine
    // for such an address.
    if (!url.isValid() || url.scheme().compare(u"https", Qt::CaseInsensitive) != 0 || url.host().isEmpty())
        return kNlcInsecureAddress;
    QNetworkAccessManager manager;
    QNetworkRequest request(url);
    request.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/json; charset=utf-8"));
    request.setRawHeader("Accept", "application/json");
    // A password may be in the body: an answer that sends it elsewhere is
    // not followed.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    // Declared after the manager so that it is destroyed first. The manager is the reply's parent
    // and would otherwise delete it, leaving this pointer to delete it a second time.
    std::unique_ptr<QNetworkReply> answer(manager.post(request, body));
    QEventLoop loop;
    QTimer limit;
    limit.setSingleShot(true);
    QObject::connect(answer.get(), &QNetworkReply::finished, &loop, &QEventLoop::quit);
    QObject::connect(&limit, &QTimer::timeout, &loop, &QEventLoop::quit);
    limit.start(NLCMiscFunc::GetTimeout());
    // A reply that has already finished sends no further signal, and the loop would then run until
    // the time-out. Leaving out user input keeps clicks and keys from starting other work in the
    // middle of the call; timers and other events still run.
    if (!answer->isFinished()) loop.exec(QEventLoop::ExcludeUserInputEvents);
    // Either signal can have ended the loop, so the reply's own state tells an answer from a
    // time-out.
    if (!answer->isFinished()) {
        answer->abort();
        return kNlcTimedOut;
    }
    if (answer->error() != QNetworkReply::NoError) {
        failure = codepage::Utf8ToCp1252(answer->errorString().toStdString());
        return kNlcNetworkError;
    }
    const int status = answer->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    // Redirects end here: with the manual policy they are no network error, so a 302 arrives with
    // its status and becomes kNlcNetworkError with the text "HTTP 302".
    if (status != 200) {
        failure = FormatString("HTTP %d", status);
        return kNlcNetworkError;
    }
    reply = answer->readAll();
    return kNlcOk;
}

}  // namespace

bool IsLoginFailure(int code) {
    return code == kNlcWrongPassword || code == kNlcNoPassword || code == kNlcLoginFailed;
}

// ---------------------------------------------------------------------------
// NLCMiscFunc

void NLCMiscFunc::SetLoggPath(const CString& folder) {
    const std::lock_guard<std::mutex> lock(g_configMutex);
    g_logFolder = folder;
}

void NLCMiscFunc::SetIniPath(const CString& folder) {
    // The name is appended as is, so the folder has to end with a separator.
    const CString file = folder + "NLComm.ini";
    NlcConfig config;
    config.baseUrl = ReadIniValue("NLCommDll", "BaseUrl", file);
    config.log = profile::GetPrivateProfileInt("NLCommDll", "Logg", 0, file) != 0;
    config.loginToken = ReadIniValue("LoginToken", "Endpoint", file);
    config.portal = ReadIniValue("Portal", "Endpoint", file);
    config.systemInfo = ReadIniValue("SystemInformation", "EndPoint", file);
    // The file is read into a local object before the lock is taken, so other threads wait only
    // for the copy and do not see a half-filled configuration.
    const std::lock_guard<std::mutex> lock(g_configMutex);
    g_config = config;
}

void NLCMiscFunc::SetTimeout(int milliseconds) { g_timeout = milliseconds > 0 ? milliseconds : 1; }

int NLCMiscFunc::GetTimeout() { return g_timeout; }

CString NLCMiscFunc::UrlEncode(const CString& text) { return ::UrlEncode(text); }

NlcConfig NLCMiscFunc::GetConfig() {
    const std::lock_guard<std::mutex> lock(g_configMutex);
    return g_config;
}

void NLCMiscFunc::Reset() {
    {
        const std::lock_guard<std::mutex> lock(g_configMutex);
        g_config = NlcConfig();
        g_logFolder.Empty();
    }
    g_timeout = kDefaultCallTimeout;
}

// ---------------------------------------------------------------------------
// NLCWebServiceUserinfo

void NLCWebServiceUserinfo::SetPassword(const CString& password, bool remember) {
    m_password = password;
    // Kept apart from the text itself, so that an empty password that was set still counts as one
    // and the store is not asked.
    m_hasPassword = true;
    m_remember = remember;
}

void NLCWebServiceUserinfo::RemovePassword() {
    m_password.Empty();
    m_hasPassword = false;
    m_remember = false;
    if (!m_user.IsEmpty()) OnlinePasswordStore().Remove(m_user);
}

bool NLCWebServiceUserinfo::TakePassword(CString& password) const {
    // The password set on the object goes first, which lets a newly typed one be tried while an
    // outdated one is still stored.
    if (m_hasPassword) {
        password = m_password;
        return true;
    }
    return !m_user.IsEmpty() && OnlinePasswordStore().Lookup(m_user, password);
}

void NLCWebServiceUserinfo::OnLoginSucceeded() {
    // A password that came from the store leaves m_hasPassword false and is not written back.
    if (m_hasPassword && m_remember && !m_user.IsEmpty()) OnlinePasswordStore().Store(m_user, m_password);
}

// ---------------------------------------------------------------------------
// NLCWebServiceBase

int NLCWebServiceBase::Call() {
    const NlcConfig config = NLCMiscFunc::GetConfig();
    const CString address = GetEndpoint(config);
    const char* operation = GetOperation();
    if (address.IsEmpty()) {
        WriteTraceLog(FormatString("NLComm: %s: ingen adress till onlinetjänsterna är inställd", operation).c_str());
        return kNlcNotConfigured;
    }
    QJsonObject body;
    body.insert(u"operation", QString::fromLatin1(operation));
    int code = kNlcOk;
    // A request that cannot be filled is not posted and leaves no trace line; its code, such as
    // 997 for a missing password, goes straight to the caller.
    if (!FillRequest(body, code)) return code;
    QByteArray reply;
    CString failure;
    code = PostJson(address, QJsonDocument(body).toJson(QJsonDocument::Compact), reply, failure);
    if (code == kNlcOk) {
        QJsonParseError error{};
        const QJsonDocument document = QJsonDocument::fromJson(reply, &error);
        const QJsonValue result = document.isObject() ? document.object().value(u"result") : QJsonValue();
        // A reply that is not an object gives an undefined result and fails here too, as does a
        // result sent as the text "0" instead of a number.
        if (error.error != QJsonParseError::NoError || !result.isDouble()) {
            code = kNlcBadReply;
        } else {
            code = ResultCode(result.toDouble());
            if (code == kNlcOk && !ReadResult(document.object())) code = kNlcBadReply;
        }
    }
    // Comes after ReadResult, so a password is remembered only once the answer was both successful
    // and readable. Moving it up would store passwords for calls that end with kNlcBadReply.
    if (code == kNlcOk) OnCallSucceeded();
    // An address that is refused is traced even with the call log off, since it points to a wrong
    // setting and not to a passing fault.
    if (config.log || code == kNlcInsecureAddress) TraceCall(operation, address, code);
    if (!failure.IsEmpty())
        WriteTraceLog(FormatString("NLComm: %s %s: %s", operation, MaskAddressForLog(address), failure).c_str());
    return code;
}

CString NLCWebServiceBase::GetErrorText(int code, int language) {
    switch (code) {
        case kNlcOk: return "Inget fel.";
        case kNlcCancelled: return "Inloggningen avbröts.";
        case kNlcWrongPassword: return "Felaktig e-postadress eller felaktigt lösenord.";
        case kNlcNoPassword: return "Lösenord saknas.";
        case kNlcLoginFailed: return "Inloggningen misslyckades.";
        case kNlcNotConfigured: return "Ingen adress till onlinetjänsterna är inställd.";
        case kNlcInsecureAddress: return "Onlinetjänstens adress är inte en säker https-adress.";
        case kNlcTimedOut: return "Onlinetjänsten svarade inte i tid.";
        case kNlcNetworkError: return "Onlinetjänsten kunde inte nås.";
        case kNlcBadReply: return "Onlinetjänstens svar kunde inte läsas.";
        default: return FormatString("Onlinetjänsten svarade med felkod %d.", code);
    }
}

// ---------------------------------------------------------------------------
// The requests

bool NLCWebServiceUserRequest::FillRequest(QJsonObject& body, int& code) {
    CString password;
    // Derived requests call this first and pass its false on, so that nothing is added or sent
    // without a password.
    if (!TakePassword(password)) {
        code = kNlcNoPassword;
        return false;
    }
    body.insert(u"user", JsonText(GetUsername()));
    body.insert(u"password", JsonText(password));
    return true;
}

namespace NLC_LoginToken {

bool CGetSingleUseLink::FillRequest(QJsonObject& body, int& code) {
    if (!NLCWebServiceUserRequest::FillRequest(body, code)) return false;
    body.insert(u"customerId", JsonText(m_customerId));
    body.insert(u"finalUrl", JsonText(m_finalUrl));
    body.insert(u"throwOnLoginFailure", m_throwOnLoginFailure);
    return true;
}

bool CGetSingleUseLink::ReadResult(const QJsonObject& reply) {
    const QJsonValue link = reply.value(u"singleUseLink");
    // A missing link turns the successful call into kNlcBadReply, whereas an empty string is
    // accepted and reaches the caller as an empty result.
    if (!link.isString()) return false;
    m_link = FromJsonText(link);
    return true;
}

}  // namespace NLC_LoginToken

namespace NLC_Portal {

bool CGetRelatedCustomersOrgNo::FillRequest(QJsonObject& body, int& code) {
    if (!NLCWebServiceUserRequest::FillRequest(body, code)) return false;
    body.insert(u"orgNo", JsonText(m_orgNo));
    return true;
}

bool CGetRelatedCustomersOrgNo::ReadResult(const QJsonObject& reply) {
    const QJsonValue items = reply.value(u"customers");
    if (!items.isArray()) return false;
    // Collected apart and moved in at the end, so an unusable answer leaves the earlier list
    // unchanged. One entry that is not an object rejects the whole answer, but missing fields just
    // become empty texts.
    std::vector<Customer> customers;
    for (const QJsonValue& item : items.toArray()) {
        if (!item.isObject()) return false;
        const QJsonObject fields = item.toObject();
        customers.push_back({FromJsonText(fields.value(u"customerGuid")), FromJsonText(fields.value(u"customerName")),
                             FromJsonText(fields.value(u"customerOrgNo"))});
    }
    m_customers = std::move(customers);
    return true;
}

CString CGetRelatedCustomersOrgNo::GetCustomerResponseItem_CustomerGuid(int i) const {
    // An index outside the list gives an empty text; with two customers, 0 and 1 are valid.
    return i >= 0 && i < GetNumberOfCustomerResponseItems() ? m_customers[static_cast<size_t>(i)].guid : CString();
}

CString CGetRelatedCustomersOrgNo::GetCustomerResponseItem_CustomerName(int i) const {
    return i >= 0 && i < GetNumberOfCustomerResponseItems() ? m_customers[static_cast<size_t>(i)].name : CString();
}

CString CGetRelatedCustomersOrgNo::GetCustomerResponseItem_CustomerOrgNo(int i) const {
    return i >= 0 && i < GetNumberOfCustomerResponseItems() ? m_customers[static_cast<size_t>(i)].orgNo : CString();
}

}  // namespace NLC_Portal

namespace NLC_SystemInformation {

bool CGetPelgoOnlineVersionString::ReadResult(const QJsonObject& reply) {
    const QJsonValue version = reply.value(u"version");
    if (!version.isString()) return false;
    m_version = FromJsonText(version);
    return true;
}

}  // namespace NLC_SystemInformation

CString MaskAddressForLog(const CString& address) {
    int cut = address.Find('?');
    const int hash = address.Find('#');
    // Cuts at whichever mark comes first. In "a?b#c" the question mark at 1 wins, in "a#b?c" the
    // hash at 1 does, and both give "a?...". Without a question mark cut takes the hash's
    // position, which is -1 when there is none, and the address is returned unchanged.
    if (cut < 0 || (hash >= 0 && hash < cut)) cut = hash;
    return cut < 0 ? address : address.Left(cut) + "?...";
}
