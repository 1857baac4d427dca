#pragma once

#include "Controls.h"
#include "DataControl.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>

namespace ui {

// Data-aware controls. Each shows one field of the current record of its data
// source and follows the record as it moves or changes. Typing into one puts
// the dataset in edit state (insert when it is empty); the typed text is
// written into the field when the user leaves the control or when the dataset
// posts. A value that does not convert is reported and the control keeps the
// focus and the text. A control is read-only when told so, when its field is,
// or when its dataset cannot be changed.

class DBEdit : public Internal::Control<QLineEdit>, public DataControl {
    Q_OBJECT
    Q_PROPERTY(QString dataField READ dataField WRITE setDataField)
    Q_PROPERTY(QString dataSetName READ dataSetName WRITE setDataSetName)
public:
    explicit DBEdit(QWidget *parent = nullptr);

    void setReadOnly(bool on);            // hides QLineEdit::setReadOnly
    bool isReadOnly() const { return m_readOnly; }
    bool modified() const { return m_link.modified; }
    // Writes the typed text into the field now; throws when it does not convert.
    void postEditValue();

    NotifyEvent OnChange;                 // the text changed (typing or a new record)
    NotifyEvent OnClick;
    NotifyEvent OnDblClick;

protected:
    void entering() override;
    bool leaving() override;
    bool acceptKey(QKeyEvent *e) override;
    void mouseReleaseEvent(QMouseEvent *e) override;
    void mouseDoubleClickEvent(QMouseEvent *e) override;

private:
    void load();
    void updateReadOnly();
    bool m_readOnly = false;
};

// Shows a field's display text.
class DBText : public QLabel, public DataControl {
    Q_OBJECT
    Q_PROPERTY(QString dataField READ dataField WRITE setDataField)
    Q_PROPERTY(QString dataSetName READ dataSetName WRITE setDataSetName)
public:
    explicit DBText(QWidget *parent = nullptr);

    NotifyEvent OnClick;
    NotifyEvent OnDblClick;

protected:
    void mouseReleaseEvent(QMouseEvent *e) override;
    void mouseDoubleClickEvent(QMouseEvent *e) override;

private:
};

// Multi-line text; Enter inserts a line break, Tab moves on.
class DBMemo : public Internal::Control<QPlainTextEdit>, public DataControl {
    Q_OBJECT
    Q_PROPERTY(QString dataField READ dataField WRITE setDataField)
    Q_PROPERTY(QString dataSetName READ dataSetName WRITE setDataSetName)
public:
    explicit DBMemo(QWidget *parent = nullptr);
    void setReadOnly(bool on);
    bool isReadOnly() const { return m_readOnly; }
    QString text() const { return toPlainText(); }
    void postEditValue();

    NotifyEvent OnChange;

protected:
    bool leaving() override;
    bool acceptKey(QKeyEvent *e) override;

private:
    void load();
    void updateReadOnly();
    bool m_readOnly = false;
    bool m_loading = false;
};

// Checked when the field's text is one of ValueChecked ("S;s"); a toggle
// writes the first of ValueChecked or ValueUnchecked at once.
class DBCheckBox : public CheckBox, public DataControl {
    Q_OBJECT
    Q_PROPERTY(QString dataField READ dataField WRITE setDataField)
    Q_PROPERTY(QString dataSetName READ dataSetName WRITE setDataSetName)
public:
    explicit DBCheckBox(QWidget *parent = nullptr);
    void setValueChecked(const QString &v);
    const QString &valueChecked() const { return m_checked; }
    void setValueUnchecked(const QString &v);
    const QString &valueUnchecked() const { return m_unchecked; }
    void setReadOnly(bool on) { m_readOnly = on; }
    bool isReadOnly() const { return m_readOnly; }

protected:
    void nextCheckState() override;

private:
    void load();
    QString m_checked = QStringLiteral("True");
    QString m_unchecked = QStringLiteral("False");
    bool m_readOnly = false;
};

// Items are the text of `ListField` over the rows of `ListSource`; choosing
// one writes its `KeyField` value into the data field. Unbound, it keeps the
// chosen key in keyValue(). Either way the list dataset is moved to the
// chosen row, so code can read the other fields of the choice.
class DBLookupComboBox : public Internal::Control<QComboBox>, public DataControl {
    Q_OBJECT
    Q_PROPERTY(QString dataField READ dataField WRITE setDataField)
    Q_PROPERTY(QString dataSetName READ dataSetName WRITE setDataSetName)
    Q_PROPERTY(QString listSetName READ listSetName WRITE setListSetName)
    Q_PROPERTY(QString keyField READ keyField WRITE setKeyField)
    Q_PROPERTY(QString listField READ listField WRITE setListField)
public:
    explicit DBLookupComboBox(QWidget *parent = nullptr);


    void setListSource(db::DataSource *source);
    db::DataSource *listSource() const { return m_listSource; }
    // The dataset of the list, for the form's loader (Designer property).
    void setListSetName(const QString &name) { m_listSetName = name; }
    const QString &listSetName() const { return m_listSetName; }
    void setKeyField(const QString &name);
    const QString &keyField() const { return m_keyField; }
    void setListField(const QString &names);   // "A;B": the first is shown
    const QString &listField() const { return m_listField; }

    QVariant keyValue() const;
    // Chooses the item with this key (writes the field when bound).
    void setKeyValue(const QVariant &key);
    // Chooses an item as the user would (OnClick runs).
    void selectItem(int index);
    void setReadOnly(bool on) { m_readOnly = on; }
    bool isReadOnly() const;

    NotifyEvent OnClick;      // the user chose an item
    NotifyEvent OnChange;     // the item shown changed (a choice, a new record, code)
    NotifyEvent OnCloseUp;    // the list closed (after the choice was written)
    NotifyEvent OnDropDown;

    void showPopup() override;
    void hidePopup() override;

protected:
    bool acceptKey(QKeyEvent *e) override;
    void wheelEvent(QWheelEvent *e) override;

private:
    void rebuild();
    void showKey();
    void locateList(const QVariant &key);
    void choose(int index, bool byUser);
    void closeUp();
    int indexOfKey(const QVariant &key) const;

    QPointer<db::DataSource> m_listSource;
    QList<QMetaObject::Connection> m_listLinks;
    QString m_keyField;
    QString m_listField;
    QString m_listSetName;
    QVariant m_keyValue;
    bool m_readOnly = false;
    bool m_loading = false;
    bool m_rebuilding = false;
    bool m_closeUpPending = false;
};

// Date edit on a date field; an empty text writes Null.
class DBDateEdit : public DateEdit, public DataControl {
    Q_OBJECT
    Q_PROPERTY(QString dataField READ dataField WRITE setDataField)
    Q_PROPERTY(QString dataSetName READ dataSetName WRITE setDataSetName)
public:
    explicit DBDateEdit(QWidget *parent = nullptr);
    void setReadOnly(bool on);
    bool isReadOnly() const { return m_readOnly; }

protected:
    void applyDate(const QDate &date) override;
    bool beginUserEdit() override;

private:
    void load();
    void updateReadOnly();
    bool m_readOnly = false;
};

// Radio group whose items stand for values ("Emitente" = "C"); without
// values, the captions are the values. Picking an item writes its value.
class DBRadioGroup : public RadioGroup, public DataControl {
    Q_OBJECT
    Q_PROPERTY(QString dataField READ dataField WRITE setDataField)
    Q_PROPERTY(QString dataSetName READ dataSetName WRITE setDataSetName)
    Q_PROPERTY(QStringList values READ values WRITE setValues)
public:
    explicit DBRadioGroup(QWidget *parent = nullptr);
    void setValues(const QStringList &values);
    const QStringList &values() const { return m_values; }
    QString value() const;     // of the chosen item; empty when none
    void setReadOnly(bool on) { m_readOnly = on; }
    bool isReadOnly() const { return m_readOnly; }

protected:
    bool userPicked(int index) override;
    void itemsChanged() override { load(); }

private:
    QString valueOf(int index) const;
    void load();
    QStringList m_values;
    bool m_readOnly = false;
};

// Combo of fixed items on a text field ("%", "$"): shows the item whose value
// the field holds (none when it holds another); choosing one writes its value.
// Without values, the captions are the values.
class DBComboBox : public Internal::Control<QComboBox>, public DataControl {
    Q_OBJECT
    Q_PROPERTY(QString dataField READ dataField WRITE setDataField)
    Q_PROPERTY(QString dataSetName READ dataSetName WRITE setDataSetName)
public:
    explicit DBComboBox(QWidget *parent = nullptr);
    void setItems(const QStringList &captions);
    void setValues(const QStringList &values);
    const QStringList &values() const { return m_values; }
    QString value() const;     // of the item shown; empty when none
    // Chooses an item as the user would (OnClick runs).
    void selectItem(int index);
    void setReadOnly(bool on) { m_readOnly = on; }
    bool isReadOnly() const { return m_readOnly || (m_link.bound() && !m_link.canModify()); }

    NotifyEvent OnClick;       // the user chose an item
    NotifyEvent OnChange;      // the item shown changed

    void showPopup() override;

protected:
    bool acceptKey(QKeyEvent *e) override;
    void wheelEvent(QWheelEvent *e) override;

private:
    QString valueOf(int index) const;
    void load();
    void choose(int index);
    QStringList m_values;
    bool m_readOnly = false;
    bool m_loading = false;
};

} // namespace ui
