/*
 * Provides the base window for report parameter forms: a toolbar with preview, print and exit
 * buttons, plus a pop-up menu listing the same items. A derived form sets B_VisualizaOnClick and
 * B_ImprimeOnClick in its constructor. FormCreate then moves them into EventoVisualizaFilho and
 * EventoImprimeFilho and connects the buttons to executa. executa runs the handler with
 * BotaoClicado set, so a re-entrant click does nothing. FormShow enables both buttons from the
 * print permission for the form's object name.
 */
#include "C_Print_Form.h"

#include "ui_C_Print_Form.h"

#include "U_NORTA.h"

#include <ui/Dialogs.h>
#include <ui/Guard.h>

#include <QApplication>
#include <QMenu>
#include <QPrintDialog>
#include <QPrinter>
#include <QScopeGuard>
#include <QToolBar>
#include <QToolButton>

TF_Print_Form::TF_Print_Form(QWidget *parent) : TF_Global_Form(parent), m_ui(std::make_unique<Ui::TF_Print_Form>())
{
    setObjectName(QStringLiteral("F_Print_Form"));
    // Title, system menu and close button only; minimise and maximise are not in the flags.
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    KeyPreview = true;
    EnterBehaviour = EnterKey::NextControlGridColumn;

    // The derived form's own layout comes after: its client area and any buttons it adds.
    m_ui->setupUi(this);
    AdoptUi(nullptr, m_ui->ToolBar);
    B_Visualiza = m_ui->B_Visualiza;
    B_Imprime = m_ui->B_Imprime;
    // The divider is an action of the toolbar, found by name among its direct children.
    ToolButton1 = ToolBar1->findChild<QAction *>(QStringLiteral("ToolButton1"), Qt::FindDirectChildrenOnly);
    B_Sair = m_ui->B_Sair;
    ui::on(B_Sair, &QToolButton::clicked, this, [this] { B_SairClick(); });

    // The menu only shows the keys; the base gives its items no action.
    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    Visualiza1 = m_ui->Visualiza1;
    Imprime1 = m_ui->Imprime1;
    PopupMenu1->addAction(Visualiza1);
    PopupMenu1->addAction(Imprime1);
    N1 = PopupMenu1->addSeparator();
    N1->setObjectName(QStringLiteral("N1"));
    Sair1 = m_ui->Sair1;
    PopupMenu1->addAction(Sair1);
    setContextMenuPolicy(Qt::CustomContextMenu);
    connect(this, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &p) { PopupMenu1->popup(mapToGlobal(p)); });
}

TF_Print_Form::~TF_Print_Form() = default;

void TF_Print_Form::retranslate()
{
    m_ui->retranslateUi(this);
}

void TF_Print_Form::FormCreate()
{
    QApplication::processEvents();
    // Moved, then cleared explicitly: a moved-from std::function is valid but unspecified, so the
    // null assignment makes sure the design-time fields end empty.
    EventoVisualizaFilho = std::move(B_VisualizaOnClick);
    EventoImprimeFilho = std::move(B_ImprimeOnClick);
    B_VisualizaOnClick = nullptr;
    B_ImprimeOnClick = nullptr;
    // Connected here, not in the constructor, because the derived handlers are set only once the
    // derived constructor has run.
    ui::on(B_Visualiza, &QToolButton::clicked, this, [this] { executa(EventoVisualizaFilho); });
    ui::on(B_Imprime, &QToolButton::clicked, this, [this] { executa(EventoImprimeFilho); });
    BotaoClicado = false;
}

void TF_Print_Form::FormShow()
{
    // Both buttons depend on the same permission, looked up by this form's object name.
    B_Visualiza->setEnabled(TemPermissao(QStringLiteral("print"), objectName()));
    B_Imprime->setEnabled(TemPermissao(QStringLiteral("print"), objectName()));
}

void TF_Print_Form::executa(const std::function<void()> &evento)
{
    // An edit still holding the focus writes what was typed before the report reads it.
    if (QWidget *w = focusWidget()) w->clearFocus();
    // Set before the handler runs, so a click that arrives while the handler processes events
    // returns here.
    if (BotaoClicado) return;
    BotaoClicado = true;
    // The guard clears the flag on every exit, including an exception from the handler.
    auto libera = qScopeGuard([this] { BotaoClicado = false; });
    if (evento) evento();
}

void TF_Print_Form::B_ConfiguraClick()
{
    // Created on first use and kept, so settings chosen in the dialog carry over to later calls;
    // PrintDialog1Printer returns null until then.
    if (!m_printer) m_printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    QPrintDialog dialog(m_printer.get(), this);
    dialog.setObjectName(QStringLiteral("PrintDialog1"));
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, true);
    ui::showModal(&dialog);
}
