/*
 * Drives the purchase quotation list through its filters, buttons and actions against seeded data.
 * Each test seeds processes through the fixture helpers, opens the list and acts as a user would
 * by clicking, triggering actions or picking from the combo. It then checks the listed rows, the
 * session's key 99 rows, the enabled state of the buttons, the forms opened through the dialog
 * script, and that nothing reached the exception handler.
 */
#include "ListaFixture.h"

#include "Globais.h"
#include "U_CotacaoCompraHistorico.h"

#include <db/DataSet.h>
#include <db/Error.h>
#include <ui/Controls.h>
#include <ui/DBControls.h>
#include <ui/Grid.h>

#include <QAction>
#include <QApplication>
#include <QToolButton>

TEST_F(ListaTest, KeyNinetyNineIsRewrittenAtEveryRefreshAndStaysPrivateToTheSession)
{
    processo("MATERIAL DE LIMPEZA");
    // A second connection writes its own key 99 rows, to show that this session's refreshes leave
    // another session's rows alone.
    PGconn *outraConexao = testDb->connect();
    db::Database outra("outra_sessao");
    outra.attach(outraConexao);
    outra.execSQL("insert into norta.clausula_in (chave, numero) values (99, 7), (99, 8)");
    // The leftover 5 must be gone after the first refresh.
    exec("insert into norta.clausula_in (chave, numero) values (99, 5)");  // left from an earlier list

    abreLista();
    // Only "1" remains after opening, so the refresh done on show rewrote the key instead of
    // adding to it.
    EXPECT_EQ(chave99(), "1");
    EXPECT_EQ(lista->Q_Maintable->recordCount(), 1);
    marcaSituacoes({lista->ckbPendente, lista->ckbAprovado, lista->ckbRecebidas});
    EXPECT_EQ(chave99(), "1,3,6,7,8");

    // No state box: key 99 empty, and so is the list.
    marcaSituacoes({});
    EXPECT_EQ(chave99(), "");
    EXPECT_EQ(lista->Q_Maintable->recordCount(), 0);
    EXPECT_FALSE(lista->b_EnviarOrdemCompra->isEnabled());
    EXPECT_FALSE(lista->b_HistoricoProrrogacao->isEnabled());

    db::DataSet deOutra;
    deOutra.setDatabaseName("outra_sessao");
    deOutra.SQL().setText("select string_agg(cast(numero as varchar), ',' order by numero) from norta.clausula_in "
                          "where chave = 99");
    deOutra.open();
    // The other session still sees exactly its own 7 and 8 after this session's rewrites.
    EXPECT_EQ(deOutra.field(0)->asString(), "7,8");
    deOutra.close();
    outra.detach();
    db::disconnectRaw(outraConexao);
    EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
}

TEST_F(ListaTest, TheListShowsTheLastThirtyDaysIncludingTodayByDefault)
{
    // Processes 31 days back and one dated tomorrow fall outside the default range, and the list
    // shows the rest newest first.
    processo("ANTES DO PERIODO", 31);
    const Processo inicio = processo("PRIMEIRO DIA", 30);
    const Processo ontem = processo("ONTEM", 1);
    const Processo hoje = processo("HOJE", 0);
    processo("AMANHA", -1);
    abreLista();
    EXPECT_EQ(lista->cxDateEdit2->date(), QDate::currentDate());
    EXPECT_EQ(lista->cxDateEdit1->date(), QDate::currentDate().addDays(-30));
    EXPECT_EQ(numerosListados(), QStringList({numero(hoje), numero(ontem), numero(inicio)}));

    // Dates apply at the next refresh.
    lista->cxDateEdit1->setDate(QDate::currentDate().addDays(-1));
    // Setting the date alone does not refresh the list: it still has the three rows until
    // B_Localiza is clicked.
    EXPECT_EQ(lista->Q_Maintable->recordCount(), 3);
    lista->B_Localiza->click();
    EXPECT_EQ(numerosListados(), QStringList({numero(hoje), numero(ontem)}));
    EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
}

TEST_F(ListaTest, RefreshStaysOnTheCurrentProcessOrGoesToTheFirstWhenItIsGone)
{
    const Processo a = processo("A");
    const Processo b = processo("B");
    const Processo c = processo("C");
    abreLista();
    ASSERT_EQ(numerosListados(), QStringList({numero(c), numero(b), numero(a)}));
    ASSERT_TRUE(posicionaEm(b));
    // Refreshing through the menu action keeps B as the current record.
    lista->Localiza1->trigger();
    EXPECT_EQ(lista->Q_Maintable->fieldByName("descricao")->asString(), "B");

    // Removing B's quotation row takes B out of the list. The refresh then falls back to the first
    // record, C, which is the newest, and shows no message.
    exec(QString("delete from norta_mat.cotacao_compra where numero_processo = %1").arg(numero(b)));
    lista->B_Localiza->click();
    EXPECT_EQ(lista->Q_Maintable->recNo(), 1);
    EXPECT_EQ(lista->Q_Maintable->fieldByName("descricao")->asString(), "C");
    EXPECT_TRUE(script->messages().empty());
    EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
}

TEST_F(ListaTest, ChangingTheCompanyReopensTheListWithoutRewritingKeyNinetyNine)
{
    processo("DA ALFA 1");
    processo("DA ALFA 2");
    const Processo beta = processo("DA BETA", 0, "D", 2);
    abreLista();
    EXPECT_EQ(lista->DBLookupComboBox1->currentText(), "( 01) ALFA INDUSTRIA");
    EXPECT_EQ(lista->Q_Maintable->recordCount(), 2);
    // This row is added after opening. Finding it still present after the company change, as
    // "1,3", shows that the reopen did not rewrite key 99.
    exec("insert into norta.clausula_in (chave, numero) values (99, 3)");

    ui::DBLookupComboBox *combo = lista->DBLookupComboBox1;
    combo->selectItem(combo->findText("( 02) BETA COMERCIO"));
    combo->hidePopup();  // the list closes: close-up
    QApplication::processEvents();
    EXPECT_EQ(numerosListados(), QStringList({numero(beta)}));
    EXPECT_EQ(chave99(), "1,3");
    EXPECT_EQ(lista->Q_Empresa->fieldByName("codigo_empresa")->asInteger(), 2);
    EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
}

TEST_F(ListaTest, TheHistoryButtonOpensTheProrogationsOfTheProcessNewestFirst)
{
    const Processo sem = processo("SEM HISTORICO");
    const Processo com = processo("COM HISTORICO");
    // Three changes, dated 5 days ago, 1 day ago and today; the last has blank values.
    historico(com, "20", "25", 5);
    historico(com, " 25 ", "30", 1);
    historico(com, "   ", "", 0);
    abreLista();

    ASSERT_TRUE(posicionaEm(sem));
    EXPECT_FALSE(lista->b_HistoricoProrrogacao->isEnabled());
    EXPECT_FALSE(lista->HistricoProrrogao1->isEnabled());
    ASSERT_TRUE(posicionaEm(com));
    EXPECT_TRUE(lista->b_HistoricoProrrogacao->isEnabled());
    EXPECT_TRUE(lista->HistricoProrrogao1->isEnabled());

    QStringList linhas;
    script->modal([&](QWidget *f) {
        auto *h = qobject_cast<TF_CotacaoCompraHistorico *>(f);
        EXPECT_NE(h, nullptr);
        if (!h) return 0;
        EXPECT_EQ(h->windowTitle(), "Histórico de Alterações Efetuadas");
        for (h->Q_Historico->first(); !h->Q_Historico->eof(); h->Q_Historico->next())
            linhas << QString("%1>%2").arg(h->Q_Historico->fieldByName("VALOR_ANTERIOR")->asFloat())
                                     .arg(h->Q_Historico->fieldByName("VALOR_ATUAL")->asFloat());
        h->B_Sair->click();
        return 0;
    });
    lista->HistricoProrrogao1->trigger();
    // Newest first. Today's blank change reads as 0>0, and the padded " 25 " reads as 25 because
    // the values are taken as numbers.
    EXPECT_EQ(linhas, QStringList({"0>0", "25>30", "20>25"}));
    // Once closed, the history form no longer exists as a child of the list.
    EXPECT_EQ(lista->findChildren<TF_CotacaoCompraHistorico *>().size(), 0);  // released
    EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
}

TEST_F(ListaTest, SendingOpensTheSendingWindowOfTheCurrentProcess)
{
    const Processo p = processo("APROVADO", 0, "E");
    ordem(p, Ordem{"S", 0, 10, false, {{10, 0}}, 0});
    abreLista();
    marcaSituacoes({lista->ckbAprovado});
    ASSERT_TRUE(posicionaEm(p));
    ASSERT_TRUE(lista->b_EnviarOrdemCompra->isEnabled());
    QStringList abertas;
    auto registra = [&abertas](QWidget *form) {
        abertas << form->objectName();
        return 0;
    };
    // Two answers are queued, one for the button and one for the menu action; each one records
    // which form opened.
    script->modal(registra).modal(registra);
    lista->b_EnviarOrdemCompra->click();
    lista->EnviarOC1->trigger();
    EXPECT_EQ(abertas, (QStringList{"F_CotacaoCompraEnviarOrdemCompra", "F_CotacaoCompraEnviarOrdemCompra"}));
    EXPECT_TRUE(script->messages().empty());
    EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
}

TEST_F(ListaTest, AWebLinkForACompanyWithoutPurchasingParametersFailsWithTheWebMessage)
{
    processo("PROCESSO WEB");
    abreLista();
    // The preset value shows that the call clears URLcriptografado even when it throws.
    lista->URLcriptografado = "https://antigo";
    try {
        lista->LinkCotacaoWebFornecedor("15");
        ADD_FAILURE() << "no error";
    } catch (const db::Exception &e) {
        EXPECT_EQ(e.message(), "Erro ao comunicar com o servidor referente ao Processo WEB!");
    }
    EXPECT_TRUE(lista->URLcriptografado.isEmpty());
}

TEST_F(ListaTest, TheListCreatesItsDetailFormOnceAndPublishesIt)
{
    abreLista();
    ASSERT_NE(lista->Detalhe, nullptr);
    EXPECT_EQ(F_CotacaoCompraDetalhe, lista->Detalhe);
    EXPECT_EQ(lista->Detalhe->objectName(), "F_CotacaoCompraDetalhe");
    EXPECT_EQ(lista->Detalhe->parent(), lista);
    EXPECT_EQ(lista->Detalhe->DBEdit2->dataSource(), lista->DS_Maintable);
    // Deleting the list also nulls the global detail pointer; lista is reset, so TearDown does not
    // delete it again.
    delete lista;
    lista = nullptr;
    EXPECT_EQ(F_CotacaoCompraDetalhe, nullptr);
}
