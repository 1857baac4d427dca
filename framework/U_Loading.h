#pragma once

#include <QColor>
#include <QLabel>
#include <QWidget>
#include <functional>
#include <memory>

class QTimer;
namespace Ui { class TF_Loading; }

// The turning wheel of the wait overlay (its picture is drawn, not loaded).
class TLoadingImage : public QWidget {
    Q_OBJECT
public:
    explicit TLoadingImage(QWidget *parent = nullptr);
    void start();
    void stop();
    bool animating() const;
    int frame() const { return m_frame; }

protected:
    void paintEvent(QPaintEvent *e) override;

private:
    QTimer *m_timer;
    int m_frame = 0;
};

// A translucent window over a form asking the user to wait while a long step runs.
class TF_Loading : public QWidget {
    Q_OBJECT
public:
    explicit TF_Loading(QWidget *parent = nullptr);
    ~TF_Loading() override;

    // Covers AOwner with the overlay showing AMensagem on ACorFundo, alpha ATransparencia (0..255).
    void ExecutaLoading(QWidget *AOwner, const QString &AMensagem, int ATransparencia, const QColor &ACorFundo);

    QLabel *pnlMsg;
    TLoadingImage *imgLoading;

private:
    std::unique_ptr<Ui::TF_Loading> m_ui;
};

// Runs `work` under the overlay and frees the overlay afterwards, also when the work fails.
void ExecutaComLoading(QWidget *owner, const QString &mensagem, const std::function<void()> &work,
                       int transparencia = 170, const QColor &corFundo = Qt::black);
