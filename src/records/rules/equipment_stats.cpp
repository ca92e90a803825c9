#include "records/rules/equipment_stats.h"

#include "core/account_parms.h"
#include "core/globals.h"
#include "core/new_ids.h"
#include "core/progress.h"
#include "core/transaction_run.h"
#include "platform/db/sql_name.h"
#include "records/rules/rule_statements.h"

#include <cmath>

namespace mdlRpt {

namespace {

using namespace mdlRecords::rulesql;

// The month columns the statistics keep, by their lower-case name.
std::optional<SqlName> monthColumn(const QString &column)
{
    static const QStringList names = {QStringLiteral("WHDays"),   QStringLiteral("CKDays"),   QStringLiteral("SYDays"),
                                      QStringLiteral("LYDays"),   QStringLiteral("XCGZDays"), QStringLiteral("XCWHDays"),
                                      QStringLiteral("yzhours"),  QStringLiteral("xclydays")};
    for (const QString &name : names)
        if (name.compare(column, Qt::CaseInsensitive) == 0)
            return SqlName::Checked(name);
    return std::nullopt;
}

// Half to even, as the sums are rounded into whole days.
double wholeDays(double v)
{
    return std::nearbyint(v);
}

int systemDays(int year, int month)
{
    return glngUseZRDaysLY == 1 ? mdlSystem::GetMonthDays(year, month) : glngZDDays;
}

int goodDays(int year, int month)
{
    return glngUseZRDaysWH == 1 ? mdlSystem::GetMonthDays(year, month) : glngWHDays;
}

// A month runs from its first day at midnight up to, not including, midnight of the next month's
// first day, so a record late on the last day belongs to it.
struct Month
{
    QDateTime first, next, last; // the first day, the next month's first day, the last day; all at midnight
    Month(int year, int month)
        : first(QDate(year, month, 1), QTime(0, 0)), next(QDate(year, month, 1).addMonths(1), QTime(0, 0)),
          last(next.addDays(-1))
    {
    }
    // Days from `s` to `e` clipped to the month, both days counting.
    qint64 days(QDateTime s, QDateTime e) const
    {
        if (e > last)
            e = last;
        if (s < first)
            s = first;
        return s.date().daysTo(e.date()) + 1;
    }
};

// The quarter of a month 1 to 12.
int quarterOf(int month)
{
    return (month - 1) / 3 + 1;
}

const QString kMonthRow = QStringLiteral(" WHERE ObjID = ? AND TJYear = ? AND TJMonth = ?");

QString monthDate(int year, int month)
{
    return QStringLiteral("%1-%2-01").arg(year).arg(month, 2, 10, QLatin1Char('0'));
}

void ensureMonthRow(DbTool &db, qint64 asset, int year, int month)
{
    if (db.Scalar(QStringLiteral("SELECT ID FROM Equip_TJD") + kMonthRow, {asset, year, month}).isValid())
        return;
    Exec(db,
         QStringLiteral("INSERT INTO Equip_TJD (ID, TJYear, ObjID, ZDDays, WHDays, TJMonth, TJSeason, TJDate) "
                        "VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
         {mdlIndex::GetNewID(db, QStringLiteral("Equip_TJD")), year, asset, systemDays(year, month), goodDays(year, month),
          month, quarterOf(month), monthDate(year, month)});
}

} // namespace

QString GetSBIOState(DbTool &db, qint64 asset, const QDateTime &day)
{
    auto rs = Open(db,
                   QStringLiteral("SELECT ZCIOType FROM v_Equip_IOD WHERE ObjID = ? AND BillDate <= ? "
                                  "ORDER BY BillDate DESC LIMIT 1"),
                   {asset, day});
    if (rs->RecordCount() == 0)
        return QStringLiteral("入库");
    rs->MoveFirst();
    return rs->Text(QStringLiteral("ZCIOType"));
}

double CalcEquipTJOne(DbTool &db, const QString &column, qint64 asset, int year, int month, qint64 leftOut)
{
    const QString key = column.toLower();
    if (key == QLatin1String("ljyzhours"))
        return Number(db, QStringLiteral("SELECT SUM(Period) FROM Equip_YX WHERE ID <> ? AND ObjID = ?"), {leftOut, asset});
    const std::optional<SqlName> name = monthColumn(column);
    if (!name || month < 1 || month > 12)
        return 0;
    const Month m(year, month);
    double value = 0;
    double faultDays = 0;
    if (key == QLatin1String("whdays")) {
        auto rs = Open(db,
                       QStringLiteral("SELECT WXDate, WXEndDate FROM Equip_WX WHERE WXType <> '保养' AND ObjID = ? "
                                      "AND WXEndDate >= ? AND WXDate < ? ORDER BY WXDate"),
                       {asset, m.first, m.next});
        double repairDays = 0;
        for (bool on = rs->MoveFirst(); on && !rs->IsEOF(); on = rs->MoveNext()) {
            const QDateTime s = DateOf(*rs, QStringLiteral("WXDate"));
            const qint64 days = m.days(s, DateOf(*rs, QStringLiteral("WXEndDate")));
            repairDays += double(days);
            if (GetSBIOState(db, asset, s < m.first ? m.first : s) == QStringLiteral("出库"))
                faultDays += double(days);
        }
        value = goodDays(year, month) - repairDays;
    } else if (key == QLatin1String("ckdays")) {
        auto rs = Open(db,
                       QStringLiteral("SELECT ZCIOType, BillDate FROM v_Equip_IOD WHERE ObjID = ? AND BillDate >= ? "
                                      "AND BillDate < ? ORDER BY BillDate"),
                       {asset, m.first, m.next});
        QDateTime since = m.first;
        QString state = rs->RecordCount() == 0 ? GetSBIOState(db, asset, m.first) : QString();
        for (bool on = rs->MoveFirst(); on && !rs->IsEOF(); on = rs->MoveNext()) {
            state = rs->Text(QStringLiteral("ZCIOType"));
            const QDateTime at = DateOf(*rs, QStringLiteral("BillDate"));
            if (state == QStringLiteral("出库"))
                since = at;
            else if (state == QStringLiteral("入库"))
                value += double(since.date().daysTo(at.date()) + 1);
        }
        if (state == QStringLiteral("出库"))
            value += double(since.date().daysTo(m.last.date()) + 1);
        if (value > glngZDDays && glngUseZRDaysLY == 0)
            value = glngZDDays;
    } else if (key == QLatin1String("sydays")) {
        auto rs = Open(db,
                       QStringLiteral("SELECT SYBeginDate, SYEndDate FROM v_Equip_SYD WHERE ObjID = ? AND SYEndDate >= ? "
                                      "AND SYBeginDate < ? ORDER BY SYBeginDate"),
                       {asset, m.first, m.next});
        for (bool on = rs->MoveFirst(); on && !rs->IsEOF(); on = rs->MoveNext())
            value += double(m.days(DateOf(*rs, QStringLiteral("SYBeginDate")), DateOf(*rs, QStringLiteral("SYEndDate"))));
    } else if (key == QLatin1String("yzhours")) {
        value = Number(db, QStringLiteral("SELECT SUM(Period) FROM Equip_YX WHERE ObjID = ? AND DateN >= ? AND DateN < ?"),
                       {asset, m.first, m.next});
    } else if (key == QLatin1String("xclydays")) {
        value = Number(db, QStringLiteral("SELECT COUNT(*) FROM Equip_YX WHERE ObjID = ? AND DateL >= ? AND DateL < ?"),
                       {asset, m.first, m.next});
    }
    ensureMonthRow(db, asset, year, month);
    Exec(db, SqlName::Fill(QStringLiteral("UPDATE Equip_TJD SET %1 = ?"), {*name}) + kMonthRow, {value, asset, year, month});
    UpdateEquipTJSY(db, asset, year, month, value, name->Text());
    UpdateEquipTJDerived(db, asset, year, month, name->Text(), faultDays);
    return value;
}

bool CalcEquipTJ(DbTool &db, int year, int month, QString &error)
{
    error.clear();
    // The month rows exist for months only; the period list's quarter and year entries write nothing.
    if (month < 1 || month > 12)
        return true;
    const double base = goodDays(year, month);
    Progress::On(QStringLiteral("开始计算完好天数"));
    mdlJxc::RunFailure failure;
    const bool ok = mdlJxc::RunInTransaction(
        db,
        [&](DbTool &t) {
            auto rs = Open(t,
                           QStringLiteral("SELECT M.ID AS MID, T.ID AS TID FROM EquipMent M LEFT JOIN Equip_TJD T "
                                          "ON T.ObjID = M.ID AND T.TJYear = ? AND T.TJMonth = ? ORDER BY M.ID"),
                           {year, month});
            const int count = rs->RecordCount();
            qint64 next = 0;
            int done = 0;
            for (bool on = rs->MoveFirst(); on && !rs->IsEOF(); on = rs->MoveNext()) {
                const bool missing = vb::Val(rs->Text(QStringLiteral("TID"))) == 0;
                const qint64 asset = qint64(vb::Val(rs->Text(QStringLiteral("MID"))));
                if (missing) {
                    if (next == 0)
                        next = mdlIndex::GetNewID(t, QStringLiteral("Equip_TJD"));
                    Exec(t,
                         QStringLiteral("INSERT INTO Equip_TJD (ID, ObjID, WHDays, TJDate, TJYear, TJMonth, TJSeason, ZDDays, "
                                        "LYDays) VALUES (?, ?, ?, ?, ?, ?, ?, ?, 0)"),
                         {next++, asset, base, monthDate(year, month), year, month, quarterOf(month),
                          systemDays(year, month)});
                }
                Progress::Value(int(std::nearbyint(done * 100.0 / count)));
                ++done;
                if (missing) {
                    UpdateEquipTJSY(t, asset, year, month, base, QStringLiteral("WHDays"));
                    UpdateEquipTJDerived(t, asset, year, month, QStringLiteral("WHDays"), 0);
                }
            }
        },
        &failure);
    Progress::Off();
    if (!ok)
        error = failure.Text;
    return ok;
}

void UpdateEquipTJSY(DbTool &db, qint64 asset, int year, int month, double value, const QString &column)
{
    const std::optional<SqlName> x = monthColumn(column);
    if (!x || month < 1 || month > 12)
        return;
    const int season = quarterOf(month);
    auto sums = Open(db,
                     SqlName::Fill(QStringLiteral("SELECT SUM(ZDDays), SUM(WHDays), SUM(%1) FROM Equip_TJD WHERE ObjID = ? "
                                                  "AND TJYear = ? AND TJSeason = ?"),
                                   {*x}),
                     {asset, year, season});
    sums->MoveFirst();
    const double zd = wholeDays(vb::Val(sums->Field(0).toString()));
    const double wh = wholeDays(vb::Val(sums->Field(1).toString()));
    const double sq = vb::Val(sums->Field(2).toString());
    const QString quarterRow = QStringLiteral(" WHERE ObjID = ? AND TJYear = ? AND TJSeason = ?");
    if (!db.Scalar(QStringLiteral("SELECT ID FROM Equip_TJS") + quarterRow, {asset, year, season}).isValid())
        Exec(db,
             QStringLiteral("INSERT INTO Equip_TJS (ID, TJYear, ObjID, TJDate, ZDDays, WHDays, TJSeason) "
                            "VALUES (?, ?, ?, ?, ?, ?, ?)"),
             {mdlIndex::GetNewID(db, QStringLiteral("Equip_TJS")), year, asset,
              monthDate(year, 3 * season - 2), zd, wh, season});
    const int place = month % 3 == 0 ? 3 : month % 3;
    // The quarter and year rows keep the month's value also in the column of its place: "WHDays2".
    const SqlName inQuarter = SqlName::Checked(x->Text() + QString::number(place));
    Exec(db, SqlName::Fill(QStringLiteral("UPDATE Equip_TJS SET %1 = ?, %2 = ?"), {*x, inQuarter}) + quarterRow,
         {sq, value, asset, year, season});
    Exec(db, QStringLiteral("UPDATE Equip_TJS SET ZDDays = ?, WHDays = ?") + quarterRow, {zd, wh, asset, year, season});

    auto yearSums = Open(db, SqlName::Fill(QStringLiteral("SELECT SUM(ZDDays), SUM(%1) FROM Equip_TJD WHERE ObjID = ? AND TJYear = ?"), {*x}),
                         {asset, year});
    yearSums->MoveFirst();
    const double zdYear = wholeDays(vb::Val(yearSums->Field(0).toString()));
    const double sy = wholeDays(vb::Val(yearSums->Field(1).toString()));
    const QString yearRow = QStringLiteral(" WHERE ObjID = ? AND TJYear = ?");
    if (!db.Scalar(QStringLiteral("SELECT ID FROM Equip_TJY") + yearRow, {asset, year}).isValid())
        Exec(db, QStringLiteral("INSERT INTO Equip_TJY (ID, TJYear, ObjID) VALUES (?, ?, ?)"),
             {mdlIndex::GetNewID(db, QStringLiteral("Equip_TJY")), year, asset});
    const SqlName inYear = SqlName::Checked(x->Text() + QString::number(season));
    Exec(db, SqlName::Fill(QStringLiteral("UPDATE Equip_TJY SET ZDDays = ?, %1 = ?, %2 = ?"), {*x, inYear}) + yearRow,
         {zdYear, sy, sq, asset, year});
}

void UpdateEquipTJDerived(DbTool &db, qint64 asset, int year, int month, const QString &column, double faultDays)
{
    const QString key = column.toLower();
    // `expression` is this routine's own SQL text over the month row's columns.
    auto derive = [&](const QString &target, const QString &expression) {
        const SqlName column = SqlName::Checked(target);
        Exec(db, SqlName::Fill(QStringLiteral("UPDATE Equip_TJD SET %1 = "), {column}) + expression + kMonthRow, {asset, year, month});
        const double v = Number(db, SqlName::Fill(QStringLiteral("SELECT %1 FROM Equip_TJD"), {column}) + kMonthRow, {asset, year, month});
        UpdateEquipTJSY(db, asset, year, month, v, target);
    };
    if (key == QLatin1String("whdays")) {
        Exec(db, QStringLiteral("UPDATE Equip_TJD SET XCGZDays = ?") + kMonthRow, {faultDays, asset, year, month});
        UpdateEquipTJSY(db, asset, year, month, faultDays, QStringLiteral("XCGZDays"));
        derive(QStringLiteral("XCWHDays"), QStringLiteral("CKDays - XCGZDays"));
    } else if (key == QLatin1String("sydays")) {
        derive(QStringLiteral("LYDays"), QStringLiteral("CKDays + SYDays"));
    } else if (key == QLatin1String("ckdays")) {
        derive(QStringLiteral("LYDays"), QStringLiteral("CKDays + SYDays"));
        derive(QStringLiteral("XCWHDays"), QStringLiteral("CKDays - XCGZDays"));
    }
}

} // namespace mdlRpt
