/*
 * Recomputes date-dependent columns of two list tables, at most once a day unless forced.
 * AutoCalcAll finds the table's job in kJobs, compares the stored day with today, then runs the
 * job and stores the new day in one transaction; the parameter cache is updated only after that
 * succeeds. The job routines and helpers report a refused statement by throwing, which is how a
 * failure reaches the transaction runner and ends up in the returned outcome.
 */
#include "list_rules/daily_recalc.h"

#include "core/error_log.h"
#include "core/globals.h"
#include "core/transaction_run.h"
#include "platform/db/dbtool.h"
#include "platform/db/dialect.h"
#include "platform/sys/clock.h"
#include "platform/sys/ordered_dict.h"
#include "platform/sys/runtime.h"

namespace mdlSystem {

namespace {

struct DailyJob
{
    const char *table;     // lower case
    const char *parameter; // the day of the last run
    const char *proc;      // the routine's name in the error log
    void (*run)(DbTool &);
};

// AutoCalcAll lowers only the incoming table name, so an entry with capitals in its first column
// would never match.
const DailyJob kJobs[] = {
    {"rs_employee", "RSAutoCalcAge", "RSAutoCalcAge", RSAutoCalcAge},
    {"ht_zwb", "HT_ZWBCalc", "HTZWAutoCalc", HTZWAutoCalc},
};

void exec(DbTool &db, const QString &sql, const QVariantList &values)
{
    if (!db.Execute(sql, values))
        mdlJxc::ThrowDbFailure(db);
}

// The stored day of the last run, read from the database itself (another workstation may have run
// it since the cache was filled).
bool ranToday(DbTool &db, const QString &parameter, const QDate &today)
{
    const QVariant stored = db.Scalar(QStringLiteral("SELECT Value FROM Pub_ParmSet WHERE Code = ?"), {parameter});
    bool ok = false;
    // A stored text that vb::CDate does not accept counts as not run today, so the job runs.
    const QDateTime day = vb::CDate(stored.toString().trimmed(), &ok);
    return ok && day.date() == today;
}

void storeDay(DbTool &db, const QString &parameter, const QString &day)
{
    qint64 changed = 0;
    if (!db.Execute(QStringLiteral("UPDATE Pub_ParmSet SET Value = ? WHERE Code = ?"), {day, parameter}, &changed))
        mdlJxc::ThrowDbFailure(db);
    // No row changed means the parameter does not exist yet, as on an account set's first run, so
    // it is inserted.
    if (changed == 0)
        exec(db, QStringLiteral("INSERT INTO Pub_ParmSet (Code, Value) VALUES (?, ?)"), {parameter, day});
}

} // namespace

AutoCalcOutcome AutoCalcAll(DbTool &db, const QString &table, bool force)
{
    AutoCalcOutcome outcome;
    const QString lower = table.toLower();
    const DailyJob *job = nullptr;
    for (const DailyJob &j : kJobs)
        if (lower == QLatin1String(j.table))
            job = &j;
    // An unknown table returns the same outcome as one already computed today: neither Ran nor
    // Failed is set.
    if (!job)
        return outcome;
    const QString parameter = QString::fromLatin1(job->parameter);
    // Read once, so the day checked and the day stored agree even if midnight passes during the
    // run.
    const QDate today = vb::Clock::Today();
    if (!force && ranToday(db, parameter, today))
        return outcome;
    const QString day = vb::DateText(today);
    mdlJxc::RunFailure failure;
    const bool stored = mdlJxc::RunInTransaction(
        db,
        [&](DbTool &tx) {
            job->run(tx);
            // Comes after the job, so a job that throws never gets as far as marking the day.
            storeDay(tx, parameter, day);
        },
        &failure);
    if (!stored) {
        outcome.Failed = true;
        outcome.Error = failure.Text;
        // A failure marked Quiet is still returned to the caller but is not written to the log.
        if (!failure.Quiet)
            mdlFile::WriteErrLog(QStringLiteral("mdlSystem"), QString::fromLatin1(job->proc), table, failure.Number,
                                 failure.Text);
        return outcome;
    }
    // The cache follows what is stored, for the readers of the parameter.
    gdicParmSet.Set(parameter, day);
    outcome.Ran = true;
    return outcome;
}

void RSAutoCalcAge(DbTool &db)
{
    const int dbType = db.DBType;
    const int year = vb::Clock::Today().year();
    // In 2024 an RZDate in 2020 gives 4, whatever the month. Staff in another ZZState keep the
    // WorkYears they last had.
    exec(db,
         QStringLiteral("UPDATE RS_Employee SET WorkYears = ? - %1 WHERE ZZState = ?").arg(Dialect::Year(dbType, QStringLiteral("RZDate"))),
         {year, QStringLiteral("在职")});
    exec(db, QStringLiteral("UPDATE RS_Employee SET Age = ? - %1").arg(Dialect::Year(dbType, QStringLiteral("Birthday"))), {year});
}

void HTZWAutoCalc(DbTool &db)
{
    const QString let = QStringLiteral("出租");
    const QString rented = QStringLiteral("承租");
    // The reset has to come first: the later statements only set states, so without it a position
    // whose lease has ended would stay marked as leased.
    exec(db, QStringLiteral("UPDATE HT_ZWB SET ZLState = ? WHERE ZLState = ? OR ZLState = ?"),
         {QStringLiteral("未租"), let, rented});
    // One instant serves both updates, so payment and receipt contracts are judged at the same
    // moment.
    const QDateTime now = vb::Clock::Now();
    const QString inForce = QStringLiteral("UPDATE HT_ZWB SET ZLState = ? WHERE Code IN "
                                           "(SELECT zlcode FROM v_htzlb WHERE begindate < ? AND enddate > ? AND htsftype = ?)");
    // Payments first: a position let out under a receipt contract in force shows as let out.
    exec(db, inForce, {rented, now, now, -1});
    exec(db, inForce, {let, now, now, 1});
}

QString AutoCalcDoneText()
{
    return QStringLiteral("重算成功，请重新加载！") + QLatin1Char('\r')
           + QStringLiteral("注意：系统会每天自动计算一次，所以不必每次点击这个自动重算按钮！");
}

} // namespace mdlSystem
