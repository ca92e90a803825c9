// Database list entries and the keyed list that holds them.

#include "admin/db_lists.h"
#include "platform/db/dbtool.h"
#include "testkit/vb_errors.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Checks how an entry derives its file name and holds its database connection, and how clsDbLists
// finds entries by position or by key. Entries are shared pointers built by a small helper; the
// list keys each one by its ID followed by K. Errors are compared as VB error numbers, 5 for a bad
// position or key and 457 for a duplicate key.
std::shared_ptr<clsDbList> entry(int id, const QString &name = {})
{
    auto e = std::make_shared<clsDbList>();
    e->ID = id;
    e->name = name;
    return e;
}

TEST(DbListTest, FileName)
{
    struct Case {
        const char *province;
        const char *name;
        const char *expected;
    };
    // The result is the province, a slash, and the last path part with its final extension
    // replaced by .cfg. Both slash kinds end a folder, only the last dot counts (a.b.c gives
    // a.b.cfg), and an empty province still leaves the leading slash.
    const Case cases[] = {
        {"/data/gd", "/srv/lists/price.mdb", "/data/gd/price.cfg"},
        {"gd", "a.b.c", "gd/a.b.cfg"},
        {"", "list.mdb", "/list.cfg"},
        {"gd", "C:\\lists\\old.mdb", "gd/old.cfg"},
        {"gd", "plain", "gd/plain.cfg"},
    };
    for (const Case &c : cases) {
        clsDbList e;
        e.Province = QString::fromUtf8(c.province);
        e.name = QString::fromUtf8(c.name);
        EXPECT_EQ(e.FileName(), QString::fromUtf8(c.expected)) << c.name;
    }
}

TEST(DbListTest, ConnectionIsMadeOnceOnFirstRead)
{
    QTemporaryDir dir;
    clsDbList missing;
    missing.Connect = dir.filePath(QStringLiteral("none.mdb"));
    // The first read makes the connection and tries to open it. A failed open must still give a
    // usable pointer, and the second read must return that same object.
    DbTool *db = missing.DbTool();
    ASSERT_NE(db, nullptr);
    EXPECT_FALSE(db->IsOpen()); // held although the open failed
    EXPECT_EQ(missing.DbTool(), db);

    {
        // Creates the database file; the block ends this connection before the entry opens its
        // own.
        DbTool make;
        make.Source = dir.filePath(QStringLiteral("list.mdb"));
        make.CreateIfMissing = true;
        ASSERT_TRUE(make.Open());
    }
    clsDbList present;
    present.Connect = dir.filePath(QStringLiteral("list.mdb"));
    ASSERT_TRUE(present.DbTool()->IsOpen());
    EXPECT_EQ(present.DbTool()->Source, present.Connect);

    auto replacement = std::make_unique<DbTool>();
    // The raw pointer is taken before the move, since the unique_ptr is empty afterwards.
    DbTool *raw = replacement.get();
    present.SetDbTool(std::move(replacement));
    EXPECT_EQ(present.DbTool(), raw);
}

TEST(DbListsTest, PositionsAndKeys)
{
    clsDbLists list;
    // ID 12 goes in first so that position and key disagree: IDs 101 to 112 take positions 2 to
    // 13, which puts 101 + (12 - 2) = 111 at position 12.
    list.Add(entry(12, QStringLiteral("twelve")));
    for (int id = 101; id <= 112; ++id)
        list.Add(entry(id));
    EXPECT_EQ(list.Count(), 13);
    EXPECT_EQ(list.Item(12)->ID, 111);             // the twelfth entry
    EXPECT_EQ(list.Item(QStringLiteral("12K"))->ID, 12); // the entry with ID 12
    EXPECT_EQ(list.Item(QStringLiteral("12k"))->ID, 12);
    // A string is looked up as a key, never converted to a position, so 12 without the K fails.
    // Positions run from 1 to 13, and 0 and 14 are the nearest misses.
    EXPECT_EQ(VbErrorNumber([&] { list.Item(QStringLiteral("12")); }), 5);
    EXPECT_EQ(VbErrorNumber([&] { list.Item(14); }), 5);
    EXPECT_EQ(VbErrorNumber([&] { list.Item(0); }), 5);

    // A refused duplicate must leave both the count and the first entry's name as they were.
    EXPECT_EQ(VbErrorNumber([&] { list.Add(entry(12, QStringLiteral("again"))); }), 457);
    EXPECT_EQ(list.Count(), 13);
    EXPECT_EQ(list.Item(1)->name, QStringLiteral("twelve"));

    // Removal closes the gap, so the next entry moves to position 1. Two of 13 entries go, leaving
    // 102 to 112, which is 11.
    list.Remove(QStringLiteral("12K"));
    EXPECT_EQ(list.Item(1)->ID, 101);
    list.Remove(1);
    EXPECT_EQ(list.Item(1)->ID, 102);
    EXPECT_EQ(VbErrorNumber([&] { list.Remove(QStringLiteral("999K")); }), 5);
    QList<int> order;
    for (const auto &e : list)
        order.append(e.value->ID);
    EXPECT_EQ(order.first(), 102);
    EXPECT_EQ(order.size(), 11);
    list.Clear();
    EXPECT_EQ(list.Count(), 0);
}

TEST(DbListsTest, CloneSharesEntries)
{
    clsDbLists list;
    list.Add(entry(1, QStringLiteral("one")));
    list.Add(entry(2, QStringLiteral("two")));
    // The clone has its own membership but points to the same entries: removing from it leaves the
    // source at 2, while a rename through it shows in both.
    clsDbLists copy = list.Clone();
    copy.Remove(QStringLiteral("1K"));
    EXPECT_EQ(list.Count(), 2);
    EXPECT_EQ(copy.Count(), 1);
    copy.Item(QStringLiteral("2K"))->name = QStringLiteral("zwei");
    EXPECT_EQ(list.Item(2)->name, QStringLiteral("zwei"));
}

} // namespace
