/*
 * Drives the purchase-order sending dialog through a scripted UI and checks what it leaves in the
 * database. Each test seeds data in SetUp, opens the dialog with abre, changes rows with define
 * and clicks its buttons. It then reads the results back through linhas, enviadas, fila and
 * pdfDaFila. DialogScript answers questions and preview windows in the order the test queues them.
 * TearDown fails the test if a queued answer was never used or if any exception reached erros.
 * LacunaTest reuses the same fixture and checks that each configuration gap stops the send before
 * anything is queued or marked as sent.
 */
#include "OrdemCompraFixture.h"
#include "ReportOutput.h"
#include "U_CotacaoCompra.h"
#include "U_CotacaoCompraEnviarOrdemCompra.h"
#include "U_CotacaoCompraEnviarOrdemCompra_Documento.h"
#include "U_NORTA.h"
#include "U_Preview.h"

#include "Globais.h"

#include <db/DataSet.h>
#include <ui/Dialogs.h>
#include <ui/Guard.h>

#include <QApplication>
#include <QFile>
#include <QLocale>
#include <QTemporaryDir>

namespace {

// The sending dialog over process 2026/900: order 5001 of BETA (quotation row says e-mail) and
// order 5002 of GAMA (no quotation row; its supplier record says printed). Purchasing texts,
// a sender, BETA's two purchasing addresses, a 5 MB limit and a request file for suppliers.
class EnviarTest : public OrdemCompraTest {
protected:
    // The base SetUp runs first because every statement below needs its database and its company
    // rows.
    void SetUp() override
    {
        OrdemCompraTest::SetUp();
        // Brazilian Portuguese formatting is why the PDF shows the total as "339,58" with a
        // decimal comma. TearDown restores the C locale afterwards.
        QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
        // The placeholders in this auto-text are substituted per order. EmailComOPdf... checks the
        // resulting subject and message word for word.
        exec("insert into norta.auto_texto (id_auto_texto, id_processo_notificacao, descricao, assunto, mensagem) "
             "values (70, 2, 'ORDEM DE COMPRA', 'Ordem de Compra <NUMERO_ORDEM_COMPRA>', "
             "'Prezado(a) <NOME_VENDEDOR>, segue a O.C. <NUMERO_ORDEM_COMPRA> do processo <NUMERO_PROCESSO> "
             "(<LISTA_ANEXO>) - <RAZAO_SOCIAL_FORNECEDOR>.')");
        // Auto-text 70 becomes the purchase-order text. The attachment limit is set to 5, which
        // AnexoAcimaDoLimite later lowers to 2 to trigger the size warning.
        exec("update norta_mat.parametro_materiais set id_auto_texto_ordem_compra = 70, tamanho_maximo_anexo = 5");
        // This default sender of notification process 2 becomes the remetente field of every
        // queued notification.
        exec("update norta.processo_notificacao set remetente_default = 'compras@alfa.example' "
             "where id_processo_notificacao = 2");
        // Entity 500 gets two 'CP' addresses and one 'FI' address, and only the two 'CP' ones end
        // up as recipients, joined with ';'. Entity 600's single address is used when order 5002
        // goes by e-mail.
        exec("insert into norta_ven.entidade_email (id_entidade, tipo_mail, email) values "
             "(500, 'CP', 'compras@beta.example'), (500, 'FI', 'financeiro@beta.example'), "
             "(500, 'CP', 'pedidos@beta.example'), (600, 'CP', 'gama@gama.example')");
        // The quotation-supplier row exists only for supplier 7, with 'E'. So order 5001 lists as
        // "E-mail", while 5002 (supplier 8) falls back to its supplier record's 'F' and lists as
        // "Impresso".
        exec("insert into norta_mat.cotacao_compra_fornecedor (id_cotacao_compra, codigo_fornecedor, ordem, "
             "formato_envio) select id_cotacao_compra, 7, 1, 'E' from norta_mat.cotacao_compra");
        // Request 11 is flagged for suppliers and request 12 is not, so only ESPECIFICACAO.TXT is
        // attached.
        exec("insert into norta_mat.solicitacao_compra_anexos (ano_solicitacao, numero_solicitacao, nome_arquivo, "
             "anexo, enviar_fornecedor) values (2026, 11, 'ESPECIFICACAO.TXT', convert_to('especificação', 'UTF8'), 1), "
             "(2026, 12, 'INTERNO.TXT', convert_to('não enviar', 'UTF8'), 0)");
        // A fresh script per test keeps answers from leaking between tests. A script failure is
        // reported as a non-fatal test failure.
        script = std::make_unique<ui::DialogScript>();
        script->OnFailure = [](const QString &text) { ADD_FAILURE() << text.toStdString(); };
        // Exceptions that reach the UI handler are collected rather than shown, and TearDown
        // reports them.
        ui::setExceptionHandler([this](const std::exception &e) { erros << QString::fromUtf8(e.what()); });
    }
    // The dialog as the list opens it, on what the database holds now.
    void abre()
    {
        // The dialog is owned by dialogo, so resetting it destroys the window.
        dialogo.reset(TF_Global_Form::Create<TF_CotacaoCompraEnviarOrdemCompra>());
        dialogo->DefineProcesso(1, 2026, 900, QStringLiteral("2026/900"));
        // The supplier query's process parameters must be bound before open, otherwise it would
        // list other processes' orders.
        dialogo->Q_Fornecedor->paramByName(QStringLiteral("ano_processo")).setAsFloat(2026);
        dialogo->Q_Fornecedor->paramByName(QStringLiteral("numero_processo")).setAsFloat(900);
        dialogo->Q_Fornecedor->open();
        dialogo->show();
        // Lets work queued by show run before the test inspects or clicks anything.
        QApplication::processEvents();
    }
    void TearDown() override
    {
        // The dialog is destroyed while the script and the exception handler still exist, so
        // anything raised as it closes is still captured.
        dialogo.reset();
        // A leftover answer means the dialog asked fewer questions, or showed fewer previews, than
        // the test expected.
        EXPECT_EQ(script->pending(), 0) << "scripted answers left unused";
        EXPECT_TRUE(erros.isEmpty()) << erros.join(u'\n').toStdString();
        ui::setExceptionHandler(nullptr);
        script.reset();
        QLocale::setDefault(QLocale::c());
        OrdemCompraTest::TearDown();
    }

    // The dialog's rows as "order:format:tick".
    QStringList linhas()
    {
        // The loop leaves the cursor at eof. define relocates by order number, so later edits
        // don't depend on the cursor position.
        QStringList l;
        db::DataSet *q = dialogo->Q_Fornecedor;
        for (q->first(); !q->eof(); q->next())
            l << QStringLiteral("%1:%2:%3")
                     .arg(q->fieldByName(QStringLiteral("numero_ordem_compra"))->asString(),
                          q->fieldByName(QStringLiteral("forma_envio"))->asString(),
                          q->fieldByName(QStringLiteral("enviar_ordem"))->asString());
        return l;
    }
    void define(int numero, const QString &campo, const QVariant &valor)
    {
        db::DataSet *q = dialogo->Q_Fornecedor;
        // ASSERT_TRUE returns from this helper on a missing order, so the edit is skipped rather
        // than applied to the wrong row.
        ASSERT_TRUE(q->locate(QStringLiteral("numero_ordem_compra"), {numero}));
        q->edit();
        q->fieldByName(campo)->setValue(valor);
        // The edit is posted before the next locate, so successive define calls don't discard each
        // other.
        q->post();
    }
    QString enviadas()
    {
        // The result looks like "5001:0,5002:1", ordered by order number.
        return scalar("select string_agg(concat(numero_ordem_compra, ':', enviada), ',' order by numero_ordem_compra) "
                      "from norta_mat.ordem_compra")
            .toString();
    }
    QString fila()
    {
        // Gives one line per notification, ordered by id: key, recipients, sender, table and
        // attachment names in attachment-id order. With an empty queue, string_agg yields null,
        // which the tests compare to an empty QString.
        return scalar("select string_agg(concat(n.chave, '|', n.destinatario, '|', n.remetente, '|', n.tabela, '|', "
                      "(select string_agg(a.nome_arquivo, ';' order by a.id_notificacao_anexo) from norta.notificacao_anexo a "
                      "where a.id_notificacao = n.id_notificacao)), E'\\n' order by n.id_notificacao) from norta.notificacao n")
            .toString();
    }
    // Text of the PDF queued with notification `chave`.
    QString pdfDaFila(const QString &chave)
    {
        // The temporary directory and the PDF in it are removed when pasta goes out of scope,
        // after pdfPages has read the file.
        QTemporaryDir pasta;
        const QString caminho = pasta.filePath(QStringLiteral("fila.pdf"));
        QFile f(caminho);
        f.open(QIODevice::WriteOnly);
        // Only the ORDEM_COMPRA.PDF attachment is written, so request files queued with the same
        // notification are ignored.
        f.write(scalar(QStringLiteral("select a.anexo from norta.notificacao n join norta.notificacao_anexo a "
                                      "on a.id_notificacao = n.id_notificacao where n.chave = '%1' "
                                      "and a.nome_arquivo = 'ORDEM_COMPRA.PDF'")
                           .arg(chave))
                    .toByteArray());
        f.close();
        return reporttest::pdfPages(caminho).join(u'\n');
    }
    // Answers the preview by laying its pages out, as paging through them does.
    void mostraPreview()
    {
        // The preview is answered modally: its pages are laid out, which renders the report, and
        // the dialog returns 1. A window of another type is recorded as a failure and still
        // closed.
        script->modal([](QWidget *w) {
            auto *preview = qobject_cast<TF_Preview *>(w);
            EXPECT_NE(preview, nullptr);
            if (preview) preview->GeraPaginas();
            return 1;
        });
    }

    std::unique_ptr<ui::DialogScript> script;
    QStringList erros;
    std::unique_ptr<TF_CotacaoCompraEnviarOrdemCompra> dialogo;
};

// Both approved orders start ticked: 5001 by its quotation row and 5002 by its supplier record.
TEST_F(EnviarTest, OrdensAprovadasComFormatoETick)
{
    abre();
    EXPECT_EQ(linhas(), (QStringList{QStringLiteral("5001:E-mail:1"), QStringLiteral("5002:Impresso:1")}));
    // Marks 5002 as sent, switches supplier 8 to e-mail and adds an unapproved order 5009, then
    // reopens the query so it sees the changes.
    exec("update norta_mat.ordem_compra set enviada = 1 where numero_ordem_compra = 5002");
    exec("update norta_mat.fornecedor set forma_envio_cotacao = 'E' where codigo_fornecedor = 8");
    exec("insert into norta_mat.ordem_compra (ano_ordem_compra, numero_ordem_compra, codigo_empresa, ano_processo, "
         "numero_processo, codigo_fornecedor, aprovado) values (2026, 5009, 1, 2026, 900, 7, null)");
    dialogo->Q_Fornecedor->close();
    dialogo->Q_Fornecedor->open();
    // Already sent: listed unticked. Awaiting approval: not listed.
    EXPECT_EQ(linhas(), (QStringList{QStringLiteral("5001:E-mail:1"), QStringLiteral("5002:E-Mail:0")}));
    define(5001, QStringLiteral("enviar_ordem"), 0);
    // Selecting all also ticks 5002, which is already sent.
    ClickButton(dialogo->b_SelecionarTodos);
    EXPECT_EQ(linhas(), (QStringList{QStringLiteral("5001:E-mail:1"), QStringLiteral("5002:E-Mail:1")}));
}

// With nothing ticked, the only effect is one error message: nothing is marked sent and nothing is
// queued.
TEST_F(EnviarTest, NadaMarcadoNaoEnviaNada)
{
    abre();
    define(5001, QStringLiteral("enviar_ordem"), 0);
    define(5002, QStringLiteral("enviar_ordem"), 0);
    ClickButton(dialogo->b_Enviar);
    ASSERT_EQ(script->messages().size(), 1u);
    EXPECT_EQ(script->lastMessage().text,
              QStringLiteral("É necessário informar o(s) fornecedor(es) que deseja enviar a ordem de compra !"));
    EXPECT_EQ(script->lastMessage().type, ui::MsgType::Error);
    EXPECT_EQ(enviadas(), QStringLiteral("5001:0,5002:0"));
    EXPECT_EQ(fila(), QString());
}

TEST_F(EnviarTest, EmailComOPdfEOsAnexosDasSolicitacoesEImpressoNoPreview)
{
    abre();
    // Yes answers the e-mail question, and the preview answer serves order 5002, which is printed.
    script->answer(ui::Answer::Yes);
    mostraPreview();
    ClickButton(dialogo->b_Enviar);
    EXPECT_EQ(script->messages().size(), 1u);  // the question only
    // BETA's two purchasing addresses; the PDF first, then the request file for suppliers.
    EXPECT_EQ(fila(), QStringLiteral("20265001|compras@beta.example;pedidos@beta.example|compras@alfa.example|"
                                     "NORTA_MAT.ORDEM_COMPRA|ORDEM_COMPRA.PDF;ESPECIFICACAO.TXT"));
    // Traced values: <NUMERO_ORDEM_COMPRA> becomes 2026/5001 and <NOME_VENDEDOR> becomes PAULO.
    // <LISTA_ANEXO> becomes the attachment names joined by "; ". <RAZAO_SOCIAL_FORNECEDOR> becomes
    // BETA, the supplier's nome_fantasia, not its razao_social "BETA COMERCIO LTDA".
    EXPECT_EQ(scalar("select assunto || ' / ' || mensagem from norta.notificacao").toString(),
              QStringLiteral("Ordem de Compra 2026/5001 / Prezado(a) PAULO, segue a O.C. 2026/5001 do processo 2026/900 "
                             "(ORDEM_COMPRA.PDF; ESPECIFICACAO.TXT) - BETA."));
    const QString pdf = pdfDaFila(QStringLiteral("20265001"));
    EXPECT_TRUE(pdf.contains(QStringLiteral("2026/5001")));
    EXPECT_TRUE(pdf.contains(QStringLiteral("PARAFUSO SEXTAVADO M8")));
    // 339,58 is the order total, 148,18 + 140,40 plus freight and the other charges, formatted
    // with a decimal comma.
    EXPECT_TRUE(pdf.contains(QStringLiteral("339,58")));
    // Both sent: one by mail, one shown for printing.
    EXPECT_EQ(enviadas(), QStringLiteral("5001:1,5002:1"));
    // The printed order 5002 leaves one row in norta.clausula_in under chave 1.
    EXPECT_EQ(scalar("select count(*) from norta.clausula_in where chave = 1 and numero = 5002").toInt(), 1);
}

TEST_F(EnviarTest, DuasOrdensPorEmailCadaUmaComSeuPdf)
{
    // With supplier 8 set to 'W' and its row switched to "Web", both orders go by e-mail. No
    // preview is queued, so TearDown would flag an unexpected one.
    exec("update norta_mat.fornecedor set forma_envio_cotacao = 'W' where codigo_fornecedor = 8");
    abre();
    define(5002, QStringLiteral("forma_envio"), QStringLiteral("Web"));
    script->answer(ui::Answer::Yes);
    ClickButton(dialogo->b_Enviar);
    EXPECT_EQ(scalar("select string_agg(n.chave || ':' || n.destinatario, ',' order by n.chave) from norta.notificacao n")
                  .toString(),
              QStringLiteral("20265001:compras@beta.example;pedidos@beta.example,20265002:gama@gama.example"));
    const QString beta = pdfDaFila(QStringLiteral("20265001"));
    const QString gama = pdfDaFila(QStringLiteral("20265002"));
    // Each notification carries a PDF of its own order only, not a combined batch.
    EXPECT_TRUE(beta.contains(QStringLiteral("2026/5001")) && !beta.contains(QStringLiteral("2026/5002")));
    EXPECT_TRUE(gama.contains(QStringLiteral("2026/5002")) && !gama.contains(QStringLiteral("2026/5001")));
    EXPECT_TRUE(gama.contains(QStringLiteral("8 - GAMA LTDA")));
    EXPECT_EQ(enviadas(), QStringLiteral("5001:1,5002:1"));
}

TEST_F(EnviarTest, FormatosDeEmailTodosVaoPorEmail)
{
    abre();
    // All three spellings are sent by e-mail. The queue and the sent flags are reset on each pass,
    // so the counts belong to that pass alone.
    for (const char *formato : {"E-mail", "E-Mail", "Web"}) {
        exec("delete from norta.notificacao");
        exec("update norta_mat.ordem_compra set enviada = 0");
        // Both ticks are set explicitly each pass, so the rows don't depend on what the previous
        // send left behind.
        define(5001, QStringLiteral("forma_envio"), QString::fromLatin1(formato));
        define(5002, QStringLiteral("enviar_ordem"), 0);
        define(5001, QStringLiteral("enviar_ordem"), 1);
        script->answer(ui::Answer::Yes);
        ClickButton(dialogo->b_Enviar);
        EXPECT_EQ(scalar("select count(*) from norta.notificacao where chave = '20265001'").toInt(), 1) << formato;
        EXPECT_EQ(enviadas(), QStringLiteral("5001:1,5002:0")) << formato;
    }
}

// An order already sent lists unticked, but once ticked it is queued again and its data_envio
// moves to today.
TEST_F(EnviarTest, OrdemJaEnviadaMarcadaEEnviadaDeNovo)
{
    exec("update norta_mat.ordem_compra set enviada = 1, data_envio = '2026-01-01' where numero_ordem_compra = 5001");
    abre();
    EXPECT_EQ(linhas(), (QStringList{QStringLiteral("5001:E-mail:0"), QStringLiteral("5002:Impresso:1")}));
    define(5002, QStringLiteral("enviar_ordem"), 0);
    define(5001, QStringLiteral("enviar_ordem"), 1);
    script->answer(ui::Answer::Yes);
    ClickButton(dialogo->b_Enviar);
    EXPECT_EQ(scalar("select count(*) from norta.notificacao").toInt(), 1);
    EXPECT_EQ(scalar("select data_envio = current_date from norta_mat.ordem_compra where numero_ordem_compra = 5001")
                  .toBool(),
              true);
}

TEST_F(EnviarTest, AnexoAcimaDoLimiteFicaDeForaComOAvisoEOEmailVai)
{
    // The limit drops to 2 while ESPECIFICACAO.TXT grows to 3 × 1048576 bytes. DESENHO.TXT, from
    // request 13, stays small.
    exec("update norta_mat.parametro_materiais set tamanho_maximo_anexo = 2");
    exec("update norta_mat.solicitacao_compra_anexos set anexo = convert_to(repeat('x', 3 * 1048576), 'UTF8') "
         "where nome_arquivo = 'ESPECIFICACAO.TXT'");
    exec("insert into norta_mat.solicitacao_compra_anexos (ano_solicitacao, numero_solicitacao, nome_arquivo, anexo, "
         "enviar_fornecedor) values (2026, 13, 'DESENHO.TXT', convert_to('desenho', 'UTF8'), 1)");
    abre();
    define(5002, QStringLiteral("enviar_ordem"), 0);
    script->answer(ui::Answer::Yes);
    ClickButton(dialogo->b_Enviar);
    // Two messages appear: the question, then the warning naming the excluded file and its request
    // 2026/11. Its lines are separated by "\r".
    ASSERT_EQ(script->messages().size(), 2u);
    EXPECT_EQ(script->lastMessage().type, ui::MsgType::Warning);
    EXPECT_EQ(script->lastMessage().text,
              QStringLiteral("ATENÇÃO: Cada arquivo anexado deverá ter no máximo 2 Mb.\rOs Arquivos abaixo não serão "
                             "anexados.\rArquivo: ESPECIFICACAO.TXT Solicitação: 2026/11"));
    // The e-mail is still queued, with only the PDF and the file under the limit.
    EXPECT_EQ(fila(), QStringLiteral("20265001|compras@beta.example;pedidos@beta.example|compras@alfa.example|"
                                     "NORTA_MAT.ORDEM_COMPRA|ORDEM_COMPRA.PDF;DESENHO.TXT"));
    EXPECT_EQ(enviadas(), QStringLiteral("5001:1,5002:0"));
}

// Each configuration gap stops the send with its message; nothing is queued or marked as sent,
// and the printed batch is not shown.
struct Lacuna {
    // This may hold several statements separated by "; ", which the test splits and runs one by
    // one.
    const char *sql;
    ui::MsgType tipo;
    const char *mensagem;
};

// The case's name in the test list is the gap it makes, not its bytes.
void PrintTo(const Lacuna &c, std::ostream *os) { *os << c.sql; }

// Reuses EnviarTest's data and helpers, with one Lacuna per instance.
class LacunaTest : public EnviarTest, public ::testing::WithParamInterface<Lacuna> {};

TEST_P(LacunaTest, ParaSemMarcarNadaComoEnviado)
{
    // Splitting on "; " means no single statement may itself contain "; ".
    for (const QString &sql : QString::fromUtf8(GetParam().sql).split(QStringLiteral("; "))) exec(sql);
    abre();
    script->answer(ui::Answer::Yes);
    ClickButton(dialogo->b_Enviar);
    // Two messages appear: the Yes question, then the message for the gap.
    ASSERT_EQ(script->messages().size(), 2u);
    EXPECT_EQ(script->lastMessage().type, GetParam().tipo);
    EXPECT_EQ(script->lastMessage().text, QString::fromUtf8(GetParam().mensagem));
    EXPECT_EQ(fila(), QString());
    EXPECT_EQ(enviadas(), QStringLiteral("5001:0,5002:0"));
}

// Removing the whole parameter row gives a Warning, while the other gaps give Errors. The sender
// case also removes any address of entity 700, the entity of the COMPRADOR user who created the
// orders. An existing auto-text 0 with no message gives the last, differently worded, message.
INSTANTIATE_TEST_SUITE_P(
    Passo5, LacunaTest,
    ::testing::Values(
        Lacuna{"update norta_mat.parametro_materiais set id_auto_texto_ordem_compra = null", ui::MsgType::Error,
               "ATENÇÃO! Não foi informado o Auto Texto do grupo Ordem Compra, aba Compras nos Parâmetros Materiais. "
               "Por favor verifique."},
        Lacuna{"delete from norta_mat.parametro_materiais", ui::MsgType::Warning,
               "ATENÇÃO: Não existe dados para o Envio do email. Por favor verifique os parâmetros no Cadastro de "
               "Empresa."},
        Lacuna{"update norta.processo_notificacao set remetente_default = null; "
               "delete from norta_ven.entidade_email where id_entidade = 700",
               ui::MsgType::Error,
               "ATENÇÃO! O Remetente não foi informado no cadastro de Processo notificação. Por favor verifique."},
        Lacuna{"insert into norta.auto_texto (id_auto_texto, id_processo_notificacao, assunto) values (0, 2, 'x'); "
               "update norta_mat.parametro_materiais set id_auto_texto_ordem_compra = 0",
               ui::MsgType::Error,
               "ATENÇÃO! Não foi informado o Auto Texto do grupo Ordem Compra nos Parâmetros Materiais. Por favor "
               "verifique."}));

// Answering No skips the e-mail entirely, yet the printed order 5002 is still previewed and marked
// sent.
TEST_F(EnviarTest, RespondendoNaoAoEmailSoOImpressoSai)
{
    abre();
    script->answer(ui::Answer::No);
    mostraPreview();
    ClickButton(dialogo->b_Enviar);
    EXPECT_EQ(fila(), QString());
    EXPECT_EQ(enviadas(), QStringLiteral("5001:0,5002:1"));
}

// The dialog opens its own connection for request attachments, reusing the test database name
// without a password.
TEST_F(EnviarTest, SegundaConexaoComOsMesmosParametrosSemSenha)
{
    abre();
    ASSERT_TRUE(dialogo->DBSolicitacao->connected());
    const QString parametros = dialogo->DBSolicitacao->paramValue(QStringLiteral("SERVER NAME"));
    EXPECT_TRUE(parametros.contains(QStringLiteral("dbname='%1'").arg(testDb->name()))) << parametros.toStdString();
    EXPECT_FALSE(parametros.contains(QStringLiteral("password")));
    // Only request 11's file is flagged for suppliers, so the attachment query holds one row.
    EXPECT_EQ(dialogo->qryAnexos->recordCount(), 1);
    dialogo->close();
    // Closing the dialog also closes this second connection.
    EXPECT_FALSE(dialogo->DBSolicitacao->connected());
}

} // namespace
