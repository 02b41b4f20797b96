/*
 * Uses one local socket both as the sign that a copy is running and as the channel to it. Listen
 * probes the name by connecting and takes it over only when nobody answers. SendToRunning writes a
 * number and a newline, which the listener's read handler parses and emits as messageReceived.
 * Both sides must use the same name, so SingleInstanceName has to give the same result in each
 * start.
 */
#include "shell/frame/SingleInstance.h"

#include <unistd.h>

#include <QCryptographicHash>
#include <QLocalServer>
#include <QLocalSocket>

#include "uiframework/text/QtText.h"

namespace {

// How long a start waits for the running copy to answer.
constexpr int kConnectWaitMs = 1000;

}  // namespace

QString SingleInstanceName(const CString& className, const CString& settingsFolder) {
    QString name = ToQString(className);
    for (QChar& c : name)
        if (!c.isLetterOrNumber() && c != u'_' && c != u'-') c = u'_';
    // The folder enters as the first 12 hex digits of its hash, which keeps the name short and
    // free of path separators.
    const QByteArray folder(settingsFolder.c_str(), settingsFolder.GetLength());
    const QByteArray hash = QCryptographicHash::hash(folder, QCryptographicHash::Sha1).toHex().left(12);
    return QStringLiteral("samtrak%1-%2-%3")
        .arg(name)
        .arg(static_cast<qulonglong>(getuid()))
        .arg(QString::fromLatin1(hash));
}

CSingleInstance::CSingleInstance(const QString& name, QObject* parent) : QObject(parent), m_name(name) {}

CSingleInstance::~CSingleInstance() = default;

bool CSingleInstance::IsOtherRunning() const {
    QLocalSocket socket;
    socket.connectToServer(m_name);
    const bool running = socket.waitForConnected(kConnectWaitMs);
    socket.abort();
    return running;
}

bool CSingleInstance::SendToRunning(int message) const {
    QLocalSocket socket;
    socket.connectToServer(m_name);
    if (!socket.waitForConnected(kConnectWaitMs)) return false;
    socket.write(QByteArray::number(message) + '\n');
    const bool sent = socket.waitForBytesWritten(kConnectWaitMs);
    socket.disconnectFromServer();
    // Waiting on an already unconnected socket would only give a warning, so the state is checked
    // first.
    if (socket.state() != QLocalSocket::UnconnectedState) socket.waitForDisconnected(kConnectWaitMs);
    return sent;
}

bool CSingleInstance::Listen() {
    if (IsListening()) return true;
    // The probe must come before removeServer, which would otherwise take the name from a living
    // copy.
    if (IsOtherRunning()) return false;
    // Nobody answers: a socket file still there was left by a dead copy.
    QLocalServer::removeServer(m_name);
    m_server = std::make_unique<QLocalServer>();
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    if (!m_server->listen(m_name)) {
        m_server.reset();
        return false;
    }
    connect(m_server.get(), &QLocalServer::newConnection, this, [this] {
        while (QLocalSocket* socket = m_server->nextPendingConnection()) {
            connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
            connect(socket, &QLocalSocket::readyRead, this, [this, socket] {
                // Only complete lines are read; a partial one stays buffered until the next
                // readyRead. Lines that are not integers are dropped.
                while (socket->canReadLine()) {
                    bool ok = false;
                    const int message = socket->readLine().trimmed().toInt(&ok);
                    if (ok) emit messageReceived(message);
                }
            });
        }
    });
    return true;
}

bool CSingleInstance::IsListening() const { return m_server && m_server->isListening(); }
