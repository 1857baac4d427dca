/*
 * Tests UiScript, a runner for line-based text scripts, against the FormsTest product list (lista)
 * and its table. Each case calls loadText, then install, then runOn(lista). failed() and failure()
 * report the first failing step as "linha N: ...", where N counts blank and comment lines. The
 * script stops at that step.
 */
#include "FormsFixture.h"
#include "UiScript.h"

#include <db/DataSet.h>
#include <db/Error.h>
#include <ui/DBControls.h>
#include <ui/Dialogs.h>
#include <ui/Grid.h>
#include <ui/Guard.h>

#include <QDialog>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QPlainTextEdit>
#include <QVBoxLayout>
#include <QTemporaryDir>
#include <QTimer>

TEST_F(FormsTest, AScriptDrivesTheListAndItsDetailForm)
{
    // The file is removed first, so the isNull check at the end proves that this run wrote it.
    const QString shot = QDir::temp().filePath("norta-roteiro-produto.png");
    QFile::remove(shot);
    UiScript roteiro;
    // "answer No" is queued before the click that raises the question, and expect-message then
    // checks that question's text. The table goes from 3 rows to 4.
    roteiro.loadText(QStringLiteral(
        "# a new product through the windows\n"
        "click B_Novo\n"
        "wait-window F_DetalheProduto\n"
        "set edtNome Régua de aço\n"
        "set edtPreco 4,50\n"
        "click B_Grava\n"
        "wait-window F_ListaProduto\n"
        "expect-rows DTVMaintable 4\n"
        "expect-grid DTVMaintable NOME Régua de aço\n"
        "select DTVMaintable 2\n"
        "answer No\n"
        "click B_Exclui\n"
        "expect-message Deseja excluir registro?\n"
        "expect B_Altera &Altera\n"
        "expect F_ListaProduto Produtos\n"
        "screenshot %1\n").arg(shot));
    roteiro.install();
    roteiro.runOn(lista);
    EXPECT_FALSE(roteiro.failed()) << roteiro.failure().toStdString();
    EXPECT_TRUE(roteiro.finished());
    // The price typed as "4,50" is stored as 4.50, and tabela renders each row as code:name:price.
    EXPECT_TRUE(tabela().contains("10:Régua de aço:4.50"));
    EXPECT_EQ(tabela().size(), 4);  // the delete was answered No
    EXPECT_FALSE(QImage(shot).isNull());
}

TEST_F(FormsTest, AFailedStepStopsTheScriptAndNamesItsLine)
{
    struct C { const char *texto; const char *falha; };
    const C cases[] = {
        {"expect B_Novo &Novo\n\nexpect B_Novo Outro\nclick B_Novo", "linha 3: B_Novo mostra 'Novo', esperado 'Outro'"},
        {"click B_Exclui", "linha 1: "},                         // a question nobody answered
        {"click Nada", "linha 1: 'Nada' não encontrado em F_ListaProduto"},
        {"# comentário\nvoa B_Novo", "linha 2: passo desconhecido: voa"},
        {"expect-rows DTVMaintable 7", "linha 1: DTVMaintable mostra 3 linhas, esperado 7"},
        {"select DTVMaintable 9", "linha 1: linha 9 não existe em DTVMaintable"},
    };
    for (const C &c : cases) {
        SCOPED_TRACE(c.texto);
        lista->show();
        UiScript roteiro;
        roteiro.loadText(c.texto);
        roteiro.install();
        roteiro.runOn(lista);
        EXPECT_TRUE(roteiro.failed());
        EXPECT_TRUE(roteiro.failure().startsWith(c.falha)) << roteiro.failure().toStdString();
    }
    // None of the failing cases changed the table; it still holds 3 rows.
    EXPECT_EQ(tabela().size(), 3);  // nothing was deleted, nothing new
}

// find moves to the first row showing the text in that column. A failing find leaves the current
// row where it was, which is why cases 3 and 4 expect "Caneta", the first row after first().
TEST_F(FormsTest, FindMakesCurrentTheFirstRowShowingTheText)
{
    struct C { const char *texto; const char *falha; const char *atual; };
    const C cases[] = {
        {"find DTVMaintable NOME Lápis\n", nullptr, "Lápis"},
        {"find DTVMaintable NOME Borracha\nfind DTVMaintable NOME Caneta\n", nullptr, "Caneta"},
        {"find DTVMaintable NOME Régua\n", "linha 1: nenhuma linha de DTVMaintable mostra 'Régua' em NOME", "Caneta"},
        {"find DTVMaintable OUTRO x\n", "linha 1: DTVMaintable não tem coluna do campo OUTRO", "Caneta"},
    };
    // Outlives the loop: the handler stays on the grid while the next case moves to the first row.
    int mudancas = 0;
    lista->DTVMaintable->OnFocusedRecordChanged = [&](ui::GridView *, int, int) { ++mudancas; };
    for (const C &c : cases) {
        SCOPED_TRACE(c.texto);
        lista->show();
        lista->Q_Maintable->first();
        // The counter is reset after first(), so that move does not count as the script's own.
        mudancas = 0;
        UiScript roteiro;
        roteiro.loadText(c.texto);
        roteiro.install();
        roteiro.runOn(lista);
        EXPECT_EQ(roteiro.failed(), c.falha != nullptr) << roteiro.failure().toStdString();
        if (c.falha) EXPECT_TRUE(roteiro.failure().startsWith(c.falha)) << roteiro.failure().toStdString();
        else EXPECT_GT(mudancas, 0);  // moved as a user moves
        EXPECT_EQ(lista->Q_Maintable->fieldByName("nome")->asString(), c.atual);
    }
    // The handler captures the local mudancas, so it is removed before the test returns.
    lista->DTVMaintable->OnFocusedRecordChanged = nullptr;
}

// The select step must post the pending edit before it moves. BeforePost refuses, so the step
// fails, the row stays at 0 and the refusal text reaches the fixture's erros.
TEST_F(FormsTest, ASelectWhosePostIsRefusedFailsWithTheRefusal)
{
    lista->show();
    lista->Q_Maintable->first();
    lista->Q_Maintable->BeforePost = [](db::DataSet *) { throw db::Exception("preço obrigatório"); };
    lista->Q_Maintable->edit();
    lista->Q_Maintable->fieldByName("preco")->clear();
    UiScript roteiro;
    roteiro.loadText("select DTVMaintable 3\nexpect-rows DTVMaintable 3\n");
    roteiro.install();
    roteiro.runOn(lista);
    EXPECT_TRUE(roteiro.failed());
    EXPECT_TRUE(roteiro.failure().startsWith("linha 1: DTVMaintable não")) << roteiro.failure().toStdString();
    EXPECT_EQ(lista->Q_Maintable->currentRow(), 0);
    EXPECT_EQ(erros.value(0), "preço obrigatório");
    erros.clear();
    // Drops the refused edit so the fixture's dataset is left unmodified.
    lista->Q_Maintable->cancel();
}

// The trigger makes the delete raise after "answer Yes". The handler shows that error as the modal
// F_Erro with Memo1, and expect-message must find it although the question came first in the same
// step.
TEST_F(FormsTest, ExpectMessageSeesAnErrorThatFollowedAQuestionInTheSameStep)
{
    exec("create function public.proibe() returns trigger language plpgsql as "
         "$$ begin raise exception 'Produto em uso'; end $$");
    exec("create trigger tg_proibe before delete on public.produto for each row execute function public.proibe()");
    // The error window of the module, as the script meets it.
    ui::setExceptionHandler([](const std::exception &e) {
        QDialog erro;
        erro.setObjectName("F_Erro");
        auto *memo = new QPlainTextEdit(&erro);
        memo->setObjectName("Memo1");
        memo->setPlainText(QString::fromUtf8(e.what()));
        ui::showModal(&erro);
    });
    lista->show();
    UiScript roteiro;
    roteiro.loadText("answer Yes\nclick B_Exclui\nexpect-message Produto em uso\n");
    roteiro.install();
    roteiro.runOn(lista);
    EXPECT_FALSE(roteiro.failed()) << roteiro.failure().toStdString();
    EXPECT_EQ(tabela().size(), 3);
}

// The combo is bound to the nome field. A set that the dataset accepts changes the field, while a
// BeforeEdit that aborts makes the step fail and leaves "Caneta".
TEST_F(FormsTest, SetOnADataAwareComboChangesTheFieldOrFails)
{
    auto *combo = new ui::DBComboBox(lista->ClientArea());
    combo->setObjectName("cbNome");
    combo->setItems({"Caneta", "Estojo"});
    combo->setValues({"Caneta", "Estojo"});
    combo->setDataSource(lista->DS_Maintable);
    combo->setDataField("nome");
    lista->ClientLayout()->addWidget(combo);
    lista->show();
    lista->Q_Maintable->first();

    UiScript aceita;
    aceita.loadText("set cbNome Estojo\n");
    aceita.install();
    aceita.runOn(lista);
    EXPECT_FALSE(aceita.failed()) << aceita.failure().toStdString();
    EXPECT_EQ(lista->Q_Maintable->fieldByName("nome")->asString(), "Estojo");
    // Reverts the accepted change so the second script starts from "Caneta".
    lista->Q_Maintable->cancel();

    lista->Q_Maintable->BeforeEdit = [](db::DataSet *) { throw db::Abort(); };
    UiScript recusa;
    recusa.loadText("set cbNome Estojo\n");
    recusa.install();
    recusa.runOn(lista);
    EXPECT_TRUE(recusa.failed());
    EXPECT_TRUE(recusa.failure().startsWith("linha 1: 'cbNome' não aceitou 'Estojo'")) << recusa.failure().toStdString();
    EXPECT_EQ(lista->Q_Maintable->fieldByName("nome")->asString(), "Caneta");
}

// wait-file polls for a file, with a timeout in seconds, while events keep flowing; this lets the
// 200 ms timer create the file during the 10 s wait. touch creates the reply file. Waiting 0.2 s
// for a file that never appears fails the step.
TEST_F(FormsTest, TouchAndWaitFileLetTwoScriptsTakeTurns)
{
    QTemporaryDir dir;
    const QString sinal = dir.filePath("sinal");
    lista->show();
    // The other side creates the file a while later; the window keeps handling events meanwhile.
    bool atendeu = false;
    QTimer::singleShot(200, lista, [&] { atendeu = true; QFile f(sinal); f.open(QIODevice::WriteOnly); });
    UiScript espera;
    espera.loadText(QString("wait-file %1 10\ntouch %2\n").arg(sinal, dir.filePath("resposta")));
    espera.install();
    espera.runOn(lista);
    EXPECT_FALSE(espera.failed()) << espera.failure().toStdString();
    EXPECT_TRUE(atendeu);
    EXPECT_TRUE(QFileInfo::exists(dir.filePath("resposta")));

    UiScript esgota;
    esgota.loadText(QString("wait-file %1 0.2\n").arg(dir.filePath("nunca")));
    esgota.install();
    esgota.runOn(lista);
    EXPECT_TRUE(esgota.failed());
    EXPECT_TRUE(esgota.failure().startsWith("linha 1: o arquivo ")) << esgota.failure().toStdString();
}
