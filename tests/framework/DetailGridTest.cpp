/*
 * Drives the fixture's product detail form through new, change, close, delete, read-only and
 * consult paths. Each test checks the table, the state of the dataset and the questions asked. A
 * modal handler runs when the list or a direct call opens the detail form, and its return value is
 * the modal result. The sequence starts at 10, so the first saved new product gets id 10. The last
 * two tests use TF_DetailGrid5 directly, for the language of its delete question and for its grid
 * sorting.
 */
#include "C_DetailGrid5.h"
#include "FormsFixture.h"

#include <QAction>
#include <QApplication>
#include <QTest>
#include <QToolButton>

using ui::Answer;

namespace {

// Selecting all before typing makes the typed text replace the old value rather than add to it.
// The window is activated first so that the focus and key clicks take effect.
void digita(ui::DBEdit *edit, const QString &texto)
{
    QApplication::setActiveWindow(edit->window());
    edit->setFocus();
    edit->selectAll();
    QTest::keyClicks(edit, texto);
}

} // namespace

TEST_F(FormsTest, NewThenSaveCommitsOneRowAndTheListShowsIt)
{
    script->modal([&](QWidget *f) {
        EXPECT_EQ(f, lista->Detalhe);
        // B_Novo has already put the list's dataset into Insert by the time the detail form shows.
        EXPECT_EQ(lista->Q_Maintable->state(), db::DataSetState::Insert);
        digita(lista->Detalhe->edtNome, "Regua");
        digita(lista->Detalhe->edtPreco, "3,20");
        lista->Detalhe->B_Grava->click();
        EXPECT_FALSE(f->isVisible());
        return 1;
    });
    lista->B_Novo->click();
    EXPECT_TRUE(erros.isEmpty()) << erros.join("\n").toStdString();
    // The new row takes id 10 from the sequence in BeforePost, and the typed "3,20" is stored as
    // 3.20. No open transaction and no pending cached updates mean the row was applied and
    // committed.
    EXPECT_EQ(tabela(), QStringList({"1:Caneta:2.50", "2:Lápis:1.00", "3:Borracha:0.75", "10:Regua:3.20"}));
    EXPECT_FALSE(database->inTransaction());
    EXPECT_FALSE(lista->Q_Maintable->updatesPending());
    EXPECT_EQ(lista->Q_Maintable->fieldByName("nome")->asString(), "Regua");
}

TEST_F(FormsTest, AFailedSaveKeepsTheTypedRowInEditAndASecondSaveSucceeds)
{
    script->modal([&](QWidget *f) {
        // A one-letter name breaks the length(nome) > 1 check on the table.
        digita(lista->Detalhe->edtNome, "X");  // too short for the check constraint
        lista->Detalhe->B_Grava->click();
        EXPECT_EQ(erros.size(), 1);
        EXPECT_TRUE(erros.value(0).contains("ck_produto_nome")) << erros.value(0).toStdString();
        EXPECT_TRUE(f->isVisible());
        // After the failed save, the dataset is in Edit with the typed value and the transaction
        // has been rolled back. The retry keeps id 10, because BeforePost fetches from the
        // sequence only while the id is null.
        EXPECT_EQ(lista->Q_Maintable->state(), db::DataSetState::Edit);
        EXPECT_EQ(lista->Q_Maintable->fieldByName("nome")->asString(), "X");
        EXPECT_EQ(lista->Detalhe->edtNome->text(), "X");
        EXPECT_FALSE(database->inTransaction());
        digita(lista->Detalhe->edtNome, "Xis");
        lista->Detalhe->B_Grava->click();
        EXPECT_FALSE(f->isVisible());
        return 1;
    });
    lista->B_Novo->click();
    EXPECT_EQ(erros.size(), 1);
    EXPECT_TRUE(tabela().contains("10:Xis:"));
}

// One close scenario. pergunta says whether the save question is expected, resposta is the
// scripted answer, ficaAberta says whether the first close leaves the form open, and tabelaFinal
// is the expected table with its rows joined by spaces.
struct CloseCase {
    const char *name;
    bool novo;          // new row (otherwise change of row 1)
    const char *digitado;  // nullptr: nothing typed
    bool semAlterar;    // user without the update right
    bool pergunta;
    Answer resposta;
    bool ficaAberta;
    const char *tabelaFinal;
};

TEST_F(FormsTest, TheCloseQuestionIsAskedOnlyWhenSomethingWouldBeLost)
{
    const char *original = "1:Caneta:2.50 2:Lápis:1.00 3:Borracha:0.75";
    // In "novo digitado, Sim" the saved row reads "10:Clips:", because concat turns the null price
    // into an empty text.
    const std::vector<CloseCase> cases = {
        {"novo sem digitar", true, nullptr, false, false, Answer::No, false, original},
        {"novo digitado, Cancelar", true, "Clips", false, true, Answer::Cancel, true, original},
        {"novo digitado, Nao", true, "Clips", false, true, Answer::No, false, original},
        {"novo digitado, Sim", true, "Clips", false, true, Answer::Yes, false,
         "1:Caneta:2.50 2:Lápis:1.00 3:Borracha:0.75 10:Clips:"},
        {"alterado, Sim", false, "Caneta azul", false, true, Answer::Yes, false,
         "1:Caneta azul:2.50 2:Lápis:1.00 3:Borracha:0.75"},
        {"sem alterar nada", false, nullptr, false, false, Answer::No, false, original},
        {"sem direito de alterar", false, "Outra", true, false, Answer::No, false, original},
    };
    for (const CloseCase &c : cases) {
        SCOPED_TRACE(c.name);
        // The rows are reset for each case but the sequence is not. The Sim case expects id 10,
        // which holds only because none of the earlier cases draws a value from the sequence.
        exec("delete from public.produto where id >= 10");
        exec("update public.produto set nome = 'Caneta' where id = 1");
        semDireitoDeAlterar(c.semAlterar);
        // Reopening reloads the rows after the direct SQL changes, and locate puts the cursor on
        // row 1 for the change cases.
        lista->Q_Maintable->close();
        lista->Q_Maintable->open();
        lista->Q_Maintable->locate("id", {1});
        script->clearMessages();
        script->modal([&](QWidget *f) {
            if (c.digitado) digita(lista->Detalhe->edtNome, c.digitado);
            // The answer is queued before the close, and the question the close asks uses it up.
            if (c.pergunta) script->answer(c.resposta);
            f->close();
            EXPECT_EQ(f->isVisible(), c.ficaAberta);
            // Cancel leaves the form open with the typed text still there. A second close,
            // answered No, lets the modal loop end.
            if (c.ficaAberta) {
                EXPECT_EQ(lista->Detalhe->edtNome->text(), c.digitado);
                script->answer(Answer::No);
                f->close();
            }
            return 0;
        });
        // NovoRegistro and AlteraRegistro open the detail form directly instead of through the
        // list's buttons.
        if (c.novo) lista->Detalhe->NovoRegistro(lista->Q_Maintable);
        else lista->Detalhe->AlteraRegistro(lista->Q_Maintable);
        // Cancel followed by No gives two questions, a single answered question gives one, and the
        // cases without a question give none.
        EXPECT_EQ(script->messages().size(), c.pergunta ? (c.ficaAberta ? 2u : 1u) : 0u);
        if (c.pergunta) {
            EXPECT_EQ(script->messages().front().text, "Dados alterados. Deseja gravar o registro?");
        }
        EXPECT_EQ(tabela().join(QLatin1Char(' ')), QString(c.tabelaFinal));
        EXPECT_FALSE(lista->Q_Maintable->isEditing());
        EXPECT_FALSE(lista->Q_Maintable->updatesPending());
        EXPECT_TRUE(erros.isEmpty()) << erros.join("\n").toStdString();
        erros.clear();
    }
}

TEST_F(FormsTest, WithoutTheUpdateRightEverythingButExitIsOffUntilTheNextNewRecord)
{
    semDireitoDeAlterar(true);
    DetalheProduto *d = lista->Detalhe;
    lista->Q_Maintable->close();
    // FormShow reads the rights again, so without the update right the change button becomes
    // "&Visualiza" but stays enabled.
    lista->FormShow();
    EXPECT_EQ(lista->B_Altera->text(), "&Visualiza");
    EXPECT_TRUE(lista->B_Altera->isEnabled());
    script->modal([&](QWidget *) {
        EXPECT_FALSE(d->B_Novo->isEnabled());
        EXPECT_FALSE(d->B_Grava->isEnabled());
        EXPECT_TRUE(d->B_Sair->isEnabled());
        EXPECT_FALSE(d->Novo1->isEnabled());
        EXPECT_FALSE(d->Grava1->isEnabled());
        EXPECT_TRUE(d->Sair1->isEnabled());
        EXPECT_TRUE(d->DBGrid1->isReadOnly());
        // The detail form records the controls it switches off, so that it can later give them
        // back.
        EXPECT_GT(d->SavedObjectsCount, 5);
        digita(d->edtNome, "Nunca gravado");
        d->B_Sair->click();
        return 0;
    });
    lista->B_Altera->click();
    // Without the update right, typed changes are dropped on exit without asking, and row 1 keeps
    // its name.
    EXPECT_TRUE(script->messages().empty());  // nothing asked on closing
    EXPECT_EQ(tabela().value(0), "1:Caneta:2.50");

    semDireitoDeAlterar(false);
    script->modal([&](QWidget *f) {
        EXPECT_TRUE(d->B_Novo->isEnabled());
        EXPECT_TRUE(d->B_Grava->isEnabled());
        EXPECT_TRUE(d->Grava1->isEnabled());
        EXPECT_FALSE(d->DBGrid1->isReadOnly());
        // Once the rights return and a new record is opened, the recorded controls are restored
        // and the record is emptied.
        EXPECT_EQ(d->SavedObjectsCount, 0);
        f->close();
        return 0;
    });
    lista->B_Novo->click();
    EXPECT_TRUE(erros.isEmpty()) << erros.join("\n").toStdString();
}

TEST_F(FormsTest, AfterSeveralReadOnlyViewsANewRecordFindsEveryControlAsBefore)
{
    semDireitoDeAlterar(true);
    DetalheProduto *d = lista->Detalhe;
    lista->Q_Maintable->close();
    lista->FormShow();
    // Three read-only views in a row must not pile up recordings in a way that spoils the restore.
    for (int vista = 0; vista < 3; ++vista) {
        script->modal([&](QWidget *) {
            EXPECT_FALSE(d->B_Grava->isEnabled());
            EXPECT_TRUE(d->DBGrid1->isReadOnly());
            d->B_Sair->click();
            return 0;
        });
        lista->B_Altera->click();
    }
    // A control freed while recorded is skipped, never written.
    auto *extra = new QToolButton(d);
    // The test writes into the next free slot and raises the count, the same way the form records
    // a control.
    d->SavedObjects[size_t(d->SavedObjectsCount)] = TSavedObject{extra, QStringLiteral("TSpeedButton"), true, false,
                                                                 {}, {}, {}, {}};
    ++d->SavedObjectsCount;
    delete extra;

    semDireitoDeAlterar(false);
    script->modal([&](QWidget *f) {
        EXPECT_TRUE(d->B_Novo->isEnabled());
        EXPECT_TRUE(d->B_Grava->isEnabled());
        EXPECT_TRUE(d->Novo1->isEnabled());
        EXPECT_TRUE(d->Grava1->isEnabled());
        EXPECT_FALSE(d->DBGrid1->isReadOnly());
        f->close();
        return 0;
    });
    lista->B_Novo->click();
    EXPECT_TRUE(erros.isEmpty()) << erros.join("\n").toStdString();
}

TEST_F(FormsTest, DeleteAnsweredNoSendsNothingAndYesDeletes)
{
    lista->Q_Maintable->locate("id", {2});
    // The statement count is the baseline that shows answering No sends nothing to the database.
    const qint64 antes = database->statementCount();
    script->answer(Answer::No);
    lista->B_Exclui->click();
    EXPECT_EQ(database->statementCount(), antes);
    EXPECT_EQ(script->lastMessage().text, "Deseja excluir registro?");
    EXPECT_EQ(tabela().size(), 3);

    script->answer(Answer::Yes);
    lista->B_Exclui->click();
    EXPECT_EQ(tabela(), QStringList({"1:Caneta:2.50", "3:Borracha:0.75"}));
    EXPECT_FALSE(lista->Q_Maintable->updatesPending());
    EXPECT_EQ(lista->Q_Maintable->recordCount(), 2);
}

TEST_F(FormsTest, AFailedDeleteBringsTheRowBack)
{
    // The sale row references product 2, so deleting it breaks the foreign key. The row must then
    // come back, with no pending updates and no open transaction.
    exec("create table public.venda (produto numeric references public.produto)");
    exec("insert into public.venda values (2)");
    lista->Q_Maintable->locate("id", {2});
    script->answer(Answer::Yes);
    lista->B_Exclui->click();
    ASSERT_EQ(erros.size(), 1);
    EXPECT_EQ(lista->Q_Maintable->recordCount(), 3);
    EXPECT_FALSE(lista->Q_Maintable->updatesPending());
    EXPECT_FALSE(database->inTransaction());
}

TEST_F(FormsTest, ConsultaDisablesSavingAndGivesItBack)
{
    DetalheProduto *d = lista->Detalhe;
    script->modal([&](QWidget *f) {
        EXPECT_FALSE(d->B_Grava->isEnabled());
        EXPECT_FALSE(d->B_Novo->isEnabled());
        EXPECT_FALSE(d->Grava1->isEnabled());
        EXPECT_FALSE(d->Novo1->isEnabled());
        f->close();
        return 0;
    });
    // ConsultaRegistro switches saving and new off only while the form is open, and switches them
    // back on once it closes.
    d->ConsultaRegistro(lista->Q_Maintable);
    EXPECT_TRUE(d->B_Grava->isEnabled());
    EXPECT_TRUE(d->Novo1->isEnabled());
}

TEST_F(FormsTest, ExecutaOnExitRunsTheExitCheckOnceAndAFailureStopsTheSave)
{
    DetalheProduto *d = lista->Detalhe;
    int saidas = 0;
    // The handler counts its calls and throws for "Proibido". The throw stands in for an exit
    // check that refuses the value.
    d->edtNome->OnExit = [&](QObject *sender) {
        ++saidas;
        EXPECT_EQ(sender, d->edtNome);
        if (d->edtNome->field()->asString() == "Proibido") throw db::Exception("Nome não permitido");
    };
    script->modal([&](QWidget *f) {
        d->show();
        digita(d->edtNome, "Proibido");
        d->edtNome->setFocus();
        // The counter is reset after typing and focusing, so only the exit check that the save
        // runs is counted. The error reaches erros through the fixture's handler, and the form
        // stays open.
        saidas = 0;
        d->B_Grava->click();
        EXPECT_EQ(saidas, 1);
        EXPECT_EQ(erros.value(0), "Nome não permitido");
        EXPECT_TRUE(f->isVisible());
        EXPECT_TRUE(d->edtNome->OnExit != nullptr);  // handler given back
        digita(d->edtNome, "Permitido");
        d->B_Grava->click();
        EXPECT_FALSE(f->isVisible());
        return 1;
    });
    lista->B_Novo->click();
    EXPECT_TRUE(tabela().contains("10:Permitido:"));
}

namespace {

class DetalheProduto5 : public TF_DetailGrid5 {
public:
    DetalheProduto5() { setObjectName("F_DetalheProduto5"); }
};

} // namespace

TEST_F(FormsTest, TheNewerDetailBaseAsksInTheUsersLanguageOrTakesTheGivenAnswer)
{
    // The form is created through Create and owned by the unique_ptr, which deletes it when the
    // test ends.
    std::unique_ptr<DetalheProduto5> d(TF_Global_Form::Create<DetalheProduto5>());
    i18n::LanguageDispatcher idioma;
    idioma.setActiveLanguage(i18n::English);
    lista->Q_Maintable->locate("id", {1});
    script->answer(Answer::No);
    // Passing true makes ExcluiRegistro ask the question. Passing false makes it act on the given
    // answer without asking, as the two calls below show.
    d->ExcluiRegistro(lista->Q_Maintable, true, 0);
    EXPECT_EQ(script->lastMessage().text, "Do you delete record?");
    EXPECT_EQ(tabela().size(), 3);

    script->clearMessages();
    d->ExcluiRegistro(lista->Q_Maintable, false, int(Answer::Yes));
    EXPECT_TRUE(script->messages().empty());
    // Answering Yes deleted row 1, so the first row left is product 2.
    EXPECT_EQ(tabela().value(0), "2:Lápis:1.00");

    d->ExcluiRegistro(lista->Q_Maintable, false, int(Answer::No));
    EXPECT_EQ(tabela().size(), 2);
    // Portuguese is set back so that later tests see their texts in Portuguese.
    idioma.setActiveLanguage(i18n::Portuguese);
}

TEST_F(FormsTest, TheNewerDetailBaseSortsItsGridAscendingAfterTheLastMarker)
{
    std::unique_ptr<DetalheProduto5> d(TF_Global_Form::Create<DetalheProduto5>());
    // This dataset has no markers in its SQL, so the first click has to add them.
    db::DataSet itens;
    itens.SQL().setLines({"select id, nome from public.produto"});
    db::DataSource ds;
    ds.setDataSet(&itens);
    auto *grade = ui::create<ui::DBGrid>("DBGrid1", d->ClientArea());
    grade->setDataSource(&ds);
    grade->addColumn("NOME", "Nome");
    itens.open();
    // The first click adds the WHERE and ORDER BY markers and an ascending sort, so Borracha comes
    // first alphabetically.
    d->CliqueTitulo(grade->column(0));
    itens.first();
    EXPECT_EQ(itens.fieldByName("nome")->asString(), "Borracha");
    EXPECT_EQ(itens.SQL().lines().mid(1),
              QStringList({"/* Clausula WHERE */", "/* Clausula ORDER BY */", "ORDER BY \"nome\""}));
    d->CliqueTitulo(grade->column(0));
    // A second click replaces the line after the last marker instead of adding another, so the SQL
    // still has 4 lines and stays ascending.
    EXPECT_EQ(itens.SQL().count(), 4);
}
