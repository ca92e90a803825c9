// The account-set generator, run small on each engine: after its mix of saves, edits, deletes and
// voids every stock row is the sum of its movements, and the same seed makes the same set.

#include "bills/form/generated_set.h"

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

using testkit::GeneratedSet;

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
    first.start(QStringLiteral("7"), kSize);
    second.start(QStringLiteral("7"), kSize);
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
