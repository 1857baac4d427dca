#pragma once

#include <QAbstractScrollArea>
#include <QDialog>
#include <QPointer>

class QLabel;

namespace report {

class Document;
class Report;

// Shows one laid-out page at a time, zoomed, scrolled in steps.
class Viewer : public QAbstractScrollArea {
    Q_OBJECT
public:
    enum class Zoom { PageWidth, WholePage, Percent };

    explicit Viewer(QWidget *parent = nullptr);

    // Not owned; the viewer repaints from it until another one is set.
    void setDocument(const Document *doc);
    const Document *document() const { return m_doc; }

    int pageNo() const { return m_doc ? m_page + 1 : 0; }   // 1-based
    int pageCount() const;
    void gotoPage(int pageNo);          // clamped to the pages there are
    void firstPage() { gotoPage(1); }
    void priorPage() { gotoPage(pageNo() - 1); }
    void nextPage() { gotoPage(pageNo() + 1); }
    void lastPage() { gotoPage(pageCount()); }

    void setZoom(Zoom zoom, int percent = 100);
    Zoom zoom() const { return m_zoom; }
    int zoomPercent() const;            // the effective zoom
    qreal scale() const;                // screen pixels per report unit

    // Scrolling in steps (one arrow key's worth).
    void scrollSteps(int dx, int dy);
    bool atTop() const;
    bool atBottom() const;
    void scrollToTop();
    void scrollToBottom();

    int deadSpace = 30;                 // grey margin around the page
    QString status() const;

signals:
    void pageChanged(int pageNo);
    void statusChanged(const QString &text);

protected:
    void paintEvent(QPaintEvent *e) override;
    void resizeEvent(QResizeEvent *e) override;
    void scrollContentsBy(int dx, int dy) override;

private:
    QSizeF pagePixels() const;
    void updateScrollBars();
    void changed();

    const Document *m_doc = nullptr;
    int m_page = 0;
    Zoom m_zoom = Zoom::PageWidth;
    int m_percent = 100;
};

// The engine's own preview: the viewer with page buttons, print and close.
class PreviewWindow : public QDialog {
    Q_OBJECT
public:
    explicit PreviewWindow(Report *report, QWidget *parent = nullptr);
    Viewer *viewer() const { return m_viewer; }

private:
    Report *m_report;
    Viewer *m_viewer;
    QLabel *m_status;
};

} // namespace report
