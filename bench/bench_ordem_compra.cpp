// Sending purchase orders:
//  - order_200_items/document_pdf: the purchase-order document of one order of 200 items (each
//    with the request behind it, two instalments) laid out and written to PDF;
//    order_200_items/raw_pdf: the same item lines, heading and totals drawn straight to a PDF with
//    QPainter from one plain SELECT (no bands, no events, no commands kept). Pages per second;
//    before the runs the peak resident size of one rendering is printed.
//  - queue_50_mails_1mb/dataset: 50 notifications with a 1 MB file each queued the way the
//    module does (a transaction per notification, the row and its file);
//    queue_50_mails_1mb/libpq: the bare statements over raw libpq (BEGIN, two INSERTs with the
//    bytes as a binary parameter, COMMIT, per mail). Time and bytes sent.

#include "BenchSupport.h"
#include "U_CotacaoCompraEnviarOrdemCompra_Documento.h"
#include "U_NORTA.h"
#include "U_Notify_Fila.h"

#include <db/DataSet.h>
#include <db/Database.h>
#include <report/Report.h>
#include <ui/Dialogs.h>

#include <QApplication>
#include <QFile>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>

#include <libpq-fe.h>
#include <sys/resource.h>

#include <cstdio>
#include <memory>

namespace {

// Used only in the printed memory line; it is not read by the seed, which generates its 200
// materials, items and requests with its own generate_series(1, 200).
constexpr int kItens = 200;
// Notifications per iteration in both queue benchmarks, and one factor of the bytes reported per
// iteration.
constexpr int kEmails = 50;
// One MiB, the size of the single attachment each notification carries; 50 × 1048576 bytes makes
// the 50 MB reported per iteration.
constexpr int kTamanho = 1024 * 1024;

// Every benchmark calls this first, so the seed and the key-2 row exist before any timing starts.
// The function-local statics make the set-up run once per process, on whichever call comes first
// (memoria() in practice), and every later call gets the same attached Database.
db::Database &base()
{
    static db::Database database;
    static bool pronto = [] {
        database.attach(bench::connection());
        PGconn *c = bench::connection();
        bench::execOrDie(c, "SELECT norta.set_nls_parameters()");
        // The seed runs only when order 880001 is absent, so a second run against the same
        // database reuses the rows.
        if (bench::scalarOrDie(c, "select count(*) from norta_mat.ordem_compra where numero_ordem_compra = 880001") == 0) {
            // Item i (1..200) gets material 880000 + i, quantity i, unit price 1.5 + i and total
            // round(i × (1.5 + i), 2); for i = 3 that is 3 × 4.5 = 13.50. Each item has one
            // request linked through id_item_compra, and the order's process has two instalments
            // of 1000.
            bench::execOrDie(c,
                "insert into norta.config_norta (ativa_log_auditoria, codigo_pais_empresa, mascara_cnpj) "
                "values (1, 1058, '00.000.000/0000-00');"
                "insert into norta_fis.empresa (codigo_empresa, razao_social, cnpj, endereco, numero, cidade, uf) "
                "values (88, 'EMPRESA DO BENCHMARK LTDA', '12.345.678/0001-90', 'RUA A', '1', 'SÃO PAULO', 'SP');"
                "insert into norta_mat.local_entrega (sequencial_local_entrega, descricao_local, codigo_empresa) "
                "values (880, 'ALMOXARIFADO', 88);"
                "insert into norta_mat.parametro_materiais (codigo_empresa, imprime_prazo_pgto_oc) values (88, 'D');"
                "insert into norta_ven.entidade (id_entidade, codigo_entidade, nome) values (88000, 88000, 'FORNECEDOR');"
                "insert into norta_mat.fornecedor (codigo_fornecedor, id_entidade, razao_social, cgc) "
                "values (880, 88000, 'FORNECEDOR DO BENCHMARK LTDA', '11.222.333/0001-44');"
                "insert into norta_mat.unidade_medida (codigo_unidade_medida, descricao) values ('BU', 'UNIDADE');"
                "insert into norta_mat.material (codigo_material, nome, codigo_unidade_medida) "
                "select 880000 + i, concat('MATERIAL DE MANUTENÇÃO Nº ', i, ' — PEÇA DE REPOSIÇÃO'), 'BU' "
                "from generate_series(1, 200) i;"
                "insert into norta_mat.processo_compra (ano_processo, numero_processo, codigo_empresa, data_abertura, "
                "sequencial_local_entrega, situacao) values (2026, 88001, 88, '2026-03-10', 880, 'E');"
                "insert into norta_mat.cotacao_compra (ano_processo, numero_processo) values (2026, 88001);"
                "insert into norta_mat.ordem_compra (ano_ordem_compra, numero_ordem_compra, codigo_empresa, "
                "ano_processo, numero_processo, codigo_fornecedor, sequencial_local_entrega, prazo_entrega, "
                "tipo_frete, frete, aprovado) values (2026, 880001, 88, 2026, 88001, 880, 880, 10, 'C', 50, 'S');"
                "insert into norta_mat.item_compra (id_item_compra, ano_ordem_compra, numero_ordem_compra, "
                "codigo_material, unidade_medida, quantidade, valor_unitario, valor_total, percentual_icms, "
                "percentual_ipi) select 8800000 + i, 2026, 880001, 880000 + i, 'BU', i, 1.5 + i, round(i * (1.5 + i), 2), "
                "18, 5 from generate_series(1, 200) i;"
                "insert into norta_mat.solicitacao_compra (ano_solicitacao, numero_solicitacao, codigo_empresa, "
                "codigo_material, quantidade, aprovado, ano_processo, numero_processo, id_item_compra) "
                "select 2026, 880000 + i, 88, 880000 + i, i, 'S', 2026, 88001, 8800000 + i from generate_series(1, 200) i;"
                "insert into norta_mat.forma_pagamento (codigo_forma_pagamento, descricao, dias) "
                "values (8830, '30', 30), (8860, '60', 60);"
                "insert into norta_mat.pagamento_compra (ano_processo, numero_processo, codigo_fornecedor, "
                "codigo_forma_pagamento, data_vencimento, valor_parcela) values "
                "(2026, 88001, 880, 8830, '2026-04-10', 1000), (2026, 88001, 880, 8860, '2026-05-10', 1000);");
        }
        // Key 2 of clausula_in carries the order number: AbreRelatorio is called with 2, and
        // pdfDireto's SELECT reads numero where chave = 2. Deleting first leaves exactly one row,
        // so the IN subquery yields only 880001 even after earlier runs.
        bench::execOrDie(c, "delete from norta.clausula_in where chave = 2");
        bench::execOrDie(c, "insert into norta.clausula_in (chave, numero) values (2, 880001)");
        return true;
    }();
    (void)pronto;
    return database;
}

// ru_maxrss is the process's peak resident size, in kilobytes on Linux. It never goes down, so a
// later reading shows growth only when a step pushes past the earlier peak.
long picoKb()
{
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return u.ru_maxrss;
}

// One document object is reused across iterations. Each one re-opens the report for key 2, order
// 880001, year 2026 and overwrites the same file, so querying, layout and writing are all timed.
void documentoPdf(benchmark::State &state)
{
    base();
    TOrdemCompraDocumento doc;
    // memoria() sets the same flag before opening, so the printed memory figure and this timing
    // cover the same rendering.
    doc.marcaEnviada = false;
    QTemporaryDir pasta;
    int paginas = 0;
    for (auto _ : state) {
        doc.AbreRelatorio(2, 880001, 2026);
        doc.writePdf(pasta.filePath("ORDEM_COMPRA.PDF"));
        // Pages add up over all iterations to feed the rate; the plain pages counter below keeps
        // only the last run's count.
        paginas += doc.document()->pageCount();
    }
    // kIsRate divides the summed pages by the elapsed time; for example, 5 iterations of 6 pages
    // in 0.5 s gives 60 pages_per_s.
    state.counters["pages_per_s"] = benchmark::Counter(paginas, benchmark::Counter::kIsRate);
    state.counters["pages"] = double(doc.document()->pageCount());
}

// The item lines with their request line, the heading of each page and the totals, as the
// rows of one SELECT are read.
void pdfDireto(benchmark::State &state)
{
    PGconn *c = bench::connection();
    base();
    QTemporaryDir pasta;
    const QFont normal = report::defaultFont(7.5), negrito = report::defaultFont(7.5, true),
                titulo = report::defaultFont(12, true);
    int paginas = 0;
    for (auto _ : state) {
        // The query is sent inside the loop so that database time is part of each run, as in the
        // document benchmark. The LEFT JOIN keeps items without a request, and the columns are
        // read below by index 0..9 in this select order.
        PGresult *r = PQexec(c,
            "select i.codigo_material, m.nome, i.quantidade, i.unidade_medida, i.valor_unitario, i.percentual_ipi, "
            "i.percentual_icms, i.valor_total, s.ano_solicitacao || ' / ' || s.numero_solicitacao, s.quantidade "
            "from norta_mat.item_compra i join norta_mat.material m on m.codigo_material = i.codigo_material "
            "left join norta_mat.solicitacao_compra s on s.id_item_compra = i.id_item_compra "
            "where i.ano_ordem_compra = 2026 and i.numero_ordem_compra in "
            "(select numero from norta.clausula_in where chave = 2) order by i.codigo_material");
        // On failure the benchmark stops here; the result is cleared first so nothing leaks.
        if (PQresultStatus(r) != PGRES_TUPLES_OK) {
            state.SkipWithError(PQresultErrorMessage(r));
            PQclear(r);
            return;
        }
        // A new writer on the same path each iteration replaces the previous PDF.
        QPdfWriter w(pasta.filePath("raw.pdf"));
        w.setPageSize(QPageSize(QPageSize::A4));
        w.setPageMargins(QMarginsF(0, 0, 0, 0));
        QPainter p(&w);
        // Positions below are in report units; multiplying by s turns them into the writer's
        // device units.
        const qreal s = w.resolution() / report::kUnitsPerInch;
        // A4 is 297 mm high; the page keeps 6.35 mm margins, and bottom is raised by a further 20
        // units to leave room for the footer drawn at bottom + 4.
        const qreal left = report::mm(6.35), top = report::mm(6.35), bottom = report::mm(297 - 6.35) - 20;
        int pagina = 0;
        // Starting at bottom forces the page test to fire on the first row, so page 1 gets its
        // heading like the others.
        qreal y = bottom;
        auto texto = [&](qreal x, qreal yy, qreal wd, const QString &t, bool direita = false) {
            p.drawText(QRectF((left + x) * s, yy * s, wd * s, 14 * s), (direita ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter, t);
        };
        const QLocale br(QLocale::Portuguese, QLocale::Brazil);
        for (int i = 0; i < PQntuples(r); ++i) {
            // A row needs 30 units before the bottom but advances y by 46. A QPdfWriter starts
            // with one page open, so newPage() is called only from the second page on.
            if (y + 30 > bottom) {
                if (pagina > 0) w.newPage();
                ++pagina;
                p.setFont(titulo);
                texto(0, top, 400, "EMPRESA DO BENCHMARK LTDA");
                texto(540, top, 200, "2026/880001");
                p.setFont(negrito);
                texto(0, top + 40, 300, "7 - FORNECEDOR DO BENCHMARK LTDA");
                y = top + 80;
                p.setFont(normal);
                // The footer is drawn when the page opens, because the page number is already
                // known then.
                texto(0, bottom + 4, 300, "NORTA - Sistemas Corporativos");
                texto(600, bottom + 4, 140, QString("Página %1").arg(pagina), true);
            }
            texto(0, y, 26, QString::number(i + 1));
            texto(26, y, 52, br.toString(QString::fromLatin1(PQgetvalue(r, i, 2)).toDouble()), true);
            texto(84, y, 28, QString::fromUtf8(PQgetvalue(r, i, 3)));
            texto(112, y, 60, QString::fromLatin1(PQgetvalue(r, i, 0)));
            texto(176, y, 198, QString::fromUtf8(PQgetvalue(r, i, 1)));
            texto(446, y, 76, br.toString(QString::fromLatin1(PQgetvalue(r, i, 4)).toDouble(), 'f', 5), true);
            // The ICMS and IPI percentages are printed as the server's text, without locale
            // formatting.
            texto(522, y, 36, QString::fromLatin1(PQgetvalue(r, i, 5)), true);
            texto(558, y, 36, QString::fromLatin1(PQgetvalue(r, i, 6)), true);
            texto(650, y, 96, br.toString(QString::fromLatin1(PQgetvalue(r, i, 7)).toDouble(), 'f', 2), true);
            // For items without a request, PQgetvalue returns an empty string, so the line still
            // prints, just with empty values.
            texto(30, y + 16, 300, QString("Solicitação: %1  Quantidade: %2")
                                       .arg(QString::fromLatin1(PQgetvalue(r, i, 8)), QString::fromLatin1(PQgetvalue(r, i, 9))));
            y += 46;
        }
        // end() finishes the PDF before the result is cleared; the pages of this run are added to
        // the total.
        p.end();
        PQclear(r);
        paginas += pagina;
    }
    state.counters["pages_per_s"] = benchmark::Counter(paginas, benchmark::Counter::kIsRate);
}

// Both the directory and the path are statics, so the file is written once, on the first call, and
// lasts until the program exits.
QString &arquivoDeUmMega()
{
    static QTemporaryDir pasta;
    static QString caminho = [] {
        const QString c = pasta.filePath("ANEXO_1MB.PDF");
        QFile f(c);
        f.open(QIODevice::WriteOnly);
        QByteArray bytes(kTamanho, '\0');
        // The file is filled with a repeating byte pattern rather than zeros.
        for (int i = 0; i < kTamanho; ++i) bytes[i] = char((i * 131) % 251);
        f.write(bytes);
        return c;
    }();
    return caminho;
}

// Each iteration builds 50 new notifications for order 880001, each with one attachment pointing
// at the same 1 MB file, and queues them through EnfileiraNotificacoes.
void filaDataset(benchmark::State &state)
{
    db::Database &b = base();
    ui::DialogScript roteiro;
    const QString arquivo = arquivoDeUmMega();
    for (auto _ : state) {
        TListaNotificacoes lista;
        for (int i = 0; i < kEmails; ++i) {
            auto n = std::make_unique<TNotificacoes>();
            n->chave = 880001;
            n->tabela = QStringLiteral("NORTA_MAT.ORDEM_COMPRA");
            n->remetente = QStringLiteral("compras@norta.example");
            n->destinatario = QStringLiteral("vendas@fornecedor.example");
            n->assunto = QStringLiteral("Ordem de Compra <NUMERO_ORDEM_COMPRA>");
            n->mensagem = QStringLiteral("Segue a ordem de compra <NUMERO_ORDEM_COMPRA> (<LISTA_ANEXO>).");
            n->codigoEmpresa = 88;
            n->idProcesso = 2;
            n->Entidade->idEntidade = 88000;
            n->Entidade->adicionarTag(QStringLiteral("<LISTA_ANEXO>"), QString());
            n->Entidade->adicionarTag(QStringLiteral("<NUMERO_ORDEM_COMPRA>"), QStringLiteral("2026/880001"));
            TAnexo a;
            a.nomeArquivo = QStringLiteral("ANEXO_1MB.PDF");
            a.caminhoArquivo = arquivo;
            n->ListaAnexos << a;
            lista.push_back(std::move(n));
        }
        // The statement counter is overwritten every iteration, so it reports the last iteration's
        // count.
        const qint64 antes = b.statementCount();
        if (!EnfileiraNotificacoes(lista)) state.SkipWithError("queueing failed");
        state.counters["statements"] = double(b.statementCount() - antes);
    }
    // 50 × 1048576 / 1048576 = 50 MB per iteration.
    state.counters["MB_sent_per_iter"] = double(kEmails) * kTamanho / 1048576.0;
    state.SetBytesProcessed(int64_t(state.iterations()) * kEmails * kTamanho);
    // Queued rows pile up over all iterations and are removed only once the runs are over; cascade
    // also clears the rows that reference the notifications.
    bench::execOrDie(bench::connection(), "truncate norta.notificacao cascade");
}

// This is the bare equivalent of one queued mail: read the file, then BEGIN, take an id from the
// sequence, insert the notification, insert the attachment, and COMMIT. That happens 50 times per
// iteration.
void filaLibpq(benchmark::State &state)
{
    PGconn *c = bench::connection();
    base();
    QFile f(arquivoDeUmMega());
    for (auto _ : state) {
        for (int i = 0; i < kEmails; ++i) {
            // The file is reopened for every mail, so each mail pays for its own read.
            f.open(QIODevice::ReadOnly);
            const QByteArray bytes = f.readAll();
            f.close();
            bench::execOrDie(c, "BEGIN");
            const QByteArray id = QByteArray::number(qint64(bench::scalarOrDie(c, "select nextval('norta.sq_notificacao')")));
            // The subject and message are sent with the order number and file name already filled
            // in, as text parameters.
            const char *v1[] = {id.constData(), "compras@norta.example", "vendas@fornecedor.example",
                                "Ordem de Compra 2026/880001", "Segue a ordem de compra 2026/880001 (ANEXO_1MB.PDF)."};
            PGresult *r = PQexecParams(c,
                "insert into norta.notificacao (id_notificacao, id_processo_notificacao, tipo, remetente, destinatario, "
                "assunto, mensagem, enviado, tabela, chave, codigo_empresa) values ($1, 2, 'E', $2, $3, $4, $5, 0, "
                "'NORTA_MAT.ORDEM_COMPRA', '880001', 88)", 5, nullptr, v1, nullptr, nullptr, 0);
            PQclear(r);
            // The id goes as text and the file as binary. With format 1 libpq sends exactly len
            // bytes, so the zero bytes inside the data are kept; the length of a text parameter is
            // ignored.
            const char *v2[] = {id.constData(), bytes.constData()};
            const int len[] = {0, int(bytes.size())};
            const int fmt[] = {0, 1};
            r = PQexecParams(c,
                "insert into norta.notificacao_anexo (id_notificacao_anexo, id_notificacao, anexo, nome_arquivo) "
                "values (nextval('norta.sq_notificacao_anexo'), $1, $2, 'ANEXO_1MB.PDF')", 2, nullptr, v2, len, fmt, 0);
            if (PQresultStatus(r) != PGRES_COMMAND_OK) state.SkipWithError(PQresultErrorMessage(r));
            PQclear(r);
            bench::execOrDie(c, "COMMIT");
        }
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * kEmails * kTamanho);
    bench::execOrDie(c, "truncate norta.notificacao cascade");
}

// This runs once, before any benchmark. base() is called before the first reading, so the seed's
// memory is already part of the "before" peak.
void memoria()
{
    base();
    const long antes = picoKb();
    TOrdemCompraDocumento doc;
    doc.marcaEnviada = false;
    doc.AbreRelatorio(2, 880001, 2026);
    QTemporaryDir pasta;
    doc.writePdf(pasta.filePath("ORDEM_COMPRA.PDF"));
    std::printf("Memory: the document of one order of %d items (%d pages) to PDF: peak resident size %ld -> %ld KB\n",
                kItens, doc.document()->pageCount(), antes, picoKb());
}

} // namespace

int main(int argc, char **argv)
{
    // Offscreen is set only when no platform was chosen, so the benchmark also runs without a
    // display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    // The QApplication must exist before fonts, painting and the PDF writer are used.
    QApplication app(argc, argv);
    // pt-BR is made the default locale so the report formats numbers and dates the same way in
    // every run.
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
    // A set-up or rendering exception in memoria() ends the program with status 1 before any
    // benchmark is registered.
    try {
        memoria();
    } catch (const std::exception &e) {
        std::fprintf(stderr, "bench_ordem_compra: %s\n", e.what());
        return 1;
    }
    benchmark::RegisterBenchmark("order_200_items/document_pdf", documentoPdf)->Unit(benchmark::kMillisecond)->UseRealTime();
    benchmark::RegisterBenchmark("order_200_items/raw_pdf", pdfDireto)->Unit(benchmark::kMillisecond)->UseRealTime();
    bench::registerPair("queue_50_mails_1mb", 1.5, filaDataset, filaLibpq);
    // Only after registration does bench::run get the command line, so its benchmark filters apply
    // to all four benchmarks.
    return bench::run(argc, argv);
}
