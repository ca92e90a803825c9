// The account-set generator, run small on each engine: after its mix of saves, edits, deletes and
// voids every stock row is the sum of its movements, and the same seed makes the same set.

#include "bills/engine/worker_processes.h"
#include "testkit/testkit.h"

#include <QDir>
#include <QMap>
#include <QProcess>
#include <QTemporaryDir>
#include <QUuid>

#include <memory>

namespace {

constexpr int kLines = 3000;

const QStringList kSize{QStringLiteral("--goods"), QStringLiteral("200"), QStringLiteral("--partners"),
                        QStringLiteral("20"),      QStringLiteral("--lines"), QString::number(kLines)};

// One generated account set: a file in a scratch folder or a database on the test server,
// removed again when the object goes.
class GeneratedSet
{
public:
    GeneratedSet(int engine, const QString &name)
        : mEngine(engine)
    {
        if (engine == testkit::SQLite) {
            mLocation = QDir(mDir.path()).filePath(name + QStringLiteral(".sys"));
        } else {
            mServer = testkit::PgServer();
            mLocation = QStringLiteral("t_gen_") + QUuid::createUuid().toString(QUuid::Id128).left(16);
        }
    }
    ~GeneratedSet()
    {
        mDb.reset();
        if (mServer)
            mServer->Execute(QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(mLocation));
    }

    // Starts the generator on the set.
    void start(const QString &seed)
    {
        QStringList args;
        if (mEngine == testkit::SQLite)
            args << QStringLiteral("--sqlite") << mLocation;
        else if (mServer)
            args << QStringLiteral("--pg") << workers::ConnInfo(*mServer, mLocation);
        args << kSize << QStringLiteral("--seed") << seed;
        mGen.setProcessChannelMode(QProcess::MergedChannels);
        mGen.start(QStringLiteral(VIREL_GEN), args);
    }

    // Waits for the generator; "" when it made the set, else what went wrong.
    QString finish()
    {
        if (mEngine == testkit::PostgreSQL && !mServer)
            return QStringLiteral("no PostgreSQL server");
        if (!mGen.waitForStarted())
            return mGen.errorString();
        if (!mGen.waitForFinished(600000))
            return QStringLiteral("virel-gen still running");
        const QString output = QString::fromUtf8(mGen.readAll());
        if (mGen.exitStatus() != QProcess::NormalExit || mGen.exitCode() != 0)
            return QStringLiteral("exit %1: %2").arg(mGen.exitCode()).arg(output);
        return {};
    }

    // The generated set, opened.
    DbTool *db()
    {
        if (!mDb) {
            mDb = std::make_unique<DbTool>();
            if (mEngine == testkit::SQLite) {
                mDb->Source = mLocation;
            } else {
                mDb->DBType = DbTool::PostgreSQL;
                mDb->Source = mServer->Source;
                mDb->User = mServer->User;
                mDb->DatabaseName = mLocation;
            }
            if (!mDb->Open())
                mDb.reset();
        }
        return mDb.get();
    }

private:
    int mEngine;
    QTemporaryDir mDir;
    QString mLocation;
    QProcess mGen;
    std::unique_ptr<DbTool> mServer;
    std::unique_ptr<DbTool> mDb;
};

// "warehouse|goods" -> one text per value column of the query's rows.
QMap<QString, QString> keyed(DbTool &db, const QString &sql)
{
    QMap<QString, QString> result;
    auto rs = db.OpenRecordset(sql);
    EXPECT_TRUE(rs) << db.LastError().toStdString();
    if (!rs)
        return result;
    for (; !rs->IsEOF(); rs->MoveNext()) {
        QString value;
        for (int c = 2; c < rs->FieldCount(); ++c)
            value += rs->Field(c).toString() + QLatin1Char('|');
        const QString key = rs->Field(0).toString() + QLatin1Char('|') + rs->Field(1).toString();
        EXPECT_FALSE(result.contains(key)) << "two rows for " << key.toStdString();
        result.insert(key, value);
    }
    return result;
}

class Generator : public ::testing::TestWithParam<int>
{
protected:
    void SetUp() override { TESTKIT_NEED_ENGINE(GetParam()); }
};

TEST_P(Generator, StockRowsAreTheSumOfTheirMovementsAndTheSeedRepeatsTheSet)
{
    // Two runs with the same seed, side by side.
    GeneratedSet first(GetParam(), QStringLiteral("first"));
    GeneratedSet second(GetParam(), QStringLiteral("second"));
    first.start(QStringLiteral("7"));
    second.start(QStringLiteral("7"));
    const QString error = first.finish();
    const QString again = second.finish();
    ASSERT_TRUE(error.isEmpty()) << error.toStdString();
    ASSERT_TRUE(again.isEmpty()) << again.toStdString();
    DbTool *db = first.db();
    ASSERT_TRUE(db) << "cannot open the generated set";

    // The run stored what was asked, through every kind of operation.
    EXPECT_EQ(db->Scalar(QStringLiteral("SELECT count(*) FROM JXC_IOCKCJB")).toInt(), kLines);
    for (int type : {31, 33, 41, 42, 56, 57})
        EXPECT_GT(db->Scalar(QStringLiteral("SELECT count(*) FROM JXC_IOCK WHERE OrderType = ?"), {type}).toInt(), 0)
            << "no bill of type " << type;
    EXPECT_GT(db->Scalar(QStringLiteral("SELECT count(*) FROM JXC_IOCK WHERE FlagE = -1")).toInt(), 0) << "no void";
    EXPECT_GT(db->Scalar(QStringLiteral("SELECT count(*) FROM JXC_IOCKCJB WHERE EditFlag = -1")).toInt(), 0);

    // Every (warehouse, goods) with movements has exactly one stock row holding their sum, and no
    // stock row disagrees with its movements (a pair whose movements are all gone holds 0).
    const auto movements = keyed(*db, QStringLiteral("SELECT CKName, CLCode, Sum(Amount*IOType) FROM v_cjkc "
                                                      "GROUP BY CKName, CLCode"));
    const auto stock = keyed(*db, QStringLiteral("SELECT CKName, CLCode, Amount FROM JXC_CKCJB"));
    ASSERT_FALSE(movements.isEmpty());
    int checked = 0;
    for (auto it = stock.cbegin(); it != stock.cend(); ++it) {
        const double expected = movements.value(it.key(), QStringLiteral("0|")).chopped(1).toDouble();
        EXPECT_DOUBLE_EQ(it.value().chopped(1).toDouble(), expected) << it.key().toStdString();
        ++checked;
    }
    for (auto it = movements.cbegin(); it != movements.cend(); ++it)
        EXPECT_TRUE(stock.contains(it.key())) << "no stock row for " << it.key().toStdString();
    EXPECT_EQ(checked, stock.size());

    // The same seed again: the same stock figures and the same goods costs.
    ASSERT_TRUE(second.db()) << "cannot open the second set";
    EXPECT_EQ(keyed(*second.db(), QStringLiteral("SELECT CKName, CLCode, Amount FROM JXC_CKCJB")), stock);
    const QString costs = QStringLiteral("SELECT Code, '', CostPrice FROM Pub_CJB");
    EXPECT_EQ(keyed(*second.db(), costs), keyed(*db, costs));
}

INSTANTIATE_ENGINES(Generator);

} // namespace
