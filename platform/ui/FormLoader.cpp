/*
 * Binds the data-aware controls of a form or of a template copy to data sources, renames template
 * copies, and keeps anchored children at their designed right margins. Binding walks all
 * descendant widgets: grids are bound by their dataset name, lookup combos get a list source and
 * any DataControl gets a data source, which is either found or created under the form, or taken
 * from a caller's name table. setupAnchors must run once on the designed geometry before
 * applyAnchors can restore it after resizes.
 */
#include "FormLoader.h"

#include "DBControls.h"
#include "Grid.h"

#include <db/DataSet.h>
#include <db/Error.h>

namespace ui {

namespace {

// The dataset name is matched case-insensitively among all descendants.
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
    // Created once per dataset and owned by `owner`, so later calls for the same dataset reuse it.
    auto *s = new db::DataSource(owner);
    QString name = dataSet->objectName();
    // The prefix check ignores case, so q_Clientes also becomes DS_Clientes.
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
            // Grids are finished here and never bound again as a DataControl.
            continue;
        }
        // A lookup combo may also be a DataControl, so it can get both a list source and a data
        // source.
        if (auto *combo = qobject_cast<DBLookupComboBox *>(w); combo && !combo->listSetName().isEmpty())
            combo->setListSource(dataSourceFor(form, dataSetNamed(form, combo->listSetName(), combo)));
        if (auto *control = dynamic_cast<DataControl *>(w); control && !control->dataSetName().isEmpty())
            control->setDataSource(dataSourceFor(form, dataSetNamed(form, control->dataSetName(), w)));
    }
}

void bindDataControls(QWidget *root, const QHash<QString, db::DataSource *> &sources)
{
    auto source = [&](const QString &name, const QObject *control) {
        // Keys are expected in lower case, so the name is lowered before lookup.
        db::DataSource *s = sources.value(name.toLower());
        if (!s)
            throw db::DataSetError(QStringLiteral("%1: %2: dataset %3 não encontrado")
                                       .arg(root->objectName(), control->objectName(), name));
        return s;
    };
    for (QWidget *w : root->findChildren<QWidget *>()) {
        if (auto *grid = qobject_cast<GridView *>(w)) {
            if (!grid->dataSetName().isEmpty()) grid->setDataSource(source(grid->dataSetName(), grid));
            continue;
        }
        if (auto *combo = qobject_cast<DBLookupComboBox *>(w); combo && !combo->listSetName().isEmpty())
            combo->setListSource(source(combo->listSetName(), combo));
        if (auto *control = dynamic_cast<DataControl *>(w); control && !control->dataSetName().isEmpty())
            control->setDataSource(source(control->dataSetName(), w));
    }
}

void renameClone(QObject *root, const QString &suffix)
{
    // The children are collected before any rename, and the root is renamed last.
    const QList<QObject *> parts = root->findChildren<QObject *>();
    for (QObject *o : parts)
        if (const QString name = o->objectName(); !name.isEmpty() && !name.startsWith(QLatin1String("qt_")))
            o->setObjectName(name + suffix);
    root->setObjectName(root->objectName() + suffix);
}

namespace {

const char *const kAnchors = "anchors";
const char *const kRightMargin = "anchorRightMargin";

} // namespace

void setupAnchors(QWidget *root)
{
    for (QWidget *w : root->findChildren<QWidget *>())
        if (w->parentWidget() && w->property(kAnchors).isValid())
            w->setProperty(kRightMargin, w->parentWidget()->width() - w->geometry().right() - 1);
}

void applyAnchors(QWidget *root)
{
    // findChildren lists a parent before its children.
    for (QWidget *w : root->findChildren<QWidget *>()) {
        const QVariant margin = w->property(kRightMargin);
        if (!margin.isValid() || !w->parentWidget()) continue;
        // With the margin of 20 and the parent widened to 500, right is 480 and the right edge
        // goes to 479.
        const int right = w->parentWidget()->width() - margin.toInt();
        const QStringList sides = w->property(kAnchors).toString().split(QLatin1Char(','), Qt::SkipEmptyParts);
        QRect g = w->geometry();
        // "left" keeps the left edge and widens the child; otherwise it keeps its width and moves.
        if (sides.contains(QLatin1String("left"))) g.setRight(right - 1);
        else g.moveRight(right - 1);
        if (g != w->geometry()) w->setGeometry(g);
    }
}

} // namespace ui
