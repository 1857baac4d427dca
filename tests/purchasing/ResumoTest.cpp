/*
 * Checks the per-process status and order summary that the list reads from the database. One test
 * builds a pair of processes for each entry in mudancas and applies each change with direct SQL
 * after the list is open. It then re-runs the search with B_Localiza and compares status codes,
 * order lists and participant counts with the values from before. The other test shifts each
 * process's stored forecast back by the days in atrasos and checks that it reads as awaiting or
 * overdue. The fixture helpers position the list on a process, returning 0 or a placeholder when
 * it is not listed; ordensDe builds the expected order list from the order table.
 */
#include "ListaFixture.h"

#include <db/DataSet.h>
#include <ui/Controls.h>

#include <QToolButton>

// The list reads what the database keeps about each process: these check that
// it follows changes made while the list is open, and that "overdue" follows the
// calendar rather than the day the process last changed.

namespace {

// One change made after the list was opened, on processes a and b (their
// numbers replace %1 and %2 in the statement), and what the list then shows.
struct Mudanca {
    const char *nome;
    const char *situacaoA;
    // Orders created for a before the list opens, in Ordem's field order: approval, sent flag,
    // forecast days, closed flag, item quantity and amount received, deliveries recorded.
    std::vector<Ordem> ordensA;
    int participantesA;              // open participants of a
    const char *comando;
    int antesA, depoisA, depoisB;    // state codes; b starts pending without orders
    const char *qtdeGridDepoisA;
};

const std::vector<Mudanca> &mudancas()
{
    // For example, the first entry is an approved order, sent and due in 5 days, with 4 of 10
    // received and no delivery recorded, which reads 5. Recording a delivery moves it to 7, while
    // b stays at 1.
    static const std::vector<Mudanca> m = {
        {"entrega registrada depois", "E", {{"S", 1, 5, false, {{10, 4}}, 0}}, 0,
         "insert into norta_mat.ordem_compra_entregue (ano_ordem_compra, numero_ordem_compra) "
         "select ano_ordem_compra, numero_ordem_compra from norta_mat.ordem_compra where numero_processo = %1",
         5, 7, 1, "0/0"},
        {"itens recebidos por inteiro", "E", {{"S", 1, -5, false, {{10, 4}}, 1}}, 0,
         "update norta_mat.item_compra set quantidade_recebida = quantidade where (ano_ordem_compra, "
         "numero_ordem_compra) in (select ano_ordem_compra, numero_ordem_compra from norta_mat.ordem_compra "
         "where numero_processo = %1)",
         7, 8, 1, "0/0"},
        {"ordem passa a outro processo", "E", {{"S", 0, 10, false, {{10, 0}}, 0}}, 0,
         "update norta_mat.ordem_compra set numero_processo = %2 where numero_processo = %1", 3, 1, 3, "0/0"},
        {"ordem excluida", "E", {{"S", 0, 10, false, {{10, 0}}, 0}}, 0,
         "delete from norta_mat.ordem_compra where numero_processo = %1", 3, 1, 1, "0/0"},
        {"processo enviado para aprovacao", "D", {{nullptr, 0, 10, false, {{10, 0}}, 0}}, 0,
         "update norta_mat.processo_compra set situacao = 'E' where numero_processo = %1", 1, 2, 1, "0/0"},
        {"participante encerra a cotacao", "D", {}, 2,
         "update norta_mat.cotacao_compra_fornecedor set encerrada = 1 where ordem = 1 and id_cotacao_compra = "
         "(select id_cotacao_compra from norta_mat.cotacao_compra where numero_processo = %1)",
         1, 1, 1, "1/2"},
    };
    return m;
}

// A sent order awaiting delivery with its forecast `previsao` days from the day
// it was written, read `passados` days later.
struct Atraso {
    const char *nome;
    std::vector<int> previsoes;      // one sent order per forecast, nothing delivered
    // Days to move the stored forecast back before the list opens.
    int passados;
    // 5 while awaiting delivery, 6 once overdue.
    int esperado;
};

const std::vector<Atraso> &atrasos()
{
    // For example, a forecast of tomorrow still reads 5 one day later, when it equals today, and
    // reads 6 two days later.
    static const std::vector<Atraso> a = {
        {"previsao para hoje", {0}, 0, 5},
        {"previsao para amanha", {1}, 0, 5},
        {"previsao de ontem", {-1}, 0, 6},
        {"hoje, um dia depois", {0}, 1, 6},
        {"amanha, um dia depois", {1}, 1, 5},
        {"amanha, dois dias depois", {1}, 2, 6},
        {"a mais cedo de duas ordens decide", {0, 3}, 1, 6},
        {"duas ordens ainda no prazo", {2, 3}, 1, 5},
    };
    return a;
}

} // namespace

class ResumoTest : public ListaTest {
protected:
    // Ticks every status checkbox so that processes of any status are listed.
    void abreComTodas()
    {
        abreLista();
        marcaSituacoes({lista->ckbPendente, lista->ckbLiberadoAprovacao, lista->ckbAprovado, lista->ckbReprovado,
                        lista->ckbAguardandoRecebimento, lista->ckbRecebidas, lista->ckbBaixadas});
    }

    int codigo(const Processo &p)
    {
        // 0 is a code no rule gives, so a missing process fails any code comparison.
        if (!posicionaEm(p)) return 0;
        return lista->Q_Maintable->fieldByName("codigo_situacao_compra")->asInteger();
    }

    QString campo(const Processo &p, const char *nome)
    {
        if (!posicionaEm(p)) return QStringLiteral("<não listado>");
        return lista->Q_Maintable->fieldByName(nome)->asString();
    }

    QString ordensDe(const Processo &p)
    {
        // coalesce gives an empty string instead of null for a process without orders.
        return scalar(QStringLiteral("select coalesce(string_agg(concat(ano_ordem_compra, '/', numero_ordem_compra), "
                                     "', ' order by ano_ordem_compra, numero_ordem_compra), '') "
                                     "from norta_mat.ordem_compra where ano_processo = %1 and numero_processo = %2")
                          .arg(p.ano).arg(numero(p)))
            .toString();
    }
};

TEST_F(ResumoTest, TheListFollowsChangesMadeAfterItWasOpened)
{
    struct Par { Processo a, b; };
    std::vector<Par> pares;
    for (const Mudanca &m : mudancas()) {
        // Only a gets situacaoA and the orders; b is created without either, so it starts pending.
        Par par{processo(QString::fromLatin1(m.nome), 0, QString::fromLatin1(m.situacaoA)),
                processo(QStringLiteral("OUTRO ") + QString::fromLatin1(m.nome))};
        for (const Ordem &o : m.ordensA) ordem(par.a, o);
        for (int i = 1; i <= m.participantesA; ++i) participante(par.a, i, false);
        pares.push_back(par);
    }
    abreComTodas();
    for (size_t i = 0; i < pares.size(); ++i) {
        SCOPED_TRACE(mudancas()[i].nome);
        EXPECT_EQ(codigo(pares[i].a), mudancas()[i].antesA);
        EXPECT_EQ(codigo(pares[i].b), 1);
    }

    // The changes go straight to the tables while the list still shows the old values.
    for (size_t i = 0; i < pares.size(); ++i)
        exec(QString::fromLatin1(mudancas()[i].comando).arg(numero(pares[i].a), numero(pares[i].b)));
    // Re-running the search must pick up the changes, showing that the summary is read again
    // rather than kept.
    lista->B_Localiza->click();

    for (size_t i = 0; i < pares.size(); ++i) {
        const Mudanca &m = mudancas()[i];
        SCOPED_TRACE(m.nome);
        const Processo &a = pares[i].a, &b = pares[i].b;
        EXPECT_EQ(codigo(a), m.depoisA);
        EXPECT_EQ(codigo(b), m.depoisB);
        EXPECT_EQ(campo(a, "ordem_compra"), ordensDe(a));
        EXPECT_EQ(campo(b, "ordem_compra"), ordensDe(b));
        EXPECT_EQ(campo(a, "qtde_grid"), QString::fromLatin1(m.qtdeGridDepoisA));
    }
    EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
}

TEST_F(ResumoTest, OverdueFollowsTheCalendarNotTheDayTheProcessLastChanged)
{
    std::vector<Processo> processos;
    for (const Atraso &a : atrasos()) {
        const Processo p = processo(QString::fromLatin1(a.nome), 0, QStringLiteral("E"));
        for (int previsao : a.previsoes) ordem(p, Ordem{"S", 1, previsao, false, {{10, 0}}, 0});
        processos.push_back(p);
    }
    // Days passing with nothing written: what was stored looks that much older.
    for (size_t i = 0; i < processos.size(); ++i)
        exec(QStringLiteral("update norta_mat.processo_compra "
                            "set resumo_previsao_pendente = resumo_previsao_pendente - make_interval(days => %1) "
                            "where ano_processo = %2 and numero_processo = %3")
                 .arg(atrasos()[i].passados).arg(processos[i].ano).arg(numero(processos[i])));
    abreComTodas();
    for (size_t i = 0; i < processos.size(); ++i) {
        const Atraso &a = atrasos()[i];
        SCOPED_TRACE(a.nome);
        EXPECT_EQ(codigo(processos[i]), a.esperado);
        EXPECT_EQ(campo(processos[i], "situacao_compra"),
                  a.esperado == 5 ? QStringLiteral("Aguardando Recebimento") : QStringLiteral("Recebimento em Atraso"));
    }
    EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
}
