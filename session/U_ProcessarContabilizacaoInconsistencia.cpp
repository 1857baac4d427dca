#include "U_ProcessarContabilizacaoInconsistencia.h"

#include "U_NORTA.h"

#include <db/DataSet.h>
#include <ui/Grid.h>
#include <ui/GridColumn.h>
#include <ui/Guard.h>

#include <QToolButton>
#include <QVBoxLayout>

TF_ProcessarContabilizacaoInconsistencia::TF_ProcessarContabilizacaoInconsistencia(QWidget *parent)
    : TF_Single_Form5(parent)
{
    setObjectName(QStringLiteral("F_ProcessarContabilizacaoInconsistencia"));
    setWindowTitle(tr("Inconsistências Contábeis"));
    setWindowFlag(Qt::WindowMaximizeButtonHint);
    resize(900, 480);

    ToolButton1 = AddDivider(QStringLiteral("ToolButton1"));
    B_Imprime = AddSpeedButton(QStringLiteral("B_Imprime"), tr("&Imprime"), tr("Imprimir o relatório"));
    B_Imprime->setEnabled(false);
    ui::on(B_Imprime, &QToolButton::clicked, this, [this] { B_ImprimeClick(); });

    Q_Inconsistencia = new db::DataSet(this);
    Q_Inconsistencia->setObjectName(QStringLiteral("Q_Inconsistencia"));
    Q_Inconsistencia->setDatabaseName(QStringLiteral("Data_Base"));
    Q_Inconsistencia->SQL().setLines({
        QStringLiteral("select i.*,"),
        QStringLiteral("       substr(i.descricao_erro, 1, 250) descricao"),
        QStringLiteral("  from norta_fis.inconsistencia_contabilizacao i"),
        QStringLiteral("order by i.data,"),
        QStringLiteral("         i.especie"),
    });

    DS_Inconsistencia = new db::DataSource(this);
    DS_Inconsistencia->setObjectName(QStringLiteral("DS_Inconsistencia"));
    DS_Inconsistencia->setDataSet(Q_Inconsistencia);

    cxGrid1 = new ui::GridTableView(ClientArea());
    cxGrid1->setObjectName(QStringLiteral("cxGrid1"));
    cxGrid1->setReadOnly(true);
    cxGrid1->setDataSource(DS_Inconsistencia);
    struct Coluna { const char *campo; QString titulo; int largura; };
    const Coluna colunas[] = {
        {"CODIGO_EMPRESA", tr("Empresa"), 60},
        {"DATA", tr("Data"), 80},
        {"CHAVE", tr("Chave"), 90},
        {"ESPECIE", tr("Espécie"), 70},
        {"DOCUMENTO", tr("Documento"), 100},
        {"DESCRICAO", tr("Descrição"), 460},
    };
    for (const Coluna &c : colunas) {
        const QString campo = QString::fromLatin1(c.campo);
        cxGrid1->addColumn(campo, c.titulo, c.largura, QStringLiteral("cxGrid1") + campo);
    }
    ClientLayout()->addWidget(cxGrid1);
}

TF_ProcessarContabilizacaoInconsistencia::~TF_ProcessarContabilizacaoInconsistencia() = default;

void TF_ProcessarContabilizacaoInconsistencia::FormCreate()
{
    TF_Single_Form5::FormCreate();
    sEmpresaContabil = GetNomeEmpresa(GetEmpresaAtual().toDouble());
    const QString hoje = GetDataServidor().date().toString(QStringLiteral("dd/MM/yyyy"));
    sPeriodoContabil = hoje + QStringLiteral(" a ") + hoje;
}

void TF_ProcessarContabilizacaoInconsistencia::B_ImprimeClick() {}
