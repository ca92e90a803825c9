#include "reports/analysis/money_analyses.h"
#include "reports/analysis/analysis_frame.h"
#include "reports/analysis/money_frame.h"

#include "grid/grid_loading.h"
#include "platform/db/dbtool.h"
#include "platform/db/dialect.h"
#include "platform/db/recordset.h"

namespace mdlRpt {

using namespace MoneyFrame;

void AnlyIOPrice(AnalysisRun &run, int direction)
{
    Frame::Conduct(run, QStringLiteral("AnlyIOPrice"), QString::fromUtf16(kGoodsProgress), [&run, direction](DbTool &db) {
        const QStringList g = Frame::GroupColumns(run.GroupColumns);
        const QString keys = g.join(QStringLiteral(", "));
        const int d = direction == 1 ? 1 : -1;
        const QString priceView = Frame::UserTableName(QStringLiteral("t_cjP"));
        const QString lineView = Frame::UserTableName(QStringLiteral("t_cjIO"));
        const QString sumView = Frame::UserTableName(QStringLiteral("t_cjSum"));
        // The views live for this run only, whatever happens in it.
        ViewsScope views(db);
        views.Add(priceView);
        views.Add(lineView);
        views.Add(sumView);
        // A view holds no bound values: the period's bounds are our own date texts, quoted.
        const Frame::PeriodTexts b = Frame::RunPeriod(run);
        // Receipts on the purchase side, issues on the sales side: returns do not count.
        const QString lines = QStringLiteral(" FROM %1 WHERE IOType = %2 AND BillDate >= %3 AND BillDate <= %4")
                                  .arg(SideSource(direction), QString::number(d), Dialect::Quote(b.Start), Dialect::Quote(b.End));
        Frame::Exec(db, QStringLiteral("CREATE VIEW %1 AS SELECT %2, IOType, MAX(Price) AS MaxPrice, MIN(Price) AS MinPrice,"
                                " AVG(Price) AS AvgPrice%3 GROUP BY %2, IOType")
                     .arg(priceView, keys, lines));
        Frame::Exec(db, QStringLiteral("CREATE VIEW %1 AS SELECT %2, Price, Vender, Customer, IOType%3 GROUP BY %2, IOType, Price, Vender, Customer")
                     .arg(lineView, keys, lines));
        // The partners of a line at the highest and at the lowest price of the same goods key.
        QString sameA, sameB;
        for (const QString &k : g) {
            sameA += QStringLiteral(" AND A.%1 = C.%1").arg(k);
            sameB += QStringLiteral(" AND B.%1 = C.%1").arg(k);
        }
        Frame::Exec(db, QStringLiteral("CREATE VIEW %1 AS SELECT C.*, A.Vender AS MaxVender, A.Customer AS MaxCustomer,"
                                " B.Vender AS MinVender, B.Customer AS MinCustomer FROM %2 AS C"
                                " LEFT JOIN %3 AS A ON A.IOType = C.IOType AND A.Price = C.MaxPrice%4"
                                " LEFT JOIN %3 AS B ON B.IOType = C.IOType AND B.Price = C.MinPrice%5")
                     .arg(sumView, priceView, lineView, sameA, sameB));
        auto rs = Frame::Open(db, QStringLiteral("SELECT * FROM %1 ORDER BY %2, MaxVender, MaxCustomer, MinVender, MinCustomer").arg(sumView, keys));
        // A period without lines leaves the grid and the row set as they were.
        if (rs->RecordCount() == 0)
            return;
        mdlGridEx::LoadGridByRsEx(*run.Grid, *rs, true);
        if (run.Rs)
            *run.Rs = std::move(rs);
    });
}

} // namespace mdlRpt
