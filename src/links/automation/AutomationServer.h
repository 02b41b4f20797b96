// CAutomationServer: the program's automation object on the session bus.
// The name "XELDSamtrak.Application" is offered with the object
// "/XELDSamtrak/Application", interface "XELDSamtrak.Application":
//   GetSamtrakVersion() -> s      dispatch id 1
//   GetSamtrakInfo(s) -> s        dispatch id 2
//   DoSamtrakExport(s) -> s       dispatch id 3
//   Release()
// Texts cross the bus as UTF-8 and are cp1252 inside; the replies are
// CAutomationApplication's.
//
// One object per caller: a caller's bus connection gets its object at its
// first call, and loses it at Release() or when the connection leaves the
// bus (its lock then goes too). When the last object is gone and the
// program runs silently, the main window is closed quietly, which ends the
// program. A program started for automation that gets no call within
// kAutomationIdleMs also ends that way.
#pragma once

#include <QDBusConnection>
#include <QObject>
#include <QString>
#include <QTimer>

#include <map>
#include <memory>

class CAutomationApplication;
class CAutomationHost;
class QDBusMessage;
class QDBusServiceWatcher;

inline constexpr const char* kAutomationServiceName = "XELDSamtrak.Application";
inline constexpr const char* kAutomationObjectPath = "/XELDSamtrak/Application";
inline constexpr const char* kAutomationInterface = "XELDSamtrak.Application";
inline constexpr int kAutomationIdleMs = 30000;

class CAutomationServer : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "XELDSamtrak.Application")
public:
    // automationStart: the program was started for automation only (the
    // idle end applies).
    CAutomationServer(CAutomationHost& host, const QDBusConnection& connection, bool automationStart,
                      QObject* parent = nullptr);
    ~CAutomationServer() override;

    // Registers the object and asks for the name; false (nothing served,
    // a trace line written) when either cannot be had.
    bool Start();
    int ObjectCount() const { return static_cast<int>(m_objects.size()); }
    // The wait for a first call (kAutomationIdleMs); tests shorten it.
    void SetIdleInterval(int ms) { m_idle.setInterval(ms); }

public Q_SLOTS:
    QString GetSamtrakVersion(const QDBusMessage& message);
    QString GetSamtrakInfo(const QString& request, const QDBusMessage& message);
    QString DoSamtrakExport(const QString& request, const QDBusMessage& message);
    void Release(const QDBusMessage& message);

private:
    // The caller's object, made at its first call; shared, so that a call
    // running when its caller leaves keeps it to its end.
    std::shared_ptr<CAutomationApplication> ObjectOf(const QDBusMessage& message);
    void DropObject(const QString& caller);
    void OnIdle();

    CAutomationHost& m_host;
    QDBusConnection m_connection;
    bool m_automationStart = false;
    bool m_registered = false;
    bool m_everCalled = false;
    std::map<QString, std::shared_ptr<CAutomationApplication>> m_objects;
    QDBusServiceWatcher* m_watcher = nullptr;
    QTimer m_idle;
};
