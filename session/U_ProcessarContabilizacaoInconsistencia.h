#pragma once

#include "C_Form5.h"

#include <QString>
#include <memory>

class QAction;
class QToolButton;
namespace db { class DataSet; class DataSource; }
namespace ui { class GridTableView; }
namespace report { class Report; class Label; }
namespace Ui { class TF_ProcessarContabilizacaoInconsistencia; }

// Lists the inconsistencies the online accounting step left for this session,
// so the user sees why the accounting failed.
class TF_ProcessarContabilizacaoInconsistencia : public TF_Single_Form5 {
    Q_OBJECT
public:
    explicit TF_ProcessarContabilizacaoInconsistencia(QWidget *parent = nullptr);
    ~TF_ProcessarContabilizacaoInconsistencia() override;

    void FormCreate() override;
    void retranslate() override;
    void B_ImprimeClick();
    void RelatorioBeforePrint();

    QAction *ToolButton1;  // divider
    QToolButton *B_Imprime;
    db::DataSet *Q_Inconsistencia;
    db::DataSource *DS_Inconsistencia;
    ui::GridTableView *cxGrid1;
    report::Report *Relatorio;
    report::Label *pplbEmpresa;
    report::Label *pplbPeriodo;

    // Report header: the company and the period (today) of the accounting step.
    QString sEmpresaContabil;
    QString sPeriodoContabil;

private:
    void montaRelatorio();
    std::unique_ptr<Ui::TF_ProcessarContabilizacaoInconsistencia> m_ui;
};
