// The asset statistics and plans that saved equipment records update, on both engines: good days
// over every month of a long repair, the roll-up into quarters and years, days out of store and in
// use, plan states and next due days, use states and the maintenance marks of the running log.

#include "records/records_fixture.h"

#include "core/globals.h"
#include "core/progress.h"
#include "platform/sys/clock.h"
#include "records/rules/equipment_plans.h"
#include "records/rules/equipment_rules.h"
#include "records/rules/equipment_stats.h"

#include <QDate>

#include <functional>

namespace {

QDateTime at(int y, int m, int d, int h = 0, int min = 0, int s = 0)
{
    return QDateTime(QDate(y, m, d), QTime(h, min, s));
}

class EquipmentStats : public RecordTest
{
protected:
    void SetUp() override
    {
        RecordTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        saved = {glngZDDays, glngWHDays, glngUseZRDaysLY, glngUseZRDaysWH};
        glngZDDays = 22;
        glngWHDays = 22;
        glngUseZRDaysLY = 0;
        glngUseZRDaysWH = 0;
        exec(QStringLiteral("INSERT INTO EquipMent (ID, Code, Name, UseState) VALUES (1, 'E1', '车床', '完好'), "
                            "(2, 'E2', '铣床', '库存')"));
    }
    void TearDown() override
    {
        glngZDDays = saved[0];
        glngWHDays = saved[1];
        glngUseZRDaysLY = saved[2];
        glngUseZRDaysWH = saved[3];
        RecordTest::TearDown();
    }
    double month(const char *column, int y, int m, qint64 asset = 1)
    {
        return value(QStringLiteral("SELECT %1 FROM Equip_TJD WHERE ObjID = ? AND TJYear = ? AND TJMonth = ?")
                         .arg(QString::fromLatin1(column)),
                     {asset, y, m})
            .toDouble();
    }
    double quarter(const QString &column, int y, int q)
    {
        return value(QStringLiteral("SELECT %1 FROM Equip_TJS WHERE ObjID = 1 AND TJYear = ? AND TJSeason = ?").arg(column), {y, q})
            .toDouble();
    }
    double year(const QString &column, int y)
    {
        return value(QStringLiteral("SELECT %1 FROM Equip_TJY WHERE ObjID = 1 AND TJYear = ?").arg(column), {y}).toDouble();
    }
    void movement(int id, const char *type, const QDateTime &day)
    {
        exec(QStringLiteral("INSERT INTO Equip_ZCIO (ID, ObjID, ZCIOType, BillDate) VALUES (?, 1, ?, ?)"),
             {id, QString::fromUtf8(type), day});
    }
    void plan(const char *table, int id, int type, int state, double period, const char *unit, const QVariant &due)
    {
        exec(QStringLiteral("INSERT INTO %1 (ID, ObjID, JHType, JHState, Period, PeriodUnit, DateN) VALUES (?, 1, ?, ?, ?, ?, ?)")
                 .arg(QString::fromLatin1(table)),
             {id, type, state, period, QString::fromUtf8(unit), due});
    }
    int planState(const char *table, int id)
    {
        return value(QStringLiteral("SELECT JHState FROM %1 WHERE ID = ?").arg(QString::fromLatin1(table)), {id}).toInt();
    }
    bool apply(const mdlRecords::EquipmentBill &b)
    {
        QString error;
        const bool ok = mdlRecords::ApplyEquipmentRules(data(), b, error);
        EXPECT_TRUE(ok) << error.toStdString();
        return ok;
    }

    std::array<int, 4> saved{};
};

TEST_P(EquipmentStats, ARepairOverAYearRecomputesEveryMonthItTouches)
{
    vb::FixedClock clock(at(2024, 5, 1, 9));
    plan("Equip_WXJH", 5, 0, 6, 3, "月", at(2024, 5, 1));
    exec(QStringLiteral("INSERT INTO Equip_WX (ID, ObjID, RelID, BillCode, WXDate, WXEndDate, WXType, BYType, WXState) "
                        "VALUES (1, 1, 5, 'WX001', ?, ?, '维修', '一保', '在修')"),
         {at(2023, 5, 10), at(2024, 5, 8)});
    exec(QStringLiteral("INSERT INTO Equip_YX (ID, ObjID, DateL, DateN, Period, BY1) VALUES "
                        "(1, 1, ?, ?, 4, ''), (2, 1, ?, ?, 3, 'WX001')"),
         {at(2024, 5, 8, 23, 59, 59), at(2024, 5, 9, 4), at(2024, 5, 9), at(2024, 5, 9, 3)});

    mdlRecords::EquipmentBill bill;
    bill.GridType = 6003;
    bill.TableName = QStringLiteral("Equip_WX");
    bill.ID = 1;
    bill.ObjID = 1;
    // The field shows the next number already; the marks name the saved bill.
    for (const auto &[name, text] : {std::pair{"wxdate", "2023-05-10"}, {"wxenddate", "2024-05-08"}, {"wxstate", "在修"},
                                     {"billcode", "WX002"}, {"bytype", "一保"}})
        bill.Fields.insert(QString::fromLatin1(name), QString::fromUtf8(text));
    ASSERT_TRUE(apply(bill));

    EXPECT_EQ(value(QStringLiteral("SELECT count(*) FROM Equip_TJD WHERE ObjID = 1")).toInt(), 13);
    // The base of 22 less the repair days of each month, clipped to the month.
    EXPECT_EQ(month("WHDays", 2023, 5), 0);
    EXPECT_EQ(month("WHDays", 2023, 6), -8);
    EXPECT_EQ(month("WHDays", 2024, 2), -7);
    EXPECT_EQ(month("WHDays", 2024, 5), 14);
    EXPECT_EQ(month("ZDDays", 2024, 2), 22);
    // Quarter 2 of 2023 holds May and June; the year its quarters.
    EXPECT_EQ(quarter(QStringLiteral("WHDays2"), 2023, 2), 0);
    EXPECT_EQ(quarter(QStringLiteral("WHDays3"), 2023, 2), -8);
    EXPECT_EQ(year(QStringLiteral("WHDays2"), 2023), -8);
    EXPECT_EQ(value(QStringLiteral("SELECT TJDate FROM Equip_TJS WHERE ObjID = 1 AND TJYear = 2023 AND TJSeason = 3")).toString(),
              QStringLiteral("2023-07-01"));

    EXPECT_EQ(value(QStringLiteral("SELECT UseState FROM EquipMent WHERE ID = 1")).toString(), QStringLiteral("正在维修或检验"));
    EXPECT_EQ(value(QStringLiteral("SELECT WXState FROM EquipMent WHERE ID = 1")).toString(), QStringLiteral("在修"));
    // The plan counts as done on the end day: next due three months later, due in more than 30 days.
    EXPECT_EQ(value(QStringLiteral("SELECT DateN FROM Equip_WXJH WHERE ID = 5")).toDateTime().date(), QDate(2024, 8, 8));
    EXPECT_EQ(planState("Equip_WXJH", 5), 6);
    // The running period starting on the end day carries the bill; the next day's loses it.
    EXPECT_EQ(value(QStringLiteral("SELECT BY1 FROM Equip_YX WHERE ID = 1")).toString(), QStringLiteral("WX001"));
    EXPECT_EQ(value(QStringLiteral("SELECT BY1 FROM Equip_YX WHERE ID = 2")).toString(), QString());
}

TEST_P(EquipmentStats, MonthValuesRollUpIntoQuartersAndYears)
{
    struct Case {
        int month;
        double hours;
        const char *quarterCell;
        int quarter;
        const char *yearCell;
    } const cases[] = {
        {1, 10.5, "yzhours1", 1, "yzhours1"},
        {2, 11.5, "yzhours2", 1, "yzhours1"},
        {6, 1, "yzhours3", 2, "yzhours2"},
        {12, 2, "yzhours3", 4, "yzhours4"},
    };
    int id = 0;
    for (const Case &c : cases) {
        exec(QStringLiteral("INSERT INTO Equip_YX (ID, ObjID, DateL, DateN, Period) VALUES (?, 1, ?, ?, ?)"),
             {++id, at(2024, c.month, 3), at(2024, c.month, 3, 8), c.hours});
        EXPECT_EQ(mdlRpt::CalcEquipTJOne(data(), QStringLiteral("yzhours"), 1, 2024, c.month, 0), c.hours);
        EXPECT_EQ(quarter(QString::fromLatin1(c.quarterCell), 2024, c.quarter), c.hours) << c.month;
    }
    EXPECT_EQ(quarter(QStringLiteral("yzhours"), 2024, 1), 22);
    EXPECT_EQ(year(QStringLiteral("yzhours1"), 2024), 22);
    EXPECT_EQ(year(QStringLiteral("yzhours4"), 2024), 2);
    EXPECT_EQ(year(QStringLiteral("yzhours"), 2024), 25);

    // Computed again after a change, the month's share is replaced, not added.
    exec(QStringLiteral("UPDATE Equip_YX SET Period = 12.5 WHERE ID = 1"));
    mdlRpt::CalcEquipTJOne(data(), QStringLiteral("YZHours"), 1, 2024, 1, 0);
    EXPECT_EQ(quarter(QStringLiteral("yzhours"), 2024, 1), 24);
    EXPECT_EQ(year(QStringLiteral("yzhours"), 2024), 27);
    // Operation days count the records; the cumulative hours leave one record out and store nothing.
    EXPECT_EQ(mdlRpt::CalcEquipTJOne(data(), QStringLiteral("xclydays"), 1, 2024, 2, 0), 1);
    EXPECT_EQ(mdlRpt::CalcEquipTJOne(data(), QStringLiteral("LJYZHours"), 1, 2024, 2, 1), 14.5);
    EXPECT_EQ(mdlRpt::CalcEquipTJOne(data(), QStringLiteral("Name"), 1, 2024, 2, 0), 0);
}

// A year's total of a rolled-up column is a whole number, halves to even; the quarter keeps the sum.
// A maintenance bill whose level changes from "一保" to "二保" moves its number from BY1 to BY2
// on the running period of its day.
TEST_P(EquipmentStats, AChangedMaintenanceLevelMovesTheMarkToItsColumn)
{
    exec(QStringLiteral("INSERT INTO Equip_YX (ID, ObjID, DateL, DateN, Period) VALUES (1, 1, ?, ?, 4)"),
         {at(2024, 5, 8, 8), at(2024, 5, 8, 12)});
    const auto marks = [this] { return value(QStringLiteral("SELECT BY1 || '/' || BY2 FROM Equip_YX WHERE ID = 1")).toString(); };
    for (const auto &[level, expected] : {std::pair{"一保", "WX001/"}, {"二保", "/WX001"}}) {
        QString by = QString::fromUtf8(level);
        mdlRpt::UpdateEquipMentBYState(data(), 0, 1, QStringLiteral("WX001"), by, at(2024, 5, 8, 10));
        EXPECT_EQ(marks(), QString::fromUtf8(expected)) << level;
    }
}

TEST_P(EquipmentStats, AYearsTotalIsRoundedHalvesToEven)
{
    const struct {
        int year;
        double hours, stored;
    } cases[] = {{2025, 2.5, 2}, {2026, 3.5, 4}};
    int id = 0;
    for (const auto &c : cases) {
        exec(QStringLiteral("INSERT INTO Equip_YX (ID, ObjID, DateL, DateN, Period) VALUES (?, 1, ?, ?, ?)"),
             {++id, at(c.year, 3, 3), at(c.year, 3, 3, 8), c.hours});
        mdlRpt::CalcEquipTJOne(data(), QStringLiteral("yzhours"), 1, c.year, 3, 0);
        EXPECT_EQ(quarter(QStringLiteral("yzhours"), c.year, 1), c.hours) << c.year;
        EXPECT_EQ(year(QStringLiteral("yzhours"), c.year), c.stored) << c.year;
    }
}

TEST_P(EquipmentStats, DaysOutOfStoreAndInUseCountBothEnds)
{
    // April: out on the 5th, in on the 9th; out again on the 20th until the month's end.
    movement(1, "出库", at(2024, 4, 5));
    movement(2, "入库", at(2024, 4, 9));
    movement(3, "出库", at(2024, 4, 20));
    EXPECT_EQ(mdlRpt::CalcEquipTJOne(data(), QStringLiteral("CKDays"), 1, 2024, 4, 0), 16);
    // May has no movement after the last one out: the whole month, capped by the base.
    EXPECT_EQ(mdlRpt::CalcEquipTJOne(data(), QStringLiteral("CKDays"), 1, 2024, 5, 0), 22);
    glngUseZRDaysLY = 1;
    EXPECT_EQ(mdlRpt::CalcEquipTJOne(data(), QStringLiteral("CKDays"), 1, 2024, 5, 0), 31);
    EXPECT_EQ(month("ZDDays", 2024, 5), 22); // the month row kept the base it was made with

    // Use from the 25th of March to the 3rd of April counts 3 days in April.
    exec(QStringLiteral("INSERT INTO Equip_SYD (ID, ObjID, SYBeginDate, SYEndDate) VALUES (1, 1, ?, ?)"),
         {at(2024, 3, 25), at(2024, 4, 3)});
    mdlRecords::EquipmentBill use;
    use.GridType = 6026;
    use.Fields.insert(QStringLiteral("sybegindate"), QStringLiteral("2024-04-01"));
    use.DetailKeys = {QStringLiteral("ObjID")};
    use.DetailRows = {{QStringLiteral("1")}};
    ASSERT_TRUE(apply(use));
    EXPECT_EQ(month("SYDays", 2024, 4), 3);
    EXPECT_EQ(month("LYDays", 2024, 4), 19);

    // A repair while the asset is out counts as on-site fault days.
    exec(QStringLiteral("INSERT INTO Equip_WX (ID, ObjID, WXDate, WXEndDate, WXType) VALUES (1, 1, ?, ?, '维修'), "
                        "(2, 1, ?, ?, '保养')"),
         {at(2024, 4, 6), at(2024, 4, 7), at(2024, 4, 10), at(2024, 4, 12)});
    EXPECT_EQ(mdlRpt::CalcEquipTJOne(data(), QStringLiteral("WHDays"), 1, 2024, 4, 0), 20);
    EXPECT_EQ(month("XCGZDays", 2024, 4), 2);
    EXPECT_EQ(month("XCWHDays", 2024, 4), 14);
}

TEST_P(EquipmentStats, PlanStatesFollowTheDaysToDueAndTheRunningHours)
{
    vb::FixedClock clock(at(2024, 3, 15, 10));
    struct Case {
        int days;
        int state;
    } const cases[] = {{0, 3}, {1, 4}, {2, 5}, {30, 5}, {31, 6}, {-1, 2}};
    int id = 0;
    for (const Case &c : cases) {
        plan("Equip_JYJH", ++id, 0, 1, 1, "月", at(2024, 3, 15).addDays(c.days));
        mdlRpt::UndateJHState(data(), QStringLiteral("Equip_JYJH"), id);
        EXPECT_EQ(planState("Equip_JYJH", id), c.state) << c.days;
    }
    // An ended plan is neither recomputed nor carried forward.
    plan("Equip_JYJH", 20, 0, 0, 1, "月", at(2024, 1, 1));
    mdlRpt::UpdatJHAllByID(data(), QStringLiteral("Equip_JYJH"), at(2024, 3, 1), 20);
    EXPECT_EQ(planState("Equip_JYJH", 20), 0);
    EXPECT_EQ(value(QStringLiteral("SELECT DateN FROM Equip_JYJH WHERE ID = 20")).toDateTime().date(), QDate(2024, 1, 1));
    // Carried out on 31 January, three months on is the last day of April.
    plan("Equip_JYJH", 21, 0, 6, 3, "月", at(2024, 1, 31));
    mdlRpt::UpdatJHAllByID(data(), QStringLiteral("Equip_JYJH"), at(2024, 1, 31), 21);
    EXPECT_EQ(value(QStringLiteral("SELECT DateN FROM Equip_JYJH WHERE ID = 21")).toDateTime().date(), QDate(2024, 4, 30));
    EXPECT_EQ(planState("Equip_JYJH", 21), 6);
    // An unknown unit leaves the plan as it was.
    plan("Equip_JYJH", 22, 0, 6, 3, "周", at(2024, 1, 31));
    mdlRpt::UpdatJHAllByID(data(), QStringLiteral("Equip_JYJH"), at(2024, 2, 1), 22);
    EXPECT_EQ(value(QStringLiteral("SELECT DateN FROM Equip_JYJH WHERE ID = 22")).toDateTime().date(), QDate(2024, 1, 31));

    // Running hours since the last repair: equal to the period is still within, one more is over.
    exec(QStringLiteral("INSERT INTO Equip_WX (ID, ObjID, WXDate, WXEndDate, WXType) VALUES (1, 1, ?, ?, '维修')"),
         {at(2024, 2, 1), at(2024, 2, 2)});
    exec(QStringLiteral("INSERT INTO Equip_YX (ID, ObjID, DateN, Period) VALUES (1, 1, ?, 50), (2, 1, ?, 10)"),
         {at(2024, 1, 20), at(2024, 2, 10)});
    plan("Equip_WXJH", 30, 1, 1, 10, "小时", QVariant());
    mdlRpt::UndateJHState(data(), QStringLiteral("Equip_WXJH"), 30);
    EXPECT_EQ(planState("Equip_WXJH", 30), 1);
    exec(QStringLiteral("UPDATE Equip_YX SET Period = 11 WHERE ID = 2"));
    mdlRpt::UpdatJHAllByID(data(), QStringLiteral("Equip_WXJH"), at(2024, 3, 1), 30);
    EXPECT_EQ(planState("Equip_WXJH", 30), 7);
    EXPECT_TRUE(value(QStringLiteral("SELECT DateN FROM Equip_WXJH WHERE ID = 30")).isNull());
}

TEST_P(EquipmentStats, InspectionsSetTheAssetStateAndItsInspectionDays)
{
    struct Case {
        const char *state;
        qint64 asset;
        const char *before;
        const char *after;
    } const cases[] = {{"在修", 2, "库存", "库存"},
                       {"在检", 1, "完好", "正在维修或检验"},
                       {"完好", 1, "正在维修或检验", "完好"},
                       {"", 1, "正在维修或检验", "完好"},
                       // A scrapped asset stays scrapped whatever the record says.
                       {"完好", 1, "已报废", "已报废"},
                       {"在检", 1, "已报废", "已报废"}};
    for (const Case &c : cases) {
        exec(QStringLiteral("UPDATE EquipMent SET UseState = ? WHERE ID = ?"), {QString::fromUtf8(c.before), c.asset});
        mdlRpt::UpdateEquipMentState(data(), QString::fromUtf8(c.state), c.asset);
        EXPECT_EQ(value(QStringLiteral("SELECT UseState FROM EquipMent WHERE ID = ?"), {c.asset}).toString(),
                  QString::fromUtf8(c.after))
            << c.state;
    }

    vb::FixedClock clock(at(2024, 3, 15, 10));
    exec(QStringLiteral("INSERT INTO Equip_JYJH (ID, ObjID, JHType, JHState, Period, PeriodUnit, DateL, DateN) "
                        "VALUES (7, 1, 0, 6, 1, '年', ?, ?)"),
         {at(2023, 3, 1), at(2024, 3, 1)});
    mdlRecords::EquipmentBill bill;
    bill.GridType = 6022;
    bill.Fields.insert(QStringLiteral("jydate"), QStringLiteral("2024-03-10"));
    bill.Fields.insert(QStringLiteral("jystate"), QStringLiteral("合格"));
    bill.DetailKeys = {QStringLiteral("ObjID"), QStringLiteral("RelID"), QStringLiteral("ZSCode"), QStringLiteral("JYResult")};
    bill.DetailRows = {{QStringLiteral("1"), QStringLiteral("7"), QStringLiteral("ZS-1"), QStringLiteral("通过")},
                       {QStringLiteral("2"), QStringLiteral("0"), QStringLiteral("ZS-2"), QStringLiteral("通过")}};
    ASSERT_TRUE(apply(bill));
    EXPECT_EQ(value(QStringLiteral("SELECT JYDateN FROM EquipMent WHERE ID = 1")).toDateTime().date(), QDate(2025, 3, 10));
    EXPECT_EQ(value(QStringLiteral("SELECT JYPeriod FROM EquipMent WHERE ID = 1")).toString(), QStringLiteral("1年"));
    EXPECT_EQ(value(QStringLiteral("SELECT JYZSCode FROM EquipMent WHERE ID = 1")).toString(), QStringLiteral("ZS-1"));
    // Without a plan the asset keeps its inspection days.
    EXPECT_TRUE(value(QStringLiteral("SELECT JYDateN FROM EquipMent WHERE ID = 2")).isNull());
    EXPECT_EQ(value(QStringLiteral("SELECT UseState FROM EquipMent WHERE ID = 2")).toString(), QStringLiteral("完好"));
}

// A month runs from its first day at midnight to the next month's first day at midnight: a record
// late on the last day belongs to it, one at midnight after it does not.
TEST_P(EquipmentStats, AMonthTakesEveryRecordUpToTheNextMonthsFirstDay)
{
    struct Case {
        const char *what;
        std::function<void()> setUp;
        const char *column;
        double expected;
    } const cases[] = {
        {"repair from the 25th of March to the 3rd",
         [&] {
             exec(QStringLiteral("INSERT INTO Equip_WX (ID, ObjID, WXDate, WXEndDate, WXType) VALUES (1, 1, ?, ?, '维修')"),
                  {at(2024, 3, 25), at(2024, 4, 3)});
         },
         "WHDays", 19},
        {"25 repair days against a base of 22",
         [&] {
             exec(QStringLiteral("INSERT INTO Equip_WX (ID, ObjID, WXDate, WXEndDate, WXType) VALUES (1, 1, ?, ?, '维修')"),
                  {at(2024, 4, 1), at(2024, 4, 25)});
         },
         "WHDays", -3},
        {"maintenance never counts",
         [&] {
             exec(QStringLiteral("INSERT INTO Equip_WX (ID, ObjID, WXDate, WXEndDate, WXType) VALUES (1, 1, ?, ?, '保养')"),
                  {at(2024, 4, 1), at(2024, 4, 10)});
         },
         "WHDays", 22},
        {"repair starting at 18:00 on the last day",
         [&] {
             exec(QStringLiteral("INSERT INTO Equip_WX (ID, ObjID, WXDate, WXEndDate, WXType) VALUES (1, 1, ?, ?, '维修')"),
                  {at(2024, 4, 30, 18), at(2024, 5, 2)});
         },
         "WHDays", 21},
        {"out on the 5th, in on the 9th",
         [&] {
             movement(1, "出库", at(2024, 4, 5));
             movement(2, "入库", at(2024, 4, 9));
         },
         "CKDays", 5},
        {"first in on the 10th", [&] { movement(1, "入库", at(2024, 4, 10)); }, "CKDays", 10},
        {"out on the 20th of a 30-day month", [&] { movement(1, "出库", at(2024, 4, 20)); }, "CKDays", 11},
        {"in at 18:00 on the last day after going out on the 29th",
         [&] {
             movement(1, "出库", at(2024, 4, 29));
             movement(2, "入库", at(2024, 4, 30, 18));
         },
         "CKDays", 2},
        {"running record ending at 18:00 on the last day",
         [&] {
             exec(QStringLiteral("INSERT INTO Equip_YX (ID, ObjID, DateL, DateN, Period) VALUES (1, 1, ?, ?, 6), (2, 1, ?, ?, 4)"),
                  {at(2024, 4, 30, 12), at(2024, 4, 30, 18), at(2024, 4, 30, 20), at(2024, 5, 1)});
         },
         "yzhours", 6},
        {"running record starting at 20:00 on the last day",
         [&] {
             exec(QStringLiteral("INSERT INTO Equip_YX (ID, ObjID, DateL, DateN, Period) VALUES (1, 1, ?, ?, 4), (2, 1, ?, ?, 1)"),
                  {at(2024, 4, 30, 20), at(2024, 5, 1), at(2024, 5, 1), at(2024, 5, 1, 1)});
         },
         "xclydays", 1},
    };
    for (const Case &c : cases) {
        for (const char *table : {"Equip_WX", "Equip_ZCIO", "Equip_YX", "Equip_TJD", "Equip_TJS", "Equip_TJY"})
            exec(QStringLiteral("DELETE FROM %1").arg(QString::fromLatin1(table)));
        c.setUp();
        EXPECT_EQ(mdlRpt::CalcEquipTJOne(data(), QString::fromLatin1(c.column), 1, 2024, 4, 0), c.expected) << c.what;
        EXPECT_EQ(month(c.column, 2024, 4), c.expected) << c.what;
    }
}

// Counts what the statistics run shows in the status bar.
class ProgressProbe : public Progress::Display
{
public:
    ProgressProbe() { Progress::Register(this); }
    ~ProgressProbe() override { Progress::Unregister(this); }
    void SetProgressOn(const QString &text) override
    {
        texts << text;
        shown = true;
    }
    void SetProgressValue(int value) override { values << value; }
    void SetProgressStep(int) override {}
    int GetProgressValue() const override { return values.isEmpty() ? 0 : values.last(); }
    void SetProgressOff(const QString &) override { shown = false; }

    bool shown = false;
    QStringList texts;
    QList<int> values;
};

TEST_P(EquipmentStats, TheStatisticsRunGivesEveryAssetItsMonthRowOnce)
{
    exec(QStringLiteral("INSERT INTO EquipMent (ID, Code, Name, UseState) VALUES (3, 'E3', '钻床', '完好'), "
                        "(4, 'E4', '磨床', '完好')"));
    // Asset 2's month row was computed by a save: it stays as it is.
    exec(QStringLiteral("INSERT INTO Equip_TJD (ID, ObjID, TJYear, TJMonth, TJSeason, ZDDays, WHDays, XCGZDays) "
                        "VALUES (7, 2, 2024, 1, 1, 20, 5, 2)"));
    const auto rows = [this](const char *table) {
        return value(QStringLiteral("SELECT count(*) FROM %1").arg(QString::fromLatin1(table))).toInt();
    };
    QString error;
    {
        ProgressProbe probe;
        for (int outside : {0, 13, 101}) {
            EXPECT_TRUE(mdlRpt::CalcEquipTJ(data(), 2024, outside, error)) << error.toStdString();
            EXPECT_TRUE(probe.texts.isEmpty()) << outside;
        }
        EXPECT_EQ(rows("Equip_TJD"), 1);
        EXPECT_EQ(rows("Equip_TJS"), 0);

        ASSERT_TRUE(mdlRpt::CalcEquipTJ(data(), 2024, 1, error)) << error.toStdString();
        EXPECT_EQ(probe.texts, QStringList{QStringLiteral("开始计算完好天数")});
        EXPECT_EQ(probe.values, (QList<int>{0, 25, 50, 75}));
        EXPECT_FALSE(probe.shown);
    }
    EXPECT_EQ(rows("Equip_TJD"), 4);
    for (qint64 asset : {1, 3, 4}) {
        EXPECT_EQ(month("ZDDays", 2024, 1, asset), 22) << asset;
        EXPECT_EQ(month("WHDays", 2024, 1, asset), 22) << asset;
        EXPECT_EQ(month("LYDays", 2024, 1, asset), 0) << asset;
    }
    // The new rows take consecutive IDs after the largest.
    EXPECT_EQ(value(QStringLiteral("SELECT min(ID) FROM Equip_TJD WHERE ObjID <> 2")).toInt(), 8);
    EXPECT_EQ(value(QStringLiteral("SELECT max(ID) FROM Equip_TJD")).toInt(), 10);
    EXPECT_EQ(month("WHDays", 2024, 1, 2), 5);
    EXPECT_EQ(month("XCGZDays", 2024, 1, 2), 2);
    EXPECT_EQ(quarter(QStringLiteral("WHDays1"), 2024, 1), 22);
    EXPECT_EQ(year(QStringLiteral("WHDays1"), 2024), 22);
    EXPECT_EQ(year(QStringLiteral("WHDays"), 2024), 22);
    EXPECT_EQ(rows("Equip_TJS"), 3);

    // A second run finds every row and writes nothing.
    const QString sums = QStringLiteral("SELECT count(*) || '/' || sum(WHDays) || '/' || sum(ZDDays) FROM Equip_TJS");
    const QVariant before = value(sums);
    ASSERT_TRUE(mdlRpt::CalcEquipTJ(data(), 2024, 1, error));
    EXPECT_EQ(rows("Equip_TJD"), 4);
    EXPECT_EQ(value(sums), before);

    // With the natural days of the month as the good-days base.
    glngUseZRDaysWH = 1;
    ASSERT_TRUE(mdlRpt::CalcEquipTJ(data(), 2024, 2, error));
    EXPECT_EQ(month("WHDays", 2024, 2, 4), 29);
    EXPECT_EQ(month("ZDDays", 2024, 2, 4), 22);
}

INSTANTIATE_ENGINES(EquipmentStats);

} // namespace
