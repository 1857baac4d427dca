/*
 * Holds a laid-out report as pages of drawing commands that refer by index to shared tables of
 * fonts, styles, images and numeric values. paintPage() replays one page at a given scale onto any
 * QPainter, and both writePdf() and print() use it. writeXlsx() turns the positioned texts of
 * every page into a grid by clustering their x and y positions into columns and rows. It then
 * writes the cells with libxlsxwriter, keeping numbers as numbers with their display format.
 */
#include "Document.h"
#include "Report.h"

#include <QFile>
#include <QFileInfo>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>

#include <db/Error.h>

#include <xlsxwriter.h>

#include <algorithm>
#include <map>

namespace report {

// Fonts are deduplicated by QFont::key(), so equal fonts share one index. m_fontKeys and fonts
// must grow together.
int Document::fontIndex(const QFont &f)
{
    const QString key = f.key();
    auto it = m_fontKeys.constFind(key);
    if (it != m_fontKeys.cend()) return *it;
    fonts.push_back(f);
    const int i = int(fonts.size()) - 1;
    m_fontKeys.insert(key, i);
    return i;
}

// Uses a linear search by equality, since styles have no hash key, so the cost grows with the
// number of distinct styles.
int Document::styleIndex(const Style &s)
{
    for (size_t i = 0; i < styles.size(); ++i)
        if (styles[i] == s) return int(i);
    styles.push_back(s);
    return int(styles.size()) - 1;
}

// Images are deduplicated by cacheKey(), which matches shared copies of one QImage but not equal
// pixels loaded twice.
int Document::imageIndex(const QImage &img)
{
    auto it = m_imageKeys.constFind(img.cacheKey());
    if (it != m_imageKeys.cend()) return *it;
    images.push_back(img);
    const int i = int(images.size()) - 1;
    m_imageKeys.insert(img.cacheKey(), i);
    return i;
}

// Formats are shared, but every call adds a new value entry. writeXlsx reads a text command's
// extra as an index into values.
int Document::numberIndex(double value, const QString &format)
{
    auto it = std::find(numberFormats.begin(), numberFormats.end(), format);
    if (it == numberFormats.end()) it = numberFormats.insert(numberFormats.end(), format);
    values.push_back({value, int(it - numberFormats.begin())});
    return int(values.size()) - 1;
}

void Document::paintPage(QPainter &p, int index, qreal scale) const
{
    if (index < 0 || index >= pageCount()) return;
    // Fonts are in points: the device turns points into its own pixels, so
    // only the zoom part of the scale goes into the point size.
    const qreal dpi = p.device() ? p.device()->logicalDpiY() : kUnitsPerInch;
    // Example: writePdf's scale is the resolution divided by kUnitsPerInch, so on a writer whose
    // logical dpi equals its resolution fontZoom is 1 and point sizes stay as set. Doubling the
    // scale doubles them.
    const qreal fontZoom = scale * kUnitsPerInch / dpi;
    p.save();
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setRenderHint(QPainter::TextAntialiasing, true);
    p.setRenderHint(QPainter::SmoothPixmapTransform, true);
    // Remembers the font last set, so consecutive texts in one font skip the copy and setFont().
    int currentFont = -1;
    for (const Command &c : pages[size_t(index)].commands) {
        const QRectF r(c.x * scale, c.y * scale, c.w * scale, c.h * scale);
        const Style &st = styles[c.style];
        switch (c.kind) {
        case Command::Text: {
            if (c.font != currentFont) {
                QFont f = fonts[c.font];
                f.setPointSizeF(f.pointSizeF() * fontZoom);
                p.setFont(f);
                currentFont = c.font;
            }
            p.setPen(st.pen);
            p.drawText(r, c.flags, c.text);
            break;
        }
        case Command::Line:
            p.setPen(QPen(st.pen, st.penWidth * scale, Qt::SolidLine, Qt::FlatCap));
            p.drawLine(QPointF(r.left(), r.top()), QPointF(r.right(), r.bottom()));
            break;
        case Command::Rect:
        case Command::RoundRect:
        case Command::Ellipse: {
            // An invalid colour or a zero width means no outline, and an invalid brush colour
            // means no fill.
            if (st.penWidth > 0 && st.pen.isValid())
                p.setPen(QPen(st.pen, st.penWidth * scale));
            else
                p.setPen(Qt::NoPen);
            p.setBrush(st.brush.isValid() ? QBrush(st.brush) : QBrush(Qt::NoBrush));
            if (c.kind == Command::Rect) p.drawRect(r);
            else if (c.kind == Command::RoundRect) p.drawRoundedRect(r, 8 * scale, 8 * scale);
            else p.drawEllipse(r);
            break;
        }
        case Command::Image:
            // For images extra is the index into images, and a bad index skips the command instead
            // of reading outside the vector.
            if (c.extra >= 0 && size_t(c.extra) < images.size())
                p.drawImage(r, images[size_t(c.extra)]);
            break;
        }
    }
    p.restore();
}

QStringList Document::pageTexts(int index) const
{
    QStringList out;
    if (index < 0 || index >= pageCount()) return out;
    for (const Command &c : pages[size_t(index)].commands)
        if (c.kind == Command::Text) out << c.text;
    return out;
}

void Document::setUpDevice(QPagedPaintDevice &device) const
{
    // Zero margins, together with setFullPage() for printers, let commands address the whole sheet
    // from its corner.
    device.setPageSize(QPageSize(paper));
    device.setPageOrientation(orientation);
    device.setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Point);
}

void Document::writePdf(const QString &fileName) const
{
    QPdfWriter writer(fileName);
    setUpDevice(writer);
    writer.setTitle(title);
    writer.setCreator(QStringLiteral("NORTA - Sistemas Corporativos"));
    QPainter p;
    if (!p.begin(&writer))
        throw db::Exception(QStringLiteral("Não foi possível gravar o arquivo %1").arg(fileName));
    // Dividing the resolution by kUnitsPerInch turns report units into writer pixels. Every page
    // after the first is preceded by newPage() on the same open painter.
    const qreal scale = writer.resolution() / kUnitsPerInch;
    for (int i = 0; i < pageCount(); ++i) {
        if (i > 0) writer.newPage();
        paintPage(p, i, scale);
    }
    p.end();
}

void Document::print(QPrinter &printer, int fromPage, int toPage) const
{
    printer.setFullPage(true);
    setUpDevice(printer);
    if (!title.isEmpty()) printer.setDocName(title);
    // Page numbers start at 1, and 0 or less means from the first page or to the last. toPage is
    // clamped to pageCount(), so 2..99 on 5 pages prints 2 to 5, and a first page past the last
    // prints nothing.
    const int first = fromPage > 0 ? fromPage : 1;
    const int last = toPage > 0 ? std::min(toPage, pageCount()) : pageCount();
    QPainter p;
    if (!p.begin(&printer))
        throw db::Exception(QStringLiteral("Não foi possível iniciar a impressão"));
    const qreal scale = printer.resolution() / kUnitsPerInch;
    for (int i = first; i <= last; ++i) {
        if (i > first) printer.newPage();
        paintPage(p, i - 1, scale);
    }
    p.end();
}

namespace {

// The form's display formats ("," alone means thousands) in the spreadsheet's notation.
QString excelNumberFormat(const QString &fmt)
{
    // Each ;-separated section is converted on its own: quotes are dropped and a leading comma
    // widens, so ",0.00" becomes "#,##0.00".
    if (fmt.isEmpty()) return {};
    QStringList sections = fmt.split(u';');
    for (QString &s : sections) {
        s.remove(u'"');
        if (s.startsWith(u',')) s.replace(0, 1, QStringLiteral("#,##"));
    }
    return sections.join(u';');
}

// Positions that lie within `tolerance` of each other are one.
std::vector<qreal> clusters(std::vector<qreal> v, qreal tolerance)
{
    // After sorting, each value is compared with the last kept start, not its neighbour. Example:
    // 10, 11, 12, 20 with tolerance 3 gives 10 and 20, since 12 lies within 3 of 10.
    std::sort(v.begin(), v.end());
    std::vector<qreal> out;
    for (qreal x : v)
        if (out.empty() || x - out.back() > tolerance) out.push_back(x);
    return out;
}

int indexIn(const std::vector<qreal> &starts, qreal x, qreal tolerance)
{
    // Finds the last start at or below x plus the tolerance. With starts 10 and 20 and tolerance
    // 3, x 22 maps to 1 and x 5 to 0.
    auto it = std::upper_bound(starts.begin(), starts.end(), x + tolerance);
    return it == starts.begin() ? 0 : int(it - starts.begin()) - 1;
}

// value indexes Document::values, or is -1 when the cell is written as text.
struct Cell {
    QString text;
    int value = -1;
    bool bold = false;
    bool wrap = false;
    bool right = false;
};

} // namespace

void Document::writeXlsx(const QString &fileName) const
{
    // Positions within 3 report units count as the same row or column.
    constexpr qreal kTol = 3;
    const int header = int(BandKind::PageHeader), footer = int(BandKind::PageFooter);
    // Page headers come from the first page and page footers from the last:
    // a sheet is one long page.
    auto wanted = [&](int page, const Command &c) {
        if (c.kind != Command::Text || c.text.isEmpty()) return false;
        if (c.band == header) return page == 0;
        if (c.band == footer) return page == pageCount() - 1;
        return true;
    };
    std::vector<qreal> xs, ys;
    // Each page's y is shifted by the heights of the pages before it, so the rows of all pages
    // fall on one continuous sheet.
    qreal offset = 0;
    for (int i = 0; i < pageCount(); ++i) {
        for (const Command &c : pages[size_t(i)].commands)
            if (wanted(i, c)) {
                xs.push_back(c.x);
                ys.push_back(offset + c.y);
            }
        offset += pageSize.height();
    }
    const std::vector<qreal> cols = clusters(xs, kTol);
    const std::vector<qreal> rows = clusters(ys, kTol);

    std::map<std::pair<int, int>, Cell> cells;
    std::vector<qreal> colRight(cols.size(), 0);
    offset = 0;
    for (int i = 0; i < pageCount(); ++i) {
        for (const Command &c : pages[size_t(i)].commands) {
            if (!wanted(i, c)) continue;
            const int r = indexIn(rows, offset + c.y, kTol), col = indexIn(cols, c.x, kTol);
            Cell &cell = cells[{r, col}];
            // Texts landing in one cell are joined by a space, and the cell then becomes text,
            // because the joined string is no single number.
            if (!cell.text.isEmpty()) {
                cell.text += u' ';
                cell.value = -1;
            } else {
                cell.value = c.extra;
            }
            cell.text += c.text;
            cell.bold = cell.bold || fonts[c.font].bold();
            cell.wrap = cell.wrap || (c.flags & Qt::TextWordWrap) || c.text.contains(u'\n');
            // Alignment comes from the last text placed in the cell, unlike bold and wrap, which
            // stay once set.
            cell.right = (c.flags & Qt::AlignRight) != 0;
            // Keeps the furthest right edge seen in each column, which sizes the last column.
            colRight[size_t(col)] = std::max(colRight[size_t(col)], qreal(c.x + c.w));
        }
        offset += pageSize.height();
    }

    lxw_workbook *wb = workbook_new(QFile::encodeName(fileName).constData());
    if (!wb) throw db::Exception(QStringLiteral("Não foi possível gravar o arquivo %1").arg(fileName));
    lxw_worksheet *ws = workbook_add_worksheet(wb, "Relatório");
    std::map<QString, lxw_format *> formats;
    QList<QByteArray> keep;   // format strings live until the workbook is closed
    auto formatOf = [&](const Cell &c, const QString &numFmt) -> lxw_format * {
        // The key joins the three flags and the number format, so cells that agree on all four
        // share one format object.
        const QString key = QStringLiteral("%1|%2|%3|%4").arg(c.bold).arg(c.wrap).arg(c.right).arg(numFmt);
        auto it = formats.find(key);
        if (it != formats.end()) return it->second;
        // A plain cell caches nullptr, which libxlsxwriter takes as its default format, so no
        // format object is created for it.
        if (!c.bold && !c.wrap && !c.right && numFmt.isEmpty()) return formats[key] = nullptr;
        lxw_format *f = workbook_add_format(wb);
        if (c.bold) format_set_bold(f);
        if (c.wrap) format_set_text_wrap(f);
        if (c.right) format_set_align(f, LXW_ALIGN_RIGHT);
        if (!numFmt.isEmpty()) {
            keep << numFmt.toUtf8();
            format_set_num_format(f, keep.back().constData());
        }
        return formats[key] = f;
    };
    for (size_t i = 0; i < cols.size(); ++i) {
        // A column's width runs to the next column's start. The last column runs to its furthest
        // right edge, and is at least 64 units wide.
        const qreal end = i + 1 < cols.size() ? cols[i + 1] : std::max(colRight[i], cols[i] + 64);
        // About 7 pixels to a character of the sheet's default font.
        worksheet_set_column(ws, lxw_col_t(i), lxw_col_t(i), std::max(2.0, (end - cols[i]) / 7.0), nullptr);
    }
    lxw_error err = LXW_NO_ERROR;
    for (const auto &[pos, cell] : cells) {
        const auto r = lxw_row_t(pos.first);
        const auto c = lxw_col_t(pos.second);
        if (cell.value >= 0 && size_t(cell.value) < values.size()) {
            const Number &n = values[size_t(cell.value)];
            const QString fmt = excelNumberFormat(numberFormats[size_t(n.format)]);
            err = worksheet_write_number(ws, r, c, n.value, formatOf(cell, fmt));
        } else {
            err = worksheet_write_string(ws, r, c, cell.text.toUtf8().constData(), formatOf(cell, {}));
        }
        // Stops at the first write error but still closes the workbook, and a write error is
        // reported in preference to a close error.
        if (err != LXW_NO_ERROR) break;
    }
    const lxw_error closed = workbook_close(wb);
    if (err == LXW_NO_ERROR) err = closed;
    if (err != LXW_NO_ERROR)
        throw db::Exception(QStringLiteral("Não foi possível gravar o arquivo %1: %2")
                                .arg(fileName, QString::fromUtf8(lxw_strerror(err))));
}

} // namespace report
