#pragma once

#include "C_DetailGrid.h"

// The detail base with messages in the user's language and sortable grid titles.
class TF_DetailGrid5 : public TF_DetailGridBase {
    Q_OBJECT
public:
    explicit TF_DetailGrid5(QWidget *parent = nullptr);

    void NovoRegistro(db::DataSet *MTable) { NovoRegistroCore(MTable); }
    // pergunta: ask the user; otherwise `retorno` is the answer (QDialog-like: ui::Answer as int).
    void ExcluiRegistro(db::DataSet *MTable, bool Pergunta, int Retorno) { ExcluiRegistroCore(MTable, Pergunta, Retorno); }
    void Novo();
    void Grava() { GravaCore(); }
    void CliqueTitulo(ui::GridColumn *Column);
};

