#pragma once

#include "DataSetModel.h"
#include "Events.h"
#include "GridColumn.h"

#include <QPointer>
#include <QTableView>

namespace ui {

namespace Internal {
class GridDelegate;
class GridFooter;
class BandHeader;
}

// What lies under a point of a grid.
struct GridHit {
    enum Kind { Nowhere, Cell, Header, Band, Footer };
    Kind kind = Nowhere;
    int row = -1;
    GridColumn *column = nullptr;
    GridBand *band = nullptr;
    bool isCell() const { return kind == Cell; }
};

// What Enter does in a grid: nothing (the key goes on to the form), move to
// the next visible column wrapping to the first of the same row, or move to
// the next cell wrapping to the next row.
enum class EnterMove { None, NextColumn, NextCell };

// A grid over a dataset: the base of the classic data grid and of the grid
// suite's views. The focused row is the dataset's current record, both ways.
// Cells are edited in place; the row is posted when the user leaves it.
// Keyboard never adds rows unless allowInsert is on.
class GridView : public QTableView {
    Q_OBJECT
    Q_PROPERTY(QString dataSetName READ dataSetName WRITE setDataSetName)
    Q_PROPERTY(QStringList columnSpecs READ columnSpecs WRITE setColumnSpecs)
    Q_PROPERTY(QStringList columnCaptions READ columnCaptions WRITE setColumnCaptions)
    Q_PROPERTY(bool multiSelect READ multiSelect WRITE setMultiSelect)
public:
    explicit GridView(QWidget *parent = nullptr);
    ~GridView() override;

    // --- laid out in Qt Designer -------------------------------------------------
    // The dataset the form's loader binds the grid to (bindDataControls).
    void setDataSetName(const QString &name) { m_dataSetName = name; }
    const QString &dataSetName() const { return m_dataSetName; }
    // One column per entry, "FIELD|width|option|...", options being
    //   name=COMPONENT   align=left|center|right   hidden   readonly
    //   format=TEXT      check=CHECKED,UNCHECKED     summary=count|sum   band=N
    // Replaces the columns the grid had.
    void setColumnSpecs(const QStringList &specs);
    QStringList columnSpecs() const { return m_columnSpecs; }
    // Captions of the columns in order (the translatable part of the specs).
    void setColumnCaptions(const QStringList &captions);
    QStringList columnCaptions() const;

    void setDataSource(db::DataSource *source);
    db::DataSource *dataSource() const { return m_source; }
    db::DataSet *dataSet() const;
    DataSetModel *dataModel() const { return m_model; }

    // --- columns -------------------------------------------------------------
    GridColumn *addColumn(const QString &fieldName, const QString &caption = {}, int width = 0,
                          const QString &objectName = {});
    void removeColumn(GridColumn *column);
    void clearColumns();
    // Columns added or changed between beginColumns() and endColumns() reach the model and the
    // header once, at the end: each change alone resets them.
    void beginColumns() { ++m_columnBatch; }
    void endColumns();
    const QList<GridColumn *> &columns() const { return m_columns; }
    int columnCount() const { return int(m_columns.size()); }
    GridColumn *column(int index) const;
    GridColumn *columnByName(const QString &objectName) const;
    GridColumn *columnByField(const QString &fieldName) const;

    // --- rows and cells --------------------------------------------------------
    int rowCount() const;
    int focusedRow() const;
    void setFocusedRow(int row);       // moves the dataset
    GridColumn *focusedColumn() const;
    void setFocusedColumn(GridColumn *column);
    QVariant value(int row, const GridColumn *column) const;
    QString displayText(int row, const GridColumn *column) const;
    // Point in the grid's own coordinates (as mouse handlers get them).
    GridHit hitTest(const QPoint &pos) const;
    QRect cellRect(int row, const GridColumn *column) const;   // grid coordinates
    // Redraws cells and footer (after changing what style callbacks depend on).
    void refresh();

    // --- options -------------------------------------------------------------
    void setReadOnly(bool on);
    bool isReadOnly() const { return m_readOnly; }
    // Several rows may be selected (Ctrl and Shift with the mouse or the keys); moving the
    // dataset from code keeps the selection, reopening it clears it.
    void setMultiSelect(bool on);
    bool multiSelect() const { return m_multiSelect; }
    // The selected rows in ascending order; without multi-select, the focused row.
    QList<int> selectedRows() const;
    void setAllowInsert(bool on) { m_allowInsert = on; }
    bool allowInsert() const { return m_allowInsert; }
    void setEnterMove(EnterMove move) { m_enterMove = move; }
    EnterMove enterMove() const { return m_enterMove; }
    void setRowHeight(int pixels);
    int rowHeight() const;
    // Columns share the width of the grid in proportion to their widths.
    void setColumnAutoWidth(bool on);
    bool columnAutoWidth() const { return m_autoWidth; }
    void setFooterVisible(bool on);
    bool footerVisible() const { return m_footerVisible; }
    QString footerText(const GridColumn *column) const;
    // The view's content style (cells the OnGetContentStyle handler leaves alone).
    void setContentStyle(const std::optional<CellStyle> &style);
    const std::optional<CellStyle> &contentStyle() const { return m_contentStyle; }

    // --- events ----------------------------------------------------------------
    std::function<void(GridView *, GridColumn *)> OnColumnHeaderClick;
    std::function<std::optional<CellStyle>(GridView *, int row, GridColumn *)> OnGetContentStyle;
    std::function<void(GridView *, CustomDrawCell &)> OnCustomDrawCell;
    std::function<void(GridView *, int previousRow, int row)> OnFocusedRecordChanged;
    std::function<void(GridView *, GridColumn *, bool &allow)> OnEditing;
    NotifyEvent OnDblClick;
    NotifyEvent OnClick;
    NotifyEvent OnEnter;
    NotifyEvent OnExit;
    KeyEvent OnKeyDown;
    KeyPressEvent OnKeyPress;
    MouseEvent OnMouseDown;
    MouseEvent OnMouseUp;
    MouseMoveEvent OnMouseMove;

    // Used by the grid's parts.
    bool allowEditing(int column);
    CellStyle styleFor(int row, GridColumn *column, const CellStyle &base);
    void customDraw(CustomDrawCell &cell);

protected:
    bool event(QEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;
    void mousePressEvent(QMouseEvent *e) override;
    void mouseReleaseEvent(QMouseEvent *e) override;
    void mouseMoveEvent(QMouseEvent *e) override;
    void mouseDoubleClickEvent(QMouseEvent *e) override;
    void currentChanged(const QModelIndex &current, const QModelIndex &previous) override;
    bool edit(const QModelIndex &index, EditTrigger trigger, QEvent *event) override;
    void commitData(QWidget *editor) override;
    void closeEditor(QWidget *editor, QAbstractItemDelegate::EndEditHint hint) override;
    void updateGeometries() override;
    void resizeEvent(QResizeEvent *e) override;

    // Keeps the model's columns, the header sections and the GridColumns in step.
    virtual void columnsChanged();
    void setColumnList(const QList<GridColumn *> &columns);
    GridColumn *newColumn(const QString &fieldName, const QString &caption, int width, const QString &objectName);
    Internal::BandHeader *bandHeader() const { return m_bandHeader; }
    void useBandHeader();

private:
    friend class Internal::GridDelegate;
    void applyColumnLayout();
    void applyAutoWidth();
    void syncToDataSet();
    void focusedRowIs(int row);
    bool moveEnter();
    void reportPaintError();
    QPoint toGrid(const QPoint &viewportPos) const;

    // A column of the specs goes into band N of a banded view.
    virtual GridColumn *specColumn(const QString &fieldName, int width, const QString &objectName, int band);

    QString m_dataSetName;
    QStringList m_columnSpecs;
    QPointer<db::DataSource> m_source;
    QList<QMetaObject::Connection> m_links;
    DataSetModel *m_model;
    Internal::GridDelegate *m_delegate;
    Internal::GridFooter *m_footer;
    Internal::BandHeader *m_bandHeader = nullptr;
    QList<GridColumn *> m_columns;
    std::optional<CellStyle> m_contentStyle;
    bool m_readOnly = false;
    bool m_allowInsert = false;
    bool m_multiSelect = false;
    EnterMove m_enterMove = EnterMove::NextColumn;
    bool m_autoWidth = false;
    bool m_footerVisible = false;
    bool m_syncing = false;
    bool m_applyingLayout = false;
    int m_columnBatch = 0;
    bool m_columnsPending = false;
    bool m_paintErrorShown = false;
    int m_focusedRow = -1;
    QPointer<QWidget> m_keptEditor;     // its value was refused: it stays open
    bool m_commitFailed = false;
    bool m_refused = false;             // an editor refused its value during the current input event
};

// The classic data grid: Enter moves to the next column.
class DBGrid : public GridView {
    Q_OBJECT
public:
    explicit DBGrid(QWidget *parent = nullptr);
};

// The grid suite's table view.
class GridTableView : public GridView {
    Q_OBJECT
public:
    explicit GridTableView(QWidget *parent = nullptr);
};

// The grid suite's banded view: bands with captions over groups of columns.
// Columns are shown band after band, in the order of the bands.
class GridBandedView : public GridView {
    Q_OBJECT
    Q_PROPERTY(QStringList bandCaptions READ bandCaptions WRITE setBandCaptions)
public:
    explicit GridBandedView(QWidget *parent = nullptr);

    GridBand *addBand(const QString &caption, const QString &objectName = {});
    const QList<GridBand *> &bands() const { return m_bands; }
    GridBand *band(int index) const { return index >= 0 && index < m_bands.size() ? m_bands[index] : nullptr; }
    using GridView::addColumn;   // into the last band
    // Adds a column at the end of `band` (the last band when null; one is made when there is none).
    GridColumn *addColumn(GridBand *band, const QString &fieldName, const QString &caption = {}, int width = 0,
                          const QString &objectName = {});
    void setColumnBand(GridColumn *column, GridBand *band);
    // Bands by caption, in order (Designer property; captions are translatable).
    void setBandCaptions(const QStringList &captions);
    QStringList bandCaptions() const;

protected:
    void columnsChanged() override;
    GridColumn *specColumn(const QString &fieldName, int width, const QString &objectName, int band) override;

private:
    void order();
    QList<GridBand *> m_bands;
};

} // namespace ui
