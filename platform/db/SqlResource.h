#pragma once

#include <QString>
#include <QStringList>

namespace db {

// A form's design-time statements live in a SQL file beside its unit, compiled
// into the program as the resource ":/sql/<unit>.sql". Each statement is named
// after its dataset by a line of its own,
//
//     -- name: Q_Maintable
//     select /*PRG#1234*/ ...
//
// and runs to the next such line. Lines are kept as written (tags, marker
// comments, spacing); blank lines around a statement are dropped, and so are
// "--" lines at its end, which describe the statement that follows. Lines
// before the first name are the file's own comments.

// The lines of one statement; throws DataSetError naming the unit and the
// statement when either is missing. Files are read once.
QStringList sqlStatement(const QString &unit, const QString &name);

// The statements of one unit, in file order (empty when the unit has no file).
QStringList sqlStatementNames(const QString &unit);

// Every unit with a SQL resource, sorted.
QStringList sqlUnits();

// Parses the text of a SQL file into (name, lines) pairs; a name used twice or
// a statement without lines is an error (DataSetError naming `origin`).
QList<QPair<QString, QStringList>> parseSqlStatements(const QString &text, const QString &origin);

} // namespace db
