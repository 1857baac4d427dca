#pragma once

#include <QDialog>

// Shared look-up dialog, created once when the module loads.
class TF_PesquisaGlobal : public QDialog {
    Q_OBJECT
public:
    explicit TF_PesquisaGlobal(QWidget *parent = nullptr);
};
