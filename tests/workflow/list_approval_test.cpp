// Approval from a list grid, on both engines: the tick-all row and cleared ticks after a load,
// batches of passes, refusals and submissions with their summary, each row written to its own
// record type's table.

#include "core/globals.h"
#include "platform/db/dbtool.h"
#include "platform/grid/flexgrid.h"
#include "platform/grid/flexgrid_types.h"
#include "platform/sys/feedback.h"
#include "testkit/testkit.h"
#include "users/rights_fixture.h"
#include "workflow/auth_step.h"
#include "workflow/list_approval.h"

#include <QColor>
#include <QStringList>

#include <functional>

namespace {

void setColumns(FlexGrid &grid, const QStringList &keys)
{
    grid.SetFixedRows(1);
    grid.SetFixedCols(0);
    grid.SetCols(int(keys.size()));
    for (int c = 0; c < keys.size(); ++c)
        grid.SetColKey(c, keys.at(c));
    grid.SetRows(1);
}

void setCell(FlexGrid &grid, int row, const char *key, const QString &text)
{
    grid.SetTextMatrix(row, grid.ColIndex(QString::fromLatin1(key)), text);
}

QColor tip()
{
    return QColor(0xff, 0xff, 0xe1);
}

QString cell(const FlexGrid &grid, int row, const char *key)
{
    return grid.TextMatrix(row, grid.ColIndex(QString::fromLatin1(key)));
}

class ListApproval : public RightsTest
{
protected:
    void SetUp() override
    {
        RightsTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        ASSERT_TRUE(sys.ok()) << sys.error().toStdString();
        // 张三 works in group 10, led by 李四; the example flow of member payments asks the
        // maker's leaders and Admin, then Admin.
        exec(QStringLiteral("INSERT INTO Sys_UGroup (ID, ParentID, Name) VALUES (10, 0, '一部')"));
        exec(QStringLiteral("INSERT INTO Sys_Users (ID, Name, GroupID, AuthGrade) VALUES (11, '张三', 10, 0), (12, '李四', 10, 1)"));
        exec(QStringLiteral("INSERT INTO Mem_Pay (ID, Code, BillMan, AuthStatus) VALUES (1, 'CZ1', '张三', '未提交/未通过'), "
                            "(2, 'CZ2', '张三', '未提交/未通过'), (3, 'CZ3', '张三', '未提交/未通过')"));
    }
    void exec(const QString &sql)
    {
        ASSERT_TRUE(db().Execute(sql)) << sql.toStdString() << ": " << db().LastError().toStdString();
    }
    QString text(const QString &sql) { return db().Scalar(sql).toString(); }
    void submit(qint64 id)
    {
        gstrUserName = QStringLiteral("张三");
        QString error;
        ASSERT_TRUE(mdlDoc::SaveAuthInfoOne(db(), sys.db(), QStringLiteral("会员储值"), 9001, 3002, QStringLiteral("Mem_Pay"), id,
                                            {}, {}, {}, -1, error, say))
            << error.toStdString();
    }
    // Records 1-3 submitted and listed for 李四; the list's tick-all row and record 1 ticked to
    // pass, record 2 to be refused with an opinion, `more` done to the list; then the batch: the
    // two are recorded and locked.
    void passOneRefuseOne(FlexGrid &grid, const std::function<void(FlexGrid &)> &more)
    {
        for (const qint64 id : {1, 2, 3})
            submit(id);
        loadWaiting(grid, QStringLiteral("李四"));
        ASSERT_EQ(grid.Rows(), 5);
        // The tick-all row is never recorded, even ticked.
        setCell(grid, 1, "@AuthPass", QStringLiteral("True"));
        setCell(grid, 2, "@AuthPass", QStringLiteral("True"));
        setCell(grid, 3, "@AuthNoPass", QStringLiteral("True"));
        setCell(grid, 3, "@AuthNote", QStringLiteral("金额不对"));
        more(grid);
        gstrUserName = QStringLiteral("李四");
        QList<int> recorded;
        EXPECT_EQ(mdlDoc::SaveAuthInfoAll(db(), sys.db(), 1, QStringLiteral("审批事项"), grid.Model(), 4213,
                                          QStringLiteral("OA_FlowAuthList"), 0, say, &recorded),
                  QStringLiteral("已经提交[2]条记录"));
        EXPECT_EQ(recorded, (QList<int>{2, 3}));
        EXPECT_EQ(cell(grid, 2, "@IsLock"), QStringLiteral("True"));
        EXPECT_EQ(cell(grid, 3, "@IsLock"), QStringLiteral("True"));
        EXPECT_EQ(text(QStringLiteral("SELECT AuthStepNo FROM Mem_Pay WHERE ID = 1")), QStringLiteral("1"));
    }
    // The to-do rows waiting for `user`, as the approval list loads them, under a tick-all row.
    void loadWaiting(FlexGrid &grid, const QString &user)
    {
        setColumns(grid, {QStringLiteral("ID"), QStringLiteral("OrderCaption"), QStringLiteral("BillMan"), QStringLiteral("FLowID"),
                          QStringLiteral("DBID"), QStringLiteral("ObjID"), QStringLiteral("AuthStepNo"),
                          QStringLiteral("@AuthNote"), QStringLiteral("@AuthNoPass"), QStringLiteral("@AuthPass"),
                          QStringLiteral("@IsLock")});
        auto rs = db().OpenRecordset(QStringLiteral("SELECT * FROM OA_FlowAuthList WHERE NextAuthMan LIKE ? ORDER BY ObjID"),
                                     {QStringLiteral("%") + user + QStringLiteral(",%")});
        for (bool more = rs && rs->MoveFirst(); more && !rs->IsEOF(); more = rs->MoveNext()) {
            const int row = grid.Rows();
            grid.SetRows(row + 1);
            for (const char *key : {"ID", "OrderCaption", "BillMan", "DBID", "ObjID", "AuthStepNo"})
                setCell(grid, row, key, rs->Text(QString::fromLatin1(key)));
            setCell(grid, row, "FLowID", rs->Text(QStringLiteral("FlowID")));
        }
        int current = grid.Row();
        mdlDoc::SaveAuthInfoOneEx(1, grid.Model(), {}, current, tip());
    }

    testkit::ScratchDb sys{GetParam(), QStringLiteral("sys")};
    ui::QuietFeedback say;
};

TEST_P(ListApproval, ALoadPutsATickAllRowFirstOnlyWhereRowsAreApprovedOrSubmitted)
{
    struct Case {
        int mode;
        const char *node;
        bool tickAll;
    };
    for (const Case &c : {Case{1, "", true}, Case{0, "未提交/未通过", true}, Case{0, "等待办理", false}, Case{0, "", false}}) {
        SCOPED_TRACE(std::to_string(c.mode) + c.node);
        FlexGrid grid;
        setColumns(grid, {QStringLiteral("ID"), QStringLiteral("Code"), QStringLiteral("@AuthSubmit"), QStringLiteral("@AuthPass")});
        for (const char *id : {"1", "2", "3"}) {
            const int row = grid.Rows();
            grid.SetRows(row + 1);
            setCell(grid, row, "ID", QString::fromLatin1(id));
            setCell(grid, row, "@AuthSubmit", QStringLiteral("True"));
            setCell(grid, row, "@AuthPass", QStringLiteral("True"));
        }
        int current = 2;
        mdlDoc::SaveAuthInfoOneEx(c.mode, grid.Model(), QString::fromUtf8(c.node), current, tip());
        EXPECT_EQ(grid.Rows() - grid.FixedRows(), c.tickAll ? 4 : 3);
        EXPECT_EQ(cell(grid, current, "ID"), QStringLiteral("2"));
        EXPECT_EQ(cell(grid, 1, "ID"), c.tickAll ? QString() : QStringLiteral("1"));
        EXPECT_EQ(grid.Cell(flex::CellBackColor, 1, 1).value<QColor>() == tip(), c.tickAll);
        EXPECT_EQ(grid.ColHidden(grid.ColIndex(u"@AuthSubmit")), !c.tickAll);
        for (int r = 1; r < grid.Rows(); ++r) {
            EXPECT_EQ(cell(grid, r, "@AuthSubmit"), QStringLiteral("False"));
            EXPECT_EQ(cell(grid, r, "@AuthPass"), QStringLiteral("False"));
        }
    }
}

TEST_P(ListApproval, ABatchPassesAndRefusesTheTickedToDoRowsInTheirOwnTables)
{
    FlexGrid grid;
    passOneRefuseOne(grid, [](FlexGrid &) {});
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_TRUE(cell(grid, 4, "@IsLock").isEmpty());
    EXPECT_EQ(text(QStringLiteral("SELECT NextAuthMan FROM Mem_Pay WHERE ID = 1")), QStringLiteral("Admin,"));
    EXPECT_EQ(text(QStringLiteral("SELECT AuthStatus FROM Mem_Pay WHERE ID = 2")), QStringLiteral("未提交/未通过"));
    EXPECT_EQ(text(QStringLiteral("SELECT AuthNote FROM Mem_Pay WHERE ID = 2")), QStringLiteral("金额不对"));
    EXPECT_EQ(text(QStringLiteral("SELECT AuthStepNo FROM Mem_Pay WHERE ID = 3")), QStringLiteral("0"));

    // Record 3 was passed elsewhere after the list was loaded; a row of a type without a table
    // fails too.
    gstrUserName = QStringLiteral("Admin");
    QString error;
    ASSERT_TRUE(mdlDoc::SaveAuthInfoOne(db(), sys.db(), {}, 9001, 3002, QStringLiteral("Mem_Pay"), 3, mdlDoc::kAuthPass, {}, {},
                                        0, error, say))
        << error.toStdString();
    gstrUserName = QStringLiteral("李四");
    setCell(grid, 4, "@AuthPass", QStringLiteral("True"));
    grid.SetRows(6);
    setCell(grid, 5, "DBID", QStringLiteral("77777"));
    setCell(grid, 5, "ObjID", QStringLiteral("1"));
    setCell(grid, 5, "FLowID", QStringLiteral("9001"));
    setCell(grid, 5, "@AuthPass", QStringLiteral("True"));
    EXPECT_EQ(mdlDoc::SaveAuthInfoAll(db(), sys.db(), 1, {}, grid.Model(), 4213, QStringLiteral("OA_FlowAuthList"), 0, say),
              QStringLiteral("已经提交[0]条记录\r[2]条记录信息不全不能通过审批!"));
    EXPECT_EQ(text(QStringLiteral("SELECT COUNT(*) FROM OA_AuthStep WHERE DBID = 3002 AND ObjID = 3")), QStringLiteral("2"));
}

TEST_P(ListApproval, ABatchOverCheckBoxColumnsRecordsTheTickedRowsOnly)
{
    FlexGrid grid;
    passOneRefuseOne(grid, [](FlexGrid &g) {
        // The tick columns are check-box columns, as the list window lays them out; a tick taken
        // back and a locked row are not recorded.
        for (const char *key : {"@AuthNoPass", "@AuthPass", "@IsLock"})
            g.SetColDataType(g.ColIndex(QString::fromLatin1(key)), flex::TypeBoolean);
        setCell(g, 3, "@AuthPass", QStringLiteral("True"));
        setCell(g, 3, "@AuthPass", QStringLiteral("False"));
        setCell(g, 4, "@AuthPass", QStringLiteral("True"));
        setCell(g, 4, "@IsLock", QStringLiteral("True"));
    });
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(text(QStringLiteral("SELECT AuthStatus FROM Mem_Pay WHERE ID = 2")), QStringLiteral("未提交/未通过"));
    EXPECT_EQ(text(QStringLiteral("SELECT AuthStepNo FROM Mem_Pay WHERE ID = 3")), QStringLiteral("0"));
    EXPECT_EQ(text(QStringLiteral("SELECT COUNT(*) FROM OA_AuthStep WHERE DBID = 3002 AND ObjID = 3")), QStringLiteral("1"));
}

TEST_P(ListApproval, ABatchSubmitsTheTickedRowsToTheChosenFlow)
{
    FlexGrid grid;
    setColumns(grid, {QStringLiteral("ID"), QStringLiteral("Code"), QStringLiteral("BillMan"), QStringLiteral("FLowID"),
                      QStringLiteral("@AuthSubmit"), QStringLiteral("@IsLock")});
    for (const char *id : {"1", "2"}) {
        const int row = grid.Rows();
        grid.SetRows(row + 1);
        setCell(grid, row, "ID", QString::fromLatin1(id));
        setCell(grid, row, "BillMan", QStringLiteral("张三"));
    }
    int current = grid.Row();
    mdlDoc::SaveAuthInfoOneEx(0, grid.Model(), QStringLiteral("未提交/未通过"), current, tip());
    gstrUserName = QStringLiteral("张三");
    const auto run = [&] {
        return mdlDoc::SaveAuthInfoAll(db(), sys.db(), 0, QStringLiteral("会员储值"), grid.Model(), 3002, QStringLiteral("Mem_Pay"),
                                       9001, say);
    };
    EXPECT_EQ(run(), QStringLiteral("没有明确审核意见，不能批量提交,请至少选定一条记录进行审核!"));
    setCell(grid, 3, "@AuthSubmit", QStringLiteral("True"));
    EXPECT_EQ(run(), QStringLiteral("已经提交[1]条记录"));
    EXPECT_EQ(cell(grid, 3, "FLowID"), QStringLiteral("9001"));
    EXPECT_EQ(text(QStringLiteral("SELECT AuthStatus FROM Mem_Pay WHERE ID = 2")), QStringLiteral("等待办理"));
    EXPECT_EQ(text(QStringLiteral("SELECT NextAuthMan FROM OA_FlowAuthList WHERE ObjID = 2 AND DBID = 3002")),
              QStringLiteral("李四,Admin,"));
    EXPECT_EQ(text(QStringLiteral("SELECT AuthStatus FROM Mem_Pay WHERE ID = 1")), QStringLiteral("未提交/未通过"));

    // Without the flow column nothing is recorded.
    FlexGrid bare;
    setColumns(bare, {QStringLiteral("ID"), QStringLiteral("BillMan"), QStringLiteral("@AuthSubmit")});
    bare.SetRows(3);
    setCell(bare, 2, "ID", QStringLiteral("1"));
    setCell(bare, 2, "@AuthSubmit", QStringLiteral("True"));
    EXPECT_EQ(mdlDoc::SaveAuthInfoAll(db(), sys.db(), 0, {}, bare.Model(), 3002, QStringLiteral("Mem_Pay"), 9001, say),
              QStringLiteral("缺少流程ID 【FlowID】字段将无法正确保存,请在显示隐藏列操作中增加FlowID字段！ "));
    EXPECT_EQ(text(QStringLiteral("SELECT AuthStatus FROM Mem_Pay WHERE ID = 1")), QStringLiteral("未提交/未通过"));
}

TEST_P(ListApproval, RecordTypesAndBillKindsNameTheirTablesAndOnlyThreeListsKeepATree)
{
    EXPECT_EQ(mdlDoc::TableOfObjectType(sys.db(), 3002), QStringLiteral("Mem_Pay"));
    EXPECT_EQ(mdlDoc::TableOfObjectType(sys.db(), 9), QStringLiteral("JXC_Order"));
    EXPECT_EQ(mdlDoc::TableOfObjectType(sys.db(), 77777), QString());
    for (const char *name : {"HTB", "equipment", "Equip_LBSubject"})
        EXPECT_TRUE(mdlDoc::GetTableKind(QString::fromLatin1(name))) << name;
    for (const char *name : {"HTB2", "Equip", "", "Mem_Pay"})
        EXPECT_FALSE(mdlDoc::GetTableKind(QString::fromLatin1(name))) << name;
}

} // namespace

INSTANTIATE_ENGINES(ListApproval);
