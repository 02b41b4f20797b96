/*
 * Runs a small TLS server inside the test process and turns scripted answers into HTTP replies.
 * Start makes and loads a certificate, listens, and then has the process trust it. OnConnection
 * gathers a socket's bytes until SplitRequest finds a whole request, records it in requests and
 * hands it to Respond, which picks the answer by operation name. The test fills the answer maps
 * and reads requests while the socket callbacks use them without locks, so both must stay on the
 * server's thread. The functions at the end build JSON bodies for those answers.
 */
#include "HttpsTestServer.h"

#include <QFile>
#include <QHostAddress>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPointer>
#include <QProcess>
#include <QSslConfiguration>
#include <QSslServer>
#include <QSslSocket>
#include <QTimer>

#include "platform/CodePage.h"

namespace {

// The tests' texts are cp1252, like the program's.
QString FromTest(const std::string& text) { return QString::fromStdString(codepage::Cp1252ToUtf8(text)); }

QByteArray ReadFileBytes(const std::string& path) {
    QFile file(QString::fromStdString(path));
    // An unreadable file gives empty bytes, from which Start gets a null certificate or key and
    // reports the error.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Whether the buffer holds a whole request: the headers and as many body
// bytes as Content-Length says.
bool SplitRequest(const QByteArray& buffer, QByteArray& head, QByteArray& body) {
    // head and body are to be used only after a true return, since head is already set when the
    // body is still incomplete.
    const qsizetype end = buffer.indexOf("\r\n\r\n");
    if (end < 0) return false;
    head = buffer.left(end);
    qsizetype length = 0;
    for (const QByteArray& line : head.split('\n')) {
        const QByteArray trimmed = line.trimmed();
        // The 15 is the length of "content-length:", so "Content-Length: 42" leaves "42". Without
        // the header the length stays 0 and the request ends at the blank line.
        if (trimmed.toLower().startsWith("content-length:")) length = trimmed.mid(15).trimmed().toLongLong();
    }
    // The 4 is the blank line's "\r\n\r\n". With end at 100 and a length of 42, the buffer must
    // hold 146 bytes.
    if (buffer.size() < end + 4 + length) return false;
    body = buffer.mid(end + 4, length);
    return true;
}

}  // namespace

HttpsTestServer::HttpsTestServer() = default;

HttpsTestServer::~HttpsTestServer() {
    // The default TLS configuration outlives this object, so the certificate is taken out of it
    // here.
    Trust(false);
    if (m_server) m_server->close();
}

bool HttpsTestServer::Start(std::string& error) {
    const std::string key = m_folder.File("key.pem");
    const std::string certificate = m_folder.File("cert.pem");
    QProcess openssl;
    openssl.start("openssl", {"req", "-x509", "-newkey", "rsa:2048", "-nodes", "-keyout", QString::fromStdString(key),
                              "-out", QString::fromStdString(certificate), "-days", "2", "-subj", "/CN=127.0.0.1",
                              "-addext", "subjectAltName=IP:127.0.0.1,DNS:localhost"});
    // Blocks the calling thread for up to a minute. A program that cannot be started also ends
    // here, as waitForFinished then returns false.
    if (!openssl.waitForFinished(60000) || openssl.exitCode() != 0) {
        error = "openssl could not make the certificate: " + openssl.readAllStandardError().toStdString();
        return false;
    }
    m_certificate = QSslCertificate(ReadFileBytes(certificate), QSsl::Pem);
    m_key = QSslKey(ReadFileBytes(key), QSsl::Rsa, QSsl::Pem);
    if (m_certificate.isNull() || m_key.isNull()) {
        error = "the certificate or key cannot be read";
        return false;
    }
    m_server = std::make_unique<QSslServer>();
    QSslConfiguration configuration = QSslConfiguration::defaultConfiguration();
    configuration.setLocalCertificate(m_certificate);
    configuration.setPrivateKey(m_key);
    // The clients of the tests are not asked for a certificate of their own.
    configuration.setPeerVerifyMode(QSslSocket::VerifyNone);
    m_server->setSslConfiguration(configuration);
    QObject::connect(m_server.get(), &QTcpServer::pendingConnectionAvailable, m_server.get(), [this] {
        // Takes every waiting connection, as several may have arrived by the time the slot runs.
        while (m_server->hasPendingConnections())
            if (auto* socket = qobject_cast<QSslSocket*>(m_server->nextPendingConnection())) OnConnection(socket);
    });
    // Port 0 lets the system pick a free port, which Root reads back, so Root is of use only after
    // Start has succeeded.
    if (!m_server->listen(QHostAddress::LocalHost, 0)) {
        error = "cannot listen: " + m_server->errorString().toStdString();
        return false;
    }
    // Comes last, so that a failed Start leaves the process's authorities as they were.
    Trust(true);
    return true;
}

std::string HttpsTestServer::Root() const {
    return "https://127.0.0.1:" + std::to_string(m_server ? m_server->serverPort() : 0) + "/";
}

void HttpsTestServer::Trust(bool trusted) {
    if (m_certificate.isNull()) return;
    QSslConfiguration configuration = QSslConfiguration::defaultConfiguration();
    QList<QSslCertificate> authorities = configuration.caCertificates();
    // Removing first keeps the list at one copy however often Trust(true) is called, and one
    // Trust(false) is enough to undo it.
    authorities.removeAll(m_certificate);
    if (trusted) authorities.append(m_certificate);
    configuration.setCaCertificates(authorities);
    QSslConfiguration::setDefaultConfiguration(configuration);
}

void HttpsTestServer::Queue(const std::string& operation, const Answer& answer) {
    m_queued[operation].push_back(answer);
}

void HttpsTestServer::SetStanding(const std::string& operation, const Answer& answer) { m_standing[operation] = answer; }

void HttpsTestServer::OnConnection(QSslSocket* socket) {
    // Each connection has its own buffer, kept alive by the readyRead lambda that holds it.
    auto buffer = std::make_shared<QByteArray>();
    QObject::connect(socket, &QSslSocket::disconnected, socket, &QObject::deleteLater);
    QObject::connect(socket, &QSslSocket::readyRead, socket, [this, socket, buffer] {
        buffer->append(socket->readAll());
        QByteArray head;
        QByteArray body;
        // A request may arrive in several pieces; until it is whole the bytes stay in the buffer
        // for the next readyRead.
        if (!SplitRequest(*buffer, head, body)) return;
        buffer->clear();
        Request request;
        // The request line "POST /api HTTP/1.1" splits into three words, and the second is the
        // path.
        const QList<QByteArray> words = head.left(head.indexOf('\r')).split(' ');
        request.path = words.size() > 1 ? words[1].toStdString() : std::string();
        request.body = body.toStdString();
        const QJsonDocument json = QJsonDocument::fromJson(body);
        // A body that is not a JSON object gives an empty operation, which is recorded and looked
        // up like the others.
        request.operation = json.object().value(u"operation").toString().toStdString();
        // Recorded before the answer is sent, so delayed and dropped requests count too.
        requests.push_back(request);
        Respond(socket, request);
    });
}

void HttpsTestServer::Respond(QSslSocket* socket, const Request& request) {
    Answer answer;
    bool found = false;
    if (auto it = m_queued.find(request.operation); it != m_queued.end() && !it->second.empty()) {
        answer = it->second.front();
        // Used up when the request arrives, not when the delay ends, so a second request during
        // the delay gets the next answer.
        it->second.erase(it->second.begin());
        found = true;
    } else if (auto standing = m_standing.find(request.operation); standing != m_standing.end()) {
        answer = standing->second;
        found = true;
    }
    if (!found) answer.status = 404;
    // The socket may be deleted during the delay, when a client gives up and disconnects; the
    // guarded pointer is then null.
    QPointer<QSslSocket> guarded(socket);
    auto send = [guarded, answer] {
        if (!guarded) return;
        if (answer.drop) {
            guarded->abort();
            guarded->deleteLater();
            return;
        }
        const QByteArray body = QByteArray::fromStdString(answer.json);
        QByteArray reply = "HTTP/1.1 " + QByteArray::number(answer.status) +
                           (answer.status == 200 ? " OK" : " Error") +
                           "\r\nContent-Type: application/json; charset=utf-8\r\nContent-Length: " +
                           QByteArray::number(body.size()) + "\r\nConnection: close\r\n\r\n" + body;
        guarded->write(reply);
        // Closes after the pending reply has been written, unlike abort above, which discards it.
        guarded->disconnectFromHost();
    };
    if (answer.delayMs > 0) {
        // The delay applies to a drop as well. With the socket as context, the timer's call is
        // cancelled if the socket is deleted first.
        QTimer::singleShot(answer.delayMs, socket, send);
    } else {
        send();
    }
}

std::string VersionAnswer(const std::string& version) {
    return QJsonDocument(QJsonObject{{"result", 0}, {"version", FromTest(version)}})
        .toJson(QJsonDocument::Compact)
        .toStdString();
}

std::string LinkAnswer(const std::string& link) {
    return QJsonDocument(QJsonObject{{"result", 0}, {"singleUseLink", FromTest(link)}})
        .toJson(QJsonDocument::Compact)
        .toStdString();
}

std::string CustomersAnswer(const std::vector<std::vector<std::string>>& customers) {
    QJsonArray items;
    // Each row must hold at least three strings, as the indexes are not checked. No rows give an
    // empty "customers" array with result 0.
    for (const std::vector<std::string>& c : customers)
        items.append(QJsonObject{{"customerGuid", FromTest(c[0])},
                                 {"customerName", FromTest(c[1])},
                                 {"customerOrgNo", FromTest(c[2])}});
    return QJsonDocument(QJsonObject{{"result", 0}, {"customers", items}}).toJson(QJsonDocument::Compact).toStdString();
}

std::string ResultAnswer(int code) {
    // Carries the code alone: ResultAnswer(5) gives {"result":5}.
    return QJsonDocument(QJsonObject{{"result", code}}).toJson(QJsonDocument::Compact).toStdString();
}
