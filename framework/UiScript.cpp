/*
 * Runs a line-based script of UI steps against the application's windows. load and loadText parse
 * the script into steps, each made of a verb and its arguments. install registers drive with the
 * dialog script, so each modal form runs the following steps itself. drive shows the form and runs
 * steps in order until the script ends, a step fails or the form hides. A form opened by a step is
 * driven by a nested drive call that consumes steps from the same m_next cursor, and m_windows
 * records which form is current. runStep handles each verb, and falha turns a problem into an
 * exception that drive records as the first failure, together with the script line number.
 */
#include "UiScript.h"

#include <ui/Controls.h>
#include <ui/DBControls.h>
#include <ui/Dialogs.h>
#include <ui/Grid.h>
#include <ui/GridColumn.h>

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QFile>
#include <QItemSelectionModel>
#include <QFileInfo>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>
#include <QTextStream>
#include <QThread>
#include <QRegularExpression>

namespace {

// Steps whose last argument is free text running to the end of the line, and how many words come before it.
int wordsBeforeText(const QString &verb)
{
    // With 1, "set Edit1 olá mundo" gives the arguments "Edit1" and "olá mundo". With 2, "cell
    // Grade CAMPO texto livre" keeps "texto livre" as the third argument. With -1, every word is a
    // separate argument.
    if (verb == u"set" || verb == u"key" || verb == u"expect") return 1;
    if (verb == u"cell" || verb == u"expect-grid" || verb == u"find") return 2;
    if (verb == u"expect-message" || verb == u"screenshot" || verb == u"touch") return 0;
    return -1;
}

QString semMnemonico(QString s)
{
    // Removes each "&" that is not followed by another "&". "&Salvar" becomes "Salvar" and "A &&
    // B" becomes "A & B".
    s.remove(QRegularExpression(QStringLiteral("&(?!&)")));
    return s;
}

// Types text the way a keyboard would, accents included.
void digita(QWidget *w, const QString &texto)
{
    for (QChar c : texto) {
        // Key code 0 with text, so the widget receives only the character. This works for accented
        // letters that have no key code of their own.
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(w, &press);
        QKeyEvent release(QEvent::KeyRelease, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(w, &release);
    }
}

class StepFailure : public std::runtime_error {
public:
    // The QString copy keeps the text exactly as written, and drive reports that copy instead of
    // re-decoding what().
    explicit StepFailure(const QString &m) : std::runtime_error(m.toStdString()), message(m) {}
    QString message;
};

[[noreturn]] void falha(const QString &m) { throw StepFailure(m); }

} // namespace

UiScript::UiScript() = default;
UiScript::~UiScript() = default;

bool UiScript::load(const QString &path, QString *error)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text)) {
        // The reason is written only when the caller passes somewhere to put it.
        if (error) *error = QStringLiteral("não foi possível ler %1").arg(path);
        return false;
    }
    QTextStream in(&f);
    in.setEncoding(QStringConverter::Utf8);
    loadText(in.readAll());
    return true;
}

void UiScript::loadText(const QString &text)
{
    m_steps.clear();
    m_next = 0;
    const QStringList linhas = text.split(u'\n');
    for (int i = 0; i < linhas.size(); ++i) {
        const QString linha = linhas[i].trimmed();
        if (linha.isEmpty() || linha.startsWith(u'#')) continue;
        Step s;
        // The count includes blank and "#" lines, so the numbers in failure messages match the
        // script file.
        s.line = i + 1;
        const qsizetype sp = linha.indexOf(u' ');
        s.verb = sp < 0 ? linha : linha.left(sp);
        QString resto = sp < 0 ? QString() : linha.mid(sp + 1).trimmed();
        const int antes = wordsBeforeText(s.verb);
        if (antes < 0) {
            s.args = resto.split(u' ', Qt::SkipEmptyParts);
        } else {
            // If the text runs out before all the leading words are read, the loop stops early.
            // The free-text argument is still appended, possibly empty.
            for (int k = 0; k < antes && !resto.isEmpty(); ++k) {
                const qsizetype e = resto.indexOf(u' ');
                s.args << (e < 0 ? resto : resto.left(e));
                resto = e < 0 ? QString() : resto.mid(e + 1);
            }
            s.args << resto;
        }
        m_steps << s;
    }
}

void UiScript::install()
{
    m_dialogs = std::make_unique<ui::DialogScript>();
    // Every modal form takes its steps from the script; the queue never runs dry.
    for (int i = 0; i < 256; ++i)
        m_dialogs->modal([this](QWidget *form) { return drive(form); });
}

void UiScript::runOn(QWidget *window)
{
    if (!m_dialogs) install();
    drive(window);
}

int UiScript::drive(QWidget *form)
{
    // Each call consumes one queued handler and adds one back, so the 256 handlers placed by
    // install never run out, however deeply forms nest.
    m_dialogs->modal([this](QWidget *f) { return drive(f); });  // refill the one just taken
    if (form->objectName() == QLatin1String("F_Erro")) {
        // The error window: remember what it said and close it as OK would. A question asked
        // before it in the same step is older than this error.
        if (auto *memo = form->findChild<QPlainTextEdit *>(QStringLiteral("Memo1")))
            m_lastError = memo->toPlainText();
        ++m_errorCount;
        m_messageCount = int(m_dialogs->messages().size());
        m_lastMessage = m_lastError;
        return 1;
    }
    // The form goes on top of the window stack, so find and the steps act on it until it closes.
    m_windows << form;
    form->show();
    QApplication::setActiveWindow(form);
    QApplication::processEvents();
    // The loop stops as soon as a step hides the form, for example by closing it. The steps that
    // follow then go to whichever window is driven next.
    while (!m_failed && m_next < m_steps.size() && form->isVisible()) {
        const Step s = m_steps[m_next++];
        // A failure the dialog script records during this step is blamed on the step, unless an
        // earlier failure is already set.
        const int falhasAntes = int(m_dialogs->failures().size());
        try {
            runStep(s);
        } catch (const StepFailure &e) {
            fail(s.line, e.message);
        } catch (const std::exception &e) {
            fail(s.line, QString::fromUtf8(e.what()));
        }
        if (!m_failed && m_dialogs->failures().size() > falhasAntes)
            fail(s.line, m_dialogs->failures().constLast());
        // A new message becomes the last one, so expect-message sees what the step just caused.
        if (int(m_dialogs->messages().size()) > m_messageCount) {
            m_messageCount = int(m_dialogs->messages().size());
            m_lastMessage = m_dialogs->lastMessage().text;
        }
        QApplication::processEvents();
    }
    // Out of steps, or failed: the window goes without further questions.
    if (form->isVisible()) form->hide();
    // Removed by value, so the stack stays correct even though nested forms are popped inside
    // runStep.
    m_windows.removeAll(form);
    return 0;
}

QString UiScript::lastMessage() const
{
    // A message newer than the last one seen by drive takes precedence over the stored text.
    if (m_dialogs && int(m_dialogs->messages().size()) > m_messageCount) return m_dialogs->lastMessage().text;
    return m_lastMessage;
}

void UiScript::fail(int line, const QString &reason)
{
    // Only the first failure is kept, so the reported line is where things first went wrong.
    if (m_failed) return;
    m_failed = true;
    m_failure = QStringLiteral("linha %1: %2").arg(line).arg(reason);
}

QWidget *UiScript::activeWindow() const
{
    // The most recently driven form takes precedence, and Qt's active window is used only when no
    // form is being driven.
    if (!m_windows.isEmpty()) return m_windows.constLast();
    return QApplication::activeWindow();
}

QObject *UiScript::find(const QString &name) const
{
    QWidget *w = activeWindow();
    if (!w) falha(QStringLiteral("nenhuma janela ativa"));
    if (w->objectName() == name) return w;
    // The window itself is checked first, then its children by object name, and last a
    // componente(QString) method if the window declares one.
    if (QObject *o = w->findChild<QObject *>(name)) return o;
    // A window that builds parts of itself only when they are needed names them too.
    QObject *o = nullptr;
    if (w->metaObject()->indexOfMethod("componente(QString)") >= 0
        && QMetaObject::invokeMethod(w, "componente", Qt::DirectConnection, Q_RETURN_ARG(QObject *, o), Q_ARG(QString, name))
        && o)
        return o;
    falha(QStringLiteral("'%1' não encontrado em %2").arg(name, w->objectName()));
}

template <class T>
T *UiScript::findAs(const QString &name) const
{
    QObject *o = find(name);
    if (auto *t = qobject_cast<T *>(o)) return t;
    falha(QStringLiteral("'%1' não é do tipo esperado").arg(name));
}


// A row change as the user makes it: the row left is posted, and a refused post keeps the row.
void UiScript::vaiParaLinha(ui::GridView *g, const QString &nome, int row)
{
    // No current-row change happens in this case, so no post or refusal is checked.
    if (g->focusedRow() == row) {
        // Already there: choosing it still selects it, as a click on it would.
        if (QItemSelectionModel *sel = g->selectionModel())
            sel->select(g->model()->index(row, 0), QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        return;
    }
    const int erros = m_errorCount;
    // The current column is kept, so moving rows does not also move the column.
    const int col = g->currentIndex().isValid() ? g->currentIndex().column() : 0;
    QApplication::setActiveWindow(g->window());
    g->setFocus(Qt::OtherFocusReason);
    g->setCurrentIndex(g->model()->index(row, col));
    QApplication::processEvents();
    // An error window appearing during the move means the post of the row being left was refused.
    // The failure reports 1-based row numbers.
    if (m_errorCount > erros)
        falha(QStringLiteral("%1 não saiu da linha %2: %3").arg(nome).arg(g->focusedRow() + 1).arg(m_lastError));
    if (g->focusedRow() != row)
        falha(QStringLiteral("%1 não foi para a linha %2").arg(nome).arg(row + 1));
}

void UiScript::runStep(const Step &s)
{
    const QString &v = s.verb;
    auto arg = [&](int i) -> QString {
        // An argument is missing when it is absent, or when it is empty and is not the free-text
        // slot. The free text may be empty, for example to clear a field with set.
        if (i >= s.args.size() || (s.args[i].isEmpty() && wordsBeforeText(v) != i))
            falha(QStringLiteral("faltam argumentos para '%1'").arg(v));
        return s.args[i];
    };
    if (v == u"click") {
        QObject *o = find(arg(0));
        if (auto *b = qobject_cast<QAbstractButton *>(o)) {
            // A button must be both enabled and visible, while a menu action only needs to be
            // enabled.
            if (!b->isEnabled() || !b->isVisible()) falha(QStringLiteral("'%1' está desabilitado").arg(arg(0)));
            b->click();
        } else if (auto *a = qobject_cast<QAction *>(o)) {
            if (!a->isEnabled()) falha(QStringLiteral("'%1' está desabilitado").arg(arg(0)));
            a->trigger();
        } else {
            falha(QStringLiteral("'%1' não é um botão, item de menu ou caixa de marcação").arg(arg(0)));
        }
    } else if (v == u"set") {
        auto *w = qobject_cast<QWidget *>(find(arg(0)));
        if (!w || !w->isEnabled()) falha(QStringLiteral("'%1' não aceita digitação").arg(arg(0)));
        const QString texto = s.args.value(1);
        QApplication::setActiveWindow(w->window());
        w->setFocus(Qt::TabFocusReason);
        if (auto *combo = qobject_cast<QComboBox *>(w)) {
            // The first option that contains the text is chosen, so "Ativ" selects "Ativo".
            const int i = combo->findText(texto, Qt::MatchContains);
            if (i < 0) falha(QStringLiteral("'%1' não tem a opção '%2'").arg(arg(0), texto));
            // A data-aware combo must have written its field; a refusal is the step's failure.
            const int erros = m_errorCount;
            bool aceito = true;
            if (auto *lookup = qobject_cast<ui::DBLookupComboBox *>(w)) {
                if (lookup->isReadOnly()) falha(QStringLiteral("'%1' é somente leitura").arg(arg(0)));
                lookup->selectItem(i);
                // A lookup combo is accepted only when its key value equals the chosen item's
                // data, which shows its field took the value.
                aceito = lookup->keyValue().toString() == combo->itemData(i).toString();
            } else if (auto *dbCombo = qobject_cast<ui::DBComboBox *>(w)) {
                if (dbCombo->isReadOnly()) falha(QStringLiteral("'%1' é somente leitura").arg(arg(0)));
                dbCombo->selectItem(i);
                aceito = dbCombo->currentIndex() == i;
            } else {
                combo->setCurrentIndex(i);
                aceito = combo->currentIndex() == i;
            }
            if (!aceito || m_errorCount > erros)
                falha(QStringLiteral("'%1' não aceitou '%2'%3")
                          .arg(arg(0), texto, m_errorCount > erros ? QStringLiteral(": ") + m_lastError : QString()));
        } else if (auto *edit = qobject_cast<QLineEdit *>(w)) {
            if (edit->isReadOnly()) falha(QStringLiteral("'%1' é somente leitura").arg(arg(0)));
            // Selecting everything and pressing Delete clears the old text through the widget's
            // own key handling, and the new text is then typed over it.
            edit->selectAll();
            QTest::keyClick(edit, Qt::Key_Delete);
            digita(edit, texto);
        } else if (auto *memo = qobject_cast<QPlainTextEdit *>(w)) {
            memo->selectAll();
            QTest::keyClick(memo, Qt::Key_Delete);
            digita(memo, texto);
        } else {
            falha(QStringLiteral("'%1' não é um campo de edição").arg(arg(0)));
        }
        // Leave it as a user tabbing out would.
        QTest::keyClick(w, Qt::Key_Tab);
    } else if (v == u"key") {
        auto *w = qobject_cast<QWidget *>(find(arg(0)));
        if (!w) falha(QStringLiteral("'%1' não é um controle").arg(arg(0)));
        static const QHash<QString, QString> apelidos{{QStringLiteral("Enter"), QStringLiteral("Return")},
                                                      {QStringLiteral("Esc"), QStringLiteral("Escape")},
                                                      {QStringLiteral("Ins"), QStringLiteral("Insert")},
                                                      {QStringLiteral("Del"), QStringLiteral("Delete")}};
        QStringList partes = s.args.value(1).split(u'+');
        // Only whole parts are aliased, so "Ctrl+Enter" becomes "Ctrl+Return" before Qt parses it.
        for (QString &p : partes) p = apelidos.value(p, p);
        const QKeySequence seq = QKeySequence::fromString(partes.join(u'+'));
        if (seq.isEmpty()) falha(QStringLiteral("tecla desconhecida: %1").arg(s.args.value(1)));
        QApplication::setActiveWindow(w->window());
        w->setFocus(Qt::OtherFocusReason);
        QTest::keySequence(w, seq);
    } else if (v == u"select") {
        auto *g = findAs<ui::GridView>(arg(0));
        bool ok = false;
        const int row = arg(1).toInt(&ok);
        // Rows are 1-based in the script and must lie between 1 and the model's row count.
        if (!ok || row < 1 || row > g->model()->rowCount()) falha(QStringLiteral("linha %1 não existe em %2").arg(arg(1), arg(0)));
        vaiParaLinha(g, arg(0), row - 1);
    } else if (v == u"find") {
        auto *g = findAs<ui::GridView>(arg(0));
        ui::GridColumn *c = g->columnByField(arg(1));
        if (!c) falha(QStringLiteral("%1 não tem coluna do campo %2").arg(arg(0), arg(1)));
        const QString procurado = s.args.value(2);
        for (int r = 0; r < g->model()->rowCount(); ++r) {
            // Matches the displayed text exactly, and the first matching row wins.
            if (g->displayText(r, c) == procurado) {
                vaiParaLinha(g, arg(0), r);
                return;
            }
        }
        falha(QStringLiteral("nenhuma linha de %1 mostra '%2' em %3").arg(arg(0), procurado, arg(1)));
    } else if (v == u"touch") {
        QFile f(s.args.value(0));
        // Opening in append mode creates the file if needed and leaves any existing content
        // untouched.
        if (s.args.value(0).isEmpty() || !f.open(QIODevice::WriteOnly | QIODevice::Append))
            falha(QStringLiteral("não foi possível criar %1").arg(s.args.value(0)));
    } else if (v == u"wait-file") {
        // The default wait is 30 seconds. A second argument gives another number of seconds, and a
        // negative or non-numeric value fails the step.
        double segundos = 30;
        if (s.args.size() > 1) {
            bool ok = false;
            segundos = s.args[1].toDouble(&ok);
            if (!ok || segundos < 0) falha(QStringLiteral("tempo inválido: %1").arg(s.args[1]));
        }
        QElapsedTimer t;
        t.start();
        // The windows keep answering while the other side works.
        while (!QFileInfo::exists(arg(0))) {
            if (t.elapsed() > qint64(segundos * 1000))
                falha(QStringLiteral("o arquivo %1 não apareceu em %2 s").arg(arg(0)).arg(segundos));
            QApplication::processEvents(QEventLoop::AllEvents, 50);
            QThread::msleep(20);
        }
    } else if (v == u"cell") {
        auto *g = findAs<ui::GridView>(arg(0));
        ui::GridColumn *c = g->columnByField(arg(1));
        if (!c) falha(QStringLiteral("%1 não tem coluna do campo %2").arg(arg(0), arg(1)));
        const int row = g->focusedRow();
        if (row < 0) falha(QStringLiteral("%1 não tem linha atual").arg(arg(0)));
        const int col = g->columns().indexOf(c);
        // The value goes through the model in edit role, on the grid's current row.
        if (!g->model()->setData(g->model()->index(row, col), s.args.value(2), Qt::EditRole))
            falha(QStringLiteral("a célula %1 não aceitou '%2'").arg(arg(1), s.args.value(2)));
    } else if (v == u"answer") {
        static const QHash<QString, ui::Answer> respostas{{QStringLiteral("OK"), ui::Answer::Ok},
                                                          {QStringLiteral("Yes"), ui::Answer::Yes},
                                                          {QStringLiteral("No"), ui::Answer::No},
                                                          {QStringLiteral("Cancel"), ui::Answer::Cancel}};
        if (!respostas.contains(arg(0))) falha(QStringLiteral("resposta desconhecida: %1").arg(arg(0)));
        m_dialogs->answer(respostas.value(arg(0)));
    } else if (v == u"expect") {
        QObject *o = find(arg(0));
        const QString esperado = s.args.value(1);
        QString visto;
        if (auto *b = qobject_cast<QAbstractButton *>(o)) visto = semMnemonico(b->text());
        else if (auto *a = qobject_cast<QAction *>(o)) visto = semMnemonico(a->text());
        else if (auto *e = qobject_cast<QLineEdit *>(o)) visto = e->text();
        else if (auto *l = qobject_cast<QLabel *>(o)) visto = l->text();
        else if (auto *c = qobject_cast<QComboBox *>(o)) visto = c->currentText();
        else if (auto *m = qobject_cast<QPlainTextEdit *>(o)) visto = m->toPlainText();
        else if (auto *w = qobject_cast<QWidget *>(o); w && w->isWindow()) visto = w->windowTitle();
        else falha(QStringLiteral("não sei ler '%1'").arg(arg(0)));
        // Either an exact match or a match once mnemonics are stripped from the expected text, so
        // "&Salvar" matches a button showing "Salvar".
        if (visto != esperado && semMnemonico(esperado) != visto)
            falha(QStringLiteral("%1 mostra '%2', esperado '%3'").arg(arg(0), visto, esperado));
    } else if (v == u"expect-grid") {
        auto *g = findAs<ui::GridView>(arg(0));
        ui::GridColumn *c = g->columnByField(arg(1));
        if (!c) falha(QStringLiteral("%1 não tem coluna do campo %2").arg(arg(0), arg(1)));
        const QString esperado = s.args.value(2);
        for (int r = 0; r < g->model()->rowCount(); ++r)
            if (g->displayText(r, c) == esperado) return;
        falha(QStringLiteral("nenhuma linha de %1 mostra '%2' em %3").arg(arg(0), esperado, arg(1)));
    } else if (v == u"expect-rows") {
        auto *g = findAs<ui::GridView>(arg(0));
        // The expected count is read with toInt, so text that is not a number counts as 0.
        if (g->model()->rowCount() != arg(1).toInt())
            falha(QStringLiteral("%1 mostra %2 linhas, esperado %3").arg(arg(0)).arg(g->model()->rowCount()).arg(arg(1)));
    } else if (v == u"expect-message") {
        const QString ultima = m_lastMessage;
        // A substring test on the last recorded message. An empty expected text matches any
        // message.
        if (!ultima.contains(s.args.value(0)))
            falha(QStringLiteral("a última mensagem foi '%1'").arg(ultima));
    } else if (v == u"wait-window") {
        QElapsedTimer t;
        t.start();
        // Waits up to 5 seconds, processing events, until the active window has the given object
        // name.
        while (!(activeWindow() && activeWindow()->objectName() == arg(0))) {
            if (t.elapsed() > 5000)
                falha(QStringLiteral("a janela %1 não apareceu (ativa: %2)").arg(arg(0), activeWindow() ? activeWindow()->objectName() : QString()));
            QApplication::processEvents(QEventLoop::AllEvents, 50);
        }
    } else if (v == u"screenshot") {
        QWidget *w = activeWindow();
        // Grabs the active window. The image format follows the file name's suffix.
        if (!w || !w->grab().save(s.args.value(0)))
            falha(QStringLiteral("não foi possível gravar %1").arg(s.args.value(0)));
    } else if (v == u"close") {
        QWidget *w = activeWindow();
        if (!w) falha(QStringLiteral("nenhuma janela ativa"));
        w->close();
    } else {
        falha(QStringLiteral("passo desconhecido: %1").arg(v));
    }
}
