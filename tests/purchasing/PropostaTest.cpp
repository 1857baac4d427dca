/*
 * Renders the proposal form of one quotation participant to PDF, extracts its text and compares it
 * with stored expected text files. SetUp fills company, supplier, delivery place and participant
 * data so the form's fields have values to print. It also sets a Brazilian Portuguese default
 * locale, which TearDown returns to C. texto normalises the extracted text, so only changes in
 * content fail the comparison. With NORTA_GRAVA_FIXTURES set, confere first overwrites the
 * expected file with the output, so that run compares the output with itself.
 */
#include "CotacaoFixture.h"
#include "ReportOutput.h"
#include "U_CotacaoCompraDetalhe_Proposta.h"

#include <db/DataSet.h>

#include <QFile>
#include <QLocale>
#include <QRegularExpression>
#include <QTemporaryDir>

// The proposal form of participant BETA of process 2026/900, read back from its PDF and
// compared with the text a buyer expects, with and without the requests' observations.
class PropostaTest : public CotacaoTest {
protected:
    void SetUp() override
    {
        CotacaoTest::SetUp();
        QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
        exec("insert into norta.config_norta (ativa_log_auditoria, codigo_pais_empresa) values (1, 1058)");
        exec("update norta_fis.empresa set cnpj = '11222333000181', inscricao_estadual = '110.042.490.114', "
             "endereco = 'RUA DAS FLORES', numero = '100', bairro = 'CENTRO', cep = '01001-000', cidade = 'SÃO PAULO', "
             "uf = 'SP', fone = '(11) 3333-4444', fax = '(11) 3333-4445', e_mail_comprador = 'compras@alfa.example' "
             "where codigo_empresa = 1");
        exec("update norta_mat.fornecedor set cgc = '44555666000199', inscricao_estadual = '123.456.789', "
             "endereco = 'AV. BRASIL', numero = '2000', cep = '20000-000', fone = '(21) 2222-1111', "
             "nome_vendedor = 'JOANA' where codigo_fornecedor = 2");
        exec("update norta_mat.local_entrega set endereco = 'RUA DO GALPÃO', bairro = 'INDUSTRIAL', cep = '01002-000', "
             "cnpj = '11222333000262', inscricao_estadual = '110.042.490.115' where sequencial_local_entrega = 10");
        // Sets the delivery term of the participant whose ordem is 2.
        exec("update norta_mat.cotacao_compra_fornecedor set prazo_entrega = 10 where ordem = 2");
    }
    void TearDown() override
    {
        QLocale::setDefault(QLocale::c());
        CotacaoTest::TearDown();
    }

    // The PDF's text with the emission time, the one thing that changes, blanked out.
    QString texto()
    {
        TPropostaCotacao proposta;
        proposta.Abre(idParticipante(2));
        // The temporary folder and the PDF in it are removed when texto returns.
        QTemporaryDir pasta;
        const QString pdf = pasta.filePath(QStringLiteral("COTACAO.PDF"));
        proposta.ppReport1->writePdf(pdf);
        // Pages are joined with a marker line, so page breaks are part of the compared text.
        QString t = reporttest::pdfPages(pdf).join(QStringLiteral("\n<página>\n"));
        t.replace(QRegularExpression(QStringLiteral("\\d\\d/\\d\\d/\\d\\d\\d\\d \\d\\d:\\d\\d")), QStringLiteral("<EMISSAO>"));
        QStringList linhas = t.split(u'\n');
        // Runs of two or more whitespace characters become exactly two spaces, which keeps column
        // gaps visible without depending on their width.
        for (QString &l : linhas) l = l.trimmed().replace(QRegularExpression(QStringLiteral("\\s{2,}")), QStringLiteral("  "));
        linhas.removeAll(QString());
        // Ends with a newline, matching expected files that end with one.
        return linhas.join(u'\n') + u'\n';
    }
    QString fixture(const QString &nome)
    {
        QFile f(QStringLiteral(NORTA_FIXTURES_DIR "/") + nome);
        // EXPECT rather than ASSERT: a missing file yields an empty string, and the comparison
        // then fails and shows the obtained text.
        EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << nome.toStdString();
        return QString::fromUtf8(f.readAll());
    }
    void confere(const QString &nome)
    {
        const QString obtido = texto();
        if (qEnvironmentVariableIsSet("NORTA_GRAVA_FIXTURES")) {
            QFile f(QStringLiteral(NORTA_FIXTURES_DIR "/") + nome);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            f.write(obtido.toUtf8());
        }
        EXPECT_EQ(obtido, fixture(nome));
    }
};

TEST_F(PropostaTest, WithoutObservationsNoMemoIsPrinted)
{
    confere(QStringLiteral("proposta_sem_observacao.txt"));
}

TEST_F(PropostaTest, TheRequestsObservationsArePrintedUnderTheirMaterial)
{
    exec("update norta_mat.solicitacao_compra set observacao = 'ENTREGAR NO ALMOXARIFADO 2' where numero_solicitacao = 1");
    exec("update norta_mat.solicitacao_compra set observacao = 'URGENTE' where numero_solicitacao = 2");
    // Request 3's observation is only spaces; the expected file records what such a value prints.
    exec("update norta_mat.solicitacao_compra set observacao = '   ' where numero_solicitacao = 3");
    confere(QStringLiteral("proposta_com_observacao.txt"));
}
