// The bill header against its fields, the reference button's caption, a record written out as
// caption and value lines, and the date interval of a period unit.

#include "bills/engine/order_header_fields.h"

#include "bills/model/cls_order.h"
#include "core/globals.h"
#include "grid/grid_layouts.h"
#include "platform/db/dbtool.h"
#include "testkit/testkit.h"

#include <QDir>
#include <QWidget>

#include <gtest/gtest.h>

#include <memory>
#include <optional>

namespace {

TEST(OrderHeaderFields, ReferenceButtonCaptionByBillType)
{
    // The result and the caption are independent: types 4, 5 and 7 get a new caption although the
    // function returns false, and 51 returns true with the caption left alone.
    struct Case {
        int type;
        const char *caption; // nullptr: the caller's caption stays
        bool shown;
    };
    const Case cases[] = {
        {1, "引用相关订单", true},       {2, "引用销售报价单", true},     {48, "引用销售报价单", true},
        {4, "引用物资需求单", false},    {5, "引用物资需求单", false},    {7, "引用以往物资需求单", false},
        {31, "引用采购订单", true},      {33, "引用采购收货单", true},    {71, "引用采购收货单", true},
        {101, "引用采购收货单", true},   {41, "引用销售订单", true},      {42, "引用销售出库单", true},
        {81, "引用销售出库单", true},    {45, "引用代销单", true},        {51, nullptr, true},
        {52, nullptr, false},            {0, nullptr, false},
    };
    for (const Case &c : cases) {
        // A caption that no bill type uses shows whether the function wrote to its argument or
        // left it as it was.
        QString caption = QStringLiteral("原标题");
        EXPECT_EQ(mdlJxc::GetRelOrderCaption(c.type, caption), c.shown) << c.type;
        EXPECT_EQ(caption, c.caption ? QString::fromUtf8(c.caption) : QStringLiteral("原标题")) << c.type;
    }
}

TEST(OrderHeaderFields, DatePartOfAPeriodUnitIsExact)
{
    EXPECT_EQ(mdlJxc::GetDatePartFormat(QStringLiteral("年")), QStringLiteral("yyyy"));
    EXPECT_EQ(mdlJxc::GetDatePartFormat(QStringLiteral("月")), QStringLiteral("m"));
    EXPECT_EQ(mdlJxc::GetDatePartFormat(QStringLiteral("日")), QStringLiteral("d"));
    EXPECT_EQ(mdlJxc::GetDatePartFormat(QStringLiteral("小时")), QStringLiteral("h"));
    // The unit is compared as a whole, so one trailing blank already gives an empty interval. An
    // unknown unit such as 周 does the same, and a caller has to expect the empty text.
    EXPECT_EQ(mdlJxc::GetDatePartFormat(QStringLiteral("月 ")), QString());
    EXPECT_EQ(mdlJxc::GetDatePartFormat(QStringLiteral("周")), QString());
}

// Runs the test database as the global system connection, because GetTextFromRs takes a layout
// kind and a record but no connection. Layout rows, the layout cache and the record table are all
// set up per test.
class RecordText : public testkit::EngineTest
{
protected:
    QString templateKind() const override { return QStringLiteral("sys"); }
    void SetUp() override
    {
        EngineTest::SetUp();
        // A skip or a fatal failure in the base SetUp returns only from that call. Going on from
        // here would use a database that may not be there.
        if (IsSkipped() || HasFatalFailure())
            return;
        ASSERT_TRUE(QDir(home.path()).mkpath(QStringLiteral("Log")));
        // From here on gDbSys is the test database, so this has to come before the first statement
        // that uses it.
        sys.emplace(gDbSys, db());
        ASSERT_TRUE(sys->ok());
        // The layout cache is global and outlives a test, so entries from an earlier one have to
        // go first.
        mdlGridEx::gcolGridDisp().clear();
        struct Col {
            int kind;
            const char *key, *caption;
            int type, hidden;
        };
        // Kind 9901: every rule; 9902: "age" in lower case; 9903: one column only.
        const Col cols[] = {
            {9901, "Name", "名称", 8, 0},       {9901, "Hidden", "隐藏", 8, 1}, {9901, "GroupName", "分组", 8, 0},
            {9901, "BillDate", "日期", 7, 0},   {9901, "Missing", "缺", 8, 0},  {9901, "Age", "年龄", 5, 0},
            {9901, "Last", "末列", 8, 0},       {9902, "age", "年龄", 5, 0},    {9902, "Last", "末列", 8, 0},
            {9903, "Name", "名称", 8, 0},
        };
        // The number runs on across the kinds. Only the order within one kind matters, and that
        // stays as listed.
        int order = 0;
        for (const Col &c : cols)
            ASSERT_TRUE(gDbSys->Execute(QStringLiteral("INSERT INTO GridDisp (GridType, OrderNo, Key, Caption, Width, "
                                                       "DataType, IsHidden) VALUES (?, ?, ?, ?, 1000, ?, ?)"),
                                        {c.kind, ++order, QString::fromUtf8(c.key), QString::fromUtf8(c.caption), c.type,
                                         c.hidden}));
        // 9999 gets no entry here, so the test can use it as a kind without a layout.
        for (const int kind : {9901, 9902, 9903})
            mdlGridEx::gcolGridDisp().insert(mdlGridEx::GridDispKey(kind), std::make_shared<clsGridDisp>());
        // The table has no column named Missing, which makes that layout entry one the record
        // cannot fill.
        ASSERT_TRUE(gDbSys->Execute(QStringLiteral("CREATE TABLE RecRow (Name VARCHAR(20), Hidden VARCHAR(20), "
                                                   "GroupName VARCHAR(20), BillDate TIMESTAMP, Age INTEGER, Last VARCHAR(10))")));
        ASSERT_TRUE(gDbSys->Execute(QStringLiteral("INSERT INTO RecRow VALUES ('甲', '密', '组', '2026-03-05 10:20:00', 30, 'z')")));
    }
    void TearDown() override
    {
        mdlGridEx::gcolGridDisp().clear();
        // The global connection is given up before the base class takes down the database behind
        // it.
        sys.reset();
        EngineTest::TearDown();
    }

    testkit::ProgramFolder home;
    // Optional because it needs db(), which is ready only after the base SetUp. Being declared
    // after home, it is also destroyed before it.
    std::optional<testkit::GlobalConnection> sys;
};

TEST_P(RecordText, ColumnsBecomeCaptionAndValueLines)
{
    const auto rs = gDbSys->OpenRecordset(QStringLiteral("SELECT * FROM RecRow"));
    ASSERT_TRUE(rs);
    // Hidden columns only with flag 1; never GroupName, "Age" or the last column; a column the
    // row lacks is left out; dates read as days.
    EXPECT_EQ(mdlJxc::GetTextFromRs(9901, *rs, 0), QStringLiteral("名称: 甲\r\n日期: 2026-03-05\r\n"));
    EXPECT_EQ(mdlJxc::GetTextFromRs(9901, *rs, 1), QStringLiteral("名称: 甲\r\n隐藏: 密\r\n日期: 2026-03-05\r\n"));
    // The rule against "Age" is case-sensitive: the key age passes it and still finds the value 30
    // in the record.
    EXPECT_EQ(mdlJxc::GetTextFromRs(9902, *rs, 0), QStringLiteral("年龄: 30\r\n"));
    EXPECT_EQ(mdlJxc::GetTextFromRs(9903, *rs, 1), QString());
    // Kind 0 has no layout either, but it returns early without a log entry. The empty log is
    // checked here, before kind 9999 writes to it.
    EXPECT_EQ(mdlJxc::GetTextFromRs(0, *rs, 1), QString());
    EXPECT_EQ(home.log(), QString());

    // A recordset without a row gives empty text, not a list of captions with nothing behind them.
    const auto empty = gDbSys->OpenRecordset(QStringLiteral("SELECT * FROM RecRow WHERE Age < 0"));
    EXPECT_EQ(mdlJxc::GetTextFromRs(9901, *empty, 1), QString());
    // A kind without a layout is logged.
    EXPECT_EQ(mdlJxc::GetTextFromRs(9999, *rs, 1), QString());
    EXPECT_TRUE(home.log().contains(QStringLiteral("GetTextFromRs"))) << home.log().toStdString();
}

INSTANTIATE_ENGINES(RecordText);

} // namespace
