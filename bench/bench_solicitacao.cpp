// Adding purchase requests to a process through the request dialog, against the bare
// statements the same batch needs over raw libpq.
// One process of company 1 with 5 participants, holding no item or 300 items (300 other
// requests tied to it, or given back, before each run). 100 pending requests of 100 other
// materials in one family and group.
//  - adiciona_100_solicitacoes_5x0/dataset and ..._5x300/dataset: "&Adicionar" with the 100
//    requests selected in the dialog: each request tied with its quote rows on the server and
//    its contract suppliers looked up, then the requests, the items, the participants and their
//    totals read again once. Reports statements_per_batch and statements_per_request: the
//    per-request work is the same whatever the process already holds (the item query is read
//    once per batch, not per request). The requests are given back outside the timing.
//  - .../libpq: the same 100 routine calls and contract look-ups, then the pending requests,
//    the item query of 5 participants, and each participant's items total and its update.
// The detail window and the dialog are the real ones, opened through the list (offscreen).

#include "BenchSupport.h"
#include "ConsultaItensCrua.h"

#include "C_PesquisaGlobal2.h"
#include "Globais.h"
#include "U_CotacaoCompra.h"
#include "U_CotacaoCompraDetalhe.h"
#include "U_CotacaoCompraDetalheSolicitacao.h"
#include "U_CotacaoCompraDetalhe_Sql.h"

#include <db/DataSet.h>
#include <db/Database.h>
#include <db/Error.h>
#include <db/Params.h>
#include <db/SqlResource.h>
#include <ui/Controls.h>
#include <ui/DBControls.h>
#include <ui/Dialogs.h>
#include <ui/Grid.h>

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

// Must match the 100 requests kBaseSql creates for materials 95001..95100 and the
// generate_series(1, 100) in devolve.
constexpr int kSolicitacoes = 100;
// Must match the generate_series(1, 5) participants that kProcessoSql inserts; prepara dies on any
// other count.
constexpr int kParticipantes = 5;

// Must equal the description that kProcessoSql writes; comDialogo finds the process in the list by
// this text.
const char *const kProcesso = "BENCH SOLICITACOES 5 PARTICIPANTES";

// Seeds the company and the user's link to it, 300 materials in group 20 (96001..96300) for the
// items the process may already hold, 100 in group 10 (95001..95100) for the requests, 10
// suppliers, and one approved pending request per material. The payment condition, delivery place
// and request inserts have no ON CONFLICT, so main runs this only when no BENCH SOLICITACOES
// process exists yet.
constexpr const char *kBaseSql = R"SQL(
INSERT INTO norta_fis.empresa (codigo_empresa, razao_social) VALUES (1, 'EMPRESA DE TESTE UM')
ON CONFLICT (codigo_empresa) DO NOTHING;
INSERT INTO norta.empresa_usuario (usuario, codigo_empresa) VALUES (upper(session_user), 1) ON CONFLICT DO NOTHING;
INSERT INTO norta_mat.parametro_materiais (codigo_empresa) VALUES (1) ON CONFLICT (codigo_empresa) DO NOTHING;
INSERT INTO norta_mat.unidade_medida (codigo_unidade_medida, descricao) VALUES ('UN', 'UNIDADE')
ON CONFLICT (codigo_unidade_medida) DO NOTHING;
INSERT INTO norta_mat.familia (codigo_familia, nome) VALUES (90, 'FAMILIA DE BENCHMARK') ON CONFLICT DO NOTHING;
INSERT INTO norta_mat.grupo (codigo_familia, codigo_grupo, nome) VALUES (90, 10, 'GRUPO DE BENCHMARK')
ON CONFLICT DO NOTHING;
INSERT INTO norta_mat.grupo (codigo_familia, codigo_grupo, nome) VALUES (90, 20, 'ITENS DO PROCESSO')
ON CONFLICT DO NOTHING;
-- 300 materials the process may already hold, 100 requested.
INSERT INTO norta_mat.material (codigo_material, nome, codigo_unidade_medida, codigo_familia, codigo_grupo)
SELECT 96000 + m, concat('MATERIAL DE BENCHMARK ', lpad(CAST(m AS text), 3, '0')), 'UN', 90, 20
  FROM generate_series(1, 300) m
ON CONFLICT (codigo_material) DO NOTHING;
INSERT INTO norta_mat.material (codigo_material, nome, codigo_unidade_medida, codigo_familia, codigo_grupo)
SELECT 95000 + m, concat('MATERIAL SOLICITADO ', lpad(CAST(m AS text), 3, '0')), 'UN', 90, 10
  FROM generate_series(1, 100) m
ON CONFLICT (codigo_material) DO NOTHING;
INSERT INTO norta_ven.entidade (id_entidade, codigo_entidade, nome)
SELECT 97000 + f, 97000 + f, concat('FORNECEDOR DE BENCHMARK ', f) FROM generate_series(1, 10) f
ON CONFLICT (id_entidade) DO NOTHING;
INSERT INTO norta_mat.fornecedor (codigo_fornecedor, id_entidade, razao_social)
SELECT 97000 + f, 97000 + f, concat('FORNECEDOR DE BENCHMARK ', f) FROM generate_series(1, 10) f
ON CONFLICT (codigo_fornecedor) DO NOTHING;
INSERT INTO norta_mat.condicao_pagamento_compra (descricao) VALUES ('30 DDL DE BENCHMARK');
INSERT INTO norta_mat.local_entrega (descricao_local, codigo_empresa) VALUES ('ALMOXARIFADO DE BENCHMARK', 1);
INSERT INTO norta_mat.solicitacao_compra
    (ano_solicitacao, numero_solicitacao, codigo_empresa, data, tipo, codigo_material, quantidade,
     codigo_unidade_medida, prioridade, aprovado, forma)
SELECT extract(year FROM LOCALTIMESTAMP(0)), nextval('norta_mat.sq_numero_solicitacao_compra'), 1,
       date_trunc('day', LOCALTIMESTAMP(0)), 1, 95000 + m, 5 + m % 9, 'UN', 0, 'S', 1
  FROM generate_series(1, 100) m;
INSERT INTO norta_mat.solicitacao_compra
    (ano_solicitacao, numero_solicitacao, codigo_empresa, data, tipo, codigo_material, quantidade,
     codigo_unidade_medida, prioridade, aprovado, forma)
SELECT extract(year FROM LOCALTIMESTAMP(0)), nextval('norta_mat.sq_numero_solicitacao_compra'), 1,
       date_trunc('day', LOCALTIMESTAMP(0)), 1, 96000 + m, 10 + m % 7, 'UN', 0, 'S', 1
  FROM generate_series(1, 300) m;
)SQL";

// The process with 5 participants and no item yet.
constexpr const char *kProcessoSql = R"SQL(
CREATE TEMP TABLE bench_processo ON COMMIT DROP AS
SELECT CAST(extract(year FROM LOCALTIMESTAMP(0)) AS numeric) ano,
       nextval('norta_mat.sq_numero_processo_compra') numero;
INSERT INTO norta_mat.processo_compra
    (ano_processo, numero_processo, codigo_empresa, descricao, data_abertura, sequencial_local_entrega)
SELECT b.ano, b.numero, 1, 'BENCH SOLICITACOES 5 PARTICIPANTES',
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
 CROSS JOIN generate_series(1, 5) f;
)SQL";

[[noreturn]] void die(const std::string &what)
{
    std::fprintf(stderr, "benchmark set-up failed: %s\n", what.c_str());
    std::exit(2);
}

// Both are set in main. g_database counts the statements the dialog sends, and g_lista is the list
// window comDialogo drives.
db::Database *g_database = nullptr;
TF_CotacaoCompra *g_lista = nullptr;

std::string texto(const QVariant &v) { return v.toString().toStdString(); }

// The requested materials go back out of the process: pending again, their quotes deleted.
void devolve(PGconn *conn, const std::string &idCotacao)
{
    // One statement calls exclui_material for every material 95001..95100. Each iteration does
    // this outside the timing, so the next one finds the 100 requests pending again.
    bench::execOrDie(conn, ("select norta_mat_pkg_cotacao_compra_material.exclui_material(" + idCotacao
                            + ", 95000 + m) from generate_series(1, 100) m")
                               .c_str());
}

// Sends every value as an untyped text parameter. On an error it marks the benchmark skipped,
// clears the result and returns nullptr, so the caller must return at once; otherwise the caller
// must PQclear the result.
PGresult *execOrSkip(benchmark::State &state, PGconn *conn, const char *sql, const std::vector<std::string> &valores)
{
    std::vector<const char *> p;
    for (const std::string &v : valores) p.push_back(v.c_str());
    PGresult *res = PQexecParams(conn, sql, int(p.size()), nullptr, p.data(), nullptr, nullptr, 0);
    const ExecStatusType st = PQresultStatus(res);
    if (st != PGRES_COMMAND_OK && st != PGRES_TUPLES_OK) {
        state.SkipWithError(PQresultErrorMessage(res));
        PQclear(res);
        return nullptr;
    }
    return res;
}

// Filled once by prepara while the detail window and the dialog are open, then read by both
// variants. The window pointers are valid only while comDialogo's handlers run, which is why the
// benchmarks run from inside them.
struct Lote {
    TF_CotacaoCompraDetalhe *detalhe = nullptr;
    TF_CotacaoCompraDetalheSolicitacao *dialogo = nullptr;
    std::string idCotacao, ano, numero, dataBase;
    std::vector<std::string> solicitacoes;      // request numbers, in the grid's order
    std::vector<std::string> idsParticipantes;
    // The raw item query for 5 participants; only the libpq variant sends its materials and groups
    // commands.
    bench::ConsultaItensCrua itens;
};
Lote g_lote;

// The process holds no item or the 300 items, and the window shows it (outside the timing).
void fixaItens(int itens)
{
    Lote &l = g_lote;
    PGconn *conn = bench::connection();
    // Counts the process's requests among materials 96001..96300 to tell which state it is in.
    const double tem = bench::scalarOrDie(conn, ("select count(*) from norta_mat.solicitacao_compra where ano_processo = "
                                                 + l.ano + " and numero_processo = " + l.numero
                                                 + " and codigo_material between 96001 and 96300").c_str());
    // Any positive itens means all 300 items. Each still-free request for those materials is tied
    // to the process; with itens 0, all 300 materials are taken out. When the process is already
    // in the asked state, the function returns without reopening anything.
    if (itens > 0 && tem == 0)
        bench::execOrDie(conn, ("select norta_mat_pkg_cotacao_compra_material.inclui_solicitacao(" + l.idCotacao
                                + ", s.ano_solicitacao, s.numero_solicitacao) from norta_mat.solicitacao_compra s "
                                  "where s.codigo_material between 96001 and 96300 and s.ano_processo is null")
                                   .c_str());
    else if (itens == 0 && tem > 0)
        bench::execOrDie(conn, ("select norta_mat_pkg_cotacao_compra_material.exclui_material(" + l.idCotacao
                                + ", 96000 + m) from generate_series(1, 300) m")
                                   .c_str());
    else
        return;
    // Reopens the detail window's item and participant queries, so the window shows the changed
    // items before the timed runs.
    l.detalhe->MontaConsultaMateriais();
    l.detalhe->OpenQueryFornecedor();
}

void adicionaComDataSet(benchmark::State &state, int itens)
{
    Lote &l = g_lote;
    PGconn *conn = bench::connection();
    fixaItens(itens);
    TF_CotacaoCompraDetalheSolicitacao *f = l.dialogo;
    qint64 enviados = 0;
    try {
        for (auto _ : state) {
            // Reopening the pending requests and selecting every row is set-up, so it runs paused.
            // The count check catches a devolve that did not bring all 100 back.
            state.PauseTiming();
            f->Q_Solicitacao_Pendente->close();
            f->Q_Solicitacao_Pendente->open();
            f->DBGrid1->selectAll();
            if (f->DBGrid1->selectedRows().size() != kSolicitacoes) {
                state.SkipWithError("the dialog does not list the 100 requests");
                return;
            }
            state.ResumeTiming();
            // The statement counter is read around B_OKClick alone, so only the dialog's own
            // statements count.
            const qint64 antes = g_database->statementCount();
            f->B_OKClick();
            enviados += g_database->statementCount() - antes;
            state.PauseTiming();
            devolve(conn, l.idCotacao);
            state.ResumeTiming();
        }
    } catch (const db::Exception &e) {
        state.SkipWithError(e.what());
        return;
    }
    // Example: 1,070 statements over 2 iterations give 535 per batch and 5.35 per request.
    const double porLote = double(enviados) / double(state.iterations());
    state.counters["statements_per_batch"] = porLote;
    state.counters["statements_per_request"] = porLote / kSolicitacoes;
}

void adicionaComLibpq(benchmark::State &state, int itens)
{
    const Lote &l = g_lote;
    PGconn *conn = bench::connection();
    fixaItens(itens);
    // A copy of the year, passed as a parameter to every inclui_solicitacao call.
    const std::string ano = l.ano;
    int enviados = 0;
    for (auto _ : state) {
        // Reset on each iteration, so the counters report one batch's statements, not a running
        // total.
        enviados = 0;
        for (const std::string &n : l.solicitacoes) {
            // The first value of the result is taken as the material code that contrato_disponivel
            // is asked about.
            PGresult *r = execOrSkip(state, conn,
                                     "SELECT norta_mat_pkg_cotacao_compra_material.inclui_solicitacao($1, $2, $3)",
                                     {l.idCotacao, ano, n});
            if (!r) return;
            const std::string material = PQgetvalue(r, 0, 0);
            PQclear(r);
            r = execOrSkip(state, conn,
                           "SELECT F.CODIGO_FORNECEDOR FROM "
                           "norta_mat_pkg_cotacao_compra_fornecedor.contrato_disponivel($1, $2) F",
                           {l.idCotacao, material});
            if (!r) return;
            PQclear(r);
            // Two statements per request, 200 per batch.
            enviados += 2;
        }
        // What the windows show afterwards: the pending requests, the items, each participant's total.
        PGresult *r = execOrSkip(state, conn,
                                 "SELECT S.* FROM norta_mat.solicitacao_compra S JOIN norta_mat.material M "
                                 "USING (codigo_material) WHERE S.ano_processo IS NULL AND S.forma = 1 "
                                 "AND S.aprovado = 'S' AND S.data_baixa IS NULL AND S.codigo_empresa = 1 "
                                 "AND M.codigo_familia = 90 AND M.codigo_grupo = 10",
                                 {});
        if (!r) return;
        PQclear(r);
        // The item query's two commands, built for the process's year, number and opening date.
        for (const bench::ConsultaItensCrua::Comando *c : {&l.itens.materiais, &l.itens.grupos}) {
            r = execOrSkip(state, conn, c->sql.c_str(), bench::ConsultaItensCrua::valores(*c, l.ano, l.numero, l.dataBase));
            if (!r) return;
            benchmark::DoNotOptimize(PQntuples(r));
            PQclear(r);
        }
        // The pending-request read plus the two item commands.
        enviados += 3;
        for (const std::string &id : l.idsParticipantes) {
            r = execOrSkip(state, conn,
                           "SELECT sum(cm.valor_total) FROM norta_mat.cotacao_compra_material cm "
                           "WHERE cm.id_cotacao_compra_fornecedor = $1",
                           {id});
            if (!r) return;
            // A participant with no quoted row has a NULL sum, which is written as total 0.
            const std::string total = PQgetisnull(r, 0, 0) ? "0" : PQgetvalue(r, 0, 0);
            PQclear(r);
            r = execOrSkip(state, conn,
                           "UPDATE norta_mat.cotacao_compra_fornecedor SET valor_total = $1 "
                           "WHERE id_cotacao_compra_fornecedor = $2",
                           {total, id});
            if (!r) return;
            PQclear(r);
            // Two per participant: 200 + 3 + 5 * 2 = 213 statements per batch, 2.13 per request.
            enviados += 2;
        }
        state.PauseTiming();
        devolve(conn, l.idCotacao);
        state.ResumeTiming();
    }
    state.counters["statements_per_batch"] = enviados;
    state.counters["statements_per_request"] = double(enviados) / kSolicitacoes;
}

// Opens the process in the detail window and its request dialog, and runs `fn` inside both.
int comDialogo(const std::function<int(TF_CotacaoCompraDetalhe *, TF_CotacaoCompraDetalheSolicitacao *)> &fn)
{
    g_lista->B_Localiza->click();
    // Dies when the seeded process is not among the rows the list shows.
    if (!g_lista->Q_Maintable->locate(QStringLiteral("descricao"), {QString::fromLatin1(kProcesso)}))
        die("the benchmark's process is not in the list");
    // Stays 2 when fn never runs.
    int status = 2;
    // The handlers are queued before the clicks that open the windows. The outer one gets the
    // detail window that B_Altera opens, and the inner one the request dialog that
    // b_AdicionaSolicitacao opens.
    ui::DialogScript::active()->modal([&](QWidget *janela) {
        auto *d = static_cast<TF_CotacaoCompraDetalhe *>(janela);
        ui::DialogScript::active()->modal([&](QWidget *w) {
            status = fn(d, static_cast<TF_CotacaoCompraDetalheSolicitacao *>(w));
            // Closing the dialog returns to the detail window, which is then left through B_Sair.
            w->close();
            return 0;
        });
        d->b_AdicionaSolicitacao->click();
        d->B_Sair->click();
        return 0;
    });
    g_lista->B_Altera->click();
    return status;
}

void prepara(Lote &l, TF_CotacaoCompraDetalhe *d, TF_CotacaoCompraDetalheSolicitacao *f)
{
    l.detalhe = d;
    l.dialogo = f;
    l.idCotacao = texto(d->MainTable->fieldValues(QStringLiteral("id_cotacao_compra")));
    l.ano = texto(d->MainTable->fieldValues(QStringLiteral("ano_processo")));
    l.numero = texto(d->MainTable->fieldValues(QStringLiteral("numero_processo")));
    // The opening date as yyyy-MM-dd, the form the raw item query is given.
    l.dataBase = d->MainTable->fieldValues(QStringLiteral("data_abertura")).toDateTime()
                     .toString(QStringLiteral("yyyy-MM-dd")).toStdString();
    // The process must have exactly 5 participants.
    if (d->TotalFornecedores(true) != kParticipantes) die("the process has not 5 participants");
    for (int k = 1; k <= kParticipantes; ++k) {
        // The participants' datasets are found by name, Q_Fornecedor_1 to Q_Fornecedor_5, and each
        // must be open with a row.
        auto *q = d->BuscaComponenteFornecedor<db::DataSet>(QStringLiteral("Q_Fornecedor_%1").arg(k));
        if (!q || q->isEmpty()) die("a participant is not open");
        l.idsParticipantes.push_back(texto(q->fieldValues(QStringLiteral("id_cotacao_compra_fornecedor"))));
    }
    // The benchmark's family and group.
    f->DBLookupComboBox1->selectItem(f->DBLookupComboBox1->findText(QStringLiteral("(01)"), Qt::MatchStartsWith));
    if (!f->Q_Familia_Grupo->locate(QStringLiteral("CODIGO_FAMILIA;CODIGO_GRUPO"), {90, 10}))
        die("the benchmark's family is not listed");
    // Keeps the request numbers in the grid's order, for the libpq variant to tie one by one.
    for (f->Q_Solicitacao_Pendente->first(); !f->Q_Solicitacao_Pendente->eof(); f->Q_Solicitacao_Pendente->next())
        l.solicitacoes.push_back(texto(f->Q_Solicitacao_Pendente->fieldValues(QStringLiteral("NUMERO_SOLICITACAO"))));
    if (int(l.solicitacoes.size()) != kSolicitacoes) die("the dialog does not list the 100 requests");
    l.itens = bench::ConsultaItensCrua(kParticipantes);
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));

    PGconn *conn = bench::connection();
    // Seeds only when no benchmark process exists. Both scripts run in one transaction, since the
    // temporary table is dropped at commit; VACUUM ANALYZE follows outside it, as PostgreSQL
    // requires.
    if (bench::scalarOrDie(conn, "select count(*) from norta_mat.processo_compra where descricao like 'BENCH "
                                 "SOLICITACOES%'") == 0) {
        bench::execOrDie(conn, (std::string("BEGIN;") + kBaseSql + kProcessoSql + "COMMIT;").c_str());
        bench::execOrDie(conn, "VACUUM ANALYZE");
    }

    // The dataset layer shares the libpq connection, so both variants see the same session and
    // data.
    db::Database database;
    database.attach(conn);
    g_database = &database;
    // Selects company 1 for the session before any window opens.
    database.execSQL(QStringLiteral("select norta_pkg_norta.set_empresa(1)"));
    ui::DialogScript script;
    // A failed dialog step or an unhandled exception ends the run with status 2.
    script.OnFailure = [](const QString &text) { die(text.toStdString()); };
    ui::setExceptionHandler([](const std::exception &e) { die(e.what()); });
    F_PesquisaGlobal2 = new TF_PesquisaGlobal2;
    std::unique_ptr<TF_CotacaoCompra> lista(TF_Global_Form::Create<TF_CotacaoCompra>());
    g_lista = lista.get();
    lista->show();
    QApplication::processEvents();
    // Every status filter is checked, so the list shows the process whatever its state.
    for (ui::CheckBox *c : {lista->ckbPendente, lista->ckbLiberadoAprovacao, lista->ckbAprovado, lista->ckbReprovado,
                            lista->ckbAguardandoRecebimento, lista->ckbRecebidas, lista->ckbBaixadas})
        if (!c->isChecked()) c->click();

    bench::registerPair("adiciona_100_solicitacoes_5x0", 3.0, [](benchmark::State &s) { adicionaComDataSet(s, 0); },
                        [](benchmark::State &s) { adicionaComLibpq(s, 0); });
    bench::registerPair("adiciona_100_solicitacoes_5x300", 3.0, [](benchmark::State &s) { adicionaComDataSet(s, 300); },
                        [](benchmark::State &s) { adicionaComLibpq(s, 300); });

    // The benchmarks run inside the dialog's handler, where the windows exist. fixaItens(0) leaves
    // the process without the 300 items afterwards.
    const int status = comDialogo([&](TF_CotacaoCompraDetalhe *d, TF_CotacaoCompraDetalheSolicitacao *f) {
        prepara(g_lote, d, f);
        const int r = bench::run(argc, argv);
        fixaItens(0);
        return r;
    });
    // The list is destroyed before the global search form, and the exception handler is cleared
    // last.
    lista.reset();
    delete F_PesquisaGlobal2;
    F_PesquisaGlobal2 = nullptr;
    ui::setExceptionHandler(nullptr);
    return status;
}
