// Participants joining a process and closing their quotation in the detail window, against
// the bare statements the same work needs over raw libpq.
// One process of 300 items and 10 participants with prices and terms.
//  - inclui_participante_300_itens/dataset: InsereFornecedor of an 11th participant: next index,
//    new id, the creation routine and the generation of its 300 quote rows in one unit of work,
//    then its panel (built once, reused). The participant is removed again outside the timing.
//    Reports statements_per_add: the quote rows are made on the server, so it does not grow
//    with the items.
//  - inclui_participante_300_itens/libpq: BEGIN, the same four statements, COMMIT.
//  - encerra_participante_10x300/dataset: EncerrarCotacao on participant 5, closing and
//    reopening in turn: the checks, the total, the write, and the re-reading of the item query
//    and of the participant that the window then shows. Reports statements_per_click.
//  - encerra_participante_10x300/libpq: the checks, the items total, BEGIN, the UPDATE, COMMIT,
//    the item query of 10 participants and the participant's row.
// The detail window is the real one, opened through the list (offscreen).

#include "BenchSupport.h"
#include "ConsultaItensCrua.h"

#include "C_PesquisaGlobal2.h"
#include "Globais.h"
#include "U_CotacaoCompra.h"
#include "U_CotacaoCompraDetalhe.h"
#include "U_CotacaoCompraDetalhe_Sql.h"

#include <db/DataSet.h>
#include <db/Database.h>
#include <db/Error.h>
#include <db/Params.h>
#include <ui/Controls.h>
#include <ui/Dialogs.h>

#include <libpq-fe.h>

#include <QApplication>
#include <QLocale>
#include <QToolButton>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int kFornecedorNovo = 97100;  // the supplier that joins
constexpr int kEncerrado = 5;           // the participant closed and reopened

// One process per key: its description, items and participants.
struct Processo {
    const char *descricao;
    int itens;
    int participantes;
};
// main's existence check looks for processes whose description starts with 'BENCH PARTICIPANTES',
// which matches this entry.
const Processo kProcessos[] = {
    {"BENCH PARTICIPANTES 10X300", 300, 10},
};

// The seed adds materials 96001..96300 and suppliers 97001..97100, so kFornecedorNovo exists but
// is not among participants 97001..97010. The last two inserts have no conflict clause, and
// processoSql takes the max id of each, so it uses the rows just added.
constexpr const char *kBaseSql = R"SQL(
INSERT INTO norta_fis.empresa (codigo_empresa, razao_social) VALUES (1, 'EMPRESA DE TESTE UM')
ON CONFLICT (codigo_empresa) DO NOTHING;
INSERT INTO norta.empresa_usuario (usuario, codigo_empresa) VALUES (upper(session_user), 1) ON CONFLICT DO NOTHING;
INSERT INTO norta_mat.parametro_materiais (codigo_empresa) VALUES (1) ON CONFLICT (codigo_empresa) DO NOTHING;
INSERT INTO norta_mat.unidade_medida (codigo_unidade_medida, descricao) VALUES ('UN', 'UNIDADE')
ON CONFLICT (codigo_unidade_medida) DO NOTHING;
INSERT INTO norta_mat.material (codigo_material, nome, codigo_unidade_medida)
SELECT 96000 + m, concat('MATERIAL DE BENCHMARK ', lpad(CAST(m AS text), 3, '0')), 'UN'
  FROM generate_series(1, 300) m
ON CONFLICT (codigo_material) DO NOTHING;
INSERT INTO norta_ven.entidade (id_entidade, codigo_entidade, nome)
SELECT 97000 + f, 97000 + f, concat('FORNECEDOR DE BENCHMARK ', f) FROM generate_series(1, 100) f
ON CONFLICT (id_entidade) DO NOTHING;
INSERT INTO norta_mat.fornecedor (codigo_fornecedor, id_entidade, razao_social)
SELECT 97000 + f, 97000 + f, concat('FORNECEDOR DE BENCHMARK ', f) FROM generate_series(1, 100) f
ON CONFLICT (codigo_fornecedor) DO NOTHING;
INSERT INTO norta_mat.condicao_pagamento_compra (descricao) VALUES ('30 DDL DE BENCHMARK');
INSERT INTO norta_mat.local_entrega (descricao_local, codigo_empresa) VALUES ('ALMOXARIFADO DE BENCHMARK', 1);
)SQL";

// A process with `itens` requested materials and `participantes` participants with prices and terms.
std::string processoSql(const Processo &p)
{
    // This must run inside a transaction: the temp table holding the process year and number is
    // dropped at COMMIT. Participant f (1..10) is supplier 97000 + f with ordem f, and material m
    // gets quantity 10 + m % 7. The unit price is 10 + ordem + codigo_material % 7; for
    // participant 5 and material 96003 (96003 % 7 = 5) that is 20.
    return std::string(R"SQL(
CREATE TEMP TABLE bench_processo ON COMMIT DROP AS
SELECT CAST(extract(year FROM LOCALTIMESTAMP(0)) AS numeric) ano,
       nextval('norta_mat.sq_numero_processo_compra') numero;
INSERT INTO norta_mat.processo_compra
    (ano_processo, numero_processo, codigo_empresa, descricao, data_abertura, sequencial_local_entrega)
SELECT b.ano, b.numero, 1, ')SQL") + p.descricao + R"SQL(',
       date_trunc('day', LOCALTIMESTAMP(0)) - interval '1 day',
       (SELECT max(sequencial_local_entrega) FROM norta_mat.local_entrega WHERE codigo_empresa = 1)
  FROM bench_processo b;
INSERT INTO norta_mat.cotacao_compra (ano_processo, numero_processo) SELECT ano, numero FROM bench_processo;
INSERT INTO norta_mat.cotacao_compra_fornecedor
    (id_cotacao_compra, codigo_fornecedor, ordem, prazo_entrega, id_condicao_pagamento_compra, data_validade)
SELECT c.id_cotacao_compra, 97000 + f, f, 10,
       (SELECT max(id_condicao_pagamento_compra) FROM norta_mat.condicao_pagamento_compra),
       date_trunc('day', LOCALTIMESTAMP(0)) + interval '20 days'
  FROM bench_processo b
  JOIN norta_mat.cotacao_compra c ON c.ano_processo = b.ano AND c.numero_processo = b.numero
 CROSS JOIN generate_series(1, )SQL" + std::to_string(p.participantes) + R"SQL() f;
INSERT INTO norta_mat.solicitacao_compra
    (ano_solicitacao, numero_solicitacao, codigo_empresa, codigo_material, quantidade, codigo_unidade_medida,
     aprovado, ano_processo, numero_processo)
SELECT b.ano, nextval('norta_mat.sq_numero_solicitacao_compra'), 1, 96000 + m, 10 + m % 7, 'UN', 'S', b.ano, b.numero
  FROM bench_processo b CROSS JOIN generate_series(1, )SQL" + std::to_string(p.itens) + R"SQL() m;
SELECT norta_mat_pkg_cotacao_compra_material.gera_cotacao_material(cf.id_cotacao_compra, 'F',
                                                                   cf.id_cotacao_compra_fornecedor)
  FROM bench_processo b
  JOIN norta_mat.cotacao_compra c ON c.ano_processo = b.ano AND c.numero_processo = b.numero
  JOIN norta_mat.cotacao_compra_fornecedor cf ON cf.id_cotacao_compra = c.id_cotacao_compra;
UPDATE norta_mat.cotacao_compra_material cm
   SET valor_unitario = 10 + cf.ordem + cm.codigo_material % 7,
       valor_total = cm.quantidade_compra * (10 + cf.ordem + cm.codigo_material % 7)
  FROM norta_mat.cotacao_compra_fornecedor cf, norta_mat.cotacao_compra c, bench_processo b
 WHERE cm.id_cotacao_compra_fornecedor = cf.id_cotacao_compra_fornecedor
   AND cf.id_cotacao_compra = c.id_cotacao_compra
   AND c.ano_processo = b.ano AND c.numero_processo = b.numero;
)SQL";
}

// Exit status 2 tells set-up failures apart from benchmark results; no clean-up runs.
[[noreturn]] void die(const std::string &what)
{
    std::fprintf(stderr, "benchmark set-up failed: %s\n", what.c_str());
    std::exit(2);
}

// Both pointers are set in main before bench::run, and the benchmark functions read them without
// checks.
db::Database *g_database = nullptr;
TF_CotacaoCompra *g_lista = nullptr;

// Runs `fn` with the detail window open on the process (the list opens it as the buyer does).
int comJanela(const char *descricao, const std::function<int(TF_CotacaoCompraDetalhe *)> &fn)
{
    g_lista->B_Localiza->click();
    if (!g_lista->Q_Maintable->locate(QStringLiteral("descricao"), {QString::fromLatin1(descricao)}))
        die(std::string("the benchmark's process is not in the list: ") + descricao);
    int status = 2;
    ui::DialogScript::active()->modal([&](QWidget *f) {
        status = fn(static_cast<TF_CotacaoCompraDetalhe *>(f));
        return 0;
    });
    g_lista->B_Altera->click();
    return status;
}

// A null QVariant becomes an empty string.
std::string texto(const QVariant &v) { return v.toString().toStdString(); }

// Every parameter is sent as text. On failure the benchmark is skipped, the result cleared and any
// open transaction rolled back, and nullptr is returned; the caller must stop the loop. On success
// the caller clears the result.
PGresult *execOrSkip(benchmark::State &state, PGconn *conn, const char *sql, const std::vector<std::string> &valores)
{
    std::vector<const char *> p;
    for (const std::string &v : valores) p.push_back(v.c_str());
    PGresult *res = PQexecParams(conn, sql, int(p.size()), nullptr, p.data(), nullptr, nullptr, 0);
    const ExecStatusType st = PQresultStatus(res);
    if (st != PGRES_COMMAND_OK && st != PGRES_TUPLES_OK) {
        state.SkipWithError(PQresultErrorMessage(res));
        PQclear(res);
        // The connection is shared with the window: a failed transaction must not stay open.
        if (PQtransactionStatus(conn) != PQTRANS_IDLE) PQclear(PQexec(conn, "ROLLBACK"));
        return nullptr;
    }
    return res;
}

// One value as text ("" for NULL).
std::string textoOuMorre(PGconn *conn, const char *sql)
{
    PGresult *res = PQexec(conn, sql);
    if (PQresultStatus(res) != PGRES_TUPLES_OK || PQntuples(res) != 1) {
        const std::string erro = PQresultErrorMessage(res);
        PQclear(res);
        die(erro + "in: " + sql);
    }
    std::string r = PQgetisnull(res, 0, 0) ? std::string() : std::string(PQgetvalue(res, 0, 0));
    PQclear(res);
    return r;
}

// This removes kFornecedorNovo from every quotation. It runs before the window opens and after
// each timed add, so each iteration adds an 11th participant to the same 10.
void removeNovo(PGconn *conn)
{
    bench::execOrDie(conn, ("delete from norta_mat.cotacao_compra_fornecedor where codigo_fornecedor = "
                            + std::to_string(kFornecedorNovo))
                               .c_str());
}

// --- joining ----------------------------------------------------------------------------------

struct Inclusao {
    // These values are captured once from the open window in main. The string forms are the libpq
    // parameters of the bare variant.
    TF_CotacaoCompraDetalhe *detalhe = nullptr;
    QVariant material;
    std::string idCotacao, empresa, materialTexto;
};
// Only index 0 is used, by the one process in kProcessos.
Inclusao g_inclusao[1];

// Only InsereFornecedor is timed, and the statements it sends are counted. The removal is paused
// out, and a database error ends the whole benchmark.
void incluiComDataSet(benchmark::State &state, int i)
{
    Inclusao &in = g_inclusao[i];
    PGconn *conn = bench::connection();
    qint64 enviados = 0;
    try {
        for (auto _ : state) {
            const qint64 antes = g_database->statementCount();
            in.detalhe->InsereFornecedor(in.material, kFornecedorNovo);
            enviados += g_database->statementCount() - antes;
            state.PauseTiming();
            removeNovo(conn);
            state.ResumeTiming();
        }
    } catch (const db::Exception &e) {
        state.SkipWithError(e.what());
        return;
    }
    state.counters["statements_per_add"] = double(enviados) / double(state.iterations());
}

// The bare steps are the next ordem (max + 1, so 11 with 10 participants), a new id from the
// sequence, the creation routine, and the generation of the quote rows, all in one transaction.
// The count of 6 is BEGIN, those four and COMMIT; the removal is not timed.
void incluiComLibpq(benchmark::State &state, int i)
{
    const Inclusao &in = g_inclusao[i];
    PGconn *conn = bench::connection();
    const std::string fornecedor = std::to_string(kFornecedorNovo);
    for (auto _ : state) {
        bench::execOrDie(conn, "BEGIN");
        PGresult *r = execOrSkip(state, conn,
                                 "select nvl(max(ordem),0) + 1 ordem from norta_mat.cotacao_compra_fornecedor "
                                 "where id_cotacao_compra = $1",
                                 {in.idCotacao});
        // execOrSkip has already rolled back, so returning leaves the shared connection idle.
        if (!r) return;
        const std::string ordem = PQgetvalue(r, 0, 0);
        PQclear(r);
        r = execOrSkip(state, conn, "SELECT nextval(CAST($1 AS regclass)) SEQUENCIAL FROM DUAL",
                       {"norta_mat.sq_cotacao_compra_fornecedor"});
        if (!r) return;
        const std::string id = PQgetvalue(r, 0, 0);
        PQclear(r);
        r = execOrSkip(state, conn,
                       "SELECT norta_mat_pkg_cotacao_compra_fornecedor.insere_fornecedor($1, $2, $3, $4, $5, $6)",
                       {fornecedor, in.empresa, in.materialTexto, id, in.idCotacao, ordem});
        if (!r) return;
        PQclear(r);
        r = execOrSkip(state, conn, "SELECT norta_mat_pkg_cotacao_compra_material.gera_cotacao_material($1, $2, $3)",
                       {in.idCotacao, "F", id});
        if (!r) return;
        PQclear(r);
        bench::execOrDie(conn, "COMMIT");
        state.PauseTiming();
        removeNovo(conn);
        state.ResumeTiming();
    }
    state.counters["statements_per_add"] = 6;
}

// --- closing ----------------------------------------------------------------------------------

TF_CotacaoCompraDetalhe *g_encerramento = nullptr;
// Filled in main from the open window: the id of participant 5, the process year and number, its
// opening date as yyyy-MM-dd, and the raw item commands for 10 participants.
struct Leitura {
    std::string idParticipante, ano, numero, dataBase;
    bench::ConsultaItensCrua itens;
} g_leitura;

// Each click toggles participant 5 between closed and reopened, so the iterations alternate, and
// statements_per_click averages both kinds of click.
void encerraComDataSet(benchmark::State &state)
{
    auto *botao = g_encerramento->BuscaComponenteFornecedor<QToolButton>(QStringLiteral("btnEncerrarCotacao_%1").arg(kEncerrado));
    if (!botao) {
        state.SkipWithError("no close button");
        return;
    }
    qint64 enviados = 0;
    try {
        for (auto _ : state) {
            const qint64 antes = g_database->statementCount();
            g_encerramento->EncerrarCotacao(botao);
            enviados += g_database->statementCount() - antes;
        }
    } catch (const db::Exception &e) {
        state.SkipWithError(e.what());
        return;
    } catch (const db::Abort &) {
        state.SkipWithError("the closing was refused");
        return;
    }
    state.counters["statements_per_click"] = double(enviados) / double(state.iterations());
}

// The bare variant follows the same toggling. It starts from the row's current state, and it saves
// the flag and total so they can be restored after the runs.
void encerraComLibpq(benchmark::State &state)
{
    PGconn *conn = bench::connection();
    const Leitura &l = g_leitura;
    const std::string atual = std::to_string(int(bench::scalarOrDie(
        conn, ("select encerrada from norta_mat.cotacao_compra_fornecedor where id_cotacao_compra_fornecedor = "
               + l.idParticipante).c_str())));
    int encerrada = std::stoi(atual);
    // Put back afterwards: the window's own run must find the row as its screen shows it.
    const std::string totalAntes = textoOuMorre(
        conn, ("select CAST(valor_total AS text) from norta_mat.cotacao_compra_fornecedor where "
               "id_cotacao_compra_fornecedor = " + l.idParticipante).c_str());
    qint64 enviados = 0;
    for (auto _ : state) {
        // Closing: 3 checks, BEGIN, UPDATE, COMMIT, 3 re-reads; reopening: 1 check and the rest.
        enviados += encerrada == 0 ? 9 : 7;
        PGresult *r = nullptr;
        if (encerrada == 0) {
            r = execOrSkip(state, conn,
                           "select count(1) quantidade from norta_mat.cotacao_compra_material c "
                           "where c.id_cotacao_compra_fornecedor = $1 and c.valor_total > 0",
                           {l.idParticipante});
            if (!r) return;
            PQclear(r);
        }
        r = execOrSkip(state, conn,
                       "select CF.Encerrada from norta_mat.cotacao_compra_fornecedor CF "
                       "where CF.Id_Cotacao_Compra_Fornecedor = $1",
                       {l.idParticipante});
        if (!r) return;
        PQclear(r);
        // Reopening writes no total; "0" only fills $2.
        std::string total = "0";
        if (encerrada == 0) {
            r = execOrSkip(state, conn,
                           "SELECT sum(cm.valor_total) total_itens FROM norta_mat.cotacao_compra_material cm "
                           "WHERE cm.id_cotacao_compra_fornecedor = $1",
                           {l.idParticipante});
            if (!r) return;
            total = PQgetvalue(r, 0, 0);
            PQclear(r);
        }
        // The state is flipped before the write, so the UPDATE stores the new state.
        encerrada = 1 - encerrada;
        bench::execOrDie(conn, "BEGIN");
        // Both statements take three parameters. The reopening one refers to $2 only through the
        // cast, because PostgreSQL cannot infer a type for an unreferenced text parameter; "0" is
        // never null, so that condition always holds.
        r = execOrSkip(state, conn,
                       encerrada ? "UPDATE norta_mat.cotacao_compra_fornecedor SET encerrada = $1, valor_total = $2 "
                                   "WHERE id_cotacao_compra_fornecedor = $3"
                                 : "UPDATE norta_mat.cotacao_compra_fornecedor SET encerrada = $1 "
                                   "WHERE id_cotacao_compra_fornecedor = $3 AND CAST($2 AS numeric) IS NOT NULL",
                       {std::to_string(encerrada), total, l.idParticipante});
        if (!r) return;
        PQclear(r);
        bench::execOrDie(conn, "COMMIT");
        // What the window shows afterwards: the items of 10 participants (materials and quotes) and the participant.
        for (const bench::ConsultaItensCrua::Comando *c : {&l.itens.materiais, &l.itens.grupos}) {
            r = execOrSkip(state, conn, c->sql.c_str(), bench::ConsultaItensCrua::valores(*c, l.ano, l.numero, l.dataBase));
            if (!r) return;
            benchmark::DoNotOptimize(PQntuples(r));
            PQclear(r);
        }
        r = execOrSkip(state, conn,
                       "select CF.* from norta_mat.cotacao_compra_fornecedor CF where CF.id_cotacao_compra_fornecedor = $1",
                       {l.idParticipante});
        if (!r) return;
        PQclear(r);
    }
    // Restoring the row after the loop keeps it matching what the window already shows. An empty
    // saved total came from NULL and is written back as null.
    bench::execOrDie(conn, ("update norta_mat.cotacao_compra_fornecedor set encerrada = " + atual + ", valor_total = "
                            + (totalAntes.empty() ? std::string("null") : totalAntes)
                            + " where id_cotacao_compra_fornecedor = " + l.idParticipante).c_str());
    state.counters["statements_per_click"] = double(enviados) / double(state.iterations());
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));

    // The window's Database is attached to this same connection later, so the benchmarks and the
    // window share one session.
    PGconn *conn = bench::connection();
    // The seed is built as one BEGIN…COMMIT script: the temp table of processoSql lives until that
    // COMMIT.
    if (bench::scalarOrDie(conn, "select count(*) from norta_mat.processo_compra where descricao like 'BENCH "
                                 "PARTICIPANTES%'") == 0) {
        std::string sql = std::string("BEGIN;") + kBaseSql;
        for (const Processo &p : kProcessos) sql += processoSql(p);
        sql += "COMMIT;";
        bench::execOrDie(conn, sql.c_str());
        // VACUUM ANALYZE runs on its own, outside the transaction, so the planner has statistics
        // for the new rows.
        bench::execOrDie(conn, "VACUUM ANALYZE");
    }
    // This clears an 11th participant left behind by an earlier run, so the window opens with
    // exactly 10.
    removeNovo(conn);

    db::Database database;
    database.attach(conn);
    g_database = &database;
    // The company is set on the shared session before any form opens.
    database.execSQL(QStringLiteral("select norta_pkg_norta.set_empresa(1)"));
    ui::DialogScript script;
    // Any unexpected dialog or exception during set-up or the runs ends the program, instead of
    // blocking offscreen.
    script.OnFailure = [](const QString &text) { die(text.toStdString()); };
    ui::setExceptionHandler([](const std::exception &e) { die(e.what()); });
    F_PesquisaGlobal2 = new TF_PesquisaGlobal2;
    std::unique_ptr<TF_CotacaoCompra> lista(TF_Global_Form::Create<TF_CotacaoCompra>());
    g_lista = lista.get();
    lista->show();
    QApplication::processEvents();
    // Every status filter is switched on so the list finds the process whatever state it is in.
    for (ui::CheckBox *c : {lista->ckbPendente, lista->ckbLiberadoAprovacao, lista->ckbAprovado, lista->ckbReprovado,
                            lista->ckbAguardandoRecebimento, lista->ckbRecebidas, lista->ckbBaixadas})
        if (!c->isChecked()) c->click();

    // Registration happens before the window opens, but bench::run is called inside it, so every
    // benchmark runs against the open detail window.
    bench::registerPair("inclui_participante_300_itens", 4.0, [](benchmark::State &s) { incluiComDataSet(s, 0); },
                        [](benchmark::State &s) { incluiComLibpq(s, 0); });
    bench::registerPair("encerra_participante_10x300", 4.0, encerraComDataSet, encerraComLibpq);

    const int status = comJanela(kProcessos[0].descricao, [&](TF_CotacaoCompraDetalhe *d) {
        Inclusao &in = g_inclusao[0];
        in.detalhe = d;
        // The first material row is taken, or a null value when the process shows no materials.
        in.material = d->Q_Material->isEmpty() ? QVariant() : d->Q_Material->fieldValues(QStringLiteral("codigo_material"));
        in.idCotacao = texto(d->MainTable->fieldValues(QStringLiteral("id_cotacao_compra")));
        in.empresa = texto(d->MainTable->fieldValues(QStringLiteral("codigo_empresa")));
        in.materialTexto = texto(in.material);

        g_encerramento = d;
        Leitura &l = g_leitura;
        auto *q = d->BuscaComponenteFornecedor<db::DataSet>(QStringLiteral("Q_Fornecedor_%1").arg(kEncerrado));
        // Participant 5's dataset must exist and have a row, and the total must be 10; otherwise
        // the closing benchmarks would measure a different process.
        if (d->TotalFornecedores(true) != 10 || !q || q->isEmpty()) die("the process has not 10 participants");
        l.idParticipante = texto(q->fieldValues(QStringLiteral("id_cotacao_compra_fornecedor")));
        l.ano = texto(d->MainTable->fieldValues(QStringLiteral("ano_processo")));
        l.numero = texto(d->MainTable->fieldValues(QStringLiteral("numero_processo")));
        l.dataBase = d->MainTable->fieldValues(QStringLiteral("data_abertura")).toDateTime()
                         .toString(QStringLiteral("yyyy-MM-dd")).toStdString();
        l.itens = bench::ConsultaItensCrua(10);
        const int r = bench::run(argc, argv);
        // Pending edits are cancelled on participants 1..11 (11 covers the added one) before the
        // window closes.
        for (int k = 1; k <= 11; ++k)
            if (auto *f = d->BuscaComponenteFornecedor<db::DataSet>(QStringLiteral("Q_Fornecedor_%1").arg(k))) f->cancel();
        return r;
    });
    // The list is destroyed before the global search form and the exception handler are cleared.
    lista.reset();
    delete F_PesquisaGlobal2;
    F_PesquisaGlobal2 = nullptr;
    ui::setExceptionHandler(nullptr);
    return status;
}
