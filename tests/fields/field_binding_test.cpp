/*
 * Moves values between form fields and a database row in both directions and checks what each
 * column type does with them, then checks how combo boxes get their entries. SerialAdoRs with true
 * fills the fields from the recordset; with false it puts the field values into the recordset, and
 * Update must follow before the row changes. The fixtures build a fresh widget, a set of fields
 * and small tables, and the tests read rows back through a newly opened recordset. The second
 * fixture extends the first with a list table and a named combo box, because the key of a
 * remembered choice is built from object names. The tests are parameterised, and
 * INSTANTIATE_ENGINES supplies their engines.
 */
#include "core/mdl_reg.h"
#include "fields/combo_sources.h"
#include "fields/control_items.h"
#include "fields/field_binding.h"
#include "platform/db/dbtool.h"
#include "platform/db/recordset.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/scripted_dialogs.h"
#include "testkit/testkit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QLineEdit>
#include <memory>

namespace {

// Gives each test a one-row table Rec and an empty field set on a bare widget. The tests add the
// fields they need, so a field's column type comes from Rec and its control type from the first
// argument of AddCtrl.
class FieldBindingTest : public testkit::EngineTest
{
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        // A skip or fatal failure raised inside the base SetUp only returns from that function, so
        // it has to be asked for again here before the database is used.
        if (IsSkipped() || HasFatalFailure())
            return;
        ASSERT_TRUE(db().Execute(QStringLiteral(
            "CREATE TABLE Rec (ID INTEGER PRIMARY KEY, Num DOUBLE PRECISION, Txt VARCHAR(50), Dt TIMESTAMP, "
            "Flag BOOLEAN, ZZState VARCHAR(20), PwdEx VARCHAR(20))")));
        // Dt and Flag start as NULL for the load test, while Num, Txt and PwdEx hold recognisable
        // values, so a save that changes or spares them can be told apart.
        ASSERT_TRUE(db().Execute(QStringLiteral(
            "INSERT INTO Rec (ID, Num, Txt, Dt, Flag, ZZState, PwdEx) VALUES (1, 7, 'old', NULL, NULL, '离职', 'secret')")));
        form = std::make_unique<QWidget>();
        items = new ControlItems(form.get());
        items->SetForm(form.get(), nullptr);
    }
    std::unique_ptr<Recordset> open()
    {
        auto rs = db().OpenRecordset(QStringLiteral("SELECT * FROM Rec WHERE ID = 1"));
        EXPECT_TRUE(rs) << db().LastError().toStdString();
        return rs;
    }
    // Saves the fields, writes the row and reads the stored value of a column back.
    QVariant saveAndRead(const QString &column)
    {
        // Saves every field in items, not just the one asked for, so the other boxes must hold
        // storable text too. The value comes from a second open(), which shows what reached the
        // table rather than what the written recordset still holds.
        auto rs = open();
        EXPECT_TRUE(mdlControl::SerialAdoRs(items, rs.get(), false));
        EXPECT_TRUE(rs->Update());
        return open()->Value(column);
    }
    std::unique_ptr<QWidget> form;
    ControlItems *items = nullptr;
};

TEST_P(FieldBindingTest, EmptyAndUnitTextBoxesByColumnType)
{
    // All four are plain text boxes (type 0), so any difference between the results below comes
    // from the column type.
    for (const char *col : {"Num", "Txt", "Dt", "Flag"})
        items->AddCtrl(0, QString::fromLatin1(col), {}, 0, 0, 1000, 300);
    // Empty text becomes 0 in a number column, an empty string in a text column, NULL in a date
    // column and false in a flag column. With text, "12.5kg" keeps its leading number 12.5, the
    // outer blanks of a string are trimmed, and a bare date is stored as midnight.
    struct Case { const char *column, *typed; QVariant expected; } cases[] = {
        {"Num", "", 0.0}, {"Txt", "", QString()}, {"Dt", "", QVariant()}, {"Flag", "", false},
        {"Num", "12.5kg", 12.5}, {"Txt", "  带空格 ", QStringLiteral("带空格")},
        {"Dt", "2024-03-05", QDateTime(QDate(2024, 3, 5), QTime(0, 0))}, {"Flag", "1", true},
    };
    for (const Case &c : cases) {
        // Runs before the case's own text is set, so the two Num cases overwrite it. In the other
        // cases it replaces what an earlier case left in the box, such as "12.5kg", with a plain
        // number.
        items->GetItem(QStringLiteral("Num"))->SetText(QStringLiteral("3"));
        items->GetItem(QString::fromLatin1(c.column))->SetText(QString::fromUtf8(c.typed));
        const QVariant got = saveAndRead(QString::fromLatin1(c.column));
        // Only the empty Dt case comes here. In Qt 6 a QVariant holding a null QString is not
        // itself null, so the empty Txt case falls through to the string comparison at the end,
        // where null and empty QStrings compare equal.
        if (c.expected.isNull()) {
            EXPECT_TRUE(got.isNull()) << c.column << " " << c.typed;
        } else if (c.expected.typeId() == QMetaType::Double) {
            EXPECT_DOUBLE_EQ(got.toDouble(), c.expected.toDouble()) << c.typed;
        } else if (c.expected.typeId() == QMetaType::Bool) {
            EXPECT_EQ(got.toBool(), c.expected.toBool()) << c.column << " " << c.typed;
        } else if (c.expected.typeId() == QMetaType::QDateTime) {
            EXPECT_EQ(got.toDateTime(), c.expected.toDateTime()) << c.typed;
        } else {
            EXPECT_EQ(got.toString(), c.expected.toString()) << c.typed;
        }
    }
}

// Loads the row, changes two fields, saves, and reads the row again. The date box is left alone in
// between, so its placeholder date makes the whole round trip.
TEST_P(FieldBindingTest, NullDateShowsSentinelAndSavesBackNull)
{
    items->AddCtrl(2, QStringLiteral("Dt"), {}, 0, 0, 1000, 300);
    items->AddCtrl(3, QStringLiteral("Flag"), QStringLiteral("标志"), 0, 0, 1000, 300);
    items->AddCtrl(0, QStringLiteral("PwdEx"), {}, 0, 0, 1000, 300);
    items->AddCtrl(0, QStringLiteral("Missing"), {}, 0, 0, 1000, 300);
    items->AddCtrl(0, QStringLiteral("ZZState"), {}, 0, 0, 1000, 300);
    items->AddCtrl(2, QStringLiteral("LZDate"), {}, 0, 0, 1000, 300);
    // A button bound to the same column as a real value. If a save treated it as a field, its
    // caption would replace 'old' in Txt.
    items->AddCtrl(4, QStringLiteral("Txt"), QStringLiteral("..."), 0, 0, 350, 300);
    // Put in beforehand so that the empty text expected after the load proves the field was
    // cleared and not merely passed over.
    items->GetItem(QStringLiteral("Missing"))->SetText(QStringLiteral("stale"));
    // Starts disabled, so the Enabled() check after the load passes only if the load switched it
    // on. Rec has no LZDate column; the row's ZZState value decides.
    items->GetItem(QStringLiteral("LZDate"))->SetEnabled(false);

    auto rs = open();
    ASSERT_TRUE(mdlControl::SerialAdoRs(items, rs.get(), true));
    EXPECT_EQ(items->GetItem(QStringLiteral("Dt"))->Value().toDateTime().date(), QDate(1901, 1, 1));
    // A NULL flag loads as an unchecked box, whose text is "0".
    EXPECT_EQ(items->GetItem(QStringLiteral("Flag"))->Text(), QStringLiteral("0"));
    EXPECT_EQ(items->GetItem(QStringLiteral("PwdEx"))->Text(), QString());   // never shown
    EXPECT_EQ(items->GetItem(QStringLiteral("Missing"))->Text(), QString()); // no column: shown empty
    EXPECT_TRUE(items->GetItem(QStringLiteral("LZDate"))->Enabled());        // state 离职

    items->GetItem(QStringLiteral("Flag"))->SetValue(1);
    // The load shows this field blank, so a save that wrote it back would wipe the stored value.
    // Even text typed into it must leave the column as it was.
    items->GetItem(QStringLiteral("PwdEx"))->SetText(QStringLiteral("changed"));
    EXPECT_TRUE(mdlControl::SerialAdoRs(items, rs.get(), false));
    ASSERT_TRUE(rs->Update());
    auto back = open();
    // The box still holds 1901-01-01 from the load. Saving must turn that date back into NULL, or
    // opening and saving a record would invent a date.
    EXPECT_TRUE(back->Value(QStringLiteral("Dt")).isNull());
    EXPECT_TRUE(back->Value(QStringLiteral("Flag")).toBool());
    EXPECT_EQ(back->Value(QStringLiteral("PwdEx")).toString(), QStringLiteral("secret"));
    EXPECT_EQ(back->Value(QStringLiteral("Txt")).toString(), QStringLiteral("old")); // button skipped
}

// Covers the three ways a pass can fail here: a recordset without a row, no field set at all, and
// a value the control cannot take.
TEST_P(FieldBindingTest, NoRowOrBadValueGivesFalse)
{
    items->AddCtrl(0, QStringLiteral("Txt"), {}, 0, 0, 1000, 300);
    auto empty = db().OpenRecordset(QStringLiteral("SELECT * FROM Rec WHERE ID = 99"));
    ASSERT_TRUE(empty);
    // With no row the load must give up before touching the fields. That differs from a row
    // lacking the column, where the field is emptied.
    items->GetItem(QStringLiteral("Txt"))->SetText(QStringLiteral("untouched"));
    EXPECT_FALSE(mdlControl::SerialAdoRs(items, empty.get(), true));
    // The temporary recordset lives until the end of the full expression, so the raw pointer stays
    // valid during the call.
    EXPECT_FALSE(mdlControl::SerialAdoRs(nullptr, open().get(), true));
    EXPECT_EQ(items->GetItem(QStringLiteral("Txt"))->Text(), QStringLiteral("untouched"));

    // A check box bound to a text column holding "yes" stops the pass with a warning naming the field.
    ASSERT_TRUE(db().Execute(QStringLiteral("UPDATE Rec SET Txt = 'yes' WHERE ID = 1")));
    // A separate field set, so that the text box already bound to Txt in items takes no part and
    // the check box alone meets the value "yes".
    ControlItems other;
    QWidget host;
    other.SetForm(&host, nullptr);
    other.AddCtrl(3, QStringLiteral("Txt"), QStringLiteral("勾"), 0, 0, 1000, 300);
    ui::ScriptedDialogs dialogs;
    // Must be queued before the load, because the warning is raised during that call and takes its
    // answer from here.
    dialogs.answerMessage(ui::vbOK);
    EXPECT_FALSE(mdlControl::SerialAdoRs(&other, open().get(), true));
    EXPECT_TRUE(dialogs.lastMessage().startsWith(QStringLiteral("字段【Txt】"))) << dialogs.lastMessage().toStdString();
}

INSTANTIATE_ENGINES(FieldBindingTest);

// Adds the list table Kinds and a combo box to the record fixture. Both object names matter:
// together they make the key frmTestcmbKind under which a choice is remembered.
class ComboSourcesTest : public FieldBindingTest
{
protected:
    void SetUp() override
    {
        FieldBindingTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        ASSERT_TRUE(db().Execute(QStringLiteral("CREATE TABLE Kinds (ID INTEGER, Name VARCHAR(20), OrderNo INTEGER)")));
        // OrderNo gives the IDs 9, 5, 3, which is neither the order of insertion (5, 3, 9) nor
        // ascending by ID, so only sorting by OrderNo passes. The NULL name checks that such a row
        // still gets an entry.
        ASSERT_TRUE(db().Execute(QStringLiteral(
            "INSERT INTO Kinds (ID, Name, OrderNo) VALUES (5, '甲', 2), (3, NULL, 3), (9, '乙', 1)")));
        form->setObjectName(QStringLiteral("frmTest"));
        cmb = new QComboBox(form.get());
        cmb->setObjectName(QStringLiteral("cmbKind"));
    }
    QComboBox *cmb = nullptr;
};

TEST_P(ComboSourcesTest, RowsTextsIdsAndEmptyQueries)
{
    QString key = QStringLiteral("unused");
    cmb->addItem(QStringLiteral("已有"), 77);
    cmb->setCurrentIndex(0);
    // The query finds nothing, so the entry already there and its selection must survive, even
    // with the last argument true.
    mdlControl::LoadComboListBySql(cmb, db(), QStringLiteral("SELECT * FROM Kinds WHERE ID < 0"),
                                   QStringLiteral("Name"), key, true);
    EXPECT_EQ(cmb->count(), 1);
    EXPECT_EQ(cmb->currentIndex(), 0);

    cmb->clear();
    // Loading appends and does not clear, so two loads of three rows give six entries. Callers
    // wanting a fresh list clear it first.
    mdlControl::LoadComboListByTable(cmb, db(), QStringLiteral("Kinds"), QStringLiteral("Name"), key, false);
    mdlControl::LoadComboListByTable(cmb, db(), QStringLiteral("Kinds"), QStringLiteral("Name"), key, false);
    ASSERT_EQ(cmb->count(), 6); // twice without clearing
    const QStringList texts = {"乙", "甲", ""};
    const QList<qint64> ids = {9, 5, 3};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(cmb->itemText(i), texts.at(i));
        EXPECT_EQ(cmb->itemData(i).toLongLong(), ids.at(i));
    }
    // Without an ID column the entries still load, but their item data is 0. Only the last entry
    // is looked at, as it surely comes from this call.
    mdlControl::LoadComboListBySql(cmb, db(), QStringLiteral("SELECT Name FROM Kinds"), QStringLiteral("Name"), key,
                                   false);
    EXPECT_EQ(cmb->itemData(cmb->count() - 1).toLongLong(), 0); // no ID column
}

// Checks which entry is selected after a load when the last argument is true, and that the key
// used for the lookup is handed back through the reference parameter.
TEST_P(ComboSourcesTest, RememberedChoice)
{
    // One combo name per engine, so the first case really finds nothing stored.
    cmb->setObjectName(QStringLiteral("cmbKind%1").arg(engine()));
    const QString expectedKey = QStringLiteral("frmTest") + cmb->objectName();
    // With three entries the valid indexes are 0 to 2. Nothing stored gives 0, 7 is pulled down to
    // 2, -2 is raised to 0, and 1 is taken as it is. The case without a stored value has to stay
    // first, since the later ones write to the same key.
    struct Case { QVariant stored; int expected; } cases[] = {{QVariant(), 0}, {7, 2}, {-2, 0}, {1, 1}};
    for (const Case &c : cases) {
        if (c.stored.isValid())
            mdlReg::SaveRegSetting(expectedKey, c.stored);
        // Needed because loading appends: with leftovers in the list the highest index would no
        // longer be 2 and the case for 7 would give another result.
        cmb->clear();
        QString key;
        mdlControl::LoadComboListByTable(cmb, db(), QStringLiteral("Kinds"), QStringLiteral("Name"), key, true);
        EXPECT_EQ(key, expectedKey);
        EXPECT_EQ(cmb->currentIndex(), c.expected) << c.stored.toString().toStdString();
    }
}

// Covers three kinds of combo field: GroupID stores the ID of the entry, YHType stores its text
// plus a number in YHTypeVal, and Unit stores text alone.
TEST_P(ComboSourcesTest, ComboFieldsThroughTheRecord)
{
    ASSERT_TRUE(db().Execute(QStringLiteral("CREATE TABLE Card (ID INTEGER PRIMARY KEY, GroupID INTEGER, "
                                            "YHType VARCHAR(20), YHTypeVal DOUBLE PRECISION, Unit VARCHAR(20))")));
    ASSERT_TRUE(db().Execute(QStringLiteral("INSERT INTO Card VALUES (1, 5, '八折', 0.8, '箱')")));
    for (const char *code : {"GroupID", "YHType", "Unit"})
        items->AddCtrl(1, QString::fromLatin1(code), {}, 0, 0, 1000, 300);
    ControlItem *group = items->GetItem(QStringLiteral("GroupID"));
    group->IsLoadList = true;
    for (const auto &[text, id] : {std::pair{"甲", 5}, std::pair{"乙", 9}, std::pair{"丙", 5}})
        group->cmbBox->addItem(QString::fromUtf8(text), id);
    // Starts on 乙 with ID 9, so the selection has to move during the load. The row's GroupID is 5,
    // which matches indexes 0 and 2.
    group->cmbBox->setCurrentIndex(1);

    auto rs = db().OpenRecordset(QStringLiteral("SELECT * FROM Card"));
    ASSERT_TRUE(rs);
    ASSERT_TRUE(mdlControl::SerialAdoRs(items, rs.get(), true));
    EXPECT_EQ(group->cmbBox->currentIndex(), 2); // the later of two entries with ID 5
    EXPECT_EQ(items->GetItem(QStringLiteral("YHType"))->Text(), QStringLiteral("八折"));
    // The number from YHTypeVal travels in the combo's Tag property, as text, beside the caption
    // that is shown.
    EXPECT_EQ(items->GetItem(QStringLiteral("YHType"))->cmbBox->property("Tag").toString(), QStringLiteral("0.8"));
    EXPECT_EQ(items->GetItem(QStringLiteral("Unit"))->Text(), QStringLiteral("箱"));

    group->cmbBox->setCurrentIndex(-1);
    // A Tag that is no number is saved as 0, while the caption in YHType stays as loaded.
    items->GetItem(QStringLiteral("YHType"))->cmbBox->setProperty("Tag", QStringLiteral("abc"));
    ASSERT_TRUE(mdlControl::SerialAdoRs(items, rs.get(), false));
    ASSERT_TRUE(rs->Update());
    auto back = db().OpenRecordset(QStringLiteral("SELECT * FROM Card"));
    EXPECT_FALSE(back->Value(QStringLiteral("GroupID")).isNull()); // no selection stores "", read as 0
    EXPECT_EQ(back->Number(QStringLiteral("GroupID")), 0);
    EXPECT_DOUBLE_EQ(back->Number(QStringLiteral("YHTypeVal")), 0.0);
    EXPECT_EQ(back->Text(QStringLiteral("YHType")), QStringLiteral("八折"));
}

// A plan's type and state lists show the stored numbers by their captions and store the number of
// the caption chosen.
TEST_P(ComboSourcesTest, PlanTypeAndStateTravelAsNumbers)
{
    ASSERT_TRUE(db().Execute(QStringLiteral("CREATE TABLE Plan (ID INTEGER PRIMARY KEY, JHType INTEGER, JHState INTEGER)")));
    ASSERT_TRUE(db().Execute(QStringLiteral("INSERT INTO Plan VALUES (1, 1, 6)")));
    for (const char *code : {"JHType", "JHState"})
        items->AddCtrl(1, QString::fromLatin1(code), {}, 0, 0, 1000, 300);
    // The test adds no entries itself; the captions expected below must already be in the lists
    // once the record has been loaded.
    QComboBox *type = items->GetItem(QStringLiteral("JHType"))->cmbBox;
    QComboBox *state = items->GetItem(QStringLiteral("JHState"))->cmbBox;
    auto rs = db().OpenRecordset(QStringLiteral("SELECT * FROM Plan"));
    ASSERT_TRUE(rs);
    ASSERT_TRUE(mdlControl::SerialAdoRs(items, rs.get(), true));
    EXPECT_EQ(type->currentText(), QStringLiteral("按运转时间循环"));
    EXPECT_EQ(state->currentText(), QStringLiteral("更长时间计划"));

    // The row goes from 1 and 6 to 0 and 1, so both columns must really be rewritten. findText
    // gives -1 for an unknown caption, which would leave nothing selected.
    type->setCurrentIndex(type->findText(QStringLiteral("固定时间循环")));
    state->setCurrentIndex(state->findText(QStringLiteral("有效")));
    ASSERT_TRUE(mdlControl::SerialAdoRs(items, rs.get(), false));
    ASSERT_TRUE(rs->Update());
    auto back = db().OpenRecordset(QStringLiteral("SELECT * FROM Plan"));
    ASSERT_TRUE(back);
    EXPECT_EQ(back->Number(QStringLiteral("JHType")), 0);
    EXPECT_EQ(back->Number(QStringLiteral("JHState")), 1);
}

INSTANTIATE_ENGINES(ComboSourcesTest);

} // namespace
