#include "reports/analysis/hotel_analyses.h"
#include "reports/analysis/analysis_frame.h"

#include "grid/grid_loading.h"
#include "platform/db/dbtool.h"
#include "platform/db/recordset.h"
#include "platform/db/sql_name.h"

namespace mdlRpt {

namespace {

// Adds the rows of a grouped select (Name, SumCount, SumJZ, SumPrice) to a work table, the
// discount being the list value less the amount charged; a group whose sums are empty counts 0.
void addRanked(DbTool &db, const SqlName &table, const QString &select, const QVariantList &params)
{
    Frame::Exec(db,
                SqlName::Fill(
                    QStringLiteral("INSERT INTO %1 (Name, SumCount, SumJZ, SumYHMoney, SumPrice)"
                                   " SELECT Name, SumCount, SumJZ, SumJZ - SumPrice, SumPrice FROM (%2) AS G ORDER BY SumPrice DESC, Name"),
                    {table})
                    .arg(select),
                params);
}

} // namespace

void AnlyHotelPHB(AnalysisRun &run)
{
    Frame::Conduct(run, QStringLiteral("AnlyHotelPHB"), QStringLiteral("正在进行营业排行分析"), [&run](DbTool &db) {
        const Frame::PeriodTexts p = Frame::RunPeriod(run);
        const SqlName items = SqlName::Checked(Frame::MakeWorkTable(db, QStringLiteral("Anly_Hotel_PHB_I")));
        const SqlName modes = SqlName::Checked(Frame::MakeWorkTable(db, QStringLiteral("Anly_Hotel_PHB_O")));

        // What the guests who left in the period consumed, by item.
        QString sql = QStringLiteral("SELECT COALESCE(CLName,'') AS Name, COUNT(*) AS SumCount, COALESCE(SUM(Amount * OriginPrice),0) AS SumJZ,"
                                     " COALESCE(SUM(SumP),0) AS SumPrice FROM v_HotelXF"
                                     " WHERE RZState = '已经离店' AND EndDate >= ? AND EndDate <= ?");
        QVariantList params{p.Start, p.End};
        Frame::AppendCondition(sql, params, run.Fields);
        // Spellings of an item or a mode that differ only in case are one, as the columns compare.
        sql += QStringLiteral(" GROUP BY ") + Frame::CaseBlindKeyGroup(db, {QStringLiteral("CLName")});
        addRanked(db, items, sql, params);

        // The settlements of the period by payment mode; a returned bill brought nothing in.
        sql = QStringLiteral("SELECT COALESCE(SKMode,'') AS Name, COUNT(*) AS SumCount, COALESCE(SUM(TotalSumHK),0) AS SumJZ,"
                             " COALESCE(SUM(TotalPrice),0) AS SumPrice FROM Hotel_SFB"
                             " WHERE COALESCE(JSState,'') <> '退单' AND BillDate >= ? AND BillDate <= ?");
        params = {p.Start, p.End};
        Frame::AppendCondition(sql, params, run.Fields);
        sql += QStringLiteral(" GROUP BY ") + Frame::CaseBlindKeyGroup(db, {QStringLiteral("SKMode")});
        addRanked(db, modes, sql, params);
        Frame::Exec(db, SqlName::Fill(
                            QStringLiteral("INSERT INTO %1 (Name, SumCount, SumJZ, SumYHMoney, SumPrice)"
                                           " SELECT '合计', COALESCE(SUM(SumCount),0), COALESCE(SUM(SumJZ),0), COALESCE(SUM(SumYHMoney),0),"
                                           " COALESCE(SUM(SumPrice),0) FROM %1"),
                            {modes}));

        auto rs = Frame::Open(db, SqlName::Fill(QStringLiteral("SELECT * FROM %1 ORDER BY ID"), {modes}));
        if (run.Grid)
            mdlGridEx::LoadGridByRs(*run.Grid, *rs, true);
        if (run.Rs)
            *run.Rs = std::move(rs);
    });
}

} // namespace mdlRpt
