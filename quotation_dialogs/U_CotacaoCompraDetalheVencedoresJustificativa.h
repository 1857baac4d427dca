#pragma once

#include "C_Filter.h"

#include <memory>

class QGroupBox;
class QPlainTextEdit;
class TF_CotacaoCompraDetalheVencedores;
namespace Ui { class TF_CotacaoCompraDetalheVencedoresJustificativa; }

// The justification of a several-winners change, which also carries it out: why winners were
// added or removed and, when the winners' total exceeds the requested quantity, why (then
// compulsory: the step cannot be cancelled). Reads and clears the flags of the dialog that
// opened it.
class TF_CotacaoCompraDetalheVencedoresJustificativa : public TFilter {
    Q_OBJECT
public:
    explicit TF_CotacaoCompraDetalheVencedoresJustificativa(TF_CotacaoCompraDetalheVencedores *vencedores);
    ~TF_CotacaoCompraDetalheVencedoresJustificativa() override;

    void FormShow() override;
    void B_OKClick() override;
    void B_CancelaClick() override;

    QGroupBox *GroupBox1, *GroupBox2;
    QPlainTextEdit *Memo1, *Memo2;

    static constexpr int TamanhoMaximo = 200;

private:
    void retranslate() override;
    TF_CotacaoCompraDetalheVencedores *m_vencedores;
    std::unique_ptr<Ui::TF_CotacaoCompraDetalheVencedoresJustificativa> m_ui;
};
