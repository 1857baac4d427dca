/*
 * A dataset grid built on QTableView, with a DataSetModel for cells, a GridDelegate for in-place
 * editors, a GridFooter drawn over the bottom of the viewport for summaries and, in the banded
 * view, a BandHeader. setDataSource hands the source to the model, and the source's signals call
 * syncToDataSet, which moves the view's current index to the dataset's current row. User moves go
 * back the other way through currentChanged and setRecNo. Columns are GridColumn objects held in
 * m_columns; columnsChanged pushes them to the model, then applies visibility and widths, then
 * resyncs, and beginColumns/endColumns defer that work to a single pass. The banded view sorts the
 * columns by band before the base update runs.
 */
#include "Grid.h"

#include "GridParts.h"

#include <db/Error.h>
#include <db/Format.h>
#include <db/Types.h>

#include <QHeaderView>
#include <algorithm>
#include <utility>
#include <QLineEdit>
#include <QMouseEvent>
#include <QScrollBar>
#include <QTimer>

namespace ui {

namespace {

// Applied to the default header and to the band header, so both behave the same. Sections are not
// movable, so a header's logical index is also the column's position in m_columns. The last
// section does not stretch, so widths come only from the columns.
void setupHeader(QHeaderView *h)
{
    h->setSectionsClickable(true);
    h->setSectionsMovable(false);
    h->setHighlightSections(false);
    h->setStretchLastSection(false);
    h->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    QFont f = h->font();
    f.setWeight(QFont::DemiBold);
    h->setFont(f);
}

} // namespace

GridView::GridView(QWidget *parent)
    : QTableView(parent), m_model(new DataSetModel(this)), m_delegate(new Internal::GridDelegate(this)),
      m_footer(new Internal::GridFooter(this))
{
    setModel(m_model);
    setItemDelegate(m_delegate);
    setSelectionBehavior(SelectRows);
    setSelectionMode(SingleSelection);
    setEditTriggers(AnyKeyPressed | EditKeyPressed | SelectedClicked);
    setTabKeyNavigation(false);
    setAlternatingRowColors(false);
    setWordWrap(false);
    setVerticalScrollMode(ScrollPerPixel);
    setHorizontalScrollMode(ScrollPerPixel);
    verticalHeader()->hide();
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // Row height follows the font: a font 16 pixels high gives rows of 22 pixels.
    setRowHeight(fontMetrics().height() + 6);
    QPalette p = palette();
    p.setColor(QPalette::Base, Qt::white);
    setPalette(p);
    // Without mouse tracking, move events reach mouseMoveEvent only while a button is held, and
    // OnMouseMove would miss plain hovering.
    viewport()->setMouseTracking(true);
    // The footer stays hidden until setFooterVisible turns it on.
    m_footer->hide();

    setupHeader(horizontalHeader());
    connect(horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int logical) {
        // column() returns null for a section outside m_columns, so such clicks reach no handler.
        if (GridColumn *c = column(logical); c && OnColumnHeaderClick) guarded([&] { OnColumnHeaderClick(this, c); });
    });
    connect(horizontalHeader(), &QHeaderView::sectionResized, this, [this](int logical, int, int size) {
        // Sizes set by applyColumnLayout or applyAutoWidth are not written back. In auto-width
        // mode the stored widths are proportions, and writing pixels into them would change the
        // shares.
        if (!m_applyingLayout && !m_autoWidth)
            if (GridColumn *c = column(logical)) c->setWidth(size);
        m_footer->update();
    });
    // The footer is drawn against the horizontal scroll position, so it repaints on every scroll.
    connect(horizontalScrollBar(), &QScrollBar::valueChanged, m_footer, qOverload<>(&QWidget::update));
    // A model reset rebuilds the header sections, which loses hidden states and widths, so the
    // layout is applied again.
    connect(m_model, &QAbstractItemModel::modelReset, this, [this] {
        applyColumnLayout();
        m_footer->update();
    });
    connect(m_model, &QAbstractItemModel::dataChanged, m_footer, qOverload<>(&QWidget::update));

    // The two callbacks forward focus entering and leaving to OnEnter and OnExit when those are
    // set.
    new Internal::FocusWatcher(
        this, [this] { if (OnEnter) guarded([&] { OnEnter(this); }); },
        [this] { if (OnExit) guarded([&] { OnExit(this); }); });
}

GridView::~GridView()
{
    // Columns and bands are children, deleted after our members are gone: stop
    // listening to them first.
    for (QObject *child : children())
        if (qobject_cast<GridColumn *>(child) || qobject_cast<GridBand *>(child)) disconnect(child, nullptr, this, nullptr);
    // Empties the model's column list, so the model holds no pointers to GridColumns that are
    // about to be deleted as children.
    m_model->setColumns({});
}

void GridView::useBandHeader()
{
    // Acts only on a GridBandedView, and only once.
    auto *banded = qobject_cast<GridBandedView *>(this);
    if (!banded || m_bandHeader) return;
    m_bandHeader = new Internal::BandHeader(banded);
    setHorizontalHeader(m_bandHeader);
    setupHeader(m_bandHeader);
    // The constructor connected to the previous header, so the same two connections are made again
    // on the band header.
    connect(m_bandHeader, &QHeaderView::sectionClicked, this, [this](int logical) {
        if (GridColumn *c = column(logical); c && OnColumnHeaderClick) guarded([&] { OnColumnHeaderClick(this, c); });
    });
    connect(m_bandHeader, &QHeaderView::sectionResized, this, [this](int logical, int, int size) {
        if (!m_applyingLayout && !m_autoWidth)
            if (GridColumn *c = column(logical)) c->setWidth(size);
        m_footer->update();
    });
}

// --- data source ------------------------------------------------------------------------

void GridView::setDataSource(db::DataSource *source)
{
    // Drops the connections to the old source, so it can no longer move the grid.
    for (auto &c : m_links) disconnect(c);
    m_links.clear();
    m_source = source;
    m_model->setDataSource(source);  // first: the model resets before the view follows
    if (source) {
        // Forgetting the focused row makes focusedRowIs report a change even when the row number
        // is the same, with previous -1.
        m_links << connect(source, &db::DataSource::layoutReset, this, [this] {
            m_focusedRow = -1;
            syncToDataSet();
        });
        m_links << connect(source, &db::DataSource::dataChange, this, [this](db::Field *f) {
            // Only a change without a field resyncs; a change to a single field leaves the current
            // row as it is.
            if (!f) syncToDataSet();
        });
    }
    // Reset for the same reason, so OnFocusedRecordChanged fires for the new source.
    m_focusedRow = -1;
    syncToDataSet();
}

db::DataSet *GridView::dataSet() const { return m_source ? m_source->dataSet() : nullptr; }

// --- columns ----------------------------------------------------------------------------

GridColumn *GridView::newColumn(const QString &fieldName, const QString &caption, int width, const QString &objectName)
{
    // The column is parented to the grid but is not added to m_columns; the caller adds it and
    // calls columnsChanged.
    auto *c = new GridColumn(this);
    c->setObjectName(objectName);
    c->setFieldName(fieldName);
    c->setCaption(caption);
    if (width > 0) c->setWidth(width);
    connect(c, &GridColumn::layoutChanged, this, &GridView::applyColumnLayout);
    // A column deleted elsewhere leaves the list, so no dangling pointer stays in m_columns.
    connect(c, &QObject::destroyed, this, [this, c] { m_columns.removeAll(c); });
    return c;
}

void GridView::setColumnSpecs(const QStringList &specs)
{
    // Each column added below runs columnsChanged on its own, unless the caller wraps this call in
    // beginColumns/endColumns.
    clearColumns();
    m_columnSpecs = specs;
    for (const QString &spec : specs) {
        const QStringList parts = spec.split(QLatin1Char('|'));
        const QString fieldName = parts.value(0).trimmed();
        int width = 0;
        QString name;
        int band = -1;
        // Options are collected as lambdas because the column can be made only after name and band
        // are read. They run in spec order, so "align=right|summary=sum" gives a right-aligned
        // footer, while "summary=sum|align=right" takes the alignment the column had before.
        QList<std::function<void(GridColumn *)>> options;
        for (qsizetype i = 1; i < parts.size(); ++i) {
            const QString part = parts[i].trimmed();
            const QString key = part.section(QLatin1Char('='), 0, 0);
            const QString value = part.section(QLatin1Char('='), 1);
            bool numeric = false;
            // A number is taken as the width only in the first slot: "QTY|60" gives width 60,
            // while "QTY|name=q|60" treats 60 as an unknown option and warns.
            const int n = part.toInt(&numeric);
            if (numeric && i == 1) width = n;
            else if (key == QLatin1String("name")) name = value;
            else if (key == QLatin1String("band")) band = value.toInt();
            else if (key == QLatin1String("align")) {
                // Any value other than center or right, including an empty one, means left.
                const Qt::Alignment a = value == QLatin1String("center") ? Qt::AlignCenter
                    : value == QLatin1String("right")                    ? (Qt::AlignRight | Qt::AlignVCenter)
                                                                         : (Qt::AlignLeft | Qt::AlignVCenter);
                options << [a](GridColumn *c) { c->setAlignment(a); };
            } else if (key == QLatin1String("hidden")) options << [](GridColumn *c) { c->setVisible(false); };
            else if (key == QLatin1String("readonly")) options << [](GridColumn *c) { c->setReadOnly(true); };
            else if (key == QLatin1String("format")) options << [value](GridColumn *c) { c->setDisplayFormat(value); };
            else if (key == QLatin1String("check"))
                options << [value](GridColumn *c) {
                    // "check=Y,N" passes "Y" and "N"; with no comma the second text is empty.
                    c->setCheckBox(value.section(QLatin1Char(','), 0, 0), value.section(QLatin1Char(','), 1));
                };
            else if (key == QLatin1String("summary")) {
                // Any value other than "sum" counts.
                const SummaryKind kind = value == QLatin1String("sum") ? SummaryKind::Sum : SummaryKind::Count;
                // The footer lines up with the column.
                options << [kind](GridColumn *c) { c->setSummary(kind, QString(), c->alignment()); };
            } else
                qWarning("%s: unknown column option \"%s\"", qPrintable(objectName()), qPrintable(part));
        }
        // Virtual: the banded view places the column into band N; the base ignores the band.
        GridColumn *c = specColumn(fieldName, width, name, band);
        for (const auto &option : options) option(c);
    }
}

void GridView::setColumnCaptions(const QStringList &captions)
{
    // Captions are matched by position; extra captions are ignored and columns past the list keep
    // theirs.
    for (qsizetype i = 0; i < captions.size() && i < m_columns.size(); ++i) m_columns[i]->setCaption(captions[i]);
}

QStringList GridView::columnCaptions() const
{
    QStringList captions;
    for (const GridColumn *c : m_columns) captions << c->caption();
    return captions;
}

GridColumn *GridView::specColumn(const QString &fieldName, int width, const QString &objectName, int)
{
    return addColumn(fieldName, QString(), width, objectName);
}

GridColumn *GridView::addColumn(const QString &fieldName, const QString &caption, int width, const QString &objectName)
{
    GridColumn *c = newColumn(fieldName, caption, width, objectName);
    m_columns << c;
    columnsChanged();
    return c;
}

void GridView::removeColumn(GridColumn *column)
{
    // A column that is not in the grid is neither updated nor deleted.
    if (!m_columns.removeAll(column)) return;
    // The model lets go of the column before it is deleted, also inside a batch.
    const int batch = std::exchange(m_columnBatch, 0);
    columnsChanged();
    m_columnBatch = batch;
    delete column;
}

void GridView::clearColumns()
{
    // The list is copied before clearing, so the model lets go of all columns before any of them
    // is deleted.
    const QList<GridColumn *> old = m_columns;
    m_columns.clear();
    const int batch = std::exchange(m_columnBatch, 0);
    columnsChanged();
    m_columnBatch = batch;
    qDeleteAll(old);
}

// Only replaces the list; the caller must run columnsChanged afterwards.
void GridView::setColumnList(const QList<GridColumn *> &columns) { m_columns = columns; }

void GridView::endColumns()
{
    // An unmatched end is ignored, and only the outermost end flushes, and only if something was
    // deferred. begin, begin, add, end takes the depth from 2 to 1 and returns; the next end takes
    // it to 0 and updates once.
    if (m_columnBatch == 0 || --m_columnBatch > 0 || !m_columnsPending) return;
    m_columnsPending = false;
    columnsChanged();
}

void GridView::columnsChanged()
{
    if (m_columnBatch > 0) {
        m_columnsPending = true;
        return;
    }
    // The model goes first so the header has sections before they are hidden or sized. The resync
    // follows because the current column may have vanished.
    m_model->setColumns(m_columns);
    applyColumnLayout();
    syncToDataSet();
}

GridColumn *GridView::column(int index) const
{
    return index >= 0 && index < m_columns.size() ? m_columns[index] : nullptr;
}

GridColumn *GridView::columnByName(const QString &objectName) const
{
    for (GridColumn *c : m_columns)
        if (c->objectName() == objectName) return c;
    return nullptr;
}

GridColumn *GridView::columnByField(const QString &fieldName) const
{
    for (GridColumn *c : m_columns)
        if (c->fieldName().compare(fieldName, Qt::CaseInsensitive) == 0) return c;
    return nullptr;
}

void GridView::applyColumnLayout()
{
    // setColumnWidth and setColumnHidden emit header signals that lead back here and to the resize
    // handler; the flag stops both.
    if (m_applyingLayout) return;
    if (m_columnBatch > 0) {
        m_columnsPending = true;
        return;
    }
    m_applyingLayout = true;
    for (int i = 0; i < m_columns.size(); ++i) {
        const GridColumn *c = m_columns[i];
        // A column is hidden when it is invisible itself or when its band is invisible.
        setColumnHidden(i, !c->isVisible() || (c->band() && !c->band()->isVisible()));
        if (!m_autoWidth) setColumnWidth(i, c->width());
    }
    m_applyingLayout = false;
    // Runs after the flag is cleared, because applyAutoWidth refuses to start while the flag is
    // set.
    if (m_autoWidth) applyAutoWidth();
    m_footer->update();
    if (m_bandHeader) m_bandHeader->viewport()->update();
}

void GridView::applyAutoWidth()
{
    if (m_applyingLayout) return;
    QList<int> shown;
    int total = 0;
    for (int i = 0; i < m_columns.size(); ++i)
        if (!isColumnHidden(i)) {
            shown << i;
            // A zero or negative width counts as 1, so no visible column gets a zero share.
            total += qMax(1, m_columns[i]->width());
        }
    const int avail = viewport()->width();
    if (shown.isEmpty() || avail <= 0) return;
    m_applyingLayout = true;
    int used = 0;
    for (int k = 0; k < shown.size(); ++k) {
        const int i = shown[k];
        // Widths 100, 50 and 50 on a 400-pixel viewport give total 200, so the first is
        // 100*400/200 = 200 and the second 100. The last takes the rest, 400-300 = 100, which
        // absorbs integer truncation.
        const int w = k == shown.size() - 1 ? avail - used : qMax(1, m_columns[i]->width()) * avail / total;
        // 8 matches the minimum section size set by setColumnAutoWidth.
        horizontalHeader()->resizeSection(i, qMax(8, w));
        used += w;
    }
    m_applyingLayout = false;
}

// --- rows and cells -------------------------------------------------------------------------

int GridView::rowCount() const { return m_model->rowCount(); }

int GridView::focusedRow() const
{
    db::DataSet *ds = dataSet();
    // Read from the dataset rather than the view; -1 with no dataset or an inactive one.
    return ds && ds->active() ? ds->currentRow() : -1;
}

void GridView::setFocusedRow(int row)
{
    // Record numbers start at 1: row 0 is record 1.
    if (db::DataSet *ds = dataSet(); ds && ds->active()) ds->setRecNo(row + 1);
}

GridColumn *GridView::focusedColumn() const { return column(currentIndex().column()); }

void GridView::setFocusedColumn(GridColumn *c)
{
    const int i = int(m_columns.indexOf(c));
    // Keeps the row. Without a current index it uses the dataset's row, and it does nothing for a
    // column that is not in the grid or when there is no row.
    const int row = currentIndex().isValid() ? currentIndex().row() : focusedRow();
    if (i < 0 || row < 0) return;
    setCurrentIndex(m_model->index(row, i));
}

QVariant GridView::value(int row, const GridColumn *c) const
{
    return m_model->value(row, int(m_columns.indexOf(const_cast<GridColumn *>(c))));
}

QString GridView::displayText(int row, const GridColumn *c) const
{
    return m_model->displayText(row, int(m_columns.indexOf(const_cast<GridColumn *>(c))));
}

// Adds the viewport's offset inside the grid (header and frame), so handlers get grid coordinates.
QPoint GridView::toGrid(const QPoint &viewportPos) const { return viewportPos + viewport()->geometry().topLeft(); }

GridHit GridView::hitTest(const QPoint &pos) const
{
    GridHit hit;
    // The footer is tested first because it lies over the bottom of the viewport. Its x is taken
    // off, since header sections are measured from the viewport's left edge.
    if (m_footer->isVisible() && m_footer->geometry().contains(pos)) {
        hit.kind = GridHit::Footer;
        hit.column = column(horizontalHeader()->logicalIndexAt(pos.x() - m_footer->x()));
        return hit;
    }
    QHeaderView *h = horizontalHeader();
    if (h->isVisible() && h->geometry().contains(pos)) {
        const QPoint hp = pos - h->geometry().topLeft();
        // In the band header the strip above bandHeight holds the bands; the rest holds the column
        // captions.
        if (m_bandHeader && hp.y() < m_bandHeader->bandHeight()) {
            hit.kind = GridHit::Band;
            hit.band = m_bandHeader->bandAt(hp.x());
        } else {
            hit.kind = GridHit::Header;
            hit.column = column(h->logicalIndexAt(hp.x()));
        }
        return hit;
    }
    const QRect vp = viewport()->geometry();
    if (vp.contains(pos)) {
        const QModelIndex idx = indexAt(pos - vp.topLeft());
        if (idx.isValid()) {
            hit.kind = GridHit::Cell;
            hit.row = idx.row();
            hit.column = column(idx.column());
        }
    }
    return hit;
}

QRect GridView::cellRect(int row, const GridColumn *c) const
{
    const QModelIndex idx = m_model->index(row, int(m_columns.indexOf(const_cast<GridColumn *>(c))));
    // A column that is not in the grid, or a row the model has no index for, gives an empty rect.
    if (!idx.isValid()) return {};
    return visualRect(idx).translated(viewport()->geometry().topLeft());
}

void GridView::refresh()
{
    viewport()->update();
    m_footer->update();
}

QString GridView::footerText(const GridColumn *c) const
{
    // Only columns with a summary kind get footer text.
    if (!c || c->summary() == SummaryKind::None) return {};
    const int col = int(m_columns.indexOf(const_cast<GridColumn *>(c)));
    db::Field *f = m_model->field(col);
    if (!f) return {};
    int n = 0;
    // Summed exactly; a sum past what a decimal holds falls back to binary floating point.
    db::Decimal sum;
    // The double is always accumulated alongside the decimal, so it is ready when the exact sum
    // gives up: a value toDecimal cannot convert, or an addition that throws DataSetError.
    double sumDouble = 0;
    bool exact = true;
    for (int r = 0; r < m_model->rowCount(); ++r) {
        const QVariant v = m_model->value(r, col);
        // Null values are skipped, so Count counts non-null values: five rows with one null give
        // "4".
        if (db::isNull(v)) continue;
        ++n;
        if (c->summary() != SummaryKind::Sum) continue;
        sumDouble += v.toDouble();
        if (!exact) continue;
        const std::optional<db::Decimal> d = db::toDecimal(v);
        try {
            if (d) sum += *d;
            else exact = false;
        } catch (const db::DataSetError &) {
            exact = false;
        }
    }
    if (c->summary() == SummaryKind::Count)
        return c->summaryFormat().isEmpty() ? QString::number(n) : db::formatFloat(c->summaryFormat(), n);
    // Format precedence: the summary format, then the column's display format, then the field's.
    const QString fmt = !c->summaryFormat().isEmpty() ? c->summaryFormat()
                      : !c->displayFormat().isEmpty() ? c->displayFormat() : f->displayFormat;
    if (!exact) return fmt.isEmpty() ? db::valueToString(sumDouble) : db::formatFloat(fmt, sumDouble);
    return fmt.isEmpty() ? db::valueToString(QVariant::fromValue(sum)) : db::formatDecimal(fmt, sum);
}

// --- options -------------------------------------------------------------------------------

void GridView::setReadOnly(bool on)
{
    m_readOnly = on;
    // An open editor is closed with its edits reverted, so the half-typed value is not written.
    if (on && state() == EditingState && m_delegate->editor()) closeEditor(m_delegate->editor(), QAbstractItemDelegate::RevertModelCache);
}

void GridView::setMultiSelect(bool on)
{
    m_multiSelect = on;
    // ExtendedSelection gives the Ctrl/Shift selection described in the header.
    setSelectionMode(on ? ExtendedSelection : SingleSelection);
}

QList<int> GridView::selectedRows() const
{
    // Without multi-select this is the last row reported by focusedRowIs, not what the selection
    // model holds.
    if (!m_multiSelect) return m_focusedRow >= 0 ? QList<int>{m_focusedRow} : QList<int>{};
    QList<int> rows;
    for (const QModelIndex &i : selectionModel()->selectedRows()) rows << i.row();
    // Sorting gives ascending order, and unique drops any row listed twice.
    std::sort(rows.begin(), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    return rows;
}

void GridView::setRowHeight(int pixels)
{
    // The minimum is lowered first, so a height below the current minimum is not held up at it.
    verticalHeader()->setMinimumSectionSize(qMin(pixels, verticalHeader()->minimumSectionSize()));
    verticalHeader()->setDefaultSectionSize(pixels);
}

int GridView::rowHeight() const { return verticalHeader()->defaultSectionSize(); }

void GridView::setColumnAutoWidth(bool on)
{
    m_autoWidth = on;
    // The columns share the visible width: narrow ones may go below the
    // header's usual minimum, and there is nothing to scroll sideways.
    horizontalHeader()->setMinimumSectionSize(on ? 8 : -1);
    setHorizontalScrollBarPolicy(on ? Qt::ScrollBarAlwaysOff : Qt::ScrollBarAsNeeded);
    applyColumnLayout();
}

void GridView::setFooterVisible(bool on)
{
    m_footerVisible = on;
    // updateGeometries must run again to place the footer and to extend the scroll range under it.
    m_footer->setVisible(on);
    updateGeometries();
}

void GridView::setContentStyle(const std::optional<CellStyle> &style)
{
    m_contentStyle = style;
    // Only the viewport repaints; the footer does not use this style.
    viewport()->update();
}

// --- callbacks used by the parts --------------------------------------------------------

bool GridView::allowEditing(int col)
{
    GridColumn *c = column(col);
    // The checks run in order: the grid read-only, no such column, the model refusing the column.
    // Then OnEditing can veto through allow, and when guarded reports failure the edit is refused.
    if (m_readOnly || !c || !m_model->canModify(col)) return false;
    bool allow = true;
    if (OnEditing && !guarded([&] { OnEditing(this, c, allow); })) return false;
    return allow;
}

void GridView::reportPaintError()
{
    // A handler failing while painting would fail again at every repaint: tell once, later.
    const std::exception_ptr e = std::current_exception();
    if (m_paintErrorShown) return;
    m_paintErrorShown = true;
    // Deferred so the report runs outside the paint event.
    QTimer::singleShot(0, this, [e] { reportException(e); });
}

CellStyle GridView::styleFor(int row, GridColumn *c, const CellStyle &base)
{
    CellStyle s = base;
    // Each layer overrides only the colors it sets, and bold can only be turned on. For a white
    // base, a content style with red text and a handler giving a yellow background, the cell is
    // yellow with red text.
    auto apply = [&s](const CellStyle &x) {
        if (x.background.isValid()) s.background = x.background;
        if (x.textColor.isValid()) s.textColor = x.textColor;
        if (x.bold) s.bold = true;
    };
    if (m_contentStyle) apply(*m_contentStyle);
    if (OnGetContentStyle) {
        try {
            if (auto r = OnGetContentStyle(this, row, c)) apply(*r);
        } catch (...) {
            reportPaintError();
        }
    }
    return s;
}

void GridView::customDraw(CustomDrawCell &cell)
{
    try {
        // The column's handler draws first; the grid's handler runs only if the column's left done
        // unset.
        if (cell.column && cell.column->OnCustomDrawCell) cell.column->OnCustomDrawCell(this, cell);
        if (!cell.done && OnCustomDrawCell) OnCustomDrawCell(this, cell);
    } catch (...) {
        reportPaintError();
    }
}

// --- current record ----------------------------------------------------------------------

void GridView::syncToDataSet()
{
    db::DataSet *ds = dataSet();
    int row = ds && ds->active() ? ds->currentRow() : -1;
    // A dataset row past the model's rows is treated as no row.
    if (row >= m_model->rowCount()) row = -1;
    // m_syncing tells currentChanged not to push this move back into the dataset.
    m_syncing = true;
    if (row < 0) {
        if (currentIndex().isValid()) selectionModel()->clear();
    } else {
        int col = currentIndex().isValid() ? currentIndex().column() : -1;
        // Keeps the current column if it is still visible, or else takes the first visible one;
        // with no visible column nothing is selected.
        if (col < 0 || isColumnHidden(col))
            for (int i = 0; i < m_columns.size(); ++i)
                if (!isColumnHidden(i)) { col = i; break; }
        if (col >= 0) {
            const QModelIndex idx = m_model->index(row, col);
            if (m_multiSelect) {
                // The user's selection stays; only the focus follows the dataset.
                if (idx != currentIndex()) selectionModel()->setCurrentIndex(idx, QItemSelectionModel::NoUpdate);
            } else if (idx != currentIndex() || !selectionModel()->isRowSelected(row, {}))
                selectionModel()->setCurrentIndex(idx, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
            if (isVisible()) scrollTo(idx);
        }
    }
    m_syncing = false;
    focusedRowIs(row);
}

void GridView::focusedRowIs(int row)
{
    // OnFocusedRecordChanged fires only when the row really changes.
    if (row == m_focusedRow) return;
    const int previous = m_focusedRow;
    m_focusedRow = row;
    if (OnFocusedRecordChanged) guarded([&] { OnFocusedRecordChanged(this, previous, row); });
}

void GridView::currentChanged(const QModelIndex &current, const QModelIndex &previous)
{
    // Moves made by syncToDataSet only update the view.
    if (m_syncing) {
        QTableView::currentChanged(current, previous);
        return;
    }
    // Leaving a cell writes its editor; a value that does not convert keeps the editor where it is.
    if (QWidget *ed = m_delegate->editor(); ed && previous.isValid() && m_delegate->editorIndex() == previous) {
        // m_refused stays set within one input event, so an editor whose focus-out commit was just
        // refused is not committed twice.
        if (!m_refused) commitData(ed);  // unless its focus-out just tried and failed
        if (m_refused) {
            // Cleared so a later closeEditor on this editor is not swallowed; here the editor is
            // kept by putting the index back instead.
            m_keptEditor = nullptr;
            // The index is restored under m_syncing, so the restore itself does not reach the
            // dataset.
            m_syncing = true;
            selectionModel()->setCurrentIndex(previous, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
            m_syncing = false;
            ed->setFocus();
            return;
        }
        closeEditor(ed, QAbstractItemDelegate::NoHint);
    }
    QTableView::currentChanged(current, previous);
    // Moving between cells of the same row does not touch the dataset.
    if (!current.isValid() || (previous.isValid() && current.row() == previous.row())) return;
    db::DataSet *ds = dataSet();
    if (!ds || !ds->active()) return;
    if (ds->currentRow() != current.row()) guarded([&] { ds->setRecNo(current.row() + 1); });  // posts the row left
    // The dataset may refuse to move, for example when posting the row it leaves fails; the view
    // then follows the dataset's row instead.
    if (ds->currentRow() != current.row()) {
        syncToDataSet();
        return;
    }
    focusedRowIs(current.row());
}

void GridView::commitData(QWidget *editor)
{
    // The flag is cleared before the base commit and read after it, so only a refusal during this
    // commit counts.
    m_commitFailed = false;
    QTableView::commitData(editor);
    if (m_commitFailed) {
        m_refused = true;
        m_keptEditor = editor;
    }
}

void GridView::closeEditor(QWidget *editor, QAbstractItemDelegate::EndEditHint hint)
{
    // A refused editor stays open: it gets focus back and, for a line edit, all its text is
    // selected for correction.
    if (editor && editor == m_keptEditor) {
        m_keptEditor = nullptr;
        editor->setFocus();
        if (auto *le = qobject_cast<QLineEdit *>(editor)) le->selectAll();
        return;
    }
    QTableView::closeEditor(editor, hint);
    if (editor == m_delegate->editor()) m_delegate->forgetEditor();
}

bool GridView::edit(const QModelIndex &index, EditTrigger trigger, QEvent *event)
{
    // Read-only blocks every valid cell; an invalid index still goes to the base.
    if (m_readOnly && index.isValid()) return false;
    return QTableView::edit(index, trigger, event);
}

// --- keyboard and mouse -----------------------------------------------------------------------

bool GridView::moveEnter()
{
    const QModelIndex cur = currentIndex();
    if (!cur.isValid()) return false;
    QList<int> shown;
    // Columns are walked in visual order, skipping hidden ones.
    for (int v = 0; v < horizontalHeader()->count(); ++v) {
        const int logical = horizontalHeader()->logicalIndex(v);
        if (!isColumnHidden(logical)) shown << logical;
    }
    int pos = int(shown.indexOf(cur.column()));
    if (pos < 0 || shown.isEmpty()) return false;
    int row = cur.row();
    // With visible columns 0, 2 and 3 and the cursor on column 3 of row 4, pos becomes 3 and wraps
    // to column 0. NextCell goes to row 5 if it exists; NextColumn stays on row 4.
    if (++pos >= shown.size()) {
        pos = 0;
        if (m_enterMove == EnterMove::NextCell && row + 1 < m_model->rowCount()) ++row;
    }
    setCurrentIndex(m_model->index(row, shown[pos]));
    return true;
}

bool GridView::event(QEvent *e)
{
    // Esc on a row in edit drops the row's changes, before any window shortcut closes the window.
    if (e->type() == QEvent::ShortcutOverride) {
        auto *k = static_cast<QKeyEvent *>(e);
        db::DataSet *ds = dataSet();
        if (k->key() == Qt::Key_Escape && k->modifiers() == Qt::NoModifier && ds && ds->isEditing()) {
            // Accepting the override stops the shortcut, so Esc arrives as a key press and
            // keyPressEvent cancels the edit.
            e->accept();
            return true;
        }
    }
    return QTableView::event(e);
}

void GridView::keyPressEvent(QKeyEvent *e)
{
    // Each key press starts with no refusal.
    m_refused = false;
    if (OnKeyDown) {
        int key = e->key();
        const Qt::KeyboardModifiers mods = e->modifiers();
        // The handler gets key by reference; setting it to 0 consumes the key.
        guarded([&] { OnKeyDown(this, key, mods); });
        if (key == 0) { e->accept(); return; }
    }
    if (OnKeyPress && e->text().size() == 1 && !(e->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
        QChar key = e->text().at(0);
        guarded([&] { OnKeyPress(this, key); });
        // A single-character key without Ctrl or Alt; setting the character to null consumes it.
        if (key.isNull()) { e->accept(); return; }
    }
    db::DataSet *ds = dataSet();
    switch (e->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (m_enterMove != EnterMove::None && !(e->modifiers() & Qt::AltModifier) && moveEnter()) {
            e->accept();
            return;
        }
        break;
    case Qt::Key_Down:
        // On an empty active dataset focusedRow is -1 and rowCount()-1 is -1 too, so Down appends
        // the first row.
        if (m_allowInsert && !m_readOnly && ds && ds->active() && e->modifiers() == Qt::NoModifier
            && focusedRow() == m_model->rowCount() - 1) {
            guarded([&] { ds->append(); });
            e->accept();
            return;
        }
        break;
    case Qt::Key_Escape:
        if (e->modifiers() == Qt::NoModifier && ds && ds->isEditing()) {
            guarded([&] { ds->cancel(); });
            e->accept();
            return;
        }
        break;
    case Qt::Key_Insert:
        if (e->modifiers() == Qt::NoModifier) {
            if (m_allowInsert && !m_readOnly && ds && ds->active()) {
                guarded([&] { ds->insert(); });
                e->accept();
            } else {
                // Ignored so Insert can travel on to the parent.
                e->ignore();
            }
            return;
        }
        break;
    default:
        break;
    }
    QTableView::keyPressEvent(e);
    // The base move may have gone to a row the dataset refused; the view goes back to the
    // dataset's row.
    if (currentIndex().isValid() && currentIndex().row() != focusedRow()) syncToDataSet();
}

void GridView::mousePressEvent(QMouseEvent *e)
{
    m_refused = false;
    QTableView::mousePressEvent(e);
    // A row the dataset refused to leave for: show the selection where the dataset is.
    if (currentIndex().isValid() && currentIndex().row() != focusedRow()) syncToDataSet();
    if (OnMouseDown)
        guarded([&] { OnMouseDown(this, e->button(), e->modifiers(), toGrid(e->position().toPoint())); });
}

void GridView::mouseReleaseEvent(QMouseEvent *e)
{
    QTableView::mouseReleaseEvent(e);
    if (OnMouseUp) guarded([&] { OnMouseUp(this, e->button(), e->modifiers(), toGrid(e->position().toPoint())); });
    // OnClick fires only for a left release on a cell.
    if (OnClick && e->button() == Qt::LeftButton && indexAt(e->position().toPoint()).isValid())
        guarded([&] { OnClick(this); });
}

void GridView::mouseMoveEvent(QMouseEvent *e)
{
    QTableView::mouseMoveEvent(e);
    if (OnMouseMove) guarded([&] { OnMouseMove(this, e->modifiers(), toGrid(e->position().toPoint())); });
}

void GridView::mouseDoubleClickEvent(QMouseEvent *e)
{
    QTableView::mouseDoubleClickEvent(e);
    if (OnDblClick && e->button() == Qt::LeftButton) guarded([&] { OnDblClick(this); });
}

// --- geometry -------------------------------------------------------------------------------

void GridView::updateGeometries()
{
    QTableView::updateGeometries();
    if (!m_footerVisible) return;
    // The footer lies over the bottom of the cells: let the last rows scroll above it.
    const QRect vp = viewport()->geometry();
    const int h = m_footer->sizeHint().height();
    // The footer covers the bottom of the viewport.
    m_footer->setGeometry(vp.left(), vp.bottom() - h + 1, vp.width(), h);
    m_footer->raise();
    QScrollBar *vs = verticalScrollBar();
    // The range grows by the footer height: 500 pixels of rows, a 20-pixel footer and a 300-pixel
    // viewport give a maximum of 220 and a page step of 280.
    vs->setRange(0, qMax(0, verticalHeader()->length() + h - vp.height()));
    vs->setPageStep(qMax(1, vp.height() - h));
}

void GridView::resizeEvent(QResizeEvent *e)
{
    QTableView::resizeEvent(e);
    // Shares depend on the viewport width, so they are recomputed on resize.
    if (m_autoWidth) applyAutoWidth();
}

// --- the concrete grids --------------------------------------------------------------------------

DBGrid::DBGrid(QWidget *parent) : GridView(parent) { setEnterMove(EnterMove::NextColumn); }

GridTableView::GridTableView(QWidget *parent) : GridView(parent) {}

// The band header is installed at construction.
GridBandedView::GridBandedView(QWidget *parent) : GridView(parent) { useBandHeader(); }

GridBand *GridBandedView::addBand(const QString &caption, const QString &objectName)
{
    auto *b = new GridBand(this);
    b->setObjectName(objectName);
    b->setCaption(caption);
    m_bands << b;
    connect(b, &GridBand::changed, this, [this] {
        // order runs first because the base columnsChanged does not sort by band.
        order();
        GridView::columnsChanged();
    });
    // A deleted band leaves the list; order later moves its columns to the last band.
    connect(b, &QObject::destroyed, this, [this, b] { m_bands.removeAll(b); });
    return b;
}

GridColumn *GridBandedView::addColumn(GridBand *band, const QString &fieldName, const QString &caption, int width,
                                      const QString &objectName)
{
    GridColumn *c = newColumn(fieldName, caption, width, objectName);
    // A null band is allowed; order assigns the last band and makes one when there are none.
    c->m_band = band;
    QList<GridColumn *> list = columns();
    list << c;
    setColumnList(list);
    // Virtual, so the new column is sorted into its band before the model sees it.
    columnsChanged();
    return c;
}

void GridBandedView::setColumnBand(GridColumn *column, GridBand *band)
{
    column->m_band = band;
    columnsChanged();
}

void GridBandedView::setBandCaptions(const QStringList &captions)
{
    while (m_bands.size() < captions.size()) addBand(QString());
    for (qsizetype i = 0; i < captions.size(); ++i) m_bands[i]->setCaption(captions[i]);
}

QStringList GridBandedView::bandCaptions() const
{
    QStringList captions;
    for (const GridBand *b : m_bands) captions << b->caption();
    return captions;
}

GridColumn *GridBandedView::specColumn(const QString &fieldName, int width, const QString &objectName, int band)
{
    // A column with no band goes through the base addColumn, whose columnsChanged call puts it
    // into the last band.
    if (band < 0) return GridView::addColumn(fieldName, QString(), width, objectName);
    while (m_bands.size() <= band) addBand(QString());
    return addColumn(m_bands[band], fieldName, QString(), width, objectName);
}

void GridBandedView::order()
{
    QList<GridColumn *> list = columns();
    for (GridColumn *c : list)
        if (!c->m_band || !m_bands.contains(c->m_band)) {
            if (m_bands.isEmpty()) addBand(QString());
            c->m_band = m_bands.last();
        }
    // The stable sort keeps the order within a band: with bands A and B and columns x(B), y(A),
    // z(B), the result is y, x, z.
    std::stable_sort(list.begin(), list.end(), [this](GridColumn *a, GridColumn *b) {
        return m_bands.indexOf(a->m_band) < m_bands.indexOf(b->m_band);
    });
    setColumnList(list);
}

void GridBandedView::columnsChanged()
{
    order();
    GridView::columnsChanged();
}

} // namespace ui
