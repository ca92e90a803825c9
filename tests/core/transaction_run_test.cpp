// The one transaction runner: what it stores, what it tells, and that a run inside another joins it.
#include "core/transaction_run.h"
#include "platform/db/dbtool.h"
#include "platform/sys/vb_error.h"
#include "testkit/testkit.h"

#include <QDir>

#include <stdexcept>

namespace {

// Drives mdlJxc::RunInTransaction over a one-column table on each engine, in its three calling
// forms: one fills a RunFailure, one fills a message from a body that returns bool, and one takes
// a name and a context and writes to the log. Each test inserts rows through the DbTool handed to
// the body, ends the body in some way, then compares the returned bool, the stored row count and
// what was told or logged. Nested runs get the outer body's DbTool, which is how they meet the
// transaction already open.
class TransactionRunTest : public testkit::EngineTest
{
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        // A skip or fatal failure inside the base SetUp only returns from that function, so it has
        // to be checked here before db() is used.
        if (IsSkipped() || HasFatalFailure())
            return;
        ASSERT_TRUE(home.isValid());
        ASSERT_TRUE(QDir(home.path()).mkpath(QStringLiteral("Log")));
        // The primary key lets a test provoke a failing statement simply by inserting the same ID
        // twice.
        ASSERT_TRUE(db().Execute(QStringLiteral("CREATE TABLE T (ID INTEGER PRIMARY KEY)")));
    }

    bool insert(DbTool &d, int id) { return d.Execute(QStringLiteral("INSERT INTO T (ID) VALUES (?)"), {id}); }
    int rows() { return db().Scalar(QStringLiteral("SELECT COUNT(*) FROM T")).toInt(); }
    // Splitting at CRLF and dropping empty parts keeps the break after the last entry from
    // counting as a line of its own.
    QStringList logLines() const { return home.log().split(QStringLiteral("\r\n"), Qt::SkipEmptyParts); }

    testkit::ProgramFolder home;
};

TEST_P(TransactionRunTest, EachEndingStoresAllOrNothingAndSaysWhy)
{
    struct Case {
        const char *name;
        std::function<void()> fail; // thrown after the first row is written; null: none
        bool committed;
        // Number, text and quiet are compared only when the run fails, so their values in the
        // committed case are never looked at.
        int number;
        QString text;
        bool quiet;
    };
    const Case cases[] = {
        {"no failure", nullptr, true, 0, {}, false},
        {"VbError", [] { throw VbError(381, QStringLiteral("找不到列")); }, false, 381, QStringLiteral("找不到列"), false},
        {"std::exception", [] { throw std::runtime_error("bad"); }, false, VbErr::DbFailure, QStringLiteral("bad"), false},
        {"said already", [] { throw mdlJxc::AlreadyLogged{}; }, false, 0, {}, true},
    };
    // Counts on through rolled-back runs too: the first case stores ID 1 and the others try 2, 3
    // and 4, so no insert fails on a taken key.
    int id = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const int before = rows();
        mdlJxc::RunFailure failure;
        const bool ok = mdlJxc::RunInTransaction(db(), [&](DbTool &d) {
            // ASSERT_TRUE leaves only the lambda, not the test, and needs a void body; the bodies
            // returning bool use EXPECT_TRUE or pass on the result of insert instead.
            ASSERT_TRUE(insert(d, ++id));
            // Calling an empty std::function would itself throw, which would turn the committed
            // case into a failed one.
            if (c.fail)
                c.fail();
        }, &failure);
        EXPECT_EQ(ok, c.committed);
        EXPECT_EQ(rows(), before + (c.committed ? 1 : 0));
        if (!c.committed) {
            EXPECT_EQ(failure.Number, c.number);
            EXPECT_EQ(failure.Text, c.text);
            EXPECT_EQ(failure.Quiet, c.quiet);
        }
        // A transaction left open here would be joined by the next case's run and blur its result.
        EXPECT_FALSE(db().InTransaction());
    }
    EXPECT_TRUE(logLines().isEmpty()); // this form tells its caller only
}

// A body that ignores a failed statement: on a server the transaction is given up, and the runner
// reports the failed commit as it reports any (nothing stored, the reason told); a file stores it.
TEST_P(TransactionRunTest, ACommitTheServerTurnedIntoARollbackIsReportedAsFailed)
{
    const bool server = engine() == testkit::PostgreSQL;
    mdlJxc::RunFailure failure;
    const bool ok = mdlJxc::RunInTransaction(db(), [&](DbTool &d) {
        ASSERT_TRUE(insert(d, 1));
        // The table does not exist. PostgreSQL then refuses further work in the transaction and
        // answers COMMIT with a rollback, while SQLite keeps the row written before.
        d.Scalar(QStringLiteral("SELECT ID FROM Missing WHERE ID = ?"), {1}); // its failure ignored
    }, &failure);
    EXPECT_EQ(ok, !server);
    EXPECT_EQ(rows(), server ? 0 : 1);
    if (server) {
        EXPECT_EQ(failure.Number, VbErr::DbFailure);
        EXPECT_EQ(failure.Text, DbTool::AbortedCommitText());
        EXPECT_FALSE(failure.Quiet);
    }
    QString message;
    EXPECT_EQ(mdlJxc::RunInTransaction(db(), message, [&](DbTool &d) {
        const bool written = insert(d, 2);
        d.Scalar(QStringLiteral("SELECT ID FROM Missing WHERE ID = ?"), {1});
        // Returns true on both engines, so a failed run here can only come from the commit, not
        // from the body's refusal.
        return written;
    }), !server);
    EXPECT_EQ(message, server ? QStringLiteral("保存失败：") + DbTool::AbortedCommitText() : QString());
    // A third run shows that the connection is usable after the failed commits. The server then
    // holds only ID 3, the file holds 1, 2 and 3.
    EXPECT_TRUE(mdlJxc::RunInTransaction(db(), [&](DbTool &d) { ASSERT_TRUE(insert(d, 3)); }, &failure));
    EXPECT_EQ(rows(), server ? 1 : 3);
}

TEST_P(TransactionRunTest, ASaveTellingItsCallerKeepsTheBodysReasonOrSaysWhatFailed)
{
    struct Case {
        const char *name;
        // Receives the same string that was handed to the runner, so a text set here is what the
        // caller finds afterwards.
        std::function<bool(QString &)> end; // after the first row is written
        bool committed;
        QString message;
    };
    const Case cases[] = {
        {"saved", [](QString &) { return true; }, true, QStringLiteral("before")},
        {"refused by the body", [](QString &m) { m = QStringLiteral("该列不能修改！"); return false; }, false,
         QStringLiteral("该列不能修改！")},
        {"failed", [](QString &) -> bool { throw VbError(381, QStringLiteral("找不到列")); }, false,
         QStringLiteral("保存失败：找不到列")},
        {"said already", [](QString &m) -> bool { m = QStringLiteral("已经说过"); throw mdlJxc::AlreadyLogged{}; }, false,
         QStringLiteral("已经说过")},
    };
    int id = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const int before = rows();
        // A text that is neither empty nor expected from a failure shows whether the runner leaves
        // the message alone: it must still be there after a successful save.
        QString message = QStringLiteral("before");
        const bool ok = mdlJxc::RunInTransaction(db(), message, [&](DbTool &d) {
            EXPECT_TRUE(insert(d, ++id));
            return c.end(message);
        });
        EXPECT_EQ(ok, c.committed);
        EXPECT_EQ(rows(), before + (c.committed ? 1 : 0));
        EXPECT_EQ(message, c.message);
        EXPECT_FALSE(db().InTransaction());
    }
    EXPECT_TRUE(logLines().isEmpty());
}

TEST_P(TransactionRunTest, AFailedStatementIsLoggedOnceAndTheLoggedStepNotAgain)
{
    EXPECT_FALSE(mdlJxc::RunInTransaction(db(), QStringLiteral("SaveIt"), QStringLiteral("ctx"), [&](DbTool &d) {
        ASSERT_TRUE(insert(d, 1));
        // The exception undoes the first insert as well, hence no rows afterwards, and the whole
        // failure may leave just one log line.
        if (!insert(d, 1)) // the key is taken
            mdlJxc::ThrowDbFailure(d);
    }));
    EXPECT_EQ(rows(), 0);
    // Fatal on purpose, because first() on an empty list is not allowed.
    ASSERT_EQ(logLines().size(), 1);
    EXPECT_TRUE(logLines().first().contains(QStringLiteral("mdlJXCSaveIt(ctx)"))) << logLines().first().toStdString();

    EXPECT_FALSE(mdlJxc::RunInTransaction(db(), QStringLiteral("SaveIt"), QString(), [](DbTool &) {
        throw mdlJxc::AlreadyLogged{};
    }));
    // Still the one line from the first run: AlreadyLogged rolls back without adding another.
    EXPECT_EQ(logLines().size(), 1);
}

TEST_P(TransactionRunTest, ARunInsideAnotherJoinsItAndItsFailureDoomsTheOuter)
{
    // Starts as true so that the false expected below must come from the inner run.
    bool innerOk = true;
    const bool outerOk = mdlJxc::RunInTransaction(db(), [&](DbTool &d) {
        ASSERT_TRUE(insert(d, 1));
        // The inner run turns the exception into a false result instead of passing it on, so the
        // outer body carries on to its next statement and ends normally; the outer run must fail
        // all the same.
        innerOk = mdlJxc::RunInTransaction(d, [&](DbTool &inner) {
            ASSERT_TRUE(insert(inner, 2));
            throw VbError(5, QStringLiteral("refused"));
        }, nullptr);
        insert(d, 3); // refused: the transaction is lost
    }, nullptr);
    EXPECT_FALSE(innerOk);
    EXPECT_FALSE(outerOk);
    EXPECT_EQ(rows(), 0);

    // A run inside a committing one commits with it, not before.
    ASSERT_TRUE(mdlJxc::RunInTransaction(db(), [&](DbTool &d) {
        EXPECT_TRUE(mdlJxc::RunInTransaction(d, [&](DbTool &inner) { ASSERT_TRUE(insert(inner, 4)); }, nullptr));
        // Still open after the inner run reported success, so the inner run did not commit by
        // itself.
        EXPECT_TRUE(d.InTransaction());
    }, nullptr));
    EXPECT_EQ(rows(), 1);
}

} // namespace

// A TEST_P body runs only for the parameters instantiated here.
INSTANTIATE_ENGINES(TransactionRunTest);
