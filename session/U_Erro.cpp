/*
 * Shows errors in a frameless modal dialog and chooses the text the user sees. Translate sends
 * errors whose text contains CTB_ONLINE to the accounting-inconsistency listing instead of the
 * dialog. A lock-timeout error gets a fixed message, and any other error is passed to the server's
 * message function, with the raw text as fallback. The raw text is kept in sMensagemTecnica, so
 * the memo's context-menu copy action can put both texts on the clipboard.
 */
#include "U_Erro.h"

#include "U_ProcessarContabilizacaoInconsistencia.h"
#include "ui_U_Erro.h"

#include <db/DataSet.h>
#include <db/Error.h>
#include <ui/Dialogs.h>

#include <QApplication>
#include <QClipboard>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>
#include <memory>

namespace {

// Runs one statement on "Data_Base" and discards any result; a failure propagates to the caller as
// an exception.
void executa(const QString &sql)
{
    db::DataSet q;
    q.setDatabaseName(QStringLiteral("Data_Base"));
    q.SQL().setText(sql);
    q.execSQL();
}

// A database exception carries its message separately. Any other std::exception falls back to
// what(), decoded as UTF-8.
QString textoDoErro(const std::exception &e)
{
    if (auto *ex = dynamic_cast<const db::Exception *>(&e))
        return ex->message();
    return QString::fromUtf8(e.what());
}

} // namespace

TF_Erro::TF_Erro(QWidget *parent) : QDialog(parent), m_ui(std::make_unique<Ui::TF_Erro>())
{
    setObjectName(QStringLiteral("F_Erro"));
    // There is no title bar, so the dialog closes only through SpeedButton1 or the Fechar1 menu
    // action, and both accept it.
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    m_ui->setupUi(this);
    Image1 = m_ui->Image1;   // behind the rest: made first
    Image2 = m_ui->Image2;
    Image2->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxWarning).pixmap(48, 48));
    Memo1 = m_ui->Memo1;
    SpeedButton1 = m_ui->SpeedButton1;

    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    Copiarinformaestcnicas1 = m_ui->Copiarinformaestcnicas1;
    Fechar1 = m_ui->Fechar1;
    PopupMenu1->addAction(Copiarinformaestcnicas1);
    PopupMenu1->addAction(Fechar1);

    connect(SpeedButton1, &QToolButton::clicked, this, [this] { SpeedButton1Click(); });
    connect(Fechar1, &QAction::triggered, this, [this] { SpeedButton1Click(); });
    connect(Copiarinformaestcnicas1, &QAction::triggered, this, [this] { Copiarinformaestcnicas1Click(); });
    // The request position comes in Memo1's own coordinates, so it is mapped to screen coordinates
    // before the menu pops up.
    connect(Memo1, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &p) { PopupMenu1->popup(Memo1->mapToGlobal(p)); });
}

TF_Erro::~TF_Erro() = default;

void TF_Erro::changeEvent(QEvent *e)
{
    QDialog::changeEvent(e);
    if (e->type() == QEvent::LanguageChange) m_ui->retranslateUi(this);
}

QString TF_Erro::MensagemTraduzida(const QString &mensagem)
{
    try {
        db::DataSet q;
        q.setDatabaseName(QStringLiteral("Data_Base"));
        q.SQL().setText(QStringLiteral("select norta_pkg_erro.mensagem_erro(:1) mensagem from dual"));
        q.paramByName(QStringLiteral("1")).setAsString(mensagem);
        q.open();
        const QString traduzida = q.fieldByName(QStringLiteral("mensagem"))->asString();
        // For example, an error the server has no text for comes back empty, and the raw text is
        // shown instead.
        return traduzida.isEmpty() ? mensagem : traduzida;
    } catch (...) {
        // No connection, or a transaction the server refuses to continue: show the raw text.
        return mensagem;
    }
}

void TF_Erro::Translate(QObject *, const std::exception &e)
{
    const QString mensagem = textoDoErro(e);
    // This branch returns before sMensagemTecnica is set and before the dialog opens. For such
    // errors the error dialog never appears, and the copied technical text keeps its previous
    // value.
    if (mensagem.contains(QLatin1String("CTB_ONLINE"))) {
        MostraInconsistenciasContabeis();
        return;
    }
    sMensagemTecnica = mensagem;
    // The session's lock timeout ran out: another buyer's write holds what this one needs.
    const auto *banco = dynamic_cast<const db::DatabaseError *>(&e);
    if (banco && banco->sqlState() == QLatin1String("55P03"))
        Memo1->setPlainText(tr("Outro comprador está gravando este processo de compra, tente novamente."));
    else
        Memo1->setPlainText(MensagemTraduzida(mensagem));
    // The call blocks until the user closes the dialog, through the button or the menu.
    ui::showModal(this);
}

void TF_Erro::MostraInconsistenciasContabeis()
{
    // The recording runs outside the try blocks. If it fails, the exception leaves immediately and
    // no cleanup is attempted.
    executa(QStringLiteral("select norta_fis_pkg_inconsistencia_contabil.grava_inconsistencia()"));
    // From here on the recorded rows are cleared whatever happens; the first failure is the
    // one that propagates.
    std::exception_ptr falha;
    try {
        // The unique_ptr frees the form when the block ends, including when showing or opening it
        // throws.
        std::unique_ptr<TF_ProcessarContabilizacaoInconsistencia> form(
            TF_Global_Form::Create<TF_ProcessarContabilizacaoInconsistencia>());
        // Closing before opening forces the query to run again, so it reads the rows recorded just
        // above.
        form->Q_Inconsistencia->close();
        form->Q_Inconsistencia->open();
        if (!form->Q_Inconsistencia->isEmpty())
            ui::showModal(form.get());
    } catch (...) {
        falha = std::current_exception();
    }
    try {
        executa(QStringLiteral("select norta_fis_pkg_inconsistencia_contabil.zera_inconsistencia()"));
        executa(QStringLiteral("delete from norta_fis.inconsistencia_contabilizacao"));
    } catch (...) {
        // A cleanup failure propagates only when the listing step succeeded; otherwise it is
        // dropped and the earlier failure is rethrown below.
        if (!falha) throw;
    }
    if (falha) std::rethrow_exception(falha);
}

void TF_Erro::SpeedButton1Click()
{
    done(QDialog::Accepted);
}

void TF_Erro::Copiarinformaestcnicas1Click()
{
    // The clipboard receives a header line, the shown message, a blank line, a second header line
    // and the raw text, joined by newlines.
    const QStringList linhas{QStringLiteral("****** Mensagem Exibida ******"), Memo1->toPlainText(), QString(),
                             QStringLiteral("****** Mensagem Técnica ******"), sMensagemTecnica};
    QApplication::clipboard()->setText(linhas.join(u'\n'));
}
