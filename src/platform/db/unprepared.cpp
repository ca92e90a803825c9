#include "platform/db/unprepared.h"

#include "platform/db/dbtool.h"
#include "platform/db/sql_types.h"

#include <QCryptographicHash>
#include <QHash>
#include <QMutex>
#include <QSet>
#include <QSqlDriver>
#include <QSqlQuery>
#include <QSqlRecord>
#include <libpq-fe.h>

#include <memory>
#include <vector>

namespace DbUnprepared {

namespace {

// "?" placeholders as PostgreSQL's "$1", "$2" …; quoted texts and names keep theirs.
QByteArray numberedPlaceholders(const QString &sql)
{
    QString out;
    out.reserve(sql.size() + 16);
    int n = 0;
    QChar quote;
    for (const QChar c : sql) {
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
        } else if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            quote = c;
        } else if (c == QLatin1Char('?')) {
            out += QLatin1Char('$') + QString::number(++n);
            continue;
        }
        out += c;
    }
    return out.toUtf8();
}

PGconn *pgHandle(DbTool &db)
{
    const QVariant v = db.Database().driver() ? db.Database().driver()->handle() : QVariant();
    // The driver names the handle by libpq's struct ("pg_conn*"), which PGconn stands for.
    if (v.isValid() && (qstrcmp(v.typeName(), "pg_conn*") == 0 || qstrcmp(v.typeName(), "PGconn*") == 0))
        return *static_cast<PGconn *const *>(v.constData());
    return nullptr;
}

// A statement's values as libpq takes them: every value as text of no stated type, so the server
// types it from where it stands, as it does a quoted literal; binary data as bytes.
struct Values
{
    std::vector<QByteArray> texts;
    std::vector<const char *> values;
    std::vector<int> lengths;
    std::vector<int> formats;

    explicit Values(const QVariantList &params)
        : texts(std::size_t(params.size())), values(std::size_t(params.size()), nullptr),
          lengths(std::size_t(params.size()), 0), formats(std::size_t(params.size()), 0)
    {
        for (std::size_t i = 0; i < texts.size(); ++i) {
            const QVariant v = SqlTypes::BindValue(params.at(qsizetype(i)));
            if (v.isNull())
                continue;
            if (v.typeId() == QMetaType::QByteArray) {
                texts[i] = v.toByteArray();
                formats[i] = 1;
            } else if (v.typeId() == QMetaType::Double || v.typeId() == QMetaType::Float) {
                texts[i] = QByteArray::number(v.toDouble(), 'g', 17);
            } else {
                texts[i] = v.toString().toUtf8();
            }
            values[i] = texts[i].constData();
            lengths[i] = int(texts[i].size());
        }
    }
    int count() const { return int(texts.size()); }
};

// The statements RunTogether has prepared, per server session (the connection's handle and the
// session's process on the server, which a connection opened anew does not share).
struct Session
{
    const void *conn;
    int backend;
    bool operator==(const Session &o) const { return conn == o.conn && backend == o.backend; }
};
size_t qHash(const Session &s, size_t seed = 0) { return qHashMulti(seed, s.conn, s.backend); }

QMutex gPreparedLock;
QHash<Session, QSet<QByteArray>> gPrepared;

} // namespace

bool Execute(DbTool &db, const QString &sql, const QVariantList &params)
{
    if (db.DBType != DbTool::PostgreSQL || db.IsDoomed())
        return db.Execute(sql, params); // a doomed transaction refuses it with its reason
    PGconn *conn = db.IsOpen() ? pgHandle(db) : nullptr;
    if (!conn) {
        db.SetLastError(QStringLiteral("数据库没有连接"));
        return false;
    }
    Values v(params);
    const QByteArray text = numberedPlaceholders(sql);
    const std::unique_ptr<PGresult, decltype(&PQclear)> result(
        PQexecParams(conn, text.constData(), v.count(), nullptr, v.values.data(), v.lengths.data(), v.formats.data(), 0),
        &PQclear);
    const ExecStatusType status = result ? PQresultStatus(result.get()) : PGRES_FATAL_ERROR;
    if (status == PGRES_COMMAND_OK || status == PGRES_TUPLES_OK) {
        db.SetLastError({});
        return true;
    }
    QString error = QString::fromUtf8(result ? PQresultErrorMessage(result.get()) : PQerrorMessage(conn)).trimmed();
    db.SetLastError(error.isEmpty() ? QStringLiteral("语句执行失败") : error);
    return false;
}

bool RunTogether(DbTool &db, const QList<Statement> &statements, const std::function<void(int, const QStringList &)> &row)
{
    if (db.DBType != DbTool::PostgreSQL || db.IsDoomed()) {
        for (int i = 0; i < statements.size(); ++i) {
            const bool ok = db.ReadRows(statements.at(i).sql, statements.at(i).params, [&](const QSqlQuery &q) {
                if (row) {
                    QStringList columns;
                    for (int c = 0; c < q.record().count(); ++c)
                        columns << (q.isNull(c) ? QString() : q.value(c).toString());
                    row(i, columns);
                }
                return true;
            });
            if (!ok)
                return false;
        }
        return true;
    }
    PGconn *conn = db.IsOpen() ? pgHandle(db) : nullptr;
    if (!conn) {
        db.SetLastError(QStringLiteral("数据库没有连接"));
        return false;
    }
    const Session session{conn, PQbackendPID(conn)};
    QSet<QByteArray> prepared;
    {
        const QMutexLocker locker(&gPreparedLock);
        prepared = gPrepared.value(session);
    }
    // A query the driver still reads row by row ends here, as it does when the driver itself runs
    // the next statement.
    while (PGresult *pending = PQgetResult(conn))
        PQclear(pending);
    if (PQenterPipelineMode(conn) != 1) {
        db.SetLastError(QString::fromUtf8(PQerrorMessage(conn)).trimmed());
        return false;
    }
    // What is sent: per statement a preparation when the session lacks it, then its execution;
    // the answers come back in that order.
    struct Sent
    {
        int statement;
        bool preparation;
    };
    std::vector<Sent> sent;
    std::vector<QByteArray> names;
    bool sending = true;
    for (int i = 0; sending && i < statements.size(); ++i) {
        const QByteArray text = numberedPlaceholders(statements.at(i).sql);
        const QByteArray name =
            "virel_" + QCryptographicHash::hash(text, QCryptographicHash::Sha1).toHex().left(24);
        names.push_back(name);
        const Values v(statements.at(i).params);
        if (!prepared.contains(name)) {
            sending = PQsendPrepare(conn, name.constData(), text.constData(), 0, nullptr) == 1;
            sent.push_back({i, true});
        }
        if (sending) {
            sending = PQsendQueryPrepared(conn, name.constData(), v.count(), v.values.data(), v.lengths.data(),
                                          v.formats.data(), 0) == 1;
            sent.push_back({i, false});
        }
    }
    QString error;
    const bool synced = sending && PQpipelineSync(conn) == 1;
    if (!synced)
        error = QString::fromUtf8(PQerrorMessage(conn)).trimmed();
    // Every answer is read, up to the synchronisation point, even after a failure. An answer is
    // one or more results (rows one at a time when the connection reads them so), then none.
    for (const Sent &s : synced ? sent : std::vector<Sent>()) {
        bool answered = false;
        while (PGresult *next = PQgetResult(conn)) {
            const std::unique_ptr<PGresult, decltype(&PQclear)> result(next, &PQclear);
            answered = true;
            const ExecStatusType status = PQresultStatus(result.get());
            if (status == PGRES_TUPLES_OK || status == PGRES_SINGLE_TUPLE) {
                const int columns = PQnfields(result.get());
                for (int r = 0; row && r < PQntuples(result.get()); ++r) {
                    QStringList values;
                    for (int c = 0; c < columns; ++c)
                        values << (PQgetisnull(result.get(), r, c) ? QString()
                                                                   : QString::fromUtf8(PQgetvalue(result.get(), r, c)));
                    row(s.statement, values);
                }
            } else if (status == PGRES_COMMAND_OK) {
                if (s.preparation)
                    prepared.insert(names[std::size_t(s.statement)]);
            } else if (error.isEmpty()) {
                // With the server's code, as the driver reports it, so a caller can tell a
                // deadlock from other failures.
                error = QString::fromUtf8(PQresultErrorMessage(result.get())).trimmed();
                if (error.isEmpty())
                    error = QStringLiteral("语句执行失败");
                if (const char *state = PQresultErrorField(result.get(), PG_DIAG_SQLSTATE))
                    error += QStringLiteral(" (") + QLatin1String(state) + QLatin1Char(')');
            }
        }
        if (!answered && error.isEmpty())
            error = QString::fromUtf8(PQerrorMessage(conn)).trimmed();
    }
    if (synced) {
        const std::unique_ptr<PGresult, decltype(&PQclear)> sync(PQgetResult(conn), &PQclear);
        if (!sync || PQresultStatus(sync.get()) != PGRES_PIPELINE_SYNC)
            if (error.isEmpty())
                error = QString::fromUtf8(PQerrorMessage(conn)).trimmed();
    }
    // The connection goes back to one statement at a time whatever happened, for the driver.
    if (PQexitPipelineMode(conn) != 1) {
        if (error.isEmpty())
            error = QString::fromUtf8(PQerrorMessage(conn)).trimmed();
        while (PGresult *left = PQgetResult(conn))
            PQclear(left);
        PQexitPipelineMode(conn);
    }
    {
        const QMutexLocker locker(&gPreparedLock);
        gPrepared.insert(session, prepared);
    }
    if (!error.isEmpty()) {
        db.SetLastError(error);
        return false;
    }
    db.SetLastError({});
    return true;
}

} // namespace DbUnprepared
