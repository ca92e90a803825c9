// The account-set chooser on both engines: the empty-list offer, opening, the default flag,
// renaming, creating, deleting and importing sets.

#include "admin_fixture.h"

#include "admin/admin_hooks.h"
#include "fields/dlg_input_db.h"
#include "admin/dlg_wzd_file.h"
#include "core/account_sets.h"
#include "core/backup_restore.h"
#include "core/program_end.h"
#include "grid/grid_layouts.h"
#include "platform/db/dbtool.h"
#include "platform/grid/flexgrid.h"
#include "platform/sys/runtime.h"
#include "platform/sys/clock.h"

#include <QFileInfo>
#include <QKeyEvent>

#include <optional>
#include <QLineEdit>

using admintest::AccountSetsTest;
using admintest::WhenModal;

namespace {

// Fixture for the chooser. It adds a system database to the account-set surroundings of its base
// class, because the list takes its columns from there. The tests queue their answers first, then
// call the chooser's procedures directly and check the grid, the DBList table and the files or
// databases. An answer queued too late leaves a dialog without one.
class ChooserTest : public AccountSetsTest
{
protected:
    // The chooser lays its list out from the system database, as in the program.
    void SetUp() override
    {
        AccountSetsTest::SetUp();
        // A skip or a fatal failure inside the base SetUp() only returns from that function.
        // Without this check the system database would be set up on top of surroundings that are
        // not there.
        if (IsSkipped() || HasFatalFailure())
            return;
        sys = std::make_unique<testkit::ScratchDb>(engine(), QStringLiteral("sys"));
        ASSERT_TRUE(sys->ok()) << sys->error().toStdString();
        sysConnection.emplace(gDbSys, sys->db());
        ASSERT_TRUE(sysConnection->ok());
        // The layouts are cached for the whole program. Clearing them makes the chooser read this
        // test's system database and not the columns left by an earlier test.
        mdlGridEx::gcolGridDisp().clear();
    }
    void TearDown() override
    {
        // Taken down in the reverse order of SetUp(). The connection refers to the database held
        // by sys, so it has to go before sys does.
        mdlGridEx::gcolGridDisp().clear();
        sysConnection.reset();
        sys.reset();
        AccountSetsTest::TearDown();
    }

    // Making the chooser already loads the list, and with an empty list it asks its question right
    // there. Answers to that question must be queued before this call.
    std::unique_ptr<dlgWzdFile> Chooser() { return std::make_unique<dlgWzdFile>(); }
    // The row of the list that shows `code`, 0 when none.
    static int RowOf(const dlgWzdFile &w, const QString &code)
    {
        // Row 0 holds the headings, which leaves 0 free to mean "not found". The comparison is
        // exact, including upper and lower case.
        for (int r = 1; r < w.grdPage->Rows(); ++r) {
            if (w.TextByKey(r, QStringLiteral("DBName")) == code)
                return r;
        }
        return 0;
    }
    // Answers the next code-and-name dialog with code and name (or cancels it, keeping what it
    // proposed in *proposed).
    static void TypeCodeAndName(const QString &code, const QString &name)
    {
        // The action runs later, when the dialog opens and this function has long returned. Code
        // and name are therefore captured by value.
        WhenModal<dlgInputDB>([code, name](dlgInputDB *d) {
            d->txtCode->setText(code);
            d->txtName->setText(name);
            d->cmdOK_Click();
        });
    }
    static void CancelCodeAndName(QString *proposed, QString *caption = nullptr)
    {
        // The pointers are used when the dialog opens, so the caller's strings must still exist
        // then. A caller that does not care for the window title leaves caption null.
        WhenModal<dlgInputDB>([proposed, caption](dlgInputDB *d) {
            *proposed = d->txtCode->text();
            if (caption)
                *caption = d->windowTitle();
            d->cmdCancel_Click();
        });
    }

    // The order of these two members matters: members are destroyed in reverse, so the connection
    // goes before the database it uses even when TearDown() did not get to reset them.
    std::unique_ptr<testkit::ScratchDb> sys;
    std::optional<testkit::GlobalConnection> sysConnection;
};

TEST_P(ChooserTest, EmptyListOffersCreationAndCancelLeavesItEmpty)
{
    // Queued before the chooser is made, because the offer to create a set comes up during its
    // construction.
    dialogs.answerMessage(ui::vbCancel);
    auto w = Chooser();
    EXPECT_EQ(dialogs.lastMessage(), QStringLiteral("系统检测到您还未创建帐套数据！单击确定将自动创建一个新的帐套！"));
    EXPECT_EQ(dialogs.shown().last().buttons, ui::vbOKCancel);
    // As many rows as heading rows means that the list shows no set.
    EXPECT_EQ(w->grdPage->Rows(), w->grdPage->FixedRows());
    EXPECT_EQ(DBListCount(), 0);
    EXPECT_EQ(w->ModalResult, 0);
    // The connection settings are a server matter only.
    EXPECT_EQ(w->Button(QStringLiteral("Set"))->isVisible(), server());
}

TEST_P(ChooserTest, ClosingTheChooserEndsTheProgram)
{
    // ShowWzdFile() reaches the chooser through registered hooks. They are global, so they are
    // cleared again after the call.
    RegisterAccountSetWindows();
    dialogs.answerMessage(ui::vbCancel);
    bool shown = false;
    // The chooser runs modally inside ShowWzdFile(), so its Cancel button has to be pressed from
    // within that loop. The flag proves that the window really came up and that the exception was
    // not thrown before it.
    WhenModal<dlgWzdFile>([&shown](dlgWzdFile *w) {
        shown = true;
        w->tbrTop_ButtonClick(QStringLiteral("Cancel"));
    });
    // Ending the program is an exception here, which lets the test observe it and carry on.
    EXPECT_THROW(mdlSystem::ShowWzdFile(true), ProgramEnd);
    mdlSystem::ClearWzdHooks();
    EXPECT_TRUE(shown);
    EXPECT_TRUE(dialogs.messages().contains(QStringLiteral("系统检测到您还未创建帐套数据！单击确定将自动创建一个新的帐套！")));
}

TEST_P(ChooserTest, ProposedCodes)
{
    // rows are the codes already listed, files the names present in the working folder, and
    // expected is the number in the proposed code.
    struct Case {
        QStringList rows;
        QStringList files;
        int expected;
    };
    // The number starts at the count of listed sets plus one and moves on while it is taken. No
    // row gives virel1, one row gives virel2, and one row with a file virel2.sys present gives
    // virel3.
    const Case cases[] = {
        {{}, {}, 1},
        {{QStringLiteral("virel0")}, {}, 2},
        {{QStringLiteral("virel0")}, {QStringLiteral("virel2")}, 3},
    };
    for (const Case &c : cases) {
        gDbMng->Execute(QStringLiteral("DELETE FROM DBList"));
        for (const QString &row : c.rows)
            ASSERT_NO_FATAL_FAILURE(AddRow(row, row, SetSource(row)));
        QStringList made;
        for (const QString &file : c.files) {
            // An empty file is enough, since the proposal looks at the name being taken and not at
            // the content.
            QFile f(QDir(workDir).filePath(file + QStringLiteral(".sys")));
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            made.append(f.fileName());
        }
        if (c.rows.isEmpty())
            dialogs.answerMessage(ui::vbOK); // the empty-list offer runs the creation
        QString proposed, caption;
        CancelCodeAndName(&proposed, &caption);
        auto w = Chooser();
        // With an empty list the constructor has already run the creation, so the dialog is over
        // by now. Otherwise it is started here: 2 is the create action of ProcAddDelFile(), 4 the
        // delete action.
        if (!c.rows.isEmpty())
            w->ProcAddDelFile(2);
        // On a server the file plays no part, and databases other tests made are skipped.
        int n = c.expected;
        // The server is shared with other tests, so the expected number is worked out by the same
        // steps: start at 1 or 2 and skip each database that exists.
        if (server()) {
            n = c.rows.isEmpty() ? 1 : 2;
            while (gDbMng->DatabaseExists(QStringLiteral("virel") + QString::number(n)))
                ++n;
        }
        EXPECT_EQ(proposed, QStringLiteral("virel") + QString::number(n)) << c.rows.size() << "/" << c.files.size();
        EXPECT_EQ(caption, QStringLiteral("新建帐套")); // the grid kind's word
        // Removed at once, so that the file does not count as taken in a later case.
        for (const QString &file : made)
            QFile::remove(file);
    }
}

TEST_P(ChooserTest, OpeningNeedsADataRow)
{
    // The set really exists, so the refusal below can only come from the heading row being
    // selected.
    ASSERT_NO_FATAL_FAILURE(MakeSet(server() ? UniqueCode() : QStringLiteral("virel1"), QStringLiteral("一号")));
    gstrDBName = QStringLiteral("before");
    auto w = Chooser();
    w->grdPage->SetRow(0);
    w->ProcOpenFile();
    EXPECT_EQ(dialogs.lastMessage(), QStringLiteral("请选定要打开的帐套！"));
    EXPECT_EQ(gstrDBName, QStringLiteral("before"));
    EXPECT_EQ(w->ModalResult, 0);
}

TEST_P(ChooserTest, OpeningAMissingSetIsRefused)
{
    // AddRow() lists a set without making its file or database, whereas MakeSet() is used where
    // the storage must exist. The difference produces the refusal tested here.
    ASSERT_NO_FATAL_FAILURE(AddRow(QStringLiteral("virel3"), QStringLiteral("三号"), SetSource(QStringLiteral("virel3"))));
    auto w = Chooser();
    w->grdPage->SetRow(1);
    w->ProcOpenFile();
    const QString expected =
        server() ? QStringLiteral("数据库virel3 不存在！请联系系统管理员删掉该帐套后新建一个帐套！")
                 : QStringLiteral("文件") + SetSource(QStringLiteral("virel3")) + QStringLiteral("不存在！请删掉该帐套后新建一个帐套！");
    EXPECT_EQ(dialogs.lastMessage(), expected);
    EXPECT_EQ(dialogs.shown().last().icon, ui::vbExclamation);
    EXPECT_EQ(w->grdPage->Rows(), 2); // the row stays
    EXPECT_EQ(w->ModalResult, 0);
}

TEST_P(ChooserTest, TheListIsLaidOutFromItsGridKindAndKeepsADraggedWidth)
{
    ASSERT_NO_FATAL_FAILURE(AddRow(QStringLiteral("virel3"), QStringLiteral("三号"), SetSource(QStringLiteral("virel3")), 1));
    // One line for each column that is checked: its key in the grid, its heading and its width in
    // twips.
    struct Col {
        const char *key;
        const char *caption;
        int twips;
    };
    const Col cols[] = {{"ChineseName", "帐套名称", 2550}, {"DBName", "帐套代号", 1500}, {"DBSource", "数据位置", 3450},
                        {"CreateTime", "创建时间", 2100}, {"IsDft", "默认", 720}};
    auto w = Chooser();
    FlexGrid *grid = w->grdPage;
    EXPECT_EQ(w->windowTitle(), QStringLiteral("帐套选择"));
    for (const Col &c : cols) {
        SCOPED_TRACE(c.key);
        const int col = grid->ColIndex(QString::fromLatin1(c.key));
        ASSERT_GT(col, 0);
        EXPECT_EQ(grid->TextMatrix(0, col), QString::fromUtf8(c.caption));
        EXPECT_EQ(grid->ColWidth(col), c.twips);
    }
    EXPECT_EQ(grid->ColDataType(grid->ColIndex(QStringLiteral("IsDft"))), flex::TypeBoolean);
    ASSERT_EQ(grid->Rows(), 2);
    EXPECT_EQ(w->TextByKey(1, QStringLiteral("ChineseName")), QStringLiteral("三号"));
    EXPECT_TRUE(vb::CBool(w->TextByKey(1, QStringLiteral("IsDft"))));

    // A width the user set is kept for the next time.
    const int name = grid->ColIndex(QStringLiteral("ChineseName"));
    // A changed width has to pass through Form_Unload(), which is called by hand because the
    // window was not shown or closed. The query then proves that the width reached the table, and
    // the second chooser that it is used again.
    grid->SetColWidth(name, 3300);
    w->Form_Unload();
    w.reset();
    EXPECT_EQ(gDbSys->Scalar(QStringLiteral("SELECT Width FROM GridDisp WHERE GridType = 900 AND Key = 'ChineseName'")).toInt(),
              3300);
    auto again = Chooser();
    EXPECT_EQ(again->grdPage->ColWidth(again->grdPage->ColIndex(QStringLiteral("ChineseName"))), 3300);
}

TEST_P(ChooserTest, EnterOpensTheSelectedSet)
{
    ASSERT_NO_FATAL_FAILURE(AddRow(QStringLiteral("virel3"), QStringLiteral("三号"), SetSource(QStringLiteral("virel3"))));
    auto w = Chooser();
    w->grdPage->SetRow(1);
    // The key goes to the grid and not to the window, because that is where the focus would be
    // when a user presses Enter on a row.
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(w->grdPage, &enter);
    // The opening ran: the set is missing, which it says.
    EXPECT_TRUE(dialogs.lastMessage().contains(QStringLiteral("不存在！"))) << dialogs.lastMessage().toStdString();
}

TEST_P(ChooserTest, AFileThatIsNoAccountSetIsToldAtOnce)
{
    if (server())
        GTEST_SKIP() << "server sets are databases";
    struct Case {
        const char *what;
        bool sqlite; // a database of another program, or no database at all
    };
    for (const Case c : {Case{"text file", false}, Case{"foreign database", true}}) {
        SCOPED_TRACE(c.what);
        // Both cases use the same path, so the file of the round before is removed first.
        const QString path = SetSource(QStringLiteral("virel4"));
        QFile::remove(path);
        // The second case is a valid SQLite file that opens without an error. It can only be told
        // from an account set by its tables, so a check for "is it a database" would not be
        // enough.
        if (c.sqlite) {
            DbTool other;
            other.Source = path;
            other.CreateIfMissing = true;
            ASSERT_TRUE(other.Open());
            ASSERT_TRUE(other.Execute(QStringLiteral("CREATE TABLE Other (ID INTEGER PRIMARY KEY)")));
            other.Close();
        } else {
            QFile f(path);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write("not a database");
        }
        // The row of the previous round is removed, so that row 1 is certain to be the set of this
        // round.
        gDbMng->Execute(QStringLiteral("DELETE FROM DBList"));
        ASSERT_NO_FATAL_FAILURE(AddRow(QStringLiteral("virel4"), QStringLiteral("四号"), path));
        auto w = Chooser();
        w->grdPage->SetRow(1);
        const qsizetype before = dialogs.shown().size();
        w->ProcOpenFile();
        // Exactly one more message. A second one, such as a connection error, would mean that the
        // opening went on after the refusal.
        ASSERT_EQ(dialogs.shown().size(), before + 1); // one message, no login
        EXPECT_EQ(dialogs.lastMessage(), QStringLiteral("文件") + path + QStringLiteral("不是帐套数据文件，无法打开！"));
        EXPECT_EQ(w->ModalResult, 0);
        EXPECT_FALSE(gDbData && gDbData->IsOpen());
    }
}

TEST_P(ChooserTest, OpeningConnectsAndLogsIn)
{
    // Databases on the server are visible to other tests, so the code must be unique there. File
    // sets live in this test's own working folder and can use a fixed code.
    const QString code = server() ? UniqueCode() : QStringLiteral("virel1");
    ASSERT_NO_FATAL_FAILURE(MakeSet(code, QStringLiteral("一号公司")));
    auto w = Chooser();
    w->grdPage->SetRow(1);

    int logins = 0;
    // Takes the place of the login window. The first call returns an untouched Answer, which
    // counts as cancelled; the second sets Modal to 1 and fills in the user.
    AccountSetLogin::SetLoginDialog([&logins](QWidget *) {
        AccountSetLogin::Answer a; // the first login is cancelled
        if (++logins > 1) {
            a.Modal = 1;
            a.UserName = QStringLiteral("张三");
            a.UserPwd = QStringLiteral("pw");
            a.LoginID = 7;
        }
        return a;
    });
    w->ProcOpenFile();
    EXPECT_EQ(w->ModalResult, 0);
    // A cancelled login leaves ModalResult at 0 but does not close the set. The second
    // ProcOpenFile() therefore starts with a connection already open.
    ASSERT_TRUE(gDbData && gDbData->IsOpen()); // stays connected to that set

    w->ProcOpenFile();
    // 2 is the result of a completed opening. The globals below take the code and name from the
    // list row and the user from the login's answer.
    EXPECT_EQ(w->ModalResult, 2);
    EXPECT_EQ(gstrDBName, code);
    EXPECT_EQ(gstrDBChineseName, QStringLiteral("一号公司"));
    EXPECT_EQ(gstrUserName, QStringLiteral("张三"));
    EXPECT_EQ(gstrUserPwd, QStringLiteral("pw"));
    EXPECT_EQ(glngUserID, 7);
    ASSERT_TRUE(gDbData && gDbData->IsOpen());
    EXPECT_TRUE(gDbData->HasTable(QStringLiteral("Sys_DBInfo")));
    EXPECT_TRUE(dialogs.messages().isEmpty());
}

// A server set opened through the chooser, with the main window's stored-query connection beside
// the set's connection: restoring it asks nothing about other workstations; with a second program
// connected the question names that one.
TEST_P(ChooserTest, ARestoreOfTheOpenedSetCountsOnlyOtherProgramsConnections)
{
    if (!server())
        GTEST_SKIP() << "a set file has no sessions";
    const QString code = UniqueCode();
    ASSERT_NO_FATAL_FAILURE(MakeSet(code, QStringLiteral("一号公司")));
    auto w = Chooser();
    w->grdPage->SetRow(RowOf(*w, code));
    AccountSetLogin::SetLoginDialog([](QWidget *) {
        AccountSetLogin::Answer a;
        a.Modal = 1;
        a.UserName = QStringLiteral("Admin");
        a.LoginID = 1;
        return a;
    });
    w->ProcOpenFile();
    ASSERT_EQ(w->ModalResult, 2);
    // This opens the second connection of the same program. Both belong to this program, so the
    // restore below must not take either for another workstation.
    ASSERT_TRUE(gDbData->OpenStored(QStringLiteral("SELECT 1"))) << gDbData->LastError().toStdString();
    const QString backup = home.filePath(QStringLiteral("set.bak"));
    const QString backedUp = mdlSystem::DBBackupDatabase(backup, code, *gDbData);
    // The backup and restore functions return the error as text, and an empty text means success.
    ASSERT_EQ(backedUp, QString()) << backedUp.toStdString();
    const QString name = QStringLiteral("SELECT Cont FROM Sys_Info WHERE Code = 'Name'");
    const QString before = gDbData->Scalar(name).toString();
    // The name is changed after the backup was made. Finding the old name again later proves that
    // the restore really replaced the data.
    ASSERT_TRUE(gDbData->Execute(QStringLiteral("UPDATE Sys_Info SET Cont = '改过' WHERE Code = 'Name'")));

    const QString restored = mdlSystem::DBRestoreDatabase(*gDbData, backup, code, true);
    EXPECT_EQ(restored, QString()) << restored.toStdString();
    EXPECT_TRUE(dialogs.messages().isEmpty()) << dialogs.lastMessage().toStdString();
    // The restore may leave the connection closed, so it is opened again when needed before the
    // value is read.
    ASSERT_TRUE(gDbData->IsOpen() || gDbData->Open()) << gDbData->LastError().toStdString();
    EXPECT_EQ(gDbData->Scalar(name).toString(), before);

    // The connection lives until the end of the test, so its session is still there while the
    // second restore counts. The expected text names 1 connection, which is this one alone.
    const auto other = testkit::ConnectAgain(*gDbData);
    ASSERT_TRUE(other);
    dialogs.answerMessage(ui::vbNo);
    EXPECT_EQ(mdlSystem::DBRestoreDatabase(*gDbData, backup, code, true), QStringLiteral("恢复已取消"));
    EXPECT_TRUE(dialogs.lastMessage().contains(QStringLiteral("还有1个"))) << dialogs.lastMessage().toStdString();
}

TEST_P(ChooserTest, TickingTheDefaultLeavesExactlyOne)
{
    // virel1 starts as the default, so ticking another set has a flag to take away.
    for (const char *code : {"virel1", "virel2", "virel3"}) {
        const QString c = QString::fromLatin1(code);
        ASSERT_NO_FATAL_FAILURE(AddRow(c, c, SetSource(c), c == QLatin1String("virel1") ? 1 : 0));
    }
    auto w = Chooser();
    FlexGrid *grid = w->grdPage;
    const int dft = grid->ColIndex(QStringLiteral("IsDft"));
    // The user ticks or unticks with the space bar on the cell.
    auto tick = [&](int row, bool on) {
        grid->SetRow(row);
        grid->SetCol(dft);
        // The space bar flips the cell. If it is already in the wanted state the key would do the
        // opposite, so the function returns false and the assertion at the call fails.
        if (vb::CBool(grid->TextMatrix(row, dft)) == on)
            return false;
        QKeyEvent space(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "));
        QApplication::sendEvent(grid, &space);
        return vb::CBool(grid->TextMatrix(row, dft)) == on;
    };
    // The answer comes from the table and not from the grid, so a tick that only changes the
    // display is noticed.
    auto defaults = [&] {
        QStringList names;
        const auto rs = gDbMng->OpenRecordset(QStringLiteral("SELECT DBName FROM DBList WHERE IsDft = 1"));
        for (rs->MoveFirst(); !rs->IsEOF(); rs->MoveNext())
            names.append(rs->Text(QStringLiteral("DBName")));
        return names;
    };
    const int row2 = RowOf(*w, QStringLiteral("virel2"));
    const int row3 = RowOf(*w, QStringLiteral("virel3"));
    ASSERT_TRUE(tick(row2, true));
    EXPECT_EQ(defaults(), QStringList{QStringLiteral("virel2")});
    // With row2 ticked the other rows must read False, virel1 included. The old flag has to
    // disappear from the grid as well as from the table.
    for (int r = 1; r < w->grdPage->Rows(); ++r)
        EXPECT_EQ(w->grdPage->TextMatrix(r, dft), r == row2 ? QStringLiteral("True") : QStringLiteral("False"));

    ASSERT_TRUE(tick(row3, true));
    EXPECT_EQ(defaults(), QStringList{QStringLiteral("virel3")});
    // Unticking the default is allowed and leaves no default at all; no other set takes its place.
    ASSERT_TRUE(tick(row3, false));
    EXPECT_TRUE(defaults().isEmpty());

    // Every other column refuses editing.
    const int name = grid->ColIndex(QStringLiteral("ChineseName"));
    bool cancel = false;
    w->grdPage_BeforeEdit(row2, name, cancel);
    EXPECT_TRUE(cancel);
    // The handler only reports a refusal through this flag, so it is reset before the next call. A
    // value left at true would look like a refusal.
    cancel = false;
    w->grdPage_BeforeEdit(row2, dft, cancel);
    EXPECT_FALSE(cancel);
    EXPECT_EQ(grid->TextMatrix(row2, name), QStringLiteral("virel2"));
}

TEST_P(ChooserTest, Rename)
{
    ASSERT_NO_FATAL_FAILURE(AddRow(QStringLiteral("virel1"), QStringLiteral("旧名"), SetSource(QStringLiteral("virel1"))));
    auto w = Chooser();
    w->grdPage->SetRow(0);
    w->ProcReName();
    EXPECT_EQ(dialogs.lastMessage(), QStringLiteral("请选定要修改的帐套！"));

    w->grdPage->SetRow(1);
    // An empty answer stands for a cancelled or blank input, and the old name must stay.
    dialogs.answerInput(QString());
    w->ProcReName();
    EXPECT_EQ(gDbMng->Scalar(QStringLiteral("SELECT ChineseName FROM DBList")).toString(), QStringLiteral("旧名"));

    // The apostrophe would end a quoted SQL text early if the name were pasted into the statement.
    // It has to come back unchanged from the table and the grid.
    dialogs.answerInput(QStringLiteral("O'Brien 公司"));
    w->ProcReName();
    EXPECT_EQ(dialogs.shown().last().prompt, QStringLiteral("请输入新的帐套名称"));
    EXPECT_EQ(gDbMng->Scalar(QStringLiteral("SELECT ChineseName FROM DBList")).toString(), QStringLiteral("O'Brien 公司"));
    EXPECT_EQ(w->TextByKey(1, QStringLiteral("ChineseName")), QStringLiteral("O'Brien 公司"));
}

TEST_P(ChooserTest, CreatingMakesRegistersAndListsTheSet)
{
    // A row is listed beforehand so that the chooser does not open with the offer for an empty
    // list.
    ASSERT_NO_FATAL_FAILURE(AddRow(QStringLiteral("virel0"), QStringLiteral("零"), SetSource(QStringLiteral("virel0"))));
    const QString code = server() ? UniqueCode() : QStringLiteral("acme_2026");
    // The clock is fixed so that the creation time can be compared to the second. It has to stay
    // in place until the set is made.
    vb::FixedClock clock(QDateTime(QDate(2026, 12, 13), QTime(8, 30)));
    auto w = Chooser();
    // The blanks around the name are there to be removed; the row is looked up with "新公司".
    TypeCodeAndName(code, QStringLiteral("  新公司 "));
    w->ProcAddDelFile(2);

    EXPECT_TRUE(SetExists(code));
    EXPECT_EQ(DBListCount(QStringLiteral(" WHERE DBName = ? AND ChineseName = ? AND DBSource = ?"),
                          {code, QStringLiteral("新公司"), SetSource(code)}),
              1);
    // The new set becomes the selected row, so its code can be read there without a search.
    const int row = w->grdPage->Row();
    EXPECT_EQ(w->TextByKey(row, QStringLiteral("DBName")), code);
    EXPECT_EQ(w->TextByKey(row, QStringLiteral("CreateTime")), QStringLiteral("2026-12-13 08:30:00"));
    if (server()) {
        EXPECT_EQ(dialogs.lastMessage(), QStringLiteral("帐套") + code + QStringLiteral("增加成功"));
    } else {
        EXPECT_TRUE(dialogs.messages().isEmpty());
    }
}

TEST_P(ChooserTest, CreatingRefusesBadAndListedCodes)
{
    ASSERT_NO_FATAL_FAILURE(AddRow(QStringLiteral("virel5"), QStringLiteral("五"), SetSource(QStringLiteral("virel5"))));
    struct Case {
        QString code;
        QString message; // "" for a silent stop
    };
    const Case cases[] = {
        {QStringLiteral("1abc"), QStringLiteral("不合法")},
        {QStringLiteral("a-b"), QStringLiteral("不合法")},
        {QStringLiteral("../up"), QStringLiteral("不合法")},
        {QStringLiteral("名字"), QStringLiteral("不合法")},
        {QStringLiteral("x;drop"), QStringLiteral("不合法")},
        {QStringLiteral("VIREL5"), QStringLiteral("帐套VIREL5 已经存在,请重新输入!")},
        {QString(), QStringLiteral("帐套代号不能为空！")},
    };
    auto w = Chooser();
    // The folder is listed before the attempts and compared after them. A refused code must not
    // leave a half-made file behind.
    const QStringList before = QDir(workDir).entryList(QDir::Files);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.code.toStdString());
        // OK with a refused code keeps the dialog open, with its message and what was typed.
        bool stayedOpen = false;
        QString keptName, keptCode;
        // The checks have to be made while the dialog is still open, so they are part of the
        // action. code is copied, the other variables are written through references that outlive
        // the modal call.
        WhenModal<dlgInputDB>([&, code = c.code](dlgInputDB *d) {
            d->txtCode->setText(code);
            d->txtName->setText(QStringLiteral("名称"));
            d->cmdOK_Click();
            stayedOpen = d->isVisible();
            keptName = d->txtName->text();
            keptCode = d->txtCode->text();
            // The refused OK left the dialog open, so it has to be cancelled here. Otherwise
            // ProcAddDelFile() would not return.
            d->cmdCancel_Click();
        });
        w->ProcAddDelFile(2);
        // "VIREL5" is refused although the list holds "virel5", so listed codes are compared
        // without regard to case.
        EXPECT_TRUE(dialogs.lastMessage().contains(c.message));
        EXPECT_TRUE(stayedOpen);
        EXPECT_EQ(keptName, QStringLiteral("名称"));
        EXPECT_EQ(keptCode, c.code);
        EXPECT_EQ(DBListCount(), 1);
        EXPECT_EQ(w->grdPage->Rows(), 2);
    }
    EXPECT_EQ(QDir(workDir).entryList(QDir::Files), before);
}

TEST_P(ChooserTest, CreatingOverAnExistingServerDatabaseAsks)
{
    if (!server())
        GTEST_SKIP() << "file sets refuse an existing file";
    ASSERT_NO_FATAL_FAILURE(AddRow(QStringLiteral("virel0"), QStringLiteral("零"), SetSource(QStringLiteral("virel0"))));
    const QString code = UniqueCode();
    auto pg = testkit::PgServer();
    // The database is made directly on the server and is not listed, which is the state that
    // brings up the question. The quotes keep the code's spelling as it is.
    ASSERT_TRUE(pg->Execute(QStringLiteral("CREATE DATABASE \"%1\" TEMPLATE virel_tmpl_acct").arg(code)));
    auto w = Chooser();
    // No comes first. It must leave the database unlisted, or the second round would be refused as
    // already listed instead of asking again.
    for (const int answer : {int(ui::vbNo), int(ui::vbYes)}) {
        TypeCodeAndName(code, QStringLiteral("已有"));
        dialogs.answerMessage(answer);
        w->ProcAddDelFile(2);
        EXPECT_TRUE(dialogs.messages().contains(QStringLiteral("数据库中已经存在帐套[") + code
                                                + QStringLiteral("],是否添加到帐套列表！")));
        EXPECT_EQ(DBListCount(QStringLiteral(" WHERE DBName = ?"), {code}), answer == ui::vbYes ? 1 : 0);
    }
    EXPECT_EQ(dialogs.lastMessage(), QStringLiteral("帐套") + code + QStringLiteral("增加成功"));
    // Three rows: the headings, virel0 and the set added by the second answer.
    EXPECT_EQ(w->grdPage->Rows(), 3);
}

TEST_P(ChooserTest, CreatingWithoutTheTemplateAsksNothing)
{
    if (server())
        GTEST_SKIP() << "server sets are made from the schema steps, not from a template file";
    ASSERT_NO_FATAL_FAILURE(AddRow(QStringLiteral("virel0"), QStringLiteral("零"), SetSource(QStringLiteral("virel0"))));
    const QString tmpl = home.filePath(QStringLiteral("Data/tmpqx.sys"));
    // The template is removed before the chooser is made. The check must come before the
    // code-and-name dialog, so the user is not asked for input that cannot be used.
    QFile::remove(tmpl);
    auto w = Chooser();
    w->ProcAddDelFile(2); // no dialog is expected: one would block the test
    EXPECT_EQ(dialogs.lastMessage(), QStringLiteral("模板文件[") + tmpl + QStringLiteral("]不存在!请修复之后再运行！"));
    EXPECT_EQ(w->TemplatePath(), tmpl);
}

TEST_P(ChooserTest, DeletingRemovesTheSetAfterTheQuestions)
{
    const QString code = server() ? UniqueCode() : QStringLiteral("virel1");
    ASSERT_NO_FATAL_FAILURE(MakeSet(code, QStringLiteral("一号")));
    // This second set must still be listed at the end, which shows that the deletion went by the
    // selected row.
    ASSERT_NO_FATAL_FAILURE(AddRow(QStringLiteral("virel9"), QStringLiteral("九"), SetSource(QStringLiteral("virel9"))));
    auto w = Chooser();
    w->grdPage->SetRow(RowOf(*w, code));

    const QString backup = QDir(gstrDftPathBackup).filePath(QStringLiteral("before.bak"));
    // The answers are taken in the order of the questions: notice, file, confirmation, row.
    // Changing that order in the program means changing it here too.
    dialogs.answerMessage(ui::vbOK);  // the backup notice
    dialogs.answerFile(backup);       // the backup file
    dialogs.answerMessage(ui::vbYes); // sure to delete?
    dialogs.answerMessage(ui::vbYes); // remove the row
    w->ProcAddDelFile(4);

    EXPECT_TRUE(QFileInfo::exists(backup));
    EXPECT_FALSE(SetExists(code));
    EXPECT_EQ(DBListCount(QStringLiteral(" WHERE DBName = ?"), {code}), 0);
    EXPECT_EQ(DBListCount(), 1);
    EXPECT_EQ(RowOf(*w, code), 0);
    // The question names the set, without the default flag's "True"/"False".
    EXPECT_TRUE(dialogs.messages().last().startsWith(QStringLiteral("删除下列行：")));
    EXPECT_TRUE(dialogs.messages().last().contains(QStringLiteral("一号")));
    EXPECT_FALSE(dialogs.messages().last().contains(QStringLiteral("False")));
    // No answer may be left over. A remaining one would mean that an expected question was not
    // asked.
    EXPECT_EQ(dialogs.unanswered(), 0);
}

TEST_P(ChooserTest, DeletingAsksOnlyAboutOtherWorkstationsSessions)
{
    if (!server())
        GTEST_SKIP() << "file sets have no sessions";
    const QString code = UniqueCode();
    ASSERT_NO_FATAL_FAILURE(MakeSet(code, QStringLiteral("一号")));
    // A second connection to the set's own database plays the part of another workstation.
    const auto other = DbTool::SameServer(*gDbMng, code);
    ASSERT_TRUE(other->Open()) << other->LastError().toStdString();
    const qint64 otherSession = other->Scalar(QStringLiteral("SELECT pg_backend_pid()")).toLongLong();
    // A session this program has just closed is not another workstation's.
    EXPECT_EQ(mdlSystem::OtherSetConnections(*gDbMng, code), 1);
    // The last argument names a session to leave out by its process number. The same single
    // connection counts as 1 without it and as 0 with it.
    EXPECT_EQ(mdlSystem::OtherSetConnections(*gDbMng, code, otherSession), 0);

    auto w = Chooser();
    w->grdPage->SetRow(RowOf(*w, code));
    dialogs.answerMessage(ui::vbOK);  // the backup notice
    dialogs.cancelFile();             // no backup
    dialogs.answerMessage(ui::vbYes); // sure to delete?
    dialogs.answerMessage(ui::vbYes); // remove the row
    dialogs.answerMessage(ui::vbNo);  // end the other session?
    w->ProcAddDelFile(4);

    // Only the other workstation's session is counted, not the chooser's own, which it has just
    // closed and which the server may not have let go yet.
    EXPECT_EQ(dialogs.lastMessage(), QStringLiteral("还有1个连接正在使用帐套") + code
                                         + QStringLiteral("，删除帐套将断开这些连接。确信要删除帐套吗？"));
    // The earlier Yes to removing the row does not take effect by itself. The No to the last
    // question stops the deletion, and both the database and its row stay.
    EXPECT_TRUE(SetExists(code));
    EXPECT_EQ(DBListCount(QStringLiteral(" WHERE DBName = ?"), {code}), 1);
    EXPECT_EQ(dialogs.unanswered(), 0);
}

TEST_P(ChooserTest, DeletingNeedsTheAdministrator)
{
    const QString code = server() ? UniqueCode() : QStringLiteral("virel1");
    ASSERT_NO_FATAL_FAILURE(MakeSet(code, QStringLiteral("一号")));
    // The check is replaced by one that refuses. It comes after the notice, the file and the
    // confirmation, so those three answers are queued and none for removing the row.
    AccountSetLogin::SetAdminCheck([] { return false; });
    auto w = Chooser();
    w->grdPage->SetRow(1);
    dialogs.answerMessage(ui::vbOK);
    dialogs.cancelFile();
    dialogs.answerMessage(ui::vbYes);
    w->ProcAddDelFile(4);
    EXPECT_TRUE(dialogs.lastMessage().startsWith(QStringLiteral("用户张三没有对该操作的权限，需要具有管理员权限的才能删除帐套！")));
    EXPECT_TRUE(SetExists(code));
    EXPECT_EQ(DBListCount(), 1);
    EXPECT_EQ(w->grdPage->Rows(), 2);
}

TEST_P(ChooserTest, DeletingTouchesOnlyTheSetsOwnStorage)
{
    // A row whose source names something that is not the set's own file or database: the row
    // goes, the file or database stays.
    const QString other = server() ? UniqueCode() : QStringLiteral("virel8");
    ASSERT_NO_FATAL_FAILURE(MakeSet(other, QStringLiteral("别的")));
    // The server case uses the manager database's own name and source, the most damaging row one
    // could list. Its deletion would take the list itself away.
    const QString code = server() ? gDbMng->DatabaseName : QStringLiteral("virel7");
    if (!server())
        ASSERT_NO_FATAL_FAILURE(AddRow(code, QStringLiteral("七"), SetSource(other))); // virel7 pointing at virel8.sys
    else
        ASSERT_NO_FATAL_FAILURE(AddRow(code, QStringLiteral("项目库"), gDbMng->Source)); // the manager database itself
    auto w = Chooser();
    w->grdPage->SetRow(RowOf(*w, code));
    dialogs.answerMessage(ui::vbOK);
    dialogs.cancelFile();
    dialogs.answerMessage(ui::vbYes);
    dialogs.answerMessage(ui::vbYes);
    w->ProcAddDelFile(4);
    // The row is removed although its storage is kept, and the message says that nothing was
    // deleted there. Otherwise a row with a wrong source could not be cleared from the list.
    EXPECT_EQ(DBListCount(QStringLiteral(" WHERE DBName = ?"), {code}), 0);
    EXPECT_TRUE(SetExists(other));
    if (server()) {
        EXPECT_TRUE(gDbMng->DatabaseExists(gDbMng->DatabaseName));
    }
    EXPECT_TRUE(dialogs.lastMessage().contains(QStringLiteral("没有删除")));
}

TEST_P(ChooserTest, DeletingAStaleRowAsksFirst)
{
    ASSERT_NO_FATAL_FAILURE(AddRow(QStringLiteral("virel4"), QStringLiteral("四"), SetSource(QStringLiteral("virel4"))));
    auto w = Chooser();
    w->grdPage->SetRow(1);
    // No is tried first and keeps the row, so the same row can be used for Yes in the second
    // round.
    for (const int answer : {int(ui::vbNo), int(ui::vbYes)}) {
        // The file engine shows one message more on the way, so it needs one more answer. Leaving
        // it out would shift the others to the wrong questions.
        if (!server())
            dialogs.answerMessage(ui::vbOK); // the connection's own failure
        dialogs.answerMessage(ui::vbOK);
        dialogs.answerMessage(answer);
        w->ProcAddDelFile(4);
        EXPECT_EQ(DBListCount(), answer == ui::vbYes ? 0 : 1);
        EXPECT_TRUE(dialogs.messages().contains(QStringLiteral("连接数据库服务器 ") + gstrDBSource
                                                + QStringLiteral(" 失败,无法删除！")));
    }
    EXPECT_EQ(w->grdPage->Rows(), 1);
}

TEST_P(ChooserTest, ImportRefusesADatabaseOfAnotherProgram)
{
    ASSERT_NO_FATAL_FAILURE(AddRow(QStringLiteral("virel0"), QStringLiteral("零"), SetSource(QStringLiteral("virel0"))));
    auto w = Chooser();
    QTemporaryDir outside;
    QString chosen;
    QString code;
    // Declared out here so that the foreign database lasts until the end of the test and not just
    // to the end of the block that makes it.
    std::unique_ptr<testkit::ScratchDb> foreign;
    if (server()) {
        // A backup of a database with nothing but a version table.
        foreign = std::make_unique<testkit::ScratchDb>(engine());
        ASSERT_TRUE(foreign->ok());
        // The version table alone looks like an account set at first glance. The import has to
        // look for more than this one table.
        ASSERT_TRUE(foreign->db().Execute(QStringLiteral("CREATE TABLE Sys_DBInfo (ID INTEGER PRIMARY KEY, DBVer INTEGER)")));
        ASSERT_TRUE(foreign->db().Execute(QStringLiteral("INSERT INTO Sys_DBInfo VALUES (1, 15)")));
        chosen = outside.filePath(QStringLiteral("other.bak"));
        ASSERT_EQ(mdlSystem::DBBackupDatabase(chosen, foreign->location(), foreign->db()), QString());
        code = UniqueCode();
        TypeCodeAndName(code, QStringLiteral("别人的"));
    } else {
        chosen = outside.filePath(QStringLiteral("other.sys"));
        ASSERT_NO_FATAL_FAILURE(testkit::MakeSqliteFile(
            chosen, {"CREATE TABLE Sys_DBInfo (ID INTEGER PRIMARY KEY, DBVer INTEGER)", "INSERT INTO Sys_DBInfo VALUES (1, 15)"}));
    }
    QFile f(chosen);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // The content is kept to compare it byte for byte after the import, and the file is closed so
    // that the import can open it.
    const QByteArray bytes = f.readAll();
    f.close();
    const QStringList workBefore = QDir(workDir).entryList(QDir::Files);

    dialogs.answerFile(chosen);
    w->ProcImportDB();

    // A server archive is refused before anything of it is restored.
    if (server())
        EXPECT_TRUE(dialogs.lastMessage().startsWith(QStringLiteral("导入数据库失败 失败原因[备份文件不是本程序的帐套备份，不能恢复：")))
            << dialogs.lastMessage().toStdString();
    else
        EXPECT_EQ(dialogs.lastMessage(), QStringLiteral("数据库 不是Virel软件系列的数据库！请检查后再导入！\n没有本程序的帐套标识"));
    EXPECT_EQ(DBListCount(), 1);
    EXPECT_EQ(w->grdPage->Rows(), 2);
    EXPECT_EQ(QDir(workDir).entryList(QDir::Files), workBefore);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), bytes); // the chosen file is never written
    if (server()) { // neither the database nor a work copy of the restore is left
        // strpos() finds the code anywhere in a database name, so a work copy whose name merely
        // contains the code is counted too.
        EXPECT_EQ(gDbMng->Scalar(QStringLiteral("SELECT count(*) FROM pg_database WHERE strpos(datname, ?) > 0"), {code})
                      .toInt(),
                  0);
    }
}

TEST_P(ChooserTest, ImportRefusesAShellAndADamagedSet)
{
    if (server())
        GTEST_SKIP() << "server imports restore a backup";
    ASSERT_NO_FATAL_FAILURE(AddRow(QStringLiteral("virel0"), QStringLiteral("零"), SetSource(QStringLiteral("virel0"))));
    QTemporaryDir outside;
    const QString shell = outside.filePath(QStringLiteral("shell.sys"));
    ASSERT_NO_FATAL_FAILURE(testkit::MakeShellSetFile(shell));
    const QString damaged = outside.filePath(QStringLiteral("damaged.sys"));
    ASSERT_NO_FATAL_FAILURE(
        testkit::MakeDamagedSetFile(home.filePath(QStringLiteral("Data/tmpqx.sys")), damaged, QStringLiteral("Pub_ParmSet")));
    // message is just the beginning of the expected text. The check on the length further down
    // makes sure that a detail follows it.
    const struct {
        QString file;
        QString message;
    } cases[] = {
        {shell, QStringLiteral("数据库 不是Virel软件系列的数据库！请检查后再导入！\n帐套的数据结构不完整，缺少数据表")},
        {damaged, QStringLiteral("数据库 已经损坏！请检查后再导入！\n")},
    };
    auto w = Chooser();
    const QStringList workBefore = QDir(workDir).entryList(QDir::Files);
    for (const auto &c : cases) {
        SCOPED_TRACE(c.file.toStdString());
        QFile f(c.file);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const QByteArray bytes = f.readAll();
        f.close();
        dialogs.answerFile(c.file);
        w->ProcImportDB();
        EXPECT_TRUE(dialogs.lastMessage().startsWith(c.message)) << dialogs.lastMessage().toStdString();
        EXPECT_GT(dialogs.lastMessage().size(), c.message.size()); // and says what was found
        EXPECT_EQ(DBListCount(), 1);
        EXPECT_EQ(QDir(workDir).entryList(QDir::Files), workBefore);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_EQ(f.readAll(), bytes);
    }
}

TEST_P(ChooserTest, ImportRefusesASetThatCarriesWhatIsNotTheProgramsAndNamesIt)
{
    ASSERT_NO_FATAL_FAILURE(AddRow(QStringLiteral("virel0"), QStringLiteral("零"), SetSource(QStringLiteral("virel0"))));
    QTemporaryDir outside;
    // The chosen file, what the refusal must name, and the code a server import was given.
    struct Case {
        const char *what;
        QString file;
        QString names;
        QString code;
    };
    // The number of cases depends on the helper that supplies them, so they are collected first
    // and run in one loop for both engines.
    std::vector<Case> cases;
    QString start;
    if (server()) {
        start = QStringLiteral("导入数据库失败 失败原因[备份文件不是本程序的帐套备份，不能恢复：");
        int n = 0;
        for (const auto &c : testkit::HostileServerSetChanges()) {
            // Every change is made in an account database of its own, so one case cannot affect
            // the next. The backup file is what remains when it is dropped at the end of the
            // round.
            testkit::ScratchDb set(engine(), QStringLiteral("acct"));
            ASSERT_TRUE(set.ok()) << set.error().toStdString();
            for (const QString &sql : c.statements)
                ASSERT_TRUE(set.db().Execute(sql)) << sql.toStdString() << ": " << set.db().LastError().toStdString();
            const QString file = outside.filePath(QStringLiteral("hostile-%1.bak").arg(++n));
            ASSERT_EQ(mdlSystem::DBBackupDatabase(file, set.location(), set.db()), QString());
            cases.push_back({c.what, file, c.names, UniqueCode()});
        }
    } else {
        start = QStringLiteral("数据库 不是Virel软件系列的数据库！请检查后再导入！\n");
        for (const auto &c : testkit::MakeHostileSetFiles(home.filePath(QStringLiteral("Data/tmpqx.sys")), outside.path()))
            cases.push_back({c.what, c.path, c.names, {}});
    }
    // With no cases the loop below would run zero times and the test would pass without having
    // checked anything.
    ASSERT_FALSE(cases.empty());
    auto w = Chooser();
    const QStringList workBefore = QDir(workDir).entryList(QDir::Files);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        QFile f(c.file);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const QByteArray bytes = f.readAll();
        f.close();
        // Only a server import asks for a code and a name here. The dialog's answer must be ready
        // before ProcImportDB() is called.
        if (server())
            TypeCodeAndName(c.code, QStringLiteral("别人的"));
        dialogs.answerFile(c.file);
        w->ProcImportDB();
        EXPECT_TRUE(dialogs.lastMessage().startsWith(start)) << dialogs.lastMessage().toStdString();
        // The message must name the object that led to the refusal. Case is ignored because the
        // engine may report names in another spelling.
        EXPECT_TRUE(dialogs.lastMessage().contains(c.names, Qt::CaseInsensitive)) << dialogs.lastMessage().toStdString();
        EXPECT_EQ(DBListCount(), 1);
        EXPECT_EQ(QDir(workDir).entryList(QDir::Files), workBefore);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_EQ(f.readAll(), bytes);
        if (server()) { // neither the database nor a work copy of the restore is left
            EXPECT_EQ(gDbMng->Scalar(QStringLiteral("SELECT count(*) FROM pg_database WHERE strpos(datname, ?) > 0"), {c.code})
                          .toInt(),
                      0);
        }
    }
}

TEST_P(ChooserTest, ImportRegistersAnAccountSet)
{
    ASSERT_NO_FATAL_FAILURE(AddRow(QStringLiteral("virel0"), QStringLiteral("零"), SetSource(QStringLiteral("virel0"))));
    auto w = Chooser();
    QTemporaryDir outside;
    QString chosen;
    // For a file set the chooser picks the code itself: one set is listed, so the next number is
    // 2. On a server the code typed into the dialog replaces this value.
    QString code = QStringLiteral("virel2");
    QString name;
    if (server()) {
        // The source database exists only inside this block. When the import starts it is gone, so
        // the new set can come only from the backup file.
        testkit::ScratchDb set(engine(), QStringLiteral("acct"));
        ASSERT_TRUE(set.ok());
        chosen = outside.filePath(QStringLiteral("set.bak"));
        ASSERT_EQ(mdlSystem::DBBackupDatabase(chosen, set.location(), set.db()), QString());
        code = UniqueCode();
        name = QStringLiteral("导入的");
        TypeCodeAndName(code, name);
    } else {
        chosen = outside.filePath(QStringLiteral("set.sys"));
        ASSERT_TRUE(QFile::copy(home.filePath(QStringLiteral("Data/tmpqx.sys")), chosen));
        name = QStringLiteral("导入的");
        dialogs.answerInput(name); // a file set is asked its name too
    }
    dialogs.answerFile(chosen);
    w->ProcImportDB();

    EXPECT_TRUE(dialogs.messages().isEmpty()) << dialogs.lastMessage().toStdString();
    EXPECT_TRUE(SetExists(code));
    // The listed source is the set's own place and not the chosen file outside. The set therefore
    // still works when that file is removed.
    EXPECT_EQ(DBListCount(QStringLiteral(" WHERE DBName = ? AND DBSource = ?"), {code, SetSource(code)}), 1);
    EXPECT_EQ(w->TextByKey(w->grdPage->Row(), QStringLiteral("DBName")), code);
    EXPECT_EQ(w->TextByKey(w->grdPage->Row(), QStringLiteral("ChineseName")), name);
}

TEST_P(ChooserTest, ImportOfAFileInTheWorkingFolderRegistersItInPlace)
{
    if (server())
        GTEST_SKIP() << "server imports restore a backup";
    ASSERT_NO_FATAL_FAILURE(AddRow(QStringLiteral("virel0"), QStringLiteral("零"), SetSource(QStringLiteral("virel0"))));
    const QString chosen = SetSource(QStringLiteral("virel2")); // the next free code's own file
    ASSERT_TRUE(QFile::copy(home.filePath(QStringLiteral("Data/tmpqx.sys")), chosen));
    // Listed after the file was put there, so an equal list at the end means that the import made
    // no second copy.
    const QStringList before = QDir(workDir).entryList(QDir::Files);
    auto w = Chooser();
    dialogs.answerFile(chosen);
    dialogs.answerInput(QStringLiteral("在原处"));
    w->ProcImportDB();
    EXPECT_EQ(DBListCount(QStringLiteral(" WHERE DBName = ? AND DBSource = ? AND ChineseName = ?"),
                          {QStringLiteral("virel2"), chosen, QStringLiteral("在原处")}),
              1);
    EXPECT_EQ(QDir(workDir).entryList(QDir::Files), before);
}

TEST_P(ChooserTest, ImportOfANonDatabaseFile)
{
    if (server())
        GTEST_SKIP() << "server imports read backups, checked by the restore";
    ASSERT_NO_FATAL_FAILURE(AddRow(QStringLiteral("virel0"), QStringLiteral("零"), SetSource(QStringLiteral("virel0"))));
    auto w = Chooser();
    QTemporaryDir outside;
    const QString chosen = outside.filePath(QStringLiteral("notes.sys"));
    QFile f(chosen);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // The file has a plausible size but lacks the header every SQLite database starts with, so it
    // is refused as no database at all rather than as a foreign one.
    f.write(QByteArray(4096, 'x'));
    // Closing writes the buffered bytes out, so the import sees the full content.
    f.close();
    dialogs.answerFile(chosen);
    w->ProcImportDB();
    EXPECT_EQ(dialogs.lastMessage(), QStringLiteral("数据库 不是一个有效的数据库！请检查后再导入！"));
    EXPECT_EQ(DBListCount(), 1);
}

// Supplies the engines for the suite. Tests for one kind of storage skip themselves on the other,
// so a skipped test here is expected.
INSTANTIATE_ENGINES(ChooserTest);

} // namespace
