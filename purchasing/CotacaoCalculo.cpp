#include "CotacaoCalculo.h"

namespace cotacao {

namespace {

bool percentual(const QString &tipo) { return tipo == QLatin1String("%"); }

// A share of the items' total when the type is "%", else the amount itself.
double parcela(double valor, const QString &tipo, double totalItens)
{
    if (valor == 0) return 0;
    return percentual(tipo) ? valor / 100 * totalItens : valor;
}

} // namespace

double TermoImposto(const ValoresItem &v)
{
    if (percentual(v.tipoImposto))
        return v.quantidadeCompra * v.valorUnitario * (v.percentualIcms + v.valorImposto) / 100;
    return v.percentualIcms + v.valorImposto;
}

double ValorTotalItem(const ValoresItem &v)
{
    return v.quantidadeCompra * v.valorUnitario + TermoImposto(v) + v.valorIcmsSt - v.valorDesconto
           + v.valorAcrescimo;
}

double ValorTotalConvertido(double valorTotal, double indice) { return valorTotal * indice; }

std::optional<double> NovoMenorValor(const std::vector<double> &convertidos)
{
    std::optional<double> menor;
    for (double t : convertidos)
        if (t != 0 && (!menor || t < *menor)) menor = t;
    return menor;
}

double NovoTotalMenorValor(double totalMenorValor, double menorAntigo, double menorNovo)
{
    return totalMenorValor - menorAntigo + menorNovo;
}

std::optional<double> PercentualMenorValor(double t, double m)
{
    if (t == 0) return std::nullopt;
    if (t == m) return 0.0;
    if (t > m) return (t - m) * 100 / m;
    return (100 - t * 100 / m) * -1;
}

TotaisItem RecalculaTotais(const std::vector<double> &convertidos, double menorValorAntigo,
                           double totalMenorValorAntigo)
{
    TotaisItem r;
    r.menorValor = menorValorAntigo;
    r.totalMenorValor = totalMenorValorAntigo;
    if (const auto novo = NovoMenorValor(convertidos)) {
        r.totalMenorValor = NovoTotalMenorValor(totalMenorValorAntigo, menorValorAntigo, *novo);
        r.menorValor = *novo;
    }
    r.percentuais.reserve(convertidos.size());
    for (double t : convertidos) r.percentuais.push_back(PercentualMenorValor(t, r.menorValor));
    return r;
}

double ValorDesconto(double totalItens, const TermosFornecedor &t)
{
    return parcela(t.desconto, t.tipoDesconto, totalItens);
}

double ValorAcrescimo(double totalItens, const TermosFornecedor &t)
{
    return parcela(t.acrescimo, t.tipoAcrescimo, totalItens);
}

double ValorTotalFornecedor(double totalItens, const TermosFornecedor &t)
{
    return t.valorFrete + totalItens + ValorAcrescimo(totalItens, t) - ValorDesconto(totalItens, t);
}

} // namespace cotacao
