// Bills made from source bills and from scanned codes in the bill window, offscreen on both
// engines: a purchase receipt takes two purchase orders through "相关订单" and saving carries the
// executed quantities back; the partner checks before the picker opens; repeated references,
// temporary line IDs and the open amounts of fee lines; barcodes, scale barcodes, code lists
// and batch numbers in the scan box.

#include "bills/window/bill_window_fixture.h"

#include "bills/linegrid/keyed_line_grid.h"
#include "bills/model/bill_document.h"

#include "bills/model/cls_fee.h"
#include "bills/window/dlg_rel_order.h"
#include "core/globals.h"
#include "platform/sys/runtime.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/test_script.h"
#include "testkit/when_modal.h"

#include <QFile>

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QKeyEvent>
#include <QToolBar>

// Each test opens real bill windows, drives them through Sources() and compares what ends up in
// the grid, the database and the recorded messages. The fixture pins the globals that steer
// scanning before a test and puts them back after it, so a test that needs another mode sets it
// before opening its window. Its helpers seed purchase orders, open a receipt with partner and
// warehouse filled in, build the bill lists a picker would hand over, and flatten the grid into
// strings so that whole bills compare in one line. Messages and shown dialogs pile up within a
// test, which is why later checks look at the last entry or at a count taken beforehand.
class BillSourcesWindowTest : public BillWindowTest
{
protected:
    void SetUp() override
    {
        BillWindowTest::SetUp();
        // A skip or fatal failure in the base SetUp only leaves that function, so control still
        // arrives here. Without this check the rest would run on a fixture that was never
        // finished.
        if (IsSkipped() || HasFatalFailure())
            return;
        // These are process-wide globals: a value left changed would reach whatever test runs
        // next.
        savedAnti = glngAnitCodeMode;
        savedPattern = gstrBarCodeMode;
        savedYY = glngYYCheck;
        glngAnitCodeMode = 0;
        glngYYCheck = 0;
        // Thirteen places, one per digit of a scale barcode: two F, five W for the goods code,
        // five N for the quantity and one C.
        gstrBarCodeMode = QStringLiteral("FFWWWWWNNNNNC");
    }

    void TearDown() override
    {
        glngAnitCodeMode = savedAnti;
        gstrBarCodeMode = savedPattern;
        glngYYCheck = savedYY;
        BillWindowTest::TearDown();
    }

    // A purchase order of `vender` whose lines are (goods, ordered, executed).
    void addOrder(int id, const QString &code, const QString &vender, const std::vector<std::tuple<QString, double, double>> &lines,
                  const QString &date = QStringLiteral("2026-03-01"))
    {
        // FlagF = 0 keeps the order on offer in the picker; a test that wants it hidden sets the
        // flag to 1 afterwards. OrderType 1 is the source type the bill lines later show as
        // RelOrderType.
        exec(QStringLiteral("INSERT INTO JXC_Order (ID, Code, OrderType, Vender, CustomerCode, FlagF, FlagE, CheckFlag, BillDate, "
                            "BillMan, OrderCaption) VALUES (?, ?, 1, ?, 'V001', 0, 0, 1, ?, 'Admin', '采购订单')"),
             {id, code, vender, date});
        int n = 0;
        for (const auto &[goods, amount, executed] : lines) {
            ++n;
            exec(QStringLiteral("INSERT INTO JXC_OrderCJB (ID, BillCode, OrderNo, CLCode, CLName, Unit, Amount, AmountExec, "
                                "OriginPrice, CJPrice, Price, Agio) VALUES (?, ?, ?, ?, ?, '个', ?, ?, 8, 8, 8, 1)"),
                 {id * 10 + n, code, n, goods, QStringLiteral("商品") + goods, amount, executed});
        }
    }

    // The partner goes both into the control and into the bill object, so a check finds it in
    // either place. An empty `vender` gives a receipt without a partner.
    dlgOrder *receipt(const QString &vender)
    {
        dlgOrder *w = open(31, 1083);
        ControlItem *v = field(*w, QStringLiteral("Vender"));
        if (v)
            v->SetText(vender);
        if (w->Order())
            w->Order()->Vender = vender;
        ControlItem *ck = field(*w, QStringLiteral("InCK"));
        if (ck && ck->cmbBox) {
            // The focus handler runs before the warehouse is looked up in the combo box. findText
            // returns -1 for an entry that is not in the list, and setting index -1 would leave
            // the receipt without a warehouse.
            mdlControl::CtrlItems_GotFocus(*w->CtrlItems(), *ck, 0);
            ck->cmbBox->setCurrentIndex(ck->cmbBox->findText(QStringLiteral("总仓")));
        }
        return w;
    }

    // Null when the toolbar has no action of that object name, so a test should assert on it
    // before use.
    static QAction *relButton(dlgOrder &w) { return w.Sources().tbrRelOper->findChild<QAction *>(QStringLiteral("relorder")); }

    // The lines of the window as "goods|amount|source|source type|ID".
    static QStringList lines(dlgOrder &w)
    {
        QStringList out;
        // Rows that carry no goods object are passed over, so the result holds goods lines only
        // and its size can differ from the grid's row count.
        for (int r = w.grdPage->FixedRows(); r < w.grdPage->Rows(); ++r)
            if (auto m = w.grdPage->RowObject<clsMtl>(r))
                out << QStringLiteral("%1|%2|%3|%4|%5").arg(m->Code).arg(m->Amount()).arg(m->RelBillCode).arg(m->RelOrderType).arg(m->ID);
        return out;
    }

    // A picker's bill list of (code, bill type) rows, all selected.
    static void billList(FlexGrid &list, const std::vector<std::pair<const char *, int>> &bills)
    {
        // Columns and rows must exist before keys and texts are set. Row 0 is the header and
        // column 0 stays empty, so bill i sits in row 1 + i.
        list.SetCols(3);
        list.SetFixedRows(1);
        list.SetRows(1 + int(bills.size()));
        list.SetColKey(1, QStringLiteral("Code"));
        list.SetColKey(2, QStringLiteral("OrderType"));
        // List box mode lets separate rows be selected together; it is set before the loop marks
        // them.
        list.SetSelectionMode(flex::SelectionListBox);
        for (int i = 0; i < int(bills.size()); ++i) {
            list.SetTextMatrix(1 + i, 1, QString::fromLatin1(bills[std::size_t(i)].first));
            list.SetTextMatrix(1 + i, 2, QString::number(bills[std::size_t(i)].second));
            list.SetIsSelected(1 + i, true);
        }
    }

    // Scans `text` into the window's scan box and presses Enter.
    static void scan(dlgOrder &w, const QString &text)
    {
        // Calls the insert routine directly instead of sending a key, so it also works while the
        // scan box is hidden. The key path has its own test further down.
        w.Sources().txtBarCode->setText(text);
        w.Sources().InsertMtlByCode();
    }

    int savedAnti = 0, savedYY = 0;
    QString savedPattern;
};

INSTANTIATE_ENGINES(BillSourcesWindowTest);

TEST_P(BillSourcesWindowTest, ReceiptTakesTwoPurchaseOrdersAndSavingRaisesTheirExecutedQuantities)
{
    const QString v = QStringLiteral("供应商甲");
    // PO-A is dated years before the others and must still be listed, so the picker may not drop
    // old orders by default. G02 is fully executed (5 of 5) and should bring no line.
    addOrder(1, QStringLiteral("PO-A"), v, {{"G01", 10, 0}, {"G02", 5, 5}}, QStringLiteral("2019-05-01"));
    addOrder(2, QStringLiteral("PO-B"), v, {{"G03", 4, 0}});
    addOrder(3, QStringLiteral("PO-C"), v, {{"G04", 2, 0}});
    addOrder(4, QStringLiteral("PO-X"), QStringLiteral("别家"), {{"G05", 1, 0}});
    // An order fully referenced already is not offered again.
    addOrder(5, QStringLiteral("PO-D"), v, {{"G06", 1, 1}});
    exec(QStringLiteral("UPDATE JXC_Order SET FlagF = 1 WHERE Code = 'PO-D'"));
    // G02 of PO-A came in on an earlier receipt.
    exec(QStringLiteral("INSERT INTO JXC_IOCK (ID, Code, OrderType, Vender, BillDate, InCK) "
                        "VALUES (1, 'R-0', 31, '供应商甲', '2026-03-01', '总仓')"));
    // Backs the executed 5 of G02 with a real receipt line, so the figure stays 5 after saving
    // whether it is kept or summed up anew from the receipts.
    exec(QStringLiteral("INSERT INTO JXC_IOCKCJB (ID, BillCode, CLCode, Amount, IOType, CKName, RelBillCode, RelOrderType) "
                        "VALUES (1, 'R-0', 'G02', 5, 1, '总仓', 'PO-A', 1)"));
    dlgOrder *w = receipt(v);
    ASSERT_NE(relButton(*w), nullptr);
    EXPECT_TRUE(relButton(*w)->isVisible());
    EXPECT_EQ(relButton(*w)->text(), QStringLiteral("引用采购订单"));

    QStringList listed;
    // Armed before the trigger below, because a modal picker holds up trigger() until it closes.
    // The callback therefore has to close it, and what it reads is kept in `listed` for checking
    // afterwards.
    testkit::WhenModal<dlgRelOrder>([&](dlgRelOrder *picker) {
        EXPECT_EQ(picker->windowTitle(), QStringLiteral("相关订单"));
        FlexGrid &g = *picker->grdPage;
        const int code = g.ColIndex(u"Code");
        for (int r = g.FixedRows(); r < g.Rows(); ++r)
            listed << g.TextMatrix(r, code);
        // The two bills selected and "确定".
        g.SetRow(g.FixedRows());
        // A picture of the picker for a look at its layout: VIREL_SCREENSHOT_DIR=… under xvfb-run.
        if (const QString dir = qEnvironmentVariable("VIREL_SCREENSHOT_DIR"); !dir.isEmpty())
            picker->grab().save(dir + QStringLiteral("/rel_order.png"));
        // The first two rows are PO-A and PO-B; PO-C is listed but left alone, to show that only
        // selected bills are taken.
        g.SetIsSelected(g.FixedRows(), true);
        g.SetIsSelected(g.FixedRows() + 1, true);
        picker->ButtonClick(QStringLiteral("Insert"));
        picker->ButtonClick(QStringLiteral("Close"));
    });
    relButton(*w)->trigger();
    EXPECT_EQ(listed, (QStringList{"PO-A", "PO-B", "PO-C"}));
    // G01 has 10 - 0 = 10 open and G03 has 4 - 0 = 4. G02 has 5 - 5 = 0 open and gets no line. The
    // negative IDs are temporary ones for unsaved lines.
    EXPECT_EQ(lines(*w), (QStringList{"G01|10|PO-A|1|-1", "G03|4|PO-B|1|-2"}));
    EXPECT_TRUE(messages().isEmpty()) << messages().join(QLatin1Char(';')).toStdString();

    if (const QString dir = qEnvironmentVariable("VIREL_SCREENSHOT_DIR"); !dir.isEmpty())
        w->grab().save(dir + QStringLiteral("/receipt_from_orders.png"));
    w->ButtonClick(QStringLiteral("Save"));
    // Stops the test here if saving said nothing, since last() on an empty list is not allowed.
    ASSERT_FALSE(messages().isEmpty());
    EXPECT_EQ(messages().last(), QStringLiteral("已经成功保存到数据库中!"));
    // Only the lines taken over move: G01 goes from 0 to 10 and G03 from 0 to 4. G02 keeps its 5,
    // and the orders not picked keep their old figures.
    EXPECT_EQ(rows(db(), QStringLiteral("SELECT BillCode, CLCode, AmountExec FROM JXC_OrderCJB ORDER BY ID")),
              (QStringList{"PO-A|G01|10.0000", "PO-A|G02|5.0000", "PO-B|G03|4.0000", "PO-C|G04|0.0000", "PO-X|G05|0.0000",
                           "PO-D|G06|1.0000"}));
    EXPECT_EQ(rows(db(), QStringLiteral("SELECT CLCode, Amount, RelBillCode, RelOrderType FROM JXC_IOCKCJB WHERE BillCode = ? "
                                        "ORDER BY CLCode"),
                   {w->Order()->Code}),
              (QStringList{"G01|10.0000|PO-A|1.0000", "G03|4.0000|PO-B|1.0000"}));
}

TEST_P(BillSourcesWindowTest, ThePartnerFieldsTheSourcesAreFilteredOnMustBeFilled)
{
    // No picker callback is armed for this click, so the partner check has to answer before any
    // dialog opens.
    dlgOrder *w = receipt(QString());
    relButton(*w)->trigger();
    ASSERT_EQ(messages(), QStringList{QStringLiteral("请选择供应商！")});
    // Besides the message, the focus must land on the field that has to be filled.
    EXPECT_EQ(w->focusWidget(), field(*w, QStringLiteral("Vender"))->mCtrl.data());

    dlgOrder *issue = open(41, 1084);
    relButton(*issue)->trigger();
    EXPECT_EQ(messages().last(), QStringLiteral("请选择客户！"));
    // Sales orders are listed without asking for the customer.
    bool opened = false;
    testkit::WhenModal<dlgRelOrder>([&](dlgRelOrder *picker) {
        opened = true;
        picker->close();
    });
    // Counting the messages first shows that this route adds none, although the customer is still
    // empty.
    const int before = int(messages().size());
    issue->Sources().tbrRelOper_ButtonMenuClick(QStringLiteral("relxsdd"));
    EXPECT_TRUE(opened);
    EXPECT_EQ(int(messages().size()), before);

    // A stocktake has no source bills, so the request ends in a message and not in a picker.
    dlgOrder *stocktake = open(56, 1090);
    int kind = 0;
    stocktake->Sources().ProcRelOrder(kind);
    EXPECT_EQ(messages().last(), QStringLiteral("该类型单据无相关单据信息"));
}

TEST_P(BillSourcesWindowTest, ABillIsTakenOnceAndNewLinesGetIdsBelowEveryStoredOne)
{
    addOrder(1, QStringLiteral("PO-A"), QStringLiteral("供应商甲"), {{"G01", 3, 0}, {"G02", 3, 1}, {"G03", 3, 0}});
    addOrder(2, QStringLiteral("PO-B"), QStringLiteral("供应商甲"), {{"G04", 1, 0}, {"G05", 1, 0}});
    // The smallest stored ID of the receipt lines is 12.
    exec(QStringLiteral("INSERT INTO JXC_IOCKCJB (ID, BillCode, CLCode, Amount) VALUES (12, 'OLD', 'G09', 1), (40, 'OLD', 'G09', 1)"));
    dlgOrder *w = receipt(QStringLiteral("供应商甲"));
    EXPECT_TRUE(w->Sources().InsertMtlByRelOrder(QStringLiteral("PO-A"), 1));
    // G02 has 3 - 1 = 2 open. The IDs start at -1 although the smallest stored ID is 12: counting
    // down from 12 would give 11, a positive number that could be mistaken for a stored line.
    EXPECT_EQ(lines(*w), (QStringList{"G01|3|PO-A|1|-1", "G02|2|PO-A|1|-2", "G03|3|PO-A|1|-3"}));

    // The same bill again is refused; a bill list of both takes the other one.
    FlexGrid list;
    billList(list, {{"PO-A", 1}, {"PO-B", 1}});
    // True although PO-A is refused: one refused bill does not stop the rest of the list.
    EXPECT_TRUE(w->Sources().InsertRelOrderInfo(list));
    EXPECT_EQ(messages(), QStringList{QStringLiteral("不能重复引用单据！")});
    // The temporary IDs go on from the unsaved lines already in the window (-3), so they stay
    // unique within the bill.
    EXPECT_EQ(lines(*w).mid(3), (QStringList{"G04|1|PO-B|1|-4", "G05|1|PO-B|1|-5"}));

    // One line of a referenced bill: refused while its goods is on the bill.
    EXPECT_FALSE(w->Sources().InsertMtlByRelOrder(QStringLiteral("PO-A"), 1, QStringLiteral("G01"), 11));
    // 11 is the ID addOrder gave the G01 line of PO-A. Asking for a single line is checked by
    // goods, hence a different message from the one for a whole bill.
    EXPECT_EQ(messages().last(), QStringLiteral("不能重复引用商品资料！"));
    EXPECT_EQ(lines(*w).size(), 5);
}

TEST_P(BillSourcesWindowTest, APaymentTakesTheOpenAmountOfAReceipt)
{
    exec(QStringLiteral("INSERT INTO JXC_IOCK (ID, Code, OrderType, Vender, BillDate, TotalPrice, YUSFK, YSFMoney, YTMoney, FlagF) "
                        "VALUES (1, 'R-1', 31, '供应商甲', '2026-03-01', 1000, 100, 300, 50, 0)"));
    dlgOrder *w = open(71, 1091);
    FlexGrid list;
    billList(list, {{"R-1", 31}});
    ASSERT_TRUE(w->Sources().InsertRelOrderInfo(list));
    FlexGrid &g = *w->grdPage;
    // Stays -1 if no row carries a fee, and the assertion below then stops the test before a bad
    // row is read.
    int row = -1;
    for (int r = g.FixedRows(); r < g.Rows(); ++r)
        if (mdlLineGrid::RowFee(g.Model(), r))
            row = r;
    ASSERT_GE(row, 0);
    const auto cell = [&](const char16_t *key) { return g.TextMatrix(row, g.ColIndex(QStringView(key))); };
    EXPECT_EQ(cell(u"RelBillCode"), QStringLiteral("R-1"));
    // Already settled is the prepaid 100 plus the paid 300, so 400.
    EXPECT_EQ(cell(u"YSFMoney"), QStringLiteral("400"));
    // Still open is 1000 - 400 - 50 = 550, the last 50 being YTMoney.
    EXPECT_EQ(cell(u"WSFMoney"), QStringLiteral("550"));
    // This column stays blank; the open 550 is not filled in as a proposal.
    EXPECT_EQ(cell(u"BCSFMoney"), QString());
    const auto fee = mdlLineGrid::RowFee(g.Model(), row);
    EXPECT_EQ(fee->YTMoney, 50);
    EXPECT_EQ(fee->RelOrderType, 31);
    // The same receipt again adds no second line.
    const int rowsBefore = g.Rows();
    w->Sources().InsertRelOrderInfo(list);
    EXPECT_EQ(messages().last(), QStringLiteral("不能重复引用单据！"));
    EXPECT_EQ(g.Rows(), rowsBefore);
}

TEST_P(BillSourcesWindowTest, ScannedCodesBecomeOrCountUpLines)
{
    exec(QStringLiteral("UPDATE Pub_CJB SET BarCode = '6901' WHERE Code = 'G01'"));
    exec(QStringLiteral("UPDATE Pub_CJB SET BarCode = '6902' WHERE Code = 'G02'"));
    exec(QStringLiteral("INSERT INTO Pub_CJB (ID, Code, Name, SalePrice, CostPrice) VALUES (20, '01234', '散装糖', 4, 4)"));
    dlgOrder *w = open(41, 1084);
    for (int i = 0; i < 3; ++i)
        scan(*w, QStringLiteral("6901"));
    // Repeated scans of one code raise the amount of its line instead of adding lines.
    EXPECT_EQ(lines(*w), QStringList{"G01|3||0|-1"});
    // With the comma as separator, "6902,5" reads as code 6902 with quantity 5. The setting still
    // holds for the list scanned next.
    w->Sources().cmbSep->setCurrentText(QStringLiteral("逗号"));
    scan(*w, QStringLiteral("6902,5"));
    EXPECT_EQ(lines(*w).last(), QStringLiteral("G02|5||0|-1"));
    // A list: one line per code; a piece whose quantity is no number is skipped and reported.
    scan(*w, QStringLiteral("6901\r\n6902,abc\r\n6902"));
    // 6901 without a quantity counts as one, 3 + 1 = 4. "6902,abc" adds nothing, and the plain
    // 6902 after it still makes 5 + 1 = 6, so a bad piece does not end the list.
    EXPECT_EQ(lines(*w), (QStringList{"G01|4||0|-1", "G02|6||0|-1"}));
    EXPECT_TRUE(w->Sources().ScanStatus().contains(QStringLiteral("6902,abc"))) << w->Sources().ScanStatus().toStdString();
    EXPECT_TRUE(w->Sources().txtBarCode->text().isEmpty());
    // A scale barcode: goods 01234 at positions 3 to 7, 12.5 units at 8 to 12.
    scan(*w, QStringLiteral("2101234012503"));
    // Laid over the pattern, 2101234012503 splits into 21, 01234, 01250 and 3. The quantity digits
    // 01250 carry two decimals, giving 12.50.
    EXPECT_EQ(lines(*w).last(), QStringLiteral("01234|12.5||0|-1"));
    // A code no goods carries is reported, not dropped silently.
    scan(*w, QStringLiteral("77777"));
    EXPECT_EQ(lines(*w).size(), 3);
    EXPECT_TRUE(w->Sources().ScanStatus().contains(QStringLiteral("77777")));
    // New goods go after the current line, and the window's bill is the grid's.
    exec(QStringLiteral("UPDATE Pub_CJB SET BarCode = '6903' WHERE Code = 'G03'"));
    FlexGrid &g = *w->grdPage;
    // Moves the current row back to the first line, so that an insert after it can be told from an
    // append at the end.
    g.SetRow(g.FixedRows());
    scan(*w, QStringLiteral("6903"));
    EXPECT_EQ(lines(*w), (QStringList{"G01|4||0|-1", "G03|1||0|-1", "G02|6||0|-1", "01234|12.5||0|-1"}));
    // The new line becomes the current one, so the next new goods would follow it.
    EXPECT_EQ(g.Row(), g.FixedRows() + 1);
    // A wrong count stops here, before the loop asks for lines by index. The loop compares the
    // objects themselves, so grid and document must share the same lines in the same order.
    ASSERT_EQ(w->Document().LineCount(), 4);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(w->Document().Line(i), g.RowObject<clsMtl>(g.FixedRows() + i)) << i;

    // A stocktake counts, beside the book stock of the warehouse the user has chosen.
    addStockBill(90, QStringLiteral("R-90"), 31, QString());
    // Puts 7 of G01 into the warehouse as book stock.
    addStockLine(90, QStringLiteral("R-90"), QStringLiteral("G01"), 1, 7);
    dlgOrder *stocktake = open(56, 1090);
    ASSERT_NE(field(*stocktake, QStringLiteral("InCK")), nullptr);
    field(*stocktake, QStringLiteral("InCK"))->SetText(QStringLiteral("总仓"));
    for (int i = 0; i < 3; ++i)
        scan(*stocktake, QStringLiteral("6901"));
    ASSERT_EQ(lines(*stocktake).size(), 1);
    const auto counted = stocktake->grdPage->RowObject<clsMtl>(stocktake->grdPage->FixedRows());
    // Three scans leave the count at 1, unlike the issue above, where the same three scans made 3.
    EXPECT_EQ(counted->PDAmount, 1);
    EXPECT_EQ(counted->QMAmount, 7);
    // A stocktake line's amount is counted minus book stock, 1 - 7 = -6, so a shortage is
    // negative.
    EXPECT_EQ(counted->Amount(), 1 - 7);
}

TEST_P(BillSourcesWindowTest, OnAFreshInstallTheScanBoxShowsOnceTheInputPanelIsTicked)
{
    exec(QStringLiteral("UPDATE Pub_CJB SET BarCode = '6901' WHERE Code = 'G01'"));
    dlgOrder *w = open(41, 1084);
    ASSERT_NE(w->Sources().chkShowFZInPut, nullptr);
    EXPECT_FALSE(w->Sources().chkShowFZInPut->isChecked());
    // isVisibleTo asks whether the box would show along with its window, so the answer does not
    // depend on the window itself being on screen.
    EXPECT_FALSE(w->Sources().txtBarCode->isVisibleTo(w));
    // "辅助输入" beside the line toolbar shows the scan box; a scanner ends each code with Enter.
    w->Sources().chkShowFZInPut->click();
    ASSERT_TRUE(w->Sources().txtBarCode->isVisibleTo(w));
    for (int i = 0; i < 2; ++i) {
        w->Sources().txtBarCode->setText(QStringLiteral("6901"));
        // A real key press, to cover the event handling that scan() goes round. sendEvent delivers
        // at once and does not take ownership, so the event can live on the stack.
        QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QCoreApplication::sendEvent(w->Sources().txtBarCode, &enter);
    }
    EXPECT_EQ(lines(*w), QStringList{"G01|2||0|-1"});
    // The next bill of the kind opens with the box shown (this one is left unsaved).
    dialogs.answerMessage(ui::vbNo);
    w->close();
    dlgOrder *again = open(41, 1084);
    // The tick outlives the window even though its bill was not saved.
    EXPECT_TRUE(again->Sources().chkShowFZInPut->isChecked());
    EXPECT_TRUE(again->Sources().txtBarCode->isVisibleTo(again));
}

TEST_P(BillSourcesWindowTest, ALocationThenABatchNumberAddsTheBatchsStockLineThere)
{
    // The stored line that links batch B2026001 to G03; the scan itself names no goods.
    exec(QStringLiteral("INSERT INTO JXC_IOCKCJB (ID, BillCode, CLCode, CLName, Amount, PiHao, IOType) "
                        "VALUES (5, 'R-1', 'G03', '商品G03', 7, 'B2026001', 1)"));
    glngAnitCodeMode = 2;
    dlgOrder *w = open(41, 1084);
    // A location adds no line of its own. It is remembered and ends up as PosCode on the line the
    // next batch number brings.
    scan(*w, QStringLiteral("A1-01-0203"));
    scan(*w, QStringLiteral("B2026001"));
    ASSERT_EQ(lines(*w).size(), 1);
    const auto line = w->grdPage->RowObject<clsMtl>(w->grdPage->FixedRows());
    EXPECT_EQ(line->Code, QStringLiteral("G03"));
    EXPECT_EQ(line->PosCode, QStringLiteral("A1-01-0203"));
    // The same batch again changes nothing and stays in the box.
    scan(*w, QStringLiteral("B2026001"));
    EXPECT_EQ(lines(*w).size(), 1);
    // The text left in the box marks the refusal; after the accepted list in the scan test the box
    // is empty.
    EXPECT_EQ(w->Sources().txtBarCode->text(), QStringLiteral("B2026001"));
}

TEST_P(BillSourcesWindowTest, AListOfUniqueBarcodesAddsOneLinePerNewCodeAndLogsTheRefusedOnes)
{
    const QString savedLog = gstrDftPathLog;
    // Sends the import log into the test's own home folder.
    gstrDftPathLog = home.path() + QStringLiteral("/Log");
    const auto codeList = [](FlexGrid &list, const QStringList &codes) {
        list.SetCols(2);
        list.SetFixedRows(1);
        list.SetRows(1 + int(codes.size()));
        list.SetColKey(1, QStringLiteral("BarCode"));
        list.SetSelectionMode(flex::SelectionListBox);
        for (int i = 0; i < int(codes.size()); ++i) {
            list.SetTextMatrix(1 + i, 1, codes[i]);
            list.SetIsSelected(1 + i, true);
        }
    };
    // Filters the recorded dialogs down to files handed to the system to open; the prompt holds
    // the path, which the test then reads.
    const auto shellOpened = [&] {
        QStringList out;
        for (const ui::ShownDialog &d : dialogs.shown())
            if (d.kind == ui::DialogKind::Shell)
                out << d.prompt;
        return out;
    };
    const auto barCodes = [](dlgOrder &w) {
        QStringList out;
        for (int r = w.grdPage->FixedRows(); r < w.grdPage->Rows(); ++r)
            if (auto m = w.grdPage->RowObject<clsMtl>(r))
                out << m->Code + QLatin1Char('|') + vb::NumText(m->Amount()) + QLatin1Char('|') + m->BarCode;
        return out;
    };
    // A code on a voided receipt was never received.
    exec(QStringLiteral("INSERT INTO JXC_IOCKCJB (ID, BillCode, CLCode, Amount, IOType, BarCode, EditFlag) "
                        "VALUES (3, 'VOID', 'G01', 1, 1, 'c3', -1)"));
    dlgOrder *w = receipt(QStringLiteral("供应商甲"));
    FlexGrid list;
    codeList(list, {QStringLiteral("c1"), QStringLiteral("c2"), QStringLiteral("c3")});
    // New codes on a receipt do not say which goods they belong to, so the import refuses to start
    // until one is entered.
    EXPECT_FALSE(w->Sources().GridImpMtlByBarCode(list));
    EXPECT_EQ(messages(), QStringList{QStringLiteral("请先选择商品，再扫描条码！")});
    EXPECT_TRUE(barCodes(*w).isEmpty());

    w->Sources().txtCLCode->setText(QStringLiteral("G01"));
    w->Sources().txtAmount->setText(QStringLiteral("1"));
    EXPECT_TRUE(w->Sources().GridImpMtlByBarCode(list));
    EXPECT_EQ(messages().last(), QStringLiteral("成功导入3条记录!"));
    // Each unique code keeps a line of its own with amount 1, even for the same goods. c3 is
    // accepted because its only stored line is voided.
    EXPECT_EQ(barCodes(*w), (QStringList{"G01|1|c1", "G01|1|c2", "G01|1|c3"}));
    EXPECT_TRUE(shellOpened().isEmpty());

    // The same list again: nothing added, each code logged, the log opened.
    EXPECT_TRUE(w->Sources().GridImpMtlByBarCode(list));
    EXPECT_EQ(messages().last(), QStringLiteral("成功导入0条记录!"));
    EXPECT_EQ(barCodes(*w).size(), 3);
    // One log is opened for the whole import, not one per refused code.
    ASSERT_EQ(shellOpened().size(), 1);
    QFile log(shellOpened().first());
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    EXPECT_TRUE(QString::fromUtf8(log.readAll()).contains(QStringLiteral("已经扫描过该条码[c1]，请勿重复扫描！")));

    // An issue takes only codes in stock.
    dlgOrder *issue = open(41, 1084);
    FlexGrid out;
    // c7 is on no stored line, so the issue has nothing in stock to take out.
    codeList(out, {QStringLiteral("c7")});
    EXPECT_TRUE(issue->Sources().GridImpMtlByBarCode(out));
    EXPECT_EQ(messages().last(), QStringLiteral("成功导入0条记录!"));
    // The record still holds the receipt's log, so the issue's own is the second and last.
    ASSERT_EQ(shellOpened().size(), 2);
    QFile issueLog(shellOpened().last());
    ASSERT_TRUE(issueLog.open(QIODevice::ReadOnly));
    EXPECT_TRUE(QString::fromUtf8(issueLog.readAll()).contains(QStringLiteral("条码c7还未入库，请先做入库操作，再出库!")));
    gstrDftPathLog = savedLog;
}
