#pragma once

namespace db {

class Database;
class Pipeline;

// Writes that must happen together, as one guard:
//
//     db::UnitOfWork trabalho(base);
//     ... statements ...
//     trabalho.commit();
//
// Begins a transaction only when none is open on the session. commit() commits
// whatever transaction is open (the session's work goes with ours, as it always
// has). Leaving the scope without commit(), by an exception or an early return,
// rolls back the transaction that is open and lets the exception go on.
//
// With Scope::Own the guard ends only a transaction it began: inside the
// caller's transaction it neither commits nor rolls back, the caller decides.
class UnitOfWork {
public:
    enum class Scope { Session, Own };

    explicit UnitOfWork(Database *database, Scope scope = Scope::Session);
    // The same rule sent with other statements: when no transaction is open, BEGIN goes
    // first in `first`, so the transaction starts in the round trip of what it guards.
    UnitOfWork(Database *database, Pipeline &first, Scope scope = Scope::Session);
    ~UnitOfWork();
    UnitOfWork(const UnitOfWork &) = delete;
    UnitOfWork &operator=(const UnitOfWork &) = delete;

    void commit();
    // Runs `last` with COMMIT at its end, in one round trip.
    void commit(Pipeline &last);
    // True when this guard began the transaction.
    bool began() const { return m_began; }

private:
    bool ends() const { return m_scope == Scope::Session || m_began; }

    Database *m_db;
    Scope m_scope;
    bool m_began = false;
    bool m_done = false;
};

} // namespace db
