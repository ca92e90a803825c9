/*
 * Chooses and runs the roll-up rule for a saved record. UpdateRelTableData packs the save's data
 * into a RollupRun, looks the upper-cased table name up in a fixed list and calls the rule found
 * there; UpdateHTLR skips the lookup and goes straight to the contract figures. Both work inside
 * guarded, which turns a VbError into false and an error text, so the rollback is left to the
 * caller.
 */
#include "records/rollups/update_rel_table_data.h"

#include "platform/sys/vb_error.h"
#include "records/rollups/contract_sums.h"
#include "records/rollups/equipment_costs.h"
#include "records/rollups/rollup_rules.h"
#include "records/rollups/rollup_run.h"

#include <array>
#include <functional>

namespace mdlControl {

namespace {

using Rule = void (*)(const RollupRun &);

// Lets a table be listed without effect: the result is the same as for an unlisted name, success
// with nothing written.
void nothing(const RollupRun &) {}

struct Test
{
    // Places not filled are null pointers, which ruleFor skips: an entry with one name leaves two
    // of them null.
    std::array<const char *, 3> names;
    Rule rule;
};

// The tests in the order they are made; the first whose name matches runs its rule.
const Test kTests[] = {
    {{"MEM_PAY", "JXC_IOCK", "HOTEL_SFB"}, MemberBalances},
    {{"HT_XMB"}, ProjectSaved},
    {{"HT_FJ_YZSP"}, SealMovementSaved},
    {{"HTB"}, ContractSaved},
    {{"HT_YJS"}, SettlementSaved},
    {{"HT_SFJH"}, PlanItemSaved},
    {{"HT_COST"}, CostEntrySaved},
    {{"HT_PRODUCT"}, ProductLineSaved},
    {{"HT_FPGL"}, InvoiceSaved},
    {{"HT_SFB"}, ReceiptEntrySaved},
    {{"HT_SKB", "HT_FKB"}, ReceiptOrPaymentSaved},
    {{"HT_CLGY"}, MaterialSupplySaved},
    {{"HT_JSGL"}, CustomValuesSaved},
    {{"HT_CBF"}, CostSplitSaved},
    {{"HT_JDGL", "HT_FJ_GZZB"}, ProgressSaved},
    {{"HT_XMJS"}, CompletionSaved},
    {{"HT_SBJS"}, PeriodSettlementSaved},
    {{"OA_AUTH"}, ContractApprovalSaved},
    {{"HT_SCS"}, SignersSaved},
    {{"HT_CBG"}, AlterationSaved},
    {{"HT_GD"}, FilingSaved},
    {{"EQUIP_DBAUTH"}, EquipmentApprovalSaved},
    {{"HT_ZLZW"}, DocumentSaved},
    {{"HT_SBZL"}, nothing},
    {{"EQUIP_WX"}, RepairSaved},
    {{"EQUIP_RY"}, CostSourceSaved},
    {{"EQUIP_BY"}, ServiceSaved},
    {{"EQUIP_IO"}, LendingSaved},
    {{"EQUIP_DBGL"}, TransferSaved},
    {{"EQUIP_DAYS"}, DaysSaved},
    {{"EQUIP_FYM"}, CostSourceSaved},
    {{"RS_DDGL"}, EmployeeTransferSaved},
    {{"RS_KQB"}, DayCountsSaved},
    {{"RS_DAIO"}, ArchiveLendingSaved},
    {{"CRM_NOTE"}, ContactNoteSaved},
    {{"CRM_SALEBY"}, FirstFollowUpSaved},
    {{"CRM_SALEBY2"}, SecondFollowUpSaved},
    {{"VEN_GRADE"}, SupplierGradeSaved},
    {{"EQUIP_LSM"}, PrintBatchSaved},
    {{"EQUIP_ZCJJ"}, HandOverSaved},
};

// The comparison is case-sensitive, so the argument must be upper-cased already and the names in
// kTests must be written in upper case.
Rule ruleFor(const QString &upper)
{
    for (const Test &test : kTests)
        for (const char *name : test.names)
            if (name && upper == QLatin1String(name))
                return test.rule;
    return nullptr;
}

// Catches VbError alone; an exception of another type passes through to the caller. The error text
// is cleared on success, so a text from an earlier call does not linger.
bool guarded(QString *error, const std::function<void()> &body)
{
    try {
        body();
    } catch (const VbError &e) {
        if (error)
            *error = e.Description();
        return false;
    }
    if (error)
        error->clear();
    return true;
}

} // namespace

bool UpdateRelTableData(DbTool &db, const RollupFields *ctrlItems, const QString &strTableName, int lngObjID,
                        int lngID, const QDateTime &now, QString *error)
{
    const RollupRun run(db, ctrlItems, strTableName, lngObjID, lngID, now);
    const Rule rule = ruleFor(run.Upper);
    return guarded(error, [&] {
        if (rule)
            rule(run);
    });
}

bool UpdateHTLR(DbTool &db, int contractID, const QString &sourceTable, int sourceID, QString *error)
{
    // This run has no form fields and an invalid Now, so a calculation reached from here must not
    // depend on either.
    const RollupRun run(db, nullptr, sourceTable, contractID, sourceID, QDateTime());
    // The first argument selects the overload that takes a RollupRun, so this is not a recursive
    // call.
    return guarded(error, [&] { UpdateHTLR(run, contractID, sourceTable, sourceID); });
}

} // namespace mdlControl
