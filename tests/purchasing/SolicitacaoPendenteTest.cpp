// What the request dialog lists: the companies, the families and groups, the pending requests.
#include "TestDatabase.h"

#include <db/DataSet.h>
#include <db/Database.h>
#include <db/SqlResource.h>

#include <gtest/gtest.h>

namespace {

// Each helper fetches one named statement from the SQL resource of
// U_CotacaoCompraDetalheSolicitacao, so the tests run the same text the dialog runs rather than a
// copy of it.
QStringList SqlSolicitacaoEmpresa() { return db::sqlStatement("U_CotacaoCompraDetalheSolicitacao", "Q_Empresa"); }
QStringList SqlSolicitacaoFamiliaGrupo()
{
    return db::sqlStatement("U_CotacaoCompraDetalheSolicitacao", "Q_Familia_Grupo");
}
QStringList SqlSolicitacaoPendente()
{
    return db::sqlStatement("U_CotacaoCompraDetalheSolicitacao", "Q_Solicitacao_Pendente");
}

// The demo buyer, who may see companies 1 and 2.
class SolicitacaoPendenteTest : public testsupport::DemoDbTest {
protected:
    void SetUp() override
    {
        DemoDbTest::SetUp();
        // The database is detached before its raw connection is closed, then the "comprador" login
        // is attached, so every statement in these tests sees only what that buyer may see.
        database->detach();
        db::disconnectRaw(conn);
        conn = testDb->connect(QStringLiteral("comprador"));
        database->attach(conn);
    }

    // Column `coluna` of every row of `sql` with these parameters, joined by ",".
    QString coluna(const QStringList &sql, const QVariantMap &params, const QString &campo)
    {
        db::DataSet q;
        // The data set runs on the database registered as "Data_Base", which is the one SetUp just
        // pointed at the buyer's connection.
        q.setDatabaseName(QStringLiteral("Data_Base"));
        q.SQL().setLines(sql);
        for (auto it = params.begin(); it != params.end(); ++it)
            q.paramByName(it.key()).setTyped(it.value(), db::FieldType::Float);
        q.open();
        QStringList valores;
        // Walks from first to eof, so no rows gives an empty string, and a value that itself holds
        // a comma cannot be told apart from two rows.
        for (q.first(); !q.eof(); q.next()) valores << q.fieldByName(campo)->asString();
        return valores.join(QLatin1Char(','));
    }
    // Builds the three parameters of Q_Solicitacao_Pendente; family and group default to 0, which
    // the cases below pair with conditions that leave family and group unfiltered, e.g.
    // pendentes(1) is checked against "s.codigo_empresa = 1" alone.
    static QVariantMap pendentes(int empresa, int familia = 0, int grupo = 0)
    {
        return {{QStringLiteral("EMPRESA"), empresa}, {QStringLiteral("CODIGO_FAMILIA"), familia},
                {QStringLiteral("CODIGO_GRUPO"), grupo}};
    }
    // The pending requests of the demo's families counted straight from the table.
    QString esperadas(const QString &condicao)
    {
        // The independent oracle: the pending rules written out again (no process, approved 'S',
        // forma 1, not written off, material with a group) plus the case's condition, aggregated
        // as "ano/numero" ordered by year then number to match the dialog's ordering.
        return scalar(QStringLiteral(
            "select string_agg(concat(s.ano_solicitacao, '/', s.numero_solicitacao), ',' "
            "order by s.ano_solicitacao, s.numero_solicitacao) from norta_mat.solicitacao_compra s "
            "join norta_mat.material m using (codigo_material) "
            "where s.ano_processo is null and s.aprovado = 'S' and s.forma = 1 and s.data_baixa is null "
            "and m.codigo_grupo is not null and %1").arg(condicao)).toString();
    }
};

TEST_F(SolicitacaoPendenteTest, AllCompaniesComeFirstThenThePermittedOnes)
{
    // section(',', 0, 0) keeps only the first row's razao_social, so this checks the "(0) <Todas>"
    // entry comes before any company.
    EXPECT_EQ(coluna(SqlSolicitacaoEmpresa(), {}, QStringLiteral("razao_social")).section(',', 0, 0),
              QStringLiteral("(0) <Todas>"));
    // Code 0 is the synthetic "all" row, followed by exactly the two companies this login may see,
    // in that order.
    EXPECT_EQ(coluna(SqlSolicitacaoEmpresa(), {}, QStringLiteral("codigo_empresa")), QStringLiteral("0,1,2"));
    EXPECT_TRUE(coluna(SqlSolicitacaoEmpresa(), {}, QStringLiteral("razao_social")).contains(QStringLiteral("(01) ")));
}

TEST_F(SolicitacaoPendenteTest, ThePendingRequestsOfOneCompanyOrOfEveryPermittedOne)
{
    struct Caso { int empresa, familia, grupo; QString condicao; };
    // Company 0 stands for every permitted company, hence "in (1, 2)"; the fourth case filters by
    // family alone across both companies, and the last combines all three filters.
    for (const Caso &c : {Caso{0, 0, 0, QStringLiteral("s.codigo_empresa in (1, 2)")},
                          Caso{1, 0, 0, QStringLiteral("s.codigo_empresa = 1")},
                          Caso{2, 0, 0, QStringLiteral("s.codigo_empresa = 2")},
                          Caso{0, 3, 0, QStringLiteral("m.codigo_familia = 3")},
                          Caso{1, 1, 10, QStringLiteral("s.codigo_empresa = 1 and m.codigo_familia = 1 and m.codigo_grupo = 10")}}) {
        const QString obtidas = coluna(SqlSolicitacaoPendente(), pendentes(c.empresa, c.familia, c.grupo),
                                       QStringLiteral("solicitacao"));
        EXPECT_EQ(obtidas, esperadas(c.condicao)) << c.condicao.toStdString();
        // Guards against a vacuous pass in which both sides are empty because the demo data has no
        // match.
        EXPECT_FALSE(obtidas.isEmpty()) << c.condicao.toStdString();
    }
    // A request already in a process, or written off, is not pending.
    database->execSQL(QStringLiteral(
        "update norta_mat.solicitacao_compra set data_baixa = LOCALTIMESTAMP(0), usuario_baixa = 'COMPRADOR' "
        "where codigo_material = 1029 and ano_processo is null"));
    // After the write-off both sides are recomputed, so the listing must drop the written-off
    // requests of material 1029 just as the oracle does.
    EXPECT_EQ(coluna(SqlSolicitacaoPendente(), pendentes(0), QStringLiteral("solicitacao")),
              esperadas(QStringLiteral("s.usuario_baixa is null")));
    // An urgent request is listed with its priority.
    EXPECT_TRUE(coluna(SqlSolicitacaoPendente(), pendentes(0), QStringLiteral("prioridade")).contains(QLatin1Char('1')));
}

TEST_F(SolicitacaoPendenteTest, FamiliesAndGroupsAreThoseWithAPendingRequest)
{
    // For company 2 the listed family codes must follow the distinct (family, group) pairs of its
    // pending requests, ordered by family then group; this oracle, unlike esperadas, has no "forma
    // = 1" condition.
    EXPECT_EQ(coluna(SqlSolicitacaoFamiliaGrupo(), {{QStringLiteral("EMPRESA"), 2}}, QStringLiteral("codigo_familia")),
              scalar(QStringLiteral(
                  "select string_agg(cast(f as varchar), ',' order by f, g) from (select distinct m.codigo_familia f, m.codigo_grupo g "
                  "from norta_mat.solicitacao_compra s join norta_mat.material m using (codigo_material) "
                  "where s.codigo_empresa = 2 and s.ano_processo is null and s.aprovado = 'S' and s.data_baixa is null "
                  "and m.codigo_grupo is not null) x")).toString());
    // The first row's "empresa" column echoes the EMPRESA parameter.
    EXPECT_EQ(coluna(SqlSolicitacaoFamiliaGrupo(), {{QStringLiteral("EMPRESA"), 2}}, QStringLiteral("empresa"))
                  .section(',', 0, 0),
              QStringLiteral("2"));
}

} // namespace
