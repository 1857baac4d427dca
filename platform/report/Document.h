#pragma once

#include <QColor>
#include <QFont>
#include <QHash>
#include <QImage>
#include <QPageLayout>
#include <QPageSize>
#include <QRectF>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <vector>

class QPainter;
class QPagedPaintDevice;
class QPrinter;

namespace report {

inline constexpr qreal kUnitsPerInch = 96.0;

enum class BandKind;

// One drawing step of a laid-out page. Kept small: a long report holds many.
struct Command {
    enum Kind : std::uint8_t { Text, Line, Rect, RoundRect, Ellipse, Image };
    Kind kind = Text;
    std::uint8_t band = 0;      // BandKind it came from
    std::uint16_t font = 0;     // Document::fonts
    std::uint16_t style = 0;    // Document::styles
    std::uint16_t flags = 0;    // Qt alignment and word wrap of a text
    float x = 0, y = 0, w = 0, h = 0;   // report units from the paper's corner
    std::int32_t extra = -1;    // Image: Document::images; Text: Document::values (a number) or -1
    QString text;
};

struct Style {
    QColor pen;
    QColor brush;               // invalid: none
    float penWidth = 1;
    bool operator==(const Style &o) const { return pen == o.pen && brush == o.brush && penWidth == o.penWidth; }
};

struct Page {
    std::vector<Command> commands;
};

// The pages of a report as drawing commands, never as bitmaps, played to any
// paint device at any scale.
class Document {
public:
    QPageSize::PageSizeId paper = QPageSize::A4;
    QPageLayout::Orientation orientation = QPageLayout::Portrait;
    QSizeF pageSize;            // oriented, report units
    QString title;

    std::vector<Page> pages;
    std::vector<QFont> fonts;
    std::vector<Style> styles;
    std::vector<QImage> images;
    // Numbers behind number texts (spreadsheets keep them as numbers), with the
    // display format each was shown with (an index into numberFormats).
    struct Number {
        double value;
        int format;
    };
    std::vector<Number> values;
    std::vector<QString> numberFormats;

    int pageCount() const { return int(pages.size()); }
    int fontIndex(const QFont &f);
    int styleIndex(const Style &s);
    int imageIndex(const QImage &img);
    int numberIndex(double value, const QString &format);

    // Paints page `index` (0-based) with `scale` device pixels per report unit;
    // the painter's origin is the paper's top left corner.
    void paintPage(QPainter &painter, int index, qreal scale) const;
    // Texts of a page in drawing order (tests and spreadsheet export read them).
    QStringList pageTexts(int index) const;

    // Throws db::Exception when the file cannot be written.
    void writePdf(const QString &fileName) const;
    void writeXlsx(const QString &fileName) const;
    // Pages fromPage..toPage (1-based, 0 = all) to a printer set up by the caller.
    void print(QPrinter &printer, int fromPage = 0, int toPage = 0) const;
    // Gives a paged device this document's paper, orientation and no margins.
    void setUpDevice(QPagedPaintDevice &device) const;

private:
    QHash<QString, int> m_fontKeys;
    QHash<qint64, int> m_imageKeys;
};

} // namespace report
