#pragma once

#include "C_Form5.h"

#include <memory>

class QPrinter;
namespace ui { class GridColumn; }
namespace Ui { class TF_Consult_Form5; }

// Base of the read-only consultation screens: search, details, print and a
// hidden chart button; title clicks sort ascending.
class TF_Consult_Form5 : public TF_Single_Form5 {
    Q_OBJECT
public:
    explicit TF_Consult_Form5(QWidget *parent = nullptr);
    ~TF_Consult_Form5() override;

    // Derived forms add their search after the base takes the focus off the controls.
    virtual void B_LocalizaClick();
    // A derived form with a Designer file of its own runs this first.
    void retranslate() override;
    void CliqueTitulo(ui::GridColumn *Column);
    // The printer dialog (through the dialog seam); false when cancelled.
    bool PrintDialog1Execute();
    QPrinter *PrintDialog1Printer();

    QAction *ToolButton2;               // divider
    QToolButton *B_Localiza;
    QToolButton *b_detalhe;
    QToolButton *b_imprime;
    QToolButton *b_grafico;

private:
    std::unique_ptr<QPrinter> m_printer;
    std::unique_ptr<Ui::TF_Consult_Form5> m_ui;
};
