/*
 * Checks the inconsistency form's print button end to end. Two pending rows are stored for a
 * chosen company, and the form opens its query. A scripted print dialog sends the printer to a PDF
 * in a temporary folder. The text of the one resulting page is then matched for the title, the
 * company and period header, the column headings, both rows, the whole long description and the
 * footer.
 */
#include "../platform/report/ReportOutput.h"
#include "TestDatabase.h"
#include "U_ProcessarContabilizacaoInconsistencia.h"

#include <db/DataSet.h>
#include <report/Report.h>
#include <ui/Dialogs.h>
#include <ui/Guard.h>

#include <QPrintDialog>
#include <QPrinter>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QToolButton>

using testsupport::DbTest;

class InconsistenciaImpressaoTest : public DbTest {};

TEST_F(InconsistenciaImpressaoTest, ThePrintButtonPrintsTheListWithTheWholeDescriptions)
{
    exec("insert into norta_fis.empresa (codigo_empresa, razao_social) values (7, 'Indústria Sul Ltda')");
    exec("select norta_pkg_norta.set_empresa(7)");
    QString descricao;
    // Seven sentences of 49 characters each give 343 characters, 342 once trimmed, so the
    // description is longer than the 250 checked below.
    for (int i = 1; i <= 7; ++i) descricao += QString("Conta contábil não informada para o histórico %1. ").arg(i);
    exec(QString("insert into norta_fis.inconsistencia_contabil_pendente "
                 "(codigo_empresa, data, chave, especie, documento, descricao_erro) values "
                 "(7, '2026-12-14', '4410', 'CTE', '000077', '%1'), "
                 "(7, '2026-12-15', '4411', 'NF', '000123', 'Centro de custo inexistente')")
             .arg(descricao.trimmed()));
    exec("select norta_fis_pkg_inconsistencia_contabil.grava_inconsistencia()");

    std::unique_ptr<TF_ProcessarContabilizacaoInconsistencia> f(
        TF_Global_Form::Create<TF_ProcessarContabilizacaoInconsistencia>());
    f->Q_Inconsistencia->open();
    EXPECT_TRUE(f->B_Imprime->isEnabled());

    QTemporaryDir dir;
    const QString pdf = dir.filePath("inconsistencias.pdf");
    ui::DialogScript script;
    script.OnFailure = [](const QString &t) { ADD_FAILURE() << t.toStdString(); };
    // The handler's return value becomes the dialog's result; rejecting when the widget is not a
    // print dialog keeps the printer from being used without a file name set.
    script.modal([&](QWidget *w) {
        auto *dlg = qobject_cast<QPrintDialog *>(w);
        EXPECT_NE(dlg, nullptr);
        if (!dlg) return int(QDialog::Rejected);
        dlg->printer()->setOutputFileName(pdf);
        return int(QDialog::Accepted);
    });
    QStringList erros;
    // Exceptions raised by the click are collected instead of shown, and the handler is cleared
    // right after so it does not outlive the local list it writes to.
    ui::setExceptionHandler([&](const std::exception &e) { erros << e.what(); });
    f->B_Imprime->click();
    ui::setExceptionHandler(nullptr);
    EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();

    const QStringList pages = reporttest::pdfPages(pdf);
    ASSERT_EQ(pages.size(), 1);
    const QString &p = pages[0];
    EXPECT_TRUE(p.contains("Relação Inconsistências Contabilização"));
    // The company name stored in mixed case is expected upper-cased on the page.
    EXPECT_TRUE(p.contains(QRegularExpression("Empresa:\\s+INDÚSTRIA SUL LTDA")));
    EXPECT_TRUE(p.contains(QRegularExpression("Período:\\s+" + QRegularExpression::escape(f->sPeriodoContabil))));
    EXPECT_TRUE(p.contains(QRegularExpression("Empresa\\s+Data\\s+Chave\\s+Espécie\\s+Documento\\s+Descrição")));
    EXPECT_TRUE(p.contains(QRegularExpression("7\\s+14/12/2026\\s+4410\\s+CTE\\s+000077\\s+Conta contábil")));
    EXPECT_TRUE(p.contains(QRegularExpression("7\\s+15/12/2026\\s+4411\\s+NF\\s+000123\\s+Centro de custo inexistente")));
    // The memo prints the whole text, past the 250 characters the grid shows, over several lines.
    QString corrido = p;
    // Line breaks from the wrapped memo become single spaces, so the description can be searched
    // as one unbroken string.
    corrido.replace(QRegularExpression("\\s+"), " ");
    EXPECT_GT(descricao.trimmed().size(), 250);
    EXPECT_TRUE(corrido.contains(descricao.trimmed())) << corrido.toStdString();
    EXPECT_TRUE(p.contains("Norta - Sistemas Corporativos - RB"));
    EXPECT_TRUE(p.contains(QRegularExpression("Pag\\.:\\s+1")));
    EXPECT_TRUE(p.contains(QRegularExpression("Emissão:\\s+\\d\\d/\\d\\d/\\d{4}")));
    EXPECT_EQ(script.pending(), 0);
}
