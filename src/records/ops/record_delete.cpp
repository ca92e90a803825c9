/*
 * Decides whether records may be deleted, and deletes them with their dependent rows in one
 * transaction on the account-set database. IsCanDelRecords puts the IDs to IsCanEditDelRs one by
 * one until one is refused; ObjectDelRecords does not repeat that test, so it has to run first.
 * For each record ObjectDelRecords claims the version if there is one, deletes the row, logs it
 * and then removes related, tab and child rows; RenumberOrderNo comes last. The helpers report
 * failure by throwing VbError, which leaves the uncommitted Transaction behind and becomes the
 * message.
 */
#include "records/ops/record_delete.h"

#include "core/edit_versions.h"
#include "core/globals.h"
#include "core/new_ids.h"
#include "platform/db/dbtool.h"
#include "platform/db/recordset.h"
#include "platform/db/sql_name.h"
#include "platform/sys/vb_error.h"
#include "users/login_records.h"
#include "users/right_check.h"

#include <QSet>
#include <QSqlQuery>

#include <algorithm>
#include <optional>

namespace mdlDoc {

namespace {

// Turns a failed statement into an exception, so a failure halfway through a deletion cannot reach
// the commit.
void run(DbTool &db, const QString &sql, const QVariantList &values)
{
    if (!db.Execute(sql, values))
        throw VbError(VbErr::DbFailure, db.LastError());
}

} // namespace

// Reads the row with SELECT * because the tables differ in their columns: each column is looked up
// before it is used, and a table without AuthStatus or BillMan simply passes the test that depends
// on it.
bool IsCanEditDelRs(DbTool &data, int lMsgID, qint64 lID, const QString &strTable, QString &message)
{
    message.clear();
    const auto rs = data.OpenRecordset(SqlName::Fill(QStringLiteral("SELECT * FROM %1 WHERE ID = ?"), {SqlName::Checked(strTable)}), {lID});
    if (!rs)
        throw VbError(VbErr::DbFailure, data.LastError());
    if (rs->RecordCount() == 0)
        return true;
    rs->MoveFirst();
    QString name;
    if (rs->HasField(QStringLiteral("Title")))
        name = rs->Text(QStringLiteral("Title"));
    else if (rs->HasField(QStringLiteral("Name")))
        name = rs->Text(QStringLiteral("Name"));
    const QString maker = rs->HasField(QStringLiteral("BillMan")) ? rs->Text(QStringLiteral("BillMan")) : QString();
    // Stands before the rights test below, so the admin account is refused even to a user whom
    // IsOperDenied does not hold back.
    if (strTable.toLower() == QLatin1String("sys_users") && name.toLower() == QLatin1String("admin")) {
        message = QStringLiteral("用户Admin为系统管理员不能删除，请勿修改或删除！");
        return false;
    }
    // A user who is not denied this operation skips both the approval and the ownership test.
    if (!mdlSystem::IsOperDenied(lMsgID, 5))
        return true;
    // AuthStatus only shows that the table takes part in approval; the decision rests on
    // AuthResult. An empty result or "未通过" leaves the record open, any other text locks it.
    if (rs->HasField(QStringLiteral("AuthStatus"))) {
        const QString result = rs->Text(QStringLiteral("AuthResult"));
        if (!result.isEmpty() && result != QStringLiteral("未通过")) {
            message = name + QStringLiteral("已提交审核，不能修改或删除！\r如果想要删除该记录，除非取得相应的审核权限\r"
                                            "或请下阶段审核不通过退回，修改后重新提交！");
            return false;
        }
    }
    // A record without a maker belongs to nobody and passes. The names are compared exactly, so a
    // difference in case counts as another user.
    if (glngOnlyOperMe == 1 && !maker.isEmpty() && maker != gstrUserName) {
        message = QStringLiteral("该单据由[") + maker +
                  QStringLiteral("]制作，只有具有审核权限能够修改其他人的信息，无审核权限只能修改自己的信息！");
        return false;
    }
    return true;
}

bool IsCanDelRecords(DbTool &data, int lMsgID, const QVector<qint64> &ids, const QString &strTable, QString &message)
{
    message.clear();
    if (ids.isEmpty())
        return false;
    // The guard clears the message on every call, so after a refusal it holds the reason of the
    // refused record alone.
    for (const qint64 id : ids)
        if (!IsCanEditDelRs(data, lMsgID, id, strTable, message))
            return false;
    return true;
}

// Each SysTblRelD row of the table names one or two key columns and a list of related tables. With
// TableRel "A|B", RelKey "ObjID" and an empty RelKey2, record 7 loses the rows with ObjID = 7 in
// both A and B.
void ObjectDelRel(DbTool &data, DbTool &sys, int lngGridType, const QString &strTable, qint64 lID)
{
    const auto rs = sys.OpenRecordset(QStringLiteral("SELECT * FROM SysTblRelD WHERE TableName = ? ORDER BY ID"), {strTable});
    if (!rs || rs->RecordCount() == 0)
        return;
    for (rs->MoveFirst(); !rs->IsEOF(); rs->MoveNext()) {
        const QString key = rs->Text(QStringLiteral("RelKey")).trimmed();
        const QString key2 = rs->Text(QStringLiteral("RelKey2")).trimmed();
        const SqlName keyName = SqlName::Checked(key);
        // With a second key the related table is shared by several record types, whose IDs may
        // coincide; the grid type then keeps the rows of another type with the same ID from being
        // deleted.
        const std::optional<SqlName> key2Name = key2.isEmpty() ? std::nullopt : std::optional<SqlName>(SqlName::Checked(key2));
        const QStringList tables = rs->Text(QStringLiteral("TableRel")).split(QLatin1Char('|'), Qt::SkipEmptyParts);
        for (QString table : tables) {
            table = table.trimmed();
            const SqlName tableName = SqlName::Checked(table);
            // A related table this account set does not have holds no rows of the record.
            if (!data.HasTable(table))
                continue;
            if (!key2Name)
                run(data, SqlName::Fill(QStringLiteral("DELETE FROM %1 WHERE %2 = ?"), {tableName, keyName}), {lID});
            else
                run(data, SqlName::Fill(QStringLiteral("DELETE FROM %1 WHERE %2 = ? AND %3 = ?"), {tableName, keyName, *key2Name}),
                    {lID, lngGridType});
        }
    }
    run(data, QStringLiteral("DELETE FROM OA_AuthStep WHERE DBID = ? AND ObjID = ?"), {lngGridType, lID});
}

// Stored numbers 1, 4, 4 for the IDs 7, 9, 8 sort to 7, 8, 9: record 7 keeps 1, while 8 gets 2 and
// 9 gets 3, and only these two are written and reported in orderNos.
void RenumberOrderNo(DbTool &data, const QString &table, const QVector<qint64> &remaining, NewOrderNos &orderNos)
{
    const SqlName tableName = SqlName::Checked(table);
    if (remaining.isEmpty() || !data.HasColumn(table, QStringLiteral("OrderNo")))
        return;
    // The whole table is read and filtered here. Rows outside `remaining` keep their numbers, and
    // an ID in `remaining` that has no row any more uses up no number.
    const QSet<qint64> keep(remaining.cbegin(), remaining.cend());
    struct Row
    {
        qint64 id;
        int orderNo;
    };
    QVector<Row> rows;
    rows.reserve(remaining.size());
    const bool ok = data.ReadRows(SqlName::Fill(QStringLiteral("SELECT ID, OrderNo FROM %1"), {tableName}), {}, [&](const QSqlQuery &q) {
        const qint64 id = q.value(0).toLongLong();
        // A NULL OrderNo reads as 0, so such a record sorts ahead of those numbered from 1.
        if (keep.contains(id))
            rows.append({id, q.value(1).toInt()});
        return true;
    });
    if (!ok)
        throw VbError(VbErr::DbFailure, data.LastError());
    std::stable_sort(rows.begin(), rows.end(), [](const Row &a, const Row &b) {
        return a.orderNo != b.orderNo ? a.orderNo < b.orderNo : a.id < b.id;
    });
    for (int i = 0; i < rows.size(); ++i) {
        if (rows[i].orderNo == i + 1)
            continue;
        run(data, SqlName::Fill(QStringLiteral("UPDATE %1 SET OrderNo = ? WHERE ID = ?"), {tableName}), {i + 1, rows[i].id});
        orderNos.insert(rows[i].id, i + 1);
    }
}

bool ObjectDelRecords(const DelRequest &request, NewOrderNos &orderNos, QString &message)
{
    message.clear();
    orderNos.clear();
    try {
        if (!gDbSys)
            throw VbError(VbErr::NoObject, QStringLiteral("系统数据库没有打开"));
        // The log rows are written on gDbData: the deletion runs there so that they join it.
        DbTool &data = mdlIndex::DataDb();
        DbTool &sys = *gDbSys;
        const SqlName table = SqlName::Checked(request.Table);
        const std::optional<SqlName> tableSub =
            request.TableSub.isEmpty() ? std::nullopt : std::optional<SqlName>(SqlName::Checked(request.TableSub));
        // Runs parallel to request.Props: the deletion below picks the checked name by the same
        // index, so every tab needs its entry here, bill tabs included.
        QList<SqlName> propTables;
        for (const PropTable &p : request.Props)
            propTables << SqlName::Checked(p.TableName);
        // Every way out before Commit, by return or by exception, abandons the work done so far.
        Transaction trans(data);
        if (!trans.IsActive())
            throw VbError(VbErr::DbFailure, data.LastError());
        for (const DelRecord &r : request.Records) {
            // The claim has to precede the DELETE, which removes the row whose version it
            // compares. A record without a version is deleted with no test for changes made
            // elsewhere.
            if (r.Version) {
                const mdlVersion::ClaimResult claim =
                    mdlVersion::ClaimRow(data, request.Table, r.ID, *r.Version, mdlVersion::Kind::Record);
                if (claim.Outcome == mdlVersion::Claim::Failed)
                    throw VbError(VbErr::DbFailure, claim.Text);
                if (claim.Outcome == mdlVersion::Claim::Stale) {
                    // The transaction goes unfinished: nothing of the deletion stays.
                    orderNos.clear();
                    message = claim.Text;
                    return false;
                }
            }
            run(data, SqlName::Fill(QStringLiteral("DELETE FROM %1 WHERE ID = ?"), {table}), {r.ID});
            // The deletion of a record is logged whatever the log setting says.
            if (!mdlJxc::AddLogInfoEx(r.Code, QStringLiteral("删除"), QStringLiteral("删除") + r.Code + r.Name, 1))
                throw VbError(VbErr::DbFailure, data.LastError().isEmpty() ? QStringLiteral("无法写入操作日志") : data.LastError());
            ObjectDelRel(data, sys, request.GridType, request.Table, r.ID);
            if (request.DelProp) {
                for (qsizetype i = 0; i < request.Props.size(); ++i) {
                    const PropTable &p = request.Props.at(i);
                    // Bills keep their stock history and postings; they are not the record's to take.
                    if (p.OrderType != 0)
                        continue;
                    // A tab may show the records' own table; deleting there by ObjID would take
                    // other records that merely point at this one.
                    if (p.TableName.toLower() != request.Table.toLower())
                        run(data, SqlName::Fill(QStringLiteral("DELETE FROM %1 WHERE ObjID = ?"), {propTables.at(i)}), {r.ID});
                }
            }
            if (!request.TableSub.isEmpty()) {
                // An empty code would match the child rows of every record without a code, so it
                // is never used as a key. The code and ID deletions are independent, and both may
                // run for one record.
                if (request.HasCode && !r.Code.isEmpty())
                    run(data, SqlName::Fill(QStringLiteral("DELETE FROM %1 WHERE BillCode = ?"), {*tableSub}), {r.Code});
                if (request.HasID)
                    run(data, SqlName::Fill(QStringLiteral("DELETE FROM %1 WHERE PID = ?"), {*tableSub}), {r.ID});
            }
        }
        // Still inside the transaction, so a failure while renumbering also brings the deleted
        // records back.
        RenumberOrderNo(data, request.Table, request.Remaining, orderNos);
        if (!trans.Commit())
            throw VbError(VbErr::DbFailure, data.LastError());
        return true;
    } catch (const VbError &e) {
        // Renumbering may have filled part of the map before it failed; those numbers were never
        // committed and must not reach the list.
        orderNos.clear();
        message = QStringLiteral("删除失败，没有删除任何记录：") + e.Description();
    }
    return false;
}

} // namespace mdlDoc
