#include "U_Preview.h"

#include "NumEdit.h"

#include <report/Report.h>
#include <report/Viewer.h>
#include <ui/Dialogs.h>
#include <ui/Guard.h>

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

TF_Preview::TF_Preview(QWidget *parent) : TF_Global_Form(parent)
{
    setObjectName(QStringLiteral("F_Preview"));
    setWindowTitle(tr("Visualização"));
    setWindowFlag(Qt::WindowMaximizeButtonHint);
    resize(1000, 760);
    setWindowState(Qt::WindowMaximized);

    B_Sair = AddSpeedButton(QStringLiteral("B_Sair"), tr("&Sair"), tr("Fechar a janela"));
    B_Imprime = AddSpeedButton(QStringLiteral("B_Imprime"), tr("&Imprime"), tr("Imprimir o relatório"));
    AddDivider();
    SpeedButton3 = AddSpeedButton(QStringLiteral("SpeedButton3"), QStringLiteral("|<"), tr("Primeira página"));
    SpeedButton4 = AddSpeedButton(QStringLiteral("SpeedButton4"), QStringLiteral("<"), tr("Página anterior"));
    SpeedButton5 = AddSpeedButton(QStringLiteral("SpeedButton5"), QStringLiteral(">"), tr("Próxima página"));
    SpeedButton6 = AddSpeedButton(QStringLiteral("SpeedButton6"), QStringLiteral(">|"), tr("Última página"));
    for (QToolButton *b : {SpeedButton3, SpeedButton4, SpeedButton5, SpeedButton6}) b->setMinimumWidth(32);
    AddDivider();
    Label2 = ui::create<QLabel>(QStringLiteral("Label2"), ToolBar1);
    Label2->setText(tr("Paginação"));
    ToolBar1->addWidget(Label2);
    NumEdit1 = ui::create<TNumEdit>(QStringLiteral("NumEdit1"), ToolBar1);
    NumEdit1->setDecimals(0);
    NumEdit1->setShowSeparator(false);
    NumEdit1->setToolTip(tr("Ir para a página ..."));
    NumEdit1->setFixedWidth(60);
    ToolBar1->addWidget(NumEdit1);
    Label3 = ui::create<QLabel>(QStringLiteral("Label3"), ToolBar1);
    Label3->setText(tr("Zoom"));
    ToolBar1->addWidget(Label3);
    AdrockComboBox1 = ui::create<QComboBox>(QStringLiteral("AdrockComboBox1"), ToolBar1);
    AdrockComboBox1->addItems({tr("Largura da Página"), tr("Página Inteira"), tr("Tamanho Normal"), QStringLiteral("10%"),
                               QStringLiteral("25%"), QStringLiteral("50%"), QStringLiteral("75%"), QStringLiteral("100%"),
                               QStringLiteral("150%")});
    ToolBar1->addWidget(AdrockComboBox1);

    ppViewer1 = ui::create<report::Viewer>(QStringLiteral("ppViewer1"), ClientArea());
    ppViewer1->deadSpace = 30;
    Panel1 = ui::create<QFrame>(QStringLiteral("Panel1"), ClientArea());
    auto *rodape = new QHBoxLayout(Panel1);
    rodape->setContentsMargins(4, 2, 4, 2);
    L_Status = ui::create<QLabel>(QStringLiteral("L_Status"), Panel1);
    rodape->addWidget(L_Status, 1);
    ClientLayout()->setContentsMargins(0, 0, 0, 0);
    ClientLayout()->addWidget(ppViewer1, 1);
    ClientLayout()->addWidget(Panel1);

    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    Imprime1 = AddMenuItem(PopupMenu1, QStringLiteral("Imprime1"), tr("Imprime"), QKeySequence(Qt::CTRL | Qt::Key_P), B_Imprime);
    Irparapgina1 = AddMenuItem(PopupMenu1, QStringLiteral("Irparapgina1"), tr("Ir para página ..."),
                               QKeySequence(Qt::CTRL | Qt::Key_G));
    Zoom1 = AddMenuItem(PopupMenu1, QStringLiteral("Zoom1"), tr("Zoom"), QKeySequence(Qt::CTRL | Qt::Key_Z));
    Sair1 = AddMenuItem(PopupMenu1, QStringLiteral("Sair1"), tr("Sair"), QKeySequence(Qt::Key_Escape), B_Sair);
    setContextMenuPolicy(Qt::CustomContextMenu);
    connect(this, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &p) { PopupMenu1->popup(mapToGlobal(p)); });

    ui::on(B_Sair, &QToolButton::clicked, this, [this] { B_SairClick(); });
    ui::on(B_Imprime, &QToolButton::clicked, this, [this] { B_ImprimeClick(); });
    ui::on(SpeedButton3, &QToolButton::clicked, this, [this] { GeraPaginas(); ppViewer1->firstPage(); });
    ui::on(SpeedButton4, &QToolButton::clicked, this, [this] { GeraPaginas(); ppViewer1->priorPage(); });
    ui::on(SpeedButton5, &QToolButton::clicked, this, [this] { GeraPaginas(); ppViewer1->nextPage(); });
    ui::on(SpeedButton6, &QToolButton::clicked, this, [this] { GeraPaginas(); ppViewer1->lastPage(); });
    ui::on(Irparapgina1, &QAction::triggered, this, [this] { NumEdit1->setFocus(Qt::ShortcutFocusReason); });
    ui::on(Zoom1, &QAction::triggered, this, [this] { AdrockComboBox1->setFocus(Qt::ShortcutFocusReason); });
    ui::on(AdrockComboBox1, &QComboBox::currentIndexChanged, this, [this] { AdrockComboBox1Change(); });
    NumEdit1->OnEnter = [this](QObject *) { NumEdit1Enter(); };
    NumEdit1->OnExit = [this](QObject *) { NumEdit1Exit(); };
    NumEdit1->OnKeyDown = [this](QObject *, int &key, Qt::KeyboardModifiers shift) { NumEdit1KeyDown(key, shift); };
    connect(ppViewer1, &report::Viewer::pageChanged, NumEdit1, [this](int page) { NumEdit1->setValue(page); });
    connect(ppViewer1, &report::Viewer::statusChanged, L_Status, &QLabel::setText);
}

TF_Preview::~TF_Preview() = default;

void TF_Preview::Execute(report::Report *Report)
{
    m_report = Report;
    ppViewer1->setDocument(nullptr);
    ui::showModal(this);
}

void TF_Preview::FormShow()
{
    Executed = false;
    if (AdrockComboBox1->currentIndex() == 0) AdrockComboBox1Change();
    else AdrockComboBox1->setCurrentIndex(0);
}

void TF_Preview::GeraPaginas()
{
    if (Executed || !m_report) return;
    Executed = true;
    ppViewer1->setDocument(&m_report->prepare());
}

void TF_Preview::AdrockComboBox1Change()
{
    const int i = AdrockComboBox1->currentIndex();
    static const int percentuais[] = {10, 25, 50, 75, 100, 150};
    if (i == 0) ppViewer1->setZoom(report::Viewer::Zoom::PageWidth);
    else if (i == 1) ppViewer1->setZoom(report::Viewer::Zoom::WholePage);
    else if (i == 2) ppViewer1->setZoom(report::Viewer::Zoom::Percent, 100);
    else if (i >= 3 && i <= 8) ppViewer1->setZoom(report::Viewer::Zoom::Percent, percentuais[i - 3]);
    NumEdit1->setFocus(Qt::OtherFocusReason);
    // Offscreen, or with the window not yet active, the focus event may not come: the pages are needed anyway.
    if (isVisible()) GeraPaginas();
}

void TF_Preview::NumEdit1Enter()
{
    GeraPaginas();
}

void TF_Preview::NumEdit1Exit()
{
    vaiParaPaginaDigitada();
}

void TF_Preview::vaiParaPaginaDigitada()
{
    GeraPaginas();
    ppViewer1->gotoPage(int(NumEdit1->value()));
    // A number beyond the pages shows the page the viewer went to.
    NumEdit1->setValue(ppViewer1->pageNo());
}

void TF_Preview::NumEdit1KeyDown(int &key, Qt::KeyboardModifiers shift)
{
    report::Viewer *v = ppViewer1;
    const bool ctrl = shift & Qt::ControlModifier;
    switch (key) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        vaiParaPaginaDigitada();
        break;
    case Qt::Key_PageUp:
        if (v->atTop()) {
            if (v->pageNo() > 1) {
                v->priorPage();
                v->scrollToBottom();
            }
        } else {
            v->scrollSteps(0, -10);
        }
        break;
    case Qt::Key_PageDown:
        if (v->atBottom()) {
            if (v->pageNo() < v->pageCount()) {
                v->nextPage();
                v->scrollToTop();
            }
        } else {
            v->scrollSteps(0, 10);
        }
        break;
    case Qt::Key_Home:
        if (ctrl) v->firstPage(); else v->scrollToTop();
        break;
    case Qt::Key_End:
        if (ctrl) v->lastPage(); else v->scrollToBottom();
        break;
    case Qt::Key_Up: v->scrollSteps(0, -1); break;
    case Qt::Key_Down: v->scrollSteps(0, 1); break;
    case Qt::Key_Left: v->scrollSteps(-1, 0); break;
    case Qt::Key_Right: v->scrollSteps(1, 0); break;
    default: return;
    }
    key = 0;
}

void TF_Preview::B_ImprimeClick()
{
    if (!m_report) return;
    GeraPaginas();
    m_report->print(false);
}
