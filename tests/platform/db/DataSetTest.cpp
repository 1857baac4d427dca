#include "TestDatabase.h"

#include <cstring>
#include <optional>

#include <db/DataSet.h>
#include <db/Error.h>

#include <QSignalSpy>

using namespace db;
using testsupport::DbTest;

class DataSetTest : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        exec("create table public.item (id numeric(10) primary key, nome varchar(40), valor numeric(12,2), "
             "criado timestamp(0), ativo boolean)");
        exec("insert into public.item values (1,'Parafuso',10.5,'2026-01-02 03:04:05',true),"
             "(2,'Porca',2,'2026-02-01',false),(3,'Arruela',null,null,null)");
    }

    std::unique_ptr<DataSet> query(const QString &sql)
    {
        auto q = std::make_unique<DataSet>();
        q->setObjectName("Q_Teste");
        q->SQL().setText(sql);
        return q;
    }
};

struct RoundTrip {
    const char *column;
    std::function<void(Param &)> set;
    FieldType type;
    QVariant expected;
};

TEST_F(DataSetTest, EachParameterTypeRoundTripsThroughTheServer)
{
    const QDateTime when(QDate(2026, 12, 15), QTime(13, 45, 30));
    const QByteArray bytes("\x00\x01\xffPNG", 6);
    const std::vector<RoundTrip> cases = {
        {"bigint", [](Param &p) { p.setAsInteger(9007199254740993LL); }, FieldType::Integer, QVariant::fromValue<qlonglong>(9007199254740993LL)},
        {"numeric(12,2)", [](Param &p) { p.setAsFloat(1234.56); }, FieldType::Float, QVariant::fromValue(*Decimal::parse(QStringLiteral("1234.56")))},
        {"numeric", [](Param &p) { p.setAsFloat(-0.1); }, FieldType::Float, QVariant::fromValue(*Decimal::parse(QStringLiteral("-0.1")))},
        {"varchar(30)", [](Param &p) { p.setAsString("Ação O'Brien"); }, FieldType::String, QString("Ação O'Brien")},
        {"text", [](Param &p) { p.setAsString("linha 1\nlinha 2"); }, FieldType::Memo, QString("linha 1\nlinha 2")},
        {"timestamp(0)", [&](Param &p) { p.setAsDateTime(when); }, FieldType::DateTime, when},
        // Every part with fewer digits than its place, milliseconds included.
        {"timestamp(3)", [](Param &p) { p.setAsDateTime(QDateTime(QDate(1001, 2, 3), QTime(4, 5, 6, 7))); },
         FieldType::DateTime, QDateTime(QDate(1001, 2, 3), QTime(4, 5, 6, 7))},
        {"date", [](Param &p) { p.setAsDate(QDate(2026, 2, 28)); }, FieldType::Date, QDate(2026, 2, 28).startOfDay()},
        {"bytea", [&](Param &p) { p.setAsBlob(bytes); }, FieldType::Blob, bytes},
        {"boolean", [](Param &p) { p.setAsBoolean(true); }, FieldType::Boolean, true},
        {"varchar(30)", [](Param &p) { p.setAsString(""); }, FieldType::String, QVariant()},
        {"numeric", [](Param &p) { p.setDataType(FieldType::Float); p.clear(); }, FieldType::Float, QVariant()},
    };
    for (const RoundTrip &c : cases) {
        SCOPED_TRACE(c.column);
        auto q = query(QStringLiteral("select CAST(:v AS %1) v").arg(c.column));
        c.set(q->paramByName("v"));
        q->open();
        Field *f = q->fieldByName("V");
        EXPECT_EQ(f->dataType(), c.type);
        EXPECT_EQ(f->value(), c.expected);
        EXPECT_EQ(f->isNull(), !c.expected.isValid());
    }
}

TEST_F(DataSetTest, ReadsTypedFieldsAndFormatsThem)
{
    auto q = query("select id, nome, valor, criado, ativo from public.item order by id");
    q->cachedUpdates = true;
    q->open();
    ASSERT_EQ(q->recordCount(), 3);
    Field *valor = q->fieldByName("VALOR");
    valor->displayFormat = ",0.00";
    EXPECT_EQ(q->fieldByName("id")->asInteger(), 1);
    EXPECT_EQ(q->fieldByName("nome")->asString(), "Parafuso");
    EXPECT_DOUBLE_EQ(valor->asFloat(), 10.5);
    EXPECT_EQ(valor->displayText(), "10,50");
    q->edit();
    valor->setAsFloat(12345.5);
    EXPECT_EQ(valor->asString(), "12345,5");  // no thousands separator outside display formats
    EXPECT_EQ(valor->text(), "12345,5");
    EXPECT_EQ(valor->displayText(), "12.345,50");
    q->cancel();
    EXPECT_EQ(q->fieldByName("criado")->asDateTime(), QDateTime(QDate(2026, 1, 2), QTime(3, 4, 5)));
    EXPECT_TRUE(q->fieldByName("ativo")->asBoolean());
    q->last();
    EXPECT_TRUE(valor->isNull());
    EXPECT_EQ(valor->displayText(), "");
    EXPECT_EQ(valor->asFloat(), 0.0);
}

TEST_F(DataSetTest, NavigationSetsBofAndEofLikeALoopExpects)
{
    auto q = query("select id from public.item order by id");
    q->open();
    EXPECT_TRUE(q->bof());
    QList<qint64> seen;
    while (!q->eof()) {
        seen << q->fieldByName("id")->asInteger();
        q->next();
    }
    EXPECT_EQ(seen, (QList<qint64>{1, 2, 3}));
    EXPECT_EQ(q->recNo(), 3);
    q->prior();
    EXPECT_FALSE(q->eof());
    EXPECT_EQ(q->recNo(), 2);

    auto empty = query("select id from public.item where id < 0");
    empty->open();
    EXPECT_TRUE(empty->bof());
    EXPECT_TRUE(empty->eof());
    EXPECT_TRUE(empty->fieldByName("id")->isNull());
}

TEST_F(DataSetTest, BookmarksLocateAndRefreshKeepTheRecord)
{
    auto q = query("select id, nome from public.item order by id");
    int scrolls = 0;
    q->AfterScroll = [&](DataSet *) { ++scrolls; };
    q->open();
    EXPECT_EQ(scrolls, 1);
    EXPECT_TRUE(q->locate("NOME", {"porca"}, CaseInsensitive));
    EXPECT_EQ(q->fieldByName("id")->asInteger(), 2);
    const Bookmark bm = q->bookmark();
    EXPECT_TRUE(q->locate("nome", {"Arr"}, PartialKey));
    EXPECT_FALSE(q->locate("nome", {"porca"}));  // case matters without the option
    q->gotoBookmark(bm);
    EXPECT_EQ(q->fieldByName("id")->asInteger(), 2);
    EXPECT_EQ(q->lookup("id", {3}, "nome"), QVariant("Arruela"));

    q->SQL().setText("select id, nome from public.item order by nome");
    q->open();
    q->locate("id", {2});
    EXPECT_EQ(q->recNo(), 3);
    // Another record sorts in front of it: the same record stays current.
    exec("insert into public.item (id, nome) values (0, 'Abraçadeira')");
    q->refresh();
    EXPECT_EQ(q->fieldByName("id")->asInteger(), 2);
    EXPECT_EQ(q->recNo(), 4);
    // Its own values changed: only its key finds it.
    exec("update public.item set nome = 'Aaa porca' where id = 2");
    q->refresh("id");
    EXPECT_EQ(q->fieldByName("id")->asInteger(), 2);
    EXPECT_EQ(q->recNo(), 1);
}

TEST_F(DataSetTest, CalculatedFieldsFollowTheRecordAndTheEditBuffer)
{
    auto q = query("select id, valor from public.item order by id");
    q->cachedUpdates = true;
    q->addCalculatedField("dobro", FieldType::Float);
    q->OnCalcFields = [](DataSet *ds) {
        ds->fieldByName("dobro")->setAsFloat(ds->fieldByName("valor")->asFloat() * 2);
    };
    q->open();
    EXPECT_DOUBLE_EQ(q->fieldByName("dobro")->asFloat(), 21.0);
    EXPECT_DOUBLE_EQ(q->valueAt(1, q->fieldByName("dobro")->index()).toDouble(), 4.0);
    q->edit();
    q->fieldByName("valor")->setAsFloat(7);
    EXPECT_DOUBLE_EQ(q->fieldByName("dobro")->asFloat(), 14.0);
    q->post();
    EXPECT_DOUBLE_EQ(q->fieldByName("dobro")->asFloat(), 14.0);
}

TEST_F(DataSetTest, MisuseRaisesErrorsNamingTheFieldOrParameter)
{
    auto q = query("select id, nome from public.item where id = :id");
    q->cachedUpdates = true;
    auto expectError = [](const std::function<void()> &f, const char *text) {
        try {
            f();
            ADD_FAILURE() << "no error for: " << text;
        } catch (const DataSetError &e) {
            EXPECT_TRUE(e.message().contains(QString::fromUtf8(text))) << e.what();
        }
    };
    expectError([&] { q->open(); }, "Q_Teste: parâmetro 'id' sem valor");
    expectError([&] { q->paramByName("codigo"); }, "parâmetro 'codigo' não encontrado");
    q->paramByName("id").setAsInteger(1);
    q->open();
    expectError([&] { q->fieldByName("preco"); }, "campo 'preco' não encontrado");
    expectError([&] { q->post(); }, "Q_Teste não está em edição ou inserção");
    expectError([&] { q->fieldByName("nome")->setAsString("x"); }, "não é possível alterar o campo 'nome'");
    q->edit();
    expectError([&] { q->fieldByName("id")->setAsString("abc"); }, "'abc' não é um número válido para o campo 'id'");

    auto ro = query("select id from public.item");
    ro->open();
    expectError([&] { ro->edit(); }, "somente leitura");
}

TEST_F(DataSetTest, ReopeningTheSameTextPreparesItOnceAndSendsTheNewValues)
{
    // Statements this session keeps prepared for datasets.
    auto preparados = [this] {
        return scalar("select count(*) from pg_prepared_statements where name like 'norta_ds_%'").toInt();
    };
    auto q = query("select nome from public.item where id = :id");
    const qint64 antes = database->statementCount();
    for (int id : {1, 2, 3, 2}) {
        q->paramByName("id").setAsInteger(id);
        q->open();
        EXPECT_EQ(q->fieldByName("nome")->asString(), (QStringList{"", "Parafuso", "Porca", "Arruela"}[id]));
        q->close();
    }
    // As sent, then prepared and run, then run by name twice.
    EXPECT_EQ(database->statementCount() - antes, 5);
    EXPECT_EQ(preparados(), 1);

    // A new text drops what was prepared for the old one, in a round trip of its own.
    const qint64 idas = database->roundTrips();
    q->SQL().setText("select valor from public.item where id = :id");
    EXPECT_EQ(database->roundTrips() - idas, 1);
    EXPECT_EQ(preparados(), 0);
    // Other parameter types make another statement: (integer?, prepared afterwards).
    for (auto [inteiro, esperado] : std::vector<std::pair<bool, int>>{{true, 0}, {true, 1}, {false, 0}, {false, 1}}) {
        if (inteiro) q->paramByName("id").setAsInteger(1);
        else q->paramByName("id").setAsFloat(1);
        q->open();
        EXPECT_DOUBLE_EQ(q->fieldByName("valor")->asFloat(), 10.5);
        q->close();
        EXPECT_EQ(preparados(), esperado) << (inteiro ? "integer" : "float");
    }
    q.reset();
    EXPECT_EQ(preparados(), 0);

    // A one-off query leaves nothing behind.
    auto umaVez = query("select count(*) from public.item");
    umaVez->open();
    EXPECT_EQ(preparados(), 0);
}

// What may happen to a prepared statement between two openings, outside and inside a
// transaction: outside, the opening prepares it again; inside, the server's error stands,
// and the next opening after the rollback works.
TEST_F(DataSetTest, AnOpeningSurvivesItsPreparedStatementGoingOrItsTableChanging)
{
    struct Caso {
        const char *nome;
        const char *mudanca;
        int campos;  // columns of the result afterwards
    };
    const std::vector<Caso> casos = {
        {"deallocate all", "DEALLOCATE ALL", 5},
        {"discard all", "DISCARD ALL", 5},
        {"coluna nova", "alter table public.item2 add column extra integer", 6},
    };
    for (bool transacao : {false, true}) {
        for (const Caso &c : casos) {
            SCOPED_TRACE(std::string(c.nome) + (transacao ? " (em transação)" : ""));
            exec("drop table if exists public.item2");
            exec("create table public.item2 as select * from public.item");
            auto q = query("select * from public.item2 where id = :id");
            q->paramByName("id").setAsInteger(2);
            q->open();
            q->close();
            q->open();  // now prepared
            q->close();
            exec(c.mudanca);
            if (transacao) {
                database->startTransaction();
                EXPECT_THROW(q->open(), DatabaseError);
                database->rollback();
            }
            q->open();
            EXPECT_EQ(q->fieldCount(), c.campos);
            EXPECT_EQ(q->fieldByName("nome")->asString(), "Porca");
            q->close();
            q->open();
            EXPECT_EQ(q->fieldByName("nome")->asString(), "Porca");
        }
    }
}

// A reopening keeps the fields it had only when the result has the same columns: a column of
// another name, type, size or place, or a field defined since, gives the new layout.
TEST_F(DataSetTest, AReopeningOfAnotherShapeLaysTheFieldsOutAgain)
{
    struct Caso {
        const char *sql;
        const char *segundo;  // the second field's name
        FieldType tipo;       // and type
        int tamanho;          // and size
    };
    const std::vector<Caso> casos = {
        {"select id, nome from public.item order by id", "nome", FieldType::String, 40},
        {"select id, CAST(nome AS varchar(5)) nome from public.item order by id", "nome", FieldType::String, 5},
        {"select id, valor nome from public.item order by id", "nome", FieldType::Float, 0},
        {"select id, nome outro from public.item order by id", "outro", FieldType::String, 40},
        {"select nome, id from public.item order by id", "id", FieldType::Float, 0},
    };
    auto q = query(casos[0].sql);
    for (int volta = 0; volta < 2; ++volta)
        for (const Caso &c : casos) {
            SCOPED_TRACE(c.sql);
            q->close();
            q->SQL().setText(c.sql);
            q->open();
            ASSERT_EQ(q->fieldCount(), 2);
            EXPECT_EQ(q->field(1)->fieldName().toLower(), c.segundo);
            EXPECT_EQ(q->field(1)->dataType(), c.tipo);
            if (c.tipo == FieldType::String) {
                EXPECT_EQ(q->field(1)->size, c.tamanho);
            }
            EXPECT_EQ(q->findField(c.segundo), q->field(1));
            EXPECT_EQ(q->field(1)->index(), 1);
        }
    // The same columns, and a calculated field defined since the last opening.
    const quint64 antes = q->layoutId();
    q->close();
    q->addCalculatedField("dobro", FieldType::Float);
    q->open();
    ASSERT_EQ(q->fieldCount(), 3);
    EXPECT_EQ(q->field(2), q->findField("dobro"));
    EXPECT_NE(q->layoutId(), antes);

    // The same columns with nothing defined since: a new dataset's second opening keeps the
    // layout its first made, fields and all.
    auto outra = query(casos[0].sql);
    outra->open();
    const quint64 primeira = outra->layoutId();
    db::Field *nome = outra->field(1);
    outra->close();
    outra->open();
    EXPECT_EQ(outra->layoutId(), primeira);
    EXPECT_EQ(outra->field(1), nome);
}

TEST_F(DataSetTest, APreparedOpeningFollowsTheDatabaseToAnotherConnection)
{
    auto q = query("select nome from public.item where id = :id");
    q->paramByName("id").setAsInteger(1);
    for (int i = 0; i < 2; ++i) {
        q->open();
        q->close();
    }
    PGconn *outra = testDb->connect();
    database->detach();
    database->attach(outra);
    for (int i = 0; i < 3; ++i) {
        q->open();
        EXPECT_EQ(q->fieldByName("nome")->asString(), "Parafuso");
        q->close();
    }
    database->detach();
    database->attach(conn);
    db::disconnectRaw(outra);
    q->open();
    EXPECT_EQ(q->fieldByName("nome")->asString(), "Parafuso");
}

TEST_F(DataSetTest, TransactionStateIsWhatTheServerSays)
{
    EXPECT_FALSE(database->inTransaction());
    database->startTransaction();
    EXPECT_TRUE(database->inTransaction());
    EXPECT_THROW(database->execSQL("select 1/0"), DatabaseError);
    EXPECT_TRUE(database->inTransaction());  // failed, still to be rolled back
    database->rollback();
    EXPECT_FALSE(database->inTransaction());

    // A transaction opened by the connection's other user is seen as well.
    db::Database host("host");
    host.attach(conn);
    host.execSQL("BEGIN");
    EXPECT_TRUE(database->inTransaction());
    host.execSQL("ROLLBACK");
    EXPECT_FALSE(database->inTransaction());
    host.detach();
}

TEST_F(DataSetTest, ServerErrorsCarryStateAndDetail)
{
    try {
        database->execSQL("insert into public.item (id) values (1)");
        FAIL();
    } catch (const DatabaseError &e) {
        EXPECT_EQ(e.sqlState(), "23505");
        EXPECT_TRUE(e.message().startsWith("23505: duplicate key value violates unique constraint \"item_pkey\""));
        EXPECT_TRUE(e.message().contains("\nKey (id)=(1) already exists."));
    }
}

TEST_F(DataSetTest, DataSourceTellsControlsAboutMovesEditsAndState)
{
    auto q = query("select id, nome from public.item order by id");
    q->cachedUpdates = true;
    DataSource ds;
    ds.setDataSet(q.get());
    QSignalSpy data(&ds, &DataSource::dataChange);
    QSignalSpy state(&ds, &DataSource::stateChange);
    q->open();
    q->next();
    EXPECT_GE(data.count(), 1);
    data.clear();
    q->edit();
    q->fieldByName("nome")->setAsString("Novo");
    ASSERT_GE(data.count(), 1);
    EXPECT_EQ(data.last().at(0).value<Field *>(), q->fieldByName("nome"));
    EXPECT_GE(state.count(), 2);

    // Controls write what is typed when the record is posted.
    QObject::connect(&ds, &DataSource::updateData, [&] { q->fieldByName("nome")->setAsString("Digitado"); });
    q->post();
    EXPECT_EQ(q->fieldByName("nome")->asString(), "Digitado");

    q->disableControls();
    data.clear();
    q->next();
    EXPECT_EQ(data.count(), 0);
    q->enableControls();
    EXPECT_EQ(data.count(), 1);
}

// Column groups from a second statement: fields "<column>_k" after the main ones, rows found
// by key whatever order the groups come in, a missing group read as nulls, edits and reopening
// as for any field.
TEST_F(DataSetTest, ColumnGroupsOfASecondStatementBecomeFieldsOfTheirRow)
{
    exec("create table public.preco (id numeric(10), k integer, valor numeric(12,2), marca varchar(10))");
    exec("insert into public.preco values (3, 2, 7, 'C'), (1, 1, 10, 'A'), (2, 2, 5, null), (1, 2, 11, 'B'),"
         " (9, 1, 99, 'X')");
    auto q = query("select id, nome from public.item where id <= :ate order by id");
    q->GroupSQL().setText("select id, k, valor, marca from public.preco where valor < :teto order by k desc, id");
    q->setGroupCount(2);
    q->cachedUpdates = true;
    q->paramByName("ate").setAsInteger(3);
    q->paramByName("teto").setAsFloat(50);
    q->open();
    QStringList nomes;
    for (int i = 0; i < q->fieldCount(); ++i) nomes << q->field(i)->fieldName();
    EXPECT_EQ(nomes, (QStringList{"id", "nome", "valor_1", "marca_1", "valor_2", "marca_2"}));
    EXPECT_EQ(q->fieldByName("marca_2")->size, 10);
    struct Linha { QVariant v1, m1, v2, m2; };
    const Linha esperado[] = {{10.0, "A", 11.0, "B"}, {{}, {}, 5.0, {}}, {{}, {}, 7.0, "C"}};
    for (const Linha &l : esperado) {
        SCOPED_TRACE(q->recNo());
        // Numbers come back as exact decimals: compared by value, nulls as nulls.
        auto mesmoNumero = [](db::Field *f, const QVariant &v) {
            return v.isNull() ? f->isNull() : !f->isNull() && f->asFloat() == v.toDouble();
        };
        EXPECT_TRUE(mesmoNumero(q->fieldByName("valor_1"), l.v1));
        EXPECT_EQ(q->fieldByName("marca_1")->value(), l.m1);
        EXPECT_TRUE(mesmoNumero(q->fieldByName("valor_2"), l.v2));
        EXPECT_EQ(q->fieldByName("marca_2")->value(), l.m2);
        q->next();
    }
    q->first();
    q->edit();
    q->fieldByName("valor_2")->setValue(12.0);
    q->post();
    EXPECT_EQ(q->fieldByName("valor_2")->asFloat(), 12.0);

    // Reopened with one group: the second group's fields are gone. Both statements go in one
    // round trip, prepared at the second opening and run by name from the third.
    const auto preparados = [this] {
        return scalar("select count(*) from pg_prepared_statements where name like 'norta_ds_%'").toInt();
    };
    q->close();
    q->setGroupCount(1);
    for (int vez = 0; vez < 3; ++vez) {
        SCOPED_TRACE(vez);
        const qint64 idas = database->roundTrips(), enviados = database->statementCount();
        q->open();
        EXPECT_EQ(database->roundTrips() - idas, 1);
        EXPECT_EQ(database->statementCount() - enviados, vez == 0 ? 4 : 2);  // each prepared, then run
        EXPECT_EQ(preparados(), 2);
        EXPECT_EQ(q->fieldCount(), 4);
        EXPECT_EQ(q->findField("valor_2"), nullptr);
        EXPECT_EQ(q->fieldByName("valor_1")->asFloat(), 10.0);
        q->close();
    }
    // A failing groups' statement leaves the dataset closed with the server's error, and the
    // session usable.
    q->GroupSQL().setText("select id, k, valor / 0 valor from public.preco");
    EXPECT_THROW(q->open(), DatabaseError);
    EXPECT_FALSE(q->active());
    EXPECT_EQ(scalar("select 1").toInt(), 1);
}

// Field writes held back reach the controls once, as a change of the whole record, when the
// outermost hold ends; the values are written at once all the same.
TEST_F(DataSetTest, HeldFieldChangesReachTheControlsOnceAtTheEnd)
{
    auto q = query("select id, nome, valor from public.item order by id");
    q->cachedUpdates = true;
    q->open();
    QList<db::Field *> avisos;
    QObject::connect(q.get(), &DataSet::dataChanged, q.get(), [&](db::Field *f) { avisos << f; });
    q->edit();
    q->holdFieldChanges();
    q->holdFieldChanges();
    q->fieldByName("nome")->setAsString("Prego");
    q->fieldByName("valor")->setAsFloat(3);
    EXPECT_EQ(q->fieldByName("nome")->asString(), "Prego");
    q->releaseFieldChanges();
    EXPECT_TRUE(avisos.isEmpty());
    q->releaseFieldChanges();
    EXPECT_EQ(avisos, QList<db::Field *>{nullptr});
    // Outside a hold each write is told by itself; a hold without a write tells nothing.
    q->fieldByName("nome")->setAsString("Tacha");
    EXPECT_EQ(avisos.size(), 2);
    EXPECT_EQ(avisos.last(), q->fieldByName("nome"));
    q->holdFieldChanges();
    q->releaseFieldChanges();
    EXPECT_EQ(avisos.size(), 2);
}

// A group row numbered 0 is what its key's groups without a row of their own read; a key
// without one reads nulls there.
TEST_F(DataSetTest, AGroupRowNumberedZeroStandsForTheGroupsOfItsKeyWithoutARow)
{
    exec("create table public.oferta (id numeric(10), k integer, valor numeric(12,2), marca varchar(10))");
    exec("insert into public.oferta values (1, 2, 11, 'B'), (2, 1, 5, null), (1, 0, 0, '-'), (3, 0, null, null)");
    auto q = query("select id, nome from public.item where id <= 3 order by id");
    q->GroupSQL().setText("select id, k, valor, marca from public.oferta");
    q->setGroupCount(3);
    q->open();
    // (id, group) -> valor, marca; an invalid QVariant for null.
    struct Caso { int id, k; QVariant valor, marca; };
    const Caso casos[] = {
        {1, 1, 0.0, "-"}, {1, 2, 11.0, "B"}, {1, 3, 0.0, "-"},
        {2, 1, 5.0, {}},  {2, 2, {}, {}},    {2, 3, {}, {}},
        {3, 1, {}, {}},   {3, 3, {}, {}},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(testing::Message() << "id " << c.id << " group " << c.k);
        ASSERT_TRUE(q->locate("id", {c.id}));
        db::Field *valor = q->fieldByName(QStringLiteral("valor_%1").arg(c.k));
        EXPECT_EQ(valor->isNull(), c.valor.isNull());
        if (!c.valor.isNull()) {
            EXPECT_EQ(valor->asFloat(), c.valor.toDouble());
        }
        EXPECT_EQ(q->fieldByName(QStringLiteral("marca_%1").arg(c.k))->value(), c.marca);
    }
}

// Group keys are matched as texts: "07", "+7" or " 7" are not the row "7", whether the keys
// are all integers or not; a key found twice is its first row's, a null key nobody's.
TEST_F(DataSetTest, GroupKeysMatchTheirRowByTheExactText)
{
    exec("create table public.chave (id varchar(10), ord integer)");
    exec("insert into public.chave values ('7', 1), ('-3', 2), (null, 3), ('2', 4), ('2', 5), ('x', 6)");
    exec("create table public.valor_chave (seq integer, id varchar(10), k integer, valor integer)");
    exec("insert into public.valor_chave values (1, '07', 1, 100), (2, '+7', 1, 101), (3, ' 7', 1, 102),"
         " (4, '7', 2, 103), (5, '-3', 1, 104), (6, '02', 1, 105), (7, '2', 2, 106), (8, null, 1, 107),"
         " (9, '-03', 2, 108), (10, '2', 1, 109), (11, '-0', 1, 110), (12, 'x', 2, 111)");
    // Up to row 5 every key is an integer; row 6 adds one that is not.
    for (const int ate : {5, 6}) {
        SCOPED_TRACE(testing::Message() << "rows up to " << ate);
        auto q = query("select id, ord from public.chave where ord <= :ate order by ord");
        q->GroupSQL().setText("select id, k, valor from public.valor_chave order by seq");
        q->setGroupCount(2);
        q->paramByName("ate").setAsInteger(ate);
        q->open();
        // Per row: valor of group 1 and 2, 0 for null.
        const std::pair<int, int> esperado[] = {{0, 103}, {104, 0}, {0, 0}, {109, 106}, {0, 0}, {0, 111}};
        ASSERT_EQ(q->recordCount(), ate);
        for (int r = 0; r < ate; ++r) {
            SCOPED_TRACE(r);
            EXPECT_EQ(q->fieldByName("valor_1")->asInteger(), esperado[r].first);
            EXPECT_EQ(q->fieldByName("valor_2")->asInteger(), esperado[r].second);
            q->next();
        }
        q->close();
    }
}

// Column groups in the statement's own result: the rows with a negative group number are the
// dataset's, in the order of that number whatever the result's order, with the columns before
// it; the others are groups of the row with their key (0: the key's groups without a row), with
// the columns after it. The group-number column is no field.
TEST_F(DataSetTest, ColumnGroupsInTheStatementsOwnResultAreToldApartByTheirNumber)
{
    exec("create table public.linha (id numeric(10), nome varchar(40), k integer, valor numeric(12,2), "
         "marca varchar(10))");
    exec("insert into public.linha values (1, null, 2, 11, 'B'), (2, 'Porca', -1, null, null),"
         " (1, 'Parafuso', -3, null, null), (2, null, 1, 5, null), (1, null, 0, 0, '-'),"
         " (3, 'Arruela', -2, null, null), (3, null, 0, null, null), (9, null, 1, 99, 'X'),"
         " (2, null, null, 77, 'N'), (3, null, 4, 44, 'Q'), (null, null, 1, 66, 'Z')");
    auto q = query("select id, nome, k, valor, marca from public.linha");
    q->setGroupColumn(QStringLiteral("k"));
    q->setGroupCount(3);
    q->open();
    QStringList nomes;
    for (int i = 0; i < q->fieldCount(); ++i) nomes << q->field(i)->fieldName();
    EXPECT_EQ(nomes, (QStringList{"id", "nome", "valor_1", "marca_1", "valor_2", "marca_2", "valor_3", "marca_3"}));
    EXPECT_EQ(q->fieldByName("marca_3")->size, 10);
    ASSERT_EQ(q->recordCount(), 3);
    // (row, group) -> valor, marca; an invalid QVariant for null.
    struct Caso { int id; const char *nome; int k; QVariant valor, marca; };
    const Caso casos[] = {
        {2, "Porca", 1, 5.0, {}},       {2, "Porca", 2, {}, {}},      {2, "Porca", 3, {}, {}},
        {3, "Arruela", 1, {}, {}},      {3, "Arruela", 3, {}, {}},
        {1, "Parafuso", 1, 0.0, "-"},   {1, "Parafuso", 2, 11.0, "B"}, {1, "Parafuso", 3, 0.0, "-"},
    };
    int linha = 0;
    for (const Caso &c : casos) {
        SCOPED_TRACE(testing::Message() << "id " << c.id << " group " << c.k);
        if (q->fieldByName("id")->asInteger() != c.id) {
            q->next();
            ++linha;
        }
        ASSERT_EQ(q->fieldByName("id")->asInteger(), c.id) << "row " << linha;
        EXPECT_EQ(q->fieldByName("nome")->asString(), QString::fromUtf8(c.nome));
        db::Field *valor = q->fieldByName(QStringLiteral("valor_%1").arg(c.k));
        EXPECT_EQ(valor->isNull(), c.valor.isNull());
        if (!c.valor.isNull()) {
            EXPECT_EQ(valor->asFloat(), c.valor.toDouble());
        }
        EXPECT_EQ(q->fieldByName(QStringLiteral("marca_%1").arg(c.k))->value(), c.marca);
    }

    // Reopened (the statement now prepared) with one group; then a statement without the column.
    q->close();
    q->setGroupCount(1);
    q->open();
    EXPECT_EQ(q->fieldCount(), 4);
    EXPECT_EQ(q->fieldByName("valor_1")->asFloat(), 5.0);
    q->close();
    q->setGroupColumn(QStringLiteral("grupo"));
    EXPECT_THROW(q->open(), DataSetError);
    EXPECT_FALSE(q->active());
}

namespace {

// Doubles the valor of each group and counts a row's groups in its own total; a missing group
// reads -1. Records what it was asked.
class Dobro final : public DerivedValues {
public:
    Columns opened(const Opening &o) override
    {
        ++aberturas;
        m_g = o.groupResult;
        m_valor = m_total = -1;
        const ResultText &r = o.result;
        for (int c = 0, fim = r == m_g ? o.groupColumn : r.columns(); c < fim; ++c)
            if (std::strcmp(r.name(c), "total") == 0) m_total = c;
        for (int c = o.groupColumn + 1; c < m_g.columns(); ++c)
            if (std::strcmp(m_g.name(c), "valor") == 0) m_valor = c;
        m_grupos.assign(o.own.size(), 0);
        for (size_t i = 0; i < o.own.size(); ++i)
            for (int k = 1; k <= o.groups; ++k) m_grupos[i] += o.groupRows[i * size_t(o.groups) + size_t(k - 1)] >= 0;
        Columns calculadas{std::vector<bool>(size_t(r.columns()), false), std::vector<bool>(size_t(m_g.columns()), false)};
        calculadas.rows[size_t(m_total)] = true;
        calculadas.groups[size_t(m_valor)] = true;
        return calculadas;
    }
    QVariant value(int column, int own, int group, int src) const override
    {
        if (group == 0) return column == m_total ? QVariant::fromValue(qlonglong(m_grupos[size_t(own)])) : QVariant(-99);
        if (column != m_valor) return -99;
        if (src < 0) return QVariant::fromValue(Decimal(-1));
        if (m_g.isNull(src, column)) return {};
        const Decimal d = *Decimal::parse(m_g.text(src, column), m_g.length(src, column));
        return QVariant::fromValue((d * Decimal(2)).withScale(d.scale()));
    }
    void closed() override { ++fechamentos; }
    int aberturas = 0, fechamentos = 0;

private:
    ResultText m_g;
    int m_valor = -1, m_total = -1;
    std::vector<int> m_grupos;
};

} // namespace

// Columns the dataset works out from the result's rows: asked for each read, a missing group
// included, with the row of the dataset whatever the result's order; an edited row holds its
// own values; told when the dataset closes. The groups come in the rows' result or by a second
// statement, whose column numbers overlap the rows' (valor is column 2 of the groups' result
// and ordem of the rows'): each result's worked-out columns are its own.
TEST_F(DataSetTest, DerivedColumnsAreWorkedOutFromTheResultsRows)
{
    exec("create table public.linha (id numeric(10), total integer, k integer, valor numeric(12,2))");
    exec("insert into public.linha values (1, null, 2, 11), (2, null, -1, null), (1, null, -2, null),"
         " (2, null, 1, 5.5), (1, null, 1, null), (null, null, 1, 8), (2, null, 3, 1)");
    for (const bool segundo : {false, true}) {
        SCOPED_TRACE(segundo ? "second statement" : "groups in the result");
        auto q = segundo ? query("select id, total, -k ordem from public.linha where k < 0 order by k desc")
                         : query("select id, total, -k ordem, k, valor from public.linha");
        if (segundo) q->GroupSQL().setText("select id, k, valor from public.linha where k >= 0");
        else q->setGroupColumn(QStringLiteral("k"));
        q->cachedUpdates = true;
        auto dobro = std::make_shared<Dobro>();
        q->setGroupCount(2);
        q->setDerivedValues(dobro);
        q->open();
        EXPECT_EQ(dobro->aberturas, 1);
        ASSERT_EQ(q->recordCount(), 2);
        struct Caso { int id; qlonglong total, ordem; std::optional<QString> valor1, valor2; };
        const Caso casos[] = {{2, 1, 1, "11.00", "-1"}, {1, 2, 2, std::nullopt, "22.00"}};
        for (const Caso &c : casos) {
            SCOPED_TRACE(c.id);
            ASSERT_EQ(q->fieldByName("id")->asInteger(), c.id);
            EXPECT_EQ(q->fieldByName("total")->value().toLongLong(), c.total);
            EXPECT_EQ(q->fieldByName("ordem")->asInteger(), c.ordem);
            for (auto [campo, esperado] : {std::pair{"valor_1", c.valor1}, std::pair{"valor_2", c.valor2}}) {
                const QVariant v = q->fieldByName(campo)->value();
                EXPECT_EQ(isNull(v), !esperado.has_value()) << campo;
                if (esperado) {
                    EXPECT_EQ(v.value<Decimal>().toString(), *esperado) << campo;
                }
            }
            q->next();
        }
        q->first();
        q->edit();
        q->fieldByName("valor_2")->setAsFloat(3);
        q->post();
        EXPECT_EQ(q->fieldByName("valor_2")->asFloat(), 3);
        EXPECT_EQ(q->fieldByName("valor_1")->asFloat(), 11);
        q->close();
        EXPECT_EQ(dobro->fechamentos, 1);
        // Without it the columns read as the server sent them.
        q->setDerivedValues(nullptr);
        q->open();
        EXPECT_TRUE(q->fieldByName("total")->isNull());
        EXPECT_EQ(q->fieldByName("valor_1")->asFloat(), 5.5);
        EXPECT_TRUE(q->fieldByName("valor_2")->isNull());
    }
}

// Statements sent together run in order in one round trip; outside a transaction a failure
// undoes them all, names the server's error and leaves the session usable.
TEST_F(DataSetTest, APipelineRunsItsStatementsInOrderInOneRoundTrip)
{
    auto grava = query("update public.item set valor = :valor where id = :id");
    auto soma = query("select sum(valor) from public.item");
    const qint64 antes = database->roundTrips();
    Pipeline envio(database.get());
    for (auto [id, valor] : {std::pair{1, 1.0}, std::pair{2, 2.0}, std::pair{3, 3.0}}) {
        grava->paramByName("id").setAsInteger(id);
        grava->paramByName("valor").setAsFloat(valor);
        envio.add(*grava);
    }
    const int total = envio.add(*soma);
    envio.run();
    EXPECT_EQ(database->roundTrips() - antes, 1);
    EXPECT_EQ(envio.rowsAffected(0), 1);
    EXPECT_EQ(envio.number(total), 6.0);

    Pipeline falha(database.get());
    grava->paramByName("id").setAsInteger(1);
    grava->paramByName("valor").setAsFloat(100);
    falha.add(*grava);
    grava->paramByName("valor").setAsFloat(1e20);  // numeric(12,2) cannot hold it
    falha.add(*grava);
    falha.add(*soma);
    try {
        falha.run();
        FAIL() << "no error";
    } catch (const DatabaseError &e) {
        EXPECT_EQ(e.sqlState(), "22003");
    }
    EXPECT_FALSE(database->inTransaction());
    EXPECT_EQ(scalar("select valor from public.item where id = 1").toDouble(), 1.0);
}

// A dataset's statement in pipelines follows the rule of its openings: sent as it is, prepared
// when sent again (once, also when it comes twice in one run), then run by name. A prepare the
// server skipped after an earlier error leaves no name behind that the next run would use.
TEST_F(DataSetTest, APipelinesDatasetStatementIsPreparedOnceWhenSentAgain)
{
    auto preparados = [this] {
        return scalar("select count(*) from pg_prepared_statements where name like 'norta_ds_%'").toInt();
    };
    auto q = query("select valor from public.item where id = :id");
    struct Volta {
        std::vector<int> ids;
        int preparados;
        qint64 enviados;  // statements counted, prepares included
    };
    const std::vector<Volta> voltas = {
        {{1}, 0, 1},        // as it is
        {{2, 1}, 1, 3},     // prepared and run, then by name in the same round trip
        {{1, 2, 1}, 1, 3},  // by name
    };
    for (const Volta &v : voltas) {
        SCOPED_TRACE(v.ids.size());
        Pipeline envio(database.get());
        std::vector<int> pos;
        for (int id : v.ids) {
            q->paramByName("id").setAsInteger(id);
            pos.push_back(envio.add(*q));
        }
        const qint64 antes = database->statementCount();
        envio.run();
        EXPECT_EQ(database->statementCount() - antes, v.enviados);
        EXPECT_EQ(preparados(), v.preparados);
        for (size_t i = 0; i < v.ids.size(); ++i) EXPECT_EQ(envio.number(pos[i]), v.ids[i] == 1 ? 10.5 : 2.0);
    }

    q.reset();

    // The error before the prepare (skipped by the server) or after it (the statement stays).
    for (bool depois : {false, true}) {
        SCOPED_TRACE(depois ? "error after" : "error before");
        auto r = query("select nome from public.item where id = :id");
        r->paramByName("id").setAsInteger(2);
        {
            Pipeline primeira(database.get());
            primeira.add(*r);
            primeira.run();
        }
        Pipeline falha(database.get());
        if (!depois) falha.add(QByteArrayLiteral("select 1/0"));
        falha.add(*r);
        if (depois) falha.add(QByteArrayLiteral("select 1/0"));
        EXPECT_THROW(falha.run(), DatabaseError);
        EXPECT_EQ(preparados(), depois ? 1 : 0);
        for (int vez = 0; vez < 2; ++vez) {
            Pipeline envio(database.get());
            const int i = envio.add(*r);
            envio.run();
            EXPECT_EQ(envio.rows(i), 1);
            EXPECT_EQ(preparados(), 1);
        }
    }
}

// The client's work done while the server answers runs once, after everything was sent and
// before any dataset opened; a statement it tries raises an error and leaves the session
// usable; an error of its own reaches the caller with nothing left waiting on the connection.
TEST_F(DataSetTest, APipelinesWorkInTheWaitRunsOnceAfterSendingAndMayNotUseTheSession)
{
    auto q = query("select id, nome from public.item where id = :id");
    q->paramByName("id").setAsInteger(2);
    auto outra = query("select 1");

    Pipeline envio(database.get());
    envio.open(*q);
    const qint64 antes = database->statementCount();
    int vezes = 0;
    envio.run([&] {
        ++vezes;
        EXPECT_EQ(database->statementCount() - antes, 1);  // sent already
        EXPECT_FALSE(q->active());                         // not opened yet
        EXPECT_THROW(outra->open(), DataSetError);
        EXPECT_THROW(database->exec("select 2"), DataSetError);
    });
    EXPECT_EQ(vezes, 1);
    ASSERT_TRUE(q->active());
    EXPECT_EQ(q->fieldByName("nome")->asString(), "Porca");
    EXPECT_EQ(scalar("select count(*) from public.item").toInt(), 3);

    q->close();
    Pipeline falha(database.get());
    falha.open(*q);
    EXPECT_THROW(falha.run([] { throw std::runtime_error("no meio"); }), std::runtime_error);
    EXPECT_FALSE(database->inTransaction());
    q->close();
    q->open();
    EXPECT_EQ(q->fieldByName("id")->asInteger(), 2);
    outra->open();
    EXPECT_EQ(outra->field(0)->asInteger(), 1);
}

// Datasets of one statement that differ in one parameter open with one statement, each with
// the rows its own statement gives, in its order, a null value included; each can be edited and
// reopened alone. Anything else that differs opens them one by one, with the same result.
// Datasets opened by a pipeline come open with its other statements' round trip: several as
// one statement, one by its own; those that cannot share a statement each by its own in it.
TEST_F(DataSetTest, APipelineOpensDatasetsInItsRoundTrip)
{
    auto cria = [&](int id, const QString &sql = QStringLiteral("select id, nome from public.item where id = :id")) {
        auto q = query(sql);
        q->paramByName("id").setAsInteger(id);
        return q;
    };
    struct Caso {
        const char *nome;
        std::vector<int> ids;
        bool outroTexto;  // the last one's text differs
        int idas;
    };
    const std::vector<Caso> casos = {
        {"several", {1, 2, 3}, false, 1},
        {"one", {2}, false, 1},
        {"one text differs", {1, 3}, true, 1},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        std::vector<std::unique_ptr<DataSet>> qs;
        std::vector<DataSet *> sets;
        for (size_t i = 0; i < c.ids.size(); ++i) {
            const bool outro = c.outroTexto && i + 1 == c.ids.size();
            qs.push_back(outro ? cria(c.ids[i], QStringLiteral("select id, nome from public.item where id = :id "))
                               : cria(c.ids[i]));
            sets.push_back(qs.back().get());
        }
        const qint64 antes = database->roundTrips();
        Pipeline envio(database.get());
        const int um = envio.add(QByteArrayLiteral("select 7"));
        envio.openEach(sets, "id");
        envio.run();
        EXPECT_EQ(database->roundTrips() - antes, c.idas);
        EXPECT_EQ(envio.number(um), 7);
        for (size_t i = 0; i < c.ids.size(); ++i) {
            ASSERT_TRUE(qs[i]->active());
            ASSERT_EQ(qs[i]->recordCount(), 1);
            EXPECT_EQ(qs[i]->fieldByName("id")->asInteger(), c.ids[i]);
            EXPECT_EQ(qs[i]->fieldCount(), 2);
        }
    }
}

namespace {

// Every field of every row, as the dataset reads them: what two openings must agree on.
QString conteudo(DataSet *q)
{
    QStringList linhas;
    QStringList nomes;
    for (int i = 0; i < q->fieldCount(); ++i) nomes << q->field(i)->fieldName();
    linhas << nomes.join('|');
    for (int r = 0; r < q->recordCount(); ++r) {
        QStringList v;
        for (int i = 0; i < q->fieldCount(); ++i) v << q->displayTextAt(r, i) + (q->valueAt(r, i).isNull() ? "~" : "");
        linhas << v.join('|');
    }
    return linhas.join('\n');
}

} // namespace

// Datasets opened together, the first time, again (prepared then) and from then on (by name),
// with other values each time, come open with the rows, fields and events each gets opened
// alone; a detail of a master open before takes its values; one of a master opened in the
// same run opens after it.
TEST_F(DataSetTest, APipelineOpensEachDatasetAsItOpensAlone)
{
    exec("create table public.preco (id numeric(10), k integer, valor numeric(12,2))");
    exec("insert into public.preco values (1, 1, 10), (1, 2, 11), (2, 2, 5), (3, 1, 7)");
    auto preparados = [this] {
        return scalar("select count(*) from pg_prepared_statements where name like 'norta_ds_%'").toInt();
    };
    struct Par {
        std::unique_ptr<DataSet> junto, so;  // opened by the pipeline, and alone
        QStringList eventos;
    };
    auto master = query("select id, nome from public.item where id = :mestre");
    DataSource fonte;
    fonte.setDataSet(master.get());
    // The same text keeps what was prepared for it; setting it again would not.
    auto texto = [](Strings &sql, const char *t) {
        if (sql.text() != QLatin1String(t)) sql.setText(QString::fromLatin1(t));
    };
    // Each dataset as a function of the opening's number (values change every time).
    const std::vector<std::function<void(DataSet &, int)>> monta = {
        [&](DataSet &q, int v) {
            texto(q.SQL(), "select id, nome, valor from public.item where id >= :de order by id");
            q.paramByName("de").setAsInteger(1 + v % 3);
        },
        [&](DataSet &q, int v) {
            // Its value set by BeforeOpen, as open() lets it.
            texto(q.SQL(), "select count(*) n, CAST(:nome AS varchar(20)) nome from public.item where nome < :nome");
            q.BeforeOpen = [v](DataSet *d) { d->paramByName("nome").setAsString(v % 2 ? "Pz" : "B"); };
        },
        [&](DataSet &q, int v) {
            texto(q.SQL(), "select id, nome from public.item where id <= :ate order by id");
            texto(q.GroupSQL(), "select id, k, valor from public.preco where valor < :teto");
            q.setGroupCount(2);
            q.paramByName("ate").setAsInteger(3);
            q.paramByName("teto").setAsFloat(v % 2 ? 50 : 10.5);
        },
        [&](DataSet &q, int v) {
            texto(q.SQL(), "select id, k, valor, -id AS grupo from public.preco where k = 1 and id < :ate "
                           "union all select id, k, valor, k from public.preco");
            q.setGroupColumn("grupo");
            q.setGroupCount(2);
            q.paramByName("ate").setAsInteger(2 + v % 2);
        },
        [&](DataSet &q, int) {
            texto(q.SQL(), "select k, valor from public.preco where id = :id order by k");
            q.setMasterSource(&fonte);
        },
    };
    std::vector<Par> pares(monta.size());
    for (size_t i = 0; i < pares.size(); ++i) {
        pares[i].junto = query("");
        pares[i].so = query("");
        pares[i].junto->setObjectName(QStringLiteral("Q_%1").arg(i));
        pares[i].junto->AfterOpen = [&pares, i](DataSet *d) { pares[i].eventos << "after " + d->objectName(); };
    }
    for (int volta = 0; volta < 4; ++volta) {
        SCOPED_TRACE(volta);
        master->close();
        master->paramByName("mestre").setAsInteger(1 + volta % 2);
        master->open();
        for (size_t i = 0; i < pares.size(); ++i) {
            pares[i].junto->close();
            pares[i].so->close();
            monta[i](*pares[i].junto, volta);
            monta[i](*pares[i].so, volta);
            pares[i].so->open();
            pares[i].eventos.clear();
        }
        const qint64 idas = database->roundTrips(), enviados = database->statementCount();
        Pipeline envio(database.get());
        for (Par &p : pares) envio.open(*p.junto);
        envio.run();
        EXPECT_EQ(database->roundTrips() - idas, 1);
        // Six statements (the groups' one too): sent as they are, prepared and run, then by name.
        EXPECT_EQ(database->statementCount() - enviados, volta == 1 ? 12 : 6);
        for (size_t i = 0; i < pares.size(); ++i) {
            SCOPED_TRACE(i);
            ASSERT_TRUE(pares[i].junto->active());
            EXPECT_EQ(conteudo(pares[i].junto.get()), conteudo(pares[i].so.get()));
            EXPECT_EQ(pares[i].eventos, QStringList{"after " + pares[i].junto->objectName()});
        }
        // Each text prepared once for the pipeline and once for the one opened alone, and the master.
        EXPECT_EQ(preparados(), volta == 0 ? 0 : 13);
    }

    // A master opened in the same run: its detail opens after it, with its values.
    master->close();
    pares[4].junto->close();
    master->paramByName("mestre").setAsInteger(2);
    Pipeline envio(database.get());
    envio.open(*pares[4].junto);
    envio.open(*master);
    envio.run();
    ASSERT_TRUE(pares[4].junto->active());
    EXPECT_EQ(pares[4].junto->recordCount(), 1);
    EXPECT_EQ(pares[4].junto->fieldByName("valor")->asFloat(), 5.0);
}

// A dataset a pipeline holds comes out of its round trip closed, its answer read and checked; it
// opens on that answer when asked, once, also while the next round trip is out, as it opens
// alone (its groups' statement too). A failure after it in the run leaves its answer to open; its
// own failure leaves it closed.
TEST_F(DataSetTest, APipelinesHeldDatasetOpensOnItsAnswerWhenAsked)
{
    exec("create table public.preco (id numeric(10), k integer, valor numeric(12,2))");
    exec("insert into public.preco values (1, 1, 10), (1, 2, 11), (2, 2, 5), (3, 1, 7)");
    auto monta = [&](DataSet &q) {
        q.SQL().setText("select id, nome from public.item where id <= :ate order by id");
        q.GroupSQL().setText("select id, k, valor from public.preco where valor < :teto");
        q.setGroupCount(2);
        q.paramByName("ate").setAsInteger(3);
        q.paramByName("teto").setAsFloat(10.5);
    };
    auto so = query("");
    monta(*so);
    so->open();
    auto q = query("");
    monta(*q);
    auto outra = query("select nome from public.item where id = :id");
    outra->paramByName("id").setAsInteger(3);

    const qint64 idas = database->roundTrips();
    Pipeline envio(database.get());
    envio.openLater(*q);
    envio.open(*outra);
    envio.run();
    EXPECT_FALSE(q->active());
    EXPECT_TRUE(outra->active());
    auto soma = query("select sum(valor) from public.preco");
    Pipeline seguinte(database.get());
    seguinte.open(*soma);
    seguinte.run([&] { envio.openHeld(); });
    EXPECT_EQ(database->roundTrips() - idas, 2);
    ASSERT_TRUE(q->active());
    EXPECT_EQ(conteudo(q.get()), conteudo(so.get()));
    EXPECT_EQ(soma->field(0)->asFloat(), 33.0);
    q->first();
    q->next();
    envio.openHeld();  // nothing more: the dataset stays where it is
    EXPECT_EQ(q->recNo(), 2);

    struct Caso {
        const char *nome;
        QByteArray antes, depois;  // plain statements around the held one
        bool abre;
    };
    const Caso casos[] = {
        {"failure after it", {}, "select 1/0", true},
        {"failure before it", "select 1/0", {}, false},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        q->close();
        Pipeline falha(database.get());
        if (!c.antes.isEmpty()) falha.add(c.antes);
        falha.openLater(*q);
        if (!c.depois.isEmpty()) falha.add(c.depois);
        EXPECT_THROW(falha.run(), DatabaseError);
        EXPECT_FALSE(q->active());
        falha.openHeld();
        ASSERT_EQ(q->active(), c.abre);
        if (c.abre) {
            EXPECT_EQ(conteudo(q.get()), conteudo(so.get()));
        }
    }
    // Its own failure: the error is its own, and it stays closed.
    q->close();
    q->paramByName("ate").setAsString("x");
    Pipeline propria(database.get());
    propria.openLater(*q);
    EXPECT_THROW(propria.run(), DatabaseError);
    propria.openHeld();
    EXPECT_FALSE(q->active());
}

// A pipeline's step runs on the answers before it, while the rest is still out, and may make the
// datasets a reading of each value (readEach) then opens on: each holds what it holds opened
// alone, in one round trip, prepared when read again. No statement may go from a step. A failure
// before a step keeps it from running and is raised as it is alone.
TEST_F(DataSetTest, APipelinesStepRunsOnTheAnswersBeforeItAndAReadingOfEachValueOpensDatasetsMadeThere)
{
    auto conta = query("select count(*) n from public.item where id <= :ate");
    auto lead = query("select nome, valor from public.item where id = :id");
    lead->paramByName("id").setAsInteger(0);
    auto valores = query("select id, row_number() over (order by id desc) from public.item where id <= :ate");
    std::vector<std::unique_ptr<DataSet>> feitos;
    for (int volta = 0; volta < 3; ++volta) {
        SCOPED_TRACE(volta);
        conta->close();
        conta->paramByName("ate").setAsInteger(volta == 1 ? 2 : 3);
        valores->paramByName("ate").setAsInteger(volta == 1 ? 2 : 3);
        QStringList passos;
        const qint64 idas = database->roundTrips(), enviados = database->statementCount();
        Pipeline envio(database.get());
        envio.open(*conta);
        envio.then([&] {
            ASSERT_TRUE(conta->active());
            passos << "conta";
            feitos.clear();
            for (int i = 0; i < conta->field(0)->asInteger(); ++i) feitos.push_back(query(lead->SQL().text()));
            EXPECT_THROW(query("select 1")->open(), DataSetError);
        });
        const int lidos = envio.readEach(*lead, "id", *valores);
        envio.then([&] {
            passos << "lidos";
            std::vector<DataSet *> sets;
            for (auto &f : feitos) sets.push_back(f.get());
            envio.openEachOn(lidos, sets);
        });
        envio.run();
        EXPECT_EQ(database->roundTrips() - idas, 1);
        // Sent as they are, then prepared and run, then by name.
        EXPECT_EQ(database->statementCount() - enviados, volta == 1 ? 4 : 2);
        EXPECT_EQ(passos, (QStringList{"conta", "lidos"}));
        const int n = volta == 1 ? 2 : 3;
        ASSERT_EQ(feitos.size(), size_t(n));
        for (int i = 0; i < n; ++i) {
            SCOPED_TRACE(i);
            // Highest id first.
            auto so = query(lead->SQL().text());
            so->paramByName("id").setAsInteger(n - i);
            so->open();
            ASSERT_TRUE(feitos[size_t(i)]->active());
            EXPECT_EQ(conteudo(feitos[size_t(i)].get()), conteudo(so.get()));
        }
    }

    struct Caso {
        const char *nome;
        QByteArray antes;         // a plain statement before the first step
        QString ate;              // the values' parameter
        QStringList passos;       // the steps that ran
    };
    const Caso casos[] = {
        {"failure before the first step", "select 1/0", "3", {}},
        {"failure between the steps", {}, "x", {"conta"}},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        conta->close();
        valores->paramByName("ate").setAsString(c.ate);
        QStringList passos;
        Pipeline falha(database.get());
        if (!c.antes.isEmpty()) falha.add(c.antes);
        falha.open(*conta);
        falha.then([&] { passos << "conta"; });
        const int lidos = falha.readEach(*lead, "id", *valores);
        falha.then([&] { passos << "lidos"; });
        EXPECT_THROW(falha.run(), DatabaseError);
        EXPECT_EQ(passos, c.passos);
        EXPECT_EQ(conta->active(), c.antes.isEmpty());
        EXPECT_THROW(falha.openEachOn(lidos, {}), DataSetError);
    }
    // The session goes on.
    auto depois = query("select nome from public.item where id = 1");
    depois->open();
    EXPECT_EQ(depois->field(0)->asString(), "Parafuso");
}

// A statement that fails in a pipeline raises what it raises alone, the first time (sent as it
// is), the second (prepared) and later (by name): those before it are open, it and those after it
// closed, and the session goes on; in a transaction, the transaction is the one to roll back.
TEST_F(DataSetTest, AFailureInAPipelineRaisesWhatItRaisesAloneAndTheSessionGoesOn)
{
    struct Caso {
        const char *nome;
        const char *sql;        // of the middle dataset
        int divisor;            // its parameter on the failing opening
        int falhaNaVolta;       // the opening that fails (0: sent as it is, 1: prepared, 2: by name)
    };
    const std::vector<Caso> casos = {
        {"run, sent as it is", "select nome, 10 / :d q from public.item order by id", 0, 0},
        {"run, prepared", "select nome, 10 / :d q from public.item order by id", 0, 1},
        {"run, by name", "select nome, 10 / :d q from public.item order by id", 0, 2},
        {"parse, sent as it is", "select nome, 10 / :d q from public.item order", 1, 0},
        {"parse, prepared", "select nome, 10 / :d q from public.item order", 1, 1},
        {"no such column, prepared", "select nome, 10 / :d q, inexistente from public.item", 1, 1},
    };
    for (bool transacao : {false, true}) {
        for (const Caso &c : casos) {
            SCOPED_TRACE(std::string(c.nome) + (transacao ? " (in a transaction)" : ""));
            auto antes = query("select id from public.item where id < :ate order by id");
            auto meio = query(c.sql);
            auto depois = query("select nome from public.item where id > :de order by id");
            auto so = query(c.sql);
            antes->paramByName("ate").setAsInteger(3);
            depois->paramByName("de").setAsInteger(1);
            for (int volta = 0; volta <= c.falhaNaVolta; ++volta) {
                SCOPED_TRACE(volta);
                for (DataSet *q : {antes.get(), meio.get(), depois.get(), so.get()}) q->close();
                for (DataSet *q : {meio.get(), so.get()})
                    q->paramByName("d").setAsInteger(volta == c.falhaNaVolta ? c.divisor : 2);
                // The error alone: the statement opened by itself as many times before.
                QString sozinho, estado;
                try {
                    so->open();
                } catch (const DatabaseError &e) {
                    sozinho = QString::fromUtf8(e.what());
                    estado = e.sqlState();
                }
                if (volta == c.falhaNaVolta) {
                    EXPECT_FALSE(sozinho.isEmpty()) << "no error alone";
                }
                if (transacao) database->startTransaction();
                Pipeline envio(database.get());
                envio.open(*antes);
                envio.open(*meio);
                envio.open(*depois);
                QString junto, estadoJunto;
                try {
                    envio.run();
                } catch (const DatabaseError &e) {
                    junto = QString::fromUtf8(e.what());
                    estadoJunto = e.sqlState();
                }
                EXPECT_EQ(junto, sozinho);
                EXPECT_EQ(estadoJunto, estado);
                EXPECT_TRUE(antes->active());
                EXPECT_EQ(antes->recordCount(), 2);
                EXPECT_EQ(meio->active(), sozinho.isEmpty());
                EXPECT_EQ(depois->active(), sozinho.isEmpty());
                EXPECT_EQ(database->inTransaction(), transacao);
                if (transacao) database->rollback();
            }
            // The session reads on, the failed dataset too once its value is right.
            for (DataSet *q : {antes.get(), meio.get(), depois.get()}) q->close();
            Pipeline denovo(database.get());
            denovo.open(*antes);
            if (c.divisor == 0) {
                meio->paramByName("d").setAsInteger(5);
                denovo.open(*meio);
            }
            denovo.open(*depois);
            denovo.run();
            EXPECT_EQ(antes->recordCount(), 2);
            EXPECT_EQ(depois->recordCount(), 2);
            if (c.divisor == 0) {
                EXPECT_EQ(meio->fieldByName("q")->asInteger(), 2);
            }
            EXPECT_FALSE(database->inTransaction());
        }
    }
}

// What was prepared on one connection is not run by name on another; a statement the server
// dropped behind our back is prepared again, and those after it in the run open all the same.
TEST_F(DataSetTest, APipelineFollowsTheSessionAndStatementsDroppedBehindItsBack)
{
    auto a = query("select nome from public.item where id = :id");
    auto b = query("select count(*) n from public.item where id > :id");
    a->paramByName("id").setAsInteger(1);
    b->paramByName("id").setAsInteger(1);
    auto abre = [&] {
        a->close();
        b->close();
        Pipeline envio(database.get());
        envio.open(*a);
        envio.open(*b);
        envio.run();
        EXPECT_EQ(a->fieldByName("nome")->asString(), "Parafuso");
        EXPECT_EQ(b->fieldByName("n")->asInteger(), 2);
    };
    abre();
    abre();  // prepared now
    PGconn *outra = testDb->connect();
    database->detach();
    database->attach(outra);
    const qint64 enviados = database->statementCount();
    abre();
    EXPECT_EQ(database->statementCount() - enviados, 2);  // sent as they are, not run by name
    abre();
    abre();
    exec("select 1");  // the test's own connection still works
    database->execSQL("DEALLOCATE ALL");
    const qint64 idas = database->roundTrips();
    abre();
    // The failed run; the first prepared again and run by itself; the second, whose name is gone
    // too, tried by name, then prepared again and run.
    EXPECT_EQ(database->roundTrips() - idas, 6);
    const qint64 depois = database->roundTrips();
    abre();
    EXPECT_EQ(database->roundTrips() - depois, 1);
    database->detach();
    database->attach(conn);
    db::disconnectRaw(outra);
    abre();

    // With a statement of its own in the run (which the failure undid), the error stands; the
    // next run prepares the statement anew.
    for (const char *mudanca : {"DEALLOCATE ALL", "alter table public.item alter column nome type varchar(50)"}) {
        SCOPED_TRACE(mudanca);
        abre();
        abre();
        exec(mudanca);
        a->close();
        Pipeline comOutro(database.get());
        comOutro.add(QByteArrayLiteral("select 1"));
        comOutro.open(*a);
        EXPECT_THROW(comOutro.run(), DatabaseError);
        EXPECT_FALSE(a->active());
        EXPECT_FALSE(database->inTransaction());
        a->close();
        b->close();
        Pipeline denovo(database.get());
        denovo.add(QByteArrayLiteral("select 1"));
        denovo.open(*a);
        denovo.run();
        EXPECT_EQ(a->fieldByName("nome")->asString(), "Parafuso");
    }
}

// A connection lost under a pipeline raises the server's connection error, as an opening alone.
TEST_F(DataSetTest, APipelineOnALostConnectionRaisesTheConnectionError)
{
    PGconn *outra = testDb->connect();
    database->detach();
    database->attach(outra);
    auto a = query("select nome from public.item where id = 1");
    auto b = query("select nome from public.item where id = 2");
    auto pid = query("select pg_backend_pid() pid");
    pid->open();
    execAdmin(QStringLiteral("select pg_terminate_backend(%1)").arg(pid->fieldByName("pid")->asInteger()));
    Pipeline envio(database.get());
    envio.open(*a);
    envio.open(*b);
    try {
        envio.run();
        ADD_FAILURE() << "no error";
    } catch (const DatabaseError &e) {
        EXPECT_TRUE(e.sqlState().startsWith("08") || e.sqlState().startsWith("57")) << e.what();
    }
    EXPECT_FALSE(a->active());
    EXPECT_FALSE(b->active());
    database->detach();
    database->attach(conn);
    db::disconnectRaw(outra);
    a->open();
    EXPECT_EQ(a->fieldByName("nome")->asString(), "Parafuso");
}

// Datasets opened by one statement share how its columns lie; each still gets fields of its
// own, laid out as its own opening would lay them, whatever it defined before.
TEST_F(DataSetTest, DatasetsOpenedTogetherLayOutTheirFieldsAsAloneAndOwnThem)
{
    const QString sql = QStringLiteral("select id, nome, valor, criado from public.item where nome like :inicio || '%' order by id");
    struct Preparo {
        const char *nome;
        std::function<void(DataSet &)> faz;
    };
    const std::vector<Preparo> preparos = {
        {"nothing defined", [](DataSet &) {}},
        {"a field defined with a format", [](DataSet &q) { q.defineField("NOME")->displayFormat = "@"; }},
        {"a calculated field",
         [](DataSet &q) {
             q.addCalculatedField("dobro", FieldType::Float);
             q.OnCalcFields = [](DataSet *ds) { ds->fieldByName("dobro")->setAsFloat(ds->fieldByName("id")->asFloat() * 2); };
         }},
        {"a field defined with its own type", [](DataSet &q) { q.defineField("valor", FieldType::String); }},
        {"a calculated field named as a column", [](DataSet &q) { q.addCalculatedField("valor", FieldType::Integer); }},
    };
    auto cria = [&](const Preparo &p, const char *inicio) {
        auto q = query(sql);
        q->paramByName("inicio").setAsString(inicio);
        p.faz(*q);
        return q;
    };
    auto descreve = [](DataSet *q) {
        QStringList l;
        for (int i = 0; i < q->fieldCount(); ++i) {
            const Field *f = q->field(i);
            l << QStringLiteral("%1 %2 %3 %4.%5 %6 %7 %8 [%9]")
                     .arg(f->fieldName())
                     .arg(int(f->dataType()))
                     .arg(f->size)
                     .arg(f->precision)
                     .arg(f->scale)
                     .arg(int(f->alignment))
                     .arg(f->index())
                     .arg(f->isCalculated())
                     .arg(f->displayText());
        }
        return l.join(QLatin1String(" | "));
    };
    // Each preparation first, then behind another: the one that lends its layout and the ones
    // that take it.
    for (const Preparo &lider : preparos) {
        std::vector<std::unique_ptr<DataSet>> juntos;
        for (const Preparo &p : preparos) {
            juntos.push_back(cria(lider, "Parafuso"));
            juntos.push_back(cria(p, "Porca"));
            juntos.push_back(cria(p, "Parafuso"));
        }
        std::vector<DataSet *> sets;
        for (auto &q : juntos) sets.push_back(q.get());
        const qint64 antes = database->statementCount();
        DataSet::openEach(sets, "inicio");
        EXPECT_EQ(database->statementCount() - antes, 1);
        for (size_t i = 0; i < juntos.size(); ++i) {
            const Preparo &p = i % 3 == 0 ? lider : preparos[i / 3];
            SCOPED_TRACE(std::string(lider.nome) + " / " + p.nome);
            auto so = cria(p, i % 3 == 1 ? "Porca" : "Parafuso");
            so->open();
            EXPECT_EQ(descreve(juntos[i].get()), descreve(so.get()));
            for (int c = 0; c < juntos[i]->fieldCount(); ++c) EXPECT_EQ(juntos[i]->field(c)->dataSet(), juntos[i].get());
            EXPECT_EQ(juntos[i]->findField("NOME"), juntos[i]->findField("nome"));
            EXPECT_EQ(juntos[i]->findField("nome")->index(), so->findField("nome")->index());
        }
    }

    // One of them opened again on a statement of other columns: the others keep theirs.
    auto a = cria(preparos[0], "Parafuso"), b = cria(preparos[0], "Porca");
    DataSet::openEach({a.get(), b.get()}, "inicio");
    b->close();
    b->SQL().setText("select id, nome, ativo from public.item where nome like :inicio || '%'");
    b->open();
    ASSERT_NE(b->findField("ativo"), nullptr);
    EXPECT_EQ(b->findField("valor"), nullptr);
    EXPECT_EQ(a->findField("ativo"), nullptr);
    EXPECT_EQ(a->fieldByName("valor")->asFloat(), 10.5);
    EXPECT_EQ(b->fieldByName("ativo")->asBoolean(), false);

    // Opened together again with nothing defined since: each keeps the layout it had. One that
    // has defined a field since lays its fields out again, with that field.
    auto c = cria(preparos[0], "Parafuso"), d = cria(preparos[0], "Porca"), e = cria(preparos[0], "Parafuso");
    const std::vector<DataSet *> tres{c.get(), d.get(), e.get()};
    DataSet::openEach(tres, "inicio");
    std::vector<quint64> layouts;
    for (DataSet *q : tres) layouts.push_back(q->layoutId());
    for (DataSet *q : tres) q->close();
    e->addCalculatedField("metade", FieldType::Float);
    DataSet::openEach(tres, "inicio");
    EXPECT_EQ(c->layoutId(), layouts[0]);
    EXPECT_EQ(d->layoutId(), layouts[1]);
    EXPECT_NE(e->layoutId(), layouts[2]);
    EXPECT_TRUE(d->fieldByName("nome")->asString().startsWith("Porca"));
    ASSERT_EQ(e->fieldCount(), 5);
    EXPECT_EQ(e->field(4), e->findField("metade"));
    EXPECT_EQ(e->fieldByName("nome")->asString(), c->fieldByName("nome")->asString());
}

// The value that differs takes the place of its own parameter only, not of those whose
// numbers begin with its number ($1 against $10 and $11).
TEST_F(DataSetTest, DatasetsDifferingInTheFirstOfElevenParametersOpenWithOneStatement)
{
    QString sql = QStringLiteral("select :v v");
    for (int i = 2; i <= 11; ++i) sql += QStringLiteral(", :p%1 a%1").arg(i);
    auto cria = [&](const QString &v) {
        auto q = query(sql);
        q->paramByName("v").setAsString(v);
        for (int i = 2; i <= 11; ++i) q->paramByName(QStringLiteral("p%1").arg(i)).setAsString(QStringLiteral("n%1").arg(i));
        return q;
    };
    auto x = cria("x"), y = cria("y");
    const qint64 antes = database->statementCount();
    DataSet::openEach({x.get(), y.get()}, "v");
    EXPECT_EQ(database->statementCount() - antes, 1);
    for (auto [q, v] : {std::pair{x.get(), "x"}, std::pair{y.get(), "y"}}) {
        SCOPED_TRACE(v);
        EXPECT_EQ(q->fieldByName("v")->asString(), v);
        for (int i = 2; i <= 11; ++i)
            EXPECT_EQ(q->fieldByName(QStringLiteral("a%1").arg(i))->asString(), QStringLiteral("n%1").arg(i));
    }
}

TEST_F(DataSetTest, DatasetsDifferingInOneParameterOpenWithOneStatement)
{
    exec("insert into public.item values (4,'Parafuso longo',7,null,true),(5,'Porca cega',2,null,true)");
    const QString sql = QStringLiteral(
        "select id, nome, :rotulo rotulo from public.item where (nome like :inicio || '%' or (:inicio is null and "
        "valor is null)) and id <> :fora order by valor desc nulls last, id");
    auto cria = [&](const QVariant &inicio, const QString &rotulo) {
        auto q = query(sql);
        q->paramByName("inicio").setTyped(inicio, FieldType::String);
        q->paramByName("rotulo").setAsString(rotulo);
        q->paramByName("fora").setAsInteger(99);
        return q;
    };
    auto ids = [](DataSet *q) {
        QStringList l;
        for (q->first(); !q->eof(); q->next()) l << q->fieldByName("id")->asString() + q->fieldByName("rotulo")->asString();
        return l.join(' ');
    };
    struct Caso {
        const char *nome;
        std::function<void(DataSet &)> muda;  // done to the third dataset
        int enviados;
        const char *terceiro;
    };
    const std::vector<Caso> casos = {
        {"one parameter differs", [](DataSet &) {}, 1, "2x 5x"},
        {"another parameter differs too", [](DataSet &q) { q.paramByName("rotulo").setAsString("y"); }, 4, "2y 5y"},
        {"another type", [](DataSet &q) { q.paramByName("fora").setAsFloat(99); }, 4, "2x 5x"},
        {"another text", [](DataSet &q) { q.SQL().add(" "); }, 4, "2x 5x"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        std::vector<std::unique_ptr<DataSet>> qs;
        qs.push_back(cria("Parafuso", "x"));
        qs.push_back(cria("Nada", "x"));
        qs.push_back(cria("Porca", "x"));
        qs.push_back(cria(QVariant(), "x"));
        c.muda(*qs[2]);
        int abertos = 0;
        for (auto &q : qs) q->AfterOpen = [&abertos](DataSet *) { ++abertos; };
        const qint64 antes = database->statementCount();
        DataSet::openEach({qs[0].get(), qs[1].get(), qs[2].get(), qs[3].get()}, "inicio");
        EXPECT_EQ(database->statementCount() - antes, c.enviados);
        EXPECT_EQ(abertos, 4);
        EXPECT_EQ(ids(qs[0].get()), "1x 4x");
        EXPECT_TRUE(qs[1]->active());
        EXPECT_TRUE(qs[1]->isEmpty());
        EXPECT_EQ(ids(qs[2].get()), c.terceiro);
        EXPECT_EQ(ids(qs[3].get()), "3x");
        // Only the fields of the statement.
        EXPECT_EQ(qs[0]->fieldCount(), 3);
        EXPECT_EQ(qs[0]->fieldByName("nome")->size, 40);
    }

    auto a = cria("Parafuso", "x"), b = cria("Porca", "x");
    b->cachedUpdates = true;
    DataSet::openEach({a.get(), b.get()}, "inicio");
    b->first();
    b->edit();
    b->fieldByName("nome")->setAsString("Porca sextavada");
    b->post();
    b->first();
    EXPECT_EQ(b->fieldByName("nome")->asString(), "Porca sextavada");
    EXPECT_EQ(a->fieldByName("nome")->asString(), "Parafuso");
    exec("update public.item set nome = 'Porca nova' where id = 2");
    b->close();
    b->open();
    EXPECT_EQ(ids(b.get()), "2x 5x");
    b->first();
    EXPECT_EQ(b->fieldByName("nome")->asString(), "Porca nova");

    // Opened together again, the statement is the one prepared for them.
    a->close();
    b->close();
    DataSet::openEach({a.get(), b.get()}, "inicio");
    a->close();
    b->close();
    const qint64 antes = database->statementCount();
    DataSet::openEach({a.get(), b.get()}, "inicio");
    EXPECT_EQ(database->statementCount() - antes, 1);
    EXPECT_EQ(ids(a.get()), "1x 4x");
}
