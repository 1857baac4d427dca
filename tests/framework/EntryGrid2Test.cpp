/*
 * Checks the SQL sorting helpers and the list behaviour of TF_EntryGrid2 through the fixture's
 * product list. It covers title clicks, reloading one row, reading rights on show, Enter in the
 * grid, and the filter that is not available yet.
 */
#include "FormsFixture.h"

#include "U_NORTA.h"

#include <db/Error.h>
#include <ui/GridColumn.h>

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QVBoxLayout>
#include <QTest>
#include <QToolButton>

TEST(OrdenaSQLTest, TitleClicksToggleAndWrapOnce)
{
    const QString base = "select id, nome from t";
    // The first sort wraps the query in SELECT * FROM (...) X with a marker. Another click on the
    // same field flips ASC to DESC and then back, while a different field starts again at ASC.
    const QString um = OrdenaSQL(base, "nome", true);
    EXPECT_EQ(um, "SELECT * FROM (select id, nome from t) X\n/* Clausula ORDER BY */\nORDER BY \"nome\" ASC /* ORDER ASC */");
    const QString dois = OrdenaSQL(um, "nome", true);
    EXPECT_EQ(dois, "SELECT * FROM (select id, nome from t) X\n/* Clausula ORDER BY */\nORDER BY \"nome\" DESC /* ORDER DESC */");
    EXPECT_EQ(OrdenaSQL(dois, "nome", true), um);
    EXPECT_EQ(OrdenaSQL(dois, "id", true),
              "SELECT * FROM (select id, nome from t) X\n/* Clausula ORDER BY */\nORDER BY \"id\" ASC /* ORDER ASC */");
    // The ascending-only sort has no direction suffix.
    EXPECT_EQ(OrdenaSQL(base, "id", false), "SELECT * FROM (select id, nome from t) X\n/* Clausula ORDER BY */\nORDER BY \"id\"");

    QStringList linhas;
    // When the markers are missing, they are appended before the ORDER BY line. A second call
    // replaces only what follows the ORDER BY marker.
    OrdenaSQLDetalhe({"select * from i", "where a = 1"}, "qtd", &linhas);
    EXPECT_EQ(linhas, QStringList({"select * from i", "where a = 1", "/* Clausula WHERE */", "/* Clausula ORDER BY */",
                                   "ORDER BY \"qtd\""}));
    OrdenaSQLDetalhe(linhas, "nome", &linhas);
    EXPECT_EQ(linhas.mid(3), QStringList({"/* Clausula ORDER BY */", "ORDER BY \"nome\""}));
}

TEST_F(FormsTest, TitleClicksSortTheListAscendingDescendingAscending)
{
    ui::GridColumn *nome = lista->DTVMaintable->column(1);
    auto primeiro = [&] { lista->Q_Maintable->first(); return lista->Q_Maintable->fieldByName("nome")->asString(); };
    // The clicks alternate ascending and descending, so the first row goes Borracha, Lápis,
    // Borracha.
    lista->OnCliqueTitulo(nome);
    EXPECT_EQ(primeiro(), "Borracha");
    lista->OnCliqueTitulo(nome);
    EXPECT_EQ(primeiro(), "Lápis");
    lista->OnCliqueTitulo(nome);
    EXPECT_EQ(primeiro(), "Borracha");
    // The last sort field is kept with its quotes.
    EXPECT_EQ(lista->ULTIMO_ORDER_BY_Filtro, "\"nome\"");
    // Without a sort marker the first click wrapped the text; later ones only replaced the sort.
    EXPECT_EQ(lista->Q_Maintable->SQL().text().count("SELECT * FROM ("), 1);
}

TEST_F(FormsTest, AtualizaValueFieldsReloadsTheRowOrLeavesItWhenGone)
{
    lista->Q_Maintable->locate("id", {2});
    // The price is changed outside the form. AtualizaValueFields then rereads only the current row
    // by its key field, with one select and nothing written.
    exec("update public.produto set preco = 9 where id = 2");
    const qint64 antes = database->statementCount();
    lista->AtualizaValueFields("id");
    EXPECT_EQ(database->statementCount(), antes + 1);  // one select, nothing written
    EXPECT_DOUBLE_EQ(lista->Q_Maintable->fieldByName("preco")->asFloat(), 9.0);
    EXPECT_FALSE(lista->Q_Maintable->updatesPending());

    exec("delete from public.produto where id = 2");
    // Once the row is gone, the values already loaded stay as they were: id 2 with price 9.
    lista->AtualizaValueFields("id");
    EXPECT_EQ(lista->Q_Maintable->fieldByName("id")->asInteger(), 2);
    EXPECT_DOUBLE_EQ(lista->Q_Maintable->fieldByName("preco")->asFloat(), 9.0);
}

TEST_F(FormsTest, ListReadsRightsAtEveryShow)
{
    EXPECT_EQ(lista->B_Altera->text(), "&Altera");
    EXPECT_TRUE(lista->B_Novo->isEnabled());
    // no_insert=1 and no_delete=1 with no_update=0 switch off new and delete but leave change on.
    // The hide and show make the list read the rights again.
    exec("insert into norta.permissao_usuario (usuario, no_insert, no_update, no_delete) values (upper(session_user), 1, 0, 1)");
    lista->hide();
    lista->show();
    EXPECT_FALSE(lista->B_Novo->isEnabled());
    EXPECT_FALSE(lista->Novo1->isEnabled());
    EXPECT_FALSE(lista->B_Exclui->isEnabled());
    EXPECT_FALSE(lista->Exclui1->isEnabled());
    EXPECT_TRUE(lista->B_Altera->isEnabled());
    // SQL_INICIAL_Filtro keeps the dataset's lines as they were at show, joined with a newline.
    EXPECT_EQ(lista->SQL_INICIAL_Filtro, "select id, nome, preco from public.produto\n/* Clausula WHERE */");
    EXPECT_TRUE(FlagFormLista());
}

TEST_F(FormsTest, EnterInTheListGoesToTheNextControlNeverAlongTheGridsCells)
{
    ui::GridTableView *grade = lista->DTVMaintable;
    auto *depois = new QLineEdit(lista->ClientArea());
    lista->ClientLayout()->addWidget(depois);
    QApplication::setActiveWindow(lista);
    grade->setFocus();
    QApplication::processEvents();
    QWidget *foco = QApplication::focusWidget();
    ASSERT_TRUE(foco == grade || grade->isAncestorOf(foco));
    ui::GridColumn *coluna = grade->focusedColumn();
    // Enter in the grid must neither move to another column nor stay in the grid. Focus goes to
    // the next control, the added edit.
    QTest::keyClick(foco, Qt::Key_Return);
    EXPECT_EQ(grade->focusedColumn(), coluna);
    foco = QApplication::focusWidget();
    EXPECT_FALSE(foco == grade || grade->isAncestorOf(foco));
}

TEST_F(FormsTest, AplicaFiltroRefusesUntilTheFilterDialogExists)
{
    const QString antes = lista->Q_Maintable->SQL().text();
    try {
        // AplicaFiltro throws a db::Exception and leaves the query's SQL unchanged.
        lista->AplicaFiltro("id = 1");
        FAIL() << "no error";
    } catch (const db::Exception &e) {
        EXPECT_EQ(e.message(), "O filtro ainda não está disponível nesta versão.");
    }
    EXPECT_EQ(lista->Q_Maintable->SQL().text(), antes);
}
