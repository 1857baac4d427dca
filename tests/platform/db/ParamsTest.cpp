/*
 * Checks how parseSql rewrites named parameters into numbered ones, and how Param and Params hold
 * the values bound to those names. The parse cases feed one SQL text each and compare the text
 * sent and the name list with what is expected. The Param tests cover null binding, rebuilding a
 * parameter list from new names, and the error for an unknown name.
 */
#include <db/Error.h>
#include <db/Params.h>

#include <gtest/gtest.h>

using namespace db;

struct ParseCase {
    const char *sql;
    const char *sent;
    QStringList names;
};

class ParseSqlTest : public ::testing::TestWithParam<ParseCase> {};

TEST_P(ParseSqlTest, TurnsNamedParametersIntoPositionalOnes)
{
    const ParseCase &c = GetParam();
    const ParsedSql p = parseSql(QString::fromUtf8(c.sql));
    EXPECT_EQ(p.text.toStdString(), std::string(c.sent));
    // names lists each distinct name once, in first-seen order and with its first spelling.
    EXPECT_EQ(p.names, c.names);
}

// Quoted strings with doubled quotes, quoted identifiers, line comments, nested block comments and
// dollar-quoted bodies are copied as they are. "::" is a cast, not a parameter. Names match
// without regard to case, so :id and :ID share $1. Digits and accented letters can form a name.
INSTANTIATE_TEST_SUITE_P(
    Cases, ParseSqlTest,
    ::testing::Values(
        ParseCase{"select * from t where a = :a and b = :B", "select * from t where a = $1 and b = $2", {"a", "B"}},
        ParseCase{"where x = ':nope' and y = :yes", "where x = ':nope' and y = $1", {"yes"}},
        ParseCase{"where x = 'it''s :nope' and y = :yes", "where x = 'it''s :nope' and y = $1", {"yes"}},
        ParseCase{"select \"a:b\" from t where c = :c", "select \"a:b\" from t where c = $1", {"c"}},
        ParseCase{"select 1 -- :comment\n where a = :a", "select 1 -- :comment\n where a = $1", {"a"}},
        ParseCase{"select /* :x /* nested :y */ :z */ :a", "select /* :x /* nested :y */ :z */ $1", {"a"}},
        ParseCase{"/*T(R) and a = ::p T(R)*/ where b = :b", "/*T(R) and a = ::p T(R)*/ where b = $1", {"b"}},
        ParseCase{"select x::numeric, :v", "select x::numeric, $1", {"v"}},
        ParseCase{"where a = :id or b = :ID or c = :other", "where a = $1 or b = $1 or c = $2", {"id", "other"}},
        ParseCase{"select norta_pkg_erro.mensagem_erro(:1) mensagem", "select norta_pkg_erro.mensagem_erro($1) mensagem", {"1"}},
        ParseCase{"do $$ begin v := :inside; end $$; select :out", "do $$ begin v := :inside; end $$; select $1", {"out"}},
        ParseCase{"select $f$ :x $f$, :y", "select $f$ :x $f$, $1", {"y"}},
        ParseCase{"select 'acentuação' where n = :número", "select 'acentuação' where n = $1", {"número"}}),
    [](const auto &info) { return std::to_string(info.index); });

// Texts read before are not read again, and a program running more texts than are kept
// still gets each its own reading.
TEST(ParseSqlTest, EachTextGetsItsOwnReadingAcrossManyTexts)
{
    // Two passes over 1500 distinct texts: the second pass asks again for texts read in the first,
    // and each answer must still carry its own name.
    for (int volta = 0; volta < 2; ++volta)
        for (int i = 0; i < 1500; ++i) {
            const QString nome = QStringLiteral("p%1").arg(i);
            const ParsedSql p = parseSql(QStringLiteral("select :%1, :outro where x = :%1").arg(nome));
            ASSERT_EQ(p.names, (QStringList{nome, QStringLiteral("outro")})) << i;
            ASSERT_EQ(p.text, QByteArray("select $1, $2 where x = $1")) << i;
        }
}

TEST(ParamTest, EmptyTextIsBoundAsNull)
{
    Param p(QStringLiteral("nome"));
    // A null QString and an empty "" both bind as null, yet the parameter counts as bound and
    // keeps the String type.
    p.setAsString(QString());
    EXPECT_TRUE(p.isBound());
    EXPECT_TRUE(p.isNull());
    p.setAsString(QStringLiteral(""));
    EXPECT_TRUE(p.isNull());
    EXPECT_EQ(p.dataType(), FieldType::String);
}

TEST(ParamTest, RebuildKeepsValuesOfSurvivingNames)
{
    Params ps;
    ps.rebuild({"a", "b"});
    // byName finds "a" when asked for "A".
    ps.byName("A").setAsInteger(7);
    ps.byName("b").setAsString("x");
    // The new list keeps a's value, puts c unbound at index 0 and drops b.
    ps.rebuild({"c", "a"});
    ASSERT_EQ(ps.count(), 2);
    EXPECT_FALSE(ps[0].isBound());
    EXPECT_EQ(ps.byName("a").asInteger(), 7);
    EXPECT_EQ(ps.find("b"), nullptr);
}

TEST(ParamTest, UnknownParameterNamesItAndItsOwner)
{
    Params ps;
    ps.rebuild({"a"});
    try {
        // The owner's name given here leads the error message.
        ps.byName("codigo", "Q_Main");
        FAIL() << "no error";
    } catch (const DataSetError &e) {
        EXPECT_EQ(e.message(), QStringLiteral("Q_Main: parâmetro 'codigo' não encontrado"));
    }
}
