#pragma once

#include "Events.h"

#include <QCheckBox>
#include <QDate>
#include <QGroupBox>
#include <QLineEdit>

class QButtonGroup;
class QGridLayout;
class QRadioButton;

namespace ui {

// Check box with the system's events. OnClick runs when the user toggles it;
// OnChange whenever its state changes (also from code).
class CheckBox : public Internal::Control<QCheckBox> {
    Q_OBJECT
public:
    explicit CheckBox(QWidget *parent = nullptr);
    NotifyEvent OnClick;
    NotifyEvent OnChange;
};

// A group of radio buttons, one per item, laid out in `columns` columns.
// OnClick runs when the user picks an item; OnChange whenever the item index
// changes (also from code).
class RadioGroup : public QGroupBox {
    Q_OBJECT
    Q_PROPERTY(QStringList items READ items WRITE setItems)
    Q_PROPERTY(int columns READ columns WRITE setColumns)
public:
    explicit RadioGroup(QWidget *parent = nullptr);

    // As many captions as there are items only retitle the buttons: a language change keeps
    // them and the choice.
    void setItems(const QStringList &captions);
    const QStringList &items() const { return m_items; }
    void setColumns(int columns);
    int columns() const { return m_columns; }
    int itemIndex() const;               // -1 when none is chosen
    void setItemIndex(int index);
    QRadioButton *button(int index) const;
    int count() const { return int(m_buttons.size()); }

    NotifyEvent OnClick;
    NotifyEvent OnChange;
    NotifyEvent OnEnter;
    NotifyEvent OnExit;

protected:
    // The user picked `index`; false puts the previous choice back.
    virtual bool userPicked(int index);
    void showIndex(int index);           // checks a button without OnClick
    virtual void itemsChanged() {}

private:
    void rebuild();

    QStringList m_items;
    int m_columns = 1;
    QList<QRadioButton *> m_buttons;
    QButtonGroup *m_group;
    QGridLayout *m_layout;
    int m_index = -1;
    bool m_setting = false;
};

// Date edit that can be empty (a null date). Shows and takes "dd/MM/yyyy"; also
// reads "ddMMyyyy", "dd/MM/yy" and "dd/MM". Typed text is checked when the user
// leaves the control: a date that does not exist shows a message and keeps the
// focus with the text. A calendar drops down from the button at its right.
class DateEdit : public Internal::Control<QLineEdit> {
    Q_OBJECT
public:
    explicit DateEdit(QWidget *parent = nullptr);

    // The date shown; while the user types, the typed date when it is valid.
    QDate date() const;
    void setDate(const QDate &date);
    bool isEmpty() const { return date().isNull(); }
    void clearDate() { setDate(QDate()); }
    // Writes the typed text; throws InputError when it is not a date.
    void postEditValue();
    void showCalendar();

    static QDate parse(const QString &text, bool *ok);
    static QString format(const QDate &date);

    NotifyEvent OnChange;   // the date changed
    NotifyEvent OnClick;

protected:
    // The user chose a date (typed or picked); the bound control writes it.
    virtual void applyDate(const QDate &date);
    virtual bool beginUserEdit() { return true; }
    void showDate(const QDate &date);   // shows a date without treating it as input
    bool leaving() override;
    bool acceptKey(QKeyEvent *e) override;
    void mouseReleaseEvent(QMouseEvent *e) override;

    bool m_modified = false;

private:
    QDate m_date;
    bool m_loading = false;
};

} // namespace ui
