// Connecting to a server that does not answer must not freeze the program: with a waiter
// registered, the connection is stepped and can be given up.
#include "platform/db/dbtool.h"
#include "platform/db/server_probe.h"
#include "platform/ui/connect_waiter.h"
#include "testkit/testkit.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QProgressDialog>
#include <QTcpServer>
#include <QTimer>

namespace {

// Registers a waiter for the length of a test and forgets it afterwards.
class WaiterScope
{
public:
    explicit WaiterScope(ConnectWait::Waiter w) { ConnectWait::SetWaiter(std::move(w)); }
    ~WaiterScope() { ConnectWait::SetWaiter({}); }
};

std::unique_ptr<DbTool> serverAt(quint16 port)
{
    auto db = std::make_unique<DbTool>();
    db->DBType = DbTool::PostgreSQL;
    db->Source = QStringLiteral("127.0.0.1:%1").arg(port);
    db->DatabaseName = QStringLiteral("postgres");
    db->User = QStringLiteral("nobody");
    db->Password = QStringLiteral("x");
    return db;
}

TEST(ServerWait, SilentServerIsGivenUpWhenTheUserCancels)
{
    // The kernel completes the handshake, but nobody ever answers the start-up message.
    QTcpServer silent;
    ASSERT_TRUE(silent.listen(QHostAddress::LocalHost));
    int steps = 0;
    QString shown;
    WaiterScope scope([&](const QString &text, const ConnectWait::Step &step) {
        shown = text;
        for (int i = 0; i < 5; ++i)
            if (step())
                return true;
        steps = 5;
        return false; // the user pressed 取消
    });
    auto db = serverAt(silent.serverPort());
    QElapsedTimer t;
    t.start();
    EXPECT_FALSE(db->Open());
    EXPECT_LT(t.elapsed(), 5000);
    EXPECT_EQ(steps, 5);
    EXPECT_TRUE(shown.contains(QStringLiteral("127.0.0.1")));
    EXPECT_EQ(db->LastError(), QStringLiteral("已取消连接数据库服务器"));
    EXPECT_FALSE(db->IsOpen());
}

TEST(ServerWait, RefusedConnectionEndsTheWaitWithTheServersReason)
{
    quint16 port = 0;
    {
        QTcpServer probe;
        ASSERT_TRUE(probe.listen(QHostAddress::LocalHost));
        port = probe.serverPort();
    } // closed again: nothing listens there now
    WaiterScope scope([](const QString &, const ConnectWait::Step &step) {
        while (!step()) {
        }
        return true;
    });
    auto db = serverAt(port);
    EXPECT_FALSE(db->Open());
    EXPECT_FALSE(db->LastError().isEmpty());
    EXPECT_NE(db->LastError(), QStringLiteral("已取消连接数据库服务器"));
}

TEST(ServerWait, ReachableServerConnectsThroughTheWaiter)
{
    TESTKIT_NEED_ENGINE(testkit::PostgreSQL);
    auto db = testkit::PgServer();
    ASSERT_TRUE(db);
    db->Close();
    int waits = 0;
    WaiterScope scope([&](const QString &, const ConnectWait::Step &step) {
        ++waits;
        while (!step()) {
        }
        return true;
    });
    ASSERT_TRUE(db->Open()) << db->LastError().toStdString();
    EXPECT_EQ(waits, 1);
    EXPECT_EQ(db->Scalar(QStringLiteral("SELECT 1")).toInt(), 1);
}

TEST(ServerWait, ProgressDisplayCancelEndsTheWait)
{
    // The display appears over a connection that never finishes; pressing 取消 ends the wait.
    QTimer poke;
    QObject::connect(&poke, &QTimer::timeout, [] {
        for (QWidget *w : QApplication::topLevelWidgets())
            if (auto *dlg = qobject_cast<QProgressDialog *>(w))
                dlg->cancel();
    });
    poke.start(10);
    EXPECT_FALSE(ui::WaitForServer(QStringLiteral("正在连接"), [] { return false; }));
}

TEST(ServerWait, ProgressDisplayEndsWhenTheConnectionIsMade)
{
    int calls = 0;
    EXPECT_TRUE(ui::WaitForServer(QStringLiteral("正在连接"), [&] { return ++calls >= 3; }));
    EXPECT_EQ(calls, 3);
}

} // namespace
