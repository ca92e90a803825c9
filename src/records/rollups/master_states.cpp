// What contracts and equipment bills show of their newest approval record, employees of their
// transfers and day counts, archive records of their lending, customers and service records of
// their contacts, and suppliers of their newest rating.

#include "core/globals.h"
#include "platform/db/recordset.h"
#include "records/rollups/rollup_rules.h"
#include "records/rollups/rollup_run.h"

#include <QDate>

namespace mdlControl {

namespace {

const QString kEmployees = QStringLiteral("RS_Employee");

// A rating has up to this many grade columns, "Grade0" on.
constexpr int kGradeColumns = 16;

} // namespace

void ContractApprovalSaved(const RollupRun &run)
{
    run.CopyLatest(QStringLiteral("OA_AUTH"), QStringLiteral("AuthDate"), QStringLiteral("HTB"),
                   {{"AuthResult", "AuthResult"}, {"FlowState", "FlowState"}, {"FlowCurStep", "FlowCurStep"}});
}

void EquipmentApprovalSaved(const RollupRun &run)
{
    const auto latest = run.Latest(QStringLiteral("EQUIP_DBAUTH"), run.O, QStringLiteral("FlowCurNo"));
    if (!latest)
        return;
    // The bill is approved at the moment of this save, by the user who saved it.
    run.CopyInto(QStringLiteral("Equip_DBM"), run.O, *latest,
                 {{"AuthResult", "AuthResult"}, {"FlowState", "FlowState"}, {"FlowCurStep", "FlowCurStep"},
                  {"FlowCurNo", "FlowCurNo"}, {"AuthManList", "AuthManList"}});
    run.Exec(QStringLiteral("UPDATE Equip_DBM SET AuthDate = ?, AuthMan = ? WHERE ID = ?"),
             {run.Now, gstrUserName.isNull() ? QStringLiteral("") : gstrUserName, run.O});
}

void EmployeeTransferSaved(const RollupRun &run)
{
    run.CopyLatest(QStringLiteral("RS_DDGL"), QStringLiteral("ddDate"), kEmployees,
                   {{"NewDepartMent", "NewDepartment"}, {"HeadShip", "NewHeadShip"}});
}

void DayCountsSaved(const RollupRun &run)
{
    // The balance is that of the month the save happens in, whatever month the record is of.
    const QDate first(run.Now.date().year(), run.Now.date().month(), 1);
    const double balance = run.SumByObjID(QStringLiteral("RS_KQB"), run.O,
                                          QStringLiteral("COALESCE(JBDays, 0) - COALESCE(TXDays, 0)"),
                                          QStringLiteral("TXDate >= ? AND TXDate < ?"),
                                          {QDateTime(first, QTime(0, 0)), QDateTime(first.addMonths(1), QTime(0, 0))});
    run.Exec(QStringLiteral("UPDATE RS_Employee SET HSTxDays = ? WHERE ID = ?"), {balance, run.O});
}

void ArchiveLendingSaved(const RollupRun &run)
{
    run.CopyLatest(QStringLiteral("RS_DAIO"), QStringLiteral("JCDate"), QStringLiteral("RS_DAB"),
                   {{"ZCIOType", "ZCIOType"}, {"JYManL", "EmpMan"}, {"JYDate", "JCDate"}});
}

void ContactNoteSaved(const RollupRun &run)
{
    run.CopyLatest(QStringLiteral("CRM_NOTE"), QStringLiteral("RelDate"), QStringLiteral("Pub_Customer"),
                   {{"LastRelDate", "RelDate"}});
}

void FirstFollowUpSaved(const RollupRun &run)
{
    run.CopyLatest(QStringLiteral("CRM_SALEBY"), QStringLiteral("BYDate1"), QStringLiteral("Crm_SaleSvc"),
                   {{"BYDate1", "BYDate1"}});
}

void SecondFollowUpSaved(const RollupRun &run)
{
    run.CopyLatest(QStringLiteral("CRM_SALEBY2"), QStringLiteral("BYDate2"), QStringLiteral("Crm_SaleSvc"),
                   {{"BYDate2", "BYDate2"}});
}

void SupplierGradeSaved(const RollupRun &run)
{
    const auto latest = run.Latest(QStringLiteral("VEN_GRADE"), run.O, QStringLiteral("GradeDate"));
    if (!latest)
        return;
    // Grade columns the table does not have, and empty grades, add nothing.
    double sum = 0;
    for (int i = 0; i < kGradeColumns; ++i)
        sum += latest->Number(QStringLiteral("Grade%1").arg(i));
    run.Exec(QStringLiteral("UPDATE Pub_Vender SET SumGrade = ?, LastGradeDate = ? WHERE ID = ?"),
             {sum, latest->Value(QStringLiteral("GradeDate")), run.O});
}

} // namespace mdlControl
