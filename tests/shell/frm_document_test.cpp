// The navigation workbench: its pages and icons after a login, icon clicks reaching the
// dispatcher, drag mode and the saving of icon places, the report list, the hide-navigation
// lists, and its refusal to close on its own.

#include "quiet_list_target.h"

#include "core/globals.h"
#include "core/mdl_reg.h"
#include "core/soft_parm.h"
#include "core/sys_databases.h"
#include "platform/db/dbtool.h"
#include "platform/sys/runtime.h"
#include "platform/sys/user_store.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/scripted_dialogs.h"
#include "shell/command_bars.h"
#include "shell/command_target.h"
#include "shell/frm_document.h"
#include "shell/frm_main.h"
#include "shell/function_icons.h"
#include "shell/icon_list.h"
#include "shell/nav_registry.h"
#include "shell/new_bill_target.h"
#include "shell/shell_globals.h"
#include "shell/workbench_lists.h"
#include "testkit/refuse_writes.h"
#include "testkit/testkit.h"
#include "users/user_rights.h"
#include "users/users_globals.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMouseEvent>
#include <QPointer>
#include <QTabWidget>
#include <QTemporaryDir>

#include <memory>
#include <utility>

namespace {

// What the recording windows were told, "<class> <call>" each.
QStringList &journal()
{
    static QStringList calls;
    return calls;
}

// Stands for a working window of the dispatcher and writes down its set-up calls.
class RecordingWindow : public QWidget, public QuietListTarget, public NewBillTarget, public CommandTarget
{
public:
    RecordingWindow(const QString &className, QWidget *owner) : QWidget(owner, Qt::Window), m_class(className) {}
    void InitNew(int orderKind) override { note(QStringLiteral("Init %1").arg(orderKind)); }
    void Init(int listID, QWidget *) override { note(QStringLiteral("Init %1").arg(listID)); }
    void SetMsgID(int msgID) override { note(QStringLiteral("SetMsgID %1").arg(msgID)); }
    void SetShowNav(bool show) override { note(QStringLiteral("SetShowNav %1").arg(show)); }
    void SetSqlCont(const QString &condition) override { note(QStringLiteral("SetSqlCont ") + condition); }

private:
    void note(const QString &call) { journal() << m_class + QLatin1Char(' ') + call; }
    QString m_class;
};

QStringList keysOf(const QListWidget *list)
{
    QStringList keys;
    for (int i = 0; i < list->count(); ++i)
        keys << list->item(i)->data(Qt::UserRole).toString();
    return keys;
}

QStringList textsOf(const QListWidget *list)
{
    QStringList texts;
    for (int i = 0; i < list->count(); ++i)
        texts << list->item(i)->text();
    return texts;
}

QListWidgetItem *itemWithKey(const QListWidget *list, const QString &key)
{
    for (int i = 0; i < list->count(); ++i) {
        if (list->item(i)->data(Qt::UserRole).toString() == key)
            return list->item(i);
    }
    return nullptr;
}

bool enabled(const QListWidgetItem *item)
{
    return item && (item->flags() & Qt::ItemIsEnabled);
}

// The stored icons of a page, "key@left,top" in No order.
QStringList storedIcons(const QString &table, int page)
{
    QStringList rows;
    const auto rs = gDbSys->OpenRecordset(QStringLiteral("SELECT * FROM ") + table
                                              + QStringLiteral(" WHERE CurPage = ? ORDER BY No"),
                                          {page});
    for (; rs && !rs->IsEOF(); rs->MoveNext())
        rows << QStringLiteral("%1@%2,%3")
                    .arg(rs->Text(QStringLiteral("Key")), vb::NumText(rs->Number(QStringLiteral("Left"))),
                         vb::NumText(rs->Number(QStringLiteral("Top"))));
    return rows;
}

// The right mouse button pressed on the function list, as the user opens its context menu.
void rightClick(QWidget *viewport)
{
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(4, 4), viewport->mapToGlobal(QPointF(4, 4)),
                      Qt::RightButton, Qt::RightButton, Qt::NoModifier);
    QApplication::sendEvent(viewport, &press);
}

void toggleDragMode(frmDocument &doc)
{
    rightClick(doc.lstNav->viewport());
    ASSERT_TRUE(doc.PopupMenu());
    const QList<QAction *> items = doc.PopupMenu()->actions();
    ASSERT_EQ(items.size(), 1);
    items.first()->trigger();
    doc.PopupMenu()->close();
}

void deleteLaterNow()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

class Workbench : public ::testing::TestWithParam<int>
{
protected:
    void SetUp() override
    {
        TESTKIT_NEED_ENGINE(GetParam());
        ASSERT_TRUE(home.isValid());
        std::swap(savedSys, gDbSys);
        std::swap(savedData, gDbData);
        saved = {gstrUserName, gstrRoleStrIndex, gstrUserCKList, glngUserID, glngSoftID, glngDBType,
                 glngPermUserID, glngShowHideRpt, gdicUserPerm};
        armed = true;

        sys = std::make_unique<testkit::ScratchDb>(GetParam(), QStringLiteral("sys"));
        acct = std::make_unique<testkit::ScratchDb>(GetParam(), QStringLiteral("acct"));
        ASSERT_TRUE(sys->ok()) << sys->error().toStdString();
        ASSERT_TRUE(acct->ok()) << acct->error().toStdString();
        gDbSys = testkit::ConnectAgain(sys->db());
        gDbData = testkit::ConnectAgain(acct->db());
        ASSERT_TRUE(gDbSys && gDbData);

        glngSoftID = 14;
        gstrRoleStrIndex = QStringLiteral("14");
        gstrUserName = QStringLiteral("Admin");
        glngUserID = 1;
        glngDBType = GetParam();
        glngShowHideRpt = 0;
        gblnMainClosing = false;
        mdlSystem::GetDBVer(*gDbData);
        mdlSystem::InitUserPerm();

        mdlNav::ClearRegistry();
        mdlNav::ClearServices();
        // Bills can open; the customer and supplier lists cannot.
        mdlNav::RegisterWindow(QStringLiteral("dlgOrder"), [](QWidget *owner) -> QWidget * {
            return new RecordingWindow(QStringLiteral("dlgOrder"), owner);
        });
        journal().clear();
    }

    void TearDown() override
    {
        if (!armed)
            return;
        mdlNav::ClearRegistry();
        mdlNav::ClearServices();
        gDbSys = std::move(savedSys);
        gDbData = std::move(savedData);
        sys.reset();
        acct.reset();
        gstrUserName = saved.userName;
        gstrRoleStrIndex = saved.roleIndex;
        gstrUserCKList = saved.ckList;
        glngUserID = saved.userID;
        glngSoftID = saved.softID;
        glngDBType = saved.dbType;
        glngPermUserID = saved.permUserID;
        glngShowHideRpt = saved.showHideRpt;
        gdicUserPerm = saved.perms;
        gblnMainClosing = false;
    }

    // A workbench as the main window makes it: a child window of `area`, loaded and shown.
    frmDocument *open()
    {
        frmDocument *doc = frmDocument::Open(&area);
        EXPECT_TRUE(doc);
        return doc;
    }

    testkit::ProgramFolder home;
    ui::ScriptedDialogs dialogs;
    QMdiArea area;
    std::unique_ptr<testkit::ScratchDb> sys, acct;

private:
    struct Saved
    {
        QString userName, roleIndex;
        QStringList ckList;
        int userID = 0, softID = 0, dbType = 0, permUserID = 0, showHideRpt = 0;
        vb::OrderedDict<clsPerm> perms;
    } saved;
    std::unique_ptr<DbTool> savedSys, savedData;
    bool armed = false;
};

// The purchase bills, the purchase requests and the approval lists.
const QStringList kPurchaseKeys{"1221K", "1381K", "1079K", "1080K", "1081K", "1082K",
                                "1611K", "1431K", "1434K", "1435K", "1432K"};

TEST_P(Workbench, OpensAfterLoginWithTheEditionsPagesAndIcons)
{
    frmMain w;
    w.OpenFile();
    auto *doc = qobject_cast<frmDocument *>(w.GetActiveDoc());
    ASSERT_TRUE(doc);
    EXPECT_EQ(doc->windowTitle(), QStringLiteral("导航窗口"));

    // Personnel and payroll are not pages of this edition.
    QStringList captions;
    QList<int> pages;
    for (int i = 0; i < doc->TabMain->count(); ++i) {
        captions << doc->TabMain->tabText(i);
        pages << doc->PageOfTab(i);
    }
    EXPECT_EQ(captions, QStringList({"采购管理", "销售管理", "仓库管理", "生产管理", "现金银行", "固定资产", "经营分析",
                                     "基本资料", "系统维护"}));
    EXPECT_EQ(pages, QList<int>({1, 2, 3, 4, 5, 6, 107, 108, 109}));
    EXPECT_EQ(glngSoftID, 14);

    // The first start opens on the first tab, purchasing.
    EXPECT_EQ(doc->TabMain->currentIndex(), 0);
    EXPECT_EQ(doc->CurPage(), 1);
    EXPECT_EQ(keysOf(doc->lstNav), kPurchaseKeys);
    EXPECT_EQ(textsOf(doc->lstNav),
              QStringList({"采购订单", "采购收货", "估计入库", "采购退货", "现款采购", "采购付款", "采购申请",
                           "待我审批", "我提交的审批", "我审批过的", "审批流程"}));
    EXPECT_EQ(keysOf(doc->lstRelFunc), QStringList({"1243K", "1294K", "1297K", "1245K", "1244K"}));
    for (int i = 0; i < doc->lstNav->count(); ++i)
        EXPECT_FALSE(doc->lstNav->item(i)->icon().isNull());

    // Every page has its stored icons, each with a picture; no fixed-asset command has one.
    const std::pair<int, int> iconCounts[]{{1, 7}, {2, 8}, {3, 4}, {4, 4}, {5, 0}, {6, 4}, {7, 6}, {8, 6}};
    for (const auto &[tab, count] : iconCounts) {
        doc->TabMain->setCurrentIndex(tab);
        EXPECT_EQ(doc->lstNav->count(), count) << "tab " << tab;
    }

    // A second opening keeps the workbench.
    w.OpenFile();
    EXPECT_EQ(w.MdiArea()->subWindowList().size(), 1);
    EXPECT_EQ(w.GetActiveDoc(), doc);
}

TEST_P(Workbench, RentalAndEquipmentEditionsKeepPersonnelAndPayroll)
{
    for (const int edition : {89, 95}) {
        SCOPED_TRACE(edition);
        testkit::EditionRun run(edition);
        ASSERT_TRUE(run.ok());
        frmMain w;
        w.OpenFile();
        auto *doc = qobject_cast<frmDocument *>(w.GetActiveDoc());
        ASSERT_TRUE(doc);
        QStringList captions;
        for (int i = 0; i < doc->TabMain->count(); ++i)
            captions << doc->TabMain->tabText(i);
        EXPECT_EQ(captions, QStringList({"设备管理", "仓库管理", "经营分析", "人事管理", "工资管理", "审批管理",
                                         "基本资料", "系统维护"}));
        // Their own page comes first and lists the equipment reports.
        EXPECT_EQ(doc->CurPage(), 6120);
        EXPECT_EQ(keysOf(doc->lstNav), QStringList({"1714K", "1207K", "1208K", "1203K", "1204K"}));
    }
}

// Bank deposits and withdrawals belong to edition 14's tree only: the hotel edition greys them on
// the command bars, while the cash and bank accounts both editions offer stay available.
TEST_P(Workbench, AnotherEditionsCommandIsGreyed)
{
    for (const auto &[edition, offered] : {std::pair{14, true}, std::pair{21, false}}) {
        SCOPED_TRACE(edition);
        testkit::EditionRun run(edition);
        ASSERT_TRUE(run.ok());
        frmMain w;
        w.OpenFile();
        ASSERT_TRUE(w.GetActiveDoc());
        w.CmdBars()->UpdateControls();
        QAction *bank = w.CmdBars()->FindControl(1064);
        QAction *accounts = w.CmdBars()->FindControl(1067);
        ASSERT_TRUE(bank && accounts);
        EXPECT_EQ(bank->isEnabled(), offered);
        EXPECT_TRUE(accounts->isEnabled());
    }
}

TEST_P(Workbench, IconClickReachesTheDispatcherWithItsCommandId)
{
    frmDocument *doc = open();
    doc->TabMain->setCurrentIndex(1); // sales
    ASSERT_EQ(doc->CurPage(), 2);
    QListWidgetItem *sale = itemWithKey(doc->lstNav, QStringLiteral("1084K"));
    ASSERT_TRUE(enabled(sale));

    emit doc->lstNav->itemClicked(sale);
    EXPECT_EQ(journal(), QStringList({"dlgOrder Init 41", "dlgOrder SetMsgID 1084"}));

    // In drag mode a click does nothing; once drag mode is off again the same click runs.
    journal().clear();
    toggleDragMode(*doc);
    ASSERT_TRUE(doc->CanDrag());
    emit doc->lstNav->itemClicked(sale);
    EXPECT_TRUE(journal().isEmpty());
    toggleDragMode(*doc);
    ASSERT_FALSE(doc->CanDrag());
    emit doc->lstNav->itemClicked(sale);
    EXPECT_EQ(journal(), QStringList({"dlgOrder Init 41", "dlgOrder SetMsgID 1084"}));
    EXPECT_TRUE(dialogs.shown().isEmpty());
}

TEST_P(Workbench, IconsOfCommandsThatCannotRunAreGreyedAndDoNothing)
{
    frmDocument *doc = open();
    // The supplier list's window is not registered.
    QListWidgetItem *suppliers = itemWithKey(doc->lstRelFunc, QStringLiteral("1243K"));
    ASSERT_TRUE(suppliers);
    EXPECT_FALSE(enabled(suppliers));
    EXPECT_TRUE(enabled(itemWithKey(doc->lstNav, QStringLiteral("1221K"))));
    emit doc->lstRelFunc->itemClicked(suppliers);
    EXPECT_TRUE(journal().isEmpty());
    EXPECT_TRUE(dialogs.shown().isEmpty());

    // Once the window exists the page shows the icon usable.
    mdlNav::RegisterWindow(QStringLiteral("dlgCustomer"), [](QWidget *owner) -> QWidget * {
        return new RecordingWindow(QStringLiteral("dlgCustomer"), owner);
    });
    mdlNav::Services lists;
    lists.ListDefined = [](const QString &, int) { return true; };
    mdlNav::SetServices(lists);
    doc->TabMain->setCurrentIndex(1);
    doc->TabMain->setCurrentIndex(0);
    suppliers = itemWithKey(doc->lstRelFunc, QStringLiteral("1243K"));
    ASSERT_TRUE(enabled(suppliers));
    emit doc->lstRelFunc->itemClicked(suppliers);
    EXPECT_TRUE(journal().contains(QStringLiteral("dlgCustomer SetMsgID 1243")));
}

TEST_P(Workbench, IconPlacesAreSavedOnlyWhenLeavingAPageInDragMode)
{
    frmDocument *doc = open();
    const QStringList before = storedIcons(QStringLiteral("ListViewPos"), 1);
    const QStringList relatedBefore = storedIcons(QStringLiteral("ListRelViewPos"), 1);
    const qsizetype n = kPurchaseKeys.size();
    ASSERT_EQ(before.size(), n);

    // Drag mode off: leaving the page leaves its rows alone.
    doc->TabMain->setCurrentIndex(1);
    doc->TabMain->setCurrentIndex(0);
    EXPECT_EQ(storedIcons(QStringLiteral("ListViewPos"), 1), before);

    // Drag mode on: the menu item carries its tick, the icons may be moved, and leaving the page
    // stores the list as it is, the moved icon included.
    toggleDragMode(*doc);
    rightClick(doc->lstNav->viewport());
    ASSERT_TRUE(doc->PopupMenu());
    EXPECT_TRUE(doc->PopupMenu()->actions().first()->isChecked());
    doc->PopupMenu()->close();
    EXPECT_EQ(doc->lstNav->movement(), QListView::Free);
    doc->lstNav->SetItemPos(itemWithKey(doc->lstNav, QStringLiteral("1432K")), QPoint(300, 200));
    doc->TabMain->setCurrentIndex(2);
    const QStringList after = storedIcons(QStringLiteral("ListViewPos"), 1);
    ASSERT_EQ(after.size(), n);
    EXPECT_EQ(after.last(), QStringLiteral("1432K@4500,3000"));
    EXPECT_EQ(after.mid(0, n - 1), before.mid(0, n - 1));
    EXPECT_EQ(storedIcons(QStringLiteral("ListRelViewPos"), 1).size(), relatedBefore.size());

    // Back on the page, still in drag mode, the icon stands where it was left.
    doc->TabMain->setCurrentIndex(0);
    EXPECT_EQ(doc->lstNav->ItemPos(itemWithKey(doc->lstNav, QStringLiteral("1432K"))), QPoint(300, 200));

    // The related list has no menu.
    const QPointer<QMenu> menu = doc->PopupMenu();
    rightClick(doc->lstRelFunc->viewport());
    EXPECT_EQ(doc->PopupMenu(), menu.data());
    EXPECT_FALSE(menu->isVisible());
}

TEST_P(Workbench, StoredRowsTwiceShowOnceAndWithoutPictureShowThePagesPicture)
{
    for (const QString &key : {QStringLiteral("1703K"), QStringLiteral("9999K"), QStringLiteral("1221K")})
        ASSERT_TRUE(gDbSys->Execute(QStringLiteral("INSERT INTO ListViewPos (CurPage, No, Key, Name, \"Left\", Top) "
                                                   "VALUES (1, 99, ?, 'x', 9000, 9000)"),
                                    {key}));
    frmDocument *doc = open();
    // 1703 takes 1704 along and never shows; a key twice shows once; a command without a picture
    // of its own shows with the purchasing page's picture, greyed when nothing would open.
    EXPECT_EQ(keysOf(doc->lstNav), kPurchaseKeys + QStringList({"9999K"}));
    QListWidgetItem *unknown = itemWithKey(doc->lstNav, QStringLiteral("9999K"));
    ASSERT_TRUE(unknown);
    EXPECT_FALSE(unknown->icon().isNull());
    EXPECT_FALSE(enabled(unknown));
    EXPECT_EQ(unknown->icon().pixmap(32).toImage(),
              FunctionIcons::Shared().PageIcon(QStringLiteral("8888K"), 1).pixmap(32).toImage());
    EXPECT_NE(unknown->icon().pixmap(32).toImage(),
              FunctionIcons::Shared().PageIcon(QStringLiteral("8888K"), 2).pixmap(32).toImage());

    // Saving an empty list empties the page.
    IconList empty;
    empty.SetTag(QStringLiteral("ListViewPos"));
    mdlSystem::SaveListViewPos(&empty, 1);
    EXPECT_TRUE(storedIcons(QStringLiteral("ListViewPos"), 1).isEmpty());
    doc->TabMain->setCurrentIndex(1);
    doc->TabMain->setCurrentIndex(0);
    EXPECT_EQ(doc->lstNav->count(), 0);
}

TEST_P(Workbench, IconPlacesThatFailToSaveLeaveTheStoredOnes)
{
    const QStringList before = storedIcons(QStringLiteral("ListViewPos"), 1);
    ASSERT_EQ(before.size(), kPurchaseKeys.size());
    QString error;
    ASSERT_TRUE(testkit::RefuseWrites(*gDbSys, GetParam(), QStringLiteral("refuse_icon"), QStringLiteral("INSERT"),
                                      QStringLiteral("ListViewPos"), QStringLiteral("NEW.Key = '1082K'"), &error))
        << error.toStdString();
    // The first icon is written, the second refused: the page keeps all its stored places.
    IconList list;
    list.SetTag(QStringLiteral("ListViewPos"));
    list.AddItem(QStringLiteral("1221K"), QStringLiteral("采购订单"), QIcon());
    list.AddItem(QStringLiteral("1082K"), QStringLiteral("x"), QIcon());
    mdlSystem::SaveListViewPos(&list, 1);
    EXPECT_EQ(storedIcons(QStringLiteral("ListViewPos"), 1), before);
}

TEST_P(Workbench, ReportListShowsTheGroupsReportsInOrder)
{
    // The group holds only the reports made here.
    ASSERT_TRUE(gDbSys->Execute(QStringLiteral("DELETE FROM AnlyList WHERE ParentID = 5")));
    for (const auto &row : {std::tuple(501, "乙报表", 2, 0), std::tuple(502, "甲报表", 1, 0), std::tuple(503, "隐藏报表", 3, 1)})
        ASSERT_TRUE(gDbSys->Execute(QStringLiteral("INSERT INTO AnlyList (ID, ParentID, Name, OrderNo, IsHide) "
                                                   "VALUES (?, 5, ?, ?, ?)"),
                                    {std::get<0>(row), QString::fromUtf8(std::get<1>(row)), std::get<2>(row),
                                     std::get<3>(row)}));
    QListWidget list;
    for (const int page : {5, 135, 145, 155}) {
        mdlSystem::LoadRptList(&list, page);
        EXPECT_EQ(keysOf(&list), QStringList({"502K", "501K"})) << page;
    }
    glngShowHideRpt = 1;
    mdlSystem::LoadRptList(&list, 5);
    EXPECT_EQ(textsOf(&list), QStringList({"甲报表", "乙报表", "隐藏报表"}));
    mdlSystem::LoadRptList(&list, 156);
    EXPECT_EQ(list.count(), 0);

    // Without a report window the reports are greyed; with one a click opens the report with its
    // tree, in drag mode too.
    glngShowHideRpt = 0;
    frmDocument *doc = open();
    doc->TabMain->setCurrentIndex(4); // cash and bank, group 5
    ASSERT_EQ(keysOf(doc->lstRpt), QStringList({"502K", "501K"}));
    EXPECT_FALSE(enabled(doc->lstRpt->item(0)));

    QList<std::pair<int, bool>> opened;
    mdlNav::Services services;
    services.ShowReport = [&opened](int id, bool showNav) { opened.append({id, showNav}); };
    mdlNav::SetServices(services);
    doc->TabMain->setCurrentIndex(0);
    doc->TabMain->setCurrentIndex(4);
    toggleDragMode(*doc);
    emit doc->lstRpt->itemClicked(doc->lstRpt->item(0));
    EXPECT_EQ(opened, (QList<std::pair<int, bool>>{{502, true}}));
}

TEST(WorkbenchPages, ReportGroupOfAPage)
{
    const std::pair<int, int> cases[]{{1, 1},     {107, 107}, {161, 1},   {181, 1},   {162, 2},   {182, 11},
                                      {171, 20},  {172, 20},  {131, 1},   {135, 5},   {136, 6},   {140, 10},
                                      {141, 1},   {145, 5},   {146, 6},   {150, 10},  {151, 1},   {155, 5},
                                      {156, 156}, {130, 130}, {200, 200}, {0, 0}};
    for (const auto &[page, group] : cases)
        EXPECT_EQ(mdlSystem::ReportGroup(page), group) << page;
}

TEST(WorkbenchPages, TheManualOpensFromTheProgramFolderOrSaysWhereItIs)
{
    testkit::ProgramFolder dir;
    ASSERT_TRUE(dir.isValid());
    ui::ScriptedDialogs dialogs;
    const QString manual = dir.filePath(QStringLiteral("使用手册.html"));
    const QString shown = QDir::toNativeSeparators(manual);

    mdlSystem::ShowHelpFile(nullptr);
    ASSERT_EQ(dialogs.shown().size(), 1);
    EXPECT_EQ(dialogs.lastMessage(), QStringLiteral("没有找到使用手册[") + shown + QStringLiteral("]，请重新安装程序。"));

    QFile file(manual);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    dialogs.answerShell(true);
    mdlSystem::ShowHelpFile(nullptr);
    ASSERT_EQ(dialogs.shown().size(), 2);
    EXPECT_EQ(dialogs.shown().last().kind, ui::DialogKind::Shell);
    EXPECT_EQ(dialogs.shown().last().prompt, manual);

    // No viewer on the desktop: the user learns where the manual is.
    dialogs.answerShell(false);
    mdlSystem::ShowHelpFile(nullptr);
    EXPECT_EQ(dialogs.lastMessage(), QStringLiteral("没有找到可以打开使用手册的程序。\r使用手册在：") + shown
                                         + QStringLiteral("\r请用浏览器打开它。"));
}

// The shipped manual covers what a new user does first, in Chinese.
TEST(WorkbenchPages, TheShippedManualCoversTheFirstSteps)
{
    QFile file(QStringLiteral(VIREL_DATA_SOURCE "/manual/使用手册.html"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(file.readAll());
    for (const char *part : {"第一次启动", "帐套", "商品和往来单位", "开单", "库存和报表", "打印", "备份与恢复", "PostgreSQL"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(part))) << part;
}

TEST_P(Workbench, HideNavigationShowsTheBuiltInListsOfOnePage)
{
    frmDocument vouchers;
    vouchers.Init(4, 1);
    vouchers.Load();
    EXPECT_TRUE(vouchers.TabMain->isHidden());
    EXPECT_EQ(vouchers.CurPage(), 4);
    EXPECT_EQ(keysOf(vouchers.lstNav), QStringList({"1210K", "1241K", "1220K", "1205K", "1204K", "1203K"}));
    EXPECT_EQ(textsOf(vouchers.lstNav).first(), QStringLiteral("期末结账"));
    EXPECT_EQ(vouchers.lstRelFunc->count(), 0);
    // None of these commands has a window yet.
    for (int i = 0; i < vouchers.lstNav->count(); ++i)
        EXPECT_FALSE(enabled(vouchers.lstNav->item(i)));
    // The tabs do not switch pages in this mode.
    vouchers.TabMain->setCurrentIndex(1);
    EXPECT_EQ(vouchers.CurPage(), 4);

    frmDocument assets;
    assets.Init(6, 1);
    assets.Load();
    EXPECT_EQ(assets.lstNav->count(), 0);
    EXPECT_EQ(assets.lstRelFunc->count(), 0);
}

TEST_P(Workbench, RefusesToCloseOnItsOwnAndRemembersItsPage)
{
    frmDocument *doc = open();
    QPointer<frmDocument> alive(doc);
    doc->TabMain->setCurrentIndex(2);
    QMdiSubWindow *frame = area.subWindowList().first();

    EXPECT_FALSE(frame->close());
    EXPECT_EQ(dialogs.lastMessage(), QStringLiteral("主窗体还未关闭，工作台不能关闭!"));
    EXPECT_EQ(dialogs.shown().last().icon, ui::vbExclamation);
    deleteLaterNow();
    ASSERT_TRUE(alive);

    // The main window's own unload closes it without the message.
    const auto shown = dialogs.shown().size();
    doc->Unload();
    deleteLaterNow();
    EXPECT_FALSE(alive);
    EXPECT_EQ(dialogs.shown().size(), shown);
    // The page is kept by its number, which stays the same whatever tabs an edition shows.
    EXPECT_EQ(mdlReg::GetRegSetting(QStringLiteral("CurTab")).toInt(), 3);

    // The next workbench opens on the page it was left on.
    doc = open();
    EXPECT_EQ(doc->TabMain->currentIndex(), 2);
    EXPECT_EQ(doc->CurPage(), 3);

    // After a switch to the equipment edition the stock page is still found, at its own place
    // there; the equipment page the workbench was then left on is not one of edition 14's pages,
    // so edition 14 opens on its first tab, not on the tab at the same place.
    {
        testkit::EditionRun equipment(95);
        ASSERT_TRUE(equipment.ok());
        doc->Unload();
        deleteLaterNow();
        doc = open();
        EXPECT_EQ(doc->CurPage(), 3);
        EXPECT_EQ(doc->TabMain->currentIndex(), 1);
        doc->TabMain->setCurrentIndex(0);
        ASSERT_EQ(doc->CurPage(), 6120);
        doc->Unload();
        deleteLaterNow();
    }
    doc = open();
    EXPECT_EQ(doc->TabMain->currentIndex(), 0);
    EXPECT_EQ(doc->CurPage(), 1);
    EXPECT_EQ(keysOf(doc->lstNav), kPurchaseKeys);

    // Once the main window is closing the workbench goes too.
    gblnMainClosing = true;
    alive = doc;
    EXPECT_TRUE(area.subWindowList().first()->close());
    deleteLaterNow();
    EXPECT_FALSE(alive);
    EXPECT_EQ(dialogs.shown().size(), shown);
}

INSTANTIATE_ENGINES(Workbench);

} // namespace
