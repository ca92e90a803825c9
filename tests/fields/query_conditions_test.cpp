// Condition fields of the advanced search: their places, and the bound condition they give.
#include "grid/grid_fixture.h"

#include "fields/control_item.h"
#include "fields/dlg_adv_sql.h"
#include "platform/sys/clock.h"
#include "fields/control_items.h"
#include "fields/query_conditions.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QFocusEvent>
#include <QDateTimeEdit>
#include <QLabel>
#include <QLineEdit>

namespace {

// Checks how a search's condition rows become placed controls, and how what is entered there
// becomes SQL text with placeholders plus a matching list of values. SetUp adds the layout row for
// kind 9001 and an empty form. A test inserts its GridDisp rows with condition() and only then
// calls build(), because the controls are made from the rows present at that moment. After that
// at() reads places in twips and ctrl() hands out the widget to fill in. Two tests go round
// build(): one lays out the seeded kinds itself, the other opens the whole search dialog.
class QueryConditions : public GridTest
{
protected:
    void SetUp() override
    {
        // The base may skip the test or fail fatally, and either only returns from its own SetUp.
        // Without the check after it, the insert would run against a database that may not be
        // there.
        GridTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        // These widths give the numbers expected below. A column is 1000 + 2000 + 100 = 3100 wide,
        // so the second starts at 120 + 3100 = 3220, and a row step is 300 + 60 = 360.
        exec(QStringLiteral("INSERT INTO DBTblList (ID, GridType, Name, lblWidth, ColWidth, RowHeight, SpaceColWidth,"
                            " SpaceRowHeight) VALUES (9001, 9001, '条件', 1000, 2000, 300, 100, 60)"));
        // The form owns the frame as its Qt parent, so frame is a plain pointer that dies with
        // form.
        form = std::make_unique<QWidget>();
        frame = new QWidget(form.get());
    }
    void TearDown() override
    {
        // This also runs after a skipped SetUp; resetting an empty pointer does nothing.
        items.reset();
        form.reset();
        GridTest::TearDown();
    }
    void exec(const QString &sql, const QVariantList &params = {})
    {
        // ASSERT_TRUE returns from exec() alone. The calling test is marked as failed but goes on
        // with its next statement.
        ASSERT_TRUE(db().Execute(sql, params)) << sql.toStdString() << ": " << db().LastError().toStdString();
    }
    // SQLFlag 1 makes the row a condition. The key is also the code by which at() and ctrl() find
    // the control, and the caption is the key with one character added.
    void condition(int order, const QString &key, int dataType)
    {
        exec(QStringLiteral("INSERT INTO GridDisp (GridType, OrderNo, Key, Caption, DataType, SQLFlag) VALUES (9001, ?, ?, ?, ?, 1)"),
             {order, key, key + QStringLiteral("名"), dataType});
    }
    // Layout 2 puts two conditions in a row, layout 1 only one. The items are new on each call but
    // the frame is the one from SetUp, so a test calls this once.
    void build(int layout = 2)
    {
        items = std::make_unique<ControlItems>();
        mdlControl::InitDynamicControlSql(items.get(), form.get(), frame, 9001, layout);
    }
    // An unknown code gives a null rectangle, so a missing control shows up as a wrong place
    // instead of a crash.
    QRect at(const QString &code, bool label = false) const
    {
        ControlItem *item = label ? items->GetLableItem(code) : items->GetItem(code);
        return item ? item->TwipsRect : QRect();
    }
    // The cast gives null when the control is of another class, and callers use the result
    // unchecked, so W has to fit the data type of the condition.
    template<class W> W *ctrl(const QString &code) const { return qobject_cast<W *>(items->GetItemCtrl(code)); }

    std::unique_ptr<QWidget> form;
    QWidget *frame = nullptr;
    std::unique_ptr<ControlItems> items;
};

TEST_P(QueryConditions, TwoPerRowLayout)
{
    // The data type decides the controls: 8 gives one combo box, 5 a pair of boxes under key +
    // "start" and key + "end", and 7 a period chooser under the bare key plus two such date boxes.
    condition(1, QStringLiteral("Name"), 8);
    condition(2, QStringLiteral("Amount"), 5);
    condition(3, QStringLiteral("GroupID"), 8);
    condition(4, QStringLiteral("Other"), 8);
    condition(5, QStringLiteral("BillDate"), 7);
    exec(QStringLiteral("INSERT INTO GridDisp (GridType, OrderNo, Key, DataType, SQLFlag) VALUES (9001, 6, 'NotAsked', 8, 0)"));
    build();
    // columns at 120 and 3220, each a 1000 caption and a 2000 box
    EXPECT_EQ(at(QStringLiteral("Name")), QRect(1120, 120, 2000, 300));
    // The caption sits 50 below the top of its box (120 + 50 = 170) and is 60 narrower than the
    // 1000 caption width.
    EXPECT_EQ(at(QStringLiteral("Name"), true), QRect(120, 170, 940, 300));
    // The second row starts at 120 + 360 = 480. A number range uses both columns, from in the
    // first and to in the second, so GroupID begins a new row.
    EXPECT_EQ(at(QStringLiteral("Amountstart")), QRect(1120, 480, 2000, 300));
    EXPECT_EQ(at(QStringLiteral("Amountend"), true).topLeft(), QPoint(3220, 530));
    EXPECT_EQ(at(QStringLiteral("Amountend")), QRect(4220, 480, 2000, 300));
    // a caption wider than the kind's caption width pushes its box right; the box still ends
    // where the column ends
    EXPECT_EQ(at(QStringLiteral("GroupID")).top(), 840);
    EXPECT_GT(at(QStringLiteral("GroupID")).left(), at(QStringLiteral("GroupID"), true).right());
    // QRect::right() is left + width - 1, hence the + 1. The column ends at 120 + 1000 + 2000 =
    // 3120.
    EXPECT_EQ(at(QStringLiteral("GroupID")).right() + 1, 3120);
    EXPECT_EQ(at(QStringLiteral("Other")).topLeft(), QPoint(4220, 840));
    // a date range: chooser, from-date, "至" and to-date fill the row up to the second box's end
    EXPECT_EQ(at(QStringLiteral("BillDate")).topLeft(), QPoint(1120, 1200));
    EXPECT_EQ(at(QStringLiteral("BillDatestart")).left(), 2420);
    // The row ends at 4220 + 2000 = 6220. Both date boxes must be equally wide, so one twip of
    // difference is allowed at the end.
    EXPECT_NEAR(at(QStringLiteral("BillDateend")).right() + 1, 6220, 1);
    EXPECT_EQ(at(QStringLiteral("BillDatestart")).width(), at(QStringLiteral("BillDateend")).width());
    EXPECT_FALSE(items->IsExist(QStringLiteral("NotAsked")));
    // The first entry, "所有", stands for no restriction; choosing it again later removes the
    // condition.
    EXPECT_EQ(ctrl<QComboBox>(QStringLiteral("Name"))->itemText(0), QStringLiteral("所有"));
}

// Here rows start at 180 and keep the step of 360. The date takes two rows, so the third condition
// lands in the fourth: 180 + 3 * 360 = 1260.
TEST_P(QueryConditions, OnePerRowLayout)
{
    condition(1, QStringLiteral("Name"), 8);
    condition(2, QStringLiteral("BillDate"), 7);
    condition(3, QStringLiteral("Amount"), 5);
    build(1);
    // rows at 180, 540 (and the date's second row at 900), 1260
    EXPECT_EQ(at(QStringLiteral("Name")).topLeft(), QPoint(1120, 180));
    EXPECT_EQ(at(QStringLiteral("BillDate")).topLeft(), QPoint(1120, 540));
    EXPECT_EQ(at(QStringLiteral("BillDatestart")).topLeft(), QPoint(2420, 540));
    EXPECT_EQ(at(QStringLiteral("BillDateend")).topLeft(), QPoint(1120, 900));
    EXPECT_EQ(at(QStringLiteral("BillDateend"), true).topLeft(), QPoint(120, 950));
    // from and to share the box's 2000 twips with "至" between them
    EXPECT_EQ(at(QStringLiteral("Amountstart")).topLeft(), QPoint(1120, 1260));
    EXPECT_EQ(at(QStringLiteral("Amountend")).right() + 1, 3120);
    EXPECT_LT(at(QStringLiteral("Amountstart")).right(), at(QStringLiteral("Amountend"), true).left());
    EXPECT_LT(at(QStringLiteral("Amountend"), true).right(), at(QStringLiteral("Amountend")).left());
}

// Every seeded search, in both layouts: no caption lies over another caption or a box, and each
// caption reads whole.
TEST_P(QueryConditions, NoCaptionOverlapsAFieldInAnySeededSearch)
{
    std::vector<int> kinds;
    // Kind 9001 is left out because SetUp has just added it. The join drops kinds without a layout
    // row in DBTblList.
    auto rs = db().OpenRecordset(QStringLiteral("SELECT DISTINCT GridDisp.GridType FROM GridDisp INNER JOIN DBTblList"
                                                " ON DBTblList.GridType = GridDisp.GridType WHERE SQLFlag = 1 AND"
                                                " GridDisp.GridType <> 9001 ORDER BY GridDisp.GridType"));
    ASSERT_TRUE(rs);
    for (; !rs->IsEOF(); rs->MoveNext())
        kinds.push_back(int(rs->Number(QStringLiteral("GridType"))));
    // With too few kinds the loops below would pass without checking much; the caption count at
    // the end guards against the same.
    ASSERT_GE(kinds.size(), 5u);
    int captions = 0;
    for (const int kind : kinds)
        for (const int layout : {2, 1}) {
            SCOPED_TRACE(testing::Message() << kind << " layout " << layout);
            // A new form for each round, so that the controls of the previous kind are not among
            // the frame's children.
            form = std::make_unique<QWidget>();
            frame = new QWidget(form.get());
            items = std::make_unique<ControlItems>();
            mdlControl::InitDynamicControlSql(items.get(), form.get(), frame, kind, layout);
            // Direct children share the frame's coordinates, so their geometries can be compared.
            // Deeper ones, such as the line edit inside a combo box, would be measured from
            // another origin.
            const QList<QWidget *> shown = frame->findChildren<QWidget *>(Qt::FindDirectChildrenOnly);
            for (const QWidget *c : shown) {
                const auto *caption = qobject_cast<const QLabel *>(c);
                if (!caption || caption->text().isEmpty())
                    continue;
                ++captions;
                // Empty labels are skipped as captions but still count as something a caption may
                // not cover. Rectangles that merely touch do not intersect.
                for (const QWidget *other : shown)
                    if (other != c)
                        EXPECT_FALSE(c->geometry().intersects(other->geometry()))
                            << caption->text().toStdString() << " over " << other->objectName().toStdString();
                // A text wider than its label would be cut off.
                EXPECT_LE(caption->fontMetrics().horizontalAdvance(caption->text()), caption->width())
                    << caption->text().toStdString();
            }
            // A picture of one search is written only when the environment variable names a
            // directory; the result of the test does not depend on it.
            if (kind == 4 && layout == 2)
                if (const QString dir = qEnvironmentVariable("VIREL_SCREENSHOT_DIR"); !dir.isEmpty()) {
                    frame->resize(frame->childrenRect().bottomRight().x() + 20, frame->childrenRect().bottom() + 20);
                    frame->grab().save(dir + QStringLiteral("/search_fields.png"));
                }
        }
    EXPECT_GE(captions, 40);
}

// The same controls go through four states: untouched, one end of the number range, a group with a
// from-date, and back to the defaults. A control left at its default must add neither text nor a
// value.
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

    // Only the upper end is filled, so the range gives a single "<=" and no lower bound.
    ctrl<QLineEdit>(QStringLiteral("Amountend"))->setText(QStringLiteral("500"));
    SqlCondition c = mdlControl::GetSqlByCtrlItems(*items, rs.get(), 0);
    EXPECT_EQ(c.Text, QStringLiteral(" and Amount <= ?"));
    EXPECT_EQ(c.Values, QVariantList{500.0});

    // Cleared so that Amount drops out of the next condition.
    ctrl<QLineEdit>(QStringLiteral("Amountend"))->clear();
    auto *group = ctrl<QComboBox>(QStringLiteral("GroupID"));
    // The shown text and the item data differ. The condition must carry the data, 7, and not "饮料".
    group->addItem(QStringLiteral("饮料"), 7);
    group->setCurrentIndex(group->count() - 1);
    ctrl<QDateTimeEdit>(QStringLiteral("BillDatestart"))->setDate(QDate(2026, 3, 1));
    c = mdlControl::GetSqlByCtrlItems(*items, rs.get(), 0);
    EXPECT_EQ(c.Text, QStringLiteral(" and GroupID = ? and BillDate >= ?"));
    // The values stand in the order of the placeholders, and the date is bound as ISO text without
    // a time.
    EXPECT_EQ(c.Values, (QVariantList{7LL, QStringLiteral("2026-03-01")}));
    group->setCurrentIndex(0); // "所有"
    // 1900-01-01 counts as no date entered, so setting it takes the condition away again.
    ctrl<QDateTimeEdit>(QStringLiteral("BillDatestart"))->setDate(QDate(1900, 1, 1));
    EXPECT_TRUE(mdlControl::GetSqlByCtrlItems(*items, rs.get(), 0).IsEmpty());
}

// A date range's period chooser in the search dialog offers the presets once it gets the focus,
// and a chosen preset sets the range's two dates.
TEST_P(QueryConditions, APeriodChosenInTheSearchSetsTheRangesDates)
{
    condition(1, QStringLiteral("BillDate"), 7);
    dlgAdvSql dlg;
    dlg.Init(9001, 0, nullptr, {});
    dlg.show();
    // The dialog builds its own controls, so they are found by object name, which is "FrameParent"
    // followed by the control's code.
    auto *period = dlg.findChild<QComboBox *>(QStringLiteral("FrameParentBillDate"));
    auto *start = dlg.findChild<QDateTimeEdit *>(QStringLiteral("FrameParentBillDatestart"));
    auto *end = dlg.findChild<QDateTimeEdit *>(QStringLiteral("FrameParentBillDateend"));
    ASSERT_TRUE(period && start && end);
    EXPECT_EQ(period->count(), 0) << "the presets wait for the focus";
    // The event is sent directly because real focus depends on the window being active.
    // sendEvent() returns after the handler has run, so the presets can be read at once.
    QFocusEvent in(QEvent::FocusIn);
    QCoreApplication::sendEvent(period, &in);
    QStringList presets;
    for (int i = 0; i < period->count(); ++i)
        presets << period->itemText(i);
    EXPECT_EQ(presets, (QStringList{"所有", "本年至今", "本月至今", "自定义"}));
    EXPECT_EQ(period->currentText(), QStringLiteral("所有"));
    // Both expected from-dates derive from today: on 2026-03-15 they would be 2026-03-01 for the
    // month and 2026-01-01 for the year.
    const QDate today = vb::Clock::Today();
    struct Case {
        const char *preset;
        QDate from;
    } cases[] = {{"本月至今", QDate(today.year(), today.month(), 1)}, {"本年至今", QDate(today.year(), 1, 1)}};
    for (const Case &c : cases) {
        period->setCurrentIndex(period->findText(QString::fromUtf8(c.preset)));
        EXPECT_EQ(start->dateTime(), QDateTime(c.from, QTime(0, 0))) << c.preset;
        // The end is the last second of today, so rows dated later in the day still fall in the
        // range.
        EXPECT_EQ(end->dateTime(), QDateTime(today, QTime(23, 59, 59))) << c.preset;
    }
    dlg.close();
}

// The entered text holds %, _, a quote and a backslash, which LIKE patterns or string literals
// could take as special. Each has to match only itself.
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
    // Typed into the edit part instead of chosen from the list.
    ctrl<QComboBox>(QStringLiteral("Name"))->setEditText(QStringLiteral("5%_'\\"));

    struct Case
    {
        int partial;
        QStringList found;
    };
    // With partial 1 a name only has to contain the text, which finds the first and last; with 0
    // it has to equal it, which leaves the last.
    for (const Case &c : {Case{1, {names.at(0), names.at(3)}}, Case{0, {names.at(3)}}}) {
        const SqlCondition cond = mdlControl::GetSqlByCtrlItems(*items, rs.get(), c.partial);
        // The condition text begins with " and", so it needs something before it; 1=1 fills that
        // place.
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
