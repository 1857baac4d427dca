/*
 * Wraps a libpq connection for the datasets that work through a Database. Each Database is
 * registered under its lowercased alias, and either attaches a connection owned elsewhere or opens
 * its own from its parameter lines. Statements go out one at a time, as named prepared statements,
 * or as a pipeline in one round trip. A failing answer becomes a DatabaseError built by
 * throwServerError from the server's SQLSTATE, message, detail and hint. A process-wide session
 * counter changes whenever the connection does, and m_awaiting stops any other statement while a
 * pipeline's answers are still due.
 */
#include "Database.h"

#include "DataSet.h"
#include "Error.h"

#include <QHash>
#include <QScopeGuard>
#include <libpq-fe.h>
#include <atomic>
#include <cstdio>

namespace db {

namespace {

// Maps each lowercased alias to its Database. A later Database with the same alias replaces the
// entry, and a destructor erases only an entry that still points to itself.
QHash<QString, Database *> &registry()
{
    static QHash<QString, Database *> r;
    return r;
}

// Notice processor that drops server notices instead of letting libpq print them to stderr.
void quietNotices(void *, const char *) {}

bool traceEnabled()
{
    // Read once per process, so setting or clearing the variable afterwards changes nothing.
    static const bool on = qEnvironmentVariableIsSet("NORTA_SQL_TRACE");
    return on;
}

QString field(const PGresult *res, int code)
{
    const char *v = PQresultErrorField(res, code);
    return v ? QString::fromUtf8(v) : QString();
}

// Message is "state: primary" plus detail and hint lines, e.g. state 23505 gives "23505:
// <primary>\n<detail>". Without a result, as after a send or connection failure, it falls back to
// the connection's error text. A broken connection with no state gets 08006.
[[noreturn]] void throwServerError(PGconn *conn, const PGresult *res)
{
    QString state = res ? field(res, PG_DIAG_SQLSTATE) : QString();
    QString primary = res ? field(res, PG_DIAG_MESSAGE_PRIMARY) : QString();
    if (primary.isEmpty())
        primary = QString::fromUtf8(PQerrorMessage(conn)).trimmed();
    if (state.isEmpty() && PQstatus(conn) == CONNECTION_BAD)
        state = QStringLiteral("08006");
    QString raw = state.isEmpty() ? primary : state + QStringLiteral(": ") + primary;
    if (res) {
        const QString detail = field(res, PG_DIAG_MESSAGE_DETAIL);
        const QString hint = field(res, PG_DIAG_MESSAGE_HINT);
        if (!detail.isEmpty()) raw += u'\n' + detail;
        if (!hint.isEmpty()) raw += u'\n' + hint;
    }
    throw DatabaseError(raw, state, primary);
}

// Owns the result before checking, so it is cleared even when this throws. A null result counts as
// fatal. Any status but COMMAND_OK or TUPLES_OK throws, empty queries and COPY included.
ResultPtr checked(PGconn *conn, PGresult *raw)
{
    ResultPtr res(raw, PQclear);
    const ExecStatusType st = raw ? PQresultStatus(raw) : PGRES_FATAL_ERROR;
    if (st != PGRES_COMMAND_OK && st != PGRES_TUPLES_OK)
        throwServerError(conn, raw);
    return res;
}

// Shared by every Database, so session ids and statement names are unique in the process.
std::atomic<quint64> g_sessions{0};
std::atomic<quint64> g_statementNames{0};

} // namespace

// PQconnectdb returns an object even on failure, so its message is copied before PQfinish frees
// it. UTF8 matches the toUtf8/fromUtf8 conversions used throughout.
PGconn *connectRaw(const QString &conninfo, QString *error)
{
    PGconn *conn = PQconnectdb(conninfo.toUtf8().constData());
    if (PQstatus(conn) != CONNECTION_OK) {
        if (error) *error = QString::fromUtf8(PQerrorMessage(conn)).trimmed();
        PQfinish(conn);
        return nullptr;
    }
    PQsetNoticeProcessor(conn, quietNotices, nullptr);
    PQsetClientEncoding(conn, "UTF8");
    return conn;
}

// Reads what libpq stored from the server's reports; no statement is sent.
QByteArray Database::parameterStatus(const char *name) const
{
    if (!m_conn) return {};
    return QByteArray(PQparameterStatus(m_conn, name));
}

void disconnectRaw(PGconn *conn)
{
    if (conn) PQfinish(conn);
}

Database::Database(const QString &alias, QObject *parent)
    : QObject(parent), m_alias(alias), m_session(++g_sessions)
{
    setObjectName(QStringLiteral("Database1"));
    registry().insert(alias.toLower(), this);
}

// Datasets only lose their pointer here; they are not closed. The connection is finished only when
// owned.
Database::~Database()
{
    for (DataSet *ds : std::as_const(m_dataSets))
        ds->m_database = nullptr;
    if (m_owned) PQfinish(m_conn);
    auto &r = registry();
    auto it = r.find(m_alias.toLower());
    if (it != r.end() && it.value() == this) r.erase(it);
}

Database *Database::find(const QString &alias)
{
    return registry().value(alias.toLower(), nullptr);
}

// The first line whose name before '=' matches case-insensitively wins. Its value is returned
// untrimmed, e.g. "Server Name =host=x" gives "host=x". A missing name gives an empty string.
QString Database::paramValue(const QString &name) const
{
    for (const QString &line : m_params.lines()) {
        const qsizetype eq = line.indexOf(u'=');
        if (eq >= 0 && line.left(eq).trimmed().compare(name, Qt::CaseInsensitive) == 0)
            return line.mid(eq + 1);
    }
    return {};
}

// Reattaching the same pointer is a no-op that keeps the session id and datasets. Otherwise the
// old connection and its datasets are closed first.
void Database::attach(PGconn *conn)
{
    if (m_conn == conn) return;
    close();
    m_conn = conn;
    m_owned = false;
    m_session = ++g_sessions;
}

// Only drops an attached connection; an owned one stays open.
void Database::detach()
{
    if (m_owned) return;
    closeDataSets();
    m_conn = nullptr;
    m_session = ++g_sessions;
}

// The user is appended quoted, with backslash and quote escaped, e.g. O'Neil becomes
// user='O\'Neil'. Failure throws with state 08001. If AfterConnect throws, the connection is
// closed before rethrowing, so a failed setup leaves the database unconnected.
void Database::open()
{
    if (m_conn) return;
    QString error;
    QString conninfo = paramValue(QStringLiteral("SERVER NAME"));
    const QString user = paramValue(QStringLiteral("USER NAME"));
    if (!user.isEmpty())
        conninfo += QStringLiteral(" user='%1'").arg(QString(user).replace(u'\\', QStringLiteral("\\\\")).replace(u'\'', QStringLiteral("\\'")));
    PGconn *conn = connectRaw(conninfo, &error);
    if (!conn)
        throw DatabaseError(QStringLiteral("08001: ") + error, QStringLiteral("08001"), error);
    m_conn = conn;
    m_owned = true;
    m_session = ++g_sessions;
    if (AfterConnect) {
        try {
            AfterConnect(this);
        } catch (...) {
            close();
            throw;
        }
    }
}

void Database::closeDataSets()
{
    // Iterates a copy, so the loop stays valid if a dataset's close changes m_dataSets.
    const auto sets = m_dataSets;
    for (DataSet *ds : sets)
        ds->close();
}

// Bumps the session even when nothing was connected.
void Database::close()
{
    closeDataSets();
    if (m_owned) PQfinish(m_conn);
    m_conn = nullptr;
    m_owned = false;
    m_session = ++g_sessions;
}

// Refuses while a pipeline's answers are due, i.e. from its callbacks, and otherwise connects
// lazily.
PGconn *Database::requireConnection()
{
    if (m_awaiting)
        throw DataSetError(QStringLiteral("Comando enviado ao banco enquanto outros aguardam resposta"));
    if (!m_conn) open();
    return m_conn;
}

// ACTIVE means a command is running; an unknown status, as on a broken connection, counts as
// outside.
bool Database::inTransaction() const
{
    if (!m_conn) return false;
    const PGTransactionStatusType st = PQtransactionStatus(m_conn);
    return st == PQTRANS_INTRANS || st == PQTRANS_INERROR || st == PQTRANS_ACTIVE;
}

void Database::startTransaction()
{
    if (inTransaction())
        throw DataSetError(QStringLiteral("%1: já existe uma transação aberta").arg(m_alias));
    exec("BEGIN");
}

void Database::commit()
{
    // The server answers COMMIT with ROLLBACK when an earlier error, caught and passed over,
    // spoiled the transaction: nothing was written, and the caller must not hear otherwise.
    if (commandTag(exec("COMMIT")) == QLatin1String("ROLLBACK")) {
        const QString primary = QStringLiteral("a transação foi desfeita por um erro anterior; nada foi gravado");
        throw DatabaseError(QStringLiteral("25P02: ") + primary, QStringLiteral("25P02"), primary);
    }
}
// A no-op outside a transaction, so cleanup paths can call it unconditionally.
void Database::rollback() { if (inTransaction()) exec("ROLLBACK"); }

// PQexecParams is used even without parameters, so sql must hold a single statement. Results come
// back in text format.
ResultPtr Database::exec(const QByteArray &sql, const BoundValues *params)
{
    PGconn *conn = requireConnection();
    if (traceEnabled())
        std::fprintf(stderr, "[sql] %s\n", sql.constData());
    ++m_statements;
    ++m_roundTrips;
    PGresult *raw = params && params->count() > 0
        ? PQexecParams(conn, sql.constData(), params->count(), params->types.data(),
                       params->values.data(), params->lengths.data(), params->formats.data(), 0)
        : PQexecParams(conn, sql.constData(), 0, nullptr, nullptr, nullptr, nullptr, 0);
    return checked(conn, raw);
}

// An empty list gives no results, and a single statement goes through exec without pipeline mode.
std::vector<ResultPtr> Database::execPipeline(const std::vector<Queued> &statements)
{
    std::vector<ResultPtr> results;
    if (statements.size() == 1) results.push_back(exec(statements[0].sql, &statements[0].params));
    if (statements.size() <= 1) return results;
    std::vector<Request> requests;
    requests.reserve(statements.size());
    for (const Queued &q : statements) requests.push_back(Request{q.sql, q.params, {}, false});
    ResultPtr erro;
    for (Answer &a : sendPipeline(requests)) {
        // Keeps the first real error; PIPELINE_ABORTED answers only follow it. The throw comes
        // after every answer is read, so the connection is drained.
        if (!erro && !succeeded(a.result) && PQresultStatus(a.result.get()) != PGRES_PIPELINE_ABORTED)
            erro = a.result;
        results.push_back(std::move(a.result));
    }
    if (erro) raise(erro);
    return results;
}

bool Database::succeeded(const ResultPtr &res)
{
    const ExecStatusType st = res ? PQresultStatus(res.get()) : PGRES_FATAL_ERROR;
    return st == PGRES_COMMAND_OK || st == PGRES_TUPLES_OK;
}

void Database::raise(const ResultPtr &res) const
{
    throwServerError(m_conn, res.get());
}

// A prepare request yields two answers, read in order. Any failure to enter, send or read throws,
// and the guard below restores normal mode first.
std::vector<Database::Answer> Database::sendPipeline(const std::vector<Request> &requests,
                                                    const std::function<void()> &meanwhile,
                                                    const std::function<void(const std::vector<Answer> &)> &answered)
{
    std::vector<Answer> answers;
    if (requests.empty()) return answers;
    PGconn *conn = requireConnection();
    const auto trace = [](const char *what, const QByteArray &name, const QByteArray &sql) {
        if (traceEnabled())
            std::fprintf(stderr, "[sql] pipeline: %s%s%s%s\n", what, name.constData(), name.isEmpty() ? "" : ": ",
                         sql.constData());
    };
    if (PQenterPipelineMode(conn) != 1) throwServerError(conn, nullptr);
    // Leaves pipeline mode also when unwinding: the connection serves every other statement.
    bool enviado = false;
    // On an exception before the sync goes out, sends one. It then discards results until
    // PQexitPipelineMode succeeds, stopping after 100000 tries or when the connection breaks.
    auto sair = qScopeGuard([conn, &enviado] {
        if (!enviado) PQpipelineSync(conn);
        for (int i = 0; i < 100000 && PQexitPipelineMode(conn) != 1; ++i) {
            PGresult *r = PQgetResult(conn);
            if (!r && PQstatus(conn) != CONNECTION_OK) break;
            PQclear(r);
        }
    });
    // The whole batch counts as one round trip, but each prepare and statement counts as a
    // statement.
    ++m_roundTrips;
    for (const Request &q : requests) {
        const BoundValues &p = q.params;
        const int n = p.count();
        if (q.prepare) {
            trace("prepare ", q.name, q.sql);
            ++m_statements;
            if (PQsendPrepare(conn, q.name.constData(), q.sql.constData(), n, n ? p.types.data() : nullptr) != 1)
                throwServerError(conn, nullptr);
        }
        int ok;
        // A name without prepare runs a statement prepared earlier in this session, e.g. by an
        // earlier pipeline.
        if (!q.name.isEmpty()) {
            if (!q.prepare) trace("execute ", q.name, {});
            ok = PQsendQueryPrepared(conn, q.name.constData(), n, n ? p.values.data() : nullptr,
                                     n ? p.lengths.data() : nullptr, n ? p.formats.data() : nullptr, 0);
        } else {
            trace("", {}, q.sql);
            ok = PQsendQueryParams(conn, q.sql.constData(), n, n ? p.types.data() : nullptr,
                                   n ? p.values.data() : nullptr, n ? p.lengths.data() : nullptr,
                                   n ? p.formats.data() : nullptr, 0);
        }
        ++m_statements;
        if (ok != 1) throwServerError(conn, nullptr);
        if (q.flush && PQsendFlushRequest(conn) != 1) throwServerError(conn, nullptr);
    }
    enviado = true;
    if (PQpipelineSync(conn) != 1) throwServerError(conn, nullptr);
    // Set only when callbacks exist, since only they can run before the answers are read. The
    // guard clears it if reading throws.
    m_awaiting = bool(meanwhile) || bool(answered);
    const auto fim = qScopeGuard([this] { m_awaiting = false; });
    if (meanwhile) meanwhile();
    // Each answer ends with a null; a missing one means the connection is gone.
    const auto next = [conn] {
        ResultPtr res(PQgetResult(conn), PQclear);
        if (!res) throwServerError(conn, nullptr);
        while (PGresult *resto = PQgetResult(conn)) PQclear(resto);
        return res;
    };
    answers.reserve(requests.size());
    // Answers are read in send order: a request's prepare answer comes before its statement's.
    for (const Request &q : requests) {
        Answer a;
        if (q.prepare) a.prepared = next();
        a.result = next();
        answers.push_back(std::move(a));
        if (answered) answered(answers);
    }
    m_awaiting = false;
    // The answer to the sync.
    for (PGresult *r; (r = PQgetResult(conn)) != nullptr;) {
        const bool fim = PQresultStatus(r) == PGRES_PIPELINE_SYNC;
        PQclear(r);
        if (fim) break;
    }
    return answers;
}

// Each call increments the counter, e.g. the third call in the process returns "norta_ds_3".
QByteArray Database::newStatementName()
{
    return QByteArrayLiteral("norta_ds_") + QByteArray::number(++g_statementNames);
}

// With an empty types vector, the server infers every parameter's type.
void Database::prepare(const QByteArray &name, const QByteArray &sql, const std::vector<unsigned int> &types)
{
    PGconn *conn = requireConnection();
    if (traceEnabled())
        std::fprintf(stderr, "[sql] prepare %s: %s\n", name.constData(), sql.constData());
    ++m_statements;
    ++m_roundTrips;
    checked(conn, PQprepare(conn, name.constData(), sql.constData(), int(types.size()), types.data()));
}

// Parameter types come from the prepare; only values, lengths and formats go with each execution.
ResultPtr Database::execPrepared(const QByteArray &name, const BoundValues &params)
{
    PGconn *conn = requireConnection();
    if (traceEnabled())
        std::fprintf(stderr, "[sql] execute %s\n", name.constData());
    ++m_statements;
    ++m_roundTrips;
    return checked(conn, PQexecPrepared(conn, name.constData(), params.count(), params.values.data(),
                                        params.lengths.data(), params.formats.data(), 0));
}

// Returns without sending when there is no live connection; the server's answer, error or not, is
// cleared unread.
void Database::deallocate(const QByteArray &name) noexcept
{
    if (!m_conn || PQstatus(m_conn) != CONNECTION_OK) return;
    // In a failed transaction the server refuses this too; the name then stays unused.
    if (PQtransactionStatus(m_conn) == PQTRANS_INERROR) return;
    ++m_statements;
    ++m_roundTrips;
    PQclear(PQexec(m_conn, (QByteArrayLiteral("DEALLOCATE ") + name).constData()));
}

void Database::execSQL(const QString &sql) { exec(sql.toUtf8()); }

// Only tags starting with UPDATE, DELETE or INSERT count, e.g. "INSERT 0 3" gives 3, while "SELECT
// 5" gives -1.
qint64 affectedRows(const ResultPtr &res)
{
    const char *tag = PQcmdStatus(res.get());
    if (!tag) return -1;
    if (qstrncmp(tag, "UPDATE", 6) && qstrncmp(tag, "DELETE", 6) && qstrncmp(tag, "INSERT", 6))
        return -1;
    return QByteArray(PQcmdTuples(res.get())).toLongLong();
}

// commit() compares this against "ROLLBACK" to detect a transaction the server undid.
QString commandTag(const ResultPtr &res)
{
    return QString::fromLatin1(PQcmdStatus(res.get()));
}

} // namespace db
