#pragma once

#include "C_PesquisaGlobal.h"

#include <db/Types.h>

#include <QVariantMap>
#include <memory>

class QComboBox;
namespace Ui { class TF_PesquisaGlobal2; }

// Style of the look-ups that wrap a SELECT: with it the search panel shows.
constexpr int pgWordSearch = 1;

enum class CasoPesquisa { Minusculas, Maiusculas, Identico };

// A text as an SQL string literal that reads back exactly, whatever the
// server's standard_conforming_strings says.
QString LiteralSQL(const QString &texto);

// The statement a look-up opens: the caller's SELECT wrapped, with the
// markers where the word search and the sort go, sorted by `orderField`
// when one is given.
QStringList PesquisaSQLInicial(const QString &sql, const QString &orderField = {});

// The WHERE line of a word search on `coluna` (a result column of type
// `tipo`). `operador` is "Contendo", "Iniciado", "Finalizado" or a
// comparison ("=", "<", "<=", ">", ">=", "<>").
QString WherePesquisa(const QString &coluna, db::FieldType tipo, const QString &operador, CasoPesquisa caso,
                      const QString &palavra);

// The statement's lines with its WHERE section replaced by `where`.
QStringList TrocaWherePesquisa(QStringList linhas, const QString &where);

// The statement's lines sorted by `campo`, ascending (title click).
QStringList OrdenaPesquisa(QStringList linhas, const QString &campo);

namespace Internal {

// The look-ups that wrap any SELECT and build their own word search: column,
// operator, word and letter case, put into the statement as a literal.
class TF_PesquisaPalavra : public TF_PesquisaBase {
    Q_OBJECT
public:
    void FormShow() override;
    // The word search of the panel (its button, Enter in the edit).
    void Localiza();
    void DBGrid1TitleClick(ui::GridColumn *Column);

    QFrame *Panel1;
    QComboBox *ComboBox1;
    QComboBox *ComboBox2;
    QLineEdit *Word_Search;
    QRadioButton *RadioMinuscula;
    QRadioButton *RadioMaiuscula;
    QRadioButton *RadioIdentico;
    QMenu *PopupMenu2;
    QAction *Localizar1;

protected:
    // `operadores`: the operator list in the order of the dialog's ComboBox2.
    TF_PesquisaPalavra(const QStringList &operadores, QWidget *parent);
    // The search panel of the dialog's Designer file (Panel1 with ComboBox1, ComboBox2,
    // Word_Search and the three letter-case radios; the menu's Localizar1), after LigaBase.
    template <class U>
    void LigaPalavra(U &u)
    {
        LigaPalavra(u.Panel1, u.ComboBox1, u.ComboBox2, u.Word_Search, u.RadioMinuscula, u.RadioMaiuscula,
                    u.RadioIdentico, u.Localizar1);
    }
    void LigaPalavra(QFrame *panel, QComboBox *colunas, QComboBox *operadores, QLineEdit *palavra, QRadioButton *minusculas,
                     QRadioButton *maiusculas, QRadioButton *identico, QAction *localizar);
    // The search button (enabled only while the edit holds text).
    void SetBotaoPesquisa(QAbstractButton *botao);
    QAbstractButton *BotaoPesquisa() const { return m_botao; }

    QVariant Abre(const QString &sql, int ResultField, const QString &OrderField, int Style, int DefaultOperator,
                  int DefaultField, const QVariantMap &Params);
    void Pesquisar() override { Clica(m_botao); }
    // After the search panel got the query's columns.
    virtual void ColunasDaPesquisa() {}
    // After a word search opened the query.
    virtual void Pesquisou() {}

    bool m_usaPesquisa = false;
    bool m_confirmado = false;   // the last Abre closed with OK

private:
    QAbstractButton *m_botao = nullptr;
    QStringList m_operadores;
};

} // namespace Internal

// Look-up on any SELECT: the whole list first, then narrowed by the word search.
class TF_PesquisaGlobal2 : public Internal::TF_PesquisaPalavra {
    Q_OBJECT
public:
    explicit TF_PesquisaGlobal2(QWidget *parent = nullptr);
    ~TF_PesquisaGlobal2() override;
    void retranslate() override;

    // The value of column ResultField (1-based) of the chosen row; Null when
    // cancelled. DefaultOperator and DefaultField are 1-based positions in
    // the operator and column lists. Params: values of the SELECT's parameters.
    QVariant Open(const QString &sql, int ResultField, int Style, int DefaultOperator, int DefaultField,
                  const QVariantMap &Params = {});

    void B_PesquisaClick() { Localiza(); }

    QPushButton *B_Pesquisa;

protected:
    bool EnterPesquisa(QWidget *control) const override;

private:
    std::unique_ptr<Ui::TF_PesquisaGlobal2> m_ui;
};
