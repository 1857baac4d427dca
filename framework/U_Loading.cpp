/*
 * Shows a wait overlay: a frameless, always-on-top tool window covering a widget, with a message
 * on a translucent colored label and a drawn spinning wheel. TLoadingImage moves a frame counter
 * every 80 ms and repaints twelve spokes whose opacity depends on their distance from that frame.
 * ExecutaLoading sizes the overlay to its owner, places the wheel below the middle and shows it.
 * ExecutaComLoading creates the overlay, shows it, runs the work and deletes the overlay when it
 * returns or throws.
 */
#include "U_Loading.h"

#include "ui_U_Loading.h"

#include <QApplication>
#include <QPainter>
#include <QTimer>
#include <memory>

TLoadingImage::TLoadingImage(QWidget *parent) : QWidget(parent), m_timer(new QTimer(this))
{
    setAttribute(Qt::WA_TranslucentBackground);
    setToolTip(tr("por favor aguarde"));
    m_timer->setInterval(80);
    connect(m_timer, &QTimer::timeout, this, [this] {
        // The frame wraps through 0..11, one step per spoke.
        m_frame = (m_frame + 1) % 12;
        update();
    });
}

void TLoadingImage::start() { m_timer->start(); }
void TLoadingImage::stop() { m_timer->stop(); }
bool TLoadingImage::animating() const { return m_timer->isActive(); }

void TLoadingImage::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // The radius keeps 4 px from the edges: a 40×40 widget gives r = 16.
    const qreal r = std::min(width(), height()) / 2.0 - 4;
    // A widget this small paints nothing.
    if (r <= 2) return;
    p.translate(width() / 2.0, height() / 2.0);
    for (int i = 0; i < 12; ++i) {
        QColor c = Qt::white;
        // Spoke i gets alpha 0.15 plus 0.85 times its distance behind the frame over 11. At frame
        // 3, spoke 2 is at distance 11 and fully opaque, while spoke 3 is at distance 0 and
        // faintest, so the bright spoke moves around as the frame counts up.
        c.setAlphaF(0.15 + 0.85 * ((i - m_frame + 12) % 12) / 11.0);
        // The pen is a sixth of the radius wide, but never thinner than 2.
        p.setPen(QPen(c, std::max(2.0, r / 6), Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(0, -r * 0.55), QPointF(0, -r));
        // Twelve turns of 30° come back to the start, with one spoke drawn pointing up before each
        // turn.
        p.rotate(30);
    }
}

TF_Loading::TF_Loading(QWidget *parent)
    : QWidget(parent, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint), m_ui(std::make_unique<Ui::TF_Loading>())
{
    // Its geometry and the wheel's follow the window it covers (ExecutaLoading).
    m_ui->setupUi(this);
    pnlMsg = m_ui->pnlMsg;
    imgLoading = m_ui->imgLoading;
}

TF_Loading::~TF_Loading() = default;

void TF_Loading::ExecutaLoading(QWidget *AOwner, const QString &AMensagem, int ATransparencia, const QColor &ACorFundo)
{
    // The 0..255 value maps to window opacity: the default 170 gives about 0.67, and 300 is
    // clamped to fully opaque.
    setWindowOpacity(std::clamp(ATransparencia, 0, 255) / 255.0);
    pnlMsg->setText(AMensagem);
    QPalette pal = pnlMsg->palette();
    pal.setColor(QPalette::Window, ACorFundo);
    // The text is white on dark backgrounds and black on light ones, so the default black gets
    // white text.
    pal.setColor(QPalette::WindowText, ACorFundo.lightness() < 128 ? Qt::white : Qt::black);
    pnlMsg->setPalette(pal);
    if (AOwner) {
        // A top-level owner gives its geometry directly. For a child, its top-left corner is
        // mapped to screen coordinates, because the overlay is its own window. Without an owner
        // the overlay keeps its current geometry.
        const QRect area = AOwner->isWindow() ? AOwner->geometry()
                                              : QRect(AOwner->mapToGlobal(QPoint(0, 0)), AOwner->size());
        setGeometry(area);
    }
    pnlMsg->setGeometry(rect());
    // A font set in pixels reports point size -1, so its pixel size is used instead.
    const int fonte = pnlMsg->font().pointSize() > 0 ? pnlMsg->font().pointSize() : pnlMsg->font().pixelSize();
    // The wheel strip starts one font size below the middle and is at least 32 high: a 600-high
    // overlay with a 12 pt font gets y = 312 and height 100.
    imgLoading->setGeometry(0, fonte + height() / 2, width(), std::max(32, height() / 6));
    imgLoading->start();
    show();
    raise();
    // The overlay is painted at once, because the caller's work starts right after without going
    // back to the event loop.
    repaint();
}

void ExecutaComLoading(QWidget *owner, const QString &mensagem, const std::function<void()> &work, int transparencia,
                       const QColor &corFundo)
{
    // The overlay is a child of the owner. The unique_ptr deletes it when work returns or throws.
    std::unique_ptr<TF_Loading> loading(new TF_Loading(owner));
    loading->ExecutaLoading(owner, mensagem, transparencia, corFundo);
    work();
}
