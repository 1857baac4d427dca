#pragma once

#include "C_Filter.h"

#include <QStringList>
#include <QVariant>
#include <memory>

class QAbstractButton;
class QFrame;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QRadioButton;
namespace db { class DataSet; class DataSource; }
namespace ui { class DBGrid; class GridColumn; }
namespace Ui { class TF_PesquisaGlobal; }

namespace Internal {

// What every look-up dialog shares: OK and cancel, a query shown in a
// read-only grid whose columns follow the query's fields, double click and
// Enter on the grid for OK, F3 to search and Esc to cancel.
class TF_PesquisaBase : public TFilter {
    Q_OBJECT
public:
    explicit TF_PesquisaBase(QWidget *parent = nullptr);

    void B_OKClick() override { accept(); }
    void B_CancelaClick() override { reject(); }

    QToolButton *B_Tabela;
    db::DataSet *Query;
    db::DataSource *DataSource1;
    ui::DBGrid *DBGrid1;
    QMenu *PopupMenu1;
    QAction *Pesquisar1;
    QAction *OK1;
    QAction *Cancela1;

protected:
    // The parts every look-up's Designer file has (B_Tabela, DBGrid1 on Query, the menu's
    // Pesquisar1, OK1, Cancela1), wired after the dialog's setupUi and AdoptUi.
    template <class U>
    void LigaBase(U &u)
    {
        LigaBase(u.B_Tabela, u.DBGrid1, u.Pesquisar1, u.OK1, u.Cancela1);
    }
    void LigaBase(QToolButton *tabela, ui::DBGrid *grade, QAction *pesquisar, QAction *ok, QAction *cancela);
    // A toolbar button is shown and hidden through its action.
    QAction *AcaoNaBarra(QToolButton *botao) const;
    void MostraNaBarra(QToolButton *botao, bool visivel);
    // Shows the dialog modally; true when it closed with OK.
    bool Executa();
    // Column `resultField` (1-based) of the current row; Null when there is none.
    QVariant ValorColuna(int resultField) const;

    void done(int r) override;
    bool FormKeyPress(QWidget *control, QKeyEvent *e) override;
    // Enter in `control` runs the search instead of OK.
    virtual bool EnterPesquisa(QWidget *control) const { Q_UNUSED(control); return false; }
    virtual void Pesquisar() {}
    virtual void EnterPesquisar() { Pesquisar(); }
    virtual void Pesquisar1Click() { Pesquisar(); }
    // Columns put in front of the query's own (check marks).
    virtual void ColunasIniciais() {}
    // Runs every time the query opens, after the columns follow it.
    virtual void ColunasAbertas() {}

private:
    void MontaColunas();

    enum class Escolha { Nenhuma, OK, Cancela };
    Escolha m_escolha = Escolha::Nenhuma;
    QStringList m_campos;
};

// Clicks a panel button as the user would (nothing when disabled or hidden).
void Clica(QAbstractButton *button);

} // namespace Internal

// Look-up on a query the caller writes, whose condition takes the typed word
// through the text parameter :WordSearch.
class TF_PesquisaGlobal : public Internal::TF_PesquisaBase {
    Q_OBJECT
public:
    explicit TF_PesquisaGlobal(QWidget *parent = nullptr);
    ~TF_PesquisaGlobal() override;
    void retranslate() override;

    // The value of column ResultField of the chosen row; Null when cancelled.
    QVariant Open();
    QVariant GetResults(int index) const { return Results.value(index - 1); }

    void FormShow() override;
    void B_PesquisaClick();
    void Pesquisar2Click();
    // Title click of a classic grid on a query: sorts by the column,
    // ascending, then descending on the next click.
    static void DBGrid1TitleClick(ui::GridColumn *Column);

    int ResultField = 1;
    bool WordSearch = false;
    QVariantList Results;

    QFrame *Panel1;
    QLabel *Label1;
    QLineEdit *Word_Search;
    QPushButton *B_Pesquisa;
    QRadioButton *RadioButton1;
    QRadioButton *RadioButton2;
    QRadioButton *RadioButton3;
    QMenu *PopupMenu2;
    QAction *Pesquisar2;

protected:
    bool EnterPesquisa(QWidget *control) const override;
    void Pesquisar() override { B_PesquisaClick(); }
    void EnterPesquisar() override { Pesquisar2Click(); }

private:
    void DefineWordSearch();
    std::unique_ptr<Ui::TF_PesquisaGlobal> m_ui;
};

enum class ModoPesquisa { Conteudo = 1, IniciadoPor = 2, FinalizadoPor = 3 };

// The :WordSearch value: the word trimmed, in upper case, with % where the mode wants it.
QString ValorWordSearch(const QString &word, ModoPesquisa modo);

// The SQL of a title click: the statement's own WHERE kept, its ORDER BY
// replaced by the field, ascending unless it already was (then descending).
// Keywords inside literals, comments or parentheses do not count.
QString OrdenaTituloSQL(const QString &sql, const QString &campo);
