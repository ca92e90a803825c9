// Print batches of equipment rows on both engines: which selections may share one form, and the
// batch a first print makes (its totals, splits and row marks in one transaction).

#include "records/records_fixture.h"

#include "core/globals.h"
#include "platform/grid/flexgrid.h"
#include "platform/ui/dialogs.h"
#include "printing/cls_print.h"
#include "printing/fake_printers.h"
#include "printing/frm_preview.h"
#include "records/dialog/dlg_input_ex.h"
#include "records/rules/equipment_print.h"
#include "testkit/pdf_text.h"
#include "testkit/report_templates.h"
#include "testkit/when_modal.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QToolBar>
#include <QTemporaryDir>

namespace {

// Checks the print rules for equipment rows at two levels: CheckEquipPrint and EquipPrintBatch
// called directly with a built selection, and the detail grid of an opened record. A batch is a
// row of Equip_LSM; its ID is written as CWCode into the rows it printed, and a selection that
// already carries a CWCode is a reprint of that batch. The form tests point the global report
// folder at a temporary one and put it back at the end.
class EquipmentPrint : public RecordTest
{
protected:
    void SetUp() override
    {
        RecordTest::SetUp();
        // A skip or a fatal failure in the base SetUp only returns from that function, so it has
        // to be tested here before going on.
        if (IsSkipped() || HasFatalFailure())
            return;
        ASSERT_TRUE(dir.isValid());
        // Empty files are enough for the direct calls, which need the template to exist. The names
        // matter too: some refusals depend on which form is chosen.
        for (const char *name : {"库存物资直接领用单", "固定资产减少报表", "资产单"}) {
            QFile f(dir.filePath(QString::fromUtf8(name) + QStringLiteral(".tab")));
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        }
    }
    QString tab(const char *name) const { return dir.filePath(QString::fromUtf8(name) + QStringLiteral(".tab")); }
    // Rows of a grid with the keys given, each row's cells as a "|"-separated text.
    static mdlRpt::EquipPrintSelection selection(int grid, const QString &keys, const QStringList &rows, const QString &path)
    {
        mdlRpt::EquipPrintSelection s;
        s.GridType = grid;
        // Empty parts are kept, so "1||甲|供应部队|" gives five cells with a blank AuthStatus and a
        // blank CWCode. A row needs as many separators as the keys, including the trailing one for
        // an empty last cell.
        s.Keys = keys.split(QLatin1Char('|'));
        for (const QString &r : rows)
            s.Rows << r.split(QLatin1Char('|'));
        s.TemplatePath = path;
        return s;
    }

    QTemporaryDir dir;
};

TEST_P(EquipmentPrint, SelectionsThatMayNotShareAFormAreRefused)
{
    const QString io = QStringLiteral("ID|AuthStatus|DepartMent|LYType|CWCode");
    const QString assets = QStringLiteral("ID|AuthStatus|EquipType|ZCIOType|AccountType|CWCode");
    QStringList nine;
    // The rows agree in everything but the ID, so only their number can be refused; mid(1) below
    // drops the first and leaves the eight that are still allowed.
    for (int i = 1; i <= 9; ++i)
        nine << QStringLiteral("%1|办理审结|甲|供应部队|").arg(i);
    // The rows of a refused case break the rule being tested and agree otherwise. For "two
    // departments" the source type is the same and both CWCode cells are blank; for "printed and
    // unprinted" only the CWCode differs, blank against 7. The blank AuthStatus that passes for
    // kind 5107 shows that the approval rule depends on GridType.
    const struct {
        const char *what;
        mdlRpt::EquipPrintSelection s;
        const char *refusal; // "" when the rows may be printed
    } cases[] = {
        {"nine rows", selection(5102, io, nine, tab("资产单")), "选中超过8条记录，请选中不要超过8条记录!"},
        {"eight rows", selection(5102, io, nine.mid(1), tab("资产单")), ""},
        {"nothing selected", selection(5102, io, {}, tab("资产单")), "请先选中要打印的记录！"},
        {"not finally approved", selection(5102, io, {QStringLiteral("1|审批中|甲|供应部队|")}, tab("资产单")),
         "还未通过最后审批，暂时不能打印！"},
        {"transfers need no approval", selection(5107, io, {QStringLiteral("1||甲|供应部队|")}, tab("资产单")), ""},
        {"stock-in on the direct form",
         selection(5101, assets, {QStringLiteral("1|办理审结|库存物资|入库|财务|")}, tab("库存物资直接领用单")),
         "资产明细这里只能打印库存物资直接领用单，出入库状态为【直接领用】才能打印！"},
        {"stock material on a fixed-asset form",
         selection(5101, assets, {QStringLiteral("1|办理审结|库存物资|直接领用|财务|")}, tab("固定资产减少报表")),
         "库存物资只能选择库存物资直接领用单，资产类型必须为【固定资产】，请在右上角选择固定资产减少报表！"},
        {"no funds department", selection(5101, assets, {QStringLiteral("1|办理审结|库存物资|直接领用||")}, tab("库存物资直接领用单")),
         "选定的库存物资经费管理部门不能为空，为空则不能打印！"},
        {"two departments",
         selection(5102, io, {QStringLiteral("1|办理审结||供应部队|"), QStringLiteral("2|办理审结|乙|供应部队|")}, tab("资产单")),
         "必须是同一个部门才能在一起打印，不同部门的不能混合在一起打印！"},
        {"two source types",
         selection(5102, io, {QStringLiteral("1|办理审结|甲|供应部队|"), QStringLiteral("2|办理审结|甲|自购|")}, tab("资产单")),
         "选定的记录来源类型必须一致才能一起打印！"},
        {"printed and unprinted",
         selection(5102, io, {QStringLiteral("1|办理审结|甲|供应部队|"), QStringLiteral("2|办理审结|甲|供应部队|7")}, tab("资产单")),
         "选定的记录有的已经打印、有的还没有打印，不能混合在一起打印！"},
        {"two batches",
         selection(5102, io, {QStringLiteral("1|办理审结|甲|供应部队|7"), QStringLiteral("2|办理审结|甲|供应部队|8")}, tab("资产单")),
         "同一个流水码才能一起打印，不同部门的不能混合在一起打印！流水码[7,8]"},
        {"one batch again",
         selection(5102, io, {QStringLiteral("1|办理审结|甲|供应部队|7"), QStringLiteral("2|办理审结|甲|供应部队|7")}, tab("资产单")),
         ""},
    };
    // EXPECT lets the loop go on after a mismatch, and c.what names the case that failed.
    for (const auto &c : cases)
        EXPECT_EQ(mdlRpt::CheckEquipPrint(c.s), QString::fromUtf8(c.refusal)) << c.what;

    // A missing template is told before anything else.
    const QString missing = dir.filePath(QStringLiteral("无此报表.tab"));
    // The nine rows would be refused for their number as well, so getting the file message proves
    // the order of the two checks.
    EXPECT_EQ(mdlRpt::CheckEquipPrint(selection(5102, io, nine, missing)),
              QStringLiteral("报表文件[") + missing + QStringLiteral("]不存在，请在样式设计中选择相应的报表文件！"));
}

TEST_P(EquipmentPrint, AFirstPrintMakesOneBatchAndAReprintReusesIt)
{
    // The batch takes its BillMan from this global, as the check on row 31 below shows.
    gstrUserName = QStringLiteral("张三");
    // AmountDJ matters only for the asset batch at the end of the test; the stock-in batch adds up
    // AmountEx of its own rows.
    exec(QStringLiteral("INSERT INTO EquipMent (ID, Code, Name, AmountDJ) VALUES (1, 'E1', '车床', 10)"));
    // Row 17 is like the others but is never selected, so it shows up in the totals or the mark
    // count if the batch takes more than the chosen rows.
    exec(QStringLiteral("INSERT INTO Equip_ZCIO (ID, ObjID, ZCIOType, AmountEx, Price, EquipAddType, LYType, DepartMent, AuthStatus) "
                        "VALUES (12, 1, '入库', 2, 300, '上级调拨', '供应部队', '甲', '办理审结'), "
                        "(15, 1, '入库', 1, 500, '上级调拨', '供应部队', '甲', '办理审结'), "
                        "(16, 1, '入库', 1, 400, '上级调拨', '供应部队', '甲', '办理审结'), "
                        "(17, 1, '入库', 1, 400, '上级调拨', '供应部队', '甲', '办理审结')"));
    // An existing batch 30 makes the next number 31, and its different BillMan keeps the two rows
    // apart.
    exec(QStringLiteral("INSERT INTO Equip_LSM (ID, BillMan) VALUES (30, '李四')"));
    // DepartMent is not among the keys, yet the batch must hold 甲, so the value has to come from
    // the stored rows and not from the selection.
    const QString keys = QStringLiteral("ID|ObjID|AuthStatus|CWCode");
    QString error;
    const QString number = mdlRpt::EquipPrintBatch(
        data(), *gDbSys,
        selection(5102, keys, {QStringLiteral("12|1|办理审结|"), QStringLiteral("15|1|办理审结|"), QStringLiteral("16|1|办理审结|")},
                  tab("资产单")),
        error);
    ASSERT_EQ(number, QStringLiteral("31")) << error.toStdString();
    // Amount times price gives 2*300 + 1*500 + 1*400 = 1500, and the amounts add up to 4; row 17
    // would make it 1900 and 5. Joining the columns with || also catches a NULL, which would turn
    // the whole text to NULL. The ".0" is removed because an engine may write a whole real number
    // as 1500.0.
    EXPECT_EQ(value(QStringLiteral("SELECT TotalPrice || '/' || TotalPrice1 || '/' || TotalPrice11 || '/' || TotalPrice2 || '/' || "
                                   "TotalPrice12 || '/' || TotalPrice21 || '/' || TotalPrice22 || '/' || TotalAmount "
                                   "FROM Equip_LSM WHERE ID = 31"))
                  .toString()
                  .remove(QStringLiteral(".0")),
              QStringLiteral("1500/1500/1500/0/0/0/0/4"));
    // ObjIDList holds the IDs of the printed Equip_ZCIO rows, not their ObjID, which is 1 for all
    // of them. CWCode repeats the batch's own ID, and DBID is the grid kind.
    EXPECT_EQ(value(QStringLiteral("SELECT ObjIDList || '/' || CWCode || '/' || BillMan || '/' || DepartMent || '/' || DBID "
                                   "FROM Equip_LSM WHERE ID = 31"))
                  .toString(),
              QStringLiteral("12,15,16/31/张三/甲/5102"));
    EXPECT_EQ(value(QStringLiteral("SELECT count(*) FROM Equip_ZCIO WHERE CWCode = '31'")).toInt(), 3);
    // Printed rows count as really taken in.
    EXPECT_EQ(value(QStringLiteral("SELECT AmountInReal FROM EquipMent WHERE ID = 1")).toDouble(), 4);

    // A reprint of the batch adds no row.
    EXPECT_EQ(mdlRpt::EquipPrintBatch(data(), *gDbSys, selection(5102, keys, {QStringLiteral("12|1|办理审结|31")}, tab("资产单")),
                                      error),
              QStringLiteral("31"));
    // Batches 30 and 31 only. The CWCode 31 in the selected row makes the call return that number,
    // even though just one of the batch's three rows was passed.
    EXPECT_EQ(count(QStringLiteral("Equip_LSM")), 2);

    // An asset batch totals the registered quantities; another source splits nothing.
    exec(QStringLiteral("UPDATE EquipMent SET Price = 20, EquipAddType = '其他', DepartMent = '乙' WHERE ID = 1"));
    // Here the ID is that of the asset itself, and the blank CWCode asks for a new batch, the next
    // after 31.
    ASSERT_EQ(mdlRpt::EquipPrintBatch(data(), *gDbSys, selection(5101, QStringLiteral("ID|CWCode"), {QStringLiteral("1|")}, tab("资产单")),
                                      error),
              QStringLiteral("32"));
    // AmountDJ 10 times the updated Price 20 gives 200. The full total is kept, while TotalPrice1
    // and TotalPrice2 stay 0 for the source 其他.
    EXPECT_EQ(value(QStringLiteral("SELECT TotalAmount || '/' || TotalPrice || '/' || TotalPrice1 || '/' || TotalPrice2 FROM Equip_LSM "
                                   "WHERE ID = 32"))
                  .toString()
                  .remove(QStringLiteral(".0")),
              QStringLiteral("10/200/0/0"));
}

TEST_P(EquipmentPrint, ARefusedMarkLeavesNoBatch)
{
    exec(QStringLiteral("INSERT INTO Equip_ZCIO (ID, ObjID, ZCIOType, AmountEx, Price, AuthStatus) VALUES (12, 1, '入库', 2, 300, '办理审结')"));
    // The trigger fails the UPDATE that writes CWCode into the row, the step that ties a batch to
    // what it printed.
    if (GetParam() == testkit::SQLite) {
        // In SQLite ABORT undoes just the failing statement and leaves the transaction open, so a
        // batch row inserted before it would stay unless the code rolls back itself.
        exec(QStringLiteral("CREATE TRIGGER refuse_mark BEFORE UPDATE ON Equip_ZCIO BEGIN SELECT RAISE(ABORT, 'refused'); END"));
    } else {
        // PostgreSQL triggers call a function, which has to exist before the trigger is created.
        exec(QStringLiteral("CREATE FUNCTION refuse_mark() RETURNS trigger AS $$ BEGIN RAISE EXCEPTION 'refused'; END $$ LANGUAGE plpgsql"));
        exec(QStringLiteral("CREATE TRIGGER refuse_mark BEFORE UPDATE ON Equip_ZCIO FOR EACH ROW EXECUTE FUNCTION refuse_mark()"));
    }
    QString error;
    EXPECT_EQ(mdlRpt::EquipPrintBatch(data(), *gDbSys, selection(5102, QStringLiteral("ID|CWCode"), {QStringLiteral("12|")}, tab("资产单")),
                                      error),
              QString());
    // The database's own text has to reach the caller, since the empty number alone does not tell
    // why the print failed.
    EXPECT_TRUE(error.contains(QStringLiteral("refused"))) << error.toStdString();
    EXPECT_EQ(count(QStringLiteral("Equip_LSM")), 0);
    // A NULL CWCode also reads as an empty text here, so the row counts as unprinted and can be
    // printed later.
    EXPECT_EQ(value(QStringLiteral("SELECT CWCode FROM Equip_ZCIO WHERE ID = 12")).toString(), QString());
}

// The detail toolbar's Print: after the two questions the selected rows go into one batch, their
// cells show its number and the preview shows the form.
TEST_P(EquipmentPrint, TheDetailToolbarPrintsTheSelectedRowsInOneBatch)
{
    // Kept because gstrDftPathRpt is global and outlives the test.
    const QString savedRpt = gstrDftPathRpt;
    gstrDftPathRpt = home.filePath(QStringLiteral("Report"));
    ASSERT_TRUE(testkit::InstallTemplates(gstrDftPathRpt));
    ASSERT_TRUE(QDir(gstrDftPathRpt).mkpath(QStringLiteral("设备")));
    // The print looks for the form under ParentPath and RptFileName of the type defined below,
    // hence 设备/资产单.tab. QFile::copy makes no folders and does not overwrite, so the folder is
    // created first.
    ASSERT_TRUE(QFile::copy(QDir(gstrDftPathRpt).filePath(QStringLiteral("资料/客户资料.tab")),
                            QDir(gstrDftPathRpt).filePath(QStringLiteral("设备/资产单.tab"))));
    const QString pdf = home.filePath(QStringLiteral("batch.pdf"));
    // With a fake source the test needs no real printer, and the PDF at this path is the proof
    // that a print went through.
    gPrint().SetSource(std::make_unique<FakePrinters>(QStringList{QStringLiteral("A")}, QStringLiteral("A"), pdf));

    exec(QStringLiteral("CREATE TABLE T_EqBill (ID INTEGER NOT NULL PRIMARY KEY, Code VARCHAR(50), GroupID INTEGER)"));
    // TableSub and GridTypeC make the detail grid one of Equip_ZCIO rows of kind 5102, so the same
    // rules apply as in the direct calls.
    defineType(99150, QStringLiteral("T_EqBill"), {}, {QStringLiteral("Code:0")},
               QStringLiteral("TableSub, GridTypeC, ParentPath, RptFileName"), QStringLiteral("'Equip_ZCIO', 5102, '设备', '资产单'"));
    // The seeded stock-in rows grid carries the columns the print compares.
    exec(QStringLiteral("INSERT INTO Equip_ZCIO (ID, ObjID, ZCIOType, AmountEx, Price, DepartMent, AuthStatus) VALUES "
                        "(12, 0, '入库', 1, 100, '甲', '办理审结'), (15, 0, '入库', 2, 100, '甲', '办理审结')"));
    auto d = open(2, 99150, QStringLiteral("T_EqBill"));
    FlexGrid &g = *d->grdPage;
    // The grid is filled by hand, with the IDs 12 and 15 of the rows inserted above so that the
    // batch finds them in the table.
    g.SetRows(g.FixedRows() + 2);
    const int first = g.FixedRows();
    // Both rows get the same approval and department, which the rules compare. CWCode is not set,
    // so this is a first print.
    for (int r = 0; r < 2; ++r)
        for (const auto &[key, text] : {std::pair{u"ID", r == 0 ? "12" : "15"}, {u"ObjID", "0"}, {u"AuthStatus", "办理审结"},
                                        {u"DepartMent", "甲"}})
            g.SetTextMatrix(first + r, g.ColIndex(key), QString::fromUtf8(text));
    g.Select(first, 0, first + 1, g.Cols() - 1);
    // Print works on the selected rows; with any other number the checks below would mean nothing.
    ASSERT_EQ(g.SelectedRows(), 2);

    // Cancelled at the first question nothing happens.
    dialogs.answerMessage(ui::vbCancel);
    // Answers are set before the click, because the questions are asked and answered before the
    // click returns.
    d->tbrProp_ButtonClick(QStringLiteral("Print"));
    EXPECT_EQ(count(QStringLiteral("Equip_LSM")), 0);

    // Nine rows: after the two questions the eight-row refusal, and no batch.
    {
        auto nine = open(2, 99150, QStringLiteral("T_EqBill"));
        FlexGrid &n = *nine->grdPage;
        n.SetRows(n.FixedRows() + 9);
        for (int r = 0; r < 9; ++r) {
            // IDs 100 to 108 belong to no row inserted here: the refusal has to come from the
            // number of rows, before any of them is needed in the table.
            n.SetTextMatrix(n.FixedRows() + r, n.ColIndex(u"ID"), QString::number(100 + r));
            n.SetTextMatrix(n.FixedRows() + r, n.ColIndex(u"AuthStatus"), QStringLiteral("办理审结"));
        }
        n.Select(n.FixedRows(), 0, n.FixedRows() + 8, n.Cols() - 1);
        ASSERT_EQ(n.SelectedRows(), 9);
        // Messages pile up over the test, so only those after this point count. The later
        // mid(before + 1) also skips the opening question, whose text is not compared.
        const qsizetype before = dialogs.messages().size();
        // One answer for the opening question and one for the warning above six rows. The refusal
        // above eight follows in spite of both.
        dialogs.answerMessage(ui::vbOK);
        dialogs.answerMessage(ui::vbOK);
        nine->tbrProp_ButtonClick(QStringLiteral("Print"));
        EXPECT_EQ(dialogs.messages().mid(before + 1),
                  (QStringList{QStringLiteral("选中超过6条记录，可能导致一页无法打印，请选中不要超过6条记录,确信要打印吗?"),
                               QStringLiteral("选中超过8条记录，请选中不要超过8条记录!")}));
        EXPECT_EQ(count(QStringLiteral("Equip_LSM")), 0);
    }

    bool previewed = false;
    // Must be set up before the click, which does not return while the preview is open.
    testkit::WhenModal<frmPreview>([&previewed](frmPreview *p) {
        // The form may not have loaded yet when this runs; the test avoids loading it twice.
        if (!p->Loaded())
            p->Form_Load();
        previewed = true;
        p->tbPreview_ButtonClick(QStringLiteral("PreviewPrint"));
        // Ends the modal preview, so the click can return and the checks below can run.
        p->reject();
    });
    // Two rows stay under the six-row warning, so a single answer is enough.
    dialogs.answerMessage(ui::vbOK);
    d->tbrProp_ButtonClick(QStringLiteral("Print"));
    EXPECT_TRUE(previewed) << dialogs.messages().join(u'\n').toStdString();
    // The number is 1 because neither the cancelled nor the refused print left a batch behind.
    EXPECT_EQ(value(QStringLiteral("SELECT ObjIDList FROM Equip_LSM WHERE ID = 1")).toString(), QStringLiteral("12,15"));
    // The open grid has to show the new number without a reload; a next print of these rows then
    // counts as a reprint.
    EXPECT_EQ(g.TextMatrix(first, g.ColIndex(u"CWCode")), QStringLiteral("1"));
    EXPECT_EQ(g.TextMatrix(first + 1, g.ColIndex(u"CWCode")), QStringLiteral("1"));
    EXPECT_TRUE(QFileInfo::exists(pdf));
    // Saves a picture of the form only if the variable is set; a normal run writes none.
    if (const QString dir = qEnvironmentVariable("VIREL_SCREENSHOT_DIR"); !dir.isEmpty())
        d->grab().save(dir + QStringLiteral("/detail_print.png"));
    // gPrint() and the report folder are shared with later tests, so neither the fake source nor
    // this test's temporary path may stay in them.
    gPrint().SetSource(nullptr);
    gstrDftPathRpt = savedRpt;
}

// A finished record offers the detail Print only when its rows are asset rows (detail kind
// 6094); there mode 2 exports the filled form to the file the user chooses.
TEST_P(EquipmentPrint, AFinishedRecordOfAssetRowsPrintsItsDetailsToAFile)
{
    const QString savedRpt = gstrDftPathRpt;
    gstrDftPathRpt = home.filePath(QStringLiteral("Report"));
    ASSERT_TRUE(testkit::InstallTemplates(gstrDftPathRpt));
    ASSERT_TRUE(QDir(gstrDftPathRpt).mkpath(QStringLiteral("设备")));
    ASSERT_TRUE(QFile::copy(QDir(gstrDftPathRpt).filePath(QStringLiteral("资料/客户资料.tab")),
                            QDir(gstrDftPathRpt).filePath(QStringLiteral("设备/资产单.tab"))));
    exec(QStringLiteral("CREATE TABLE T_EqDone (ID INTEGER NOT NULL PRIMARY KEY, Code VARCHAR(50), GroupID INTEGER DEFAULT 0, "
                        "BillMan VARCHAR(50), FlowID INTEGER DEFAULT 0, AuthStepNo VARCHAR(10), AuthStatus VARCHAR(50), "
                        "NextAuthMan VARCHAR(200))"));
    // One flow for each type, both with a single step and the same approver, so the approval side
    // does not differ between the two cases.
    exec(QStringLiteral("INSERT INTO OA_FlowList (ID, Name, DBID, UserListPerm, StepS) VALUES (1, '资产审批', 99151, 'Admin', 1), "
                        "(2, '资产审批', 99152, 'Admin', 1)"));
    exec(QStringLiteral("INSERT INTO OA_FlowStep (ID, ObjID, StepNo, Name, AuthManList) VALUES (1, 1, 1, '终审', 'Admin'), "
                        "(2, 2, 1, '终审', 'Admin')"));
    // Both records stand at the only step of their flow with the final status, so what the form
    // offers depends on the type and its detail kind.
    exec(QStringLiteral("INSERT INTO T_EqDone (ID, Code, BillMan, FlowID, AuthStepNo, AuthStatus) VALUES "
                        "(1, 'F1', 'Admin', 1, '1', '办理审结'), (2, 'F2', 'Admin', 2, '1', '办理审结')"));
    const struct {
        int type, kind, id;
        const char *sub;
        bool printable;
    } cases[] = {{99151, 6094, 1, "Equip_FS", true}, {99152, 5102, 2, "Equip_ZCIO", false}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.kind);
        defineType(c.type, QStringLiteral("T_EqDone"), {}, {QStringLiteral("Code:0")},
                   QStringLiteral("TableSub, GridTypeC, ParentPath, RptFileName, NeedAuth"),
                   QStringLiteral("'%1', %2, '设备', '资产单', 1").arg(QLatin1String(c.sub)).arg(c.kind));
        auto d = open(3, c.type, QStringLiteral("T_EqDone"), c.id);
        EXPECT_EQ(d->lblStepNo->text(), QStringLiteral("审批状态提示："));
        EXPECT_EQ(d->tbrProp->isEnabled(), c.printable);
        EXPECT_EQ(d->PropButton(QStringLiteral("Print"))->isVisible(), c.printable);
        // The printing part needs the enabled toolbar, so it runs once, for kind 6094.
        if (!c.printable)
            continue;
        // The toolbar is enabled for printing alone: rows of a finished record may be neither
        // added through Sel nor deleted.
        EXPECT_FALSE(d->PropButton(QStringLiteral("Sel"))->isEnabled());
        EXPECT_FALSE(d->PropButton(QStringLiteral("Delete"))->isEnabled());

        // Added after the record was opened, so the grid is given a matching row by hand. Its
        // AuthStatus is not set, and the print is not refused for that.
        exec(QStringLiteral("INSERT INTO Equip_FS (ID, PID, ObjID, AmountEx, Price, DepartMent) VALUES (21, 1, 0, 2, 50, '甲')"));
        FlexGrid &g = *d->grdPage;
        g.SetRows(g.FixedRows() + 1);
        const int first = g.FixedRows();
        g.SetTextMatrix(first, g.ColIndex(u"ID"), QStringLiteral("21"));
        g.SetTextMatrix(first, g.ColIndex(u"ObjID"), QStringLiteral("0"));
        g.SetTextMatrix(first, g.ColIndex(u"DepartMent"), QStringLiteral("甲"));
        g.Select(first, 0, first, g.Cols() - 1);

        // No file chosen: the batch stays, nothing is exported.
        const QString xlsx = home.filePath(QStringLiteral("资产单.xlsx"));
        dialogs.answerMessage(ui::vbOK);
        // An empty name stands for a cancelled file choice.
        dialogs.answerFile(QString());
        d->PrintDetails(2);
        // The batch is made before the file is asked for, so cancelling there does not take it
        // back.
        EXPECT_EQ(count(QStringLiteral("Equip_LSM")), 1);
        EXPECT_FALSE(QFile::exists(xlsx));

        dialogs.answerMessage(ui::vbOK);
        // The chosen name ends in .xls, but the export is expected as 资产单.xlsx: the extension
        // follows the format written.
        dialogs.answerFile(home.filePath(QStringLiteral("资产单.xls")));
        dialogs.answerMessage(ui::vbNo); // do not open the exported file
        // Unlike the toolbar test, nothing here rejects the preview; PrintDetails has to return
        // without that.
        testkit::WhenModal<frmPreview>([](frmPreview *p) {
            if (!p->Loaded())
                p->Form_Load();
        });
        d->PrintDetails(2);
        EXPECT_TRUE(QFile::exists(xlsx)) << dialogs.messages().join(u'\n').toStdString();
        EXPECT_EQ(count(QStringLiteral("Equip_LSM")), 1); // the same batch printed again
        // The first call marked the row with 1 although no file was written, which is why the
        // second call adds no batch.
        EXPECT_EQ(value(QStringLiteral("SELECT CWCode FROM Equip_FS WHERE ID = 21")).toString(), QStringLiteral("1"));
    }
    // Reached after both cases, so each of them runs with the temporary report folder.
    gstrDftPathRpt = savedRpt;
}

// TEST_P bodies run only for the parameters supplied to the suite; without this line none of the
// tests above would run on an engine.
INSTANTIATE_ENGINES(EquipmentPrint);

} // namespace
