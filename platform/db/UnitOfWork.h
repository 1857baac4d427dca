#pragma once

namespace db {

class Database;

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
    ~UnitOfWork();
    UnitOfWork(const UnitOfWork &) = delete;
    UnitOfWork &operator=(const UnitOfWork &) = delete;

    void commit();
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
