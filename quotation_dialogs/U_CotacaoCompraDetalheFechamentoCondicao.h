#pragma once

#include "C_DetailGrid5.h"

#include <memory>

namespace ui { class DBDateEdit; class DBEdit; }
namespace Ui { class TF_CotacaoCompraDetalheFechamentoCondicao; }
class TF_CotacaoCompraDetalheFechamento;

// One instalment of a purchase order: its due date and value, edited on the closing
// dialog's Q_CondicaoPagamento (which checks the date against the tolerance when posted).
class TF_CotacaoCompraDetalheFechamentoCondicao : public TF_DetailGrid5 {
    Q_OBJECT
public:
    explicit TF_CotacaoCompraDetalheFechamentoCondicao(TF_CotacaoCompraDetalheFechamento *fechamento);
    ~TF_CotacaoCompraDetalheFechamentoCondicao() override;

    void FormShow() override;

    ui::DBDateEdit *edtVencimento;
    ui::DBEdit *edtValorParcela;
    ui::DBEdit *edtDescricao;

private:
    void retranslate() override;

    TF_CotacaoCompraDetalheFechamento *m_fechamento;
    std::unique_ptr<Ui::TF_CotacaoCompraDetalheFechamentoCondicao> m_ui;
};
