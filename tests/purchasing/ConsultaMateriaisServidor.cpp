// The item query as it was while the server worked out every value the grids show: the
// count, winner and ideal value of each material, and each quote's greater-of-zero figures,
// converted total and percentage against the ideal value. Kept as the reference the present
// statement and the values the dataset works out are compared with, value by value and digit
// by digit.
#include "ConsultaMateriaisAnterior.h"
#include "TextoConsulta.h"

#include <QString>

namespace {

using consulta::Texto;
using consulta::k;

// The participants of the process, each with the currency index of its currency at the
// process's opening date: computed once per participant, not once per quote.
QStringList Participantes()
{
    Texto t;
    t << QStringLiteral("WITH P AS MATERIALIZED (")
      << QStringLiteral("SELECT CF.id_cotacao_compra_fornecedor")
      << QStringLiteral(",CAST(CF.ordem AS integer) ordem")
      << QStringLiteral(",CF.encerrada")
      << QStringLiteral(",norta_fin.valor_indice(CF.codigo_moeda, CAST(:data_base AS timestamp)) indice")
      << QStringLiteral("FROM norta_mat.cotacao_compra C")
      << QStringLiteral("JOIN norta_mat.cotacao_compra_fornecedor CF ON CF.id_cotacao_compra = C.id_cotacao_compra")
      << QStringLiteral("WHERE C.ano_processo                  = :ano_processo")
      << QStringLiteral("AND C.numero_processo               = :numero_processo)");
    return t.linhas();
}

// A quote's total in the common currency, rounded as it is read back.
QString TotalConvertido(const QString &cm, const QString &p)
{
    return QStringLiteral("case when CAST(:converter AS varchar) = 'N' then %1.valor_total "
                          "else ROUND((%1.valor_total * %2.indice),2) end")
        .arg(cm, p);
}

// The ideal value of a material from its quotes Q (columns ordem, valor_total_convertido) and
// their number: the lowest non-zero converted total of participants 1..n, 0 when none. A
// participant's figure is its total or, when another participant also quoted the material, the
// greater of its total and 0 (the 0 the other quotes put in its column): a negative total
// counts only when it is the material's only quote.
QString MenorValor(int n, const QString &quantas)
{
    const QString ate = QStringLiteral("Q.ordem <= ") + k(n);
    return QStringLiteral("coalesce(case when %1 > 1 then MIN(Q.valor_total_convertido) FILTER (WHERE %2 "
                          "AND Q.valor_total_convertido > 0) else MIN(Q.valor_total_convertido) FILTER (WHERE %2 "
                          "AND Q.valor_total_convertido <> 0) end, 0)")
        .arg(quantas, ate);
}

// The quotes of the process with their participant's index and converted total.
QStringList Cotacoes()
{
    Texto t;
    t << QStringLiteral("SELECT CM.codigo_material, P.ordem, P.encerrada, CM.codigo_unidade_medida, CM.quantidade")
      << QStringLiteral(",CM.quantidade_compra, CM.valor_unitario, CM.tipo_imposto, CM.valor_imposto, CM.percentual_icms")
      << QStringLiteral(",CM.valor_acrescimo, CM.valor_desconto, CM.valor_icms_st, CM.valor_total, CM.prazo_entrega")
      << QStringLiteral(",CM.marca, CM.vencedor, CM.versao")
      << QStringLiteral(",") + TotalConvertido(QStringLiteral("CM"), QStringLiteral("P")) + QStringLiteral(" valor_total_convertido")
      << QStringLiteral("FROM P JOIN norta_mat.cotacao_compra_material CM")
      << QStringLiteral("ON CM.id_cotacao_compra_fornecedor = P.id_cotacao_compra_fornecedor");
    return t.linhas();
}

// The last purchase of material X.codigo_material: its latest entry note (the greatest note
// number of its latest entry date, kept per material by the entry notes' triggers), when that
// note's supplier is a participant that quoted the material; the unit value is the greatest of
// the note's lines of the material.
QStringList UltimaCompra()
{
    Texto t;
    t << QStringLiteral("LEFT JOIN LATERAL (SELECT MAX(f.razao_social) razao_social")
      << QStringLiteral(",MAX(i.valor_total / case when i.quantidade = 0 then 1 else i.quantidade end) valor_ultima_compra")
      << QStringLiteral(",MAX(n.data_entrada) data_entrada")
      << QStringLiteral("FROM norta_mat.ultima_entrada_material L")
      << QStringLiteral("JOIN norta_mat.nota_entrada n ON n.sequencial_nota_entrada = L.sequencial_nota_entrada")
      << QStringLiteral("JOIN norta_mat.item_entrada i ON i.sequencial_nota_entrada = n.sequencial_nota_entrada")
      << QStringLiteral("AND i.codigo_material = X.codigo_material")
      << QStringLiteral("JOIN norta_mat.fornecedor f ON f.codigo_fornecedor = n.codigo_fornecedor")
      << QStringLiteral("WHERE L.codigo_material = X.codigo_material")
      << QStringLiteral("AND EXISTS (SELECT 1")
      << QStringLiteral("FROM norta_mat.cotacao_compra_fornecedor cf")
      << QStringLiteral("JOIN norta_mat.cotacao_compra_material cm ON cm.id_cotacao_compra_fornecedor = cf.id_cotacao_compra_fornecedor")
      << QStringLiteral("WHERE cf.id_cotacao_compra = X.id_cotacao_compra")
      << QStringLiteral("AND cf.codigo_fornecedor = n.codigo_fornecedor")
      << QStringLiteral("AND cm.codigo_material = X.codigo_material)) UC ON true");
    return t.linhas();
}

} // namespace

namespace {

// The material's own columns and the group's, with their types: a row of one kind carries the
// other kind's columns as nulls of the same types, so that the result keeps every column's type
// and size.
struct Coluna {
    const char *nome, *tipo;
};
const Coluna kColunasMaterial[] = {
    {"nome_material", "varchar(250)"},
    {"quantidade_solicitacao", "numeric"},
    {"qtde_convertida_solicitacao", "numeric"},
    {"marca_solicitacao", "varchar(60)"},
    {"codigo_unidade_medida", "varchar(6)"},
    {"id_tipo_material_brc", "numeric(10)"},
    {"desc_tipo_material_brc", "varchar(100)"},
    {"fornecedor_ultima_compra", "varchar(100)"},
    {"valor_ultima_compra", "numeric"},
    {"data_ultima_compra", "timestamp"},
    {"vencedor", "integer"},
    {"menor_valor", "numeric"},
    {"total_menor_valor", "numeric"},
    {"itens_brc_rastreado", "numeric"},
};
const Coluna kColunasGrupo[] = {
    {"unidade_compra", "varchar(6)"},
    {"quantidade", "numeric"},
    {"quantidade_compra", "numeric"},
    {"valor_unitario", "numeric"},
    {"tipo_imposto", "varchar(1)"},
    {"valor_imposto", "numeric"},
    {"percentual_icms", "numeric"},
    {"valor_acrescimo", "numeric"},
    {"valor_desconto", "numeric"},
    {"valor_icms_st", "numeric"},
    {"valor_total", "numeric"},
    {"valor_total_convertido", "numeric"},
    {"percentual_menor_valor", "numeric"},
    {"encerrada", "numeric"},
    {"prazo_entrega", "numeric"},
    {"marca", "varchar(60)"},
    {"vencedor", "numeric"},
    {"versao", "numeric(12)"},
};

template <size_t N>
QStringList Nulos(const Coluna (&colunas)[N])
{
    Texto t;
    for (const Coluna &c : colunas)
        t << QStringLiteral(",CAST(NULL AS %1) %2").arg(QLatin1String(c.tipo), QLatin1String(c.nome));
    return t.linhas();
}

// The rows of the materials, without their order: one per requested material with the sums of
// its request lines, its winner and ideal value from A (with n > 0) and its last purchase.
QStringList LinhasMateriais(int n)
{
    Texto t;
    t << QStringLiteral(",X.nome_material")
      << QStringLiteral(",X.quantidade_solicitacao")
      << QStringLiteral(",X.qtde_convertida_solicitacao")
      << QStringLiteral(",X.marca_solicitacao")
      << QStringLiteral(",X.codigo_unidade_medida")
      << QStringLiteral(",X.id_tipo_material_brc")
      << QStringLiteral(",X.desc_tipo_material_brc")
      << QStringLiteral(",CAST(UC.razao_social AS varchar(100)) fornecedor_ultima_compra")
      << QStringLiteral(",UC.valor_ultima_compra")
      << QStringLiteral(",UC.data_entrada data_ultima_compra");
    if (n == 0) {
        t << QStringLiteral(",0 vencedor")
          << QStringLiteral(",CAST(0 AS numeric) menor_valor")
          << QStringLiteral(",CAST(0 AS numeric) total_menor_valor");
    } else {
        // The winner index is the greatest participant that won the material.
        t << QStringLiteral(",coalesce(V.vencedor, 0) vencedor")
          << QStringLiteral(",CAST(coalesce(V.menor_valor, 0) AS numeric) menor_valor")
          << QStringLiteral(",CAST(SUM(coalesce(V.menor_valor, 0)) over() AS numeric) total_menor_valor");
    }
    t << QStringLiteral(",CAST(SUM(case when X.id_tipo_material_brc is null then 0 else 1 end) OVER() AS numeric) itens_brc_rastreado");
    if (n > 0) {
        // The order of the materials, as the dataset reads it (see DefineConsultaMateriais).
        t << QStringLiteral(",-row_number() OVER (ORDER BY X.nome_material, X.codigo_material) k");
        t << Nulos(kColunasGrupo);
    }
    t << QStringLiteral("from (select S.codigo_material")
      << QStringLiteral(",CAST(substr(M.nome,1,250) AS varchar(250)) nome_material")
      << QStringLiteral(",SUM(S.quantidade) quantidade_solicitacao")
      // The purchase unit's factor as norta_mat.f_fator_conversao_compra gives it, joined once
      // instead of called twice per request line.
      << QStringLiteral(",SUM(case when coalesce(CU.fator_conversao, 1) = 1 "
                        "then S.quantidade else (S.quantidade / CU.fator_conversao) end) qtde_convertida_solicitacao")
      << QStringLiteral(",CAST(MAX(S.marca) AS varchar(60)) marca_solicitacao")
      << QStringLiteral(",M.codigo_unidade_medida")
      << QStringLiteral(",M.id_tipo_material_brc")
      << QStringLiteral(",B.descricao desc_tipo_material_brc")
      << QStringLiteral(",C.id_cotacao_compra")
      << QStringLiteral("FROM norta_mat.solicitacao_compra S")
      << QStringLiteral("JOIN norta_mat.material M ON M.codigo_material = S.codigo_material")
      << QStringLiteral("JOIN norta_mat.cotacao_compra C ON S.ano_processo = C.ano_processo")
      << QStringLiteral("AND S.numero_processo = C.numero_processo")
      << QStringLiteral("LEFT JOIN norta_mat.conversao_unidade CU ON CU.codigo_material = S.codigo_material")
      << QStringLiteral("AND CU.unidade_medida_conversao = S.codigo_unidade_medida")
      << QStringLiteral("AND CU.unidade_medida_conversao <> M.codigo_unidade_medida")
      << QStringLiteral("LEFT JOIN norta_mat.brc_tipo_material B ON B.id_tipo_material_brc = M.id_tipo_material_brc")
      << QStringLiteral("WHERE C.ano_processo                  = :ano_processo")
      << QStringLiteral("AND C.numero_processo               = :numero_processo")
      << QStringLiteral("GROUP BY S.codigo_material, M.nome, M.codigo_unidade_medida, M.id_tipo_material_brc,")
      << QStringLiteral("B.descricao, C.id_cotacao_compra) X");
    if (n > 0) t << QStringLiteral("LEFT JOIN A V ON V.codigo_material = X.codigo_material");
    t << UltimaCompra();
    return t.linhas();
}

// The rows of the column groups, in the order the grids and the levels above read them
// (versao: the row version of the participant's stored quote, null without one).
// Where a participant has no quote for a material its numbers read 0, or null when nobody
// quoted the material; where it has one and others quoted too, a negative number reads 0.
// One row per stored quote, and per material one row numbered 0 that stands for the
// participants without a quote of it: work in proportion to the quotes, whatever is missing.
QStringList LinhasGrupos(int n)
{
    const auto numero = [](const QString &c) {
        return QStringLiteral(",case when G.outros then GREATEST(G.%1, 0) else G.%1 end %1").arg(c);
    };
    const QString colunas = QStringLiteral(
        "Q.ordem, Q.encerrada, Q.codigo_unidade_medida, Q.quantidade, Q.quantidade_compra, Q.valor_unitario"
        ", Q.tipo_imposto, Q.valor_imposto, Q.percentual_icms, Q.valor_acrescimo, Q.valor_desconto"
        ", Q.valor_icms_st, Q.valor_total, Q.prazo_entrega, Q.marca, Q.vencedor, Q.versao, A.menor_valor");
    const auto total = [](const QString &outros) {
        return QStringLiteral(",case when %1 then GREATEST(Q.valor_total_convertido, 0) "
                              "else Q.valor_total_convertido end total").arg(outros);
    };
    Texto t;
    t << QStringLiteral("select G.codigo_material");
    t << Nulos(kColunasMaterial);
    t << QStringLiteral(",G.k")
      << QStringLiteral(",CAST(G.codigo_unidade_medida AS varchar(6)) unidade_compra");
    for (const char *c : {"quantidade", "quantidade_compra", "valor_unitario"}) t << numero(QLatin1String(c));
    t << QStringLiteral(",CAST(case when G.ordem is null then null when G.tipo_imposto = 'P' then '%' else '$' end "
                        "AS varchar(1)) tipo_imposto");
    for (const char *c : {"valor_imposto", "percentual_icms", "valor_acrescimo", "valor_desconto", "valor_icms_st",
                          "valor_total"})
        t << numero(QLatin1String(c));
    t << QStringLiteral(",G.total valor_total_convertido")
      << QStringLiteral(",case when (G.total = 0)                then null")
      << QStringLiteral("when (G.total = G.menor_valor) then 0")
      << QStringLiteral("when (G.total > G.menor_valor) then")
      << QStringLiteral("((G.total - G.menor_valor) * 100) / G.menor_valor")
      << QStringLiteral("when (G.total < G.menor_valor) then")
      << QStringLiteral("( 100 - ((G.total * 100) / G.menor_valor) ) * (-1)")
      << QStringLiteral("else 0")
      << QStringLiteral("end percentual_menor_valor")
      << QStringLiteral(",CAST(G.encerrada AS numeric) encerrada");
    t << numero(QStringLiteral("prazo_entrega"));
    t << QStringLiteral(",CAST(G.marca AS varchar(60)) marca");
    t << numero(QStringLiteral("vencedor"));
    // The stored quote's row version: a write checks that nobody changed it since.
    t << QStringLiteral(",G.versao versao");
    // The quotes of participants 1..n; then, numbered 0, each requested material for those
    // without a quote of it: the same expressions over an empty quote (LEFT JOIN ... ON false
    // keeps the quote's types).
    // OFFSET 0 keeps the level apart, so that the converted total is worked out once per row
    // and not once per use above.
    t << QStringLiteral("from (select Q.codigo_material, Q.ordem k, ") + colunas
      << QStringLiteral(",A.cotacoes > 1 outros")
      << total(QStringLiteral("A.cotacoes > 1"))
      << QStringLiteral("FROM Q JOIN A ON A.codigo_material = Q.codigo_material")
      << QStringLiteral("WHERE Q.ordem BETWEEN 1 AND ") + k(n)
      << QStringLiteral("UNION ALL")
      << QStringLiteral("select M.codigo_material, 0, ") + colunas
      << QStringLiteral(",coalesce(A.cotacoes, 0) > 0 outros")
      << total(QStringLiteral("coalesce(A.cotacoes, 0) > 0"))
      << QStringLiteral("FROM (SELECT DISTINCT S.codigo_material FROM norta_mat.solicitacao_compra S")
      << QStringLiteral("WHERE S.ano_processo = :ano_processo AND S.numero_processo = :numero_processo) M")
      << QStringLiteral("LEFT JOIN A ON A.codigo_material = M.codigo_material")
      << QStringLiteral("LEFT JOIN Q ON false")
      << QStringLiteral("OFFSET 0) G");
    return t.linhas();
}

} // namespace

QStringList SqlConsultaMateriaisServidor(int n)
{
    if (n < 0) n = 0;
    Texto t;
    if (n == 0) {
        t << QStringLiteral("select X.codigo_material");
        t << LinhasMateriais(0);
        t << QStringLiteral("ORDER BY X.nome_material, X.codigo_material");
        return t.linhas();
    }
    t << Participantes();
    // Not materialized: read where it is used, never written aside (the second use reads nothing).
    t << QStringLiteral(",Q AS NOT MATERIALIZED (");
    t << Cotacoes();
    // Each material's count of quotes, winner and ideal value, from a scan of the few columns
    // they need, worked out once for the material rows and the group rows.
    t << QStringLiteral(")")
      << QStringLiteral(",A AS MATERIALIZED (SELECT Q.codigo_material, COUNT(*) cotacoes")
      << QStringLiteral(",MAX(Q.ordem) FILTER (WHERE Q.vencedor = 1 AND Q.ordem <= ") + k(n) + QStringLiteral(") vencedor")
      << QStringLiteral(",") + MenorValor(n, QStringLiteral("COUNT(*)")) + QStringLiteral(" menor_valor")
      << QStringLiteral("FROM (SELECT CM.codigo_material, P.ordem, CM.vencedor")
      << QStringLiteral(",") + TotalConvertido(QStringLiteral("CM"), QStringLiteral("P")) + QStringLiteral(" valor_total_convertido")
      << QStringLiteral("FROM P JOIN norta_mat.cotacao_compra_material CM")
      << QStringLiteral("ON CM.id_cotacao_compra_fornecedor = P.id_cotacao_compra_fornecedor OFFSET 0) Q")
      << QStringLiteral("GROUP BY Q.codigo_material)");
    t << QStringLiteral("select X.codigo_material");
    t << LinhasMateriais(n);
    t << QStringLiteral("UNION ALL");
    t << LinhasGrupos(n);
    return t.linhas();
}

