#pragma once

#include <QString>
#include <QStringList>
#include <deque>
#include <functional>
#include <optional>
#include <stdexcept>
#include <vector>

class QWidget;

namespace ui {

enum class MsgType { Error, Warning, Information, Confirmation };
enum class Buttons { Ok, YesNo, YesNoCancel };
enum class Answer { Ok, Yes, No, Cancel };

// Every message box, input box, file dialog and modal form of the system
// goes through these functions. Under a DialogScript they are answered by the
// script; otherwise they show Qt dialogs with Portuguese buttons.
Answer messageDlg(const QString &text, MsgType type, Buttons buttons = Buttons::Ok);
// nullopt when the user cancels.
std::optional<QString> inputBox(const QString &caption, const QString &prompt, const QString &value = {});
std::optional<QString> openFileName(const QString &caption = {}, const QString &dir = {}, const QString &filter = {});
std::optional<QString> saveFileName(const QString &caption = {}, const QString &dir = {}, const QString &filter = {});
// Shows a form modally and returns its result (QDialog::exec for dialogs; for
// other widgets the dynamic property "modalResult" once the widget is hidden).
int showModal(QWidget *form);
// Opens a file with the program the desktop associates with it; false when none could.
// Under a DialogScript the file is only recorded (DialogScript::openedFiles).
bool openWithAssociatedProgram(const QString &path);

QString captionOf(MsgType type);  // "Erro", "Aviso", "Informação", "Confirmação"
QString textOf(Answer answer);    // "OK", "Sim", "Não", "Cancelar"

// A dialog the running script has no answer for.
class UnscriptedDialog : public std::runtime_error {
public:
    explicit UnscriptedDialog(const QString &message);
    const QString &message() const noexcept { return m_message; }

private:
    QString m_message;
};

// Answers the dialog seam in tests and UI scripts. While an object lives it is
// the active script (scripts nest; the previous one comes back). Each kind of
// dialog takes its answers in order from its own queue. Messages with only an
// OK button need no answer; a question, input box, file dialog or modal form
// without one throws UnscriptedDialog naming it, so nothing ever waits.
class DialogScript {
public:
    struct Message {
        MsgType type = MsgType::Information;
        QString text;
        Buttons buttons = Buttons::Ok;
        Answer answer = Answer::Ok;
    };
    // Drives a modal form (shown non-modally) and returns its modal result.
    using ModalDriver = std::function<int(QWidget *form)>;

    DialogScript();
    ~DialogScript();
    DialogScript(const DialogScript &) = delete;
    DialogScript &operator=(const DialogScript &) = delete;

    static DialogScript *active();

    DialogScript &answer(Answer a);
    DialogScript &input(std::optional<QString> text);        // nullopt: Cancelar
    DialogScript &fileName(std::optional<QString> path);     // nullopt: Cancelar
    DialogScript &modal(ModalDriver driver);
    DialogScript &modal(int result);                         // shows the form, closes it with result

    const std::vector<Message> &messages() const { return m_messages; }
    Message lastMessage() const;                             // empty text when none was shown
    void clearMessages() { m_messages.clear(); }
    // Dialogs that found no answer, in order.
    const QStringList &failures() const { return m_failures; }
    // Scripted answers nobody asked for yet.
    int pending() const;
    // Files handed to openWithAssociatedProgram, in order.
    const QStringList &openedFiles() const { return m_opened; }
    void recordOpened(const QString &path) { m_opened.append(path); }

    // Called with the text of each failure (tests turn it into a test failure).
    std::function<void(const QString &)> OnFailure;

    // The seam calls these.
    Answer takeAnswer(const QString &text, MsgType type, Buttons buttons);
    std::optional<QString> takeInput(const QString &caption, const QString &prompt);
    std::optional<QString> takeFileName(const QString &caption);
    int runModal(QWidget *form);

private:
    [[noreturn]] void fail(const QString &text);

    DialogScript *m_previous;
    std::deque<Answer> m_answers;
    std::deque<std::optional<QString>> m_inputs;
    std::deque<std::optional<QString>> m_files;
    std::deque<ModalDriver> m_modals;
    std::vector<Message> m_messages;
    QStringList m_failures;
    QStringList m_opened;
};

} // namespace ui
