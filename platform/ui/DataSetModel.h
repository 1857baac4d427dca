#pragma once

#include "GridColumn.h"

#include <db/DataSet.h>

#include <QAbstractTableModel>
#include <QPointer>

namespace ui {

// A dataset as a table: one row per record, one column per grid column.
// Rows are read in place (the dataset does not move); writing a cell moves the
// dataset to its row (posting the row it leaves), puts it in edit state and
// sets the field. The row count changes only when the dataset says its layout
// changed, so views never see rows appear or vanish without a reset.
class DataSetModel : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Role {
        ValueRole = Qt::UserRole + 1,   // the field's value (QVariant, invalid for Null)
        FieldNameRole,
    };

    explicit DataSetModel(QObject *parent = nullptr);

    void setDataSource(db::DataSource *source);
    db::DataSource *dataSource() const { return m_source; }
    db::DataSet *dataSet() const;

    void setColumns(const QList<GridColumn *> &columns);
    const QList<GridColumn *> &columns() const { return m_columns; }
    GridColumn *column(int i) const { return i >= 0 && i < m_columns.size() ? m_columns[i] : nullptr; }
    db::Field *field(int column) const;
    db::Field *fieldOf(const GridColumn *column) const;

    QVariant value(int row, int column) const;
    QString displayText(int row, int column) const;
    QString editText(int row, int column) const;
    bool isChecked(int row, int column) const;
    bool canModify(int column) const;
    // Writes a cell as a user would (errors are reported, not thrown); false
    // when the value was not written.
    bool writeCell(int row, int column, const QVariant &value, bool checkState = false);

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    bool valid(const QModelIndex &index) const;
    void reset();
    void recordChanged();
    void watchColumn(GridColumn *c);

    QPointer<db::DataSource> m_source;
    QList<QMetaObject::Connection> m_links;
    QList<GridColumn *> m_columns;
    int m_rows = 0;
};

} // namespace ui
