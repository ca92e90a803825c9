// Code pickers under a box: what they offer for a typed text, and what goes back.
#include "fields/sys_fields_fixture.h"

#include "grid/grid_layouts.h"
#include "grid/pop_bill_code.h"
#include "grid/pop_pickers.h"
#include "platform/grid/flexgrid.h"
#include "testkit/when_modal.h"

#include "users/cls_perm.h"
#include "users/users_globals.h"

#include <QLineEdit>

namespace {

using testkit::WhenModal;

// Opens the pickers on a small Pub_CJB table and answers them from code. gcolGridDisp() is global
// and is therefore emptied before and after a test.
class PopPickers : public SysFieldsTest
{
protected:
    void SetUp() override
    {
        SysFieldsTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        mdlGridEx::gcolGridDisp().clear();
        // The IDs do not follow the code order, so sorted output cannot come about by chance. For
        // "ab", C3 matches through its short name, A1 and Z9 through their names. A5% and A5x
        // differ just in the last character.
        exec(QStringLiteral("INSERT INTO Pub_CJB (ID, Code, Name, SName, GroupID) VALUES"
                            " (1, 'C3', '其他', 'xABy', 2), (2, 'A1', 'ab果汁', '', 1), (3, 'B2', '饮料', '', 1),"
                            " (4, 'A5%', '百分', '', 2), (5, 'A5x', '五', '', 2), (6, 'Z9', 'zab', '', 1)"));
    }
    void TearDown() override
    {
        mdlGridEx::gcolGridDisp().clear();
        SysFieldsTest::TearDown();
    }
    // Answers the next picker: records the codes it offers, then presses `key` on row `row`.
    static void answer(QStringList *offered, int key, int row = 1)
    {
        // Must be set up before the call that opens the picker, since that call returns after the
        // picker has closed. `offered` is written from inside the picker and has to live until
        // then.
        WhenModal<popBillCode>([offered, key, row](popBillCode *p) {
            const int col = p->grdPage->ColIndex(u"Code");
            for (int r = p->grdPage->FixedRows(); r < p->grdPage->Rows(); ++r)
                offered->append(p->grdPage->TextMatrix(r, col));
            // Enter takes the current row, so the row is set before the key. Row 1 is the first
            // one below the headings.
            p->grdPage->SetRow(row);
            p->Form_KeyPress(key);
        });
    }
    QLineEdit box;
};

TEST_P(PopPickers, TypedTextMatchesCodeNameOrShortNameLiterallyInCodeOrder)
{
    struct Case
    {
        QString typed;
        QStringList offered;
    };
    // "ab" finds xABy too, so case does not count. The percent sign is an ordinary character here:
    // as a wildcard, "5%" would also match A5x.
    const std::vector<Case> cases{
        {QStringLiteral("ab"), {QStringLiteral("A1"), QStringLiteral("C3"), QStringLiteral("Z9")}},
        {QStringLiteral("5%"), {QStringLiteral("A5%")}},
    };
    for (const Case &c : cases) {
        QStringList offered;
        answer(&offered, 13);
        // `code` carries the typed text in and the picked code out.
        QString code = c.typed;
        EXPECT_TRUE(mdlGridEx::ShowPopCodeListByTextBox(box, code, QStringLiteral("old")));
        EXPECT_EQ(offered, c.offered) << c.typed.toStdString();
        EXPECT_EQ(code, c.offered.first());
    }
    // nothing matches: no picker, the text stays
    QString code = QStringLiteral("nothing");
    // No answer is set up, because no picker may open without a match.
    EXPECT_FALSE(mdlGridEx::ShowPopCodeListByTextBox(box, code, QStringLiteral("old")));
    EXPECT_EQ(code, QStringLiteral("nothing"));
    // Escape gives back the former code
    QStringList offered;
    answer(&offered, 27);
    code = QStringLiteral("ab");
    EXPECT_FALSE(mdlGridEx::ShowPopCodeListByTextBox(box, code, QStringLiteral("old")));
    EXPECT_EQ(code, QStringLiteral("old"));
}

TEST_P(PopPickers, GeneralPickerTakesACondition)
{
    QStringList offered;
    // Row 2 is picked, so the result A5x cannot be a mere default to the first row.
    answer(&offered, 13, 2);
    // The text "a" alone would also match A1 and Z9; the condition on GroupID leaves them out.
    QString code = QStringLiteral("a");
    QString name = QStringLiteral("before");
    SqlCondition where;
    where.Add(QStringLiteral("GroupID = ?"), {2});
    EXPECT_TRUE(mdlGridEx::ShowPopCodeListByTextBoxEx(box, code, QStringLiteral("Pub_CJB"), name, where));
    EXPECT_EQ(offered, (QStringList{QStringLiteral("A5%"), QStringLiteral("A5x"), QStringLiteral("C3")}));
    EXPECT_EQ(code, QStringLiteral("A5x"));
    EXPECT_EQ(name, QStringLiteral("五"));

    // Escape: the typed code stays, never the name
    offered.clear();
    answer(&offered, 27);
    code = QStringLiteral("a'b");
    // Typed text and stored row both hold an apostrophe, which must neither break the query nor
    // spoil the match.
    exec(QStringLiteral("INSERT INTO Pub_CJB (ID, Code, Name, GroupID) VALUES (7, 'Q''1', 'xa''by', 2)"));
    EXPECT_FALSE(mdlGridEx::ShowPopCodeListByTextBoxEx(box, code, QStringLiteral("Pub_CJB"), name, where));
    EXPECT_EQ(offered, QStringList{QStringLiteral("Q'1")});
    // This picker is given no former code to go back to, so Escape leaves the typed text.
    EXPECT_EQ(code, QStringLiteral("a'b"));
}

TEST_P(PopPickers, GoodsUnderACellHideTheCostFromUsersWithoutTheAudit)
{
    FlexGrid lines;
    lines.SetCols(3);
    lines.SetRows(3);
    lines.SetFixedRows(1);
    lines.resize(300, 200);
    lines.show();
    lines.SetRow(-1);
    QStringList offered;
    bool costHidden = false;
    // Reads the state of the cost column while the picker is open, then presses the key. It is
    // called once before each picker.
    const auto watch = [&](int key) {
        testkit::WhenModal<popBillCode>([&costHidden, &offered, key](popBillCode *p) {
            costHidden = p->grdPage->ColHidden(p->grdPage->ColIndex(u"CostPrice"));
            offered << p->grdPage->TextMatrix(1, p->grdPage->ColIndex(u"Code"));
            p->Form_KeyPress(key);
        });
    };
    clsPerm refused;
    // The signed-in user goes into both the entry and glngPermUserID, as in deny().
    refused.UserID = glngPermUserID = glngUserID;
    refused.MsgID = 1245;
    // The X in fifth place refuses operation 5 of command 1245.
    refused.PermString = QStringLiteral("AAAAXAAAAA");
    gdicUserPerm.Set(refused.Key(), refused);
    watch(13);
    QString code = QStringLiteral("A5");
    // "A5" matches A5% and A5x, and Enter takes the first.
    EXPECT_TRUE(mdlGridEx::ShowPopCodeList(lines, code, QStringLiteral("old")));
    EXPECT_EQ(code, QStringLiteral("A5%"));
    EXPECT_TRUE(costHidden);
    EXPECT_EQ(lines.Row(), 1); // a grid without a current row starts at its first data row
    // With the refusal gone the same picker must show the cost.
    gdicUserPerm.Clear();
    watch(27);
    code = QStringLiteral("A5");
    EXPECT_FALSE(mdlGridEx::ShowPopCodeList(lines, code, QStringLiteral("old")));
    EXPECT_EQ(code, QStringLiteral("old"));
    // The flag was still true from the first picker, so false proves that the second one opened
    // and was read.
    EXPECT_FALSE(costHidden);
}

// A plain test without the fixture: the mapping is checked with no database set up.
TEST(PopPickerKinds, TablesMapToTheirPickerLayouts)
{
    // The spellings differ in case because the lookup ignores it. JXC_CK has no picker layout and
    // gives 0.
    const std::vector<std::pair<const char *, int>> cases{{"PUB_CUSTOMER", 2013}, {"Pub_Vender", 1001}, {"member", 3001},
                                                          {"Pub_TypeDetail", 12},  {"RS_Employee", 7001}, {"JXC_CK", 0}};
    for (const auto &[table, kind] : cases)
        EXPECT_EQ(mdlGridEx::GetGridTypeByTable(QString::fromLatin1(table)), kind) << table;
}

INSTANTIATE_ENGINES(PopPickers);

} // namespace
