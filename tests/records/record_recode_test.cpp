// Re-coding records, both engines: the three rules, the start number, only empty codes, a new
// code already in use and goods codes that history names, each leaving the table unchanged when
// refused; and the list window's command through the re-code dialog.

#include "record_ops_fixture.h"

#include "records/list_ops/dlg_re_code.h"
#include "lists/dlg_customer.h"
#include "platform/grid/flexgrid.h"
#include "records/ops/record_recode.h"
#include "testkit/when_modal.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QCoreApplication>
#include <QLineEdit>
#include <QPushButton>

namespace {

// Adds a table R of three rows to the record operations fixture, small enough for a test to
// compare a whole column as one string and so notice a change to a row it did not select.
class ReCode : public RecordOpsTest
{
protected:
    void SetUp() override
    {
        RecordOpsTest::SetUp();
        // A fatal failure or skip in the base setup only returns from that method, so it has to be
        // asked for here before any statement runs.
        if (HasFatalFailure() || IsSkipped())
            return;
        exec(QStringLiteral("CREATE TABLE R (ID INTEGER PRIMARY KEY, Code VARCHAR(20), BarCode VARCHAR(20), CodeEx VARCHAR(20))"));
        // Row 5 has an empty code for the only-empty option, and row 7 has the plain CodeEx 'X',
        // so an appended ID is easy to see.
        exec(QStringLiteral("INSERT INTO R (ID, Code, BarCode, CodeEx) VALUES (3, 'c3', '', 'X3'), (5, '', '', 'X5'), "
                            "(7, 'c7', '', 'X')"));
    }
    // Gives one column of R as "ID=value" pairs in ID order; right after setup the default column
    // reads "3=c3 5= 7=c7".
    QString codes(const char *column = "Code")
    {
        QStringList out;
        const auto rs = data().OpenRecordset(QStringLiteral("SELECT ID, %1 FROM R ORDER BY ID").arg(QString::fromLatin1(column)));
        for (rs->MoveFirst(); !rs->IsEOF(); rs->MoveNext())
            out << rs->Text(QStringLiteral("ID")) + QLatin1Char('=') + rs->Text(QString::fromLatin1(column));
        return out.join(QLatin1Char(' '));
    }
};

TEST_P(ReCode, RulesAndOptions)
{
    struct Case
    {
        const char *name;
        mdlDoc::ReCodeOptions options;
        QVector<qint64> ids;
        const char *column;
        const char *expected;
    };
    // The default options number with "A" and six digits, so the first new code is A000001.
    mdlDoc::ReCodeOptions prefix;
    mdlDoc::ReCodeOptions start = prefix;
    // The start number goes to the first record itself: 100 gives A000100, not A000101.
    start.UseStartNo = true;
    start.StartNo = 100;
    // Rows 3 and 7 are skipped and use up no number, so row 5 still gets A000001.
    mdlDoc::ReCodeOptions onlyEmpty = prefix;
    onlyEmpty.OnlyEmpty = true;
    // Type 1 takes the code from CodeEx, and AddID0 appends the record's ID: 'X' on row 7 becomes
    // X_7.
    mdlDoc::ReCodeOptions fromEx;
    fromEx.ReCodeType = 1;
    fromEx.AddID0 = true;
    mdlDoc::ReCodeOptions toEx;
    toEx.ReCodeType = 2;
    // This option set writes BarCode instead of Code. Numbers follow the order of the selection,
    // so {5, 3} gives 69001 to row 5 and 69002 to row 3.
    mdlDoc::ReCodeOptions barcode;
    barcode.Type = 1;
    barcode.PreCode = QStringLiteral("69");
    barcode.CodeLen = 3;
    const Case cases[] = {
        {"prefix in selection order", prefix, {7, 3}, "Code", "3=A000002 5= 7=A000001"},
        {"start number", start, {3}, "Code", "3=A000100 5= 7=c7"},
        {"only empty codes", onlyEmpty, {3, 5, 7}, "Code", "3=c3 5=A000001 7=c7"},
        {"code from CodeEx with ID", fromEx, {7}, "Code", "3=c3 5= 7=X_7"},
        {"CodeEx from code", toEx, {3}, "CodeEx", "3=c3 5=X5 7=X"},
        {"barcode", barcode, {5, 3}, "BarCode", "3=69002 5=69001 7="},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Each case needs the original values back. Codes left by the first case would block a
        // later one: row 7 would still hold A000001 when row 5 is to get it.
        exec(QStringLiteral("UPDATE R SET Code = CASE ID WHEN 3 THEN 'c3' WHEN 5 THEN '' ELSE 'c7' END, BarCode = '', "
                            "CodeEx = CASE ID WHEN 3 THEN 'X3' WHEN 5 THEN 'X5' ELSE 'X' END"));
        QVector<mdlDoc::ReCodeChange> changes;
        QString message;
        ASSERT_TRUE(mdlDoc::ObjectReCodeRecords(data(), QStringLiteral("R"), c.options, c.ids, changes, message))
            << message.toStdString();
        EXPECT_EQ(codes(c.column), QString::fromUtf8(c.expected));
    }
}

TEST_P(ReCode, OldCodesComeBackWithTheChanges)
{
    QVector<mdlDoc::ReCodeChange> changes;
    QString message;
    ASSERT_TRUE(mdlDoc::ObjectReCodeRecords(data(), QStringLiteral("R"), {}, {3, 7}, changes, message));
    // The changes come in the order of the IDs passed in, with the code each record had before.
    ASSERT_EQ(changes.size(), 2);
    EXPECT_EQ(changes[0].OldCode, QStringLiteral("c3"));
    EXPECT_EQ(changes[0].NewValue, QStringLiteral("A000001"));
    EXPECT_EQ(changes[1].OldCode, QStringLiteral("c7"));
}

TEST_P(ReCode, ANewCodeInUseOrAGoodsCodeInHistoryChangesNothing)
{
    // Row 5 is not selected but holds the code row 7 would get. Row 3's new code A000001 is free,
    // so an unchanged table shows that the whole run is given up, not just the clashing record.
    exec(QStringLiteral("UPDATE R SET Code = 'A000002' WHERE ID = 5"));
    const QString before = codes();
    QVector<mdlDoc::ReCodeChange> changes;
    QString message;
    EXPECT_FALSE(mdlDoc::ObjectReCodeRecords(data(), QStringLiteral("R"), {}, {3, 7}, changes, message));
    EXPECT_EQ(message, QStringLiteral("新编码[A000002]已经存在，重新编码没有执行！"));
    EXPECT_EQ(codes(), before);
    EXPECT_TRUE(changes.isEmpty());

    exec(QStringLiteral("INSERT INTO Pub_CJB (ID, Code, Name) VALUES (1, 'G1', '螺丝'), (2, 'G2', '螺母')"));
    // Only G2 is named by an order line. G1 could be re-coded by itself, yet it must keep its code
    // too.
    exec(QStringLiteral("INSERT INTO JXC_OrderCJB (ID, BillCode, CLCode) VALUES (1, 'B1', 'G2')"));
    EXPECT_FALSE(mdlDoc::ObjectReCodeRecords(data(), QStringLiteral("Pub_CJB"), {}, {1, 2}, changes, message));
    EXPECT_EQ(message, QStringLiteral("商品编码[G2]已经在单据或库存中使用，不能重新编码！"));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Pub_CJB WHERE Code IN ('G1', 'G2')")), 2);
}

TEST_P(ReCode, ListCommandRewritesTheSelectedRowsThroughTheDialog)
{
    for (int i = 1; i <= 3; ++i)
        exec(QStringLiteral("INSERT INTO Pub_Customer (ID, GroupID, Code, Name) VALUES (?, 2, ?, ?)"),
             {i, QStringLiteral("K%1").arg(i), QStringLiteral("客户%1").arg(i)});
    auto w = std::make_unique<dlgCustomer>();
    w->Init(2, nullptr);
    w->SetShowNav(false);
    w->show();
    QCoreApplication::processEvents();
    FlexGrid &grid = *w->grdPage;
    const int idCol = grid.ColIndex(u"ID");
    const int codeCol = grid.ColIndex(u"Code");
    ASSERT_GE(codeCol, 0);
    // Taken before the command, to show that updating the rows leaves the grid's columns as they
    // were.
    const int cols = grid.Cols();
    // The handler must be in place before the command is sent, because WinCmdMsg opens the dialog
    // modally and returns after it closes.
    testkit::WhenModal<dlgReCode>([](dlgReCode *d) {
        d->optRange->button(0)->setChecked(true);
        d->txtPreCode->setText(QStringLiteral("KH"));
        d->txtCodeLen->setText(QStringLiteral("3"));
        d->cmdOk_Click();
    });
    w->WinCmdMsg(1159);
    // With three digits the codes run from KH001 to KH003. Each grid row is compared with its
    // stored record, so a grid that was not refreshed fails as well as a table that was not
    // written.
    for (int r = grid.FixedRows(); r < grid.Rows(); ++r) {
        const QString code = grid.TextMatrix(r, codeCol);
        EXPECT_TRUE(code.startsWith(QStringLiteral("KH00"))) << code.toStdString();
        EXPECT_EQ(data().Scalar(QStringLiteral("SELECT Code FROM Pub_Customer WHERE ID = ?"), {grid.TextMatrix(r, idCol).toInt()}).toString(),
                  code);
    }
    EXPECT_EQ(grid.Cols(), cols);
}

INSTANTIATE_ENGINES(ReCode);

} // namespace
