/*
 * Reaches the automation object of a running copy through a bus connection that each client object
 * owns alone. RegisterAutomationClient gives the component registry a factory, which probes for
 * the server and yields nothing when it can be neither reached nor started. Invoke turns a
 * dispatch id into a bus method, sends it and waits in a local event loop for the answer. Release
 * ends the session on both sides, and the destructor calls it too, so an owner may drop the object
 * at any time.
 */
#include "links/automation/AutomationClient.h"

#include <QCoreApplication>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusPendingCall>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QEventLoop>

#include <atomic>
#include <climits>

#include "links/automation/AutomationServer.h"
#include "uiframework/text/QtText.h"

namespace {

inline constexpr HRESULT kInvalidArgument = static_cast<HRESULT>(0x80070057u);
// libdbus reads this time-out as "wait as long as it takes".
constexpr int kNoTimeout = INT_MAX;

// Qt keeps connections by name in one table for the whole process, and connecting under a name in
// use returns the existing connection. Two objects with one name would then be one caller to the
// server, so the counter gives each its own: the first ends in 1, the next in 2.
QString NextConnectionName() {
    static std::atomic<int> counter{0};
    return QStringLiteral("samtrak-automation-client-%1").arg(++counter);
}

QDBusConnection ConnectOwn(const QString& name) {
    // The address of this process's session bus as it stands now.
    const QString address = qEnvironmentVariable("DBUS_SESSION_BUS_ADDRESS");
    if (!address.isEmpty()) return QDBusConnection::connectToBus(address, name);
    return QDBusConnection::connectToBus(QDBusConnection::SessionBus, name);
}

// Waits for the call's end, running this program's events but for user
// input (a call to this program itself is answered by them).
QDBusMessage WaitForReply(const QDBusPendingCall& call) {
    // Without an application object there are no events to run, so the thread simply blocks until
    // the reply is in.
    if (!QCoreApplication::instance()) {
        QDBusPendingCall waited = call;
        waited.waitForFinished();
        return waited.reply();
    }
    QDBusPendingCallWatcher watcher(call);
    if (!watcher.isFinished()) {
        QEventLoop loop;
        QObject::connect(&watcher, &QDBusPendingCallWatcher::finished, &loop, &QEventLoop::quit);
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    }
    return watcher.reply();
}

}  // namespace

// m_name is declared before m_connection and so is ready when ConnectOwn reads it; swapping the
// two members would pass an unset name.
CAutomationBusObject::CAutomationBusObject() : m_name(NextConnectionName()), m_connection(ConnectOwn(m_name)) {}

CAutomationBusObject::~CAutomationBusObject() { Release(); }

bool CAutomationBusObject::IsConnected() const { return m_connection.isConnected(); }

bool CAutomationBusObject::IsServerAvailable() const {
    if (!m_connection.isConnected() || !m_connection.interface()) return false;
    const QString service = QString::fromLatin1(kAutomationServiceName);
    if (m_connection.interface()->isServiceRegistered(service).value()) return true;
    // A program that is not running still counts as available when the bus has an activation entry
    // for it. Asking for the list does not start it.
    const QDBusMessage list = QDBusMessage::createMethodCall(
        QStringLiteral("org.freedesktop.DBus"), QStringLiteral("/org/freedesktop/DBus"),
        QStringLiteral("org.freedesktop.DBus"), QStringLiteral("ListActivatableNames"));
    const QDBusMessage reply = m_connection.call(list);
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty()) return false;
    return reply.arguments().first().toStringList().contains(service);
}

HRESULT CAutomationBusObject::Invoke(int dispatchId, const CString& request, CString& reply) {
    // Emptied before anything can fail, so an error return never leaves the text of an earlier
    // call.
    reply.Empty();
    const char* method = nullptr;
    switch (dispatchId) {
        case 1: method = "GetSamtrakVersion"; break;
        case 2: method = "GetSamtrakInfo"; break;
        case 3: method = "DoSamtrakExport"; break;
        default: return kInvalidArgument;
    }
    if (!m_connection.isConnected()) return E_FAIL;
    QDBusMessage call = QDBusMessage::createMethodCall(
        QString::fromLatin1(kAutomationServiceName), QString::fromLatin1(kAutomationObjectPath),
        QString::fromLatin1(kAutomationInterface), QString::fromLatin1(method));
    if (dispatchId != 1) call << ToQString(request);
    // Set before the call goes out, because the server may have made its object even when the call
    // then fails; Release must still let that object go.
    m_called = true;
    const QDBusMessage answer = WaitForReply(m_connection.asyncCall(call, kNoTimeout));
    if (answer.type() != QDBusMessage::ReplyMessage || answer.arguments().isEmpty()) return E_FAIL;
    reply = FromQString(answer.arguments().first().toString());
    return S_OK;
}

void CAutomationBusObject::Release() {
    // An empty name marks an object already released, so the destructor after an explicit Release
    // does nothing.
    if (m_name.isEmpty()) return;
    // An object that was only probed sends no Release, since that message could itself make the
    // bus start the program.
    if (m_called && m_connection.isConnected()) {
        const QDBusMessage call = QDBusMessage::createMethodCall(
            QString::fromLatin1(kAutomationServiceName), QString::fromLatin1(kAutomationObjectPath),
            QString::fromLatin1(kAutomationInterface), QStringLiteral("Release"));
        (void)WaitForReply(m_connection.asyncCall(call));
    }
    QDBusConnection::disconnectFromBus(m_name);
    m_name.clear();
}

void RegisterAutomationClient() {
    (void)RegisterComponent(kAutomationClassId, kSamtrakProgId, []() -> std::unique_ptr<IComponent> {
        auto object = std::make_unique<CAutomationBusObject>();
        // The object dropped here has made no call, so its destructor just disconnects.
        if (!object->IsServerAvailable()) return nullptr;
        return object;
    });
}
