/*
 * Lays out a grid's columns as a printed listing. MontaListagem walks the columns left to right,
 * keeping a running left offset, and for each one adds a bold caption to the header band and a
 * data-bound text to the detail band at that offset. TF_Listagem creates those two bands with
 * fixed heights in its constructor. CriaRelatorio then binds the report to the grid's data set and
 * hands MontaListagem the grid's visible columns with the grid's own captions, widths, alignments
 * and formats.
 */
#include "U_Listagem.h"

#include <db/DataSet.h>
#include <ui/Grid.h>
#include <ui/GridColumn.h>

namespace {
constexpr qreal kEspaco = 8;   // between one column's text and the next
}

QStringList MontaListagem(TF_Relatorio_Default *relatorio, report::Band *cabecalho, report::Band *detalhe,
                          db::DataSet *ds, const QList<ColunaListagem> &colunas)
{
    QStringList listados;
    qreal esquerda = 0;
    const QFont negrito = report::defaultFont(10, true);
    const QFont normal = report::defaultFont(9);
    for (const ColunaListagem &c : colunas) {
        // The printed width leaves the gap free but never goes below 8: a 100-wide column prints
        // 92 wide, and a 10-wide one prints 8 rather than 2.
        const qreal largura = std::max<qreal>(c.largura - kEspaco, 8);
        auto *lb = cabecalho->add<report::Label>(QStringLiteral("QRLabel_") + c.campo, esquerda, 2, largura, 16);
        lb->caption = c.titulo;
        lb->font = negrito;
        lb->alignment = (c.alinhamentoTitulo & Qt::AlignHorizontal_Mask) | Qt::AlignVCenter;
        auto *tx = detalhe->addDBText(QStringLiteral("QRDBText_") + c.campo, ds, c.campo, esquerda, 1, largura, 15);
        tx->font = normal;
        tx->alignment = (c.alinhamento & Qt::AlignHorizontal_Mask) | Qt::AlignVCenter;
        tx->displayFormat = c.formato;
        // Only the detail text is measured, because it has the same left offset and width as its
        // caption.
        if (tx->right() > detalhe->width()) {
            relatorio->Paisagem();
            // The band is measured again after the turn to landscape. A column that still passes
            // its edge has both controls removed and does not advance the offset, so a narrower
            // column after it can still fit.
            if (tx->right() > detalhe->width()) {
                cabecalho->remove(lb);
                detalhe->remove(tx);
                continue;
            }
        }
        // The offset grows by the full column width, so the gap falls between this column and the
        // next.
        esquerda += c.largura;
        listados << c.campo;
    }
    return listados;
}

TF_Listagem::TF_Listagem(QObject *parent) : TF_Relatorio_Default(parent)
{
    ColumnHeaderBand1 = addBand(report::BandKind::ColumnHeader, QStringLiteral("ColumnHeaderBand1"));
    ColumnHeaderBand1->height = 22;
    DetailBand1 = addBand(report::BandKind::Detail, QStringLiteral("DetailBand1"));
    DetailBand1->height = 17;
    // The grid on the form stays where it is while the rows are walked.
    disableControls = true;
}

void TF_Listagem::CriaRelatorio(ui::DBGrid *Grid)
{
    // A grid without a data set leaves dataSet null and the bands empty.
    dataSet = Grid ? Grid->dataSet() : nullptr;
    if (!dataSet) return;
    QList<ColunaListagem> colunas;
    for (ui::GridColumn *c : Grid->columns()) {
        if (!c->isVisible()) continue;
        colunas << ColunaListagem{c->caption(), c->fieldName(), qreal(c->width()), c->headerAlignment(),
                                  c->alignment(), c->displayFormat()};
    }
    MontaListagem(this, ColumnHeaderBand1, DetailBand1, dataSet, colunas);
}
