/*
 * Checks a container that makes form controls by numeric kind and finds them again by field code,
 * by key or by position. The fixture builds a form with a frame and three multi-line boxes and
 * hands these to the container before a test adds anything. Each test then adds controls through
 * AddCtrl, and reads the results from the items or from the Qt widgets behind them. Positions are
 * passed in twips, while the widgets themselves are placed in pixels.
 */
#include "fields/control_items.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDateTimeEdit>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include "platform/sys/vb_error.h"
#include <gtest/gtest.h>
#include <memory>

namespace {

class ControlItemsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        form = std::make_unique<QWidget>();
        form->setObjectName(QStringLiteral("dlgInputEx"));
        frame = new QGroupBox(form.get());
        frame->setObjectName(QStringLiteral("frameLine"));
        // The boxes must exist under the names txtRemark_0 to txtRemark_2 before they are lent to
        // the container. The form is their parent and frees them.
        for (int i = 0; i < 3; ++i)
            (new QPlainTextEdit(form.get()))->setObjectName(QStringLiteral("txtRemark_%1").arg(i));
        items = new ControlItems(form.get());
        // SetForm has to come before any AddCtrl: the frame becomes the parent of the controls,
        // and its object name the front part of their keys, as in frameLine + Memo.
        items->SetForm(form.get(), frame);
        items->SetRemarkTextBox(form.get(), 3);
    }
    std::unique_ptr<QWidget> form;
    QGroupBox *frame = nullptr;
    ControlItems *items = nullptr;
};

TEST_F(ControlItemsTest, NamesKeysAndLookups)
{
    // Kinds -1, 0 and 4 are a label, a text box and a button. All three may share the code Memo
    // because the label's name gets lbl in front and the button's key gets cmd.
    items->AddCtrl(-1, QStringLiteral("Memo"), QStringLiteral("备注"), 120, 230, 1000, 300);
    items->AddCtrl(0, QStringLiteral("Memo"), {}, 1020, 180, 2100, 300);
    items->AddCtrl(4, QStringLiteral("Memo"), QStringLiteral("..."), 3120, 180, 350, 300);
    // Three controls were added, but the label is not counted. It is reached through GetLableItem
    // instead.
    EXPECT_EQ(items->Count(), 2);
    ASSERT_NE(items->GetItem(QStringLiteral("memo")), nullptr);
    EXPECT_EQ(items->GetItem(QStringLiteral("memo"))->Key, QStringLiteral("frameLineMemo"));
    EXPECT_EQ(items->GetItem(QStringLiteral("memo"))->ControlType, 0);
    // IsExist compares the exact casing, unlike GetItem and Item, which ignore it.
    EXPECT_FALSE(items->IsExist(QStringLiteral("framelinememo")));
    EXPECT_TRUE(items->IsExist(QStringLiteral("frameLineMemo")));
    ASSERT_NE(items->Item(QStringLiteral("cmdframeLineMemo")), nullptr);
    EXPECT_EQ(items->Item(QStringLiteral("cmdframeLineMemo"))->ControlType, 4);
    // Positions start at 1, so with two items Item(2) is the button and Item(3) is already past
    // the end and gives null.
    EXPECT_EQ(items->Item(2), items->Item(QStringLiteral("CMDFRAMELINEMEMO")));
    EXPECT_EQ(items->Item(3), nullptr);
    ASSERT_NE(items->GetLableItem(QStringLiteral("MEMO")), nullptr);
    EXPECT_EQ(items->GetLableItem(QStringLiteral("MEMO"))->mCtrl->objectName(), QStringLiteral("lblframeLineMemo"));
    EXPECT_EQ(items->GetItemCtrl(QStringLiteral("memo"))->parentWidget(), frame);
    // A second field with the same code collides on the name and gets no control.
    EXPECT_EQ(items->AddCtrl(1, QStringLiteral("Memo"), {}, 0, 0, 100, 100), nullptr);
    EXPECT_EQ(items->Count(), 2);
}

TEST_F(ControlItemsTest, EnalbleByFieldIgnoresTextAfterLastBar)
{
    // Only names followed by a bar count. A|B| disables both fields, while A|B disables just A
    // because B comes after the last bar. In a|Z| the a matches A despite its case, and the
    // unknown Z has no effect.
    struct Case { const char *list; bool aOn, bOn; } cases[] = {
        {"A|B|", false, false}, {"A|B", false, true}, {"", true, true}, {"a|Z|", false, true}};
    for (const Case &c : cases) {
        // Without Clear the codes A and B would still be taken, and AddCtrl would return null from
        // the second round on.
        items->Clear();
        items->AddCtrl(0, QStringLiteral("A"), {}, 0, 0, 100, 100);
        items->AddCtrl(1, QStringLiteral("B"), {}, 0, 0, 100, 100);
        items->EnalbleByField(QString::fromLatin1(c.list), false);
        EXPECT_EQ(items->GetItem(QStringLiteral("A"))->Enabled(), c.aOn) << c.list;
        EXPECT_EQ(items->GetItem(QStringLiteral("B"))->Enabled(), c.bOn) << c.list;
    }
}

TEST_F(ControlItemsTest, CheckBoxAndDateTextRules)
{
    items->AddCtrl(3, QStringLiteral("Flag"), QStringLiteral("停用"), 0, 0, 1000, 300);
    ControlItem *chk = items->GetItem(QStringLiteral("Flag"));
    // The text is read as a number and rounded half to even: 0.5 gives 0 and 2.5 gives 2, while
    // 1.6 goes up to 2. Text that is no number counts as 0.
    struct Case { const char *text, *expect; } cases[] = {
        {"1", "1"}, {"1.6", "2"}, {"abc", "0"}, {"0.5", "0"}, {"2.5", "2"}};
    for (const Case &c : cases) {
        chk->SetText(QString::fromLatin1(c.text));
        EXPECT_EQ(chk->Text(), QString::fromLatin1(c.expect)) << c.text;
    }
    // The last case left the value 2, which shows as partially checked. Qt numbers its own states
    // differently, with 1 for partial and 2 for checked, so the value cannot simply be cast.
    EXPECT_EQ(chk->chkBox->checkState(), Qt::PartiallyChecked);

    items->AddCtrl(2, QStringLiteral("BillDate"), {}, 0, 0, 1000, 300);
    ControlItem *dtp = items->GetItem(QStringLiteral("BillDate"));
    dtp->SetText(QStringLiteral("2024-02-28"));
    EXPECT_EQ(dtp->Text(), QStringLiteral("2024-02-28"));
    // There is no 30 February, so this text is ignored and the date set before it stays.
    dtp->SetText(QStringLiteral("2024-02-30"));
    EXPECT_EQ(dtp->Text(), QStringLiteral("2024-02-28"));
    dtp->SetValue(QDateTime(QDate(1901, 1, 1), QTime(0, 0)));
    EXPECT_EQ(dtp->Value().toDateTime().date(), QDate(1901, 1, 1));

    items->AddCtrl(-1, QStringLiteral("Lbl"), QStringLiteral("标题"), 0, 0, 1000, 300);
    ControlItem *lbl = items->GetLableItem(QStringLiteral("Lbl"));
    // A label's item reads back as empty and not visible even after SetText, so its caption cannot
    // be read this way.
    lbl->SetText(QStringLiteral("x"));
    EXPECT_EQ(lbl->Text(), QString());
    EXPECT_FALSE(lbl->Visible());
}

TEST_F(ControlItemsTest, ColoursFollowEnabledAndVisible)
{
    items->AddCtrl(0, QStringLiteral("Name"), {}, 0, 0, 1000, 300);
    items->AddCtrl(4, QStringLiteral("Name"), QStringLiteral("..."), 0, 0, 350, 300);
    ControlItem *t = items->GetItem(QStringLiteral("Name"));
    const QColor window = QApplication::palette().color(QPalette::Base);
    const QColor face = QApplication::palette().color(QPalette::Button);
    t->SetEnabled(false);
    EXPECT_EQ(t->mCtrl->palette().color(QPalette::Base), face);
    t->SetVisible(false);
    // Showing the box again brings back the window colour without enabling it, so the colour is no
    // sign of the enabled state.
    t->SetVisible(true);
    EXPECT_EQ(t->mCtrl->palette().color(QPalette::Base), window);
    EXPECT_FALSE(t->Enabled());

    ControlItem *b = items->Item(QStringLiteral("cmdframeLineName"));
    // Disabling a button makes Visible() report false as well.
    b->SetEnabled(false);
    EXPECT_FALSE(b->Enabled());
    EXPECT_FALSE(b->Visible());
    b->SetVisible(false);
    // isHidden() is used because the form is never shown, so isVisible() would be false in any
    // case.
    EXPECT_FALSE(b->mCtrl->isHidden());
}

TEST_F(ControlItemsTest, ListOnlyComboSwallowsTypedKeys)
{
    // The last argument is the combo box style: with 1 entries can only be picked from the list,
    // with 0 text can be typed.
    items->AddCtrl(1, QStringLiteral("Unit"), {}, 0, 0, 1000, 300, 0, 0, 0, 1);
    items->AddCtrl(1, QStringLiteral("Free"), {}, 0, 0, 1000, 300, 0, 0, 0, 0);
    QList<int> seen;
    QObject::connect(items, &ControlItems::KeyPress, items,
                     [&seen](ControlItem *, int &ascii) { seen.append(ascii); });
    for (const char *code : {"Unit", "Free"}) {
        ControlItem *c = items->GetItem(QString::fromLatin1(code));
        for (const auto &[key, text] : {std::pair{Qt::Key_A, QStringLiteral("a")},
                                        std::pair{Qt::Key_Return, QStringLiteral("\r")}}) {
            QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
            QCoreApplication::sendEvent(c->cmbBox, &press);
        }
    }
    // The list-only box reports each key as 0, Return included, and takes no text. The other box
    // reports the real codes and accepts the a.
    EXPECT_EQ(seen, (QList<int>{0, 0, 'a', '\r'}));
    EXPECT_EQ(items->GetItem(QStringLiteral("Unit"))->Text(), QString());
    EXPECT_EQ(items->GetItem(QStringLiteral("Free"))->Text(), QStringLiteral("a"));
}

TEST_F(ControlItemsTest, EventsCarryTheItemAndCancel)
{
    items->AddCtrl(0, QStringLiteral("Qty"), {}, 0, 0, 1000, 300);
    items->AddCtrl(6, QStringLiteral("Qty"), QStringLiteral("..."), 0, 0, 350, 300);
    QStringList log;
    QObject::connect(items, &ControlItems::Change, items, [&log](ControlItem *c) { log << "Change:" + c->Key; });
    QObject::connect(items, &ControlItems::UpClick, items, [&log](ControlItem *c) { log << "Up:" + c->Key; });
    QObject::connect(items, &ControlItems::DownClick, items, [&log](ControlItem *c) { log << "Down:" + c->Key; });
    // The code is passed by reference, and setting it to 0 cancels the key. The x therefore
    // changes no text and adds no Change to the log.
    QObject::connect(items, &ControlItems::KeyPress, items, [](ControlItem *, int &ascii) {
        if (ascii == 'x')
            ascii = 0;
    });
    ControlItem *t = items->GetItem(QStringLiteral("Qty"));
    t->SetText(QStringLiteral("5"));
    QKeyEvent x(QEvent::KeyPress, Qt::Key_X, Qt::NoModifier, QStringLiteral("x"));
    QCoreApplication::sendEvent(t->txtBox, &x);
    EXPECT_EQ(t->Text(), QStringLiteral("5"));
    ControlItem *upd = items->Item(QStringLiteral("updframeLineQty"));
    upd->updDown->stepUp();
    upd->updDown->stepDown();
    // The first Change comes from SetText. After that each step reports Change before its Up or
    // Down.
    EXPECT_EQ(log, (QStringList{"Change:frameLineQty", "Change:updframeLineQty", "Up:updframeLineQty",
                                "Change:updframeLineQty", "Down:updframeLineQty"}));
}

TEST_F(ControlItemsTest, RemarkBoxesRunOutAfterThree)
{
    // The final 1 asks for a multi-line box. The three boxes are handed out in order, so R2 gets
    // number 1, counted from 0, and nothing is left for R4.
    for (const char *code : {"R1", "R2", "R3", "R4"})
        items->AddCtrl(0, QString::fromLatin1(code), {}, 100, 100, 1000, 600, 1);
    EXPECT_EQ(items->RemarkCount(), 3);
    EXPECT_EQ(items->GetItem(QStringLiteral("R4")), nullptr);
    ControlItem *r2 = items->GetItem(QStringLiteral("r2"));
    ASSERT_NE(r2, nullptr);
    // A remark item's key is the bare code, without the frame's name in front.
    EXPECT_EQ(r2->Key, QStringLiteral("R2"));
    EXPECT_EQ(r2->txtBoxMul, items->txtRemark(1));
    r2->SetText(QStringLiteral("多行\n备注"));
    EXPECT_EQ(items->txtRemark(1)->toPlainText(), QStringLiteral("多行\n备注"));
    EXPECT_EQ(items->GetItemCtrl(QStringLiteral("R2")), nullptr);
    EXPECT_THROW(items->RemoveCtrl(QStringLiteral("R2")), VbError);

    items->Clear();
    EXPECT_EQ(items->Count(), 0);
    EXPECT_EQ(items->GetItem(QStringLiteral("R1")), nullptr);
    // Clear drops the items but leaves the lent boxes on the form.
    EXPECT_NE(form->findChild<QPlainTextEdit *>(QStringLiteral("txtRemark_0")), nullptr);
}

TEST_F(ControlItemsTest, LockAllAndMoveStep)
{
    items->RowHeight = 300;
    items->AddCtrl(-1, QStringLiteral("Name"), QStringLiteral("名称"), 120, 1230, 1000, 300);
    items->AddCtrl(0, QStringLiteral("Name"), {}, 1020, 1200, 2000, 300);
    items->AddCtrl(2, QStringLiteral("Day"), {}, 1020, 1600, 2000, 300);
    items->AddCtrl(3, QStringLiteral("Ok"), QStringLiteral("确定"), 1020, 2000, 2000, 300);
    // Locking makes a text box read-only but leaves it enabled, whereas the date field and the
    // check box are disabled.
    items->LockAll(true);
    ControlItem *name = items->GetItem(QStringLiteral("Name"));
    EXPECT_TRUE(name->txtBox->isReadOnly());
    EXPECT_TRUE(name->Enabled());
    EXPECT_FALSE(items->GetItem(QStringLiteral("Day"))->Enabled());
    EXPECT_FALSE(items->GetItem(QStringLiteral("Ok"))->Enabled());

    // A step is one RowHeight, which is why that is set first: -2 * 300 moves everything up by 600
    // twips, the text box from 1200 to 600 and its label from 1230 to 630.
    items->MoveStep(-2);
    EXPECT_EQ(name->TwipsRect, QRect(1020, 600, 2000, 300));
    EXPECT_EQ(items->GetLableItem(QStringLiteral("Name"))->TwipsRect.top(), 630);
    EXPECT_EQ(name->mCtrl->y(), 40); // 600 twips at 15 twips a pixel
}

} // namespace
