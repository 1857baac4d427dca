/*
 * Checks that guarded() runs a step, hands any exception it throws to the installed exception
 * handler or, with no handler, shows it as an error message, and returns true only when the step
 * runs to its end. Further tests cover slots connected through on(), which get the same treatment
 * whether or not the signal carries arguments, and WaitCursor, whose cursor must be gone even when
 * the step throws. The fixture's Script records message boxes, so each test can tell a handler
 * report from a shown dialog. TearDown clears the handler after every test.
 */
#include "UiTest.h"

#include <ui/Guard.h>

#include <db/Error.h>

#include <QCursor>
#include <QGuiApplication>
#include <QPushButton>
#include <QSpinBox>

using namespace ui;

class GuardTest : public ::testing::Test {
protected:
    // Handlers here capture the test's locals by reference, so leaving one installed would let a
    // later test call into a destroyed frame.
    void TearDown() override { setExceptionHandler(nullptr); }
    uitest::Script script;
};

TEST_F(GuardTest, SendsErrorsToTheInstalledHandlerAndSwallowsAbort)
{
    struct Case {
        const char *name;
        std::function<void()> raise;
        QString reported;   // empty: nothing reaches the handler
    };
    // The abort case and the no-error case both leave reported empty, yet only the case named "no
    // error" counts as finished, which the finished check decides by comparing names.
    const std::vector<Case> cases = {
        {"database error", [] { throw db::DatabaseError("23505: chave duplicada", "23505", "chave duplicada"); },
         "23505: chave duplicada"},
        {"dataset error", [] { throw db::DataSetError("Q_Teste não está em edição"); }, "Q_Teste não está em edição"},
        {"std exception", [] { throw std::runtime_error("falhou"); }, "falhou"},
        {"abort", [] { db::abortSilently(); }, ""},
        {"no error", [] {}, ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QStringList seen;
        // Reinstalled on each pass so every case reports into its own fresh seen list.
        setExceptionHandler([&](const std::exception &e) {
            seen << QString::fromUtf8(e.what());
        });
        // The return value is whether the step reached its end: for "abort", abortSilently throws
        // out of the lambda, so finished is false and seen stays empty.
        const bool finished = guarded(c.raise);
        EXPECT_EQ(finished, std::string(c.name) == "no error");
        if (c.reported.isEmpty()) {
            EXPECT_TRUE(seen.isEmpty());
        } else {
            // A fatal assert here keeps seen[0] from being read when the handler ran zero times or
            // more than once.
            ASSERT_EQ(seen.size(), 1);
            EXPECT_EQ(seen[0], c.reported);
        }
    }
    EXPECT_TRUE(script.messages().empty());  // the handler, not a message box, showed them
}

TEST_F(GuardTest, TheHandlerReceivesTheDatabaseErrorItself)
{
    QString state;
    setExceptionHandler([&](const std::exception &e) {
        // The cast only succeeds if the handler receives the DatabaseError object itself; reaching
        // it only through a plain std::exception base would leave state empty.
        if (auto *dbe = dynamic_cast<const db::DatabaseError *>(&e)) state = dbe->sqlState();
    });
    guarded([] { throw db::DatabaseError("23514: violates check", "23514", "violates check"); });
    EXPECT_EQ(state, "23514");
}

TEST_F(GuardTest, WithoutAHandlerTheErrorIsShownAsAnErrorMessage)
{
    // TearDown cleared any earlier handler, so this error has nowhere to go but an Error message
    // box recorded by the script.
    guarded([] { throw db::DataSetError("O campo 'Nome' deve ter um valor"); });
    EXPECT_EQ(script.lastMessage().type, MsgType::Error);
    EXPECT_EQ(script.lastMessage().text, "O campo 'Nome' deve ter um valor");
}

TEST_F(GuardTest, AFailingHandlerStillLetsTheOriginalErrorBeSeen)
{
    setExceptionHandler([](const std::exception &) { throw std::runtime_error("janela de erro falhou"); });
    guarded([] { throw db::DataSetError("erro original"); });
    // Both texts must appear in this order: the original error first, then the handler's own
    // failure.
    ASSERT_EQ(script.messages().size(), 2u);
    EXPECT_EQ(script.messages()[0].text, "erro original");
    EXPECT_EQ(script.messages()[1].text, "janela de erro falhou");
}

TEST_F(GuardTest, ConnectedHandlersRunGuardedWithOrWithoutTheSignalArguments)
{
    QStringList seen;
    setExceptionHandler([&](const std::exception &e) { seen << QString::fromUtf8(e.what()); });
    QPushButton button;
    int clicks = 0;
    // The slot throws on every click; on() must catch that inside the connection so the click
    // returns normally and the handler sees the text once.
    on(&button, &QAbstractButton::clicked, [&] {
        ++clicks;
        throw db::DataSetError("B_NovoClick falhou");
    });
    QSpinBox spin;
    int lastValue = -1;
    // valueChanged carries an int, so on() must also forward signal arguments to the slot;
    // lastValue proves 42 arrived.
    on(&spin, &QSpinBox::valueChanged, [&](int v) { lastValue = v; });

    QTest::mouseClick(&button, Qt::LeftButton);  // the exception must not reach the event loop
    spin.setValue(42);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(seen, QStringList{"B_NovoClick falhou"});
    EXPECT_EQ(lastValue, 42);
}

TEST_F(GuardTest, TheHourglassGoesAwayAlsoWhenTheStepFails)
{
    // Starting with no override cursor is what lets the final check prove the wait cursor was
    // removed rather than never pushed.
    ASSERT_EQ(QGuiApplication::overrideCursor(), nullptr);
    guarded([] {
        // The throw unwinds this scope, so the wait cursor is destroyed inside guarded before the
        // error is reported.
        WaitCursor wait;
        ASSERT_NE(QGuiApplication::overrideCursor(), nullptr);
        EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::WaitCursor);
        throw db::DataSetError("falhou no meio");
    });
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}
