#pragma once

#include <QString>
#include <optional>
#include <vector>

// Arithmetic of a quotation item row and of a participant's total, free of
// windows and datasets. Empty values count 0, as the screens read them.
namespace cotacao {

// The typed values of one participant's quote for an item.
struct ValoresItem {
    double quantidadeCompra = 0;
    double valorUnitario = 0;
    QString tipoImposto;       // "%": the two tax figures are percentages; otherwise amounts
    double valorImposto = 0;   // IPI
    double percentualIcms = 0;
    double valorIcmsSt = 0;
    double valorDesconto = 0;
    double valorAcrescimo = 0;
};

// ICMS and IPI together: a share of quantity x price for "%", else the two
// figures as they stand.
double TermoImposto(const ValoresItem &v);
// Quantity x price + taxes + ICMS ST - discount + addition.
double ValorTotalItem(const ValoresItem &v);
// The total in the common currency (not rounded here).
double ValorTotalConvertido(double valorTotal, double indice);

// The item's ideal value: the lowest non-zero converted total. Empty when
// every total is 0: the ideal value then stays as it was.
std::optional<double> NovoMenorValor(const std::vector<double> &convertidos);
// The process's sum of ideal values after one item's ideal value changed.
double NovoTotalMenorValor(double totalMenorValor, double menorAntigo, double menorNovo);
// How far a converted total t lies from the ideal value m, in percent:
// empty without a total, 0 on the ideal value, negative below it.
std::optional<double> PercentualMenorValor(double t, double m);

// What RecalculaTotalItem leaves on a row.
struct TotaisItem {
    double menorValor = 0;
    double totalMenorValor = 0;
    std::vector<std::optional<double>> percentuais;  // one per participant
};
// Ideal value, its sum and the percentages of a row whose participants'
// converted totals are `convertidos`, from the values the row held before.
TotaisItem RecalculaTotais(const std::vector<double> &convertidos, double menorValorAntigo,
                           double totalMenorValorAntigo);

// The terms of a participant that make up its total.
struct TermosFornecedor {
    double valorFrete = 0;
    double desconto = 0;
    QString tipoDesconto;    // "%" or an amount
    double acrescimo = 0;
    QString tipoAcrescimo;   // "%" or an amount
};
double ValorDesconto(double totalItens, const TermosFornecedor &t);
double ValorAcrescimo(double totalItens, const TermosFornecedor &t);
// Freight + items + addition - discount; not rounded.
double ValorTotalFornecedor(double totalItens, const TermosFornecedor &t);

} // namespace cotacao
