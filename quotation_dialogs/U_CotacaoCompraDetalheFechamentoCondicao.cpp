/*
 * Edits one instalment's due date and value through controls bound to the closing dialog's
 * DS_CondicaoPagamento, so the row changed is whichever row Q_CondicaoPagamento is on. On each
 * showing it copies that row's due date into the closing dialog's vDataOld, where the closing
 * dialog can read it later.
 */
#include "U_CotacaoCompraDetalheFechamentoCondicao.h"

#include "ui_U_CotacaoCompraDetalheFechamentoCondicao.h"

#include "U_CotacaoCompraDetalheFechamento.h"

#include <db/DataSet.h>
#include <ui/DBControls.h>

#include <QToolButton>

TF_CotacaoCompraDetalheFechamentoCondicao::TF_CotacaoCompraDetalheFechamentoCondicao(
    TF_CotacaoCompraDetalheFechamento *fechamento)
    : TF_DetailGrid5(fechamento), m_fechamento(fechamento),
      m_ui(std::make_unique<Ui::TF_CotacaoCompraDetalheFechamentoCondicao>())
{
    m_ui->setupUi(this);
    AdoptUi(m_ui->Client);
    edtVencimento = m_ui->edtVencimento;
    edtValorParcela = m_ui->edtValorParcela;
    edtDescricao = m_ui->edtDescricao;
    // The instalment lives on the closing dialog.
    for (ui::DataControl *c : std::initializer_list<ui::DataControl *>{edtVencimento, edtValorParcela, edtDescricao})
        c->setDataSource(fechamento->DS_CondicaoPagamento);
    // The description is shown only; the buyer changes the date and the value.
    edtDescricao->setReadOnly(true);
    // No new instalment is started from this dialog.
    B_Novo->hide();
    FirstTabField = edtVencimento;
}

TF_CotacaoCompraDetalheFechamentoCondicao::~TF_CotacaoCompraDetalheFechamentoCondicao() = default;

void TF_CotacaoCompraDetalheFechamentoCondicao::retranslate()
{
    m_ui->retranslateUi(this);
}

void TF_CotacaoCompraDetalheFechamentoCondicao::FormShow()
{
    TF_DetailGrid5::FormShow();
    // Read after the base showing and before any typing, so the stored date is the row's unedited
    // value. It is read again on every showing because the current row can change between
    // openings.
    m_fechamento->vDataOld = m_fechamento->Q_CondicaoPagamento->fieldValues(QStringLiteral("DATA_VENCIMENTO")).toDateTime();
}
