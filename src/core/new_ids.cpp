#include "core/new_ids.h"

#include "core/error_log.h"
#include "core/globals.h"
#include "platform/db/dbtool.h"
#include "platform/db/dialect.h"
#include "platform/db/sql_name.h"
#include "platform/db/unprepared.h"
#include "platform/sys/runtime.h"
#include "platform/sys/vb_error.h"

#include <QRegularExpression>
#include <QSqlQuery>
#include <algorithm>
#include <optional>

namespace {


// First half of the PostgreSQL advisory-lock key of new IDs; the second half is a hash of the
// table's name, so only callers that take IDs of the same table wait for each other.
constexpr int kNewIdLockSpace = 0x4E4944; // "NID"
// Keys that ClaimNewIDs claims with one lock.
constexpr int kClaimBlock = 32;

// The first column of the first row as a whole number, by its leading number. Read without a
// row set: every save draws new IDs this way.
int firstValue(DbTool &db, const QString &sql, const QVariantList &params, int none)
{
    std::optional<QVariant> first;
    if (!db.ReadValues(sql, params, [&first](const DbRow &r) {
            first = r.value(0);
            return false;
        }) || !first)
        return none;
    const QVariant &v = *first;
    switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
        return int(vb::CLng(double(v.toLongLong()))); // a whole number is its own leading number
    default:
        return int(vb::CLng(vb::Val(v.isNull() ? QString() : v.toString())));
    }
}

struct TableColumn
{
    SqlName Table;
    SqlName Column;
};

// The table and the column as names for a statement; nothing when either breaks the rule.
std::optional<TableColumn> plainNames(const QString &table, const QString &column)
{
    const auto t = SqlName::From(table);
    const auto c = SqlName::From(column);
    if (!t || !c)
        return std::nullopt;
    return TableColumn{*t, *c};
}

QString keyColumn(const QString &column)
{
    return column.isEmpty() ? QStringLiteral("ID") : column;
}

// Inside a PostgreSQL transaction: waits until no other transaction is taking IDs of the table,
// and keeps the table to this one until it ends.
void lockNewIds(DbTool &db, const QString &table)
{
    if (db.DBType == DbTool::PostgreSQL && db.InTransaction())
        db.Scalar(QStringLiteral("SELECT pg_advisory_xact_lock(%1, hashtext(lower(CAST(? AS TEXT))))").arg(kNewIdLockSpace),
                  {table});
}

} // namespace

namespace mdlIndex {

int GetMaxValue(DbTool &db, const QString &table, const QString &column)
{
    const auto names = plainNames(table, keyColumn(column));
    if (!names)
        return 0;
    return firstValue(db, SqlName::Fill(QStringLiteral("SELECT max(%1) FROM %2"), {names->Column, names->Table}), {}, 0);
}

int GetMinValue(DbTool &db, const QString &table, const QString &column)
{
    const auto names = plainNames(table, keyColumn(column));
    if (!names)
        return 0;
    return firstValue(db, SqlName::Fill(QStringLiteral("SELECT min(%1) FROM %2"), {names->Column, names->Table}), {}, 0);
}

int GetNewID(DbTool &db, const QString &table, const QString &column)
{
    const auto names = plainNames(table, keyColumn(column));
    if (!names)
        return 1;
    lockNewIds(db, table);
    return firstValue(db, SqlName::Fill(QStringLiteral("SELECT max(%1) FROM %2"), {names->Column, names->Table}), {}, 0) + 1;
}

int ClaimNewIDs(DbTool &db, const QString &table, int count)
{
    NewIdClaim claim(db, table, count);
    if (!claim.Statements().isEmpty()
        && !DbUnprepared::RunTogether(db, claim.Statements(),
                                      [&](int statement, const QStringList &row) { claim.Take(statement, row); }))
        return 1; // the statement failed: the insert's key check reports any clash
    return claim.Finish(db);
}

// Shared among claimers; GetNewID's lock of the table is exclusive, so its callers and the
// claimers wait for each other's commits as before. The first statement tries that lock, reads the
// highest stored key and claims the blocks past it. Its view of the table may predate a save that
// committed meanwhile, which is why the table's highest key is read again by a statement of its
// own, in the same round trip, once all the locks are held.
NewIdClaim::NewIdClaim(const DbTool &db, const QString &table, int count)
    : mTable(table)
    , mCount(count)
{
    if (db.DBType != DbTool::PostgreSQL || !db.InTransaction() || count < 1)
        return;
    const auto names = plainNames(table, QStringLiteral("ID"));
    if (!names)
        return;
    mStatements.append(
        {SqlName::Fill(QStringLiteral("SELECT CASE WHEN pg_try_advisory_xact_lock_shared(%1, hashtext(lower(CAST(? AS TEXT))))"
                                      " THEN 1 ELSE 0 END AS shared, m.top,"
                                      " (SELECT max(b) FROM generate_series((m.top + 1) / %2, (m.top + CAST(? AS INTEGER)) / %2) AS b"
                                      " WHERE NOT pg_try_advisory_xact_lock(hashtext(CAST(? AS TEXT)), b)) AS held"
                                      " FROM (SELECT COALESCE(max(ID), 0) AS top FROM %3) AS m")
                           .arg(kNewIdLockSpace)
                           .arg(kClaimBlock),
                       {names->Table}),
         {table, count, QStringLiteral("new-id:") + table.toLower()}});
    mStatements.append({SqlName::Fill(QStringLiteral("SELECT COALESCE(max(ID), 0) FROM %1"), {names->Table}), {}});
}

void NewIdClaim::Take(int statement, const QStringList &row)
{
    if (statement == 0 && row.size() >= 3) {
        mRead = true;
        mShared = row.at(0).toInt() == 1;
        mFirst = int(vb::CLng(vb::Val(row.at(1)))) + 1;
        mHeld = row.at(2).isNull() ? QVariant() : QVariant(row.at(2).toInt());
    } else if (statement == 1 && !row.isEmpty()) {
        mStoredRead = true;
        mStored = int(vb::CLng(vb::Val(row.at(0))));
    }
}

int NewIdClaim::Finish(DbTool &db)
{
    if (mStatements.isEmpty())
        return GetNewID(db, mTable);
    if (!mRead)
        return mFirst; // the statement failed: the insert's key check reports any clash
    const auto names = plainNames(mTable, QStringLiteral("ID"));
    const QString space = QStringLiteral("new-id:") + mTable.toLower();
    // A caller of GetNewID holds the table: wait for it; the table is read again below.
    bool fresh = mShared && mStoredRead;
    if (!mShared)
        db.Scalar(QStringLiteral("SELECT pg_advisory_xact_lock_shared(%1, hashtext(lower(CAST(? AS TEXT))))").arg(kNewIdLockSpace),
                  {mTable});
    const QString claimBlocks = QStringLiteral("SELECT max(b) FROM generate_series(CAST(? AS INTEGER), CAST(? AS INTEGER)) AS b"
                                               " WHERE NOT pg_try_advisory_xact_lock(hashtext(CAST(? AS TEXT)), b)");
    // The highest stored key from `first` on (0 when there is none), bound so the statement stays
    // prepared. Past `first` it is the table's highest key, as the batch read it.
    const QString storedFrom = SqlName::Fill(QStringLiteral("SELECT max(ID) FROM %1 WHERE ID >= ?"), {names->Table});
    int first = mFirst;
    QVariant held = mHeld;
    int stored = mStored;
    for (int round = 0; round < 1000; ++round) {
        // A save that committed its keys meanwhile has released them: they are stored by now.
        if (!fresh)
            stored = firstValue(db, storedFrom, {first}, 0);
        fresh = false;
        if (held.isNull() && stored < first)
            return first;
        first = std::max(held.isNull() ? 0 : (held.toInt() + 1) * kClaimBlock, stored + 1);
        // The keys are claimed by blocks, so a large bill needs few locks: each block the range
        // touches is claimed for this transaction; the highest one another running save holds
        // comes back.
        held = db.Scalar(claimBlocks, {first / kClaimBlock, (first + mCount - 1) / kClaimBlock, space});
        if (!held.isValid())
            break; // the statement failed: the insert's key check reports any clash
    }
    return first;
}

int GetMaxIDOfMonth(DbTool &db, const QString &table, const QString &column)
{
    const auto names = plainNames(table, keyColumn(column));
    if (!names)
        return 1;
    lockNewIds(db, table);
    const QString sql = SqlName::Fill(QStringLiteral("SELECT max(%1) FROM %2 WHERE %3 = ? AND %4 = ?"), {names->Column, names->Table})
                            .arg(Dialect::Year(db.DBType, QStringLiteral("BillDate")),
                                 Dialect::Month(db.DBType, QStringLiteral("BillDate")));
    return firstValue(db, sql, {glngCWYear, glngCWMonth}, 0) + 1;
}

DbTool &DataDb()
{
    if (!gDbData || !gDbData->IsOpen())
        throw VbError(VbErr::DbFailure, QStringLiteral("数据库没有连接"));
    return *gDbData;
}

void CheckName(const QString &name)
{
    SqlName::Checked(name, QStringLiteral("无效的表名或字段名："));
}

} // namespace mdlIndex

namespace mdlSystem {

QString GetUserTmpTable(const QString &table, bool force, const QString &suffix)
{
    const QString name = table + vb::Format(double(glngUserID), u"000") + suffix;
    const auto source = SqlName::From(table);
    const auto copyName = SqlName::From(name);
    if (!source || !copyName)
        throw VbError(5, QStringLiteral("无效的表名：") + name);
    DbTool &db = mdlIndex::DataDb();
    if (!force && db.DBType == DbTool::SQLite)
        return table;
    auto run = [&db](const QString &sql) {
        if (!db.Execute(sql))
            throw VbError(VbErr::DbFailure, db.LastError());
    };
    if (db.TableExists(name))
        run(SqlName::Fill(QStringLiteral("DROP TABLE %1"), {*copyName}));
    // The copy keeps the shared table's column types and defaults (a work table's figures start
    // at 0 where a statement leaves them out), then takes its rows. A work table holds nothing a
    // crash must keep, so the server writes no log of it.
    if (db.DBType == DbTool::PostgreSQL) {
        run(SqlName::Fill(QStringLiteral("CREATE UNLOGGED TABLE %1 (LIKE %2 INCLUDING ALL)"), {*copyName, *source}));
    } else {
        const QString ddl =
            db.Scalar(QStringLiteral("SELECT sql FROM sqlite_master WHERE type='table' AND lower(name)=lower(?)"), {table})
                .toString();
        static const QRegularExpression head(QStringLiteral("^\\s*CREATE\\s+TABLE\\s+(\"[^\"]+\"|[^\\s(]+)\\s*\\("),
                                             QRegularExpression::CaseInsensitiveOption);
        if (!head.match(ddl).hasMatch())
            throw VbError(VbErr::DbFailure, QStringLiteral("没有这个表：") + table);
        QString copy = ddl;
        run(copy.replace(head, SqlName::Fill(QStringLiteral("CREATE TABLE %1 ("), {*copyName})));
    }
    run(SqlName::Fill(QStringLiteral("INSERT INTO %1 SELECT * FROM %2"), {*copyName, *source}));
    db.ForgetSchema(); // the new table's columns are read afresh
    return name;
}

bool IsExistRs(const QString &table, const QString &value, const QString &column)
{
    QString error;
    const auto names = plainNames(table, column);
    if (!names) {
        error = QStringLiteral("无效的表名或字段名：") + table + QLatin1Char('.') + column;
    } else if (!gDbData) {
        error = QStringLiteral("数据库没有连接");
    } else {
        // The value is bound, so any text (quotes included) is looked for as it is.
        auto rs = gDbData->OpenRecordset(SqlName::Fill(QStringLiteral("SELECT 1 FROM %1 WHERE %2 = ? LIMIT 1"), {names->Table, names->Column}),
                                         {value});
        if (rs)
            return rs->RecordCount() > 0;
        error = gDbData->LastError();
    }
    mdlFile::WriteErrLog(QStringLiteral("mdlSystem"), QStringLiteral("IsExistRs"), value, VbErr::DbFailure, error);
    return false;
}

int GetRecCount(const QString &table)
{
    const auto name = SqlName::From(table);
    if (!gDbData || !name)
        return 0;
    return firstValue(*gDbData, SqlName::Fill(QStringLiteral("SELECT count(*) FROM %1"), {*name}), {}, 0);
}

} // namespace mdlSystem
