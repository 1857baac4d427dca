/*
 * Checks the quote arithmetic of CotacaoCalculo against hand-worked figures: item totals, supplier
 * totals, currency conversion, the ideal (lowest non-zero) value and each total's percentage
 * distance from it. The parameterized suites hold one case per struct row, and their PrintTo
 * overloads name the case in failure output. The helper dois rounds to two places, so floating
 * comparisons match the expected cents. The plain tests compare text or Numero values directly, so
 * a lost digit or a changed scale fails them.
 */
#include "CotacaoCalculo.h"

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>
#include <optional>

using namespace cotacao;

namespace db {
// Found by argument-dependent lookup, so gtest writes a failing Decimal as its decimal text.
void PrintTo(const Decimal &d, std::ostream *os) { *os << d.toString().toStdString(); }
} // namespace db

namespace {

// Dereferences the parse result without checking it, so each literal passed here must parse;
// Latin-1 is enough for digits and the point.
Numero N(const char *s) { return *Numero::parse(QString::fromLatin1(s)); }
Numero N(int i) { return Numero(qint64(i)); }
Numero N(double d) { return *Numero::fromDouble(d); }
// Rounds to two places before converting, so a result such as 24.6 compares equal to the expected
// 24.60 whatever digits follow.
double dois(const Numero &v) { return v.rounded(2).toDouble(); }

} // namespace

// One item case: a name for the generated test, the item's inputs and the expected total to the
// cent.
struct CasoItem {
    const char *nome;
    ValoresItem v;
    double total;
};

void PrintTo(const CasoItem &c, std::ostream *os) { *os << c.nome; }

class TotalItemTest : public ::testing::TestWithParam<CasoItem> {};

TEST_P(TotalItemTest, TotalOfTheQuote)
{
    EXPECT_DOUBLE_EQ(dois(ValorTotalItem(GetParam().v)), GetParam().total);
}

// The inputs read as quantity, unit price, tax type, tax, ICMS, addition, discount and ICMS ST, as
// the ajustes figure shows: 30 + 10% (3) + 4.5 - 2 + 1.5 = 37. In percentual, 20 + 1 + 3.6 =
// 24.60; in valor, 20 + 5 + 18 = 43.
INSTANTIATE_TEST_SUITE_P(
    Casos, TotalItemTest,
    ::testing::Values(
        // ICMS 18 and IPI 5 as percentages of 10 x 2.00.
        CasoItem{"percentual", {N(10), N(2.00), "%", N(5), N(18), N(0), N(0), N(0)}, 24.60},
        // The same figures as amounts.
        CasoItem{"valor", {N(10), N(2.00), "$", N(5), N(18), N(0), N(0), N(0)}, 43.00},
        // Any type other than "%" is an amount, also an empty one.
        CasoItem{"vazio", {N(10), N(2.00), "", N(5), N(18), N(0), N(0), N(0)}, 43.00},
        // ICMS ST and addition add, discount subtracts; percentages apply to quantity x price only.
        CasoItem{"ajustes", {N(3), N(10.00), "%", N(10), N(0), N(4.5), N(2), N(1.5)}, 37.00},
        CasoItem{"sem quantidade", {N(0), N(7.00), "%", N(5), N(18), N(0), N(0), N(0)}, 0.00}),
    [](const auto &info) {
        // Test names allow only letters, digits and underscores, so spaces become underscores: sem
        // quantidade runs as sem_quantidade.
        std::string n = info.param.nome;
        for (char &c : n) if (c == ' ') c = '_';
        return n;
    });

TEST(TotalItemTest, TotalsKeepEveryDecimalDigitOfTheTypedFigures)
{
    // In binary floating point 1.1 x 809.48 is 890.4280000000001.
    EXPECT_EQ(ValorTotalItem({N("1.1"), N("809.48"), "$", N(0), N(0), N(0), N(0), N(0)}).toString(), "890.428");
    // 3 x 0.1 = 0.3, plus 7.5% (0.0225), plus 12% (0.036), plus 0.2, less 0.1, gives 0.4585 with
    // all four places kept.
    EXPECT_EQ(ValorTotalItem({N("3"), N("0.1"), "%", N("7.5"), N("12"), N("0.2"), N("0.1"), N(0)}).toString(), "0.4585");
    // Items 0.3 plus freight 0.1, with no discount or addition, give exactly 0.4.
    EXPECT_EQ(ValorTotalFornecedor(N("0.3"), {N("0.1"), N(0), "%", N(0), "%"}).toString(), "0.4");
}

TEST(ConvertidoTest, OneCurrencyKeepsTheTotalAndAnotherMultipliesIt)
{
    EXPECT_EQ(ValorTotalConvertido(N("24.60"), N(1)), N("24.60"));
    // Compared as text, so the scale of the product is checked as well as its value.
    EXPECT_EQ(ValorTotalConvertido(N("10.00"), N("5.4321")).toString(), "54.3210");
}

struct CasoPercentual {
    double t, m;
    std::optional<double> esperado;
};

void PrintTo(const CasoPercentual &c, std::ostream *os) { *os << "t=" << c.t << " m=" << c.m; }

class PercentualTest : public ::testing::TestWithParam<CasoPercentual> {};

TEST_P(PercentualTest, DistanceFromTheIdealValue)
{
    const auto r = PercentualMenorValor(N(GetParam().t), N(GetParam().m));
    // A zero total yields no percentage; the case must then expect none, and the assertion stops
    // the test before the value is read.
    ASSERT_EQ(r.has_value(), GetParam().esperado.has_value());
    if (r) {
        EXPECT_DOUBLE_EQ(dois(*r), *GetParam().esperado);
    }
}

// 120 over 100 is +20; 100 over 80 is +25 (20 of 80); 80 under 100 is -(100 - 80) = -20; 50 under
// 200 is -(100 - 25) = -75.
INSTANTIATE_TEST_SUITE_P(Casos, PercentualTest,
                         ::testing::Values(CasoPercentual{0, 100, std::nullopt},
                                           CasoPercentual{100, 100, 0.0},
                                           CasoPercentual{120, 100, 20.0},
                                           CasoPercentual{100, 80, 25.0},
                                           // Below the ideal value (a stale one): negative.
                                           CasoPercentual{80, 100, -20.0},
                                           CasoPercentual{50, 200, -75.0}),
                         [](const auto &info) { return "caso" + std::to_string(info.index); });

TEST(MenorValorTest, LowestNonZeroTotalAndNothingWhenAllAreZero)
{
    // Zeros are skipped wherever they sit, first or in the middle.
    EXPECT_EQ(NovoMenorValor({N(0), N(120), N(100)}), std::optional<Numero>(N(100)));
    EXPECT_EQ(NovoMenorValor({N(80), N(0), N(100)}), std::optional<Numero>(N(80)));
    EXPECT_EQ(NovoMenorValor({N(0), N(0), N(0)}), std::nullopt);
    EXPECT_EQ(NovoMenorValor({}), std::nullopt);
}

TEST(RecalculaTotaisTest, ThreeParticipantsWithTotalsZero120And100)
{
    // The sum 500, held with an ideal value of 0, becomes 500 - 0 + 100 = 600; 120 is 20% above
    // 100, and the zero total gets no percentage.
    const TotaisItem r = RecalculaTotais({N(0), N(120), N(100)}, N(0), N(500));
    EXPECT_EQ(r.menorValor, N(100));
    EXPECT_EQ(r.totalMenorValor, N(600));
    ASSERT_EQ(r.percentuais.size(), 3u);
    EXPECT_FALSE(r.percentuais[0].has_value());
    EXPECT_EQ(r.percentuais[1].value(), N(20));
    EXPECT_EQ(r.percentuais[2].value(), N(0));
}

TEST(RecalculaTotaisTest, TypingATotalBelowTheLowestMovesTheIdealValueAndItsSum)
{
    // The row held 100 as its ideal value; participant 1 types 80.
    const TotaisItem r = RecalculaTotais({N(80), N(120), N(100)}, N(100), N(1000));
    EXPECT_EQ(r.menorValor, N(80));
    // 980 = 1000 - 100 + 80: the old ideal value leaves the sum and the new one joins it; 120 is
    // 50% above 80 and 100 is 25% above it.
    EXPECT_EQ(r.totalMenorValor, N(980));
    EXPECT_EQ(r.percentuais[0].value(), N(0));
    EXPECT_EQ(r.percentuais[1].value(), N(50));
    EXPECT_EQ(r.percentuais[2].value(), N(25));
}

TEST(RecalculaTotaisTest, AllTotalsBackToZeroKeepTheIdealValue)
{
    // With no non-zero total, the ideal value and sum passed in stay as they were, and no
    // participant gets a percentage.
    const TotaisItem r = RecalculaTotais({N(0), N(0), N(0)}, N(100), N(1000));
    EXPECT_EQ(r.menorValor, N(100));
    EXPECT_EQ(r.totalMenorValor, N(1000));
    for (const auto &p : r.percentuais) EXPECT_FALSE(p.has_value());
}

struct CasoFornecedor {
    const char *nome;
    double itens;
    TermosFornecedor termos;
    double total;
};

void PrintTo(const CasoFornecedor &c, std::ostream *os) { *os << c.nome; }

class TotalFornecedorTest : public ::testing::TestWithParam<CasoFornecedor> {};

TEST_P(TotalFornecedorTest, FreightItemsAdditionLessDiscount)
{
    EXPECT_DOUBLE_EQ(dois(ValorTotalFornecedor(N(GetParam().itens), GetParam().termos)), GetParam().total);
}

// The terms read freight, discount, discount type, addition and addition type: 1000 + 30 - 10% of
// 1000 + 50 = 980, and 1000 - 10 + 5% of 1000 = 1040.
INSTANTIATE_TEST_SUITE_P(
    Casos, TotalFornecedorTest,
    ::testing::Values(
        CasoFornecedor{"desconto_percentual_acrescimo_valor", 1000, {N(30), N(10), "%", N(50), "$"}, 980},
        CasoFornecedor{"desconto_valor_acrescimo_percentual", 1000, {N(0), N(10), "$", N(5), "%"}, 1040},
        CasoFornecedor{"sem_termos", 1000, {N(0), N(0), "%", N(0), "%"}, 1000},
        // Percentages of nothing are nothing; amounts stay.
        CasoFornecedor{"sem_itens", 0, {N(12.5), N(10), "%", N(7), "$"}, 19.5}),
    [](const auto &info) { return std::string(info.param.nome); });
