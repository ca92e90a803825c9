/*
 * Keeps the states and days of assets and their plans in step with the repair, inspection and
 * running records. UpdatJHAllByID moves one plan's days on after work is done and then lets
 * UndateJHState grade it again; UpdatJHAll grades the dated plans of a whole table in one
 * transaction. The day bands are written out in both graders and must stay equal. Plans driven by
 * running hours are graded by comparing GetSumHours with their period. State 0 marks an ended
 * plan, which the grading leaves alone.
 */
#include "records/rules/equipment_plans.h"

#include "core/new_ids.h"
#include "core/progress.h"
#include "records/rules/rule_statements.h"
#include "platform/db/sql_name.h"
#include "platform/sys/clock.h"

#include <climits>
#include <cmath>

namespace mdlRpt {

namespace {

using namespace mdlRecords::rulesql;

// Rounds to the nearest whole number, halves away from zero, instead of cutting off: 2.5 gives 3.
int whole(const Recordset &rs, const QString &column)
{
    return int(std::lround(vb::Val(rs.Text(column))));
}

// The first and the last second of the day.
QPair<QDateTime, QDateTime> dayBounds(const QDateTime &day)
{
    return {QDateTime(day.date(), QTime(0, 0)), QDateTime(day.date(), QTime(23, 59, 59))};
}

// The date unit of a plan period; a null character for an unknown unit.
QChar periodUnit(const QString &unit)
{
    if (unit == QStringLiteral("年"))
        return QLatin1Char('y');
    if (unit == QStringLiteral("月"))
        return QLatin1Char('m');
    if (unit == QStringLiteral("日"))
        return QLatin1Char('d');
    if (unit == QStringLiteral("小时"))
        return QLatin1Char('h');
    return {};
}

} // namespace

void UpdateEquipMentState(DbTool &db, const QString &state, qint64 asset)
{
    // Only an asset in the state 完好 is moved to the repair state, so a scrapped one keeps its own.
    if (state == QStringLiteral("在修") || state == QStringLiteral("在检"))
        Exec(db, QStringLiteral("UPDATE EquipMent SET UseState = '正在维修或检验' WHERE ID = ? AND UseState = '完好'"), {asset});
    else // a repair or inspection does not bring a scrapped asset back
        Exec(db, QStringLiteral("UPDATE EquipMent SET UseState = '完好' WHERE ID = ? AND UseState <> '已报废'"), {asset});
}

// In mode 1 the code and level passed in are replaced by those of the day's repair with the lowest
// ID. The caller sees the new level, which is a reference, but not the new code, which is a copy.
// In other modes both are used as given.
void UpdateEquipMentBYState(DbTool &db, int mode, qint64 asset, QString code, QString &level, const QDateTime &day)
{
    if (!day.isValid())
        return;
    const auto [from, to] = dayBounds(day);
    if (mode == 1) {
        auto repair = FirstRow(db, QStringLiteral("SELECT BillCode, BYType FROM Equip_WX WHERE ObjID = ? AND WXDate >= ? "
                                                  "AND WXDate <= ? ORDER BY ID"),
                               {asset, from, to});
        if (!repair)
            return;
        code = repair->Text(QStringLiteral("BillCode"));
        level = repair->Text(QStringLiteral("BYType"));
    }
    // The code is first removed from both columns on all of the asset's rows, so a bill whose day
    // or level has changed does not stay where it stood before. This happens even when the level
    // is neither of the two below, and then nothing is written back.
    Exec(db, QStringLiteral("UPDATE Equip_YX SET BY1 = '' WHERE ObjID = ? AND BY1 = ?"), {asset, code});
    Exec(db, QStringLiteral("UPDATE Equip_YX SET BY2 = '' WHERE ObjID = ? AND BY2 = ?"), {asset, code});
    QString column;
    if (level == QStringLiteral("一保"))
        column = QStringLiteral("BY1");
    else if (level == QStringLiteral("二保"))
        column = QStringLiteral("BY2");
    else
        return;
    Exec(db, SqlName::Fill(QStringLiteral("UPDATE Equip_YX SET %1 = ? WHERE ObjID = ? AND DateL >= ? AND DateL <= ?"), {SqlName::Checked(column)}),
         {code, asset, from, to});
}

void UpdateEquipMentJYDate(DbTool &db, qint64 asset, qint64 plan)
{
    auto rs = FirstRow(db, QStringLiteral("SELECT * FROM Equip_JYJH WHERE ID = ?"), {plan});
    if (!rs)
        return;
    const QDateTime last = DateOf(*rs, QStringLiteral("DateL"));
    const QDateTime next = DateOf(*rs, QStringLiteral("DateN"));
    // A plan without both days leaves the asset's days as they are.
    if (!last.isValid() || !next.isValid())
        return;
    // The period is stored as one text, number and unit joined: "6" and "月" become "6月".
    Exec(db, QStringLiteral("UPDATE EquipMent SET JYDateL = ?, JYDateN = ?, JYPeriod = ? WHERE ID = ?"),
         {last, next, rs->Text(QStringLiteral("Period")) + rs->Text(QStringLiteral("PeriodUnit")), asset});
}

// Adds up the running time since the last repair when the plan table is Equip_WXJH, and since the
// last inspection for another plan table.
double GetSumHours(DbTool &db, const QString &planTable, qint64 asset)
{
    const bool repairs = planTable.compare(QLatin1String("Equip_WXJH"), Qt::CaseInsensitive) == 0;
    const QString sql = repairs ? QStringLiteral("SELECT MAX(WXDate) FROM Equip_WX WHERE ObjID = ?")
                                : QStringLiteral("SELECT MAX(JYDate) FROM v_Equip_JYJLD WHERE ObjID = ?");
    // This start day stays when the asset has no dated repair or inspection, so in effect its
    // whole running time counts.
    QDateTime since(QDate(1900, 1, 1), QTime(0, 0));
    if (auto rs = FirstRow(db, sql, {asset})) {
        const QDateTime d = DateOf(rs->Field(0));
        if (d.isValid())
            since = d;
    }
    return Number(db, QStringLiteral("SELECT SUM(Period) FROM Equip_YX WHERE ObjID = ? AND DateN >= ?"), {asset, since});
}

void UndateJHState(DbTool &db, const QString &planTable, qint64 plan)
{
    const SqlName table = SqlName::Checked(planTable);
    auto rs = FirstRow(db, SqlName::Fill(QStringLiteral("SELECT * FROM %1 WHERE ID = ?"), {table}), {plan});
    if (!rs)
        return;
    int state = whole(*rs, QStringLiteral("JHState"));
    // An ended plan stays ended, whatever its type.
    if (state == 0)
        return;
    switch (whole(*rs, QStringLiteral("JHType"))) {
    case 0: {
        const QDateTime due = DateOf(*rs, QStringLiteral("DateN"));
        if (!due.isValid())
            return;
        // Only the dates are compared, so the time of day does not shift the result.
        const qint64 days = vb::Clock::Now().date().daysTo(due.date());
        // The first true test from the left wins: 45 days ahead gives 6, 30 and 2 both give 5, 1
        // gives 4, today gives 3 and a past day gives 2.
        state = days > 30 ? 6 : days >= 2 ? 5 : days == 1 ? 4 : days == 0 ? 3 : 2;
        break;
    }
    case 1:
        // The period must be exceeded, not just reached: with a Period of 500, 500 hours give 1
        // and 501 give 7.
        state = GetSumHours(db, planTable, whole(*rs, QStringLiteral("ObjID"))) > vb::Val(rs->Text(QStringLiteral("Period")))
                    ? 7
                    : 1;
        break;
    // Another plan type keeps the state read above, and the update writes the same value back.
    default: break;
    }
    Exec(db, SqlName::Fill(QStringLiteral("UPDATE %1 SET JHState = ? WHERE ID = ?"), {table}), {state, plan});
}

void UpdatJHAllByID(DbTool &db, const QString &planTable, const QDateTime &done, qint64 plan)
{
    const SqlName table = SqlName::Checked(planTable);
    auto rs = FirstRow(db, SqlName::Fill(QStringLiteral("SELECT * FROM %1 WHERE ID = ?"), {table}), {plan});
    if (!rs || whole(*rs, QStringLiteral("JHState")) == 0)
        return;
    // A plan of another type has no days to move. For one driven by running hours the new state
    // comes from the stored records, so the finished work must be saved before this call to count.
    if (whole(*rs, QStringLiteral("JHType")) == 0) {
        const QChar unit = periodUnit(rs->Text(QStringLiteral("PeriodUnit")));
        // Without a day or a known unit the next due day cannot be told: the plan stays as it is.
        if (unit.isNull() || !done.isValid())
            return;
        // The next due day is counted from the day the work was done, not from the old due day:
        // done on 10 March with a period of 3 月, it is 10 June.
        const QDateTime next = vb::DateAdd(unit, whole(*rs, QStringLiteral("Period")), done);
        Exec(db, SqlName::Fill(QStringLiteral("UPDATE %1 SET DateL = ?, DateN = ? WHERE ID = ?"), {table}), {done, next, plan});
    }
    // Must follow the update above, since it reads the plan's row again and grades it by the new
    // due day.
    UndateJHState(db, planTable, plan);
}

bool UpdatJHAll(DbTool &db, const QString &planTable, QString &error)
{
    error.clear();
    const auto table = SqlName::From(planTable);
    // A bad table name is reported through the return value, before the progress display or the
    // transaction starts.
    if (!table) {
        error = QStringLiteral("无效的计划表名：") + planTable;
        return false;
    }
    // Day boundaries from today: a due day on or after `from(n)` is at least n days away.
    const QDate today = vb::Clock::Now().date();
    const auto from = [&today](int days) { return QDateTime(today.addDays(days), QTime(0, 0)); };
    struct Step
    {
        int state;
        int fromDays; // due on or after this day; INT_MIN for no lower bound
        int toDays;   // due before this day; INT_MAX for no upper bound
    };
    // Neighbouring steps share a boundary, so a due day falls into exactly one of them: 30 days
    // ahead is at least 2 and below 31, giving 5.
    const Step steps[] = {{6, 31, INT_MAX}, {5, 2, 31}, {4, 1, 2}, {3, 0, 1}, {2, INT_MIN, 0}};
    Progress::On(QStringLiteral("开始更新计划ID"));
    bool ok = false;
    {
        // The five updates are committed together; after a failed one the loop stops and Commit is
        // not reached.
        Transaction tx(db);
        ok = tx.IsActive();
        int done = 0;
        for (const Step &s : steps) {
            if (!ok)
                break;
            // Running-hours plans keep the state their hours give them.
            QString sql =
                SqlName::Fill(QStringLiteral("UPDATE %1 SET JHState = ? WHERE JHState <> 0 AND JHType <> 1 AND DateN IS NOT NULL"), {*table});
            QVariantList values{s.state};
            if (s.fromDays != INT_MIN) {
                sql += QStringLiteral(" AND DateN >= ?");
                values << from(s.fromDays);
            }
            if (s.toDays != INT_MAX) {
                sql += QStringLiteral(" AND DateN < ?");
                values << from(s.toDays);
            }
            ok = db.Execute(sql, values);
            // Shows 20, 40, 60 and 80; the fifth step sets no value because the display is closed
            // soon after.
            if (++done < 5)
                Progress::Value(done * 20);
        }
        if (ok)
            ok = tx.Commit();
        // The error text is read while tx is still in scope, so whatever happens when it ends
        // cannot replace the text.
        if (!ok)
            error = db.LastError();
    }
    Progress::Off();
    return ok;
}

} // namespace mdlRpt
