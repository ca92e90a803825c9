/*
 * Turns the time a line has been in use into charged hours and stores them as its quantity and
 * sum. ChargeTimedLines reads a bill's running lines, gets each line's unit from ChargeUnitMinutes
 * and its rounded hours from ChargedHours, writes the lines and then has the bill recalculated.
 * All of it runs in one transaction, so lines and totals change together or not at all.
 */
#include "bills/desk/desk_timed.h"

#include "bills/desk/desk_steps.h"
#include "bills/editing/hotel_bills.h"
#include "core/transaction_run.h"
#include "platform/db/dbtool.h"
#include "platform/db/recordset.h"
#include "platform/sys/runtime.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace mdlHotelDesk {

namespace {

double setting(const QStringList &settings, int index)
{
    return index < settings.size() ? std::max(0.0, vb::Val(settings.at(index))) : 0;
}

} // namespace

int ChargeUnitMinutes(DbTool &db, int rateType)
{
    const auto rs = db.OpenRecordset(QStringLiteral("Select D.Name From Pub_TypeDetail As D Join Pub_TypeList As L On L.ID = D.ObjID "
                                                    "Where L.Code = ? And D.ID = ?"),
                                     {QStringLiteral("ratetype"), rateType});
    // A failed query or an unknown ID leaves the name empty, which ends in the 60-minute unit.
    const QString name = rs && rs->MoveFirst() ? rs->Text(QStringLiteral("Name")) : QString();
    if (name.contains(QStringLiteral("半小时")))
        return 30;
    if (name.contains(QStringLiteral("15分钟")))
        return 15;
    return 60;
}

double ChargedHours(qint64 minutes, int unitMinutes, const QStringList &settings)
{
    // A unit of 0 or less would break the division below; a start later than the present counts as
    // no use.
    const qint64 unit = unitMinutes > 0 ? unitMinutes : 60;
    const qint64 used = std::max<qint64>(minutes, 0);
    qint64 units = used / unit;
    // With 60-minute units and a grace of 10, 130 minutes stay 2 units and 131 make 3.
    if (used % unit > qint64(setting(settings, 7)))
        ++units;
    // The least hours, in whole units, and at least one unit.
    const qint64 least = std::max<qint64>(1, qint64(std::ceil(setting(settings, 4) * 60 / double(unit))));
    // With 30-minute units and 1.25 least hours, ceil(75 / 30) gives 3 units, so ten minutes of
    // use are charged as 1.5 hours.
    units = std::max(units, least);
    return double(units * unit) / 60.0;
}

QString ChargeTimedLines(DbTool &db, const QString &billCode, const QDateTime &now, const QStringList &settings)
{
    struct Timed
    {
        int id = 0;
        double hours = 0;
        double price = 0;
        double agio = 1;
    };
    const DeskResult r = steps::Run(db, QStringLiteral("ChargeTimedLines"), [&](DbTool &t, DeskResult &) {
        const auto rs = t.OpenRecordset(QStringLiteral("Select ID, XFDate, RateType, Price, Agio From Hotel_XFMX Where BillCode = ? "
                                                       "And Coalesce(StopJS, 0) = 0 And Coalesce(HourJF, 0) = 1 "
                                                       "And (IsRoom <> 0 Or MtlType = 2)"),
                                        {billCode});
        if (!rs)
            mdlJxc::ThrowDbFailure(t);
        std::vector<Timed> lines;
        for (bool more = rs->MoveFirst(); more && !rs->IsEOF(); more = rs->MoveNext()) {
            bool ok = false;
            const QDateTime from = vb::CDate(rs->Text(QStringLiteral("XFDate")), &ok);
            // A line whose start cannot be read keeps its stored quantity and sum.
            if (!ok)
                continue;
            Timed line;
            line.id = int(rs->Number(QStringLiteral("ID")));
            line.price = rs->Number(QStringLiteral("Price"));
            line.agio = rs->Number(QStringLiteral("Agio"));
            const int unit = ChargeUnitMinutes(t, int(rs->Number(QStringLiteral("RateType"))));
            line.hours = ChargedHours(vb::DateDiff(QLatin1Char('n'), from, now), unit, settings);
            lines.push_back(line);
        }
        // Agio is not multiplied into the sum; it only brings the sum to 0 when it is 0 itself.
        for (const Timed &line : lines)
            steps::Exec(t, QStringLiteral("Update Hotel_XFMX Set Amount = ?, SumP = ? Where ID = ?"),
                        {line.hours, line.agio != 0 ? vb::Round(line.hours * line.price, 2) : 0.0, line.id});
        if (const QString error = mdlHotel::CalcHotel(t, billCode, nullptr); !error.isEmpty())
            throw steps::Refusal{error};
    });
    return r.Ok ? QString() : r.Message;
}

} // namespace mdlHotelDesk
