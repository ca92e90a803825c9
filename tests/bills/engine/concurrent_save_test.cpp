// Eight workstations saving bills of one kind into one server account set at the same time: every
// bill lands, with its own ID and its own number.

#include "bills/engine/worker_processes.h"
#include "testkit/testkit.h"

namespace {

constexpr int kWorkers = 8;
constexpr int kBillsEach = 200;
constexpr int kBillType = 31; // purchase receipts: the stock bills' shared header table

TEST(ConcurrentSave, EightWorkstationsGetDistinctIdsAndNumbers)
{
    TESTKIT_NEED_ENGINE(testkit::PostgreSQL);
    testkit::ScratchDb acct(testkit::PostgreSQL, QStringLiteral("acct"));
    ASSERT_TRUE(acct.ok()) << acct.error().toStdString();

    const QStringList args{QStringLiteral("--pg"),    workers::ConnInfo(acct.db(), acct.db().DatabaseName),
                           QStringLiteral("--bills"), QString::number(kBillsEach),
                           QStringLiteral("--type"),  QString::number(kBillType)};
    auto pool = workers::StartAll(QStringLiteral(VIREL_ORDER_WORKERS), kWorkers, [&](int) { return args; });
    workers::ExpectAllSucceed(pool, 300000);
    if (HasFatalFailure())
        return;

    const auto rs = acct.db().OpenRecordset(QStringLiteral("SELECT count(*), count(DISTINCT ID), count(DISTINCT Code),"
                                                           " min(length(Code)) FROM JXC_IOCK WHERE OrderType = ?"),
                                            {kBillType});
    ASSERT_TRUE(rs) << acct.db().LastError().toStdString();
    EXPECT_EQ(rs->Field(0).toInt(), kWorkers * kBillsEach);
    EXPECT_EQ(rs->Field(1).toInt(), kWorkers * kBillsEach);
    EXPECT_EQ(rs->Field(2).toInt(), kWorkers * kBillsEach);
    EXPECT_GT(rs->Field(3).toInt(), 0); // every bill has a number
}

} // namespace
