/*
 * Helpers behind the Control template's focus and key handling: one decides whether a key press
 * changes an edit's text, one maps a character substituted by OnKeyPress back to a key code, and
 * one decides whether a focus-out really leaves for another control of the same window.
 * FocusWatcher gives a group of widgets one enter and one exit by watching application-wide focus
 * changes and tracking whether focus is inside the owner.
 */
#include "Events.h"

namespace ui::Internal {

bool isEditingKey(const QKeyEvent *e)
{
    if (e->matches(QKeySequence::Paste) || e->matches(QKeySequence::Cut) || e->matches(QKeySequence::Undo)
        || e->matches(QKeySequence::Redo) || e->matches(QKeySequence::Delete)
        || e->matches(QKeySequence::DeleteEndOfWord) || e->matches(QKeySequence::DeleteStartOfWord)
        || e->matches(QKeySequence::DeleteEndOfLine) || e->matches(QKeySequence::DeleteCompleteLine))
        return true;
    switch (e->key()) {
    case Qt::Key_Backspace:
    case Qt::Key_Delete:
        return true;
    default:
        break;
    }
    // Chords with Ctrl, Alt or Meta that are not editing shortcuts never edit.
    if (e->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) return false;
    const QString t = e->text();
    return !t.isEmpty() && t.at(0).isPrint();
}

int keyOfChar(QChar c)
{
    switch (c.unicode()) {
    case '\r': return Qt::Key_Return;
    case '\n': return Qt::Key_Enter;
    case '\t': return Qt::Key_Tab;
    case '\b': return Qt::Key_Backspace;
    case 0x1b: return Qt::Key_Escape;
    default: break;
    }
    const QChar up = c.toUpper();
    // Letters are upper-cased because Qt key codes of printable ASCII equal their upper-case code,
    // e.g. 'a' gives Qt::Key_A; anything outside 0x20 to 0x7E gives Key_unknown.
    if (up.unicode() >= 0x20 && up.unicode() < 0x7f) return up.unicode();
    return Qt::Key_unknown;
}

bool focusLeftFor(const QWidget *self, const QFocusEvent *e)
{
    switch (e->reason()) {
    case Qt::ActiveWindowFocusReason:
    case Qt::PopupFocusReason:
    case Qt::MenuBarFocusReason:
        // Window activation, popups and menus take focus only for a while and do not count as
        // leaving.
        return false;
    default:
        break;
    }
    QWidget *now = QApplication::focusWidget();
    if (!now) return true;
    if (now == self || self->isAncestorOf(now)) return false;
    // Focus moved to another window does not count as leaving.
    return now->window() == self->window();
}

FocusWatcher::FocusWatcher(QWidget *owner, std::function<void()> enter, std::function<void()> exit)
    : QObject(owner), m_owner(owner), m_enter(std::move(enter)), m_exit(std::move(exit))
{
    connect(qApp, &QApplication::focusChanged, this, &FocusWatcher::changed);
}

void FocusWatcher::changed(QWidget *, QWidget *now)
{
    // Moves between the owner's own children keep `in` true and fire nothing.
    const bool in = now && (now == m_owner || m_owner->isAncestorOf(now));
    if (in && !m_inside) {
        m_inside = true;
        m_enter();
    } else if (!in && m_inside && now && now->window() == m_owner->window()) {
        // Focus going to another window (a message, a popup) is not leaving.
        m_inside = false;
        m_exit();
    }
}

} // namespace ui::Internal
