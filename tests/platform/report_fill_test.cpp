/*
 * Fills a bill template from query results on a real database and checks both the sheet that comes
 * out and what the renderer shows for it. A template row holding "#" fields is repeated once per
 * detail record, while "@" fields are filled once. FillSheet leaves formulas as text with their
 * row numbers moved, and RptRenderer computes them later, so the tests look at Text for the
 * formula and DisplayText for its value.
 */
#include "platform/db/recordset.h"
#include "platform/report/rpt_fill.h"
#include "platform/report/rpt_renderer.h"
#include "testkit/testkit.h"

using namespace rpt;

namespace {

// Each test starts with one head row and three lines, whose amounts are 2, 4 and 6.
class ReportFillTest : public testkit::EngineTest
{
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        // A skip or a fatal failure in the base SetUp only returns from that function, so it has
        // to be asked for here before db() is used.
        if (IsSkipped() || HasFatalFailure())
            return;
        ASSERT_TRUE(db().Execute(QStringLiteral("CREATE TABLE H (ID INTEGER NOT NULL PRIMARY KEY, Code VARCHAR(30), "
                                                "CustName VARCHAR(50), BillDate TIMESTAMP)")));
        ASSERT_TRUE(db().Execute(QStringLiteral("CREATE TABLE L (ID INTEGER NOT NULL PRIMARY KEY, GoodsCode VARCHAR(30), "
                                                "Amount DOUBLE PRECISION, Price DOUBLE PRECISION)")));
        ASSERT_TRUE(db().Execute(QStringLiteral("INSERT INTO H VALUES (1, 'XS-001', '华联超市', '2026-12-13')")));
        for (int i = 1; i <= 3; ++i)
            ASSERT_TRUE(db().Execute(QStringLiteral("INSERT INTO L VALUES (?, ?, ?, ?)"),
                                     {i, QStringLiteral("G%1").arg(i), i * 2.0, 1.5}));
    }

    // Title, number, caption row, the detail band, a total, a merged remark.
    static RptSheet billTemplate()
    {
        RptSheet t(6, 4);
        t.SetText(1, 1, QStringLiteral("@CustName"));
        t.SetText(2, 1, QStringLiteral("@Code"));
        t.SetText(2, 2, QStringLiteral("@BillDate"));
        t.SetText(3, 1, QStringLiteral("编码"));
        t.SetText(4, 1, QStringLiteral("#GoodsCode"));
        // Written in lower case although the column is Amount, so the fill has to match field
        // names without regard to case.
        t.SetText(4, 2, QStringLiteral("#amount"));
        // No column of L has this name; the cell must come out empty, not with the placeholder
        // left in it.
        t.SetText(4, 3, QStringLiteral("#Nope"));
        t.Merge({4, 2, 4, 3});
        t.SetText(4, 4, QStringLiteral("=B4*2"));
        // The range covers only the band row, and the fill must stretch it over every repeat of
        // that row.
        t.SetText(5, 2, QStringLiteral("=Sum(B4:B4)"));
        t.SetText(6, 1, QStringLiteral("备注"));
        t.Merge({6, 1, 6, 3});
        return t;
    }
};

} // namespace

TEST_P(ReportFillTest, MasterAndDetailFillTheBandAndMoveWhatFollows)
{
    auto head = db().OpenRecordset(QStringLiteral("SELECT * FROM H"));
    auto lines = db().OpenRecordset(QStringLiteral("SELECT * FROM L ORDER BY ID"));
    ASSERT_TRUE(head && lines);
    // Leaves the cursor on the third line, so a fill that began at the current record, or did not
    // put the cursor back, would show up below.
    lines->MoveLast();
    const RptSheet out = FillSheet(billTemplate(), head.get(), lines.get());
    EXPECT_EQ(lines->AbsolutePosition(), 3); // the caller's row set did not move

    // Six template rows, less the band row, plus three records: 6 - 1 + 3 = 8.
    ASSERT_EQ(out.Rows(), 8);
    EXPECT_EQ(out.Text(1, 1), QStringLiteral("华联超市"));
    EXPECT_EQ(out.Text(2, 1), QStringLiteral("XS-001"));
    EXPECT_EQ(out.Text(2, 2), QStringLiteral("2026-12-13"));
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(out.Text(4 + i, 1), QStringLiteral("G%1").arg(i + 1));
        EXPECT_EQ(out.Text(4 + i, 2), QString::number((i + 1) * 2));
        EXPECT_EQ(out.Text(4 + i, 3), QString());
        // Record numbers count from 0, and rows outside the band give -1, as row 3 shows below.
        EXPECT_EQ(out.RowRecord(4 + i), i);
        EXPECT_EQ(out.Text(4 + i, 4), QStringLiteral("=B%1*2").arg(4 + i)); // its own repeat's row
        // Column 3 is the covered half of the merge, so this also shows that a merge is found from
        // any of its cells. The assertion must come before the result is dereferenced.
        ASSERT_TRUE(out.MergeAt(4 + i, 3));
        EXPECT_EQ(*out.MergeAt(4 + i, 3), (RptRange{4 + i, 2, 4 + i, 3}));
    }
    EXPECT_EQ(out.RowRecord(3), -1);
    // The total moved from row 5 to row 7. Its range starts at the first repeat of row 4 and ends
    // at the last one, row 6.
    EXPECT_EQ(out.Text(7, 2), QStringLiteral("=Sum(B4:B6)"));
    ASSERT_TRUE(out.MergeAt(8, 2));
    EXPECT_EQ(*out.MergeAt(8, 2), (RptRange{8, 1, 8, 3}));
    EXPECT_EQ(RptRenderer(out).DisplayText(7, 2), QStringLiteral("12"));
}

TEST_P(ReportFillTest, WithoutAMasterTheDetailAloneIsBound)
{
    auto lines = db().OpenRecordset(QStringLiteral("SELECT * FROM L ORDER BY ID"));
    const RptSheet out = FillSheet(billTemplate(), nullptr, lines.get());
    ASSERT_EQ(out.Rows(), 8);
    EXPECT_EQ(out.Text(1, 1), QString()); // not a field of the lines
    EXPECT_EQ(out.Text(6, 1), QStringLiteral("G3"));
}

TEST_P(ReportFillTest, AnEmptyDetailLeavesNoBandAndATotalOfZero)
{
    auto head = db().OpenRecordset(QStringLiteral("SELECT * FROM H"));
    auto none = db().OpenRecordset(QStringLiteral("SELECT * FROM L WHERE ID < 0"));
    const RptSheet out = FillSheet(billTemplate(), head.get(), none.get());
    ASSERT_EQ(out.Rows(), 5);
    // With no records the band row is gone and the total moves up to row 4. The range then ends
    // one row before it starts, which must count as empty and not be turned round to take in the
    // total's own row.
    EXPECT_EQ(out.Text(4, 2), QStringLiteral("=Sum(B4:B3)"));
    EXPECT_EQ(RptRenderer(out).DisplayText(4, 2), QStringLiteral("0"));
    EXPECT_EQ(out.Text(5, 1), QStringLiteral("备注"));
}

TEST_P(ReportFillTest, PageSubtotalsSumTheRecordsOfEachPage)
{
    // Brings the table to 25 lines; all the added ones have the amount 1, so each page has a
    // different sum.
    for (int i = 4; i <= 25; ++i)
        ASSERT_TRUE(db().Execute(QStringLiteral("INSERT INTO L VALUES (?, ?, ?, ?)"), {i, QStringLiteral("G%1").arg(i), 1.0, 1.0}));
    RptSheet t(4, 2);
    t.SetText(1, 1, QStringLiteral("编码"));
    t.SetText(2, 1, QStringLiteral("#GoodsCode"));
    t.SetText(2, 2, QStringLiteral("#Amount"));
    // The comma is the full-width one on purpose: the formula reader must accept it as a
    // separator.
    t.SetText(3, 2, QStringLiteral("=FieldPageCount(\"@Amount\"，0)"));
    t.SetText(4, 1, QStringLiteral("=Page()&\"/\"&MaxPage()"));
    ASSERT_TRUE(t.SetFixedHeaderRows(1));
    t.SetPreFooterRows(1);
    t.SetFooterRows(1);
    // Ten records a page split the 25 into 10, 10 and 5. The filled sheet has 4 - 1 + 25 = 28
    // rows, with the subtotal in row 27 and the page number in row 28.
    t.SetDetailRowsPerPage(10);
    auto lines = db().OpenRecordset(QStringLiteral("SELECT * FROM L ORDER BY ID"));
    const RptRenderer r(FillSheet(t, nullptr, lines.get()));
    ASSERT_EQ(r.PageCount(), 3);
    // Page 1: 2 + 4 + 6 + seven ones; page 2: ten ones; page 3: five ones.
    EXPECT_EQ(r.DisplayText(27, 2, 0), QStringLiteral("19"));
    // The same cell gives another value on each page; the third argument is the page, counted from
    // 0.
    EXPECT_EQ(r.DisplayText(27, 2, 1), QStringLiteral("10"));
    EXPECT_EQ(r.DisplayText(27, 2, 2), QStringLiteral("5"));
    EXPECT_EQ(r.DisplayText(28, 1, 2), QStringLiteral("3/3"));
}

INSTANTIATE_ENGINES(ReportFillTest);
