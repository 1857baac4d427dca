#include "C_Consult_Form5.h"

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

TF_Consult_Form5::TF_Consult_Form5(QWidget *parent) : TF_Single_Form5(parent)
{
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint
                   | Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint);
    // The new buttons go before the exit button, after a divider.
    QAction *sair = nullptr;
    for (QAction *a : ToolBar1->actions())
        if (ToolBar1->widgetForAction(a) == B_Sair) sair = a;
    ToolButton2 = ToolBar1->insertSeparator(sair);
    ToolButton2->setObjectName(QStringLiteral("ToolButton2"));
    auto botao = [&](const char *name, const QString &caption, const QString &hint) {
        QToolButton *b = AddSpeedButton(QString::fromLatin1(name), caption, hint);
        // AddSpeedButton appends; move it before the exit button.
        QAction *a = ToolBar1->actions().constLast();
        ToolBar1->removeAction(a);
        ToolBar1->insertAction(sair, a);
        return b;
    };
    B_Localiza = botao("B_Localiza", tr("&Localizar"), tr("Localiza um registro"));
    b_detalhe = botao("b_detalhe", tr("&Detalhes"), tr("Exibir detalhes do item selecionado"));
    b_imprime = botao("b_imprime", tr("&Imprime"), tr("Imprimir os dados da consulta"));
    b_grafico = botao("b_grafico", tr("&Gráfico"), tr("Exibir o gráfico da consulta"));
    for (QAction *a : ToolBar1->actions())
        if (ToolBar1->widgetForAction(a) == b_grafico) a->setVisible(false);
    ui::on(B_Localiza, &QToolButton::clicked, this, [this] { B_LocalizaClick(); });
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
