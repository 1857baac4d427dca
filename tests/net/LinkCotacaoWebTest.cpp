/*
 * Tests BuscaLinkCotacaoWeb and LinkCotacaoWebFornecedor against an HttpTestServer that runs in
 * the test's own thread. The first fixture only resets the web settings around each test. The
 * second also inserts two companies, so that material parameters can be given to one of them. Each
 * test sets server.responder, runs the function under test, then checks the link it returned or
 * its error text, and the requests the server recorded. Every failure must surface as one fixed
 * db::Exception message, never as the HTTP client's own error and never containing the password.
 */
#include "HttpTestServer.h"
#include "TestDatabase.h"
#include "WebSettings.h"

#include <LinkCotacaoWeb.h>
#include <net/HttpClient.h>

#include <gtest/gtest.h>

using testsupport::HttpAnswer;
using testsupport::HttpRequestSeen;
using testsupport::HttpTestServer;

namespace {

// The one text every failure must carry; tests compare it exactly, so any change to that message
// must be copied here.
const QString kErroWeb = QStringLiteral("Erro ao comunicar com o servidor referente ao Processo WEB!");
const QString kSite = QStringLiteral("https://cotacao.norta.example/proposta/");

// Runs fn and returns the text of the db::Exception it must throw; fails the
// test when it throws something else or nothing.
template <class F>
QString webError(F fn)
{
    try {
        fn();
    } catch (const net::HttpError &e) {
        ADD_FAILURE() << "the client's own error escaped: " << e.what();
        return e.message();
    } catch (const db::Exception &e) {
        return e.message();
    }
    // Reached only when fn returned normally; the empty text then also fails the caller's
    // comparison with kErroWeb.
    ADD_FAILURE() << "no error";
    return {};
}

class LinkCotacaoWebTest : public ::testing::Test {
protected:
    // Cleared both before and after each test so that settings or environment values left by one
    // test never reach another.
    void SetUp() override { testsupport::clearWebSettings(); }
    void TearDown() override { testsupport::clearWebSettings(); }

    HttpTestServer server;
};

TEST_F(LinkCotacaoWebTest, TheQuotedAnswerWithoutItsQuotesCompletesTheSiteAddress)
{
    struct Case {
        QByteArray body;
        QString token;
    };
    // The body is the service's answer; the token is what must follow kSite once the surrounding
    // quotes are gone, a trailing newline is ignored and an escaped slash is unescaped, e.g. the
    // body "a\/b" gives kSite + "a/b"; the empty quoted text gives kSite alone.
    const Case cases[] = {
        {"\"Zm9yLTQyNw==\"", QStringLiteral("Zm9yLTQyNw==")},
        {"\"a\"", QStringLiteral("a")},
        {"\"\"", QString()},
        {"\"k=v%20w\"\n", QStringLiteral("k=v%20w")},
        {"\"a\\/b\"", QStringLiteral("a/b")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.body.constData());
        // requests keeps growing across iterations, so it is cleared to make the single-request
        // check below hold per case.
        server.requests.clear();
        server.responder = [&](const HttpRequestSeen &) { return HttpAnswer::ok(c.body); };
        EXPECT_EQ(BuscaLinkCotacaoWeb(server.url(QStringLiteral("/api/link/")), kSite, QStringLiteral("427")),
                  kSite + c.token);
        ASSERT_EQ(server.requests.size(), 1);
        // The id is appended to the service address exactly as given, with no separator added:
        // "/api/link/" + "427".
        EXPECT_EQ(server.requests[0].target, "/api/link/427");
    }
}

TEST_F(LinkCotacaoWebTest, EveryFailureBecomesTheWebError)
{
    // A distinctive password, so the check below can prove it never appears in the error text.
    const QString senha = QStringLiteral("nao-mostre-99");
    // Also writes web/tempo_limite_ms = 300, the limit on how long the case whose server never
    // answers waits.
    testsupport::setWebSettings(QStringLiteral("compras"), senha, 300);
    HttpAnswer semResposta;
    semResposta.silent = true;
    struct Case {
        const char *name;
        HttpAnswer answer;
        QString urlCriptografia, urlProcessoWeb, id;
        bool requestSent;
    };
    const QString servico = server.url(QStringLiteral("/api/link/"));
    // Built on closedPort, so the connection is refused and this server records no request.
    const QString ninguem = QStringLiteral("http://127.0.0.1:%1/api/link/").arg(HttpTestServer::closedPort());
    // requestSent is false where the connection is refused, or where an empty service address, a
    // blank site address or an empty id must be rejected before any request is made.
    const Case cases[] = {
        {"HTTP 500", HttpAnswer::error(500, "Internal Server Error"), servico, kSite, "7", true},
        {"HTTP 403", HttpAnswer::error(403, "Forbidden"), servico, kSite, "7", true},
        {"never answers", semResposta, servico, kSite, "7", true},
        {"nobody listens", {}, ninguem, kSite, "7", false},
        {"empty answer", HttpAnswer::ok(""), servico, kSite, "7", true},
        {"one character", HttpAnswer::ok("\""), servico, kSite, "7", true},
        {"not quoted", HttpAnswer::ok("[k=v%20w]"), servico, kSite, "7", true},
        {"an error page", HttpAnswer::ok("<html><body>Erro</body></html>"), servico, kSite, "7", true},
        {"open quote", HttpAnswer::ok("\"abc"), servico, kSite, "7", true},
        {"two texts", HttpAnswer::ok("\"a\" \"b\""), servico, kSite, "7", true},
        {"a number", HttpAnswer::ok("427"), servico, kSite, "7", true},
        {"no service address", HttpAnswer::ok("\"x\""), "", kSite, "7", false},
        {"no site address", HttpAnswer::ok("\"x\""), servico, " ", "7", false},
        {"no participant", HttpAnswer::ok("\"x\""), servico, kSite, "", false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        server.requests.clear();
        server.responder = [&](const HttpRequestSeen &) { return c.answer; };
        const QString text = webError([&] { BuscaLinkCotacaoWeb(c.urlCriptografia, c.urlProcessoWeb, c.id); });
        EXPECT_EQ(text, kErroWeb);
        // Whatever the failure, the password from the settings must not appear in the message.
        EXPECT_FALSE(text.contains(senha));
        EXPECT_EQ(server.requests.size(), c.requestSent ? 1 : 0);
    }
}

// Company 7 receives material parameters in the tests below; company 8 never does.
class LinkCotacaoWebFornecedorTest : public testsupport::DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        testsupport::clearWebSettings();
        exec(QStringLiteral("INSERT INTO norta_fis.empresa (codigo_empresa, razao_social) VALUES "
                            "(7, 'COM PARAMETROS'), (8, 'SEM PARAMETROS')"));
    }
    void TearDown() override
    {
        testsupport::clearWebSettings();
        DbTest::TearDown();
    }

    HttpTestServer server;
};

TEST_F(LinkCotacaoWebFornecedorTest, UsesTheAddressesOfTheCompanysParametersAndTheLoginOfTheSettings)
{
    const QString senha = QStringLiteral("s3gr3d0");
    testsupport::setWebSettings(QStringLiteral("compras.web"), senha);
    // Company 7 gets web processing enabled, the site address and an encryption service address
    // that already ends in "?id=".
    exec(QStringLiteral("INSERT INTO norta_mat.parametro_materiais (codigo_empresa, utiliza_processo_web, "
                        "url_processo_web, url_criptografia_cotacao) VALUES (7, 1, '%1', '%2')")
             .arg(kSite, server.url(QStringLiteral("/cripto?id="))));
    server.responder = [](const HttpRequestSeen &) { return HttpAnswer::ok("\"TOKEN-555\""); };

    // The id is appended to the encryption address, and the unquoted token is appended to the site
    // address.
    EXPECT_EQ(LinkCotacaoWebFornecedor(7, QStringLiteral("555")), kSite + QStringLiteral("TOKEN-555"));

    ASSERT_EQ(server.requests.size(), 1);
    EXPECT_EQ(server.requests[0].target, "/cripto?id=555");
    // The login from the settings goes out as HTTP Basic authorization: base64 of the UTF-8 text
    // user, colon, password.
    EXPECT_EQ(server.requests[0].header("Authorization"),
              "Basic " + (QStringLiteral("compras.web:") + senha).toUtf8().toBase64());
}

TEST_F(LinkCotacaoWebFornecedorTest, ACompanyWithoutParametersGetsTheWebError)
{
    // Parameters exist only for company 7, so asking for company 8 finds none.
    exec(QStringLiteral("INSERT INTO norta_mat.parametro_materiais (codigo_empresa, url_processo_web, "
                        "url_criptografia_cotacao) VALUES (7, '%1', '%2')")
             .arg(kSite, server.url(QStringLiteral("/cripto?id="))));
    EXPECT_EQ(webError([] { LinkCotacaoWebFornecedor(8, QStringLiteral("555")); }), kErroWeb);
    // A company without parameters must fail before any request is made.
    EXPECT_TRUE(server.requests.isEmpty());
}

} // namespace
