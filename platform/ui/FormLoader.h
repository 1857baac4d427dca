#pragma once

#include <QHash>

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

// The same step for a part set up from a template (a participant panel): the
// dataset names the controls under `root` give are looked up in `sources`
// (keys in lower case), so copy k binds the names of the template to its own
// sources. Throws DataSetError naming the control for a name not there.
void bindDataControls(QWidget *root, const QHash<QString, db::DataSource *> &sources);

// Copy k of a template: `root` and every named object under it take `suffix`
// ("_3": pnlFornecedor_3, edtMoeda_3), so code finds each copy's parts by
// name. Qt's own parts (named "qt_...") keep their names.
void renameClone(QObject *root, const QString &suffix);

// Anchors of a layout without layouts, given in the .ui as the dynamic property
// "anchors" of a child: "right" keeps its distance to the parent's right edge,
// "left,right" its left edge and that distance (it widens with the parent).
// setupAnchors takes the distances as designed (call it right after setupUi);
// applyAnchors puts the anchored children under `root` back at them, parents
// before their children.
void setupAnchors(QWidget *root);
void applyAnchors(QWidget *root);

} // namespace ui
