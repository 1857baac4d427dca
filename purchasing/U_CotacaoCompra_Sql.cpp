#include "U_CotacaoCompra_Sql.h"

#include <db/SqlResource.h>

namespace {
QStringList statement(const QString &name) { return db::sqlStatement(QStringLiteral("U_CotacaoCompra"), name); }
}


QStringList SqlEmpresa() { return statement(QStringLiteral("Q_Empresa")); }
QStringList SqlListaProcessos() { return statement(QStringLiteral("Q_Maintable")); }
QStringList SqlModificaProcesso() { return statement(QStringLiteral("Upd_Maintable.ModifySQL")); }
QStringList SqlInsereProcesso() { return statement(QStringLiteral("Upd_Maintable.InsertSQL")); }
QStringList SqlExcluiProcesso() { return statement(QStringLiteral("Upd_Maintable.DeleteSQL")); }
QStringList SqlParametros() { return statement(QStringLiteral("Q_Parametros")); }
QStringList SqlInsereCotacao() { return statement(QStringLiteral("InsereCotacao")); }
QStringList SqlBuscaCotacao() { return statement(QStringLiteral("BuscaCotacao")); }
QStringList SqlLocalPadrao() { return statement(QStringLiteral("LocalPadrao")); }

QList<QStringList> SqlExcluiDependentes()
{
    return {statement(QStringLiteral("ExcluiHistorico")), statement(QStringLiteral("ExcluiFornecedores")),
            statement(QStringLiteral("ExcluiCotacao"))};
}

const QList<SituacaoLista> &SituacoesLista()
{
    static const QList<SituacaoLista> situacoes = {
        {"ckbPendente", {1}, true},
        {"ckbLiberadoAprovacao", {2}, false},
        {"ckbAprovado", {3}, false},
        {"ckbReprovado", {4}, false},
        {"ckbAguardandoRecebimento", {5}, false},
        {"ckbRecebidas", {6, 7, 8}, false},
        {"ckbBaixadas", {9}, false},
    };
    return situacoes;
}

QColor CorCotacoes(const QString &situacaoCorGrid)
{
    if (situacaoCorGrid == QLatin1String("vermelho")) return QColor(255, 0, 0);
    if (situacaoCorGrid == QLatin1String("verde")) return QColor(0, 128, 0);
    // A darker yellow than the pure one, which would vanish on the white rows.
    return QColor(230, 172, 0);
}
