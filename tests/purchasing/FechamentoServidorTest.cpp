/*
 * Runs one server routine from two buyer sessions on the same process and checks that the process
 * gets only one result. The first session keeps its transaction open until pg_stat_activity shows
 * the second one waiting on a lock; then it commits, and the second session's result is checked
 * for errors. SetUp finds the quote id and the process year and number from the process
 * description. Each test then counts stored rows to show that the second call added nothing.
 * Sessao holds a raw libpq connection for the length of one test.
 */
#include "TestDatabase.h"

#include <libpq-fe.h>

#include <QString>

// Two buyers acting on one process at the same moment: the second buyer's call waits for the
// first one's transaction and then finds the work done, so a process never gets two sets of
// winners or of orders. The rule itself is checked by database/tests.

namespace {

// This is matched exactly against processo_compra.descricao in SetUp, which stops the test if no
// quote is found.
const char *const kProcesso = "PRODUTOS DE COPA E HIGIENE - REPOSIÇÃO DO REFEITÓRIO";

// Owns its connection for the scope it is declared in: the destructor passes it to
// db::disconnectRaw.
class Sessao {
public:
    explicit Sessao(PGconn *c) : m_conn(c) {}
    ~Sessao() { db::disconnectRaw(m_conn); }
    PGconn *conn() const { return m_conn; }

    // This accepts COMMAND_OK for begin and commit and TUPLES_OK for a select of a routine. The
    // ASSERT sits in a void helper, so a failure returns only from exec and the caller keeps
    // running.
    void exec(const QString &sql)
    {
        PGresult *r = PQexec(m_conn, sql.toUtf8().constData());
        const auto status = PQresultStatus(r);
        // The message is copied before PQclear frees the result it belongs to.
        const QString erro = QString::fromUtf8(PQresultErrorMessage(r));
        PQclear(r);
        ASSERT_TRUE(status == PGRES_COMMAND_OK || status == PGRES_TUPLES_OK) << erro.toStdString();
    }
    // The backend pid is the key of this connection's row in pg_stat_activity.
    int pid() const { return PQbackendPID(m_conn); }

private:
    PGconn *m_conn;
};

class FechamentoConcorrenteTest : public testsupport::DemoDbTest {
protected:
    void SetUp() override
    {
        DemoDbTest::SetUp();
        const QVariant id = scalar(QStringLiteral("select c.id_cotacao_compra from norta_mat.cotacao_compra c "
                                                  "join norta_mat.processo_compra p using (ano_processo, numero_processo) "
                                                  "where p.descricao = '%1'").arg(QString::fromUtf8(kProcesso)));
        ASSERT_TRUE(id.isValid() && !id.isNull());
        idCotacao = id.toString();
        // The year and number are read from the quote row that was just found and are kept as text
        // so they can be spliced into the routine calls.
        ano = scalar(QStringLiteral("select ano_processo from norta_mat.cotacao_compra where id_cotacao_compra = %1")
                         .arg(idCotacao)).toString();
        numero = scalar(QStringLiteral("select numero_processo from norta_mat.cotacao_compra where id_cotacao_compra = %1")
                            .arg(idCotacao)).toString();
    }

    // The same call from two sessions: the first holds its transaction open until the second
    // is seen waiting on the server, then commits; the second must end without error.
    void duasSessoes(const QString &chamada)
    {
        // These are two separate connections, so each call runs in its own backend and they can
        // block each other.
        Sessao a(testDb->connect(QStringLiteral("comprador"))), b(testDb->connect(QStringLiteral("comprador")));
        // Session a opens a transaction so that the locks taken by its call last until the commit
        // below.
        a.exec(QStringLiteral("begin"));
        a.exec(chamada);
        // PQsendQuery returns at once, so b's call can block on the server while the test goes on
        // through other connections.
        ASSERT_EQ(PQsendQuery(b.conn(), chamada.toUtf8().constData()), 1);
        // Wait until the server reports b waiting for a lock (no fixed pause).
        for (;;) {
            const QVariant esperando = scalar(QStringLiteral("select count(*) from pg_stat_activity "
                                                             "where pid = %1 and wait_event_type = 'Lock'")
                                                  .arg(b.pid()));
            if (esperando.toInt() == 1) break;
            ASSERT_EQ(PQconsumeInput(b.conn()), 1);
            ASSERT_EQ(PQisBusy(b.conn()), 1) << "the second call did not wait for the first one";
        }
        // The commit releases a's locks. b resumes and should find the work already done.
        a.exec(QStringLiteral("commit"));
        QString erro;
        // PQgetResult is drained until it returns null, which finishes b's command. Only the last
        // error message is kept.
        while (PGresult *r = PQgetResult(b.conn())) {
            if (PQresultStatus(r) != PGRES_TUPLES_OK && PQresultStatus(r) != PGRES_COMMAND_OK)
                erro = QString::fromUtf8(PQresultErrorMessage(r));
            PQclear(r);
        }
        EXPECT_TRUE(erro.isEmpty()) << erro.toStdString();
    }

    QString idCotacao, ano, numero;
};

} // namespace

// Winners are worked out with the process's opening date and the 'S' flag. Five winning material
// rows means the waiting call marked no extra rows.
TEST_F(FechamentoConcorrenteTest, DoisCompradoresApurandoDaoUmVencedorPorMaterial)
{
    duasSessoes(QStringLiteral("select norta_mat_pkg_cotacao_compra.apurar_vencedor(%1, "
                               "(select data_abertura from norta_mat.processo_compra where ano_processo = %2 "
                               "and numero_processo = %3), 'S')")
                    .arg(idCotacao, ano, numero));
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from norta_mat.cotacao_compra_material cm "
                                    "join norta_mat.cotacao_compra_fornecedor cf using (id_cotacao_compra_fornecedor) "
                                    "where cf.id_cotacao_compra = %1 and cm.vencedor = 1").arg(idCotacao)).toInt(),
              5);
}

TEST_F(FechamentoConcorrenteTest, DoisCompradoresFechandoGeramUmConjuntoDeOrdens)
{
    exec(QStringLiteral("select norta_mat_pkg_cotacao_compra.apurar_vencedor(%1, "
                        "(select data_abertura from norta_mat.processo_compra where ano_processo = %2 "
                        "and numero_processo = %3), 'S')")
             .arg(idCotacao, ano, numero));
    // This counts distinct winning suppliers, which is the number of orders one closing is
    // expected to produce.
    const int vencedores = scalar(QStringLiteral("select count(distinct cf.codigo_fornecedor) "
                                                 "from norta_mat.cotacao_compra_material cm "
                                                 "join norta_mat.cotacao_compra_fornecedor cf using (id_cotacao_compra_fornecedor) "
                                                 "where cf.id_cotacao_compra = %1 and cm.vencedor = 1")
                                      .arg(idCotacao)).toInt();
    // The test stops unless the demo data gives at least two winning suppliers, so that the order
    // count separates one order per supplier from some other split.
    ASSERT_GE(vencedores, 2);
    duasSessoes(QStringLiteral("select norta_mat_pkg_cotacao_compra.gerar_ordem_compra(%1, %2)").arg(ano, numero));
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from norta_mat.ordem_compra where ano_processo = %1 "
                                    "and numero_processo = %2").arg(ano, numero)).toInt(),
              vencedores);
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from norta_mat.item_compra i join norta_mat.ordem_compra o "
                                    "using (ano_ordem_compra, numero_ordem_compra) where o.ano_processo = %1 "
                                    "and o.numero_processo = %2").arg(ano, numero)).toInt(),
              5);
    // The list's summary names both orders once.
    EXPECT_EQ(scalar(QStringLiteral("select resumo_ordem_compra from norta_mat.processo_compra "
                                    "where ano_processo = %1 and numero_processo = %2").arg(ano, numero)).toString(),
              scalar(QStringLiteral("select norta_mat_pkg_cotacao_compra.concatena_ordem_compra(%1, %2)")
                         .arg(ano, numero)).toString());
}
