/*
 * Drives the winner button of the "Pronto" demo process's detail window through the scripted
 * dialogs. Yes writes the winners and moves the buttons into the closing stage, No changes
 * nothing, and a second Yes clears the winners and moves back. The refusal cases prepare a
 * conflicting state through execAdmin after the window opened, then expect a message or a single
 * captured error with nothing written. vencedores(), ordens() and situacao() read the results
 * straight from the tables rather than from the window.
 */
#include "DetalheFixture.h"
#include "U_CotacaoCompra.h"
#include "U_CotacaoCompraDetalhe.h"

#include <db/DataSet.h>
#include <ui/Controls.h>
#include <ui/DBControls.h>
#include <ui/Dialogs.h>

#include <QApplication>
#include <QDate>
#include <QTabBar>
#include <QToolButton>

// Winners, the closing into orders and the closing dialog, on the demo processes: one ready
// for winners (three closed participants, one in dollars), one closed into two orders whose
// second one's instalments lack a cent.

namespace {

const QString Pronto = QString::fromUtf8("PRODUTOS DE COPA E HIGIENE - REPOSIÇÃO DO REFEITÓRIO");
const QString Fechado = QString::fromUtf8("SINALIZAÇÃO E CAMPANHA DE SEGURANÇA - BANNERS E FOLDERS");
const QString Fim = QString::fromUtf8("Por favor, saia e entre novamente neste Processo de Compra para Atualizar sua tela! ");

} // namespace

class VencedoresTest : public DetalheFixture {
protected:
    int vencedores(const QString &descricao)
    {
        // Counts item rows flagged vencedor = 1 across every participant of the process's
        // quotation.
        return scalar(QStringLiteral("select count(*) from norta_mat.cotacao_compra_material cm "
                                     "join norta_mat.cotacao_compra_fornecedor cf using (id_cotacao_compra_fornecedor) "
                                     "where cf.id_cotacao_compra = %1 and cm.vencedor = 1").arg(idCotacao(descricao)))
            .toInt();
    }
    int ordens(const QString &descricao)
    {
        return scalar(QStringLiteral("select count(*) from norta_mat.ordem_compra o join norta_mat.processo_compra p "
                                     "using (ano_processo, numero_processo) where p.descricao = '%1'").arg(descricao))
            .toInt();
    }
    QString situacao(const QString &descricao)
    {
        return scalar(QStringLiteral("select concat(situacao, resumo_situacao) from norta_mat.processo_compra "
                                     "where descricao = '%1'").arg(descricao)).toString();
    }
};

TEST_F(VencedoresTest, DeterminingAndClearingTheWinnersMovesTheScreenBetweenStages)
{
    abre(Pronto, [&](TF_CotacaoCompraDetalhe *d) {
        ASSERT_TRUE(d->b_vencedor->isEnabled());
        script->answer(ui::Answer::No);
        d->b_vencedor->click();
        EXPECT_EQ(vencedores(Pronto), 0);

        script->answer(ui::Answer::Yes);
        d->b_vencedor->click();
        EXPECT_EQ(script->lastMessage().text, QString::fromUtf8("Deseja apurar o vencedor deste processo de compra ?"));
        // With the demo data, five item rows end up flagged as winners.
        EXPECT_EQ(vencedores(Pronto), 5);
        // The caption switches between "&Obter Vencedor" and "Limpar Venced&or", so it shows which
        // stage the window is in.
        EXPECT_EQ(d->b_vencedor->text(), QStringLiteral("Limpar Venced&or"));
        EXPECT_TRUE(d->b_FecharCotacao->isEnabled());
        EXPECT_FALSE(d->b_EnviarConvite->isEnabled());
        EXPECT_FALSE(d->btnAdicionaFornecedor->isEnabled());
        EXPECT_FALSE(d->BuscaComponenteFornecedor<QWidget>(QStringLiteral("btnEncerrarCotacao_1"))->isEnabled());
        EXPECT_TRUE(d->BuscaComponenteFornecedor<QWidget>(QStringLiteral("btnVencedor_2"))->isEnabled());
        // Every item shows its winner.
        for (d->Q_Material->first(); !d->Q_Material->eof(); d->Q_Material->next())
            EXPECT_GT(d->Q_Material->fieldByName(QStringLiteral("vencedor"))->asInteger(), 0);

        script->answer(ui::Answer::Yes);
        d->b_vencedor->click();
        EXPECT_EQ(vencedores(Pronto), 0);
        EXPECT_EQ(d->b_vencedor->text(), QStringLiteral("&Obter Vencedor"));
        EXPECT_FALSE(d->b_FecharCotacao->isEnabled());
        EXPECT_TRUE(d->b_EnviarConvite->isEnabled());
        EXPECT_TRUE(d->BuscaComponenteFornecedor<QWidget>(QStringLiteral("btnEncerrarCotacao_1"))->isEnabled());
    });
}

TEST_F(VencedoresTest, RefusalsBeforeTheWinnersChangeNothing)
{
    const QString id = idCotacao(Pronto);
    struct Caso {
        const char *nome;
        QString preparo;      // run after the window opened
        QString desfaz;
        QString mensagem;     // the message shown, or the error raised
        bool erro;
    };
    // erro true means the text is raised and caught in erros; false means it is shown as a message
    // through the script.
    const Caso casos[] = {
        {"participant reopened by another buyer",
         QStringLiteral("update norta_mat.cotacao_compra_fornecedor set encerrada = 0 where id_cotacao_compra = %1 "
                        "and ordem = 3").arg(id),
         QStringLiteral("update norta_mat.cotacao_compra_fornecedor set encerrada = 1 where id_cotacao_compra = %1").arg(id),
         QStringLiteral("Os participantes (HIDROTEC) ainda não encerraram a cotação !"), false},
        // 800 and 1200 with two participants counted (the third has no total): the band of
        // 1000.01 to 5000 asks for 3.
        {"participant band",
         QStringLiteral("insert into norta_mat.parametro_cotacao_participante (id_parametro_materiais, valor_inicial, "
                        "valor_final, quantidade_participante) select id_parametro_materiais, f.i, f.f, f.q from "
                        "norta_mat.parametro_materiais, (values (0, 1000, 2), (1000.01, 5000, 3)) f(i, f, q) "
                        "where codigo_empresa = 1; "
                        "update norta_mat.cotacao_compra_fornecedor set valor_total = case ordem when 1 then 800 "
                        "when 2 then 1200 end where id_cotacao_compra = %1").arg(id),
         QString(),
         QString::fromUtf8("ATENÇÃO. De acordo com o valor das cotações deste processo será necessário haver 3 fornecedores "
                           "participantes. Por favor, adicione mais participantes ao processo para prosseguir"),
         true},
        {"item typed by nobody",
         QStringLiteral("update norta_mat.cotacao_compra_material set valor_total = 0 where codigo_material = 1060 and "
                        "id_cotacao_compra_fornecedor in (select id_cotacao_compra_fornecedor from "
                        "norta_mat.cotacao_compra_fornecedor where id_cotacao_compra = %1)").arg(id),
         QString(), QString::fromUtf8("ATENÇÃO: Não foi digitado valor em nenhuma cotação para o material AÇÚCAR REFINADO 1KG."),
         false},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        abre(Pronto, [&](TF_CotacaoCompraDetalhe *d) {
            // preparo is split on "; ", so a preparation with several statements runs them one at
            // a time.
            for (const QString &comando : c.preparo.split(QStringLiteral("; "))) execAdmin(comando);
            script->answer(ui::Answer::Yes);
            d->b_vencedor->click();
            if (c.erro) {
                // takeFirst empties erros again, so the next case starts with no error.
                ASSERT_EQ(erros.size(), 1);
                EXPECT_EQ(erros.takeFirst(), c.mensagem);
            } else {
                EXPECT_EQ(script->lastMessage().text, c.mensagem);
            }
            EXPECT_EQ(vencedores(Pronto), 0);
            EXPECT_EQ(d->b_vencedor->text(), QStringLiteral("&Obter Vencedor"));
        });
        // Only the reopening is undone here; it sets encerrada back to 1 for every participant of
        // the quotation.
        if (!c.desfaz.isEmpty()) execAdmin(c.desfaz);
    }
}

TEST_F(VencedoresTest, AnItemNoHomologatedParticipantMayWinIsNamedAndNothingIsDetermined)
{
    // Only HIDROTEC is homologated; without it, nobody may win the tracked coffee.
    execAdmin("delete from norta_mat.brc_homolog_fornecedor where codigo_fornecedor = 7");
    // Gives material 1059 a BRC material type, which makes it a tracked item; FItensRastreados > 0
    // shows the window counted it.
    execAdmin("update norta_mat.material set id_tipo_material_brc = 3 where codigo_material = 1059");
    abre(Pronto, [&](TF_CotacaoCompraDetalhe *d) {
        ASSERT_GT(d->FItensRastreados, 0);
        script->answer(ui::Answer::Yes);
        d->b_vencedor->click();
        ASSERT_EQ(erros.size(), 1);
        // The error names the material code and description that has no participant with a current
        // BRC homologation.
        EXPECT_EQ(erros.takeFirst(),
                  QString::fromUtf8("ATENÇÃO. Não foi possível obter o Vendedor para o Material (1059-CAFÉ TORRADO E MOÍDO "
                                    "500G, não há fornecedor(es) informado(s) com homologação BRC Vigente."));
        EXPECT_EQ(vencedores(Pronto), 0);
        EXPECT_EQ(d->b_vencedor->text(), QStringLiteral("&Obter Vencedor"));
    });
}
