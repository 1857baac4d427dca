/*
 * Checks the dialog helpers in two modes. While a DialogScript is alive, messageDlg, inputBox, the
 * file-name helpers and showModal take queued answers in order and record each message. A dialog
 * with no fitting answer is reported through OnFailure and thrown as UnscriptedDialog. Scripts
 * nest, and the newest one is active until it is destroyed. With no script, a real QMessageBox is
 * opened and answered by a timer.
 */
#include "UiTest.h"

#include <ui/Dialogs.h>

#include <QDialog>
#include <QMessageBox>
#include <QTimer>
#include <QPushButton>

using namespace ui;

TEST(DialogScriptTest, AnswersQuestionsInOrderAndRecordsEachMessage)
{
    struct Case { Buttons buttons; Answer answer; };
    const std::vector<Case> cases = {
        {Buttons::YesNo, Answer::Yes},
        {Buttons::YesNo, Answer::No},
        {Buttons::YesNoCancel, Answer::Cancel},
        {Buttons::YesNoCancel, Answer::Yes},
    };
    DialogScript script;
    // Every answer is queued before the first question, so question i must receive answer i; a
    // mismatch in consumption order would shift all later cases.
    for (const Case &c : cases) script.answer(c.answer);
    for (size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(i);
        const QString text = QStringLiteral("Pergunta %1?").arg(i);
        EXPECT_EQ(messageDlg(text, MsgType::Confirmation, cases[i].buttons), cases[i].answer);
        EXPECT_EQ(script.lastMessage().text, text);
        EXPECT_EQ(script.lastMessage().type, MsgType::Confirmation);
    }
    // All four queued answers were taken, one per question, and none was refused.
    EXPECT_EQ(script.pending(), 0);
    EXPECT_TRUE(script.failures().isEmpty());
}

TEST(DialogScriptTest, MessagesWithOnlyOkNeedNoAnswerAndKeepTheirKind)
{
    DialogScript script;
    script.answer(Answer::No);
    // A message offering only Ok returns Ok without touching the queue, so the queued No is still
    // waiting afterwards.
    EXPECT_EQ(messageDlg("Registro gravado.", MsgType::Information), Answer::Ok);
    EXPECT_EQ(messageDlg("Falhou.", MsgType::Error), Answer::Ok);
    ASSERT_EQ(script.messages().size(), 2u);
    EXPECT_EQ(script.messages()[0].type, MsgType::Information);
    EXPECT_EQ(script.messages()[1].type, MsgType::Error);
    EXPECT_EQ(script.pending(), 1);  // the answer waits for a question
}

TEST(DialogScriptTest, AQuestionWithoutAnswerFailsNamingIt)
{
    DialogScript script;
    QString reported;
    // The handler is set before the call, so it sees the same text the exception carries.
    script.OnFailure = [&](const QString &text) { reported = text; };
    try {
        messageDlg("Deseja excluir registro?", MsgType::Confirmation, Buttons::YesNo);
        FAIL() << "no exception";
    } catch (const UnscriptedDialog &e) {
        EXPECT_TRUE(e.message().contains("Deseja excluir registro?")) << e.what();
        // The message also names the dialog's kind by its Portuguese title, not just the question
        // text.
        EXPECT_TRUE(e.message().contains("Confirmação")) << e.what();
    }
    EXPECT_EQ(script.failures().size(), 1);
    EXPECT_TRUE(reported.contains("Deseja excluir registro?"));
}

TEST(DialogScriptTest, AnAnswerTheQuestionDoesNotOfferFails)
{
    DialogScript script;
    // The handler does nothing here; only the exception is checked.
    script.OnFailure = [](const QString &) {};
    // Cancel is queued, but YesNo does not offer Cancel, so the answer does not fit the question.
    script.answer(Answer::Cancel);
    EXPECT_THROW(messageDlg("Deseja excluir registro?", MsgType::Confirmation, Buttons::YesNo), UnscriptedDialog);
}

TEST(DialogScriptTest, InputBoxesAndFileDialogsTakeTheirOwnAnswers)
{
    DialogScript script;
    script.OnFailure = [](const QString &) {};
    // The queue holds two inputs, a file name and a message answer. The message question that
    // follows the first inputBox still gets Yes, and the second inputBox gets nullopt.
    // saveFileName takes the file name, which leaves no file name for openFileName and no input
    // for a third inputBox.
    script.input(QString("Fornecedor X")).input(std::nullopt).fileName(QString("/tmp/a.pdf")).answer(Answer::Yes);
    EXPECT_EQ(inputBox("Busca", "Nome:"), std::optional<QString>("Fornecedor X"));
    EXPECT_EQ(messageDlg("Continuar?", MsgType::Confirmation, Buttons::YesNo), Answer::Yes);
    EXPECT_EQ(inputBox("Busca", "Nome:"), std::nullopt);
    EXPECT_EQ(saveFileName("Salvar"), std::optional<QString>("/tmp/a.pdf"));
    EXPECT_THROW(openFileName("Abrir anexo"), UnscriptedDialog);
    EXPECT_THROW(inputBox("Busca", "Código:"), UnscriptedDialog);
}

TEST(DialogScriptTest, AModalFormIsDrivenByItsCallbackAndHiddenAfterwards)
{
    DialogScript script;
    QDialog dlg;
    dlg.setObjectName("F_Participante");
    auto *ok = new QPushButton("&OK", &dlg);
    QObject::connect(ok, &QPushButton::clicked, &dlg, &QDialog::accept);
    bool sawVisible = false;
    // The callback runs while the form is shown. Clicking OK accepts it, and whatever the callback
    // returns becomes showModal's result.
    script.modal([&](QWidget *form) {
        sawVisible = form->isVisible();
        EXPECT_EQ(form, &dlg);
        QTest::mouseClick(ok, Qt::LeftButton);
        return static_cast<QDialog *>(form)->result();
    });
    EXPECT_EQ(showModal(&dlg), QDialog::Accepted);
    EXPECT_TRUE(sawVisible);
    EXPECT_FALSE(dlg.isVisible());

    // A plain number is returned as the result without running any callback; the form is still
    // hidden afterwards.
    script.modal(7);
    EXPECT_EQ(showModal(&dlg), 7);
    EXPECT_FALSE(dlg.isVisible());

    script.OnFailure = [](const QString &) {};
    try {
        // No modal answer is left, so the failure names the form by its objectName.
        showModal(&dlg);
        FAIL() << "no exception";
    } catch (const UnscriptedDialog &e) {
        EXPECT_TRUE(e.message().contains("F_Participante")) << e.what();
    }
}

TEST(DialogScriptTest, ScriptsNestAndTheOuterOneComesBack)
{
    DialogScript outer;
    outer.answer(Answer::No);
    {
        DialogScript inner;
        inner.answer(Answer::Yes);
        // Constructing a script makes it the active one; the outer script's queued No is not used
        // by the inner question.
        EXPECT_EQ(DialogScript::active(), &inner);
        EXPECT_EQ(messageDlg("?", MsgType::Confirmation, Buttons::YesNo), Answer::Yes);
    }
    EXPECT_EQ(DialogScript::active(), &outer);
    EXPECT_EQ(messageDlg("?", MsgType::Confirmation, Buttons::YesNo), Answer::No);
}

// The one test that opens a real message box: a timer reads it and clicks a button.
TEST(DialogsTest, WithoutAScriptAQuestionIsARealMessageBoxInPortuguese)
{
    QString title;
    QStringList buttons;
    // The lambda is held in a std::function so it can reschedule itself. It polls every 10 ms
    // until a visible QMessageBox exists, because messageDlg blocks inside the box's own event
    // loop, where these timers fire.
    std::function<void()> answer = [&] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!box) {
            for (QWidget *w : QApplication::topLevelWidgets())
                if ((box = qobject_cast<QMessageBox *>(w)) && box->isVisible()) break;
        }
        if (!box || !box->isVisible()) { QTimer::singleShot(10, answer); return; }
        title = box->windowTitle();
        QAbstractButton *no = nullptr;
        for (QAbstractButton *b : box->buttons()) {
            buttons << b->text();
            if (b->text() == "Não") no = b;
        }
        // Without a "Não" button, the box is rejected so the loop still ends and the checks fail
        // instead of hanging.
        if (no) no->click();
        else box->reject();
    };
    QTimer::singleShot(0, answer);
    EXPECT_EQ(messageDlg("Dados alterados. Deseja gravar o registro?", MsgType::Confirmation, Buttons::YesNoCancel),
              Answer::No);
    EXPECT_EQ(title, "Confirmação");
    // Sorted because QMessageBox orders its buttons by platform style.
    buttons.sort();
    EXPECT_EQ(buttons, QStringList({"Cancelar", "Não", "Sim"}));
}
