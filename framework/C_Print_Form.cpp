#include "C_Print_Form.h"

#include "U_NORTA.h"

#include <ui/Dialogs.h>
#include <ui/Guard.h>

#include <QApplication>
#include <QMenu>
#include <QPrintDialog>
#include <QPrinter>
#include <QScopeGuard>
#include <QToolButton>

TF_Print_Form::TF_Print_Form(QWidget *parent) : TF_Global_Form(parent)
{
    setObjectName(QStringLiteral("F_Print_Form"));
    setWindowTitle(tr("Relatorio"));
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    KeyPreview = true;
    EnterBehaviour = EnterKey::NextControlGridColumn;

    B_Visualiza = AddSpeedButton(QStringLiteral("B_Visualiza"), tr("&Visualiza"), tr("Exibe o relatório no vídeo"));
    B_Imprime = AddSpeedButton(QStringLiteral("B_Imprime"), tr("&Imprime"), tr("Imprime o relatório"));
    ToolButton1 = AddDivider(QStringLiteral("ToolButton1"));
    B_Sair = AddSpeedButton(QStringLiteral("B_Sair"), tr("&Sair"), tr("Fecha a tela"));
    ui::on(B_Sair, &QToolButton::clicked, this, [this] { B_SairClick(); });

    // The menu only shows the keys; the base gives its items no action.
    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    auto item = [this](const char *name, const QString &caption, const QKeySequence &keys) {
        QAction *a = caption == QLatin1String("-") ? PopupMenu1->addSeparator() : PopupMenu1->addAction(caption);
        a->setObjectName(QString::fromLatin1(name));
        a->setShortcut(keys);
        return a;
    };
    Visualiza1 = item("Visualiza1", tr("&Visualiza"), QKeySequence(Qt::CTRL | Qt::Key_L));
    Imprime1 = item("Imprime1", tr("&Imprime"), QKeySequence(Qt::CTRL | Qt::Key_P));
    N1 = item("N1", QStringLiteral("-"), {});
    Sair1 = item("Sair1", tr("&Sair"), QKeySequence(Qt::Key_Escape));
    setContextMenuPolicy(Qt::CustomContextMenu);
    connect(this, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &p) { PopupMenu1->popup(mapToGlobal(p)); });
}

TF_Print_Form::~TF_Print_Form() = default;

void TF_Print_Form::FormCreate()
{
    QApplication::processEvents();
    EventoVisualizaFilho = std::move(B_VisualizaOnClick);
    EventoImprimeFilho = std::move(B_ImprimeOnClick);
    B_VisualizaOnClick = nullptr;
    B_ImprimeOnClick = nullptr;
    ui::on(B_Visualiza, &QToolButton::clicked, this, [this] { executa(EventoVisualizaFilho); });
    ui::on(B_Imprime, &QToolButton::clicked, this, [this] { executa(EventoImprimeFilho); });
    BotaoClicado = false;
}

void TF_Print_Form::FormShow()
{
    B_Visualiza->setEnabled(TemPermissao(QStringLiteral("print"), objectName()));
    B_Imprime->setEnabled(TemPermissao(QStringLiteral("print"), objectName()));
}

void TF_Print_Form::executa(const std::function<void()> &evento)
{
    // An edit still holding the focus writes what was typed before the report reads it.
    if (QWidget *w = focusWidget()) w->clearFocus();
    if (BotaoClicado) return;
    BotaoClicado = true;
    auto libera = qScopeGuard([this] { BotaoClicado = false; });
    if (evento) evento();
}

void TF_Print_Form::B_ConfiguraClick()
{
    if (!m_printer) m_printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    QPrintDialog dialog(m_printer.get(), this);
    dialog.setObjectName(QStringLiteral("PrintDialog1"));
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, true);
    ui::showModal(&dialog);
}
