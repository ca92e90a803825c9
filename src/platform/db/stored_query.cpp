#include "platform/db/stored_query.h"

#include "platform/db/pg_direct.h"
#include "platform/db/pg_pipeline.h"
#include "platform/db/sql_types.h"
#include "platform/db/unprepared.h"

#include <libpq-fe.h>
#include <sqlite3.h>

#include <memory>

namespace StoredQuery {

namespace {

const QString kOneStatement = QStringLiteral("只能有一条语句");
const QString kNoRows = QStringLiteral("该语句不返回记录");

// What a stored text may not call or read, in one place: functions that take or hand out a
// pointer into the program's memory (a crafted one crashes the program or reads where it should
// not), reach the file system or another program, or read a file's pages past the engine; and the
// tables (eponymous and table-valued modules) that do the same. Some of them are only in some
// builds of the engine; they are listed all the same.
struct Forbidden {
    const char *name;
    const char *why;
};
const char *const kPointer = "传递内存地址";
const char *const kFiles = "读写文件或运行程序";
const char *const kPages = "直接读取数据库的页面";
const Forbidden kForbiddenFunctions[] = {
    {"load_extension", "加载扩展"},
    {"fts3_tokenizer", kPointer}, // sets or hands out the tokenizer's address
    {"fts5", kPointer},           // hands out the full-text interface's address
    // The full-text tables' own functions take the table's cursor as a pointer.
    {"matchinfo", kPointer},
    {"offsets", kPointer},
    {"snippet", kPointer},
    {"optimize", kPointer},
    {"highlight", kPointer},
    {"bm25", kPointer},
    // They read a spatial index's nodes from any blob handed to them.
    {"rtreenode", kPages},
    {"rtreedepth", kPages},
    {"rtreecheck", kPages},
    {"readfile", kFiles},
    {"writefile", kFiles},
    {"edit", kFiles},
    {"lsmode", kFiles},
};
const Forbidden kForbiddenTables[] = {
    {"sqlite_dbpage", kPages}, {"sqlite_dbdata", kPages}, {"sqlite_dbptr", kPages},
    {"fsdir", kFiles},         {"zipfile", kFiles},       {"carray", kPointer},
};

template <std::size_t N>
const Forbidden *findForbidden(const Forbidden (&list)[N], const char *name)
{
    if (!name)
        return nullptr;
    for (const Forbidden &f : list)
        if (sqlite3_stricmp(name, f.name) == 0)
            return &f;
    return nullptr;
}

// How long one stored text may run, and wait for a lock another session holds, on a server: a
// report that takes longer, or a text written to hold the others up, ends there.
constexpr int kStatementSeconds = 5;
constexpr int kLockSeconds = 2;

// Pragmas that change something even without a value.
bool changingPragma(const char *name)
{
    for (const char *p : {"optimize", "shrink_memory", "wal_checkpoint", "incremental_vacuum"})
        if (sqlite3_stricmp(name, p) == 0)
            return true;
    return false;
}

// Columns no stored text may read, wherever it names them: the users' password hashes.
bool deniedColumn(const char *table, const char *column)
{
    return table && column && sqlite3_stricmp(table, "Sys_Users") == 0 && sqlite3_stricmp(column, "Pwd") == 0;
}

// Set while the connection's own function below reads the hashes, for that statement only.
thread_local bool tOwnRead = false;

// Sys_UsersWithoutPassword(): how many users have no password, which the reminder of the main
// window counts, without the hashes themselves (a server database has a function of that name).
void usersWithoutPassword(sqlite3_context *context, int, sqlite3_value **)
{
    sqlite3 *db = sqlite3_context_db_handle(context);
    sqlite3_stmt *stmt = nullptr;
    tOwnRead = true;
    const int rc = sqlite3_prepare_v2(
        db, "SELECT count(*) FROM Sys_Users WHERE IsGroup = 0 AND (Pwd IS NULL OR Pwd = '')", -1, &stmt, nullptr);
    tOwnRead = false;
    const std::unique_ptr<sqlite3_stmt, decltype(&sqlite3_finalize)> owned(stmt, &sqlite3_finalize);
    if (rc != SQLITE_OK || sqlite3_step(stmt) != SQLITE_ROW) {
        sqlite3_result_error(context, sqlite3_errmsg(db), -1);
        return;
    }
    sqlite3_result_int64(context, sqlite3_column_int64(stmt, 0));
}

int authorize(void *context, int action, const char *first, const char *second, const char *, const char *)
{
    auto *denied = static_cast<QString *>(context);
    if (action == SQLITE_READ && !tOwnRead && deniedColumn(first, second)) {
        *denied = QStringLiteral("不允许读取用户口令");
        return SQLITE_DENY;
    }
    switch (action) {
    case SQLITE_ATTACH: // VACUUM attaches its target too
    case SQLITE_DETACH:
        *denied = QStringLiteral("不允许附加、分离或整理数据库（ATTACH/DETACH/VACUUM）");
        return SQLITE_DENY;
    case SQLITE_PRAGMA:
        if (second || (first && changingPragma(first))) {
            *denied = QStringLiteral("不允许设置数据库参数（PRAGMA %1）").arg(QString::fromUtf8(first ? first : ""));
            return SQLITE_DENY;
        }
        return SQLITE_OK;
    case SQLITE_FUNCTION:
        if (const QString why = ForbiddenSqliteFunction(QString::fromUtf8(second ? second : "")); !why.isEmpty()) {
            *denied = why;
            return SQLITE_DENY;
        }
        return SQLITE_OK;
    case SQLITE_READ:
        if (const Forbidden *f = findForbidden(kForbiddenTables, first)) {
            *denied = QStringLiteral("不允许读取%1（%2）").arg(QString::fromUtf8(f->name), QString::fromUtf8(f->why));
            return SQLITE_DENY;
        }
        return SQLITE_OK;
    case SQLITE_TRANSACTION: // an open transaction would keep later queries on old data
    case SQLITE_SAVEPOINT:
        *denied = QStringLiteral("不允许事务语句");
        return SQLITE_DENY;
    default:
        return SQLITE_OK;
    }
}

// Whether `tail` holds no statement: only blanks and comments.
bool emptyTail(sqlite3 *db, const char *tail)
{
    sqlite3_stmt *next = nullptr;
    const int rc = sqlite3_prepare_v2(db, tail, -1, &next, nullptr);
    const bool empty = rc == SQLITE_OK && !next;
    sqlite3_finalize(next);
    return empty;
}

// ---- PostgreSQL: functions a stored text may not call -----------------------------------------
//
// The reader role cannot be kept from these by the server's rights: the functions of pg_catalog
// are granted to PUBLIC, and only their owner (the bootstrap superuser, which the program's user
// need not be) can take that back, for every role of the database at once, the program's own
// connections too (which take advisory locks). So a text is refused before it runs when it names
// one of them anywhere outside a quoted text or a comment; the statement and lock timeouts bound
// whatever else a text does.

// Names refused as they stand (lower case).
constexpr const char *kDeniedNames[] = {
    // Waiting on purpose, and the functions that run a query given as a text (which the names
    // of that text would not show).
    "pg_sleep", "pg_sleep_for", "pg_sleep_until", "query_to_xml", "query_to_xmlschema", "query_to_xml_and_xmlschema",
    "cursor_to_xml", "cursor_to_xmlschema",
    // Settings that would lift the timeouts for the rest of the statement.
    "set_config",
    // Other sessions: other workstations' stored texts log in as the same role.
    "pg_cancel_backend", "pg_terminate_backend",
    // Large objects.
    "lo_open", "lo_close", "lo_creat", "lo_create", "lo_unlink", "lo_import", "lo_export", "lo_get", "lo_put",
    "lo_from_bytea", "lo_lseek", "lo_lseek64", "lo_tell", "lo_tell64", "lo_truncate", "lo_truncate64", "loread",
    "lowrite",
    // Files and folders of the server.
    "pg_read_file", "pg_read_binary_file", "pg_stat_file", "pg_ls_dir", "pg_current_logfile",
    // The program's own posting locks.
    "jxc_postinglocks"};
// Families refused by the start of their names: the advisory locks (held, they stop every
// workstation whose posting or reader login takes the same key), the dblink extension (a
// connection to anywhere) and the server's folder listings.
constexpr const char *kDeniedPrefixes[] = {"pg_advisory_", "pg_try_advisory_", "dblink", "pg_ls_"};

bool deniedName(const QString &name)
{
    const QByteArray lower = name.toLower().toUtf8();
    for (const char *denied : kDeniedNames)
        if (lower == denied)
            return true;
    for (const char *prefix : kDeniedPrefixes)
        if (lower.startsWith(prefix))
            return true;
    return false;
}

bool identStart(QChar c)
{
    return c.isLetter() || c == QLatin1Char('_') || c.unicode() >= 0x80;
}

bool identPart(QChar c)
{
    return identStart(c) || c.isDigit() || c == QLatin1Char('$');
}

// The first name of `sql` that deniedName refuses, "" when there is none. Texts in quotes, dollar
// quotes and comments are skipped; a quoted name counts as written. A name in Unicode escapes
// (U&"...") is refused as a whole: its letters could spell any of them.
QString deniedCall(const QString &sql)
{
    const qsizetype n = sql.size();
    qsizetype i = 0;
    const auto at = [&](qsizetype k) { return k < n ? sql.at(k) : QChar(); };
    while (i < n) {
        const QChar c = sql.at(i);
        if (c == QLatin1Char('-') && at(i + 1) == QLatin1Char('-')) {
            while (i < n && sql.at(i) != QLatin1Char('\n'))
                ++i;
        } else if (c == QLatin1Char('/') && at(i + 1) == QLatin1Char('*')) {
            int depth = 1;
            i += 2;
            while (i < n && depth > 0) {
                if (sql.at(i) == QLatin1Char('/') && at(i + 1) == QLatin1Char('*')) {
                    ++depth;
                    i += 2;
                } else if (sql.at(i) == QLatin1Char('*') && at(i + 1) == QLatin1Char('/')) {
                    --depth;
                    i += 2;
                } else {
                    ++i;
                }
            }
        } else if (c == QLatin1Char('\'')) {
            // E'' texts let a backslash escape the quote.
            const bool escapes = i > 0 && (sql.at(i - 1) == QLatin1Char('e') || sql.at(i - 1) == QLatin1Char('E'))
                                 && (i < 2 || !identPart(sql.at(i - 2)));
            for (++i; i < n; ++i) {
                if (escapes && sql.at(i) == QLatin1Char('\\')) {
                    ++i;
                } else if (sql.at(i) == QLatin1Char('\'')) {
                    if (at(i + 1) != QLatin1Char('\''))
                        break;
                    ++i;
                }
            }
            ++i;
        } else if (c == QLatin1Char('"')) {
            if (i >= 2 && sql.at(i - 1) == QLatin1Char('&') && (sql.at(i - 2) == QLatin1Char('u') || sql.at(i - 2) == QLatin1Char('U')))
                return QStringLiteral("U&\"…\"");
            QString name;
            for (++i; i < n; ++i) {
                if (sql.at(i) == QLatin1Char('"')) {
                    if (at(i + 1) != QLatin1Char('"'))
                        break;
                    ++i;
                }
                name += sql.at(i);
            }
            ++i;
            if (deniedName(name))
                return name;
        } else if (c == QLatin1Char('$') && (i == 0 || !identPart(sql.at(i - 1)))) {
            // $tag$ … $tag$; a $ followed by digits is a parameter.
            qsizetype end = i + 1;
            while (end < n && identPart(sql.at(end)) && sql.at(end) != QLatin1Char('$'))
                ++end;
            if (end < n && sql.at(end) == QLatin1Char('$') && !(end > i + 1 && sql.at(i + 1).isDigit())) {
                const QString tag = sql.mid(i, end - i + 1);
                const qsizetype close = sql.indexOf(tag, end + 1);
                i = close < 0 ? n : close + tag.size();
            } else {
                i = end;
            }
        } else if (identStart(c)) {
            const qsizetype start = i;
            while (i < n && identPart(sql.at(i)))
                ++i;
            const QString name = sql.mid(start, i - start);
            if (deniedName(name))
                return name;
        } else {
            ++i;
        }
    }
    return {};
}

// Texts whose descriptions a connection keeps; past this many they are all forgotten.
constexpr qsizetype kDescribedTexts = 256;

// Whether the text's statement, by its first word, is a query whose result the text alone shapes
// (SELECT, WITH, VALUES, TABLE): one that gave rows once gives them again. A CALL's, for one,
// depends on how the procedure is defined now.
bool fixedColumns(const QString &sql)
{
    const qsizetype n = sql.size();
    qsizetype i = 0;
    while (i < n) {
        const QChar c = sql.at(i);
        if (c.isSpace() || c == QLatin1Char('(')) {
            ++i;
        } else if (c == QLatin1Char('-') && i + 1 < n && sql.at(i + 1) == QLatin1Char('-')) {
            while (i < n && sql.at(i) != QLatin1Char('\n'))
                ++i;
        } else if (c == QLatin1Char('/') && i + 1 < n && sql.at(i + 1) == QLatin1Char('*')) {
            int depth = 1;
            i += 2;
            while (i < n && depth > 0) {
                if (sql.at(i) == QLatin1Char('/') && i + 1 < n && sql.at(i + 1) == QLatin1Char('*')) {
                    ++depth;
                    i += 2;
                } else if (sql.at(i) == QLatin1Char('*') && i + 1 < n && sql.at(i + 1) == QLatin1Char('/')) {
                    --depth;
                    i += 2;
                } else {
                    ++i;
                }
            }
        } else {
            break;
        }
    }
    qsizetype j = i;
    while (j < n && sql.at(j).isLetter())
        ++j;
    if (j < n && identPart(sql.at(j)))
        return false;
    const QStringView word = QStringView(sql).mid(i, j - i);
    for (const char *k : {"SELECT", "WITH", "VALUES", "TABLE"})
        if (word.compare(QLatin1String(k), Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

using Result = std::unique_ptr<PGresult, decltype(&PQclear)>;

Result exec(PGconn *conn, const char *sql)
{
    return Result(PQexec(conn, sql), &PQclear);
}

// The server's error, and whether it is a refusal of what the query tried rather than a fault in
// it: rights it lacks, a write in the read-only transaction, or several statements (the error
// about them points at no place in the text, unlike a syntax error).
QString serverError(PGconn *conn, const PGresult *result, bool preparing)
{
    // The answer's own words: of commands sent together, the connection's may be another's.
    const char *said = result ? PQresultErrorMessage(result) : "";
    const QString text = QString::fromUtf8(*said ? said : PQerrorMessage(conn)).trimmed();
    const QByteArray code = result ? QByteArray(PQresultErrorField(result, PG_DIAG_SQLSTATE)) : QByteArray();
    if (preparing && code == "42601" && !PQresultErrorField(result, PG_DIAG_STATEMENT_POSITION))
        return Refused(kOneStatement);
    if (code == "42501" || code == "25006")
        return Refused(text);
    // The timeouts: the server's words go no further than this, the user is told in the program's.
    if (code == "57014")
        return QStringLiteral("查询语句运行超过%1秒，已停止").arg(kStatementSeconds);
    if (code == "55P03")
        return QStringLiteral("查询语句等待其他工作站超过%1秒，已停止").arg(kLockSeconds);
    return text.isEmpty() ? QStringLiteral("语句执行失败") : text;
}

} // namespace

QString Refused(const QString &reason)
{
    return QStringLiteral("查询语句只能是一条只读的SELECT语句：") + reason;
}

QString ForbiddenSqliteFunction(const QString &name)
{
    const QByteArray utf8 = name.toUtf8();
    const Forbidden *f = findForbidden(kForbiddenFunctions, utf8.constData());
    return f ? QStringLiteral("不允许调用函数%1（%2）").arg(QString::fromUtf8(f->name), QString::fromUtf8(f->why)) : QString();
}

QStringList ForbiddenSqliteNames()
{
    QStringList out;
    for (const Forbidden &f : kForbiddenFunctions)
        out << QString::fromUtf8(f.name);
    for (const Forbidden &f : kForbiddenTables)
        out << QString::fromUtf8(f.name);
    return out;
}

bool LimitSqlite(sqlite3 *db, QString *denied)
{
    // The authorizer refuses the calls; the switches take away what the engine would otherwise
    // allow a statement to set up (an extension, a tokenizer by address, a writable schema).
    return db && sqlite3_db_config(db, SQLITE_DBCONFIG_ENABLE_LOAD_EXTENSION, 0, nullptr) == SQLITE_OK
           && sqlite3_db_config(db, SQLITE_DBCONFIG_ENABLE_FTS3_TOKENIZER, 0, nullptr) == SQLITE_OK
           && sqlite3_db_config(db, SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr) == SQLITE_OK
           && sqlite3_set_authorizer(db, authorize, denied) == SQLITE_OK
           && sqlite3_create_function_v2(db, "Sys_UsersWithoutPassword", 0, SQLITE_UTF8 | SQLITE_DIRECTONLY, nullptr,
                                         usersWithoutPassword, nullptr, nullptr, nullptr)
                  == SQLITE_OK;
}

QString CheckSqlite(sqlite3 *db, const QString &sql, QString *denied, QString *statement)
{
    SqliteStatement checked(nullptr, &sqlite3_finalize);
    return PrepareSqlite(db, sql, denied, statement, &checked);
}

QString PrepareSqlite(sqlite3 *db, const QString &sql, QString *denied, QString *statement, SqliteStatement *prepared)
{
    denied->clear();
    statement->clear();
    prepared->reset();
    const QByteArray text = sql.toUtf8();
    sqlite3_stmt *stmt = nullptr;
    const char *tail = nullptr;
    const int rc = sqlite3_prepare_v2(db, text.constData(), int(text.size()), &stmt, &tail);
    SqliteStatement owned(stmt, &sqlite3_finalize);
    // A refused function call fails as an ordinary error of the statement, a refused read as one of
    // authorization: either way the authorizer kept why.
    if (rc != SQLITE_OK && !denied->isEmpty())
        return Refused(*denied);
    if (rc == SQLITE_AUTH)
        return Refused(QString::fromUtf8(sqlite3_errmsg(db)));
    if (rc != SQLITE_OK)
        return QString::fromUtf8(sqlite3_errmsg(db)).trimmed();
    if (!stmt)
        return Refused(kNoRows);
    if (tail && *tail && !emptyTail(db, tail))
        return Refused(kOneStatement);
    if (!sqlite3_stmt_readonly(stmt))
        return Refused(QStringLiteral("不能修改数据"));
    if (sqlite3_column_count(stmt) == 0)
        return Refused(kNoRows);
    *statement = QString::fromUtf8(text.constData(), tail ? tail - text.constData() : text.size());
    *prepared = std::move(owned);
    return {};
}

bool RunPostgres(pg_conn *conn, const QString &sql, const QVariantList &params, QVector<Recordset::FieldInfo> &fields,
                 const std::function<void(QVector<QVariant> &)> &row, QString *error, Described &described)
{
    return RunPostgresResult(conn, sql, params, fields, [&](const pg_result *r) {
        const int n = PQnfields(r);
        const int count = PQntuples(r);
        // A row handed over may be taken: the next one starts from a vector of its size again.
        QVector<QVariant> cells;
        for (int at = 0; at < count; ++at) {
            cells.resize(n);
            for (int i = 0; i < n; ++i)
                cells[i] = PgDirect::Value(r, at, i);
            row(cells);
        }
    }, error, described);
}

bool RunPostgresResult(pg_conn *conn, const QString &sql, const QVariantList &params,
                       QVector<Recordset::FieldInfo> &fields, const std::function<void(const pg_result *)> &rows,
                       QString *error, Described &described)
{
    if (!conn || PQstatus(conn) != CONNECTION_OK) {
        *error = QStringLiteral("数据库没有连接");
        return false;
    }
    if (const QString name = deniedCall(sql); !name.isEmpty()) {
        *error = Refused(QStringLiteral("不允许调用%1").arg(name));
        return false;
    }
    // Whatever the statement did to the session's settings ends with the transaction, and no
    // session lock outlives it, should a text have found a way to take one.
    const auto rollBack = [conn] { exec(conn, "ROLLBACK; SELECT pg_advisory_unlock_all()"); };
    const QByteArray text = DbUnprepared::NumberedPlaceholders(sql);
    const QByteArray statementTimeout = "SET LOCAL statement_timeout = " + QByteArray::number(kStatementSeconds * 1000);
    const QByteArray lockTimeout = "SET LOCAL lock_timeout = " + QByteArray::number(kLockSeconds * 1000);
    const auto sendBegin = [&] {
        return PQsendQueryParams(conn, "BEGIN READ ONLY", 0, nullptr, nullptr, nullptr, nullptr, 0) == 1
               && PQsendQueryParams(conn, statementTimeout.constData(), 0, nullptr, nullptr, nullptr, nullptr, 0) == 1
               && PQsendQueryParams(conn, lockTimeout.constData(), 0, nullptr, nullptr, nullptr, nullptr, 0) == 1
               && PQsendPrepare(conn, "", text.constData(), 0, nullptr) == 1 && PQsendDescribePrepared(conn, "") == 1;
    };
    constexpr int kBegun = 5; // the commands sendBegin sends
    std::unique_ptr<DbUnprepared::PgValues> values;
    const auto sendRun = [&] {
        return PQsendQueryPrepared(conn, "", int(params.size()), values->values.data(), values->lengths.data(),
                                   values->formats.data(), 0) == 1
               && PQsendQueryParams(conn, "ROLLBACK", 0, nullptr, nullptr, nullptr, nullptr, 0) == 1
               && PQsendQueryParams(conn, "SELECT pg_advisory_unlock_all()", 0, nullptr, nullptr, nullptr, nullptr, 0)
                      == 1;
    };
    constexpr int kRun = 3; // the commands sendRun sends
    // The answers to the commands that begin the transaction and prepare the text: "" when they
    // went through, with the types of the text's values; otherwise what went wrong (the
    // transaction then waits to be rolled back).
    const auto begun = [&](const std::vector<PgPipeline::Result> &results, std::vector<unsigned> *types) -> QString {
        for (int i = 0; i < 3; ++i)
            if (PQresultStatus(results[std::size_t(i)].get()) != PGRES_COMMAND_OK)
                return serverError(conn, results[std::size_t(i)].get(), false);
        const PGresult *prepared = results[3].get();
        if (PQresultStatus(prepared) != PGRES_COMMAND_OK)
            return serverError(conn, prepared, true);
        const PGresult *description = results[4].get();
        if (PQresultStatus(description) != PGRES_COMMAND_OK)
            return serverError(conn, description, false);
        // A statement that gives no rows (COPY, SET, transaction control …) does not run at all.
        if (PQnfields(description) == 0)
            return Refused(kNoRows);
        if (PQnparams(description) != params.size())
            return QStringLiteral("查询语句需要%1个参数，给出了%2个").arg(PQnparams(description)).arg(params.size());
        types->resize(std::size_t(params.size()));
        for (std::size_t i = 0; i < types->size(); ++i)
            (*types)[i] = PQparamtype(description, int(i));
        return {};
    };
    std::vector<PgPipeline::Result> results;
    std::vector<unsigned> types;
    const auto known = fixedColumns(sql) ? described.constFind(sql) : described.constEnd();
    const PGresult *rowsResult = nullptr;
    if (known != described.constEnd() && known->size() == std::size_t(params.size())) {
        // A text that gave rows before gives them again: its statement is begun, prepared, run
        // and ended in one round trip, its values in the form its types then took. Should the
        // server type them differently now, what it gave is put aside and the text runs afresh.
        values = std::make_unique<DbUnprepared::PgValues>(params, *known);
        if (!PgPipeline::Run(conn, kBegun + kRun, [&] { return sendBegin() && sendRun(); }, results)) {
            *error = serverError(conn, nullptr, false);
            return false;
        }
        if (const QString failed = begun(results, &types); !failed.isEmpty()) {
            described.remove(sql);
            *error = failed;
            rollBack();
            return false;
        }
        if (types == *known)
            rowsResult = results[kBegun].get();
        else
            described.remove(sql);
        if (!rowsResult)
            rollBack();
    }
    if (!rowsResult) {
        // Begun and prepared first, to see what it gives and takes; then run and ended.
        if (!PgPipeline::Run(conn, kBegun, sendBegin, results)) {
            *error = serverError(conn, nullptr, false);
            return false;
        }
        if (const QString failed = begun(results, &types); !failed.isEmpty()) {
            *error = failed;
            rollBack();
            return false;
        }
        values = std::make_unique<DbUnprepared::PgValues>(params, types);
        if (!PgPipeline::Run(conn, kRun, sendRun, results)) {
            *error = serverError(conn, nullptr, false);
            return false;
        }
        rowsResult = results[0].get();
        if (PQresultStatus(rowsResult) == PGRES_TUPLES_OK && fixedColumns(sql)) {
            if (described.size() >= kDescribedTexts)
                described.clear();
            described.insert(sql, types);
        }
    }
    if (PQresultStatus(rowsResult) != PGRES_TUPLES_OK) {
        *error = serverError(conn, rowsResult, false);
        rollBack();
        return false;
    }
    const PGresult *r = rowsResult;
    fields = PgDirect::Fields(r);
    rows(r);
    // Ended in the same round trip: rolled back here only when that did not go through.
    const std::size_t ended = results.size() - 2;
    if (PQresultStatus(results[ended].get()) != PGRES_COMMAND_OK || PQresultStatus(results[ended + 1].get()) != PGRES_TUPLES_OK)
        rollBack();
    return true;
}

} // namespace StoredQuery
