/*
 * Tests the two listings that are built from a grid's columns, and the print button of a list
 * form. The fixture opens thirty items through a dataset and a data source, and each test binds
 * grids to them. A listing is built from the grid, and then either its header and detail bands are
 * inspected with two helpers or the report is written out and its page text is matched. One test
 * covers when the company logo is read for a listing.
 */
#include "../platform/report/ReportOutput.h"
#include "FormsFixture.h"
#include "U_Listagem.h"
#include "U_Listagem5.h"

#include <report/Viewer.h>
#include <ui/Grid.h>
#include <ui/GridColumn.h>

#include <QBuffer>
#include <QTemporaryDir>

using testsupport::DbTest;

namespace {

// Gathers the captions of the band's labels in element order and skips every other kind of
// element.
QStringList captions(const report::Band *band)
{
    QStringList out;
    for (report::Element *e : band->elements())
        if (auto *l = qobject_cast<report::Label *>(e)) out << l->caption;
    return out;
}

// Finds the first data text bound to the field and keeps only the horizontal part of its
// alignment; an empty alignment means no element is bound to that field.
Qt::Alignment alinhamento(const report::Band *band, const QString &campo)
{
    for (report::Element *e : band->elements())
        if (auto *t = qobject_cast<report::DBText *>(e); t && t->dataField == campo)
            return t->alignment & Qt::AlignHorizontal_Mask;
    return {};
}

} // namespace

class ListagemTest : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        exec("create table public.item (codigo numeric(6), nome varchar(60), preco numeric(12,2), "
             "validade timestamp(0), obs text)");
        // Row i gets price i * 10.5 and a validity i days after the base timestamp, so row 30
        // prints 30 * 10.5 = 315,00 with the display format set below.
        exec("insert into public.item select i, concat('Peça de reposição ', i), i * 10.5, "
             "timestamp '2026-12-01' + i * interval '1 day', 'observação' from generate_series(1, 30) i");
        q.SQL().setText("select codigo, nome, preco, validade, obs from public.item order by codigo");
        q.open();
        q.fieldByName("preco")->displayFormat = ",0.00";
        ds.setDataSet(&q);
    }

    db::DataSet q;
    db::DataSource ds;
};

// The visible widths 80 + 300 + 100 + 500 = 980 are too wide for a portrait page, which forces
// landscape. The next 100-wide column passes even that page and is skipped, and the hidden column
// is dropped. The final 60-wide column is still placed, so fitting goes on after a column is left
// out.
TEST_F(ListagemTest, AListingWiderThanALandscapePageKeepsTheColumnsThatFit)
{
    ui::DBGrid grid;
    grid.setDataSource(&ds);
    grid.addColumn("CODIGO", "Código", 80);
    grid.addColumn("NOME", "Descrição", 300);
    grid.addColumn("PRECO", "Preço", 100)->setAlignment(Qt::AlignRight);
    grid.addColumn("OBS", "Observação longa", 500);   // only on a landscape page
    grid.addColumn("NOME", "Não cabe", 100);           // passes even the landscape page
    grid.addColumn("CODIGO", "Oculta", 40)->setVisible(false);
    grid.addColumn("VALIDADE", "Validade", 60);        // still fits after the one left out

    TF_Listagem l;
    // The portrait width and the footer label's position are taken before the report is built, so
    // the shift of the footer can be measured against the change in page width.
    const qreal retrato = l.page.printableWidth();
    const qreal emissao = l.QRLabel5->left;
    l.CriaRelatorio(&grid);
    l.QRLabel1->setCaption("Listagem Itens");

    EXPECT_EQ(l.page.orientation, QPageLayout::Landscape);
    EXPECT_EQ(captions(l.ColumnHeaderBand1),
              QStringList({"Código", "Descrição", "Preço", "Observação longa", "Validade"}));
    EXPECT_EQ(alinhamento(l.DetailBand1, "PRECO"), Qt::AlignRight);
    // The footer values moved with the right edge of the page.
    EXPECT_NEAR(l.QRLabel5->left - emissao, l.page.printableWidth() - retrato, 0.01);
    EXPECT_GT(l.page.printableWidth() - retrato, 300);
    for (report::Element *e : l.DetailBand1->elements()) EXPECT_LE(e->right(), l.DetailBand1->width());

    QTemporaryDir dir;
    const QString pdf = dir.filePath("listagem.pdf");
    l.writePdf(pdf);
    const QStringList pages = reporttest::pdfPages(pdf);
    ASSERT_EQ(pages.size(), 1);
    EXPECT_TRUE(pages[0].contains("Listagem Itens"));
    EXPECT_TRUE(pages[0].contains(QRegularExpression("Peça de reposição 30\\s+315,00\\s+observação\\s+31/12/2026")));
    EXPECT_FALSE(pages[0].contains("Não cabe"));
    EXPECT_TRUE(pages[0].contains(QRegularExpression("Página:\\s+1")));
    EXPECT_TRUE(pages[0].contains("NORTA - Sistemas Corporativos"));
    const QString info = reporttest::run("pdfinfo", {pdf});
    // This is landscape A4 in points; either rounding of the long side is accepted.
    EXPECT_TRUE(info.contains(QRegularExpression("Page size:\\s+(841.89|842) x 595"))) << info.toStdString();
}

// Two columns of 80 + 300 = 380 fit on a portrait page, so the orientation is left unchanged.
TEST_F(ListagemTest, ANarrowListingStaysPortrait)
{
    ui::DBGrid grid;
    grid.setDataSource(&ds);
    grid.addColumn("CODIGO", "Código", 80);
    grid.addColumn("NOME", "Descrição", 300);
    TF_Listagem l;
    l.CriaRelatorio(&grid);
    EXPECT_EQ(l.page.orientation, QPageLayout::Portrait);
    EXPECT_EQ(captions(l.ColumnHeaderBand1), QStringList({"Código", "Descrição"}));
}

TEST_F(ListagemTest, TheNewerListingTakesItsColumnsAndAlignsThemByOperation)
{
    // Each grid kind gets the same five columns, the last one hidden, so differences come only
    // from how the listing reads each kind.
    auto colunas = [&](ui::GridView &g) {
        g.setDataSource(&ds);
        g.addColumn("CODIGO", "Código", 60);
        g.addColumn("NOME", "Nome", 200);
        g.addColumn("VALIDADE", "Validade", 80);
        g.addColumn("OBS", "Obs", 100);
        g.addColumn("PRECO", "Preço", 80)->setVisible(false);
    };
    ui::DBGrid classica;
    ui::GridTableView tabela;
    ui::GridBandedView bandas;
    colunas(classica);
    colunas(tabela);
    colunas(bandas);

    struct Caso {
        const char *operacao;
        std::function<void(TF_Listagem5 &)> cria;
        QStringList titulos;
        Qt::Alignment codigo, nome, validade, obs;
    };
    // The classic and table views bring the hidden price column along, while the banded view lists
    // only visible columns; the kinds also differ in which fields end up right-aligned.
    const Caso casos[] = {
        // The classic grid: every column, numbers to the right.
        {"grade", [&](TF_Listagem5 &l) { l.CriaRelatorio(&classica); },
         {"Código", "Nome", "Validade", "Obs", "Preço"}, Qt::AlignRight, Qt::AlignLeft, Qt::AlignLeft, Qt::AlignLeft},
        // Table view: every column; texts and dates to the right too.
        {"tabela", [&](TF_Listagem5 &l) { l.CriaRelatorio(&tabela); },
         {"Código", "Nome", "Validade", "Obs", "Preço"}, Qt::AlignRight, Qt::AlignRight, Qt::AlignRight, Qt::AlignLeft},
        // Banded view: only the visible columns.
        {"bandas", [&](TF_Listagem5 &l) { l.CriaRelatorio(&bandas); },
         {"Código", "Nome", "Validade", "Obs"}, Qt::AlignRight, Qt::AlignRight, Qt::AlignRight, Qt::AlignLeft},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.operacao);
        TF_Listagem5 l;
        c.cria(l);
        EXPECT_EQ(captions(l.ColumnHeaderBand1), c.titulos);
        EXPECT_EQ(alinhamento(l.DetailBand1, "CODIGO"), c.codigo);
        EXPECT_EQ(alinhamento(l.DetailBand1, "NOME"), c.nome);
        EXPECT_EQ(alinhamento(l.DetailBand1, "VALIDADE"), c.validade);
        EXPECT_EQ(alinhamento(l.DetailBand1, "OBS"), c.obs);
        EXPECT_EQ(l.QRLabel4->caption, " NORTA - Sistemas Corporativos");
        // The shaded strip lies under the footer texts.
        EXPECT_EQ(l.QRBand4->elements().front(), l.ShapeRodape);
    }
}

TEST_F(FormsTest, ThePrintButtonPreviewsTheListOfTheFormsGrid)
{
    QStringList textos;
    // The scripted modal is the preview window, and the first page's texts are copied out inside
    // the handler before it returns.
    script->modal([&](QWidget *w) {
        auto *p = qobject_cast<report::PreviewWindow *>(w);
        EXPECT_NE(p, nullptr);
        if (p && p->viewer()->document()) textos = p->viewer()->document()->pageTexts(0);
        return 1;
    });
    lista->B_PrintClick();
    EXPECT_TRUE(textos.contains("Listagem Produtos"));
    const qsizetype titulo = textos.indexOf("Código");
    ASSERT_GE(titulo, 0);
    // The six texts from the first heading on are the three headings followed by the first row's
    // values, with the price written with a decimal comma.
    EXPECT_EQ(textos.mid(titulo, 6), QStringList({"Código", "Nome", "Preço", "1", "Caneta", "2,5"}));
    EXPECT_EQ(script->pending(), 0);

    // Without a grid nothing is shown (an unscripted preview would fail the test).
    lista->cxGridTV = nullptr;
    // With no grid, the button must neither open a preview, which would find no scripted answer,
    // nor raise an error.
    lista->B_PrintClick();
    EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
}

TEST_F(ListagemTest, TheFrameLoadsTheCompanyLogoOnceAndOnlyWhenTheImageIsShown)
{
    // A red 40 by 20 PNG is stored as the logo of the company selected just below, so that the
    // listing has an image to load.
    QImage logo(40, 20, QImage::Format_RGB32);
    logo.fill(Qt::red);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    logo.save(&buffer, "PNG");
    exec("insert into norta_fis.empresa (codigo_empresa, razao_social) values (7, 'Indústria Sul Ltda')");
    exec("select norta_pkg_norta.set_empresa(7)");
    db::DataSet grava;
    grava.SQL().setText("update norta_fis.empresa set logotipo = :logo where codigo_empresa = 7");
    grava.paramByName("logo").setAsBlob(png);
    grava.execSQL();

    auto imagens = [](const report::Document &d) {
        int n = 0;
        // Counts the image drawing commands on the first page of a prepared document.
        for (const report::Command &c : d.pages[0].commands) n += c.kind == report::Command::Image;
        return n;
    };
    TF_Listagem l;
    EXPECT_EQ(imagens(l.prepare()), 1);
    EXPECT_EQ(l.QRImage1->picture.size(), QSize(40, 20));
    // Once per report: a logo changed since is not read again.
    exec("update norta_fis.empresa set logotipo = null");
    // The logo was cleared in the database, yet preparing the same report again still draws one
    // image.
    EXPECT_EQ(imagens(l.prepare()), 1);

    TF_Listagem semLogo;
    // Hiding the image before preparing means the logo is never read: the picture stays null and
    // the tag stays 0.
    semLogo.QRImage1->visible = false;
    semLogo.prepare();
    EXPECT_TRUE(semLogo.QRImage1->picture.isNull());
    EXPECT_EQ(semLogo.QRImage1->tag, 0);
    // An unreadable logo leaves the image empty and the report prints.
    exec("update norta_fis.empresa set logotipo = decode('00ff', 'hex')");
    TF_Listagem ilegivel;
    // The stored bytes are not an image, so no image command is drawn, while the report still
    // prepares.
    EXPECT_EQ(imagens(ilegivel.prepare()), 0);
}
