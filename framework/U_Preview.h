#pragma once

#include "C_Global_Form.h"

class QComboBox;
class QLabel;
class QMenu;
class TNumEdit;
namespace report { class Report; class Viewer; }
namespace Ui { class TF_Preview; }

// Shows a report's pages modally: page buttons, the page number to go to,
// the zoom list and printing. The pages are laid out when the page-number
// edit is first entered after the window shows.
class TF_Preview : public TF_Global_Form {
    Q_OBJECT
public:
    explicit TF_Preview(QWidget *parent = nullptr);
    ~TF_Preview() override;

    void Execute(report::Report *Report);
    void FormShow() override;
    void retranslate() override;

    void AdrockComboBox1Change();
    void NumEdit1Enter();
    void NumEdit1Exit();
    void NumEdit1KeyDown(int &key, Qt::KeyboardModifiers shift);
    void B_ImprimeClick();
    // Lays the pages out once per show.
    void GeraPaginas();

    report::Viewer *ppViewer1;
    QFrame *Panel1;                     // bottom panel
    QLabel *L_Status;
    QToolButton *B_Sair, *B_Imprime;
    QToolButton *SpeedButton3, *SpeedButton4, *SpeedButton5, *SpeedButton6;
    QLabel *Label2, *Label3;
    TNumEdit *NumEdit1;
    QComboBox *AdrockComboBox1;
    QMenu *PopupMenu1;
    QAction *Imprime1, *Irparapgina1, *Zoom1, *Sair1;
    bool Executed = false;

private:
    void vaiParaPaginaDigitada();
    report::Report *m_report = nullptr;
    std::unique_ptr<Ui::TF_Preview> m_ui;
};
