#pragma once

#include "FieldLink.h"

namespace ui {

// What every data-aware control shares: its link to one field of a data source
// and, for controls laid out in Qt Designer, the name of the dataset the form's
// loader binds it to (bindDataControls).
class DataControl {
public:
    void setDataSource(db::DataSource *source) { m_link.setDataSource(source); }
    db::DataSource *dataSource() const { return m_link.dataSource(); }
    void setDataField(const QString &name) { m_link.setFieldName(name); }
    const QString &dataField() const { return m_link.fieldName(); }
    db::Field *field() const { return m_link.field(); }
    void setDataSetName(const QString &name) { m_dataSetName = name; }
    const QString &dataSetName() const { return m_dataSetName; }

protected:
    explicit DataControl(QWidget *control) : m_link(control) {}
    ~DataControl() = default;

    Internal::FieldLink m_link;

private:
    QString m_dataSetName;
};

} // namespace ui

