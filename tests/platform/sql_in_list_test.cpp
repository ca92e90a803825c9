// Bound value lists for IN (…): runs of the asked size, marks matching the values, order kept.
#include "platform/db/sql_in_list.h"
#include "testkit/testkit.h"

namespace {

// Gives n distinct texts, C0 up to C(n-1), so a value that is lost, repeated or moved shows up
// when lists are compared; 0 gives an empty list.
QStringList codes(int n)
{
    QStringList out;
    for (int i = 0; i < n; ++i)
        out << QStringLiteral("C%1").arg(i);
    return out;
}

TEST(SqlInList, ValuesGoBoundInRunsOfTheAskedSize)
{
    struct Case {
        int values;
        qsizetype runSize;
        std::vector<int> runs; // values per run
    };
    // A last run takes what is left over: 5 values by 2 come as 2, 2 and 1. No values give no run
    // at all, and a run size of 0 acts as 1.
    const Case cases[] = {
        {0, 500, {}}, {1, 500, {1}}, {500, 500, {500}}, {501, 500, {500, 1}}, {5, 2, {2, 2, 1}}, {2, 0, {1, 1}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.values << " by " << c.runSize);
        const QStringList all = codes(c.values);
        const std::vector<SqlInList> runs = SqlInList::Runs(all, c.runSize);
        // Stops the test on a different count, because the loop below indexes c.runs by the
        // position in runs.
        ASSERT_EQ(runs.size(), c.runs.size());
        QVariantList bound;
        for (size_t i = 0; i < runs.size(); ++i) {
            EXPECT_EQ(runs[i].Values.size(), c.runs[i]);
            EXPECT_EQ(runs[i].Marks, QStringList(c.runs[i], QStringLiteral("?")).join(QLatin1Char(',')));
            // Joining the runs in their order lets one comparison with the source list catch
            // values lost or swapped at a run's edge.
            bound += runs[i].Values;
        }
        QVariantList expected;
        for (const QString &code : all)
            expected << code;
        EXPECT_EQ(bound, expected);
    }
    // A value that looks like SQL stays a value.
    const auto quoted = SqlInList::Runs({QStringLiteral("a') OR 1=1 --")});
    ASSERT_EQ(quoted.size(), 1u);
    EXPECT_EQ(quoted[0].Marks, QStringLiteral("?"));
}

TEST(SqlInList, WholeNumbersKeepOnlyWholeNumbersAsNumbers)
{
    struct Case {
        const char *text;
        QList<qint64> ids;
        // An empty piece does not make this false, but a piece that is not a whole number does.
        bool allWhole;
    };
    // A piece is kept or dropped as a whole: "7) OR (1=1" is not read as 7, and twenty nines do
    // not fit a qint64, so only the 5 after them stays.
    const Case cases[] = {
        {"", {}, true},
        {" 3, 7 ,12", {3, 7, 12}, true},
        {"-1,0", {-1, 0}, true},
        {"3,,7,", {3, 7}, true},
        {"3,7) OR (1=1", {3}, false},
        {"3,'7'", {3}, false},
        {"2.5,4", {4}, false},
        {"99999999999999999999,5", {5}, false},
        {"all", {}, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        // Starts as the opposite of the expected answer, so a call that leaves the flag unwritten
        // fails the check.
        bool all = !c.allWhole;
        const SqlInList list = SqlInList::WholeNumbers(QString::fromLatin1(c.text), &all);
        EXPECT_EQ(all, c.allWhole);
        QVariantList expected;
        for (const qint64 id : c.ids)
            expected << id;
        EXPECT_EQ(list.Values, expected);
        // QVariant equality lets an int equal a qint64 of the same value, so the stored type is
        // checked on its own.
        for (const QVariant &v : list.Values)
            EXPECT_EQ(v.typeId(), QMetaType::LongLong);
        EXPECT_EQ(list.Marks, QStringList(c.ids.size(), QStringLiteral("?")).join(QLatin1Char(',')));
        EXPECT_EQ(list.IsEmpty(), c.ids.isEmpty());
    }
}

// Bound as numbers, the IDs match a number column on both engines, also through a view (where
// SQLite compares without the column's affinity).
class SqlInListEngineTest : public testkit::EngineTest
{
};

TEST_P(SqlInListEngineTest, WholeNumbersMatchNumberColumnsAndViews)
{
    ASSERT_TRUE(db().Execute(QStringLiteral("CREATE TABLE T (ID INTEGER, Name VARCHAR(20))")));
    for (int id = 1; id <= 5; ++id)
        ASSERT_TRUE(db().Execute(QStringLiteral("INSERT INTO T (ID, Name) VALUES (?, ?)"), {id, QStringLiteral("n%1").arg(id)}));
    // ID + 0 is an expression, which has no affinity in SQLite: a bound text '2' would not equal
    // the number 2 here, though it would in T.
    ASSERT_TRUE(db().Execute(QStringLiteral("CREATE VIEW V AS SELECT ID + 0 AS ID, Name FROM T")));
    struct Case {
        const char *text;
        const char *names;
    };
    const Case cases[] = {
        {"2,4", "n2,n4"},
        {"5, 1", "n1,n5"},
        {"2, 4) OR (1=1", "n2"},
        {"9", ""},
    };
    for (const char *source : {"T", "V"}) {
        for (const Case &c : cases) {
            SCOPED_TRACE(std::string(source) + " " + c.text);
            const SqlInList ids = SqlInList::WholeNumbers(QString::fromLatin1(c.text));
            // Marks and Values come from the same list, so the statement has as many marks as
            // bound values. Rows come in ID order, which is why "5, 1" expects n1,n5.
            const auto rs = db().OpenRecordset(
                QStringLiteral("SELECT Name FROM %1 WHERE ID IN (%2) ORDER BY ID").arg(QLatin1String(source), ids.Marks), ids.Values);
            ASSERT_TRUE(rs) << db().LastError().toStdString();
            QStringList names;
            for (; !rs->IsEOF(); rs->MoveNext())
                names << rs->Text(QStringLiteral("Name"));
            EXPECT_EQ(names.join(QLatin1Char(',')), QLatin1String(c.names));
        }
    }
}

// A TEST_P body runs only for the parameters a suite is instantiated with.
INSTANTIATE_ENGINES(SqlInListEngineTest);

} // namespace
