/*
 * Checks how rows of field definitions become labels, inputs and buttons on a form. Defs puts the
 * rows into a Recordset in memory, and build() passes it to InitControls together with the
 * container prepared by the fixture. The tests then look the items up by field code and compare
 * their kind, caption and place, with TwipsRect in twips and the geometry of a widget in pixels.
 * The mapping of field names to shared names is tested separately and needs no form.
 */
#include "fields/control_items.h"
#include "fields/entry_fields.h"
#include "fields/field_names.h"
#include "platform/db/recordset.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <gtest/gtest.h>
#include <memory>

namespace {

// One field definition; the layout settings are the same on every row.
struct Def {
    QString code, title;
    // A QVariant rather than an int, so that a row can carry a null style.
    QVariant style;
    int row, col, rowCount = 1, colCount = 1, hasButton = 0, notNull = 0, isLocked = 0, cmbStyle = 0;
};

std::unique_ptr<Recordset> Defs(const QList<Def> &defs, int lblWidth = 1000, int colWidth = 2000)
{
    const QStringList names = {"lblWidth", "ColWidth", "SpaceColWidth", "RowHeight", "SpaceRowHeight",
                               "Code", "Title", "Style", "Row", "Col", "RowCount", "ColCount",
                               "HasButton", "NotNull", "IsLocked", "CmbStyle", "DataType", "DataFormat"};
    QVector<Recordset::FieldInfo> fields;
    // All columns but Code and Title are integers, including Style.
    for (const QString &n : names)
        fields.append({n, n == "Code" || n == "Title" ? int(AdoType::VarWChar) : int(AdoType::Integer), false});
    QList<QVector<QVariant>> rows;
    // Values are matched to names by position, so both lists must keep the same order. The fixed
    // numbers are the column gap 100, the row height 300 and the row gap 60, and the two closing
    // zeros fill DataType and DataFormat.
    for (const Def &d : defs)
        rows.append({lblWidth, colWidth, 100, 300, 60, d.code, d.title, d.style, d.row, d.col, d.rowCount,
                     d.colCount, d.hasButton, d.notNull, d.isLocked, d.cmbStyle, 0, 0});
    return std::make_unique<Recordset>(nullptr, QString(), QString(), fields, rows);
}

class EntryFieldsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        form = std::make_unique<QWidget>();
        // This frame gets no object name, so the keys here are bare codes such as cmdFilePath.
        frame = new QGroupBox(form.get());
        for (int i = 0; i < 3; ++i)
            (new QPlainTextEdit(form.get()))->setObjectName(QStringLiteral("txtRemark_%1").arg(i));
        items = new ControlItems(form.get());
        items->SetForm(form.get(), frame);
        items->SetRemarkTextBox(form.get(), 3);
    }
    // Returns whether the build ran to the end of the rows.
    bool build(const QList<Def> &defs, int lblWidth = 1000, int colWidth = 2000)
    {
        auto rs = Defs(defs, lblWidth, colWidth);
        mdlControl::InitControls(*items, *rs);
        return rs->IsEOF();
    }
    std::unique_ptr<QWidget> form;
    QGroupBox *frame = nullptr;
    ControlItems *items = nullptr;
};

TEST_F(EntryFieldsTest, GeometryInTwips)
{
    ASSERT_TRUE(build({{"Name", "名称", 0, 1, 2}, {"Spec", "规格", 0, 1, 4}, {"Mid", "中", 0, 2, 3}, {"Wide", "宽", 0, 3, 2, 1, 2}}));
    // Col counts in half fields and starts at 2. A whole field takes 1000 + 2000 + 100 = 3100
    // twips, so columns 2, 3 and 4 begin at 120, 120 + 1550 = 1670 and 3220. Each row is 300 + 60
    // = 360 lower than the one before: 180, 540, 900. Wide spans two fields, so its control is
    // 2000 + 3100 = 5100 wide.
    struct Case { const char *code; QRect label, control; } cases[] = {
        {"Name", {120, 230, 940, 300}, {1120, 180, 2000, 300}},
        {"Spec", {3220, 230, 940, 300}, {4220, 180, 2000, 300}},
        {"Mid", {1670, 590, 940, 300}, {2670, 540, 2000, 300}},
        {"Wide", {120, 950, 940, 300}, {1120, 900, 5100, 300}},
    };
    for (const Case &c : cases) {
        ASSERT_NE(items->GetItem(c.code), nullptr) << c.code;
        EXPECT_EQ(items->GetLableItem(c.code)->TwipsRect, c.label) << c.code;
        EXPECT_EQ(items->GetItem(c.code)->TwipsRect, c.control) << c.code;
    }
    // A wide field ends where the control of the next column would end.
    EXPECT_EQ(1120 + 5100, 4220 + 2000);
    // At 15 twips a pixel, 1120 gives 74.7 and rounds to 75, and 2000 gives 133.3 and rounds to
    // 133.
    EXPECT_EQ(items->GetItem("Name")->mCtrl->geometry(), QRect(75, 12, 133, 20));
    EXPECT_EQ(items->RowHeight, 300);
    EXPECT_EQ(items->Rows, 3);
}

// A caption longer than the kind's caption width takes the room it needs from its box, which
// keeps the rest of the field's span.
TEST_F(EntryFieldsTest, LongCaptionReadsWholeBesideItsBox)
{
    ASSERT_TRUE(build({{"Long", "一个很长很长的字段标题", 0, 1, 2}}));
    auto *caption = qobject_cast<QLabel *>(items->GetLableItem("Long")->mCtrl.data());
    ASSERT_NE(caption, nullptr);
    // The usual caption width of 940 twips comes to about 63 pixels, so this caption must have
    // grown beyond it.
    EXPECT_GT(caption->width(), 63);
    EXPECT_LE(caption->fontMetrics().horizontalAdvance(caption->text()), caption->width());
    const QRect box = items->GetItem("Long")->TwipsRect;
    EXPECT_GT(box.left(), items->GetLableItem("Long")->TwipsRect.right());
    // The right edge stays where a short caption would leave it: 120 + 1000 + 2000 = 3120.
    EXPECT_EQ(box.left() + box.width(), 120 + 3000);
}

TEST_F(EntryFieldsTest, OddColumnRoundsHalfToEven)
{
    // A label width of 1001 makes the whole field 3101 and half of it 1550.5, so the label would
    // start at 1670.5. Rounding half to even gives 1670, where rounding half up would give 1671.
    struct Case { int lblWidth; int expected; } cases[] = {{1000, 1670}, {1001, 1670}};
    for (const Case &c : cases) {
        items->Clear();
        EXPECT_TRUE(build({{"Mid", "中", 0, 1, 3}}, c.lblWidth));
        EXPECT_EQ(items->GetLableItem("Mid")->TwipsRect.left(), c.expected) << c.lblWidth;
    }
}

TEST_F(EntryFieldsTest, StylesCaptionsButtonsAndMasks)
{
    ASSERT_TRUE(build({{"Memo", "说明", 8, 5, 2},
           {"Code", "编号", 0, 6, 2, 1, 1, 0, 1},
           {"Stop", "停用", 3, 6, 4, 1, 1, 0, 1},
           {"FilePath", "附件", 0, 7, 2, 1, 1, 1},
           {"Other", "其它", 5, 7, 4},
           {"Pwd", "密码", 0, 8, 2},
           {"PWDEX", "确认", 0, 8, 4},
           {"Unit", "单位", 1, 9, 2, 1, 1, 2, 0, 1, 1}}));
    // Remark caption line: a blue label only.
    EXPECT_EQ(items->GetItem("rem_ark52"), nullptr);
    // The label's key is rem_ark followed by row 5 and column 2.
    auto *rem = qobject_cast<QLabel *>(items->GetLableItem("rem_ark52")->mCtrl.data());
    ASSERT_NE(rem, nullptr);
    EXPECT_EQ(rem->palette().color(QPalette::WindowText), QColor(0, 0, 255));
    // With no input beside it, the label takes the width of caption and control together, 1000 +
    // 2000.
    EXPECT_EQ(items->GetLableItem("rem_ark52")->TwipsRect.width(), 3000);

    EXPECT_EQ(qobject_cast<QLabel *>(items->GetLableItem("Code")->mCtrl.data())->text(), QStringLiteral("编号*"));
    EXPECT_EQ(items->GetItem("Code")->NotNull, 1);
    // A check box carries its caption itself, so it has no label and the star for a required field
    // goes on its own text. Its item keeps NotNull at 0, unlike that of Code.
    EXPECT_EQ(items->GetLableItem("Stop"), nullptr);
    EXPECT_EQ(items->GetItem("Stop")->chkBox->text(), QStringLiteral("停用*"));
    EXPECT_EQ(items->GetItem("Stop")->NotNull, 0);

    auto *dots = qobject_cast<QPushButton *>(items->Item("cmdFilePath")->mCtrl.data());
    auto *view = qobject_cast<QPushButton *>(items->Item("cmdFilePathopen")->mCtrl.data());
    ASSERT_TRUE(dots && view);
    EXPECT_EQ(dots->text(), QStringLiteral("..."));
    EXPECT_EQ(view->text(), QStringLiteral("查看"));
    // The second button ends at the field's right edge: 2420 + 700 = 1120 + 2000. Row 5 is the
    // first row used and sits at the top, so row 7 is the third and begins at 180 + 2 * 360 = 900.
    EXPECT_EQ(items->Item("cmdFilePathopen")->TwipsRect, QRect(2420, 900, 700, 300));

    // Style 5 yields a label but no input.
    EXPECT_NE(items->GetLableItem("Other"), nullptr);
    EXPECT_EQ(items->GetItem("Other"), nullptr);
    EXPECT_EQ(items->GetItem("Pwd")->txtBox->echoMode(), QLineEdit::Password);
    EXPECT_EQ(items->GetItem("PWDEX")->txtBox->echoMode(), QLineEdit::Password);
    EXPECT_EQ(items->GetItem("Code")->txtBox->echoMode(), QLineEdit::Normal);

    ControlItem *unit = items->GetItem("Unit");
    EXPECT_EQ(unit->ControlType, 1);
    EXPECT_EQ(unit->CmbStyle, 1);
    // Unit is both locked and list-only. It stays enabled, and its line edit is read-only.
    EXPECT_TRUE(unit->Enabled());
    EXPECT_TRUE(unit->cmbBox->lineEdit()->isReadOnly());
    // A HasButton of 2 gives an up-down control whose key starts with upd.
    EXPECT_NE(items->Item("updUnit"), nullptr);
}

TEST_F(EntryFieldsTest, RemarkFieldsRowsAndFourthMultiLine)
{
    ASSERT_TRUE(build({{"R1", "一", 0, 1, 2, 2}, {"R2", "二", 0, 1, 4, 2},
           {"R3", "三", 0, 2, 2, 3}, {"R4", "四", 0, 4, 2, 2, 1, 1, 0, 1}, {"After", "后", 0, 5, 2}}));
    EXPECT_NE(items->GetItem("R1")->txtBoxMul, nullptr);
    EXPECT_NE(items->GetItem("R3")->txtBoxMul, nullptr);
    // No fourth multi-line box, even for a locked field: only its label and button are made.
    ASSERT_NE(items->GetItem("R4"), nullptr);
    EXPECT_EQ(items->GetItem("R4")->ControlType, 4);
    // With no input under the code R4, GetItem falls back to the field's button.
    EXPECT_EQ(items->GetItem("R4"), items->Item("cmdR4"));
    EXPECT_NE(items->GetLableItem("R4"), nullptr);
    ASSERT_NE(items->GetItem("After"), nullptr);         // building went on
    // Row 1 ends with a two-line field, so row 2 is two lines lower; row 2 is three lines high.
    EXPECT_EQ(items->GetItem("R3")->TwipsRect.top(), 180 + 600 + 60);
    EXPECT_EQ(items->GetItem("R3")->TwipsRect.height(), 900);
    // Rows counts lines, not row numbers: 2 for row 1, 3 for row 2, 2 for row 4 and 1 for row 5.
    // Row 3 has no field and adds nothing.
    EXPECT_EQ(items->Rows, 2 + 3 + 2 + 1);
}

TEST_F(EntryFieldsTest, NullStyleStopsTheBuild)
{
    // The null style of B ends the build before the last row. A was made earlier and remains,
    // while C is never reached.
    EXPECT_FALSE(build({{"A", "甲", 0, 1, 2}, {"B", "乙", QVariant(), 1, 4}, {"C", "丙", 0, 2, 2}}));
    EXPECT_NE(items->GetItem("A"), nullptr);
    EXPECT_EQ(items->GetItem("C"), nullptr);
}

TEST(FieldNames, CanonicalNames)
{
    // Several names share one result, and most results are in lower case, as Address gives
    // address. CorpCity comes back with its capitals, so a caller cannot count on lower case.
    struct Case { const char *in, *out; } cases[] = {
        {"ReqMan", "empman"}, {"Factory", "vender"}, {"NewDepartMent", "department"},
        {"CorpCity", "CorpCity"}, {"JYKnowledge", "knowledge"}, {"linkman", "bgman"},
        {"oldteam", "useteam"}, {"NewProjName", "projname"}, {"Address", "address"}};
    for (const Case &c : cases)
        EXPECT_EQ(mdlControl::IsPersonField(c.in), QString::fromUtf8(c.out)) << c.in;
}

} // namespace
