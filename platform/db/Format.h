#pragma once

#include "Decimal.h"

#include <QDateTime>
#include <QLocale>
#include <QString>

namespace db {

// Display formats in the notation the forms use: ",0.00" (thousands
// separator and two decimals), "#,##0.00000", sections "pos;neg;zero",
// quoted literals. Separators come from `locale`.
QString formatFloat(const QString &format, double value, const QLocale &locale = QLocale());
// The same on exact digits: what is shown is the value rounded half away from
// zero at the format's decimals, whatever its size.
QString formatDecimal(const QString &format, const Decimal &value, const QLocale &locale = QLocale());

// Date formats such as "dd/mm/yyyy", "dd/mm/yyyy hh:nn:ss" ("m" after an
// hour means minutes; "n" always does), "mmm", "dddd", quoted literals.
QString formatDateTime(const QString &format, const QDateTime &value, const QLocale &locale = QLocale());

} // namespace db
