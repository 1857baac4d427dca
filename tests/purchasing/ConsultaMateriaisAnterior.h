#pragma once

#include <QStringList>

// The former item query for n participants: one statement, same columns and parameters.
QStringList SqlConsultaMateriaisAnterior(int n);

namespace db { class DataSet; }

// Every field of two open datasets, row by row: same names in the same order, same types and
// text sizes, same values (numbers compared as numbers: 0 and 0.00 are one value). Empty when
// they agree; otherwise the first differences, one a line (at most `limite`).
QString DiferencasConsultas(const db::DataSet &antes, const db::DataSet &agora, int limite = 10);
// The values compared by the last call (rows times fields).
qint64 ValoresComparados();
