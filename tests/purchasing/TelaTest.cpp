/*
 * Opens the demo buyer's process list for company 1, grabs it as an image and checks that each
 * row's "Cotações" cell is drawn in the colour named by that row's situacao_cor_grid field.
 * familia() sorts every pixel by HSV into red, green, yellow or nothing, and each cell must hold
 * only its expected family. Exceptions the UI raises are gathered into erros rather than shown,
 * and the form is deleted in TearDown before the handler is cleared.
 */
#include "TestDatabase.h"
#include "U_CotacaoCompra.h"

#include <db/DataSet.h>
#include <ui/Dialogs.h>
#include <ui/Grid.h>
#include <ui/GridColumn.h>
#include <ui/Guard.h>

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QMap>

namespace {

// The colour family a pixel belongs to ("" for greys, white, the selection's blue...).
QString familia(QRgb px)
{
    const QColor c(px);
    // Saturation under 110 or value under 90 counts as neutral; red wraps around 0, so hue 5 or
    // 350 gives "vermelho", 120 "verde", 50 "amarelo", and 80 nothing.
    if (c.hsvSaturation() < 110 || c.value() < 90) return {};
    const int h = c.hsvHue();
    if (h <= 12 || h >= 348) return QStringLiteral("vermelho");
    if (h >= 100 && h <= 140) return QStringLiteral("verde");
    if (h >= 35 && h <= 65) return QStringLiteral("amarelo");
    return {};
}

} // namespace

// The demo buyer's list of company 1, as a person sees it.
class TelaListaTest : public testsupport::DemoDbTest {
protected:
    void SetUp() override
    {
        DemoDbTest::SetUp();
        database->detach();
        db::disconnectRaw(conn);
        conn = testDb->connect(QStringLiteral("comprador"));
        database->attach(conn);
        // The company is set on the buyer's connection before the form is created, so the list is
        // company 1's.
        database->execSQL(QStringLiteral("select norta_pkg_norta.set_empresa(1)"));
        ui::setExceptionHandler([this](const std::exception &e) { erros << QString::fromUtf8(e.what()); });
    }
    void TearDown() override
    {
        // lista stays null when the test stops before Create, and deleting null does nothing.
        delete lista;
        ui::setExceptionHandler(nullptr);
        DemoDbTest::TearDown();
    }

    QStringList erros;
    TF_CotacaoCompra *lista = nullptr;
};

TEST_F(TelaListaTest, TheDemoListShowsItsProcessesWithTheQuotationCountsInTheirColours)
{
    ui::DialogScript script;
    lista = TF_Global_Form::Create<TF_CotacaoCompra>();
    lista->resize(1500, 560);
    lista->show();
    QApplication::processEvents();
    ASSERT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();

    db::DataSet *q = lista->Q_Maintable;
    ui::GridTableView *grade = lista->DTVMaintable;
    ASSERT_GE(q->recordCount(), 4);
    EXPECT_EQ(grade->rowCount(), q->recordCount());
    const QImage tela = lista->grab().toImage();
    const QString arquivo = QDir::temp().filePath(QStringLiteral("norta_lista_processos.png"));
    EXPECT_TRUE(tela.save(arquivo));

    // Each row's "Cotações" cell is drawn in the colour its own data asks for;
    // the focused row is drawn in the selection's colours and is left out.
    const ui::GridColumn *cotacoes = grade->columnByName(QStringLiteral("DTVMaintableQTDE_GRID"));
    const int campoCor = q->fieldByName(QStringLiteral("situacao_cor_grid"))->index();
    QMap<QString, int> linhasPorCor;
    for (int linha = 0; linha < q->recordCount(); ++linha) {
        if (linha == q->currentRow()) continue;
        const QString esperada = q->valueAt(linha, campoCor).toString();
        // cellRect is in the grid's coordinates; mapTo moves the top-left into lista's, which the
        // grabbed image uses.
        const QRect celula(grade->mapTo(lista, grade->cellRect(linha, cotacoes).topLeft()),
                           grade->cellRect(linha, cotacoes).size());
        QMap<QString, int> pixels;
        for (int y = celula.top(); y <= celula.bottom(); ++y)
            for (int x = celula.left(); x <= celula.right(); ++x)
                if (const QString f = familia(tela.pixel(x, y)); !f.isEmpty()) ++pixels[f];
        SCOPED_TRACE(QString("linha %1 (%2)").arg(linha).arg(q->displayTextAt(linha, q->fieldByName("qtde_grid")->index()))
                         .toStdString());
        // The cell needs more than 4 pixels of its expected family and no pixel of any other
        // family.
        EXPECT_GT(pixels.value(esperada), 4);
        EXPECT_EQ(pixels.size(), 1) << "other colours in the cell";
        ++linhasPorCor[esperada];
    }
    // QMap keeps keys sorted, so all three colours must occur among the rows that are not focused.
    EXPECT_EQ(linhasPorCor.keys(), QStringList({"amarelo", "verde", "vermelho"})) << arquivo.toStdString();
}
