/*
 * Builds the database rows and the GUI state that the quotation list tests run against, and offers
 * helpers that read back what the list shows. SetUp seeds two companies, gives the session user
 * access to both, adds three delivery places and makes company 1 current. It then installs a
 * dialog script that reports its failures as test failures, and an exception handler that collects
 * messages into erros. ordem, participante and historico look up a process created by processo,
 * and the reading helpers dereference lista, so abreLista must run before them. TearDown deletes
 * the list and the global search form, then fails the test if scripted answers were left unused.
 */
#include "ListaFixture.h"

#include "C_PesquisaGlobal2.h"
#include "Globais.h"

#include <db/DataSet.h>
#include <ui/Controls.h>
#include <ui/DBControls.h>
#include <ui/Guard.h>

#include <QApplication>
#include <QTest>

void digita(ui::DBEdit *edit, const QString &texto)
{
    // The window is activated before focusing, so that focus and the typed keys reach this edit,
    // and selectAll makes the text replace the current value instead of being inserted into it.
    QApplication::setActiveWindow(edit->window());
    edit->setFocus();
    edit->selectAll();
    QTest::keyClicks(edit, texto);
}

QString numero(const Processo &p)
{
    // Going through qint64 prints a whole key as digits: QString::number(double) uses six
    // significant digits, so 1234567.0 would come out as "1.23457e+06", while this gives
    // "1234567".
    return QString::number(qint64(p.numero));
}

void ListaTest::SetUp()
{
    DbTest::SetUp();
    exec("insert into norta_fis.empresa (codigo_empresa, razao_social) values (1, 'ALFA INDUSTRIA'), "
         "(2, 'BETA COMERCIO')");
    exec("insert into norta.empresa_usuario (usuario, codigo_empresa) values (upper(session_user), 1), "
         "(upper(session_user), 2)");
    exec("insert into norta_mat.local_entrega (sequencial_local_entrega, descricao_local, local_default, "
         "codigo_empresa) values (10, 'ALMOXARIFADO ALFA', 1, 1), (11, 'DEPOSITO ALFA', 0, 1), "
         "(20, 'DEPOSITO BETA', 0, 2)");
    // Makes company 1 the session's current company before any form is created.
    exec("select norta_pkg_norta.set_empresa(1)");
    script = std::make_unique<ui::DialogScript>();
    script->OnFailure = [](const QString &text) { ADD_FAILURE() << text.toStdString(); };
    ui::setExceptionHandler([this](const std::exception &e) { erros << QString::fromUtf8(e.what()); });
    // Created only when absent; TearDown deletes it and nulls the pointer, so each test gets a
    // fresh one.
    if (!F_PesquisaGlobal2) F_PesquisaGlobal2 = new TF_PesquisaGlobal2;
}

void ListaTest::TearDown()
{
    delete lista;
    lista = nullptr;
    delete F_PesquisaGlobal2;
    F_PesquisaGlobal2 = nullptr;
    // Checked while the script still exists: a test that queued more modal answers than dialogs
    // opened fails here.
    EXPECT_EQ(script->pending(), 0) << "scripted answers left unused";
    // The handler captures this, so it is removed before the fixture goes away.
    ui::setExceptionHandler(nullptr);
    script.reset();
    DbTest::TearDown();
}

void ListaTest::abreLista()
{
    lista = TF_Global_Form::Create<TF_CotacaoCompra>();
    lista->resize(1400, 700);
    lista->show();
    QApplication::processEvents();
}

Processo ListaTest::processo(const QString &descricao, int dias, const QString &situacao, int empresa)
{
    // The opening date is kept as an SQL expression: dias 3 gives midnight three days ago, and a
    // negative value gives a future date. The year below is extracted from the same expression, so
    // ano_processo always matches data_abertura.
    const QString abertura = QStringLiteral("CAST(current_date - %1 AS timestamp)").arg(dias);
    Processo p;
    p.ano = scalar(QStringLiteral("select extract(year from %1)").arg(abertura)).toDouble();
    // The sequence gives each process a distinct number, independent of other tests.
    p.numero = scalar("select nextval('norta_mat.sq_numero_processo_compra')").toDouble();
    // Each arg fills the lowest remaining marker: year %1, number %2, company %3, then the three
    // strings %4 to %6, and the delivery place %7, which is 10 for company 1 and 20 for any other.
    exec(QStringLiteral("insert into norta_mat.processo_compra (ano_processo, numero_processo, codigo_empresa, "
                        "descricao, data_abertura, situacao, codigo_usuario, sequencial_local_entrega) "
                        "values (%1, %2, %3, '%4', %5, '%6', upper(session_user), %7)")
             .arg(p.ano).arg(numero(p)).arg(empresa).arg(descricao, abertura, situacao)
             .arg(empresa == 1 ? 10 : 20));
    // Every process gets its quotation row; idCotacao, participante and historico read it.
    exec(QStringLiteral("insert into norta_mat.cotacao_compra (ano_processo, numero_processo) values (%1, %2)")
             .arg(p.ano).arg(numero(p)));
    return p;
}

void ListaTest::ordem(const Processo &p, const Ordem &o)
{
    // For example, previsao 10 gives midnight ten days from today; without a value the column is
    // NULL.
    const QString previsao = o.previsao ? QStringLiteral("CAST(current_date + %1 AS timestamp)").arg(*o.previsao)
                                        : QStringLiteral("NULL");
    // aprovado is quoted, so "S" becomes 'S'; a null pointer gives NULL.
    const QString aprovado = o.aprovado ? QStringLiteral("'%1'").arg(QLatin1String(o.aprovado)) : QStringLiteral("NULL");
    // The order is always year 2026, company 1 and supplier 1. Its generated number comes back
    // through returning, so the items and deliveries below can reference it.
    const QString oc = scalar(QStringLiteral(
        "insert into norta_mat.ordem_compra (ano_ordem_compra, numero_ordem_compra, codigo_empresa, ano_processo, "
        "numero_processo, codigo_fornecedor, previsao_entrega, aprovado, enviada, data_baixa) "
        "values (2026, nextval('norta_mat.sq_numero_ordem_compra'), 1, %1, %2, 1, %3, %4, %5, %6) "
        "returning numero_ordem_compra")
        .arg(p.ano).arg(numero(p)).arg(previsao, aprovado).arg(o.enviada)
        .arg(o.baixa ? QStringLiteral("LOCALTIMESTAMP(0)") : QStringLiteral("NULL"))).toString();
    // Pre-incremented, so the items get material codes 1001, 1002 and so on, one per pair of
    // quantity and received quantity.
    int material = 1000;
    for (const auto &[quantidade, recebida] : o.itens)
        exec(QStringLiteral("insert into norta_mat.item_compra (ano_ordem_compra, numero_ordem_compra, "
                            "codigo_material, quantidade, quantidade_recebida) values (2026, %1, %2, %3, %4)")
                 .arg(oc).arg(++material).arg(quantidade).arg(recebida));
    for (int i = 0; i < o.entregas; ++i)
        exec(QStringLiteral("insert into norta_mat.ordem_compra_entregue (ano_ordem_compra, numero_ordem_compra) "
                            "values (2026, %1)").arg(oc));
}

QVariant ListaTest::idCotacao(const Processo &p)
{
    return scalar(QStringLiteral("select id_cotacao_compra from norta_mat.cotacao_compra where ano_processo = %1 "
                                 "and numero_processo = %2").arg(p.ano).arg(numero(p)));
}

void ListaTest::participante(const Processo &p, int ordem, bool encerrada)
{
    // %2 is used twice, so the supplier code and the ordem column both hold the ordem value.
    exec(QStringLiteral("insert into norta_mat.cotacao_compra_fornecedor (id_cotacao_compra, codigo_fornecedor, "
                        "ordem, encerrada) values (%1, %2, %2, %3)")
             .arg(idCotacao(p).toString()).arg(ordem).arg(encerrada ? 1 : 0));
}

void ListaTest::historico(const Processo &p, const QString &antes, const QString &depois, int diasAtras)
{
    // The change is back-dated diasAtras days from now and always recorded on PRAZO_ENTREGA; antes
    // and depois are stored as the text given.
    exec(QStringLiteral("insert into norta_mat.hist_alt_cotacao_compra (id_cotacao_compra, data_alteracao, "
                        "nome_campo, valor_anterior, valor_atual) values (%1, LOCALTIMESTAMP(0) - "
                        "make_interval(days => %2), 'PRAZO_ENTREGA', '%3', '%4')")
             .arg(idCotacao(p).toString()).arg(diasAtras).arg(antes, depois));
}

QStringList ListaTest::numerosListados()
{
    QStringList r;
    db::DataSet *q = lista->Q_Maintable;
    for (int i = 0; i < q->recordCount(); ++i)
        r << QString::number(qint64(q->valueAt(i, q->fieldByName("numero_processo")->index()).toDouble()));
    return r;
}

bool ListaTest::posicionaEm(const Processo &p)
{
    // Matches on both key fields and returns whether the row was found.
    return lista->Q_Maintable->locate("ano_processo;numero_processo", {p.ano, p.numero});
}

QString ListaTest::chave99()
{
    // Ascending and comma-joined; with no rows string_agg yields NULL, which toString turns into
    // "".
    return scalar("select string_agg(cast(numero as varchar), ',' order by numero) from norta.clausula_in "
                  "where chave = 99").toString();
}

void ListaTest::marcaSituacoes(const QList<ui::CheckBox *> &marcadas)
{
    // As the user would: each click refreshes the list.
    for (ui::CheckBox *c : {lista->ckbPendente, lista->ckbLiberadoAprovacao, lista->ckbAprovado, lista->ckbReprovado,
                            lista->ckbAguardandoRecebimento, lista->ckbRecebidas, lista->ckbBaixadas})
        if (c->isChecked() != marcadas.contains(c)) c->click();
}
