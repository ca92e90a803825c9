#pragma once
// One database connection: a SQLite file (DBType 0, standing for the desktop file database) or a
// PostgreSQL database (DBType 1, standing for the server database). Every statement of the program
// runs through this class; values that come from users, files or the database travel as bound
// parameters ("?" placeholders), never as SQL text.

#include <QHashFunctions>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/db/db_row.h"
#include "platform/db/recordset.h"
#include "platform/db/stored_query.h"

class QSqlQuery;
struct sqlite3_stmt;
class StoredRow;
struct pg_result;
namespace DbUnprepared {
struct Statement;
}

class DbTool
{
public:
    DbTool();
    ~DbTool();
    DbTool(const DbTool &) = delete;
    DbTool &operator=(const DbTool &) = delete;

    enum Type { SQLite = 0, PostgreSQL = 1 };

    // Connection properties, set before Open(). Source is the file path (SQLite) or the server:
    // a host name, "host:port", "host,port" or a Unix socket folder (PostgreSQL; empty takes the
    // PGHOST/PGPORT environment).
    int DBType = SQLite;
    QString Source;
    QString DatabaseName;
    QString User;
    QString Password;
    // SQLite only: make the file when it does not exist (otherwise opening a missing file fails).
    bool CreateIfMissing = false;

    // A connection, not yet opened, to `database` on the PostgreSQL server of `server`, as the
    // same user with the same password.
    static std::unique_ptr<DbTool> SameServer(const DbTool &server, const QString &database);
    // Makes this a PostgreSQL connection from a libpq connection text ("host=/tmp/pg port=5433
    // dbname=acct user=postgres password='a b'"): host and port become Source, dbname the
    // DatabaseName, user and password the login; without a password the PGPASSWORD environment
    // gives it. Keys it does not name are left empty.
    void ApplyConnInfo(const QString &text);

    // (Re)connects with the current properties; true when connected.
    bool Open();
    bool IsOpen() const;
    void Close();
    // The server sessions (backend process ids) this connection holds: its own and that of the
    // stored-query connection beside it, when open; empty on a file or when closed. A session
    // lingers on the server's list for a moment after Close, so who closes it keeps these.
    QList<qint64> ServerSessions();

    // The connection text without the password, for display and for the report preview.
    QString ConnectString() const;
    // The text of the last failed operation; "" after a success.
    QString LastError() const { return mLastError; }

    // What a statement says when it failed because the connection to the server is gone.
    static QString LostConnectionText();
    // What a commit says when the server had already given the transaction up: a statement in it
    // failed, and the server answered the COMMIT by rolling back.
    static QString AbortedCommitText();
    // What a statement with more values than the database takes in one (`most`) says.
    static QString TooManyValuesText(qsizetype given, int most);
    // The connection to the server was found gone when a statement failed (the server stopped,
    // the network failed, an administrator ended the session): LastError is LostConnectionText,
    // the transaction that was running is lost (every later statement of it is refused and
    // nothing of it is stored), and the first statement after its outermost scope has ended
    // connects afresh. Until then, or while the server still cannot be reached, this stays set.
    bool ConnectionLost() const { return mLost; }
    // Connects afresh when the connection was lost and no transaction is running: the statements
    // kept prepared on the old connection are forgotten (the server freed them with it); the
    // schema learnt and the row sets read stay. True when nothing was lost or the connection is
    // back; false with LastError set otherwise. Every statement of this class calls it first;
    // those that send statements to the server themselves call it too.
    bool ReconnectIfLost();

    // An updatable client-side row set, or null on failure (LastError set).
    std::unique_ptr<Recordset> OpenRecordset(const QString &sql, const QVariantList &params = {});
    // The same for a query of the program's own that must not write: SQLite runs it with
    // query_only on, PostgreSQL in a READ ONLY transaction (inside a running transaction, a
    // read-only savepoint), begun and ended in the round trip of the query itself; it sees this
    // connection's transaction and temporary tables.
    std::unique_ptr<Recordset> OpenReadOnly(const QString &sql, const QVariantList &params = {});
    // The same for SQL text kept in the definitions (report, reminder, grid, list and dictionary
    // definitions), which whoever edits them may have written: it runs as one read-only query
    // and nothing else (StoredQuery), through a second connection kept open beside this one,
    // on PostgreSQL logged in as the database's reader role (ReaderRole, made or brought up to
    // date when the connection opens). That connection sees what has been committed only. A
    // refused text gives null with LastError saying why (StoredQuery::Refused).
    std::unique_ptr<Recordset> OpenStored(const QString &sql, const QVariantList &params = {});
    // The same query's rows handed over one at a time and none of them kept, for a caller that
    // turns each into something else at once (a grid's rows): `columns` is told the columns once,
    // before the first row (or after the end when there is none), `row` each row's values in the
    // form OpenStored's row set holds them. A column whose kind only its values tell (an
    // expression on SQLite) is given with type 0; its values are as the engine gives them, which
    // is what the row set keeps too. False with LastError set; on SQLite a statement that fails
    // part way may have handed over rows before, on PostgreSQL none.
    bool ReadStored(const QString &sql, const QVariantList &params,
                    const std::function<void(const QVector<Recordset::FieldInfo> &)> &columns,
                    const std::function<void(const QVector<QVariant> &)> &row);
    // The same for a grid: each row handed over as a StoredRow, on a server the result's row
    // itself, whose cells the grid writes into its rows without a value made for each.
    bool ReadStoredRows(const QString &sql, const QVariantList &params,
                        const std::function<void(const QVector<Recordset::FieldInfo> &)> &columns,
                        const std::function<void(const StoredRow &)> &row);
    // Steps through the rows of a query one at a time, forward only, keeping none of them: `row`
    // sees the query on each row (values as the driver gives them) and answers false to stop.
    // For long lists that go straight into a grid. False on failure (LastError set).
    bool ReadRows(const QString &sql, const QVariantList &params, const std::function<bool(const QSqlQuery &)> &row);
    // The same with each row's values as the driver gives them, read straight from the engine when
    // the statement is kept prepared (the statements a save repeats), through the driver otherwise.
    bool ReadValues(const QString &sql, const QVariantList &params, const std::function<bool(const DbRow &)> &row);
    // An empty row set of `table` to add rows to, or null on failure (LastError set). What it
    // needs (the column list, types, defaults, insert statements) is learnt on the first call per
    // table and kept until the schema changes through this connection or ForgetSchema; later calls
    // send nothing to the database. The columns are named as the catalogue gives them; a table
    // with a column that is no plain name is read with "*". `table` must be a plain name.
    std::unique_ptr<Recordset> OpenEmptyRows(const QString &table);
    // The most values one statement may bind on this engine.
    int MaxBoundValues();
    // Runs an action statement; false on failure (LastError set).
    bool Execute(const QString &sql, const QVariantList &params = {}, qint64 *rowsAffected = nullptr);
    // The first column of the first row, or an invalid QVariant when there is none or the query failed.
    QVariant Scalar(const QString &sql, const QVariantList &params = {});
    // Round trips asked of this connection: every statement through OpenRecordset, ReadRows,
    // ReadValues, Scalar and Execute, every BEGIN, COMMIT and ROLLBACK, and every batch of
    // DbUnprepared::RunTogether once, counted so that a caller (a test, a measurement) can tell
    // how many round trips work takes.
    quint64 Statements() const { return mStatementsRun; }
    // For those that send statements to the server themselves: one more round trip.
    void CountRoundTrip() { ++mStatementsRun; }
    // The rows `rows` of the query `sql` that such a caller read, named and typed as `fields`
    // says (as a kept statement's read describes them), as the row set OpenRecordset would have
    // made of them: the same values, written back to the same table.
    std::unique_ptr<Recordset> RowsAsRecordset(const QString &sql, QVector<Recordset::FieldInfo> fields,
                                               QList<QVector<QVariant>> rows)
    {
        return makeRecordset(sql, std::move(fields), std::move(rows));
    }

    bool ClearTable(const QString &table);
    bool HasTable(const QString &name);
    bool TableExists(const QString &name) { return HasTable(name); }
    bool ViewExists(const QString &name);
    // PostgreSQL: a database of that name exists on the server. SQLite: the file exists.
    bool DatabaseExists(const QString &name);

    // Column names of a table as the engine reports them (empty when the table is missing); cached.
    QStringList Columns(const QString &table);
    bool HasColumn(const QString &table, const QString &column);
    // The primary-key column of a table ("" when it has none or more than one).
    QString PrimaryKey(const QString &table);
    // ADO-style type number of a table column (0 when unknown).
    int ColumnType(const QString &table, const QString &column);
    // The most characters a text column declared with a length ("VARCHAR(100)") takes; 0 for
    // one without (or an unknown column). A server refuses a longer text; a SQLite file would
    // keep it, so both check it first.
    int ColumnLength(const QString &table, const QString &column);
    // What a new row holds in a column its INSERT does not name: the column's constant default
    // as the catalogue gives it (a number or a text; null when it has none), or nothing with
    // `generated` set when the engine makes the value (an identity or row-id key, a default that
    // is not a constant) and only reading the row back tells it. Read once per table.
    QVariant ColumnDefault(const QString &table, const QString &column, bool *generated);
    // Also drops the kept prepared statements and empty row sets.
    void ForgetSchema();

    // Transactions: the RAII Transaction class below is the usual way. Scopes nest: only the
    // outermost one commits. A scope that rolls back dooms the whole transaction: the database
    // rolls back at once, every later statement is refused (LastError says so and why), inner
    // scopes cannot begin, and every enclosing scope's commit fails, until the outermost scope
    // ends. Nothing of a doomed transaction is ever stored, not even statement by statement.
    bool BeginTrans();
    // Begins as BeginTrans and runs `then` (a statement without values, such as a setting of the
    // transaction) inside it. The outermost scope on a server sends both with the transaction's
    // first statements: in the round trip of its first DbUnprepared::RunTogether, or just before
    // any other first statement; a transaction that sends nothing costs no round trip. False, with
    // nothing begun, when either fails (on a server, when they are sent: the statement sent with
    // them fails, and the transaction is doomed).
    bool BeginTrans(const QString &then);
    bool CommitTrans();
    // Runs `last` and commits. The outermost scope on a server sends them and the COMMIT in one
    // round trip (DbUnprepared::RunTogether), so a transaction holding locks ends one wait for
    // the server sooner. When one of them fails nothing is stored: the transaction rolls back
    // (an inner scope dooms it) and LastError says why.
    bool CommitTrans(const QList<DbUnprepared::Statement> &last);
    bool RollbackTrans();
    bool InTransaction() const { return mTransDepth > 0; }
    // An inner scope rolled back; the outermost scope has not ended yet.
    bool IsDoomed() const { return mDoomed; }
    // The statements that begin a transaction BeginTrans(then) has not sent yet ("BEGIN" and its
    // `then`), handed over once to a caller that sends them ahead of its own; empty otherwise.
    QStringList TakePendingBegin();
    // Sends the statements TakePendingBegin would hand over, if any, in a round trip of their
    // own; false (the transaction doomed, LastError set) when they fail.
    bool SendPendingBegin();

    QSqlDatabase &Database() { return mDb; }
    const QString &ConnectionName() const { return mConnName; }

    // Lets recordsets notice that their connection is gone.
    std::weak_ptr<int> Token() const { return mToken; }

    // Sets LastError; used by the recordset layer when it writes back and by those that send
    // statements to the server themselves. A failure that finds the connection gone is told as
    // ConnectionLost tells it.
    void SetLastError(const QString &text);
    // The same with the server's error code of the failure (empty when libpq made the error).
    void SetLastError(const QString &text, const QString &sqlstate);

    // Where the words of a failure that found the connection gone go (the server's or libpq's,
    // in English, which LastError replaces by LostConnectionText): the program writes them to
    // its error log. Once per loss; none is set by default.
    using LostLog = std::function<void(const DbTool &, const QString &)>;
    static void SetLostLog(LostLog log);

    // PostgreSQL statements kept prepared on this connection, for those that send statements to
    // the server themselves (several in one round trip): the name kept for `sql` with values of
    // the kinds `signature` (one letter a value, as DbUnprepared::PgValues gives it), and whether
    // the server has it; a new name when there is none yet. The names stay until the schema
    // changes through this connection, ForgetSchema, or PgStatementsInvalid.
    QByteArray PgStatementName(const QString &sql, const QByteArray &signature, bool *prepared);
    // The server has prepared `name` for `sql` with values of the kinds `signature`.
    void PgStatementPrepared(const QString &sql, const QByteArray &signature, const QByteArray &name);
    // Another workstation changed a table under the kept statements: they are prepared afresh.
    void PgStatementsInvalid() { forgetStatements(); }

private:
    struct TableInfo {
        QStringList columns;
        QList<int> types;
        QList<int> lengths;
        QList<QVariant> defaults;
        QList<bool> generated;
        QHash<QString, int> byName; // lower-case name -> position
        QHash<QString, int> bySpelling; // the name as declared -> the position byName gives it
        QString primaryKey;
        bool loaded = false;
        // A name spelt as declared is found without lower-casing it first.
        int indexOf(const QString &column) const
        {
            const auto it = bySpelling.constFind(column);
            return it != bySpelling.constEnd() ? it.value() : byName.value(column.toLower(), -1);
        }
    };
    TableInfo &tableInfo(const QString &table);
    // With a registered connection waiter: reaches the server first while the waiter shows it,
    // so a server that does not answer can be given up. False (LastError set) when cancelled or
    // unreachable.
    bool waitForServer();
    bool prepareSqlite();
    bool exec(QSqlQuery &q, const QString &sql, const QVariantList &params);
    // Runs `sql` on a kept prepared statement when it can be kept, otherwise on `own`; returns
    // the query that ran, or null on failure (LastError set). The caller reads it, then calls
    // finish() so that no statement stays open between calls.
    QSqlQuery *run(QSqlQuery &own, const QString &sql, const QVariantList &params, bool retried = false);
    // Whether a kept statement ran straight through the engine, did not (for the driver to run
    // it), or failed (LastError set).
    enum class Direct { Declined, Done, Failed };
    // Runs `sql` on its kept SQLite statement without the driver: each row goes to `row` as the
    // values the driver would give (a row it may take them from) until `row` answers false. With
    // `fields`, they are described as OpenRecordset describes them (a column without a declared
    // type has type 0). Declined for what is not kept or has values it cannot bind itself, and on
    // PostgreSQL.
    Direct sqliteRead(const QString &sql, const QVariantList &params, const std::function<bool(QList<QVariant> &)> &row,
                      QVector<Recordset::FieldInfo> *fields = nullptr);
    // The same on PostgreSQL, through libpq's prepared statements kept on the connection (prepared
    // from the text as the driver prepares it, the values sent as its literals of them would
    // reach the parameters); declined for what is not kept (no values, "*").
    Direct pgRead(const QString &sql, const QVariantList &params, const std::function<bool(QList<QVariant> &)> &row,
                  QVector<Recordset::FieldInfo> *fields = nullptr, bool retried = false);
    // OpenReadOnly on a server (`connection` its PGconn) for a row statement: the read-only
    // transaction begun (inside a running one, a read-only savepoint), the query run and the
    // transaction ended in one round trip; a query whose values the server has not typed yet
    // takes one more, to prepare it first. The rows read as readAll reads them; false with
    // LastError set, the transaction or savepoint ended.
    bool pgReadOnly(void *connection, const QString &sql, const QVariantList &params,
                    QVector<Recordset::FieldInfo> &fields, QList<QVector<QVariant>> &rows, bool retried = false);
    // Sets LastError from a failed libpq result as the driver words it: the server's text, then its
    // error code in brackets. Returns the code.
    QString pgFail(void *conn, const void *result);
    // The statement kept under `signature` for `sql`, prepared on the server first when it is not
    // yet (typed by `types`, or by where each value stands when null); null when the server
    // refuses it (LastError set).
    struct PgStatement;
    PgStatement *pgPrepared(void *conn, const QString &sql, const QByteArray &signature, const unsigned *types);
    // sqliteRead or pgRead, by the engine.
    Direct readKept(const QString &sql, const QVariantList &params, const std::function<bool(QList<QVariant> &)> &row,
                    QVector<Recordset::FieldInfo> *fields = nullptr);
    // A row set of rows read, its fields described: the types of expressions taken from their
    // values, the values in their stored forms, tied to the base table of `sql`.
    std::unique_ptr<Recordset> makeRecordset(const QString &sql, QVector<Recordset::FieldInfo> fields,
                                             QList<QVector<QVariant>> rows);
    // ADO type number of a SQLite declared column type (0 for none), read once per text.
    int declaredType(const char *declared);
    // run() for a query that must give rows; null (LastError set) for one that gives none.
    QSqlQuery *runSelect(QSqlQuery &own, const QString &sql, const QVariantList &params);
    // Whether `sql` runs on a kept prepared statement; `forget` when it may change the tables
    // the kept statements were prepared against.
    bool keepsStatement(const QString &sql, const QVariantList &params, bool *forget) const;
    void forgetStatements();
    // Drops the statements the driver keeps prepared; those kept by name stay.
    void forgetDriverStatements();
    // Execute on PostgreSQL for a statement kept prepared: sent through libpq's own protocol for
    // prepared statements, the values beside the statement's name, not written into its text.
    bool pgExecute(const QString &sql, const QVariantList &params, qint64 *rowsAffected, bool retried = false);
    // Frees the PostgreSQL statements dropped inside a transaction once it has ended.
    void releasePgRetired();
    // Transaction control, which a doomed transaction still lets through.
    bool control(const QString &sql);
    // On SQLite the few transaction statements (BEGIN IMMEDIATE, COMMIT, ROLLBACK) are kept
    // prepared, by their text: every save begins and ends, and preparing them each time costs as
    // much as running BEGIN. Finalized before the connection closes, which they would keep open.
    struct ControlStatement {
        QString sql;
        sqlite3_stmt *stmt = nullptr;
    };
    std::vector<ControlStatement> mControl;
    // The kept statement of `sql` on `h`, prepared on first use; null when it cannot be prepared
    // as one statement (control then runs it as before).
    sqlite3_stmt *controlStatement(void *h, const QString &sql);
    // Finalizes the kept transaction statements (or, with `leave`, forgets them unfinalized).
    void forgetControl(bool leave = false);
    // The COMMIT on a server, false too when the server answered it by rolling back.
    bool pgCommit();
    // After a failure with the server's error code `sqlstate` (may be empty): whether the
    // connection is gone, because libpq found it closed or the code says the connection failed
    // (class 08) or the server ended the session (57P01, 57P02, 57P03). When it is, the failure
    // is told as ConnectionLost tells it and a running transaction is doomed.
    bool noteLost(const QString &sqlstate);
    // LastError for a statement that finds no open connection; a connection that was open and
    // has broken since is noted lost.
    void notConnected();
    static LostLog &lostLog();
    // The rows and columns of a query, as OpenRecordset reads them; false with LastError set.
    bool readAll(const QString &sql, const QVariantList &params, QVector<Recordset::FieldInfo> &fields,
                 QList<QVector<QVariant>> &rows);
    // OpenStored's and ReadStored's reading: `fields` set before `row` is handed the first row's
    // values as the engine gives them (which it may take).
    // On a server, with `result`, the whole result goes to it instead, once it has come.
    bool readStored(const QString &sql, const QVariantList &params, QVector<Recordset::FieldInfo> &fields,
                    const std::function<void(QVector<QVariant> &)> &row,
                    const std::function<void(const pg_result *)> &result = {});
    // A checked stored query, prepared as `stmt` on this (SQLite reader) connection from `sql`, run
    // straight through the engine, each row handed over as it comes; false with LastError set.
    bool sqliteReadEach(sqlite3_stmt *stmt, const QString &sql, const QVariantList &params,
                        QVector<Recordset::FieldInfo> &fields, const std::function<void(QVector<QVariant> &)> &row);
    // The connection OpenStored runs its queries on, opened when there is none or it was lost;
    // null with LastError set when it cannot be opened.
    DbTool *storedReader();
    bool openPgReader(DbTool &reader);

    QSqlDatabase mDb;
    QString mConnName;
    // OpenStored's connection; on it (mStoredReader) a SQLite file is opened read-only and
    // limited by StoredQuery::LimitSqlite, which keeps the reason of a refusal in mDenied.
    std::unique_ptr<DbTool> mReader;
    bool mStoredReader = false;
    QString mDenied;
    // On a server, what the stored queries run on it (mStoredReader) are known to give and take.
    StoredQuery::Described mDescribed;
    QString mLastError;
    int mTransDepth = 0;
    // The `then` of a BeginTrans(then) whose BEGIN is not sent yet (null when none waits).
    QString mPendingBegin;
    bool mDoomed = false;
    bool mLost = false;
    // Why the transaction was doomed: refused statements say it.
    QString mDoomReason;
    std::shared_ptr<int> mToken;
    QHash<QString, TableInfo> mTables;
    // SQLite parses a statement (and the triggers it fires) every time it is prepared, which costs
    // more than running it; posting sends the same few statements over and over, so prepared ones
    // are kept per connection, keyed by their text.
    struct KeptStatement {
        std::unique_ptr<QSqlQuery> query;
        qsizetype params = 0;
        int reprepared = 0; // SQLite's count of its own new preparations, as last seen
        bool stale = false; // to be prepared afresh before its next use
        // Its columns as OpenRecordset describes them, and SQLite's count of preparations they
        // were read at (-1: not yet).
        QVector<Recordset::FieldInfo> fields;
        int describedAt = -1;
    };
    static KeptStatement keptStatement(std::unique_ptr<QSqlQuery> query, qsizetype params);
    // A statement's text runs to kilobytes and is looked up on every run: its length and three
    // samples of it tell statements apart, and texts that hash alike are compared whole.
    struct SqlTextHash {
        std::size_t operator()(const QString &sql) const noexcept { return (*this)(QStringView(sql), 0); }
        std::size_t operator()(QStringView sql, std::size_t seed) const noexcept
        {
            constexpr qsizetype kSample = 32;
            if (sql.size() <= 3 * kSample)
                return qHash(sql, seed);
            return qHashMulti(seed, sql.size(), sql.first(kSample), sql.sliced(sql.size() / 2 - kSample / 2, kSample),
                              sql.last(kSample));
        }
    };
    using KeptStatements = std::unordered_map<QString, KeptStatement, SqlTextHash>;
    KeptStatements mStatements;
    // Prepares `sql` and keeps it (making room first); end() when it fails (LastError set).
    KeptStatements::iterator keepNew(const QString &sql, qsizetype params);
    // PostgreSQL statements dropped inside a transaction, freed once it has ended.
    std::vector<std::unique_ptr<QSqlQuery>> mRetired;
    // Statements that Execute keeps prepared on PostgreSQL, by their text: the server's name for
    // each and its number of values. Names of dropped ones wait in mPgRetired until no
    // transaction runs (an aborted one refuses to free them).
    struct PgStatement {
        QByteArray name;
        qsizetype params = 0;
        bool prepared = true; // false: named for a caller that prepares it itself, not yet done
        // The types the server gave its values, once asked (reads convert numbers by them).
        bool described = false;
        std::vector<unsigned> types;
        quint32 runs = 0;
        quint32 renewAt = 16; // prepared afresh at this many runs (see kLastRenewal)
        quint64 lastUse = 0; // mPgUses when it was last looked up
    };
    // Counts a run of `kept`; when it is due to be prepared afresh, gives it a new name, unprepared,
    // and retires the old one. True when it did.
    bool renewIfDue(PgStatement &kept);
    static PgStatement pgStatement(const QByteArray &name, qsizetype params, bool prepared)
    {
        PgStatement kept;
        kept.name = name;
        kept.params = params;
        kept.prepared = prepared;
        return kept;
    }
    quint64 mStatementsRun = 0;
    // A kept statement's text and the kinds of its values; the text is shared, not copied.
    struct PgKey {
        QString sql;
        QByteArray signature;
        bool operator==(const PgKey &other) const { return signature == other.signature && sql == other.sql; }
    };
    struct PgKeyHash {
        std::size_t operator()(const PgKey &key) const noexcept
        {
            return SqlTextHash()(key.sql, qHash(key.signature));
        }
    };
    std::unordered_map<PgKey, PgStatement, PgKeyHash> mPgStatements;
    std::vector<QByteArray> mPgRetired;
    // How the server typed the values of the read-only queries run without a name.
    StoredQuery::Described mPgDescribed;
    quint64 mPgNamed = 0;
    quint64 mPgUses = 0;
    // Makes room for a new kept statement when the cache is full: the least recently used quarter
    // is retired, the rest stay prepared.
    void makePgRoom();
    // Empty row sets by lower-case table name; OpenEmptyRows hands out copies.
    std::unordered_map<QString, std::unique_ptr<Recordset>> mEmptyRows;
    // ADO type numbers of SQLite declared column types, as read once.
    QHash<QByteArray, int> mDeclaredTypes;
};

// A transaction that rolls back unless committed. On SQLite it takes the write lock up front
// (BEGIN IMMEDIATE), so two workstations never both read, then fail to write.
class Transaction
{
public:
    explicit Transaction(DbTool &db);
    // Begins with `then` run first inside it (DbTool::BeginTrans with a statement).
    Transaction(DbTool &db, const QString &then);
    ~Transaction();
    Transaction(const Transaction &) = delete;
    Transaction &operator=(const Transaction &) = delete;

    bool IsActive() const { return mActive; }
    bool Commit();
    // Commits with `last` run first (DbTool::CommitTrans with statements); on false the
    // transaction has rolled back.
    bool Commit(const QList<DbUnprepared::Statement> &last);
    void Rollback();

private:
    DbTool &mDb;
    bool mActive = false;
};
