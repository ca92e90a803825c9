// A member card's stored-value balance, points, consumption and grade, recounted from its
// payments, its goods bills and the hospitality settlements made with its card number.

#include "core/globals.h"
#include "fields/member_grades.h"
#include "platform/db/dbtool.h"
#include "platform/db/recordset.h"
#include "platform/sys/vb_error.h"
#include "records/rollups/rollup_rules.h"
#include "records/rollups/rollup_run.h"

namespace mdlControl {

namespace {

// The way of payment that marks a bill or settlement paid from the stored value.
const QString kCardPaid = QStringLiteral("储值卡扣除");

} // namespace

void MemberBalances(const RollupRun &run)
{
    // The grade is written through the account set's connection, which must be the save's.
    if (!gDbData || gDbData.get() != &run.Db)
        throw VbError(VbErr::NoObject, QStringLiteral("会员等级只能在当前账套的连接上更新"));
    const auto member = run.Rows(QStringLiteral("SELECT Code FROM Member WHERE ID = ?"), {run.O});
    if (member->IsEOF())
        return;
    const QString code = member->Text(QStringLiteral("Code"));
    const QString payments = QStringLiteral("Mem_Pay");
    const QString bills = QStringLiteral("JXC_IOCK");
    // A bill out of stock (InOutType -1) adds to the consumption, a return takes it away.
    const QString billed = QStringLiteral("-1 * TotalPrice * InOutType");
    const QString cardPaid = QStringLiteral("SKMode = ?");

    const double stored = run.SumByObjID(payments, run.O, QStringLiteral("JFValue"));
    const double pointsPaidIn = run.SumByObjID(payments, run.O, QStringLiteral("JF"));
    double consumed = run.SumByObjID(bills, run.O, billed);
    double fromCard = run.SumByObjID(bills, run.O, billed, cardPaid, {kCardPaid});
    // Type 46 bills add their points, type 47 bills take them away.
    const double points = pointsPaidIn
                          + run.SumByObjID(bills, run.O, QStringLiteral("-1 * TotalJF"), QStringLiteral("OrderType = 47"))
                          + run.SumByObjID(bills, run.O, QStringLiteral("TotalJF"), QStringLiteral("OrderType = 46"));
    // An account set without the hospitality edition has no settlements.
    if (run.Db.HasTable(QStringLiteral("Hotel_SFB"))) {
        const QString settled = QStringLiteral("SELECT SUM(TotalPrice) FROM Hotel_SFB WHERE CustomerCode = ?");
        consumed += run.Number(settled, {code});
        fromCard += run.Number(settled + QStringLiteral(" AND SKMode = ?"), {code, kCardPaid});
    }
    run.Exec(QStringLiteral("UPDATE Member SET TotalJE = ?, TotalJF = ?, TotalXF = ?, TotalXFCZK = ? WHERE ID = ?"),
             {stored - fromCard, points, consumed, fromCard, run.O});

    // The grade of the highest threshold the points exceed; points that reach no threshold give a
    // new member's grade and discount.
    if (mdlSystem::UpdateMemGrade(run.O, points))
        return;
    if (!gDbData->LastError().isEmpty())
        throw VbError(VbErr::DbFailure, gDbData->LastError());
    run.Exec(QStringLiteral("UPDATE Member SET MemGrade = '', YHAgio = 1 WHERE ID = ?"), {run.O});
}

} // namespace mdlControl
