/*
 * Checks how mdlControl fills form controls from database rows. SetUp writes item and seal rows,
 * then builds one ControlItems over a bare widget; each test passes those items to mdlControl and
 * reads the controls back through text(). The controls are shared by the cases of a test, so a
 * case sees what the cases before it left there.
 */
#include "fields/control_items.h"
#include "fields/field_fillins.h"
#include "fields_fixture.h"

#include "platform/ui/scripted_dialogs.h"

#include <memory>

namespace {

class FieldFillinsTest : public FieldsTest
{
protected:
    void SetUp() override
    {
        FieldsTest::SetUp();
        // A skip or fatal failure in the base SetUp merely returns from that function, so it is
        // tested here before any SQL runs.
        if (IsSkipped() || HasFatalFailure())
            return;
        // Items and seals of the account set.
        exec(QStringLiteral("INSERT INTO HT_SB (ID, Code, Name, Custom1, Custom2, Custom3, BQPrice, CQPrice1, CQPrice2) "
                            "VALUES (12, 'SB-12', '挖掘机', 'a', 'b', 'c', 1.5, 2, 3), (13, 'SB-13', 'O''Neil', 'x', 'y', 'z', 0, 0, 0)"));
        // Seal 1 fails on its state and seal 2 on its project name; seal 3 has a NULL project
        // name, which must count as not lent out.
        exec(QStringLiteral("INSERT INTO HT_YZB (ID, Code, YZState, ProjName) VALUES (1, 'YZ1', '作废', ''), "
                            "(2, 'YZ2', '正常', '一号楼'), (3, 'YZ3', '正常', NULL)"));
        form = std::make_unique<QWidget>();
        items = new ControlItems(form.get());
        items->SetForm(form.get(), nullptr);
        for (const char *code : {"HTCode", "Custom1", "Custom2", "Custom3", "BQPrice", "CQPrice1", "YZCode"})
            items->AddCtrl(0, QString::fromLatin1(code), {}, 0, 0, 1000, 300);
    }
    QString text(const char *code) { return items->GetItem(QString::fromLatin1(code))->Text(); }
    std::unique_ptr<QWidget> form;
    ControlItems *items = nullptr;
};

TEST_P(FieldFillinsTest, ObjectRowsByIdOrName)
{
    // The id goes in and comes back. Id 12 wins over the name O'Neil and gives SB-12; with id 0
    // the name is looked up, finds row 13 and writes 13 back. An unknown name leaves 0 and empty
    // controls.
    struct Case { const char *table, *name; qint64 id, expectedId; const char *code, *price; } cases[] = {
        {"HT_SB", "nobody", 0, 0, "", ""},
        {"ht_sb", "O'Neil", 12, 12, "SB-12", "1.5"},
        {"HT_SB", "O'Neil", 0, 13, "SB-13", "0"},
    };
    for (const Case &c : cases) {
        qint64 id = c.id;
        mdlControl::SetObjInfo(QString::fromLatin1(c.table), *items, QString::fromUtf8(c.name), id);
        EXPECT_EQ(id, c.expectedId) << c.name;
        EXPECT_EQ(text("HTCode"), QString::fromLatin1(c.code)) << c.name;
        EXPECT_EQ(text("BQPrice"), QString::fromLatin1(c.price)) << c.name;
    }
    EXPECT_EQ(text("Custom3"), QStringLiteral("z"));
}

TEST_P(FieldFillinsTest, SealsAreCheckedBeforeTheCodeIsFilled)
{
    ui::ScriptedDialogs dialogs;
    struct Case { qint64 id; bool ok; const char *message, *code; } cases[] = {
        {1, false, "印章【YZ1】不是正常状态,请选择正常状态印章！", ""},
        {2, false, "印章【YZ2】已经借出工程【一号楼】了,请选择还未使用的工程！", ""},
        {99, false, "", ""},
        {3, true, "", "YZ3"},
    };
    // The three refusals come first, while YZCode is still empty. Id 99 has no row and is refused
    // without a message.
    for (const Case &c : cases) {
        if (*c.message)
            dialogs.answerMessage(ui::vbOK);
        // lastMessage() would still return the text for YZ2 when id 99 shows nothing, so the count
        // tells whether this case showed a message.
        const int before = int(dialogs.messages().size());
        EXPECT_EQ(mdlControl::UpdateCtrlCodeByName(*items, QStringLiteral("YZName"), c.id), c.ok) << c.id;
        const QString shown = dialogs.messages().size() > before ? dialogs.lastMessage() : QString();
        EXPECT_EQ(shown, QString::fromUtf8(c.message)) << c.id;
        EXPECT_EQ(text("YZCode"), QString::fromLatin1(c.code)) << c.id;
    }
    // Seal 1 was refused under YZName; under a field name that does not stand for a seal the same
    // id passes.
    EXPECT_TRUE(mdlControl::UpdateCtrlCodeByName(*items, QStringLiteral("Memo"), 1));
}

INSTANTIATE_ENGINES(FieldFillinsTest);

} // namespace
