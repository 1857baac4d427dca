#pragma once

#include "Guard.h"

#include <db/Error.h>

#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QWidget>
#include <functional>
#include <optional>

namespace ui {

// Event handler properties, named and shaped as the forms use them. A key
// handler sets the key to 0 to swallow it.
using NotifyEvent = std::function<void(QObject *sender)>;
using KeyEvent = std::function<void(QObject *sender, int &key, Qt::KeyboardModifiers shift)>;
using KeyPressEvent = std::function<void(QObject *sender, QChar &key)>;
using MouseEvent = std::function<void(QObject *sender, Qt::MouseButton button, Qt::KeyboardModifiers shift, QPoint pos)>;
using MouseMoveEvent = std::function<void(QObject *sender, Qt::KeyboardModifiers shift, QPoint pos)>;

// Input a control could not accept (a date that does not exist...).
class InputError : public db::Exception {
public:
    using Exception::Exception;
};

// Creates a widget with its component name:  auto *e = ui::create<ui::DBEdit>("edtMoeda", panel);
template <class T>
T *create(const QString &objectName, QWidget *parent = nullptr)
{
    auto *w = new T(parent);
    w->setObjectName(objectName);
    return w;
}

namespace Internal {

// True when the key changes the text of an edit control.
bool isEditingKey(const QKeyEvent *e);
// The key code a typed character stands for (for a key replaced by OnKeyPress).
int keyOfChar(QChar c);
// True when focus went to another control of the same window (not to a popup,
// another window, or a child of `self`).
bool focusLeftFor(const QWidget *self, const QFocusEvent *e);

// Adds OnEnter/OnExit/OnKeyDown/OnKeyPress to a Qt widget. Derived controls
// hook in: leaving() returns false to keep the focus (a value that does not
// convert), acceptKey() returns false to swallow a key after the handlers ran.
template <class Base>
class Control : public Base {
public:
    using Base::Base;

    NotifyEvent OnEnter;
    NotifyEvent OnExit;
    KeyEvent OnKeyDown;
    KeyPressEvent OnKeyPress;

protected:
    virtual void entering() {}
    virtual bool leaving() { return true; }
    virtual bool acceptKey(QKeyEvent *) { return true; }

    void focusInEvent(QFocusEvent *e) override
    {
        Base::focusInEvent(e);
        if (m_inside) return;
        m_inside = true;
        entering();
        if (OnEnter) guarded([&] { OnEnter(this); });
    }

    void focusOutEvent(QFocusEvent *e) override
    {
        Base::focusOutEvent(e);
        if (!m_inside || !focusLeftFor(this, e)) return;
        if (!leaving()) {
            // Like the original platform: the control that refused its value keeps the focus.
            this->setFocus(Qt::OtherFocusReason);
            return;
        }
        m_inside = false;
        if (OnExit) guarded([&] { OnExit(this); });
    }

    void hideEvent(QHideEvent *e) override
    {
        Base::hideEvent(e);
        m_inside = false;
    }

    void keyPressEvent(QKeyEvent *e) override
    {
        if (OnKeyDown) {
            int key = e->key();
            const Qt::KeyboardModifiers mods = e->modifiers();
            guarded([&] { OnKeyDown(this, key, mods); });
            if (key == 0) { e->accept(); return; }
        }
        std::optional<QKeyEvent> replaced;
        QKeyEvent *ev = e;
        if (OnKeyPress && e->text().size() == 1 && !(e->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
            const QChar typed = e->text().at(0);
            QChar key = typed;
            guarded([&] { OnKeyPress(this, key); });
            if (key.isNull()) { e->accept(); return; }
            if (key != typed) {
                replaced.emplace(e->type(), keyOfChar(key), e->modifiers(), QString(key));
                ev = &*replaced;
            }
        }
        if (!acceptKey(ev)) { e->accept(); return; }
        Base::keyPressEvent(ev);
        if (ev != e) e->setAccepted(ev->isAccepted());
    }

    bool hasFocusInside() const { return m_inside; }

private:
    bool m_inside = false;
};

// OnEnter/OnExit for a control made of several widgets (radio group, grid):
// focus entering or leaving the whole, moves inside it do not count.
class FocusWatcher : public QObject {
public:
    FocusWatcher(QWidget *owner, std::function<void()> enter, std::function<void()> exit);

private:
    void changed(QWidget *old, QWidget *now);
    QWidget *m_owner;
    std::function<void()> m_enter, m_exit;
    bool m_inside = false;
};

} // namespace Internal
} // namespace ui
