#pragma once

#include "C_Global_Form.h"

// An OK/cancel dialog; derived dialogs replace both handlers.
class TFilter : public TF_Global_Form {
    Q_OBJECT
public:
    explicit TFilter(QWidget *parent = nullptr);

    virtual void B_OKClick() { close(); }
    virtual void B_CancelaClick() { close(); }

    QToolButton *B_OK;
    QToolButton *B_Cancela;
};
