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
// First half of the PostgreSQL advisory-lock key of a user's work table; the second half is a
// hash of the copy's name.
constexpr int kWorkTableLockSpace = 0x575442; // "WTB"
// A work table copy above this size on the server is truncated rather than emptied row by row.
constexpr qint64 kWorkTableTruncateBytes = 8 * 1024 * 1024;
// Keys that ClaimNewIDs claims with one lock.
constexpr int kClaimBlock = 32;
// Blocks one claiming statement scans for a free run.
constexpr int kScanBlocks = 256;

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

// The statement text that claims, for `count` keys from the lowest free key `m.lo` on, the first
// run of blocks no other running save holds, scanning upward from the block of m.lo: the number
// of the run's first block, null when every run of the scan is held. The keys of a run start at
// m.lo in the block of m.lo and at the block's first key in a later one, so a run is the blocks
// those keys touch. Its parameters: the key count and the name of the blocks' lock space.
// The locks are taken in the statement's filters, which the server runs row by row: the scan stops
// at the first run it wins (LIMIT without ORDER BY) and a run's check at its first block held
// elsewhere (NOT EXISTS), so a claim takes few locks beyond its own. Neither is what soundness rests
// on: a run comes back only when each of its blocks passed its lock, and a block locked on the way
// to a run held elsewhere stays with this transaction until it ends, which only leaves a gap.
QString claimRunSql()
{
    return QStringLiteral("(SELECT b FROM generate_series(m.lo / %1, m.lo / %1 + %2) AS b"
                          " WHERE NOT EXISTS (SELECT 1 FROM generate_series(b, (GREATEST(m.lo, b * %1) + CAST(? AS INTEGER) - 1) / %1) AS c"
                          " WHERE NOT pg_try_advisory_xact_lock(hashtext(CAST(? AS TEXT)), c)) LIMIT 1)")
        .arg(kClaimBlock)
        .arg(kScanBlocks - 1);
}

QString blockSpace(const QString &table)
{
    return QStringLiteral("new-id:") + table.toLower();
}

// Whether a row came back; `block` is the number of the claimed run's first block when one did
// and it held one.
bool readRun(DbTool &db, const QString &sql, const QVariantList &params, std::optional<int> *block)
{
    bool answered = false;
    const bool ok = db.ReadValues(sql, params, [&](const DbRow &r) {
        answered = true;
        *block = r.isNull(0) ? std::nullopt : std::optional<int>(r.value(0).toInt());
        return false;
    });
    return ok && answered;
}

// The user's copy of a shared table: its name, glngUserID with at least three digits, the suffix.
QString userTableName(const QString &table, const QString &suffix)
{
    return table + vb::Format(double(glngUserID), u"000") + suffix;
}

void runOrThrow(DbTool &db, const QString &sql, const QVariantList &params = {})
{
    if (!db.Execute(sql, params))
        throw VbError(VbErr::DbFailure, db.LastError());
}

// The statement that makes a SQLite copy of a table from the table's own CREATE TABLE text: the
// same text under the copy's name; empty when the text is not a table's.
QString copyDdl(const QString &ddl, const SqlName &copyName)
{
    static const QRegularExpression head(QStringLiteral("^\\s*CREATE\\s+TABLE\\s+(\"[^\"]+\"|[^\\s(]+)\\s*\\("),
                                         QRegularExpression::CaseInsensitiveOption);
    if (!head.match(ddl).hasMatch())
        return {};
    QString copy = ddl;
    return copy.replace(head, SqlName::Fill(QStringLiteral("CREATE TABLE %1 ("), {copyName}));
}

// The shape of the server table whose oid is the SQL term `rel`, as one text that names neither
// the table nor its indexes: the columns in order (name, type, not-null, identity, generation,
// collation, default), the indexes (uniqueness, key columns, operator classes, collations,
// orderings, expressions, conditions, access method) and the constraints other than foreign keys.
// A copy made by CREATE TABLE … (LIKE … INCLUDING ALL) has the text of its template.
QString pgShape(const QString &rel)
{
    return QStringLiteral(
               "concat_ws('|',"
               " (SELECT string_agg(concat_ws(':', a.attname, format_type(a.atttypid, a.atttypmod), a.attnotnull, a.attidentity,"
               " a.attgenerated, a.attcollation, pg_get_expr(f.adbin, f.adrelid)), ',' ORDER BY a.attnum)"
               " FROM pg_attribute AS a LEFT JOIN pg_attrdef AS f ON f.adrelid = a.attrelid AND f.adnum = a.attnum"
               " WHERE a.attrelid = %1 AND a.attnum > 0 AND NOT a.attisdropped),"
               " (SELECT string_agg(x.k, ',' ORDER BY x.k) FROM (SELECT concat_ws(':', i.indisunique, i.indisprimary, i.indnkeyatts,"
               " i.indclass, i.indcollation, i.indoption, COALESCE(pg_get_expr(i.indexprs, i.indrelid), ''),"
               " COALESCE(pg_get_expr(i.indpred, i.indrelid), ''), ic.relam,"
               " (SELECT string_agg(COALESCE(c.attname, '#'), ' ' ORDER BY n.o) FROM unnest(CAST(i.indkey AS int2[])) WITH ORDINALITY AS n(num, o)"
               " LEFT JOIN pg_attribute AS c ON c.attrelid = i.indrelid AND c.attnum = n.num)) AS k"
               " FROM pg_index AS i JOIN pg_class AS ic ON ic.oid = i.indexrelid WHERE i.indrelid = %1) AS x),"
               " (SELECT string_agg(concat_ws(':', k.contype, pg_get_constraintdef(k.oid)), ',' ORDER BY k.contype, pg_get_constraintdef(k.oid))"
               " FROM pg_constraint AS k WHERE k.conrelid = %1 AND k.contype <> 'f'))")
        .arg(rel);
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
// highest stored key and claims the first run of blocks past it that no other running save holds,
// so concurrent saves find their own blocks in this one statement instead of queueing on the same
// one. Its view of the table may predate a save that committed meanwhile, which is why the table's
// highest key is read again by a statement of its own, in the same round trip, once all the locks
// are held.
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
                                      " THEN 1 ELSE 0 END AS shared, m.lo, %2 AS run"
                                      " FROM (SELECT CAST(COALESCE(max(ID), 0) + 1 AS INTEGER) AS lo FROM %3) AS m")
                           .arg(kNewIdLockSpace)
                           .arg(claimRunSql()),
                       {names->Table}),
         {table, count, blockSpace(table)}});
    mStatements.append({SqlName::Fill(QStringLiteral("SELECT COALESCE(max(ID), 0) FROM %1"), {names->Table}), {}});
}

void NewIdClaim::Take(int statement, const QStringList &row)
{
    if (statement == 0 && row.size() >= 3) {
        mRead = true;
        mShared = row.at(0).toInt() == 1;
        mLow = int(vb::CLng(vb::Val(row.at(1))));
        mRun = row.at(2).isNull() ? std::nullopt : std::optional<int>(row.at(2).toInt());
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
        return mLow; // the statement failed: the insert's key check reports any clash
    const auto names = plainNames(mTable, QStringLiteral("ID"));
    // A caller of GetNewID holds the table: wait for it; the claimed keys are read again below.
    bool fresh = mShared && mStoredRead;
    if (!mShared)
        db.Scalar(QStringLiteral("SELECT pg_advisory_xact_lock_shared(%1, hashtext(lower(CAST(? AS TEXT))))").arg(kNewIdLockSpace),
                  {mTable});
    // The run's values come first: they stand first in the text.
    const QString claimRun = QStringLiteral("SELECT %1 FROM (SELECT CAST(? AS INTEGER) AS lo) AS m").arg(claimRunSql());
    // When a key among the claimed ones is stored, the last key of the unbroken run of stored keys
    // from the highest of them on: a save that committed meanwhile may have stored far more keys
    // than this claim holds, and passing them one claim's worth at a time would take a round trip
    // each. Keys stored past a gap were another save's blocks and need not be passed. Bound so the
    // statement stays prepared.
    const QString storedWithin =
        SqlName::Fill(QStringLiteral("SELECT t.ID FROM %1 AS t WHERE t.ID >= (SELECT max(ID) FROM %1 WHERE ID >= ? AND ID <= ?)"
                                     " AND NOT EXISTS (SELECT 1 FROM %1 AS u WHERE u.ID = t.ID + 1) ORDER BY t.ID LIMIT 1"),
                      {names->Table});
    int low = mLow;
    std::optional<int> run = mRun;
    for (int round = 0; round < 1000; ++round) {
        if (!run) {
            // Every run the scan tried is held by other saves: scan on past them.
            low = std::max(low, (low / kClaimBlock + kScanBlocks) * kClaimBlock);
        } else {
            const int first = std::max(low, *run * kClaimBlock);
            // The table's highest key, read once the locks were held, lies below the claimed ones.
            if (fresh && mStored < first)
                return first;
            // A save that held these blocks and committed meanwhile has stored its keys: claim
            // again past them.
            std::optional<int> taken;
            const bool read = db.ReadValues(storedWithin, {first, first + mCount - 1}, [&taken](const DbRow &r) {
                if (!r.isNull(0))
                    taken = r.value(0).toInt();
                return false;
            });
            if (!read || !taken)
                return first; // none stored (a failed statement: the insert's key check reports any clash)
            low = *taken + 1;
        }
        fresh = false;
        if (!readRun(db, claimRun, {mCount, blockSpace(mTable), low}, &run))
            break; // the statement failed: the insert's key check reports any clash
    }
    return low;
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
    if (!gDbData)
        throw VbError(VbErr::DbFailure, QStringLiteral("数据库没有连接"));
    // A connection lost before connects afresh here, as at any statement; one that cannot says so.
    if (!gDbData->ReconnectIfLost() || !gDbData->IsOpen())
        throw VbError(VbErr::DbFailure, gDbData->ConnectionLost() ? DbTool::LostConnectionText()
                                                                  : QStringLiteral("数据库没有连接"));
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
    const QString name = userTableName(table, suffix);
    const auto source = SqlName::From(table);
    const auto copyName = SqlName::From(name);
    if (!source || !copyName)
        throw VbError(5, QStringLiteral("无效的表名：") + name);
    DbTool &db = mdlIndex::DataDb();
    if (!force && db.DBType == DbTool::SQLite)
        return table;
    if (db.TableExists(name))
        runOrThrow(db, SqlName::Fill(QStringLiteral("DROP TABLE %1"), {*copyName}));
    // The copy keeps the shared table's column types and defaults (a work table's figures start
    // at 0 where a statement leaves them out), then takes its rows. A work table holds nothing a
    // crash must keep, so the server writes no log of it.
    if (db.DBType == DbTool::PostgreSQL) {
        runOrThrow(db, SqlName::Fill(QStringLiteral("CREATE UNLOGGED TABLE %1 (LIKE %2 INCLUDING ALL)"), {*copyName, *source}));
    } else {
        const QString ddl =
            db.Scalar(QStringLiteral("SELECT sql FROM sqlite_master WHERE type='table' AND lower(name)=lower(?)"), {table})
                .toString();
        const QString copy = copyDdl(ddl, *copyName);
        if (copy.isEmpty())
            throw VbError(VbErr::DbFailure, QStringLiteral("没有这个表：") + table);
        runOrThrow(db, copy);
    }
    runOrThrow(db, SqlName::Fill(QStringLiteral("INSERT INTO %1 SELECT * FROM %2"), {*copyName, *source}));
    db.ForgetSchema(); // the new table's columns are read afresh
    return name;
}

QString GetEmptyUserTmpTable(DbTool &db, const QString &table, const QString &suffix)
{
    const QString name = userTableName(table, suffix);
    const auto copyName = SqlName::From(name);
    if (!SqlName::From(table) || !copyName)
        throw VbError(5, QStringLiteral("无效的表名：") + name);
    bool reused = false;
    bool large = false;
    if (db.DBType == DbTool::PostgreSQL) {
        // Held to the end of the transaction, as the drop of the copy would hold it: a second
        // run of the same user waits and then finds only its own rows.
        runOrThrow(db, QStringLiteral("SELECT pg_advisory_xact_lock(CAST(? AS INTEGER), hashtext(lower(CAST(? AS TEXT))))"),
                   {kWorkTableLockSpace, name});
        // A row when the copy is unlogged and reads as its template does; then its own numbering
        // starts again where a new copy's would, in the same statement.
        const QString sql =
            QStringLiteral("SELECT pg_relation_size(w.oid),"
                           " (SELECT count(setval(s.seqrelid, s.seqstart, false)) FROM pg_depend AS d"
                           " JOIN pg_sequence AS s ON s.seqrelid = d.objid WHERE d.classid = CAST('pg_class' AS regclass)"
                           " AND d.refclassid = CAST('pg_class' AS regclass) AND d.refobjid = w.oid AND d.deptype IN ('a', 'i'))"
                           " FROM pg_class AS w, (SELECT to_regclass(CAST(? AS TEXT)) AS oid) AS t"
                           " WHERE w.oid = to_regclass(CAST(? AS TEXT)) AND w.relpersistence = 'u' AND %1 = %2")
                .arg(pgShape(QStringLiteral("w.oid")), pgShape(QStringLiteral("t.oid")));
        if (!db.ReadValues(sql, {table, name}, [&reused, &large](const DbRow &r) {
                reused = true;
                large = r.value(0).toLongLong() > kWorkTableTruncateBytes;
                return false;
            }))
            throw VbError(VbErr::DbFailure, db.LastError());
    } else {
        // The copy's text as the engine keeps it is the template's with the copy's name, as
        // GetUserTmpTable writes it; whether the file numbers rows of its own (AUTOINCREMENT).
        const QString sql = QStringLiteral(
            "SELECT (SELECT sql FROM sqlite_master WHERE type='table' AND lower(name)=lower(?)),"
            " (SELECT sql FROM sqlite_master WHERE type='table' AND lower(name)=lower(?)),"
            " (SELECT count(*) FROM sqlite_master WHERE type='table' AND name='sqlite_sequence')");
        QString templ, copy;
        bool numbered = false;
        if (!db.ReadValues(sql, {table, name}, [&](const DbRow &r) {
                templ = r.value(0).toString();
                copy = r.value(1).toString();
                numbered = r.value(2).toInt() > 0;
                return false;
            }))
            throw VbError(VbErr::DbFailure, db.LastError());
        const QString expected = copyDdl(templ, *copyName);
        reused = !copy.isEmpty() && copy == expected;
        // A new copy numbers its rows from 1 again.
        if (reused && numbered)
            runOrThrow(db, QStringLiteral("DELETE FROM sqlite_sequence WHERE lower(name)=lower(?)"), {name});
    }
    if (!reused)
        GetUserTmpTable(table, true, suffix);
    // Deleting row by row costs in proportion to the last run's rows and leaves them for the
    // server's cleanup; a large copy is truncated instead (a fixed few milliseconds, and the
    // numbering was already set back above).
    runOrThrow(db, SqlName::Fill(large ? QStringLiteral("TRUNCATE TABLE %1") : QStringLiteral("DELETE FROM %1"), {*copyName}));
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
