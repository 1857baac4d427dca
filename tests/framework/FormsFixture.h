#pragma once

#include "C_DetailGrid2.h"
#include "C_EntryGrid2.h"
#include "TestDatabase.h"

#include <db/DataSet.h>
#include <ui/DBControls.h>
#include <ui/Dialogs.h>
#include <ui/Grid.h>

#include <QStringList>
#include <memory>

// A small detail form over the list's row: name and price, and a classic grid.
class DetalheProduto : public TF_DetailGrid2 {
public:
    explicit DetalheProduto(db::DataSource *ds);
    ui::DBEdit *edtNome;
    ui::DBEdit *edtPreco;
    ui::DBGrid *DBGrid1;
};

// A small list form over public.produto.
class ListaProduto : public TF_EntryGrid2 {
public:
    ListaProduto();
    void FormCreate() override;
    void B_NovoClick() override { Detalhe->NovoRegistro(Q_Maintable); }
    void B_AlteraClick() override { Detalhe->AlteraRegistro(Q_Maintable); }
    void B_ExcluiClick() override { Detalhe->ExcluiRegistro(Q_Maintable); }

    db::DataSet *Q_Maintable;
    db::UpdateSQL *Upd_Maintable;
    db::DataSource *DS_Maintable;
    ui::GridTableView *DTVMaintable;
    DetalheProduto *Detalhe = nullptr;
};

class FormsTest : public testsupport::DbTest {
protected:
    void SetUp() override;
    void TearDown() override;

    QStringList tabela();          // "id:nome:preco" per row, by id
    void semDireitoDeAlterar(bool sem);

    std::unique_ptr<ui::DialogScript> script;
    QStringList erros;             // what reached the exception handler
    ListaProduto *lista = nullptr;
};
