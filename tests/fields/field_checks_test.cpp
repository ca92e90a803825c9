// Required-field checks and next dates of periodic plans on a form's entry fields.
#include "fields/control_item.h"
#include "fields/control_items.h"
#include "fields/field_checks.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/scripted_dialogs.h"

#include <QComboBox>
#include <QGroupBox>
#include <QWidget>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

// Needs no database: the checks work on the fields alone. Warnings go to the scripted dialogs,
// where the tests can count and read them.
class FieldChecks : public ::testing::Test
{
protected:
    void SetUp() override
    {
        form = std::make_unique<QWidget>();
        form->setObjectName(QStringLiteral("dlgInputEx"));
        // A child of the form, which deletes it; the raw pointer is valid only as long as form is.
        frame = new QGroupBox(form.get());
        frame->setObjectName(QStringLiteral("frameLine"));
        items = new ControlItems(form.get());
        items->SetForm(form.get(), frame);
    }
    // A field with its label; returns its item.
    ControlItem *field(int type, const QString &code, const QString &caption, int notNull)
    {
        // Taken before either control is added, so the label and its field share one row. Each
        // call adds two items, which gives tops of 100, 900, 1700 and so on.
        const int top = 100 + 400 * items->Count();
        // The caption goes to the label only, and the field itself gets an empty one. A message
        // such as 名称不能为空 therefore has to find its name through the label with the same code.
        items->AddCtrl(-1, code, caption, 120, top, 1000, 300);
        items->AddCtrl(type, code, {}, 1200, top, 2000, 300, 0, 0, notNull);
        return items->GetItem(code);
    }
    std::unique_ptr<QWidget> form;
    QGroupBox *frame = nullptr;
    ControlItems *items = nullptr;
    ui::ScriptedDialogs dialogs;
};

// Runs a table of field states through IsValidData, then adds the case of a combo box that accepts
// typed text.
TEST_F(FieldChecks, RequiredFields)
{
    ControlItem *name = field(0, QStringLiteral("Name"), QStringLiteral("名称"), 1);
    ControlItem *kind = field(1, QStringLiteral("Kind"), QStringLiteral("类别"), 1);
    ControlItem *memo = field(0, QStringLiteral("Memo"), QStringLiteral("备注"), 0);
    ControlItem *when = field(2, QStringLiteral("BillDate"), QStringLiteral("日期"), 1);
    ASSERT_TRUE(name && kind && memo && when);
    // One entry is enough: index 0 means chosen and -1 means nothing chosen.
    kind->cmbBox->addItem(QStringLiteral("甲"));

    struct Case
    {
        QString name;
        bool nameEnabled;
        int kindIndex;
        QString kindText;
        bool ok;
        QString message;
    };
    // In the last row both the name and the kind are empty, but only the name, which was added
    // first, may be reported. The date field is required as well and stays as created; the
    // accepted rows show that this does not refuse the form.
    const std::vector<Case> cases{
        {QStringLiteral("   "), true, 0, {}, false, QStringLiteral("名称不能为空")},   // blanks only
        {QStringLiteral("0"), true, 0, {}, true, {}},                              // a zero is a value
        {QString(), false, 0, {}, true, {}},                                       // disabled: never refused
        {QStringLiteral("x"), true, -1, {}, false, QStringLiteral("类别不能为空")},  // nothing chosen
        {QString(), true, -1, {}, false, QStringLiteral("名称不能为空")},           // only the first is told
    };
    for (const Case &c : cases) {
        name->SetText(c.name);
        name->SetEnabled(c.nameEnabled);
        kind->cmbBox->setCurrentIndex(c.kindIndex);
        // The dialog list keeps growing over the cases, so each one is measured from its own
        // start: no new message when the data is accepted, exactly one when it is refused.
        const int before = dialogs.shown().size();
        EXPECT_EQ(mdlControl::IsValidData(*items), c.ok) << c.name.toStdString();
        if (c.ok) {
            EXPECT_EQ(dialogs.shown().size(), before);
        } else {
            EXPECT_EQ(dialogs.shown().size(), before + 1);
            EXPECT_EQ(dialogs.lastMessage(), c.message);
        }
    }

    // a combo box with typed text not in its list passes
    kind->cmbBox->setEditable(true);
    // Has to come before the typed text, because setting index -1 on an editable combo box also
    // clears its edit line.
    kind->cmbBox->setCurrentIndex(-1);
    kind->cmbBox->setEditText(QStringLiteral("乙"));
    // The last case left the name empty, which would be refused first and hide the result for the
    // combo box.
    name->SetText(QStringLiteral("x"));
    name->SetEnabled(true);
    EXPECT_TRUE(mdlControl::IsValidData(*items));
}

// CalcNextDate finds its four fields by their codes, reads the last date, unit and period, and
// writes the result into DateN.
TEST_F(FieldChecks, NextDate)
{
    ControlItem *last = field(0, QStringLiteral("DateL"), QStringLiteral("上次"), 0);
    ControlItem *unit = field(0, QStringLiteral("PeriodUnit"), QStringLiteral("单位"), 0);
    ControlItem *period = field(0, QStringLiteral("Period"), QStringLiteral("周期"), 0);
    ControlItem *next = field(0, QStringLiteral("DateN"), QStringLiteral("下次"), 0);
    ASSERT_TRUE(last && unit && period && next);

    struct Case
    {
        QString last, unit, period, next;
    };
    // Months and years stop at the end of a shorter month: 31 January plus 3 months gives 30
    // April, and 29 February plus a year gives 28 February. 30 hours from midnight are one day and
    // 6 hours, so only that result carries a time. A zero period, an empty last date or an unknown
    // unit writes nothing.
    const std::vector<Case> cases{
        {QStringLiteral("2011-01-31"), QStringLiteral("月"), QStringLiteral("3"), QStringLiteral("2011-04-30")},
        {QStringLiteral("2012-02-29"), QStringLiteral("年"), QStringLiteral("1"), QStringLiteral("2013-02-28")},
        {QStringLiteral("2011-01-31"), QStringLiteral("日"), QStringLiteral("1"), QStringLiteral("2011-02-01")},
        {QStringLiteral("2011-01-31"), QStringLiteral("小时"), QStringLiteral("30"), QStringLiteral("2011-02-01 06:00:00")},
        {QStringLiteral("2011-01-31"), QStringLiteral("月"), QStringLiteral("0"), QStringLiteral("unchanged")},
        {QString(), QStringLiteral("月"), QStringLiteral("3"), QStringLiteral("unchanged")},
        {QStringLiteral("2011-01-31"), QStringLiteral("公里"), QStringLiteral("3"), QStringLiteral("unchanged")},
    };
    for (const Case &c : cases) {
        last->SetText(c.last);
        unit->SetText(c.unit);
        period->SetText(c.period);
        // Reset for every case, since otherwise the result of the case before would still stand
        // where nothing is to be written.
        next->SetText(QStringLiteral("unchanged"));
        mdlControl::CalcNextDate(*items);
        EXPECT_EQ(next->Text(), c.next) << c.last.toStdString() << ' ' << c.unit.toStdString();
    }
}

} // namespace
