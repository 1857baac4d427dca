#include "TestDatabase.h"

#include <db/DataSet.h>
#include <db/Error.h>

using namespace db;
using testsupport::DbTest;

// Money and quantities from numeric columns, through the edit buffer and the
// cached updates, back to the server.
class NumericTest : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        exec("create table public.cota (id numeric(10) primary key, preco numeric, qtd numeric(12,4), obs varchar(20))");
        exec("insert into public.cota values (1, 890.428, 10.5000, 'a'), "
             "(2, 12345678901234567890.12345678, 0.0010, 'b'), (3, 0, 1, 'c')");
        q.setObjectName("Q_Cota");
        q.SQL().setText("select id, preco, qtd, obs from public.cota order by id");
        q.cachedUpdates = true;
        q.updateObject = &upd;
        upd.ModifySQL.setText("update public.cota set preco = :preco, qtd = :qtd, obs = :obs where id = :OLD_id");
        q.open();
        q.fieldByName("preco")->displayLabel = "Preço Unitário";
        q.fieldByName("qtd")->displayLabel = "Quantidade";
    }

    QString stored() { return scalar("select string_agg(concat(id,':',preco,':',qtd), ' ' order by id) from public.cota").toString(); }
    void apply() { q.applyUpdates(); q.commitUpdates(); }

    DataSet q;
    UpdateSQL upd;
};

TEST_F(NumericTest, UnchangedNumbersAreWrittenBackDigitForDigit)
{
    for (int id : {1, 2}) {
        q.locate("id", {id});
        q.edit();
        q.fieldByName("obs")->setAsString("x");
        q.fieldByName("qtd")->setText(q.fieldByName("qtd")->text());  // left the cell as it was
        q.post();
    }
    apply();
    EXPECT_EQ(stored(), "1:890.428:10.5000 2:12345678901234567890.12345678:0.0010 3:0:1.0000");
}

TEST_F(NumericTest, TypedAndComputedNumbersAreStoredExactly)
{
    q.locate("id", {3});
    q.edit();
    q.fieldByName("preco")->setText("1.234.567,894");  // as a buyer types it in Portuguese
    q.post();
    q.locate("id", {1});
    q.edit();
    q.fieldByName("preco")->setAsDecimal(q.fieldByName("preco")->asDecimal() * *Decimal::parse(QStringLiteral("1.1")));
    q.fieldByName("qtd")->setAsFloat(0.1 + 0.2);  // a double keeps its shortest digits
    q.post();
    apply();
    EXPECT_EQ(stored(), "1:979.4708:0.3000 2:12345678901234567890.12345678:0.0010 3:1234567.894:1.0000");
    q.locate("id", {3});
    q.fieldByName("preco")->displayFormat = ",0.00";
    EXPECT_EQ(q.fieldByName("preco")->displayText(), "1.234.567,89");
}

TEST_F(NumericTest, BadNumbersAreRefusedNamingTheCaptionAndNothingChanges)
{
    struct Case { const char *field; const char *typed; const char *message; };
    const Case cases[] = {
        {"preco", "nan", "'nan' não é um número válido para o campo 'Preço Unitário'."},
        {"preco", "inf", "'inf' não é um número válido para o campo 'Preço Unitário'."},
        {"preco", "-Infinity", "'-Infinity' não é um número válido para o campo 'Preço Unitário'."},
        {"preco", "1e400", "'1e400' não é um número válido para o campo 'Preço Unitário'."},
        {"preco", "abc", "'abc' não é um número válido para o campo 'Preço Unitário'."},
        {"qtd", "123456789", "O valor 123456789 não cabe no campo 'Quantidade': até 8 dígitos antes da vírgula e 4 depois."},
        {"qtd", "1,23456", "O valor 1,23456 não cabe no campo 'Quantidade': até 8 dígitos antes da vírgula e 4 depois."},
    };
    q.locate("id", {1});
    q.edit();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.typed);
        try {
            q.fieldByName(c.field)->setText(c.typed);
            ADD_FAILURE() << "accepted";
        } catch (const DataSetError &e) {
            EXPECT_EQ(e.message().toStdString(), c.message);
        }
    }
    Field *preco = q.fieldByName("preco");
    preco->minValue = Decimal(0);
    preco->maxValue = Decimal(100);
    EXPECT_THROW(preco->setText("-5"), DataSetError);
    try {
        preco->setText("100,01");
        ADD_FAILURE() << "accepted";
    } catch (const DataSetError &e) {
        EXPECT_EQ(e.message(), "O campo 'Preço Unitário' não aceita valor maior que 100.");
    }
    EXPECT_THROW(preco->setAsFloat(std::nan("")), DataSetError);
    EXPECT_FALSE(q.modified());
    EXPECT_EQ(preco->asString(), "890,428");
    q.fieldByName("qtd")->setText("12345678,1234");  // the most the column holds
    q.post();
    apply();
    EXPECT_EQ(stored(), "1:890.428:12345678.1234 2:12345678901234567890.12345678:0.0010 3:0:1.0000");
    EXPECT_THROW(q.paramByName("nada"), DataSetError);
    Param p("valor");
    EXPECT_THROW(p.setAsFloat(std::numeric_limits<double>::infinity()), DataSetError);
}
