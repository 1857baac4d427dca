/*
 * Checks how the LANGUAGE connection parameter is parsed, how switching language changes both the
 * chosen text and the locale, and how the data module's own connection applies DEFAULT COMPANY and
 * session settings on connect.
 */
#include "TestDatabase.h"
#include "U_Datamodule_Library.h"
#include "U_NORTA.h"

#include <db/DataSet.h>
#include <db/Database.h>
#include <i18n/LanguageDispatcher.h>

#include <QLocale>
#include <QTemporaryFile>

using testsupport::DbTest;

TEST(LanguageTest, LanguageParameterParsing)
{
    // A valid LANGUAGE line wins. A missing, empty or non-numeric value gives 1, and key case and
    // spaces don't matter.
    struct C { const char *params; int expected; };
    const C cases[] = {
        {"DEFAULT COMPANY=2\nLANGUAGE=3", 3},
        {"LANGUAGE=2", 2},
        {"DEFAULT COMPANY=2", 1},
        {"LANGUAGE=inglês", 1},
        {"LANGUAGE=", 1},
        {"", 1},
        {"language = 3 ", 3},
    };
    for (const C &c : cases)
        EXPECT_EQ(i18n::languageFromParams(c.params), c.expected) << c.params;
}

TEST(LanguageTest, DispatcherSetsLocaleAndTexts)
{
    i18n::LanguageDispatcher d;
    const i18n::Texts t{"Sim", "Sí", "Yes"};
    // Language 3 picks the third text and a '.' decimal point. An out-of-range 9 falls back to 1
    // and a ',' decimal point.
    d.setActiveLanguage(3);
    EXPECT_EQ(i18n::LanguageDispatcher::text(t), "Yes");
    EXPECT_EQ(QLocale().decimalPoint(), ".");
    d.setActiveLanguage(2);
    EXPECT_EQ(i18n::LanguageDispatcher::text(t), "Sí");
    d.setActiveLanguage(9);
    EXPECT_EQ(d.activeLanguage(), 1);
    EXPECT_EQ(QLocale().decimalPoint(), ",");
    EXPECT_EQ(i18n::LanguageDispatcher::text({"Só", "", ""}), "Só");
}

class DataModuleTest : public DbTest {};

TEST_F(DataModuleTest, OwnConnectRunsTheAfterConnectSteps)
{
    // The fixture's connection is released so the module's Database1 can take the alias.
    database->detach();
    database.reset();  // the data module's Database1 takes the alias
    TDataModule_Library dm;
    dm.Database1->params().add("SERVER NAME=" + testDb->conninfo());
    dm.Database1->params().add("DEFAULT COMPANY=2");
    // The stored list already says DEFAULT COMPANY=1; the first line wins, as a lookup does.
    QStringList lines = dm.Database1->params().lines();
    lines.removeAll("DEFAULT COMPANY=1");
    dm.Database1->params().setLines(lines);
    // This first query connects, and the after-connect steps select company 2 and set lock_timeout
    // to 5s.
    EXPECT_EQ(GetEmpresaAtual().toInt(), 2);  // the first statement connects
    EXPECT_TRUE(dm.Database1->ownsConnection());
    {
        db::DataSet q;
        q.SQL().setText("show lock_timeout");
        q.open();
        EXPECT_EQ(q.field(0)->asString(), "5s");
    }

    dm.Database1->close();
    lines.removeAll("DEFAULT COMPANY=2");
    lines << "DEFAULT COMPANY=abc";
    dm.Database1->params().setLines(lines);
    // A non-numeric DEFAULT COMPANY falls back to company 1 on reconnect, and SetEmpresa then
    // switches it.
    EXPECT_EQ(GetEmpresaAtual().toInt(), 1);
    dm.SetEmpresa(2);
    EXPECT_EQ(GetEmpresaAtual().toInt(), 2);
    dm.Database1->close();
}
