/*
 * Presents the records of a data source's dataset as a Qt table model whose columns are GridColumn
 * objects. setDataSource connects to the source's signals: a layout reset or the source's
 * destruction resets the whole model and recounts rows, while a data change only repaints the
 * dataset's current row. Cells are read by row index through fieldOf, which caches each column's
 * field lookup per dataset and layout, so reading never moves the dataset. setData passes each
 * edit to writeCell, which moves the dataset to the row, puts it in edit state and sets the field
 * inside guarded, returning guarded's result.
 */
#include "DataSetModel.h"

#include "FieldLink.h"
#include "Guard.h"

#include <db/Error.h>
#include <db/Types.h>

namespace ui {

DataSetModel::DataSetModel(QObject *parent) : QAbstractTableModel(parent) {}

db::DataSet *DataSetModel::dataSet() const { return m_source ? m_source->dataSet() : nullptr; }

void DataSetModel::setDataSource(db::DataSource *source)
{
    // Old connections go first, so a previous source can no longer reset or repaint this model
    // after the switch.
    for (auto &c : m_links) disconnect(c);
    m_links.clear();
    m_source = source;
    if (source) {
        m_links << connect(source, &db::DataSource::layoutReset, this, &DataSetModel::reset);
        m_links << connect(source, &db::DataSource::dataChange, this, [this](db::Field *) { recordChanged(); });
        m_links << connect(source, &QObject::destroyed, this, [this] { reset(); });
    }
    // Runs even for a null source, which leaves the model with zero rows.
    reset();
}

void DataSetModel::setColumns(const QList<GridColumn *> &columns)
{
    beginResetModel();
    // A column's m_model is cleared only while it still points here, so a column already attached
    // to another model keeps that link.
    for (GridColumn *c : std::as_const(m_columns)) {
        disconnect(c, nullptr, this, nullptr);
        if (c->m_model == this) c->m_model = nullptr;
    }
    m_columns = columns;
    for (GridColumn *c : std::as_const(m_columns)) watchColumn(c);
    db::DataSet *ds = dataSet();
    // Recounted inside the reset bracket, so views ask again for the row count along with the new
    // columns.
    m_rows = ds && ds->active() ? ds->recordCount() : 0;
    endResetModel();
}

void DataSetModel::watchColumn(GridColumn *c)
{
    c->m_model = this;
    // Columns are found by pointer on each signal, because positions shift as other columns are
    // removed; i < 0 means the column is no longer listed.
    connect(c, &GridColumn::changed, this, [this, c] {
        const int i = int(m_columns.indexOf(c));
        if (i < 0) return;
        emit headerDataChanged(Qt::Horizontal, i, i);
        if (m_rows > 0) emit dataChanged(index(0, i), index(m_rows - 1, i));
    });
    // The pointer is only compared here, never dereferenced; the removal is bracketed so views
    // drop that column.
    connect(c, &QObject::destroyed, this, [this, c] {
        const int i = int(m_columns.indexOf(c));
        if (i < 0) return;
        beginRemoveColumns({}, i, i);
        m_columns.removeAt(i);
        endRemoveColumns();
    });
}

void DataSetModel::reset()
{
    beginResetModel();
    db::DataSet *ds = dataSet();
    // An inactive or missing dataset shows zero rows.
    m_rows = ds && ds->active() ? ds->recordCount() : 0;
    endResetModel();
}

void DataSetModel::recordChanged()
{
    db::DataSet *ds = dataSet();
    if (!ds || m_columns.isEmpty()) return;
    const int row = ds->currentRow();
    // Rows at or past m_rows are ignored, so a record added before the next layout reset never
    // appears without a reset.
    if (row >= 0 && row < m_rows) emit dataChanged(index(row, 0), index(row, int(m_columns.size()) - 1));
}

db::Field *DataSetModel::fieldOf(const GridColumn *column) const
{
    db::DataSet *ds = dataSet();
    if (!ds || !ds->active() || !column || column->fieldName().isEmpty()) return nullptr;
    // Asked for at every cell painted or checked: looked up by name once per layout.
    if (column->m_foundIn != ds || column->m_foundLayout != ds->layoutId()) {
        // A failed lookup caches nullptr as well, so a missing field is not searched for again
        // until the dataset or its layoutId changes.
        column->m_found = ds->findField(column->fieldName());
        column->m_foundIn = ds;
        column->m_foundLayout = ds->layoutId();
    }
    return column->m_found;
}

db::Field *DataSetModel::field(int column) const { return fieldOf(this->column(column)); }

QVariant DataSetModel::value(int row, int column) const
{
    db::Field *f = field(column);
    if (!f || row < 0 || row >= m_rows) return {};
    // valueAt reads by index, so the dataset's current record stays where it is.
    return f->dataSet()->valueAt(row, f->index());
}

QString DataSetModel::displayText(int row, int column) const
{
    db::Field *f = field(column);
    if (!f || row < 0 || row >= m_rows) return {};
    const GridColumn *c = m_columns[column];
    // A column format, when set, overrides the field's display format.
    const QString &fmt = c->displayFormat().isEmpty() ? f->displayFormat : c->displayFormat();
    return f->format(f->dataSet()->valueAt(row, f->index()), fmt);
}

QString DataSetModel::editText(int row, int column) const
{
    db::Field *f = field(column);
    if (!f || row < 0 || row >= m_rows) return {};
    db::DataSet *ds = f->dataSet();
    // The current row's text comes from the field itself rather than from valueAt.
    if (row == ds->currentRow()) return f->text();
    const QVariant v = ds->valueAt(row, f->index());
    const db::FieldType t = f->dataType();
    // Numbers without an edit format are given as plain valueToString text, not through the
    // display format; other types use editFormat, falling back to displayFormat.
    if ((t == db::FieldType::Float || t == db::FieldType::Integer) && f->editFormat.isEmpty())
        return db::valueToString(v);
    return f->format(v, f->editFormat.isEmpty() ? f->displayFormat : f->editFormat);
}

bool DataSetModel::isChecked(int row, int column) const
{
    const GridColumn *c = this->column(column);
    db::Field *f = field(column);
    if (!c || !f) return false;
    const QVariant v = value(row, column);
    return Internal::valueMatches(v, db::valueToString(v), c->valueChecked());
}

bool DataSetModel::canModify(int column) const
{
    const GridColumn *c = this->column(column);
    db::Field *f = field(column);
    if (!c || !f || c->isReadOnly() || f->readOnly || f->isCalculated()) return false;
    db::DataSet *ds = f->dataSet();
    // A writable field still gives false unless the dataset is already editing, has cachedUpdates
    // or has an updateObject.
    return ds->isEditing() || ds->cachedUpdates || ds->updateObject;
}

bool DataSetModel::writeCell(int row, int column, const QVariant &value, bool checkState)
{
    if (!canModify(column) || row < 0 || row >= m_rows) return false;
    return guarded([&] {
        db::DataSet *ds = dataSet();
        // setRecNo counts from 1, so row 4 becomes record 5.
        if (ds->currentRow() != row) ds->setRecNo(row + 1);  // posts the row being left
        // A refused move leaves the dataset on another record; Abort stops the write so the value
        // cannot land there.
        if (ds->currentRow() != row) throw db::Abort();
        db::Field *f = field(column);
        const GridColumn *c = m_columns[column];
        ds->edit();
        if (checkState)
            f->setText(Internal::firstValue(value.toBool() ? c->valueChecked() : c->valueUnchecked()));
        else if (value.typeId() == QMetaType::QString)
            f->setText(value.toString());
        else
            f->setValue(value);
    });
}

bool DataSetModel::valid(const QModelIndex &index) const
{
    // Bounds are checked against m_rows, the count the views were given, not the dataset's current
    // count.
    return index.isValid() && index.model() == this && index.row() < m_rows && index.column() < m_columns.size();
}

int DataSetModel::rowCount(const QModelIndex &parent) const { return parent.isValid() ? 0 : m_rows; }

int DataSetModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_columns.size());
}

QVariant DataSetModel::data(const QModelIndex &index, int role) const
{
    if (!valid(index)) return {};
    db::DataSet *ds = dataSet();
    // Between a change of the dataset and its reset signal (controls disabled).
    if (!ds || !ds->active() || index.row() >= ds->recordCount()) return {};
    const GridColumn *c = m_columns[index.column()];
    // Checkbox columns show no text: state goes out through CheckStateRole, and EditRole gives a
    // bool.
    const bool check = c->editor() == EditorKind::CheckBox;
    switch (role) {
    case Qt::DisplayRole:
        return check ? QVariant() : QVariant(displayText(index.row(), index.column()));
    case Qt::EditRole:
        return check ? QVariant(isChecked(index.row(), index.column())) : QVariant(editText(index.row(), index.column()));
    case Qt::CheckStateRole:
        if (!check) return {};
        return isChecked(index.row(), index.column()) ? Qt::Checked : Qt::Unchecked;
    case Qt::TextAlignmentRole: {
        Qt::Alignment a = c->alignment();
        // Vertical centering is added when the column gives only a horizontal alignment.
        if (!(a & Qt::AlignVertical_Mask)) a |= Qt::AlignVCenter;
        return QVariant::fromValue(a);
    }
    case ValueRole:
        return value(index.row(), index.column());
    case FieldNameRole:
        return c->fieldName();
    default:
        return {};
    }
}

bool DataSetModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (!valid(index)) return false;
    if (role == Qt::CheckStateRole) {
        // Only Qt::Checked counts as on; PartiallyChecked writes the unchecked value.
        const bool on = value.toInt() == Qt::Checked;
        return writeCell(index.row(), index.column(), on, true);
    }
    if (role != Qt::EditRole) return false;
    if (m_columns[index.column()]->editor() == EditorKind::CheckBox)
        return writeCell(index.row(), index.column(), value.toBool(), true);
    return writeCell(index.row(), index.column(), value);
}

Qt::ItemFlags DataSetModel::flags(const QModelIndex &index) const
{
    if (!valid(index)) return Qt::NoItemFlags;
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    // Read-only cells stay enabled and selectable but are neither checkable nor editable.
    if (!canModify(index.column())) return f;
    if (m_columns[index.column()]->editor() == EditorKind::CheckBox) return f | Qt::ItemIsUserCheckable;
    return f | Qt::ItemIsEditable;
}

QVariant DataSetModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || section < 0 || section >= m_columns.size()) return {};
    const GridColumn *c = m_columns[section];
    switch (role) {
    case Qt::DisplayRole:
        // Falls back from the column caption to the field caption, then to the bare field name
        // when no field is found.
        if (!c->caption().isEmpty()) return c->caption();
        if (db::Field *f = field(section)) return f->caption();
        return c->fieldName();
    case Qt::TextAlignmentRole:
        return QVariant::fromValue(c->headerAlignment());
    default:
        return {};
    }
}

} // namespace ui
