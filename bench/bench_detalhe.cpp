// Opening a purchase process in the detail window as the buyer sees it, against reading the same
// values over raw libpq in the simplest form: the process's quotes, one row per participant
// and material, every value read. Four sizes (participants x materials): 10x300, 30x1000,
// 50x2000 and 150x200, every participant quoting nearly every material (one quote in 23
// missing, one in 17 at 0, every fourth participant in dollars), in a database of realistic
// size: 120 other processes of 6 participants and 40 materials, 4,000 entry notes of 5 items.
//  - detalhe_<size>_frio: the first opening of a new window on a new session (the host just
//    started the module): statements parsed, planned and sent for the first time, the window
//    laid out at 1366x768 and the participant panels in view built (panels_built; the others
//    get their controls when scrolled to). Its raw side opens a new session too and reads the
//    quotes once.
//  - detalhe_<size>: reopening the process in the same window (Refresh), statements prepared.
// Counters: statements sent and round trips waited for per opening, rows, quotes (participants x
// materials read), peak_mb, the process's peak resident memory while the benchmark ran, and
// rise_mb, how far it rose above where it started (Linux's VmHWM, reset at the start).
// NORTA_BENCH_COMPARE=1 first compares the item query with the former one on this data, and
// the values the dataset works out with those the server worked out, digit for digit.
// The server runs with its default settings (JIT on): the module's session turns JIT off for
// itself, as the module does at start-up.

#include "BenchSupport.h"
#include "U_CotacaoCompra.h"
#include "U_CotacaoCompraDetalhe.h"
#include "U_CotacaoCompraDetalhe_Sql.h"
#include "ConsultaMateriaisAnterior.h"

#include "C_Global_Form.h"
#include "Globais.h"

#include <db/DataSet.h>
#include <db/Database.h>
#include <db/Error.h>
#include <db/Field.h>

#include <libpq-fe.h>
#include <malloc.h>

#include <QApplication>
#include <QLayout>
#include <QResizeEvent>
#include <QDate>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <memory>
#include <string>

namespace {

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
  FROM generate_series(1, 150) f
ON CONFLICT DO NOTHING;
INSERT INTO norta_mat.material (codigo_material, nome, codigo_unidade_medida)
SELECT 900000 + m, concat('MATERIAL DE TESTE ', lpad(CAST(m AS varchar), 4, '0'), ' - PARAFUSO SEXTAVADO'), 'UN'
  FROM generate_series(1, 2000) m
ON CONFLICT DO NOTHING;

CREATE TEMP TABLE bench_proc (descricao varchar, participantes integer, itens integer, primeiro integer,
                              ano numeric, numero numeric, id numeric);
INSERT INTO bench_proc (descricao, participantes, itens, primeiro)
VALUES ('BENCH 10x300', 10, 300, 1), ('BENCH 30x1000', 30, 1000, 1), ('BENCH 50x2000', 50, 2000, 1),
       ('BENCH 150x200', 150, 200, 1);
-- Other processes of the company: 120 of 6 participants and 40 materials.
INSERT INTO bench_proc (descricao, participantes, itens, primeiro)
SELECT concat('OUTRO ', o), 6, 40, 1 + (o * 37) % 1900 FROM generate_series(1, 120) o;
UPDATE bench_proc SET ano = extract(year FROM LOCALTIMESTAMP(0)), numero = nextval('norta_mat.sq_numero_processo_compra');
INSERT INTO norta_mat.processo_compra (ano_processo, numero_processo, codigo_empresa, descricao, data_abertura,
                                       situacao, codigo_usuario, sequencial_local_entrega)
SELECT ano, numero, 1, descricao, date_trunc('day', LOCALTIMESTAMP(0)) - interval '3 days', 'D',
       upper(session_user), 9001
  FROM bench_proc;
INSERT INTO norta_mat.cotacao_compra (ano_processo, numero_processo) SELECT ano, numero FROM bench_proc;
UPDATE bench_proc b SET id = c.id_cotacao_compra
  FROM norta_mat.cotacao_compra c WHERE c.ano_processo = b.ano AND c.numero_processo = b.numero;
INSERT INTO norta_mat.solicitacao_compra (ano_solicitacao, numero_solicitacao, codigo_empresa, codigo_material,
                                          quantidade, codigo_unidade_medida, aprovado, ano_processo, numero_processo)
SELECT b.ano, nextval('norta_mat.sq_numero_solicitacao_compra'), 1, 900000 + b.primeiro + m - 1, 10 + m % 7, 'UN', 'S',
       b.ano, b.numero
  FROM bench_proc b CROSS JOIN LATERAL generate_series(1, b.itens) m;
INSERT INTO norta_mat.cotacao_compra_fornecedor (id_cotacao_compra, codigo_fornecedor, ordem, codigo_moeda,
                                                 sequencial_local_entrega, prazo_entrega, encerrada)
SELECT b.id, 9000 + f, f, CASE WHEN f % 4 = 0 THEN 2 ELSE 1 END, 9001, 10 + f % 20, CASE WHEN f % 2 = 1 THEN 1 ELSE 0 END
  FROM bench_proc b CROSS JOIN LATERAL generate_series(1, b.participantes) f;
-- Every participant quotes nearly every material; one quote in 23 is missing and one in 17 is 0.
-- Built consistent: the row-by-row foreign key checks of these rows are skipped.
SET LOCAL session_replication_role = replica;
INSERT INTO norta_mat.cotacao_compra_material (id_cotacao_compra_fornecedor, codigo_material, codigo_unidade_medida,
                                               quantidade, quantidade_compra, valor_unitario, tipo_imposto,
                                               valor_imposto, percentual_icms, valor_total, prazo_entrega, marca)
SELECT cf.id_cotacao_compra_fornecedor, s.codigo_material, 'UN', s.quantidade, s.quantidade,
       v.unitario, 'P', 5, 18, s.quantidade * v.unitario * 1.23, 10, 'MARCA'
  FROM bench_proc b
  JOIN norta_mat.cotacao_compra_fornecedor cf ON cf.id_cotacao_compra = b.id
  JOIN norta_mat.solicitacao_compra s ON s.ano_processo = b.ano AND s.numero_processo = b.numero
  CROSS JOIN LATERAL (SELECT CASE WHEN (cf.ordem * 3 + s.codigo_material) % 17 = 0 THEN 0
                                  ELSE 2 + (cf.ordem * 7 + s.codigo_material) % 13 END unitario) v
 WHERE (cf.ordem + s.codigo_material * 5) % 23 <> 0;
SET LOCAL session_replication_role = origin;
-- Entry notes: 4,000 notes of 5 items over the last year, from the first 150 suppliers.
INSERT INTO norta_mat.nota_entrada (sequencial_nota_entrada, codigo_empresa, codigo_fornecedor, nota_entrada,
                                    data_emissao, data_entrada, valor_total)
SELECT 990000 + n, 1, 9001 + n % 150, 5000 + n, date_trunc('day', LOCALTIMESTAMP(0)) - make_interval(days => n % 365),
       date_trunc('day', LOCALTIMESTAMP(0)) - make_interval(days => n % 365), 0
  FROM generate_series(1, 4000) n;
INSERT INTO norta_mat.item_entrada (sequencial_nota_entrada, codigo_material, codigo_unidade_medida, quantidade,
                                    quantidade_conversao, valor_unitario, valor_total)
SELECT 990000 + n, 900001 + (n * 7 + j * 401) % 2000, 'UN', 5 - j % 2, 5, 3.5, 17.5 + n % 11
  FROM generate_series(1, 4000) n CROSS JOIN generate_series(0, 4) j;
ANALYZE;
)SQL";

[[noreturn]] void die(const std::string &what)
{
    std::fprintf(stderr, "benchmark set-up failed: %s\n", what.c_str());
    std::exit(2);
}

struct Tamanho {
    int participantes, itens;
    std::string nome() const { return std::to_string(participantes) + "x" + std::to_string(itens); }
};
const Tamanho kTamanhos[] = {{10, 300}, {30, 1000}, {50, 2000}, {150, 200}};

struct Processo {
    double ano = 0, numero = 0;
};

db::Database *g_database = nullptr;
TF_CotacaoCompra *g_lista = nullptr;
std::unique_ptr<db::DataSet> g_processo;

Processo processo(PGconn *conn, const Tamanho &t)
{
    const std::string where = " from norta_mat.processo_compra where descricao = 'BENCH " + t.nome() + "'";
    return {bench::scalarOrDie(conn, ("select ano_processo" + where).c_str()),
            bench::scalarOrDie(conn, ("select numero_processo" + where).c_str())};
}

// The present item query against the former one on this data, value by value and type by type,
// for every size the former one can open (at most 97 participants), converting and not.
void comparaComAnterior(PGconn *conn)
{
    for (const Tamanho &t : kTamanhos) {
        const Processo p = processo(conn, t);
        db::DataSet abertura;
        abertura.SQL().setLines({QStringLiteral("select data_abertura from norta_mat.processo_compra "
                                                "where ano_processo = :ano and numero_processo = :numero")});
        abertura.paramByName(QStringLiteral("ano")).setAsFloat(p.ano);
        abertura.paramByName(QStringLiteral("numero")).setAsFloat(p.numero);
        abertura.open();
        const QDate dataBase = abertura.field(0)->asDateTime().date();
        for (const char *converter : {"S", "N"}) {
            // The former statement (at most 97 participants) value by value; the statement that
            // worked out every value on the server, digit for digit.
            db::DataSet agora, antes, servidor;
            DefineConsultaMateriais(agora, t.participantes);
            antes.SQL().setLines(SqlConsultaMateriaisAnterior(t.participantes));
            servidor.SQL().setLines(SqlConsultaMateriaisServidor(t.participantes));
            servidor.setGroupColumn(QStringLiteral("k"));
            servidor.setGroupCount(t.participantes);
            const bool anterior = t.participantes <= 97;
            for (db::DataSet *q : {&agora, &antes, &servidor}) {
                if (q == &antes && !anterior) continue;
                q->paramByName(QStringLiteral("ano_processo")).setAsFloat(p.ano);
                q->paramByName(QStringLiteral("numero_processo")).setAsFloat(p.numero);
                q->paramByName(QStringLiteral("converter")).setAsString(QString::fromLatin1(converter));
                q->paramByName(QStringLiteral("data_base")).setAsDate(dataBase);
                q->open();
            }
            if (anterior) {
                const QString diferencas = DiferencasConsultas(antes, agora);
                if (!diferencas.isEmpty())
                    die("the item query differs from the former one at " + t.nome() + ":\n" + diferencas.toStdString());
                std::fprintf(stderr, "item query %s, converter %s: the same %lld values as the former statement "
                                     "(%d rows of %d fields)\n",
                             t.nome().c_str(), converter, static_cast<long long>(ValoresComparados()),
                             agora.recordCount(), agora.fieldCount());
            }
            const QString exatas = DiferencasExatas(servidor, agora);
            if (!exatas.isEmpty())
                die("the item query's values differ from the server's at " + t.nome() + ":\n" + exatas.toStdString());
            std::fprintf(stderr, "item query %s, converter %s: the same %lld values, digit for digit, as the "
                                 "server worked out\n",
                         t.nome().c_str(), converter, static_cast<long long>(ValoresComparados()));
        }
    }
}

// A new session as the host hands it to the module.
PGconn *novaSessao()
{
    QString error;
    PGconn *c = db::connectRaw(QString::fromUtf8(std::getenv("NORTA_BENCH_CONNINFO")), &error);
    if (!c) die("cannot connect: " + error.toStdString());
    return c;
}

void sessaoDoModulo(PGconn *conn)
{
    if (g_database->connected()) {
        PGconn *antiga = g_database->handle();
        g_database->detach();
        if (antiga != bench::connection()) PQfinish(antiga);
    }
    g_database->attach(conn);
    // What the module does with the session it is handed.
    g_database->execSQL(QStringLiteral("SELECT set_config('jit', 'off', false)"));
    g_database->execSQL(QStringLiteral("select norta_pkg_norta.set_empresa(1)"));
}

void prepare()
{
    static const bool ready = [] {
        PGconn *conn = bench::connection();
        if (bench::scalarOrDie(conn, "select count(*) from norta_mat.processo_compra where descricao = 'BENCH 150x200'") == 0) {
            std::fprintf(stderr, "building the processes (10x300, 30x1000, 50x2000, 150x200 and 120 others)...\n");
            bench::execOrDie(conn, (std::string("BEGIN;") + kDataSql + "COMMIT;").c_str());
            bench::execOrDie(conn, "VACUUM ANALYZE");
        }
        g_database = new db::Database;
        sessaoDoModulo(conn);
        if (qEnvironmentVariableIntValue("NORTA_BENCH_COMPARE") == 1) comparaComAnterior(conn);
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

// The window laid out at the size a buyer's screen gives it (1366x768), as when it opens
// shown: the participant panels in view are the ones built with the opening.
void emTela(TF_CotacaoCompraDetalhe *d)
{
    d->resize(1366, 768);
    // A hidden window lays itself out only when shown: its layouts and the size changes they
    // make are run here, outer widgets first, as showing would.
    auto emOrdem = [d] {
        QList<QWidget *> todos{d};
        todos += d->findChildren<QWidget *>();
        return todos;
    };
    for (int vez = 0; vez < 3; ++vez)
        for (QWidget *w : emOrdem()) {
            if (w->layout()) w->layout()->activate();
            QResizeEvent e(w->size(), w->size());
            QApplication::sendEvent(w, &e);
        }
    QApplication::sendPostedEvents();
}

// Puts the window on the process, as the list does before showing it.
void poeNoProcesso(TF_CotacaoCompraDetalhe *d, const Processo &p)
{
    g_processo->close();
    g_processo->paramByName(QStringLiteral("ano")).setAsFloat(p.ano);
    g_processo->paramByName(QStringLiteral("numero")).setAsFloat(p.numero);
    g_processo->open();
    d->MainTable = g_processo.get();
}

// Resident memory (kB) now and at its peak since the peak was last reset.
long memoria(const char *campo)
{
    std::ifstream status("/proc/self/status");
    std::string linha;
    while (std::getline(status, linha))
        if (linha.rfind(campo, 0) == 0) return std::atol(linha.c_str() + std::strlen(campo));
    return -1;
}

// The process's resident memory while one benchmark runs: the heap an earlier one freed is
// given back first, then the peak is reset (Linux's clear_refs) and read at the end (VmHWM).
// peak_mb: the process's peak during the benchmark; rise_mb: how far above where it started.
class Memoria {
public:
    Memoria()
    {
        malloc_trim(0);
        std::ofstream("/proc/self/clear_refs") << "5";
        m_inicio = memoria("VmRSS:");
    }
    void relata(benchmark::State &state) const
    {
        const long pico = memoria("VmHWM:");
        if (pico < 0 || m_inicio < 0) return;
        state.counters["peak_mb"] = double(pico) / 1024.0;
        state.counters["rise_mb"] = double(pico - m_inicio) / 1024.0;
    }

private:
    long m_inicio = -1;
};

void conferir(benchmark::State &state, TF_CotacaoCompraDetalhe *d, const Tamanho &t)
{
    if (d->Q_Material->recordCount() != t.itens)
        state.SkipWithError(("the item query shows " + std::to_string(d->Q_Material->recordCount()) + " rows").c_str());
    else if (!d->Q_Material->findField(QStringLiteral("valor_total_%1").arg(t.participantes)))
        state.SkipWithError("the item query lacks the last participant's columns");
}

void abreFrio(benchmark::State &state, Tamanho t)
{
    prepare();
    const Processo p = processo(bench::connection(), t);
    try {
        qint64 enviados = 0, idas = 0;
        int paineis = 0;
        const Memoria uso;
        for (auto _ : state) {
            state.PauseTiming();
            sessaoDoModulo(novaSessao());
            auto *d = TF_Global_Form::Create<TF_CotacaoCompraDetalhe>(g_lista);
            emTela(d);
            poeNoProcesso(d, p);
            const qint64 antes = g_database->statementCount(), idasAntes = g_database->roundTrips();
            state.ResumeTiming();
            d->AbreProcesso();
            state.PauseTiming();
            enviados = g_database->statementCount() - antes;
            idas = g_database->roundTrips() - idasAntes;
            conferir(state, d, t);
            paineis = 0;
            for (int k = 1; k <= t.participantes; ++k) paineis += d->PainelConstruido(k) != nullptr;
            delete d;
            state.ResumeTiming();
        }
        uso.relata(state);
        sessaoDoModulo(bench::connection());
        state.counters["panels_built"] = double(paineis);
        state.counters["statements"] = double(enviados);
        state.counters["round_trips"] = double(idas);
        state.counters["quotes"] = double(t.participantes) * t.itens;
    } catch (const db::Exception &e) {
        state.SkipWithError(e.what());
    }
}

void reabre(benchmark::State &state, Tamanho t)
{
    prepare();
    const Processo p = processo(bench::connection(), t);
    try {
        TF_CotacaoCompraDetalhe *d = g_lista->Detalhe;
        poeNoProcesso(d, p);
        d->AbreProcesso();
        d->AbreProcesso();
        qint64 enviados = 0, idas = 0;
        const Memoria uso;
        for (auto _ : state) {
            const qint64 antes = g_database->statementCount(), idasAntes = g_database->roundTrips();
            d->AbreProcesso();
            enviados = g_database->statementCount() - antes;
            idas = g_database->roundTrips() - idasAntes;
        }
        uso.relata(state);
        conferir(state, d, t);
        state.counters["statements"] = double(enviados);
        state.counters["round_trips"] = double(idas);
        state.counters["quotes"] = double(t.participantes) * t.itens;
    } catch (const db::Exception &e) {
        state.SkipWithError(e.what());
    }
}

// The process's quotes, every value read.
constexpr const char *kCotacoes =
    "select cf.ordem, cf.encerrada, cm.codigo_material, cm.codigo_unidade_medida, cm.quantidade, "
    "cm.quantidade_compra, cm.valor_unitario, cm.tipo_imposto, cm.valor_imposto, cm.percentual_icms, "
    "cm.valor_acrescimo, cm.valor_desconto, cm.valor_icms_st, cm.valor_total, cm.prazo_entrega, cm.marca, "
    "cm.vencedor from norta_mat.cotacao_compra c "
    "join norta_mat.cotacao_compra_fornecedor cf on cf.id_cotacao_compra = c.id_cotacao_compra "
    "join norta_mat.cotacao_compra_material cm on cm.id_cotacao_compra_fornecedor = cf.id_cotacao_compra_fornecedor "
    "where c.ano_processo = $1 and c.numero_processo = $2";

qint64 leCotacoes(benchmark::State &state, PGconn *conn, const Processo &p)
{
    const std::string ano = std::to_string(qint64(p.ano)), numero = std::to_string(qint64(p.numero));
    const char *values[2] = {ano.c_str(), numero.c_str()};
    const Oid types[2] = {1700, 1700};
    PGresult *res = PQexecParams(conn, kCotacoes, 2, types, values, nullptr, nullptr, 0);
    if (PQresultStatus(res) != PGRES_TUPLES_OK) {
        state.SkipWithError(PQerrorMessage(conn));
        PQclear(res);
        return 0;
    }
    const int rows = PQntuples(res), cols = PQnfields(res);
    qint64 read = 0;
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < cols; ++c) read += !PQgetisnull(res, r, c) && PQgetlength(res, r, c) >= 0;
    PQclear(res);
    benchmark::DoNotOptimize(read);
    return rows;
}

void cotacoesFrio(benchmark::State &state, Tamanho t)
{
    prepare();
    const Processo p = processo(bench::connection(), t);
    const Memoria uso;
    for (auto _ : state) {
        state.PauseTiming();
        PGconn *conn = novaSessao();
        state.ResumeTiming();
        leCotacoes(state, conn, p);
        state.PauseTiming();
        PQfinish(conn);
        state.ResumeTiming();
    }
    uso.relata(state);
    state.counters["statements"] = 1;
    state.counters["round_trips"] = 1;
    state.counters["quotes"] = double(t.participantes) * t.itens;
}

void cotacoes(benchmark::State &state, Tamanho t)
{
    prepare();
    PGconn *conn = bench::connection();
    const Processo p = processo(conn, t);
    qint64 rows = 0;
    const Memoria uso;
    for (auto _ : state) rows = leCotacoes(state, conn, p);
    uso.relata(state);
    state.counters["statements"] = 1;
    state.counters["round_trips"] = 1;
    state.counters["rows"] = double(rows);
    state.counters["quotes"] = double(t.participantes) * t.itens;
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    for (const Tamanho &t : kTamanhos) {
        bench::registerPair("detalhe_" + t.nome() + "_frio", 2.0, [t](benchmark::State &s) { abreFrio(s, t); },
                            [t](benchmark::State &s) { cotacoesFrio(s, t); });
        bench::registerPair("detalhe_" + t.nome(), 1.5, [t](benchmark::State &s) { reabre(s, t); },
                            [t](benchmark::State &s) { cotacoes(s, t); });
    }
    const int rc = bench::run(argc, argv);
    delete g_lista;
    return rc;
}
