// What a read costs the database: a read-only read reaches a server in one round trip once its
// values are typed (two the first time), a stored query on a server likewise, and a stored query on
// a file is prepared once for its check and its read. The round trips are counted as libpq sends
// them, the preparations as the file engine plans them. What the read-only transaction guards stays:
// no write goes through, the stored query's timeouts and read-only setting hold, a statement that
// gives no rows does not run, and a failed read leaves a running transaction usable.

#include "platform/db/recordset.h"
#include "platform/db/stored_query.h"
#include "platform/db/unprepared.h"
#include "testkit/testkit.h"

#include <QByteArray>
#include <QList>
#include <QScopeGuard>

#include <cstdio>
#include <functional>
#include <libpq-fe.h>
#include <memory>
#include <sqlite3.h>

namespace {

class ReadRoundTrips : public testkit::EngineTest
{
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        ASSERT_TRUE(db().Execute(QStringLiteral("CREATE TABLE R1 (ID INTEGER NOT NULL PRIMARY KEY, Name VARCHAR(20), Qty DOUBLE PRECISION)")))
            << db().LastError().toStdString();
        for (int i = 1; i <= 5; ++i)
            ASSERT_TRUE(db().Execute(QStringLiteral("INSERT INTO R1 (ID, Name, Qty) VALUES (?, ?, ?)"),
                                     {i, QStringLiteral("N%1").arg(i), i * 1.5}));
    }

    // The round trips `call` makes on the server connection `conn`, as libpq sends them: every
    // synchronisation point of the protocol for prepared statements, and every plain query, ends one.
    static int roundTrips(PGconn *conn, const std::function<void()> &call)
    {
        const std::unique_ptr<FILE, decltype(&std::fclose)> trace(std::tmpfile(), &std::fclose);
        if (!trace || !conn) {
            ADD_FAILURE() << "no trace";
            return -1;
        }
        PQtrace(conn, trace.get());
        PQsetTraceFlags(conn, PQTRACE_SUPPRESS_TIMESTAMPS);
        call();
        PQuntrace(conn);
        std::rewind(trace.get());
        int trips = 0;
        char line[4096];
        while (std::fgets(line, sizeof line, trace.get())) {
            const QList<QByteArray> fields = QByteArray(line).trimmed().split('\t');
            if (fields.size() >= 3 && fields.at(0) == "F" && (fields.at(2) == "Sync" || fields.at(2) == "Query"))
                ++trips;
        }
        return trips;
    }
    PGconn *serverConnection() { return static_cast<PGconn *>(DbUnprepared::PgHandle(db())); }

    // A transaction that has given row `id` the name `name`; null (the test failed) when not.
    std::unique_ptr<Transaction> writing(const QString &name, int id)
    {
        auto trans = std::make_unique<Transaction>(db());
        if (!trans->IsActive() || !db().Execute(QStringLiteral("UPDATE R1 SET Name = ? WHERE ID = ?"), {name, id})) {
            ADD_FAILURE() << db().LastError().toStdString();
            return nullptr;
        }
        return trans;
    }

    QList<int> ids(const std::unique_ptr<Recordset> &rs)
    {
        QList<int> out;
        if (!rs)
            return out;
        for (rs->MoveFirst(); !rs->IsEOF(); rs->MoveNext())
            out << int(rs->Number(QStringLiteral("ID")));
        return out;
    }

    // After a failed read the connection reads on, and `trans` (when there is one, from writing()
    // with "T" for row 5) goes on: it is not doomed, commits, and its write is stored.
    void goesOn(Transaction *trans)
    {
        const auto after = db().OpenReadOnly(QStringLiteral("SELECT ID FROM R1 WHERE ID = ?"), {5});
        ASSERT_TRUE(after) << db().LastError().toStdString();
        EXPECT_EQ(ids(after), QList<int>{5});
        if (trans) {
            EXPECT_FALSE(db().IsDoomed());
            EXPECT_TRUE(trans->Commit()) << db().LastError().toStdString();
            EXPECT_EQ(db().Scalar(QStringLiteral("SELECT Name FROM R1 WHERE ID = ?"), {5}).toString(), QStringLiteral("T"));
        }
    }
};

// Each way a read-only read runs on a server, its first time and again, outside a transaction and
// inside one: its rows, and the round trips it took.
TEST_P(ReadRoundTrips, AReadOnlyReadReachesTheServerOnceItsValuesAreTyped)
{
    if (engine() != testkit::PostgreSQL)
        GTEST_SKIP() << "round trips are a server's";
    // The table's layout is learnt once per connection, in round trips of its own.
    ASSERT_TRUE(db().OpenReadOnly(QStringLiteral("SELECT ID FROM R1 WHERE ID = 0")));
    const struct
    {
        const char *what;
        const char *sql;
        QVariantList values;
        QList<int> rows;
    } cases[] = {
        {"kept, with values", "SELECT ID, Name FROM R1 WHERE ID >= ? AND Qty < ? ORDER BY ID", {2, 6.5}, {2, 3, 4}},
        {"without values", "SELECT ID FROM R1 WHERE ID > 3 ORDER BY ID", {}, {4, 5}},
        {"every column, with values", "SELECT * FROM R1 WHERE ID <= ? ORDER BY ID", {2}, {1, 2}},
        {"a whole number for a number of any kind", "SELECT ID FROM R1 WHERE Qty = ? ORDER BY ID", {3}, {2}},
    };
    for (const bool inTransaction : {false, true}) {
        for (const auto &c : cases) {
            SCOPED_TRACE(std::string(c.what) + (inTransaction ? ", in a transaction" : ""));
            const auto trans = inTransaction ? writing(QStringLiteral("改"), 1) : nullptr;
            if (inTransaction)
                ASSERT_TRUE(trans);
            // New texts outside a transaction; those inside one were typed there already.
            const int first = c.values.isEmpty() || inTransaction ? 1 : 2;
            for (const int expected : {first, 1}) {
                std::unique_ptr<Recordset> rs;
                EXPECT_EQ(roundTrips(serverConnection(), [&] { rs = db().OpenReadOnly(QString::fromUtf8(c.sql), c.values); }),
                          expected);
                ASSERT_TRUE(rs) << db().LastError().toStdString();
                EXPECT_EQ(ids(rs), c.rows);
            }
            if (trans) {
                // The transaction goes on: what it wrote is seen, and it commits.
                EXPECT_EQ(db().Scalar(QStringLiteral("SELECT Name FROM R1 WHERE ID = ?"), {1}).toString(), QStringLiteral("改"));
                EXPECT_TRUE(trans->Commit()) << db().LastError().toStdString();
            }
        }
    }
}

// A read-only read refuses to write on both engines, outside a transaction and inside one, and a
// read that fails inside a transaction leaves it usable: its own writes stay and it commits.
TEST_P(ReadRoundTrips, AReadOnlyReadNeverWritesAndAFailedOneLeavesTheTransactionUsable)
{
    const struct
    {
        const char *what;
        const char *sql;
        QVariantList values;
    } failing[] = {
        {"a write with values", "UPDATE R1 SET Qty = ? WHERE ID = ? RETURNING ID", {99, 1}},
        {"a write without values", "DELETE FROM R1 WHERE ID = 2 RETURNING ID", {}},
        {"a missing table", "SELECT ID FROM R9 WHERE ID = ?", {1}},
        {"a missing column", "SELECT * FROM R1 WHERE Missing = ?", {1}},
    };
    for (const bool inTransaction : {false, true}) {
        for (const auto &c : failing) {
            SCOPED_TRACE(std::string(c.what) + (inTransaction ? ", in a transaction" : ""));
            const auto trans = inTransaction ? writing(QStringLiteral("T"), 5) : nullptr;
            if (inTransaction)
                ASSERT_TRUE(trans);
            // Twice: the second time its text is known.
            for (int run = 0; run < 2; ++run) {
                EXPECT_FALSE(db().OpenReadOnly(QString::fromUtf8(c.sql), c.values));
                EXPECT_FALSE(db().LastError().isEmpty());
            }
            goesOn(trans.get());
            EXPECT_EQ(db().Scalar(QStringLiteral("SELECT count(*) FROM R1 WHERE Qty = ?"), {99}).toInt(), 0);
            EXPECT_EQ(db().Scalar(QStringLiteral("SELECT count(*) FROM R1")).toInt(), 5);
        }
    }
}

// A read whose values the server types otherwise than when the text was last read (another
// workstation changed the column it is compared with) is read again as the server types them now;
// inside a transaction, the transaction goes on: its own write stays and it commits.
TEST_P(ReadRoundTrips, AReadWhoseValuesTheServerNowTypesOtherwiseLeavesTheTransactionUsable)
{
    if (engine() != testkit::PostgreSQL)
        GTEST_SKIP() << "the server's typing of values";
    const QString sql = QStringLiteral("SELECT * FROM R1 WHERE Qty = ? ORDER BY ID");
    const auto other = testkit::ConnectAgain(db());
    ASSERT_TRUE(other);
    // Each change makes the server type the value otherwise than the read before it learnt.
    for (const bool inTransaction : {false, true}) {
        for (const char *type : {"NUMERIC(12, 2)", "DOUBLE PRECISION"}) {
            SCOPED_TRACE(std::string(type) + (inTransaction ? ", in a transaction" : ""));
            // Read once, outside a transaction: the server's typing of the value is learnt.
            EXPECT_EQ(ids(db().OpenReadOnly(sql, {3})), QList<int>{2}) << db().LastError().toStdString();
            ASSERT_TRUE(other->Execute(QStringLiteral("ALTER TABLE R1 ALTER COLUMN Qty TYPE %1").arg(QLatin1String(type))))
                << other->LastError().toStdString();
            const auto trans = inTransaction ? writing(QStringLiteral("改"), 5) : nullptr;
            if (inTransaction)
                ASSERT_TRUE(trans);
            const auto rs = db().OpenReadOnly(sql, {3});
            ASSERT_TRUE(rs) << db().LastError().toStdString();
            EXPECT_EQ(ids(rs), QList<int>{2});
            if (!trans)
                continue;
            // The transaction goes on and what it wrote is committed.
            EXPECT_FALSE(db().IsDoomed());
            EXPECT_TRUE(db().Execute(QStringLiteral("UPDATE R1 SET Name = ? WHERE ID = ?"), {QStringLiteral("再改"), 4}))
                << db().LastError().toStdString();
            EXPECT_TRUE(trans->Commit()) << db().LastError().toStdString();
            EXPECT_EQ(testkit::FirstRowText(*other, QStringLiteral("SELECT Name FROM R1 WHERE ID IN (4, 5) ORDER BY ID")),
                      QStringLiteral("再改"));
            EXPECT_EQ(testkit::FirstRowText(*other, QStringLiteral("SELECT Name FROM R1 WHERE ID = 5")), QStringLiteral("改"));
            ASSERT_TRUE(other->Execute(QStringLiteral("UPDATE R1 SET Name = 'N' || CAST(ID AS TEXT)")));
        }
    }
}

// A stored query on a server: begun and prepared in one round trip and run in another its first
// time, then all in one; the timeouts and the read-only setting hold either way, and a statement
// that gives no rows never runs, not even once its text has been seen.
TEST_P(ReadRoundTrips, AStoredQueryOnAServerTakesOneRoundTripOnceDescribed)
{
    if (engine() != testkit::PostgreSQL)
        GTEST_SKIP() << "round trips are a server's";
    PGconn *conn = serverConnection();
    StoredQuery::Described described;
    const auto run = [&](const QString &sql, const QVariantList &values, QList<QStringList> *rows, QString *error) {
        QVector<Recordset::FieldInfo> fields;
        return roundTrips(conn, [&] {
            if (!StoredQuery::RunPostgres(conn, sql, values, fields,
                                          [&](QVector<QVariant> &cells) {
                                              QStringList row;
                                              for (const QVariant &v : cells)
                                                  row << v.toString();
                                              rows->append(row);
                                          },
                                          error, described))
                rows->append(QStringList{QStringLiteral("failed")});
        });
    };
    const QString settings = QStringLiteral("SELECT current_setting('statement_timeout') AS s, current_setting('lock_timeout') AS l,"
                                            " current_setting('transaction_read_only') AS r, count(*) AS n FROM R1 WHERE Qty > ?");
    for (const int expected : {2, 1, 1}) {
        QList<QStringList> rows;
        QString error;
        EXPECT_EQ(run(settings, {2.5}, &rows, &error), expected);
        EXPECT_EQ(rows, (QList<QStringList>{{QStringLiteral("5s"), QStringLiteral("2s"), QStringLiteral("on"), QStringLiteral("4")}}))
            << error.toStdString();
    }
    // A value of another kind for the same text is written for the type the server gave it.
    {
        QList<QStringList> rows;
        QString error;
        EXPECT_EQ(run(settings, {QStringLiteral("5")}, &rows, &error), 1);
        EXPECT_EQ(rows.value(0).value(3), QStringLiteral("2")) << error.toStdString();
    }
    // Nothing of it outlives the read: the session's transaction is over.
    EXPECT_EQ(PQtransactionStatus(conn), PQTRANS_IDLE);
    const struct
    {
        const char *what;
        const char *sql;
        QVariantList values;
        const char *said; // the start of the refusal or error
    } refused[] = {
        {"gives no rows", "PREPARE probe_left AS SELECT 1", {}, "查询语句只能是一条只读的SELECT语句"},
        {"writes", "UPDATE R1 SET Qty = 0 WHERE ID = ? RETURNING ID", {1}, "查询语句只能是一条只读的SELECT语句"},
        {"too few values", "SELECT ID FROM R1 WHERE ID = ? OR ID = ?", {1}, "查询语句需要2个参数，给出了1个"},
    };
    for (const auto &c : refused) {
        SCOPED_TRACE(c.what);
        for (int again = 0; again < 2; ++again) {
            QList<QStringList> rows;
            QString error;
            run(QString::fromUtf8(c.sql), c.values, &rows, &error);
            EXPECT_EQ(rows, QList<QStringList>{{QStringLiteral("failed")}});
            EXPECT_TRUE(error.startsWith(QString::fromUtf8(c.said))) << error.toStdString();
            EXPECT_EQ(PQtransactionStatus(conn), PQTRANS_IDLE);
        }
    }
    EXPECT_EQ(db().Scalar(QStringLiteral("SELECT count(*) FROM pg_prepared_statements WHERE name = 'probe_left'")).toInt(), 0);
    EXPECT_EQ(db().Scalar(QStringLiteral("SELECT count(*) FROM R1 WHERE Qty = 0")).toInt(), 0);
}

// ---- A stored query on a file: prepared once --------------------------------------------------
//
// A table whose planning is counted: the engine asks it how to read it each time a statement
// reading it is prepared, and at no other time.
int gPlanned = 0;

int probeConnect(sqlite3 *db, void *, int, const char *const *, sqlite3_vtab **table, char **)
{
    if (sqlite3_declare_vtab(db, "CREATE TABLE x(n INTEGER)") != SQLITE_OK)
        return SQLITE_ERROR;
    *table = static_cast<sqlite3_vtab *>(sqlite3_malloc(sizeof(sqlite3_vtab)));
    if (!*table)
        return SQLITE_NOMEM;
    **table = sqlite3_vtab{};
    return SQLITE_OK;
}
int probeDisconnect(sqlite3_vtab *table)
{
    sqlite3_free(table);
    return SQLITE_OK;
}
int probeBestIndex(sqlite3_vtab *, sqlite3_index_info *info)
{
    ++gPlanned;
    info->estimatedCost = 1;
    return SQLITE_OK;
}
struct ProbeCursor
{
    sqlite3_vtab_cursor base;
    int row;
};
int probeOpen(sqlite3_vtab *, sqlite3_vtab_cursor **cursor)
{
    auto *c = static_cast<ProbeCursor *>(sqlite3_malloc(sizeof(ProbeCursor)));
    if (!c)
        return SQLITE_NOMEM;
    *c = ProbeCursor{};
    *cursor = &c->base;
    return SQLITE_OK;
}
int probeClose(sqlite3_vtab_cursor *cursor)
{
    sqlite3_free(cursor);
    return SQLITE_OK;
}
int probeFilter(sqlite3_vtab_cursor *cursor, int, const char *, int, sqlite3_value **)
{
    reinterpret_cast<ProbeCursor *>(cursor)->row = 1;
    return SQLITE_OK;
}
int probeNext(sqlite3_vtab_cursor *cursor)
{
    ++reinterpret_cast<ProbeCursor *>(cursor)->row;
    return SQLITE_OK;
}
int probeEof(sqlite3_vtab_cursor *cursor)
{
    return reinterpret_cast<ProbeCursor *>(cursor)->row > 3;
}
int probeColumn(sqlite3_vtab_cursor *cursor, sqlite3_context *context, int)
{
    sqlite3_result_int(context, reinterpret_cast<ProbeCursor *>(cursor)->row);
    return SQLITE_OK;
}
int probeRowid(sqlite3_vtab_cursor *cursor, sqlite3_int64 *rowid)
{
    *rowid = reinterpret_cast<ProbeCursor *>(cursor)->row;
    return SQLITE_OK;
}
sqlite3_module probeModule()
{
    sqlite3_module m{};
    m.xConnect = probeConnect; // no xCreate: the table is there on every connection, by its name
    m.xBestIndex = probeBestIndex;
    m.xDisconnect = probeDisconnect;
    m.xOpen = probeOpen;
    m.xClose = probeClose;
    m.xFilter = probeFilter;
    m.xNext = probeNext;
    m.xEof = probeEof;
    m.xColumn = probeColumn;
    m.xRowid = probeRowid;
    return m;
}
const sqlite3_module kProbe = probeModule();

int addProbe(sqlite3 *db, const char **, const sqlite3_api_routines *)
{
    return sqlite3_create_module(db, "plan_probe", &kProbe, nullptr);
}
void addProbeEntry()
{
    // The entry point's type is the engine's, whatever the extension's arguments.
    sqlite3_auto_extension(reinterpret_cast<void (*)()>(&addProbe));
}
void removeProbeEntry()
{
    sqlite3_cancel_auto_extension(reinterpret_cast<void (*)()>(&addProbe));
}

TEST_P(ReadRoundTrips, AStoredQueryOnAFileIsPreparedOnceForItsCheckAndItsRead)
{
    if (engine() != testkit::SQLite)
        GTEST_SKIP() << "the file engine's preparations";
    // Every connection opened from here on has the table; the program's own, and its reader, too.
    addProbeEntry();
    const auto removed = qScopeGuard([] { removeProbeEntry(); });
    const auto program = testkit::ConnectAgain(db());
    ASSERT_TRUE(program);
    const QString sql = QStringLiteral("SELECT p.n AS n, r.Name AS Name FROM plan_probe AS p JOIN R1 AS r ON r.ID = p.n WHERE r.ID >= ?");
    // What one preparation of the text plans, on a connection of the test's own.
    int once = 0;
    {
        sqlite3 *own = nullptr;
        ASSERT_EQ(sqlite3_open_v2(db().Source.toUtf8().constData(), &own, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
        const std::unique_ptr<sqlite3, decltype(&sqlite3_close)> closed(own, &sqlite3_close);
        sqlite3_stmt *stmt = nullptr;
        gPlanned = 0;
        ASSERT_EQ(sqlite3_prepare_v2(own, sql.toUtf8().constData(), -1, &stmt, nullptr), SQLITE_OK) << sqlite3_errmsg(own);
        sqlite3_finalize(stmt);
        once = gPlanned;
    }
    ASSERT_GT(once, 0);
    const QStringList expected{QStringLiteral("2 N2"), QStringLiteral("3 N3")};
    for (int again = 0; again < 2; ++again) {
        SCOPED_TRACE(again ? "again" : "first");
        gPlanned = 0;
        const auto rs = program->OpenStored(sql, {2});
        ASSERT_TRUE(rs) << program->LastError().toStdString();
        EXPECT_EQ(gPlanned, once);
        QStringList got;
        for (rs->MoveFirst(); !rs->IsEOF(); rs->MoveNext())
            got << QStringLiteral("%1 %2").arg(rs->Number(QStringLiteral("n"))).arg(rs->Text(QStringLiteral("Name")));
        EXPECT_EQ(got, expected);

        gPlanned = 0;
        got.clear();
        ASSERT_TRUE(program->ReadStored(sql, {2}, [](const QVector<Recordset::FieldInfo> &) {},
                                        [&](const QVector<QVariant> &row) { got << row.value(0).toString() + QLatin1Char(' ') + row.value(1).toString(); }))
            << program->LastError().toStdString();
        EXPECT_EQ(gPlanned, once);
        EXPECT_EQ(got, expected);
    }
    // The check still refuses what it refuses, the table it planned notwithstanding.
    EXPECT_FALSE(program->OpenStored(QStringLiteral("SELECT n FROM plan_probe; DELETE FROM R1")));
    EXPECT_TRUE(program->LastError().startsWith(StoredQuery::Refused(QString()))) << program->LastError().toStdString();
    EXPECT_EQ(db().Scalar(QStringLiteral("SELECT count(*) FROM R1")).toInt(), 5);
}

// A read with more values than the server's protocol can number in one statement (16 bits) is
// refused with the reason, outside a transaction and inside one, before anything is sent: the
// connection stays, the transaction goes on and commits what it wrote.
TEST_P(ReadRoundTrips, AReadWithMoreValuesThanTheServerTakesIsRefusedAndTheConnectionStays)
{
    if (engine() != testkit::PostgreSQL)
        GTEST_SKIP() << "the limit is the server protocol's";
    const int count = 70000;
    QStringList marks;
    QVariantList values;
    for (int i = 0; i < count; ++i) {
        marks << QStringLiteral("?");
        values << (i % 7);
    }
    const QString sql = QStringLiteral("SELECT ID FROM R1 WHERE ID IN (%1)").arg(marks.join(QLatin1Char(',')));
    for (const bool inTransaction : {false, true}) {
        SCOPED_TRACE(inTransaction ? "in a transaction" : "alone");
        const auto trans = inTransaction ? writing(QStringLiteral("T"), 5) : nullptr;
        if (inTransaction)
            ASSERT_TRUE(trans);
        EXPECT_FALSE(db().OpenReadOnly(sql, values));
        EXPECT_EQ(db().LastError(), DbTool::TooManyValuesText(count, 65535));
        EXPECT_FALSE(db().ConnectionLost());
        EXPECT_EQ(PQstatus(serverConnection()), CONNECTION_OK);
        goesOn(trans.get());
    }
}

INSTANTIATE_ENGINES(ReadRoundTrips);

} // namespace
