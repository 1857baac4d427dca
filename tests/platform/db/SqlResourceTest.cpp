/*
 * Checks how parseSqlStatements splits a SQL resource text into named statements, and the errors
 * raised for a bad file or an unknown statement or unit.
 */
#include <db/Error.h>
#include <db/SqlResource.h>

#include <gtest/gtest.h>

using namespace db;

TEST(SqlResourceTest, StatementsKeepTheirLinesAsWritten)
{
    const QString text = QStringLiteral(
        "-- What the file is about.\n"
        "\n"
        "-- name: Q_Um\n"
        "select /*PRG#1*/ a\n"
        "  from t -- a comment of the statement stays\n"
        " /* Clausula WHERE */ \n"
        "\n"
        "-- The next one describes itself here.\n"
        "--name:Upd_Dois\r\n"
        "\r\n"
        "update t set a = :a\r\n");
    // Text before the first "-- name:" marker is ignored, and markers are read with or without the
    // space after the colon.
    const auto statements = parseSqlStatements(text, QStringLiteral("teste.sql"));
    ASSERT_EQ(statements.size(), 2);
    EXPECT_EQ(statements[0].first, "Q_Um");
    // Lines keep their spaces and inline comments. The blank line and the whole-line comment
    // before the next marker are not part of Q_Um.
    EXPECT_EQ(statements[0].second,
              QStringList({"select /*PRG#1*/ a", "  from t -- a comment of the statement stays", " /* Clausula WHERE */ "}));
    EXPECT_EQ(statements[1].first, "Upd_Dois");
    // CR line ends are removed, and the blank line after the marker is dropped.
    EXPECT_EQ(statements[1].second, QStringList({"update t set a = :a"}));
}

TEST(SqlResourceTest, AMistakeInTheFileIsNamed)
{
    const std::pair<const char *, const char *> cases[] = {
        {"-- name: Q_A\nselect 1\n-- name: q_a\nselect 2\n", "Q_A"},   // names ignore case, as look-ups do
        {"-- name: Q_A\n\n-- name: Q_B\nselect 2\n", "Q_A"},          // empty statement
    };
    for (const auto &[text, name] : cases) {
        SCOPED_TRACE(text);
        try {
            parseSqlStatements(QString::fromUtf8(text), QStringLiteral("teste.sql"));
            ADD_FAILURE() << "accepted";
        } catch (const DataSetError &e) {
            // The message names both the file and the offending statement.
            EXPECT_TRUE(e.message().contains("teste.sql")) << e.what();
            EXPECT_TRUE(e.message().contains(name, Qt::CaseInsensitive)) << e.what();
        }
    }
}

TEST(SqlResourceTest, AnUnknownStatementOrUnitIsNamed)
{
    try {
        sqlStatement(QStringLiteral("U_NaoExiste"), QStringLiteral("Q_X"));
        ADD_FAILURE() << "found";
    } catch (const DataSetError &e) {
        EXPECT_TRUE(e.message().contains("U_NaoExiste")) << e.what();
    }
    // Listing the names of an unknown unit gives an empty list rather than an error.
    EXPECT_TRUE(sqlStatementNames(QStringLiteral("U_NaoExiste")).isEmpty());
}
