#pragma once

#include <QString>
#include <exception>

namespace db {

// Base of every error the system raises; carries the user-facing text.
class Exception : public std::exception {
public:
    explicit Exception(QString message) : m_message(std::move(message)), m_utf8(m_message.toUtf8()) {}
    const QString &message() const noexcept { return m_message; }
    const char *what() const noexcept override { return m_utf8.constData(); }

private:
    QString m_message;
    QByteArray m_utf8;
};

// Misuse of a dataset, field or parameter (post outside edit, unknown field...).
class DataSetError : public Exception {
public:
    using Exception::Exception;
};

// A write whose record was no longer as it was read (changed or deleted by another user):
// nothing of it was written.
class RecordChangedError : public DataSetError {
public:
    using DataSetError::DataSetError;
};

// An error reported by the server. message() is the raw text handed to the
// server-side translation: "SQLSTATE: primary message" plus detail lines.
class DatabaseError : public Exception {
public:
    DatabaseError(QString rawText, QString sqlState, QString primary)
        : Exception(std::move(rawText)), m_sqlState(std::move(sqlState)), m_primary(std::move(primary)) {}
    const QString &sqlState() const noexcept { return m_sqlState; }
    const QString &primary() const noexcept { return m_primary; }

private:
    QString m_sqlState;
    QString m_primary;
};

// Silent stop of a handler after the user has been told why.
class Abort : public std::exception {
public:
    const char *what() const noexcept override { return "Operation aborted"; }
};

[[noreturn]] inline void abortSilently() { throw Abort(); }

} // namespace db
