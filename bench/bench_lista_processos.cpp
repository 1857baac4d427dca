// The purchase-process list against the same work over raw libpq, on the same session:
//  - lista_processos_30d: one company's processes of the last 30 days, all nine states in key 99
//    of norta.clausula_in, opened through the dataset as the list form opens it and every value
//    read; against the list's own statement prepared once and executed over raw libpq with the
//    same values, every value read: what the dataset layer adds to the least work of showing
//    the list. The headline pair.
//  - lista_processos_30d_select_simples (information, no target): the same opening against
//    "select p.* from norta_mat.processo_compra p" with the same company and period, through
//    raw libpq, every value read: what the list's own columns and states cost on top.
// The data: 20,000 processes over five years up to today, two companies, 60,000 orders with
// their items and deliveries, participants and prorogation history, built so that every state
// rule of the list has processes in every month. The dataset side also reports the server's
// own time for the list from EXPLAIN ANALYZE (server_plan_ms, server_exec_ms);
// NORTA_BENCH_EXPLAIN=1 prints the whole plan once.

#include "U_CotacaoCompra_Sql.h"
#include "BenchSupport.h"

#include <db/DataSet.h>
#include <db/Database.h>
#include <db/Error.h>

#include <libpq-fe.h>

#include <QDate>
#include <QRegularExpression>
#include <QSet>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

namespace {

constexpr double kEmpresa = 1;
constexpr int kDias = 30;

// The statement the list form opens. Kept in this one function so that the benchmark can be
// pointed at the form's own text once that is settled.
// The list form's own statement, so the figure is the form's.
QStringList listaProcessosSql()
{
    return SqlListaProcessos();
}

constexpr const char *kPlainSql =
    "select p.* from norta_mat.processo_compra p where codigo_empresa = $1 and data_abertura between $2 and $3";

// i: 1..20000, opened one a day or so over five years up to today, companies 1 and 2 in turn.
// s: the state a process is built to reach (0: pending without orders, 1..9 the list's codes),
// dealt so that every month has all of them. Orders: three for each process with orders, a
// fourth for the first 6,000 of them; two or three items each; deliveries of what arrived.
constexpr const char *kDataSql = R"SQL(
CREATE SCHEMA IF NOT EXISTS bench;
INSERT INTO norta_fis.empresa (codigo_empresa, razao_social)
VALUES (1, 'EMPRESA DE TESTE UM'), (2, 'EMPRESA DE TESTE DOIS')
ON CONFLICT (codigo_empresa) DO NOTHING;

CREATE TABLE bench.lista_local AS
WITH novos AS (
    INSERT INTO norta_mat.local_entrega (descricao_local, codigo_empresa)
    SELECT concat('ALMOXARIFADO ', e, '-', n), e FROM generate_series(1, 2) e, generate_series(1, 3) n
    RETURNING sequencial_local_entrega, codigo_empresa
)
SELECT sequencial_local_entrega, codigo_empresa,
       CAST(row_number() OVER (PARTITION BY codigo_empresa ORDER BY sequencial_local_entrega) AS integer) n
  FROM novos;

CREATE TABLE bench.lista_processo AS
SELECT i,
       CASE WHEN i % 10 = 0 THEN 0 ELSE 1 + (i * 7) % 9 END s,
       1 + i % 2 empresa,
       date_trunc('day', LOCALTIMESTAMP(0)) - make_interval(days => (20000 - i) * 1826 / 20000) abertura,
       CAST(NULL AS numeric) ano,
       CAST(NULL AS numeric) numero
  FROM generate_series(1, 20000) i;
UPDATE bench.lista_processo
   SET ano = extract(year FROM abertura), numero = nextval('norta_mat.sq_numero_processo_compra');

INSERT INTO norta_mat.processo_compra
    (ano_processo, numero_processo, codigo_empresa, descricao, data_abertura, situacao, codigo_usuario,
     sequencial_local_entrega, redespacho)
SELECT b.ano, b.numero, b.empresa, concat('PROCESSO DE COMPRA ', b.i, ' - MATERIAIS DIVERSOS'), b.abertura,
       CASE WHEN b.s IN (0, 1) THEN 'D' ELSE 'E' END, 'COMPRADOR', l.sequencial_local_entrega, b.i % 7 / 6
  FROM bench.lista_processo b
  JOIN bench.lista_local l ON l.codigo_empresa = b.empresa AND l.n = 1 + b.i % 3;

INSERT INTO norta_mat.cotacao_compra (ano_processo, numero_processo)
SELECT ano, numero FROM bench.lista_processo ORDER BY i;

-- 0..5 participants, the first i % 4 of them closed.
INSERT INTO norta_mat.cotacao_compra_fornecedor (id_cotacao_compra, codigo_fornecedor, ordem, encerrada)
SELECT c.id_cotacao_compra, 100 + f, f, CASE WHEN f <= b.i % 4 THEN 1 ELSE 0 END
  FROM bench.lista_processo b
  JOIN norta_mat.cotacao_compra c ON c.ano_processo = b.ano AND c.numero_processo = b.numero
 CROSS JOIN LATERAL generate_series(1, b.i % 6) f;

INSERT INTO norta_mat.hist_alt_cotacao_compra (id_cotacao_compra, nome_campo, valor_anterior, valor_atual)
SELECT c.id_cotacao_compra, 'PRAZO_ENTREGA', '20', '30'
  FROM bench.lista_processo b
  JOIN norta_mat.cotacao_compra c ON c.ano_processo = b.ano AND c.numero_processo = b.numero
 WHERE b.i % 15 = 0;

-- Order k goes to the ((k - 1) % 18000)-th process whose number is not a multiple of 10.
CREATE TABLE bench.lista_ordem AS
SELECT k, b.i, b.s, CAST((k - 1) / 18000 + 1 AS integer) seq, b.ano ano_processo, b.numero numero_processo,
       b.empresa, b.abertura, CAST(NULL AS numeric) ano, CAST(NULL AS numeric) numero
  FROM generate_series(1, 60000) k
  JOIN bench.lista_processo b ON b.i = (k - 1) % 18000 + (k - 1) % 18000 / 9 + 1;
UPDATE bench.lista_ordem
   SET ano = extract(year FROM abertura), numero = nextval('norta_mat.sq_numero_ordem_compra');

-- 1, 2: awaiting approval (the process released or not); 3: one approved, the others
-- rejected, none sent; 4: all rejected; 5, 6: sent, due ahead or gone by, nothing delivered;
-- 7..9: sent and delivered, 9 with its first order written off and 8 with its second.
INSERT INTO norta_mat.ordem_compra
    (ano_ordem_compra, numero_ordem_compra, codigo_empresa, ano_processo, numero_processo, codigo_fornecedor,
     data_emissao, prazo_entrega, previsao_entrega, aprovado, enviada, data_baixa)
SELECT o.ano, o.numero, o.empresa, o.ano_processo, o.numero_processo, 100 + o.seq, o.abertura, 10,
       CASE o.s WHEN 5 THEN date_trunc('day', LOCALTIMESTAMP(0)) + make_interval(days => 10 + o.seq)
                WHEN 6 THEN least(o.abertura + interval '10 days', date_trunc('day', LOCALTIMESTAMP(0)) - interval '1 day')
                ELSE o.abertura + interval '15 days' END,
       CASE WHEN o.s IN (1, 2) THEN NULL
            WHEN o.s = 3 THEN CASE o.seq WHEN 1 THEN 'S' ELSE 'N' END
            WHEN o.s = 4 THEN 'N'
            ELSE 'S' END,
       CASE WHEN o.s >= 5 THEN 1 ELSE 0 END,
       CASE WHEN o.s = 9 AND o.seq = 1 OR o.s = 8 AND o.seq = 2 THEN o.abertura + interval '40 days' END
  FROM bench.lista_ordem o;

-- Received: nothing before state 7; half of the first item of the first order in 7 and of the
-- written-off second order in 8; nothing of the second item of the written-off order in 9;
-- everything else in full.
INSERT INTO norta_mat.item_compra
    (ano_ordem_compra, numero_ordem_compra, codigo_material, quantidade, quantidade_recebida,
     valor_unitario, valor_total)
SELECT o.ano, o.numero, 1000 + n, q.qtd,
       CASE WHEN o.s < 7 THEN 0
            WHEN o.s = 7 AND o.seq = 1 AND n = 1 OR o.s = 8 AND o.seq = 2 AND n = 1 THEN floor(q.qtd / 2)
            WHEN o.s = 9 AND o.seq = 1 AND n = 2 THEN 0
            ELSE q.qtd END,
       12.5, 12.5 * q.qtd
  FROM bench.lista_ordem o
 CROSS JOIN LATERAL generate_series(1, 2 + CAST(o.k % 3 = 0 AS integer)) n
 CROSS JOIN LATERAL (SELECT CAST(10 + (o.k + n) % 7 AS numeric) qtd) q;

INSERT INTO norta_mat.ordem_compra_entregue (ano_ordem_compra, numero_ordem_compra, data_entrega)
SELECT o.ano, o.numero, o.abertura + make_interval(days => 12 + d)
  FROM bench.lista_ordem o
 CROSS JOIN LATERAL generate_series(1, 1 + CAST(o.k % 4 = 0 AS integer)) d
 WHERE o.s >= 7;
)SQL";

[[noreturn]] void die(const std::string &what)
{
    std::fprintf(stderr, "benchmark set-up failed: %s\n", what.c_str());
    std::exit(2);
}

std::string textOrDie(PGconn *conn, const char *sql)
{
    std::unique_ptr<PGresult, void (*)(PGresult *)> res(PQexec(conn, sql), PQclear);
    if (PQresultStatus(res.get()) != PGRES_TUPLES_OK || PQntuples(res.get()) != 1)
        die(std::string(PQerrorMessage(conn)) + "in: " + sql);
    return PQgetvalue(res.get(), 0, 0);
}

struct Period {
    QDate inicial, final_;
    std::string inicialText, finalText;  // as the dataset sends a date: a timestamp at midnight
};

// What both sides must find: the processes of the company and period.
struct Expected {
    int rows = 0;
    double numeros = 0;  // sum of numero_processo
};

Period g_period;
Expected g_expected;

void prepare()
{
    static const bool ready = [] {
        PGconn *conn = bench::connection();
        if (bench::scalarOrDie(conn, "select count(*) from pg_tables where schemaname = 'bench' "
                                     "and tablename = 'lista_processo'") == 0) {
            std::fprintf(stderr, "building 20,000 processes with 60,000 orders...\n");
            bench::execOrDie(conn, kDataSql);
            // As autovacuum would leave them: statistics and visibility maps up to date.
            bench::execOrDie(conn, "VACUUM ANALYZE");
        }
        // Key 99 belongs to this session: every state, as when all the boxes are checked.
        bench::execOrDie(conn, "DELETE FROM norta.clausula_in WHERE chave = 99; "
                               "INSERT INTO norta.clausula_in (chave, numero) SELECT 99, n FROM generate_series(1, 9) n");

        const QDate hoje = QDate::fromString(QString::fromStdString(textOrDie(
                                                 conn, "select to_char(LOCALTIMESTAMP(0), 'YYYY-MM-DD')")),
                                             Qt::ISODate);
        g_period.final_ = hoje;
        g_period.inicial = hoje.addDays(-kDias);
        g_period.inicialText = g_period.inicial.toString(Qt::ISODate).toStdString() + " 00:00:00";
        g_period.finalText = g_period.final_.toString(Qt::ISODate).toStdString() + " 00:00:00";

        const std::string where = " from norta_mat.processo_compra where codigo_empresa = 1 and data_abertura between '"
            + g_period.inicialText + "' and '" + g_period.finalText + "'";
        g_expected.rows = int(bench::scalarOrDie(conn, ("select count(*)" + where).c_str()));
        g_expected.numeros = bench::scalarOrDie(conn, ("select coalesce(sum(numero_processo), 0)" + where).c_str());
        if (g_expected.rows == 0) die("no process in the period: the data was built on another day?");
        return true;
    }();
    (void)ready;
}

bool check(benchmark::State &state, int rows, double numeros)
{
    if (state.error_occurred()) return false;
    if (rows == g_expected.rows && numeros == g_expected.numeros) return true;
    state.SkipWithError(("not the processes of the period: " + std::to_string(rows) + " rows, numbers adding up to "
                         + std::to_string(numeros) + " (expected " + std::to_string(g_expected.rows) + ", "
                         + std::to_string(g_expected.numeros) + ")")
                            .c_str());
    return false;
}

void setParams(db::DataSet &ds)
{
    ds.paramByName(QStringLiteral("codigo_empresa")).setAsFloat(kEmpresa);
    ds.paramByName(QStringLiteral("data_inicial")).setAsDate(g_period.inicial);
    ds.paramByName(QStringLiteral("data_final")).setAsDate(g_period.final_);
}

double msOf(const QString &plan, const char *label)
{
    const QRegularExpression re(QStringLiteral("%1: ([0-9.]+) ms").arg(QLatin1String(label)));
    const QRegularExpressionMatch m = re.match(plan);
    return m.hasMatch() ? m.captured(1).toDouble() : -1;
}

// The server's own time for the list: planning and execution from EXPLAIN ANALYZE.
void reportServerTime(benchmark::State &state)
{
    db::DataSet explain;
    QStringList sql = listaProcessosSql();
    sql.prepend(QStringLiteral("explain (analyze, buffers)"));
    explain.SQL().setLines(sql);
    setParams(explain);
    explain.open();
    QString plan;
    for (explain.first(); !explain.eof(); explain.next()) plan += explain.field(0)->asString() + QLatin1Char('\n');
    explain.close();
    state.counters["server_plan_ms"] = msOf(plan, "Planning Time");
    state.counters["server_exec_ms"] = msOf(plan, "Execution Time");
    static bool printed = false;
    if (!printed && qEnvironmentVariableIntValue("NORTA_BENCH_EXPLAIN") == 1) {
        printed = true;
        std::fprintf(stderr, "\n%s\n", plan.toUtf8().constData());
    }
}

void listWithDataSet(benchmark::State &state)
{
    prepare();
    try {
        db::Database database;
        database.attach(bench::connection());
        db::DataSet ds;
        ds.SQL().setLines(listaProcessosSql());
        setParams(ds);
        int rows = 0;
        double numeros = 0;
        qint64 values = 0;
        for (auto _ : state) {
            ds.open();
            rows = ds.recordCount();
            numeros = 0;
            values = 0;
            const int numero = ds.fieldByName(QStringLiteral("numero_processo"))->index();
            const int fields = ds.fieldCount();
            for (int r = 0; r < rows; ++r) {
                numeros += ds.valueAt(r, numero).toDouble();
                for (int f = 0; f < fields; ++f) values += !db::isNull(ds.valueAt(r, f));
            }
            ds.close();
            benchmark::DoNotOptimize(values);
        }
        if (!check(state, rows, numeros)) return;

        // Every state rule has processes in the period.
        ds.open();
        QSet<qint64> states;
        const int code = ds.fieldByName(QStringLiteral("codigo_situacao_compra"))->index();
        for (int r = 0; r < ds.recordCount(); ++r) states.insert(ds.valueAt(r, code).toLongLong());
        ds.close();
        if (states.size() != 9) {
            state.SkipWithError(("the period shows " + std::to_string(states.size()) + " states, not 9").c_str());
            return;
        }
        reportServerTime(state);
        state.counters["rows"] = rows;
        state.SetItemsProcessed(state.iterations() * rows);
    } catch (const db::Exception &e) {
        state.SkipWithError(e.what());
    }
}

// Runs `exec` once per iteration and reads every value of its rows, as a grid would.
template <typename Exec> void readEveryValue(benchmark::State &state, PGconn *conn, Exec exec)
{
    int rows = 0;
    double numeros = 0;
    qint64 read = 0;
    for (auto _ : state) {
        PGresult *res = exec();
        if (PQresultStatus(res) != PGRES_TUPLES_OK) {
            state.SkipWithError(PQerrorMessage(conn));
            PQclear(res);
            break;
        }
        rows = PQntuples(res);
        const int cols = PQnfields(res);
        const int numero = PQfnumber(res, "numero_processo");
        numeros = 0;
        read = 0;
        for (int r = 0; r < rows; ++r) {
            numeros += std::strtod(PQgetvalue(res, r, numero), nullptr);
            for (int c = 0; c < cols; ++c) read += !PQgetisnull(res, r, c) && PQgetlength(res, r, c) >= 0;
        }
        PQclear(res);
        benchmark::DoNotOptimize(read);
    }
    if (!check(state, rows, numeros)) return;
    state.counters["rows"] = rows;
    state.SetItemsProcessed(state.iterations() * rows);
}

const Oid kTypes[3] = {1700, 1114, 1114};  // numeric, timestamp, timestamp: as the dataset binds them

void plainWithLibpq(benchmark::State &state)
{
    prepare();
    PGconn *conn = bench::connection();
    const char *values[3] = {"1", g_period.inicialText.c_str(), g_period.finalText.c_str()};
    readEveryValue(state, conn, [&] { return PQexecParams(conn, kPlainSql, 3, kTypes, values, nullptr, nullptr, 0); });
}

// The list's own statement over raw libpq, prepared once and executed with the same values:
// the least any program can do to show the list, so this pair is what the dataset layer adds.
void listWithLibpq(benchmark::State &state)
{
    prepare();
    PGconn *conn = bench::connection();
    QString text = listaProcessosSql().join(QLatin1Char('\n'));
    text.replace(QStringLiteral(":codigo_empresa"), QStringLiteral("$1"));
    text.replace(QStringLiteral(":data_inicial"), QStringLiteral("$2"));
    text.replace(QStringLiteral(":data_final"), QStringLiteral("$3"));
    const QByteArray sql = text.toUtf8();
    std::unique_ptr<PGresult, void (*)(PGresult *)> prep(PQprepare(conn, "", sql.constData(), 3, kTypes), PQclear);
    if (PQresultStatus(prep.get()) != PGRES_COMMAND_OK) {
        state.SkipWithError(PQerrorMessage(conn));
        return;
    }
    const char *values[3] = {"1", g_period.inicialText.c_str(), g_period.finalText.c_str()};
    readEveryValue(state, conn, [&] { return PQexecPrepared(conn, "", 3, values, nullptr, nullptr, 0); });
}

} // namespace

int main(int argc, char **argv)
{
    bench::registerPair("lista_processos_30d", 1.5, listWithDataSet, listWithLibpq);
    bench::registerPair("lista_processos_30d_select_simples", 0, listWithDataSet, plainWithLibpq);
    return bench::run(argc, argv);
}
