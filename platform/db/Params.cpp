/*
 * Prepares SQL statements and their parameter values for the server. parseSql turns ":name"
 * markers into "$n" positions, skipping quoted text, comments and casts, and keeps the result per
 * thread. Param holds one named value with its FieldType and a bound flag, and Params keeps them
 * in statement order. BoundValues turns each value into the oid, bytes, length and format arrays a
 * parameterised execution takes; it is filled by add or addFrom and completed by finish.
 */
#include "Params.h"

#include "Decimal.h"
#include "Error.h"

#include <QHash>

namespace db {

namespace {

bool isNameChar(QChar c) { return c.isLetterOrNumber() || c == u'_'; }

// Length of a dollar-quote tag ("$tag$" or "$$") starting at i, or 0.
qsizetype dollarTag(const QString &s, qsizetype i)
{
    // "$$" gives 2 and "$tag$" gives 5; "$tag" with no closing '$' gives 0.
    qsizetype j = i + 1;
    if (j < s.size() && s[j].isDigit())
        return 0;  // positional parameter, not a quote
    while (j < s.size() && isNameChar(s[j]))
        ++j;
    return (j < s.size() && s[j] == u'$') ? j - i + 1 : 0;
}

ParsedSql parse(const QString &sql)
{
    ParsedSql out;
    QString text;
    text.reserve(sql.size());
    const qsizetype n = sql.size();
    qsizetype i = 0;
    auto copyUntil = [&](qsizetype end) { text += QStringView(sql).mid(i, end - i); i = end; };
    while (i < n) {
        const QChar c = sql[i];
        // A doubled quote inside is an escaped one and does not end the literal; an unclosed
        // literal runs to the end of the text, copied unchanged.
        if (c == u'\'' || c == u'"') {
            qsizetype j = i + 1;
            while (j < n) {
                if (sql[j] == c) {
                    if (j + 1 < n && sql[j + 1] == c) { j += 2; continue; }
                    break;
                }
                ++j;
            }
            copyUntil(qMin(j + 1, n));
        } else if (c == u'-' && i + 1 < n && sql[i + 1] == u'-') {
            // The newline itself is left for the plain branch.
            qsizetype j = sql.indexOf(u'\n', i);
            copyUntil(j < 0 ? n : j);
        } else if (c == u'/' && i + 1 < n && sql[i + 1] == u'*') {
            int depth = 0;
            qsizetype j = i;
            while (j < n) {
                if (sql[j] == u'/' && j + 1 < n && sql[j + 1] == u'*') { ++depth; j += 2; continue; }
                if (sql[j] == u'*' && j + 1 < n && sql[j + 1] == u'/') {
                    j += 2;
                    if (--depth == 0) break;
                    continue;
                }
                ++j;
            }
            copyUntil(qMin(j, n));
        } else if (c == u'$' && dollarTag(sql, i) > 0) {
            const QString tag = sql.mid(i, dollarTag(sql, i));
            // Everything up to the matching tag is copied; without one, the rest of the text is.
            qsizetype j = sql.indexOf(tag, i + tag.size());
            copyUntil(j < 0 ? n : j + tag.size());
        } else if (c == u':' && i + 1 < n && sql[i + 1] == u':') {
            copyUntil(i + 2);
        } else if (c == u':' && i + 1 < n && isNameChar(sql[i + 1])) {
            qsizetype j = i + 1;
            while (j < n && isNameChar(sql[j]))
                ++j;
            const QString name = sql.mid(i + 1, j - i - 1);
            // Names match regardless of case and keep their first spelling, and a repeat reuses
            // its number: "a = :Id or b = :id and c = :x" becomes "a = $1 or b = $1 and c = $2"
            // with names Id and x.
            qsizetype idx = -1;
            for (qsizetype k = 0; k < out.names.size(); ++k)
                if (out.names[k].compare(name, Qt::CaseInsensitive) == 0) { idx = k; break; }
            if (idx < 0) { out.names.append(name); idx = out.names.size() - 1; }
            text += u'$';
            text += QString::number(idx + 1);
            i = j;
        } else {
            text += c;
            ++i;
        }
    }
    out.text = text.toUtf8();
    return out;
}

} // namespace

ParsedSql parseSql(const QString &sql)
{
    // Every participant's datasets of a window, and every window, run the same texts: each
    // text is read once per thread. The texts a program runs are few; should some program
    // build many, the cache starts again rather than grow without end.
    constexpr qsizetype kMaxTexts = 512;
    // Being per thread, the cache needs no lock, and a hit returns a copy of the stored result.
    // When it is full, the whole cache is dropped before the new text goes in.
    thread_local QHash<QString, ParsedSql> parsed;
    if (const auto it = parsed.constFind(sql); it != parsed.cend()) return *it;
    ParsedSql out = parse(sql);
    if (parsed.size() >= kMaxTexts) parsed.clear();
    parsed.insert(sql, out);
    return out;
}

void Param::setValue(const QVariant &v)
{
    // A null keeps the type the parameter already has and still counts as bound.
    if (db::isNull(v)) { clear(); return; }
    FieldType t = typeOfValue(v);
    // Only value types that typeOfValue recognises are accepted.
    if (t == FieldType::Unknown)
        throw DataSetError(QStringLiteral("Tipo de valor não suportado no parâmetro '%1'").arg(m_name));
    set(v, t);
}

void Param::setTyped(const QVariant &v, FieldType t)
{
    if (db::isNull(v)) {
        m_type = t;
        clear();
    } else {
        set(v, t);
    }
}

void Param::setUntyped(const QVariant &v)
{
    // A double is sent as its shortest round-trip digits, so no locale separator reaches the
    // server. A null becomes an empty variant that still counts as bound.
    m_type = FieldType::Unknown;
    if (db::isNull(v))
        m_value = QVariant();
    else if (v.typeId() == QMetaType::Double)
        m_value = QString::number(v.toDouble(), 'g', QLocale::FloatingPointShortest);
    else
        m_value = v.toString();
    m_bound = true;
}

void Param::set(const QVariant &v, FieldType t)
{
    m_type = t;
    // coerce throws DataSetError when the value cannot be read as t.
    m_value = coerce(v, t, m_name, Subject::Param);
    m_bound = true;
}

Param *Params::find(const QString &name)
{
    // Names are unique regardless of case, and mostly asked for as written in the statement:
    // the exact spelling first, then the comparison of every letter folded.
    for (auto &p : m_items)
        if (p.name() == name) return &p;
    for (auto &p : m_items)
        if (p.name().size() == name.size() && p.name().compare(name, Qt::CaseInsensitive) == 0)
            return &p;
    return nullptr;
}

const Param *Params::find(const QString &name) const
{
    return const_cast<Params *>(this)->find(name);
}

Param &Params::byName(const QString &name, const QString &owner)
{
    if (Param *p = find(name))
        return *p;
    throw DataSetError(owner.isEmpty()
                           ? QStringLiteral("Parâmetro '%1' não encontrado").arg(name)
                           : QStringLiteral("%1: parâmetro '%2' não encontrado").arg(owner, name));
}

void Params::rebuild(const QStringList &names)
{
    std::vector<Param> next;
    next.reserve(size_t(names.size()));
    for (const QString &n : names) {
        // Looked up in the current list before it is replaced, so a surviving name, matched
        // regardless of case, keeps its spelling, value, type and bound state. A new name starts
        // unbound with no type.
        if (Param *old = find(n)) {
            Param p = *old;
            next.push_back(std::move(p));
        } else {
            next.emplace_back(n);
        }
    }
    m_items = std::move(next);
}

// Oids of the built-in types the parameters travel as.
static constexpr unsigned int kOidBool = 16, kOidBytea = 17, kOidInt8 = 20, kOidText = 25,
                              kOidTimestamp = 1114, kOidNumeric = 1700;

void BoundValues::reserve(size_t n)
{
    types.reserve(n); data.reserve(n); values.reserve(n); lengths.reserve(n); formats.reserve(n);
}

// "yyyy-MM-dd HH:mm:ss.zzz", written by hand for the common years: Qt's formatting goes through
// the locale and calendar machinery, a good part of a post's parameter binding.
static QByteArray timestampText(const QDateTime &dt)
{
    const QDate d = dt.date();
    const QTime t = dt.time();
    // Invalid values and years outside four digits go through Qt; the rest are written into a
    // fixed 23-byte buffer.
    if (!d.isValid() || !t.isValid() || d.year() < 1000 || d.year() > 9999)
        return dt.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz")).toLatin1();
    char buf[23];
    // Writes the value right to left as exactly `digits` digits, zero-padded: month 7 in two
    // digits is "07".
    const auto put = [&buf](int at, int value, int digits) {
        for (int i = at + digits - 1; i >= at; --i, value /= 10) buf[i] = char('0' + value % 10);
    };
    put(0, d.year(), 4);
    buf[4] = '-';
    put(5, d.month(), 2);
    buf[7] = '-';
    put(8, d.day(), 2);
    buf[10] = ' ';
    put(11, t.hour(), 2);
    buf[13] = ':';
    put(14, t.minute(), 2);
    buf[16] = ':';
    put(17, t.second(), 2);
    buf[19] = '.';
    put(20, t.msec(), 3);
    return QByteArray(buf, sizeof buf);
}

void BoundValues::add(const QVariant &v, FieldType t)
{
    unsigned int oid = 0;
    QByteArray bytes;
    // Every type goes as text except Blob, whose bytes go as binary (format 1).
    int format = 0;
    const bool null = isNull(v);
    switch (t) {
    case FieldType::Integer:
        oid = kOidInt8;
        if (!null) bytes = QByteArray::number(v.toLongLong());
        break;
    case FieldType::Float:
        oid = kOidNumeric;
        if (!null) {
            // Exact digits; a double by its shortest ones. A value that is no finite number
            // never reaches the server.
            const std::optional<Decimal> d = toDecimal(v);
            if (!d) throw DataSetError(QStringLiteral("'%1' não é um número válido").arg(v.toString()));
            bytes = d->toLatin1();
        }
        break;
    case FieldType::Boolean:
        oid = kOidBool;
        if (!null) bytes = v.toBool() ? "t" : "f";
        break;
    case FieldType::Date:
    case FieldType::DateTime:
        oid = kOidTimestamp;
        if (!null) bytes = timestampText(v.toDateTime());
        break;
    case FieldType::Blob:
        oid = kOidBytea;
        format = 1;
        if (!null) bytes = v.toByteArray();
        break;
    case FieldType::String:
    case FieldType::Memo:
        oid = kOidText;
        if (!null) bytes = v.toString().toUtf8();
        break;
    case FieldType::Unknown:
        oid = 0;  // let the server infer it (a parameter cleared before it got a type)
        if (!null) bytes = v.toString().toUtf8();
        break;
    }
    types.push_back(oid);
    lengths.push_back(null ? 0 : int(bytes.size()));
    formats.push_back(format);
    data.push_back(null ? QByteArray() : bytes);
    // This placeholder keeps the five arrays the same length until finish sets the pointer.
    values.push_back(nullptr);
    // A null keeps a null QByteArray, which finish turns into a null pointer. A present but empty
    // value, such as an empty string, gets a non-null empty array, so it reaches the server as a
    // value and not as a null.
    if (null)
        data.back() = QByteArray();  // marks Null for finish()
    else if (data.back().isNull())
        data.back() = QByteArray("", 0);
}

// Copies entry j's oid, bytes, length and format unchanged; finish is still needed afterwards.
void BoundValues::addFrom(const BoundValues &other, size_t j)
{
    types.push_back(other.types[j]);
    data.push_back(other.data[j]);
    lengths.push_back(other.lengths[j]);
    formats.push_back(other.formats[j]);
    values.push_back(nullptr);
}

void BoundValues::finish()
{
    // The pointers refer to the arrays held in data, so finish must follow the last add or
    // addFrom, and data must not change while the pointers are in use.
    for (size_t k = 0; k < data.size(); ++k)
        values[k] = data[k].isNull() ? nullptr : data[k].constData();
}

} // namespace db
