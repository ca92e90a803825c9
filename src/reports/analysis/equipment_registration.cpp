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

// Writes the balance after each line, in the order of the lines: per name and model (a run of
// lines of the same name, its text exactly the same), or over all lines when `oneRun`. One
// statement: the runs are numbered by the lines where the name changes.
void runningBalance(DbTool &db, const SqlName &table, bool oneRun)
{
    const QString order = QStringLiteral("ORDER BY NameX, BillDate, ID");
    const QString run = oneRun ? QString()
                               : QStringLiteral("SUM(CASE WHEN %1 = %2 THEN 0 ELSE 1 END) OVER (%3 ROWS UNBOUNDED PRECEDING)")
                                     .arg(exactName(db, QStringLiteral("NameX")), exactName(db, QStringLiteral("PrevName")), order);
    const QString partition = oneRun ? QString() : QStringLiteral("PARTITION BY RunNo ");
    Frame::Exec(db,
                SqlName::Fill(QStringLiteral("UPDATE %1 SET Amount3 = b.A3, SumP3 = b.V3 FROM (SELECT ID,"
                                             " SUM(COALESCE(Amount1, 0) - COALESCE(Amount2, 0)) OVER (%2%3 ROWS UNBOUNDED PRECEDING) AS A3,"
                                             " SUM(COALESCE(SumP1, 0) - COALESCE(SumP2, 0)) OVER (%2%3 ROWS UNBOUNDED PRECEDING) AS V3"
                                             " FROM (SELECT ID, NameX, BillDate, Amount1, Amount2, SumP1, SumP2, %4 AS RunNo"
                                             " FROM (SELECT ID, NameX, BillDate, Amount1, Amount2, SumP1, SumP2,"
                                             " LAG(NameX) OVER (%3) AS PrevName FROM %1) l) r) b WHERE %1.ID = b.ID"),
                              {table})
                    .arg(partition, order, oneRun ? QStringLiteral("0") : run));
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
