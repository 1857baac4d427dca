/*
 * Checks the status code each process receives in the list and whether the send-order button is
 * enabled. SetUp creates one process per entry in casos, with orders built by oc, and then opens
 * the list. The tests tick status checkboxes with marcaSituacoes, then inspect chave99, the codes
 * listed and each process's row. Cases that pair two rules show which one wins, and the last case
 * matches no rule and must not be listed.
 */
#include "ListaFixture.h"

#include <db/DataSet.h>
#include <ui/Controls.h>

#include <QSet>
#include <QToolButton>

namespace {

struct CasoSituacao {
    const char *nome;
    const char *situacao;        // of the process: 'D' being worked on, 'E' sent for approval
    std::vector<Ordem> ordens;
    int esperado;                // 0: no rule holds, never listed
};

// Takes the arguments in a more readable order and places them into Ordem's fields, with
// deliveries and the closed flag defaulting to none and false.
Ordem oc(const char *aprovado, int enviada, std::optional<int> previsao, std::vector<std::pair<double, double>> itens,
            int entregas = 0, bool baixa = false)
{
    return Ordem{aprovado, enviada, previsao, baixa, std::move(itens), entregas};
}

// Indexed by status code; index 0 is empty because code 0 is never listed.
const QStringList kTextos = {"", "Pendente", "Liberado Aprovação", "Aprovado", "Reprovado", "Aguardando Recebimento",
                             "Recebimento em Atraso", "Recebimento Parcial", "Recebimento Integral", "Baixadas"};

// One process per rule, and one per pair of rules that hold together (the
// first in order 9..1 wins).
const std::vector<CasoSituacao> &casos()
{
    // Example: in "parcial e outra vencida (7 x 6)", an order with 4 of 10 received and one
    // delivery would give 7, and a sent, overdue order alone would give 6; the process shows 7.
    static const std::vector<CasoSituacao> c = {
        {"sem ordens", "D", {}, 1},
        {"sem ordens, ja enviado", "E", {}, 1},
        {"ordem sem aprovacao, processo em elaboracao (2 x 1)", "D", {oc(nullptr, 0, 10, {{10, 0}})}, 1},
        {"liberado para aprovacao", "E", {oc(nullptr, 0, 10, {{10, 0}})}, 2},
        {"aprovada e nao enviada", "E", {oc("S", 0, 10, {{10, 0}})}, 3},
        {"aprovada e outra sem aprovacao (3 x 2)", "E", {oc("S", 0, 10, {{10, 0}}), oc(nullptr, 0, 10, {{5, 0}})}, 3},
        {"aprovada, processo em elaboracao (3 x 1)", "D", {oc("S", 0, 10, {{10, 0}})}, 3},
        {"todas reprovadas", "E", {oc("N", 0, 10, {{10, 0}}), oc("N", 0, 10, {{5, 0}})}, 4},
        {"reprovada, processo em elaboracao (4 x 1)", "D", {oc("N", 0, 10, {{10, 0}})}, 4},
        {"uma reprovada e uma aprovada", "E", {oc("N", 0, 10, {{10, 0}}), oc("S", 0, 10, {{5, 0}})}, 3},
        {"enviada, prazo adiante", "E", {oc("S", 1, 10, {{10, 0}})}, 5},
        {"enviada no prazo do dia (>=)", "E", {oc("S", 1, 0, {{10, 0}})}, 5},
        {"reprovada mas enviada (5 x 4)", "E", {oc("N", 1, 10, {{10, 0}})}, 5},
        {"enviada, prazo vencido", "E", {oc("S", 1, -1, {{10, 0}})}, 6},
        {"vencida e outra no prazo (6 x 5)", "E", {oc("S", 1, -1, {{10, 0}}), oc("S", 1, 5, {{5, 0}})}, 6},
        {"parcial com entrega", "E", {oc("S", 1, -5, {{10, 4}}, 1)}, 7},
        {"parcial e outra vencida (7 x 6)", "E", {oc("S", 1, -5, {{10, 4}}, 1), oc("S", 1, -1, {{5, 0}})}, 7},
        {"integral", "E", {oc("S", 1, -5, {{10, 10}, {3, 3}}, 2)}, 8},
        {"integral sem entrega registrada, vencida (8 x 6)", "E", {oc("S", 1, -5, {{10, 10}})}, 8},
        {"baixada depois de parcial", "E", {oc("S", 1, -5, {{10, 4}}, 1, true)}, 8},
        {"baixada com item nunca recebido (9 x 8)", "E", {oc("S", 1, -5, {{10, 10}, {5, 0}}, 1, true)}, 9},
        {"baixada sem entrega e outra parcial (9 x 7)", "E",
         {oc("S", 1, -5, {{5, 0}}, 0, true), oc("S", 1, -5, {{10, 4}}, 1)}, 9},
        {"enviada sem previsao, aprovada, com saldo", "E", {oc("S", 1, std::nullopt, {{10, 0}})}, 0},
    };
    return c;
}

} // namespace

class SituacaoTest : public ListaTest {
protected:
    void SetUp() override
    {
        ListaTest::SetUp();
        for (const CasoSituacao &c : casos()) {
            const Processo p = processo(c.nome, 0, c.situacao);
            for (const Ordem &o : c.ordens) ordem(p, o);
            processos.push_back(p);
        }
        abreLista();
    }

    // Reads the code column of every loaded record by index, without moving the cursor.
    QSet<int> codigosListados()
    {
        QSet<int> r;
        db::DataSet *q = lista->Q_Maintable;
        const int f = q->fieldByName("codigo_situacao_compra")->index();
        for (int i = 0; i < q->recordCount(); ++i) r << int(q->valueAt(i, f).toDouble());
        return r;
    }

    // Kept in the same order as casos(), so index i pairs a case with its process.
    std::vector<Processo> processos;
};

TEST_F(SituacaoTest, EachProcessGetsTheFirstRuleThatHoldsAndTheSendButtonFollowsIt)
{
    marcaSituacoes({lista->ckbPendente, lista->ckbLiberadoAprovacao, lista->ckbAprovado, lista->ckbReprovado,
                    lista->ckbAguardandoRecebimento, lista->ckbRecebidas, lista->ckbBaixadas});
    // With every box ticked, the filter covers every code from 1 to 9.
    EXPECT_EQ(chave99(), "1,2,3,4,5,6,7,8,9");
    for (size_t i = 0; i < casos().size(); ++i) {
        const CasoSituacao &c = casos()[i];
        SCOPED_TRACE(c.nome);
        const bool listado = posicionaEm(processos[i]);
        // Stops at the first mismatch, since the checks below would then read the wrong row.
        ASSERT_EQ(listado, c.esperado != 0);
        if (!listado) continue;
        EXPECT_EQ(lista->Q_Maintable->fieldByName("codigo_situacao_compra")->asInteger(), c.esperado);
        EXPECT_EQ(lista->Q_Maintable->fieldByName("situacao_compra")->asString(), kTextos[c.esperado]);
        // Nothing to send before approval, nor when everything was rejected.
        EXPECT_EQ(lista->b_EnviarOrdemCompra->isEnabled(), c.esperado != 1 && c.esperado != 2 && c.esperado != 4);
    }
    EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
}

TEST_F(SituacaoTest, RecebidasAloneListsTheThreeReceivingStatesButNotTheAwaitingOne)
{
    marcaSituacoes({lista->ckbRecebidas});
    // Recebidas alone maps to codes 6 to 8 and leaves out 5.
    EXPECT_EQ(chave99(), "6,7,8");
    EXPECT_EQ(codigosListados(), QSet<int>({6, 7, 8}));
    marcaSituacoes({lista->ckbAguardandoRecebimento});
    // Only 5 is listed now, so the ticks from the previous call do not carry over.
    EXPECT_EQ(codigosListados(), QSet<int>({5}));
    EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
}
