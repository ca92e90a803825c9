// Saving, deleting and voiding bills with goods lines as one unit: stock per warehouse and goods,
// the moving average cost, executed amounts of source bills and partner totals, on both engines.

#include "bills/linegrid/line_grid.h"
#include "bills/engine/average_cost_fixture.h"

#include "bills/engine/advisory_lock.h"
#include "bills/model/cls_mtl.h"
#include "bills/model/cls_order.h"
#include "bills/engine/order_store.h"
#include "bills/engine/partner_totals.h"
#include "bills/form/bill_posting.h"
#include "bills/model/bill_lines.h"
#include "core/edit_versions.h"
#include "goods/stock_checks.h"
#include "platform/grid/flexgrid.h"

#include <functional>
#include <map>
#include <memory>
#include <random>
#include <vector>

namespace {

struct Line
{
    Line(const QString &g, double q, double p = 0, double c = 0, const QString &r = {}, int rt = 0)
        : goods(g), qty(q), price(p), cost(c), rel(r), relType(rt)
    {
    }
    QString goods;
    double qty;
    double price;
    double cost;    // carried by a purchase return
    QString rel;    // source bill
    int relType;
};

// Bill directions and warehouses by type, as the bill window fills them.
int directionOf(int type)
{
    switch (type) {
    case 31: case 35: case 36: case 42: case 52: case 53: case 56: return 1;
    case 33: case 41: case 43: case 44: case 46: case 51: case 57: return -1;
    default: return 0;
    }
}

class PostingTest : public AverageCostTest
{
protected:
    void SetUp() override
    {
        AverageCostTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        savedZeroKC = glngAllowZeroKC;
        savedTH = glngTHAutoCalcDD;
        glngAllowZeroKC = 1;
        glngTHAutoCalcDD = 0;
        int id = 1;
        for (const char *code : {"A", "B", "C"})
            exec(QStringLiteral("INSERT INTO Pub_CJB (ID, Code, Name, CostPrice) VALUES (?, ?, ?, 0)"),
                 {id++, QLatin1String(code), QLatin1String(code)});
        exec(QStringLiteral("INSERT INTO JXC_CK (ID, Name, OrderNo) VALUES (1, 'W', 1), (2, 'W2', 2)"));
        exec(QStringLiteral("INSERT INTO Pub_Vender (ID, Code, Name) VALUES (1, 'V001', '供应商甲')"));
        exec(QStringLiteral("INSERT INTO Pub_Customer (ID, Code, Name) VALUES (1, 'C001', '客户乙')"));
    }

    void TearDown() override
    {
        bills.clear();
        glngAllowZeroKC = savedZeroKC;
        glngTHAutoCalcDD = savedTH;
        AverageCostTest::TearDown();
    }

    static std::unique_ptr<FlexGrid> gridOf(const std::vector<Line> &lines)
    {
        auto grid = std::make_unique<FlexGrid>();
        grid->SetCols(2);
        grid->SetFixedRows(1);
        grid->SetRows(1 + int(lines.size()));
        grid->SetColKey(1, QStringLiteral("Amount"));
        for (int i = 0; i < int(lines.size()); ++i) {
            const Line &l = lines[std::size_t(i)];
            auto m = std::make_shared<clsMtl>();
            m->ID = -1;
            m->Code = l.goods;
            m->name = l.goods;
            m->SetAmount(l.qty);
            m->UpdatePrice(l.price);
            m->CostPrice = l.cost;
            m->RelBillCode = l.rel;
            m->RelOrderType = l.relType;
            grid->SetRowObject<clsMtl>(1 + i, m);
            grid->SetTextMatrix(1 + i, 1, QString::number(l.qty));
        }
        return grid;
    }

    // A bill as the window holds it: its header and its goods grid.
    struct Bill
    {
        clsOrder order;
        std::unique_ptr<FlexGrid> grid;
    };

    static clsOrder header(int type, const QString &code, const QString &warehouse, const QString &to = {})
    {
        clsOrder o;
        o.SetOrderType(type);
        o.ObjID = type;
        o.Code = code;
        o.InOutType = directionOf(type);
        o.BillDate = QStringLiteral("2026-03-02 09:00:00");
        o.BillMan = QStringLiteral("Admin");
        if (type == 57) {
            o.OutCK = warehouse;
            o.InCK = to;
        } else if (o.InOutType == 1) {
            o.InCK = warehouse;
        } else {
            o.OutCK = warehouse;
        }
        if (type == 31 || type == 33) {
            o.CustomerCode = QStringLiteral("V001");
            o.Vender = QStringLiteral("供应商甲");
        } else if (type == 2 || type == 41 || type == 42) {
            o.CustomerCode = QStringLiteral("C001");
            o.Customer = QStringLiteral("客户乙");
        }
        return o;
    }

    // Saves a new bill; it is kept under its number for later edits, deletes and voids.
    bool post(int type, const QString &code, const std::vector<Line> &lines, const QString &warehouse = QStringLiteral("W"),
              const QString &to = {}, QString *message = nullptr)
    {
        Bill b{header(type, code, warehouse, to), gridOf(lines)};
        for (const Line &l : lines)
            b.order.TotalPrice += l.qty * l.price;
        const bool ok = BillPosting::SaveBill(b.order, 2, mdlMtl::TidyGridLines(b.grid->Model()), message);
        if (ok)
            bills[code] = std::move(b);
        return ok;
    }

    bool edit(const QString &code, const std::vector<Line> &lines, QString *message = nullptr)
    {
        Bill &b = bills.at(code);
        b.grid = gridOf(lines);
        return BillPosting::SaveBill(b.order, 3, mdlMtl::TidyGridLines(b.grid->Model()), message);
    }

    bool remove(const QString &code) { return BillPosting::DeleteBill(bills.at(code).order); }
    bool voidBill(const QString &code) { return BillPosting::VoidBill(bills.at(code).order); }

    // The changes of a stored bill that several tests put side by side.
    enum class Change { Edit, Delete, Void };
    // `change` made to the bill `code`; an edit gives it `lines`.
    bool apply(Change change, const QString &code, const std::vector<Line> &lines, QString *message = nullptr)
    {
        if (change == Change::Delete)
            return remove(code);
        if (change == Change::Void)
            return voidBill(code);
        return edit(code, lines, message);
    }

    double stock(const QString &goods, const QString &warehouse = QStringLiteral("W"))
    {
        return db().Scalar(QStringLiteral("SELECT Amount FROM JXC_CKCJB WHERE CKName = ? AND CLCode = ?"), {warehouse, goods})
            .toDouble();
    }

    // The stock and cost of goods A, B and C in W and both partners' totals, as texts.
    QStringList goodsAndPartnerFigures()
    {
        QStringList s;
        for (const QString g : {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")})
            s << QString::number(stock(g)) << QString::number(cost(g), 'g', 12);
        s << scalarText(QStringLiteral("SELECT TotalJE FROM Pub_Vender WHERE Code = 'V001'"))
          << scalarText(QStringLiteral("SELECT TotalJE FROM Pub_Customer WHERE Code = 'C001'"));
        return s;
    }

    // Every stock row holds the sum of its movements, every pair with movements has exactly one
    // row, and no row lacks its warehouse.
    void expectStockMatchesMovements()
    {
        EXPECT_EQ(count(QStringLiteral(
                      "SELECT count(*) FROM JXC_CKCJB K WHERE abs(K.Amount - COALESCE((SELECT Sum(V.Amount * V.IOType)"
                      " FROM v_cjkc V WHERE V.CKName = K.CKName AND V.CLCode = K.CLCode), 0)) > 0.000001")),
                  0);
        EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM (SELECT CKName, CLCode FROM v_cjkc GROUP BY CKName, CLCode) P"
                                       " WHERE (SELECT count(*) FROM JXC_CKCJB K WHERE K.CKName = P.CKName"
                                       " AND K.CLCode = P.CLCode) <> 1")),
                  0);
        EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM JXC_CKCJB WHERE CKName = '' OR CKName IS NULL")), 0);
    }

    std::map<QString, Bill> bills;

private:
    int savedZeroKC = 0, savedTH = 0;
};

// One goods in warehouse W under average costing, bill after bill.
TEST_P(PostingTest, MovingAverageScenario)
{
    struct Step { int type; double qty; double price; double cost; double stock; double avg; };
    const Step steps[] = {
        {31, 10, 3, 0, 10, 3},  // receipt
        {31, 5, 6, 0, 15, 4},   // receipt at a higher price
        {41, 8, 9, 0, 7, 4},    // issue: no cost step
        {33, 2, 0, 6, 5, 3.2},  // purchase return with its own cost
        {42, 1, 9, 0, 6, 3.2},  // sales return: no cost step
        {56, 5, 0, 0, 5, 3.2},  // stocktake counted 5
    };
    int n = 0;
    for (const Step &s : steps) {
        const QString code = QStringLiteral("S%1").arg(++n);
        SCOPED_TRACE(code.toStdString());
        if (s.type == 56) {
            // The stocktake line carries the counted stock; its quantity is counted minus book.
            Bill b{header(56, code, QStringLiteral("W")), gridOf({{QStringLiteral("A"), 0}})};
            b.grid->SetCols(4);
            b.grid->SetColKey(2, QStringLiteral("QMAmount"));
            b.grid->SetColKey(3, QStringLiteral("PDAmount"));
            auto line = b.grid->RowObject<clsMtl>(1);
            line->PDAmount = s.qty;
            mdlMtl::UpdateCKKC(QStringLiteral("W"), *line, code, true);
            EXPECT_DOUBLE_EQ(line->Amount(), -1);
            ASSERT_TRUE(BillPosting::SaveBill(b.order, 2, mdlMtl::TidyGridLines(b.grid->Model())));
        } else {
            ASSERT_TRUE(post(s.type, code, {{QStringLiteral("A"), s.qty, s.price, s.cost}}));
        }
        EXPECT_DOUBLE_EQ(stock(QStringLiteral("A")), s.stock);
        EXPECT_NEAR(cost(QStringLiteral("A")), s.avg, 1e-9);
    }
    expectStockMatchesMovements();
}

// The cost cases beside the chain: negative stock before a receipt, costing off, and the three
// mends (re-save unchanged, delete or void of the latest cost bill, two lines of one goods).
TEST_P(PostingTest, CostCases)
{
    enum Kind { Save, Resave, Delete, Void };
    struct Act { Kind kind; int type; std::vector<Line> lines; };
    struct Case { const char *name; int costing; double startCost; std::vector<Act> acts; double stockW; double avg; };
    const QString a = QStringLiteral("A");
    const std::vector<Case> cases = {
        // Nothing on hand before the receipt: the goods cost what the receipt paid.
        {"negative stock before a receipt", 1, 2, {{Save, 41, {{a, 5, 9}}}, {Save, 31, {{a, 10, 3}}}}, 5, 3},
        {"costing off", 0, 2, {{Save, 31, {{a, 10, 3}}}}, 10, 2},
        {"re-save unchanged", 1, 0, {{Save, 31, {{a, 5, 2}}}, {Save, 31, {{a, 10, 3}}}, {Resave, 0, {}}}, 15, 8.0 / 3},
        {"delete the latest", 1, 0, {{Save, 31, {{a, 5, 2}}}, {Save, 31, {{a, 10, 3}}}, {Delete, 0, {}}}, 5, 2},
        {"void the latest", 1, 0, {{Save, 31, {{a, 5, 2}}}, {Save, 31, {{a, 10, 3}}}, {Void, 0, {}}}, 5, 2},
        {"two lines of one goods", 1, 0, {{Save, 31, {{a, 5, 2}}}, {Save, 31, {{a, 10, 3}, {a, 10, 3}}}}, 25, 2.8},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        exec(QStringLiteral("DELETE FROM JXC_IOCK"));
        exec(QStringLiteral("DELETE FROM JXC_IOCKCJB"));
        exec(QStringLiteral("DELETE FROM JXC_CKCJB"));
        exec(QStringLiteral("DELETE FROM JXC_CostLog"));
        exec(QStringLiteral("UPDATE Pub_CJB SET CostPrice = ?"), {c.startCost});
        bills.clear();
        glngGoodsPriceCalcType = c.costing;
        QString last;
        int n = 0;
        for (const Act &act : c.acts) {
            if (act.kind == Save) {
                last = QStringLiteral("K%1").arg(++n);
                ASSERT_TRUE(post(act.type, last, act.lines));
            } else if (act.kind == Resave) {
                Bill &b = bills.at(last);
                ASSERT_TRUE(BillPosting::SaveBill(b.order, 3, mdlMtl::TidyGridLines(b.grid->Model())));
            } else if (act.kind == Delete) {
                ASSERT_TRUE(remove(last));
            } else {
                ASSERT_TRUE(voidBill(last));
            }
        }
        EXPECT_DOUBLE_EQ(stock(a), c.stockW);
        EXPECT_NEAR(cost(a), c.avg, 1e-9);
        expectStockMatchesMovements();
    }
}

// An older purchase return saved again after later receipts: its old movement leaves today's
// cost and its new one enters it; the later receipt keeps its share. The cost log agrees.
TEST_P(PostingTest, OlderReturnSavedAgainAfterALaterReceipt)
{
    const QString a = QStringLiteral("A");
    exec(QStringLiteral("UPDATE Pub_CJB SET CostPrice = 0"));
    ASSERT_TRUE(post(31, QStringLiteral("R1"), {{a, 10, 3}}));
    ASSERT_TRUE(post(33, QStringLiteral("T1"), {{a, 5, 3, 3}}));
    EXPECT_NEAR(cost(a), 3, 1e-12);
    ASSERT_TRUE(post(31, QStringLiteral("R2"), {{a, 5, 6}}));
    EXPECT_NEAR(cost(a), 4.5, 1e-12);

    const struct
    {
        const char *name;
        double qty;
        double expected;
    } steps[] = {{"unchanged", 5, 4.5}, {"unchanged again", 5, 4.5}, {"5 to 4", 4, 48.0 / 11}, {"back to 5", 5, 4.5}};
    for (const auto &step : steps) {
        QString message;
        ASSERT_TRUE(edit(QStringLiteral("T1"), {{a, step.qty, 3, 3}}, &message)) << step.name << message.toStdString();
        EXPECT_NEAR(cost(a), step.expected, 1e-9) << step.name;
        EXPECT_NEAR(db().Scalar(QStringLiteral("SELECT CostAfter FROM JXC_CostLog WHERE BillCode = 'T1'")).toDouble(),
                    cost(a), 1e-9)
            << step.name;
        EXPECT_DOUBLE_EQ(stock(a), 10 - step.qty + 5) << step.name;
    }
    expectStockMatchesMovements();
}

// A warehouse name typed with a trailing blank is the same warehouse: the line is stored under
// the trimmed name and the one stock row counts both bills.
TEST_P(PostingTest, WarehouseNameWithATrailingBlank)
{
    const QString a = QStringLiteral("A");
    glngAllowZeroKC = 0;
    ASSERT_TRUE(post(31, QStringLiteral("R1"), {{a, 5, 3}}, QStringLiteral("W ")));
    QString message;
    ASSERT_TRUE(post(41, QStringLiteral("X1"), {{a, 2, 9}}, QStringLiteral("W"), {}, &message)) << message.toStdString();
    EXPECT_EQ(db().Scalar(QStringLiteral("SELECT CKName FROM JXC_IOCKCJB WHERE BillCode = 'R1'")).toString(),
              QStringLiteral("W"));
    EXPECT_DOUBLE_EQ(stock(a, QStringLiteral("W")), 3);
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM JXC_CKCJB WHERE CLCode = 'A'")), 1);
    expectStockMatchesMovements();
}

// A number set free by a delete is taken by a new bill of any stock kind, and a bill of another
// table may carry a stock bill's number: the stock rows move by the new bill's lines alone.
TEST_P(PostingTest, NumberTakenAgainMovesStockByTheNewLinesOnly)
{
    const QString a = QStringLiteral("A"), b = QStringLiteral("B");
    struct Case
    {
        const char *name;
        int firstType;
        bool deleteFirst;
        int secondType;
        double stockA;
        double stockB;
    };
    // The first bill moves 4 of A (and 1 of B), the second 2 of A and 3 of B, in W (a transfer
    // out of W into W2); a processing bill stores its lines in a table of its own.
    const Case cases[] = {
        {"issue after a deleted issue", 41, true, 41, -2, -3},
        {"receipt after a deleted issue", 41, true, 31, 2, 3},
        {"transfer after a deleted receipt", 31, true, 57, -2, -3},
        {"issue after a deleted transfer", 57, true, 41, -2, -3},
        {"processing bill beside a receipt", 31, false, 4702, 4, 1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        exec(QStringLiteral("DELETE FROM JXC_IOCK"));
        exec(QStringLiteral("DELETE FROM JXC_IOCKCJB"));
        exec(QStringLiteral("DELETE FROM JXC_CKCJB"));
        bills.clear();
        const QString code = QStringLiteral("N1");
        ASSERT_TRUE(post(c.firstType, code, {{a, 4, 2}, {b, 1, 2}}, QStringLiteral("W"), QStringLiteral("W2")));
        if (c.deleteFirst) {
            ASSERT_TRUE(remove(code));
            EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM JXC_IOCKCJB WHERE BillCode = 'N1'")), 0);
        }
        Bill second{header(c.secondType, code, QStringLiteral("W"), QStringLiteral("W2")), gridOf({{a, 2, 5}, {b, 3, 5}})};
        if (c.secondType == 4702) {
            // Into W, where the receipt's lines under the same number lie.
            second.order.InOutType = 1;
            second.order.InCK = QStringLiteral("W");
        }
        QString message;
        ASSERT_TRUE(BillPosting::SaveBill(second.order, 2, mdlMtl::TidyGridLines(second.grid->Model()), &message))
            << message.toStdString();
        EXPECT_NEAR(stock(a), c.stockA, 1e-9);
        EXPECT_NEAR(stock(b), c.stockB, 1e-9);
        expectStockMatchesMovements();
    }
}

TEST_P(PostingTest, TransferIsStoredTwiceAndDeletedWhole)
{
    ASSERT_TRUE(post(31, QStringLiteral("R1"), {{QStringLiteral("A"), 10, 3}}));
    ASSERT_TRUE(post(57, QStringLiteral("T1"), {{QStringLiteral("A"), 3}}, QStringLiteral("W"), QStringLiteral("W2")));
    const auto rs = db().OpenRecordset(
        QStringLiteral("SELECT ID, IOType, CKName, Amount FROM JXC_IOCKCJB WHERE BillCode = 'T1' ORDER BY IOType"));
    ASSERT_TRUE(rs);
    ASSERT_EQ(rs->RecordCount(), 2);
    rs->MoveFirst();
    const int firstId = rs->Field(0).toInt();
    EXPECT_EQ(rs->Field(1).toInt(), -1);
    EXPECT_EQ(rs->Field(2).toString(), QStringLiteral("W"));
    rs->MoveNext();
    EXPECT_EQ(rs->Field(1).toInt(), 1);
    EXPECT_EQ(rs->Field(2).toString(), QStringLiteral("W2"));
    EXPECT_NE(rs->Field(0).toInt(), firstId);
    EXPECT_DOUBLE_EQ(stock(QStringLiteral("A"), QStringLiteral("W")), 7);
    EXPECT_DOUBLE_EQ(stock(QStringLiteral("A"), QStringLiteral("W2")), 3);
    EXPECT_NEAR(cost(QStringLiteral("A")), 3, 1e-9); // a transfer carries no cost

    ASSERT_TRUE(remove(QStringLiteral("T1")));
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM JXC_IOCKCJB WHERE BillCode = 'T1'")), 0);
    EXPECT_DOUBLE_EQ(stock(QStringLiteral("A"), QStringLiteral("W")), 10);
    EXPECT_DOUBLE_EQ(stock(QStringLiteral("A"), QStringLiteral("W2")), 0);
    expectStockMatchesMovements();
}

// Any mix of saves, edits (other goods, quantities, warehouses), deletes and voids keeps every
// stock row equal to the sum of its movements.
TEST_P(PostingTest, RandomMixKeepsStockEqualToMovements)
{
    glngGoodsPriceCalcType = 0; // the later-bill guard would refuse most edits of receipts
    std::mt19937 random(20260302);
    const auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(random); };
    const QStringList goods{QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")};
    const QStringList warehouses{QStringLiteral("W"), QStringLiteral("W2")};
    const auto someLines = [&] {
        std::vector<Line> lines;
        for (int i = pick(1, 3); i > 0; --i)
            lines.push_back({goods[pick(0, 2)], double(pick(1, 9)), double(pick(1, 5))});
        return lines;
    };
    std::vector<QString> live;
    int made = 0;
    for (int op = 0; op < 40; ++op) {
        const int kind = live.empty() ? 0 : pick(0, 5);
        SCOPED_TRACE("operation " + std::to_string(op) + " kind " + std::to_string(kind));
        if (kind <= 2) {
            const int type = std::vector<int>{31, 41, 57}[std::size_t(pick(0, 2))];
            const int w = pick(0, 1);
            const QString code = QStringLiteral("M%1").arg(++made);
            ASSERT_TRUE(post(type, code, someLines(), warehouses[w], warehouses[1 - w]));
            live.push_back(code);
        } else {
            const std::size_t at = std::size_t(pick(0, int(live.size()) - 1));
            const QString code = live[at];
            if (kind == 3) {
                clsOrder &o = bills.at(code).order;
                if (pick(0, 1) == 1 && o.OrderType() != 57)
                    (o.InOutType == 1 ? o.InCK : o.OutCK) = warehouses[pick(0, 1)];
                QString message;
                ASSERT_TRUE(edit(code, someLines(), &message)) << message.toStdString();
            } else {
                ASSERT_TRUE(kind == 4 ? remove(code) : voidBill(code));
                live.erase(live.begin() + std::ptrdiff_t(at));
            }
        }
        expectStockMatchesMovements();
        if (HasFailure())
            return;
    }
    EXPECT_GT(count(QStringLiteral("SELECT count(*) FROM JXC_CKCJB")), 0);
}

// An issue beyond the stock while negative stock is not allowed: the check's message, nothing
// stored. Taking the stock to exactly 0 passes.
TEST_P(PostingTest, NegativeStockRefusedWithNothingStored)
{
    glngAllowZeroKC = 0;
    ASSERT_TRUE(post(31, QStringLiteral("R1"), {{QStringLiteral("A"), 8, 3}, {QStringLiteral("B"), 5, 3}}));
    struct Case { double qty; bool saved; double stockAfter; };
    for (const Case c : {Case{10, false, 8}, Case{8, true, 0}}) {
        SCOPED_TRACE(c.qty);
        QString message;
        EXPECT_EQ(post(41, QStringLiteral("I1"), {{QStringLiteral("B"), 1, 2}, {QStringLiteral("A"), c.qty, 5}},
                       QStringLiteral("W"), {}, &message),
                  c.saved);
        EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM JXC_IOCK WHERE Code = 'I1'")), c.saved ? 1 : 0);
        EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM JXC_IOCKCJB WHERE BillCode = 'I1'")), c.saved ? 2 : 0);
        EXPECT_DOUBLE_EQ(stock(QStringLiteral("A")), c.stockAfter);
        if (!c.saved) {
            EXPECT_FALSE(message.isEmpty());
            const QString shown = dialogs.lastMessage();
            EXPECT_TRUE(shown.contains(QStringLiteral("当前库存为 [ 8]"))) << shown.toStdString();
            EXPECT_TRUE(shown.contains(QStringLiteral("将出现负库存-2小于零!"))) << shown.toStdString();
        }
        EXPECT_DOUBLE_EQ(stock(QStringLiteral("B")), c.saved ? 4 : 5);
    }
}

// A statement refused in the middle of the lines: the header, the lines before it, their stock
// and cost all go back, and the bill keeps the ID and number it had.
TEST_P(PostingTest, FailureInTheMiddleLeavesNothing)
{
    ASSERT_TRUE(post(31, QStringLiteral("R0"), {{QStringLiteral("A"), 5, 2}}));
    if (engine() == testkit::SQLite) {
        exec(QStringLiteral("CREATE TRIGGER no_c BEFORE INSERT ON JXC_IOCKCJB WHEN NEW.CLCode = 'C'"
                            " BEGIN SELECT RAISE(ABORT, 'goods C refused'); END"));
    } else {
        exec(QStringLiteral("CREATE FUNCTION no_c() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN"
                            " IF NEW.CLCode = 'C' THEN RAISE EXCEPTION 'goods C refused'; END IF; RETURN NEW; END $$"));
        exec(QStringLiteral("CREATE TRIGGER no_c BEFORE INSERT ON JXC_IOCKCJB FOR EACH ROW EXECUTE FUNCTION no_c()"));
    }
    const double totalBefore = db().Scalar(QStringLiteral("SELECT TotalJE FROM Pub_Vender WHERE Code = 'V001'")).toDouble();
    Bill b{header(31, QStringLiteral("R1"), QStringLiteral("W")),
           gridOf({{QStringLiteral("A"), 10, 3}, {QStringLiteral("B"), 4, 1}, {QStringLiteral("C"), 1, 1}})};
    b.order.TotalPrice = 35;
    QString message;
    EXPECT_FALSE(BillPosting::SaveBill(b.order, 2, mdlMtl::TidyGridLines(b.grid->Model()), &message));
    EXPECT_FALSE(message.isEmpty());
    EXPECT_EQ(b.order.ID, 0);
    EXPECT_EQ(b.order.Code, QStringLiteral("R1"));
    EXPECT_EQ(b.grid->RowObject<clsMtl>(1)->ID, -1);
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM JXC_IOCK WHERE Code = 'R1'")), 0);
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM JXC_IOCKCJB WHERE BillCode = 'R1'")), 0);
    EXPECT_DOUBLE_EQ(stock(QStringLiteral("A")), 5);
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM JXC_CKCJB WHERE CLCode = 'B'")), 0);
    EXPECT_NEAR(cost(QStringLiteral("A")), 2, 1e-9);
    EXPECT_DOUBLE_EQ(db().Scalar(QStringLiteral("SELECT TotalJE FROM Pub_Vender WHERE Code = 'V001'")).toDouble(),
                     totalBefore);
    expectStockMatchesMovements();
}

// The server aborting a save as a deadlock: the whole save runs again and lands once, with the
// IDs of its second run on the bill and its lines.
TEST_P(PostingTest, DeadlockIsRetried)
{
    if (engine() != testkit::PostgreSQL)
        GTEST_SKIP() << "a server-side deadlock needs PostgreSQL";
    // A sequence is not rolled back, so only the first attempt meets the error.
    exec(QStringLiteral("CREATE SEQUENCE once_seq"));
    exec(QStringLiteral("CREATE FUNCTION once_deadlock() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN"
                        " IF NEW.CLCode = 'B' AND nextval('once_seq') = 1 THEN"
                        " RAISE EXCEPTION 'simulated abort' USING ERRCODE = '40P01'; END IF; RETURN NEW; END $$"));
    exec(QStringLiteral("CREATE TRIGGER once_deadlock BEFORE INSERT ON JXC_IOCKCJB FOR EACH ROW EXECUTE FUNCTION once_deadlock()"));
    QString message;
    ASSERT_TRUE(post(31, QStringLiteral("R1"), {{QStringLiteral("A"), 10, 3}, {QStringLiteral("B"), 4, 2}}, QStringLiteral("W"),
                     {}, &message))
        << message.toStdString();
    EXPECT_EQ(count(QStringLiteral("SELECT nextval('once_seq')")), 3); // two attempts met the trigger
    const Bill &b = bills.at(QStringLiteral("R1"));
    EXPECT_EQ(count(QStringLiteral("SELECT ID FROM JXC_IOCK WHERE Code = 'R1'")), b.order.ID);
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM JXC_IOCKCJB WHERE BillCode = 'R1'")), 2);
    for (int row = 1; row <= 2; ++row) {
        const auto line = b.grid->RowObject<clsMtl>(row);
        EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM JXC_IOCKCJB WHERE BillCode = 'R1' AND ID = ? AND CLCode = ?"),
                        {line->ID, line->Code}),
                  1);
    }
    EXPECT_DOUBLE_EQ(stock(QStringLiteral("A")), 10);
    EXPECT_DOUBLE_EQ(stock(QStringLiteral("B")), 4);
    EXPECT_NEAR(cost(QStringLiteral("B")), 2, 1e-9);
}

// On a server a save plans its statements once for the connection, and only inside its own
// transaction: the reports and lists that run afterwards on the connection plan as before.
TEST_P(PostingTest, SavePlansOnceOnlyInsideItsTransaction)
{
    if (engine() != testkit::PostgreSQL)
        GTEST_SKIP() << "plan caching is a server setting";
    exec(QStringLiteral("CREATE TABLE seen_mode (mode TEXT)"));
    exec(QStringLiteral("CREATE FUNCTION note_mode() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN"
                        " INSERT INTO seen_mode VALUES (current_setting('plan_cache_mode')); RETURN NEW; END $$"));
    exec(QStringLiteral("CREATE TRIGGER note_mode BEFORE INSERT ON JXC_IOCKCJB FOR EACH ROW EXECUTE FUNCTION note_mode()"));
    const auto mode = [] {
        return gDbData->Scalar(QStringLiteral("SELECT current_setting('plan_cache_mode')")).toString().toStdString();
    };
    const std::string before = mode();
    QString message;
    ASSERT_TRUE(post(31, QStringLiteral("R1"), {{QStringLiteral("A"), 10, 3}, {QStringLiteral("B"), 4, 2}}, QStringLiteral("W"),
                     {}, &message))
        << message.toStdString();
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM seen_mode WHERE mode = 'force_generic_plan'")), 2);
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM seen_mode")), 2);
    EXPECT_EQ(mode(), before);
    EXPECT_EQ(before, "auto");
    EXPECT_DOUBLE_EQ(stock(QStringLiteral("A")), 10);
}

// Editing a receipt once a later stock bill exists, under average costing: refused with the
// guard's text, and nothing of the edit is stored, the header included.
TEST_P(PostingTest, EditRefusedByLaterBillStoresNothing)
{
    ASSERT_TRUE(post(31, QStringLiteral("R1"), {{QStringLiteral("A"), 10, 3}}));
    ASSERT_TRUE(post(41, QStringLiteral("I1"), {{QStringLiteral("A"), 2, 5}}));
    bills.at(QStringLiteral("R1")).order.Remark = QStringLiteral("changed");
    QString message;
    EXPECT_FALSE(edit(QStringLiteral("R1"), {{QStringLiteral("A"), 12, 3}}, &message));
    EXPECT_TRUE(message.contains(QStringLiteral("I1"))) << message.toStdString();
    EXPECT_TRUE(message.contains(QStringLiteral("采用加权平均价计算方法"))) << message.toStdString();
    EXPECT_EQ(scalarText(QStringLiteral("SELECT COALESCE(Remark, '') FROM JXC_IOCK WHERE Code = 'R1'")), QString());
    EXPECT_DOUBLE_EQ(db().Scalar(QStringLiteral("SELECT Sum(Amount) FROM JXC_IOCKCJB WHERE BillCode = 'R1'")).toDouble(), 10);
    EXPECT_DOUBLE_EQ(stock(QStringLiteral("A")), 8);
    EXPECT_NEAR(cost(QStringLiteral("A")), 3, 1e-9);
}

// A sales issue made from sales order SO: each SO line's executed quantity and SO's finished
// flag follow the issues, also when one is deleted or voided.
TEST_P(PostingTest, SalesIssueFromOrderSetsExecutedAndFinished)
{
    ASSERT_TRUE(post(2, QStringLiteral("SO"), {{QStringLiteral("A"), 10, 5}, {QStringLiteral("B"), 5, 5}}, {}));
    ASSERT_TRUE(post(31, QStringLiteral("R1"), {{QStringLiteral("A"), 20, 3}, {QStringLiteral("B"), 20, 3}}));
    const auto so = [&](int step, double execA, double execB, int flagF) {
        SCOPED_TRACE(step);
        EXPECT_DOUBLE_EQ(
            db().Scalar(QStringLiteral("SELECT AmountExec FROM JXC_OrderCJB WHERE BillCode = 'SO' AND CLCode = 'A'")).toDouble(),
            execA);
        EXPECT_DOUBLE_EQ(
            db().Scalar(QStringLiteral("SELECT AmountExec FROM JXC_OrderCJB WHERE BillCode = 'SO' AND CLCode = 'B'")).toDouble(),
            execB);
        EXPECT_EQ(count(QStringLiteral("SELECT FlagF FROM JXC_Order WHERE Code = 'SO'")), flagF);
    };
    const QString SO = QStringLiteral("SO");
    ASSERT_TRUE(post(41, QStringLiteral("I1"), {{QStringLiteral("A"), 10, 5, 0, SO, 2}, {QStringLiteral("B"), 3, 5, 0, SO, 2}}));
    so(1, 10, 3, 0);
    ASSERT_TRUE(post(41, QStringLiteral("I2"), {{QStringLiteral("B"), 2, 5, 0, SO, 2}}));
    so(2, 10, 5, 1);
    ASSERT_TRUE(remove(QStringLiteral("I2")));
    so(3, 10, 3, 0);
    ASSERT_TRUE(voidBill(QStringLiteral("I1")));
    so(4, 0, 0, 0);
}

// Supplier and customer totals follow every save, void and delete of their goods bills.
TEST_P(PostingTest, PartnerTotalsAfterSaveVoidDelete)
{
    struct Side {
        const char *table; int goodsType; int returnType; int moneyType; const char *name;
        double goods, back, money;
    };
    const Side sides[] = {
        {"Pub_Vender", 31, 33, 71, "供应商甲", 100, 30, 50},
        {"Pub_Customer", 41, 42, 81, "客户乙", 200, 20, 150},
    };
    for (const Side &s : sides) {
        SCOPED_TRACE(s.table);
        const QString code = QString::fromLatin1(s.table).startsWith(QLatin1String("Pub_V")) ? QStringLiteral("V001")
                                                                                               : QStringLiteral("C001");
        const QString prefix = QString::number(s.goodsType);
        clsOrder money = header(s.moneyType, prefix + QStringLiteral("-M"), {});
        money.CustomerCode = code;
        (s.moneyType == 71 ? money.Vender : money.Customer) = QString::fromUtf8(s.name);
        money.TotalPrice = s.money;
        ASSERT_TRUE(mdlJxc::AddOrder(money));
        const auto totals = [&](int step, double je, double ysf) {
            SCOPED_TRACE(step);
            const auto rs = db().OpenRecordset(
                QStringLiteral("SELECT TotalJE, TotalYSFMoney, TotalWSFMoney FROM %1 WHERE Code = ?").arg(QLatin1String(s.table)),
                {code});
            ASSERT_TRUE(rs && rs->RecordCount() == 1);
            rs->MoveFirst();
            EXPECT_DOUBLE_EQ(rs->Field(0).toDouble(), je);
            EXPECT_DOUBLE_EQ(rs->Field(1).toDouble(), ysf);
            EXPECT_DOUBLE_EQ(rs->Field(2).toDouble(), je - ysf);
        };
        ASSERT_TRUE(post(s.goodsType, prefix + QStringLiteral("-G"), {{QStringLiteral("A"), 10, s.goods / 10, s.goods / 10}}));
        totals(1, s.goods, s.money);
        ASSERT_TRUE(post(s.returnType, prefix + QStringLiteral("-R"), {{QStringLiteral("A"), 1, s.back, s.back}}));
        totals(2, s.goods - s.back, s.money);
        ASSERT_TRUE(voidBill(prefix + QStringLiteral("-R")));
        totals(3, s.goods, s.money);
        ASSERT_TRUE(remove(prefix + QStringLiteral("-G")));
        totals(4, 0, s.money);
    }
}

// An assembly bill stores its lines at the receiving warehouse (+1 when ZZCXType is not 0, -1
// when it is) whatever warehouse its type names: that stock row follows every save, edit and delete.
TEST_P(PostingTest, AssemblyKeepsTheStockOfItsLinesWarehouse)
{
    glngGoodsPriceCalcType = 0;
    ASSERT_TRUE(post(31, QStringLiteral("R1"), {{QStringLiteral("A"), 20, 3}, {QStringLiteral("B"), 20, 3}}));
    ASSERT_TRUE(post(31, QStringLiteral("R2"), {{QStringLiteral("A"), 20, 3}}, QStringLiteral("W2")));
    for (const int zz : {0, 1}) {
        SCOPED_TRACE(zz);
        const QString code = QStringLiteral("Z%1").arg(zz);
        Bill b{header(58, code, QStringLiteral("W")), gridOf({{QStringLiteral("A"), 4}, {QStringLiteral("B"), 2}})};
        b.order.InOutType = 0;
        b.order.InCK = QStringLiteral("W");
        b.order.OutCK = QStringLiteral("W2");
        b.order.ZZCXType = zz;
        ASSERT_TRUE(BillPosting::SaveBill(b.order, 2, mdlMtl::TidyGridLines(b.grid->Model())));
        bills[code] = std::move(b);
        const double sign = zz != 0 ? 1 : -1;
        EXPECT_DOUBLE_EQ(stock(QStringLiteral("A")), 20 + sign * 4);
        expectStockMatchesMovements();
        QString message;
        ASSERT_TRUE(edit(code, {{QStringLiteral("A"), 6}, {QStringLiteral("C"), 1}}, &message)) << message.toStdString();
        EXPECT_DOUBLE_EQ(stock(QStringLiteral("A")), 20 + sign * 6);
        EXPECT_DOUBLE_EQ(stock(QStringLiteral("B")), 20);
        expectStockMatchesMovements();
        ASSERT_TRUE(remove(code));
        EXPECT_DOUBLE_EQ(stock(QStringLiteral("A")), 20);
        EXPECT_DOUBLE_EQ(stock(QStringLiteral("C")), 0);
        EXPECT_DOUBLE_EQ(stock(QStringLiteral("A"), QStringLiteral("W2")), 20);
        expectStockMatchesMovements();
    }
}

// Two lines of one goods go out together: 5 + 5 with 8 on hand is refused with the check's
// message (once, for the summed quantity), and nothing is stored.
TEST_P(PostingTest, LinesOfOneGoodsAreCheckedTogether)
{
    glngAllowZeroKC = 0;
    ASSERT_TRUE(post(31, QStringLiteral("R1"), {{QStringLiteral("A"), 8, 3}, {QStringLiteral("B"), 5, 3}}));
    const int shownBefore = int(dialogs.messages().size());
    QString message;
    EXPECT_FALSE(post(41, QStringLiteral("I1"), {{QStringLiteral("A"), 5, 5}, {QStringLiteral("B"), 1, 5}, {QStringLiteral("A"), 5, 5}},
                      QStringLiteral("W"), {}, &message));
    EXPECT_TRUE(message.contains(QStringLiteral("[A]"))) << message.toStdString();
    const QStringList shown = dialogs.messages().mid(shownBefore);
    ASSERT_EQ(shown.size(), 1) << shown.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(shown.first().contains(QStringLiteral("当前库存为 [ 8]"))) << shown.first().toStdString();
    EXPECT_TRUE(shown.first().contains(QStringLiteral("将出现负库存-2小于零!"))) << shown.first().toStdString();
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM JXC_IOCK WHERE Code = 'I1'")), 0);
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM JXC_IOCKCJB WHERE BillCode = 'I1'")), 0);
    EXPECT_DOUBLE_EQ(stock(QStringLiteral("A")), 8);
    EXPECT_DOUBLE_EQ(stock(QStringLiteral("B")), 5);
    // 4 + 4 leaves 0: allowed.
    EXPECT_TRUE(post(41, QStringLiteral("I2"), {{QStringLiteral("A"), 4, 5}, {QStringLiteral("A"), 4, 5}}));
    EXPECT_DOUBLE_EQ(stock(QStringLiteral("A")), 0);
}

// The stock check's warnings (a limit passed) and its refusal of negative stock are said once per
// save, with the texts the check gives, and only when the save has ended: no box waits for the
// user while the save holds its number or locks. On a server the check's read goes with the
// number's claim, so an issue that may take the stock below zero takes two round trips.
TEST_P(PostingTest, StockCheckMessagesAreSaidOnceTheSaveHasEnded)
{
    struct Said : ui::Feedback
    {
        QStringList texts;
        int inTransaction = 0;
        int Message(const QString &text, int, const QString &) override
        {
            texts << text;
            inTransaction += gDbData->InTransaction() ? 1 : 0;
            return ui::vbOK;
        }
        QString Input(const QString &, const QString &, const QString &, bool *cancelled) override
        {
            *cancelled = true;
            return {};
        }
        void Busy(bool) override {}
    };
    ASSERT_TRUE(post(31, QStringLiteral("R1"), {{QStringLiteral("A"), 8, 3}, {QStringLiteral("B"), 5, 3}}));
    ASSERT_TRUE(db().Execute(QStringLiteral("UPDATE JXC_CKCJB SET DownAmount = 5 WHERE CLCode = 'A'")));
    // A transfer's check reads the stock with its number, after its locks.
    const struct
    {
        const char *code;
        int type;
        int allowNegative;
        double qty;
        bool saved;
        const char *said;
        double stockAfter;
        quint64 most;
    } cases[] = {{"I1", 41, 1, 4, true, "商品[A]在仓库 [W]中下限是5新库存量4", 4, 2},
                 {"I2", 41, 0, 6, false, "将出现负库存-2小于零!", 4, 2},
                 {"M1", 57, 1, 3, true, "商品[A]在仓库 [W]中下限是5新库存量1", 1, 9}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.code);
        glngAllowZeroKC = c.allowNegative;
        Said said;
        ui::Feedback &shown = ui::Say();
        ui::SetFeedback(&said);
        const quint64 before = gDbData->Statements();
        QString message;
        const bool saved = post(c.type, QLatin1String(c.code), {{QStringLiteral("B"), 1, 2}, {QStringLiteral("A"), c.qty, 5}},
                                QStringLiteral("W"), c.type == 57 ? QStringLiteral("W2") : QString(), &message);
        const quint64 roundTrips = gDbData->Statements() - before;
        ui::SetFeedback(&shown);
        EXPECT_EQ(saved, c.saved) << message.toStdString();
        ASSERT_EQ(said.texts.size(), 1) << said.texts.join(QLatin1Char('\n')).toStdString();
        EXPECT_TRUE(said.texts.first().contains(QString::fromUtf8(c.said))) << said.texts.first().toStdString();
        EXPECT_EQ(said.inTransaction, 0);
        EXPECT_EQ(message.contains(QStringLiteral("[A]")), !c.saved) << message.toStdString();
        EXPECT_DOUBLE_EQ(stock(QStringLiteral("A")), c.stockAfter);
        if (engine() == testkit::PostgreSQL && c.saved) {
            EXPECT_LE(roundTrips, c.most);
        }
    }
    expectStockMatchesMovements();
}

// An edited outgoing bill is checked against the stock without its own stored lines, whichever
// way it is stored: a sales issue writes its lines before the locks, a transfer after them.
// 8 of A in W; the bill first takes 3 + 3, then 5 + 5 (refused) or 4 + 4 (allowed).
TEST_P(PostingTest, EditedOutgoingBillIsCheckedAgainstTheStockWithoutIt)
{
    glngAllowZeroKC = 0;
    ASSERT_TRUE(post(31, QStringLiteral("R1"), {{QStringLiteral("A"), 8, 3}}));
    for (const int type : {41, 57}) {
        SCOPED_TRACE(type);
        const QString code = QStringLiteral("X%1").arg(type);
        const QString to = type == 57 ? QStringLiteral("W2") : QString();
        ASSERT_TRUE(post(type, code, {{QStringLiteral("A"), 3, 5}, {QStringLiteral("A"), 3, 5}}, QStringLiteral("W"), to));
        EXPECT_DOUBLE_EQ(stock(QStringLiteral("A")), 2);

        QString message;
        EXPECT_FALSE(edit(code, {{QStringLiteral("A"), 5, 5}, {QStringLiteral("A"), 5, 5}}, &message));
        EXPECT_TRUE(message.contains(QStringLiteral("[A]"))) << message.toStdString();
        EXPECT_TRUE(dialogs.lastMessage().contains(QStringLiteral("当前库存为 [ 8]"))) << dialogs.lastMessage().toStdString();
        EXPECT_DOUBLE_EQ(stock(QStringLiteral("A")), 2);
        EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM JXC_IOCKCJB WHERE BillCode = ? AND Amount = 3"), {code}),
                  type == 57 ? 4 : 2);

        EXPECT_TRUE(edit(code, {{QStringLiteral("A"), 4, 5}, {QStringLiteral("A"), 4, 5}}, &message)) << message.toStdString();
        EXPECT_DOUBLE_EQ(stock(QStringLiteral("A")), 0);
        expectStockMatchesMovements();
        ASSERT_TRUE(remove(code));
        EXPECT_DOUBLE_EQ(stock(QStringLiteral("A")), 8);
    }
}

// A voided issue stays out of the sales order's executed quantity when the next issue from the
// order is saved.
TEST_P(PostingTest, VoidedIssueStaysOutOfTheNextSaveAgainstItsOrder)
{
    const int savedVer = glngDBVer;
    glngDBVer = 15;
    const QString SO = QStringLiteral("SO");
    ASSERT_TRUE(post(2, SO, {{QStringLiteral("A"), 10, 5}}, {}));
    ASSERT_TRUE(post(31, QStringLiteral("R1"), {{QStringLiteral("A"), 20, 3}}));
    ASSERT_TRUE(post(41, QStringLiteral("I1"), {{QStringLiteral("A"), 4, 5, 0, SO, 2}}));
    ASSERT_TRUE(voidBill(QStringLiteral("I1")));
    const auto executed = [&] {
        return db().Scalar(QStringLiteral("SELECT AmountExec FROM JXC_OrderCJB WHERE BillCode = 'SO' AND CLCode = 'A'")).toDouble();
    };
    EXPECT_DOUBLE_EQ(executed(), 0);
    ASSERT_TRUE(post(41, QStringLiteral("I2"), {{QStringLiteral("A"), 3, 5, 0, SO, 2}}));
    EXPECT_DOUBLE_EQ(executed(), 3);
    glngDBVer = savedVer;
}

// Rows given only as cells (no line object) are new lines: each draws its own ID.
TEST_P(PostingTest, RowsGivenAsCellsDrawDistinctIds)
{
    Bill b{header(31, QStringLiteral("R1"), QStringLiteral("W")), std::make_unique<FlexGrid>()};
    FlexGrid &grid = *b.grid;
    grid.SetCols(4);
    grid.SetFixedRows(1);
    grid.SetRows(3);
    grid.SetColKey(1, QStringLiteral("Code"));
    grid.SetColKey(2, QStringLiteral("CLName"));
    grid.SetColKey(3, QStringLiteral("Amount"));
    // Typed rows, as in the bill window: each entry goes into the row's own new line.
    mdlMtl::BindGoodsLines(grid.Model());
    for (int row = 1; row <= 2; ++row) {
        grid.SetTextMatrix(row, 1, row == 1 ? QStringLiteral("A") : QStringLiteral("B"));
        grid.SetTextMatrix(row, 2, row == 1 ? QStringLiteral("A") : QStringLiteral("B"));
        grid.SetTextMatrix(row, 3, QString::number(row * 2));
    }
    QString message;
    ASSERT_TRUE(BillPosting::SaveBill(b.order, 2, mdlMtl::TidyGridLines(grid.Model()), &message)) << message.toStdString();
    EXPECT_EQ(count(QStringLiteral("SELECT count(DISTINCT ID) FROM JXC_IOCKCJB WHERE BillCode = 'R1' AND ID > 0")), 2);
    EXPECT_DOUBLE_EQ(stock(QStringLiteral("A")), 2);
    EXPECT_DOUBLE_EQ(stock(QStringLiteral("B")), 4);
}

// On a server a new bill goes in a few round trips whatever its number of lines: the BEGIN with
// the plan setting, the number with the header's and the lines' new IDs (and a receipt's or
// return's cost step read), then the rows with the posting and the COMMIT. What is stored is
// what a save one statement at a time stores: every line with an ID of its own, in its order,
// and the stock rows equal to their movements.
TEST_P(PostingTest, ANewBillGoesInAFewRoundTrips)
{
    if (engine() != testkit::PostgreSQL)
        GTEST_SKIP() << "round trips to a server";
    struct Case
    {
        int type;
        const char *code;
        quint64 most;
    };
    // The first bill also reads its tables' layout (twice); an issue and a return check their
    // stock before the save.
    const Case cases[] = {{31, "R1", 5}, {41, "I1", 4}, {41, "I2", 4}, {33, "T1", 4}, {31, "R2", 3}};
    std::map<QString, double> moved;
    for (const Case &c : cases) {
        const QString code = QLatin1String(c.code);
        SCOPED_TRACE(c.code);
        std::vector<Line> lines;
        for (int i = 0; i < 10; ++i) {
            const QString goods = QString(QChar(u'A' + i % 3));
            lines.push_back({goods, double(i + 1), 2.5, 2});
            moved[goods] += directionOf(c.type) * (i + 1);
        }
        const quint64 before = gDbData->Statements();
        QString message;
        ASSERT_TRUE(post(c.type, code, lines, QStringLiteral("W"), {}, &message)) << message.toStdString();
        EXPECT_LE(gDbData->Statements() - before, c.most);
        EXPECT_EQ(count(QStringLiteral("SELECT count(DISTINCT ID) FROM JXC_IOCKCJB WHERE BillCode = ?"), {code}), 10);
        EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM JXC_IOCKCJB WHERE BillCode = ? AND Amount = OrderNo"
                                       " AND IOType = ? AND CKName = 'W' AND Price = 2.5"),
                        {code, directionOf(c.type)}),
                  10);
        EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM JXC_IOCK WHERE Code = ? AND ID = ?"), {code, bills.at(code).order.ID}),
                  1);
    }
    EXPECT_EQ(count(QStringLiteral("SELECT count(DISTINCT ID) FROM JXC_IOCK")), 5);
    EXPECT_EQ(count(QStringLiteral("SELECT count(DISTINCT ID) FROM JXC_IOCKCJB")), 50);
    for (const auto &[goods, amount] : moved)
        EXPECT_DOUBLE_EQ(stock(goods), amount) << goods.toStdString();
    expectStockMatchesMovements();
}

// On a server an edit, a delete and a void go in a few round trips whatever the number of lines:
// the statements that need no answer wait for the COMMIT. What they leave is what a posting one
// statement at a time leaves: stock rows equal to their movements, the cost and the partner's
// totals recounted.
TEST_P(PostingTest, AnEditDeleteOrVoidGoesInAFewRoundTrips)
{
    if (engine() != testkit::PostgreSQL)
        GTEST_SKIP() << "round trips to a server";
    using enum Change;
    struct Case
    {
        Change op;
        int type;
        const char *code;
        quint64 most;
    };
    // An edit: the BEGIN with the bill's lock, its header and lines read, its version claimed with
    // the header's change, the lines' removal and their new IDs, the lines stored with the locks,
    // the stock moves and a receipt's or return's cost read, the rest with the COMMIT; an outgoing
    // bill reads its stock for the check with the bill's lock, and one without a cost step sends
    // its lines, locks and moves with the COMMIT. A transfer, stored in two passes, takes more. A
    // delete or void: the BEGIN with the bill's lock, its header and lines read, the posting
    // locks with the version claim, the removal and the cost read, the rest with the COMMIT.
    const Case cases[] = {{Edit, 31, "R1", 6}, {Edit, 41, "I1", 5},  {Edit, 33, "T1", 6},  {Edit, 57, "M1", 10},
                          {Delete, 31, "R2", 5}, {Delete, 41, "I2", 5}, {Void, 31, "R3", 5}, {Void, 41, "I3", 5},
                          {Delete, 57, "M2", 6}};
    ASSERT_TRUE(post(31, QStringLiteral("R0"), {{QStringLiteral("A"), 500, 2}, {QStringLiteral("B"), 500, 2}, {QStringLiteral("C"), 500, 2}}));
    // Each bill is the latest when it is edited: an inbound bill under average costing can be
    // edited only then.
    for (const Case &c : cases) {
        const QString code = QLatin1String(c.code);
        SCOPED_TRACE(c.code);
        std::vector<Line> posted;
        for (int i = 0; i < 6; ++i)
            posted.push_back({QString(QChar(u'A' + i % 3)), double(i + 1), 2.5, 2});
        ASSERT_TRUE(post(c.type, code, posted, QStringLiteral("W"), c.type == 57 ? QStringLiteral("W2") : QString()));
        std::vector<Line> lines;
        for (int i = 0; i < 5; ++i)
            lines.push_back({QString(QChar(u'A' + (i + 1) % 3)), double(i + 2), 3, 2});
        bills.at(code).order.Remark = QStringLiteral("edited");
        QString message;
        const quint64 before = gDbData->Statements();
        ASSERT_TRUE(apply(c.op, code, lines, &message)) << message.toStdString();
        EXPECT_LE(gDbData->Statements() - before, c.most);
        if (c.op == Edit) {
            EXPECT_EQ(scalarText(QStringLiteral("SELECT Remark FROM JXC_IOCK WHERE Code = ?"), {code}), QStringLiteral("edited"));
        }
        // What the operation left: an edit's five lines (both passes' of a transfer) at the next
        // version, a deleted bill gone, a voided one marked with its lines.
        const int rows = c.type == 57 ? 10 : 5;
        EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM JXC_IOCKCJB WHERE BillCode = ? AND EditFlag <> -1"), {code}),
                  c.op == Edit ? rows : 0);
        EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM JXC_IOCK WHERE Code = ? AND Version = 1 AND FlagE = ?"),
                        {code, c.op == Void ? -1 : 0}),
                  c.op == Delete ? 0 : 1);
    }
    expectStockMatchesMovements();
}

// A transfer is stored in two passes, each posting its lines, after its locks. Its header and log
// row go together, and an edit claims its version, writes its header and log row and removes its
// stored lines in one round trip: a workstation still holding the bill as it was before another's
// edit is refused there, and nothing of its edit stays (lines, stock in both warehouses, version).
TEST_P(PostingTest, AnEditedTransferIsRefusedOverAnotherWorkstationsEditAndLeavesItAsItWas)
{
    const bool pg = engine() == testkit::PostgreSQL;
    ASSERT_TRUE(post(31, QStringLiteral("R0"), {{QStringLiteral("A"), 10, 2}, {QStringLiteral("B"), 10, 2}}));
    std::vector<Line> lines;
    for (int i = 0; i < 6; ++i)
        lines.push_back({i % 2 ? QStringLiteral("B") : QStringLiteral("A"), double(i + 1), 2});
    quint64 before = gDbData->Statements();
    ASSERT_TRUE(post(57, QStringLiteral("M1"), lines, QStringLiteral("W"), QStringLiteral("W2")));
    // The BEGIN with the locks, the number with the outgoing stock's read, the header with its
    // log row, each pass's new IDs and rows, the stock moves, the COMMIT.
    if (pg) {
        EXPECT_LE(gDbData->Statements() - before, 9u);
    }
    EXPECT_DOUBLE_EQ(stock(QStringLiteral("A"), QStringLiteral("W2")), 9);
    EXPECT_DOUBLE_EQ(stock(QStringLiteral("B"), QStringLiteral("W2")), 12);
    const clsOrder held = bills.at(QStringLiteral("M1")).order;

    before = gDbData->Statements();
    QString message;
    ASSERT_TRUE(edit(QStringLiteral("M1"), {{QStringLiteral("A"), 4, 2}, {QStringLiteral("C"), 1, 2}}, &message))
        << message.toStdString();
    // As a new transfer, with the bill's lock and its stored header and lines read first, and the
    // posting locks sent with the version's claim instead of the number's.
    if (pg) {
        EXPECT_LE(gDbData->Statements() - before, 10u);
    }
    const auto state = [&] {
        QStringList s;
        for (const QString w : {QStringLiteral("W"), QStringLiteral("W2")})
            for (const QString g : {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")})
                s << QString::number(stock(g, w));
        s << scalarText(QStringLiteral("SELECT Version || ':' || Remark FROM JXC_IOCK WHERE Code = 'M1'"));
        auto rs = db().OpenRecordset(QStringLiteral("SELECT CKName, CLCode, Amount, IOType FROM JXC_IOCKCJB"
                                                    " WHERE BillCode = 'M1' ORDER BY IOType, OrderNo"));
        for (; rs && !rs->IsEOF(); rs->MoveNext())
            s << rs->Text(QStringLiteral("CKName")) + rs->Text(QStringLiteral("CLCode"))
                     + QString::number(rs->Number(QStringLiteral("Amount"))) + QLatin1Char('/')
                     + rs->Text(QStringLiteral("IOType"));
        return s;
    };
    const QStringList after = state();
    EXPECT_EQ(after.mid(0, 6), (QStringList{QStringLiteral("6"), QStringLiteral("10"), QStringLiteral("-1"),
                                            QStringLiteral("4"), QStringLiteral("0"), QStringLiteral("1")}));
    EXPECT_EQ(after.size(), 11);

    // The second workstation's bill is the one read before the edit.
    Bill stale{held, gridOf({{QStringLiteral("B"), 7, 2}})};
    stale.order.Remark = QStringLiteral("stale");
    EXPECT_FALSE(BillPosting::SaveBill(stale.order, 3, mdlMtl::TidyGridLines(stale.grid->Model()), &message));
    EXPECT_TRUE(message.contains(QStringLiteral("请重新打开后再修改"))) << message.toStdString();
    EXPECT_EQ(state(), after);
    EXPECT_EQ(stale.order.Version, held.Version);
    expectStockMatchesMovements();
}

// An edited issue sends its lines, the posting locks and the stock moves with the COMMIT: a stock
// row or line the database refuses there fails the whole edit, which leaves the stock, the
// customer's totals, the lines and the version as they were, and then goes through.
TEST_P(PostingTest, AnEditedIssueRefusedWithItsCommitLeavesEverythingAsItWas)
{
    const bool pg = engine() == testkit::PostgreSQL;
    if (pg)
        exec(QStringLiteral("CREATE FUNCTION test_refuse() RETURNS trigger AS $$ BEGIN RAISE EXCEPTION 'refused by the test'; "
                            "END $$ LANGUAGE plpgsql"));
    ASSERT_TRUE(post(31, QStringLiteral("R0"), {{QStringLiteral("A"), 10, 2}, {QStringLiteral("B"), 10, 2}}));
    const auto state = [&](const QString &code) {
        QStringList s;
        for (const QString g : {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")})
            s << QString::number(stock(g));
        s << scalarText(QStringLiteral("SELECT TotalJE FROM Pub_Customer WHERE Code = 'C001'"))
          << scalarText(QStringLiteral("SELECT Version FROM JXC_IOCK WHERE Code = ?"), {code});
        auto rs = db().OpenRecordset(QStringLiteral("SELECT CLCode, Amount FROM JXC_IOCKCJB WHERE BillCode = ? ORDER BY OrderNo"),
                                     {code});
        for (; rs && !rs->IsEOF(); rs->MoveNext())
            s << rs->Text(QStringLiteral("CLCode")) + QString::number(rs->Number(QStringLiteral("Amount")));
        return s;
    };
    const struct
    {
        const char *code;
        const char *table;
        const char *event;
    } cases[] = {{"I1", "JXC_CKCJB", "UPDATE"}, {"I2", "JXC_IOCKCJB", "INSERT"}};
    int n = 0;
    for (const auto &c : cases) {
        const QString code = QLatin1String(c.code);
        SCOPED_TRACE(c.code);
        ASSERT_TRUE(post(41, code, {{QStringLiteral("A"), 3, 5}, {QStringLiteral("B"), 2, 5}}));
        const QStringList was = state(code);
        const QString trigger = QStringLiteral("test_refuse_%1").arg(++n);
        exec(pg ? QStringLiteral("CREATE TRIGGER %1 BEFORE %2 ON %3 FOR EACH STATEMENT EXECUTE FUNCTION test_refuse()")
                      .arg(trigger, QLatin1String(c.event), QLatin1String(c.table))
                : QStringLiteral("CREATE TRIGGER %1 BEFORE %2 ON %3 BEGIN SELECT RAISE(ABORT, 'refused by the test'); END")
                      .arg(trigger, QLatin1String(c.event), QLatin1String(c.table)));
        const std::vector<Line> changed{{QStringLiteral("A"), 1, 5}, {QStringLiteral("C"), 4, 5}};
        EXPECT_FALSE(edit(code, changed));
        exec(pg ? QStringLiteral("DROP TRIGGER %1 ON %2").arg(trigger, QLatin1String(c.table))
                : QStringLiteral("DROP TRIGGER %1").arg(trigger));
        EXPECT_EQ(state(code), was);
        expectStockMatchesMovements();

        const quint64 before = gDbData->Statements();
        QString message;
        ASSERT_TRUE(edit(code, changed, &message)) << message.toStdString();
        // The BEGIN with the bill's lock and the stock check's read, its header and lines read,
        // the version's claim with the header, the rest with the COMMIT.
        if (pg) {
            EXPECT_LE(gDbData->Statements() - before, 5u);
        }
        const QStringList now = state(code);
        EXPECT_EQ(now.mid(5), (QStringList{QStringLiteral("A1"), QStringLiteral("C4")}));
        EXPECT_NE(now.at(4), was.at(4));
        expectStockMatchesMovements();
    }
    EXPECT_DOUBLE_EQ(stock(QStringLiteral("A")), 8);
    EXPECT_DOUBLE_EQ(stock(QStringLiteral("B")), 10);
    EXPECT_DOUBLE_EQ(stock(QStringLiteral("C")), -8);
}

// A delete or void claims the version the workstation read with its writes; on a server the claim
// goes without waiting for its answer, with the removal and, without a cost step, with the
// COMMIT. A workstation still holding the bill as it was before another's edit is refused with the
// words that name that edit, and nothing of the removal stays: the bill, its lines, stock, cost,
// the cost history, the partners' totals and the log are as the edit left them. The workstation
// that holds the bill as it is then removes it: a delete or void of a bill without a cost step in
// two round trips on a server (the BEGIN with the bill's lock and its header and lines read, then
// everything else with the COMMIT), one with a cost step in three (the cost step's read comes back
// before its writes).
TEST_P(PostingTest, ADeleteOrVoidRefusedOverAnotherWorkstationsEditLeavesEverythingAsItWas)
{
    using enum Change;
    const bool pg = engine() == testkit::PostgreSQL;
    const int savedLog = glngAutoLog;
    glngAutoLog = 1;
    ASSERT_TRUE(post(31, QStringLiteral("R0"), {{QStringLiteral("A"), 50, 2}, {QStringLiteral("B"), 50, 3}}));
    const auto state = [&](const QString &code) {
        QStringList s = goodsAndPartnerFigures();
        s << scalarText(QStringLiteral("SELECT Version || ':' || FlagE || ':' || Remark FROM JXC_IOCK WHERE Code = ?"), {code})
          << QString::number(count(QStringLiteral("SELECT count(*) FROM Sys_Log WHERE BillCode = ?"), {code}))
          << QString::number(count(QStringLiteral("SELECT count(*) FROM JXC_CostLog WHERE BillCode = ?"), {code}));
        auto rs = db().OpenRecordset(QStringLiteral("SELECT CLCode, Amount, EditFlag FROM JXC_IOCKCJB WHERE BillCode = ? ORDER BY OrderNo"),
                                     {code});
        for (; rs && !rs->IsEOF(); rs->MoveNext())
            s << rs->Text(QStringLiteral("CLCode")) + QString::number(rs->Number(QStringLiteral("Amount"))) + QLatin1Char('/')
                     + rs->Text(QStringLiteral("EditFlag"));
        return s;
    };
    const struct
    {
        Change op;
        int type;
        const char *code;
        quint64 trips;
    } cases[] = {{Delete, 41, "I1", 2}, {Void, 41, "I2", 2}, {Delete, 31, "R1", 3}, {Void, 31, "R2", 3}};
    for (const auto &c : cases) {
        const QString code = QLatin1String(c.code);
        SCOPED_TRACE(c.code);
        ASSERT_TRUE(post(c.type, code, {{QStringLiteral("A"), 4, 5}, {QStringLiteral("B"), 3, 5}}));
        // The second workstation's bill is the one read before the edit.
        const clsOrder held = bills.at(code).order;
        bills.at(code).order.Remark = QStringLiteral("edited");
        QString message;
        ASSERT_TRUE(edit(code, {{QStringLiteral("A"), 2, 5}, {QStringLiteral("C"), 1, 5}}, &message)) << message.toStdString();
        const QStringList was = state(code);
        auto rs = db().OpenRecordset(QStringLiteral("SELECT EditMan, EditTime FROM JXC_IOCK WHERE Code = ?"), {code});
        ASSERT_TRUE(rs && rs->RecordCount() == 1);
        const QString refusal =
            mdlVersion::ChangedText(mdlVersion::Kind::Bill, rs->Text(QStringLiteral("EditMan")), rs->Value(QStringLiteral("EditTime")));

        clsOrder stale = held;
        const bool removed =
            c.op == Delete ? BillPosting::DeleteBill(stale, &message) : BillPosting::VoidBill(stale, &message);
        EXPECT_FALSE(removed);
        EXPECT_EQ(message, refusal);
        EXPECT_EQ(stale.Version, held.Version);
        EXPECT_EQ(state(code), was);
        expectStockMatchesMovements();

        const quint64 before = gDbData->Statements();
        ASSERT_TRUE(apply(c.op, code, {}, &message)) << message.toStdString();
        if (pg) {
            EXPECT_EQ(gDbData->Statements() - before, c.trips);
        }
        const QStringList now = state(code);
        EXPECT_NE(now, was);
        EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM JXC_IOCK WHERE Code = ?"), {code}), c.op == Delete ? 0 : 1);
        EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM JXC_IOCKCJB WHERE BillCode = ? AND EditFlag <> -1"), {code}), 0);
        EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM Sys_Log WHERE BillCode = ? AND Action = ?"),
                        {code, c.op == Delete ? QStringLiteral("删除操作") : QStringLiteral("作废操作")}),
                  1);
        expectStockMatchesMovements();
    }
    // What is left: the receipt R0 and nothing of the removed bills.
    EXPECT_DOUBLE_EQ(stock(QStringLiteral("A")), 50);
    EXPECT_DOUBLE_EQ(stock(QStringLiteral("B")), 50);
    EXPECT_DOUBLE_EQ(stock(QStringLiteral("C")), 0);
    EXPECT_DOUBLE_EQ(cost(QStringLiteral("A")), 2);
    EXPECT_DOUBLE_EQ(cost(QStringLiteral("B")), 3);
    glngAutoLog = savedLog;
}

// A new transfer whose lines all draw new IDs claims the IDs of both its passes with its number
// and, on a server, sends its header, log row, lines and stock moves with the COMMIT: a line or
// stock row the database refuses there fails the whole transfer, which leaves no header, line or
// log row and the stock of both warehouses as it was, and then goes through in three round trips
// (the BEGIN with the posting locks, the number with the IDs' claim, the rest with the COMMIT),
// each line stored once out of its warehouse and once into the other under IDs of its own.
TEST_P(PostingTest, ANewTransferRefusedWithItsCommitLeavesNothingAndThenGoesInThreeRoundTrips)
{
    const bool pg = engine() == testkit::PostgreSQL;
    const int savedLog = glngAutoLog;
    glngAutoLog = 1;
    if (pg)
        exec(QStringLiteral("CREATE FUNCTION test_refuse() RETURNS trigger AS $$ BEGIN RAISE EXCEPTION 'refused by the test'; "
                            "END $$ LANGUAGE plpgsql"));
    ASSERT_TRUE(post(31, QStringLiteral("R0"), {{QStringLiteral("A"), 10, 2}, {QStringLiteral("B"), 10, 2}}));
    const auto state = [&] {
        QStringList s;
        for (const QString w : {QStringLiteral("W"), QStringLiteral("W2")})
            for (const QString g : {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")})
                s << QString::number(stock(g, w));
        s << QString::number(count(QStringLiteral("SELECT count(*) FROM JXC_IOCK")))
          << QString::number(count(QStringLiteral("SELECT count(*) FROM JXC_IOCKCJB")))
          << QString::number(count(QStringLiteral("SELECT count(*) FROM Sys_Log")));
        return s;
    };
    const std::vector<Line> lines{{QStringLiteral("A"), 3, 2}, {QStringLiteral("B"), 1, 2}, {QStringLiteral("C"), 2, 2},
                                  {QStringLiteral("A"), 1, 2}};
    const struct
    {
        const char *table;
        const char *event;
    } refusals[] = {{"JXC_IOCKCJB", "INSERT"}, {"JXC_CKCJB", "UPDATE"}};
    int n = 0;
    for (const auto &r : refusals) {
        SCOPED_TRACE(r.table);
        const QStringList was = state();
        const QString trigger = QStringLiteral("test_refuse_%1").arg(++n);
        exec(pg ? QStringLiteral("CREATE TRIGGER %1 BEFORE %2 ON %3 FOR EACH STATEMENT EXECUTE FUNCTION test_refuse()")
                      .arg(trigger, QLatin1String(r.event), QLatin1String(r.table))
                : QStringLiteral("CREATE TRIGGER %1 BEFORE %2 ON %3 BEGIN SELECT RAISE(ABORT, 'refused by the test'); END")
                      .arg(trigger, QLatin1String(r.event), QLatin1String(r.table)));
        EXPECT_FALSE(post(57, QStringLiteral("M1"), lines, QStringLiteral("W"), QStringLiteral("W2")));
        exec(pg ? QStringLiteral("DROP TRIGGER %1 ON %2").arg(trigger, QLatin1String(r.table))
                : QStringLiteral("DROP TRIGGER %1").arg(trigger));
        EXPECT_EQ(state(), was);
        expectStockMatchesMovements();
    }

    const quint64 before = gDbData->Statements();
    QString message;
    ASSERT_TRUE(post(57, QStringLiteral("M1"), lines, QStringLiteral("W"), QStringLiteral("W2"), &message))
        << message.toStdString();
    if (pg) {
        EXPECT_EQ(gDbData->Statements() - before, 3u);
    }
    EXPECT_EQ(state(), (QStringList{QStringLiteral("6"), QStringLiteral("9"), QStringLiteral("-2"), QStringLiteral("4"),
                                    QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("2"), QStringLiteral("10"),
                                    QStringLiteral("2")}));
    auto rs = db().OpenRecordset(
        QStringLiteral("SELECT ID, IOType, CKName, CLCode, Amount FROM JXC_IOCKCJB WHERE BillCode = 'M1' ORDER BY IOType, OrderNo"));
    ASSERT_TRUE(rs);
    QStringList stored;
    QSet<int> ids;
    for (; !rs->IsEOF(); rs->MoveNext()) {
        stored << rs->Text(QStringLiteral("IOType")) + rs->Text(QStringLiteral("CKName")) + rs->Text(QStringLiteral("CLCode"))
                      + QString::number(rs->Number(QStringLiteral("Amount")));
        ids.insert(rs->Field(0).toInt());
    }
    EXPECT_EQ(stored, (QStringList{QStringLiteral("-1WA3"), QStringLiteral("-1WB1"), QStringLiteral("-1WC2"),
                                   QStringLiteral("-1WA1"), QStringLiteral("1W2A3"), QStringLiteral("1W2B1"),
                                   QStringLiteral("1W2C2"), QStringLiteral("1W2A1")}));
    EXPECT_EQ(ids.size(), 8);
    // The lines the window holds carry the IDs of their second pass, stored under them.
    for (int row = 1; row <= 4; ++row) {
        const auto line = bills.at(QStringLiteral("M1")).grid->RowObject<clsMtl>(row);
        EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM JXC_IOCKCJB WHERE BillCode = 'M1' AND ID = ? AND IOType = 1"),
                        {line->ID}),
                  1);
    }
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM Sys_Log WHERE BillCode = 'M1' AND Action = '增加操作'")), 1);
    expectStockMatchesMovements();
    glngAutoLog = savedLog;
}

// An edited receipt reads its stored header and lines with its lock; its cost step then gives what
// it gave before: the goods' cost, stock, the receipt's lines and its cost history after the edit
// are those of the same receipt stored as the edit leaves it, to the fen, whether the edit takes
// goods off, adds others and repeats one or only changes quantities and prices. On a server the
// latter takes four round trips (the BEGIN with the bill's lock and its header and lines read, the
// version's claim with the header, the lines with the locks, the stock moves and the cost step's
// read, the rest with the COMMIT).
TEST_P(PostingTest, AnEditedReceiptCostsAsTheSameReceiptStoredAnew)
{
    const bool pg = engine() == testkit::PostgreSQL;
    const auto figures = [&] {
        QStringList s;
        for (const QString g : {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")})
            s << QString::number(stock(g)) << QString::number(cost(g), 'f', 6);
        auto rs = db().OpenRecordset(QStringLiteral("SELECT CLCode, Amount, CostPrice FROM JXC_IOCKCJB WHERE BillCode = 'R2' ORDER BY OrderNo"));
        for (; rs && !rs->IsEOF(); rs->MoveNext())
            s << rs->Text(QStringLiteral("CLCode")) + QLatin1Char('/') + QString::number(rs->Number(QStringLiteral("Amount")))
                     + QLatin1Char('/') + QString::number(rs->Number(QStringLiteral("CostPrice")), 'f', 6);
        rs = db().OpenRecordset(QStringLiteral("SELECT CLCode, CostBefore, CostAfter FROM JXC_CostLog WHERE BillCode = 'R2' ORDER BY CLCode, ID"));
        for (; rs && !rs->IsEOF(); rs->MoveNext())
            s << rs->Text(QStringLiteral("CLCode")) + QLatin1Char(':') + QString::number(rs->Number(QStringLiteral("CostBefore")), 'f', 6)
                     + QLatin1Char(':') + QString::number(rs->Number(QStringLiteral("CostAfter")), 'f', 6);
        return s;
    };
    const std::vector<Line> first{{QStringLiteral("A"), 10, 3.37}, {QStringLiteral("B"), 7, 1.13}};
    const struct
    {
        std::vector<Line> lines;
        quint64 trips; // 0: not counted
    } edits[] = {{{{QStringLiteral("A"), 3, 4.19}, {QStringLiteral("C"), 6, 2.71}, {QStringLiteral("A"), 2, 5.03}}, 0},
                 {{{QStringLiteral("A"), 8, 3.91}, {QStringLiteral("B"), 5, 1.29}}, 4}};
    ASSERT_TRUE(post(31, QStringLiteral("R1"), {{QStringLiteral("A"), 9, 2.11}, {QStringLiteral("B"), 4, 1.97}}));
    ASSERT_TRUE(post(41, QStringLiteral("I1"), {{QStringLiteral("A"), 5, 6}, {QStringLiteral("B"), 1, 6}}));
    for (const auto &e : edits) {
        SCOPED_TRACE(e.trips);
        // The receipt stored as the edit will leave it.
        ASSERT_TRUE(post(31, QStringLiteral("R2"), e.lines));
        const QStringList anew = figures();
        ASSERT_TRUE(remove(QStringLiteral("R2")));
        // The receipt stored, then edited into it.
        ASSERT_TRUE(post(31, QStringLiteral("R2"), first));
        EXPECT_NE(figures(), anew);
        QString message;
        const quint64 before = gDbData->Statements();
        ASSERT_TRUE(edit(QStringLiteral("R2"), e.lines, &message)) << message.toStdString();
        if (pg && e.trips != 0) {
            EXPECT_EQ(gDbData->Statements() - before, e.trips);
        }
        EXPECT_EQ(figures(), anew);
        EXPECT_EQ(bills.at(QStringLiteral("R2")).order.Version, 1);
        expectStockMatchesMovements();
        ASSERT_TRUE(remove(QStringLiteral("R2")));
    }
}

// A statement that fails among those sent together (with the version claim, with the stock moves
// or with the COMMIT) fails the whole edit, delete or void: stock, cost, the partner's totals and
// the bill stay as they were, and the same operation then goes through once nothing refuses it.
TEST_P(PostingTest, AFailingStatementSentTogetherRollsTheWholeOperationBack)
{
    using enum Change;
    struct Case
    {
        Change op;
        const char *table; // the table whose rows refuse the change
        const char *event;
    };
    const Case cases[] = {{Delete, "JXC_IOCKCJB", "DELETE"}, {Delete, "JXC_CKCJB", "UPDATE"}, {Delete, "Pub_CJB", "UPDATE"},
                          {Delete, "Pub_Vender", "UPDATE"},  {Void, "JXC_IOCKCJB", "UPDATE"},   {Void, "Pub_Vender", "UPDATE"},
                          {Edit, "JXC_IOCKCJB", "DELETE"},   {Edit, "JXC_CKCJB", "UPDATE"},     {Edit, "Pub_CJB", "UPDATE"},
                          {Edit, "Pub_Vender", "UPDATE"}};
    const bool pg = engine() == testkit::PostgreSQL;
    if (pg)
        exec(QStringLiteral("CREATE FUNCTION test_refuse() RETURNS trigger AS $$ BEGIN RAISE EXCEPTION 'refused by the test'; "
                            "END $$ LANGUAGE plpgsql"));
    const QStringList goods{QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")};
    // Everything the operations move, as one list of texts.
    const auto state = [&](const QString &code) {
        QStringList s;
        for (const QString &g : goods)
            s << QString::number(stock(g)) << QString::number(cost(g), 'g', 12);
        s << scalarText(QStringLiteral("SELECT TotalJE FROM Pub_Vender WHERE Code = 'V001'"))
          << scalarText(QStringLiteral("SELECT Version || ':' || FlagE FROM JXC_IOCK WHERE Code = ?"), {code})
          << QString::number(count(QStringLiteral("SELECT count(*) FROM JXC_IOCKCJB WHERE BillCode = ? AND EditFlag <> -1"), {code}))
          << QString::number(count(QStringLiteral("SELECT count(*) FROM JXC_CostLog WHERE BillCode = ?"), {code}));
        return s;
    };
    const auto run = [&](Change op, const QString &code) {
        return apply(op, code, {{QStringLiteral("B"), 4, 7}, {QStringLiteral("C"), 9, 1}});
    };
    int n = 0;
    for (const Case &c : cases) {
        const QString code = QStringLiteral("R%1").arg(++n);
        SCOPED_TRACE(code.toStdString() + " " + c.table + " " + c.event);
        ASSERT_TRUE(post(31, code, {{QStringLiteral("A"), 5, 2}, {QStringLiteral("B"), 3, 4}}));
        const QStringList before = state(code);
        const QString trigger = QStringLiteral("test_refuse_%1").arg(n);
        exec(pg ? QStringLiteral("CREATE TRIGGER %1 BEFORE %2 ON %3 FOR EACH STATEMENT EXECUTE FUNCTION test_refuse()")
                      .arg(trigger, QLatin1String(c.event), QLatin1String(c.table))
                : QStringLiteral("CREATE TRIGGER %1 BEFORE %2 ON %3 BEGIN SELECT RAISE(ABORT, 'refused by the test'); END")
                      .arg(trigger, QLatin1String(c.event), QLatin1String(c.table)));
        EXPECT_FALSE(run(c.op, code));
        exec(pg ? QStringLiteral("DROP TRIGGER %1 ON %2").arg(trigger, QLatin1String(c.table))
                : QStringLiteral("DROP TRIGGER %1").arg(trigger));
        EXPECT_EQ(state(code), before);
        expectStockMatchesMovements();
        // The bill as the caller holds it is still the stored one: the operation goes through.
        EXPECT_TRUE(run(c.op, code));
        EXPECT_NE(state(code), before);
        expectStockMatchesMovements();
    }
}

// With the operation log on, as the program ships, a save, delete or void writes its log row in
// its own transaction: a row the database refuses fails the whole operation, which leaves stock,
// cost, the partner's totals and the bill as they were, and once nothing refuses it goes through
// with its one row. On a server the row costs no round trip of its own: the operation takes as
// many as the same one on a twin bill with the log off.
TEST_P(PostingTest, WithTheLogOnTheLogRowGoesWithTheOperation)
{
    using enum Change;
    struct Case
    {
        const char *code;
        int type;
        bool stored; // false: a new bill is saved
        Change op;
        const char *action;
    };
    const Case cases[] = {{"N41", 41, false, Edit, "增加操作"}, {"N31", 31, false, Edit, "增加操作"},
                          {"E41", 41, true, Edit, "修改操作"},  {"D31", 31, true, Delete, "删除操作"},
                          {"V41", 41, true, Void, "作废操作"}};
    const bool pg = engine() == testkit::PostgreSQL;
    const int savedLog = glngAutoLog;
    if (pg)
        exec(QStringLiteral("CREATE FUNCTION test_refuse() RETURNS trigger AS $$ BEGIN RAISE EXCEPTION 'refused by the test'; "
                            "END $$ LANGUAGE plpgsql"));
    ASSERT_TRUE(post(31, QStringLiteral("R0"), {{QStringLiteral("A"), 500, 2}, {QStringLiteral("B"), 500, 2},
                                                {QStringLiteral("C"), 500, 2}}));
    std::vector<Line> posted, changed;
    for (int i = 0; i < 6; ++i)
        posted.push_back({QString(QChar(u'A' + i % 3)), double(i + 1), 2.5, 2});
    for (int i = 0; i < 5; ++i)
        changed.push_back({QString(QChar(u'A' + (i + 1) % 3)), double(i + 2), 3, 2});
    const auto state = [&](const QString &code) {
        QStringList s = goodsAndPartnerFigures();
        s << scalarText(QStringLiteral("SELECT Version || ':' || FlagE FROM JXC_IOCK WHERE Code = ?"), {code})
          << QString::number(count(QStringLiteral("SELECT count(*) FROM JXC_IOCKCJB WHERE BillCode = ? AND EditFlag <> -1"), {code}));
        return s;
    };
    const auto logged = [&](const QString &code) {
        return count(QStringLiteral("SELECT count(*) FROM Sys_Log WHERE BillCode = ?"), {code});
    };
    for (const Case &c : cases) {
        const QString code = QLatin1String(c.code);
        const QString twin = code + QStringLiteral("X");
        SCOPED_TRACE(c.code);
        const auto run = [&](const QString &bill) {
            return c.stored ? apply(c.op, bill, changed) : post(c.type, bill, posted);
        };
        glngAutoLog = 0;
        if (c.stored) {
            ASSERT_TRUE(post(c.type, code, posted));
            ASSERT_TRUE(post(c.type, twin, posted));
        }
        quint64 before = gDbData->Statements();
        ASSERT_TRUE(run(twin));
        const quint64 withoutLog = gDbData->Statements() - before;
        EXPECT_EQ(logged(twin), 0);

        glngAutoLog = 1;
        const QStringList was = state(code);
        exec(pg ? QStringLiteral("CREATE TRIGGER test_refuse_log BEFORE INSERT ON Sys_Log FOR EACH STATEMENT EXECUTE FUNCTION test_refuse()")
                : QStringLiteral("CREATE TRIGGER test_refuse_log BEFORE INSERT ON Sys_Log BEGIN SELECT RAISE(ABORT, 'refused by the test'); END"));
        EXPECT_FALSE(run(code));
        exec(pg ? QStringLiteral("DROP TRIGGER test_refuse_log ON Sys_Log") : QStringLiteral("DROP TRIGGER test_refuse_log"));
        EXPECT_EQ(state(code), was);
        EXPECT_EQ(logged(code), 0);
        expectStockMatchesMovements();

        before = gDbData->Statements();
        ASSERT_TRUE(run(code));
        const quint64 withLog = gDbData->Statements() - before;
        EXPECT_NE(state(code), was);
        EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM Sys_Log WHERE BillCode = ? AND Action = ?"),
                        {code, QString::fromUtf8(c.action)}),
                  1);
        EXPECT_EQ(logged(code), 1);
        if (pg) {
            EXPECT_EQ(withLog, withoutLog);
        }
        expectStockMatchesMovements();
    }
    glngAutoLog = savedLog;
}

// A stocktake is stored as an inbound bill whatever direction the caller left on it.
TEST_P(PostingTest, StocktakeHeaderIsStoredInbound)
{
    Bill b{header(56, QStringLiteral("P1"), QStringLiteral("W")), gridOf({{QStringLiteral("A"), 3}})};
    b.order.InOutType = -1;
    ASSERT_TRUE(BillPosting::SaveBill(b.order, 2, mdlMtl::TidyGridLines(b.grid->Model())));
    EXPECT_EQ(count(QStringLiteral("SELECT InOutType FROM JXC_IOCK WHERE Code = 'P1'")), 1);
    EXPECT_DOUBLE_EQ(stock(QStringLiteral("A")), 3);
}

// The cost history of a bill: a failed look-up of the latest entry fails the delete (the cost
// stays and so does the entry); a delete with costing off still takes the bill's entries away; a
// voided bill cannot be edited.
TEST_P(PostingTest, CostHistoryAndVoidedBills)
{
    ASSERT_TRUE(post(31, QStringLiteral("K1"), {{QStringLiteral("A"), 5, 2}}));
    ASSERT_TRUE(post(31, QStringLiteral("K2"), {{QStringLiteral("A"), 10, 3}}));
    ASSERT_NEAR(cost(QStringLiteral("A")), 8.0 / 3, 1e-9);
    {
        SCOPED_TRACE("latest entry unreadable");
        // The entries of K1 cannot be read as a number: the look-up over all entries of the goods
        // fails, while the one over K2's entries alone still works.
        const char *failing = engine() == testkit::SQLite ? "abs(-9223372036854775807 - 1 + ID - ID)" : "(1 / (ID - ID))";
        exec(QStringLiteral("ALTER TABLE JXC_CostLog RENAME TO JXC_CostLog_t"));
        exec(QStringLiteral("CREATE VIEW JXC_CostLog AS SELECT CASE WHEN BillCode = 'K1' THEN %1 ELSE ID END AS ID,"
                            " CLCode, BillCode, OrderType, CostBefore, CostAfter FROM JXC_CostLog_t")
                 .arg(QLatin1String(failing)));
        if (engine() == testkit::SQLite)
            exec(QStringLiteral("CREATE TRIGGER JXC_CostLog_del INSTEAD OF DELETE ON JXC_CostLog"
                                " BEGIN DELETE FROM JXC_CostLog_t WHERE BillCode = OLD.BillCode AND CLCode = OLD.CLCode; END"));
        QString message;
        EXPECT_FALSE(BillPosting::DeleteBill(bills.at(QStringLiteral("K2")).order,
                                             &message));
        EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM JXC_IOCK WHERE Code = 'K2'")), 1);
        EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM JXC_CostLog_t WHERE BillCode = 'K2'")), 1);
        EXPECT_NEAR(cost(QStringLiteral("A")), 8.0 / 3, 1e-9);
        exec(QStringLiteral("DROP VIEW JXC_CostLog"));
        exec(QStringLiteral("ALTER TABLE JXC_CostLog_t RENAME TO JXC_CostLog"));
    }
    {
        SCOPED_TRACE("delete with costing off");
        glngGoodsPriceCalcType = 0;
        ASSERT_TRUE(remove(QStringLiteral("K2")));
        EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM JXC_CostLog WHERE BillCode = 'K2'")), 0);
        EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM JXC_CostLog WHERE BillCode = 'K1'")), 1);
        glngGoodsPriceCalcType = 1;
    }
    {
        SCOPED_TRACE("edit of a voided bill");
        ASSERT_TRUE(voidBill(QStringLiteral("K1")));
        bills.at(QStringLiteral("K1")).order.Remark = QStringLiteral("changed");
        QString message;
        EXPECT_FALSE(edit(QStringLiteral("K1"), {{QStringLiteral("B"), 7, 1}}, &message));
        EXPECT_EQ(message, QStringLiteral("作废的单据不能修改"));
        EXPECT_EQ(scalarText(QStringLiteral("SELECT COALESCE(Remark, '') FROM JXC_IOCK WHERE Code = 'K1'")), QString());
        EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM JXC_IOCKCJB WHERE BillCode = 'K1' AND CLCode = 'A'")), 1);
        EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM JXC_IOCKCJB WHERE CLCode = 'B'")), 0);
        expectStockMatchesMovements();
    }
}

// On a server an edit, delete or void first takes its bill's lock, and every posting the locks of
// its partner's totals and of its source bills. Held by another workstation, each keeps the posting
// from going on (a lock timeout ends the wait here) and nothing of it is stored.
TEST_P(PostingTest, PostingWaitsForTheLocksOfBillPartnerAndSource)
{
    if (engine() != testkit::PostgreSQL)
        GTEST_SKIP() << "the locks are the server's";
    const QString SO = QStringLiteral("SO");
    const QString A = QStringLiteral("A");
    ASSERT_TRUE(post(2, SO, {{A, 10, 5}}, {}));
    ASSERT_TRUE(post(31, QStringLiteral("R1"), {{A, 20, 3}}));
    ASSERT_TRUE(post(41, QStringLiteral("I1"), {{A, 2, 5, 0, SO, 2}}));
    auto other = testkit::ConnectAgain(db());
    ASSERT_TRUE(other);

    enum Op { Delete, Void, Edit, SaveNew, SaveFromSource };
    const QString bill = QStringLiteral("bill:JXC_IOCK:i1");
    const QString partner = QStringLiteral("partner:Pub_Customerc001") + QChar(0x1f) + QStringLiteral("客户乙");
    const QString source = QStringLiteral("source:so");
    struct Case { QString key; Op op; };
    const Case cases[] = {{bill, Delete}, {bill, Void}, {bill, Edit}, {partner, Delete}, {partner, SaveNew},
                          {source, Edit}, {source, SaveFromSource}};
    // The posting's own connection gives up waiting.
    ASSERT_TRUE(gDbData->Execute(QStringLiteral("SET lock_timeout = '200ms'")));
    int n = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.key.toStdString() + " / " + std::to_string(int(c.op)));
        Transaction held(*other);
        ASSERT_TRUE(held.IsActive());
        ASSERT_TRUE(other->Execute(QStringLiteral("SELECT pg_advisory_xact_lock(%1)").arg(mdlJxc::AdvisoryKey(c.key))));
        const QString code = QStringLiteral("N%1").arg(++n);
        bool done = true;
        switch (c.op) {
        case Delete: done = remove(QStringLiteral("I1")); break;
        case Void: done = voidBill(QStringLiteral("I1")); break;
        case Edit: done = edit(QStringLiteral("I1"), {{A, 3, 5}}); break;
        case SaveNew: done = post(41, code, {{A, 1, 5}}); break;
        case SaveFromSource: done = post(41, code, {{A, 1, 5, 0, SO, 2}}); break;
        }
        EXPECT_FALSE(done);
        held.Rollback();
        EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM JXC_IOCK WHERE Code = 'I1' AND FlagE = 0")), 1);
        EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM JXC_IOCKCJB WHERE BillCode = 'I1' AND Amount = 2")), 1);
        EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM JXC_IOCK WHERE Code = ?"), {code}), 0);
        EXPECT_DOUBLE_EQ(stock(A), 18);
    }
    ASSERT_TRUE(gDbData->Execute(QStringLiteral("SET lock_timeout = 0")));
    EXPECT_TRUE(edit(QStringLiteral("I1"), {{A, 3, 5, 0, SO, 2}}));
    EXPECT_DOUBLE_EQ(stock(A), 17);
    EXPECT_TRUE(remove(QStringLiteral("I1")));
    EXPECT_DOUBLE_EQ(stock(A), 20);
}

// A purchase receipt stamps its supplier's last receipt date in the transaction that moves the
// supplier's totals; a sales issue stamps none.
TEST_P(PostingTest, ReceiptStampsItsSuppliersReceiptDate)
{
    const QString A = QStringLiteral("A");
    const auto stamped = [&] {
        return db().Scalar(QStringLiteral("SELECT LastRKDate FROM Pub_Vender WHERE Code = 'V001'")).toDateTime();
    };
    ASSERT_TRUE(post(41, QStringLiteral("I1"), {{A, 1, 5}}));
    EXPECT_FALSE(stamped().isValid());
    ASSERT_TRUE(post(31, QStringLiteral("R1"), {{A, 4, 3}}));
    EXPECT_EQ(stamped(), QDateTime(QDate(2026, 3, 2), QTime(9, 0)));
    EXPECT_DOUBLE_EQ(db().Scalar(QStringLiteral("SELECT TotalJE FROM Pub_Vender WHERE Code = 'V001'")).toDouble(), 12);
}

// A bill without a cost step holds its goods' lock in share mode: it posts while another
// workstation holds that lock in share mode too, and waits for one holding it alone. A receipt,
// whose cost step reads the goods' stock in every warehouse, waits for either.
TEST_P(PostingTest, IssuesShareTheGoodsLockThatCostStepsHoldAlone)
{
    if (engine() != testkit::PostgreSQL)
        GTEST_SKIP() << "the locks are the server's";
    const QString A = QStringLiteral("A");
    ASSERT_TRUE(post(31, QStringLiteral("R1"), {{A, 20, 3}}));
    auto other = testkit::ConnectAgain(db());
    ASSERT_TRUE(other);
    ASSERT_TRUE(gDbData->Execute(QStringLiteral("SET lock_timeout = '200ms'")));
    struct Case { bool sharedByOther; int type; const char *code; bool posts; };
    const Case cases[] = {{true, 41, "I1", true}, {true, 31, "R2", false}, {false, 41, "I2", false},
                          {false, 31, "R3", false}};
    double onHand = 20;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.code);
        Transaction held(*other);
        ASSERT_TRUE(held.IsActive());
        ASSERT_TRUE(other->Execute(QStringLiteral("SELECT %1(%2)")
                                       .arg(c.sharedByOther ? QStringLiteral("pg_advisory_xact_lock_shared")
                                                            : QStringLiteral("pg_advisory_xact_lock"))
                                       .arg(mdlJxc::AdvisoryKey(QStringLiteral("goods:a")))));
        EXPECT_EQ(post(c.type, QLatin1String(c.code), {{A, 2, 5}}), c.posts);
        held.Rollback();
        if (c.posts)
            onHand += c.type == 31 ? 2 : -2;
        EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM JXC_IOCK WHERE Code = ?"), {QLatin1String(c.code)}),
                  c.posts ? 1 : 0);
        EXPECT_DOUBLE_EQ(stock(A), onHand);
    }
    ASSERT_TRUE(gDbData->Execute(QStringLiteral("SET lock_timeout = 0")));
    expectStockMatchesMovements();
}

INSTANTIATE_ENGINES(PostingTest);

} // namespace

// Stock rows and partner totals follow each bill's own movement instead of a recount of every
// bill: after saves, edits (other lines, warehouse and customer), deletes and voids with amounts
// that are no whole numbers, they hold what a full recount gives, and a stock row that went
// missing is counted afresh.
TEST_P(PostingTest, MovedStockAndPartnerTotalsEqualAFullRecount)
{
    exec(QStringLiteral("INSERT INTO Pub_Customer (ID, Code, Name) VALUES (2, 'C002', '客户丙')"));
    clsOrder paid = header(81, QStringLiteral("SK1"), {});
    paid.CustomerCode = QStringLiteral("C001");
    paid.Customer = QStringLiteral("客户乙");
    paid.TotalPrice = 12.3;
    ASSERT_TRUE(mdlJxc::AddOrder(paid));
    ASSERT_TRUE(mdlJxc::UpdateCrmInfoByOrder(paid));

    struct Partner { int type; const char *code; const char *name; const char *table; };
    const Partner partners[] = {{31, "V001", "供应商甲", "Pub_Vender"},
                                {41, "C001", "客户乙", "Pub_Customer"},
                                {41, "C002", "客户丙", "Pub_Customer"}};
    const auto expectTotalsMatchRecount = [&] {
        for (const Partner &p : partners) {
            SCOPED_TRACE(p.code);
            const QString select = QStringLiteral("SELECT TotalJE, TotalYSFMoney, TotalWSFMoney FROM %1 WHERE Code = ?")
                                       .arg(QLatin1String(p.table));
            const auto read = [&] {
                const auto rs = db().OpenRecordset(select, {QLatin1String(p.code)});
                EXPECT_TRUE(rs && rs->RecordCount() == 1);
                std::vector<double> v;
                if (rs && rs->RecordCount() == 1) {
                    rs->MoveFirst();
                    for (int i = 0; i < 3; ++i)
                        v.push_back(rs->Field(i).toDouble());
                }
                return v;
            };
            const std::vector<double> moved = read();
            clsOrder probe = header(p.type, QStringLiteral("probe"), QStringLiteral("W"));
            probe.CustomerCode = QLatin1String(p.code);
            (p.type == 31 ? probe.Vender : probe.Customer) = QString::fromUtf8(p.name);
            ASSERT_TRUE(mdlJxc::UpdateCrmInfoByOrder(probe));
            const std::vector<double> recounted = read();
            ASSERT_EQ(moved.size(), recounted.size());
            for (std::size_t i = 0; i < moved.size(); ++i)
                EXPECT_NEAR(moved[i], recounted[i], 1e-9) << "column " << i;
        }
    };
    const QString a = QStringLiteral("A"), b = QStringLiteral("B");
    const auto check = [&](const char *step) {
        SCOPED_TRACE(step);
        expectStockMatchesMovements();
        expectTotalsMatchRecount();
    };

    ASSERT_TRUE(post(31, QStringLiteral("R1"), {{a, 10.5, 2.35}, {b, 3.3, 1.1}}));
    check("receipt");
    ASSERT_TRUE(post(41, QStringLiteral("X1"), {{a, 2.25, 9.15}, {a, 0.1, 9.15}}));
    check("issue with two lines of one goods");
    ASSERT_TRUE(post(42, QStringLiteral("X2"), {{a, 0.7, 9.15}}));
    check("sales return");

    // The issue moves to the other warehouse and customer, with other goods and quantities.
    Bill &issue = bills.at(QStringLiteral("X1"));
    issue.order.OutCK = QStringLiteral("W2");
    issue.order.CustomerCode = QStringLiteral("C002");
    issue.order.Customer = QStringLiteral("客户丙");
    issue.order.TotalPrice = 1.75 * 9.15 + 0.4 * 2.2;
    QString message;
    ASSERT_TRUE(edit(QStringLiteral("X1"), {{a, 1.75, 9.15}, {b, 0.4, 2.2}}, &message)) << message.toStdString();
    EXPECT_NEAR(stock(a), 10.5 + 0.7, 1e-9);
    EXPECT_NEAR(stock(a, QStringLiteral("W2")), -1.75, 1e-9);
    check("edit to another warehouse and customer");

    ASSERT_TRUE(voidBill(QStringLiteral("X2")));
    check("void of the return");

    // A stock row someone removed is counted in full by the next posting of its pair.
    exec(QStringLiteral("DELETE FROM JXC_CKCJB WHERE CLCode = 'B' AND CKName = 'W2'"));
    ASSERT_TRUE(post(41, QStringLiteral("X3"), {{b, 0.25, 2.2}}, QStringLiteral("W2")));
    EXPECT_NEAR(stock(b, QStringLiteral("W2")), -0.65, 1e-9);
    check("issue onto a missing stock row");

    ASSERT_TRUE(remove(QStringLiteral("X1")));
    check("delete of the edited issue");
    ASSERT_TRUE(remove(QStringLiteral("R1")));
    check("delete of the receipt");
    EXPECT_NEAR(stock(a), 0, 1e-9);
}

// The cost step of a receipt or purchase return takes the stock on hand from the goods' stock rows.
// After a history of receipts, issues, returns, transfers, edits, voids and deletes over two
// warehouses, each cost it sets is the one the stock summed from every movement of the goods gives.
TEST_P(PostingTest, CostFromStockRowsEqualsCostFromEveryMovement)
{
    const QString a = QStringLiteral("A");
    // The cost a save of `bill` moving `moves` (signed) worth `value` (signed) must leave, from the
    // quantity summed over every other movement of the goods.
    const auto expected = [&](const QString &bill, double moves, double value) {
        const double current = cost(a);
        const double q = db().Scalar(QStringLiteral("SELECT COALESCE(SUM(Amount * IOType), 0) FROM v_cjkc"
                                                    " WHERE CLCode = ? AND BillCode <> ?"),
                                     {a, bill})
                             .toDouble();
        const auto log = db().OpenRecordset(
            QStringLiteral("SELECT CostBefore, MoveQty, MoveValue FROM JXC_CostLog WHERE CLCode = ? AND BillCode = ?"),
            {a, bill});
        EXPECT_TRUE(log);
        const bool logged = log && !log->IsEOF();
        const double worth = logged ? current * (q + log->Field(1).toDouble()) - log->Field(2).toDouble() : q * current;
        if (moves > 0 && q <= 0)
            return value / moves;
        if (q + moves == 0)
            return current;
        return (worth + value) / (q + moves);
    };
    struct Step
    {
        const char *what;
        std::function<bool()> run;
        const char *bill;  // a cost-carrying save, checked against the movements
        double moves;
        double value;
    };
    const auto postTo = [&](int type, const char *code, std::vector<Line> lines, const char *w, const char *to = "") {
        return [=, this] {
            return post(type, QLatin1String(code), lines, QLatin1String(w), QLatin1String(to));
        };
    };
    const std::vector<Step> steps = {
        {"first receipt", postTo(31, "R1", {{a, 10, 3}}, "W"), "R1", 10, 30},
        {"issue from W", postTo(41, "X1", {{a, 4, 9}}, "W"), nullptr, 0, 0},
        {"receipt into W2", postTo(31, "R2", {{a, 6, 5}, {a, 2, 5.5}}, "W2"), "R2", 8, 41},
        {"transfer W2 to W", postTo(57, "T1", {{a, 3, 0}}, "W2", "W"), nullptr, 0, 0},
        {"issue from W2", postTo(41, "X2", {{a, 7.5, 9}}, "W2"), nullptr, 0, 0},
        {"sales return", postTo(42, "X3", {{a, 1.25, 9}}, "W2"), nullptr, 0, 0},
        {"purchase return", postTo(33, "P1", {{a, 2, 4, 4}}, "W"), "P1", -2, -8},
        {"edit of the issue", [&] { return edit(QStringLiteral("X1"), {{a, 2.5, 9}}); }, nullptr, 0, 0},
        {"void of the sales return", [&] { return voidBill(QStringLiteral("X3")); }, nullptr, 0, 0},
        {"delete of the W2 issue", [&] { return remove(QStringLiteral("X2")); }, nullptr, 0, 0},
        {"receipt after them", postTo(31, "R3", {{a, 5, 7}}, "W"), "R3", 5, 35},
        {"latest receipt edited", [&] { return edit(QStringLiteral("R3"), {{a, 9, 7}, {a, 1, 8}}); }, "R3", 10, 71},
        {"issue below zero", postTo(41, "X4", {{a, 40, 9}}, "W2"), nullptr, 0, 0},
        {"receipt onto negative stock", postTo(31, "R4", {{a, 4, 6.5}}, "W2"), "R4", 4, 26},
        {"receipt onto positive stock again", postTo(31, "R5", {{a, 30, 2}}, "W"), "R5", 30, 60},
    };
    for (const Step &s : steps) {
        SCOPED_TRACE(s.what);
        const double want = s.bill ? expected(QLatin1String(s.bill), s.moves, s.value) : cost(a);
        ASSERT_TRUE(s.run());
        EXPECT_NEAR(cost(a), want, 1e-9);
        expectStockMatchesMovements();
    }
}

namespace {

// A trigger named `name` that refuses every row written by `event` ("UPDATE", "INSERT") on
// `table`; with `errorCode` (PostgreSQL only) it raises that code instead, the first time only.
void refuseWrites(int engine, const QString &name, const QString &event, const QString &table,
                  const QString &errorCode = {})
{
    DbTool &db = *gDbData;
    if (engine == testkit::SQLite) {
        ASSERT_TRUE(db.Execute(QStringLiteral("CREATE TRIGGER %1 BEFORE %2 ON %3 BEGIN SELECT RAISE(ABORT, 'refused'); END")
                                   .arg(name, event, table)))
            << db.LastError().toStdString();
        return;
    }
    const QString raise = errorCode.isEmpty()
                              ? QStringLiteral("RAISE EXCEPTION 'refused';")
                              : QStringLiteral("IF nextval('%1_seq') = 1 THEN RAISE EXCEPTION 'simulated abort' USING ERRCODE = '%2';"
                                               " END IF;")
                                    .arg(name, errorCode);
    if (!errorCode.isEmpty()) {
        ASSERT_TRUE(db.Execute(QStringLiteral("CREATE SEQUENCE %1_seq").arg(name))) << db.LastError().toStdString();
    }
    ASSERT_TRUE(db.Execute(QStringLiteral("CREATE FUNCTION %1() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN %2"
                                          " RETURN NEW; END $$")
                               .arg(name, raise)))
        << db.LastError().toStdString();
    ASSERT_TRUE(db.Execute(QStringLiteral("CREATE TRIGGER %1 BEFORE %2 ON %3 FOR EACH ROW EXECUTE FUNCTION %1()")
                               .arg(name, event, table)))
        << db.LastError().toStdString();
}

} // namespace

// A save that fails in its last writes, which a server gets together with the COMMIT (the cost,
// the partner's totals) or with the locks (the stock rows), stores nothing: no header, lines,
// stock, cost or totals; the connection is usable afterwards and the same save then lands once.
// With the stock checked under the locks as without.
TEST_P(PostingTest, FailureAmongTheLastWritesLeavesNothing)
{
    struct Case
    {
        const char *what;
        int type;
        const char *event;
        const char *table;
        bool checked; // outgoing stock checked again under the locks
        const char *second; // the goods of the second line, without stock before for a receipt
    };
    const Case cases[] = {
        {"receipt, supplier totals", 31, "UPDATE", "Pub_Vender", false, "C"},
        {"receipt, goods cost", 31, "UPDATE", "Pub_CJB", false, "C"},
        {"receipt, cost log", 31, "INSERT", "JXC_CostLog", false, "C"},
        {"receipt, stock rows", 31, "UPDATE", "JXC_CKCJB", false, "C"},
        {"checked receipt, supplier totals", 31, "UPDATE", "Pub_Vender", true, "C"},
        {"issue, customer totals", 41, "UPDATE", "Pub_Customer", false, "C"},
        {"issue, stock rows", 41, "UPDATE", "JXC_CKCJB", false, "C"},
        {"checked issue, customer totals", 41, "UPDATE", "Pub_Customer", true, "B"},
        {"checked issue, stock rows", 41, "UPDATE", "JXC_CKCJB", true, "B"},
    };
    ASSERT_TRUE(post(31, QStringLiteral("R0"), {{QStringLiteral("A"), 5, 2}, {QStringLiteral("B"), 5, 2}}));
    const int allowNegative = glngAllowZeroKC;
    int n = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        glngAllowZeroKC = c.checked ? 0 : allowNegative;
        const QString second = QLatin1String(c.second);
        const QString code = QStringLiteral("F%1").arg(++n);
        const QString trigger = QStringLiteral("refuse_%1").arg(n);
        const auto totals = [&](const char *table) {
            return db().Scalar(QStringLiteral("SELECT COALESCE(TotalJE, 0) FROM %1").arg(QLatin1String(table))).toDouble();
        };
        const double vendor = totals("Pub_Vender");
        const double customer = totals("Pub_Customer");
        const double stockA = stock(QStringLiteral("A"));
        const double costA = cost(QStringLiteral("A"));
        const double stockSecond = stock(second);
        const int rowsSecond = count(QStringLiteral("SELECT count(*) FROM JXC_CKCJB WHERE CLCode = ?"), {second});
        refuseWrites(engine(), trigger, QLatin1String(c.event), QLatin1String(c.table));
        if (HasFatalFailure())
            return;
        const std::vector<Line> lines{{QStringLiteral("A"), 2, 7}, {second, 1, 3}};
        QString message;
        EXPECT_FALSE(post(c.type, code, lines, QStringLiteral("W"), {}, &message));
        EXPECT_FALSE(message.isEmpty());
        EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM JXC_IOCK WHERE Code = ?"), {code}), 0);
        EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM JXC_IOCKCJB WHERE BillCode = ?"), {code}), 0);
        EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM JXC_CostLog WHERE BillCode = ?"), {code}), 0);
        EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM JXC_CKCJB WHERE CLCode = ?"), {second}), rowsSecond);
        EXPECT_DOUBLE_EQ(stock(second), stockSecond);
        EXPECT_DOUBLE_EQ(stock(QStringLiteral("A")), stockA);
        EXPECT_NEAR(cost(QStringLiteral("A")), costA, 1e-9);
        EXPECT_DOUBLE_EQ(totals("Pub_Vender"), vendor);
        EXPECT_DOUBLE_EQ(totals("Pub_Customer"), customer);
        expectStockMatchesMovements();

        exec(engine() == testkit::SQLite ? QStringLiteral("DROP TRIGGER %1").arg(trigger)
                                         : QStringLiteral("DROP TRIGGER %1 ON %2").arg(trigger, QLatin1String(c.table)));
        ASSERT_TRUE(post(c.type, code, lines, QStringLiteral("W"), {}, &message)) << message.toStdString();
        EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM JXC_IOCKCJB WHERE BillCode = ?"), {code}), 2);
        EXPECT_DOUBLE_EQ(stock(QStringLiteral("A")), stockA + directionOf(c.type) * 2);
        EXPECT_DOUBLE_EQ(stock(second), stockSecond + directionOf(c.type) * 1);
        EXPECT_DOUBLE_EQ(totals(c.type == 31 ? "Pub_Vender" : "Pub_Customer"), (c.type == 31 ? vendor : customer) + 17);
        expectStockMatchesMovements();
        ASSERT_TRUE(remove(code));
    }
    glngAllowZeroKC = allowNegative;
}

// The server aborting a save as a deadlock in its last writes, those sent with the COMMIT: the
// whole save runs again and lands once.
TEST_P(PostingTest, DeadlockAmongTheLastWritesIsRetried)
{
    if (engine() != testkit::PostgreSQL)
        GTEST_SKIP() << "a server-side deadlock needs PostgreSQL";
    struct Case
    {
        const char *what;
        int type;
        const char *table;
    };
    const Case cases[] = {
        {"receipt, supplier totals", 31, "Pub_Vender"},
        {"receipt, goods cost", 31, "Pub_CJB"},
        {"issue, customer totals", 41, "Pub_Customer"},
    };
    ASSERT_TRUE(post(31, QStringLiteral("R0"), {{QStringLiteral("A"), 5, 2}}));
    int n = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const QString code = QStringLiteral("D%1").arg(++n);
        const QString trigger = QStringLiteral("once_%1").arg(n);
        const double stockA = stock(QStringLiteral("A"));
        const QString partner = QLatin1String(c.type == 31 ? "Pub_Vender" : "Pub_Customer");
        const double total = db().Scalar(QStringLiteral("SELECT COALESCE(TotalJE, 0) FROM %1").arg(partner)).toDouble();
        refuseWrites(engine(), trigger, QStringLiteral("UPDATE"), QLatin1String(c.table), QStringLiteral("40P01"));
        if (HasFatalFailure())
            return;
        QString message;
        ASSERT_TRUE(post(c.type, code, {{QStringLiteral("A"), 2, 4}}, QStringLiteral("W"), {}, &message))
            << message.toStdString();
        // Both attempts met the trigger (a receipt writes its supplier twice): the first was
        // aborted, the second landed.
        EXPECT_GE(count(QStringLiteral("SELECT nextval('%1_seq')").arg(trigger)), 3);
        EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM JXC_IOCK WHERE Code = ?"), {code}), 1);
        EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM JXC_IOCKCJB WHERE BillCode = ?"), {code}), 1);
        EXPECT_DOUBLE_EQ(stock(QStringLiteral("A")), stockA + directionOf(c.type) * 2);
        EXPECT_DOUBLE_EQ(db().Scalar(QStringLiteral("SELECT COALESCE(TotalJE, 0) FROM %1").arg(partner)).toDouble(),
                         total + 8);
        expectStockMatchesMovements();
        exec(QStringLiteral("DROP TRIGGER %1 ON %2").arg(trigger, QLatin1String(c.table)));
    }
}

// The server aborting an edit, delete or void as a deadlock in any of its round trips (the
// version claim with the header's change, the lines with the stock moves, the writes sent with
// the COMMIT): the operation runs again from the bill as it was handed over and lands once, at
// the next version.
TEST_P(PostingTest, DeadlockInAnEditDeleteOrVoidIsRetried)
{
    if (engine() != testkit::PostgreSQL)
        GTEST_SKIP() << "a server-side deadlock needs PostgreSQL";
    using enum Change;
    struct Case
    {
        Change op;
        const char *event;
        const char *table;
    };
    const Case cases[] = {{Edit, "UPDATE", "JXC_IOCK"},   {Edit, "DELETE", "JXC_IOCKCJB"}, {Edit, "INSERT", "JXC_IOCKCJB"},
                          {Edit, "UPDATE", "JXC_CKCJB"},  {Edit, "UPDATE", "Pub_CJB"},     {Edit, "UPDATE", "Pub_Vender"},
                          {Delete, "DELETE", "JXC_IOCK"}, {Delete, "DELETE", "JXC_CostLog"}, {Void, "UPDATE", "JXC_IOCK"},
                          {Void, "UPDATE", "Pub_Vender"}};
    int n = 0;
    for (const Case &c : cases) {
        const QString code = QStringLiteral("R%1").arg(++n);
        SCOPED_TRACE(code.toStdString() + " " + c.event + " " + c.table);
        const double stockA = stock(QStringLiteral("A"));
        ASSERT_TRUE(post(31, code, {{QStringLiteral("A"), 5, 2}, {QStringLiteral("B"), 3, 4}}));
        const QString trigger = QStringLiteral("once_edit_%1").arg(n);
        exec(QStringLiteral("CREATE SEQUENCE %1_seq").arg(trigger));
        exec(QStringLiteral("CREATE FUNCTION %1() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN IF nextval('%1_seq') = 1 THEN"
                            " RAISE EXCEPTION 'simulated abort' USING ERRCODE = '40P01'; END IF; RETURN NULL; END $$")
                 .arg(trigger));
        exec(QStringLiteral("CREATE TRIGGER %1 BEFORE %2 ON %3 FOR EACH STATEMENT EXECUTE FUNCTION %1()")
                 .arg(trigger, QLatin1String(c.event), QLatin1String(c.table)));
        QString message;
        bills.at(code).order.Remark = QStringLiteral("edited");
        const bool done = apply(c.op, code, {{QStringLiteral("A"), 7, 2}, {QStringLiteral("C"), 1, 3}}, &message);
        exec(QStringLiteral("DROP TRIGGER %1 ON %2").arg(trigger, QLatin1String(c.table)));
        ASSERT_TRUE(done) << message.toStdString();
        // The trigger was met by the aborted attempt and by the one that landed.
        EXPECT_GE(count(QStringLiteral("SELECT nextval('%1_seq')").arg(trigger)), 3);
        const Bill &b = bills.at(code);
        if (c.op == Edit) {
            EXPECT_EQ(b.order.Version, 1);
            EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM JXC_IOCK WHERE Code = ? AND Version = 1 AND ID = ?"),
                            {code, b.order.ID}),
                      1);
            EXPECT_EQ(scalarText(QStringLiteral("SELECT Remark FROM JXC_IOCK WHERE Code = ?"), {code}), QStringLiteral("edited"));
            EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM JXC_IOCKCJB WHERE BillCode = ?"), {code}), 2);
            for (int row = 1; row <= 2; ++row) {
                const auto line = b.grid->RowObject<clsMtl>(row);
                EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM JXC_IOCKCJB WHERE BillCode = ? AND ID = ? AND CLCode = ?"),
                                {code, line->ID, line->Code}),
                          1);
            }
            EXPECT_DOUBLE_EQ(stock(QStringLiteral("A")), stockA + 7);
            // The bill edited again from what the window holds now: its version is the stored one.
            EXPECT_TRUE(edit(code, {{QStringLiteral("A"), 6, 2}}, &message)) << message.toStdString();
            EXPECT_DOUBLE_EQ(stock(QStringLiteral("A")), stockA + 6);
        } else {
            EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM JXC_IOCK WHERE Code = ? AND FlagE = -1 AND Version = 1"), {code}),
                      c.op == Void ? 1 : 0);
            EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM JXC_IOCK WHERE Code = ?"), {code}), c.op == Void ? 1 : 0);
            EXPECT_DOUBLE_EQ(stock(QStringLiteral("A")), stockA);
        }
        expectStockMatchesMovements();
    }
}

// The cost a new receipt or purchase return leaves is, to the last bit, the step's own figure:
// the step run once per line of the goods, each run after the first from the cost the one before
// left, with the stock on hand without the bill taken from the stock rows. Lines of one goods
// several times, amounts and prices that are no binary fractions, stock that is none, negative,
// or exactly taken back.
TEST_P(PostingTest, CostOfANewBillIsTheStepsExactFigure)
{
    const auto number = [&](const QString &sql, const QVariantList &params) { return db().Scalar(sql, params).toDouble(); };
    // What the step leaves for `goods` of the stored bill `bill` that found the cost `before`.
    const auto reference = [&](const QString &bill, const QString &goods, int sign, int passes, double before) {
        const double onHand = number(QStringLiteral("SELECT COALESCE(SUM(Amount), 0) FROM JXC_CKCJB WHERE CLCode = ?"), {goods});
        const QString lines = QStringLiteral(" FROM JXC_IOCKCJB WHERE BillCode = ? AND CLCode = ? AND COALESCE(EditFlag, 0) <> -1");
        const double quantity = number(QStringLiteral("SELECT SUM(Amount)") + lines, {bill, goods});
        const double value = number(QStringLiteral("SELECT SUM(Amount * CostPrice)") + lines, {bill, goods});
        const double moved = number(QStringLiteral("SELECT SUM(Amount * IOType)") + lines, {bill, goods});
        const double q = onHand - moved;
        const double moves = sign * quantity;
        const double money = sign * value;
        double cost = 0;
        for (int pass = 0; pass < passes; ++pass) {
            const double current = pass == 0 ? before : cost;
            if (moves > 0 && q <= 0)
                cost = value / quantity;
            else if (q + moves == 0)
                cost = current;
            else
                cost = pass == 0 ? (q * before + money) / (q + moves) : (current * (q + moves) - money + money) / (q + moves);
        }
        return cost;
    };
    struct Step
    {
        const char *what;
        int type;
        const char *code;
        std::vector<Line> lines;
    };
    const QString a = QStringLiteral("A"), b = QStringLiteral("B"), c = QStringLiteral("C");
    const std::vector<Step> steps = {
        {"receipt onto no stock", 31, "R1", {{a, 10, 0.7}, {a, 3.3, 1.1}, {b, 2, 5}, {a, 0.1, 0.3}}},
        {"issue", 41, "X1", {{a, 4.4, 2}, {b, 5, 6}}},
        {"receipt onto stock", 31, "R2", {{a, 1.9, 0.9}, {a, 2.2, 1.3}, {c, 2, 3}}},
        {"receipt onto negative stock", 31, "R3", {{b, 1, 7}, {a, 0.35, 1.7}}},
        {"purchase return", 33, "P1", {{a, 1.3, 0, 0.95}, {a, 0.6, 0, 1.05}}},
        {"purchase return of all on hand", 33, "P2", {{c, 2, 0, 3}}},
        {"receipt of one goods on two lines", 31, "R4", {{a, 1.1, 1.7}, {a, 0.7, 1.7}}},
        {"receipt of one goods on two lines again", 31, "R5", {{a, 2.2, 0.7}, {a, 1.1, 0.7}, {b, 1.1, 0.3}, {b, 2.2, 0.9}}},
        {"receipt of one goods on three lines", 31, "R6", {{b, 0.7, 1.7}, {b, 1.1, 1.7}, {b, 0.3, 0.9}, {c, 1.9, 1.3}}},
        {"receipt after a return", 31, "R7", {{c, 3.3, 0.3}, {c, 0.45, 2.35}, {a, 2.9, 3.7}, {a, 0.6, 1.05}}},
    };
    for (const Step &s : steps) {
        SCOPED_TRACE(s.what);
        const QString code = QLatin1String(s.code);
        std::map<QString, std::pair<int, double>> goods; // passes, cost found
        for (const Line &l : s.lines) {
            auto it = goods.find(l.goods);
            if (it == goods.end())
                goods.emplace(l.goods, std::make_pair(1, cost(l.goods)));
            else
                ++it->second.first;
        }
        ASSERT_TRUE(post(s.type, code, s.lines));
        if (s.type == 41)
            continue;
        for (const auto &[g, found] : goods) {
            SCOPED_TRACE(g.toStdString());
            const double want = reference(code, g, directionOf(s.type), found.first, found.second);
            EXPECT_EQ(cost(g), want);
            EXPECT_EQ(number(QStringLiteral("SELECT CostAfter FROM JXC_CostLog WHERE BillCode = ? AND CLCode = ?"), {code, g}),
                      want);
            EXPECT_EQ(number(QStringLiteral("SELECT CostBefore FROM JXC_CostLog WHERE BillCode = ? AND CLCode = ?"), {code, g}),
                      found.second);
        }
    }
    expectStockMatchesMovements();
}

// A receipt naming goods that have no master row posts its stock all the same; only the goods
// with one get their cost and log row, the others keep none.
TEST_P(PostingTest, ReceiptWithGoodsWithoutAMasterRowPostsItsStock)
{
    const QString a = QStringLiteral("A"), z = QStringLiteral("Z");
    ASSERT_TRUE(post(31, QStringLiteral("R1"), {{a, 4, 2.5}, {z, 3, 1}, {a, 1, 3}}));
    EXPECT_DOUBLE_EQ(stock(a), 5);
    EXPECT_DOUBLE_EQ(stock(z), 3);
    EXPECT_EQ(cost(a), (4 * 2.5 + 1 * 3.0) / 5);
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM JXC_CostLog WHERE BillCode = 'R1' AND CLCode = 'A'")), 1);
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM JXC_CostLog WHERE BillCode = 'R1' AND CLCode = 'Z'")), 0);
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM Pub_CJB WHERE Code = 'Z'")), 0);
    expectStockMatchesMovements();
}

// A new receipt whose number another bill took meanwhile is stored under the next free number;
// its cost step, read for the number it did not keep, is read again for the one it got.
TEST_P(PostingTest, ReceiptUnderATakenNumberCostsByItsNewNumber)
{
    const QString a = QStringLiteral("A");
    ASSERT_TRUE(post(31, QStringLiteral("R1"), {{a, 10, 2}}));
    ASSERT_TRUE(post(31, QStringLiteral("R1"), {{a, 10, 4}}));
    const QString second = bills.at(QStringLiteral("R1")).order.Code;
    EXPECT_NE(second, QStringLiteral("R1"));
    EXPECT_DOUBLE_EQ(stock(a), 20);
    EXPECT_DOUBLE_EQ(cost(a), 3);
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM JXC_CostLog WHERE BillCode = ? AND CLCode = 'A'"
                                   " AND CostBefore = 2 AND CostAfter = 3 AND MoveQty = 10"),
                    {second}),
              1);
    expectStockMatchesMovements();
}
