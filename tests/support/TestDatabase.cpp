/*
 * Gives each test a private PostgreSQL database copied from a template, on a cluster reached
 * through the socket directory in NORTA_TEST_PGHOST. TestDatabase creates the copy under a unique
 * name when constructed and drops it when destroyed. DbTest builds one per test in SetUp, opens a
 * raw connection, attaches it to a db::Database named "Data_Base", and undoes this in reverse in
 * TearDown. The helpers run SQL either on that connection or on a separate one, turning SQL errors
 * into gtest failures instead of exceptions, except in scalar.
 */
#include "TestDatabase.h"

#include <db/DataSet.h>
#include <db/Error.h>

#include <QAtomicInt>
#include <QCoreApplication>
#include <QThread>
#include <cstdlib>
#include <stdexcept>
#include <unistd.h>

namespace testsupport {

namespace {

// Combined with the process id, this keeps names unique across test binaries and within one, e.g.
// t_4242_0, then t_4242_1.
QAtomicInt counter;

PGconn *mustConnect(const QString &conninfo)
{
    QString error;
    PGconn *c = db::connectRaw(conninfo, &error);
    if (!c)
        throw std::runtime_error(("cannot connect to the test cluster (" + conninfo + "): " + error).toStdString());
    return c;
}

// Runs on the maintenance database postgres, because DROP DATABASE cannot drop the database it is
// connected to. The connection is released on both paths, and any error is rethrown.
void adminExec(const QString &sql)
{
    PGconn *c = mustConnect(QStringLiteral("host=%1 dbname=postgres").arg(socketDir()));
    db::Database tmp(QStringLiteral("__admin__"));
    tmp.attach(c);
    try {
        tmp.execSQL(sql);
    } catch (...) {
        tmp.detach();
        db::disconnectRaw(c);
        throw;
    }
    tmp.detach();
    db::disconnectRaw(c);
}

} // namespace

QString socketDir()
{
    const QByteArray dir = qgetenv("NORTA_TEST_PGHOST");
    if (dir.isEmpty())
        throw std::runtime_error("NORTA_TEST_PGHOST is not set: run the tests through ctest, "
                                 "which starts the private PostgreSQL cluster");
    return QString::fromLocal8Bit(dir);
}

QString sourceDir()
{
    const QByteArray dir = qgetenv("NORTA_SOURCE_DIR");
    if (dir.isEmpty())
        throw std::runtime_error("NORTA_SOURCE_DIR is not set: run the tests through ctest");
    return QString::fromLocal8Bit(dir);
}

TestDatabase::TestDatabase(const QString &templ)
{
    m_name = QStringLiteral("t_%1_%2").arg(getpid()).arg(counter.fetchAndAddRelaxed(1));
    // Another binary may be copying the same template right now; retry briefly.
    for (int attempt = 0;; ++attempt) {
        try {
            adminExec(QStringLiteral("CREATE DATABASE %1 TEMPLATE %2").arg(m_name, templ));
            // A copy does not inherit ALTER DATABASE settings (search_path...).
            adminExec(QStringLiteral("SELECT norta_copy_database_settings('%1', '%2')").arg(templ, m_name));
            break;
        } catch (const db::DatabaseError &e) {
            // Only SQLSTATE 55006 (object in use) is retried, up to 50 times at 100 ms intervals,
            // about 5 seconds in all. Any other error is rethrown at once.
            if (attempt >= 50 || e.sqlState() != QLatin1String("55006")) throw;
            QThread::msleep(100);
        }
    }
}

// Errors are swallowed because a destructor must not throw. WITH (FORCE) ends any connections
// still open on the copy.
TestDatabase::~TestDatabase()
{
    try {
        adminExec(QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(m_name));
    } catch (...) {
    }
}

// With no user, the connection uses libpq's default user.
QString TestDatabase::conninfo(const QString &user) const
{
    QString ci = QStringLiteral("host=%1 dbname=%2").arg(socketDir(), m_name);
    if (!user.isEmpty()) ci += QStringLiteral(" user=") + user;
    return ci;
}

PGconn *TestDatabase::connect(const QString &user) const { return mustConnect(conninfo(user)); }

void DbTest::SetUp()
{
    testDb = std::make_unique<TestDatabase>(templateName());
    conn = testDb->connect();
    database = std::make_unique<db::Database>(QStringLiteral("Data_Base"));
    database->attach(conn);
}

// Detaches before closing the raw connection, and drops the database last, once this test's
// connection is gone.
void DbTest::TearDown()
{
    if (database) database->detach();
    database.reset();
    db::disconnectRaw(conn);
    conn = nullptr;
    testDb.reset();
}

// Records a failure and lets the test go on, instead of throwing.
void DbTest::exec(const QString &sql)
{
    try {
        database->execSQL(sql);
    } catch (const db::Exception &e) {
        ADD_FAILURE() << "SQL failed: " << sql.toStdString() << "\n" << e.what();
    }
}

// Uses a separate connection to the same test database, so the statement runs outside the main
// connection's transaction and session state.
void DbTest::execAdmin(const QString &sql)
{
    PGconn *c = testDb->connect();
    db::Database admin(QStringLiteral("__admin_test__"));
    admin.attach(c);
    try {
        admin.execSQL(sql);
    } catch (const db::Exception &e) {
        ADD_FAILURE() << "SQL failed: " << sql.toStdString() << "\n" << e.what();
    }
    admin.detach();
    db::disconnectRaw(c);
}

// First column of the first row, or a null QVariant when there is no row. Unlike the other
// helpers, errors from open() propagate.
QVariant DbTest::scalar(const QString &sql)
{
    db::DataSet q;
    q.SQL().setText(sql);
    q.open();
    return q.isEmpty() ? QVariant() : q.field(0)->value();
}

// Same as scalar on a separate connection; an SQL error is recorded as a failure, and a null value
// is returned.
QVariant DbTest::scalarAdmin(const QString &sql)
{
    PGconn *c = testDb->connect();
    db::Database admin(QStringLiteral("__admin_test__"));
    admin.attach(c);
    QVariant v;
    try {
        db::DataSet q;
        q.setDatabaseName(QStringLiteral("__admin_test__"));
        q.SQL().setText(sql);
        q.open();
        if (!q.isEmpty()) v = q.field(0)->value();
    } catch (const db::Exception &e) {
        ADD_FAILURE() << "SQL failed: " << sql.toStdString() << "\n" << e.what();
    }
    admin.detach();
    db::disconnectRaw(c);
    return v;
}

} // namespace testsupport
