/*
 * Runs an HTTP server on a loopback port picked by the system, in the test's own thread, for the
 * client tests. Each connection is buffered until the blank line that ends the headers, then
 * parsed into an HttpRequestSeen, appended to requests, and answered from the HttpAnswer that
 * responder returns. That answer is a response followed by a close, an abort, a delayed reply, or
 * silence. The slots are tied to m_context, so they are disconnected once it is destroyed.
 * closedPort supplies a port with no listener.
 */
#include "HttpTestServer.h"

#include <QHostAddress>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <stdexcept>

namespace testsupport {

namespace {

// Fails only when the request line has fewer than two words. Header names are stored in lower
// case, lines without a colon or starting with one are skipped, and any body is ignored.
bool parse(const QByteArray &head, HttpRequestSeen &out)
{
    const QList<QByteArray> lines = head.split('\n');
    const QList<QByteArray> first = lines.value(0).trimmed().split(' ');
    if (first.size() < 2) return false;
    out.method = first[0];
    out.target = first[1];
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const QByteArray line = lines[i].trimmed();
        const qsizetype colon = line.indexOf(':');
        if (colon > 0) out.headers.insert(line.left(colon).trimmed().toLower(), line.mid(colon + 1).trimmed());
    }
    return true;
}

// For status 404 with reason "Not Found" the first line is "HTTP/1.1 404 Not Found".
// Content-Length and "Connection: close" are always sent, and disconnecting after the write ends
// each exchange.
void answer(QTcpSocket *socket, const HttpAnswer &a)
{
    if (a.hangUp) {
        socket->abort();
        return;
    }
    QByteArray out = "HTTP/1.1 " + QByteArray::number(a.status) + ' ' + a.reason + "\r\n";
    out += "Content-Length: " + QByteArray::number(a.body.size()) + "\r\n";
    out += "Connection: close\r\n";
    for (const auto &[name, value] : a.headers) out += name + ": " + value + "\r\n";
    out += "\r\n" + a.body;
    socket->write(out);
    socket->disconnectFromHost();
}

} // namespace

HttpTestServer::HttpTestServer() : m_server(std::make_unique<QTcpServer>())
{
    responder = [](const HttpRequestSeen &) { return HttpAnswer::ok("\"ok\""); };
    // Port 0 lets the system choose a free port, which url() then reads back.
    if (!m_server->listen(QHostAddress::LocalHost, 0))
        throw std::runtime_error("test HTTP server cannot listen: " + m_server->errorString().toStdString());
    QObject::connect(m_server.get(), &QTcpServer::newConnection, &m_context, [this] {
        while (QTcpSocket *socket = m_server->nextPendingConnection()) serve(socket);
    });
}

HttpTestServer::~HttpTestServer() = default;

QString HttpTestServer::url(const QString &path) const
{
    return QStringLiteral("http://127.0.0.1:%1%2").arg(m_server->serverPort()).arg(path);
}

// Opens a listener to learn a free port, then closes it, so nothing listens there when the port is
// returned.
quint16 HttpTestServer::closedPort()
{
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost, 0);
    const quint16 port = probe.serverPort();
    probe.close();
    return port;
}

void HttpTestServer::serve(QTcpSocket *socket)
{
    // Making the server the socket's parent frees every socket together with the server.
    socket->setParent(m_server.get());
    auto buffer = std::make_shared<QByteArray>();
    QObject::connect(socket, &QTcpSocket::readyRead, &m_context, [this, socket, buffer] {
        // Once the headers have been seen the socket counts as answered, and any later data is
        // ignored: one request per connection.
        if (socket->property("answered").toBool()) return;
        *buffer += socket->readAll();
        const qsizetype end = buffer->indexOf("\r\n\r\n");
        if (end < 0) return;
        socket->setProperty("answered", true);
        HttpRequestSeen request;
        // A malformed request line is dropped without being recorded, and the socket is aborted.
        if (!parse(buffer->left(end), request)) {
            socket->abort();
            return;
        }
        requests.append(request);
        const HttpAnswer a = responder(request);
        if (a.silent) return;
        if (a.delayMs > 0)
            QTimer::singleShot(a.delayMs, socket, [socket, a] { answer(socket, a); });
        else
            answer(socket, a);
    });
}

} // namespace testsupport
