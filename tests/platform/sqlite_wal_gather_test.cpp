// A commit's log frames are gathered into few writes, and what a commit wrote is in the files the
// moment it returns: a copy of the database and its log taken while the writer is still open
// holds the transaction, with checksums a fresh connection accepts, whatever the transaction did
// (one page, many pages, pages spilled and rewritten before the commit).

#include "platform/db/sqlite_wal_gather.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <functional>
#include <memory>

namespace {

using Db = std::unique_ptr<sqlite3, decltype(&sqlite3_close)>;

Db open(const QString &path)
{
    sqlite3 *h = nullptr;
    const int rc = sqlite3_open_v2(path.toUtf8().constData(), &h, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    Db db(h, &sqlite3_close);
    if (rc != SQLITE_OK)
        ADD_FAILURE() << "cannot open " << path.toStdString() << ": " << sqlite3_errmsg(h);
    return db;
}

bool exec(sqlite3 *db, const char *sql)
{
    char *error = nullptr;
    const int rc = sqlite3_exec(db, sql, nullptr, nullptr, &error);
    if (rc != SQLITE_OK)
        ADD_FAILURE() << sql << ": " << (error ? error : "") << " (" << rc << ")";
    sqlite3_free(error);
    return rc == SQLITE_OK;
}

QString text(sqlite3 *db, const char *sql)
{
    sqlite3_stmt *s = nullptr;
    QString out;
    if (sqlite3_prepare_v2(db, sql, -1, &s, nullptr) == SQLITE_OK && sqlite3_step(s) == SQLITE_ROW)
        out = QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(s, 0)));
    else
        ADD_FAILURE() << sql << ": " << sqlite3_errmsg(db);
    sqlite3_finalize(s);
    return out;
}

struct Case
{
    const char *name;
    const char *work;     // runs inside one transaction on a table T(ID, Qty, Pad)
    const char *expected; // count and sum of T afterwards
};

TEST(SqliteWalGather, ACommitIsInTheFilesWhenItReturns)
{
    ASSERT_TRUE(SqliteWalGather::Install());
    const Case cases[] = {
        {"one row, one page", "INSERT INTO T (Qty, Pad) VALUES (7, 'x')", "1|7"},
        {"many pages", "WITH RECURSIVE S(value) AS (SELECT 1 UNION ALL SELECT value + 1 FROM S WHERE value < 300) "
                        "INSERT INTO T (Qty, Pad) SELECT value, randomblob(900) FROM S", "300|45150"},
        // A cache of a few pages spills the transaction's pages into the log before the commit;
        // the update writes spilled pages again in place, and the commit recomputes the checksums
        // of the frames after them.
        {"spilled and rewritten", "WITH RECURSIVE S(value) AS (SELECT 1 UNION ALL SELECT value + 1 FROM S WHERE value < 400) "
                                  "INSERT INTO T (Qty, Pad) SELECT value, randomblob(900) FROM S;"
                                  "UPDATE T SET Qty = Qty * 2;"
                                  "UPDATE T SET Pad = randomblob(800) WHERE ID % 3 = 0",
         "400|160400"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir dir;
        ASSERT_TRUE(dir.isValid());
        const QString path = dir.filePath(QStringLiteral("a.db"));
        Db writer = open(path);
        ASSERT_TRUE(writer);
        ASSERT_EQ(text(writer.get(), "PRAGMA journal_mode=WAL"), QStringLiteral("wal"));
        ASSERT_TRUE(exec(writer.get(), "PRAGMA synchronous=NORMAL; PRAGMA cache_size=8; PRAGMA wal_autocheckpoint=0;"
                                       "CREATE TABLE T (ID INTEGER PRIMARY KEY, Qty INTEGER, Pad BLOB)"));
        Db reader = open(path);
        ASSERT_TRUE(reader);
        ASSERT_EQ(text(reader.get(), "SELECT count(*) FROM T"), QStringLiteral("0"));

        ASSERT_TRUE(exec(writer.get(), "BEGIN IMMEDIATE"));
        ASSERT_TRUE(exec(writer.get(), c.work));
        ASSERT_TRUE(exec(writer.get(), "COMMIT"));

        // Another connection of the same files sees the commit.
        EXPECT_EQ(text(reader.get(), "SELECT count(*) || '|' || total(Qty) FROM T").replace(QStringLiteral(".0"), QString()),
                  QLatin1String(c.expected));
        // So does a copy taken now, as after a crash: a fresh connection rebuilds the commit from
        // the log alone, accepting only frames whose checksums hold.
        const QString copy = dir.filePath(QStringLiteral("copy.db"));
        ASSERT_TRUE(QFile::copy(path, copy));
        ASSERT_TRUE(QFile::copy(path + QStringLiteral("-wal"), copy + QStringLiteral("-wal")));
        Db again = open(copy);
        ASSERT_TRUE(again);
        EXPECT_EQ(text(again.get(), "SELECT count(*) || '|' || total(Qty) FROM T").replace(QStringLiteral(".0"), QString()),
                  QLatin1String(c.expected));
        EXPECT_EQ(text(again.get(), "PRAGMA integrity_check"), QStringLiteral("ok"));
    }
}

TEST(SqliteWalGather, AManyPageCommitIsAFewWrites)
{
    ASSERT_TRUE(SqliteWalGather::Install());
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    Db db = open(dir.filePath(QStringLiteral("a.db")));
    ASSERT_TRUE(db);
    ASSERT_TRUE(exec(db.get(), "PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL;"
                               "CREATE TABLE T (ID INTEGER PRIMARY KEY, Pad BLOB); CREATE INDEX ix_T ON T (Pad)"));
    ASSERT_TRUE(exec(db.get(), "WITH RECURSIVE S(value) AS (SELECT 1 UNION ALL SELECT value + 1 FROM S WHERE value < 100) "
                               "INSERT INTO T (Pad) SELECT randomblob(500) FROM S"));
    // About 30 pages of 4 KiB: 60 writes one page at a time, two when gathered (a write holds
    // up to 128 KiB).
    const std::uint64_t before = SqliteWalGather::LogWrites();
    ASSERT_TRUE(exec(db.get(), "UPDATE T SET Pad = randomblob(500)"));
    const std::uint64_t writes = SqliteWalGather::LogWrites() - before;
    EXPECT_GE(writes, 1u);
    EXPECT_LE(writes, 3u);
}

} // namespace
