/*
 * Sets the room figures of the current year beside those of the year before, month by month. Each
 * year is read by one grouped query into twelve slots; the two slots of a month become one row of
 * a work table, from which the grid and the run's row set are filled. The number of rooms is
 * counted once, at the time of the run, and serves both years.
 */
#include "reports/analysis/hotel_analyses.h"
#include "reports/analysis/analysis_frame.h"

#include "grid/grid_loading.h"
#include "platform/db/dbtool.h"
#include "platform/db/dialect.h"
#include "platform/db/recordset.h"
#include "platform/db/sql_name.h"
#include "platform/sys/clock.h"
#include "platform/sys/runtime.h"

#include <QDate>

#include <array>

namespace mdlRpt {

namespace {

// Sums of one month: `lines` counts the room lines, `amount` and `roomCharges` add up their
// quantity and money, and `all` is the money of room and other lines together.
struct MonthFigures {
    double lines = 0, amount = 0, roomCharges = 0, all = 0;
};

// The consumption of each month of `year` by the month of its line.
std::array<MonthFigures, 12> monthsOf(DbTool &db, int year)
{
    const QString month = Dialect::Month(db.DBType, QStringLiteral("XFDate"));
    const auto rs = Frame::Open(db,
                                QStringLiteral("SELECT %1 AS M, SUM(CASE WHEN IsRoom = 1 THEN 1 ELSE 0 END) AS SumFJS,"
                                               " SUM(CASE WHEN IsRoom = 1 THEN Amount ELSE 0 END) AS SumAmount,"
                                               " SUM(CASE WHEN IsRoom = 1 THEN SumP ELSE 0 END) AS SumFJFY, SUM(SumP) AS SumPrice"
                                               " FROM v_HotelXF WHERE %2 = ? GROUP BY %1")
                                    .arg(month, Dialect::Year(db.DBType, QStringLiteral("XFDate"))),
                                {year});
    // Starts with zeros, so a month for which the query returns no group still has figures to
    // show.
    std::array<MonthFigures, 12> out{};
    for (; !rs->IsEOF(); rs->MoveNext()) {
        const int m = int(rs->Number(QStringLiteral("M")));
        // The month is used as an array index below, so a value outside 1 to 12 must not get
        // through.
        if (m < 1 || m > 12)
            continue;
        // The order is that of the fields in MonthFigures, since the braces assign by position.
        out[m - 1] = {rs->Number(QStringLiteral("SumFJS")), rs->Number(QStringLiteral("SumAmount")),
                      rs->Number(QStringLiteral("SumFJFY")), rs->Number(QStringLiteral("SumPrice"))};
    }
    return out;
}

// Lines, occupancy, room charges, average room price and all consumption of a month; with no
// rooms the occupancy is 0.
QVariantList values(const MonthFigures &f, int rooms, int days)
{
    // The occupancy is a fraction, not a percentage: 240 room lines with 10 rooms in a month of 30
    // days give 240 / 300 = 0.8.
    const double occupancy = rooms > 0 ? f.lines / (double(rooms) * days) : 0.0;
    // Charges of 48000 for a quantity of 240 give 200; with a quantity of 0 or less the divisor is
    // 1, and the price equals the charges.
    const double perPrice = f.roomCharges / (f.amount > 0 ? f.amount : 1.0);
    return {f.lines, occupancy, f.roomCharges, perPrice, f.all};
}

} // namespace

void AnlyHotelYear(AnalysisRun &run)
{
    Frame::Conduct(run, QStringLiteral("AnlyHotelYear"), QStringLiteral("正在进行年度客房统计"), [&run](DbTool &db) {
        // The year comes from today's date, not from the period of the run.
        const int year = vb::Clock::Today().year();
        const auto rs0 = Frame::Open(db, QStringLiteral("SELECT COUNT(*) AS N FROM Hotel"));
        const int rooms = rs0->IsEOF() ? 0 : int(rs0->Number(QStringLiteral("N")));
        const SqlName table = SqlName::Checked(Frame::MakeWorkTable(db, QStringLiteral("Anly_Hotel_Year")));
        const std::array<MonthFigures, 12> current = monthsOf(db, year);
        const std::array<MonthFigures, 12> before = monthsOf(db, year - 1);
        for (int m = 1; m <= 12; ++m) {
            // The month and twice five values make the eleven parameters, in the order of the
            // column list below; values() has to keep that order.
            QVariantList params{m};
            params += values(current[m - 1], rooms, QDate(year, m, 1).daysInMonth());
            // The days are taken from the earlier year itself, as February may differ: 29 days in
            // 2024, 28 in 2023.
            params += values(before[m - 1], rooms, QDate(year - 1, m, 1).daysInMonth());
            Frame::Exec(db,
                        SqlName::Fill(QStringLiteral("INSERT INTO %1 (MonthEx, SumFJS, SumKFL, SumFJFY, PerPrice, SumPrice,"
                                                     " SumFJSPre, SumKFLPre, SumFJFYPre, PerPricePre, SumPricePre)"
                                                     " VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                                      {table}),
                        params);
        }
        auto rs = Frame::Open(db, SqlName::Fill(QStringLiteral("SELECT * FROM %1 ORDER BY MonthEx"), {table}));
        if (run.Grid)
            mdlGridEx::LoadGridByRs(*run.Grid, *rs, true);
        if (run.Rs)
            *run.Rs = std::move(rs);
    });
}

} // namespace mdlRpt
