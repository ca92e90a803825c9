/*
 * Keeps usage statistics per asset in month rows (Equip_TJD) and sums them into quarter rows
 * (Equip_TJS) and year rows (Equip_TJY). CalcEquipTJOne computes one figure of one asset from its
 * records, stores it in the month row, has UpdateEquipTJSY sum quarter and year again, and then
 * has UpdateEquipTJDerived do the same for the columns that depend on it. CalcEquipTJ instead adds
 * the month rows that assets still lack, in bulk and in its own transaction. Both ways must agree
 * on base days, rounding and column names, so a change to one belongs in the other.
 */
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
    // The result goes into SQL text as a column name, so a name outside this list gives nothing.
    // The list's own spelling is returned: "whdays" gives WHDays.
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
    // Gives 20 for 20.5 and 22 for 21.5 under the default floating-point rounding mode; std::round
    // would give 21 for the first. wholeDaysSql must produce the same figures.
    return std::nearbyint(v);
}

int systemDays(int year, int month)
{
    // The switch chooses between the calendar length of the month and a fixed number of days.
    // goodDays has a switch of its own, so the two bases of a month can differ.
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
    // The order of declaration matters: members are initialised in this order, and `last` is
    // computed from `next`.
    QDateTime first, next, last; // the first day, the next month's first day, the last day; all at midnight
    Month(int year, int month)
        : first(QDate(year, month, 1), QTime(0, 0)), next(QDate(year, month, 1).addMonths(1), QTime(0, 0)),
          last(next.addDays(-1))
    {
    }
    // Days from `s` to `e` clipped to the month, both days counting.
    qint64 days(QDateTime s, QDateTime e) const
    {
        // A span from 28 March to 5 April gives 4 days in March (28 to 31) and 5 in April (1 to
        // 5). The span must overlap the month, as the callers' queries ensure; one lying outside
        // it would give zero or a negative count.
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
    // Integer division puts months 1 to 3 in quarter 1 and month 12 in quarter (11 / 3) + 1 = 4.
    return (month - 1) / 3 + 1;
}

// Its three placeholders come last in the statements that use it, so asset, year and month end the
// bound values.
const QString kMonthRow = QStringLiteral(" WHERE ObjID = ? AND TJYear = ? AND TJMonth = ?");

// The month is padded to two digits: year 2024 and month 3 give "2024-03-01".
QString monthDate(int year, int month)
{
    return QStringLiteral("%1-%2-01").arg(year).arg(month, 2, 10, QLatin1Char('0'));
}

// Guarantees that the later UPDATE finds a row. An existing row keeps its base days even if the
// settings have changed since; a new one starts with the full good days.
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


// A sum rounded into whole days, half to even as `wholeDays` does, in SQL both engines read alike:
// a tie is told by the distance to the truncated (or rounded) whole value.
QString wholeDaysSql(const QString &column)
{
    // 20.5 gives 2 * ROUND(10.25) = 20 and 21.5 gives 2 * ROUND(10.75) = 22. The distance test
    // holds whether the cast cuts 20.5 to 20 or rounds it to 21, since both are 0.5 away. The
    // single argument fills every %1.
    return QStringLiteral("(CASE WHEN ABS(%1 - CAST(%1 AS BIGINT)) = 0.5 THEN 2 * ROUND(%1 / 2.0) ELSE ROUND(%1) END)").arg(column);
}

// Every asset without a month row gets one holding the bases, its derived days 0 (nothing is out
// of store in a new row), and its quarter and year rows take the new sums. A fixed number of
// statements whatever the number of assets; the keys are handed out in the assets' order, as one
// by one.
void addMissingMonthRows(DbTool &db, int year, int month)
{
    const int season = quarterOf(month);
    // The month's place within its quarter: 5 gives 2, and 6 gives 3 rather than 0.
    const int place = month % 3 == 0 ? 3 : month % 3;
    // The first of a run of keys: with 100 here, three new rows get 100, 101 and 102. It also
    // serves below to recognise the rows of this run by ID >= firstNew.
    const qint64 firstNew = mdlIndex::GetNewID(db, QStringLiteral("Equip_TJD"));
    qint64 added = 0;
    // The bound values follow the select list: first key, good days, date, year, month, quarter,
    // system days, then year and month again for the NOT EXISTS test. The casts settle the type of
    // each bound value in the select list.
    if (!db.Execute(QStringLiteral("INSERT INTO Equip_TJD (ID, ObjID, WHDays, TJDate, TJYear, TJMonth, TJSeason, ZDDays, LYDays,"
                                   " XCGZDays, XCWHDays)"
                                   " SELECT CAST(? AS BIGINT) + ROW_NUMBER() OVER (ORDER BY M.ID) - 1, M.ID, CAST(? AS DOUBLE PRECISION),"
                                   " CAST(? AS VARCHAR(10)), CAST(? AS INTEGER), CAST(? AS INTEGER), CAST(? AS INTEGER),"
                                   " CAST(? AS DOUBLE PRECISION), 0, 0, 0 FROM EquipMent M"
                                   " WHERE NOT EXISTS (SELECT 1 FROM Equip_TJD T WHERE T.ObjID = M.ID AND T.TJYear = ? AND T.TJMonth = ?)"),
                    {firstNew, double(goodDays(year, month)), monthDate(year, month), year, month, season,
                     double(systemDays(year, month)), year, month},
                    &added))
        throw VbError(VbErr::DbFailure, db.LastError());
    // If no month row was added, the sums of quarter and year have not changed either.
    if (added == 0)
        return;
    // The assets whose month row this run added.
    const QString assets = QStringLiteral(" IN (SELECT N.ObjID FROM Equip_TJD N WHERE N.TJYear = ? AND N.TJMonth = ? AND N.ID >= ?)");
    // Values for the three placeholders in `assets`. In each statement they must be bound at the
    // position where that fragment stands.
    const QVariantList newRows{year, month, firstNew};

    // An asset may already have its quarter row from another month, so rows are inserted just
    // where none exists. The quarter is dated by its first month: quarter 2 gives 3 * 2 - 2 = 4,
    // April.
    const qint64 firstQuarter = mdlIndex::GetNewID(db, QStringLiteral("Equip_TJS"));
    Exec(db,
         QStringLiteral("INSERT INTO Equip_TJS (ID, TJYear, ObjID, TJDate, TJSeason)"
                        " SELECT CAST(? AS BIGINT) + ROW_NUMBER() OVER (ORDER BY A.ObjID) - 1, CAST(? AS INTEGER), A.ObjID,"
                        " CAST(? AS VARCHAR(10)), CAST(? AS INTEGER)"
                        " FROM (SELECT DISTINCT D.ObjID FROM Equip_TJD D WHERE D.ObjID") + assets +
             QStringLiteral(") A WHERE NOT EXISTS (SELECT 1 FROM Equip_TJS Q WHERE Q.ObjID = A.ObjID AND Q.TJYear = ? AND Q.TJSeason = ?)"),
         QVariantList{firstQuarter, year, monthDate(year, 3 * season - 2), season} + newRows + QVariantList{year, season});
    const QString inPlace = QString::number(place);
    // Fill puts in the three column names and arg() then fills %4 and %5 with expressions. The
    // sums cover all months of the quarter the asset has, not just the new one. Base and good days
    // are rounded here while the other two sums are not, matching what UpdateEquipTJSY stores.
    Exec(db,
         SqlName::Fill(QStringLiteral("UPDATE Equip_TJS SET ZDDays = %4, WHDays = %5, %1 = CAST(? AS DOUBLE PRECISION),"
                                      " XCGZDays = q.GZ, %2 = 0, XCWHDays = q.XW, %3 = 0"),
                       {SqlName::Checked(QStringLiteral("WHDays") + inPlace), SqlName::Checked(QStringLiteral("XCGZDays") + inPlace),
                        SqlName::Checked(QStringLiteral("XCWHDays") + inPlace)})
                 .arg(wholeDaysSql(QStringLiteral("q.ZD")), wholeDaysSql(QStringLiteral("q.WH"))) +
             QStringLiteral(" FROM (SELECT D.ObjID, COALESCE(SUM(D.ZDDays), 0) AS ZD, COALESCE(SUM(D.WHDays), 0) AS WH,"
                            " COALESCE(SUM(D.XCGZDays), 0) AS GZ, COALESCE(SUM(D.XCWHDays), 0) AS XW FROM Equip_TJD D"
                            " WHERE D.TJYear = ? AND D.TJSeason = ? AND D.ObjID") + assets +
             QStringLiteral(" GROUP BY D.ObjID) q WHERE Equip_TJS.ObjID = q.ObjID AND Equip_TJS.TJYear = ? AND Equip_TJS.TJSeason = ?"),
         QVariantList{double(goodDays(year, month)), year, season} + newRows + QVariantList{year, season});

    const qint64 firstYear = mdlIndex::GetNewID(db, QStringLiteral("Equip_TJY"));
    Exec(db,
         QStringLiteral("INSERT INTO Equip_TJY (ID, TJYear, ObjID)"
                        " SELECT CAST(? AS BIGINT) + ROW_NUMBER() OVER (ORDER BY A.ObjID) - 1, CAST(? AS INTEGER), A.ObjID"
                        " FROM (SELECT DISTINCT D.ObjID FROM Equip_TJD D WHERE D.ObjID") + assets +
             QStringLiteral(") A WHERE NOT EXISTS (SELECT 1 FROM Equip_TJY Y WHERE Y.ObjID = A.ObjID AND Y.TJYear = ?)"),
         QVariantList{firstYear, year} + newRows + QVariantList{year});
    // The year row keeps the quarter's sums, unrounded, in the columns of the quarter.
    const QString inQuarter = QString::number(season);
    // One pass over the asset's year yields both kinds of sums: the plain ones are rounded into
    // the totals, the CASE ones count the months of this quarter. Those CASE placeholders come
    // first in the text, so the quarter is bound three times before the year.
    Exec(db,
         SqlName::Fill(QStringLiteral("UPDATE Equip_TJY SET ZDDays = %4, WHDays = %5, %1 = y.QWH, XCGZDays = %6, %2 = y.QGZ,"
                                      " XCWHDays = %7, %3 = y.QXW"),
                       {SqlName::Checked(QStringLiteral("WHDays") + inQuarter), SqlName::Checked(QStringLiteral("XCGZDays") + inQuarter),
                        SqlName::Checked(QStringLiteral("XCWHDays") + inQuarter)})
                 .arg(wholeDaysSql(QStringLiteral("y.ZD")), wholeDaysSql(QStringLiteral("y.WH")), wholeDaysSql(QStringLiteral("y.GZ")),
                      wholeDaysSql(QStringLiteral("y.XW"))) +
             QStringLiteral(" FROM (SELECT D.ObjID, COALESCE(SUM(D.ZDDays), 0) AS ZD, COALESCE(SUM(D.WHDays), 0) AS WH,"
                            " COALESCE(SUM(D.XCGZDays), 0) AS GZ, COALESCE(SUM(D.XCWHDays), 0) AS XW,"
                            " COALESCE(SUM(CASE WHEN D.TJSeason = ? THEN D.WHDays ELSE 0 END), 0) AS QWH,"
                            " COALESCE(SUM(CASE WHEN D.TJSeason = ? THEN D.XCGZDays ELSE 0 END), 0) AS QGZ,"
                            " COALESCE(SUM(CASE WHEN D.TJSeason = ? THEN D.XCWHDays ELSE 0 END), 0) AS QXW FROM Equip_TJD D"
                            " WHERE D.TJYear = ? AND D.ObjID") + assets +
             QStringLiteral(" GROUP BY D.ObjID) y WHERE Equip_TJY.ObjID = y.ObjID AND Equip_TJY.TJYear = ?"),
         QVariantList{season, season, season, year} + newRows + QVariantList{year});
}

} // namespace

// The newest in/out record up to and including `day` decides. An asset without such a record
// counts as in store.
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
    // The running total over all records is returned without being stored. `leftOut` takes one
    // record out of it, and this is the one figure that uses that argument.
    if (key == QLatin1String("ljyzhours"))
        return Number(db, QStringLiteral("SELECT SUM(Period) FROM Equip_YX WHERE ID <> ? AND ObjID = ?"), {leftOut, asset});
    const std::optional<SqlName> name = monthColumn(column);
    if (!name || month < 1 || month > 12)
        return 0;
    const Month m(year, month);
    double value = 0;
    double faultDays = 0;
    if (key == QLatin1String("whdays")) {
        // Picks repairs that overlap the month: ended on or after its first day and begun before
        // the next month. Maintenance is excluded, so it does not lower the good days.
        auto rs = Open(db,
                       QStringLiteral("SELECT WXDate, WXEndDate FROM Equip_WX WHERE WXType <> '保养' AND ObjID = ? "
                                      "AND WXEndDate >= ? AND WXDate < ? ORDER BY WXDate"),
                       {asset, m.first, m.next});
        double repairDays = 0;
        for (bool on = rs->MoveFirst(); on && !rs->IsEOF(); on = rs->MoveNext()) {
            const QDateTime s = DateOf(*rs, QStringLiteral("WXDate"));
            const qint64 days = m.days(s, DateOf(*rs, QStringLiteral("WXEndDate")));
            repairDays += double(days);
            // Repair days count as faults in the field when the asset was out of store as the
            // repair began. For a repair begun in an earlier month, the state on the first of this
            // month decides.
            if (GetSBIOState(db, asset, s < m.first ? m.first : s) == QStringLiteral("出库"))
                faultDays += double(days);
        }
        // With 30 base days and repairs of 4 and 3 days, 23 good days remain.
        value = goodDays(year, month) - repairDays;
    } else if (key == QLatin1String("ckdays")) {
        auto rs = Open(db,
                       QStringLiteral("SELECT ZCIOType, BillDate FROM v_Equip_IOD WHERE ObjID = ? AND BillDate >= ? "
                                      "AND BillDate < ? ORDER BY BillDate"),
                       {asset, m.first, m.next});
        // Starting at the first of the month covers an asset that was already out: if the month's
        // first record is a return, the days up to it count.
        QDateTime since = m.first;
        // The earlier state is looked up only when the month has no record of its own, so an asset
        // that stayed out throughout still gets the full month.
        QString state = rs->RecordCount() == 0 ? GetSBIOState(db, asset, m.first) : QString();
        for (bool on = rs->MoveFirst(); on && !rs->IsEOF(); on = rs->MoveNext()) {
            state = rs->Text(QStringLiteral("ZCIOType"));
            const QDateTime at = DateOf(*rs, QStringLiteral("BillDate"));
            if (state == QStringLiteral("出库"))
                since = at;
            else if (state == QStringLiteral("入库"))
                value += double(since.date().daysTo(at.date()) + 1);
        }
        // Closes a period still open at the month's end. In April, a return on the 5th gives 5
        // days and an issue on the 20th gives 20 to 30, another 11, so 16 in all.
        if (state == QStringLiteral("出库"))
            value += double(since.date().daysTo(m.last.date()) + 1);
        // With fixed month lengths, 31 days out are cut to a setting of 30, so the figure does not
        // exceed the month's base.
        if (value > glngZDDays && glngUseZRDaysLY == 0)
            value = glngZDDays;
    } else if (key == QLatin1String("sydays")) {
        auto rs = Open(db,
                       QStringLiteral("SELECT SYBeginDate, SYEndDate FROM v_Equip_SYD WHERE ObjID = ? AND SYEndDate >= ? "
                                      "AND SYBeginDate < ? ORDER BY SYBeginDate"),
                       {asset, m.first, m.next});
        // Each use period is clipped to the month, so one that runs over the month's end brings in
        // just its days inside.
        for (bool on = rs->MoveFirst(); on && !rs->IsEOF(); on = rs->MoveNext())
            value += double(m.days(DateOf(*rs, QStringLiteral("SYBeginDate")), DateOf(*rs, QStringLiteral("SYEndDate"))));
    } else if (key == QLatin1String("yzhours")) {
        value = Number(db, QStringLiteral("SELECT SUM(Period) FROM Equip_YX WHERE ObjID = ? AND DateN >= ? AND DateN < ?"),
                       {asset, m.first, m.next});
    } else if (key == QLatin1String("xclydays")) {
        value = Number(db, QStringLiteral("SELECT COUNT(*) FROM Equip_YX WHERE ObjID = ? AND DateL >= ? AND DateL < ?"),
                       {asset, m.first, m.next});
    }
    // The order of these steps matters. The row must exist before it is updated, the summing reads
    // the stored month value back from the table, and the derived columns build on it.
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
    Progress::On(QStringLiteral("开始计算完好天数"));
    mdlJxc::RunFailure failure;
    const bool ok = mdlJxc::RunInTransaction(
        db,
        [&](DbTool &t) {
            // Counts the assets for the progress display; the left join keeps those without a
            // month row.
            const int count = int(Number(t,
                                         QStringLiteral("SELECT COUNT(*) FROM EquipMent M LEFT JOIN Equip_TJD T "
                                                        "ON T.ObjID = M.ID AND T.TJYear = ? AND T.TJMonth = ?"),
                                         {year, month}));
            // Does all the database work of the run. Month rows that already exist are left as
            // they are.
            addMissingMonthRows(t, year, month);
            // The bar walks over the assets as the run reports them; a step that shows no new
            // figure is not sent again.
            int shown = -1;
            // With no assets the loop does not run, so the division by `count` cannot meet zero.
            // With 200 assets each percentage comes up about twice in a row and is sent once;
            // starting from -1 lets the initial 0 through.
            for (int done = 0; done < count; ++done) {
                const int value = int(std::nearbyint(done * 100.0 / count));
                if (value != shown)
                    Progress::Value(value);
                shown = value;
            }
        },
        &failure);
    // Switches the display off after success and failure alike, before the outcome is looked at.
    Progress::Off();
    if (!ok)
        error = failure.Text;
    return ok;
}

// `value` must already be stored in the month row, because the quarter and year figures are summed
// from the table. An unknown column or a month outside 1 to 12 changes nothing.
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
    // A sum without GROUP BY returns one row even when nothing matches, so there is a row to read.
    sums->MoveFirst();
    const double zd = wholeDays(vb::Val(sums->Field(0).toString()));
    const double wh = wholeDays(vb::Val(sums->Field(1).toString()));
    // Left unrounded, unlike the two base sums above; it goes into the quarter row and into the
    // year row's column for this quarter.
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
    // Must follow the update above. When the column is WHDays, that one has just stored the
    // unrounded sum and this one replaces it with the rounded one; a single SET list could not
    // name WHDays twice.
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
    // In the year row the appended digit is the quarter: August writes WHDays2 in the quarter row
    // and WHDays3 here.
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
        // The value is computed from the columns stored in the month row, read back, and summed
        // into quarter and year like a directly counted one. This is why the source column must be
        // saved before the call.
        Exec(db, SqlName::Fill(QStringLiteral("UPDATE Equip_TJD SET %1 = "), {column}) + expression + kMonthRow, {asset, year, month});
        const double v = Number(db, SqlName::Fill(QStringLiteral("SELECT %1 FROM Equip_TJD"), {column}) + kMonthRow, {asset, year, month});
        UpdateEquipTJSY(db, asset, year, month, v, target);
    };
    if (key == QLatin1String("whdays")) {
        // Fault days are stored first because the next derivation subtracts them: 16 days out of
        // store with 4 fault days leave 12.
        Exec(db, QStringLiteral("UPDATE Equip_TJD SET XCGZDays = ?") + kMonthRow, {faultDays, asset, year, month});
        UpdateEquipTJSY(db, asset, year, month, faultDays, QStringLiteral("XCGZDays"));
        derive(QStringLiteral("XCWHDays"), QStringLiteral("CKDays - XCGZDays"));
    } else if (key == QLatin1String("sydays")) {
        // 16 days out of store and 3 days of use give 19.
        derive(QStringLiteral("LYDays"), QStringLiteral("CKDays + SYDays"));
    } else if (key == QLatin1String("ckdays")) {
        // Days out of store enter both derived columns, so both are renewed. Fault days come from
        // the stored row here, not from the argument.
        derive(QStringLiteral("LYDays"), QStringLiteral("CKDays + SYDays"));
        derive(QStringLiteral("XCWHDays"), QStringLiteral("CKDays - XCGZDays"));
    }
}

} // namespace mdlRpt
