#pragma once

#include "C_EntryGrid2.h"

#include <QList>
#include <QString>
#include <memory>

class QLabel;
class QToolButton;
namespace db { class DataSet; class DataSource; class UpdateSQL; }
namespace ui {
class CheckBox;
class DateEdit;
class DBLookupComboBox;
class GridTableView;
class GridView;
struct CustomDrawCell;
}
class TF_CotacaoCompraDetalhe;
namespace Ui { class TF_CotacaoCompra; }

// The purchase-process list: the first window the host opens. Lists one
// company's processes of a period in the chosen supply states and opens them
// in the detail form.
class TF_CotacaoCompra : public TF_EntryGrid2 {
    Q_OBJECT
public:
    explicit TF_CotacaoCompra(QWidget *parent = nullptr);
    ~TF_CotacaoCompra() override;

    void FormCreate() override;
    void FormShow() override;

    void B_NovoClick() override;
    void B_AlteraClick() override;
    void B_ExcluiClick() override;
    void B_LocalizaClick();
    void b_EnviarOrdemCompraClick();
    void b_HistoricoProrrogacaoClick();
    void DBLookupComboBox1CloseUp();
    void DTVMaintableDblClick();
    void DTVMaintableQTDE_GRIDCustomDrawCell(ui::GridView *sender, ui::CustomDrawCell &cell);

    void Q_MaintableBeforeOpen(db::DataSet *ds);
    void Q_MaintableAfterOpen(db::DataSet *ds);
    void Q_MaintableAfterInsert(db::DataSet *ds);
    void Q_MaintableAfterPost(db::DataSet *ds);
    void Q_MaintableBeforeDelete(db::DataSet *ds);
    void Q_MaintableAfterScroll(db::DataSet *ds);

    // Builds the web quotation link of a participant into URLcriptografado.
    void LinkCotacaoWebFornecedor(const QString &IdCotacaoCompra);
    QString URLcriptografado;

    QWidget *Panel1;
    QLabel *Label1, *Label2, *Label3;
    ui::DBLookupComboBox *DBLookupComboBox1;
    ui::DateEdit *cxDateEdit1, *cxDateEdit2;
    ui::CheckBox *ckbPendente, *ckbLiberadoAprovacao, *ckbAprovado, *ckbReprovado, *ckbAguardandoRecebimento,
        *ckbRecebidas, *ckbBaixadas;
    QWidget *cxGrid3;
    ui::GridTableView *DTVMaintable;

    QAction *ToolButton3;  // divider
    QToolButton *B_Localiza, *b_EnviarOrdemCompra, *b_HistoricoProrrogacao;
    QAction *Localiza1, *EnviarOC1, *HistricoProrrogao1;

    db::DataSet *Q_Empresa;
    db::DataSource *DSEmpresa;
    db::DataSet *Q_Maintable;
    db::UpdateSQL *Upd_Maintable;
    db::DataSource *DS_Maintable;
    db::DataSet *Q_Parametros;

    // The detail form this list created (also in the module-wide reference).
    TF_CotacaoCompraDetalhe *Detalhe = nullptr;

protected:

private:
    void retranslate() override;
    std::unique_ptr<Ui::TF_CotacaoCompra> m_ui;
    QList<ui::CheckBox *> caixasSituacao() const;
    bool temRegistro() const;
};
