#pragma once

#include <QString>

// A supplier's link to the web quotation site. The service behind
// urlCriptografia answers "GET <urlCriptografia><id>" with a quoted text;
// without its quotes, appended to urlProcessoWeb, it is the link. Every
// failure (empty parameter, network, HTTP status, time limit, an answer too
// short to be quoted) throws db::Exception("Erro ao comunicar com o servidor
// referente ao Processo WEB!"); the cause goes to the log.
QString BuscaLinkCotacaoWeb(const QString &urlCriptografia, const QString &urlProcessoWeb,
                            const QString &idCotacaoCompraFornecedor);

// The same for a participant of a process of company codigoEmpresa, with the
// addresses of the company's purchasing parameters. A company without a
// parameters row gets the same error; database errors pass unchanged.
QString LinkCotacaoWebFornecedor(double codigoEmpresa, const QString &idCotacaoCompraFornecedor);
