/*
 * Builds the history window: Q_Historico is created from this unit's SQL resource of the same name
 * before setupUi runs, and the grid and its data source are then taken from the loaded form;
 * retranslate reloads the form's texts.
 */
#include "U_CotacaoCompraHistorico.h"

#include "ui_U_CotacaoCompraHistorico.h"

#include <db/DataSet.h>
#include <db/SqlResource.h>
#include <ui/FormLoader.h>

namespace {
const QString kUnidade = QStringLiteral("U_CotacaoCompraHistorico");
}

TF_CotacaoCompraHistorico::TF_CotacaoCompraHistorico(QWidget *parent)
    : TF_Single_Form5(parent), m_ui(std::make_unique<Ui::TF_CotacaoCompraHistorico>())
{
    Q_Historico = db::newDataSet(this, QStringLiteral("Q_Historico"), db::sqlStatement(kUnidade, QStringLiteral("Q_Historico")));
    m_ui->setupUi(this);
    AdoptUi(m_ui->Client);
    DBGrid1 = m_ui->DBGrid1;
    DS_Historico = DBGrid1->dataSource();
}

TF_CotacaoCompraHistorico::~TF_CotacaoCompraHistorico() = default;

void TF_CotacaoCompraHistorico::retranslate()
{
    m_ui->retranslateUi(this);
}
