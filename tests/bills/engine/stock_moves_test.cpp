// Stock rows moved by a bill's own movement: rows that are there move by the difference, rows that
// are missing are counted in full from every movement, whatever letter case and blanks the bill's
// lines and pairs use.

#include "bills/engine/bills_fixture.h"

#include "bills/engine/stock_moves.h"
#include "platform/db/dbtool.h"

#include <QPair>

namespace {

class StockMoves : public BillsTest
{
protected:
    void line(const QString &bill, const QString &goods, const QString &warehouse, int io, double amount)
    {
        exec(QStringLiteral("INSERT INTO JXC_IOCKCJB (ID, BillCode, IOType, CKName, CLCode, Amount) VALUES (?, ?, ?, ?, ?, ?)"),
             {++lastLineId, bill, io, warehouse, goods, amount});
    }

    int lastLineId = 0;
};

TEST_P(StockMoves, RowsMoveByTheBillAndMissingRowsAreCountedInFull)
{
    // Earlier bills: G1 and G2 in W, G3 in W2; only G1 has its stock row.
    line(QStringLiteral("H1"), QStringLiteral("G1"), QStringLiteral("W"), 1, 5);
    line(QStringLiteral("H1"), QStringLiteral("G2"), QStringLiteral("W"), 1, 3);
    line(QStringLiteral("H2"), QStringLiteral("G3"), QStringLiteral("W2"), 1, 7);
    exec(QStringLiteral("INSERT INTO JXC_CKCJB (CLCode, CKName, Amount, GG) VALUES ('G1', 'W', 5, '0')"));

    // The bill as stored before and after its save.
    line(QStringLiteral("B1"), QStringLiteral("G1"), QStringLiteral("W"), 1, 4);
    DbTool &d = db();
    const mdlJxc::StockMoves before = mdlJxc::ReadBillMoves(d, QStringLiteral("B1"));
    exec(QStringLiteral("DELETE FROM JXC_IOCKCJB WHERE BillCode = 'B1'"));
    line(QStringLiteral("B1"), QStringLiteral("g1"), QStringLiteral("w"), 1, 2);
    line(QStringLiteral("B1"), QStringLiteral("G2"), QStringLiteral("W"), -1, 1);
    line(QStringLiteral("B1"), QStringLiteral("g3"), QStringLiteral("W2"), 1, 4);
    const mdlJxc::StockMoves after = mdlJxc::ReadBillMoves(d, QStringLiteral("B1"));
    // Row G1/W still holds the bill's old movement.
    exec(QStringLiteral("UPDATE JXC_CKCJB SET Amount = 9 WHERE CLCode = 'G1' AND CKName = 'W'"));

    const QList<QPair<QString, QString>> pairs{{QStringLiteral("G1"), QStringLiteral("W")},
                                               {QStringLiteral("G2"), QStringLiteral("w")},
                                               {QStringLiteral("G3"), QStringLiteral(" W2 ")},
                                               {QStringLiteral("g1"), QStringLiteral("W ")}};
    mdlJxc::ApplyStockMoves(d, pairs, before, after);

    struct Row
    {
        const char *goods;
        const char *warehouse;
        double amount;
    };
    const Row rows[] = {{"G1", "W", 7}, {"G2", "W", 2}, {"G3", "W2", 11}};
    for (const Row &r : rows) {
        const QString where = QStringLiteral(" FROM JXC_CKCJB WHERE CLCode = ? AND CKName = ?");
        const QVariantList key{QString::fromLatin1(r.goods), QString::fromLatin1(r.warehouse)};
        EXPECT_EQ(count(QStringLiteral("SELECT count(*)") + where, key), 1) << r.goods;
        EXPECT_DOUBLE_EQ(d.Scalar(QStringLiteral("SELECT Amount") + where, key).toDouble(), r.amount) << r.goods;
        EXPECT_EQ(scalarText(QStringLiteral("SELECT GG") + where, key), QStringLiteral("1")) << r.goods;
    }
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM JXC_CKCJB")), 3);
}

} // namespace

INSTANTIATE_ENGINES(StockMoves);
