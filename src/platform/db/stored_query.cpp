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
