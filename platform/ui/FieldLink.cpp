/*
 * Keeps one control in step with one named field: it listens to the data source's signals and
 * turns them into the control's refresh, write and read-only callbacks. The field is looked up
 * again on every access, and a missing field is warned about once until the name changes or the
 * dataset closes. Also provides matching of a field value against a ';'-separated list of values,
 * as used by check boxes.
 */
#include "FieldLink.h"

#include <db/Error.h>
#include <db/Types.h>

#include <QWidget>
#include <QtDebug>

namespace ui::Internal {

FieldLink::FieldLink(QWidget *control) : QObject(control), m_control(control) {}

void FieldLink::setDataSource(db::DataSource *source)
{
    // Setting the same source again neither reconnects nor refreshes.
    if (source == m_source) return;
    m_source = source;
    connectSource();
    sourceChanged();
}

void FieldLink::setFieldName(const QString &name)
{
    if (name == m_fieldName) return;
    m_fieldName = name;
    // A new name gets its own warning if it is missing too.
    m_warned = false;
    sourceChanged();
}

void FieldLink::connectSource()
{
    // Drops the connections to the previous source so its signals no longer reach this control.
    for (auto &c : m_links) disconnect(c);
    m_links.clear();
    if (!m_source) return;
    m_links << connect(m_source, &db::DataSource::dataChange, this, [this](db::Field *f) {
        // A null field means the whole record changed, so every control refreshes.
        if (!f || f == field()) refresh();
    });
    m_links << connect(m_source, &db::DataSource::stateChange, this, [this] {
        if (onReadOnlyChanged) onReadOnlyChanged();
    });
    m_links << connect(m_source, &db::DataSource::layoutReset, this, [this] { sourceChanged(); });
    // Not guarded: a value that does not convert must stop the post that asked for it.
    m_links << connect(m_source, &db::DataSource::updateData, this, [this] {
        if (modified && onWrite) onWrite();
    });
}

void FieldLink::sourceChanged()
{
    // The warned flag only survives while the dataset stays open, so a reopened dataset warns
    // again.
    m_warned = m_warned && dataSet() && dataSet()->active();
    refresh();
    if (onReadOnlyChanged) onReadOnlyChanged();
}

db::Field *FieldLink::field() const
{
    db::DataSet *ds = dataSet();
    if (!ds || !ds->active() || m_fieldName.isEmpty()) return nullptr;
    db::Field *f = ds->findField(m_fieldName);
    if (!f && !m_warned) {
        // Logging is a side effect of a const lookup, hence the cast to record that the warning
        // was given.
        const_cast<FieldLink *>(this)->m_warned = true;
        qWarning("%s: campo '%s' não encontrado em %s", qPrintable(m_control->objectName()),
                 qPrintable(m_fieldName), qPrintable(ds->objectName()));
    }
    return f;
}

bool FieldLink::canModify() const
{
    db::Field *f = field();
    if (!f || f->readOnly || f->isCalculated()) return false;
    db::DataSet *ds = f->dataSet();
    // Besides edit state, cached updates or an update object also let the field be changed.
    return ds->isEditing() || ds->cachedUpdates || ds->updateObject;
}

bool FieldLink::editing() const
{
    db::DataSet *ds = dataSet();
    return ds && ds->isEditing();
}

bool FieldLink::edit()
{
    if (!canModify()) return false;
    db::DataSet *ds = dataSet();
    if (!ds->isEditing()) ds->edit();
    // Returns the state after the attempt, so false when the dataset did not enter edit state.
    return ds->isEditing();
}

void FieldLink::refresh()
{
    // Cleared before the callback so the value the control shows counts as unmodified.
    modified = false;
    if (onRefresh) onRefresh();
}

bool valueMatches(const QVariant &value, const QString &text, const QString &values)
{
    // A null value matches nothing, not even an empty entry.
    if (db::isNull(value)) return false;
    for (const QString &v : values.split(u';')) {
        if (value.typeId() == QMetaType::Bool) {
            try {
                // Each entry is converted to a boolean; entries that do not convert are skipped.
                if (db::coerce(v, db::FieldType::Boolean, {}, db::Subject::Field).toBool() == value.toBool()) return true;
            } catch (const db::Exception &) {
            }
        } else if (text.compare(v, Qt::CaseInsensitive) == 0) {
            // Other types compare the shown text case-insensitively, so text "s" matches values
            // "S;n".
            return true;
        }
    }
    return false;
}

// "S;s" gives "S"; a string without ';' is returned whole.
QString firstValue(const QString &values) { return values.section(u';', 0, 0); }

} // namespace ui::Internal
