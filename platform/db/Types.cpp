/*
 * Converts values between the types that fields and parameters use. typeOfValue maps a QVariant's
 * type to a FieldType, and coerce turns a value into the variant a given FieldType stores, reading
 * typed text through the user's locale and a few fixed date patterns. valueToString produces the
 * text a value is shown and edited as. Conversion failures throw DataSetError naming the field or
 * parameter.
 */
#include "Types.h"

#include "Decimal.h"
#include "Error.h"

#include <QCoreApplication>
#include <QLocale>
#include <cmath>

namespace db {

// These names appear in the error messages of coerce.
QString fieldTypeName(FieldType t)
{
    switch (t) {
    case FieldType::Unknown: return QStringLiteral("desconhecido");
    case FieldType::String: return QStringLiteral("texto");
    case FieldType::Memo: return QStringLiteral("memo");
    case FieldType::Integer: return QStringLiteral("inteiro");
    case FieldType::Float: return QStringLiteral("número");
    case FieldType::Boolean: return QStringLiteral("lógico");
    case FieldType::Date: return QStringLiteral("data");
    case FieldType::DateTime: return QStringLiteral("data/hora");
    case FieldType::Blob: return QStringLiteral("binário");
    }
    return {};
}

FieldType typeOfValue(const QVariant &v)
{
    switch (v.typeId()) {
    case QMetaType::Int: case QMetaType::UInt: case QMetaType::LongLong: case QMetaType::ULongLong:
    case QMetaType::Short: case QMetaType::UShort: case QMetaType::Long: case QMetaType::ULong:
        return FieldType::Integer;
    case QMetaType::Double: case QMetaType::Float:
        return FieldType::Float;
    case QMetaType::Bool: return FieldType::Boolean;
    case QMetaType::QDate: return FieldType::Date;
    case QMetaType::QDateTime: return FieldType::DateTime;
    case QMetaType::QByteArray: return FieldType::Blob;
    case QMetaType::QString: case QMetaType::QChar: return FieldType::String;
    // A Decimal variant counts as Float; any other type is Unknown.
    default: return isDecimal(v) ? FieldType::Float : FieldType::Unknown;
    }
}

// Typed text to an exact number: the user's locale first ("1.234,56" in
// Portuguese), then the C form. Text the locale reads as a number only when
// it is not finite ("nan", "inf") is no number at all.
static std::optional<Decimal> parseDecimal(const QString &s)
{
    const QString t = s.trimmed();
    const QLocale loc;
    bool ok = false;
    const double d = loc.toDouble(t, &ok);
    if (ok) {
        if (!std::isfinite(d)) return std::nullopt;
        // Same text in the C notation: no group separators, '.' for the point.
        QString c;
        c.reserve(t.size());
        const QString group = loc.groupSeparator(), point = loc.decimalPoint();
        for (qsizetype i = 0; i < t.size();) {
            if (!group.isEmpty() && QStringView(t).mid(i).startsWith(group)) { i += group.size(); continue; }
            if (QStringView(t).mid(i).startsWith(point)) { c += u'.'; i += point.size(); continue; }
            if (QStringView(t).mid(i).startsWith(loc.negativeSign())) { c += u'-'; i += loc.negativeSign().size(); continue; }
            if (QStringView(t).mid(i).startsWith(loc.positiveSign())) { c += u'+'; i += loc.positiveSign().size(); continue; }
            if (QStringView(t).mid(i).startsWith(loc.exponential(), Qt::CaseInsensitive)) { c += u'e'; i += loc.exponential().size(); continue; }
            c += t[i++];
        }
        // In Portuguese "1.234,56" reaches this point as "1234.56"; if Decimal::parse refuses it,
        // the C reading below is tried.
        if (auto v = Decimal::parse(c)) return v;
    }
    ok = false;
    const double cd = QLocale::c().toDouble(t, &ok);
    if (!ok || !std::isfinite(cd)) return std::nullopt;
    // Text the C locale accepts is parsed again with its commas removed.
    QString c = t;
    c.remove(u',');
    return Decimal::parse(c);
}

static double parseNumber(const QString &s, bool *ok)
{
    const std::optional<Decimal> d = parseDecimal(s);
    *ok = d.has_value();
    // Returns 0, with *ok false, when the text is no finite number.
    return d ? d->toDouble() : 0;
}

static QDateTime parseDateTime(const QString &s, bool *ok)
{
    const QString t = s.trimmed();
    // Formats are tried in order and the first valid reading wins; day-first forms come before the
    // ISO ones.
    static const char *formats[] = {"dd/MM/yyyy HH:mm:ss", "dd/MM/yyyy HH:mm", "dd/MM/yyyy",
                                    "yyyy-MM-dd HH:mm:ss", "yyyy-MM-ddTHH:mm:ss", "yyyy-MM-dd"};
    for (const char *f : formats) {
        QDateTime dt = QDateTime::fromString(t, QLatin1String(f));
        if (dt.isValid()) { *ok = true; return dt; }
    }
    *ok = false;
    return {};
}

QVariant coerce(const QVariant &v, FieldType t, const QString &name, Subject subject)
{
    // A null, or an empty string, is a null for any type; no FieldType makes either an error.
    if (isNull(v))
        return {};
    const bool isText = v.typeId() == QMetaType::QString;
    if (isText && v.toString().isEmpty())
        return {};
    auto fail = [&]() -> QVariant {
        const QString what = subject == Subject::Field ? QStringLiteral("o campo '%1'").arg(name)
                                                       : QStringLiteral("o parâmetro '%1'").arg(name);
        throw DataSetError(QStringLiteral("'%1' não é um valor válido (%2) para %3")
                               .arg(v.toString(), fieldTypeName(t), what));
    };
    // Not a finite number, or more digits than an exact number holds.
    auto failNumber = [&]() -> QVariant {
        if (subject == Subject::Field)
            throw DataSetError(QCoreApplication::translate("db", "'%1' não é um número válido para o campo '%2'.")
                                   .arg(v.toString(), name));
        throw DataSetError(QCoreApplication::translate("db", "'%1' não é um número válido para o parâmetro '%2'.")
                               .arg(v.toString(), name));
    };
    bool ok = true;
    switch (t) {
    case FieldType::Unknown:
        // With no type to convert to, the value is kept as given.
        return v;
    case FieldType::String:
    case FieldType::Memo:
        // Dates, doubles and Decimals become text through valueToString, so they read as the user
        // sees them.
        if (v.typeId() == QMetaType::QDateTime || v.typeId() == QMetaType::QDate
            || v.typeId() == QMetaType::Double || isDecimal(v))
            return valueToString(v);
        return v.toString();
    case FieldType::Integer: {
        if (isText) {
            double d = parseNumber(v.toString(), &ok);
            // Text must be a whole number: with a comma point "12,0" gives 12 and "12,5" fails.
            if (!ok || d != double(qlonglong(d))) return fail();
            return QVariant::fromValue<qlonglong>(qlonglong(d));
        }
        if (v.typeId() == QMetaType::Double) {
            // a float written into an integer field keeps its integral part, rounded
            if (!std::isfinite(v.toDouble())) return failNumber();
            // qRound64 rounds half away from zero: 2.5 gives 3 and -2.5 gives -3.
            return QVariant::fromValue<qlonglong>(qRound64(v.toDouble()));
        }
        if (isDecimal(v)) return QVariant::fromValue<qlonglong>(v.value<Decimal>().toInt64());
        qlonglong n = v.toLongLong(&ok);
        if (!ok) return fail();
        return QVariant::fromValue<qlonglong>(n);
    }
    case FieldType::Float: {
        // Exact: typed text keeps its digits, a double its shortest ones.
        if (isDecimal(v)) return v;
        std::optional<Decimal> d = isText ? parseDecimal(v.toString()) : toDecimal(v);
        if (!d) {
            // Text and floating values that fail get the number message; other types get the
            // general one.
            if (isText || v.typeId() == QMetaType::Double || v.typeId() == QMetaType::Float) return failNumber();
            return fail();
        }
        return QVariant::fromValue(*d);
    }
    case FieldType::Boolean:
        if (isText) {
            const QString s = v.toString().trimmed().toLower();
            // Accepts Portuguese or English words, 1/0 and t/f after trimming and lower-casing;
            // anything else fails.
            if (s == u"true" || s == u"t" || s == u"1" || s == u"s" || s == u"sim") return true;
            if (s == u"false" || s == u"f" || s == u"0" || s == u"n" || s == u"não") return false;
            return fail();
        }
        return v.toBool();
    case FieldType::Date:
    case FieldType::DateTime: {
        QDateTime dt;
        if (v.typeId() == QMetaType::QDateTime) dt = v.toDateTime();
        else if (v.typeId() == QMetaType::QDate) dt = v.toDate().startOfDay();
        else if (isText) dt = parseDateTime(v.toString(), &ok);
        else ok = false;
        if (!ok || !dt.isValid()) return fail();
        // A Date keeps only its day, at the start of that day.
        if (t == FieldType::Date) dt = dt.date().startOfDay();
        return dt;
    }
    case FieldType::Blob:
        if (v.typeId() == QMetaType::QByteArray) return v;
        // Text is stored as its UTF-8 bytes.
        if (isText) return v.toString().toUtf8();
        return fail();
    }
    return v;
}

QString valueToString(const QVariant &v)
{
    if (isNull(v))
        return {};
    if (isDecimal(v)) {
        // Every digit, without the zeros that end a scale, the point in the user's locale.
        QString s = v.value<Decimal>().toPlainString();
        const QLocale loc;
        s.replace(u'.', loc.decimalPoint());
        if (s.startsWith(u'-')) s.replace(0, 1, loc.negativeSign());
        return s;
    }
    switch (v.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float: {
        // Plain numbers: a key like 12345 must not read "12.345".
        QLocale loc;
        loc.setNumberOptions(loc.numberOptions() | QLocale::OmitGroupSeparator);
        return loc.toString(v.toDouble(), 'g', 15);
    }
    case QMetaType::QDateTime: {
        const QDateTime dt = v.toDateTime();
        // A time of exactly midnight is shown as the date alone.
        if (dt.time() == QTime(0, 0))
            return dt.date().toString(QStringLiteral("dd/MM/yyyy"));
        return dt.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"));
    }
    case QMetaType::QDate:
        return v.toDate().toString(QStringLiteral("dd/MM/yyyy"));
    case QMetaType::Bool:
        return v.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    default:
        return v.toString();
    }
}

} // namespace db
