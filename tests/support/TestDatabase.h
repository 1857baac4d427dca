#pragma once

#include <db/Database.h>

#include <QString>
#include <QVariant>
#include <gtest/gtest.h>
#include <memory>
#include <ostream>

// Readable values in failure messages.
inline void PrintTo(const QString &s, std::ostream *os) { *os << '"' << s.toStdString() << '"'; }
inline void PrintTo(const QVariant &v, std::ostream *os)
{
    if (!v.isValid() || v.isNull()) *os << "Null";
    else *os << v.typeName() << "(" << v.toString().toStdString() << ")";
}

namespace testsupport {

// A database of its own, copied from a template of the test cluster, and
// dropped when the object goes. The cluster is started by the test run.
class TestDatabase {
public:
    explicit TestDatabase(const QString &templ = QStringLiteral("norta_template"));
    ~TestDatabase();
    TestDatabase(const TestDatabase &) = delete;
    TestDatabase &operator=(const TestDatabase &) = delete;

    const QString &name() const { return m_name; }
    QString conninfo(const QString &user = {}) const;
    // A further session on the same database (caller disconnects with db::disconnectRaw).
    PGconn *connect(const QString &user = {}) const;

private:
    QString m_name;
};

// Test base: a fresh database per test, its connection attached to the
// "Data_Base" alias every dataset uses.
class DbTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    virtual QString templateName() const { return QStringLiteral("norta_template"); }

    // Runs SQL on the test's connection; fails the test on error.
    void exec(const QString &sql);
    // Runs SQL as the superuser in a session of its own (a buyer's test setting up data the
    // buyer may not write); fails the test on error.
    void execAdmin(const QString &sql);
    // A value read as the superuser (tables the buyer may not read, such as the audit log).
    QVariant scalarAdmin(const QString &sql);
    QVariant scalar(const QString &sql);

    std::unique_ptr<TestDatabase> testDb;
    PGconn *conn = nullptr;
    std::unique_ptr<db::Database> database;
};

class DemoDbTest : public DbTest {
protected:
    QString templateName() const override { return QStringLiteral("norta_demo_template"); }
};

QString socketDir();
QString sourceDir();

} // namespace testsupport
