// Voucher, room and header-goods entry in the bill window on both engines: voucher lines stored
// and reopened with their choosers, the room-line rules (one case table), and the header's goods
// code field with its pop-up list and bill of materials.

#include "bills/window/bill_window_fixture.h"

#include "bills/window/line_grid_edit.h"
#include "bills/lines/voucher_lines.h"
#include "bills/model/cls_hotel.h"
#include "bills/model/cls_mtl.h"
#include "fields/field_clicks.h"
#include "grid/pop_bill_code.h"
#include "platform/sys/runtime.h"
#include "testkit/when_modal.h"

#include <vector>

class VoucherRoomLinesTest : public BillWindowTest
{
protected:
    // The row's cells under `keys`, joined by "|".
    static QString cells(const FlexGrid &g, int row, const QStringList &keys)
    {
        QStringList out;
        for (const QString &key : keys)
            out << g.TextMatrix(row, g.ColIndex(key));
        return out.join(QLatin1Char('|'));
    }

    // The dictionary a chooser asked for, and in which form.
    static QString requested(const mdlControl::DictionaryRequest &request)
    {
        return request.selector + QLatin1Char('|') + request.detailTable + QLatin1Char('|')
               + (request.asTree ? QStringLiteral("tree") : QStringLiteral("list"));
    }

    // A grid of one fixed row and `rows` data rows with the given column keys after column 0.
    static void shape(FlexGrid &grid, const QStringList &keys, int rows = 1)
    {
        grid.SetCols(keys.size() + 1);
        grid.SetFixedRows(1);
        grid.SetRows(1 + rows);
        for (int i = 0; i < keys.size(); ++i)
            grid.SetColKey(i + 1, keys[i]);
    }
};

INSTANTIATE_ENGINES(VoucherRoomLinesTest);

// ---- voucher lines ----

// Typed voucher lines are stored under their own columns and come back when the voucher opens
// again; an amount on one side empties the other, an empty entry does not. Saving the reopened
// voucher keeps its lines.
TEST_P(VoucherRoomLinesTest, VoucherLinesAreStoredAndReopened)
{
    dlgOrder *w = open(5101, 1100);
    FlexGrid &g = *w->grdPage;
    const QStringList keys{QStringLiteral("CertMemo"), QStringLiteral("SubCode"), QStringLiteral("SubName"),
                           QStringLiteral("DebitMoney"), QStringLiteral("CreditMoney")};
    for (const QString &key : keys)
        ASSERT_GT(g.ColIndex(key), 0) << key.toStdString();
    const int first = g.FixedRows(), debit = g.ColIndex(u"DebitMoney"), credit = g.ColIndex(u"CreditMoney");
    const auto type = [&](int row, const QStringList &texts) {
        for (int i = 0; i < texts.size(); ++i)
            if (!texts[i].isNull())
                w->TypeCell(row, g.ColIndex(keys[i]), texts[i]);
    };
    type(first, {QStringLiteral("收到货款"), QStringLiteral("1002"), QStringLiteral("银行存款"), QStringLiteral("100"), QString()});
    type(first + 1, {QStringLiteral("收到货款"), QStringLiteral("1122"), QStringLiteral("应收账款"), QStringLiteral("30"), QString()});
    w->TypeCell(first + 1, credit, QStringLiteral("100"));
    EXPECT_EQ(g.TextMatrix(first + 1, debit), QString()); // a line is either debit or credit
    w->TypeCell(first + 1, debit, QString());
    EXPECT_EQ(g.TextMatrix(first + 1, credit), QStringLiteral("100"));
    EXPECT_TRUE(w->Changed());
    const FlexGrid &sum = *w->grdSum;
    EXPECT_EQ(vb::Val(sum.TextMatrix(0, sum.ColIndex(u"DebitMoney"))), 100);
    EXPECT_EQ(vb::Val(sum.TextMatrix(0, sum.ColIndex(u"CreditMoney"))), 100);

    w->ButtonClick(QStringLiteral("Save"));
    ASSERT_FALSE(messages().isEmpty());
    EXPECT_EQ(messages().last(), QStringLiteral("已经成功保存到数据库中!"));
    const QString bill = w->Order()->Code;
    const QString stored = QStringLiteral(
        "SELECT CertMemo, SubCode, SubName, DebitMoney, CreditMoney FROM CW_CertDetail WHERE BillCode = ? ORDER BY ID");
    const QStringList expected{QStringLiteral("收到货款|1002|银行存款|100.0000|0.0000"),
                               QStringLiteral("收到货款|1122|应收账款|0.0000|100.0000")};
    EXPECT_EQ(rows(db(), stored, {bill}), expected);

    auto order = std::make_unique<clsOrder>();
    order->Code = bill;
    order->SetOrderType(5101);
    dlgOrder *again = open(5101, 1100, order.get());
    FlexGrid &h = *again->grdPage;
    ASSERT_EQ(h.Rows(), h.FixedRows() + 2);
    EXPECT_EQ(cells(h, h.FixedRows(), keys.mid(0, 3)), QStringLiteral("收到货款|1002|银行存款"));
    EXPECT_EQ(cells(h, h.FixedRows() + 1, keys.mid(0, 3)), QStringLiteral("收到货款|1122|应收账款"));
    EXPECT_EQ(vb::Val(h.TextMatrix(h.FixedRows(), debit)), 100);
    EXPECT_EQ(vb::Val(h.TextMatrix(h.FixedRows() + 1, credit)), 100);
    EXPECT_FALSE(again->Changed());
    // A picture of the window for a look at its layout: VIREL_SCREENSHOT_DIR=… under xvfb-run.
    if (const QString dir = qEnvironmentVariable("VIREL_SCREENSHOT_DIR"); !dir.isEmpty()) {
        QApplication::processEvents();
        again->grab().save(dir + QStringLiteral("/voucher_lines.png"));
    }
    again->TypeCell(h.FixedRows(), h.ColIndex(u"CertMemo"), QStringLiteral("收到货款（补）"));
    again->ButtonClick(QStringLiteral("Save"));
    EXPECT_EQ(messages().last(), QStringLiteral("保存或修改单据成功！"));
    EXPECT_EQ(rows(db(), stored, {bill}),
              (QStringList{QStringLiteral("收到货款（补）|1002|银行存款|100.0000|0.0000"), expected[1]}));
}

// The account cells' button opens the chart of accounts as a tree and the memo cell's button the
// memo dictionary; the choice fills the row, a cancelled chooser leaves it.
TEST_P(VoucherRoomLinesTest, VoucherChoosersFillTheirCells)
{
    struct Restore {
        decltype(mdlControl::Pickers().ShowTypeSet) saved = mdlControl::Pickers().ShowTypeSet;
        ~Restore() { mdlControl::Pickers().ShowTypeSet = saved; }
    } restore;
    std::vector<mdlControl::DictionaryRequest> asked;
    mdlControl::DictionaryChoice answer;
    mdlControl::Pickers().ShowTypeSet = [&](const mdlControl::DictionaryRequest &request) {
        asked.push_back(request);
        return answer;
    };
    dlgOrder *w = open(5101, 1100);
    FlexGrid &g = *w->grdPage;
    const int row = g.FixedRows();
    w->TypeCell(row, g.ColIndex(u"CertMemo"), QStringLiteral("收到货款"));
    ASSERT_LT(row, g.Rows());
    const QStringList account{QStringLiteral("SubCode"), QStringLiteral("SubName")};

    answer.accepted = answer.shownAsTree = answer.hasNode = true;
    answer.nodeText = QStringLiteral("1002|银行存款");
    emit g.CellButtonClick(row, g.ColIndex(u"SubName"));
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(requested(asked[0]), QStringLiteral("191K|CW_SubjectNew|tree"));
    EXPECT_EQ(cells(g, row, account), QStringLiteral("1002|银行存款"));
    EXPECT_TRUE(w->Changed());

    // A node showing its name alone names the account by its record.
    answer.nodeText = QStringLiteral("应交增值税");
    answer.nodeID = 15;
    emit g.CellButtonClick(row, g.ColIndex(u"SubCode"));
    EXPECT_EQ(cells(g, row, account), QStringLiteral("222101|应交增值税"));

    answer.accepted = false;
    answer.nodeText = QStringLiteral("1001|库存现金");
    emit g.CellButtonClick(row, g.ColIndex(u"SubCode"));
    EXPECT_EQ(cells(g, row, account), QStringLiteral("222101|应交增值税"));

    answer = {};
    answer.accepted = true;
    answer.name = QStringLiteral("提取现金");
    emit g.CellButtonClick(row, g.ColIndex(u"CertMemo"));
    ASSERT_EQ(asked.size(), 4u);
    EXPECT_EQ(requested(asked[3]), QStringLiteral("193K|Pub_TypeDetail|list"));
    EXPECT_EQ(g.TextMatrix(row, g.ColIndex(u"CertMemo")), QStringLiteral("提取现金"));
    // Amount cells have no chooser.
    emit g.CellButtonClick(row, g.ColIndex(u"DebitMoney"));
    EXPECT_EQ(asked.size(), 4u);
}

// The chart of accounts and the memo dictionary come with a new account set.
TEST_P(VoucherRoomLinesTest, NewAccountSetsHaveTheirAccountsAndMemos)
{
    const mdlLineEdit::VoucherAccount tax = mdlLineEdit::AccountOfNode(&db(), 15, QStringLiteral("应交增值税"));
    EXPECT_TRUE(tax.Found);
    EXPECT_EQ(tax.Code, QStringLiteral("222101"));
    EXPECT_FALSE(mdlLineEdit::AccountOfNode(&db(), 9999, QStringLiteral("不存在")).Found);
    EXPECT_EQ(rows(db(), QStringLiteral("SELECT Code, Name FROM CW_SubjectNew WHERE ParentID = 14")),
              QStringList{QStringLiteral("222101|应交增值税")});
    EXPECT_EQ(rows(db(), QStringLiteral("SELECT Name FROM Pub_TypeDetail WHERE ObjID = 193 ORDER BY OrderNo LIMIT 2")),
              (QStringList{QStringLiteral("销售商品"), QStringLiteral("采购商品")}));
}

// ---- room lines ----

TEST_P(VoucherRoomLinesTest, RoomCellsFollowTheirRules)
{
    using mdlLineEdit::EditResult;
    const QStringList keys{QStringLiteral("Code"), QStringLiteral("Agio"), QStringLiteral("HourJF"),
                           QStringLiteral("OriginPrice"), QStringLiteral("Price"), QStringLiteral("RateType")};
    for (const QString &key : keys)
        EXPECT_EQ(mdlLineEdit::RoomBeforeEdit(key.toUpper()), key != QLatin1String("Code")) << key.toStdString();
    EXPECT_FALSE(mdlLineEdit::RoomBeforeEdit(QStringLiteral("Remark")));

    struct Room
    {
        double agio, origin, price;
        int hourJF;
    };
    struct Case
    {
        const char *name;
        Room before;
        QString key;
        QString typed;
        EditResult result;
        Room after;
    };
    // The room's prices: 30 an hour, 200 a day.
    const std::vector<Case> cases{
        {"list price with no discount yet", {0, 0, 0, 0}, QStringLiteral("OriginPrice"), QStringLiteral("200"), EditResult::Applied, {1, 200, 200, 0}},
        {"a price gives the discount", {1, 200, 200, 0}, QStringLiteral("Price"), QStringLiteral("160"), EditResult::Applied, {0.8, 200, 160, 0}},
        {"a price without list price", {0.9, 0, 0, 0}, QStringLiteral("Price"), QStringLiteral("50"), EditResult::Applied, {0.9, 0, 50, 0}},
        {"a discount on the daily price", {1, 0, 0, 0}, QStringLiteral("Agio"), QStringLiteral("0.5"), EditResult::Applied, {0.5, 200, 100, 0}},
        {"discount 0 counts as 1", {0.5, 0, 0, 0}, QStringLiteral("agio"), QStringLiteral("0"), EditResult::Applied, {0, 200, 200, 0}},
        {"charged by the hour", {0.8, 200, 160, 0}, QStringLiteral("HourJF"), QStringLiteral("1"), EditResult::Applied, {0.8, 30, 24, 1}},
        {"back to the day", {0.8, 30, 24, 1}, QStringLiteral("HourJF"), QStringLiteral("2"), EditResult::Applied, {0.8, 200, 160, 0}},
        {"a charging mode that is no number", {0.8, 30, 24, 1}, QStringLiteral("HourJF"), QStringLiteral("按时"), EditResult::Unchanged, {0.8, 30, 24, 1}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        FlexGrid grid;
        shape(grid, keys);
        auto room = std::make_shared<clsHotel>();
        room->Code = QStringLiteral("A101");
        room->PriceHour = 30;
        room->PriceDay = 200;
        room->Agio = c.before.agio;
        room->OriginPrice = c.before.origin;
        room->Price = c.before.price;
        room->HourJF = c.before.hourJF;
        grid.SetRowObject<clsHotel>(1, room);
        EXPECT_EQ(mdlLineEdit::RoomValidateEdit(grid, 1, grid.ColIndex(c.key), c.typed), c.result);
        EXPECT_DOUBLE_EQ(room->Agio, c.after.agio);
        EXPECT_DOUBLE_EQ(room->OriginPrice, c.after.origin);
        EXPECT_DOUBLE_EQ(room->Price, c.after.price);
        EXPECT_EQ(room->HourJF, c.after.hourJF);
        if (c.result == EditResult::Applied) {
            // The row shows the room again.
            EXPECT_EQ(grid.TextMatrix(1, grid.ColIndex(u"Price")), vb::NumText(c.after.price));
            // The discount column shows the factor the price rule uses: 1 for a rate of 0.
            EXPECT_EQ(grid.TextMatrix(1, grid.ColIndex(u"Agio")), vb::NumText(c.after.agio == 0 ? 1 : c.after.agio));
            EXPECT_EQ(grid.TextMatrix(1, grid.ColIndex(u"Code")), QStringLiteral("A101"));
        }
    }

    // The rate type is the value behind the item chosen from the cell's list.
    FlexGrid grid;
    shape(grid, {QStringLiteral("RateType")});
    grid.SetColComboList(1, QStringLiteral("#1;标准价|#2;会员价"));
    auto room = std::make_shared<clsHotel>();
    grid.SetRowObject<clsHotel>(1, room);
    EXPECT_EQ(mdlLineEdit::RoomValidateEdit(grid, 1, 1, QStringLiteral("会员价")), EditResult::Applied);
    EXPECT_EQ(room->RateType, 2);
    // A row without its room takes the entry as text only.
    FlexGrid bare;
    shape(bare, {QStringLiteral("Price")});
    EXPECT_EQ(mdlLineEdit::RoomValidateEdit(bare, 1, 1, QStringLiteral("80")), EditResult::Unchanged);
}

// ---- the header's goods ----

// Enter in the header's goods code field: a known code fills the goods fields, a part of a name
// goes through the pop-up list, an unknown code fills nothing, and a goods with a bill of
// materials puts its components on the lines.
TEST_P(VoucherRoomLinesTest, HeaderGoodsCodeFillsTheHeaderGoods)
{
    glngAllowZeroKC = 1;
    ASSERT_TRUE(gDbSys->Execute(QStringLiteral(
        "INSERT INTO OrderField (ID, ObjID, GridType, OrderType, Code, Title, Field, Style, Row, Col, RowCount, "
        "ColCount, HasButton, DataType, DataFormat, IsLocked, \"NotNull\", CmbStyle, Name) VALUES "
        "(904192, 41, 0, 41, 'CLCode', '商品编号', 'CLCode', 0, 5, 2, 1, 1, 0, 0, 0, 0, 0, 0, '商品编号'), "
        "(904193, 41, 0, 41, 'CLName', '商品名称', 'CLName', 0, 5, 4, 1, 1, 0, 0, 0, 0, 0, 0, '商品名称'), "
        "(904194, 41, 0, 41, 'Unit', '单位', 'Unit', 0, 6, 2, 1, 1, 0, 0, 0, 0, 0, 0, '单位')")))
        << gDbSys->LastError().toStdString();
    addGoods(23, QStringLiteral("P23"), {{QStringLiteral("Name"), QStringLiteral("ab果汁")}, {QStringLiteral("Unit"), QStringLiteral("瓶")}});
    exec(QStringLiteral("INSERT INTO SC_BOM (ID, ParentCode, Code, Amount, OrderNo) VALUES "
                        "(1, 'G05', 'G01', 2, 1), (2, 'G05', 'G02', 3, 2)"));
    dlgOrder *w = open(41, 1084);
    fillHeader(*w);
    ControlItem *code = field(*w, QStringLiteral("CLCode"));
    ControlItem *name = field(*w, QStringLiteral("CLName"));
    ASSERT_NE(code, nullptr);
    ASSERT_NE(name, nullptr);
    FlexGrid &g = *w->grdPage;

    code->SetText(QStringLiteral("G03"));
    pressEnter(*code);
    EXPECT_EQ(name->Text(), QStringLiteral("商品G03"));
    EXPECT_EQ(field(*w, QStringLiteral("Unit"))->Text(), QStringLiteral("个"));
    EXPECT_TRUE(w->Changed());
    const int linesBefore = g.Rows();

    testkit::WhenModal<popBillCode>([](popBillCode *p) {
        const int c = p->grdPage->ColIndex(u"Code");
        for (int r = p->grdPage->FixedRows(); r < p->grdPage->Rows(); ++r)
            if (p->grdPage->TextMatrix(r, c) == QLatin1String("P23"))
                p->grdPage->SetRow(r);
        p->Form_KeyPress(13);
    });
    code->SetText(QStringLiteral("ab"));
    pressEnter(*code);
    EXPECT_EQ(code->Text(), QStringLiteral("P23"));
    EXPECT_EQ(name->Text(), QStringLiteral("ab果汁"));
    EXPECT_EQ(field(*w, QStringLiteral("Unit"))->Text(), QStringLiteral("瓶"));
    EXPECT_EQ(g.Rows(), linesBefore); // no bill of materials: the lines stay

    code->SetText(QStringLiteral("无此商品"));
    pressEnter(*code);
    EXPECT_EQ(name->Text(), QStringLiteral("ab果汁"));

    code->SetText(QStringLiteral("G05"));
    pressEnter(*code);
    EXPECT_EQ(name->Text(), QStringLiteral("商品G05"));
    ASSERT_EQ(g.Rows(), g.FixedRows() + 2);
    QStringList lines;
    for (int r = g.FixedRows(); r < g.Rows(); ++r) {
        const auto line = g.RowObject<clsMtl>(r);
        ASSERT_NE(line, nullptr);
        lines << line->Code + QLatin1Char('x') + vb::NumText(line->Amount());
    }
    EXPECT_EQ(lines, (QStringList{QStringLiteral("G01x2"), QStringLiteral("G02x3")}));
}
