// Bound value lists for IN (…): runs of the asked size, marks matching the values, order kept.
#include "platform/db/sql_in_list.h"
#include "testkit/testkit.h"

namespace {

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
    const Case cases[] = {
        {0, 500, {}}, {1, 500, {1}}, {500, 500, {500}}, {501, 500, {500, 1}}, {5, 2, {2, 2, 1}}, {2, 0, {1, 1}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.values << " by " << c.runSize);
        const QStringList all = codes(c.values);
        const std::vector<SqlInList> runs = SqlInList::Runs(all, c.runSize);
        ASSERT_EQ(runs.size(), c.runs.size());
        QVariantList bound;
        for (size_t i = 0; i < runs.size(); ++i) {
            EXPECT_EQ(runs[i].Values.size(), c.runs[i]);
            EXPECT_EQ(runs[i].Marks, QStringList(c.runs[i], QStringLiteral("?")).join(QLatin1Char(',')));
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

} // namespace
