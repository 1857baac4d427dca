#pragma once

#include "C_Filter.h"

#include <QString>
#include <functional>
#include <memory>

namespace db { class DataSet; class UpdateSQL; }
namespace ui { class GridTableView; }
namespace Ui { class TF_CotacaoCompraDetalheVencedores; }

// The supplier codes of the item's winners before a change, as the audit text shows them:
// for each participant column 1..n the code of a winner, and ", " after every column but the
// last, winner or not (three columns, only the second a winner: ", 7, ").
QString VencedoresAnteriores(int n, const std::function<bool(int)> &venceu, const std::function<QString(int)> &codigo);

// Several winners for the detail form's current item, each with its quantity. Quantities are
// stored as each row is posted; the winners change in the justification step it opens.
class TF_CotacaoCompraDetalheVencedores : public TFilter {
    Q_OBJECT
public:
    explicit TF_CotacaoCompraDetalheVencedores(QWidget *parent = nullptr);
    ~TF_CotacaoCompraDetalheVencedores() override;

    void FormShow() override;
    void B_OKClick() override;
    void B_CancelaClick() override;
    void Q_VencedoresAfterPost(db::DataSet *ds);

    // A winner change is to be justified; cleared by the justification step once done.
    bool vencedor = false;
    // The winners' total exceeds the requested quantity; cleared once its justification is stored.
    bool quantidade = false;
    QString vencedores_anteriores;
    QString vencedores_atuais;

    db::DataSet *Q_Vencedores;
    db::UpdateSQL *Upd_Vencedores;
    db::DataSet *Q_Conversao;
    ui::GridTableView *DTVVencedores;

private:
    void retranslate() override;
    std::unique_ptr<Ui::TF_CotacaoCompraDetalheVencedores> m_ui;
};
