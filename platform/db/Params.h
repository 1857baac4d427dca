#pragma once

#include "Types.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <vector>

namespace db {

// SQL with its ":name" parameters turned into "$n". The parser skips string
// literals, quoted identifiers, dollar quotes, comments and "::".
struct ParsedSql {
    QByteArray text;       // what is sent to the server
    QStringList names;     // parameter names in order of first use; $n is names[n-1]
};

ParsedSql parseSql(const QString &sql);

class Param {
public:
    explicit Param(QString name = {}) : m_name(std::move(name)) {}

    const QString &name() const { return m_name; }
    FieldType dataType() const { return m_type; }
    void setDataType(FieldType t) { m_type = t; }
    bool isBound() const { return m_bound; }
    bool isNull() const { return db::isNull(m_value); }
    const QVariant &value() const { return m_value; }

    void setValue(const QVariant &v);
    // The value as type t; a null keeps the type, so the server still knows it.
    void setTyped(const QVariant &v, FieldType t);
    void setAsString(const QString &v) { set(v, FieldType::String); }
    void setAsInteger(qint64 v) { set(QVariant::fromValue<qlonglong>(v), FieldType::Integer); }
    void setAsFloat(double v) { set(v, FieldType::Float); }
    void setAsBoolean(bool v) { set(v, FieldType::Boolean); }
    void setAsDateTime(const QDateTime &v) { set(v, FieldType::DateTime); }
    void setAsDate(const QDate &v) { set(v.startOfDay(), FieldType::Date); }
    void setAsBlob(const QByteArray &v) { set(v, FieldType::Blob); }
    // Sent as text of no type: the server takes the type the statement gives it.
    void setUntyped(const QVariant &v);
    // Null of the type already chosen; still counts as a value.
    void clear() { m_value = QVariant(); m_bound = true; }
    void unbind() { m_value = QVariant(); m_bound = false; }

    QString asString() const { return valueToString(m_value); }
    double asFloat() const { return m_value.toDouble(); }
    qint64 asInteger() const { return m_value.toLongLong(); }

private:
    void set(const QVariant &v, FieldType t);

    QString m_name;
    FieldType m_type = FieldType::Unknown;
    QVariant m_value;
    bool m_bound = false;
};

class Params {
public:
    qsizetype count() const { return qsizetype(m_items.size()); }
    Param &operator[](qsizetype i) { return m_items[size_t(i)]; }
    const Param &operator[](qsizetype i) const { return m_items[size_t(i)]; }
    Param *find(const QString &name);
    const Param *find(const QString &name) const;
    // Throws DataSetError naming the parameter and `owner` when it is unknown.
    Param &byName(const QString &name, const QString &owner = {});
    // Keeps the values of parameters whose names survive (the SQL was edited).
    void rebuild(const QStringList &names);
    void clear() { m_items.clear(); }

    auto begin() { return m_items.begin(); }
    auto end() { return m_items.end(); }
    auto begin() const { return m_items.begin(); }
    auto end() const { return m_items.end(); }

private:
    std::vector<Param> m_items;
};

// Parameter values ready for PQexecParams.
struct BoundValues {
    std::vector<unsigned int> types;   // Oid
    std::vector<QByteArray> data;
    std::vector<const char *> values;
    std::vector<int> lengths;
    std::vector<int> formats;

    void reserve(size_t n);
    void add(const QVariant &v, FieldType t);
    void addFrom(const BoundValues &other, size_t j);  // other's value j as it was bound
    void finish();  // fills the pointer arrays once every value is in
    int count() const { return int(types.size()); }
};

} // namespace db
