#pragma once

#include "C_Filter.h"

#include <QStringList>
#include <memory>

class QComboBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class TF_CotacaoCompraDetalhe;
namespace db { class DataSet; }
namespace ui { class DBGrid; class GridColumn; class GridView; }
namespace Ui { class TF_CotacaoCompraDetalheParticipante; }

// The search text's building blocks, kept apart from the window.

// `s` without anything but the digits 0 to 9.
QString RetiraString(const QString &s);
// The comparison of an operator ("Contendo", "Iniciado", "Finalizado", "=", "<", ...)
// with the value placeholder `valor` (":pParametro").
QString Predicado(const QString &operador, const QString &valor);
// The condition of the suggested panel: its outer column named by the field combo.
QString CondicaoSugerido(const QString &campo, const QString &operador);
// The condition of the panel of all suppliers on the table column of field index
// 0 code, 1 company name, 2 trade name, 3 CNPJ; it closes the inner select again.
QString CondicaoTodos(int indiceCampo, const QString &operador);
// The statement with `condicao` in place of what stood between its WHERE and ORDER BY
// markers (a sort clause after the ORDER BY marker stays).
QStringList AplicaFiltro(const QStringList &sql, const QString &condicao);
// The statement sorted by the column `campo` (a filter in place stays).
QStringList AplicaOrdem(const QStringList &sql, const QString &campo);

// Picks suppliers that are not yet participants, suggested ones above and all
// the others below, and adds the selected ones to the current purchase process
// through the detail window (InsereFornecedor) after its checks.
class TF_CotacaoCompraDetalheParticipante : public TFilter {
    Q_OBJECT
public:
    explicit TF_CotacaoCompraDetalheParticipante(TF_CotacaoCompraDetalhe *detalhe);
    ~TF_CotacaoCompraDetalheParticipante() override;

    void FormShow() override;
    void B_OKClick() override;
    void B_PesquisaSugeridoClick();
    void B_PesquisaTodosClick();
    void DBGrid1TitleClick(ui::GridColumn *coluna);
    void DBGrid2TitleClick(ui::GridColumn *coluna);

    QGroupBox *GroupBox1, *GroupBox2;
    QComboBox *ComboBox1, *ComboBox2, *ComboBox3, *ComboBox4;
    QLineEdit *Word_Search1, *Word_Search2;
    QPushButton *B_PesquisaSugerido, *B_PesquisaTodos;
    ui::DBGrid *DBGrid1, *DBGrid2;
    db::DataSet *Q_Sugerido, *Q_Todos;

protected:
    bool FormKeyPress(QWidget *control, QKeyEvent *e) override;

private:
    void retranslate() override;
    void Pesquisa(db::DataSet *q, const QString &condicao, const QString &texto, bool cnpj);
    void Ordena(db::DataSet *q, ui::GridColumn *coluna);
    ui::DBGrid *GradeDe(const db::DataSet *q) const;
    // False when a check refused the supplier (the user was told).
    bool AdicionaFornecedor(const QVariant &codigoFornecedor);

    TF_CotacaoCompraDetalhe *m_detalhe;
    std::unique_ptr<Ui::TF_CotacaoCompraDetalheParticipante> m_ui;
};
