// Workstations posting stock bills at the same time, and a workstation killed in the middle of a
// save: every save lands whole or not at all, and every stock row stays the sum of its movements.

#include "bills/engine/bills_fixture.h"
#include "bills/engine/worker_processes.h"

namespace {

constexpr int kGoods = 50;

QStringList target(int engine, DbTool &db, const QString &location)
{
    if (engine == testkit::PostgreSQL)
        return {QStringLiteral("--pg"), workers::ConnInfo(db, db.DatabaseName)};
    return {QStringLiteral("--sqlite"), location};
}

void seedGoods(DbTool &db)
{
    for (int i = 1; i <= kGoods; ++i)
        ASSERT_TRUE(db.Execute(QStringLiteral("INSERT INTO Pub_CJB (ID, Code, Name, CostPrice) VALUES (?, ?, ?, 1)"),
                               {i, QStringLiteral("G%1").arg(i, 3, 10, QLatin1Char('0')), QStringLiteral("goods %1").arg(i)}))
            << db.LastError().toStdString();
}

constexpr int kPartners = 3;

void seedPartners(DbTool &db)
{
    for (int i = 1; i <= kPartners; ++i) {
        ASSERT_TRUE(db.Execute(QStringLiteral("INSERT INTO Pub_Vender (ID, Code, Name) VALUES (?, ?, ?)"),
                               {i, QStringLiteral("V%1").arg(i), QStringLiteral("supplier %1").arg(i)}))
            << db.LastError().toStdString();
        ASSERT_TRUE(db.Execute(QStringLiteral("INSERT INTO Pub_Customer (ID, Code, Name) VALUES (?, ?, ?)"),
                               {i, QStringLiteral("C%1").arg(i), QStringLiteral("customer %1").arg(i)}))
            << db.LastError().toStdString();
    }
}

int countOf(DbTool &db, const QString &sql) { return db.Scalar(sql).toInt(); }

// Partners whose totals differ from a recount over the bills stored now (not voided ones): the
// goods bills' total with the side's sign; no payments are made here.
void expectPartnerTotalsMatchBills(DbTool &db)
{
    EXPECT_EQ(countOf(db, QStringLiteral("SELECT count(*) FROM Pub_Vender P WHERE abs(COALESCE(P.TotalJE, 0) - COALESCE((SELECT"
                                         " Sum(B.TotalPrice * B.InOutType) FROM JXC_IOCK B WHERE B.OrderType IN (31, 33)"
                                         " AND B.CustomerCode = P.Code AND B.Vender = P.Name AND B.FlagE > -1), 0)) > 0.000001"
                                         " OR abs(COALESCE(P.TotalWSFMoney, 0) - COALESCE(P.TotalJE, 0)) > 0.000001")),
              0);
    EXPECT_EQ(countOf(db, QStringLiteral("SELECT count(*) FROM Pub_Customer P WHERE abs(COALESCE(P.TotalJE, 0) + COALESCE((SELECT"
                                         " Sum(B.TotalPrice * B.InOutType) FROM JXC_IOCK B WHERE B.OrderType IN (41, 42, 48)"
                                         " AND B.CustomerCode = P.Code AND B.Customer = P.Name AND B.FlagE > -1), 0)) > 0.000001"
                                         " OR abs(COALESCE(P.TotalWSFMoney, 0) - COALESCE(P.TotalJE, 0)) > 0.000001")),
              0);
    EXPECT_GT(countOf(db, QStringLiteral("SELECT count(*) FROM Pub_Customer WHERE TotalJE <> 0")), 0);
}

// Stock rows that differ from the sum of their movements, and pairs with movements that have not
// exactly one row.
void expectStockMatchesMovements(DbTool &db)
{
    EXPECT_EQ(countOf(db, QStringLiteral("SELECT count(*) FROM JXC_CKCJB K WHERE abs(K.Amount - COALESCE((SELECT"
                                         " Sum(V.Amount * V.IOType) FROM v_cjkc V WHERE V.CKName = K.CKName"
                                         " AND V.CLCode = K.CLCode), 0)) > 0.000001")),
              0);
    EXPECT_EQ(countOf(db, QStringLiteral("SELECT count(*) FROM (SELECT CKName, CLCode FROM v_cjkc GROUP BY CKName, CLCode) P"
                                         " WHERE (SELECT count(*) FROM JXC_CKCJB K WHERE K.CKName = P.CKName"
                                         " AND K.CLCode = P.CLCode) <> 1")),
              0);
}

// Stock rows and goods costs as text, to compare before and after.
QString booksOf(DbTool &db)
{
    QString text;
    for (const char *sql : {"SELECT CKName, CLCode, Amount FROM JXC_CKCJB ORDER BY CLCode, CKName",
                            "SELECT Code, CostPrice, 0 FROM Pub_CJB ORDER BY Code"}) {
        const auto rs = db.OpenRecordset(QLatin1String(sql));
        if (!rs)
            return db.LastError();
        for (bool more = rs->MoveFirst(); more && !rs->IsEOF(); more = rs->MoveNext())
            text += rs->Field(0).toString() + QLatin1Char('|') + rs->Field(1).toString() + QLatin1Char('|')
                    + QString::number(rs->Field(2).toDouble(), 'g', 17) + QLatin1Char('\n');
    }
    return text;
}

// Eight workstations save bills on shared goods and partners; between saves each edits (changing
// the warehouse), deletes or voids its own earlier bills, so those run against the others' saves.
TEST(PostingConcurrency, EightWorkstationsPostSharedGoods)
{
    TESTKIT_NEED_ENGINE(testkit::PostgreSQL);
    testkit::ProgramFolder home; // the workers' error log
    testkit::ScratchDb acct(testkit::PostgreSQL, QStringLiteral("acct"));
    ASSERT_TRUE(acct.ok()) << acct.error().toStdString();
    seedGoods(acct.db());
    seedPartners(acct.db());

    constexpr int kWorkers = 8;
    constexpr int kBillsEach = 24;
    auto pool = workers::StartAll(QStringLiteral(VIREL_POSTING_WORKERS), kWorkers, [&](int i) {
        QStringList args = target(testkit::PostgreSQL, acct.db(), acct.location());
        args << QStringLiteral("--bills") << QString::number(kBillsEach) << QStringLiteral("--prefix")
             << QStringLiteral("W%1").arg(i + 1) << QStringLiteral("--seed") << QString::number(i + 1)
             << QStringLiteral("--goods") << QString::number(kGoods) << QStringLiteral("--partners")
             << QString::number(kPartners) << QStringLiteral("--churn");
        return args;
    });
    workers::ExpectAllSucceed(pool, 120000);
    if (HasFatalFailure())
        return;

    DbTool &db = acct.db();
    // Some bills went, some were voided, some edited; each bill left has its 10 lines.
    const int left = countOf(db, QStringLiteral("SELECT count(*) FROM JXC_IOCK"));
    EXPECT_LT(left, kWorkers * kBillsEach);
    EXPECT_GT(countOf(db, QStringLiteral("SELECT count(*) FROM JXC_IOCK WHERE FlagE = -1")), 0);
    EXPECT_GT(countOf(db, QStringLiteral("SELECT count(*) FROM JXC_IOCK WHERE Remark = 'edited'")), 0);
    EXPECT_EQ(countOf(db, QStringLiteral("SELECT count(*) FROM JXC_IOCKCJB")), left * 10);
    expectStockMatchesMovements(db);
    expectPartnerTotalsMatchBills(db);
}

class KilledSaveTest : public BillsTest
{
protected:
    // Runs a worker for one bill of 10 lines; `stopAfter` lines > 0 stops it inside the save.
    std::unique_ptr<QProcess> start(const QString &prefix, int stopAfter)
    {
        auto p = std::make_unique<QProcess>();
        QStringList args = target(engine(), db(), mScratch->location());
        args << QStringLiteral("--bills") << QStringLiteral("1") << QStringLiteral("--prefix") << prefix
             << QStringLiteral("--goods") << QString::number(kGoods) << QStringLiteral("--seed") << QStringLiteral("7");
        if (stopAfter > 0)
            args << QStringLiteral("--stop-after-lines") << QString::number(stopAfter);
        p->start(QStringLiteral(VIREL_POSTING_WORKERS), args);
        return p;
    }
};

// Killed after 4 of its 10 lines were stored and posted: neither the bill nor any of its lines
// is there, and stock and cost are as before. A worker that finishes leaves the whole bill.
TEST_P(KilledSaveTest, KilledSaveLeavesNothingCompletedSaveLeavesAll)
{
    seedGoods(db());
    {
        auto done = start(QStringLiteral("DONE"), 0);
        ASSERT_TRUE(done->waitForFinished(60000));
        ASSERT_EQ(done->exitCode(), 0) << done->readAllStandardError().toStdString();
    }
    EXPECT_EQ(countOf(db(), QStringLiteral("SELECT count(*) FROM JXC_IOCK WHERE Code = 'DONE-1'")), 1);
    EXPECT_EQ(countOf(db(), QStringLiteral("SELECT count(*) FROM JXC_IOCKCJB WHERE BillCode = 'DONE-1'")), 10);
    expectStockMatchesMovements(db());
    const QString before = booksOf(db());

    auto killed = start(QStringLiteral("KILL"), 4);
    QByteArray out;
    while (!out.contains("INSIDE-SAVE KILL-1\n")) {
        ASSERT_TRUE(killed->waitForReadyRead(60000))
            << "no marker; stdout: " << out.toStdString() << " stderr: " << killed->readAllStandardError().toStdString();
        out += killed->readAllStandardOutput();
    }
    killed->kill();
    ASSERT_TRUE(killed->waitForFinished(30000));
    EXPECT_EQ(killed->exitStatus(), QProcess::CrashExit);

    EXPECT_EQ(countOf(db(), QStringLiteral("SELECT count(*) FROM JXC_IOCK WHERE Code = 'KILL-1'")), 0);
    EXPECT_EQ(countOf(db(), QStringLiteral("SELECT count(*) FROM JXC_IOCKCJB WHERE BillCode = 'KILL-1'")), 0);
    EXPECT_EQ(booksOf(db()), before);
    expectStockMatchesMovements(db());
}

INSTANTIATE_ENGINES(KilledSaveTest);

} // namespace
