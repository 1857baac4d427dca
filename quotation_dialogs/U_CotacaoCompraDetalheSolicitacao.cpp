/*
 * A dialog that lists pending purchase requests for one company, grouped by family and group, and
 * ties the chosen ones to the process open in the detail window. The company combo feeds the
 * family/group query through its BeforeOpen hook, and the requests grid follows the current
 * family/group row as its master. A batch is saved one request at a time, and suppliers with a
 * contract for each material are added along the way. The BRC rules are checked against state kept
 * in the detail window: FItensRastreados, Q_Parametros and the participant panels. When the batch
 * ends, AtualizaDetalhe reads the detail window's items, participants and totals again.
 */
#include "U_CotacaoCompraDetalheSolicitacao.h"

#include "ui_U_CotacaoCompraDetalheSolicitacao.h"

#include "C_PesquisaGlobal.h"
#include "U_CotacaoCompra.h"
#include "U_CotacaoCompraDetalhe.h"
#include "U_Loading.h"

#include <db/DataSet.h>
#include <db/Database.h>
#include <db/Error.h>
#include <db/SqlResource.h>
#include <ui/DBControls.h>
#include <ui/Dialogs.h>
#include <ui/Grid.h>
#include <ui/Guard.h>

#include <QLabel>
#include <QToolButton>

namespace {

// Unit name under which every statement of this dialog is looked up in the SQL resources.
const QString kUnidade = QStringLiteral("U_CotacaoCompraDetalheSolicitacao");

// Builds a dataset from this unit's statement named `sql`, with `dono` given as its owner.
db::DataSet *consulta(QObject *dono, const QString &nome, const QString &sql)
{
    return db::newDataSet(dono, nome, db::sqlStatement(kUnidade, sql));
}

// True only for a non-null, open dataset with a current row, so the callers may read fields
// without further checks.
bool temLinha(const db::DataSet *q) { return q && q->active() && !q->isEmpty(); }

// Binds the value with the Float field type, so codes, years and ids all go to the statement as
// numbers.
void numero(db::DataSet *q, const QString &nome, const QVariant &valor)
{
    q->paramByName(nome).setTyped(valor, db::FieldType::Float);
}

// The wait overlay of the detail window over the dialog, hidden however the batch ends.
class Aguarde {
public:
    // A null `loading` means no overlay is shown and nothing is hidden later; QPointer makes the
    // destructor skip hide() if the overlay was destroyed during the batch.
    Aguarde(TF_Loading *loading, QWidget *sobre, const QString &mensagem) : m_loading(loading)
    {
        if (m_loading) m_loading->ExecutaLoading(sobre, mensagem, 170, Qt::black);
    }
    ~Aguarde()
    {
        if (m_loading) m_loading->hide();
    }
    Aguarde(const Aguarde &) = delete;
    Aguarde &operator=(const Aguarde &) = delete;

private:
    QPointer<TF_Loading> m_loading;
};

} // namespace

TF_CotacaoCompraDetalheSolicitacao::TF_CotacaoCompraDetalheSolicitacao(TF_CotacaoCompraDetalhe *detalhe)
    : TFilter(detalhe), m_detalhe(detalhe), m_ui(std::make_unique<Ui::TF_CotacaoCompraDetalheSolicitacao>())
{
    setObjectName(QStringLiteral("F_CotacaoCompraDetalheSolicitacao"));
    setWindowFlags(windowFlags() | Qt::WindowMaximizeButtonHint);

    Q_Empresa = consulta(this, QStringLiteral("Q_Empresa"), QStringLiteral("Q_Empresa"));
    Q_Familia_Grupo = consulta(this, QStringLiteral("Q_Familia_Grupo"), QStringLiteral("Q_Familia_Grupo"));
    // The families' text without a filter, put back when the filter is cleared.
    Q_Familia_Grupo_bkp = consulta(this, QStringLiteral("Q_Familia_Grupo_bkp"), QStringLiteral("Q_Familia_Grupo"));
    Q_Solicitacao_Pendente =
        consulta(this, QStringLiteral("Q_Solicitacao_Pendente"), QStringLiteral("Q_Solicitacao_Pendente"));
    Q_ContratoDisponivel = consulta(this, QStringLiteral("Q_ContratoDisponivel"), QStringLiteral("Q_ContratoDisponivel"));

    m_ui->setupUi(this);
    BtnDetalhe = m_ui->BtnDetalhe;
    b_UltimaCompra = m_ui->b_UltimaCompra;
    B_Filtro = m_ui->B_Filtro;
    AdoptUi(m_ui->Client, m_ui->ToolBar);
    Label1 = m_ui->Label1;
    DBLookupComboBox1 = m_ui->DBLookupComboBox1;
    DBGrid3 = m_ui->DBGrid3;
    DBGrid1 = m_ui->DBGrid1;
    DS_Empresa = DBLookupComboBox1->listSource();
    DS_Familia_Grupo = DBGrid3->dataSource();
    DS_Solicitacao_Pendente = DBGrid1->dataSource();

    // The requests follow the family and group chosen above them.
    Q_Solicitacao_Pendente->setMasterSource(DS_Familia_Grupo);
    // Runs on every open of the family query, so each reopen picks up the company selected at that
    // moment.
    Q_Familia_Grupo->BeforeOpen = [this](db::DataSet *ds) { Q_Familia_GrupoBeforeOpen(ds); };

    DBGrid3->setReadOnly(true);
    DBGrid1->setReadOnly(true);
    // Several requests can be selected and added in one batch.
    DBGrid1->setMultiSelect(true);
    DBGrid1->OnColumnHeaderClick = [this](ui::GridView *, ui::GridColumn *c) { DBGrid1TitleClick(c); };
    DBGrid3->OnColumnHeaderClick = [this](ui::GridView *, ui::GridColumn *c) { DBGrid3TitleClick(c); };
    DBGrid1->OnCustomDrawCell = [this](ui::GridView *g, ui::CustomDrawCell &c) { DBGrid1DrawColumnCell(g, c); };
    // Picking a company reloads both lists in the same order FormShow uses.
    DBLookupComboBox1->OnClick = [this](QObject *) { DBLookupComboBox1CloseUp(); };
    retranslate();
}

TF_CotacaoCompraDetalheSolicitacao::~TF_CotacaoCompraDetalheSolicitacao() = default;

void TF_CotacaoCompraDetalheSolicitacao::retranslate()
{
    m_ui->retranslateUi(this);
    B_OK->setText(tr("&Adicionar"));
    B_OK->setToolTip(tr("Adiciona as solicitações selecionadas na cotação"));
    B_Cancela->setText(tr("&Sair"));
    B_Cancela->setToolTip(tr("Fechar a tela"));
}

void TF_CotacaoCompraDetalheSolicitacao::FormShow()
{
    TFilter::FormShow();
    // The requests query is the default target of the inherited filter; its statement is captured
    // on every show as the text the filter starts from.
    if (!MainTableFiltro) SetMaintableFiltro(Q_Solicitacao_Pendente);
    SQL_INICIAL_Filtro = MainTableFiltro->SQL().lines();

    Q_Empresa->close();
    Q_Empresa->open();
    // The company chosen on the list; the process's own when the list has none.
    QVariant empresa;
    // Example: the list's company is 3 but 3 is not a row of Q_Empresa, so locate fails and the
    // process's own company is used. A list value of 0 matches the "<Todas>" row instead.
    if (TF_CotacaoCompra *lista = m_detalhe->Lista(); lista && temLinha(lista->Q_Empresa))
        empresa = lista->Q_Empresa->fieldValues(QStringLiteral("CODIGO_EMPRESA"));
    if (db::isNull(empresa) || !Q_Empresa->locate(QStringLiteral("CODIGO_EMPRESA"), {empresa}))
        empresa = m_detalhe->MainTable->fieldValues(QStringLiteral("codigo_empresa"));
    DBLookupComboBox1->setKeyValue(empresa);

    // Families open before the requests, so the requests take their parameters from a current
    // family/group row.
    Q_Solicitacao_Pendente->close();
    Q_Familia_Grupo->close();
    Q_Familia_Grupo->open();
    Q_Solicitacao_Pendente->open();
}

void TF_CotacaoCompraDetalheSolicitacao::Q_Familia_GrupoBeforeOpen(db::DataSet *ds)
{
    QVariant empresa = DBLookupComboBox1->keyValue();
    // An empty combo falls back to the process's company, so EMPRESA is never bound from a null
    // key.
    if (db::isNull(empresa)) empresa = m_detalhe->MainTable->fieldValues(QStringLiteral("codigo_empresa"));
    numero(ds, QStringLiteral("EMPRESA"), empresa);
}

void TF_CotacaoCompraDetalheSolicitacao::DBLookupComboBox1CloseUp()
{
    ui::WaitCursor ampulheta;
    Q_Solicitacao_Pendente->close();
    Q_Familia_Grupo->close();
    Q_Familia_Grupo->open();
    Q_Solicitacao_Pendente->open();
}

void TF_CotacaoCompraDetalheSolicitacao::DBGrid1TitleClick(ui::GridColumn *Column)
{
    TF_PesquisaGlobal::DBGrid1TitleClick(Column);
}

void TF_CotacaoCompraDetalheSolicitacao::DBGrid3TitleClick(ui::GridColumn *Column)
{
    TF_PesquisaGlobal::DBGrid1TitleClick(Column);
}

void TF_CotacaoCompraDetalheSolicitacao::DBGrid1DrawColumnCell(ui::GridView *grade, ui::CustomDrawCell &celula)
{
    // Red is assigned after white, so an urgent row stays red even when it is selected in the
    // focused grid.
    if (celula.selected && grade->hasFocus()) celula.textColor = Qt::white;
    // Urgent requests stand out.
    ui::GridColumn *prioridade = grade->columnByField(QStringLiteral("PRIORIDADE"));
    if (prioridade && grade->value(celula.row, prioridade).toString() == QLatin1String("1"))
        celula.textColor = Qt::red;
}

bool TF_CotacaoCompraDetalheSolicitacao::ValidaBRC()
{
    db::DataSet *parametros = m_detalhe->Q_Parametros;
    // With the BRC parameter missing or not 1, every request passes. FItensRastreados > 0 means
    // the process already has tracked items, 0 means it has only untracked ones, and a negative
    // value means it has none, so neither of the next two rules fires.
    if (!temLinha(parametros) || parametros->fieldByName(QStringLiteral("UTILIZA_NORMATIVA_BRC"))->asFloat() != 1)
        return true;
    db::DataSet *q = Q_Solicitacao_Pendente;
    const double tipo = q->fieldByName(QStringLiteral("ID_TIPO_MATERIAL_BRC"))->asFloat();
    const bool rastreado = tipo > 0;
    const int itens = m_detalhe->FItensRastreados;
    if (itens > 0 && !rastreado) {
        ui::messageDlg(tr("ATENÇÃO! Já existe(m) item(s) rastreado(s) e não é permitido inserir um item não "
                          "rastreado. Por favor verifique."),
                       ui::MsgType::Error);
        return false;
    }
    if (itens == 0 && rastreado) {
        ui::messageDlg(tr("ATENÇÃO! Já existe(m) item(s) não rastreado(s) e não é permitido inserir um item "
                          "rastreado. Por favor verifique."),
                       ui::MsgType::Error);
        return false;
    }
    if (!rastreado) return true;

    // Each participant's homologation in force, as its panel keeps it (0: none in force).
    const int n = m_detalhe->TotalFornecedores(true);
    QList<int> homologacoes;
    for (int k = 1; k <= n; ++k) {
        QWidget *pnl = m_detalhe->BuscaComponenteFornecedor<QWidget>(QStringLiteral("pnlFornecedor_%1").arg(k));
        if (!pnl) continue;
        const int id = pnl->property("Tag").toInt();
        if (id == 0) {
            ui::messageDlg(tr("ATENÇÃO! Não é permitido inserir um item rastreado pois existe(m) fornecedor(es) com "
                              "homologação BRC não vigente . Por favor verifique."),
                           ui::MsgType::Error);
            return false;
        }
        if (id >= 1) homologacoes << id;
    }
    db::DataSet *homolog = m_detalhe->Q_TipoMaterialHomologBRC;
    for (int id : homologacoes) {
        homolog->close();
        homolog->paramByName(QStringLiteral("ID_TIPO_MATERIAL_BRC")).setAsFloat(tipo);
        homolog->paramByName(QStringLiteral("ID_HOMOLOG_FORNECEDOR")).setAsFloat(id);
        homolog->open();
        // An empty result lets this participant pass. Only a row without a positive material
        // homologation refuses the request.
        if (homolog->isEmpty()) continue;
        const db::Field *material = homolog->fieldByName(QStringLiteral("id_homolog_fornec_material"));
        if (!material->isNull() && material->asFloat() > 0) continue;
        const QString texto =
            tr("ATENÇÃO! O Tipo de Material %1 - %2 não está homologado para o fornecedor %3 - %4. Por favor verifique.")
                .arg(q->fieldByName(QStringLiteral("ID_TIPO_MATERIAL_BRC"))->asString(),
                     q->fieldByName(QStringLiteral("DESC_TIPO_MATERIAL_BRC"))->asString(),
                     homolog->fieldByName(QStringLiteral("CODIGO_FORNECEDOR"))->asString(),
                     homolog->fieldByName(QStringLiteral("RAZAO_SOCIAL"))->asString());
        // The query is closed only after the message text has read its fields.
        homolog->close();
        ui::messageDlg(texto, ui::MsgType::Error);
        return false;
    }
    homolog->close();
    return true;
}

void TF_CotacaoCompraDetalheSolicitacao::B_OKClick()
{
    // A closed or empty query counts as no selection, even if grid rows are still marked.
    const QList<int> linhas = temLinha(Q_Solicitacao_Pendente) ? DBGrid1->selectedRows() : QList<int>{};
    if (linhas.isEmpty()) {
        ui::messageDlg(tr("Selecione pelo menos uma Solicitação"), ui::MsgType::Error);
        return;
    }
    // The overlay stays up for the whole batch and is hidden on return or when an exception leaves
    // the method.
    Aguarde aguarde(m_detalhe->FLoading, this, tr("Adicionando material(is). Por favor aguarde..."));

    db::DataSet *parametros = m_detalhe->Q_Parametros;
    const bool brc = temLinha(parametros)
                     && parametros->fieldByName(QStringLiteral("UTILIZA_NORMATIVA_BRC"))->asFloat() == 1;
    const QVariant idCotacao = m_detalhe->MainTable->fieldValues(QStringLiteral("id_cotacao_compra"));
    auto inclui = db::makeDataSet(db::sqlStatement(kUnidade, QStringLiteral("Q_IncluiSolicitacao")));
    int incluidas = 0;
    bool participantesNovos = false;
    try {
        for (int linha : linhas) {
            // Selected rows are 0-based and the record number is 1-based. The first BRC refusal
            // ends the batch, but the requests already added stay.
            Q_Solicitacao_Pendente->setRecNo(linha + 1);
            if (!ValidaBRC()) break;
            const QVariant material = Q_Solicitacao_Pendente->fieldValues(QStringLiteral("CODIGO_MATERIAL"));
            // One statement: the request is tied and its quote rows exist, or neither.
            numero(inclui.get(), QStringLiteral("ID_COTACAO_COMPRA"), idCotacao);
            numero(inclui.get(), QStringLiteral("ANO_SOLICITACAO"),
                   Q_Solicitacao_Pendente->fieldValues(QStringLiteral("ANO_SOLICITACAO")));
            numero(inclui.get(), QStringLiteral("NUMERO_SOLICITACAO"),
                   Q_Solicitacao_Pendente->fieldValues(QStringLiteral("NUMERO_SOLICITACAO")));
            inclui->execSQL();
            ++incluidas;
            // The next request of the batch is checked against this one too.
            if (brc) {
                const bool rastreado = Q_Solicitacao_Pendente->fieldByName(QStringLiteral("ID_TIPO_MATERIAL_BRC"))->asFloat() > 0;
                int &itens = m_detalhe->FItensRastreados;
                // Example: the counter is -1 and the first request is tracked, so it becomes 1. An
                // untracked second request is then refused by ValidaBRC.
                if (itens < 0) itens = rastreado ? 1 : 0;
                else if (rastreado) ++itens;
            }
            if (IncluiFornecedoresContrato(material)) participantesNovos = true;
        }
    } catch (...) {
        // What was added before the failure stays, and is shown.
        if (incluidas > 0) ui::guarded([&] { AtualizaDetalhe(participantesNovos); });
        throw;
    }
    if (incluidas > 0) AtualizaDetalhe(participantesNovos);
}

bool TF_CotacaoCompraDetalheSolicitacao::IncluiFornecedoresContrato(const QVariant &codigoMaterial)
{
    const QVariant idCotacao = m_detalhe->MainTable->fieldValues(QStringLiteral("id_cotacao_compra"));
    Q_ContratoDisponivel->close();
    numero(Q_ContratoDisponivel, QStringLiteral("ID_COTACAO_COMPRA"), idCotacao);
    numero(Q_ContratoDisponivel, QStringLiteral("CODIGO_MATERIAL"), codigoMaterial);
    Q_ContratoDisponivel->open();
    QVariantList fornecedores;
    for (Q_ContratoDisponivel->first(); !Q_ContratoDisponivel->eof(); Q_ContratoDisponivel->next())
        fornecedores << Q_ContratoDisponivel->fieldValues(QStringLiteral("CODIGO_FORNECEDOR"));
    Q_ContratoDisponivel->close();
    // A material with no contract supplier adds nobody and reports false.
    if (fornecedores.isEmpty()) return false;

    // The places count from the highest column taken, not from how many participants there are.
    auto vagas = db::makeDataSet(db::sqlStatement(kUnidade, QStringLiteral("Q_QtdDisponivel")));
    numero(vagas.get(), QStringLiteral("id_cotacao_compra"), idCotacao);
    vagas->open();
    const double disponivel = vagas->fieldByName(QStringLiteral("qtd_disponivel"))->asFloat();
    vagas->close();
    // All or none. Example: 3 contract suppliers against 2 free places shows the warning and adds
    // none of them.
    if (fornecedores.size() > disponivel) {
        ui::messageDlg(tr("Não é possivel adicionar todos os fornecedores com contrato automaticamente, pois "
                          "ultrapassa o limite máximo de 5 fornecedores na cotação. Por favor, adicione manualmente!"),
                       ui::MsgType::Warning);
        return false;
    }
    ui::messageDlg(tr("Existe fornecedor com contrato para esse material. Será incluso automaticamente."),
                   ui::MsgType::Information);
    for (const QVariant &fornecedor : fornecedores) m_detalhe->InsereFornecedor(codigoMaterial, fornecedor);
    // Read with their BRC homologation before the batch's next request is checked.
    m_detalhe->OpenQueryFornecedor();
    return true;
}

// The requests are reopened so those no longer pending drop out; the selection is cleared because
// its row indexes no longer match.
void TF_CotacaoCompraDetalheSolicitacao::AtualizaDetalhe(bool participantesNovos)
{
    Q_Solicitacao_Pendente->close();
    Q_Solicitacao_Pendente->open();
    Q_Solicitacao_Pendente->first();
    DBGrid1->clearSelection();

    TF_CotacaoCompraDetalhe *d = m_detalhe;
    if (participantesNovos) {
        // The conversion check is read again only when new participants came in.
        d->Q_VerificaConversao->close();
        d->Q_VerificaConversao->open();
    }
    d->MontaConsultaMateriais();
    // The supplier datasets are opened so each total can be computed and posted, then opened again
    // so the posted totals are read back.
    d->OpenQueryFornecedor();
    // Each participant's total from its stored quotes, the new items' included.
    const int n = d->TotalFornecedores(true);
    for (int k = 1; k <= n; ++k) {
        auto *f = d->BuscaComponenteFornecedor<db::DataSet>(QStringLiteral("Q_Fornecedor_%1").arg(k));
        if (!temLinha(f)) continue;
        d->ValorTotalFornecedor(f);
        f->post();
    }
    d->OpenQueryFornecedor();
    if (participantesNovos) {
        d->HabilitaDesabilitaBotaoVencedor();
        d->AtualizaGradesFornecedores();
    }
}
