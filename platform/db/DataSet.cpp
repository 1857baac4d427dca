/*
 * Runs parameterized SQL through libpq and presents the result as a navigable, editable record
 * set. On open, the statement is bound from the parameters (copied from a master dataset when
 * there is one) and sent. It runs as plain text the first time and by a prepared name once the
 * same text repeats. bindFields() then maps columns, and group columns suffixed _1.._n, to fields
 * through a Layout that other datasets on the same result can share, bindGroups() links each row
 * to its group rows, and finishOpen() builds the Row list. Edits go through m_buffer and are
 * written through UpdateSQL statements at once, or kept pending until applyUpdates(). Pipeline
 * queues the statements of several datasets, plain SQL and steps into one libpq pipeline and opens
 * each dataset as its answers arrive.
 */
#include "DataSet.h"

#include "Error.h"
#include "UnitOfWork.h"

#include <algorithm>
#include <optional>

#include <QDate>
#include <QPointer>
#include <QScopeGuard>
#include <cctype>
#include <charconv>
#include <cstdlib>
#include <cstring>
#include <libpq-fe.h>

namespace db {

// One record of the dataset. It reads its data from result row src until edited or inserted, when
// cur holds its own copy. Its id comes from m_nextRowId and serves as its bookmark.
struct DataSet::Row {
    // bookmark() and rowOfBookmark() both treat 0 as no row.
    quint64 id = 0;
    int src = -1;                   // row of the result; -1 when inserted here
    std::vector<QVariant> cur;      // data values when changed; empty = as in the result
    std::vector<QVariant> orig;     // values as last applied when they differ from the result
    std::vector<QVariant> calc;     // calculated fields
    UpdateStatus status = UpdateStatus::Unmodified;
    bool pending = false;           // listed in m_pending
};

// The fields a result gives a dataset, in order, with what bindFields() sets in each, and the
// fields the dataset had defined before: any dataset that had defined the same ones gets the
// same fields from the same result.
struct DataSet::Layout {
    // How one field was set up when the layout was made, so takeLayout() can repeat it on another
    // dataset without reading the result's columns again.
    struct Slot {
        int made = -1;        // the field among those defined before; -1: a new data field
        QString name;         // a new field's name
        FieldType type = FieldType::Unknown;
        bool data = true;     // false: a calculated field
        int column = -1;
        int group = 0;
        int size = -1;        // -1: the field's own
        int precision = -1;   // -1: the field's own (and its scale)
        int scale = -1;
    };
    // A field as it stood before binding; takeLayout() shares a layout only when these match the
    // dataset's fields one by one.
    struct Defined {
        QString name;
        FieldKind kind;
        bool persistent;
        FieldType type;
        bool operator==(const Defined &) const = default;
    };
    std::vector<Slot> places;          // in the layout's order
    int dataCount = 0;
    QHash<QString, int> byName;        // lower-case name -> slot
    QByteArray shape;                  // resultShape() it was made for
    std::vector<Defined> defined;      // the dataset's fields before binding, in order
    size_t fields = 0;                 // and how many it has once laid out so (made ones too)
};

namespace {

// The last layout number given to any dataset's fields.
quint64 g_layouts = 0;

// QuietReopen: how many are alive, and the datasets closed meanwhile.
int g_quietDepth = 0;
// QPointer lets ~QuietReopen skip datasets destroyed in the meantime; each dataset is listed once,
// guarded by its m_quietClosed flag.
std::vector<QPointer<DataSet>> g_quietClosed;

// Built-in type OIDs of the PostgreSQL catalog, compared with PQftype to choose a field's type.
constexpr unsigned int kOidBool = 16, kOidBytea = 17, kOidInt8 = 20, kOidInt2 = 21, kOidInt4 = 23,
                       kOidText = 25, kOidOid = 26, kOidFloat4 = 700, kOidFloat8 = 701,
                       kOidDate = 1082, kOidTimestamp = 1114, kOidTimestampTz = 1184,
                       kOidNumeric = 1700;

// text maps to Memo, and every OID not listed falls to String; numeric is grouped with the floats,
// so its values reach valueOfText as Float.
FieldType typeOfOid(unsigned int oid)
{
    switch (oid) {
    case kOidBool: return FieldType::Boolean;
    case kOidBytea: return FieldType::Blob;
    case kOidInt2: case kOidInt4: case kOidInt8: case kOidOid: return FieldType::Integer;
    case kOidFloat4: case kOidFloat8: case kOidNumeric: return FieldType::Float;
    case kOidDate: return FieldType::Date;
    case kOidTimestamp: case kOidTimestampTz: return FieldType::DateTime;
    case kOidText: return FieldType::Memo;
    default: return FieldType::String;
    }
}

// Reads n ASCII digits as a decimal number without checking them, e.g. "0815" with n 4 gives 815.
int digits(const char *p, int n)
{
    int v = 0;
    for (int i = 0; i < n; ++i) v = v * 10 + (p[i] - '0');
    return v;
}

// "YYYY-MM-DD[ HH:MI:SS[.ffffff]][+TZ]" as the server sends it with DateStyle ISO.
QDateTime parseIsoTimestamp(const char *s, int len)
{
    // The fast path needs dashes at offsets 4 and 7; any other text, including one shorter than a
    // date, goes to Qt's ISO parser.
    if (len < 10 || s[4] != '-' || s[7] != '-')
        return QDateTime::fromString(QString::fromLatin1(s, len), Qt::ISODate);
    QDate d(digits(s, 4), digits(s + 5, 2), digits(s + 8, 2));
    QTime t(0, 0);
    // A time is read only when the text reaches 19 characters with a colon at offset 13; a bare
    // date keeps midnight.
    if (len >= 19 && s[13] == ':') {
        int ms = 0;
        // Fraction digits are weighted 100, 10 and 1, and later digits are skipped, so ".123456"
        // gives 123 ms and ".5" gives 500 ms. Any zone suffix after them is not read, and the
        // QDateTime is built from date and time alone.
        if (len > 20 && s[19] == '.') {
            int k = 20, scale = 100;
            while (k < len && s[k] >= '0' && s[k] <= '9') {
                if (scale) { ms += (s[k] - '0') * scale; scale /= 10; }
                ++k;
            }
        }
        t = QTime(digits(s + 11, 2), digits(s + 14, 2), digits(s + 17, 2), ms);
    }
    return QDateTime(d, t);
}

// PQunescapeBytea reads the text up to its terminating null, so len is not needed; the buffer
// libpq allocates is copied and then freed.
QByteArray unescapeBytea(const char *s, int len)
{
    size_t n = 0;
    unsigned char *raw = PQunescapeBytea(reinterpret_cast<const unsigned char *>(s), &n);
    Q_UNUSED(len);
    if (!raw) return {};
    QByteArray out(reinterpret_cast<const char *>(raw), qsizetype(n));
    PQfreemem(raw);
    return out;
}

// Compares two values for locate(), lookup() and refresh(). Two nulls are equal, and one null
// never matches. If either value is a string, both compare as text, and partial means x starts
// with y, e.g. "Abcde" matches "ab" when case is ignored.
bool sameValue(const QVariant &a, const QVariant &b, bool caseInsensitive, bool partial)
{
    if (isNull(a) || isNull(b)) return isNull(a) && isNull(b);
    if (a.typeId() == QMetaType::QString || b.typeId() == QMetaType::QString) {
        const QString x = valueToString(a), y = valueToString(b);
        const Qt::CaseSensitivity cs = caseInsensitive ? Qt::CaseInsensitive : Qt::CaseSensitive;
        return partial ? x.startsWith(y, cs) : x.compare(y, cs) == 0;
    }
    const FieldType ta = typeOfValue(a), tb = typeOfValue(b);
    const bool na = ta == FieldType::Integer || ta == FieldType::Float;
    const bool nb = tb == FieldType::Integer || tb == FieldType::Float;
    // Numbers compare first as Decimals when both convert, and only otherwise as doubles.
    if (na && nb) {
        const std::optional<Decimal> x = toDecimal(a), y = toDecimal(b);
        if (x && y) return *x == *y;
        return a.toDouble() == b.toDouble();
    }
    // The check is decided by the first value's type; a QDate converts to a QDateTime at the start
    // of its day, so a Date matches a DateTime at midnight.
    if (ta == FieldType::DateTime || ta == FieldType::Date)
        return a.toDateTime() == b.toDateTime();
    return a == b;
}

} // namespace

// ---------------------------------------------------------------------------

UpdateSQL::UpdateSQL(QObject *parent) : QObject(parent)
{
    // Each text change only flags its kind; parsed() reparses on the next use, so several line
    // changes cost one parse.
    ModifySQL.OnChange = [this] { m_dirty[int(UpdateKind::Modify)] = true; };
    InsertSQL.OnChange = [this] { m_dirty[int(UpdateKind::Insert)] = true; };
    DeleteSQL.OnChange = [this] { m_dirty[int(UpdateKind::Delete)] = true; };
}

Strings &UpdateSQL::sql(UpdateKind kind)
{
    switch (kind) {
    case UpdateKind::Modify: return ModifySQL;
    case UpdateKind::Insert: return InsertSQL;
    case UpdateKind::Delete: return DeleteSQL;
    }
    // Reached only for a value outside the three kinds.
    return ModifySQL;
}

const ParsedSql &UpdateSQL::parsed(UpdateKind kind)
{
    const int k = int(kind);
    // The stored ParsedSql is reused until the statement's text changes again.
    if (m_dirty[k]) {
        m_parsed[k] = parseSql(sql(kind).text());
        m_dirty[k] = false;
    }
    return m_parsed[k];
}

// ---------------------------------------------------------------------------

DataSet::DataSet(QObject *parent) : QObject(parent)
{
    // Any change of the statement closes an open dataset, marks the parameters for reparsing and
    // drops the prepared statements, whose text no longer matches.
    m_sql.OnChange = [this] {
        if (active()) close();
        m_sqlDirty = true;
        dropPrepared();
    };
    // Editing the groups' statement has the same effect, since params() merges both statements'
    // names.
    m_groupSql.OnChange = m_sql.OnChange;
}

void DataSet::setGroupCount(int n)
{
    // A negative count becomes 0, which leaves the dataset ungrouped.
    if (n < 0) n = 0;
    if (n == m_groupCount) return;
    // A change closes an open dataset, because the layout holds one set of fields per group; the
    // next open binds again.
    if (active()) close();
    m_groupCount = n;
}

void DataSet::setGroupColumn(const QString &name)
{
    if (name == m_groupColumn) return;
    if (active()) close();
    m_groupColumn = name;
}

void DataSet::setDerivedValues(std::shared_ptr<DerivedValues> derived)
{
    // Setting the same provider again keeps the dataset open.
    if (derived == m_derived) return;
    if (active()) close();
    m_derived = std::move(derived);
}

DataSet::~DataSet()
{
    // Prepared statements are freed while m_database still points at the database, before the
    // dataset leaves its registry.
    dropPrepared();
    if (m_database) m_database->unregisterDataSet(this);
}

void DataSet::dropPrepared()
{
    dropPrepared(m_sent);
    dropPrepared(m_groupSent);
    dropPrepared(m_eachSent);
}

void DataSet::dropPrepared(Sent &sent)
{
    // The database may be gone (it forgets its datasets) or talk to another session by now.
    if (!sent.prepared.isEmpty() && m_database && sent.db == m_database
        && sent.session == m_database->sessionId())
        m_database->deallocate(sent.prepared);
    // The Sent is forgotten in every case, so the next send() of that statement starts unprepared.
    sent = Sent();
}

QString DataSet::who() const
{
    // This is the name that error messages use.
    return objectName().isEmpty() ? QStringLiteral("Consulta") : objectName();
}

Params &DataSet::params()
{
    // Both statements are parsed together. Their names are merged case-insensitively, with the
    // rows' order first, e.g. names a,b and B,c give a,b,c.
    if (m_sqlDirty) {
        m_parsed = parseSql(m_sql.text());
        m_groupParsed = m_groupSql.count() > 0 ? parseSql(m_groupSql.text()) : ParsedSql();
        QStringList names = m_parsed.names;
        for (const QString &n : m_groupParsed.names)
            if (!names.contains(n, Qt::CaseInsensitive)) names << n;
        m_params.rebuild(names);
        m_sqlDirty = false;
    }
    return m_params;
}

Param &DataSet::paramByName(const QString &name) { return params().byName(name, who()); }

// Changing the alias closes the dataset and drops its prepared statements while the old database
// is still known; the next database() call looks the new alias up.
void DataSet::setDatabaseName(const QString &alias)
{
    if (active()) close();
    dropPrepared();
    if (m_database) m_database->unregisterDataSet(this);
    m_database = nullptr;
    m_databaseName = alias;
}

Database *DataSet::database() const
{
    // The database is resolved on first use and cached, and a missing alias throws. Registering
    // lets the database forget this dataset when it goes.
    if (!m_database) {
        Database *d = Database::find(m_databaseName);
        if (!d)
            throw DataSetError(QStringLiteral("%1: banco de dados '%2' não encontrado").arg(who(), m_databaseName));
        // Caching through a const method: the database pointer and the registration are the only
        // state it changes.
        auto *self = const_cast<DataSet *>(this);
        self->m_database = d;
        d->registerDataSet(self);
    }
    return m_database;
}

void DataSet::setMasterSource(DataSource *master)
{
    // Only one master is followed; the connections to the previous master are cut before the new
    // one is stored.
    if (m_master) disconnect(m_master, nullptr, this, nullptr);
    m_master = master;
    if (!master) return;
    // The detail reopens when the master's layout resets or when a whole record changes (a null
    // field); a change of one master field does not reopen it.
    auto follow = [this] {
        if (!active() || !m_master || !m_master->dataSet()) return;
        DataSet *md = m_master->dataSet();
        if (md->isEditing()) return;  // a detail follows posted master records only
        close();
        // A closed master leaves the detail closed.
        if (md->active()) open();
    };
    connect(master, &DataSource::layoutReset, this, follow);
    connect(master, &DataSource::dataChange, this, [follow](Field *f) { if (!f) follow(); });
}

// --- open / close -----------------------------------------------------------

void DataSet::open()
{
    if (active()) return;
    Database *db = database();
    // A groups' statement of its own needs a second query. Pipeline::run() calls startOpen() and
    // openFrom() itself, so both queries share one round trip.
    if (grouped() && !groupsInResult()) {
        // The rows' statement and the groups' go in one round trip.
        Pipeline both(db);
        both.open(*this);
        both.run();
        return;
    }
    // BeforeOpen and the master's values come first, because send() binds the parameters as they
    // are then.
    startOpen();
    openFrom(send(db, true), nullptr);
}

// BeforeOpen runs, then master field values are copied into parameters of the same name. A null
// master value still gives the parameter the field's type before clearing it, so binding keeps a
// type.
void DataSet::startOpen()
{
    if (BeforeOpen) BeforeOpen(this);
    Params &ps = params();
    if (m_master && m_master->dataSet() && m_master->dataSet()->active()) {
        DataSet *md = m_master->dataSet();
        for (Param &p : ps)
            if (Field *f = md->findField(p.name())) {
                const QVariant v = f->value();
                if (isNull(v)) { p.setDataType(f->dataType()); p.clear(); }
                else p.setValue(v);
            }
    }
}

// Binds fields and groups, lets derived values see the opening, and builds the rows. On any
// failure during binding the results are dropped, so no half-bound result is kept.
void DataSet::openFrom(ResultPtr res, ResultPtr grupos)
{
    if (PQresultStatus(res.get()) != PGRES_TUPLES_OK)
        throw DataSetError(QStringLiteral("%1: o comando não retornou registros").arg(who()));
    // With the groups in the rows' result, one result is enough and grupos goes unused.
    if (groupsInResult()) {
        openGroupsInResult(std::move(res));
        return;
    }
    // A separate group result needs at least the key in column 0 and the group number in column 1.
    if (grouped() && (PQresultStatus(grupos.get()) != PGRES_TUPLES_OK || PQnfields(grupos.get()) < 2))
        throw DataSetError(QStringLiteral("%1: o comando dos grupos não retornou registros").arg(who()));
    // An ungrouped dataset drops any group result it was given.
    if (!grouped()) grupos.reset();
    m_result = std::move(res);
    m_groupResult = std::move(grupos);
    // -1 makes every column of the rows' result a field. In a separate group result the number is
    // column 1 and the group fields start at column 2.
    m_columns = -1;
    m_groupNumberColumn = 1;
    m_groupFirstColumn = 2;
    m_groupOrdinal.clear();
    // Every result row is a dataset row, in result order.
    std::vector<int> rows(size_t(PQntuples(m_result.get())));
    for (size_t i = 0; i < rows.size(); ++i) rows[i] = int(i);
    try {
        bindFields();
        bindGroups();
        deriveValues(rows);
    } catch (...) {
        m_result.reset();
        m_groupResult.reset();
        m_groupRows.clear();
        m_derivedColumns = {};
        throw;
    }
    finishOpen(std::move(rows));
}

// One result holds the rows and their groups, told apart by the group-number column.
void DataSet::openGroupsInResult(ResultPtr res)
{
    PGresult *r = res.get();
    // PQfnumber gives -1 for an unknown name. Column 0 is the key that bindGroups() reads, so the
    // group column must come after it.
    const int kc = PQfnumber(r, m_groupColumn.toUtf8().constData());
    if (kc < 1)
        throw DataSetError(QStringLiteral("%1: coluna '%2' dos grupos não encontrada no resultado").arg(who(), m_groupColumn));
    const int count = PQntuples(r);
    std::vector<std::pair<long long, int>> proprias;
    // Each row's group number, read once here for the groups' binding too.
    std::vector<int> numeros(size_t(count), kNoGroup);
    // Rows with a negative number are the dataset's own, placed by the number's absolute value.
    // E.g. numbers -2, 3, -1 on rows 0..2 make the own rows [2, 0].
    for (int i = 0; i < count; ++i) {
        // A row with a null number keeps kNoGroup.
        if (PQgetisnull(r, i, kc)) continue;
        const char *v = PQgetvalue(r, i, kc);
        long long k = 0;
        // Text that from_chars cannot read leaves k at 0.
        std::from_chars(v, v + PQgetlength(r, i, kc), k);
        if (k < 0) proprias.emplace_back(-k, i);
        // As an int reads it: a number beyond an int's range reads 0.
        numeros[size_t(i)] = k >= std::numeric_limits<int>::min() && k <= std::numeric_limits<int>::max() ? int(k) : 0;
    }
    std::sort(proprias.begin(), proprias.end());
    std::vector<int> rows(proprias.size());
    for (size_t i = 0; i < rows.size(); ++i) rows[i] = proprias[i].second;
    // One result serves both sides: the fields stop before the group column, and the group fields
    // start right after it.
    m_result = res;
    m_groupResult = std::move(res);
    m_columns = kc;
    m_groupNumberColumn = kc;
    m_groupFirstColumn = kc + 1;
    // m_groupOrdinal maps a result row to its place among the own rows, and -1 for group rows;
    // resultValue() uses it to index m_groupRows.
    m_groupOrdinal.assign(size_t(count), -1);
    for (size_t i = 0; i < rows.size(); ++i) m_groupOrdinal[size_t(rows[i])] = int(i);
    try {
        bindFields();
        // The numbers read above are passed on, so bindGroups() does not parse the column again.
        bindGroups(rows, &numeros);
        deriveValues(rows);
    } catch (...) {
        m_result.reset();
        m_groupResult.reset();
        m_groupRows.clear();
        m_groupOrdinal.clear();
        m_derivedColumns = {};
        throw;
    }
    finishOpen(std::move(rows));
}

// A thin read-only view of a PGresult for DerivedValues; each call goes straight to libpq.
int ResultText::rows() const { return PQntuples(m_r); }
int ResultText::columns() const { return PQnfields(m_r); }
const char *ResultText::name(int column) const { return PQfname(m_r, column); }
bool ResultText::isNull(int row, int column) const { return PQgetisnull(m_r, row, column); }
const char *ResultText::text(int row, int column) const { return PQgetvalue(m_r, row, column); }
int ResultText::length(int row, int column) const { return PQgetlength(m_r, row, column); }

// Lets the derived-values provider see the opening and records which columns it computes. Without
// a provider or a result, nothing is derived.
void DataSet::deriveValues(const std::vector<int> &own)
{
    m_derivedColumns = {};
    if (!m_derived || !m_result) return;
    // value() counts the dataset's rows, which are not the result's rows when it holds others'.
    if (m_groupOrdinal.empty())
        for (size_t i = 0; i < own.size(); ++i)
            if (own[i] != int(i)) {
                // The map is built only when the own rows are not 0..n-1 in order. E.g. openWith()
                // rows {4,5} map result row 4 to 0 and row 5 to 1, and every other row to -1.
                m_groupOrdinal.assign(size_t(PQntuples(m_result.get())), -1);
                for (size_t j = 0; j < own.size(); ++j) m_groupOrdinal[size_t(own[j])] = int(j);
                break;
            }
    // The group result, count and number column are passed only when there is a group result;
    // otherwise the provider sees 0 groups and column -1.
    const DerivedValues::Opening o{*this,
                                   ResultText(m_result.get()),
                                   ResultText(m_groupResult.get()),
                                   own,
                                   m_groupRows,
                                   m_groupResult ? m_groupCount : 0,
                                   m_groupResult ? m_groupNumberColumn : -1};
    m_derivedColumns = m_derived->opened(o);
}

// Creates one Row per own result row with a fresh id, puts the cursor on the first row (-1 when
// empty) and enters Browse before notifications and hooks run.
void DataSet::finishOpen(std::vector<int> rows)
{
    const int n = int(rows.size());
    m_rows.clear();
    m_rows.reserve(size_t(n));
    for (int i = 0; i < n; ++i) {
        auto r = std::make_unique<Row>();
        r->id = m_nextRowId++;
        r->src = rows[size_t(i)];
        m_rows.push_back(std::move(r));
    }
    m_deleted.clear();
    m_pending.clear();
    m_cur = n > 0 ? 0 : -1;
    m_bof = true;
    m_eof = n == 0;
    m_state = DataSetState::Browse;
    m_quietClosed = false;
    // Calculated fields exist when m_fields holds more than the data fields; each row's values are
    // computed once here.
    if (OnCalcFields && m_dataCount < int(m_fields.size()))
        for (auto &r : m_rows) calcRow(*r);
    notifyState();
    notifyReset();
    if (AfterOpen) AfterOpen(this);
    // AfterScroll runs only when there is a current record.
    if (n > 0 && AfterScroll) AfterScroll(this);
}

void DataSet::openWith(const ResultPtr &result, const std::vector<int> &rows, int columns, const DataSet *same)
{
    if (active()) close();
    if (BeforeOpen) BeforeOpen(this);
    m_result = result;
    // The shared result carries no group part here.
    m_groupResult.reset();
    m_groupOrdinal.clear();
    m_columns = columns;
    try {
        bindFields(same);
        bindGroups();
        deriveValues(rows);
    } catch (...) {
        m_result.reset();
        m_groupRows.clear();
        m_derivedColumns = {};
        throw;
    }
    finishOpen(rows);
}

namespace {

// The array type of a parameter's type, and one element of an array literal.
const char *arrayType(FieldType t)
{
    // This is the array cast that carries the values of every dataset for one parameter as a
    // single parameter. Blob and any unlisted type give null, which stops combineEach().
    switch (t) {
    case FieldType::Integer: return "bigint[]";
    case FieldType::Float: return "numeric[]";
    case FieldType::Boolean: return "boolean[]";
    case FieldType::Date:
    case FieldType::DateTime: return "timestamp[]";
    case FieldType::String:
    case FieldType::Memo: return "text[]";
    default: return nullptr;
    }
}

void appendElement(QByteArray &array, const char *value, bool null)
{
    if (null) {
        array += "NULL";
        return;
    }
    array += '"';
    for (const char *c = value; *c; ++c) {
        if (*c == '"' || *c == '\\') array += '\\';
        array += *c;
    }
    array += '"';
}

} // namespace

std::optional<DataSet::EachStatement> DataSet::combineEach(const std::vector<DataSet *> &sets, const QString &param)
{
    // Fewer than two datasets gain nothing from one combined statement.
    if (sets.size() < 2) return std::nullopt;
    DataSet *lead = sets.front();
    lead->params();
    const ParsedSql &parsed = lead->m_parsed;
    qsizetype at = -1;
    for (qsizetype i = 0; i < parsed.names.size() && at < 0; ++i)
        if (parsed.names[i].compare(param, Qt::CaseInsensitive) == 0) at = i;
    // A parameter the text does not name, or a grouped lead, cannot be combined.
    if (at < 0 || lead->grouped()) return std::nullopt;
    Database *db = lead->database();
    const Param *p = lead->m_params.find(parsed.names[at]);
    const char *tipo = p ? arrayType(p->dataType()) : nullptr;
    if (!tipo) return std::nullopt;

    // Every dataset: the same text, the same database, the same values but the one parameter.
    const BoundValues base = lead->bind(parsed);
    // Element k of the literal is sets[k]'s value, and a null value becomes a NULL element; this
    // order is what posicao numbers later.
    QByteArray array = "{";
    for (size_t i = 0; i < sets.size(); ++i) {
        DataSet *ds = sets[i];
        // Open, detail or grouped datasets are not combined.
        if (ds->active() || ds->m_master || ds->grouped()) return std::nullopt;
        if (ds != lead) {
            ds->params();
            if (ds->m_parsed.text != parsed.text || ds->database() != db) return std::nullopt;
        }
        const Param *q = ds->m_params.find(parsed.names[at]);
        if (!q || q->dataType() != p->dataType()) return std::nullopt;
        const BoundValues mine = ds->bind(parsed);
        // Every other parameter must match the lead's in type, nullness and bytes, so a single
        // binding serves all of them.
        for (int j = 0; j < mine.count(); ++j) {
            if (j == at) continue;
            const bool nulo = !mine.values[size_t(j)], outroNulo = !base.values[size_t(j)];
            if (mine.types[size_t(j)] != base.types[size_t(j)] || nulo != outroNulo
                || (!nulo && mine.data[size_t(j)] != base.data[size_t(j)]))
                return std::nullopt;
        }
        if (i > 0) array += ',';
        appendElement(array, mine.values[size_t(at)], !mine.values[size_t(at)]);
    }
    array += '}';
    for (DataSet *ds : sets)
        if (ds->BeforeOpen) return std::nullopt;  // it may change what the statement reads

    EachStatement each;
    each.parsed.names = parsed.names;
    // The parameter becomes an unnested typed array numbered WITH ORDINALITY, so posicao is each
    // value's dataset number, counted from 1.
    each.parsed.text = eachText(parsed, at, "unnest(CAST($" + QByteArray::number(at + 1) + " AS " + tipo +
                                                ")) WITH ORDINALITY norta_v(valor, posicao)");
    BoundValues &bv = each.bound;
    bv.reserve(size_t(base.count()));
    for (int j = 0; j < base.count(); ++j) {
        // The array literal sits at the parameter's own position with type 0, so the server takes
        // its type from the CAST around the placeholder.
        if (j == at) {
            bv.types.push_back(0);
            bv.data.push_back(array);
            bv.lengths.push_back(int(array.size()));
            bv.formats.push_back(0);
            bv.values.push_back(nullptr);
        } else {
            bv.addFrom(base, size_t(j));
        }
    }
    bv.finish();
    return each;
}

QByteArray DataSet::eachText(const ParsedSql &parsed, qsizetype at, const QByteArray &source)
{
    // Each value in the statement's place, its rows numbered in the order the statement gives
    // them, and the value's position last: rows of one dataset come together, in their order.
    const QByteArray marca = QByteArray::number(at + 1);
    const QByteArray &texto = parsed.text;
    QByteArray interno;
    interno.reserve(texto.size() + 64);
    qsizetype copiado = 0;  // the text is copied in runs between the places of the value
    // Each $N whose number is exactly the parameter's is replaced by norta_v.valor; a following
    // digit marks a longer number, so with at 0 "$1" is replaced and "$12" is not.
    for (qsizetype i = texto.indexOf('$'); i >= 0; i = texto.indexOf('$', i + 1)) {
        const qsizetype fim = i + 1 + marca.size();
        if (!QByteArrayView(texto).sliced(i + 1).startsWith(marca) || (fim < texto.size() && std::isdigit(uchar(texto[fim]))))
            continue;
        interno.append(texto.constData() + copiado, i - copiado);
        interno += "norta_v.valor";
        copiado = fim;
        // The scan resumes after the number, so its digits are not searched again.
        i = fim - 1;
    }
    interno.append(texto.constData() + copiado, texto.size() - copiado);
    return "SELECT norta_t.*, norta_v.posicao FROM " + source +
           " CROSS JOIN LATERAL (SELECT norta_x.*, row_number() "
           "OVER () AS norta_linha FROM (" + interno + "\n) norta_x) norta_t ORDER BY norta_v.posicao, "
           "norta_t.norta_linha";
}

// Splits the combined result by its last column, posicao, where value k sends the row to
// sets[k-1]. norta_linha and posicao, the last two columns, are not fields.
void DataSet::openEachFrom(const std::vector<DataSet *> &sets, const ResultPtr &res)
{
    if (PQresultStatus(res.get()) != PGRES_TUPLES_OK)
        throw DataSetError(QStringLiteral("%1: o comando não retornou registros").arg(sets.front()->who()));
    const int colunas = PQnfields(res.get()) - 2, linhas = PQntuples(res.get());
    std::vector<std::vector<int>> deCada(sets.size());
    for (int r = 0; r < linhas; ++r) {
        // Positions outside 1..sets.size() are dropped, and atoll reads text that is not a number
        // as 0.
        const long long i = std::atoll(PQgetvalue(res.get(), r, colunas + 1));
        if (i >= 1 && size_t(i) <= sets.size()) deCada[size_t(i - 1)].push_back(r);
    }
    // One layout for all of them, each with fields of its own.
    for (size_t i = 0; i < sets.size(); ++i) sets[i]->openWith(res, deCada[i], colunas, i > 0 ? sets.front() : nullptr);
}

void DataSet::openEach(const std::vector<DataSet *> &sets, const QString &param)
{
    // When combining is not possible, each dataset opens with its own statement.
    std::optional<EachStatement> each = combineEach(sets, param);
    if (!each) {
        for (DataSet *ds : sets) ds->open();
        return;
    }
    DataSet *lead = sets.front();
    // The statement goes through the lead's m_eachSent, so a repeated combined statement is
    // prepared and reused as open() does with its own.
    openEachFrom(sets, lead->send(lead->database(), each->parsed, lead->m_eachSent, true, &each->bound));
}

// What bindFields() reads of the results: each column's name, type and modifier, the number of
// groups and of fields made, and where the group columns start. A reopening of the same shape
// keeps the layout it had.
QByteArray DataSet::resultShape() const
{
    QByteArray shape;
    // A name and two numbers per column: grown once, not column by column.
    shape.reserve(qsizetype(PQnfields(m_result.get()) + (m_groupResult ? PQnfields(m_groupResult.get()) : 0)) * 32 + 32);
    // Each column adds its name, a NUL and the raw bytes of its type OID and modifier, so two
    // shapes are equal only when every column matches.
    const auto add = [&shape](PGresult *r, int from, int to) {
        for (int c = from; c < to; ++c) {
            shape += PQfname(r, c);
            const int numbers[2] = {int(PQftype(r, c)), PQfmod(r, c)};
            shape += '\0';
            shape.append(reinterpret_cast<const char *>(numbers), sizeof numbers);
        }
    };
    PGresult *res = m_result.get();
    // Only the columns the dataset reads count.
    add(res, 0, m_columns >= 0 ? qMin(m_columns, PQnfields(res)) : PQnfields(res));
    // The group count, the number of fields that exist and the group start lie between the two
    // parts, so defining a field changes the shape and forces a new layout.
    const qint64 counts[3] = {m_groupCount, qint64(m_allFields.size()), m_groupResult ? m_groupFirstColumn : -1};
    shape.append(reinterpret_cast<const char *>(counts), sizeof counts);
    if (PGresult *g = m_groupResult.get()) add(g, m_groupFirstColumn, PQnfields(g));
    return shape;
}

// The layout of `same`, when it lies on the same result (and no groups) and had defined the
// same fields as this dataset now has: each slot then gets this dataset's field of the same
// place, or a new one, set as bindFields() would set it.
bool DataSet::takeLayout(const DataSet *same)
{
    // `same` must be open on the very same PGresult with the same column limit, and neither
    // dataset may have groups.
    if (!same || same == this || !same->m_layout || !same->active() || same->m_result.get() != m_result.get()
        || same->m_columns != m_columns || same->m_groupResult || m_groupResult)
        return false;
    const Layout &l = *same->m_layout;
    // Laid out so at its last opening, with no field defined since.
    if (m_layout == same->m_layout && m_allFields.size() == l.fields && !m_boundShape.isEmpty()
        && m_boundShape == l.shape)
        return true;
    // The fields must be those `same` had before its binding, in the same order, by kind,
    // persistence, type and name (case ignored).
    if (l.defined.size() != m_allFields.size()) return false;
    for (size_t i = 0; i < m_allFields.size(); ++i) {
        const Field &f = *m_allFields[i];
        const Layout::Defined &d = l.defined[i];
        if (d.kind != f.m_kind || d.persistent != f.m_persistent || d.type != f.m_type
            || d.name.compare(f.m_name, Qt::CaseInsensitive) != 0)
            return false;
    }
    // This dataset is already laid out for that shape, and its fields already match.
    if (!m_boundShape.isEmpty() && m_boundShape == l.shape) return true;
    m_boundShape.clear();
    // Every field starts unplaced; only those the layout names get an index and a column again.
    for (auto &f : m_allFields) { f->m_index = -1; f->m_column = -1; }
    std::vector<Field *> layout;
    layout.reserve(l.places.size());
    // Slots of fields defined before take this dataset's field at the same place; the others make
    // a new data field named as in `same`.
    for (const Layout::Slot &slot : l.places) {
        Field *f = nullptr;
        if (slot.made >= 0) {
            f = m_allFields[size_t(slot.made)].get();
        } else {
            m_allFields.push_back(std::make_unique<Field>(this, slot.name, slot.type, FieldKind::Data));
            f = m_allFields.back().get();
        }
        if (slot.data) {
            // A defined field keeps its declared type unless it is Unknown; other fields take the
            // column's type.
            if (!f->m_persistent || f->m_type == FieldType::Unknown) f->m_type = slot.type;
            f->m_column = slot.column;
            f->m_group = slot.group;
            if (slot.size >= 0) f->size = slot.size;
            if (slot.precision >= 0) {
                f->precision = slot.precision;
                f->scale = slot.scale;
            }
        }
        layout.push_back(f);
    }
    m_dataCount = l.dataCount;
    for (size_t i = 0; i < layout.size(); ++i) {
        layout[i]->m_index = int(i);
        // Numbers are right-aligned unless the field was defined by the program.
        if (layout[i]->m_type == FieldType::Float || layout[i]->m_type == FieldType::Integer)
            if (!layout[i]->m_persistent) layout[i]->alignment = Qt::AlignRight;
    }
    m_fields = std::move(layout);
    // The Layout object is shared, not copied.
    m_layout = same->m_layout;
    m_askedNames.clear();
    // Every binding gets a number from g_layouts that no earlier binding had.
    m_layoutId = ++g_layouts;
    m_boundShape = l.shape;
    return true;
}

void DataSet::bindFields(const DataSet *same)
{
    if (takeLayout(same)) return;
    QByteArray shape = resultShape();
    // The same shape as last time keeps the fields and indices as they are.
    if (!m_boundShape.isEmpty() && shape == m_boundShape) return;
    m_boundShape.clear();
    PGresult *res = m_result.get();
    const int cols = m_columns >= 0 ? qMin(m_columns, PQnfields(res)) : PQnfields(res);
    PGresult *g = m_groupResult.get();
    const int gcols = g ? PQnfields(g) : 0;
    // The data columns plus one field per group column per group; e.g. 5 columns, 2 groups and a
    // group result whose fields span columns 2..4 give 5 + 2×3 = 11.
    const qsizetype expected = cols + (g ? qsizetype(m_groupCount) * qMax(0, gcols - m_groupFirstColumn) : 0);
    auto novo = std::make_shared<Layout>();
    Layout &l = *novo;
    l.defined.reserve(m_allFields.size());
    for (auto &f : m_allFields) l.defined.push_back({f->m_name, f->m_kind, f->m_persistent, f->m_type});
    std::vector<Field *> layout;
    QHash<QString, int> &byName = l.byName;
    // Sized for every column at once: the first layout of thousands of columns is not
    // rehashed again and again as it grows.
    layout.reserve(size_t(expected) + m_allFields.size());
    l.places.reserve(size_t(expected) + m_allFields.size());
    byName.reserve(expected + qsizetype(m_allFields.size()));
    // Data fields made before, by lower-case name (the first one made wins): a result of
    // thousands of columns must not compare every name with every other.
    QHash<QString, int> made;
    made.reserve(qsizetype(m_allFields.size()));
    for (size_t i = 0; i < m_allFields.size(); ++i) {
        const Field &f = *m_allFields[i];
        if (f.m_kind == FieldKind::Data && !made.contains(f.m_name.toLower())) made.insert(f.m_name.toLower(), int(i));
    }
    // Fields not found again in this result are left with index and column -1.
    for (auto &f : m_allFields) { f->m_index = -1; f->m_column = -1; }
    // The column's field, made if this dataset has none of that name; null for a name seen
    // before in this result (the first one wins).
    const auto fieldFor = [&](const QString &name, const QString &key, Oid oid) -> Field * {
        // A name met before in this result gets no field; the first column of that name wins.
        if (byName.contains(key)) return nullptr;
        byName.insert(key, int(layout.size()));
        const FieldType type = typeOfOid(oid);
        Layout::Slot slot;
        slot.made = made.value(key, -1);
        slot.type = type;
        Field *f = nullptr;
        if (slot.made >= 0) {
            f = m_allFields[size_t(slot.made)].get();
        } else {
            slot.name = name;
            m_allFields.push_back(std::make_unique<Field>(this, name, type, FieldKind::Data));
            f = m_allFields.back().get();
        }
        if (!f->m_persistent || f->m_type == FieldType::Unknown) f->m_type = type;
        layout.push_back(f);
        l.places.push_back(std::move(slot));
        return f;
    };
    for (int c = 0; c < cols; ++c) {
        const QString name = QString::fromUtf8(PQfname(res, c));
        Field *f = fieldFor(name, name.toLower(), PQftype(res, c));
        if (!f) continue;  // duplicate column name
        Layout::Slot &slot = l.places.back();
        // Group 0 means that the field reads m_result directly.
        f->m_column = slot.column = c;
        f->m_group = slot.group = 0;
        const int mod = PQfmod(res, c);
        // A character column's modifier is its length plus 4, so varchar(30) reports 34 and gets
        // size 30; -1, for no limit, leaves the size as it was.
        if (typeOfOid(PQftype(res, c)) == FieldType::String && mod > 4) f->size = slot.size = mod - 4;
        // numeric packs precision above scale and adds 4: numeric(10,2) has modifier
        // ((10<<16)|2)+4, which reads back as precision 10 and scale 2.
        if (PQftype(res, c) == kOidNumeric && mod >= 4) {
            f->precision = slot.precision = ((mod - 4) >> 16) & 0xffff;
            f->scale = slot.scale = (mod - 4) & 0xffff;
        }
    }
    if (g) {
        // Each group column's name read and lower-cased once, not once per group.
        std::vector<std::pair<QString, QString>> nomes;
        for (int c = m_groupFirstColumn; c < gcols; ++c) {
            // Group field names add '_' and the group number, e.g. a column total in group 2
            // becomes the field total_2.
            QString name = QString::fromUtf8(PQfname(g, c)) + QLatin1Char('_');
            QString key = name.toLower();
            nomes.emplace_back(std::move(name), std::move(key));
        }
        // Groups form the outer loop, so all of group 1's fields come before group 2's.
        for (int k = 1; k <= m_groupCount; ++k) {
            const QString sufixo = QString::number(k);
            for (int c = m_groupFirstColumn; c < gcols; ++c) {
                const auto &[base, baseKey] = nomes[size_t(c - m_groupFirstColumn)];
                Field *f = fieldFor(base + sufixo, baseKey + sufixo, PQftype(g, c));
                if (!f) continue;
                Layout::Slot &slot = l.places.back();
                f->m_column = slot.column = c;
                f->m_group = slot.group = k;
                const int mod = PQfmod(g, c);
                if (typeOfOid(PQftype(g, c)) == FieldType::String && mod > 4) f->size = slot.size = mod - 4;
            }
        }
    }
    // A defined data field missing from the result throws before m_fields and m_layout are
    // replaced.
    for (auto &f : m_allFields)
        if (f->m_persistent && f->m_kind == FieldKind::Data && !byName.contains(f->m_name.toLower()))
            throw DataSetError(QStringLiteral("%1: campo '%2' não encontrado no resultado").arg(who(), f->m_name));
    // Data fields come first: indices below m_dataCount read the result, and those above read
    // Row::calc.
    m_dataCount = int(layout.size());
    l.dataCount = m_dataCount;
    // Only fields defined before binding can be calculated; each slot keeps its field's position.
    for (size_t i = 0; i < l.defined.size(); ++i) {
        Field *f = m_allFields[i].get();
        if (f->m_kind != FieldKind::Calculated) continue;
        byName.insert(f->m_name.toLower(), int(layout.size()));
        Layout::Slot slot;
        slot.made = int(i);
        slot.data = false;
        l.places.push_back(std::move(slot));
        layout.push_back(f);
    }
    for (size_t i = 0; i < layout.size(); ++i) {
        layout[i]->m_index = int(i);
        if (layout[i]->m_type == FieldType::Float || layout[i]->m_type == FieldType::Integer)
            if (!layout[i]->m_persistent) layout[i]->alignment = Qt::AlignRight;
    }
    // The fields made here count in the shape: the next opening of the same columns, with no
    // field defined since, finds this layout as it is.
    if (l.defined.size() != m_allFields.size()) shape = resultShape();
    l.shape = shape;
    // The field count is kept with the layout, so takeLayout() can tell that no field was defined
    // since.
    l.fields = m_allFields.size();
    m_fields = std::move(layout);
    m_layout = std::move(novo);
    m_askedNames.clear();
    m_layoutId = ++g_layouts;
    m_boundShape = std::move(shape);
}

namespace {

// The key's text as an integer when it is the one way an integer is written ("0", "-12", no
// sign or zero in front, no blanks), so that equal numbers are equal texts and back.
bool plainInteger(const char *s, int len, qint64 &out)
{
    // More than 19 characters cannot fit in a qint64. Leading zeros and a bare "-" are refused, so
    // "007" and "7" stay different keys and never meet in the number table.
    if (len <= 0 || len > 19) return false;
    // Here digits is the index of the first digit: 1 after a minus sign, else 0.
    const int digits = s[0] == '-' ? 1 : 0;
    if (digits == len || (s[digits] == '0' && len > 1)) return false;
    for (int i = digits; i < len; ++i)
        if (s[i] < '0' || s[i] > '9') return false;
    // from_chars still catches values beyond qint64, such as nineteen nines.
    const auto [end, ec] = std::from_chars(s, s + len, out);
    return ec == std::errc() && end == s + len;
}

} // namespace

// Finds the row of each group: rows of one key usually come together, so the key is first
// looked for where the previous one was found, then in an index of the keys: a sorted table of
// numbers when every key is a plain integer, else a hash of the texts. A key found more than
// once is the first such row's.
void DataSet::bindGroups()
{
    // Every result row is an own row, 0..n-1.
    std::vector<int> rows(m_result ? size_t(PQntuples(m_result.get())) : 0);
    for (size_t i = 0; i < rows.size(); ++i) rows[i] = int(i);
    bindGroups(rows);
}

// `own`: the rows of m_result that are the dataset's, in order; m_groupRows counts them so.
void DataSet::bindGroups(const std::vector<int> &own, const std::vector<int> *groupNumbers)
{
    // Fills m_groupRows, a rows×groups table in which entry row*n + (k-1) holds the group-result
    // row of own row `row` for group k, or -1 when there is none.
    m_groupRows.clear();
    PGresult *g = m_groupResult.get();
    if (!g) return;
    PGresult *res = m_result.get();
    const int rows = int(own.size()), n = m_groupCount, kc = m_groupNumberColumn;
    m_groupRows.assign(size_t(rows) * size_t(n), -1);
    // With no rows the table stays empty, and no group row is read.
    if (rows == 0) return;
    // The rows' keys, read once: every group row is compared with one or two of them.
    struct Key {
        const char *text = nullptr;  // null: no key
        int len = 0;
    };
    std::vector<Key> keys(static_cast<size_t>(rows));
    // The key is column 0 of each own row; a null key matches no group.
    for (int r = 0; r < rows; ++r)
        if (const int at = own[size_t(r)]; !PQgetisnull(res, at, 0))
            keys[size_t(r)] = {PQgetvalue(res, at, 0), PQgetlength(res, at, 0)};
    auto sameKey = [&](int row, const char *key, int len) {
        const Key &k = keys[size_t(row)];
        return k.text && k.len == len && std::memcmp(k.text, key, size_t(len)) == 0;
    };
    enum class Index { None, Numbers, Texts } kind = Index::None;
    std::vector<std::pair<qint64, int>> numbers;
    QHash<QByteArray, int> texts;
    // The index is built only when both nearby guesses fail. The first key that is not a plain
    // integer switches it to the text hash.
    auto buildIndex = [&] {
        numbers.reserve(size_t(rows));
        kind = Index::Numbers;
        for (int r = 0; r < rows; ++r) {
            const Key &key = keys[size_t(r)];
            if (!key.text) continue;
            qint64 v = 0;
            if (!plainInteger(key.text, key.len, v)) {
                kind = Index::Texts;
                break;
            }
            numbers.emplace_back(v, r);
        }
        if (kind == Index::Numbers) {
            std::sort(numbers.begin(), numbers.end());
            return;
        }
        numbers = {};
        // Rows are inserted from the last back, so for a repeated key the first row's entry is the
        // one left.
        for (int r = rows - 1; r >= 0; --r)
            if (const Key &key = keys[size_t(r)]; key.text) texts.insert(QByteArray(key.text, key.len), r);
    };
    auto lookUp = [&](const char *key, int len) {
        if (kind == Index::None) buildIndex();
        if (kind == Index::Texts) return texts.value(QByteArray::fromRawData(key, len), -1);
        qint64 v = 0;
        // A group key that is not a plain integer cannot equal any key in the number table.
        if (!plainInteger(key, len, v)) return -1;
        // Pairs sort by row within a key: the first match is the key's first row.
        const auto it = std::lower_bound(numbers.begin(), numbers.end(), std::pair<qint64, int>(v, -1));
        return it != numbers.end() && it->first == v ? it->second : -1;
    };
    std::vector<int> defaults;
    int last = 0;
    const int count = PQntuples(g);
    for (int i = 0; i < count; ++i) {
        int k = 0;
        // In a shared result the numbers come from the list read before. Numbers outside 0..n,
        // including the own rows' negative ones, are skipped.
        if (groupNumbers) {
            k = (*groupNumbers)[size_t(i)];
            if (k < 0 || k > n || PQgetisnull(g, i, 0)) continue;  // kNoGroup too
        } else {
            // In a separate result, a null key or a null number skips the group row.
            if (PQgetisnull(g, i, 0) || PQgetisnull(g, i, kc)) continue;
            const char *ks = PQgetvalue(g, i, kc);
            std::from_chars(ks, ks + PQgetlength(g, i, kc), k);
            if (k < 0 || k > n) continue;
        }
        const char *key = PQgetvalue(g, i, 0);
        const int len = PQgetlength(g, i, 0);
        int row = -1;
        // The row matched last and the next one are tried before the index, so group rows in the
        // order of the rows match without building one.
        if (sameKey(last, key, len)) row = last;
        else if (last + 1 < rows && sameKey(last + 1, key, len)) row = last + 1;
        else row = lookUp(key, len);
        if (row < 0) continue;
        last = row;
        // Group 0 is a default for every group of that row that has no row of its own, filled in
        // after the loop. E.g. with n 3 and rows for groups 0 and 2, groups 1 and 3 get the
        // group-0 row.
        if (k == 0) {
            if (defaults.empty()) defaults.assign(size_t(rows), -1);
            defaults[size_t(row)] = i;
        } else {
            // A later group row with the same key and number replaces the earlier one.
            m_groupRows[size_t(row) * size_t(n) + size_t(k - 1)] = i;
        }
    }
    for (size_t row = 0; row < defaults.size(); ++row) {
        if (defaults[row] < 0) continue;
        for (size_t at = row * size_t(n); at < (row + 1) * size_t(n); ++at)
            if (m_groupRows[at] < 0) m_groupRows[at] = defaults[row];
    }
}

void DataSet::close()
{
    // Closing a closed dataset runs no hooks.
    if (!active()) return;
    if (BeforeClose) BeforeClose(this);
    m_state = DataSetState::Inactive;
    m_rows.clear();
    m_deleted.clear();
    m_pending.clear();
    m_buffer.clear();
    m_bufferModified = false;
    m_insertedAt = -1;
    m_result.reset();
    m_groupResult.reset();
    m_groupRows.clear();
    m_groupOrdinal.clear();
    // The provider hears of the closing only when it was deriving.
    if (deriving()) {
        m_derivedColumns = {};
        if (m_derived) m_derived->closed();
    }
    m_cur = -1;
    m_bof = m_eof = true;
    // While a QuietReopen is alive, notifications wait for its end, so controls see the close and
    // the reopen once; a dataset with controls disabled would emit nothing anyway.
    if (g_quietDepth > 0 && !m_disableCount) {
        if (!m_quietClosed) g_quietClosed.emplace_back(this);
        m_quietClosed = true;
    } else {
        notifyState();
        notifyReset();
    }
    if (AfterClose) AfterClose(this);
}

// QuietReopen nests; only the outermost destructor notifies.
QuietReopen::QuietReopen() { ++g_quietDepth; }

QuietReopen::~QuietReopen()
{
    if (--g_quietDepth > 0) return;
    std::vector<QPointer<DataSet>> closed;
    closed.swap(g_quietClosed);
    for (const QPointer<DataSet> &ds : closed) {
        // A reopened dataset had its flag cleared by finishOpen(), which has already notified.
        if (!ds || !ds->m_quietClosed) continue;
        ds->m_quietClosed = false;
        if (ds->active()) continue;
        try {
            ds->notifyState();
            ds->notifyReset();
        } catch (...) {
            // A control that fails to clear itself must not take the window down with it.
        }
    }
}

void DataSet::execSQL()
{
    // Runs the statement and keeps the count of affected rows for rowsAffected.
    ResultPtr res = send(database());
    m_rowsAffected = affectedRows(res);
}

BoundValues DataSet::bind(const ParsedSql &parsed) const
{
    BoundValues bv;
    bv.reserve(size_t(parsed.names.size()));
    for (const QString &name : parsed.names) {
        const Param *p = m_params.find(name);
        if (!p || !p->isBound())
            throw DataSetError(QStringLiteral("%1: parâmetro '%2' sem valor").arg(who(), name));
        bv.add(p->value(), p->dataType());
    }
    bv.finish();
    return bv;
}

int Pipeline::add(DataSet &ds)
{
    ds.params();
    Database::Queued q{ds.m_parsed.text, ds.bind(ds.m_parsed)};
    m_statements.push_back(std::move(q));
    Item it;
    it.plain = int(m_statements.size()) - 1;
    // Prepared only on its own database, which drops the statement when the dataset goes.
    if (ds.m_database == m_db || (!ds.m_database && Database::find(ds.m_databaseName) == m_db))
        it.owner = ds.database() == m_db ? &ds : nullptr;
    m_items.push_back(std::move(it));
    return int(m_statements.size()) - 1;
}

int Pipeline::add(const QByteArray &sql)
{
    m_statements.push_back(Database::Queued{sql, BoundValues()});
    Item it;
    it.plain = int(m_statements.size()) - 1;
    m_items.push_back(std::move(it));
    return int(m_statements.size()) - 1;
}

void Pipeline::open(DataSet &ds)
{
    Item it;
    it.sets = {&ds};
    m_items.push_back(std::move(it));
}

void Pipeline::openLater(DataSet &ds)
{
    open(ds);
    m_items.back().held = true;
}

void Pipeline::openHeld()
{
    // Only items whose answer arrived and was kept are opened, in the order they were queued.
    for (Item &it : m_items) {
        if (!it.heldResult) continue;
        ResultPtr res = std::move(it.heldResult);
        it.sets.front()->openFrom(std::move(res), std::move(it.heldGroups));
    }
}

void Pipeline::openEach(const std::vector<DataSet *> &sets, const QString &param)
{
    if (sets.empty()) return;
    if (std::optional<DataSet::EachStatement> each = DataSet::combineEach(sets, param)) {
        Item it;
        it.sets = sets;
        it.each = std::move(each);
        m_items.push_back(std::move(it));
        return;
    }
    for (DataSet *ds : sets) open(*ds);
}

int Pipeline::readEach(DataSet &lead, const QString &param, DataSet &valuesSet)
{
    valuesSet.params();
    const QByteArray &values = valuesSet.m_parsed.text;
    const BoundValues valuesParams = valuesSet.bind(valuesSet.m_parsed);
    lead.params();
    const ParsedSql &parsed = lead.m_parsed;
    qsizetype at = -1;
    for (qsizetype i = 0; i < parsed.names.size() && at < 0; ++i)
        if (parsed.names[i].compare(param, Qt::CaseInsensitive) == 0) at = i;
    const Param *p = at >= 0 ? lead.m_params.find(parsed.names[at]) : nullptr;
    const char *tipo = p ? arrayType(p->dataType()) : nullptr;
    if (!tipo || lead.grouped() || lead.m_master)
        throw DataSetError(QStringLiteral("%1: parâmetro '%2' não pode ser lido por valores").arg(lead.who(), param));
    // The element type is the array type without its "[]", so bigint[] gives bigint.
    const QByteArray elemento(tipo, qsizetype(std::strlen(tipo)) - 2);
    // The values' own parameters follow the statement's.
    const BoundValues base = lead.bind(parsed);
    QByteArray fonte;
    fonte.reserve(values.size() + 16);
    for (qsizetype i = 0; i < values.size();) {
        if (values[i] == '$' && i + 1 < values.size() && std::isdigit(uchar(values[i + 1]))) {
            qsizetype j = i + 1;
            while (j < values.size() && std::isdigit(uchar(values[j]))) ++j;
            fonte += '$' + QByteArray::number(values.mid(i + 1, j - i - 1).toInt() + base.count());
            i = j;
        } else {
            fonte += values[i++];
        }
    }
    DataSet::EachStatement each;
    each.parsed.names = parsed.names;
    each.parsed.text = DataSet::eachText(parsed, at, "(SELECT CAST(norta_w.valor AS " + elemento +
                                                         ") valor, norta_w.posicao FROM (" + fonte +
                                                         ") norta_w(valor, posicao)) norta_v");
    BoundValues &bv = each.bound;
    // The lead's values come first, then the values statement's, to match the renumbering.
    bv = base;
    for (int j = 0; j < valuesParams.count(); ++j) bv.addFrom(valuesParams, size_t(j));
    bv.finish();
    Item it;
    it.reader = &lead;
    it.each = std::move(each);
    m_items.push_back(std::move(it));
    // The item index returned is what openEachOn() needs to find this answer.
    return int(m_items.size()) - 1;
}

void Pipeline::openEachOn(int reading, const std::vector<DataSet *> &sets)
{
    Item &it = m_items.at(size_t(reading));
    if (!it.reader || !it.eachResult)
        throw DataSetError(QStringLiteral("leitura %1 sem resposta").arg(reading));
    DataSet::openEachFrom(sets, it.eachResult);
}

void Pipeline::then(std::function<void()> step)
{
    Item it;
    it.step = std::move(step);
    m_items.push_back(std::move(it));
}

// A request of run() and how it was sent, to read its answer as send() reads its own.
struct Pipeline::Statement {
    // Plain: not a dataset's statement. Unnamed: sent as text. Prepare: prepared and run in this
    // run. Named: run by a name prepared before.
    enum Kind { Plain, Unnamed, Prepare, Named } kind = Plain;
    DataSet *owner = nullptr;
    const ParsedSql *parsed = nullptr;
    DataSet::Sent *sent = nullptr;
    BoundValues bound;
    QByteArray name;
};

namespace {

// A request the pipeline skipped because an earlier one in it failed.
bool aborted(const ResultPtr &r) { return r && PQresultStatus(r.get()) == PGRES_PIPELINE_ABORTED; }

QString sqlState(const ResultPtr &r)
{
    // Empty when there is no result or no SQLSTATE field.
    const char *v = r ? PQresultErrorField(r.get(), PG_DIAG_SQLSTATE) : nullptr;
    return v ? QString::fromLatin1(v) : QString();
}

} // namespace

void Pipeline::run(const std::function<void()> &meanwhile)
{
    std::vector<Database::Request> requests;
    std::vector<Statement> statements;
    std::vector<DataSet *> opening;
    // Prepared earlier in this run: a statement added again runs by that name.
    std::vector<std::pair<const DataSet::Sent *, QByteArray>> preparing;
    // A dataset's statement under the rule of send(): by name once prepared; prepared when the
    // text and types are those of its last opening; otherwise sent as it is, and remembered.
    const auto queue = [&](DataSet *owner, const ParsedSql &parsed, DataSet::Sent &sent, BoundValues bound) {
        Statement st;
        st.owner = owner;
        st.parsed = &parsed;
        st.sent = &sent;
        Database::Request r{parsed.text, bound, {}, false};
        // The same text and parameter types on the same session as last time make the statement
        // worth preparing.
        const bool again = sent.same(m_db, parsed.text, bound.types);
        const auto pending = std::find_if(preparing.begin(), preparing.end(),
                                          [&sent](const auto &p) { return p.first == &sent; });
        // A statement prepared before, or earlier in this run, runs by that name; a dataset queued
        // twice runs the second time by the name the first one prepared.
        if (again && (!sent.prepared.isEmpty() || pending != preparing.end())) {
            st.kind = Statement::Named;
            r.name = sent.prepared.isEmpty() ? pending->second : sent.prepared;
        } else if (again) {
            st.kind = Statement::Prepare;
            r.name = Database::newStatementName();
            r.prepare = true;
            preparing.emplace_back(&sent, r.name);
        } else {
            st.kind = Statement::Unnamed;
            // A statement with different text drops the old name and is remembered, so its next
            // send prepares it.
            owner->dropPrepared(sent);
            sent.remember(m_db, parsed.text, bound.types);
        }
        st.name = r.name;
        st.bound = std::move(bound);
        requests.push_back(std::move(r));
        statements.push_back(std::move(st));
    };
    const auto inRun = [&opening](const DataSet *ds) {
        return std::find(opening.begin(), opening.end(), ds) != opening.end();
    };
    for (Item &it : m_items) {
        // first and requests record which answers belong to this item.
        it.first = int(requests.size());
        it.settled = false;
        if (it.step) {
            // What came before is sent at once.
            if (!requests.empty()) requests.back().flush = true;
        } else if (it.reader) {
            queue(it.reader, it.each->parsed, it.reader->m_eachSent, it.each->bound);
        } else if (it.plain >= 0 && it.owner) {
            DataSet *ds = it.owner;
            queue(ds, ds->m_parsed, ds->m_sent, m_statements[size_t(it.plain)].params);
        } else if (it.plain >= 0) {
            const Database::Queued &q = m_statements[size_t(it.plain)];
            requests.push_back(Database::Request{q.sql, q.params, {}, false});
            statements.emplace_back();
        } else if (it.each) {
            DataSet *lead = it.sets.front();
            queue(lead, it.each->parsed, lead->m_eachSent, it.each->bound);
            opening.insert(opening.end(), it.sets.begin(), it.sets.end());
        } else {
            DataSet *ds = it.sets.front();
            const DataSet *master = ds->m_master ? ds->m_master->dataSet() : nullptr;
            // An item already open, or already queued in this run, sends nothing.
            if (ds->active() || inRun(ds)) {
                it.sets.clear();  // open() leaves it as it is
            } else if (ds->database() != m_db || (master && inRun(master))) {
                it.later = true;
            } else {
                ds->startOpen();
                opening.push_back(ds);
                queue(ds, ds->m_parsed, ds->m_sent, ds->bind(ds->m_parsed));
                if (ds->grouped() && !ds->groupsInResult())
                    queue(ds, ds->m_groupParsed, ds->m_groupSent, ds->bind(ds->m_groupParsed));
            }
        }
        it.requests = int(requests.size()) - it.first;
    }

    // There is one result slot for each add() statement, read through rows(), number() and similar
    // calls.
    m_results.assign(m_statements.size(), ResultPtr());
    m_retried = false;
    // Up to the last then(), each item is taken as soon as its answers are in, as long as every
    // one so far succeeded; the rest, and everything after a failure, once all answers are in.
    size_t ultimo = 0;
    // ultimo is the position just after the last then().
    for (size_t i = 0; i < m_items.size(); ++i)
        if (m_items[i].step) ultimo = i + 1;
    size_t proximo = 0;
    // Without a then(), nothing is settled while the answers are still arriving.
    bool parado = ultimo == 0;
    std::function<void(const std::vector<Database::Answer> &)> aoChegar;
    if (!parado)
        aoChegar = [&](const std::vector<Database::Answer> &chegadas) {
            while (!parado && proximo < ultimo) {
                Item &it = m_items[proximo];
                // An item that opens later would break the order, so early settling stops there.
                if (it.later) {
                    parado = true;
                    break;
                }
                // Settling waits until all of this item's answers are in.
                if (size_t(it.first + it.requests) > chegadas.size()) break;
                for (int r = it.first; r < it.first + it.requests; ++r) {
                    const Database::Answer &a = chegadas[size_t(r)];
                    // Any failure stops early settling; the loop after sendPipeline() then raises
                    // it in order.
                    if (!Database::succeeded(a.result) || (a.prepared && !Database::succeeded(a.prepared))) parado = true;
                }
                if (parado) break;
                ++proximo;
                settleItem(it, statements, chegadas);
            }
        };
    std::vector<Database::Answer> answers = m_db->sendPipeline(requests, meanwhile, aoChegar);
    for (Item &it : m_items) {
        // A step after a failure is not reached: the failure is raised first.
        if (!it.settled) settleItem(it, statements, answers);
    }
}

void Pipeline::settleItem(Item &it, std::vector<Statement> &statements, const std::vector<Database::Answer> &answers)
{
    // settled lets run() skip the items already handled while the answers were arriving.
    it.settled = true;
    if (it.step) {
        it.step();
        return;
    }
    if (it.plain >= 0 && it.owner) {
        m_results[size_t(it.plain)] = settle(statements[size_t(it.first)], answers[size_t(it.first)]);
        return;
    }
    if (it.plain >= 0) {
        const ResultPtr &res = answers[size_t(it.first)].result;
        m_results[size_t(it.plain)] = res;
        // A failed plain statement raises the database's error.
        if (!Database::succeeded(res)) m_db->raise(res);
        return;
    }
    if (it.later) {
        // Datasets of another database, or details, open with their own statements.
        for (DataSet *ds : it.sets) ds->open();
        return;
    }
    // An item that sent nothing has nothing to settle.
    if (it.requests == 0) return;
    const size_t at = size_t(it.first);
    ResultPtr res = settle(statements[at], answers[at]);
    if (it.reader) {
        it.eachResult = std::move(res);
        return;
    }
    if (it.each) {
        DataSet::openEachFrom(it.sets, res);
        return;
    }
    ResultPtr grupos;
    // The groups' answer is read only after a rows' answer with tuples.
    if (it.requests > 1 && PQresultStatus(res.get()) == PGRES_TUPLES_OK)
        grupos = settle(statements[at + 1], answers[at + 1]);
    if (it.held) {
        it.heldResult = std::move(res);
        it.heldGroups = std::move(grupos);
        return;
    }
    it.sets.front()->openFrom(std::move(res), std::move(grupos));
}

ResultPtr Pipeline::settle(Statement &st, const Database::Answer &answer)
{
    DataSet::Sent &sent = *st.sent;
    // By itself, as open() sends it: what follows a statement sent again after the others.
    const auto alone = [&] { return st.owner->send(m_db, *st.parsed, sent, true, &st.bound); };
    if (st.kind == Statement::Prepare) {
        // Once a retry has run alone, the requests the pipeline aborted behind it are also sent
        // alone.
        if (aborted(answer.prepared) && m_retried) return alone();
        if (!Database::succeeded(answer.prepared)) m_db->raise(answer.prepared);
        sent.prepared = st.name;
    }
    if (Database::succeeded(answer.result)) return answer.result;
    if (aborted(answer.result) && m_retried) return alone();
    const QString state = sqlState(answer.result);
    // Dropped behind our back, or its columns changed: prepared again as send() does. Sent again
    // at once only when nothing else of the run was undone with it (no statements of add(), no
    // transaction); otherwise the error stands, and the next run prepares it anew.
    if (st.kind == Statement::Named && (state == QLatin1String("26000") || state == QLatin1String("0A000"))) {
        // On 26000 the name is forgotten without deallocating; on 0A000 it is deallocated first.
        if (state == QLatin1String("26000")) sent = DataSet::Sent();
        else st.owner->dropPrepared(sent);
        if (m_statements.empty() && !m_db->inTransaction()) {
            m_retried = true;
            // Remembered, so that send() prepares the statement again at once.
            sent.remember(m_db, st.parsed->text, st.bound.types);
            return alone();
        }
    }
    m_db->raise(answer.result);
}

qint64 Pipeline::rowsAffected(int i) const
{
    // The result is read by the index that add() returned.
    return affectedRows(m_results.at(size_t(i)));
}

int Pipeline::rows(int i) const
{
    // 0 when the statement has no result.
    PGresult *res = m_results.at(size_t(i)).get();
    return res ? PQntuples(res) : 0;
}

double Pipeline::number(int i) const
{
    PGresult *res = m_results.at(size_t(i)).get();
    if (!res || PQntuples(res) == 0 || PQnfields(res) == 0 || PQgetisnull(res, 0, 0)) return 0;
    return QByteArray(PQgetvalue(res, 0, 0)).toDouble();
}

Decimal Pipeline::decimal(int i) const
{
    PGresult *res = m_results.at(size_t(i)).get();
    if (!res || PQntuples(res) == 0 || PQnfields(res) == 0 || PQgetisnull(res, 0, 0)) return Decimal();
    return Decimal::parse(PQgetvalue(res, 0, 0), PQgetlength(res, 0, 0)).value_or(Decimal());
}

ResultPtr DataSet::send(Database *db, bool reuse)
{
    params();
    return send(db, m_parsed, m_sent, reuse);
}

// True only for the same database, session, text and parameter types as the statement last
// remembered.
bool DataSet::Sent::same(const Database *database, const QByteArray &sql, const std::vector<unsigned int> &kinds) const
{
    return db == database && session == database->sessionId() && text == sql && types == kinds;
}

void DataSet::Sent::remember(Database *database, const QByteArray &sql, const std::vector<unsigned int> &kinds)
{
    text = sql;
    types = kinds;
    db = database;
    session = database->sessionId();
}

ResultPtr DataSet::send(Database *db, const ParsedSql &parsed, Sent &sent, bool reuse, const BoundValues *bound)
{
    const BoundValues own = bound ? BoundValues() : bind(parsed);
    const BoundValues &bv = bound ? *bound : own;
    if (!reuse) return db->exec(parsed.text, &bv);

    const bool again = sent.same(db, parsed.text, bv.types);
    auto remember = [&] { sent.remember(db, parsed.text, bv.types); };
    if (again && !sent.prepared.isEmpty()) {
        try {
            return db->execPrepared(sent.prepared, bv);
        } catch (const DatabaseError &e) {
            // Dropped behind our back (DEALLOCATE ALL, DISCARD ALL), or a table changed under
            // it so that its columns differ ("cached plan must not change result type"):
            // prepare it again, which only a transaction the error has not spoilt allows.
            if (e.sqlState() == QLatin1String("26000")) sent = Sent();
            else if (e.sqlState() == QLatin1String("0A000")) dropPrepared(sent);
            else throw;
            if (db->inTransaction()) throw;
            remember();
        }
    } else if (!again) {
        dropPrepared(sent);
        remember();
        return db->exec(parsed.text, &bv);
    }
    // Reached when the statement repeats without a name, or after a name was lost.
    const QByteArray name = Database::newStatementName();
    db->prepare(name, parsed.text, bv.types);
    sent.prepared = name;
    return db->execPrepared(name, bv);
}

void DataSet::refresh(const QString &keyFields)
{
    const int row = m_cur;
    std::vector<int> keys;
    for (const QString &n : keyFields.split(u';', Qt::SkipEmptyParts))
        keys.push_back(fieldByName(n.trimmed())->index());
    if (keys.empty())
        for (int i = 0; i < m_dataCount; ++i) keys.push_back(i);
    std::vector<QVariant> wanted;
    if (row >= 0)
        for (int k : keys) wanted.push_back(rowValue(*m_rows[size_t(row)], k));
    close();
    open();
    if (wanted.empty() || isEmpty()) return;
    for (int i = 0; i < recordCount(); ++i) {
        bool same = true;
        for (size_t k = 0; same && k < keys.size(); ++k)
            same = sameValue(rowValue(*m_rows[size_t(i)], keys[k]), wanted[k], false, false);
        if (same) { moveTo(i, false); return; }
    }
    // With no match, the cursor keeps its old position, clamped: row 7 of what are now 5 rows
    // gives row 4.
    moveTo(qMin(row, recordCount() - 1), false);
}

// --- fields -----------------------------------------------------------------

Field *DataSet::findField(const QString &name) const
{
    // Grids ask for their columns' fields at every cell: a name asked before is found as it
    // was written, without lower-casing it again.
    if (m_layout) {
        const QHash<QString, int> &byName = m_layout->byName;
        auto it = byName.constFind(name);
        if (it != byName.cend()) return m_fields[size_t(it.value())];
        // An all-lower-case name was settled by the exact lookup, so only mixed-case names use the
        // cache, which a new layout clears.
        if (!name.isLower()) {
            auto asked = m_askedNames.constFind(name);
            if (asked != m_askedNames.cend()) return asked.value();
            it = byName.constFind(name.toLower());
            if (it != byName.cend()) {
                Field *f = m_fields[size_t(it.value())];
                m_askedNames.insert(name, f);
                return f;
            }
        }
    }
    // With no layout match, a closed dataset finds defined and calculated fields by name.
    if (!active())
        for (auto &f : m_allFields)
            if ((f->m_persistent || f->m_kind == FieldKind::Calculated)
                && f->m_name.compare(name, Qt::CaseInsensitive) == 0)
                return f.get();
    return nullptr;
}

Field *DataSet::fieldByName(const QString &name) const
{
    if (Field *f = findField(name)) return f;
    throw DataSetError(QStringLiteral("%1: campo '%2' não encontrado").arg(who(), name));
}

Field *DataSet::defineField(const QString &name, FieldType type)
{
    for (auto &f : m_allFields)
        if (f->m_kind == FieldKind::Data && f->m_name.compare(name, Qt::CaseInsensitive) == 0) {
            f->m_persistent = true;
            if (type != FieldType::Unknown) f->m_type = type;
            return f.get();
        }
    m_allFields.push_back(std::make_unique<Field>(this, name, type, FieldKind::Data));
    m_allFields.back()->m_persistent = true;
    return m_allFields.back().get();
}

Field *DataSet::addCalculatedField(const QString &name, FieldType type, int size)
{
    // Calculated fields change the layout, so they can be added only while the dataset is closed.
    if (active())
        throw DataSetError(QStringLiteral("%1: campo calculado '%2' deve ser criado com a consulta fechada").arg(who(), name));
    m_allFields.push_back(std::make_unique<Field>(this, name, type, FieldKind::Calculated));
    Field *f = m_allFields.back().get();
    f->m_persistent = true;
    f->size = size;
    return f;
}

QVariant DataSet::resultValue(int src, const Field *f) const
{
    PGresult *res = m_result.get();
    const int c = f->m_column;
    int own = src;
    if (f->m_group > 0 || deriving()) {
        // A row outside the own rows reads null.
        if (!m_groupOrdinal.empty()) own = size_t(src) < m_groupOrdinal.size() ? m_groupOrdinal[size_t(src)] : -1;
        if (own < 0) return {};
    }
    if (f->m_group > 0) {
        const size_t at = size_t(own) * size_t(m_groupCount) + size_t(f->m_group - 1);
        if (at >= m_groupRows.size() || m_groupRows[at] < 0)
            return derived(c, f->m_group) ? m_derived->value(c, own, f->m_group, -1) : QVariant();
        res = m_groupResult.get();
        src = m_groupRows[at];
    }
    if (derived(c, f->m_group)) return m_derived->value(c, own, f->m_group, src);
    if (PQgetisnull(res, src, c)) return {};
    return valueOfText(f->m_type, PQgetvalue(res, src, c), PQgetlength(res, src, c));
}

QVariant valueOfText(FieldType type, const char *s, int len)
{
    switch (type) {
    case FieldType::Integer: {
        qlonglong v = 0;
        std::from_chars(s, s + len, v);
        return QVariant::fromValue(v);
    }
    case FieldType::Float: {
        // Exact digits; only a float column's NaN or Infinity stays a double.
        if (std::optional<Decimal> d = Decimal::parse(s, len, true)) return QVariant::fromValue(*d);
        return QByteArray(s, len).toDouble();
    }
    // In PostgreSQL's text form a boolean is "t" or "f".
    case FieldType::Boolean: return s[0] == 't';
    case FieldType::Date:
    case FieldType::DateTime: return parseIsoTimestamp(s, len);
    case FieldType::Blob: return unescapeBytea(s, len);
    default: {
        QString text = QString::fromUtf8(s, len);
        return text.isEmpty() ? QVariant() : QVariant(text);
    }
    }
}

QVariant DataSet::rowValue(const Row &row, int idx) const
{
    if (idx >= m_dataCount) {
        const size_t k = size_t(idx - m_dataCount);
        return k < row.calc.size() ? row.calc[k] : QVariant();
    }
    if (!row.cur.empty()) return row.cur[size_t(idx)];
    if (row.src < 0) return {};
    return resultValue(row.src, m_fields[size_t(idx)]);
}

QVariant DataSet::rowOriginal(const Row &row, int idx) const
{
    // Original means the values as last applied, and otherwise as read.
    if (idx >= m_dataCount) return rowValue(row, idx);
    if (!row.orig.empty()) return row.orig[size_t(idx)];
    if (row.src < 0) return {};
    return resultValue(row.src, m_fields[size_t(idx)]);
}

std::vector<QVariant> DataSet::rowValues(const Row &row) const
{
    std::vector<QVariant> v(static_cast<size_t>(m_dataCount));
    for (int i = 0; i < m_dataCount; ++i) v[size_t(i)] = rowValue(row, i);
    return v;
}

QVariant DataSet::currentValue(const Field *f) const
{
    const int idx = f->m_index;
    if (!active() || idx < 0 || idx >= int(m_fields.size()) || m_fields[size_t(idx)] != f)
        return {};
    if (m_state == DataSetState::CalcFields) {
        if (m_calcInBuffer) return m_buffer[size_t(idx)];
        return m_calcRow ? rowValue(*m_calcRow, idx) : QVariant();
    }
    if (isEditing()) return m_buffer[size_t(idx)];
    if (m_cur < 0) return {};
    return rowValue(*m_rows[size_t(m_cur)], idx);
}

QVariant DataSet::originalValue(const Field *f) const
{
    if (!active() || m_cur < 0 || f->m_index < 0) return {};
    // A row being inserted has no original values.
    if (m_state == DataSetState::Insert) return {};
    return rowOriginal(*m_rows[size_t(m_cur)], f->m_index);
}

void DataSet::writeValue(Field *f, const QVariant &v)
{
    if (!active() || f->m_index < 0 || m_fields[size_t(f->m_index)] != f)
        throw DataSetError(QStringLiteral("%1: consulta fechada; não é possível alterar o campo '%2'").arg(who(), f->m_name));
    QVariant value = coerce(v, f->m_type, f->caption(), Subject::Field);
    // What was read is never refused: putting it back must always work.
    if (!sameValue(value, originalValue(f), false, false)) f->checkRange(value, v.typeId() == QMetaType::QString);
    // During OnCalcFields only calculated fields can be written, into the buffer or into the row's
    // calc list.
    if (m_state == DataSetState::CalcFields) {
        if (f->m_kind != FieldKind::Calculated)
            throw DataSetError(QStringLiteral("%1: campo '%2' não pode ser alterado no cálculo").arg(who(), f->m_name));
        if (m_calcInBuffer) m_buffer[size_t(f->m_index)] = value;
        else if (m_calcRow) m_calcRow->calc[size_t(f->m_index - m_dataCount)] = value;
        return;
    }
    if (!isEditing())
        throw DataSetError(QStringLiteral("%1 não está em edição ou inserção; não é possível alterar o campo '%2'")
                               .arg(who(), f->m_name));
    if (f->readOnly)
        throw DataSetError(QStringLiteral("%1: o campo '%2' não pode ser modificado").arg(who(), f->m_name));
    QVariant &slot = m_buffer[size_t(f->m_index)];
    // The same number typed again keeps the digits it was read with (10.50 stays 10.50).
    if (isDecimal(value) && isDecimal(slot) && value.value<Decimal>() == slot.value<Decimal>()) value = slot;
    const QVariant previous = slot;
    slot = value;
    // If OnValidate throws, the previous value comes back before m_bufferModified is set.
    if (f->OnValidate) {
        try {
            f->OnValidate(f);
        } catch (...) {
            slot = previous;
            throw;
        }
    }
    m_bufferModified = true;
    // Blob and Memo fields also get a flag of their own.
    if (f->m_type == FieldType::Blob || f->m_type == FieldType::Memo) f->m_modified = true;
    // Calculated fields are computed again from the buffer before OnChange runs and before
    // controls see the value.
    calcBuffer();
    if (f->OnChange) f->OnChange(f);
    notifyData(f);
}

void DataSet::calcRow(Row &row)
{
    const int nCalc = int(m_fields.size()) - m_dataCount;
    if (nCalc <= 0 || !OnCalcFields) return;
    row.calc.assign(size_t(nCalc), QVariant());
    const DataSetState saved = m_state;
    m_state = DataSetState::CalcFields;
    m_calcRow = &row;
    m_calcInBuffer = false;
    auto restore = qScopeGuard([&] { m_state = saved; m_calcRow = nullptr; });
    OnCalcFields(this);
}

void DataSet::calcBuffer()
{
    const int nCalc = int(m_fields.size()) - m_dataCount;
    if (nCalc <= 0 || !OnCalcFields) return;
    const DataSetState saved = m_state;
    m_state = DataSetState::CalcFields;
    m_calcInBuffer = true;
    auto restore = qScopeGuard([&] { m_state = saved; m_calcInBuffer = false; });
    OnCalcFields(this);
}

// --- navigation ---------------------------------------------------------------

void DataSet::requireActive() const
{
    if (!active())
        throw DataSetError(QStringLiteral("%1: operação não permitida com a consulta fechada").arg(who()));
}

void DataSet::moveTo(int row, bool force)
{
    // Unless forced, a move to the current row fires no scroll hooks.
    if (row == m_cur && !force) return;
    if (BeforeScroll) BeforeScroll(this);
    m_cur = row;
    notifyScroll();
    if (AfterScroll) AfterScroll(this);
}

void DataSet::first()
{
    requireActive();
    checkBrowseMode();
    // Forced, so the hooks run even when the cursor is already on the first row.
    moveTo(isEmpty() ? -1 : 0, true);
    m_bof = true;
    m_eof = isEmpty();
}

void DataSet::last()
{
    requireActive();
    checkBrowseMode();
    moveTo(recordCount() - 1, true);
    m_eof = true;
    m_bof = isEmpty();
}

int DataSet::moveBy(int distance)
{
    requireActive();
    checkBrowseMode();
    if (isEmpty()) { m_bof = m_eof = true; return 0; }
    const int target = qBound(0, m_cur + distance, recordCount() - 1);
    const int moved = target - m_cur;
    m_bof = distance < 0 && m_cur + distance < 0;
    m_eof = distance > 0 && m_cur + distance >= recordCount();
    if (moved != 0) {
        moveTo(target, false);
        if (distance > 0) m_bof = false;
        if (distance < 0) m_eof = false;
    }
    return moved;
}

void DataSet::next() { moveBy(1); }
void DataSet::prior() { moveBy(-1); }

void DataSet::setRecNo(int n)
{
    requireActive();
    checkBrowseMode();
    // The number counts from 1; values out of range are ignored.
    if (n < 1 || n > recordCount()) return;
    moveTo(n - 1, false);
    m_bof = m_eof = false;
}

Bookmark DataSet::bookmark() const
{
    // 0 when there is no current record.
    return (active() && m_cur >= 0) ? m_rows[size_t(m_cur)]->id : 0;
}

int DataSet::rowOfBookmark(Bookmark b) const
{
    if (b == 0) return -1;
    // A linear scan over the rows; deleted rows are no longer listed.
    for (size_t i = 0; i < m_rows.size(); ++i)
        if (m_rows[i]->id == b) return int(i);
    return -1;
}

void DataSet::gotoBookmark(Bookmark b)
{
    requireActive();
    checkBrowseMode();
    const int row = rowOfBookmark(b);
    if (row < 0)
        throw DataSetError(QStringLiteral("%1: registro não encontrado").arg(who()));
    moveTo(row, false);
    m_bof = m_eof = false;
}

bool DataSet::locate(const QString &fields, const QVariantList &values, LocateOptions options)
{
    requireActive();
    checkBrowseMode();
    const QStringList names = fields.split(u';', Qt::SkipEmptyParts);
    if (names.size() != values.size())
        throw DataSetError(QStringLiteral("%1: número de valores diferente do número de campos em '%2'").arg(who(), fields));
    std::vector<int> idx;
    for (const QString &n : names) idx.push_back(fieldByName(n.trimmed())->index());
    for (int r = 0; r < recordCount(); ++r) {
        bool match = true;
        for (size_t k = 0; match && k < idx.size(); ++k)
            match = sameValue(rowValue(*m_rows[size_t(r)], idx[k]), values[qsizetype(k)],
                              options & CaseInsensitive, options & PartialKey);
        if (match) {
            moveTo(r, false);
            m_bof = m_eof = false;
            return true;
        }
    }
    return false;
}

QVariant DataSet::lookup(const QString &keyFields, const QVariantList &values, const QString &resultField) const
{
    requireActive();
    const QStringList names = keyFields.split(u';', Qt::SkipEmptyParts);
    std::vector<int> idx;
    for (const QString &n : names) idx.push_back(fieldByName(n.trimmed())->index());
    const int res = fieldByName(resultField)->index();
    for (int r = 0; r < recordCount(); ++r) {
        bool match = names.size() == values.size();
        for (size_t k = 0; match && k < idx.size(); ++k)
            match = sameValue(rowValue(*m_rows[size_t(r)], idx[k]), values[qsizetype(k)], false, false);
        if (match) return rowValue(*m_rows[size_t(r)], res);
    }
    return {};
}

// --- editing ------------------------------------------------------------------

void DataSet::requireBrowse(const char *op) const
{
    requireActive();
    // Editing needs cached updates or an update object to write through.
    if (!cachedUpdates && !updateObject)
        throw DataSetError(QStringLiteral("%1: não é possível %2 em uma consulta somente leitura")
                               .arg(who(), QString::fromUtf8(op)));
}

void DataSet::startEdit(DataSetState st, int insertAt)
{
    m_state = st;
    m_bufferModified = false;
    for (Field *f : m_fields) f->m_modified = false;
    if (st == DataSetState::Insert) {
        auto r = std::make_unique<Row>();
        r->id = m_nextRowId++;
        r->cur.assign(size_t(m_dataCount), QVariant());
        m_beforeInsertRow = m_cur;
        m_rows.insert(m_rows.begin() + insertAt, std::move(r));
        m_insertedAt = insertAt;
        m_cur = insertAt;
        m_buffer.assign(m_fields.size(), QVariant());
        m_bof = m_eof = false;
        notifyReset();
    } else {
        const Row &row = *m_rows[size_t(m_cur)];
        m_buffer.resize(m_fields.size());
        for (int i = 0; i < int(m_fields.size()); ++i) m_buffer[size_t(i)] = rowValue(row, i);
    }
    notifyState();
}

void DataSet::edit()
{
    if (isEditing()) return;
    requireBrowse("alterar");
    // Editing an empty dataset starts an insert instead.
    if (isEmpty()) { insert(); return; }
    if (BeforeEdit) BeforeEdit(this);
    startEdit(DataSetState::Edit, -1);
    if (AfterEdit) AfterEdit(this);
}

void DataSet::insert()
{
    requireBrowse("incluir");
    checkBrowseMode();
    if (BeforeInsert) BeforeInsert(this);
    // The new row goes before the current one, or at 0 when there is none.
    startEdit(DataSetState::Insert, m_cur < 0 ? 0 : m_cur);
    if (OnNewRecord) {
        OnNewRecord(this);
        m_bufferModified = false;  // defaults alone do not make the record changed
    }
    calcBuffer();
    notifyData(nullptr);
    if (AfterInsert) AfterInsert(this);
}

void DataSet::append()
{
    requireBrowse("incluir");
    checkBrowseMode();
    if (BeforeInsert) BeforeInsert(this);
    startEdit(DataSetState::Insert, recordCount());
    if (OnNewRecord) {
        OnNewRecord(this);
        // Values set by OnNewRecord alone do not count as a change, as in insert().
        m_bufferModified = false;
    }
    calcBuffer();
    notifyData(nullptr);
    if (AfterInsert) AfterInsert(this);
}

void DataSet::updateRecord()
{
    if (!isEditing()) return;
    // Controls answer by writing their pending edits into the buffer before it is checked.
    emit updateRecordRequested();
}

void DataSet::checkBrowseMode()
{
    requireActive();
    if (!isEditing()) return;
    updateRecord();
    if (m_bufferModified) post();
    else cancel();
}

void DataSet::post()
{
    requireActive();
    updateRecord();
    if (!isEditing())
        throw DataSetError(QStringLiteral("%1 não está em edição ou inserção").arg(who()));
    if (BeforePost) BeforePost(this);
    for (Field *f : m_fields)
        if (f->required && !f->isCalculated() && isNull(m_buffer[size_t(f->m_index)]))
            throw DataSetError(QStringLiteral("O campo '%1' deve ter um valor").arg(f->caption()));
    Row &row = *m_rows[size_t(m_cur)];
    const bool inserting = m_state == DataSetState::Insert;
    // Keep what the row held so a failed immediate write leaves it untouched.
    std::vector<QVariant> savedCur = row.cur;
    std::vector<QVariant> savedCalc = row.calc;
    row.cur.assign(m_buffer.begin(), m_buffer.begin() + m_dataCount);
    row.calc.assign(m_buffer.begin() + m_dataCount, m_buffer.end());
    if (!cachedUpdates) {
        try {
            applyRow(row, inserting ? UpdateKind::Insert : UpdateKind::Modify);
        } catch (...) {
            row.cur = std::move(savedCur);
            row.calc = std::move(savedCalc);
            throw;
        }
        // orig becomes what was just applied, so later OLD_ parameters find these values.
        row.orig = row.cur;
        row.status = UpdateStatus::Unmodified;
    } else {
        // An inserted row stays Inserted through later edits, and an unchanged row becomes
        // Modified.
        if (inserting) row.status = UpdateStatus::Inserted;
        else if (row.status == UpdateStatus::Unmodified) row.status = UpdateStatus::Modified;
        markPending(&row);
    }
    m_state = DataSetState::Browse;
    m_buffer.clear();
    m_bufferModified = false;
    m_insertedAt = -1;
    calcRow(row);
    notifyState();
    notifyData(nullptr);
    if (AfterPost) AfterPost(this);
}

void DataSet::cancel()
{
    if (!isEditing()) return;
    if (BeforeCancel) BeforeCancel(this);
    const bool inserting = m_state == DataSetState::Insert;
    m_state = DataSetState::Browse;
    m_buffer.clear();
    m_bufferModified = false;
    if (inserting && m_insertedAt >= 0) {
        m_rows.erase(m_rows.begin() + m_insertedAt);
        m_insertedAt = -1;
        // The cursor goes back to where it was before the insert, clamped to the rows.
        m_cur = qMin(m_beforeInsertRow, recordCount() - 1);
        if (m_cur < 0 && !isEmpty()) m_cur = 0;
        m_bof = m_eof = isEmpty();
        notifyReset();
    }
    notifyState();
    notifyData(nullptr);
    if (AfterCancel) AfterCancel(this);
}

void DataSet::deleteRecord()
{
    requireBrowse("excluir");
    if (m_state == DataSetState::Insert) { cancel(); return; }
    if (m_state == DataSetState::Edit) cancel();
    if (isEmpty())
        throw DataSetError(QStringLiteral("%1: não há registro para excluir").arg(who()));
    if (BeforeDelete) BeforeDelete(this);
    const int at = m_cur;
    Row *row = m_rows[size_t(at)].get();
    if (!cachedUpdates) {
        applyRow(*row, UpdateKind::Delete);
        m_rows.erase(m_rows.begin() + at);
    } else if (row->status == UpdateStatus::Inserted) {
        removePending(row);
        m_rows.erase(m_rows.begin() + at);
    } else {
        row->status = UpdateStatus::Deleted;
        markPending(row);
        m_deleted.push_back(std::move(m_rows[size_t(at)]));
        m_rows.erase(m_rows.begin() + at);
    }
    // The cursor stays at the same position, clamped to the rows.
    m_cur = qMin(at, recordCount() - 1);
    m_bof = m_eof = isEmpty();
    notifyReset();
    if (AfterDelete) AfterDelete(this);
    if (AfterScroll && !isEmpty()) AfterScroll(this);
}

void DataSet::refreshCurrentRecord(const QVariantList &values)
{
    requireActive();
    if (isEditing()) cancel();
    if (m_cur < 0) return;
    Row &row = *m_rows[size_t(m_cur)];
    std::vector<QVariant> fresh = rowValues(row);
    for (int i = 0; i < m_dataCount && i < values.size(); ++i)
        fresh[size_t(i)] = coerce(values[i], m_fields[size_t(i)]->m_type, m_fields[size_t(i)]->m_name, Subject::Field);
    row.cur = fresh;
    row.orig = std::move(fresh);
    if (row.pending) removePending(&row);
    row.status = UpdateStatus::Unmodified;
    calcRow(row);
    notifyData(nullptr);
}

// --- cached updates -------------------------------------------------------------

void DataSet::markPending(Row *row)
{
    // A row is listed once, however often it changes.
    if (!row->pending) {
        row->pending = true;
        m_pending.push_back(row);
    }
}

void DataSet::removePending(Row *row)
{
    row->pending = false;
    m_pending.erase(std::remove(m_pending.begin(), m_pending.end(), row), m_pending.end());
}

UpdateStatus DataSet::updateStatus() const
{
    // A record being inserted reports Inserted before it is posted.
    if (!active() || m_cur < 0) return UpdateStatus::Unmodified;
    if (m_state == DataSetState::Insert) return UpdateStatus::Inserted;
    return m_rows[size_t(m_cur)]->status;
}

void DataSet::applyRow(Row &row, UpdateKind kind)
{
    if (!updateObject)
        throw DataSetError(QStringLiteral("%1: não há comandos de atualização definidos").arg(who()));
    const ParsedSql &ps = updateObject->parsed(kind);
    if (ps.text.trimmed().isEmpty())
        throw DataSetError(QStringLiteral("%1: comando de %2 não definido").arg(
            who(), kind == UpdateKind::Insert ? QStringLiteral("inclusão")
                 : kind == UpdateKind::Delete ? QStringLiteral("exclusão") : QStringLiteral("alteração")));
    BoundValues bv;
    bv.reserve(size_t(ps.names.size()));
    for (const QString &name : ps.names) {
        const bool old = name.startsWith(QLatin1String("OLD_"), Qt::CaseInsensitive);
        Field *f = findField(old ? name.mid(4) : name);
        if (!f && old) f = findField(name);
        if (!f)
            throw DataSetError(QStringLiteral("%1: campo '%2' do comando de atualização não encontrado").arg(who(), name));
        const QVariant v = (old && f->fieldName().compare(name, Qt::CaseInsensitive) != 0)
            ? rowOriginal(row, f->m_index) : rowValue(row, f->m_index);
        // Memo values are bound as String.
        bv.add(v, f->m_type == FieldType::Memo ? FieldType::String : f->m_type);
    }
    bv.finish();
    ResultPtr res = database()->exec(ps.text, &bv);
    const qint64 n = affectedRows(res);
    if (n == 0)
        throw RecordChangedError(QStringLiteral("%1: falha na atualização: 0 registros afetados em vez de 1 "
                                                "(o registro pode ter sido alterado ou excluído por outro usuário)")
                                     .arg(who()));
    // A negative count passes; only 0 or more than 1 affected rows fail.
    if (n >= 0 && n != 1)
        throw DataSetError(QStringLiteral("%1: falha na atualização: %2 registros afetados em vez de 1 "
                                          "(o registro pode ter sido alterado ou excluído por outro usuário)")
                               .arg(who()).arg(n));
}

void DataSet::applyUpdates()
{
    requireActive();
    checkBrowseMode();
    if (m_pending.empty()) return;
    UnitOfWork trabalho(database(), UnitOfWork::Scope::Own);
    for (Row *row : m_pending) {
        switch (row->status) {
        case UpdateStatus::Inserted: applyRow(*row, UpdateKind::Insert); break;
        case UpdateStatus::Modified: applyRow(*row, UpdateKind::Modify); break;
        case UpdateStatus::Deleted: applyRow(*row, UpdateKind::Delete); break;
        case UpdateStatus::Unmodified: break;
        }
    }
    trabalho.commit();
}

void DataSet::commitUpdates()
{
    for (Row *row : m_pending) {
        row->pending = false;
        if (row->status == UpdateStatus::Deleted) continue;
        row->orig = row->cur.empty() ? std::vector<QVariant>() : row->cur;
        row->status = UpdateStatus::Unmodified;
    }
    m_pending.clear();
    m_deleted.clear();
}

void DataSet::commitCurrentUpdate()
{
    if (!active() || m_cur < 0 || isEditing()) return;
    Row *row = m_rows[size_t(m_cur)].get();
    const auto it = std::find(m_pending.begin(), m_pending.end(), row);
    if (it == m_pending.end()) return;
    row->pending = false;
    row->orig = row->cur.empty() ? std::vector<QVariant>() : row->cur;
    row->status = UpdateStatus::Unmodified;
    m_pending.erase(it);
}

void DataSet::cancelUpdates()
{
    if (!active()) return;
    cancel();
    for (Row *row : m_pending) {
        if (row->status == UpdateStatus::Modified) {
            row->cur = row->orig;  // empty orig means "as in the result"
            row->status = UpdateStatus::Unmodified;
            calcRow(*row);
        }
    }
    // Inserted rows go away (freed here, so nothing may touch them afterwards); deleted ones
    // come back at the end of the list.
    for (Row *row : m_pending) row->pending = false;
    m_rows.erase(std::remove_if(m_rows.begin(), m_rows.end(),
                                [this](const std::unique_ptr<Row> &r) {
                                    return r->status == UpdateStatus::Inserted &&
                                           std::find(m_pending.begin(), m_pending.end(), r.get()) != m_pending.end();
                                }),
                 m_rows.end());
    for (auto &d : m_deleted) {
        d->status = UpdateStatus::Unmodified;
        m_rows.push_back(std::move(d));
    }
    m_deleted.clear();
    m_pending.clear();
    // The cursor is clamped to the rows, or -1 when none are left.
    m_cur = qMin(qMax(m_cur, 0), recordCount() - 1);
    m_bof = m_eof = isEmpty();
    notifyReset();
    notifyData(nullptr);
}

void DataSet::enableControls()
{
    // When the last disable ends, controls get one layout reset and one state and data signal.
    if (m_disableCount > 0 && --m_disableCount == 0) {
        emit layoutReset();
        emit stateChanged();
        emit dataChanged(nullptr);
    }
}

// --- grid access -------------------------------------------------------------------

QVariant DataSet::valueAt(int row, int fieldIndex) const
{
    if (!active() || row < 0 || row >= recordCount() || fieldIndex < 0 || fieldIndex >= fieldCount())
        return {};
    // The row being edited shows its buffer.
    if (row == m_cur && isEditing()) return m_buffer[size_t(fieldIndex)];
    return rowValue(*m_rows[size_t(row)], fieldIndex);
}

QString DataSet::displayTextAt(int row, int fieldIndex) const
{
    // The cell is formatted with the field's display format.
    Field *f = field(fieldIndex);
    return f->format(valueAt(row, fieldIndex), f->displayFormat);
}

// --- notifications ------------------------------------------------------------------

void DataSet::notifyState() { if (!m_disableCount) emit stateChanged(); }
void DataSet::notifyData(Field *f)
{
    if (m_disableCount) return;
    // While field changes are held, one change is recorded and released later as a single signal.
    if (m_holdCount) {
        m_heldChange = true;
        return;
    }
    emit dataChanged(f);
}

void DataSet::releaseFieldChanges()
{
    // Nothing is emitted before the outermost release, or when no change was held.
    if (m_holdCount == 0 || --m_holdCount > 0 || !m_heldChange) return;
    m_heldChange = false;
    if (active()) notifyData(nullptr);
}
void DataSet::notifyScroll() { if (!m_disableCount) { emit scrolled(); emit dataChanged(nullptr); } }
void DataSet::notifyReset() { if (!m_disableCount) emit layoutReset(); }

// ---------------------------------------------------------------------------------

void DataSource::setDataSet(DataSet *ds)
{
    // Signals are forwarded from the dataset while enabled; destroyed clears the pointer so no
    // dead dataset is used.
    for (auto &c : m_links) disconnect(c);
    m_links.clear();
    m_dataSet = ds;
    if (ds) {
        m_links << connect(ds, &DataSet::dataChanged, this, [this](Field *f) {
            if (!enabled) return;
            if (OnDataChange) OnDataChange(this, f);
            emit dataChange(f);
        });
        m_links << connect(ds, &DataSet::stateChanged, this, [this] {
            if (!enabled) return;
            if (OnStateChange) OnStateChange(this);
            emit stateChange();
        });
        m_links << connect(ds, &DataSet::layoutReset, this, [this] { if (enabled) emit layoutReset(); });
        m_links << connect(ds, &DataSet::updateRecordRequested, this, [this] { if (enabled) emit updateData(); });
        m_links << connect(ds, &QObject::destroyed, this, [this] { m_dataSet = nullptr; m_links.clear(); });
    }
    // Emitted even for a null dataset, so controls clear themselves.
    emit layoutReset();
    emit dataChange(nullptr);
}

void DataSet::setParamsFrom(const DataSet *source, const QStringList &names)
{
    // Each name is both the source field and the parameter, which keep the field's type.
    for (const QString &name : names) {
        const Field *f = source->fieldByName(name);
        paramByName(name).setTyped(f->value(), f->dataType());
    }
}

DataSet *newDataSet(QObject *owner, const QString &name, const QStringList &sql, const QString &alias)
{
    // The owner takes the dataset under Qt's parent ownership.
    auto *q = new DataSet(owner);
    q->setObjectName(name);
    q->setDatabaseName(alias);
    q->SQL().setLines(sql);
    return q;
}

std::unique_ptr<DataSet> makeDataSet(const QStringList &sql, const QString &alias)
{
    // The caller owns the dataset, which has no parent.
    auto q = std::make_unique<DataSet>();
    q->setDatabaseName(alias);
    q->SQL().setLines(sql);
    return q;
}

} // namespace db
