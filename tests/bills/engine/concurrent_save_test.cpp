// Eight workstations saving bills of one kind into one server account set at the same time: every
// bill lands, with its own ID and its own number.

#include "testkit/testkit.h"

#include <QProcess>

#include <memory>
#include <vector>

namespace {

constexpr int kWorkers = 8;
constexpr int kBillsEach = 200;
constexpr int kBillType = 31; // purchase receipts: the stock bills' shared header table

// libpq's connection text for a server given as the program gives it (socket folder or host,
// optionally ":port").
QString connInfo(const DbTool &db)
{
    QString host = db.Source;
    QString port;
    const int sep = int(host.lastIndexOf(QLatin1Char(':')));
    if (sep > 0) {
        bool numeric = false;
        host.mid(sep + 1).toInt(&numeric);
        if (numeric) {
            port = host.mid(sep + 1);
            host.truncate(sep);
        }
    }
    QString text = QStringLiteral("host='%1' dbname='%2' user='%3'").arg(host, db.DatabaseName, db.User);
    if (!port.isEmpty())
        text += QStringLiteral(" port=") + port;
    return text;
}

TEST(ConcurrentSave, EightWorkstationsGetDistinctIdsAndNumbers)
{
    TESTKIT_NEED_ENGINE(testkit::PostgreSQL);
    testkit::ScratchDb acct(testkit::PostgreSQL, QStringLiteral("acct"));
    ASSERT_TRUE(acct.ok()) << acct.error().toStdString();

    const QStringList args{QStringLiteral("--pg"),    connInfo(acct.db()),
                           QStringLiteral("--bills"), QString::number(kBillsEach),
                           QStringLiteral("--type"),  QString::number(kBillType)};
    std::vector<std::unique_ptr<QProcess>> workers;
    for (int i = 0; i < kWorkers; ++i) {
        auto p = std::make_unique<QProcess>();
        p->setProcessChannelMode(QProcess::MergedChannels);
        p->start(QStringLiteral(VIREL_ORDER_WORKERS), args);
        workers.push_back(std::move(p));
    }
    for (auto &p : workers) {
        ASSERT_TRUE(p->waitForStarted()) << p->errorString().toStdString();
        ASSERT_TRUE(p->waitForFinished(300000)) << "worker still running";
        EXPECT_EQ(p->exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(p->exitCode(), 0) << p->readAll().toStdString();
    }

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
