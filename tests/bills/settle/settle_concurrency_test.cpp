// Two workstations settling the receivables of different customers into one account set at the
// same time: every receipt gets a number and line IDs of its own, and every settled issue has
// received exactly what its stored settlement lines paid.

#include "bills/engine/worker_processes.h"
#include "platform/db/recordset.h"
#include "testkit/testkit.h"

namespace {

// Two customers with 8 rounds each give 16 receipts, and 3 issues per receipt give 48 lines. Each
// issue gets 1 per round, 8 in all out of its price of 100, so it still has an open amount in
// every round. The workers receive the number of rounds as an argument; the issues per customer
// are fixed by the seeding.
constexpr int kRounds = 8;
constexpr int kIssuesEach = 3;

// The ASSERT macros need a function returning void and only leave this function, so the caller has
// to ask HasFatalFailure before going on.
void seedIssues(DbTool &db)
{
    const QStringList customers{QStringLiteral("A"), QStringLiteral("B")};
    // The ID runs on across both customers: A owns 1 to 3 as SA1 to SA3, and B owns 4 to 6 as SB1
    // to SB3. Restarting it per customer would repeat IDs.
    int id = 1;
    for (int c = 0; c < customers.size(); ++c) {
        ASSERT_TRUE(db.Execute(QStringLiteral("INSERT INTO Pub_Customer (ID, Code, Name) VALUES (?, ?, ?)"),
                               {c + 1, QStringLiteral("C") + customers[c], customers[c]}))
            << db.LastError().toStdString();
        for (int i = 1; i <= kIssuesEach; ++i, ++id)
            ASSERT_TRUE(db.Execute(QStringLiteral("INSERT INTO JXC_IOCK (ID, Code, OrderType, BillDate, Customer, CustomerCode,"
                                                  " TotalPrice, YSFMoney, YTMoney, YUSFK, FlagE, CheckFlag, BillMan)"
                                                  " VALUES (?, ?, 41, '2026-03-01 00:00:00', ?, ?, 100, 0, 0, 0, 0, 1, 'Admin')"),
                                   {id, QStringLiteral("S%1%2").arg(customers[c]).arg(i), customers[c],
                                    QStringLiteral("C") + customers[c]}))
                << db.LastError().toStdString();
    }
}

int countOf(DbTool &db, const QString &sql) { return db.Scalar(sql).toInt(); }

TEST(SettleConcurrency, TwoWorkstationsSettlingDifferentCustomersKeepNumbersAndMoneyApart)
{
    TESTKIT_NEED_ENGINE(testkit::PostgreSQL);
    testkit::ProgramFolder home; // the workers' error log
    testkit::ScratchDb acct(testkit::PostgreSQL, QStringLiteral("acct"));
    ASSERT_TRUE(acct.ok()) << acct.error().toStdString();
    testkit::ScratchDb sys(testkit::PostgreSQL, QStringLiteral("sys"));
    ASSERT_TRUE(sys.ok()) << sys.error().toStdString();
    seedIssues(acct.db());
    if (HasFatalFailure())
        return;

    const QStringList customers{QStringLiteral("A"), QStringLiteral("B")};
    // StartAll gets one argument list per customer, and both processes are pointed at the same two
    // databases. They share the numbering but no issue, so a clash can only come from what the
    // account set hands out.
    auto pool = workers::StartAll(QStringLiteral(VIREL_SETTLE_WORKERS), int(customers.size()), [&](int i) {
        return QStringList{QStringLiteral("--pg"),       workers::ConnInfo(acct.db(), acct.location()),
                           QStringLiteral("--sys-pg"),   workers::ConnInfo(sys.db(), sys.location()),
                           QStringLiteral("--customer"), customers[i],
                           QStringLiteral("--rounds"),   QString::number(kRounds)};
    });
    QStringList printed;
    // Both workers are already running when this loop starts, so waiting for them one after the
    // other does not make them work in turn. Each wait is limited to 120000 ms, two minutes.
    for (auto &p : pool) {
        ASSERT_TRUE(p->waitForStarted()) << p->errorString().toStdString();
        ASSERT_TRUE(p->waitForFinished(120000)) << "worker still running";
        // The output is read before the exit code is checked so that a failing worker's own words
        // appear in the message.
        const QString out = QString::fromUtf8(p->readAll());
        ASSERT_EQ(p->exitCode(), 0) << out.toStdString();
        // Each line a worker prints counts as one bill number; the empty piece after the last line
        // break is dropped, or the count would be too high.
        printed += out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    }

    DbTool &db = acct.db();
    const int bills = int(customers.size()) * kRounds;
    // The full count has to be checked before duplicates are removed: first 16 printed numbers,
    // then still 16 different ones. Otherwise a missing number and a repeated one could not be
    // told apart.
    ASSERT_EQ(printed.size(), bills);
    printed.removeDuplicates();
    EXPECT_EQ(printed.size(), bills) << "a bill number was handed out twice";
    EXPECT_EQ(countOf(db, QStringLiteral("SELECT count(*) FROM JXC_SFB WHERE OrderType = 81")), bills);
    // Together with the row count above this shows 16 stored receipts with 16 different codes, so
    // the printed numbers are not the only evidence.
    EXPECT_EQ(countOf(db, QStringLiteral("SELECT count(DISTINCT Code) FROM JXC_SFB WHERE OrderType = 81")), bills);
    EXPECT_EQ(countOf(db, QStringLiteral("SELECT count(*) FROM JXC_SFDetail")), bills * kIssuesEach);
    EXPECT_EQ(countOf(db, QStringLiteral("SELECT count(DISTINCT ID) FROM JXC_SFDetail")), bills * kIssuesEach);
    // Each receipt's lines name its own customer's issues only.
    EXPECT_EQ(countOf(db, QStringLiteral("SELECT count(*) FROM JXC_SFDetail D JOIN JXC_SFB H ON H.Code = D.BillCode"
                                         " JOIN JXC_IOCK I ON I.Code = D.RelBillCode WHERE I.Customer <> H.Customer")),
              0);
    // Every issue received exactly what its lines paid: one per round.
    const auto rs = db.OpenRecordset(QStringLiteral(
        "SELECT I.Code, I.YSFMoney, (SELECT COALESCE(Sum(D.BCSFMoney), 0) FROM JXC_SFDetail D WHERE D.RelBillCode = I.Code)"
        " AS Paid FROM JXC_IOCK I WHERE I.OrderType = 41 ORDER BY I.Code"));
    ASSERT_TRUE(rs) << db.LastError().toStdString();
    int issues = 0;
    // The counter goes up in the loop header, once per row read, and the check after the loop
    // wants 6. Without it an empty result would pass with no comparison made.
    for (bool more = rs->MoveFirst(); more && !rs->IsEOF(); more = rs->MoveNext(), ++issues) {
        SCOPED_TRACE(rs->Text(QStringLiteral("Code")).toStdString());
        // YSFMoney is a running sum on the issue, while Paid is added up from the lines. If one
        // update overwrote another, the stored sum would fall behind the lines.
        EXPECT_DOUBLE_EQ(rs->Number(QStringLiteral("YSFMoney")), rs->Number(QStringLiteral("Paid")));
        EXPECT_DOUBLE_EQ(rs->Number(QStringLiteral("Paid")), kRounds);
    }
    EXPECT_EQ(issues, int(customers.size()) * kIssuesEach);
}

} // namespace
