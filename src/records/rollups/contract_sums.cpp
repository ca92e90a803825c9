#include "records/rollups/contract_sums.h"

#include "platform/db/recordset.h"
#include "platform/db/sql_name.h"
#include "records/rollups/rollup_run.h"

#include <QDate>

namespace mdlControl {

namespace {

// A payment request counts as approved once its approval is through.
const QString kApproved = QStringLiteral("办理审结");

// Total, month-to-date and year-to-date sums of `column` over the contract's rows of `table`,
// dated by `dateColumn`.
struct Windowed
{
    double total = 0, month = 0, year = 0;
};

Windowed windowed(const RollupRun &run, const QString &table, const QString &column, const QString &dateColumn,
                  int contractID)
{
    const QDate today = run.Now.date();
    const QDateTime yearStart(QDate(today.year(), 1, 1), QTime(0, 0));
    const QDateTime monthStart(QDate(today.year(), today.month(), 1), QTime(0, 0));
    const QDateTime end(today.addDays(1), QTime(0, 0));
    const auto rs = run.Rows(SqlName::Fill(QStringLiteral("SELECT COALESCE(SUM(%2), 0) AS Total,"
                                                         " COALESCE(SUM(CASE WHEN %3 >= ? AND %3 < ? THEN %2 END), 0) AS InMonth,"
                                                         " COALESCE(SUM(CASE WHEN %3 >= ? AND %3 < ? THEN %2 END), 0) AS InYear"
                                                         " FROM %1 WHERE ObjID = ?"),
                                          {SqlName::Checked(table), SqlName::Checked(column), SqlName::Checked(dateColumn)}),
                             {monthStart, end, yearStart, end, contractID});
    return {rs->Number(QStringLiteral("Total")), rs->Number(QStringLiteral("InMonth")),
            rs->Number(QStringLiteral("InYear"))};
}

} // namespace

void UpdateJDFK(const RollupRun &run, const QString &table, int contractID)
{
    const auto contract =
        run.Rows(QStringLiteral("SELECT XMID, TotalPrice, AuthMoney FROM HTB WHERE ID = ?"), {contractID});
    if (contract->IsEOF())
        return;
    const int projectID = int(contract->Number(QStringLiteral("XMID")));
    const double total = contract->Number(QStringLiteral("TotalPrice"));
    const double approved = contract->Number(QStringLiteral("AuthMoney"));
    const QString which = table.toUpper();

    if (which == u"HT_JDGL" || which == u"HTB") {
        const Windowed exec = windowed(run, QStringLiteral("HT_JDGL"), QStringLiteral("CurExec"),
                                       QStringLiteral("JDDate"), contractID);
        run.Exec(QStringLiteral("UPDATE HTB SET SumExec = ?, CurMonExec = ?, CurYearExec = ? WHERE ID = ?"),
                 {exec.total, exec.month, exec.year, contractID});
    }
    if (which == u"HT_SFB" || which == u"HTB") {
        const Windowed got = windowed(run, QStringLiteral("HT_SFB"), QStringLiteral("SSMoney"),
                                      QStringLiteral("SSDate"), contractID);
        // The approved sum is the base once it is at least 0.1; below that the contract sum is.
        const bool byApproved = approved >= 0.1;
        const double base = byApproved ? approved : total;
        const double share = !byApproved && total <= 0 ? 0 : 100 * got.total / base;
        run.Exec(QStringLiteral("UPDATE HTB SET SumYSFMoney = ?, SumWSFMoney = ?, CurMonYSF = ?, CurYearYSF = ?,"
                                " PerYSF = ? WHERE ID = ?"),
                 {got.total, base - got.total, got.month, got.year, share, contractID});
    }
    UpdateHTXMB(run, projectID);
}

void UpdateHTXMB(const RollupRun &run, int projectID)
{
    const auto sums = run.Rows(
        QStringLiteral("SELECT COALESCE(SUM(SumExec), 0) AS SumExecEx, COALESCE(SUM(SumYSFMoney), 0) AS SumYSF,"
                       " COALESCE(SUM(CurMonExec), 0) AS MonthExec, COALESCE(SUM(CurMonYSF), 0) AS MonthYSF,"
                       " COALESCE(SUM(CurYearYSF), 0) AS YearSJTZ, COALESCE(SUM(CurYearExec), 0) AS YearSJExec"
                       " FROM HTB WHERE XMID = ?"),
        {projectID});
    const auto tenThousands = [&sums](const char *name) { return sums->Number(QLatin1String(name)) / 10000; };
    run.Exec(QStringLiteral("UPDATE HT_XMB SET SumExec = ?, MonthExec = ?, MonthYSF = ?, YearSJExec = ?, YearSJTZ = ?,"
                            " SumYSF = ? WHERE ID = ?"),
             {tenThousands("SumExecEx"), tenThousands("MonthExec"), tenThousands("MonthYSF"),
              tenThousands("YearSJExec"), tenThousands("YearSJTZ"), tenThousands("SumYSF"), projectID});
    // A project without a plan keeps the percentage it had.
    run.Exec(QStringLiteral("UPDATE HT_XMB SET PerYearExec = 100 * YearSJExec / YearJHExec WHERE YearJHExec <> 0"
                            " AND ID = ?"),
             {projectID});
    run.Exec(QStringLiteral("UPDATE HT_XMB SET PerYearTZ = 100 * YearSJTZ / YearJHTZ WHERE YearJHTZ <> 0 AND ID = ?"),
             {projectID});
}

void UpdateHTLR(const RollupRun &run, int contractID, const QString &sourceTable, int sourceID)
{
    if (sourceTable.toUpper() == u"HT_FKB")
        run.Exec(QStringLiteral("UPDATE HT_FKB SET FKMoneySJ = COALESCE(FKFBF, 0) + COALESCE(FKCLF, 0) WHERE ID = ?"),
                 {sourceID});
    const auto contract = run.Rows(QStringLiteral("SELECT TotalPrice, AuthMoney FROM HTB WHERE ID = ?"), {contractID});
    const double total = contract->IsEOF() ? 0 : contract->Number(QStringLiteral("TotalPrice"));
    const double approved = contract->IsEOF() ? 0 : contract->Number(QStringLiteral("AuthMoney"));

    const QString table = QStringLiteral("HT_FKB");
    const double received = run.SumByObjID(QStringLiteral("HT_SKB"), contractID, QStringLiteral("SSMoney"));
    const QString paidCondition = QStringLiteral("FlagE = 1 AND AuthStatus = ?");
    const double paidFBF = run.SumByObjID(table, contractID, QStringLiteral("FKFBF"), paidCondition, {kApproved});
    const double paidCLF = run.SumByObjID(table, contractID, QStringLiteral("FKCLF"), paidCondition, {kApproved});
    const double requested =
        run.SumByObjID(table, contractID, QStringLiteral("FKMoneySQ"), QStringLiteral("AuthStatus = ?"), {kApproved});

    // Receipts and profit are measured against any approved sum above 0.
    const double base = approved > 0 ? approved : total;
    const QString n = RollupRun::Num();
    QVariantList params{received, base - received, requested, paidFBF + paidCLF, paidFBF, paidCLF, paidFBF, paidCLF,
                        paidFBF, paidCLF, base};
    QString margin = QStringLiteral("0");
    if (base > 0) {
        margin = QStringLiteral("100 * (%1 - COALESCE(SumCost, 0)) / %1").arg(n);
        params << base << base;
    }
    params << contractID;
    run.Exec(QStringLiteral("UPDATE HTB SET SumYSMoney = ?, SumWSMoney = ?, SumFKMoneySQ = ?, SumFKMoneySJ = ?,"
                            " SumYFFBF = ?, SumYFCLF = ?,"
                            " SumWFFBF = COALESCE(FBF, 0) - %1, SumWFCLF = COALESCE(CLF, 0) - %1,"
                            " PerYFFBF = CASE WHEN FBF <> 0 THEN 100 * %1 / FBF ELSE PerYFFBF END,"
                            " PerYFCLF = CASE WHEN CLF <> 0 THEN 100 * %1 / CLF ELSE PerYFCLF END,"
                            " LR = %1 - COALESCE(SumCost, 0), LRL = %2 WHERE ID = ?")
                 .arg(n, margin),
             params);
}

} // namespace mdlControl
