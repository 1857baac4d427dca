#pragma once

#include <QStringList>

// The former item query for n participants: one statement, same columns and parameters.
QStringList SqlConsultaMateriaisAnterior(int n);

// The item query for n participants as it was while the server worked out every value: the
// same columns, parameters and values as the present one.
QStringList SqlConsultaMateriaisServidor(int n);

namespace db { class DataSet; }

// Every field of two open datasets, row by row: same names in the same order, same types and
// text sizes, same values (numbers compared as numbers: 0 and 0.00 are one value). Empty when
// they agree; otherwise the first differences, one a line (at most `limite`).
QString DiferencasConsultas(const db::DataSet &antes, const db::DataSet &agora, int limite = 10);
// The values compared by the last call (rows times fields).
qint64 ValoresComparados();
// The same as DiferencasConsultas, but a number must also be the same kind of value with the
// same digits and scale (0 and 0.00 differ), and a numeric field the same precision and scale.
QString DiferencasExatas(const db::DataSet &antes, const db::DataSet &agora, int limite = 10);
