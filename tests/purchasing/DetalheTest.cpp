/*
 * Drives the purchase-quotation detail window against the demo database. Each test opens a demo
 * process through abre and checks the toolbar, the participant panels, the item query and what
 * closing writes. componente finds a per-participant widget by name. conteudo and retrato turn the
 * queries, stage, buttons and panels into text that can be compared. confereLeitura checks that
 * each query reopened alone, and each panel's homologation asked alone, match one reading of the
 * process. Round-trip and statement counters on the database measure AbreProcesso, and exec or
 * execAdmin change data underneath the open window.
 */
#include "DetalheFixture.h"
#include "U_CotacaoCompra.h"
#include "U_CotacaoCompraDetalhe.h"

#include "C_PesquisaGlobal2.h"
#include "Globais.h"

#include <db/DataSet.h>
#include <db/Database.h>
#include <ui/Controls.h>
#include <ui/DBControls.h>
#include <ui/Dialogs.h>
#include <ui/Grid.h>
#include <ui/Guard.h>

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QScrollArea>
#include <QToolButton>
#include <functional>

class DetalheTest : public DetalheFixture {
protected:
    template <typename T> T *componente(TF_CotacaoCompraDetalhe *d, const QString &nome)
    {
        // The lookup is by name plus participant number, e.g. "pnlFornecedor_2" for participant 2.
        // A null result is recorded as a failure, but the test goes on.
        T *c = d->BuscaComponenteFornecedor<T>(nome);
        EXPECT_NE(c, nullptr) << nome.toStdString();
        // A stand-in keeps a missing one from crashing the rest of the table; never freed,
        // as it must outlive the application object.
        static T *nenhum = new T;
        return c ? c : nenhum;
    }

    static QString conteudo(db::DataSet *q)
    {
        QStringList linhas;
        // A closed query prints as "(closed)", so it never compares equal to an open, empty query,
        // which prints as the empty string.
        if (!q->active()) return QStringLiteral("(closed)");
        for (int r = 0; r < q->recordCount(); ++r) {
            QStringList v;
            for (int i = 0; i < q->fieldCount(); ++i)
                v << q->field(i)->fieldName() + '=' + q->displayTextAt(r, i) + (q->valueAt(r, i).isNull() ? "~" : "");
            linhas << v.join('|');
        }
        return linhas.join('\n');
    }

    // What a reading of the process gives the window's queries of n participants.
    static std::vector<db::DataSet *> consultas(TF_CotacaoCompraDetalhe *d, int n)
    {
        // The order is fixed: first the six queries that do not depend on participants, then for
        // each k its supplier query and its terms query. With n = 3 that gives 6 + 2*3 = 12
        // entries.
        std::vector<db::DataSet *> v = {d->Q_Material, d->Q_Parametros, d->Q_VerificaConversao,
                                        d->DadosEmpresa(), d->Q_ExisteOrdemCompra, d->Q_ExisteVencedor};
        for (int k = 1; k <= n; ++k) {
            v.push_back(d->FornecedorDoPainel(k));
            // Each terms query is found among the window's children by the name
            // Q_PrazoPagamento_k.
            v.push_back(d->findChild<db::DataSet *>(QStringLiteral("Q_PrazoPagamento_%1").arg(k)));
        }
        return v;
    }

    // What the window shows and holds for n participants: its queries, stage, buttons, panels
    // and each panel's homologation.
    QString retrato(TF_CotacaoCompraDetalhe *d, int n)
    {
        QStringList r;
        for (db::DataSet *q : consultas(d, n)) r << q->objectName() + ":\n" + conteudo(q);
        // The stage is printed as its integer value, so any change of stage or of v_permiteAlterar
        // changes the text.
        r << QStringLiteral("estagio %1 permite %2").arg(int(d->EstagioTela())).arg(d->v_permiteAlterar);
        // Each of the three toolbar buttons prints its text, mnemonic "&" included, followed by on
        // or off.
        for (QAbstractButton *b : {static_cast<QAbstractButton *>(d->b_vencedor), static_cast<QAbstractButton *>(d->b_FecharCotacao),
                                   static_cast<QAbstractButton *>(d->b_EnviarConvite)})
            r << b->text() + (b->isEnabled() ? " on" : " off");
        for (int k = 1; k <= n; ++k) {
            const QWidget *p = componente<QWidget>(d, QStringLiteral("pnlFornecedor_%1").arg(k));
            // isVisibleTo(d) measures visibility relative to the window rather than on screen. Tag
            // holds the panel's homologation result.
            r << QStringLiteral("painel %1 %2 %3").arg(k).arg(p->isVisibleTo(d)).arg(p->property("Tag").toInt());
        }
        return r.join('\n');
    }

    // Each query opened again by itself, and each panel's homologation asked alone, show what
    // the reading showed.
    void confereLeitura(TF_CotacaoCompraDetalhe *d, int n)
    {
        // The snapshot is taken first, then each query is closed and reopened on its own in list
        // order. If a query alone gave other fields or rows than the combined reading, the second
        // retrato would differ.
        const QString lido = retrato(d, n);
        for (db::DataSet *q : consultas(d, n)) {
            q->close();
            q->open();
        }
        EXPECT_EQ(retrato(d, n), lido);
        for (int k = 1; k <= n; ++k) {
            db::DataSet *q = d->FornecedorDoPainel(k);
            // An empty supplier query gives a null code, so that panel's Tag is compared with the
            // homologation of no supplier.
            const QVariant codigo = q->isEmpty() ? QVariant() : q->fieldValues(QStringLiteral("codigo_fornecedor"));
            EXPECT_EQ(componente<QWidget>(d, QStringLiteral("pnlFornecedor_%1").arg(k))->property("Tag").toInt(),
                      d->VerificaHologBRCFornecedor(codigo))
                << k;
        }
    }
};

namespace {

// Demo process descriptions, used both to find a process in the list and to look up its quotation.
// As the cases below use them, Q3 is in quoting with three participants, W3 has winners, C3 is
// closed, and Q0 has no participant.
const QString Q0 = QString::fromUtf8("LUVAS E TOUCAS PARA A LINHA DE PRODUÇÃO");
const QString Q3 = QString::fromUtf8("MATERIAL DE EXPEDIÇÃO - FITAS, CAIXAS E ETIQUETAS");
const QString W3 = QString::fromUtf8("LÂMPADAS E LUMINÁRIAS LED - AMPLIAÇÃO DO GALPÃO");
const QString C3 = QString::fromUtf8("FILTROS E PNEUS PARA EMPILHADEIRAS");

// Describes one stage: the process to open, whether to close every participant first, the expected
// text and enabled state of the winner and close buttons, and which control groups are enabled or
// shown.
struct Estagio {
    const char *nome;
    QString processo;
    bool todosEncerrados;   // closes every participant first
    const char *vencedor;
    bool vencedorHabilitado;
    const char *fechar;
    bool fecharHabilitado;
    bool convites;          // b_EnviarConvite and btnAdicionaFornecedor
    bool solicitacoes;      // b_AdicionaSolicitacao and b_ExcluiSolicitacao
    bool botoesVencedor;    // btnVencedor_k, btnAlteraVencedor_k
    bool encerrar;          // btnEncerrarCotacao_k
    bool painelBotoes;      // PanelFornecedorBotoes_k
    bool ordens;            // lbOrdemCompra and DBTxtOrdemCompra shown
    bool redespacho;
};

} // namespace

TEST_F(DetalheTest, TheToolbarFollowsTheStageFoundInTheDatabase)
{
    // The cases run in order on one database, so the second case's closing of every Q3 participant
    // stays in place afterwards. Only "closed" shows "&Reabrir Compra" and the order-number
    // controls, and only there is redespacho off.
    const Estagio casos[] = {
        {"quoting, some open", Q3, false, "&Obter Vencedor", false, "&Fechar Compra", false, true, true, false, true, true, false, true},
        {"quoting, all closed", Q3, true, "&Obter Vencedor", true, "&Fechar Compra", false, true, false, false, true, true, false, true},
        {"winners", W3, false, "Limpar Venced&or", true, "&Fechar Compra", true, false, false, true, false, true, false, true},
        {"closed", C3, false, "Limpar Venced&or", false, "&Reabrir Compra", true, false, false, false, false, false, true, false},
    };
    for (const Estagio &c : casos) {
        SCOPED_TRACE(c.nome);
        // Done before abre, so the window sees every participant closed when it reads the process.
        if (c.todosEncerrados)
            exec(QStringLiteral("update norta_mat.cotacao_compra_fornecedor set encerrada = 1 where id_cotacao_compra = %1")
                     .arg(idCotacao(c.processo)));
        abre(c.processo, [&](TF_CotacaoCompraDetalhe *d) {
            EXPECT_EQ(d->b_vencedor->text(), QString::fromUtf8(c.vencedor));
            EXPECT_EQ(d->b_vencedor->isEnabled(), c.vencedorHabilitado);
            EXPECT_EQ(d->b_FecharCotacao->text(), QString::fromUtf8(c.fechar));
            EXPECT_EQ(d->b_FecharCotacao->isEnabled(), c.fecharHabilitado);
            EXPECT_EQ(d->b_EnviarConvite->isEnabled(), c.convites);
            EXPECT_EQ(d->btnAdicionaFornecedor->isEnabled(), c.convites);
            EXPECT_EQ(d->b_AdicionaSolicitacao->isEnabled(), c.solicitacoes);
            EXPECT_EQ(d->b_ExcluiSolicitacao->isEnabled(), c.solicitacoes);
            EXPECT_EQ(d->lbOrdemCompra->isVisibleTo(d), c.ordens);
            EXPECT_EQ(d->DBTxtOrdemCompra->isVisibleTo(d), c.ordens);
            EXPECT_EQ(d->DBCkB_Redespacho->isEnabled(), c.redespacho);
            // The ASSERT leaves this case's lambda early, since the panel loop below needs exactly
            // three participants.
            ASSERT_EQ(d->TotalFornecedores(true), 3);
            for (int k = 1; k <= 3; ++k) {
                SCOPED_TRACE(k);
                const QString s = QStringLiteral("_%1").arg(k);
                // Names are the base plus "_k", e.g. "btnEncerrarCotacao_3" for participant 3.
                EXPECT_EQ(componente<QWidget>(d, "btnVencedor" + s)->isEnabled(), c.botoesVencedor);
                EXPECT_EQ(componente<QWidget>(d, "btnAlteraVencedor" + s)->isEnabled(), c.botoesVencedor);
                EXPECT_EQ(componente<QWidget>(d, "btnEncerrarCotacao" + s)->isEnabled(), c.encerrar);
                EXPECT_EQ(componente<QWidget>(d, "PanelFornecedorBotoes" + s)->isEnabled(), c.painelBotoes);
            }
        });
    }
    // The handler installed in SetUp collects exceptions from all four cases, so one check at the
    // end covers them all.
    EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
}

// Each reading of a process (the window's first, statements sent as they are; the second, which
// prepares them; later ones, by name) takes one round trip: what does not depend on the
// participants, the item query, and each participant's row, terms and homologations by the
// process's key. Each query holds what it holds opened by itself, and the window shows the same
// every time.
TEST_F(DetalheTest, AReadingOfTheProcessTakesOneRoundTripAndGivesWhatEachQueryGivesAlone)
{
    struct Caso {
        QString processo;
        int participantes;
    };
    // Q0 is read with no participants, which lowers the statement count expected below.
    const std::vector<Caso> casos = {{Q3, 3}, {W3, 3}, {C3, 3}, {Q0, 0}};
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.processo.toStdString());
        abre(c.processo, [&](TF_CotacaoCompraDetalhe *d) {
            ASSERT_EQ(d->TotalFornecedores(true), c.participantes);
            const QString primeiro = retrato(d, c.participantes);
            for (int volta = 0; volta < 3; ++volta) {
                SCOPED_TRACE(volta);
                // The counters are read just before AbreProcesso, so the differences measure that
                // call alone.
                const qint64 idas = database->roundTrips(), enviados = database->statementCount();
                d->AbreProcesso();
                // Every pass takes exactly one round trip; only the number of statements sent
                // depends on whether they are already prepared.
                EXPECT_EQ(database->roundTrips() - idas, 1);
                // Once prepared, by name: the six small ones, the item query's two (one without
                // participants) and the participants' three.
                if (volta == 2) {
                    // The count is checked only on the third pass, once statements go by name: 11
                    // with participants, 10 without.
                    EXPECT_EQ(database->statementCount() - enviados, c.participantes > 0 ? 11 : 10);
                }
                // Every rereading must reproduce the text of the reading abre made when the window
                // opened.
                EXPECT_EQ(retrato(d, c.participantes), primeiro);
            }
            // Even after three rereadings, each query reopened alone must still agree with the
            // window.
            confereLeitura(d, c.participantes);
        });
    }
    EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
}

// Another buyer adds or removes participants between two readings: the next reading shows the
// process as it is now, as each query opened alone gives it. The item query's text differs only
// between none and some participants: crossing that line costs more round trips.
TEST_F(DetalheTest, ParticipantsAnotherBuyerAddedOrRemovedShowAtTheNextReading)
{
    // Both quotation ids are looked up before abre, because they are spliced into the moves below.
    const QString q3 = idCotacao(Q3), q0 = idCotacao(Q0);
    struct Passo {
        const char *nome;
        QString sql;
        int participantes;
        bool umaIda;
    };
    // Moves one participant by rewriting its quotation and ordem. E.g. "one removed" makes Q3's
    // ordem 3 into Q0's ordem 1, leaving Q3 with 2, and "added back" reverses it.
    const QString move = QStringLiteral("update norta_mat.cotacao_compra_fornecedor set id_cotacao_compra = %1, ordem = %2 "
                                        "where id_cotacao_compra = %3 and ordem = %4");
    abre(Q3, [&](TF_CotacaoCompraDetalhe *d) {
        // The steps run in order on the same open window. "all removed" moves every Q3 row to Q0
        // with ordem raised by 10, and "all back" lowers it again, so both processes end as they
        // started.
        const std::vector<Passo> passos = {
            {"one removed", move.arg(q0, "1", q3, "3"), 2, true},
            {"added back", move.arg(q3, "3", q0, "1"), 3, true},
            {"all removed", QStringLiteral("update norta_mat.cotacao_compra_fornecedor set id_cotacao_compra = %1, ordem = ordem + 10 "
                                           "where id_cotacao_compra = %2").arg(q0, q3), 0, false},
            {"all back", QStringLiteral("update norta_mat.cotacao_compra_fornecedor set id_cotacao_compra = %1, ordem = ordem - 10 "
                                        "where id_cotacao_compra = %2").arg(q3, q0), 3, false},
        };
        for (const Passo &p : passos) {
            SCOPED_TRACE(p.nome);
            // The change lands while the window still shows the previous reading.
            execAdmin(p.sql);
            const qint64 idas = database->roundTrips();
            d->AbreProcesso();
            // The round-trip result is compared with umaIda. It is false only on the steps that
            // cross between no participants and some, where the item query's text changes, so
            // those steps must take more than one trip.
            EXPECT_EQ(database->roundTrips() - idas == 1, p.umaIda);
            ASSERT_EQ(d->TotalFornecedores(true), p.participantes);
            // Participant columns exist only for participants present: valor_total_1 with at least
            // one, valor_total_3 only with three.
            EXPECT_EQ(d->Q_Material->findField(QStringLiteral("valor_total_1")) != nullptr, p.participantes > 0);
            EXPECT_EQ(d->Q_Material->findField(QStringLiteral("valor_total_3")) != nullptr, p.participantes > 2);
            for (int k = 1; k <= p.participantes; ++k)
                EXPECT_TRUE(componente<QWidget>(d, QStringLiteral("pnlFornecedor_%1").arg(k))->isVisibleTo(d)) << k;
            // After fewer participants the third panel may not exist, so it is looked up directly;
            // componente would record a failure.
            if (QWidget *terceiro = d->BuscaComponenteFornecedor<QWidget>(QStringLiteral("pnlFornecedor_3"))) {
                EXPECT_EQ(terceiro->isVisibleTo(d), p.participantes > 2);
            }
            confereLeitura(d, p.participantes);
        }
    });
    EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
}

TEST_F(DetalheTest, AProcessWithoutParticipantsOpensWithNoPanelAndNoParticipantColumns)
{
    abre(Q0, [&](TF_CotacaoCompraDetalhe *d) {
        EXPECT_EQ(d->TotalFornecedores(true), 0);
        EXPECT_EQ(d->b_vencedor->text(), QStringLiteral("&Obter Vencedor"));
        EXPECT_FALSE(d->b_vencedor->isEnabled());
        EXPECT_TRUE(d->b_EnviarConvite->isEnabled());
        EXPECT_GT(d->Q_Material->recordCount(), 0);
        EXPECT_EQ(d->Q_Material->findField(QStringLiteral("valor_total_1")), nullptr);
        EXPECT_EQ(d->Q_Material->fieldValues(QStringLiteral("menor_valor")).toDouble(), 0);
        // Only direct children of the scroll content are checked, without naming any panel: none
        // may be visible.
        for (QWidget *p : d->ScrollBoxConteudo->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly))
            EXPECT_FALSE(p->isVisibleTo(d)) << p->objectName().toStdString();
    });
    EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
}

TEST_F(DetalheTest, TheBuyersEmployeeRowGivesTheExtensionRightAndTheMailTags)
{
    abre(Q3, [&](TF_CotacaoCompraDetalhe *d) {
        // The right to alter follows the buyer's employee row, which exists here with username
        // COMPRADOR.
        EXPECT_EQ(d->v_permiteAlterar, 1);
        ASSERT_FALSE(d->DadosEmpresa()->isEmpty());
        EXPECT_EQ(d->DadosEmpresa()->fieldValues(QStringLiteral("nome_comprador")).toString(),
                  QString::fromUtf8("MARCOS ANTÔNIO PEREIRA"));
        // The mail data is read when a mail needs it: a reading of the process after the change
        // does not keep the former buyer's.
        execAdmin("update norta_rh.funcionario set username = 'OUTRO' where username = 'COMPRADOR'");
        // This rereading happens in the same open window, after the employee row lost the buyer's
        // username. Both the right and the buyer data must follow the change.
        d->AbreProcesso();
        EXPECT_EQ(d->v_permiteAlterar, 0);
        EXPECT_TRUE(d->DadosEmpresa()->isEmpty());
    });
    // A fresh window agrees with the rereading, so nothing of the former buyer carries over
    // between openings.
    abre(Q3, [&](TF_CotacaoCompraDetalhe *d) {
        EXPECT_EQ(d->v_permiteAlterar, 0);
        EXPECT_TRUE(d->DadosEmpresa()->isEmpty());
    });
    EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
}

TEST_F(DetalheTest, ActionsRefuseWhenAnotherSessionMovedTheProcess)
{
    // Both refusal texts end with this sentence, and the comparisons below are exact, trailing
    // space included.
    const QString fim = QString::fromUtf8("Por favor, saia e entre novamente neste Processo de Compra para Atualizar sua tela! ");
    // Another buyer determines the winners while this screen still shows the quoting stage.
    exec(QStringLiteral("update norta_mat.cotacao_compra_fornecedor set encerrada = 1 where id_cotacao_compra = %1")
             .arg(idCotacao(Q3)));
    // Every Q3 participant is closed before opening, so b_vencedor is enabled and its click
    // reaches the winner check.
    abre(Q3, [&](TF_CotacaoCompraDetalhe *d) {
        ASSERT_TRUE(d->b_vencedor->isEnabled());
        // Winners are set on the first participant's items after the window has already read the
        // quoting stage.
        exec(QStringLiteral("update norta_mat.cotacao_compra_material set vencedor = 1 where id_cotacao_compra_fornecedor = "
                            "(select min(id_cotacao_compra_fornecedor) from norta_mat.cotacao_compra_fornecedor "
                            "where id_cotacao_compra = %1)").arg(idCotacao(Q3)));
        // The refusal is shown as a message the dialog script records, and lastMessage returns its
        // text.
        d->b_vencedor->click();
        EXPECT_EQ(script->lastMessage().text, QString::fromUtf8("O Vencedor já foi apurado por outro usuário! ") + fim);
    });
    // And the closing of a purchase another buyer already closed.
    abre(W3, [&](TF_CotacaoCompraDetalhe *d) {
        // A purchase order for W3 from supplier 3 is inserted after opening, so the close button
        // finds the purchase already closed.
        exec(QStringLiteral("insert into norta_mat.ordem_compra (ano_ordem_compra, numero_ordem_compra, codigo_empresa, "
                            "ano_processo, numero_processo, codigo_fornecedor) select 2026, 990001, 1, ano_processo, "
                            "numero_processo, 3 from norta_mat.processo_compra where descricao = '%1'").arg(W3));
        // Clicking with the window still showing the winners stage must give the refusal, not a
        // second closing.
        d->b_FecharCotacao->click();
        EXPECT_EQ(script->lastMessage().text, QString::fromUtf8("Esta Compra já foi fechada por outro usuário! ") + fim);
    });
    EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
}

TEST_F(DetalheTest, AThreeParticipantProcessShowsItsPanelsSideBySideInTheirColours)
{
    abre(Q3, [&](TF_CotacaoCompraDetalhe *d) {
        d->resize(1600, 900);
        QApplication::processEvents();
        // The grab is saved to the system temp directory, and the save must succeed.
        const QImage tela = d->grab().toImage();
        EXPECT_TRUE(tela.save(QDir::temp().filePath(QStringLiteral("norta_detalhe_processo.png"))));
        ASSERT_GT(d->Q_Material->recordCount(), 0);
        EXPECT_EQ(d->cxGridDBTableView5->rowCount(), d->Q_Material->recordCount());
        int esquerda = -1;
        for (int k = 1; k <= 3; ++k) {
            SCOPED_TRACE(k);
            auto *p = componente<QWidget>(d, QStringLiteral("pnlFornecedor_%1").arg(k));
            ASSERT_TRUE(p->isVisibleTo(d));
            // Starting from -1, each panel's x must exceed the previous one's, so the panels run
            // left to right in participant order.
            EXPECT_GT(p->x(), esquerda);
            esquerda = p->x();
            // A point of the terms area, as drawn on screen.
            auto *dados = componente<QWidget>(d, QStringLiteral("PanelFornecedorCotacao_%1").arg(k));
            // A point 3 pixels inside the bottom-right corner of the terms panel, mapped into
            // window coordinates so it can index the grabbed image.
            const QPoint ponto = dados->mapTo(d, QPoint(dados->width() - 3, dados->height() - 3));
            // A point outside the image skips both the colour check and this participant's grid
            // check.
            if (!QRect(QPoint(0, 0), tela.size()).contains(ponto)) continue;  // scrolled out of sight
            // The colour at that point must equal the participant's colour from
            // CorParticipante(k).
            EXPECT_EQ(QColor(tela.pixel(ponto)), TF_CotacaoCompraDetalhe::CorParticipante(k));
            // The item grid shows the participant's own columns.
            auto *grade = componente<ui::GridView>(d, QStringLiteral("cxGridFor_%1").arg(k));
            EXPECT_EQ(grade->rowCount(), d->Q_Material->recordCount());
        }
    });
    EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
}

TEST_F(DetalheTest, ClosingWritesATypedItemRowUnlessWinnersFrozeTheQuotes)
{
    // Participant 3 of this process is still open; its first item's price is typed and left unposted.
    const QString preco = QStringLiteral(
        "select cm.valor_unitario from norta_mat.cotacao_compra_material cm join norta_mat.cotacao_compra_fornecedor cf "
        "using (id_cotacao_compra_fornecedor) where cf.id_cotacao_compra = %1 and cf.ordem = 3 and cm.codigo_material = %2");
    // Two passes on the same database, first without winners, then with. The first pass writes
    // 8.25. The second types 9.75 after a winner is set, and must leave 8.25 in place.
    for (const bool vencedor : {false, true}) {
        SCOPED_TRACE(vencedor ? "winners exist" : "no winner");
        QVariant material;
        abre(Q3, [&](TF_CotacaoCompraDetalhe *d) {
            db::DataSet *q = d->Q_Material;
            q->first();
            material = q->fieldValues(QStringLiteral("codigo_material"));
            // The winner is set on participant 1's row for the first item, after the window has
            // read the process.
            if (vencedor)
                exec(QStringLiteral("update norta_mat.cotacao_compra_material set vencedor = 1 where codigo_material = %1 "
                                    "and id_cotacao_compra_fornecedor in (select id_cotacao_compra_fornecedor from "
                                    "norta_mat.cotacao_compra_fornecedor where id_cotacao_compra = %2 and ordem = 1)")
                         .arg(material.toString(), idCotacao(Q3)));
            // The edit is left unposted, and abre is called without descarta, so closing the
            // window decides whether the row is written.
            q->edit();
            // valor_unitario_3 is participant 3's price column in the item query.
            q->fieldByName(QStringLiteral("valor_unitario_3"))->setValue(vencedor ? 9.75 : 8.25);
        });
        // The first close writes 8.25; with winners the 9.75 typed afterwards is not written.
        EXPECT_DOUBLE_EQ(scalar(preco.arg(idCotacao(Q3), material.toString())).toDouble(), 8.25);
    }
    // Exceptions collected during both passes are checked once, here.
    EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
}
