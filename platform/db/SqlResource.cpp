/*
 * Reads named SQL statements from resource files compiled into the program. load parses a unit's
 * file once, under a mutex, into its statement order and a name-to-lines map. It keeps the result,
 * an empty one included when the file cannot be opened. sqlStatement and sqlStatementNames read
 * that cache, and sqlUnits lists the unit files under ":/sql".
 */
#include "SqlResource.h"

#include "Error.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QMutex>
#include <QRegularExpression>

namespace db {

namespace {

struct Unit {
    QStringList order;
    QHash<QString, QStringList> statements;
};

QString resourcePath(const QString &unit) { return QStringLiteral(":/sql/%1.sql").arg(unit); }

const Unit &load(const QString &unit)
{
    // Units stay for the life of the program. A parse error throws before anything is stored, so
    // the next call reads the file again.
    static QMutex mutex;
    static QHash<QString, Unit> units;
    QMutexLocker lock(&mutex);
    auto it = units.constFind(unit);
    if (it != units.constEnd()) return *it;
    Unit u;
    QFile file(resourcePath(unit));
    if (file.open(QIODevice::ReadOnly)) {
        for (auto &[name, lines] : parseSqlStatements(QString::fromUtf8(file.readAll()), resourcePath(unit))) {
            u.order.append(name);
            u.statements.insert(name, lines);
        }
    }
    return *units.insert(unit, u);
}

// Comment lines at the end belong to the next statement: they describe it.
void trimBlank(QStringList &lines)
{
    // Trailing comment lines are removed along with blanks; leading comments stay, since they
    // describe this statement.
    while (!lines.isEmpty() && (lines.last().trimmed().isEmpty() || lines.last().startsWith(QLatin1String("--"))))
        lines.removeLast();
    while (!lines.isEmpty() && lines.first().trimmed().isEmpty()) lines.removeFirst();
}

} // namespace

QList<QPair<QString, QStringList>> parseSqlStatements(const QString &text, const QString &origin)
{
    // A header is "-- name: Identifier" alone on its line, with dots allowed after the first
    // character.
    static const QRegularExpression header(QStringLiteral("^--\\s*name:\\s*([A-Za-z_][A-Za-z0-9_.]*)\\s*$"));
    QList<QPair<QString, QStringList>> result;
    QStringList lines = text.split(QLatin1Char('\n'));
    if (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
    auto finish = [&] {
        if (result.isEmpty()) return;
        trimBlank(result.last().second);
        if (result.last().second.isEmpty())
            throw DataSetError(QStringLiteral("%1: a instrução %2 está vazia").arg(origin, result.last().first));
    };
    for (QString line : lines) {
        // Lines ending in CRLF lose their '\r' here.
        if (line.endsWith(QLatin1Char('\r'))) line.chop(1);
        const QRegularExpressionMatch m = header.match(line);
        if (m.hasMatch()) {
            finish();
            const QString name = m.captured(1);
            // Names clash regardless of case.
            for (const auto &[existing, _] : result)
                if (existing.compare(name, Qt::CaseInsensitive) == 0)
                    throw DataSetError(QStringLiteral("%1: a instrução %2 aparece duas vezes").arg(origin, name));
            result.append({name, {}});
        } else if (!result.isEmpty()) {
            result.last().second.append(line);
        }
    }
    finish();
    return result;
}

QStringList sqlStatement(const QString &unit, const QString &name)
{
    const Unit &u = load(unit);
    // A unit with no file and one with no named statement look alike here, and both count as
    // missing.
    if (u.order.isEmpty())
        throw DataSetError(QStringLiteral("%1: arquivo de instruções SQL não encontrado").arg(resourcePath(unit)));
    auto it = u.statements.constFind(name);
    if (it == u.statements.constEnd())
        throw DataSetError(QStringLiteral("%1: instrução %2 não encontrada").arg(resourcePath(unit), name));
    return *it;
}

QStringList sqlStatementNames(const QString &unit) { return load(unit).order; }

QStringList sqlUnits()
{
    QStringList units;
    for (const QString &file : QDir(QStringLiteral(":/sql")).entryList({QStringLiteral("*.sql")}, QDir::Files))
        units.append(file.chopped(4));
    units.sort();
    return units;
}

} // namespace db
