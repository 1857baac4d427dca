/*
 * Tests the justification dialog that the detail form opens for a quote item, using the database's
 * real item query on material 501 and a participant query restricted to the row with ordem 2.
 * SetUp installs a DialogScript that answers questions and modal windows, collects exceptions
 * thrown in UI handlers, and swaps the detail form's item query for the fixture's own. TearDown
 * puts the form's query back and fails the test if a scripted answer went unused or any exception
 * was collected. Most tests go through confirma, which shows the dialog modally, types a text and
 * presses OK, then read back what landed in cotacao_compra_material.
 */
#include "CotacaoFixture.h"
#include "Globais.h"
#include "U_CotacaoCompra.h"
#include "U_CotacaoCompraDetalhe.h"
#include "U_CotacaoCompraDetalheJustificativa.h"
#include "U_CotacaoCompraDetalhe_Sql.h"
#include "U_NORTA.h"

#include <db/DataSet.h>
#include <ui/Dialogs.h>
#include <ui/Guard.h>

#include <QApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTest>
#include <QToolButton>
#include <memory>

using ui::Answer;

// The dialog works on the detail form's current item; the item query here is
// the real one, standing on material 501, and the participant is BETA (2).
class JustificativaTest : public CotacaoTest {
protected:
    void SetUp() override
    {
        CotacaoTest::SetUp();
        script = std::make_unique<ui::DialogScript>();
        script->OnFailure = [](const QString &text) { ADD_FAILURE() << text.toStdString(); };
        // Exceptions from slots and event handlers are collected here instead of being lost, and
        // TearDown reports them all as one failure.
        ui::setExceptionHandler([this](const std::exception &e) { erros << QString::fromUtf8(e.what()); });
        lista = TF_Global_Form::Create<TF_CotacaoCompra>();
        // The detail form global must exist at this point; its own Q_Material is kept so TearDown
        // can restore it after the test points it at item.
        ASSERT_NE(F_CotacaoCompraDetalhe, nullptr);
        materialOriginal = F_CotacaoCompraDetalhe->Q_Material;

        item = std::make_unique<db::DataSet>();
        // The query text comes from the same builder the form uses, so the dialog sees the item
        // row exactly as the form would.
        DefineConsultaMateriais(*item, 3);
        item->paramByName("ano_processo").setAsInteger(2026);
        item->paramByName("numero_processo").setAsInteger(900);
        item->paramByName("converter").setAsString("S");
        item->paramByName("data_base").setAsDateTime(QDateTime(QDate(2026, 3, 10), QTime(0, 0)));
        item->open();
        // The dialog and gravado both work on the current row, so the query must sit on material
        // 501 before any test runs.
        ASSERT_TRUE(item->locate("codigo_material", {501}));
        F_CotacaoCompraDetalhe->Q_Material = item.get();

        fornecedor = std::make_unique<db::DataSet>();
        // Only participant rows with ordem 2 are selected; the dialog receives this query as
        // QueryFornecedor in cria.
        fornecedor->SQL().setText("select id_cotacao_compra, id_cotacao_compra_fornecedor, codigo_fornecedor "
                                  "from norta_mat.cotacao_compra_fornecedor where ordem = 2");
        fornecedor->open();
    }

    void TearDown() override
    {
        // The form is pointed back at its own query before anything else, because item is
        // destroyed with the fixture and must not stay referenced.
        if (F_CotacaoCompraDetalhe) F_CotacaoCompraDetalhe->Q_Material = materialOriginal;
        delete lista;
        lista = nullptr;
        // A leftover answer means the code under test never asked a question that the test had
        // scripted.
        EXPECT_EQ(script->pending(), 0) << "scripted answers left unused";
        EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
        ui::setExceptionHandler(nullptr);
        script.reset();
        CotacaoTest::TearDown();
    }

    // vencedor false selects the quantity wording and checks, and alteracao true selects editing
    // an existing justification, which asks no confirmation (see the last test); the caller owns
    // the dialog.
    std::unique_ptr<TF_CotacaoCompraDetalheJustificativa> cria(bool alteracao = false)
    {
        std::unique_ptr<TF_CotacaoCompraDetalheJustificativa> d(
            TF_Global_Form::Create<TF_CotacaoCompraDetalheJustificativa>(F_CotacaoCompraDetalhe));
        d->QueryFornecedor = fornecedor.get();
        d->vencedor = false;
        d->alteracaoJustificativa = alteracao;
        return d;
    }

    // Shows the dialog as its callers do, types `texto` and presses OK; true when
    // the dialog was still open afterwards.
    bool confirma(TF_CotacaoCompraDetalheJustificativa *d, const QString &texto)
    {
        bool aberto = false;
        // The callback runs in place of the modal loop: OK either closes the dialog or leaves it
        // open after a validation error, and Cancel is then pressed so showModal can return.
        script->modal([&](QWidget *) {
            d->Memo1->setPlainText(texto);
            d->B_OK->click();
            aberto = d->isVisible();
            if (aberto) d->B_Cancela->click();
            // The value returned becomes the modal result seen by the code that showed the dialog.
            return d->result();
        });
        ui::showModal(d);
        return aberto;
    }

    QString gravado(const QString &coluna)
    {
        // Reads one column of participant 2's quote of material 501 as text.
        return scalar(QStringLiteral("select %1 from norta_mat.cotacao_compra_material where codigo_material = 501 "
                                     "and id_cotacao_compra_fornecedor = %2")
                          .arg(coluna, idParticipante(2).toString())).toString();
    }

    std::unique_ptr<ui::DialogScript> script;
    QStringList erros;
    TF_CotacaoCompra *lista = nullptr;
    db::DataSet *materialOriginal = nullptr;
    std::unique_ptr<db::DataSet> item;
    std::unique_ptr<db::DataSet> fornecedor;
};

TEST_F(JustificativaTest, TheDialogAsTheBuyerSeesIt)
{
    auto d = cria();
    EXPECT_EQ(d->windowTitle(), "Justificativa");
    EXPECT_EQ(d->B_OK->toolTip(), "Grava e fecha a tela");
    EXPECT_EQ(d->B_Cancela->toolTip(), "Fechar a tela sem gravar");
    // Without a close button, only OK and Cancel can end the dialog.
    EXPECT_FALSE(d->windowFlags() & Qt::WindowCloseButtonHint);
    d->show();
    EXPECT_EQ(d->Label1->text(), "Digite a justificativa para informar quantidade diferente da solicitada");
    EXPECT_TRUE(d->B_Cancela->isVisible());
    // The memo keeps at most 500 characters: 600 typed, 500 kept.
    d->Memo1->setPlainText(QString(600, 'x'));
    EXPECT_EQ(d->Memo1->toPlainText().size(), 500);
    d->hide();

    // The label is chosen when the dialog is shown, so changing vencedor between two shows
    // switches the wording.
    d->vencedor = true;
    d->show();
    EXPECT_EQ(d->Label1->text(), "Digite a justificativa para mudar o vencedor da proposta de compra");
    EXPECT_TRUE(d->B_Cancela->isVisible());
    d->hide();
}

TEST_F(JustificativaTest, TabInTheMemoMovesOnInsteadOfStoringATab)
{
    auto d = cria();
    d->show();
    QApplication::setActiveWindow(d.get());
    d->Memo1->setFocus();
    QTest::keyClicks(d->Memo1, "fornecedor unico");
    // Tab and Shift+Tab move the focus away and back; the text stays without a tab character.
    QTest::keyClick(d->Memo1, Qt::Key_Tab);
    QTest::keyClick(d->Memo1, Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(d->Memo1->toPlainText(), "fornecedor unico");
    d->hide();
}

TEST_F(JustificativaTest, AQuantityJustificationNeedsFifteenCharactersBesideTheBlanks)
{
    struct Caso {
        QString texto;
        QString erro;  // empty: accepted
    };
    // The limit counts characters after trimming: this text trims to 14 and is refused, while the
    // next trims to 15 and is accepted.
    const QString quatorze = QStringLiteral("  QUANTIDADE 014  ");
    ASSERT_EQ(quatorze.trimmed().size(), 14);
    const QString quinze = QStringLiteral("  QUANTIDADE 0015 \n");
    ASSERT_EQ(quinze.trimmed().size(), 15);
    const Caso casos[] = {
        {QStringLiteral("   \n  "), QStringLiteral("É necessário informar a justificativa!")},
        {quatorze, QStringLiteral("A justificativa deve ter no mínimo 15 caracteres")},
        {quinze, QString()},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.texto.toStdString());
        // Set to 1 first so the next check proves that creating the dialog clears it.
        F_CotacaoCompraDetalhe->v_informouJustificativa = 1;
        auto d = cria();
        EXPECT_EQ(F_CotacaoCompraDetalhe->v_informouJustificativa, 0);  // cleared on creation
        script->clearMessages();
        // The confirmation is asked before the text is checked, so even the blank text gets this
        // Yes as messages[0].
        script->answer(Answer::Yes);
        const bool aberto = confirma(d.get(), c.texto);
        ASSERT_GE(script->messages().size(), 1u);
        EXPECT_EQ(script->messages()[0].text,
                  "Deseja realmente informar uma quantidade diferente da solicitada do material AAA PARAFUSO ?");
        EXPECT_EQ(script->messages()[0].type, ui::MsgType::Confirmation);
        if (c.erro.isEmpty()) {
            EXPECT_FALSE(aberto);
            EXPECT_EQ(script->messages().size(), 1u);
            EXPECT_EQ(F_CotacaoCompraDetalhe->v_informouJustificativa, 1);
            // The text is stored as typed, leading blanks and trailing newline included, not
            // trimmed.
            EXPECT_EQ(gravado("justificativa_quantidade"), quinze);
            EXPECT_EQ(scalar("select data_justificativa_qtd = current_date from norta_mat.cotacao_compra_material "
                             "where justificativa_quantidade is not null").toBool(), true);
            EXPECT_EQ(gravado("usuario_justificativa_qtd"), GetUsuario().trimmed());
        } else {
            // After an error the dialog stays open; confirma then presses Cancel.
            EXPECT_TRUE(aberto);  // the buyer may correct the text
            EXPECT_EQ(script->lastMessage().text, c.erro);
            EXPECT_EQ(script->lastMessage().type, ui::MsgType::Error);
            EXPECT_EQ(F_CotacaoCompraDetalhe->v_informouJustificativa, 0);
            EXPECT_EQ(scalar("select count(*) from norta_mat.cotacao_compra_material "
                             "where justificativa_quantidade is not null").toInt(), 0);
        }
    }
    // Only that participant's quote of that material.
    EXPECT_EQ(scalar("select count(*) from norta_mat.cotacao_compra_material "
                     "where justificativa_quantidade is not null or data_justificativa_qtd is not null "
                     "or usuario_justificativa_qtd is not null").toInt(), 1);
}

TEST_F(JustificativaTest, AnsweringNoOrCancellingWritesNothingAndLeavesTheFlagClear)
{
    const QString texto = QStringLiteral("FALTA DE ESTOQUE NO FORNECEDOR");
    {
        auto d = cria();
        // No to the confirmation closes the dialog without writing, so confirma returns false.
        script->answer(Answer::No);
        EXPECT_FALSE(confirma(d.get(), texto));
    }
    {
        auto d = cria();
        // Cancel closes at once; no answer is scripted because no question is expected.
        script->modal([&](QWidget *) {
            d->Memo1->setPlainText(texto);
            d->B_Cancela->click();
            EXPECT_FALSE(d->isVisible());
            return d->result();
        });
        ui::showModal(d.get());
    }
    EXPECT_EQ(F_CotacaoCompraDetalhe->v_informouJustificativa, 0);
    EXPECT_EQ(scalar("select count(*) from norta_mat.cotacao_compra_material "
                     "where justificativa_quantidade is not null or data_justificativa_qtd is not null").toInt(), 0);
}

TEST_F(JustificativaTest, EditingAStoredJustificationReplacesItWithoutAsking)
{
    exec("update norta_mat.cotacao_compra_material set justificativa_quantidade = 'ANTIGA JUSTIFICATIVA', "
         "data_justificativa_qtd = '2026-01-01', usuario_justificativa_qtd = 'OUTRO' where codigo_material = 501 "
         "and id_cotacao_compra_fornecedor = " + idParticipante(2).toString());
    auto d = cria(true);
    d->Memo1->setPlainText(gravado("justificativa_quantidade"));
    // Too short: refused without a question, the stored text stays.
    EXPECT_TRUE(confirma(d.get(), QStringLiteral("CURTA")));
    EXPECT_EQ(script->lastMessage().text, "A justificativa deve ter no mínimo 15 caracteres");
    EXPECT_EQ(gravado("justificativa_quantidade"), "ANTIGA JUSTIFICATIVA");

    auto e = cria(true);
    EXPECT_FALSE(confirma(e.get(), QStringLiteral("NOVA JUSTIFICATIVA DA QUANTIDADE")));
    EXPECT_EQ(gravado("justificativa_quantidade"), "NOVA JUSTIFICATIVA DA QUANTIDADE");
    // The user and date of the old justification are replaced by the current user and today's
    // date.
    EXPECT_EQ(gravado("usuario_justificativa_qtd"), GetUsuario());
    EXPECT_EQ(scalar("select data_justificativa_qtd = current_date from norta_mat.cotacao_compra_material "
                     "where codigo_material = 501 and id_cotacao_compra_fornecedor = " +
                     idParticipante(2).toString()).toBool(), true);
    EXPECT_EQ(F_CotacaoCompraDetalhe->v_informouJustificativa, 1);
    // No confirmation was asked at any point in edit mode.
    for (const auto &m : script->messages()) EXPECT_NE(m.type, ui::MsgType::Confirmation) << m.text.toStdString();
}
