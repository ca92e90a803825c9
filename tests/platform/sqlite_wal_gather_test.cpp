// A commit's log frames are gathered into few writes, and what a commit wrote is in the files the
// moment it returns: a copy of the database and its log taken while the writer is still open
// holds the transaction, with checksums a fresh connection accepts, whatever the transaction did
// (one page, many pages, pages spilled and rewritten before the commit), and a transaction rolled
// back after spilling pages leaves nothing that could later land on another connection's commit.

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

// A connection to a new database at `path` with a log, a cache of a few pages (so a transaction
// of some tens of pages moves pages into the log before its commit) and the table T.
Db withTable(const QString &path)
{
    Db db = open(path);
    if (db && (text(db.get(), "PRAGMA journal_mode=WAL") != QLatin1String("wal")
               || !exec(db.get(), "PRAGMA synchronous=NORMAL; PRAGMA cache_size=8; PRAGMA wal_autocheckpoint=0;"
                                  "CREATE TABLE T (ID INTEGER PRIMARY KEY, Qty INTEGER, Pad BLOB)")))
        db.reset();
    return db;
}

struct Case
{
    const char *name;
    const char *setup;    // committed before
    const char *work;     // runs inside one transaction on a table T(ID, Qty, Pad)
    const char *end;      // COMMIT or ROLLBACK
    const char *other;    // then committed by the second connection
    const char *expected; // count and sum of T afterwards
};

TEST(SqliteWalGather, ACommitIsInTheFilesWhenItReturns)
{
    ASSERT_TRUE(SqliteWalGather::Install());
    const Case cases[] = {
        {"one row, one page", "", "INSERT INTO T (Qty, Pad) VALUES (7, 'x')", "COMMIT", "", "1|7"},
        {"many pages", "", "WITH RECURSIVE S(value) AS (SELECT 1 UNION ALL SELECT value + 1 FROM S WHERE value < 300) "
                        "INSERT INTO T (Qty, Pad) SELECT value, randomblob(900) FROM S", "COMMIT", "", "300|45150"},
        // A cache of a few pages spills the transaction's pages into the log before the commit;
        // the update writes spilled pages again in place, and the commit recomputes the checksums
        // of the frames after them.
        {"spilled and rewritten", "", "WITH RECURSIVE S(value) AS (SELECT 1 UNION ALL SELECT value + 1 FROM S WHERE value < 400) "
                                  "INSERT INTO T (Qty, Pad) SELECT value, randomblob(900) FROM S;"
                                  "UPDATE T SET Qty = Qty * 2;"
                                  "UPDATE T SET Pad = randomblob(800) WHERE ID % 3 = 0",
         "COMMIT", "", "400|160400"},
        // The rolled-back transaction's spilled frames (appended to a log that holds frames, so it
        // does not start over) must never reach the log once another connection has written its
        // commit at the same offsets.
        {"spilled, rolled back, then another connection commits",
         "WITH RECURSIVE S(value) AS (SELECT 1 UNION ALL SELECT value + 1 FROM S WHERE value < 400) "
         "INSERT INTO T (Qty, Pad) SELECT value, randomblob(900) FROM S",
         "UPDATE T SET Qty = Qty + 1 WHERE ID <= 80", "ROLLBACK",
         "INSERT INTO T (Qty, Pad) VALUES (5, randomblob(3000))", "401|80205"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir dir;
        ASSERT_TRUE(dir.isValid());
        const QString path = dir.filePath(QStringLiteral("a.db"));
        Db writer = withTable(path);
        ASSERT_TRUE(writer);
        ASSERT_TRUE(exec(writer.get(), c.setup));
        Db reader = open(path);
        ASSERT_TRUE(reader);
        // The second connection has read the files before the transaction, as a workstation has.
        EXPECT_FALSE(text(reader.get(), "SELECT count(*) FROM T").isEmpty());

        ASSERT_TRUE(exec(writer.get(), "BEGIN IMMEDIATE"));
        ASSERT_TRUE(exec(writer.get(), c.work));
        ASSERT_TRUE(exec(writer.get(), c.end));
        ASSERT_TRUE(exec(reader.get(), c.other));
        // The writer reads what the other connection committed.
        EXPECT_EQ(text(writer.get(), "SELECT count(*) || '|' || total(Qty) FROM T").replace(QStringLiteral(".0"), QString()),
                  QLatin1String(c.expected));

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

// A transaction that moved pages into the log and rolled back, on a log that cannot start over
// (a third connection still reads it), leaves frames that the next writer's commit takes the place
// of; they must be gone before the first connection touches the log again.
TEST(SqliteWalGather, ARolledBackTransactionsFramesNeverLandOnAnotherCommit)
{
    ASSERT_TRUE(SqliteWalGather::Install());
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("a.db"));
    Db a = withTable(path);
    ASSERT_TRUE(a);
    ASSERT_TRUE(exec(a.get(), "WITH RECURSIVE S(value) AS (SELECT 1 UNION ALL SELECT value + 1 FROM S WHERE value < 400) "
                              "INSERT INTO T (Qty, Pad) SELECT value, randomblob(900) FROM S"));
    Db b = open(path);
    Db c = open(path);
    ASSERT_TRUE(b && c);
    // C keeps reading, so the log keeps its frames; A copies them into the file, so it reads the
    // file alone and its rollback reads nothing back from the log.
    ASSERT_TRUE(exec(c.get(), "BEGIN"));
    EXPECT_EQ(text(c.get(), "SELECT count(*) FROM T"), QStringLiteral("400"));
    ASSERT_TRUE(exec(a.get(), "PRAGMA wal_checkpoint(PASSIVE)"));
    ASSERT_TRUE(exec(a.get(), "BEGIN IMMEDIATE; UPDATE T SET Qty = Qty + 1 WHERE ID <= 80; ROLLBACK"));
    ASSERT_TRUE(exec(b.get(), "INSERT INTO T (Qty, Pad) VALUES (5, randomblob(3000))"));
    ASSERT_TRUE(exec(c.get(), "COMMIT"));
    for (sqlite3 *db : {a.get(), b.get(), c.get()}) {
        EXPECT_EQ(text(db, "SELECT count(*) || '|' || total(Qty) FROM T"), QStringLiteral("401|80205.0"));
        EXPECT_EQ(text(db, "PRAGMA integrity_check"), QStringLiteral("ok"));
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
