/*
 * Checks what mdlControl does when a form control gets the focus or a key: combo lists are filled
 * from the database, dependent controls are switched on or off, and Enter resolves a typed code.
 * SetUp stores the employees and discount types that those lists read, and the tests add the
 * controls they need through add(). The code picker is replaced by a callback, so no window has to
 * be answered.
 */
#include "fields/control_items.h"
#include "fields/field_focus.h"
#include "fields_fixture.h"

#include <QComboBox>
#include <memory>

namespace {

class FieldFocusTest : public FieldsTest
{
protected:
    void SetUp() override
    {
        FieldsTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        // Sixty rows are more than the fifty a list is expected to take, so a count of 50 shows
        // the limit. The codes run from E1 to E60: E3 exists, E99 does not.
        for (int i = 1; i <= 60; ++i)
            exec(QStringLiteral("INSERT INTO RS_Employee (ID, Name, Code, GroupID) VALUES (?, ?, ?, 0)"),
                 {i, QStringLiteral("员工%1").arg(i), QStringLiteral("E%1").arg(i)});
        // Two rows have YHType 1 and one has 3, which gives the counts 2 and 1 expected per card
        // kind.
        exec(QStringLiteral("INSERT INTO Mem_YHType (ID, Name, OrderNo, YHType) VALUES (1, '九折', 1, 1), (2, '十次卡', 2, 3), (3, '八折', 3, 1)"));
        form = std::make_unique<QWidget>();
        form->setObjectName(QStringLiteral("dlgInputEx"));
        items = new ControlItems(form.get());
        items->SetForm(form.get(), nullptr);
    }
    ControlItem *add(int type, const char *code)
    {
        // The item is fetched again by its code, so a test adds a code once.
        items->AddCtrl(type, QString::fromLatin1(code), {}, 0, 0, 1000, 300);
        return items->GetItem(QString::fromLatin1(code));
    }
    std::unique_ptr<QWidget> form;
    ControlItems *items = nullptr;
};

TEST_P(FieldFocusTest, OnlyComboBoxesLoadAndOnlyOnce)
{
    ControlItem *text = add(0, "EmpMan");
    ControlItem *city = add(1, "CorpCity");
    ControlItem *emp = add(1, "LRMan");
    // One control is no combo box, the other is a combo box whose field has no list; neither may
    // be marked as loaded.
    for (ControlItem *item : {text, city})
        mdlControl::CtrlItems_GotFocus(*items, *item, 0);
    EXPECT_FALSE(text->IsLoadList);
    EXPECT_FALSE(city->IsLoadList);
    EXPECT_EQ(city->cmbBox->count(), 0);

    // Filling an empty QComboBox selects its first entry, so text typed before the focus has to be
    // kept on purpose.
    emp->SetText(QStringLiteral("手工输入"));
    mdlControl::CtrlItems_GotFocus(*items, *emp, 0);
    EXPECT_TRUE(emp->IsLoadList);
    EXPECT_EQ(emp->cmbBox->count(), 50);
    EXPECT_EQ(emp->Text(), QStringLiteral("手工输入"));
    // Loading again by appending would give 100 entries.
    mdlControl::CtrlItems_GotFocus(*items, *emp, 0);
    EXPECT_EQ(emp->cmbBox->count(), 50);
}

TEST_P(FieldFocusTest, DiscountTypesFollowTheCardKind)
{
    ControlItem *card = add(1, "MemCardType");
    ControlItem *yh = add(1, "YHType");
    ControlItem *pwd = add(0, "Pwd");
    ControlItem *pwdEx = add(0, "PwdEx");
    // This list follows the card kind and is refilled on every focus. The last case returns from
    // one entry to two: a refill that did not clear first would show three.
    struct Case { const char *kind; int count; bool enabled; } cases[] = {
        {"折扣卡", 0, false}, {"储值卡", 2, true}, {"计次卡", 1, true}, {"储值卡", 2, true}};
    for (const Case &c : cases) {
        card->SetText(QString::fromUtf8(c.kind));
        mdlControl::CtrlItems_GotFocus(*items, *yh, 0);
        EXPECT_EQ(yh->cmbBox->count(), c.count) << c.kind;
        for (ControlItem *item : {yh, pwd, pwdEx})
            EXPECT_EQ(item->Enabled(), c.enabled) << c.kind << " " << item->FieldName.toStdString();
    }
    EXPECT_EQ(yh->cmbBox->currentIndex(), 0);
}

TEST_P(FieldFocusTest, EnterOnOtherFieldsOrOtherKeysDoesNothing)
{
    ControlItem *emp = add(0, "EmpMan");
    ControlItem *other = add(0, "Memo");
    emp->SetText(QStringLiteral("E99"));
    other->SetText(QStringLiteral("x"));
    bool picked = false;
    // The callback holds a reference to the local `picked`, so it must be removed before the test
    // returns.
    mdlControl::SetPopCodeListPicker([&picked](ControlItem &, const QString &, const QString &, const SqlCondition &,
                                               QString &code, QString &name) {
        picked = true;
        code = QStringLiteral("E7");
        name = QStringLiteral("员工7");
        return true;
    });
    mdlControl::CtrlItems_KeyPress(*items, *emp, 'a');
    mdlControl::CtrlItems_KeyPress(*items, *other, 13);
    EXPECT_FALSE(picked);
    // E99 matches no employee, so the picker is asked; the box then takes the picked name, not the
    // code E7.
    mdlControl::CtrlItems_KeyPress(*items, *emp, 13);
    EXPECT_TRUE(picked);
    EXPECT_EQ(emp->Text(), QStringLiteral("员工7"));
    // An existing code needs no picker.
    picked = false;
    emp->SetText(QStringLiteral("E3"));
    mdlControl::CtrlItems_KeyPress(*items, *emp, 13);
    EXPECT_FALSE(picked);
    EXPECT_EQ(emp->Text(), QStringLiteral("E3"));
    // The picker outlives the test; a later call would write to a variable that no longer exists.
    mdlControl::SetPopCodeListPicker({});
}

INSTANTIATE_ENGINES(FieldFocusTest);

} // namespace
