#pragma once

#include <QDialog>

// The purchase-process list: the first window the host opens.
class TF_CotacaoCompra : public QDialog {
    Q_OBJECT
public:
    explicit TF_CotacaoCompra(QWidget *parent = nullptr);

protected:
    void changeEvent(QEvent *e) override;

private:
    void retranslate();
};
