#pragma once
// The rules of the roll-up after a save, one per kind of saved record; the dispatcher chooses
// one by the saved table's name. Each works on the master its record hangs under, from the rows
// stored at that moment, so running it twice gives what running it once gives.

namespace mdlControl {

class RollupRun;

// Members: stored-value balance, points, consumption and grade of a card.
void MemberBalances(const RollupRun &run);

// Contracts and projects: money.
void ContractSaved(const RollupRun &run);
void SettlementSaved(const RollupRun &run);
void PlanItemSaved(const RollupRun &run);
void CostEntrySaved(const RollupRun &run);
void ProductLineSaved(const RollupRun &run);
void InvoiceSaved(const RollupRun &run);
void ReceiptEntrySaved(const RollupRun &run);
void ReceiptOrPaymentSaved(const RollupRun &run);
void MaterialSupplySaved(const RollupRun &run);
void CostSplitSaved(const RollupRun &run);
void PeriodSettlementSaved(const RollupRun &run);

// Contracts and projects: states, copied fields and seals.
void ProjectSaved(const RollupRun &run);
void SealMovementSaved(const RollupRun &run);
void CustomValuesSaved(const RollupRun &run);
void ProgressSaved(const RollupRun &run);
void CompletionSaved(const RollupRun &run);
void SignersSaved(const RollupRun &run);
void AlterationSaved(const RollupRun &run);
void FilingSaved(const RollupRun &run);
void DocumentSaved(const RollupRun &run);

// Equipment.
void RepairSaved(const RollupRun &run);
void CostSourceSaved(const RollupRun &run);
void ServiceSaved(const RollupRun &run);
void LendingSaved(const RollupRun &run);
void TransferSaved(const RollupRun &run);
void DaysSaved(const RollupRun &run);
void PrintBatchSaved(const RollupRun &run);
void HandOverSaved(const RollupRun &run);

// Approval, personnel, customer relations and supplier grades.
void ContractApprovalSaved(const RollupRun &run);
void EquipmentApprovalSaved(const RollupRun &run);
void EmployeeTransferSaved(const RollupRun &run);
void DayCountsSaved(const RollupRun &run);
void ArchiveLendingSaved(const RollupRun &run);
void ContactNoteSaved(const RollupRun &run);
void FirstFollowUpSaved(const RollupRun &run);
void SecondFollowUpSaved(const RollupRun &run);
void SupplierGradeSaved(const RollupRun &run);

} // namespace mdlControl
