#include "CotacaoCalculo.h"

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>
#include <optional>

using namespace cotacao;

namespace {

double dois(double v) { return std::round(v * 100) / 100; }

} // namespace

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

INSTANTIATE_TEST_SUITE_P(
    Casos, TotalItemTest,
    ::testing::Values(
        // ICMS 18 and IPI 5 as percentages of 10 x 2.00.
        CasoItem{"percentual", {10, 2.00, "%", 5, 18, 0, 0, 0}, 24.60},
        // The same figures as amounts.
        CasoItem{"valor", {10, 2.00, "$", 5, 18, 0, 0, 0}, 43.00},
        // Any type other than "%" is an amount, also an empty one.
        CasoItem{"vazio", {10, 2.00, "", 5, 18, 0, 0, 0}, 43.00},
        // ICMS ST and addition add, discount subtracts; percentages apply to quantity x price only.
        CasoItem{"ajustes", {3, 10.00, "%", 10, 0, 4.5, 2, 1.5}, 37.00},
        CasoItem{"sem quantidade", {0, 7.00, "%", 5, 18, 0, 0, 0}, 0.00}),
    [](const auto &info) {
        std::string n = info.param.nome;
        for (char &c : n) if (c == ' ') c = '_';
        return n;
    });

TEST(ConvertidoTest, OneCurrencyKeepsTheTotalAndAnotherMultipliesIt)
{
    EXPECT_DOUBLE_EQ(ValorTotalConvertido(24.60, 1), 24.60);
    EXPECT_DOUBLE_EQ(dois(ValorTotalConvertido(10.00, 5.4321)), 54.32);
}

struct CasoPercentual {
    double t, m;
    std::optional<double> esperado;
};

void PrintTo(const CasoPercentual &c, std::ostream *os) { *os << "t=" << c.t << " m=" << c.m; }

class PercentualTest : public ::testing::TestWithParam<CasoPercentual> {};

TEST_P(PercentualTest, DistanceFromTheIdealValue)
{
    const auto r = PercentualMenorValor(GetParam().t, GetParam().m);
    ASSERT_EQ(r.has_value(), GetParam().esperado.has_value());
    if (r) {
        EXPECT_DOUBLE_EQ(dois(*r), *GetParam().esperado);
    }
}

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
    EXPECT_EQ(NovoMenorValor({0, 120, 100}), std::optional<double>(100));
    EXPECT_EQ(NovoMenorValor({80, 0, 100}), std::optional<double>(80));
    EXPECT_EQ(NovoMenorValor({0, 0, 0}), std::nullopt);
    EXPECT_EQ(NovoMenorValor({}), std::nullopt);
}

TEST(RecalculaTotaisTest, ThreeParticipantsWithTotalsZero120And100)
{
    const TotaisItem r = RecalculaTotais({0, 120, 100}, 0, 500);
    EXPECT_DOUBLE_EQ(r.menorValor, 100);
    EXPECT_DOUBLE_EQ(r.totalMenorValor, 600);
    ASSERT_EQ(r.percentuais.size(), 3u);
    EXPECT_FALSE(r.percentuais[0].has_value());
    EXPECT_DOUBLE_EQ(r.percentuais[1].value(), 20);
    EXPECT_DOUBLE_EQ(r.percentuais[2].value(), 0);
}

TEST(RecalculaTotaisTest, TypingATotalBelowTheLowestMovesTheIdealValueAndItsSum)
{
    // The row held 100 as its ideal value; participant 1 types 80.
    const TotaisItem r = RecalculaTotais({80, 120, 100}, 100, 1000);
    EXPECT_DOUBLE_EQ(r.menorValor, 80);
    EXPECT_DOUBLE_EQ(r.totalMenorValor, 980);
    EXPECT_DOUBLE_EQ(r.percentuais[0].value(), 0);
    EXPECT_DOUBLE_EQ(r.percentuais[1].value(), 50);
    EXPECT_DOUBLE_EQ(r.percentuais[2].value(), 25);
}

TEST(RecalculaTotaisTest, AllTotalsBackToZeroKeepTheIdealValue)
{
    const TotaisItem r = RecalculaTotais({0, 0, 0}, 100, 1000);
    EXPECT_DOUBLE_EQ(r.menorValor, 100);
    EXPECT_DOUBLE_EQ(r.totalMenorValor, 1000);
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
    EXPECT_DOUBLE_EQ(dois(ValorTotalFornecedor(GetParam().itens, GetParam().termos)), GetParam().total);
}

INSTANTIATE_TEST_SUITE_P(
    Casos, TotalFornecedorTest,
    ::testing::Values(
        CasoFornecedor{"desconto_percentual_acrescimo_valor", 1000, {30, 10, "%", 50, "$"}, 980},
        CasoFornecedor{"desconto_valor_acrescimo_percentual", 1000, {0, 10, "$", 5, "%"}, 1040},
        CasoFornecedor{"sem_termos", 1000, {0, 0, "%", 0, "%"}, 1000},
        // Percentages of nothing are nothing; amounts stay.
        CasoFornecedor{"sem_itens", 0, {12.5, 10, "%", 7, "$"}, 19.5}),
    [](const auto &info) { return std::string(info.param.nome); });
