/*
 * Declares the grid's internal helpers: a cell delegate, a footer widget and a header that draws
 * bands. Each holds a pointer to its owning view, which is also its Qt parent, and reads columns,
 * styles and permissions from it. The delegate keeps track of the editor it last created so the
 * view can reach or drop it.
 */
#pragma once

#include <QHeaderView>
#include <QPersistentModelIndex>
#include <QPointer>
#include <QStyledItemDelegate>

namespace ui {
class GridView;
class GridBandedView;
class GridBand;
}

// Pieces of the grid that are nobody else's business.
namespace ui::Internal {

// Draws cells with the grid's styles and callbacks; edits text, check box and
// combo cells.
class GridDelegate : public QStyledItemDelegate {
public:
    explicit GridDelegate(GridView *view);

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    void setEditorData(QWidget *editor, const QModelIndex &index) const override;
    void setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const override;
    bool editorEvent(QEvent *event, QAbstractItemModel *model, const QStyleOptionViewItem &option,
                     const QModelIndex &index) override;

    // The centred indicator rectangle within the option's cell rectangle, shared by painting and
    // click testing.
    QRect checkRect(const QStyleOptionViewItem &option) const;
    QWidget *editor() const { return m_editor; }
    // Clears the remembered editor and index so the delegate no longer reports an open editor.
    void forgetEditor() { m_editor = nullptr; m_editorIndex = QPersistentModelIndex(); }
    const QPersistentModelIndex &editorIndex() const { return m_editorIndex; }

private:
    GridView *m_view;
    // Mutable because createEditor is const; a QPointer so a deleted editor reads as null.
    mutable QPointer<QWidget> m_editor;
    // A persistent index keeps pointing at the edited cell while rows move or are removed.
    mutable QPersistentModelIndex m_editorIndex;
};

// Summary row under the cells.
class GridFooter : public QWidget {
public:
    explicit GridFooter(GridView *view);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *e) override;

private:
    GridView *m_view;
};

// Column header with a row of band captions above the column captions.
class BandHeader : public QHeaderView {
public:
    explicit BandHeader(GridBandedView *view);
    int bandHeight() const;
    QSize sizeHint() const override;
    GridBand *bandAt(int x) const;
    QRect bandRect(const GridBand *band) const;

protected:
    void paintSection(QPainter *painter, const QRect &rect, int logicalIndex) const override;
    void paintEvent(QPaintEvent *e) override;
    void mousePressEvent(QMouseEvent *e) override;
    void mouseReleaseEvent(QMouseEvent *e) override;
    void mouseMoveEvent(QMouseEvent *e) override;
    void mouseDoubleClickEvent(QMouseEvent *e) override;

private:
    GridBandedView *m_view;
    // Set by a press inside the band strip and cleared on the next release.
    bool m_pressedInBand = false;
};

} // namespace ui::Internal
