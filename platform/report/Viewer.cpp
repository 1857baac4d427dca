/*
 * Draws one page of a laid-out report document inside a scroll area and wraps it in a preview
 * dialog with page, print and close buttons. Viewer keeps a document pointer it does not own, a
 * zero-based page index and a zoom mode. scale() turns the mode into screen pixels per report
 * unit, pagePixels() turns that into the page's size on screen, and updateScrollBars() sizes the
 * scroll ranges from it plus the grey margin. Each change of document, page or zoom ends in
 * changed(), which emits the 1-based page number and the status text. PreviewWindow wires its
 * buttons to the viewer and the status signal to a label, then hands the viewer the report's
 * document.
 */
#include "Viewer.h"

#include "Report.h"

#include <ui/Guard.h>

#include <QHBoxLayout>
#include <QLabel>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace report {

Viewer::Viewer(QWidget *parent) : QAbstractScrollArea(parent)
{
    setFocusPolicy(Qt::StrongFocus);
    // paintEvent fills the whole viewport itself, so Qt's own background fill would only be
    // painted over.
    viewport()->setAutoFillBackground(false);
    // One step is 20 pixels; scrollSteps multiplies its counts by these.
    verticalScrollBar()->setSingleStep(20);
    horizontalScrollBar()->setSingleStep(20);
}

void Viewer::setDocument(const Document *doc)
{
    m_doc = doc;
    // Ranges are recomputed for the new page size before scrolling to the top, and changed()
    // reports page 1, or 0 when the document is null.
    m_page = 0;
    updateScrollBars();
    scrollToTop();
    changed();
}

int Viewer::pageCount() const { return m_doc ? m_doc->pageCount() : 0; }

void Viewer::gotoPage(int pageNo)
{
    // With no pages std::clamp would get an upper bound below its lower one, so the method returns
    // before it.
    if (!m_doc || pageCount() == 0) return;
    // Turns the 1-based request into the stored 0-based index: with 5 pages, gotoPage(9) stores 4
    // and gotoPage(0) stores 0, which is how priorPage on the first page stays put.
    const int p = std::clamp(pageNo, 1, pageCount()) - 1;
    // No repaint and no signals when the page does not move.
    if (p == m_page) return;
    m_page = p;
    viewport()->update();
    changed();
}

void Viewer::setZoom(Zoom zoom, int percent)
{
    m_zoom = zoom;
    // A percent below 1 becomes 1, so the Percent scale never reaches zero.
    m_percent = std::max(1, percent);
    updateScrollBars();
    viewport()->update();
    changed();
}

qreal Viewer::scale() const
{
    if (!m_doc) return 1;
    const QSizeF page = m_doc->pageSize;
    // Pixels per report unit at 100%, from the screen's logical DPI.
    const qreal screen = logicalDpiX() / kUnitsPerInch;
    // Fits the page width into the viewport minus deadSpace on both sides, at least 1 pixel: a
    // viewport 860 wide with deadSpace 30 and a page 800 units wide gives 800 / 800 = 1.0.
    const qreal byWidth = std::max(1.0, viewport()->width() - 2.0 * deadSpace) / page.width();
    switch (m_zoom) {
    case Zoom::PageWidth: return byWidth;
    case Zoom::WholePage:
        // The smaller of the width fit and the height fit, so the whole page shows both ways.
        return std::min(byWidth, std::max(1.0, viewport()->height() - 2.0 * deadSpace) / page.height());
    case Zoom::Percent: return screen * m_percent / 100.0;
    }
    return 1;
}

int Viewer::zoomPercent() const
{
    // Inverse of the Percent formula: the scale divided by the 100% scale, so PageWidth and
    // WholePage also report a percentage.
    return qRound(scale() * 100.0 * kUnitsPerInch / logicalDpiX());
}

QSizeF Viewer::pagePixels() const
{
    return m_doc ? m_doc->pageSize * scale() : QSizeF();
}

void Viewer::updateScrollBars()
{
    const QSizeF s = pagePixels();
    const int w = int(std::ceil(s.width())) + 2 * deadSpace;
    // The scrollable area is the page rounded up to whole pixels plus deadSpace on each side; each
    // range is what exceeds the viewport, never negative. A page 1000 pixels high with deadSpace
    // 30 in a viewport 700 high gives 0..360.
    const int h = int(std::ceil(s.height())) + 2 * deadSpace;
    horizontalScrollBar()->setRange(0, std::max(0, w - viewport()->width()));
    horizontalScrollBar()->setPageStep(viewport()->width());
    verticalScrollBar()->setRange(0, std::max(0, h - viewport()->height()));
    verticalScrollBar()->setPageStep(viewport()->height());
}

void Viewer::scrollSteps(int dx, int dy)
{
    QScrollBar *h = horizontalScrollBar(), *v = verticalScrollBar();
    // QScrollBar clamps a value outside its range, so large step counts stop at the ends.
    h->setValue(h->value() + dx * h->singleStep());
    v->setValue(v->value() + dy * v->singleStep());
}

bool Viewer::atTop() const { return verticalScrollBar()->value() <= verticalScrollBar()->minimum(); }
bool Viewer::atBottom() const { return verticalScrollBar()->value() >= verticalScrollBar()->maximum(); }
void Viewer::scrollToTop() { verticalScrollBar()->setValue(verticalScrollBar()->minimum()); }
void Viewer::scrollToBottom() { verticalScrollBar()->setValue(verticalScrollBar()->maximum()); }

QString Viewer::status() const
{
    if (!m_doc) return {};
    return tr("Página %1 de %2").arg(pageNo()).arg(pageCount());
}

void Viewer::changed()
{
    emit pageChanged(pageNo());
    emit statusChanged(status());
}

void Viewer::paintEvent(QPaintEvent *)
{
    QPainter p(viewport());
    // The Dark palette colour fills everything first, so the margin and an empty viewer show it.
    p.fillRect(viewport()->rect(), palette().color(QPalette::Dark));
    if (!m_doc || pageCount() == 0) return;
    const QSizeF s = pagePixels();
    qreal x = deadSpace - horizontalScrollBar()->value();
    // A page narrower than the window sits in its middle.
    if (s.width() + 2 * deadSpace < viewport()->width()) x = (viewport()->width() - s.width()) / 2;
    // Unlike x, y always follows the vertical scroll bar; the page is never centred vertically.
    const qreal y = deadSpace - verticalScrollBar()->value();
    const QRectF page(QPointF(x, y), s);
    // A translucent black copy offset 3 pixels down and right, drawn before the white page, shows
    // as its shadow.
    p.fillRect(page.translated(3, 3), QColor(0, 0, 0, 90));
    p.fillRect(page, Qt::white);
    p.translate(page.topLeft());
    // Painting now starts at the page's corner and is clipped to it, so paintPage draws in
    // page-local pixels at scale() without reaching the margin.
    p.setClipRect(QRectF(QPointF(0, 0), s));
    ui::guarded([&] { m_doc->paintPage(p, m_page, scale()); });
}

void Viewer::resizeEvent(QResizeEvent *e)
{
    QAbstractScrollArea::resizeEvent(e);
    // The viewport size drives both the fit scale and the ranges, so every resize recomputes them.
    updateScrollBars();
}

// Scroll offsets are read afresh in paintEvent, so a scroll only needs a repaint.
void Viewer::scrollContentsBy(int, int) { viewport()->update(); }

// --- the engine's own preview -----------------------------------------------------------

PreviewWindow::PreviewWindow(Report *report, QWidget *parent) : QDialog(parent), m_report(report)
{
    setObjectName(QStringLiteral("QRPreview"));
    // Falls back to a fixed caption when there is no report or its document name is empty.
    setWindowTitle(report && !report->documentName.isEmpty() ? report->documentName : tr("Visualização"));
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMaximizeButtonHint
                   | Qt::WindowCloseButtonHint);
    // This size applies once the window leaves the maximized state set next.
    resize(900, 700);
    setWindowState(Qt::WindowMaximized);

    auto *bar = new QToolBar(this);
    m_viewer = new Viewer(this);
    m_viewer->setObjectName(QStringLiteral("Viewer"));
    m_status = new QLabel(this);
    m_status->setObjectName(QStringLiteral("Status"));
    // Creates a named tool button on the bar and connects its click to fn through ui::on.
    auto button = [&](const char *name, const QString &caption, auto fn) {
        auto *b = new QToolButton(bar);
        b->setObjectName(QString::fromLatin1(name));
        b->setText(caption);
        bar->addWidget(b);
        ui::on(b, &QToolButton::clicked, this, fn);
    };
    button("Primeira", tr("&Primeira"), [this] { m_viewer->firstPage(); });
    button("Anterior", tr("&Anterior"), [this] { m_viewer->priorPage(); });
    button("Proxima", tr("Pró&xima"), [this] { m_viewer->nextPage(); });
    button("Ultima", tr("Ú&ltima"), [this] { m_viewer->lastPage(); });
    bar->addSeparator();
    button("Imprime", tr("&Imprime"), [this] { m_report->print(false); });
    button("Fecha", tr("&Fecha"), [this] { accept(); });

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(bar);
    layout->addWidget(m_viewer, 1);
    layout->addWidget(m_status);
    // Connected before setDocument, so the status from the first document already reaches the
    // label.
    connect(m_viewer, &Viewer::statusChanged, m_status, &QLabel::setText);
    // Uses the report's document when it is already prepared, otherwise prepares it and shows the
    // result; without a report the viewer stays empty.
    if (m_report) m_viewer->setDocument(m_report->prepared() ? m_report->document() : &m_report->prepare());
}

} // namespace report
