/*
 * Tests the print-preview window, the report-form base's guard against running a report twice, the
 * wait overlay and the consultation form's sort on a title click. The fixture builds a report from
 * a query over a generated series. It then shows the preview through the DialogScript seam:
 * script.modal queues a callback that runs while the dialog is modal, and that callback drives
 * keys at NumEdit1. The callback's return value ends the modal. relatorio must run before mostra,
 * because mostra hands r to Execute.
 */
#include "C_Consult_Form5.h"
#include "C_Print_Form.h"
#include "FormsFixture.h"
#include "NumEdit.h"
#include "U_Loading.h"
#include "U_Preview.h"

#include <report/Report.h>
#include <report/Viewer.h>
#include <ui/Grid.h>
#include <ui/GridColumn.h>

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <stdexcept>

using testsupport::DbTest;

class PreviewTest : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        // Script failures become non-fatal gtest failures, so one mismatch does not hide the
        // checks after it.
        script.OnFailure = [](const QString &t) { ADD_FAILURE() << t.toStdString(); };
    }

    // A report of `linhas` numbered lines, 18 units each.
    void relatorio(int linhas)
    {
        // generate_series gives one row per number from 1 to linhas. With an 18-unit detail band,
        // 150 rows fill the three pages asserted in the page-keys test.
        q.SQL().setText(QString("select i from generate_series(1, %1) i").arg(linhas));
        r.dataSet = &q;
        report::Band *d = r.addBand(report::BandKind::Detail);
        d->height = 18;
        d->addDBText("i", &q, "i", 0, 0, 80);
    }

    // Shows the preview through the seam and runs `passos` while it is up.
    void mostra(const std::function<void(TF_Preview &)> &passos)
    {
        TF_Preview p;
        // The callback receives the widget that went modal and checks that it is this preview.
        // Returning 1 closes the modal so that Execute can return.
        script.modal([&](QWidget *w) {
            EXPECT_EQ(w, &p);
            passos(p);
            return 1;
        });
        p.Execute(&r);
        // A queued callback that is still pending means the preview never went modal through the
        // seam.
        EXPECT_EQ(script.pending(), 0);
    }

    static void tecla(TF_Preview &p, Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier)
    {
        // Every key goes to NumEdit1, so navigation is tested as seen from the page edit.
        QTest::keyClick(p.NumEdit1, k, m);
    }

    ui::DialogScript script;
    db::DataSet q;
    report::Report r;
};

// On a one-page report, PageDown at the bottom neither advances nor wraps, and PageUp at the top
// of page 1 stays on page 1.
TEST_F(PreviewTest, OnePageReportPageDownAtTheBottomStaysOnThatPage)
{
    relatorio(5);
    mostra([&](TF_Preview &p) {
        EXPECT_TRUE(p.Executed);
        EXPECT_EQ(p.AdrockComboBox1->currentText(), "Largura da Página");
        EXPECT_EQ(p.ppViewer1->pageCount(), 1);
        // At 150% the single page is taller than the viewport; without that, the ASSERT_FALSE
        // below would fail because the view would start at the bottom.
        p.AdrockComboBox1->setCurrentText("150%");
        EXPECT_EQ(p.ppViewer1->zoomPercent(), 150);
        ASSERT_FALSE(p.ppViewer1->atBottom());
        // The 100-key cap stops a hang if atBottom never turns true; the ASSERT that follows then
        // reports it.
        for (int i = 0; i < 100 && !p.ppViewer1->atBottom(); ++i) tecla(p, Qt::Key_PageDown);
        ASSERT_TRUE(p.ppViewer1->atBottom());
        tecla(p, Qt::Key_PageDown);
        EXPECT_EQ(p.ppViewer1->pageNo(), 1);
        EXPECT_TRUE(p.ppViewer1->atBottom());
        EXPECT_EQ(p.NumEdit1->value(), 1);
        EXPECT_EQ(p.L_Status->text(), "Página 1 de 1");
        tecla(p, Qt::Key_Home);
        EXPECT_TRUE(p.ppViewer1->atTop());
        tecla(p, Qt::Key_PageUp);
        EXPECT_EQ(p.ppViewer1->pageNo(), 1);
    });
}

// PageDown at a page's bottom moves to the next page's top, and PageUp at a page's top moves to
// the previous page's bottom. Ctrl+End and Ctrl+Home jump to the last and first page.
TEST_F(PreviewTest, PageKeysCrossPagesAndTheEditGoesToThePageTyped)
{
    relatorio(150);
    mostra([&](TF_Preview &p) {
        ASSERT_EQ(p.ppViewer1->pageCount(), 3);
        p.AdrockComboBox1->setCurrentText("100%");
        tecla(p, Qt::Key_End);
        tecla(p, Qt::Key_PageDown);   // at the bottom: the next page, from its top
        EXPECT_EQ(p.ppViewer1->pageNo(), 2);
        EXPECT_TRUE(p.ppViewer1->atTop());
        EXPECT_EQ(p.NumEdit1->value(), 2);
        tecla(p, Qt::Key_PageUp);     // at the top: the previous page, from its bottom
        EXPECT_EQ(p.ppViewer1->pageNo(), 1);
        EXPECT_TRUE(p.ppViewer1->atBottom());
        tecla(p, Qt::Key_End, Qt::ControlModifier);
        EXPECT_EQ(p.ppViewer1->pageNo(), 3);
        EXPECT_EQ(p.L_Status->text(), "Página 3 de 3");
        tecla(p, Qt::Key_Home, Qt::ControlModifier);
        EXPECT_EQ(p.ppViewer1->pageNo(), 1);
        p.NumEdit1->setValue(2);
        tecla(p, Qt::Key_Return);
        EXPECT_EQ(p.ppViewer1->pageNo(), 2);
        // Page 9 does not exist in a 3-page report, so Return lands on page 3 and the edit is
        // rewritten to 3.
        p.NumEdit1->setValue(9);
        tecla(p, Qt::Key_Return);
        EXPECT_EQ(p.ppViewer1->pageNo(), 3);
        EXPECT_EQ(p.NumEdit1->value(), 3);
        p.AdrockComboBox1->setCurrentText("Página Inteira");
        // "Página Inteira" must fit the whole page height, scaled, inside the viewport.
        EXPECT_LE(p.ppViewer1->document()->pageSize.height() * p.ppViewer1->scale(),
                  p.ppViewer1->viewport()->height());
        // Starting from page 3, clicking SpeedButton4 leaves the viewer on page 2.
        p.SpeedButton4->click();
        EXPECT_EQ(p.ppViewer1->pageNo(), 2);
    });
}

namespace {

// A report form whose "Visualiza" shows a modal preview.
class Parametros : public TF_Print_Form {
public:
    // The click handler counts runs and records the focused widget, then either throws or opens a
    // modal through ui::showModal, which the DialogScript seam intercepts.
    Parametros()
    {
        setObjectName("F_Parametros");
        edtAno = ui::create<QLineEdit>("edtAno", ClientArea());
        ClientLayout()->addWidget(edtAno);
        B_VisualizaOnClick = [this] {
            ++execucoes;
            // Kept so the test can check that focus was cleared while the report ran.
            focoDurante = QApplication::focusWidget();
            if (falha) throw std::runtime_error("sem dados");
            QDialog previa;
            ui::showModal(&previa);
        };
    }
    QLineEdit *edtAno;
    int execucoes = 0;
    bool falha = false;
    QWidget *focoDurante = nullptr;
};

} // namespace

TEST_F(PreviewTest, DoubleClickingAReportButtonRunsTheReportOnce)
{
    std::unique_ptr<Parametros> f(TF_Global_Form::Create<Parametros>());
    QStringList erros;
    ui::setExceptionHandler([&](const std::exception &e) { erros << e.what(); });
    f->show();
    EXPECT_TRUE(f->B_Visualiza->isEnabled());
    EXPECT_TRUE(f->B_Imprime->isEnabled());
    f->edtAno->setFocus();
    // The second click of a double click arrives while the first one's preview is up.
    script.modal([&](QWidget *) {
        EXPECT_TRUE(f->BotaoClicado);
        // This nested click stands in for the double click's second click. It must be ignored
        // because BotaoClicado is still set, which leaves execucoes at 1.
        QTest::mouseClick(f->B_Visualiza, Qt::LeftButton);
        return 1;
    });
    QTest::mouseClick(f->B_Visualiza, Qt::LeftButton);
    EXPECT_EQ(f->execucoes, 1);
    EXPECT_FALSE(f->BotaoClicado);
    EXPECT_EQ(f->focoDurante, nullptr);

    // A report that fails clears the flag: the next click runs again.
    f->falha = true;
    // The throw happens before showModal, so no modal is queued for this click; the exception
    // reaches the handler set above.
    f->B_Visualiza->click();
    f->falha = false;
    // One modal, answered 1, is queued for the click that succeeds.
    script.modal(1);
    f->B_Visualiza->click();
    // Three runs: the guarded first click, the failing click and this last one.
    EXPECT_EQ(f->execucoes, 3);
    EXPECT_EQ(erros, QStringList({"sem dados"}));
    // The handler captures the local erros, so it is reset before erros goes out of scope.
    ui::setExceptionHandler(nullptr);
}

// ExecutaComLoading shows a top-level TF_Loading over its owner while the task runs. It rethrows
// the task's exception and removes the overlay both after a failure and after success.
TEST_F(PreviewTest, TheWaitOverlayCoversItsOwnerAndIsGoneAfterAFailingTask)
{
    QWidget dono;
    dono.setGeometry(100, 120, 640, 480);
    dono.show();
    auto sobreposicoes = [] {
        int n = 0;
        for (QWidget *w : QApplication::topLevelWidgets())
            if (qobject_cast<TF_Loading *>(w)) ++n;
        return n;
    };
    TF_Loading *visto = nullptr;
    EXPECT_THROW(ExecutaComLoading(&dono, "Carregando dados. Por favor aguarde...",
                                   [&] {
                                       for (QWidget *w : QApplication::topLevelWidgets())
                                           if (auto *l = qobject_cast<TF_Loading *>(w)) visto = l;
                                       // If no overlay is found, this ASSERT leaves the lambda
                                       // without throwing, and EXPECT_THROW fails as well.
                                       ASSERT_NE(visto, nullptr);
                                       EXPECT_TRUE(visto->isVisible());
                                       EXPECT_EQ(visto->geometry(), dono.geometry());
                                       EXPECT_EQ(visto->pnlMsg->text(), "Carregando dados. Por favor aguarde...");
                                       EXPECT_NEAR(visto->windowOpacity(), 170 / 255.0, 0.01);
                                       EXPECT_TRUE(visto->imgLoading->animating());
                                       EXPECT_EQ(visto->imgLoading->width(), dono.width());
                                       throw std::runtime_error("falhou");
                                   }),
                 std::runtime_error);
    EXPECT_NE(visto, nullptr);
    // Counting top-level TF_Loading widgets shows the overlay is gone even though the task threw.
    EXPECT_EQ(sobreposicoes(), 0);
    ExecutaComLoading(&dono, "Adicionando fornecedor(es). Por favor aguarde...", [] {});
    EXPECT_EQ(sobreposicoes(), 0);
}

namespace {
class Consulta : public TF_Consult_Form5 {
public:
    Consulta() { setObjectName("F_Consulta"); }
};
} // namespace

// Only visible, non-separator actions with a widget are listed. CliqueTitulo on the NOME column
// rewrites the SQL and reopens it, so the first row becomes 'a' out of b, a, c.
TEST_F(PreviewTest, TheConsultationBaseSortsAscendingByTheClickedTitle)
{
    exec("create table public.t (id numeric, nome varchar(10))");
    exec("insert into public.t values (1, 'b'), (2, 'a'), (3, 'c')");
    std::unique_ptr<Consulta> f(TF_Global_Form::Create<Consulta>());
    QStringList botoes;
    for (QAction *a : f->ToolBar1->actions())
        if (QWidget *w = f->ToolBar1->widgetForAction(a); w && a->isVisible() && !a->isSeparator()) botoes << w->objectName();
    EXPECT_EQ(botoes, QStringList({"B_Localiza", "b_detalhe", "b_imprime", "B_Sair"}));

    db::DataSet t;
    t.SQL().setLines({"select id, nome from public.t"});
    db::DataSource ds;
    ds.setDataSet(&t);
    auto *grade = ui::create<ui::GridTableView>("cxGrid1", f->ClientArea());
    grade->setDataSource(&ds);
    grade->addColumn("NOME", "Nome");
    t.open();
    f->CliqueTitulo(grade->column(0));
    // After the click the dataset is active again, opened with the new SQL.
    ASSERT_TRUE(t.active());
    t.first();
    EXPECT_EQ(t.fieldByName("nome")->asString(), "a");
    // The original line is kept, two marker comments follow it, and the column field NOME appears
    // as the quoted lower-case "nome".
    EXPECT_EQ(t.SQL().lines(), QStringList({"select id, nome from public.t", "/* Clausula WHERE */",
                                            "/* Clausula ORDER BY */", "ORDER BY \"nome\""}));
}
