#pragma once

#include "C_Global_Form.h"

class QMenu;

// A plain window: the exit button, Esc to close, Enter to the next control.
class TF_Single_Form : public TF_Global_Form {
    Q_OBJECT
public:
    explicit TF_Single_Form(QWidget *parent = nullptr);
    ~TF_Single_Form() override;

    void FormCreate() override;
    void FormShow() override;

    QToolButton *B_Sair;
    QMenu *PopupMenu3;
    QAction *Sair1;
};
