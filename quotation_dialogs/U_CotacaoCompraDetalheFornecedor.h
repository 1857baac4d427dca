#pragma once

#include "C_DetailGrid2.h"

#include <memory>

class QLabel;
namespace db { class DataSet; class UpdateSQL; }
namespace ui { class DBEdit; class DBText; }
namespace Ui { class TF_CotacaoCompraDetalheFornecedor; }

// The contact data of a participant's supplier (telephone, fax, e-mail,
// salesperson), written to the supplier's entity and to every other register
// of that entity in one transaction. Opened by the detail window on its
// Q_Fornecedor through the detail protocol; closing never asks to save.
class TF_CotacaoCompraDetalheFornecedor : public TF_DetailGrid2 {
    Q_OBJECT
public:
    explicit TF_CotacaoCompraDetalheFornecedor(QWidget *parent = nullptr);
    ~TF_CotacaoCompraDetalheFornecedor() override;

    void FormCreate() override;
    void FormShow() override;
    void Grava() override;
    void Q_FornecedorAfterPost(db::DataSet *ds);

    db::DataSet *Q_Fornecedor;
    db::UpdateSQL *Upd_Fornecedor;
    db::DataSet *Q_AtualizaDados;
    ui::DBText *CODIGO_FORNECEDOR, *CGC;
    ui::DBEdit *RAZAO_SOCIAL, *NOME_FANTASIA, *FONE, *E_MAIL, *NOME_VENDEDOR, *FAX;

protected:
    void closeEvent(QCloseEvent *e) override;

private:
    void retranslate() override;
    std::unique_ptr<Ui::TF_CotacaoCompraDetalheFornecedor> m_ui;
};
