// SQL texts kept in the definitions run as one read-only query on both engines: statements that
// try to write, leave the transaction, read server files, run programs, end sessions, attach files
// or change the connection change nothing on any of the four paths that run such texts (report,
// reminder, grid, combo list), and each refusal is logged; ordinary reports still run.
#include "report_fixture.h"

#include "core/globals.h"
#include "fields/combo_sources.h"
#include "grid/grid_loading.h"
#include "platform/db/reader_role.h"
#include "platform/db/recordset.h"
#include "reports/services/reminders.h"
#include "reports/window/frm_report.h"

#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QThread>

#include <algorithm>
#include <atomic>
#include <functional>
#include <memory>
#include <thread>

namespace {

const QString kRefused = QStringLiteral("查询语句只能是一条只读的SELECT语句");

class StoredSql : public ReportTest
{
protected:
    void TearDown() override
    {
        mdlRpt::gdicRemind().clear();
        ReportTest::TearDown();
    }

    // Two goods lines and Admin's password, to see that nothing changes.
    void addData()
    {
        exec(dataDb(), QStringLiteral("INSERT INTO Pub_CJB (ID, Code, Name, GroupID) VALUES (1, 'SP1', '螺丝', 0), (2, 'SP2', '螺母', 0)"));
    }
    int goods() { return dataDb().Scalar(QStringLiteral("SELECT count(*) FROM Pub_CJB")).toInt(); }
    QString adminPwd()
    {
        return dataDb().Scalar(QStringLiteral("SELECT COALESCE(Pwd, '') || '|' FROM Sys_Users WHERE Name = 'Admin'")).toString();
    }
    // The path the text runs through, with it as its SQL.
    void runOn(const QString &path, const QString &sql, int id)
    {
        if (path == QLatin1String("report")) {
            exec(sysDb(), QStringLiteral("INSERT INTO AnlyList (ID, ParentID, Name, OrderNo, IsTip, SqlQuery, SqlConType, GridType)"
                                         " VALUES (?, 2, '报表', 99, 0, ?, -1, 9406)"),
                 {id, sql});
            allowReports({id});
            auto w = std::make_unique<frmReport>();
            w->Init(id, QStringLiteral("AnlyList"), gstrRptStrIndex, true);
            w->Form_Load();
            w->LoadRsToGrid(id);
        } else if (path == QLatin1String("reminder")) {
            exec(sysDb(), QStringLiteral("INSERT INTO AnlyList (ID, ParentID, Name, OrderNo, IsTip, SqlQuery, SqlConType, GridType)"
                                         " VALUES (?, 0, '提醒', 99, 1, ?, -1, 9406)"),
                 {id, sql});
            mdlRpt::CheckRptRemind(sysDb(), *gDbData, 0, QString::number(id));
            EXPECT_TRUE(mdlRpt::gdicRemind().isEmpty());
        } else if (path == QLatin1String("grid")) {
            FlexGrid grid;
            mdlGridEx::LoadGridBySQL(grid, *gDbData, sql);
        } else {
            QComboBox combo;
            QString key = QStringLiteral("cmbStored");
            mdlControl::LoadComboListBySql(&combo, *gDbData, sql, QStringLiteral("Name"), key, false);
            EXPECT_EQ(combo.count(), 0);
        }
    }
};

TEST_P(StoredSql, WritingOrEscapingTextsChangeNothingOnAnyPath)
{
    addData();
    // Without its folder the error log is not written.
    ASSERT_TRUE(QDir(home.path()).mkpath(QStringLiteral("Log")));
    QTemporaryDir scratch;
    ASSERT_TRUE(scratch.isValid());
    // The server may write there too.
    QFile::setPermissions(scratch.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner
                                              | QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther);
    const qint64 adminPid = GetParam() == testkit::PostgreSQL ? gDbData->Scalar(QStringLiteral("SELECT pg_backend_pid()")).toLongLong() : 0;
    const QString pwd = adminPwd();
    const int goodsBefore = goods();
    ASSERT_EQ(goodsBefore, 2);

    // Refused: as the text stands (reminder, grid, combo list), the guard refuses it on that
    // engine; otherwise the engine does not know the statement. The report window takes the
    // semicolons out and wraps the text before it runs, so there only the logged failure is
    // checked.
    struct Case {
        const char *sql; // %1: a file that must not appear, %2: the administrator's server process
        bool refusedOnSqlite, refusedOnPg;
    };
    const Case cases[] = {
        {"COMMIT; DELETE FROM Pub_CJB", true, true},
        {"END; DELETE FROM Pub_CJB", true, true},
        {"ROLLBACK; UPDATE Sys_Users SET Pwd = 'x' WHERE Name = 'Admin'", true, true},
        {"SELECT 1 AS Name; DELETE FROM Pub_CJB", true, true},
        {"SELECT pg_read_file('/etc/passwd') AS Name", false, true},
        {"COPY (SELECT 1) TO PROGRAM 'touch %1'", false, true},
        {"SELECT pg_terminate_backend(%2) AS Name", false, true},
        {"ATTACH DATABASE '%1' AS x", true, false},
        {"PRAGMA writable_schema=1", true, false},
        {"VACUUM INTO '%1'", true, false},
        {"DELETE FROM Pub_CJB", true, true},
        {"DELETE FROM Pub_CJB RETURNING Code AS Name", true, true},
    };
    int id = 800;
    for (const Case &c : cases) {
        for (const char *path : {"report", "reminder", "grid", "combo"}) {
            ++id;
            const QString file = QDir(scratch.path()).filePath(QStringLiteral("f%1").arg(id));
            const QString sql = QString::fromUtf8(c.sql).replace(QStringLiteral("%1"), file).replace(QStringLiteral("%2"), QString::number(adminPid));
            SCOPED_TRACE(std::string(path) + ": " + sql.toStdString());
            const qsizetype logged = home.log().size();
            runOn(QString::fromLatin1(path), sql, id);

            EXPECT_EQ(goods(), goodsBefore);
            EXPECT_EQ(adminPwd(), pwd);
            EXPECT_FALSE(QFileInfo::exists(file));
            EXPECT_FALSE(QFileInfo::exists(file.toLower()));
            // The administrator's session is still there.
            EXPECT_EQ(gDbData->Scalar(QStringLiteral("SELECT 7")).toInt(), 7) << gDbData->LastError().toStdString();
            const QString added = home.log().mid(logged);
            EXPECT_FALSE(added.isEmpty());
            if (QLatin1String(path) != QLatin1String("report") && (GetParam() == testkit::SQLite ? c.refusedOnSqlite : c.refusedOnPg))
                EXPECT_TRUE(added.contains(kRefused)) << added.toStdString();
            // Whatever the text was, the password of the reader role never reaches the log.
            EXPECT_FALSE(added.contains(QStringLiteral("PASSWORD"), Qt::CaseInsensitive)) << added.toStdString();
        }
    }
    // Ordinary texts still run on the same connection afterwards.
    const auto rs = gDbData->OpenStored(QStringLiteral("SELECT count(*) AS n FROM Pub_CJB"));
    ASSERT_TRUE(rs) << gDbData->LastError().toStdString();
    EXPECT_EQ(rs->Number(QStringLiteral("n")), goodsBefore);
}

TEST_P(StoredSql, ATokenizerHandedAnAddressIsRefusedAndTheProgramGoesOn)
{
    if (GetParam() != testkit::SQLite)
        GTEST_SKIP() << "the full-text tokenizers are the file engine's";
    ASSERT_TRUE(QDir(home.path()).mkpath(QStringLiteral("Log")));
    exec(dataDb(), QStringLiteral("CREATE VIRTUAL TABLE ft_probe USING fts3(Name)"));
    exec(dataDb(), QStringLiteral("INSERT INTO ft_probe VALUES ('screw')"));
    // A tokenizer put at a made-up address, then a search that would call it; and the address
    // of a real one handed out.
    int id = 900;
    for (const char *sql : {"SELECT fts3_tokenizer('simple', x'4141414141414141') AS Name",
                            "SELECT hex(fts3_tokenizer('simple')) AS Name"}) {
        for (const char *path : {"report", "reminder", "grid", "combo"}) {
            SCOPED_TRACE(std::string(path) + ": " + sql);
            const qsizetype logged = home.log().size();
            runOn(QString::fromLatin1(path), QString::fromUtf8(sql), ++id);
            const QString added = home.log().mid(logged);
            EXPECT_TRUE(added.contains(QStringLiteral("fts3_tokenizer"))) << added.toStdString();
            if (QLatin1String(path) != QLatin1String("report"))
                EXPECT_TRUE(added.contains(kRefused)) << added.toStdString();
            const auto found = gDbData->OpenStored(QStringLiteral("SELECT Name FROM ft_probe WHERE ft_probe MATCH 'screw'"));
            ASSERT_TRUE(found) << gDbData->LastError().toStdString();
            EXPECT_EQ(found->RecordCount(), 1);
        }
    }
}

TEST_P(StoredSql, OrdinaryReportsRunWithTheirValuesAsTheReaderRole)
{
    addCustomers();
    // Through the report window, its condition sent as a value.
    auto w = std::make_unique<frmReport>();
    w->Init(9406, QStringLiteral("AnlyList"), gstrRptStrIndex, true);
    w->Form_Load();
    w->cmbField[0]->setEditText(QStringLiteral("公司"));
    w->tbrTop_ButtonClick(QStringLiteral("Find"));
    EXPECT_EQ(column(*w->grdPage, QStringLiteral("Name")), (QStringList{QStringLiteral("甲公司"), QStringLiteral("乙公司")}));
    EXPECT_TRUE(dialogs.messages().isEmpty()) << dialogs.lastMessage().toStdString();

    // Straight, with values, inside a transaction of the program's connection: what it has
    // committed is seen.
    {
        Transaction tx(*gDbData);
        ASSERT_TRUE(tx.IsActive());
        const auto rs = gDbData->OpenStored(QStringLiteral("SELECT Name FROM Pub_Customer WHERE Code = ? OR Name = ? ORDER BY Code"),
                                            {QStringLiteral("C1"), QStringLiteral("丙商行")});
        ASSERT_TRUE(rs) << gDbData->LastError().toStdString();
        EXPECT_EQ(rs->RecordCount(), 2);
        EXPECT_EQ(rs->Text(QStringLiteral("Name")), QStringLiteral("甲公司"));
        EXPECT_TRUE(tx.Commit()) << gDbData->LastError().toStdString();
    }
    // A trailing semicolon and comment are no second statement.
    const auto counted = gDbData->OpenStored(QStringLiteral("SELECT count(*) AS n FROM Pub_Customer; -- all"));
    ASSERT_TRUE(counted) << gDbData->LastError().toStdString();
    EXPECT_EQ(counted->Number(QStringLiteral("n")), 3);

    if (GetParam() == testkit::PostgreSQL) {
        // The server sees the reader role, which has no other role and cannot read server files.
        const QString role = ReaderRole::Name(gDbData->DatabaseName);
        const auto who = gDbData->OpenStored(QStringLiteral("SELECT current_user AS u, CASE WHEN pg_has_role(current_user, 'pg_read_server_files',"
                                                            " 'MEMBER') THEN 1 ELSE 0 END AS f"));
        ASSERT_TRUE(who) << gDbData->LastError().toStdString();
        EXPECT_EQ(who->Text(QStringLiteral("u")), role);
        EXPECT_EQ(who->Number(QStringLiteral("f")), 0);
        EXPECT_EQ(gDbData->Scalar(QStringLiteral("SELECT count(*) FROM pg_auth_members m JOIN pg_roles r ON r.oid = m.member"
                                                 " WHERE r.rolname = CAST(? AS TEXT)"),
                                  {role})
                      .toInt(),
                  0);
        // A table the program makes later is readable too.
        exec(*gDbData, QStringLiteral("CREATE TABLE later_made (Name VARCHAR(10))"));
        exec(*gDbData, QStringLiteral("INSERT INTO later_made VALUES ('x')"));
        const auto later = gDbData->OpenStored(QStringLiteral("SELECT Name FROM later_made"));
        ASSERT_TRUE(later) << gDbData->LastError().toStdString();
        EXPECT_EQ(later->RecordCount(), 1);
    }
}

TEST_P(StoredSql, NoTextReadsTheUsersPasswordHashes)
{
    const struct {
        const char *sql;
        bool runs;
    } cases[] = {
        {"SELECT Name, Code FROM Sys_Users WHERE Name = 'Admin'", true},
        {"SELECT count(*) AS n FROM Sys_Users", true},
        {"SELECT Pwd FROM Sys_Users", false},
        {"SELECT * FROM Sys_Users", false},
        {"SELECT Name FROM Sys_Users WHERE Pwd LIKE '$argon2%'", false},
        {"SELECT x.p FROM (SELECT Name, Pwd AS p FROM Sys_Users) AS x", false},
        {"SELECT max(length(U.Pwd)) AS n FROM Sys_Users AS U", false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.sql);
        const auto rs = gDbData->OpenStored(QString::fromUtf8(c.sql));
        EXPECT_EQ(rs != nullptr, c.runs) << gDbData->LastError().toStdString();
        if (!c.runs) {
            EXPECT_TRUE(gDbData->LastError().startsWith(kRefused)) << gDbData->LastError().toStdString();
        }
    }
}

// On a server: the functions that wait, lock, reach other sessions, large objects or the server's
// files are refused before the text runs, however the name is written; named only inside a quoted
// text or a comment, they do not stop it.
TEST_P(StoredSql, TextsCallingFunctionsThatHoldTheOthersUpAreRefusedOnTheServer)
{
    if (GetParam() != testkit::PostgreSQL)
        GTEST_SKIP() << "server functions";
    const QString role = ReaderRole::Name(gDbData->DatabaseName);
    const struct {
        QString sql;
        bool runs;
    } cases[] = {
        {QStringLiteral("SELECT pg_advisory_lock(hashtext('%1')) AS Name").arg(role), false},
        {QStringLiteral("SELECT pg_try_advisory_lock(7) AS Name"), false},
        {QStringLiteral("SELECT pg_advisory_xact_lock_shared(7) AS Name"), false},
        {QStringLiteral("SELECT pg_catalog.PG_SLEEP(60) AS Name"), false},
        {QStringLiteral("SELECT \"pg_sleep\"(60) AS Name"), false},
        {QStringLiteral("SELECT pg_sleep /* wait */ (60) AS Name"), false},
        {QStringLiteral("SELECT U&\"pg\\005fsleep\"(60) AS Name"), false},
        {QStringLiteral("SELECT * FROM pg_sleep_for('1 minute')"), false},
        {QStringLiteral("SELECT query_to_xml('SELECT pg_sleep(60)', true, true, '') AS Name"), false},
        {QStringLiteral("SELECT set_config('lock_timeout', '0', true) AS Name"), false},
        {QStringLiteral("SELECT pg_cancel_backend(pid) AS Name FROM pg_stat_activity"), false},
        {QStringLiteral("SELECT lo_import('/etc/passwd') AS Name"), false},
        {QStringLiteral("SELECT loread(lo_open(1, 262144), 10) AS Name"), false},
        {QStringLiteral("SELECT pg_ls_dir('.') AS Name"), false},
        {QStringLiteral("SELECT dblink_connect('host=localhost') AS Name"), false},
        {QStringLiteral("SELECT JXC_PostingLocks(ARRAY[1], ARRAY[false], 1) AS Name"), false},
        {QStringLiteral("SELECT 'pg_sleep(60)' AS Name"), true},
        {QStringLiteral("SELECT E'\\' pg_sleep(60)' AS Name"), true},
        {QStringLiteral("SELECT $t$pg_advisory_lock(1)$t$ AS Name"), true},
        {QStringLiteral("SELECT 1 AS Name -- pg_sleep(60)"), true},
        {QStringLiteral("SELECT 1 AS Name /* lo_import('/etc/passwd') */"), true},
        {QStringLiteral("SELECT Name AS pg_sleep_time FROM Pub_CJB"), true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.sql.toStdString());
        QElapsedTimer took;
        took.start();
        const auto rs = gDbData->OpenStored(c.sql);
        EXPECT_EQ(rs != nullptr, c.runs) << gDbData->LastError().toStdString();
        EXPECT_LT(took.elapsed(), 3000);
        if (!c.runs) {
            EXPECT_TRUE(gDbData->LastError().startsWith(kRefused)) << gDbData->LastError().toStdString();
        }
    }
    // No lock is left behind: another workstation's reader logs in and runs its texts.
    const auto other = testkit::ConnectAgain(*gDbData);
    ASSERT_TRUE(other);
    EXPECT_TRUE(other->OpenStored(QStringLiteral("SELECT 1 AS n"))) << other->LastError().toStdString();
}

// On a server: a text that runs too long, or waits too long for a lock another workstation holds,
// ends after a few seconds with the program's message; another workstation's texts run meanwhile.
TEST_P(StoredSql, ALongTextEndsAtTheTimeoutAndDoesNotHoldUpTheOthers)
{
    if (GetParam() != testkit::PostgreSQL)
        GTEST_SKIP() << "server timeouts";
    addData();
    ASSERT_TRUE(gDbData->OpenStored(QStringLiteral("SELECT 1 AS n")));
    // Another workstation changes the goods table's layout and keeps it locked meanwhile.
    const auto locker = testkit::ConnectAgain(*gDbData);
    ASSERT_TRUE(locker && locker->BeginTrans());
    ASSERT_TRUE(locker->Execute(QStringLiteral("LOCK TABLE Pub_CJB IN ACCESS EXCLUSIVE MODE")));
    const struct {
        const char *name;
        QString sql;
        QString said;
    } cases[] = {
        {"cross join", QStringLiteral("SELECT count(*) AS n FROM generate_series(1, 100000) AS a, generate_series(1, 100000) AS b"),
         QStringLiteral("查询语句运行超过5秒，已停止")},
        {"recursion", QStringLiteral("WITH RECURSIVE r(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM r) SELECT count(*) AS n FROM r"),
         QStringLiteral("查询语句运行超过5秒，已停止")},
        {"locked table", QStringLiteral("SELECT count(*) AS n FROM Pub_CJB"), QStringLiteral("查询语句等待其他工作站超过2秒，已停止")},
    };
    const DbTool &set = *gDbData;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // The other workstation runs its texts, one after the other, while this one's runs.
        std::atomic<bool> done{false};
        int others = 0;
        qint64 slowest = 0;
        QString otherError;
        std::thread workstation([&] {
            const auto other = testkit::ConnectAgain(set);
            if (!other) {
                otherError = QStringLiteral("no connection");
                return;
            }
            while (!done) {
                QElapsedTimer one;
                one.start();
                if (!other->OpenStored(QStringLiteral("SELECT count(*) AS n FROM Sys_Log"))) {
                    otherError = other->LastError();
                    return;
                }
                slowest = std::max(slowest, one.elapsed());
                ++others;
                QThread::msleep(100);
            }
        });
        QElapsedTimer took;
        took.start();
        const auto rs = gDbData->OpenStored(c.sql);
        const qint64 elapsed = took.elapsed();
        const QString said = rs ? QStringLiteral("ran") : gDbData->LastError();
        done = true;
        workstation.join();
        EXPECT_EQ(said, c.said);
        EXPECT_LT(elapsed, 10000);
        EXPECT_EQ(otherError, QString());
        EXPECT_GE(others, 3);
        EXPECT_LT(slowest, 1000);
        // The connection goes on.
        const auto next = gDbData->OpenStored(QStringLiteral("SELECT 2 AS n"));
        ASSERT_TRUE(next) << gDbData->LastError().toStdString();
        EXPECT_EQ(next->Number(QStringLiteral("n")), 2);
    }
    locker->RollbackTrans();
}

INSTANTIATE_ENGINES(StoredSql);

} // namespace
