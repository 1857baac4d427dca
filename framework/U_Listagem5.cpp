/*
 * Builds the same listing as TF_Listagem on the newer report frame, but takes each column's
 * alignment from its field's type instead of from the grid column. The three CriaRelatorio
 * overloads all pass through cria, and only the flags they pass differ. cria fills the column list
 * and hands it to MontaListagem, which places it on the two bands the constructor creates.
 */
#include "U_Listagem5.h"

#include "U_Listagem.h"

#include <db/DataSet.h>
#include <ui/Grid.h>
#include <ui/GridColumn.h>

TF_Listagem5::TF_Listagem5(QObject *parent) : TF_Relatorio_Default5(parent)
{
    ColumnHeaderBand1 = addBand(report::BandKind::ColumnHeader, QStringLiteral("ColumnHeaderBand1"));
    ColumnHeaderBand1->height = 22;
    DetailBand1 = addBand(report::BandKind::Detail, QStringLiteral("DetailBand1"));
    DetailBand1->height = 17;
    disableControls = true;
}

// Classic grid: every column, hidden ones too, and only numbers go right.
void TF_Listagem5::CriaRelatorio(ui::DBGrid *Grid) { cria(Grid, false, false); }
// Table view: every column, with numbers, strings and dates right-aligned.
void TF_Listagem5::CriaRelatorio(ui::GridTableView *View) { cria(View, false, true); }
// Banded view: only the visible columns, with the same alignment as a table view.
void TF_Listagem5::CriaRelatorio(ui::GridBandedView *View) { cria(View, true, true); }

void TF_Listagem5::cria(ui::GridView *grid, bool soVisiveis, bool suite)
{
    dataSet = grid ? grid->dataSet() : nullptr;
    if (!dataSet) return;
    QList<ColunaListagem> colunas;
    for (ui::GridColumn *c : grid->columns()) {
        if (soVisiveis && !c->isVisible()) continue;
        const db::Field *f = dataSet->findField(c->fieldName());
        // A column whose field is not in the data set counts as Unknown and so prints
        // left-aligned.
        const db::FieldType tipo = f ? f->dataType() : db::FieldType::Unknown;
        bool direita = tipo == db::FieldType::Integer || tipo == db::FieldType::Float;
        // For example, a Date field prints right-aligned from either view, but left-aligned from a
        // classic grid.
        if (suite)
            direita = direita || tipo == db::FieldType::String || tipo == db::FieldType::Date
                || tipo == db::FieldType::DateTime;
        // The caption and the data always share this one alignment.
        const Qt::Alignment a = direita ? Qt::AlignRight : Qt::AlignLeft;
        colunas << ColunaListagem{c->caption(), c->fieldName(), qreal(c->width()), a, a, c->displayFormat()};
    }
    MontaListagem(this, ColumnHeaderBand1, DetailBand1, dataSet, colunas);
}
