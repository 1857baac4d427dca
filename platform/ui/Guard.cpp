/*
 * Routes exceptions that nothing caught to one replaceable handler kept in a function-local
 * static, or else to an error message box. reportException rethrows the pointer to learn its type:
 * db::Abort is dropped, std::exception goes to the handler, and anything else becomes a generic
 * runtime_error. WaitCursor shows the wait cursor for its own lifetime.
 */
#include "Guard.h"

#include "Dialogs.h"

#include <db/Error.h>

#include <QCursor>
#include <QGuiApplication>
#include <QtDebug>
#include <stdexcept>

namespace ui {

namespace {

ExceptionHandler &handlerSlot()
{
    static ExceptionHandler handler;
    return handler;
}

QString textOf(const std::exception &e)
{
    // db exceptions give their own message text; all others use what(), read as UTF-8.
    if (auto *dbe = dynamic_cast<const db::Exception *>(&e)) return dbe->message();
    return QString::fromUtf8(e.what());
}

void showDefault(const std::exception &e) noexcept
{
    try {
        messageDlg(textOf(e), MsgType::Error, Buttons::Ok);
    } catch (...) {
        // If even the message box throws, the error is only logged, and logged with what().
        qCritical("Erro não tratado: %s", e.what());
    }
}

} // namespace

void setExceptionHandler(ExceptionHandler handler) { handlerSlot() = std::move(handler); }

const ExceptionHandler &exceptionHandler() { return handlerSlot(); }

void reportException(std::exception_ptr ep) noexcept
{
    try {
        std::rethrow_exception(ep);
    } catch (const db::Abort &) {
    } catch (const std::exception &e) {
        // Copy: the handler may replace itself while it runs.
        const ExceptionHandler handler = handlerSlot();
        if (!handler) {
            showDefault(e);
            return;
        }
        try {
            handler(e);
        } catch (const db::Abort &) {
        } catch (const std::exception &inner) {
            // A failing error window must not hide the original error.
            showDefault(e);
            showDefault(inner);
        } catch (...) {
            // A handler that throws something not derived from std::exception leaves only the
            // original error shown.
            showDefault(e);
        }
    } catch (...) {
        showDefault(std::runtime_error("Erro desconhecido"));
    }
}

WaitCursor::WaitCursor()
{
    // The cursor is only overridden in a GUI application, and the destructor restores only what
    // was set, so the override stack stays balanced.
    if (qobject_cast<QGuiApplication *>(QCoreApplication::instance())) {
        QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
        m_set = true;
    }
}

WaitCursor::~WaitCursor()
{
    if (m_set) QGuiApplication::restoreOverrideCursor();
}

} // namespace ui
