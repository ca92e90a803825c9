// The equipment records of the equipment edition on a fresh install, both engines, with the
// windows registered as the program registers them: a repair from its main command, an
// inspection carried out from a plan on the asset list's page, and an asset registration from its
// list whose units the list then generates. Each is entered, saved and shown again when reopened.

#include "app/program_registration.h"
#include "core/globals.h"
#include "core/soft_parm.h"
#include "core/sys_databases.h"
#include "fields/control_item.h"
#include "lists/dlg_customer.h"
#include "platform/db/dbtool.h"
#include "platform/db/recordset.h"
#include "platform/grid/flexgrid.h"
#include "platform/sys/runtime.h"
#include "platform/ui/tree_view.h"
#include "platform/ui/scripted_dialogs.h"
#include "records/dialog/dlg_input_ex.h"
#include "shell/command_bars.h"
#include "shell/frm_main.h"
#include "shell/nav_dispatch.h"
#include "shell/nav_registry.h"
#include "shell/shell_globals.h"
#include "testkit/testkit.h"
#include "testkit/when_modal.h"
#include "users/users_globals.h"

#include <QAction>
#include <QComboBox>
#include <QFocusEvent>
#include <QApplication>
#include <QCoreApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTabBar>

#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace {

class EquipmentRecords : public ::testing::TestWithParam<int>
{
protected:
    void SetUp() override
    {
        TESTKIT_NEED_ENGINE(GetParam());
        ASSERT_TRUE(home.isValid());
        ASSERT_TRUE(sys.ok()) << sys.error().toStdString();
        ASSERT_TRUE(acct.ok()) << acct.error().toStdString();
        sysConnection.emplace(gDbSys, sys.db());
        dataConnection.emplace(gDbData, acct.db());
        ASSERT_TRUE(sysConnection->ok() && dataConnection->ok());
        armed = true;
        savedSysVer = glngSysVer;
        glngSysVer = 4;
        glngSoftID = 14;
        gstrRoleStrIndex = QStringLiteral("14");
        glngDBType = GetParam();
        gstrDBChineseName = QStringLiteral("新帐套");
        gstrUserName = QStringLiteral("Admin");
        glngUserID = 1;
        gblnMainClosing = false;
        edition.emplace(95);
        ASSERT_TRUE(edition->ok());
        RegisterProgramWindows();
        main = std::make_unique<frmMain>();
        main->OpenFile();
        ASSERT_TRUE(main->mblnLoggedIn);
        // The set's one department, in place of the head office a fresh set starts with.
        exec(QStringLiteral("DELETE FROM Sys_UGroup"));
        exec(QStringLiteral("INSERT INTO Sys_UGroup (ID, ParentID, Code, Name, OrderNo) VALUES (1, 0, '01', '机务部', 1)"));
        exec(QStringLiteral("INSERT INTO EquipMent (ID, GroupID, Code, Name, XHType, UseState, Amount) "
                            "VALUES (1, 1, 'E1', '挖掘机', 'X1', '完好', 1)"));
    }

    void TearDown() override
    {
        if (!armed)
            return;
        main.reset();
        edition.reset();
        mdlNav::ClearRegistry();
        mdlNav::ClearServices();
        dataConnection.reset();
        sysConnection.reset();
        gstrUserName.clear();
        glngUserID = 0;
        gdicUserPerm.Clear();
        glngSysVer = savedSysVer;
    }

    void exec(const QString &sql, const QVariantList &values = {})
    {
        ASSERT_TRUE(acct.db().Execute(sql, values)) << sql.toStdString() << ": " << acct.db().LastError().toStdString();
    }
    QVariant value(const QString &sql, const QVariantList &values = {}) { return acct.db().Scalar(sql, values); }

    // The main window's command `id`, as its menu item raises it.
    void command(int id)
    {
        QAction item;
        item.setData(id);
        emit main->CmdBars()->Execute(&item);
    }

    // The day of a stored date, whichever way the engine hands it back.
    static QDate dayOf(const QVariant &v)
    {
        return v.metaType().id() == QMetaType::QDateTime ? v.toDateTime().date() : vb::CDate(v.toString()).date();
    }

    static int rowOf(const FlexGrid &g, const QString &key, const QString &text)
    {
        const int col = g.ColIndex(key);
        for (int r = g.FixedRows(); r < g.Rows(); ++r)
            if (col >= 0 && g.TextMatrix(r, col) == text)
                return r;
        return -1;
    }

    // Shows the list's page captioned `caption`; false when it has none.
    static bool showPage(dlgCustomer &list, const QString &caption)
    {
        for (int i = 0; i < list.TabPropEx->count(); ++i) {
            if (list.TabPropEx->tabText(i) == caption) {
                list.TabPropEx->setCurrentIndex(i);
                return true;
            }
        }
        return false;
    }

    // The asset list as the dispatcher opens it.
    dlgCustomer *assetList()
    {
        mdlNav::WinCmdMsg(1714);
        QCoreApplication::processEvents();
        return qobject_cast<dlgCustomer *>(main->GetActiveFormByName(QStringLiteral("dlgCustomer")));
    }

    // List command `command` (an add) opens the record dialog; the fields are typed in and the
    // record saved. False when no dialog came or it lacks one of the fields (closed unsaved then).
    bool enterRecord(dlgCustomer &list, int command, const std::vector<std::pair<const char *, const char *>> &fields,
                     const char *shot)
    {
        bool entered = false;
        testkit::WhenModal<dlgInputEx>([&](dlgInputEx *d) {
            for (const auto &[field, text] : fields) {
                if (!d->Field(QString::fromLatin1(field))) {
                    ADD_FAILURE() << "the record has no field " << field;
                    d->reject();
                    return;
                }
                d->SetFieldText(QString::fromLatin1(field), QString::fromUtf8(text));
            }
            shoot(*d, shot);
            entered = true;
            d->tbrTop_ButtonClick(QStringLiteral("OK"));
        });
        list.WinCmdMsg(command);
        return entered;
    }

    // A saved record shown again as the list's edit opens it.
    std::unique_ptr<dlgInputEx> reopen(int type, const QString &table, qint64 id)
    {
        auto rs = acct.db().OpenRecordset(QStringLiteral("SELECT * FROM ") + table + QStringLiteral(" WHERE ID = ?"), {id});
        EXPECT_TRUE(rs && rs->RecordCount() == 1);
        if (rs)
            rs->MoveFirst();
        auto d = std::make_unique<dlgInputEx>();
        d->Init(3, type, 0, nullptr, rs.get(), {}, nullptr, {}, 0);
        d->show();
        QCoreApplication::processEvents();
        return d;
    }

    static void shoot(QWidget &w, const char *name)
    {
        if (const QString dir = qEnvironmentVariable("VIREL_SCREENSHOT_DIR"); !dir.isEmpty()) {
            QCoreApplication::processEvents();
            w.grab().save(dir + QLatin1Char('/') + QString::fromLatin1(name) + QStringLiteral(".png"));
        }
    }

    testkit::ProgramFolder home;
    ui::ScriptedDialogs dialogs;
    testkit::ScratchDb sys{GetParam(), QStringLiteral("sys")};
    testkit::ScratchDb acct{GetParam(), QStringLiteral("acct")};
    std::optional<testkit::GlobalConnection> sysConnection, dataConnection;
    std::optional<testkit::EditionRun> edition;
    std::unique_ptr<frmMain> main;

private:
    bool armed = false;
    int savedSysVer = 0;
};

// "设备维修登记": the asset is chosen in the asset picker; the saved repair puts the intact asset
// under repair.
TEST_P(EquipmentRecords, ARepairOpensFromItsCommandWithTheAssetPickedAndIsShownAgain)
{
    bool shown = false;
    testkit::WhenModal<dlgInputEx>([&](dlgInputEx *d) {
        shown = true;
        EXPECT_EQ(d->cmdSelObj->text(), QStringLiteral("选择设备"));
        // The asset picker hands the chosen asset back to the record, as its double click does.
        int pickerList = 0;
        testkit::WhenModal<dlgCustomer>([&pickerList, d](dlgCustomer *picker) {
            pickerList = picker->SoftID();
            d->SetControlText(QStringLiteral("E1"), QStringLiteral("挖掘机"), 1);
            picker->reject();
        });
        d->cmdSelObj->click();
        EXPECT_EQ(pickerList, 6);
        d->SetFieldText(QStringLiteral("BillCode"), QStringLiteral("WX001"));
        d->SetFieldText(QStringLiteral("WXType"), QStringLiteral("故障维修"));
        d->SetFieldText(QStringLiteral("WXDate"), QStringLiteral("2025-03-03"));
        d->SetFieldText(QStringLiteral("WXEndDate"), QStringLiteral("2025-03-05"));
        d->SetFieldText(QStringLiteral("BYType"), QStringLiteral("一保"));
        d->SetFieldText(QStringLiteral("WXState"), QStringLiteral("在修"));
        d->SetFieldText(QStringLiteral("TotalPrice"), QStringLiteral("300"));
        shoot(*d, "record_6003");
        d->tbrTop_ButtonClick(QStringLiteral("OK"));
    });
    command(1208);
    for (int i = 0; i < 2100 && !shown; ++i)
        QCoreApplication::processEvents();
    ASSERT_TRUE(shown);
    EXPECT_TRUE(dialogs.messages().isEmpty()) << dialogs.messages().join(u'\n').toStdString();

    const qint64 id = value(QStringLiteral("SELECT ID FROM Equip_WX WHERE BillCode = 'WX001'")).toLongLong();
    ASSERT_GT(id, 0);
    EXPECT_EQ(value(QStringLiteral("SELECT ObjID FROM Equip_WX WHERE ID = ?"), {id}).toInt(), 1);
    EXPECT_EQ(value(QStringLiteral("SELECT UseState FROM EquipMent WHERE ID = 1")).toString(), QStringLiteral("正在维修或检验"));
    EXPECT_EQ(value(QStringLiteral("SELECT WXState FROM EquipMent WHERE ID = 1")).toString(), QStringLiteral("在修"));

    auto d = reopen(6003, QStringLiteral("Equip_WX"), id);
    EXPECT_EQ(d->FieldText(QStringLiteral("BillCode")), QStringLiteral("WX001"));
    EXPECT_EQ(d->FieldText(QStringLiteral("WXState")), QStringLiteral("在修"));
    EXPECT_EQ(d->FieldText(QStringLiteral("BYType")), QStringLiteral("一保"));
    EXPECT_EQ(vb::Val(d->FieldText(QStringLiteral("TotalPrice"))), 300);
}

// The asset list's page of inspection plans carries the chosen plan out as an inspection of the
// asset: its line keeps the plan, the asset takes the certificate and result.
TEST_P(EquipmentRecords, AnInspectionCarriesOutAPlanFromTheAssetListAndIsShownAgain)
{
    exec(QStringLiteral("INSERT INTO Equip_JYJH (ID, ObjID, Code, Name, JHType, Period, PeriodUnit, DateN, JHState) "
                        "VALUES (7, 1, 'JY1', '年检', 0, 12, '月', '2025-01-10 00:00:00', 1)"));
    // The asset list as its command opens it, with its navigation: the department tree offers
    // the department, and choosing it shows its assets.
    command(1714);
    QCoreApplication::processEvents();
    auto *list = qobject_cast<dlgCustomer *>(main->GetActiveFormByName(QStringLiteral("dlgCustomer")));
    ASSERT_NE(list, nullptr);
    ASSERT_TRUE(list->TabNav->isVisible());
    ASSERT_GE(list->treeGroup->Count(), 1);
    TreeNode *department = list->treeGroup->Node(QStringLiteral("1K"));
    ASSERT_NE(department, nullptr);
    EXPECT_EQ(department->Text(), QStringLiteral("机务部"));
    list->treeGroup->SetSelectedItem(department);
    emit list->treeGroup->NodeClick(department);
    const int asset = rowOf(*list->grdPage, QStringLiteral("Code"), QStringLiteral("E1"));
    ASSERT_GE(asset, 0);
    list->grdPage->SetRow(asset);
    ASSERT_TRUE(showPage(*list, QStringLiteral("检验计划")));
    ASSERT_EQ(list->grdProp->Rows() - list->grdProp->FixedRows(), 1);
    list->grdProp->SetRow(list->grdProp->FixedRows());
    ASSERT_TRUE(list->CommandAvailable(1044));

    bool shown = false;
    testkit::WhenModal<dlgInputEx>([&](dlgInputEx *d) {
        shown = true;
        d->SetFieldText(QStringLiteral("BillCode"), QStringLiteral("JY001"));
        d->SetFieldText(QStringLiteral("JYDate"), QStringLiteral("2025-01-09"));
        d->SetFieldText(QStringLiteral("JYState"), QStringLiteral("完好"));
        // The line the plan picker would add: the asset and the plan it carries out.
        FlexGrid &g = *d->grdPage;
        g.SetRows(g.FixedRows() + 1);
        const int line = g.FixedRows();
        for (const auto &[key, text] : {std::pair{u"ObjID", "1"}, {u"RelID", "7"}, {u"Code", "E1"}, {u"Name", "挖掘机"},
                                        {u"ZSCode", "ZS01"}, {u"JYResult", "合格"}, {u"JYCost", "80"}}) {
            ASSERT_GT(g.ColIndex(key), 0) << QString::fromUtf16(key).toStdString();
            g.SetTextMatrix(line, g.ColIndex(key), QString::fromUtf8(text));
        }
        shoot(*d, "record_6022");
        d->tbrTop_ButtonClick(QStringLiteral("OK"));
    });
    list->WinCmdMsg(1044);
    ASSERT_TRUE(shown);
    EXPECT_TRUE(dialogs.messages().isEmpty()) << dialogs.messages().join(u'\n').toStdString();

    const qint64 id = value(QStringLiteral("SELECT ID FROM Equip_JYJLM WHERE BillCode = 'JY001'")).toLongLong();
    ASSERT_GT(id, 0);
    EXPECT_EQ(value(QStringLiteral("SELECT RelID FROM Equip_JYJLM WHERE ID = ?"), {id}).toInt(), 7);
    EXPECT_EQ(value(QStringLiteral("SELECT count(*) FROM Equip_JYJLD WHERE PID = ? AND ObjID = 1 AND RelID = 7"), {id}).toInt(), 1);
    EXPECT_EQ(value(QStringLiteral("SELECT JYZSCode || '/' || JYResult || '/' || JYState FROM EquipMent WHERE ID = 1")).toString(),
              QStringLiteral("ZS01/合格/完好"));

    auto d = reopen(6022, QStringLiteral("Equip_JYJLM"), id);
    EXPECT_EQ(d->FieldText(QStringLiteral("BillCode")), QStringLiteral("JY001"));
    EXPECT_EQ(d->FieldText(QStringLiteral("JYState")), QStringLiteral("完好"));
    const FlexGrid &g = *d->grdPage;
    ASSERT_EQ(g.Rows() - g.FixedRows(), 1);
    EXPECT_EQ(g.TextMatrix(g.FixedRows(), g.ColIndex(u"ZSCode")), QStringLiteral("ZS01"));
    EXPECT_EQ(g.TextMatrix(g.FixedRows(), g.ColIndex(u"Name")), QStringLiteral("挖掘机"));
}

// An asset registration added from its list: its units are generated by the list's job and are
// the record's detail rows when it is opened again.
TEST_P(EquipmentRecords, ARegistrationAddedFromItsListShowsTheUnitsTheListGenerates)
{
    auto list = std::make_unique<dlgCustomer>();
    list->InitEx(5301, QStringLiteral("DBTblList"), nullptr);
    list->show();
    QCoreApplication::processEvents();

    ASSERT_TRUE(enterRecord(*list, 1134,
                            {{"Code", "R1"}, {"Name", "钢管"}, {"EquipType", "库存物资"}, {"Amount", "3"}, {"Price", "20"},
                             {"CKName", "一号库"}},
                            "record_5301"));
    EXPECT_TRUE(dialogs.messages().isEmpty()) << dialogs.messages().join(u'\n').toStdString();
    const qint64 id = value(QStringLiteral("SELECT ID FROM EquipMent WHERE Code = 'R1'")).toLongLong();
    ASSERT_GT(id, 0);
    EXPECT_EQ(value(QStringLiteral("SELECT AmountDJ FROM EquipMent WHERE ID = ?"), {id}).toDouble(), 3);

    const int row = rowOf(*list->grdPage, QStringLiteral("Code"), QStringLiteral("R1"));
    ASSERT_GE(row, 0);
    list->grdPage->SetRow(row);
    ASSERT_TRUE(list->CommandAvailable(1829));
    list->WinCmdMsg(1829);
    EXPECT_EQ(dialogs.lastMessage(), QStringLiteral("自动生成，共有 3个资产！\r"));
    shoot(*list, "list_5301");

    auto d = reopen(5301, QStringLiteral("EquipMent"), id);
    EXPECT_EQ(d->FieldText(QStringLiteral("Name")), QStringLiteral("钢管"));
    const FlexGrid &g = *d->grdPage;
    QStringList codes;
    for (int r = g.FixedRows(); r < g.Rows(); ++r)
        codes << g.TextMatrix(r, g.ColIndex(u"BarCode"));
    EXPECT_EQ(codes, (QStringList{QStringLiteral("R1001"), QStringLiteral("R1002"), QStringLiteral("R1003")}));
    shoot(*d, "record_5301_units");
}

// A new running period of an asset starts from the hours the asset has run so far, in hours.
TEST_P(EquipmentRecords, ANewRunningPeriodShowsTheHoursRunSoFar)
{
    exec(QStringLiteral("INSERT INTO Equip_YX (ID, ObjID, DateL, DateN, Period) VALUES "
                        "(1, 1, '2025-01-05 08:00:00', '2025-01-05 18:00:00', 10), (2, 1, '2025-02-01 08:00:00', '2025-02-01 13:30:00', 5.5)"));
    auto empty = acct.db().OpenRecordset(QStringLiteral("SELECT * FROM Equip_YX WHERE ID = -1"));
    ASSERT_TRUE(empty);
    dlgInputEx d;
    d.Init(2, 6060, 1, nullptr, empty.get(), {}, nullptr, {}, 0);
    d.show();
    QCoreApplication::processEvents();
    EXPECT_EQ(vb::Val(d.FieldText(QStringLiteral("LJYZHours"))), 15.5);
    EXPECT_EQ(d.FieldText(QStringLiteral("PeriodUnit")), QStringLiteral("小时"));
    shoot(d, "record_6060");
}

// The asset list as its command opens it through the dispatcher: its seeded columns, and its
// assets shown at once, without a department chosen first.
TEST_P(EquipmentRecords, TheAssetListOpensLoadedWithItsColumns)
{
    dlgCustomer *list = assetList();
    ASSERT_NE(list, nullptr);
    const FlexGrid &g = *list->grdPage;
    QStringList captions;
    for (int c = g.FixedCols(); c < g.Cols(); ++c)
        if (!g.ColHidden(c))
            captions << g.TextMatrix(0, c);
    EXPECT_EQ(captions, (QStringList{QStringLiteral("资产编码"), QStringLiteral("资产名称"), QStringLiteral("规格型号"),
                                     QStringLiteral("使用状态"), QStringLiteral("启用日期"), QStringLiteral("使用年限"),
                                     QStringLiteral("数量"), QStringLiteral("日租金"), QStringLiteral("审批状态")}));
    const int row = rowOf(g, QStringLiteral("Code"), QStringLiteral("E1"));
    ASSERT_GE(row, 0);
    EXPECT_EQ(g.TextMatrix(row, g.ColIndex(u"Name")), QStringLiteral("挖掘机"));
    EXPECT_TRUE(dialogs.messages().isEmpty()) << dialogs.messages().join(u'\n').toStdString();
    EXPECT_EQ(home.log(), QString());
    shoot(*list, "list_1714");
}

// An asset added from the asset list keeps the quantity typed, as its quantity and as its
// registered quantity; the record has no approval page, so nothing is said about a flow.
TEST_P(EquipmentRecords, AnAssetAddedFromTheListKeepsItsQuantity)
{
    dlgCustomer *list = assetList();
    ASSERT_NE(list, nullptr);
    ASSERT_TRUE(enterRecord(*list, 1134, {{"Code", "ZC001"}, {"Name", "发电机"}, {"Amount", "1"}, {"Price", "2500"}}, "record_5101"));
    EXPECT_TRUE(dialogs.messages().isEmpty()) << dialogs.messages().join(u'\n').toStdString();
    const qint64 id = value(QStringLiteral("SELECT ID FROM EquipMent WHERE Code = 'ZC001'")).toLongLong();
    ASSERT_GT(id, 0);
    EXPECT_EQ(value(QStringLiteral("SELECT Amount FROM EquipMent WHERE ID = ?"), {id}).toDouble(), 1);
    EXPECT_EQ(value(QStringLiteral("SELECT AmountDJ FROM EquipMent WHERE ID = ?"), {id}).toDouble(), 1);

    // Opened again, the list and the record show the quantity.
    list->close();
    QCoreApplication::processEvents();
    list = assetList();
    ASSERT_NE(list, nullptr);
    const int row = rowOf(*list->grdPage, QStringLiteral("Code"), QStringLiteral("ZC001"));
    ASSERT_GE(row, 0);
    EXPECT_EQ(vb::Val(list->grdPage->TextMatrix(row, list->grdPage->ColIndex(u"Amount"))), 1);
    auto d = reopen(5101, QStringLiteral("EquipMent"), id);
    EXPECT_EQ(vb::Val(d->FieldText(QStringLiteral("Amount"))), 1);
    EXPECT_EQ(home.log(), QString());
}

// An inspection plan of 12 months entered on the asset list's plan page is next due 12 months
// after its last day, and again 12 months after the day it is carried out.
TEST_P(EquipmentRecords, ATwelveMonthPlanIsNextDueTwelveMonthsOn)
{
    dlgCustomer *list = assetList();
    ASSERT_NE(list, nullptr);
    const int asset = rowOf(*list->grdPage, QStringLiteral("Code"), QStringLiteral("E1"));
    ASSERT_GE(asset, 0);
    list->grdPage->SetRow(asset);
    ASSERT_TRUE(showPage(*list, QStringLiteral("检验计划")));

    bool shown = false;
    testkit::WhenModal<dlgInputEx>([&](dlgInputEx *d) {
        shown = true;
        d->SetFieldText(QStringLiteral("Code"), QStringLiteral("JY2"));
        d->SetFieldText(QStringLiteral("Name"), QStringLiteral("年检"));
        // A plan is not saved without its state.
        d->tbrTop_ButtonClick(QStringLiteral("OK"));
        EXPECT_TRUE(d->isVisible());
        // As the user picks them: the type, the state, the unit, then the period and the last day.
        for (const auto &[field, entry] : {std::pair{"JHType", "固定时间循环"}, {"JHState", "有效"}, {"PeriodUnit", "月"}}) {
            ControlItem *item = d->Field(QString::fromLatin1(field));
            QComboBox *box = item ? item->cmbBox : nullptr;
            if (!box) {
                d->reject();
                FAIL() << field << " is no list";
            }
            QFocusEvent focus(QEvent::FocusIn);
            QCoreApplication::sendEvent(box, &focus);
            const int at = box->findText(QString::fromUtf8(entry));
            if (at < 0) {
                d->reject();
                FAIL() << field << " offers no " << entry;
            }
            box->setCurrentIndex(at);
        }
        d->SetFieldText(QStringLiteral("Period"), QStringLiteral("12"));
        d->SetFieldText(QStringLiteral("DateL"), QStringLiteral("2025-03-01"));
        EXPECT_EQ(vb::CDate(d->FieldText(QStringLiteral("DateN"))).date(), QDate(2026, 3, 1));
        shoot(*d, "record_6021");
        d->tbrTop_ButtonClick(QStringLiteral("OK"));
    });
    list->WinCmdMsg(1124);
    ASSERT_TRUE(shown);
    ASSERT_EQ(dialogs.messages().size(), 1);
    EXPECT_TRUE(dialogs.messages().front().startsWith(QStringLiteral("计划状态")));
    EXPECT_TRUE(dialogs.messages().front().endsWith(QStringLiteral("不能为空")));
    const qint64 plan = value(QStringLiteral("SELECT ID FROM Equip_JYJH WHERE Code = 'JY2'")).toLongLong();
    ASSERT_GT(plan, 0);
    EXPECT_EQ(value(QStringLiteral("SELECT ObjID FROM Equip_JYJH WHERE ID = ?"), {plan}).toInt(), 1);
    EXPECT_EQ(dayOf(value(QStringLiteral("SELECT DateL FROM Equip_JYJH WHERE ID = ?"), {plan})), QDate(2025, 3, 1));
    EXPECT_EQ(dayOf(value(QStringLiteral("SELECT DateN FROM Equip_JYJH WHERE ID = ?"), {plan})), QDate(2026, 3, 1));

    // Carried out on 2026-02-20, the plan is next due on 2027-02-20.
    ASSERT_EQ(list->grdProp->Rows() - list->grdProp->FixedRows(), 1);
    list->grdProp->SetRow(list->grdProp->FixedRows());
    shown = false;
    testkit::WhenModal<dlgInputEx>([&](dlgInputEx *d) {
        shown = true;
        d->SetFieldText(QStringLiteral("BillCode"), QStringLiteral("JY002"));
        d->SetFieldText(QStringLiteral("JYDate"), QStringLiteral("2026-02-20"));
        d->SetFieldText(QStringLiteral("JYState"), QStringLiteral("完好"));
        FlexGrid &g = *d->grdPage;
        g.SetRows(g.FixedRows() + 1);
        const int line = g.FixedRows();
        g.SetTextMatrix(line, g.ColIndex(u"ObjID"), QStringLiteral("1"));
        g.SetTextMatrix(line, g.ColIndex(u"RelID"), QString::number(plan));
        g.SetTextMatrix(line, g.ColIndex(u"Code"), QStringLiteral("E1"));
        d->tbrTop_ButtonClick(QStringLiteral("OK"));
    });
    list->WinCmdMsg(1044);
    ASSERT_TRUE(shown);
    EXPECT_EQ(dayOf(value(QStringLiteral("SELECT DateL FROM Equip_JYJH WHERE ID = ?"), {plan})), QDate(2026, 2, 20));
    EXPECT_EQ(dayOf(value(QStringLiteral("SELECT DateN FROM Equip_JYJH WHERE ID = ?"), {plan})), QDate(2027, 2, 20));
    EXPECT_EQ(dayOf(value(QStringLiteral("SELECT JYDateN FROM EquipMent WHERE ID = 1"))), QDate(2027, 2, 20));
    EXPECT_EQ(home.log(), QString());
}

// The plan refreshes and the asset list's jobs as the workbench hands them to the dispatcher:
// the plans open their report group, the jobs run in the asset list and say what they did.
TEST_P(EquipmentRecords, TheEquipmentCommandsRunFromTheDispatcher)
{
    exec(QStringLiteral("UPDATE EquipMent SET BeginDate = '2010-01-01 00:00:00', UseYears = 5 WHERE ID = 1"));
    exec(QStringLiteral("INSERT INTO Equip_JYJH (ID, ObjID, Code, Name, JHType, Period, PeriodUnit, DateN, JHState) "
                        "VALUES (7, 1, 'JY1', '年检', 0, 12, '月', '2020-01-10 00:00:00', 6)"));
    for (const int id : {1203, 1204, 1467})
        EXPECT_TRUE(mdlNav::IsAvailable(id)) << id;
    // The rent of lent assets is the rental edition's.
    EXPECT_FALSE(mdlNav::IsAvailable(1468));

    mdlNav::WinCmdMsg(1204);
    QCoreApplication::processEvents();
    EXPECT_NE(main->GetActiveFormByName(QStringLiteral("frmReport")), nullptr);
    EXPECT_EQ(value(QStringLiteral("SELECT JHState FROM Equip_JYJH WHERE ID = 7")).toInt(), 2);
    mdlNav::WinCmdMsg(1203);
    QCoreApplication::processEvents();
    EXPECT_TRUE(dialogs.messages().isEmpty()) << dialogs.messages().join(u'\n').toStdString();

    mdlNav::WinCmdMsg(1467);
    QCoreApplication::processEvents();
    EXPECT_EQ(dialogs.lastMessage(), QStringLiteral("自动报废成功，共报废 1个资产！\r[E1]挖掘机\r"));
    EXPECT_EQ(value(QStringLiteral("SELECT UseState FROM EquipMent WHERE ID = 1")).toString(), QStringLiteral("已报废"));
    auto *list = qobject_cast<dlgCustomer *>(main->GetActiveFormByName(QStringLiteral("dlgCustomer")));
    ASSERT_NE(list, nullptr);
    const int row = rowOf(*list->grdPage, QStringLiteral("Code"), QStringLiteral("E1"));
    ASSERT_GE(row, 0);
    EXPECT_EQ(list->grdPage->TextMatrix(row, list->grdPage->ColIndex(u"UseState")), QStringLiteral("已报废"));
    EXPECT_EQ(home.log(), QString());
}

// In the rental edition the rent job runs from the dispatcher too.
TEST_P(EquipmentRecords, TheRentalEditionComputesTheRentFromTheDispatcher)
{
    main.reset();
    edition.reset();
    edition.emplace(89);
    ASSERT_TRUE(edition->ok());
    main = std::make_unique<frmMain>();
    main->OpenFile();
    ASSERT_TRUE(main->mblnLoggedIn);
    ASSERT_TRUE(mdlNav::IsAvailable(1468));
    mdlNav::WinCmdMsg(1468);
    QCoreApplication::processEvents();
    EXPECT_EQ(dialogs.lastMessage(), QStringLiteral("无有效的资产借出信息！"));
    EXPECT_NE(main->GetActiveFormByName(QStringLiteral("dlgCustomer")), nullptr);
    EXPECT_EQ(home.log(), QString());
}

INSTANTIATE_ENGINES(EquipmentRecords);

} // namespace
