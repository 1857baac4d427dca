#pragma once

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QObject>
#include <QPair>
#include <QString>
#include <functional>
#include <memory>

class QTcpServer;
class QTcpSocket;

namespace testsupport {

struct HttpRequestSeen {
    QByteArray method;
    QByteArray target;                    // path and query as sent
    QMap<QByteArray, QByteArray> headers;  // names in lower case
    QByteArray header(const QByteArray &name) const { return headers.value(name.toLower()); }
    bool has(const QByteArray &name) const { return headers.contains(name.toLower()); }
};

struct HttpAnswer {
    int status = 200;
    QByteArray reason = "OK";
    QByteArray body;
    QList<QPair<QByteArray, QByteArray>> headers;
    bool silent = false;    // read the request, never answer
    bool hangUp = false;    // close the connection without a word
    int delayMs = 0;        // answer after this pause

    static HttpAnswer ok(const QByteArray &body)
    {
        HttpAnswer a;
        a.body = body;
        return a;
    }
    static HttpAnswer error(int status, const QByteArray &reason)
    {
        HttpAnswer a;
        a.status = status;
        a.reason = reason;
        a.body = reason;
        return a;
    }
};

// A small HTTP/1.1 server on 127.0.0.1, in the test's own thread: it works
// while the code under test runs its event loop. One answer per connection.
class HttpTestServer {
public:
    HttpTestServer();
    ~HttpTestServer();
    HttpTestServer(const HttpTestServer &) = delete;
    HttpTestServer &operator=(const HttpTestServer &) = delete;

    // "http://127.0.0.1:<port><path>"
    QString url(const QString &path = QStringLiteral("/")) const;

    // Chooses the answer of each request; by default 200 with "\"ok\"".
    std::function<HttpAnswer(const HttpRequestSeen &)> responder;
    QList<HttpRequestSeen> requests;

    // A port on which nobody listens (connections are refused).
    static quint16 closedPort();

private:
    void serve(QTcpSocket *socket);

    std::unique_ptr<QTcpServer> m_server;
    QObject m_context;
};

} // namespace testsupport
