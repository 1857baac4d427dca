/*
 * Drives the purchase-process list window and its detail window against a live database, the way a
 * user would: clicking buttons, typing into fields and double-clicking grid rows. Each test sets
 * up rows through fixture helpers and opens the list with abreLista. It then queues a callback
 * with script->modal that acts inside the next modal window, and clicks the button that opens that
 * window. Afterwards it checks both the list's dataset and the tables, read through scalar.
 * Messages reported to the user gather in erros, so each test asserts that it is empty or holds
 * exactly the expected error. The tests cover saving a new process with its quotation row,
 * rollback on failure, numbering when two sessions work at once, editing through the grid and
 * deletion with the rows that depend on the process.
 */
#include "ListaFixture.h"

#include "Globais.h"
#include "U_NORTA.h"

#include <db/DataSet.h>
#include <ui/Controls.h>
#include <ui/DBControls.h>
#include <ui/Grid.h>
#include <ui/GridColumn.h>

#include <QAction>
#include <QApplication>
#include <QTest>
#include <QToolButton>

using ui::Answer;

namespace {

// Reads a field of the dataset's current record as text; fieldByName's result is dereferenced
// unchecked, so the name must exist in the dataset.
QString campo(db::DataSet *ds, const char *nome)
{
    return ds->fieldByName(nome)->asString();
}

} // namespace

TEST_F(ListaTest, ANewProcessSavedThroughTheWindowsIsListedWithExactlyOneQuotationRow)
{
    // The pre-existing process makes the later count of 2 show that a row was added, not merely
    // that the list holds one.
    processo("JA EXISTENTE");
    abreLista();
    TF_CotacaoCompraDetalhe *d = lista->Detalhe;
    // Queued before the B_Novo click below, so it runs inside the detail window that click opens;
    // the value returned becomes the window's result.
    script->modal([&](QWidget *f) {
        EXPECT_EQ(f, d);
        EXPECT_EQ(d->focusWidget(), d->DBEdit2);
        // Typed in lower case and read back in upper case later, so the field converts what is
        // typed.
        digita(d->DBEdit2, "parafusos sextavados");
        // Ticking redespacho shows the destination field and is stored as 1 in processo_compra.
        d->DBCkB_Redespacho->click();
        EXPECT_TRUE(d->DBT_Destino->isVisible());
        d->B_Grava->click();
        EXPECT_FALSE(f->isVisible());
        return 1;
    });
    lista->B_Novo->click();
    // ASSERT rather than EXPECT, because after an error the list checks below would read the wrong
    // record.
    ASSERT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();

    db::DataSet *q = lista->Q_Maintable;
    EXPECT_EQ(q->recordCount(), 2);
    EXPECT_EQ(campo(q, "descricao"), "PARAFUSOS SEXTAVADOS");  // the list was read again and stands on it
    EXPECT_EQ(campo(q, "situacao_compra"), "Pendente");
    // With no participants the column reads 0/0; the summary tests expect 1/2 once one of two
    // participants closes its quotation.
    EXPECT_EQ(campo(q, "qtde_grid"), "0/0");
    EXPECT_EQ(campo(q, "nome_usuario"), GetUsuario());
    // Built from the list's own year and number, so the database checks target exactly the process
    // just saved.
    const QString chave = QString("ano_processo = %1 and numero_processo = %2")
                              .arg(campo(q, "ano_processo"), campo(q, "numero_processo"));
    EXPECT_EQ(scalar("select count(*) from norta_mat.cotacao_compra where " + chave).toInt(), 1);
    EXPECT_EQ(scalar("select id_cotacao_compra from norta_mat.cotacao_compra where " + chave).toString(),
              campo(q, "id_cotacao_compra"));
    // The concatenation checks several columns at once: the upper-cased description, redespacho 1,
    // the user code matching the session user (t is PostgreSQL's text for true), situacao D, and
    // the default delivery place 10.
    EXPECT_EQ(scalar("select concat(descricao, '|', redespacho, '|', codigo_usuario = upper(session_user), '|', "
                     "situacao, '|', sequencial_local_entrega) from norta_mat.processo_compra where " + chave).toString(),
              "PARAFUSOS SEXTAVADOS|1|t|D|10");
    // The save leaves no open transaction and no cached updates behind.
    EXPECT_FALSE(database->inTransaction());
    EXPECT_FALSE(q->updatesPending());
}

TEST_F(ListaTest, AFailedSaveOfANewProcessWritesNothingKeepsTheTypedValuesAndCanBeRetried)
{
    abreLista();
    TF_CotacaoCompraDetalhe *d = lista->Detalhe;
    script->modal([&](QWidget *f) {
        // Place 999 does not exist, so the insert into processo_compra fails on the delivery-place
        // foreign key.
        digita(d->DBEdit3, "999");  // no such delivery place
        digita(d->DBEdit2, "cabos");
        // An unknown place code leaves the place description blank.
        EXPECT_EQ(d->DBText1->text(), "");
        d->B_Grava->click();
        EXPECT_EQ(erros.size(), 1);
        EXPECT_TRUE(erros.value(0).contains("fk_processo_compra_local_entrega")) << erros.value(0).toStdString();
        EXPECT_TRUE(f->isVisible());
        // Neither table holds rows after the failure, so the process and its quotation are written
        // together or not at all.
        EXPECT_FALSE(database->inTransaction());
        EXPECT_EQ(scalar("select count(*) from norta_mat.processo_compra").toInt(), 0);
        EXPECT_EQ(scalar("select count(*) from norta_mat.cotacao_compra").toInt(), 0);
        // The dataset stays in Edit, which is why the typed values survive and can be corrected in
        // the same window.
        EXPECT_EQ(lista->Q_Maintable->state(), db::DataSetState::Edit);
        EXPECT_EQ(d->DBEdit2->text(), "CABOS");
        EXPECT_EQ(d->DBEdit3->text(), "999");

        // A valid code fills the place description at once, and the next save succeeds without
        // reopening the window.
        digita(d->DBEdit3, "11");
        digita(d->DBEdit2, "cabos de aco");
        EXPECT_EQ(d->DBText1->text(), "DEPOSITO ALFA");
        d->B_Grava->click();
        EXPECT_FALSE(f->isVisible());
        return 1;
    });
    lista->B_Novo->click();
    // Still only the first failure's message; the retry added none.
    EXPECT_EQ(erros.size(), 1);
    // One aggregated entry of description, place and quotation count, which proves the failed
    // attempt left no row behind.
    EXPECT_EQ(scalar("select string_agg(concat(p.descricao, ':', p.sequencial_local_entrega, ':', "
                     "(select count(*) from norta_mat.cotacao_compra c where c.ano_processo = p.ano_processo "
                     "and c.numero_processo = p.numero_processo)), ',') from norta_mat.processo_compra p").toString(),
              "CABOS DE ACO:11:1");
    EXPECT_EQ(numerosListados().size(), 1);
}

TEST_F(ListaTest, WhenItsQuotationRowCannotBeCreatedTheProcessIsNotSavedEither)
{
    // A process without its quotation row would never be listed.
    abreLista();
    // With the quotation id sequence renamed, creating the quotation row fails after the process
    // row was inserted; the checks then show that this insert was undone too.
    exec("alter sequence norta_mat.sq_cotacao_compra rename to sq_cotacao_renomeada");
    TF_CotacaoCompraDetalhe *d = lista->Detalhe;
    script->modal([&](QWidget *f) {
        digita(d->DBEdit2, "tintas");
        d->B_Grava->click();
        EXPECT_EQ(erros.size(), 1);
        EXPECT_TRUE(f->isVisible());
        EXPECT_EQ(scalar("select count(*) from norta_mat.processo_compra").toInt(), 0);
        EXPECT_EQ(d->DBEdit2->text(), "TINTAS");

        // Restoring the name lets the same window save on the next click.
        exec("alter sequence norta_mat.sq_cotacao_renomeada rename to sq_cotacao_compra");
        d->B_Grava->click();
        EXPECT_FALSE(f->isVisible());
        return 1;
    });
    lista->B_Novo->click();
    EXPECT_EQ(erros.size(), 1);
    EXPECT_EQ(scalar("select count(*) from norta_mat.processo_compra p join norta_mat.cotacao_compra c "
                     "on c.ano_processo = p.ano_processo and c.numero_processo = p.numero_processo "
                     "where p.descricao = 'TINTAS'").toInt(), 1);
    EXPECT_EQ(numerosListados().size(), 1);
}

TEST_F(ListaTest, ANewRowStartsWithTheNextNumberTodayTheDefaultPlaceAndTheChosenCompany)
{
    abreLista();
    ui::DBLookupComboBox *combo = lista->DBLookupComboBox1;
    // The company picked in the list's combo becomes the new row's codigo_empresa, which is why 2
    // is expected below.
    combo->selectItem(combo->findText("( 02) BETA COMERCIO"));
    // The expected dates use the server's date, not the local clock.
    const QDate hoje = GetDataServidor().date();
    QStringList valores;
    script->modal([&](QWidget *f) {
        db::DataSet *q = lista->Q_Maintable;
        // Read inside the window, because the row is discarded once the window closes.
        for (const char *c : {"numero_processo", "ano_processo", "processo_compra", "data_abertura", "codigo_empresa",
                              "sequencial_local_entrega", "descricao_local", "situacao", "situacao_compra",
                              "redespacho", "mes_abertura", "ano_abertura", "nome_usuario"})
            valores << campo(q, c);
        EXPECT_EQ(lista->Detalhe->DBText1->text(), "ALMOXARIFADO ALFA");
        script->answer(Answer::No);  // the defaults count as changes
        // Closing with unsaved defaults raises the save prompt, which the queued No answer
        // declines.
        f->close();
        return 0;
    });
    lista->B_Novo->click();
    // last_value is the number taken for the discarded row; for example, with last_value 37 the
    // expected processo_compra is the current year, a slash, then 37.
    const QString seq = scalar("select last_value from norta_mat.sq_numero_processo_compra").toString();
    const QString ano = QString::number(hoje.year());
    EXPECT_EQ(valores, QStringList({seq, ano, ano + "/" + seq, hoje.toString("dd/MM/yyyy"), "2", "10",
                                    "ALMOXARIFADO ALFA", "D", "Pendente", "0", hoje.toString("MM"), ano,
                                    GetUsuario()}));
    EXPECT_EQ(script->lastMessage().text, "Dados alterados. Deseja gravar o registro?");
    // Declining leaves no row in the list and nothing in the table.
    EXPECT_EQ(lista->Q_Maintable->recordCount(), 0);
    EXPECT_FALSE(lista->Q_Maintable->updatesPending());
    EXPECT_EQ(scalar("select count(*) from norta_mat.processo_compra").toInt(), 0);
    EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
}

TEST_F(ListaTest, WithoutTheProcessNumberSequenceNoRowIsStarted)
{
    processo("EXISTENTE");
    abreLista();
    // Without the sequence the next number cannot be fetched, so B_Novo fails before any row is
    // started.
    exec("alter sequence norta_mat.sq_numero_processo_compra rename to sq_renomeada");
    lista->B_Novo->click();  // no window: the script has none to answer
    // The message names the sequence in upper case together with its schema.
    EXPECT_EQ(erros, QStringList({"Sequence NORTA_MAT.SQ_NUMERO_PROCESSO_COMPRA não existe!"}));
    EXPECT_FALSE(lista->Q_Maintable->isEditing());
    EXPECT_EQ(lista->Q_Maintable->recordCount(), 1);
}

TEST_F(ListaTest, TwoBuyersStartingProcessesAtOnceGetDistinctNumbers)
{
    abreLista();
    // A second raw connection serves as the second buyer's session.
    PGconn *outra = testDb->connect();
    // Statements find their session by the alias: while this object lives, new
    // ones (the second list's and the helpers') go to the second buyer's session.
    std::unique_ptr<db::Database> sessaoA;
    QString numeroA, numeroB;
    script->modal([&](QWidget *f) {
        // A's number is read as soon as its window opens, before B starts, so both numbers are
        // taken while A's window is still open.
        numeroA = campo(lista->Q_Maintable, "numero_processo");
        {
            // Registered under the same alias, so the second list and the helpers use the second
            // connection until this scope ends.
            db::Database sessaoB("Data_Base");
            sessaoB.attach(outra);
            // Each session picks its company separately.
            sessaoB.execSQL("select norta_pkg_norta.set_empresa(1)");
            TF_CotacaoCompra *lista2 = TF_Global_Form::Create<TF_CotacaoCompra>();
            lista2->show();
            script->modal([&](QWidget *f2) {
                numeroB = campo(lista2->Q_Maintable, "numero_processo");
                digita(lista2->Detalhe->DBEdit2, "segundo comprador");
                lista2->Detalhe->B_Grava->click();
                EXPECT_FALSE(f2->isVisible());
                return 1;
            });
            lista2->B_Novo->click();
            // lista2 is destroyed while its session is still attached; the detach follows.
            delete lista2;
            sessaoB.detach();
        }
        // With B's session gone, a new object under the alias is attached to the first connection,
        // so A's save and the checks that follow run there; it is held outside the callback so it
        // stays alive after the callback returns.
        sessaoA = std::make_unique<db::Database>("Data_Base");
        sessaoA->attach(conn);

        digita(lista->Detalhe->DBEdit2, "primeiro comprador");
        lista->Detalhe->B_Grava->click();
        EXPECT_FALSE(f->isVisible());
        return 1;
    });
    lista->B_Novo->click();
    // The second connection is closed only after both windows are done with it.
    db::disconnectRaw(outra);
    ASSERT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
    EXPECT_NE(numeroA, numeroB);
    // Ordered by description, so A's row comes first regardless of which number is lower.
    EXPECT_EQ(scalar("select string_agg(concat(numero_processo, ':', descricao), ',' order by descricao) "
                     "from norta_mat.processo_compra").toString(),
              QString("%1:PRIMEIRO COMPRADOR,%2:SEGUNDO COMPRADOR").arg(numeroA, numeroB));
    EXPECT_EQ(scalar("select count(*) from norta_mat.cotacao_compra").toInt(), 2);
    EXPECT_EQ(numerosListados().size(), 2);
}

TEST_F(ListaTest, DoubleClickingARowOpensItAndAChangeIsSaved)
{
    processo("PRIMEIRO");
    const Processo p = processo("SEGUNDO");
    processo("TERCEIRO");
    abreLista();
    // posicionaEm moves the list's cursor to p and returns false if p is not listed.
    ASSERT_TRUE(posicionaEm(p));
    // recNo counts from 1 and grid rows from 0.
    const int linha = lista->Q_Maintable->recNo() - 1;
    script->modal([&](QWidget *) {
        EXPECT_EQ(lista->Q_Maintable->state(), db::DataSetState::Edit);
        EXPECT_EQ(lista->Detalhe->DBEdit2->text(), "SEGUNDO");
        digita(lista->Detalhe->DBEdit2, "segundo revisado");
        lista->Detalhe->B_Grava->click();
        return 1;
    });
    ui::GridTableView *grade = lista->DTVMaintable;
    const QRect r = grade->cellRect(linha, grade->columnByName("DTVMaintableDESCRICAO"));
    // cellRect is in the grid's coordinates; subtracting the viewport's top-left gives the
    // viewport coordinates that mouseDClick receives.
    QTest::mouseDClick(grade->viewport(), Qt::LeftButton, {}, r.center() - grade->viewport()->geometry().topLeft());
    ASSERT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
    EXPECT_EQ(scalar(QString("select descricao from norta_mat.processo_compra where numero_processo = %1")
                         .arg(numero(p))).toString(),
              "SEGUNDO REVISADO");
    // The list shows the saved change without a manual refresh.
    EXPECT_EQ(campo(lista->Q_Maintable, "descricao"), "SEGUNDO REVISADO");
}

// One deletion scenario: the answer to the confirmation, whether a purchase order references the
// process, whether the process should be gone afterwards, and a fragment of the expected error.
struct CasoExclusao {
    const char *nome;
    Answer resposta;
    // When true, a purchase order pointing at the process is added, and its foreign key blocks the
    // deletion.
    bool comOrdem;
    bool excluido;
    const char *erro;   // part of the error reported, or nullptr
};

TEST_F(ListaTest, DeletingAProcessTakesItsQuotationParticipantsAndHistoryOrNothingAtAll)
{
    const std::vector<CasoExclusao> casos = {
        {"Sim", Answer::Yes, false, true, nullptr},
        {"Nao", Answer::No, false, false, nullptr},
        {"com ordem de compra", Answer::Yes, true, false, "fk_ordem_compra_processo"},
    };
    // A second process with its own participant and history must survive every case; this is
    // checked after the loop.
    const Processo outro = processo("OUTRO");
    participante(outro, 1, true);
    historico(outro, "10", "20", 2);
    for (const CasoExclusao &c : casos) {
        SCOPED_TRACE(c.nome);
        // Each case gets a fresh process; the cases that keep it delete it by hand at the end of
        // the iteration.
        const Processo p = processo("A EXCLUIR");
        participante(p, 1, true);
        participante(p, 2, false);
        historico(p, "10", "20", 2);
        if (c.comOrdem) ordem(p, Ordem{nullptr, 0, 10, false, {{5, 0}}, 0});
        const QString id = idCotacao(p).toString();
        // Four digits: process rows, quotation rows, participant rows, history rows. For example,
        // 1121 is one process, one quotation, two participants and one history row.
        auto contagem = [&] {
            return scalar(QString("select concat((select count(*) from norta_mat.processo_compra where "
                                  "numero_processo = %1), (select count(*) from norta_mat.cotacao_compra where "
                                  "id_cotacao_compra = %2), (select count(*) from norta_mat.cotacao_compra_fornecedor "
                                  "where id_cotacao_compra = %2), (select count(*) from "
                                  "norta_mat.hist_alt_cotacao_compra where id_cotacao_compra = %2))")
                              .arg(numero(p), id)).toString();
        };
        ASSERT_EQ(contagem(), "1121");
        // The list is reopened so that it reads the process just created.
        delete lista;
        abreLista();
        ASSERT_TRUE(posicionaEm(p));
        // Clearing makes front() this deletion's prompt and leaves erros holding only what this
        // deletion reports.
        script->clearMessages();
        erros.clear();
        script->answer(c.resposta);
        lista->B_Exclui->click();

        EXPECT_EQ(script->messages().front().text, "Deseja excluir registro?");
        // All four kinds of row go together, or none does.
        EXPECT_EQ(contagem(), c.excluido ? "0000" : "1121");
        EXPECT_EQ(numerosListados().contains(numero(p)), !c.excluido);
        EXPECT_FALSE(lista->Q_Maintable->updatesPending());
        EXPECT_FALSE(database->inTransaction());
        if (c.erro) {
            EXPECT_EQ(erros.size(), 1);
            EXPECT_TRUE(erros.value(0).contains(c.erro)) << erros.value(0).toStdString();
        } else {
            EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
        }
        // Children are removed before parents so each delete satisfies the foreign keys, and the
        // next case starts from the same state.
        if (!c.excluido) {
            exec(QString("delete from norta_mat.ordem_compra where numero_processo = %1").arg(numero(p)));
            exec(QString("delete from norta_mat.hist_alt_cotacao_compra where id_cotacao_compra = %1").arg(id));
            exec(QString("delete from norta_mat.cotacao_compra_fornecedor where id_cotacao_compra = %1").arg(id));
            exec(QString("delete from norta_mat.cotacao_compra where id_cotacao_compra = %1").arg(id));
            exec(QString("delete from norta_mat.processo_compra where numero_processo = %1").arg(numero(p)));
        }
    }
    // 11 means the other process's participant and history row were untouched by any case.
    EXPECT_EQ(scalar(QString("select concat((select count(*) from norta_mat.cotacao_compra_fornecedor where "
                             "id_cotacao_compra = %1), (select count(*) from norta_mat.hist_alt_cotacao_compra where "
                             "id_cotacao_compra = %1))").arg(idCotacao(outro).toString())).toString(),
              "11");
}

TEST_F(ListaTest, TheDeliveryPlaceLookUpFillsCodeAndDescription)
{
    processo("ENTREGA");
    abreLista();
    TF_CotacaoCompraDetalhe *d = lista->Detalhe;
    QStringList oferecidos;
    // Builds a callback for the place lookup: it records every description offered, selects the
    // wanted one and clicks OK or Cancel, and the dialog's result becomes the modal result.
    auto escolhe = [&](const QString &descricao, bool confirma) {
        // descricao and confirma are captured by value because the returned callback runs after
        // escolhe has returned.
        return [&, descricao, confirma](QWidget *pesquisa) {
            db::DataSet *locais = pesquisa->findChild<db::DataSet *>("Query");
            oferecidos.clear();
            for (locais->first(); !locais->eof(); locais->next()) oferecidos << locais->field(1)->asString();
            locais->locate(QString::fromUtf8("Descrição"), {descricao});
            pesquisa->findChild<QToolButton *>(confirma ? "B_OK" : "B_Cancela")->click();
            return static_cast<QDialog *>(pesquisa)->result();
        };
    };
    script->modal([&](QWidget *f) {
        // Queued from inside the detail window, so it answers the lookup that b_Local opens there.
        script->modal(escolhe("DEPOSITO ALFA", true));
        d->b_Local->click();
        EXPECT_TRUE(oferecidos.contains("DEPOSITO ALFA")) << oferecidos.join(',').toStdString();
        EXPECT_EQ(d->DBEdit3->text(), "11");
        EXPECT_EQ(d->DBText1->text(), "DEPOSITO ALFA");

        // F3 in the code opens it too; cancelling keeps the place.
        script->modal(escolhe("ALMOXARIFADO ALFA", false));
        d->DBEdit3->setFocus();
        // F3 opens the same lookup; this one is cancelled, so the code stays 11.
        QTest::keyClick(d->DBEdit3, Qt::Key_F3);
        EXPECT_EQ(d->DBEdit3->text(), "11");
        d->B_Grava->click();
        EXPECT_FALSE(f->isVisible());
        return 1;
    });
    // B_Altera opens the existing process, since this test adds no new one.
    lista->B_Altera->click();
    EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
    // Only one process exists, so the query needs no where clause.
    EXPECT_EQ(scalar("select sequencial_local_entrega from norta_mat.processo_compra").toInt(), 11);
    EXPECT_EQ(campo(lista->Q_Maintable, "descricao_local"), "DEPOSITO ALFA");
}
