// A connection whose session on the server has ended (an administrator ended it, the server
// restarted): whichever way a statement goes to the server it says the connection is gone, a
// transaction that was running stores nothing and refuses the rest of its statements, and the
// next statement after it connects afresh, with nothing kept from the old session.

#include "platform/db/pg_tools.h"
#include "platform/db/unprepared.h"
#include "testkit/own_server.h"
#include "testkit/testkit.h"

#include <QScopeGuard>
#include <QStringList>

#include <functional>

namespace {

class LostConnection : public testkit::EngineTest
{
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        ASSERT_TRUE(db().Execute(QStringLiteral("CREATE TABLE T (ID INTEGER NOT NULL PRIMARY KEY, Qty INTEGER)")))
            << db().LastError().toStdString();
        server = testkit::PgServer();
        ASSERT_TRUE(server);
    }

    int pid() { return db().Scalar(QStringLiteral("SELECT pg_backend_pid()")).toInt(); }

    // Ends the session of the connection and waits until it has gone.
    void endSession()
    {
        const int session = pid();
        ASSERT_GT(session, 0);
        ASSERT_TRUE(server->Scalar(QStringLiteral("SELECT pg_terminate_backend(?, 10000)"), {session}).toBool())
            << server->LastError().toStdString();
    }

    // Cuts the connection under the driver, as a server that crashed leaves it: no word from the
    // server, only the end of the connection, which libpq tells in its own English.
    void cutConnection()
    {
        const int socket = testkit::ConnectionSocket(db());
        ASSERT_GE(socket, 0);
        testkit::CutConnection(socket);
    }

    // A statement kept prepared on the session: run after a new connection, it is prepared on it.
    bool insert(int id) { return db().Execute(QStringLiteral("INSERT INTO T (ID, Qty) VALUES (?, ?)"), {id, 1}); }

    // The rows stored, as another session sees them.
    int rows()
    {
        const auto other = testkit::ConnectAgain(db());
        return other ? other->Scalar(QStringLiteral("SELECT count(*) FROM T")).toInt() : -1;
    }

    std::unique_ptr<DbTool> server;
};

TEST_P(LostConnection, EveryWayOfSendingSaysSoAndTheNextStatementConnectsAfresh)
{
    const struct {
        const char *name;
        std::function<bool(DbTool &)> send;
    } ways[] = {
        {"kept write", [](DbTool &db) { return db.Execute(QStringLiteral("UPDATE T SET Qty = ? WHERE ID = ?"), {2, 1}); }},
        {"plain write", [](DbTool &db) { return db.Execute(QStringLiteral("UPDATE T SET Qty = 3")); }},
        {"kept read", [](DbTool &db) { return db.Scalar(QStringLiteral("SELECT Qty FROM T WHERE ID = ?"), {1}).isValid(); }},
        {"row set", [](DbTool &db) { return db.OpenRecordset(QStringLiteral("SELECT * FROM T")) != nullptr; }},
        {"read-only row set", [](DbTool &db) { return db.OpenReadOnly(QStringLiteral("SELECT ID FROM T")) != nullptr; }},
        {"unprepared", [](DbTool &db) { return DbUnprepared::Execute(db, QStringLiteral("UPDATE T SET Qty = ?"), {4}); }},
        {"several in one round trip",
         [](DbTool &db) {
             return DbUnprepared::RunTogether(db, {{QStringLiteral("UPDATE T SET Qty = ? WHERE ID = ?"), {5, 1}},
                                                   {QStringLiteral("SELECT count(*) FROM T WHERE Qty = ?"), {5}}});
         }},
        {"transaction", [](DbTool &db) {
             const bool begun = db.BeginTrans();
             if (begun)
                 db.RollbackTrans();
             return begun;
         }},
    };
    int id = 0;
    for (const bool cut : {false, true}) {
        for (const auto &way : ways) {
            SCOPED_TRACE(std::string(way.name) + (cut ? ", connection cut" : ", session ended"));
            ASSERT_TRUE(insert(++id)) << db().LastError().toStdString();
            ASSERT_TRUE(way.send(db())) << db().LastError().toStdString();
            const int before = pid();
            if (cut)
                cutConnection();
            else
                endSession();
            EXPECT_FALSE(way.send(db()));
            EXPECT_EQ(db().LastError(), DbTool::LostConnectionText());
            EXPECT_TRUE(db().ConnectionLost());
            // A new session, without the statements prepared on the old one.
            EXPECT_TRUE(insert(++id)) << db().LastError().toStdString();
            EXPECT_FALSE(db().ConnectionLost());
            EXPECT_NE(pid(), before);
            EXPECT_TRUE(way.send(db())) << db().LastError().toStdString();
        }
    }
}

TEST_P(LostConnection, AConnectionCutInATransactionIsToldLostAndTheNextTransactionConnectsAfresh)
{
    ASSERT_TRUE(insert(1));
    {
        Transaction trans(db());
        ASSERT_TRUE(trans.IsActive());
        ASSERT_TRUE(insert(2));
        cutConnection();
        EXPECT_FALSE(insert(3));
        EXPECT_EQ(db().LastError(), DbTool::LostConnectionText());
        EXPECT_TRUE(db().IsDoomed());
        EXPECT_FALSE(trans.Commit());
    }
    EXPECT_TRUE(db().ConnectionLost());
    Transaction next(db());
    ASSERT_TRUE(next.IsActive()) << db().LastError().toStdString();
    EXPECT_TRUE(insert(4)) << db().LastError().toStdString();
    EXPECT_TRUE(next.Commit()) << db().LastError().toStdString();
    EXPECT_EQ(rows(), 2);
}

TEST_P(LostConnection, ATransactionLostStoresNothingAndRefusesTheRestUntilItEnds)
{
    ASSERT_TRUE(insert(1));
    {
        Transaction trans(db());
        ASSERT_TRUE(trans.IsActive());
        ASSERT_TRUE(insert(2));
        {
            Transaction inner(db());
            ASSERT_TRUE(inner.IsActive());
            endSession();
            EXPECT_FALSE(insert(3));
            EXPECT_EQ(db().LastError(), DbTool::LostConnectionText());
            EXPECT_TRUE(db().IsDoomed());
            // Not on a new session in autocommit: refused while the transaction lasts.
            EXPECT_FALSE(insert(4));
            EXPECT_TRUE(db().LastError().contains(DbTool::LostConnectionText())) << db().LastError().toStdString();
            EXPECT_FALSE(inner.Commit());
        }
        EXPECT_FALSE(trans.Commit());
    }
    EXPECT_EQ(rows(), 1);
    EXPECT_TRUE(insert(5)) << db().LastError().toStdString();
    EXPECT_EQ(rows(), 2);
}

TEST_P(LostConnection, AServerThatTurnsSessionsAwaySaysSoUntilItTakesThemAgain)
{
    const QString set = PgTools::QuoteIdent(db().DatabaseName);
    endSession();
    ASSERT_TRUE(server->Execute(QStringLiteral("ALTER DATABASE %1 ALLOW_CONNECTIONS false").arg(set)));
    EXPECT_FALSE(insert(1));
    EXPECT_FALSE(insert(1));
    EXPECT_EQ(db().LastError(), DbTool::LostConnectionText());
    EXPECT_TRUE(db().ConnectionLost());
    ASSERT_TRUE(server->Execute(QStringLiteral("ALTER DATABASE %1 ALLOW_CONNECTIONS true").arg(set)));
    EXPECT_TRUE(insert(1)) << db().LastError().toStdString();
    EXPECT_EQ(rows(), 1);
}

// Only a server's sessions end this way.
INSTANTIATE_TEST_SUITE_P(Server, LostConnection, ::testing::Values(int(testkit::PostgreSQL)), testkit::EngineParamName);

} // namespace

namespace {

// A save of several statements on a server that crashes before one of them (or before it
// begins): the save says the connection is gone, in the program's words, stores nothing, and once
// the server is back the next save works.
TEST(ServerCrash, ASaveMetByACrashAtAnyPointSaysSoAndTheNextSaveWorksOnceTheServerIsBack)
{
    if (!testkit::PgConfigured())
        GTEST_SKIP() << "no PostgreSQL test server";
    testkit::OwnServer server;
    ASSERT_TRUE(server.ok()) << server.error().toStdString();
    const auto db = server.Connection();
    // What libpq said goes to the log, once per loss; the user is told in the program's words.
    QStringList logged;
    DbTool::SetLostLog([&logged, &db](const DbTool &lost, const QString &text) {
        if (&lost == db.get())
            logged << text;
    });
    const auto unhook = qScopeGuard([] { DbTool::SetLostLog({}); });
    ASSERT_TRUE(db->Open()) << db->LastError().toStdString();
    ASSERT_TRUE(db->Execute(QStringLiteral("CREATE TABLE T (ID INTEGER NOT NULL PRIMARY KEY, Qty INTEGER)")));
    ASSERT_TRUE(db->Execute(QStringLiteral("CHECKPOINT")));
    // The statements of a save, each sent a different way; the crash comes before statement
    // `crashAt` (0: before the save begins).
    constexpr int kSteps = 5;
    int id = 0;
    const auto saveCrashingAt = [&](int crashAt) {
        const auto step = [&](int at) {
            if (at == crashAt)
                EXPECT_TRUE(server.Crash());
        };
        step(0);
        Transaction trans(*db);
        if (!trans.IsActive())
            return false;
        step(1);
        if (!db->Execute(QStringLiteral("INSERT INTO T (ID, Qty) VALUES (?, ?)"), {++id, 1}))
            return false;
        step(2);
        if (!db->Scalar(QStringLiteral("SELECT count(*) FROM T WHERE Qty = ?"), {1}).isValid())
            return false;
        step(3);
        if (!DbUnprepared::RunTogether(*db, {{QStringLiteral("UPDATE T SET Qty = ? WHERE ID = ?"), {2, id}}}))
            return false;
        step(4);
        return trans.Commit({{QStringLiteral("INSERT INTO T (ID, Qty) VALUES (?, ?)"), {++id, 3}}});
    };
    for (int i = 0; i < 20; ++i) {
        SCOPED_TRACE(i);
        const int crashAt = i % kSteps;
        const QVariant before = db->Scalar(QStringLiteral("SELECT count(*) FROM T"));
        ASSERT_TRUE(before.isValid()) << db->LastError().toStdString();
        logged.clear();
        EXPECT_FALSE(saveCrashingAt(crashAt));
        EXPECT_EQ(db->LastError().toStdString(), DbTool::LostConnectionText().toStdString());
        EXPECT_TRUE(db->ConnectionLost());
        ASSERT_EQ(logged.size(), 1);
        EXPECT_NE(logged.front(), DbTool::LostConnectionText());
        EXPECT_FALSE(logged.front().isEmpty());
        ASSERT_TRUE(server.WaitUntilBack());
        // Nothing of it was stored, and the next save works on a new session.
        EXPECT_TRUE(saveCrashingAt(-1)) << db->LastError().toStdString();
        EXPECT_FALSE(db->ConnectionLost());
        EXPECT_EQ(db->Scalar(QStringLiteral("SELECT count(*) FROM T")).toInt(), before.toInt() + 2);
    }
}

} // namespace
