// Condition fields of the advanced search: their places, and the bound condition they give.
#include "grid/grid_fixture.h"

#include "fields/control_item.h"
#include "fields/control_items.h"
#include "fields/query_conditions.h"

#include <QComboBox>
#include <QDateTimeEdit>
#include <QLineEdit>

namespace {

class QueryConditions : public GridTest
{
protected:
    void SetUp() override
    {
        GridTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        exec(QStringLiteral("INSERT INTO DBTblList (ID, GridType, Name, lblWidth, ColWidth, RowHeight, SpaceColWidth,"
                            " SpaceRowHeight) VALUES (9001, 9001, '条件', 1000, 2000, 300, 100, 60)"));
        form = std::make_unique<QWidget>();
        frame = new QWidget(form.get());
    }
    void TearDown() override
    {
        items.reset();
        form.reset();
        GridTest::TearDown();
    }
    void exec(const QString &sql, const QVariantList &params = {})
    {
        ASSERT_TRUE(db().Execute(sql, params)) << sql.toStdString() << ": " << db().LastError().toStdString();
    }
    void condition(int order, const QString &key, int dataType)
    {
        exec(QStringLiteral("INSERT INTO GridDisp (GridType, OrderNo, Key, Caption, DataType, SQLFlag) VALUES (9001, ?, ?, ?, ?, 1)"),
             {order, key, key + QStringLiteral("名"), dataType});
    }
    void build(int layout = 2)
    {
        items = std::make_unique<ControlItems>();
        mdlControl::InitDynamicControlSql(items.get(), form.get(), frame, 9001, layout);
    }
    QRect at(const QString &code, bool label = false) const
    {
        ControlItem *item = label ? items->GetLableItem(code) : items->GetItem(code);
        return item ? item->TwipsRect : QRect();
    }
    template<class W> W *ctrl(const QString &code) const { return qobject_cast<W *>(items->GetItemCtrl(code)); }

    std::unique_ptr<QWidget> form;
    QWidget *frame = nullptr;
    std::unique_ptr<ControlItems> items;
};

TEST_P(QueryConditions, TwoPerRowLayout)
{
    condition(1, QStringLiteral("Name"), 8);
    condition(2, QStringLiteral("Amount"), 5);
    condition(3, QStringLiteral("GroupID"), 8);
    condition(4, QStringLiteral("Other"), 8);
    exec(QStringLiteral("INSERT INTO GridDisp (GridType, OrderNo, Key, DataType, SQLFlag) VALUES (9001, 5, 'NotAsked', 8, 0)"));
    build();
    EXPECT_EQ(at(QStringLiteral("Name")), QRect(1020, 120, 2100, 300));
    EXPECT_EQ(at(QStringLiteral("Name"), true).topLeft(), QPoint(120, 170));
    EXPECT_EQ(at(QStringLiteral("Amountstart")).topLeft(), QPoint(1020, 480));
    EXPECT_EQ(at(QStringLiteral("Amountend"), true).topLeft(), QPoint(3220, 480));
    EXPECT_EQ(at(QStringLiteral("Amountend")).topLeft(), QPoint(4120, 480));
    EXPECT_EQ(at(QStringLiteral("GroupID")).topLeft(), QPoint(1020, 840));
    EXPECT_EQ(at(QStringLiteral("Other")).topLeft(), QPoint(4120, 840));
    EXPECT_FALSE(items->IsExist(QStringLiteral("NotAsked")));
    EXPECT_EQ(ctrl<QComboBox>(QStringLiteral("Name"))->itemText(0), QStringLiteral("所有"));
}

TEST_P(QueryConditions, OnePerRowLayout)
{
    condition(1, QStringLiteral("Name"), 8);
    condition(2, QStringLiteral("BillDate"), 7);
    condition(3, QStringLiteral("Amount"), 5);
    build(1);
    // rows at 180, 540 (and the date's second row at 900), 1260
    EXPECT_EQ(at(QStringLiteral("Name")).topLeft(), QPoint(1020, 180));
    EXPECT_EQ(at(QStringLiteral("BillDate")).topLeft(), QPoint(1020, 540));
    EXPECT_EQ(at(QStringLiteral("BillDatestart")).topLeft(), QPoint(2320, 540));
    EXPECT_EQ(at(QStringLiteral("BillDateend")).topLeft(), QPoint(1020, 900));
    EXPECT_EQ(at(QStringLiteral("Amountstart")), QRect(1020, 1260, 1050, 300));
    EXPECT_EQ(at(QStringLiteral("Amountend")).left(), 2370);
}

TEST_P(QueryConditions, OnlyWhatWasEnteredBecomesABoundCondition)
{
    condition(1, QStringLiteral("Name"), 8);
    condition(2, QStringLiteral("Amount"), 5);
    condition(3, QStringLiteral("GroupID"), 8);
    condition(4, QStringLiteral("BillDate"), 7);
    build();
    exec(QStringLiteral("CREATE TABLE T_Cond (ID INTEGER NOT NULL PRIMARY KEY, Name VARCHAR(40), Amount NUMERIC(18,4),"
                        " GroupID INTEGER, BillDate TIMESTAMP)"));
    auto rs = db().OpenRecordset(QStringLiteral("SELECT * FROM T_Cond"));
    ASSERT_TRUE(rs);

    // nothing entered: no condition, neither ">= 0" nor a date range
    EXPECT_TRUE(mdlControl::GetSqlByCtrlItems(*items, rs.get(), 0).IsEmpty());

    ctrl<QLineEdit>(QStringLiteral("Amountend"))->setText(QStringLiteral("500"));
    SqlCondition c = mdlControl::GetSqlByCtrlItems(*items, rs.get(), 0);
    EXPECT_EQ(c.Text, QStringLiteral(" and Amount <= ?"));
    EXPECT_EQ(c.Values, QVariantList{500.0});

    ctrl<QLineEdit>(QStringLiteral("Amountend"))->clear();
    auto *group = ctrl<QComboBox>(QStringLiteral("GroupID"));
    group->addItem(QStringLiteral("饮料"), 7);
    group->setCurrentIndex(group->count() - 1);
    ctrl<QDateTimeEdit>(QStringLiteral("BillDatestart"))->setDate(QDate(2026, 3, 1));
    c = mdlControl::GetSqlByCtrlItems(*items, rs.get(), 0);
    EXPECT_EQ(c.Text, QStringLiteral(" and GroupID = ? and BillDate >= ?"));
    EXPECT_EQ(c.Values, (QVariantList{7LL, QStringLiteral("2026-03-01")}));
    group->setCurrentIndex(0); // "所有"
    ctrl<QDateTimeEdit>(QStringLiteral("BillDatestart"))->setDate(QDate(1900, 1, 1));
    EXPECT_TRUE(mdlControl::GetSqlByCtrlItems(*items, rs.get(), 0).IsEmpty());
}

TEST_P(QueryConditions, TextsMatchLiterallyOnBothEngines)
{
    condition(1, QStringLiteral("Name"), 8);
    build();
    exec(QStringLiteral("CREATE TABLE T_Cond (ID INTEGER NOT NULL PRIMARY KEY, Name VARCHAR(40))"));
    const QStringList names{QStringLiteral("x5%_'\\y"), QStringLiteral("5x_'\\"), QStringLiteral("5%x'\\"),
                            QStringLiteral("5%_'\\")};
    for (int i = 0; i < names.size(); ++i)
        exec(QStringLiteral("INSERT INTO T_Cond (ID, Name) VALUES (?, ?)"), {i + 1, names.at(i)});
    auto rs = db().OpenRecordset(QStringLiteral("SELECT * FROM T_Cond"));
    ctrl<QComboBox>(QStringLiteral("Name"))->setEditText(QStringLiteral("5%_'\\"));

    struct Case
    {
        int partial;
        QStringList found;
    };
    for (const Case &c : {Case{1, {names.at(0), names.at(3)}}, Case{0, {names.at(3)}}}) {
        const SqlCondition cond = mdlControl::GetSqlByCtrlItems(*items, rs.get(), c.partial);
        auto hits = db().OpenRecordset(QStringLiteral("SELECT Name FROM T_Cond WHERE 1=1") + cond.Text + QStringLiteral(" ORDER BY ID"),
                                       cond.Values);
        ASSERT_TRUE(hits) << db().LastError().toStdString();
        QStringList found;
        for (; !hits->IsEOF(); hits->MoveNext())
            found << hits->Text(QStringLiteral("Name"));
        EXPECT_EQ(found, c.found) << c.partial;
    }
}

INSTANTIATE_ENGINES(QueryConditions);

} // namespace
