#pragma once

#include "Document.h"

#include <QColor>
#include <QDateTime>
#include <QFont>
#include <QImage>
#include <QObject>
#include <QPageSize>
#include <QPointer>
#include <QString>
#include <functional>
#include <memory>
#include <vector>

namespace db { class DataSet; }

// A band report engine: bands fed by a dataset, elements placed on them, and
// report rules run as band and element events while the pages are laid out.
// Pages are laid out once into a Document (drawing commands) and then played
// to the preview window, a printer, a PDF file or a spreadsheet file.
//
// Geometry is in report units of 1/96 inch, the screen pixel the grids measure
// their columns in; mm() and inch() convert.
namespace report {

class Band;
class Group;
class Report;
class SubReport;
namespace Internal { class Engine; }

inline constexpr qreal mm(qreal v) { return v * kUnitsPerInch / 25.4; }
inline constexpr qreal inch(qreal v) { return v * kUnitsPerInch; }

// Default report font: one with the Portuguese accents at every size.
QFont defaultFont(qreal pointSize = 10, bool bold = false);

// Anything placed on a band. Its events run while its band is laid out;
// BeforePrint may hide it, move it or change what it shows.
class Element : public QObject {
    Q_OBJECT
public:
    explicit Element(QObject *parent = nullptr) : QObject(parent) {}

    qreal left = 0, top = 0, width = 0, height = 0;
    bool visible = true;
    int tag = 0;
    std::function<void(Element *)> BeforePrint;
    std::function<void(Element *)> AfterPrint;

    void setBounds(qreal l, qreal t, qreal w, qreal h) { left = l; top = t; width = w; height = h; }
    qreal right() const { return left + width; }
    Band *band() const;
    Report *report() const;

    // Height the element takes when printed now (stretching memos grow).
    virtual qreal printHeight(Internal::Engine &engine) { return height; }
    virtual void render(Internal::Engine &engine, QPointF origin, qreal bandHeight) = 0;
};

// Text of some kind: label, data text, memo, system value.
class TextElement : public Element {
    Q_OBJECT
public:
    explicit TextElement(QObject *parent = nullptr);

    QFont font;
    QColor color = Qt::black;
    QColor background;                  // invalid: transparent
    Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter;
    bool wordWrap = false;
    bool autoSize = false;              // width follows the text
    bool stretch = false;               // height follows the wrapped text

    // What it prints now.
    virtual QString printText(Internal::Engine &engine) const = 0;
    qreal printHeight(Internal::Engine &engine) override;
    void render(Internal::Engine &engine, QPointF origin, qreal bandHeight) override;

protected:
    virtual double numericValue(bool *ok) const { *ok = false; return 0; }
};

class Label : public TextElement {
    Q_OBJECT
public:
    explicit Label(QObject *parent = nullptr) : TextElement(parent) {}
    QString caption;
    void setCaption(const QString &c) { caption = c; }
    QString printText(Internal::Engine &) const override { return caption; }
};

// A field's value from a dataset: the report's own when none is set.
class DBText : public TextElement {
    Q_OBJECT
public:
    explicit DBText(QObject *parent = nullptr) : TextElement(parent) {}
    db::DataSet *dataSet = nullptr;
    QString dataField;
    QString displayFormat;              // the field's own when empty
    std::function<void(DBText *, QString &text)> OnGetText;
    QString printText(Internal::Engine &engine) const override;

protected:
    double numericValue(bool *ok) const override;

private:
    db::DataSet *source() const;
};

// Several lines of text; grows its band when the text needs more room.
class Memo : public TextElement {
    Q_OBJECT
public:
    explicit Memo(QObject *parent = nullptr);
    QString text;
    QString printText(Internal::Engine &) const override { return text; }
};

class DBMemo : public Memo {
    Q_OBJECT
public:
    explicit DBMemo(QObject *parent = nullptr) : Memo(parent) {}
    db::DataSet *dataSet = nullptr;
    QString dataField;
    QString printText(Internal::Engine &engine) const override;
};

// Values the engine knows while it lays out: print date and time, page
// number, page count, and the running count of detail lines in the group.
class SysData : public TextElement {
    Q_OBJECT
public:
    enum Kind { Date, Time, DateTime, PageNumber, PageCount, PageNofM, DetailNo };
    explicit SysData(QObject *parent = nullptr) : TextElement(parent) {}
    Kind kind = Date;
    QString text;                       // printed before the value
    QString displayFormat;              // dates: "dd/mm/yyyy hh:nn"
    QString printText(Internal::Engine &engine) const override;
    void render(Internal::Engine &engine, QPointF origin, qreal bandHeight) override;
};

class Image : public Element {
    Q_OBJECT
public:
    explicit Image(QObject *parent = nullptr) : Element(parent) {}
    QImage picture;
    bool stretch = true;
    bool keepAspect = true;
    bool center = true;
    void render(Internal::Engine &engine, QPointF origin, qreal bandHeight) override;
};

class Line : public Element {
    Q_OBJECT
public:
    enum Position { Top, Bottom, Left, Right };
    explicit Line(QObject *parent = nullptr) : Element(parent) {}
    Position position = Top;
    qreal penWidth = 1;
    QColor color = Qt::black;
    void render(Internal::Engine &engine, QPointF origin, qreal bandHeight) override;
};

class Shape : public Element {
    Q_OBJECT
public:
    enum Kind { Rectangle, RoundRect, Ellipse };
    explicit Shape(QObject *parent = nullptr) : Element(parent) {}
    Kind kind = Rectangle;
    qreal penWidth = 1;
    QColor penColor = Qt::black;
    QColor brushColor;                  // invalid: not filled
    bool stretchWithBand = false;       // bottom follows a stretched band
    void render(Internal::Engine &engine, QPointF origin, qreal bandHeight) override;
};

enum class BandKind { Title, PageHeader, ColumnHeader, GroupHeader, Detail, GroupFooter, Summary, PageFooter };

// A horizontal strip printed at its moment: once, per page, per group or per
// record. Its height is the design height unless a stretching element needs more.
class Band : public QObject {
    Q_OBJECT
public:
    Band(BandKind kind, QObject *parent);

    BandKind kind() const { return m_kind; }
    qreal height = 20;
    bool visible = true;
    QColor color;                       // invalid: no background
    int tag = 0;
    std::function<void(Band *)> BeforePrint;
    std::function<void(Band *)> AfterPrint;

    template <class T>
    T *add(const QString &name, qreal left, qreal top, qreal width, qreal height)
    {
        auto *e = new T(this);
        e->setObjectName(name);
        e->setBounds(left, top, width, height);
        m_elements.push_back(e);
        return e;
    }
    Label *addLabel(const QString &name, const QString &caption, qreal left, qreal top, qreal width = 0,
                    qreal height = 16);
    DBText *addDBText(const QString &name, db::DataSet *ds, const QString &field, qreal left, qreal top,
                      qreal width, qreal height = 16);
    void remove(Element *e);            // deletes it
    void sendToBack(Element *e);        // drawn first, under the others
    const std::vector<Element *> &elements() const { return m_elements; }
    Element *element(const QString &name) const;
    // Printable width of the report or sub-report it belongs to.
    qreal width() const;
    Report *report() const;

private:
    BandKind m_kind;
    std::vector<Element *> m_elements;
};

// Records with the same key are printed between the group's header and footer.
class Group : public QObject {
    Q_OBJECT
public:
    explicit Group(QObject *parent) : QObject(parent) {}
    QString keyField;
    std::function<QVariant()> key;      // instead of keyField
    Band *header = nullptr;
    Band *footer = nullptr;
    bool newPage = false;               // each group starts on a page of its own
};

// The bands fed by one dataset: the report itself and each sub-report.
class BandSet {
public:
    db::DataSet *dataSet = nullptr;     // null: the detail band prints once

    Band *addBand(BandKind kind, const QString &name = {});
    // A group on a key field, with its header and footer bands (innermost last).
    Group *addGroup(const QString &keyField, const QString &name = {});
    Band *band(BandKind kind) const;    // title, column header, detail, summary, page bands
    const std::vector<Band *> &bands() const { return m_bands; }
    const std::vector<Group *> &groups() const { return m_groups; }

protected:
    explicit BandSet(QObject *self) : m_self(self) {}
    ~BandSet() = default;

private:
    QObject *m_self;
    std::vector<Band *> m_bands;
    std::vector<Group *> m_groups;
};

// A list of another dataset printed under the band that holds it, after that
// band's AfterPrint (so that event may reopen the dataset for the record).
// Its title band is its heading; it prints even when the dataset is empty.
class SubReport : public Element, public BandSet {
    Q_OBJECT
public:
    explicit SubReport(QObject *parent = nullptr) : Element(parent), BandSet(this) {}
    void render(Internal::Engine &, QPointF, qreal) override {}
};

struct PageSetup {
    QPageSize::PageSizeId paper = QPageSize::A4;
    QPageLayout::Orientation orientation = QPageLayout::Portrait;
    QMarginsF margins{mm(10), mm(10), mm(10), mm(10)};

    QSizeF size() const;                // oriented, in report units
    qreal printableWidth() const { return size().width() - margins.left() - margins.right(); }
    qreal printableHeight() const { return size().height() - margins.top() - margins.bottom(); }
};

class Report : public QObject, public BandSet {
    Q_OBJECT
public:
    explicit Report(QObject *parent = nullptr);
    ~Report() override;

    PageSetup page;
    QString documentName;               // printer job and PDF title
    // Leave bound controls alone while the records are walked (no sub-dataset follows its master then).
    bool disableControls = false;

    std::function<void(Report *)> BeforePrint;   // before the first page
    std::function<void(Report *)> AfterPrint;    // after the last page
    std::function<void(Report *)> OnStartPage;
    std::function<void(Report *)> OnEndPage;

    // Lays the pages out (running every event) and keeps them.
    const Document &prepare();
    bool prepared() const { return m_document != nullptr; }
    const Document *document() const { return m_document.get(); }
    void reset() { m_document.reset(); }

    // While laying out: the page being filled (1-based) and the detail count in the innermost group.
    int pageNo() const { return m_pageNo; }
    int detailNo() const { return m_detailNo; }
    QDateTime printDateTime() const { return m_printTime; }

    // Devices. Each lays the pages out again (the data may have changed since).
    void writePdf(const QString &fileName);
    // Writes an Office Open XML workbook; a name ending in ".xls" becomes ".xlsx"
    // (a spreadsheet program refuses content that does not match the name). Returns the path written.
    QString writeSpreadsheet(const QString &fileName);
    // Printer dialog through the dialog seam, then the chosen pages. False when cancelled.
    // A preview prints the pages it shows (layOutAgain false).
    bool print(bool layOutAgain = true);
    // The engine's own preview window, modal.
    void preview();

    // Where Print() sends the report, as a form sets it before printing.
    enum class Device { Screen, Printer, PDF, Spreadsheet };
    Device device = Device::Screen;
    QString fileName;                   // PDF and spreadsheet devices
    void Print();

private:
    friend class Internal::Engine;
    std::unique_ptr<Document> m_document;
    int m_pageNo = 0;
    int m_detailNo = 0;
    QDateTime m_printTime;
};

} // namespace report
