#include "platform/db/dbtool.h"

#include "platform/db/pg_direct.h"
#include "platform/db/pg_pipeline.h"
#include "platform/db/reader_role.h"
#include "platform/db/recordset.h"
#include "platform/db/server_probe.h"
#include "platform/db/sql_name.h"
#include "platform/db/sql_types.h"
#include "platform/db/sqlite_direct.h"
#include "platform/db/sqlite_wal_gather.h"
#include "platform/db/stored_query.h"
#include "platform/db/stored_row.h"
#include "platform/db/text_collation.h"
#include "platform/db/unprepared.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QHash>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlField>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QSqlResult>
#include <QUuid>

#include <algorithm>
#include <utility>
#include <libpq-fe.h>
#include <sqlite3.h>

namespace {

// SQLite waits this long for another workstation's write lock before giving up.
constexpr int kBusyTimeoutMs = 15000;

// Pages of the write-ahead log between two copies back into the database file (16 MiB of 4 KiB
// pages); see prepareSqlite.
constexpr int kPagesPerCheckpoint = 4000;

sqlite3 *sqliteHandle(QSqlDatabase &db)
{
    const QVariant v = db.driver()->handle();
    if (v.isValid() && qstrcmp(v.typeName(), "sqlite3*") == 0)
        return *static_cast<sqlite3 *const *>(v.constData());
    return nullptr;
}

sqlite3_stmt *sqliteStatement(const QSqlQuery &q)
{
    const QVariant v = q.result() ? q.result()->handle() : QVariant();
    if (v.isValid() && qstrcmp(v.typeName(), "sqlite3_stmt*") == 0)
        return *static_cast<sqlite3_stmt *const *>(v.constData());
    return nullptr;
}

// The values a driver binds when it runs a prepared statement. Qt's positional bindValue formats a
// placeholder name and looks it up for every value; a kept statement that has run once holds one
// slot per value already, so its next values are written into those slots instead.
struct BoundSlots : QSqlResult
{
    static QVariantList &of(const QSqlResult &result)
    {
        return (result.*(&BoundSlots::boundValues))();
    }
};

// Kept prepared statements per connection, of each cache. Past this many, those the driver keeps
// (texts built with literal values among them) are all dropped and the cache starts again; those
// kept by name on a PostgreSQL connection lose their least recently used quarter.
constexpr std::size_t kMaxKeptStatements = 256;

// A kept server statement runs on the plan the server made at its first run, when the tables of a
// new account set may still have been empty; they grow fast in its first bills. It is prepared
// afresh under a new name after PgStatement::renewAt runs, then after four times as many each
// time, up to this many; by then the server's own statistics refresh its plans.
constexpr quint32 kLastRenewal = 4096;

enum class StatementKind { Keep, Transaction, Other };

// Row statements can be kept prepared. Transaction control runs as it is. Anything else (tables,
// views, indexes, pragmas, attaching) may change the schema, so kept statements are dropped first.
StatementKind statementKind(const QString &sql)
{
    int i = 0;
    const int n = int(sql.size());
    while (i < n && (sql.at(i).isSpace() || sql.at(i) == QLatin1Char('(')))
        ++i;
    int j = i;
    while (j < n && sql.at(j).isLetter())
        ++j;
    const QStringView word = QStringView(sql).mid(i, j - i);
    for (const char *k : {"SELECT", "INSERT", "UPDATE", "DELETE", "WITH", "REPLACE", "VALUES"})
        if (word.compare(QLatin1String(k), Qt::CaseInsensitive) == 0)
            return StatementKind::Keep;
    for (const char *k : {"BEGIN", "COMMIT", "END", "ROLLBACK", "SAVEPOINT", "RELEASE"})
        if (word.compare(QLatin1String(k), Qt::CaseInsensitive) == 0)
            return StatementKind::Transaction;
    return StatementKind::Other;
}

// Whether the statement changes tables, views or indexes (PostgreSQL plans again by itself after
// anything else; only a changed result needs a statement prepared afresh).
bool changesSchema(const QString &sql)
{
    const QString head = sql.trimmed().left(8);
    for (const char *k : {"CREATE", "ALTER", "DROP"})
        if (head.startsWith(QLatin1String(k), Qt::CaseInsensitive))
            return true;
    return false;
}

// A select list or RETURNING clause that expands "*" fixes the columns the statement returns when
// it is prepared. After another workstation added a column to the table, PostgreSQL refuses to run
// such a kept statement, and SQLite prepares it again by itself while the driver still holds the
// old column list (and fails on it). These statements are prepared afresh every time.
bool expandsStar(const QString &sql)
{
    const int n = int(sql.size());
    for (int i = 0; i < n; ++i) {
        const QChar c = sql.at(i);
        if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            const int close = int(sql.indexOf(c, i + 1));
            if (close < 0)
                return false;
            i = close;
            continue;
        }
        if (c != QLatin1Char('*'))
            continue;
        int j = i - 1;
        while (j >= 0 && sql.at(j).isSpace())
            --j;
        if (j < 0 || sql.at(j) == QLatin1Char(',') || sql.at(j) == QLatin1Char('.'))
            return true;
        int k = j;
        while (k >= 0 && sql.at(k).isLetter())
            --k;
        const QStringView word = QStringView(sql).mid(k + 1, j - k);
        for (const char *w : {"SELECT", "DISTINCT", "ALL", "RETURNING"})
            if (word.compare(QLatin1String(w), Qt::CaseInsensitive) == 0)
                return true;
    }
    return false;
}

// PostgreSQL's answer to a kept statement whose result no longer fits its table.
bool planInvalidated(const QSqlError &e)
{
    return e.nativeErrorCode() == QLatin1String("0A000");
}

QString errorText(const QSqlError &e)
{
    QString t = e.databaseText().trimmed();
    if (t.isEmpty())
        t = e.text().trimmed();
    return t.isEmpty() ? QStringLiteral("数据库操作失败") : t;
}

// The length of a text type as declared ("VARCHAR(100)", the server's "character varying(100)");
// 0 for a type without one.
int declaredLength(const QString &type)
{
    static const QRegularExpression text(
        QStringLiteral("^\\s*(?:n?varchar|character varying|n?char|character)\\s*\\(\\s*(\\d+)\\s*\\)\\s*$"),
        QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = text.match(type);
    return m.hasMatch() ? m.captured(1).toInt() : 0;
}

// Splits "host:port" / "host,port"; a Unix socket folder (beginning with "/") may carry ":port".
void splitHostPort(const QString &source, QString &host, int &port)
{
    host = source.trimmed();
    port = -1;
    const int sep = std::max(host.lastIndexOf(QLatin1Char(':')), host.lastIndexOf(QLatin1Char(',')));
    if (sep > 0) {
        bool ok = false;
        const int p = host.mid(sep + 1).toInt(&ok);
        if (ok) {
            port = p;
            host.truncate(sep);
        }
    }
}

// The engine's own words for its last error, or a general one when it has none.
QString engineErrorText(sqlite3 *h)
{
    const QString t = QString::fromUtf8(sqlite3_errmsg(h)).trimmed();
    return t.isEmpty() ? QStringLiteral("数据库操作失败") : t;
}

// Steps a bound statement, handing each row's values to `row` until it answers false; `row` may
// take them, as the next row starts from a list of its size again. SQLite's code: SQLITE_DONE
// when every row was handed over or `row` stopped.
int stepRows(sqlite3_stmt *stmt, const std::function<bool(QList<QVariant> &)> &row)
{
    QList<QVariant> values;
    int rc = SQLITE_OK;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        const int n = sqlite3_data_count(stmt);
        values.resize(n);
        for (int i = 0; i < n; ++i)
            values[i] = SqliteDirect::Value(stmt, i);
        if (!row(values))
            return SQLITE_DONE;
    }
    return rc;
}

// Runs a kept write on SQLite by binding and stepping it here rather than through the driver.
// With a value it cannot bind itself the statement is not run and *changes stays -1. Otherwise
// *changes is the number of rows changed, or the return is SQLite's error code with `error` set.
int runDirect(sqlite3_stmt *stmt, const QVariantList &params, qint64 *changes, QString &error)
{
    *changes = -1;
    std::vector<QByteArray> texts;
    int rc = SQLITE_OK;
    if (!SqliteDirect::Bind(stmt, params, texts, &rc))
        return SQLITE_OK;
    if (rc == SQLITE_OK) {
        rc = sqlite3_step(stmt);
        while (rc == SQLITE_ROW)
            rc = sqlite3_step(stmt);
    }
    sqlite3 *h = sqlite3_db_handle(stmt);
    if (rc == SQLITE_DONE) {
        *changes = sqlite3_changes(h);
        rc = SQLITE_OK;
    } else {
        error = engineErrorText(h);
        if (rc == SQLITE_OK)
            rc = SQLITE_ERROR;
    }
    // The texts are bound without a copy: nothing may point at them once they are gone.
    SqliteDirect::Release(stmt);
    return rc;
}

// Brings what the SQLite connection knows of the tables up to date with the database file: a
// statement that reads the schema table finds the schema changed by another connection and
// makes the connection read it again.
void catchUpSchema(sqlite3 *h)
{
    if (!h)
        return;
    sqlite3_stmt *probe = nullptr;
    if (sqlite3_prepare_v3(h, "SELECT 1 FROM sqlite_master WHERE 0", -1, 0, &probe, nullptr) == SQLITE_OK && probe)
        sqlite3_step(probe);
    sqlite3_finalize(probe);
}

} // namespace

DbTool::KeptStatement DbTool::keptStatement(std::unique_ptr<QSqlQuery> query, qsizetype params)
{
    KeptStatement kept;
    kept.query = std::move(query);
    kept.params = params;
    return kept;
}

DbTool::DbTool()
    : mConnName(QStringLiteral("virel-") + QUuid::createUuid().toString(QUuid::WithoutBraces))
    , mToken(std::make_shared<int>(0))
{
}

std::unique_ptr<DbTool> DbTool::SameServer(const DbTool &server, const QString &database)
{
    auto db = std::make_unique<DbTool>();
    db->DBType = PostgreSQL;
    db->Source = server.Source;
    db->User = server.User;
    db->Password = server.Password;
    db->DatabaseName = database;
    return db;
}

namespace {

// "key=value key = 'value with blanks' ..." as libpq reads connection texts; keys in lower case.
QHash<QString, QString> parseConnInfo(const QString &text)
{
    QHash<QString, QString> result;
    int i = 0;
    const int n = int(text.size());
    while (i < n) {
        while (i < n && text.at(i).isSpace())
            ++i;
        const int eq = int(text.indexOf(QLatin1Char('='), i));
        if (eq < 0)
            break;
        const QString key = text.mid(i, eq - i).trimmed().toLower();
        i = eq + 1;
        while (i < n && text.at(i).isSpace())
            ++i;
        QString value;
        if (i < n && text.at(i) == QLatin1Char('\'')) {
            for (++i; i < n && text.at(i) != QLatin1Char('\''); ++i) {
                if (text.at(i) == QLatin1Char('\\') && i + 1 < n)
                    ++i;
                value += text.at(i);
            }
            ++i;
        } else {
            while (i < n && !text.at(i).isSpace())
                value += text.at(i++);
        }
        result.insert(key, value);
    }
    return result;
}

} // namespace

void DbTool::ApplyConnInfo(const QString &text)
{
    const auto info = parseConnInfo(text);
    DBType = PostgreSQL;
    Source = info.value(QStringLiteral("host"));
    if (info.contains(QStringLiteral("port")))
        Source += QLatin1Char(':') + info.value(QStringLiteral("port"));
    DatabaseName = info.value(QStringLiteral("dbname"));
    User = info.value(QStringLiteral("user"));
    Password = info.value(QStringLiteral("password"), qEnvironmentVariable("PGPASSWORD"));
}

DbTool::~DbTool()
{
    Close();
}

bool DbTool::IsOpen() const
{
    return mDb.isValid() && mDb.isOpen();
}

QList<qint64> DbTool::ServerSessions()
{
    QList<qint64> sessions;
    if (DBType != PostgreSQL)
        return sessions;
    for (DbTool *db : {this, mReader.get()}) {
        if (!db || !db->IsOpen())
            continue;
        if (const QVariant pid = db->Scalar(QStringLiteral("SELECT pg_backend_pid()")); pid.isValid())
            sessions << pid.toLongLong();
    }
    return sessions;
}

void DbTool::Close()
{
    mReader.reset();
    // A connection held by a global outlives the application object: at process exit the
    // driver's registry may already be gone, so it is left to the operating system.
    if (!QCoreApplication::instance()) {
        for (auto &kept : mStatements)
            (void)kept.second.query.release(); // its driver may be gone: left to the operating system
        mStatements.clear();
        for (auto &retired : mRetired)
            (void)retired.release();
        mRetired.clear();
        mPgStatements.clear();
        mPgRetired.clear();
        mEmptyRows.clear();
        forgetControl(true);
        mDb = QSqlDatabase();
        return;
    }
    // The server frees a connection's prepared statements when it ends: they are not freed one by
    // one first.
    mPgStatements.clear();
    mPgRetired.clear();
    forgetStatements();
    mRetired.clear();
    forgetControl();
    if (mDb.isValid()) {
        if (mDb.isOpen())
            mDb.close();
        mDb = QSqlDatabase();
        QSqlDatabase::removeDatabase(mConnName);
    }
    mTransDepth = 0;
    mPendingBegin = QString();
    mDoomed = false;
    mDoomReason.clear();
    mLost = false;
    mTables.clear();
    mEmptyRows.clear();
    // Row sets of the old connection must not write through a new one.
    mToken = std::make_shared<int>(0);
}

bool DbTool::Open()
{
    Close();
    mLastError.clear();
    if (DBType == SQLite) {
        if (Source.isEmpty()) {
            mLastError = QStringLiteral("没有指定数据库文件");
            return false;
        }
        if (!CreateIfMissing && !QFileInfo::exists(Source)) {
            mLastError = QStringLiteral("数据库文件不存在：") + Source;
            return false;
        }
        // A commit's log pages reach the file in one write (see SqliteWalGather); without the
        // layer everything works as before, one write a page.
        SqliteWalGather::Install();
        mDb = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), mConnName);
        mDb.setDatabaseName(Source);
        QString options = QStringLiteral("QSQLITE_BUSY_TIMEOUT=%1").arg(kBusyTimeoutMs);
        if (mStoredReader)
            options += QStringLiteral(";QSQLITE_OPEN_READONLY");
        mDb.setConnectOptions(options);
    } else {
        mDb = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), mConnName);
        QString host;
        int port = -1;
        splitHostPort(Source, host, port);
        if (!host.isEmpty())
            mDb.setHostName(host);
        if (port > 0)
            mDb.setPort(port);
        mDb.setDatabaseName(DatabaseName);
        if (!User.isEmpty())
            mDb.setUserName(User);
        if (!Password.isEmpty())
            mDb.setPassword(Password);
        // Dialect::Quote only doubles quotes: a backslash must stay an ordinary character whatever
        // the database or role sets by default. It is set at connection start, before the driver
        // reads the setting to decide how it writes bound texts.
        mDb.setConnectOptions(QStringLiteral("connect_timeout=10;options='-c standard_conforming_strings=on'"));
    }
    if (!mDb.isValid()) {
        mLastError = QStringLiteral("数据库驱动不可用");
        return false;
    }
    if (DBType != SQLite && !waitForServer()) {
        const QString e = mLastError;
        Close();
        mLastError = e;
        return false;
    }
    if (!mDb.open()) {
        mLastError = errorText(mDb.lastError());
        Close();
        mLastError = mLastError.isEmpty() ? QStringLiteral("无法连接数据库") : mLastError;
        return false;
    }
    if (DBType == SQLite) {
        if (!prepareSqlite()) {
            const QString e = mLastError;
            Close();
            mLastError = e;
            return false;
        }
    } else {
        QSqlQuery q(mDb);
        q.exec(QStringLiteral("SET client_min_messages = warning"));
        if (!q.exec(QStringLiteral("SHOW standard_conforming_strings")) || !q.next()
            || q.value(0).toString() != QLatin1String("on")) {
            Close();
            mLastError = QStringLiteral("无法设置 standard_conforming_strings");
            return false;
        }
        q.finish();
    }
    mDb.setNumericalPrecisionPolicy(QSql::LowPrecisionDouble);
    return true;
}

bool DbTool::waitForServer()
{
    const ConnectWait::Waiter &waiter = ConnectWait::CurrentWaiter();
    if (!waiter)
        return true;
    ServerProbe::Target target;
    splitHostPort(Source, target.Host, target.Port);
    target.DatabaseName = DatabaseName;
    target.User = User;
    target.Password = Password;
    ServerProbe probe(target);
    const bool waited = waiter(QStringLiteral("正在连接数据库服务器 ") + target.Host + QStringLiteral(" ……"),
                               [&probe] { return probe.Step() != ServerProbe::State::Connecting; });
    if (!waited) {
        mLastError = QStringLiteral("已取消连接数据库服务器");
        return false;
    }
    if (probe.Current() != ServerProbe::State::Reached) {
        mLastError = probe.Error().isEmpty() ? QStringLiteral("无法连接数据库") : probe.Error();
        return false;
    }
    return true;
}

bool DbTool::prepareSqlite()
{
    sqlite3 *h = sqliteHandle(mDb);
    if (!h) {
        mLastError = QStringLiteral("无法取得数据库句柄");
        return false;
    }
    if (!TextCollation::RegisterSqlite(h)) {
        mLastError = QStringLiteral("无法注册排序规则");
        return false;
    }
    QSqlQuery q(mDb);
    // A file that is not a database fails here, not on first use. A read-only connection leaves
    // the journal to the connections that write.
    if (!q.exec(mStoredReader ? QStringLiteral("SELECT count(*) FROM sqlite_master") : QStringLiteral("PRAGMA journal_mode=WAL"))) {
        mLastError = errorText(q.lastError());
        return false;
    }
    if (!mStoredReader) {
        q.exec(QStringLiteral("PRAGMA synchronous=NORMAL"));
        // The log is copied back into the file every this many pages (the default is 1,000). A
        // save changes some tens of pages, mostly the same stock rows, index pages and last line
        // pages as the saves before it: copied back less often, each such page is written to the
        // file once for many saves, and the file is synced a few times instead of every few saves.
        q.exec(QStringLiteral("PRAGMA wal_autocheckpoint=%1").arg(kPagesPerCheckpoint));
    }
    // Sorting and grouping scratch space goes to temporary files (which the system caches), so
    // that a GROUP BY over a million stock lines does not hold its sorted runs in memory.
    q.exec(QStringLiteral("PRAGMA temp_store=FILE"));
    q.finish();
    if (mStoredReader && !StoredQuery::LimitSqlite(h, &mDenied)) {
        mLastError = QStringLiteral("无法限制只读查询连接");
        return false;
    }
    return true;
}

QString DbTool::ConnectString() const
{
    if (DBType == SQLite)
        return QStringLiteral("Provider=SQLite;Data Source=%1").arg(Source);
    return QStringLiteral("Provider=PostgreSQL;Server=%1;Database=%2;User ID=%3")
        .arg(Source, DatabaseName, User);
}

bool DbTool::exec(QSqlQuery &q, const QString &sql, const QVariantList &params)
{
    mLastError.clear();
    if (!IsOpen()) {
        notConnected();
        return false;
    }
    if (!SendPendingBegin())
        return false;
    // The driver makes room for a statement's columns before SQLite first steps it, by the count
    // the connection knew at the preparation. When another connection has added columns to a
    // table since, SQLite prepares a statement reading all of them again at that step, with more
    // columns than there is room for, and the driver writes past its row. The connection learns
    // the table as it now is before such a statement is prepared.
    if (DBType == SQLite && expandsStar(sql))
        catchUpSchema(sqliteHandle(mDb));
    bool ok;
    if (params.isEmpty()) {
        ok = q.exec(sql);
    } else {
        ok = q.prepare(sql);
        if (ok) {
            for (const QVariant &p : params)
                q.addBindValue(SqlTypes::BindValue(p));
            ok = q.exec();
        }
    }
    if (!ok) {
        mLastError = errorText(q.lastError());
        noteLost(q.lastError().nativeErrorCode());
    }
    return ok;
}

QString DbTool::LostConnectionText()
{
    return QStringLiteral("数据库连接已断开，请检查服务器后重试！");
}

QString DbTool::TooManyValuesText(qsizetype given, int most)
{
    return QStringLiteral("语句的值太多（%1 个），数据库一条语句最多接受 %2 个").arg(given).arg(most);
}

QString DbTool::AbortedCommitText()
{
    return QStringLiteral("事务已回滚：事务中有语句执行失败，所做的修改没有保存");
}

void DbTool::notConnected()
{
    mLastError = QStringLiteral("数据库没有连接");
    // A connection that was open and has broken since, unnoticed, is a lost one: it is told so,
    // and the next statement after the transaction connects afresh.
    noteLost({});
}

bool DbTool::noteLost(const QString &sqlstate)
{
    if (DBType != PostgreSQL)
        return false;
    bool lost = sqlstate.startsWith(QLatin1String("08")) || sqlstate == QLatin1String("57P01")
                || sqlstate == QLatin1String("57P02") || sqlstate == QLatin1String("57P03");
    if (!lost) {
        // The driver counts a connection whose session has gone as closed, and its error may
        // carry no state at all: libpq's own status tells. An error without a state is libpq's
        // own, not the server's; when it came because the server closed the connection (it
        // crashed, or ended the session while the statement was being sent), the status may
        // still say "open" until the end of the connection has been read, which is read here.
        auto *conn = static_cast<PGconn *>(DbUnprepared::PgHandle(*this));
        if (conn && sqlstate.isEmpty() && PQstatus(conn) == CONNECTION_OK && PQtransactionStatus(conn) != PQTRANS_ACTIVE)
            PQconsumeInput(conn);
        lost = conn && PQstatus(conn) == CONNECTION_BAD;
    }
    if (!lost)
        return false;
    // The server's or libpq's own words go to the error log, the user is told in the program's.
    if (!mLost && !mLastError.isEmpty() && mLastError != LostConnectionText() && lostLog())
        lostLog()(*this, mLastError);
    mLost = true;
    mLastError = LostConnectionText();
    // The server has ended the transaction with the session: nothing of it may go on, and the
    // first statement after it would otherwise run on a new session in autocommit.
    if (mTransDepth > 0 && !mDoomed) {
        mDoomed = true;
        mDoomReason = mLastError;
    }
    return true;
}

void DbTool::SetLastError(const QString &text)
{
    SetLastError(text, {});
}

void DbTool::SetLastError(const QString &text, const QString &sqlstate)
{
    mLastError = text;
    if (!text.isEmpty())
        noteLost(sqlstate);
}

DbTool::LostLog &DbTool::lostLog()
{
    static LostLog log;
    return log;
}

void DbTool::SetLostLog(LostLog log)
{
    lostLog() = std::move(log);
}

bool DbTool::ReconnectIfLost()
{
    // A connection that broke without a statement noticing (the failure came some other way) is
    // as lost as one a statement found gone.
    if (!mLost && DBType == PostgreSQL && mDb.isValid()) {
        const auto *conn = static_cast<const PGconn *>(DbUnprepared::PgHandle(*this));
        if (conn && PQstatus(conn) == CONNECTION_BAD)
            noteLost({});
    }
    // Inside a transaction the lost one is doomed and refuses every statement until it has ended.
    if (!mLost || mTransDepth > 0)
        return true;
    // Opening afresh forgets what was kept for the old session, its prepared statements first;
    // row sets read on it no longer write back.
    if (!Open()) {
        mLost = true;
        mLastError = LostConnectionText();
        return false;
    }
    return true;
}

void DbTool::forgetDriverStatements()
{
    // A PostgreSQL statement is freed by a statement of its own, which an aborted transaction
    // refuses: inside a transaction they are freed after it.
    if (DBType == PostgreSQL && mTransDepth > 0) {
        for (auto &kept : mStatements)
            mRetired.push_back(std::move(kept.second.query));
    }
    mStatements.clear();
}

void DbTool::forgetStatements()
{
    forgetDriverStatements();
    for (auto &kept : mPgStatements)
        mPgRetired.push_back(kept.second.name);
    mPgStatements.clear();
    if (mTransDepth == 0)
        releasePgRetired();
}

void DbTool::releasePgRetired()
{
    if (mPgRetired.empty())
        return;
    std::vector<QByteArray> names;
    names.swap(mPgRetired);
    auto *conn = static_cast<PGconn *>(DbUnprepared::PgConnection(*this));
    if (!conn)
        return; // a closed connection has freed them
    for (const QByteArray &name : names)
        PQclear(PQexec(conn, QByteArray("DEALLOCATE " + name).constData()));
}

QString DbTool::pgFail(void *conn, const void *result)
{
    const auto *r = static_cast<const PGresult *>(result);
    const char *code = r ? PQresultErrorField(r, PG_DIAG_SQLSTATE) : nullptr;
    // The answer's own words: of commands sent together, the connection's may be another's.
    const char *said = r ? PQresultErrorMessage(r) : "";
    QString text = QString::fromUtf8(*said ? said : PQerrorMessage(static_cast<PGconn *>(conn)));
    if (r)
        text += QLatin1Char('(') + QString::fromLatin1(code ? code : "") + QLatin1Char(')');
    mLastError = text.trimmed();
    if (mLastError.isEmpty())
        mLastError = QStringLiteral("语句执行失败");
    const QString sqlstate = QString::fromLatin1(code ? code : "");
    noteLost(sqlstate);
    return sqlstate;
}

QByteArray DbTool::PgStatementName(const QString &sql, const QByteArray &signature, bool *prepared)
{
    const PgKey key{sql, signature};
    auto it = mPgStatements.find(key);
    if (it == mPgStatements.end()) {
        makePgRoom();
        const QByteArray name = "virel_" + QByteArray::number(++mPgNamed);
        it = mPgStatements.emplace(key, pgStatement(name, signature.size(), false)).first;
    } else {
        renewIfDue(it->second);
    }
    it->second.lastUse = ++mPgUses;
    *prepared = it->second.prepared;
    return it->second.name;
}

void DbTool::makePgRoom()
{
    if (mPgStatements.size() < kMaxKeptStatements)
        return;
    // A workstation cycles through more texts than the cache holds (bills of every size and
    // kind): dropping them all would prepare the ones in steady use again too. A retired name is
    // freed only once no transaction runs, after any batch that still uses it.
    std::vector<quint64> uses;
    uses.reserve(mPgStatements.size());
    for (const auto &kept : mPgStatements)
        uses.push_back(kept.second.lastUse);
    // Each lookup stamps its statement with a number of its own, so exactly a quarter lies below.
    const auto cut = uses.begin() + std::ptrdiff_t(uses.size() / 4);
    std::nth_element(uses.begin(), cut, uses.end());
    const quint64 kept = *cut;
    for (auto it = mPgStatements.begin(); it != mPgStatements.end();) {
        if (it->second.lastUse < kept) {
            mPgRetired.push_back(it->second.name);
            it = mPgStatements.erase(it);
        } else {
            ++it;
        }
    }
}

bool DbTool::renewIfDue(PgStatement &kept)
{
    // One not yet prepared (its preparation may be on its way in this very batch) keeps its name:
    // renamed now, the name being prepared would be neither kept nor freed.
    if (++kept.runs < kept.renewAt || kept.renewAt > kLastRenewal || !kept.prepared)
        return false;
    kept.renewAt *= 4;
    mPgRetired.push_back(kept.name);
    kept.name = "virel_" + QByteArray::number(++mPgNamed);
    kept.prepared = false;
    kept.described = false;
    kept.types.clear();
    return true;
}

void DbTool::PgStatementPrepared(const QString &sql, const QByteArray &signature, const QByteArray &name)
{
    const auto it = mPgStatements.find(PgKey{sql, signature});
    if (it != mPgStatements.end() && it->second.name == name)
        it->second.prepared = true;
}

DbTool::PgStatement *DbTool::pgPrepared(void *connection, const QString &sql, const QByteArray &signature,
                                        const unsigned *types)
{
    auto *conn = static_cast<PGconn *>(connection);
    const PgKey key{sql, signature};
    auto it = mPgStatements.find(key);
    if (it != mPgStatements.end() && it->second.prepared && !renewIfDue(it->second)) {
        it->second.lastUse = ++mPgUses;
        return &it->second;
    }
    // Room is made only for a new statement, so `it`, used only for a kept one, stays valid.
    const bool isNew = it == mPgStatements.end();
    if (isNew)
        makePgRoom();
    const QByteArray name = isNew ? "virel_" + QByteArray::number(++mPgNamed) : it->second.name;
    const std::unique_ptr<PGresult, decltype(&PQclear)> prepared(
        PQprepare(conn, name.constData(), DbUnprepared::NumberedPlaceholders(sql).constData(), int(signature.size()),
                  types),
        &PQclear);
    if (!prepared || PQresultStatus(prepared.get()) != PGRES_COMMAND_OK) {
        pgFail(conn, prepared.get());
        return nullptr;
    }
    PgStatement made = pgStatement(name, signature.size(), true);
    if (!isNew) {
        made.runs = it->second.runs;
        made.renewAt = it->second.renewAt;
    }
    made.lastUse = ++mPgUses;
    return &mPgStatements.insert_or_assign(key, std::move(made)).first->second;
}

DbTool::Direct DbTool::pgRead(const QString &sql, const QVariantList &params,
                              const std::function<bool(QList<QVariant> &)> &row,
                              QVector<Recordset::FieldInfo> *fields, bool retried)
{
    if (DBType != PostgreSQL || mDoomed || !IsOpen())
        return Direct::Declined;
    bool forget = false;
    if (!keepsStatement(sql, params, &forget))
        return Direct::Declined;
    auto *conn = static_cast<PGconn *>(DbUnprepared::PgConnection(*this));
    if (!conn)
        return Direct::Declined;
    if (!SendPendingBegin())
        return Direct::Failed;
    mLastError.clear();
    if (mTransDepth == 0) {
        mRetired.clear();
        releasePgRetired();
    }
    using Result = std::unique_ptr<PGresult, decltype(&PQclear)>;
    // Prepared from the text alone, as the driver prepares it: the server types every value by
    // where it stands.
    PgStatement *found = pgPrepared(conn, sql, QByteArray(params.size(), 'u'), nullptr);
    if (!found)
        return Direct::Failed;
    PgStatement &kept = *found;
    if (!kept.described) {
        const Result described(PQdescribePrepared(conn, kept.name.constData()), &PQclear);
        if (!described || PQresultStatus(described.get()) != PGRES_COMMAND_OK) {
            pgFail(conn, described.get());
            return Direct::Failed;
        }
        kept.types.resize(std::size_t(PQnparams(described.get())));
        for (std::size_t i = 0; i < kept.types.size(); ++i)
            kept.types[i] = PQparamtype(described.get(), int(i));
        kept.described = true;
    }
    const DbUnprepared::PgValues values(params, kept.types);
    const Result result(PQexecPrepared(conn, kept.name.constData(), int(params.size()), values.values.data(),
                                       values.lengths.data(), values.formats.data(), 0),
                        &PQclear);
    const ExecStatusType status = result ? PQresultStatus(result.get()) : PGRES_FATAL_ERROR;
    if (status != PGRES_TUPLES_OK && status != PGRES_COMMAND_OK) {
        if (pgFail(conn, result.get()) == QLatin1String("0A000")) {
            // Another workstation changed a table under the kept statements: all are prepared
            // afresh. Outside a transaction the statement simply runs again; inside one the
            // transaction has failed and the caller's next attempt succeeds.
            forgetStatements();
            if (mTransDepth == 0 && !retried)
                return pgRead(sql, params, row, fields, true);
        }
        return Direct::Failed;
    }
    const PGresult *r = result.get();
    const int n = status == PGRES_TUPLES_OK ? PQnfields(r) : 0;
    if (fields)
        *fields = status == PGRES_TUPLES_OK ? PgDirect::Fields(r) : QVector<Recordset::FieldInfo>();
    QList<QVariant> values_;
    const int rows = status == PGRES_TUPLES_OK ? PQntuples(r) : 0;
    for (int at = 0; at < rows; ++at) {
        values_.resize(n);
        for (int i = 0; i < n; ++i)
            values_[i] = PgDirect::Value(r, at, i);
        if (!row(values_))
            break;
    }
    return Direct::Done;
}

bool DbTool::pgExecute(const QString &sql, const QVariantList &params, qint64 *rowsAffected, bool retried)
{
    mLastError.clear();
    auto *conn = static_cast<PGconn *>(DbUnprepared::PgConnection(*this));
    if (!conn) {
        notConnected();
        return false;
    }
    if (!SendPendingBegin())
        return false;
    if (mTransDepth == 0) {
        mRetired.clear();
        releasePgRetired();
    }
    const auto fail = [this, conn](PGresult *result) { return pgFail(conn, result); };
    // Numbers go typed as the driver's literals of them were, so one text is kept once per kind
    // of values it is given.
    const DbUnprepared::PgValues values(params, true);
    const PgStatement *kept = pgPrepared(conn, sql, values.signature, values.types.data());
    if (!kept)
        return false;
    const std::unique_ptr<PGresult, decltype(&PQclear)> result(
        PQexecPrepared(conn, kept->name.constData(), int(params.size()), values.values.data(),
                       values.lengths.data(), values.formats.data(), 0),
        &PQclear);
    const ExecStatusType status = result ? PQresultStatus(result.get()) : PGRES_FATAL_ERROR;
    if (status == PGRES_COMMAND_OK || status == PGRES_TUPLES_OK) {
        if (rowsAffected) {
            const char *n = PQcmdTuples(result.get());
            *rowsAffected = n ? QByteArray(n).toLongLong() : 0;
        }
        return true;
    }
    if (fail(result.get()) == QLatin1String("0A000")) {
        // Another workstation changed a table under the kept statements: all are prepared
        // afresh. Outside a transaction the statement simply runs again; inside one the
        // transaction has failed and the caller's next attempt succeeds.
        forgetStatements();
        if (mTransDepth == 0 && !retried)
            return pgExecute(sql, params, rowsAffected, true);
    }
    return false;
}

bool DbTool::keepsStatement(const QString &sql, const QVariantList &params, bool *forget) const
{
    *forget = false;
    const StatementKind kind = statementKind(sql);
    if (DBType == SQLite) {
        *forget = kind == StatementKind::Other;
        return kind == StatementKind::Keep && !expandsStar(sql);
    }
    // On PostgreSQL a statement without values costs one round trip as it is; one with values
    // is prepared once and then costs one round trip each time instead of three.
    *forget = kind == StatementKind::Other && changesSchema(sql);
    return kind == StatementKind::Keep && !params.isEmpty() && !expandsStar(sql);
}

DbTool::KeptStatements::iterator DbTool::keepNew(const QString &sql, qsizetype params)
{
    // Only the driver's cache is full: the statements kept by name make room by themselves.
    if (mStatements.size() >= kMaxKeptStatements)
        forgetDriverStatements();
    auto q = std::make_unique<QSqlQuery>(mDb);
    q->setForwardOnly(true);
    if (!q->prepare(sql)) {
        mLastError = errorText(q->lastError());
        return mStatements.end();
    }
    return mStatements.emplace(sql, keptStatement(std::move(q), params)).first;
}

QSqlQuery *DbTool::run(QSqlQuery &own, const QString &sql, const QVariantList &params, bool retried)
{
    if (mDoomed) {
        mLastError = QStringLiteral("事务已回滚，语句没有执行");
        if (!mDoomReason.isEmpty())
            mLastError += QStringLiteral("：") + mDoomReason;
        return nullptr;
    }
    if (!SendPendingBegin())
        return nullptr;
    if (mTransDepth == 0) {
        mRetired.clear();
        releasePgRetired();
    }
    // A statement kept before is known to be one to keep: its text is not classified again. A
    // different number of values than last time prepares afresh, so the driver checks the count.
    auto it = mStatements.find(sql);
    if (it != mStatements.end() && (it->second.params != params.size() || it->second.stale)) {
        mStatements.erase(it);
        it = mStatements.end();
    }
    bool forget = false;
    if (it == mStatements.end() && (!keepsStatement(sql, params, &forget) || !IsOpen())) {
        if (forget)
            forgetStatements();
        // A table this connection changes is learnt afresh.
        if (changesSchema(sql)) {
            mTables.clear();
            mEmptyRows.clear();
        }
        return exec(own, sql, params) ? &own : nullptr;
    }
    mLastError.clear();
    if (it == mStatements.end()) {
        it = keepNew(sql, params.size());
        if (it == mStatements.end())
            return nullptr;
    }
    QSqlQuery &q = *it->second.query;
    QVariantList &bound = BoundSlots::of(*q.result());
    if (bound.size() == params.size()) {
        for (int i = 0; i < params.size(); ++i)
            bound[i] = SqlTypes::BindValue(params.at(i));
    } else {
        for (int i = 0; i < params.size(); ++i)
            q.bindValue(i, SqlTypes::BindValue(params.at(i)));
    }
    if (!q.exec()) {
        const QSqlError error = q.lastError();
        mLastError = errorText(error);
        if (noteLost(error.nativeErrorCode()))
            return nullptr;
        if (DBType == SQLite) {
            mStatements.erase(it);
        } else if (planInvalidated(error)) {
            // Another workstation changed a table under the kept statements: all are prepared
            // afresh. Outside a transaction the statement simply runs again; inside one the
            // transaction has failed and the caller's next attempt succeeds.
            forgetStatements();
            if (mTransDepth == 0 && !retried)
                return run(own, sql, params, true);
        }
        return nullptr;
    }
    // SQLite prepares a kept statement again by itself when another connection changed the schema,
    // but the driver goes on describing the columns it had before: a read runs again on a statement
    // prepared afresh; a write has been done and its statement is prepared afresh next time.
    if (sqlite3_stmt *stmt = DBType == SQLite ? sqliteStatement(q) : nullptr) {
        const int reprepared = sqlite3_stmt_status(stmt, SQLITE_STMTSTATUS_REPREPARE, 0);
        if (reprepared != it->second.reprepared) {
            if (sqlite3_stmt_readonly(stmt) && !retried) {
                q.finish();
                mStatements.erase(it);
                return run(own, sql, params, true);
            }
            it->second.stale = true;
        }
    }
    return &q;
}

bool DbTool::Execute(const QString &sql, const QVariantList &params, qint64 *rowsAffected)
{
    ++mStatementsRun;
    if (!ReconnectIfLost())
        return false;
    // A write kept prepared on SQLite runs without the driver once the driver has prepared it.
    if (DBType == SQLite && !mDoomed && IsOpen()) {
        const auto it = mStatements.find(sql);
        sqlite3_stmt *stmt = it != mStatements.end() && !it->second.stale && it->second.params == params.size()
                                 ? sqliteStatement(*it->second.query) : nullptr;
        if (stmt && !sqlite3_stmt_readonly(stmt)) {
            mLastError.clear();
            qint64 changes = -1;
            QString error;
            if (runDirect(stmt, params, &changes, error) != SQLITE_OK) {
                mLastError = error;
                mStatements.erase(it);
                return false;
            }
            if (changes >= 0) {
                // Prepared again by SQLite after a schema change: prepared afresh next time.
                if (sqlite3_stmt_status(stmt, SQLITE_STMTSTATUS_REPREPARE, 0) != it->second.reprepared)
                    it->second.stale = true;
                if (rowsAffected)
                    *rowsAffected = changes;
                return true;
            }
        }
    }
    bool forget = false;
    if (DBType == PostgreSQL && !mDoomed && IsOpen() && keepsStatement(sql, params, &forget))
        return pgExecute(sql, params, rowsAffected);
    QSqlQuery own(mDb);
    QSqlQuery *q = run(own, sql, params);
    if (!q)
        return false;
    if (rowsAffected)
        *rowsAffected = q->numRowsAffected();
    q->finish();
    return true;
}

QVariant DbTool::Scalar(const QString &sql, const QVariantList &params)
{
    ++mStatementsRun;
    if (!ReconnectIfLost())
        return {};
    QVariant first;
    switch (readKept(sql, params, [&first](QList<QVariant> &row) {
        if (!row.isEmpty())
            first = std::move(row[0]);
        return false;
    })) {
    case Direct::Done:
        return first;
    case Direct::Failed:
        return {};
    case Direct::Declined:
        break;
    }
    QSqlQuery own(mDb);
    own.setForwardOnly(true);
    QSqlQuery *q = run(own, sql, params);
    if (!q)
        return {};
    QVariant v;
    if (q->next())
        v = q->value(0);
    q->finish();
    return v;
}

std::unique_ptr<Recordset> DbTool::OpenReadOnly(const QString &sql, const QVariantList &params)
{
    if (!ReconnectIfLost())
        return nullptr;
    mLastError.clear();
    if (!IsOpen()) {
        notConnected();
        return nullptr;
    }
    // The server's protocol numbers the values of a statement with 16 bits: a read with more is
    // refused before anything is sent, which would otherwise leave the connection unusable.
    const bool sqlite = DBType == SQLite;
    if (!sqlite && params.size() > MaxBoundValues()) {
        mLastError = TooManyValuesText(params.size(), MaxBoundValues());
        return nullptr;
    }
    if (!SendPendingBegin())
        return nullptr;
    const bool nested = mTransDepth > 0;
    if (!sqlite && !mDoomed && statementKind(sql) == StatementKind::Keep) {
        if (auto *conn = static_cast<PGconn *>(DbUnprepared::PgConnection(*this))) {
            ++mStatementsRun;
            QVector<Recordset::FieldInfo> fields;
            QList<QVector<QVariant>> rows;
            if (!pgReadOnly(conn, sql, params, fields, rows))
                return nullptr;
            return makeRecordset(sql, std::move(fields), std::move(rows));
        }
    }
    QStringList before, after;
    if (sqlite) {
        before << QStringLiteral("PRAGMA query_only = 1");
        after << QStringLiteral("PRAGMA query_only = 0");
    } else if (nested) {
        // Rolling back to the savepoint also ends the read-only setting.
        before << QStringLiteral("SAVEPOINT virel_read_only")
               << QStringLiteral("SET LOCAL transaction_read_only = on");
        after << QStringLiteral("ROLLBACK TO SAVEPOINT virel_read_only")
              << QStringLiteral("RELEASE SAVEPOINT virel_read_only");
    } else {
        before << QStringLiteral("BEGIN READ ONLY");
        after << QStringLiteral("ROLLBACK");
    }
    QSqlQuery guard(mDb);
    const auto runAll = [this, &guard](const QStringList &statements) {
        for (const QString &statement : statements)
            if (!guard.exec(statement))
                return noteLost(guard.lastError().nativeErrorCode()) ? LostConnectionText() : errorText(guard.lastError());
        return QString();
    };
    if (const QString e = runAll(before); !e.isEmpty()) {
        runAll(after);
        mLastError = e;
        return nullptr;
    }
    auto rs = OpenRecordset(sql, params);
    const QString e = mLastError;
    const QString closing = runAll(after);
    mLastError = e.isEmpty() ? closing : e;
    return mLastError.isEmpty() ? std::move(rs) : nullptr;
}

bool DbTool::pgReadOnly(void *connection, const QString &sql, const QVariantList &params,
                        QVector<Recordset::FieldInfo> &fields, QList<QVector<QVariant>> &rows, bool retried)
{
    auto *conn = static_cast<PGconn *>(connection);
    const bool nested = mTransDepth > 0;
    // Rolling back to the savepoint also ends the read-only setting.
    const std::vector<const char *> opening = nested
        ? std::vector<const char *>{"SAVEPOINT virel_read_only", "SET LOCAL transaction_read_only = on"}
        : std::vector<const char *>{"BEGIN READ ONLY"};
    const std::vector<const char *> closing = nested
        ? std::vector<const char *>{"ROLLBACK TO SAVEPOINT virel_read_only", "RELEASE SAVEPOINT virel_read_only"}
        : std::vector<const char *>{"ROLLBACK"};
    if (!nested) {
        // Freed outside the read's transaction, which may fail.
        mRetired.clear();
        releasePgRetired();
    }
    const auto sendAll = [conn](const std::vector<const char *> &statements) {
        for (const char *statement : statements)
            if (PQsendQueryParams(conn, statement, 0, nullptr, nullptr, nullptr, nullptr, 0) != 1)
                return false;
        return true;
    };
    // How the query runs: kept prepared under a name, as pgRead keeps it (values it types by
    // where they stand); without values as it is; otherwise prepared afresh without a name, as
    // a text whose columns "*" names must be, its values typed as the server last typed them.
    bool forget = false;
    const bool keep = keepsStatement(sql, params, &forget);
    const QByteArray signature(params.size(), 'u');
    const PgKey key{sql, signature};
    PgStatement *kept = nullptr;
    if (keep) {
        const auto it = mPgStatements.find(key);
        if (it != mPgStatements.end() && it->second.prepared && !renewIfDue(it->second)) {
            it->second.lastUse = ++mPgUses;
            if (it->second.described)
                kept = &it->second;
        }
    }
    const auto knownTypes = !keep && !params.isEmpty() ? mPgDescribed.constFind(sql) : mPgDescribed.constEnd();
    const bool typesKnown = params.isEmpty() || kept
                            || (knownTypes != mPgDescribed.constEnd() && knownTypes->size() == std::size_t(params.size()));
    const QByteArray text = params.isEmpty() ? sql.toUtf8() : DbUnprepared::NumberedPlaceholders(sql);
    QByteArray name; // the kept statement's, "" for one without a name
    std::vector<unsigned> types = kept ? kept->types : typesKnown && !params.isEmpty() ? *knownTypes : std::vector<unsigned>();
    std::vector<PgPipeline::Result> results;
    // The answers up to the query's own are those of the opening statements and, for a query
    // prepared here, of its preparation and description: the failure among them, if any.
    const auto failedBefore = [&](std::size_t queryAt) -> const PGresult * {
        for (std::size_t i = 0; i < queryAt; ++i) {
            const ExecStatusType status = PQresultStatus(results[i].get());
            if (status != PGRES_COMMAND_OK)
                return results[i].get() ? results[i].get() : reinterpret_cast<const PGresult *>(-1);
        }
        return nullptr;
    };
    // After a failure the transaction or savepoint is ended as the driver ends it; the failure
    // is what is told.
    const auto fail = [&](const PGresult *failed) {
        if (failed == reinterpret_cast<const PGresult *>(-1))
            failed = nullptr;
        const QString state = pgFail(conn, failed);
        const QString said = mLastError;
        if (!mLost) {
            QSqlQuery guard(mDb);
            for (const char *statement : closing)
                if (!guard.exec(QString::fromLatin1(statement)))
                    break;
        }
        mLastError = said;
        return state;
    };
    bool prepareHere = !kept && !params.isEmpty();
    if (!typesKnown) {
        // Begun and prepared first, to learn how the server types the values.
        // A kept statement the server has already (sent with others) is only described.
        const auto it = keep ? mPgStatements.find(key) : mPgStatements.end();
        const bool parse = it == mPgStatements.end() || !it->second.prepared;
        if (it != mPgStatements.end()) {
            name = it->second.name;
        } else if (keep) {
            makePgRoom();
            name = "virel_" + QByteArray::number(++mPgNamed);
        }
        const bool ok = PgPipeline::Run(conn, int(opening.size()) + (parse ? 2 : 1), [&] {
            return sendAll(opening) && (!parse || PQsendPrepare(conn, name.constData(), text.constData(), 0, nullptr) == 1)
                   && PQsendDescribePrepared(conn, name.constData()) == 1;
        }, results);
        if (const PGresult *failed = ok ? failedBefore(results.size()) : reinterpret_cast<const PGresult *>(-1)) {
            fail(failed);
            return false;
        }
        const PGresult *description = results.back().get();
        types.resize(std::size_t(PQnparams(description)));
        for (std::size_t i = 0; i < types.size(); ++i)
            types[i] = PQparamtype(description, int(i));
        if (keep) {
            PgStatement made = pgStatement(name, params.size(), true);
            if (const auto it = mPgStatements.find(key); it != mPgStatements.end()) {
                made.runs = it->second.runs;
                made.renewAt = it->second.renewAt;
            }
            made.lastUse = ++mPgUses;
            made.described = true;
            made.types = types;
            kept = &mPgStatements.insert_or_assign(key, std::move(made)).first->second;
        } else {
            if (mPgDescribed.size() >= qsizetype(kMaxKeptStatements))
                mPgDescribed.clear();
            mPgDescribed.insert(sql, types);
        }
        prepareHere = false;
    }
    if (kept)
        name = kept->name;
    const DbUnprepared::PgValues values(params, types);
    // The opening statements are sent with the query unless they went ahead with its preparation.
    const bool opened = !results.empty();
    const std::size_t before = (opened ? 0 : opening.size()) + (prepareHere ? 2 : 0);
    const bool ok = PgPipeline::Run(conn, int(before + 1 + closing.size()), [&] {
        if (!opened && !sendAll(opening))
            return false;
        if (prepareHere
            && (PQsendPrepare(conn, "", text.constData(), 0, nullptr) != 1 || PQsendDescribePrepared(conn, "") != 1))
            return false;
        const bool sent = params.isEmpty() && !kept
            ? PQsendQueryParams(conn, text.constData(), 0, nullptr, nullptr, nullptr, nullptr, 0) == 1
            : PQsendQueryPrepared(conn, name.constData(), int(params.size()), values.values.data(), values.lengths.data(),
                                  values.formats.data(), 0) == 1;
        return sent && sendAll(closing);
    }, results);
    if (!ok) {
        fail(reinterpret_cast<const PGresult *>(-1));
        return false;
    }
    if (const PGresult *failed = failedBefore(before)) {
        fail(failed);
        return false;
    }
    if (prepareHere) {
        // Prepared without a name as the server types its values now: should that differ from
        // what they were written for, what it gave is put aside and the query runs afresh.
        const PGresult *description = results[before - 1].get();
        std::vector<unsigned> now(std::size_t(PQnparams(description)));
        for (std::size_t i = 0; i < now.size(); ++i)
            now[i] = PQparamtype(description, int(i));
        if (now != types) {
            mPgDescribed.remove(sql);
            // Ended here only when the query failed and its ending was skipped: a savepoint
            // already released cannot be rolled back to, and trying would abort the transaction.
            if (PQresultStatus(results[before + 1].get()) != PGRES_COMMAND_OK) {
                QSqlQuery guard(mDb);
                for (const char *statement : closing)
                    if (!guard.exec(QString::fromLatin1(statement)))
                        break;
            }
            return pgReadOnly(conn, sql, params, fields, rows, retried); // prepared first this time
        }
    }
    const PGresult *r = results[before].get();
    const ExecStatusType status = PQresultStatus(r);
    if (status != PGRES_TUPLES_OK && status != PGRES_COMMAND_OK) {
        if (fail(r) == QLatin1String("0A000") && kept) {
            // Another workstation changed a table under the kept statements: all are prepared
            // afresh. Outside a transaction the query simply runs again; inside one the caller's
            // next attempt succeeds.
            forgetStatements();
            if (!nested && !retried) {
                mLastError.clear();
                return pgReadOnly(conn, sql, params, fields, rows, true);
            }
        }
        return false;
    }
    for (std::size_t i = before + 1; i < results.size(); ++i) {
        if (PQresultStatus(results[i].get()) != PGRES_COMMAND_OK) {
            pgFail(conn, results[i].get());
            return false;
        }
    }
    const int n = status == PGRES_TUPLES_OK ? PQnfields(r) : 0;
    if (n == 0) {
        mLastError = QStringLiteral("语句没有返回记录集");
        return false;
    }
    fields = PgDirect::Fields(r);
    const int count = PQntuples(r);
    rows.reserve(count);
    for (int at = 0; at < count; ++at) {
        QVector<QVariant> values_(n);
        for (int i = 0; i < n; ++i)
            values_[i] = PgDirect::Value(r, at, i);
        rows.append(std::move(values_));
    }
    mLastError.clear();
    return true;
}

QSqlQuery *DbTool::runSelect(QSqlQuery &own, const QString &sql, const QVariantList &params)
{
    own.setForwardOnly(true);
    QSqlQuery *q = run(own, sql, params);
    if (q && !q->isSelect()) {
        q->finish();
        mLastError = QStringLiteral("语句没有返回记录集");
        return nullptr;
    }
    return q;
}

bool DbTool::ReadRows(const QString &sql, const QVariantList &params, const std::function<bool(const QSqlQuery &)> &row)
{
    ++mStatementsRun;
    if (!ReconnectIfLost())
        return false;
    QSqlQuery own(mDb);
    QSqlQuery *kept = runSelect(own, sql, params);
    if (!kept)
        return false;
    QSqlQuery &q = *kept;
    while (q.next()) {
        if (!row(q))
            break;
    }
    const bool ok = !q.lastError().isValid();
    if (!ok) {
        mLastError = errorText(q.lastError());
        noteLost(q.lastError().nativeErrorCode());
    }
    q.finish();
    return ok;
}

bool DbTool::ReadValues(const QString &sql, const QVariantList &params, const std::function<bool(const DbRow &)> &row)
{
    if (!ReconnectIfLost())
        return false;
    // Counted here only when read straight from the engine: the driver's path counts itself.
    switch (readKept(sql, params, [&row](QList<QVariant> &values) { return row(DbRow(values)); })) {
    case Direct::Done:
        ++mStatementsRun;
        return true;
    case Direct::Failed:
        ++mStatementsRun;
        return false;
    case Direct::Declined:
        break;
    }
    QList<QVariant> values;
    return ReadRows(sql, params, [&](const QSqlQuery &q) {
        const int n = q.record().count();
        values.resize(n);
        for (int i = 0; i < n; ++i)
            values[i] = q.value(i);
        return row(DbRow(values));
    });
}

int DbTool::declaredType(const char *declared)
{
    if (!declared)
        return 0;
    const QByteArray text(declared);
    auto t = mDeclaredTypes.constFind(text);
    if (t == mDeclaredTypes.constEnd())
        t = mDeclaredTypes.insert(text, SqlTypes::AdoTypeFromName(QString::fromUtf8(text)));
    return *t;
}

DbTool::Direct DbTool::readKept(const QString &sql, const QVariantList &params,
                                const std::function<bool(QList<QVariant> &)> &row,
                                QVector<Recordset::FieldInfo> *fields)
{
    return DBType == SQLite ? sqliteRead(sql, params, row, fields) : pgRead(sql, params, row, fields);
}

DbTool::Direct DbTool::sqliteRead(const QString &sql, const QVariantList &params,
                                  const std::function<bool(QList<QVariant> &)> &row,
                                  QVector<Recordset::FieldInfo> *fields)
{
    if (DBType != SQLite || mDoomed || !IsOpen())
        return Direct::Declined;
    auto it = mStatements.find(sql);
    if (it != mStatements.end() && (it->second.params != params.size() || it->second.stale))
        return Direct::Declined; // run() prepares it afresh
    if (it == mStatements.end()) {
        bool forget = false;
        if (!keepsStatement(sql, params, &forget))
            return Direct::Declined;
        it = keepNew(sql, params.size());
        if (it == mStatements.end())
            return Direct::Failed;
    }
    sqlite3_stmt *stmt = sqliteStatement(*it->second.query);
    if (!stmt)
        return Direct::Declined;
    std::vector<QByteArray> texts;
    int rc = SQLITE_OK;
    if (!SqliteDirect::Bind(stmt, params, texts, &rc))
        return Direct::Declined;
    mLastError.clear();
    if (rc == SQLITE_OK)
        rc = stepRows(stmt, row);
    if (rc != SQLITE_DONE) {
        mLastError = engineErrorText(sqlite3_db_handle(stmt));
        SqliteDirect::Release(stmt);
        mStatements.erase(it);
        return Direct::Failed;
    }
    KeptStatement &kept = it->second;
    // Prepared again by SQLite after a schema change: its columns are described afresh here, and
    // the driver's description of them is prepared afresh before the driver runs it again.
    const int reprepared = sqlite3_stmt_status(stmt, SQLITE_STMTSTATUS_REPREPARE, 0);
    if (reprepared != kept.reprepared)
        kept.stale = true;
    if (fields) {
        if (kept.describedAt != reprepared) {
            const int n = sqlite3_column_count(stmt);
            kept.fields.resize(n);
            for (int i = 0; i < n; ++i) {
                kept.fields[i].Name = SqliteDirect::ColumnName(stmt, i);
                kept.fields[i].Type = declaredType(sqlite3_column_decltype(stmt, i));
                kept.fields[i].InBaseTable = false;
            }
            kept.describedAt = reprepared;
        }
        *fields = kept.fields;
    }
    SqliteDirect::Release(stmt);
    return Direct::Done;
}

std::unique_ptr<Recordset> DbTool::OpenRecordset(const QString &sql, const QVariantList &params)
{
    ++mStatementsRun;
    if (!ReconnectIfLost())
        return nullptr;
    QVector<Recordset::FieldInfo> fields;
    QList<QVector<QVariant>> rows;
    if (!readAll(sql, params, fields, rows))
        return nullptr;
    return makeRecordset(sql, std::move(fields), std::move(rows));
}

bool DbTool::readAll(const QString &sql, const QVariantList &params, QVector<Recordset::FieldInfo> &fields,
                     QList<QVector<QVariant>> &rows)
{
    const auto take = [&rows](QList<QVariant> &row) {
        rows.append(std::move(row));
        return true;
    };
    switch (readKept(sql, params, take, &fields)) {
    case Direct::Done:
        if (fields.isEmpty()) {
            mLastError = QStringLiteral("语句没有返回记录集");
            return false;
        }
        return true;
    case Direct::Failed:
        return false;
    case Direct::Declined:
        break;
    }
    fields.clear();
    rows.clear();
    QSqlQuery own(mDb);
    QSqlQuery *kept = runSelect(own, sql, params);
    if (!kept)
        return false;
    QSqlQuery &q = *kept;

    const QSqlRecord rec = q.record();
    const int n = rec.count();
    fields.resize(n);
    sqlite3_stmt *stmt = DBType == SQLite ? sqliteStatement(q) : nullptr;
    for (int i = 0; i < n; ++i) {
        fields[i].Name = rec.fieldName(i);
        if (stmt) {
            fields[i].Type = declaredType(sqlite3_column_decltype(stmt, i));
        } else {
            fields[i].Type = SqlTypes::AdoTypeFromPgOid(rec.field(i).typeID());
        }
    }

    while (q.next()) {
        QVector<QVariant> row(n);
        for (int i = 0; i < n; ++i)
            row[i] = q.value(i);
        rows.append(std::move(row));
    }
    if (q.lastError().isValid()) {
        mLastError = errorText(q.lastError());
        noteLost(q.lastError().nativeErrorCode());
        q.finish();
        return false;
    }
    q.finish();
    return true;
}

std::unique_ptr<Recordset> DbTool::OpenStored(const QString &sql, const QVariantList &params)
{
    QVector<Recordset::FieldInfo> fields;
    QList<QVector<QVariant>> rows;
    if (!readStored(sql, params, fields, [&rows](QVector<QVariant> &values) { rows.append(std::move(values)); }))
        return nullptr;
    return makeRecordset(sql, std::move(fields), std::move(rows));
}

bool DbTool::ReadStored(const QString &sql, const QVariantList &params,
                        const std::function<void(const QVector<Recordset::FieldInfo> &)> &columns,
                        const std::function<void(const QVector<QVariant> &)> &row)
{
    QVector<Recordset::FieldInfo> fields;
    bool told = false;
    const bool ok = readStored(sql, params, fields, [&](QVector<QVariant> &values) {
        if (!told) {
            columns(fields);
            told = true;
        }
        // As makeRecordset converts them (only dates and flags change); a column of type 0
        // keeps its values as they are.
        for (int i = 0; i < values.size() && i < fields.size(); ++i) {
            const int type = fields.at(i).Type;
            if ((AdoType::IsDate(type) || type == AdoType::Boolean) && !values.at(i).isNull())
                values[i] = SqlTypes::FromStorage(type, values.at(i));
        }
        row(values);
    });
    if (ok && !told)
        columns(fields);
    return ok;
}

bool DbTool::ReadStoredRows(const QString &sql, const QVariantList &params,
                            const std::function<void(const QVector<Recordset::FieldInfo> &)> &columns,
                            const std::function<void(const StoredRow &)> &row)
{
    if (DBType != PostgreSQL)
        return ReadStored(sql, params, columns, [&row](const QVector<QVariant> &values) { row(StoredRow(values)); });
    QVector<Recordset::FieldInfo> fields;
    bool told = false;
    const bool ok = readStored(sql, params, fields, {}, [&](const pg_result *result) {
        columns(fields);
        told = true;
        PgCellText cells(result);
        const int count = cells.Rows();
        for (int at = 0; at < count; ++at)
            row(StoredRow(cells, at));
    });
    if (ok && !told)
        columns(fields);
    return ok;
}

bool DbTool::readStored(const QString &sql, const QVariantList &params, QVector<Recordset::FieldInfo> &fields,
                        const std::function<void(QVector<QVariant> &)> &row,
                        const std::function<void(const pg_result *)> &result)
{
    if (!ReconnectIfLost())
        return false;
    mLastError.clear();
    if (!IsOpen()) {
        notConnected();
        return false;
    }
    DbTool *reader = storedReader();
    if (!reader)
        return false;
    const auto runPg = [&](DbTool &on) {
        auto *conn = static_cast<PGconn *>(DbUnprepared::PgConnection(on));
        return result ? StoredQuery::RunPostgresResult(conn, sql, params, fields, result, &mLastError, on.mDescribed)
                      : StoredQuery::RunPostgres(conn, sql, params, fields, row, &mLastError, on.mDescribed);
    };
    if (DBType == SQLite) {
        // The statement checked is the one read.
        QString statement;
        StoredQuery::SqliteStatement prepared(nullptr, &sqlite3_finalize);
        mLastError = StoredQuery::PrepareSqlite(sqliteHandle(reader->mDb), sql, &reader->mDenied, &statement, &prepared);
        if (!mLastError.isEmpty())
            return false;
        if (!reader->sqliteReadEach(prepared.get(), statement, params, fields, row)) {
            mLastError = reader->LastError();
            return false;
        }
    } else if (!runPg(*reader)) {
        // The reader's session ended since its last query (the server restarted, an
        // administrator ended it): the query, which reads only, runs once more on a new one.
        // No row was handed over by the failed run.
        const auto *conn = static_cast<const PGconn *>(DbUnprepared::PgHandle(*reader));
        if (conn && PQstatus(conn) == CONNECTION_OK)
            return false;
        if (lostLog())
            lostLog()(*this, mLastError);
        mReader.reset();
        mLastError.clear();
        reader = storedReader();
        if (!reader)
            return false;
        fields.clear();
        if (!runPg(*reader))
            return false;
    }
    mLastError.clear();
    return true;
}

// Straight through the engine rather than the driver, which keeps each row in a cache of its own
// and has SQLite turn every text into UTF-16 first; the values are the driver's (a whole number
// as qlonglong, a floating-point number as double, a text as QString, bytes as QByteArray, null as
// a null QString), the columns named and typed as readAll names and types them.
bool DbTool::sqliteReadEach(sqlite3_stmt *raw, const QString &sql, const QVariantList &params,
                            QVector<Recordset::FieldInfo> &fields, const std::function<void(QVector<QVariant> &)> &row)
{
    sqlite3 *db = IsOpen() ? sqliteHandle(mDb) : nullptr;
    if (!db) {
        notConnected();
        return false;
    }
    int rc = SQLITE_OK;
    std::vector<QByteArray> texts;
    // The texts are bound without a copy: the statement lets go of them before they are gone.
    const auto released = qScopeGuard([raw] { SqliteDirect::Release(raw); });
    if (!SqliteDirect::Bind(raw, params, texts, &rc)) {
        // A kind of value the engine's binding leaves to the driver: read as OpenRecordset reads.
        QList<QVector<QVariant>> rows;
        if (!readAll(sql, params, fields, rows))
            return false;
        for (QVector<QVariant> &values : rows)
            row(values);
        return true;
    }
    if (rc != SQLITE_OK) {
        mLastError = QString::fromUtf8(sqlite3_errmsg(db)).trimmed();
        return false;
    }
    const int n = sqlite3_column_count(raw);
    fields.resize(n);
    for (int i = 0; i < n; ++i) {
        fields[i].Name = SqliteDirect::ColumnName(raw, i);
        fields[i].Type = declaredType(sqlite3_column_decltype(raw, i));
        fields[i].InBaseTable = false;
    }
    rc = stepRows(raw, [&row](QList<QVariant> &values) {
        row(values);
        return true;
    });
    if (rc != SQLITE_DONE) {
        mLastError = engineErrorText(db);
        return false;
    }
    return true;
}

DbTool *DbTool::storedReader()
{
    if (mReader && mReader->IsOpen()) {
        const auto *conn = DBType == PostgreSQL ? static_cast<PGconn *>(DbUnprepared::PgConnection(*mReader)) : nullptr;
        if (DBType == SQLite || (conn && PQstatus(conn) == CONNECTION_OK))
            return mReader.get();
    }
    mReader.reset();
    auto reader = std::make_unique<DbTool>();
    reader->mStoredReader = true;
    reader->DBType = DBType;
    reader->Source = Source;
    const bool opened = DBType == SQLite ? reader->Open() : openPgReader(*reader);
    if (!opened) {
        if (mLastError.isEmpty())
            mLastError = reader->LastError();
        mLastError = QStringLiteral("无法打开只读查询连接：") + mLastError;
        return nullptr;
    }
    mReader = std::move(reader);
    return mReader.get();
}

bool DbTool::openPgReader(DbTool &reader)
{
    // The reader's password is made anew for each login and set by this connection's user, so
    // it is never kept anywhere; the lock keeps two workstations from setting theirs between
    // the other's setting and logging in.
    const auto admin = SameServer(*this, DatabaseName);
    if (!admin->Open()) {
        mLastError = admin->LastError();
        return false;
    }
    const QString role = ReaderRole::Name(DatabaseName);
    QString error;
    if (!admin->Execute(QStringLiteral("SELECT pg_advisory_lock(hashtext(CAST(? AS TEXT)))"), {role})
        || !ReaderRole::Create(*admin, &error)) {
        mLastError = error.isEmpty() ? admin->LastError() : error;
        return false;
    }
    const QByteArray password = ReaderRole::NewPassword();
    if (!ReaderRole::SetPassword(*admin, role, password, &error)) {
        mLastError = error;
        return false;
    }
    reader.DatabaseName = DatabaseName;
    reader.User = role;
    reader.Password = QString::fromLatin1(password);
    const bool opened = reader.Open();
    reader.Password.clear();
    if (!opened)
        mLastError = reader.LastError();
    // Closing the administrator's connection ends the lock.
    return opened;
}

std::unique_ptr<Recordset> DbTool::makeRecordset(const QString &sql, QVector<Recordset::FieldInfo> fields,
                                                 QList<QVector<QVariant>> rows)
{
    const int n = int(fields.size());
    // Expressions have no declared type on SQLite: take the kind of their first value.
    for (int i = 0; i < n; ++i) {
        if (fields[i].Type != 0)
            continue;
        fields[i].Type = AdoType::VarWChar;
        for (const auto &row : rows) {
            if (!row[i].isNull()) {
                fields[i].Type = SqlTypes::AdoTypeFromValue(row[i]);
                break;
            }
        }
    }
    for (auto &row : rows)
        for (int i = 0; i < n; ++i)
            row[i] = SqlTypes::FromStorage(fields[i].Type, row[i]);

    // Rows go back to the first table of the FROM clause, keyed by its primary key.
    QString base = SqlTypes::BaseTableOf(sql);
    QString key;
    if (!base.isEmpty()) {
        const TableInfo &ti = tableInfo(base);
        if (ti.columns.isEmpty()) {
            base.clear();
        } else {
            key = ti.primaryKey;
            // A column selected twice is written back once, through its first field.
            QSet<int> taken;
            for (auto &f : fields) {
                const int c = ti.indexOf(f.Name);
                if (c >= 0 && !taken.contains(c)) {
                    f.InBaseTable = true;
                    taken.insert(c);
                }
            }
        }
    }
    return std::make_unique<Recordset>(this, base, key, std::move(fields), std::move(rows));
}

std::unique_ptr<Recordset> DbTool::OpenEmptyRows(const QString &table)
{
    const auto name = SqlName::From(table);
    if (!name) {
        mLastError = QStringLiteral("无效的表名：") + table;
        return nullptr;
    }
    const QString k = table.toLower();
    auto it = mEmptyRows.find(k);
    if (it == mEmptyRows.end() || !it->second->IsConnected()) {
        const QStringList columns = Columns(table);
        // The columns by name when every one passes the rule, otherwise all of them.
        QStringList names;
        for (const QString &c : columns) {
            const auto column = SqlName::From(c);
            if (!column) {
                names.clear();
                break;
            }
            names << SqlName::Fill(QStringLiteral("%1"), {*column});
        }
        const QString list = names.isEmpty() ? QStringLiteral("*") : names.join(QStringLiteral(", "));
        auto rs = OpenRecordset(QStringLiteral("SELECT ") + list + SqlName::Fill(QStringLiteral(" FROM %1 WHERE 1 = 0"), {*name}));
        if (!rs)
            return nullptr;
        it = mEmptyRows.insert_or_assign(k, std::move(rs)).first;
    }
    mLastError.clear();
    return it->second->Clone();
}

int DbTool::MaxBoundValues()
{
    if (DBType == SQLite) {
        if (sqlite3 *h = IsOpen() ? sqliteHandle(mDb) : nullptr)
            return sqlite3_limit(h, SQLITE_LIMIT_VARIABLE_NUMBER, -1);
        return 999; // the smallest limit SQLite has ever had
    }
    return 65535; // the protocol numbers the values of a statement with 16 bits
}

bool DbTool::ClearTable(const QString &table)
{
    const auto name = SqlName::From(table);
    if (!name) {
        mLastError = QStringLiteral("无效的表名：") + table;
        return false;
    }
    return Execute(SqlName::Fill(QStringLiteral("DELETE FROM %1"), {*name}));
}

bool DbTool::HasTable(const QString &name)
{
    if (DBType == SQLite)
        return Scalar(QStringLiteral("SELECT count(*) FROM sqlite_master WHERE type='table' AND lower(name)=lower(?)"),
                      {name}).toInt() > 0;
    return Scalar(QStringLiteral("SELECT count(*) FROM pg_tables WHERE schemaname = current_schema() "
                                 "AND tablename = lower(CAST(? AS TEXT))"),
                  {name}).toInt() > 0;
}

bool DbTool::ViewExists(const QString &name)
{
    if (DBType == SQLite)
        return Scalar(QStringLiteral("SELECT count(*) FROM sqlite_master WHERE type='view' AND lower(name)=lower(?)"),
                      {name}).toInt() > 0;
    return Scalar(QStringLiteral("SELECT count(*) FROM pg_views WHERE schemaname = current_schema() "
                                 "AND viewname = lower(CAST(? AS TEXT))"),
                  {name}).toInt() > 0;
}

bool DbTool::DatabaseExists(const QString &name)
{
    if (DBType == SQLite)
        return QFileInfo::exists(name);
    return Scalar(QStringLiteral("SELECT count(*) FROM pg_database WHERE datname = CAST(? AS TEXT)"), {name}).toInt() > 0;
}

DbTool::TableInfo &DbTool::tableInfo(const QString &table)
{
    const QString k = table.toLower();
    TableInfo &ti = mTables[k];
    if (ti.loaded)
        return ti;
    // Not learnt while the server cannot be reached: asked again once it can.
    if (!ReconnectIfLost())
        return ti;
    ti.loaded = true;
    QSqlQuery q(mDb);
    q.setForwardOnly(true);
    if (DBType == SQLite) {
        if (!exec(q, QStringLiteral("SELECT name, type, pk, dflt_value FROM pragma_table_info(?) ORDER BY cid"), {table}))
            return ti;
        int pkCount = 0;
        QString pkType;
        while (q.next()) {
            ti.columns << q.value(0).toString();
            ti.types << SqlTypes::AdoTypeFromName(q.value(1).toString());
            ti.lengths << declaredLength(q.value(1).toString());
            bool constant = true;
            ti.defaults << SqlTypes::DefaultConstant(q.value(3).toString(), &constant);
            ti.generated << !constant;
            if (q.value(2).toInt() > 0) {
                ++pkCount;
                ti.primaryKey = q.value(0).toString();
                pkType = q.value(1).toString().trimmed();
            }
        }
        if (pkCount != 1)
            ti.primaryKey.clear();
        // A single INTEGER key is the row id: SQLite numbers a row that does not give it.
        else if (pkType.compare(QLatin1String("INTEGER"), Qt::CaseInsensitive) == 0)
            ti.generated[ti.columns.indexOf(ti.primaryKey)] = true;
    } else {
        if (!exec(q, QStringLiteral("SELECT a.attname, format_type(a.atttypid, a.atttypmod), "
                                    "COALESCE((SELECT count(*) FROM pg_index i WHERE i.indrelid = a.attrelid "
                                    "AND i.indisprimary AND a.attnum = ANY(i.indkey) AND i.indnatts = 1), 0), "
                                    "COALESCE(pg_get_expr(d.adbin, d.adrelid), ''), "
                                    "CASE WHEN a.attidentity <> '' OR a.attgenerated <> '' THEN 1 ELSE 0 END "
                                    "FROM pg_attribute a LEFT JOIN pg_attrdef d "
                                    "ON d.adrelid = a.attrelid AND d.adnum = a.attnum "
                                    "WHERE a.attrelid = to_regclass(CAST(? AS TEXT)) "
                                    "AND a.attnum > 0 AND NOT a.attisdropped ORDER BY a.attnum"),
                  {table}))
            return ti;
        while (q.next()) {
            ti.columns << q.value(0).toString();
            ti.types << SqlTypes::AdoTypeFromName(q.value(1).toString());
            ti.lengths << declaredLength(q.value(1).toString());
            if (q.value(2).toInt() > 0)
                ti.primaryKey = q.value(0).toString();
            bool constant = true;
            ti.defaults << SqlTypes::DefaultConstant(q.value(3).toString(), &constant);
            ti.generated << (!constant || q.value(4).toInt() != 0);
        }
    }
    for (int i = 0; i < ti.columns.size(); ++i)
        ti.byName.insert(ti.columns[i].toLower(), i);
    for (int i = 0; i < ti.columns.size(); ++i)
        ti.bySpelling.insert(ti.columns[i], ti.byName.value(ti.columns[i].toLower()));
    mLastError.clear();
    return ti;
}

QStringList DbTool::Columns(const QString &table)
{
    return tableInfo(table).columns;
}

bool DbTool::HasColumn(const QString &table, const QString &column)
{
    return tableInfo(table).indexOf(column) >= 0;
}

QString DbTool::PrimaryKey(const QString &table)
{
    return tableInfo(table).primaryKey;
}

int DbTool::ColumnType(const QString &table, const QString &column)
{
    const TableInfo &ti = tableInfo(table);
    const int i = ti.indexOf(column);
    return i < 0 ? 0 : ti.types[i];
}

int DbTool::ColumnLength(const QString &table, const QString &column)
{
    const TableInfo &ti = tableInfo(table);
    const int i = ti.indexOf(column);
    return i < 0 ? 0 : ti.lengths[i];
}

QVariant DbTool::ColumnDefault(const QString &table, const QString &column, bool *generated)
{
    const TableInfo &ti = tableInfo(table);
    const int i = ti.indexOf(column);
    *generated = i >= 0 && ti.generated[i];
    return i < 0 ? QVariant() : ti.defaults[i];
}

void DbTool::ForgetSchema()
{
    mTables.clear();
    mEmptyRows.clear();
    forgetStatements();
}

bool DbTool::control(const QString &sql)
{
    ++mStatementsRun;
    // On SQLite straight through the engine: every save begins and commits, and through the
    // driver each would be a query made, prepared and thrown away. The text is the engine's, as
    // the driver would report it.
    if (sqlite3 *h = DBType == SQLite && IsOpen() ? sqliteHandle(mDb) : nullptr) {
        mLastError.clear();
        if (sqlite3_stmt *stmt = controlStatement(h, sql)) {
            const int rc = sqlite3_step(stmt);
            // The engine's text before the reset, as sqlite3_exec would leave it.
            if (rc != SQLITE_DONE && rc != SQLITE_ROW)
                mLastError = engineErrorText(h);
            sqlite3_reset(stmt);
            return mLastError.isEmpty();
        }
        if (sqlite3_exec(h, sql.toUtf8().constData(), nullptr, nullptr, nullptr) == SQLITE_OK)
            return true;
        mLastError = engineErrorText(h);
        return false;
    }
    QSqlQuery q(mDb);
    return exec(q, sql, {});
}

sqlite3_stmt *DbTool::controlStatement(void *handle, const QString &sql)
{
    for (const ControlStatement &kept : mControl)
        if (kept.sql == sql)
            return kept.stmt;
    // Only the handful of texts BeginTrans, CommitTrans and RollbackTrans send are kept.
    constexpr std::size_t kKept = 4;
    if (mControl.size() >= kKept)
        return nullptr;
    auto *h = static_cast<sqlite3 *>(handle);
    const QByteArray text = sql.toUtf8();
    sqlite3_stmt *stmt = nullptr;
    const char *tail = nullptr;
    if (sqlite3_prepare_v3(h, text.constData(), int(text.size()), SQLITE_PREPARE_PERSISTENT, &stmt, &tail) != SQLITE_OK
        || !stmt || (tail && *tail)) {
        // Not one statement (or not valid): sqlite3_exec runs it, and reports its error.
        sqlite3_finalize(stmt);
        return nullptr;
    }
    mControl.push_back({sql, stmt});
    return stmt;
}

void DbTool::forgetControl(bool leave)
{
    if (!leave)
        for (const ControlStatement &kept : mControl)
            sqlite3_finalize(kept.stmt);
    mControl.clear();
}

bool DbTool::pgCommit()
{
    ++mStatementsRun;
    mLastError.clear();
    auto *conn = static_cast<PGconn *>(DbUnprepared::PgConnection(*this));
    if (!conn) {
        notConnected();
        return false;
    }
    // Through libpq, which hands over the server's tag: a transaction a failed statement aborted
    // is answered "ROLLBACK" without an error, and nothing of it is stored. (A query the driver
    // still reads row by row ends first, as it does when the driver runs the next statement.)
    const std::unique_ptr<PGresult, decltype(&PQclear)> result(PQexec(conn, "COMMIT"), &PQclear);
    if (result && PQresultStatus(result.get()) == PGRES_COMMAND_OK) {
        if (qstrcmp(PQcmdStatus(result.get()), "ROLLBACK") != 0)
            return true;
        mLastError = AbortedCommitText();
        return false;
    }
    pgFail(conn, result.get());
    return false;
}

bool DbTool::BeginTrans()
{
    if (mDoomed) {
        mLastError = QStringLiteral("事务已回滚，不能开始新的事务");
        return false;
    }
    if (mTransDepth > 0) {
        ++mTransDepth;
        return true;
    }
    if (!ReconnectIfLost())
        return false;
    const bool ok = control(DBType == SQLite ? QStringLiteral("BEGIN IMMEDIATE") : QStringLiteral("BEGIN"));
    if (ok)
        mTransDepth = 1;
    return ok;
}

bool DbTool::BeginTrans(const QString &then)
{
    if (then.isEmpty())
        return BeginTrans();
    if (DBType != PostgreSQL || mTransDepth > 0 || mDoomed) {
        if (!BeginTrans())
            return false;
        if (Execute(then))
            return true;
        const QString why = mLastError;
        RollbackTrans();
        mLastError = why;
        return false;
    }
    if (!ReconnectIfLost())
        return false;
    if (!IsOpen()) {
        notConnected();
        return false;
    }
    // Sent with the first statements of the transaction, which saves a round trip of its own.
    mLastError.clear();
    mPendingBegin = then;
    mTransDepth = 1;
    return true;
}

QStringList DbTool::TakePendingBegin()
{
    if (mPendingBegin.isNull())
        return {};
    return {QStringLiteral("BEGIN"), std::exchange(mPendingBegin, QString())};
}

bool DbTool::SendPendingBegin()
{
    const QStringList begin = TakePendingBegin();
    if (begin.isEmpty() || control(begin.join(QStringLiteral("; "))))
        return true;
    // The BEGIN may have run before the statement failed: the server's transaction ends here too,
    // and nothing of the scopes that think it running may go on in autocommit.
    const QString why = mLastError;
    control(QStringLiteral("ROLLBACK"));
    mDoomed = true;
    mDoomReason = why;
    mLastError = why;
    return false;
}

bool DbTool::CommitTrans()
{
    if (mTransDepth <= 0) {
        mLastError = QStringLiteral("没有进行中的事务");
        return false;
    }
    if (mDoomed) {
        // The database rolled back when an inner scope did; the scopes only unwind.
        if (--mTransDepth == 0) {
            mDoomed = false;
            mLastError = QStringLiteral("事务已回滚");
            if (!mDoomReason.isEmpty())
                mLastError += QStringLiteral("：") + mDoomReason;
            mDoomReason.clear();
        } else {
            mLastError = QStringLiteral("事务已回滚");
        }
        return false;
    }
    if (--mTransDepth > 0)
        return true;
    // Nothing was sent inside it: there is nothing to commit.
    if (!mPendingBegin.isNull()) {
        mPendingBegin = QString();
        return true;
    }
    if (DBType == PostgreSQL ? pgCommit() : control(QStringLiteral("COMMIT")))
        return true;
    const QString e = mLastError;
    control(QStringLiteral("ROLLBACK"));
    mLastError = e;
    return false;
}

bool DbTool::CommitTrans(const QList<DbUnprepared::Statement> &last)
{
    if (last.isEmpty() || mTransDepth <= 0 || mDoomed)
        return CommitTrans();
    if (mTransDepth == 1 && DBType == PostgreSQL) {
        // A statement that failed before has aborted the transaction on the server, which would
        // refuse the last statements: it ends here, and says so.
        const auto *conn = static_cast<const PGconn *>(DbUnprepared::PgConnection(*this));
        if (conn && PQtransactionStatus(conn) == PQTRANS_INERROR) {
            control(QStringLiteral("ROLLBACK"));
            mTransDepth = 0;
            mLastError = AbortedCommitText();
            return false;
        }
        QList<DbUnprepared::Statement> all = last;
        all.append({QStringLiteral("COMMIT"), {}});
        // After a failure the server runs nothing more up to the end of the round trip, the
        // COMMIT neither: the transaction is still open, and aborted.
        const bool ok = DbUnprepared::RunTogether(*this, all);
        if (ok) {
            mTransDepth = 0;
            return true;
        }
        const QString e = mLastError;
        control(QStringLiteral("ROLLBACK"));
        // Ended: a connection lost meanwhile doomed it, which ends with it too.
        mTransDepth = 0;
        mDoomed = false;
        mDoomReason.clear();
        mLastError = e;
        return false;
    }
    // An inner scope runs them now, in one round trip on a server; the outermost scope commits.
    const bool ran = DBType == PostgreSQL ? DbUnprepared::RunTogether(*this, last)
                                          : std::all_of(last.cbegin(), last.cend(), [&](const DbUnprepared::Statement &s) {
                                                return Execute(s.sql, s.params);
                                            });
    if (ran)
        return CommitTrans();
    const QString e = mLastError;
    RollbackTrans();
    mLastError = e;
    return false;
}

bool DbTool::RollbackTrans()
{
    if (mTransDepth <= 0)
        return false;
    const QString keep = mLastError;
    bool ok = true;
    if (!mPendingBegin.isNull()) {
        // Nothing was sent inside it: the server has no transaction to roll back.
        mPendingBegin = QString();
        if (mTransDepth > 1) {
            mDoomed = true;
            mDoomReason = keep;
        }
    } else if (!mDoomed) {
        ok = control(QStringLiteral("ROLLBACK"));
        if (mTransDepth > 1) {
            // Outer scopes are still running: they must not go on in autocommit.
            mDoomed = true;
            mDoomReason = keep;
        }
    }
    if (--mTransDepth == 0) {
        mDoomed = false;
        mDoomReason.clear();
    }
    if (!keep.isEmpty())
        mLastError = keep;
    return ok;
}

Transaction::Transaction(DbTool &db)
    : mDb(db)
{
    mActive = mDb.BeginTrans();
}

Transaction::Transaction(DbTool &db, const QString &then)
    : mDb(db)
{
    mActive = mDb.BeginTrans(then);
}

Transaction::~Transaction()
{
    if (mActive)
        Rollback();
}

bool Transaction::Commit()
{
    if (!mActive)
        return false;
    mActive = false;
    return mDb.CommitTrans();
}

bool Transaction::Commit(const QList<DbUnprepared::Statement> &last)
{
    if (!mActive)
        return false;
    mActive = false;
    return mDb.CommitTrans(last);
}

void Transaction::Rollback()
{
    if (!mActive)
        return;
    mActive = false;
    mDb.RollbackTrans();
}
