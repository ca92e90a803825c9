// Per-unit codes in the bill window, offscreen on both engines: in mixed input a goods barcode
// chooses or adds the line and each anti-counterfeit or carton code adds its units to it as a row
// of the detail grid; the rows are stored with the bill in its one save, come back with it, and
// the input choices are remembered per bill kind.

#include "bills/window/bill_window_fixture.h"

#include "core/globals.h"
#include "grid/keyed_toolbar.h"
#include "platform/ui/dialogs.h"
#include "platform/sys/runtime.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QRadioButton>
#include <QToolBar>

// Lists of texts print as their texts in failure messages.
static void PrintTo(const QStringList &list, std::ostream *os)
{
    *os << '[' << list.join(QStringLiteral(", ")).toStdString() << ']';
}

class BillCodesWindowTest : public BillWindowTest
{
protected:
    void SetUp() override
    {
        BillWindowTest::SetUp();
        glngAnitCodeMode = 0;
        if (IsSkipped() || HasFatalFailure())
            return;
        exec(QStringLiteral("UPDATE Pub_CJB SET BarCode = '6901234567890' WHERE Code = 'G01'"));
        exec(QStringLiteral("UPDATE Pub_CJB SET BarCode = '6902000000002' WHERE Code = 'G02'"));
    }

    void TearDown() override
    {
        glngAnitCodeMode = savedAnti;
        BillWindowTest::TearDown();
    }

    // A purchase receipt of the supplier into the main warehouse, mixed code input on.
    dlgOrder *receipt(clsOrder *order = nullptr)
    {
        dlgOrder *w = open(31, 1083, order);
        if (!order) {
            if (ControlItem *v = field(*w, QStringLiteral("Vender")))
                v->SetText(QStringLiteral("供应商甲"));
            ControlItem *ck = field(*w, QStringLiteral("InCK"));
            if (ck && ck->cmbBox) {
                mdlControl::CtrlItems_GotFocus(*w->CtrlItems(), *ck, 0);
                ck->cmbBox->setCurrentIndex(ck->cmbBox->findText(QStringLiteral("总仓")));
            }
        }
        mixed(*w);
        return w;
    }

    dlgOrder *issue()
    {
        dlgOrder *w = open(41, 1084);
        mixed(*w);
        return w;
    }

    static void mixed(dlgOrder &w)
    {
        ASSERT_NE(w.Sources().chkShowFZInPut, nullptr);
        w.Sources().chkShowFZInPut->setChecked(true);
        w.Sources().chkBarCodeMode->setChecked(true);
    }

    static void scan(dlgOrder &w, const QString &text)
    {
        w.Sources().txtBarCode->setText(text);
        w.Sources().InsertMtlByCode();
    }

    // The goods lines as "goods|quantity".
    static QStringList lines(dlgOrder &w)
    {
        QStringList out;
        for (int r = w.grdPage->FixedRows(); r < w.grdPage->Rows(); ++r)
            if (auto m = w.grdPage->RowObject<clsMtl>(r); m && !m->Code.isEmpty())
                out << m->Code + QLatin1Char('|') + vb::NumText(m->Amount());
        return out;
    }

    // The detail rows as "goods|barcode|code|units".
    static QStringList codes(dlgOrder &w)
    {
        QStringList out;
        FlexGrid &g = *w.Codes().grdDetail;
        for (int r = g.FixedRows(); r < g.Rows(); ++r)
            out << QStringList{g.TextMatrix(r, g.ColIndex(u"CLCode")), g.TextMatrix(r, g.ColIndex(u"BarCode")),
                               g.TextMatrix(r, g.ColIndex(u"AntiCode")), g.TextMatrix(r, g.ColIndex(u"Amount"))}
                       .join(QLatin1Char('|'));
        return out;
    }

    // A code cell typed into the detail grid.
    static void typeCode(dlgOrder &w, int row, const QString &key, const QString &text)
    {
        FlexGridModel &m = w.Codes().grdDetail->Model();
        m.setData(m.index(row - w.Codes().grdDetail->FixedRows(), w.Codes().grdDetail->ColIndex(key)), text, Qt::EditRole);
    }

    // A stored receipt `bill` of `goods` with the code `code` of `units` (voided when `voided`).
    void storedReceipt(int id, const QString &bill, const QString &goods, const QString &code, double units,
                       bool voided = false)
    {
        exec(QStringLiteral("INSERT INTO JXC_IOCK (ID, Code, OrderType, Vender, BillDate, InCK, FlagE) "
                            "VALUES (?, ?, 31, '供应商甲', '2026-03-01', '总仓', ?)"),
             {id, bill, voided ? -1 : 0});
        exec(QStringLiteral("INSERT INTO JXC_IOCKCJB (ID, BillCode, CLCode, Amount, IOType, CKName, CusText1, EditFlag) "
                            "VALUES (?, ?, ?, ?, 1, '总仓', ?, ?)"),
             {id, bill, goods, units, QStringLiteral("T-") + bill, voided ? -1 : 0});
        exec(QStringLiteral("INSERT INTO JXC_IOCKCJBAnti (BillCode, CLCode, BarCode, AntiCode, Amount) VALUES (?, ?, ?, ?, ?)"),
             {bill, goods, goods == QLatin1String("G01") ? QStringLiteral("6901234567890") : QStringLiteral("6902000000002"),
              code, units});
    }

    const int savedAnti = glngAnitCodeMode;
};

INSTANTIATE_ENGINES(BillCodesWindowTest);

TEST_P(BillCodesWindowTest, AReceiptBooksAntiCodesOnItsGoodsLineAndStoresThemWithTheBill)
{
    dlgOrder *w = receipt();
    QWidget *frameDetail = w->findChild<QWidget *>(QStringLiteral("frameDetail"));
    ASSERT_NE(frameDetail, nullptr);
    EXPECT_TRUE(frameDetail->isVisibleTo(w));
    EXPECT_EQ(w->Codes().grdDetail->ColIndex(u"AntiCode") > 0, true);

    // A code before any goods line has nothing to be booked on.
    scan(*w, QStringLiteral("A0000001"));
    EXPECT_TRUE(codes(*w).isEmpty());
    EXPECT_TRUE(w->Sources().ScanStatus().contains(QStringLiteral("A0000001")));

    scan(*w, QStringLiteral("6901234567890"));
    EXPECT_EQ(lines(*w), QStringList{"G01|0"});
    scan(*w, QStringLiteral("A1234567"));
    EXPECT_EQ(lines(*w), QStringList{"G01|48"});
    EXPECT_EQ(codes(*w), QStringList{"G01|6901234567890|A1234567|48"});
    // Again: nothing changes, and the status says why.
    scan(*w, QStringLiteral("A1234567"));
    EXPECT_EQ(lines(*w), QStringList{"G01|48"});
    EXPECT_EQ(codes(*w).size(), 1);
    EXPECT_TRUE(w->Sources().ScanStatus().contains(QStringLiteral("A1234567")));
    // A goods barcode no goods carries adds no line.
    scan(*w, QStringLiteral("6909999999999"));
    EXPECT_EQ(lines(*w), QStringList{"G01|48"});
    EXPECT_TRUE(w->Sources().ScanStatus().contains(QStringLiteral("6909999999999")));
    scan(*w, QStringLiteral("B123456789"));
    EXPECT_EQ(lines(*w), QStringList{"G01|60"});
    // A second goods: its barcode makes it the line the next codes go to.
    scan(*w, QStringLiteral("6902000000002"));
    scan(*w, QStringLiteral("C12345678"));
    EXPECT_EQ(lines(*w), (QStringList{"G01|60", "G02|96"}));
    // An edited code quantity sets its goods line to the sum of that goods' codes.
    typeCode(*w, w->Codes().grdDetail->FixedRows() + 1, QStringLiteral("Amount"), QStringLiteral("2x"));
    EXPECT_EQ(lines(*w), (QStringList{"G01|50", "G02|96"}));
    EXPECT_EQ(codes(*w)[1], QStringLiteral("G01|6901234567890|B123456789|2"));
    // The strips under both grids add up the records: the codes' units, the lines' quantities.
    const FlexGrid &codeSum = *w->Codes().grdDetailSum;
    ASSERT_GT(codeSum.ColIndex(u"Amount"), 0);
    EXPECT_EQ(codeSum.TextMatrix(0, codeSum.ColIndex(u"Amount")), QStringLiteral("146"));
    EXPECT_EQ(w->grdSum->TextMatrix(0, w->grdSum->ColIndex(u"Amount")), QStringLiteral("146"));

    if (const QString dir = qEnvironmentVariable("VIREL_SCREENSHOT_DIR"); !dir.isEmpty())
        w->grab().save(dir + QStringLiteral("/receipt_codes.png"));
    w->ButtonClick(QStringLiteral("Save"));
    ASSERT_FALSE(messages().isEmpty());
    ASSERT_EQ(messages().last(), QStringLiteral("已经成功保存到数据库中!"));
    const QString bill = w->Order()->Code;
    EXPECT_EQ(rows(db(), QStringLiteral("SELECT CLCode, BarCode, AntiCode, Amount FROM JXC_IOCKCJBAnti WHERE BillCode = ? "
                                        "ORDER BY AntiCode"),
                   {bill}),
              (QStringList{"G01|6901234567890|A1234567|48.0000", "G01|6901234567890|B123456789|2.0000",
                           "G02|6902000000002|C12345678|96.0000"}));
    EXPECT_EQ(rows(db(), QStringLiteral("SELECT CLCode, Amount FROM JXC_IOCKCJB WHERE BillCode = ? ORDER BY CLCode"), {bill}),
              (QStringList{"G01|50.0000", "G02|96.0000"}));

    // A code received on that bill is refused on another receipt.
    dlgOrder *other = receipt();
    scan(*other, QStringLiteral("6901234567890"));
    scan(*other, QStringLiteral("A1234567"));
    EXPECT_EQ(lines(*other), QStringList{"G01|0"});
    EXPECT_TRUE(codes(*other).isEmpty());
    EXPECT_TRUE(other->Sources().ScanStatus().contains(QStringLiteral("A1234567")));
    other->close();

    // The choices are remembered for the kind, and the stored bill shows its codes again.
    w->findChild<QRadioButton *>(QStringLiteral("optInputMode1"))->setChecked(true);
    w->Sources().cmbSep->setCurrentIndex(w->Sources().cmbSep->findText(QStringLiteral("逗号")));
    auto stored = std::make_unique<clsOrder>(w->Order()->Clone());
    w->close();
    dlgOrder *again = open(31, 1083, stored.get());
    EXPECT_TRUE(again->Sources().chkShowFZInPut->isChecked());
    EXPECT_TRUE(again->Sources().chkBarCodeMode->isChecked());
    EXPECT_TRUE(again->findChild<QRadioButton *>(QStringLiteral("optInputMode1"))->isChecked());
    EXPECT_TRUE(again->Sources().txtCLCode->isVisibleTo(again));
    EXPECT_FALSE(again->Sources().txtBarCode->isVisibleTo(again));
    EXPECT_EQ(again->Sources().cmbSep->currentText(), QStringLiteral("逗号"));
    EXPECT_EQ(codes(*again).size(), 3);
    EXPECT_EQ(lines(*again), (QStringList{"G01|50", "G02|96"}));
}

TEST_P(BillCodesWindowTest, AnIssueFindsTheGoodsOfACodeByItsReceipt)
{
    storedReceipt(1, QStringLiteral("R-1"), QStringLiteral("G02"), QStringLiteral("C7654321"), 48);
    storedReceipt(2, QStringLiteral("R-2"), QStringLiteral("G01"), QStringLiteral("V7654321"), 48, true);
    dlgOrder *w = issue();
    // Received as its first 8 characters: 12 units, a new line with the receipt's texts.
    scan(*w, QStringLiteral("C765432199"));
    EXPECT_EQ(lines(*w), QStringList{"G02|12"}) << w->Sources().ScanStatus().toStdString();
    EXPECT_EQ(codes(*w), QStringList{"G02|6902000000002|C765432199|12"});
    const auto line = w->grdPage->RowObject<clsMtl>(w->grdPage->Row());
    ASSERT_TRUE(line);
    EXPECT_EQ(line->CusText1, QStringLiteral("T-R-1"));
    // The same goods counts up its line.
    scan(*w, QStringLiteral("C7654321"));
    EXPECT_EQ(lines(*w), QStringList{"G02|60"});
    // Never received, or only on a voided receipt: reported, nothing added.
    for (const char *code : {"Z7654321", "V7654321"}) {
        scan(*w, QString::fromLatin1(code));
        EXPECT_EQ(lines(*w), QStringList{"G02|60"}) << code;
        EXPECT_TRUE(w->Sources().ScanStatus().contains(QString::fromLatin1(code))) << code;
    }
    EXPECT_EQ(codes(*w).size(), 2);
}

TEST_P(BillCodesWindowTest, CartonCodesCountTheirPacksAndALineIsTheSumOfItsCodes)
{
    glngAnitCodeMode = 1;
    dlgOrder *in = receipt();
    scan(*in, QStringLiteral("6901234567890"));
    scan(*in, QStringLiteral("1112345678"));
    EXPECT_EQ(lines(*in), QStringList{"G01|36"});

    dlgOrder *w = issue();
    typeLines(*w, {{QStringLiteral("G01"), 3}});
    w->grdPage->SetRow(w->grdPage->FixedRows());
    // The typed quantity gives way to the sum of the codes.
    scan(*w, QStringLiteral("82345678"));
    EXPECT_EQ(lines(*w), QStringList{"G01|20"});
    scan(*w, QStringLiteral("323456789000"));
    EXPECT_EQ(lines(*w), QStringList{"G01|32"});
    // After its carton, the carton's single units are refused; so are codes under an 8-character one.
    for (const char *code : {"323456789012", "8234567800", "323456789000"}) {
        scan(*w, QString::fromLatin1(code));
        EXPECT_EQ(lines(*w), QStringList{"G01|32"}) << code;
        EXPECT_TRUE(w->Sources().ScanStatus().contains(QString::fromLatin1(code))) << code;
    }
    scan(*w, QStringLiteral("423456789012"));
    EXPECT_EQ(lines(*w), QStringList{"G01|33"});
    QStringList taken;
    for (const QString &row : codes(*w))
        taken << row.section(QLatin1Char('|'), 0, 0) + QLatin1Char('|') + row.section(QLatin1Char('|'), 2);
    EXPECT_EQ(taken, (QStringList{"G01|82345678|20", "G01|323456789000|12", "G01|423456789012|1"}));

    // Deleting a code leaves the line at the sum of the others.
    FlexGrid &g = *w->Codes().grdDetail;
    g.SetSelectionMode(flex::SelectionListBox);
    g.SetRow(g.FixedRows());
    g.SetIsSelected(g.FixedRows(), true);
    dialogs.answerMessage(ui::vbYes);
    ASSERT_TRUE(w->Codes().DetailCmdExecute(1126));
    EXPECT_EQ(codes(*w).size(), 2);
    EXPECT_EQ(lines(*w), QStringList{"G01|13"});
    const FlexGrid &codeSum = *w->Codes().grdDetailSum;
    EXPECT_EQ(codeSum.TextMatrix(0, codeSum.ColIndex(u"Amount")), QStringLiteral("13"));
}

TEST_P(BillCodesWindowTest, ACodeRowTheDatabaseRefusesStoresNothingOfTheBill)
{
    refuse(QStringLiteral("no_codes"), QStringLiteral("INSERT"), QStringLiteral("JXC_IOCKCJBAnti"),
           QStringLiteral("NEW.AntiCode = 'A1234567'"));
    dlgOrder *w = receipt();
    scan(*w, QStringLiteral("6901234567890"));
    scan(*w, QStringLiteral("A1234567"));
    ASSERT_EQ(lines(*w), QStringList{"G01|48"});
    w->ButtonClick(QStringLiteral("Save"));
    ASSERT_FALSE(messages().isEmpty());
    EXPECT_TRUE(messages().last().startsWith(QStringLiteral("保存失败"))) << messages().last().toStdString();
    EXPECT_EQ(rows(db(), QStringLiteral("SELECT COUNT(*) FROM JXC_IOCK")), QStringList{"0.0000"});
    EXPECT_EQ(rows(db(), QStringLiteral("SELECT COUNT(*) FROM JXC_IOCKCJB")), QStringList{"0.0000"});
    EXPECT_EQ(rows(db(), QStringLiteral("SELECT COUNT(*) FROM JXC_IOCKCJBAnti")), QStringList{"0.0000"});
}

TEST_P(BillCodesWindowTest, TheLineToolbarImportsAListOfCardNumbers)
{
    dlgOrder *w = receipt();
    QAction *import = mdlGridEx::KeyedButton(w->LineCommands().tbrProp, "Import");
    ASSERT_NE(import, nullptr);
    ASSERT_NE(import->menu(), nullptr);
    QAction *cards = nullptr;
    for (QAction *a : import->menu()->actions())
        if (a->data().toString() == QLatin1String("ImpBarCode"))
            cards = a;
    ASSERT_NE(cards, nullptr);
    EXPECT_EQ(cards->text(), QStringLiteral("导入卡号"));
    EXPECT_TRUE(cards->isEnabled());
    cards->trigger();
    // The import dialog opens on the bill window for a list keyed "BarCode".
    QWidget *dialog = nullptr;
    for (QWidget *top : QApplication::topLevelWidgets())
        if (top->objectName() == QLatin1String("dlgImpData") && top->isVisible())
            dialog = top;
    ASSERT_NE(dialog, nullptr);
    dialog->close();
}

TEST_P(BillCodesWindowTest, DeletingABillTakesItsCodesAndAVoidedReceiptsCodesCountNoMore)
{
    dlgOrder *w = receipt();
    scan(*w, QStringLiteral("6901234567890"));
    scan(*w, QStringLiteral("A1234567"));
    w->ButtonClick(QStringLiteral("Save"));
    ASSERT_EQ(messages().last(), QStringLiteral("已经成功保存到数据库中!"));
    const QString bill = w->Order()->Code;
    EXPECT_EQ(rows(db(), QStringLiteral("SELECT COUNT(*) FROM JXC_IOCKCJBAnti WHERE BillCode = ?"), {bill}),
              QStringList{"1.0000"});
    dialogs.answerMessage(ui::vbYes);
    w->ProcOrder(4, true);
    EXPECT_EQ(rows(db(), QStringLiteral("SELECT COUNT(*) FROM JXC_IOCK WHERE Code = ?"), {bill}), QStringList{"0.0000"});
    EXPECT_EQ(rows(db(), QStringLiteral("SELECT COUNT(*) FROM JXC_IOCKCJBAnti")), QStringList{"0.0000"});

    // A code of a voided receipt may be received again.
    storedReceipt(7, QStringLiteral("R-7"), QStringLiteral("G01"), QStringLiteral("A7654321"), 48, true);
    dlgOrder *again = receipt();
    scan(*again, QStringLiteral("6901234567890"));
    scan(*again, QStringLiteral("A7654321"));
    EXPECT_EQ(lines(*again), QStringList{"G01|48"}) << again->Sources().ScanStatus().toStdString();
}
