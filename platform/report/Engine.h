#pragma once

#include "Report.h"

#include <QFontMetricsF>
#include <QImage>

// The layout pass: walks the bands and records, runs the events and turns
// what the elements show into drawing commands. Elements call back into it.
namespace report::Internal {

class Engine {
public:
    Engine(Report &report, Document &document);

    void run();

    Report &report() { return m_report; }
    QFontMetricsF metrics(const QFont &font) const { return QFontMetricsF(font, &m_device); }

    // What elements put on the page, in page coordinates (report units).
    void text(const QRectF &r, const QString &text, const QFont &font, const QColor &color, int flags,
              int valueIndex = -1);
    // A text whose "\uFFFF" is replaced by the page count once every page is laid out.
    void textWithPageCount(const QRectF &r, const QString &text, const QFont &font, const QColor &color, int flags);
    void shape(Command::Kind kind, const QRectF &r, const QColor &pen, qreal penWidth, const QColor &brush);
    void line(const QPointF &a, const QPointF &b, const QColor &color, qreal width);
    void image(const QRectF &r, const QImage &img);
    int value(double v, const QString &format);

    static constexpr QChar kPageCount = QChar(char16_t(0xFFFF));

private:
    Command &add(Command::Kind kind, const QRectF &r);
    void startPage();
    void finishPage();
    void newPage();
    qreal bottomLimit() const;
    void printBand(Band *band, qreal x0);
    void runSet(BandSet &set, qreal x0, bool top);

    Report &m_report;
    Document &m_doc;
    QImage m_device;                    // 96 dpi: text is measured in report units
    Page *m_page = nullptr;
    qreal m_y = 0;
    int m_band = 0;                     // kind of the band being printed
    bool m_pageEmpty = true;            // nothing but page bands on the page yet
    bool m_inPageBand = false;
    std::vector<std::pair<int, size_t>> m_pageCountTexts;
};

} // namespace report::Internal
