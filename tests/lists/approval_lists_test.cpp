// The approval windows on fresh template databases, both engines: the flows list lists the
// example flows, and the list of what waits for the signed-in user passes and refuses ticked rows
// in one batch, then shows what still waits.

#include "lists_fixture.h"

#include "lists/dlg_customer.h"
#include "platform/grid/flexgrid.h"
#include "shell/nav_dispatch.h"
#include "workflow/auth_step.h"

#include <QAction>
#include <QApplication>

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

} // namespace

INSTANTIATE_ENGINES(ApprovalLists);
