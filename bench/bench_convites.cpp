// The buyer's own winner and the proposal form:
//  - mudar_vencedor_10x1000/dataset: the winner of one item of a process of 10 participants and
//    1,000 items moved to another participant the way the justification dialog does it (one unit
//    of work: the routine through the dataset layer, the audit entry with its checks, commit);
//    .../libpq: the bare statements over raw libpq (BEGIN, the routine, the audit routine,
//    COMMIT). Time and statements per change.
//  - proposta_1000/report_pdf and report_xlsx: the proposal form of one participant of that
//    process (1,000 materials, the requests' observations under some) opened, laid out and
//    written to PDF and to the spreadsheet; .../raw_pdf and raw_xlsx: the same rows from one plain
//    SELECT drawn straight to a PDF with QPainter, or written straight with libxlsxwriter. Pages
//    or rows per second; before the runs the peak resident size of one rendering of each.

#include "BenchSupport.h"
#include "U_CotacaoCompraDetalhe_Proposta.h"
#include "U_NORTA.h"

#include <db/DataSet.h>
#include <db/Database.h>
#include <db/SqlResource.h>
#include <db/UnitOfWork.h>
#include <report/Report.h>

#include <QApplication>
#include <QFile>
#include <QLocale>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>

#include <libpq-fe.h>
#include <sys/resource.h>
#include <xlsxwriter.h>

#include <cstdio>
#include <string>

namespace {

// Must agree with the generate_series bounds in kDataSql, which are 1000 materials and 10
// participants; the participante array size and the memory report rely on them.
constexpr int kItens = 1000;
constexpr int kParticipantes = 10;

// Shared rows use ON CONFLICT DO NOTHING, but the process, its quote, the requests and the quote
// rows are plain inserts, so the script may run only while the process is absent, which processo
// checks first. Every participant quotes all 1000 materials, and the one with ordem 1 wins each
// item. Example for material 1 of participant 1: quantity 10 + 1 % 50 = 11, unit price 10 + (1 +
// 1) % 7 = 12, total 132.
constexpr const char *kDataSql = R"SQL(
INSERT INTO norta.config_norta (ativa_log_auditoria, codigo_pais_empresa, mascara_cnpj)
SELECT 0, 1058, '00.000.000/0000-00' WHERE NOT EXISTS (SELECT 1 FROM norta.config_norta);
INSERT INTO norta_fis.empresa (codigo_empresa, razao_social, cnpj, inscricao_estadual, endereco, numero, bairro, cep,
                               cidade, uf, fone, fax, e_mail_comprador)
VALUES (77, 'EMPRESA DO BENCHMARK DE CONVITES LTDA', '12345678000190', '110.042.490.114', 'RUA A', '1', 'CENTRO',
        '01001-000', 'SÃO PAULO', 'SP', '(11) 3333-4444', '(11) 3333-4445', 'compras@norta.example')
ON CONFLICT (codigo_empresa) DO NOTHING;
INSERT INTO norta_mat.parametro_materiais (codigo_empresa, permite_varios_vencedores) VALUES (77, 1)
ON CONFLICT (codigo_empresa) DO NOTHING;
INSERT INTO norta_mat.unidade_medida (codigo_unidade_medida, descricao) VALUES ('CU', 'UNIDADE')
ON CONFLICT (codigo_unidade_medida) DO NOTHING;
INSERT INTO norta_mat.material (codigo_material, nome, codigo_unidade_medida)
SELECT 770000 + m, concat('MATERIAL DE CONVITE Nº ', m, ' — PEÇA DE REPOSIÇÃO PARA A LINHA'), 'CU'
  FROM generate_series(1, 1000) m
ON CONFLICT (codigo_material) DO NOTHING;
INSERT INTO norta_mat.fornecedor (codigo_fornecedor, razao_social, cgc, endereco, numero, cep, fone, nome_vendedor)
SELECT 7700 + f, concat('FORNECEDOR DE CONVITE ', f, ' LTDA'), '11222333000144', 'AV. BRASIL', '2000', '20000-000',
       '(21) 2222-1111', 'VENDEDOR'
  FROM generate_series(1, 10) f
ON CONFLICT (codigo_fornecedor) DO NOTHING;
INSERT INTO norta_mat.local_entrega (sequencial_local_entrega, descricao_local, codigo_empresa, endereco, bairro, cep)
VALUES (77001, 'ALMOXARIFADO DOS CONVITES', 77, 'RUA DO GALPÃO', 'INDUSTRIAL', '01002-000') ON CONFLICT DO NOTHING;
INSERT INTO norta_mat.processo_compra
    (ano_processo, numero_processo, codigo_empresa, descricao, data_abertura, sequencial_local_entrega)
VALUES (2026, 770001, 77, 'BENCH CONVITES', '2026-03-10', 77001);
INSERT INTO norta_mat.cotacao_compra (ano_processo, numero_processo) VALUES (2026, 770001);
INSERT INTO norta_mat.cotacao_compra_fornecedor (id_cotacao_compra, codigo_fornecedor, ordem, codigo_moeda, prazo_entrega, encerrada)
SELECT c.id_cotacao_compra, 7700 + f, f, 1, 10, 1
  FROM norta_mat.cotacao_compra c CROSS JOIN generate_series(1, 10) f
 WHERE c.ano_processo = 2026 AND c.numero_processo = 770001;
-- Every tenth material has an observation on its request.
INSERT INTO norta_mat.solicitacao_compra
    (ano_solicitacao, numero_solicitacao, codigo_empresa, codigo_material, quantidade, codigo_unidade_medida,
     aprovado, ano_processo, numero_processo, observacao)
SELECT 2026, 770000 + m, 77, 770000 + m, 10 + m % 50, 'CU', 'S', 2026, 770001,
       CASE WHEN m % 10 = 0 THEN concat('ENTREGAR NO ALMOXARIFADO ', m % 7, ' COM A NOTA FISCAL') END
  FROM generate_series(1, 1000) m;
INSERT INTO norta_mat.cotacao_compra_material
    (id_cotacao_compra_fornecedor, codigo_material, codigo_unidade_medida, quantidade, quantidade_compra,
     valor_unitario, tipo_imposto, valor_total, vencedor)
SELECT cf.id_cotacao_compra_fornecedor, 770000 + m, 'CU', 10 + m % 50, 10 + m % 50, 10 + (m + cf.ordem) % 7, 'P',
       (10 + m % 50) * (10 + (m + cf.ordem) % 7), CASE WHEN cf.ordem = 1 THEN 1 ELSE 0 END
  FROM norta_mat.cotacao_compra_fornecedor cf
  JOIN norta_mat.cotacao_compra c ON c.id_cotacao_compra = cf.id_cotacao_compra
 CROSS JOIN generate_series(1, 1000) m
 WHERE c.ano_processo = 2026 AND c.numero_processo = 770001;
)SQL";

// The ids are kept as decimal text because they go straight into libpq parameter arrays and into
// SQL strings.
struct Processo {
    QByteArray idCotacao;
    // Indexed by ordem 1..kParticipantes, so element 0 is never filled.
    QByteArray participante[kParticipantes + 1];   // by column
};

// Built once, on the first call. When the process is missing, the script runs inside one explicit
// transaction. VACUUM ANALYZE follows as a separate statement, because VACUUM cannot run inside a
// transaction block, and it gives the planner statistics for the new rows.
Processo &processo()
{
    static Processo p = [] {
        PGconn *c = bench::connection();
        if (bench::scalarOrDie(c, "select count(*) from norta_mat.processo_compra where numero_processo = 770001") == 0) {
            bench::execOrDie(c, (std::string("BEGIN;") + kDataSql + "COMMIT;").c_str());
            bench::execOrDie(c, "VACUUM ANALYZE");
        }
        Processo r;
        // The cast to qint64 makes QByteArray::number write a plain integer instead of a double's
        // shortened or exponent form.
        r.idCotacao = QByteArray::number(qint64(bench::scalarOrDie(
            c, "select id_cotacao_compra from norta_mat.cotacao_compra where numero_processo = 770001")));
        // One query per column k, matching cotacao_compra_fornecedor.ordem = k.
        for (int k = 1; k <= kParticipantes; ++k)
            r.participante[k] = QByteArray::number(qint64(bench::scalarOrDie(
                c, ("select id_cotacao_compra_fornecedor from norta_mat.cotacao_compra_fornecedor where id_cotacao_compra = "
                    + r.idCotacao + " and ordem = " + QByteArray::number(k)).constData())));
        return r;
    }();
    return p;
}

// The Database is attached to the shared session once. The pronto lambda then runs the set-up a
// single time: attach, NLS parameters, data, then the flag. All of this happens before either side
// of any pair first uses the session.
db::Database &base()
{
    static db::Database database;
    static bool pronto = [] {
        database.attach(bench::connection());
        bench::execOrDie(bench::connection(), "SELECT norta.set_nls_parameters()");
        processo();
        // The audit entry is written only once a list form exists, as in the module.
        FlagFormLista() = true;
        return true;
    }();
    (void)pronto;
    return database;
}

// One of the materials seeded by kDataSql, whose codes run from 770001 to 771000.
constexpr int kMaterial = 770500;

// Moves the winner of material 770500 between columns 2 and 3.
void mudarDataset(benchmark::State &state)
{
    db::Database &b = base();
    const Processo &p = processo();
    // Alternating between columns 2 and 3 makes successive iterations move the winner between two
    // different participants. The first iteration moves it away from column 1, the seeded winner.
    int coluna = 2;
    for (auto _ : state) {
        const qint64 antes = b.statementCount();
        // Spans the routine and the audit entry, so both land in the one commit below.
        db::UnitOfWork trabalho(&b);
        db::DataSet q;
        q.SQL().setLines(db::sqlStatement(QStringLiteral("U_CotacaoCompraDetalheJustificativa"), QStringLiteral("Q_MudaVencedor")));
        // The ids are held as text and bound as floats.
        q.paramByName(QStringLiteral("id_cotacao_compra")).setAsFloat(p.idCotacao.toDouble());
        q.paramByName(QStringLiteral("id_cotacao_compra_fornecedor")).setAsFloat(p.participante[coluna].toDouble());
        q.paramByName(QStringLiteral("codigo_material")).setAsFloat(kMaterial);
        q.paramByName(QStringLiteral("justificativa")).setAsString(QStringLiteral("MELHOR PRAZO DE ENTREGA DO FORNECEDOR"));
        q.execSQL();
        GravaLogAuditoriaNaTransacao(QStringLiteral("(Alteração) Alterado o Vencedor do Processo de Compra: 2026/770001 "
                                                    "(Material: 770500 - Vencedor Anterior: 7702 - Vencedor Atual: 7703)"),
                                     QStringLiteral("UPDATE"), QStringLiteral("F_CotacaoCompraDetalheJustificativa"));
        trabalho.commit();
        // The statements the dataset layer sent during this change, from the Database's counter.
        // Each iteration overwrites the counter, so the last one is reported.
        state.counters["statements"] = double(b.statementCount() - antes);
        coluna = coluna == 2 ? 3 : 2;
    }
}

void mudarLibpq(benchmark::State &state)
{
    // Called only for its one-time set-up, so the raw side runs on a session prepared the same way
    // as the dataset side's.
    base();
    PGconn *c = bench::connection();
    const Processo &p = processo();
    int coluna = 2;
    const QByteArray material = QByteArray::number(kMaterial);
    for (auto _ : state) {
        bench::execOrDie(c, "BEGIN");
        const char *v[] = {p.idCotacao.constData(), p.participante[coluna].constData(), material.constData(),
                           "MELHOR PRAZO DE ENTREGA DO FORNECEDOR"};
        // Text parameters with a null type array, so the server infers their types.
        PGresult *r = PQexecParams(c, "select norta_mat_pkg_cotacao_compra_material.mudar_vencedor($1, $2, $3, $4)", 4,
                                   nullptr, v, nullptr, nullptr, 0);
        // An error marks the benchmark as failed; the result is still cleared on the next line.
        if (PQresultStatus(r) != PGRES_TUPLES_OK) state.SkipWithError(PQresultErrorMessage(r));
        PQclear(r);
        const char *l[] = {"F_CotacaoCompraDetalheJustificativa", "UPDATE",
                           "(Alteração) Alterado o Vencedor do Processo de Compra: 2026/770001 (Material: 770500 - "
                           "Vencedor Anterior: 7702 - Vencedor Atual: 7703)"};
        r = PQexecParams(c, "select norta.grava_log_norta($1, $2, $3)", 3, nullptr, l, nullptr, nullptr, 0);
        if (PQresultStatus(r) != PGRES_TUPLES_OK) state.SkipWithError(PQresultErrorMessage(r));
        PQclear(r);
        bench::execOrDie(c, "COMMIT");
        // BEGIN, the routine, the audit routine and COMMIT.
        state.counters["statements"] = 4;
        coluna = coluna == 2 ? 3 : 2;
    }
}

// ru_maxrss is the process's peak resident size, in kilobytes on Linux. It never drops, so the
// difference between two readings shows a new peak, not memory currently in use.
long picoKb()
{
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return u.ru_maxrss;
}

// One report object is reused. Each iteration reopens the proposal of participant 1 and rewrites
// the same file in a temporary directory that is removed when the function returns.
void propostaPdf(benchmark::State &state)
{
    base();
    TPropostaCotacao proposta;
    QTemporaryDir pasta;
    int paginas = 0;
    for (auto _ : state) {
        proposta.Abre(processo().participante[1].toDouble());
        proposta.ppReportMail->writePdf(pasta.filePath(QStringLiteral("COTACAO.PDF")));
        paginas += proposta.ppReportMail->document()->pageCount();
    }
    // kIsRate divides the page total by the measured time, giving pages per second over all
    // iterations.
    state.counters["pages_per_s"] = benchmark::Counter(paginas, benchmark::Counter::kIsRate);
}

void propostaXlsx(benchmark::State &state)
{
    base();
    TPropostaCotacao proposta;
    QTemporaryDir pasta;
    int linhas = 0;
    for (auto _ : state) {
        proposta.Abre(processo().participante[1].toDouble());
        proposta.ppReportMail->writeSpreadsheet(pasta.filePath(QStringLiteral("COTACAO.XLS")));
        // Counts the rows of the proposal dataset, the same measure the raw side totals from its
        // query.
        linhas += proposta.Q_Proposta->recordCount();
    }
    state.counters["rows_per_s"] = benchmark::Counter(linhas, benchmark::Counter::kIsRate);
}

// The rows of the proposal as one plain SELECT returns them.
PGresult *linhas(benchmark::State &state)
{
    // Participant 1, the same one the report sides open.
    const char *id[] = {processo().participante[1].constData()};
    // Returns one row per material of the process. Requests are grouped by material with their
    // quantities summed, and their non-blank observations are joined by newlines, which gives NULL
    // when a material has none. In kDataSql every tenth material has one.
    PGresult *r = PQexecParams(bench::connection(),
        "select s.codigo_material, m.nome, sum(s.quantidade), max(s.codigo_unidade_medida), "
        "string_agg(nullif(trim(s.observacao), ''), chr(10)) "
        "from norta_mat.cotacao_compra_fornecedor cf "
        "join norta_mat.cotacao_compra c on c.id_cotacao_compra = cf.id_cotacao_compra "
        "join norta_mat.solicitacao_compra s on s.ano_processo = c.ano_processo and s.numero_processo = c.numero_processo "
        "join norta_mat.material m on m.codigo_material = s.codigo_material "
        "where cf.id_cotacao_compra_fornecedor = $1 group by s.codigo_material, m.nome order by m.nome",
        1, nullptr, id, nullptr, nullptr, 0);
    // The caller owns a returned result and must PQclear it. On failure the state is marked and
    // nullptr is returned, which ends the caller's loop.
    if (PQresultStatus(r) != PGRES_TUPLES_OK) {
        state.SkipWithError(PQresultErrorMessage(r));
        PQclear(r);
        return nullptr;
    }
    return r;
}

void rawPdf(benchmark::State &state)
{
    base();
    QTemporaryDir pasta;
    const QFont normal = report::defaultFont(7.5), negrito = report::defaultFont(7.5, true),
                titulo = report::defaultFont(10, true);
    int paginas = 0;
    for (auto _ : state) {
        PGresult *r = linhas(state);
        if (!r) return;
        QPdfWriter w(pasta.filePath(QStringLiteral("raw.pdf")));
        w.setPageSize(QPageSize(QPageSize::A4));
        w.setPageMargins(QMarginsF(0, 0, 0, 0));
        QPainter p(&w);
        // The scale from report units to device pixels at the writer's resolution; every
        // coordinate below is in report units and is multiplied by s when drawn.
        const qreal s = w.resolution() / report::kUnitsPerInch;
        // bottom keeps 20 units clear for the footer, which is drawn at bottom + 4.
        const qreal left = report::mm(6.35), top = report::mm(6.35), bottom = report::mm(297 - 6.35) - 20;
        int pagina = 0;
        // Starting at bottom makes the first row open page 1 and draw its header.
        qreal y = bottom;
        auto texto = [&](qreal x, qreal yy, qreal wd, const QString &t, bool direita = false) {
            p.drawText(QRectF((left + x) * s, yy * s, wd * s, 14 * s), (direita ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter, t);
        };
        const QLocale br(QLocale::Portuguese, QLocale::Brazil);
        for (int i = 0; i < PQntuples(r); ++i) {
            const bool obs = !PQgetisnull(r, i, 4);
            // A row with an observation needs 57 units, to fit its second line at y + 28; other
            // rows need 30.
            const qreal altura = obs ? 57 : 30;
            if (y + altura > bottom) {
                // QPdfWriter starts with a page already open, so newPage is called only from the
                // second page on.
                if (pagina > 0) w.newPage();
                ++pagina;
                p.setFont(titulo);
                texto(120, top, 400, QStringLiteral("EMPRESA DO BENCHMARK DE CONVITES LTDA"));
                p.setFont(negrito);
                texto(0, top + 100, 300, QStringLiteral("7701 - FORNECEDOR DE CONVITE 1 LTDA"));
                y = top + 220;
                p.setFont(normal);
                texto(0, bottom + 4, 300, QStringLiteral("NORTA - Sistemas Corporativos"));
                texto(600, bottom + 4, 140, QString::number(pagina), true);
            }
            texto(0, y + 4, 24, QString::number(i + 1), true);
            texto(28, y + 4, 46, QString::fromLatin1(PQgetvalue(r, i, 0)));
            texto(76, y + 4, 248, QString::fromUtf8(PQgetvalue(r, i, 1)));
            texto(326, y + 4, 54, br.toString(QString::fromLatin1(PQgetvalue(r, i, 2)).toDouble()), true);
            texto(386, y + 4, 30, QString::fromUtf8(PQgetvalue(r, i, 3)));
            // Five empty boxes per row, drawn as outlines only.
            for (qreal x : {418.0, 478.0, 548.0, 618.0, 688.0}) p.drawRect(QRectF((left + x) * s, (y + 2) * s, 56 * s, 24 * s));
            if (obs) texto(28, y + 28, 700, QStringLiteral("Observação: ") + QString::fromUtf8(PQgetvalue(r, i, 4)));
            y += altura;
        }
        p.end();
        PQclear(r);
        // pagina ends as this document's page count.
        paginas += pagina;
    }
    state.counters["pages_per_s"] = benchmark::Counter(paginas, benchmark::Counter::kIsRate);
}

void rawXlsx(benchmark::State &state)
{
    base();
    QTemporaryDir pasta;
    int total = 0;
    for (auto _ : state) {
        PGresult *r = linhas(state);
        if (!r) return;
        // A new workbook each iteration at the same path; workbook_close writes the file and frees
        // the workbook.
        lxw_workbook *wb = workbook_new(QFile::encodeName(pasta.filePath(QStringLiteral("raw.xlsx"))).constData());
        lxw_worksheet *ws = workbook_add_worksheet(wb, nullptr);
        int linha = 0;
        // Header cells go in row 0, columns 0 to 3, and data starts at row 1.
        for (const char *t : {"INTERNO", "PRODUTO", "QTDE", "UND"}) worksheet_write_string(ws, 0, lxw_col_t(linha++), t, nullptr);
        for (int i = 0; i < PQntuples(r); ++i) {
            worksheet_write_number(ws, lxw_row_t(i + 1), 0, QByteArray(PQgetvalue(r, i, 0)).toDouble(), nullptr);
            worksheet_write_string(ws, lxw_row_t(i + 1), 1, PQgetvalue(r, i, 1), nullptr);
            worksheet_write_number(ws, lxw_row_t(i + 1), 2, QByteArray(PQgetvalue(r, i, 2)).toDouble(), nullptr);
            worksheet_write_string(ws, lxw_row_t(i + 1), 3, PQgetvalue(r, i, 3), nullptr);
            // The observation column is written only for rows that have one.
            if (!PQgetisnull(r, i, 4)) worksheet_write_string(ws, lxw_row_t(i + 1), 4, PQgetvalue(r, i, 4), nullptr);
        }
        if (workbook_close(wb) != LXW_NO_ERROR) state.SkipWithError("workbook_close failed");
        total += PQntuples(r);
        PQclear(r);
    }
    state.counters["rows_per_s"] = benchmark::Counter(total, benchmark::Counter::kIsRate);
}

// Runs before any benchmark is registered and prints the peak resident size around one PDF
// rendering and one spreadsheet rendering. The peak never drops, so the second block's "before"
// value already includes the first rendering, and its "after" value rises only if the spreadsheet
// needs more.
void memoria()
{
    base();
    QTemporaryDir pasta;
    {
        const long antes = picoKb();
        TPropostaCotacao proposta;
        proposta.Abre(processo().participante[1].toDouble());
        proposta.ppReportMail->writePdf(pasta.filePath(QStringLiteral("COTACAO.PDF")));
        std::printf("Memory: the proposal form of %d items (%d pages) to PDF: peak resident size %ld -> %ld KB\n", kItens,
                    proposta.ppReportMail->document()->pageCount(), antes, picoKb());
    }
    {
        const long antes = picoKb();
        TPropostaCotacao proposta;
        proposta.Abre(processo().participante[1].toDouble());
        proposta.ppReportMail->writeSpreadsheet(pasta.filePath(QStringLiteral("COTACAO.XLS")));
        std::printf("Memory: the proposal form of %d items to the spreadsheet: peak resident size %ld -> %ld KB\n", kItens,
                    antes, picoKb());
    }
}

} // namespace

int main(int argc, char **argv)
{
    // The offscreen platform lets QApplication start without a display. A value already set in the
    // environment is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    // Must exist before any QPainter, QPdfWriter or font use in the report and raw PDF code.
    QApplication app(argc, argv);
    // Makes locale-dependent formatting in the report code follow Brazilian conventions by
    // default.
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
    // An exception from the memory pass ends the program with status 1 before any benchmark runs.
    try {
        memoria();
    } catch (const std::exception &e) {
        std::fprintf(stderr, "bench_convites: %s\n", e.what());
        return 1;
    }
    // The dataset layer adds the audit's checks (configuration, user) to the two routines.
    bench::registerPair("mudar_vencedor_10x1000", 3.0, mudarDataset, mudarLibpq);
    // A target of 0 makes these pairs informational: the table shows their ratio but no ok or
    // MISSED.
    bench::registerPair("proposta_1000_pdf", 0, propostaPdf, rawPdf);
    bench::registerPair("proposta_1000_xlsx", 0, propostaXlsx, rawXlsx);
    return bench::run(argc, argv);
}
