/*
 * Checks the global search dialogs, and the SQL helpers behind them, against a live table. The SQL
 * tests call WherePesquisa, PesquisaSQLInicial, TrocaWherePesquisa, OrdenaPesquisa,
 * OrdenaTituloSQL and LiteralSQL directly and compare strings. The dialog tests call responde or
 * script->modal before Open, because Open shows the form modally and the queued handler is what
 * types, clicks and closes it. The fixture creates public.fornecedor with six rows, collects UI
 * exceptions, and fails on teardown if any exception arrived or a queued answer went unused.
 */
#include "C_PesquisaGlobal.h"
#include "C_PesquisaGlobal2.h"
#include "C_PesquisaGlobal5.h"
#include "C_PesquisaGlobal5Report.h"
#include "TestDatabase.h"

#include <db/DataSet.h>
#include <db/Decimal.h>
#include <ui/Dialogs.h>
#include <ui/Grid.h>
#include <ui/GridColumn.h>
#include <ui/Guard.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QHeaderView>
#include <QLineEdit>
#include <QMap>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QToolBar>
#include <QToolButton>
#include <functional>
#include <memory>

namespace {
// A number the search hands back: the exact decimal of its column.
QVariant Numero(int n) { return QVariant::fromValue(db::Decimal(qint64(n))); }
} // namespace

namespace {

// The aliases become the field names the dialogs show, so the cases refer to Código, Razão Social
// and Cadastro.
const QString kFornecedores =
    "SELECT codigo \"Código\", razao_social \"Razão Social\", cadastro \"Cadastro\" FROM public.fornecedor";

// Types text as key events (keyClicks cannot send accented letters).
void digita(QWidget *w, const QString &texto)
{
    // Each character is sent as a KeyPress and a KeyRelease with Qt::Key_unknown, carrying the
    // character only as event text, so the widget inserts it from the text alone.
    for (QChar c : texto) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QApplication::sendEvent(w, &press);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QApplication::sendEvent(w, &release);
    }
}

void redigita(QLineEdit *e, const QString &texto)
{
    // Select all plus one Backspace empties the edit before typing, whatever the previous search
    // left in it.
    e->selectAll();
    QTest::keyClick(e, Qt::Key_Backspace);
    digita(e, texto);
}

// Values of one column over every row of the query, as text.
QStringList coluna(db::DataSet *q, int indice = 0)
{
    QStringList out;
    // Reads every row by index through valueAt and turns each value into text, so numeric codes
    // compare as strings such as "10".
    for (int r = 0; r < q->recordCount(); ++r) out << q->valueAt(r, indice).toString();
    return out;
}

int linhasCom(const QStringList &linhas, const QString &trecho)
{
    int n = 0;
    for (const QString &l : linhas) n += l.contains(trecho);
    return n;
}

void clicaTitulo(ui::GridView *grade, const QString &campo)
{
    // ASSERT_NE in a void helper returns from clicaTitulo only: a missing column is reported and
    // no click is sent.
    ui::GridColumn *c = grade->columnByField(campo);
    ASSERT_NE(c, nullptr) << campo.toStdString();
    QHeaderView *h = grade->horizontalHeader();
    // The click lands 5 pixels right of the section's left edge, at half the header height, in the
    // header viewport's coordinates.
    const QPoint p(h->sectionViewportPosition(c->index()) + 5, h->height() / 2);
    QTest::mouseClick(h->viewport(), Qt::LeftButton, {}, p);
}

class PesquisaGlobalTest : public testsupport::DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        exec("create table public.fornecedor (codigo numeric(6) primary key, razao_social varchar(40), "
             "cadastro timestamp(0))");
        // The six rows include an apostrophe, a backslash, an ampersand and two names containing
        // Silva; rows 3 and 4 have the same Cadastro.
        exec("insert into public.fornecedor values "
             "(1, 'Aço Forte Ltda', '2026-01-10'), (2, 'Casa D''Água', '2026-02-01'), "
             "(3, 'Ferragens Silva', '2026-03-05'), (4, 'Silva & Filhos', '2026-03-05'), "
             "(5, 'Madeireira Norte', '2026-04-20'), (10, 'Pasta C:\\Docs', '2026-05-02')");
        script = std::make_unique<ui::DialogScript>();
        script->OnFailure = [](const QString &t) { ADD_FAILURE() << t.toStdString(); };
        // Exceptions the UI layer catches are gathered into erros, so TearDown can fail the test
        // with all of their messages.
        ui::setExceptionHandler([this](const std::exception &e) { erros << QString::fromUtf8(e.what()); });
    }

    void TearDown() override
    {
        EXPECT_TRUE(erros.isEmpty()) << erros.join("\n").toStdString();
        // pending() must be 0, meaning every answer queued with responde or script->modal was used
        // by a modal form.
        EXPECT_EQ(script->pending(), 0);
        ui::setExceptionHandler(nullptr);
        script.reset();
        DbTest::TearDown();
    }

    // Answers the next modal form with `passos`, run on the shown form.
    template <class Form>
    void responde(std::function<void(Form *)> passos)
    {
        // The handler runs on the next modal form shown. If that form is not a Form the test fails
        // and passos is skipped. The window is made active first so that focus and key events
        // reach it.
        script->modal([passos](QWidget *w) {
            auto *f = qobject_cast<Form *>(w);
            EXPECT_NE(f, nullptr);
            QApplication::setActiveWindow(w);
            if (f) passos(f);
            return 0;
        });
    }

    std::unique_ptr<ui::DialogScript> script;
    QStringList erros;
};

} // namespace

// --- SQL built by the word search and the sorts ----------------------------------------------

TEST(PesquisaSQLTest, WhereLineOfAWordSearch)
{
    using db::FieldType;
    struct Caso {
        QString coluna;
        FieldType tipo;
        QString operador;
        CasoPesquisa caso;
        QString palavra;
        QString esperado;
    };
    // The backslash row turns the one backslash of C:\D into four inside an E'' literal: it is
    // doubled once for LIKE and again for the E-string. Apostrophes are doubled instead. A Float
    // word that parses, such as 1.234,5, compares as 1234.5. abc falls back to a text comparison
    // of the column cast to varchar, with its point replaced by a comma.
    const Caso casos[] = {
        {"Razão Social", FieldType::String, "Contendo", CasoPesquisa::Maiusculas, " silva ",
         "WHERE Upper(\"Razão Social\") LIKE Upper('%silva%') "},
        {"Razão Social", FieldType::String, "Iniciado", CasoPesquisa::Identico, "D'Á",
         "WHERE \"Razão Social\" LIKE 'D''Á%' "},
        {"Razão Social", FieldType::String, "Finalizado", CasoPesquisa::Minusculas, "x",
         "WHERE Lower(\"Razão Social\") LIKE Lower('%x') "},
        {"Razão Social", FieldType::String, "<>", CasoPesquisa::Identico, "a'b",
         "WHERE \"Razão Social\" <> 'a''b' "},
        {"Razão Social", FieldType::String, "Contendo", CasoPesquisa::Identico, "C:\\D",
         "WHERE \"Razão Social\" LIKE E'%C:\\\\\\\\D%' "},
        {"nome \"x\"", FieldType::String, "=", CasoPesquisa::Identico, "a", "WHERE \"nome \"\"x\"\"\" = 'a' "},
        {"Código", FieldType::Float, ">=", CasoPesquisa::Maiusculas, "1.234,5", "WHERE \"Código\" >= 1234.5 "},
        {"Código", FieldType::Float, "=", CasoPesquisa::Maiusculas, "abc",
         "WHERE replace(CAST(\"Código\" AS varchar), '.', ',') = 'abc' "},
        {"Código", FieldType::Integer, "Contendo", CasoPesquisa::Maiusculas, "1",
         "WHERE replace(CAST(\"Código\" AS varchar), '.', ',') LIKE '%1%' "},
        {"Cadastro", FieldType::DateTime, "<", CasoPesquisa::Identico, "05/03/2026",
         "WHERE \"Cadastro\" < CAST('2026-03-05 00:00:00' AS timestamp) "},
        {"Cadastro", FieldType::DateTime, "Iniciado", CasoPesquisa::Identico, "05/03",
         "WHERE to_char(\"Cadastro\", 'DD/MM/YYYY HH24:MI:SS') LIKE '05/03%' "},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.esperado.toStdString());
        EXPECT_EQ(WherePesquisa(c.coluna, c.tipo, c.operador, c.caso, c.palavra), c.esperado);
    }
}

TEST(PesquisaSQLTest, WordSearchReplacesTheWhereSectionAndTitleClickTheSort)
{
    // The trailing semicolon is dropped and the statement is wrapped as subquery X. Empty WHERE
    // and ORDER BY marker lines follow, and the trimmed Nome becomes the quoted first sort.
    QStringList sql = PesquisaSQLInicial("select a from t;", "  Nome ");
    EXPECT_EQ(sql, QStringList({"SELECT * FROM (", "select a from t", ") X", "/* Clausula WHERE */",
                                "/* Clausula ORDER BY */", "ORDER BY \"Nome\""}));
    sql = TrocaWherePesquisa(sql, "WHERE 1 = 1 ");
    // The second search replaces the line after the WHERE marker rather than adding a condition.
    sql = TrocaWherePesquisa(sql, "WHERE 2 = 2 ");
    EXPECT_EQ(sql, QStringList({"SELECT * FROM (", "select a from t", ") X", "/* Clausula WHERE */", "WHERE 2 = 2 ",
                                "/* Clausula ORDER BY */", "ORDER BY \"Nome\""}));
    sql = OrdenaPesquisa(sql, "a");
    sql = OrdenaPesquisa(sql, "b");
    EXPECT_EQ(sql.mid(3), QStringList({"/* Clausula WHERE */", "WHERE 2 = 2 ", "/* Clausula ORDER BY */", "ORDER BY \"b\""}));
    // The search after a sort keeps the sort.
    sql = TrocaWherePesquisa(sql, "WHERE 3 = 3 ");
    EXPECT_EQ(sql.mid(3), QStringList({"/* Clausula WHERE */", "WHERE 3 = 3 ", "/* Clausula ORDER BY */", "ORDER BY \"b\""}));
}

TEST(PesquisaSQLTest, TitleClickOfTheFirstDialogKeepsTheConditionAndTogglesTheDirection)
{
    struct Caso {
        QString sql, campo, esperado;
    };
    const Caso casos[] = {
        {"select a, b from t", "b", "select a, b from t order by \"b\" ASC /* ORDER ASC */"},
        {"select a from t Where a like :w order by a", "a",
         "select a from t where a like :w order by \"a\" ASC /* ORDER ASC */"},
        {"select a from t where a like :w order by \"a\" ASC /* ORDER ASC */", "a",
         "select a from t where a like :w order by \"a\" DESC /* ORDER DESC */"},
        {"select a from t where a like :w order by \"a\" DESC /* ORDER DESC */", "a",
         "select a from t where a like :w order by \"a\" ASC /* ORDER ASC */"},
        // A plain sort on the clicked field is taken away.
        {"select a from t order by \"a\"", "a", "select a from t"},
        // Keywords inside literals, comments and subqueries are not the statement's own.
        {"select 'where' w, (select max(x) from u where u.y = t.a) m from t /* order by */ where a = 1", "m",
         "select 'where' w, (select max(x) from u where u.y = t.a) m from t /* order by */ where a = 1 order by \"m\" ASC /* ORDER ASC */"},
        {"select a\nfrom t\n/* Clausula WHERE */\nWHERE a > 0\n/* Clausula ORDER BY */\nORDER BY a", "a",
         "select a\nfrom t\n/* Clausula WHERE */\n where a > 0\n/* Clausula ORDER BY */ order by \"a\" ASC /* ORDER ASC */"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.sql.toStdString());
        EXPECT_EQ(OrdenaTituloSQL(c.sql, c.campo), c.esperado);
    }
}

TEST(PesquisaSQLTest, LiteralsReadBackExactly)
{
    // An apostrophe is doubled; once a backslash appears, the literal takes the E prefix and the
    // backslash is doubled too. Empty text gives ''.
    EXPECT_EQ(LiteralSQL("D'Água"), "'D''Água'");
    EXPECT_EQ(LiteralSQL("a\\'b"), "E'a\\\\''b'");
    EXPECT_EQ(LiteralSQL(""), "''");
}

TEST_F(PesquisaGlobalTest, LiteralsAreReadBackByTheServerAsTyped)
{
    // Each text must come back unchanged from the server with standard_conforming_strings both on
    // and off; the setting goes back on before the next text.
    for (const QString &texto : {QString("D'Água"), QString("a\\'b"), QString("x' or '1'='1"), QString("\\\\")}) {
        EXPECT_EQ(scalar("select " + LiteralSQL(texto)).toString(), texto);
        exec("set standard_conforming_strings = off");
        EXPECT_EQ(scalar("select " + LiteralSQL(texto)).toString(), texto);
        exec("set standard_conforming_strings = on");
    }
}

// --- the dialogs -------------------------------------------------------------------------------

TEST_F(PesquisaGlobalTest, OneMatchClosesTheThirdDialogWithThatRowAndNoMatchKeepsItOpen)
{
    std::unique_ptr<TF_PesquisaGlobal5> f(new TF_PesquisaGlobal5);
    responde<TF_PesquisaGlobal5>([](TF_PesquisaGlobal5 *f) {
        // The whole list first, in the order asked for, and the edit ready for a word.
        EXPECT_EQ(coluna(f->Query, 1), QStringList({"Aço Forte Ltda", "Casa D'Água", "Ferragens Silva",
                                                    "Madeireira Norte", "Pasta C:\\Docs", "Silva & Filhos"}));
        // Before any search the dialog lists all six rows sorted by Razão Social and focuses the
        // word edit. Localizar stays disabled until something is typed.
        EXPECT_EQ(QApplication::focusWidget(), f->Word_Search);
        EXPECT_EQ(f->ComboBox1->currentText(), "Razão Social");
        EXPECT_EQ(f->ComboBox2->currentText(), "Contendo");
        EXPECT_FALSE(f->B_Localiza->isEnabled());
        // QMap keys the visible, labelled toolbar buttons by x, so values() gives them in
        // left-to-right order.
        QMap<int, QString> porPosicao;
        for (QToolButton *b : f->ToolBar1->findChildren<QToolButton *>())
            if (b->isVisible() && !b->text().isEmpty()) porPosicao.insert(b->x(), b->text());
        const QStringList botoes = porPosicao.values();
        EXPECT_EQ(botoes, QStringList({"&Localizar", "&OK", "&Cancela"}));
        f->grab().save(QDir::temp().filePath("norta-pesquisa-global5.png"));

        redigita(f->Word_Search, "inexistente");
        EXPECT_TRUE(f->B_Localiza->isEnabled());
        f->B_Localiza->click();
        EXPECT_TRUE(f->isVisible());
        EXPECT_TRUE(f->Query->active());
        EXPECT_EQ(f->Query->recordCount(), 0);

        redigita(f->Word_Search, "silva");
        QTest::keyClick(f->Word_Search, Qt::Key_Return);   // Enter in the edit searches
        EXPECT_TRUE(f->isVisible());
        EXPECT_EQ(coluna(f->Query), QStringList({"3", "4"}));

        // Norte matches only row 5, and that single match closes the dialog.
        redigita(f->Word_Search, "norte");
        f->B_Localiza->click();
        EXPECT_FALSE(f->isVisible());
    });
    // Open returns the Código of the closing row as a Decimal, and the dialog's query is closed
    // once Open is done.
    EXPECT_EQ(f->Open(kFornecedores, 1, "Razão Social", pgWordSearch, 3, 2), Numero(5));
    EXPECT_FALSE(f->Query->active());
}

TEST_F(PesquisaGlobalTest, CancelReturnsNullInEveryDialog)
{
    std::unique_ptr<TF_PesquisaGlobal> p1(new TF_PesquisaGlobal);
    std::unique_ptr<TF_PesquisaGlobal2> p2(new TF_PesquisaGlobal2);
    std::unique_ptr<TF_PesquisaGlobal5> p5(new TF_PesquisaGlobal5);
    std::unique_ptr<TF_PesquisaGlobal5Report> pr(new TF_PesquisaGlobal5Report);
    // Esc, the button and closing the window all cancel, even with a row chosen.
    const std::function<void(QWidget *)> formas[] = {
        [](QWidget *f) { QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : f, Qt::Key_Escape); },
        [](QWidget *f) { f->findChild<QToolButton *>("B_Cancela")->click(); },
        [](QWidget *f) { f->close(); },
    };
    for (const auto &cancela : formas) {
        // Queues a modal answer that runs antes if given, then the current way of cancelling, and
        // checks the form is hidden. antes is copied into the handler, while cancela is taken by
        // reference from the loop.
        auto cancelando = [&](std::function<void()> antes = {}) {
            script->modal([&, antes](QWidget *f) {
                QApplication::setActiveWindow(f);
                if (antes) antes();
                cancela(f);
                EXPECT_FALSE(f->isVisible());
                return 1;
            });
        };
        // A row is chosen before cancelling, yet Open and GetResults(1) still return an invalid
        // QVariant.
        cancelando([&] { p1->Query->setRecNo(2); });
        p1->Query->SQL().setText("select codigo, razao_social from public.fornecedor where razao_social like :WordSearch");
        p1->WordSearch = true;
        EXPECT_FALSE(p1->Open().isValid());
        EXPECT_FALSE(p1->GetResults(1).isValid());

        cancelando();
        EXPECT_FALSE(p2->Open(kFornecedores, 1, pgWordSearch, 1, 2).isValid());
        cancelando();
        EXPECT_FALSE(p5->Open(kFornecedores, 1, {}, 0, 1, 1).isValid());
        cancelando([&] { pr->AlternaMarca(0); });
        EXPECT_FALSE(pr->Open(kFornecedores, 1, {}, pgWordSearch, 1, 1).isValid());
    }
}

TEST_F(PesquisaGlobalTest, SearchingTwiceReplacesTheWhereSection)
{
    std::unique_ptr<TF_PesquisaGlobal2> f(new TF_PesquisaGlobal2);
    responde<TF_PesquisaGlobal2>([](TF_PesquisaGlobal2 *f) {
        // With these Open arguments the second dialog starts on Iniciado, so searching for silva
        // matches only code 4, Silva & Filhos.
        EXPECT_EQ(f->ComboBox2->currentText(), "Iniciado");
        redigita(f->Word_Search, "silva");
        f->B_Pesquisa->click();
        EXPECT_EQ(coluna(f->Query), QStringList({"4"}));
        EXPECT_TRUE(f->isVisible());   // only the third dialog closes on a single match

        f->ComboBox2->setCurrentIndex(0);   // Contendo
        redigita(f->Word_Search, "a");
        QTest::keyClick(f->Word_Search, Qt::Key_Return);
        EXPECT_EQ(linhasCom(f->Query->SQL().lines(), "WHERE"), 2);   // the marker and one condition
        EXPECT_EQ(coluna(f->Query), QStringList({"1", "2", "3", "4", "5", "10"}));

        // ÁGUA with RadioIdentico matches nothing; with RadioMinuscula both sides are lowered, so
        // row 2 matches and WHERE still appears only twice.
        redigita(f->Word_Search, "ÁGUA");
        f->RadioIdentico->click();
        f->B_Pesquisa->click();
        EXPECT_EQ(coluna(f->Query), QStringList());
        f->RadioMinuscula->click();
        f->B_Pesquisa->click();
        EXPECT_EQ(coluna(f->Query), QStringList({"2"}));
        EXPECT_EQ(linhasCom(f->Query->SQL().lines(), "WHERE"), 2);

        // Enter in the grid is OK.
        f->DBGrid1->setFocus();
        QTest::keyClick(f->DBGrid1, Qt::Key_Return);
        EXPECT_FALSE(f->isVisible());
    });
    EXPECT_EQ(f->Open(kFornecedores, 2, pgWordSearch, 2, 2), QVariant("Casa D'Água"));

    // The next use starts again from the whole list.
    responde<TF_PesquisaGlobal2>([](TF_PesquisaGlobal2 *f) {
        // The next Open starts from all six rows with only the WHERE marker line, not the last
        // condition.
        EXPECT_EQ(f->Query->recordCount(), 6);
        EXPECT_EQ(linhasCom(f->Query->SQL().lines(), "WHERE"), 1);
        f->B_OK->click();
    });
    EXPECT_EQ(f->Open(kFornecedores, 1, pgWordSearch, 2, 2), Numero(1));
}

TEST_F(PesquisaGlobalTest, AnApostropheOrABackslashIsSearchedLiterally)
{
    struct Caso {
        QString palavra;
        int operador;   // in the second dialog's list
        QString caso;   // the radio button
        QStringList codigos;
    };
    // Each row picks the operator by index and the case radio by object name. x' or '1'='1 must
    // find nothing, which shows that the quote stays inside the literal.
    const Caso casos[] = {
        {"d'água", 1, "RadioMaiuscula", {"2"}},
        {"D'Água", 4, "RadioIdentico", {}},
        {"Casa D'Água", 4, "RadioIdentico", {"2"}},
        {"x' or '1'='1", 1, "RadioMaiuscula", {}},
        {"c:\\d", 1, "RadioMinuscula", {"10"}},
        {"\\", 3, "RadioMaiuscula", {}},
    };
    std::unique_ptr<TF_PesquisaGlobal2> f(new TF_PesquisaGlobal2);
    // One dialog is reused for every row. Each answer cancels, and Open's result is ignored
    // because only the rows seen inside matter.
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.palavra.toStdString());
        responde<TF_PesquisaGlobal2>([&](TF_PesquisaGlobal2 *f) {
            f->findChild<QRadioButton *>(c.caso)->click();
            redigita(f->Word_Search, c.palavra);
            f->B_Pesquisa->click();
            EXPECT_TRUE(f->Query->active());
            EXPECT_EQ(coluna(f->Query), c.codigos);
            f->B_Cancela->click();
        });
        f->Open(kFornecedores, 1, pgWordSearch, c.operador, 2);
    }

    // The first dialog takes the word as a parameter.
    std::unique_ptr<TF_PesquisaGlobal> p(new TF_PesquisaGlobal);
    p->Query->SQL().setText("select codigo, razao_social from public.fornecedor "
                            "where upper(razao_social) like :WordSearch order by codigo");
    p->WordSearch = true;
    // The first dialog binds the word to :WordSearch as a parameter; with ResultField 2, Open
    // returns razao_social for the accepted row.
    p->ResultField = 2;
    responde<TF_PesquisaGlobal>([](TF_PesquisaGlobal *f) {
        digita(f->Word_Search, "D'");
        QTest::keyClick(f->Word_Search, Qt::Key_Return);
        EXPECT_EQ(coluna(f->Query), QStringList({"2"}));
        f->B_OK->click();
    });
    EXPECT_EQ(p->Open(), QVariant("Casa D'Água"));
}

TEST_F(PesquisaGlobalTest, NumbersAndDatesAreSearchedAsTheGridShowsThem)
{
    struct Caso {
        int campo;      // in the column list
        int operador;   // in the third dialog's list
        QString palavra;
        QStringList codigos;
    };
    // With > and the word 3, rows 4, 5 and 10 match as numbers; a text comparison would leave out
    // 10. Both date forms find rows 3 and 4, which share a Cadastro.
    const Caso casos[] = {
        {1, 7, "3", {"4", "5", "10"}},   // ">": numbers, not text ("10" < "3")
        {1, 3, "1", {"1", "10"}},        // Contendo on a number
        {1, 4, "abc", {}},               // not a number: no error, no row
        {3, 4, "05/03/2026", {"3", "4"}},
        {3, 1, "05/03", {"3", "4"}},
    };
    std::unique_ptr<TF_PesquisaGlobal5> f(new TF_PesquisaGlobal5);
    // No row in the table yields exactly one match, so each answer ends with Cancela and Open
    // returns an invalid value.
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.palavra.toStdString());
        responde<TF_PesquisaGlobal5>([&](TF_PesquisaGlobal5 *f) {
            redigita(f->Word_Search, c.palavra);
            f->B_Localiza->click();
            if (f->isVisible()) {
                EXPECT_EQ(coluna(f->Query), c.codigos);
                f->B_Cancela->click();
            }
        });
        EXPECT_FALSE(f->Open(kFornecedores, 1, "Código", pgWordSearch, c.operador, c.campo).isValid());
    }
}

TEST_F(PesquisaGlobalTest, ATitleClickSortsByThatColumn)
{
    std::unique_ptr<TF_PesquisaGlobal5> f(new TF_PesquisaGlobal5);
    responde<TF_PesquisaGlobal5>([](TF_PesquisaGlobal5 *f) {
        // With 0 as the fourth Open argument, the panel and Localizar are hidden and the
        // Pesquisar1 action is disabled.
        EXPECT_EQ(QApplication::focusWidget(), f->DBGrid1);   // no search panel: the grid
        EXPECT_FALSE(f->Panel1->isVisible());
        EXPECT_FALSE(f->B_Localiza->isVisible());
        EXPECT_FALSE(f->Pesquisar1->isEnabled());
        clicaTitulo(f->DBGrid1, "Razão Social");
        // By Razão Social the order is Aço, Casa, Ferragens, Madeireira, Pasta, Silva, which is
        // codes 1, 2, 3, 5, 10, 4.
        EXPECT_EQ(coluna(f->Query), QStringList({"1", "2", "3", "5", "10", "4"}));
        clicaTitulo(f->DBGrid1, "Cadastro");
        EXPECT_EQ(f->Query->SQL().lines().constLast(), "ORDER BY \"Cadastro\"");
        // The second click replaces the sort, so ORDER BY appears only in the marker and in the
        // last line. Rows 3 and 4 share a date, so only the first two codes are checked.
        EXPECT_EQ(linhasCom(f->Query->SQL().lines(), "ORDER BY"), 2);
        EXPECT_EQ(coluna(f->Query).mid(0, 2), QStringList({"1", "2"}));
        // Row 6 in Cadastro order is Pasta C:\Docs, and OK returns its column 2.
        f->Query->setRecNo(6);
        f->B_OK->click();
    });
    EXPECT_EQ(f->Open(kFornecedores, 2, "Código", 0, 1, 1), QVariant("Pasta C:\\Docs"));

    // The first dialog's sort goes up, then down, and keeps the caller's condition and parameter.
    std::unique_ptr<TF_PesquisaGlobal> p(new TF_PesquisaGlobal);
    p->Query->SQL().setText("select codigo, razao_social from public.fornecedor where upper(razao_social) like :WordSearch");
    p->WordSearch = true;
    responde<TF_PesquisaGlobal>([](TF_PesquisaGlobal *f) {
        // RadioButton2 searches by prefix: the word is trimmed and upper-cased, so '  f' becomes
        // the parameter F%.
        f->RadioButton2->click();
        digita(f->Word_Search, "  f");
        QTest::keyClick(f->Word_Search, Qt::Key_Return);
        EXPECT_EQ(QApplication::focusWidget(), f->DBGrid1);   // Enter in the panel moves on to the grid
        EXPECT_EQ(f->Query->paramByName("WordSearch").asString(), "F%");
        f->RadioButton1->click();
        redigita(f->Word_Search, "s");
        f->B_Pesquisa->click();
        EXPECT_EQ(coluna(f->Query).size(), 4);
        clicaTitulo(f->DBGrid1, "razao_social");
        // The first title click sorts ascending, giving Casa, Ferragens, Pasta, Silva; the second
        // reverses it. The :WordSearch parameter, %S%, survives both re-queries.
        EXPECT_EQ(coluna(f->Query), QStringList({"2", "3", "10", "4"}));
        clicaTitulo(f->DBGrid1, "razao_social");
        EXPECT_EQ(coluna(f->Query), QStringList({"4", "10", "3", "2"}));
        EXPECT_EQ(f->Query->paramByName("WordSearch").asString(), "%S%");
        QTest::keyClick(f->DBGrid1, Qt::Key_Return);
    });
    // Enter on the grid accepts the first row after the descending sort, code 4, and GetResults(2)
    // reads its razao_social.
    EXPECT_EQ(p->Open(), Numero(4));
    EXPECT_EQ(p->GetResults(2), QVariant("Silva & Filhos"));
}

TEST_F(PesquisaGlobalTest, ASortTheServerRefusesIsUndoneWithAMessage)
{
    // DBGrid1TitleClick is called here with just the column, on a query, source and grid built
    // directly.
    db::DataSet q;
    // Nothing after the condition is expected: the sort lands after LIMIT.
    q.SQL().setText("select codigo, razao_social from public.fornecedor where codigo <= 3 limit 10");
    q.open();
    db::DataSource ds;
    ds.setDataSet(&q);
    ui::DBGrid grade;
    grade.setDataSource(&ds);
    ui::GridColumn *c = grade.addColumn("razao_social");
    const QString antes = q.SQL().text();
    // The ORDER BY appended after LIMIT makes the server reject the statement; the click shows the
    // error below and guarded yields false.
    EXPECT_FALSE(ui::guarded([&] { TF_PesquisaGlobal::DBGrid1TitleClick(c); }));   // stops silently
    EXPECT_EQ(script->lastMessage().text, "Erro no filtro!");
    EXPECT_EQ(script->lastMessage().type, ui::MsgType::Error);
    // The old SQL is restored and the query reopened with the same rows. The codes are sorted here
    // because the statement has no ORDER BY.
    EXPECT_EQ(q.SQL().text(), antes);
    EXPECT_TRUE(q.active());
    QStringList codigos = coluna(&q);
    codigos.sort();
    EXPECT_EQ(codigos, QStringList({"1", "2", "3"}));
}

TEST_F(PesquisaGlobalTest, RowidColumnsStayHiddenInTheThirdDialog)
{
    std::unique_ptr<TF_PesquisaGlobal5> f(new TF_PesquisaGlobal5);
    responde<TF_PesquisaGlobal5>([](TF_PesquisaGlobal5 *f) {
        QStringList visiveis, campos;
        for (ui::GridColumn *c : f->DBGrid1->columns())
            if (c->isVisible()) visiveis << c->fieldName();
        // A column aliased rowid is neither shown in the grid nor offered in ComboBox1, and it
        // stays hidden after a search and a title sort.
        EXPECT_EQ(visiveis, QStringList({"Código", "Razão Social"}));
        for (int i = 0; i < f->ComboBox1->count(); ++i) campos << f->ComboBox1->itemText(i);
        EXPECT_EQ(campos, QStringList({"Código", "Razão Social"}));
        redigita(f->Word_Search, "a");
        f->B_Localiza->click();
        clicaTitulo(f->DBGrid1, "Código");
        EXPECT_FALSE(f->DBGrid1->columnByField("rowid")->isVisible());
        f->DBGrid1->setFocus();
        QTest::keyClick(f->DBGrid1, Qt::Key_Return);
    });
    EXPECT_EQ(f->Open("select codigo as rowid, codigo \"Código\", razao_social \"Razão Social\" from public.fornecedor",
                      1, "Código", pgWordSearch, 3, 3),
              Numero(1));
}

TEST_F(PesquisaGlobalTest, TheReportDialogReturnsEveryTickedValueAcrossSearches)
{
    std::unique_ptr<TF_PesquisaGlobal5Report> f(new TF_PesquisaGlobal5Report);
    responde<TF_PesquisaGlobal5Report>([](TF_PesquisaGlobal5Report *f) {
        // The caller's value 1, the last Open argument, arrives ticked on row 0, code 1.
        EXPECT_TRUE(f->Marcado(0));   // came ticked
        redigita(f->Word_Search, "silva");
        f->B_Localiza->click();
        EXPECT_EQ(coluna(f->Query), QStringList({"3", "4"}));
        f->DBGrid1->setFocus();
        f->Query->setRecNo(2);
        QTest::keyClick(f->DBGrid1, Qt::Key_Space);
        // A click on the check column of the first row ticks it.
        const QRect r = f->DBGrid1->cellRect(0, f->Marca);
        // cellRect is in the grid's coordinates, so the viewport's offset is subtracted to click
        // row 0's check cell.
        QTest::mouseClick(f->DBGrid1->viewport(), Qt::LeftButton, {}, r.center() - f->DBGrid1->viewport()->pos());
        // Space after setRecNo(2) ticked index 1 and the click ticked index 0; Marcado takes the
        // index within the current result.
        EXPECT_TRUE(f->Marcado(0));
        EXPECT_TRUE(f->Marcado(1));

        redigita(f->Word_Search, "norte");
        f->B_Localiza->click();
        EXPECT_TRUE(f->isVisible());   // one match does not close this one
        QTest::keyClick(f->DBGrid1, Qt::Key_Space);
        QTest::keyClick(f->DBGrid1, Qt::Key_Space);   // and off again
        EXPECT_FALSE(f->Marcado(0));
        f->B_OK->click();
    });
    // The result lists the caller's 1 first, kept as an int, then the codes ticked across both
    // searches, here 4 before 3, as Decimals.
    EXPECT_EQ(f->Open(kFornecedores, 1, "Código", pgWordSearch, 3, 2, {1}), QVariant(QVariantList({1, Numero(4), Numero(3)})));  // the caller's own value kept as given

    // Nothing ticked: the current row.
    responde<TF_PesquisaGlobal5Report>([](TF_PesquisaGlobal5Report *f) {
        // Ticking all and then clearing all leaves nothing ticked, so OK returns the current row,
        // code 2, as a one-item list.
        f->B_MarcaTodos->click();
        f->B_DesmarcaTodos->click();
        f->Query->setRecNo(2);
        f->B_OK->click();
    });
    EXPECT_EQ(f->Open(kFornecedores, 1, "Código", pgWordSearch, 3, 2), QVariant(QVariantList({Numero(2)})));
}
