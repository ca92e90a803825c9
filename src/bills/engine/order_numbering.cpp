#include "bills/engine/order_numbering.h"

#include "bills/engine/order_tables.h"
#include "core/error_log.h"
#include "core/globals.h"
#include "core/new_ids.h"
#include "platform/db/dbtool.h"
#include "platform/db/sql_name.h"
#include "platform/db/sql_types.h"
#include "platform/sys/clock.h"
#include "platform/sys/runtime.h"
#include "platform/sys/vb_error.h"

#include <functional>

// The department code of the current login. Nothing assigns it yet, so the department token of a
// number prefix drops out of the number.

namespace mdlSystem {

namespace {

const QString kModule = QStringLiteral("mdlSystem");


// A candidate number is tried at most this often before the numbering gives up.
constexpr int kMaxSteps = 100000;

// Which rows the counter starts from.
enum class Period {
    FromDate,      // from the date as given (a time included) to the next midnight
    Day,           // the calendar day of the date
    Month,         // the calendar month of the date
    Year,          // 1 January up to the next 1 January
    YearToLastDay, // 1 January up to and including 31 December (midnight)
    MaxID,         // no period: the highest ID
};

// How a number is laid out and counted, by the lower-cased format text.
struct Layout
{
    bool known = false;     // one of the named formats; otherwise the format is a number picture
    QString head;           // between the prefix and the date
    QString datePattern;
    bool user = false;      // the user's ID follows the date
    QString mid;            // before the counter
    QString counter;        // picture of the counter
    Period billPeriod = Period::MaxID;
    Period recordPeriod = Period::MaxID;
};

Layout layoutOf(const QString &format)
{
    const QString f = format.toLower();
    const QString ymd = QStringLiteral("yyyymmdd");
    const QString two = QStringLiteral("00");
    const QString four = QStringLiteral("0000");
    if (f.isEmpty() || f == u"yyyymmdd")
        return {true, {}, ymd, true, {}, two, Period::FromDate, Period::FromDate};
    if (f == u"yymmdd")
        return {true, {}, QStringLiteral("yymmdd"), true, {}, two, Period::Month, Period::FromDate};
    if (f == u"_yyyymmdd_")
        return {true, QStringLiteral("_"), ymd, true, QStringLiteral("_"), two, Period::FromDate, Period::FromDate};
    if (f == u"yyyymmdd-0000")
        return {true, {}, ymd, false, QStringLiteral("-"), four, Period::Day, Period::Day};
    if (f == u"yyyy0000")
        return {true, {}, QStringLiteral("yyyy"), false, {}, four, Period::Year, Period::YearToLastDay};
    if (f == u"yyyymm0000")
        return {true, {}, QStringLiteral("yyyymm"), false, {}, four, Period::Month, Period::Month};
    if (f == u"yyyymm-0000")
        return {true, {}, QStringLiteral("yyyymm"), false, QStringLiteral("-"), four, Period::Month, Period::Month};
    Layout other;
    other.counter = format; // applied to the counter as typed
    return other;
}

// The prefix with the department token replaced; only these two spellings are replaced.
QString expandPrefix(const QString &prefix)
{
    if (!prefix.toLower().contains(u"[deptcode]"))
        return prefix;
    QString p = prefix;
    p.replace(QStringLiteral("[DeptCode]"), gstrDeptCode);
    p.replace(QStringLiteral("[deptcode]"), gstrDeptCode);
    return p;
}

QString todayText()
{
    return vb::DateText(vb::Clock::Today());
}

QDateTime parseDate(const QString &text)
{
    bool ok = false;
    const QDateTime d = vb::CDate(text, &ok);
    if (!ok)
        throw VbError(13, QStringLiteral("无效的日期：") + text);
    return d;
}

// A bill date that starts with letters loses them: the text from its first digit among the first
// five characters (from the sixth character when there is none), as a plain date.
QString cleanBillDate(const QString &date)
{
    if (date.isEmpty() || date.at(0).isDigit())
        return date;
    qsizetype from = 5;
    for (qsizetype i = 0; i < 5 && i < date.size(); ++i) {
        if (date.at(i).isDigit()) {
            from = i;
            break;
        }
    }
    return vb::DateText(parseDate(date.mid(from)).date());
}

// The counting statement of a period: "" column counts every row.
struct Count
{
    QString sql;
    QVariantList params;
};

Count countOf(const SqlName &table, const SqlName &dateColumn, Period period, const QDateTime &date,
              const QString &extraWhere = {}, const QVariantList &extraParams = {})
{
    if (period == Period::MaxID)
        return {SqlName::Fill(QStringLiteral("SELECT max(ID) FROM %1"), {table}), {}};
    const QDate d = date.date();
    QDateTime from(d.startOfDay());
    QDateTime to;
    QString upper = QStringLiteral("<");
    switch (period) {
    case Period::FromDate:
        from = date;
        to = d.addDays(1).startOfDay();
        break;
    case Period::Day:
        to = d.addDays(1).startOfDay();
        break;
    case Period::Month:
        from = QDate(d.year(), d.month(), 1).startOfDay();
        to = vb::DateAdd(u'm', 1, from);
        break;
    case Period::Year:
        from = QDate(d.year(), 1, 1).startOfDay();
        to = QDate(d.year() + 1, 1, 1).startOfDay();
        break;
    case Period::YearToLastDay:
        from = QDate(d.year(), 1, 1).startOfDay();
        to = QDate(d.year(), 12, 31).startOfDay();
        upper = QStringLiteral("<=");
        break;
    case Period::MaxID:
        break;
    }
    QString sql = SqlName::Fill(QStringLiteral("SELECT count(*) FROM %1 WHERE "), {table});
    if (!extraWhere.isEmpty())
        sql += extraWhere + QStringLiteral(" AND ");
    sql += SqlName::Fill(QStringLiteral("%1 >= ? AND %1 "), {dateColumn}) + upper + QStringLiteral(" ?");
    QVariantList params = extraParams;
    params << from << to;
    return {sql, params};
}

// The first field of the first row by its leading number; 0 without a row or a value.
int baseOf(DbTool &db, const Count &count, bool *failed)
{
    auto rs = db.OpenRecordset(count.sql, count.params);
    *failed = !rs;
    if (!rs || rs->IsEOF() || rs->FieldCount() <= 0)
        return 0;
    const QVariant v = rs->Field(0);
    return int(vb::Val(v.isNull() ? QString() : v.toString()));
}

QString build(const QString &prefix, const Layout &layout, const QDateTime &date, bool withUser, int n)
{
    const QString user = vb::Format(double(glngUserID), u"00");
    const QString counter = vb::Format(double(n), layout.counter);
    if (!layout.known)
        return prefix + (withUser ? user : QString()) + counter;
    return prefix + layout.head + vb::Format(date, layout.datePattern) + (layout.user ? user : QString()) + layout.mid
           + counter;
}

// Steps the counter on from `n` until `taken` says no.
QString firstFree(const QString &prefix, const Layout &layout, const QDateTime &date, bool withUser, int n,
                  const std::function<bool(const QString &)> &taken)
{
    for (int step = 0; step < kMaxSteps; ++step, ++n) {
        const QString number = build(prefix, layout, date, withUser, n);
        if (!taken(number))
            return number;
    }
    throw VbError(VbErr::DbFailure, QStringLiteral("没有空闲的编号"));
}

} // namespace

QString GetOrderCode(int orderType, const QString &prefix, const QString &format, const QString &billDate)
{
    return GetOrderCode(orderType, prefix, format, billDate, {});
}

QString GetOrderCode(int orderType, const QString &prefix, const QString &format, const QString &billDate,
                     const std::function<bool(const QString &)> &taken)
{
    try {
        return GetOrderCode(mdlIndex::DataDb(), orderType, prefix, format, billDate, taken);
    } catch (const VbError &e) {
        mdlFile::WriteErrLog(kModule, QStringLiteral("GetOrderCode"), QString::number(orderType), e.Number, e.Text);
    }
    return {};
}

QString GetOrderCode(DbTool &db, int orderType, const QString &prefix, const QString &format,
                     const QString &billDate, const std::function<bool(const QString &)> &taken)
{
    try {
        const QString date = cleanBillDate(billDate.isEmpty() ? todayText() : billDate);
        const QString pre = expandPrefix(prefix);
        const QString table = mdlJxc::GetOrderTable(orderType);
        if (table.isEmpty())
            throw VbError(VbErr::DbFailure, QStringLiteral("单据类型没有单据表：") + QString::number(orderType));
        const SqlName tableName = SqlName::Checked(table);
        const QDateTime d = parseDate(date);
        const Layout layout = layoutOf(format);

        // Numbers are not reserved: a save that needs its number to stay free takes it inside its
        // own transaction, holding the table's numbering lock.
        bool failed = false;
        const int base = baseOf(db,
                                countOf(tableName, SqlName::Checked(QStringLiteral("BillDate")), layout.billPeriod, d,
                                        QStringLiteral("OrderType = ?"), {orderType}),
                                &failed);
        if (failed)
            throw VbError(VbErr::DbFailure, db.LastError());

        if (taken)
            return firstFree(pre, layout, d, true, base + 1, taken);
        // A number is taken within the whole header table, whatever the bill type of its row.
        const QString exists = SqlName::Fill(QStringLiteral("SELECT 1 FROM %1 WHERE Code = ? LIMIT 1"), {tableName});
        return firstFree(pre, layout, d, true, base + 1, [&](const QString &number) {
            auto rs = db.OpenRecordset(exists, {number});
            if (!rs)
                throw VbError(VbErr::DbFailure, db.LastError());
            return rs->RecordCount() > 0;
        });
    } catch (const VbError &e) {
        mdlFile::WriteErrLog(kModule, QStringLiteral("GetOrderCode"), QString::number(orderType), e.Number, e.Text);
    }
    return {};
}

QString GetOrderCodeEx(const QString &table, const QString &numberField, const QString &prefix,
                       const QString &format, const QString &date, const QString &dateField)
{
    try {
        return GetOrderCodeEx(mdlIndex::DataDb(), table, numberField, prefix, format, date, dateField);
    } catch (const VbError &e) {
        mdlFile::WriteErrLog(kModule, QStringLiteral("GetOrderCodeEx"), table, e.Number, e.Text);
    }
    return {};
}

QString GetOrderCodeEx(DbTool &db, const QString &table, const QString &numberField, const QString &prefix,
                       const QString &format, const QString &date, const QString &dateField,
                       const std::function<bool(const QString &)> &taken)
{
    try {
        const QString pre = expandPrefix(prefix);
        const QDateTime d = parseDate(date.isEmpty() ? todayText() : date);
        const SqlName tableName = SqlName::Checked(table);
        const SqlName numberName = SqlName::Checked(numberField);
        const Layout layout = layoutOf(format);

        const Count count = dateField.isEmpty()
                                ? Count{SqlName::Fill(QStringLiteral("SELECT count(*) FROM %1"), {tableName}), {}}
                                : countOf(tableName, SqlName::Checked(dateField), layout.recordPeriod, d);
        // A count or an existence test that cannot be read (a wrong table or column name) gives no
        // number rather than one that may already be taken.
        bool failed = false;
        const int base = baseOf(db, count, &failed);
        if (failed)
            throw VbError(VbErr::DbFailure, db.LastError());

        if (taken)
            return firstFree(pre, layout, d, false, base + 1, taken);
        const QString exists = SqlName::Fill(QStringLiteral("SELECT 1 FROM %1 WHERE %2 = ? LIMIT 1"), {tableName, numberName});
        return firstFree(pre, layout, d, false, base + 1, [&](const QString &number) {
            auto rs = db.OpenRecordset(exists, {number});
            if (!rs)
                throw VbError(VbErr::DbFailure, db.LastError());
            return rs->RecordCount() > 0;
        });
    } catch (const VbError &e) {
        mdlFile::WriteErrLog(kModule, QStringLiteral("GetOrderCodeEx"), table, e.Number, e.Text);
    }
    return {};
}

void UpdateOrderCodeNumber(int orderType, int direction)
{
    if (!gDbData) {
        mdlFile::WriteErrLog(kModule, QStringLiteral("UpdateOrderCodeNumber"), {}, VbErr::DbFailure,
                             QStringLiteral("数据库没有连接"));
        return;
    }
    const QString sql = direction == 1
                            ? QStringLiteral("UPDATE TP_OrderCode SET OrderNumber = OrderNumber + 1 WHERE OrderNumber > 0 AND OrderType = ?")
                            : QStringLiteral("UPDATE TP_OrderCode SET OrderNumber = OrderNumber - 1 WHERE OrderNumber > 0 AND OrderType = ?");
    if (!gDbData->Execute(sql, {orderType}))
        mdlFile::WriteErrLog(kModule, QStringLiteral("UpdateOrderCodeNumber"), {}, VbErr::DbFailure, gDbData->LastError());
}

} // namespace mdlSystem
