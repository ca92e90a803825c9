/*
 * Rewrites one code column for a list of records, all in one transaction. ReCodeColumn picks the
 * column, and each record's new value comes from ReCodeValue or from its other code column. Every
 * row is updated first, and duplicates are looked for only when all new values are in place. A
 * Refusal or VbError thrown on the way skips the commit, empties the list of changes and ends as a
 * message.
 */
#include "records/ops/record_recode.h"

#include "core/new_ids.h"
#include "platform/db/dbtool.h"
#include "platform/db/recordset.h"
#include "platform/db/sql_name.h"
#include "platform/sys/vb_error.h"

#include <cmath>

namespace mdlDoc {

namespace {

// Where goods codes are remembered: bill lines and stock rows refer to a goods item by its code.
const char *const kGoodsCodeTables[] = {"JXC_OrderCJB", "JXC_IOCKCJB", "JXC_SQDetail", "SC_JGDetail",
                                        "SC_FYDetail",  "SC_YSDetail", "JXC_CKCJB",    "JXC_CKCJBPH"};

// Kept apart from VbError so that a refusal by rule reaches the user in its own words, without the
// "重新编码失败" prefix put before database errors.
struct Refusal
{
    QString text;
};

// Tables or CLCode columns missing from this account set are passed over, since they cannot name
// the code. A count that cannot be read throws instead of passing for "not in use".
bool goodsCodeInUse(DbTool &data, const QString &code)
{
    for (const char *t : kGoodsCodeTables) {
        const QString table = QString::fromLatin1(t);
        if (!data.HasTable(table) || !data.HasColumn(table, QStringLiteral("CLCode")))
            continue;
        const QVariant n = data.Scalar(SqlName::Fill(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE CLCode = ?"), {SqlName::Checked(table)}), {code});
        if (!n.isValid())
            throw VbError(VbErr::DbFailure, data.LastError());
        if (n.toLongLong() > 0)
            return true;
    }
    return false;
}

} // namespace

QString ReCodeColumn(const ReCodeOptions &options)
{
    switch (options.ReCodeType) {
    case 1: return QStringLiteral("Code");
    case 2: return QStringLiteral("CodeEx");
    default: return options.Type == 0 ? QStringLiteral("Code") : QStringLiteral("BarCode");
    }
}

// The length is a minimum for the digits, not a limit: with prefix A and length 2, number 5 gives
// A05 and 123 gives A123. A negative length counts as 0, which means no padding.
QString ReCodeValue(const QString &prefix, int length, qint64 number)
{
    return prefix + QStringLiteral("%1").arg(number, std::max(length, 0), 10, QLatin1Char('0'));
}

bool ObjectReCodeRecords(DbTool &data, const QString &table, const ReCodeOptions &options, const QVector<qint64> &ids,
                         QVector<ReCodeChange> &changes, QString &message)
{
    message.clear();
    changes.clear();
    const QString column = ReCodeColumn(options);
    try {
        const SqlName tableName = SqlName::Checked(table);
        const SqlName columnName = SqlName::Checked(column);
        const QString source = options.ReCodeType == 1 ? QStringLiteral("CodeEx")
                               : options.ReCodeType == 2 ? QStringLiteral("Code") : QString();
        // The column read must exist as well as the one written; the numbering rule has no source
        // column, so its empty name is skipped.
        for (const QString &c : {column, source}) {
            if (!c.isEmpty() && !data.HasColumn(table, c))
                throw Refusal{QStringLiteral("表[") + table + QStringLiteral("]中没有[") + c + QStringLiteral("]列，无法重新编码！")};
        }
        const bool goods = table.compare(QStringLiteral("Pub_CJB"), Qt::CaseInsensitive) == 0 && column == QLatin1String("Code");
        const bool hasCode = data.HasColumn(table, QStringLiteral("Code"));
        // A fractional start is rounded to the nearest whole number, halves away from zero: 2.5
        // starts at 3.
        qint64 number = options.UseStartNo ? qint64(std::llround(options.StartNo)) : 1;
        Transaction trans(data);
        if (!trans.IsActive())
            throw VbError(VbErr::DbFailure, data.LastError());
        for (const qint64 id : ids) {
            const auto rs = data.OpenRecordset(SqlName::Fill(QStringLiteral("SELECT * FROM %1 WHERE ID = ?"), {tableName}), {id});
            if (!rs)
                throw VbError(VbErr::DbFailure, data.LastError());
            if (rs->RecordCount() == 0)
                continue;
            rs->MoveFirst();
            ReCodeChange change;
            change.ID = id;
            change.Column = column;
            change.OldValue = rs->Text(column);
            change.OldCode = hasCode ? rs->Text(QStringLiteral("Code")) : QString();
            // Leaves before the number is advanced, so skipped records cause no gap: with records
            // 1 and 3 empty and a start of 1, they get 1 and 2.
            if (options.OnlyEmpty && !change.OldValue.isEmpty())
                continue;
            switch (options.ReCodeType) {
            case 1:
                change.NewValue = rs->Text(QStringLiteral("CodeEx"));
                if (options.AddID0)
                    change.NewValue += QLatin1Char('_') + QString::number(id);
                break;
            case 2:
                change.NewValue = rs->Text(QStringLiteral("Code"));
                if (options.AddID1)
                    change.NewValue += QLatin1Char('_') + QString::number(id);
                break;
            default: change.NewValue = ReCodeValue(options.PreCode, options.CodeLen, number); break;
            }
            // Advanced before the comparison below, because a record that already holds its new
            // value still occupies that number.
            ++number;
            if (change.NewValue == change.OldValue)
                continue;
            // Bill lines and stock rows hold the old code, so that is the one looked up; a goods
            // item that had no code cannot be referred to yet.
            if (goods && !change.OldValue.isEmpty() && goodsCodeInUse(data, change.OldValue))
                throw Refusal{QStringLiteral("商品编码[") + change.OldValue +
                              QStringLiteral("]已经在单据或库存中使用，不能重新编码！")};
            if (!data.Execute(SqlName::Fill(QStringLiteral("UPDATE %1 SET %2 = ? WHERE ID = ?"), {tableName, columnName}),
                              {change.NewValue, id}))
                throw VbError(VbErr::DbFailure, data.LastError());
            changes.append(change);
        }
        // A new code may collide with a record outside the run or with another new code.
        if (column != QLatin1String("CodeEx")) {
            // Checking after all updates lets records trade codes within the run: A000002 and
            // A000001 may become A000001 and A000002, which a check at each update would refuse.
            // CodeEx values may repeat and are not tested, nor are empty codes.
            for (const ReCodeChange &c : std::as_const(changes)) {
                if (c.NewValue.isEmpty())
                    continue;
                const QVariant n =
                    data.Scalar(SqlName::Fill(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 = ?"), {tableName, columnName}), {c.NewValue});
                if (!n.isValid())
                    throw VbError(VbErr::DbFailure, data.LastError());
                // The record itself accounts for one match, so only a second one is a collision.
                if (n.toLongLong() > 1)
                    throw Refusal{QStringLiteral("新编码[") + c.NewValue + QStringLiteral("]已经存在，重新编码没有执行！")};
            }
        }
        if (!trans.Commit())
            throw VbError(VbErr::DbFailure, data.LastError());
        return true;
    } catch (const Refusal &r) {
        message = r.text;
    } catch (const VbError &e) {
        message = QStringLiteral("重新编码失败，编码没有改变：") + e.Description();
    }
    // The list may already hold updates that were never committed.
    changes.clear();
    return false;
}

} // namespace mdlDoc
