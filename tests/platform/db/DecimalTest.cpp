/*
 * Tests the exact decimal type end to end: parsing text, converting from doubles, arithmetic,
 * carrying values in a QVariant, and locale display through formatDecimal and formatFloat. The dec
 * helper turns literals into values for every test, and the three shared locales feed the display
 * checks. Most cases pin a rounding rule, which is half away from zero throughout, or the 38-digit
 * limit.
 */
#include <db/Decimal.h>
#include <db/Error.h>
#include <db/Format.h>
#include <db/Types.h>

#include <gtest/gtest.h>

using namespace db;

namespace {

// Throws instead of returning an empty optional, so a mistyped literal fails the test loudly
// rather than being dereferenced.
Decimal dec(const char *s)
{
    const std::optional<Decimal> d = Decimal::parse(QString::fromLatin1(s));
    if (!d) throw std::runtime_error(std::string("not a decimal: ") + s);
    return *d;
}

// Portuguese (Brazil) and Spanish (Spain) both expect '.' grouping and ',' as the point, and US
// English the reverse, as the grouped calls below show.
const QLocale pt(QLocale::Portuguese, QLocale::Brazil);
const QLocale en(QLocale::English, QLocale::UnitedStates);
const QLocale es(QLocale::Spanish, QLocale::Spain);

} // namespace

TEST(DecimalTest, ParsesExactlyAndKeepsTheScaleAsWritten)
{
    struct Case { const char *in; const char *out; };
    // Leading zeros go but trailing ones stay, exponents expand to plain digits, surrounding
    // spaces are trimmed, and 38 nines is the widest integer accepted.
    for (const Case &c : {Case{"890.428", "890.428"}, Case{"10.50", "10.50"}, Case{"-0.001", "-0.001"},
                          Case{"+7", "7"}, Case{"0", "0"}, Case{"000.0100", "0.0100"}, Case{"2e21", "2000000000000000000000"},
                          Case{"1.5E-3", "0.0015"}, Case{"  42.0 ", "42.0"},
                          Case{"99999999999999999999999999999999999999", "99999999999999999999999999999999999999"}}) {
        SCOPED_TRACE(c.in);
        EXPECT_EQ(dec(c.in).toString().toStdString(), c.out);
    }
    // Each must be rejected: empty, non-finite words, malformed text, an exponent far past the
    // range, and a 39-digit integer one over the limit.
    for (const char *bad : {"", "nan", "NaN", "inf", "-inf", "Infinity", "1e", "1.2.3", "12a", "--1", ".", "1e999999",
                            "100000000000000000000000000000000000000"}) {  // 39 digits
        SCOPED_TRACE(bad);
        EXPECT_FALSE(Decimal::parse(QString::fromLatin1(bad)).has_value());
    }
    // Digits after the point beyond what the type holds round only when asked to.
    EXPECT_FALSE(Decimal::parse(QStringLiteral("0.123456789012345678901234567890123456789")).has_value());
    // With rounding allowed, 39 fraction digits shrink to 37 so the total with the leading 1 is
    // 38; the dropped "89" rounds the last kept 7 up to 8.
    EXPECT_EQ(Decimal::parse(QStringLiteral("1.123456789012345678901234567890123456789"), true)->toString(),
              "1.1234567890123456789012345678901234568");
}

TEST(DecimalTest, DoublesBecomeTheirShortestDigits)
{
    // Shortest round-trip digits keep 0.1 + 0.2's tail; NaN, infinity and 1e300 (too many digits)
    // give an empty optional.
    EXPECT_EQ(Decimal::fromDouble(890.428)->toString(), "890.428");
    EXPECT_EQ(Decimal::fromDouble(0.1 + 0.2)->toString(), "0.30000000000000004");
    EXPECT_EQ(Decimal::fromDouble(2e21)->toString(), "2000000000000000000000");
    EXPECT_FALSE(Decimal::fromDouble(std::nan("")).has_value());
    EXPECT_FALSE(Decimal::fromDouble(HUGE_VAL).has_value());
    EXPECT_FALSE(Decimal::fromDouble(1e300).has_value());
    EXPECT_DOUBLE_EQ(dec("890.428").toDouble(), 890.428);
}

TEST(DecimalTest, ArithmeticIsExact)
{
    // Product scale is the sum of scales (1 + 2 = 3), and subtraction keeps the larger scale, so
    // 10.50 - 0.5 gives 10.00.
    EXPECT_EQ((dec("1.1") * dec("809.48")).toString(), "890.428");
    EXPECT_EQ((dec("0.1") + dec("0.2")).toString(), "0.3");
    EXPECT_EQ((dec("10.50") - dec("0.5")).toString(), "10.00");
    // Division takes the result scale and rounds half away from zero: 2/3 to 2 places is 0.67, and
    // -2/3 is -0.67.
    EXPECT_EQ(Decimal::divide(dec("1"), dec("3"), 4).toString(), "0.3333");
    EXPECT_EQ(Decimal::divide(dec("2"), dec("3"), 2).toString(), "0.67");
    EXPECT_EQ(Decimal::divide(dec("-2"), dec("3"), 2).toString(), "-0.67");
    EXPECT_EQ(dec("2.675").rounded(2).toString(), "2.68");
    EXPECT_EQ(dec("-2.675").rounded(2).toString(), "-2.68");
    EXPECT_EQ(dec("1234567.894").rounded(2).toString(), "1234567.89");
    EXPECT_EQ(dec("5").withScale(2).toString(), "5.00");
    EXPECT_EQ(dec("12.3400").normalized().toString(), "12.34");
    // Conversion to an integer also rounds half away from zero, so 2.5 gives 3 and -2.5 gives -3.
    EXPECT_EQ(dec("2.5").toInt64(), 3);
    EXPECT_EQ(dec("-2.5").toInt64(), -3);
    // Comparison ignores scale: 1.5 and 1.500 are equal.
    EXPECT_TRUE(dec("1.5") == dec("1.500"));
    EXPECT_TRUE(dec("-1") < dec("0.5"));
    EXPECT_TRUE(dec("99999999999999999999999999999999999999") > dec("0.00000000000000000000000000000000000001"));
    // A sum past 38 digits and a zero divisor both throw DataSetError.
    EXPECT_THROW(dec("99999999999999999999999999999999999999") + dec("1"), DataSetError);
    EXPECT_THROW(Decimal::divide(dec("1"), dec("0")), DataSetError);
}

TEST(DecimalTest, TravelsInAQVariantAsANumber)
{
    // Numeric conversions, text keeping the written scale, Float as the field type, and equality
    // across scales all come through the variant.
    const QVariant v = QVariant::fromValue(dec("890.428"));
    EXPECT_DOUBLE_EQ(v.toDouble(), 890.428);
    EXPECT_EQ(v.toLongLong(), 890);
    EXPECT_EQ(v.toString(), "890.428");
    EXPECT_TRUE(v.toBool());
    EXPECT_EQ(typeOfValue(v), FieldType::Float);
    EXPECT_TRUE(v == QVariant::fromValue(dec("890.4280")));
}

// Display formats on exact digits: every power of ten up to the largest value a
// numeric column gives us, just below and on it, in the three languages.
TEST(DecimalTest, DisplayFormatsRoundHalfAwayFromZeroAtEverySize)
{
    // The largest case, pow + ".005", has p + 4 digits, so p = MaxDigits - 4 is exactly MaxDigits
    // long.
    for (int p = 0; p <= Decimal::MaxDigits - 4; ++p) {
        const std::string ones(size_t(p) + 1, '1');           // 1, 11, 111, ...
        const std::string nines(size_t(p), '9');               // "", 9, 99, ...
        const std::string pow = "1" + std::string(size_t(p), '0');
        struct Case { std::string in; std::string out; };
        // For p = 2: 100 → 100.00, 100.004 → 100.00, 100.005 → 100.01, 99.994 → 99.99, 99.995
        // carries to 100.00, and -111.125 → -111.13.
        const Case cases[] = {
            {pow, pow + ".00"},
            {pow + ".004", pow + ".00"},
            {pow + ".005", pow + ".01"},
            {(nines.empty() ? "0" : nines) + ".994", (nines.empty() ? "0" : nines) + ".99"},
            {(nines.empty() ? "0" : nines) + ".995", pow + ".00"},
            {"-" + ones + ".125", "-" + ones + ".13"},
        };
        for (const Case &c : cases) {
            SCOPED_TRACE(c.in);
            const Decimal d = dec(c.in.c_str());
            // The expected text with the locale's separators, built digit by digit.
            auto grouped = [](std::string s, char group, char point) {
                // The sign is set aside so it isn't counted as a digit when grouping.
                const bool neg = s[0] == '-';
                if (neg) s.erase(0, 1);
                const size_t dot = s.find('.');
                std::string ip = s.substr(0, dot), out;
                for (size_t i = 0; i < ip.size(); ++i) {
                    // A separator goes before each digit with a multiple of three digits left
                    // after it: for "1234567", i = 1 (6 left) and i = 4 (3 left) give 1,234,567.
                    if (i > 0 && (ip.size() - i) % 3 == 0) out += group;
                    out += ip[i];
                }
                return (neg ? "-" : "") + out + point + s.substr(dot + 1);
            };
            EXPECT_EQ(formatDecimal(",0.00", d, pt).toStdString(), grouped(c.out, '.', ','));
            EXPECT_EQ(formatDecimal(",0.00", d, en).toStdString(), grouped(c.out, ',', '.'));
            EXPECT_EQ(formatDecimal(",0.00", d, es).toStdString(), grouped(c.out, '.', ','));
        }
    }
    // A 38-digit value with two fraction digits formats with no loss.
    EXPECT_EQ(formatDecimal(",0.00", dec("999999999999999999999999999999999999.99"), en),
              "999,999,999,999,999,999,999,999,999,999,999,999.99");
    EXPECT_EQ(formatDecimal(",0.00", dec("1234567.894"), pt), "1.234.567,89");
    EXPECT_EQ(formatDecimal(",0.00", dec("12345678.994"), pt), "12.345.678,99");
    EXPECT_EQ(formatDecimal(",0.00", dec("2e21"), pt), "2.000.000.000.000.000.000.000,00");
    // Doubles go through their shortest digits: what was typed is what rounds.
    EXPECT_EQ(formatFloat(",0.00", 1234567.894, pt), "1.234.567,89");
    EXPECT_EQ(formatFloat(",0.00", 12345678.994, pt), "12.345.678,99");
    EXPECT_EQ(formatFloat(",0.00", 2e21, pt), "2.000.000.000.000.000.000.000,00");
}
