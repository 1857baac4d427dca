/*
 * Tests DataSet with cachedUpdates on: edits, inserts and deletes stay in the dataset until
 * applyUpdates sends them through the UpdateSQL statements, and commitUpdates then marks them as
 * no longer pending. Each test starts from a three-row conta table read in id order. It compares
 * the table as rendered by table() before and after applying, and checks the dataset's pending
 * state and values. Failures come from the saldo check constraint or from a row removed by another
 * session.
 */
#include "TestDatabase.h"

#include <db/DataSet.h>
#include <db/Error.h>

using namespace db;
using testsupport::DbTest;

class CachedUpdatesTest : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        // The check on saldo is the constraint that several tests break on purpose with a negative
        // value.
        exec("create table public.conta (id numeric(10) primary key, nome varchar(40), "
             "saldo numeric(12,2) check (saldo >= 0))");
        exec("insert into public.conta values (1,'Caixa',100),(2,'Banco',200),(3,'Cofre',300)");
        q.setObjectName("Q_Conta");
        q.SQL().setText("select id, nome, saldo from public.conta order by id");
        q.cachedUpdates = true;
        // Pending changes are written through upd's three statements; the :OLD_ parameters take
        // the values as read, so a changed id still addresses its original row.
        q.updateObject = &upd;
        upd.ModifySQL.setText("update public.conta set id = :id, nome = :nome, saldo = :saldo where id = :OLD_id");
        upd.InsertSQL.setText("insert into public.conta (id, nome, saldo) values (:id, :nome, :saldo)");
        upd.DeleteSQL.setText("delete from public.conta where id = :OLD_ID");
        q.open();
    }

    // Renders the whole table as "id:nome:saldo" entries in id order, e.g. "1:Caixa:100.00
    // 2:Banco:200.00"; numeric(12,2) always shows two decimals.
    QString table() { return scalar("select string_agg(concat(id,':',nome,':',saldo), ' ' order by id) from public.conta").toString(); }

    DataSet q;
    UpdateSQL upd;
};

TEST_F(CachedUpdatesTest, ApplyWritesInsertsChangesAndDeletesTogether)
{
    q.locate("id", {2});
    q.edit();
    q.fieldByName("saldo")->setAsFloat(250);
    q.post();
    q.append();
    q.fieldByName("id")->setAsInteger(4);
    q.fieldByName("nome")->setAsString("Aplicação");
    q.fieldByName("saldo")->setAsFloat(10);
    q.post();
    q.locate("id", {3});
    q.deleteRecord();
    EXPECT_TRUE(q.updatesPending());
    EXPECT_EQ(table(), "1:Caixa:100.00 2:Banco:200.00 3:Cofre:300.00");  // nothing sent yet

    // applyUpdates writes all three changes together; commitUpdates then clears them, leaving
    // nothing pending and no transaction open.
    q.applyUpdates();
    q.commitUpdates();
    EXPECT_FALSE(q.updatesPending());
    EXPECT_FALSE(database->inTransaction());
    EXPECT_EQ(table(), "1:Caixa:100.00 2:Banco:250.00 4:Aplicação:10.00");
}

TEST_F(CachedUpdatesTest, AConstraintFailureRollsBackAndKeepsTheChangesPending)
{
    q.locate("id", {1});
    q.edit();
    q.fieldByName("nome")->setAsString("Caixa geral");  // would succeed alone
    q.post();
    q.locate("id", {2});
    q.edit();
    q.fieldByName("saldo")->setAsFloat(-5);              // violates the check
    q.post();

    // The valid rename of row 1 is undone together with the failing row, so the table stays
    // exactly as read.
    EXPECT_THROW(q.applyUpdates(), DatabaseError);
    EXPECT_FALSE(database->inTransaction());
    EXPECT_TRUE(q.updatesPending());
    EXPECT_EQ(table(), "1:Caixa:100.00 2:Banco:200.00 3:Cofre:300.00");
    EXPECT_EQ(q.fieldByName("saldo")->asFloat(), -5.0);  // what the user typed is still there

    // Correcting only the bad value is enough: the earlier rename is still pending and goes out
    // with it.
    q.edit();
    q.fieldByName("saldo")->setAsFloat(5);
    q.post();
    q.applyUpdates();
    q.commitUpdates();
    EXPECT_EQ(table(), "1:Caixa geral:100.00 2:Banco:5.00 3:Cofre:300.00");
}

TEST_F(CachedUpdatesTest, InsideTheCallersTransactionTheCallerDecides)
{
    // The transaction is opened by the caller before applyUpdates, so after the failure it stays
    // open for the caller to roll back.
    database->startTransaction();
    q.edit();
    q.fieldByName("saldo")->setAsFloat(-1);
    q.post();
    EXPECT_THROW(q.applyUpdates(), DatabaseError);
    EXPECT_TRUE(database->inTransaction());  // not ours to end
    database->rollback();
    EXPECT_TRUE(q.updatesPending());
}

TEST_F(CachedUpdatesTest, OldValuesAddressTheRowAsItWasRead)
{
    q.locate("id", {3});
    q.edit();
    q.fieldByName("id")->setAsInteger(30);
    q.fieldByName("nome")->setAsString("Cofre novo");
    // While id is being changed to 30, oldValue still holds the value read, 3.
    EXPECT_EQ(q.fieldByName("id")->oldValue().toLongLong(), 3);
    q.post();
    q.edit();  // a second edit of the same cached row still addresses id 3
    q.fieldByName("saldo")->setAsFloat(1);
    q.post();
    EXPECT_EQ(q.fieldByName("id")->oldValue().toLongLong(), 3);
    q.applyUpdates();
    q.commitUpdates();
    EXPECT_EQ(table(), "1:Caixa:100.00 2:Banco:200.00 30:Cofre novo:1.00");
    EXPECT_EQ(q.fieldByName("id")->oldValue().toLongLong(), 30);  // applied values are the new originals
}

TEST_F(CachedUpdatesTest, EmptyTextIsStoredAsNull)
{
    q.edit();
    // The empty string becomes null as soon as it is set, before the post.
    q.fieldByName("nome")->setAsString("");
    EXPECT_TRUE(q.fieldByName("nome")->isNull());
    q.post();
    q.applyUpdates();
    q.commitUpdates();
    EXPECT_EQ(scalar("select count(*) from public.conta where nome is null").toInt(), 1);
}

TEST_F(CachedUpdatesTest, ARowChangedByAnotherSessionIsNotOverwrittenSilently)
{
    q.locate("id", {2});
    q.edit();
    q.fieldByName("saldo")->setAsFloat(1);
    q.post();
    // A second connection deletes row 2, so the cached update of saldo matches no row.
    PGconn *other = testDb->connect();
    db::Database peer("peer");
    peer.attach(other);
    peer.execSQL("delete from public.conta where id = 2");
    peer.detach();
    db::disconnectRaw(other);
    try {
        q.applyUpdates();
        FAIL() << "no error";
    } catch (const db::RecordChangedError &e) {
        // The message reports zero affected rows instead of the change being dropped without
        // notice.
        EXPECT_TRUE(e.message().contains("0 registros afetados")) << e.what();
    }
    EXPECT_TRUE(q.updatesPending());
}

TEST_F(CachedUpdatesTest, CancelUpdatesBringsBackWhatWasRead)
{
    q.edit();
    q.fieldByName("nome")->setAsString("X");
    q.post();
    q.append();
    q.fieldByName("id")->setAsInteger(9);
    q.post();
    q.locate("id", {2});
    q.deleteRecord();
    // Drops the edit, the appended row 9 and the deletion of row 2 together, so exactly the three
    // rows read come back.
    q.cancelUpdates();
    EXPECT_FALSE(q.updatesPending());
    EXPECT_EQ(q.recordCount(), 3);
    EXPECT_TRUE(q.locate("id", {2}));
    EXPECT_TRUE(q.locate("id", {1}));
    EXPECT_EQ(q.fieldByName("nome")->asString(), "Caixa");
}

TEST_F(CachedUpdatesTest, CancelUpdatesAfterAFailedSaveOfANewRowDropsItAndKeepsTheRest)
{
    q.append();
    q.fieldByName("id")->setAsInteger(8);
    q.fieldByName("saldo")->setAsFloat(-1);  // refused by the check
    q.post();
    q.locate("id", {1});
    q.edit();
    q.fieldByName("nome")->setAsString("Y");
    q.post();
    // Row 8 breaks the check, so the whole apply fails and both changes stay pending until
    // cancelUpdates drops them.
    EXPECT_THROW(q.applyUpdates(), db::Exception);
    q.cancelUpdates();
    EXPECT_FALSE(q.updatesPending());
    EXPECT_EQ(q.recordCount(), 3);
    EXPECT_FALSE(q.locate("id", {8}));
    EXPECT_TRUE(q.locate("id", {1}));
    EXPECT_EQ(q.fieldByName("nome")->asString(), "Caixa");
    // After the cancel, a new change applies and commits normally.
    q.edit();
    q.fieldByName("nome")->setAsString("Z");
    q.post();
    q.applyUpdates();
    q.commitUpdates();
    EXPECT_EQ(table(), "1:Z:100.00 2:Banco:200.00 3:Cofre:300.00");
}

TEST_F(CachedUpdatesTest, CancelOfAnInsertRemovesTheNewRow)
{
    q.locate("id", {2});
    // The new row takes the current position, record 2, in front of row 2, raising the count to 4.
    q.insert();
    EXPECT_EQ(q.recordCount(), 4);
    EXPECT_EQ(q.recNo(), 2);
    q.fieldByName("id")->setAsInteger(7);
    // Cancelling an unposted insert removes that row and returns to row 2, leaving nothing
    // pending.
    q.cancel();
    EXPECT_EQ(q.recordCount(), 3);
    EXPECT_EQ(q.fieldByName("id")->asInteger(), 2);
    EXPECT_FALSE(q.updatesPending());
}

TEST_F(CachedUpdatesTest, WithoutCacheAPostIsWrittenAtOnceAndAFailureKeepsTheEdit)
{
    // Reopened without the cache, each post and delete goes straight to the server through upd.
    q.close();
    q.cachedUpdates = false;
    q.open();
    q.edit();
    q.fieldByName("saldo")->setAsFloat(-1);
    // The failing post leaves the dataset in Edit with the typed value, so it can be corrected and
    // posted again.
    EXPECT_THROW(q.post(), DatabaseError);
    EXPECT_EQ(q.state(), DataSetState::Edit);
    EXPECT_EQ(q.fieldByName("saldo")->asFloat(), -1.0);
    q.fieldByName("saldo")->setAsFloat(42);
    q.post();
    EXPECT_EQ(scalar("select saldo from public.conta where id = 1").toDouble(), 42.0);
    q.deleteRecord();
    EXPECT_EQ(scalar("select count(*) from public.conta").toInt(), 2);
}
