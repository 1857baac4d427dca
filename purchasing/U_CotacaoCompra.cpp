/*
 * Lists a company's purchase processes opened within a date range and in the chosen situations.
 * New, edit and delete requests go to a detail form created with the window. Edits on the list are
 * cached: a newly posted process is written together with its quotation row in one unit of work,
 * and the quotation id is then read back onto the row. Deleting a process first removes its
 * dependent rows. Toolbar buttons open the order-sending and extension-history dialogs for the
 * current process, and their enabling follows its situation. A helper fetches a supplier's web
 * quotation link with the company's parameters.
 */
#include "U_CotacaoCompra.h"

#include "Globais.h"
#include "LinkCotacaoWeb.h"
#include "U_CotacaoCompraDetalhe.h"
#include "U_CotacaoCompraEnviarOrdemCompra.h"
#include "U_CotacaoCompraHistorico.h"
#include "U_CotacaoCompra_Sql.h"
#include "U_NORTA.h"
#include "ui_U_CotacaoCompra.h"

#include <db/DataSet.h>
#include <db/Error.h>
#include <db/UnitOfWork.h>
#include <ui/Controls.h>
#include <ui/DBControls.h>
#include <ui/Dialogs.h>
#include <ui/Grid.h>
#include <ui/GridColumn.h>
#include <ui/Guard.h>

#include <QAction>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <memory>

namespace {

// Written as the situation of every new process, and one of the situations that keep order sending
// off.
const QString kPendente = QStringLiteral("Pendente");

// A toolbar widget is hidden through its action, or the bar keeps its room.
void escondeNaBarra(QToolBar *barra, QWidget *botao)
{
    // Every action whose widget is the button gets hidden.
    for (QAction *a : barra->actions())
        if (barra->widgetForAction(a) == botao) a->setVisible(false);
}

void defineData(db::Param &p, const QDate &d)
{
    // The type is set first so that a cleared parameter still binds as a date; an empty date edit
    // sends NULL.
    p.setDataType(db::FieldType::Date);
    if (d.isNull()) p.clear();
    else p.setAsDate(d);
}

} // namespace

TF_CotacaoCompra::TF_CotacaoCompra(QWidget *parent)
    : TF_EntryGrid2(parent), m_ui(std::make_unique<Ui::TF_CotacaoCompra>())
{
    setWindowFlag(Qt::WindowMaximizeButtonHint);

    // --- datasets -------------------------------------------------------------
    Q_Empresa = db::newDataSet(this, QStringLiteral("Q_Empresa"), SqlEmpresa());
    DSEmpresa = new db::DataSource(this);
    DSEmpresa->setObjectName(QStringLiteral("DSEmpresa"));
    DSEmpresa->setDataSet(Q_Empresa);

    Q_Maintable = db::newDataSet(this, QStringLiteral("Q_Maintable"), SqlListaProcessos());
    // Changes stay in the dataset until applyUpdates runs in Q_MaintableAfterPost. Upd_Maintable
    // holds the statements they run.
    Q_Maintable->cachedUpdates = true;
    Upd_Maintable = new db::UpdateSQL(this);
    Upd_Maintable->setObjectName(QStringLiteral("Upd_Maintable"));
    Upd_Maintable->ModifySQL.setLines(SqlModificaProcesso());
    Upd_Maintable->InsertSQL.setLines(SqlInsereProcesso());
    Upd_Maintable->DeleteSQL.setLines(SqlExcluiProcesso());
    Q_Maintable->updateObject = Upd_Maintable;
    DS_Maintable = new db::DataSource(this);
    DS_Maintable->setObjectName(QStringLiteral("DS_Maintable"));
    DS_Maintable->setDataSet(Q_Maintable);
    Q_Maintable->BeforeOpen = [this](db::DataSet *ds) { Q_MaintableBeforeOpen(ds); };
    Q_Maintable->AfterOpen = [this](db::DataSet *ds) { Q_MaintableAfterOpen(ds); };
    Q_Maintable->AfterInsert = [this](db::DataSet *ds) { Q_MaintableAfterInsert(ds); };
    Q_Maintable->AfterPost = [this](db::DataSet *ds) { Q_MaintableAfterPost(ds); };
    Q_Maintable->BeforeDelete = [this](db::DataSet *ds) { Q_MaintableBeforeDelete(ds); };
    Q_Maintable->AfterScroll = [this](db::DataSet *ds) { Q_MaintableAfterScroll(ds); };

    // Read by LinkCotacaoWebFornecedor for the current process's company.
    Q_Parametros = db::newDataSet(this, QStringLiteral("Q_Parametros"), SqlParametros());

    // --- layout -------------------------------------------------------------------
    escondeNaBarra(ToolBar1, B_Print);
    m_ui->setupUi(this);
    AdoptUi(m_ui->Client, m_ui->ToolBar);
    Panel1 = m_ui->Panel1;
    Label1 = m_ui->Label1;
    Label2 = m_ui->Label2;
    Label3 = m_ui->Label3;
    DBLookupComboBox1 = m_ui->DBLookupComboBox1;
    cxDateEdit1 = m_ui->cxDateEdit1;
    cxDateEdit2 = m_ui->cxDateEdit2;
    ckbPendente = m_ui->ckbPendente;
    ckbLiberadoAprovacao = m_ui->ckbLiberadoAprovacao;
    ckbAprovado = m_ui->ckbAprovado;
    ckbReprovado = m_ui->ckbReprovado;
    ckbAguardandoRecebimento = m_ui->ckbAguardandoRecebimento;
    ckbRecebidas = m_ui->ckbRecebidas;
    ckbBaixadas = m_ui->ckbBaixadas;
    cxGrid3 = m_ui->cxGrid3;
    DTVMaintable = m_ui->DTVMaintable;
    cxGridTV = DTVMaintable;
    B_Localiza = m_ui->B_Localiza;
    b_EnviarOrdemCompra = m_ui->b_EnviarOrdemCompra;
    b_HistoricoProrrogacao = m_ui->b_HistoricoProrrogacao;
    ToolButton3 = findChild<QAction *>(QStringLiteral("ToolButton3"));
    Localiza1 = m_ui->Localiza1;
    EnviarOC1 = m_ui->EnviarOC1;
    HistricoProrrogao1 = m_ui->HistricoProrrogao1;

    // --- toolbar and menu -------------------------------------------------------
    for (QAction *a : {Imprime1, N3, Permisses1}) {
        a->setVisible(false);
        a->setEnabled(false);
    }
    AddMenuAction(PopupMenu1, Localiza1, B_Localiza);
    AddMenuAction(PopupMenu1, EnviarOC1, b_EnviarOrdemCompra);
    AddMenuAction(PopupMenu1, HistricoProrrogao1, b_HistoricoProrrogacao);
    ui::on(B_Localiza, &QToolButton::clicked, this, [this] { B_LocalizaClick(); });
    ui::on(b_EnviarOrdemCompra, &QToolButton::clicked, this, [this] { b_EnviarOrdemCompraClick(); });
    ui::on(b_HistoricoProrrogacao, &QToolButton::clicked, this, [this] { b_HistoricoProrrogacaoClick(); });

    // --- filters and grid ---------------------------------------------------------
    DBLookupComboBox1->OnCloseUp = [this](QObject *) { DBLookupComboBox1CloseUp(); };
    DBLookupComboBox1->OnExit = [this](QObject *) { DBLookupComboBox1CloseUp(); };
    // A click on any situation box reloads the list at once, keeping the current process when it
    // is still listed.
    for (ui::CheckBox *ckb : caixasSituacao()) ckb->OnClick = [this](QObject *) { B_LocalizaClick(); };
    DTVMaintable->columnByField(QStringLiteral("QTDE_GRID"))->OnCustomDrawCell =
        [this](ui::GridView *g, ui::CustomDrawCell &c) { DTVMaintableQTDE_GRIDCustomDrawCell(g, c); };
    DTVMaintable->OnDblClick = [this](QObject *) { DTVMaintableDblClick(); };
}

TF_CotacaoCompra::~TF_CotacaoCompra()
{
    // The global pointer is cleared only when it still names this window's detail form, so a
    // pointer set by another window survives.
    if (F_CotacaoCompraDetalhe == Detalhe) F_CotacaoCompraDetalhe = nullptr;
    delete Detalhe;
}

void TF_CotacaoCompra::retranslate()
{
    m_ui->retranslateUi(this);
}

// The order matches SituacoesLista: B_LocalizaClick pairs box i with situation i.
QList<ui::CheckBox *> TF_CotacaoCompra::caixasSituacao() const
{
    return {ckbPendente, ckbLiberadoAprovacao, ckbAprovado, ckbReprovado, ckbAguardandoRecebimento, ckbRecebidas,
            ckbBaixadas};
}

bool TF_CotacaoCompra::temRegistro() const
{
    return Q_Maintable->active() && !Q_Maintable->isEmpty();
}

void TF_CotacaoCompra::FormCreate()
{
    TF_EntryGrid2::FormCreate();
    MainTable = Q_Maintable;
    // The detail form is made once per window and published through the global pointer, which the
    // destructor clears again.
    Detalhe = TF_Global_Form::Create<TF_CotacaoCompraDetalhe>(this);
    F_CotacaoCompraDetalhe = Detalhe;
}

void TF_CotacaoCompra::FormShow()
{
    // The date range defaults to the server's date and the 30 days before it, not the local clock.
    const QDate hoje = GetDataServidor().date();
    cxDateEdit2->setDate(hoje);
    cxDateEdit1->setDate(hoje.addDays(-30));
    Q_Empresa->open();
    DBLookupComboBox1->setKeyValue(GetEmpresaAtual());
    ckbPendente->setChecked(true);
    // The list loads only after the company, the dates and the Pendente box are set, so the first
    // query already carries them.
    TF_EntryGrid2::FormShow();
    B_LocalizaClick();
}

void TF_CotacaoCompra::Q_MaintableBeforeOpen(db::DataSet *ds)
{
    // With no company row, the parameter binds as a NULL float.
    QVariant empresa;
    if (Q_Empresa->active() && !Q_Empresa->isEmpty())
        empresa = Q_Empresa->fieldByName(QStringLiteral("codigo_empresa"))->value();
    ds->paramByName(QStringLiteral("codigo_empresa")).setTyped(empresa, db::FieldType::Float);
    defineData(ds->paramByName(QStringLiteral("data_inicial")), cxDateEdit1->date());
    defineData(ds->paramByName(QStringLiteral("data_final")), cxDateEdit2->date());
}

void TF_CotacaoCompra::Q_MaintableAfterOpen(db::DataSet *ds)
{
    // An empty list never scrolls: nothing is there to send or to show.
    if (!ds->isEmpty()) return;
    // A non-empty list sets these in Q_MaintableAfterScroll instead.
    b_EnviarOrdemCompra->setEnabled(false);
    b_HistoricoProrrogacao->setEnabled(false);
    HistricoProrrogao1->setEnabled(false);
}

void TF_CotacaoCompra::B_LocalizaClick()
{
    ui::WaitCursor ampulheta;
    QVariantList atual;
    // The current process key is saved before the reopen; with no row, nothing is restored.
    if (temRegistro())
        atual = {Q_Maintable->fieldValues(QStringLiteral("ano_processo")),
                 Q_Maintable->fieldValues(QStringLiteral("numero_processo"))};
    // Clause 99 is emptied first so that situations unchecked since the last search drop out.
    ExcluiClausulaIn(99);
    const QList<ui::CheckBox *> caixas = caixasSituacao();
    const QList<SituacaoLista> &situacoes = SituacoesLista();
    // A situation can stand for several codes, and each code goes into the IN clause.
    for (qsizetype i = 0; i < caixas.size(); ++i)
        if (caixas[i]->isChecked())
            for (int codigo : situacoes[i].codigos) GravaClausulaIn(99, codigo);
    Q_Maintable->close();
    // The close forces the query to run again with the new clause.
    Q_Maintable->open();
    // Row positions do not survive a reopen: the process is found again by its key.
    if (!atual.isEmpty() && !Q_Maintable->isEmpty()
        && !Q_Maintable->locate(QStringLiteral("ano_processo;numero_processo"), atual))
        Q_Maintable->first();
}

void TF_CotacaoCompra::DBLookupComboBox1CloseUp()
{
    ui::WaitCursor ampulheta;
    Q_Maintable->close();
    Q_Maintable->open();
}

void TF_CotacaoCompra::Q_MaintableAfterScroll(db::DataSet *ds)
{
    const QString situacao = ds->fieldByName(QStringLiteral("situacao_compra"))->asString();
    // Sending stays off while the process is pending, released for approval or rejected; any other
    // situation allows it.
    b_EnviarOrdemCompra->setEnabled(situacao != kPendente && situacao != QStringLiteral("Liberado Aprovação")
                                    && situacao != QStringLiteral("Reprovado"));
    // Both the button and the menu entry are enabled only when existe_historico is above zero.
    const bool historico = ds->fieldByName(QStringLiteral("existe_historico"))->asFloat() > 0;
    b_HistoricoProrrogacao->setEnabled(historico);
    HistricoProrrogao1->setEnabled(historico);
}

void TF_CotacaoCompra::DTVMaintableDblClick()
{
    // A double click acts as a press of the edit button.
    ClickButton(B_Altera);
}

void TF_CotacaoCompra::DTVMaintableQTDE_GRIDCustomDrawCell(ui::GridView *sender, ui::CustomDrawCell &cell)
{
    db::DataSet *ds = sender->dataSet();
    db::Field *cor = ds ? ds->findField(QStringLiteral("SITUACAO_COR_GRID")) : nullptr;
    // Nothing is drawn for a dataset without the colour field or for a row index below zero.
    if (!cor || cell.row < 0) return;
    // The text colour comes from the row's SITUACAO_COR_GRID value through CorCotacoes, and the
    // background is painted here.
    cell.textColor = CorCotacoes(ds->valueAt(cell.row, cor->index()).toString());
    cell.painter->fillRect(cell.rect, cell.background);
}

void TF_CotacaoCompra::B_NovoClick()
{
    // New processes are started by the detail form on the list's dataset; Q_MaintableAfterInsert
    // fills in the defaults.
    Detalhe->NovoRegistro(Q_Maintable);
}

void TF_CotacaoCompra::B_AlteraClick()
{
    // The base handler runs first, even on an empty list.
    TF_EntryGrid2::B_AlteraClick();
    // Editing an empty list would start a new row behind the user's back.
    if (!temRegistro()) return;
    Detalhe->AlteraRegistro(Q_Maintable);
}

void TF_CotacaoCompra::B_ExcluiClick()
{
    TF_EntryGrid2::B_ExcluiClick();
    // This is the same guard as for editing: with no row, there is nothing to delete.
    if (!temRegistro()) return;
    Detalhe->ExcluiRegistro(Q_Maintable);
}

void TF_CotacaoCompra::Q_MaintableAfterInsert(db::DataSet *ds)
{
    try {
        // A failure here, in the date lookup or in the location query, reaches the catch below.
        const double numero = GetSequencial(QStringLiteral("NORTA_MAT.SQ_NUMERO_PROCESSO_COMPRA"));
        const QDate hoje = GetDataServidor().date();
        ds->fieldByName(QStringLiteral("NUMERO_PROCESSO"))->setAsFloat(numero);
        ds->fieldByName(QStringLiteral("ANO_PROCESSO"))->setAsFloat(hoje.year());
        // The shown process code is the year, a slash and the number without decimals: number 57
        // gives "<year>/57".
        ds->fieldByName(QStringLiteral("PROCESSO_COMPRA"))
            ->setAsString(QString::number(hoje.year()) + u'/' + QString::number(qint64(numero)));
        // The default delivery location comes from its own query, and the first row's values are
        // copied.
        db::DataSet local;
        local.SQL().setLines(SqlLocalPadrao());
        local.open();
        // This happens only when a default location exists; otherwise both fields stay as they
        // were inserted.
        if (!local.isEmpty()) {
            ds->fieldByName(QStringLiteral("SEQUENCIAL_LOCAL_ENTREGA"))
                ->setValue(local.fieldByName(QStringLiteral("SEQUENCIAL_LOCAL_ENTREGA"))->value());
            ds->fieldByName(QStringLiteral("DESCRICAO_LOCAL"))
                ->setValue(local.fieldByName(QStringLiteral("DESCRICAO_LOCAL"))->value());
        }
        // The opening date keeps no time of day.
        ds->fieldByName(QStringLiteral("DATA_ABERTURA"))->setAsDateTime(QDateTime(hoje, QTime(0, 0)));
        if (Q_Empresa->active() && !Q_Empresa->isEmpty())
            ds->fieldByName(QStringLiteral("CODIGO_EMPRESA"))
                ->setValue(Q_Empresa->fieldByName(QStringLiteral("CODIGO_EMPRESA"))->value());
        ds->fieldByName(QStringLiteral("NOME_USUARIO"))->setAsString(GetUsuario());
        ds->fieldByName(QStringLiteral("SITUACAO"))->setAsString(QStringLiteral("D"));
        // As the list's own query writes them, so the row reads the same after a refresh.
        ds->fieldByName(QStringLiteral("MES_ABERTURA"))->setAsString(QStringLiteral("%1").arg(hoje.month(), 2, 10, QChar(u'0')));
        ds->fieldByName(QStringLiteral("ANO_ABERTURA"))->setAsString(QString::number(hoje.year()));
        ds->fieldByName(QStringLiteral("SITUACAO_COMPRA"))->setAsString(kPendente);
        ds->fieldByName(QStringLiteral("REDESPACHO"))->setAsFloat(0);
    } catch (...) {
        // No number, no process: the new row goes away with the error.
        ds->cancel();
        throw;
    }
}

void TF_CotacaoCompra::Q_MaintableAfterPost(db::DataSet *ds)
{
    // A row that already carries its quotation id returns at once. This also ends the re-entry
    // caused by the post at the end.
    if (!ds->fieldByName(QStringLiteral("id_cotacao_compra"))->isNull()) return;
    const QVariant ano = ds->fieldValues(QStringLiteral("ano_processo"));
    const QVariant numero = ds->fieldValues(QStringLiteral("numero_processo"));
    {
        // The process and its quotation row are applied under one unit of work, which is committed
        // only after both statements succeed.
        db::UnitOfWork trabalho(ds->database());
        ds->applyUpdates();
        // The quotation row goes in the same transaction as the process: a
        // process without it would never be listed.
        db::DataSet cotacao;
        cotacao.SQL().setLines(SqlInsereCotacao());
        cotacao.paramByName(QStringLiteral("ano_processo")).setTyped(ano, db::FieldType::Float);
        cotacao.paramByName(QStringLiteral("numero_processo")).setTyped(numero, db::FieldType::Float);
        cotacao.execSQL();
        trabalho.commit();
    }
    // The cache is marked as applied only after the commit.
    ds->commitUpdates();
    // The new quotation id is read back by the process key; without a match, the row stays without
    // it.
    db::DataSet busca;
    busca.SQL().setLines(SqlBuscaCotacao());
    busca.paramByName(QStringLiteral("ano_processo")).setTyped(ano, db::FieldType::Float);
    busca.paramByName(QStringLiteral("numero_processo")).setTyped(numero, db::FieldType::Float);
    busca.open();
    if (busca.isEmpty()) return;
    // Setting the id edits and posts the row again, which re-enters this handler.
    ds->edit();
    ds->fieldByName(QStringLiteral("id_cotacao_compra"))->setValue(busca.field(0)->value());
    ds->post();
}

void TF_CotacaoCompra::Q_MaintableBeforeDelete(db::DataSet *ds)
{
    const QVariant ano = ds->fieldValues(QStringLiteral("ano_processo"));
    const QVariant numero = ds->fieldValues(QStringLiteral("numero_processo"));
    // Dependent rows are deleted first, in the list's order, before the process row itself is
    // deleted.
    for (const QStringList &sql : SqlExcluiDependentes()) {
        db::DataSet q;
        q.SQL().setLines(sql);
        q.paramByName(QStringLiteral("ano_processo")).setTyped(ano, db::FieldType::Float);
        q.paramByName(QStringLiteral("numero_processo")).setTyped(numero, db::FieldType::Float);
        q.execSQL();
    }
}

void TF_CotacaoCompra::b_EnviarOrdemCompraClick()
{
    if (!temRegistro()) return;
    try {
        std::unique_ptr<TF_CotacaoCompraEnviarOrdemCompra> envio(
            TF_Global_Form::Create<TF_CotacaoCompraEnviarOrdemCompra>());
        envio->DefineProcesso(Q_Maintable->fieldValues(QStringLiteral("codigo_empresa")),
                              Q_Maintable->fieldValues(QStringLiteral("ano_processo")),
                              Q_Maintable->fieldValues(QStringLiteral("numero_processo")),
                              Q_Maintable->fieldValues(QStringLiteral("processo_compra")));
        // The supplier query is closed before its parameters change, so the reopen uses the
        // current process's key.
        envio->Q_Fornecedor->close();
        envio->Q_Fornecedor->paramByName(QStringLiteral("ano_processo"))
            .setTyped(Q_Maintable->fieldValues(QStringLiteral("ano_processo")), db::FieldType::Float);
        envio->Q_Fornecedor->paramByName(QStringLiteral("numero_processo"))
            .setTyped(Q_Maintable->fieldValues(QStringLiteral("numero_processo")), db::FieldType::Float);
        envio->Q_Fornecedor->open();
        ui::showModal(envio.get());
    } catch (...) {
        // What was sent before the failure shows in the list all the same.
        ui::guarded([this] { B_LocalizaClick(); });
        // The reload runs guarded so that its own error cannot replace the one being rethrown.
        throw;
    }
    // The list reloads after the dialog closes, so situations changed by sending show up.
    B_LocalizaClick();
}

void TF_CotacaoCompra::b_HistoricoProrrogacaoClick()
{
    if (!temRegistro()) return;
    // The dialog is owned here and freed when the method returns.
    std::unique_ptr<TF_CotacaoCompraHistorico> historico(TF_Global_Form::Create<TF_CotacaoCompraHistorico>(this));
    historico->Q_Historico->close();
    // Entries are selected by the current process's quotation id.
    historico->Q_Historico->paramByName(QStringLiteral("ID_COTACAO_COMPRA")).setTyped(Q_Maintable->fieldValues(QStringLiteral("id_cotacao_compra")), db::FieldType::Float);
    historico->Q_Historico->open();
    ui::showModal(historico.get());
}

void TF_CotacaoCompra::LinkCotacaoWebFornecedor(const QString &IdCotacaoCompra)
{
    // The link is cleared first so that a failure leaves it empty.
    URLcriptografado.clear();
    Q_Parametros->close();
    // Without a current process, the company parameter binds as NULL.
    Q_Parametros->paramByName(QStringLiteral("CODIGO_EMPRESA")).setTyped(temRegistro() ? Q_Maintable->fieldValues(QStringLiteral("codigo_empresa")) : QVariant(), db::FieldType::Float);
    Q_Parametros->open();
    try {
        if (Q_Parametros->isEmpty())
            throw db::Exception(QStringLiteral("Parâmetros de materiais não encontrados"));
        // The parameter addresses go to BuscaLinkCotacaoWeb, which throws on any empty one.
        URLcriptografado = BuscaLinkCotacaoWeb(Q_Parametros->fieldByName(QStringLiteral("URL_CRIPTOGRAFIA_COTACAO"))->asString(),
                                               Q_Parametros->fieldByName(QStringLiteral("URL_PROCESSO_WEB"))->asString(),
                                               IdCotacaoCompra);
    } catch (...) {
        URLcriptografado.clear();
        // Any failure, missing parameters included, reaches the buyer as the same fixed message.
        throw db::Exception(QStringLiteral("Erro ao comunicar com o servidor referente ao Processo WEB!"));
    }
}
