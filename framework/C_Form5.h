#pragma once

#include "C_Global_Form.h"

class QMenu;

// The newer plain window; Enter leaves memos alone.
class TF_Single_Form5 : public TF_Global_Form5 {
    Q_OBJECT
public:
    explicit TF_Single_Form5(QWidget *parent = nullptr);
    ~TF_Single_Form5() override;

    void FormCreate() override;
    void FormShow() override;

    QToolButton *B_Sair;
    QMenu *PopupMenu3;
    QAction *Sair1;
};
