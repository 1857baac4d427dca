/*
 * Runs the closing stage of a purchase process's quotation. There is one tab per purchase order,
 * and for the selected order its header, materials and instalments are loaded into three datasets.
 * The owning detail form supplies the process row, the parameters and the order list. Sending for
 * approval first checks every order's instalments against its total. Undoing deletes the orders
 * and reopens the quotation when it is no longer closed. Instalment edits are checked against the
 * due-date tolerance before each post and written right after it.
 */
#include "U_CotacaoCompraDetalheFechamento.h"

#include "ui_U_CotacaoCompraDetalheFechamento.h"

#include "U_CotacaoCompra.h"
#include "U_CotacaoCompraDetalhe.h"
#include "U_CotacaoCompraDetalheFechamentoCondicao.h"
#include "U_NORTA.h"

#include <db/DataSet.h>
#include <db/Database.h>
#include <db/Error.h>
#include <db/Field.h>
#include <db/Format.h>
#include <db/SqlResource.h>
#include <db/UnitOfWork.h>
#include <ui/Controls.h>
#include <ui/Dialogs.h>
#include <ui/Guard.h>

#include <QTabBar>
#include <QToolBar>
#include <QToolButton>
#include <cmath>

namespace {
const QString kUnidade = QStringLiteral("U_CotacaoCompraDetalheFechamento");

// Compares amounts in whole cents: 99.996 and 100.00 both give 10000 and match, while 99.99 gives
// 9999 and does not.
qint64 Centavos(double valor) { return std::llround(valor * 100); }
} // namespace

// Type D means the value is already a number of days. Any other type reads it as a percentage of
// the mean term, so 10 with a mean of 30 allows 3 days.
double ToleranciaVencimentoDias(const QString &tipo, double valor, double media)
{
    return tipo == QLatin1String("D") ? valor : valor * media / 100;
}

// The deviation counts in either direction: with 3 days allowed, both 3 days later and 3 days
// earlier pass, while 4 does not.
bool VencimentoDentroTolerancia(int desvio, const QString &tipo, double valor, double media)
{
    return std::abs(desvio) <= ToleranciaVencimentoDias(tipo, valor, media);
}

// The first four characters are the year, the fifth is skipped, and the rest is trimmed and read
// as the number, so "0007/ 42" gives 7 and 42. Both outputs are written even when parsing fails,
// with 0 for the failed part. The result is true only when both parts read.
bool NumeroOrdemCompra(const QString &texto, int *ano, qint64 *numero)
{
    bool anoOk = false, numeroOk = false;
    *ano = texto.left(4).toInt(&anoOk);
    *numero = texto.mid(5).trimmed().toLongLong(&numeroOk);
    return anoOk && numeroOk;
}

TF_CotacaoCompraDetalheFechamento::TF_CotacaoCompraDetalheFechamento(TF_CotacaoCompraDetalhe *detalhe)
    : TF_Single_Form5(detalhe), m_detalhe(detalhe), m_ui(std::make_unique<Ui::TF_CotacaoCompraDetalheFechamento>())
{
    Q_OrdemCompra = db::newDataSet(this, QStringLiteral("Q_OrdemCompra"), db::sqlStatement(kUnidade, QStringLiteral("Q_OrdemCompra")));
    Q_Materiais = db::newDataSet(this, QStringLiteral("Q_Materiais"), db::sqlStatement(kUnidade, QStringLiteral("Q_Materiais")));
    Q_CondicaoPagamento = db::newDataSet(this, QStringLiteral("Q_CondicaoPagamento"),
                                         db::sqlStatement(kUnidade, QStringLiteral("Q_CondicaoPagamento")));
    for (const char *campo : {"SUBTOTAL", "VALOR_FRETE", "VALOR_DESCONTO", "VALOR_ACRESCIMO", "VALOR_IPI", "TOTAL_ICMS",
                              "TOTAL_ST", "TOTAL_ORDEM"})
        Q_OrdemCompra->defineField(QLatin1String(campo))->displayFormat = QStringLiteral(",0.00");
    Q_OrdemCompra->defineField(QStringLiteral("DATA_EMISSAO"))->displayFormat = QStringLiteral("dd/mm/yyyy");
    Q_ValidaTotalOC = db::newDataSet(this, QStringLiteral("Q_ValidaTotalOC"), db::sqlStatement(kUnidade, QStringLiteral("Q_ValidaTotalOC")));
    // Due date and value are written as soon as an instalment is posted; rows are neither
    // added nor removed here.
    updCondicaoPagamento = new db::UpdateSQL(this);
    updCondicaoPagamento->setObjectName(QStringLiteral("updCondicaoPagamento"));
    updCondicaoPagamento->sql(db::UpdateKind::Modify).setLines(db::sqlStatement(kUnidade, QStringLiteral("updCondicaoPagamento")));
    // Posts are held in the dataset and written through updCondicaoPagamento by the applyUpdates
    // call in the after-post handler.
    Q_CondicaoPagamento->cachedUpdates = true;
    Q_CondicaoPagamento->updateObject = updCondicaoPagamento;
    Q_CondicaoPagamento->BeforePost = [this](db::DataSet *ds) { Q_CondicaoPagamentoBeforePost(ds); };
    Q_CondicaoPagamento->AfterPost = [this](db::DataSet *ds) { Q_CondicaoPagamentoAfterPost(ds); };

    m_ui->setupUi(this);
    AdoptUi(m_ui->Client, m_ui->ToolBar);
    // Undo at the left edge, then release, then leave.
    for (QAction *a : ToolBar1->actions()) {
        // Removing the leave button's action and adding it again moves it to the end of the bar.
        // The loop stops at once because the action list it walks has just changed.
        if (ToolBar1->widgetForAction(a) != B_Sair) continue;
        ToolBar1->removeAction(a);
        ToolBar1->addAction(a);
        break;
    }
    tabOC = m_ui->tabOC;
    btnEnviarParaAprovacao = m_ui->btnEnviarParaAprovacao;
    btnDesfazerFechamento = m_ui->btnDesfazerFechamento;
    B_AlteraServico = m_ui->B_AlteraServico;
    DS_CondicaoPagamento = m_ui->cxGridCondicao->dataSource();
    ui::on(btnEnviarParaAprovacao, &QToolButton::clicked, this, [this] { btnEnviarParaAprovacaoClick(); });
    ui::on(btnDesfazerFechamento, &QToolButton::clicked, this, [this] { btnDesfazerFechamentoClick(); });
    ui::on(B_AlteraServico, &QToolButton::clicked, this, [this] { B_AlteraServicoClick(); });
    ui::on(tabOC, &QTabBar::currentChanged, this, [this] { tabOCChange(); });
}

TF_CotacaoCompraDetalheFechamento::~TF_CotacaoCompraDetalheFechamento() = default;

void TF_CotacaoCompraDetalheFechamento::retranslate()
{
    m_ui->retranslateUi(this);
}

db::DataSet *TF_CotacaoCompraDetalheFechamento::Comando(const QString &nome)
{
    // Reuses a dataset of this name among the form's own children, and otherwise creates one as a
    // child of the form from the unit's SQL of the same name.
    auto *q = findChild<db::DataSet *>(nome, Qt::FindDirectChildrenOnly);
    return q ? q : db::newDataSet(this, nome, db::sqlStatement(kUnidade, nome));
}

void TF_CotacaoCompraDetalheFechamento::FormCreate()
{
    TF_Single_Form5::FormCreate();
    // B_AlteraServicoClick uses this condition form, so it must exist before that button can be
    // pressed.
    F_CotacaoCompraDetalheFechamentoCondicao = TF_Global_Form::Create<TF_CotacaoCompraDetalheFechamentoCondicao>(this);
}

void TF_CotacaoCompraDetalheFechamento::FormShow()
{
    TF_Single_Form5::FormShow();
    if (tabOC->count() > 0) {
        // Blocking the tab signals keeps tabOCChange from also loading the order, so the first tab
        // is loaded once, by the explicit call.
        const QSignalBlocker bloqueio(tabOC);
        tabOC->setCurrentIndex(0);
        atualizaDados(0);
    }
    // Sending and service change are enabled only while the process reads Pendente on the detail's
    // main table.
    const bool pendente = m_detalhe->MainTable->fieldByName(QStringLiteral("situacao_compra"))->asString()
                          == QLatin1String("Pendente");
    btnEnviarParaAprovacao->setEnabled(pendente);
    B_AlteraServico->setEnabled(pendente);
}

void TF_CotacaoCompraDetalheFechamento::PreencheAbas(const QStringList &ordens)
{
    // With signals blocked, removing and adding tabs loads no order; the datasets keep their old
    // rows until FormShow or a tab change calls atualizaDados.
    const QSignalBlocker bloqueio(tabOC);
    while (tabOC->count() > 0) tabOC->removeTab(0);
    for (const QString &ordem : ordens) tabOC->addTab(ordem);
}

void TF_CotacaoCompraDetalheFechamento::atualizaDados(int indice)
{
    int ano = 0;
    qint64 numero = 0;
    // A tab text that does not parse binds 0 for the failed part.
    NumeroOrdemCompra(tabOC->tabText(indice), &ano, &numero);
    // Each dataset is closed before its parameters change, so open runs the query again for the
    // new order. Parameter names differ per query, and all values are bound as floats.
    Q_OrdemCompra->close();
    Q_OrdemCompra->paramByName(QStringLiteral("ano_ordem_compra")).setAsFloat(ano);
    Q_OrdemCompra->paramByName(QStringLiteral("numero_ordem_compra")).setAsFloat(double(numero));
    Q_OrdemCompra->open();
    Q_Materiais->close();
    Q_Materiais->paramByName(QStringLiteral("numero_ordem_compra")).setAsFloat(double(numero));
    Q_Materiais->paramByName(QStringLiteral("ano")).setAsFloat(ano);
    Q_Materiais->open();
    Q_CondicaoPagamento->close();
    Q_CondicaoPagamento->paramByName(QStringLiteral("ANO")).setAsFloat(ano);
    Q_CondicaoPagamento->paramByName(QStringLiteral("NUMERO_ORDEM_COMPRA")).setAsFloat(double(numero));
    Q_CondicaoPagamento->open();
}

void TF_CotacaoCompraDetalheFechamento::tabOCChange()
{
    // An index of -1 means no tab is selected, and nothing is loaded.
    if (tabOC->currentIndex() >= 0) atualizaDados(tabOC->currentIndex());
}

void TF_CotacaoCompraDetalheFechamento::btnEnviarParaAprovacaoClick()
{
    if (ui::messageDlg(tr("Todas as Ordens de Compra relacionadas a esse processo serão enviados para aprovação! Confirma?"),
                       ui::MsgType::Confirmation, ui::Buttons::YesNo) != ui::Answer::Yes)
        return;
    // Every order first: one that does not balance keeps them all back.
    const int visivel = tabOC->currentIndex();
    for (int i = 0; i < tabOC->count(); ++i) {
        atualizaDados(i);
        Q_ValidaTotalOC->close();
        // Q_ValidaTotalOC sums the instalments for the order's process and supplier. That sum is
        // compared in cents with TOTAL_ORDEM, and a single mismatch stops everything before
        // anything is released.
        Q_ValidaTotalOC->paramByName(QStringLiteral("ANO_PROCESSO")).setValue(Q_OrdemCompra->fieldValues(QStringLiteral("ANO_PROCESSO")));
        Q_ValidaTotalOC->paramByName(QStringLiteral("NUMERO_PROCESSO"))
            .setValue(Q_OrdemCompra->fieldValues(QStringLiteral("NUMERO_PROCESSO")));
        Q_ValidaTotalOC->paramByName(QStringLiteral("CODIGO_FORNECEDOR"))
            .setValue(Q_OrdemCompra->fieldValues(QStringLiteral("CODIGO_FORNECEDOR")));
        Q_ValidaTotalOC->open();
        const double parcelas = Q_ValidaTotalOC->fieldByName(QStringLiteral("VALOR_PARCELA"))->asFloat();
        const double total = Q_OrdemCompra->fieldByName(QStringLiteral("TOTAL_ORDEM"))->asFloat();
        if (Centavos(parcelas) != Centavos(total)) {
            ui::messageDlg(tr("Atenção! Ordem de Compra (%1), não confere os valores das parcelas com os valores da "
                              "compra, total das parcelas (%2), total da compra (%3).")
                               .arg(Q_OrdemCompra->fieldByName(QStringLiteral("OC"))->asString(),
                                    db::formatFloat(QStringLiteral(",0.00"), parcelas),
                                    db::formatFloat(QStringLiteral(",0.00"), total)),
                           ui::MsgType::Warning);
            if (visivel >= 0) atualizaDados(visivel);
            return;
        }
    }
    if (visivel >= 0) atualizaDados(visivel);

    db::DataSet *mestre = m_detalhe->MainTable;
    // Only after every order balances are the process's orders released, in one statement keyed by
    // ano_processo and numero_processo.
    db::DataSet *libera = Comando(QStringLiteral("Q_LiberarOrdemCompra"));
    libera->paramByName(QStringLiteral("ano_processo")).setValue(mestre->fieldValues(QStringLiteral("ano_processo")));
    libera->paramByName(QStringLiteral("numero_processo")).setValue(mestre->fieldValues(QStringLiteral("numero_processo")));
    libera->execSQL();

    // The master is put into edit only if it is not already there, posted with the new text, then
    // edited again, so the process row is left in edit state when this window closes.
    if (!mestre->isEditing()) mestre->edit();
    mestre->fieldByName(QStringLiteral("situacao_compra"))->setValue(QStringLiteral("Liberado Aprovação"));
    mestre->post();
    mestre->edit();
    close();
}

void TF_CotacaoCompraDetalheFechamento::btnDesfazerFechamentoClick()
{
    if (ui::messageDlg(tr("Este processo, cancelará as ordens de compra que foram liberadas para aprovação, deseja continuar ?"),
                       ui::MsgType::Confirmation, ui::Buttons::YesNo) != ui::Answer::Yes)
        return;
    db::DataSet *mestre = m_detalhe->MainTable;
    db::DataSet *ordens = m_detalhe->Q_ExisteOrdemCompra;
    // The order numbers are collected before the delete, for the audit text. An inactive dataset
    // leaves the list empty.
    QStringList antes;
    if (ordens->active())
        for (ordens->first(); !ordens->eof(); ordens->next())
            antes << ordens->fieldByName(QStringLiteral("ordem_compra"))->asString();

    // The deletion and its audit entry go together, or not at all.
    bool restam = false;
    {
        db::UnitOfWork trabalho(m_detalhe->Q_Material->database());
        db::DataSet *exclui = Comando(QStringLiteral("Q_ExcluirOrdemCompra"));
        exclui->paramByName(QStringLiteral("ano_processo")).setValue(mestre->fieldValues(QStringLiteral("ano_processo")));
        exclui->paramByName(QStringLiteral("numero_processo"))
            .setValue(mestre->fieldValues(QStringLiteral("numero_processo")));
        exclui->execSQL();
        // The materials are reloaded before the stage is read. When the quotation still reads
        // Encerrada, no audit entry is written and the screen is left as it is, yet the delete is
        // committed in both cases.
        m_detalhe->MontaConsultaMateriais();
        restam = m_detalhe->EstagioAtual() == EstagioCotacao::Encerrada;
        if (!restam)
            GravaLogAuditoria(QStringLiteral("Reaberto a cotaçao do Processo de Compra: %1.\rExcluída as ordens de compra: %2")
                                  .arg(mestre->fieldByName(QStringLiteral("processo_compra"))->asString(),
                                       antes.join(QStringLiteral("; "))),
                              QStringLiteral("UPDATE"), QStringLiteral("F_CotacaoCompraDetalhe"));
        trabalho.commit();
    }
    if (restam) return;

    // Only a reopened quotation resets the detail screen and sets the process back to Pendente,
    // using the same edit, post and edit sequence as sending.
    m_detalhe->DesfazFechamentoTela();
    if (!mestre->isEditing()) mestre->edit();
    mestre->fieldByName(QStringLiteral("situacao_compra"))->setValue(QStringLiteral("Pendente"));
    mestre->post();
    mestre->edit();
    close();
}

void TF_CotacaoCompraDetalheFechamento::B_AlteraServicoClick()
{
    // With no open dataset holding at least one instalment there is nothing to edit, so the
    // condition form is not opened.
    if (!Q_CondicaoPagamento->active() || Q_CondicaoPagamento->isEmpty()) {
        ui::messageDlg(tr("Atenção! Não existem Parcelas cadastradas para a Condição de Pagamento informada. "
                          "Por favor, verifique!"),
                       ui::MsgType::Information);
        return;
    }
    F_CotacaoCompraDetalheFechamentoCondicao->AlteraRegistro(Q_CondicaoPagamento);
}

void TF_CotacaoCompraDetalheFechamento::Q_CondicaoPagamentoBeforePost(db::DataSet *ds)
{
    const QDateTime novo = ds->fieldValues(QStringLiteral("DATA_VENCIMENTO")).toDateTime();
    // Runs only when the due date's day differs from vDataOld; a change of time of day alone, or
    // no change, skips every check.
    if (novo.date() == vDataOld.date()) return;

    db::DataSet *referencia = Comando(QStringLiteral("Q_DataReferencia"));
    referencia->close();
    referencia->paramByName(QStringLiteral("dias_pagto")).setValue(ds->fieldValues(QStringLiteral("dias")));
    referencia->paramByName(QStringLiteral("ano_ordem_compra"))
        .setValue(Q_OrdemCompra->fieldValues(QStringLiteral("ano_ordem_compra")));
    referencia->paramByName(QStringLiteral("numero_ordem_compra"))
        .setValue(Q_OrdemCompra->fieldValues(QStringLiteral("numero_ordem_compra")));
    referencia->open();
    const QDate dataReferencia = referencia->fieldValues(QStringLiteral("data_vencimento")).toDateTime().date();
    // The deviation is the number of days from the reference due date for this instalment's term
    // to the new date, so a reference on the 10th and a new date on the 14th give 4. Without a
    // valid reference the deviation is 0.
    const int desvio = dataReferencia.isValid() ? int(dataReferencia.daysTo(novo.date())) : 0;

    db::DataSet *parametros = m_detalhe->Q_Parametros;
    const QString tipo = parametros->fieldByName(QStringLiteral("TIPO_TOLERANCIA_PRAZO_PAGTO"))->asString();
    const double valor = parametros->fieldByName(QStringLiteral("VALOR_TOLERANCIA_PRAZO_PAGTO"))->asFloat();
    const double media = ds->fieldByName(QStringLiteral("MEDIA"))->asFloat();
    if (!VencimentoDentroTolerancia(desvio, tipo, valor, media)) {
        const QString texto = parametros->fieldByName(QStringLiteral("VALOR_TOLERANCIA_PRAZO_PAGTO"))->asString();
        ui::messageDlg(tipo == QLatin1String("D")
                           ? tr("Atenção! O prazo médio dos vencimentos ultrapassou o limite de dias de tolerância "
                                "parametrizado (%1 dias) nos parâmetros de Compra.").arg(texto)
                           : tr("Atenção! O prazo médio dos vencimentos ultrapassou o limite de dias de tolerância "
                                "parametrizado (%1 %) nos parâmetros de Compra.").arg(texto),
                       ui::MsgType::Warning);
        // Throwing leaves BeforePost after the warning, so the code below does not run and the
        // date is not replaced.
        throw db::Abort();
    }

    db::DataSet *prorroga = Comando(QStringLiteral("Q_VencimentoProrrogado"));
    prorroga->close();
    prorroga->paramByName(QStringLiteral("codigo_empresa"))
        .setTyped(m_detalhe->Lista()->Q_Maintable->fieldValues(QStringLiteral("codigo_empresa")), db::FieldType::Float);
    prorroga->paramByName(QStringLiteral("data_vencimento")).setAsDateTime(novo);
    prorroga->open();
    // The value written is the date Q_VencimentoProrrogado returns for the company and the chosen
    // date, and it replaces the typed one in the row being posted.
    ds->fieldByName(QStringLiteral("DATA_VENCIMENTO"))->setValue(prorroga->fieldValues(QStringLiteral("data_vencimento")));
}

void TF_CotacaoCompraDetalheFechamento::Q_CondicaoPagamentoAfterPost(db::DataSet *ds)
{
    // Written at once, and not again by the save that posted it.
    ds->applyUpdates();
    ds->commitCurrentUpdate();
}
