#include "C_Consult_Form5.h"

#include "ui_C_Consult_Form5.h"

#include "C_EntryGrid2.h"

#include <db/DataSet.h>
#include <ui/Dialogs.h>
#include <ui/Grid.h>
#include <ui/GridColumn.h>
#include <ui/Guard.h>

#include <QPrintDialog>
#include <QPrinter>
#include <QToolBar>
#include <QToolButton>

TF_Consult_Form5::TF_Consult_Form5(QWidget *parent) : TF_Single_Form5(parent), m_ui(std::make_unique<Ui::TF_Consult_Form5>())
{
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint
                   | Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint);
    m_ui->setupUi(this);
    QAction *sair = nullptr;
    for (QAction *a : ToolBar1->actions())
        if (ToolBar1->widgetForAction(a) == B_Sair) sair = a;
    const int antes = int(ToolBar1->actions().size());
    AdoptUi(nullptr, m_ui->ToolBar);
    // The divider and the new buttons go before the exit button.
    const QList<QAction *> novas = ToolBar1->actions().mid(antes);
    for (QAction *a : novas) {
        ToolBar1->removeAction(a);
        ToolBar1->insertAction(sair, a);
    }
    ToolButton2 = novas.value(0);
    B_Localiza = m_ui->B_Localiza;
    b_detalhe = m_ui->b_detalhe;
    b_imprime = m_ui->b_imprime;
    b_grafico = m_ui->b_grafico;
    for (QAction *a : novas)
        if (ToolBar1->widgetForAction(a) == b_grafico) a->setVisible(false);
    ui::on(B_Localiza, &QToolButton::clicked, this, [this] { B_LocalizaClick(); });
}

void TF_Consult_Form5::retranslate()
{
    m_ui->retranslateUi(this);
}

TF_Consult_Form5::~TF_Consult_Form5() = default;

void TF_Consult_Form5::B_LocalizaClick()
{
    if (QWidget *w = focusWidget()) w->clearFocus();
}

void TF_Consult_Form5::CliqueTitulo(ui::GridColumn *Column)
{
    ui::GridView *grid = Column ? Column->grid() : nullptr;
    db::DataSet *ds = grid ? grid->dataSet() : nullptr;
    if (!ds) return;
    ui::WaitCursor ampulheta;
    db::Field *f = ds->findField(Column->fieldName());
    QStringList linhas;
    OrdenaSQLDetalhe(ds->SQL().lines(), f ? f->fieldName() : Column->fieldName(), &linhas);
    ds->SQL().setLines(linhas);
    ds->open();
}

QPrinter *TF_Consult_Form5::PrintDialog1Printer()
{
    if (!m_printer) m_printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    return m_printer.get();
}

bool TF_Consult_Form5::PrintDialog1Execute()
{
    QPrintDialog dialog(PrintDialog1Printer(), this);
    dialog.setObjectName(QStringLiteral("PrintDialog1"));
    return ui::showModal(&dialog) == QDialog::Accepted;
}
