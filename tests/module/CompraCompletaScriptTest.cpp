#include "ReportOutput.h"
#include "TestDatabase.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

using testsupport::DemoDbTest;

namespace {

const char *Descricao = "SUPRIMENTOS DE IMPRESSÃO DO ESCRITÓRIO";

// The README's example road, run by the host on the demo database as the buyer: a new process
// takes two requests and three suppliers, their prices are typed, the quotations closed, the
// winners found and the purchase closed into orders released for approval; approved as the
// approval workflow does it, the cartridges' order goes by e-mail and the toner's is printed.
// The scripts check the list's situation at each stage.
class CompraCompletaScriptTest : public DemoDbTest {
protected:
    void roda(const QString &roteiro)
    {
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("QT_QPA_PLATFORM", "offscreen");
        p.setProcessEnvironment(env);
        p.setWorkingDirectory(pasta.path());  // where the scripts' screenshots go
        p.start(NORTA_HOST_BIN, {"--db", testDb->conninfo("comprador"), "--script",
                                 testsupport::sourceDir() + "/examples/" + roteiro});
        ASSERT_TRUE(p.waitForFinished(180000));
        EXPECT_EQ(p.exitCode(), 0) << roteiro.toStdString() << ": " << p.readAllStandardError().toStdString();
    }
    QString processo(const QString &expr)
    {
        return scalar(QStringLiteral("select %1 from norta_mat.processo_compra p where p.descricao = '%2'")
                          .arg(expr, QString::fromUtf8(Descricao)))
            .toString();
    }
    // The orders of the process, by supplier: "supplier:sent".
    QString ordens()
    {
        return scalar(QStringLiteral("select string_agg(concat(o.codigo_fornecedor, ':', o.enviada), ',' order by "
                                     "o.codigo_fornecedor) from norta_mat.ordem_compra o join norta_mat.processo_compra p "
                                     "using (ano_processo, numero_processo) where p.descricao = '%1'")
                          .arg(QString::fromUtf8(Descricao)))
            .toString();
    }
    QTemporaryDir pasta;
};

TEST_F(CompraCompletaScriptTest, DoProcessoNovoAsOrdensEnviadasPorEmailEImpressas)
{
    roda("compra_completa.txt");
    if (HasFailure()) return;
    EXPECT_EQ(processo("concat(p.situacao, p.resumo_situacao)"), "E2");
    EXPECT_EQ(scalar(QStringLiteral("select string_agg(concat(f.codigo_fornecedor, ':', m.codigo_material), ',' order by "
                                    "m.codigo_material) from norta_mat.cotacao_compra_material m join "
                                    "norta_mat.cotacao_compra_fornecedor f using (id_cotacao_compra_fornecedor) join "
                                    "norta_mat.cotacao_compra c using (id_cotacao_compra) where m.vencedor = 1 and "
                                    "c.numero_processo = %1")
                         .arg(processo("p.numero_processo")))
                  .toString(),
              "6:1020,1:1021");
    EXPECT_EQ(ordens(), "1:0,6:0");
    EXPECT_TRUE(QFile::exists(pasta.filePath("detalhe_vencedores.png")));

    scalarAdmin(QStringLiteral("select norta_ger_pkg_workflow.responder_ordem_compra(%1, 'A', 'GERENTE')")
                    .arg(processo("concat(p.ano_processo, ', ', p.numero_processo)")));
    roda("compra_completa_envio.txt");
    if (HasFailure()) return;
    EXPECT_EQ(ordens(), "1:1,6:1");
    EXPECT_EQ(processo("p.resumo_situacao"), "5");

    // One mail, for the cartridges' supplier, with its order's PDF.
    const QString fila = QStringLiteral(
        "from norta.notificacao n join norta_mat.ordem_compra o on n.chave = concat(o.ano_ordem_compra, "
        "o.numero_ordem_compra) join norta_mat.processo_compra p using (ano_processo, numero_processo) "
        "where n.tabela = 'NORTA_MAT.ORDEM_COMPRA' and p.descricao = '%1'").arg(QString::fromUtf8(Descricao));
    EXPECT_EQ(scalar("select string_agg(concat(o.codigo_fornecedor, ':', n.enviado, ':', n.destinatario), ',') " + fila)
                  .toString(),
              "1:0:vendas@dipasul.example;compras.dipasul@dipasul.example");
    QFile pdf(pasta.filePath("oc.pdf"));
    ASSERT_TRUE(pdf.open(QIODevice::WriteOnly));
    pdf.write(scalar(QStringLiteral("select a.anexo from norta.notificacao_anexo a where a.nome_arquivo = "
                                    "'ORDEM_COMPRA.PDF' and a.id_notificacao = (select n.id_notificacao %1)")
                         .arg(fila))
                  .toByteArray());
    pdf.close();
    const QString texto = reporttest::pdfPages(pdf.fileName()).join('\n');
    for (const char *esperado : {"Ordem de Compra Nº", "CARTUCHO EPSON T544 PRETO", "92,50000", "925,00"})
        EXPECT_TRUE(texto.contains(QString::fromUtf8(esperado))) << esperado << "\n" << texto.toStdString();
    EXPECT_FALSE(texto.contains("TONER")) << texto.toStdString();
    EXPECT_TRUE(QFile::exists(pasta.filePath("ordem_compra.png")));
}

} // namespace
