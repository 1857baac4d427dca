/*
 * A modal preview window for a report. The constructor takes the designer's widgets as public
 * members and wires the page buttons, the popup menu, the page-number edit and the zoom list to
 * the viewer. The viewer's signals keep the page number and the status text up to date. Execute
 * stores the report, empties the viewer and shows the window. FormShow clears the Executed flag
 * and applies the first zoom. GeraPaginas prepares the report at most once per showing, and every
 * navigation, page jump and print calls it first, so the pages are laid out only when they are
 * first needed.
 */
#include "U_Preview.h"

#include "NumEdit.h"
#include "ui_U_Preview.h"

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

TF_Preview::TF_Preview(QWidget *parent) : TF_Global_Form(parent), m_ui(std::make_unique<Ui::TF_Preview>())
{
    setObjectName(QStringLiteral("F_Preview"));
    setWindowFlag(Qt::WindowMaximizeButtonHint);
    m_ui->setupUi(this);
    setWindowState(Qt::WindowMaximized);
    // The report fills the window edge to edge.
    ClientLayout()->setContentsMargins(0, 0, 0, 0);
    AdoptUi(m_ui->Client, m_ui->ToolBar);
    const Ui::TF_Preview &u = *m_ui;
    B_Sair = u.B_Sair;
    B_Imprime = u.B_Imprime;
    SpeedButton3 = u.SpeedButton3;
    SpeedButton4 = u.SpeedButton4;
    SpeedButton5 = u.SpeedButton5;
    SpeedButton6 = u.SpeedButton6;
    Label2 = u.Label2;
    NumEdit1 = u.NumEdit1;
    Label3 = u.Label3;
    AdrockComboBox1 = u.AdrockComboBox1;
    ppViewer1 = u.ppViewer1;
    ppViewer1->deadSpace = 30;
    Panel1 = u.Panel1;
    L_Status = u.L_Status;

    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    Imprime1 = u.Imprime1;
    Irparapgina1 = u.Irparapgina1;
    Zoom1 = u.Zoom1;
    Sair1 = u.Sair1;
    AddMenuAction(PopupMenu1, Imprime1, B_Imprime);
    AddMenuAction(PopupMenu1, Irparapgina1);
    AddMenuAction(PopupMenu1, Zoom1);
    AddMenuAction(PopupMenu1, Sair1, B_Sair);
    // The popup menu opens at the point that was right-clicked, mapped to screen coordinates.
    setContextMenuPolicy(Qt::CustomContextMenu);
    connect(this, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &p) { PopupMenu1->popup(mapToGlobal(p)); });

    ui::on(B_Sair, &QToolButton::clicked, this, [this] { B_SairClick(); });
    ui::on(B_Imprime, &QToolButton::clicked, this, [this] { B_ImprimeClick(); });
    // Each page button prepares the pages first, because until then the viewer has no document to
    // move through.
    ui::on(SpeedButton3, &QToolButton::clicked, this, [this] { GeraPaginas(); ppViewer1->firstPage(); });
    ui::on(SpeedButton4, &QToolButton::clicked, this, [this] { GeraPaginas(); ppViewer1->priorPage(); });
    ui::on(SpeedButton5, &QToolButton::clicked, this, [this] { GeraPaginas(); ppViewer1->nextPage(); });
    ui::on(SpeedButton6, &QToolButton::clicked, this, [this] { GeraPaginas(); ppViewer1->lastPage(); });
    ui::on(Irparapgina1, &QAction::triggered, this, [this] { NumEdit1->setFocus(Qt::ShortcutFocusReason); });
    ui::on(Zoom1, &QAction::triggered, this, [this] { AdrockComboBox1->setFocus(Qt::ShortcutFocusReason); });
    ui::on(AdrockComboBox1, &QComboBox::currentIndexChanged, this, [this] { AdrockComboBox1Change(); });
    NumEdit1->OnEnter = [this](QObject *) { NumEdit1Enter(); };
    NumEdit1->OnExit = [this](QObject *) { NumEdit1Exit(); };
    // The key handler may set the key to 0 so the edit does not process it as well.
    NumEdit1->OnKeyDown = [this](QObject *, int &key, Qt::KeyboardModifiers shift) { NumEdit1KeyDown(key, shift); };
    // Keeps the edit showing the viewer's current page, whichever way the page changed.
    connect(ppViewer1, &report::Viewer::pageChanged, NumEdit1, [this](int page) { NumEdit1->setValue(page); });
    connect(ppViewer1, &report::Viewer::statusChanged, L_Status, &QLabel::setText);
}

TF_Preview::~TF_Preview() = default;

void TF_Preview::retranslate()
{
    m_ui->retranslateUi(this);
}

void TF_Preview::Execute(report::Report *Report)
{
    m_report = Report;
    // Clears any earlier report's pages, so nothing stale shows before GeraPaginas runs for this
    // report.
    ppViewer1->setDocument(nullptr);
    ui::showModal(this);
}

void TF_Preview::FormShow()
{
    // A new showing must lay the pages out again, even for the same report.
    Executed = false;
    // Setting an index that is already current emits no change signal, so the handler is called
    // directly in that case.
    if (AdrockComboBox1->currentIndex() == 0) AdrockComboBox1Change();
    else AdrockComboBox1->setCurrentIndex(0);
}

void TF_Preview::GeraPaginas()
{
    // The flag makes repeated calls from buttons, focus and keys cheap. A null report leaves the
    // viewer empty.
    if (Executed || !m_report) return;
    Executed = true;
    ppViewer1->setDocument(&m_report->prepare());
}

void TF_Preview::AdrockComboBox1Change()
{
    const int i = AdrockComboBox1->currentIndex();
    // Indexes 3 to 8 map onto this table: index 5 gives percentuais[2], which is 50%. An index
    // outside 0 to 8 leaves the zoom as it was.
    static const int percentuais[] = {10, 25, 50, 75, 100, 150};
    if (i == 0) ppViewer1->setZoom(report::Viewer::Zoom::PageWidth);
    else if (i == 1) ppViewer1->setZoom(report::Viewer::Zoom::WholePage);
    else if (i == 2) ppViewer1->setZoom(report::Viewer::Zoom::Percent, 100);
    else if (i >= 3 && i <= 8) ppViewer1->setZoom(report::Viewer::Zoom::Percent, percentuais[i - 3]);
    // Moving the focus to the page edit fires its enter handler, which lays the pages out.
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
        // At the top of a page, PageUp goes to the bottom of the previous page, except on page 1.
        // Otherwise it scrolls up by ten steps. PageDown mirrors this.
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
        // Ctrl+Home and Ctrl+End move between the first and last pages. Without Ctrl, they move
        // within the current page.
        if (ctrl) v->firstPage(); else v->scrollToTop();
        break;
    case Qt::Key_End:
        if (ctrl) v->lastPage(); else v->scrollToBottom();
        break;
    case Qt::Key_Up: v->scrollSteps(0, -1); break;
    case Qt::Key_Down: v->scrollSteps(0, 1); break;
    case Qt::Key_Left: v->scrollSteps(-1, 0); break;
    case Qt::Key_Right: v->scrollSteps(1, 0); break;
    // Any other key, such as a digit, is left for the edit to handle.
    default: return;
    }
    // Handled keys are consumed so the edit does not also act on them.
    key = 0;
}

void TF_Preview::B_ImprimeClick()
{
    if (!m_report) return;
    // The pages are prepared before printing, in case the user prints without having navigated.
    GeraPaginas();
    m_report->print(false);
}
