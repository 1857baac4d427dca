#pragma once

#include <QDateTime>
#include <QVariant>

namespace db {

enum class FieldType { Unknown, String, Memo, Integer, Float, Boolean, Date, DateTime, Blob };

// Null is an invalid QVariant; every layer treats it the same way.
inline bool isNull(const QVariant &v) { return !v.isValid() || v.isNull(); }

QString fieldTypeName(FieldType t);

enum class Subject { Field, Param };

// Converts v to the representation used for a value of type t (qlonglong,
// double, QString, bool, QDateTime, QByteArray). Empty text becomes Null, as
// the server the system was written for stored it. Throws DataSetError naming
// the field or parameter when the value cannot be converted.
QVariant coerce(const QVariant &v, FieldType t, const QString &name, Subject subject);

// The type a bare value carries when nothing else says (parameters set by value).
FieldType typeOfValue(const QVariant &v);

// Text of a value in the user's locale (numbers with its decimal separator,
// dates as dd/mm/yyyy and the time when there is one).
QString valueToString(const QVariant &v);

} // namespace db
