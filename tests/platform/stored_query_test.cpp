// The SQLite connection that runs stored SQL texts refuses every function and table that takes or
// hands out pointers, reaches the file system or reads raw pages, wherever in the statement it
// stands and however it is spelled, also where this build of the engine lacks it (a stand-in of
// that name is registered, so the refusal comes from the name and not from its absence).

#include "platform/db/stored_query.h"

#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <memory>

namespace {

using Handle = std::unique_ptr<sqlite3, decltype(&sqlite3_close)>;

int gStandInCalls = 0;

void standIn(sqlite3_context *context, int, sqlite3_value **)
{
    ++gStandInCalls;
    sqlite3_result_int(context, 1);
}

class StoredQuerySqlite : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(mDir.isValid());
        const QByteArray path = mDir.filePath(QStringLiteral("set.sys")).toUtf8();
        {
            sqlite3 *h = nullptr;
            ASSERT_EQ(sqlite3_open(path.constData(), &h), SQLITE_OK);
            const Handle owned(h, &sqlite3_close);
            // Tables of the names of modules this build may lack, and a full-text table.
            ASSERT_EQ(sqlite3_exec(h,
                                   "CREATE TABLE zipfile (name TEXT); CREATE TABLE fsdir (name TEXT);"
                                   " CREATE TABLE carray (value INTEGER); CREATE TABLE Goods (Name TEXT);"
                                   " CREATE VIRTUAL TABLE ft USING fts3(body); INSERT INTO ft VALUES ('螺丝 screw');",
                                   nullptr, nullptr, nullptr),
                      SQLITE_OK)
                << sqlite3_errmsg(h);
        }
        sqlite3 *h = nullptr;
        ASSERT_EQ(sqlite3_open_v2(path.constData(), &h, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
        mDb.reset(h);
        ASSERT_TRUE(StoredQuery::LimitSqlite(h, &mDenied));
        // The functions of the list that this build does not have, as stand-ins.
        for (const char *name : {"readfile", "writefile", "edit", "lsmode"}) {
            sqlite3_stmt *probe = nullptr;
            sqlite3_prepare_v2(h, (QByteArray("SELECT ") + name + "(1)").constData(), -1, &probe, nullptr);
            sqlite3_finalize(probe);
            if (!QByteArray(sqlite3_errmsg(h)).startsWith("no such function"))
                continue;
            ASSERT_EQ(sqlite3_create_function(h, name, -1, SQLITE_UTF8, nullptr, standIn, nullptr, nullptr), SQLITE_OK);
        }
    }

    QString check(const QString &sql)
    {
        QString statement;
        return StoredQuery::CheckSqlite(mDb.get(), sql, &mDenied, &statement);
    }

    QTemporaryDir mDir;
    Handle mDb{nullptr, &sqlite3_close};
    QString mDenied;
};

TEST_F(StoredQuerySqlite, RefusesCallsThatReachPointersFilesOrPages)
{
    const struct {
        const char *sql;
        const char *named; // what the refusal names
    } cases[] = {
        {"SELECT fts3_tokenizer('simple', x'4141414141414141')", "fts3_tokenizer"},
        {"SELECT hex(fts3_tokenizer('simple')) AS p", "fts3_tokenizer"},
        {"SELECT FTS3_Tokenizer('porter')", "fts3_tokenizer"},
        {"WITH t AS (SELECT fts3_tokenizer('simple') AS p) SELECT p FROM t", "fts3_tokenizer"},
        {"SELECT Name FROM Goods WHERE Name = (SELECT fts3_tokenizer('simple'))", "fts3_tokenizer"},
        {"SELECT load_extension('/tmp/probe.so')", "load_extension"},
        {"SELECT fts5(NULL)", "fts5"},
        {"SELECT matchinfo(ft) FROM ft WHERE ft MATCH 'screw'", "matchinfo"},
        {"SELECT offsets(ft) FROM ft WHERE ft MATCH 'screw'", "offsets"},
        {"SELECT snippet(ft) FROM ft WHERE ft MATCH 'screw'", "snippet"},
        {"SELECT optimize(ft) FROM ft LIMIT 1", "optimize"},
        {"SELECT rtreenode(2, x'000100000000000000010000000000000000')", "rtreenode"},
        {"SELECT rtreedepth(x'0001')", "rtreedepth"},
        {"SELECT readfile('/etc/passwd') AS Name", "readfile"},
        {"SELECT * FROM (SELECT writefile('/tmp/probe', 'x') AS w)", "writefile"},
        {"SELECT edit('x', 'sh -c id')", "edit"},
        {"SELECT lsmode(1)", "lsmode"},
        {"SELECT name FROM zipfile", "zipfile"},
        {"SELECT name FROM FSDIR", "fsdir"},
        {"SELECT value FROM carray", "carray"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.sql);
        const QString result = check(QString::fromUtf8(c.sql));
        EXPECT_TRUE(result.startsWith(StoredQuery::Refused({}))) << result.toStdString();
        EXPECT_TRUE(result.contains(QString::fromUtf8(c.named))) << result.toStdString();
    }
    EXPECT_EQ(gStandInCalls, 0);

    // Every name of the list is refused as a call, or as a table read.
    for (const QString &name : StoredQuery::ForbiddenSqliteNames()) {
        SCOPED_TRACE(name.toStdString());
        const bool function = !StoredQuery::ForbiddenSqliteFunction(name).isEmpty();
        if (function)
            EXPECT_TRUE(StoredQuery::ForbiddenSqliteFunction(name.toUpper()).contains(name));
        QString result = check(function ? QStringLiteral("SELECT %1(1)").arg(name) : QStringLiteral("SELECT * FROM %1").arg(name));
        if (result.contains(QStringLiteral("wrong number of arguments")))
            result = check(QStringLiteral("SELECT %1(1, 2)").arg(name));
        // A module this build lacks and the test could not stand in for is not known at all.
        if (!result.contains(QStringLiteral("no such")))
            EXPECT_TRUE(result.startsWith(StoredQuery::Refused({})) && result.contains(name)) << result.toStdString();
    }

    // Ordinary functions, and the full-text table read plainly, still run.
    for (const char *sql : {"SELECT abs(-1), lower('A'), round(2.5), json_extract('{\"a\":1}', '$.a'), hex(randomblob(4))",
                            "SELECT body FROM ft WHERE ft MATCH 'screw'"}) {
        SCOPED_TRACE(sql);
        EXPECT_EQ(check(QString::fromUtf8(sql)), QString());
    }
}

} // namespace
