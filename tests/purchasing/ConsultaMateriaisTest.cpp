/*
 * Checks the purchase-quotation materials query (SqlConsultaMateriais and SqlConsultaGrupos, set
 * up on a dataset by DefineConsultaMateriais) in two ways: first its SQL text and parameter names,
 * then the rows it gives on the CotacaoTest fixture, process 2026/900 with materials 501 to 504.
 * Most fixture tests open the query through abre, move to a material with vai and read fields with
 * num and nulo. Several tests also bind the same parameters to SqlConsultaMateriaisAnterior or
 * SqlConsultaMateriaisServidor and require no difference, via DiferencasConsultas or
 * DiferencasExatas. Other tests run the item grid's fixed statements and SqlDetalhe's named
 * statements directly. Each test changes the fixture only through exec, and checks later reads
 * with scalar.
 */
#include "ConsultaMateriaisAnterior.h"
#include "CotacaoCalculo.h"
#include "CotacaoFixture.h"
#include "U_CotacaoCompraDetalhe_Sql.h"

#include <db/DataSet.h>
#include <db/Params.h>

#include <QDateTime>
#include <QSet>
#include <cmath>
#include <memory>
#include <optional>
#include <vector>

namespace {

// The 18 per-participant column stems, in result order. Participant k contributes every stem with
// "_k" appended, so the versao stem of participant 3 becomes versao_3.
const QStringList kGrupo = {
    "unidade_compra", "quantidade", "quantidade_compra", "valor_unitario", "tipo_imposto", "valor_imposto",
    "percentual_icms", "valor_acrescimo", "valor_desconto", "valor_icms_st", "valor_total",
    "valor_total_convertido", "percentual_menor_valor", "encerrada", "prazo_entrega", "marca", "vencedor",
    "versao",
};

// Builds the expected field list: the 15 fixed columns, then the groups participant by participant
// (every stem for _1, then every stem for _2, and so on). For n = 3 that is 15 + 18 × 3 = 69
// names, the same 15 + 18 × n the field counts further down assert.
QStringList colunasEsperadas(int n)
{
    QStringList c = {"codigo_material", "nome_material", "quantidade_solicitacao", "qtde_convertida_solicitacao",
                     "marca_solicitacao", "codigo_unidade_medida", "id_tipo_material_brc", "desc_tipo_material_brc",
                     "fornecedor_ultima_compra", "valor_ultima_compra", "data_ultima_compra", "vencedor",
                     "menor_valor", "total_menor_valor", "itens_brc_rastreado"};
    for (int k = 1; k <= n; ++k)
        for (const QString &g : kGrupo) c << g + '_' + QString::number(k);
    return c;
}

// Parses both statement texts and merges their parameter names into one set, so a name used in
// both statements counts once. For n = 0 the groups text is empty, so only the materials statement
// contributes.
QSet<QString> parametros(int n)
{
    QSet<QString> nomes;
    for (const QStringList &texto : {SqlConsultaMateriais(n), SqlConsultaGrupos(n)})
        for (const QString &nome : db::parseSql(texto.join('\n')).names) nomes << nome;
    return nomes;
}

// num reads a field as a double; nulo tells an SQL null apart from a 0 value, which num alone
// cannot do.
double num(db::DataSet *q, const QString &campo) { return q->fieldByName(campo)->asFloat(); }
bool nulo(db::DataSet *q, const QString &campo) { return q->fieldByName(campo)->isNull(); }

} // namespace

// With zero participants the materials statement carries a literal 0 winner and no UNION ALL,
// there is no groups statement, and only the process key is bound.
TEST(SqlConsultaMateriaisTest, WithoutParticipantsOnlyTheProcessKeyAndNoGroups)
{
    const QStringList linhas = SqlConsultaMateriais(0);
    // QStringList::contains matches a whole line, so this requires a line that is exactly ",0
    // vencedor ", trailing blank included.
    EXPECT_TRUE(linhas.contains(",0 vencedor ")) << linhas.join('\n').toStdString();
    EXPECT_FALSE(linhas.join('\n').contains("UNION ALL")) << linhas.join('\n').toStdString();
    EXPECT_TRUE(SqlConsultaGrupos(0).isEmpty());
    EXPECT_EQ(parametros(0), (QSet<QString>{"ano_processo", "numero_processo"}));
}

TEST(SqlConsultaMateriaisTest, WithParticipantsTheConversionParametersComeIn)
{
    // The same four names are required for one and for several participants. converter and
    // data_base appear only once quotes exist to convert.
    for (int n : {1, 3}) {
        EXPECT_EQ(parametros(n), (QSet<QString>{"ano_processo", "numero_processo", "converter", "data_base"})) << n;
        EXPECT_FALSE(SqlConsultaMateriais(n).join('\n').contains("::")) << n;
        EXPECT_FALSE(SqlConsultaGrupos(n).join('\n').contains("::")) << n;
    }
}

// Each line must end in a blank, so the last token of one line stays apart from the first token of
// the next however the lines are joined.
TEST(SqlConsultaMateriaisTest, EveryLineEndsWithABlank)
{
    for (const QString &l : SqlConsultaMateriais(2) + SqlConsultaGrupos(2)) EXPECT_TRUE(l.endsWith(' ')) << l.toStdString();
}

// One statement for any number of participants: its text does not grow with them, and a
// process reopened with another number runs the statement already prepared.
TEST(SqlConsultaMateriaisTest, TextIsTheSameForAnyNumberOfParticipants)
{
    // One text from 1 to 150 participants lets a prepared statement be reused when the count
    // changes. Only the zero-participant text differs.
    EXPECT_EQ(SqlConsultaMateriais(1), SqlConsultaMateriais(150));
    EXPECT_EQ(SqlConsultaGrupos(1), SqlConsultaGrupos(150));
    EXPECT_NE(SqlConsultaMateriais(0), SqlConsultaMateriais(1));
}

TEST(SqlFixosTest, LeastOfTheNonZeroTotalsListsOneParameterPerParticipant)
{
    // LEAST gets one ":valor_k" parameter per listed participant, with the commas as separate
    // lines. The callers pass only participants with a non-zero total, so a 0 never becomes the
    // ideal value.
    EXPECT_EQ(SqlMenorValor({2}), (QStringList{"select  LEAST(", ":valor_2", ") menor_valor from dual"}));
    EXPECT_EQ(SqlMenorValor({1, 3, 4}), (QStringList{"select  LEAST(", ":valor_1", ",", ":valor_3", ",", ":valor_4",
                                                     ") menor_valor from dual"}));
}

class ConsultaMateriaisTest : public CotacaoTest {
protected:
    // Opens the materials query for n participant columns on process 2026/900. converter and
    // data_base are bound only when n > 0, because the zero-participant statement has no such
    // parameters. The index date is 10 March 2026 at midnight, and converting ('S') is the
    // default.
    std::unique_ptr<db::DataSet> abre(int n, const QString &converter = QStringLiteral("S"))
    {
        auto q = std::make_unique<db::DataSet>();
        DefineConsultaMateriais(*q, n);
        q->paramByName("ano_processo").setAsInteger(2026);
        q->paramByName("numero_processo").setAsInteger(900);
        if (n > 0) {
            q->paramByName("converter").setAsString(converter);
            q->paramByName("data_base").setAsDateTime(QDateTime(QDate(2026, 3, 10), QTime(0, 0)));
        }
        q->open();
        return q;
    }
    // Moves the cursor to the row of the given material and returns whether it exists. Tests wrap
    // it in ASSERT_TRUE so that no field is read from the wrong row.
    bool vai(db::DataSet *q, int material)
    {
        return q->locate("codigo_material", {material});
    }
};

TEST_F(ConsultaMateriaisTest, ColumnsComeInOrderWithTextAsVarcharAndNumbersAsNumeric)
{
    // Covers no participants, one participant and several, because the group columns exist only
    // for n > 0.
    for (int n : {0, 1, 3}) {
        auto q = abre(n);
        QStringList nomes;
        for (int i = 0; i < q->fieldCount(); ++i) nomes << q->field(i)->fieldName();
        EXPECT_EQ(nomes, colunasEsperadas(n)) << n;
        for (const char *texto : {"nome_material", "marca_solicitacao", "fornecedor_ultima_compra"})
            EXPECT_EQ(q->fieldByName(texto)->dataType(), db::FieldType::String) << texto;
        // These must come back as Float even where every value is a whole number, such as the
        // quantities 15 and 72.
        for (const char *numero : {"menor_valor", "total_menor_valor", "itens_brc_rastreado",
                                   "quantidade_solicitacao", "qtde_convertida_solicitacao"})
            EXPECT_EQ(q->fieldByName(numero)->dataType(), db::FieldType::Float) << numero << " n=" << n;
        for (int k = 1; k <= n; ++k) {
            for (const char *texto : {"unidade_compra_", "tipo_imposto_", "marca_"})
                EXPECT_EQ(q->fieldByName(texto + QString::number(k))->dataType(), db::FieldType::String) << texto;
            for (const char *numero : {"valor_total_convertido_", "percentual_menor_valor_", "encerrada_"})
                EXPECT_EQ(q->fieldByName(numero + QString::number(k))->dataType(), db::FieldType::Float) << numero;
        }
    }
}

// With no participants, each requested material still gets exactly one row, and vencedor and
// menor_valor read 0 because there are no quotes to compare.
TEST_F(ConsultaMateriaisTest, WithoutParticipantsEveryRequestedMaterialIsListedOnce)
{
    auto q = abre(0);
    QStringList nomes;
    for (q->first(); !q->eof(); q->next()) {
        nomes << q->fieldByName("nome_material")->asString();
        EXPECT_EQ(num(q.get(), "vencedor"), 0);
        EXPECT_EQ(num(q.get(), "menor_valor"), 0);
    }
    EXPECT_EQ(nomes, (QStringList{"AAA PARAFUSO", "BBB FITA", "CCC BANDEJA", "DDD AVULSO"}));
    q->first();
    // The first row is AAA PARAFUSO, the screw, whose requested quantity is 15.
    EXPECT_EQ(num(q.get(), "quantidade_solicitacao"), 15);
    EXPECT_EQ(num(q.get(), "itens_brc_rastreado"), 1);
}

// Twelve columns for three participants: the fixed part and the three real groups fill, and groups
// 4 to 12 are padding. In the padding, valor_total reads 0 while percentual_menor_valor and
// encerrada stay null.
TEST_F(ConsultaMateriaisTest, TwelveParticipantColumnsOpenOnThreeParticipants)
{
    auto q = abre(12);
    EXPECT_EQ(q->recordCount(), 4);
    ASSERT_TRUE(vai(q.get(), 501));
    EXPECT_EQ(num(q.get(), "menor_valor"), 100);
    EXPECT_EQ(num(q.get(), "vencedor"), 2);
    EXPECT_EQ(num(q.get(), "valor_total_12"), 0);
    EXPECT_TRUE(nulo(q.get(), "percentual_menor_valor_12"));
    EXPECT_TRUE(nulo(q.get(), "encerrada_12"));
}

TEST_F(ConsultaMateriaisTest, IdealValueConvertedTotalsAndPercentagesPerMaterial)
{
    auto q = abre(3);
    ASSERT_EQ(q->recordCount(), 4);
    // total_menor_valor is the sum of every material's menor_valor, and it is repeated on every
    // row, which the loop checks again for each material.
    EXPECT_EQ(num(q.get(), "total_menor_valor"), 180);  // 100 + 50 + 30 + 0

    // One expected row. convertidos holds the converted totals of participants 1 to 3. In
    // percentuais, nullopt means the field must be null.
    struct Linha {
        int material;
        double menor;
        int vencedor;
        double convertidos[3];
        std::optional<double> percentuais[3];
    };
    // Worked case for 501: the ideal value is 100, which participant 2's 20 dollars × 5 reaches.
    // Participant 1's 120 is (120 − 100) / 100 × 100 = 20 % above it, participant 2 is 0 % above,
    // and participant 3's 0 gets no percentage.
    const Linha linhas[] = {
        // A dollar total counts 5 on the opening day; 0 has no percentage.
        {501, 100, 2, {120, 100, 0}, {20.0, 0.0, std::nullopt}},
        // GAMA has no quote row: its total reads 0.
        {502, 50, 0, {50, 60, 0}, {0.0, 20.0, std::nullopt}},
        // A negative total loses against the 0 the other quotes put in its column.
        {503, 30, 3, {0, 0, 30}, {std::nullopt, std::nullopt, 0.0}},
        // Nobody quoted: nothing to compare, every comparison falls through to 0.
        {504, 0, 0, {0, 0, 0}, {0.0, 0.0, 0.0}},
    };
    for (const Linha &l : linhas) {
        SCOPED_TRACE(l.material);
        ASSERT_TRUE(vai(q.get(), l.material));
        EXPECT_EQ(num(q.get(), "menor_valor"), l.menor);
        EXPECT_EQ(num(q.get(), "vencedor"), l.vencedor);
        EXPECT_EQ(num(q.get(), "total_menor_valor"), 180);
        EXPECT_EQ(num(q.get(), "itens_brc_rastreado"), 1);
        for (int k = 1; k <= 3; ++k) {
            const QString s = QString::number(k);
            // Material 504 has no quote row from anyone, so its converted totals are left
            // unchecked and only its percentages are compared.
            if (l.material != 504) {
                EXPECT_EQ(num(q.get(), "valor_total_convertido_" + s), l.convertidos[k - 1]) << k;
            }
            const auto &p = l.percentuais[k - 1];
            // Nullness is checked before the value, because num would read a null as a number. The
            // value is compared within 1e-9 because percentages come from a division.
            EXPECT_EQ(nulo(q.get(), "percentual_menor_valor_" + s), !p.has_value()) << k;
            if (p) {
                EXPECT_NEAR(num(q.get(), "percentual_menor_valor_" + s), *p, 1e-9) << k;
            }
        }
    }
}

// The groups, request and last-purchase columns of the three fixture materials, read with all
// three participant columns open.
TEST_F(ConsultaMateriaisTest, ParticipantGroupsRequestsAndLastPurchase)
{
    auto q = abre(3);
    ASSERT_TRUE(vai(q.get(), 501));
    EXPECT_EQ(num(q.get(), "quantidade_solicitacao"), 15);
    EXPECT_EQ(num(q.get(), "qtde_convertida_solicitacao"), 15);
    EXPECT_EQ(q->fieldByName("marca_solicitacao")->asString(), "MARCA B");
    EXPECT_EQ(q->fieldByName("tipo_imposto_1")->asString(), "%");
    EXPECT_EQ(q->fieldByName("tipo_imposto_2")->asString(), "$");
    EXPECT_EQ(num(q.get(), "valor_total_2"), 20);
    EXPECT_EQ(q->fieldByName("marca_1")->asString(), "FORTE");
    EXPECT_EQ(num(q.get(), "encerrada_1"), 0);
    EXPECT_EQ(num(q.get(), "encerrada_2"), 1);
    EXPECT_EQ(num(q.get(), "vencedor_2"), 1);
    EXPECT_EQ(num(q.get(), "prazo_entrega_2"), 30);
    // The latest note is GAMA's; its quantity 0 counts as 1.
    EXPECT_EQ(q->fieldByName("fornecedor_ultima_compra")->asString(), "GAMA");
    EXPECT_EQ(num(q.get(), "valor_ultima_compra"), 7);
    EXPECT_EQ(q->fieldByName("data_ultima_compra")->asDateTime(), QDateTime(QDate(2026, 2, 1), QTime(0, 0)));
    EXPECT_TRUE(nulo(q.get(), "id_tipo_material_brc"));

    ASSERT_TRUE(vai(q.get(), 502));
    // 72 asked in boxes of 36.
    EXPECT_EQ(num(q.get(), "quantidade_solicitacao"), 72);
    // 72 requested units in boxes of 36 give 72 / 36 = 2 boxes.
    EXPECT_EQ(num(q.get(), "qtde_convertida_solicitacao"), 2);
    EXPECT_EQ(q->fieldByName("unidade_compra_1")->asString(), "CX");
    // Participant 3 quoted nothing for 502, so its text and encerrada columns are null while
    // valor_total reads 0.
    EXPECT_TRUE(nulo(q.get(), "unidade_compra_3"));
    EXPECT_TRUE(nulo(q.get(), "encerrada_3"));
    EXPECT_EQ(num(q.get(), "valor_total_3"), 0);
    // Two notes on the latest day: the greater number, BETA's, 30 for 2.
    EXPECT_EQ(q->fieldByName("fornecedor_ultima_compra")->asString(), "BETA");
    // 30 for 2 units gives the unit value 30 / 2 = 15.
    EXPECT_EQ(num(q.get(), "valor_ultima_compra"), 15);

    ASSERT_TRUE(vai(q.get(), 503));
    EXPECT_EQ(q->fieldByName("desc_tipo_material_brc")->asString(), "EMBALAGEM");
    // The latest note is from a supplier that does not take part.
    EXPECT_TRUE(nulo(q.get(), "fornecedor_ultima_compra"));
    EXPECT_TRUE(nulo(q.get(), "valor_ultima_compra"));

    // For the material nobody quoted, even participant 1's valor_total is null, unlike a padding
    // group, which reads 0.
    ASSERT_TRUE(vai(q.get(), 504));
    EXPECT_TRUE(nulo(q.get(), "valor_total_1"));
    EXPECT_TRUE(nulo(q.get(), "encerrada_1"));
}

TEST_F(ConsultaMateriaisTest, AMaterialListedTwiceOnItsLatestNoteCountsItsRequestsOnce)
{
    // BETA's latest note lists the tape a second time, and the screw's note of GAMA too.
    exec("insert into norta_mat.item_entrada (sequencial_nota_entrada, codigo_material, quantidade, "
         "quantidade_conversao, valor_total) values (4, 502, 2, 2, 34), (2, 501, 1, 1, 5)");
    // Checked without participants and with three, because the request and last-purchase columns
    // are built on both paths.
    for (int n : {0, 3}) {
        SCOPED_TRACE(n);
        auto q = abre(n);
        EXPECT_EQ(q->recordCount(), 4);
        ASSERT_TRUE(vai(q.get(), 502));
        // The duplicate lines on the note must not double the request. 72 requested and 2
        // converted stay as before, and the row count stays 4.
        EXPECT_EQ(num(q.get(), "quantidade_solicitacao"), 72);
        EXPECT_EQ(num(q.get(), "qtde_convertida_solicitacao"), 2);
        EXPECT_EQ(q->fieldByName("fornecedor_ultima_compra")->asString(), "BETA");
        // Note 4 now holds 30 for 2 units (15 each) and 34 for 2 units (17 each). The larger unit
        // value, 17, is the one shown.
        EXPECT_EQ(num(q.get(), "valor_ultima_compra"), 17);  // the dearer line, as a single row shows it
        ASSERT_TRUE(vai(q.get(), 501));
        EXPECT_EQ(num(q.get(), "quantidade_solicitacao"), 15);
        EXPECT_EQ(num(q.get(), "qtde_convertida_solicitacao"), 15);
    }
}

// With converter 'N', participant 2's 20 dollars stays 20 and becomes the lowest for 501, so
// participant 1's 120 is (120 − 20) / 20 × 100 = 500 % above it. For 502, participant 2's 12 (60
// once converted) becomes the minimum, which gives 20 + 12 + 30 = 62 in all.
TEST_F(ConsultaMateriaisTest, WithoutConversionTotalsAreComparedAsTyped)
{
    auto q = abre(3, QStringLiteral("N"));
    ASSERT_TRUE(vai(q.get(), 501));
    EXPECT_EQ(num(q.get(), "valor_total_convertido_2"), 20);
    EXPECT_EQ(num(q.get(), "menor_valor"), 20);
    EXPECT_EQ(num(q.get(), "percentual_menor_valor_1"), 500);
    EXPECT_EQ(num(q.get(), "total_menor_valor"), 20 + 12 + 30);
}

// The fixed statements of the item grid, run on the fixture.
TEST_F(ConsultaMateriaisTest, FixedStatementsOfTheItemGridRun)
{
    db::DataSet q;
    // Material 502 has a conversion for CX but none for UN, so the same statement finds one row
    // and then none.
    q.SQL().setLines(SqlConversaoUnidade());
    q.paramByName("CODIGO_MATERIAL").setAsInteger(502);
    q.paramByName("UNIDADE_MEDIDA_CONVERSAO").setAsString("CX");
    q.open();
    EXPECT_EQ(q.recordCount(), 1);
    q.close();
    q.paramByName("UNIDADE_MEDIDA_CONVERSAO").setAsString("UN");
    q.open();
    EXPECT_TRUE(q.isEmpty());
    q.close();

    struct Caso { int material; const char *unidade; double quantidade, convertida; };
    // Quantity conversion cases: 2 CX of 502 gives 72; 3.456 RL gives 3.46; and 501 with no unit
    // gives back the quantity unchanged.
    for (const Caso &c : {Caso{502, "CX", 2, 72}, Caso{502, "RL", 3.456, 3.46}, Caso{501, nullptr, 5, 5}}) {
        q.SQL().setLines(SqlQuantidadeConvertida());
        q.paramByName("codigo_material").setAsInteger(c.material);
        if (c.unidade) q.paramByName("unidade_medida").setAsString(c.unidade);
        else q.paramByName("unidade_medida").clear();
        q.paramByName("quantidade").setAsFloat(c.quantidade);
        q.open();
        EXPECT_EQ(q.fieldByName("quantidade_convertida")->asFloat(), c.convertida) << c.material;
        q.close();
    }

    // Currency 2's index on 10 March is 5 when converting. With 'N' the statement gives 1, which
    // leaves totals as typed.
    q.SQL().setLines(SqlValorIndice());
    q.paramByName("codigo_moeda").setAsInteger(2);
    q.paramByName("data_base").setAsDateTime(QDateTime(QDate(2026, 3, 10), QTime(0, 0)));
    for (auto [converter, indice] : {std::pair{"S", 5.0}, std::pair{"N", 1.0}}) {
        q.paramByName("converter").setAsString(converter);
        q.open();
        EXPECT_EQ(q.fieldByName("valor_indice")->asFloat(), indice) << converter;
        q.close();
    }

    // Only participants 1 and 3 are listed, so only valor_1 and valor_3 exist: LEAST(80, 100) =
    // 80.
    q.SQL().setLines(SqlMenorValor({1, 3}));
    q.paramByName("valor_1").setAsFloat(80);
    q.paramByName("valor_3").setAsFloat(100);
    q.open();
    EXPECT_EQ(q.fieldByName("menor_valor")->asFloat(), 80);
    q.close();

    // Sums participant 1's stored quote totals. The negative total is subtracted as stored, not
    // raised to 0: 120 + 50 − 10 = 160.
    q.SQL().setLines(SqlTotalItensFornecedor());
    q.paramByName("id_cotacao_compra_fornecedor").setValue(idParticipante(1));
    q.open();
    EXPECT_EQ(q.fieldByName("total_itens")->asFloat(), 120 + 50 - 10);
    q.close();

    // Every quote row gets a justification first, so that the clearing statement's scope shows.
    // Clearing for participant 2 and material 501 must touch exactly one row, leaving exactly one
    // row fully null.
    exec("update norta_mat.cotacao_compra_material set justificativa_quantidade = 'QUANTIDADE MAIOR', "
         "data_justificativa_qtd = LOCALTIMESTAMP(0), usuario_justificativa_qtd = 'X'");
    q.SQL().setLines(SqlLimpaJustificativaQuantidade());
    q.paramByName("id_cotacao_compra_fornecedor").setValue(idParticipante(2));
    q.paramByName("codigo_material").setAsInteger(501);
    q.execSQL();
    EXPECT_EQ(q.rowsAffected(), 1);
    EXPECT_EQ(scalar("select count(*) from norta_mat.cotacao_compra_material where justificativa_quantidade is null "
                     "and data_justificativa_qtd is null and usuario_justificativa_qtd is null").toInt(), 1);

    // The write statement is opened rather than executed because it returns the new versao. When
    // the bound versao does not match the stored one, it returns no row and writes nothing.
    q.SQL().setLines(SqlGravaItemFornecedor());
    const QVariantMap valores = {{"quantidade", 12.0}, {"quantidade_compra", 1.0}, {"valor_unitario", 2.5},
                                 {"codigo_unidade_medida", "CX"}, {"valor_imposto", 5.0}, {"percentual_icms", 18.0},
                                 {"tipo_imposto", "V"}, {"valor_total", 25.5}, {"prazo_entrega", 9.0},
                                 {"marca", "NOVA"}, {"valor_acrescimo", 1.0}, {"valor_desconto", 0.5},
                                 {"valor_icms_st", 0.0}, {"codigo_material", 502.0}};
    // Binds each entry of the map under its own name. QVariantMap iterates in key order, which
    // does not matter here because every parameter is bound by name.
    for (auto it = valores.begin(); it != valores.end(); ++it) q.paramByName(it.key()).setValue(it.value());
    q.paramByName("id_cotacao_compra_fornecedor").setValue(idParticipante(1));
    const QString versao = QStringLiteral("select versao from norta_mat.cotacao_compra_material "
                                          "where codigo_material = 502 and id_cotacao_compra_fornecedor = ")
                           + idParticipante(1).toString();
    const int lida = scalar(versao).toInt();
    // A version other than the stored one (another user wrote meanwhile) writes nothing.
    q.paramByName("versao").setAsInteger(lida + 1);
    q.open();
    EXPECT_TRUE(q.isEmpty());
    q.close();
    q.paramByName("versao").setAsInteger(lida);
    q.open();
    ASSERT_EQ(q.recordCount(), 1);
    EXPECT_EQ(q.fieldByName("versao")->asInteger(), lida + 1);
    EXPECT_EQ(scalar(versao).toInt(), lida + 1);
    q.close();
    // Reads the row back as one delimited string, to show that every bound value reached its own
    // column.
    EXPECT_EQ(scalar("select concat_ws('|', quantidade, quantidade_compra, valor_unitario, codigo_unidade_medida, "
                     "valor_imposto, percentual_icms, tipo_imposto, valor_total, prazo_entrega, marca, "
                     "valor_acrescimo, valor_desconto, valor_icms_st) from norta_mat.cotacao_compra_material "
                     "where codigo_material = 502 and id_cotacao_compra_fornecedor = " +
                     idParticipante(1).toString()).toString(),
              "12|1|2.5|CX|5|18|V|25.5|9|NOVA|1|0.5|0");
    // A justification alone leaves the version; a value changed by anyone moves it on.
    exec("update norta_mat.cotacao_compra_material set justificativa_quantidade = 'X' where codigo_material = 502");
    EXPECT_EQ(scalar(versao).toInt(), lida + 1);
    exec("update norta_mat.cotacao_compra_material set marca = 'OUTRA' where codigo_material = 502");
    EXPECT_EQ(scalar(versao).toInt(), lida + 2);

    // A contract for supplier 2 in company 1, valid until the end of 2026, with an item for 501.
    // Participant 2's quote row of 501 is then linked to that item.
    exec("insert into norta_mat.contrato_fornecedor (id_contrato_fornecedor, codigo_fornecedor, codigo_empresa, "
         "data_validade) values (1, 2, 1, '2026-12-31')");
    exec("insert into norta_mat.contrato_fornecedor_item (id_contrato_fornecedor_item, id_contrato_fornecedor, "
         "codigo_material, valor_unitario) values (1, 1, 501, 1.3333)");
    exec("update norta_mat.cotacao_compra_material set id_contrato_fornecedor_item = 1 where codigo_material = 501 "
         "and id_cotacao_compra_fornecedor = " + idParticipante(2).toString());
    q.SQL().setLines(SqlItemContrato());
    q.paramByName("CODIGO_EMPRESA").setAsInteger(1);
    // Cases (supplier, material, expected rows): only supplier 2 with 501 finds the item. Supplier
    // 1, or material 503, finds none.
    for (auto [fornecedor, material, linhas] : {std::tuple{2, 501, 1}, std::tuple{1, 501, 0}, std::tuple{2, 503, 0}}) {
        q.paramByName("CODIGO_MATERIAL").setAsInteger(material);
        q.paramByName("CODIGO_FORNECEDOR").setAsInteger(fornecedor);
        q.open();
        EXPECT_EQ(q.recordCount(), linhas) << fornecedor << "/" << material;
        q.close();
    }
}

namespace {

// An empty difference text means that fields and values match. ValoresComparados must be positive
// so that two empty results cannot pass unnoticed.
void confereIguais(db::DataSet &antes, db::DataSet &agora, const std::string &caso)
{
    EXPECT_EQ(DiferencasConsultas(antes, agora).toStdString(), "") << caso;
    EXPECT_GT(ValoresComparados(), 0) << caso;
}

// The former single statement for n participants, run with the present query's parameters,
// gives the same fields and values.
void confereComAnterior(db::DataSet &agora, int n, const std::string &caso)
{
    // Runs SqlConsultaMateriaisAnterior's statement with n participant columns next to the open
    // query, which is then handed to confereIguais.
    db::DataSet antes;
    antes.SQL().setLines(SqlConsultaMateriaisAnterior(n));
    // Copies every parameter of the present query by name, along with its declared type, so the
    // other statement sees the same values, including a null.
    for (const db::Param &p : agora.params()) antes.paramByName(p.name()).setTyped(p.value(), p.dataType());
    antes.open();
    confereIguais(antes, agora, caso);
}

} // namespace

// The former single statement and the present statement give the same fields and values, for
// fewer, as many and more columns than participants, with and without currency conversion.
// Besides the fixture's cases: a material quoted by one participant only, negatively; a quote
// without a total; requests in another unit; a winner among several for one material.
TEST_F(ConsultaMateriaisTest, SameFieldsAndValuesAsTheFormerStatement)
{
    // Extra cases: 505, requested once and quoted only by participant 2 at −5.5; 506, which shares
    // its name with the screw, with a winner among two quotes, one of them without a total; and
    // 502 requested a second time, as 36 RL.
    exec("insert into norta_mat.material (codigo_material, nome, codigo_unidade_medida) values "
         "(505, 'EEE SOLO', 'UN'), (506, 'AAA PARAFUSO', 'UN')");
    exec("insert into norta_mat.solicitacao_compra (ano_solicitacao, numero_solicitacao, codigo_empresa, "
         "codigo_material, quantidade, codigo_unidade_medida, aprovado, ano_processo, numero_processo) values "
         "(2026, 6, 1, 505, 3, 'UN', 'S', 2026, 900), (2026, 7, 1, 506, 2, 'UN', 'S', 2026, 900), "
         "(2026, 8, 1, 502, 36, 'RL', 'S', 2026, 900)");
    exec("insert into norta_mat.cotacao_compra_material (id_cotacao_compra_fornecedor, codigo_material, "
         "quantidade, valor_total, vencedor) select cf.id_cotacao_compra_fornecedor, v.m, 1, v.total, v.venc "
         "from norta_mat.cotacao_compra_fornecedor cf join (values (2, 505, -5.5, 0), (1, 506, null, 1), "
         "(3, 506, 7.25, 1)) v(ordem, m, total, venc) on v.ordem = cf.ordem");
    // Column counts 0, 1, 2, 3, 5 and 12 cover no participants, fewer columns than the fixture's
    // three, exactly three, and more, each with and without conversion.
    for (const char *converter : {"S", "N"})
        for (int n : {0, 1, 2, 3, 5, 12}) {
            auto agora = abre(n, QString::fromLatin1(converter));
            confereComAnterior(*agora, n, "n=" + std::to_string(n) + " converter=" + converter);
        }
}

// A latest note whose supplier changes: the screw's note goes from GAMA to a supplier that
// does not take part (no last purchase), the tray's from that supplier to GAMA (now shown), as
// the former statement, which reads the notes themselves, has it.
TEST_F(ConsultaMateriaisTest, TheLastPurchaseFollowsALatestNoteWhoseSupplierChanges)
{
    // Note 2 moves to supplier 9, who does not take part, and note 6 moves to supplier 3. The
    // screw then loses its last purchase and the tray gains GAMA's note of 10 January, valued at
    // 9.
    exec("update norta_mat.nota_entrada set codigo_fornecedor = 9 where sequencial_nota_entrada = 2");
    exec("update norta_mat.nota_entrada set codigo_fornecedor = 3 where sequencial_nota_entrada = 6");
    auto q = abre(3);
    ASSERT_TRUE(vai(q.get(), 501));
    EXPECT_TRUE(nulo(q.get(), "fornecedor_ultima_compra"));
    EXPECT_TRUE(nulo(q.get(), "valor_ultima_compra"));
    EXPECT_TRUE(nulo(q.get(), "data_ultima_compra"));
    ASSERT_TRUE(vai(q.get(), 503));
    EXPECT_EQ(q->fieldByName("fornecedor_ultima_compra")->asString(), "GAMA");
    EXPECT_EQ(num(q.get(), "valor_ultima_compra"), 9);
    EXPECT_EQ(q->fieldByName("data_ultima_compra")->asDateTime(), QDateTime(QDate(2026, 1, 10), QTime(0, 0)));
    confereComAnterior(*q, 3, "n=3");
}

// Totals are converted ('S') when the participants quote in more than one currency, and also
// when the process has no participant; one currency, whoever quotes in it, needs none ('N').
TEST_F(ConsultaMateriaisTest, ConversionIsAskedForWhenTheParticipantsQuoteInMoreThanOneCurrency)
{
    // The fixture process's id, bound to every case.
    const QVariant processo =
        scalar("select id_cotacao_compra from norta_mat.cotacao_compra where ano_processo = 2026 and numero_processo = 900");
    struct Caso {
        const char *mudanca, *esperado;
    } casos[] = {
        {nullptr, "S"},  // 1, 2 and 1
        {"update norta_mat.cotacao_compra_fornecedor set codigo_moeda = 2 where ordem <> 2", "N"},
        {"delete from norta_mat.cotacao_compra_fornecedor where ordem <> 2", "N"},
        {"delete from norta_mat.cotacao_compra_fornecedor", "S"},
    };
    db::DataSet q;
    q.SQL().setLines(SqlDetalhe(QStringLiteral("Q_VerificaConversao")));
    // The changes accumulate: each case runs on the rows left by the one before. Quote rows are
    // deleted before each change, and the first case runs on the untouched fixture.
    for (const Caso &c : casos) {
        if (c.mudanca) {
            exec("delete from norta_mat.cotacao_compra_material");
            exec(c.mudanca);
        }
        q.paramByName("id_cotacao_compra").setValue(processo);
        q.open();
        // The currencies are 1, 2 and 1, so the first case converts. All participants on currency
        // 2, or a single remaining participant, do not convert. With no participant left, the
        // statement converts again.
        EXPECT_EQ(q.fieldByName("converter")->asString(), c.esperado) << (c.mudanca ? c.mudanca : "fixture");
        q.close();
    }
}

// A participant's row names its delivery place and payment term (empty when it chose none), its
// supplier by trade name or else company name, its salesman with the phone, its discount and
// surcharge as percent or amount, and its proposal's form (web unless set).
TEST_F(ConsultaMateriaisTest, AParticipantsRowNamesItsTermsSupplierAndSalesman)
{
    // Participant 1 gets delivery place 10, condition 71, a percent discount, an amount surcharge
    // and form 'E'. Participant 3 gets condition 72. Suppliers 1 and 3 get phones, and supplier 1
    // also gets a trade name and a salesman.
    exec("insert into norta_mat.condicao_pagamento_compra (id_condicao_pagamento_compra, descricao) "
         "values (71, '30/60 DIAS'), (72, 'A VISTA')");
    exec("update norta_mat.fornecedor set nome_fantasia = 'ALFA PARAFUSOS', nome_vendedor = 'JOAO', "
         "fone = '(11) 5555-0001' where codigo_fornecedor = 1");
    exec("update norta_mat.fornecedor set fone = '(11) 5555-0003' where codigo_fornecedor = 3");
    exec("update norta_mat.cotacao_compra_fornecedor set sequencial_local_entrega = 10, id_condicao_pagamento_compra = 71, "
         "tipo_desconto = 'P', tipo_acrescimo = 'V', formato_envio = 'E' where ordem = 1");
    exec("update norta_mat.cotacao_compra_fornecedor set tipo_desconto = 'V', tipo_acrescimo = 'P' where ordem = 2");
    exec("update norta_mat.cotacao_compra_fornecedor set id_condicao_pagamento_compra = 72, tipo_desconto = 'V', "
         "tipo_acrescimo = 'V' where ordem = 3");
    // Expected texts per participant order. nullptr means the field must be null: BETA has neither
    // a salesman nor a phone, and leaves place and condition unset.
    struct Caso {
        int ordem;
        const char *fornecedor, *vendedor, *local, *condicao, *desconto, *acrescimo, *envio;
    } casos[] = {
        {1, "ALFA PARAFUSOS", "JOAO - (11) 5555-0001", "ALMOXARIFADO", "30/60 DIAS", "%", "$", "E"},
        {2, "BETA", nullptr, nullptr, nullptr, "$", "%", "W"},
        {3, "GAMA", "(11) 5555-0003", nullptr, "A VISTA", "$", "$", "W"},
    };
    db::DataSet q;
    q.SQL().setLines(SqlDetalhe(QStringLiteral("Q_Fornecedor")));
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.ordem);
        // The process key and order are bound as floats for this statement.
        q.paramByName("ano_processo").setAsFloat(2026);
        q.paramByName("numero_processo").setAsFloat(900);
        q.paramByName("ordem").setAsFloat(c.ordem);
        q.open();
        ASSERT_EQ(q.recordCount(), 1);
        const std::pair<const char *, const char *> campos[] = {
            {"razao_social_fornecedor", c.fornecedor}, {"Vendedor", c.vendedor},
            {"descricao_local", c.local}, {"descricao_condicao_pagamento", c.condicao},
            {"descricao_tipo_desconto", c.desconto}, {"descricao_tipo_acrescimo", c.acrescimo},
            {"tipo_envio_proposta", c.envio}};
        for (auto [campo, esperado] : campos) {
            if (esperado) {
                EXPECT_EQ(q.fieldByName(campo)->asString(), QString::fromUtf8(esperado)) << campo;
            } else {
                EXPECT_TRUE(nulo(&q, campo)) << campo;
            }
        }
        q.close();
    }
}

// The company's purchasing parameters describe how an order's delivery time is counted.
TEST_F(ConsultaMateriaisTest, TheParametersDescribeHowDeliveryTimeIsCounted)
{
    // A null method and 'E' both count from the emission date; 'A' counts from approval and 'V'
    // from sending.
    const std::pair<const char *, const char *> casos[] = {
        {nullptr, "dias a contar da Data Emissão da O.C."},
        {"E", "dias a contar da Data Emissão da O.C."},
        {"A", "dias a contar da Data Aprovação da O.C."},
        {"V", "dias a contar da Data Envio da O.C."},
    };
    // Adds company 1's parameter row only when it is missing, so that the update in the loop
    // always has a row to change.
    exec("insert into norta_mat.parametro_materiais (codigo_empresa) select 1 "
         "where not exists (select 1 from norta_mat.parametro_materiais where codigo_empresa = 1)");
    db::DataSet q;
    q.SQL().setLines(SqlDetalhe(QStringLiteral("Q_Parametros")));
    for (auto [metodo, descricao] : casos) {
        // A method is written as a quoted letter, while a missing method becomes the SQL literal
        // null.
        exec(QStringLiteral("update norta_mat.parametro_materiais set metodo_calc_prazo_entrega_oc = %1 where codigo_empresa = 1")
                 .arg(metodo ? QStringLiteral("'%1'").arg(QLatin1String(metodo)) : QStringLiteral("null")));
        q.paramByName("CODIGO_EMPRESA").setAsInteger(1);
        q.open();
        ASSERT_EQ(q.recordCount(), 1);
        EXPECT_EQ(q.fieldByName("descricao_prazo_entrega")->asString(), QString::fromUtf8(descricao)) << (metodo ? metodo : "null");
        q.close();
    }
}

// A latest note whose supplier takes part but quoted nothing of the material shows no last
// purchase; once that participant quotes it, the note shows.
TEST_F(ConsultaMateriaisTest, TheLastPurchaseNeedsTheParticipantsQuoteOfTheMaterial)
{
    // Note 7 from supplier 2 is entered on 2 March with 4 units of 504 for 10. It is the latest
    // note, but participant 2 has not quoted 504.
    exec("insert into norta_mat.nota_entrada (sequencial_nota_entrada, codigo_empresa, codigo_fornecedor, "
         "nota_entrada, data_emissao, data_entrada) values (7, 1, 2, 17, '2026-03-01', '2026-03-02')");
    exec("insert into norta_mat.item_entrada (sequencial_nota_entrada, codigo_material, quantidade, "
         "quantidade_conversao, valor_total) values (7, 504, 4, 4, 10)");
    {
        auto q = abre(3);
        ASSERT_TRUE(vai(q.get(), 504));
        EXPECT_TRUE(nulo(q.get(), "fornecedor_ultima_compra"));
        EXPECT_TRUE(nulo(q.get(), "valor_ultima_compra"));
        EXPECT_TRUE(nulo(q.get(), "data_ultima_compra"));
    }
    // Once participant 2 quotes 504, the note shows: BETA, 10 / 4 = 2.5 per unit, dated by the
    // note's entry day, 2 March, not its emission day.
    exec("insert into norta_mat.cotacao_compra_material (id_cotacao_compra_fornecedor, codigo_material, "
         "codigo_unidade_medida, quantidade, valor_total) "
         "select id_cotacao_compra_fornecedor, 504, 'UN', 1, 3 from norta_mat.cotacao_compra_fornecedor where ordem = 2");
    auto q = abre(3);
    ASSERT_TRUE(vai(q.get(), 504));
    EXPECT_EQ(q->fieldByName("fornecedor_ultima_compra")->asString(), "BETA");
    EXPECT_EQ(num(q.get(), "valor_ultima_compra"), 2.5);
    EXPECT_EQ(q->fieldByName("data_ultima_compra")->asDateTime(), QDateTime(QDate(2026, 3, 2), QTime(0, 0)));
    confereComAnterior(*q, 3, "n=3");
}

// What the dataset works out from the stored quotes is what the server worked out, digit for
// digit and kind for kind: the greater-of-zero figures, the converted totals (rounded half away
// from zero), the percentages with the server division's digits, the ideal value and winner,
// and the columns of a participant without a quote; for fewer, as many and more columns than
// participants, converting and not.
TEST_F(ConsultaMateriaisTest, SameValuesDigitForDigitAsWhenTheServerWorkedThemOut)
{
    // An index with decimals, so that the converted totals round.
    exec("update norta_fin.indice_valor set valor = 5.12345 where data = '2026-03-01'");
    // Materials 505 to 511 each carry one edge case of the server-side calculation, each with one
    // approved request of one unit in process 2026/900.
    exec("insert into norta_mat.material (codigo_material, nome, codigo_unidade_medida) values "
         "(505, 'EEE SOLO', 'UN'), (506, 'FFF DOIS', 'UN'), (507, 'GGG TERCOS', 'UN'), (508, 'HHH MEIO', 'UN'), "
         "(509, 'III NEGATIVOS', 'UN'), (510, 'JJJ ZEROS', 'UN'), (511, 'KKK DECIMAIS', 'UN')");
    exec("insert into norta_mat.solicitacao_compra (ano_solicitacao, numero_solicitacao, codigo_empresa, "
         "codigo_material, quantidade, codigo_unidade_medida, aprovado, ano_processo, numero_processo) "
         "select 2026, 100 + m, 1, m, 1, 'UN', 'S', 2026, 900 from generate_series(505, 511) m");
    // (participant, material, total, winner, tax type, delivery, quantity)
    exec("insert into norta_mat.cotacao_compra_material (id_cotacao_compra_fornecedor, codigo_material, "
         "valor_total, vencedor, tipo_imposto, prazo_entrega, quantidade) "
         "select cf.id_cotacao_compra_fornecedor, v.m, v.total, v.venc, v.t, v.prazo, v.q "
         "from norta_mat.cotacao_compra_fornecedor cf join (values "
         // one quote only, negative: it counts as it is
         "(2, 505, -5.5, 0, 'P', -3, -1), "
         // two winners; a quote without a total, tax type or delivery
         "(1, 506, null, 1, null, null, null), (3, 506, 7.25, 1, 'V', 2, 1.000), "
         // thirds: percentages of many digits, above and below the ideal value
         "(1, 507, 3, 0, 'P', 1, 3), (2, 507, 1, 0, 'P', 1, 3), (3, 507, 7.0001, 0, 'P', 1, 3), "
         // a converted half cent, each way
         "(2, 508, 0.003, 0, 'P', 0, 1), (1, 508, 0.02, 0, 'P', 0, 1), (3, 508, 0.010, 0, 'P', 0, 1), "
         // every total negative or zero
         "(1, 509, -1, 0, 'P', 0, -2), (2, 509, -0.003, 0, 'P', 0, -2), (3, 509, 0, 0, 'P', 0, 0), "
         "(1, 510, 0.00, 0, 'P', 0, 0), (3, 510, 0, 0, 'P', 0, 0), "
         // more decimals than the quotient's 16 digits: the dividend's scale is the quotient's
         "(1, 511, 3.000000000000000000010, 0, 'P', 0, 1), (2, 511, 1, 0, 'P', 0, 1), "
         "(3, 511, 1.5, 0, 'P', 0, 1)) "
         "v(ordem, m, total, venc, t, prazo, q) on v.ordem = cf.ordem");
    // n starts at 1 because the server version is read in participant groups. 12 columns against 3
    // participants also checks the padding groups.
    for (const char *converter : {"S", "N"})
        for (int n : {1, 2, 3, 5, 12}) {
            const std::string caso = "n=" + std::to_string(n) + " converter=" + converter;
            auto agora = abre(n, QString::fromLatin1(converter));
            db::DataSet antes;
            // The server-computed statement is read grouped on its column k into n groups, so that
            // its rows line up with the present query's wide rows.
            antes.SQL().setLines(SqlConsultaMateriaisServidor(n));
            antes.setGroupColumn(QStringLiteral("k"));
            antes.setGroupCount(n);
            for (const db::Param &p : agora->params()) antes.paramByName(p.name()).setTyped(p.value(), p.dataType());
            antes.open();
            // Exact comparison: digits, scale and kind must all match, not only the numeric value.
            EXPECT_EQ(DiferencasExatas(antes, *agora).toStdString(), "") << caso;
            // Every cell must be compared: rows × fields of the present query. The fixture's 4
            // materials plus 505 to 511 give 11 rows.
            EXPECT_EQ(ValoresComparados(), qint64(agora->recordCount()) * agora->fieldCount()) << caso;
            EXPECT_EQ(agora->recordCount(), 11) << caso;
        }
}

// The participants' currency index at the opening date (10 March), as the server's function
// gives it: the latest value on or before the date, else the first value, else 1, and none
// without a date (where others quoted, a missing total reads 0); the dollar participant's
// converted totals and every other value the same, digit for digit, as the statement that
// calls the function.
TEST_F(ConsultaMateriaisTest, CurrencyIndexAtTheOpeningDateAsTheServerFunctionGivesIt)
{
    // One index history for currency 2. semData clears data_base after binding. total501 is
    // participant 2's 20 after conversion.
    struct Caso {
        const char *nome, *valores;  // the dollar's values, as "(date, value), ..."; empty: none
        bool semData;
        double total501;  // participant 2's converted 20 on material 501
    };
    // The total501 numbers: the latest value on or before 10 March is 5.25, giving 105; on the
    // date itself it is 4.125, giving 82.5; with only later values, the first one, 3.333, gives
    // 66.66; with no values, 1 gives 20; and with no date, 0.
    const Caso casos[] = {
        {"before and after", "('2026-03-01', 5.5), ('2026-03-09', 5.25), ('2026-03-11', 7)", false, 105},
        {"on the date", "('2026-03-09', 5.25), ('2026-03-10', 4.125)", false, 82.5},
        {"only after", "('2026-03-12', 3.333), ('2026-04-01', 9)", false, 66.66},
        {"none", "", false, 20},
        {"no date", "('2026-03-01', 5.5)", true, 0},
    };
    for (const Caso &c : casos) {
        // Currency 2's values are deleted before each case so that histories never mix.
        exec("delete from norta_fin.indice_valor where codigo_indice = 2");
        if (*c.valores)
            exec(QStringLiteral("insert into norta_fin.indice_valor (codigo_indice, data, valor) "
                                "select 2, CAST(d AS timestamp), v from (values %1) x(d, v)")
                     .arg(QLatin1String(c.valores)));
        auto agora = std::make_unique<db::DataSet>();
        DefineConsultaMateriais(*agora, 3);
        agora->paramByName("ano_processo").setAsInteger(2026);
        agora->paramByName("numero_processo").setAsInteger(900);
        agora->paramByName("converter").setAsString(QStringLiteral("S"));
        agora->paramByName("data_base").setAsDateTime(QDateTime(QDate(2026, 3, 10), QTime(0, 0)));
        // data_base is bound first and then cleared, so the parameter exists and carries a null.
        if (c.semData) agora->paramByName("data_base").clear();
        agora->open();
        db::DataSet antes;
        antes.SQL().setLines(SqlConsultaMateriaisServidor(3));
        antes.setGroupColumn(QStringLiteral("k"));
        antes.setGroupCount(3);
        for (const db::Param &p : agora->params()) antes.paramByName(p.name()).setTyped(p.value(), p.dataType());
        // Both statements use the same parameters, so a mismatch in the index rule shows up as a
        // cell difference.
        antes.open();
        EXPECT_EQ(DiferencasExatas(antes, *agora).toStdString(), "") << c.nome;
        ASSERT_TRUE(vai(agora.get(), 501)) << c.nome;
        EXPECT_DOUBLE_EQ(num(agora.get(), "valor_total_convertido_2"), c.total501) << c.nome;
    }
}

// A post reads each currency's index with the function's rule written out: the same value,
// digit for digit, as norta_fin.valor_indice gives, and 1 without conversion.
TEST_F(ConsultaMateriaisTest, PostingsCurrencyIndexAsTheServerFunctionGivesIt)
{
    // The histories match those of the dataset test, but some are written with different scales
    // and times, such as 5.2500 and an explicit midnight.
    struct Caso {
        const char *nome, *valores;  // the dollar's values, as "(date, value), ..."; empty: none
    };
    const Caso casos[] = {
        {"before and after", "('2026-03-01', 5.5), ('2026-03-09', 5.2500), ('2026-03-11', 7)"},
        {"on the date", "('2026-03-09', 5.25), ('2026-03-10 00:00:00', 4.125)"},
        {"only after", "('2026-03-12', 3.333), ('2026-04-01', 9)"},
        {"none", ""},
    };
    // One set of arguments for the post. An empty moeda or hora binds a null currency or date.
    struct Argumentos {
        const char *nome;
        const char *converter;
        std::optional<int> moeda;
        std::optional<QTime> hora;  // on 10/03/2026; none: no date
    };
    // The morning opening at 8:30 checks that the time of day is handled as the function handles
    // it.
    const QTime meiaNoite(0, 0), manha(8, 30);
    const Argumentos argumentos[] = {
        {"dollar", "S", 2, meiaNoite},      {"dollar, opened in the morning", "S", 2, manha},
        {"national currency", "S", 1, meiaNoite}, {"no date", "S", 2, {}},
        {"no currency", "S", {}, meiaNoite}, {"no conversion", "N", 2, meiaNoite},
        {"no conversion, no currency", "N", {}, {}},
    };
    db::DataSet postagem;
    postagem.SQL().setLines(SqlValorIndice());
    db::DataSet funcao;
    funcao.SQL().setText("select norta_fin.valor_indice(:codigo_moeda, :data_base) valor_indice");
    for (const Caso &c : casos) {
        exec("delete from norta_fin.indice_valor where codigo_indice = 2");
        if (*c.valores)
            exec(QStringLiteral("insert into norta_fin.indice_valor (codigo_indice, data, valor) "
                                "select 2, CAST(d AS timestamp), v from (values %1) x(d, v)")
                     .arg(QLatin1String(c.valores)));
        for (const Argumentos &a : argumentos) {
            SCOPED_TRACE(std::string(c.nome) + ", " + a.nome);
            // A missing optional becomes a null QVariant, bound below with an explicit type so
            // that the parameter keeps its kind.
            const QVariant moeda = a.moeda ? QVariant(*a.moeda) : QVariant();
            const QVariant data = a.hora ? QVariant(QDateTime(QDate(2026, 3, 10), *a.hora)) : QVariant();
            postagem.paramByName("converter").setTyped(QString::fromLatin1(a.converter), db::FieldType::String);
            postagem.paramByName("codigo_moeda").setTyped(moeda, db::FieldType::Float);
            postagem.paramByName("data_base").setTyped(data, db::FieldType::DateTime);
            postagem.open();
            const db::Field *lido = postagem.fieldByName("valor_indice");
            // Without conversion the post must give exactly "1", and the function is not asked.
            if (*a.converter == 'N') {
                EXPECT_EQ(lido->asDecimal().toString().toStdString(), "1");
            } else {
                funcao.paramByName("codigo_moeda").setTyped(moeda, db::FieldType::Float);
                funcao.paramByName("data_base").setTyped(data, db::FieldType::DateTime);
                funcao.open();
                const db::Field *esperado = funcao.fieldByName("valor_indice");
                // Nullness and decimal text are compared separately, so that a null cannot match a
                // value whose text happens to coincide.
                EXPECT_EQ(lido->isNull(), esperado->isNull());
                EXPECT_EQ(lido->asDecimal().toString().toStdString(), esperado->asDecimal().toString().toStdString());
                funcao.close();
            }
            postagem.close();
        }
    }
}

// A post works out the item's ideal value itself: the same value, digit for digit and scale
// included, as the server's LEAST over the participants' non-zero converted totals, bound as
// numbers in the participants' order.
TEST_F(ConsultaMateriaisTest, IdealValueOfAPostIsTheServersLeastDigitForDigit)
{
    struct Caso {
        const char *nome;
        // Totals as decimal text, in participant order. Zeros of any scale count as no quote.
        std::vector<const char *> totais;  // participants 1, 2, ... in order
    };
    const Caso casos[] = {
        {"lowest among zeros", {"0", "120", "0.00", "100"}},
        {"equal, longer scale first", {"1.50", "1.5"}},
        {"equal, shorter scale first", {"1.5", "1.50"}},
        {"equal, three scales", {"2.0", "2", "2.00"}},
        {"integer against decimals", {"100.000", "100"}},
        {"negative", {"30", "-10", "0"}},
        {"equal negatives", {"-0.50", "-0.5000"}},
        {"a converted total's digits", {"632.483730", "632.48373", "700"}},
        {"thirty-eight digits", {"12345678901234567890.123456789012345678", "12345678901234567890.123456789012345677"}},
        {"tiny", {"0.00000000000000000000000000000000000001", "0.0000000000000000000000000000000000001"}},
        {"one participant", {"0", "0", "7.25"}},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        std::vector<db::Decimal> totais;
        QList<int> comTotal;
        // Keeps each total and the 1-based positions of the non-zero ones. For {"0", "120",
        // "0.00", "100"} that gives positions 2 and 4, so the server runs LEAST(:valor_2,
        // :valor_4), which is 100.
        for (const char *t : c.totais) {
            totais.push_back(*db::Decimal::parse(QString::fromLatin1(t)));
            if (!totais.back().isZero()) comTotal << int(totais.size());
        }
        // The client-side ideal value over every total, zeros included. Zeros must be skipped the
        // same way the server skips them, because they are left out of LEAST.
        const std::optional<db::Decimal> cliente = cotacao::NovoMenorValor(totais);
        ASSERT_TRUE(cliente.has_value());

        db::DataSet servidor;
        servidor.SQL().setLines(SqlMenorValor(comTotal));
        for (int k : comTotal)
            servidor.paramByName(QStringLiteral("valor_%1").arg(k))
                .setTyped(QVariant::fromValue(totais[size_t(k - 1)]), db::FieldType::Float);
        servidor.open();
        const db::Decimal menor = servidor.fieldByName("menor_valor")->asDecimal();
        // Compared as text, so that for equal values such as 1.50 and 1.5 the scale chosen must
        // also match the server's.
        EXPECT_EQ(cliente->toString().toStdString(), menor.toString().toStdString());
    }
    // Every total 0: nothing to ask, the ideal value stays as it was.
    EXPECT_FALSE(cotacao::NovoMenorValor({db::Decimal(), *db::Decimal::parse(QStringLiteral("0.00"))}).has_value());
}

// A value the buyer changes stays as changed; the others keep what the dataset worked out.
TEST_F(ConsultaMateriaisTest, EditedRowsKeepTheirValuesAndTheOthersTheWorkedOutOnes)
{
    auto q = abre(3);
    // With cached updates, posted edits stay in the dataset until they are applied or cancelled.
    q->cachedUpdates = true;
    ASSERT_TRUE(vai(q.get(), 501));
    q->edit();
    q->fieldByName("menor_valor")->setAsFloat(77);
    q->fieldByName("valor_total_3")->setAsFloat(5);
    q->post();
    ASSERT_TRUE(vai(q.get(), 503));
    // Moving to 503 and reading it must not disturb 501's edits or 503's own worked-out values.
    EXPECT_EQ(num(q.get(), "menor_valor"), 30);
    EXPECT_EQ(num(q.get(), "valor_total_1"), 0);
    ASSERT_TRUE(vai(q.get(), 501));
    EXPECT_EQ(num(q.get(), "menor_valor"), 77);
    EXPECT_EQ(num(q.get(), "valor_total_3"), 5);
    // Fields the buyer did not touch, such as participant 1's converted 120 and participant 2's
    // "$", keep the computed values beside the edited ones.
    EXPECT_EQ(num(q.get(), "valor_total_convertido_1"), 120);
    EXPECT_EQ(q->fieldByName("tipo_imposto_2")->asString(), "$");
    // Cancelling drops the cached edit, and 501's ideal value reads 100 again.
    q->cancelUpdates();
    ASSERT_TRUE(vai(q.get(), 501));
    EXPECT_EQ(num(q.get(), "menor_valor"), 100);
}

// More participants than one statement may have columns for (the server stops at 1,664).
TEST_F(ConsultaMateriaisTest, HundredAndFiftyParticipantsOpen)
{
    // Suppliers 104 to 250 join as participants 4 to 150, and each quotes 501 at a total equal to
    // its order.
    exec("insert into norta_mat.fornecedor (codigo_fornecedor, razao_social) "
         "select 100 + f, concat('FORNECEDOR ', f) from generate_series(4, 150) f");
    exec("insert into norta_mat.cotacao_compra_fornecedor (id_cotacao_compra, codigo_fornecedor, ordem) "
         "select c.id_cotacao_compra, 100 + f, f from norta_mat.cotacao_compra c, generate_series(4, 150) f "
         "where c.ano_processo = 2026 and c.numero_processo = 900");
    exec("insert into norta_mat.cotacao_compra_material (id_cotacao_compra_fornecedor, codigo_material, "
         "valor_total) select cf.id_cotacao_compra_fornecedor, 501, cf.ordem from norta_mat.cotacao_compra_fornecedor cf "
         "where cf.ordem > 3");
    auto q = abre(150);
    // 15 + 18 × 150 = 2715 fields, above the 1,664 the server allows in one statement, yet one
    // dataset holds them all.
    EXPECT_EQ(q->fieldCount(), 15 + 18 * 150);
    ASSERT_TRUE(vai(q.get(), 501));
    EXPECT_EQ(num(q.get(), "valor_total_150"), 150);
    // Participant 4's total of 4 is below the fixture's 100, so it sets the ideal value, and
    // participant 150 is (150 − 4) / 4 × 100 = 3650 % above it.
    EXPECT_EQ(num(q.get(), "menor_valor"), 4);  // participant 4's total
    EXPECT_EQ(num(q.get(), "percentual_menor_valor_150"), 3650);
    EXPECT_EQ(num(q.get(), "valor_total_2"), 20);
    ASSERT_TRUE(vai(q.get(), 502));
    EXPECT_EQ(num(q.get(), "valor_total_150"), 0);
    EXPECT_TRUE(nulo(q.get(), "encerrada_150"));
}

// Reopening a process runs the statements the server prepared (the materials' and the quotes',
// both in one round trip), with the same number of participants or another: the statements are
// the same for any number.
TEST_F(ConsultaMateriaisTest, ReopeningRunsThePreparedStatement)
{
    // Counts the server's prepared statements whose text mentions the quote-material table.
    auto preparados = [this] {
        return scalar("select count(*) from pg_prepared_statements where statement like '%norta_mat.cotacao_compra_material%'")
            .toInt();
    };
    auto q = abre(3);
    // Several reopenings with the same count, after which exactly two prepared statements must
    // exist, not one per opening.
    for (int vez = 0; vez < 3; ++vez) {
        q->close();
        DefineConsultaMateriais(*q, 3);
        q->open();
    }
    EXPECT_EQ(preparados(), 2);
    qint64 antes = database->statementCount(), idas = database->roundTrips();
    q->close();
    DefineConsultaMateriais(*q, 3);
    q->open();
    // Each reopening executes two statements in a single round trip.
    EXPECT_EQ(database->statementCount() - antes, 2);  // run by name
    EXPECT_EQ(database->roundTrips() - idas, 1);
    q->close();
    // Moving to four columns reuses the same two prepared statements, because the text is the same
    // for any count from 1 up.
    DefineConsultaMateriais(*q, 4);
    antes = database->statementCount();
    idas = database->roundTrips();
    q->open();
    EXPECT_EQ(database->statementCount() - antes, 2);
    EXPECT_EQ(database->roundTrips() - idas, 1);
    EXPECT_EQ(preparados(), 2);
    EXPECT_EQ(q->recordCount(), 4);
    EXPECT_EQ(q->fieldCount(), 15 + 18 * 4);
    ASSERT_TRUE(vai(q.get(), 501));
    // The fourth column has no participant behind it, so its total reads 0 while participant 2's
    // 20 still shows.
    EXPECT_EQ(num(q.get(), "valor_total_4"), 0);
    EXPECT_EQ(num(q.get(), "valor_total_2"), 20);
}

// The former statement and the present statement on every process of the demo data, with the
// participants each has and its opening date, converting and not.
class ConsultaMateriaisDemoTest : public testsupport::DemoDbTest {};

// Runs on every demo process, with its own participant count and its opening date as the index
// date, and compares SqlConsultaMateriaisAnterior's statement against the present one.
TEST_F(ConsultaMateriaisDemoTest, SameFieldsAndValuesAsTheFormerStatementOnTheDemoProcesses)
{
    db::DataSet processos;
    // One row per process, with its opening date and the number of participants its quotation has.
    processos.SQL().setLines({QStringLiteral(
        "select p.ano_processo, p.numero_processo, p.data_abertura, (select count(*) from "
        "norta_mat.cotacao_compra_fornecedor cf where cf.id_cotacao_compra = c.id_cotacao_compra) participantes "
        "from norta_mat.processo_compra p join norta_mat.cotacao_compra c using (ano_processo, numero_processo) "
        "order by 1, 2")});
    processos.open();
    int comParticipantes = 0;
    for (processos.first(); !processos.eof(); processos.next()) {
        const int n = int(processos.fieldByName("participantes")->asInteger());
        // Counts processes that have participants, so the comparison cannot pass by covering only
        // empty groups.
        comParticipantes += n > 0;
        for (const char *converter : {"S", "N"}) {
            db::DataSet agora, antes;
            DefineConsultaMateriais(agora, n);
            antes.SQL().setLines(SqlConsultaMateriaisAnterior(n));
            // Both datasets get the same parameters from the same process row. converter and
            // data_base are bound only when participant columns exist.
            for (db::DataSet *q : {&agora, &antes}) {
                q->paramByName("ano_processo").setValue(processos.fieldValues("ano_processo"));
                q->paramByName("numero_processo").setValue(processos.fieldValues("numero_processo"));
                if (n > 0) {
                    q->paramByName("converter").setAsString(converter);
                    q->paramByName("data_base").setAsDateTime(processos.fieldByName("data_abertura")->asDateTime());
                }
                q->open();
            }
            confereIguais(antes, agora,
                          processos.fieldByName("numero_processo")->asString().toStdString() + "/" +
                              std::to_string(n) + " converter=" + converter);
        }
    }
    // At least three processes must have participants for the demo run to count.
    EXPECT_GE(comParticipantes, 3);
}
