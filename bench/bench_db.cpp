// The database layer against raw libpq doing the same work on the same session:
//  - read_10000x20: open a 10,000-row, 20-column query and read every field typed;
//  - apply_1000_updates: edit 1,000 rows with cached updates and apply them in one
//    transaction, against 1,000 single-row UPDATEs in one transaction.

#include "BenchSupport.h"

#include <db/DataSet.h>
#include <db/Database.h>
#include <db/Error.h>

#include <libpq-fe.h>

#include <charconv>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

namespace {

// --- the table read -------------------------------------------------------------

enum class Kind { Number, Text, Date };

// One column of the read table: its name, its SQL type, and the expression that fills it from the
// series value i.
struct Column {
    const char *name;
    const char *type;
    const char *value;  // SQL in terms of the row number i
};

// A purchase-order-like row: numeric keys and amounts, names with accents,
// dates, and NULLs where such a table has them.
const Column kColumns[] = {
    {"id", "numeric(10) PRIMARY KEY", "i"},
    {"cod_empresa", "numeric(4)", "1 + i % 3"},
    {"cod_fornecedor", "numeric(10)", "1000 + i % 250"},
    {"nome_fornecedor", "varchar(60)", "concat('Fornecedor São João ', i % 250, ' Ltda.')"},
    {"descricao", "varchar(200)",
     "CASE WHEN i % 7 <> 0 THEN concat('Parafuso sextavado M', 4 + i % 20, ' x ', 10 + i % 90, "
     "' mm — aço carbono galvanizado, embalagem ', i % 12) END"},
    {"unidade", "varchar(6)", "CASE i % 3 WHEN 0 THEN 'UN' WHEN 1 THEN 'CX' ELSE 'KG' END"},
    {"quantidade", "numeric(12,3)", "round(CAST(i % 500 AS numeric) / 7 + 1, 3)"},
    {"valor_unitario", "numeric(12,2)", "round(CAST(i % 977 AS numeric) * 1.37 + 0.5, 2)"},
    {"valor_total", "numeric(12,2)", "round(CAST(i % 977 AS numeric) * 13.7 + 5, 2)"},
    {"desconto", "numeric(12,2)", "CASE WHEN i % 3 <> 0 THEN round(CAST(i % 50 AS numeric) / 4, 2) END"},
    {"dt_emissao", "timestamp(0)", "timestamp '2024-01-02 08:00:00' + i * interval '37 minutes'"},
    {"dt_entrega", "timestamp(0)", "CASE WHEN i % 5 <> 0 THEN timestamp '2024-02-01' + i * interval '1 hour' END"},
    {"dt_alteracao", "timestamp(0)", "timestamp '2024-03-01 12:30:15' + i * interval '11 seconds'"},
    {"situacao", "varchar(1)", "substr('ACEFP', 1 + i % 5, 1)"},
    {"observacao", "varchar(400)",
     "CASE WHEN i % 10 = 0 THEN concat('Entrega parcial autorizada pelo comprador; conferir nota ', i) END"},
    {"cod_centro_custo", "numeric(6)", "100 + i % 40"},
    {"nome_comprador", "varchar(40)", "concat('Comprador ', i % 17)"},
    {"cod_moeda", "numeric(3)", "1 + i % 2"},
    {"taxa_cambio", "numeric(12,2)", "CASE WHEN i % 2 = 1 THEN 5.43 END"},
    {"usuario", "varchar(30)", "concat('usuario', i % 9)"},
};
// Rows in the read table, also used for the items-per-second figure.
constexpr int kReadRows = 10000;

// Classifies a column by the prefix of its type text: "numeric(12,3)" is a Number, "timestamp(0)"
// is a Date and every varchar is Text.
Kind kindOf(const Column &c)
{
    if (std::strncmp(c.type, "numeric", 7) == 0) return Kind::Number;
    if (std::strncmp(c.type, "timestamp", 9) == 0) return Kind::Date;
    return Kind::Text;
}

// Joins one piece per column with ", ". Each callback writes into the shared buffer and returns it
// by reference, and the piece is appended to out before the next call overwrites the buffer.
std::string join(const std::string &(*part)(const Column &, std::string &))
{
    std::string out, buf;
    for (const Column &c : kColumns) {
        if (!out.empty()) out += ", ";
        out += part(c, buf);
    }
    return out;
}

// Built once from kColumns, so the read selects every column in table order, sorted by id.
const std::string &readSql()
{
    static const std::string sql = "select "
        + join([](const Column &c, std::string &b) -> const std::string & { return b = c.name; })
        + " from bench.read_rows order by id";
    return sql;
}

// What every side must add up to after reading everything once: numbers summed,
// characters of the texts, dates present. Proves both sides did the whole read.
struct Sink {
    double numbers = 0;
    qint64 chars = 0;
    qint64 dates = 0;
};

// Filled by prepareReadTable from the server's own aggregates; both read sides compare against it.
Sink g_expectedRead;

// Runs once per process, whichever read side comes first, and always drops and recreates the
// table, so a change to kColumns takes effect on the next run.
void prepareReadTable()
{
    static const bool ready = [] {
        PGconn *conn = bench::connection();
        std::string create = "CREATE SCHEMA IF NOT EXISTS bench; DROP TABLE IF EXISTS bench.read_rows; "
                             "CREATE TABLE bench.read_rows (";
        create += join([](const Column &c, std::string &b) -> const std::string & {
            return b = std::string(c.name) + " " + c.type;
        });
        create += "); INSERT INTO bench.read_rows SELECT ";
        create += join([](const Column &c, std::string &b) -> const std::string & { return b = c.value; });
        create += " FROM generate_series(1, " + std::to_string(kReadRows) + ") AS i; ANALYZE bench.read_rows";
        bench::execOrDie(conn, create.c_str());

        // Each sum starts as "0", so every column term can be appended as " + ...".
        std::string numbers = "0", chars = "0", dates = "0";
        for (const Column &c : kColumns) {
            const std::string n = c.name;
            switch (kindOf(c)) {
            // coalesce keeps a column of NULLs from making the whole sum NULL. Text columns count
            // characters, and date columns count non-NULL values.
            case Kind::Number: numbers += " + coalesce(sum(" + n + "), 0)"; break;
            case Kind::Text: chars += " + coalesce(sum(char_length(" + n + ")), 0)"; break;
            case Kind::Date: dates += " + count(" + n + ")"; break;
            }
        }
        const std::string from = " from bench.read_rows";
        g_expectedRead.numbers = bench::scalarOrDie(conn, ("select " + numbers + from).c_str());
        g_expectedRead.chars = qint64(bench::scalarOrDie(conn, ("select " + chars + from).c_str()));
        g_expectedRead.dates = qint64(bench::scalarOrDie(conn, ("select " + dates + from).c_str()));
        return true;
    }();
    (void)ready;
}

// Each iteration fills its own sink; the last one is checked against the table.
bool checkRead(benchmark::State &state, const Sink &s)
{
    // A benchmark that already failed is not checked again, so its first error message stays.
    if (state.error_occurred()) return false;
    // The tolerance is relative, because the two sides add the same values in a different order
    // and parse them differently, so the double totals can differ in the last bits. An expected
    // total of 0 needs an exact match.
    const double tolerance = 1e-9 * std::abs(g_expectedRead.numbers);
    if (std::abs(s.numbers - g_expectedRead.numbers) <= tolerance && s.chars == g_expectedRead.chars
        && s.dates == g_expectedRead.dates)
        return true;
    state.SkipWithError(("read values differ from the table: numbers " + std::to_string(s.numbers)
                         + " (expected " + std::to_string(g_expectedRead.numbers) + "), characters "
                         + std::to_string(s.chars) + " (" + std::to_string(g_expectedRead.chars) + "), dates "
                         + std::to_string(s.dates) + " (" + std::to_string(g_expectedRead.dates) + ")")
                            .c_str());
    return false;
}

// One Database attached to the shared session and one DataSet reopened each iteration. Only the
// last iteration's sink is checked.
void readWithDataSet(benchmark::State &state)
{
    prepareReadTable();
    try {
        db::Database database;
        database.attach(bench::connection());
        db::DataSet ds;
        ds.SQL().setText(QString::fromStdString(readSql()));
        Sink sink;
        std::vector<std::pair<db::Field *, Kind>> fields;
        for (auto _ : state) {
            // Reset so the check sees a single complete read, not a total over all iterations.
            sink = Sink();
            ds.open();
            fields.clear();
            // Each field's kind comes from the type the dataset reports after open, not from
            // kColumns. If the layer types a column differently, the totals miss the check.
            for (int i = 0; i < ds.fieldCount(); ++i) {
                db::Field *f = ds.field(i);
                const db::FieldType t = f->dataType();
                fields.emplace_back(f, t == db::FieldType::Float || t == db::FieldType::Integer ? Kind::Number
                                       : t == db::FieldType::Date || t == db::FieldType::DateTime ? Kind::Date
                                                                                                  : Kind::Text);
            }
            for (ds.first(); !ds.eof(); ds.next()) {
                for (const auto &[f, kind] : fields) {
                    switch (kind) {
                    case Kind::Number: sink.numbers += f->asFloat(); break;
                    case Kind::Text: sink.chars += f->asString().size(); break;
                    case Kind::Date: sink.dates += f->asDateTime().isValid(); break;
                    }
                }
            }
            ds.close();
            // DoNotOptimize keeps the compiler from dropping reads whose only result is the sink.
            benchmark::DoNotOptimize(sink);
        }
        if (!checkRead(state, sink)) return;
        // Reached only when the check passed, so items per second are reported only for a verified
        // read.
        state.SetItemsProcessed(state.iterations() * kReadRows);
    } catch (const db::Exception &e) {
        state.SkipWithError(e.what());
    }
}

// Reads n ASCII digits as a decimal number. Example: "2024-01-02" gives 2024 for the first 4
// digits, and 1 for the 2 digits at offset 5.
int digits(const char *p, int n)
{
    int v = 0;
    for (int k = 0; k < n; ++k) v = v * 10 + (p[k] - '0');
    return v;
}

// Same query, same session and same sink rules as the dataset side, but the text results are
// parsed by hand.
void readWithLibpq(benchmark::State &state)
{
    prepareReadTable();
    PGconn *conn = bench::connection();
    Sink sink;
    std::vector<Kind> kinds;
    for (auto _ : state) {
        sink = Sink();
        // Result format 0 returns every value as text, so numbers and dates are parsed below.
        PGresult *res = PQexecParams(conn, readSql().c_str(), 0, nullptr, nullptr, nullptr, nullptr, 0);
        if (PQresultStatus(res) != PGRES_TUPLES_OK) {
            state.SkipWithError(PQerrorMessage(conn));
            PQclear(res);
            break;
        }
        const int rows = PQntuples(res), cols = PQnfields(res);
        kinds.clear();
        for (int c = 0; c < cols; ++c) {
            const Oid t = PQftype(res, c);
            // The kind follows the column's type OID from PQftype. Any OID outside the two lists
            // counts as text.
            kinds.push_back(t == 1700 || t == 20 || t == 21 || t == 23 || t == 701 ? Kind::Number
                            : t == 1114 || t == 1184 || t == 1082                    ? Kind::Date
                                                                                     : Kind::Text);
        }
        for (int r = 0; r < rows; ++r) {
            for (int c = 0; c < cols; ++c) {
                // NULLs are skipped, matching the server totals, where sum and count ignore NULLs.
                if (PQgetisnull(res, r, c)) continue;
                const char *s = PQgetvalue(res, r, c);
                const int len = PQgetlength(res, r, c);
                switch (kinds[size_t(c)]) {
                case Kind::Number: {
                    double v = 0;
                    // from_chars parses numeric text such as "12.340"; if parsing fails, v stays
                    // 0.
                    std::from_chars(s, s + len, v);
                    sink.numbers += v;
                    break;
                }
                // Counting through QString matches char_length for these texts, whose accented
                // letters and dash are single UTF-16 units.
                case Kind::Text: sink.chars += QString::fromUtf8(s, len).size(); break;
                case Kind::Date: {
                    // "YYYY-MM-DD HH:MI:SS" with DateStyle ISO
                    const QDateTime dt(QDate(digits(s, 4), digits(s + 5, 2), digits(s + 8, 2)),
                                       len >= 19 ? QTime(digits(s + 11, 2), digits(s + 14, 2), digits(s + 17, 2))
                                                 : QTime(0, 0));
                    // Values with a time part are at least 19 characters long; a date-only value
                    // becomes midnight. Example: "2024-01-02 08:37:00" gives a valid date-time and
                    // adds 1.
                    sink.dates += dt.isValid();
                    break;
                }
                }
            }
        }
        PQclear(res);
        benchmark::DoNotOptimize(sink);
    }
    if (!checkRead(state, sink)) return;
    state.SetItemsProcessed(state.iterations() * kReadRows);
}

// --- the table updated ------------------------------------------------------------

constexpr int kUpdateRows = 1000;
// Ordered by id, so row position i holds id i + 1, which is how both update sides pair an edit
// with its row.
constexpr const char *kUpdateSelect = "select id, a, b, c, d from bench.update_rows order by id";
// The modify statement as the dataset sends it once its :names are numbered.
constexpr const char *kUpdateSql = "update bench.update_rows set a = $1, b = $2 where id = $3";

// The new values for row ids 1..kUpdateRows, the same on both sides.
struct Edits {
    std::vector<double> a;
    std::vector<QString> b;
    qint64 centsTotal = 0;  // sum of a in cents, to check the table afterwards
};

// Built once. Example: i = 1 gives round(322) / 100 = 3.22, adding 322 cents; i = 2 gives
// round(639) / 100 = 6.39, adding 639 cents.
const Edits &edits()
{
    static const Edits e = [] {
        Edits out;
        for (int i = 1; i <= kUpdateRows; ++i) {
            const double a = std::round((i * 3.17 + 0.05) * 100) / 100;
            out.a.push_back(a);
            // Summing whole cents with llround avoids adding binary fractions, so the total can be
            // compared exactly with the server's sum(a * 100).
            out.centsTotal += std::llround(a * 100);
            out.b.push_back(QStringLiteral("Revisado %1 — ação do comprador").arg(i));
        }
        return out;
    }();
    return e;
}

// Only creates the empty table; its rows come from resetUpdateTable before each iteration.
void prepareUpdateTable()
{
    static const bool ready = [] {
        bench::execOrDie(bench::connection(),
                         "CREATE SCHEMA IF NOT EXISTS bench; DROP TABLE IF EXISTS bench.update_rows; "
                         "CREATE TABLE bench.update_rows (id numeric(10) PRIMARY KEY, a numeric(12,2), "
                         "b varchar(60), c varchar(20), d timestamp(0))");
        return true;
    }();
    (void)ready;
}

// Fresh rows before every iteration: each side updates the same never-updated table.
void resetUpdateTable(PGconn *conn)
{
    // Initial b values start with "Item", so afterwards only rows the edits reached match
    // 'Revisado %'. The initial a is i * 1.25 rounded to cents.
    static const std::string sql =
        "TRUNCATE bench.update_rows; INSERT INTO bench.update_rows "
        "SELECT i, round(CAST(i AS numeric) * 1.25, 2), concat('Item ', i), 'UN', "
        "timestamp '2024-01-01' + i * interval '1 day' FROM generate_series(1, "
        + std::to_string(kUpdateRows) + ") AS i";
    bench::execOrDie(conn, sql.c_str());
}

// After the last iteration the table must hold every edit.
void checkUpdates(benchmark::State &state, PGconn *conn)
{
    // Skipped when the benchmark already failed.
    if (state.error_occurred()) return;
    // Runs after the last iteration: both the count of revised rows and the cents total must match
    // edits() exactly.
    const qint64 rows = qint64(bench::scalarOrDie(conn, "select count(*) from bench.update_rows where b like 'Revisado %'"));
    const qint64 cents = qint64(bench::scalarOrDie(conn, "select sum(a * 100) from bench.update_rows"));
    if (rows != kUpdateRows || cents != edits().centsTotal)
        state.SkipWithError(("table not updated as edited: " + std::to_string(rows) + " rows revised, "
                             + std::to_string(cents) + " cents (expected " + std::to_string(kUpdateRows)
                             + ", " + std::to_string(edits().centsTotal) + ")")
                                .c_str());
}

// Edits stay in the dataset's cache until applyUpdates sends them through update's ModifySQL,
// where :OLD_id addresses each row by the id that was read.
void applyWithDataSet(benchmark::State &state)
{
    prepareUpdateTable();
    PGconn *conn = bench::connection();
    const Edits &e = edits();
    try {
        db::Database database;
        database.attach(conn);
        db::DataSet ds;
        ds.SQL().setText(QString::fromUtf8(kUpdateSelect));
        db::UpdateSQL update;
        update.ModifySQL.setText(QStringLiteral("update bench.update_rows set a = :a, b = :b where id = :OLD_id"));
        ds.cachedUpdates = true;
        ds.updateObject = &update;
        qint64 statements = 0;
        for (auto _ : state) {
            // The untimed part resets the table and reopens the dataset, so each timed pass edits
            // the same fresh rows.
            state.PauseTiming();
            resetUpdateTable(conn);
            ds.close();
            ds.open();
            db::Field *a = ds.fieldByName(QStringLiteral("a"));
            db::Field *b = ds.fieldByName(QStringLiteral("b"));
            // Read before timing resumes, so the difference counts only the edit and apply
            // statements.
            const qint64 before = database.statementCount();
            state.ResumeTiming();

            size_t i = 0;
            // Edits are indexed by row position; because the select is ordered by id, row i gets
            // the values for id i + 1.
            for (ds.first(); !ds.eof(); ds.next(), ++i) {
                ds.edit();
                a->setAsFloat(e.a[i]);
                b->setAsString(e.b[i]);
                ds.post();
            }
            // Applies inside one explicit transaction and commits before commitUpdates, like the
            // raw side's BEGIN ... COMMIT.
            database.startTransaction();
            ds.applyUpdates();
            database.commit();
            ds.commitUpdates();

            statements += database.statementCount() - before;
        }
        checkUpdates(state, conn);
        // kAvgIterations divides the total by the iteration count, giving statements per apply,
        // which can be compared with the raw side's 1002.
        state.counters["statements"] = benchmark::Counter(double(statements), benchmark::Counter::kAvgIterations);
        state.SetItemsProcessed(state.iterations() * kUpdateRows);
    } catch (const db::Exception &ex) {
        state.SkipWithError(ex.what());
    }
}

// Accepts only a command result, which suits BEGIN and COMMIT. On failure it marks the state and
// returns false.
bool execRaw(benchmark::State &state, PGconn *conn, const char *sql)
{
    PGresult *res = PQexecParams(conn, sql, 0, nullptr, nullptr, nullptr, nullptr, 0);
    const bool ok = PQresultStatus(res) == PGRES_COMMAND_OK;
    if (!ok) state.SkipWithError(PQerrorMessage(conn));
    PQclear(res);
    return ok;
}

// Each iteration runs one transaction of kUpdateRows single-row UPDATEs with explicit parameter
// types.
void applyWithLibpq(benchmark::State &state)
{
    prepareUpdateTable();
    PGconn *conn = bench::connection();
    const Edits &e = edits();
    const Oid types[3] = {1700, 25, 1700};  // numeric, text, numeric: as the dataset binds them
    qint64 statements = 0;
    for (auto _ : state) {
        state.PauseTiming();
        resetUpdateTable(conn);
        state.ResumeTiming();

        if (!execRaw(state, conn, "BEGIN")) break;
        bool ok = true;
        for (int i = 0; ok && i < kUpdateRows; ++i) {
            // The last byte of each buffer is kept for the NUL written after to_chars. Example:
            // 3.22 is written as "3.22", the shortest text that reads back as the same double.
            char a[32], id[24];
            *std::to_chars(a, a + sizeof a - 1, e.a[size_t(i)]).ptr = '\0';
            *std::to_chars(id, id + sizeof id - 1, i + 1).ptr = '\0';
            const QByteArray b = e.b[size_t(i)].toUtf8();
            const char *values[3] = {a, b.constData(), id};
            PGresult *res = PQexecParams(conn, kUpdateSql, 3, types, values, nullptr, nullptr, 0);
            // A row count other than "1" counts as failure, so an UPDATE that matches no id stops
            // the run.
            ok = PQresultStatus(res) == PGRES_COMMAND_OK && std::strcmp(PQcmdTuples(res), "1") == 0;
            if (!ok) state.SkipWithError(PQerrorMessage(conn));
            PQclear(res);
        }
        if (!ok || !execRaw(state, conn, "COMMIT")) break;
        // kUpdateRows updates plus BEGIN and COMMIT, which is 1002 per iteration.
        statements += kUpdateRows + 2;
    }
    checkUpdates(state, conn);
    state.counters["statements"] = benchmark::Counter(double(statements), benchmark::Counter::kAvgIterations);
    state.SetItemsProcessed(state.iterations() * kUpdateRows);
}

} // namespace

int main(int argc, char **argv)
{
    // The dataset read may take up to 1.5 times the raw read, and the cached apply up to 1.3 times
    // the raw updates.
    bench::registerPair("read_10000x20", 1.5, readWithDataSet, readWithLibpq);
    bench::registerPair("apply_1000_updates", 1.3, applyWithDataSet, applyWithLibpq);
    return bench::run(argc, argv);
}
