#pragma once

#include <QObject>
#include <exception>
#include <functional>
#include <type_traits>
#include <utility>

namespace ui {

// What happens to an exception no handler caught: the error window installs
// one; without it the error is shown with messageDlg(Error).
using ExceptionHandler = std::function<void(const std::exception &)>;
void setExceptionHandler(ExceptionHandler handler);
const ExceptionHandler &exceptionHandler();

// Reports an exception as an unhandled one: db::Abort is dropped silently,
// everything else goes to the exception handler. Never throws.
void reportException(std::exception_ptr e) noexcept;

// Runs an event handler so that no exception reaches Qt's event loop.
// Returns true when fn finished without an exception.
template <class F>
bool guarded(F &&fn) noexcept
{
    try {
        std::forward<F>(fn)();
        return true;
    } catch (...) {
        reportException(std::current_exception());
        return false;
    }
}

// Connects a signal to a handler run through the guard. The handler may take
// the signal's arguments or none:
//   ui::on(B_Novo, &QAbstractButton::clicked, [this] { B_NovoClick(); });
template <class Sender, class Signal, class Context, class F>
QMetaObject::Connection on(Sender *sender, Signal signal, const Context *context, F handler)
{
    return QObject::connect(sender, signal, context, [handler = std::move(handler)](auto &&...args) mutable -> void {
        guarded([&] {
            if constexpr (std::is_invocable_v<F &, decltype(args)...>)
                handler(std::forward<decltype(args)>(args)...);
            else
                handler();
        });
    });
}

template <class Sender, class Signal, class F>
QMetaObject::Connection on(Sender *sender, Signal signal, F handler)
{
    return on(sender, signal, sender, std::move(handler));
}

// The hourglass while a long step runs; the normal cursor comes back when the
// object goes, also when the step throws.
class WaitCursor {
public:
    WaitCursor();
    ~WaitCursor();
    WaitCursor(const WaitCursor &) = delete;
    WaitCursor &operator=(const WaitCursor &) = delete;

private:
    bool m_set = false;
};

} // namespace ui
