// The front desk's analyses on both engines, from the seeded rooms (three 标准间, three 豪华间):
// the business by guest source and room type with its named counts, the ranking by payment mode,
// the consumption of new and continued stays, and the rooms of each month of the year; each in
// the user's own work tables, run and printed through the report window.
#include "report_fixture.h"
#include "report_preview.h"

#include "platform/db/recordset.h"
#include "platform/grid/flexgrid.h"
#include "platform/report/rpt_control.h"
#include "platform/ui/tree_view.h"
#include "printing/frm_preview.h"
#include "reports/analysis/hotel_analyses.h"
#include "reports/window/analysis_dispatch.h"
#include "reports/window/frm_report.h"
#include "testkit/report_templates.h"
#include "shell/workbench_lists.h"
#include "users/right_check.h"

#include <QCoreApplication>
#include <QDateTimeEdit>
#include <QListWidget>

#include <algorithm>
#include <array>
#include <cmath>
#include <initializer_list>
#include <memory>
#include <utility>

namespace {

// The tests share one path. They write stays, consumption lines and settlements straight into the
// hospitality tables, run an analysis builder over a period through an AnalysisRun, and read back
// both the row set it returns and the work tables it fills. Rates are worked out against the six
// seeded rooms, so changing that seed changes most expected numbers. The last two tests go through
// frmReport instead, which needs the registration, report index and rights prepared in SetUp.
class HotelAnalyses : public ReportTest
{
protected:
    void SetUp() override
    {
        ReportTest::SetUp();
        // A fatal assertion or skip in the base set-up returns only from that function, so it is
        // checked here before anything builds on a half-prepared database.
        if (HasFatalFailure() || IsSkipped())
            return;
        mdlRpt::RegisterHotelAnalyses();
        // The window tests pass this list to frmReport::Init, so group 121 has to be in it before
        // a window is created.
        gstrRptStrIndex = QStringLiteral("121,") + gstrRptStrIndex;
        allowReports({121, 2146, 2147, 2150, 2156});
    }
    void TearDown() override
    {
        // The registered analyses and the billing source outlive a test object. Without this, the
        // lambda set by the window test would still supply billing settings to whatever runs next.
        mdlRpt::ClearAnalyses();
        mdlRpt::SetHotelBillingSource({});
        ReportTest::TearDown();
    }

    // A row of a hospitality table; the values name their columns.
    void row(const QString &table, const QVariantMap &values) { addRow(table, values); }

    struct Stay {
        // Tests fill this struct by position, so the order of the members is part of every call.
        // The two with defaults stand last so that most stays can leave them out.
        const char *bill, *room, *group, *source;
        double total;
        const char *opened, *left; // left "" while the guest is in
        const char *area = "";
        int guests = 1;
    };
    void stay(const Stay &s)
    {
        // The room state is derived from the departure text, so a stay cannot be marked as
        // departed without a departure time or the other way round.
        QVariantMap v{{QStringLiteral("BillCode"), QString::fromUtf8(s.bill)},
                      {QStringLiteral("Code"), QString::fromUtf8(s.room)},
                      {QStringLiteral("GroupName"), QString::fromUtf8(s.group)},
                      {QStringLiteral("CusSource"), QString::fromUtf8(s.source)},
                      {QStringLiteral("TotalPrice"), s.total},
                      {QStringLiteral("IsHotel"), 1},
                      {QStringLiteral("CusType"), QStringLiteral("散客")},
                      {QStringLiteral("CusArea"), QString::fromUtf8(s.area)},
                      {QStringLiteral("CusCount"), s.guests},
                      {QStringLiteral("Customer"), QStringLiteral("张三")},
                      {QStringLiteral("BillDate"), QString::fromLatin1(s.opened)},
                      {QStringLiteral("RZState"), *s.left ? QStringLiteral("已经离店") : QStringLiteral("正在消费")}};
        // For a guest still in the house the EndDate column is left out of the insert altogether,
        // rather than written as an empty text.
        if (*s.left)
            v.insert(QStringLiteral("EndDate"), QString::fromLatin1(s.left));
        row(QStringLiteral("Hotel_BKKD"), v);
    }
    // A consumption line of a bill: a room charge (isRoom 1) or goods.
    void line(const char *bill, const char *item, int isRoom, double amount, double price, double sumP, const char *when)
    {
        // Amount, price and sum are stored as given and need not agree. That is how a discount is
        // made: 2 at 10 with a sum of 18 is a list value of 20 with 2 off.
        row(QStringLiteral("Hotel_XFMX"), {{QStringLiteral("BillCode"), QString::fromUtf8(bill)},
                                           {QStringLiteral("CLName"), QString::fromUtf8(item)},
                                           {QStringLiteral("IsRoom"), isRoom},
                                           {QStringLiteral("Amount"), amount},
                                           {QStringLiteral("OriginPrice"), price},
                                           {QStringLiteral("SumP"), sumP},
                                           {QStringLiteral("XFDate"), QString::fromLatin1(when)}});
    }
    // The bill code comes from lastRowID and matches no stay, so the ranking by payment mode is
    // tested on settlements alone. A discount is the gap between the two amounts, as in 100 listed
    // and 90 charged.
    void settlement(const char *mode, double listValue, double charged, const char *state, const char *when)
    {
        row(QStringLiteral("Hotel_SFB"), {{QStringLiteral("BillCode"), QStringLiteral("S%1").arg(lastRowID)},
                                          {QStringLiteral("SKMode"), QString::fromUtf8(mode)},
                                          {QStringLiteral("TotalSumHK"), listValue},
                                          {QStringLiteral("TotalPrice"), charged},
                                          {QStringLiteral("JSState"), QString::fromUtf8(state)},
                                          {QStringLiteral("BillDate"), QString::fromLatin1(when)}});
    }

    // Runs a builder without a window over the period, keeping its rows and print values.
    struct Run {
        // Holding the row set by unique_ptr makes a Run movable but not copyable; the row set
        // lives as long as the Run that the test keeps.
        std::unique_ptr<Recordset> rs;
        vb::OrderedDict<QString> values;
        QString status;
    };
    Run build(void (*builder)(mdlRpt::AnalysisRun &), const QDateTime &from, const QDateTime &to,
              const SqlCondition &fields = {})
    {
        Run out;
        mdlRpt::AnalysisRun run;
        run.Fields = fields;
        // The builder writes through these pointers into the result object. They are used only
        // while the builder runs, before the result is returned, so none of them outlasts its
        // target.
        run.Rs = &out.rs;
        run.RptValues = &out.values;
        run.Start = from;
        run.End = to;
        builder(run);
        out.status = run.Status;
        return out;
    }
    // The text must fit the pattern exactly, seconds included; anything else gives an invalid
    // QDateTime, not an error.
    static QDateTime at(const char *text) { return QDateTime::fromString(QString::fromLatin1(text), u"yyyy-MM-dd HH:mm:ss"); }
    // 2024-05-10, the whole day.
    Run businessOfTheDay() { return build(&mdlRpt::AnlyHotel, at("2024-05-10 00:00:00"), at("2024-05-10 23:59:59")); }

    // Rows of a row set as name → column values.
    struct Figures {
        QString name;
        QVariantMap v;
        // The name is lowered to match the keys stored by rowsOf, so tests can write column names
        // in any case on both engines. A column that is absent or not numeric reads as 0.
        double operator[](const char *c) const { return v.value(QString::fromLatin1(c).toLower()).toDouble(); }
    };
    static QList<Figures> rowsOf(Recordset &rs, const QString &nameColumn = QStringLiteral("Name"))
    {
        // Reading starts with MoveFirst, so the same row set can be read more than once, as the
        // consumption test does. An empty set gives an empty list.
        QList<Figures> out;
        for (rs.MoveFirst(); !rs.IsEOF(); rs.MoveNext()) {
            Figures f;
            f.name = rs.Text(nameColumn);
            for (int i = 0; i < rs.FieldCount(); ++i)
                f.v.insert(rs.FieldName(i).toLower(), rs.Value(rs.FieldName(i)));
            out << f;
        }
        return out;
    }
    // Table name and order are pasted into the SQL text, so pass constants only. The check is
    // EXPECT because ASSERT cannot be used in a function that returns a value; a failed open is
    // reported and yields an empty list, so callers should still check the size before indexing.
    QList<Figures> table(const QString &name, const QString &order = QStringLiteral("ID"))
    {
        auto rs = dataDb().OpenRecordset(QStringLiteral("SELECT * FROM %1 ORDER BY %2").arg(name, order));
        EXPECT_NE(rs, nullptr) << dataDb().LastError().toStdString();
        return rs ? rowsOf(*rs) : QList<Figures>{};
    }
    // The result points into the list passed in, so that list must be a named variable that
    // outlives it. The first row with the name wins, and nullptr means there is none.
    static const Figures *find(const QList<Figures> &rows, const QString &name)
    {
        for (const Figures &f : rows) {
            if (f.name == name)
                return &f;
        }
        return nullptr;
    }
};

constexpr double kCent = 0.005;

TEST_P(HotelAnalyses, OneDepartureGivesTheRatesOfItsSourceAndItsRoomType)
{
    // The guest arrives on the 9th and leaves on the 10th. The stay still counts once for the
    // 10th, because these figures go by departure.
    stay({"B1", "101", "标准间", "散客", 268, "2024-05-09 14:00:00", "2024-05-10 11:00:00"});
    const Run r = businessOfTheDay();
    ASSERT_EQ(r.status, QString());
    ASSERT_NE(r.rs, nullptr);
    const QList<Figures> bySource = rowsOf(*r.rs);
    // One row for the source and one for the total. With a single stay both carry the same
    // figures, so the loop checks them alike.
    ASSERT_EQ(bySource.size(), 2);
    EXPECT_EQ(bySource[0].name, QStringLiteral("散客"));
    EXPECT_EQ(bySource[1].name, QStringLiteral("合计"));
    for (const Figures &f : bySource) {
        SCOPED_TRACE(f.name.toStdString());
        EXPECT_EQ(f["MonFJS"], 1);
        EXPECT_DOUBLE_EQ(f["MonSJSR"], 268);
        EXPECT_NEAR(f["MonKFL"], 1.67, kCent); // one of six rooms over the ten days of May so far
        EXPECT_EQ(f["DayFJS"], 1);
        EXPECT_DOUBLE_EQ(f["DayPerPrice"], 268);
        EXPECT_NEAR(f["DayKFL"], 16.67, kCent);
    }
    const QList<Figures> byType = table(QStringLiteral("Anly_Hotel_FJLX001"));
    ASSERT_EQ(byType.size(), 2);
    // The number in brackets is the count of rooms of the type, and it is also the divisor: 1 of 3
    // rooms is 33.33 for the day, and 1 over 3 rooms times 10 days is 3.33 for the month. The
    // total below divides by all six rooms and gives 16.67.
    EXPECT_EQ(byType[0].name, QStringLiteral("标准间(3)"));
    EXPECT_NEAR(byType[0]["MonKFL"], 3.33, kCent);
    EXPECT_NEAR(byType[0]["DayKFL"], 33.33, kCent);
    EXPECT_EQ(byType[1].name, QStringLiteral("合计"));
    EXPECT_NEAR(byType[1]["DayKFL"], 16.67, kCent);

    const struct {
        // Print values are texts, so they are compared as strings. The only guest has left, which
        // leaves three counts at the full six rooms and only ldzs at 1.
        const char *code, *value;
    } counts[] = {{"dxf", "0"}, {"ksf", "6"}, {"kzf", "6"}, {"zfjs", "6"}, {"ldzs", "1"}, {"tqld", "0"}, {"zzd", "0"}};
    for (const auto &c : counts) {
        SCOPED_TRACE(c.code);
        // Item gives a pointer, so this stops the test before the next line would dereference a
        // null one.
        ASSERT_NE(r.values.Item(QString::fromLatin1(c.code)), nullptr);
        EXPECT_EQ(*r.values.Item(QString::fromLatin1(c.code)), QString::fromLatin1(c.value));
    }
    // The order of the print values is fixed as well as their content: dxf and zfjs stand three
    // places apart, as they do in the list above.
    EXPECT_EQ(r.values.KeyAt(1), QStringLiteral("dxf"));
    EXPECT_EQ(r.values.KeyAt(4), QStringLiteral("zfjs"));
}

TEST_P(HotelAnalyses, SourcesWithQuotesTypesWithoutRoomsAndChargesKeepTheirOwnFigures)
{
    // The apostrophe would end a quoted SQL text early if the source name were pasted into a
    // statement. The other bills each cover one case: B2 left earlier in the month, B3 has a room
    // type and an area that are not known, and B4 is still in the house.
    stay({"B1", "102", "标准间", "O'Brien旅行社", 300, "2024-05-10 10:00:00", "2024-05-10 20:00:00", "香港", 2});
    stay({"B2", "201", "豪华间", "散客", 468, "2024-05-02 10:00:00", "2024-05-03 10:00:00"});
    stay({"B3", "301", "套房", "散客", 500, "2024-05-10 07:00:00", "2024-05-10 09:00:00", "火星"});
    stay({"B4", "103", "标准间", "散客", 0, "2024-05-10 08:00:00", ""});
    line("B1", "加床费", 0, 1, 50, 50, "2024-05-10 12:00:00");
    const Run r = businessOfTheDay();
    ASSERT_EQ(r.status, QString());
    const QList<Figures> bySource = rowsOf(*r.rs);
    ASSERT_EQ(bySource.size(), 3);
    EXPECT_EQ(bySource.back().name, QStringLiteral("合计"));
    // By hand: 散客 has B2 and B3 in the month, 468 + 500 = 968, but only B3 on the day. The total
    // is 300 + 968 = 1268 for the month and 300 + 500 = 800 for the day, with 2 of 6 rooms giving
    // 33.33. B4 adds nothing because it has not departed.
    const struct {
        const char *name;
        double monCount, monRevenue, dayCount, dayRevenue, dayRate;
    } sources[] = {{"O'Brien旅行社", 1, 300, 1, 300, 16.67}, {"散客", 2, 968, 1, 500, 16.67}, {"合计", 3, 1268, 2, 800, 33.33}};
    for (const auto &s : sources) {
        SCOPED_TRACE(s.name);
        const Figures *f = find(bySource, QString::fromUtf8(s.name));
        ASSERT_NE(f, nullptr);
        EXPECT_EQ((*f)["MonFJS"], s.monCount);
        EXPECT_DOUBLE_EQ((*f)["MonSJSR"], s.monRevenue);
        EXPECT_EQ((*f)["DayFJS"], s.dayCount);
        EXPECT_DOUBLE_EQ((*f)["DaySJSR"], s.dayRevenue);
        EXPECT_NEAR((*f)["DayKFL"], s.dayRate, kCent);
    }
    // A type without departures in the period keeps its name; one no room has counts one room;
    // the charges follow the total without being part of it.
    const QList<Figures> byType = table(QStringLiteral("Anly_Hotel_FJLX001"));
    // Three room types, the total, then the extra charge. The types are looked up by name below,
    // so their order among themselves is not fixed here; the places of the total and the charge
    // are.
    ASSERT_EQ(byType.size(), 5);
    EXPECT_EQ(byType[3].name, QStringLiteral("合计"));
    EXPECT_DOUBLE_EQ(byType[3]["MonSJSR"], 1268);
    EXPECT_EQ(byType[4].name, QStringLiteral("加床费"));
    EXPECT_EQ(byType[4]["DayFJS"], 1);
    EXPECT_DOUBLE_EQ(byType[4]["DaySJSR"], 50);
    // 豪华间 had its one departure on the 3rd, so it has a month rate of 1 / (3 × 10) but zeros for
    // the day. 套房 has no room and is reckoned with one, which gives 1 / (1 × 10) = 10 for the
    // month and 100 for the day.
    const struct {
        const char *name;
        double monRate, dayCount, dayRate;
    } types[] = {{"标准间(3)", 3.33, 1, 33.33}, {"豪华间", 3.33, 0, 0}, {"套房(1)", 10, 1, 100}};
    for (const auto &t : types) {
        SCOPED_TRACE(t.name);
        const Figures *f = find(byType, QString::fromUtf8(t.name));
        ASSERT_NE(f, nullptr);
        EXPECT_NEAR((*f)["MonKFL"], t.monRate, kCent);
        EXPECT_EQ((*f)["DayFJS"], t.dayCount);
        EXPECT_NEAR((*f)["DayKFL"], t.dayRate, kCent);
    }
    // Guests by area: only the known areas with guests in the period have an entry.
    ASSERT_NE(r.values.Item(QStringLiteral("dqxg")), nullptr);
    // Both guests come from B1. 火星 is not a known area, so B3 adds no entry.
    EXPECT_EQ(*r.values.Item(QStringLiteral("dqxg")), QStringLiteral("2"));
    EXPECT_FALSE(r.values.Exists(QStringLiteral("dqgn")));
    // An area with guests adds an entry of its own, so this number depends on the areas used in
    // the stays above.
    EXPECT_EQ(r.values.Count(), 22);
    EXPECT_EQ(*r.values.Item(QStringLiteral("zzd")), QStringLiteral("1"));
    EXPECT_EQ(*r.values.Item(QStringLiteral("twobk")), QStringLiteral("2"));

    // The report's conditions limit every figure, their values bound.
    SqlCondition fields;
    // The condition carries a placeholder and its value separately, which lets the apostrophe pass
    // through unchanged.
    fields.Add(QStringLiteral("CusSource = ?"), {QStringLiteral("O'Brien旅行社")});
    const Run one = build(&mdlRpt::AnlyHotel, at("2024-05-10 00:00:00"), at("2024-05-10 23:59:59"), fields);
    ASSERT_EQ(one.status, QString());
    const QList<Figures> limited = rowsOf(*one.rs);
    ASSERT_EQ(limited.size(), 2);
    EXPECT_EQ(limited[0].name, QStringLiteral("O'Brien旅行社"));
    EXPECT_DOUBLE_EQ(limited[1]["MonSJSR"], 300);
    // The second run has replaced the rows of the first in the same work table: five rows have
    // become three. Read a table before running its builder again.
    const QList<Figures> typesLimited = table(QStringLiteral("Anly_Hotel_FJLX001"));
    ASSERT_EQ(typesLimited.size(), 3);
    EXPECT_EQ(typesLimited[0].name, QStringLiteral("标准间(3)"));
    EXPECT_EQ(typesLimited[2].name, QStringLiteral("加床费")); // the extra bed of that source's bill
}

TEST_P(HotelAnalyses, WithoutDeparturesOrRoomsTheTotalStandsAlone)
{
    // The cases build on each other: the second removes the rooms and adds a stay to the data the
    // first left behind, so they cannot be swapped. With no rooms the departure is still counted,
    // while the rate has to come out as 0 instead of a division by zero.
    const struct {
        const char *name;
        bool rooms, departure;
        double dayCount, dayRate;
    } cases[] = {{"empty period", true, false, 0, 0}, {"no rooms", false, true, 1, 0}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        if (!c.rooms)
            exec(dataDb(), QStringLiteral("DELETE FROM Hotel"));
        if (c.departure)
            stay({"B9", "101", "标准间", "散客", 268, "2024-05-09 14:00:00", "2024-05-10 11:00:00"});
        const Run r = businessOfTheDay();
        EXPECT_EQ(r.status, QString());
        ASSERT_NE(r.rs, nullptr);
        const QList<Figures> rows = rowsOf(*r.rs);
        // Calling back() on an empty list is undefined, so the test must stop here if no row came
        // back.
        ASSERT_FALSE(rows.isEmpty());
        const Figures &total = rows.back();
        EXPECT_EQ(total.name, QStringLiteral("合计"));
        EXPECT_EQ(rows.size(), c.departure ? 2 : 1);
        EXPECT_EQ(total["DayFJS"], c.dayCount);
        EXPECT_EQ(total["DayKFL"], c.dayRate);
        EXPECT_EQ(total["MonKFL"], 0 * c.dayRate);
        for (const Figures &f : rows)
            EXPECT_EQ(f["DayKFL"], c.dayRate);
    }
}

TEST_P(HotelAnalyses, RankingSumsSettlementsByModeWithoutReturnedBills)
{
    stay({"B1", "101", "标准间", "散客", 286, "2024-05-09 14:00:00", "2024-05-10 11:00:00"});
    stay({"B2", "102", "标准间", "散客", 0, "2024-05-10 14:00:00", ""});
    line("B1", "房费", 1, 1, 268, 268, "2024-05-09 14:00:00");
    line("B1", "啤酒", 0, 2, 10, 18, "2024-05-09 20:00:00");
    line("B2", "可乐", 0, 1, 5, 5, "2024-05-10 15:00:00");
    // Cash is 100 + 200 = 300 listed and 90 + 200 = 290 charged, so 10 off over two bills. The
    // returned bill of 50 and the one settled on the 11th must stay out; the 挂账 bill counts like a
    // paid one.
    settlement("现金", 100, 90, "已结账", "2024-05-10 09:00:00");
    settlement("现金", 200, 200, "已结账", "2024-05-10 10:00:00");
    settlement("挂账", 300, 300, "挂账", "2024-05-10 11:00:00");
    settlement("现金", 50, 50, "退单", "2024-05-10 12:00:00");
    settlement("现金", 999, 999, "已结账", "2024-05-11 09:00:00");
    const Run r = build(&mdlRpt::AnlyHotelPHB, at("2024-05-10 00:00:00"), at("2024-05-10 23:59:59"));
    ASSERT_EQ(r.status, QString());
    const QList<Figures> modes = rowsOf(*r.rs);
    ASSERT_EQ(modes.size(), 3);
    const struct {
        const char *name;
        double count, listValue, discount, charged;
    } expected[] = {{"挂账", 1, 300, 0, 300}, {"现金", 2, 300, 10, 290}, {"合计", 3, 600, 10, 590}};
    // Rows are compared by position, so the order is tested too: 挂账 with 300 charged comes before
    // 现金 with 290, and the total is last.
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(expected[i].name);
        EXPECT_EQ(modes[i].name, QString::fromUtf8(expected[i].name));
        EXPECT_EQ(modes[i]["SumCount"], expected[i].count);
        EXPECT_DOUBLE_EQ(modes[i]["SumJZ"], expected[i].listValue);
        EXPECT_DOUBLE_EQ(modes[i]["SumYHMoney"], expected[i].discount);
        EXPECT_DOUBLE_EQ(modes[i]["SumPrice"], expected[i].charged);
    }
    // Beside it, what the guests who left consumed; a bill still in the room is not there.
    const QList<Figures> items = table(QStringLiteral("Anly_Hotel_PHB_I001"));
    // B1's lines are dated the 9th, before the period, yet they are listed because the guest left
    // on the 10th. B2's cola is dated inside the period and is missing because that guest has not
    // left.
    ASSERT_EQ(items.size(), 2);
    EXPECT_EQ(items[0].name, QStringLiteral("房费"));
    EXPECT_EQ(items[1].name, QStringLiteral("啤酒"));
    // Two beers at 10 make 20, and the line was charged 18, so 2 is the discount.
    EXPECT_DOUBLE_EQ(items[1]["SumJZ"], 20);
    EXPECT_DOUBLE_EQ(items[1]["SumYHMoney"], 2);

    // An empty period ends with a total of zeros; another user's run leaves these rows alone.
    glngUserID = 2;
    // The work tables end in the user's number, 001 for the first runs and 002 from here on. This
    // run therefore fills tables of its own, and the three rows in O001 must still be there
    // afterwards.
    const Run empty = build(&mdlRpt::AnlyHotelPHB, at("2024-06-10 00:00:00"), at("2024-06-10 23:59:59"));
    ASSERT_EQ(empty.status, QString());
    const QList<Figures> none = rowsOf(*empty.rs);
    ASSERT_EQ(none.size(), 1);
    EXPECT_EQ(none[0].name, QStringLiteral("合计"));
    EXPECT_EQ(none[0]["SumCount"], 0);
    EXPECT_EQ(none[0]["SumPrice"], 0);
    EXPECT_EQ(table(QStringLiteral("Anly_Hotel_PHB_O001")).size(), 3);
    // The item list has no total row, so an empty period leaves it with no rows at all, unlike the
    // list of modes.
    EXPECT_EQ(table(QStringLiteral("Anly_Hotel_PHB_I002")).size(), 0);
}

// Spellings that differ only in case are one source, one room type, one item and one payment
// mode, on both engines, with the figures of both.
TEST_P(HotelAnalyses, SpellingsDifferingOnlyInCaseAreOne)
{
    // Two rooms are added whose types differ only in case; lastRowID gives each its own code. The
    // stays below bring a third spelling, SUITE, so grouping has to work across tables as well.
    for (const char *type : {"Suite", "suite"})
        row(QStringLiteral("Hotel"), {{QStringLiteral("ObjID"), 1},
                                      {QStringLiteral("Code"), QStringLiteral("9%1").arg(lastRowID)},
                                      {QStringLiteral("GroupName"), QString::fromLatin1(type)},
                                      {QStringLiteral("IsHotel"), 1}});
    stay({"B1", "901", "SUITE", "VIP", 500, "2024-05-09 14:00:00", "2024-05-10 11:00:00"});
    stay({"B2", "902", "suite", "vip", 300, "2024-05-09 15:00:00", "2024-05-10 12:00:00"});
    line("B1", "Beer", 0, 1, 10, 10, "2024-05-09 20:00:00");
    line("B2", "BEER", 0, 2, 10, 20, "2024-05-09 21:00:00");
    settlement("Visa", 100, 100, "已结账", "2024-05-10 09:00:00");
    settlement("VISA", 50, 50, "已结账", "2024-05-10 10:00:00");

    // A list of one row and its total: the row's name, whichever spelling it shows, and figures.
    const auto expectOne = [](const QList<Figures> &rows, const char *name,
                              std::initializer_list<std::pair<const char *, double>> figures) {
        // An ASSERT inside the lambda leaves only the lambda. It protects the access to the first
        // row, while the test itself goes on with its next check.
        ASSERT_EQ(rows.size(), 2) << name;
        EXPECT_EQ(rows[0].name.toLower(), QString::fromLatin1(name));
        for (const auto &[column, value] : figures)
            EXPECT_DOUBLE_EQ(rows[0][column], value) << name << " " << column;
    };
    const Run r = businessOfTheDay();
    ASSERT_EQ(r.status, QString());
    expectOne(rowsOf(*r.rs), "vip", {{"MonFJS", 2}, {"DayFJS", 2}, {"DaySJSR", 800}});
    // The room type counts its two rooms, whichever way they spell it.
    expectOne(table(QStringLiteral("Anly_Hotel_FJLX001")), "suite(2)", {{"DayFJS", 2}});

    const Run ranked = build(&mdlRpt::AnlyHotelPHB, at("2024-05-10 00:00:00"), at("2024-05-10 23:59:59"));
    ASSERT_EQ(ranked.status, QString());
    expectOne(rowsOf(*ranked.rs), "visa", {{"SumCount", 2}, {"SumPrice", 150}});
    const QList<Figures> items = table(QStringLiteral("Anly_Hotel_PHB_I001"));
    ASSERT_EQ(items.size(), 1);
    // The count is of lines, not pieces: two lines of 1 and 2 beers count 2, while the list value
    // is 10 + 20 = 30. This list has no total row, so expectOne does not fit it.
    EXPECT_EQ(items[0]["SumCount"], 2);
    EXPECT_DOUBLE_EQ(items[0]["SumJZ"], 30);
}

TEST_P(HotelAnalyses, ConsumptionListsNewAndContinuedStaysAndGoods)
{
    // The departures are placed around the limit of 12:00 plus 30 minutes. B2 leaves at 12:00 and
    // B3 at 12:45, so only B3 has stayed on past 12:30. B5 left the day before and appears in
    // neither case; B4 arrives inside the period and counts as new.
    stay({"B1", "101", "标准间", "散客", 0, "2024-05-09 10:00:00", ""});
    stay({"B2", "102", "标准间", "散客", 0, "2024-05-09 10:00:00", "2024-05-10 12:00:00"});
    stay({"B3", "103", "标准间", "散客", 0, "2024-05-09 10:00:00", "2024-05-10 12:45:00"});
    stay({"B4", "201", "豪华间", "散客", 0, "2024-05-10 15:00:00", ""});
    stay({"B5", "202", "豪华间", "散客", 0, "2024-05-08 10:00:00", "2024-05-09 11:00:00"});
    for (const char *bill : {"B1", "B2", "B3", "B5"})
        line(bill, "房费", 1, 1, 268, 268, "2024-05-09 10:00:00");
    line("B4", "房费", 1, 1, 468, 468, "2024-05-10 15:00:00");
    line("B4", "啤酒", 0, 3, 10, 30, "2024-05-10 16:00:00");
    // Dated the 11th, this line must not reach the goods row: the sums below are 3 and 30, not 4
    // and 35.
    line("B4", "可乐", 0, 1, 5, 5, "2024-05-11 16:00:00");
    // In the billing list the second entry is the check-out time and the fourth the grace in
    // minutes. With an empty list the limit falls back to the start of the day, so B2, gone at
    // 12:00, becomes a continued stay too.
    const struct {
        const char *name;
        QStringList billing;
        QStringList rows; // bill and kind, in the order shown
    } cases[] = {
        {"check-out 12:00 and 30 minutes' grace", {"", "12:00", "", "30"}, {"B1 续住房", "B3 续住房", "B4 商品消费", "B4 新开房"}},
        {"empty settings: from midnight", {}, {"B1 续住房", "B2 续住房", "B3 续住房", "B4 商品消费", "B4 新开房"}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        mdlRpt::AnalysisRun run;
        std::unique_ptr<Recordset> rs;
        run.Rs = &rs;
        run.Start = at("2024-05-10 00:00:00");
        run.End = at("2024-05-10 23:59:59");
        // This builder takes the billing settings as a second argument, so it cannot be passed to
        // build() and the run is set up by hand.
        mdlRpt::AnlyHotelXF(run, c.billing);
        ASSERT_EQ(run.Status, QString());
        ASSERT_NE(rs, nullptr);
        QStringList shown;
        for (const Figures &f : rowsOf(*rs, QStringLiteral("BillCode")))
            shown << f.name + QLatin1Char(' ') + f.v.value(QStringLiteral("memof")).toString();
        EXPECT_EQ(shown, c.rows);
        for (const Figures &f : rowsOf(*rs, QStringLiteral("BillCode"))) {
            if (f.v.value(QStringLiteral("memof")).toString() == QStringLiteral("商品消费")) {
                EXPECT_EQ(f["SumAmount"], 3);
                EXPECT_EQ(f["SumPrice"], 30);
                EXPECT_EQ(f["KFAmount"], 0);
            }
        }
    }
}

TEST_P(HotelAnalyses, YearCountsRoomLinesOfEachMonthAgainstTheYearBefore)
{
    // The year analysis is given no period, so the clock decides: 2024 with 2023 beside it. 2024
    // is a leap year, which is why February is reckoned with 29 days.
    vb::Clock::SetFixed(QDateTime(QDate(2024, 6, 1), QTime(9, 0)));
    stay({"B1", "101", "标准间", "散客", 0, "2024-02-05 10:00:00", "2024-02-08 10:00:00"});
    for (const char *day : {"2024-02-05 10:00:00", "2024-02-06 10:00:00", "2024-02-07 10:00:00"})
        line("B1", "房费", 1, 1, 268, 268, day);
    line("B1", "啤酒", 0, 3, 10, 30, "2024-02-06 20:00:00");
    // One line with an amount of 2. The room count for March 2023 is expected to be 1, since lines
    // are counted, yet the price per room is 100 and not 200.
    line("B1", "房费", 1, 2, 100, 200, "2023-03-04 10:00:00");
    // The rates here are plain fractions, not percentages: 3 / (6 × 29) is about 0.0172. They are
    // not rounded either, hence the tight tolerance below. The case without rooms comes last
    // because its DELETE stays in force.
    const struct {
        const char *name;
        bool rooms;
        double febRate, marchRateBefore;
    } cases[] = {{"six rooms", true, 3.0 / (6 * 29), 1.0 / (6 * 31)}, {"no rooms", false, 0, 0}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        if (!c.rooms)
            exec(dataDb(), QStringLiteral("DELETE FROM Hotel"));
        mdlRpt::AnalysisRun run;
        std::unique_ptr<Recordset> rs;
        run.Rs = &rs;
        mdlRpt::AnlyHotelYear(run);
        ASSERT_EQ(run.Status, QString());
        ASSERT_NE(rs, nullptr);
        const QList<Figures> months = rowsOf(*rs, QStringLiteral("MonthEx"));
        ASSERT_EQ(months.size(), 12);
        // All twelve months have a row, with or without lines, so month n is at index n - 1.
        const Figures &feb = months[1];
        EXPECT_EQ(feb.name, QStringLiteral("2"));
        EXPECT_EQ(feb["SumFJS"], 3);
        EXPECT_NEAR(feb["SumKFL"], c.febRate, 1e-12);
        EXPECT_DOUBLE_EQ(feb["SumFJFY"], 804);
        EXPECT_DOUBLE_EQ(feb["PerPrice"], 268);
        // Beer counts towards the whole revenue only: 3 × 268 = 804 for the rooms, plus 30 makes
        // 834. The room count and the price per room are unaffected by it.
        EXPECT_DOUBLE_EQ(feb["SumPrice"], 834);
        const Figures &march = months[2];
        EXPECT_EQ(march["SumFJS"], 0);
        // March has no room lines this year, so its price must be 0 instead of a division by zero.
        EXPECT_EQ(march["PerPrice"], 0);
        EXPECT_EQ(march["SumFJSPre"], 1);
        EXPECT_NEAR(march["SumKFLPre"], c.marchRateBefore, 1e-12);
        EXPECT_DOUBLE_EQ(march["PerPricePre"], 100);
        EXPECT_DOUBLE_EQ(march["SumPricePre"], 200);
    }
}

// A fresh install offers the reports, with the administrator's right to run them, in the hotel,
// dining and KTV editions and nowhere else: each front desk's tree holds the group of its own
// workbench page, and the page lists the group's reports.
TEST_P(HotelAnalyses, ReportsAreOfferedInTheFrontDeskEditionsOnly)
{
    // The report ids are in the order the workbench page shows them, with 2156 before 2150, and
    // the names compared further down follow the same order. For editions without a front desk the
    // array is filled with zeros, which match no id.
    const struct {
        int edition, group; // 0: no front desk
        std::array<int, 4> reports;
    } cases[] = {
        {14, 0, {}},
        {95, 0, {}},
        {21, 121, {2146, 2147, 2156, 2150}},
        {22, 122, {2246, 2247, 2256, 2250}},
        {24, 124, {2446, 2447, 2456, 2450}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.edition);
        testkit::EditionRun run(c.edition);
        ASSERT_TRUE(run.ok());
        // The rights are loaded again after the switch of edition, since both the tree and
        // CheckRptPerm are tested against the new edition.
        mdlSystem::InitUserPerm();
        frmReport w;
        w.Init(0, QStringLiteral("AnlyList"), gstrRptStrIndex, true);
        w.Form_Load();
        // All three groups are looked up in each edition, so a front desk that also showed another
        // edition's group would fail. Tree keys are the number followed by K.
        for (const int group : {121, 122, 124})
            EXPECT_EQ(w.treeGroup->Node(QString::number(group) + QLatin1Char('K')) != nullptr, group == c.group) << group;
        for (const int id : {2146, 2147, 2156, 2150, 2246, 2446})
            EXPECT_EQ(w.treeGroup->Node(QString::number(id) + QLatin1Char('K')) != nullptr,
                      std::find(c.reports.begin(), c.reports.end(), id) != c.reports.end()) << id;
        // The report ids of such an edition are placeholder zeros, so the checks below would look
        // for nodes that cannot exist.
        if (c.group == 0)
            continue;
        QListWidget list;
        mdlSystem::LoadRptList(&list, c.group);
        QStringList names;
        for (int i = 0; i < list.count(); ++i)
            names << list.item(i)->text();
        EXPECT_EQ(names, (QStringList{QStringLiteral("营业分析"), QStringLiteral("营业排行榜"), QStringLiteral("消费明细"),
                                      QStringLiteral("年度客房统计")}));
        for (const int id : c.reports) {
            SCOPED_TRACE(id);
            EXPECT_NE(w.treeGroup->Node(QString::number(id) + QLatin1Char('K')), nullptr);
            EXPECT_TRUE(mdlSystem::CheckRptPerm(id));
        }
    }
    EXPECT_TRUE(dialogs.messages().isEmpty()) << dialogs.lastMessage().toStdString();
}

// Each report opened in the report window, run, shown and previewed through its template.
TEST_P(HotelAnalyses, EachReportRunsAndPrintsThroughTheReportWindow)
{
    ASSERT_TRUE(testkit::InstallTemplates(gstrDftPathRpt));
    vb::Clock::SetFixed(QDateTime(QDate(2024, 5, 10), QTime(22, 0)));
    // B1 has left and B2 is in the house with two domestic guests. The business analysis therefore
    // lists one source and the total, while the print values show B2: dqgn is 2 and zzd is 1.
    stay({"B1", "101", "标准间", "散客", 268, "2024-05-09 14:00:00", "2024-05-10 11:00:00"});
    stay({"B2", "201", "豪华间", "协议单位", 468, "2024-05-10 09:00:00", "", "国内", 2});
    line("B1", "房费", 1, 1, 268, 268, "2024-05-09 14:00:00");
    line("B2", "房费", 1, 1, 468, 468, "2024-05-10 09:00:00");
    line("B2", "啤酒", 0, 2, 10, 20, "2024-05-10 10:00:00");
    settlement("现金", 268, 268, "已结账", "2024-05-10 11:00:00");
    // Checked out before 12:30 on the start day, B1 is no continued stay.
    mdlRpt::SetHotelBillingSource([] { return QStringList{{}, QStringLiteral("12:00"), {}, QStringLiteral("30")}; });
    // firstCell is the expected text in the key column of the first data row. A row count of 0
    // means the count is not checked for that report.
    const struct {
        int id;
        const char *title, *key, *firstCell;
        int rows;
    } reports[] = {{2146, "营业分析", "Name", "散客", 2},
                   {2147, "营业排行榜", "Name", "现金", 2},
                   {2156, "消费明细", "Code", "201", 0},
                   {2150, "年度客房统计", "MonthEx", "1", 12}};
    for (const auto &rep : reports) {
        SCOPED_TRACE(rep.id);
        auto w = std::make_unique<frmReport>();
        w->Init(rep.id, QStringLiteral("AnlyList"), gstrRptStrIndex, true);
        w->resize(1100, 600);
        w->show(); // loads the tree as the program's first showing does
        TreeNode *node = w->treeGroup->Node(QString::number(rep.id) + QLatin1Char('K'));
        ASSERT_NE(node, nullptr);
        w->treeGroup->SetSelectedItem(node);
        EXPECT_EQ(w->GridType(), rep.id);
        // The year report takes its year from the fixed clock, so no dates are set for it.
        if (rep.id != 2150) {
            w->dtpStart[0]->setDateTime(QDateTime(QDate(2024, 5, 10), QTime(0, 0)));
            w->dtpEnd[0]->setDateTime(QDateTime(QDate(2024, 5, 10), QTime(23, 59, 59)));
        }
        w->LoadRsToGrid(rep.id);
        EXPECT_EQ(w->Status(), QString());
        const FlexGrid &g = *w->grdPage;
        // The fixed rows are the heading, so the first data row has the index FixedRows(). The
        // test stops here if there is none, before that cell is read.
        ASSERT_GT(g.Rows(), g.FixedRows());
        EXPECT_EQ(g.TextMatrix(g.FixedRows(), g.ColIndex(QString::fromLatin1(rep.key))), QString::fromUtf8(rep.firstCell));
        if (rep.rows > 0)
            EXPECT_EQ(g.Rows() - g.FixedRows(), rep.rows);
        frmPreview *preview = ShootAndPreview(*w, rep.id);
        // Messages are checked before the preview pointer, so that a failed preview also shows the
        // text the user would have seen.
        EXPECT_TRUE(dialogs.messages().isEmpty()) << dialogs.lastMessage().toStdString();
        ASSERT_NE(preview, nullptr);
        const rpt::RptSheet &sheet = preview->ExcelRpt().Report().Sheet();
        EXPECT_EQ(sheet.Text(2, 1), QString::fromUtf8(rep.title));
        if (rep.id == 2146) {
            // The named counts are the template's parameters.
            EXPECT_EQ(w->PrintParms().value(QStringLiteral("zfjs")), QStringLiteral("6"));
            EXPECT_EQ(w->PrintParms().value(QStringLiteral("dqgn")), QStringLiteral("2"));
            EXPECT_EQ(w->PrintParms().value(QStringLiteral("zzd")), QStringLiteral("1"));
            bool shown = false;
            // The label is searched for instead of read from a fixed cell, so the template may
            // move it as long as the value stays in the next cell to the right.
            for (int r = 1; r <= sheet.Rows() && !shown; ++r) {
                for (int c = 1; c <= sheet.Cols(); ++c)
                    shown = shown || (sheet.Text(r, c) == QStringLiteral("空置房") && sheet.Text(r, c + 1) == QStringLiteral("6"));
            }
            EXPECT_TRUE(shown);
        }
        ShootPreview(*preview, rep.id);
        preview->close();
    }
}

} // namespace

// TEST_P only defines the tests; they run once this line supplies the engines as parameters.
INSTANTIATE_ENGINES(HotelAnalyses);
