// The approval windows on fresh template databases, both engines: the flows list lists the
// example flows, and the list of what waits for the signed-in user passes and refuses ticked rows
// in one batch, then shows what still waits.

#include "lists_fixture.h"

#include "fields/dlg_input.h"
#include "grid/grid_added_cols.h"
#include "grid/grid_sum_rows.h"
#include "lists/dlg_customer.h"
#include "platform/grid/flexgrid.h"
#include "platform/sys/runtime.h"
#include "platform/ui/tree_node.h"
#include "platform/ui/tree_view.h"
#include "shell/nav_dispatch.h"
#include "testkit/when_modal.h"
#include "workflow/auth_step.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QColor>
#include <QComboBox>

#include <cmath>
#include <functional>
#include <memory>
#include <vector>

namespace {

class ApprovalLists : public ListTest
{
protected:
    static dlgCustomer *shownList()
    {
        dlgCustomer *w = nullptr;
        for (QWidget *top : QApplication::topLevelWidgets())
            if (auto *list = qobject_cast<dlgCustomer *>(top); list && list->isVisible())
                w = list;
        return w;
    }
    // Record `id` of the member payments submitted by `maker` to the example flow.
    void submit(qint64 id, const QString &maker)
    {
        gstrUserName = maker;
        QString error;
        ASSERT_TRUE(mdlDoc::SaveAuthInfoOne(data(), sys.db(), QStringLiteral("会员储值"), 9001, 3002, QStringLiteral("Mem_Pay"), id,
                                            {}, {}, {}, -1, error))
            << error.toStdString();
    }
    void act(qint64 id, const QString &result)
    {
        gstrUserName = QStringLiteral("Admin");
        QString error;
        ASSERT_TRUE(mdlDoc::SaveAuthInfoOne(data(), sys.db(), QStringLiteral("会员储值"), 9001, 3002, QStringLiteral("Mem_Pay"), id,
                                            result, {}, {}, -1, error))
            << error.toStdString();
    }
    // The member payments in list `w`, listed on their own and submitted in batches, shown.
    static void showPaymentsToSubmit(dlgCustomer &w)
    {
        w.InitEx(3002, QStringLiteral("DBTblList"), nullptr);
        w.SetNeedAuth(1);
        w.SetAuthAuthBatch(1);
        w.SetShowNav(true);
        w.show();
        QCoreApplication::processEvents();
    }
    // Clicks the navigation entry `text` of list `w`; false when it has none.
    static bool showNode(dlgCustomer &w, const QString &text)
    {
        for (int i = 1; i <= w.treeNavigate->Count(); ++i) {
            if (TreeNode *node = w.treeNavigate->Node(i); node->Text() == text) {
                w.treeNavigate_NodeClick(node);
                return true;
            }
        }
        return false;
    }
    // The list a command opens, at its navigation entry `node` when it has one to choose; its
    // data rows' codes (the tick-all row left out).
    static QStringList codesOf(int command, const QString &node)
    {
        mdlNav::WinCmdMsg(command);
        QCoreApplication::processEvents();
        dlgCustomer *w = shownList();
        if (!w)
            return {QStringLiteral("no window")};
        if (!node.isEmpty() && !showNode(*w, node))
            return {QStringLiteral("no entry ") + node};
        QStringList codes = column(*w, u"Code");
        codes.removeAll(QString());
        w->close();
        QCoreApplication::processEvents();
        return codes;
    }
    static QStringList column(const dlgCustomer &w, const char16_t *key)
    {
        QStringList out;
        const int col = w.grdPage->ColIndex(key);
        for (int r = w.grdPage->FixedRows(); col >= 0 && r < w.grdPage->Rows(); ++r)
            out << w.grdPage->TextMatrix(r, col);
        return out;
    }
};

TEST_P(ApprovalLists, TheFlowsListShowsTheExampleFlows)
{
    ASSERT_TRUE(mdlNav::IsAvailable(1432));
    mdlNav::WinCmdMsg(1432);
    QCoreApplication::processEvents();
    dlgCustomer *w = shownList();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->windowTitle(), QStringLiteral("审批流程"));
    const QStringList names = column(*w, u"Name");
    EXPECT_TRUE(names.contains(QStringLiteral("会员储值审批"))) << names.join(QLatin1Char(',')).toStdString();
    EXPECT_TRUE(names.contains(QStringLiteral("采购申请审批")));
    EXPECT_EQ(home.log(), QString());
    w->close();
    QCoreApplication::processEvents();
}

TEST_P(ApprovalLists, WaitingRowsArePassedAndRefusedInOneBatch)
{
    exec(QStringLiteral("INSERT INTO Mem_Pay (ID, Code, BillMan, AuthStatus) VALUES (1, 'CZ1', '张三', '未提交/未通过'), "
                        "(2, 'CZ2', '张三', '未提交/未通过'), (3, 'CZ3', '张三', '未提交/未通过')"));
    gstrUserName = QStringLiteral("张三");
    for (const qint64 id : {1, 2, 3}) {
        QString error;
        ASSERT_TRUE(mdlDoc::SaveAuthInfoOne(data(), sys.db(), QStringLiteral("会员储值"), 9001, 3002, QStringLiteral("Mem_Pay"), id,
                                            {}, {}, {}, -1, error))
            << error.toStdString();
    }
    gstrUserName = QStringLiteral("Admin");
    ASSERT_TRUE(mdlNav::IsAvailable(1431));
    mdlNav::WinCmdMsg(1431);
    QCoreApplication::processEvents();
    dlgCustomer *w = shownList();
    ASSERT_NE(w, nullptr);
    // Three waiting records under the tick-all row, nothing ticked.
    EXPECT_EQ(column(*w, u"Code"), (QStringList{QString(), QStringLiteral("CZ1"), QStringLiteral("CZ2"), QStringLiteral("CZ3")}))
        << column(*w, u"Code").join(QLatin1Char(',')).toStdString();
    EXPECT_EQ(column(*w, u"@AuthPass"), QStringList(4, QStringLiteral("False")));
    QAction *batch = w->ToolButton(QStringLiteral("BatchSubmit"));
    ASSERT_NE(batch, nullptr);
    EXPECT_TRUE(batch->isVisible());
    EXPECT_TRUE(batch->isEnabled());
    // The tick columns' two-line captions are not cut.
    EXPECT_GE(w->grdPage->RowHeight(0), 2 * w->grdPage->RowHeight(w->grdPage->Rows() - 1));

    const int fixed = w->grdPage->FixedRows();
    w->grdPage->SetTextMatrix(fixed + 1, w->grdPage->ColIndex(u"@AuthPass"), QStringLiteral("True"));
    w->grdPage->SetTextMatrix(fixed + 2, w->grdPage->ColIndex(u"@AuthNoPass"), QStringLiteral("True"));
    const qsizetype shown = dialogs.shown().size();
    w->tbrTop_ButtonClick(QStringLiteral("BatchSubmit"));
    ASSERT_EQ(dialogs.shown().size(), shown + 1);
    EXPECT_EQ(dialogs.shown().back().prompt, QStringLiteral("已经提交[2]条记录"));
    // The refused record went back to its maker; the passed one waits for the next step.
    EXPECT_EQ(column(*w, u"Code"), (QStringList{QString(), QStringLiteral("CZ1"), QStringLiteral("CZ3")}));
    EXPECT_EQ(data().Scalar(QStringLiteral("SELECT AuthStepNo FROM Mem_Pay WHERE ID = 1")).toString(), QStringLiteral("1"));
    EXPECT_EQ(data().Scalar(QStringLiteral("SELECT AuthStatus FROM Mem_Pay WHERE ID = 2")).toString(),
              QStringLiteral("未提交/未通过"));
    EXPECT_EQ(home.log(), QString());
    w->close();
    QCoreApplication::processEvents();
}

TEST_P(ApprovalLists, EachListShowsTheRowsItsUserHasAPartIn)
{
    exec(QStringLiteral("INSERT INTO Mem_Pay (ID, Code, BillMan, AuthStatus) VALUES (1, 'CZ1', 'Admin', '未提交/未通过'), "
                        "(2, 'CZ2', '张三', '未提交/未通过'), (3, 'CZ3', '张三', '未提交/未通过')"));
    submit(1, QStringLiteral("Admin"));
    submit(2, QStringLiteral("张三"));
    act(2, mdlDoc::kAuthPass);
    gstrUserName = QStringLiteral("Admin");
    // Waiting for Admin: his own submission and 张三's at its last step; submitted by Admin; handled by Admin.
    // The maker's list is navigated by the approval state.
    struct Case {
        int command;
        const char *node;
        QStringList codes;
    };
    for (const Case &c : {Case{1431, "", {QStringLiteral("CZ1"), QStringLiteral("CZ2")}}, Case{1434, "等待办理", {QStringLiteral("CZ1")}},
                          Case{1434, "办理审结", {}}, Case{1435, "", {QStringLiteral("CZ2")}}}) {
        SCOPED_TRACE(std::to_string(c.command) + c.node);
        ASSERT_TRUE(mdlNav::IsAvailable(c.command));
        QStringList codes = codesOf(c.command, QString::fromUtf8(c.node));
        codes.sort();
        EXPECT_EQ(codes, c.codes);
    }
    EXPECT_EQ(home.log(), QString());
}

TEST_P(ApprovalLists, RefusedRecordsAreSubmittedAgainFromTheMakersListIntoTheirOwnFlows)
{
    exec(QStringLiteral("INSERT INTO Mem_Pay (ID, Code, BillMan, AuthStatus) VALUES (1, 'CZ1', 'Admin', '未提交/未通过'), "
                        "(2, 'CZ2', 'Admin', '未提交/未通过')"));
    for (const qint64 id : {1, 2}) {
        submit(id, QStringLiteral("Admin"));
        act(id, mdlDoc::kAuthRefuse);
    }
    gstrUserName = QStringLiteral("Admin");
    mdlNav::WinCmdMsg(1434);
    QCoreApplication::processEvents();
    dlgCustomer *w = shownList();
    ASSERT_NE(w, nullptr);
    ASSERT_TRUE(showNode(*w, QStringLiteral("未提交/未通过")));
    ASSERT_EQ(column(*w, u"Code"), (QStringList{QString(), QStringLiteral("CZ1"), QStringLiteral("CZ2")}));
    EXPECT_FALSE(w->grdPage->ColHidden(w->grdPage->ColIndex(u"@AuthSubmit")));

    // Nothing ticked: nothing is asked and nothing recorded.
    w->tbrTop_ButtonClick(QStringLiteral("BatchSubmit"));
    EXPECT_EQ(dialogs.lastMessage(), QStringLiteral("没有明确审核意见，不能批量提交,请至少选定一条记录进行审核!"));

    // Both ticked; one record is gone meanwhile.
    const int fixed = w->grdPage->FixedRows();
    for (const int r : {fixed + 1, fixed + 2})
        w->grdPage->SetTextMatrix(r, w->grdPage->ColIndex(u"@AuthSubmit"), QStringLiteral("True"));
    exec(QStringLiteral("DELETE FROM Mem_Pay WHERE ID = 2"));
    w->tbrTop_ButtonClick(QStringLiteral("BatchSubmit"));
    EXPECT_EQ(dialogs.lastMessage(), QStringLiteral("已经提交[1]条记录\r[1]条记录信息不全不能通过审批!"));
    EXPECT_EQ(data().Scalar(QStringLiteral("SELECT AuthStatus FROM Mem_Pay WHERE ID = 1")).toString(), QStringLiteral("等待办理"));
    EXPECT_EQ(data().Scalar(QStringLiteral("SELECT FlowID FROM Mem_Pay WHERE ID = 1")).toInt(), 9001);
    w->close();
    QCoreApplication::processEvents();
}

TEST_P(ApprovalLists, AListOfOneTypeSubmitsTheTickedRowsToTheFlowChosenOnce)
{
    // Member payments listed on their own (not under their member), navigated by their approval state.
    ASSERT_TRUE(sys.db().Execute(QStringLiteral("UPDATE DBTblList SET StrNavIndex = '2503', TableGroup = '' WHERE ID = 3002")));
    exec(QStringLiteral("INSERT INTO Mem_Pay (ID, Code, BillMan, AuthStatus) VALUES (1, 'CZ1', 'Admin', '未提交/未通过'), "
                        "(2, 'CZ2', 'Admin', '未提交/未通过')"));
    dlgCustomer w;
    showPaymentsToSubmit(w);
    ASSERT_TRUE(showNode(w, QStringLiteral("未提交/未通过")));
    const QStringList codes = column(w, u"Code");
    ASSERT_EQ(codes.size(), 3);
    EXPECT_EQ(codes.first(), QString());
    const int row = w.grdPage->FixedRows() + int(codes.indexOf(QStringLiteral("CZ1")));
    const int tick = w.grdPage->ColIndex(u"@AuthSubmit");
    ASSERT_GT(tick, 0);

    // Cancelled, or closed with no flow chosen: nothing is submitted.
    struct Case {
        bool ok;
        const char *message;
    };
    for (const Case c : {Case{false, nullptr}, Case{true, "还未选定审核流程!"}}) {
        w.grdPage->SetTextMatrix(row, tick, QStringLiteral("True"));
        const qsizetype said = dialogs.shown().size();
        testkit::WhenModal<dlgInput>([c](dlgInput *d) {
            if (!c.ok) {
                d->cmdCancel_Click();
                return;
            }
            d->cmbEdit->setCurrentIndex(-1);
            d->cmdOK_Click();
        });
        w.tbrTop_ButtonClick(QStringLiteral("BatchSubmit"));
        EXPECT_EQ(dialogs.shown().size(), said + (c.message ? 1 : 0));
        if (c.message) {
            EXPECT_EQ(dialogs.shown().back().prompt, QString::fromUtf8(c.message));
        }
        EXPECT_EQ(data().Scalar(QStringLiteral("SELECT COUNT(*) FROM OA_AuthStep")).toInt(), 0);
    }

    QString asked;
    testkit::WhenModal<dlgInput>([&asked](dlgInput *d) {
        asked = d->windowTitle();
        d->cmbEdit->setCurrentIndex(d->cmbEdit->findText(QStringLiteral("会员储值审批")));
        d->cmdOK_Click();
    });
    w.tbrTop_ButtonClick(QStringLiteral("BatchSubmit"));
    EXPECT_EQ(asked, QStringLiteral("请选择审核流程"));
    EXPECT_EQ(dialogs.shown().back().prompt, QStringLiteral("已经提交[1]条记录"));
    EXPECT_EQ(data().Scalar(QStringLiteral("SELECT AuthStatus FROM Mem_Pay WHERE ID = 1")).toString(), QStringLiteral("等待办理"));
    EXPECT_EQ(data().Scalar(QStringLiteral("SELECT AuthStatus FROM Mem_Pay WHERE ID = 2")).toString(), QStringLiteral("未提交/未通过"));
    EXPECT_EQ(home.log(), QString()) << home.log().toStdString();
}

TEST_P(ApprovalLists, ABatchShowsTheRowsItRecordedAsTheyNowStandAndTakesFinishedOnesOffTheToDoList)
{
    exec(QStringLiteral("INSERT INTO Mem_Pay (ID, Code, BillMan, AuthStatus) VALUES (1, 'CZ1', 'Admin', '未提交/未通过'), "
                        "(2, 'CZ2', 'Admin', '未提交/未通过'), (3, 'CZ3', 'Admin', '未提交/未通过')"));
    for (const qint64 id : {1, 2, 3})
        submit(id, QStringLiteral("Admin"));
    gstrUserName = QStringLiteral("Admin");
    mdlNav::WinCmdMsg(1431);
    QCoreApplication::processEvents();
    dlgCustomer *w = shownList();
    ASSERT_NE(w, nullptr);
    const QStringList codes = column(*w, u"Code");
    ASSERT_EQ(codes, (QStringList{QString(), QStringLiteral("CZ1"), QStringLiteral("CZ2"), QStringLiteral("CZ3")}));
    const int fixed = w->grdPage->FixedRows();
    const int pass = w->grdPage->ColIndex(u"@AuthPass");
    ASSERT_GT(pass, 0);
    ASSERT_GT(w->grdPage->ColIndex(u"AuthStepNo"), 0);

    // CZ1 and CZ3 pass the first step and wait for Admin at the second: they stay, at their new step.
    for (const int r : {fixed + 1, fixed + 3})
        w->grdPage->SetTextMatrix(r, pass, QStringLiteral("True"));
    w->tbrTop_ButtonClick(QStringLiteral("BatchSubmit"));
    EXPECT_EQ(dialogs.lastMessage(), QStringLiteral("已经提交[2]条记录"));
    EXPECT_EQ(column(*w, u"Code"), codes);
    EXPECT_EQ(column(*w, u"AuthStepNo"), (QStringList{QString(), QStringLiteral("1"), QStringLiteral("0"), QStringLiteral("1")}));
    EXPECT_EQ(column(*w, u"@AuthPass"), QStringList(4, QStringLiteral("False")));

    // Passed again, CZ1 finishes its flow and leaves the list; the rows below move up.
    w->grdPage->SetTextMatrix(fixed + 1, pass, QStringLiteral("True"));
    w->tbrTop_ButtonClick(QStringLiteral("BatchSubmit"));
    EXPECT_EQ(dialogs.lastMessage(), QStringLiteral("已经提交[1]条记录"));
    EXPECT_EQ(column(*w, u"Code"), (QStringList{QString(), QStringLiteral("CZ2"), QStringLiteral("CZ3")}));
    EXPECT_EQ(w->grdPage->TextMatrix(fixed + 2, 0), QStringLiteral("2"));
    EXPECT_EQ(data().Scalar(QStringLiteral("SELECT AuthStatus FROM Mem_Pay WHERE ID = 1")).toString(), QStringLiteral("办理审结"));
    EXPECT_EQ(home.log(), QString()) << home.log().toUtf8().toStdString();
    w->close();
    QCoreApplication::processEvents();
}

// A submission writes the chosen flow into every ticked row before it records them: the total
// row moves by what those rows added before the batch, so it still comes out as a recount.
TEST_P(ApprovalLists, RowsSubmittedToAChosenFlowLeaveTheTotalRowAsARecountGivesIt)
{
    ASSERT_TRUE(sys.db().Execute(QStringLiteral("UPDATE DBTblList SET StrNavIndex = '2503', TableGroup = '' WHERE ID = 3002")));
    // The flow column first, so that its total is in the totals strip (which lacks the tick columns).
    ASSERT_TRUE(sys.db().Execute(QStringLiteral("UPDATE GridDisp SET OrderNo = 0 WHERE GridType = 3002 AND Key = 'FLowID'")));
    exec(QStringLiteral("INSERT INTO Mem_Pay (ID, Code, BillMan, AuthStatus, JFValue, JF) VALUES "
                        "(1, 'CZ1', 'Admin', '未提交/未通过', 1234.56, 0.1), (2, 'CZ2', 'Admin', '未提交/未通过', 99.99, 0.2), "
                        "(3, 'CZ3', 'Admin', '未提交/未通过', 0.07, 0.3), (4, 'CZ4', 'Admin', '未提交/未通过', 10.01, 0.4)"));
    dlgCustomer w;
    showPaymentsToSubmit(w);
    ASSERT_TRUE(showNode(w, QStringLiteral("未提交/未通过")));
    w.chkShowSum->setChecked(true);
    FlexGrid &g = *w.grdPage;
    const int tick = g.ColIndex(u"@AuthSubmit"), flow = g.ColIndex(u"FLowID"), value = g.ColIndex(u"JFValue");
    ASSERT_GT(tick, 0);
    ASSERT_TRUE(flow > 0 && mdlGridEx::IsSumCol(g, flow));
    ASSERT_TRUE(value > 0 && mdlGridEx::IsSumCol(g, value));
    ASSERT_LT(std::max(flow, value), w.grdSum->Cols());
    const QStringList codes = column(w, u"Code");
    for (const QString &c : {QStringLiteral("CZ1"), QStringLiteral("CZ3")})
        g.SetTextMatrix(g.FixedRows() + int(codes.indexOf(c)), tick, QStringLiteral("True"));
    testkit::WhenModal<dlgInput>([](dlgInput *d) {
        d->cmbEdit->setCurrentIndex(d->cmbEdit->findText(QStringLiteral("会员储值审批")));
        d->cmdOK_Click();
    });
    w.tbrTop_ButtonClick(QStringLiteral("BatchSubmit"));
    EXPECT_EQ(dialogs.lastMessage(), QStringLiteral("已经提交[2]条记录"));
    EXPECT_EQ(column(w, u"Code"), codes);
    EXPECT_EQ(column(w, u"@AuthSubmit"), QStringList(5, QStringLiteral("False")));
    EXPECT_EQ(w.grdSum->TextMatrix(0, flow), QStringLiteral("18002")) << "two rows in flow 9001";
    EXPECT_EQ(std::llround(vb::Val(w.grdSum->TextMatrix(0, value)) * 100), 134463);
    QStringList moved, recounted;
    for (int c = 0; c < w.grdSum->Cols(); ++c)
        moved << w.grdSum->TextMatrix(0, c);
    mdlGridEx::GridSumRow(g, *w.grdSum);
    for (int c = 0; c < w.grdSum->Cols(); ++c)
        recounted << w.grdSum->TextMatrix(0, c);
    EXPECT_EQ(moved, recounted);
    EXPECT_EQ(home.log(), QString()) << home.log().toUtf8().toStdString();
    w.chkShowSum->setChecked(false);
}

// After a batch the window changes only the rows the batch recorded (and the tick-all row): they
// show as they now stand, unticked and coloured by their new step; the other rows keep their
// cells and colours; the total row comes out as a recount of every row would.
TEST_P(ApprovalLists, ABatchChangesOnlyTheRowsItRecordedAndMovesTheTotalWithThem)
{
    for (int id = 1; id <= 6; ++id) {
        exec(QStringLiteral("INSERT INTO Mem_Pay (ID, Code, BillMan, AuthStatus) VALUES (?, ?, 'Admin', '未提交/未通过')"),
             {id, QStringLiteral("CZ%1").arg(id)});
        submit(id, QStringLiteral("Admin"));
    }
    // Rows are coloured by their step: red at the first, green at the second.
    ASSERT_TRUE(sys.db().Execute(QStringLiteral("UPDATE GridDisp SET FlagC = 1 WHERE GridType = 4213 AND Key = 'AuthStepNo'")));
    exec(QStringLiteral("INSERT INTO Pub_TypeList (ID, Code, Name, OrderNo, ParentID) VALUES (9901, 'AuthStepNo', '审批步骤', 1, 0)"));
    exec(QStringLiteral("INSERT INTO Pub_TypeDetail (ID, ObjID, Name, OrderNo, BackColor) VALUES (99011, 9901, '0', 1, 255), (99012, 9901, '1', 2, 65280)"));
    mdlGridEx::ClearDicColorCache();
    const QColor red = FlexGrid::FromOleColor(255), green = FlexGrid::FromOleColor(65280), blue(Qt::blue);
    gstrUserName = QStringLiteral("Admin");
    mdlNav::WinCmdMsg(1431);
    QCoreApplication::processEvents();
    dlgCustomer *w = shownList();
    ASSERT_NE(w, nullptr);
    w->chkShowSum->setChecked(true);
    FlexGrid &g = *w->grdPage;
    const int fixed = g.FixedRows();
    const int pass = g.ColIndex(u"@AuthPass"), code = g.ColIndex(u"Code"), step = g.ColIndex(u"AuthStepNo");
    ASSERT_GT(pass, 0);
    ASSERT_GT(step, 0);
    ASSERT_TRUE(mdlGridEx::IsSumCol(g, step));
    ASSERT_EQ(column(*w, u"Code").mid(1), (QStringList{QStringLiteral("CZ1"), QStringLiteral("CZ2"), QStringLiteral("CZ3"),
                                                        QStringLiteral("CZ4"), QStringLiteral("CZ5"), QStringLiteral("CZ6")}));
    EXPECT_EQ(g.Cell(flex::CellBackColor, fixed + 3, code).value<QColor>(), red);
    const auto rowOf = [&](const QString &c) {
        for (int r = fixed; r < g.Rows(); ++r)
            if (g.TextMatrix(r, code) == c)
                return r;
        return -1;
    };
    const auto cellsOf = [&](int r) {
        QStringList cells;
        for (int c = 1; c < g.Cols(); ++c)
            cells << g.TextMatrix(r, c);
        return cells;
    };
    // CZ2 passes the first step, so that passed again it finishes and leaves the list.
    g.SetTextMatrix(rowOf(QStringLiteral("CZ2")), pass, QStringLiteral("True"));
    w->tbrTop_ButtonClick(QStringLiteral("BatchSubmit"));
    ASSERT_EQ(dialogs.lastMessage(), QStringLiteral("已经提交[1]条记录"));
    EXPECT_EQ(w->grdSum->TextMatrix(0, step), QStringLiteral("1"));

    // The rows the next batch leaves alone are painted blue by hand: a recolouring of every row
    // would paint them red again.
    const QStringList untouched{QStringLiteral("CZ3"), QStringLiteral("CZ5"), QStringLiteral("CZ6")};
    QList<QStringList> kept;
    for (const QString &c : untouched) {
        const int r = rowOf(c);
        g.SetCell(flex::CellBackColor, r, g.FixedCols(), r, g.Cols() - 1, blue);
        kept << cellsOf(r);
    }
    g.SetRow(rowOf(QStringLiteral("CZ6")));
    for (const QString &c : {QStringLiteral("CZ1"), QStringLiteral("CZ2"), QStringLiteral("CZ4")})
        g.SetTextMatrix(rowOf(c), pass, QStringLiteral("True"));
    w->tbrTop_ButtonClick(QStringLiteral("BatchSubmit"));
    EXPECT_EQ(dialogs.lastMessage(), QStringLiteral("已经提交[3]条记录"));
    EXPECT_EQ(column(*w, u"Code"), (QStringList{QString(), QStringLiteral("CZ1"), QStringLiteral("CZ3"), QStringLiteral("CZ4"),
                                                QStringLiteral("CZ5"), QStringLiteral("CZ6")}));
    EXPECT_EQ(column(*w, u"AuthStepNo"),
              (QStringList{QString(), QStringLiteral("1"), QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("0"), QStringLiteral("0")}));
    EXPECT_EQ(column(*w, u"@AuthPass"), QStringList(6, QStringLiteral("False")));
    for (int r = fixed + 1; r < g.Rows(); ++r)
        EXPECT_EQ(g.TextMatrix(r, 0), QString::number(r - fixed)) << r;
    for (const QString &c : {QStringLiteral("CZ1"), QStringLiteral("CZ4")})
        EXPECT_EQ(g.Cell(flex::CellBackColor, rowOf(c), code).value<QColor>(), green) << c.toStdString();
    for (qsizetype i = 0; i < untouched.size(); ++i) {
        const int r = rowOf(untouched.at(i));
        EXPECT_EQ(g.Cell(flex::CellBackColor, r, code).value<QColor>(), blue) << untouched.at(i).toStdString();
        EXPECT_EQ(cellsOf(r), kept.at(i)) << untouched.at(i).toStdString();
    }
    EXPECT_EQ(g.TextMatrix(g.Row(), code), QStringLiteral("CZ6"));
    // The total row as a recount of every row gives it.
    EXPECT_EQ(w->grdSum->TextMatrix(0, step), QStringLiteral("2"));
    QStringList moved, recounted;
    for (int c = 0; c < w->grdSum->Cols(); ++c)
        moved << w->grdSum->TextMatrix(0, c);
    mdlGridEx::GridSumRow(g, *w->grdSum);
    for (int c = 0; c < w->grdSum->Cols(); ++c)
        recounted << w->grdSum->TextMatrix(0, c);
    EXPECT_EQ(moved, recounted);
    EXPECT_EQ(home.log(), QString()) << home.log().toUtf8().toStdString();
    w->chkShowSum->setChecked(false);
    w->close();
    QCoreApplication::processEvents();
    mdlGridEx::ClearDicColorCache();
}

// The totals strip under a list, with or without tick columns of its own, has the list's columns
// where the list has them: each column's total stands under that column's heading, as wide, and
// nothing but the label stands under a column that is not summed.
TEST_P(ApprovalLists, EachTotalStandsUnderItsOwnColumnHeading)
{
    exec(QStringLiteral("INSERT INTO Mem_Pay (ID, Code, BillMan, AuthStatus, JFValue, JF) VALUES "
                        "(1, 'CZ1', 'Admin', '未提交/未通过', 1234.56, 0.1), (2, 'CZ2', 'Admin', '未提交/未通过', 99.99, 0.2), "
                        "(3, 'CZ3', 'Admin', '未提交/未通过', 0.07, 0.3), (4, 'CZ4', 'Admin', '未提交/未通过', 10.01, 0.4)"));
    exec(QStringLiteral("INSERT INTO Pub_Customer (ID, GroupID, Code, Name, CusType) VALUES "
                        "(11, 2, 'C011', '华东商贸', '批发客户'), (12, 2, 'C012', '本地五金', '批发客户')"));
    ASSERT_TRUE(sys.db().Execute(QStringLiteral("UPDATE DBTblList SET StrNavIndex = '2503', TableGroup = '' WHERE ID = 3002")));
    ASSERT_TRUE(sys.db().Execute(QStringLiteral("UPDATE GridDisp SET IsHidden = 0 WHERE GridType = 3002 AND Key = 'FLowID'")));
    struct Case {
        const char *name;
        std::function<dlgCustomer *(std::unique_ptr<dlgCustomer> &)> open;
        // Summed columns whose total is known, in fen.
        QHash<QString, qint64> fen;
        // A tick column the list adds to its layout, or none.
        const char16_t *tick;
    };
    const auto byCommand = [](int command) {
        return [command](std::unique_ptr<dlgCustomer> &) {
            mdlNav::WinCmdMsg(command);
            QCoreApplication::processEvents();
            return shownList();
        };
    };
    const std::vector<Case> cases{
        {"partner list", byCommand(1242), {{QStringLiteral("ID"), 2300}}, nullptr},
        {"member payments", [](std::unique_ptr<dlgCustomer> &own) {
             own = std::make_unique<dlgCustomer>();
             own->InitEx(3002, QStringLiteral("DBTblList"), nullptr);
             own->show();
             QCoreApplication::processEvents();
             own->LoadData({}, 0);
             return own.get();
         }, {{QStringLiteral("JFValue"), 134463}, {QStringLiteral("FLowID"), 1800200}}, nullptr},
        {"member payments to submit", [](std::unique_ptr<dlgCustomer> &own) {
             own = std::make_unique<dlgCustomer>();
             showPaymentsToSubmit(*own);
             return showNode(*own, QStringLiteral("未提交/未通过")) ? own.get() : nullptr;
         }, {{QStringLiteral("JFValue"), 1008}, {QStringLiteral("FLowID"), 0}}, u"@AuthSubmit"},
        // Here the tick column is hidden.
        {"member payments waiting", [](std::unique_ptr<dlgCustomer> &own) {
             own = std::make_unique<dlgCustomer>();
             showPaymentsToSubmit(*own);
             return showNode(*own, QStringLiteral("等待办理")) ? own.get() : nullptr;
         }, {{QStringLiteral("JFValue"), 133455}, {QStringLiteral("FLowID"), 1800200}}, u"@AuthSubmit"},
        {"to-do list", byCommand(1431), {{QStringLiteral("AuthStepNo"), 0}}, u"@AuthPass"},
    };
    // The customers' IDs are their summed column.
    ASSERT_TRUE(sys.db().Execute(QStringLiteral("UPDATE GridDisp SET DataType = 3 WHERE Key = 'ID' AND GridType IN "
                                                "(SELECT GridType FROM DBTblList WHERE tblName = 'Pub_Customer')")));
    mdlGridEx::gcolGridDisp().clear();
    // Two payments wait in the to-do list, in the flow whose number the payments list sums; the
    // other two are still to submit.
    submit(1, QStringLiteral("Admin"));
    submit(2, QStringLiteral("Admin"));
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<dlgCustomer> own;
        dlgCustomer *w = c.open(own);
        ASSERT_NE(w, nullptr);
        w->chkShowSum->setChecked(true);
        QCoreApplication::processEvents();
        const FlexGrid &g = *w->grdPage, &sum = *w->grdSum;
        ASSERT_GT(g.Rows(), g.FixedRows());
        if (c.tick)
            EXPECT_GT(g.ColIndex(c.tick), 0);
        EXPECT_EQ(sum.Cols(), g.Cols());
        const int label = mdlGridEx::SumLabelCol(g);
        for (int col = 1; col < g.Cols(); ++col) {
            const QString key = g.ColKey(col);
            SCOPED_TRACE(key.toStdString());
            if (col >= sum.Cols()) {
                ADD_FAILURE() << "no column in the totals strip";
                continue;
            }
            EXPECT_EQ(sum.ColKey(col).toStdString(), key.toStdString());
            EXPECT_EQ(sum.ColHidden(col), g.ColHidden(col));
            if (!g.ColHidden(col)) {
                EXPECT_EQ(sum.ColWidth(col), g.ColWidth(col));
                EXPECT_EQ(sum.ColPos(col), g.ColPos(col));
            }
            if (c.fen.contains(key)) {
                EXPECT_EQ(std::llround(vb::Val(sum.TextMatrix(0, col)) * 100), c.fen.value(key));
            } else if (mdlGridEx::IsSumCol(g, col)) {
                double total = 0;
                for (int r = g.FixedRows(); r < g.Rows(); ++r)
                    total += vb::Val(g.TextMatrix(r, col));
                EXPECT_EQ(sum.TextMatrix(0, col), vb::NumText(total));
            } else {
                EXPECT_EQ(sum.TextMatrix(0, col), col == label ? QStringLiteral("合计：") : QString());
            }
        }
        for (const auto &[key, fen] : c.fen.asKeyValueRange())
            EXPECT_GT(g.ColIndex(key), 0) << key.toStdString();
        // A picture of the window for a look at it: VIREL_SCREENSHOT_DIR=….
        if (const QString dir = qEnvironmentVariable("VIREL_SCREENSHOT_DIR"); !dir.isEmpty())
            w->grab().save(dir + QStringLiteral("/list_totals_%1.png").arg(&c - cases.data()));
        w->chkShowSum->setChecked(false);
        w->close();
        QCoreApplication::processEvents();
    }
    EXPECT_EQ(home.log(), QString()) << home.log().toUtf8().toStdString();
}

} // namespace

INSTANTIATE_ENGINES(ApprovalLists);
