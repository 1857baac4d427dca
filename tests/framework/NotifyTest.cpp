/*
 * Tests the notification helpers and the queue that stores notifications. Parameterized cases fix
 * which addresses pass the address check, and plain tests cover tag replacement, size formatting
 * and the splitting of address lists. The queue fixture builds notifications for two entities,
 * with three tags each and attachment records from files in a temporary folder. It then reads the
 * notification and attachment tables back to see what was stored, including what a failing file or
 * a refused row leaves behind.
 */
#include "TestDatabase.h"
#include "U_Notify_Fila.h"

#include <ui/Dialogs.h>

#include <QFile>
#include <QLocale>
#include <QTemporaryDir>

using testsupport::DbTest;

namespace {

struct CasoEmail {
    const char *email;
    bool valido;
};

// The case's name in the test list is its address, not its bytes.
void PrintTo(const CasoEmail &c, std::ostream *os) { *os << c.email; }

class EmailTest : public ::testing::TestWithParam<CasoEmail> {};

TEST_P(EmailTest, RegrasDoServicoDeMail)
{
    EXPECT_EQ(EmailValido(QString::fromUtf8(GetParam().email)), GetParam().valido) << GetParam().email;
}

// The seven-character case fails while the eight-character one with two dots in the domain passes.
// Doubled or misplaced at signs, a dot at either end of a part, a non-ASCII letter, a plus sign, a
// domain without a dot and a semicolon all fail.
INSTANTIATE_TEST_SUITE_P(Enderecos, EmailTest,
                         ::testing::Values(CasoEmail{"maria.da.silva@compras.norta.com.br", true},
                                           CasoEmail{"a@b.c.de", true},
                                           CasoEmail{"ab@c.de", false},          // 7 characters
                                           CasoEmail{"ana@@norta.com", false},
                                           CasoEmail{"ana@norta@x.com", false},
                                           CasoEmail{"ana@.norta.com", false},
                                           CasoEmail{"ana.@norta.com", false},
                                           CasoEmail{".ana@norta.com", false},
                                           CasoEmail{"ana@norta.com.", false},
                                           CasoEmail{"joão@norta.com", false},
                                           CasoEmail{"ana+compras@norta.com", false},
                                           CasoEmail{"ana@nortacom", false},        // no dot
                                           CasoEmail{"ana;bia@norta.com", false}));

TEST(SubstituiVariavelMensagemTest, IgnoraCaixaESegueAOrdemDasTags)
{
    // Tags apply in list order and ignore case, so both spellings of the process tag are replaced.
    // The lower-case second tag name becomes the third tag's name, which the third tag then
    // replaces.
    QList<TTag> tags{TTag(QStringLiteral("<NUMERO_PROCESSO>"), QStringLiteral("2026/15")),
                     TTag(QStringLiteral("<A>"), QStringLiteral("<B>")),
                     TTag(QStringLiteral("<B>"), QStringLiteral("fim"))};
    EXPECT_EQ(SubstituiVariavelMensagem(tags, QStringLiteral("Processo <numero_processo> e <Numero_Processo>: <a>")),
              QStringLiteral("Processo 2026/15 e 2026/15: fim"));
}

TEST(TamanhoFormatadoTest, UnidadesDe1024)
{
    // A decimal-comma locale is set for the expected text and restored at the end so later tests
    // see the default.
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
    // A larger unit is used only above 1024 of the smaller one. So 1024 stays in bytes, 1536 /
    // 1024 gives 1,5 Kb, and 1048576 is still 1024 Kb.
    EXPECT_EQ(TamanhoFormatado(0), QStringLiteral("0 bytes"));
    EXPECT_EQ(TamanhoFormatado(1024), QStringLiteral("1024 bytes"));
    EXPECT_EQ(TamanhoFormatado(1536), QStringLiteral("1,5 Kb"));
    EXPECT_EQ(TamanhoFormatado(1048576), QStringLiteral("1024 Kb"));
    EXPECT_EQ(TamanhoFormatado(3 * 1048576), QStringLiteral("3 Mb"));
    EXPECT_EQ(TamanhoFormatado(qint64(1073741824) * 5 / 2), QStringLiteral("2,5 Gb"));
    // A missing file gives -1 rather than 0.
    EXPECT_EQ(TamanhoArquivoBytes(QStringLiteral("/nao/existe.pdf")), -1);
    QLocale::setDefault(QLocale::c());
}

TEST(SeparaEmailsTest, QuebrasDeLinhaEVazios)
{
    // Line breaks and surrounding spaces are dropped, and empty pieces between or after semicolons
    // are skipped.
    EXPECT_EQ(SeparaEmails(QStringLiteral(" a@x.com;\r\n b@y.com ;; ")),
              (QStringList{QStringLiteral("a@x.com"), QStringLiteral("b@y.com")}));
}

// The queue: two suppliers' entities with their tags, files for everyone and for one entity.
class FilaTest : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        script = std::make_unique<ui::DialogScript>();
        // Every file helper writes into this folder, so the test stops if the folder could not be
        // created.
        ASSERT_TRUE(pasta.isValid());
    }
    void TearDown() override
    {
        script.reset();
        DbTest::TearDown();
    }

    QString arquivo(const QString &nome, const QByteArray &conteudo)
    {
        const QString caminho = pasta.filePath(nome);
        QFile f(caminho);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(conteudo);
        // The file is closed when it goes out of scope, so its content is written before the
        // returned path is read.
        return caminho;
    }

    std::unique_ptr<TNotificacoes> notificacao(double entidade, const QString &nome)
    {
        auto n = std::make_unique<TNotificacoes>();
        n->chave = entidade;
        n->tabela = QStringLiteral("NORTA_MAT.PROCESSO_COMPRA");
        n->remetente = QStringLiteral("compras@norta.example");
        n->destinatario = QStringLiteral("vendas%1@fornecedor.example").arg(entidade);
        n->assunto = QStringLiteral("Cotação <NUMERO_PROCESSO>");
        n->mensagem = QStringLiteral("Prezado <nome_vendedor>, anexos: <LISTA_ANEXO>.");
        n->nome = nome;
        n->codigoEmpresa = 1;
        n->idProcesso = 2;
        n->Entidade->idEntidade = entidade;
        // The attachment-list tag starts empty; queueing fills it with the names of the files that
        // each entity receives.
        n->Entidade->adicionarTag(QStringLiteral("<LISTA_ANEXO>"), QString());
        n->Entidade->adicionarTag(QStringLiteral("<NUMERO_PROCESSO>"), QStringLiteral("2026/15"));
        n->Entidade->adicionarTag(QStringLiteral("<NOME_VENDEDOR>"), nome);
        return n;
    }

    TAnexo anexo(const QString &caminho, double entidade)
    {
        TAnexo a;
        a.nomeArquivo = QFileInfo(caminho).fileName();
        a.caminhoArquivo = caminho;
        a.tamanhoArquivo = getTamanhoArquivoFormatado(caminho);
        // Id 0 marks a file for every notification; any other id marks a file only for that
        // entity, as the test below expects.
        a.idEntidade = entidade;
        return a;
    }

    QTemporaryDir pasta;
    std::unique_ptr<ui::DialogScript> script;
};

TEST_F(FilaTest, CadaDestinatarioComSuasTagsEOsAnexosQueLheCabem)
{
    // The explicit size of 17 keeps the embedded zero byte, the byte after it and the literal's
    // terminating zero, all of which a C-string constructor would cut off.
    const QString todos = arquivo(QStringLiteral("COTACAO.PDF"), QByteArray("%PDF-1.4 todos\0\xff", 17));
    const QString so10 = arquivo(QStringLiteral("DESENHO.DWG"), QByteArray("desenho da peça"));
    TListaNotificacoes lista;
    lista.push_back(notificacao(10, QStringLiteral("ANA")));
    lista.push_back(notificacao(20, QStringLiteral("BRUNO")));
    for (auto &n : lista) {
        // Both notifications get both files, so the queue itself must leave the drawing out for
        // entity 20.
        n->ListaAnexos << anexo(todos, 0) << anexo(so10, 10);
    }

    EXPECT_TRUE(EnfileiraNotificacoes(lista));
    EXPECT_TRUE(script->messages().empty());

    // Subject and message come back with tags replaced, along with status 0, type E and a creating
    // user equal to the session user.
    EXPECT_EQ(scalar("select string_agg(concat_ws('|', chave, assunto, mensagem, enviado, tipo, tabela, "
                     "id_processo_notificacao, codigo_empresa, usuario_criacao = upper(session_user)), E'\\n' "
                     "order by chave) from norta.notificacao")
                  .toString(),
              QStringLiteral("10|Cotação 2026/15|Prezado ANA, anexos: COTACAO.PDF; DESENHO.DWG.|0|E|"
                             "NORTA_MAT.PROCESSO_COMPRA|2|1|t\n"
                             "20|Cotação 2026/15|Prezado BRUNO, anexos: COTACAO.PDF.|0|E|"
                             "NORTA_MAT.PROCESSO_COMPRA|2|1|t"));
    // Contents are compared as hex so that the binary bytes are checked exactly.
    EXPECT_EQ(scalar("select string_agg(concat(n.chave, ':', a.nome_arquivo, ':', encode(a.anexo, 'hex')), ',' "
                     "order by n.chave, a.nome_arquivo) from norta.notificacao n "
                     "join norta.notificacao_anexo a on a.id_notificacao = n.id_notificacao")
                  .toString(),
              QStringLiteral("10:COTACAO.PDF:%1,10:DESENHO.DWG:%2,20:COTACAO.PDF:%1")
                  .arg(QString::fromLatin1(QByteArray("%PDF-1.4 todos\0\xff", 17).toHex()),
                       QString::fromLatin1(QByteArray("desenho da peça").toHex())));
}

TEST_F(FilaTest, AnexoQueFalhaNaoDeixaNotificacaoPelaMetade)
{
    const QString bom = arquivo(QStringLiteral("COTACAO.PDF"), "pdf");
    TListaNotificacoes lista;
    lista.push_back(notificacao(10, QStringLiteral("ANA")));
    lista.push_back(notificacao(20, QStringLiteral("BRUNO")));
    // The second file of entity 10 does not exist, so its attachment fails after the first one was
    // written.
    lista[0]->ListaAnexos << anexo(bom, 0) << anexo(pasta.filePath(QStringLiteral("SUMIU.PDF")), 0);
    lista[1]->ListaAnexos << anexo(bom, 0);

    // One error names the missing file; queueing goes on with the next notification and the call
    // reports false.
    EXPECT_FALSE(EnfileiraNotificacoes(lista));

    ASSERT_EQ(script->messages().size(), 1u);
    EXPECT_EQ(script->messages()[0].type, ui::MsgType::Error);
    EXPECT_TRUE(script->messages()[0].text.startsWith(QStringLiteral("Erro ao gerar Anexo Notificação. Erro: ")))
        << script->messages()[0].text.toStdString();
    EXPECT_TRUE(script->messages()[0].text.contains(QStringLiteral("SUMIU.PDF")));
    // Entity 10's notification is gone with its first file; entity 20's went whole.
    EXPECT_EQ(scalar("select string_agg(concat(n.chave, ':', (select count(*) from norta.notificacao_anexo a "
                     "where a.id_notificacao = n.id_notificacao)), ',') from norta.notificacao n")
                  .toString(),
              QStringLiteral("20:1"));
}

TEST_F(FilaTest, NotificacaoRecusadaPeloServidorMostraOErroESegue)
{
    TListaNotificacoes lista;
    lista.push_back(notificacao(10, QStringLiteral("ANA")));
    lista.push_back(notificacao(20, QStringLiteral("BRUNO")));
    // Only entity 10 lacks a sender, so entity 20 is still queued and a single error is shown.
    lista[0]->remetente = QVariant();   // the queue refuses a message without sender

    EXPECT_FALSE(EnfileiraNotificacoes(lista));

    ASSERT_EQ(script->messages().size(), 1u);
    EXPECT_TRUE(script->messages()[0].text.startsWith(QStringLiteral("Erro ao gerar Notificação. Erro: ")));
    EXPECT_EQ(scalar("select string_agg(chave, ',') from norta.notificacao").toString(), QStringLiteral("20"));
}

} // namespace
