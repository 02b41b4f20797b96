// A local HTTPS server for the online services' tests: it listens on
// 127.0.0.1 with a certificate the test makes with openssl, which is added
// to the process's trusted certificates, and answers each operation of the
// services from a script: a JSON answer, after a delay, or by dropping the
// connection. It runs on the thread that made it (the GUI thread of the
// tests), so it answers while that thread runs an event loop.
#pragma once

#include <QByteArray>
#include <QSslCertificate>
#include <QSslKey>
#include <QString>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "TempFolder.h"

class QSslServer;
class QSslSocket;

class HttpsTestServer {
public:
    struct Answer {
        std::string json;       // the body of a 200 answer
        int delayMs = 0;        // answered this late
        bool drop = false;      // the connection is closed without an answer
        int status = 200;
    };
    struct Request {
        std::string path;
        std::string body;       // as received (UTF-8 JSON)
        std::string operation;
    };

    HttpsTestServer();
    ~HttpsTestServer();
    HttpsTestServer(const HttpsTestServer&) = delete;
    HttpsTestServer& operator=(const HttpsTestServer&) = delete;

    // False (with the reason) when the certificate or the listening socket
    // cannot be made.
    bool Start(std::string& error);
    // "https://127.0.0.1:<port>/"
    std::string Root() const;
    // The next request of the operation gets this answer; without one the
    // operation's standing answer, else a 404.
    void Queue(const std::string& operation, const Answer& answer);
    void SetStanding(const std::string& operation, const Answer& answer);

    // Trusts the server's certificate in the process (done by Start) or not.
    void Trust(bool trusted);

    std::vector<Request> requests;

private:
    void OnConnection(QSslSocket* socket);
    void Respond(QSslSocket* socket, const Request& request);

    TempFolder m_folder;
    std::unique_ptr<QSslServer> m_server;
    QSslCertificate m_certificate;
    QSslKey m_key;
    std::map<std::string, std::vector<Answer>> m_queued;
    std::map<std::string, Answer> m_standing;
};

// The JSON answers of the services.
std::string VersionAnswer(const std::string& version);
std::string LinkAnswer(const std::string& link);
// Customers as (guid, name, orgNo).
std::string CustomersAnswer(const std::vector<std::vector<std::string>>& customers);
std::string ResultAnswer(int code);
