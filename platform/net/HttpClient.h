#pragma once

#include <db/Error.h>

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QUrl>

class QNetworkAccessManager;

namespace net {

// Installation settings of the web-service client. Nothing is built in; the
// password stays in memory and never goes into a log or an error text.
struct HttpSettings {
    static constexpr int kDefaultTimeoutMs = 15000;

    QString usuario;   // empty: no authentication
    QString senha;
    int timeoutMs = kDefaultTimeoutMs;

    // QSettings organisation "NORTA", application "Compras": web/usuario,
    // web/senha, web/tempo_limite_ms. NORTA_WEB_USUARIO and NORTA_WEB_SENHA,
    // when set and not empty, replace the setting of the same name.
    static HttpSettings load();
};

// A request that did not bring an answer worth reading. The text names the
// address (without user information) and the cause, never a credential.
class HttpError : public db::Exception {
public:
    enum class Kind {
        Network,  // invalid address, refused, unreachable, broken connection
        Status,   // the server answered with an HTTP error (or an unfollowed redirect)
        Timeout,  // no complete answer within the time limit
        Busy      // asked while another request was still waiting
    };

    HttpError(Kind kind, QString message, int httpStatus = 0)
        : db::Exception(std::move(message)), m_kind(kind), m_status(httpStatus) {}
    Kind kind() const noexcept { return m_kind; }
    int httpStatus() const noexcept { return m_status; }

private:
    Kind m_kind;
    int m_status;
};

struct HttpResponse {
    int status = 0;
    QByteArray body;
    QByteArray contentType;
    // The body as text, in the charset the content type names (UTF-8 otherwise).
    QString text() const;
};

// Synchronous HTTP on the user-interface thread, as the forms expect: get()
// returns the answer or throws HttpError.
//
// While it waits, a local event loop runs that leaves out user input: windows
// keep painting and timers keep firing, but mouse, keyboard and close requests
// wait in the queue until the answer is in (like the blocking client the forms
// were written for), so no window's click or key handler runs in the middle of
// the caller's handler. A request started from inside that wait (a timer, a
// queued call) throws HttpError(Busy) instead of nesting a second loop.
// Objects passed to deleteLater() before the wait are not deleted during it.
//
// Requests send "Accept: text/html, */*", the content type "text/html" and
// the user agent "Mozilla/3.0 (compatible; Indy Library)"; with a user name
// in the settings they carry basic authentication from the first request on.
// Cookies the server sets are kept by the client and sent back. Redirects are
// followed only within the same scheme, host and port, so the credentials
// never travel to another server.
class HttpClient : public QObject {
    Q_OBJECT
public:
    explicit HttpClient(QObject *parent = nullptr);
    ~HttpClient() override;

    HttpResponse get(const QUrl &url, const HttpSettings &settings);
    HttpResponse get(const QUrl &url) { return get(url, HttpSettings::load()); }

    // The module's client, kept (with its cookies) until the application object goes.
    static HttpClient &shared();
    // True while some client waits for an answer.
    static bool waiting();

private:
    QNetworkAccessManager *m_manager;
};

} // namespace net
