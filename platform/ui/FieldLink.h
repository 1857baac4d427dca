#pragma once

#include <db/DataSet.h>

#include <QObject>
#include <QPointer>
#include <functional>

namespace ui::Internal {

// Ties a control to one field of a data source: tells it when to show the
// field again, when to write what the user typed and when its read-only state
// may have changed. The field is looked up by name each time, so a control
// survives its dataset being closed, reopened or given new SQL.
class FieldLink : public QObject {
    Q_OBJECT
public:
    explicit FieldLink(QWidget *control);

    std::function<void()> onRefresh;   // show the field's value (the link cleared `modified`)
    std::function<void()> onWrite;     // write pending input; throws on a value that does not convert
    std::function<void()> onReadOnlyChanged;

    void setDataSource(db::DataSource *source);
    db::DataSource *dataSource() const { return m_source; }
    void setFieldName(const QString &name);
    const QString &fieldName() const { return m_fieldName; }

    bool bound() const { return m_source && !m_fieldName.isEmpty(); }
    db::DataSet *dataSet() const { return m_source ? m_source->dataSet() : nullptr; }
    db::Field *field() const;           // null when unbound, closed or unknown
    bool canModify() const;
    bool editing() const;
    // Puts the dataset in edit state (insert when it is empty). False when the
    // field cannot be changed; throws what the dataset throws.
    bool edit();

    bool modified = false;              // the control holds input not yet written
    void refresh();

private:
    void sourceChanged();
    void connectSource();

    QWidget *m_control;
    QPointer<db::DataSource> m_source;
    QString m_fieldName;
    QList<QMetaObject::Connection> m_links;
    bool m_warned = false;
};

// True when a value shown as `text` matches one of the ';'-separated `values`
// (check boxes: ValueChecked "S;s"). Booleans compare as booleans.
bool valueMatches(const QVariant &value, const QString &text, const QString &values);
QString firstValue(const QString &values);

} // namespace ui::Internal
