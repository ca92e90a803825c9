/*
 * Builds the goods lines of a stocktaking bill from the movements of one warehouse. AnlyPDCKCJB
 * sums them into the user's work table, reads that table back joined with the goods' prices and
 * groups, and makes one line per row, all inside one Frame::Conduct run. CountedLines turns the
 * result into bill lines, taking each line's PDAmount as it stands at that moment. Result and bill
 * share the same clsMtl objects.
 */
#include "reports/work/stock_stocktaking.h"

#include "bills/model/cls_mtl.h"
#include "platform/db/dbtool.h"
#include "platform/db/dialect.h"
#include "platform/db/recordset.h"
#include "platform/db/sql_name.h"
#include "platform/sys/clock.h"
#include "platform/sys/vb_error.h"
#include "reports/work/report_periods.h"
#include "reports/work/work_tables.h"

namespace mdlRpt {

// Stock is the sum of Amount*IOType: an amount of 10 with IOType 1 and one of 4 with IOType -1
// leave 6. The value columns are weighted by the same product.
StocktakeResult AnlyPDCKCJB(const QString &warehouse)
{
    StocktakeResult out;
    if (warehouse.trimmed().isEmpty()) {
        out.Message = QStringLiteral("请选择要盘点的仓库！");
        return out;
    }
    // Filled inside the run but moved into the result only when the run succeeds, so a failure
    // halfway hands out no partial list.
    std::vector<StocktakeLine> lines;
    out.Ok = Frame::Conduct(
        QStringLiteral("AnlyPDCKCJB"), QStringLiteral("正在进行商品库存统计"),
        [&](DbTool &db) {
            const QStringList keys = Frame::GroupColumns(QStringLiteral("CKName,CLCode,Unit,CLName,XHType,Color,SizeEx"));
            const SqlName t = SqlName::Checked(Frame::MakeWorkTable(db, QStringLiteral("Anly_CKCJB")));
            // Fills %2, which names the columns of both the INSERT and the outer SELECT, so the
            // positions agree. SqlName::Fill sets %1 first; the four texts given to arg then take
            // %2 to %5.
            const QString k = Frame::NameList(keys);
            // Summed per key's exact text, then per key, its spellings that differ only in case
            // together, as the stock row of the goods holds them: one line to count per goods.
            Frame::Exec(
                db,
                SqlName::Fill(
                    QStringLiteral("INSERT INTO %1 (%2,QMAmount,QMSumPrice,QMCusVal1,QMCusVal2,QMCusVal3)"
                                   " SELECT %2,Sum(A),Sum(P),Sum(V1),Sum(V2),Sum(V3) FROM (SELECT %3,Sum(Amount*IOType) AS A,"
                                   "Sum(Amount*CostPrice*IOType) AS P,Sum(CusVal1*Amount*IOType) AS V1,Sum(CusVal2*Amount*IOType) AS V2,"
                                   "Sum(CusVal3*Amount*IOType) AS V3 FROM v_cjkc WHERE BillDate < ? AND CKName = ?"
                                   " GROUP BY %4) e GROUP BY %5"),
                    {t})
                    .arg(k, Frame::KeySelect(keys), Frame::KeyGroup(keys), Frame::MergeGroup(db, keys)),
                {DateTimeText(vb::Clock::Now()), warehouse});
            // The left join keeps goods whose code is not in v_Pub_CJB. Their C columns are NULL,
            // and the CASE puts them at the head of the list.
            auto rs = db.OpenReadOnly(
                SqlName::Fill(QStringLiteral("SELECT A.*,C.CostPrice,C.SalePrice,C.GroupName,C.GroupID FROM %1 AS A"
                                             " LEFT JOIN v_Pub_CJB AS C ON A.CLCode = C.Code"
                                             " ORDER BY CASE WHEN C.Code IS NULL THEN 0 ELSE 1 END,C.GroupID,A.CLCode,A.CLName,A.Unit"),
                              {t}));
            // The body returns nothing, so throwing is how it tells Conduct that the read failed;
            // otherwise a failed read would look like an empty warehouse.
            if (!rs)
                throw VbError(VbErr::DbFailure, db.LastError());
            for (; !rs->IsEOF(); rs->MoveNext()) {
                StocktakeLine line;
                // A new object for each row, because the pointer is handed on to the bill lines; a
                // reused one would make them all show the last goods.
                line.Mtl = std::make_shared<clsMtl>();
                line.Mtl->Serial(true, *rs);
                // Set after Serial, so that these values stand whatever it took from the row.
                line.Mtl->SetAmount(0);
                line.Mtl->SetOriginPrice(rs->Number(QStringLiteral("CostPrice")));
                line.Mtl->SetCJPrice(line.Mtl->OriginPrice());
                line.Mtl->ID = -1;
                line.QMAmount = rs->Number(QStringLiteral("QMAmount"));
                // A line nobody changes therefore ends with a difference of 0.
                line.PDAmount = line.QMAmount;
                lines.push_back(std::move(line));
            }
        },
        &out.Message);
    if (out.Ok)
        out.Lines = std::move(lines);
    return out;
}

// Writes into the objects the result already holds and returns the same pointers. Calling it again
// sets the three quantities anew from the StocktakeLine values.
MtlLines CountedLines(const StocktakeResult &result)
{
    MtlLines lines;
    for (const StocktakeLine &line : result.Lines) {
        // The line carries the count; the book stock it shows is the count less the difference.
        line.Mtl->QMAmount = line.QMAmount;
        line.Mtl->PDAmount = line.PDAmount;
        // A book quantity of 12 counted as 10 gives -2; a surplus comes out positive.
        line.Mtl->SetAmount(line.PDAmount - line.QMAmount);
        lines.push_back(line.Mtl);
    }
    return lines;
}

} // namespace mdlRpt
