#pragma once

#include <QDialog>

// Shared look-up dialog, created once when the module loads.
class TF_PesquisaGlobal5Report : public QDialog {
    Q_OBJECT
public:
    explicit TF_PesquisaGlobal5Report(QWidget *parent = nullptr);
};
