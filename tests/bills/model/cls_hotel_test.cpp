// The seat record of the front desk: its money rules, prices, bill number, texts, copy and
// overtime; its exchange with the rows of the seat and bill tables of a real account set, with
// header fields and with grid rows.

#include "bills/model/cls_hotel.h"
#include "bills/model/hotel_form_fields.h"

#include "core/globals.h"
#include "platform/db/dbtool.h"
#include "platform/db/recordset.h"
#include "platform/sys/clock.h"
#include "platform/sys/runtime.h"
#include "testkit/testkit.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Separates the lines of a seat's cell text and breaks long lists of child seats.
const QChar CR(13);
// The fixed present: it appears as "240501143005" in a new bill number and as the start of
// computed departure dates.
const QDateTime kNow(QDate(2024, 5, 1), QTime(14, 30, 5));

TEST(HotelMoney, DiscountDueAndChange)
{
    clsHotel h;
    h.TotalSumHK = 100;
    h.TotalPrice = 120;
    // The price lies 20 above the sum before discount, yet the difference reads as 20 and not -20:
    // it is taken without its sign.
    EXPECT_DOUBLE_EQ(h.YHMoney(), 20);
    // Setting the discount changes the price, 100 - 15 = 85, and leaves the sum before discount
    // alone.
    h.SetYHMoney(15);
    EXPECT_DOUBLE_EQ(h.TotalPrice, 85);
    EXPECT_DOUBLE_EQ(h.mYHMoney, 15);

    // On account (挂账) the due amount is the total less the credit: 300 - 50 = 250, and less the
    // deposit of 100 as well when tyj is 0, giving 150. Without a credit amount nothing is due,
    // nor for free (免费) or cancelled (退单) bills. Change is tendered less due, so a deposit of 500
    // against 300 gives 200 back. Amounts are rounded to cents: 100 - 90.46 = 9.54.
    const struct {
        const char *state;
        const char *mode;
        double gz, total, deposit, tendered;
        int tyj;
        double due, change;
    } cases[] = {
        {"挂账", "", 50, 300, 100, 0, 1, 250, -250},
        {"挂账", "", 50, 300, 100, 0, 0, 150, -150},
        {"挂账", "", 0, 300, 100, 0, 0, 0, 0},
        {"", "现金", 0, 300, 500, 0, 0, -200, 200},
        {"", "免费", 0, 300, 0, 0, 0, 0, 0},
        {"退单", "现金", 0, 300, 0, 0, 0, 0, 0},
        {"已结账", "现金", 0, 90.456, 0, 100, 0, 90.46, 9.54},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.state) + "/" + c.mode);
        clsHotel r;
        r.JSState = QString::fromUtf8(c.state);
        r.SKMode = QString::fromUtf8(c.mode);
        r.GZMoney = c.gz;
        r.TotalPrice = c.total;
        r.YJMoney = c.deposit;
        r.BKZFMoney = c.tendered;
        r.mbTYJ = c.tyj;
        EXPECT_DOUBLE_EQ(r.SSMoney(), c.due);
        EXPECT_DOUBLE_EQ(r.GetZLMoney(), c.change);
    }
}

TEST(HotelPrices, PriceFollowsTheChargingAndTheRate)
{
    // A rate of 0 counts as no discount, so the day price stays 268; 0.8 gives 214.4. With hourly
    // charging the hour price is the base, and 0.5 makes 40 into 20.
    const struct {
        int hourJF;
        double agio, price;
    } cases[] = {{0, 0, 268}, {0, 0.8, 214.4}, {1, 1, 40}, {1, 0.5, 20}};
    for (const auto &c : cases) {
        clsHotel h;
        h.PriceDay = 268;
        // No case expects 168 or anything derived from it, so a mix-up with the half-day price
        // would show.
        h.PriceHalf = 168;
        h.PriceHour = 40;
        h.HourJF = c.hourJF;
        h.Agio = c.agio;
        h.UpdatePrice();
        EXPECT_DOUBLE_EQ(h.OriginPrice, c.hourJF ? 40 : 268);
        EXPECT_DOUBLE_EQ(h.Price, c.price);
    }
}

TEST(HotelTexts, BillNumberElapsedTimeStateAndCell)
{
    vb::FixedClock clock(kNow);
    clsHotel h;
    h.Code = QStringLiteral("101");
    // The number is the seat code followed by the time as two digits each for year, month, day,
    // hour, minute and second. It is both returned and stored in BillCode.
    EXPECT_EQ(h.GenNewBillCode(), QStringLiteral("101240501143005"));
    EXPECT_EQ(h.BillCode, QStringLiteral("101240501143005"));

    // Type 21 counts in days: 1500 minutes are 25 hours, so one day, one hour and no minutes. Type
    // 22 has no day part, and 75 minutes read as 1 hour 15. At 0 minutes, or with a start in the
    // future, the text is empty.
    const struct {
        qint64 minutes;
        int type;
        const char *text;
    } times[] = {{1500, 21, "1天1小时0分"}, {75, 22, "1小时15分"}, {59, 21, "0天0小时59分"}, {0, 21, ""}, {-30, 22, ""}};
    for (const auto &t : times) {
        h.BeginDate = vb::DateTimeText(kNow.addSecs(-t.minutes * 60));
        EXPECT_EQ(h.GetYYTime(t.type), QString::fromUtf8(t.text)) << t.minutes;
    }
    // A record nobody gave a start has no elapsed time, and afterwards its BeginDate holds the
    // fixed time.
    clsHotel fresh;
    EXPECT_EQ(fresh.GetYYTime(21), QString());
    EXPECT_EQ(fresh.BeginDate, QStringLiteral("2024-05-01 14:30:05"));

    EXPECT_EQ(fresh.GetStrState(), QStringLiteral("可供"));
    fresh.State = 6;
    EXPECT_EQ(fresh.GetStrState(), QStringLiteral("停用"));
    // A state outside the known ones gives an empty text, not an error.
    fresh.State = 7;
    EXPECT_EQ(fresh.GetStrState(), QString());

    clsHotel cell;
    cell.Code = QStringLiteral("101");
    // A free seat shows nothing but its code.
    EXPECT_EQ(cell.GetCellText(0), QStringLiteral("101"));
    cell.State = 1;
    cell.GroupName = QStringLiteral("G");
    // For a seat in use, argument 1 puts code, state, group and way of charging on lines of their
    // own.
    EXPECT_EQ(cell.GetCellText(1), QStringLiteral("101") + CR + "开单" + CR + "G" + CR + "全天房");
    cell.HourJF = 1;
    cell.ParentCode = QStringLiteral("100");
    cell.Customer = QStringLiteral("张三");
    // Argument 0 shows the main seat's code and the customer in place of state and group.
    EXPECT_EQ(cell.GetCellText(0), QStringLiteral("101") + CR + "主:100" + CR + "张三");
    // Only the last part is compared, since HourJF changes the way of charging from 全天房 to 钟点房.
    EXPECT_EQ(cell.GetCellText(1).section(CR, -1), QStringLiteral("钟点房"));
}

TEST(HotelOverTime, KtvRoomWarnsTwentyMinutesBeforeItsHoursEnd)
{
    vb::FixedClock clock(kNow);
    clsHotel h;
    h.IsKTV = true;
    h.State = 1;
    // For a KTV room YZDays counts hours, so 2 means 120 minutes. After 100 minutes exactly 20 are
    // left and there is no warning yet; at 101 minutes it starts.
    h.YZDays = 2;
    h.BeginDate = vb::DateTimeText(kNow.addSecs(-100 * 60));
    EXPECT_FALSE(h.IsOverTime());
    h.BeginDate = vb::DateTimeText(kNow.addSecs(-101 * 60));
    EXPECT_TRUE(h.IsOverTime());
    // The start time is still past the limit, so the false results below come from the room kind
    // and then from the state alone.
    h.IsKTV = false;
    EXPECT_FALSE(h.IsOverTime());
    h.IsKTV = true;
    h.State = 2;
    EXPECT_FALSE(h.IsOverTime());
}

// The copy drops the credit amount, the change, ObjID, the warehouse in InCK and the customer
// area. Code that needs these on a copy has to set them again.
TEST(HotelClone, CopiesTheBillButNotWhatBelongsToOneWindow)
{
    clsHotel h;
    h.ID = 4;
    h.Code = QStringLiteral("201");
    h.ObjID = 2;
    h.TotalSumHK = 500;
    h.TotalPrice = 450;
    h.GZMoney = 120;
    h.ZLMoney = 3;
    h.InCK = QStringLiteral("DftCK");
    h.CusArea = QStringLiteral("国内");
    h.Custom5 = QStringLiteral("x");
    h.CusCount = 3;
    const clsHotel c = h.Clone();
    EXPECT_EQ(c.ID, 4);
    EXPECT_EQ(c.Code, QStringLiteral("201"));
    EXPECT_DOUBLE_EQ(c.TotalSumHK, 500);
    EXPECT_DOUBLE_EQ(c.TotalPrice, 450);
    // The discount was never set on the source. The copy works it out from the two sums, 500 - 450
    // = 50.
    EXPECT_DOUBLE_EQ(c.mYHMoney, 50);
    EXPECT_EQ(c.Custom5, QStringLiteral("x"));
    EXPECT_EQ(c.CusCount, 3);
    EXPECT_DOUBLE_EQ(c.GZMoney, 0);
    EXPECT_DOUBLE_EQ(c.ZLMoney, 0);
    EXPECT_EQ(c.ObjID, 0);
    EXPECT_EQ(c.InCK, QString());
    EXPECT_EQ(c.CusArea, QString());
}

// ---- grid rows ----

KeyedLine row(std::initializer_list<std::pair<const char *, const char *>> values)
{
    // Keys keep the order and the case given, so a test can place a bad column behind good ones.
    KeyedLine line;
    for (const auto &[key, text] : values)
        line.Append(QString::fromLatin1(key), QString::fromUtf8(text));
    return line;
}

TEST(HotelGridRow, ShowsAndTakesByColumnKey)
{
    clsHotel h;
    h.Code = QStringLiteral("101");
    h.Agio = 0;
    h.TotalSumHK = 10.456;
    h.PriceDay = 80;
    h.InvoiceFlag = QStringLiteral("是");
    // The keys are in mixed case on purpose, since columns are matched without it. The last one
    // has an empty key, which must not cause an error.
    KeyedLine shown = row({{"CODE", ""}, {"agio", ""}, {"TotalSumHK", ""}, {"PriceDay", ""}, {"skmode", "现金"},
                           {"InvoiceFlag", "keep"}, {"other", "keep"}, {"", "keep"}});
    EXPECT_EQ(h.SerialGridRow(true, shown), QString());
    EXPECT_EQ(shown.Text(u"code"), QStringLiteral("101"));
    // A rate of 0 shows as "1" in a grid, while the header fields further down show the same value
    // as "0".
    EXPECT_EQ(shown.Text(u"agio"), QStringLiteral("1"));
    EXPECT_EQ(shown.Text(u"totalsumhk"), QStringLiteral("10.46"));
    EXPECT_EQ(shown.Text(u"priceday"), QStringLiteral("80"));
    EXPECT_EQ(shown.Text(u"skmode"), QStringLiteral("现金"));
    // The record holds 是, yet the cell keeps its text: the invoice flag is not shown in a grid.
    EXPECT_EQ(shown.Text(u"invoiceflag"), QStringLiteral("keep"));
    EXPECT_EQ(shown.Text(u"other"), QStringLiteral("keep"));

    // Taking: lenient numbers, never Agio, CusAddress or CusCount.
    KeyedLine taken = row({{"Price", "abc"}, {"State", "1"}, {"agio", "0.5"}, {"cuscount", "4"}, {"Code", "102"}});
    EXPECT_EQ(h.SerialGridRow(false, taken), QString());
    // Text that is no number gives 0 rather than an error, while the rate and the guest count keep
    // their old values even though the row has entries for them.
    EXPECT_DOUBLE_EQ(h.Price, 0);
    EXPECT_EQ(h.State, 1);
    EXPECT_DOUBLE_EQ(h.Agio, 0);
    EXPECT_EQ(h.CusCount, 1);
    EXPECT_EQ(h.Code, QStringLiteral("102"));

    // A rate type that is no number fails naming the column, and nothing is taken.
    KeyedLine bad = row({{"Code", "103"}, {"RateType", ""}});
    const QString error = h.SerialGridRow(false, bad);
    EXPECT_TRUE(error.contains(QStringLiteral("RateType"))) << error.toStdString();
    // Code stands before RateType in the row and would already be 103 if values were taken one by
    // one. The numbers must therefore be checked before the first one is stored.
    EXPECT_EQ(h.Code, QStringLiteral("102"));
}

// ---- header fields ----

class Fields : public HotelFormFields
{
public:
    // One field of the made-up form. The members can be given in order and cut short, since those
    // left out fall back to a text box with date type 8 that accepts its text.
    struct F {
        QString name;
        int type = TextBox;
        QString text;
        int dateType = 8;
        QStringList list;
        bool refuses = false;
    };
    std::vector<F> items;
    // Tags and texts of the remark boxes are parallel lists. Both need the same length, because
    // RemarkCount looks only at the tags and the texts are read by the same index.
    QStringList remarkTags;
    QStringList remarks;

    int Count() const override { return int(items.size()); }
    QString FieldName(int i) const override { return items[i].name; }
    int ControlType(int i) const override { return items[i].type; }
    int DateType(int i) const override { return items[i].dateType; }
    QString Text(int i) const override { return items[i].text; }
    bool SetText(int i, const QString &text) override
    {
        // Lets a test play a control that does not take a text, which the record has to report by
        // the field's name.
        if (items[i].refuses)
            return false;
        items[i].text = text;
        return true;
    }
    // A field without entries reports false, so there is nothing to select from.
    bool PrepareList(int i) override { return !items[i].list.isEmpty(); }
    bool SelectFirst(int i) override
    {
        if (items[i].list.isEmpty())
            return false;
        items[i].text = items[i].list.first();
        return true;
    }
    int RemarkCount() const override { return int(remarkTags.size()); }
    QString RemarkTag(int i) const override { return remarkTags[i]; }
    QString RemarkText(int i) const override { return remarks[i]; }
    void SetRemarkText(int i, const QString &text) override { remarks[i] = text; }
};

TEST(HotelFormFieldsBinding, ShowsAndTakesTheHeader)
{
    vb::FixedClock clock(kNow);
    clsHotel h;
    // Without a form there is nothing to do, and that counts as success.
    EXPECT_EQ(h.SerialControls(true, nullptr), QString());

    Fields f;
    f.items = {{QStringLiteral("BILLCODE")},
               {QStringLiteral("totalsumhk")},
               {QStringLiteral("Sex"), Fields::DropDown, {}, 8, {QStringLiteral("男"), QStringLiteral("女")}},
               {QStringLiteral("skmode"), Fields::TextBox, QStringLiteral("现金")},
               {QStringLiteral("remaintimes"), Fields::TextBox, {}, 0},
               {QStringLiteral("xzdays"), Fields::TextBox, QStringLiteral("keep")},
               {QStringLiteral("Code"), Fields::Label, QStringLiteral("label")},
               {QStringLiteral("agio")}};
    f.remarkTags = {QStringLiteral("Remark")};
    f.remarks = {QString()};
    h.BillCode = QStringLiteral("B1");
    h.TotalSumHK = 10.456;
    h.Code = QStringLiteral("101");
    h.Agio = 0;
    // From 08:30 to 11:10 are 2 hours 40 minutes, and the field with date type 0 shows this as
    // "3".
    h.BeginDate = QStringLiteral("2024-05-01 08:30:00");
    h.RemainTimes = QStringLiteral("2024-05-01 11:10:00");
    h.Remark = QStringLiteral("靠窗");
    EXPECT_EQ(h.SerialControls(true, &f), QString());
    EXPECT_EQ(f.items[0].text, QStringLiteral("B1"));
    EXPECT_EQ(f.items[1].text, QStringLiteral("10.46"));
    // The record has no sex set, so the drop-down falls back to its first entry.
    EXPECT_EQ(f.items[2].text, QStringLiteral("男"));
    EXPECT_EQ(f.items[3].text, QStringLiteral("现金"));
    EXPECT_EQ(f.items[4].text, QStringLiteral("3"));
    // The extension days are only taken from the form and never shown, so the text typed there
    // stays. The label after it is left alone too, although its name matches a member.
    EXPECT_EQ(f.items[5].text, QStringLiteral("keep"));
    EXPECT_EQ(f.items[6].text, QStringLiteral("label"));
    EXPECT_EQ(f.items[7].text, QStringLiteral("0"));
    EXPECT_EQ(f.remarks[0], QStringLiteral("靠窗"));

    // Taking: "yzdays" 2.5 gives 2 days and the departure two days on; an entered price "abc" 0.
    Fields t;
    t.items = {{QStringLiteral("yzdays"), Fields::TextBox, QStringLiteral("2.5")},
               {QStringLiteral("price"), Fields::TextBox, QStringLiteral("abc")},
               {QStringLiteral("remaintimes"), Fields::TextBox, QStringLiteral("2"), 0}};
    t.remarkTags = {QStringLiteral("remark")};
    t.remarks = {QStringLiteral("新备注")};
    EXPECT_EQ(h.SerialControls(false, &t), QString());
    EXPECT_EQ(h.YZDays, 2);
    // The two days count from the present time of 14:30:05, not from the arrival at 08:30.
    EXPECT_EQ(h.YDLKDate, QStringLiteral("2024-05-03 14:30:05"));
    EXPECT_DOUBLE_EQ(h.Price, 0);
    // The 2 in a field of date type 0 means hours after the arrival: 08:30 becomes 10:30.
    EXPECT_EQ(h.RemainTimes, QStringLiteral("2024-05-01 10:30:00"));
    EXPECT_EQ(h.Remark, QStringLiteral("新备注"));

    // A KTV room is booked by the hour from its start, and extended (续时) from there.
    clsHotel ktv;
    ktv.IsKTV = true;
    ktv.BeginDate = QStringLiteral("2024-05-01 20:00:00");
    // The record is shared by the three passes, and each builds on the end the one before it left,
    // so their order matters. Booking 3 hours from 20:00 ends at 23:00, extending by 2 moves that
    // to 01:00 the next day, and booking 0 hours clears the end.
    ktv.YZDays = 0;
    const struct {
        const char *field, *typed, *end;
    } hours[] = {{"yzdays", "3", "2024-05-01 23:00:00"}, {"xzdays", "2", "2024-05-02 01:00:00"}, {"yzdays", "0", ""}};
    for (const auto &c : hours) {
        Fields k;
        k.items = {{QString::fromLatin1(c.field), Fields::TextBox, QString::fromLatin1(c.typed)}};
        EXPECT_EQ(ktv.SerialControls(false, &k), QString());
        EXPECT_EQ(ktv.YDLKDate, QString::fromLatin1(c.end)) << c.field << " " << c.typed;
    }

    // An empty amount received fails naming the field; nothing of the pass is taken.
    Fields e;
    // The customer is listed before the failing field and must still not be taken: an error leaves
    // the whole record as it was, the remark included.
    e.items = {{QStringLiteral("customer"), Fields::TextBox, QStringLiteral("李四")},
               {QStringLiteral("skmoney"), Fields::TextBox, QString()}};
    e.remarkTags = {QStringLiteral("remark")};
    e.remarks = {QStringLiteral("不要")};
    const QString error = h.SerialControls(false, &e);
    EXPECT_TRUE(error.contains(QStringLiteral("skmoney"))) << error.toStdString();
    EXPECT_EQ(h.Remark, QStringLiteral("新备注"));
    EXPECT_EQ(h.Customer, QString());

    // A field that refuses its text fails the show naming it.
    Fields r;
    // The last value makes the field refuse. Showing reports this by the field's name and does not
    // pass over it.
    r.items = {{QStringLiteral("code"), Fields::TextBox, {}, 8, {}, true}};
    EXPECT_TRUE(h.SerialControls(true, &r).contains(QStringLiteral("code")));
}

// ---- table rows of a real account set ----

class HotelRows : public testkit::EngineTest
{
protected:
    // Chooses the kind of account set the test database is made from; its rooms and tables are
    // what the queries below rely on.
    QString templateKind() const override { return QStringLiteral("acct"); }
    void exec(const QString &sql, const QVariantList &values = {})
    {
        ASSERT_TRUE(db().Execute(sql, values)) << sql.toStdString() << db().LastError().toStdString();
    }
    vb::FixedClock clock{kNow};
};

TEST_P(HotelRows, SeatThenBillHeaderAndBack)
{
    // A seeded room, then the header of its bill: the record gathers both rows.
    exec(QStringLiteral("INSERT INTO Hotel_BKKD (ID, BillCode, Code, YZDays, Customer, State, CusArea, SKMoney, GateKeyCode) "
                        "VALUES (1, 'B101', '101', 2, NULL, 1, '国内', 30, 'K9')"));
    clsHotel h;
    // The same record reads the seat first and the bill after it. Columns found in both rows
    // therefore end with the bill's value, as the day price shows.
    auto seat = db().OpenRecordset(QStringLiteral("SELECT * FROM Hotel WHERE Code = '101'"));
    ASSERT_TRUE(seat && seat->MoveFirst());
    EXPECT_EQ(h.Serial(true, *seat), QString());
    EXPECT_EQ(h.GroupName, QStringLiteral("标准间"));
    EXPECT_DOUBLE_EQ(h.PriceDay, 268);
    EXPECT_DOUBLE_EQ(h.PriceYJ, 200);
    EXPECT_EQ(h.IsHotel, 1);
    auto bill = db().OpenRecordset(QStringLiteral("SELECT * FROM Hotel_BKKD WHERE BillCode = 'B101'"));
    ASSERT_TRUE(bill && bill->MoveFirst());
    EXPECT_EQ(h.Serial(true, *bill), QString());
    EXPECT_EQ(h.State, 1);
    EXPECT_EQ(h.YZDays, 2);
    // The stored customer is NULL and arrives as empty text.
    EXPECT_EQ(h.Customer, QString());
    EXPECT_EQ(h.CusArea, QStringLiteral("国内"));
    EXPECT_DOUBLE_EQ(h.SKMoney, 30);
    EXPECT_EQ(h.GateKeyCode, QStringLiteral("K9"));
    EXPECT_DOUBLE_EQ(h.PriceDay, 0); // the header's own column, last read, wins

    // Saving a new header: the empty arrival becomes now, the departure now plus the days, the
    // booking hold now plus a day; the end and bill dates stay empty; what the desk received,
    // the tendered amount and the door card are never written.
    h.ID = 2;
    // The record still carries what it read from B101, such as the 2 days and the received 30.
    // With its own ID and number it can go in as a second bill.
    h.BillCode = QStringLiteral("B102");
    h.BeginDate.clear();
    h.YDLKDate.clear();
    h.RemainTimes.clear();
    h.TotalSumHK = 100;
    h.TotalPrice = 90.456;
    // The extension day is stored but does not lengthen the stay: the departure is still two days
    // on, on 3 May.
    h.XZDays = 1;
    // The condition matches nothing, so the set has the table's columns but no rows and serves
    // only for adding one.
    auto out = db().OpenRecordset(QStringLiteral("SELECT * FROM Hotel_BKKD WHERE 1 = 0"));
    ASSERT_TRUE(out);
    out->AddNew();
    EXPECT_EQ(h.Serial(false, *out), QString());
    ASSERT_TRUE(out->Update()) << db().LastError().toStdString();
    // The save fills the arrival into the record as well, not just into the row.
    EXPECT_EQ(h.BeginDate, QStringLiteral("2024-05-01 14:30:05"));
    const auto stored = db().OpenRecordset(QStringLiteral("SELECT * FROM Hotel_BKKD WHERE BillCode = 'B102'"));
    ASSERT_TRUE(stored && stored->MoveFirst());
    EXPECT_EQ(stored->Text(QStringLiteral("BeginDate")), QStringLiteral("2024-05-01 14:30:05"));
    EXPECT_EQ(stored->Text(QStringLiteral("YDLKDate")), QStringLiteral("2024-05-03 14:30:05"));
    EXPECT_EQ(stored->Text(QStringLiteral("RemainTimes")), QStringLiteral("2024-05-02 14:30:05"));
    EXPECT_EQ(stored->Text(QStringLiteral("EndDate")), QString());
    // Derived amounts are rounded to cents, 100 - 90.456 to 9.54 and the due amount to 90.46,
    // while the total itself is stored unrounded, as the reload below shows.
    EXPECT_DOUBLE_EQ(stored->Number(QStringLiteral("YHMoney")), 9.54);
    EXPECT_DOUBLE_EQ(stored->Number(QStringLiteral("SSMoney")), 90.46);
    EXPECT_DOUBLE_EQ(stored->Number(QStringLiteral("SKMoney")), 0);
    EXPECT_EQ(stored->Text(QStringLiteral("GateKeyCode")), QString());
    EXPECT_EQ(stored->Text(QStringLiteral("CusArea")), QStringLiteral("国内"));
    EXPECT_EQ(stored->Number(QStringLiteral("XZDays")), 1);

    // Loading it back does not read the extension days.
    clsHotel back;
    EXPECT_EQ(back.Serial(true, *stored), QString());
    EXPECT_EQ(back.XZDays, 0);
    EXPECT_DOUBLE_EQ(back.TotalPrice, 90.456);
}

TEST_P(HotelRows, ChildSeatsComeFromTheEditionsSeatView)
{
    // The edition number is a global that decides where child seats are looked up, so it is saved
    // here and put back at the end.
    const int saved = glngSoftID;
    glngSoftID = 21;
    // All rooms but the first become children of room 1, which makes five.
    exec(QStringLiteral("UPDATE Hotel SET ParentID = 1 WHERE ID > 1"));
    clsHotel h;
    h.ID = 1;
    h.IsHotel = 1;
    EXPECT_EQ(h.GetChildCodeList(&db()), QStringLiteral("102,103,201,202,203"));
    EXPECT_EQ(h.FJCount, 5);
    exec(QStringLiteral("INSERT INTO Hotel (ID, ObjID, OrderNo, Code, ParentID) VALUES (7, 2, 9, '209', 1), (8, 2, 10, '210', 1)"));
    // After the sixth code the list breaks: the comma stays and a CR follows it before the next
    // code. The count covers all seven.
    EXPECT_EQ(h.GetChildCodeList(&db()), QStringLiteral("102,103,201,202,203,209,") + CR + QStringLiteral("210"));
    EXPECT_EQ(h.FJCount, 7);

    // The dining edition finds its tables; a read that fails leaves the count.
    glngSoftID = 22;
    exec(QStringLiteral("UPDATE CY_Table SET ParentID = 1 WHERE ID = 2"));
    h.IsHotel = 0;
    EXPECT_EQ(h.GetChildCodeList(&db()), QStringLiteral("A02"));
    EXPECT_EQ(h.FJCount, 1);
    // With its table gone the read fails. The list comes back empty, but FJCount keeps the 1 from
    // the last good read, so the count alone does not tell that something went wrong.
    exec(QStringLiteral("DROP TABLE CY_Table"));
    EXPECT_EQ(h.GetChildCodeList(&db()), QString());
    EXPECT_EQ(h.FJCount, 1);
    glngSoftID = saved;
}

// The parameterised tests above run only through this line, once for each database engine it
// names.
INSTANTIATE_ENGINES(HotelRows);

} // namespace
