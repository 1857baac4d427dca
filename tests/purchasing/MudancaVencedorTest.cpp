/*
 * Exercises the buyer's changes to an item's winner on the detail window. The real dialogs are
 * driven through the fixture's script, and the stored rows are checked afterwards. Each fixture
 * test opens the Pronto process with abre, determines winners with apura, takes the first
 * Q_Material row as the item, and clicks a participant's button. The dialogs that click raises are
 * answered by callbacks queued on script->modal, so those callbacks must be queued before the
 * click. The SQL helpers vencedores, quote, codigo and auditoria read back winners, quote columns,
 * supplier codes and audit texts. A standalone test pins down VencedoresAnteriores, whose text the
 * shared-winner audit entry embeds.
 */
#include "DetalheFixture.h"
#include "U_CotacaoCompra.h"
#include "U_CotacaoCompraDetalhe.h"
#include "U_CotacaoCompraDetalheJustificativa.h"
#include "U_CotacaoCompraDetalheVencedores.h"
#include "U_CotacaoCompraDetalheVencedoresJustificativa.h"

#include <db/DataSet.h>
#include <ui/Dialogs.h>

#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QToolButton>

// The buyer's own winners on the demo process ready for winners (three closed participants,
// five materials): moving an item's winner with its justification, sharing an item among
// several winners with their quantities, and what is recorded with each.

namespace {

// Title of the process every fixture test opens; it is passed to abre and to idCotacao, which
// yields the id each helper query filters on, so accents and spacing must match exactly.
const QString Pronto = QString::fromUtf8("PRODUTOS DE COPA E HIGIENE - REPOSIÇÃO DO REFEITÓRIO");

} // namespace

// VencedoresAnteriores walks columns 1..n and writes a winner's code or nothing for each,
// separating consecutive columns with ", " and adding no separator after the last.
TEST(VencedoresAnterioresTest, EveryColumnButTheLastIsFollowedByTheSeparator)
{
    // Index 0 is filler, so column i reads codigos[i]. Column 2's code is "7", not "2", so a
    // result built from column numbers instead of codes would fail.
    const QStringList codigos = {QString(), QStringLiteral("1"), QStringLiteral("7"), QStringLiteral("3")};
    struct Caso {
        int n;
        QList<int> vencedores;
        QString esperado;
    };
    // Traces: {1, 3} of 3 gives "1" + ", " + "" + ", " + "3" = "1, , 3". No winners still gives
    // the two separators. A single column gets no separator, and zero columns give an empty
    // string.
    const Caso casos[] = {
        {3, {2}, QStringLiteral(", 7, ")},
        {3, {1, 3}, QStringLiteral("1, , 3")},
        {3, {}, QStringLiteral(", , ")},
        {1, {1}, QStringLiteral("1")},
        {0, {}, QString()},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.esperado.toStdString());
        EXPECT_EQ(VencedoresAnteriores(c.n, [&](int i) { return c.vencedores.contains(i); },
                                       [&](int i) { return codigos.value(i); }),
                  c.esperado);
    }
}

// Adds helpers that read the Pronto process's winners, quotes, codes and audit rows straight from
// the database, and that drive the window's winner buttons the way the buyer does.
class MudancaVencedorTest : public DetalheFixture {
protected:
    // Determines the winners from the open window, as the buyer does.
    void apura(TF_CotacaoCompraDetalhe *d)
    {
        // Yes is queued before the click so the question the button raises is answered. ASSERT
        // inside this helper returns only from apura, not from the calling test.
        script->answer(ui::Answer::Yes);
        d->b_vencedor->click();
        ASSERT_EQ(d->EstagioTela(), EstagioCotacao::VencedoresApurados);
    }
    // The winning participants' columns of a material, "2" or "1,3".
    QString vencedores(const QVariant &material)
    {
        // Aggregates the order numbers of the rows marked vencedor = 1 for the material,
        // ascending. One winner in column 2 gives "2", and a shared item gives "1,2". With no
        // winner the aggregate is SQL null, which reads as an empty string.
        return scalar(QStringLiteral("select string_agg(cast(cf.ordem as text), ',' order by cf.ordem) "
                                     "from norta_mat.cotacao_compra_material cm join norta_mat.cotacao_compra_fornecedor cf "
                                     "using (id_cotacao_compra_fornecedor) where cf.id_cotacao_compra = %1 "
                                     "and cm.codigo_material = %2 and cm.vencedor = 1")
                          .arg(idCotacao(Pronto), material.toString()))
            .toString();
    }
    QVariant quote(int ordem, const QVariant &material, const QString &coluna)
    {
        // Reads one column of participant ordem's quote for the material. coluna is pasted into
        // the select list, so it must name a real column. The first arg call fills %1 to %3 and
        // the second fills %4. A QVariant is returned so callers can test isNull on unset
        // justifications.
        return scalar(QStringLiteral("select cm.%3 from norta_mat.cotacao_compra_material cm "
                                     "join norta_mat.cotacao_compra_fornecedor cf using (id_cotacao_compra_fornecedor) "
                                     "where cf.id_cotacao_compra = %1 and cm.codigo_material = %2 and cf.ordem = %4")
                          .arg(idCotacao(Pronto), material.toString(), coluna)
                          .arg(ordem));
    }
    QString codigo(int ordem)
    {
        // Supplier code of the participant in column ordem. The audit texts name participants by
        // these codes rather than by column.
        return scalar(QStringLiteral("select codigo_fornecedor from norta_mat.cotacao_compra_fornecedor "
                                     "where id_cotacao_compra = %1 and ordem = %2").arg(idCotacao(Pronto)).arg(ordem))
            .toString();
    }
    QStringList auditoria(const QString &form)
    {
        // Uses the admin connection and joins every log_norta observation for the form with '|',
        // ordered by date and then text, before splitting them back. A null aggregate becomes an
        // empty list rather than a list holding one empty entry.
        const QString t = scalarAdmin(QStringLiteral("select string_agg(observacao, '|' order by data, observacao) "
                                                     "from norta.log_norta where form = '%1'").arg(form))
                              .toString();
        return t.isEmpty() ? QStringList() : t.split(u'|');
    }
    // A participant other than the item's winner that quoted it.
    int outroParticipante(TF_CotacaoCompraDetalhe *d)
    {
        // The current row's winning column is read from Q_Material. Columns 1 to 3 are then
        // scanned for the first other column with a positive valor_total_k. For example, winner 2
        // with totals 0, 50 and 40 returns 3. A result of 0 means no alternative, which callers
        // assert against.
        const int atual = int(d->Q_Material->fieldByName(QStringLiteral("vencedor"))->asInteger());
        for (int k = 1; k <= 3; ++k)
            if (k != atual && d->Q_Material->fieldByName(QStringLiteral("valor_total_%1").arg(k))->asFloat() > 0) return k;
        return 0;
    }
    // Runs the several-winners dialog from participant 1's button: `marca` sets the rows,
    // then OK; `passo` answers the justification step.
    void variosVencedores(TF_CotacaoCompraDetalhe *d, const std::function<void(TF_CotacaoCompraDetalheVencedores *)> &marca,
                          const std::function<void(TF_CotacaoCompraDetalheVencedoresJustificativa *)> &passo)
    {
        // Flags record whether each dialog actually opened. A missing dialog would otherwise pass
        // silently, because no queued callback would run.
        bool aberto = false, passoAberto = false;
        script->modal([&](QWidget *f) {
            aberto = true;
            auto *v = qobject_cast<TF_CotacaoCompraDetalheVencedores *>(f);
            EXPECT_NE(v, nullptr);
            if (!v) return 0;
            marca(v);
            // The inner handler is queued before OK is clicked, because OK is what opens the
            // justification step.
            script->modal([&](QWidget *g) {
                passoAberto = true;
                auto *p = qobject_cast<TF_CotacaoCompraDetalheVencedoresJustificativa *>(g);
                EXPECT_NE(p, nullptr);
                if (p) passo(p);
                // If passo left the step open with Cancel available, Cancel closes it, and this is
                // how the fourth test cancels. When Cancel is hidden, passo must close the step
                // itself or the click would not return.
                if (p && p->isVisible() && p->B_Cancela->isVisible()) p->B_Cancela->click();
                // The dialog's result is handed back to the script as the modal outcome. A dialog
                // of the wrong type yields 0.
                return p ? p->result() : 0;
            });
            v->B_OK->click();
            return v->result();
        });
        // Participant 1's button opens the several-winners dialog for the current Q_Material row.
        d->BuscaComponenteFornecedor<QToolButton>(QStringLiteral("btnAlteraVencedor_1"))->click();
        EXPECT_TRUE(aberto);
        EXPECT_TRUE(passoAberto);
    }
};

TEST_F(MudancaVencedorTest, ChangingTheWinnerAsksFifteenCharactersAndRecordsTheJustificationAndTheAudit)
{
    abre(Pronto, [&](TF_CotacaoCompraDetalhe *d) {
        apura(d);
        d->Q_Material->first();
        const QVariant material = d->Q_Material->fieldValues(QStringLiteral("codigo_material"));
        const QString nome = d->Q_Material->fieldByName(QStringLiteral("nome_material"))->asString();
        const int anterior = int(d->Q_Material->fieldByName(QStringLiteral("vencedor"))->asInteger());
        const int novo = outroParticipante(d);
        ASSERT_GT(novo, 0);
        // Both texts carry surrounding spaces. The minimum is counted on the trimmed text (14 is
        // refused, 15 is accepted), while the stored justification keeps the spaces, as the
        // comparison after the change shows.
        const QString quatorze = QStringLiteral("  PRECO MENOR 14  ");
        const QString quinze = QStringLiteral("  PRECO MENOR 015 ");
        ASSERT_EQ(quatorze.trimmed().size(), 14);
        ASSERT_EQ(quinze.trimmed().size(), 15);

        bool aberto = false;
        script->modal([&](QWidget *f) {
            auto *j = qobject_cast<TF_CotacaoCompraDetalheJustificativa *>(f);
            EXPECT_NE(j, nullptr);
            if (!j) return 0;
            EXPECT_EQ(j->Label1->text(), "Digite a justificativa para mudar o vencedor da proposta de compra");
            j->Memo1->setPlainText(quatorze);
            // Every OK is preceded by a Yes answer for the change's confirmation. The refused OK
            // leaves the dialog visible and the winner unchanged, so nothing is written before the
            // length check passes.
            script->answer(ui::Answer::Yes);
            j->B_OK->click();
            EXPECT_EQ(script->messages().back().text, "A justificativa deve ter no minimo 15 caracteres");
            aberto = j->isVisible();
            EXPECT_EQ(vencedores(material), QString::number(anterior));
            j->Memo1->setPlainText(quinze);
            script->answer(ui::Answer::Yes);
            j->B_OK->click();
            EXPECT_FALSE(j->isVisible());
            return j->result();
        });
        // The handler above runs inside this click, which opens the justification for the other
        // participant's column.
        d->BuscaComponenteFornecedor<QToolButton>(QStringLiteral("btnVencedor_%1").arg(novo))->click();
        EXPECT_TRUE(aberto) << "a 14-character justification closed the dialog";
        // The last message is the confirmation naming the material by its name, raised by the
        // accepted OK after the length error.
        EXPECT_EQ(script->messages().back().text, QStringLiteral("Deseja mudar o vencedor do material %1 ?").arg(nome));

        EXPECT_EQ(vencedores(material), QString::number(novo));
        EXPECT_EQ(quote(novo, material, QStringLiteral("justificativa_vencedor")).toString(), quinze);
        // The justification is written only on the new winner's row; the former winner's stays
        // null.
        EXPECT_TRUE(quote(anterior, material, QStringLiteral("justificativa_vencedor")).isNull());
        const QString processo = lista->Q_Maintable->fieldByName(QStringLiteral("processo_compra"))->asString();
        // Exactly one audit entry, naming the process, the material and the supplier codes of the
        // former and new winners.
        EXPECT_EQ(auditoria(QStringLiteral("F_CotacaoCompraDetalheJustificativa")),
                  QStringList{QStringLiteral("(Alteração) Alterado o Vencedor do Processo de Compra: %1 (Material: %2 - "
                                             "Vencedor Anterior: %3 - Vencedor Atual: %4)")
                                  .arg(processo, material.toString(), codigo(anterior), codigo(novo))});
        // The screen shows the new winner.
        d->Q_Material->locate(QStringLiteral("codigo_material"), {material});
        EXPECT_EQ(d->Q_Material->fieldByName(QStringLiteral("vencedor"))->asInteger(), novo);
    });
}

TEST_F(MudancaVencedorTest, AFailureAfterTheChangeLeavesTheOldWinnerAndNoJustification)
{
    abre(Pronto, [&](TF_CotacaoCompraDetalhe *d) {
        apura(d);
        d->Q_Material->first();
        const QVariant material = d->Q_Material->fieldValues(QStringLiteral("codigo_material"));
        const int anterior = int(d->Q_Material->fieldByName(QStringLiteral("vencedor"))->asInteger());
        const int novo = outroParticipante(d);
        ASSERT_GT(novo, 0);
        // The audit entry, written after the change, fails.
        execAdmin("alter function norta.grava_log_norta(varchar, varchar, varchar) rename to grava_log_norta_fora");
        // Renaming the audit function makes the audit call fail after the winner has been changed,
        // so the test sees whether the change is undone with it.
        bool aberto = false;
        script->modal([&](QWidget *f) {
            auto *j = qobject_cast<TF_CotacaoCompraDetalheJustificativa *>(f);
            if (!j) return 0;
            j->Memo1->setPlainText(QStringLiteral("FORNECEDOR COM ENTREGA MAIS RAPIDA"));
            script->answer(ui::Answer::Yes);
            j->B_OK->click();
            // The failing OK leaves the dialog on screen; Cancel then closes it so the click
            // returns.
            aberto = j->isVisible();
            j->B_Cancela->click();
            return j->result();
        });
        d->BuscaComponenteFornecedor<QToolButton>(QStringLiteral("btnVencedor_%1").arg(novo))->click();
        // The function is restored before any ASSERT can stop the test, so later tests find it
        // under its name.
        execAdmin("alter function norta.grava_log_norta_fora(varchar, varchar, varchar) rename to grava_log_norta");
        // The window's error is captured in erros; exactly one is expected, and it names the
        // missing function.
        ASSERT_EQ(erros.size(), 1);
        EXPECT_TRUE(erros.takeFirst().contains(QStringLiteral("grava_log_norta")));
        EXPECT_TRUE(aberto) << "the justification stays on screen";
        // The winner and the justification both stay as they were, so the change is not kept when
        // the audit fails.
        EXPECT_EQ(vencedores(material), QString::number(anterior));
        EXPECT_TRUE(quote(novo, material, QStringLiteral("justificativa_vencedor")).isNull());
    });
}

TEST_F(MudancaVencedorTest, SharedQuantitiesAboveTheRequestNeedTheirJustificationAndCannotBeCancelled)
{
    struct Caso {
        const char *nome;
        int aMais;            // over the requested quantity
        bool justificaQuantidade;
    };
    // Each case adds aMais units over the request to participant 2's share. With 0 the sum is
    // exact, and with 1 a quantity justification is demanded.
    const Caso casos[] = {{"exact sum", 0, false}, {"one unit more", 1, true}};
    // Collects the step dialog's height in each case, compared once both have run.
    QList<int> alturas;
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        abre(Pronto, [&](TF_CotacaoCompraDetalhe *d) {
            // The second case reopens a process whose winners the first case already determined,
            // so apura runs only while the window is still quoting.
            if (d->EstagioTela() == EstagioCotacao::Cotando) apura(d);
            d->Q_Material->first();
            const QVariant material = d->Q_Material->fieldValues(QStringLiteral("codigo_material"));
            const double pedido = d->Q_Material->fieldByName(QStringLiteral("QUANTIDADE_SOLICITACAO"))->asFloat();
            // The previous winners are read from the vencedor_1..3 flags before the change, in the
            // form the audit uses. A single winner in column 2 gives ", <code 2>, ".
            const QString anteriores = VencedoresAnteriores(
                3, [&](int i) { return d->Q_Material->fieldByName(QStringLiteral("vencedor_%1").arg(i))->asInteger() == 1; },
                [&](int i) { return codigo(i); });
            variosVencedores(
                d,
                [&](TF_CotacaoCompraDetalheVencedores *v) {
                    EXPECT_EQ(v->windowTitle(), "Vencedores");
                    db::DataSet *q = v->Q_Vencedores;
                    ASSERT_EQ(q->recordCount(), 3);
                    // Participants 1 and 2 share it; 3 is left out.
                    const double partes[] = {10, pedido - 10 + c.aMais, 0};
                    int i = 0;
                    for (q->first(); !q->eof(); q->next(), ++i) {
                        q->edit();
                        if (partes[i] > 0) q->fieldByName(QStringLiteral("quantidade"))->setAsFloat(partes[i]);
                        q->fieldByName(QStringLiteral("vencedor"))->setAsFloat(partes[i] > 0 ? 1 : 0);
                        q->post();
                    }
                },
                [&](TF_CotacaoCompraDetalheVencedoresJustificativa *p) {
                    // The quantity box shows only when the shares exceed the request, and then
                    // Cancel is hidden, so the buyer cannot back out of justifying.
                    EXPECT_TRUE(p->GroupBox1->isVisible());
                    EXPECT_EQ(p->GroupBox2->isVisible(), c.justificaQuantidade);
                    EXPECT_EQ(p->B_Cancela->isVisible(), !c.justificaQuantidade);
                    alturas << p->height();
                    p->Memo1->setPlainText(QStringLiteral("DIVIDIDO"));
                    if (c.justificaQuantidade) {
                        // The quantity text is compulsory.
                        p->B_OK->click();
                        EXPECT_EQ(script->messages().back().text,
                                  QString::fromUtf8("É necessário informar a justificativa por informar quantidade maior "
                                                    "que a solicitada!"));
                        EXPECT_TRUE(p->isVisible());
                        p->Memo2->setPlainText(QStringLiteral("SOBRA PARA ESTOQUE"));
                    }
                    p->B_OK->click();
                    EXPECT_FALSE(p->isVisible());
                });
            EXPECT_EQ(vencedores(material), QStringLiteral("1,2"));
            for (int k : {1, 2}) {
                // Both winners get the same texts. Without a quantity justification the stored
                // value is null, which reads as an empty string.
                EXPECT_EQ(quote(k, material, QStringLiteral("justificativa_vencedor")).toString(), "DIVIDIDO");
                EXPECT_EQ(quote(k, material, QStringLiteral("justificativa_quantidade")).toString(),
                          c.justificaQuantidade ? QStringLiteral("SOBRA PARA ESTOQUE") : QString());
            }
            EXPECT_EQ(quote(1, material, QStringLiteral("quantidade")).toDouble(), 10);
            EXPECT_EQ(quote(2, material, QStringLiteral("quantidade")).toDouble(), pedido - 10 + c.aMais);
            EXPECT_TRUE(quote(3, material, QStringLiteral("justificativa_quantidade")).isNull());
            const QString processo = lista->Q_Maintable->fieldByName(QStringLiteral("processo_compra"))->asString();
            // The current winners are listed as each code followed by ", ", so two winners end in
            // ", )", unlike the previous winners' text.
            EXPECT_EQ(auditoria(QStringLiteral("F_CotacaoCompraDetalheVencedoresJustificativa")).value(0),
                      QStringLiteral("(Alteração) Adicionado/Removido Vencedor no Processo de Compra: %1 (Material: %2 - "
                                     "Vencedor(es) Anterior(es): %3 - Vencedores Atuais: %4, %5, )")
                          .arg(processo, material.toString(), anteriores, codigo(1), codigo(2)));
            d->Q_Material->locate(QStringLiteral("codigo_material"), {material});
            EXPECT_EQ(d->Q_Material->fieldByName(QStringLiteral("vencedor_1"))->asInteger(), 1);
            EXPECT_EQ(d->Q_Material->fieldByName(QStringLiteral("vencedor_2"))->asInteger(), 1);
        });
        // Audit rows and justifications are cleared between cases, so the second case's value(0)
        // is its own entry and its null check is not met by the first case's text.
        execAdmin("delete from norta.log_norta");
        execAdmin("update norta_mat.cotacao_compra_material set justificativa_quantidade = null, "
                  "justificativa_vencedor = null");
    }
    // The window grows with the quantity box.
    ASSERT_EQ(alturas.size(), 2);
    EXPECT_LT(alturas[0], alturas[1]);
}

TEST_F(MudancaVencedorTest, AParticipantWithoutQuantityIsNotListedNorSelected)
{
    abre(Pronto, [&](TF_CotacaoCompraDetalhe *d) {
        apura(d);
        d->Q_Material->first();
        const QVariant material = d->Q_Material->fieldValues(QStringLiteral("codigo_material"));
        // Participant 3's quantity for the material is zeroed in the database after the window
        // opened. The dialog must therefore leave it out when it lists the participants.
        execAdmin(QStringLiteral("update norta_mat.cotacao_compra_material set quantidade = 0 where codigo_material = %1 "
                                 "and id_cotacao_compra_fornecedor = (select id_cotacao_compra_fornecedor from "
                                 "norta_mat.cotacao_compra_fornecedor where id_cotacao_compra = %2 and ordem = 3)")
                      .arg(material.toString(), idCotacao(Pronto)));
        const QString antes = vencedores(material);
        variosVencedores(
            d,
            [&](TF_CotacaoCompraDetalheVencedores *v) {
                // Codes in the listed order: only participants 1 and 2 are expected, in column
                // order.
                QStringList codigos;
                for (v->Q_Vencedores->first(); !v->Q_Vencedores->eof(); v->Q_Vencedores->next())
                    codigos << v->Q_Vencedores->fieldByName(QStringLiteral("codigo_fornecedor"))->asString();
                EXPECT_EQ(codigos, (QStringList{codigo(1), codigo(2)}));
            },
            [&](TF_CotacaoCompraDetalheVencedoresJustificativa *p) {
                // The keyed list names the two listed participants only.
                EXPECT_EQ(scalar("select count(*) from norta.clausula_in where chave = 1").toInt(), 2);
                EXPECT_EQ(scalar("select count(*) from norta.clausula_in where chave in (0, 2)").toInt(), 2);
                EXPECT_EQ(scalar(QStringLiteral("select count(*) from norta.clausula_in where numero = (select "
                                                "id_cotacao_compra_fornecedor from norta_mat.cotacao_compra_fornecedor "
                                                "where id_cotacao_compra = %1 and ordem = 3)").arg(idCotacao(Pronto)))
                              .toInt(),
                          0);
                // Cancelling leaves the winners as they were.
                EXPECT_TRUE(p->B_Cancela->isVisible());
            });
        // Cancelling the step, which variosVencedores does because Cancel is visible, writes
        // neither winners nor an audit entry.
        EXPECT_EQ(vencedores(material), antes);
        EXPECT_TRUE(auditoria(QStringLiteral("F_CotacaoCompraDetalheVencedoresJustificativa")).isEmpty());
    });
}

TEST_F(MudancaVencedorTest, SeveralWinnersAreNotOfferedWhenTheParametersForbidThem)
{
    // The parameter is turned off for company 1 before abre, so the window opens with several
    // winners forbidden.
    execAdmin("update norta_mat.parametro_materiais set permite_varios_vencedores = 0 where codigo_empresa = 1");
    abre(Pronto, [&](TF_CotacaoCompraDetalhe *d) {
        apura(d);
        d->Q_Material->first();
        const QVariant material = d->Q_Material->fieldValues(QStringLiteral("codigo_material"));
        const QString antes = vencedores(material);
        // No dialog opens: the script has none to answer, and would fail the test if one did.
        d->BuscaComponenteFornecedor<QToolButton>(QStringLiteral("btnAlteraVencedor_1"))->click();
        EXPECT_EQ(vencedores(material), antes);
        // Nothing is written to clausula_in under keys 0, 1 or 2, so no step that fills it ran.
        EXPECT_EQ(scalar("select count(*) from norta.clausula_in where chave in (0, 1, 2)").toInt(), 0);
    });
}
