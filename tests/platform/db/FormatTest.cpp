/*
 * Checks formatFloat against pattern strings in Brazilian Portuguese and US English, then
 * formatDateTime codes. Each FloatCase holds a pattern, a value and both expected texts, and the
 * parameterized test runs every case in both locales.
 */
#include <db/Format.h>

#include <gtest/gtest.h>

using namespace db;

struct FloatCase { const char *format; double value; const char *pt; const char *en; };

class FormatFloatTest : public ::testing::TestWithParam<FloatCase> {};

TEST_P(FormatFloatTest, FollowsTheLocale)
{
    const FloatCase &c = GetParam();
    EXPECT_EQ(formatFloat(c.format, c.value, QLocale(QLocale::Portuguese, QLocale::Brazil)).toStdString(), c.pt);
    EXPECT_EQ(formatFloat(c.format, c.value, QLocale(QLocale::English, QLocale::UnitedStates)).toStdString(), c.en);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FormatFloatTest,
    ::testing::Values(
        FloatCase{",0.00", 1234.5, "1.234,50", "1,234.50"},
        FloatCase{",0.00", 0.005, "0,01", "0.01"},       // half away from zero
        FloatCase{",0.00", -0.005, "-0,01", "-0.01"},
        FloatCase{",0.00", -1234567.891, "-1.234.567,89", "-1,234,567.89"},
        FloatCase{",0.00000", 24.6, "24,60000", "24.60000"},
        FloatCase{"#,##0.00", 999.999, "1.000,00", "1,000.00"},
        FloatCase{"0.##", 2.5, "2,5", "2.5"},
        FloatCase{"0.##", 2.0, "2", "2"},
        FloatCase{"#", 0.0, "", ""},
        FloatCase{"000", 7.0, "007", "007"},
        FloatCase{"R$ ,0.00", 10.0, "R$ 10,00", "R$ 10.00"},
        FloatCase{",0.00;(,0.00);'zero'", -3.0, "(3,00)", "(3.00)"},
        FloatCase{",0.00;(,0.00);'zero'", 0.0, "zero", "zero"},
        FloatCase{"0.00%", 12.345, "12,35%", "12.35%"}),
    [](const auto &info) { return std::to_string(info.index); });

TEST(FormatDateTimeTest, DatesTimesAndMinutesAfterHours)
{
    const QDateTime dt(QDate(2026, 12, 5), QTime(14, 7, 9));
    const QLocale pt(QLocale::Portuguese, QLocale::Brazil);
    EXPECT_EQ(formatDateTime("dd/mm/yyyy", dt, pt), "05/12/2026");
    EXPECT_EQ(formatDateTime("dd/mm/yyyy hh:nn:ss", dt, pt), "05/12/2026 14:07:09");
    // "mm" right after "hh" means minutes (14:07) and otherwise the month, "nn" is always minutes,
    // quoted text is literal, and a null QDateTime gives empty text.
    EXPECT_EQ(formatDateTime("hh:mm", dt, pt), "14:07");
    EXPECT_EQ(formatDateTime("d/m/yy", dt, pt), "5/12/26");
    EXPECT_EQ(formatDateTime("'Emissão:' dd/mm/yyyy", dt, pt), "Emissão: 05/12/2026");
    EXPECT_EQ(formatDateTime("dd/mm/yyyy", QDateTime(), pt), "");
}
