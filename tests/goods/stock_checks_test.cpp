// Stock rows, the line check before a save, the stocktaking refresh and the stock texts, on both
// engines.

#include "bills/engine/bills_fixture.h"

#include "bills/model/cls_mtl.h"
#include "goods/stock_checks.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/test_script.h"

#include <memory>
#include <vector>

namespace {

// Stock is kept twice: as movements in JXC_IOCKCJB and as one row per warehouse and goods in
// JXC_CKCJB, which also holds the limits. The helpers fill each table on its own, so a test can
// make the two disagree and see which one the code goes by.
class StockChecksTest : public BillsTest
{
protected:
    void SetUp() override
    {
        BillsTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        // The option and the warehouse cache are globals that outlive a test. They start from a
        // known state here; 0 forbids stock below zero.
        glngAllowZeroKC = 0;
        mdlMtl::mdicCKInfo.Clear();
    }
    void TearDown() override
    {
        // Cleared again so that warehouses read from this test's database do not reach a later
        // test that uses the cache.
        mdlMtl::mdicCKInfo.Clear();
        BillsTest::TearDown();
    }

    // One stock movement of a goods in a warehouse (EditFlag -1: a line of a voided bill).
    void move(const QString &bill, const QString &ck, const QString &goods, double amount, int ioType,
              int editFlag = 0)
    {
        // Amount is stored positive and IOType carries the sign: 10 with 1 and 3 with -1 make a
        // stock of 7.
        exec(QStringLiteral("INSERT INTO JXC_IOCKCJB (ID, BillCode, CKName, CLCode, Amount, IOType, EditFlag) "
                            "VALUES (?, ?, ?, ?, ?, ?, ?)"),
             {++lastLineID, bill, ck, goods, amount, ioType, editFlag});
    }
    // Inserts without looking for an existing row, so a test that sets the same pair again clears
    // the table first. A limit of 0 means no limit: in the checks below a stock of 3 does not
    // exceed an upper limit of 0, and -2 is not reported as under a lower limit of 0.
    void stockRow(const QString &ck, const QString &goods, double amount, double up = 0, double down = 0)
    {
        exec(QStringLiteral("INSERT INTO JXC_CKCJB (CKName, CLCode, Amount, UpAmount, DownAmount) VALUES (?, ?, ?, ?, ?)"),
             {ck, goods, amount, up, down});
    }
    // A 0 from here does not prove that a row exists; check rowsOf as well where that matters.
    double stockOf(const QString &ck, const QString &goods)
    {
        return db().Scalar(QStringLiteral("SELECT Amount FROM JXC_CKCJB WHERE CKName = ? AND CLCode = ?"), {ck, goods})
            .toDouble();
    }
    int rowsOf(const QString &ck, const QString &goods)
    {
        return count(QStringLiteral("SELECT COUNT(*) FROM JXC_CKCJB WHERE CKName = ? AND CLCode = ?"), {ck, goods});
    }
    // BillCode stays empty, as on a bill that has not been stored yet. Tests of a stored bill set
    // it themselves.
    static clsMtl goods(const QString &code, double amount = 0)
    {
        clsMtl m;
        m.Code = code;
        m.name = QStringLiteral("螺丝");
        m.SetAmount(amount);
        return m;
    }

    // Raised before each use, so the movements of one test get the IDs 1, 2, 3 and so on.
    int lastLineID = 0;
};

TEST_P(StockChecksTest, RecountWritesTheSumOfMovementsIntoOneRowAndKeepsLimits)
{
    // Only the first two movements count for G1 in W1: 10 - 3 = 7. The voided 100, the 5 in W2 and
    // the 4 of G2 must stay out, and the 99 in the stock row is deliberately wrong.
    move(QStringLiteral("RK1"), QStringLiteral("W1"), QStringLiteral("G1"), 10, 1);
    move(QStringLiteral("CK1"), QStringLiteral("W1"), QStringLiteral("G1"), 3, -1);
    move(QStringLiteral("RK2"), QStringLiteral("W1"), QStringLiteral("G1"), 100, 1, -1); // voided
    move(QStringLiteral("RK3"), QStringLiteral("W2"), QStringLiteral("G1"), 5, 1);
    move(QStringLiteral("RK4"), QStringLiteral("W1"), QStringLiteral("G2"), 4, 1);
    stockRow(QStringLiteral("W1"), QStringLiteral("G1"), 99, 50, 2);

    clsMtl line = goods(QStringLiteral("G1"));
    mdlMtl::UpdateCKKCRow(QStringLiteral("  W1 "), line); // the name is trimmed
    EXPECT_DOUBLE_EQ(line.CurCkSumAmount, 7);
    mdlMtl::UpdateCKKCRow(QStringLiteral("W1"), line);    // again: still one row
    EXPECT_EQ(rowsOf(QStringLiteral("W1"), QStringLiteral("G1")), 1);
    EXPECT_DOUBLE_EQ(stockOf(QStringLiteral("W1"), QStringLiteral("G1")), 7);
    EXPECT_EQ(scalarText(QStringLiteral("SELECT GG FROM JXC_CKCJB WHERE CKName = 'W1' AND CLCode = 'G1'")), "1");
    // The limits exist only in the stock row, so a recount that replaced the row without carrying
    // them over would lose them.
    EXPECT_DOUBLE_EQ(db().Scalar(QStringLiteral("SELECT UpAmount FROM JXC_CKCJB WHERE CKName = 'W1' AND CLCode = 'G1'"))
                         .toDouble(), 50);
    EXPECT_DOUBLE_EQ(db().Scalar(QStringLiteral("SELECT DownAmount FROM JXC_CKCJB WHERE CKName = 'W1' AND CLCode = 'G1'"))
                         .toDouble(), 2);

    // A missing row is added; the other goods and warehouses are left alone.
    mdlMtl::UpdateCKKCRow(QStringLiteral("W2"), line);
    EXPECT_DOUBLE_EQ(stockOf(QStringLiteral("W2"), QStringLiteral("G1")), 5);
    // The two rows are G1 in W1 and G1 in W2. G2 has movements but no row, because only the pair
    // asked for is recounted.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM JXC_CKCJB")), 2);
}

TEST_P(StockChecksTest, RecountWithoutMovementsOrWarehouseAddsARowOfZero)
{
    clsMtl line = goods(QStringLiteral("G9"));
    // A leftover value, to show that a sum over no movements is written to the line as 0 instead
    // of leaving the field as it was.
    line.CurCkSumAmount = 42;
    mdlMtl::UpdateCKKCRow(QStringLiteral("W1"), line);
    EXPECT_DOUBLE_EQ(line.CurCkSumAmount, 0);
    EXPECT_EQ(rowsOf(QStringLiteral("W1"), QStringLiteral("G9")), 1);
    EXPECT_DOUBLE_EQ(stockOf(QStringLiteral("W1"), QStringLiteral("G9")), 0);

    mdlMtl::UpdateCKKCRow(QString(), line);
    // The recount was given a null name, while this looks for an empty one; in SQL a comparison
    // with NULL would match no row.
    EXPECT_EQ(rowsOf(QString(""), QStringLiteral("G9")), 1);
}

TEST_P(StockChecksTest, RecountFailureReachesTheCaller)
{
    // The recount reads its sum through this view, so without it the query fails and the error
    // must come out as a VbError.
    exec(QStringLiteral("DROP VIEW v_cjkc"));
    clsMtl line = goods(QStringLiteral("G1"));
    EXPECT_THROW(mdlMtl::UpdateCKKCRow(QStringLiteral("W1"), line), VbError);

    std::unique_ptr<DbTool> none;
    // Takes the global connection away while the local pointer keeps it alive. EXPECT_THROW is
    // used rather than ASSERT_THROW so that the swap back always follows; leaving early would
    // destroy the connection together with the local pointer.
    std::swap(gDbData, none);
    EXPECT_THROW(mdlMtl::UpdateCKKCRow(QStringLiteral("W1"), line), VbError);
    std::swap(gDbData, none);
}

struct CheckCase
{
    const char *name;
    int mtlType;
    int allowZero;
    double amount;
    // 1 for goods coming in, -1 for goods going out; it multiplies the amount.
    int direction;
    double up, down;
    bool result;
    // 1 when the new stock is above the upper limit, -1 when it is below the lower one, otherwise
    // 0.
    int kcFlag;
    std::vector<const char *> shown; // parts of the one message expected, none for no message
};

TEST_P(StockChecksTest, LineCheckAgainstNegativeStockAndLimits)
{
    // Each case starts from a stock of 8. Taking 10 leaves -2, which is refused; taking 8 leaves
    // 0, which passes. Adding 112 gives 120, 20 over the limit of 100, and taking 5 leaves 3,
    // under the limit of 5; both only warn. In the last case the flag still becomes -1, but the
    // one message shown is the refusal.
    const std::vector<CheckCase> cases = {
        {"negative refused", 0, 0, 10, -1, 0, 0, false, 0,
         {"  商品[G1  螺丝]在仓库 [W1]中当前库存为 [ 8],将出现负库存-2小于零!",
          "因为您在系统选项中设置了不允许零库存出库,整张单据将无法保存，请您先增加该商品库存再做出库操作！",
          "您可以在【系统维护】-【系统选项】中的【常规】设置中 【仓库选项设置】中设置 是否运行负库存出库！"}},
        {"exactly zero passes", 0, 0, 8, -1, 0, 0, true, 0, {}},
        {"labour services exempt", 1, 0, 10, -1, 0, 0, true, 0, {}},
        {"rooms exempt", 2, 0, 10, -1, 0, 0, true, 0, {}},
        {"kind 6 exempt", 6, 0, 10, -1, 0, 0, true, 0, {}},
        {"negative allowed", 0, 1, 10, -1, 0, 0, true, 0, {}},
        {"upper limit", 0, 0, 112, 1, 100, 0, true, 1, {"商品[G1]在仓库 [W1]中上限是100新库存将超过20"}},
        {"lower limit", 0, 0, 5, -1, 0, 5, true, -1, {"商品[G1]在仓库 [W1]中下限是5新库存量3"}},
        {"negative wins over the limit", 0, 0, 10, -1, 0, 5, false, -1, {"将出现负库存-2小于零!"}},
    };
    move(QStringLiteral("RK1"), QStringLiteral("W1"), QStringLiteral("G1"), 8, 1);
    // Stock in another warehouse must not help: if these 50 counted, taking 10 would leave 48 and
    // nothing would be refused.
    move(QStringLiteral("RK9"), QStringLiteral("W2"), QStringLiteral("G1"), 50, 1);
    for (const CheckCase &c : cases) {
        SCOPED_TRACE(c.name);
        // The limits differ from case to case, so the row is written anew each time. Its 8 agrees
        // with the movements, which stay.
        exec(QStringLiteral("DELETE FROM JXC_CKCJB"));
        stockRow(QStringLiteral("W1"), QStringLiteral("G1"), 8, c.up, c.down);
        glngAllowZeroKC = c.allowZero;
        clsMtl line = goods(QStringLiteral("G1"), c.amount);
        line.MtlType = c.mtlType;
        line.BillCode = QStringLiteral("CK5");
        // The script keeps adding to its list of messages, so the ones of this case are those
        // beyond the size noted here.
        const qsizetype before = ui::TestScript::current()->shown().size();

        EXPECT_EQ(mdlMtl::IsValidMtlEx(QStringLiteral("W1"), line, c.direction), c.result);
        EXPECT_EQ(line.KCFlag, c.kcFlag);
        // The line receives the stock as it would be after the movement, also when it is refused
        // or its kind is exempt: 8 - 10 gives -2.
        EXPECT_DOUBLE_EQ(line.CurCkSumAmount, 8 + c.direction * c.amount);
        EXPECT_DOUBLE_EQ(line.UpAmount, c.up);
        EXPECT_DOUBLE_EQ(line.DownAmount, c.down);
        const auto &shown = ui::TestScript::current()->shown();
        // Fatal, because the lines below look at the last message, which otherwise might belong to
        // an earlier case.
        ASSERT_EQ(shown.size() - before, c.shown.empty() ? 0 : 1);
        if (!c.shown.empty()) {
            EXPECT_EQ(shown.last().icon, ui::vbExclamation);
            for (const char *part : c.shown)
                EXPECT_TRUE(shown.last().prompt.contains(QString::fromUtf8(part))) << shown.last().prompt.toStdString();
        }
    }
}

TEST_P(StockChecksTest, LineCheckLeavesOutTheBillsOwnStoredLines)
{
    move(QStringLiteral("RK1"), QStringLiteral("W1"), QStringLiteral("G1"), 8, 1);
    move(QStringLiteral("CK5"), QStringLiteral("W1"), QStringLiteral("G1"), 6, -1); // the bill being edited
    clsMtl line = goods(QStringLiteral("G1"), 7);
    line.BillCode = QStringLiteral("CK5");
    EXPECT_TRUE(mdlMtl::IsValidMtlEx(QStringLiteral("W1"), line, -1));
    // 8 without the bill's own 6, less the new 7, leaves 1. Counting the stored line too would
    // give 2 - 7 = -5 and refuse a valid edit.
    EXPECT_DOUBLE_EQ(line.CurCkSumAmount, 1);

    // Nothing can be left out for this one, so the 6 of CK5 count against it: 8 - 6 - 2 = 0.
    clsMtl fresh = goods(QStringLiteral("G1"), 2); // a bill not stored yet has no number
    EXPECT_TRUE(mdlMtl::IsValidMtlEx(QStringLiteral("W1"), fresh, -1));
    EXPECT_DOUBLE_EQ(fresh.CurCkSumAmount, 0);

    // With the stock row posting keeps (8 - 6), the same answers come from the row less the
    // bill's own lines; a voided line of the bill moves nothing and is not taken off, nor is its
    // line in another warehouse.
    stockRow(QStringLiteral("W1"), QStringLiteral("G1"), 2);
    move(QStringLiteral("CK5"), QStringLiteral("W1"), QStringLiteral("G1"), 4, -1, -1);
    move(QStringLiteral("CK5"), QStringLiteral("W2"), QStringLiteral("G1"), 5, -1);
    EXPECT_TRUE(mdlMtl::IsValidMtlEx(QStringLiteral("W1"), line, -1));
    // The row's 2 plus the bill's own 6, less 7, is 1. Adding back the voided 4 would give 5, and
    // adding back the 5 from W2 would give 6.
    EXPECT_DOUBLE_EQ(line.CurCkSumAmount, 1);
    EXPECT_TRUE(mdlMtl::IsValidMtlEx(QStringLiteral("W1"), fresh, -1));
    EXPECT_DOUBLE_EQ(fresh.CurCkSumAmount, 0);
    line.SetAmount(9);
    // One more than the 8 that are there without the bill, so the row path refuses as well.
    EXPECT_FALSE(mdlMtl::IsValidMtlEx(QStringLiteral("W1"), line, -1));
    EXPECT_DOUBLE_EQ(line.CurCkSumAmount, -1);
}

struct BillLine
{
    const char *code;
    double amount;
    int mtlType;
};

struct BillCheckCase
{
    const char *name;
    int allowZero;
    int direction;
    std::vector<BillLine> lines;
    // Position of the first refused line, counted from 0, or -1 when the whole bill passes.
    int firstInvalid;
};

// The whole bill checked at once gives every line what the line check gives it one by one: the
// same answer, fields and messages, up to the same first failing line, and leaves later lines alone.
TEST_P(StockChecksTest, BillCheckAgreesWithTheLineCheck)
{
    move(QStringLiteral("RK1"), QStringLiteral("W1"), QStringLiteral("G1"), 8, 1);
    move(QStringLiteral("RK9"), QStringLiteral("W2"), QStringLiteral("G1"), 50, 1);
    stockRow(QStringLiteral("W1"), QStringLiteral("G1"), 8);
    // A second row for G1, which a lookup that ignored the warehouse could pick up.
    stockRow(QStringLiteral("W2"), QStringLiteral("G1"), 50);
    // The stock of 20 lies between the limits 15 and 25, so one goods serves both warnings: taking
    // 8 leaves 12, and adding 10 gives 30.
    move(QStringLiteral("RK1"), QStringLiteral("W1"), QStringLiteral("G2"), 20, 1);
    stockRow(QStringLiteral("W1"), QStringLiteral("G2"), 20, 25, 15);
    // G3 has no stock row: its movements count, the bill's own stored line not.
    move(QStringLiteral("RK1"), QStringLiteral("W1"), QStringLiteral("G3"), 5, 1);
    move(QStringLiteral("CK5"), QStringLiteral("W1"), QStringLiteral("G3"), 2, -1);
    // G4: neither a row nor movements.
    // G5: the row holds the bill's own stored line (13 - 3); without the bill there are 13.
    move(QStringLiteral("RK1"), QStringLiteral("W1"), QStringLiteral("G5"), 13, 1);
    move(QStringLiteral("CK5"), QStringLiteral("W1"), QStringLiteral("G5"), 3, -1);
    stockRow(QStringLiteral("W1"), QStringLiteral("G5"), 10);
    // Lines of voided bills count nowhere: not in a goods' movements, nor in the bill's own.
    move(QStringLiteral("RK7"), QStringLiteral("W1"), QStringLiteral("G3"), 100, 1, -1);
    move(QStringLiteral("RK7"), QStringLiteral("W1"), QStringLiteral("G5"), 100, 1, -1);
    move(QStringLiteral("CK5"), QStringLiteral("W1"), QStringLiteral("G5"), 4, -1, -1);

    // What the bill check reads, in one statement: per code asked for, in its order.
    struct Read
    {
        const char *code;
        // Asks for the sum of movements even where a stock row exists; without a row the sum is
        // read anyway.
        bool recount;
        bool hasRow;
        // own is the signed effect of the bill's stored lines in this warehouse, so amount - own
        // is the stock without the bill: for G5, 10 - (-3) = 13. counted is the sum of movements
        // with the bill already left out, and stays 0 where the row answers.
        double amount, up, down, own, counted;
    };
    // G5 is asked for twice and gets two answers, which differ only in counted: 0 from the row
    // alone, 13 with the recount. The code g1 finds the row of G1, so case does not matter. G3 has
    // no row and therefore shows its 5 movements.
    const std::vector<Read> reads = {
        {"G5", false, true, 10, 0, 0, -3, 0},   {"g1", false, true, 8, 0, 0, 0, 0},
        {"G2", false, true, 20, 25, 15, 0, 0},  {"G3", false, false, 0, 0, 0, -2, 5},
        {"G4", false, false, 0, 0, 0, 0, 0},    {"G5", true, true, 10, 0, 0, -3, 13},
    };
    QStringList codes;
    std::vector<bool> recount;
    for (const Read &r : reads) {
        codes << QString::fromUtf8(r.code);
        recount.push_back(r.recount);
    }
    // Without the own lines only own drops to 0. counted keeps its 5 and 13, so it leaves the bill
    // out either way.
    for (const bool withOwn : {true, false}) {
        const auto read = mdlMtl::ReadStockBeforeBill(db(), QStringLiteral("W1"), codes, QStringLiteral("CK5"), withOwn, recount);
        // Fatal, because both lists are walked with one index below.
        ASSERT_EQ(read.size(), reads.size());
        for (std::size_t i = 0; i < reads.size(); ++i) {
            SCOPED_TRACE(reads[i].code);
            EXPECT_EQ(read[i].hasRow, reads[i].hasRow);
            EXPECT_DOUBLE_EQ(read[i].amount, reads[i].amount);
            EXPECT_DOUBLE_EQ(read[i].up, reads[i].up);
            EXPECT_DOUBLE_EQ(read[i].down, reads[i].down);
            EXPECT_DOUBLE_EQ(read[i].own, withOwn ? reads[i].own : 0);
            EXPECT_DOUBLE_EQ(read[i].counted, reads[i].counted);
        }
    }

    // Expected positions follow from the stocks set up above. Lines of one goods are not added up:
    // 5 and 5 of G1 pass against 8 although they make 10, and the 9 after them is refused at
    // position 2. With the bill's own lines left out, G3 has exactly 5 to give and G5 has 13, so
    // 14 fails at position 1. G4 has nothing, so a single piece fails unless negative stock is
    // allowed or the kind is exempt.
    const std::vector<BillCheckCase> cases = {
        {"all pass, one below its lower limit", 0, -1, {{"G1", 3, 0}, {"G2", 8, 0}, {"G5", 13, 0}, {"G3", 5, 0}}, -1},
        {"negative forbidden stops at the goods without stock", 0, -1, {{"G1", 3, 0}, {"G4", 1, 0}, {"G2", 1, 0}}, 1},
        {"negative allowed", 1, -1, {{"G1", 3, 0}, {"G4", 1, 0}, {"G2", 9, 0}, {"G5", 20, 0}}, -1},
        {"kinds without stock", 0, -1, {{"G4", 5, 1}, {"G4", 5, 2}, {"G4", 5, 6}, {"G1", 9, 6}}, -1},
        {"lines of one goods each against the stock", 0, -1, {{"G1", 5, 0}, {"g1", 5, 0}, {"G1", 9, 0}, {"G2", 1, 0}}, 2},
        {"the bill's own lines left out", 0, -1, {{"G3", 5, 0}, {"G5", 14, 0}}, 1},
        {"incoming over the upper limit", 0, 1, {{"G2", 10, 0}, {"G4", 2, 0}, {"G1", 1, 0}}, -1},
    };
    // Builds new objects on each call, so the two checks do not see each other's results.
    const auto linesOf = [](const BillCheckCase &c) {
        std::vector<std::shared_ptr<clsMtl>> lines;
        for (const BillLine &l : c.lines) {
            auto m = std::make_shared<clsMtl>(goods(QString::fromUtf8(l.code), l.amount));
            m->MtlType = l.mtlType;
            // A marker that shows which lines a check has reached: those get the bill's number,
            // the others keep this text.
            m->BillCode = QStringLiteral("before");
            lines.push_back(std::move(m));
        }
        return lines;
    };
    // Joins icon and prompt into one string, so comparing two lists covers the kind, the wording
    // and the order of the messages.
    const auto shownSince = [](qsizetype from) {
        QStringList out;
        const auto &shown = ui::TestScript::current()->shown();
        for (qsizetype i = from; i < shown.size(); ++i)
            out << QString::number(shown.at(i).icon) + QLatin1Char(' ') + shown.at(i).prompt;
        return out;
    };
    for (const BillCheckCase &c : cases) {
        SCOPED_TRACE(c.name);
        glngAllowZeroKC = c.allowZero;

        const auto one = linesOf(c);
        qsizetype from = ui::TestScript::current()->shown().size();
        int oneByOne = -1;
        for (std::size_t i = 0; i < one.size(); ++i) {
            // The line check takes the bill's number from the line itself, while the bill check
            // gets it as an argument and puts it on the lines it reaches.
            one[i]->BillCode = QStringLiteral("CK5");
            if (!mdlMtl::IsValidMtlEx(db(), QStringLiteral("W1"), *one[i], c.direction)) {
                oneByOne = int(i);
                // Stopping here leaves the later lines as they were built, which is what the bill
                // check has to match.
                break;
            }
        }
        const QStringList oneShown = shownSince(from);

        const auto all = linesOf(c);
        from = ui::TestScript::current()->shown().size();
        EXPECT_EQ(mdlMtl::FirstInvalidMtl(db(), QStringLiteral("W1"), all, c.direction, QStringLiteral("CK5")),
                  c.firstInvalid);
        // Agreement alone would also hold if both checks were wrong in the same way, so each is
        // held to the table too.
        EXPECT_EQ(oneByOne, c.firstInvalid);
        EXPECT_EQ(shownSince(from), oneShown);
        // Goes over the lines after the refused one as well; they must still have their marker and
        // untouched stock fields.
        for (std::size_t i = 0; i < all.size(); ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(all[i]->BillCode, one[i]->BillCode);
            EXPECT_DOUBLE_EQ(all[i]->CurCkSumAmount, one[i]->CurCkSumAmount);
            EXPECT_DOUBLE_EQ(all[i]->UpAmount, one[i]->UpAmount);
            EXPECT_DOUBLE_EQ(all[i]->DownAmount, one[i]->DownAmount);
            EXPECT_EQ(all[i]->KCFlag, one[i]->KCFlag);
        }
    }
}

// A failing read leaves the lines to the line check, which logs and refuses at the first line.
TEST_P(StockChecksTest, BillCheckFailureRefusesTheFirstLine)
{
    // Without the movements' table every read of the checks fails.
    exec(QStringLiteral("ALTER TABLE JXC_IOCKCJB RENAME TO JXC_IOCKCJB_Gone"));
    std::vector<std::shared_ptr<clsMtl>> lines{std::make_shared<clsMtl>(goods(QStringLiteral("G1"), 1)),
                                               std::make_shared<clsMtl>(goods(QStringLiteral("G2"), 1))};
    // Position 0 is the first line, not success; a bill that passes gives -1.
    EXPECT_EQ(mdlMtl::FirstInvalidMtl(db(), QStringLiteral("W1"), lines, -1, QStringLiteral("CK5")), 0);
    EXPECT_TRUE(ui::TestScript::current()->shown().isEmpty());
    // The first line was reached and has its number. The second was not, so its own is still
    // empty.
    EXPECT_EQ(lines[0]->BillCode, "CK5");
    EXPECT_TRUE(lines[1]->BillCode.isEmpty());
}

TEST_P(StockChecksTest, LineCheckFailureIsLoggedAndRefuses)
{
    exec(QStringLiteral("ALTER TABLE JXC_IOCKCJB RENAME TO JXC_IOCKCJB_Gone"));
    clsMtl line = goods(QStringLiteral("G1"), 1);
    // Goods coming in cannot push the stock below zero, so the refusal can only come from the
    // failed read.
    EXPECT_FALSE(mdlMtl::IsValidMtlEx(QStringLiteral("W1"), line, 1));
    EXPECT_TRUE(ui::TestScript::current()->shown().isEmpty());
}

TEST_P(StockChecksTest, StocktakeRefreshPutsBookStockIntoTheLines)
{
    move(QStringLiteral("RK1"), QStringLiteral("W1"), QStringLiteral("G1"), 12, 1);
    move(QStringLiteral("RK1"), QStringLiteral("W1"), QStringLiteral("G2"), 12, 1);
    move(QStringLiteral("PD1"), QStringLiteral("W1"), QStringLiteral("G2"), 4, 1); // the stocktake's own line
    stockRow(QStringLiteral("W1"), QStringLiteral("G1"), 0);

    // Its PDAmount is still 0, which the refresh treats as not counted yet: it takes over the book
    // stock of 12 and leaves a difference of 0.
    auto counted0 = std::make_shared<clsMtl>(goods(QStringLiteral("G1")));
    auto counted15 = std::make_shared<clsMtl>(goods(QStringLiteral("G2")));
    counted15->PDAmount = 15;

    // No bill is left out in this call, so G2 is booked at 12 + 4 = 16, the stocktake's own line
    // included. The difference is counted less booked.
    mdlMtl::UpdateCKKCAll({counted0, counted15}, QStringLiteral("W1"), true);
    EXPECT_DOUBLE_EQ(counted0->QMAmount, 12);
    EXPECT_DOUBLE_EQ(counted0->PDAmount, 12);
    EXPECT_DOUBLE_EQ(counted0->Amount(), 0);
    EXPECT_DOUBLE_EQ(stockOf(QStringLiteral("W1"), QStringLiteral("G1")), 12);
    EXPECT_EQ(rowsOf(QStringLiteral("W1"), QStringLiteral("G2")), 0); // no row is added
    EXPECT_DOUBLE_EQ(counted15->Amount(), -1);                        // 15 counted, 16 booked

    // Leaving the stocktake out: 15 counted, 12 booked; the stock row keeps the full recount.
    stockRow(QStringLiteral("W1"), QStringLiteral("G2"), 16);
    // The two results part here: the line works with 12, without the 4 of PD1, while the stock row
    // must still hold all 16.
    mdlMtl::UpdateCKKC(QStringLiteral("W1"), *counted15, QStringLiteral("PD1"), true);
    EXPECT_DOUBLE_EQ(counted15->QMAmount, 12);
    EXPECT_DOUBLE_EQ(counted15->PDAmount, 15);
    EXPECT_DOUBLE_EQ(counted15->Amount(), 3);
    EXPECT_DOUBLE_EQ(stockOf(QStringLiteral("W1"), QStringLiteral("G2")), 16);

    // Without the book stock shown the line's book stock stays and the difference uses it.
    clsMtl line = goods(QStringLiteral("G1"));
    line.QMAmount = 2;
    line.PDAmount = 5;
    // With false the booked 12 does not reach the line, so the difference is 5 - 2 = 3 and not 5 -
    // 12.
    mdlMtl::UpdateCKKC(QStringLiteral("W1"), line, QString(), false);
    EXPECT_DOUBLE_EQ(line.QMAmount, 2);
    EXPECT_DOUBLE_EQ(line.Amount(), 3);
}

TEST_P(StockChecksTest, StockTextsListWarehousesWithStock)
{
    // The warehouses are inserted out of order on purpose: the list follows OrderNo, so A comes
    // before B.
    exec(QStringLiteral("INSERT INTO JXC_CK (ID, Name, OrderNo) VALUES (1, 'B', 2), (2, 'A', 1), (3, 'C', 3)"));
    stockRow(QStringLiteral("A"), QStringLiteral("G1"), 12);
    stockRow(QStringLiteral("B"), QStringLiteral("G1"), 0);
    stockRow(QStringLiteral("X"), QStringLiteral("G1"), 7); // not a warehouse of the list
    exec(QStringLiteral("INSERT INTO JXC_CKCJBPH (ID, CKName, CLCode, PiHao, Amount) VALUES (1, 'C', 'G1', 'L01', 4)"));

    clsMtl line = goods(QStringLiteral("G1"));
    const QString heading = QStringLiteral("G1|螺丝\r\n");
    // The last argument picks the text, 0 by warehouse and 1 by batch. B is missing because it has
    // nothing in stock, and X because it is not in the warehouse list.
    EXPECT_EQ(mdlMtl::GetCKAmountInfo(line, false, 0), heading + QStringLiteral("仓库:A|当前库存：12\r\n"));
    // SetUp emptied the cache, so these three entries were loaded by the call above. Keys are K
    // plus the name, and positions count from 1.
    ASSERT_EQ(mdlMtl::mdicCKInfo.Count(), 3);
    EXPECT_EQ(mdlMtl::mdicCKInfo.KeyAt(1), "KA");
    EXPECT_EQ(mdlMtl::GetCKAmountInfo(line, false, 1), heading + QStringLiteral("仓库:C|批号:L01|当前库存：4\r\n"));

    // The cache answers until a refresh is asked for.
    exec(QStringLiteral("UPDATE JXC_CKCJB SET Amount = 1 WHERE CKName = 'A'"));
    EXPECT_EQ(mdlMtl::GetCKAmountInfo(line, false, 0), heading + QStringLiteral("仓库:A|当前库存：12\r\n"));
    // The refresh renews both texts on the line but returns the batch text, since a batch is in
    // stock. The warehouse text now shows the changed amount of 1.
    EXPECT_EQ(mdlMtl::GetCKAmountTip(line, true), line.CKPHAmountInfo);
    EXPECT_EQ(line.CKAmountInfo, heading + QStringLiteral("仓库:A|当前库存：1\r\n"));

    // A batch text that is only the heading counts as empty, and the tip then falls back to the
    // warehouse text.
    line.CKPHAmountInfo = heading; // batches with nothing in stock: the warehouse text
    EXPECT_EQ(mdlMtl::GetCKAmountTip(line, false), line.CKAmountInfo);
}

TEST_P(StockChecksTest, WarehouseListStopsAtADuplicateName)
{
    // The second A has OrderNo 3, so loading ends there with A and B in place. D comes after it
    // and is never reached, although its own name is unique.
    exec(QStringLiteral("INSERT INTO JXC_CK (ID, Name, OrderNo) VALUES (1, 'A', 1), (2, 'B', 2), (3, 'A', 3), (4, 'D', 4)"));
    mdlMtl::InitCKInfo();
    ASSERT_EQ(mdlMtl::mdicCKInfo.Count(), 2);
    EXPECT_EQ(mdlMtl::mdicCKInfo.At(2)->name, "B");
}

INSTANTIATE_ENGINES(StockChecksTest);

} // namespace
