/*
 * Builds reports over a 120-row supplier table and checks their output. It covers prepared pages
 * and their text commands, PDF and spreadsheet files read back with external tools, printing
 * through a scripted print dialog, landscape pages and the page viewer. The fixture opens q with a
 * grouped money format on valor. listagem() lays out a page header, a detail and a footer bound to
 * q; the other tests add their own bands, groups and sub-reports before prepare() or a writer.
 * textos() pulls a page's text commands with their vertical positions for layout checks.
 */
#include "ReportOutput.h"
#include "TestDatabase.h"

#include <db/DataSet.h>
#include <report/Report.h>
#include <report/Viewer.h>
#include <ui/Dialogs.h>

#include <QFile>
#include <QPrintDialog>
#include <QPrinter>
#include <QRegularExpression>
#include <QTemporaryDir>

using namespace report;
using testsupport::DbTest;

namespace {

// A text command's string and vertical position, kept in the page's command order.
struct Texto {
    QString text;
    float y;
};

std::vector<Texto> textos(const Document &doc, int page)
{
    std::vector<Texto> out;
    for (const Command &c : doc.pages[size_t(page)].commands)
        if (c.kind == Command::Text) out.push_back({c.text, c.y});
    return out;
}

} // namespace

class ReportTest : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        ASSERT_TRUE(dir.isValid());
        exec("create table public.fornecedor (codigo numeric(6), nome varchar(60), cidade varchar(40), "
             "valor numeric(12,2))");
        // Codes 1 to 70 are in Florianópolis and 71 to 120 in Maringá. valor is code × 1234.5, so
        // row 1 shows 1.234,50 and row 120 shows 148.140,00.
        exec("insert into public.fornecedor select i, concat('Fornecedor São João nº ', i), "
             "case when i <= 70 then 'Florianópolis' else 'Maringá' end, i * 1234.5 from generate_series(1, 120) i");
        q.SQL().setText("select codigo, nome, cidade, valor from public.fornecedor order by codigo");
        q.open();
        q.fieldByName("valor")->displayFormat = ",0.00";
    }

    // A plain listing: title in the page header, one line per supplier, page numbers in the footer.
    void listagem()
    {
        r.dataSet = &q;
        r.documentName = "Fornecedores";
        Band *cab = r.addBand(BandKind::PageHeader, "Cabecalho");
        cab->height = 30;
        // The title's accents and dash must come through unchanged in the PDF and in the
        // spreadsheet.
        cab->addLabel("Titulo", "Relação de Fornecedores — Ação", 0, 0)->font = defaultFont(14, true);
        Band *det = r.addBand(BandKind::Detail, "Detalhe");
        det->height = 18;
        det->addDBText("Codigo", &q, "codigo", 0, 0, 60);
        det->addDBText("Nome", &q, "nome", 70, 0, 300);
        det->addDBText("Valor", &q, "valor", 400, 0, 120)->alignment = Qt::AlignRight | Qt::AlignVCenter;
        Band *rod = r.addBand(BandKind::PageFooter, "Rodape");
        rod->height = 20;
        rod->addLabel("Pagina", "Página:", 0, 0);
        // PageNumber prints the number alone, while PageNofM prints "n de m", which needs the
        // total page count.
        rod->add<SysData>("Numero", 60, 0, 40, 16)->kind = SysData::PageNumber;
        rod->add<SysData>("NdeM", 300, 0, 100, 16)->kind = SysData::PageNofM;
    }

    QString arquivo(const QString &nome) const { return dir.filePath(nome); }

    QTemporaryDir dir;
    db::DataSet q;
    Report r;
};

TEST_F(ReportTest, PdfKeepsAccentsNumbersEveryRowOnceAndPageNumbersWithTheCount)
{
    listagem();
    r.writePdf(arquivo("lista.pdf"));
    const QStringList pages = reporttest::pdfPages(arquivo("lista.pdf"));
    const int n = r.document()->pageCount();
    ASSERT_EQ(pages.size(), n);
    ASSERT_EQ(n, 3);
    EXPECT_TRUE(pages[0].contains("Relação de Fornecedores — Ação"));
    EXPECT_TRUE(pages[0].contains(QRegularExpression("Fornecedor São João nº 1\\s+1.234,50")));
    EXPECT_TRUE(pages[2].contains(QRegularExpression("Fornecedor São João nº 120\\s+148.140,00")));
    int linhas = 0;
    for (int i = 0; i < n; ++i) {
        EXPECT_TRUE(pages[i].contains(QRegularExpression(QString("Página:\\s+%1\\b").arg(i + 1)))) << i;
        EXPECT_TRUE(pages[i].contains(QString("%1 de %2").arg(i + 1).arg(n))) << i;
        EXPECT_TRUE(pages[i].contains("Relação de Fornecedores")) << i;
        // Counting supplier lines over all pages shows that no row was lost or repeated at a page
        // break.
        linhas += int(pages[i].count(QRegularExpression("São João nº \\d+")));
    }
    EXPECT_EQ(linhas, 120);
    // The dataset is back where it was.
    EXPECT_EQ(q.recNo(), 1);
}

TEST_F(ReportTest, GroupsPrintHeadersAndFootersOnTheirRecordsAndSubReportsFollowTheirBand)
{
    exec("create table public.solicitacao (codigo numeric(6), texto varchar(20))");
    exec("insert into public.solicitacao values (2, 'Sol 2/a'), (2, 'Sol 2/b'), (71, 'Sol 71')");
    // Rows 1, 2 and 70 are in Florianópolis and 71 in Maringá, so the group changes once.
    q.SQL().setText("select codigo, nome, cidade from public.fornecedor where codigo in (1, 2, 70, 71) order by codigo");
    q.open();
    db::DataSet sol;
    sol.SQL().setText("select texto from public.solicitacao where codigo = :codigo order by texto");

    r.dataSet = &q;
    Group *g = r.addGroup("cidade", "Cidade");
    g->header->height = 20;
    g->header->addLabel("lbCidade", "Cidade:", 0, 0);
    g->header->addDBText("Cidade", &q, "cidade", 80, 0, 200);
    g->footer->height = 20;
    g->footer->addLabel("lbFim", "Fim de", 0, 0);
    g->footer->addDBText("FimCidade", &q, "cidade", 80, 0, 200);
    // In the group footer DetailNo gives the group's record count: 3, then 1.
    g->footer->add<SysData>("Itens", 300, 0, 40, 16)->kind = SysData::DetailNo;
    Band *det = r.addBand(BandKind::Detail, "Detalhe");
    // In the detail it numbers records within the group, starting again at 1 for Maringá.
    det->add<SysData>("Seq", 0, 0, 30, 16)->kind = SysData::DetailNo;
    det->addDBText("Codigo", &q, "codigo", 40, 0, 60);
    auto *sub = det->add<SubReport>("Solicitacoes", 40, 18, 400, 0);
    sub->dataSet = &sol;
    sub->addBand(BandKind::Title)->addLabel("lbSol", "Solicitações:", 0, 0);
    sub->addBand(BandKind::Detail)->addDBText("Texto", &sol, "texto", 20, 0, 200);
    // The record's requests are opened after its line, before the sub-list prints.
    det->AfterPrint = [&](Band *) {
        // Closing, rebinding and reopening gives each supplier's sub-list its own requests.
        sol.close();
        sol.paramByName("codigo").setAsFloat(q.fieldByName("codigo")->asFloat());
        sol.open();
    };
    Band *resumo = r.addBand(BandKind::Summary, "Resumo");
    resumo->addLabel("lbFimRel", "Fim do relatório", 0, 0);

    const Document &doc = r.prepare();
    ASSERT_EQ(doc.pageCount(), 1);
    // The sub-report's title prints even for the suppliers with no requests, 1 and 70.
    EXPECT_EQ(doc.pageTexts(0), QStringList({
        "Cidade:", "Florianópolis",
        "1", "1", "Solicitações:",
        "2", "2", "Solicitações:", "Sol 2/a", "Sol 2/b",
        "3", "70", "Solicitações:",
        "Fim de", "Florianópolis", "3",
        "Cidade:", "Maringá",
        "1", "71", "Solicitações:", "Sol 71",
        "Fim de", "Maringá", "1",
        "Fim do relatório"}));
    // Lines never overlap: each text starts below the one before or on the same line.
    const auto t = textos(doc, 0);
    for (size_t i = 1; i < t.size(); ++i) EXPECT_GE(t[i].y, t[i - 1].y) << i;
}

TEST_F(ReportTest, BandRulesHideElementsAndMemosStretchTheirBand)
{
    // Code 2 gets a null obs; codes 1 and 3 get the text repeated 10 and 30 times.
    q.SQL().setText("select codigo, case when codigo = 2 then null else repeat(concat('Observação ', codigo, ' '), "
                    "CAST(codigo * 10 AS integer)) end obs from public.fornecedor where codigo <= 3 order by codigo");
    q.open();
    r.dataSet = &q;
    Band *det = r.addBand(BandKind::Detail, "Detalhe");
    det->height = 40;
    det->addDBText("Codigo", &q, "codigo", 0, 0, 40);
    auto *memo = det->add<DBMemo>("Memo", 50, 2, 150, 16);
    memo->dataField = "obs";
    // As the proposal form does: no observation, no memo and a lower band.
    det->BeforePrint = [&](Band *b) {
        // A null obs also reads as empty here, so row 2 counts as having no observation.
        const bool tem = !q.fieldByName("obs")->asString().trimmed().isEmpty();
        memo->visible = tem;
        b->height = tem ? 40 : 20;
    };

    const Document &doc = r.prepare();
    const auto t = textos(doc, 0);
    // Five texts: the code of each of the three rows plus the memos of rows 1 and 3.
    ASSERT_EQ(t.size(), 5u);
    EXPECT_EQ(t[0].text, "1");
    EXPECT_TRUE(t[1].text.startsWith("Observação 1 "));
    EXPECT_EQ(t[2].text, "2");
    EXPECT_EQ(t[3].text, "3");
    EXPECT_TRUE(t[4].text.startsWith("Observação 3 "));
    const qreal top = r.page.margins.top();
    // Ten repetitions in 150 units wrap to several lines: the first band grew.
    const qreal alto1 = t[2].y - top;
    // Measured from the top margin to the second row's code, against a designed height of 40.
    EXPECT_GT(alto1, 60);
    // The band without observation kept its lower design height.
    EXPECT_NEAR(t[3].y - t[2].y, 20, 0.01);
}

TEST_F(ReportTest, ABandThatDoesNotFitGoesToTheNextPageAndTheTitleOnlyToTheFirst)
{
    q.SQL().setText("select codigo from public.fornecedor where codigo <= 5 order by codigo");
    q.open();
    r.dataSet = &q;
    r.addBand(BandKind::Title)->addLabel("Titulo", "Título", 0, 0);
    Band *cols = r.addBand(BandKind::ColumnHeader);
    cols->addLabel("lbCodigo", "Código", 0, 0);
    Band *det = r.addBand(BandKind::Detail);
    // With 400-unit details two fit on a page. The title prints on the first page only, while the
    // column header repeats on every page.
    det->height = 400;
    det->addDBText("Codigo", &q, "codigo", 0, 0, 40);

    const Document &doc = r.prepare();
    ASSERT_EQ(doc.pageCount(), 3);
    EXPECT_EQ(doc.pageTexts(0), QStringList({"Título", "Código", "1", "2"}));
    EXPECT_EQ(doc.pageTexts(1), QStringList({"Código", "3", "4"}));
    EXPECT_EQ(doc.pageTexts(2), QStringList({"Código", "5"}));
}

TEST_F(ReportTest, SpreadsheetIsAnXlsxWithTheTextsOnceAndNumbersAsNumbers)
{
    listagem();
    // The .XLS name is turned into .XLSX, and the returned path is the file actually written.
    const QString path = r.writeSpreadsheet(arquivo("COTACAO.XLS"));
    EXPECT_EQ(path, arquivo("COTACAO.XLSX"));
    ASSERT_TRUE(QFile::exists(path));
    EXPECT_FALSE(QFile::exists(arquivo("COTACAO.XLS")));
    const QString strings = reporttest::zipPart(path, "xl/sharedStrings.xml");
    EXPECT_TRUE(strings.contains("Relação de Fornecedores — Ação"));
    EXPECT_TRUE(strings.contains("Fornecedor São João nº 120"));
    const QString sheet = reporttest::zipPart(path, "xl/worksheets/sheet1.xml");
    // Amounts are stored as raw numbers, not as their formatted text.
    EXPECT_TRUE(sheet.contains("<v>1234.5</v>"));
    EXPECT_TRUE(sheet.contains("<v>148140</v>"));
    // One sheet as one long page: the page header once, 120 lines, the footer once.
    EXPECT_EQ(sheet.count("<row "), 122);
    // Amounts keep their thousands and two decimals (the spreadsheet's built-in format 4).
    EXPECT_TRUE(reporttest::zipPart(path, "xl/styles.xml").contains(QRegularExpression("numFmtId=\"4\"|#,##0.00")));
}

TEST_F(ReportTest, PrintingGoesThroughThePrinterDialogOfTheSeam)
{
    listagem();
    ui::DialogScript script;
    // Any problem the dialog script reports becomes a test failure.
    script.OnFailure = [](const QString &t) { ADD_FAILURE() << t.toStdString(); };
    const QString pdf = arquivo("impressora.pdf");
    // The answer to the next modal dialog: print pages 2 to 3 into a PDF file.
    script.modal([&](QWidget *w) {
        auto *dlg = qobject_cast<QPrintDialog *>(w);
        EXPECT_NE(dlg, nullptr);
        if (!dlg) return int(QDialog::Rejected);
        dlg->printer()->setOutputFileName(pdf);
        dlg->printer()->setPrintRange(QPrinter::PageRange);
        dlg->printer()->setFromTo(2, 3);
        return int(QDialog::Accepted);
    });
    EXPECT_TRUE(r.print());
    const QStringList pages = reporttest::pdfPages(pdf);
    ASSERT_EQ(pages.size(), 2);
    // The first printed page reads "2 de 3", so page numbers stay those of the whole report.
    EXPECT_TRUE(pages[0].contains("2 de 3"));

    // Cancelling the dialog makes print return false and write nothing.
    script.modal(QDialog::Rejected);
    QFile::remove(pdf);
    EXPECT_FALSE(r.print());
    EXPECT_FALSE(QFile::exists(pdf));
}

TEST_F(ReportTest, LandscapePagesAreWiderThanTall)
{
    listagem();
    r.page.orientation = QPageLayout::Landscape;
    // A4 landscape is 297 mm wide, and 20 mm of side margins come off.
    EXPECT_NEAR(r.page.printableWidth(), mm(297 - 20), 0.01);
    r.writePdf(arquivo("paisagem.pdf"));
    const QString info = reporttest::run("pdfinfo", {arquivo("paisagem.pdf")});
    // pdfinfo gives sizes in points; A4 landscape is about 842 by 595.
    EXPECT_TRUE(info.contains(QRegularExpression("Page size:\\s+(841.89|842) x 595"))) << info.toStdString();
}

TEST_F(ReportTest, ViewerStaysWithinThePagesItHas)
{
    listagem();
    const Document &doc = r.prepare();
    Viewer v;
    v.resize(800, 600);
    v.show();
    QStringList status;
    QObject::connect(&v, &Viewer::statusChanged, [&](const QString &s) { status << s; });
    // Setting the document shows page 1 and announces it.
    v.setDocument(&doc);
    EXPECT_EQ(v.pageNo(), 1);
    // A page past the last is clamped to the last one.
    v.gotoPage(9);
    EXPECT_EQ(v.pageNo(), 3);
    v.priorPage();
    v.firstPage();
    // Already on page 1, this moves nothing and emits no status, as the list below shows.
    v.priorPage();
    EXPECT_EQ(v.pageNo(), 1);
    EXPECT_EQ(status, QStringList({"Página 1 de 3", "Página 3 de 3", "Página 2 de 3", "Página 1 de 3"}));
    // Page width: the page fills the window less its margins, so it scrolls down but not across.
    v.setZoom(Viewer::Zoom::PageWidth);
    // deadSpace is left on each side of the page.
    EXPECT_NEAR(doc.pageSize.width() * v.scale(), v.viewport()->width() - 2 * v.deadSpace, 1);
    EXPECT_TRUE(v.atTop());
    v.scrollToBottom();
    EXPECT_TRUE(v.atBottom());
    v.setZoom(Viewer::Zoom::Percent, 50);
    EXPECT_EQ(v.zoomPercent(), 50);
}
