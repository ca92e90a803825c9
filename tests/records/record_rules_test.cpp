/*
 * Checks the rules behind the record dialog: fields derived from typed ones, ranges and quantity
 * limits, audit and execution, and what asset bills write to the assets. The plain tests call the
 * rule functions directly, with MapValues holding the fields in place of a dialog. The
 * parameterised ones run on both engines and compare messages, controls and stored rows, mostly
 * through an opened dialog. RecordRules sets the captions, check list and log switch these depend
 * on and puts them back afterwards; RecordRulesEquipment adds two assets to it.
 */
#include "records/records_fixture.h"

#include "core/globals.h"
#include "core/soft_parm.h"
#include "fields/control_item.h"
#include "fields/control_items.h"
#include "platform/sys/feedback.h"
#include "platform/sys/runtime.h"
#include "platform/sys/vb_error.h"
#include "records/dialog/remark_paste_guard.h"
#include "records/rules/detail_grid_rules.h"
#include "records/rules/equipment_rules.h"
#include "records/rules/field_event_rules.h"
#include "records/rules/field_values.h"
#include "records/rules/record_states.h"

#include "platform/grid/flexgrid.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QPlainTextEdit>
#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QHash>
#include <QLabel>
#include <QLineEdit>

#include <utility>
#include <vector>

namespace {

using Fields = std::vector<std::pair<const char *, const char *>>;

// Goes through vb::DateText, so the expected texts have the same format as the dates handed to the
// rules.
QString day(int y, int m, int d)
{
    return vb::DateText(QDate(y, m, d));
}

// Fields in a map; a write runs the written field's own change rules, as typing does.
class MapValues : public mdlRecords::FieldValues
{
public:
    // Fills the map directly, so no rule runs on the starting values. The names in `dates` have to
    // be lower case, because change() looks them up that way.
    MapValues(const Fields &fields, QStringList dates) : mDates(std::move(dates))
    {
        for (const auto &[name, text] : fields)
            mText.insert(QString::fromUtf8(name).toLower(), QString::fromUtf8(text));
    }
    bool Has(const QString &field) const override { return mText.contains(field.toLower()); }
    // A field that does not exist reads as empty text, just like an empty one; Has() is what tells
    // them apart.
    QString Text(const QString &field) const override { return mText.value(field.toLower()); }
    void SetText(const QString &field, const QString &text) override
    {
        const QString key = field.toLower();
        // A write to a field the record lacks is dropped, so a rule may write to targets that are
        // not there. Stopping on an unchanged value ends the exchange between fields that derive
        // from each other: 2 years writes 24 months, and the months rule then writes 2 years
        // again, which changes nothing.
        if (!mText.contains(key) || mText.value(key) == text)
            return;
        // The new text is stored before the rule runs, because the rule reads its input back
        // through this same object.
        mText.insert(key, text);
        change(key);
    }
    // Writes without running a rule (the field held it before).
    void put(const QString &field, const QString &text) { mText.insert(field.toLower(), text); }
    // Runs the rule of a field as it stands. Tests call it directly where SetText would return
    // early because the text is unchanged.
    void change(const QString &field)
    {
        mdlRecords::FieldChanged(*this, field,
                                 mDates.contains(field.toLower()) ? mdlRecords::FieldKind::Date : mdlRecords::FieldKind::Text);
    }

private:
    // Keyed by lower-case field name, so "BeginDate" and "begindate" are one field.
    QHash<QString, QString> mText;
    QStringList mDates;
};

// The fields whose change is reported as a date; the others are reported as text. Lower case, to
// match the lookup in change().
const QStringList kDates = {QStringLiteral("birthday"), QStringLiteral("txdate"), QStringLiteral("monthl"),
                            QStringLiteral("monthn"), QStringLiteral("begindate"), QStringLiteral("enddate"),
                            QStringLiteral("rzdate"), QStringLiteral("syenddate")};

// Each case types one value and reads one derived field, so a failure names the rule that broke.
TEST(RecordRulesFields, TypingDerivesTheDependentFields)
{
    struct Case {
        const char *what;
        Fields fields;
        const char *typed;  // the field typed into
        QString value;      // what is typed
        const char *target; // the derived field
        QString expected;
    };
    // The rate cases take 5 percent: 50 of a total of 1000, 40 when 800 is approved, and 50 again
    // when the approved amount is 0, which counts as not given. A span counts both ends, so one
    // day gives 1, while an end one day before the begin gives -1. Probation adds three months and
    // stops at the end of a shorter one: 30 November 2024 leads to 28 February 2025. Without a sex
    // field the age of fifty applies.
    const std::vector<Case> cases = {
        {"years to months", {{"useyears", ""}, {"usemonths", ""}}, "useyears", QStringLiteral("2"), "usemonths", QStringLiteral("24")},
        {"months to years", {{"useyears", ""}, {"usemonths", ""}}, "usemonths", QStringLiteral("18"), "useyears", QStringLiteral("1.5")},
        {"not a number", {{"useyears", ""}, {"usemonths", "5"}}, "useyears", QStringLiteral("abc"), "usemonths", QStringLiteral("0")},
        {"rate on the total", {{"bzrate", ""}, {"totalprice", "1000"}, {"bzmoney", ""}}, "bzrate", QStringLiteral("5"), "bzmoney", QStringLiteral("50")},
        {"rate on the approved amount", {{"bzrate", ""}, {"totalprice", "1000"}, {"authmoney", "800"}, {"bzmoney", ""}}, "bzrate",
         QStringLiteral("5"), "bzmoney", QStringLiteral("40")},
        {"approved amount 0", {{"bzrate", ""}, {"totalprice", "1000"}, {"authmoney", "0"}, {"bzmoney", ""}}, "bzrate",
         QStringLiteral("5"), "bzmoney", QStringLiteral("50")},
        {"received parts", {{"ssmoney1", ""}, {"ssmoney2", "30"}, {"ssmoney", ""}}, "ssmoney1", QStringLiteral("12.5"), "ssmoney",
         QStringLiteral("42.5")},
        {"one day", {{"MonthL", ""}, {"MonthN", ""}, {"ZDDays", ""}}, "MonthN", day(2024, 3, 1), "ZDDays", QStringLiteral("1")},
        {"end before begin", {{"BeginDate", ""}, {"EndDate", ""}, {"GCDays", ""}}, "BeginDate", day(2024, 3, 2), "GCDays",
         QStringLiteral("-1")},
        {"probation", {{"RZDate", ""}, {"SYEndDate", ""}}, "RZDate", day(2024, 11, 30), "SYEndDate", day(2025, 2, 28)},
        {"a man retires at sixty", {{"Birthday", ""}, {"Sex", "男"}, {"TXDate", ""}}, "Birthday", day(1970, 5, 1), "TXDate",
         day(2030, 5, 1)},
        {"a woman at fifty", {{"Birthday", ""}, {"Sex", "女"}, {"TXDate", ""}}, "Birthday", day(1970, 5, 1), "TXDate", day(2020, 5, 1)},
        {"no sex field", {{"Birthday", ""}, {"TXDate", ""}}, "Birthday", day(1970, 5, 1), "TXDate", day(2020, 5, 1)},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        Fields fields = c.fields;
        MapValues values(fields, kDates);
        // Both date fields of a span hold the typed day unless the case says otherwise.
        if (values.Has(QStringLiteral("MonthL")))
            values.put(QStringLiteral("MonthL"), day(2024, 3, 1));
        // The end is fixed at 1 March 2024, so the case that types a begin of 2 March has its end
        // one day earlier. put() is used so that no rule runs before the typed value arrives.
        if (values.Has(QStringLiteral("EndDate")))
            values.put(QStringLiteral("EndDate"), day(2024, 3, 1));
        values.SetText(QString::fromLatin1(c.typed), c.value);
        EXPECT_EQ(values.Text(QString::fromLatin1(c.target)), c.expected);
    }
}

TEST(RecordRulesFields, ARuleThatCannotCompleteStops)
{
    MapValues emptied({{"bzrate", "5"}, {"totalprice", "1000"}, {"bzmoney", "50"}}, kDates);
    // Clearing the rate throws instead of working out 0, and it does so before the amount is
    // written: the 50 stays. This differs from the years field above, where "abc" counts as 0.
    EXPECT_THROW(emptied.SetText(QStringLiteral("bzrate"), {}), VbError);
    EXPECT_EQ(emptied.Text(QStringLiteral("bzmoney")), QStringLiteral("50"));
    MapValues noDate({{"Birthday", ""}, {"TXDate", "x"}}, kDates);
    // Birthday is already empty, so SetText with an empty text would return without running the
    // rule; change() forces it.
    EXPECT_THROW(noDate.change(QStringLiteral("birthday")), VbError);
    EXPECT_EQ(noDate.Text(QStringLiteral("TXDate")), QStringLiteral("x"));
}

TEST(RecordRulesFields, LeavingAFieldChecksItsRange)
{
    struct Case {
        const char *value;
        // Both ends of the range are allowed. Empty text and text that is no number pass too, so
        // leaving a field unfilled is not refused.
        bool refused;
    } const cases[] = {{"100.5", true}, {"-1", true}, {"0", false}, {"100", false}, {"abc", false}, {"", false}};
    for (const Case &c : cases) {
        MapValues values({{"perexec", c.value}}, {});
        // The field is named in mixed case here and stored in lower case, so the rule has to
        // recognise it either way. An empty result means the value is accepted.
        const QString refusal = mdlRecords::FieldLeft(values, QStringLiteral("PerExec"));
        EXPECT_EQ(refusal, c.refused ? QStringLiteral("进度描述在0到100之间，请正确输入！") : QString()) << c.value;
    }
}

// The side being left decides which amount survives. With 20 and 30 entered, leaving the debit
// keeps 20 and clears the credit, and leaving the credit does the opposite.
TEST(RecordRulesFields, AnAmountOnOneSideClearsTheOther)
{
    struct Case {
        const char *left;
        const char *debit, *credit;
        const char *debitAfter, *creditAfter;
    } const cases[] = {
        {"debitmoney", "", "30", "", "30"},   // an empty side keeps the other
        {"debitmoney", "20", "30", "20", ""},
        {"creditmoney", "20", "30", "", "30"},
        {"creditmoney", "20", "", "20", ""},
    };
    for (const Case &c : cases) {
        MapValues values({{"DebitMoney", c.debit}, {"CreditMoney", c.credit}}, {});
        // Clearing the other side is done silently: no refusal text comes back.
        EXPECT_EQ(mdlRecords::FieldLeft(values, QString::fromLatin1(c.left)), QString());
        EXPECT_EQ(values.Text(QStringLiteral("debitmoney")), QString::fromLatin1(c.debitAfter)) << c.left << c.debit;
        EXPECT_EQ(values.Text(QStringLiteral("creditmoney")), QString::fromLatin1(c.creditAfter)) << c.left << c.credit;
    }
    MapValues plan({{"jfprice", "12"}, {"JFValue", "1"}}, {});
    // The last argument decides whether jfprice is carried over into JFValue. The call with false
    // has to come first, while JFValue still holds its 1.
    mdlRecords::FieldLeft(plan, QStringLiteral("jfprice"), false);
    EXPECT_EQ(plan.Text(QStringLiteral("JFValue")), QStringLiteral("1"));
    mdlRecords::FieldLeft(plan, QStringLiteral("jfprice"), true);
    EXPECT_EQ(plan.Text(QStringLiteral("JFValue")), QStringLiteral("12"));
}

TEST(RecordRulesFields, EnterFillsProductsAndSums)
{
    // One product feeds several targets: 3 times 2.5 puts 7.5 into all three fields, and Enter in
    // either factor's field is meant to reach them.
    MapValues goods({{"amount", "3"}, {"price", "2.5"}, {"sump", ""}, {"totalprice", ""}, {"OriginValue", ""}}, {});
    EXPECT_TRUE(mdlRecords::FieldEntered(goods, QStringLiteral("Amount")));
    for (const char *f : {"sump", "totalprice", "OriginValue"})
        EXPECT_EQ(goods.Text(QString::fromLatin1(f)), QStringLiteral("7.5")) << f;

    // The products are 2 x 10 = 20 and 1 x 5 = 5, and the total of 23 fits 20 + 5 - 3 + 1. The
    // factors of cqje2 are left out on purpose of the map, so the sum also has to work with fields
    // the record does not have.
    MapValues settle({{"bqamount", "2"}, {"bqprice", "10"}, {"cqamount1", "1"}, {"cqprice1", "5"}, {"sykk", "3"}, {"jcf", "1"},
                      {"bqsump", ""}, {"cqje1", ""}, {"cqje2", ""}, {"sumjs", ""}},
                     {});
    EXPECT_TRUE(mdlRecords::FieldEntered(settle, QStringLiteral("jcf")));
    EXPECT_EQ(settle.Text(QStringLiteral("bqsump")), QStringLiteral("20"));
    EXPECT_EQ(settle.Text(QStringLiteral("cqje1")), QStringLiteral("5"));
    EXPECT_EQ(settle.Text(QStringLiteral("sumjs")), QStringLiteral("23"));

    // The days left are 30 - 4 - 2 = 24.
    MapValues days({{"zddays", "30"}, {"dgdays", "4"}, {"wxdays", "2"}, {"cqdays", ""}}, {});
    EXPECT_TRUE(mdlRecords::FieldEntered(days, QStringLiteral("wxdays")));
    EXPECT_EQ(days.Text(QStringLiteral("cqdays")), QStringLiteral("24"));

    MapValues other({{"name", "x"}}, {});
    // The result depends on the field's name and not on its presence: "name" has no Enter rule,
    // while "customercode" is reported as handled although this map does not hold it.
    EXPECT_FALSE(mdlRecords::FieldEntered(other, QStringLiteral("name")));
    EXPECT_TRUE(mdlRecords::FieldEntered(other, QStringLiteral("customercode")));
}

// Two separate conditions are covered. In grid type 5010 with property type 6 the price is locked
// but the amount, money and reason cells stay open; with property type 0 the certificate and cost
// are locked until the record is inspected.
TEST(RecordRulesGrid, WhichDetailCellsMayBeEdited)
{
    struct Case {
        int gridType, propType;
        bool inspected;
        const char *key;
        bool editable;
    } const cases[] = {
        {6091, 6, false, "ZSCode", true}, {6091, 6, false, "Price", true}, {5010, 6, true, "Price", false},
        {5010, 6, true, "BJMoney", true}, {5010, 6, true, "AmountEx", true}, {5010, 6, true, "DelReason", true},
        {5010, 0, false, "ZSCode", false}, {5010, 0, false, "JYCost", false}, {5010, 0, true, "ZSCode", true},
        {5010, 0, false, "Name", true},
    };
    for (const Case &c : cases)
        EXPECT_EQ(mdlRecords::DetailCellEditable(c.gridType, c.propType, c.inspected, QString::fromLatin1(c.key)), c.editable)
            << c.gridType << " " << c.propType << " " << c.key;
}

// The limit itself is still allowed and only a larger quantity is refused, so each kind has a case
// at the limit and one above it.
TEST(RecordRulesGrid, QuantityLimitsOfAssetBillLines)
{
    struct Case {
        const char *kind;
        double entered;
        mdlRecords::LineAmounts line;
        QString refusal;
    };
    // Going by the messages, the four numbers of a line are the registered amount, the amount
    // already received, the amount already issued and the stock. A receipt may take 10 - 4 = 6, an
    // issue the stock of 3, and direct use 10 - 2 = 8. An empty kind has no limit, so 1000 passes.
    const std::vector<Case> cases = {
        {"入库", 6, {10, 4, 0, 0}, {}},
        {"入库", 6.5, {10, 4, 0, 0}, QStringLiteral("已入库4本次入库不能大于 (6)")},
        {"出库", 3, {10, 0, 0, 3}, {}},
        {"出库", 4, {10, 0, 0, 3}, QStringLiteral("库存只有3本次出库不能大于 (3)")},
        {"直接领用", 8, {10, 0, 2, 0}, {}},
        {"直接领用", 9, {10, 0, 2, 0}, QStringLiteral("资产登记是10已经出库 2,本次直接领用不能大于 (8)")},
        {"", 1000, {1, 1, 1, 0}, {}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(mdlRecords::AmountExRefusal(QString::fromUtf8(c.kind), c.entered, c.line), c.refusal) << c.kind << c.entered;
}

// The asset's kind picks the amount the limit starts from: the issued one for a receipt, 10 - 2 -
// 3 = 5, and the registered one for direct use, 12 - 2 - 3 = 7. The third kind has no limit.
TEST(RecordRulesGrid, DisposalLimitsOfAnAssetByItsOwnKind)
{
    struct Case {
        const char *kind;
        double entered;
        QString refusal;
    };
    // Issued 10, registered 12, disposed 2, accepted 3.
    const std::vector<Case> cases = {
        {"入库", 5, {}},
        {"入库", 5.5, QStringLiteral("该资产出库[10]已处置[2]已验收[3]本次处置数量不能大于 (5)")},
        {"直接领用", 7, {}},
        {"直接领用", 8, QStringLiteral("该资产登记[12]已处置[2]已验收[3]本次处置数量不能大于 (7)")},
        {"出库", 1000, {}},
    };
    for (const Case &c : cases) {
        mdlRecords::AssetDisposal asset;
        asset.Kind = QString::fromUtf8(c.kind);
        asset.AmountOut = 10;
        asset.AmountDJ = 12;
        asset.AmountCZ = 2;
        asset.AmountHB = 3;
        EXPECT_EQ(mdlRecords::DisposalRefusal(asset, c.entered), c.refusal) << c.kind << c.entered;
    }
}

TEST(RecordRulesGrid, DerivedCellsFollowTheBillKind)
{
    // Starts from 10 booked at a price of 2.5; the other cells are empty and have to be present
    // for the rule to fill them.
    const Fields row = {{"AmountEx", ""}, {"Amount", "10"}, {"Price", "2.5"}, {"AmountDiff", ""}, {"Amount1", ""},
                        {"Amount2", ""},  {"SumP1", ""},    {"SumP2", ""},    {"SumP", ""},       {"SumPrice", ""}};
    // The difference is AmountEx less Amount, whatever the kind. The grid type decides whether a
    // quantity goes to Amount1 (in), Amount2 (out), both or neither, and SumP2 is the outgoing
    // quantity times the price: a stock-take of 7 gives -3, 3 out and 3 x 2.5 = 7.5.
    struct Case {
        int gridType;
        const char *amountEx;
        const char *diff, *in, *out, *sumP2;
    } const cases[] = {
        {5036, "7", "-3", "0", "3", "7.5"}, // stock-take: a shortage goes out
        {5036, "12", "2", "2", "0", "0"},   // a surplus comes in
        {5036, "10", "0", "0", "0", "0"},
        {6038, "4", "-6", "4", "4", "10"},  // direct use: in and out
        {6027, "4", "-6", "0", "4", "10"},  // issue
        {6073, "4", "-6", "4", "0", "0"},   // receipt
        {9999, "4", "-6", "0", "0", "0"},   // no bill kind
    };
    for (const Case &c : cases) {
        MapValues values(row, {});
        values.SetText(QStringLiteral("AmountEx"), QString::fromLatin1(c.amountEx));
        mdlRecords::CalcEquipAmount(values, c.gridType);
        SCOPED_TRACE(testing::Message() << c.gridType << " " << c.amountEx);
        EXPECT_EQ(values.Text(QStringLiteral("AmountDiff")), QString::fromLatin1(c.diff));
        EXPECT_EQ(values.Text(QStringLiteral("Amount1")), QString::fromLatin1(c.in));
        EXPECT_EQ(values.Text(QStringLiteral("Amount2")), QString::fromLatin1(c.out));
        EXPECT_EQ(values.Text(QStringLiteral("SumP2")), QString::fromLatin1(c.sumP2));
        // SumP comes from the booked Amount and not from AmountEx, so it is 10 x 2.5 = 25 in every
        // case, even for a grid type without a bill kind.
        EXPECT_EQ(values.Text(QStringLiteral("SumP")), QStringLiteral("25"));
    }
    MapValues empty(row, {});
    // An empty AmountEx stops the calculation before SumP is written.
    EXPECT_THROW(mdlRecords::CalcEquipAmount(empty, 5036), VbError);
    EXPECT_EQ(empty.Text(QStringLiteral("SumP")), QString());
    MapValues noPrice({{"AmountEx", "1"}, {"Amount", "1"}, {"SumP", "9"}}, {});
    // Here the price field is missing altogether. The rule throws as well, and the 9 already in
    // SumP is kept.
    EXPECT_THROW(mdlRecords::CalcEquipAmount(noPrice, 5036), VbError);
    EXPECT_EQ(noPrice.Text(QStringLiteral("SumP")), QStringLiteral("9"));
}

// Types inside a range share one list, such as 2500 with list 2, while 4247 is its own list and
// 6001 uses 5011. The range borders 2000, 2999 and 5000 give 0, meaning that there is no list to
// pick from.
TEST(RecordRulesFields, TheOwnerButtonPicksByRecordType)
{
    const std::pair<int, int> cases[] = {{2500, 2},    {3500, 3}, {4247, 4247}, {6001, 5011}, {7500, 7},
                                         {2999, 0},    {5000, 0}, {2000, 0},    {1000, 0}};
    for (const auto &[type, list] : cases)
        EXPECT_EQ(mdlRecords::OwnerPickerList(type), list) << type;
}

// ---- on both engines ----

constexpr int kType = 99311;

// Runs the rules against real tables and dialogs. The globals they read are shared by the whole
// test program, so they are saved here and restored after each test.
class RecordRules : public RecordTest
{
protected:
    void SetUp() override
    {
        RecordTest::SetUp();
        // Returning from the base setup does not mean that it succeeded; after a failure or a skip
        // there may be no database to work with.
        if (IsSkipped() || HasFatalFailure())
            return;
        savedCheckList = gstrCheckList;
        savedAutoLog = glngAutoLog;
        savedAudit = gstrAuditCaption;
        savedUnAudit = gstrUnAuditCaption;
        // The captions become both the button's text and part of the messages, so they are fixed
        // here for the tests to compare against.
        gstrAuditCaption = QStringLiteral("审核");
        gstrUnAuditCaption = QStringLiteral("反审核");
        // Switches logging on, because the audit test counts the rows in Sys_Log.
        glngAutoLog = 1;
    }
    void TearDown() override
    {
        gstrCheckList = savedCheckList;
        glngAutoLog = savedAutoLog;
        gstrAuditCaption = savedAudit;
        gstrUnAuditCaption = savedUnAudit;
        RecordTest::TearDown();
    }

    // A record type with audit and execution on T_Aud, two stored rows.
    void auditType()
    {
        // An audit fills CheckFlag, AuthDate and AuthMan; an execution fills FlagE, FKDate and
        // ExecMan. Both groups are needed, since a table without its state columns is refused.
        exec(QStringLiteral("CREATE TABLE T_Aud (ID INTEGER NOT NULL PRIMARY KEY, Code VARCHAR(50), Name VARCHAR(50), "
                            "GroupID INTEGER DEFAULT 0, CheckFlag INTEGER DEFAULT 0, AuthDate TIMESTAMP, AuthMan VARCHAR(50), "
                            "FlagE INTEGER DEFAULT 0, FKDate TIMESTAMP, ExecMan VARCHAR(50))"));
        exec(QStringLiteral("INSERT INTO T_Aud (ID, Code, Name) VALUES (1, 'D1', '一'), (2, 'D2', '二')"));
        // ShowExec is set in the type's definition so that the dialog offers the execution button.
        defineType(kType, QStringLiteral("T_Aud"), {}, {QStringLiteral("Code:0"), QStringLiteral("Name:0")},
                   QStringLiteral("ShowExec"), QStringLiteral("1"));
        // Puts the type into the list of audited types, which then reads "1,99311,". The audit
        // button depends on it.
        gstrCheckList = QStringLiteral("1,%1,").arg(kType);
    }

    // Gives the messages shown after a remembered count. Comparing the whole list also catches an
    // extra message, which lastMessage() would miss.
    QStringList messagesSince(qsizetype before) const { return dialogs.messages().mid(before); }

    QString savedCheckList, savedAudit, savedUnAudit;
    int savedAutoLog = 0;
};

// Follows one record through audit, reversal, a conflicting audit and execution. The steps build
// on each other: each one starts from the state and the log count the previous one left.
TEST_P(RecordRules, AuditAndExecutionChangeTheRowOnlyFromItsStoredState)
{
    auditType();
    auto d = open(3, kType, QStringLiteral("T_Aud"), 1);
    QAction *audit = d->TopButton(QStringLiteral("Audit"));
    QAction *execute = d->TopButton(QStringLiteral("Exec"));
    ASSERT_TRUE(audit->isVisible() && execute->isVisible());
    EXPECT_EQ(d->lblFlag->text(), QStringLiteral("未审核"));

    qsizetype before = dialogs.messages().size();
    d->tbrTop_ButtonClick(QStringLiteral("Audit"));
    EXPECT_EQ(messagesSince(before), QStringList{QStringLiteral("单据审核成功！")});
    // Reads the row afresh from the database, so the check does not rely on what the dialog shows.
    auto row = gDbData->OpenRecordset(QStringLiteral("SELECT * FROM T_Aud WHERE ID = 1"));
    ASSERT_TRUE(row && row->MoveFirst());
    EXPECT_EQ(row->Number(QStringLiteral("CheckFlag")), 1);
    EXPECT_EQ(row->Text(QStringLiteral("AuthMan")), QStringLiteral("Admin"));
    EXPECT_EQ(vb::CDate(row->Text(QStringLiteral("AuthDate"))).date(), QDate::currentDate());
    EXPECT_EQ(d->lblFlag->text(), QStringLiteral("已审核"));
    EXPECT_EQ(audit->text(), QStringLiteral("反审核"));
    EXPECT_EQ(value(QStringLiteral("SELECT count(*) FROM Sys_Log WHERE BillCode = 'D1' AND Action = ?"),
                    {QStringLiteral("测试记录:审核")})
                  .toInt(),
              1);

    // The button now reverses.
    before = dialogs.messages().size();
    // The same button key is sent as before. The dialog chooses the direction from the state it
    // holds, which is audited by now.
    d->tbrTop_ButtonClick(QStringLiteral("Audit"));
    EXPECT_EQ(messagesSince(before), QStringList{QStringLiteral("单据反审核成功！")});
    EXPECT_EQ(value(QStringLiteral("SELECT CheckFlag FROM T_Aud WHERE ID = 1")).toInt(), 0);
    // Reversing clears the date to null and does not leave the old one behind a flag of 0.
    EXPECT_TRUE(value(QStringLiteral("SELECT AuthDate FROM T_Aud WHERE ID = 1")).isNull());
    EXPECT_EQ(audit->text(), QStringLiteral("审核"));

    // Another workstation audits meanwhile: refused, nothing written, the stored state shown.
    exec(QStringLiteral("UPDATE T_Aud SET CheckFlag = 1, AuthMan = '李四' WHERE ID = 1"));
    before = dialogs.messages().size();
    // The dialog still believes the record is unaudited, so this click asks for an audit and not a
    // reversal. The stored row decides, which is why the other user's name must survive.
    d->tbrTop_ButtonClick(QStringLiteral("Audit"));
    EXPECT_EQ(messagesSince(before), QStringList{QStringLiteral("已经审核不能再审核！")});
    EXPECT_EQ(value(QStringLiteral("SELECT AuthMan FROM T_Aud WHERE ID = 1")).toString(), QStringLiteral("李四"));
    // The refusal also brings the dialog up to date, so the next click would offer the reversal.
    EXPECT_EQ(d->lblFlag->text(), QStringLiteral("已审核"));
    EXPECT_EQ(audit->text(), QStringLiteral("反审核"));
    // Two rows remain from the audit and its reversal; the refused attempt logs nothing.
    EXPECT_EQ(value(QStringLiteral("SELECT count(*) FROM Sys_Log WHERE BillCode = 'D1'")).toInt(), 2);

    // Execution and its reversal; no log row.
    before = dialogs.messages().size();
    d->tbrTop_ButtonClick(QStringLiteral("Exec"));
    EXPECT_EQ(messagesSince(before), QStringList{QStringLiteral("单据执行成功！")});
    EXPECT_EQ(value(QStringLiteral("SELECT FlagE FROM T_Aud WHERE ID = 1")).toInt(), 1);
    EXPECT_EQ(value(QStringLiteral("SELECT ExecMan FROM T_Aud WHERE ID = 1")).toString(), QStringLiteral("Admin"));
    EXPECT_EQ(d->lblExec->text(), QStringLiteral("已执行"));
    EXPECT_EQ(execute->text(), QStringLiteral("反执行"));
    d->tbrTop_ButtonClick(QStringLiteral("Exec"));
    EXPECT_EQ(dialogs.lastMessage(), QStringLiteral("单据反执行成功！"));
    EXPECT_EQ(value(QStringLiteral("SELECT FlagE FROM T_Aud WHERE ID = 1")).toInt(), 0);
    EXPECT_TRUE(value(QStringLiteral("SELECT FKDate FROM T_Aud WHERE ID = 1")).isNull());
    // Still two: neither the execution nor its reversal has added a row.
    EXPECT_EQ(value(QStringLiteral("SELECT count(*) FROM Sys_Log WHERE BillCode = 'D1'")).toInt(), 2);
}

TEST_P(RecordRules, AuditRefusesUnsavedRecordsTablesWithoutStateAndTheRight)
{
    auditType();
    // Opened for a new record, which has no stored row whose state could change.
    auto adding = open(2, kType, QStringLiteral("T_Aud"));
    adding->tbrTop_ButtonClick(QStringLiteral("Audit"));
    EXPECT_EQ(dialogs.lastMessage(), QStringLiteral("还未保存不能审核！"));
    adding->tbrTop_ButtonClick(QStringLiteral("Exec"));
    EXPECT_EQ(dialogs.lastMessage(), QStringLiteral("还未保存不能执行！"));

    // The rule is called directly, as this table has no state columns. Kind is left at its default
    // for the first call, which is the audit, and set to execution for the second.
    mdlRecords::StateRequest r;
    r.Table = QStringLiteral("RS_Employee");
    r.ID = 1;
    r.User = QStringLiteral("Admin");
    EXPECT_EQ(mdlRecords::ChangeRecordState(data(), r).Message, QStringLiteral("不支持审核操作！"));
    r.Kind = mdlRecords::RecordState::Exec;
    EXPECT_EQ(mdlRecords::ChangeRecordState(data(), r).Message, QStringLiteral("不支持执行操作！"));

    sys(QStringLiteral("UPDATE DBTblList SET MsgID = 4400 WHERE ID = ?"), {kType});
    // The fifth position holds the audit right and the sixth the execution right, so this user may
    // execute but not audit.
    perm(4400, QStringLiteral("AAAA-A"));
    auto d = open(3, kType, QStringLiteral("T_Aud"), 2);
    d->tbrTop_ButtonClick(QStringLiteral("Audit"));
    EXPECT_TRUE(dialogs.lastMessage().contains(QStringLiteral("没有对该操作的权限")));
    EXPECT_EQ(value(QStringLiteral("SELECT CheckFlag FROM T_Aud WHERE ID = 2")).toInt(), 0);
    // The refused audit must not block the execution of the same record: the two rights are
    // checked separately.
    d->tbrTop_ButtonClick(QStringLiteral("Exec"));
    EXPECT_EQ(value(QStringLiteral("SELECT FlagE FROM T_Aud WHERE ID = 2")).toInt(), 1);
}

TEST_P(RecordRules, TheEmployeeDialogDerivesTheRetirementDate)
{
    struct Case {
        const char *sex;
        QString expected;
    } const cases[] = {{"男", day(2030, 5, 1)}, {"女", day(2020, 5, 1)}};
    for (const Case &c : cases) {
        // A new dialog for each case, so a date derived for the first person cannot satisfy the
        // second check.
        auto d = open(2, 2607, QStringLiteral("RS_Employee"));
        ASSERT_NE(d->Field(QStringLiteral("TXDate")), nullptr);
        d->SetFieldText(QStringLiteral("Name"), QStringLiteral("王五"));
        // The sex goes in before the birthday, because writing the birthday is what works out the
        // date and it reads the sex at that moment.
        d->SetFieldText(QStringLiteral("Sex"), QString::fromUtf8(c.sex));
        d->SetFieldText(QStringLiteral("Birthday"), day(1970, 5, 1));
        EXPECT_EQ(d->FieldText(QStringLiteral("TXDate")), c.expected) << c.sex;
    }
}

TEST_P(RecordRules, ProgressOutOfRangeKeepsTheFocus)
{
    exec(QStringLiteral("CREATE TABLE T_Prog (ID INTEGER NOT NULL PRIMARY KEY, Code VARCHAR(50), Name VARCHAR(50), "
                        "GroupID INTEGER DEFAULT 0, PerExec DOUBLE PRECISION)"));
    // Uses its own type number, so the definition does not collide with the one from auditType().
    defineType(kType + 1, QStringLiteral("T_Prog"), {}, {QStringLiteral("Name:0"), QStringLiteral("PerExec:0")});
    auto d = open(2, kType + 1, QStringLiteral("T_Prog"));
    ControlItem *progress = d->Field(QStringLiteral("PerExec"));
    ASSERT_TRUE(progress && progress->txtBox);
    for (const char *typed : {"100.5", "-1", "0", "100"}) {
        const qsizetype before = dialogs.messages().size();
        progress->txtBox->setText(QString::fromLatin1(typed));
        bool cancel = false;
        // Sends the signal directly instead of moving the focus, which would depend on the window
        // being active. The handler answers through `cancel`, and true keeps the user in the
        // field.
        emit d->Items()->Validate(progress, cancel);
        const bool refused = vb::Val(QString::fromLatin1(typed)) < 0 || vb::Val(QString::fromLatin1(typed)) > 100;
        EXPECT_EQ(cancel, refused) << typed;
        // An accepted value must stay silent as well, so the list of new messages is compared with
        // an empty one.
        EXPECT_EQ(dialogs.messages().mid(before),
                  refused ? QStringList{QStringLiteral("进度描述在0到100之间，请正确输入！")} : QStringList{})
            << typed;
    }
}

// Covers rules that depend on more than the control itself: the number of detail rows, a user
// right and the state chosen in a list. The three parts share one dialog and run in this order.
TEST_P(RecordRules, CheckBoxesAndListsApplyTheirRules)
{
    exec(QStringLiteral("CREATE TABLE T_Move (ID INTEGER NOT NULL PRIMARY KEY, Code VARCHAR(50), Name VARCHAR(50), "
                        "GroupID INTEGER DEFAULT 0, DBType INTEGER DEFAULT 0, CWFlag INTEGER DEFAULT 0, JYState VARCHAR(20))"));
    exec(QStringLiteral("CREATE TABLE T_MoveD (ID INTEGER NOT NULL PRIMARY KEY, PID INTEGER, ObjID INTEGER, "
                        "ZSCode VARCHAR(50), JYCost DOUBLE PRECISION)"));
    exec(QStringLiteral("INSERT INTO T_Move (ID, Code, Name, CWFlag) VALUES (1, 'M1', '调拨', 1)"));
    gridKind(99310, {"ID", "ObjID", "ZSCode", "JYCost"});
    // The number after a field's name picks its control: 3 gives the check boxes and 1 the combo
    // box that are fetched below.
    defineType(kType + 2, QStringLiteral("T_Move"), {},
               {QStringLiteral("Name:0"), QStringLiteral("DBType:3"), QStringLiteral("CWFlag:3"), QStringLiteral("JYState:1")},
               QStringLiteral("TableSub, TableSubView, GridTypeC"), QStringLiteral("'T_MoveD', '', 99310"));
    sys(QStringLiteral("UPDATE DBTblList SET MsgID = 4410 WHERE ID = ?"), {kType + 2});
    // Grants the first five rights and withholds the sixth, the execution right, for the write-off
    // check further down.
    perm(4410, QStringLiteral("AAAAA-"));
    auto d = open(3, kType + 2, QStringLiteral("T_Move"), 1);
    FlexGrid &g = *d->grdPage;

    // Two asset rows: no transfer between departments.
    g.SetRows(g.FixedRows() + 2);
    QCheckBox *dbtype = d->Field(QStringLiteral("DBType"))->chkBox;
    ASSERT_NE(dbtype, nullptr);
    // click() is used rather than setChecked() to act as the user does; the rule then has to take
    // the tick back itself.
    dbtype->click();
    EXPECT_EQ(dialogs.lastMessage(), QStringLiteral("多台设备不能做部门级之间调拨！"));
    EXPECT_FALSE(dbtype->isChecked());
    // With a single asset row left, the same click is accepted.
    g.SetRows(g.FixedRows() + 1);
    dbtype->click();
    EXPECT_TRUE(dbtype->isChecked());

    // A stored write-off is reversed only with the execution right.
    QCheckBox *cwflag = d->Field(QStringLiteral("CWFlag"))->chkBox;
    // The box has to start ticked from the stored CWFlag of 1, since the rule concerns taking a
    // write-off back.
    ASSERT_TRUE(cwflag && cwflag->isChecked());
    cwflag->click();
    EXPECT_TRUE(cwflag->isChecked());
    EXPECT_EQ(dialogs.lastMessage(), QStringLiteral("需要取得财务核销执行权限，才能反核销操作!"));
    // The right is granted while the dialog stays open, so the click must look it up anew instead
    // of using what was read on opening.
    perm(4410, QStringLiteral("AAAAAA"));
    cwflag->click();
    EXPECT_FALSE(cwflag->isChecked());

    // Under inspection the certificate and cost wait.
    QComboBox *state = d->Field(QStringLiteral("JYState"))->cmbBox;
    ASSERT_NE(state, nullptr);
    // Replaces whatever the list was filled with, so that index 0 means under inspection and index
    // 1 passed.
    state->clear();
    state->addItems({QStringLiteral("在检"), QStringLiteral("合格")});
    const int row = g.FixedRows();
    // Asks the dialog's handler whether a cell may be edited, without opening an editor. `cancel`
    // starts as false, so a cell nobody objects to counts as editable.
    auto editable = [&](const char *key) {
        bool cancel = false;
        emit g.BeforeEdit(row, g.ColIndex(QString::fromLatin1(key)), cancel);
        return !cancel;
    };
    state->setCurrentIndex(0);
    EXPECT_FALSE(editable("ZSCode"));
    EXPECT_FALSE(editable("JYCost"));
    // Only the cells that wait for the inspection are locked, not the whole row.
    EXPECT_TRUE(editable("ObjID"));
    state->setCurrentIndex(1);
    EXPECT_TRUE(editable("ZSCode"));
    EXPECT_TRUE(editable("JYCost"));
}

TEST_P(RecordRules, AssetLineQuantitiesAreCheckedAndDerivedInTheGrid)
{
    exec(QStringLiteral("CREATE TABLE T_In (ID INTEGER NOT NULL PRIMARY KEY, Code VARCHAR(50), Name VARCHAR(50), "
                        "GroupID INTEGER DEFAULT 0, ZCIOType VARCHAR(20))"));
    exec(QStringLiteral("CREATE TABLE T_InD (ID INTEGER NOT NULL PRIMARY KEY, PID INTEGER, ObjID INTEGER, "
                        "Amount DOUBLE PRECISION, AmountIn DOUBLE PRECISION, AmountEx DOUBLE PRECISION, "
                        "Price DOUBLE PRECISION, Amount1 DOUBLE PRECISION, SumP1 DOUBLE PRECISION)"));
    gridKind(99320, {"ID", "ObjID", "Amount", "AmountIn", "AmountEx", "Price", "Amount1", "SumP1"});
    // The type number matters: 6073 is a receipt, so the quantity goes into Amount1 and its value
    // into SumP1.
    defineType(6073, QStringLiteral("T_In"), {}, {QStringLiteral("Name:0"), QStringLiteral("ZCIOType:0")},
               QStringLiteral("TableSub, TableSubView, GridTypeC"), QStringLiteral("'T_InD', '', 99320"));
    auto d = open(2, 6073, QStringLiteral("T_In"));
    // The limit is chosen by this field of the bill's head and not by the type number, so it has
    // to be set before a quantity is entered.
    d->SetFieldText(QStringLiteral("ZCIOType"), QStringLiteral("入库"));
    FlexGrid &g = *d->grdPage;
    g.SetRows(g.FixedRows() + 1);
    const int row = g.FixedRows();
    // With 10 registered and 4 received, 6 may still come in.
    g.SetTextMatrix(row, g.ColIndex(u"Amount"), QStringLiteral("10"));
    g.SetTextMatrix(row, g.ColIndex(u"AmountIn"), QStringLiteral("4"));
    g.SetTextMatrix(row, g.ColIndex(u"Price"), QStringLiteral("3"));
    const int col = g.ColIndex(u"AmountEx");
    // The model counts its rows without the fixed ones, so they are taken off the grid's row
    // number; the column is used as it is.
    const QModelIndex cell = g.Model().index(row - g.FixedRows(), col);
    // Writing through the model takes the same way as a finished cell edit and so meets the
    // quantity check. The cells above are only prepared with SetTextMatrix.
    g.Model().setData(cell, QStringLiteral("6.5"));
    EXPECT_EQ(dialogs.lastMessage(), QStringLiteral("已入库4本次入库不能大于 (6)"));
    EXPECT_NE(g.TextMatrix(row, col), QStringLiteral("6.5"));
    // Exactly the remaining quantity is accepted, and the derived cells follow at once: Amount1 is
    // 6 and SumP1 is 6 x 3 = 18.
    g.Model().setData(cell, QStringLiteral("6"));
    EXPECT_EQ(g.TextMatrix(row, col), QStringLiteral("6"));
    EXPECT_EQ(g.TextMatrix(row, g.ColIndex(u"Amount1")), QStringLiteral("6"));
    EXPECT_EQ(g.TextMatrix(row, g.ColIndex(u"SumP1")), QStringLiteral("18"));
}

// Applies asset bills straight to the EquipMent table. Two assets with the same keeper but
// different use states show which changes reach every asset on a bill and which depend on its
// state.
class RecordRulesEquipment : public RecordRules
{
protected:
    void SetUp() override
    {
        RecordRules::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        // Asset 1 is sound and asset 2 under repair; the scrapping rule treats these two states
        // differently.
        exec(QStringLiteral("INSERT INTO EquipMent (ID, Code, Name, UseState, BGMan, UseDepartMent, GroupID) VALUES "
                            "(1, 'E1', '车床', '完好', '甲', '一车间', 1), (2, 'E2', '铣床', '维修', '甲', '一车间', 1)"));
    }
    // Builds a bill that names both assets. Field names are stored in lower case, and a test that
    // changes a field later has to use the lower-case key, or it would add a second entry.
    mdlRecords::EquipmentBill bill(int type, std::initializer_list<std::pair<const char *, QString>> fields)
    {
        mdlRecords::EquipmentBill b;
        b.GridType = type;
        for (const auto &[name, text] : fields)
            b.Fields.insert(QString::fromLatin1(name).toLower(), text);
        // The values in each detail row stand in the order of these keys, so a new key needs a
        // value in both rows.
        b.DetailKeys = {QStringLiteral("ObjID"), QStringLiteral("Code"), QStringLiteral("UseState"), QStringLiteral("DelReason")};
        b.DetailRows = {{QStringLiteral("1"), QStringLiteral("E1"), QStringLiteral("完好"), QStringLiteral("老化")},
                        {QStringLiteral("2"), QStringLiteral("E2"), QStringLiteral("维修"), QStringLiteral("损坏")}};
        return b;
    }
    // Reads a column as text, with numbers coming back as digits: a group of 7 compares as "7".
    QString asset(int id, const char *column)
    {
        return value(QStringLiteral("SELECT %1 FROM EquipMent WHERE ID = ?").arg(QString::fromLatin1(column)), {id}).toString();
    }
    // Reports the rule's own error text when it fails, so that a broken statement can be read from
    // the test output.
    bool apply(const mdlRecords::EquipmentBill &b)
    {
        QString error;
        const bool ok = mdlRecords::ApplyEquipmentRules(data(), b, error);
        EXPECT_TRUE(ok) << error.toStdString();
        return ok;
    }
};

TEST_P(RecordRulesEquipment, ATransferWritesTheKeeperOnlyWhenCompleted)
{
    auto open = bill(6053, {{"DBState", QStringLiteral("调拨中")}, {"NewBGMan", QStringLiteral("乙")},
                            {"NewDepartMent", QStringLiteral("二车间")}});
    // The new group comes with the data of the picked list entry and not from a field of the bill,
    // hence the separate map.
    open.ListData.insert(QStringLiteral("groupid"), 7);
    apply(open);
    // A transfer still under way marks the asset with its state, but the keeper and group remain
    // the old ones.
    EXPECT_EQ(asset(1, "DBState"), QStringLiteral("调拨中"));
    EXPECT_EQ(asset(1, "BGMan"), QStringLiteral("甲"));
    EXPECT_EQ(asset(1, "GroupID"), QStringLiteral("1"));

    auto done = open;
    // Replaces the state and keeps everything else, so completion alone accounts for the changes
    // checked next.
    done.Fields.insert(QStringLiteral("dbstate"), QStringLiteral("已完成"));
    apply(done);
    for (int id : {1, 2}) {
        EXPECT_EQ(asset(id, "BGMan"), QStringLiteral("乙"));
        EXPECT_EQ(asset(id, "UseDepartMent"), QStringLiteral("二车间"));
        EXPECT_EQ(asset(id, "GroupID"), QStringLiteral("7"));
        EXPECT_EQ(asset(id, "DBState"), QStringLiteral("已完成"));
    }
}

TEST_P(RecordRulesEquipment, ScrappingMarksOrRemovesTheAssets)
{
    // Kept: a sound asset awaits scrapping, the other keeps its state.
    apply(bill(6074, {{"DelFlag", QStringLiteral("0")}}));
    // Only the sound asset changes its use state, while the reason is written to the one under
    // repair too.
    EXPECT_EQ(asset(1, "UseState"), QStringLiteral("待报废"));
    EXPECT_EQ(asset(2, "UseState"), QStringLiteral("维修"));
    EXPECT_EQ(asset(2, "DelReason"), QStringLiteral("损坏"));
    EXPECT_FALSE(value(QStringLiteral("SELECT DelDate FROM EquipMent WHERE ID = 1")).isNull());
    EXPECT_EQ(count(QStringLiteral("EquipMent")), 2);

    // Removal the user declined: nothing.
    auto removing = bill(6074, {{"DelFlag", QStringLiteral("1")}});
    // DelFlag 1 on this bill type asks for removal. RemoveScrapped, the user's consent, is still
    // unset, so applying the bill must leave both assets in place.
    EXPECT_TRUE(mdlRecords::RemovesScrappedAssets(6074, removing.Fields));
    apply(removing);
    EXPECT_EQ(count(QStringLiteral("EquipMent")), 2);

    removing.RemoveScrapped = true;
    // With consent given, the assets are copied to Equip_BF and deleted from EquipMent.
    apply(removing);
    apply(removing); // saved again: no second copy
    EXPECT_EQ(count(QStringLiteral("EquipMent")), 0);
    // Each copy keeps the asset's own ID and repeats it in ObjID. A count of two shows that the
    // second application added nothing.
    EXPECT_EQ(value(QStringLiteral("SELECT count(*) FROM Equip_BF WHERE ID = ObjID")).toInt(), 2);
    EXPECT_EQ(value(QStringLiteral("SELECT Name FROM Equip_BF WHERE ObjID = 1")).toString(), QStringLiteral("车床"));
    // One log row for each removed asset, and again none from the second application.
    EXPECT_EQ(value(QStringLiteral("SELECT count(*) FROM Sys_Log WHERE Operation = '报废设备' AND Action = '报废'")).toInt(), 2);
}

// Saves a scrapping bill through the dialog, once with the removal declined and once with a
// statement that fails, to show what each leaves behind.
TEST_P(RecordRulesEquipment, TheScrappingQuestionComesBeforeAndAFailureUndoesTheWholeSave)
{
    exec(QStringLiteral("CREATE TABLE T_BF (ID INTEGER NOT NULL PRIMARY KEY, Code VARCHAR(50), Name VARCHAR(50), "
                        "GroupID INTEGER DEFAULT 0, DelFlag INTEGER DEFAULT 0)"));
    exec(QStringLiteral("CREATE TABLE T_BFD (ID INTEGER NOT NULL PRIMARY KEY, PID INTEGER, ObjID INTEGER, Code VARCHAR(50), "
                        "UseState VARCHAR(20), DelReason VARCHAR(50))"));
    gridKind(99330, {"ID", "ObjID", "Code", "UseState", "DelReason"});
    defineType(6074, QStringLiteral("T_BF"), {}, {QStringLiteral("Name:0"), QStringLiteral("DelFlag:3")},
               QStringLiteral("TableSub, TableSubView, GridTypeC"), QStringLiteral("'T_BFD', '', 99330"));
    // Fills a bill that asks for the removal of asset 1. Both dialogs use it, so they differ only
    // in the answer given and in whether the database refuses.
    auto fill = [](dlgInputEx &d) {
        d.SetFieldText(QStringLiteral("Name"), QStringLiteral("报废单"));
        d.Field(QStringLiteral("DelFlag"))->chkBox->setChecked(true);
        FlexGrid &g = *d.grdPage;
        g.SetRows(g.FixedRows() + 1);
        const int row = g.FixedRows();
        g.SetTextMatrix(row, g.ColIndex(u"ObjID"), QStringLiteral("1"));
        g.SetTextMatrix(row, g.ColIndex(u"Code"), QStringLiteral("E1"));
        g.SetTextMatrix(row, g.ColIndex(u"UseState"), QStringLiteral("完好"));
    };
    const QString question = mdlRecords::ScrapRemovalQuestion();

    auto cancelled = open(2, 6074, QStringLiteral("T_BF"));
    fill(*cancelled);
    // The answer has to be queued before saving, because the question is asked inside ProcSave.
    dialogs.answerMessage(ui::vbCancel);
    // Cancel declines the removal and not the save: the bill is stored, and the asset is neither
    // removed nor marked as awaiting scrapping.
    EXPECT_TRUE(cancelled->ProcSave(true));
    EXPECT_TRUE(dialogs.messages().contains(question));
    EXPECT_EQ(count(QStringLiteral("T_BF")), 1);
    EXPECT_EQ(asset(1, "UseState"), QStringLiteral("完好"));

    // A refusing statement in the rules: neither the bill nor the assets change.
    refuse(QStringLiteral("bf_refuse"), QStringLiteral("INSERT"), QStringLiteral("Equip_BF"));
    auto refused = open(2, 6074, QStringLiteral("T_BF"));
    fill(*refused);
    dialogs.answerMessage(ui::vbOK);
    EXPECT_FALSE(refused->ProcSave(true));
    // The one bill is the one stored by the first half. The second must have been rolled back
    // together with its asset changes.
    EXPECT_EQ(count(QStringLiteral("T_BF")), 1);
    EXPECT_EQ(count(QStringLiteral("EquipMent")), 2);
    EXPECT_EQ(asset(1, "UseState"), QStringLiteral("完好"));
}

TEST_P(RecordRules, RemarkBoxesTakeNoPasteWithoutTheEditRight)
{
    auditType();
    sys(QStringLiteral("UPDATE DBTblList SET MsgID = 4420 WHERE ID = ?"), {kType});
    QGuiApplication::clipboard()->setText(QStringLiteral("贴入"));
    struct Case {
        // The third position is the edit right; the first two cases lack it and the last has it.
        const char *perm;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        bool pasted;
    } const cases[] = {
        {"AA-A", Qt::Key_V, Qt::ControlModifier, false},
        {"AA-A", Qt::Key_Insert, Qt::ShiftModifier, false},
        {"AAAA", Qt::Key_V, Qt::ControlModifier, true},
    };
    for (const Case &c : cases) {
        // The right is set before the dialog is opened, so each case starts with a box that knows
        // only its own rights.
        perm(4420, QString::fromLatin1(c.perm));
        auto d = open(3, kType, QStringLiteral("T_Aud"), 1);
        QPlainTextEdit *box = d->txtRemark[0];
        box->setPlainText(QStringLiteral("原文"));
        // Puts the cursor behind the old text, so an accepted paste gives the old text followed by
        // the new one and does not land in front of it.
        box->moveCursor(QTextCursor::End);
        QKeyEvent press(QEvent::KeyPress, c.key, c.modifiers);
        // Delivers the key straight to the box and returns after it has been handled, so the
        // window needs no focus and the text can be read right away.
        QCoreApplication::sendEvent(box, &press);
        EXPECT_EQ(box->toPlainText(), c.pasted ? QStringLiteral("原文贴入") : QStringLiteral("原文")) << c.perm << " " << c.key;
    }
    perm(4420, QStringLiteral("AA-A"));
    auto d = open(3, kType, QStringLiteral("T_Aud"), 1);
    const QList<QAction *> items = d->RemarkGuard()->EditMenu()->actions();
    ASSERT_EQ(items.size(), 3);
    EXPECT_EQ(items.at(1)->text(), QStringLiteral("复制"));
    // Without the edit right the menu offers copying alone; the entries on either side of it are
    // hidden.
    EXPECT_FALSE(items.at(0)->isVisible() || items.at(2)->isVisible());
    // Even the visible copy entry answers with the refusal when the edit right is missing.
    items.at(1)->trigger();
    EXPECT_EQ(dialogs.lastMessage(), QStringLiteral("您没有该操作的权限，请联系管理员授予相应修改的权限！"));
}

INSTANTIATE_ENGINES(RecordRules);
// The derived fixture needs a line of its own, as the instances of RecordRules do not carry over
// to it.
INSTANTIATE_ENGINES(RecordRulesEquipment);

} // namespace
