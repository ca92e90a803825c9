#include "records/records_fixture.h"

#include "core/globals.h"
#include "lists/dlg_customer.h"
#include "platform/grid/flexgrid.h"
#include "records/dialog/object_add_edit.h"
#include "testkit/when_modal.h"

namespace {

const QString kRefused = QStringLiteral("用户Admin没有对该操作的权限，请联系管理员为您开通权限！\r\r"
                                        "您也可以 单击 【文件】再选择【用户设置】或者【操作员管理】进行操作授权！");
const QString kOneLevel = QStringLiteral("只能增加一个层次的子节点，请移动到该节点的父节点再点击增加子节点！");
constexpr int kType = 99301;

class ObjectAddEdit : public RecordTest
{
protected:
    void SetUp() override
    {
        RecordTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        exec(QStringLiteral("CREATE TABLE T_Obj (ID INTEGER NOT NULL PRIMARY KEY, Code VARCHAR(50), Name VARCHAR(50), "
                            "GroupID INTEGER DEFAULT 0, ParentID INTEGER DEFAULT 0)"));
        exec(QStringLiteral("INSERT INTO T_Obj (ID, Code, Name, ParentID) VALUES (1, 'A1', '甲', 0), (2, 'A2', '乙', 1)"));
        defineType(kType, QStringLiteral("T_Obj"), {}, {QStringLiteral("Code:0"), QStringLiteral("Name:0")});
        savedAutoLog = glngAutoLog;
        glngAutoLog = 1;
        grid.SetCols(3);
        grid.SetRows(3);
        grid.SetFixedRows(1);
        grid.SetTextMatrix(0, 1, QStringLiteral("ID"));
        grid.SetTextMatrix(0, 2, QStringLiteral("Code"));
        grid.SetColKey(1, QStringLiteral("ID"));
        grid.SetColKey(2, QStringLiteral("Code"));
        for (int row = 1; row <= 2; ++row) {
            grid.SetTextMatrix(row, 1, QString::number(row));
            grid.SetTextMatrix(row, 2, QStringLiteral("A%1").arg(row));
            grid.SetRowOutlineLevel(row, row - 1);
        }
        grid.SetRow(1);
    }
    void TearDown() override
    {
        glngAutoLog = savedAutoLog;
        RecordTest::TearDown();
    }

    mdlNav::ObjectAddArgs args(int oper, int permID = 0)
    {
        mdlNav::ObjectAddArgs a;
        a.OperType = oper;
        a.Grid = &grid;
        a.GridKind = kType;
        a.Table = QStringLiteral("T_Obj");
        a.PermID = permID;
        return a;
    }

    // Runs the entry point; a dialog that opens is given `name` and saved, or cancelled when
    // `name` is empty. Gives the result and whether a dialog was shown.
    std::pair<int, bool> run(const mdlNav::ObjectAddArgs &a, const QString &name = {})
    {
        bool shown = false;
        testkit::WhenModal<dlgInputEx>([&](dlgInputEx *d) {
            shown = true;
            if (name.isEmpty()) {
                d->tbrTop_ButtonClick(QStringLiteral("Cancel"));
                return;
            }
            d->SetFieldText(QStringLiteral("Name"), name);
            d->tbrTop_ButtonClick(QStringLiteral("OK"));
        });
        const int result = mdlDoc::ObjectAddEdit(a);
        // A dialog that never came leaves its waiting timer behind: let it run out here.
        for (int i = 0; i < 2100 && !shown; ++i)
            QCoreApplication::processEvents();
        return {result, shown};
    }

    QStringList logActions()
    {
        QStringList out;
        auto rs = gDbData->OpenRecordset(QStringLiteral("SELECT BillCode, Action FROM Sys_Log ORDER BY ID"));
        for (bool more = rs && rs->MoveFirst(); more && !rs->IsEOF(); more = rs->MoveNext())
            out << rs->Text(QStringLiteral("BillCode")) + QLatin1Char(':') + rs->Text(QStringLiteral("Action"));
        return out;
    }

    FlexGrid grid;
    int savedAutoLog = 0;
};

// Which command and operation each mode is tested under, and what a refusal leaves.
TEST_P(ObjectAddEdit, EveryModeTestsItsRightUnderTheCommandOrTheTypeOwn)
{
    struct Case {
        int oper;
        int permID;      // passed by the caller
        int typeMsgID;   // the record type's DBTblList.MsgID
        int heldOn;      // the command whose permission string is set
        const char *perm;
        bool refused;
    } const cases[] = {
        {2, 0, 0, 1133, "A-AA", true},    // no command anywhere: 1133
        {2, 0, 4321, 4321, "A-AA", true}, // the type's own command
        {2, 0, 4321, 1133, "A-AA", false}, // 1133 does not guard a type with its own command
        {2, 555, 4321, 555, "A-AA", true}, // the caller's command comes first
        {8, 555, 0, 555, "A-AA", true},   // a copy needs the add right
        {8, 555, 0, 555, "AA-A", false},
        {3, 555, 0, 555, "-AAA", true},   // an edit needs the open right
        {3, 555, 0, 555, "AA-A", false},  // not the change right
        {5, 555, 0, 555, "AAAA-", true},  // approval: operation 5
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << "mode " << c.oper << " command " << c.heldOn << " " << c.perm);
        sys(QStringLiteral("UPDATE DBTblList SET MsgID = ? WHERE ID = ?"), {c.typeMsgID, kType});
        gdicUserPerm.Clear();
        perm(c.heldOn, QString::fromLatin1(c.perm));
        const qsizetype before = dialogs.messages().size();
        const auto [result, shown] = run(args(c.oper, c.permID));
        const QStringList said = dialogs.messages().mid(before);
        if (c.refused) {
            EXPECT_EQ(result, 0);
            EXPECT_FALSE(shown);
            EXPECT_EQ(said, QStringList{kRefused});
        } else {
            EXPECT_EQ(result, 2);
            EXPECT_TRUE(shown);
            EXPECT_FALSE(said.contains(kRefused));
        }
    }
    EXPECT_TRUE(logActions().isEmpty());
}

TEST_P(ObjectAddEdit, OnlyASaveIsLoggedAddAndCopyAsAddedEditsAsChanged)
{
    EXPECT_EQ(run(args(2)).first, 2);
    EXPECT_TRUE(logActions().isEmpty());

    EXPECT_EQ(run(args(2), QStringLiteral("新加")).first, 1);
    EXPECT_EQ(count(QStringLiteral("T_Obj")), 3);

    grid.SetRow(2);
    EXPECT_EQ(run(args(8), QStringLiteral("复制")).first, 1);
    EXPECT_EQ(count(QStringLiteral("T_Obj")), 4);

    grid.SetRow(1);
    EXPECT_EQ(run(args(3), QStringLiteral("改名")).first, 1);
    EXPECT_EQ(value(QStringLiteral("SELECT Name FROM T_Obj WHERE ID = 1")).toString(), QStringLiteral("改名"));

    // The code is the selected row's, also for an add.
    EXPECT_EQ(logActions(), (QStringList{QStringLiteral("A1:增加"), QStringLiteral("A2:增加"), QStringLiteral("A1:修改")}));
}

TEST_P(ObjectAddEdit, ChildrenAreOneLevelDeepAndEditsNeedARecord)
{
    // The current row is itself a child: refused before any dialog.
    grid.SetRow(2);
    auto child = args(2);
    child.AddChild = 1;
    auto [refused, shownRefused] = run(child, QStringLiteral("孙"));
    EXPECT_EQ(refused, 0);
    EXPECT_FALSE(shownRefused);
    EXPECT_EQ(dialogs.lastMessage(), kOneLevel);

    // A top-level row takes the child.
    grid.SetRow(1);
    EXPECT_EQ(run(child, QStringLiteral("子")).first, 1);
    EXPECT_EQ(value(QStringLiteral("SELECT ParentID FROM T_Obj WHERE Name = ?"), {QStringLiteral("子")}).toInt(), 1);

    // An edit on the header row has no record: nothing is shown and nothing said.
    grid.SetRow(0);
    const qsizetype before = dialogs.messages().size();
    auto [none, shownNone] = run(args(3));
    EXPECT_EQ(none, 0);
    EXPECT_FALSE(shownNone);
    EXPECT_EQ(dialogs.messages().size(), before);

    // A record named by ID needs no grid row.
    auto byID = args(3);
    byID.Grid = nullptr;
    byID.RecordID = 2;
    EXPECT_EQ(run(byID, QStringLiteral("乙二")).first, 1);
    EXPECT_EQ(value(QStringLiteral("SELECT Name FROM T_Obj WHERE ID = 2")).toString(), QStringLiteral("乙二"));
}

TEST_P(ObjectAddEdit, TheListAddsThroughTheEntryPointUnderItsCommand)
{
    auto list = std::make_unique<dlgCustomer>();
    list->Init(2, nullptr);
    list->show();
    QCoreApplication::processEvents();
    ASSERT_TRUE(list->CommandAvailable(1134));
    // The list's own command, or 1133 when it has none.
    perm(1133, QStringLiteral("A-AA"));
    perm(gDbSys->Scalar(QStringLiteral("SELECT MsgID FROM DBTblList WHERE ID = 2601")).toInt(), QStringLiteral("A-AA"));
    list->WinCmdMsg(1134);
    EXPECT_EQ(dialogs.lastMessage(), kRefused);
    EXPECT_EQ(count(QStringLiteral("Pub_Customer")), 0);
}

INSTANTIATE_ENGINES(ObjectAddEdit);

} // namespace
