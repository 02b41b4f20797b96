/*
 * Answers bus calls with one application object per caller, keyed by the caller's connection name.
 * The three text methods go through ObjectOf, which finds or makes the object and ends the wait
 * for a first call. Release and a caller's disappearance both lead to DropObject, which also ends
 * a silent program when no object is left. Start must succeed before calls arrive.
 */
#include "links/automation/AutomationServer.h"

#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusServiceWatcher>

#include "foundation/env/TraceLog.h"
#include "links/automation/AutomationApplication.h"
#include "links/automation/AutomationHost.h"
#include "uiframework/text/QtText.h"

CAutomationServer::CAutomationServer(CAutomationHost& host, const QDBusConnection& connection, bool automationStart,
                                     QObject* parent)
    : QObject(parent), m_host(host), m_connection(connection), m_automationStart(automationStart) {
    // Reports callers that leave the bus without Release; their objects, and the lock one may
    // hold, would otherwise stay and keep later callers out.
    m_watcher = new QDBusServiceWatcher(this);
    m_watcher->setConnection(m_connection);
    m_watcher->setWatchMode(QDBusServiceWatcher::WatchForUnregistration);
    connect(m_watcher, &QDBusServiceWatcher::serviceUnregistered, this,
            [this](const QString& caller) { DropObject(caller); });
    m_idle.setSingleShot(true);
    m_idle.setInterval(kAutomationIdleMs);
    connect(&m_idle, &QTimer::timeout, this, [this] { OnIdle(); });
}

CAutomationServer::~CAutomationServer() {
    // Only what Start obtained is given back, so a server that failed to get the name leaves its
    // holder alone. The name goes before the object, so callers do not find the name without its
    // object.
    if (m_registered && m_connection.isConnected()) {
        (void)m_connection.unregisterService(QString::fromLatin1(kAutomationServiceName));
        m_connection.unregisterObject(QString::fromLatin1(kAutomationObjectPath));
    }
}

bool CAutomationServer::Start() {
    if (!m_connection.isConnected()) {
        WriteTraceLog("Automation: ingen sessionsbuss, programmet körs utan automation.");
        return false;
    }
    // The object comes before the name, because a call that made the bus start this program may be
    // delivered as soon as the name is taken.
    if (!m_connection.registerObject(QString::fromLatin1(kAutomationObjectPath), this,
                                     QDBusConnection::ExportAllSlots)) {
        WriteTraceLog("Automation: objektet kan inte registreras på sessionsbussen.");
        return false;
    }
    // Another running instance that has the name serves every caller.
    if (!m_connection.registerService(QString::fromLatin1(kAutomationServiceName))) {
        m_connection.unregisterObject(QString::fromLatin1(kAutomationObjectPath));
        WriteTraceLog("Automation: namnet XELDSamtrak.Application har redan ett annat program.");
        return false;
    }
    m_registered = true;
    if (m_automationStart) m_idle.start();
    return true;
}

std::shared_ptr<CAutomationApplication> CAutomationServer::ObjectOf(const QDBusMessage& message) {
    const QString caller = message.service();
    auto it = m_objects.find(caller);
    if (it == m_objects.end()) {
        it = m_objects.emplace(caller, std::make_shared<CAutomationApplication>(m_host)).first;
        m_watcher->addWatchedService(caller);
        // A caller that left before its first call was seen gets no object
        // that lives on.
        if (m_connection.interface() && !m_connection.interface()->isServiceRegistered(caller).value())
            QTimer::singleShot(0, this, [this, caller] { DropObject(caller); });
    }
    // Nothing starts the timer again, so after the first call only DropObject decides when a
    // silent program ends.
    m_everCalled = true;
    m_idle.stop();
    return it->second;
}

// Qt fills in the message parameter itself; it is not part of the method's bus signature. The
// shared pointer lasts to the end of the statement, so the object outlives a DropObject that runs
// during the call.
QString CAutomationServer::GetSamtrakVersion(const QDBusMessage& message) {
    return ToQString(ObjectOf(message)->GetSamtrakVersion());
}

QString CAutomationServer::GetSamtrakInfo(const QString& request, const QDBusMessage& message) {
    return ToQString(ObjectOf(message)->GetSamtrakInfo(FromQString(request)));
}

QString CAutomationServer::DoSamtrakExport(const QString& request, const QDBusMessage& message) {
    return ToQString(ObjectOf(message)->DoSamtrakExport(FromQString(request)));
}

void CAutomationServer::Release(const QDBusMessage& message) {
    // The object goes once the call's reply is on its way.
    const QString caller = message.service();
    QTimer::singleShot(0, this, [this, caller] { DropObject(caller); });
}

void CAutomationServer::DropObject(const QString& caller) {
    auto it = m_objects.find(caller);
    // A second drop is normal, for instance when a caller's connection closes between its Release
    // and the queued drop; returning here keeps the program's end from being asked for twice.
    if (it == m_objects.end()) return;
    m_watcher->removeWatchedService(caller);
    m_objects.erase(it);
    // IsSilent is asked at this moment, so a program the user works in stays open after its last
    // caller.
    if (m_objects.empty() && m_host.IsSilent()) m_host.CloseMainWindowQuiet();
}

void CAutomationServer::OnIdle() {
    if (m_everCalled || !m_objects.empty()) return;
    WriteTraceLog("Automation: inget anrop inom 30 sekunder, programmet avslutas.");
    m_host.CloseMainWindowQuiet();
}
