#include "platform/db/stored_query.h"

#include "platform/db/pg_direct.h"
#include "platform/db/sql_types.h"
#include "platform/db/unprepared.h"

#include <libpq-fe.h>
#include <sqlite3.h>

#include <memory>

namespace StoredQuery {

namespace {

const QString kOneStatement = QStringLiteral("只能有一条语句");
const QString kNoRows = QStringLiteral("该语句不返回记录");

// Pragmas that change something even without a value.
bool changingPragma(const char *name)
{
    for (const char *p : {"optimize", "shrink_memory", "wal_checkpoint", "incremental_vacuum"})
        if (sqlite3_stricmp(name, p) == 0)
            return true;
    return false;
}

int authorize(void *context, int action, const char *first, const char *second, const char *, const char *)
{
    auto *denied = static_cast<QString *>(context);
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
        if (second && sqlite3_stricmp(second, "load_extension") == 0) {
            *denied = QStringLiteral("不允许加载扩展");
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
    const QString text = QString::fromUtf8(PQerrorMessage(conn)).trimmed();
    const QByteArray code = result ? QByteArray(PQresultErrorField(result, PG_DIAG_SQLSTATE)) : QByteArray();
    if (preparing && code == "42601" && !PQresultErrorField(result, PG_DIAG_STATEMENT_POSITION))
        return Refused(kOneStatement);
    if (code == "42501" || code == "25006")
        return Refused(text);
    return text.isEmpty() ? QStringLiteral("语句执行失败") : text;
}

} // namespace

QString Refused(const QString &reason)
{
    return QStringLiteral("查询语句只能是一条只读的SELECT语句：") + reason;
}

bool LimitSqlite(sqlite3 *db, QString *denied)
{
    return db && sqlite3_db_config(db, SQLITE_DBCONFIG_ENABLE_LOAD_EXTENSION, 0, nullptr) == SQLITE_OK
           && sqlite3_set_authorizer(db, authorize, denied) == SQLITE_OK;
}

QString CheckSqlite(sqlite3 *db, const QString &sql, QString *denied, QString *statement)
{
    denied->clear();
    statement->clear();
    const QByteArray text = sql.toUtf8();
    sqlite3_stmt *stmt = nullptr;
    const char *tail = nullptr;
    const int rc = sqlite3_prepare_v2(db, text.constData(), int(text.size()), &stmt, &tail);
    const std::unique_ptr<sqlite3_stmt, decltype(&sqlite3_finalize)> owned(stmt, &sqlite3_finalize);
    if (rc == SQLITE_AUTH)
        return Refused(denied->isEmpty() ? QString::fromUtf8(sqlite3_errmsg(db)) : *denied);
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
    return {};
}

bool RunPostgres(pg_conn *conn, const QString &sql, const QVariantList &params, QVector<Recordset::FieldInfo> &fields,
                 QList<QVector<QVariant>> &rows, QString *error)
{
    if (!conn || PQstatus(conn) != CONNECTION_OK) {
        *error = QStringLiteral("数据库没有连接");
        return false;
    }
    if (const Result begun = exec(conn, "BEGIN READ ONLY"); PQresultStatus(begun.get()) != PGRES_COMMAND_OK) {
        *error = serverError(conn, begun.get(), false);
        return false;
    }
    // Whatever the statement did to the session's settings ends with the transaction.
    const auto rollBack = [conn] { exec(conn, "ROLLBACK"); };
    const Result prepared(PQprepare(conn, "", DbUnprepared::NumberedPlaceholders(sql).constData(), 0, nullptr), &PQclear);
    if (PQresultStatus(prepared.get()) != PGRES_COMMAND_OK) {
        *error = serverError(conn, prepared.get(), true);
        rollBack();
        return false;
    }
    const Result described(PQdescribePrepared(conn, ""), &PQclear);
    if (PQresultStatus(described.get()) != PGRES_COMMAND_OK) {
        *error = serverError(conn, described.get(), false);
        rollBack();
        return false;
    }
    // A statement that gives no rows (COPY, SET, transaction control …) does not run at all.
    if (PQnfields(described.get()) == 0) {
        *error = Refused(kNoRows);
        rollBack();
        return false;
    }
    if (PQnparams(described.get()) != params.size()) {
        *error = QStringLiteral("查询语句需要%1个参数，给出了%2个").arg(PQnparams(described.get())).arg(params.size());
        rollBack();
        return false;
    }
    std::vector<unsigned> types(std::size_t(params.size()));
    for (std::size_t i = 0; i < types.size(); ++i)
        types[i] = PQparamtype(described.get(), int(i));
    const DbUnprepared::PgValues values(params, types);
    const Result result(PQexecPrepared(conn, "", int(params.size()), values.values.data(), values.lengths.data(),
                                       values.formats.data(), 0),
                        &PQclear);
    if (PQresultStatus(result.get()) != PGRES_TUPLES_OK) {
        *error = serverError(conn, result.get(), false);
        rollBack();
        return false;
    }
    const PGresult *r = result.get();
    const int n = PQnfields(r);
    fields.resize(n);
    for (int i = 0; i < n; ++i) {
        fields[i].Name = QString::fromUtf8(PQfname(r, i));
        fields[i].Type = SqlTypes::AdoTypeFromPgOid(int(PQftype(r, i)));
        fields[i].InBaseTable = false;
    }
    const int count = PQntuples(r);
    rows.reserve(count);
    for (int at = 0; at < count; ++at) {
        QVector<QVariant> row(n);
        for (int i = 0; i < n; ++i)
            row[i] = PgDirect::Value(r, at, i);
        rows.append(std::move(row));
    }
    rollBack();
    return true;
}

} // namespace StoredQuery
