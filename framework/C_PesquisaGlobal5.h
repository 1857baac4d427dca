#pragma once

#include "C_PesquisaGlobal2.h"

namespace Ui { class TF_PesquisaGlobal5; }

// Look-up on any SELECT, sorted by a chosen column; a word search that finds
// exactly one row chooses it at once. Columns named ROWID stay hidden.
class TF_PesquisaGlobal5 : public Internal::TF_PesquisaPalavra {
    Q_OBJECT
public:
    explicit TF_PesquisaGlobal5(QWidget *parent = nullptr);
    ~TF_PesquisaGlobal5() override;
    void retranslate() override;

    // As TF_PesquisaGlobal2::Open; OrderField: a column to sort by, or empty.
    QVariant Open(const QString &sql, int ResultField, const QString &OrderField, int Style, int DefaultOperator,
                  int DefaultField, const QVariantMap &Params = {});

    void B_LocalizaClick() { Localiza(); }

    QToolButton *B_Localiza;

protected:
    bool EnterPesquisa(QWidget *control) const override;
    void ColunasDaPesquisa() override;
    void ColunasAbertas() override;
    void Pesquisou() override;

private:
    std::unique_ptr<Ui::TF_PesquisaGlobal5> m_ui;
};
