// Scanning into the record dialog's detail grid on both engines: goods by barcode or code, assets
// by barcode with counted quantities, and the automatic asset stocktake of a department.

#include "records/records_fixture.h"

#include "fields/control_item.h"
#include "platform/grid/flexgrid.h"
#include "platform/sys/runtime.h"
#include "platform/ui/dialogs.h"
#include "records/rules/asset_scan.h"

#include <QKeyEvent>
#include <QLineEdit>

namespace {

// Each case pairs the return value with the pieces collected. A malformed line ends the split with
// false but keeps what came before it: "B1\r\nB2,x\r\nB3" yields only B1 with amount 1, and B3 is
// not reached. Empty text counts as whole and yields no pieces.
TEST(RecordScanText, PiecesAreBarcodesWithOptionalCounts)
{
    struct Case {
        const char *text;
        bool whole;
        QStringList codes;
        // Parallel to `codes`, one amount per barcode. A piece without a count has the amount 1.
        QList<double> amounts;
    } const cases[] = {
        {"B1", true, {"B1"}, {1}},
        {"B1,3", true, {"B1"}, {3}},
        {"B1\r\nB2,2.5\r\n", true, {"B1", "B2"}, {1, 2.5}},
        {"B1,3,4", false, {}, {}},
        {"B1\r\nB2,x\r\nB3", false, {"B1"}, {1}},
        {"", true, {}, {}},
    };
    for (const Case &c : cases) {
        QVector<mdlRecords::AssetScanPiece> pieces;
        EXPECT_EQ(mdlRecords::SplitAssetScan(QString::fromUtf8(c.text), pieces), c.whole) << c.text;
        QStringList codes;
        QList<double> amounts;
        for (const auto &p : pieces) {
            codes << p.BarCode;
            amounts << p.Amount;
        }
        EXPECT_EQ(codes, c.codes) << c.text;
        EXPECT_EQ(amounts, c.amounts) << c.text;
    }
}

// Drives the dialog as a user would, through its barcode box, and judges the result by reading
// cells back from the detail grid.
class RecordScan : public RecordTest
{
protected:
    // Return is sent straight to the box. `sendEvent` delivers synchronously, so the scan has been
    // handled when this returns and the tests can check the grid at once. It also leaves ownership
    // with the caller, which is why the event may live on the stack.
    void scan(dlgInputEx &d, const QString &text)
    {
        d.txtBarCode->setText(text);
        QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QCoreApplication::sendEvent(d.txtBarCode, &enter);
    }
    // `Rows()` includes the fixed header rows, so they are subtracted to leave only detail lines.
    int dataRows(const dlgInputEx &d) const { return d.grdPage->Rows() - d.grdPage->FixedRows(); }
    // `dataRow` counts from 0 below the fixed rows. The column is found by its key, so the tests
    // do not depend on column order.
    QString cellOf(const dlgInputEx &d, int dataRow, const char *key) const
    {
        return d.grdPage->TextMatrix(d.grdPage->FixedRows() + dataRow, d.grdPage->ColIndex(QString::fromLatin1(key)));
    }
    // The asset stocktake (record type 5036) on T_PD with its lines in T_PDD; `withDepartment`
    // gives it the department field.
    void stocktakeType(bool withDepartment)
    {
        exec(QStringLiteral("CREATE TABLE T_PD (ID INTEGER NOT NULL PRIMARY KEY, Code VARCHAR(50), Name VARCHAR(50), "
                            "GroupID INTEGER DEFAULT 0, DepartMent VARCHAR(50))"));
        exec(QStringLiteral("CREATE TABLE T_PDD (ID INTEGER NOT NULL PRIMARY KEY, PID INTEGER, ObjID INTEGER, Code VARCHAR(50), "
                            "BarCode VARCHAR(50), Amount DOUBLE PRECISION, AmountEx DOUBLE PRECISION, AmountDiff DOUBLE PRECISION, "
                            "Amount1 DOUBLE PRECISION, Amount2 DOUBLE PRECISION, Price DOUBLE PRECISION, SumP DOUBLE PRECISION, "
                            "SumPrice DOUBLE PRECISION, SumP1 DOUBLE PRECISION, SumP2 DOUBLE PRECISION)"));
        // The kind number must match the GridTypeC value given to `defineType` below, and these
        // keys are the ones `cellOf` looks up.
        gridKind(99361, {"ID", "ObjID", "Code", "BarCode", "Amount", "AmountEx", "AmountDiff", "Amount1", "Amount2", "Price",
                         "SumP", "SumPrice", "SumP1", "SumP2"});
        QStringList fields{QStringLiteral("Name:0")};
        if (withDepartment)
            fields << QStringLiteral("DepartMent:0");
        // The last two arguments are a column list and its values, matched by position: T_PDD is
        // TableSub, TableSubView is empty, 99361 is GridTypeC and 6 is PropType.
        defineType(5036, QStringLiteral("T_PD"), {}, fields, QStringLiteral("TableSub, TableSubView, GridTypeC, PropType"),
                   QStringLiteral("'T_PDD', '', 99361, 6"));
        // The expected figures in the tests come from these rows: book amounts 3, 1 and 1 at
        // prices 10, 20 and 30. E1 and E2 share a department while E3 belongs to another, which
        // lets a department load be told apart from a load of everything.
        exec(QStringLiteral("INSERT INTO EquipMent (ID, Code, Name, BarCode, Amount, Price, UseDepartMent) VALUES "
                            "(1, 'E1', '车床', 'B1', 3, 10, '一车间'), (2, 'E2', '铣床', 'B2', 1, 20, '一车间'), "
                            "(3, 'E3', '刨床', 'B3', 1, 30, '二车间')"));
    }
};

// Goods add up when scanned again, unlike assets, whose count is replaced.
TEST_P(RecordScan, GoodsByBarcodeOrCode)
{
    exec(QStringLiteral("CREATE TABLE T_Gd (ID INTEGER NOT NULL PRIMARY KEY, Code VARCHAR(50), Name VARCHAR(50), GroupID INTEGER DEFAULT 0)"));
    exec(QStringLiteral("CREATE TABLE T_GdD (ID INTEGER NOT NULL PRIMARY KEY, PID INTEGER, CLCode VARCHAR(50), "
                        "BarCode VARCHAR(50), Amount DOUBLE PRECISION)"));
    gridKind(99401, {"ID", "CLCode", "CLName", "BarCode", "Amount"});
    defineType(99400, QStringLiteral("T_Gd"), {}, {QStringLiteral("Name:0")},
               QStringLiteral("TableSub, TableSubView, GridTypeC, PropType"), QStringLiteral("'T_GdD', '', 99401, 1"));
    exec(QStringLiteral("INSERT INTO Pub_CJB (ID, Code, Name, BarCode) VALUES (1, 'G01', '螺丝', '6901'), (2, 'G02', '螺母', '6902')"));
    auto d = open(2, 99400, QStringLiteral("T_Gd"));
    ASSERT_TRUE(d->txtBarCode->isVisible());

    scan(*d, QStringLiteral("6901"));
    scan(*d, QStringLiteral("6901"));
    // The second scan of 6901 finds the existing line and raises its amount from 1 to 2 instead of
    // adding a row.
    ASSERT_EQ(dataRows(*d), 1);
    EXPECT_EQ(cellOf(*d, 0, "CLCode"), QStringLiteral("G01"));
    EXPECT_EQ(vb::Val(cellOf(*d, 0, "Amount")), 2);
    EXPECT_TRUE(d->txtBarCode->text().isEmpty());

    // A goods code serves when no goods has the text as barcode.
    scan(*d, QStringLiteral("G02"));
    ASSERT_EQ(dataRows(*d), 2);
    EXPECT_EQ(vb::Val(cellOf(*d, 1, "Amount")), 1);

    // Unknown text stays in the box; an empty scan adds nothing.
    scan(*d, QStringLiteral("XYZ"));
    EXPECT_EQ(d->txtBarCode->text(), QStringLiteral("XYZ"));
    scan(*d, QString());
    EXPECT_EQ(dataRows(*d), 2);

    d->SetFieldText(QStringLiteral("Name"), QStringLiteral("领料"));
    ASSERT_TRUE(d->ProcSave(false));
    // Reads the stored line rather than the grid, so the summed amount must have reached T_GdD.
    EXPECT_EQ(value(QStringLiteral("SELECT Amount FROM T_GdD WHERE CLCode = 'G01'")).toDouble(), 2);
}

TEST_P(RecordScan, AssetsAreCountedByBarcode)
{
    stocktakeType(false);
    auto d = open(2, 5036, QStringLiteral("T_PD"));
    // Counted twice: the count is replaced, not added.
    scan(*d, QStringLiteral("B1"));
    scan(*d, QStringLiteral("B1"));
    ASSERT_EQ(dataRows(*d), 1);
    EXPECT_EQ(vb::Val(cellOf(*d, 0, "AmountEx")), 1);
    // The difference is counted minus book amount: 1 - 3 = -2. Amount2 holds the same shortage as
    // a positive 2.
    EXPECT_EQ(vb::Val(cellOf(*d, 0, "AmountDiff")), -2);
    EXPECT_EQ(vb::Val(cellOf(*d, 0, "Amount2")), 2);
    scan(*d, QStringLiteral("B1,3"));
    EXPECT_EQ(vb::Val(cellOf(*d, 0, "AmountEx")), 3);
    EXPECT_EQ(vb::Val(cellOf(*d, 0, "AmountDiff")), 0);

    // An unknown barcode adds nothing and empties the box.
    scan(*d, QStringLiteral("B9"));
    EXPECT_EQ(dataRows(*d), 1);
    EXPECT_TRUE(d->txtBarCode->text().isEmpty());
    // A count that is no number stops there: the pieces before it are counted, the text stays.
    const QString text = QStringLiteral("B2\r\nB3,x\r\nB1,5");
    // B2 becomes the second row, then "B3,x" ends the scan. "B1,5" is never applied, so row 0
    // keeps its count of 3.
    scan(*d, text);
    EXPECT_EQ(dataRows(*d), 2);
    EXPECT_EQ(vb::Val(cellOf(*d, 0, "AmountEx")), 3);
    EXPECT_EQ(d->txtBarCode->text(), text);
    // A barcode that is SQL text is only looked up.
    scan(*d, QStringLiteral("x' OR '1'='1"));
    EXPECT_EQ(dataRows(*d), 2);
}

TEST_P(RecordScan, TheStocktakeLoadsTheDepartmentsAssets)
{
    stocktakeType(false);
    auto without = open(2, 5036, QStringLiteral("T_PD"));
    QStringList captions;
    for (const auto &item : without->DetailMenuItems())
        captions << item.first;
    EXPECT_EQ(captions, (QStringList{QStringLiteral("插入"), QStringLiteral("删除"), QStringLiteral("显示隐藏列"),
                                     QStringLiteral("自动盘点资产")}));
    // Command -4 starts the stocktake, the fourth menu entry. Without a department field it only
    // reports the message and leaves the grid empty.
    without->DetailMenuCommand(-4);
    EXPECT_EQ(dialogs.lastMessage(), QStringLiteral("无部门设置字段，无法自动盘点！"));
    EXPECT_EQ(dataRows(*without), 0);

    // Adds the department field to the type's definition. T_PD already has the column, so only the
    // definition is missing, and the dialog is opened anew afterwards to pick it up.
    sys(QStringLiteral("INSERT INTO DBTblField (ID, ObjID, GridType, Code, Title, Field, Style, Row, Col, RowCount, ColCount, "
                       "HasButton, DataType, DataFormat, IsLocked, \"NotNull\", CmbStyle, Name) VALUES "
                       "(503699, 5036, 5036, 'DepartMent', '部门', 'DepartMent', 0, 2, 2, 1, 1, 0, 8, 0, 0, 0, 0, '部门')"));
    auto d = open(2, 5036, QStringLiteral("T_PD"));
    d->SetFieldText(QStringLiteral("DepartMent"), QStringLiteral("一车间"));
    // B3 belongs to the other department, yet a manual scan accepts it. It also serves as the
    // existing row that the load must ask about.
    scan(*d, QStringLiteral("B3"));
    ASSERT_EQ(dataRows(*d), 1);
    // Rows already in the grid are replaced only when the user agrees.
    dialogs.answerMessage(ui::vbNo);
    d->DetailMenuCommand(-4);
    ASSERT_EQ(dataRows(*d), 1);
    EXPECT_EQ(cellOf(*d, 0, "Code"), QStringLiteral("E3"));
    dialogs.answerMessage(ui::vbYes);
    d->DetailMenuCommand(-4);
    ASSERT_EQ(dataRows(*d), 2);
    // ObjID carries the asset's ID from EquipMent. Getting 1 and 2 shows that E3's row was
    // replaced, not kept beside the loaded ones.
    EXPECT_EQ((QStringList{cellOf(*d, 0, "ObjID"), cellOf(*d, 1, "ObjID")}), (QStringList{QStringLiteral("1"), QStringLiteral("2")}));
    // Nothing counted yet: the whole book quantity is short.
    EXPECT_EQ(vb::Val(cellOf(*d, 0, "AmountDiff")), -3);
    // The shortage in money: 3 missing at a price of 10 gives 30.
    EXPECT_EQ(vb::Val(cellOf(*d, 0, "SumP2")), 30);
    // Scanning after the load counts into the loaded row: 3 - 3 = 0.
    scan(*d, QStringLiteral("B1,3"));
    EXPECT_EQ(vb::Val(cellOf(*d, 0, "AmountDiff")), 0);

    // Other record types do not offer the stocktake.
    exec(QStringLiteral("CREATE TABLE T_Other (ID INTEGER NOT NULL PRIMARY KEY, Code VARCHAR(50), Name VARCHAR(50), GroupID INTEGER DEFAULT 0)"));
    defineType(99402, QStringLiteral("T_Other"), {}, {QStringLiteral("Name:0")});
    auto other = open(2, 99402, QStringLiteral("T_Other"));
    // Three entries are left, one fewer than the four listed for the stocktake type above.
    EXPECT_EQ(other->DetailMenuItems().size(), 3);
}

// `TEST_P` bodies run only when their suite is instantiated; without this line none of the
// RecordScan tests would execute.
INSTANTIATE_ENGINES(RecordScan);

} // namespace
