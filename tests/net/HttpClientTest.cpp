/*
 * Tests net::HttpClient against the local HttpTestServer, and HttpSettings::load against the
 * settings file and the environment. The fixture clears the web settings before and after each
 * test, so credentials written by one test never reach the next. The server records every request
 * it receives and answers with whatever its responder returns. The cases cover the fixed headers
 * and basic authentication, omitting credentials when there is no user name, the kind and wording
 * of errors, refusing addresses that are not http, cookies, decoding by charset, and the event
 * loop during a wait, where a nested request is refused as Busy.
 */
#include "HttpTestServer.h"
#include "WebSettings.h"

#include <net/HttpClient.h>

#include <QSettings>
#include <QTimer>
#include <QVariant>
#include <gtest/gtest.h>
#include <optional>

using net::HttpClient;
using net::HttpError;
using net::HttpSettings;
using testsupport::HttpAnswer;
using testsupport::HttpRequestSeen;
using testsupport::HttpTestServer;

namespace {

class HttpClientTest : public ::testing::Test {
protected:
    void SetUp() override { testsupport::clearWebSettings(); }
    void TearDown() override { testsupport::clearWebSettings(); }

    HttpTestServer server;
    HttpClient client;
};

TEST_F(HttpClientTest, SendsTheHeadersOfTheServiceAndBasicAuthenticationFromTheSettings)
{
    // The colon and the accented letters check that "user:password" is encoded as UTF-8 before
    // base64, with the colon inside the password left as it is.
    const QString senha = QStringLiteral("s3nh@:Çé");
    testsupport::setWebSettings(QStringLiteral("comprador.web"), senha);
    server.responder = [](const HttpRequestSeen &) { return HttpAnswer::ok("\"abc\""); };

    const net::HttpResponse r = client.get(QUrl(server.url(QStringLiteral("/api/link/42?x=1"))));

    EXPECT_EQ(r.status, 200);
    EXPECT_EQ(r.text(), QStringLiteral("\"abc\""));
    ASSERT_EQ(server.requests.size(), 1);
    const HttpRequestSeen &seen = server.requests[0];
    EXPECT_EQ(seen.method, "GET");
    EXPECT_EQ(seen.target, "/api/link/42?x=1");
    EXPECT_EQ(seen.header("Accept"), "text/html, */*");
    EXPECT_EQ(seen.header("User-Agent"), "Mozilla/3.0 (compatible; Indy Library)");
    EXPECT_EQ(seen.header("Content-Type"), "text/html");
    // Expected value: "Basic " followed by the base64 of "comprador.web:" plus the password in
    // UTF-8.
    EXPECT_EQ(seen.header("Authorization"), "Basic " + (QStringLiteral("comprador.web:") + senha).toUtf8().toBase64());
}

TEST_F(HttpClientTest, WithoutAUserNameNoCredentialsAreSent)
{
    // A password alone does not make a login.
    testsupport::setWebSettings(QString(), QStringLiteral("sobrou"));
    // No responder is set here, so the server's default answer applies; only the request's headers
    // matter.
    client.get(QUrl(server.url()));
    ASSERT_EQ(server.requests.size(), 1);
    EXPECT_FALSE(server.requests[0].has("Authorization"));
}

TEST_F(HttpClientTest, FailuresBecomeHttpErrorsThatNeverQuoteTheCredentials)
{
    const QString senha = QStringLiteral("segredo-ultra-7");
    // Both the plain and the base64 form of the credentials are searched for in every error
    // message.
    const QByteArray basic = QByteArray("operador:segredo-ultra-7").toBase64();
    struct Case {
        const char *name;
        HttpAnswer answer;
        bool refused;
        HttpError::Kind kind;
        int status;
    };
    HttpAnswer semResposta;
    // A silent server reads the request and never replies; with the limit of 300 given below, this
    // case ends as a Timeout.
    semResposta.silent = true;
    HttpAnswer desligou;
    // hangUp aborts the socket before anything is written, which the client sees as a network
    // error.
    desligou.hangUp = true;
    HttpAnswer pedeLogin = HttpAnswer::error(401, "Unauthorized");
    pedeLogin.headers = {{"WWW-Authenticate", "Basic realm=\"cotacao\""}};
    const Case cases[] = {
        {"server error", HttpAnswer::error(500, "Internal Server Error"), false, HttpError::Kind::Status, 500},
        {"not found", HttpAnswer::error(404, "Not Found"), false, HttpError::Kind::Status, 404},
        {"credentials refused", pedeLogin, false, HttpError::Kind::Status, 401},
        {"never answers", semResposta, false, HttpError::Kind::Timeout, 0},
        {"hangs up", desligou, false, HttpError::Kind::Network, 0},
        {"nobody listens", {}, true, HttpError::Kind::Network, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        testsupport::setWebSettings(QStringLiteral("operador"), senha, 300);
        // c is captured by reference; it stays valid because the request finishes inside this
        // iteration.
        server.responder = [&](const HttpRequestSeen &) { return c.answer; };
        // "%2F" in the address must come out as it is, not as a placeholder of the message.
        const QString url = c.refused ? QStringLiteral("http://127.0.0.1:%1/api/x%2Fy").arg(HttpTestServer::closedPort())
                                      : server.url(QStringLiteral("/api/x%2Fy"));
        try {
            client.get(QUrl(url));
            ADD_FAILURE() << "no error";
        } catch (const HttpError &e) {
            EXPECT_EQ(e.kind(), c.kind) << e.what();
            EXPECT_EQ(e.httpStatus(), c.status) << e.what();
            // Network and timeout failures carry status 0, so only HTTP statuses are searched for
            // in the text.
            if (c.status) {
                EXPECT_TRUE(e.message().contains(QString::number(c.status))) << e.what();
            }
            EXPECT_TRUE(e.message().contains(QStringLiteral("127.0.0.1"))) << e.what();
            EXPECT_TRUE(e.message().contains(QStringLiteral("/api/x%2Fy"))) << e.what();
            EXPECT_FALSE(e.message().contains(senha)) << e.what();
            EXPECT_FALSE(e.message().contains(QString::fromLatin1(basic))) << e.what();
        }
        // waiting() must be false again after each failure, or every later request would be
        // refused as Busy.
        EXPECT_FALSE(HttpClient::waiting());
    }
}

TEST_F(HttpClientTest, AddressesOtherThanHttpAreRefusedBeforeAnythingIsSent)
{
    // The cases are an empty address, another scheme, an http address with no host, and a bare
    // file name; each must fail as Network without reaching the server.
    for (const char *url : {"", "ftp://127.0.0.1/x", "http:///semservidor", "arquivo.txt"}) {
        SCOPED_TRACE(url);
        try {
            client.get(QUrl(QString::fromLatin1(url)), HttpSettings());
            ADD_FAILURE() << "no error";
        } catch (const HttpError &e) {
            EXPECT_EQ(e.kind(), HttpError::Kind::Network);
        }
    }
    EXPECT_TRUE(server.requests.isEmpty());
}

TEST_F(HttpClientTest, CookiesTheServerSetsGoBackWithTheNextRequest)
{
    int n = 0;
    server.responder = [&](const HttpRequestSeen &) {
        HttpAnswer a = HttpAnswer::ok("\"ok\"");
        // Only the first answer sets the cookie; the second request must send back just the name
        // and value, without the Path attribute.
        if (n++ == 0) a.headers = {{"Set-Cookie", "sessao=abc123; Path=/"}};
        return a;
    };
    client.get(QUrl(server.url(QStringLiteral("/a"))), HttpSettings());
    client.get(QUrl(server.url(QStringLiteral("/b"))), HttpSettings());
    ASSERT_EQ(server.requests.size(), 2);
    EXPECT_FALSE(server.requests[0].has("Cookie"));
    EXPECT_EQ(server.requests[1].header("Cookie"), "sessao=abc123");
}

TEST_F(HttpClientTest, TheBodyIsReadInTheCharsetOfItsContentType)
{
    struct Case {
        QByteArray contentType;
        QByteArray body;
        QString text;
    };
    const Case cases[] = {
        {"text/html", "\"cota\xC3\xA7\xC3\xA3o\"", QStringLiteral("\"cotação\"")},
        {"text/html; charset=ISO-8859-1", "\"cota\xE7\xE3o\"", QStringLiteral("\"cotação\"")},
        {"text/plain; charset=\"utf-8\"", "\"a\xC3\xA9\"", QStringLiteral("\"aé\"")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.contentType.constData());
        server.responder = [&](const HttpRequestSeen &) {
            HttpAnswer a = HttpAnswer::ok(c.body);
            a.headers = {{"Content-Type", c.contentType}};
            return a;
        };
        EXPECT_EQ(client.get(QUrl(server.url()), HttpSettings()).text(), c.text);
    }
}

// While the answer is on its way timers keep running (windows stay alive), and a
// handler that tries a second request in that time is told to wait.
TEST_F(HttpClientTest, WaitingKeepsTimersRunningAndRefusesANestedRequest)
{
    server.responder = [](const HttpRequestSeen &) {
        HttpAnswer a = HttpAnswer::ok("\"devagar\"");
        // The 300 ms delay leaves room for several 20 ms timer ticks while the client waits.
        a.delayMs = 300;
        return a;
    };
    int ticks = 0;
    std::optional<HttpError::Kind> nested;
    QTimer timer;
    timer.setInterval(20);
    QObject::connect(&timer, &QTimer::timeout, [&] {
        ++ticks;
        // Only the first tick tries a nested request; later ticks just count, to show that the
        // timer keeps firing.
        if (ticks > 1) return;
        EXPECT_TRUE(HttpClient::waiting());
        try {
            // shared() is another client than the fixture's, yet it is still refused, so the busy
            // state is not tied to one instance.
            HttpClient::shared().get(QUrl(server.url(QStringLiteral("/outra"))), HttpSettings());
        } catch (const HttpError &e) {
            nested = e.kind();
        }
    });
    timer.start();

    const net::HttpResponse r = client.get(QUrl(server.url(QStringLiteral("/primeira"))), HttpSettings());
    timer.stop();

    EXPECT_EQ(r.text(), QStringLiteral("\"devagar\""));
    EXPECT_GE(ticks, 1);
    ASSERT_TRUE(nested.has_value());
    EXPECT_EQ(*nested, HttpError::Kind::Busy);
    // The refused request never went out: only /primeira reached the server.
    ASSERT_EQ(server.requests.size(), 1);
    EXPECT_EQ(server.requests[0].target, "/primeira");
    EXPECT_FALSE(HttpClient::waiting());
}

TEST(HttpSettingsTest, TheEnvironmentReplacesTheSettingsFileNameByName)
{
    struct Case {
        const char *name;
        QString fileUser, filePassword, envUser, envPassword;
        QVariant fileTimeout;
        QString user, password;
        int timeoutMs;
    };
    // 15000 ms is used when no limit is set, when it is zero, or when it is not a number. An
    // environment variable replaces only the value of the same name, as the password-only case
    // shows.
    const Case cases[] = {
        {"nothing anywhere", {}, {}, {}, {}, {}, {}, {}, 15000},
        {"file only", "arquivo", "senha-arq", {}, {}, 2500, "arquivo", "senha-arq", 2500},
        {"environment only", {}, {}, "ambiente", "senha-amb", {}, "ambiente", "senha-amb", 15000},
        {"environment wins", "arquivo", "senha-arq", "ambiente", "senha-amb", {}, "ambiente", "senha-amb", 15000},
        {"password from the environment", "arquivo", "senha-arq", {}, "senha-amb", {}, "arquivo", "senha-amb", 15000},
        {"zero time limit", {}, {}, {}, {}, 0, {}, {}, 15000},
        {"time limit not a number", {}, {}, {}, {}, "rapido", {}, {}, 15000},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        testsupport::clearWebSettings();
        if (!c.fileUser.isEmpty() || !c.filePassword.isEmpty()) testsupport::setWebSettings(c.fileUser, c.filePassword);
        if (c.fileTimeout.isValid()) {
            // The limit is written straight to the settings file, so that a text value such as
            // "rapido" can be stored there.
            QSettings(QStringLiteral("NORTA"), QStringLiteral("Compras"))
                .setValue(QStringLiteral("web/tempo_limite_ms"), c.fileTimeout);
        }
        // The cases rely on clearWebSettings also removing these variables; otherwise the user
        // from "environment wins" would carry into the next case.
        if (!c.envUser.isEmpty()) qputenv("NORTA_WEB_USUARIO", c.envUser.toUtf8());
        if (!c.envPassword.isEmpty()) qputenv("NORTA_WEB_SENHA", c.envPassword.toUtf8());

        const HttpSettings s = HttpSettings::load();
        EXPECT_EQ(s.usuario, c.user);
        EXPECT_EQ(s.senha, c.password);
        EXPECT_EQ(s.timeoutMs, c.timeoutMs);
    }
    testsupport::clearWebSettings();
}

} // namespace
