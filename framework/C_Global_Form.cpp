/*
 * Gives every form a white toolbar panel above a client area, helpers that put buttons and
 * shortcut menu items on it, and the show, activation and Enter key handling. An application-wide
 * event filter passes key presses from widgets of this window to FormKeyPress while KeyPreview is
 * set. FormKeyPress turns Enter into MoveToNextControl, which either moves a classic grid's column
 * or focuses the next control. showEvent runs OnShow, then FormActivate.
 */
#include "C_Global_Form.h"

#include <ui/Grid.h>

#include <ui/FormLoader.h>
#include <ui/Guard.h>

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QEvent>
#include <QFrame>
#include <QKeyEvent>
#include <QLayout>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

TF_Global_Form::TF_Global_Form(QWidget *parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("<Inserir um Título>"));
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint
                   | Qt::WindowCloseButtonHint);
    setSizeGripEnabled(false);

    // The bar is a 3-pixel strip, then ToolBar1, then a sunken line; Form5 appends one more
    // separator below.
    Panel_ToolBar = new QFrame(this);
    Panel_ToolBar->setObjectName(QStringLiteral("Panel_ToolBar"));
    Panel_ToolBar->setAutoFillBackground(true);
    QPalette pal = Panel_ToolBar->palette();
    pal.setColor(QPalette::Window, Qt::white);
    Panel_ToolBar->setPalette(pal);
    auto *barLayout = new QVBoxLayout(Panel_ToolBar);
    barLayout->setContentsMargins(0, 0, 0, 0);
    barLayout->setSpacing(0);
    Panel_TopToolBar = new QFrame(Panel_ToolBar);
    Panel_TopToolBar->setObjectName(QStringLiteral("Panel_TopToolBar"));
    Panel_TopToolBar->setFixedHeight(3);
    ToolBar1 = new QToolBar(Panel_ToolBar);
    ToolBar1->setObjectName(QStringLiteral("ToolBar1"));
    ToolBar1->setToolButtonStyle(Qt::ToolButtonTextOnly);
    ToolBar1->setMovable(false);
    ToolBar1->setStyleSheet(QStringLiteral("QToolBar { background: white; border: none; spacing: 2px; }"));
    Bevel_Panel = new QFrame(Panel_ToolBar);
    Bevel_Panel->setObjectName(QStringLiteral("Bevel_Panel"));
    Bevel_Panel->setFrameShape(QFrame::HLine);
    Bevel_Panel->setFrameShadow(QFrame::Sunken);
    barLayout->addWidget(Panel_TopToolBar);
    barLayout->addWidget(ToolBar1);
    barLayout->addWidget(Bevel_Panel);

    // Derived forms place their content here through ClientLayout or AdoptUi.
    m_client = new QWidget(this);
    m_client->setObjectName(QStringLiteral("ClientArea"));
    m_clientLayout = new QVBoxLayout(m_client);
    m_clientLayout->setContentsMargins(6, 6, 6, 6);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(Panel_ToolBar);
    layout->addWidget(m_client, 1);

    // Replacing OnShow replaces the call to FormShow unless the new handler makes it itself.
    OnShow = [this] { FormShow(); };
    // On the application the filter sees events before their target widget does; the destructor
    // removes it so a deleted form is never called.
    qApp->installEventFilter(this);
}

TF_Global_Form::~TF_Global_Form()
{
    qApp->removeEventFilter(this);
}

QToolButton *TF_Global_Form::AddSpeedButton(const QString &name, const QString &caption, const QString &hint)
{
    auto *b = new QToolButton(ToolBar1);
    b->setObjectName(name);
    b->setText(caption);
    b->setToolTip(hint);
    PutOnToolBar(b);
    return b;
}

void TF_Global_Form::PutOnToolBar(QToolButton *b)
{
    b->setParent(ToolBar1);
    b->setAutoRaise(true);
    b->setToolButtonStyle(Qt::ToolButtonTextOnly);
    b->setMinimumWidth(64);
    // Clicking a button then leaves focus on the field being edited.
    b->setFocusPolicy(Qt::NoFocus);
    ToolBar1->addWidget(b);
}

QAction *TF_Global_Form::AddDivider(const QString &name)
{
    QAction *a = ToolBar1->addSeparator();
    a->setObjectName(name);
    return a;
}

// Tool buttons from a loaded toolbar move into ToolBar1 in layout order, vertical lines become
// separators with the same name, and other widgets move as they are. The list is collected first
// because moving widgets changes the layout being read, and then the emptied container is deleted.
void TF_Global_Form::AdoptUi(QWidget *client, QWidget *toolBar)
{
    if (toolBar) {
        QList<QWidget *> items;
        if (QLayout *l = toolBar->layout())
            for (int i = 0; i < l->count(); ++i)
                if (QWidget *w = l->itemAt(i)->widget()) items << w;
        for (QWidget *w : items) {
            if (auto *b = qobject_cast<QToolButton *>(w)) {
                // A width the layout gives stands; otherwise the speed button's.
                const int largura = b->minimumWidth();
                PutOnToolBar(b);
                if (largura > 0) b->setMinimumWidth(largura);
            } else if (auto *line = qobject_cast<QFrame *>(w); line && line->frameShape() == QFrame::VLine) {
                ToolBar1->addSeparator()->setObjectName(line->objectName());
                delete line;
            } else {
                ToolBar1->addWidget(w);   // labels, edits and lists on the toolbar
            }
        }
        delete toolBar;
    }
    if (client) ClientLayout()->addWidget(client, 1);
    ui::bindDataControls(this);
}

void TF_Global_Form::AddMenuAction(QMenu *menu, QAction *action, QToolButton *clicks)
{
    menu->addAction(action);
    // A shortcut only fires from a menu that is not open if the form also owns the action; the
    // window context keeps it to this form.
    if (!action->shortcut().isEmpty()) {
        action->setShortcutContext(Qt::WindowShortcut);
        addAction(action);
    }
    if (clicks)
        ui::on(action, &QAction::triggered, this, [clicks] { ClickButton(clicks); });
}

QAction *TF_Global_Form::AddMenuItem(QMenu *menu, const QString &name, const QString &caption,
                                     const QKeySequence &shortcut, QToolButton *clicks)
{
    QAction *a = caption == QLatin1String("-") ? menu->addSeparator() : menu->addAction(caption);
    a->setObjectName(name);
    if (!shortcut.isEmpty()) {
        a->setShortcut(shortcut);
        a->setShortcutContext(Qt::WindowShortcut);
        addAction(a);
    }
    if (clicks)
        ui::on(a, &QAction::triggered, this, [clicks] { ClickButton(clicks); });
    return a;
}

// Menu items and shortcuts go through here, so they follow their button: a disabled or hidden
// button ignores them.
void ClickButton(QToolButton *button)
{
    if (button && button->isEnabled() && !button->isHidden())
        button->click();
}

void TF_Global_Form::showEvent(QShowEvent *e)
{
    QDialog::showEvent(e);
    // Spontaneous show events come from the window system, e.g. after a restore from minimized, so
    // OnShow runs only when the form is shown by code.
    if (e->spontaneous())
        return;
    ui::guarded([this] { if (OnShow) OnShow(); });
    // Offscreen and in tests a window is not always activated; the form still needs its activation step.
    ui::guarded([this] { FormActivate(); });
}

void TF_Global_Form::changeEvent(QEvent *e)
{
    QDialog::changeEvent(e);
    if (e->type() == QEvent::LanguageChange)
        retranslate();
    // FormActivate runs each time the window becomes active, so one show can call it both from
    // showEvent and from here.
    if (e->type() == QEvent::ActivationChange && isActiveWindow())
        ui::guarded([this] { FormActivate(); });
}

bool TF_Global_Form::eventFilter(QObject *watched, QEvent *e)
{
    // Only key presses on visible widgets of this window reach FormKeyPress; a true result
    // swallows the key.
    if (KeyPreview && e->type() == QEvent::KeyPress && watched->isWidgetType()) {
        auto *w = static_cast<QWidget *>(watched);
        if (w->window() == this && w->isVisible()) {
            bool swallow = false;
            ui::guarded([&] { swallow = FormKeyPress(w, static_cast<QKeyEvent *>(e)); });
            if (swallow)
                return true;
        }
    }
    return QDialog::eventFilter(watched, e);
}

void TF_Global_Form::keyPressEvent(QKeyEvent *e)
{
    // A dialog's Enter would press its default button: these forms have none.
    if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) && e->modifiers() == Qt::NoModifier) {
        e->accept();
        return;
    }
    QDialog::keyPressEvent(e);
}

static QAbstractItemView *classicGridOf(QWidget *w)
{
    for (QWidget *p = w; p; p = p->parentWidget())
        if (p->inherits("ui::DBGrid"))
            return static_cast<QAbstractItemView *>(p);
    return nullptr;
}

bool TF_Global_Form::FormKeyPress(QWidget *control, QKeyEvent *e)
{
    if (EnterBehaviour == EnterKey::Ignored)
        return false;
    // Only a bare Return or Enter, keypad included, is handled; Shift+Enter and other combinations
    // pass on.
    if ((e->key() != Qt::Key_Return && e->key() != Qt::Key_Enter) || (e->modifiers() & ~Qt::KeypadModifier))
        return false;
    if (EnterBehaviour == EnterKey::NextControlButMemo
        && (qobject_cast<QPlainTextEdit *>(control) || qobject_cast<QTextEdit *>(control)
            || qobject_cast<QPlainTextEdit *>(control->parentWidget())
            || qobject_cast<QTextEdit *>(control->parentWidget())))
        return false;
    // The grid suite's views move along their own cells on Enter, except in a form whose Enter
    // always goes to the next control.
    for (QWidget *p = control; p && EnterBehaviour != EnterKey::NextControl; p = p->parentWidget()) {
        if (auto *grade = qobject_cast<ui::GridView *>(p)) {
            // The nearest grid view decides: one that moves along its own cells keeps the key, and
            // a classic DBGrid falls through so MoveToNextControl moves its column.
            if (!p->inherits("ui::DBGrid") && grade->enterMove() != ui::EnterMove::None)
                return false;
            break;
        }
    }
    MoveToNextControl(control);
    return true;
}

void TF_Global_Form::MoveToNextControl(QWidget *from)
{
    if (EnterBehaviour != EnterKey::NextControl) {
        if (QAbstractItemView *grid = classicGridOf(from)) {
            const QModelIndex cur = grid->currentIndex();
            const int columns = grid->model() ? grid->model()->columnCount() : 0;
            // Example: with 5 columns, Enter on column 4 goes to column 0 of the same row. An
            // invalid index or empty model leaves the grid as it is.
            if (cur.isValid() && columns > 0)
                grid->setCurrentIndex(cur.sibling(cur.row(), (cur.column() + 1) % columns));
            return;
        }
    }
    focusNextChild();
}

TF_Global_Form5::TF_Global_Form5(QWidget *parent) : TF_Global_Form(parent)
{
    // The newer forms add this 2-pixel separator below the bevel line.
    Panel_Separator_1 = new QFrame(Panel_ToolBar);
    Panel_Separator_1->setObjectName(QStringLiteral("Panel_Separator_1"));
    Panel_Separator_1->setFixedHeight(2);
    Panel_ToolBar->layout()->addWidget(Panel_Separator_1);
}
