#pragma once
// What the money, amount and price analyses share: the user's own work tables, the period of a
// run as bound texts, the purchase and sales movements, the statements that stop the run when
// they fail, per-run views that go again whatever happens, and the one place that turns a
// failure into a log line and a status text.
#include "reports/window/analysis_dispatch.h"

#include <QString>
#include <QStringList>
#include <QVariantList>

#include <functional>
#include <memory>

class DbTool;
class Recordset;

namespace mdlRpt::MoneyFrame {

// The user's work tables and per-run view names come from the shared frame
// (Frame::MakeWorkTable, Frame::UserTableName).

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

// The bounds of the run's date range as bound texts: from the business day's start on the first
// day to one second before it after the last day.
struct Bounds {
    QString Start, End;
};
Bounds PeriodBounds(const AnalysisRun &run);
// The first day of a month as a bound text ("2024-03-01"); month 13 is January of the next year.
QString MonthStart(int year, int month);

// The stock-bill lines of the purchase side (direction 1: receipts, purchase returns, cash
// purchases) or of the sales side (−1: issues, sales returns, consignments, cash sales) as a table
// expression named V. The sales side adds AmountReal, SumCessReal and SumPReal: the line's
// quantity, tax and amount signed as sales (a return negative).
QString SideSource(int direction);

// The grouping columns of a run ("CLCode,Unit,CLName,XHType "…), each checked as a plain name.
QStringList GroupColumns(const QString &list);
// The same as the text of a select or group list ("CLCode, Unit, CLName, XHType").
QString GroupKeys(const QString &list);
// The progress text of the goods analyses.
inline const char16_t kGoodsProgress[] = u"正在进行商品计算分析";

// Runs an action statement; throws VbError with the database's text when it fails.
void Exec(DbTool &db, const QString &sql, const QVariantList &params = {});
// Opens a row set; throws VbError when it fails.
std::unique_ptr<Recordset> Open(DbTool &db, const QString &sql, const QVariantList &params = {});

// Runs one builder: the progress text while it runs, its work in one transaction on the account
// set (nothing half-written when it fails), and a failure written to the error log under
// "mdlRpt" and `proc`, with the run's status telling the user. The body returns nothing; its
// result is in the run.
void RunBuilder(AnalysisRun &run, const QString &proc, const QString &progress,
                const std::function<void(DbTool &)> &body);

// Loads the grid from the query and leaves its rows in the run: every row, no paging, the total
// row after them when `total`. Without rows the grid is only cleared when `clearWhenEmpty`.
void ShowRows(AnalysisRun &run, std::unique_ptr<Recordset> rs, bool total, bool clearWhenEmpty);

} // namespace mdlRpt::MoneyFrame
