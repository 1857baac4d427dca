#include "U_CotacaoCompraDetalhe_Sql.h"
#include "TextoConsulta.h"

#include <db/DataSet.h>
#include <db/SqlResource.h>

#include <QHash>
#include <charconv>
#include <cstring>
#include <optional>

namespace {

using consulta::Texto;
using consulta::k;

// The participants of the process (P), and the currency index of each of their currencies at the
// process's opening date (I): worked out once per currency, not once per participant. The index is
// norta_fin.valor_indice's rule written out (the latest value on or before the date, else the
// first value, else 1; none without a date), so that a reopening runs lookups planned with the
// statement instead of setting the function up again on every run.
QStringList Participantes()
{
    Texto t;
    t << QStringLiteral("WITH P AS MATERIALIZED (")
      << QStringLiteral("SELECT CF.id_cotacao_compra_fornecedor")
      << QStringLiteral(",CAST(CF.ordem AS integer) ordem")
      << QStringLiteral(",CAST(CF.encerrada AS numeric) encerrada")
      << QStringLiteral(",CF.codigo_moeda")
      << QStringLiteral("FROM norta_mat.cotacao_compra C")
      << QStringLiteral("JOIN norta_mat.cotacao_compra_fornecedor CF ON CF.id_cotacao_compra = C.id_cotacao_compra")
      << QStringLiteral("WHERE C.ano_processo                  = :ano_processo")
      << QStringLiteral("AND C.numero_processo               = :numero_processo),")
      << QStringLiteral("I AS MATERIALIZED (")
      << QStringLiteral("SELECT D.codigo_moeda")
      << QStringLiteral(",CAST(case when CAST(:converter AS varchar) = 'N' or CAST(:data_base AS timestamp) is null then NULL")
      << QStringLiteral("else coalesce((SELECT v.valor FROM norta_fin.indice_valor v")
      << QStringLiteral("WHERE v.codigo_indice = D.codigo_moeda AND v.data <= CAST(:data_base AS timestamp)")
      << QStringLiteral("ORDER BY v.data DESC LIMIT 1),")
      << QStringLiteral("(SELECT v.valor FROM norta_fin.indice_valor v")
      << QStringLiteral("WHERE v.codigo_indice = D.codigo_moeda ORDER BY v.data LIMIT 1), 1) end AS numeric) indice")
      << QStringLiteral("FROM (SELECT DISTINCT codigo_moeda FROM P) D)");
    return t.linhas();
}

// The last purchase of material X.codigo_material: its latest entry note (the greatest note
// number of its latest entry date, kept per material with the note's date and supplier by the
// entry notes' triggers), when that supplier is a participant that quoted the material and the
// note has a line of it; the unit value is the greatest of the note's lines of the material.
// The note itself is not read: the kept row has its date and supplier. A material whose last
// supplier takes no part stops after two index probes. The participant and its quote, and the
// note's lines, are subqueries of their own, each planned alone: in one join the planner weighed
// every order of six tables on every new plan, most of the statement's planning. A supplier takes
// part once in a process and quotes a material once (unique keys), so the participant's subquery
// gives one row at most. The date keeps the type the aggregate used to give it.
QStringList UltimaCompra()
{
    Texto t;
    t << QStringLiteral("LEFT JOIN LATERAL (SELECT f.razao_social")
      << QStringLiteral(",IV.valor_ultima_compra")
      << QStringLiteral(",CAST(L.data_entrada AS timestamp) data_entrada")
      << QStringLiteral("FROM norta_mat.ultima_entrada_material L")
      << QStringLiteral("JOIN norta_mat.fornecedor f ON f.codigo_fornecedor = L.codigo_fornecedor")
      << QStringLiteral("JOIN LATERAL (SELECT MAX(i.valor_total / case when i.quantidade = 0 then 1 else i.quantidade end) valor_ultima_compra")
      << QStringLiteral(",COUNT(*) linhas")
      << QStringLiteral("FROM norta_mat.item_entrada i")
      << QStringLiteral("WHERE i.sequencial_nota_entrada = L.sequencial_nota_entrada")
      << QStringLiteral("AND i.codigo_material = L.codigo_material) IV ON IV.linhas > 0")
      << QStringLiteral("WHERE L.codigo_material = X.codigo_material")
      << QStringLiteral("AND L.codigo_fornecedor = (SELECT cf.codigo_fornecedor FROM norta_mat.cotacao_compra_fornecedor cf")
      << QStringLiteral("JOIN norta_mat.cotacao_compra_material cm ON cm.id_cotacao_compra_fornecedor = cf.id_cotacao_compra_fornecedor")
      << QStringLiteral("AND cm.codigo_material = L.codigo_material")
      << QStringLiteral("WHERE cf.id_cotacao_compra = X.id_cotacao_compra")
      << QStringLiteral("AND cf.codigo_fornecedor = L.codigo_fornecedor)) UC ON true");
    return t.linhas();
}

} // namespace

namespace {

// The group's columns, with their types: a participant's own row carries those it has no value
// for as nulls of the same types, so that the result keeps every column's type and size.
struct Coluna {
    const char *nome, *tipo;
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

// The rows of the materials, without their order: one per requested material with the sums of
// its request lines, its winner and ideal value (with n > 0 worked out by the dataset) and its
// last purchase.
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
          << QStringLiteral(",CAST(0 AS numeric) total_menor_valor")
          << QStringLiteral(",CAST(SUM(case when X.id_tipo_material_brc is null then 0 else 1 end) OVER() AS numeric) itens_brc_rastreado");
    } else {
        // Worked out by the dataset from the quotes and the rows (ValoresDasCotacoes): the count
        // of tracked materials needs no pass of the server over every row.
        t << QStringLiteral(",CAST(NULL AS integer) vencedor")
          << QStringLiteral(",CAST(NULL AS numeric) menor_valor")
          << QStringLiteral(",CAST(NULL AS numeric) total_menor_valor")
          << QStringLiteral(",CAST(NULL AS numeric) itens_brc_rastreado");
    }
    // The request lines are summed per material by its key alone; the material's name and
    // descriptions join each material's one row after, instead of widening every line's group key.
    t << QStringLiteral("from (select A.codigo_material")
      << QStringLiteral(",CAST(substr(M.nome,1,250) AS varchar(250)) nome_material")
      << QStringLiteral(",A.quantidade_solicitacao")
      << QStringLiteral(",A.qtde_convertida_solicitacao")
      << QStringLiteral(",A.marca_solicitacao")
      << QStringLiteral(",M.codigo_unidade_medida")
      << QStringLiteral(",M.id_tipo_material_brc")
      << QStringLiteral(",B.descricao desc_tipo_material_brc")
      << QStringLiteral(",A.id_cotacao_compra")
      << QStringLiteral("FROM (select S.codigo_material")
      << QStringLiteral(",SUM(S.quantidade) quantidade_solicitacao")
      // The purchase unit's factor as norta_mat.f_fator_conversao_compra gives it, joined once
      // instead of called twice per request line; the material's own unit is read only for a
      // line whose unit has a factor.
      << QStringLiteral(",SUM(case when coalesce(CU.fator_conversao, 1) = 1 "
                        "then S.quantidade else (S.quantidade / CU.fator_conversao) end) qtde_convertida_solicitacao")
      << QStringLiteral(",CAST(MAX(S.marca) AS varchar(60)) marca_solicitacao")
      << QStringLiteral(",C.id_cotacao_compra")
      << QStringLiteral("FROM norta_mat.solicitacao_compra S")
      << QStringLiteral("JOIN norta_mat.cotacao_compra C ON S.ano_processo = C.ano_processo")
      << QStringLiteral("AND S.numero_processo = C.numero_processo")
      << QStringLiteral("LEFT JOIN norta_mat.conversao_unidade CU ON CU.codigo_material = S.codigo_material")
      << QStringLiteral("AND CU.unidade_medida_conversao = S.codigo_unidade_medida")
      << QStringLiteral("AND CU.unidade_medida_conversao <> (SELECT MU.codigo_unidade_medida FROM norta_mat.material MU")
      << QStringLiteral("WHERE MU.codigo_material = S.codigo_material)")
      << QStringLiteral("WHERE C.ano_processo                  = :ano_processo")
      << QStringLiteral("AND C.numero_processo               = :numero_processo")
      << QStringLiteral("GROUP BY S.codigo_material, C.id_cotacao_compra) A")
      << QStringLiteral("JOIN norta_mat.material M ON M.codigo_material = A.codigo_material")
      << QStringLiteral("LEFT JOIN norta_mat.brc_tipo_material B ON B.id_tipo_material_brc = M.id_tipo_material_brc) X");
    t << UltimaCompra();
    return t.linhas();
}

// The rows of the column groups: one per stored quote of the process, numbered by its
// participant, with the stored figures as they are; the dataset works out what the grids show
// from them (ValoresDasCotacoes): the quote's tax symbol from its tax type, its converted total
// from its total and the participant's currency index, its percentage against the material's
// ideal value, whether its participant closed, and what the columns of a participant without a
// quote read. Quotes of participants beyond n come too: they count among the material's quotes.
// What is the same for all of a participant's quotes (its currency index, null when totals are
// compared as typed, and whether it closed) comes once, in a row of its own without a material
// (LinhasParticipantes), not on each of its quotes.
QStringList LinhasGrupos()
{
    Texto t;
    t << QStringLiteral("select CM.codigo_material")
      << QStringLiteral(",P.ordem k")
      << QStringLiteral(",CAST(CM.codigo_unidade_medida AS varchar(6)) unidade_compra")
      << QStringLiteral(",CM.quantidade, CM.quantidade_compra, CM.valor_unitario")
      << QStringLiteral(",CAST(CM.tipo_imposto AS varchar(1)) tipo_imposto")
      << QStringLiteral(",CM.valor_imposto, CM.percentual_icms, CM.valor_acrescimo, CM.valor_desconto")
      << QStringLiteral(",CM.valor_icms_st, CM.valor_total")
      << QStringLiteral(",CAST(NULL AS numeric) valor_total_convertido")
      << QStringLiteral(",CAST(NULL AS numeric) percentual_menor_valor")
      << QStringLiteral(",CAST(NULL AS numeric) encerrada")
      << QStringLiteral(",CAST(CM.prazo_entrega AS numeric) prazo_entrega")
      << QStringLiteral(",CAST(CM.marca AS varchar(60)) marca")
      << QStringLiteral(",CAST(CM.vencedor AS numeric) vencedor")
      // The stored quote's row version: a write checks that nobody changed it since.
      << QStringLiteral(",CM.versao")
      << QStringLiteral("FROM P JOIN norta_mat.cotacao_compra_material CM")
      << QStringLiteral("ON CM.id_cotacao_compra_fornecedor = P.id_cotacao_compra_fornecedor");
    return t.linhas();
}

// One row per participant of the process, without a material: its number, its currency index
// (in valor_total_convertido) and whether it closed (in encerrada).
QStringList LinhasParticipantes()
{
    Texto t;
    t << QStringLiteral("select CAST(NULL AS numeric(10)) codigo_material")
      << QStringLiteral(",P.ordem k");
    for (const Coluna &c : kColunasGrupo) {
        if (std::strcmp(c.nome, "valor_total_convertido") == 0) t << QStringLiteral(",I.indice valor_total_convertido");
        else if (std::strcmp(c.nome, "encerrada") == 0) t << QStringLiteral(",P.encerrada");
        else t << QStringLiteral(",CAST(NULL AS %1) %2").arg(QLatin1String(c.tipo), QLatin1String(c.nome));
    }
    t << QStringLiteral("FROM P JOIN I ON I.codigo_moeda = P.codigo_moeda");
    return t.linhas();
}

} // namespace

namespace {

QStringList MontaSqlConsultaMateriais(int n)
{
    Texto t;
    t << QStringLiteral("select X.codigo_material");
    t << LinhasMateriais(n);
    t << QStringLiteral("ORDER BY X.nome_material, X.codigo_material");
    return t.linhas();
}

QStringList MontaSqlConsultaGrupos()
{
    Texto t;
    t << Participantes();
    t << LinhasGrupos();
    t << QStringLiteral("UNION ALL");
    t << LinhasParticipantes();
    return t.linhas();
}

} // namespace

QStringList SqlConsultaMateriais(int n)
{
    // Built once: the same text for every number of participants above 0, and shared by every
    // copy, so that a reopening finds it unchanged at a glance.
    static const QStringList semParticipantes = MontaSqlConsultaMateriais(0);
    static const QStringList comParticipantes = MontaSqlConsultaMateriais(1);
    return n > 0 ? comParticipantes : semParticipantes;
}

QStringList SqlConsultaGrupos(int n)
{
    static const QStringList grupos = MontaSqlConsultaGrupos();
    return n > 0 ? grupos : QStringList();
}

namespace {

using db::Decimal;

// A participant's figure where others quoted the material too: a negative or missing number
// reads 0, as the 0 the other quotes put in its column.
const char *const kMaiorQueZero[] = {
    "quantidade", "quantidade_compra", "valor_unitario", "valor_imposto", "percentual_icms", "valor_acrescimo",
    "valor_desconto", "valor_icms_st", "valor_total", "prazo_entrega", "vencedor",
};

std::optional<Decimal> decimalEm(const db::ResultText &r, int row, int column)
{
    if (row < 0 || column < 0 || r.isNull(row, column)) return std::nullopt;
    return Decimal::parse(r.text(row, column), r.length(row, column), true);
}

QVariant comoValor(const std::optional<Decimal> &d) { return d ? QVariant::fromValue(*d) : QVariant(); }

// What the item query's rows carry as stored, worked out as the grids read it: per material the
// number of quotes, the winner (the greatest participant marked as such), the ideal value
// (MenorValor's rule) and the sum of the ideal values; on every row the number of materials
// with a BRC type (tracked); per quote the figures under the
// greater-of-zero rule, the tax symbol, the converted total and the percentage against the
// ideal value; and the columns of a participant without a quote. The per-material figures are
// worked out once per opening, the others when a value is read, as the server would have
// written them (numbers with the digits and scale it gives).
class ValoresDasCotacoes final : public db::DerivedValues {
public:
    Columns opened(const Opening &o) override
    {
        m_grupos = o.groupResult;
        m_n = o.groups;
        m_materiais.clear();
        m_participantes.clear();
        m_total = Decimal();
        if (m_n <= 0 || o.groupColumn < 0) return {};
        const db::ResultText &r = o.result;
        const db::ResultText &g = o.groupResult;
        // The groups may come in the rows' own result, after the group column.
        const bool juntos = g == r;
        const auto depois = [&](const char *nome) {
            for (int c = o.groupColumn + 1; c < g.columns(); ++c)
                if (std::strcmp(g.name(c), nome) == 0) return c;
            return -1;
        };
        const auto antes = [&](const char *nome) {
            for (int c = 0, fim = juntos ? o.groupColumn : r.columns(); c < fim; ++c)
                if (std::strcmp(r.name(c), nome) == 0) return c;
            return -1;
        };
        m_vencedor = antes("vencedor");
        m_menorValor = antes("menor_valor");
        m_totalMenorValor = antes("total_menor_valor");
        m_rastreados = antes("itens_brc_rastreado");
        const int tipoBrc = antes("id_tipo_material_brc");
        m_tipoImposto = depois("tipo_imposto");
        m_valorTotal = depois("valor_total");
        m_convertido = depois("valor_total_convertido");
        m_percentual = depois("percentual_menor_valor");
        m_encerrada = depois("encerrada");
        const int vencedorGrupo = depois("vencedor");
        for (int c : {m_vencedor, m_menorValor, m_totalMenorValor, m_rastreados, tipoBrc, m_tipoImposto, m_valorTotal,
                      m_convertido, m_percentual, m_encerrada, vencedorGrupo})
            if (c < 0) return {};
        const db::Param &converter = o.dataSet.paramByName(QStringLiteral("converter"));
        m_converte = converter.isNull() || converter.asString() != QLatin1String("N");

        Columns calculadas;
        calculadas.rows.assign(size_t(r.columns()), false);
        for (int c : {m_vencedor, m_menorValor, m_totalMenorValor, m_rastreados}) calculadas.rows[size_t(c)] = true;
        calculadas.groups.assign(size_t(g.columns()), false);
        for (int c : {m_tipoImposto, m_convertido, m_percentual, m_encerrada}) calculadas.groups[size_t(c)] = true;
        m_maiorQueZero.assign(size_t(g.columns()), false);
        for (const char *nome : kMaiorQueZero)
            if (const int c = depois(nome); c >= 0) calculadas.groups[size_t(c)] = m_maiorQueZero[size_t(c)] = true;

        // Each material's quotes: those of participants 1..n are the group rows the dataset
        // found; those of participants beyond n only count. Read in the result's order, which
        // keeps a large result's rows in the processor's cache.
        const size_t linhas = o.own.size();
        m_materiais.assign(linhas, Material());
        m_itensRastreados = 0;
        for (const int src : o.own)
            if (!r.isNull(src, tipoBrc)) ++m_itensRastreados;
        struct Cotacao {
            int material = -1, k = 0;  // material -2: a material's own row
        };
        std::vector<Cotacao> porLinha(size_t(g.rows()));
        if (juntos)
            for (const int src : o.own) porLinha[size_t(src)].material = -2;
        for (size_t i = 0; i < linhas; ++i)
            for (int k = 1; k <= m_n; ++k)
                if (const int src = o.groupRows[i * size_t(m_n) + size_t(k - 1)]; src >= 0)
                    porLinha[size_t(src)] = {int(i), k};
        // The participants' own rows (no material) among the others: their index and closing.
        qint64 participantes = 0;
        for (size_t src = 0; src < porLinha.size(); ++src)
            if (porLinha[src].material == -1 && leParticipante(int(src), o.groupColumn)) ++participantes;
        for (size_t src = 0; src < porLinha.size(); ++src) {
            const auto [i, k] = porLinha[src];
            if (i < 0) continue;
            Material &m = m_materiais[size_t(i)];
            ++m.cotacoes;
            if (k > m.vencedor && vencedor(int(src), vencedorGrupo)) m.vencedor = k;
            const std::optional<Decimal> total = convertido(int(src), k);
            if (!total || total->isZero()) continue;
            // Of equal values the later read is the one kept, as MIN() keeps it.
            if (!m.naoZero || *total <= *m.naoZero) m.naoZero = total;
            if (total->sign() > 0 && (!m.positivo || *total <= *m.positivo)) m.positivo = total;
        }
        // Only a result with rows beyond those of the materials and their groups has such quotes.
        qint64 lidas = 0;
        for (const Material &m : m_materiais) lidas += m.cotacoes;
        if (qint64(g.rows()) - (juntos ? qint64(linhas) : 0) - participantes != lidas) contaAlemDoUltimo(o);
        // Where others quoted too, a negative total loses against the 0 they put in its column.
        for (Material &m : m_materiais) {
            m.menor = (m.cotacoes > 1 ? m.positivo : m.naoZero).value_or(Decimal());
            try {
                m_total += m.menor;
            } catch (const std::exception &) {
                m_total = Decimal::fromDouble(m_total.toDouble() + m.menor.toDouble()).value_or(m_total);
            }
        }
        return calculadas;
    }

    QVariant value(int column, int own, int group, int src) const override
    {
        if (size_t(own) >= m_materiais.size()) return {};
        const Material &m = m_materiais[size_t(own)];
        if (group == 0) {
            if (column == m_vencedor) return QVariant::fromValue(qlonglong(m.vencedor));
            if (column == m_menorValor) return QVariant::fromValue(m.menor);
            if (column == m_totalMenorValor) return QVariant::fromValue(m_total);
            if (column == m_rastreados) return QVariant::fromValue(Decimal(m_itensRastreados));
            return {};
        }
        // Where the material has quotes the participant's columns are theirs or 0; where it has
        // none they are empty, and its percentage falls through to 0.
        if (column == m_encerrada) {
            const Participante *p = src < 0 ? nullptr : participante(group);
            return p ? p->encerrada : QVariant();
        }
        const bool outros = src < 0 ? m.cotacoes > 0 : m.cotacoes > 1;
        if (column == m_tipoImposto) {
            if (src < 0) return {};
            const bool percentual = !m_grupos.isNull(src, column) && std::strcmp(m_grupos.text(src, column), "P") == 0;
            return QString(percentual ? QStringLiteral("%") : QStringLiteral("$"));
        }
        if (column == m_convertido) return comoValor(totalDoGrupo(src, group, outros));
        if (column == m_percentual) return percentual(totalDoGrupo(src, group, outros), m);
        if (size_t(column) < m_maiorQueZero.size() && m_maiorQueZero[size_t(column)]) {
            if (src < 0 || m_grupos.isNull(src, column)) return outros ? QVariant::fromValue(Decimal()) : QVariant();
            const char *t = m_grupos.text(src, column);
            if (outros && t[0] == '-') return QVariant::fromValue(Decimal());
            return db::valueOfText(db::FieldType::Float, t, m_grupos.length(src, column));
        }
        return {};
    }

    void closed() override
    {
        m_grupos = db::ResultText();
        m_materiais.clear();
        m_participantes.clear();
    }

private:
    struct Material {
        int cotacoes = 0;
        int vencedor = 0;
        std::optional<Decimal> positivo, naoZero;  // the lowest positive and non-zero totals
        Decimal menor;                             // the ideal value
    };
    struct Participante {
        bool lido = false;
        std::optional<Decimal> indice;
        bool um = false;  // the index is 1
        QVariant encerrada;
    };

    // The quote's total in the common currency: ROUND(total * index, 2), or the total as typed.
    std::optional<Decimal> convertido(int src, int k) const
    {
        std::optional<Decimal> total = decimalEm(m_grupos, src, m_valorTotal);
        if (!m_converte || !total) return total;
        const Participante *p = participante(k);
        if (!p || !p->indice) return std::nullopt;
        const std::optional<Decimal> &indice = p->indice;
        // Times 1 it is the total itself.
        if (p->um) return total->rounded(2).withScale(2);
        try {
            return (*total * *indice).rounded(2).withScale(2);
        } catch (const std::exception &) {
            try {
                return (total->normalized() * *indice).rounded(2).withScale(2);
            } catch (const std::exception &) {
                // Beyond the type's digits: no amount comes near.
                return Decimal::fromDouble(total->toDouble() * indice->toDouble()).value_or(Decimal()).rounded(2).withScale(2);
            }
        }
    }

    // Reads a participant's own row (no material, its number in the group column): its currency
    // index, without trailing zeros, which only make the product longer, and whether it closed.
    bool leParticipante(int src, int colunaGrupo)
    {
        if (!m_grupos.isNull(src, 0) || m_grupos.isNull(src, colunaGrupo)) return false;
        const char *ks = m_grupos.text(src, colunaGrupo);
        int k = 0;
        std::from_chars(ks, ks + m_grupos.length(src, colunaGrupo), k);
        if (k < 1) return false;
        if (size_t(k) >= m_participantes.size()) m_participantes.resize(size_t(k) + 1);
        Participante &p = m_participantes[size_t(k)];
        p.lido = true;
        p.indice = decimalEm(m_grupos, src, m_convertido);
        if (p.indice) p.indice = p.indice->normalized();
        p.um = p.indice && *p.indice == Decimal(1);
        p.encerrada = m_grupos.isNull(src, m_encerrada)
                          ? QVariant()
                          : db::valueOfText(db::FieldType::Float, m_grupos.text(src, m_encerrada),
                                            m_grupos.length(src, m_encerrada));
        return true;
    }

    const Participante *participante(int k) const
    {
        if (k < 1 || size_t(k) >= m_participantes.size() || !m_participantes[size_t(k)].lido) return nullptr;
        return &m_participantes[size_t(k)];
    }

    // Whether the quote is marked as its material's winner (its stored 1).
    bool vencedor(int src, int coluna) const
    {
        if (m_grupos.isNull(src, coluna)) return false;
        const char *t = m_grupos.text(src, coluna);
        const int n = m_grupos.length(src, coluna);
        if (n == 1) return t[0] == '1';
        const std::optional<Decimal> v = Decimal::parse(t, n, true);
        return v && *v == Decimal(1);
    }

    std::optional<Decimal> totalDoGrupo(int src, int k, bool outros) const
    {
        const std::optional<Decimal> t = src < 0 ? std::nullopt : convertido(src, k);
        if (outros && (!t || t->isNegative())) return Decimal();
        return t;
    }

    // The percentage of a total above or below the material's ideal value, with the digits
    // of the server's numeric division.
    static QVariant percentual(const std::optional<Decimal> &total, const Material &m)
    {
        if (!total) return QVariant::fromValue(Decimal());
        if (total->isZero()) return {};
        const Decimal &menor = m.menor;
        const Decimal cem(100);
        if (*total == menor) return QVariant::fromValue(Decimal());
        if (menor.isZero()) return {};
        // Times 100 at the scale the server keeps for it (Decimal's product drops trailing zeros):
        // the dividend's scale counts in the quotient's.
        const auto vezesCem = [&cem](const Decimal &d) { return (d * cem).withScale(d.scale()); };
        try {
            if (*total > menor) {
                const QByteArray q = Decimal::serverQuotient(vezesCem(*total - menor), menor);
                return comoValor(Decimal::parse(q.constData(), int(q.size()), true));
            }
            const QByteArray q = Decimal::serverQuotient(vezesCem(*total), menor);
            std::optional<Decimal> d = Decimal::parse(q.constData(), int(q.size()));
            if (!d) d = Decimal::parse(q.constData(), int(q.size()), true);
            if (!d) return {};
            return QVariant::fromValue(-(cem - *d));
        } catch (const std::exception &) {
            return {};
        }
    }

    // The quotes of participants beyond n count among their material's quotes.
    void contaAlemDoUltimo(const Opening &o)
    {
        const db::ResultText &r = o.result;
        const db::ResultText &g = o.groupResult;
        const int linhas = g.rows();
        QHash<QByteArray, int> porCodigo;
        for (int i = 0; i < linhas; ++i) {
            if (g.isNull(i, o.groupColumn)) continue;
            const char *ks = g.text(i, o.groupColumn);
            long long k = 0;
            std::from_chars(ks, ks + g.length(i, o.groupColumn), k);
            if (k <= m_n || g.isNull(i, 0)) continue;
            if (porCodigo.isEmpty())
                for (size_t j = 0; j < o.own.size(); ++j)
                    if (!r.isNull(o.own[j], 0))
                        porCodigo.insert(QByteArray(r.text(o.own[j], 0), r.length(o.own[j], 0)), int(j));
            const int j = porCodigo.value(QByteArray::fromRawData(g.text(i, 0), g.length(i, 0)), -1);
            if (j >= 0) ++m_materiais[size_t(j)].cotacoes;
        }
    }

    db::ResultText m_grupos;  // the quotes' and the participants' rows
    int m_n = 0;
    bool m_converte = true;
    int m_vencedor = -1, m_menorValor = -1, m_totalMenorValor = -1, m_rastreados = -1;
    qint64 m_itensRastreados = 0;
    int m_tipoImposto = -1, m_valorTotal = -1, m_convertido = -1, m_percentual = -1, m_encerrada = -1;
    std::vector<bool> m_maiorQueZero;
    std::vector<Participante> m_participantes;  // by participant number
    std::vector<Material> m_materiais;
    Decimal m_total;
};

} // namespace

QStringList SqlDetalhe(const QString &nome)
{
    return db::sqlStatement(QStringLiteral("U_CotacaoCompraDetalhe"), nome);
}

void DefineConsultaMateriais(db::DataSet &q, int n)
{
    if (n < 0) n = 0;
    const QStringList texto = SqlConsultaMateriais(n);
    if (q.SQL().lines() != texto) q.SQL().setLines(texto);
    // The quotes and the participants' rows come by a second statement in the same round trip:
    // the quote rows do not carry the materials' columns.
    const QStringList grupos = SqlConsultaGrupos(n);
    if (q.GroupSQL().lines() != grupos) q.GroupSQL().setLines(grupos);
    if (!q.groupColumn().isEmpty()) q.setGroupColumn(QString());
    q.setGroupCount(n);
    if (!dynamic_cast<ValoresDasCotacoes *>(q.derivedValues())) q.setDerivedValues(std::make_shared<ValoresDasCotacoes>());
}

QStringList SqlConversaoUnidade() { return SqlDetalhe(QStringLiteral("Q_ConversaoUnidade")); }

QStringList SqlQuantidadeConvertida() { return SqlDetalhe(QStringLiteral("Q_QuantidadeConvertida")); }

QStringList SqlLimpaJustificativaQuantidade() { return SqlDetalhe(QStringLiteral("Q_LimpaJustificativaQuantidade")); }

QStringList SqlItemContrato() { return SqlDetalhe(QStringLiteral("Q_ItemContrato")); }

QStringList SqlValorIndice() { return SqlDetalhe(QStringLiteral("Q_ValorIndice")); }

QStringList SqlGravaItemFornecedor() { return SqlDetalhe(QStringLiteral("Q_GravaItemFornecedor")); }

QStringList SqlMenorValor(const QList<int> &indices)
{
    QStringList linhas{QStringLiteral("select  LEAST(")};
    for (qsizetype i = 0; i < indices.size(); ++i) {
        if (i > 0) linhas << QStringLiteral(",");
        linhas << QStringLiteral(":valor_") + k(indices[i]);
    }
    linhas << QStringLiteral(") menor_valor from dual");
    return linhas;
}

QStringList SqlTotalItensFornecedor() { return SqlDetalhe(QStringLiteral("Q_TotalItensFornecedor")); }
