// The money figures of contracts: settled and open amounts, the receipt and payment plan, costs,
// and the period settlements of settled items.

#include "platform/db/recordset.h"
#include "platform/db/sql_name.h"
#include "platform/sys/runtime.h"
#include "records/rollups/contract_sums.h"
#include "records/rollups/rollup_rules.h"
#include "records/rollups/rollup_run.h"

#include <QHash>

namespace mdlControl {

namespace {

// The base a contract's settlements and receipts are measured against, in fen: the approved sum
// when it is at least 0.1, else the contract sum.
qint64 settlementBase(const RollupRun &run, int contractID)
{
    const auto contract = run.Rows(QStringLiteral("SELECT TotalPrice, AuthMoney FROM HTB WHERE ID = ?"), {contractID});
    const double approved = contract->Number(QStringLiteral("AuthMoney"));
    return RollupRun::Fen(approved >= 0.1 ? approved : contract->Number(QStringLiteral("TotalPrice")));
}

// Settled so far, still to settle, and the status of the latest settlement.
void settlementFigures(const RollupRun &run, int contractID)
{
    const qint64 settled = run.FenByObjID(QStringLiteral("HT_YJS"), contractID, QStringLiteral("JSMoney"));
    const auto latest = run.Latest(QStringLiteral("HT_YJS"), contractID, QStringLiteral("JSDate"));
    const QString status = latest ? latest->Text(QStringLiteral("GCJSQK")) : QString();
    run.Exec(QStringLiteral("UPDATE HTB SET SumJSMoney = ?, SumWJSMoney = ?, GCJSQK = ? WHERE ID = ?"),
             {RollupRun::Yuan(settled), RollupRun::Yuan(settlementBase(run, contractID) - settled),
              status.isNull() ? QStringLiteral("") : status, contractID});
}

// The cost of a contract is its cost entries, its product lines and its labour, material and
// subcontract totals together, whichever of them was saved last.
void sumCost(const RollupRun &run, int contractID)
{
    const auto fees = run.Rows(QStringLiteral("SELECT SumRGF, SumCLF, SumFBF FROM HTB WHERE ID = ?"), {contractID});
    if (fees->IsEOF())
        return;
    const qint64 cost = run.FenByObjID(QStringLiteral("HT_COST"), contractID, QStringLiteral("CBMoney"))
                        + run.FenByObjID(QStringLiteral("HT_PRODUCT"), contractID, QStringLiteral("SumP"))
                        + RollupRun::Fen(fees->Number(QStringLiteral("SumRGF")))
                        + RollupRun::Fen(fees->Number(QStringLiteral("SumCLF")))
                        + RollupRun::Fen(fees->Number(QStringLiteral("SumFBF")));
    run.Exec(QStringLiteral("UPDATE HTB SET SumCost = ? WHERE ID = ?"), {RollupRun::Yuan(cost), contractID});
}

// Each plan item of the contract has received what the contract's entries naming it received
// (entries that name no item count for none) and is open for its planned amount less that, in
// whole fen.
void planOpenAmounts(const RollupRun &run)
{
    QHash<QString, qint64> received;
    const auto entries = run.Rows(QStringLiteral("SELECT SFKName, SSMoney FROM HT_SFB WHERE ObjID = ?"), {run.O});
    for (; !entries->IsEOF(); entries->MoveNext()) {
        if (!entries->Value(QStringLiteral("SFKName")).isNull())
            received[entries->Text(QStringLiteral("SFKName"))] += RollupRun::Fen(entries->Number(QStringLiteral("SSMoney")));
    }
    const auto items = run.Rows(QStringLiteral("SELECT ID, SFKName, YSMoney FROM HT_SFJH WHERE ObjID = ? ORDER BY ID"), {run.O});
    for (; !items->IsEOF(); items->MoveNext()) {
        const qint64 got = items->Value(QStringLiteral("SFKName")).isNull()
                               ? 0
                               : received.value(items->Text(QStringLiteral("SFKName")));
        const qint64 planned = RollupRun::Fen(items->Number(QStringLiteral("YSMoney")));
        run.Exec(QStringLiteral("UPDATE HT_SFJH SET YiShouMoney = ?, WSFMoney = ? WHERE ID = ?"),
                 {RollupRun::Yuan(got), RollupRun::Yuan(planned - got), items->Value(QStringLiteral("ID"))});
    }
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
    const double planned = RollupRun::Yuan(RollupRun::Fen(vb::Val(run.F->Text(QStringLiteral("YSMoney")))));
    run.Exec(QStringLiteral("UPDATE HT_SFB SET YSMoney = ? WHERE SFKName = ? AND ObjID = ?"),
             {planned, run.F->Text(QStringLiteral("SFKName")), run.O});
    // The item's open amount follows its new amount at once, not only at the next entry.
    planOpenAmounts(run);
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
    // With its last entry deleted the contract has no entry state any more.
    if (!run.CopyLatest(QStringLiteral("HT_SFB"), QStringLiteral("SSDate"), QStringLiteral("HTB"), {{"GCJSState", "GCJSState"}}))
        run.Exec(QStringLiteral("UPDATE HTB SET GCJSState = ? WHERE ID = ?"), {QStringLiteral(""), run.O});
    planOpenAmounts(run);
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
    bool any = false;
    const qint64 total = run.FenByObjID(QStringLiteral("HT_CLGY"), run.O, QStringLiteral("SumP"), {}, {}, &any);
    if (any)
        run.Exec(QStringLiteral("UPDATE HTB SET SumCLCB = ? WHERE ID = ?"), {RollupRun::Yuan(total), run.O});
}

void CostSplitSaved(const RollupRun &run)
{
    const auto fen = [&run](const char *column) {
        return RollupRun::Yuan(run.FenByObjID(QStringLiteral("HT_CBF"), run.O, QLatin1String(column)));
    };
    run.Exec(QStringLiteral("UPDATE HTB SET SumRGF = ?, SumCLF = ?, SumFBF = ? WHERE ID = ?"),
             {fen("RGF"), fen("CLF"), fen("FBF"), run.O});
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
