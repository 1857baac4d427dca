#pragma once

#include "Database.h"
#include "Decimal.h"
#include "Field.h"
#include "Params.h"
#include "Strings.h"

#include <QHash>
#include <QObject>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <vector>

namespace db {

class DataSource;

enum class DataSetState { Inactive, Browse, Edit, Insert, CalcFields };
enum class UpdateStatus { Unmodified, Modified, Inserted, Deleted };
enum class UpdateKind { Modify, Insert, Delete };

enum LocateOption { LocateDefault = 0, CaseInsensitive = 1, PartialKey = 2 };
Q_DECLARE_FLAGS(LocateOptions, LocateOption)

using Bookmark = quint64;  // 0: no record

// The statements that write one cached record back: each sees the record's
// fields as ":FIELD" (current value) and ":OLD_FIELD" (value as read).
class UpdateSQL : public QObject {
    Q_OBJECT
public:
    explicit UpdateSQL(QObject *parent = nullptr);
    Strings ModifySQL;
    Strings InsertSQL;
    Strings DeleteSQL;
    Strings &sql(UpdateKind kind);
    const ParsedSql &parsed(UpdateKind kind);

private:
    ParsedSql m_parsed[3];
    bool m_dirty[3] = {true, true, true};
};

class DataSet;

// A value of a result's column as the dataset reads it: `type` the field's type, `s` the
// server's text of `len` bytes.
QVariant valueOfText(FieldType type, const char *s, int len);

// A result's columns and text as the server sent them.
class ResultText {
public:
    explicit ResultText(const PGresult *r = nullptr) : m_r(r) {}
    int rows() const;
    int columns() const;
    const char *name(int column) const;
    bool isNull(int row, int column) const;
    const char *text(int row, int column) const;
    int length(int row, int column) const;
    bool operator==(const ResultText &other) const { return m_r == other.m_r; }

private:
    const PGresult *m_r;
};

// Columns of a result whose values the client works out from the result's rows instead of
// reading them as the server wrote them. The server still sends each such column, with the
// type and size its field takes, holding what the value is worked out from or a null.
class DerivedValues {
public:
    virtual ~DerivedValues() = default;
    struct Opening {
        DataSet &dataSet;
        ResultText result;                  // the rows' result
        ResultText groupResult;             // the groups' result (the rows' own when they come in it); none: no groups
        const std::vector<int> &own;        // the result row of each of the dataset's rows, in order
        const std::vector<int> &groupRows;  // row of groupResult for group k of dataset row r at r * groups + k - 1; -1: none
        int groups;
        int groupColumn;                    // the group-number column of groupResult; -1: none
    };
    // Which columns this object works out: of the rows' result for the dataset's own fields, of
    // the groups' result for the group fields (missing: none). Column numbers of the two results
    // are apart even when both are one result.
    struct Columns {
        std::vector<bool> rows, groups;
    };
    // Called each time the dataset opens on a result, before anything reads it.
    virtual Columns opened(const Opening &o) = 0;
    // The value of column `column` in dataset row `own` (0-based, in order), in its group
    // `group` (0: a column of the row itself, read in the rows' result; else of the groups'),
    // read at result row `src` of that result; -1 when the row has no row of that group.
    virtual QVariant value(int column, int own, int group, int src) const = 0;
    virtual void closed() {}
};

// A query with its result, current record, edit buffer and cached updates:
// what the forms call a dataset. Field reads and writes act on the current
// record; grids read any row through valueAt().
class DataSet : public QObject {
    Q_OBJECT
public:
    explicit DataSet(QObject *parent = nullptr);
    ~DataSet() override;

    // --- query -----------------------------------------------------------
    Strings &SQL() { return m_sql; }
    const Strings &SQL() const { return m_sql; }
    // Column groups read by a second statement, for a pivot wider than one result may be (the
    // server returns at most 1,664 columns): with groupCount() = n > 0, GroupSQL returns for
    // each row of SQL and each group k = 1..n one row whose first column is that row's key
    // (the first column of SQL) and whose second is k, in any order. Its other columns become
    // the fields "<column>_k" after those of SQL, group by group. A row with k = 0 stands for
    // every group of its key that has no row of its own (what a missing group reads); without
    // one, a missing group reads as nulls. Both statements take the dataset's parameters, go
    // in one round trip and are prepared alike; a row with a null key belongs to no row.
    Strings &GroupSQL() { return m_groupSql; }
    const Strings &GroupSQL() const { return m_groupSql; }
    int groupCount() const { return m_groupCount; }
    void setGroupCount(int n);
    // The column groups in SQL's own result instead, for a statement that works out the rows
    // and their groups from one reading: with groupCount() > 0 and groupColumn() naming an
    // integer column of that result, a row whose value there is negative is a row of the
    // dataset (its fields the columns before that one), the rows in the order of -1, -2, ...;
    // any other row is a group row as GroupSQL returns them, its key the first column, its
    // group number that column, its fields the columns after it. GroupSQL is not used then.
    void setGroupColumn(const QString &name);
    const QString &groupColumn() const { return m_groupColumn; }
    // Columns worked out by the client (see DerivedValues); null: every column as it is read.
    void setDerivedValues(std::shared_ptr<DerivedValues> derived);
    DerivedValues *derivedValues() const { return m_derived.get(); }
    Params &params();
    Param &paramByName(const QString &name);
    // Each named parameter takes the value and type of the field of that name in `source`.
    void setParamsFrom(const DataSet *source, const QStringList &names);
    void setDatabaseName(const QString &alias);
    const QString &databaseName() const { return m_databaseName; }
    Database *database() const;
    // Parameters named like a field of the master's dataset take that field's
    // value at every open; the detail reopens when the master moves.
    void setMasterSource(DataSource *master);
    DataSource *masterSource() const { return m_master; }

    void open();
    // Opens every dataset of `sets` with one statement and one round trip: datasets of one
    // statement text and the same parameters but `param`, each of which gets the rows its own
    // statement would (in the same order), as though each had been opened. What differs
    // (another text, another parameter, a master source, a parameter of no plain type) opens
    // them one by one. A later open() of any of them runs its own statement again.
    static void openEach(const std::vector<DataSet *> &sets, const QString &param);
    void close();
    bool active() const { return m_state != DataSetState::Inactive; }
    void setActive(bool on) { on ? open() : close(); }
    // Runs a statement that returns no rows (or whose rows are not wanted).
    void execSQL();
    qint64 rowsAffected() const { return m_rowsAffected; }
    // Reopens and goes back to the record that was current: the one with the
    // same values of keyFields ("A;B"), or with the same values in every field
    // when no key is given; otherwise the same position.
    void refresh(const QString &keyFields = {});

    // --- fields ----------------------------------------------------------
    int fieldCount() const { return int(m_fields.size()); }
    Field *field(int i) const { return m_fields[size_t(i)]; }
    Field *findField(const QString &name) const;
    // Changes whenever the fields are laid out anew; no two layouts of any datasets share one.
    quint64 layoutId() const { return m_layoutId; }
    Field *fieldByName(const QString &name) const;  // throws naming the field
    QVariant fieldValues(const QString &name) const { return fieldByName(name)->value(); }
    // A field defined before open keeps its settings; a data field must exist in the result.
    Field *defineField(const QString &name, FieldType type = FieldType::Unknown);
    Field *addCalculatedField(const QString &name, FieldType type, int size = 0);

    // --- navigation ------------------------------------------------------
    int recordCount() const { return int(m_rows.size()); }
    bool isEmpty() const { return m_rows.empty(); }
    int recNo() const { return m_cur + 1; }   // 1-based; 0 when empty
    void setRecNo(int n);
    bool bof() const { return m_bof; }
    bool eof() const { return m_eof; }
    void first();
    void last();
    void next();
    void prior();
    int moveBy(int distance);
    Bookmark bookmark() const;
    bool bookmarkValid(Bookmark b) const { return rowOfBookmark(b) >= 0; }
    void gotoBookmark(Bookmark b);
    // Fields separated by ';'; one value per field.
    bool locate(const QString &fields, const QVariantList &values, LocateOptions options = LocateDefault);
    QVariant lookup(const QString &keyFields, const QVariantList &values, const QString &resultField) const;

    // --- editing ---------------------------------------------------------
    DataSetState state() const { return m_state; }
    bool isEditing() const { return m_state == DataSetState::Edit || m_state == DataSetState::Insert; }
    bool modified() const { return m_bufferModified; }
    void edit();
    void insert();
    void append();
    void post();
    void cancel();
    void deleteRecord();
    // Posts when editing with changes, cancels an unchanged edit.
    void checkBrowseMode();
    // Asks bound controls to write what the user typed into the fields.
    void updateRecord();

    // Puts values read again from the server into the current record (by
    // position), as if it had just been read: nothing is sent, and the
    // record's own pending change, if any, is dropped.
    void refreshCurrentRecord(const QVariantList &values);

    bool cachedUpdates = false;
    UpdateSQL *updateObject = nullptr;
    // Sends the cached changes (inside its own transaction when none is open).
    // The cache keeps them until commitUpdates(), so a failed commit can retry.
    void applyUpdates();
    void commitUpdates();
    // The same for the current record only: its cached change counts as written.
    void commitCurrentUpdate();
    void cancelUpdates();
    bool updatesPending() const { return !m_pending.empty(); }
    UpdateStatus updateStatus() const;

    void disableControls() { ++m_disableCount; }
    void enableControls();
    bool controlsDisabled() const { return m_disableCount > 0; }
    // Field writes until the matching releaseFieldChanges() reach the controls at the end, as
    // one change of the record: a handler that sets dozens of fields refreshes each grid once.
    void holdFieldChanges() { ++m_holdCount; }
    void releaseFieldChanges();

    // --- events ----------------------------------------------------------
    using Handler = std::function<void(DataSet *)>;
    Handler BeforeOpen, AfterOpen, BeforeClose, AfterClose;
    Handler BeforeInsert, AfterInsert, BeforeEdit, AfterEdit;
    Handler BeforePost, AfterPost, BeforeCancel, AfterCancel;
    Handler BeforeDelete, AfterDelete, BeforeScroll, AfterScroll;
    Handler OnCalcFields, OnNewRecord;

    // --- grid access (row is 0-based) -----------------------------------
    QVariant valueAt(int row, int fieldIndex) const;
    QString displayTextAt(int row, int fieldIndex) const;
    int currentRow() const { return m_cur; }

signals:
    void stateChanged();
    void dataChanged(db::Field *field);  // null: the whole current record
    void scrolled();
    void layoutReset();                  // opened, closed, records added or removed
    void updateRecordRequested();

private:
    friend class Field;
    friend class Database;
    friend class Pipeline;
    BoundValues bind(const ParsedSql &parsed) const;
    struct Row;

    QVariant currentValue(const Field *f) const;
    QVariant originalValue(const Field *f) const;
    void writeValue(Field *f, const QVariant &v);
    QVariant rowValue(const Row &row, int idx) const;
    QVariant rowOriginal(const Row &row, int idx) const;
    QVariant resultValue(int src, const Field *f) const;
    std::vector<QVariant> rowValues(const Row &row) const;

    // The statement with its parameters bound. An opening of the text and parameter types of
    // the previous one (a dataset closed and opened again) prepares it on the server and later
    // ones run it by name; a text opened once is sent as it is, leaving nothing behind.
    ResultPtr send(Database *db, bool reuse = false);
    // openEach's one statement for `sets`, or none when they must open one by one.
    struct EachStatement {
        ParsedSql parsed;
        BoundValues bound;
    };
    static std::optional<EachStatement> combineEach(const std::vector<DataSet *> &sets, const QString &param);
    // The statement of `lead` once for each value of the row source `source`, norta_v(valor,
    // posicao), its parameter `at` read from norta_v.valor.
    static QByteArray eachText(const ParsedSql &parsed, qsizetype at, const QByteArray &source);
    static void openEachFrom(const std::vector<DataSet *> &sets, const ResultPtr &result);
    struct Sent;
    ResultPtr send(Database *db, const ParsedSql &parsed, Sent &sent, bool reuse, const BoundValues *bound = nullptr);
    // Opens on rows `rows` of a result another statement returned, binding its first
    // `columns` columns.
    // `same`, already open on the same result and columns, lends its layout when the two
    // datasets define the same fields.
    void openWith(const ResultPtr &result, const std::vector<int> &rows, int columns, const DataSet *same = nullptr);
    // open() in two halves around sending: BeforeOpen and the master's values; then the rest
    // on the statement's result (and the groups' one, for GroupSQL).
    void startOpen();
    void openFrom(ResultPtr res, ResultPtr groups);
    void finishOpen(std::vector<int> rows);
    void deriveValues(const std::vector<int> &own);
    bool derived(int column, int group) const
    {
        const std::vector<bool> &marked = group > 0 ? m_derivedColumns.groups : m_derivedColumns.rows;
        return size_t(column) < marked.size() && marked[size_t(column)];
    }
    bool deriving() const { return !m_derivedColumns.rows.empty() || !m_derivedColumns.groups.empty(); }
    void dropPrepared();
    void dropPrepared(Sent &sent);
    bool grouped() const { return m_groupCount > 0 && (m_groupSql.count() > 0 || !m_groupColumn.isEmpty()); }
    bool groupsInResult() const { return m_groupCount > 0 && !m_groupColumn.isEmpty(); }
    QByteArray resultShape() const;
    void bindFields(const DataSet *same = nullptr);
    bool takeLayout(const DataSet *same);
    void bindGroups();
    // `groupNumbers`: the group number of each row of the groups' result already read (kNoGroup for
    // a null); null: read here.
    static constexpr int kNoGroup = std::numeric_limits<int>::min();
    void bindGroups(const std::vector<int> &own, const std::vector<int> *groupNumbers = nullptr);
    void openGroupsInResult(ResultPtr res);
    void calcRow(Row &row);
    void calcBuffer();
    void moveTo(int row, bool force);
    void startEdit(DataSetState st, int insertAt);
    void applyRow(Row &row, UpdateKind kind);
    void markPending(Row *row);
    void removePending(Row *row);
    int rowOfBookmark(Bookmark b) const;
    void requireActive() const;
    void requireBrowse(const char *op) const;
    QString who() const;

    void notifyState();
    void notifyData(Field *f);
    void notifyScroll();
    void notifyReset();

    Strings m_sql;
    bool m_sqlDirty = true;
    // The last statement opened (text, parameter types, where) and whether it is prepared.
    struct Sent {
        QByteArray text;
        std::vector<unsigned int> types;
        Database *db = nullptr;
        quint64 session = 0;
        QByteArray prepared;  // statement name; empty when it is not
        // The last opening was of this text and these parameter types, on this session.
        bool same(const Database *database, const QByteArray &sql, const std::vector<unsigned int> &kinds) const;
        void remember(Database *database, const QByteArray &sql, const std::vector<unsigned int> &kinds);
    };
    Sent m_sent;
    ParsedSql m_parsed;
    Strings m_groupSql;
    int m_groupCount = 0;
    Sent m_groupSent;
    Sent m_eachSent;      // the statement openEach() sent for the datasets this one leads
    int m_columns = -1;   // columns of m_result that are fields (-1: every one)
    ParsedSql m_groupParsed;
    ResultPtr m_groupResult;
    std::vector<int> m_groupRows;  // row of m_groupResult for (row of m_result) * n + k - 1; -1: none
    // Groups in the result itself: its group-number column, where the groups' fields start, and
    // for each row of the result its place among the dataset's rows (what m_groupRows counts).
    QString m_groupColumn;
    int m_groupNumberColumn = 1;
    int m_groupFirstColumn = 2;
    std::vector<int> m_groupOrdinal;
    std::shared_ptr<DerivedValues> m_derived;
    DerivedValues::Columns m_derivedColumns;  // per column of m_result and m_groupResult: worked out by m_derived
    Params m_params;
    QString m_databaseName = QStringLiteral("Data_Base");
    Database *m_database = nullptr;
    DataSource *m_master = nullptr;

    DataSetState m_state = DataSetState::Inactive;
    ResultPtr m_result;
    qint64 m_rowsAffected = -1;
    std::vector<Field *> m_fields;                 // current layout
    std::vector<std::unique_ptr<Field>> m_allFields;  // every field ever made; owned
    // How the fields lie on the result, names indexed: shared by the datasets that open from
    // one result with the same fields defined (openEach), so that each indexes none again.
    struct Layout;
    std::shared_ptr<const Layout> m_layout;
    mutable QHash<QString, Field *> m_askedNames;  // other spellings found in the layout's names
    quint64 m_layoutId = 0;
    int m_dataCount = 0;
    QByteArray m_boundShape;  // resultShape() of the layout in m_fields; empty: none

    std::vector<std::unique_ptr<Row>> m_rows;
    std::vector<std::unique_ptr<Row>> m_deleted;
    std::vector<Row *> m_pending;
    quint64 m_nextRowId = 1;
    int m_cur = -1;
    bool m_bof = true;
    bool m_eof = true;

    std::vector<QVariant> m_buffer;
    bool m_bufferModified = false;
    int m_insertedAt = -1;       // row added by insert()/append() until posted
    int m_beforeInsertRow = -1;
    Row *m_calcRow = nullptr;
    bool m_calcInBuffer = false;
    int m_disableCount = 0;
    int m_holdCount = 0;
    bool m_heldChange = false;
    bool m_quietClosed = false;  // closed inside a QuietReopen, controls not told yet
    friend class QuietReopen;
};

// While one is alive, a dataset that closes tells its controls nothing yet: opened again
// before the last one ends, it tells them once, as opened; left closed, it tells them then.
// A window reading everything again does not blank and refill every control on the way.
class QuietReopen {
public:
    QuietReopen();
    ~QuietReopen();
    QuietReopen(const QuietReopen &) = delete;
    QuietReopen &operator=(const QuietReopen &) = delete;
};

// Statements and dataset openings sent in one round trip (Database::sendPipeline), in the
// order they were added; a statement goes with its parameters as they were when it was added.
class Pipeline {
public:
    explicit Pipeline(Database *db) : m_db(db) {}
    // Returns the statement's position among the results. The dataset's statement follows
    // the rule of its openings: prepared when sent again with the same text and parameter
    // types, then run by name.
    int add(DataSet &ds);
    // A statement without parameters (BEGIN, COMMIT).
    int add(const QByteArray &sql);
    // Opens `ds` with the others' round trip as open() would: its BeforeOpen and its master's
    // values when run() sends, its statement prepared once it is opened again and then run by
    // name, its rows, fields and AfterOpen as the one statement would give them. One already
    // open is left as it is; one of another database, or whose master opens in the same run,
    // opens by itself after the others.
    void open(DataSet &ds);
    // As open(), but run() only reads its answer and raises its error: `ds` opens on that
    // answer at openHeld(), so that its opening can wait, for example while the next round
    // trip is out. Left closed when openHeld() is not called.
    void openLater(DataSet &ds);
    // Opens the datasets of openLater() on the answers of the last run(), in order; once.
    void openHeld();
    // Opens `sets` as DataSet::openEach does, with the others' round trip (one by one in it when
    // they cannot share one statement).
    void openEach(const std::vector<DataSet *> &sets, const QString &param);
    // Reads what openEach would give datasets known only once earlier answers are in: `lead`'s
    // statement for each row (valor, posicao) that `values`' statement returns, posicao counting
    // from 1, `valor` in the place of `param`; both statements' parameters bound as they are
    // now. One statement, prepared when read again. openEachOn() opens the datasets on the
    // answer. Returns the reading's number.
    int readEach(DataSet &lead, const QString &param, DataSet &values);
    // Opens sets[i] on the rows readEach() read for posicao i + 1 (none: empty), as openEach
    // opens its datasets. Its answer must be in: inside a then() added after it, or after run().
    void openEachOn(int reading, const std::vector<DataSet *> &sets);
    // `step` runs as soon as the answers of everything added before it are read and their
    // datasets open, while the server still works on the rest; the server is asked to send
    // those answers at once. Like `meanwhile`, it sends no statement. When a statement before
    // it fails, it does not run and run() raises that error.
    void then(std::function<void()> step);
    bool isEmpty() const { return m_items.empty(); }
    // Sends everything and opens the datasets, in order. The first statement that fails raises
    // the error it raises alone: the datasets before it are open, it and those after it stay
    // closed, and the session is usable (outside a transaction nothing of the run is left).
    // `meanwhile` runs once, while the server works on what was sent (see sendPipeline).
    void run(const std::function<void()> &meanwhile = {});
    // After run(): rows the statement touched; the number in its first row and column (0 when
    // it returned no row or a null).
    qint64 rowsAffected(int i) const;
    // Rows the statement returned.
    int rows(int i) const;
    double number(int i) const;
    // The same number exactly as the server wrote it (0 when none).
    Decimal decimal(int i) const;

private:
    struct Item {
        int plain = -1;                // a statement of add(): its place among m_statements
        DataSet *owner = nullptr;      // whose statement it is, when a dataset's
        std::vector<DataSet *> sets;   // an opening
        std::optional<DataSet::EachStatement> each;  // openEach's one statement for the sets
        int first = -1;                // its first request in run()
        int requests = 0;
        bool later = false;            // opened by itself after the round trip
        bool held = false;             // of openLater()
        ResultPtr heldResult, heldGroups;  // its answers, until openHeld()
        DataSet *reader = nullptr;     // the lead of readEach()
        ResultPtr eachResult;          // readEach()'s answer
        std::function<void()> step;    // of then()
        bool settled = false;
    };

    struct Statement;
    ResultPtr settle(Statement &st, const Database::Answer &answer);
    void settleItem(Item &it, std::vector<Statement> &statements, const std::vector<Database::Answer> &answers);

    Database *m_db;
    std::vector<Database::Queued> m_statements;
    std::vector<ResultPtr> m_results;
    std::vector<Item> m_items;
    bool m_retried = false;  // a statement the server no longer had was sent again by itself
};

// Tells bound controls about its dataset: moves, edits, state changes.
class DataSource : public QObject {
    Q_OBJECT
public:
    explicit DataSource(QObject *parent = nullptr) : QObject(parent) {}
    DataSet *dataSet() const { return m_dataSet; }
    void setDataSet(DataSet *ds);
    bool enabled = true;
    DataSetState state() const { return m_dataSet ? m_dataSet->state() : DataSetState::Inactive; }

    std::function<void(DataSource *, Field *)> OnDataChange;
    std::function<void(DataSource *)> OnStateChange;

signals:
    void dataChange(db::Field *field);  // null: the whole record (also after a move)
    void stateChange();
    void layoutReset();
    void updateData();

private:
    DataSet *m_dataSet = nullptr;
    QList<QMetaObject::Connection> m_links;
};

// A dataset with this statement on the database `alias`: owned by `owner` and
// named `name` (its component name), or owned by the caller.
DataSet *newDataSet(QObject *owner, const QString &name, const QStringList &sql,
                    const QString &alias = QStringLiteral("Data_Base"));
std::unique_ptr<DataSet> makeDataSet(const QStringList &sql, const QString &alias = QStringLiteral("Data_Base"));

} // namespace db

Q_DECLARE_OPERATORS_FOR_FLAGS(db::LocateOptions)
