#pragma once

#include "C_Form5.h"

#include <memory>

namespace db { class DataSet; class DataSource; }
namespace ui { class DBGrid; }
namespace Ui { class TF_CotacaoCompraHistorico; }

// The prorogation history of one quotation: what changed after the purchase,
// newest first. The list fills Q_Historico and shows it.
class TF_CotacaoCompraHistorico : public TF_Single_Form5 {
    Q_OBJECT
public:
    explicit TF_CotacaoCompraHistorico(QWidget *parent = nullptr);
    ~TF_CotacaoCompraHistorico() override;

    ui::DBGrid *DBGrid1;
    db::DataSet *Q_Historico;
    db::DataSource *DS_Historico;

private:
    void retranslate() override;
    std::unique_ptr<Ui::TF_CotacaoCompraHistorico> m_ui;
};
