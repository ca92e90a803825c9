/*
 * Works out contract and project money figures in whole fen and turns them into yuan, or
 * ten-thousands of yuan, only when they are written. UpdateJDFK stores a contract's progress and
 * receipt sums first and then calls UpdateHTXMB, which adds up those stored contract columns for
 * the project, so that order has to stay. UpdateHTLR works on its own: it settles a payment
 * request's amount, then derives the contract's receipts, fees paid and profit, and leaves the
 * project alone. Nothing is kept between calls; the rows and the run's moment decide the result.
 */
#include "records/rollups/contract_sums.h"

#include "platform/db/recordset.h"
#include "platform/db/sql_name.h"
#include "records/rollups/rollup_run.h"

#include <QDate>

namespace mdlControl {

namespace {

// A payment request counts as approved once its approval is through.
const QString kApproved = QStringLiteral("办理审结");

// Total, month-to-date and year-to-date sums in fen of `column` over the contract's rows of
// `table`, dated by `dateColumn`.
struct Windowed
{
    qint64 total = 0, month = 0, year = 0;
};

// The windows include their start and exclude their end. At 15 March 2024, 14:00, the month runs
// from 1 March and the year from 1 January, both up to 16 March 00:00, so entries from later today
// still count. The total has no date condition and also takes in rows dated after today.
Windowed windowed(const RollupRun &run, const QString &table, const QString &column, const QString &dateColumn,
                  int contractID)
{
    const QDate today = run.Now.date();
    const QDateTime yearStart(QDate(today.year(), 1, 1), QTime(0, 0));
    const QDateTime monthStart(QDate(today.year(), today.month(), 1), QTime(0, 0));
    const QDateTime end(today.addDays(1), QTime(0, 0));
    // One condition serves both windows, since only the bound start differs. The column name is
    // checked and written into the text because a name can't be bound as a parameter.
    const QString window = SqlName::Fill(QStringLiteral("%1 >= ? AND %1 < ?"), {SqlName::Checked(dateColumn)});
    return {run.FenByObjID(table, contractID, column), run.FenByObjID(table, contractID, column, window, {monthStart, end}),
            run.FenByObjID(table, contractID, column, window, {yearStart, end})};
}

// Fen in ten-thousands of yuan, as a project keeps its sums.
double tenThousands(qint64 fen)
{
    // One yuan is 100 fen, so ten thousand yuan are 1,000,000 fen: 12,345,600 fen become 12.3456.
    return double(fen) / 1000000;
}

} // namespace

void UpdateJDFK(const RollupRun &run, const QString &table, int contractID)
{
    const auto contract =
        run.Rows(QStringLiteral("SELECT XMID, TotalPrice, AuthMoney FROM HTB WHERE ID = ?"), {contractID});
    if (contract->IsEOF())
        return;
    const int projectID = int(contract->Number(QStringLiteral("XMID")));
    const qint64 total = RollupRun::Fen(contract->Number(QStringLiteral("TotalPrice")));
    const double approved = contract->Number(QStringLiteral("AuthMoney"));
    // Upper case lets callers pass the name in any case. "HTB" enters both blocks below, which
    // suits a change to the contract itself, where the base of the receipts may have moved.
    const QString which = table.toUpper();

    if (which == u"HT_JDGL" || which == u"HTB") {
        const Windowed exec = windowed(run, QStringLiteral("HT_JDGL"), QStringLiteral("CurExec"),
                                       QStringLiteral("JDDate"), contractID);
        run.Exec(QStringLiteral("UPDATE HTB SET SumExec = ?, CurMonExec = ?, CurYearExec = ? WHERE ID = ?"),
                 {RollupRun::Yuan(exec.total), RollupRun::Yuan(exec.month), RollupRun::Yuan(exec.year), contractID});
    }
    if (which == u"HT_SFB" || which == u"HTB") {
        // With AuthMoney 0.05 the base is TotalPrice; with 0.1 it is AuthMoney.
        const Windowed got = windowed(run, QStringLiteral("HT_SFB"), QStringLiteral("SSMoney"),
                                      QStringLiteral("SSDate"), contractID);
        // The approved sum is the base once it is at least 0.1; below that the contract sum is.
        const bool byApproved = approved >= 0.1;
        const qint64 base = byApproved ? RollupRun::Fen(approved) : total;
        // The check prevents a division by zero when there is neither an approved sum nor a
        // positive contract sum. An approved base is at least 10 fen and needs no check. Receipts
        // of 30,000 on a base of 120,000 give 25.
        const double share = !byApproved && total <= 0 ? 0 : 100.0 * double(got.total) / double(base);
        // The open amount is base less receipts and turns negative when more came in than the
        // base.
        run.Exec(QStringLiteral("UPDATE HTB SET SumYSFMoney = ?, SumWSFMoney = ?, CurMonYSF = ?, CurYearYSF = ?,"
                                " PerYSF = ? WHERE ID = ?"),
                 {RollupRun::Yuan(got.total), RollupRun::Yuan(base - got.total), RollupRun::Yuan(got.month),
                  RollupRun::Yuan(got.year), share, contractID});
    }
    // This comes last because it reads the contract columns written above. It also runs when
    // neither block did.
    UpdateHTXMB(run, projectID);
}

void UpdateHTXMB(const RollupRun &run, int projectID)
{
    // Reads the figures stored on the contracts, not their source rows, so a contract has to be up
    // to date before its project is.
    const auto sum = [&run, projectID](const char *column) {
        return tenThousands(run.FenSum(QStringLiteral("HTB"), QLatin1String(column), QStringLiteral("XMID = ?"), {projectID}));
    };
    // The two percentage statements below read YearSJExec and YearSJTZ as stored here, so this one
    // has to run first.
    run.Exec(QStringLiteral("UPDATE HT_XMB SET SumExec = ?, MonthExec = ?, MonthYSF = ?, YearSJExec = ?, YearSJTZ = ?,"
                            " SumYSF = ? WHERE ID = ?"),
             {sum("SumExec"), sum("CurMonExec"), sum("CurMonYSF"), sum("CurYearExec"), sum("CurYearYSF"),
              sum("SumYSFMoney"), projectID});
    // A project without a plan keeps the percentage it had.
    run.Exec(QStringLiteral("UPDATE HT_XMB SET PerYearExec = 100 * YearSJExec / YearJHExec WHERE YearJHExec <> 0"
                            " AND ID = ?"),
             {projectID});
    // A separate statement, because a project may have one plan and not the other. A NULL plan
    // fails the <> 0 test just as 0 does.
    run.Exec(QStringLiteral("UPDATE HT_XMB SET PerYearTZ = 100 * YearSJTZ / YearJHTZ WHERE YearJHTZ <> 0 AND ID = ?"),
             {projectID});
}

void UpdateHTLR(const RollupRun &run, int contractID, const QString &sourceTable, int sourceID)
{
    const QString table = QStringLiteral("HT_FKB");
    // The request's actual amount is its two fees, each rounded to fen before they are added. The
    // contract sums below read the fees themselves, not this amount.
    if (sourceTable.toUpper() == u"HT_FKB") {
        const auto request = run.Rows(QStringLiteral("SELECT FKFBF, FKCLF FROM HT_FKB WHERE ID = ?"), {sourceID});
        if (!request->IsEOF())
            run.Exec(QStringLiteral("UPDATE HT_FKB SET FKMoneySJ = ? WHERE ID = ?"),
                     {RollupRun::Yuan(RollupRun::Fen(request->Number(QStringLiteral("FKFBF")))
                                      + RollupRun::Fen(request->Number(QStringLiteral("FKCLF")))),
                      sourceID});
    }
    const auto contract =
        run.Rows(QStringLiteral("SELECT TotalPrice, AuthMoney, FBF, CLF, SumCost FROM HTB WHERE ID = ?"), {contractID});
    if (contract->IsEOF())
        return; // no row to write
    const auto fen = [&contract](const char *column) { return RollupRun::Fen(contract->Number(QLatin1String(column))); };
    const qint64 total = fen("TotalPrice"), approved = fen("AuthMoney"), fbf = fen("FBF"), clf = fen("CLF"),
                 cost = fen("SumCost");

    const qint64 received = run.FenByObjID(QStringLiteral("HT_SKB"), contractID, QStringLiteral("SSMoney"));
    // Paid needs FlagE = 1 as well as the approval, while the requested sum below needs the
    // approval alone. An approved request without the flag therefore raises SumFKMoneySQ but not
    // SumFKMoneySJ.
    const QString paidCondition = QStringLiteral("FlagE = 1 AND AuthStatus = ?");
    const qint64 paidFBF = run.FenByObjID(table, contractID, QStringLiteral("FKFBF"), paidCondition, {kApproved});
    const qint64 paidCLF = run.FenByObjID(table, contractID, QStringLiteral("FKCLF"), paidCondition, {kApproved});
    const qint64 requested =
        run.FenByObjID(table, contractID, QStringLiteral("FKMoneySQ"), QStringLiteral("AuthStatus = ?"), {kApproved});

    // Receipts and profit are measured against any approved sum above 0. A share of a fee that is
    // 0 keeps the share it had.
    const qint64 base = contract->Number(QStringLiteral("AuthMoney")) > 0 ? approved : total;
    // A base of 100,000 and a cost of 80,000 give a profit of 20,000 and a margin of 20. A cost
    // above the base makes both negative; a base of 0 or less gives a margin of 0.
    const qint64 profit = base - cost;
    // The null for a fee of 0 makes COALESCE in the statement below fall back to the stored
    // percentage, and it avoids dividing by zero. It is typed as a double like the value it
    // replaces.
    const auto share = [](qint64 part, qint64 whole) {
        return whole != 0 ? QVariant(100.0 * double(part) / double(whole)) : QVariant(QMetaType::fromType<double>());
    };
    // This text takes the place of a plain question mark in both COALESCE calls, and arg fills
    // both at once. The two share values bind there, so the order of the parameter list depends on
    // it.
    const QString n = RollupRun::Num();
    run.Exec(QStringLiteral("UPDATE HTB SET SumYSMoney = ?, SumWSMoney = ?, SumFKMoneySQ = ?, SumFKMoneySJ = ?,"
                            " SumYFFBF = ?, SumYFCLF = ?, SumWFFBF = ?, SumWFCLF = ?,"
                            " PerYFFBF = COALESCE(%1, PerYFFBF), PerYFCLF = COALESCE(%1, PerYFCLF),"
                            " LR = ?, LRL = ? WHERE ID = ?")
                 .arg(n),
             {RollupRun::Yuan(received), RollupRun::Yuan(base - received), RollupRun::Yuan(requested),
              RollupRun::Yuan(paidFBF + paidCLF), RollupRun::Yuan(paidFBF), RollupRun::Yuan(paidCLF),
              RollupRun::Yuan(fbf - paidFBF), RollupRun::Yuan(clf - paidCLF), share(paidFBF, fbf), share(paidCLF, clf),
              RollupRun::Yuan(profit), base > 0 ? 100.0 * double(profit) / double(base) : 0.0, contractID});
}

} // namespace mdlControl
