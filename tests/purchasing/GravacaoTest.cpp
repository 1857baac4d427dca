/*
 * Checks what the detail window writes when a buyer posts material rows or participant terms, and
 * what it refuses or leaves alone. Q_Material holds one row per material, with each participant's
 * quote in columns suffixed "_k". Helpers find a participant by its ordem within the process's
 * quote and read its stored columns. OutraSessao is a second buyer's own connection, which changes
 * rows between an edit and a post. That exercises conflict detection, lock waits and lock ordering
 * between sessions. A final test replays a scripted closing through UiScript.
 */
#include "DetalheFixture.h"
#include "U_CotacaoCompra.h"
#include "U_CotacaoCompraDetalhe.h"
#include "U_Erro.h"
#include "UiScript.h"

#include <db/DataSet.h>
#include <db/Error.h>
#include <ui/Dialogs.h>
#include <ui/Grid.h>
#include <ui/GridColumn.h>

#include <QApplication>
#include <QPlainTextEdit>
#include <QTest>
#include <QToolButton>

#include <libpq-fe.h>

using ui::MsgType;

namespace {

// These descriptions are spliced into single-quoted SQL literals, so they must contain no single
// quote.
const QString Q3 = QString::fromUtf8("MATERIAL DE EXPEDIÇÃO - FITAS, CAIXAS E ETIQUETAS");
const QString W7 = QString::fromUtf8("EPIS E UNIFORMES - REPOSIÇÃO TRIMESTRAL");

// Material codes, used to locate rows in Q_Material by codigo_material.
constexpr int Caixa = 1018;
constexpr int Etiqueta = 1033;

// Compared exactly with the message shown when a closed quote is edited.
const QString Encerrada = QString::fromUtf8("Não é possível alterar os dados, a cotação está encerrada!");

} // namespace

// What the detail window writes, and what it leaves alone, when a buyer posts and closes.
class GravacaoTest : public DetalheFixture {
protected:
    // Returns the id of the participant with ordem k in the process's quote, as text ready for
    // SQL.
    QString idParticipante(const QString &descricao, int k)
    {
        return scalar(QStringLiteral("select id_cotacao_compra_fornecedor from norta_mat.cotacao_compra_fornecedor "
                                     "where id_cotacao_compra = %1 and ordem = %2").arg(idCotacao(descricao)).arg(k))
            .toString();
    }
    // coluna is spliced in as a column name, so it must be a plain identifier.
    QVariant cotacao(const QString &descricao, int k, int material, const QString &coluna)
    {
        return scalar(QStringLiteral("select %1 from norta_mat.cotacao_compra_material "
                                     "where id_cotacao_compra_fornecedor = %2 and codigo_material = %3")
                          .arg(coluna, idParticipante(descricao, k)).arg(material));
    }
    QVariant participante(const QString &descricao, int k, const QString &coluna)
    {
        return scalar(QStringLiteral("select %1 from norta_mat.cotacao_compra_fornecedor "
                                     "where id_cotacao_compra_fornecedor = %2").arg(coluna, idParticipante(descricao, k)));
    }
    // With k = 0 this is the shared column, such as codigo_material. Otherwise it is the
    // per-participant column: ("valor_unitario", 3) gives "valor_unitario_3".
    db::Field *campo(const QString &nome, int k = 0)
    {
        return d->Q_Material->fieldByName(k ? QStringLiteral("%1_%2").arg(nome).arg(k) : nome);
    }
    // locate moves the current row to the material. A miss fails the ASSERT, which returns only
    // from this helper.
    void edita(int material)
    {
        ASSERT_TRUE(d->Q_Material->locate(QStringLiteral("codigo_material"), {material})) << material;
        d->Q_Material->edit();
    }
    // Finds participant k's dataset among the supplier panels under the name "Q_Fornecedor_k".
    db::DataSet *fornecedor(int k)
    {
        return d->BuscaComponenteFornecedor<db::DataSet>(QStringLiteral("Q_Fornecedor_%1").arg(k));
    }
};

// W7 already has winners, so a post on participant 7 is aborted and left in Edit. Opening Q3 next
// must show an inactive panel 7 and raise no message. The stored delivery time must stay as it
// was.
TEST_F(GravacaoTest, ClosingAfterALargerProcessWritesNothingOfThatProcess)
{
    const QVariant prazo = participante(W7, 7, "prazo_entrega");
    abre(W7, [&](TF_CotacaoCompraDetalhe *) {
        // Winners exist: the delivery time typed into participant 7 is refused and stays on screen.
        db::DataSet *f7 = fornecedor(7);
        ASSERT_NE(f7, nullptr);
        f7->edit();
        f7->fieldByName("prazo_entrega")->setValue(99);
        EXPECT_THROW(f7->post(), db::Abort);
        EXPECT_EQ(script->lastMessage().text, Encerrada);
        EXPECT_EQ(f7->state(), db::DataSetState::Edit);
    });
    // Clearing here means the empty check below sees only messages raised while Q3 was open.
    script->clearMessages();
    abre(Q3, [&](TF_CotacaoCompraDetalhe *) {
        // The panel of participant 7 holds nothing of the earlier process.
        EXPECT_FALSE(fornecedor(7)->active());
    });
    EXPECT_TRUE(script->messages().empty()) << script->lastMessage().text.toStdString();
    EXPECT_EQ(participante(W7, 7, "prazo_entrega"), prazo);
}

// Each case types a price and an invalid tax type for participant 3. Leaving must stop at the
// refused row with exactly one message. Then either the tax type is corrected, and leaving writes
// the row, or the edit is dropped with Esc.
TEST_F(GravacaoTest, ARefusedRowKeepsTheWindowOpenUntilCorrectedOrCancelled)
{
    const QString invalido = QString::fromUtf8("Tipo imposto inválido. Os valores permitidos são \"%\" e \"$\" !");
    struct Caso {
        const char *nome;
        bool corrige;  // the buyer corrects the tax type; otherwise drops the row with Esc
    };
    for (const Caso c : {Caso{"corrected", true}, Caso{"cancelled", false}}) {
        SCOPED_TRACE(c.nome);
        // The stored price is read again on each pass, because the corrected case changes it.
        const QVariant precoGravado = cotacao(Q3, 3, Etiqueta, "valor_unitario");
        abre(Q3, [&](TF_CotacaoCompraDetalhe *) {
            d->activateWindow();
            // The window must be active before key events are sent to its grid.
            ASSERT_TRUE(QTest::qWaitForWindowActive(d));
            script->clearMessages();
            edita(Etiqueta);
            campo("valor_unitario", 3)->setValue(7.25);
            campo("tipo_imposto", 3)->setValue("X");
            d->B_Sair->click();
            QApplication::processEvents();
            // The closing stops at the refused row, which keeps the buyer's values.
            ASSERT_EQ(script->messages().size(), 1u);
            EXPECT_EQ(script->lastMessage().text, invalido);
            EXPECT_TRUE(d->isVisible());
            EXPECT_EQ(d->Q_Material->state(), db::DataSetState::Edit);
            EXPECT_EQ(campo("valor_unitario", 3)->asFloat(), 7.25);
            EXPECT_EQ(cotacao(Q3, 3, Etiqueta, "valor_unitario"), precoGravado);
            if (c.corrige) {
                campo("tipo_imposto", 3)->setValue("$");
                return;  // the closing below writes the row
            }
            auto *grade = d->BuscaComponenteFornecedor<ui::GridView>(QStringLiteral("cxGridFor_3"));
            ASSERT_NE(grade, nullptr);
            grade->setFocus();
            QTest::keyClick(grade, Qt::Key_Escape);
            EXPECT_EQ(d->Q_Material->state(), db::DataSetState::Browse);
            EXPECT_TRUE(d->isVisible());
            // After Esc, the field is back to its old value, so the edit was dropped.
            EXPECT_EQ(campo("valor_unitario", 3)->value(), campo("valor_unitario", 3)->oldValue());
        });
        EXPECT_EQ(script->messages().size(), 1u);
        if (c.corrige) {
            EXPECT_EQ(cotacao(Q3, 3, Etiqueta, "valor_unitario").toDouble(), 7.25);
            // A tax type typed as "$" is stored as "V".
            EXPECT_EQ(cotacao(Q3, 3, Etiqueta, "tipo_imposto").toString(), "V");
        } else {
            EXPECT_EQ(cotacao(Q3, 3, Etiqueta, "valor_unitario"), precoGravado);
        }
    }
}

namespace {

const QString Q7 = QString::fromUtf8("MATERIAIS PARA A PARADA PROGRAMADA DE MANUTENÇÃO");
constexpr int Rolete = 1041;  // 30 UN, quoted by the open participants 2, 3 and 4 of Q7

// Compared exactly with the text shown when a post finds its row changed by another session.
const QString AlteradoPorOutro = QString::fromUtf8(
    "Este registro foi alterado ou excluído por outro usuário. Os dados foram lidos novamente: "
    "confira-os e digite de novo o que for preciso.");

// The other buyer: a session of its own on the same database.
class OutraSessao {
public:
    // Each second session is bound to company 1 before it runs anything.
    explicit OutraSessao(PGconn *conn) : m_conn(conn) { exec("select norta_pkg_norta.set_empresa(1)"); }
    ~OutraSessao() { db::disconnectRaw(m_conn); }
    // This uses EXPECT, not ASSERT, so a failing statement is recorded and the test goes on.
    void exec(const QString &sql)
    {
        PGresult *res = PQexec(m_conn, sql.toUtf8().constData());
        const ExecStatusType st = PQresultStatus(res);
        EXPECT_TRUE(st == PGRES_COMMAND_OK || st == PGRES_TUPLES_OK) << PQresultErrorMessage(res) << sql.toStdString();
        PQclear(res);
    }
    // Sends without waiting for the answer (the statement may have to wait for a lock).
    void envia(const QString &sql) { ASSERT_EQ(PQsendQuery(m_conn, sql.toUtf8().constData()), 1); }
    // The answer of what was sent: empty when it went through, else the server's message.
    QString resultado()
    {
        QString erro;
        while (PGresult *res = PQgetResult(m_conn)) {
            // Draining until null completes the command and frees the connection for the next one.
            // Only the last fatal error is kept.
            if (PQresultStatus(res) == PGRES_FATAL_ERROR) erro = QString::fromUtf8(PQresultErrorMessage(res));
            PQclear(res);
        }
        return erro;
    }
    PGconn *conn() const { return m_conn; }

private:
    PGconn *m_conn;
};

} // namespace

// Participant 3's price is edited on screen while the other buyer stores participant 2's price for
// the same material. The post must write only participant 3, with no conflict message, and keep
// the other buyer's values. A second post, checked against the reread row, must not report a false
// conflict.
TEST_F(GravacaoTest, APostWritesOnlyTheQuotesThisBuyerChangedOnTheRow)
{
    OutraSessao b(testDb->connect(QStringLiteral("comprador")));
    abre(Q7, [&](TF_CotacaoCompraDetalhe *) {
        edita(Rolete);
        campo("valor_unitario", 3)->setValue(81.5);
        // Meanwhile the other buyer stores participant 2's price for the same material.
        b.exec(QStringLiteral("update norta_mat.cotacao_compra_material set valor_unitario = 77, valor_total = 2310 "
                              "where id_cotacao_compra_fornecedor = %1 and codigo_material = %2")
                   .arg(idParticipante(Q7, 2)).arg(Rolete));
        d->Q_Material->post();
        EXPECT_TRUE(script->messages().empty()) << script->lastMessage().text.toStdString();
        EXPECT_EQ(cotacao(Q7, 3, Rolete, "valor_unitario").toDouble(), 81.5);
        EXPECT_EQ(cotacao(Q7, 2, Rolete, "valor_unitario").toDouble(), 77);
        EXPECT_EQ(cotacao(Q7, 2, Rolete, "valor_total").toDouble(), 2310);
        // Posted again, the row is checked against what it now holds as read: no false conflict.
        edita(Rolete);
        campo("marca", 3)->setValue("RULMECA");
        d->Q_Material->post();
        EXPECT_TRUE(script->messages().empty()) << script->lastMessage().text.toStdString();
        EXPECT_EQ(cotacao(Q7, 3, Rolete, "marca").toString(), "RULMECA");
        EXPECT_EQ(cotacao(Q7, 3, Rolete, "valor_unitario").toDouble(), 81.5);
        // Cancelling each panel drops the participant edits that posting a row leaves pending, so
        // the window can be left.
        for (int k = 1; k <= 7; ++k) fornecedor(k)->cancel();
    });
}

// Two participants changed on one row are written together, each with its new row version, and
// each one's total follows its stored items as a fresh reading of them makes it.
TEST_F(GravacaoTest, TwoParticipantsChangedOnOneRowAreWrittenWithTheirNewTotals)
{
    // After the post, panels 2 and 4 are in Edit with their new totals. Working a total out again
    // must give the same value, and each stored versao must equal the one on screen. Panel 3 was
    // not touched and stays in Browse.
    abre(Q7, [&](TF_CotacaoCompraDetalhe *) {
        edita(Rolete);
        campo("valor_unitario", 2)->setValue(81.25);
        campo("valor_unitario", 4)->setValue(70.5);
        d->Q_Material->post();
        EXPECT_TRUE(script->messages().empty()) << script->lastMessage().text.toStdString();
        EXPECT_EQ(cotacao(Q7, 2, Rolete, "valor_unitario").toDouble(), 81.25);
        EXPECT_EQ(cotacao(Q7, 4, Rolete, "valor_unitario").toDouble(), 70.5);
        for (int k : {2, 4}) {
            SCOPED_TRACE(k);
            db::DataSet *f = fornecedor(k);
            EXPECT_EQ(f->state(), db::DataSetState::Edit);
            const QString apos = f->fieldByName("valor_total")->asString();
            d->ValorTotalFornecedor(f);
            EXPECT_EQ(f->fieldByName("valor_total")->asString(), apos);
            EXPECT_EQ(cotacao(Q7, k, Rolete, "versao").toInt(), campo("versao", k)->asInteger());
        }
        EXPECT_EQ(fornecedor(3)->state(), db::DataSetState::Browse);
        for (int k = 1; k <= 7; ++k) fornecedor(k)->cancel();
    });
}

// Three quotes are changed on screen while the other buyer stores participant 3's price as 79 (79
// × 30 = 2370). The post is aborted, nothing of the row is written, and the row is reread in
// place. Typing again over the reread values then posts.
TEST_F(GravacaoTest, AQuoteAnotherBuyerChangedIsNotOverwrittenAndIsReadAgain)
{
    OutraSessao b(testDb->connect(QStringLiteral("comprador")));
    const QVariant marca = cotacao(Q7, 3, Rolete, "marca");
    const QVariant totalFornecedor = participante(Q7, 3, "valor_total");
    abre(Q7, [&](TF_CotacaoCompraDetalhe *) {
        edita(Rolete);
        campo("valor_unitario", 3)->setValue(81.5);
        campo("marca", 3)->setValue("RULMECA");
        campo("valor_unitario", 4)->setValue(70);
        b.exec(QStringLiteral("update norta_mat.cotacao_compra_material set valor_unitario = 79, valor_total = 2370 "
                              "where id_cotacao_compra_fornecedor = %1 and codigo_material = %2")
                   .arg(idParticipante(Q7, 3)).arg(Rolete));
        EXPECT_THROW(d->Q_Material->post(), db::Abort);
        ASSERT_EQ(script->messages().size(), 1u);
        EXPECT_EQ(script->lastMessage().text, AlteradoPorOutro);
        // Nothing of the row was written, participant 4's quote included.
        EXPECT_EQ(cotacao(Q7, 3, Rolete, "valor_unitario").toDouble(), 79);
        EXPECT_EQ(cotacao(Q7, 3, Rolete, "marca"), marca);
        EXPECT_NE(cotacao(Q7, 4, Rolete, "valor_unitario").toDouble(), 70);
        EXPECT_EQ(participante(Q7, 3, "valor_total"), totalFornecedor);
        // The window shows what is stored now, on the same row.
        EXPECT_EQ(d->Q_Material->state(), db::DataSetState::Browse);
        EXPECT_EQ(campo("codigo_material")->asInteger(), Rolete);
        EXPECT_EQ(campo("valor_unitario", 3)->asFloat(), 79);
        // After the reread, the row holds no cached changes that a later post could resend.
        EXPECT_FALSE(d->Q_Material->updatesPending());
        // Typed again over what was read again, the row is written.
        script->clearMessages();
        edita(Rolete);
        campo("marca", 3)->setValue("RULMECA");
        d->Q_Material->post();
        EXPECT_TRUE(script->messages().empty()) << script->lastMessage().text.toStdString();
        EXPECT_EQ(cotacao(Q7, 3, Rolete, "marca").toString(), "RULMECA");
        EXPECT_EQ(cotacao(Q7, 3, Rolete, "valor_unitario").toDouble(), 79);
        for (int k = 1; k <= 7; ++k) fornecedor(k)->cancel();
    });
}

// A post of participant 3's terms after the other buyer changed its delivery time is aborted and
// reread. Once the other buyer adds 100 to an item, the next post stores a total built from the
// stored items, not from the screen's figure.
TEST_F(GravacaoTest, ParticipantTermsAnotherBuyerChangedAreNotOverwrittenAndTheTotalFollowsTheStoredItems)
{
    OutraSessao b(testDb->connect(QStringLiteral("comprador")));
    const QString id3 = idParticipante(Q7, 3);
    abre(Q7, [&](TF_CotacaoCompraDetalhe *) {
        db::DataSet *f3 = fornecedor(3);
        f3->edit();
        f3->fieldByName("observacao_fornecedor")->setValue("ENTREGA EM DUAS PARTES");
        b.exec("update norta_mat.cotacao_compra_fornecedor set prazo_entrega = 45 where id_cotacao_compra_fornecedor = "
               + id3);
        EXPECT_THROW(f3->post(), db::Abort);
        ASSERT_EQ(script->messages().size(), 1u);
        EXPECT_EQ(script->lastMessage().text, AlteradoPorOutro);
        EXPECT_TRUE(participante(Q7, 3, "observacao_fornecedor").isNull());
        EXPECT_EQ(participante(Q7, 3, "prazo_entrega").toInt(), 45);
        EXPECT_EQ(f3->state(), db::DataSetState::Browse);
        EXPECT_EQ(f3->fieldValues("prazo_entrega").toInt(), 45);
        EXPECT_TRUE(f3->fieldByName("observacao_fornecedor")->isNull());

        // The other buyer stores an item of participant 3: the terms written next carry the
        // total of the items as stored, whatever the screen last worked out.
        script->clearMessages();
        b.exec(QStringLiteral("update norta_mat.cotacao_compra_material set valor_total = valor_total + 100 "
                              "where id_cotacao_compra_fornecedor = %1 and codigo_material = %2").arg(id3).arg(Rolete));
        f3->edit();
        f3->fieldByName("observacao_fornecedor")->setValue("ENTREGA EM DUAS PARTES");
        f3->post();
        EXPECT_TRUE(script->messages().empty()) << script->lastMessage().text.toStdString();
        EXPECT_EQ(participante(Q7, 3, "observacao_fornecedor").toString(), "ENTREGA EM DUAS PARTES");
        const double itens = scalar("select sum(valor_total) from norta_mat.cotacao_compra_material "
                                    "where id_cotacao_compra_fornecedor = " + id3).toDouble();
        const double frete = participante(Q7, 3, "valor_frete").toDouble();
        // The formula below leaves out acrescimo, so the test stops unless it is zero.
        ASSERT_EQ(participante(Q7, 3, "acrescimo").toDouble(), 0);
        const double desconto = participante(Q7, 3, "desconto").toDouble();
        const bool percentual = participante(Q7, 3, "tipo_desconto").toString() == "P";
        EXPECT_NEAR(participante(Q7, 3, "valor_total").toDouble(),
                    frete + itens - (percentual ? itens * desconto / 100 : desconto), 1e-6);
    });
}

// Transaction a closes a participant of Q3 and then one of Q7, while b works on Q7 and then Q3.
// Every statement and both commits must succeed.
TEST_F(GravacaoTest, TwoSessionsTouchingTwoProcessesInOppositeOrderBothCommit)
{
    OutraSessao a(testDb->connect(QStringLiteral("comprador")));
    OutraSessao b(testDb->connect(QStringLiteral("comprador")));
    const QString q3 = idCotacao(Q3), q7 = idCotacao(Q7);
    // Builds the update that marks the participant with this ordem in the quote as closed.
    auto participante = [](const QString &cotacao, int ordem) {
        return QStringLiteral("update norta_mat.cotacao_compra_fornecedor set encerrada = 1 "
                              "where id_cotacao_compra = %1 and ordem = %2").arg(cotacao).arg(ordem);
    };
    a.exec("begin");
    b.exec("begin");
    a.exec(participante(q3, 3));
    b.exec(participante(q7, 2));
    a.envia(participante(q7, 3));  // used to wait for b's lock on Q7's process row
    b.envia(participante(q7, 4));
    // b's own statement must finish while a's statement is still pending.
    EXPECT_EQ(b.resultado(), QString());
    b.envia(participante(q3, 1));  // ... and b for a's on Q3's: a deadlock
    EXPECT_EQ(b.resultado(), QString());
    EXPECT_EQ(a.resultado(), QString());
    // a's commit is sent without waiting, b commits synchronously, and only then is a's result
    // collected.
    a.envia("commit");
    b.exec("commit");
    EXPECT_EQ(a.resultado(), QString());
    // Both transactions' participants are counted on their processes.
    auto encerradas = [&](const QString &descricao) {
        return scalar("select resumo_qtde_encerrada from norta_mat.processo_compra where descricao = '" + descricao
                      + "'").toInt();
    };
    // Each process row's resumo_qtde_encerrada must reflect the participants closed by both
    // transactions.
    EXPECT_EQ(encerradas(Q3), 3);
    EXPECT_EQ(encerradas(Q7), 7);
}

// The other buyer holds the process row in an open transaction, so the post gives up once the lock
// timeout expires. The error window must show a clear message. The typed value stays on screen,
// unstored, until the other buyer commits and the same post goes through.
TEST_F(GravacaoTest, AWriteHeldUpByAnotherBuyerGivesUpWithAClearMessageAndKeepsTheValues)
{
    OutraSessao b(testDb->connect(QStringLiteral("comprador")));
    // The module's session waits 5 s; a test need not.
    exec("set lock_timeout = '200ms'");
    TF_Erro janelaErro;
    QString mostrado;
    abre(Q7, [&](TF_CotacaoCompraDetalhe *) {
        // The other buyer is saving the process and has not committed yet.
        b.exec("begin");
        // A no-op update still locks the process row until commit.
        b.exec("update norta_mat.processo_compra set descricao = descricao where descricao = '" + Q7 + "'");
        db::DataSet *f3 = fornecedor(3);
        f3->edit();
        f3->fieldByName("observacao_fornecedor")->setValue("ENTREGA EM DUAS PARTES");
        try {
            f3->post();
            ADD_FAILURE() << "the post did not wait for the other buyer";
        } catch (const db::DatabaseError &e) {
            // 55P03 is PostgreSQL's lock_not_available, which is raised when lock_timeout expires.
            EXPECT_EQ(e.sqlState(), "55P03") << e.what();
            // The handler is registered before Translate shows the error window, and it reads the
            // text that window displays.
            script->modal([&](QWidget *) {
                mostrado = janelaErro.Memo1->toPlainText();
                return 0;
            });
            janelaErro.Translate(nullptr, e);
        }
        EXPECT_EQ(f3->state(), db::DataSetState::Edit);
        EXPECT_EQ(f3->fieldValues("observacao_fornecedor").toString(), "ENTREGA EM DUAS PARTES");
        EXPECT_TRUE(participante(Q7, 3, "observacao_fornecedor").isNull());
        // Once the other buyer is done, the same post goes through.
        b.exec("commit");
        f3->post();
        EXPECT_EQ(participante(Q7, 3, "observacao_fornecedor").toString(), "ENTREGA EM DUAS PARTES");
    });
    EXPECT_EQ(mostrado, QString::fromUtf8("Outro comprador está gravando este processo de compra, tente novamente."));
}

// The scripted closing selects the process in the list, types an invalid tax type on the label
// roll, and expects the refusal and the window to stay open. It then drops the row with Esc and
// leaves. The stored price must be unchanged afterwards.
TEST_F(GravacaoTest, ScriptedClosingStopsAtARefusedRowAndGoesOnceTheBuyerDropsIt)
{
    const QVariant precoGravado = cotacao(Q3, 3, Etiqueta, "valor_unitario");
    lista->B_Localiza->click();
    ASSERT_TRUE(lista->Q_Maintable->locate(QStringLiteral("descricao"), {Q3}));
    // The list row number of Q3 is put into the script's first step.
    const int linha = lista->Q_Maintable->recNo();
    {
        UiScript roteiro;
        roteiro.loadText(QStringLiteral(
            "select DTVMaintable %1\n"
            "click B_Altera\n"
            "wait-window F_CotacaoCompraDetalhe\n"
            "# the label roll, between the box and the tape\n"
            "select cxGridFor_3 2\n"
            "cell cxGridFor_3 VALOR_UNITARIO_3 7,25\n"
            "cell cxGridFor_3 TIPO_IMPOSTO_3 X\n"
            "click B_Sair\n"
            "expect-message Tipo imposto inválido\n"
            "expect F_CotacaoCompraDetalhe Detalhes Compra de Suprimentos\n"
            "key cxGridFor_3 Esc\n"
            "click B_Sair\n"
            "wait-window F_CotacaoCompra\n").arg(linha));
        // The script is installed before it runs on the list window. A failure is reported with
        // the script's own text.
        roteiro.install();
        roteiro.runOn(lista);
        EXPECT_FALSE(roteiro.failed()) << roteiro.failure().toStdString();
        EXPECT_TRUE(roteiro.finished());
    }
    EXPECT_EQ(cotacao(Q3, 3, Etiqueta, "valor_unitario"), precoGravado);
}
