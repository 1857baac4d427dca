#pragma once

#include <QStringList>

// The former item query for n participants: one statement, same columns and parameters.
QStringList SqlConsultaMateriaisAnterior(int n);
