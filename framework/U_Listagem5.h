#pragma once

#include "U_Relatorio_Default.h"

namespace ui { class DBGrid; class GridTableView; class GridBandedView; class GridView; }

// A listing on the newer frame, from a classic grid (every column), a table
// view (every column) or a banded view (the visible ones). Numbers are
// right-aligned; from the grid suite's views texts and dates too.
class TF_Listagem5 : public TF_Relatorio_Default5 {
    Q_OBJECT
public:
    explicit TF_Listagem5(QObject *parent = nullptr);
    void CriaRelatorio(ui::DBGrid *Grid);
    void CriaRelatorio(ui::GridTableView *View);
    void CriaRelatorio(ui::GridBandedView *View);

    report::Band *ColumnHeaderBand1;
    report::Band *DetailBand1;

private:
    void cria(ui::GridView *grid, bool soVisiveis, bool suite);
};
