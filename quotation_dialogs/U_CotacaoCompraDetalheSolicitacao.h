#pragma once

#include "C_Filter.h"

#include <QString>
#include <QStringList>
#include <QVariant>
#include <memory>

class QLabel;
class TF_CotacaoCompraDetalhe;
namespace db { class DataSet; class DataSource; }
namespace ui { class DBGrid; class DBLookupComboBox; class GridColumn; class GridView; struct CustomDrawCell; }
namespace Ui { class TF_CotacaoCompraDetalheSolicitacao; }

// Brings approved, pending purchase requests into the process the detail window shows: each
// chosen request is tied to the process together with its material's quote rows, and suppliers
// holding a valid contract for the material join as participants while five places last. The
// dialog stays open for the next batch.
class TF_CotacaoCompraDetalheSolicitacao : public TFilter {
    Q_OBJECT
public:
    // `detalhe`: the window whose process, participants and items the requests go into.
    explicit TF_CotacaoCompraDetalheSolicitacao(TF_CotacaoCompraDetalhe *detalhe);
    ~TF_CotacaoCompraDetalheSolicitacao() override;

    void FormShow() override;
    // Adds the selected requests, in the grid's order.
    void B_OKClick() override;
    void B_CancelaClick() override { close(); }
    void DBLookupComboBox1CloseUp();
    void DBGrid1TitleClick(ui::GridColumn *Column);
    void DBGrid3TitleClick(ui::GridColumn *Column);
    void DBGrid1DrawColumnCell(ui::GridView *grade, ui::CustomDrawCell &celula);
    void Q_Familia_GrupoBeforeOpen(db::DataSet *ds);
    void SetMaintableFiltro(db::DataSet *ds) { MainTableFiltro = ds; }

    QLabel *Label1;
    ui::DBLookupComboBox *DBLookupComboBox1;
    ui::DBGrid *DBGrid3;
    ui::DBGrid *DBGrid1;
    QToolButton *BtnDetalhe, *b_UltimaCompra, *B_Filtro;

    db::DataSet *Q_Empresa;
    db::DataSet *Q_Familia_Grupo;
    db::DataSet *Q_Familia_Grupo_bkp;
    db::DataSet *Q_Solicitacao_Pendente;
    db::DataSet *Q_ContratoDisponivel;
    db::DataSource *DS_Empresa = nullptr;
    db::DataSource *DS_Familia_Grupo = nullptr;
    db::DataSource *DS_Solicitacao_Pendente = nullptr;

    // The filter's state, as the list forms keep it.
    db::DataSet *MainTableFiltro = nullptr;
    QStringList SQL_INICIAL_Filtro;
    QString ULTIMO_CRITERIO_Filtro;
    QString ULTIMO_ORDER_BY_Filtro;
    QString ULTIMA_CONDICAO_EXTRA;

private:
    void retranslate() override;
    // False when a BRC rule refuses the current request (its message was shown).
    bool ValidaBRC();
    // Suppliers with a contract for the material join, all of them or none; true when some did.
    bool IncluiFornecedoresContrato(const QVariant &codigoMaterial);
    // Items, participants and their totals read again after a batch.
    void AtualizaDetalhe(bool participantesNovos);

    TF_CotacaoCompraDetalhe *m_detalhe;
    std::unique_ptr<Ui::TF_CotacaoCompraDetalheSolicitacao> m_ui;
};
