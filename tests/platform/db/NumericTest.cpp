/*
 * Checks that values from numeric columns keep every digit on their way from the server, through
 * field text, typed input and Decimal arithmetic, into cached updates and back to the table. The
 * fixture opens Q_Cota over a three-row table with cached updates on. Its ModifySQL rewrites
 * preco, qtd and obs, so each posted row sends all three values back. apply() pushes the cached
 * changes, and stored() reads the table's own text for comparison. Refusal cases check the
 * Portuguese messages and that a refused value leaves the record unmodified. A second fixture
 * compares Decimal::serverQuotient with the server's numeric division of the same operands.
 */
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
        // qtd as numeric(12,4) allows 8 integer digits and 4 decimals, the limits the refusal
        // messages quote. preco has no precision, so row 2 holds 28 significant digits, more than
        // a double keeps.
        exec("create table public.cota (id numeric(10) primary key, preco numeric, qtd numeric(12,4), obs varchar(20))");
        exec("insert into public.cota values (1, 890.428, 10.5000, 'a'), "
             "(2, 12345678901234567890.12345678, 0.0010, 'b'), (3, 0, 1, 'c')");
        q.setObjectName("Q_Cota");
        q.SQL().setText("select id, preco, qtd, obs from public.cota order by id");
        q.cachedUpdates = true;
        q.updateObject = &upd;
        // The update names preco, qtd and obs, so a post made for any single change sends all
        // three values back.
        upd.ModifySQL.setText("update public.cota set preco = :preco, qtd = :qtd, obs = :obs where id = :OLD_id");
        q.open();
        // These captions, not the column names, are what the error messages name.
        q.fieldByName("preco")->displayLabel = "Preço Unitário";
        q.fieldByName("qtd")->displayLabel = "Quantidade";
    }

    // The server's own text of each value, so row 3's qtd reads 1.0000 from the column's scale of
    // 4.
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
        // The displayed text must parse back to the same value. preco of row 2 is written by the
        // same update, so any loss through a double would show in stored().
        q.fieldByName("qtd")->setText(q.fieldByName("qtd")->text());  // left the cell as it was
        q.post();
    }
    apply();
    // Row 3 was never edited and still comes back padded to the column's scale.
    EXPECT_EQ(stored(), "1:890.428:10.5000 2:12345678901234567890.12345678:0.0010 3:0:1.0000");
}

TEST_F(NumericTest, TypedAndComputedNumbersAreStoredExactly)
{
    q.locate("id", {3});
    q.edit();
    // Dots group thousands and the comma marks the decimals, so this is 1234567.894.
    q.fieldByName("preco")->setText("1.234.567,894");  // as a buyer types it in Portuguese
    q.post();
    q.locate("id", {1});
    q.edit();
    // 890.428 × 1.1 = 979.4708, computed in Decimal and stored with all four decimals.
    q.fieldByName("preco")->setAsDecimal(q.fieldByName("preco")->asDecimal() * *Decimal::parse(QStringLiteral("1.1")));
    // 0.1 + 0.2 as a double is 0.30000000000000004; the stored qtd shows 0.3000 in the column's
    // four decimals.
    q.fieldByName("qtd")->setAsFloat(0.1 + 0.2);  // a double keeps its shortest digits
    q.post();
    apply();
    EXPECT_EQ(stored(), "1:979.4708:0.3000 2:12345678901234567890.12345678:0.0010 3:1234567.894:1.0000");
    q.locate("id", {3});
    q.fieldByName("preco")->displayFormat = ",0.00";
    // ",0.00" groups thousands and rounds 1234567.894 to two decimals: 1.234.567,89.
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
    // All the refusals happen on one edited record, so the checks after them can show that none
    // left a trace.
    q.locate("id", {1});
    q.edit();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.typed);
        try {
            // Each case must throw; reaching ADD_FAILURE means the text was taken.
            q.fieldByName(c.field)->setText(c.typed);
            ADD_FAILURE() << "accepted";
        } catch (const DataSetError &e) {
            EXPECT_EQ(e.message().toStdString(), c.message);
        }
    }
    Field *preco = q.fieldByName("preco");
    // The current 890.428 is above this maximum, yet it is not refused; the bounds judge only the
    // values set after them.
    preco->minValue = Decimal(0);
    preco->maxValue = Decimal(100);
    EXPECT_THROW(preco->setText("-5"), DataSetError);
    try {
        preco->setText("100,01");
        ADD_FAILURE() << "accepted";
    } catch (const DataSetError &e) {
        EXPECT_EQ(e.message(), "O campo 'Preço Unitário' não aceita valor maior que 100.");
    }
    // A NaN given as a double is refused like the typed "nan".
    EXPECT_THROW(preco->setAsFloat(std::nan("")), DataSetError);
    // After all the refusals the record does not count as modified, and preco still shows its old
    // value in the Portuguese form.
    EXPECT_FALSE(q.modified());
    EXPECT_EQ(preco->asString(), "890,428");
    // 12345678,1234 uses all 8 integer and all 4 decimal digits of numeric(12,4).
    q.fieldByName("qtd")->setText("12345678,1234");  // the most the column holds
    q.post();
    apply();
    EXPECT_EQ(stored(), "1:890.428:12345678.1234 2:12345678901234567890.12345678:0.0010 3:0:1.0000");
    // An unknown parameter name throws instead of returning nothing.
    EXPECT_THROW(q.paramByName("nada"), DataSetError);
    Param p("valor");
    // A Param outside any dataset refuses infinity too.
    EXPECT_THROW(p.setAsFloat(std::numeric_limits<double>::infinity()), DataSetError);
}

// The quotient the server's numeric division writes, worked out in the client: its scale (at
// least 16 significant digits, no fewer decimals than either operand), its rounding half away
// from zero, and quotients longer than a Decimal holds.
class ServerQuotientTest : public DbTest {};

TEST_F(ServerQuotientTest, SameDigitsAsTheServersDivision)
{
    // Mixed signs, zero dividends, operands with different scales, and operands of up to 38
    // digits, each compared as text.
    const std::pair<const char *, const char *> casos[] = {
        {"2000.00", "100.00"}, {"1", "3"}, {"2", "3"}, {"-2", "3"}, {"2", "-3"}, {"0", "7"},
        {"0.00", "5"}, {"100", "100"}, {"99", "100"}, {"9999", "10000"}, {"10000", "9999"},
        {"1", "0.0001"}, {"0.0001", "1"}, {"0.05", "0.050"}, {"12345.6789", "0.0003"},
        {"1.000000000000000000000000000000", "3"}, {"7.25", "1.3333"}, {"5", "0.00000000000000000007"},
        {"123456789012345678901234.5", "0.7"}, {"0.00000000000000000000001", "9.99"},
        {"1", "8"}, {"-1", "16"}, {"625", "10000000000000000000"}, {"1.5", "1000000000000000000000000000000"},
        {"12345678901234567890123456789012345678", "7"}, {"3", "12345678901234567890123456789012345"},
    };
    for (auto [a, b] : casos) {
        SCOPED_TRACE(std::string(a) + " / " + b);
        const std::string servidor =
            scalar(QStringLiteral("select CAST(CAST('%1' AS numeric) / CAST('%2' AS numeric) AS text)").arg(a, b))
                .toString()
                .toStdString();
        const QByteArray nosso = Decimal::serverQuotient(*Decimal::parse(QString::fromLatin1(a)),
                                                         *Decimal::parse(QString::fromLatin1(b)));
        EXPECT_EQ(nosso.toStdString(), servidor);
    }
    // A default-constructed Decimal as divisor gives an empty result rather than an exception.
    EXPECT_TRUE(Decimal::serverQuotient(Decimal(1), Decimal()).isEmpty());
}
