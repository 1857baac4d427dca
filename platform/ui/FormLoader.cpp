#include "FormLoader.h"

#include "DBControls.h"
#include "Grid.h"

#include <db/DataSet.h>
#include <db/Error.h>

namespace ui {

namespace {

db::DataSet *dataSetNamed(QWidget *form, const QString &name, const QObject *control)
{
    for (db::DataSet *ds : form->findChildren<db::DataSet *>())
        if (ds->objectName().compare(name, Qt::CaseInsensitive) == 0) return ds;
    throw db::DataSetError(QStringLiteral("%1: %2: dataset %3 não encontrado")
                               .arg(form->objectName(), control->objectName(), name));
}

} // namespace

db::DataSource *dataSourceFor(QObject *owner, db::DataSet *dataSet)
{
    for (db::DataSource *s : owner->findChildren<db::DataSource *>())
        if (s->dataSet() == dataSet) return s;
    auto *s = new db::DataSource(owner);
    QString name = dataSet->objectName();
    if (name.startsWith(QLatin1String("Q_"), Qt::CaseInsensitive)) name = name.mid(2);
    s->setObjectName(QStringLiteral("DS_") + name);
    s->setDataSet(dataSet);
    return s;
}

void bindDataControls(QWidget *form)
{
    for (QWidget *w : form->findChildren<QWidget *>()) {
        if (auto *grid = qobject_cast<GridView *>(w)) {
            if (!grid->dataSetName().isEmpty())
                grid->setDataSource(dataSourceFor(form, dataSetNamed(form, grid->dataSetName(), grid)));
            continue;
        }
        if (auto *combo = qobject_cast<DBLookupComboBox *>(w); combo && !combo->listSetName().isEmpty())
            combo->setListSource(dataSourceFor(form, dataSetNamed(form, combo->listSetName(), combo)));
        if (auto *control = dynamic_cast<DataControl *>(w); control && !control->dataSetName().isEmpty())
            control->setDataSource(dataSourceFor(form, dataSetNamed(form, control->dataSetName(), w)));
    }
}

} // namespace ui
