// The spare parts of a repair on both engines: saving a repair record with goods lines stores a
// material issue from the spare-parts warehouse in the same transaction, so stock goes down, the
// issue names the repair, and the issue opens in a bill window; saved again it is not issued twice.

#include "records/records_fixture.h"

#include "bills/form/bill_posting.h"
#include "bills/model/cls_mtl.h"
#include "bills/model/cls_order.h"
#include "fields/control_item.h"
#include "platform/grid/flexgrid.h"
#include "platform/ui/dialogs.h"
#include "bills/model/order_target.h"
#include "records/dialog/repair_material_issue.h"
#include "shell/nav_registry.h"

#include <QCheckBox>
#include <QWidget>

namespace {

// The bill window as the repair sees it: what it was opened on.
class FakeBillWindow : public QWidget, public OrderTarget
{
public:
    void SetSeeMode(int) override {}
    // Keeps only the order's code and its kind; a null order is recorded with an empty code.
    void Init(clsOrder *order, int kind, int, int, const QString &) override
    {
        opened.push_back({order ? order->Code : QString(), kind});
    }
    // Static because the registry's factory creates the window and the tests never hold it. The
    // list therefore outlives each test, and SetUp has to empty it.
    static inline std::vector<std::pair<QString, int>> opened;
};

class RepairIssue : public RecordTest
{
protected:
    void SetUp() override
    {
        RecordTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        FakeBillWindow::opened.clear();
        // Must be in place before a save, since the repair reaches its bill window through this
        // registered name.
        mdlNav::RegisterWindow(QStringLiteral("dlgOrder"), [](QWidget *) -> QWidget * { return new FakeBillWindow; });
        // The detail table takes the goods lines. Apart from PID its columns are the keys of grid
        // kind 99600 below.
        exec(QStringLiteral("CREATE TABLE T_WXD (ID INTEGER NOT NULL PRIMARY KEY, PID INTEGER, CLCode VARCHAR(50), "
                            "CLName VARCHAR(50), Amount DOUBLE PRECISION, Price DOUBLE PRECISION)"));
        gridKind(99600, {"ID", "CLCode", "CLName", "Amount", "Price"});
        defineType(mdlRecords::kRepairRecordType, QStringLiteral("Equip_WX"), {},
                   {QStringLiteral("BillCode:0"), QStringLiteral("WXState:0"), QStringLiteral("WXCorpType:3")},
                   QStringLiteral("TableSub, TableSubView, GridTypeC, PropType"), QStringLiteral("'T_WXD', '', 99600, 1"));
        exec(QStringLiteral("INSERT INTO Pub_CJB (ID, Code, Name, CostPrice) VALUES (1, 'G01', '轴承', 5), (2, 'G02', '皮带', 8)"));
        exec(QStringLiteral("INSERT INTO JXC_CK (ID, Name, OrderNo) VALUES (1, '配件仓库', 1)"));
        // Ten of each in the spare-parts warehouse.
        clsOrder receipt;
        // The opening stock is posted as a bill of type 31 through BillPosting, not written to the
        // stock table, so the later issue draws on stock that the posting code built itself.
        receipt.SetOrderType(31);
        receipt.ObjID = 31;
        receipt.Code = QStringLiteral("RK1");
        receipt.InOutType = 1;
        receipt.InCK = QStringLiteral("配件仓库");
        MtlLines lines;
        for (const char *code : {"G01", "G02"}) {
            auto m = std::make_shared<clsMtl>();
            m->ID = -1;
            m->Code = QLatin1String(code);
            m->SetAmount(10);
            m->UpdatePrice(5);
            lines.push_back(m);
        }
        QString message;
        ASSERT_TRUE(BillPosting::SaveBill(receipt, 2, lines, &message)) << message.toStdString();
    }
    void TearDown() override
    {
        // The registry is not part of the fixture, so the fake has to be taken out again or later
        // tests would still get it.
        mdlNav::UnregisterWindow(QStringLiteral("dlgOrder"));
        RecordTest::TearDown();
    }

    // Reads the stock table itself, not a figure held by the dialog. A null result converts to 0.
    double stock(const char *code)
    {
        return value(QStringLiteral("SELECT Amount FROM JXC_CKCJB WHERE CKName = '配件仓库' AND CLCode = ?"),
                     {QLatin1String(code)})
            .toDouble();
    }
    // Counts bills of type 51 only, so the type 31 receipt from SetUp is left out.
    int issues() { return value(QStringLiteral("SELECT count(*) FROM JXC_IOCK WHERE OrderType = 51")).toInt(); }

    // A new repair numbered `code` with `amount` of G01 taken from the goods.
    std::unique_ptr<dlgInputEx> repair(const QString &code, double amount)
    {
        // Operation 2 makes open() select ID -1, so the dialog starts without a record.
        auto d = open(2, mdlRecords::kRepairRecordType, QStringLiteral("Equip_WX"));
        d->SetFieldText(QStringLiteral("BillCode"), code);
        d->SetFieldText(QStringLiteral("WXState"), QStringLiteral("完好"));
        clsMtl part;
        part.Code = QStringLiteral("G01");
        part.name = QStringLiteral("轴承");
        part.SetAmount(amount);
        // WXCorpType is left unticked here, which makes the repair an internal one that issues its
        // goods when saved.
        d->InsertMtl(part);
        return d;
    }
};

TEST_P(RepairIssue, ARepairIssuesItsSparePartsWithItsSave)
{
    const QString notice = QStringLiteral("已经成功生成领料单，还有领料仓，领料部门，领料人等信息还未完善，请继续完善");
    auto d = repair(QStringLiteral("WX1"), 3);
    ASSERT_TRUE(d->ProcSave(false)) << dialogs.lastMessage().toStdString();
    // Ten received less the three on the repair leaves 7; G02 is not on the repair and stays at
    // 10.
    EXPECT_EQ(stock("G01"), 7);
    EXPECT_EQ(stock("G02"), 10);
    // Stops the test on any other count, because the checks below look up the one issue by its
    // code.
    ASSERT_EQ(issues(), 1);
    const QString issue = value(QStringLiteral("SELECT Code FROM JXC_IOCK WHERE OrderType = 51")).toString();
    EXPECT_EQ(value(QStringLiteral("SELECT OldCode FROM JXC_IOCK WHERE Code = ?"), {issue}).toString(), QStringLiteral("WX1"));
    EXPECT_EQ(value(QStringLiteral("SELECT OutCK FROM JXC_IOCK WHERE Code = ?"), {issue}).toString(), QStringLiteral("配件仓库"));
    EXPECT_EQ(value(QStringLiteral("SELECT Remark FROM JXC_IOCK WHERE Code = ?"), {issue}).toString(),
              QStringLiteral("由维修单[WX1]产生"));
    // The amount and the references are compared inside the query, so the result is 1 only if a
    // single issue line matches on all of them.
    EXPECT_EQ(value(QStringLiteral("SELECT count(*) FROM JXC_IOCKCJB WHERE BillCode = ? AND RelBillCode = 'WX1' "
                                   "AND RelOrderType = 6003 AND CLCode = 'G01' AND Amount = 3"),
                    {issue})
                  .toInt(),
              1);
    EXPECT_EQ(value(QStringLiteral("SELECT count(*) FROM T_WXD WHERE CLCode = 'G01'")).toInt(), 1);
    EXPECT_EQ(dialogs.lastMessage(), notice);
    // The whole list is compared, so a second opening or a wrong kind would fail as well.
    EXPECT_EQ(FakeBillWindow::opened, (std::vector<std::pair<QString, int>>{{issue, 51}}));

    // Saved again with a change: the repair keeps its one issue.
    d->SetFieldText(QStringLiteral("WXState"), QStringLiteral("在修"));
    // The same dialog is saved a second time, so this save updates the stored repair and still
    // carries the G01 line that could be issued again.
    ASSERT_TRUE(d->ProcSave(false)) << dialogs.lastMessage().toStdString();
    EXPECT_EQ(issues(), 1);
    // A second issue would have brought the stock down to 4.
    EXPECT_EQ(stock("G01"), 7);
    EXPECT_EQ(FakeBillWindow::opened.size(), 1u);
}

TEST_P(RepairIssue, OnlyAnInternalRepairWithTakenGoodsIssues)
{
    // An outside repair (WXCorpType 1) issues nothing.
    auto outside = repair(QStringLiteral("WX2"), 2);
    outside->Field(QStringLiteral("WXCorpType"))->chkBox->setChecked(true);
    ASSERT_TRUE(outside->ProcSave(true));
    // Only an empty added line: nothing to issue.
    auto empty = open(2, mdlRecords::kRepairRecordType, QStringLiteral("Equip_WX"));
    empty->SetFieldText(QStringLiteral("BillCode"), QStringLiteral("WX3"));
    clsMtl added;
    // This line carries an edit flag but no code and no amount, so the save sees a line without
    // any goods on it.
    added.EditFlag = 1;
    empty->InsertMtl(added, true);
    ASSERT_TRUE(empty->ProcSave(true));
    // Both repairs were stored, so the missing issues below come from the rule and not from failed
    // saves.
    EXPECT_EQ(count(QStringLiteral("Equip_WX")), 2);
    EXPECT_EQ(issues(), 0);
    EXPECT_EQ(stock("G01"), 10);
    EXPECT_TRUE(FakeBillWindow::opened.empty());
}

TEST_P(RepairIssue, AnIssueThatCannotBeStoredUndoesTheRepair)
{
    // Set only after SetUp has posted its receipt, so the trigger meets nothing but the save under
    // test.
    refuse(QStringLiteral("lld_refuse"), QStringLiteral("INSERT"), QStringLiteral("JXC_IOCK"));
    auto d = repair(QStringLiteral("WX4"), 3);
    EXPECT_FALSE(d->ProcSave(true));
    // Only the prefix is compared, since the rest of the message may differ between the engines.
    EXPECT_TRUE(dialogs.lastMessage().startsWith(QStringLiteral("保存失败："))) << dialogs.lastMessage().toStdString();
    // Master row, detail row, issue and stock are each checked, because a save split over several
    // transactions would leave some of them behind.
    EXPECT_EQ(count(QStringLiteral("Equip_WX")), 0);
    EXPECT_EQ(count(QStringLiteral("T_WXD")), 0);
    EXPECT_EQ(issues(), 0);
    EXPECT_EQ(stock("G01"), 10);
    EXPECT_TRUE(FakeBillWindow::opened.empty());
}

INSTANTIATE_ENGINES(RepairIssue);

} // namespace
