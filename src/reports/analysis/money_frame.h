#pragma once
// What the money, amount and price analyses share beyond the shared analysis frame: the purchase
// and sales movements, month starts, the grouping keys as list text, per-run views that go again
// whatever happens, and loading a row set into the grid.
#include "reports/window/analysis_dispatch.h"

#include <QString>
#include <QStringList>
#include <QVariantList>

#include <memory>

class DbTool;
class Recordset;

namespace mdlRpt::MoneyFrame {

// The user's work tables, per-run view names, the run's period, statements, row sets and the
// builder's conduct (progress, one transaction, the error log and the run's status) are the shared
// frame's (analysis_frame.h).

// Drops the named views (those that exist) when it goes, also after an error.
class ViewsScope
{
public:
    explicit ViewsScope(DbTool &db) : mDb(db) {}
    ~ViewsScope();
    ViewsScope(const ViewsScope &) = delete;
    ViewsScope &operator=(const ViewsScope &) = delete;
    // Drops a leftover view of that name now and drops it again when the scope ends; views added
    // later go first.
    void Add(const QString &name);

private:
    DbTool &mDb;
    QStringList mNames;
};

// The first day of a month as a bound text ("2024-03-01"); month 13 is January of the next year.
QString MonthStart(int year, int month);

// The stock-bill lines of the purchase side (direction 1: receipts, purchase returns, cash
// purchases) or of the sales side (−1: issues, sales returns, consignments, cash sales) as a table
// expression named V. The sales side adds AmountReal, SumCessReal and SumPReal: the line's
// quantity, tax and amount signed as sales (a return negative).
QString SideSource(int direction);

// The grouping columns of a run (Frame::GroupColumns, the goods code when the list names none) as
// the text of a select or group list ("CLCode, Unit, CLName, XHType").
QString GroupKeys(const QString &list);
// The progress text of the goods analyses.
inline const char16_t kGoodsProgress[] = u"正在进行商品计算分析";

// Loads the grid from the query and leaves its rows in the run: every row, no paging, the total
// row after them when `total`. Without rows the grid is only cleared when `clearWhenEmpty`.
void ShowRows(AnalysisRun &run, std::unique_ptr<Recordset> rs, bool total, bool clearWhenEmpty);

} // namespace mdlRpt::MoneyFrame
