/*
 * Runs the host program with the example script against the demo database, logged in as the buyer,
 * then checks the outcome with SQL. The checks cover one queued notification for the order with
 * its sender, its two attachments in order, and a PDF whose text holds the order's total. They
 * also confirm that the process status summary moved to 5.
 */
#include "ReportOutput.h"
#include "TestDatabase.h"

#include <QFile>
#include <QLocale>
#include <QProcess>
#include <QTemporaryDir>

using testsupport::DemoDbTest;

// The example script of the README, run by the host on the demo database as the buyer: the
// approved order goes by e-mail and the process awaits delivery.
class EnviarOrdensScriptTest : public DemoDbTest {};

TEST_F(EnviarOrdensScriptTest, OrdemAprovadaVaiPorEmailComSeuPdf)
{
    // Takes company 1's latest process whose status summary is 3; the ASSERT stops the test if the
    // demo data has none.
    const QVariant processo = scalar("select max(numero_processo) from norta_mat.processo_compra where resumo_situacao = 3 "
                                     "and codigo_empresa = 1");
    ASSERT_FALSE(processo.isNull());
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // The offscreen platform lets the host run without a display.
    env.insert("QT_QPA_PLATFORM", "offscreen");
    p.setProcessEnvironment(env);
    p.start(NORTA_HOST_BIN, {"--db", testDb->conninfo("comprador"), "--script",
                             testsupport::sourceDir() + "/examples/enviar_ordens_compra.txt"});
    // The ASSERT stops the test so that no checks run against data the script never finished
    // writing.
    ASSERT_TRUE(p.waitForFinished(120000));
    EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();

    // The key joins year and order number, the same form that notificacao.chave uses; max picks
    // the latest order of the process.
    const QString chave = scalar(QStringLiteral("select max(concat(ano_ordem_compra, numero_ordem_compra)) from "
                                                "norta_mat.ordem_compra where numero_processo = %1")
                                     .arg(processo.toString()))
                              .toString();
    // string_agg over more than one row would add commas, so this also asserts exactly one
    // notification.
    EXPECT_EQ(scalar(QStringLiteral("select string_agg(concat(n.tabela, ':', n.enviado, ':', n.remetente), ',') "
                                    "from norta.notificacao n where n.chave = '%1'")
                         .arg(chave))
                  .toString(),
              QStringLiteral("NORTA_MAT.ORDEM_COMPRA:0:compras@norta.example"));
    // Ordering by attachment id makes the expected list deterministic, with the PDF first.
    EXPECT_EQ(scalar(QStringLiteral("select string_agg(a.nome_arquivo, ';' order by a.id_notificacao_anexo) from "
                                    "norta.notificacao n join norta.notificacao_anexo a using (id_notificacao) "
                                    "where n.chave = '%1'")
                         .arg(chave))
                  .toString(),
              QStringLiteral("ORDEM_COMPRA.PDF;ESPECIFICACAO_TECNICA.TXT"));
    QTemporaryDir dir;
    QFile pdf(dir.filePath("oc.pdf"));
    ASSERT_TRUE(pdf.open(QIODevice::WriteOnly));
    // The attachment bytes are written to a file because pdfPages reads from a file name.
    pdf.write(scalar(QStringLiteral("select a.anexo from norta.notificacao n join norta.notificacao_anexo a "
                                    "using (id_notificacao) where n.chave = '%1' and a.nome_arquivo = 'ORDEM_COMPRA.PDF'")
                         .arg(chave))
                  .toByteArray());
    pdf.close();
    const QString texto = reporttest::pdfPages(pdf.fileName()).join('\n');
    // The order's total as the document adds it up.
    const double valor = scalar(QStringLiteral(
        "select sum(trunc(i.valor_total, 2) + nvl(round(i.valor_icms_st, 2), 0) + i.quantidade * i.valor_unitario "
        "* i.percentual_icms / 100) + max(o.ipi + o.frete - o.valor_descontos + o.valor_acrescimos) "
        "from norta_mat.item_compra i join norta_mat.ordem_compra o using (ano_ordem_compra, numero_ordem_compra) "
        "where o.numero_processo = %1 and i.aprovado = 1").arg(processo.toString())).toDouble();
    // Brazilian formatting, e.g. 1234.5 becomes "1.234,50", so the text matches the PDF.
    const QString total = QLocale(QLocale::Portuguese, QLocale::Brazil).toString(valor, 'f', 2);
    EXPECT_TRUE(texto.contains("Ordem de Compra Nº")) << texto.toStdString();
    EXPECT_TRUE(texto.contains(total)) << total.toStdString() << "\n" << texto.toStdString();
    EXPECT_EQ(scalar(QStringLiteral("select resumo_situacao from norta_mat.processo_compra where numero_processo = %1")
                         .arg(processo.toString()))
                  .toInt(),
              5);
}
