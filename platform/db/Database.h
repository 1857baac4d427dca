#pragma once

#include "Params.h"
#include "Strings.h"

#include <QList>
#include <QObject>
#include <functional>
#include <memory>
#include <vector>

typedef struct pg_conn PGconn;
typedef struct pg_result PGresult;

namespace db {

class DataSet;

using ResultPtr = std::shared_ptr<PGresult>;

// Opens a libpq connection from a conninfo string (libpq's usual sources for
// what it leaves out). Returns null and sets *error on failure.
PGconn *connectRaw(const QString &conninfo, QString *error);
void disconnectRaw(PGconn *conn);

// The database component every dataset works through, found by its alias.
// It either attaches a connection owned by someone else (the host) or
// connects by itself from its parameter list and runs AfterConnect.
class Database : public QObject {
    Q_OBJECT
public:
    explicit Database(const QString &alias = QStringLiteral("Data_Base"), QObject *parent = nullptr);
    ~Database() override;

    // Case-insensitive; null when no database has that alias.
    static Database *find(const QString &alias);

    const QString &databaseName() const { return m_alias; }

    // Name=value lines. "SERVER NAME" is a libpq conninfo used by open().
    Strings &params() { return m_params; }
    QString paramValue(const QString &name) const;

    std::function<void(Database *)> AfterConnect;

    void attach(PGconn *conn);  // never owned, never closed here
    void detach();
    void open();                // connects by itself when not connected
    void close();               // closes its datasets, then the connection
    bool connected() const { return m_conn != nullptr; }
    bool ownsConnection() const { return m_owned; }
    PGconn *handle() const { return m_conn; }
    // A setting the server reports to the session as it changes (session_authorization,
    // server_version...), without a round trip; empty when not connected or not reported.
    QByteArray parameterStatus(const char *name) const;

    // The server's view: true inside BEGIN ... COMMIT/ROLLBACK (also after an error in it).
    bool inTransaction() const;
    void startTransaction();
    void commit();
    void rollback();

    // Sends one statement; throws DatabaseError with the server's message.
    ResultPtr exec(const QByteArray &sql, const BoundValues *params = nullptr);
    void execSQL(const QString &sql);
    // Statements sent since this object was created (benchmarks count them).
    qint64 statementCount() const { return m_statements; }
    // Times a statement, or a pipeline of them, was sent and its answer waited for.
    qint64 roundTrips() const { return m_roundTrips; }

    // Several statements in one round trip (libpq's pipeline mode). They run in order, so a
    // later one sees what an earlier one wrote; outside a transaction they run in one
    // implicit transaction, all or nothing. Throws DatabaseError with the first error.
    struct Queued {
        QByteArray sql;
        BoundValues params;
    };
    std::vector<ResultPtr> execPipeline(const std::vector<Queued> &statements);

    // One statement of sendPipeline(): its text run unnamed; or, with a name, the statement
    // prepared under that name run by it, prepared first from the text when `prepare`.
    struct Request {
        QByteArray sql;
        BoundValues params;
        QByteArray name;
        bool prepare = false;
        // The server sends what it has of the answers so far at once, instead of when its
        // output buffer fills: the client can work on them while the rest runs.
        bool flush = false;
    };
    // Each request's answer: what the server said to the prepare (null when none) and to the
    // statement, an error or PGRES_PIPELINE_ABORTED (after an earlier error) included.
    struct Answer {
        ResultPtr prepared;
        ResultPtr result;
    };
    // Sends the requests in one round trip, in order, as execPipeline does (one implicit
    // transaction outside a transaction), and returns every answer. Throws DatabaseError
    // only when the connection fails; the caller decides what a statement's error means.
    // `meanwhile`, when given, runs once everything is sent, while the server works on it: the
    // client's own work done in the wait. It must not use this connection (a statement it sends
    // raises an error). `answered`, when given, runs after each answer is read, with the answers
    // read so far, under the same rule: what they tell can be used before the rest arrives.
    std::vector<Answer> sendPipeline(const std::vector<Request> &requests, const std::function<void()> &meanwhile = {},
                                     const std::function<void(const std::vector<Answer> &)> &answered = {});
    // True when the server answered the statement with success (rows or a command).
    static bool succeeded(const ResultPtr &res);
    // Throws the DatabaseError exec() throws for the statement that gave `res`.
    [[noreturn]] void raise(const ResultPtr &res) const;

    // Statements kept on the server under a name, for a dataset that opens one text again
    // and again: parsed and planned once per session instead of at every opening.
    // Names are unique in the process, so databases sharing a connection never clash.
    static QByteArray newStatementName();
    void prepare(const QByteArray &name, const QByteArray &sql, const std::vector<unsigned int> &types);
    ResultPtr execPrepared(const QByteArray &name, const BoundValues &params);
    // Best effort: a statement that cannot be dropped now lives until the session ends.
    void deallocate(const QByteArray &name) noexcept;
    // Changes whenever the connection does (attach, open, close...): what was prepared under
    // another value is not on the server this one talks to.
    quint64 sessionId() const { return m_session; }

    const QList<DataSet *> &dataSets() const { return m_dataSets; }
    void closeDataSets();

private:
    friend class DataSet;
    void registerDataSet(DataSet *ds) { m_dataSets.append(ds); }
    void unregisterDataSet(DataSet *ds) { m_dataSets.removeAll(ds); }
    PGconn *requireConnection();

    QString m_alias;
    Strings m_params;
    PGconn *m_conn = nullptr;
    bool m_owned = false;
    qint64 m_statements = 0;
    qint64 m_roundTrips = 0;
    bool m_awaiting = false;   // a pipeline's answers are due: no other statement may go
    quint64 m_session = 0;
    QList<DataSet *> m_dataSets;
};

// Number of rows the last INSERT/UPDATE/DELETE of `res` touched (-1 for other commands).
qint64 affectedRows(const ResultPtr &res);
// The command tag of `res` ("UPDATE 1", "SELECT 3", ...).
QString commandTag(const ResultPtr &res);

} // namespace db
