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

// Writes the balance after each line: per name and model, or over all lines when `oneRun`.
void runningBalance(DbTool &db, const SqlName &table, bool oneRun)
{
    const auto rs = Frame::Open(
        db,
        SqlName::Fill(QStringLiteral("SELECT ID, NameX, Amount1, Amount2, SumP1, SumP2 FROM %1 ORDER BY NameX, BillDate, ID"), {table}));
    double amount = 0, value = 0;
    QString group;
    bool first = true;
    for (; !rs->IsEOF(); rs->MoveNext()) {
        const QString name = rs->Text(QStringLiteral("NameX"));
        if (first || (!oneRun && name != group)) {
            amount = 0;
            value = 0;
        }
        first = false;
        group = name;
        amount += rs->Number(QStringLiteral("Amount1")) - rs->Number(QStringLiteral("Amount2"));
        value += rs->Number(QStringLiteral("SumP1")) - rs->Number(QStringLiteral("SumP2"));
        Frame::Exec(db, SqlName::Fill(QStringLiteral("UPDATE %1 SET Amount3 = ?, SumP3 = ? WHERE ID = ?"), {table}),
                    {amount, value, rs->Value(QStringLiteral("ID"))});
    }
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
