/*
 * Works out a quote row's total, the item's ideal value (the lowest non-zero converted total) with
 * the process's running sum of ideal values and each participant's percentage against it, and a
 * participant's overall total. RecalculaTotais chains the ideal-value functions.
 * ValorTotalFornecedor builds on the discount and addition shares through parcela.
 */
#include "CotacaoCalculo.h"

namespace cotacao {

namespace {

bool percentual(const QString &tipo) { return tipo == QLatin1String("%"); }

const Numero Cem(100);

// x / 100, exactly: the point moves two places.
Numero centesimo(const Numero &x) { return Numero::divide(x, Cem, x.scale() + 2); }

// A share of the items' total when the type is "%", else the amount itself.
Numero parcela(const Numero &valor, const QString &tipo, const Numero &totalItens)
{
    // A zero amount gives an empty value, which is read as 0, whatever the type.
    if (valor.isZero()) return {};
    return percentual(tipo) ? centesimo(valor * totalItens) : valor;
}

} // namespace

Numero TermoImposto(const ValoresItem &v)
{
    // With "%", the ICMS and IPI rates are added and applied to quantity x price: 10 x 5.00 at 12
    // + 5 gives 850.00 / 100 = 8.50.
    if (percentual(v.tipoImposto))
        return centesimo(v.quantidadeCompra * v.valorUnitario * (v.percentualIcms + v.valorImposto));
    return v.percentualIcms + v.valorImposto;
}

Numero ValorTotalItem(const ValoresItem &v)
{
    return v.quantidadeCompra * v.valorUnitario + TermoImposto(v) + v.valorIcmsSt - v.valorDesconto
           + v.valorAcrescimo;
}

Numero ValorTotalConvertido(const Numero &valorTotal, const Numero &indice) { return valorTotal * indice; }

std::optional<Numero> NovoMenorValor(const std::vector<Numero> &convertidos)
{
    std::optional<Numero> menor;
    // Zero totals are skipped, and a tie keeps the first one: {0, 30, 20, 20} gives 20.
    for (const Numero &t : convertidos)
        if (!t.isZero() && (!menor || t < *menor)) menor = t;
    return menor;
}

Numero NovoTotalMenorValor(const Numero &totalMenorValor, const Numero &menorAntigo, const Numero &menorNovo)
{
    // The old ideal value is swapped for the new one in the sum: 100 - 20 + 15 = 95.
    return totalMenorValor - menorAntigo + menorNovo;
}

std::optional<Numero> PercentualMenorValor(const Numero &t, const Numero &m)
{
    if (t.isZero()) return std::nullopt;
    if (t == m) return Numero();
    if (m.isZero()) return std::nullopt;  // no ideal value to measure against
    // t = 120 and m = 100 give (20 x 100) / 100 = 20.
    return Numero::divide((t - m) * Cem, m, CasasDivisao);
}

TotaisItem RecalculaTotais(const std::vector<Numero> &convertidos, const Numero &menorValorAntigo,
                           const Numero &totalMenorValorAntigo)
{
    TotaisItem r;
    r.menorValor = menorValorAntigo;
    r.totalMenorValor = totalMenorValorAntigo;
    // When every total is zero, the row keeps its old ideal value and sum, and the percentages are
    // measured against that old value.
    if (const auto novo = NovoMenorValor(convertidos)) {
        r.totalMenorValor = NovoTotalMenorValor(totalMenorValorAntigo, menorValorAntigo, *novo);
        r.menorValor = *novo;
    }
    r.percentuais.reserve(convertidos.size());
    for (const Numero &t : convertidos) r.percentuais.push_back(PercentualMenorValor(t, r.menorValor));
    return r;
}

Numero ValorDesconto(const Numero &totalItens, const TermosFornecedor &t)
{
    return parcela(t.desconto, t.tipoDesconto, totalItens);
}

Numero ValorAcrescimo(const Numero &totalItens, const TermosFornecedor &t)
{
    return parcela(t.acrescimo, t.tipoAcrescimo, totalItens);
}

Numero ValorTotalFornecedor(const Numero &totalItens, const TermosFornecedor &t)
{
    return t.valorFrete + totalItens + ValorAcrescimo(totalItens, t) - ValorDesconto(totalItens, t);
}

} // namespace cotacao
