#include "TestDatabase.h"
#include "U_NORTA.h"

#include <db/Database.h>
#include <db/Error.h>
#include <db/Params.h>
#include <db/SqlResource.h>

#include <QRegularExpression>

using testsupport::DbTest;

namespace {

// The optional sections a statement carries ("/*NAME(R)" ... "NAME(R)*/").
QStringList trechos(const QString &sql)
{
    static const QRegularExpression re(QStringLiteral("/\\*(\\w+)\\(R\\)"));
    QStringList nomes;
    for (const auto &m : re.globalMatch(sql)) nomes << m.captured(1);
    nomes.removeDuplicates();
    return nomes;
}

// Statements whose server routine is not in the database yet; each must still fail,
// so the entry goes as soon as the routine arrives.
const QStringList kRotinaPendente = {
};

} // namespace

// Every statement a form keeps in its SQL file is checked by the server: a
// renamed column or table fails here, not in a buyer's window.
class StoredStatementsTest : public DbTest {};

TEST_F(StoredStatementsTest, EveryOnePreparesOnTheTemplateDatabase)
{
    const QStringList unidades = db::sqlUnits();
    ASSERT_FALSE(unidades.isEmpty()) << "no SQL resources were linked in";
    int preparadas = 0;
    for (const QString &unidade : unidades) {
        const QStringList nomes = db::sqlStatementNames(unidade);
        EXPECT_FALSE(nomes.isEmpty()) << unidade.toStdString();
        for (const QString &nome : nomes) {
            const QString sql = db::sqlStatement(unidade, nome).join(QLatin1Char('\n'));
            QStringList variantes{sql};
            if (const QStringList t = trechos(sql); !t.isEmpty()) variantes << AtivaTrechoTexto(sql, t, true);
            for (const QString &texto : variantes) {
                SCOPED_TRACE(QStringLiteral("%1 %2:\n%3").arg(unidade, nome, texto).toStdString());
                const db::ParsedSql parsed = db::parseSql(texto);
                const bool pendente = kRotinaPendente.contains(unidade + QLatin1Char('/') + nome);
                const QByteArray nomePreparado = db::Database::newStatementName();
                try {
                    database->prepare(nomePreparado, parsed.text, {});
                    database->deallocate(nomePreparado);
                    EXPECT_FALSE(pendente) << "prepares now: take it off the pending list";
                } catch (const db::DatabaseError &e) {
                    if (!pendente) ADD_FAILURE() << e.what();
                    else EXPECT_EQ(e.sqlState(), "42883") << e.what();   // undefined function, nothing else
                }
                ++preparadas;
            }
        }
    }
    EXPECT_GT(preparadas, 0);
}
