#pragma once

#include <db/Decimal.h>

#include <QString>
#include <optional>
#include <vector>

// Arithmetic of a quotation item row and of a participant's total, free of
// windows and datasets. Empty values count 0, as the screens read them. The
// figures are exact decimals: a total of typed values carries no binary noise
// (1.1 x 809.48 is 890.428, and is written so).
namespace cotacao {

using Numero = db::Decimal;

// Decimals kept by divisions (percentages of the ideal value).
constexpr int CasasDivisao = 10;

// The typed values of one participant's quote for an item.
struct ValoresItem {
    Numero quantidadeCompra;
    Numero valorUnitario;
    QString tipoImposto;       // "%": the two tax figures are percentages; otherwise amounts
    Numero valorImposto;       // IPI
    Numero percentualIcms;
    Numero valorIcmsSt;
    Numero valorDesconto;
    Numero valorAcrescimo;
};

// ICMS and IPI together: a share of quantity x price for "%", else the two
// figures as they stand.
Numero TermoImposto(const ValoresItem &v);
// Quantity x price + taxes + ICMS ST - discount + addition.
Numero ValorTotalItem(const ValoresItem &v);
// The total in the common currency (not rounded here).
Numero ValorTotalConvertido(const Numero &valorTotal, const Numero &indice);

// The item's ideal value: the lowest non-zero converted total. Empty when
// every total is 0: the ideal value then stays as it was.
std::optional<Numero> NovoMenorValor(const std::vector<Numero> &convertidos);
// The process's sum of ideal values after one item's ideal value changed.
Numero NovoTotalMenorValor(const Numero &totalMenorValor, const Numero &menorAntigo, const Numero &menorNovo);
// How far a converted total t lies from the ideal value m, in percent:
// empty without a total, 0 on the ideal value, negative below it.
std::optional<Numero> PercentualMenorValor(const Numero &t, const Numero &m);

// What RecalculaTotalItem leaves on a row.
struct TotaisItem {
    Numero menorValor;
    Numero totalMenorValor;
    std::vector<std::optional<Numero>> percentuais;  // one per participant
};
// Ideal value, its sum and the percentages of a row whose participants'
// converted totals are `convertidos`, from the values the row held before.
TotaisItem RecalculaTotais(const std::vector<Numero> &convertidos, const Numero &menorValorAntigo,
                           const Numero &totalMenorValorAntigo);

// The terms of a participant that make up its total.
struct TermosFornecedor {
    Numero valorFrete;
    Numero desconto;
    QString tipoDesconto;    // "%" or an amount
    Numero acrescimo;
    QString tipoAcrescimo;   // "%" or an amount
};
Numero ValorDesconto(const Numero &totalItens, const TermosFornecedor &t);
Numero ValorAcrescimo(const Numero &totalItens, const TermosFornecedor &t);
// Freight + items + addition - discount; not rounded.
Numero ValorTotalFornecedor(const Numero &totalItens, const TermosFornecedor &t);

} // namespace cotacao
