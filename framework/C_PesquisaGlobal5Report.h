#pragma once

#include "C_PesquisaGlobal5.h"

namespace Ui { class TF_PesquisaGlobal5Report; }

// Look-up with check marks: the user ticks any number of rows, across
// several word searches, and OK returns the ticked values.
class TF_PesquisaGlobal5Report : public TF_PesquisaGlobal5 {
    Q_OBJECT
public:
    explicit TF_PesquisaGlobal5Report(QWidget *parent = nullptr);
    ~TF_PesquisaGlobal5Report() override;
    void retranslate() override;

    // Null when cancelled; otherwise a QVariantList with the values of column
    // ResultField of the ticked rows, in the order they were ticked (the
    // current row's alone when none is ticked). `Marcados` come ticked.
    QVariant Open(const QString &sql, int ResultField, const QString &OrderField, int Style, int DefaultOperator,
                  int DefaultField, const QVariantList &Marcados = {}, const QVariantMap &Params = {});

    bool Marcado(int row) const;
    void AlternaMarca(int row);
    void B_MarcaTodosClick();
    void B_DesmarcaTodosClick();
    const QVariantList &Marcados() const { return m_marcados; }

    QToolButton *B_MarcaTodos;
    QToolButton *B_DesmarcaTodos;
    ui::GridColumn *Marca = nullptr;

protected:
    void ColunasIniciais() override;
    // Several rows may be wanted: a single match does not close the dialog.
    void Pesquisou() override;

private:
    QVariant ValorDaLinha(int row) const;
    qsizetype Posicao(const QVariant &valor) const;

    int m_resultField = 1;
    QVariantList m_marcados;
    std::unique_ptr<Ui::TF_PesquisaGlobal5Report> m_ui;
};
