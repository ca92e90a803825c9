#include "platform/db/unprepared.h"

#include "platform/db/dbtool.h"
#include "platform/db/sql_types.h"

#include <QSqlDriver>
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
    // Every value goes as text of no stated type, so the server types it from where it stands,
    // as it does a quoted literal; binary data goes as bytes.
    const int n = int(params.size());
    std::vector<QByteArray> texts(n);
    std::vector<const char *> values(n, nullptr);
    std::vector<int> lengths(n, 0), formats(n, 0);
    for (int i = 0; i < n; ++i) {
        const QVariant v = SqlTypes::BindValue(params.at(i));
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
    const QByteArray text = numberedPlaceholders(sql);
    const std::unique_ptr<PGresult, decltype(&PQclear)> result(
        PQexecParams(conn, text.constData(), n, nullptr, values.data(), lengths.data(), formats.data(), 0), &PQclear);
    const ExecStatusType status = result ? PQresultStatus(result.get()) : PGRES_FATAL_ERROR;
    if (status == PGRES_COMMAND_OK || status == PGRES_TUPLES_OK) {
        db.SetLastError({});
        return true;
    }
    QString error = QString::fromUtf8(result ? PQresultErrorMessage(result.get()) : PQerrorMessage(conn)).trimmed();
    db.SetLastError(error.isEmpty() ? QStringLiteral("语句执行失败") : error);
    return false;
}

} // namespace DbUnprepared
