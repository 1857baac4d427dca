/*
 * A column accessor whose value lives in its DataSet: value, setValue and oldValue forward to the
 * dataset's current record, and the typed getters convert what is stored, sending text through
 * coerce. checkRange holds number values to the column's digits and range. format, displayText and
 * text build shown and edited text, unless the OnGetText or OnSetText handlers take over.
 */
#include "Field.h"

#include "DataSet.h"
#include "Error.h"
#include "Format.h"

#include <QCoreApplication>

namespace db {

Field::Field(DataSet *owner, QString name, FieldType type, FieldKind kind)
    : m_dataSet(owner), m_name(std::move(name)), m_type(type), m_kind(kind)
{
    // Integer and Float columns start right-aligned; others keep the left default.
    if (type == FieldType::Integer || type == FieldType::Float) alignment = Qt::AlignRight;
}

QVariant Field::value() const { return m_dataSet->currentValue(this); }
void Field::setValue(const QVariant &v) { m_dataSet->writeValue(this, v); }
QVariant Field::oldValue() const { return m_dataSet->originalValue(this); }

QString Field::asString() const
{
    const QVariant v = value();
    if (m_type == FieldType::Blob) return QString::fromUtf8(v.toByteArray());
    return valueToString(v);
}

qint64 Field::asInteger() const
{
    const QVariant v = value();
    if (db::isNull(v)) return 0;
    if (v.typeId() == QMetaType::QString) {
        return coerce(v, FieldType::Integer, m_name, Subject::Field).toLongLong();
    }
    // Null reads as 0; doubles round to the nearest integer, Decimals half away from zero with
    // qint64 clamping.
    if (v.typeId() == QMetaType::Double) return qRound64(v.toDouble());
    if (isDecimal(v)) return v.value<Decimal>().toInt64();
    return v.toLongLong();
}

double Field::asFloat() const
{
    const QVariant v = value();
    if (db::isNull(v)) return 0;
    if (v.typeId() == QMetaType::QString)
        return coerce(v, FieldType::Float, m_name, Subject::Field).toDouble();
    // Non-text values, a Decimal included, become double by QVariant's conversion.
    return v.toDouble();
}

Decimal Field::asDecimal() const
{
    const QVariant v = value();
    // Null gives a zero Decimal; a stored Decimal comes back with every digit.
    if (db::isNull(v)) return {};
    if (isDecimal(v)) return v.value<Decimal>();
    return coerce(v, FieldType::Float, caption(), Subject::Field).value<Decimal>();
}

bool Field::asBoolean() const
{
    const QVariant v = value();
    if (db::isNull(v)) return false;
    if (v.typeId() == QMetaType::QString)
        return coerce(v, FieldType::Boolean, m_name, Subject::Field).toBool();
    return v.toBool();
}

QDateTime Field::asDateTime() const
{
    const QVariant v = value();
    if (db::isNull(v)) return {};
    if (v.typeId() == QMetaType::QDateTime) return v.toDateTime();
    return coerce(v, FieldType::DateTime, m_name, Subject::Field).toDateTime();
}

QByteArray Field::asBlob() const
{
    const QVariant v = value();
    if (v.typeId() == QMetaType::QString) return v.toString().toUtf8();
    return v.toByteArray();
}

void Field::checkRange(const QVariant &v, bool typed) const
{
    // Only number fields with a value are checked; a value toDecimal cannot read passes unchecked.
    if (db::isNull(v) || (m_type != FieldType::Float && m_type != FieldType::Integer)) return;
    const std::optional<Decimal> d = toDecimal(v);
    if (!d) return;
    const QString shown = valueToString(v);
    // Normalized so trailing zeros are not counted as decimals: "1.50" fits scale 1.
    const Decimal n = d->normalized();
    // For numeric(5,2), integer digits are limited to 5 - 2 = 3, so 1234.5 is refused; a typed
    // 12.345 is refused for its third decimal, a computed one passes. precision 0 leaves integer
    // digits free.
    if ((precision > 0 && n.integerDigits() > precision - std::max(scale, 0)) || (typed && scale >= 0 && n.scale() > scale)) {
        if (scale > 0)
            throw DataSetError(QCoreApplication::translate("db", "O valor %1 não cabe no campo '%2': até %3 dígitos antes "
                                                                 "da vírgula e %4 depois.")
                                   .arg(shown, caption()).arg(precision - scale).arg(scale));
        throw DataSetError(QCoreApplication::translate("db", "O valor %1 não cabe no campo '%2': até %3 dígitos, sem "
                                                             "casas decimais.")
                               .arg(shown, caption()).arg(precision > 0 ? precision : Decimal::MaxDigits));
    }
    // Compared as Decimals, so 1.50 equals a limit of 1.5.
    if (minValue && *d < *minValue)
        throw DataSetError(QCoreApplication::translate("db", "O campo '%1' não aceita valor menor que %2.")
                               .arg(caption(), valueToString(QVariant::fromValue(*minValue))));
    if (maxValue && *d > *maxValue)
        throw DataSetError(QCoreApplication::translate("db", "O campo '%1' não aceita valor maior que %2.")
                               .arg(caption(), valueToString(QVariant::fromValue(*maxValue))));
}

QString Field::format(const QVariant &v, const QString &fmt) const
{
    if (db::isNull(v)) return {};
    switch (m_type) {
    case FieldType::Float:
        // A Decimal goes to formatDecimal even without a format, keeping its exact digits.
        if (isDecimal(v)) return formatDecimal(fmt, v.value<Decimal>());
        if (!fmt.isEmpty()) return formatFloat(fmt, v.toDouble());
        return valueToString(v);
    case FieldType::Integer:
        if (!fmt.isEmpty()) return formatFloat(fmt, v.toDouble());
        return QString::number(v.toLongLong());
    case FieldType::Date:
        // Dates always go through formatDateTime, with dd/mm/yyyy when no format is set.
        return formatDateTime(fmt.isEmpty() ? QStringLiteral("dd/mm/yyyy") : fmt, v.toDateTime());
    case FieldType::DateTime:
        if (!fmt.isEmpty()) return formatDateTime(fmt, v.toDateTime());
        return valueToString(v);
    case FieldType::Blob:
        return QStringLiteral("(BLOB)");
    default:
        return valueToString(v);
    }
}

QString Field::displayText() const
{
    if (OnGetText) return OnGetText(const_cast<Field *>(this), true);
    return format(value(), displayFormat);
}

QString Field::text() const
{
    if (OnGetText) return OnGetText(const_cast<Field *>(this), false);
    // Editing shows the plain number, without thousands separators.
    if ((m_type == FieldType::Float || m_type == FieldType::Integer) && editFormat.isEmpty())
        return valueToString(value());
    return format(value(), editFormat.isEmpty() ? displayFormat : editFormat);
}

void Field::setText(const QString &t)
{
    // A set handler replaces the write entirely.
    if (OnSetText) { OnSetText(this, t); return; }
    // Typed numbers may carry the locale's thousands separators; they are read exactly.
    setValue(t);
}

} // namespace db
