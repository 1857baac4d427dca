#pragma once

#include <QDialog>
#include <functional>
#include <memory>
#include <utility>

class QAction;
class QFrame;
class QKeyEvent;
class QMenu;
class QToolBar;
class QToolButton;
class QVBoxLayout;

// The look and keyboard every window shares: a white toolbar strip across the
// top and, with key preview on, Enter moving to the next control.
class TF_Global_Form : public QDialog {
    Q_OBJECT
public:
    explicit TF_Global_Form(QWidget *parent = nullptr);
    ~TF_Global_Form() override;

    // Builds a form and runs its FormCreate, as creating a form always does.
    template <class T, class... Args>
    static T *Create(Args &&...args)
    {
        std::unique_ptr<T> form(new T(std::forward<Args>(args)...));
        form->FormCreate();
        return form.release();
    }

    virtual void FormCreate() {}
    virtual void FormShow() {}
    virtual void FormActivate() {}
    // Captions and hints in the active language; run again when it changes.
    virtual void retranslate() {}

    // Run when the form is shown; the detail forms keep it aside and put it back.
    std::function<void()> OnShow;

    void B_SairClick() { close(); }

    QFrame *Panel_ToolBar;
    QFrame *Bevel_Panel;
    QFrame *Panel_TopToolBar;
    QToolBar *ToolBar1;

    // Where a derived form lays out its own controls, below the toolbar.
    QWidget *ClientArea() const { return m_client; }
    QVBoxLayout *ClientLayout() const { return m_clientLayout; }

    enum class EnterKey {
        Ignored,               // Enter does what the control does
        NextControl,           // always the next control
        NextControlGridColumn, // the next control; in a classic grid the next column
        NextControlButMemo,    // as above, and a memo keeps its line break
    };
    bool KeyPreview = false;
    EnterKey EnterBehaviour = EnterKey::Ignored;

    // The loader step after a form's setupUi(this) (see README, Forms): the
    // layout's `client` widget goes into the client area, the buttons, dividers
    // (Line) and other widgets of its `toolBar` widget go onto the toolbar after
    // the base form's, in order, and the data-aware controls are bound to the
    // datasets they name.
    void AdoptUi(QWidget *client, QWidget *toolBar = nullptr);

    // A flat toolbar button ("speed button") and a divider, in order.
    QToolButton *AddSpeedButton(const QString &name, const QString &caption, const QString &hint = {});
    QAction *AddDivider(const QString &name = {});
    // A pop-up menu item that clicks a button; its shortcut works anywhere in the form.
    QAction *AddMenuItem(QMenu *menu, const QString &name, const QString &caption, const QKeySequence &shortcut = {},
                         QToolButton *clicks = nullptr);
    // The same for an action laid out in the form's Designer file.
    void AddMenuAction(QMenu *menu, QAction *action, QToolButton *clicks = nullptr);

protected:
    void showEvent(QShowEvent *e) override;
    void changeEvent(QEvent *e) override;
    bool eventFilter(QObject *watched, QEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;

    // Key preview: runs before the focused control sees the key; true swallows it.
    virtual bool FormKeyPress(QWidget *control, QKeyEvent *e);
    // Moves focus like Tab; in a classic grid moves to the next column (wrapping).
    void MoveToNextControl(QWidget *from);

private:
    // The speed-button look, then onto the toolbar after what is there.
    void PutOnToolBar(QToolButton *button);

    QWidget *m_client;
    QVBoxLayout *m_clientLayout;
    bool m_activatedOnce = false;
};

// The newer look: the same strip with a separator panel at its foot.
class TF_Global_Form5 : public TF_Global_Form {
    Q_OBJECT
public:
    explicit TF_Global_Form5(QWidget *parent = nullptr);
    QFrame *Panel_Separator_1;
};

// Clicks a button as the user would (nothing happens when it is disabled or hidden).
void ClickButton(QToolButton *button);
