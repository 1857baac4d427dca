/*
 * Performs blocking HTTP GETs for the forms. Settings come from QSettings, with environment
 * overrides. get() checks the address and builds a request with fixed headers and optional basic
 * authentication, then waits in a local event loop that a timer bounds. The file-wide flag
 * g_waiting marks that wait, so a nested call is refused. The reply is checked in order for
 * timeout, HTTP error status, network error and leftover 3xx before the body and content type are
 * returned, and HttpResponse::text() decodes the body by its declared charset.
 */
#include "HttpClient.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QLocale>
#include <QNetworkAccessManager>
#include <QNetworkCookieJar>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <QSettings>
#include <QStringDecoder>
#include <QTimer>
#include <memory>

namespace net {

namespace {

// Shared by every client rather than held per instance, so only one wait runs at a time in the
// module.
bool g_waiting = false;

// Only for the text of errors: the address as a person would read it, without
// user name or password.
QString shown(const QUrl &url) { return url.toDisplayString(QUrl::RemoveUserInfo); }

// Common Qt error codes map to fixed causes. Any other code uses Qt's own text, with the address
// shortened and the password masked.
QString networkCause(const QNetworkReply &reply)
{
    switch (reply.error()) {
    case QNetworkReply::ConnectionRefusedError: return QStringLiteral("conexão recusada");
    case QNetworkReply::HostNotFoundError: return QStringLiteral("servidor não encontrado");
    case QNetworkReply::RemoteHostClosedError: return QStringLiteral("o servidor encerrou a conexão");
    case QNetworkReply::TimeoutError: return QStringLiteral("tempo de conexão esgotado");
    case QNetworkReply::SslHandshakeFailedError: return QStringLiteral("falha na conexão segura (TLS)");
    case QNetworkReply::InsecureRedirectError:
        return QStringLiteral("o servidor redirecionou para outro endereço");
    case QNetworkReply::TooManyRedirectsError: return QStringLiteral("redirecionamentos demais");
    case QNetworkReply::NetworkSessionFailedError:
    case QNetworkReply::TemporaryNetworkFailureError: return QStringLiteral("rede indisponível");
    case QNetworkReply::ProtocolUnknownError:
    case QNetworkReply::ProtocolFailure: return QStringLiteral("resposta inválida do servidor");
    default: break;
    }
    // Qt's own text may quote the full address; keep user information out of it.
    QString text = reply.errorString();
    const QUrl url = reply.request().url();
    text.replace(url.toString(), shown(url));
    if (!url.password().isEmpty()) text.replace(url.password(), QStringLiteral("***"));
    return text;
}

// Ends the request when it leaves get(), whatever way it leaves.
struct ReplyDeleter {
    void operator()(QNetworkReply *reply) const
    {
        // An unfinished reply is aborted before deletion, so no transfer outlives the request.
        if (!reply->isFinished()) reply->abort();
        delete reply;
    }
};

} // namespace

HttpSettings HttpSettings::load()
{
    HttpSettings s;
    const QSettings st(QStringLiteral("NORTA"), QStringLiteral("Compras"));
    s.usuario = st.value(QStringLiteral("web/usuario")).toString();
    s.senha = st.value(QStringLiteral("web/senha")).toString();
    bool ok = false;
    const int ms = st.value(QStringLiteral("web/tempo_limite_ms")).toInt(&ok);
    // Zero, negative or non-numeric values keep the default of 15000 ms.
    if (ok && ms > 0) s.timeoutMs = ms;

    // Environment variables are read after the settings, so they win whenever they are not empty.
    const QString usuario = qEnvironmentVariable("NORTA_WEB_USUARIO");
    if (!usuario.isEmpty()) s.usuario = usuario;
    const QString senha = qEnvironmentVariable("NORTA_WEB_SENHA");
    if (!senha.isEmpty()) s.senha = senha;
    return s;
}

QString HttpResponse::text() const
{
    // Content-Type: text/html; charset=ISO-8859-1
    const qsizetype at = contentType.toLower().indexOf("charset=");
    // The position found in the lowered copy also indexes the original, because lowering keeps the
    // length. Example: "text/html; charset=\"ISO-8859-1\"; x" yields ISO-8859-1 after cutting at
    // ';', trimming and stripping the quotes. An unknown name falls back to UTF-8.
    if (at >= 0) {
        QByteArray charset = contentType.mid(at + 8);
        const qsizetype end = charset.indexOf(';');
        if (end >= 0) charset.truncate(end);
        charset = charset.trimmed();
        if (charset.size() > 1 && charset.startsWith('"') && charset.endsWith('"'))
            charset = charset.mid(1, charset.size() - 2);
        QStringDecoder decoder(charset.constData());
        if (decoder.isValid()) return decoder.decode(body);
    }
    return QString::fromUtf8(body);
}

HttpClient::HttpClient(QObject *parent)
    : QObject(parent), m_manager(new QNetworkAccessManager(this))
{
    // The jar is parented to the manager, so its cookies live exactly as long as this client.
    m_manager->setCookieJar(new QNetworkCookieJar(m_manager));
    // Same-origin redirects keep the Authorization header from reaching another host.
    m_manager->setRedirectPolicy(QNetworkRequest::SameOriginRedirectPolicy);
}

HttpClient::~HttpClient() = default;

HttpClient &HttpClient::shared()
{
    // QPointer resets if the application object deletes the client, so the next call creates a new
    // client with no cookies.
    static QPointer<HttpClient> client;
    if (!client) client = new HttpClient(QCoreApplication::instance());
    return *client;
}

bool HttpClient::waiting() { return g_waiting; }

HttpResponse HttpClient::get(const QUrl &url, const HttpSettings &settings)
{
    // Checked first, so a call made from inside another get()'s wait never opens a second nested
    // loop.
    if (g_waiting)
        throw HttpError(HttpError::Kind::Busy,
                        QStringLiteral("Aguarde o fim da comunicação em andamento com o servidor."));
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || url.host().isEmpty() || (scheme != QLatin1String("http") && scheme != QLatin1String("https")))
        throw HttpError(HttpError::Kind::Network, QStringLiteral("Endereço inválido: \"%1\".").arg(shown(url)));
    // Without a QCoreApplication no event loop can deliver the reply.
    if (!QCoreApplication::instance())
        throw HttpError(HttpError::Kind::Network,
                        QStringLiteral("Sem aplicação em execução para comunicar com %1.").arg(shown(url)));

    QNetworkRequest request(url);
    request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("text/html"));
    request.setRawHeader(QByteArrayLiteral("Accept"), QByteArrayLiteral("text/html, */*"));
    request.setHeader(QNetworkRequest::UserAgentHeader, QByteArrayLiteral("Mozilla/3.0 (compatible; Indy Library)"));
    if (!settings.usuario.isEmpty()) {
        // Sent with the first request, as the service expects, not after a 401.
        const QByteArray pair = settings.usuario.toUtf8() + ':' + settings.senha.toUtf8();
        request.setRawHeader(QByteArrayLiteral("Authorization"), QByteArrayLiteral("Basic ") + pair.toBase64());
    }

    // A non-positive limit in the settings falls back to the default.
    const int timeoutMs = settings.timeoutMs > 0 ? settings.timeoutMs : HttpSettings::kDefaultTimeoutMs;
    std::unique_ptr<QNetworkReply, ReplyDeleter> reply(m_manager->get(request));
    QEventLoop loop;
    QTimer deadline;
    deadline.setSingleShot(true);
    bool timedOut = false;
    // Both connections target the local loop, and whichever fires first ends the wait.
    connect(reply.get(), &QNetworkReply::finished, &loop, &QEventLoop::quit);
    // The timeout is recorded before aborting, because abort() also emits finished and the outcome
    // must read as Timeout rather than a network error.
    connect(&deadline, &QTimer::timeout, &loop, [&] {
        timedOut = true;
        reply->abort();  // emits finished
        loop.quit();
    });
    deadline.start(timeoutMs);
    // A reply that is already finished skips the loop and never sets g_waiting.
    if (!reply->isFinished()) {
        g_waiting = true;
        // The guard clears g_waiting even if exec() unwinds by an exception.
        struct Reset {
            ~Reset() { g_waiting = false; }
        } reset;
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    }
    deadline.stop();

    // Example: 15000 ms is shown as 15 in the current locale's number format.
    if (timedOut)
        throw HttpError(HttpError::Kind::Timeout, QStringLiteral("O servidor %1 não respondeu em %2 segundos.")
                                                      .arg(shown(url), QLocale().toString(timeoutMs / 1000.0)));
    // Status is 0 when no HTTP answer arrived, so the status checks fall through to the network
    // error test.
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    // Checked before error() because Qt also reports an error for 4xx and 5xx answers, and the
    // status code says more.
    if (status >= 400) {
        const QString reason = QString::fromUtf8(reply->attribute(QNetworkRequest::HttpReasonPhraseAttribute).toByteArray());
        throw HttpError(HttpError::Kind::Status,
                        // One pass of arg(): an address may hold "%2" of its own.
                        QStringLiteral("O servidor %1 respondeu com o código HTTP %2%3.")
                            .arg(shown(url), QString::number(status),
                                 reason.isEmpty() ? QString() : QStringLiteral(" (%1)").arg(reason)),
                        status);
    }
    if (reply->error() != QNetworkReply::NoError)
        throw HttpError(HttpError::Kind::Network, QStringLiteral("Falha na comunicação com o servidor %1: %2.")
                                                      .arg(shown(url), networkCause(*reply)),
                        status);
    // Reached for a redirect that was not followed, such as a 302 to another host under the
    // same-origin policy.
    if (status >= 300)
        throw HttpError(HttpError::Kind::Status,
                        QStringLiteral("O servidor %1 respondeu com o código HTTP %2 sem o conteúdo pedido.")
                            .arg(shown(url), QString::number(status)),
                        status);

    HttpResponse response;
    response.status = status;
    response.body = reply->readAll();
    response.contentType = reply->header(QNetworkRequest::ContentTypeHeader).toByteArray();
    return response;
}

} // namespace net
