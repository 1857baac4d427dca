/*
 * Tests the detail window where the buyer types each participant's quote for a process. abre opens
 * the window on a process by its description and runs the checks inside it. The helpers read and
 * write norta_mat.cotacao_compra_material for the participant in column k, and campo reaches the
 * item query's fields, where a suffix _k marks participant k's copy of a column. Each test edits a
 * row of Q_Material, posts it and then checks the computed totals, the ideal-value columns, the
 * messages captured by the dialog script and what was stored. A post leaves the changed
 * participant's query (fornecedor(k)) in edit with its new total, so the tests cancel those
 * queries before the window closes.
 */
#include "DetalheFixture.h"
#include "U_CotacaoCompra.h"
#include "U_CotacaoCompraDetalhe.h"
#include "U_CotacaoCompraDetalheJustificativa.h"

#include "C_PesquisaGlobal2.h"
#include "Globais.h"

#include <db/DataSet.h>
#include <db/Error.h>
#include <ui/Controls.h>
#include <ui/DBControls.h>
#include <ui/Dialogs.h>
#include <ui/Grid.h>
#include <ui/GridColumn.h>
#include <ui/Guard.h>

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>
#include <QToolButton>
#include <functional>

using ui::Answer;
using ui::MsgType;

namespace {

// Process descriptions; idCotacao and the helpers below find each process by them.
const QString Q1 = QString::fromUtf8("ÓLEO HIDRÁULICO E GRAXA PARA AS PRENSAS");
const QString Q3 = QString::fromUtf8("MATERIAL DE EXPEDIÇÃO - FITAS, CAIXAS E ETIQUETAS");

// Materials of Q3 (participants 1 and 2 closed, 3 open and quoting in dollars).
constexpr int Caixa = 1018;     // 500 UN
constexpr int Etiqueta = 1033;  // 40 RL
// A box of 36 rolls means 10 boxes make the 360 rolls asked for, which the conversion test relies
// on.
constexpr int Fita = 1019;      // 360 RL asked for in boxes of 36
// Of Q1 (one open participant, AÇOFORTE, whose contract prices the oil).
constexpr int Oleo = 1014;
constexpr int Graxa = 1015;

// Information shown when a row is posted after the items already have winners.
const QString Encerrada = QString::fromUtf8("Não é possível alterar os dados, a cotação está encerrada!");

} // namespace

// The demo buyer typing quotes into the detail window of the demo processes of company 1.
class LancamentoTest : public DetalheFixture {
protected:
    // A failed case's typed row is not wanted by the closing.
    void abre(const QString &descricao, const std::function<void(TF_CotacaoCompraDetalhe *)> &dentro)
    {
        DetalheFixture::abre(descricao, dentro, true);
    }

    // The participant row in column k of a process.
    QString idParticipante(const QString &descricao, int k)
    {
        // A participant's column in the grid matches its ordem in cotacao_compra_fornecedor, so k
        // = 3 is the third participant of the process.
        return scalar(QStringLiteral("select id_cotacao_compra_fornecedor from norta_mat.cotacao_compra_fornecedor "
                                     "where id_cotacao_compra = %1 and ordem = %2").arg(idCotacao(descricao)).arg(k))
            .toString();
    }
    // A column of participant k's stored quote.
    QVariant cotacao(const QString &descricao, int k, int material, const QString &coluna)
    {
        return scalar(QStringLiteral("select %1 from norta_mat.cotacao_compra_material "
                                     "where id_cotacao_compra_fornecedor = %2 and codigo_material = %3")
                          .arg(coluna, idParticipante(descricao, k)).arg(material));
    }
    void atualizaCotacao(const QString &descricao, int k, int material, const QString &set)
    {
        exec(QStringLiteral("update norta_mat.cotacao_compra_material set %1 "
                            "where id_cotacao_compra_fornecedor = %2 and codigo_material = %3")
                 .arg(set, idParticipante(descricao, k)).arg(material));
    }

    // k = 0 gives a column shared by all participants, such as menor_valor; otherwise name_k, e.g.
    // campo("valor_unitario", 3) is valor_unitario_3.
    db::Field *campo(const QString &nome, int k = 0)
    {
        return d->Q_Material->fieldByName(k ? QStringLiteral("%1_%2").arg(nome).arg(k) : nome);
    }
    // Puts the item query on a material and in edit, as typing into a cell does.
    void edita(int material)
    {
        ASSERT_TRUE(d->Q_Material->locate(QStringLiteral("codigo_material"), {material})) << material;
        // Validation and totals run on post, so the row has to be in edit first.
        d->Q_Material->edit();
    }
    db::DataSet *fornecedor(int k)
    {
        // Each participant has its own query component named Q_Fornecedor_k inside the window.
        return d->BuscaComponenteFornecedor<db::DataSet>(QStringLiteral("Q_Fornecedor_%1").arg(k));
    }
};

TEST_F(LancamentoTest, APostedRowWritesTheTypedQuoteAndTheParticipantsNewTotal)
{
    abre(Q3, [&](TF_CotacaoCompraDetalhe *) {
        // Index 2 is the currency the third participant of Q3 quotes in, read at the process's
        // opening date, the same rate the window uses to convert.
        const double dolar =
            scalar(QStringLiteral("select norta_fin.valor_indice(2, data_abertura) from norta_mat.processo_compra "
                                  "where descricao = '%1'").arg(Q3)).toDouble();
        ASSERT_GT(dolar, 1);
        edita(Etiqueta);
        // The quantity equals the requested one, so the post asks for no justification and the
        // script needs no answer.
        ASSERT_EQ(campo("quantidade_compra", 3)->asFloat(), 40);  // as requested: no justification due
        campo("valor_unitario", 3)->setValue(2.0);
        campo("percentual_icms", 3)->setValue(18);
        campo("valor_imposto", 3)->setValue(5);
        // Typed as "%" and stored as "P" (see the gravadas table).
        campo("tipo_imposto", 3)->setValue("%");
        campo("valor_icms_st", 3)->setValue(1.5);
        campo("valor_desconto", 3)->setValue(3);
        campo("valor_acrescimo", 3)->setValue(0.5);
        campo("prazo_entrega", 3)->setValue(12);
        campo("marca", 3)->setValue("ZEBRA");
        d->Q_Material->post();

        EXPECT_EQ(d->Q_Material->state(), db::DataSetState::Browse);
        EXPECT_TRUE(script->messages().empty()) << script->lastMessage().text.toStdString();
        // 40 x 2.00 + 23 % of it + 1.50 - 3.00 + 0.50
        const double total = 80 + 18.4 + 1.5 - 3 + 0.5;
        EXPECT_NEAR(campo("valor_total", 3)->asFloat(), total, 1e-9);
        EXPECT_NEAR(campo("valor_total_convertido", 3)->asFloat(), total * dolar, 1e-9);

        struct Coluna {
            const char *nome;
            QVariant valor;
        };
        const Coluna gravadas[] = {
            {"quantidade_compra", 40.0}, {"valor_unitario", 2.0},  {"percentual_icms", 18.0},
            {"valor_imposto", 5.0},      {"tipo_imposto", "P"},    {"valor_icms_st", 1.5},
            {"valor_desconto", 3.0},     {"valor_acrescimo", 0.5}, {"prazo_entrega", 12.0},
            {"marca", "ZEBRA"},          {"valor_total", total},   {"codigo_unidade_medida", "RL"},
        };
        for (const Coluna &c : gravadas) {
            SCOPED_TRACE(c.nome);
            const QVariant v = cotacao(Q3, 3, Etiqueta, QLatin1String(c.nome));
            if (c.valor.typeId() == QMetaType::Double) EXPECT_NEAR(v.toDouble(), c.valor.toDouble(), 1e-9);
            else EXPECT_EQ(v.toString(), c.valor.toString());
        }

        // The participant's total follows its stored items: 2 % discount, no freight or addition.
        db::DataSet *f3 = fornecedor(3);
        ASSERT_EQ(f3->fieldValues("desconto").toDouble(), 2);
        ASSERT_EQ(f3->fieldValues("descricao_tipo_desconto").toString(), "%");
        ASSERT_EQ(f3->fieldValues("valor_frete").toDouble(), 0);
        ASSERT_EQ(f3->fieldValues("acrescimo").toDouble(), 0);
        const double itens = scalar("select sum(valor_total) from norta_mat.cotacao_compra_material "
                                    "where id_cotacao_compra_fornecedor = " + idParticipante(Q3, 3)).toDouble();
        EXPECT_EQ(f3->state(), db::DataSetState::Edit);
        // The participant's total is the sum of its stored items less its 2 % discount, e.g. items
        // of 100 give 98.
        EXPECT_NEAR(f3->fieldValues("valor_total").toDouble(), itens * 0.98, 1e-6);
        // The participants this buyer did not change on the row are neither written nor touched.
        for (int k = 1; k <= 2; ++k) {
            SCOPED_TRACE(k);
            EXPECT_EQ(fornecedor(k)->state(), db::DataSetState::Browse);
        }
        f3->cancel();
    });
}

TEST_F(LancamentoTest, ATotalBelowTheLowestBecomesTheIdealValueAndMovesThePercentages)
{
    // One currency, so converted totals are totals; 120, 100 and 150 for the box.
    exec("update norta_mat.cotacao_compra_fornecedor set codigo_moeda = 1 where id_cotacao_compra = " + idCotacao(Q3));
    // 500 boxes at these prices give 120, 100 and 150, so participant 2 holds the lowest total.
    const char *precos[] = {"0.24", "0.20", "0.30"};
    for (int k = 1; k <= 3; ++k)
        atualizaCotacao(Q3, k, Caixa,
                        QStringLiteral("quantidade_compra = 500, valor_unitario = %1, tipo_imposto = 'V', valor_imposto = 0, "
                                       "percentual_icms = 0, valor_icms_st = 0, valor_desconto = 0, valor_acrescimo = 0, "
                                       "valor_total = 500 * %1").arg(QLatin1String(precos[k - 1])));
    abre(Q3, [&](TF_CotacaoCompraDetalhe *) {
        ASSERT_EQ(d->Q_Material->paramByName("converter").asString(), "N");
        edita(Caixa);
        ASSERT_DOUBLE_EQ(campo("menor_valor")->asFloat(), 100);
        const double totalAntes = campo("total_menor_valor")->asFloat();
        // 500 x 0.16 = 80, now below the lowest 100.
        campo("valor_unitario", 3)->setValue(0.16);  // 80
        const qint64 idas = database->roundTrips();
        d->Q_Material->post();
        // The checks with the currency indexes, then the quote written with its participant's
        // items: the ideal value needs no round trip of its own.
        EXPECT_EQ(database->roundTrips() - idas, 2);

        EXPECT_DOUBLE_EQ(campo("valor_total", 3)->asFloat(), 80);
        // The ideal value and its sum across items both drop by 100 - 80 = 20.
        EXPECT_DOUBLE_EQ(campo("menor_valor")->asFloat(), 80);
        EXPECT_NEAR(campo("total_menor_valor")->asFloat(), totalAntes - 20, 1e-9);
        // Each percentage is how far a total sits above the lowest: 120/80 - 1 = 50 % and 100/80 -
        // 1 = 25 %; the lowest one gets 0, not null.
        EXPECT_NEAR(campo("percentual_menor_valor", 1)->asFloat(), 50, 1e-9);
        EXPECT_NEAR(campo("percentual_menor_valor", 2)->asFloat(), 25, 1e-9);
        EXPECT_EQ(campo("percentual_menor_valor", 3)->value().toDouble(), 0);
        EXPECT_FALSE(campo("percentual_menor_valor", 3)->isNull());

        // Back to 0: no total is null-percent, the ideal value stays the lowest non-zero one.
        d->Q_Material->edit();
        // A zero total is left out: the lowest non-zero total is 100 again, participant 1 is
        // 120/100 - 1 = 20 % above it, and participant 3's percentage is null.
        campo("valor_unitario", 3)->setValue(0);
        d->Q_Material->post();
        EXPECT_DOUBLE_EQ(campo("menor_valor")->asFloat(), 100);
        EXPECT_TRUE(campo("percentual_menor_valor", 3)->isNull());
        EXPECT_NEAR(campo("percentual_menor_valor", 1)->asFloat(), 20, 1e-9);
        EXPECT_NEAR(campo("total_menor_valor")->asFloat(), totalAntes, 1e-9);
        for (int k = 1; k <= 3; ++k) fornecedor(k)->cancel();
    });
}

// The index is read once per currency: each participant's total converts by its own
// currency's index, whatever the order the currencies come in.
TEST_F(LancamentoTest, EachParticipantsTotalConvertsByItsOwnCurrencysIndex)
{
    const double dolar =
        scalar(QStringLiteral("select norta_fin.valor_indice(2, data_abertura) from norta_mat.processo_compra "
                              "where descricao = '%1'").arg(Q3)).toDouble();
    ASSERT_GT(dolar, 1);
    // Currency codes for participants 1 to 3 in each pass, with the dollar (2) first, last, mixed
    // and alone.
    const std::vector<std::vector<int>> ordens = {{2, 1, 2}, {1, 2, 1}, {1, 1, 2}, {2, 2, 2}};
    for (const std::vector<int> &moedas : ordens) {
        SCOPED_TRACE(::testing::PrintToString(moedas));
        for (int k = 1; k <= 3; ++k)
            exec(QStringLiteral("update norta_mat.cotacao_compra_fornecedor set codigo_moeda = %1 "
                                "where id_cotacao_compra_fornecedor = %2")
                     .arg(moedas[size_t(k - 1)]).arg(idParticipante(Q3, k)));
        abre(Q3, [&](TF_CotacaoCompraDetalhe *) {
            // One currency for all: nothing converts.
            const bool converte = moedas != std::vector<int>{2, 2, 2};
            ASSERT_EQ(d->Q_Material->paramByName("converter").asString(), converte ? "S" : "N");
            edita(Caixa);
            campo("valor_unitario", 3)->setValue(0.25);
            d->Q_Material->post();
            ASSERT_EQ(d->Q_Material->state(), db::DataSetState::Browse);
            for (int k = 1; k <= 3; ++k) {
                SCOPED_TRACE(k);
                const double total = campo("valor_total", k)->asFloat();
                ASSERT_GT(total, 0);
                EXPECT_NEAR(campo("valor_total_convertido", k)->asFloat(),
                            total * (converte && moedas[size_t(k - 1)] == 2 ? dolar : 1), 1e-9);
            }
            fornecedor(3)->cancel();
        });
    }
}

TEST_F(LancamentoTest, AnInvalidRowIsRefusedAndKeepsWhatWasTyped)
{
    struct Caso {
        const char *nome;
        QString preparo;                 // SQL run before opening
        int material;
        std::function<void()> digita;
        QString mensagem;
        int grade;                       // participant whose grid takes the focus (0: none)
    };
    // Gives the box a BRC type so that it counts as tracked, which the two mixing cases rely on.
    const QString brcUmaCaixa = QStringLiteral("update norta_mat.material set id_tipo_material_brc = 2 "
                                               "where codigo_material = %1").arg(Caixa);
    // Each case types a price plus one bad value, expects the post to abort with exactly one
    // error, and checks that the row stays in edit with what was typed.
    const Caso casos[] = {
        {"tax type", {}, Etiqueta, [this] { campo("tipo_imposto", 3)->setValue("X"); },
         QString::fromUtf8("Tipo imposto inválido. Os valores permitidos são \"%\" e \"$\" !"), 0},
        {"unit", {}, Fita, [this] { campo("unidade_compra", 3)->setValue("ZZ"); },
         QString::fromUtf8("A unidade de medida informada não está cadastrada para o material 1019!\r"
                           "Por favor informe uma unidade válida ou cadastre-a no Cadastro de Materiais, aba Compras , "
                           "grupo Conversão de Unidades!"),
         3},
        {"untracked among tracked", brcUmaCaixa, Etiqueta,
         [this] { ASSERT_EQ(d->FItensRastreados, 1); },
         QString::fromUtf8("ATENÇÃO! Já existe(m) item(s) rastreado(s) e não é permitido inserir um item não "
                           "rastreado. Por favor verifique."),
         0},
        // The request dialog keeps the count of a process that had no tracked item yet.
        {"tracked among untracked", brcUmaCaixa, Caixa, [this] { d->FItensRastreados = 0; },
         QString::fromUtf8("ATENÇÃO! Já existe(m) item(s) não rastreado(s) e não é permitido inserir um item "
                           "rastreado. Por favor verifique."),
         0},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        // Run with the admin connection; the change stays for the later cases.
        if (!c.preparo.isEmpty()) execAdmin(c.preparo);
        const QVariant precoGravado = cotacao(Q3, 3, c.material, "valor_unitario");
        abre(Q3, [&](TF_CotacaoCompraDetalhe *) {
            d->activateWindow();
            // The focus check needs the window active, and DBEdit2 holds the focus so a move into
            // the grid can be seen.
            ASSERT_TRUE(QTest::qWaitForWindowActive(d));
            d->DBEdit2->setFocus();
            script->clearMessages();
            edita(c.material);
            campo("valor_unitario", 3)->setValue(7.25);
            c.digita();
            EXPECT_THROW(d->Q_Material->post(), db::Abort);
            ASSERT_EQ(script->messages().size(), 1u);
            EXPECT_EQ(script->lastMessage().text, c.mensagem);
            EXPECT_EQ(script->lastMessage().type, MsgType::Error);
            EXPECT_EQ(d->Q_Material->state(), db::DataSetState::Edit);
            EXPECT_EQ(campo("valor_unitario", 3)->asFloat(), 7.25);
            EXPECT_EQ(cotacao(Q3, 3, c.material, "valor_unitario"), precoGravado);
            // For a bad unit, the focus goes to that participant's grid so the buyer can correct
            // the cell.
            if (c.grade) {
                auto *grade = d->BuscaComponenteFornecedor<QWidget>(QStringLiteral("cxGridFor_%1").arg(c.grade));
                ASSERT_NE(grade, nullptr);
                EXPECT_EQ(QApplication::focusWidget(), grade);
            }
        });
    }

    // Without BRC tracking a mixed process posts.
    execAdmin("update norta_mat.parametro_materiais set utiliza_normativa_brc = 0 where codigo_empresa = 1");
    abre(Q3, [&](TF_CotacaoCompraDetalhe *) {
        EXPECT_EQ(d->FItensRastreados, -1);
        script->clearMessages();
        edita(Etiqueta);
        campo("valor_unitario", 3)->setValue(7.25);
        d->Q_Material->post();
        EXPECT_TRUE(script->messages().empty());
        EXPECT_EQ(cotacao(Q3, 3, Etiqueta, "valor_unitario").toDouble(), 7.25);
        for (int k = 1; k <= 3; ++k) fornecedor(k)->cancel();
    });
}

TEST_F(LancamentoTest, AQuantityOtherThanTheRequestedOneNeedsAJustification)
{
    struct Caso {
        const char *nome;
        bool confirma;
    };
    // The same edit is posted twice, once with the justification confirmed and once with it
    // cancelled.
    for (const Caso c : {Caso{"confirmed", true}, Caso{"cancelled", false}}) {
        SCOPED_TRACE(c.nome);
        const QString texto = QStringLiteral("FORNECEDOR SO TEM 450 EM ESTOQUE");
        atualizaCotacao(Q3, 3, Caixa, "quantidade_compra = 500, justificativa_quantidade = null");
        const double antes = cotacao(Q3, 3, Caixa, "quantidade_compra").toDouble();
        ASSERT_EQ(antes, 500);
        abre(Q3, [&](TF_CotacaoCompraDetalhe *) {
            script->clearMessages();
            edita(Caixa);
            // 450 instead of the 500 requested makes the post show the justification dialog for
            // participant 3.
            campo("quantidade_compra", 3)->setValue(450);
            campo("marca", 3)->setValue("KLABIN");
            bool mostrado = false;
            // The confirmation is asked only when OK is pressed, so the cancelled pass scripts no
            // answer.
            if (c.confirma) script->answer(Answer::Yes);
            script->modal([&](QWidget *f) {
                auto *j = qobject_cast<TF_CotacaoCompraDetalheJustificativa *>(f);
                EXPECT_NE(j, nullptr);
                if (!j) return 0;
                mostrado = true;
                EXPECT_FALSE(j->vencedor);
                // The dialog is given the query of the participant whose quantity changed.
                EXPECT_EQ(j->QueryFornecedor, fornecedor(3));
                j->Memo1->setPlainText(texto);
                (c.confirma ? j->B_OK : j->B_Cancela)->click();
                return j->result();
            });
            d->Q_Material->post();
            EXPECT_TRUE(mostrado);
            EXPECT_EQ(d->Q_Material->state(), db::DataSetState::Browse);
            EXPECT_EQ(campo("marca", 3)->asString(), "KLABIN");
            // Cancelling the justification reverts only the quantity; the rest of the row, such as
            // the brand, is still written.
            EXPECT_EQ(cotacao(Q3, 3, Caixa, "marca").toString(), "KLABIN");
            const double esperada = c.confirma ? 450 : antes;
            EXPECT_EQ(campo("quantidade_compra", 3)->asFloat(), esperada);
            EXPECT_EQ(cotacao(Q3, 3, Caixa, "quantidade_compra").toDouble(), esperada);
            EXPECT_EQ(cotacao(Q3, 3, Caixa, "justificativa_quantidade").toString(), c.confirma ? texto : QString());
            for (int k = 1; k <= 3; ++k) fornecedor(k)->cancel();
            // Read again, as the participants' writing does: the typed quantity is now the one read.
            d->MontaConsultaMateriais();
        });
        if (c.confirma) {
            ASSERT_FALSE(script->messages().empty());
            EXPECT_EQ(script->messages().front().text,
                      QString::fromUtf8("Deseja realmente informar uma quantidade diferente da solicitada do material "
                                        "CAIXA PAPELÃO ONDULADO 40X30X20 ?"));
        }
    }
}

TEST_F(LancamentoTest, AJustifiedQuantityIsNotAskedForAgainByLaterPostsNorByTheClosing)
{
    const QString texto = QStringLiteral("FORNECEDOR SO TEM 450 EM ESTOQUE");
    atualizaCotacao(Q3, 3, Caixa, "quantidade_compra = 500, justificativa_quantidade = null");
    abre(Q3, [&](TF_CotacaoCompraDetalhe *) {
        edita(Caixa);
        campo("quantidade_compra", 3)->setValue(450);
        script->answer(Answer::Yes);
        script->modal([&](QWidget *f) {
            auto *j = static_cast<TF_CotacaoCompraDetalheJustificativa *>(f);
            j->Memo1->setPlainText(texto);
            j->B_OK->click();
            return j->result();
        });
        d->Q_Material->post();
        // The same row posted again: no justification is asked for (an unscripted one fails the test).
        edita(Caixa);
        campo("marca", 3)->setValue("KLABIN");
        d->Q_Material->post();
        EXPECT_FALSE(d->Q_Material->updatesPending());
        for (int k = 1; k <= 3; ++k) fornecedor(k)->cancel();
    });
    EXPECT_EQ(cotacao(Q3, 3, Caixa, "quantidade_compra").toDouble(), 450);
    EXPECT_EQ(cotacao(Q3, 3, Caixa, "marca").toString(), "KLABIN");
    EXPECT_EQ(cotacao(Q3, 3, Caixa, "justificativa_quantidade").toString(), texto);
}

TEST_F(LancamentoTest, AQuantityThatConvertsToTheRequestedOneClearsAnEarlierJustification)
{
    // 12 boxes of 36 rolls were justified; 10 boxes are the 360 rolls asked for.
    atualizaCotacao(Q3, 3, Fita,
                    "codigo_unidade_medida = 'CX', quantidade_compra = 12, justificativa_quantidade = 'DOZE CAIXAS "
                    "FECHADAS DO FORNECEDOR', data_justificativa_qtd = LOCALTIMESTAMP(0), usuario_justificativa_qtd = 'X'");
    abre(Q3, [&](TF_CotacaoCompraDetalhe *) {
        edita(Fita);
        ASSERT_EQ(campo("quantidade_solicitacao")->asFloat(), 360);
        ASSERT_EQ(campo("unidade_compra", 3)->asString(), "CX");
        // 10 boxes x 36 = 360 rolls, the requested amount, so no dialog is shown and the earlier
        // justification is cleared.
        campo("quantidade_compra", 3)->setValue(10);
        d->Q_Material->post();  // an unexpected dialog fails the test through the script
        EXPECT_TRUE(script->messages().empty());
        EXPECT_EQ(cotacao(Q3, 3, Fita, "quantidade_compra").toDouble(), 10);
        for (const char *coluna : {"justificativa_quantidade", "data_justificativa_qtd", "usuario_justificativa_qtd"})
            EXPECT_TRUE(cotacao(Q3, 3, Fita, QLatin1String(coluna)).isNull()) << coluna;
        for (int k = 1; k <= 3; ++k) fornecedor(k)->cancel();
    });
}

TEST_F(LancamentoTest, AContractPriceComesBackWhileTheRestOfTheRowIsWritten)
{
    ASSERT_FALSE(cotacao(Q1, 1, Oleo, "id_contrato_fornecedor_item").isNull());
    ASSERT_TRUE(cotacao(Q1, 1, Graxa, "id_contrato_fornecedor_item").isNull());
    abre(Q1, [&](TF_CotacaoCompraDetalhe *) {
        edita(Oleo);
        const double contrato = campo("valor_unitario", 1)->asFloat();
        // The oil's price comes from participant 1's contract item.
        ASSERT_EQ(contrato, 372);
        campo("valor_unitario", 1)->setValue(999.0);
        campo("marca", 1)->setValue("MOBIL");
        campo("prazo_entrega", 1)->setValue(9);
        d->Q_Material->post();
        // The typed price is refused with one error, but the post goes through with the contract
        // price and the other typed columns.
        ASSERT_EQ(script->messages().size(), 1u);
        EXPECT_EQ(script->lastMessage().text,
                  QString::fromUtf8("Não é possivel alterar o valor do item, pois o mesmo é de origem de um contrato!"));
        EXPECT_EQ(script->lastMessage().type, MsgType::Error);
        EXPECT_EQ(d->Q_Material->state(), db::DataSetState::Browse);
        EXPECT_EQ(campo("valor_unitario", 1)->asFloat(), contrato);
        EXPECT_EQ(cotacao(Q1, 1, Oleo, "valor_unitario").toDouble(), contrato);
        EXPECT_EQ(cotacao(Q1, 1, Oleo, "marca").toString(), "MOBIL");
        EXPECT_EQ(cotacao(Q1, 1, Oleo, "prazo_entrega").toDouble(), 9);
        // The total is the contract price's.
        EXPECT_NEAR(cotacao(Q1, 1, Oleo, "valor_total").toDouble(),
                    campo("quantidade_compra", 1)->asFloat() * contrato, 1e-6);

        // A price without a contract is taken as typed.
        script->clearMessages();
        edita(Graxa);
        campo("valor_unitario", 1)->setValue(512.5);
        d->Q_Material->post();
        EXPECT_TRUE(script->messages().empty());
        EXPECT_EQ(cotacao(Q1, 1, Graxa, "valor_unitario").toDouble(), 512.5);
        fornecedor(1)->cancel();
    });
}

TEST_F(LancamentoTest, AClosedParticipantsColumnsAreReadOnly)
{
    const char *editaveis[] = {"quantidade_compra", "unidade_compra", "valor_unitario", "valor_imposto",
                               "percentual_icms",   "tipo_imposto",   "marca",          "prazo_entrega",
                               "valor_acrescimo",   "valor_desconto", "valor_icms_st"};
    abre(Q3, [&](TF_CotacaoCompraDetalhe *) {
        for (int k = 1; k <= 3; ++k) {
            // Participants 1 and 2 of Q3 are closed and 3 is open, as set up in the demo data.
            const bool fechado = fornecedor(k)->fieldValues("encerrada").toInt() == 1;
            EXPECT_EQ(fechado, k < 3) << k;
            for (const char *nome : editaveis) EXPECT_EQ(campo(nome, k)->readOnly, fechado) << nome << "_" << k;
            // The total column is never read-only, whether the participant is closed or not.
            EXPECT_FALSE(campo("valor_total", k)->readOnly);
        }
        edita(Caixa);
        // Writing into a read-only field throws at once, before any post.
        EXPECT_THROW(campo("valor_unitario", 1)->setValue(1.0), db::DataSetError);
    });
}

// A reopening of the same columns keeps their settings and marks again, from what the
// participants' rows say now, which columns are read-only.
TEST_F(LancamentoTest, AReopeningMarksAgainWhichParticipantsColumnsAreReadOnly)
{
    auto encerra = [&](int k, int encerrada) {
        exec(QStringLiteral("update norta_mat.cotacao_compra_fornecedor set encerrada = %1 "
                            "where id_cotacao_compra_fornecedor = %2").arg(encerrada).arg(idParticipante(Q3, k)));
    };
    abre(Q3, [&](TF_CotacaoCompraDetalhe *) {
        d->AbreProcesso();
        // A reopening over the same columns keeps this layout id, so the fields are not laid out
        // again.
        const quint64 layout = d->Q_Material->layoutId();
        EXPECT_FALSE(campo("valor_unitario", 3)->readOnly);
        EXPECT_TRUE(campo("valor_unitario", 1)->readOnly);
        encerra(3, 1);
        // The two closings are swapped: participant 3 now closed and 1 open, while 2 stays closed.
        encerra(1, 0);
        d->AbreProcesso();
        ASSERT_EQ(d->Q_Material->layoutId(), layout);  // the same fields, not laid out again
        for (const char *nome : {"valor_unitario", "marca", "valor_icms_st"}) {
            EXPECT_TRUE(campo(nome, 3)->readOnly) << nome;
            EXPECT_FALSE(campo(nome, 1)->readOnly) << nome;
            EXPECT_TRUE(campo(nome, 2)->readOnly) << nome;
        }
        // What the opening set up stays.
        EXPECT_EQ(campo("valor_unitario", 3)->displayFormat, QStringLiteral(",0.00000"));
        EXPECT_EQ(campo("valor_total", 2)->displayFormat, QStringLiteral(",0.00"));
        EXPECT_EQ(campo("valor_ultima_compra")->displayFormat, QStringLiteral(",0.00"));
        ASSERT_TRUE(campo("valor_desconto", 1)->minValue.has_value());
        EXPECT_TRUE(campo("valor_desconto", 1)->minValue->isZero());
    });
}

TEST_F(LancamentoTest, NothingIsWrittenOnceTheItemsHaveWinners)
{
    abre(Q3, [&](TF_CotacaoCompraDetalhe *) {
        // Another buyer determines the winners meanwhile.
        atualizaCotacao(Q3, 1, Caixa, "vencedor = 1");
        const QVariant gravado = cotacao(Q3, 3, Etiqueta, "valor_unitario");
        edita(Etiqueta);
        campo("valor_unitario", 3)->setValue(3.33);
        // The post checks for winners before writing, aborts with an Information message and
        // leaves the typed row in edit.
        EXPECT_THROW(d->Q_Material->post(), db::Abort);
        ASSERT_EQ(script->messages().size(), 1u);
        EXPECT_EQ(script->lastMessage().text, Encerrada);
        EXPECT_EQ(script->lastMessage().type, MsgType::Information);
        EXPECT_EQ(d->Q_Material->state(), db::DataSetState::Edit);
        EXPECT_EQ(campo("valor_unitario", 3)->asFloat(), 3.33);
        EXPECT_EQ(cotacao(Q3, 3, Etiqueta, "valor_unitario"), gravado);
    });
}

// Puts participant 3's grid on the box's price cell and types "7,5" into it.
#define DIGITA_PRECO_NA_GRADE()                                                                   \
    d->activateWindow();                                                                         \
    ASSERT_TRUE(QTest::qWaitForWindowActive(d));                                                 \
    auto *grade = d->BuscaComponenteFornecedor<ui::GridView>(QStringLiteral("cxGridFor_3"));     \
    ASSERT_NE(grade, nullptr);                                                                   \
    ASSERT_TRUE(d->Q_Material->locate(QStringLiteral("codigo_material"), {Caixa}));              \
    grade->setFocus();                                                                           \
    grade->setFocusedRow(d->Q_Material->recNo() - 1);                                            \
    ui::GridColumn *preco = grade->columnByField(QStringLiteral("VALOR_UNITARIO_3"));            \
    ASSERT_NE(preco, nullptr);                                                                   \
    grade->setFocusedColumn(preco);                                                              \
    QTest::keyClick(grade, Qt::Key_7); /* opens the editor with the key */                       \
    QWidget *editor = QApplication::focusWidget();                                               \
    ASSERT_TRUE(qobject_cast<QLineEdit *>(editor));                                              \
    QTest::keyClicks(editor, ",5")

TEST_F(LancamentoTest, TypingIntoAParticipantGridAndLeavingItPostsTheRow)
{
    abre(Q3, [&](TF_CotacaoCompraDetalhe *) {
        // The grid editor is opened by the key 7, then ",5" makes 7.5 with a comma as the decimal
        // separator.
        DIGITA_PRECO_NA_GRADE();
        // Tab moves to the next cell of the same row and does not post, so the value is only in
        // the record.
        QTest::keyClick(editor, Qt::Key_Tab);  // the next cell of the row
        EXPECT_TRUE(grade->isAncestorOf(QApplication::focusWidget()) || QApplication::focusWidget() == grade);
        EXPECT_EQ(d->Q_Material->state(), db::DataSetState::Edit);
        EXPECT_EQ(campo("valor_unitario", 3)->asFloat(), 7.5);
        EXPECT_NE(cotacao(Q3, 3, Caixa, "valor_unitario").toDouble(), 7.5);  // nothing written yet

        // Moving the focus out of the grid posts the row; processEvents lets the focus change be
        // handled.
        d->DBEdit2->setFocus();  // leaving the grid posts
        QApplication::processEvents();
        EXPECT_EQ(d->Q_Material->state(), db::DataSetState::Browse);
        EXPECT_EQ(cotacao(Q3, 3, Caixa, "valor_unitario").toDouble(), 7.5);
        const double quantidade = campo("quantidade_compra", 3)->asFloat();
        EXPECT_NEAR(cotacao(Q3, 3, Caixa, "valor_total").toDouble(), campo("valor_total", 3)->asFloat(), 1e-9);
        // Shown as a floor only, since the other columns of the row may add to quantity x 7.5.
        EXPECT_GE(campo("valor_total", 3)->asFloat(), quantidade * 7.5);
        for (int k = 1; k <= 3; ++k) fornecedor(k)->cancel();
    });
}

TEST_F(LancamentoTest, EnterInAParticipantGridMovesToTheNextCellWithoutPosting)
{
    abre(Q3, [&](TF_CotacaoCompraDetalhe *) {
        DIGITA_PRECO_NA_GRADE();
        // Return moves from VALOR_UNITARIO_3 to the next column, PERCENTUAL_ICMS_3, and leaves the
        // row in edit.
        QTest::keyClick(editor, Qt::Key_Return);
        EXPECT_TRUE(grade->isAncestorOf(QApplication::focusWidget()) || QApplication::focusWidget() == grade);
        EXPECT_EQ(grade->focusedColumn(), grade->columnByField(QStringLiteral("PERCENTUAL_ICMS_3")));
        EXPECT_EQ(d->Q_Material->state(), db::DataSetState::Edit);
        EXPECT_EQ(campo("valor_unitario", 3)->asFloat(), 7.5);
        for (int k = 1; k <= 3; ++k) fornecedor(k)->cancel();
    });
}
