#pragma once

#include "ui_U_CotacaoCompraDetalhe_Painel.h"

#include <QString>

namespace db { class DataSet; class DataSource; class UpdateSQL; }

// One participant's panel of the purchase-process window: copy k of the panel
// template U_CotacaoCompraDetalhe_Painel.ui, every component renamed with the
// suffix "_k" (pnlFornecedor_3, edtMoeda_3), and the datasets behind it, named
// the same way (Q_Fornecedor_3). k = 0 is the template itself, never shown and
// named without a suffix.
// A participant's frame and datasets exist from the start; the controls inside the
// frame are built when the frame first comes into view or is first reached by code
// (`construido`), and then take the state the window's data gives them.
struct PainelFornecedor {
    int k = 0;
    QString sufixo;                          // "_k", empty for the template
    QFrame *pnl = nullptr;                   // pnlFornecedor_k
    Ui::TF_CotacaoCompraDetalhe_Painel ui;   // its five sections and their controls, once built
    bool construido = false;                 // whether `ui` holds the controls
    bool construindo = false;                // while they are being built
    db::DataSet *Q_Fornecedor = nullptr;
    db::UpdateSQL *Upd_Fornecedor = nullptr;
    db::DataSource *DS_Fornecedor = nullptr;
    db::DataSet *Q_PrazoPagamento = nullptr;
    db::DataSource *DS_PrazoPagamento = nullptr;
};
