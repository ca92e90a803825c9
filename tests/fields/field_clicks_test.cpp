// The shared click routine: buttons open their pickers and attach files, combo boxes and check
// boxes steer their neighbouring fields.
#include "fields/fields_fixture.h"

#include "fields/control_item.h"
#include "fields/control_items.h"
#include "fields/field_clicks.h"
#include "fields/member_grades.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace {

// A record form with a relative document folder, as the record dialog has.
class RecordForm : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(QString mstrFileName MEMBER mstrFileName)
public:
    QString relPath;
    // Receives the full path of the file the user picked, while the entry fields get only parts of
    // its name. Being a Qt property, it can be set by name on a plain QWidget.
    QString mstrFileName;
public slots:
    // As a slot it can be called by name through the meta-object, so a caller needs no knowledge
    // of this class.
    QString GetRelPath() { return relPath; }
};

// Calls the click routine directly on fields added by the test. Pickers are replaced by lambdas
// and file choices are scripted, so no real window has to be answered.
class FieldClicks : public FieldsTest
{
protected:
    void SetUp() override
    {
        FieldsTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        // Pickers() returns a reference to shared state, so a copy is kept here, together with the
        // two share settings, before a test replaces any of them.
        savedPickers = mdlControl::Pickers();
        savedShare = {gstrUseServerShare, gstrServerSharePath};
        frame = new QWidget(&form);
        items.SetForm(&form, frame);
    }
    void TearDown() override
    {
        // The lambdas set by the tests capture local variables by reference. Left in place, they
        // would point at dead objects when a later test clicks a button.
        mdlControl::Pickers() = savedPickers;
        gstrUseServerShare = savedShare.first;
        gstrServerSharePath = savedShare.second;
        FieldsTest::TearDown();
    }
    ControlItem *add(int type, const QString &code, const QString &caption = {})
    {
        items.AddCtrl(type, code, caption.isEmpty() ? code : caption, 120, 120 + 360 * items.Count(), 2000, 300);
        return items.GetItem(code);
    }
    ControlItem *button(const QString &field)
    {
        // A button has the same field name as the text box it serves, so looking it up by name
        // alone could yield the text box. The loop therefore matches the control type as well.
        items.AddCtrl(CtrlType::Button, field, QStringLiteral("..."), 3000, 120, 350, 300);
        for (ControlItem *item : items.Items())
            if (item->ControlType == CtrlType::Button && item->FieldName == field)
                return item;
        return nullptr;
    }
    void choose(ControlItem *combo, const QString &text, qint64 id)
    {
        // Appends a new entry on every call and selects it, even if the list already has that
        // text, then runs the click routine as a user's choice would.
        combo->cmbBox->addItem(text, id);
        combo->cmbBox->setCurrentIndex(combo->cmbBox->count() - 1);
        mdlControl::CtrlItems_Click(items, *combo);
    }
    static QStringList listOf(const ControlItem *combo)
    {
        QStringList texts;
        for (int i = 0; i < combo->cmbBox->count(); ++i)
            texts << combo->cmbBox->itemText(i);
        return texts;
    }

    // Declared before items, so it is destroyed after them; the field set never outlives the form
    // it was given.
    RecordForm form;
    QWidget *frame = nullptr;
    ControlItems items;
    mdlControl::FieldPickers savedPickers;
    std::pair<QString, QString> savedShare;
};

TEST_P(FieldClicks, ButtonsOpenThePickerOfTheirCanonicalField)
{
    QStringList opened;
    auto &p = mdlControl::Pickers();
    p.ShowCustomerPick7 = [&](QWidget *f, int multi) { opened << QStringLiteral("employees %1 %2").arg(f == &form).arg(multi); };
    p.ShowVenderPick = [&](QWidget *, int, const QString &param) { opened << QStringLiteral("suppliers ") + param; };
    add(CtrlType::Label, QStringLiteral("vender"), QStringLiteral("供应商"));
    // The spellings differ on purpose: LrMan and EMPMAN both lead to the employee picker, and
    // factory leads to the supplier picker. The latter receives the caption of the label "vender",
    // so the name must have been mapped before the label was looked up.
    for (const char *field : {"LrMan", "factory", "EMPMAN"})
        mdlControl::CtrlItems_Click(items, *button(QString::fromLatin1(field)));
    EXPECT_EQ(opened, (QStringList{QStringLiteral("employees 1 0"), QStringLiteral("suppliers 供应商"),
                                   QStringLiteral("employees 1 0")}));
}

TEST_P(FieldClicks, DictionaryChoicesFillTheField)
{
    ControlItem *account = add(CtrlType::TextBox, QStringLiteral("paytype"));
    // The tag selects the dictionary: "24" on the field must arrive in the request as "24K".
    account->SetTag(QStringLiteral("24"));
    std::vector<mdlControl::DictionaryRequest> asked;
    mdlControl::DictionaryChoice answer{true, true, true, QStringLiteral("1001|现金"), 0, {}};
    // Captures answer by reference, so changing it further down alters the next reply without
    // installing the picker again.
    mdlControl::Pickers().ShowTypeSet = [&](const mdlControl::DictionaryRequest &r) {
        asked.push_back(r);
        return answer;
    };
    mdlControl::CtrlItems_Click(items, *button(QStringLiteral("paytype")));
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].selector, QStringLiteral("24K"));
    EXPECT_EQ(account->Text(), QStringLiteral("现金"));
    // a cancel leaves it
    answer.accepted = false;
    // The text changes too, so a cancelled choice that was still applied would show 银行 in place of
    // 现金.
    answer.nodeText = QStringLiteral("2002|银行");
    mdlControl::CtrlItems_Click(items, *button(QStringLiteral("paytype")));
    EXPECT_EQ(account->Text(), QStringLiteral("现金"));
}

TEST_P(FieldClicks, AttachmentsStayInsideTheShare)
{
    QTemporaryDir files;
    const QString doc = QDir(files.path()).filePath(QStringLiteral("b.doc"));
    {
        // The inner block closes the file before it is used as the source of a copy, so its
        // content is on disk by then.
        QFile f(doc);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("doc");
    }
    // Not created here: the first attachment has to make the folder itself, along with the
    // subfolders from the form's relative path.
    const QString share = QDir(files.path()).filePath(QStringLiteral("share"));
    gstrUseServerShare = QStringLiteral("1");
    gstrServerSharePath = share;
    ControlItem *path = add(CtrlType::TextBox, QStringLiteral("filepath"));
    ControlItem *ext = add(CtrlType::TextBox, QStringLiteral("FileExt"));
    ControlItem *name = add(CtrlType::TextBox, QStringLiteral("FileName"));

    struct Case
    {
        QString relPath;
        QString stored;
    };
    // A plain relative path is kept, so the file lands in 2026/7 under the share. From "../../x"
    // the upward steps are dropped and only x remains, again under the share.
    for (const Case &c : {Case{QStringLiteral("2026/7"), QStringLiteral("2026/7/b.doc")},
                          Case{QStringLiteral("../../x"), QStringLiteral("x/b.doc")}}) {
        form.relPath = c.relPath;
        dialogs.answerFile(doc);
        mdlControl::CtrlItems_Click(items, *button(QStringLiteral("filepath")));
        EXPECT_TRUE(QFile::exists(QDir(share).filePath(c.stored))) << c.stored.toStdString();
        EXPECT_EQ(path->Text(), QStringLiteral("b.doc"));
        EXPECT_EQ(ext->Text(), QStringLiteral("doc"));
        EXPECT_EQ(name->Text(), QStringLiteral("b"));
        EXPECT_EQ(form.mstrFileName, doc);
    }
    // This folder is one step above the share, where a single kept ".." would have put the file.
    EXPECT_FALSE(QFile::exists(QDir(files.path()).filePath(QStringLiteral("x/b.doc"))));

    // a file of that name there already: asked, and "No" keeps both the file and the fields
    path->SetText(QString());
    // The relative path is still "../../x" from the last case, so the target x/b.doc exists
    // already and the question about overwriting comes up.
    dialogs.answerFile(doc);
    dialogs.answerMessage(ui::vbNo);
    mdlControl::CtrlItems_Click(items, *button(QStringLiteral("filepath")));
    EXPECT_TRUE(dialogs.lastMessage().contains(QStringLiteral("已经存在")));
    EXPECT_EQ(path->Text(), QString());

    // a share that cannot be made
    gstrServerSharePath = doc;
    // The share path now names an ordinary file, beneath which no folder can be made. The field
    // was empty before and must stay so after the failure.
    dialogs.answerFile(doc);
    mdlControl::CtrlItems_Click(items, *button(QStringLiteral("filepath")));
    EXPECT_EQ(dialogs.lastMessage(), QStringLiteral("创建文件失败，请确定服务器是否开放了文件上传权限，正确设置服务器共享问题！"));
    EXPECT_EQ(path->Text(), QString());

    // without the share the field keeps the whole path
    gstrUseServerShare = QStringLiteral("0");
    // The share is switched off, so its unusable path no longer matters, and the field gets the
    // full source path instead of the bare file name.
    dialogs.answerFile(doc);
    mdlControl::CtrlItems_Click(items, *button(QStringLiteral("filepath")));
    EXPECT_EQ(path->Text(), doc);
}

TEST_P(FieldClicks, CardTypesSteerDiscountTypesAndPasswords)
{
    // The YHType column splits the rows: 1 for 九折 and 八折, 3 for 十次卡. Each card type below picks
    // one of these groups or none.
    exec(QStringLiteral("INSERT INTO Mem_YHType (ID, Name, Agio, YHType, OrderNo) VALUES"
                        " (1, '九折', 0.9, 1, 1), (2, '十次卡', 0.8, 3, 2), (3, '八折', 0.8, 1, 3)"));
    ControlItem *card = add(CtrlType::ComboBox, QStringLiteral("MemCardType"));
    ControlItem *type = add(CtrlType::ComboBox, QStringLiteral("yhtype"));
    ControlItem *pwd = add(CtrlType::TextBox, QStringLiteral("pwd"));
    struct Case
    {
        QString card;
        QStringList types;
        bool enabled;
    };
    for (const Case &c : {Case{QStringLiteral("储值卡"), {QStringLiteral("九折"), QStringLiteral("八折")}, true},
                          Case{QStringLiteral("计次卡"), {QStringLiteral("十次卡")}, true},
                          Case{QStringLiteral("折扣卡"), {}, false}}) {
        // Every choice of a card replaces the discount list: the second case would otherwise still
        // show 九折 and 八折. With 折扣卡 the list is empty and both neighbours are disabled.
        choose(card, c.card, 1);
        EXPECT_EQ(listOf(type), c.types) << c.card.toStdString();
        EXPECT_EQ(type->Enabled(), c.enabled);
        EXPECT_EQ(pwd->Enabled(), c.enabled);
    }
    mdlSystem::InitYHType();
    // The last card left the list empty, so choose() adds the entry itself. Its Agio of 0.8 then
    // has to reach the Tag, from which a save takes the number.
    choose(type, QStringLiteral("八折"), 3);
    EXPECT_EQ(type->Tag(), QStringLiteral("0.8"));
}

TEST_P(FieldClicks, ListsAndBoxesFillAndEnableNeighbours)
{
    exec(QStringLiteral("CREATE TABLE IF NOT EXISTS Pub_Bank (ID INTEGER NOT NULL PRIMARY KEY, Code VARCHAR(20), Name VARCHAR(50),"
                        " BANKAccount VARCHAR(40))"));
    // The doubled quote is SQL's way of writing one apostrophe. Choosing that bank below checks
    // that the lookup copes with it, since put unescaped into a quoted literal it would end the
    // text early.
    exec(QStringLiteral("INSERT INTO Pub_Bank (ID, Code, Name, BANKAccount) VALUES (1, 'B1', 'O''Neil 银行', '6222-01')"));
    exec(QStringLiteral("CREATE TABLE IF NOT EXISTS Equip_TypeX (ID INTEGER NOT NULL PRIMARY KEY, EquipType VARCHAR(20), Name VARCHAR(50))"));
    exec(QStringLiteral("INSERT INTO Equip_TypeX (ID, EquipType, Name) VALUES (1, '车辆', '货车'), (2, '电脑', '笔记本')"));

    ControlItem *bank = add(CtrlType::ComboBox, QStringLiteral("AccountName"));
    ControlItem *code = add(CtrlType::TextBox, QStringLiteral("AccountCode"));
    choose(bank, QStringLiteral("O'Neil 银行"), 1);
    EXPECT_EQ(code->Text(), QStringLiteral("6222-01"));

    ControlItem *type = add(CtrlType::ComboBox, QStringLiteral("EquipType"));
    ControlItem *sub = add(CtrlType::ComboBox, QStringLiteral("EquipTypeX"));
    // An empty type sets no limit, so both subtypes are listed; choosing 电脑 afterwards narrows the
    // list to its single row.
    choose(type, QString(), 0);
    EXPECT_EQ(listOf(sub), (QStringList{QStringLiteral("货车"), QStringLiteral("笔记本")}));
    EXPECT_TRUE(sub->IsLoadList);
    choose(type, QStringLiteral("电脑"), 2);
    EXPECT_EQ(listOf(sub), QStringList{QStringLiteral("笔记本")});

    ControlItem *state = add(CtrlType::CheckBox, QStringLiteral("zzstate"));
    ControlItem *left = add(CtrlType::TextBox, QStringLiteral("LZDate"));
    left->SetEnabled(false);
    // Setting the box and running the click routine are separate steps here, because the routine
    // reads the state the box has at that moment: checked enables LZDate, unchecked disables it
    // again.
    state->chkBox->setChecked(true);
    mdlControl::CtrlItems_Click(items, *state);
    EXPECT_TRUE(left->Enabled());
    state->chkBox->setChecked(false);
    mdlControl::CtrlItems_Click(items, *state);
    EXPECT_FALSE(left->Enabled());
}

INSTANTIATE_ENGINES(FieldClicks);

} // namespace

#include "field_clicks_test.moc"
