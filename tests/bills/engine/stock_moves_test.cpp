// Stock rows moved by a bill's own movement: rows that are there move by the difference, rows that
// are missing are counted in full from every movement, whatever letter case and blanks the bill's
// lines and pairs use.

#include "bills/engine/bills_fixture.h"

#include "bills/engine/stock_moves.h"
#include "platform/db/dbtool.h"
#include "platform/db/unprepared.h"

#include <QHash>

#include <QPair>

#include <functional>

namespace {

class StockMoves : public BillsTest
{
protected:
    void line(const QString &bill, const QString &goods, const QString &warehouse, int io, double amount)
    {
        exec(QStringLiteral("INSERT INTO JXC_IOCKCJB (ID, BillCode, IOType, CKName, CLCode, Amount) VALUES (?, ?, ?, ?, ?, ?)"),
             {++lastLineId, bill, io, warehouse, goods, amount});
    }

    using Move = std::function<void(const QList<QPair<QString, QString>> &, const mdlJxc::StockMoves &,
                                    const QHash<QString, qint64> *)>;
    void movedWithRowKeys(const Move &move);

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

// Pairs whose stock rows are moved with the keys of the rows as the save read them earlier: right
// keys, keys of other rows, of rows that are gone or a row stored with its code in other letters
// all move exactly the rows the goods and warehouses name, as without keys. `move` moves the
// pairs' rows from the bill's movement as stored (B1) to `after`, with the keys when given.
void StockMoves::movedWithRowKeys(const Move &move)
{
    line(QStringLiteral("H1"), QStringLiteral("G4"), QStringLiteral("W"), 1, 6);
    line(QStringLiteral("B1"), QStringLiteral("G4"), QStringLiteral("W"), -1, 2);
    DbTool &d = db();
    const QList<QPair<QString, QString>> pairs{{QStringLiteral("G1"), QStringLiteral("W")},
                                               {QStringLiteral("G2"), QStringLiteral("W")},
                                               {QStringLiteral("G3"), QStringLiteral("W")},
                                               {QStringLiteral("G4"), QStringLiteral("W")}};
    mdlJxc::StockMoves after;
    after.quantity.insert(mdlJxc::StockMoveKey(QStringLiteral("G1"), QStringLiteral("W")), -1);
    after.quantity.insert(mdlJxc::StockMoveKey(QStringLiteral("G2"), QStringLiteral("W")), -2);
    after.quantity.insert(mdlJxc::StockMoveKey(QStringLiteral("G3"), QStringLiteral("W")), -4);
    after.quantity.insert(mdlJxc::StockMoveKey(QStringLiteral("G4"), QStringLiteral("W")), -2);
    const auto key = [](const char *goods) { return mdlJxc::StockMoveKey(QString::fromLatin1(goods), QStringLiteral("W")); };

    enum class Keys { None, Own, OthersOrGone };
    for (const Keys keys : {Keys::None, Keys::Own, Keys::OthersOrGone}) {
        exec(QStringLiteral("DELETE FROM JXC_CKCJB"));
        exec(QStringLiteral("INSERT INTO JXC_CKCJB (ID, CLCode, CKName, Amount, GG) VALUES"
                            " (11, 'G1', 'W', 5, '0'), (12, 'G2', 'W', 3, '0'), (13, 'g3', 'W', 7, '0'), (14, 'G9', 'W', 1, '0')"));
        QHash<QString, qint64> ids;
        if (keys == Keys::Own)
            ids = {{key("G1"), 11}, {key("G2"), 12}, {key("G3"), 13}, {key("G4"), 99}};
        else if (keys == Keys::OthersOrGone)
            ids = {{key("G1"), 12}, {key("G2"), 14}, {key("G3"), 98}, {key("G4"), 11}};
        move(pairs, after, keys == Keys::None ? nullptr : &ids);
        if (HasFatalFailure())
            return;

        struct Row
        {
            int id;
            const char *goods;
            double amount;
        };
        // G4 had no row: counted from its movements, the bill's line among them.
        const Row rows[] = {{11, "G1", 4}, {12, "G2", 1}, {13, "g3", 3}, {14, "G9", 1}};
        for (const Row &r : rows) {
            EXPECT_EQ(scalarText(QStringLiteral("SELECT CLCode FROM JXC_CKCJB WHERE ID = ?"), {r.id}),
                      QString::fromLatin1(r.goods));
            EXPECT_DOUBLE_EQ(d.Scalar(QStringLiteral("SELECT Amount FROM JXC_CKCJB WHERE ID = ?"), {r.id}).toDouble(),
                             r.amount)
                << r.goods << " with keys " << int(keys);
        }
        EXPECT_DOUBLE_EQ(d.Scalar(QStringLiteral("SELECT Amount FROM JXC_CKCJB WHERE CLCode = 'G4' AND CKName = 'W'")).toDouble(),
                         4)
            << "with keys " << int(keys);
        EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM JXC_CKCJB")), 5) << "with keys " << int(keys);
        EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM JXC_CKCJB WHERE GG = '1'")), 4) << "with keys " << int(keys);
    }
}

// The server's move statement may be handed the keys of the rows as the save read them earlier.
TEST_P(StockMoves, RowKeysReadEarlierMoveTheRowsTheCodesName)
{
    if (engine() != testkit::PostgreSQL)
        GTEST_SKIP() << "only the server's posting sends its moves as statements";
    DbTool &d = db();
    movedWithRowKeys([&](const QList<QPair<QString, QString>> &pairs, const mdlJxc::StockMoves &after,
                         const QHash<QString, qint64> *ids) {
        QList<DbUnprepared::Statement> statements;
        ASSERT_TRUE(mdlJxc::BillStockStatements(d, pairs, {}, QStringLiteral("B1"), statements, &after, ids));
        ASSERT_TRUE(DbUnprepared::RunTogether(d, statements)) << d.LastError().toStdString();
    });
}

// So may the moves made row by row (the file set's).
TEST_P(StockMoves, RowKeysHandedToTheMovesMoveTheRowsTheCodesName)
{
    DbTool &d = db();
    movedWithRowKeys([&](const QList<QPair<QString, QString>> &pairs, const mdlJxc::StockMoves &after,
                         const QHash<QString, qint64> *ids) {
        mdlJxc::ApplyStockMoves(d, pairs, {}, after, nullptr, ids);
    });
}

} // namespace

INSTANTIATE_ENGINES(StockMoves);

// The key of a goods and warehouse is the goods lowered, a separator and the warehouse trimmed and
// lowered, as Qt lowers texts, whatever letters they hold.
TEST(StockMoveKeys, GoodsAndTrimmedWarehouseLowered)
{
    const char16_t *goods[] = {u"SP000001", u"sp-01 ", u"", u"\u5546\u54c1A", u"\u0130X", u"\u03a3\u039f",
                               u"\u24b6B", u"\u2160", u"\U0001F600z", u"\u00c9t\u00e9"};
    const char16_t *warehouses[] = {u"W", u" Main Store ", u"\u603b\u4ed3", u"\u603b\u4ed3B ", u"", u"\u0130",
                                    u"\t\u00c5\u00a0"};
    for (const char16_t *g : goods)
        for (const char16_t *w : warehouses) {
            const QString goodsCode = QString::fromUtf16(g), warehouse = QString::fromUtf16(w);
            EXPECT_EQ(mdlJxc::StockMoveKey(goodsCode, warehouse),
                      goodsCode.toLower() + QLatin1Char('\x1f') + warehouse.trimmed().toLower())
                << goodsCode.toStdString() << " / " << warehouse.toStdString();
        }
    EXPECT_EQ(mdlJxc::StockMoveKey(QString(), QString()), QStringLiteral("\x1f"));
}
