/*
 * Drives the quote detail window through DetalheFixture and checks the orders and dialogs that
 * closing a purchase produces. abre opens a process by its description, script answers
 * confirmations and runs handlers for modal windows, and exec and scalar reach the database. Each
 * test checks both the widgets and the norta_mat rows after closing, reopening, undoing, releasing
 * for approval or editing an instalment. A handler for the closing dialog is registered before the
 * click that shows it. One table-driven test calls the due-date tolerance functions directly.
 */
#include "DetalheFixture.h"
#include "U_CotacaoCompra.h"
#include "U_CotacaoCompraDetalhe.h"
#include "U_CotacaoCompraDetalheFechamento.h"
#include "U_CotacaoCompraDetalheFechamentoCondicao.h"

#include <db/DataSet.h>
#include <db/Format.h>
#include <ui/Controls.h>
#include <ui/DBControls.h>
#include <ui/Dialogs.h>

#include <QApplication>
#include <QDate>
#include <QDir>
#include <QLabel>
#include <QTabBar>
#include <QToolButton>

// Closing a purchase into orders and the closing dialog, on the demo processes: one ready for
// winners (three closed participants, one in dollars), one closed into two orders whose second
// one's instalments lack a cent.

namespace {

// These descriptions are spliced into single-quoted SQL literals, so they must contain no single
// quote.
const QString Pronto = QString::fromUtf8("PRODUTOS DE COPA E HIGIENE - REPOSIÇÃO DO REFEITÓRIO");
const QString Fechado = QString::fromUtf8("SINALIZAÇÃO E CAMPANHA DE SEGURANÇA - BANNERS E FOLDERS");
const QString Fim = QString::fromUtf8("Por favor, saia e entre novamente neste Processo de Compra para Atualizar sua tela! ");

} // namespace

class FechamentoTest : public DetalheFixture {
protected:
    // Counts winning material rows, not suppliers, for the process's quote, which is found through
    // the fixture's idCotacao.
    int vencedores(const QString &descricao)
    {
        return scalar(QStringLiteral("select count(*) from norta_mat.cotacao_compra_material cm "
                                     "join norta_mat.cotacao_compra_fornecedor cf using (id_cotacao_compra_fornecedor) "
                                     "where cf.id_cotacao_compra = %1 and cm.vencedor = 1").arg(idCotacao(descricao)))
            .toInt();
    }
    // Counts the orders whose year and number match the process with this description.
    int ordens(const QString &descricao)
    {
        return scalar(QStringLiteral("select count(*) from norta_mat.ordem_compra o join norta_mat.processo_compra p "
                                     "using (ano_processo, numero_processo) where p.descricao = '%1'").arg(descricao))
            .toInt();
    }
    // Joins situacao and resumo_situacao into one string, such as "D1" or "E2", so the tests can
    // compare both at once.
    QString situacao(const QString &descricao)
    {
        return scalar(QStringLiteral("select concat(situacao, resumo_situacao) from norta_mat.processo_compra "
                                     "where descricao = '%1'").arg(descricao)).toString();
    }
    // The closing dialog, shown by the detail window: `dentro` looks inside, then it is left.
    void noFechamento(const std::function<void(TF_CotacaoCompraDetalheFechamento *)> &dentro)
    {
        // Events are processed first so the dialog finishes its queued setup before it is
        // inspected. If the cast fails, the EXPECT records it and dentro is skipped. The handler
        // returns 0 as the modal result.
        script->modal([dentro](QWidget *f) {
            QApplication::processEvents();
            auto *fechamento = qobject_cast<TF_CotacaoCompraDetalheFechamento *>(f);
            EXPECT_NE(fechamento, nullptr);
            if (fechamento) dentro(fechamento);
            return 0;
        });
    }
};

// Winners are worked out first. A "No" to the confirmation generates nothing. A "Yes" opens the
// dialog with one tab per order, and the test checks its total, its toolbar order and the
// refreshed list. Reopening then shows the same tabs and the same order numbers.
TEST_F(FechamentoTest, ClosingShowsOneTabPerOrderAndReopeningCallsNoServerRoutine)
{
    exec(QStringLiteral("select norta_mat_pkg_cotacao_compra.apurar_vencedor(%1, (select data_abertura from "
                        "norta_mat.processo_compra where descricao = '%2'), 'S')").arg(idCotacao(Pronto), Pronto));
    QStringList abas;
    abre(Pronto, [&](TF_CotacaoCompraDetalhe *d) {
        // The confirmation is answered No, so the click must leave the database and the redispatch
        // check box as they were.
        script->answer(ui::Answer::No);
        d->b_FecharCotacao->click();
        EXPECT_EQ(ordens(Pronto), 0);
        EXPECT_TRUE(d->DBCkB_Redespacho->isEnabled());

        script->answer(ui::Answer::Yes);
        noFechamento([&](TF_CotacaoCompraDetalheFechamento *f) {
            for (int i = 0; i < f->tabOC->count(); ++i) abas << f->tabOC->tabText(i);
            EXPECT_EQ(f->tabOC->currentIndex(), 0);
            EXPECT_FALSE(f->Q_Materiais->isEmpty());
            EXPECT_FALSE(f->Q_CondicaoPagamento->isEmpty());
            EXPECT_TRUE(f->btnEnviarParaAprovacao->isEnabled());
            // What the buyer sees: the order's total in the money format, the toolbar from undo to exit.
            f->resize(1100, 650);
            QApplication::processEvents();
            EXPECT_TRUE(f->grab().toImage().save(QDir::temp().filePath(QStringLiteral("norta_fechamento.png"))));
            auto *total = f->findChild<QLabel *>(QStringLiteral("txtTotalCompra"));
            ASSERT_NE(total, nullptr);
            // The label must match TOTAL_ORDEM of the current order row, formatted with the
            // ",0.00" pattern.
            EXPECT_EQ(total->text(), db::formatFloat(QStringLiteral(",0.00"),
                                                     f->Q_OrdemCompra->fieldValues(QStringLiteral("TOTAL_ORDEM")).toDouble()));
            // mapTo(f, QPoint()) gives each button's left edge in dialog coordinates. The two
            // checks order them left to right: undo, send for approval, exit.
            EXPECT_LT(f->btnDesfazerFechamento->mapTo(f, QPoint()).x(), f->btnEnviarParaAprovacao->mapTo(f, QPoint()).x());
            EXPECT_LT(f->btnEnviarParaAprovacao->mapTo(f, QPoint()).x(), f->B_Sair->mapTo(f, QPoint()).x());
        });
        d->b_FecharCotacao->click();
        EXPECT_EQ(script->lastMessage().text, QStringLiteral("Deseja fechar a compra?"));
        // There is one tab per stored order, and the demo process has at least two winning
        // suppliers.
        EXPECT_EQ(abas.size(), ordens(Pronto));
        EXPECT_GE(abas.size(), 2);
        EXPECT_EQ(d->b_FecharCotacao->text(), QStringLiteral("&Reabrir Compra"));
        EXPECT_FALSE(d->b_vencedor->isEnabled());
        EXPECT_FALSE(d->DBCkB_Redespacho->isEnabled());
        EXPECT_TRUE(d->lbOrdemCompra->isVisibleTo(d));
        // The list was read again and shows the process where it stands, in edit.
        EXPECT_TRUE(lista->ckbLiberadoAprovacao->isChecked());
        EXPECT_EQ(lista->Q_Maintable->fieldValues(QStringLiteral("descricao")).toString(), Pronto);
        EXPECT_TRUE(lista->Q_Maintable->isEditing());

        // Reopening shows the same orders again; nothing is generated.
        const QString numeros = scalar(QStringLiteral("select string_agg(CAST(numero_ordem_compra AS text), ',') from "
                                                      "norta_mat.ordem_compra o join norta_mat.processo_compra p using "
                                                      "(ano_processo, numero_processo) where p.descricao = '%1'").arg(Pronto))
                                    .toString();
        QStringList reabertas;
        script->answer(ui::Answer::Yes);
        noFechamento([&](TF_CotacaoCompraDetalheFechamento *f) {
            for (int i = 0; i < f->tabOC->count(); ++i) reabertas << f->tabOC->tabText(i);
        });
        d->b_FecharCotacao->click();
        EXPECT_EQ(script->lastMessage().text, QStringLiteral("Deseja reabrir a compra?"));
        EXPECT_EQ(reabertas, abas);
        EXPECT_EQ(scalar(QStringLiteral("select string_agg(CAST(numero_ordem_compra AS text), ',') from norta_mat.ordem_compra o "
                                        "join norta_mat.processo_compra p using (ano_processo, numero_processo) "
                                        "where p.descricao = '%1'").arg(Pronto)).toString(),
                  numeros);
    }, true);
    // After the window is left, the process stands at situation D and summary 1.
    EXPECT_EQ(situacao(Pronto), QStringLiteral("D1"));
}

// Participant 1 is reopened straight in the database after the window has loaded its data. The
// window must then refuse to close, naming that participant, and must generate no orders.
TEST_F(FechamentoTest, ClosingWaitsForAParticipantReopenedMeanwhile)
{
    exec(QStringLiteral("select norta_mat_pkg_cotacao_compra.apurar_vencedor(%1, (select data_abertura from "
                        "norta_mat.processo_compra where descricao = '%2'), 'S')").arg(idCotacao(Pronto), Pronto));
    abre(Pronto, [&](TF_CotacaoCompraDetalhe *d) {
        exec(QStringLiteral("update norta_mat.cotacao_compra_fornecedor set encerrada = 0 where id_cotacao_compra = %1 "
                            "and ordem = 1").arg(idCotacao(Pronto)));
        script->answer(ui::Answer::Yes);
        d->b_FecharCotacao->click();
        EXPECT_EQ(script->lastMessage().text, QStringLiteral("Os participantes (DIPASUL) ainda não encerraram a cotação !"));
        EXPECT_EQ(ordens(Pronto), 0);
        EXPECT_EQ(d->b_FecharCotacao->text(), QStringLiteral("&Fechar Compra"));
    }, true);
}

// The dialog for the already-closed process has two tabs. The first send for approval is refused
// with a warning naming the second tab's order, and the dialog returns to the first tab. After a
// one-cent correction, the second click releases the purchase and closes the dialog.
TEST_F(FechamentoTest, ReleaseNeedsEveryOrdersInstalmentsToTheCent)
{
    abre(Fechado, [&](TF_CotacaoCompraDetalhe *d) {
        ASSERT_EQ(d->b_FecharCotacao->text(), QStringLiteral("&Reabrir Compra"));
        QString segunda;
        script->answer(ui::Answer::Yes);
        noFechamento([&](TF_CotacaoCompraDetalheFechamento *f) {
            ASSERT_EQ(f->tabOC->count(), 2);
            // The tab text is "year/number" of the order; the update below matches it against
            // ano_ordem_compra || '/' || numero_ordem_compra.
            segunda = f->tabOC->tabText(1);
            script->answer(ui::Answer::Yes);
            f->btnEnviarParaAprovacao->click();
            const QString aviso = script->lastMessage().text;
            EXPECT_TRUE(aviso.startsWith(QStringLiteral("Atenção! Ordem de Compra (%1), não confere").arg(segunda)))
                << aviso.toStdString();
            EXPECT_EQ(f->tabOC->currentIndex(), 0);
            EXPECT_EQ(situacao(Fechado), QStringLiteral("D1"));
            // Mended by a cent, every order goes.
            exec(QStringLiteral("update norta_mat.pagamento_compra pc set valor_parcela = valor_parcela + 0.01 "
                                "from norta_mat.ordem_compra o where o.ano_processo = pc.ano_processo and "
                                "o.numero_processo = pc.numero_processo and o.codigo_fornecedor = pc.codigo_fornecedor "
                                "and o.ano_ordem_compra || '/' || o.numero_ordem_compra = '%1' and pc.data_vencimento = "
                                "(select max(data_vencimento) from norta_mat.pagamento_compra x where "
                                "x.numero_processo = pc.numero_processo and x.codigo_fornecedor = pc.codigo_fornecedor)")
                     .arg(segunda));
            script->answer(ui::Answer::Yes);
            f->btnEnviarParaAprovacao->click();
            EXPECT_FALSE(f->isVisible());
        });
        d->b_FecharCotacao->click();
        EXPECT_EQ(d->MainTable->fieldValues(QStringLiteral("situacao_compra")).toString(),
                  QString::fromUtf8("Liberado Aprovação"));
    }, true);
    // The release moves the process from D1 to E2.
    EXPECT_EQ(situacao(Fechado), QStringLiteral("E2"));
}

TEST_F(FechamentoTest, UndoingTheClosingDeletesEveryOrderAndWritesTheAudit)
{
    // The "; " separator and the ordering by number have to match the order list written into the
    // audit text checked at the end.
    const QString antes = scalar(QStringLiteral("select string_agg(ano_ordem_compra || '/' || numero_ordem_compra, '; ' "
                                                "order by numero_ordem_compra) from norta_mat.ordem_compra o join "
                                                "norta_mat.processo_compra p using (ano_processo, numero_processo) "
                                                "where p.descricao = '%1'").arg(Fechado)).toString();
    const QString processo = scalar(QStringLiteral("select ano_processo || '/' || numero_processo from "
                                                   "norta_mat.processo_compra where descricao = '%1'").arg(Fechado))
                                 .toString();
    abre(Fechado, [&](TF_CotacaoCompraDetalhe *d) {
        script->answer(ui::Answer::Yes);
        // The first undo is answered No and must keep both orders. The second is answered Yes and
        // must delete them and hide the dialog.
        noFechamento([&](TF_CotacaoCompraDetalheFechamento *f) {
            script->answer(ui::Answer::No);
            f->btnDesfazerFechamento->click();
            EXPECT_EQ(ordens(Fechado), 2);
            script->answer(ui::Answer::Yes);
            f->btnDesfazerFechamento->click();
            EXPECT_FALSE(f->isVisible());
        });
        d->b_FecharCotacao->click();
        EXPECT_EQ(ordens(Fechado), 0);
        EXPECT_EQ(d->b_FecharCotacao->text(), QStringLiteral("&Fechar Compra"));
        EXPECT_TRUE(d->b_vencedor->isEnabled());
        EXPECT_FALSE(d->lbOrdemCompra->isVisibleTo(d));
        // After the undo, participant 1's button panel is enabled again while its button for
        // closing the quote stays disabled.
        EXPECT_TRUE(d->BuscaComponenteFornecedor<QWidget>(QStringLiteral("PanelFornecedorBotoes_1"))->isEnabled());
        EXPECT_FALSE(d->BuscaComponenteFornecedor<QWidget>(QStringLiteral("btnEncerrarCotacao_1"))->isEnabled());
        EXPECT_EQ(d->MainTable->fieldValues(QStringLiteral("situacao_compra")).toString(), QStringLiteral("Pendente"));
    }, true);
    // The undo also deletes every instalment of the process, but it keeps the two winners.
    EXPECT_EQ(scalar("select count(*) from norta_mat.pagamento_compra pc join norta_mat.processo_compra p using "
                     "(ano_processo, numero_processo) where p.descricao = '" + Fechado + "'").toInt(), 0);
    EXPECT_EQ(vencedores(Fechado), 2);
    // The audit row is read through the admin connection. Its text joins the process "year/number"
    // and the earlier order list, separated by a carriage return.
    EXPECT_EQ(scalarAdmin("select observacao from norta.log_norta where action = 'UPDATE' and form = 'F_CotacaoCompraDetalhe' "
                     "order by 1 desc limit 1").toString(),
              QString::fromUtf8("Reaberto a cotaçao do Processo de Compra: %1.\rExcluída as ordens de compra: %2")
                  .arg(processo, antes));
}

// "D" means the tolerance is in days: 5 accepts a deviation of ±5 and refuses ±6. "P" means a
// percentage of the average term: 10% of 30 is 3 days, so ±3 passes and ±4 fails. A zero tolerance
// still accepts a zero deviation.
TEST(ToleranciaVencimento, DaysOrPercentOfTheAverageTermEitherWay)
{
    struct Caso {
        const char *tipo;
        double valor, media;
        int desvio;
        bool aceito;
    };
    const Caso casos[] = {
        {"D", 5, 30, 5, true},   {"D", 5, 30, 6, false},  {"D", 5, 30, -5, true},
        {"D", 5, 30, -6, false}, {"P", 10, 30, 3, true},  {"P", 10, 30, 4, false},
        {"P", 10, 30, -3, true}, {"P", 10, 30, -4, false}, {"D", 0, 30, 0, true},
    };
    for (const Caso &c : casos) {
        // The trace names the failing row of the table.
        SCOPED_TRACE(testing::Message() << c.tipo << " " << c.valor << " desvio " << c.desvio);
        EXPECT_EQ(VencimentoDentroTolerancia(c.desvio, QString::fromLatin1(c.tipo), c.valor, c.media), c.aceito);
    }
    EXPECT_DOUBLE_EQ(ToleranciaVencimentoDias(QStringLiteral("P"), 10, 30), 3);
}

// Inside the closing dialog, the current instalment is edited through the condition window. A date
// six days early is refused, and the stored row stays as it was. A date five days late, with a new
// value, is stored after the company-1 calendar moves it.
TEST_F(FechamentoTest, ADueDateBeyondTheToleranceIsRefusedAndOneWithinIsMovedByTheCalendar)
{
    // Company 1 allows 5 days either way.
    abre(Fechado, [&](TF_CotacaoCompraDetalhe *d) {
        script->answer(ui::Answer::Yes);
        noFechamento([&](TF_CotacaoCompraDetalheFechamento *f) {
            db::DataSet *q = f->Q_CondicaoPagamento;
            ASSERT_FALSE(q->isEmpty());
            const QDateTime antes = q->fieldValues(QStringLiteral("DATA_VENCIMENTO")).toDateTime();
            const QDate referencia = antes.date();  // built from the term: the reference itself
            // Registers a handler for the condition window and then clicks the button that opens
            // it. The handler checks that vDataOld still holds the original date, sets the due
            // date as an offset from the reference and the instalment value, and saves.
            auto altera = [&](int dias, double valor) {
                script->modal([&, dias, valor](QWidget *w) {
                    auto *c = qobject_cast<TF_CotacaoCompraDetalheFechamentoCondicao *>(w);
                    EXPECT_NE(c, nullptr);
                    if (!c) return 0;
                    EXPECT_EQ(f->vDataOld, antes);
                    q->fieldByName(QStringLiteral("DATA_VENCIMENTO"))->setValue(referencia.addDays(dias).startOfDay());
                    q->fieldByName(QStringLiteral("VALOR_PARCELA"))->setValue(valor);
                    c->B_Grava->click();
                    return 0;
                });
                f->B_AlteraServico->click();
            };
            // The stored instalment is keyed by process year, number, supplier and payment form,
            // all read from the current row before anything is changed.
            const QString banco = QStringLiteral("select to_char(data_vencimento, 'YYYY-MM-DD') || ' ' || valor_parcela "
                                                 "from norta_mat.pagamento_compra where ano_processo = %1 and "
                                                 "numero_processo = %2 and codigo_fornecedor = %3 and codigo_forma_pagamento = %4")
                                      .arg(q->fieldByName("ANO_PROCESSO")->asString(), q->fieldByName("NUMERO_PROCESSO")->asString(),
                                           q->fieldByName("CODIGO_FORNECEDOR")->asString(),
                                           q->fieldByName("CODIGO_FORMA_PAGAMENTO")->asString());
            const QString gravado = scalar(banco).toString();
            altera(-6, 1);
            EXPECT_EQ(script->lastMessage().text,
                      QString::fromUtf8("Atenção! O prazo médio dos vencimentos ultrapassou o limite de dias de tolerância "
                                        "parametrizado (5 dias) nos parâmetros de Compra."));
            EXPECT_EQ(scalar(banco).toString(), gravado);
            // Five days later is accepted, then moved off a weekend or holiday.
            altera(5, 100.5);
            // The expected date comes from the server's own extension routine for company 1, so
            // the test needs no list of weekends or holidays.
            const QString esperado = scalar(QStringLiteral("select to_char(norta_fin_pkg_financeiro.vencimento_prorrogado(1, "
                                                           "CAST('%1' AS timestamp)), 'YYYY-MM-DD')")
                                                .arg(referencia.addDays(5).toString(QStringLiteral("yyyy-MM-dd"))))
                                         .toString();
            EXPECT_TRUE(scalar(banco).toString().startsWith(esperado)) << scalar(banco).toString().toStdString();
            EXPECT_TRUE(scalar(banco).toString().endsWith(QStringLiteral(" 100.5")));
        });
        // The click shows the closing dialog, where the handler registered above runs.
        d->b_FecharCotacao->click();
    }, true);
}
