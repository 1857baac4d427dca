// Posting one item row of a process with 10 participants in the detail window, against the
// bare minimum the post must do: the 10 UPDATEs of the participants' quotes sent over raw libpq.
//  - lancamento_10_participantes/dataset: the buyer changes one participant's price of an item
//    (alternating between two prices, so the contract check runs every time) and posts the row:
//    checks, totals, ideal value and percentages, the UPDATE of each participant's quote and
//    each participant's new total. Reports the statements one post sends (statements_per_post)
//    and the times it waits for the server (round_trips_per_post).
//  - lancamento_10_participantes/libpq: the same 10 UPDATEs with the row's values.
// The data: one process opened yesterday by the benchmark's user, 10 participants (even ones
// quoting in dollars, so totals are converted) and 20 materials with prices.
// The detail window is the real one, opened through the list as the buyer opens it
// (offscreen), and stays open while the benchmarks run.

#include "BenchSupport.h"

#include "C_PesquisaGlobal2.h"
#include "Globais.h"
#include "U_CotacaoCompra.h"
#include "U_CotacaoCompraDetalhe.h"
#include "U_CotacaoCompraDetalhe_Sql.h"

#include <db/DataSet.h>
#include <db/Database.h>
#include <db/Error.h>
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

constexpr int kParticipantes = 10;
constexpr int kMaterial = 95001;  // the row posted
const char *const kDescricao = "BENCH LANCAMENTO 10 PARTICIPANTES";

constexpr const char *kDataSql = R"SQL(
INSERT INTO norta_fis.empresa (codigo_empresa, razao_social) VALUES (1, 'EMPRESA DE TESTE UM')
ON CONFLICT (codigo_empresa) DO NOTHING;
INSERT INTO norta.empresa_usuario (usuario, codigo_empresa) VALUES (upper(session_user), 1) ON CONFLICT DO NOTHING;
INSERT INTO norta_mat.parametro_materiais (codigo_empresa) VALUES (1) ON CONFLICT (codigo_empresa) DO NOTHING;
INSERT INTO norta_fin.indice (codigo_indice, descricao, cifra) VALUES (2, 'DOLAR', 'US$')
ON CONFLICT (codigo_indice) DO NOTHING;
INSERT INTO norta_fin.indice_valor (codigo_indice, data, valor)
VALUES (2, date_trunc('day', LOCALTIMESTAMP(0)) - interval '10 days', 5.1234)
ON CONFLICT DO NOTHING;
INSERT INTO norta_mat.unidade_medida (codigo_unidade_medida, descricao) VALUES ('UN', 'UNIDADE')
ON CONFLICT (codigo_unidade_medida) DO NOTHING;
INSERT INTO norta_mat.material (codigo_material, nome, codigo_unidade_medida)
SELECT 95000 + m, concat('MATERIAL DE BENCHMARK ', lpad(CAST(m AS text), 2, '0')), 'UN'
  FROM generate_series(1, 20) m
ON CONFLICT (codigo_material) DO NOTHING;
INSERT INTO norta_mat.fornecedor (codigo_fornecedor, razao_social)
SELECT 95000 + f, concat('FORNECEDOR DE BENCHMARK ', f) FROM generate_series(1, 10) f
ON CONFLICT (codigo_fornecedor) DO NOTHING;

CREATE TEMP TABLE bench_processo ON COMMIT DROP AS
SELECT CAST(extract(year FROM LOCALTIMESTAMP(0)) AS numeric) ano,
       nextval('norta_mat.sq_numero_processo_compra') numero;
WITH local AS (
    INSERT INTO norta_mat.local_entrega (descricao_local, codigo_empresa) VALUES ('ALMOXARIFADO DE BENCHMARK', 1)
    RETURNING sequencial_local_entrega
)
INSERT INTO norta_mat.processo_compra
    (ano_processo, numero_processo, codigo_empresa, descricao, data_abertura, sequencial_local_entrega)
SELECT b.ano, b.numero, 1, 'BENCH LANCAMENTO 10 PARTICIPANTES',
       date_trunc('day', LOCALTIMESTAMP(0)) - interval '1 day', l.sequencial_local_entrega
  FROM bench_processo b, local l;
INSERT INTO norta_mat.cotacao_compra (ano_processo, numero_processo) SELECT ano, numero FROM bench_processo;
INSERT INTO norta_mat.cotacao_compra_fornecedor (id_cotacao_compra, codigo_fornecedor, ordem, codigo_moeda, desconto)
SELECT c.id_cotacao_compra, 95000 + f, f, CASE WHEN f % 2 = 0 THEN 2 ELSE 1 END, f % 3
  FROM bench_processo b
  JOIN norta_mat.cotacao_compra c ON c.ano_processo = b.ano AND c.numero_processo = b.numero
 CROSS JOIN generate_series(1, 10) f;
INSERT INTO norta_mat.solicitacao_compra
    (ano_solicitacao, numero_solicitacao, codigo_empresa, codigo_material, quantidade, codigo_unidade_medida,
     aprovado, ano_processo, numero_processo)
SELECT b.ano, nextval('norta_mat.sq_numero_solicitacao_compra'), 1, 95000 + m, 10 * m, 'UN', 'S', b.ano, b.numero
  FROM bench_processo b CROSS JOIN generate_series(1, 20) m;
SELECT norta_mat_pkg_cotacao_compra_material.gera_cotacao_material(cf.id_cotacao_compra, 'F',
                                                                   cf.id_cotacao_compra_fornecedor)
  FROM bench_processo b
  JOIN norta_mat.cotacao_compra c ON c.ano_processo = b.ano AND c.numero_processo = b.numero
  JOIN norta_mat.cotacao_compra_fornecedor cf ON cf.id_cotacao_compra = c.id_cotacao_compra;
UPDATE norta_mat.cotacao_compra_material cm
   SET valor_unitario = 10 + cf.ordem + cm.codigo_material % 7, percentual_icms = 18, valor_imposto = 5,
       tipo_imposto = 'P', valor_total = cm.quantidade_compra * (10 + cf.ordem + cm.codigo_material % 7) * 1.23
  FROM norta_mat.cotacao_compra_fornecedor cf, norta_mat.cotacao_compra c, bench_processo b
 WHERE cm.id_cotacao_compra_fornecedor = cf.id_cotacao_compra_fornecedor
   AND cf.id_cotacao_compra = c.id_cotacao_compra
   AND c.ano_processo = b.ano AND c.numero_processo = b.numero;
)SQL";

[[noreturn]] void die(const std::string &what)
{
    std::fprintf(stderr, "benchmark set-up failed: %s\n", what.c_str());
    std::exit(2);
}

TF_CotacaoCompraDetalhe *g_detalhe = nullptr;
db::Database *g_database = nullptr;

// What the raw side sends: the UPDATE of the participant whose price the post changes (a post
// writes only the participants changed on the row), with the row's values as text and the
// quote's row version, which each write moves on.
constexpr int kAlterado = 3;
struct Update {
    std::vector<std::string> values;
    std::vector<bool> nulos;
    std::vector<const char *> pointers;
    int versao = -1;  // index of the version among the values
    int id = -1, material = -1;
};
std::vector<Update> g_updates;
std::string g_updateSql;

db::Field *campo(const char *nome, int k)
{
    return g_detalhe->Q_Material->fieldByName(QStringLiteral("%1_%2").arg(QLatin1String(nome)).arg(k));
}

// As the dataset sends a value: numbers in the C locale, shortest exact form.
std::string texto(const QVariant &v)
{
    if (db::isNull(v)) return {};
    if (v.typeId() == QMetaType::Double) return QByteArray::number(v.toDouble(), 'g', QLocale::FloatingPointShortest).toStdString();
    return v.toString().toStdString();
}

void preparaUpdates()
{
    const db::ParsedSql parsed = db::parseSql(SqlGravaItemFornecedor().join(QLatin1Char('\n')));
    g_updateSql = parsed.text.toStdString();
    db::DataSet *q = g_detalhe->Q_Material;
    for (int k = kAlterado; k <= kAlterado; ++k) {
        auto *f = g_detalhe->BuscaComponenteFornecedor<db::DataSet>(QStringLiteral("Q_Fornecedor_%1").arg(k));
        Update u;
        for (const QString &nome : parsed.names) {
            const QString n = nome.toLower();
            QVariant v;
            if (n == QLatin1String("id_cotacao_compra_fornecedor")) v = f->fieldValues(n);
            else if (n == QLatin1String("codigo_material")) v = q->fieldValues(n);
            else if (n == QLatin1String("codigo_unidade_medida")) v = campo("unidade_compra", k)->value();
            else if (n == QLatin1String("tipo_imposto"))
                v = campo("tipo_imposto", k)->asString() == QLatin1String("%") ? QStringLiteral("P") : QStringLiteral("V");
            else v = q->fieldValues(n + QStringLiteral("_%1").arg(k));
            if (n == QLatin1String("versao")) u.versao = int(u.values.size());
            if (n == QLatin1String("id_cotacao_compra_fornecedor")) u.id = int(u.values.size());
            if (n == QLatin1String("codigo_material")) u.material = int(u.values.size());
            u.values.push_back(texto(v));
            u.nulos.push_back(db::isNull(v));
        }
        for (size_t i = 0; i < u.values.size(); ++i) u.pointers.push_back(u.nulos[i] ? nullptr : u.values[i].c_str());
        g_updates.push_back(std::move(u));
    }
}

void postWithDataSet(benchmark::State &state)
{
    try {
        db::DataSet *q = g_detalhe->Q_Material;
        // The raw pair's UPDATEs, run before this in any order, move the quote's version on:
        // the rows are read again first, as the window does after another buyer's write, so
        // that no post of the loop is refused.
        q->close();
        q->open();
        if (!q->locate(QStringLiteral("codigo_material"), {kMaterial})) {
            state.SkipWithError("the benchmark's material is not in the item query");
            return;
        }
        const int k = 3;
        qint64 enviados = 0, idas = 0;
        double preco = 0;
        for (auto _ : state) {
            preco = preco == 21.5 ? 22.5 : 21.5;
            const qint64 antes = g_database->statementCount(), idasAntes = g_database->roundTrips();
            q->edit();
            campo("valor_unitario", k)->setValue(preco);
            q->post();
            enviados += g_database->statementCount() - antes;
            idas += g_database->roundTrips() - idasAntes;
        }
        if (q->state() != db::DataSetState::Browse) {
            state.SkipWithError("the row was not posted");
            return;
        }
        state.counters["statements_per_post"] = double(enviados) / double(state.iterations());
        state.counters["round_trips_per_post"] = double(idas) / double(state.iterations());
    } catch (const db::Exception &e) {
        state.SkipWithError(e.what());
    } catch (const db::Abort &) {
        state.SkipWithError("the post was refused");
    }
}

void updatesWithLibpq(benchmark::State &state)
{
    PGconn *conn = bench::connection();
    // The version the quote has now (the dataset's posts moved it on).
    for (Update &u : g_updates) {
        const char *chave[] = {u.pointers[size_t(u.id)], u.pointers[size_t(u.material)]};
        PGresult *res = PQexecParams(conn,
                                     "select versao from norta_mat.cotacao_compra_material "
                                     "where id_cotacao_compra_fornecedor = $1 and codigo_material = $2",
                                     2, nullptr, chave, nullptr, nullptr, 0);
        if (PQresultStatus(res) == PGRES_TUPLES_OK && PQntuples(res) == 1) {
            u.values[size_t(u.versao)] = PQgetvalue(res, 0, 0);
            u.pointers[size_t(u.versao)] = u.values[size_t(u.versao)].c_str();
        }
        PQclear(res);
    }
    for (auto _ : state) {
        for (Update &u : g_updates) {
            PGresult *res = PQexecParams(conn, g_updateSql.c_str(), int(u.pointers.size()), nullptr,
                                         u.pointers.data(), nullptr, nullptr, 0);
            const bool ok = PQresultStatus(res) == PGRES_TUPLES_OK && PQntuples(res) == 1;
            if (ok && u.versao >= 0) {
                u.values[size_t(u.versao)] = PQgetvalue(res, 0, 0);
                u.pointers[size_t(u.versao)] = u.values[size_t(u.versao)].c_str();
            }
            PQclear(res);
            if (!ok) {
                state.SkipWithError(PQerrorMessage(conn));
                return;
            }
        }
    }
    state.counters["statements_per_post"] = double(g_updates.size());
    state.counters["round_trips_per_post"] = double(g_updates.size());
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));

    PGconn *conn = bench::connection();
    if (bench::scalarOrDie(conn, (std::string("select count(*) from norta_mat.processo_compra where descricao = '")
                                  + kDescricao + "'").c_str()) == 0) {
        bench::execOrDie(conn, (std::string("BEGIN;") + kDataSql + "COMMIT;").c_str());
        bench::execOrDie(conn, "VACUUM ANALYZE");
    }

    db::Database database;
    database.attach(conn);
    g_database = &database;
    database.execSQL(QStringLiteral("select norta_pkg_norta.set_empresa(1)"));
    ui::DialogScript script;
    script.OnFailure = [](const QString &text) { die(text.toStdString()); };
    ui::setExceptionHandler([](const std::exception &e) { die(e.what()); });
    F_PesquisaGlobal2 = new TF_PesquisaGlobal2;
    std::unique_ptr<TF_CotacaoCompra> lista(TF_Global_Form::Create<TF_CotacaoCompra>());
    lista->show();
    QApplication::processEvents();
    for (ui::CheckBox *c : {lista->ckbPendente, lista->ckbLiberadoAprovacao, lista->ckbAprovado, lista->ckbReprovado,
                            lista->ckbAguardandoRecebimento, lista->ckbRecebidas, lista->ckbBaixadas})
        if (!c->isChecked()) c->click();
    if (!lista->Q_Maintable->locate(QStringLiteral("descricao"), {QString::fromLatin1(kDescricao)}))
        die("the benchmark's process is not in the list (" + std::to_string(lista->Q_Maintable->recordCount())
            + " processes listed; its summary: "
            + std::to_string(bench::scalarOrDie(conn, "select coalesce(max(p.resumo_situacao), -1) from "
                                                      "norta_mat.processo_compra p where p.descricao like 'BENCH LANC%'"))
            + ")");

    // A post sends, besides the one UPDATE of the participant it changed (the raw side's work),
    // the currency index of every participant (all in one round trip), the ideal value, the contract and winner checks,
    // the participant's new total and its transaction. The target: at most three times the UPDATE.
    bench::registerPair("lancamento_10_participantes", 3.0, postWithDataSet, updatesWithLibpq);
    int status = 2;
    script.modal([&](QWidget *f) {
        g_detalhe = static_cast<TF_CotacaoCompraDetalhe *>(f);
        if (g_detalhe->TotalFornecedores(true) != kParticipantes) die("the process has not 10 participants");
        if (!g_detalhe->Q_Material->locate(QStringLiteral("codigo_material"), {kMaterial}))
            die("the benchmark's material is not in the item query");
        preparaUpdates();
        status = bench::run(argc, argv);
        for (int k = 1; k <= kParticipantes; ++k)
            if (auto *q = g_detalhe->BuscaComponenteFornecedor<db::DataSet>(QStringLiteral("Q_Fornecedor_%1").arg(k)))
                q->cancel();
        g_detalhe = nullptr;
        return 0;
    });
    lista->B_Altera->click();
    lista.reset();
    delete F_PesquisaGlobal2;
    F_PesquisaGlobal2 = nullptr;
    ui::setExceptionHandler(nullptr);
    return status;
}
