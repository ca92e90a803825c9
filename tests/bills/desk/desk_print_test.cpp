// What the front desk prints from a real account set: the kitchen tickets of a consumption bill
// (one per printer of the goods groups, only the lines not printed yet), the print of new
// consumption, the printed mark, and the settlement number on the checkout bill.

#include "bills/desk/desk_print.h"

#include "bills/desk/hotel_desk.h"
#include "core/globals.h"
#include "platform/db/dbtool.h"
#include "platform/db/recordset.h"
#include "platform/report/report_data.h"
#include "platform/report/rpt_file.h"
#include "platform/report/rpt_fill.h"
#include "testkit/testkit.h"

#include <gtest/gtest.h>

#include <map>

namespace {

using namespace mdlHotelDesk;

// Tests of the print data on an account set with three goods groups and two open bills. The lines
// are left to each test, since their PrintFlag and MtlType decide what is printed.
class DeskPrint : public testkit::EngineTest
{
protected:
    QString templateKind() const override { return QStringLiteral("acct"); }
    void SetUp() override
    {
        EngineTest::SetUp();
        // A return or skip inside the base SetUp ends only that function, so the state is checked
        // again here before db() is used.
        if (IsSkipped() || HasFatalFailure())
            return;
        // Drinks print at the bar, hot dishes in the kitchen, staples nowhere.
        exec(QStringLiteral("INSERT INTO Pub_CJGroup (ID, ParentID, Code, Name, OrderNo, DftPrint) VALUES "
                            "(901, 0, '01', '酒水', 1, '吧台'), (902, 0, '02', '热菜', 2, '厨房'), (903, 0, '03', '主食', 3, '')"));
        // A goods item finds its printer through its group: D01 belongs to 901 and prints at 吧台,
        // H01 and H02 belong to 902 and print at 厨房, and S01 belongs to 903, whose DftPrint is
        // empty.
        exec(QStringLiteral("INSERT INTO Pub_CJB (ID, Code, Name, GroupID) VALUES (1, 'D01', '可乐', 901), "
                            "(2, 'H01', '宫保鸡丁', 902), (3, 'H02', '鱼香肉丝', 902), (4, 'S01', '米饭', 903)"));
        exec(QStringLiteral("INSERT INTO Hotel_BKKD (ID, Code, BillCode, RZState) VALUES (1, '101', 'KD01', '正在消费'), "
                            "(2, '102', 'KD02', '正在消费')"));
    }
    // A failed ASSERT returns from this helper only; the calling test runs on with the failure
    // recorded.
    void exec(const QString &sql, const QVariantList &values = {})
    {
        ASSERT_TRUE(db().Execute(sql, values)) << sql.toStdString() << db().LastError().toStdString();
    }
    // A consumption line of bill `bill`.
    void line(int id, const QString &bill, const QString &code, const QString &name, int printed, int mtlType = 0)
    {
        // The id also serves as OrderNo, so lines appear in print in the order of their ids.
        // Amount, price and sum are the same for every line because these tests look at names
        // only.
        exec(QStringLiteral("INSERT INTO Hotel_XFMX (ID, BillCode, OrderNo, CLCode, CLName, Amount, OriginPrice, Price, SumP, "
                            "PrintFlag, MtlType) VALUES (?, ?, ?, ?, ?, 1, 20, 20, 20, ?, ?)"),
             {id, bill, id, code, name, printed, mtlType});
    }
    // A null recordset and one without rows both give an empty list, so a caller needs no check of
    // its own.
    static QStringList names(Recordset *rs, const char *column = "CLName")
    {
        QStringList out;
        for (bool more = rs && rs->MoveFirst(); more && !rs->IsEOF(); more = rs->MoveNext())
            out << rs->Text(QString::fromLatin1(column));
        return out;
    }
    // The input for printing bill KD01 of room 101 after consumption was added. Tests change
    // single fields, such as PrintNew, on the returned copy.
    static DeskPrintInput consumption()
    {
        DeskPrintInput in;
        in.MsgID = OpAddConsume;
        in.Working.Code = QStringLiteral("101");
        in.Working.BillCode = QStringLiteral("KD01");
        in.Caller = in.Working;
        in.HeaderTable = QStringLiteral("Hotel_BKKD");
        in.LineTable = QStringLiteral("Hotel_XFMX");
        return in;
    }
};

TEST_P(DeskPrint, KitchenTicketsGoOnePerGroupPrinterWithTheLinesNotPrintedYet)
{
    line(1, QStringLiteral("KD01"), QStringLiteral("H01"), QStringLiteral("宫保鸡丁"), 1); // printed before
    line(2, QStringLiteral("KD01"), QStringLiteral("D01"), QStringLiteral("可乐"), 0);
    line(3, QStringLiteral("KD01"), QStringLiteral("H02"), QStringLiteral("鱼香肉丝"), 0);
    line(4, QStringLiteral("KD01"), QStringLiteral("S01"), QStringLiteral("米饭"), 0);    // no printer
    line(5, QStringLiteral("KD01"), QStringLiteral("H01"), QStringLiteral("宫保鸡丁"), 0);
    line(6, QStringLiteral("KD02"), QStringLiteral("D01"), QStringLiteral("可乐"), 0);    // another bill
    line(7, QStringLiteral("KD01"), QStringLiteral("101"), QStringLiteral("主房间费"), 0, 6); // the room

    std::vector<KitchenTicket> tickets;
    QString error;
    ASSERT_TRUE(BuildKitchenTickets(db(), consumption(), tickets, error)) << error.toStdString();
    // Keyed by printer so that the comparison does not depend on the order in which the tickets
    // are built.
    std::map<QString, QStringList> byPrinter;
    for (KitchenTicket &t : tickets) {
        ASSERT_TRUE(t.Data.Header && t.Data.Header->MoveFirst()) << t.Printer.toStdString();
        EXPECT_EQ(t.Data.Header->Text(QStringLiteral("Code")), QStringLiteral("101"));
        byPrinter[t.Printer] = names(t.Data.Lines.get());
    }
    const std::map<QString, QStringList> expected{
        {QStringLiteral("吧台"), {QStringLiteral("可乐")}},
        {QStringLiteral("厨房"), {QStringLiteral("鱼香肉丝"), QStringLiteral("宫保鸡丁")}},
    };
    EXPECT_EQ(byPrinter, expected);

    // Once marked printed, nothing is left for the kitchen nor for the print of new consumption.
    EXPECT_EQ(MarkLinesPrinted(db(), QStringLiteral("Hotel_XFMX"), QStringLiteral("KD01")), QString());
    // The vector still holds the two tickets of the first call, so the check for empty also
    // requires that BuildKitchenTickets clears it.
    ASSERT_TRUE(BuildKitchenTickets(db(), consumption(), tickets, error)) << error.toStdString();
    EXPECT_TRUE(tickets.empty());
    EXPECT_EQ(db().Scalar(QStringLiteral("SELECT COUNT(*) FROM Hotel_XFMX WHERE PrintFlag = 0")).toInt(), 1); // KD02's
}

TEST_P(DeskPrint, ThePrintOfNewConsumptionLeavesOutPrintedLinesAndRooms)
{
    line(1, QStringLiteral("KD01"), QStringLiteral("H01"), QStringLiteral("宫保鸡丁"), 1);
    line(2, QStringLiteral("KD01"), QStringLiteral("D01"), QStringLiteral("可乐"), 0);
    line(3, QStringLiteral("KD01"), QStringLiteral("R01"), QStringLiteral("小包房"), 0, 2);
    line(4, QStringLiteral("KD01"), QStringLiteral("S01"), QStringLiteral("米饭"), 0);
    struct Case {
        bool printNew;
        QStringList lines;
    };
    const Case cases[] = {
        {false, {QStringLiteral("宫保鸡丁"), QStringLiteral("可乐"), QStringLiteral("小包房"), QStringLiteral("米饭")}},
        {true, {QStringLiteral("可乐"), QStringLiteral("米饭")}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.printNew);
        DeskPrintInput in = consumption();
        in.PrintNew = c.printNew;
        rpt::ReportData data;
        QString error;
        ASSERT_TRUE(BuildDeskPrintData(db(), in, data, error)) << error.toStdString();
        EXPECT_EQ(names(data.Lines.get()), c.lines);
    }
    // A table that is no plain name is refused, nothing written.
    EXPECT_FALSE(MarkLinesPrinted(db(), QStringLiteral("Hotel_XFMX; DROP TABLE Hotel_BKKD"), QStringLiteral("KD01")).isEmpty());
    EXPECT_EQ(db().Scalar(QStringLiteral("SELECT COUNT(*) FROM Hotel_XFMX WHERE PrintFlag = 0")).toInt(), 3);
}

// The checkout bill shows the settlement's number after "结账单号：" before the checkout, after it
// and when a settled bill is printed again.
TEST_P(DeskPrint, TheCheckoutBillShowsTheSettlementNumber)
{
    // KD02 is a bill settled earlier under JZ01, known from its RelBillCode, while JZ03 is a
    // settlement already stored in Hotel_SFB. JZ02 is stored nowhere, as is the case before a
    // checkout is saved.
    exec(QStringLiteral("UPDATE Hotel_BKKD SET RZState = '已经离店', RelBillCode = 'JZ01' WHERE BillCode = 'KD02'"));
    exec(QStringLiteral("INSERT INTO Hotel_SFB (ID, Code, BillCode, JSState, TotalPrice) VALUES (1, '101', 'JZ03', '已结账', 60)"));
    line(1, QStringLiteral("KD01"), QStringLiteral("D01"), QStringLiteral("可乐"), 0);
    struct Case {
        const char *name;
        QString room, bill, settlement;
        bool saved;
        int flagF;
    };
    const Case cases[] = {
        {"before the checkout", QStringLiteral("101"), QStringLiteral("KD01"), QStringLiteral("JZ02"), false, 0},
        {"after it", QStringLiteral("101"), QStringLiteral("KD01"), QStringLiteral("JZ03"), true, 0},
        {"settled, printed again", QStringLiteral("102"), QStringLiteral("KD02"), QStringLiteral("JZ01"), false, 3},
    };
    // The template is loaded once and filled anew for each case; FillSheet returns a sheet of its
    // own.
    rpt::RptSheet tpl;
    QString error;
    ASSERT_TRUE(rpt::LoadTab(QStringLiteral(VIREL_DATA_SOURCE "/report/单据/宾客结账单.tab"), tpl, &error)) << error.toStdString();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        DeskPrintInput in;
        in.MsgID = OpCheckout;
        in.Saved = c.saved;
        in.Caller.Code = c.room;
        // With FlagF 3 the caller already carries the settlement's number; in the other cases it
        // still carries the consumption bill's.
        in.Caller.BillCode = c.flagF == 3 ? c.settlement : c.bill;
        in.Caller.FlagF = c.flagF;
        in.Working = in.Caller;
        // Working is copied from Caller first and gets the settlement's number afterwards. In the
        // other order the copy would overwrite the number the test looks for.
        in.Working.BillCode = c.settlement;
        in.GroupBills = {c.bill};
        in.HeaderTable = QStringLiteral("Hotel_SFB");
        in.LineTable = QStringLiteral("v_HotelXF");
        rpt::ReportData data;
        ASSERT_TRUE(BuildDeskPrintData(db(), in, data, error)) << error.toStdString();
        ASSERT_TRUE(data.Header && data.Header->MoveFirst());
        const rpt::RptSheet sheet = rpt::FillSheet(tpl, data.Header.get(), data.Lines.get());
        QString shown = QStringLiteral("<none>");
        for (int r = 1; r <= sheet.Rows(); ++r)
            for (int col = 1; col < sheet.Cols(); ++col)
                if (sheet.Text(r, col) == QStringLiteral("结账单号："))
                    shown = sheet.Text(r, col + 1);
        EXPECT_EQ(shown, c.settlement);
    }
}

// Runs every TEST_P of the fixture on the engines; parameterised tests without an instantiation
// would not run.
INSTANTIATE_ENGINES(DeskPrint);

} // namespace
