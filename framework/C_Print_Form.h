#pragma once

#include "C_Global_Form.h"

#include <functional>
#include <memory>

class QMenu;
class QPrinter;
namespace Ui { class TF_Print_Form; }

// Base of the report parameter forms: "Visualiza" and "Imprime" run the
// derived form's report; a second click while one runs is ignored.
class TF_Print_Form : public TF_Global_Form {
    Q_OBJECT
public:
    explicit TF_Print_Form(QWidget *parent = nullptr);
    ~TF_Print_Form() override;

    void FormCreate() override;
    void FormShow() override;
    // A derived form with a Designer file of its own runs this first.
    void retranslate() override;
    // For derived forms with a set-up button: the printer dialog.
    void B_ConfiguraClick();

    QToolButton *B_Visualiza;
    QToolButton *B_Imprime;
    QAction *ToolButton1;               // divider
    QToolButton *B_Sair;
    QMenu *PopupMenu1;
    QAction *Visualiza1, *Imprime1, *N1, *Sair1;
    QPrinter *PrintDialog1Printer() const { return m_printer.get(); }

    // The derived form's click handlers, set in its constructor (as at design
    // time); FormCreate moves them into the fields below and wraps them.
    std::function<void()> B_VisualizaOnClick;
    std::function<void()> B_ImprimeOnClick;
    std::function<void()> EventoVisualizaFilho;
    std::function<void()> EventoImprimeFilho;
    bool BotaoClicado = false;

private:
    void executa(const std::function<void()> &evento);
    std::unique_ptr<QPrinter> m_printer;
    std::unique_ptr<Ui::TF_Print_Form> m_ui;
};
