/*
 * Loads the purchasing module in-process and drives its life cycle against a test database. In
 * SetUp, ModuloTest drops the fixture's own Database so that the module's Database1 can take the
 * alias, and it ends each test with LibExit. handOver writes the language and default-company rows
 * into norta_session through a short-lived Database on the same connection, as a host does before
 * calling DBSync. The tests cover loading and syncing, the captions of the shared windows, the
 * fallback language, the modal list with its clock check, non-modal opening, and errors reaching
 * F_Erro. RelogioTest separately checks the clock tolerance.
 */
#include "C_PesquisaGlobal.h"
#include "C_PesquisaGlobal2.h"
#include "C_PesquisaGlobal5.h"
#include "C_PesquisaGlobal5Report.h"
#include "Globais.h"
#include "Modulo.h"
#include "TestDatabase.h"
#include "U_CotacaoCompra.h"
#include "U_Datamodule_Library.h"
#include "U_Erro.h"

#include <db/DataSet.h>
#include <db/Database.h>
#include <i18n/LanguageDispatcher.h>
#include <ui/Dialogs.h>
#include <ui/Guard.h>
#include <db/Error.h>

#include <QComboBox>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QToolButton>

#include <QApplication>

using testsupport::DbTest;

TEST(RelogioTest, ClockWindowIsAnEighthOfADayInclusive)
{
    const QDateTime servidor(QDate(2026, 12, 15), QTime(12, 0, 0));
    struct C { qint64 segundos; bool abre; };
    // An eighth of a day is 86400 / 8 = 10800 seconds. A difference of plus or minus 10800 still
    // opens, 10801 either way is refused, and three days is refused.
    const C cases[] = {{0, true}, {10800, true}, {-10800, true}, {10801, false}, {-10801, false},
                       {86400 * 3, false}};
    for (const C &c : cases)
        EXPECT_EQ(RelogioConfere(servidor, servidor.addSecs(c.segundos)), c.abre) << c.segundos;
}

// The host's part: hand-over rows written on the shared session before DBSync.
class ModuloTest : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        // Detaching before the reset keeps conn open for the module and for handOver after the
        // fixture's Database object is gone.
        database->detach();
        database.reset();  // the module's Database1 takes the alias
        script = std::make_unique<ui::DialogScript>();
    }
    void TearDown() override
    {
        // LibExit runs before the dialog script is released, while forms may still be closing. The
        // first test already calls LibExit itself, so this second call must do no harm.
        LibExit();
        script.reset();
        DbTest::TearDown();
    }
    void handOver(const QString &language)
    {
        // A temporary Database named "host" uses the same connection, writes the two rows, and
        // detaches again, which leaves conn open.
        db::Database host("host");
        host.attach(conn);
        host.execSQL(QString("insert into norta.norta_session (name, c_value, n_value) values "
                             "('*BDE*LANGUAGE', '%1', 1), ('*BDE*DEFAULT COMPANY', '1', 2)").arg(language));
        host.detach();
    }
    // Counts the rows still left in norta_session; DBSync is expected to consume them all.
    int handOverRows()
    {
        db::DataSet q;
        q.SQL().setText("select count(*) from norta.norta_session");
        q.open();
        return int(q.field(0)->asInteger());
    }

    std::unique_ptr<ui::DialogScript> script;
};

TEST_F(ModuloTest, LoadCreatesTheSharedObjectsAndDBSyncAttachesTheHostSession)
{
    InicializaModulo();
    ASSERT_NE(F_PesquisaGlobal, nullptr);
    ASSERT_NE(F_PesquisaGlobal2, nullptr);
    ASSERT_NE(F_PesquisaGlobal5, nullptr);
    ASSERT_NE(F_PesquisaGlobal5Report, nullptr);
    ASSERT_NE(F_Erro, nullptr);
    ASSERT_NE(DataModule_Library, nullptr);
    EXPECT_EQ(db::Database::find("DATA_BASE"), DataModule_Library->Database1);

    handOver("3");
    // DBSync takes the hand-over rows and attaches the module's Database1 to the host's
    // connection.
    DBSync(nullptr, conn, nullptr);
    EXPECT_EQ(DataModule_Library->Database1->handle(), conn);
    // The module does not own the connection, so LibExit must leave it open.
    EXPECT_FALSE(DataModule_Library->Database1->ownsConnection());
    EXPECT_EQ(DataModule_Library->siLangDispatcher_Main->activeLanguage(), 3);
    EXPECT_EQ(DataModule_Library->Database1->paramValue("DEFAULT COMPANY"), "1");
    EXPECT_EQ(handOverRows(), 0);  // read and deleted
    // A write held up by another buyer's lock gives up instead of hanging the window.
    EXPECT_EQ(scalar("show lock_timeout").toString(), "5s");
    // Generated statements of the purchase windows never wait for the JIT compiler.
    EXPECT_EQ(scalar("show jit").toString(), "off");

    LibExit();
    EXPECT_EQ(F_PesquisaGlobal, nullptr);
    EXPECT_EQ(F_Erro, nullptr);
    EXPECT_EQ(DataModule_Library, nullptr);
}

// The shared look-ups and the error window are made when the module loads, before the session's
// language is known: they take their captions in it, and each operator keeps its meaning.
TEST_F(ModuloTest, TheSharedWindowsMadeAtLoadSpeakTheSessionsLanguage)
{
    InicializaModulo();
    handOver("3");
    DBSync(nullptr, conn, nullptr);
    QApplication::processEvents();   // the change reaches the windows as posted events
    for (QWidget *w : std::initializer_list<QWidget *>{F_PesquisaGlobal, F_PesquisaGlobal2, F_PesquisaGlobal5,
                                                       F_PesquisaGlobal5Report}) {
        SCOPED_TRACE(w->objectName().toStdString());
        EXPECT_EQ(w->windowTitle(), "Search ");
        EXPECT_EQ(w->findChild<QToolButton *>("B_Tabela")->text(), "&Table");
    }
    EXPECT_EQ(F_PesquisaGlobal->RadioButton2->text(), "Started by");
    EXPECT_EQ(F_PesquisaGlobal2->ComboBox2->itemText(0), "Containing");
    // The visible text is translated, while the item data keeps the Portuguese operator that the
    // search code compares against.
    EXPECT_EQ(F_PesquisaGlobal2->ComboBox2->itemData(0).toString(), "Contendo");
    EXPECT_EQ(F_PesquisaGlobal5->ComboBox2->itemText(0), "Started");
    EXPECT_EQ(F_PesquisaGlobal5->ComboBox2->itemData(0).toString(), "Iniciado");
    EXPECT_EQ(F_PesquisaGlobal5->RadioMaiuscula->text(), "&Upper case");
    EXPECT_EQ(F_PesquisaGlobal5Report->B_MarcaTodos->text(), "&Mark All");
    EXPECT_EQ(F_Erro->windowTitle(), "Message");
    EXPECT_EQ(F_Erro->Fechar1->text(), "Close");
}

TEST_F(ModuloTest, MissingOrBadLanguageSelectsPortuguese)
{
    // "abc" and the empty value both fall back to language 1, while "2" selects 2. Each pass
    // writes the rows again because the previous DBSync consumed them.
    for (const char *value : {"abc", "", "2"}) {
        handOver(value);
        DBSync(nullptr, conn, nullptr);
        EXPECT_EQ(DataModule_Library->siLangDispatcher_Main->activeLanguage(), QString(value) == "2" ? 2 : 1) << value;
    }
}

TEST_F(ModuloTest, ModalListOpensWhenTheClocksAgree)
{
    handOver("1");
    DBSync(nullptr, conn, nullptr);
    QString titulo;
    // The callback stands in for the modal loop, and its return value acts as the dialog's result.
    script->modal([&](QWidget *form) {
        titulo = form->windowTitle();
        EXPECT_EQ(F_CotacaoCompra, form);
        return 1;
    });
    // A second argument of 1 opens the list modally and frees it afterwards; 0, further down,
    // leaves it open without a clock check.
    Ex_F_CotacaoCompra(nullptr, 1);
    EXPECT_EQ(titulo, "Compra de Suprimentos");
    EXPECT_EQ(F_CotacaoCompra, nullptr);  // destroyed after the modal open
}

TEST_F(ModuloTest, ModalListIsRefusedWhenTheServerClockIsFarAway)
{
    handOver("1");
    DBSync(nullptr, conn, nullptr);
    // Nine hours ahead of this computer, as far as the session is concerned.
    DataModule_Library->Database1->execSQL(QString("set time zone %1").arg(
        QDateTime::currentDateTime().offsetFromUtc() / 3600 + 9));
    bool shown = false;
    script->modal([&](QWidget *) { shown = true; return 1; });
    // The refusal is shown as a message box, which is answered with Ok.
    script->answer(ui::Answer::Ok);
    Ex_F_CotacaoCompra(nullptr, 1);
    EXPECT_FALSE(shown);
    EXPECT_EQ(script->lastMessage().text, "Data/hora do servidor é muito diferente do computador local.");
    EXPECT_EQ(F_CotacaoCompra, nullptr);
}

TEST_F(ModuloTest, TheListIsFreedWhenTheServerClockCannotBeRead)
{
    handOver("1");
    DBSync(nullptr, conn, nullptr);
    const auto listas = [] {
        int n = 0;
        // Counting live TF_CotacaoCompra widgets catches a list that was left behind even after
        // the global pointer was cleared.
        for (QWidget *w : QApplication::allWidgets()) n += qobject_cast<TF_CotacaoCompra *>(w) != nullptr;
        return n;
    };
    const int antes = listas();
    // DUAL lives in the oracle schema: the clock query fails.
    DataModule_Library->Database1->execSQL("set search_path = public");
    bool erro = false;
    script->modal([&](QWidget *f) { erro = f == F_Erro; return 1; });
    Ex_F_CotacaoCompra(nullptr, 1);
    EXPECT_TRUE(erro);
    // sMensagemTecnica carries the server's failure, which names the missing dual relation.
    EXPECT_TRUE(F_Erro->sMensagemTecnica.contains("dual")) << F_Erro->sMensagemTecnica.toStdString();
    EXPECT_EQ(F_CotacaoCompra, nullptr);
    EXPECT_EQ(listas(), antes);
}

TEST_F(ModuloTest, NonModalOpensTwiceWithoutClockCheck)
{
    handOver("3");
    DBSync(nullptr, conn, nullptr);
    // A far-off zone would fail the modal clock check, but the non-modal path never makes that
    // check.
    DataModule_Library->Database1->execSQL("set time zone 'Pacific/Kiritimati'");
    Ex_F_CotacaoCompra(nullptr, 0);
    // F_CotacaoCompra points only to the most recently opened list, so each pointer is saved
    // before the next open.
    TF_CotacaoCompra *primeira = F_CotacaoCompra;
    Ex_F_CotacaoCompra(nullptr, 0);
    TF_CotacaoCompra *segunda = F_CotacaoCompra;
    ASSERT_NE(primeira, nullptr);
    ASSERT_NE(segunda, nullptr);
    EXPECT_NE(primeira, segunda);
    EXPECT_TRUE(primeira->isVisible());
    EXPECT_TRUE(segunda->isVisible());
    EXPECT_EQ(segunda->windowTitle(), "Supply Purchasing");  // English was handed over
    primeira->close();
    EXPECT_FALSE(primeira->isVisible());
    EXPECT_TRUE(segunda->isVisible());
}

TEST_F(ModuloTest, ErrorsOfTheFormsReachTheErrorWindowWithTheServersWording)
{
    handOver("1");
    DBSync(nullptr, conn, nullptr);
    QString mostrado;
    const auto leErro = [&](QWidget *form) {
        if (form == F_Erro) mostrado = F_Erro->Memo1->toPlainText();
        return 1;
    };
    // Two handlers are queued, one for each guarded call below, because each error opens F_Erro
    // modally.
    script->modal(leErro).modal(leErro);
    ui::guarded([] {
        db::DataSet q;
        q.SQL().setText("select norta_pkg_norta.nao_existe()");
        q.open();
    });
    EXPECT_FALSE(mostrado.isEmpty());
    // 42883 is PostgreSQL's SQLSTATE for an undefined function; the technical text starts with the
    // code.
    EXPECT_TRUE(F_Erro->sMensagemTecnica.startsWith("42883: ")) << F_Erro->sMensagemTecnica.toStdString();

    ui::guarded([] { throw db::Exception("Sequence norta.sq_x não existe!"); });
    // A plain db::Exception's text reaches the window word for word.
    EXPECT_EQ(mostrado, "Sequence norta.sq_x não existe!");
}
