// Settling many bills into one receipt or payment bill per partner through the posting engine.

#include "bills/query/bill_query_fixture.h"
#include "bills/settle/settlement.h"

#include <QRegularExpression>

namespace {

using BillQuery::SettleRow;

// Amount is what this run settles and open is what the bill still lacks; the default of 1000 is
// above every amount in the grouping cases. Date, total price and customer code stay unset, and
// listed() fills them where a settlement needs them.
SettleRow row(const QString &code, const QString &partner, double amount, double open = 1000)
{
    SettleRow r;
    r.Code = code;
    r.Partner = partner;
    r.BCSFMoney = amount;
    r.WSFMoney = open;
    return r;
}

// The expected runs are written as text, so "A:1,2,4" means one run for partner A holding the
// bills 1, 2 and 4 in that order.
struct RunCase {
    const char *name;
    std::vector<SettleRow> rows;
    QStringList runs; // partner:codes joined by ","
};

TEST(BillQueryRuns, RowsWithAnAmountFormOneRunPerPartnerInListOrder)
{
    const QString a = QStringLiteral("A"), b = QStringLiteral("B");
    // Only neighbouring rows of the same partner join a run, and rows with a zero or negative
    // amount are passed over without ending it. In the first case row 3 drops out and row 4 still
    // joins A; in the third case B stands between two rows of A, so A gets two runs.
    const std::vector<RunCase> cases{
        {"a row without amount does not split a run",
         {row("1", a, 10), row("2", a, 20), row("3", a, 0), row("4", a, 30), row("5", b, 40), row("6", b, 50)},
         {"A:1,2,4", "B:5,6"}},
        {"a negative amount is not counted", {row("1", a, -5), row("2", a, 5)}, {"A:2"}},
        {"a partner met again starts a new run", {row("1", a, 1), row("2", b, 1), row("3", a, 1)}, {"A:1", "B:2", "A:3"}},
        {"nothing to settle", {row("1", a, 0), row("2", b, 0)}, {}},
    };
    for (const RunCase &c : cases) {
        SCOPED_TRACE(c.name);
        QStringList got;
        for (const BillQuery::PartnerRun &run : BillQuery::PartnerRuns(c.rows)) {
            QStringList codes;
            for (const SettleRow &r : run.Rows)
                codes << r.Code;
            got << run.Partner + QLatin1Char(':') + codes.join(QLatin1Char(','));
        }
        EXPECT_EQ(got, c.runs);
    }
    // The first case gives 10 + 20 + 30 = 60 for A and 40 + 50 = 90 for B, so all runs together
    // come to 150.
    const auto runs = BillQuery::PartnerRuns(cases[0].rows);
    EXPECT_DOUBLE_EQ(runs[0].Total, 60);
    EXPECT_DOUBLE_EQ(BillQuery::RunsTotal(runs), 150);
}

class BillQuerySettle : public BillQueryTest
{
protected:
    void SetUp() override
    {
        BillQueryTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        exec(QStringLiteral("INSERT INTO Pub_Customer (ID, Code, Name) VALUES (11, 'CA', 'A'), (12, 'CB', 'B')"));
        // S1 is the first bill of A's run and carries a contact and a YUSFK of 5. The receipt is
        // expected to take over the contact but to start with a YUSFK of 0. S5 has no contact, so
        // B's receipt has an empty one.
        addBill(1, QStringLiteral("S1"), 41, QStringLiteral("A"), QStringLiteral("2026-03-01 00:00:00"), 100,
                {{QStringLiteral("CustomerCode"), QStringLiteral("CA")}, {QStringLiteral("LinkMan"), QStringLiteral("张三")},
                 {QStringLiteral("YUSFK"), 5.0}});
        addBill(2, QStringLiteral("S2"), 41, QStringLiteral("A"), QStringLiteral("2026-03-02 00:00:00"), 200);
        addBill(3, QStringLiteral("S3"), 41, QStringLiteral("A"), QStringLiteral("2026-03-03 00:00:00"), 300);
        addBill(4, QStringLiteral("S4"), 41, QStringLiteral("A"), QStringLiteral("2026-03-04 00:00:00"), 400);
        addBill(5, QStringLiteral("S5"), 41, QStringLiteral("B"), QStringLiteral("2026-03-05 00:00:00"), 500,
                {{QStringLiteral("CustomerCode"), QStringLiteral("CB")}});
        addBill(6, QStringLiteral("S6"), 41, QStringLiteral("B"), QStringLiteral("2026-03-06 00:00:00"), 600);
    }

    std::vector<SettleRow> listed()
    {
        // S3 has amount 0 and must stay out of A's run, S4 is settled in full with 400 of 400, and
        // the others in part. The settled sums are 80 + 50 + 400 = 530 for A and 5 + 6 = 11 for B.
        std::vector<SettleRow> rows{row("S1", "A", 80, 85), row("S2", "A", 50, 200), row("S3", "A", 0, 300),
                                    row("S4", "A", 400, 400), row("S5", "B", 5, 500), row("S6", "B", 6, 600)};
        for (SettleRow &r : rows) {
            // Date and total price are read back from the stored bill, so the rows carry the same
            // text and figures as the database under test.
            r.BillDate = scalarText(QStringLiteral("SELECT BillDate FROM JXC_IOCK WHERE Code = ?"), {r.Code});
            r.TotalPrice = number(QStringLiteral("SELECT TotalPrice FROM JXC_IOCK WHERE Code = ?"), {r.Code});
        }
        // Only the first row of each partner has a customer code, which is enough for the receipts
        // to be expected with CA and CB.
        rows[0].CustomerCode = QStringLiteral("CA");
        rows[4].CustomerCode = QStringLiteral("CB");
        return rows;
    }

    BillQuery::SettleResult settle()
    {
        // Command 1404 selects the mode in which type 41 bills are settled by a bill of type 81.
        // The date lies after every seeded bill, so a line dated with the receipt instead of its
        // own bill would show.
        return BillQuery::SettleRuns(BillQuery::SettleMode::ForCommand(1404), BillQuery::PartnerRuns(listed()),
                                     QStringLiteral("Admin"), QStringLiteral("2026-04-02 09:30:00"));
    }

    QString customerRow(const QString &name)
    {
        // All columns of the partner are joined into one text, so a change in any of them is
        // noticed without naming it.
        return rows(db(), QStringLiteral("SELECT * FROM Pub_Customer WHERE Name = ?"), {name}).join(QLatin1Char('\n'));
    }
};

// The receipts, their lines and the received money of the bills are read back from the tables, so
// the returned result is not taken on its word. Before the lines are compared, every capital T
// becomes a space and a trailing ".000" is cut off, because the engines may write a date
// differently. Test data with a T in it would be changed too.
TEST_P(BillQuerySettle, EachPartnerGetsOneCleanReceiptWhoseLinesSettleTheirBills)
{
    const BillQuery::SettleResult result = settle();
    ASSERT_TRUE(result.AllStored()) << result.FailedPartners().toStdString();
    ASSERT_EQ(result.Runs.size(), 2u);
    // Remark and OldCode name the first bill of the run, S1 for A and S5 for B. The zeros show
    // that flags and paid amounts start afresh on the receipt.
    EXPECT_EQ(rows(db(), QStringLiteral("SELECT Customer, CustomerCode, LinkMan, CheckFlag, FlagE, YSFMoney, YTMoney, YUSFK,"
                                        " TotalPrice, RealSFMoney, Remark, OldCode, InAccount, BillMan, OrderType"
                                        " FROM JXC_SFB ORDER BY ID")),
              (QStringList{QStringLiteral("A|CA|张三|0.0000|0.0000|0.0000|0.0000|0.0000|530.0000|530.0000|直接生成[S1]|S1|现金|Admin|81.0000"),
                           QStringLiteral("B|CB||0.0000|0.0000|0.0000|0.0000|0.0000|11.0000|11.0000|直接生成[S5]|S5|现金|Admin|81.0000")}));
    // Only the day is compared, so the way an engine writes the time does not matter.
    EXPECT_TRUE(scalarText(QStringLiteral("SELECT BillDate FROM JXC_SFB WHERE Customer = 'A'")).startsWith(QStringLiteral("2026-04-02")));
    // One line per settled bill, each dated with its own bill.
    EXPECT_EQ(rows(db(), QStringLiteral("SELECT H.Customer, D.RelBillCode, D.RelOrderType, D.BCSFMoney, D.RelBillDate"
                                        " FROM JXC_SFDetail AS D JOIN JXC_SFB AS H ON H.Code = D.BillCode ORDER BY D.ID"))
                  .replaceInStrings(QStringLiteral("T"), QStringLiteral(" "))
                  .replaceInStrings(QRegularExpression(QStringLiteral("\\.000$")), QString())
                  .join(QLatin1Char('\n'))
                  .toStdString(),
              (QStringList{QStringLiteral("A|S1|41.0000|80.0000|2026-03-01 00:00:00"),
                           QStringLiteral("A|S2|41.0000|50.0000|2026-03-02 00:00:00"),
                           QStringLiteral("A|S4|41.0000|400.0000|2026-03-04 00:00:00"),
                           QStringLiteral("B|S5|41.0000|5.0000|2026-03-05 00:00:00"),
                           QStringLiteral("B|S6|41.0000|6.0000|2026-03-06 00:00:00")})
                  .join(QLatin1Char('\n'))
                  .toStdString());
    // Every settled bill's received money is what its settlement lines paid.
    EXPECT_EQ(rows(db(), QStringLiteral("SELECT Code, YSFMoney FROM JXC_IOCK ORDER BY Code")),
              (QStringList{QStringLiteral("S1|80.0000"), QStringLiteral("S2|50.0000"), QStringLiteral("S3|0.0000"),
                           QStringLiteral("S4|400.0000"), QStringLiteral("S5|5.0000"), QStringLiteral("S6|6.0000")}));
    EXPECT_NE(result.Runs[0].BillCode, result.Runs[1].BillCode);
    // LastBill has to be present before it is dereferenced below; it is the bill of the last run,
    // here B's.
    ASSERT_TRUE(result.LastBill);
    EXPECT_EQ(result.LastBill->Code, result.Runs[1].BillCode);
}

// Each partner's run stands or falls as a whole and on its own: B's failure must leave no receipt,
// line or received money of B, while A's receipt stays.
TEST_P(BillQuerySettle, AFailingPartnerStoresNothingAndTheOthersAreKept)
{
    // The partner row has to be captured before settling, as it is the reference for the last
    // check.
    const QString before = customerRow(QStringLiteral("B"));
    // The refused line belongs to S6, the second bill of B's run. The failure thus comes from
    // within a run that also settles S5, and S5 must end with 0 received as well.
    refuse(QStringLiteral("refuse_b"), QStringLiteral("INSERT"), QStringLiteral("JXC_SFDetail"),
           QStringLiteral("NEW.RelBillCode = 'S6'"));
    const BillQuery::SettleResult result = settle();
    EXPECT_FALSE(result.AllStored());
    EXPECT_EQ(result.FailedPartners(), QStringLiteral("B"));
    // The failed run keeps its place in the result, with Stored false and a message, so indexes
    // match the partner runs that were passed in.
    ASSERT_EQ(result.Runs.size(), 2u);
    EXPECT_TRUE(result.Runs[0].Stored);
    EXPECT_FALSE(result.Runs[1].Message.isEmpty());
    EXPECT_EQ(rows(db(), QStringLiteral("SELECT Customer FROM JXC_SFB")), QStringList{QStringLiteral("A")});
    // The three lines are A's S1, S2 and S4; S5's line would make it four.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM JXC_SFDetail")), 3);
    EXPECT_EQ(rows(db(), QStringLiteral("SELECT Code, YSFMoney FROM JXC_IOCK WHERE Customer = 'B' ORDER BY Code")),
              (QStringList{QStringLiteral("S5|0.0000"), QStringLiteral("S6|0.0000")}));
    EXPECT_EQ(customerRow(QStringLiteral("B")), before);
}

INSTANTIATE_ENGINES(BillQuerySettle);

} // namespace
