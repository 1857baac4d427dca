#pragma once

#include "U_Relatorio_Default.h"

#include <QList>
#include <QStringList>

namespace db { class DataSet; }
namespace ui { class DBGrid; }

// A column of a grid as a listing prints it.
struct ColunaListagem {
    QString titulo;
    QString campo;
    qreal largura = 0;
    Qt::Alignment alinhamentoTitulo = Qt::AlignLeft;
    Qt::Alignment alinhamento = Qt::AlignLeft;
    QString formato;                    // the field's own when empty
};

// Puts the columns side by side on the header and detail bands. A column that
// passes the band's right edge turns a portrait page to landscape; one that
// still does not fit is left out, and later ones are still tried. Returns the
// fields listed.
QStringList MontaListagem(TF_Relatorio_Default *relatorio, report::Band *cabecalho, report::Band *detalhe,
                          db::DataSet *ds, const QList<ColunaListagem> &colunas);

// A listing of a classic grid: its visible columns, as the grid shows them.
class TF_Listagem : public TF_Relatorio_Default {
    Q_OBJECT
public:
    explicit TF_Listagem(QObject *parent = nullptr);
    void CriaRelatorio(ui::DBGrid *Grid);

    report::Band *ColumnHeaderBand1;
    report::Band *DetailBand1;
};
