// The report engine on a 2,000-row listing (six columns, page header and
// footer with page numbers):
//  - layout: lay the pages out as drawing commands;
//  - layout_pdf: lay out and write the PDF file;
//  - raw_pdf: the bare minimum doing the same drawing straight to a PDF with
//    QPainter (no bands, no events, no commands kept).
// Each reports pages per second. Before the runs it prints the memory the laid-out
// pages take (malloc's bytes in use and the peak resident size, before and after),
// scaled to 100 pages. The dataset is read once, outside the timings.

#include "BenchSupport.h"

#include <db/DataSet.h>
#include <db/Database.h>
#include <db/Format.h>
#include <report/Report.h>

#include <QApplication>
#include <QDir>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>

#include <malloc.h>
#include <sys/resource.h>

#include <cstdio>
#include <memory>

namespace {

// kRows only labels the printed memory line; the table's row count comes from the
// generate_series(1, 2000) in dados, so the two must change together.
constexpr int kRows = 2000;

// One listing column: the dataset field, its title, its x offset and width in report units, and
// whether it is right-aligned. listagem and rawPdf both read kColunas, so the report and the bare
// drawing put every text at the same place.
struct Coluna {
    const char *campo;
    const char *titulo;
    qreal x, largura;
    bool direita;
};
// Each column starts 4 units after the previous one ends (0 + 56 = 56, next at 60). The last
// column ends at 606 + 110 = 716, inside the 718 width rawPdf draws over.
const Coluna kColunas[] = {
    {"codigo", "Código", 0, 56, true},
    {"nome", "Fornecedor", 60, 250, false},
    {"cidade", "Cidade", 314, 130, false},
    {"emissao", "Emissão", 448, 80, false},
    {"quantidade", "Qtde", 532, 70, true},
    {"valor", "Valor", 606, 110, true},
};

// Built on the first call only; later calls return the same open dataset, so the table is created
// and read once per process. database is constructed before q, so at exit it is destroyed after q.
db::DataSet &dados()
{
    static db::Database database;
    static std::unique_ptr<db::DataSet> q = [] {
        database.attach(bench::connection());
        // Drops and recreates the table on each run, so the data always matches this definition.
        bench::execOrDie(bench::connection(),
                         "DROP TABLE IF EXISTS public.bench_listagem;"
                         "CREATE TABLE public.bench_listagem AS SELECT i AS codigo, "
                         "concat('Fornecedor São João Ação nº ', i) AS nome, "
                         "CASE i % 3 WHEN 0 THEN 'Florianópolis' WHEN 1 THEN 'Maringá' ELSE 'São Paulo' END AS cidade, "
                         "timestamp '2026-01-01' + i * interval '1 hour' AS emissao, "
                         "CAST(i % 97 AS numeric(12,3)) AS quantidade, CAST(i * 13.37 AS numeric(12,2)) AS valor "
                         "FROM generate_series(1, 2000) i");
        auto ds = std::make_unique<db::DataSet>();
        // Ordering by codigo gives rows 1..2000 in the same order on every pass.
        ds->SQL().setText("select codigo, nome, cidade, emissao, quantidade, valor from public.bench_listagem order by codigo");
        ds->open();
        // rawPdf draws displayText(), which these formats shape; they are set once, here, for
        // every later pass.
        ds->fieldByName("valor")->displayFormat = ",0.00";
        ds->fieldByName("emissao")->displayFormat = "dd/mm/yyyy";
        return ds;
    }();
    return *q;
}

// Builds a new Report on each call, bound to the shared dataset: a page header with title and
// rule, a column header, one detail band per record and a page footer with the page number.
std::unique_ptr<report::Report> listagem()
{
    using namespace report;
    db::DataSet &q = dados();
    auto r = std::make_unique<Report>();
    r->dataSet = &q;
    r->documentName = "Listagem";
    // The title and the rule span the printable width, and the footer's page texts are placed from
    // its right edge.
    const qreal largura = r->page.printableWidth();
    Band *cab = r->addBand(BandKind::PageHeader);
    cab->height = 40;
    cab->addLabel("titulo", "Listagem de Fornecedores — Cotação", 0, 4, largura, 26)->font = defaultFont(14, true);
    cab->add<Line>("linha", 0, 36, largura, 1);
    Band *cols = r->addBand(BandKind::ColumnHeader);
    cols->height = 20;
    Band *det = r->addBand(BandKind::Detail);
    det->height = 17;
    // Each column adds a title to the column header and a field to the detail band at the same x
    // and width, so titles sit over their values.
    for (const Coluna &c : kColunas) {
        Label *l = cols->addLabel(QString("t_") + c.campo, QString::fromUtf8(c.titulo), c.x, 2, c.largura);
        l->font = defaultFont(10, true);
        DBText *t = det->addDBText(QString("d_") + c.campo, &q, c.campo, c.x, 1, c.largura, 15);
        t->font = defaultFont(9);
        // The chained assignment gives the title and the value the same right alignment.
        if (c.direita) l->alignment = t->alignment = Qt::AlignRight | Qt::AlignVCenter;
    }
    Band *rod = r->addBand(BandKind::PageFooter);
    rod->height = 24;
    rod->addLabel("sistema", "NORTA - Sistemas Corporativos", 0, 4);
    rod->addLabel("pagina", "Página:", largura - 110, 4);
    rod->add<SysData>("numero", largura - 60, 4, 60, 16)->kind = SysData::PageNofM;
    return r;
}

// The report is built once, outside the timing. Each iteration lays it out again with prepare(),
// and the page counts are summed so the rate counter comes out in pages per second.
void layout(benchmark::State &state)
{
    auto r = listagem();
    int pages = 0;
    for (auto _ : state) pages += r->prepare().pageCount();
    state.counters["pages_per_s"] = benchmark::Counter(pages, benchmark::Counter::kIsRate);
    state.counters["pages"] = double(r->document()->pageCount());
}

// Every iteration overwrites the same file in the temporary directory; the page count is read from
// the document that writePdf laid out.
void layoutPdf(benchmark::State &state)
{
    auto r = listagem();
    QTemporaryDir dir;
    int pages = 0;
    for (auto _ : state) {
        r->writePdf(dir.filePath("listagem.pdf"));
        pages += r->document()->pageCount();
    }
    state.counters["pages_per_s"] = benchmark::Counter(pages, benchmark::Counter::kIsRate);
}

// The same texts at the same places, drawn as the rows are read.
void rawPdf(benchmark::State &state)
{
    db::DataSet &q = dados();
    QTemporaryDir dir;
    const QFont titulo = report::defaultFont(14, true), negrito = report::defaultFont(10, true),
                normal = report::defaultFont(9);
    int pages = 0;
    for (auto _ : state) {
        QPdfWriter w(dir.filePath("raw.pdf"));
        w.setPageSize(QPageSize(QPageSize::A4));
        w.setPageMargins(QMarginsF(0, 0, 0, 0));
        QPainter p(&w);
        // Scale from report units to the PDF writer's device units.
        const qreal s = w.resolution() / report::kUnitsPerInch;
        // The top and bottom margins are 10 mm; bottom also leaves room for the 24-unit footer,
        // which is drawn just below it.
        const qreal left = report::mm(10), top = report::mm(10), bottom = report::mm(297 - 10) - 24;
        int page = 0;
        // Starting y at bottom makes the first row fail the fit test, so the first page's header
        // is drawn by the same branch as every later one.
        qreal y = bottom;
        auto footer = [&] {
            p.setFont(normal);
            p.drawText(QRectF(left * s, (bottom + 4) * s, 300 * s, 16 * s), Qt::AlignLeft, "NORTA - Sistemas Corporativos");
            p.drawText(QRectF((left + 608) * s, (bottom + 4) * s, 110 * s, 16 * s), Qt::AlignLeft,
                       QString("Página: %1").arg(page));
        };
        for (q.first(); !q.eof(); q.next()) {
            // A new page starts when the next 17-unit row would cross bottom.
            if (y + 17 > bottom) {
                // The first page has no previous page to close. Later pages get their footer
                // first, and footer reads page by reference, so it prints the number of the page
                // being closed.
                if (page > 0) {
                    footer();
                    w.newPage();
                }
                ++page;
                p.setFont(titulo);
                p.drawText(QRectF(left * s, (top + 4) * s, 718 * s, 26 * s), Qt::AlignLeft,
                           "Listagem de Fornecedores — Cotação");
                p.drawLine(QPointF(left * s, (top + 36) * s), QPointF((left + 718) * s, (top + 36) * s));
                p.setFont(negrito);
                for (const Coluna &c : kColunas)
                    p.drawText(QRectF((left + c.x) * s, (top + 42) * s, c.largura * s, 16 * s),
                               c.direita ? Qt::AlignRight : Qt::AlignLeft, QString::fromUtf8(c.titulo));
                // 60 units below top: the 40-unit page header plus the 20-unit column header, the
                // same heights listagem gives its bands.
                y = top + 60;
                p.setFont(normal);
            }
            for (const Coluna &c : kColunas)
                p.drawText(QRectF((left + c.x) * s, (y + 1) * s, c.largura * s, 15 * s),
                           (c.direita ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter,
                           q.fieldByName(c.campo)->displayText());
            y += 17;
        }
        // The last page's footer is drawn after the loop; end() finishes the PDF file.
        footer();
        p.end();
        pages += page;
    }
    state.counters["pages_per_s"] = benchmark::Counter(pages, benchmark::Counter::kIsRate);
}

// ru_maxrss is the peak resident size since the process started, in kilobytes on Linux, so the
// value after is never below the value before.
long maxRssKb()
{
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return u.ru_maxrss;
}

// Memory of the laid-out pages of one report, scaled to 100 pages.
void memoria()
{
    // The first prepare warms fonts, caches and the dataset, and reset drops its pages.
    // malloc_trim then hands back free memory, so the uordblks difference around the second
    // prepare is the laid-out document alone.
    auto r = listagem();
    r->prepare();   // fonts, caches and the dataset's own memory come first
    r->reset();
    malloc_trim(0);
    const size_t antes = mallinfo2().uordblks;
    const long rssAntes = maxRssKb();
    const report::Document &doc = r->prepare();
    const size_t depois = mallinfo2().uordblks;
    const long rssDepois = maxRssKb();
    // Example: 6 MB kept on 60 pages gives 6 / 60 * 100 = 10 MB per 100 pages.
    const double porCem = double(depois - antes) / doc.pageCount() * 100.0;
    std::printf("Memory: %d rows on %d pages keep %.2f MB in use (%.2f MB per 100 pages); "
                "peak resident size %ld -> %ld KB (target: a few MB per 100 pages)\n",
                kRows, doc.pageCount(), double(depois - antes) / 1048576.0, porCem / 1048576.0, rssAntes, rssDepois);
}

} // namespace

int main(int argc, char **argv)
{
    // Offscreen is used only when the caller has not chosen a platform.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // The Brazilian locale is made the default before any report or dataset work.
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
    benchmark::Initialize(&argc, argv);
    // benchmark::Initialize removes the flags it knows; anything left over ends the run with
    // status 2.
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 2;
    try {
        // The memory figure is printed before any benchmark is registered, and a failure there
        // ends the run with status 1.
        memoria();
    } catch (const std::exception &e) {
        std::fprintf(stderr, "bench_report: %s\n", e.what());
        return 1;
    }
    benchmark::RegisterBenchmark("listing_2000_rows/layout", layout)->Unit(benchmark::kMillisecond)->UseRealTime();
    benchmark::RegisterBenchmark("listing_2000_rows/layout_pdf", layoutPdf)->Unit(benchmark::kMillisecond)->UseRealTime();
    benchmark::RegisterBenchmark("listing_2000_rows/raw_pdf", rawPdf)->Unit(benchmark::kMillisecond)->UseRealTime();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
