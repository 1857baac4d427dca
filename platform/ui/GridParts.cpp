/*
 * Draws, edits and decorates cells for GridView. The delegate builds a CustomDrawCell from the
 * style option and the view's styleFor, lets the view's customDraw change it or paint it, then
 * draws the outcome; check box columns get a centred indicator instead of text. Editors are a
 * combo box or a line edit, and the open one is remembered with its index; check cells toggle in
 * editorEvent instead. The footer draws one summary per visible header section, and the band
 * header reserves a strip above the column captions for the bands.
 */
#include "GridParts.h"

#include "Grid.h"

#include <db/Field.h>

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>

namespace ui::Internal {

// --- GridDelegate -------------------------------------------------------------------

GridDelegate::GridDelegate(GridView *view) : QStyledItemDelegate(view), m_view(view) {}

// The same centred rectangle is used to draw the indicator and to hit-test clicks in editorEvent,
// so the clickable area matches the drawn box.
QRect GridDelegate::checkRect(const QStyleOptionViewItem &option) const
{
    QStyle *style = m_view->style();
    const int w = style->pixelMetric(QStyle::PM_IndicatorWidth, &option, m_view);
    const int h = style->pixelMetric(QStyle::PM_IndicatorHeight, &option, m_view);
    return QStyle::alignedRect(option.direction, Qt::AlignCenter, QSize(w, h), option.rect);
}

void GridDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    QStyleOptionViewItem opt = option;
    initStyleOption(&opt, index);
    GridColumn *col = m_view->column(index.column());

    CustomDrawCell cell;
    cell.painter = painter;
    cell.rect = opt.rect;
    cell.row = index.row();
    cell.column = col;
    cell.text = opt.text;
    cell.selected = opt.state & QStyle::State_Selected;
    // The palette's base and text colours, not bold, are the defaults that styleFor may replace
    // for this row and column.
    const CellStyle style = m_view->styleFor(index.row(), col,
                                             CellStyle{opt.palette.color(QPalette::Base), opt.palette.color(QPalette::Text), false});
    cell.background = style.background;
    cell.textColor = style.textColor;
    cell.font = opt.font;
    if (style.bold) cell.font.setBold(true);
    cell.alignment = opt.displayAlignment;
    // Saving and restoring the painter keeps any pen, brush or clip the handler sets from leaking
    // into the default drawing below.
    painter->save();
    m_view->customDraw(cell);
    painter->restore();
    // The handler painted the cell itself, so nothing more is drawn.
    if (cell.done) return;

    opt.text = cell.text;
    opt.font = cell.font;
    // Metrics follow the possibly changed font so eliding and measuring match what is drawn.
    opt.fontMetrics = QFontMetrics(cell.font);
    opt.displayAlignment = cell.alignment;
    opt.backgroundBrush = cell.background;
    opt.palette.setColor(QPalette::Text, cell.textColor);
    QStyle *st = m_view->style();
    if (col && col->editor() == EditorKind::CheckBox) {
        // The state is read before the indicator feature is cleared; the item is then drawn with
        // no text and no indicator, so only background and selection appear.
        const Qt::CheckState state = opt.checkState;
        opt.features &= ~QStyleOptionViewItem::HasCheckIndicator;
        opt.text.clear();
        st->drawControl(QStyle::CE_ItemViewItem, &opt, painter, m_view);
        QStyleOptionViewItem box = opt;
        box.rect = checkRect(opt);
        // Focus is dropped from the box so no focus frame surrounds the small indicator.
        box.state &= ~QStyle::State_HasFocus;
        // Any state other than Checked, including partially checked, draws as off.
        box.state |= state == Qt::Checked ? QStyle::State_On : QStyle::State_Off;
        st->drawPrimitive(QStyle::PE_IndicatorItemViewItemCheck, &box, painter, m_view);
        return;
    }
    st->drawControl(QStyle::CE_ItemViewItem, &opt, painter, m_view);
}

QWidget *GridDelegate::createEditor(QWidget *parent, const QStyleOptionViewItem &, const QModelIndex &index) const
{
    GridColumn *col = m_view->column(index.column());
    // Returning null opens no editor: check cells toggle through editorEvent, and cells the view
    // forbids stay read-only.
    if (!col || col->editor() == EditorKind::CheckBox || !m_view->allowEditing(index.column())) return nullptr;
    QWidget *w = nullptr;
    if (col->editor() == EditorKind::ComboBox) {
        auto *cb = new QComboBox(parent);
        cb->addItems(col->comboItems());
        w = cb;
    } else {
        auto *le = new QLineEdit(parent);
        le->setFrame(false);
        le->setAlignment(col->alignment());
        db::Field *f = col->field();
        // Only string fields with a positive size limit the typed length.
        if (f && f->dataType() == db::FieldType::String && f->size > 0) le->setMaxLength(f->size);
        w = le;
    }
    w->setObjectName(QStringLiteral("editor"));
    // Remembered so the view can reach the open editor; the QPointer turns null if the widget is
    // deleted.
    m_editor = w;
    m_editorIndex = index;
    return w;
}

void GridDelegate::setEditorData(QWidget *editor, const QModelIndex &index) const
{
    const QString text = index.data(Qt::EditRole).toString();
    if (auto *cb = qobject_cast<QComboBox *>(editor)) {
        // Text missing from the items gives -1, which leaves the combo box with no current item.
        const int i = cb->findText(text);
        cb->setCurrentIndex(i);
    } else if (auto *le = qobject_cast<QLineEdit *>(editor)) {
        // A key that opened the editor has already been typed into it.
        if (!le->isModified()) le->setText(text);
    }
}

void GridDelegate::setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const
{
    QString text;
    if (auto *cb = qobject_cast<QComboBox *>(editor)) text = cb->currentText();
    else if (auto *le = qobject_cast<QLineEdit *>(editor)) text = le->text();
    else return;
    // Comparing with the model's edit text avoids a setData call when the editor's text is
    // unchanged.
    if (text == index.data(Qt::EditRole).toString()) return;  // unchanged: no edit, nothing to post
    // A rejected value is recorded on the view through m_commitFailed.
    if (!model->setData(index, text, Qt::EditRole)) m_view->m_commitFailed = true;
}

bool GridDelegate::editorEvent(QEvent *event, QAbstractItemModel *model, const QStyleOptionViewItem &option,
                               const QModelIndex &index)
{
    GridColumn *col = m_view->column(index.column());
    // Returning false leaves the event to the default handling for every column that is not a
    // check box.
    if (!col || col->editor() != EditorKind::CheckBox) return false;
    // Cells the model does not mark user-checkable are left alone too.
    if (!(model->flags(index) & Qt::ItemIsUserCheckable)) return false;
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseButtonRelease: {
        auto *me = static_cast<QMouseEvent *>(event);
        // Only left clicks inside the indicator rectangle count; clicks elsewhere in the cell fall
        // through.
        if (me->button() != Qt::LeftButton || !checkRect(option).contains(me->position().toPoint())) return false;
        // Press and double-click are consumed, and the toggle happens only on release.
        if (event->type() != QEvent::MouseButtonRelease) return true;
        break;
    }
    case QEvent::KeyPress: {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key != Qt::Key_Space && key != Qt::Key_Select) return false;
        break;
    }
    default:
        return false;
    }
    // The event is still consumed when editing is not allowed, so the click does nothing at all.
    if (!m_view->allowEditing(index.column())) return true;
    // Checked becomes Unchecked; any other state becomes Checked.
    const bool on = index.data(Qt::CheckStateRole).toInt() == Qt::Checked;
    model->setData(index, on ? Qt::Unchecked : Qt::Checked, Qt::CheckStateRole);
    return true;
}

// --- GridFooter ---------------------------------------------------------------------

GridFooter::GridFooter(GridView *view) : QWidget(view), m_view(view)
{
    // The button role with auto-fill gives the footer the header's background colour.
    setObjectName(QStringLiteral("footer"));
    setAutoFillBackground(true);
    setBackgroundRole(QPalette::Button);
}

// One text line plus 8 pixels of padding; the width is nominal, since the view sizes the footer.
QSize GridFooter::sizeHint() const { return {100, fontMetrics().height() + 8}; }

void GridFooter::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    const QColor line = palette().color(QPalette::Mid);
    p.setPen(line);
    p.drawLine(0, 0, width(), 0);
    QHeaderView *h = m_view->horizontalHeader();
    // Section viewport positions include horizontal scrolling, so each summary stays under its
    // column; rectangles start at y 1, below the top line.
    for (int i = 0; i < m_view->columnCount(); ++i) {
        if (h->isSectionHidden(i)) continue;
        const QRect r(h->sectionViewportPosition(i), 1, h->sectionSize(i), height() - 1);
        p.setPen(line);
        p.drawLine(r.right(), r.top(), r.right(), r.bottom());
        const GridColumn *c = m_view->column(i);
        // The separator is drawn before this check, so columns without a summary still get their
        // divider.
        const QString text = m_view->footerText(c);
        if (text.isEmpty()) continue;
        p.setPen(palette().color(QPalette::ButtonText));
        // The text is inset 3 pixels left and 4 right and always vertically centred, whatever
        // alignment the column asks for.
        p.drawText(r.adjusted(3, 0, -4, 0), int(c->footerAlignment() | Qt::AlignVCenter), text);
    }
}

// --- BandHeader ---------------------------------------------------------------------

BandHeader::BandHeader(GridBandedView *view) : QHeaderView(Qt::Horizontal, view), m_view(view) {}

// The band strip is one text line plus 8 pixels high.
int BandHeader::bandHeight() const { return fontMetrics().height() + 8; }

QSize BandHeader::sizeHint() const
{
    QSize s = QHeaderView::sizeHint();
    // The header's normal height grows by the band strip.
    s.rheight() += bandHeight();
    return s;
}

QRect BandHeader::bandRect(const GridBand *band) const
{
    // The rectangle spans from the leftmost to the rightmost visible column of the band; sections
    // at x 0 width 80 and x 80 width 50 give a band 130 wide starting at 0.
    int left = -1, right = -1;
    for (GridColumn *c : m_view->columns()) {
        const int i = c->index();
        if (c->band() != band || i < 0 || isSectionHidden(i)) continue;
        const int x = sectionViewportPosition(i);
        if (left < 0 || x < left) left = x;
        right = qMax(right, x + sectionSize(i));
    }
    // A band with no visible column gets a null rectangle, which callers treat as invalid.
    if (left < 0) return {};
    return QRect(left, 0, right - left, bandHeight());
}

GridBand *BandHeader::bandAt(int x) const
{
    for (GridBand *b : m_view->bands()) {
        const QRect r = bandRect(b);
        // The first visible band whose span contains x wins; right() is inclusive, being left plus
        // width minus 1.
        if (b->isVisible() && r.isValid() && x >= r.left() && x <= r.right()) return b;
    }
    return nullptr;
}

void BandHeader::paintSection(QPainter *painter, const QRect &rect, int logicalIndex) const
{
    // Column captions are drawn below the band strip instead of filling the whole header height.
    QHeaderView::paintSection(painter, rect.adjusted(0, bandHeight(), 0, 0), logicalIndex);
}

void BandHeader::paintEvent(QPaintEvent *e)
{
    // Sections are painted first, so the bands are drawn over the strip the sections left empty.
    QHeaderView::paintEvent(e);
    QPainter p(viewport());
    for (GridBand *b : m_view->bands()) {
        const QRect r = bandRect(b);
        if (!b->isVisible() || !r.isValid()) continue;
        QStyleOptionHeader opt;
        initStyleOption(&opt);
        opt.rect = r;
        opt.text = b->caption();
        opt.textAlignment = b->alignment();
        opt.section = b->index();
        // Middle position draws every band with the same edges, whatever its place among the
        // bands.
        opt.position = QStyleOptionHeader::Middle;
        opt.state |= QStyle::State_Raised;
        style()->drawControl(QStyle::CE_Header, &opt, &p, this);
    }
}

void BandHeader::mousePressEvent(QMouseEvent *e)
{
    // A press in the strip is recorded so the following moves and release are swallowed too, and
    // no resize, move or sort starts from a band caption.
    m_pressedInBand = e->position().y() < bandHeight();
    if (m_pressedInBand) { e->accept(); return; }
    QHeaderView::mousePressEvent(e);
}

void BandHeader::mouseReleaseEvent(QMouseEvent *e)
{
    if (m_pressedInBand) {
        m_pressedInBand = false;
        e->accept();
        return;
    }
    QHeaderView::mouseReleaseEvent(e);
}

void BandHeader::mouseMoveEvent(QMouseEvent *e)
{
    if (m_pressedInBand) { e->accept(); return; }
    QHeaderView::mouseMoveEvent(e);
}

void BandHeader::mouseDoubleClickEvent(QMouseEvent *e)
{
    // Double-clicks are tested by position alone, since no press flag covers them.
    if (e->position().y() < bandHeight()) { e->accept(); return; }
    QHeaderView::mouseDoubleClickEvent(e);
}

} // namespace ui::Internal
