#include "reports/analysis/money_analyses.h"
#include "reports/analysis/analysis_frame.h"
#include "reports/analysis/money_frame.h"

#include "grid/grid_loading.h"
#include "platform/db/dbtool.h"
#include "platform/db/dialect.h"
#include "platform/db/recordset.h"
#include "platform/db/sql_name.h"

namespace mdlRpt {

using namespace MoneyFrame;

void AnlyIOPrice(AnalysisRun &run, int direction)
{
    Frame::Conduct(run, QStringLiteral("AnlyIOPrice"), QString::fromUtf16(kGoodsProgress), [&run, direction](DbTool &db) {
        const QStringList g = Frame::GroupColumns(run.GroupColumns);
        const QString keys = Frame::NameList(g, QStringLiteral(", "));
        const int d = direction == 1 ? 1 : -1;
        const SqlName priceView = SqlName::Checked(Frame::UserTableName(QStringLiteral("t_cjP")));
        const SqlName lineView = SqlName::Checked(Frame::UserTableName(QStringLiteral("t_cjIO")));
        const SqlName sumView = SqlName::Checked(Frame::UserTableName(QStringLiteral("t_cjSum")));
        // The views live for this run only, whatever happens in it.
        ViewsScope views(db);
        views.Add(priceView.Text());
        views.Add(lineView.Text());
        views.Add(sumView.Text());
        // A view holds no bound values: the period's bounds are our own date texts, quoted.
        const Frame::PeriodTexts b = Frame::RunPeriod(run);
        // Receipts on the purchase side, issues on the sales side: returns do not count.
        const QString lines = QStringLiteral(" FROM %1 WHERE IOType = %2 AND BillDate >= %3 AND BillDate <= %4")
                                  .arg(SideSource(direction), QString::number(d), Dialect::Quote(b.Start), Dialect::Quote(b.End));
        Frame::Exec(db, SqlName::Fill(QStringLiteral("CREATE VIEW %1 AS SELECT %2, IOType, MAX(Price) AS MaxPrice, MIN(Price) AS MinPrice,"
                                                     " AVG(Price) AS AvgPrice%3 GROUP BY %2, IOType"),
                                      {priceView})
                            .arg(keys, lines));
        Frame::Exec(db,
                    SqlName::Fill(
                        QStringLiteral(
                            "CREATE VIEW %1 AS SELECT %2, Price, Vender, Customer, IOType%3 GROUP BY %2, IOType, Price, Vender, Customer"),
                        {lineView})
                        .arg(keys, lines));
        // The partners of a line at the highest and at the lowest price of the same goods key.
        QString sameA, sameB;
        for (const QString &k : g) {
            sameA += SqlName::Fill(QStringLiteral(" AND A.%1 = C.%1"), {SqlName::Checked(k)});
            sameB += SqlName::Fill(QStringLiteral(" AND B.%1 = C.%1"), {SqlName::Checked(k)});
        }
        Frame::Exec(db, SqlName::Fill(QStringLiteral("CREATE VIEW %1 AS SELECT C.*, A.Vender AS MaxVender, A.Customer AS MaxCustomer,"
                                                     " B.Vender AS MinVender, B.Customer AS MinCustomer FROM %2 AS C"
                                                     " LEFT JOIN %3 AS A ON A.IOType = C.IOType AND A.Price = C.MaxPrice%4"
                                                     " LEFT JOIN %3 AS B ON B.IOType = C.IOType AND B.Price = C.MinPrice%5"),
                                      {sumView, priceView, lineView})
                            .arg(sameA, sameB));
        auto rs = Frame::Open(
            db, SqlName::Fill(QStringLiteral("SELECT * FROM %1 ORDER BY %2, MaxVender, MaxCustomer, MinVender, MinCustomer"), {sumView})
                    .arg(keys));
        // A period without lines leaves the grid and the row set as they were.
        if (rs->RecordCount() == 0)
            return;
        mdlGridEx::LoadGridByRsEx(*run.Grid, *rs, true);
        if (run.Rs)
            *run.Rs = std::move(rs);
    });
}

} // namespace mdlRpt
