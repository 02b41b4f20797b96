// One running copy of the program per user. The first start listens on a
// local socket named from the main window's class name and the user; a
// later start connects to it. Only a listening process counts: a socket
// file left behind by a process that died is removed and taken over.
//
// The one message on the socket is the frame's "bring to front" (2353),
// sent as its number on a line.
#pragma once

#include <QObject>
#include <QString>

#include <functional>
#include <memory>

#include "platform/CString.h"

class QLocalServer;

// The socket's name for a class name (the characters a socket name may not
// hold become '_'), the user and the user's settings folder (a home of its
// own, as the tests make, is a user of its own).
QString SingleInstanceName(const CString& className, const CString& settingsFolder);

class CSingleInstance : public QObject {
    Q_OBJECT
public:
    explicit CSingleInstance(const QString& name, QObject* parent = nullptr);
    ~CSingleInstance() override;

    // Whether another running copy listens on the name.
    bool IsOtherRunning() const;
    // Sends the running copy the message; false when none took it.
    bool SendToRunning(int message) const;
    // Listens on the name (a dead copy's socket is taken over); false when
    // another copy listens or the socket cannot be made.
    bool Listen();
    bool IsListening() const;

signals:
    // A later start sent the message.
    void messageReceived(int message);

private:
    QString m_name;
    std::unique_ptr<QLocalServer> m_server;
};
