// The batch jobs of the asset lists: scrapping assets past their service life, the rent of lent
// assets and the detail rows of a registered asset, each one transaction, from the list's menu
// under its execute right.

#include "lists_fixture.h"

#include "list_rules/equipment_jobs.h"
#include "lists/dlg_customer.h"
#include "platform/grid/flexgrid.h"
#include "platform/sys/clock.h"

#include <QAction>
#include <QCoreApplication>
#include <QMenu>

#include <memory>

namespace {

// Shorthands over the account set plus a real asset-list window, so a case can call a job function
// directly with a date of its own or send the same job as a menu command.
class EquipmentJobs : public ListTest
{
protected:
    QVariant value(const QString &sql, const QVariantList &values = {}) { return data().Scalar(sql, values); }
    QString state(int id) { return value(QStringLiteral("SELECT UseState FROM EquipMent WHERE ID = ?"), {id}).toString(); }
    // Stores Amount 1 and an empty AuthStatus; a case that generates detail rows has to set its
    // own status and amount. A null `begin` is stored as no begin day. `code` goes through
    // Latin-1, so keep it ASCII; `state` is read as UTF-8.
    void asset(int id, const char *code, const QVariant &begin, double years, const char *state = "完好")
    {
        exec(QStringLiteral("INSERT INTO EquipMent (ID, GroupID, Code, Name, BeginDate, UseYears, UseState, Amount, AuthStatus) "
                            "VALUES (?, 0, ?, ?, ?, ?, ?, 1, '')"),
             {id, QString::fromLatin1(code), QStringLiteral("设备%1").arg(id), begin, years, QString::fromUtf8(state)});
    }
    // The asset list of definition `list`: 5, or the edition's own row 89 or 95.
    std::unique_ptr<dlgCustomer> openAssets(int list = 5)
    {
        auto w = std::make_unique<dlgCustomer>();
        w->Init(list, nullptr);
        w->SetShowNav(false);
        w->show();
        QCoreApplication::processEvents();
        return w;
    }
    static QStringList menuTexts(dlgCustomer &w)
    {
        // The menu belongs to the caller, so the unique_ptr deletes it with its actions; the texts
        // are copied out first. A disabled entry is skipped and so counts as not offered.
        std::unique_ptr<QMenu> menu(w.BuildPopupMenu(1));
        QStringList texts;
        for (QAction *a : menu->actions())
            if (a->isEnabled())
                texts << a->text();
        return texts;
    }
};

TEST_P(EquipmentJobs, AssetsPastTheirServiceLifeAreScrappedTheDayAfter)
{
    // The day is handed to the job, so the result does not depend on the date of the run.
    const QDate today(2025, 3, 10);
    // 2024-03-10 plus 1 year is 2025-03-10, equal to today, and the asset stays; A2 ends on
    // 2025-03-09 and goes. The end day must lie strictly before today.
    asset(1, "A1", QStringLiteral("2024-03-10 00:00:00"), 1);   // its life ends today
    asset(2, "A2", QStringLiteral("2024-03-09 00:00:00"), 1);   // ended yesterday
    asset(3, "A3", QStringLiteral("2020-01-01 00:00:00"), 2);
    // Its life ended in 2022 like that of A3, but it is scrapped already: the count of 2 in the
    // message shows that it is not taken a second time.
    asset(4, "A4", QStringLiteral("2020-01-01 00:00:00"), 2, "已报废");
    asset(5, "A5", QVariant(), 1);                              // no begin day
    asset(6, "A6", QStringLiteral("2000-01-01 00:00:00"), 0);   // no service life

    mdlSystem::EquipJobResult r = mdlSystem::EquipAutoBF(data(), today);
    EXPECT_TRUE(r.Ok);
    EXPECT_EQ(r.Message, QStringLiteral("自动报废成功，共报废 2个资产！\r[A2]设备2\r[A3]设备3\r"));
    for (const auto &[id, expected] : {std::pair{1, "完好"}, {2, "已报废"}, {3, "已报废"}, {5, "完好"}, {6, "完好"}})
        EXPECT_EQ(state(id), QString::fromUtf8(expected)) << id;

    // The same day again finds nothing, because the first run changed the state of A2 and A3. One
    // day later A1 has passed its last day and is the only one named; A5 and A6 still never
    // qualify.
    r = mdlSystem::EquipAutoBF(data(), today);
    EXPECT_EQ(r.Message, QStringLiteral("无有效的报废资产信息！"));
    r = mdlSystem::EquipAutoBF(data(), today.addDays(1));
    EXPECT_EQ(r.Message, QStringLiteral("自动报废成功，共报废 1个资产！\r[A1]设备1\r"));
}

TEST_P(EquipmentJobs, LendingsAccrueTheirRentUpToToday)
{
    const QDate today(2025, 3, 10);
    asset(1, "A1", QVariant(), 0);
    exec(QStringLiteral("UPDATE EquipMent SET DayRent = 12.5 WHERE ID = 1"));
    // With no row in Equip_IO yet the job reports that there is nothing lent, so this call has to
    // come before the inserts.
    EXPECT_EQ(mdlSystem::EquipAutoCalcRent(data(), today).Message, QStringLiteral("无有效的资产借出信息！"));

    const struct {
        int id;
        const char *type;
        QVariant lent;
        double rent; // SumRent after the run
    } cases[] = {
        {1, "借出", QStringLiteral("2025-03-06 15:00:00"), 50},
        {2, "借出", QStringLiteral("2025-03-10 08:00:00"), 0},
        {3, "借出", QStringLiteral("2025-04-01 00:00:00"), 0}, // dated in the future
        {4, "归还", QStringLiteral("2025-01-01 00:00:00"), 7}, // not a lending: kept
        {5, "借出", QVariant(), 7},                            // no day: kept
    };
    // Each row starts with SumRent 7, so a 7 afterwards means untouched and a 0 means the job
    // wrote it.
    for (const auto &c : cases)
        exec(QStringLiteral("INSERT INTO Equip_IO (ID, ObjID, ZCIOType, JCDate, SumRent) VALUES (?, 1, ?, ?, 7)"),
             {c.id, QString::fromUtf8(c.type), c.lent});
    const mdlSystem::EquipJobResult r = mdlSystem::EquipAutoCalcRent(data(), today);
    EXPECT_TRUE(r.Ok);
    // The 3 counts the lending rows 1 to 3, the zero rents included; all of them belong to the one
    // asset.
    EXPECT_EQ(r.Message, QStringLiteral("自动计算日租金成功，共有 3个资产！\r"));
    for (const auto &c : cases)
        EXPECT_EQ(value(QStringLiteral("SELECT SumRent FROM Equip_IO WHERE ID = ?"), {c.id}).toDouble(), c.rent) << c.id;
}

TEST_P(EquipmentJobs, DetailRowsAreGeneratedOncePerUnit)
{
    // One asset for each outcome: three units to generate, an empty code, a status already
    // approved, and an amount of 0.
    exec(QStringLiteral("INSERT INTO EquipMent (ID, Code, Name, Amount, AuthStatus, Address, CKName) VALUES "
                        "(1, 'code', '车床', 3, '未提交/未通过', '一号库区', '主仓库'), (2, '', '无编码', 1, '未提交/未通过', '', ''), "
                        "(3, 'C3', '已审', 1, '已通过', '', ''), (4, 'C4', '零件', 0, '未提交/未通过', '', '')"));
    // A detail row of another asset holds ID 7, so the new rows must continue at 8.
    exec(QStringLiteral("INSERT INTO Equip_MX (ID, ObjID, Code) VALUES (7, 9, 'other')"));
    const QString repeated = QStringLiteral("只有未提交未审核状态才能做生成操作,切勿重复生成资产明细！");
    const struct {
        qint64 asset;
        bool ok;
        const char *message;
    } cases[] = {
        {1, true, "自动生成，共有 3个资产！\r"},
        {1, false, "只有未提交未审核状态才能做生成操作,切勿重复生成资产明细！"}, // a second run
        {0, false, "请选定资产！"},
        {2, false, "资产编码不能为空！"},
        {3, false, "只有未提交未审核状态才能做生成操作,切勿重复生成资产明细！"},
        {4, true, "自动生成，共有 0个资产！\r"},
    };
    for (const auto &c : cases) {
        const mdlSystem::EquipJobResult r = mdlSystem::EquipAutoBuildFS(data(), *gDbSys, c.asset, 5120);
        EXPECT_EQ(r.Ok, c.ok) << c.asset;
        EXPECT_EQ(r.Message, QString::fromUtf8(c.message)) << c.asset;
    }
    auto rows = data().OpenRecordset(QStringLiteral("SELECT ID, BarCode, Code, Address, CKName, Amount, LYType, DBState "
                                                    "FROM Equip_MX WHERE ObjID = 1 ORDER BY ID"));
    ASSERT_TRUE(rows);
    QStringList got;
    for (bool on = rows->MoveFirst(); on && !rows->IsEOF(); on = rows->MoveNext())
        got << QStringList{rows->Text(QStringLiteral("ID")),      rows->Text(QStringLiteral("BarCode")),
                           rows->Text(QStringLiteral("Code")),    rows->Text(QStringLiteral("Address")),
                           rows->Text(QStringLiteral("CKName")),  rows->Text(QStringLiteral("Amount")),
                           rows->Text(QStringLiteral("LYType")),  rows->Text(QStringLiteral("DBState"))}
                   .join(QLatin1Char('|'));
    // One row per unit, each with Amount 1: the bar code is the asset's code and a three-digit
    // counter, and address and warehouse come from the asset. Three rows after two runs also show
    // that the refused run added none.
    EXPECT_EQ(got, (QStringList{QStringLiteral("8|code001|code|一号库区|主仓库|1|入库|调拨中"),
                                QStringLiteral("9|code002|code|一号库区|主仓库|1|入库|调拨中"),
                                QStringLiteral("10|code003|code|一号库区|主仓库|1|入库|调拨中")}));
}

// The jobs from the asset list's menu: offered by edition and grid kind, run under the list's
// execute right, their result shown and the rows reloaded.
TEST_P(EquipmentJobs, TheAssetListRunsItsJobsUnderTheExecuteRight)
{
    // A menu command passes no date, so the window's jobs take today from this clock. On 10 March
    // 2025 the life of A1 is over (2021-01-01) and that of A2 is not (2026-01-01).
    vb::FixedClock clock(QDateTime(QDate(2025, 3, 10), QTime(9, 0)));
    asset(1, "A1", QStringLiteral("2020-01-01 00:00:00"), 1);
    asset(2, "A2", QStringLiteral("2025-01-01 00:00:00"), 1);
    exec(QStringLiteral("UPDATE EquipMent SET AuthStatus = '未提交/未通过', Amount = 2 WHERE ID = 2"));

    // The edition is set before the window opens, as it decides which jobs the menu offers: 89 has
    // scrapping and rent, 95 has the detail rows.
    glngSoftID = 89;
    auto w = openAssets(89);
    QStringList texts = menuTexts(*w);
    EXPECT_TRUE(texts.contains(QStringLiteral("自动报废")));
    EXPECT_TRUE(texts.contains(QStringLiteral("自动计算日租金")));
    EXPECT_FALSE(texts.contains(QStringLiteral("自动生成附属设备")));
    EXPECT_FALSE(w->CommandAvailable(1829));

    // Without the execute right nothing runs.
    clsPerm refused;
    refused.UserID = glngPermUserID;
    refused.MsgID = 1133;
    // The X in sixth place takes away that one right and leaves the others.
    refused.PermString = QStringLiteral("AAAAAXAAAA");
    gdicUserPerm.Set(refused.Key(), refused);
    w->WinCmdMsg(1467);
    EXPECT_EQ(state(1), QStringLiteral("完好"));
    // One message, and not the job's own answer for nothing to scrap: the command was stopped
    // before the job ran.
    EXPECT_EQ(dialogs.messages().size(), 1);
    EXPECT_NE(dialogs.lastMessage(), QStringLiteral("无有效的报废资产信息！"));
    gdicUserPerm.Clear();

    w->WinCmdMsg(1467);
    EXPECT_EQ(dialogs.lastMessage(), QStringLiteral("自动报废成功，共报废 1个资产！\r[A1]设备1\r"));
    EXPECT_EQ(state(1), QStringLiteral("已报废"));
    // The test never reloads the grid, so the new state in it shows that the window did so after
    // the job.
    const FlexGrid &g = *w->grdPage;
    int row = -1;
    for (int r = g.FixedRows(); r < g.Rows(); ++r)
        if (g.TextMatrix(r, g.ColIndex(u"Code")) == QStringLiteral("A1"))
            row = r;
    ASSERT_GE(row, 0);
    EXPECT_EQ(g.TextMatrix(row, g.ColIndex(u"UseState")), QStringLiteral("已报废"));
    w->close();

    // In the equipment edition its own asset list generates the current asset's detail rows.
    glngSoftID = 95;
    auto assets = openAssets(95);
    texts = menuTexts(*assets);
    EXPECT_TRUE(texts.contains(QStringLiteral("自动生成附属设备")));
    EXPECT_FALSE(texts.contains(QStringLiteral("自动计算日租金")));
    FlexGrid &grid = *assets->grdPage;
    // On the header row there is no asset and nothing to say.
    const qsizetype before = dialogs.messages().size();
    // The job itself answers asset 0 with a message, as the cases above show; from the window the
    // header row must stay silent, hence the comparison of counts.
    grid.SetRow(0);
    assets->WinCmdMsg(1829);
    EXPECT_EQ(dialogs.messages().size(), before);
    for (int r = grid.FixedRows(); r < grid.Rows(); ++r)
        if (grid.TextMatrix(r, grid.ColIndex(u"Code")) == QStringLiteral("A2"))
            grid.SetRow(r);
    assets->WinCmdMsg(1829);
    EXPECT_EQ(dialogs.lastMessage(), QStringLiteral("自动生成，共有 2个资产！\r"));
    EXPECT_EQ(value(QStringLiteral("SELECT count(*) FROM Equip_MX WHERE ObjID = 2")).toInt(), 2);
    // Saves a picture only when the variable names a folder; the checks do not depend on it.
    if (const QString dir = qEnvironmentVariable("VIREL_SCREENSHOT_DIR"); !dir.isEmpty())
        assets->grab().save(dir + QStringLiteral("/asset_list.png"));
    EXPECT_EQ(home.log(), QString());
}

INSTANTIATE_ENGINES(EquipmentJobs);

} // namespace
