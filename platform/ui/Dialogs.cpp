/*
 * Routes every message box, input box, file dialog, desktop file open and modal form through one
 * set of functions, each of which first checks the active DialogScript and, when there is one,
 * takes the answer from that script's queues instead of showing anything. Without a script, real
 * Qt dialogs are built with translated Portuguese captions and buttons, parented to the active
 * window. A DialogScript makes itself active on construction and gives the slot back to the script
 * it replaced on destruction, so scripts nest. A scripted question with no answer, or with an
 * answer its buttons cannot produce, is recorded and then thrown as UnscriptedDialog, so a test
 * never blocks on a hidden dialog.
 */
#include "Dialogs.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QDialog>
#include <QEventLoop>
#include <QFileDialog>
#include <QInputDialog>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QScopeGuard>
#include <QUrl>
#include <QVariant>

namespace ui {

namespace {

// The innermost living DialogScript, or null; the script constructor sets it and its destructor
// restores the previous one.
DialogScript *g_active = nullptr;

QString tr(const char *text) { return QCoreApplication::translate("ui::Dialogs", text); }

// Used only to build failure texts, so it is not translated.
QString buttonsText(Buttons b)
{
    switch (b) {
    case Buttons::Ok: return QStringLiteral("OK");
    case Buttons::YesNo: return QStringLiteral("Sim/Não");
    case Buttons::YesNoCancel: return QStringLiteral("Sim/Não/Cancelar");
    }
    return {};
}

// An answer fits only when a button for it exists, e.g. Cancel under YesNo is rejected.
bool fits(Answer a, Buttons b)
{
    switch (b) {
    case Buttons::Ok: return a == Answer::Ok;
    case Buttons::YesNo: return a == Answer::Yes || a == Answer::No;
    case Buttons::YesNoCancel: return a == Answer::Yes || a == Answer::No || a == Answer::Cancel;
    }
    return false;
}

// Falls back to the class name when the object is unnamed and appends a non-empty title in quotes,
// e.g. FrmCliente "Clientes".
QString formName(QWidget *form)
{
    if (!form) return QStringLiteral("(nenhum)");
    QString name = form->objectName();
    if (name.isEmpty()) name = QString::fromLatin1(form->metaObject()->className());
    if (!form->windowTitle().isEmpty()) name += QStringLiteral(" \"%1\"").arg(form->windowTitle());
    return name;
}

// Waits until a plain widget shown as a modal window is hidden or destroyed.
class HideWatcher : public QObject {
public:
    // The filter is installed on the watched widget; showModal removes it again if the widget
    // survives.
    HideWatcher(QWidget *w, QEventLoop *loop) : m_loop(loop) { w->installEventFilter(this); }
    bool eventFilter(QObject *, QEvent *e) override
    {
        // Returns false so the hide still reaches the widget; destruction is handled by a separate
        // signal.
        if (e->type() == QEvent::Hide) m_loop->quit();
        return false;
    }

private:
    QEventLoop *m_loop;
};

Answer realMessage(const QString &text, MsgType type, Buttons buttons)
{
    QMessageBox::Icon icon = QMessageBox::Information;
    switch (type) {
    case MsgType::Error: icon = QMessageBox::Critical; break;
    case MsgType::Warning: icon = QMessageBox::Warning; break;
    case MsgType::Information: icon = QMessageBox::Information; break;
    case MsgType::Confirmation: icon = QMessageBox::Question; break;
    }
    QMessageBox box(icon, captionOf(type), text, QMessageBox::NoButton, QApplication::activeWindow());
    QAbstractButton *ok = nullptr, *yes = nullptr, *no = nullptr, *cancel = nullptr;
    switch (buttons) {
    case Buttons::Ok:
        ok = box.addButton(textOf(Answer::Ok), QMessageBox::AcceptRole);
        // Escape maps to the button that means "no" for each set, so a box closed by Escape yields
        // OK, Não or Cancelar.
        box.setEscapeButton(ok);
        break;
    case Buttons::YesNo:
        yes = box.addButton(textOf(Answer::Yes), QMessageBox::YesRole);
        no = box.addButton(textOf(Answer::No), QMessageBox::NoRole);
        box.setEscapeButton(no);
        break;
    case Buttons::YesNoCancel:
        yes = box.addButton(textOf(Answer::Yes), QMessageBox::YesRole);
        no = box.addButton(textOf(Answer::No), QMessageBox::NoRole);
        cancel = box.addButton(textOf(Answer::Cancel), QMessageBox::RejectRole);
        box.setEscapeButton(cancel);
        break;
    }
    // Only the question sets get a default button, Sim.
    if (yes) box.setDefaultButton(static_cast<QPushButton *>(yes));
    box.exec();
    QAbstractButton *clicked = box.clickedButton();
    if (clicked && clicked == yes) return Answer::Yes;
    if (clicked && clicked == no) return Answer::No;
    if (clicked && clicked == ok) return Answer::Ok;
    // Reached when no button was clicked (the box was closed some other way): OK for Ok, Não for
    // YesNo, Cancelar for YesNoCancel.
    return buttons == Buttons::Ok ? Answer::Ok : buttons == Buttons::YesNo ? Answer::No : Answer::Cancel;
}

} // namespace

QString captionOf(MsgType type)
{
    switch (type) {
    case MsgType::Error: return tr("Erro");
    case MsgType::Warning: return tr("Aviso");
    case MsgType::Information: return tr("Informação");
    case MsgType::Confirmation: return tr("Confirmação");
    }
    return {};
}

QString textOf(Answer answer)
{
    switch (answer) {
    case Answer::Ok: return tr("OK");
    case Answer::Yes: return tr("Sim");
    case Answer::No: return tr("Não");
    case Answer::Cancel: return tr("Cancelar");
    }
    return {};
}

UnscriptedDialog::UnscriptedDialog(const QString &message)
    : std::runtime_error(message.toStdString()), m_message(message)
{
}

// --- the seam ---------------------------------------------------------------

Answer messageDlg(const QString &text, MsgType type, Buttons buttons)
{
    // Under a script nothing is shown; the script may throw UnscriptedDialog instead of returning.
    if (g_active) return g_active->takeAnswer(text, type, buttons);
    return realMessage(text, type, buttons);
}

std::optional<QString> inputBox(const QString &caption, const QString &prompt, const QString &value)
{
    // The scripted input is returned as given; the initial value is ignored.
    if (g_active) return g_active->takeInput(caption, prompt);
    QInputDialog dlg(QApplication::activeWindow());
    dlg.setWindowTitle(caption);
    dlg.setLabelText(prompt);
    dlg.setTextValue(value);
    dlg.setOkButtonText(textOf(Answer::Ok));
    dlg.setCancelButtonText(textOf(Answer::Cancel));
    if (dlg.exec() != QDialog::Accepted) return std::nullopt;
    return dlg.textValue();
}

std::optional<QString> openFileName(const QString &caption, const QString &dir, const QString &filter)
{
    if (g_active) return g_active->takeFileName(caption);
    const QString f = QFileDialog::getOpenFileName(QApplication::activeWindow(), caption, dir, filter);
    // QFileDialog reports a cancel as an empty string, which becomes nullopt.
    if (f.isEmpty()) return std::nullopt;
    return f;
}

std::optional<QString> saveFileName(const QString &caption, const QString &dir, const QString &filter)
{
    if (g_active) return g_active->takeFileName(caption);
    const QString f = QFileDialog::getSaveFileName(QApplication::activeWindow(), caption, dir, filter);
    if (f.isEmpty()) return std::nullopt;
    return f;
}

bool openWithAssociatedProgram(const QString &path)
{
    if (g_active) {
        g_active->recordOpened(path);
        // Under a script opening always counts as successful.
        return true;
    }
    return QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}

int showModal(QWidget *form)
{
    // A null form returns 0 even under a script, so no queued driver is consumed.
    if (!form) return 0;
    if (g_active) return g_active->runModal(form);
    if (auto *dlg = qobject_cast<QDialog *>(form)) return dlg->exec();
    // Tracks whether the form is deleted while the local loop runs.
    QPointer<QWidget> guard(form);
    const Qt::WindowModality saved = form->windowModality();
    form->setWindowModality(Qt::ApplicationModal);
    QEventLoop loop;
    HideWatcher watcher(form, &loop);
    // A form deleted instead of hidden also ends the loop.
    QObject::connect(form, &QObject::destroyed, &loop, &QEventLoop::quit);
    form->show();
    loop.exec(QEventLoop::DialogExec);
    // A destroyed form has no result to read, so 0.
    if (!guard) return 0;
    form->removeEventFilter(&watcher);
    form->setWindowModality(saved);
    // A widget that never set the property gives 0.
    return form->property("modalResult").toInt();
}

// --- script -------------------------------------------------------------------

DialogScript::DialogScript() : m_previous(g_active) { g_active = this; }

DialogScript::~DialogScript()
{
    // Only restores when this script is still the active one.
    if (g_active == this) g_active = m_previous;
}

DialogScript *DialogScript::active() { return g_active; }

// These builders queue answers per dialog kind and return the script so calls can be chained.
DialogScript &DialogScript::answer(Answer a) { m_answers.push_back(a); return *this; }
DialogScript &DialogScript::input(std::optional<QString> text) { m_inputs.push_back(std::move(text)); return *this; }
DialogScript &DialogScript::fileName(std::optional<QString> path) { m_files.push_back(std::move(path)); return *this; }
DialogScript &DialogScript::modal(ModalDriver driver) { m_modals.push_back(std::move(driver)); return *this; }
DialogScript &DialogScript::modal(int result)
{
    // The driver ignores the form; runModal still shows and then hides it.
    return modal([result](QWidget *) { return result; });
}

DialogScript::Message DialogScript::lastMessage() const
{
    return m_messages.empty() ? Message{} : m_messages.back();
}

int DialogScript::pending() const
{
    // Sums all four queues; OK-only messages never consume from them.
    return int(m_answers.size() + m_inputs.size() + m_files.size() + m_modals.size());
}

void DialogScript::fail(const QString &text)
{
    // The failure is recorded and reported before the throw, so a caller that catches the
    // exception can still inspect failures().
    m_failures << text;
    if (OnFailure) OnFailure(text);
    throw UnscriptedDialog(text);
}

Answer DialogScript::takeAnswer(const QString &text, MsgType type, Buttons buttons)
{
    Message m{type, text, buttons, Answer::Ok};
    // Messages with only OK are recorded and never take a scripted answer.
    if (buttons == Buttons::Ok) {
        m_messages.push_back(m);
        return Answer::Ok;
    }
    const QString what = QStringLiteral("%1 (%2) \"%3\"").arg(captionOf(type), buttonsText(buttons), text);
    if (m_answers.empty()) {
        // The unanswered question is recorded as Cancelar before the throw, so messages() still
        // shows it.
        m.answer = Answer::Cancel;
        m_messages.push_back(m);
        fail(QStringLiteral("Pergunta sem resposta no roteiro: %1").arg(what));
    }
    const Answer a = m_answers.front();
    m_answers.pop_front();
    m.answer = a;
    m_messages.push_back(m);
    // A mismatched answer is consumed and recorded before failing, so later questions take the
    // next answers.
    if (!fits(a, buttons))
        fail(QStringLiteral("Resposta '%1' do roteiro não serve à pergunta %2").arg(textOf(a), what));
    return a;
}

std::optional<QString> DialogScript::takeInput(const QString &caption, const QString &prompt)
{
    if (m_inputs.empty())
        fail(QStringLiteral("Caixa de entrada sem resposta no roteiro: \"%1\" \"%2\"").arg(caption, prompt));
    // A queued nullopt stands for the user cancelling.
    auto v = m_inputs.front();
    m_inputs.pop_front();
    return v;
}

std::optional<QString> DialogScript::takeFileName(const QString &caption)
{
    if (m_files.empty())
        fail(QStringLiteral("Diálogo de arquivo sem resposta no roteiro: \"%1\"").arg(caption));
    auto v = m_files.front();
    m_files.pop_front();
    return v;
}

int DialogScript::runModal(QWidget *form)
{
    if (m_modals.empty())
        fail(QStringLiteral("Formulário modal sem roteiro: %1").arg(formName(form)));
    // The driver is dequeued before it runs, so a modal form it opens takes the next driver in
    // order.
    ModalDriver driver = std::move(m_modals.front());
    m_modals.pop_front();
    QPointer<QWidget> guard(form);
    form->show();
    // Hides the form even when the driver throws; the QPointer skips the hide if the driver
    // deleted it.
    auto hide = qScopeGuard([&] {
        if (guard && guard->isVisible()) guard->hide();
    });
    return driver(form);
}

} // namespace ui
