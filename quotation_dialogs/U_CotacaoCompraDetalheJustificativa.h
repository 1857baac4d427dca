#pragma once

#include "C_Filter.h"

#include <memory>

class QLabel;
class QPlainTextEdit;
namespace db { class DataSet; }
namespace Ui { class TF_CotacaoCompraDetalheJustificativa; }

// The justification of an item's winner change or of a quantity that differs
// from the requested one, stored with the quotation item. The item is the
// detail form's current Q_Material row.
class TF_CotacaoCompraDetalheJustificativa : public TFilter {
    Q_OBJECT
public:
    explicit TF_CotacaoCompraDetalheJustificativa(QWidget *parent = nullptr);
    ~TF_CotacaoCompraDetalheJustificativa() override;

    void FormShow() override;
    void B_OKClick() override;
    void B_CancelaClick() override;

    // The participant concerned (id_cotacao_compra, id_cotacao_compra_fornecedor,
    // codigo_fornecedor); set by the caller.
    db::DataSet *QueryFornecedor = nullptr;
    // Winner change; otherwise a quantity justification.
    bool vencedor = true;
    // Editing a stored quantity justification (only without `vencedor`).
    bool alteracaoJustificativa = false;

    QLabel *Label1;
    QPlainTextEdit *Memo1;

    static constexpr int TamanhoMaximo = 500;

private:
    void retranslate() override;
    std::unique_ptr<Ui::TF_CotacaoCompraDetalheJustificativa> m_ui;
    void MudaVencedor();
    // False when the text was refused; the dialog then stays open.
    bool GravaJustificativaQuantidade();
    // Trimmed text empty or too short: tells the user and returns false.
    bool JustificativaValida(const QString &mensagemMinimo);
};
