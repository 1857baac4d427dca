#pragma once

#include "C_DetailGrid2.h"

class QLabel;
class QToolButton;
namespace ui { class DBCheckBox; class DBEdit; class DBText; }
class TF_CotacaoCompra;

// The purchase-process window, opened by the list on its current row through
// the detail protocol. Its header edits the process itself: description,
// delivery place and the re-dispatch flag.
class TF_CotacaoCompraDetalhe : public TF_DetailGrid2 {
    Q_OBJECT
public:
    // Owned by the list, whose row its header controls show.
    explicit TF_CotacaoCompraDetalhe(TF_CotacaoCompra *lista);

    void FormCreate() override;
    void FormShow() override;

    void DBEdit3Exit();
    void DBEdit3KeyDown(int &key);
    void b_LocalClick();
    void DBCkB_RedespachoClick();

    QWidget *Panel1;
    QLabel *Label1, *Label2, *Label3, *Label4;
    ui::DBText *DBText2;       // process number
    ui::DBEdit *DBEdit2;       // description
    ui::DBText *DBText3;       // opening date
    ui::DBEdit *DBEdit3;       // delivery place code
    QToolButton *b_Local;
    ui::DBText *DBText1;       // delivery place description
    ui::DBCheckBox *DBCkB_Redespacho;
    QLabel *Destino;
    ui::DBText *DBT_Destino;
    QLabel *lbOrdemCompra;
    ui::DBText *DBTxtOrdemCompra;

protected:
    void closeEvent(QCloseEvent *e) override;

private:
    void retranslate() override;
    TF_CotacaoCompra *m_lista;
};

// Chooses a delivery place of a company; returns its code, or an invalid
// QVariant when the user cancelled.
QVariant EscolheLocalEntrega(QWidget *parent, const QVariant &codigoEmpresa);
