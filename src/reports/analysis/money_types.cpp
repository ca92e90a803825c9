/*
 * Totals a composed report query per company, partner and base money type. The query's rows are
 * first converted into a work table, and the grouped sums are then read from that table, so
 * amounts in different money types with a common base add up in one row.
 */
#include "reports/analysis/money_analyses.h"
#include "reports/analysis/analysis_frame.h"
#include "reports/analysis/money_frame.h"

#include "platform/db/dbtool.h"
#include "platform/db/recordset.h"
#include "platform/db/sql_name.h"
#include "platform/sys/vb_error.h"

namespace mdlRpt {

using namespace MoneyFrame;

void AnlyIOMoneyType(AnalysisRun &run, int direction)
{
    Frame::Conduct(run, QStringLiteral("AnlyIOMoneyType"), {}, [&run, direction](DbTool &db) {
        // Direction 1 groups by Vender and any other value by Customer, the reverse of the choice
        // in AnlyYSF.
        const SqlName p = SqlName::Checked(direction == 1 ? QStringLiteral("Vender") : QStringLiteral("Customer"));
        // Checked before the work table is requested; a blank query would leave an empty table
        // expression in the INSERT.
        if (run.ComposedSql.trimmed().isEmpty())
            throw VbError(VbErr::DbFailure, QStringLiteral("报表没有查询语句"));
        const SqlName w = SqlName::Checked(Frame::MakeWorkTable(db, QStringLiteral("Anly_IO_MoneyType")));
        // Every row of the report's query with its amounts turned into the base money type of its
        // own; a money type the conversion list lacks is its own base, with factor 1. The query
        // stands as a table expression, where it can only read.
        const QString factor = QStringLiteral("COALESCE(M.XS, 1)");
        // An amount of 100 with XS 7 is stored as 700 under its BaseUnit. When a name is listed
        // more than once, the highest ID wins, so the join does not repeat the row for each entry.
        // The two-string arg() fills %3 and %4 in one pass, which leaves any percent sequence
        // inside the composed query untouched.
        Frame::Exec(
            db,
            SqlName::Fill(QStringLiteral("INSERT INTO %1 (CorpCode, %2, SumAmount, SumHK, SumCessP, SumPrice, MoneyType)"
                                         " SELECT COALESCE(Q.CorpCode, ''), COALESCE(Q.%2, ''),"
                                         " COALESCE(Q.SumAmount, 0) * %3, COALESCE(Q.SumHK, 0) * %3, COALESCE(Q.SumCessP, 0) * %3,"
                                         " COALESCE(Q.SumPrice, 0) * %3,"
                                         " CASE WHEN COALESCE(M.BaseUnit, '') = '' THEN COALESCE(Q.MoneyType, '') ELSE M.BaseUnit END"
                                         " FROM (%4) AS Q LEFT JOIN Sys_MoneyTran AS M ON M.ID = (SELECT MAX(T.ID) FROM Sys_MoneyTran AS T"
                                         " WHERE T.Name = Q.MoneyType)"),
                          {w, p})
                .arg(factor, run.ComposedSql),
            run.ComposedParams);
        // Grouping uses the converted MoneyType, so it must follow the INSERT.
        ShowRows(run,
                 Frame::Open(db, SqlName::Fill(
                                     QStringLiteral("SELECT CorpCode, MoneyType, %2, SUM(SumAmount) AS SumAmountEx, SUM(SumHK) AS SumHKEx,"
                                                    " SUM(SumCessP) AS SumCessPEx, SUM(SumPrice) AS SumPriceEx FROM %1"
                                                    " GROUP BY CorpCode, MoneyType, %2 ORDER BY CorpCode, %2, MoneyType"),
                                     {w, p})),
                 true, true);
    });
}

} // namespace mdlRpt
