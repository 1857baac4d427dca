/*
 * Holds the display and editing settings of one grid column and of one band, and tells the grid
 * when they change. Each setter stores its value and emits changed() for settings that need only a
 * repaint, or layoutChanged() for width and visibility. Caption, field name, width, visibility and
 * display format return early on an equal value; the other setters always emit. A column finds its
 * position through its parent GridView, or else through its DataSetModel, and gets its field from
 * that model.
 */
#include "GridColumn.h"

#include "DataSetModel.h"
#include "Grid.h"

#include <db/Field.h>

namespace ui {

GridColumn::GridColumn(QObject *parent) : QObject(parent) {}

void GridColumn::setCaption(const QString &caption)
{
    if (caption == m_caption) return;
    m_caption = caption;
    emit changed();
}

void GridColumn::setFieldName(const QString &name)
{
    if (name == m_fieldName) return;
    m_fieldName = name;
    // The cached field lookup was recorded for the old name, so its dataset is cleared with the
    // name change.
    m_foundIn = nullptr;
    emit changed();
}

void GridColumn::setWidth(int width)
{
    if (width == m_width) return;
    m_width = width;
    emit layoutChanged();
}

void GridColumn::setVisible(bool visible)
{
    if (visible == m_visible) return;
    m_visible = visible;
    emit layoutChanged();
}

Qt::Alignment GridColumn::alignment() const
{
    // Precedence is the value set here, then the bound field's alignment, then left; a
    // right-aligned numeric field shows right-aligned until setAlignment is called.
    if (m_alignment) return *m_alignment;
    if (db::Field *f = field()) return f->alignment;
    return Qt::AlignLeft;
}

void GridColumn::setAlignment(Qt::Alignment a)
{
    // Once set, the optional holds a value, so the field's own alignment is ignored from then on;
    // nothing here clears it again.
    m_alignment = a;
    emit changed();
}

void GridColumn::setHeaderAlignment(Qt::Alignment a)
{
    m_headerAlignment = a;
    emit changed();
}

void GridColumn::setDisplayFormat(const QString &format)
{
    if (format == m_displayFormat) return;
    m_displayFormat = format;
    emit changed();
}

void GridColumn::setReadOnly(bool on)
{
    m_readOnly = on;
    emit changed();
}

void GridColumn::setCheckBox(const QString &checked, const QString &unchecked)
{
    m_editor = EditorKind::CheckBox;
    m_checked = checked;
    m_unchecked = unchecked;
    emit changed();
}

void GridColumn::setComboBox(const QStringList &items)
{
    m_editor = EditorKind::ComboBox;
    m_items = items;
    emit changed();
}

void GridColumn::setTextEditor()
{
    m_editor = EditorKind::Text;
    emit changed();
}

void GridColumn::setSummary(SummaryKind kind, const QString &format, Qt::Alignment alignment)
{
    m_summary = kind;
    m_summaryFormat = format;
    m_footerAlignment = alignment;
    emit changed();
}

// Null when the parent is not a GridView, for example a column that still has no parent.
GridView *GridColumn::grid() const { return qobject_cast<GridView *>(parent()); }

int GridColumn::index() const
{
    // indexOf takes the list's non-const pointer type, hence the const_cast; it yields -1 when
    // this column is not in the list.
    if (GridView *g = grid()) return int(g->columns().indexOf(const_cast<GridColumn *>(this)));
    if (m_model) return int(m_model->columns().indexOf(const_cast<GridColumn *>(this)));
    return -1;
}

// Without a model there is no dataset to look in, so the result is null.
db::Field *GridColumn::field() const { return m_model ? m_model->fieldOf(this) : nullptr; }

// ------------------------------------------------------------------------------------

GridBand::GridBand(QObject *parent) : QObject(parent) {}

void GridBand::setCaption(const QString &caption)
{
    m_caption = caption;
    emit changed();
}

void GridBand::setVisible(bool visible)
{
    m_visible = visible;
    emit changed();
}

void GridBand::setAlignment(Qt::Alignment a)
{
    m_alignment = a;
    emit changed();
}

int GridBand::index() const
{
    auto *v = qobject_cast<GridBandedView *>(parent());
    // A band whose parent is not a banded view has index -1.
    return v ? int(v->bands().indexOf(const_cast<GridBand *>(this))) : -1;
}

} // namespace ui
