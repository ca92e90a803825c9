// The system settings window: who may open it, what Apply stores where, and the controls that
// are tied together.

#include "admin/color_grid.h"
#include "admin/dlg_sys_set.h"
#include "admin/kitchen_print_page.h"
#include "admin/settings_windows.h"
#include "admin/sys_options.h"
#include "core/account_parms.h"
#include "core/hotel_charging.h"
#include "core/mdl_reg.h"
#include "core/sys_settings.h"
#include "core/text_utils.h"
#include "platform/grid/flexgrid.h"
#include "platform/sys/ordered_dict.h"
#include "printing/cls_print.h"
#include "settings_fixture.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScopeGuard>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTreeWidget>

#include <algorithm>

namespace {

using admintest::SettingsTest;

// Two installed printers, neither of them the system's default.
class KitchenPrinters : public PrinterSource
{
public:
    // The order matters to the kitchen page test: its combo boxes list these names as given, so
    // "厨房" is entry 0 and "吧台" entry 1.
    QStringList PrinterNames() const override { return {QStringLiteral("厨房"), QStringLiteral("吧台")}; }
    QString DefaultPrinterName() const override { return {}; }
    void SetUp(QPrinter &, const QString &) const override {}
};

// Fixture for the settings window, run against the engines named at the end. Open() leaves its
// window in the member that Row() and TearDown() read, so a test that opens a second window gets
// rid of the first one beforehand; otherwise the first would no longer be tracked and TearDown()
// would not delete it. The tests call the window's handlers directly and read the result back from
// the parameter table, the registry settings, the ini files or the globals.
class SysSetTest : public SettingsTest
{
protected:
    // The window as its command opens it: made, shown and loaded.
    dlgSysSet *Open(const QString &key = {})
    {
        auto *w = new dlgSysSet;
        // Init() runs before show(), and not at all for an empty key. The PageTree test relies on
        // that to see the stored page key take effect.
        if (!key.isEmpty())
            w->Init(key);
        w->show();
        window = w;
        return w;
    }
    void TearDown() override
    {
        // The hooks are static and outlive the window. One test installs a lambda that refers to a
        // local variable of its own body, so hooks left behind would reach into a finished test.
        dlgSysSet::SetColorPageHooks({});
        // The QPointer is null when nothing was opened or the window is already destroyed, and
        // deleting null does nothing. The window goes before the base class takes its surroundings
        // down.
        delete window.data();
        SettingsTest::TearDown();
    }
    QString Parm(const QString &code)
    {
        // An empty value compares equal to QString() in Qt, so an empty result here does not prove
        // that a row exists. Tests that care count the rows as well.
        return gDbData->Scalar(QStringLiteral("SELECT Value FROM Pub_ParmSet WHERE Code = ?"), {code}).toString();
    }
    static void Type(QLineEdit *box, QChar c)
    {
        // The event carries key code 0 and just the text, so whatever accepts or refuses the
        // character has to go by the text. sendEvent() delivers it at once, without the box
        // needing the focus.
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QCoreApplication::sendEvent(box, &press);
    }
    int Row(const QString &caption)
    {
        // Row 0 holds the headings, so the search starts at 1. The first row with the caption wins
        // and -1 means none, which is why a caller that goes on to use the row checks it first.
        for (int r = 1; r < window->grdFilePath->Rows(); ++r) {
            if (window->grdFilePath->TextMatrix(r, 1) == caption)
                return r;
        }
        return -1;
    }

    QPointer<dlgSysSet> window;
};

TEST_P(SysSetTest, OnlyAnAdministratorKeepsItOpen)
{
    // The permissions are denied one at a time, with the list cleared before each round. That
    // shows either denial is enough by itself to turn the user away.
    for (const int denied : {1249, 1073}) {
        SCOPED_TRACE(denied);
        gdicUserPerm.Clear();
        Deny(denied);
        // A QPointer, because the refused window may destroy itself while the events below run,
        // and a plain pointer would then dangle.
        QPointer<dlgSysSet> w = Open();
        QCoreApplication::processEvents();
        // deleteLater() requests wait for an event loop, and none is running in the test, so
        // processEvents() alone does not carry them out. They are delivered by hand here.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(dialogs.lastMessage(), admintest::kAdminOnly);
        EXPECT_EQ(dialogs.shown().last().icon, ui::vbExclamation);
        // Destroyed and merely hidden both count as refused. The null test comes first so that a
        // destroyed window is not asked anything.
        EXPECT_TRUE(!w || !w->isVisible());
    }
    gdicUserPerm.Clear();
    // The recorder still holds the messages of the two refused rounds, so the allowed round is
    // checked by the count staying as it was, not by an empty list.
    const qsizetype before = dialogs.shown().size();
    dlgSysSet *w = Open();
    QCoreApplication::processEvents();
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(dialogs.shown().size(), before);
    // isHidden() tells whether the frame itself was hidden. isVisible() would also be false when
    // the frame merely sits on a page that is not shown.
    EXPECT_TRUE(w->FrameFTP->isHidden());
}

TEST_P(SysSetTest, ApplyOnAnEmptyParameterTableAddsEveryParameter)
{
    // A table without any of the window's parameters (one other row keeps it from being repaired).
    ASSERT_TRUE(gDbData->Execute(QStringLiteral("DELETE FROM Pub_ParmSet")));
    ASSERT_TRUE(gDbData->Execute(QStringLiteral("INSERT INTO Pub_ParmSet (ParentID, ID, Code, Value) VALUES (1, 1, 'SysLock', '0')")));
    // The globals are read again after the table was emptied. Without this the window could still
    // show the values loaded from the full table.
    mdlSystem::LoadSysParms();
    dlgSysSet *w = Open();

    for (QCheckBox *box : {w->chkNeedAudit, w->chkAllowSameMakeOrder, w->chkOnlySeeMe, w->chkYYCheck, w->chkDelState,
                           w->chkPrintOne, w->chkAuditSame, w->chkAllowZeroKC, w->chkAllowFKCJZ, w->chkTHAutoCalcDD,
                           w->chkAutoBuildLLD, w->chkPrintExec, w->chkUseServerShare, w->chkFileSaveDB,
                           w->chkUseZRDaysLY, w->chkUseZRDaysWH, w->chkOnlySeeDept})
        EXPECT_FALSE(box->isChecked()) << box->objectName().toStdString();
    EXPECT_EQ(w->txtAmountDecimalLen->text(), QStringLiteral("0"));
    EXPECT_EQ(w->txtMoneyDecimalLen->text(), QStringLiteral("0"));
    EXPECT_EQ(w->txtCess->text(), QStringLiteral("0"));
    EXPECT_EQ(w->txtSoftVerDB->text(), QStringLiteral("0"));
    // The two day counts fall back to 22 where the other number boxes above fall back to 0. Apply
    // then stores the fallback as a real value, which the checks on ZDDays and glngWHDays below
    // confirm.
    EXPECT_EQ(w->txtZDDays->text(), QStringLiteral("22"));
    EXPECT_EQ(w->txtWHDays->text(), QStringLiteral("22"));
    EXPECT_EQ(w->txtServerFTP->text(), QString());

    w->cmdApply_Click();
    EXPECT_TRUE(dialogs.messages().isEmpty()) << dialogs.lastMessage().toStdString();
    // The numbers 39 and 40 belong together: 39 parameters of the window plus the SysLock row
    // inserted above. The count per code finds a parameter that was left out or added twice, the
    // total finds a row too many. A new parameter changes both numbers.
    ASSERT_EQ(SysOptions::ParmCodes().size(), 39);
    for (const QString &code : SysOptions::ParmCodes())
        EXPECT_EQ(gDbData->Scalar(QStringLiteral("SELECT count(*) FROM Pub_ParmSet WHERE Code = ?"), {code}).toInt(), 1)
            << code.toStdString();
    EXPECT_EQ(gDbData->Scalar(QStringLiteral("SELECT count(*) FROM Pub_ParmSet")).toInt(), 40);
    EXPECT_EQ(Parm(QStringLiteral("NeedAudit")), QStringLiteral("0"));
    EXPECT_EQ(Parm(QStringLiteral("ZDDays")), QStringLiteral("22"));
    EXPECT_EQ(Parm(QStringLiteral("ImgSaveMode")), QStringLiteral("0"));
    EXPECT_EQ(Parm(QStringLiteral("GoodsPriceCalcType")), QStringLiteral("0"));
    EXPECT_EQ(Parm(QStringLiteral("StrBarCodeMode")), QString());
    // Apply refreshes the running program's globals too, not just the table.
    EXPECT_EQ(glngWHDays, 22);
}

// A new set costs at the fixed price, allows negative stock and lets the maker audit; the README
// and the shipped manual name these defaults by the captions the window shows, and the way out.
TEST_P(SysSetTest, TheDocumentsNameTheDefaultsOfANewSet)
{
    mdlSystem::LoadSysParms();
    dlgSysSet *w = Open();
    // checkedButton() returns null when no choice is marked, so the assertion after it has to stop
    // the test before the caption is read.
    QAbstractButton *costing = w->optGoodsPriceCalcType->checkedButton();
    ASSERT_NE(costing, nullptr);
    EXPECT_EQ(costing->text(), QStringLiteral("固定单价"));
    EXPECT_EQ(w->optGoodsPriceCalcType->button(1)->text(), QStringLiteral("采用加权平均"));
    for (QCheckBox *box : {w->chkAllowZeroKC, w->chkAllowFKCJZ, w->chkAllowSameMakeOrder})
        EXPECT_TRUE(box->isChecked()) << box->objectName().toStdString();

    // The captions are taken from the window itself, so renaming a control without changing the
    // documents makes the test fail. The last one is written out as text and has to be kept in
    // step by hand.
    const QStringList captions{costing->text(), w->optGoodsPriceCalcType->button(1)->text(), w->chkAllowZeroKC->text(),
                               w->chkAllowFKCJZ->text(), w->chkAllowSameMakeOrder->text(), QStringLiteral("成本价(采购起价)")};
    // The macro is joined to the path as adjacent string literals, so it must expand to a literal
    // and not to an expression.
    for (const char *path : {VIREL_DATA_SOURCE "/../README.md", VIREL_DATA_SOURCE "/manual/使用手册.html"}) {
        QFile file(QString::fromUtf8(path));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << path;
        // The raw text is searched, HTML included. A caption split by a tag, an entity or a line
        // break in the manual would not be found.
        const QString text = QString::fromUtf8(file.readAll());
        for (const QString &caption : captions)
            EXPECT_TRUE(text.contains(caption)) << path << ": " << caption.toStdString();
    }
}

TEST_P(SysSetTest, TiedControlsAndNumberBoxes)
{
    dlgSysSet *w = Open();
    // The starting state comes from the stored settings, so the checks are relative to it. A click
    // on either box must carry the other along, in both directions.
    const bool initially = w->chkAutoCKTip[0]->isChecked();
    w->chkAutoCKTip[0]->click();
    EXPECT_EQ(w->chkAutoCKTip[1]->isChecked(), !initially);
    w->chkAutoCKTip[1]->click();
    EXPECT_EQ(w->chkAutoCKTip[0]->isChecked(), initially);

    // Typed letters and signs never reach a decimal box; digits do.
    w->txtAmountDecimalLen->setText(QStringLiteral("3"));
    // The box holds "3" and the cursor stands behind it after setText(). Four characters are
    // refused, among them the Chinese numeral 五, then "1" is accepted, which gives "31".
    for (const QChar c : {QChar(u'a'), QChar(u'-'), QChar(u'.'), QChar(u'五')})
        Type(w->txtAmountDecimalLen, c);
    Type(w->txtAmountDecimalLen, QLatin1Char('1'));
    EXPECT_EQ(w->txtAmountDecimalLen->text(), QStringLiteral("31"));
    // What is pasted is stored as the number it begins with.
    w->txtMoneyDecimalLen->setText(QStringLiteral("x"));
    // setText() goes past the key events, as pasting does, so the conversion has to happen on
    // Apply: "x" becomes 0 and "25天" becomes 25.
    w->txtZDDays->setText(QStringLiteral("25天"));
    w->cmbBarCodeMode->setCurrentText(QStringLiteral("FFWWWWWNNNNNNC"));
    // setChecked() first makes the state certain, so the click that follows is sure to switch the
    // pair off. The expected 0 below then does not depend on what was stored before.
    w->chkAutoCKTip[0]->setChecked(true);
    w->chkAutoCKTip[0]->click();
    w->txtRemindMinutes->setText(QStringLiteral("十"));
    w->cmdApply_Click();
    EXPECT_EQ(Parm(QStringLiteral("MoneyLen")), QStringLiteral("0"));
    EXPECT_EQ(Parm(QStringLiteral("AmountLen")), QStringLiteral("31"));
    EXPECT_EQ(Parm(QStringLiteral("ZDDays")), QStringLiteral("25"));
    EXPECT_EQ(Parm(QStringLiteral("StrBarCodeMode")), QStringLiteral("FFWWWWWNNNNNNC"));
    EXPECT_EQ(glngMoneyLen, 0);
    EXPECT_EQ(glngAmountLen, 31);
    EXPECT_EQ(gstrBarCodeMode, QStringLiteral("FFWWWWWNNNNNNC"));
    EXPECT_EQ(mdlReg::GetRegSetting(QStringLiteral("AutoCKTip")).toString(), QStringLiteral("0"));
    EXPECT_EQ(glngAutoCKTip, 0);
    // The reminder period goes as typed, under the key that carries the edition.
    EXPECT_EQ(mdlReg::GetRegSetting(QStringLiteral("RemindMinutes14")).toString(), QStringLiteral("十"));

    // Opened again, the window shows what was stored.
    w->cmdOK_Click();
    // The closed window may still be waiting for its deferred deletion. Delivering it here
    // finishes the old window before the next one is opened.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    dlgSysSet *again = Open();
    EXPECT_EQ(again->txtAmountDecimalLen->text(), QStringLiteral("31"));
    EXPECT_EQ(again->txtMoneyDecimalLen->text(), QStringLiteral("0"));
    EXPECT_EQ(again->txtZDDays->text(), QStringLiteral("25"));
    EXPECT_EQ(again->cmbBarCodeMode->currentText(), QStringLiteral("FFWWWWWNNNNNNC"));
    EXPECT_FALSE(again->chkAutoCKTip[0]->isChecked());
    EXPECT_FALSE(again->chkAutoCKTip[1]->isChecked());
}

TEST_P(SysSetTest, AParameterThatCannotBeStoredKeepsThemAll)
{
    // The set refuses one parameter; the others of the same Apply must not land either.
    ASSERT_TRUE(gDbData->Execute(QStringLiteral("DELETE FROM Pub_ParmSet WHERE Code = 'FileSaveToDB'")));
    // The FileSaveToDB row was removed first for two reasons: the SQLite trigger fires on an
    // insert and not on an update, and the server would not accept a CHECK constraint that an
    // existing row breaks. With the row gone, Apply has to insert it and is refused.
    const QString refuse = server()
        ? QStringLiteral("ALTER TABLE Pub_ParmSet ADD CONSTRAINT no_file_save CHECK (Code <> 'FileSaveToDB')")
        : QStringLiteral("CREATE TRIGGER no_file_save BEFORE INSERT ON Pub_ParmSet WHEN NEW.Code = 'FileSaveToDB' "
                         "BEGIN SELECT RAISE(ABORT, 'refused'); END");
    ASSERT_TRUE(gDbData->Execute(refuse)) << gDbData->LastError().toStdString();
    mdlSystem::LoadSysParms();
    QDir().mkpath(home.filePath(QStringLiteral("Log")));
    // The click below flips this value, so a partly stored set would show up as a difference from
    // it.
    const QString before = Parm(QStringLiteral("NeedAudit"));
    dlgSysSet *w = Open();
    w->chkNeedAudit->click();
    w->txtMoneyDecimalLen->setText(QStringLiteral("4"));
    w->cmdApply_Click();
    EXPECT_TRUE(dialogs.lastMessage().startsWith(QStringLiteral("系统参数保存失败"))) << dialogs.lastMessage().toStdString();
    EXPECT_EQ(Parm(QStringLiteral("NeedAudit")), before);
    EXPECT_NE(Parm(QStringLiteral("MoneyLen")), QStringLiteral("4"));
    // The global must keep its old value as well. If it changed while the table did not, the
    // running program and the stored set would disagree until the next load.
    EXPECT_EQ(QString::number(glngNeedAudit), before);
    EXPECT_TRUE(home.log().contains(QStringLiteral("SaveSysSetting"))) << home.log().toStdString();
}

TEST_P(SysSetTest, ServerVersionAndFolders)
{
    dlgSysSet *w = Open();
    // Button 0 is the file version and button 1 the server version, the same numbers that DBType
    // and glngDBType hold after Apply. The connection fields appear with button 1.
    w->optVersion->button(0)->click();
    EXPECT_TRUE(w->frameConnect->isHidden());
    w->optVersion->button(1)->click();
    EXPECT_FALSE(w->frameConnect->isHidden());
    EXPECT_FALSE(w->cmdTest->isHidden());
    // The blanks around the name are deliberate: Apply is expected to store "db.example" without
    // them.
    w->txtServer->setText(QStringLiteral(" db.example "));
    w->txtUserName->setText(QStringLiteral("virel"));
    // Non-ASCII characters and an inner blank make the later round trip through DeCodePwd()
    // meaningful, since both must come back unchanged.
    w->txtPwd->setText(QStringLiteral("秘密 pw"));
    w->txtDBName->setText(QStringLiteral("virel_mgr"));

    // A folder picked in the grid is stored at once and survives Cancel; a cancelled picker
    // stores nothing.
    const int row = Row(QStringLiteral("备份文件"));
    ASSERT_GT(row, 0);
    EXPECT_EQ(w->grdFilePath->TextMatrix(row, 2), gstrDftPathBackup);
    const QString chosen = home.filePath(QStringLiteral("其他备份"));
    // The answer is queued before the handler runs, because the folder picker is asked for inside
    // the call and the test cannot step in while it waits.
    dialogs.answerFolder(chosen);
    w->grdFilePath_CellButtonClick(row, 2);
    EXPECT_EQ(mdlReg::GetRegSetting(QStringLiteral("DftPathBackup")).toString(), chosen);
    EXPECT_EQ(w->grdFilePath->TextMatrix(row, 2), chosen);
    dialogs.answerFolder(QString());
    w->grdFilePath_CellButtonClick(Row(QStringLiteral("日志文件")), 2);
    EXPECT_EQ(mdlReg::GetRegSetting(QStringLiteral("DftPathLog")).toString(), QString());
    bool cancel = false;
    // The flag is passed by reference and the handler sets it to refuse the edit. Column 1 holds
    // the captions, which are not for typing; the folder in column 2 is changed through the
    // picker.
    w->grdFilePath_BeforeEdit(row, 1, cancel);
    EXPECT_TRUE(cancel);

    w->cmdApply_Click();
    EXPECT_EQ(Ini(QStringLiteral("DBType")), QStringLiteral("1"));
    EXPECT_EQ(Ini(QStringLiteral("DBSource")), QStringLiteral("db.example"));
    const QString scrambled = Ini(QStringLiteral("DBPwd"));
    EXPECT_FALSE(scrambled.contains(QStringLiteral("秘密")));
    EXPECT_EQ(mdlString::DeCodePwd(scrambled), QStringLiteral("秘密 pw"));
    // The mask keeps just the rights of the group and of others, and none of them may be set on
    // the file that holds the password. The owner's own rights are not compared.
    EXPECT_EQ(QFile::permissions(gIniFile().FilePath())
                  & (QFileDevice::ReadGroup | QFileDevice::ReadOther | QFileDevice::WriteGroup | QFileDevice::WriteOther),
              QFileDevice::Permissions());
    EXPECT_EQ(glngDBType, 1);
    EXPECT_EQ(gstrDBPwd, QStringLiteral("秘密 pw"));
    EXPECT_EQ(gstrDftPathBackup, chosen);

    // Back to the file version; then a change left unapplied is not stored by Cancel.
    w->optVersion->button(0)->click();
    w->cmdApply_Click();
    EXPECT_EQ(Ini(QStringLiteral("DBType")), QStringLiteral("0"));
    EXPECT_EQ(glngDBType, 0);
    const QString autoLog = mdlReg::GetRegSetting(QStringLiteral("AutoLog")).toString();
    w->chkAutoLog->click();
    w->cmdCancel_Click();
    EXPECT_EQ(mdlReg::GetRegSetting(QStringLiteral("AutoLog")).toString(), autoLog);
    EXPECT_EQ(mdlReg::GetRegSetting(QStringLiteral("DftPathBackup")).toString(), chosen);
}

TEST_P(SysSetTest, EditionChosenForTheNextStart)
{
    // Each call reads through a new clsIniFile, so the answer does not rest on what an earlier
    // object had loaded.
    const auto stored = [this] {
        clsIniFile f;
        f.SpecifyIni(home.filePath(QStringLiteral("SysInfo.ini")));
        return f.ReadString(QStringLiteral("SysInfo"), QStringLiteral("SoftID"));
    };
    dlgSysSet *w = Open(QStringLiteral("07K"));
    QStringList items;
    for (int i = 0; i < w->cmbSoftID->count(); ++i)
        items << w->cmbSoftID->itemText(i);
    EXPECT_EQ(items, (QStringList{QStringLiteral("进销存管理（14）"), QStringLiteral("酒店管理（21）"), QStringLiteral("餐饮管理（22）"),
                                  QStringLiteral("娱乐管理（24）"), QStringLiteral("资产租赁管理（89）"),
                                  QStringLiteral("设备管理（95）")}));
    // The entry's data carries the edition number, so code can find an edition without parsing its
    // caption.
    EXPECT_EQ(w->cmbSoftID->currentData().toInt(), 14);

    // Apply without a new choice leaves the file without the key: the default edition.
    w->cmdApply_Click();
    EXPECT_EQ(stored(), QString());
    // The notice about restarting belongs to a changed choice, so an Apply that leaves the box
    // alone must not show it.
    EXPECT_FALSE(dialogs.lastMessage().contains(QStringLiteral("软件版本")));

    w->cmbSoftID->setCurrentText(QStringLiteral("娱乐管理（24）"));
    w->cmdApply_Click();
    EXPECT_EQ(stored(), QStringLiteral("24"));
    EXPECT_EQ(QFile::permissions(home.filePath(QStringLiteral("SysInfo.ini")))
                  & (QFileDevice::ReadGroup | QFileDevice::ReadOther | QFileDevice::WriteGroup | QFileDevice::WriteOther),
              QFileDevice::Permissions());
    EXPECT_EQ(dialogs.lastMessage(), QStringLiteral("软件版本已设为“娱乐管理（24）”，重新启动程序后生效！"));
    EXPECT_EQ(glngSoftID, 14); // this run stays what it started as
    w->cmdCancel_Click();
    delete window.data();

    // Opened again, the page shows the edition of the next start; going back to 14 is stored too.
    w = Open(QStringLiteral("07K"));
    // The running edition is still 14 here, so 24 can only have come from the file.
    EXPECT_EQ(w->cmbSoftID->currentData().toInt(), 24);
    w->cmbSoftID->setCurrentIndex(w->cmbSoftID->findData(14));
    w->cmdApply_Click();
    // Going back to 14 writes the number although it is also the default. An absent key and a
    // stored 14 are both possible states of the file.
    EXPECT_EQ(stored(), QStringLiteral("14"));
    EXPECT_EQ(dialogs.lastMessage(), QStringLiteral("软件版本已设为“进销存管理（14）”，重新启动程序后生效！"));
}

TEST_P(SysSetTest, PageTree)
{
    // stored is the page key left in the registry, given the key handed to Open(). The other two
    // are the page and the caption that must result.
    struct Case {
        const char *stored;
        QString given;
        QString shown;
        QString caption;
    };
    // The cases fix the order of choice. A given key wins; without one the stored key counts; a
    // stored key whose page this edition lacks falls back to 01K, with an empty caption.
    const Case cases[] = {
        {"", QStringLiteral("04K"), QStringLiteral("04K"), QStringLiteral("操作设置")},
        {"07K", QString(), QStringLiteral("07K"), QStringLiteral("版本设置")},
        {"08K", QString(), QStringLiteral("01K"), QString()}, // no such page in this edition
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.stored);
        mdlReg::SaveRegSetting(QStringLiteral("SysKey"), QString::fromLatin1(c.stored));
        // Removes the window of the previous round, and does nothing in the first. The stored key
        // is written beforehand because the window reads it while opening.
        delete window.data();
        dlgSysSet *w = Open(c.given);
        EXPECT_EQ(w->ShownPageKey(), c.shown);
        EXPECT_EQ(w->lblCaption->text(), c.caption);
    }
    // This is the window of the last case, standing on 01K after its fallback. The click on the
    // group node is expected to leave it exactly there.
    dlgSysSet *w = window;
    // A group node changes nothing; a page node shows its page and is stored on Apply.
    QTreeWidgetItem *group = w->treeNavigate->topLevelItem(1);
    ASSERT_EQ(group->text(0), QStringLiteral("高级选项"));
    w->treeNavigate_NodeClick(group);
    EXPECT_EQ(w->ShownPageKey(), QStringLiteral("01K"));
    w->treeNavigate_NodeClick(group->child(0));
    EXPECT_EQ(w->ShownPageKey(), QStringLiteral("07K"));
    w->cmdApply_Click();
    EXPECT_EQ(mdlReg::GetRegSetting(QStringLiteral("SysKey")).toString(), QStringLiteral("07K"));
    EXPECT_EQ(w->treeNavigate->topLevelItem(0)->childCount(), 4);
    EXPECT_EQ(group->childCount(), 1);
}

TEST_P(SysSetTest, FrontDeskEditionsKeepTheirChargingSettings)
{
    // A fresh set holds no charging setting: every text is empty.
    glngSoftID = 21;
    mdlSystem::LoadSysParms();
    // all_of() is true for an empty list as well, so the check on the size, 11, is what shows that
    // there were texts to look at.
    EXPECT_TRUE(std::all_of(mdlHotelCharging::Texts().cbegin(), mdlHotelCharging::Texts().cend(),
                            [](const QString &t) { return t.isEmpty(); }));
    EXPECT_EQ(mdlHotelCharging::Texts().size(), 11);

    dlgSysSet *w = Open(QStringLiteral("21K"));
    EXPECT_EQ(w->lblCaption->text(), QStringLiteral("全天计费"));
    ASSERT_EQ(w->treeNavigate->topLevelItemCount(), 3);
    QTreeWidgetItem *charging = w->treeNavigate->topLevelItem(2);
    EXPECT_EQ(charging->text(0), QStringLiteral("计费选项"));
    ASSERT_EQ(charging->childCount(), 2);
    EXPECT_EQ(charging->child(1)->text(0), QStringLiteral("钟点计费"));
    // One number ties the three places together: box txtJF7, parameter HotelJF7 and entry 7 of
    // Texts(). Changing the order in one of them breaks the others.
    QLineEdit *opening = w->findChild<QLineEdit *>(QStringLiteral("txtJF0"));
    QLineEdit *grace = w->findChild<QLineEdit *>(QStringLiteral("txtJF7"));
    QLineEdit *cleaning = w->findChild<QLineEdit *>(QStringLiteral("txtJF8"));
    ASSERT_TRUE(opening && grace && cleaning);
    // The placeholder only suggests a time. The text stays empty, so an untouched box is stored as
    // empty and not as 06:00.
    EXPECT_EQ(opening->text(), QString());
    EXPECT_EQ(opening->placeholderText(), QStringLiteral("06:00"));
    // Pictures are saved only when the environment variable names a folder. An ordinary test run
    // writes none.
    if (const QString dir = qEnvironmentVariable("VIREL_SCREENSHOT_DIR"); !dir.isEmpty())
        w->grab().save(dir + QStringLiteral("/charging_day.png"));
    opening->setText(QStringLiteral("06:00"));
    grace->setText(QStringLiteral(" 5 "));
    cleaning->setText(QStringLiteral("20"));
    w->treeNavigate_NodeClick(charging->child(1));
    EXPECT_TRUE(grace->isVisible());
    if (const QString dir = qEnvironmentVariable("VIREL_SCREENSHOT_DIR"); !dir.isEmpty())
        w->grab().save(dir + QStringLiteral("/charging_hour.png"));
    w->cmdApply_Click();
    EXPECT_EQ(Parm(QStringLiteral("HotelJF0")), QStringLiteral("06:00"));
    EXPECT_EQ(Parm(QStringLiteral("HotelJF7")), QStringLiteral("5"));
    EXPECT_EQ(Parm(QStringLiteral("HotelJF8")), QStringLiteral("20"));

    // Loaded with the parameters at the next login, and shown again.
    mdlSystem::LoadSysParms();
    EXPECT_EQ(mdlHotelCharging::Texts().value(7), QStringLiteral("5"));
    // A box left empty loads again as an empty text and does not pick up its neighbour's value.
    EXPECT_EQ(mdlHotelCharging::Texts().value(1), QString());
    delete window.data();
    w = Open(QStringLiteral("22K"));
    EXPECT_EQ(w->findChild<QLineEdit *>(QStringLiteral("txtJF7"))->text(), QStringLiteral("5"));

    // The goods edition has no charging pages.
    delete window.data();
    // The edition is set before the window is made, because the page tree is built from it. The
    // key 21K then names a page that does not exist, and two groups remain.
    glngSoftID = 14;
    w = Open(QStringLiteral("21K"));
    EXPECT_EQ(w->treeNavigate->topLevelItemCount(), 2);
}

TEST_P(SysSetTest, TheKitchenPrintingPageSurvivesARestart)
{
    gPrint().SetSource(std::make_unique<KitchenPrinters>());
    // A failed ASSERT leaves the test body early. The guard still puts back the printer source and
    // the globals then, so later tests do not inherit them.
    const auto restore = qScopeGuard([] {
        gPrint().SetSource(nullptr);
        glngPrintAfter = glngPrintByType = 0;
        gstrPrinterDftNamePre.clear();
        gstrPrinterDftNameAfter.clear();
    });
    // One class has no printer and the other has "吧台", so the grid can be checked for both. Their
    // rows are 2 and 3, behind the headings and the root class.
    ASSERT_TRUE(gDbData->Execute(QStringLiteral("INSERT INTO Pub_CJGroup (ID, ParentID, Code, Name, OrderNo, DftPrint) VALUES "
                                                "(11, 1, '01', '热菜', 1, ''), (12, 1, '02', '酒水', 2, '吧台')")));
    glngSoftID = 22;
    mdlSystem::LoadSysSetting();
    dlgSysSet *w = Open(QStringLiteral("08K"));
    EXPECT_EQ(w->ShownPageKey(), QStringLiteral("08K"));
    EXPECT_EQ(w->lblCaption->text(), QStringLiteral("打印设置"));
    EXPECT_EQ(w->treeNavigate->topLevelItem(1)->child(1)->text(0), QStringLiteral("打印设置"));
    auto *page = w->findChild<KitchenPrintPage *>();
    ASSERT_TRUE(page);
    EXPECT_EQ(page->chkPrintAfter->text(), QStringLiteral("启用统一后厨打印"));
    EXPECT_EQ(page->chkPrintByType->text(), QStringLiteral("按照商品类别设置后厨打印"));
    EXPECT_EQ(page->cmbPrint[0]->findText(QStringLiteral("吧台")), 1);
    // The reference points into the window and ends with it. After the window is deleted below,
    // the grid is reached again through the newly found page.
    FlexGrid &grid = *page->grdPrint;
    // The root class "所有" of a fresh set, then the two classes.
    ASSERT_EQ(grid.Rows(), 4);
    EXPECT_EQ(grid.TextMatrix(0, 3), QStringLiteral("设置缺省打印机"));
    EXPECT_EQ(grid.TextMatrix(2, 2), QStringLiteral("热菜"));
    EXPECT_EQ(grid.TextMatrix(2, 3), QString()); // no default printer: an empty class stays empty
    EXPECT_EQ(grid.TextMatrix(3, 3), QStringLiteral("吧台"));
    EXPECT_TRUE(grid.ColComboList(3).contains(QStringLiteral("厨房")));
    if (const QString dir = qEnvironmentVariable("VIREL_SCREENSHOT_DIR"); !dir.isEmpty())
        w->grab().save(dir + QStringLiteral("/kitchen_print.png"));

    // One kitchen printer hides the per-class frame.
    page->chkPrintAfter->setChecked(true);
    EXPECT_TRUE(page->frameByType->isHidden());
    // The central printer is switched off again because Apply is to store the choice per class,
    // and glngPrintAfter is expected to load as 0.
    page->chkPrintAfter->setChecked(false);
    EXPECT_FALSE(page->frameByType->isHidden());

    page->cmbPrint[0]->setCurrentText(QStringLiteral("吧台"));
    page->cmbPrint[1]->setCurrentText(QStringLiteral("厨房"));
    page->chkPrintByType->setChecked(true);
    // Just class 11 is changed. Class 12 must keep "吧台", which shows that Apply writes each row's
    // own printer and not one value for all.
    grid.SetTextMatrix(2, 3, QStringLiteral("厨房"));
    w->cmdApply_Click();
    EXPECT_EQ(gDbData->Scalar(QStringLiteral("SELECT DftPrint FROM Pub_CJGroup WHERE ID = 11")).toString(), QStringLiteral("厨房"));
    EXPECT_EQ(gDbData->Scalar(QStringLiteral("SELECT DftPrint FROM Pub_CJGroup WHERE ID = 12")).toString(), QStringLiteral("吧台"));
    delete window.data();

    // The next start reads what was applied, and the page shows it again.
    glngPrintAfter = glngPrintByType = 0;
    // The globals are emptied so that the values checked next can only come from what
    // LoadSysSetting() reads.
    gstrPrinterDftNamePre.clear();
    gstrPrinterDftNameAfter.clear();
    mdlSystem::LoadSysSetting();
    EXPECT_EQ(glngPrintByType, 1);
    EXPECT_EQ(glngPrintAfter, 0);
    EXPECT_EQ(gstrPrinterDftNamePre, QStringLiteral("吧台"));
    EXPECT_EQ(gstrPrinterDftNameAfter, QStringLiteral("厨房"));
    w = Open(QStringLiteral("08K"));
    page = w->findChild<KitchenPrintPage *>();
    EXPECT_TRUE(page->chkPrintByType->isChecked());
    EXPECT_FALSE(page->chkPrintAfter->isChecked());
    EXPECT_EQ(page->cmbPrint[0]->currentText(), QStringLiteral("吧台"));
    EXPECT_EQ(page->cmbPrint[1]->currentText(), QStringLiteral("厨房"));
    EXPECT_EQ(page->grdPrint->TextMatrix(2, 3), QStringLiteral("厨房"));

    // The central printer, applied and read at the next start.
    page->chkPrintAfter->setChecked(true);
    w->cmdApply_Click();
    glngPrintAfter = 0;
    mdlSystem::LoadSysSetting();
    EXPECT_EQ(glngPrintAfter, 1);
    delete window.data();

    // Without the page (the goods edition) its settings stay as they are stored.
    glngSoftID = 14;
    w = Open(QStringLiteral("08K"));
    EXPECT_EQ(w->ShownPageKey(), QStringLiteral("01K"));
    // Apply runs in a window that has no kitchen page. Had it written the page's settings anyway,
    // blanks would replace the printer names, which the reload below would show.
    w->cmdApply_Click();
    glngPrintAfter = 0;
    gstrPrinterDftNamePre.clear();
    mdlSystem::LoadSysSetting();
    EXPECT_EQ(glngPrintAfter, 1);
    EXPECT_EQ(gstrPrinterDftNamePre, QStringLiteral("吧台"));
}

TEST_P(SysSetTest, TheColourServiceJoinsThePage)
{
    int saved = 0;
    // The first hook makes the grid as a child of the given parent, the second is handed that same
    // widget on Apply. The counter is captured by reference, so the hooks must be gone before this
    // body ends.
    dlgSysSet::SetColorPageHooks({[](QWidget *parent) -> QWidget * {
                                      auto *grid = new QLabel(QStringLiteral("colours"), parent);
                                      grid->setObjectName(QStringLiteral("grdColor"));
                                      return grid;
                                  },
                                  [&saved](QWidget *grid) {
                                      EXPECT_EQ(grid->objectName(), QStringLiteral("grdColor"));
                                      ++saved;
                                  }});
    dlgSysSet *w = Open(QStringLiteral("03K"));
    ASSERT_TRUE(w->grdColor);
    EXPECT_EQ(w->grdColor->parentWidget(), w->TabMain->currentWidget()->findChild<QWidget *>(QStringLiteral("colorGridHost")));
    w->cmdApply_Click();
    w->cmdApply_Click();
    // Two Applies give two saves: the hook runs once per Apply, without checking whether anything
    // changed.
    EXPECT_EQ(saved, 2);
    dlgSysSet::SetColorPageHooks({});
    // Without the service the page stays without a grid, and Apply works all the same.
    delete window.data();
    dlgSysSet *plain = Open();
    EXPECT_FALSE(plain->grdColor);
    plain->cmdApply_Click();
    EXPECT_TRUE(dialogs.messages().isEmpty()) << dialogs.lastMessage().toStdString();
}

TEST_P(SysSetTest, TheColourPageStoresTheColourGridOnApply)
{
    InstallColorPage();
    dlgSysSet *w = Open(QStringLiteral("03K"));
    auto *grid = qobject_cast<ColorSettingsGrid *>(w->grdColor);
    ASSERT_TRUE(grid);
    const QColor chosen(12, 34, 56);
    grid->SetObjBackColor(chosen);
    w->cmdApply_Click();
    EXPECT_TRUE(dialogs.messages().isEmpty()) << dialogs.lastMessage().toStdString();
    // The first grid is destroyed before the next one is made, so the colour found there must have
    // been read from storage.
    delete window.data();

    auto *again = qobject_cast<ColorSettingsGrid *>(Open(QStringLiteral("03K"))->grdColor);
    ASSERT_TRUE(again);
    EXPECT_EQ(again->ObjBackColor(), chosen);
}

// TEST_P bodies run only for the parameters an instantiation supplies. Tests that differ by engine
// ask server() inside their body.
INSTANTIATE_ENGINES(SysSetTest);

} // namespace
