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
#include <QFileInfo>
#include <QTemporaryDir>

#include <functional>
#include <memory>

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

INSTANTIATE_ENGINES(StoredSql);

} // namespace
