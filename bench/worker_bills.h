#pragma once
// The bills one posting workstation of the worker benchmark saves, drawn from its random sequence:
// virel-posting-workers saves them through the posting, the raw bound in virel-bench-posting-ratio
// writes the same bills by hand.

#include <QString>

#include <random>
#include <vector>

namespace workerbills {

struct Line
{
    int goods;  // 1-based: goods "G001"..
    int amount;
    int price;
};

// A purchase receipt (31) into, or a sales issue (41) out of, warehouse "W1" or "W2", for supplier
// or customer number `partner` (1-based).
struct Bill
{
    bool receipt = false;
    QString warehouse;
    int partner = 0;
    std::vector<Line> lines;
};

inline int Pick(std::mt19937 &random, int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(random); }

inline QString GoodsCode(int goods) { return QStringLiteral("G%1").arg(goods, 3, 10, QLatin1Char('0')); }

// `count` lines of random goods among `goods`, 1 to 9 pieces at 1 to 20 each.
inline std::vector<Line> DrawLines(std::mt19937 &random, int goods, int count)
{
    std::vector<Line> lines;
    for (int r = 0; r < count; ++r) {
        Line l;
        l.goods = Pick(random, 1, goods);
        l.amount = Pick(random, 1, 9);
        l.price = Pick(random, 1, 20);
        lines.push_back(l);
    }
    return lines;
}

inline Bill DrawBill(std::mt19937 &random, int goods, int count, int partners)
{
    Bill b;
    b.receipt = Pick(random, 0, 1) == 0;
    b.warehouse = Pick(random, 0, 1) == 0 ? QStringLiteral("W1") : QStringLiteral("W2");
    b.partner = Pick(random, 1, partners);
    b.lines = DrawLines(random, goods, count);
    return b;
}

// Where turn `turn` of `turns` begins among a workstation's bills: the `warmUp` first are saved
// before the clock runs, the rest in turns of as equal a size as they divide into.
inline int TurnStart(int bills, int warmUp, int turns, int turn)
{
    return warmUp + int(qint64(bills - warmUp) * turn / turns);
}

} // namespace workerbills
