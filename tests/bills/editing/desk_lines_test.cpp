// The front desk's lines without a window: seats and fee lines as records, and a seat's stored
// consumption taken, changed by the desk's commands and stored again from the records.

#include "bills/editing/desk_lines.h"
#include "bills/editing/hotel_bills.h"

#include "bills/model/cls_mtl.h"
#include "core/globals.h"
#include "platform/db/dbtool.h"
#include "platform/db/recordset.h"
#include "platform/sys/runtime.h"
#include "testkit/testkit.h"
#include "yes_feedback.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// Walks one DeskLines through its seat list and then its fee lines. The steps build on each other,
// so each expected count or row depends on the edits above it.
TEST(DeskLines, SeatsAndFeeLinesAreRecords)
{
    DeskLines lines;
    clsHotel seat;
    EXPECT_FALSE(lines.AddSeat(seat)) << "a seat without a code";
    // The same seat object is added twice under different codes. Both codes must come back below,
    // so a later change to the caller's object may not reach a seat already in the list.
    for (const char *code : {"101", "103"}) {
        seat.Code = QString::fromLatin1(code);
        EXPECT_TRUE(lines.AddSeat(seat));
    }
    EXPECT_EQ(lines.SeatCodes(), (QStringList{QStringLiteral("101"), QStringLiteral("103")}));
    EXPECT_TRUE(lines.HasSeat(QStringLiteral("103")));
    EXPECT_FALSE(lines.HasSeat(QStringLiteral("102")));
    // Two seats occupy rows 0 and 1, so row 2 is just past the end.
    EXPECT_FALSE(lines.RemoveSeats({2}).Done) << "no such seat";
    EXPECT_FALSE(lines.RemoveSeats({0}, [] { return false; }).Done);
    // Row 0 is named twice but counts once. Removing it twice in turn would also take 103, which
    // moves up to row 0 after the first removal.
    EXPECT_TRUE(lines.RemoveSeats({0, 0}, [] { return true; }).Done);
    EXPECT_EQ(lines.SeatCodes(), QStringList{QStringLiteral("103")});

    lines.SetFeeKeys({QStringLiteral("FeeName"), QStringLiteral("BCSFMoney")});
    const struct {
        int index;
        const char *key, *text;
        bool taken;
        std::size_t count;  // fee lines afterwards
    } cases[] = {
        {-1, "FeeName", "x", false, 0},
        {0, "Nothing", "x", false, 0},
        {1, "bcsfmoney", "50", true, 2},
        {0, "FeeName", "水电费", true, 2},
        {1, "BCSFMoney", "60", true, 2},
    };
    // The cases share one list. The first two are refused and leave it empty; writing to row 1
    // then creates rows 0 and 1 together, and later writes reuse them. The lower-case key shows
    // that keys match regardless of letter case.
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.key) + " " + std::to_string(c.index));
        EXPECT_EQ(lines.SetFeeText(c.index, QString::fromLatin1(c.key), QString::fromUtf8(c.text)), c.taken);
        EXPECT_EQ(lines.FeeLines().size(), c.count);
    }
    EXPECT_EQ(lines.FeeLines()[0].Text(u"FeeName"), QStringLiteral("水电费"));
    // Row 0 came into being only because row 1 was written, so the amount typed there must not
    // show up here.
    EXPECT_TRUE(lines.FeeLines()[0].Text(u"BCSFMoney").isEmpty());
    EXPECT_EQ(lines.FeeLines()[1].Text(u"BCSFMoney"), QStringLiteral("60"));

    // A row inserted before the second keeps the typed lines in their rows; one past them needs none.
    lines.InsertFeeLine(1);
    lines.InsertFeeLine(7);
    ASSERT_EQ(lines.FeeLines().size(), 3u);
    EXPECT_TRUE(lines.FeeLines()[1].IsBlank());
    EXPECT_EQ(lines.FeeLines()[2].Text(u"BCSFMoney"), QStringLiteral("60"));
    // Row 9 does not exist and is passed over, while row 0 still goes. The blank row moves up to 0
    // and the 60 to row 1.
    lines.RemoveFeeLines({0, 9});
    ASSERT_EQ(lines.FeeLines().size(), 2u);
    EXPECT_TRUE(lines.FeeLines()[0].IsBlank());
}

// Fixture for storing consumption in a real account set. It opens bill B1 for seat V01 with two
// stored lines, and swaps in a default store name and scripted prompt answers, both global, which
// TearDown undoes.
class DeskLinesStore : public testkit::EngineTest
{
protected:
    QString templateKind() const override { return QStringLiteral("acct"); }
    void SetUp() override
    {
        // Saved before the base SetUp because TearDown runs even when that skips or fails, and
        // would otherwise restore an empty name.
        savedCK = gstrDftCK;
        EngineTest::SetUp();
        // A skip or fatal failure inside the base SetUp only returns from that function, so it has
        // to be checked here before the database is used.
        if (IsSkipped() || HasFatalFailure())
            return;
        ui::SetFeedback(&feedback);
        gstrDftCK = QStringLiteral("DftCK");
        room.Code = QStringLiteral("V01");
        room.BillCode = QStringLiteral("B1");
        exec(QStringLiteral("INSERT INTO Hotel_BKKD (ID, BillCode, Code) VALUES (1, 'B1', 'V01')"));
        exec(QStringLiteral("INSERT INTO Hotel_XFMX (ID, BillCode, OrderNo, CLCode, CLName, Amount, OriginPrice, Agio, Price, CJPrice, "
                            "SumP) VALUES (7, 'B1', 1, 'S7', '茶水', 1, 10, 1, 10, 10, 10), "
                            "(9, 'B1', 2, 'S9', '果盘', 2, 20, 1, 20, 20, 40)"));
    }
    void TearDown() override
    {
        gstrDftCK = savedCK;
        // The feedback object is a member of this fixture, so the global pointer must be dropped
        // before the fixture is destroyed.
        ui::SetFeedback(nullptr);
        EngineTest::TearDown();
    }
    void exec(const QString &sql)
    {
        // A failed ASSERT leaves only this helper; the calling code carries on with its next
        // statement.
        ASSERT_TRUE(db().Execute(sql, {})) << sql.toStdString() << db().LastError().toStdString();
    }
    // "CLName:Amount:Agio" of each stored line of B1, in bill order.
    QStringList stored()
    {
        QStringList out;
        const auto rs = db().OpenRecordset(QStringLiteral("SELECT * FROM Hotel_XFMX WHERE BillCode = 'B1' ORDER BY OrderNo"));
        for (bool more = rs && rs->MoveFirst(); more && !rs->IsEOF(); more = rs->MoveNext())
            out << QStringLiteral("%1:%2:%3").arg(rs->Text(QStringLiteral("CLName")), vb::NumText(rs->Number(QStringLiteral("Amount"))),
                                                  vb::NumText(rs->Number(QStringLiteral("Agio"))));
        return out;
    }
    static QStringList names(const DeskLines &lines)
    {
        QStringList out;
        for (const auto &line : lines.GoodsLines())
            out << line->name;
        return out;
    }

    YesFeedback feedback;
    clsHotel room;
    QString savedCK;
};

// A seat's consumption: two stored lines, a beer added twice and a row left for typing; the
// desk's commands refuse or change the records, and the store writes what they hold.
TEST_P(DeskLinesStore, ASeatsConsumptionIsChangedAndStoredFromItsRecords)
{
    DeskLines lines;
    auto read = mdlHotel::LoadPropMtlRs(db(), QStringLiteral("Hotel_XFMX"), QStringLiteral("B1"));
    ASSERT_TRUE(read);
    lines.SetGoodsLines(std::move(*read));
    clsMtl beer;
    beer.Code = QStringLiteral("S3");
    beer.name = QStringLiteral("啤酒");
    beer.SalePrice = 8;
    // The results are row numbers: the stored lines hold rows 0 and 1, so the beers land in 2 and
    // 3. Adding the same article again makes a second line and does not raise the first one's
    // amount.
    EXPECT_EQ(lines.AddGoods(beer, QStringLiteral("B1")), 2);
    EXPECT_EQ(lines.AddGoods(beer, QStringLiteral("B1")), 3);
    // Row -1 appends. The empty record shows as "" in the name lists below.
    EXPECT_EQ(lines.InsertLine(-1, std::make_shared<clsMtl>()), 4);
    ASSERT_EQ(lines.Line(2)->BillCode, QStringLiteral("B1"));
    EXPECT_DOUBLE_EQ(lines.Line(2)->SumP(), 8);

    const QString keepStored = QStringLiteral("已经保存的消费信息不能删除，请选择消费退单！");
    // The steps run in order on the same lines, and each "left" list is the state the next step
    // starts from. In the step that removes {3, 3}, the repeated row counts once; otherwise the
    // blank row moving up to 3 would go as well.
    const struct {
        const char *step;
        std::function<BillEditResult()> run;
        bool done;
        QString said;
        QStringList left;
    } steps[] = {
        {"a stored line is returned, not removed",
         [&] {
             int refused = -1;
             const BillEditResult r = lines.RemoveLines({3, 1}, true, {}, &refused);
             // Row 3 is new and could go, but row 1 is stored, so the whole request is refused and
             // the offending row is reported.
             EXPECT_EQ(refused, 1);
             return r;
         },
         false, keepStored, {"茶水", "果盘", "啤酒", "啤酒", ""}},
        {"a refused confirmation removes nothing", [&] { return lines.RemoveLines({3}, true, [] { return false; }); },
         false, {}, {"茶水", "果盘", "啤酒", "啤酒", ""}},
        {"a new line goes", [&] { return lines.RemoveLines({3, 3}, true, [] { return true; }); }, true, {},
         {"茶水", "果盘", "啤酒", ""}},
        {"no line chosen for the discount", [&] { return lines.DiscountLines({}); }, false,
         QStringLiteral("请选择要打折的数据行！"), {"茶水", "果盘", "啤酒", ""}},
        {"an answer that is no rate",
         [&] {
             feedback.InputAnswer = QStringLiteral("abc");
             return lines.DiscountLines({1});
         },
         false, {}, {"茶水", "果盘", "啤酒", ""}},
        {"half off the fruit and the beer",
         [&] {
             feedback.InputAnswer = QStringLiteral("0.5");
             // Row 9 is past the end and ignored; rows 1 and 2 take the rate.
             return lines.DiscountLines({2, 1, 9});
         },
         true, {}, {"茶水", "果盘", "啤酒", ""}},
    };
    for (const auto &s : steps) {
        SCOPED_TRACE(s.step);
        const BillEditResult result = s.run();
        EXPECT_EQ(result.Done, s.done);
        EXPECT_EQ(result.Notice.Text, s.said);
        EXPECT_EQ(names(lines), s.left);
    }
    // Tea stays at 10, fruit is 2 x 20 x 0.5 = 20 and beer 8 x 0.5 = 4, giving 34. SumHK ignores
    // the discount: 10 + 40 + 8 = 58.
    EXPECT_DOUBLE_EQ(lines.SumP(), 10 + 20 + 4);
    EXPECT_DOUBLE_EQ(lines.SumHK(), 10 + 40 + 8);

    // Tidying drops the blank row from the desk's own lines too, so only the three named lines go
    // on to the save.
    MtlLines kept = lines.TidyGoodsLines(true);
    EXPECT_EQ(names(lines), (QStringList{QStringLiteral("茶水"), QStringLiteral("果盘"), QStringLiteral("啤酒")}));
    // An empty string means the save succeeded. It also writes the discounted total back into
    // room, which is checked last.
    ASSERT_EQ(mdlHotel::SaveXFMX(db(), kept, 1, room), QString());
    EXPECT_EQ(stored(), (QStringList{QStringLiteral("茶水:1:1"), QStringLiteral("果盘:2:0.5"), QStringLiteral("啤酒:1:0.5")}));
    EXPECT_DOUBLE_EQ(room.TotalPrice, 34);
}

INSTANTIATE_ENGINES(DeskLinesStore);

} // namespace
