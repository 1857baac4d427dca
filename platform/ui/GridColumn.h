#pragma once

#include <QColor>
#include <QFont>
#include <QObject>
#include <QRect>
#include <QStringList>
#include <functional>
#include <optional>

class QPainter;

namespace db { class Field; class DataSet; }

namespace ui {

class DataSetModel;
class GridBand;
class GridView;

// How a cell looks; an invalid colour keeps the grid's own.
struct CellStyle {
    QColor background;
    QColor textColor;
    bool bold = false;
};

// One cell about to be drawn. A custom-draw handler may change the text,
// colours or font and let the grid draw, or paint the cell itself and set done.
struct CustomDrawCell {
    QPainter *painter = nullptr;
    QRect rect;
    int row = -1;
    class GridColumn *column = nullptr;
    QString text;
    QColor background;
    QColor textColor;
    QFont font;
    Qt::Alignment alignment;
    bool selected = false;
    bool done = false;
};

enum class EditorKind { Text, CheckBox, ComboBox };
enum class SummaryKind { None, Sum, Count };

// A grid column bound to a field by name. It is a child of its grid, so a form
// finds it by its component name (cxGridDBTableView1NUMERO_PROCESSO).
class GridColumn : public QObject {
    Q_OBJECT
public:
    explicit GridColumn(QObject *parent = nullptr);

    const QString &caption() const { return m_caption; }
    void setCaption(const QString &caption);
    const QString &fieldName() const { return m_fieldName; }
    void setFieldName(const QString &name);
    int width() const { return m_width; }
    void setWidth(int width);
    bool isVisible() const { return m_visible; }
    void setVisible(bool visible);
    // The field's alignment unless set here.
    Qt::Alignment alignment() const;
    void setAlignment(Qt::Alignment a);
    bool alignmentIsSet() const { return m_alignment.has_value(); }
    Qt::Alignment headerAlignment() const { return m_headerAlignment; }
    void setHeaderAlignment(Qt::Alignment a);
    // The field's display format unless set here.
    const QString &displayFormat() const { return m_displayFormat; }
    void setDisplayFormat(const QString &format);
    bool isReadOnly() const { return m_readOnly; }
    void setReadOnly(bool on);

    EditorKind editor() const { return m_editor; }
    // Check box: checked when the field's text is one of `checked` ("1", "S;s").
    void setCheckBox(const QString &checked = QStringLiteral("1"), const QString &unchecked = QStringLiteral("0"));
    const QString &valueChecked() const { return m_checked; }
    const QString &valueUnchecked() const { return m_unchecked; }
    void setComboBox(const QStringList &items);
    const QStringList &comboItems() const { return m_items; }
    void setTextEditor();

    // Footer summary (shown when the grid's footer is on).
    void setSummary(SummaryKind kind, const QString &format = {}, Qt::Alignment alignment = Qt::AlignRight);
    SummaryKind summary() const { return m_summary; }
    const QString &summaryFormat() const { return m_summaryFormat; }
    Qt::Alignment footerAlignment() const { return m_footerAlignment; }

    GridBand *band() const { return m_band; }
    GridView *grid() const;
    int index() const;                 // position in the grid; -1 when in none
    db::Field *field() const;          // in the grid's dataset; null when closed or unknown

    int tag = 0;
    // Runs before the grid's own OnCustomDrawCell for the cells of this column.
    std::function<void(GridView *, CustomDrawCell &)> OnCustomDrawCell;

signals:
    void changed();                    // caption, format, editor: repaint
    void layoutChanged();              // width or visibility

private:
    friend class DataSetModel;
    friend class GridBandedView;
    QString m_caption;
    QString m_fieldName;
    int m_width = 100;
    bool m_visible = true;
    std::optional<Qt::Alignment> m_alignment;
    Qt::Alignment m_headerAlignment = Qt::AlignLeft | Qt::AlignVCenter;
    QString m_displayFormat;
    bool m_readOnly = false;
    EditorKind m_editor = EditorKind::Text;
    QString m_checked = QStringLiteral("1");
    QString m_unchecked = QStringLiteral("0");
    QStringList m_items;
    SummaryKind m_summary = SummaryKind::None;
    QString m_summaryFormat;
    Qt::Alignment m_footerAlignment = Qt::AlignRight;
    GridBand *m_band = nullptr;
    DataSetModel *m_model = nullptr;
    // The field last found for this column, and for which dataset layout (see fieldOf).
    mutable const db::DataSet *m_foundIn = nullptr;
    mutable quint64 m_foundLayout = 0;
    mutable db::Field *m_found = nullptr;
};

// A caption over a group of columns of a banded view.
class GridBand : public QObject {
    Q_OBJECT
public:
    explicit GridBand(QObject *parent = nullptr);
    const QString &caption() const { return m_caption; }
    void setCaption(const QString &caption);
    bool isVisible() const { return m_visible; }
    void setVisible(bool visible);
    Qt::Alignment alignment() const { return m_alignment; }
    void setAlignment(Qt::Alignment a);
    int index() const;
    int tag = 0;

signals:
    void changed();

private:
    QString m_caption;
    bool m_visible = true;
    Qt::Alignment m_alignment = Qt::AlignCenter;
};

} // namespace ui
