/*
 * Builds a participant's web quotation link by asking a remote service for the encoded part of the
 * address and appending that part to the site address. LinkCotacaoWebFornecedor first reads both
 * addresses from the company's purchasing parameters. Every failure goes through falha, which logs
 * the cause and throws one fixed message.
 */
#include "LinkCotacaoWeb.h"

#include "U_CotacaoCompra_Sql.h"

#include <db/DataSet.h>
#include <db/Error.h>
#include <net/HttpClient.h>
#include <ui/Guard.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QLoggingCategory>
#include <QUrl>

namespace {

Q_LOGGING_CATEGORY(lcWeb, "norta.compras.web")

[[noreturn]] void falha(const QString &causa)
{
    // The cause helps whoever looks at the log; the buyer gets the fixed text.
    qCWarning(lcWeb).noquote() << "Link da cotação web não obtido:" << causa;
    throw db::Exception(QStringLiteral("Erro ao comunicar com o servidor referente ao Processo WEB!"));
}

} // namespace

QString BuscaLinkCotacaoWeb(const QString &urlCriptografia, const QString &urlProcessoWeb,
                            const QString &idCotacaoCompraFornecedor)
{
    // A parameter made of blanks alone counts as missing.
    if (urlCriptografia.trimmed().isEmpty() || urlProcessoWeb.trimmed().isEmpty()
        || idCotacaoCompraFornecedor.trimmed().isEmpty())
        falha(QStringLiteral("endereço do serviço, do site ou participante não informado"));

    QString resposta;
    try {
        // The wait cursor lasts only while the request runs.
        ui::WaitCursor ampulheta;
        resposta = net::HttpClient::shared().get(QUrl(urlCriptografia + idCotacaoCompraFornecedor)).text();
    } catch (const net::HttpError &e) {
        falha(e.message());
    }
    // The answer is one quoted text, "...", as JSON writes it; anything else (an error page, a
    // proxy's answer) is not a link.
    const QJsonDocument doc = QJsonDocument::fromJson("[" + resposta.toUtf8() + "]");
    const QJsonArray valores = doc.array();
    // On a parse error the array is empty, so the size check fails as well.
    if (!doc.isArray() || valores.size() != 1 || !valores.at(0).isString())
        falha(QStringLiteral("a resposta não é um texto entre aspas: %1").arg(resposta.left(200)));
    return urlProcessoWeb + valores.at(0).toString();
}

QString LinkCotacaoWebFornecedor(double codigoEmpresa, const QString &idCotacaoCompraFornecedor)
{
    db::DataSet Q_Parametros;
    Q_Parametros.setObjectName(QStringLiteral("Q_Parametros"));
    Q_Parametros.SQL().setLines(SqlParametros());
    Q_Parametros.paramByName(QStringLiteral("CODIGO_EMPRESA")).setAsFloat(codigoEmpresa);
    Q_Parametros.open();
    // A company without a parameters row fails the same way as a network error.
    if (Q_Parametros.isEmpty())
        falha(QStringLiteral("a empresa %1 não tem parâmetros de compras").arg(codigoEmpresa));
    return BuscaLinkCotacaoWeb(Q_Parametros.fieldByName(QStringLiteral("URL_CRIPTOGRAFIA_COTACAO"))->asString(),
                               Q_Parametros.fieldByName(QStringLiteral("URL_PROCESSO_WEB"))->asString(),
                               idCotacaoCompraFornecedor);
}
