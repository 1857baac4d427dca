#pragma once

#include "C_DetailGrid.h"

// The detail base most forms use; its messages are fixed in Portuguese.
class TF_DetailGrid2 : public TF_DetailGridBase {
    Q_OBJECT
public:
    explicit TF_DetailGrid2(QWidget *parent = nullptr);

    void NovoRegistro(db::DataSet *MTable) { NovoRegistroCore(MTable); }
    void ExcluiRegistro(db::DataSet *MTable) { ExcluiRegistroCore(MTable, true, 0); }
    virtual void Novo();
    virtual void Grava();

protected:
    void NovoStep() override { Novo(); }
    void GravaStep() override { Grava(); }
};

