#include "reports/analysis/equipment_analyses.h"
#include "reports/analysis/analysis_frame.h"

#include "platform/db/dbtool.h"
#include "platform/db/dialect.h"
#include "platform/db/recordset.h"
#include "platform/db/sql_name.h"
#include "users/data_scope.h"

namespace mdlRpt {

namespace {

const QString kCopied = QStringLiteral(
    "Vender,EmpMan,BuyDate,DepartMent,UseDepartMent,SumMary,BillDate,SJSubject,LBSubject,EquipType,LYType,ZCIOType,"
    "Code,Name,BarCode,XHType,BGMan,Unit,Price,SumP,AccountType,GroupID,AmountEx,Amount1,SumP1,Amount2,SumP2");

// A name as its exact text, compared without the letter case blindness of its column.
QString exactName(const DbTool &db, const QString &column)
{
    return db.DBType == DbTool::PostgreSQL ? QStringLiteral("CAST(%1 AS TEXT) COLLATE \"C\"").arg(column)
                                           : QStringLiteral("%1 COLLATE BINARY").arg(column);
}

// A name in the order and with the equality of its column (without case). The server's column
// lower-cases both texts anew for every comparison (by the set's default rules) and compares them
// by the column's collation; the text lower-cased the same way once per line and compared by that
// collation orders and equals alike, and the server sorts it by keys made once per line.
QString caseBlindName(const DbTool &db, const QString &column)
{
    return db.DBType == DbTool::PostgreSQL ? QStringLiteral("lower(CAST(%1 AS TEXT) COLLATE \"default\") COLLATE zhci").arg(column)
                                           : column;
}

// Writes the balance after each line, in the order of the lines (name and model as its column
// compares them, without case; date; line): per name and model (a run of lines of the same name,
// its text exactly the same), or over all lines when `oneRun`. One statement.
//
// Per name and model, one pass over the lines of each name (as the column compares it) sums them
// in their order and sees whether all lines so far carry the same exact text. Those lines belong
// to the name's first run and keep that sum. Only the lines from where the text first changes (a
// spelling differing in case alone) go on: they are numbered in the order, marked where the exact
// text differs from the line before, and summed per run (the runs numbered by the marks).
void runningBalance(DbTool &db, const SqlName &table, bool oneRun)
{
    QString sums;
    if (oneRun) {
        sums = SqlName::Fill(QStringLiteral("SELECT ID, SUM(COALESCE(Amount1, 0) - COALESCE(Amount2, 0)) OVER o AS A3,"
                                            " SUM(COALESCE(SumP1, 0) - COALESCE(SumP2, 0)) OVER o AS V3"
                                            " FROM %1 WINDOW o AS (ORDER BY %2, BillDate, ID ROWS UNBOUNDED PRECEDING)"),
                             {table})
                   .arg(caseBlindName(db, QStringLiteral("NameX")));
    } else {
        sums = SqlName::Fill(
                   QStringLiteral(
                       "WITH p AS MATERIALIZED (SELECT ID, SUM(COALESCE(Amount1, 0) - COALESCE(Amount2, 0)) OVER r AS A3,"
                       " SUM(COALESCE(SumP1, 0) - COALESCE(SumP2, 0)) OVER r AS V3, MIN(%3) OVER r = MAX(%3) OVER r AS Same"
                       " FROM %1 WINDOW r AS (PARTITION BY %2 ORDER BY BillDate, ID ROWS UNBOUNDED PRECEDING))"
                       " SELECT ID, A3, V3 FROM p WHERE Same"
                       " UNION ALL SELECT ID, SUM(DA) OVER w, SUM(DV) OVER w FROM (SELECT ID, DA, DV, Seq,"
                       " SUM(Mark) OVER (ORDER BY Seq ROWS UNBOUNDED PRECEDING) AS RunNo FROM (SELECT t.ID,"
                       " COALESCE(t.Amount1, 0) - COALESCE(t.Amount2, 0) AS DA, COALESCE(t.SumP1, 0) - COALESCE(t.SumP2, 0) AS DV,"
                       " ROW_NUMBER() OVER o AS Seq, CASE WHEN %5 = %6 THEN 0 ELSE 1 END AS Mark"
                       " FROM p JOIN %1 AS t ON t.ID = p.ID WHERE NOT p.Same WINDOW o AS (ORDER BY %4, t.BillDate, t.ID)) l) m"
                       " WINDOW w AS (PARTITION BY RunNo ORDER BY Seq ROWS UNBOUNDED PRECEDING)"),
                   {table})
                   .arg(caseBlindName(db, QStringLiteral("NameX")), exactName(db, QStringLiteral("NameX")),
                        caseBlindName(db, QStringLiteral("t.NameX")), exactName(db, QStringLiteral("t.NameX")),
                        exactName(db, QStringLiteral("(LAG(t.NameX) OVER o)")));
    }
    Frame::Exec(db, SqlName::Fill(QStringLiteral("UPDATE %1 SET Amount3 = b.A3, SumP3 = b.V3 FROM ("), {table}) + sums
                        + SqlName::Fill(QStringLiteral(") b WHERE %1.ID = b.ID"), {table}));
}

} // namespace

void AnlyEquipIO(AnalysisRun &run, const QString &assetType)
{
    Frame::Conduct(run, QStringLiteral("AnlyEquipIO"), QStringLiteral("正在进行库存物资登记分析"), [&run, &assetType](DbTool &db) {
        const Frame::PeriodTexts p = Frame::RunPeriod(run);
        const bool fixedAssets = assetType == QStringLiteral("固定资产");
        const SqlName table = SqlName::Checked(Frame::MakeWorkTable(db, QStringLiteral("Anly_EquipIO")));
        const SqlName view = SqlName::Checked(fixedAssets ? QStringLiteral("v_Equip_ZCOper") : QStringLiteral("v_Equip_ZCIOEx"));
        QString sql =
            SqlName::Fill(QStringLiteral("INSERT INTO %1 (NameX, MemoF, %3) SELECT COALESCE(Name,'') || '_' || COALESCE(XHType,''),"
                                         " %4 || '_' || EmpMan || '_' || Vender, %3 FROM %2"
                                         " WHERE EquipType = ? AND AuthStatus = ? AND BillDate >= ? AND BillDate <= ?"),
                          {table, view})
                .arg(Frame::NameList(kCopied.split(QLatin1Char(','))), Dialect::ToText(QStringLiteral("BuyDate")));
        QVariantList params{assetType, QStringLiteral("办理审结"), p.Start, p.End};
        const SqlCondition scope = mdlSystem::GetDataScope(QStringLiteral("Sys_UGroup"), QStringLiteral("GroupID"));
        sql += scope.Text;
        params += scope.Values;
        Frame::AppendCondition(sql, params, run.Fields);
        Frame::Exec(db, sql, params);
        runningBalance(db, table, fixedAssets);
        Frame::ShowResult(run, SqlName::Fill(QStringLiteral("SELECT * FROM %1 ORDER BY NameX, BillDate, ID"), {table}), {}, run.SubTotals,
                          run.Totals);
    });
}

} // namespace mdlRpt
