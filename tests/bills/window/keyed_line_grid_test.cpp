// Keyed lines and the grids of the bill window, on both engines: a row of every seeded layout of
// the bills whose lines are fee, settlement or voucher lines holds its keyed line as its record
// and gives it back; the
// detail grid's code rows and approval steps.

#include "bills/window/bill_window_fixture.h"

#include "bills/model/cls_fee.h"
#include "bills/model/keyed_line_columns.h"
#include "bills/window/code_detail.h"
#include "bills/linegrid/keyed_line_grid.h"

namespace {

// A grid with one caption row, the given column keys after the fixed column 0 and `rows` data
// rows.
void layout(FlexGridModel &grid, const QStringList &keys, int rows)
{
    grid.SetCols(int(keys.size()) + 1);
    grid.SetFixedCols(1);
    grid.SetFixedRows(1);
    for (int c = 0; c < keys.size(); ++c)
        grid.SetColKey(c + 1, keys.at(c));
    grid.SetRows(1 + rows);
}

QStringList keysOf(const KeyedLine &line)
{
    QStringList keys;
    for (const KeyedLine::Value &value : line.Values())
        keys << value.Key;
    return keys;
}

class KeyedLineGridTest : public BillWindowTest
{
};

INSTANTIATE_ENGINES(KeyedLineGridTest);

TEST_P(KeyedLineGridTest, ARowOfEveryFeeLayoutIsItsLineAndBack)
{
    const QStringList fees{QStringLiteral("FeeType"), QStringLiteral("FeeName"), QStringLiteral("BCSFMoney"),
                           QStringLiteral("Remark")};
    const QStringList settlements{QStringLiteral("RelBillCode"), QStringLiteral("RelBillDate"),
                                  QStringLiteral("RelTotalPrice"), QStringLiteral("YSFMoney"),
                                  QStringLiteral("WSFMoney"),    QStringLiteral("BCSFMoney"),
                                  QStringLiteral("Remark")};
    const QStringList vouchers{QStringLiteral("CertMemo"), QStringLiteral("SubCode"), QStringLiteral("SubName"),
                               QStringLiteral("DebitMoney"), QStringLiteral("CreditMoney")};
    const struct
    {
        int kind;
        QStringList keys;
        bool carriesFee;
    } cases[] = {{61, fees, true}, {71, settlements, true}, {81, settlements, true}, {5101, vouchers, false}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.kind);
        dlgOrder *w = open(c.kind, 1100);
        FlexGridModel &g = w->grdPage->Model();
        const int first = g.FixedRows();
        g.SetRows(first + 3);
        for (int col = g.FixedCols(); col < g.Cols(); ++col)
            g.SetTextMatrix(first, col, g.ColKey(col) + QStringLiteral("-") + QString::number(col));
        auto fee = std::make_shared<clsFee>();
        if (c.carriesFee)
            mdlLineGrid::SetRowFee(g, first, fee);

        const KeyedLine line = mdlLineGrid::LineOfRow(g, first);
        EXPECT_EQ(keysOf(line), c.keys);
        for (int col = g.FixedCols(); col < g.Cols(); ++col)
            EXPECT_EQ(line.Text(g.ColKey(col).toLower()), g.TextMatrix(first, col));
        EXPECT_EQ(line.Fee, c.carriesFee ? fee : nullptr);

        mdlLineGrid::WriteLine(g, first + 1, line);
        for (int col = 0; col < g.Cols(); ++col)
            EXPECT_EQ(g.TextMatrix(first + 1, col), col < g.FixedCols() ? QString() : g.TextMatrix(first, col));
        EXPECT_EQ(mdlLineGrid::RowFee(g, first + 1), c.carriesFee ? fee : nullptr);
        // The row holds the line as its record: the cells show it and an entry goes into it.
        ASSERT_TRUE(mdlLineGrid::HoldsKeyedLines(g));
        const auto held = KeyedLineColumns::LineOf(g.RowData(first + 1));
        ASSERT_NE(held, nullptr);
        EXPECT_EQ(held->Text(c.keys.last()), line.Text(c.keys.last()));
        const int typed = g.ColIndex(c.keys.last());
        g.setData(g.index(first + 1 - g.FixedRows(), typed), QStringLiteral("7"), Qt::EditRole);
        EXPECT_EQ(held->Text(c.keys.last()), QStringLiteral("7"));
        EXPECT_EQ(mdlLineGrid::LineOfRow(g, first + 1).Text(c.keys.last()), QStringLiteral("7"));
        EXPECT_EQ(held->Fee, c.carriesFee ? fee : nullptr);

        // A line made in another key order, with a key the layout lacks, lands by its keys.
        KeyedLine made;
        for (qsizetype i = c.keys.size() - 1; i >= 0; --i)
            made.Append(c.keys[i], QString::number(i));
        made.Append(QStringLiteral("NoSuchColumn"), QStringLiteral("x"));
        mdlLineGrid::WriteLine(g, first + 2, made);
        for (qsizetype i = 0; i < c.keys.size(); ++i)
            EXPECT_EQ(g.TextMatrix(first + 2, g.ColIndex(c.keys[i])), QString::number(i));

        const KeyedLines all = mdlLineGrid::LinesOfGrid(g);
        ASSERT_EQ(all.size(), 3u);
        EXPECT_EQ(all[2].Text(c.keys.first()), QString::number(0));
        w->close();
    }
}

TEST(CodeDetailGrid, CodeRowsAreReadFromTheGridAndFillIt)
{
    const QStringList keys{QStringLiteral("BillCode"), QStringLiteral("CLCode"), QStringLiteral("BarCode"),
                           QStringLiteral("AntiCode"), QStringLiteral("Amount")};
    FlexGridModel grid;
    layout(grid, keys, 2);
    mdlLineEdit::BindCodeRows(grid);
    const QStringList first{QStringLiteral("I0"), QStringLiteral("A"), QStringLiteral("690"), QStringLiteral("FW-1"),
                            QStringLiteral(" 1.5 ")};
    for (int c = 0; c < first.size(); ++c)
        grid.SetTextMatrix(1, c + 1, first[c]);
    grid.SetTextMatrix(2, 4, QStringLiteral("FW-2"));
    mdlJxc::AntiCodeRows rows = mdlLineEdit::CodeRowsOfGrid(grid);
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows[0].CLCode, QStringLiteral("A"));
    EXPECT_EQ(rows[0].BarCode, QStringLiteral("690"));
    EXPECT_DOUBLE_EQ(rows[0].Amount, 1.5);
    EXPECT_EQ(grid.TextMatrix(1, 5), QStringLiteral("1.5")); // the row shows its code row
    EXPECT_EQ(grid.TextMatrix(1, 1), QStringLiteral("I0"));  // the bill number is the grid's own text
    EXPECT_EQ(rows[1].AntiCode, QStringLiteral("FW-2"));
    EXPECT_DOUBLE_EQ(rows[1].Amount, 0); // an empty quantity counts 0

    // A quantity that is no number never enters: the row keeps the one it had.
    grid.SetTextMatrix(1, 5, QStringLiteral("abc"));
    EXPECT_EQ(grid.TextMatrix(1, 5), QStringLiteral("1.5"));
    rows = mdlLineEdit::CodeRowsOfGrid(grid);
    EXPECT_DOUBLE_EQ(rows[0].Amount, 1.5);

    FlexGridModel shown;
    layout(shown, keys, 5);
    ASSERT_TRUE(mdlLineEdit::FillCodeRows(shown, rows.mid(0, 1) + rows.mid(0, 1), QStringLiteral("I1")));
    ASSERT_EQ(shown.Rows(), 3);
    EXPECT_EQ(shown.TextMatrix(2, 1), QStringLiteral("I1"));
    EXPECT_EQ(shown.TextMatrix(2, 4), QStringLiteral("FW-1"));
    EXPECT_EQ(shown.TextMatrix(2, 5), QStringLiteral("1.5"));
    // Each row holds a code row of its own.
    shown.SetTextMatrix(2, 5, QStringLiteral("4"));
    const mdlJxc::AntiCodeRows filled = mdlLineEdit::CodeRowsOfGrid(shown);
    ASSERT_EQ(filled.size(), 2);
    EXPECT_DOUBLE_EQ(filled[0].Amount, 1.5);
    EXPECT_DOUBLE_EQ(filled[1].Amount, 4);

    // A grid without one of the columns lists nothing.
    FlexGridModel lacking;
    layout(lacking, {QStringLiteral("BillCode"), QStringLiteral("CLCode"), QStringLiteral("AntiCode"),
                     QStringLiteral("Amount")},
           2);
    EXPECT_FALSE(mdlLineEdit::FillCodeRows(lacking, rows, QStringLiteral("I1")));
    EXPECT_EQ(lacking.Rows(), 1);
}

TEST(CodeDetailGrid, ApprovalStepsFillTheColumnsAfterTheFirst)
{
    FlexGridModel grid;
    // The result column comes first and is not filled; the opinion is.
    layout(grid, {QStringLiteral("AuthCont"), QStringLiteral("BillCode"), QStringLiteral("AuthMan")}, 4);
    grid.SetFixedCols(0);
    grid.SetColKey(0, QStringLiteral("AuthResult"));
    const mdlJxc::AuthSteps steps{{QStringLiteral("张三"), QString(), QStringLiteral("请批"), QString()},
                                  {QStringLiteral("李四"), QString(), QStringLiteral("同意"), QStringLiteral("通过")}};
    mdlLineEdit::FillAuthSteps(grid, steps, QStringLiteral("SQ1"));
    ASSERT_EQ(grid.Rows(), 3);
    EXPECT_EQ(grid.TextMatrix(1, 3), QStringLiteral("张三"));
    EXPECT_EQ(grid.TextMatrix(2, 3), QStringLiteral("李四"));
    EXPECT_EQ(grid.TextMatrix(2, 1), QStringLiteral("同意"));
    EXPECT_EQ(grid.TextMatrix(2, 2), QStringLiteral("SQ1"));
    EXPECT_TRUE(grid.TextMatrix(2, 0).isEmpty());
}

} // namespace
