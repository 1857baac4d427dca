/*
 * Shared helpers for widget tests: typing text as key events, showing a window as the active one,
 * a dialog script that turns its failures into test failures, and a database fixture. UiDbTest
 * builds a product table and a category table with sample rows in SetUp, then opens a dataset and
 * a data source over each. TearDown destroys them in a fixed order before the base fixture tears
 * down the database. newWindow gives each test one top-level widget that the fixture owns.
 */
#pragma once

#include "TestDatabase.h"

#include <ui/Dialogs.h>

#include <db/DataSet.h>

#include <QApplication>
#include <QTest>
#include <QWidget>
#include <memory>

namespace uitest {

// Types text as key events; QTest::keyClicks cannot send non-ASCII characters.
inline void type(QWidget *w, const QString &text)
{
    // Each character gets its own press and release pair with Key_unknown, carrying the character
    // only as event text, so a character such as "ç" still reaches the widget.
    for (QChar c : text) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
        // sendEvent delivers at once, so the widget has handled each character before the next one
        // is sent.
        QApplication::sendEvent(w, &press);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QApplication::sendEvent(w, &release);
    }
}

// A window made active, so focus moves the way it does for a user.
inline void showActive(QWidget *w)
{
    w->show();
    QApplication::setActiveWindow(w);
    // ADD_FAILURE is non-fatal: the caller goes on even when activation timed out, and the test is
    // still marked failed.
    if (!QTest::qWaitForWindowActive(w)) ADD_FAILURE() << "window did not become active";
}

// A dialog script whose unanswered dialogs fail the test.
class Script : public ui::DialogScript {
public:
    Script()
    {
        // Whatever text the script reports as a failure becomes a non-fatal gtest failure of the
        // running test.
        OnFailure = [](const QString &text) { ADD_FAILURE() << text.toStdString(); };
    }
};

// A product table with a cached-updates dataset over it, a category list and
// a data source for each.
class UiDbTest : public testsupport::DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        exec("create table public.produto (id numeric(10) primary key, nome varchar(20), preco numeric(12,2), "
             "ativo varchar(1), validade timestamp(0), categoria numeric(5), frete varchar(1), obs text)");
        // Nulls are spread over the rows: row 2 has no validade or obs, and row 3 has no preco,
        // categoria, frete or obs. Tests can therefore reach empty fields on the second and third
        // records.
        exec("insert into public.produto values "
             "(1,'Parafuso',1234.5,'S','2026-12-15',10,'C','primeiro'),"
             "(2,'Porca',2,'N',null,20,'F',null),"
             "(3,'Arruela',null,'S','2027-01-31',null,null,null)");
        exec("create table public.categoria (codigo numeric(5) primary key, descricao varchar(20))");
        exec("insert into public.categoria values (10,'Fixação'),(20,'Ferragem'),(30,'Elétrica')");

        produto = std::make_unique<db::DataSet>();
        produto->setObjectName("Q_Produto");
        produto->SQL().setText("select id, nome, preco, ativo, validade, categoria, frete, obs from public.produto order by id");
        // The product dataset is the only one opened with cachedUpdates; the category dataset is
        // left at its default.
        produto->cachedUpdates = true;
        produto->open();
        produto->fieldByName("preco")->displayFormat = ",0.00";
        dsProduto = std::make_unique<db::DataSource>();
        dsProduto->setDataSet(produto.get());

        categoria = std::make_unique<db::DataSet>();
        categoria->setObjectName("Q_Categoria");
        categoria->SQL().setText("select codigo, descricao from public.categoria order by codigo");
        categoria->open();
        dsCategoria = std::make_unique<db::DataSource>();
        dsCategoria->setDataSet(categoria.get());
    }

    void TearDown() override
    {
        // The window goes first, then each data source before the dataset it was given, then the
        // base fixture's database.
        window.reset();
        dsCategoria.reset();
        categoria.reset();
        dsProduto.reset();
        produto.reset();
        DbTest::TearDown();
    }

    QWidget *newWindow()
    {
        // Replaces and destroys any window made earlier in the same test, so only one window lives
        // at a time.
        window = std::make_unique<QWidget>();
        window->setObjectName("F_Teste");
        window->resize(600, 400);
        return window.get();
    }

    // Looks only in the product dataset.
    db::Field *field(const char *name) { return produto->fieldByName(name); }

    Script script;
    std::unique_ptr<db::DataSet> produto;
    std::unique_ptr<db::DataSource> dsProduto;
    std::unique_ptr<db::DataSet> categoria;
    std::unique_ptr<db::DataSource> dsCategoria;
    std::unique_ptr<QWidget> window;
};

} // namespace uitest
