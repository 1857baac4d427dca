#pragma once

#include <QDialog>
#include <exception>
#include <memory>

class QLabel;
class QMenu;
class QPlainTextEdit;
class QToolButton;
namespace Ui { class TF_Erro; }

// The window that shows an error no form handled, after the server turned
// the raw text into the user's message. Its Translate is the module-wide
// exception handler.
class TF_Erro : public QDialog {
    Q_OBJECT
public:
    explicit TF_Erro(QWidget *parent = nullptr);
    ~TF_Erro() override;

    void Translate(QObject *sender, const std::exception &e);
    void SpeedButton1Click();
    void Copiarinformaestcnicas1Click();

    // The user-facing text for a raw error text; the raw text itself when the
    // server cannot be asked.
    static QString MensagemTraduzida(const QString &mensagem);
    // An error of the online accounting step: records its inconsistencies on the server,
    // lists them when there are any, and clears them again.
    static void MostraInconsistenciasContabeis();

    QLabel *Image1;
    QLabel *Image2;
    QPlainTextEdit *Memo1;
    QToolButton *SpeedButton1;
    QMenu *PopupMenu1;
    QAction *Copiarinformaestcnicas1;
    QAction *Fechar1;
    QString sMensagemTecnica;

protected:
    // Made when the module loads: its captions follow the session's language.
    void changeEvent(QEvent *e) override;

private:
    std::unique_ptr<Ui::TF_Erro> m_ui;
};
