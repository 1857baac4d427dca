#include "LinkCotacaoWeb.h"

#include "U_CotacaoCompra_Sql.h"

#include <db/DataSet.h>
#include <db/Error.h>
#include <net/HttpClient.h>
#include <ui/Guard.h>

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
    if (urlCriptografia.trimmed().isEmpty() || urlProcessoWeb.trimmed().isEmpty()
        || idCotacaoCompraFornecedor.trimmed().isEmpty())
        falha(QStringLiteral("endereço do serviço, do site ou participante não informado"));

    QString resposta;
    try {
        ui::WaitCursor ampulheta;
        resposta = net::HttpClient::shared().get(QUrl(urlCriptografia + idCotacaoCompraFornecedor)).text();
    } catch (const net::HttpError &e) {
        falha(e.message());
    }
    // The answer is a quoted text: "...".
    if (resposta.size() < 2)
        falha(QStringLiteral("resposta curta demais para ser um texto entre aspas"));
    return urlProcessoWeb + resposta.mid(1, resposta.size() - 2);
}

QString LinkCotacaoWebFornecedor(double codigoEmpresa, const QString &idCotacaoCompraFornecedor)
{
    db::DataSet Q_Parametros;
    Q_Parametros.setObjectName(QStringLiteral("Q_Parametros"));
    Q_Parametros.SQL().setLines(SqlParametros());
    Q_Parametros.paramByName(QStringLiteral("CODIGO_EMPRESA")).setAsFloat(codigoEmpresa);
    Q_Parametros.open();
    if (Q_Parametros.isEmpty())
        falha(QStringLiteral("a empresa %1 não tem parâmetros de compras").arg(codigoEmpresa));
    return BuscaLinkCotacaoWeb(Q_Parametros.fieldByName(QStringLiteral("URL_CRIPTOGRAFIA_COTACAO"))->asString(),
                               Q_Parametros.fieldByName(QStringLiteral("URL_PROCESSO_WEB"))->asString(),
                               idCotacaoCompraFornecedor);
}
