// The bill style designer on a fresh system database: the kinds of a business type, a kind's
// field slots saved when the user moves on or presses OK and dropped on Close, and the
// administrator's right.

#include "designers/designers_fixture.h"

#include "core/mdl_reg.h"
#include "designers/dlg_style.h"

#include <QComboBox>
#include <QLineEdit>

namespace {

// Works a live dlgStyle window through its widgets and its toolbar handler, then compares what the
// window shows with the OrderList and OrderStyle rows in gDbSys. A test opens the window with
// open(), edits grid cells with type() and reads the stored result with sys(). The helpers share
// one QPointer to the window, so a test that needs a second window deletes the first before
// calling open() again. TearDown deletes a window that is still alive before the base fixture is
// torn down.
class DlgStyleTest : public DesignersTest
{
protected:
    void SetUp() override
    {
        DesignersTest::SetUp();
        // A skip or fatal failure in the base SetUp returns from that function alone, so it has to
        // be tested for here.
        if (IsSkipped() || HasFatalFailure())
            return;
        mdlReg::Reset();
    }
    void TearDown() override
    {
        // The QPointer turns null when a test has already deleted the window, which rules out a
        // double delete.
        if (style)
            delete style.data();
        mdlReg::Reset();
        DesignersTest::TearDown();
    }

    dlgStyle &open(int orderType, int businessType)
    {
        style = new dlgStyle;
        // The window has to outlive close(), because tests read mRet and isVisible() afterwards.
        style->setAttribute(Qt::WA_DeleteOnClose, false);
        style->Init(orderType, businessType);
        style->show();
        return *style;
    }
    QVariant sys(const QString &sql, const QVariantList &params = {}) { return gDbSys->Scalar(sql, params); }
    // Starts below the header rows and keeps the display order, so comparing two such lists checks
    // the order as well as the content.
    static QStringList kinds(const FlexGrid &g)
    {
        QStringList types;
        for (int r = g.FixedRows(); r < g.Rows(); ++r)
            types << g.TextMatrix(r, g.ColIndex(u"OrderType"));
        return types;
    }
    // Reads the expectation from the same table, so the tests don't depend on a fixed list of
    // kinds. A failed query gives an empty list.
    QStringList expectedKinds(int businessType)
    {
        QStringList types;
        const auto rs = gDbSys->OpenRecordset(QStringLiteral("Select OrderType From OrderList Where BusinessType = ? Order By ID"),
                                              {businessType});
        for (; rs && !rs->IsEOF(); rs->MoveNext())
            types << rs->Text(QStringLiteral("OrderType"));
        return types;
    }

    QPointer<dlgStyle> style;
};

TEST_P(DlgStyleTest, ListsTheKindsOfTheBusinessType)
{
    dlgStyle &w = open(1, 1);
    EXPECT_EQ(w.windowTitle(), QStringLiteral("单据样式设计"));
    EXPECT_EQ(w.cmbType->currentText(), QStringLiteral("进货管理"));
    EXPECT_EQ(kinds(*w.grdOrderList), expectedKinds(1));
    // The row data of a kind holds its order type, so this shows that Init() selected the kind it
    // was given.
    EXPECT_EQ(w.grdOrderList->RowData(w.grdOrderList->Row()).toInt(), 1);
    EXPECT_EQ(w.txtCaption->text(), QStringLiteral("采购订单"));
    w.cmbType->setCurrentIndex(w.cmbType->findText(QStringLiteral("所有单据")));
    // Without this, two empty lists would compare equal and the next check would prove nothing.
    ASSERT_FALSE(expectedKinds(0).isEmpty());
    EXPECT_EQ(kinds(*w.grdOrderList), expectedKinds(0));
}

TEST_P(DlgStyleTest, ABusinessTypeWithoutEntryStillLoadsTheStyle)
{
    dlgStyle &w = open(2, 4);
    // Business type 4 is not in the combo, so nothing is selected there and the kind grid has a
    // single row, yet the caption and slots of order type 2 are loaded.
    EXPECT_EQ(w.cmbType->currentIndex(), -1);
    EXPECT_EQ(w.grdOrderList->Rows(), 1);
    EXPECT_EQ(w.txtCaption->text(), QStringLiteral("销售订单"));
    EXPECT_EQ(w.grdStyle->TextMatrix(4, 1), QStringLiteral("单据尾"));
}

TEST_P(DlgStyleTest, AChangedSlotIsSavedForItsKindWhenAnotherIsChosen)
{
    dlgStyle &w = open(1, 1);
    // The twelve slots lie three to a row and are numbered from 0, so Field2 in row 2 is FieldNo
    // (2 - 1) * 3 + 1 = 4.
    type(*w.grdStyle, 2, "Field2", QStringLiteral("@交货日期"));
    type(*w.grdStyle, 2, "Title2", QStringLiteral("交货"));
    FlexGrid &kindsGrid = *w.grdOrderList;
    kindsGrid.SetRow(rowOf(kindsGrid, "OrderType", QStringLiteral("4")));
    EXPECT_EQ(w.CurrentOrderType(), 4);
    // One edited slot causes the whole set of the kind to be written, FieldNo 0 to 11.
    EXPECT_EQ(sys(QStringLiteral("Select Count(*) From OrderStyle Where OrderType = 1")).toInt(), 12);
    EXPECT_EQ(sys(QStringLiteral("Select Min(FieldNo) From OrderStyle Where OrderType = 1")).toInt(), 0);
    EXPECT_EQ(sys(QStringLiteral("Select Max(FieldNo) From OrderStyle Where OrderType = 1")).toInt(), 11);
    // The user picks a caption, and the matching code is stored beside it.
    EXPECT_EQ(sys(QStringLiteral("Select Code From OrderStyle Where OrderType = 1 And FieldNo = 4")).toString(), QStringLiteral("JHDate"));
    EXPECT_EQ(sys(QStringLiteral("Select Field From OrderStyle Where OrderType = 1 And FieldNo = 4")).toString(), QStringLiteral("@交货日期"));
    EXPECT_EQ(sys(QStringLiteral("Select Count(*) From OrderStyle Where OrderType = 4")).toInt(), 0) << "nothing changed there";
    // The same cell is empty after the move, so the slots were reloaded for kind 4 and the edit
    // did not travel along.
    EXPECT_EQ(w.grdStyle->TextMatrix(2, w.grdStyle->ColIndex(u"Field2")), QString());
    // Moving without edits saves nothing.
    kindsGrid.SetRow(rowOf(kindsGrid, "OrderType", QStringLiteral("5")));
    EXPECT_EQ(sys(QStringLiteral("Select Count(*) From OrderStyle Where OrderType = 4")).toInt(), 0);
    w.close();
    // open() overwrites the pointer, so the first window must go now. The second one can then get
    // the edit from the database alone.
    delete style.data();

    dlgStyle &again = open(1, 1);
    EXPECT_EQ(again.grdStyle->TextMatrix(2, again.grdStyle->ColIndex(u"Field2")), QStringLiteral("@交货日期"));
    EXPECT_EQ(again.grdStyle->TextMatrix(2, again.grdStyle->ColIndex(u"Title2")), QStringLiteral("交货"));
}

TEST_P(DlgStyleTest, CloseDropsAnEditAndOkSavesItWithTheCaption)
{
    dlgStyle &w = open(1, 1);
    type(*w.grdStyle, 1, "Title1", QStringLiteral("日期"));
    w.tbrToolBar_ButtonClick(QStringLiteral("Close"));
    EXPECT_EQ(w.mRet, 2);
    // Counts the whole table, so a save under another kind would show up too.
    EXPECT_EQ(sys(QStringLiteral("Select Count(*) From OrderStyle")).toInt(), 0);
    delete style.data();

    dlgStyle &ok = open(1, 1);
    type(*ok.grdStyle, 1, "Title1", QStringLiteral("日期"));
    ok.txtCaption->setText(QStringLiteral("采购订单（新）"));
    ok.tbrToolBar_ButtonClick(QStringLiteral("OK"));
    EXPECT_EQ(ok.mRet, 1);
    EXPECT_FALSE(ok.isVisible());
    // Title1 in row 1 is the first slot, FieldNo 0.
    EXPECT_EQ(sys(QStringLiteral("Select Title From OrderStyle Where OrderType = 1 And FieldNo = 0")).toString(), QStringLiteral("日期"));
    EXPECT_EQ(sys(QStringLiteral("Select OrderCaption From OrderList Where OrderType = 1")).toString(), QStringLiteral("采购订单（新）"));
}

TEST_P(DlgStyleTest, KindSettingsAreWrittenAtOnce)
{
    dlgStyle &w = open(1, 1);
    FlexGrid &g = *w.grdOrderList;
    const int row = rowOf(g, "OrderType", QStringLiteral("4"));
    // The apostrophe would end a quoted SQL literal early, so this fails if the value is pasted
    // into the statement unescaped.
    type(g, row, "PreCode", QStringLiteral("JH'1"));
    EXPECT_EQ(sys(QStringLiteral("Select PreCode From OrderList Where OrderType = 4")).toString(), QStringLiteral("JH'1"));
    // PreCode can be edited in this grid but Name can't: the stored name stays as it was.
    type(g, row, "Name", QStringLiteral("改名"));
    EXPECT_EQ(sys(QStringLiteral("Select Name From OrderList Where OrderType = 4")).toString(), QStringLiteral("采购计划单"));
}

TEST_P(DlgStyleTest, OnlyAnAdministratorOpensIt)
{
    deny(1249, 1);
    QPointer<dlgStyle> w = new dlgStyle;
    w->Init(1, 1);
    w->show();
    // Runs a deletion the window may have queued for itself. Afterwards the pointer is either null
    // or refers to a hidden window, and both count as refused.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(dialogs.lastMessage(),
              QStringLiteral("您没有权限执行此项操作，只有管理员才有此权限！在【文件】-【操作员管理】或【用户管理】可以设置权限管理！"));
    EXPECT_TRUE(!w || !w->isVisible());
    delete w.data();
}

INSTANTIATE_ENGINES(DlgStyleTest);

} // namespace
