#pragma once

#include "TestDatabase.h"

#include <ui/Dialogs.h>

#include <QStringList>
#include <functional>
#include <memory>

class TF_CotacaoCompra;
class TF_CotacaoCompraDetalhe;

// The demo buyer working on the demo processes of company 1 in the detail
// window: the list shows every state, and `abre` opens one process in the
// window (modal, driven by the dialog script) while the test looks inside.
class DetalheFixture : public testsupport::DemoDbTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // Opens the demo process with this description and runs `dentro` while the window is up.
    // `descarta`: a row left in edit is dropped before the window closes (otherwise the
    // closing writes it, as it does for the user).
    void abre(const QString &descricao, const std::function<void(TF_CotacaoCompraDetalhe *)> &dentro,
              bool descarta = false);
    QString idCotacao(const QString &descricao);

    std::unique_ptr<ui::DialogScript> script;
    QStringList erros;
    TF_CotacaoCompra *lista = nullptr;
    TF_CotacaoCompraDetalhe *d = nullptr;   // the open window, inside `abre`
};
