/*
 * Each constructor opens a transaction only when none is open, either directly or as BEGIN queued
 * first in a pipeline. commit() ends it once, and the destructor rolls back when commit() never
 * ran.
 */
#include "UnitOfWork.h"

#include "DataSet.h"
#include "Database.h"

namespace db {

UnitOfWork::UnitOfWork(Database *database, Scope scope) : m_db(database), m_scope(scope)
{
    if (!m_db->inTransaction()) {
        m_db->startTransaction();
        m_began = true;
    }
}

UnitOfWork::UnitOfWork(Database *database, Pipeline &first, Scope scope) : m_db(database), m_scope(scope)
{
    if (!m_db->inTransaction()) {
        first.add(QByteArrayLiteral("BEGIN"));
        m_began = true;
    }
}

UnitOfWork::~UnitOfWork()
{
    if (m_done || !ends()) return;
    // The error that brought us here is the one the caller must see.
    try {
        m_db->rollback();
    } catch (...) {
    }
}

void UnitOfWork::commit(Pipeline &last)
{
    if (m_done) return;
    if (ends()) last.add(QByteArrayLiteral("COMMIT"));
    last.run();
    m_done = true;
}

void UnitOfWork::commit()
{
    if (m_done) return;
    // The inTransaction() test lets commit() pass quietly when no transaction is open.
    if (ends() && m_db->inTransaction()) m_db->commit();
    m_done = true;
}

} // namespace db
