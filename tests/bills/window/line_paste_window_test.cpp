// Goods codes pasted into the bill window through its line toolbar's import, on both engines: the
// goods of all codes are read in one query, every code becomes a line of the window's bill, and
// the saved bill reopens with them.

#include "bills/window/bill_window_fixture.h"

#include "bills/editing/bill_editor.h"
#include "bills/model/bill_document.h"
#include "import/dlg_imp_data.h"
#include "import/import_entry.h"
#include "platform/db/dbtool.h"

#include <QCheckBox>
#include <QFile>
#include <QLineEdit>
#include <QRadioButton>
#include <QTemporaryDir>

namespace {

class LinePasteWindowTest : public BillWindowTest
{
protected:
    void SetUp() override
    {
        BillWindowTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        savedAllowZero = glngAllowZeroKC;
        // The pasted goods have no stock: the sale is let through.
        glngAllowZeroKC = 1;
    }
    void TearDown() override
    {
        glngAllowZeroKC = savedAllowZero;
        BillWindowTest::TearDown();
    }

    static QString codeOf(int n) { return QStringLiteral("P%1").arg(n, 3, 10, QLatin1Char('0')); }

    int savedAllowZero = 0;
};

INSTANTIATE_ENGINES(LinePasteWindowTest);

TEST_P(LinePasteWindowTest, TwoHundredPastedCodesReadTheirGoodsInOneQueryAndBecomeTheBillsLines)
{
    constexpr int kCodes = 200;
    QTemporaryDir dir;
    QFile csv(dir.filePath(QStringLiteral("codes.csv")));
    ASSERT_TRUE(csv.open(QIODevice::WriteOnly));
    csv.write("code,amount\r\n");
    for (int i = 1; i <= kCodes; ++i) {
        addGoods(100 + i, codeOf(i), {{QStringLiteral("SalePrice"), double(i)}, {QStringLiteral("Unit"), QStringLiteral("个")}});
        csv.write(QStringLiteral("%1,%2\r\n").arg(codeOf(i)).arg(i % 7 + 1).toUtf8());
    }
    csv.close();

    dlgOrder *w = open(41, 1084);
    fillHeader(*w);
    w->LineCommands().tbrProp_ButtonClick(QStringLiteral("Import"));
    dlgImpData *d = mdlIO::OpenImportDialog();
    ASSERT_NE(d, nullptr);
    d->optDbType[2]->setChecked(true);
    d->txtFile->setText(csv.fileName());
    d->LoadImpFile(0);
    const clsCalcParm *code = d->mdicCols.Item(QStringLiteral("CLCode"));
    const clsCalcParm *amount = d->mdicCols.Item(QStringLiteral("Amount"));
    ASSERT_TRUE(code && amount);
    d->SetMapping(1, code->name);
    d->SetMapping(2, amount->name);
    d->chkCodeAuto->setChecked(true);
    d->chkCheck->setChecked(false);
    d->chkImpRowPos->setChecked(false);

    const quint64 before = gDbData->Statements();
    d->tbrTop_ButtonClick(QStringLiteral("Import"));
    // One counted statement, the goods of every code: no look-up per row.
    EXPECT_EQ(gDbData->Statements() - before, 1u);
    EXPECT_EQ(messages().last(), QStringLiteral("成功导入200条记录!"));
    d->close();

    w->ButtonClick(QStringLiteral("Save"));
    ASSERT_EQ(messages().last(), QStringLiteral("已经成功保存到数据库中!"));
    const BillDocument &doc = w->Document();
    ASSERT_EQ(doc.LineCount(), kCodes);
    for (const int i : {1, 57, 200}) {
        const auto line = doc.Line(i - 1);
        ASSERT_TRUE(line) << i;
        EXPECT_EQ(line->Code, codeOf(i));
        EXPECT_EQ(line->Amount(), i % 7 + 1);
    }
    const QString bill = w->Order()->Code;
    EXPECT_EQ(rows(db(), QStringLiteral("SELECT COUNT(*), SUM(Amount) FROM JXC_IOCKCJB WHERE BillCode = ?"), {bill}),
              QStringList{QStringLiteral("200.0000|%1.0000").arg([] {
                  int sum = 0;
                  for (int i = 1; i <= kCodes; ++i)
                      sum += i % 7 + 1;
                  return sum;
              }())});

    // Reopened, the window's bill has the 200 lines.
    auto stored = std::make_unique<clsOrder>();
    stored->Code = bill;
    stored->SetOrderType(41);
    dlgOrder *again = open(41, 1084, stored.get());
    EXPECT_EQ(again->Document().LineCount(), kCodes);
    EXPECT_EQ(again->grdPage->Rows() - again->grdPage->FixedRows(), kCodes);
    EXPECT_EQ(again->Document().Line(56)->Code, codeOf(57));
}

// A file longer than the import window's preview: the rows past it come from the file in batches,
// each batch's goods in one query, and all become lines; a code no goods has is named. A file that
// cannot be read to its end past the preview adds no line.
TEST_P(LinePasteWindowTest, AFileLongerThanThePreviewBecomesLinesBatchByBatch)
{
    constexpr int kGoods = 60;
    constexpr int kRows = dlgImpData::kPreviewRows + 500;
    for (int i = 1; i <= kGoods; ++i)
        addGoods(100 + i, codeOf(i), {{QStringLiteral("SalePrice"), double(i)}, {QStringLiteral("Unit"), QStringLiteral("个")}});
    QTemporaryDir dir;
    const auto write = [&](const QString &name, const QByteArray &last) {
        QFile csv(dir.filePath(name));
        EXPECT_TRUE(csv.open(QIODevice::WriteOnly));
        csv.write("code,amount\r\n");
        for (int i = 1; i <= kRows; ++i)
            csv.write(i == 1200 ? QByteArray("ZZ,1\r\n") : QStringLiteral("%1,%2\r\n").arg(codeOf(i % kGoods + 1)).arg(i % 7 + 1).toUtf8());
        csv.write(last);
        return csv.fileName();
    };
    const QString whole = write(QStringLiteral("long.csv"), {});
    const QString broken = write(QStringLiteral("broken.csv"), "P001," + QByteArray(40000, '9') + "\r\n");

    dlgOrder *w = open(41, 1084);
    fillHeader(*w);
    w->LineCommands().tbrProp_ButtonClick(QStringLiteral("Import"));
    dlgImpData *d = mdlIO::OpenImportDialog();
    ASSERT_NE(d, nullptr);
    const auto load = [&](const QString &file) {
        d->optDbType[2]->setChecked(true);
        d->txtFile->setText(file);
        d->LoadImpFile(0);
        d->SetMapping(1, d->mdicCols.Item(QStringLiteral("CLCode"))->name);
        d->SetMapping(2, d->mdicCols.Item(QStringLiteral("Amount"))->name);
        d->chkCodeAuto->setChecked(true);
        d->chkCheck->setChecked(false);
        d->chkImpRowPos->setChecked(false);
    };
    ASSERT_TRUE(d->mdicCols.Item(QStringLiteral("CLCode")) && d->mdicCols.Item(QStringLiteral("Amount")));

    load(broken);
    ASSERT_EQ(d->grdTbl->Rows(), dlgImpData::kPreviewRows + 2);
    d->tbrTop_ButtonClick(QStringLiteral("Import"));
    EXPECT_EQ(messages().last(), QStringLiteral("CSV文件第1502行有超过32767个字符的单元格，无法读取！"));
    EXPECT_EQ(w->Document().LineCount(), 0);

    load(whole);
    const quint64 before = gDbData->Statements();
    d->tbrTop_ButtonClick(QStringLiteral("Import"));
    EXPECT_EQ(gDbData->Statements() - before, 2u) << "one query per batch";
    EXPECT_EQ(messages().last(), QStringLiteral("成功导入1499条记录!\r以下编码 ZZ 在系统中的基本商品资料不存在，无法导入!"));
    d->close();
    const BillDocument &doc = w->Document();
    ASSERT_EQ(doc.LineCount(), kRows - 1);
    for (const int i : {1, 1000, 1001, 1499, 1500}) {
        const auto line = doc.Line(i < 1200 ? i - 1 : i - 2);
        ASSERT_TRUE(line) << i;
        EXPECT_EQ(line->Code, codeOf(i % kGoods + 1)) << i;
        EXPECT_EQ(line->Amount(), i % 7 + 1) << i;
    }
}

} // namespace
