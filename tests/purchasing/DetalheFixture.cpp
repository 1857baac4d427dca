/*
 * Prepares each detail-window test to run as the demo buyer. SetUp swaps the base fixture's
 * connection for one opened as "comprador" and sets company 1. It installs a dialog script that
 * turns script failures into test failures, and an exception handler that collects messages in
 * erros. It then creates the search form and the process list with all seven state boxes ticked.
 * abre finds a process by description, and its scripted modal handler runs the test body inside
 * the detail window before closing it. TearDown deletes the forms, then checks that no scripted
 * answer and no caught exception is left.
 */
#include "DetalheFixture.h"

#include "C_PesquisaGlobal2.h"
#include "Globais.h"
#include "U_CotacaoCompra.h"
#include "U_CotacaoCompraDetalhe.h"

#include <db/DataSet.h>
#include <db/Database.h>
#include <ui/Controls.h>
#include <ui/Guard.h>

#include <QApplication>
#include <QToolButton>

void DetalheFixture::SetUp()
{
    DemoDbTest::SetUp();
    // The database object is detached before its raw connection is dropped, and attached to the
    // new one before any statement runs, so every later query runs as the buyer.
    database->detach();
    db::disconnectRaw(conn);
    conn = testDb->connect(QStringLiteral("comprador"));
    database->attach(conn);
    database->execSQL(QStringLiteral("select norta_pkg_norta.set_empresa(1)"));
    script = std::make_unique<ui::DialogScript>();
    script->OnFailure = [](const QString &text) { ADD_FAILURE() << text.toStdString(); };
    ui::setExceptionHandler([this](const std::exception &e) { erros << QString::fromUtf8(e.what()); });
    F_PesquisaGlobal2 = new TF_PesquisaGlobal2;
    lista = TF_Global_Form::Create<TF_CotacaoCompra>();
    lista->resize(1400, 700);
    lista->show();
    QApplication::processEvents();
    // Clicking, rather than setting the state, sends each box through its own click handling. A
    // box that is already ticked is skipped, because a click would untick it.
    for (ui::CheckBox *c : {lista->ckbPendente, lista->ckbLiberadoAprovacao, lista->ckbAprovado, lista->ckbReprovado,
                            lista->ckbAguardandoRecebimento, lista->ckbRecebidas, lista->ckbBaixadas})
        if (!c->isChecked()) c->click();
}

void DetalheFixture::TearDown()
{
    // The forms are deleted while the exception handler and the script are still installed, so
    // anything raised or asked during their destruction is still caught and counted.
    delete lista;
    lista = nullptr;
    delete F_PesquisaGlobal2;
    F_PesquisaGlobal2 = nullptr;
    EXPECT_EQ(script->pending(), 0) << "scripted answers left unused";
    EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
    ui::setExceptionHandler(nullptr);
    script.reset();
    DemoDbTest::TearDown();
}

void DetalheFixture::abre(const QString &descricao, const std::function<void(TF_CotacaoCompraDetalhe *)> &dentro,
                          bool descarta)
{
    lista->B_Localiza->click();
    ASSERT_TRUE(lista->Q_Maintable->locate(QStringLiteral("descricao"), {descricao})) << descricao.toStdString();
    bool aberta = false;
    // The handler is registered before B_Altera is clicked. It receives the modal window the click
    // opens, and returning 0 ends that modal. d points at the window only while dentro runs.
    script->modal([&](QWidget *f) {
        aberta = true;
        QApplication::processEvents();
        EXPECT_TRUE(erros.isEmpty()) << "opening: " << erros.join('\n').toStdString();
        d = static_cast<TF_CotacaoCompraDetalhe *>(f);
        dentro(d);
        if (descarta && d->Q_Material->isEditing()) d->Q_Material->cancel();
        d->B_Sair->click();
        d = nullptr;
        return 0;
    });
    lista->B_Altera->click();
    // aberta stays false if the click opened no modal window.
    EXPECT_TRUE(aberta);
}

QString DetalheFixture::idCotacao(const QString &descricao)
{
    // Joins the quotation to its process on year and number, to reach the quotation id from the
    // process description.
    return scalar(QStringLiteral("select c.id_cotacao_compra from norta_mat.cotacao_compra c join "
                                 "norta_mat.processo_compra p using (ano_processo, numero_processo) "
                                 "where p.descricao = '%1'").arg(descricao)).toString();
}
