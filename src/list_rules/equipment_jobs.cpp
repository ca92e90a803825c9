/*
 * Batch jobs over assets and their lendings, with the text to show built as they go. The writing
 * part of a job is a body passed to run(), which executes it in one transaction and returns either
 * the body's text or the database's reason. Inside a body a failed statement throws, so the steps
 * after it are skipped and the work is undone. The scrapping job picks its rows in C++ and updates
 * them with one statement, the rent job is a single UPDATE, and the detail job makes its checks
 * before the transaction starts and then inserts row by row.
 */
#include "list_rules/equipment_jobs.h"

#include "core/new_ids.h"
#include "core/transaction_run.h"
#include "platform/db/dbtool.h"
#include "platform/db/dialect.h"
#include "platform/db/recordset.h"
#include "platform/db/sql_name.h"
#include "platform/sys/runtime.h"
#include "platform/sys/vb_error.h"

#include <QDateTime>

#include <algorithm>
#include <functional>

#include <cmath>

namespace mdlSystem {

namespace {

// Throws instead of returning null, so a body inside run() can use the recordset without testing
// it.
std::unique_ptr<Recordset> open(DbTool &db, const QString &sql, const QVariantList &values = {})
{
    auto rs = db.OpenRecordset(sql, values);
    if (!rs)
        mdlJxc::ThrowDbFailure(db);
    return rs;
}

void exec(DbTool &db, const QString &sql, const QVariantList &values)
{
    if (!db.Execute(sql, values))
        mdlJxc::ThrowDbFailure(db);
}

// Takes a date either as a real date-time or as text. Null becomes an invalid QDateTime, which the
// caller has to test with isValid().
QDateTime dateOf(const QVariant &v)
{
    if (v.typeId() == QMetaType::QDateTime)
        return v.toDateTime();
    return v.isNull() ? QDateTime() : vb::CDate(v.toString());
}

// The job's text after `body` ran in one transaction; the database's reason when it did not.
EquipJobResult run(DbTool &db, const std::function<QString(DbTool &)> &body)
{
    EquipJobResult result;
    mdlJxc::RunFailure failure;
    // The body sets Message before the commit, so a commit that fails afterwards has its text
    // replaced by the failure text below.
    result.Ok = mdlJxc::RunInTransaction(db, [&](DbTool &t) { result.Message = body(t); }, &failure);
    if (!result.Ok)
        result.Message = QStringLiteral("操作失败，数据没有改变：") + failure.Text;
    return result;
}

// The rows of `table` whose ID is one of `ids`, in one statement whatever their number: the IDs
// travel as one bound text, an array on the server and a list on SQLite.
QString oneOfIds(const DbTool &db, QVariantList &values, const QStringList &ids)
{
    // IDs 3 and 7 travel as "{3,7}" on PostgreSQL and as "[3,7]" on SQLite. They are joined
    // without quoting, so the caller must pass plain decimal numbers. One value is appended for
    // the one placeholder, so values bound earlier in the statement must already be in the list.
    if (db.DBType == DbTool::PostgreSQL) {
        values << QLatin1Char('{') + ids.join(QLatin1Char(',')) + QLatin1Char('}');
        return QStringLiteral("ID = ANY(CAST(? AS BIGINT[]))");
    }
    values << QLatin1Char('[') + ids.join(QLatin1Char(',')) + QLatin1Char(']');
    return QStringLiteral("ID IN (SELECT value FROM json_each(?))");
}

EquipJobResult refused(const QString &text)
{
    return {false, text};
}

} // namespace

EquipJobResult EquipAutoBF(DbTool &db, const QDate &today)
{
    return run(db, [&](DbTool &t) {
        auto rs = open(t, QStringLiteral("SELECT ID, Code, Name, BeginDate, UseYears FROM EquipMent "
                                         "WHERE UseState <> '已报废' AND BeginDate IS NOT NULL AND UseYears > 0 ORDER BY ID"));
        const QDateTime midnight(today, QTime(0, 0));
        int count = 0;
        QString list;
        QStringList due;
        for (bool on = rs->MoveFirst(); on && !rs->IsEOF(); on = rs->MoveNext()) {
            const QDateTime begin = dateOf(rs->Value(QStringLiteral("BeginDate")));
            if (!begin.isValid())
                continue;
            // The service life in days, a fraction of a day as a time of day.
            const double days = vb::Val(rs->Text(QStringLiteral("UseYears"))) * 365;
            // UseYears may be fractional: 0.5 gives 182.5 days, added as 15768000 seconds, so the
            // end can fall at noon.
            const QDateTime end = begin.addSecs(qint64(std::llround(days * 86400)));
            // The comparison is strict. A life of 1 year from 2023-01-01 ends at midnight on
            // 2024-01-01, so the asset is first taken on 2024-01-02.
            if (!(midnight > end))
                continue;
            // The ID is turned into a number and back, which gives oneOfIds the plain digits it
            // needs.
            due << QString::number(qint64(vb::Val(rs->Text(QStringLiteral("ID")))));
            ++count;
            list += QLatin1Char('[') + rs->Text(QStringLiteral("Code")) + QLatin1Char(']') + rs->Text(QStringLiteral("Name"))
                    + QLatin1Char('\r');
        }
        // The UPDATE runs after the read loop has finished, and is skipped when no asset is due.
        if (!due.isEmpty()) {
            QVariantList values;
            const QString which = oneOfIds(t, values, due);
            exec(t, QStringLiteral("UPDATE EquipMent SET UseState = '已报废' WHERE ") + which, values);
        }
        if (count == 0)
            return QStringLiteral("无有效的报废资产信息！");
        return QStringLiteral("自动报废成功，共报废 %1个资产！").arg(count) + QLatin1Char('\r') + list;
    });
}

EquipJobResult EquipAutoCalcRent(DbTool &db, const QDate &today)
{
    return run(db, [&](DbTool &t) {
        // Every lending with a day takes its days up to today (none before it) times the asset's
        // day rent, in one statement.
        const QString days = Dialect::DaysBetween(t.DBType, QStringLiteral("Equip_IO.JCDate"), QStringLiteral("CAST(? AS VARCHAR(10))"));
        const QString today10 = today.toString(QStringLiteral("yyyy-MM-dd"));
        qint64 lendings = 0;
        // The day count %1 stands three times in the statement and carries one placeholder each
        // time, hence the same day bound three times. Ten days at a day rent of 5 give 50; a day
        // count of -1 gives 0, and a null DayRent counts as 0.
        if (!t.Execute(QStringLiteral("UPDATE Equip_IO SET SumRent = CASE WHEN %1 > 0 THEN %1 ELSE 0 END * COALESCE(M.DayRent, 0)"
                                      " FROM v_EquipMent AS M WHERE M.ID = Equip_IO.ObjID AND Equip_IO.ZCIOType = '借出'"
                                      " AND Equip_IO.JCDate IS NOT NULL AND %1 IS NOT NULL")
                           .arg(days),
                       {today10, today10, today10}, &lendings))
            mdlJxc::ThrowDbFailure(t);
        const int count = int(lendings);
        if (count == 0)
            return QStringLiteral("无有效的资产借出信息！");
        return QStringLiteral("自动计算日租金成功，共有 %1个资产！").arg(count) + QLatin1Char('\r');
    });
}

QString GetDBTblInfo(DbTool &sys, int recordType)
{
    // An unknown record type yields an empty name, which EquipAutoBuildFS refuses when it checks
    // the name.
    return sys.Scalar(QStringLiteral("SELECT tblName FROM DBTblList WHERE ID = ?"), {recordType}).toString();
}

EquipJobResult EquipAutoBuildFS(DbTool &db, DbTool &sys, qint64 asset, int recordType)
{
    const QString repeated = QStringLiteral("只有未提交未审核状态才能做生成操作,切勿重复生成资产明细！");
    if (asset <= 0)
        return refused(QStringLiteral("请选定资产！"));
    const QString table = GetDBTblInfo(sys, recordType);
    // A table name cannot be bound as a value, so it has to pass the name check before it is put
    // into any statement.
    const auto name = SqlName::From(table);
    if (!name)
        return refused(QStringLiteral("资产明细的记录类型没有数据表！"));
    auto rs = db.OpenRecordset(QStringLiteral("SELECT ID, Code, Address, CKName, Amount, AuthStatus FROM EquipMent WHERE ID = ?"),
                               {asset});
    if (!rs)
        return refused(QStringLiteral("操作失败：") + db.LastError());
    if (rs->RecordCount() == 0)
        return refused(QStringLiteral("请选定资产！"));
    rs->MoveFirst();
    if (rs->Text(QStringLiteral("AuthStatus")) != QStringLiteral("未提交/未通过"))
        return refused(repeated);
    const QString code = rs->Text(QStringLiteral("Code"));
    if (code.isEmpty())
        return refused(QStringLiteral("资产编码不能为空！"));
    // The details of an asset are made once; a second run would count its units twice.
    if (db.Scalar(SqlName::Fill(QStringLiteral("SELECT count(*) FROM %1 WHERE ObjID = ?"), {*name}), {asset}).toInt() > 0)
        return refused(repeated);
    // A half is rounded to the even neighbour in the default rounding mode: 2.5 gives 2 units and
    // 3.5 gives 4.
    const int units = int(std::nearbyint(vb::Val(rs->Text(QStringLiteral("Amount")))));
    if (units < 0)
        return refused(QStringLiteral("无有效生成资产！"));
    const QString address = rs->Text(QStringLiteral("Address"));
    const QString store = rs->Text(QStringLiteral("CKName"));
    return run(db, [&](DbTool &t) {
        // One new ID is fetched and the rows count on from it: with first = 100, three units take
        // 100, 101 and 102. Their bar codes end in 001, 002 and 003; three digits is the minimum
        // width, so unit 1000 ends in 1000.
        const qint64 first = mdlIndex::GetNewID(t, table);
        for (int k = 1; k <= units; ++k)
            exec(t,
                 SqlName::Fill(QStringLiteral("INSERT INTO %1 (ID, Code, BarCode, Address, CKName, Amount, ObjID, LYType, DBState) "
                                              "VALUES (?, ?, ?, ?, ?, 1, ?, '入库', '调拨中')"),
                               {*name}),
                 {first + k - 1, code, code + QStringLiteral("%1").arg(k, 3, 10, QLatin1Char('0')), address, store, asset});
        return QStringLiteral("自动生成，共有 %1个资产！").arg(units) + QLatin1Char('\r');
    });
}

} // namespace mdlSystem
