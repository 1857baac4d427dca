// Adding pending requests to a process through the request dialog of the detail window.
#include "DetalheFixture.h"

#include "U_CotacaoCompraDetalhe.h"
#include "U_CotacaoCompraDetalheSolicitacao.h"

#include <db/DataSet.h>
#include <db/Database.h>
#include <ui/DBControls.h>
#include <ui/Grid.h>
#include <ui/GridColumn.h>

#include <QApplication>
#include <QItemSelectionModel>
#include <QSet>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {

// Open, two participants (suppliers 3 and 6 at columns 1 and 2), company 1, which traces BRC
// materials; its items are not traced.
const QString ArCondicionado = QStringLiteral("AR-CONDICIONADO PARA SALA DE SERVIDORES");
// Company 1's process without participants.
const QString Luvas = QString::fromUtf8("LUVAS E TOUCAS PARA A LINHA DE PRODUÇÃO");

// Request numbers: seleciona joins them with the current year to find a row, and processoDa
// matches them against numero_solicitacao.
const QString Oleo = QStringLiteral("121");      // hydraulic oil: supplier 5 holds its contract
const QString Graxa = QStringLiteral("122");     // grease: suppliers 7 and 8 hold its contract
const QString Detergente = QStringLiteral("123");   // BRC-traced chemical
const QString Oculos = QStringLiteral("125");    // urgent

// Expected when the contract holders for a selected material do not fit in the places left under
// the five-supplier limit.
const QString AvisoLimite = QString::fromUtf8(
    "Não é possivel adicionar todos os fornecedores com contrato automaticamente, pois ultrapassa o limite máximo "
    "de 5 fornecedores na cotação. Por favor, adicione manualmente!");
const QString InformaContrato =
    QString::fromUtf8("Existe fornecedor com contrato para esse material. Será incluso automaticamente.");

// Uses DetalheFixture's abre, script, scalar, idCotacao and database to drive the request dialog
// from the detail window, then reads back from the database what the dialog changed.
class AdicionaSolicitacaoTest : public DetalheFixture {
protected:
    // Opens the process and its request dialog, runs `dentro` with both, and leaves.
    // `antes` runs in the window before the button is clicked.
    void dialogo(const QString &processo,
                 const std::function<void(TF_CotacaoCompraDetalhe *, TF_CotacaoCompraDetalheSolicitacao *)> &dentro,
                 const std::function<void(TF_CotacaoCompraDetalhe *)> &antes = {})
    {
        // abre opens the process's detail window and runs this lambda while it is open.
        abre(processo, [&](TF_CotacaoCompraDetalhe *d) {
            if (antes) antes(d);
            bool aberto = false;
            // The modal answer must be registered before the click, since the dialog opens from
            // inside the click.
            script->modal([&](QWidget *w) {
                auto *f = qobject_cast<TF_CotacaoCompraDetalheSolicitacao *>(w);
                EXPECT_NE(f, nullptr);
                // When some other window opened, aberto stays false, so the check after the click
                // fails as well.
                if (!f) return 0;
                aberto = true;
                // Handles events queued while the dialog was opening before dentro inspects it.
                QApplication::processEvents();
                dentro(d, f);
                // Cancelling closes the dialog, so the click that opened it can return and abre
                // can go on.
                f->B_Cancela->click();
                return 0;
            });
            d->b_AdicionaSolicitacao->click();
            EXPECT_TRUE(aberto);
        });
    }

    // Puts the family/group grid on the group of the request and selects these requests.
    static void seleciona(TF_CotacaoCompraDetalheSolicitacao *f, const QStringList &numeros)
    {
        // The first number decides which family/group row the grid is put on.
        ASSERT_FALSE(numeros.isEmpty());
        // Keys in the SOLICITACAO column read "<year>/<number>", e.g. "<year>/125" for Oculos.
        const QString ano = QString::number(QDate::currentDate().year());
        db::DataSet *q = f->Q_Solicitacao_Pendente;
        bool achou = false;
        f->Q_Familia_Grupo->first();
        // Moves through Q_Familia_Grupo until locate finds the first request in the pending list,
        // which depends on that list following the current group. achou is assigned inside the
        // condition, so when eof ends the loop it holds the last failed locate.
        while (!f->Q_Familia_Grupo->eof()
               && !(achou = q->locate(QStringLiteral("SOLICITACAO"), {ano + QLatin1Char('/') + numeros.first()})))
            f->Q_Familia_Grupo->next();
        ASSERT_TRUE(achou) << numeros.first().toStdString();
        // Clearing first ensures only the listed requests end up selected.
        f->DBGrid1->clearSelection();
        for (const QString &n : numeros) {
            ASSERT_TRUE(q->locate(QStringLiteral("SOLICITACAO"), {ano + QLatin1Char('/') + n})) << n.toStdString();
            // recNo() counts from 1 and model rows from 0, so record 3 is row 2. Every number must
            // belong to the first one's group, or locate fails.
            f->DBGrid1->selectionModel()->select(f->DBGrid1->model()->index(q->recNo() - 1, 0),
                                                 QItemSelectionModel::Select | QItemSelectionModel::Rows);
        }
    }

    QString processoDa(const QString &numero)
    {
        // A request with no process gives "-", which tests use to mean "not added".
        return scalar(QStringLiteral("select coalesce(p.descricao, '-') from norta_mat.solicitacao_compra s "
                                     "left join norta_mat.processo_compra p using (ano_processo, numero_processo) "
                                     "where s.numero_solicitacao = %1").arg(numero)).toString();
    }
    // The process's participants as "column:supplier", in column order.
    QString participantes(const QString &processo)
    {
        // Two participants, supplier 3 at column 1 and supplier 6 at column 2, give "1:3,2:6";
        // none gives an empty string.
        return scalar(QStringLiteral("select coalesce(string_agg(cf.ordem || ':' || cf.codigo_fornecedor, ',' order by cf.ordem), '') "
                                     "from norta_mat.cotacao_compra_fornecedor cf where cf.id_cotacao_compra = %1")
                          .arg(idCotacao(processo))).toString();
    }
    // Supplier `fornecedor` joins the process at column `ordem` with its quote rows.
    void participa(const QString &processo, int fornecedor, int ordem)
    {
        // The id is drawn from the sequence first, because both calls below must be given the same
        // value.
        const QString id = scalar(QStringLiteral("select nextval('norta_mat.sq_cotacao_compra_fornecedor')")).toString();
        // Each arg fills the lowest placeholder left: fornecedor goes to %1, then id and the
        // quotation id to %2 and %3, and ordem to %4.
        database->execSQL(QStringLiteral("select norta_mat_pkg_cotacao_compra_fornecedor.insere_fornecedor(%1, 1, null, %2, %3, %4)")
                              .arg(fornecedor).arg(id, idCotacao(processo)).arg(ordem));
        database->execSQL(QStringLiteral("select norta_mat_pkg_cotacao_compra_material.gera_cotacao_material(%1, 'F', %2)")
                              .arg(idCotacao(processo), id));
    }
    // Each participant's stored total against the sum of its stored items ("ok" when all agree).
    QString totaisConferem(const QString &processo)
    {
        // Lists "ordem:valor_total" for each participant whose rounded total differs from its
        // freight plus its items' totals. For example, a total of 110 with freight 10 and items of
        // 60 and 40 agrees. string_agg over no rows is null, so coalesce turns "all agree" into
        // "ok".
        return scalar(QStringLiteral(
            "select coalesce(string_agg(cf.ordem || ':' || cf.valor_total, ' '), 'ok') from norta_mat.cotacao_compra_fornecedor cf "
            "where cf.id_cotacao_compra = %1 and round(coalesce(cf.valor_total, 0), 2) <> round(coalesce(cf.valor_frete, 0) + "
            "(select coalesce(sum(cm.valor_total), 0) from norta_mat.cotacao_compra_material cm "
            " where cm.id_cotacao_compra_fornecedor = cf.id_cotacao_compra_fornecedor), 2)").arg(idCotacao(processo))).toString();
    }
    QStringList mensagens() const
    {
        QStringList t;
        for (const auto &m : script->messages()) t << m.text;
        return t;
    }
    static bool temItem(TF_CotacaoCompraDetalhe *d, const QString &material)
    {
        return d->Q_Material->locate(QStringLiteral("codigo_material"), {material.toDouble()});
    }
};

TEST_F(AdicionaSolicitacaoTest, NothingSelectedIsRefused)
{
    dialogo(ArCondicionado, [&](TF_CotacaoCompraDetalhe *, TF_CotacaoCompraDetalheSolicitacao *f) {
        // With no row selected, Adicionar must refuse with an Error message.
        f->DBGrid1->clearSelection();
        f->B_OK->click();
        EXPECT_EQ(script->lastMessage().text, QString::fromUtf8("Selecione pelo menos uma Solicitação"));
        EXPECT_EQ(script->lastMessage().type, ui::MsgType::Error);
    });
}

TEST_F(AdicionaSolicitacaoTest, TheDialogOpensOnTheListsCompanyWithTheOtherButtonsDisabled)
{
    dialogo(ArCondicionado, [&](TF_CotacaoCompraDetalhe *, TF_CotacaoCompraDetalheSolicitacao *f) {
        EXPECT_EQ(f->windowTitle(), QString::fromUtf8("Adiciona Solicitação na Cotação de Compra"));
        EXPECT_EQ(f->B_OK->text(), QStringLiteral("&Adicionar"));
        EXPECT_EQ(f->B_Cancela->text(), QStringLiteral("&Sair"));
        // All three tool buttons start disabled.
        for (QToolButton *b : {f->BtnDetalhe, f->b_UltimaCompra, f->B_Filtro}) EXPECT_FALSE(b->isEnabled());
        // The company combo starts on company 1, the process's company; item 0 is the "all
        // companies" entry.
        EXPECT_EQ(f->DBLookupComboBox1->keyValue().toInt(), 1);
        EXPECT_EQ(f->DBLookupComboBox1->itemText(0), QStringLiteral("(0) <Todas>"));
        EXPECT_TRUE(f->DBGrid1->multiSelect());
    });
}

TEST_F(AdicionaSolicitacaoTest, EveryCompanyListsTheRequestsOfEachPermittedCompanyAndUrgentOnesAreRed)
{
    // Every pending request the buyer may see, by company.
    auto todas = [&](TF_CotacaoCompraDetalheSolicitacao *f) {
        QSet<QString> empresas;
        int linhas = 0;
        // The outer loop visits each group and the inner one each pending request listed under it.
        // The set removes repeated companies, while linhas counts every row.
        for (f->Q_Familia_Grupo->first(); !f->Q_Familia_Grupo->eof(); f->Q_Familia_Grupo->next())
            for (f->Q_Solicitacao_Pendente->first(); !f->Q_Solicitacao_Pendente->eof(); f->Q_Solicitacao_Pendente->next()) {
                empresas << f->Q_Solicitacao_Pendente->fieldByName(QStringLiteral("CODIGO_EMPRESA"))->asString();
                ++linhas;
            }
        return std::make_pair(QStringList(empresas.begin(), empresas.end()), linhas);
    };
    // The expected count applies the same filters as the dialog: ano_processo null, aprovado 'S',
    // forma 1, no data_baixa, and a material with a codigo_grupo.
    const int pendentes = scalar(QStringLiteral(
        "select count(*) from norta_mat.solicitacao_compra s join norta_mat.material m using (codigo_material) "
        "where s.ano_processo is null and s.aprovado = 'S' and s.forma = 1 and s.data_baixa is null "
        "and m.codigo_grupo is not null")).toInt();
    dialogo(ArCondicionado, [&](TF_CotacaoCompraDetalhe *, TF_CotacaoCompraDetalheSolicitacao *f) {
        EXPECT_EQ(todas(f).first, QStringList{QStringLiteral("1")});
        ASSERT_EQ(f->DBLookupComboBox1->itemText(0), QStringLiteral("(0) <Todas>"));
        // Item 0 widens the list from company 1 to every permitted company.
        f->DBLookupComboBox1->selectItem(0);
        auto [empresas, linhas] = todas(f);
        empresas.sort();
        EXPECT_EQ(empresas, (QStringList{QStringLiteral("1"), QStringLiteral("2")}));
        EXPECT_EQ(linhas, pendentes);

        seleciona(f, {Oculos});
        ui::GridColumn *coluna = f->DBGrid1->columnByField(QStringLiteral("NOME_MATERIAL"));
        // seleciona left the dataset on the urgent request, so its record number gives its grid
        // row.
        const int urgente = f->Q_Solicitacao_Pendente->recNo() - 1;
        // With only one row, the colour check could not show that other rows stay black.
        ASSERT_GT(f->Q_Solicitacao_Pendente->recordCount(), 1) << "the group holds other requests too";
        for (int linha = 0; linha < f->Q_Solicitacao_Pendente->recordCount(); ++linha) {
            ui::CustomDrawCell celula;
            celula.row = linha;
            celula.column = coluna;
            celula.textColor = Qt::black;
            // Every cell starts black, and customDraw must change only the urgent row to red.
            f->DBGrid1->customDraw(celula);
            EXPECT_EQ(celula.textColor == QColor(Qt::red), linha == urgente) << linha;
        }
    });
}

TEST_F(AdicionaSolicitacaoTest, ContractSuppliersJoinOnlyWhileTheFivePlacesLast)
{
    // Suppliers 1 and 2 take columns 3 and 4, leaving only column 5 free.
    participa(ArCondicionado, 1, 3);
    participa(ArCondicionado, 2, 4);
    dialogo(ArCondicionado, [&](TF_CotacaoCompraDetalhe *d, TF_CotacaoCompraDetalheSolicitacao *f) {
        // Two contract holders for the one place left: the request comes, nobody joins.
        seleciona(f, {Graxa});
        f->B_OK->click();
        // Only the limit warning appears, yet the request is still added: the grease item is in
        // the window and the process, though no supplier joined.
        EXPECT_EQ(mensagens(), QStringList{AvisoLimite});
        EXPECT_EQ(script->lastMessage().type, ui::MsgType::Warning);
        EXPECT_EQ(participantes(ArCondicionado), QStringLiteral("1:3,2:6,3:1,4:2"));
        EXPECT_EQ(processoDa(Graxa), ArCondicionado);
        EXPECT_TRUE(temItem(d, QStringLiteral("1015")));

        // The dialog stays open for the next batch: one holder joins as the fifth participant.
        script->clearMessages();
        seleciona(f, {Oleo});
        f->B_OK->click();
        EXPECT_EQ(mensagens(), QStringList{InformaContrato});
        EXPECT_EQ(script->lastMessage().type, ui::MsgType::Information);
        EXPECT_EQ(participantes(ArCondicionado), QStringLiteral("1:3,2:6,3:1,4:2,5:5"));
        EXPECT_TRUE(temItem(d, QStringLiteral("1014")));
        EXPECT_EQ(d->TotalFornecedores(), 5);
        // The window holds per-column components looked up by name, so the fifth participant has
        // Q_Fornecedor_5 and Q_Material gains valor_total_5.
        auto *quinto = d->BuscaComponenteFornecedor<db::DataSet>(QStringLiteral("Q_Fornecedor_5"));
        ASSERT_NE(quinto, nullptr);
        ASSERT_TRUE(quinto->active() && !quinto->isEmpty());
        EXPECT_EQ(quinto->fieldByName(QStringLiteral("codigo_fornecedor"))->asString(), QStringLiteral("5"));
        EXPECT_NE(d->Q_Material->findField(QStringLiteral("valor_total_5")), nullptr);
        // The requests added are no longer listed, and nothing stays selected.
        EXPECT_FALSE(f->Q_Solicitacao_Pendente->locate(QStringLiteral("NUMERO_SOLICITACAO"), {Oleo.toDouble()}));
        EXPECT_TRUE(f->DBGrid1->selectedRows().isEmpty());
    });
    // After the dialog and window close, every participant's stored total must still match its
    // freight plus its items.
    EXPECT_EQ(totaisConferem(ArCondicionado), QStringLiteral("ok"));
}

TEST_F(AdicionaSolicitacaoTest, PlacesCountFromTheHighestColumnNotFromHowManyParticipantsThereAre)
{
    // Two participants, at columns 1 and 5.
    execAdmin(QStringLiteral("update norta_mat.cotacao_compra_fornecedor set ordem = 5 "
                             "where id_cotacao_compra = %1 and ordem = 2").arg(idCotacao(ArCondicionado)));
    ASSERT_EQ(participantes(ArCondicionado), QStringLiteral("1:3,5:6"));
    dialogo(ArCondicionado, [&](TF_CotacaoCompraDetalhe *, TF_CotacaoCompraDetalheSolicitacao *f) {
        seleciona(f, {Oleo});
        f->B_OK->click();
        // With column 5 taken, no place is left even though only two suppliers take part. The
        // oil's single contract holder is refused with the limit warning, while the request itself
        // is still added.
        EXPECT_EQ(mensagens(), QStringList{AvisoLimite});
    });
    EXPECT_EQ(participantes(ArCondicionado), QStringLiteral("1:3,5:6"));
    EXPECT_EQ(processoDa(Oleo), ArCondicionado);
}

TEST_F(AdicionaSolicitacaoTest, ATracedMaterialIsRefusedAmongUntracedItemsAndTakenIntoAnEmptyQuotation)
{
    const QString etiqueta = QStringLiteral("116");
    dialogo(ArCondicionado, [&](TF_CotacaoCompraDetalhe *d, TF_CotacaoCompraDetalheSolicitacao *f) {
        // The counter reads 0 while the process holds untraced items; the Luvas case below shows
        // -1 when empty and 1 after one traced item.
        EXPECT_EQ(d->FItensRastreados, 0);
        // Item 0 lists every permitted company's requests before seleciona looks for the chemical.
        f->DBLookupComboBox1->selectItem(0);
        seleciona(f, {Detergente});
        f->B_OK->click();
        EXPECT_EQ(script->lastMessage().text,
                  QString::fromUtf8("ATENÇÃO! Já existe(m) item(s) não rastreado(s) e não é permitido inserir um item "
                                    "rastreado. Por favor verifique."));
        EXPECT_EQ(script->lastMessage().type, ui::MsgType::Error);
        EXPECT_FALSE(temItem(d, QStringLiteral("1010")));
    });
    // The refused request stays outside any process.
    EXPECT_EQ(processoDa(Detergente), "-");

    // Empty: every item goes back first.
    for (const QString &m : scalar(QStringLiteral(
             "select string_agg(distinct cast(s.codigo_material as varchar), ',') from norta_mat.solicitacao_compra s "
             "join norta_mat.processo_compra p using (ano_processo, numero_processo) where p.descricao = '%1'").arg(Luvas))
             .toString().split(','))
        database->execSQL(QStringLiteral("select norta_mat_pkg_cotacao_compra_material.exclui_material(%1, %2)")
                              .arg(idCotacao(Luvas), m));
    script->clearMessages();
    dialogo(Luvas, [&](TF_CotacaoCompraDetalhe *d, TF_CotacaoCompraDetalheSolicitacao *f) {
        EXPECT_EQ(d->FItensRastreados, -1);
        // The traced material comes in; the untraced one after it in the same batch is refused.
        f->DBLookupComboBox1->selectItem(0);
        seleciona(f, {Detergente});
        f->B_OK->click();
        // A traced material entering an empty quotation produces no message at all.
        EXPECT_TRUE(mensagens().isEmpty()) << mensagens().join('\n').toStdString();
        EXPECT_TRUE(temItem(d, QStringLiteral("1010")));
        EXPECT_EQ(d->FItensRastreados, 1);
        seleciona(f, {etiqueta});
        f->B_OK->click();
        EXPECT_EQ(script->lastMessage().text,
                  QString::fromUtf8("ATENÇÃO! Já existe(m) item(s) rastreado(s) e não é permitido inserir um item não "
                                    "rastreado. Por favor verifique."));
    });
    // The traced request now belongs to Luvas, while the untraced one stays outside any process.
    EXPECT_EQ(processoDa(Detergente), Luvas);
    EXPECT_EQ(processoDa(etiqueta), "-");
}

TEST_F(AdicionaSolicitacaoTest, ARefusedRequestStopsTheBatchAndThoseBeforeItStayAdded)
{
    const QString etiqueta = QStringLiteral("116"), fita = QStringLiteral("118");
    // A third request of the group, listed after the other two.
    const QString caneta = scalar(QStringLiteral("select nextval('norta_mat.sq_numero_solicitacao_compra')")).toString();
    // Approved, forma 1 and without a process, it counts as pending; material 1019 places it in
    // the same group.
    execAdmin(QStringLiteral(
        "insert into norta_mat.solicitacao_compra (ano_solicitacao, numero_solicitacao, codigo_empresa, codigo_material, "
        "quantidade, codigo_unidade_medida, aprovado, forma, prioridade) "
        "select extract(year from LOCALTIMESTAMP(0)), %1, 1, codigo_material, 3, codigo_unidade_medida, 'S', 1, 0 "
        "from norta_mat.material where codigo_material = 1019").arg(caneta));
    dialogo(ArCondicionado, [&](TF_CotacaoCompraDetalhe *d, TF_CotacaoCompraDetalheSolicitacao *f) {
        seleciona(f, {etiqueta, fita, caneta});
        ASSERT_EQ(f->DBGrid1->selectedRows().size(), 3);
        // Another buyer takes the second into another process meanwhile.
        database->execSQL(QStringLiteral("select norta_mat_pkg_cotacao_compra_material.inclui_solicitacao(%1, "
                                         "extract(year from LOCALTIMESTAMP(0)), %2)").arg(idCotacao(Luvas), fita));
        // The selected requests are processed in order: etiqueta goes in, fita fails because it is
        // no longer pending, and caneta is never tried.
        f->B_OK->click();
        // The failure arrives through erros, not as a script message, and exactly once.
        ASSERT_EQ(erros.size(), 1);
        EXPECT_TRUE(erros.first().contains(QString::fromUtf8("não está mais pendente"))) << erros.first().toStdString();
        erros.clear();
        // The dialog stays open after the failure, so the buyer can continue.
        EXPECT_TRUE(f->isVisible());
        // The first is in the process and on screen; the last was not reached.
        EXPECT_TRUE(temItem(d, QStringLiteral("1033")));
        EXPECT_FALSE(temItem(d, QStringLiteral("1019")));
        // The added request has left the pending list.
        EXPECT_FALSE(f->Q_Solicitacao_Pendente->locate(QStringLiteral("NUMERO_SOLICITACAO"), {etiqueta.toDouble()}));
    });
    EXPECT_EQ(processoDa(etiqueta), ArCondicionado);
    EXPECT_EQ(processoDa(fita), Luvas);
    EXPECT_EQ(processoDa(caneta), "-");
    EXPECT_EQ(totaisConferem(ArCondicionado), QStringLiteral("ok"));
}

TEST_F(AdicionaSolicitacaoTest, AProcessBeingEditedIsSavedFirst)
{
    dialogo(ArCondicionado, [&](TF_CotacaoCompraDetalhe *d, TF_CotacaoCompraDetalheSolicitacao *) {
        // The description typed before the click is already in the database while the dialog is
        // open, and the window's table reports editing.
        EXPECT_TRUE(d->MainTable->isEditing());
        EXPECT_EQ(scalar(QStringLiteral("select descricao from norta_mat.processo_compra where descricao like 'AR-CONDICIONADO%'"))
                      .toString(),
                  ArCondicionado + QStringLiteral(" 2"));
    }, [](TF_CotacaoCompraDetalhe *d) {
        // Runs in the window before the button is clicked, putting the process into edit mode with
        // a changed description.
        d->MainTable->edit();
        d->MainTable->fieldByName(QStringLiteral("descricao"))->setValue(ArCondicionado + QStringLiteral(" 2"));
    });
}

} // namespace
