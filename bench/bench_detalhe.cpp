// Opening a purchase process in the detail window against its item query alone:
//  - detalhe_10x300: a process with 10 participants and 300 requested materials, every
//    participant quoting every material (3,000 quotes, two currencies, last purchases of
//    part of the materials). Our side runs the window's opening steps (parameters, the
//    participant count, the item query built for 10 participants, the 10 participant rows
//    with their payment terms, the stage, the company's mail data) on panels built once;
//    the raw side runs the same item query text over libpq and reads every value.
// The opening also reports the statements it sent (statements); a second process with 10
// participants and 30 materials shows that figure does not follow the number of items
// (statements_30_items).

#include "BenchSupport.h"
#include "U_CotacaoCompra.h"
#include "U_CotacaoCompraDetalhe.h"
#include "U_CotacaoCompraDetalhe_Sql.h"

#include "C_Global_Form.h"
#include "Globais.h"

#include <db/DataSet.h>
#include <db/Database.h>
#include <db/Error.h>

#include <libpq-fe.h>

#include <QApplication>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

namespace {

// Two processes of company 1: BENCH 300 with 300 materials and BENCH 30 with 30, both with
// the same 10 participants; participants 4 and 8 quote in dollars.
constexpr const char *kDataSql = R"SQL(
INSERT INTO norta_fis.empresa (codigo_empresa, razao_social) VALUES (1, 'EMPRESA DE TESTE UM')
ON CONFLICT (codigo_empresa) DO NOTHING;
INSERT INTO norta.empresa_usuario (usuario, codigo_empresa) VALUES (upper(session_user), 1)
ON CONFLICT DO NOTHING;
INSERT INTO norta_mat.parametro_materiais (codigo_empresa) SELECT 1
 WHERE NOT EXISTS (SELECT 1 FROM norta_mat.parametro_materiais WHERE codigo_empresa = 1);
INSERT INTO norta_mat.unidade_medida (codigo_unidade_medida, descricao) VALUES ('UN', 'UNIDADE')
ON CONFLICT DO NOTHING;
INSERT INTO norta_fin.indice (codigo_indice, descricao, cifra) VALUES (1, 'REAL', 'R$'), (2, 'DOLAR', 'US$')
ON CONFLICT DO NOTHING;
INSERT INTO norta_fin.indice_valor (codigo_indice, data, valor)
SELECT 2, date_trunc('day', LOCALTIMESTAMP(0)) - make_interval(days => d), 5.10 + d / 100.0
  FROM generate_series(0, 60) d
ON CONFLICT DO NOTHING;
INSERT INTO norta_mat.local_entrega (sequencial_local_entrega, descricao_local, codigo_empresa)
VALUES (9001, 'ALMOXARIFADO CENTRAL', 1) ON CONFLICT DO NOTHING;
INSERT INTO norta_mat.fornecedor (codigo_fornecedor, razao_social, nome_fantasia, nome_vendedor, fone, e_mail)
SELECT 9000 + f, concat('FORNECEDOR DE TESTE ', f, ' LTDA'), concat('FORNECEDOR ', f), concat('VENDEDOR ', f),
       '(11) 5555-0000', concat('vendas', f, '@example.com')
  FROM generate_series(1, 10) f
ON CONFLICT DO NOTHING;
INSERT INTO norta_mat.condicao_pagamento_compra (descricao, desconto)
SELECT concat(d, ' DIAS'), 0 FROM generate_series(7, 70, 7) d;
INSERT INTO norta_mat.material (codigo_material, nome, codigo_unidade_medida)
SELECT 900000 + m, concat('MATERIAL DE TESTE ', lpad(CAST(m AS varchar), 4, '0'), ' - PARAFUSO SEXTAVADO'), 'UN'
  FROM generate_series(1, 300) m
ON CONFLICT DO NOTHING;

CREATE TEMP TABLE bench_proc (itens integer, ano numeric, numero numeric, id numeric);
INSERT INTO bench_proc (itens, ano, numero)
SELECT i, extract(year FROM LOCALTIMESTAMP(0)), nextval('norta_mat.sq_numero_processo_compra')
  FROM (VALUES (300), (30)) v(i);
INSERT INTO norta_mat.processo_compra (ano_processo, numero_processo, codigo_empresa, descricao, data_abertura,
                                       situacao, codigo_usuario, sequencial_local_entrega)
SELECT ano, numero, 1, concat('BENCH ', itens), date_trunc('day', LOCALTIMESTAMP(0)) - interval '3 days', 'D',
       upper(session_user), 9001
  FROM bench_proc;
INSERT INTO norta_mat.cotacao_compra (ano_processo, numero_processo) SELECT ano, numero FROM bench_proc;
UPDATE bench_proc b SET id = c.id_cotacao_compra
  FROM norta_mat.cotacao_compra c WHERE c.ano_processo = b.ano AND c.numero_processo = b.numero;
INSERT INTO norta_mat.solicitacao_compra (ano_solicitacao, numero_solicitacao, codigo_empresa, codigo_material,
                                          quantidade, codigo_unidade_medida, aprovado, ano_processo, numero_processo)
SELECT b.ano, nextval('norta_mat.sq_numero_solicitacao_compra'), 1, 900000 + m, 10 + m % 7, 'UN', 'S', b.ano, b.numero
  FROM bench_proc b CROSS JOIN LATERAL generate_series(1, b.itens) m;
INSERT INTO norta_mat.cotacao_compra_fornecedor (id_cotacao_compra, codigo_fornecedor, ordem, codigo_moeda,
                                                 sequencial_local_entrega, prazo_entrega, encerrada)
SELECT b.id, 9000 + f, f, CASE WHEN f IN (4, 8) THEN 2 ELSE 1 END, 9001, 10 + f, CASE WHEN f <= 5 THEN 1 ELSE 0 END
  FROM bench_proc b CROSS JOIN generate_series(1, 10) f;
INSERT INTO norta_mat.cotacao_compra_material (id_cotacao_compra_fornecedor, codigo_material, codigo_unidade_medida,
                                               quantidade, quantidade_compra, valor_unitario, tipo_imposto,
                                               valor_imposto, percentual_icms, valor_total, prazo_entrega, marca)
SELECT cf.id_cotacao_compra_fornecedor, s.codigo_material, 'UN', s.quantidade, s.quantidade,
       2 + (cf.ordem * 7 + s.codigo_material) % 13, 'P', 5, 18,
       s.quantidade * (2 + (cf.ordem * 7 + s.codigo_material) % 13) * 1.23, 10, 'MARCA'
  FROM bench_proc b
  JOIN norta_mat.cotacao_compra_fornecedor cf ON cf.id_cotacao_compra = b.id
  JOIN norta_mat.solicitacao_compra s ON s.ano_processo = b.ano AND s.numero_processo = b.numero;
-- Last purchases: one entry invoice per supplier with a third of the materials.
INSERT INTO norta_mat.nota_entrada (sequencial_nota_entrada, codigo_empresa, codigo_fornecedor, nota_entrada,
                                    data_emissao, data_entrada, valor_total)
SELECT 990000 + f, 1, 9000 + f, 5000 + f, LOCALTIMESTAMP(0) - make_interval(days => 40 - f),
       LOCALTIMESTAMP(0) - make_interval(days => 40 - f), 0
  FROM generate_series(1, 10) f;
INSERT INTO norta_mat.item_entrada (sequencial_nota_entrada, codigo_material, codigo_unidade_medida, quantidade,
                                    quantidade_conversao, valor_unitario, valor_total)
SELECT 990000 + 1 + m % 10, 900000 + m, 'UN', 5, 5, 3.5, 17.5
  FROM generate_series(1, 300, 3) m;
ANALYZE;
)SQL";

[[noreturn]] void die(const std::string &what)
{
    std::fprintf(stderr, "benchmark set-up failed: %s\n", what.c_str());
    std::exit(2);
}

struct Processo {
    double ano = 0, numero = 0;
};
Processo g_300, g_30;

QApplication *g_app = nullptr;
db::Database *g_database = nullptr;
TF_CotacaoCompra *g_lista = nullptr;
std::unique_ptr<db::DataSet> g_processo;

Processo processo(int itens)
{
    PGconn *conn = bench::connection();
    const std::string where = " from norta_mat.processo_compra where descricao = 'BENCH " + std::to_string(itens) + "'";
    return {bench::scalarOrDie(conn, ("select ano_processo" + where).c_str()),
            bench::scalarOrDie(conn, ("select numero_processo" + where).c_str())};
}

void prepare()
{
    static const bool ready = [] {
        PGconn *conn = bench::connection();
        if (bench::scalarOrDie(conn, "select count(*) from norta_mat.processo_compra where descricao = 'BENCH 300'") == 0) {
            std::fprintf(stderr, "building two processes with 10 participants (300 and 30 materials)...\n");
            bench::execOrDie(conn, kDataSql);
        }
        g_300 = processo(300);
        g_30 = processo(30);
        g_database = new db::Database;
        g_database->attach(conn);
        g_database->execSQL(QStringLiteral("select norta_pkg_norta.set_empresa(1)"));
        g_lista = TF_Global_Form::Create<TF_CotacaoCompra>();
        g_processo = std::make_unique<db::DataSet>();
        g_processo->SQL().setLines({
            QStringLiteral("select p.*, c.id_cotacao_compra"),
            QStringLiteral("  from norta_mat.processo_compra p"),
            QStringLiteral("  join norta_mat.cotacao_compra c using (ano_processo, numero_processo)"),
            QStringLiteral(" where p.ano_processo = :ano and p.numero_processo = :numero"),
        });
        return true;
    }();
    (void)ready;
}

// Puts the window on the process, as the list does before showing it.
TF_CotacaoCompraDetalhe *detalheEm(const Processo &p)
{
    g_processo->close();
    g_processo->paramByName(QStringLiteral("ano")).setAsFloat(p.ano);
    g_processo->paramByName(QStringLiteral("numero")).setAsFloat(p.numero);
    g_processo->open();
    TF_CotacaoCompraDetalhe *d = g_lista->Detalhe;
    d->MainTable = g_processo.get();
    return d;
}

qint64 statementsToOpen(const Processo &p)
{
    TF_CotacaoCompraDetalhe *d = detalheEm(p);
    d->AbreProcesso();   // panels built before counting
    const qint64 antes = g_database->statementCount();
    d->AbreProcesso();
    return g_database->statementCount() - antes;
}

void openWithWindow(benchmark::State &state)
{
    prepare();
    try {
        TF_CotacaoCompraDetalhe *d = detalheEm(g_300);
        d->AbreProcesso();
        int rows = 0;
        for (auto _ : state) {
            d->AbreProcesso();
            rows = d->Q_Material->recordCount();
        }
        if (rows != 300) {
            state.SkipWithError(("the item query shows " + std::to_string(rows) + " rows, not 300").c_str());
            return;
        }
        state.counters["statements"] = double(statementsToOpen(g_300));
        state.counters["statements_30_items"] = double(statementsToOpen(g_30));
        state.counters["rows"] = rows;
    } catch (const db::Exception &e) {
        state.SkipWithError(e.what());
    }
}

// The item query text with its parameters numbered for libpq, in order of first use.
std::string numbered(QString sql, QStringList &names)
{
    for (const QString &name : {QStringLiteral("ano_processo"), QStringLiteral("numero_processo"),
                                QStringLiteral("data_base"), QStringLiteral("converter")}) {
        names << name;
        sql.replace(QLatin1Char(':') + name, QStringLiteral("$%1").arg(names.size()));
    }
    return sql.toStdString();
}

void itemQueryWithLibpq(benchmark::State &state)
{
    prepare();
    PGconn *conn = bench::connection();
    QStringList names;
    const std::string sql = numbered(SqlConsultaMateriais(10).join(QLatin1Char('\n')), names);
    const std::string ano = std::to_string(qint64(g_300.ano)), numero = std::to_string(qint64(g_300.numero));
    std::unique_ptr<PGresult, void (*)(PGresult *)> data(
        PQexec(conn, ("select to_char(date_trunc('day', data_abertura), 'YYYY-MM-DD HH24:MI:SS') from "
                      "norta_mat.processo_compra where ano_processo = " + ano + " and numero_processo = " + numero)
                         .c_str()),
        PQclear);
    const std::string dataBase = PQgetvalue(data.get(), 0, 0);
    const Oid types[4] = {1700, 1700, 1114, 25};   // as the dataset binds them
    const char *values[4] = {ano.c_str(), numero.c_str(), dataBase.c_str(), "S"};
    int rows = 0;
    qint64 read = 0;
    for (auto _ : state) {
        PGresult *res = PQexecParams(conn, sql.c_str(), 4, types, values, nullptr, nullptr, 0);
        if (PQresultStatus(res) != PGRES_TUPLES_OK) {
            state.SkipWithError(PQerrorMessage(conn));
            PQclear(res);
            break;
        }
        rows = PQntuples(res);
        const int cols = PQnfields(res);
        read = 0;
        for (int r = 0; r < rows; ++r)
            for (int c = 0; c < cols; ++c) read += !PQgetisnull(res, r, c) && PQgetlength(res, r, c) >= 0;
        PQclear(res);
        benchmark::DoNotOptimize(read);
    }
    if (rows != 300) state.SkipWithError(("the item query returned " + std::to_string(rows) + " rows").c_str());
    state.counters["rows"] = rows;
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    g_app = &app;
    bench::registerPair("detalhe_10x300", 3.0, openWithWindow, itemQueryWithLibpq);
    const int rc = bench::run(argc, argv);
    delete g_lista;
    return rc;
}
