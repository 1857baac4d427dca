#pragma once

#include "C_Global_Form.h"

class QMenu;
namespace db { class DataSet; }
namespace ui { class DBGrid; class GridTableView; class GridBandedView; class GridColumn; }

// The list form: new, change, delete, filter, print and exit over its main
// dataset, with the user's rights read at every show and click-to-sort titles.
class TF_EntryGrid2 : public TF_Global_Form {
    Q_OBJECT
public:
    explicit TF_EntryGrid2(QWidget *parent = nullptr);
    ~TF_EntryGrid2() override;

    void FormCreate() override;
    void FormShow() override;

    void SetMaintableFiltro(db::DataSet *query) { MainTableFiltro = query; }
    QString GetCriterioFiltro() const { return ULTIMO_CRITERIO_Filtro; }
    QString GetSQLPrincipal() const { return SQL_INICIAL_Filtro; }
    void AplicaFiltro(const QString &Condicao);
    void OnCliqueTitulo(ui::GridColumn *Column);
    void OrdenaColuna(ui::GridColumn *Column);
    void AtualizaValueFields(const QString &pChaveUnica);

    virtual void B_NovoClick() {}
    virtual void B_AlteraClick() {}
    virtual void B_ExcluiClick() {}
    virtual void B_FiltroClick();
    virtual void B_PrintClick();

    QToolButton *B_Novo, *B_Altera, *B_Exclui, *B_Filtro, *B_Print, *B_Sair;
    QAction *ToolButton1, *ToolButton2;  // dividers
    QMenu *PopupMenu1;
    QAction *Novo1, *Altera1, *Exclui1, *N1, *Filtro1, *Imprime1, *N2, *Sair1, *N3, *Permisses1;

    QString SQL_INICIAL_Filtro;
    QString ULTIMO_CRITERIO_Filtro;
    QString ULTIMO_ORDER_BY_Filtro;
    QString ULTIMA_CONDICAO_EXTRA;
    bool NO_Insert = false;
    bool NO_Update = false;
    bool NO_Delete = false;
    db::DataSet *MainTableFiltro = nullptr;
    ui::DBGrid *Grid = nullptr;
    ui::GridTableView *cxGridTV = nullptr;
    ui::GridBandedView *cxGridBandTV = nullptr;
    db::DataSet *MainTable = nullptr;

private:
    void ordena(ui::GridColumn *column, bool alterna);
};

// The SQL of a title-click sort: toggled ASC/DESC on the same field when
// `alterna`, always ascending (no direction) otherwise.
QString OrdenaSQL(const QString &sql, const QString &campo, bool alterna);
// The SQL of a detail grid's title click: always ascending, after the last sort marker.
QString OrdenaSQLDetalhe(const QStringList &linhas, const QString &campo, QStringList *resultado);
