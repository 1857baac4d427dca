// The item query as one statement of 16 columns per participant, built as the screen built it
// before its work was made to grow with participants times materials. Kept as the reference
// the present statements are compared with, value by value; the server refuses it above 97
// participants (1,664 columns).
#include "ConsultaMateriaisAnterior.h"
#include "TextoConsulta.h"

#include <db/DataSet.h>
#include <db/Field.h>

namespace {

using consulta::Texto;
using consulta::k;

// The column group of a participant, in the order the grids and the levels
// above read them.
const char *const kColunas[] = {
    "unidade_compra", "quantidade", "quantidade_compra", "valor_unitario", "tipo_imposto",
    "valor_imposto", "percentual_icms", "valor_acrescimo", "valor_desconto", "valor_icms_st",
    "valor_total", "valor_total_convertido", "encerrada", "prazo_entrega", "marca", "vencedor",
    "versao",
};

// MAX() of a text column gives text, which comes back as a memo: the text
// columns are brought back to varchar of their stored size.
int tamanhoTexto(const QString &coluna)
{
    // Returns the stored varchar size of the three text columns and 0 for every other name, which
    // the caller reads as no cast, keeping the aggregate's own type.
    if (coluna == QLatin1String("unidade_compra")) return 6;
    if (coluna == QLatin1String("tipo_imposto")) return 1;
    if (coluna == QLatin1String("marca")) return 60;
    return 0;
}

// Level V: one row per stored quote of the process, its values in the column
// group of its participant (the participant row's ORDEM).
QStringList NivelV(int n)
{
    // Each quote row fills only its own participant's columns. The other participants' columns get
    // 0, or null for the text columns, encerrada and versao, which have no else. A MAX over a
    // material's rows then picks each participant's value.
    Texto t;
    t << QStringLiteral("select CM.codigo_material codigo_material");
    for (int i = 1; i <= n; ++i) {
        // w opens the CASE that tests the row's participant index against i; each line below
        // closes it with the column's expression and a name suffixed by i.
        const QString w = QStringLiteral(" ,case when CF.ordem = ") + k(i) + QStringLiteral(" then ");
        t << w + QStringLiteral("CM.codigo_unidade_medida end unidade_compra_") + k(i);
        t << w + QStringLiteral("CM.quantidade else 0 end quantidade_") + k(i);
        t << w + QStringLiteral("CM.quantidade_compra else 0 end quantidade_compra_") + k(i);
        t << w + QStringLiteral("CM.valor_unitario else 0 end valor_unitario_") + k(i);
        // A stored tax type 'P' shows as '%'; any other value, null included, shows as '$'.
        t << w + QStringLiteral("CAST(case when CM.tipo_imposto = 'P' then '%' else '$' end AS varchar(1)) end tipo_imposto_") + k(i);
        t << w + QStringLiteral("CM.valor_imposto else 0 end valor_imposto_") + k(i);
        t << w + QStringLiteral("CM.percentual_icms else 0 end percentual_icms_") + k(i);
        t << w + QStringLiteral("CM.valor_acrescimo else 0 end valor_acrescimo_") + k(i);
        t << w + QStringLiteral("CM.valor_desconto else 0 end valor_desconto_") + k(i);
        t << w + QStringLiteral("CM.valor_icms_st else 0 end valor_icms_st_") + k(i);
        t << w + QStringLiteral("CM.valor_total else 0 end valor_total_") + k(i);
        // With :converter 'N' the total is kept as stored. Otherwise it is multiplied by the
        // participant's currency index at :data_base and rounded to two places, so 10.00 at index
        // 5.4321 gives 54.32.
        t << w + QStringLiteral("case when CAST(:converter AS varchar) = 'N' then CM.valor_total "
                                "else ROUND((CM.valor_total * norta_fin.valor_indice(CF.codigo_moeda, "
                                "CAST(:data_base AS timestamp))),2) end else 0 end valor_total_convertido_") + k(i);
        t << w + QStringLiteral("CM.vencedor else 0 end vencedor_") + k(i);
        t << w + QStringLiteral("CF.encerrada end encerrada_") + k(i);
        t << w + QStringLiteral("CM.prazo_entrega else 0 end prazo_entrega_") + k(i);
        t << w + QStringLiteral("CM.marca end marca_") + k(i);
        // The stored quote's row version: a write checks that nobody changed it since.
        t << w + QStringLiteral("CM.versao end versao_") + k(i);
    }
    // Limits the quotes to the process given by :ano_processo and :numero_processo, through the
    // participant and process rows.
    t << QStringLiteral("from norta_mat.cotacao_compra_material  CM,")
      << QStringLiteral("norta_mat.cotacao_compra_fornecedor CF,")
      << QStringLiteral("norta_mat.cotacao_compra C")
      << QStringLiteral("where CM.id_cotacao_compra_fornecedor = CF.id_cotacao_compra_fornecedor")
      << QStringLiteral("and CF.id_cotacao_compra            = C.id_cotacao_compra")
      << QStringLiteral("and C.ano_processo                  = :ano_processo")
      << QStringLiteral("and C.numero_processo               = :numero_processo");
    return t.linhas();
}

// Level X: one row per request line of the process, with its material's
// quotes. A request line without quotes is kept.
QStringList NivelX(int n)
{
    Texto t;
    t << QStringLiteral("select s.codigo_material")
      << QStringLiteral(",CAST(substr(M.nome,1,250) AS varchar(250)) nome_material")
      << QStringLiteral(",s.quantidade quantidade_solicitacao")
      << QStringLiteral(",m.codigo_unidade_medida")
      << QStringLiteral(",m.id_tipo_material_brc")
      << QStringLiteral(",B.descricao  desc_tipo_material_brc")
      << QStringLiteral(",case when NORTA_MAT.F_Fator_Conversao_Compra(S.codigo_material,MAX(S.codigo_unidade_medida)) = 1 "
                        "then S.quantidade else (S.quantidade / NORTA_MAT.F_Fator_Conversao_Compra(S.codigo_material,"
                        "MAX(S.codigo_unidade_medida))) end qtde_convertida_solicitacao")
      << QStringLiteral(",S.ano_solicitacao")
      << QStringLiteral(",S.numero_solicitacao")
      << QStringLiteral(",S.marca marca_solicitacao");
    // For each participant, MAX collapses the V rows of a request line's material into one value
    // per column, named as in V.
    for (int i = 1; i <= n; ++i)
        for (const char *c : kColunas) {
            const QString coluna = QLatin1String(c) + QLatin1Char('_') + k(i);
            t << QStringLiteral(",MAX(") + coluna + QStringLiteral(") ") + coluna;
        }
    if (n == 0) {
        t << QStringLiteral(",0 vencedor");
    } else {
        // Each V row yields the index of the first participant whose winner flag is 1 in it. A row
        // holds only its own participant's flag, so MAX gives the greatest winning index: 3 when
        // participants 2 and 3 both won.
        t << QStringLiteral(",MAX(case");
        for (int i = 1; i <= n; ++i)
            t << QStringLiteral("when vencedor_") + k(i) + QStringLiteral(" = 1 then ") + k(i);
        t << QStringLiteral("else 0  end  ) vencedor");
    }
    // Each argument is a non-zero total, its own or the next one that is not
    // 0: the least is the lowest non-zero total, 0 only when all are 0.
    if (n == 0) {
        t << QStringLiteral(",0 menor_valor");
    } else {
        // Example with converted totals 0, 120 and 100: argument 1 falls through to 120, argument
        // 2 is 120 and argument 3 is 100, so LEAST gives 100.
        t << QStringLiteral(",LEAST(");
        for (int i = 1; i <= n; ++i) {
            t << QStringLiteral("case");
            const auto quando = [&](int j) {
                t << QStringLiteral("when MAX(valor_total_convertido_") + k(j)
                         + QStringLiteral(") <> 0 then MAX(valor_total_convertido_") + k(j) + QStringLiteral(")");
            };
            // The participant's own total is tested first, then every other one in index order.
            quando(i);
            for (int j = 1; j <= n; ++j)
                if (j != i) quando(j);
            // A comma separates the arguments; the last one has none, so the list ends cleanly at
            // the closing parenthesis.
            t << (i < n ? QStringLiteral("else 0 end,") : QStringLiteral("else 0 end"));
        }
        t << QStringLiteral(") menor_valor");
    }
    // Request lines join the process by year and number. The material and its BRC type give the
    // name and description, and a material without a BRC type keeps nulls there.
    t << QStringLiteral("FROM norta_mat.solicitacao_compra S")
      << QStringLiteral("JOIN norta_mat.material M ON M.codigo_material = S.codigo_material")
      << QStringLiteral("JOIN norta_mat.cotacao_compra C ON S.ano_processo = C.ano_processo")
      << QStringLiteral("AND S.numero_processo = C.numero_processo")
      << QStringLiteral("LEFT JOIN norta_mat.brc_tipo_material B ON B.id_tipo_material_brc = M.id_tipo_material_brc")
      << QStringLiteral("LEFT JOIN (");
    // V is embedded whole and grouped at this level by the request line's columns, so each request
    // line stays one row.
    t << NivelV(n);
    t << QStringLiteral(") V ON V.codigo_material = S.codigo_material")
      << QStringLiteral("WHERE C.ano_processo                  = :ano_processo")
      << QStringLiteral("AND C.numero_processo               = :numero_processo")
      << QStringLiteral("GROUP BY S.codigo_material,")
      << QStringLiteral("substr(M.nome,1,250),")
      << QStringLiteral("S.quantidade,")
      << QStringLiteral("S.ano_solicitacao,")
      << QStringLiteral("S.numero_solicitacao,")
      << QStringLiteral("S.marca,")
      << QStringLiteral("m.codigo_unidade_medida,")
      << QStringLiteral("m.id_tipo_material_brc,")
      << QStringLiteral("B.descricao");
    return t.linhas();
}

// UC: the latest entry note of each material quoted in the process (the
// greatest note number of its latest entry date), when its supplier is a
// participant. One row per material, however many lines of the note list it:
// a second row would count the material's requests twice above.
QStringList UltimaCompra()
{
    Texto t;
    // The unit value divides each line's total by its quantity, dividing by 1 when the quantity is
    // 0, and takes the greatest of the note's lines for the material.
    t << QStringLiteral("(SELECT n.data_entrada")
      << QStringLiteral(",n.sequencial_nota_entrada")
      << QStringLiteral(",f.razao_social")
      << QStringLiteral(",MAX(I.valor_total / case when I.quantidade = 0 then 1 else I.quantidade end) valor_ultima_compra")
      << QStringLiteral(",i.codigo_material")
      << QStringLiteral("FROM norta_mat.nota_entrada n")
      << QStringLiteral(",norta_mat.item_entrada i")
      << QStringLiteral(",norta_mat.fornecedor f")
      << QStringLiteral(",norta_mat.cotacao_compra_material cm")
      << QStringLiteral(",norta_mat.cotacao_compra_fornecedor cf")
      << QStringLiteral(",norta_mat.cotacao_compra c")
      << QStringLiteral("WHERE n.sequencial_nota_entrada = i.sequencial_nota_entrada")
      << QStringLiteral("AND n.codigo_fornecedor = f.codigo_fornecedor")
      << QStringLiteral("AND cf.codigo_fornecedor = f.codigo_fornecedor")
      << QStringLiteral("AND cm.id_cotacao_compra_fornecedor = cf.id_cotacao_compra_fornecedor")
      << QStringLiteral("AND cf.id_cotacao_compra = c.id_cotacao_compra")
      << QStringLiteral("AND c.ano_processo = :ano_processo")
      << QStringLiteral("AND c.numero_processo = :numero_processo")
      << QStringLiteral("AND i.codigo_material = cm.codigo_material")
      << QStringLiteral("AND n.sequencial_nota_entrada = ( SELECT MAX(n2.sequencial_nota_entrada)")
      << QStringLiteral("FROM norta_mat.nota_entrada n2")
      << QStringLiteral(",norta_mat.item_entrada i2")
      << QStringLiteral("WHERE n2.sequencial_nota_entrada = i2.sequencial_nota_entrada")
      << QStringLiteral("AND i2.codigo_material = cm.codigo_material")
      << QStringLiteral("AND n2.data_entrada = (SELECT MAX(n1.data_entrada)")
      << QStringLiteral("FROM norta_mat.nota_entrada n1")
      << QStringLiteral(",norta_mat.item_entrada i1")
      << QStringLiteral("WHERE n1.sequencial_nota_entrada = i1.sequencial_nota_entrada")
      << QStringLiteral("AND i1.codigo_material = i2.codigo_material))")
      << QStringLiteral("GROUP BY n.data_entrada, n.sequencial_nota_entrada, f.razao_social, i.codigo_material)UC");
    return t.linhas();
}

} // namespace

QStringList SqlConsultaMateriaisAnterior(int n)
{
    // A negative count is taken as 0: no participant columns, and a constant winner and ideal
    // value from the level below.
    if (n < 0) n = 0;
    Texto t;
    // Quantities are summed over the material's request lines, and the last-purchase fields pass
    // through MAX. total_menor_valor sums every material's ideal value over the whole result.
    // itens_brc_rastreado counts the materials that have a BRC type. Both repeat on every row.
    t << QStringLiteral("select X.codigo_material")
      << QStringLiteral(",X.nome_material")
      << QStringLiteral(",SUM(X.quantidade_solicitacao) quantidade_solicitacao")
      << QStringLiteral(",SUM(X.qtde_convertida_solicitacao) qtde_convertida_solicitacao")
      << QStringLiteral(",CAST(MAX(X.marca_solicitacao) AS varchar(60)) marca_solicitacao")
      << QStringLiteral(",X.codigo_unidade_medida")
      << QStringLiteral(",X.id_tipo_material_brc")
      << QStringLiteral(",X.desc_tipo_material_brc")
      << QStringLiteral(",CAST(MAX(uc.razao_social) AS varchar(100)) fornecedor_ultima_compra")
      << QStringLiteral(",MAX(uc.valor_ultima_compra) valor_ultima_compra")
      << QStringLiteral(",MAX(uc.data_entrada) data_ultima_compra")
      << QStringLiteral(",MAX(vencedor) vencedor")
      // Numeric also without participants, where the level below gives a plain 0.
      << QStringLiteral(",CAST(MAX(menor_valor) AS numeric) menor_valor")
      << QStringLiteral(",CAST(SUM(MAX(menor_valor)) over() AS numeric) total_menor_valor")
      << QStringLiteral(",CAST(SUM(case when X.id_tipo_material_brc is null then 0 else 1 end) OVER() AS numeric) itens_brc_rastreado");
    for (int i = 1; i <= n; ++i)
        for (const char *c : kColunas) {
            const QString nome = QLatin1String(c);
            const QString coluna = nome + QLatin1Char('_') + k(i);
            // Text columns are cast back to varchar of their stored size, for example marca_1 to
            // varchar(60); numeric ones keep MAX's type.
            const int tamanho = tamanhoTexto(nome);
            if (tamanho > 0)
                t << QStringLiteral(",CAST(MAX(") + coluna + QStringLiteral(") AS varchar(%1)) ").arg(tamanho) + coluna;
            else
                t << QStringLiteral(",MAX(") + coluna + QStringLiteral(") ") + coluna;
            // The percentage column is added only after valor_total_convertido_i, so it sits right
            // after the total it is worked out from.
            if (nome != QLatin1String("valor_total_convertido")) continue;
            const QString total = QStringLiteral("MAX(valor_total_convertido_") + k(i) + QStringLiteral(")");
            // Percentage of the total against the ideal value: null for a zero total, 0 when
            // equal, (120 - 100) x 100 / 100 = 20 above it, and -(100 - 80 x 100 / 100) = -20
            // below it.
            t << QStringLiteral(",case when (") + total + QStringLiteral(" = 0)                then null")
              << QStringLiteral("when (") + total + QStringLiteral(" = MAX(menor_valor)) then 0")
              << QStringLiteral("when (") + total + QStringLiteral(" > MAX(menor_valor)) then")
              << QStringLiteral("((") + total + QStringLiteral(" - MAX(menor_valor)) * 100) / MAX(menor_valor)")
              << QStringLiteral("when (") + total + QStringLiteral(" < MAX(menor_valor)) then")
              << QStringLiteral("( 100 - ((") + total + QStringLiteral(" * 100) / MAX(menor_valor)) ) * (-1)")
              << QStringLiteral("else 0")
              << QStringLiteral("end percentual_menor_valor_") + k(i);
        }
    // X is the request-line level and UC brings the last purchase. Grouping by the material's
    // columns folds its request lines into one row, ordered by material name.
    t << QStringLiteral("from (");
    t << NivelX(n);
    t << QStringLiteral(") X");
    t << QStringLiteral("LEFT JOIN");
    t << UltimaCompra();
    t << QStringLiteral("ON x.codigo_material = uc.codigo_material")
      << QStringLiteral("GROUP BY X.codigo_material,")
      << QStringLiteral("X.nome_material,")
      << QStringLiteral("X.codigo_unidade_medida,")
      << QStringLiteral("X.id_tipo_material_brc,")
      << QStringLiteral("X.desc_tipo_material_brc")
      << QStringLiteral("ORDER BY X.nome_material");
    return t.linhas();
}


namespace {
// Number of values compared by the latest diferencas call; reset at the start of each call and
// read back through ValoresComparados.
qint64 g_comparados = 0;
}

namespace {

// A value as the comparison writes it: kind and every digit.
QString exato(const QVariant &v)
{
    // Nulls are written as null and Decimals as their own text, so both digits and scale matter;
    // anything else is written as its QVariant type name and text.
    if (db::isNull(v)) return QStringLiteral("null");
    if (db::isDecimal(v)) return QStringLiteral("Decimal ") + v.value<db::Decimal>().toString();
    return QString::fromLatin1(v.typeName()) + QLatin1Char(' ') + v.toString();
}

QString diferencas(const db::DataSet &antes, const db::DataSet &agora, int limite, bool exatas)
{
    // Reset first, so a call that returns on a field mismatch reports 0 values compared.
    g_comparados = 0;
    QStringList d;
    // A different field count ends the comparison at once, with a single line.
    if (agora.fieldCount() != antes.fieldCount())
        return QStringLiteral("%1 fields before, %2 now").arg(antes.fieldCount()).arg(agora.fieldCount());
    // Fields are matched by position. A name difference is reported before type and size. In exact
    // mode, precision and scale are checked only when name, type and size agree. The loop stops
    // once limite lines are collected.
    for (int i = 0; i < antes.fieldCount() && d.size() < limite; ++i) {
        const db::Field *a = antes.field(i), *b = agora.field(i);
        if (b->fieldName() != a->fieldName())
            d << QStringLiteral("field %1: %2 before, %3 now").arg(i).arg(a->fieldName(), b->fieldName());
        else if (b->dataType() != a->dataType() || b->size != a->size)
            d << QStringLiteral("field %1: type %2/%3 before, %4/%5 now")
                     .arg(a->fieldName())
                     .arg(int(a->dataType()))
                     .arg(a->size)
                     .arg(int(b->dataType()))
                     .arg(b->size);
        else if (exatas && (b->precision != a->precision || b->scale != a->scale))
            d << QStringLiteral("field %1: numeric(%2,%3) before, numeric(%4,%5) now")
                     .arg(a->fieldName())
                     .arg(a->precision)
                     .arg(a->scale)
                     .arg(b->precision)
                     .arg(b->scale);
    }
    // Any field difference returns before rows are read, so values are never compared across
    // mismatched columns.
    if (!d.isEmpty()) return d.join(QLatin1Char('\n'));
    // Different row counts also end the comparison without reading any value.
    if (agora.recordCount() != antes.recordCount())
        return QStringLiteral("%1 rows before, %2 now").arg(antes.recordCount()).arg(agora.recordCount());
    // Rows and fields are walked in order and stop at limite differences, so the count of compared
    // values can fall short of rows times fields.
    for (int r = 0; r < antes.recordCount() && d.size() < limite; ++r)
        for (int i = 0; i < antes.fieldCount() && d.size() < limite; ++i) {
            const QVariant a = antes.valueAt(r, i), b = agora.valueAt(r, i);
            ++g_comparados;
            bool igual;
            // Exact mode compares the written forms, so a value must match both in kind and in
            // every digit.
            if (exatas) igual = exato(a) == exato(b);
            else if (db::isNull(a) || db::isNull(b)) igual = db::isNull(a) == db::isNull(b);
            else igual = antes.field(i)->dataType() == db::FieldType::Float ? a.toDouble() == b.toDouble() : a == b;
            if (!igual)
                d << QStringLiteral("row %1 %2: %3 before, %4 now")
                         .arg(r)
                         .arg(antes.field(i)->fieldName(), exato(a), exato(b));
        }
    // Empty when no value differed.
    return d.join(QLatin1Char('\n'));
}

} // namespace

QString DiferencasConsultas(const db::DataSet &antes, const db::DataSet &agora, int limite)
{
    // Loose mode: numeric precision and scale are ignored, and values are compared as described in
    // diferencas.
    return diferencas(antes, agora, limite, false);
}

QString DiferencasExatas(const db::DataSet &antes, const db::DataSet &agora, int limite)
{
    // Exact mode: numeric precision and scale must match, and every value is compared through its
    // written form.
    return diferencas(antes, agora, limite, true);
}

qint64 ValoresComparados()
{
    // Reflects only the most recent call to either comparison.
    return g_comparados;
}
