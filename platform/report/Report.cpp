/*
 * Lays a band report out into drawing commands and hands the result to the output devices.
 * Report::prepare builds a fresh Document and runs an Engine over it. The Engine walks the
 * report's bands and each dataset record, fires band and element events, and asks each visible
 * element to render. Rendering calls back into the Engine, which appends commands to the current
 * page. The Engine tracks the current page, the vertical position m_y, the band kind being printed
 * and whether the page has any content yet. startPage and finishPage bracket every page, and
 * page-count placeholders are patched only once the last page exists.
 */
#include "Report.h"

#include "Engine.h"
#include "Viewer.h"

#include <db/DataSet.h>
#include <db/Error.h>
#include <db/Format.h>
#include <ui/Dialogs.h>

#include <QDir>
#include <QFileInfo>
#include <QPrintDialog>
#include <QPrinter>
#include <QScopeGuard>
#include <QStandardPaths>

namespace report {

QFont defaultFont(qreal pointSize, bool bold)
{
    QFont f;
    // Qt tries the families in order, so the second is used only when the first is not installed.
    f.setFamilies({QStringLiteral("Noto Sans"), QStringLiteral("DejaVu Sans")});
    f.setPointSizeF(pointSize);
    f.setBold(bold);
    // Measured at 96 dpi, played at any resolution: hinting would make the two disagree.
    f.setHintingPreference(QFont::PreferNoHinting);
    return f;
}

// --- elements ---------------------------------------------------------------------------

Band *Element::band() const { return qobject_cast<Band *>(parent()); }

Report *Element::report() const
{
    Band *b = band();
    return b ? b->report() : nullptr;
}

TextElement::TextElement(QObject *parent) : Element(parent), font(defaultFont()) {}

// The same flags are used to measure in printHeight and to paint, so the measured and drawn
// wrapping agree.
static int textFlags(const TextElement &e)
{
    // A text sized to itself is never cut: devices round glyph widths their own way.
    return int(e.alignment) | (e.wordWrap ? Qt::TextWordWrap : 0) | (e.autoSize ? Qt::TextDontClip : 0);
}

// Only stretching texts grow, and never below the design height. The text is measured in a box of
// the element's width and a near-unlimited height, so only wrapping decides the height. For
// example, a needed 33.2 gives ceil 34 + 1 = 35, and with a design height of 16 the element takes
// 35.
qreal TextElement::printHeight(Internal::Engine &engine)
{
    if (!stretch) return height;
    const QString t = printText(engine);
    if (t.isEmpty()) return height;
    const QRectF need = engine.metrics(font).boundingRect(QRectF(0, 0, width, 1e7), textFlags(*this), t);
    return std::max(height, std::ceil(need.height()) + 1);
}

void TextElement::render(Internal::Engine &engine, QPointF origin, qreal)
{
    const QString t = printText(engine);
    qreal x = origin.x(), w = width;
    // With autoSize and no wrap, the width becomes the text advance plus 2, and the box is moved
    // so the aligned edge stays put. For example, with width 100 and an advance of 40.3, w = 43.
    // Right alignment then shifts x by 57, and centring shifts it by 28.5.
    if (autoSize && !wordWrap) {
        w = std::ceil(engine.metrics(font).horizontalAdvance(t)) + 2;
        if (alignment & Qt::AlignRight) x += width - w;
        else if (alignment & Qt::AlignHCenter) x += (width - w) / 2;
    }
    // A stretching text is measured again here, so its box matches the height printBand reserved
    // for it.
    const QRectF r(x, origin.y(), w, stretch ? printHeight(engine) : height);
    // The background is drawn even when the text turns out to be empty.
    if (background.isValid()) engine.shape(Command::Rect, r, QColor(), 0, background);
    if (t.isEmpty()) return;
    bool isNumber = false;
    const double v = numericValue(&isNumber);
    int index = -1;
    // Numeric values are stored in the document with a display format. The element's own format is
    // used first, then the field's. Texts that are not numbers keep index -1.
    if (isNumber) {
        const auto *dbt = qobject_cast<const DBText *>(this);
        QString fmt = dbt ? dbt->displayFormat : QString();
        if (fmt.isEmpty() && dbt && dbt->dataSet) {
            if (db::Field *f = dbt->dataSet->findField(dbt->dataField)) fmt = f->displayFormat;
        }
        index = engine.value(v, fmt);
    }
    engine.text(r, t, font, color, textFlags(*this), index);
}

// Falls back to the report's dataset, not to the dataset of a sub-report the band belongs to.
db::DataSet *DBText::source() const
{
    if (dataSet) return dataSet;
    Report *r = report();
    return r ? r->dataSet : nullptr;
}

QString DBText::printText(Internal::Engine &) const
{
    QString t;
    db::DataSet *ds = source();
    if (ds && ds->active() && !ds->isEmpty()) {
        if (db::Field *f = ds->findField(dataField))
            t = displayFormat.isEmpty() ? f->displayText() : f->format(f->value(), displayFormat);
    }
    // The handler runs even when there is no data or field, so it can supply the whole text
    // itself.
    if (OnGetText) OnGetText(const_cast<DBText *>(this), t);
    return t;
}

// Only non-null Float or Integer fields count as numbers. Anything else, or an inactive or empty
// dataset, leaves *ok false.
double DBText::numericValue(bool *ok) const
{
    *ok = false;
    if (OnGetText) return 0;   // the text is the rule's, not the field's
    db::DataSet *ds = source();
    if (!ds || !ds->active() || ds->isEmpty()) return 0;
    db::Field *f = ds->findField(dataField);
    if (!f || f->isNull() || (f->dataType() != db::FieldType::Float && f->dataType() != db::FieldType::Integer))
        return 0;
    *ok = true;
    return f->asFloat();
}

Memo::Memo(QObject *parent) : TextElement(parent)
{
    // A memo wraps and grows by default, starting at the top left of its box.
    wordWrap = true;
    stretch = true;
    alignment = Qt::AlignLeft | Qt::AlignTop;
}

// The raw string value is returned, with no display format and no OnGetText handler.
QString DBMemo::printText(Internal::Engine &) const
{
    db::DataSet *ds = dataSet;
    if (!ds) {
        Report *r = report();
        ds = r ? r->dataSet : nullptr;
    }
    if (!ds || !ds->active() || ds->isEmpty()) return {};
    db::Field *f = ds->findField(dataField);
    return f ? f->asString() : QString();
}

// The prefix text goes before the value. PageCount and PageNofM emit the placeholder character,
// which Engine::run later swaps for the total, so "3 de " plus the placeholder becomes "3 de 12".
QString SysData::printText(Internal::Engine &engine) const
{
    const Report &r = engine.report();
    QString v;
    switch (kind) {
    case Date:
        v = db::formatDateTime(displayFormat.isEmpty() ? QStringLiteral("dd/mm/yyyy") : displayFormat, r.printDateTime());
        break;
    case Time:
        v = db::formatDateTime(displayFormat.isEmpty() ? QStringLiteral("hh:nn:ss") : displayFormat, r.printDateTime());
        break;
    case DateTime:
        v = db::formatDateTime(displayFormat.isEmpty() ? QStringLiteral("dd/mm/yyyy hh:nn:ss") : displayFormat,
                               r.printDateTime());
        break;
    case PageNumber:
        v = QString::number(r.pageNo());
        break;
    case PageCount:
        v = Internal::Engine::kPageCount;
        break;
    case PageNofM:
        v = QString::number(r.pageNo()) + QObject::tr(" de ") + Internal::Engine::kPageCount;
        break;
    case DetailNo:
        v = QString::number(r.detailNo());
        break;
    }
    return text + v;
}

void SysData::render(Internal::Engine &engine, QPointF origin, qreal bandHeight)
{
    // Every kind except the page-count ones goes through the normal text path, including autoSize.
    if (kind != PageCount && kind != PageNofM) {
        TextElement::render(engine, origin, bandHeight);
        return;
    }
    // Not known yet: the width cannot follow the text.
    const QRectF r(origin.x(), origin.y(), width, height);
    if (background.isValid()) engine.shape(Command::Rect, r, QColor(), 0, background);
    // Registers the command so its placeholder is replaced after layout.
    engine.textWithPageCount(r, printText(engine), font, color, textFlags(*this));
}

void Image::render(Internal::Engine &engine, QPointF origin, qreal)
{
    if (picture.isNull()) return;
    QRectF r(origin, QSizeF(width, height));
    // Without stretch, the picture's pixel size is used directly as report units. With keepAspect,
    // the picture is fitted inside the design box. For example, a 200x100 picture in a 100x100 box
    // becomes 100x50, and with center its top sits 25 lower. Stretch without keepAspect fills the
    // box exactly.
    if (!stretch) {
        r.setSize(picture.size());
    } else if (keepAspect) {
        QSizeF s = QSizeF(picture.size()).scaled(r.size(), Qt::KeepAspectRatio);
        if (center) r = QRectF(r.center() - QPointF(s.width() / 2, s.height() / 2), s);
        else r.setSize(s);
    }
    engine.image(r, picture);
}

void Line::render(Internal::Engine &engine, QPointF o, qreal)
{
    QPointF a, b;
    // Picks one edge of the element's box.
    switch (position) {
    case Top: a = o; b = o + QPointF(width, 0); break;
    case Bottom: a = o + QPointF(0, height); b = o + QPointF(width, height); break;
    case Left: a = o; b = o + QPointF(0, height); break;
    case Right: a = o + QPointF(width, 0); b = o + QPointF(width, height); break;
    }
    engine.line(a, b, color, penWidth);
}

void Shape::render(Internal::Engine &engine, QPointF o, qreal bandHeight)
{
    // With stretchWithBand, the shape reaches the band's printed bottom. For example, a band grown
    // to 60, with top 5 and height 20, gives a height of 55.
    const qreal h = stretchWithBand ? std::max(height, bandHeight - top) : height;
    const Command::Kind k = kind == Rectangle ? Command::Rect : kind == RoundRect ? Command::RoundRect : Command::Ellipse;
    engine.shape(k, QRectF(o.x(), o.y(), width, h), penColor, penWidth, brushColor);
}

// --- bands ----------------------------------------------------------------------------

Band::Band(BandKind kind, QObject *parent) : QObject(parent), m_kind(kind) {}

Label *Band::addLabel(const QString &name, const QString &caption, qreal left, qreal top, qreal width, qreal height)
{
    auto *l = add<Label>(name, left, top, width, height);
    l->caption = caption;
    // A width of zero or less (the default) makes the label size itself to its caption.
    if (width <= 0) l->autoSize = true;
    return l;
}

DBText *Band::addDBText(const QString &name, db::DataSet *ds, const QString &field, qreal left, qreal top,
                        qreal width, qreal height)
{
    auto *t = add<DBText>(name, left, top, width, height);
    t->dataSet = ds;
    t->dataField = field;
    return t;
}

void Band::remove(Element *e)
{
    // Elements not in this band are ignored; found ones are deleted as well as removed.
    auto it = std::find(m_elements.begin(), m_elements.end(), e);
    if (it == m_elements.end()) return;
    m_elements.erase(it);
    delete e;
}

void Band::sendToBack(Element *e)
{
    auto it = std::find(m_elements.begin(), m_elements.end(), e);
    // The rotate moves e to the front and keeps the others in order. Elements render in list
    // order, so e is drawn first.
    if (it != m_elements.end()) std::rotate(m_elements.begin(), it, it + 1);
}

Element *Band::element(const QString &name) const
{
    // Returns the first element with that name; the rest are never seen.
    for (Element *e : m_elements)
        if (e->objectName() == name) return e;
    return nullptr;
}

Report *Band::report() const
{
    // Walks up the whole parent chain, so bands inside a sub-report (band → sub-report → band → …)
    // still find the report.
    for (QObject *p = parent(); p; p = p->parent())
        if (auto *r = qobject_cast<Report *>(p)) return r;
    return nullptr;
}

qreal Band::width() const
{
    // A sub-report's band is as wide as the sub-report element; other bands use the page's
    // printable width.
    if (auto *sub = qobject_cast<SubReport *>(parent())) return sub->width;
    Report *r = report();
    return r ? r->page.printableWidth() : 0;
}

Band *BandSet::addBand(BandKind kind, const QString &name)
{
    // Parented to the owning QObject, which therefore deletes it.
    auto *b = new Band(kind, m_self);
    b->setObjectName(name);
    m_bands.push_back(b);
    return b;
}

// band() returns the first band of a kind, so group headers and footers are reached through their
// Group. Groups are kept outermost first. Both bands start at height 0, so they print nothing
// until sized.
Group *BandSet::addGroup(const QString &keyField, const QString &name)
{
    auto *g = new Group(m_self);
    g->setObjectName(name);
    g->keyField = keyField;
    g->header = addBand(BandKind::GroupHeader, name.isEmpty() ? QString() : name + QStringLiteral("Header"));
    g->footer = addBand(BandKind::GroupFooter, name.isEmpty() ? QString() : name + QStringLiteral("Footer"));
    g->header->height = 0;
    g->footer->height = 0;
    m_groups.push_back(g);
    return g;
}

Band *BandSet::band(BandKind kind) const
{
    for (Band *b : m_bands)
        if (b->kind() == kind) return b;
    return nullptr;
}

QSizeF PageSetup::size() const
{
    // Converts millimetres to report units and swaps the sides for landscape.
    const QSizeF mmSize = QPageSize(paper).size(QPageSize::Millimeter);
    QSizeF s(mm(mmSize.width()), mm(mmSize.height()));
    return orientation == QPageLayout::Landscape ? s.transposed() : s;
}

// --- the report -------------------------------------------------------------------------

Report::Report(QObject *parent) : QObject(parent), BandSet(this) {}
Report::~Report() = default;

const Document &Report::prepare()
{
    // The new document replaces the kept one only after layout succeeds. If an event throws, the
    // previous document stays.
    auto doc = std::make_unique<Document>();
    doc->paper = page.paper;
    doc->orientation = page.orientation;
    doc->pageSize = page.size();
    doc->title = documentName;
    Internal::Engine(*this, *doc).run();
    m_document = std::move(doc);
    return *m_document;
}

void Report::writePdf(const QString &file)
{
    prepare();
    m_document->writePdf(file);
}

QString Report::writeSpreadsheet(const QString &file)
{
    QString path = file;
    // Appends x in the same case as the last letter, so "A.XLS" becomes "A.XLSX".
    if (path.endsWith(QLatin1String(".xls"), Qt::CaseInsensitive))
        path += path.back().isUpper() ? u'X' : u'x';
    prepare();
    m_document->writeXlsx(path);
    return path;
}

bool Report::print(bool layOutAgain)
{
    // With layOutAgain false, an existing document is reused, so the printed pages match the
    // preview.
    if (layOutAgain || !m_document) prepare();
    QPrinter printer(QPrinter::HighResolution);
    m_document->setUpDevice(printer);
    // Full page puts the device origin at the paper corner, as paintPage expects.
    printer.setFullPage(true);
    printer.setDocName(documentName);
    // Without a printer Qt prints to a PDF file: offer one in the user's documents.
    if (printer.outputFormat() == QPrinter::PdfFormat && printer.outputFileName().isEmpty()) {
        QString dir = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
        if (dir.isEmpty()) dir = QDir::tempPath();
        const QString name = documentName.isEmpty() ? QStringLiteral("relatorio") : documentName;
        printer.setOutputFileName(QDir(dir).filePath(name + QStringLiteral(".pdf")));
    }
    QPrintDialog dialog(&printer);
    dialog.setObjectName(QStringLiteral("PrintDialog"));
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, true);
    dialog.setMinMax(1, m_document->pageCount());
    if (ui::showModal(&dialog) != QDialog::Accepted) return false;
    // 0 and 0 mean all pages when the user did not pick a range.
    int from = 0, to = 0;
    if (printer.printRange() == QPrinter::PageRange) {
        from = printer.fromPage();
        to = printer.toPage();
    }
    m_document->print(printer, from, to);
    return true;
}

void Report::preview()
{
    prepare();
    PreviewWindow w(this);
    ui::showModal(&w);
}

void Report::Print()
{
    switch (device) {
    case Device::Screen: preview(); break;
    case Device::Printer: print(); break;
    case Device::PDF: writePdf(fileName); break;
    case Device::Spreadsheet: writeSpreadsheet(fileName); break;
    }
}

// --- layout -------------------------------------------------------------------------------

namespace Internal {

// The small image serves only as a measuring device for font metrics.
Engine::Engine(Report &report, Document &document) : m_report(report), m_doc(document), m_device(8, 8, QImage::Format_RGB32)
{
    // round(96 / 0.0254) = 3780 dots per metre, so metrics come out in report units.
    const int dpm = qRound(kUnitsPerInch / 0.0254);
    m_device.setDotsPerMeterX(dpm);
    m_device.setDotsPerMeterY(dpm);
}

void Engine::run()
{
    m_report.m_printTime = QDateTime::currentDateTime();
    m_report.m_pageNo = 0;
    m_report.m_detailNo = 0;
    // Registers the default black pen first, so a command's default style 0 refers to it.
    m_doc.styleIndex(Style{Qt::black, QColor(), 1});
    if (m_report.BeforePrint) m_report.BeforePrint(&m_report);
    // Every event runs during layout, in this order: report BeforePrint, each page's bands, report
    // AfterPrint.
    startPage();
    runSet(m_report, m_report.page.margins.left(), true);
    finishPage();
    const QString count = QString::number(m_doc.pageCount());
    // Page and command indices are kept rather than pointers, because the pages vector reallocates
    // as it grows.
    for (const auto &[page, index] : m_pageCountTexts) {
        QString &t = m_doc.pages[size_t(page)].commands[index].text;
        t.replace(kPageCount, count);
    }
    if (m_report.AfterPrint) m_report.AfterPrint(&m_report);
}

Command &Engine::add(Command::Kind kind, const QRectF &r)
{
    Command &c = m_page->commands.emplace_back();
    c.kind = kind;
    // Each command is tagged with the kind of the band being printed.
    c.band = std::uint8_t(m_band);
    c.x = float(r.x());
    c.y = float(r.y());
    c.w = float(r.width());
    c.h = float(r.height());
    return c;
}

void Engine::text(const QRectF &r, const QString &t, const QFont &font, const QColor &color, int flags, int valueIndex)
{
    // Fonts and styles are shared in the document's tables, and only their indices, narrowed to 16
    // bits, go into the command.
    const int f = m_doc.fontIndex(font);
    const int s = m_doc.styleIndex(Style{color, QColor(), 1});
    Command &c = add(Command::Text, r);
    c.font = std::uint16_t(f);
    c.style = std::uint16_t(s);
    c.flags = std::uint16_t(flags);
    c.extra = valueIndex;
    c.text = t;
}

void Engine::textWithPageCount(const QRectF &r, const QString &t, const QFont &font, const QColor &color, int flags)
{
    text(r, t, font, color, flags);
    // The current page is the last one, and the text command just added is its last command.
    m_pageCountTexts.emplace_back(m_doc.pageCount() - 1, m_page->commands.size() - 1);
}

void Engine::shape(Command::Kind kind, const QRectF &r, const QColor &pen, qreal penWidth, const QColor &brush)
{
    const int s = m_doc.styleIndex(Style{pen, brush, float(penWidth)});
    add(kind, r).style = std::uint16_t(s);
}

void Engine::line(const QPointF &a, const QPointF &b, const QColor &color, qreal width)
{
    const int s = m_doc.styleIndex(Style{color, QColor(), float(width)});
    // The rect holds a as x,y and b − a as w,h, so a horizontal line has height 0.
    add(Command::Line, QRectF(a, b)).style = std::uint16_t(s);
}

void Engine::image(const QRectF &r, const QImage &img)
{
    add(Command::Image, r).extra = m_doc.imageIndex(img);
}

int Engine::value(double v, const QString &format)
{
    return m_doc.numberIndex(v, format);
}

qreal Engine::bottomLimit() const
{
    const PageSetup &p = m_report.page;
    // The page footer's room is reserved only while that band is visible.
    qreal limit = p.size().height() - p.margins.bottom();
    if (Band *footer = m_report.band(BandKind::PageFooter); footer && footer->visible)
        limit -= footer->height;
    return limit;
}

void Engine::startPage()
{
    m_doc.pages.emplace_back();
    // The pointer stays valid because pages are only added here, where it is refreshed.
    m_page = &m_doc.pages.back();
    // The counter is increased before OnStartPage, so the handler sees the new page number.
    ++m_report.m_pageNo;
    m_y = m_report.page.margins.top();
    if (m_report.OnStartPage) m_report.OnStartPage(&m_report);
    const qreal x0 = m_report.page.margins.left();
    // Page bands are printed with m_inPageBand set, so they never trigger a page break. The title,
    // printed only on page 1, is not a page band, yet m_pageEmpty is reset afterwards, so it does
    // not count as content either.
    m_inPageBand = true;
    printBand(m_report.band(BandKind::PageHeader), x0);
    m_inPageBand = false;
    if (m_report.m_pageNo == 1) printBand(m_report.band(BandKind::Title), x0);
    m_inPageBand = true;
    printBand(m_report.band(BandKind::ColumnHeader), x0);
    m_inPageBand = false;
    m_pageEmpty = true;
}

void Engine::finishPage()
{
    if (Band *footer = m_report.band(BandKind::PageFooter)) {
        const PageSetup &p = m_report.page;
        // The footer sits at a fixed place above the bottom margin, whatever m_y is.
        m_y = p.size().height() - p.margins.bottom() - footer->height;
        m_inPageBand = true;
        printBand(footer, p.margins.left());
        m_inPageBand = false;
    }
    if (m_report.OnEndPage) m_report.OnEndPage(&m_report);
    // A long report keeps many pages: no spare room in them.
    m_page->commands.shrink_to_fit();
}

void Engine::newPage()
{
    finishPage();
    startPage();
}

void Engine::printBand(Band *band, qreal x0)
{
    if (!band) return;
    // BeforePrint runs before the visibility test, so it can hide or show the band.
    if (band->BeforePrint) band->BeforePrint(band);
    if (!band->visible) return;
    for (Element *e : band->elements())
        if (e->BeforePrint) e->BeforePrint(e);
    // The band grows by the largest overflow of a stretching element. For example, a 20-high band
    // with a 16-high memo needing 50 becomes 20 + 50 − 16 = 54 high. Sub-reports are left out of
    // this measurement.
    qreal h = band->height;
    for (Element *e : band->elements()) {
        if (!e->visible || qobject_cast<SubReport *>(e)) continue;
        const qreal need = e->printHeight(*this);
        if (need > e->height) h = std::max(h, band->height + need - e->height);
    }
    // A band that does not fit goes to the next page, unless the page has
    // nothing else yet (then it would not fit anywhere).
    if (!m_inPageBand && !m_pageEmpty && m_y + h > bottomLimit() + 0.01) newPage();
    // Commands are tagged with this band's kind until rendering ends, and then the previous kind
    // is restored.
    const int savedBand = m_band;
    m_band = int(band->kind());
    const QPointF origin(x0, m_y);
    if (band->color.isValid())
        shape(Command::Rect, QRectF(origin, QSizeF(band->width(), h)), QColor(), 0, band->color);
    for (Element *e : band->elements())
        if (e->visible) e->render(*this, origin + QPointF(e->left, e->top), h);
    m_band = savedBand;
    m_y += h;
    if (!m_inPageBand) m_pageEmpty = false;
    for (Element *e : band->elements())
        if (e->AfterPrint) e->AfterPrint(e);
    if (band->AfterPrint) band->AfterPrint(band);
    // Sub-reports print after the band's AfterPrint, starting at the band's bottom. They are
    // offset by their left, but not by their top.
    for (Element *e : band->elements())
        if (auto *sub = qobject_cast<SubReport *>(e); sub && sub->visible)
            runSet(*sub, x0 + sub->left, false);
}

void Engine::runSet(BandSet &set, qreal x0, bool top)
{
    // The top report's title and column header come from startPage; a sub-report prints its own
    // here once.
    if (!top) {
        printBand(set.band(BandKind::Title), x0);
        printBand(set.band(BandKind::ColumnHeader), x0);
    }
    Band *detail = set.band(BandKind::Detail);
    Band *summary = set.band(BandKind::Summary);
    db::DataSet *ds = set.dataSet;
    // With no dataset, the detail band prints once, with detail number 1.
    if (!ds) {
        if (detail) {
            m_report.m_detailNo = 1;
            printBand(detail, x0);
        }
        printBand(summary, x0);
        return;
    }
    if (!ds->active()) ds->open();
    // The record position is saved and restored on every exit, including exceptions, and controls
    // are re-enabled.
    const db::Bookmark where = ds->bookmark();
    const bool quiet = m_report.disableControls;
    if (quiet) ds->disableControls();
    auto restore = qScopeGuard([&] {
        // Also while a rule's failure unwinds: putting the record back must not throw again.
        try {
            if (ds->active() && ds->bookmarkValid(where)) ds->gotoBookmark(where);
        } catch (...) {
        }
        if (quiet) ds->enableControls();
    });

    const std::vector<Group *> &groups = set.groups();
    const size_t n = groups.size();
    // A key function takes precedence over keyField. A missing field gives a null key, so that
    // group never breaks.
    auto keys = [&] {
        std::vector<QVariant> k(n);
        for (size_t i = 0; i < n; ++i) {
            const Group *g = groups[i];
            if (g->key) k[i] = g->key();
            else if (db::Field *f = ds->findField(g->keyField)) k[i] = f->value();
        }
        return k;
    };
    // Returns the first group level whose key changed, or n when none changed. For example, keys
    // (A,1) then (A,2) give 1, so only the inner group closes and reopens.
    auto changedFrom = [&](const std::vector<QVariant> &a, const std::vector<QVariant> &b) {
        size_t i = 0;
        while (i < n && a[i] == b[i]) ++i;
        return i;
    };
    auto footers = [&](size_t from) {
        // Footers print innermost first, down to level from.
        for (size_t i = n; i-- > from;) printBand(groups[i]->footer, x0);
    };

    // Saved so that, after a sub-report, the outer band's detail count continues.
    const int savedDetailNo = m_report.m_detailNo;
    ds->first();
    std::vector<QVariant> current = keys();
    size_t from = 0;
    // Without groups, the count starts once at 0 for the whole list.
    if (n == 0) m_report.m_detailNo = 0;
    while (!ds->eof()) {
        // On the first record from is 0, so every header prints. After that, only the levels at
        // and inside the change print their headers.
        for (size_t i = from; i < n; ++i) {
            const Group *g = groups[i];
            const qreal needs = (g->header && g->header->visible ? g->header->height : 0)
                + (detail && detail->visible ? detail->height : 0);
            // A header moves to a new page if the page already has content and either the group
            // asks for a new page or the header plus one detail would not fit. This keeps a header
            // from being stranded alone at the page bottom.
            if (!m_pageEmpty && (g->newPage || m_y + needs > bottomLimit())) newPage();
            printBand(g->header, x0);
            // The detail count restarts at each innermost group header.
            if (i == n - 1) m_report.m_detailNo = 0;
        }
        ++m_report.m_detailNo;
        printBand(detail, x0);
        ds->next();
        if (ds->eof()) {
            footers(0);   // the dataset stays on the last record
            break;
        }
        std::vector<QVariant> next = keys();
        from = changedFrom(current, next);
        if (from < n) {
            // Steps back a record so the closing footers see the finished group's values, then
            // moves forward again.
            ds->prior();
            footers(from);
            ds->next();
        }
        current = std::move(next);
    }
    printBand(summary, x0);
    // Only a sub-report restores the outer count; the top report keeps its final count.
    if (!top) m_report.m_detailNo = savedDetailNo;
}

} // namespace Internal
} // namespace report
