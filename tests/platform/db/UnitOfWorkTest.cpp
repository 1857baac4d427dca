/*
 * Checks how UnitOfWork begins, commits and rolls back a transaction on the session. It covers a
 * unit with its own transaction, one inside a transaction the caller started, and one whose BEGIN
 * and COMMIT ride in Pipeline round trips. The fixture gives a one-column table: insere adds rows
 * through the session, and contas lists the stored ids. Server errors surface as DatabaseError
 * carrying the server's state code. The last tests check that a failed statement or commit leaves
 * no transaction open and nothing stored.
 */
#include "TestDatabase.h"

#include <db/DataSet.h>
#include <db/Error.h>
#include <db/UnitOfWork.h>

using namespace db;
using testsupport::DbTest;

class UnitOfWorkTest : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        exec("create table public.conta (id integer primary key)");
    }

    void insere(int id) { database->execSQL(QStringLiteral("insert into public.conta values (%1)").arg(id)); }
    // coalesce turns the null string_agg of an empty table into "", which the cases expect when
    // nothing is stored.
    QString contas() { return scalar("select coalesce(string_agg(id::text, ',' order by id), '') from public.conta").toString(); }
};

// What the session holds once the unit of work is left, for each way out.
TEST_F(UnitOfWorkTest, EndsAsTheRuleSays)
{
    struct Case {
        const char *name;
        bool outerTransaction;
        UnitOfWork::Scope scope;
        bool commits;
        bool fails;
        const char *stored;         // after the outer transaction, if any, is committed
        // Whether the session is still inside a transaction after the unit is left.
        bool stillInTransaction;
    };
    const Case cases[] = {
        {"own, committed", false, UnitOfWork::Scope::Session, true, false, "1", false},
        {"own, failed", false, UnitOfWork::Scope::Session, true, true, "", false},
        {"own, left without commit", false, UnitOfWork::Scope::Session, false, false, "", false},
        // The session's rule: the open transaction is committed or rolled back with ours.
        {"session's, committed", true, UnitOfWork::Scope::Session, true, false, "0,1", false},
        {"session's, failed", true, UnitOfWork::Scope::Session, true, true, "", false},
        // Scope::Own leaves the caller's transaction to the caller.
        {"caller's, own scope, committed", true, UnitOfWork::Scope::Own, true, false, "0,1", true},
        {"caller's, own scope, failed", true, UnitOfWork::Scope::Own, true, true, "0", true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from an empty table, so the stored ids are its own.
        exec("delete from public.conta");
        if (c.outerTransaction) {
            database->startTransaction();
            insere(0);
        }
        try {
            UnitOfWork trabalho(database.get(), c.scope);
            // The unit begins a transaction only when none is open; in the outer cases it works
            // inside the session's.
            EXPECT_EQ(trabalho.began(), !c.outerTransaction);
            EXPECT_TRUE(database->inTransaction());
            insere(1);
            // A client-side failure: the exception leaves the unit before commit.
            if (c.fails) throw DataSetError("falhou");
            if (c.commits) trabalho.commit();
        } catch (const DataSetError &) {
        }
        // Of these cases, only the Scope::Own ones leave the caller's transaction open; the rest
        // end it.
        EXPECT_EQ(database->inTransaction(), c.stillInTransaction);
        if (database->inTransaction()) {
            // A failure inside the caller's transaction that was not the server's leaves it usable.
            if (c.fails) database->execSQL("delete from public.conta where id = 1");
            database->commit();
        }
        EXPECT_EQ(contas(), c.stored);
    }
}

TEST_F(UnitOfWorkTest, AServerErrorRollsBackAndReachesTheCaller)
{
    try {
        UnitOfWork trabalho(database.get());
        insere(1);
        // The second insert throws before commit, so the unit is destroyed uncommitted and the
        // first insert is lost too.
        insere(1);  // duplicate key
        trabalho.commit();
        FAIL() << "the duplicate key was accepted";
    } catch (const DatabaseError &e) {
        EXPECT_EQ(e.sqlState(), "23505");
    }
    EXPECT_FALSE(database->inTransaction());
    EXPECT_EQ(contas(), "");
}

TEST_F(UnitOfWorkTest, AFailedCommitRollsBack)
{
    // With the deferred reference, inserting 7 with no conta row 7 is accepted until commit checks
    // it.
    exec("create table public.filha (id integer references public.conta deferrable initially deferred)");
    EXPECT_THROW(
        {
            UnitOfWork trabalho(database.get());
            database->execSQL("insert into public.filha values (7)");
            trabalho.commit();  // the deferred check fails here
        },
        DatabaseError);
    // The failing commit leaves no transaction open.
    EXPECT_FALSE(database->inTransaction());
    EXPECT_EQ(scalar("select count(*) from public.filha").toInt(), 0);
}

TEST_F(UnitOfWorkTest, ACommitAfterAnErrorPassedOverIsRefused)
{
    database->startTransaction();
    insere(1);
    try {
        // The server aborts the transaction on this error even though the caller carries on.
        insere(1);  // duplicate key, caught and ignored by the caller
    } catch (const DatabaseError &) {
    }
    try {
        database->commit();
        FAIL() << "a rolled-back transaction was reported as committed";
    } catch (const DatabaseError &e) {
        // The commit throws instead of returning, and afterwards the session is out of the
        // transaction with row 1 lost.
        EXPECT_EQ(e.sqlState(), "25P02");
    }
    EXPECT_FALSE(database->inTransaction());
    EXPECT_EQ(contas(), "");
}

// The guard sent with its statements: BEGIN and COMMIT travel in the round trips of the work.
TEST_F(UnitOfWorkTest, PipelinedEndsAsTheRuleSays)
{
    struct Case {
        const char *name;
        bool outerTransaction;
        bool failsInFirst;   // a statement of the first round trip fails
        bool commits;
        const char *stored;  // after the outer transaction, if any, is committed
    };
    const Case cases[] = {
        {"committed", false, false, true, "1,2"},
        {"left without commit", false, false, false, ""},
        {"error in the first round trip", false, true, true, ""},
        {"session's, committed", true, false, true, "0,1,2"},
        {"session's, error", true, true, true, ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        exec("delete from public.conta");
        if (c.outerTransaction) {
            database->startTransaction();
            insere(0);
        }
        // Counting round trips shows below that BEGIN and COMMIT added no trips of their own.
        const qint64 idas = database->roundTrips();
        try {
            Pipeline primeira(database.get());
            // Given the pipeline, the unit queues BEGIN in it rather than sending it at once.
            UnitOfWork trabalho(database.get(), primeira);
            EXPECT_EQ(trabalho.began(), !c.outerTransaction);
            primeira.add(QByteArrayLiteral("insert into public.conta values (1)"));
            primeira.add(c.failsInFirst ? QByteArrayLiteral("insert into public.conta values (1)")
                                        : QByteArrayLiteral("select 1"));
            // BEGIN and both statements go in one round trip; in the failing case the duplicate
            // key throws here.
            primeira.run();
            Pipeline ultima(database.get());
            const int conta = ultima.add(QByteArrayLiteral("insert into public.conta values (2) returning id"));
            if (c.commits) {
                // commit(ultima) adds COMMIT to the last pipeline and runs it, so the returned id
                // can be read afterwards.
                trabalho.commit(ultima);
                EXPECT_EQ(ultima.number(conta), 2);
            }
        } catch (const DatabaseError &e) {
            EXPECT_TRUE(c.failsInFirst) << e.what();
        }
        // No transaction remains in any case, the session's included.
        EXPECT_FALSE(database->inTransaction());
        if (!c.failsInFirst && c.commits) {
            EXPECT_EQ(database->roundTrips() - idas, 2);
        }
        // In "session's, error" the outer row 0 is lost with the work, because the session's
        // transaction ends with the unit.
        EXPECT_EQ(contas(), c.stored);
    }
}
