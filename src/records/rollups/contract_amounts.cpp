// The money figures of contracts: settled and open amounts, the receipt and payment plan, costs,
// and the period settlements of settled items.

#include "platform/db/recordset.h"
#include "platform/db/sql_name.h"
#include "platform/sys/runtime.h"
#include "records/rollups/contract_sums.h"
#include "records/rollups/rollup_rules.h"
#include "records/rollups/rollup_run.h"

#include <QHash>

#include <iterator>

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
    // later one; after a deletion all of the item's settlements are recomputed. Money is carried
    // forward in whole fen, so a long run of settlements neither drifts nor leaves a remainder such
    // as 300 - 300.01 = -0.00999...; quantities are added as they are stored.
    struct Column
    {
        const char *period, *opening, *closing;
        bool money;
    };
    static const Column kColumns[] = {
        {"BQAmount", "SQAmount", "QMAmount", false},   {"BQSumP", "SQSumP", "QMSumP", true},
        {"CQAmount1", "SQAmount1", "QMAmount1", false}, {"CQJE1", "SQSumP1", "QMSumP1", true},
        {"CQAmount2", "SQAmount2", "QMAmount2", false}, {"CQJE2", "SQSumP2", "QMSumP2", true},
        {"JCF", "SQJCF", "QMJCF", true},               {"SYKK", "SQSYKK", "QMSYKK", true},
        {"SumJS", "SQSumJS", "QMSumJS", true}};
    constexpr int kCount = int(std::size(kColumns));
    QStringList assignments;
    for (const Column &c : kColumns)
        assignments << SqlName::Fill(QStringLiteral("%1 = ?, %2 = ?"), {SqlName::Checked(QLatin1String(c.opening)),
                                                                       SqlName::Checked(QLatin1String(c.closing))});
    const QString update = QStringLiteral("UPDATE HT_SBJS SET ") + assignments.join(QStringLiteral(", "))
                           + QStringLiteral(" WHERE ID = ?");

    qint64 fen[kCount] = {};
    double quantity[kCount] = {};
    const auto settlements = run.Rows(QStringLiteral("SELECT * FROM v_HT_SBJS WHERE ObjID = ? ORDER BY ID"), {run.O});
    for (; !settlements->IsEOF(); settlements->MoveNext()) {
        const int id = int(settlements->Number(QStringLiteral("ID")));
        QVariantList params;
        for (int i = 0; i < kCount; ++i) {
            const QString period = QLatin1String(kColumns[i].period);
            if (kColumns[i].money) {
                const qint64 own = RollupRun::Fen(settlements->Number(period));
                params << RollupRun::Yuan(fen[i]) << RollupRun::Yuan(fen[i] + own);
                fen[i] += own;
            } else {
                const double own = settlements->Number(period);
                params << quantity[i] << quantity[i] + own;
                quantity[i] += own;
            }
        }
        if (run.R > 0 && id < run.R)
            continue;
        params << id;
        run.Exec(update, params);
    }
    run.Exec(QStringLiteral("UPDATE HT_SB SET TotalPrice = ? WHERE ID = ?"),
             {RollupRun::Yuan(run.FenByObjID(QStringLiteral("HT_SBJS"), run.O, QStringLiteral("SumJS"))), run.O});
}

} // namespace mdlControl
