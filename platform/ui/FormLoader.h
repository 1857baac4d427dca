#pragma once

class QObject;
class QWidget;
class QString;
namespace db { class DataSet; class DataSource; }

namespace ui {

// The one step after a form's setupUi: every data-aware control and grid that
// names a dataset (its dataSetName, a lookup combo's listSetName) is bound to a
// data source over the dataset of that name among `form`'s children. Throws
// DataSetError naming the control when the form has no such dataset.
void bindDataControls(QWidget *form);

// The data source over `dataSet` among `owner`'s children; when there is none,
// one is made and named after the dataset (Q_Historico: DS_Historico).
db::DataSource *dataSourceFor(QObject *owner, db::DataSet *dataSet);

} // namespace ui
