/*
 * Tests the purchase quotation detail window's invitation and proposal sending through
 * DetalheFixture. Each test rewrites participant rows and company parameters with execAdmin, opens
 * the Parada process with abre, and finds each participant's widgets by their numeric name suffix.
 * It then clicks or inspects them and reads the database back through participante and scalar. A
 * window opened by a click is caught by a handler registered on script before that click. tipos
 * also clears enviou_proposta, so any test expecting that flag to change calls tipos first.
 */
#include "DetalheFixture.h"
#include "U_CotacaoCompra.h"
#include "U_CotacaoCompraDetalhe.h"
#include "U_Notify.h"
#include "U_Preview.h"

#include <db/DataSet.h>
#include <ui/Dialogs.h>

#include <QComboBox>
#include <QFileInfo>
#include <QLabel>
#include <QToolButton>

// Invitations on the demo process still being quoted by seven participants (1, 5, 6 and 7
// closed; 2, 3 and 4 open): the send type of each participant, one invitation by print or
// e-mail, and the invitations of every open participant at once.

namespace {

// Description handed to idCotacao to find the process id that scopes every query here.
const QString Parada = QString::fromUtf8("MATERIAIS PARA A PARADA PROGRAMADA DE MANUTENÇÃO");

} // namespace

class ConvitesTest : public DetalheFixture {
protected:
    // Send types of the participants by column ("E", "I", "W", or empty for none).
    void tipos(const QStringList &porColuna)
    {
        // k is the 1-based ordem matching list index k-1, so {"E", "W"} sets ordem 1 to 'E' and
        // ordem 2 to 'W' and leaves later participants untouched; an empty entry becomes an
        // unquoted SQL null, and others are wrapped in single quotes.
        for (int k = 1; k <= porColuna.size(); ++k)
            execAdmin(QStringLiteral("update norta_mat.cotacao_compra_fornecedor set formato_envio = %1, "
                                     "enviou_proposta = 0 where id_cotacao_compra = %2 and ordem = %3")
                          .arg(porColuna[k - 1].isEmpty() ? QStringLiteral("null") : u'\'' + porColuna[k - 1] + u'\'',
                               idCotacao(Parada))
                          .arg(k));
    }
    QVariant participante(int k, const QString &coluna)
    {
        // coluna is spliced into the select list, so callers may pass a parenthesised correlated
        // subquery as well as a plain column name.
        return scalar(QStringLiteral("select %1 from norta_mat.cotacao_compra_fornecedor where id_cotacao_compra = %2 "
                                     "and ordem = %3").arg(coluna, idCotacao(Parada)).arg(k));
    }
    template <typename T> T *componente(TF_CotacaoCompraDetalhe *d, const QString &nome)
    {
        T *c = d->BuscaComponenteFornecedor<T>(nome);
        // EXPECT rather than ASSERT, so a missing widget records a failure naming it and returns
        // nullptr instead of ending the helper; callers that must dereference guard with
        // ASSERT_NE.
        EXPECT_NE(c, nullptr) << nome.toStdString();
        return c;
    }
    // The entities the notification window was given, read while it is up.
    void aoNotificar(const std::function<void(TF_Notify *)> &olha)
    {
        // The handler returns 0 as the modal result; olha runs only when the cast succeeds, so a
        // wrong window type fails the test instead of dereferencing null.
        script->modal([olha](QWidget *f) {
            auto *n = qobject_cast<TF_Notify *>(f);
            EXPECT_NE(n, nullptr) << "the notification window did not open";
            if (n) olha(n);
            return 0;
        });
    }
};

TEST_F(ConvitesTest, TheWebLineIsOfferedOnlyWhenTheCompanyUsesTheWebProcess)
{
    // Each case pairs the company's web setting with the expected combo lines, selected line,
    // button caption and the visibility of the attachment-format and payment-term widgets for
    // participant 2.
    struct Caso {
        const char *nome;
        int web;
        QStringList linhas;
        QString atual;
        QString botao;
        bool formato, prazo;
    };
    const Caso casos[] = {
        {"web process", 1, {"Impresso", "E-Mail", "Web"}, "Web", "Enviar Convite", false, false},
        {"no web process", 0, {"Impresso", "E-Mail"}, "E-Mail", "Enviar Proposta", true, true},
    };
    // Participant 2 is set to 'W'; with the web process off the case expects its combo to show
    // E-Mail, since no Web line exists.
    tipos({"E", "W"});
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        // Changed before each abre so the window opened next sees the new setting.
        execAdmin(QStringLiteral("update norta_mat.parametro_materiais set utiliza_processo_web = %1 where codigo_empresa = 1")
                      .arg(c.web));
        abre(Parada, [&](TF_CotacaoCompraDetalhe *d) {
            auto *combo = componente<QComboBox>(d, "ComboProposta_2");
            ASSERT_NE(combo, nullptr);
            QStringList linhas;
            for (int i = 0; i < combo->count(); ++i) linhas << combo->itemText(i);
            EXPECT_EQ(linhas, c.linhas);
            EXPECT_EQ(combo->currentText(), c.atual);
            EXPECT_EQ(componente<QToolButton>(d, "btnEnviarProposta_2")->text(), c.botao);
            EXPECT_EQ(componente<QWidget>(d, "cmbFormatoAnexo_2")->isVisibleTo(d), c.formato);
            EXPECT_EQ(componente<QWidget>(d, "btnCadastroPrazoPagamento_2")->isVisibleTo(d), c.prazo);
            // Participant 1's "E" is e-mail either way.
            EXPECT_EQ(componente<QComboBox>(d, "ComboProposta_1")->currentText(), "E-Mail");
        });
    }
}

TEST_F(ConvitesTest, AnEMailedProposalAttachesTheFileTheTagNames)
{
    struct Caso {
        int formato;
        QString arquivo;
    };
    // The spreadsheet engine writes Office Open XML, so the name says so.
    const Caso casos[] = {{0, "COTACAO.PDF"}, {1, "COTACAO.XLSX"}};
    tipos({"E", "E", "E", "E"});
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.arquivo.toStdString());
        abre(Parada, [&](TF_CotacaoCompraDetalhe *d) {
            auto *formato = componente<QComboBox>(d, "cmbFormatoAnexo_3");
            ASSERT_NE(formato, nullptr);
            // Chosen before the click so the attachment generated on sending follows this format.
            formato->setCurrentIndex(c.formato);
            bool viu = false;
            aoNotificar([&](TF_Notify *n) {
                viu = true;
                ASSERT_EQ(n->ListaEntidades.size(), 1);
                const auto &e = n->ListaEntidades.front();
                // The expected entity comes from a correlated subquery mapping participant 3's
                // supplier code to that supplier's id_entidade.
                EXPECT_EQ(e->idEntidade.toString(), participante(3, "(select id_entidade from norta_mat.fornecedor f where "
                                                                    "f.codigo_fornecedor = cotacao_compra_fornecedor.codigo_fornecedor)")
                                                        .toString());
                ASSERT_FALSE(e->ListaTags.isEmpty());
                EXPECT_EQ(e->ListaTags.front().variavel.toString(), "<LISTA_ANEXO>");
                EXPECT_EQ(e->ListaTags.front().valor.toString(), c.arquivo);
                QStringList nomes;
                for (const TTag &t : e->ListaTags) nomes << t.variavel.toString();
                // The full tag list in order; for a proposal <LISTA_ANEXO> leads and carries the
                // attachment file name.
                EXPECT_EQ(nomes, (QStringList{"<LISTA_ANEXO>", "<LINK_COTACAO>", "<NUMERO_PROCESSO>", "<NUMERO_ORDEM_COMPRA>",
                                              "<NOME_COMPRADOR>", "<E_MAIL_COMPRADOR>", "<RAZAO_SOCIAL_EMPRESA>",
                                              "<ENDERECO_EMPRESA>", "<FONE_EMPRESA>", "<RAZAO_SOCIAL_FORNECEDOR>",
                                              "<NOME_VENDEDOR>"}));
                ASSERT_EQ(n->listaAnexos.size(), 1);
                EXPECT_EQ(n->listaAnexos.front().nomeArquivo.toString(), c.arquivo);
                // The attachment must exist on disk with more than 1000 bytes, not only be named.
                const QFileInfo arquivo(n->listaAnexos.front().caminhoArquivo.toString());
                EXPECT_TRUE(arquivo.exists());
                EXPECT_GT(arquivo.size(), 1000);
            });
            componente<QToolButton>(d, "btnEnviarProposta_3")->click();
            EXPECT_TRUE(viu);
        });
        // Checked after the window closes; the case sets enviou_proposta to 1, so tipos runs again
        // to clear it for the next case.
        EXPECT_EQ(participante(3, "enviou_proposta").toInt(), 1);
        tipos({"E", "E", "E", "E"});
    }
}

TEST_F(ConvitesTest, InvitationsGoToTheOpenParticipantsSentByMail)
{
    struct Caso {
        const char *nome;
        QStringList tipos;           // participants 1..4; 1 is closed
        QList<int> destinatarios;    // columns
    };
    const Caso casos[] = {
        {"two by mail, one printed, one closed", {"E", "E", "E", "I"}, {2, 3}},
        {"none qualifies", {"E", "I", "I", "I"}, {}},
    };
    // Web process off so only the 'E' and 'I' types decide who qualifies.
    execAdmin("update norta_mat.parametro_materiais set utiliza_processo_web = 0 where codigo_empresa = 1");
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        tipos(c.tipos);
        abre(Parada, [&](TF_CotacaoCompraDetalhe *d) {
            bool viu = false;
            // With no recipients no notification window is expected, so no handler is registered
            // and a warning message is checked instead.
            if (!c.destinatarios.isEmpty())
                aoNotificar([&](TF_Notify *n) {
                    viu = true;
                    QStringList ids, esperados;
                    for (const auto &e : n->ListaEntidades) ids << e->idEntidade.toString();
                    for (int k : c.destinatarios)
                        esperados << participante(k, "(select id_entidade from norta_mat.fornecedor f where "
                                                     "f.codigo_fornecedor = cotacao_compra_fornecedor.codigo_fornecedor)")
                                         .toString();
                    // Participant 1 is closed, so despite its 'E' it is left out; with
                    // {"E","E","E","I"} only columns 2 and 3 remain, in that order.
                    EXPECT_EQ(ids, esperados);
                    EXPECT_EQ(n->qryDestinatario->recordCount(), c.destinatarios.size());
                    EXPECT_TRUE(n->listaAnexos.isEmpty());
                    for (const auto &e : n->ListaEntidades) {
                        // For invitations <LINK_COTACAO> is the last tag of each entity, and no
                        // file is attached.
                        EXPECT_EQ(e->ListaTags.back().variavel.toString(), "<LINK_COTACAO>");
                        EXPECT_EQ(e->ListaTags.back().valor.toString(), "https://cotacao.norta.example");
                    }
                });
            // Cleared so lastMessage reflects only this click.
            script->clearMessages();
            d->b_EnviarConvite->click();
            EXPECT_EQ(viu, !c.destinatarios.isEmpty());
            if (c.destinatarios.isEmpty()) {
                EXPECT_EQ(script->lastMessage().text, QString::fromUtf8("ATENÇÃO: Não existe(m) Fornecedor(es) Selecionado(s)."));
                EXPECT_EQ(script->lastMessage().type, ui::MsgType::Warning);
            }
        });
        // Sending invitations to all marks nobody as invited.
        EXPECT_EQ(scalar(QStringLiteral("select count(*) from norta_mat.cotacao_compra_fornecedor where "
                                        "id_cotacao_compra = %1 and ordem <= 4 and enviou_proposta = 1").arg(idCotacao(Parada)))
                      .toInt(),
                  0);
    }
}

TEST_F(ConvitesTest, APrintedProposalMarksTheParticipantInvitedAndTheSupplierSentByForm)
{
    // Participant 4 prints; its supplier's preferred form is set to 'W' so the change to 'F' after
    // printing is visible.
    tipos({"E", "E", "E", "I"});
    const QString fornecedor = participante(4, "codigo_fornecedor").toString();
    execAdmin("update norta_mat.fornecedor set forma_envio_cotacao = 'W' where codigo_fornecedor = " + fornecedor);
    abre(Parada, [&](TF_CotacaoCompraDetalhe *d) {
        auto *img = componente<QLabel>(d, "imgFornecedor_4");
        ASSERT_NE(img, nullptr);
        // Before sending, the status image is empty.
        EXPECT_TRUE(img->pixmap().isNull());
        EXPECT_EQ(componente<QToolButton>(d, "btnEnviarProposta_4")->text(), "Imprimir Proposta");
        bool viu = false;
        script->modal([&](QWidget *f) {
            auto *p = qobject_cast<TF_Preview *>(f);
            EXPECT_NE(p, nullptr) << "the preview did not open";
            // viu is true only when the modal was the preview window.
            viu = p != nullptr;
            return 0;
        });
        componente<QToolButton>(d, "btnEnviarProposta_4")->click();
        EXPECT_TRUE(viu);
        // After printing the image is set and takes the tooltip of d->ImageCotacaoAmarelo.
        EXPECT_FALSE(img->pixmap().isNull());
        EXPECT_EQ(img->toolTip(), d->ImageCotacaoAmarelo->toolTip());
    });
    EXPECT_EQ(participante(4, "enviou_proposta").toInt(), 1);
    EXPECT_EQ(participante(4, "formato_envio").toString(), "I");
    // Printing records the send, keeps the participant's 'I', and overwrites the supplier's
    // preferred form with 'F'.
    EXPECT_EQ(scalar("select forma_envio_cotacao from norta_mat.fornecedor where codigo_fornecedor = " + fornecedor).toString(),
              "F");
}

TEST_F(ConvitesTest, ChoosingASendTypeKeepsItWithTheParticipant)
{
    tipos({"E", "E", "E", "I"});
    abre(Parada, [&](TF_CotacaoCompraDetalhe *d) {
        auto *combo = componente<QComboBox>(d, "ComboProposta_3");
        ASSERT_NE(combo, nullptr);
        // Index 0 is the Impresso line, first in the combo order checked above.
        combo->setCurrentIndex(0);
        // setCurrentIndex alone does not emit activated in Qt, so the signal is emitted by hand to
        // run the handler that stores the choice.
        emit combo->activated(0);
        EXPECT_EQ(componente<QToolButton>(d, "btnEnviarProposta_3")->text(), "Imprimir Proposta");
        EXPECT_FALSE(componente<QWidget>(d, "cmbFormatoAnexo_3")->isVisibleTo(d));
    });
    // Read after the window closes, showing the choice was saved to the participant row.
    EXPECT_EQ(participante(3, "formato_envio").toString(), "I");
}
