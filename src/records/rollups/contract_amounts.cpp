// The money figures of contracts: settled and open amounts, the receipt and payment plan, costs,
// and the period settlements of settled items.

#include "platform/db/recordset.h"
#include "platform/db/sql_name.h"
#include "platform/sys/runtime.h"
#include "records/rollups/contract_sums.h"
#include "records/rollups/rollup_rules.h"
#include "records/rollups/rollup_run.h"

namespace mdlControl {

namespace {

// Settled so far, still to settle against the approved sum (when at least 0.1) or else the
// contract sum, and the status of the latest settlement.
void settlementFigures(const RollupRun &run, int contractID)
{
    const double settled = run.SumByObjID(QStringLiteral("HT_YJS"), contractID, QStringLiteral("JSMoney"));
    const auto latest = run.Latest(QStringLiteral("HT_YJS"), contractID, QStringLiteral("JSDate"));
    const QString status = latest ? latest->Text(QStringLiteral("GCJSQK")) : QString();
    run.Exec(QStringLiteral("UPDATE HTB SET SumJSMoney = ?, SumWJSMoney = CASE WHEN COALESCE(AuthMoney, 0) >= 0.1"
                            " THEN AuthMoney ELSE COALESCE(TotalPrice, 0) END - %1, GCJSQK = ? WHERE ID = ?")
                 .arg(RollupRun::Num()),
             {settled, settled, status.isNull() ? QStringLiteral("") : status, contractID});
}

// The cost of a contract is its cost entries, its product lines and its labour, material and
// subcontract totals together, whichever of them was saved last.
void sumCost(const RollupRun &run, int contractID)
{
    run.Exec(QStringLiteral("UPDATE HTB SET SumCost = (SELECT COALESCE(SUM(CBMoney), 0) FROM HT_COST WHERE ObjID = ?)"
                            " + (SELECT COALESCE(SUM(SumP), 0) FROM HT_PRODUCT WHERE ObjID = ?)"
                            " + COALESCE(SumRGF, 0) + COALESCE(SumCLF, 0) + COALESCE(SumFBF, 0) WHERE ID = ?"),
             {contractID, contractID, contractID});
}

void costAndProfit(const RollupRun &run)
{
    sumCost(run, run.O);
    UpdateHTLR(run, run.O, run.T, run.R);
}

} // namespace

void ContractSaved(const RollupRun &run)
{
    settlementFigures(run, run.R);
    UpdateHTLR(run, run.R, QString(), 0);
    UpdateJDFK(run, QStringLiteral("HTB"), run.R);
}

void SettlementSaved(const RollupRun &run)
{
    settlementFigures(run, run.O);
}

void PlanItemSaved(const RollupRun &run)
{
    if (!run.F)
        return;
    run.Exec(QStringLiteral("UPDATE HT_SFB SET YSMoney = ? WHERE SFKName = ? AND ObjID = ?"),
             {vb::Val(run.F->Text(QStringLiteral("YSMoney"))), run.F->Text(QStringLiteral("SFKName")), run.O});
}

void CostEntrySaved(const RollupRun &run)
{
    costAndProfit(run);
}

void ProductLineSaved(const RollupRun &run)
{
    costAndProfit(run);
}

void InvoiceSaved(const RollupRun &run)
{
    UpdateJDFK(run, QStringLiteral("HT_FPGL"), run.O);
}

void ReceiptEntrySaved(const RollupRun &run)
{
    run.CopyLatest(QStringLiteral("HT_SFB"), QStringLiteral("SSDate"), QStringLiteral("HTB"), {{"GCJSState", "GCJSState"}});
    // Each plan item has received what the entries naming it received; entries that name no item
    // count for none.
    const QString received = QStringLiteral("(SELECT COALESCE(SUM(E.SSMoney), 0) FROM HT_SFB E"
                                            " WHERE E.ObjID = HT_SFJH.ObjID AND E.SFKName = HT_SFJH.SFKName)");
    run.Exec(QStringLiteral("UPDATE HT_SFJH SET YiShouMoney = %1, WSFMoney = COALESCE(YSMoney, 0) - %1 WHERE ObjID = ?")
                 .arg(received),
             {run.O});
    UpdateJDFK(run, QStringLiteral("HT_SFB"), run.O);
}

void ReceiptOrPaymentSaved(const RollupRun &run)
{
    UpdateHTLR(run, run.O, run.T, run.R);
}

void MaterialSupplySaved(const RollupRun &run)
{
    if (!run.CopyLatest(QStringLiteral("HT_CLGY"), QStringLiteral("CLDate"), QStringLiteral("HTB"), {{"CLGY", "CLGY"}}))
        return;
    // Rows that all lack an amount leave the total as it was.
    run.Exec(QStringLiteral("UPDATE HTB SET SumCLCB = COALESCE((SELECT SUM(SumP) FROM HT_CLGY WHERE ObjID = ?), SumCLCB)"
                            " WHERE ID = ?"),
             {run.O, run.O});
}

void CostSplitSaved(const RollupRun &run)
{
    run.Exec(QStringLiteral("UPDATE HTB SET SumRGF = (SELECT COALESCE(SUM(RGF), 0) FROM HT_CBF WHERE ObjID = ?),"
                            " SumCLF = (SELECT COALESCE(SUM(CLF), 0) FROM HT_CBF WHERE ObjID = ?),"
                            " SumFBF = (SELECT COALESCE(SUM(FBF), 0) FROM HT_CBF WHERE ObjID = ?) WHERE ID = ?"),
             {run.O, run.O, run.O, run.O});
    costAndProfit(run);
}

void PeriodSettlementSaved(const RollupRun &run)
{
    // Opening totals of a settlement are the sums of the item's settlements with smaller IDs, closing
    // totals opening plus this period. A saved settlement changes its own totals and those of every
    // later one; after a deletion all of the item's settlements are recomputed.
    static const std::pair<const char *, const char *> kOpening[] = {
        {"SQAmount", "BQAmount"}, {"SQSumP", "BQSumP"}, {"SQAmount1", "CQAmount1"}, {"SQSumP1", "CQJE1"},
        {"SQAmount2", "CQAmount2"}, {"SQSumP2", "CQJE2"}, {"SQJCF", "JCF"}, {"SQSYKK", "SYKK"}, {"SQSumJS", "SumJS"}};
    static const char *const kClosing[] = {"QMAmount", "QMSumP", "QMAmount1", "QMSumP1", "QMAmount2",
                                           "QMSumP2", "QMJCF", "QMSYKK", "QMSumJS"};
    const auto name = [](const char *n) { return SqlName::Checked(QLatin1String(n)); };
    QStringList opening, closing;
    int i = 0;
    for (const auto &[sq, bq] : kOpening) {
        opening << SqlName::Fill(QStringLiteral("%1 = (SELECT COALESCE(SUM(V.%2), 0) FROM v_HT_SBJS V WHERE V.ObjID = HT_SBJS.ObjID"
                                                " AND V.ID < HT_SBJS.ID)"),
                                 {name(sq), name(bq)});
        closing << SqlName::Fill(QStringLiteral("%1 = COALESCE(%2, 0) + COALESCE(%3, 0)"), {name(kClosing[i++]), name(sq), name(bq)});
    }
    QString rows = QStringLiteral(" WHERE ObjID = ?");
    QVariantList params{run.O};
    if (run.R > 0) {
        rows += QStringLiteral(" AND ID >= ?");
        params << run.R;
    }
    run.Exec(QStringLiteral("UPDATE HT_SBJS SET ") + opening.join(QStringLiteral(", ")) + rows, params);
    run.Exec(QStringLiteral("UPDATE HT_SBJS SET ") + closing.join(QStringLiteral(", ")) + rows, params);
    run.Exec(QStringLiteral("UPDATE HT_SB SET TotalPrice = (SELECT COALESCE(SUM(SumJS), 0) FROM HT_SBJS WHERE ObjID = ?)"
                            " WHERE ID = ?"),
             {run.O, run.O});
}

} // namespace mdlControl
