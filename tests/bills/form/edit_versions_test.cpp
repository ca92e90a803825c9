// Two workstations on one bill, each on its own connection, on both engines: once one has saved or
// audited the bill, the other, still holding the bill as it read it before, can neither save,
// audit, void nor delete it. It is told who changed the bill and when, and nothing of its action
// is stored.

#include "bills/engine/bills_fixture.h"

#include "bills/engine/order_print_data.h"
#include "bills/engine/order_store.h"
#include "bills/form/bill_audit.h"
#include "bills/form/bill_posting.h"
#include "bills/form/fee_bill_posting.h"
#include "bills/model/bill_lines.h"
#include "bills/model/cls_fee.h"
#include "bills/model/cls_mtl.h"
#include "bills/model/cls_order.h"
#include "bills/model/keyed_line.h"
#include "core/globals.h"
#include "platform/db/recordset.h"
#include "platform/sys/clock.h"
#include "testkit/second_program.h"

#include <functional>
#include <memory>

namespace {

const QString kNow = QStringLiteral("2026-03-05 09:00:00");

class EditVersionsTest : public BillsTest
{
protected:
    void SetUp() override
    {
        BillsTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        useSystemDb();
        if (HasFatalFailure())
            return;
        vb::Clock::SetFixed(QDateTime::fromString(kNow, Qt::ISODate));
        exec(QStringLiteral("INSERT INTO Pub_CJB (ID, Code, Name) VALUES (1, 'A', 'A'), (2, 'B', 'B'), (3, 'C', 'C')"));
        exec(QStringLiteral("INSERT INTO JXC_CK (ID, Name, OrderNo) VALUES (1, 'W', 1)"));
        exec(QStringLiteral("INSERT INTO Pub_Vender (ID, Code, Name) VALUES (1, 'V001', '供应商甲')"));
    }

    void TearDown() override
    {
        vb::Clock::Reset();
        BillsTest::TearDown();
    }

    // Goods lines of a receipt: goods code and quantity, at price 2.
    static MtlLines lines(const std::vector<std::pair<QString, double>> &goods)
    {
        MtlLines out;
        for (const auto &[code, qty] : goods) {
            auto m = std::make_shared<clsMtl>();
            m->ID = -1;
            m->Code = code;
            m->name = code;
            m->SetAmount(qty);
            m->UpdatePrice(2);
            out.push_back(m);
        }
        return out;
    }

    // The bill (a receipt unless said) as a workstation reads it on its connection.
    static clsOrder read(DbTool &on, const QString &code, int type = 31)
    {
        clsOrder o;
        o.SetOrderType(type);
        o.Code = code;
        std::unique_ptr<Recordset> rs;
        EXPECT_TRUE(mdlJxc::GetOrderInfo(on, o, type, rs)) << code.toStdString();
        return o;
    }

    // A new bill from the supplier: a purchase order (1), a receipt (31) or a payment (71).
    static clsOrder fromSupplier(int type, const QString &code)
    {
        clsOrder o;
        o.SetOrderType(type);
        o.Code = code;
        o.BillDate = kNow;
        o.CustomerCode = QStringLiteral("V001");
        o.Vender = QStringLiteral("供应商甲");
        if (type == 31) {
            o.InOutType = 1;
            o.InCK = QStringLiteral("W");
        }
        return o;
    }

    // The stored lines as "goods|quantity", in their order.
    QStringList storedLines(const QString &code)
    {
        QStringList out;
        auto rs = db().OpenRecordset(QStringLiteral("SELECT CLCode, Amount FROM JXC_IOCKCJB WHERE BillCode = ? ORDER BY OrderNo"),
                                     {code});
        for (; rs && !rs->IsEOF(); rs->MoveNext())
            out << rs->Text(QStringLiteral("CLCode")) + QLatin1Char('|') + QString::number(rs->Number(QStringLiteral("Amount")));
        return out;
    }
};

using Action = std::function<QString(DbTool &, clsOrder &)>;

QString saveAction(DbTool &on, clsOrder &order, const MtlLines &goods)
{
    QString message;
    return BillPosting::SaveBill(on, order, 3, goods, &message) ? QStringLiteral("saved") : message;
}

TEST_P(EditVersionsTest, AWorkstationHoldingAnOlderBillCannotWriteOverAnotherOnesChange)
{
    auto other = testkit::ConnectAgain(db());
    ASSERT_TRUE(other);
    const QString refusal = QStringLiteral("单据已被[甲]在[2026-03-05 09:00:00]修改，请重新打开后再修改！");
    // What the first workstation does, and what the bill holds afterwards.
    struct First
    {
        const char *name;
        Action act;
        QStringList lines;
        int checkFlag;
    };
    const First firsts[] = {
        {"edited: a quantity changed and a line added",
         [](DbTool &on, clsOrder &o) { return saveAction(on, o, lines({{"A", 5}, {"B", 3}, {"C", 1}})); },
         {QStringLiteral("A|5"), QStringLiteral("B|3"), QStringLiteral("C|1")}, 0},
        {"audited",
         [](DbTool &on, clsOrder &o) {
             const auto r = BillPosting::Audit(on, o, 1, QStringLiteral("2026-03-05"));
             return r.Done ? QStringLiteral("saved") : r.Notice.Text;
         },
         {QStringLiteral("A|2"), QStringLiteral("B|3")}, 1},
    };
    // What the second workstation then tries with the bill it read before.
    const std::pair<const char *, Action> seconds[] = {
        {"save", [](DbTool &on, clsOrder &o) { return saveAction(on, o, lines({{"A", 2}, {"B", 7}})); }},
        {"audit",
         [](DbTool &on, clsOrder &o) { return BillPosting::Audit(on, o, 1, QStringLiteral("2026-03-05")).Notice.Text; }},
        {"void",
         [](DbTool &on, clsOrder &o) {
             QString m;
             return BillPosting::VoidBill(on, o, &m) ? QStringLiteral("voided") : m;
         }},
        {"delete",
         [](DbTool &on, clsOrder &o) {
             QString m;
             return BillPosting::DeleteBill(on, o, &m) ? QStringLiteral("deleted") : m;
         }},
    };
    int n = 0;
    for (const First &first : firsts) {
        for (const auto &[secondName, second] : seconds) {
            SCOPED_TRACE(std::string(first.name) + " / " + secondName);
            const QString code = QStringLiteral("R%1").arg(++n);
            clsOrder receipt;
            receipt.SetOrderType(31);
            receipt.Code = code;
            receipt.BillDate = kNow;
            receipt.CustomerCode = QStringLiteral("V001");
            receipt.Vender = QStringLiteral("供应商甲");
            receipt.InOutType = 1;
            receipt.InCK = QStringLiteral("W");
            QString why;
            ASSERT_TRUE(BillPosting::SaveBill(db(), receipt, 2, lines({{"A", 2}, {"B", 3}}), &why)) << why.toStdString();

            // Both open the bill; the first changes it.
            clsOrder mine = read(db(), code);
            clsOrder theirs = read(*other, code);
            gstrUserName = QStringLiteral("甲");
            ASSERT_EQ(first.act(db(), mine), QStringLiteral("saved"));
            const int version = mine.Version;
            EXPECT_EQ(version, 1);

            gstrUserName = QStringLiteral("乙");
            EXPECT_EQ(second(*other, theirs), refusal);
            EXPECT_EQ(storedLines(code), first.lines);
            EXPECT_EQ(count(QStringLiteral("SELECT CheckFlag FROM JXC_IOCK WHERE Code = ?"), {code}), first.checkFlag);
            EXPECT_EQ(count(QStringLiteral("SELECT FlagE FROM JXC_IOCK WHERE Code = ?"), {code}), 0);
            EXPECT_EQ(count(QStringLiteral("SELECT Version FROM JXC_IOCK WHERE Code = ?"), {code}), version);
            EXPECT_EQ(scalarText(QStringLiteral("SELECT EditMan FROM JXC_IOCK WHERE Code = ?"), {code}), QStringLiteral("甲"));
            // The refused workstation's bill is still the one it read.
            EXPECT_EQ(theirs.Version, 0);
            EXPECT_EQ(theirs.CheckFlag, 0);

            // The first one's bill, read again, saves as usual.
            clsOrder again = read(*other, code);
            if (first.checkFlag == 0) {
                EXPECT_EQ(saveAction(*other, again, lines({{"A", 5}, {"B", 7}, {"C", 1}})), QStringLiteral("saved"));
            }
        }
    }
}

// What another bill posts into a bill (a receipt executing an order's lines, a payment settling a
// receipt) is a change of that bill: a workstation that read the bill before cannot save over it.
TEST_P(EditVersionsTest, AmountsAnotherBillPostsAreNotSavedOver)
{
    auto other = testkit::ConnectAgain(db());
    ASSERT_TRUE(other);
    struct Case
    {
        const char *name;
        int type;          // of the bill both read
        QString code;
        std::function<QString(DbTool &)> post; // what the other bill does to it
        QString stored;    // what it posted there, as stored afterwards
    };
    const Case cases[] = {
        {"a receipt executes the order's line", 1, QStringLiteral("PO1"),
         [](DbTool &on) {
             clsOrder receipt = fromSupplier(31, QStringLiteral("RPO1"));
             MtlLines goods = lines({{"A", 2}});
             goods[0]->RelBillCode = QStringLiteral("PO1");
             goods[0]->RelOrderType = 1;
             QString message;
             return BillPosting::SaveBill(on, receipt, 2, goods, &message) ? QStringLiteral("saved") : message;
         },
         QStringLiteral("SELECT AmountExec FROM JXC_OrderCJB WHERE BillCode = 'PO1' AND CLCode = 'A'")},
        {"a payment settles the receipt", 31, QStringLiteral("R9"),
         [](DbTool &on) {
             clsOrder payment = fromSupplier(71, QStringLiteral("FK1"));
             payment.TotalPrice = 2;
             KeyedLine line;
             line.Append(QStringLiteral("BCSFMoney"), QStringLiteral("2"));
             line.Append(QStringLiteral("RelBillCode"), QStringLiteral("R9"));
             line.Fee = std::make_shared<clsFee>();
             line.Fee->RelBillCode = QStringLiteral("R9");
             line.Fee->RelOrderType = 31;
             const KeyedLines fees{line};
             QString message;
             return BillPosting::SaveFeeBill(on, payment, 2, fees, &message) ? QStringLiteral("saved") : message;
         },
         QStringLiteral("SELECT YSFMoney FROM JXC_IOCK WHERE Code = 'R9'")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        clsOrder source = fromSupplier(c.type, c.code);
        QString why;
        ASSERT_TRUE(BillPosting::SaveBill(db(), source, 2, lines({{"A", 5}}), &why)) << why.toStdString();
        clsOrder mine = read(db(), c.code, c.type);

        gstrUserName = QStringLiteral("乙");
        ASSERT_EQ(c.post(*other), QStringLiteral("saved"));
        EXPECT_EQ(count(c.stored), 2);

        gstrUserName = QStringLiteral("甲");
        EXPECT_EQ(saveAction(db(), mine, lines({{"A", 6}})),
                  QStringLiteral("单据已被[乙]在[2026-03-05 09:00:00]修改，请重新打开后再修改！"));
        EXPECT_EQ(count(c.stored), 2);
        EXPECT_EQ(count(QStringLiteral("SELECT Amount FROM %1 WHERE BillCode = ?")
                            .arg(c.type == 1 ? QStringLiteral("JXC_OrderCJB") : QStringLiteral("JXC_IOCKCJB")),
                        {c.code}),
                  5);

        // Read again, the bill saves with what was posted into it.
        clsOrder again = read(db(), c.code, c.type);
        EXPECT_EQ(saveAction(db(), again, lines({{"A", 6}})), QStringLiteral("saved"));
    }
}

// A bill printed on another workstation is marked executed; a workstation that read it before
// cannot save the mark away.
TEST_P(EditVersionsTest, APrintMarkIsNotSavedOver)
{
    clsOrder source = fromSupplier(31, QStringLiteral("R7"));
    QString why;
    ASSERT_TRUE(BillPosting::SaveBill(db(), source, 2, lines({{"A", 5}}), &why)) << why.toStdString();
    clsOrder mine = read(db(), QStringLiteral("R7"));
    ASSERT_EQ(mine.FlagE, 0);

    gstrUserName = QStringLiteral("乙");
    {
        const testkit::GlobalConnection other(gDbData, db());
        ASSERT_TRUE(other.ok());
        ASSERT_TRUE(mdlJxc::MarkOrderPrinted(QStringLiteral("JXC_IOCK"), mine.ID));
    }
    gstrUserName = QStringLiteral("甲");
    EXPECT_EQ(saveAction(db(), mine, lines({{"A", 6}})),
              QStringLiteral("单据已被[乙]在[2026-03-05 09:00:00]修改，请重新打开后再修改！"));
    EXPECT_EQ(count(QStringLiteral("SELECT FlagE FROM JXC_IOCK WHERE Code = 'R7'")), 1);
    EXPECT_EQ(count(QStringLiteral("SELECT Amount FROM JXC_IOCKCJB WHERE BillCode = 'R7'")), 5);
}

// The same as two programs: the second opens the bill, the first changes a quantity, adds a line
// and saves, then the second saves the bill it holds. It is refused, and the first one's lines stay.
TEST_P(EditVersionsTest, ASecondProgramHoldingAnOlderBillCannotSaveOverTheFirstOnesChange)
{
    if (testkit::SecondProgramRole() == QLatin1String("stale-bill")) {
        auto on = testkit::ConnectTo(db(), testkit::SecondProgramDatabases().value(0));
        ASSERT_TRUE(on);
        clsOrder theirs = read(*on, QStringLiteral("R1"));
        testkit::Tell(QStringLiteral("OPENED %1").arg(theirs.Version));
        ASSERT_EQ(testkit::Hear(), QStringLiteral("SAVE"));
        gstrUserName = QStringLiteral("乙");
        testkit::Tell(QStringLiteral("RESULT ") + saveAction(*on, theirs, lines({{"A", 2}, {"B", 7}})));
        return;
    }
    clsOrder receipt = fromSupplier(31, QStringLiteral("R1"));
    QString why;
    ASSERT_TRUE(BillPosting::SaveBill(db(), receipt, 2, lines({{"A", 2}, {"B", 3}}), &why)) << why.toStdString();

    testkit::SecondProgram second(QStringLiteral("stale-bill"), {mScratch->location()});
    ASSERT_EQ(second.waitFor(QStringLiteral("OPENED ")), QStringLiteral("0")) << second.output().toStdString();
    clsOrder mine = read(db(), QStringLiteral("R1"));
    gstrUserName = QStringLiteral("甲");
    ASSERT_EQ(saveAction(db(), mine, lines({{"A", 5}, {"B", 3}, {"C", 1}})), QStringLiteral("saved"));
    second.send(QStringLiteral("SAVE"));
    EXPECT_EQ(second.waitFor(QStringLiteral("RESULT ")),
              QStringLiteral("单据已被[甲]在[2026-03-05 09:00:00]修改，请重新打开后再修改！"))
        << second.output().toStdString();
    EXPECT_TRUE(second.finish()) << second.output().toStdString();
    EXPECT_EQ(storedLines(QStringLiteral("R1")), (QStringList{"A|5", "B|3", "C|1"}));
    EXPECT_EQ(count(QStringLiteral("SELECT Version FROM JXC_IOCK WHERE Code = 'R1'")), 1);
    EXPECT_EQ(scalarText(QStringLiteral("SELECT EditMan FROM JXC_IOCK WHERE Code = 'R1'")), QStringLiteral("甲"));
}

INSTANTIATE_ENGINES(EditVersionsTest);

} // namespace
