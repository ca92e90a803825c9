// The table groups of data clearing, read from their list text.

#include "admin/table_groups.h"

#include <gtest/gtest.h>

namespace {

// The groups as "key=name:func" texts, in order.
QStringList shown(const vb::OrderedDict<clsCalcParm> &groups)
{
    QStringList out;
    for (const auto &entry : groups)
        out << entry.key + u'=' + entry.value.name + u':' + entry.value.Func;
    return out;
}

TEST(TableGroups, Parse)
{
    const struct
    {
        const char *list;
        QStringList expected;
    } cases[] = {
        {"A:t1|t2;B:t3;", {"K0=A:t1|t2", "K1=B:t3"}},
        {"A:t1|t2;B:t3", {"K0=A:t1|t2"}}, // the text after the last ";" is not a group
        {"", {}},
        {";", {"K0=:"}},
        {"A:t1", {}},
        {"t1|t2;", {"K0=:t1|t2"}},          // no ":": empty name, the whole piece as list
        {"A:x:y;", {"K0=A:x:y"}},           // the first ":" divides
        {"单据:Bill|BillDetail;库存:;", {"K0=单据:Bill|BillDetail", "K1=库存:"}},
        {"A:t1;;B:t2;", {"K0=A:t1", "K1=:", "K2=B:t2"}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(shown(ParseTableGroups(QString::fromUtf8(c.list))), c.expected) << c.list;
}

TEST(TableGroups, ItemsByKey)
{
    const auto groups = ParseTableGroups(QStringLiteral("A:t1|t2;B:t3;"));
    ASSERT_NE(groups.Item(QStringLiteral("K1")), nullptr);
    EXPECT_EQ(groups.Item(QStringLiteral("K1"))->name, QStringLiteral("B"));
    EXPECT_EQ(groups.Item(QStringLiteral("K2")), nullptr);
}

TEST(TableGroups, TableNames)
{
    const struct
    {
        const char *func;
        QStringList expected;
    } cases[] = {
        {"t1|t2", {"t1", "t2"}},
        {"t1||t2|", {"t1", "t2"}},
        {"|", {}},
        {"", {}},
        {"t1|t1", {"t1", "t1"}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(GroupTableNames(QString::fromUtf8(c.func)), c.expected) << c.func;
}

} // namespace
