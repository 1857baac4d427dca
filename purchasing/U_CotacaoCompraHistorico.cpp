#include "U_CotacaoCompraHistorico.h"

#include "U_CotacaoCompra_Sql.h"

#include <db/DataSet.h>
#include <ui/Grid.h>
#include <ui/GridColumn.h>

#include <QEvent>
#include <QVBoxLayout>

TF_CotacaoCompraHistorico::TF_CotacaoCompraHistorico(QWidget *parent) : TF_Single_Form5(parent)
{
    setObjectName(QStringLiteral("F_CotacaoCompraHistorico"));
    resize(640, 360);
    Q_Historico = new db::DataSet(this);
    Q_Historico->setObjectName(QStringLiteral("Q_Historico"));
    Q_Historico->SQL().setLines(SqlHistorico());
    DS_Historico = new db::DataSource(this);
    DS_Historico->setObjectName(QStringLiteral("DS_Historico"));
    DS_Historico->setDataSet(Q_Historico);
    DBGrid1 = new ui::DBGrid(ClientArea());
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setDataSource(DS_Historico);
    DBGrid1->setReadOnly(true);
    DBGrid1->addColumn(QStringLiteral("DATA_ALTERACAO"), QString(), 130);
    DBGrid1->addColumn(QStringLiteral("USUARIO"), QString(), 120);
    DBGrid1->addColumn(QStringLiteral("NOME_CAMPO"), QString(), 140);
    DBGrid1->addColumn(QStringLiteral("VALOR_ANTERIOR"), QString(), 100)->setAlignment(Qt::AlignCenter);
    DBGrid1->addColumn(QStringLiteral("VALOR_ATUAL"), QString(), 100)->setAlignment(Qt::AlignCenter);
    ClientLayout()->addWidget(DBGrid1);
    retranslate();
}

void TF_CotacaoCompraHistorico::retranslate()
{
    setWindowTitle(tr("Histórico de Alterações Efetuadas"));
    const char *titulos[] = {QT_TR_NOOP("Data"), QT_TR_NOOP("Usuário"), QT_TR_NOOP("Campo"),
                             QT_TR_NOOP("Valor Anterior"), QT_TR_NOOP("Valor Novo")};
    for (int i = 0; i < DBGrid1->columnCount(); ++i) DBGrid1->column(i)->setCaption(tr(titulos[i]));
}
