/*
 * Checks how a fee line trades its members with a database row through Serial, where true loads
 * and false saves. The caller brings the row: a save needs AddNew before it and Update after it,
 * and a load needs a current row. Loading is lenient, turning unreadable numbers into 0 and
 * unreadable dates into the present time, which a fixed clock supplies. Saving passes values on as
 * they are and throws at the first column that refuses one. A last test, without a database, fixes
 * the key of a colour and size entry.
 */
#include "bills/model/cls_fee.h"
#include "bills/model/cls_size_amount.h"

#include "platform/db/dbtool.h"
#include "platform/sys/clock.h"
#include "platform/sys/vb_error.h"
#include "bills/engine/scratch_table_test.h"
#include "testkit/testkit.h"

#include <gtest/gtest.h>

namespace {

// The date cases below expect this moment as the text "2024-03-15 08:30:05".
const QDateTime kNow(QDate(2024, 3, 15), QTime(8, 30, 5));

class FeeRowExchange : public ScratchTableTest
{
protected:
    // A settlement-line table in the order the line tables use, plus a column the line does not know.
    void makeDetail()
    {
        // Other has a default that the fee line knows nothing about. If a save touched columns
        // outside its own set, the 'keep' would be lost.
        exec(QStringLiteral(
            "CREATE TABLE JXC_SFDetail (ID INTEGER NOT NULL PRIMARY KEY, BillCode CITEXT, RelBillCode CITEXT, "
            "RelBillDate TIMESTAMP, RelTotalPrice DOUBLE PRECISION, RelOrderType INTEGER, "
            "YSFMoney DOUBLE PRECISION, WSFMoney DOUBLE PRECISION, YTMoney DOUBLE PRECISION, "
            "BCSFMoney DOUBLE PRECISION, BCJHMoney DOUBLE PRECISION, Remark CITEXT, Memos CITEXT, "
            "FeeType CITEXT, FeeName CITEXT, Other CITEXT DEFAULT 'keep')"));
    }

    // A load puts the present time where a date is missing, so the clock is fixed for the whole
    // test to make that text predictable.
    vb::FixedClock clock{kNow};
};

TEST_F(FeeRowExchange, RoundTripOfEveryColumnLeavesOthersAlone)
{
    makeDetail();
    clsFee f;
    f.ID = 3;
    f.BillCode = QStringLiteral("SK1");
    f.RelBillCode = QStringLiteral("XS9");
    // The date is kept as text in the record but passes through a TIMESTAMP column, so the round
    // trip also checks that the same format comes back.
    f.RelBillDate = QStringLiteral("2024-02-01 09:00:00");
    f.RelTotalPrice = 100.5;
    f.RelOrderType = 2;
    f.YSFMoney = 100.5;
    f.WSFMoney = 40;
    f.YTMoney = 0.5;
    f.BCSFMoney = 30;
    f.BCJHMoney = 10;
    f.Remark = QStringLiteral("备注");
    f.Memos = QStringLiteral("m");
    f.FeeType = QStringLiteral("运费");
    f.FeeName = QStringLiteral("快递");
    auto rs = open(QStringLiteral("SELECT * FROM JXC_SFDetail"));
    ASSERT_TRUE(rs);
    rs->AddNew();
    f.Serial(false, *rs);
    ASSERT_TRUE(rs->Update()) << db().LastError().toStdString();

    const auto row = open(QStringLiteral("SELECT * FROM JXC_SFDetail"));
    ASSERT_TRUE(row && row->RecordCount() == 1);
    EXPECT_EQ(row->Text(QStringLiteral("Other")), QStringLiteral("keep"));
    // Loading goes into an empty record, so a column that Serial forgot would show up as a default
    // value.
    clsFee b;
    b.Serial(true, *row);
    EXPECT_EQ(b.ID, 3);
    EXPECT_EQ(b.BillCode, f.BillCode);
    EXPECT_EQ(b.RelBillCode, f.RelBillCode);
    EXPECT_EQ(b.RelBillDate, f.RelBillDate);
    EXPECT_EQ(b.RelTotalPrice, 100.5);
    EXPECT_EQ(b.RelOrderType, 2);
    EXPECT_EQ(b.YSFMoney, 100.5);
    EXPECT_EQ(b.WSFMoney, 40);
    EXPECT_EQ(b.YTMoney, 0.5);
    EXPECT_EQ(b.BCSFMoney, 30);
    EXPECT_EQ(b.BCJHMoney, 10);
    EXPECT_EQ(b.Remark, f.Remark);
    EXPECT_EQ(b.Memos, f.Memos);
    EXPECT_EQ(b.FeeType, f.FeeType);
    EXPECT_EQ(b.FeeName, f.FeeName);
}

TEST_F(FeeRowExchange, LoadConvertsByKind)
{
    // Columns of a joined query: the fee columns in any case, and others the line does not know.
    exec(QStringLiteral("CREATE TABLE Q (K INTEGER, id TEXT, RELBILLDATE TEXT, YSFMoney TEXT, "
                        "RelOrderType TEXT, Customer CITEXT)"));
    // Whole numbers round halves to the even neighbour: 12.5 gives 12, 13.5 gives 14 and 2.5 gives
    // 2. Text after a number is ignored, and text without one gives 0. A date without a time stays
    // as it is, while a null, empty or unreadable one becomes the clock's time.
    const struct {
        const char *id;
        int whole;
        QVariant date;
        QString dateAfter;
        const char *money;
        double amount;
    } cases[] = {
        {"12.5", 12, QStringLiteral("2024-02-01"), QStringLiteral("2024-02-01"), "100.125元", 100.125},
        {"13.5", 14, QStringLiteral("2024-02-01 10:11:12"), QStringLiteral("2024-02-01 10:11:12"), "abc", 0},
        {"7abc", 7, QVariant(), QStringLiteral("2024-03-15 08:30:05"), " -3", -3},
        {"abc", 0, QStringLiteral(""), QStringLiteral("2024-03-15 08:30:05"), "", 0},
        {"2.5", 2, QStringLiteral("下月"), QStringLiteral("2024-03-15 08:30:05"), "1e3", 1000},
    };
    // K numbers the rows in the order of the cases, and the query sorts by it, so the second loop
    // can step through rows and cases together.
    int k = 0;
    for (const auto &c : cases)
        exec(QStringLiteral("INSERT INTO Q VALUES (?, ?, ?, ?, ?, 'x')"),
             {k++, QString::fromLatin1(c.id), c.date, QString::fromUtf8(c.money), QString::fromLatin1(c.id)});
    const auto rs = open(QStringLiteral("SELECT * FROM Q ORDER BY K"));
    ASSERT_TRUE(rs);
    for (const auto &c : cases) {
        clsFee f;
        // The query has no Remark column, so the value set here must survive the load.
        f.Remark = QStringLiteral("kept");
        f.Serial(true, *rs);
        EXPECT_EQ(f.ID, c.whole) << c.id;
        EXPECT_EQ(f.RelOrderType, c.whole) << c.id;
        EXPECT_EQ(f.RelBillDate, c.dateAfter) << c.id;
        EXPECT_DOUBLE_EQ(f.YSFMoney, c.amount) << c.money;
        EXPECT_EQ(f.Remark, QStringLiteral("kept"));
        // Serial reads the current row without moving on, so the loop has to advance.
        rs->MoveNext();
    }
}

TEST_F(FeeRowExchange, SaveWritesTextsAsTheyAreAndNeverTouchesTheDate)
{
    exec(QStringLiteral("CREATE TABLE T (ID INTEGER NOT NULL PRIMARY KEY, RelBillDate TEXT, Remark TEXT)"));
    clsFee f;
    f.ID = 1;
    // The date column is text in this table and accepts anything. A load would have replaced such
    // a date by the present time; a save neither corrects the stored text nor changes the record.
    f.RelBillDate = QStringLiteral("not a date");
    auto rs = open(QStringLiteral("SELECT * FROM T"));
    ASSERT_TRUE(rs);
    rs->AddNew();
    f.Serial(false, *rs);
    ASSERT_TRUE(rs->Update()) << db().LastError().toStdString();
    EXPECT_EQ(f.RelBillDate, QStringLiteral("not a date"));
    const auto row = open(QStringLiteral("SELECT * FROM T"));
    ASSERT_TRUE(row);
    EXPECT_EQ(row->Text(QStringLiteral("RelBillDate")), QStringLiteral("not a date"));
    EXPECT_FALSE(row->Value(QStringLiteral("Remark")).isNull()); // empty text, not Null
    EXPECT_EQ(row->Text(QStringLiteral("Remark")), QString());
}

// Columns are written one after another, and the exception leaves the row half filled. A caller
// that catches it must not go on to Update.
TEST_F(FeeRowExchange, FirstRefusedColumnEndsTheSaveAndReachesTheCaller)
{
    makeDetail();
    clsFee f;
    f.ID = 2;
    f.BillCode = QStringLiteral("SK1");
    f.RelBillDate = QStringLiteral("yesterday"); // refused by a date column
    f.Remark = QStringLiteral("r");
    auto rs = open(QStringLiteral("SELECT * FROM JXC_SFDetail"));
    ASSERT_TRUE(rs);
    rs->AddNew();
    try {
        f.Serial(false, *rs);
        FAIL() << "no error";
    } catch (const VbError &e) {
        EXPECT_EQ(e.Number, 13);
    }
    // The columns before the failing one are filled, the later ones are not.
    EXPECT_EQ(rs->Value(QStringLiteral("BillCode")).toString(), QStringLiteral("SK1"));
    // Update was never called, so these checks read the pending row: BillCode comes before the
    // refused date, Remark after it.
    EXPECT_TRUE(rs->Value(QStringLiteral("Remark")).isNull());
}

TEST_F(FeeRowExchange, LoadWithoutACurrentRowReachesTheCaller)
{
    makeDetail();
    // The table is empty, so the recordset opens without error but has no row to read. The load
    // throws and does not leave the record silently at its defaults.
    const auto rs = open(QStringLiteral("SELECT * FROM JXC_SFDetail"));
    ASSERT_TRUE(rs);
    clsFee f;
    EXPECT_THROW(f.Serial(true, *rs), DbError);
}

// Colour comes first, then size, joined by an underscore. Unset ids count as 0, and a negative id
// keeps its sign, so -1 and 12 give "-1_12".
TEST(ClsMtlSL, KeyIsColourThenSize)
{
    clsMtlSL s;
    EXPECT_EQ(s.Key(), QStringLiteral("0_0"));
    s.ColorID = 3;
    s.SizeID = 12;
    EXPECT_EQ(s.Key(), QStringLiteral("3_12"));
    s.ColorID = -1;
    EXPECT_EQ(s.Key(), QStringLiteral("-1_12"));
}

} // namespace
