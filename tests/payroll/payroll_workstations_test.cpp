// Two workstations writing payroll months of one set at once on the server: the first writes in
// a transaction it holds open, the second on a connection and thread of its own meanwhile.
// Neither stores a line twice nor a key the other took, and a month is added once.

#include "payroll_fixture.h"

#include "core/new_ids.h"
#include "payroll/payroll_months.h"
#include "testkit/second_program.h"
#include "testkit/testkit.h"

#include <QDeadlineTimer>

#include <chrono>
#include <functional>
#include <future>

namespace {

// Whether server session `pid` comes to wait for a lock, or `done` gets its answer, within ten
// seconds: the second workstation has gone as far as it can while the first holds its transaction.
template <typename T>
bool waitsOrEnds(int pid, const std::future<T> &done)
{
    auto watcher = testkit::PgServer();
    if (!watcher)
        return false;
    for (QDeadlineTimer deadline(10000); !deadline.hasExpired();) {
        if (done.wait_for(std::chrono::milliseconds(0)) == std::future_status::ready)
            return true;
        if (watcher->Scalar(QStringLiteral("SELECT count(*) FROM pg_locks WHERE pid = ? AND NOT granted"), {pid}).toInt() > 0)
            return true;
    }
    return false;
}

// What a workstation did: 1 for a month added (0 when refused) or the number of lines added (-1
// when refused), and why not.
struct Outcome
{
    qint64 value = 0;
    QString refusal;
};

using Step = std::function<Outcome(DbTool &)>;

Step openMonth(qint64 set, qint64 month)
{
    return [=](DbTool &db) {
        QString error;
        return Outcome{mdlPayroll::AddMissingLines(db, set, month, &error), error};
    };
}

Step newMonth(qint64 set, int year, int month)
{
    return [=](DbTool &db) {
        const mdlPayroll::AddedMonth added = mdlPayroll::AddMonth(db, set, year, month);
        return Outcome{added.ID > 0 ? 1 : 0, added.Refusal};
    };
}

class PayrollWorkstations : public PayrollTest
{
};

TEST_P(PayrollWorkstations, TwoWorkstationsWritingMonthsOfOneSetAtOnce)
{
    if (engine() != testkit::PostgreSQL)
        GTEST_SKIP() << "a SQLite write holds the file's write lock from BEGIN IMMEDIATE on";
    // Each case has a set of its own with employees 1 to 5 and month 20 of it lacking the lines
    // of employees 4 and 5; `firstAdds` and `secondAdds` are what each step answers.
    const struct {
        const char *name;
        std::function<Step(qint64 set, qint64 month)> first, second;
        qint64 firstAdds, secondAdds;
        bool secondRefused;
        int months;  // of the set afterwards
        bool opened; // month 20 has all its lines
    } cases[] = {
        {"both open the month", [](qint64 s, qint64 m) { return openMonth(s, m); },
         [](qint64 s, qint64 m) { return openMonth(s, m); }, 2, 0, false, 1, true},
        {"one opens the month, the other adds one", [](qint64 s, qint64 m) { return openMonth(s, m); },
         [](qint64 s, qint64) { return newMonth(s, 2024, 7); }, 2, 1, false, 2, true},
        {"one adds a month, the other opens one", [](qint64 s, qint64) { return newMonth(s, 2024, 7); },
         [](qint64 s, qint64 m) { return openMonth(s, m); }, 1, 2, false, 2, true},
        {"both add the same month", [](qint64 s, qint64) { return newMonth(s, 2024, 7); },
         [](qint64 s, qint64) { return newMonth(s, 2024, 7); }, 1, 0, true, 2, false},
        {"each adds a month of its own", [](qint64 s, qint64) { return newMonth(s, 2024, 7); },
         [](qint64 s, qint64) { return newMonth(s, 2024, 8); }, 1, 1, false, 3, false},
    };
    qint64 set = 0;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        ++set;
        const qint64 month = set * 10;
        addSet(set, QStringLiteral("工资%1").arg(set), {1, 2, 3, 4, 5});
        addMonth(month, set, 2024, 5);
        const qint64 highest = value(QStringLiteral("Select Coalesce(Max(ID), 0) From GZ_GZDetail")).toLongLong();
        for (const qint64 emp : {1, 2, 3})
            addLine(highest + emp, month, emp);

        std::future<Outcome> second;
        Transaction first(db());
        ASSERT_TRUE(first.IsActive());
        const Outcome firstDid = c.first(set, month)(db());
        EXPECT_EQ(firstDid.value, c.firstAdds) << firstDid.refusal.toStdString();

        std::promise<int> pidPromise;
        std::future<int> pid = pidPromise.get_future();
        const Step step = c.second(set, month);
        second = std::async(std::launch::async, [this, &pidPromise, step]() -> Outcome {
            auto conn = testkit::ConnectTo(db(), db().DatabaseName);
            pidPromise.set_value(conn ? conn->Scalar(QStringLiteral("SELECT pg_backend_pid()")).toInt() : -1);
            if (!conn)
                return {-2, QStringLiteral("no connection")};
            return step(*conn);
        });
        const int secondPid = pid.get();
        ASSERT_GT(secondPid, 0);
        EXPECT_TRUE(waitsOrEnds(secondPid, second)) << "the second workstation neither waited nor ended";
        ASSERT_TRUE(first.Commit());
        const Outcome secondDid = second.get();
        EXPECT_EQ(secondDid.value, c.secondAdds) << secondDid.refusal.toStdString();
        EXPECT_EQ(secondDid.refusal.isEmpty(), !c.secondRefused) << secondDid.refusal.toStdString();

        // The set has the months both added, each with one line per employee, none twice.
        EXPECT_EQ(count(QStringLiteral("Select Count(*) From GZ_GZZT Where ZTID = ?"), {set}), c.months);
        EXPECT_EQ(count(QStringLiteral("Select Count(*) From (Select ObjID, EmpID From GZ_GZDetail D Inner Join GZ_GZZT Z "
                                       "On Z.ID = D.ObjID Where Z.ZTID = ? Group By ObjID, EmpID Having Count(*) > 1) T"),
                        {set}),
                  0);
        EXPECT_EQ(count(QStringLiteral("Select Count(*) From GZ_GZZT Z Where Z.ZTID = ? And Z.ID <> ? And (Select Count(*) "
                                       "From GZ_GZDetail D Where D.ObjID = Z.ID) <> 5"),
                        {set, month}),
                  0);
        EXPECT_EQ(count(QStringLiteral("Select Count(*) From GZ_GZDetail Where ObjID = ?"), {month}), c.opened ? 5 : 3);
        // Keys taken afterwards, either way, follow the highest line.
        const int next = value(QStringLiteral("Select Max(ID) + 1 From GZ_GZDetail")).toInt();
        Transaction after(db());
        EXPECT_EQ(mdlIndex::ClaimNewIDs(db(), QStringLiteral("GZ_GZDetail"), 3), next);
        EXPECT_EQ(mdlIndex::GetNewID(db(), QStringLiteral("GZ_GZDetail")), next);
    }
}

INSTANTIATE_ENGINES(PayrollWorkstations);

} // namespace
