/*
 * Drives the notification form through its recipients grid, its sender, subject and message
 * fields, and its attachment controls. The fixture stores two entities with addresses of different
 * types and gives one notification process a default sender. It then builds one entity object per
 * entity with a process-number tag and opens the form for them. A script answers the dialogs and
 * exceptions are collected, and teardown fails the test if any scripted answer was left unused or
 * any error was caught. Results are read back from the form's recipients dataset or from the
 * notification tables.
 */
#include "TestDatabase.h"
#include "C_PesquisaGlobal2.h"
#include "U_Notify.h"

#include <db/DataSet.h>
#include <ui/DBControls.h>
#include <ui/Dialogs.h>
#include <ui/Guard.h>

#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTreeWidget>

using testsupport::DbTest;

namespace {

// Entities 500 BETA (two purchasing addresses and a finance one) and 600 GAMA (a personal one
// only); purchasing's default sender.
class NotifyFormTest : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        exec("insert into norta_ven.entidade (id_entidade, codigo_entidade, nome) values "
             "(500, 5000, 'BETA COMERCIO'), (600, 6000, 'GAMA LTDA')");
        // Entity 500 has two addresses of one type and one of another, and entity 600 has one of a
        // third type. The grid later shows only the first type's two addresses for 500 and nothing
        // for 600.
        exec("insert into norta_ven.entidade_email (id_entidade, tipo_mail, email) values "
             "(500, 'CP', 'compras@beta.example'), (500, 'FI', 'financeiro@beta.example'), "
             "(500, 'CP', 'pedidos@beta.example'), (600, 'PE', 'joao@gama.example')");
        exec("update norta.processo_notificacao set remetente_default = 'compras@alfa.example' "
             "where id_processo_notificacao = 2");
        script = std::make_unique<ui::DialogScript>();
        script->OnFailure = [](const QString &text) { ADD_FAILURE() << text.toStdString(); };
        ui::setExceptionHandler([this](const std::exception &e) { erros << QString::fromUtf8(e.what()); });
        for (double id : {500.0, 600.0}) {
            // Each entity object carries the process-number tag that the subject and message below
            // refer to.
            auto e = std::make_shared<TEntidade>();
            e->idEntidade = id;
            e->adicionarTag(QStringLiteral("<NUMERO_PROCESSO>"), QStringLiteral("2026/15"));
            entidades << e;
        }
        form.reset(TF_Global_Form::Create<TF_Notify>());
        // The last argument matches the process given a default sender above, and the first test
        // expects the sender combo to show it.
        form->gerenciarNotificacoes(QStringLiteral("NORTA_MAT.PROCESSO_COMPRA"), entidades, true, 1, 2);
        form->edtAssunto->setText(QStringLiteral("Convite <NUMERO_PROCESSO>"));
        // The message spells the tag in lower case, so the queued text shows whether replacement
        // ignores case.
        form->meMensagens->setPlainText(QStringLiteral("Cotação do processo <numero_processo>."));
        form->show();
        // Pending events are processed so the form is really shown before tests check its
        // visibility.
        QApplication::processEvents();
    }
    void TearDown() override
    {
        // The form is destroyed first, so anything it raises while closing still reaches the
        // handler and is counted in the check below.
        form.reset();
        EXPECT_EQ(script->pending(), 0);
        EXPECT_TRUE(erros.isEmpty()) << erros.join(u'\n').toStdString();
        ui::setExceptionHandler(nullptr);
        script.reset();
        DbTest::TearDown();
    }

    // Reads every recipient row as selected flag, code, name and addresses. It leaves the dataset
    // cursor past the last row, so callers that need a row must locate it again.
    QStringList grade()
    {
        QStringList l;
        db::DataSet *q = form->qryDestinatario;
        for (q->first(); !q->eof(); q->next())
            l << QStringLiteral("%1:%2:%3:%4")
                     .arg(q->fieldByName(QStringLiteral("SELECIONADO"))->asString(),
                          q->fieldByName(QStringLiteral("CODIGO_CLIENTE"))->asString(),
                          q->fieldByName(QStringLiteral("RAZAO_SOCIAL"))->asString(),
                          q->fieldByName(QStringLiteral("EMAIL"))->asString());
        return l;
    }
    // Locates the row by customer code and posts one field change, as if it had been typed in the
    // grid.
    void defineLinha(int codigo, const QString &campo, const QVariant &valor)
    {
        db::DataSet *q = form->qryDestinatario;
        ASSERT_TRUE(q->locate(QStringLiteral("CODIGO_CLIENTE"), {codigo}));
        q->edit();
        q->fieldByName(campo)->setValue(valor);
        q->post();
    }

    std::unique_ptr<ui::DialogScript> script;
    QStringList erros;
    TListaEntidades entidades;
    std::unique_ptr<TF_Notify> form;
};

TEST_F(NotifyFormTest, DestinatariosComOsEmailsDoProcessoERemetentePadrao)
{
    EXPECT_EQ(grade(), (QStringList{QStringLiteral("1:5000:BETA COMERCIO:compras@beta.example;pedidos@beta.example"),
                                    QStringLiteral("1:6000:GAMA LTDA:")}));
    EXPECT_EQ(form->cmbRemetente->keyValue().toString(), QStringLiteral("compras@alfa.example"));
    EXPECT_TRUE(form->pnlAnexo->isVisible());
    // Invert turns both selected rows off, and select-all and clear-all then set every row one
    // way.
    ClickButton(form->b_InverterSelecao);
    EXPECT_EQ(grade().join(u','), QStringLiteral("0:5000:BETA COMERCIO:compras@beta.example;pedidos@beta.example,"
                                                 "0:6000:GAMA LTDA:"));
    ClickButton(form->b_SelecionarTodos);
    EXPECT_TRUE(grade()[0].startsWith(QStringLiteral("1:")) && grade()[1].startsWith(QStringLiteral("1:")));
    ClickButton(form->b_DesmarcarTodos);
    EXPECT_TRUE(grade()[0].startsWith(QStringLiteral("0:")) && grade()[1].startsWith(QStringLiteral("0:")));
}

TEST_F(NotifyFormTest, EnviarEnfileiraOsMarcadosComTagsEAnexosEGravaEmailNovo)
{
    QTemporaryDir pasta;
    const QString caminho = pasta.filePath(QStringLiteral("COTACAO.PDF"));
    QFile f(caminho);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("pdf");
    f.close();
    TAnexo a;
    a.nomeArquivo = QStringLiteral("COTACAO.PDF");
    a.caminhoArquivo = caminho;
    // Adding the same file a second time is refused with a warning that quotes the name after a
    // space, and the list keeps one entry.
    EXPECT_TRUE(form->adicionarAnexo(a, 0));
    EXPECT_FALSE(form->adicionarAnexo(a, 0));
    EXPECT_EQ(script->lastMessage().text,
              QStringLiteral("ATENÇÃO: O Arquivo \" COTACAO.PDF\" já foi anexado. Por favor verifique."));
    EXPECT_EQ(form->listaAnexos.size(), 1);
    script->clearMessages();

    // The typed address keeps its spaces and trailing separator in the queued message, while the
    // entity gets a trimmed, lower-case copy stored as a new address.
    defineLinha(6000, QStringLiteral("EMAIL"), QStringLiteral(" Joao.Novo@Gama.example ;"));
    script->answer(ui::Answer::Yes);
    ClickButton(form->btnEnviar);
    // The two messages are the confirmation, answered Yes, and the success notice; the form then
    // hides.
    ASSERT_EQ(script->messages().size(), 2u);
    EXPECT_EQ(script->lastMessage().text, QStringLiteral("Notificações Geradas com Sucesso!"));
    EXPECT_FALSE(form->isVisible());
    EXPECT_EQ(scalar("select string_agg(concat(n.chave, '|', n.remetente, '|', n.destinatario, '|', n.assunto, '|', "
                     "n.mensagem, '|', (select count(*) from norta.notificacao_anexo a where a.id_notificacao = "
                     "n.id_notificacao)), E'\\n' order by n.chave) from norta.notificacao n")
                  .toString(),
              QStringLiteral("500|compras@alfa.example|compras@beta.example;pedidos@beta.example|Convite 2026/15|"
                             "Cotação do processo 2026/15.|1\n"
                             "600|compras@alfa.example| Joao.Novo@Gama.example ;|Convite 2026/15|"
                             "Cotação do processo 2026/15.|1"));
    // The typed address is now one of GAMA's purchasing addresses, in lower case.
    EXPECT_EQ(scalar("select string_agg(tipo_mail || ':' || email, ',' order by id_entidade_email) "
                     "from norta_ven.entidade_email where id_entidade = 600")
                  .toString(),
              QStringLiteral("PE:joao@gama.example,CP:joao.novo@gama.example"));
}

TEST_F(NotifyFormTest, ValidacaoParaNoPrimeiroProblemaENadaEnfileira)
{
    // After Yes, validation reports only the first problem and queues nothing. Round one hits the
    // empty address of 600, then the non-ASCII address, and once the addresses are valid, the
    // empty subject found on row 500.
    script->answer(ui::Answer::Yes);
    ClickButton(form->btnEnviar);
    ASSERT_EQ(script->messages().size(), 2u);
    EXPECT_EQ(script->lastMessage().text, QStringLiteral("É Necessário informar o Email para a Entidade: 600 - GAMA LTDA!"));
    EXPECT_EQ(script->lastMessage().type, ui::MsgType::Warning);
    EXPECT_EQ(scalar("select count(*) from norta.notificacao").toInt(), 0);

    form->show();
    script->clearMessages();
    defineLinha(6000, QStringLiteral("EMAIL"), QStringLiteral("joão@gama.example"));
    script->answer(ui::Answer::Yes);
    ClickButton(form->btnEnviar);
    EXPECT_EQ(script->lastMessage().text, QStringLiteral("Email Inválido para a Entidade: 600 - GAMA LTDA!"));

    script->clearMessages();
    defineLinha(6000, QStringLiteral("EMAIL"), QStringLiteral("joao@gama.example"));
    form->edtAssunto->clear();
    script->answer(ui::Answer::Yes);
    ClickButton(form->btnEnviar);
    EXPECT_EQ(script->lastMessage().text, QStringLiteral("É Necessário Informar o Assunto para a Entidade: 500 - BETA COMERCIO!"));
    EXPECT_EQ(scalar("select count(*) from norta.notificacao").toInt(), 0);
}

TEST_F(NotifyFormTest, SemDestinatarioMarcadoAvisaEFicaAberto)
{
    // With nothing selected, the warning appears and the form stays open. Answering No stops
    // before any check, so the confirmation is then the only message.
    ClickButton(form->b_DesmarcarTodos);
    script->answer(ui::Answer::Yes);
    ClickButton(form->btnEnviar);
    EXPECT_EQ(script->lastMessage().text,
              QStringLiteral("ATENÇÃO! Não existe(m) destinatário(s) selecionado(s). Por favor verifique."));
    EXPECT_TRUE(form->isVisible());
    // Answering No does nothing at all.
    script->clearMessages();
    script->answer(ui::Answer::No);
    ClickButton(form->btnEnviar);
    EXPECT_EQ(script->messages().size(), 1u);
}

TEST_F(NotifyFormTest, AnexarERemoverPelaTela)
{
    QTemporaryDir pasta;
    const QString caminho = pasta.filePath(QStringLiteral("DESENHO.DWG"));
    QFile f(caminho);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(QByteArray(1536, 'x'));
    f.close();
    // The script answers the file dialog with this path.
    script->fileName(caminho);
    ClickButton(form->btnAnexarArquivo);
    ASSERT_EQ(form->lvAnexos->topLevelItemCount(), 1);
    EXPECT_EQ(form->lvAnexos->topLevelItem(0)->text(0), QStringLiteral("DESENHO.DWG"));
    EXPECT_EQ(form->listaAnexos.size(), 1);
    // Removal acts on the current item, so that item is selected first.
    form->lvAnexos->setCurrentItem(form->lvAnexos->topLevelItem(0));
    ClickButton(form->btnRemoverAnexo);
    EXPECT_EQ(form->lvAnexos->topLevelItemCount(), 0);
    EXPECT_TRUE(form->listaAnexos.isEmpty());
}

// The search shows the recipient's other addresses; the chosen one is added to what is there.
TEST_F(NotifyFormTest, OutroEmailDaEntidadeEscolhidoNaPesquisaSeSomaAoDaLinha)
{
    // Each case locates a row, records what the search lists, and then either confirms the
    // search's first row or cancels.
    struct Caso {
        int codigo;
        bool escolhe;
        QStringList listados;
        QString email;
    };
    const Caso casos[] = {
        {5000, true, {QStringLiteral("financeiro@beta.example")},
         QStringLiteral("compras@beta.example;pedidos@beta.example;financeiro@beta.example")},
        {6000, true, {QStringLiteral("joao@gama.example")}, QStringLiteral("joao@gama.example")},
        {5000, false, {QStringLiteral("financeiro@beta.example")},
         QStringLiteral("compras@beta.example;pedidos@beta.example;financeiro@beta.example")},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.codigo);
        ASSERT_TRUE(form->qryDestinatario->locate(QStringLiteral("CODIGO_CLIENTE"), {c.codigo}));
        QStringList listados;
        script->modal([&](QWidget *w) {
            auto *f = qobject_cast<TF_PesquisaGlobal2 *>(w);
            EXPECT_NE(f, nullptr);
            if (!f) return 0;
            for (f->Query->first(); !f->Query->eof(); f->Query->next()) listados << f->Query->field(0)->asString();
            f->Query->first();
            if (c.escolhe) f->B_OKClick();
            else f->B_CancelaClick();
            return 0;
        });
        ClickButton(form->btnEmailDestinatario);
        EXPECT_EQ(listados, c.listados);
        EXPECT_EQ(form->qryDestinatario->fieldByName(QStringLiteral("EMAIL"))->asString(), c.email);
    }
}

// A stored text of the purchasing process fills the subject and adds to the message.
TEST_F(NotifyFormTest, TextoPadraoEscolhidoNaPesquisaPreencheAssuntoEMensagem)
{
    // Text 72 belongs to another process and must not be listed.
    exec("insert into norta.auto_texto (id_auto_texto, id_processo_notificacao, assunto, mensagem) values "
         "(71, 2, 'Ordem de compra <NUMERO_PROCESSO>', 'Segue a ordem.'), (72, 3, 'De outro processo', 'x')");
    QStringList listados;
    auto pesquisa = [&](bool escolhe) {
        script->modal([&, escolhe](QWidget *w) {
            auto *f = qobject_cast<TF_PesquisaGlobal2 *>(w);
            EXPECT_NE(f, nullptr);
            if (!f) return 0;
            listados.clear();
            // Column 1 of the search holds each listed text's subject.
            for (f->Query->first(); !f->Query->eof(); f->Query->next()) listados << f->Query->field(1)->asString();
            f->Query->first();
            if (escolhe) f->B_OKClick();
            else f->B_CancelaClick();
            return 0;
        });
        ClickButton(form->btnLocalizarAssunto);
    };
    pesquisa(false);
    EXPECT_EQ(listados, QStringList{QStringLiteral("Ordem de compra <NUMERO_PROCESSO>")});
    EXPECT_EQ(form->edtAssunto->text(), QStringLiteral("Convite <NUMERO_PROCESSO>"));
    pesquisa(true);
    EXPECT_EQ(form->edtAssunto->text(), QStringLiteral("Ordem de compra <NUMERO_PROCESSO>"));
    // Choosing a text replaces the subject but appends its message to the existing one on a new
    // line.
    EXPECT_EQ(form->meMensagens->toPlainText(), QStringLiteral("Cotação do processo <numero_processo>.\nSegue a ordem."));
}

} // namespace
