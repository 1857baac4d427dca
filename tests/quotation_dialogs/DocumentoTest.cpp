/*
 * Renders purchase orders with TOrdemCompraDocumento: AbreRelatorio loads the orders for a key,
 * number and year, prepare() lays them out, and writePdf writes a file. SetUp makes Brazilian
 * Portuguese the default locale before the document is created, so values print as "169,79" and
 * "12/03/2026"; TearDown frees the document and restores the C locale. Each test calls
 * GravaClausulaIn with the key and number it then renders. texto() joins the pages with a marker
 * line so tests can split them again.
 */
#include "OrdemCompraFixture.h"
#include "ReportOutput.h"
#include "U_CotacaoCompraEnviarOrdemCompra_Documento.h"
#include "U_NORTA.h"

#include <db/DataSet.h>
#include <report/Document.h>

#include <QDate>
#include <QLocale>
#include <QTemporaryDir>

namespace {

class DocumentoTest : public OrdemCompraTest {
protected:
    void SetUp() override
    {
        OrdemCompraTest::SetUp();
        QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
        doc = std::make_unique<TOrdemCompraDocumento>();
    }
    void TearDown() override
    {
        // The document is freed before the locale is restored and the base fixture tears down.
        doc.reset();
        QLocale::setDefault(QLocale::c());
        OrdemCompraTest::TearDown();
    }

    // The laid-out text of every page of the orders listed under `chave`.
    QString texto(int chave, int numero)
    {
        doc->AbreRelatorio(chave, numero, 2026);
        const report::Document &d = doc->prepare();
        QStringList paginas;
        // A page's text pieces are joined by newlines, so a search for "\n30\n" finds a piece that
        // holds exactly "30".
        for (int i = 0; i < d.pageCount(); ++i) paginas << d.pageTexts(i).join(u'\n');
        return paginas.join(QStringLiteral("\n<página>\n"));
    }

    std::unique_ptr<TOrdemCompraDocumento> doc;
};

TEST(AplicaMascaraNumericaTest, DigitosNaMascara)
{
    // Each '0' in the mask takes the next digit and other mask characters are copied: "123" stops
    // after its last digit as "12.3", and an empty mask returns the digits unchanged.
    EXPECT_EQ(AplicaMascaraNumerica(QStringLiteral("11222333000144"), QStringLiteral("00.000.000/0000-00")),
              QStringLiteral("11.222.333/0001-44"));
    EXPECT_EQ(AplicaMascaraNumerica(QStringLiteral("123"), QStringLiteral("00.000.000/0000-00")), QStringLiteral("12.3"));
    EXPECT_EQ(AplicaMascaraNumerica(QStringLiteral("11222333000144"), QString()), QStringLiteral("11222333000144"));
}

TEST_F(DocumentoTest, OrdemComItensSolicitacoesTotaisEParcelasNoPdf)
{
    GravaClausulaIn(2, 5001);
    doc->AbreRelatorio(2, 5001, 2026);
    QTemporaryDir pasta;
    const QString pdf = pasta.filePath(QStringLiteral("ORDEM_COMPRA.PDF"));
    // The text is read back from the written PDF, so this checks the printed file and not only the
    // layout.
    doc->writePdf(pdf);
    const QStringList paginas = reporttest::pdfPages(pdf);
    ASSERT_EQ(paginas.size(), 1);
    const QString t = paginas[0];
    for (const char *esperado :
         {"ALFA INDUSTRIA LTDA", "RUA DAS FLORES, 100", "01000-000 SÃO PAULO - SP", "12.345.678/0001-90",
          "Ordem de Compra Nº", "2026/5001", "12/03/2026", "7 - BETA COMERCIO LTDA", "AV BRASIL, 900",
          "11.222.333/0001-44", "CAMPINAS - SP", "PAULO", "vendas@beta.example", "REAL", "CIF",
          "10 Dia(s) (22/03/2026)", "30/60 DDL", "2026/900", "ALMOXARIFADO CENTRAL", "RUA DO CURTUME, 512", "LAPA",
          "ENTREGAR NA PORTARIA 2", "Data Vencimento", "11/04/2026", "11/05/2026", "169,79",
          "PARAFUSO SEXTAVADO M8", "1,23456", "148,18", "FITA ADESIVA 45MM", "10,00000", "140,40",
          "Solicitação:", "2026 / 11", "2026 / 12", "2026 / 13", "ANA SOUZA", "Aprovado Eletronicamente por:",
          "GERENTE", "URGENTE PARA A LINHA 2", "Sub Total:", "243,46", "50,00", "12,00", "36,62", "2,50", "10,00",
          "5,00", "Total:", "339,58", "Ordem de Compra Aprovada Eletronicamente por:",
          "HELENA CAMPOS (GERENTE) - 13/03/2026 14:05", "Comprador(a):", "MARCOS",
          "NORTA - Sistemas Corporativos", "Página 1 de 1"})
        EXPECT_TRUE(t.contains(QString::fromUtf8(esperado))) << esperado << "\n" << t.toStdString();
    // One approval line per request approved by someone else; the manual signature block is hidden.
    EXPECT_EQ(t.count(QStringLiteral("Aprovado Eletronicamente por:")), 1);
    // "Gerente" in mixed case belongs to the manual signature block, which must be hidden here;
    // the uppercase "GERENTE" above is the approver's role.
    EXPECT_FALSE(t.contains(QStringLiteral("Gerente")));
    EXPECT_FALSE(t.contains(QStringLiteral("Dias Vencimento")));
    // The instalments stand in the terms' box, before the item titles.
    EXPECT_LT(t.indexOf(QStringLiteral("11/05/2026")), t.indexOf(QStringLiteral("SEQ."))) << t.toStdString();
}

TEST_F(DocumentoTest, ColunaDeVencimentoEmDiasOuDatas)
{
    GravaClausulaIn(2, 5001);
    // "P" prints a column of days and "D" a column of dates; texto() reopens the document, so each
    // setting takes effect on the next render.
    doc->DefineColunaVencimento(QStringLiteral("P"));
    QString t = texto(2, 5001);
    EXPECT_TRUE(t.contains(QStringLiteral("Dias Vencimento")));
    EXPECT_TRUE(t.contains(QStringLiteral("\n30\n")) && t.contains(QStringLiteral("\n60\n"))) << t.toStdString();
    EXPECT_FALSE(t.contains(QStringLiteral("11/04/2026")));
    doc->DefineColunaVencimento(QStringLiteral("D"));
    t = texto(2, 5001);
    EXPECT_TRUE(t.contains(QStringLiteral("Data Vencimento")));
    EXPECT_TRUE(t.contains(QStringLiteral("11/04/2026")));
}

TEST_F(DocumentoTest, RenderizarMarcaComoEnviadaSoQuandoPedido)
{
    GravaClausulaIn(2, 5001);
    // With marcaEnviada false the render still records the order in ordensRenderizadas, whose
    // second member holds the order number, but leaves enviada at 0.
    doc->marcaEnviada = false;
    texto(2, 5001);
    EXPECT_EQ(scalar("select enviada from norta_mat.ordem_compra where numero_ordem_compra = 5001").toInt(), 0);
    ASSERT_EQ(doc->ordensRenderizadas.size(), 1);
    EXPECT_EQ(doc->ordensRenderizadas[0].second.toInt(), 5001);

    doc->marcaEnviada = true;
    texto(2, 5001);
    // With true, rendering sets enviada to 1 and data_envio to today ("t" is the database's text
    // for true); order 5002 stays 0 because only 5001 was rendered.
    EXPECT_EQ(scalar("select concat(enviada, ' ', data_envio = current_date) from norta_mat.ordem_compra "
                     "where numero_ordem_compra = 5001")
                  .toString(),
              QStringLiteral("1 t"));
    EXPECT_EQ(scalar("select enviada from norta_mat.ordem_compra where numero_ordem_compra = 5002").toInt(), 0);
}

TEST_F(DocumentoTest, LoteImpressoUmaOrdemPorPaginaComSuaAprovacao)
{
    GravaClausulaIn(1, 5001);
    GravaClausulaIn(1, 5002);
    exec("insert into norta_mat.ordem_compra (ano_ordem_compra, numero_ordem_compra, codigo_empresa, ano_processo, "
         "numero_processo, codigo_fornecedor, sequencial_local_entrega, aprovado) values "
         "(2026, 5003, 1, 2026, 900, 8, 10, 'S')");
    exec("insert into norta_mat.item_compra (ano_ordem_compra, numero_ordem_compra, codigo_material, quantidade, "
         "valor_unitario, valor_total) values (2026, 5003, 502, 1, 3, 3)");
    GravaClausulaIn(1, 5003);
    // Key 1 with number 0 yields all three orders, one per page in number order.
    const QStringList paginas = texto(1, 0).split(QStringLiteral("\n<página>\n"));
    ASSERT_EQ(paginas.size(), 3);
    EXPECT_TRUE(paginas[0].contains(QStringLiteral("2026/5001")));
    // Approved outside the workflow: the approver's name only.
    EXPECT_TRUE(paginas[1].contains(QStringLiteral("2026/5002")));
    EXPECT_TRUE(paginas[1].contains(QStringLiteral("Ordem de Compra Aprovada Eletronicamente por: ")));
    EXPECT_TRUE(paginas[1].contains(QStringLiteral("\nHELENA CAMPOS\n"))) << paginas[1].toStdString();
    EXPECT_TRUE(paginas[1].contains(QStringLiteral("FOB")));
    // No approval at all: the signature lines.
    EXPECT_TRUE(paginas[2].contains(QStringLiteral("2026/5003")));
    for (const char *l : {"Data", "Gerente", "Aprovação"})
        EXPECT_TRUE(paginas[2].contains(QStringLiteral("\n%1\n").arg(QString::fromUtf8(l)))) << l;
    EXPECT_FALSE(paginas[2].contains(QStringLiteral("Aprovada Eletronicamente")));
    // Page numbering counts the whole batch, so the third order prints "Página 3 de 3".
    EXPECT_TRUE(paginas[2].contains(QStringLiteral("Página 3 de 3")));
}

TEST_F(DocumentoTest, MoedaPaisEContaContabil)
{
    // The total's label comes out as "USD" for the index stored with cifra 'US$' and as "GS" for
    // the one with 'G', not as the stored cifra itself.
    exec("insert into norta_fin.indice (codigo_indice, descricao, cifra) values (2, 'DOLAR', 'US$'), "
         "(3, 'GUARANI', 'G')");
    exec("update norta_mat.ordem_compra set codigo_indice = 2 where numero_ordem_compra = 5001");
    GravaClausulaIn(2, 5001);
    QString t = texto(2, 5001);
    EXPECT_TRUE(t.contains(QStringLiteral("Total USD:")));
    EXPECT_TRUE(t.contains(QStringLiteral("Empenho:")));
    exec("update norta_mat.ordem_compra set codigo_indice = 3 where numero_ordem_compra = 5001");
    // With plano_contas_unificado set, the document prints "Conta Contábil:".
    exec("update norta.config_norta set plano_contas_unificado = 1");
    t = texto(2, 5001);
    EXPECT_TRUE(t.contains(QStringLiteral("Total GS:")));
    EXPECT_TRUE(t.contains(QStringLiteral("Conta Contábil:")));
    // Paraguay: no request lines under the items.
    exec("update norta.config_norta set codigo_pais_empresa = 5860");
    t = texto(2, 5001);
    EXPECT_FALSE(t.contains(QStringLiteral("2026 / 11")));
    EXPECT_TRUE(t.contains(QStringLiteral("PARAFUSO SEXTAVADO M8")));
}

TEST_F(DocumentoTest, CondicoesGeraisOuEspeciais)
{
    exec("insert into norta_mat.condicoes_compra (codigo_empresa, codigo_condicao, descricao) values "
         "(1, 1, 'INFORMAR A O.C. NA NOTA'), (1, 2, 'ENTREGA DAS 7H ÀS 16H')");
    GravaClausulaIn(2, 5001);
    // Conditions alone do not print; the block appears only once an alcada row with imprime = 1
    // exists.
    EXPECT_FALSE(texto(2, 5001).contains(QStringLiteral("CONDIÇÕES GERAIS")));
    exec("insert into norta_mat.alcada (codigo_empresa, imprime) values (1, 1)");
    QString t = texto(2, 5001);
    EXPECT_TRUE(t.contains(QStringLiteral("LER COM ATENÇÃO AS CONDIÇÕES GERAIS DE FORNECIMENTO")));
    // Accepts the two conditions either on consecutive lines or anywhere in the text.
    EXPECT_TRUE(t.contains(QStringLiteral("1 - INFORMAR A O.C. NA NOTA\n2 - ENTREGA DAS 7H ÀS 16H")) ||
                (t.contains(QStringLiteral("1 - INFORMAR A O.C. NA NOTA")) &&
                 t.contains(QStringLiteral("2 - ENTREGA DAS 7H ÀS 16H"))))
        << t.toStdString();
    // A special level for the screws' group and family prints the conditions through it.
    exec("update norta_mat.material set codigo_grupo = 4, codigo_familia = 40 where codigo_material = 501");
    exec("insert into norta_mat.alcada_especial (codigo_empresa, codigo_grupo, codigo_familia, imprime_condicoes) "
         "values (1, 4, 40, 1)");
    // Removing the general alcada leaves the special row for group 4, family 40, which material
    // 501 now matches, as the only thing that can print the conditions.
    exec("delete from norta_mat.alcada");
    t = texto(2, 5001);
    EXPECT_TRUE(t.contains(QStringLiteral("1 - INFORMAR A O.C. NA NOTA")));
}

} // namespace
