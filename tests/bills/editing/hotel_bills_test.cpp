// The front desk's bill service on a real account set: the bill kind of a front-desk step per
// edition, storing consumption lines with their numbers, ids, print marks, totals and the
// technicians' rotation, all or nothing; the minimum-consumption line; the group totals; and
// stopping the time charging of a line.

#include "bills/editing/hotel_bills.h"
#include "bills/editing/hotel_stock.h"

#include "bills/model/cls_mtl.h"
#include "core/globals.h"
#include "core/transaction_run.h"
#include "platform/db/dbtool.h"
#include "platform/db/recordset.h"
#include "testkit/testkit.h"

#include <gtest/gtest.h>

#include <QSet>

#include <algorithm>

namespace {

TEST(HotelOrderType, FollowsTheCommandAndTheEdition)
{
    const int saved = glngSoftID;
    const struct {
        int edition, msgID, isHotel, type;
    } cases[] = {
        {21, 1180, 0, 2209}, {22, 1180, 0, 2209}, {24, 1180, 0, 2209}, {14, 1180, 0, 2609}, {14, 1173, 0, 2608},
        {14, 1164, 1, 2103}, {22, 1164, 1, 2103}, {24, 1171, 0, 2410}, {22, 1162, 0, 2202}, {21, 1169, 0, 0},
    };
    for (const auto &c : cases) {
        glngSoftID = c.edition;
        EXPECT_EQ(mdlHotel::GetHotelOrderType(c.msgID, c.isHotel), c.type) << c.edition << ' ' << c.msgID;
    }
    glngSoftID = saved;
}

class HotelBills : public testkit::EngineTest
{
protected:
    QString templateKind() const override { return QStringLiteral("acct"); }
    void SetUp() override
    {
        savedCK = gstrDftCK;
        savedUser = gstrUserName;
        EngineTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        gstrDftCK = QStringLiteral("DftCK");
        gstrUserName = QStringLiteral("Admin");
        room.Code = QStringLiteral("V01");
        room.BillCode = QStringLiteral("B1");
        exec(QStringLiteral("INSERT INTO Hotel_BKKD (ID, BillCode, Code) VALUES (1, 'B1', 'V01')"));
    }
    void TearDown() override
    {
        gstrDftCK = savedCK;
        gstrUserName = savedUser;
        EngineTest::TearDown();
    }
    void exec(const QString &sql, const QVariantList &values = {})
    {
        ASSERT_TRUE(db().Execute(sql, values)) << sql.toStdString() << db().LastError().toStdString();
    }
    QVariant value(const QString &sql, const QVariantList &values = {}) { return db().Scalar(sql, values); }
    // A line as the grid holds it.
    static std::shared_ptr<clsMtl> line(int id, const char *name, double amount, double price, bool saved, int kind = 6)
    {
        auto l = std::make_shared<clsMtl>();
        l->ID = id;
        l->Code = QStringLiteral("S%1").arg(id);
        l->name = QString::fromUtf8(name);
        l->MtlType = kind;
        l->SetAmount(amount);
        l->SetOriginPrice(price);
        l->SetCJPrice(price * 0.9);
        l->IsSaved = saved;
        return l;
    }
    // "OrderNo:ID:PrintFlag:CKName" of each stored line of B1.
    QStringList stored()
    {
        QStringList out;
        const auto rs = db().OpenRecordset(QStringLiteral("SELECT * FROM Hotel_XFMX WHERE BillCode = 'B1' ORDER BY OrderNo"));
        for (bool more = rs && rs->MoveFirst(); more && !rs->IsEOF(); more = rs->MoveNext())
            out << QStringLiteral("%1:%2:%3:%4").arg(rs->Text(QStringLiteral("OrderNo")), rs->Text(QStringLiteral("ID")),
                                                     rs->Text(QStringLiteral("PrintFlag")), rs->Text(QStringLiteral("CKName")));
        return out;
    }
    void refuseInserts(const char *name)
    {
        const QString when = QStringLiteral("NEW.CLName = '%1'").arg(QString::fromUtf8(name));
        if (engine() == testkit::SQLite) {
            exec(QStringLiteral("CREATE TRIGGER refuse BEFORE INSERT ON Hotel_XFMX WHEN ") + when
                 + QStringLiteral(" BEGIN SELECT RAISE(ABORT, 'refused'); END"));
            return;
        }
        exec(QStringLiteral("CREATE FUNCTION refuse() RETURNS trigger AS $$ BEGIN IF ") + when
             + QStringLiteral(" THEN RAISE EXCEPTION 'refused'; END IF; RETURN NEW; END $$ LANGUAGE plpgsql"));
        exec(QStringLiteral("CREATE TRIGGER refuse BEFORE INSERT ON Hotel_XFMX FOR EACH ROW EXECUTE FUNCTION refuse()"));
    }

    clsHotel room;
    QString savedCK;
    QString savedUser;
};

TEST_P(HotelBills, StoringLinesKeepsStoredIdsAndIsAllOrNothing)
{
    exec(QStringLiteral("INSERT INTO Hotel_XFMX (ID, BillCode, OrderNo, CLCode, CLName, Amount, OriginPrice, SumP) VALUES "
                        "(7, 'B1', 1, 'S7', '茶水', 1, 10, 10), (9, 'B1', 2, 'S9', '果盘', 1, 20, 20), (12, 'OTHER', 1, 'X', 'x', 1, 1, 1)"));
    MtlLines lines{line(7, "茶水", 2, 10, true), line(9, "果盘", 1, 20, true), line(-1, "啤酒", 3, 8, false)};
    EXPECT_EQ(mdlHotel::SaveXFMX(db(), lines, 1, room), QString());
    EXPECT_EQ(stored(), (QStringList{QStringLiteral("1:7:1:DftCK"), QStringLiteral("2:9:1:DftCK"), QStringLiteral("3:13:0:DftCK")}));
    EXPECT_EQ(lines[2]->ID, 13);
    // Header totals: the amounts after discount and at list price.
    const double sumP = 2 * 9 + 1 * 18 + 3 * 7.2;
    const double sumHK = 2 * 10 + 1 * 20 + 3 * 8;
    EXPECT_NEAR(value(QStringLiteral("SELECT TotalPrice FROM Hotel_BKKD WHERE BillCode = 'B1'")).toDouble(), sumP, 1e-9);
    EXPECT_NEAR(value(QStringLiteral("SELECT TotalSumHK FROM Hotel_BKKD WHERE BillCode = 'B1'")).toDouble(), sumHK, 1e-9);
    EXPECT_NEAR(room.TotalPrice, sumP, 1e-9);

    // A line the table refuses: the bill keeps the lines it had, and the other bill is untouched.
    refuseInserts("坏");
    const QStringList before = stored();
    MtlLines broken{line(7, "茶水", 1, 10, true), line(9, "果盘", 1, 20, true), line(-1, "坏", 1, 1, false)};
    EXPECT_NE(mdlHotel::SaveXFMX(db(), broken, 1, room), QString());
    EXPECT_EQ(stored(), before);
    EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM Hotel_XFMX WHERE BillCode = 'OTHER'")).toInt(), 1);
}

TEST_P(HotelBills, ARotationLineSendsItsTechnicianToTheEndOnce)
{
    exec(QStringLiteral("INSERT INTO YL_JS (ID, OrderNo, Code, Name, JSState) VALUES (4, 4, 'T04', '技师4', '闲'), (5, 5, 'T05', '技师5', '闲')"));
    auto service = line(-1, "足疗", 1, 100, false, 1);
    service->CodeEx = QStringLiteral("T02");
    service->CusText1 = QStringLiteral("轮单");
    MtlLines lines{service};
    EXPECT_EQ(mdlHotel::SaveXFMX(db(), lines, 1, room), QString());
    const auto places = [this] {
        QStringList out;
        const auto rs = db().OpenRecordset(QStringLiteral("SELECT Code, OrderNo, JSState FROM YL_JS ORDER BY OrderNo"));
        for (bool more = rs && rs->MoveFirst(); more && !rs->IsEOF(); more = rs->MoveNext())
            out << rs->Text(QStringLiteral("Code")) + rs->Text(QStringLiteral("OrderNo")) + rs->Text(QStringLiteral("JSState"));
        return out;
    };
    const QStringList rotated{QStringLiteral("T011闲"), QStringLiteral("T032闲"), QStringLiteral("T043闲"), QStringLiteral("T054闲"),
                              QStringLiteral("T025忙")};
    EXPECT_EQ(places(), rotated);
    // Stored again as a stored line: nobody moves.
    lines[0]->IsSaved = true;
    EXPECT_EQ(mdlHotel::SaveXFMX(db(), lines, 1, room), QString());
    EXPECT_EQ(places(), rotated);

    // Stopping its charging frees him; an unsaved line cannot be stopped; goods have nothing to stop.
    EXPECT_EQ(mdlHotel::ProcEditStopJS(db(), *lines[0], 1), mdlHotel::StopResult::Changed);
    EXPECT_EQ(lines[0]->StopJS, 1);
    EXPECT_EQ(value(QStringLiteral("SELECT StopJS FROM Hotel_XFMX WHERE ID = ?"), {lines[0]->ID}).toInt(), 1);
    EXPECT_EQ(value(QStringLiteral("SELECT JSState FROM YL_JS WHERE Code = 'T02'")).toString(), QStringLiteral("闲"));
    auto fresh = line(-1, "足疗", 1, 100, false, 1);
    EXPECT_EQ(mdlHotel::ProcEditStopJS(db(), *fresh, 1), mdlHotel::StopResult::NotSaved);
    EXPECT_EQ(mdlHotel::StopNotSavedText(), QStringLiteral("还未保存，不能停止计费！"));
    auto goods = line(3, "啤酒", 1, 8, true, 0);
    EXPECT_EQ(mdlHotel::ProcEditStopJS(db(), *goods, 1), mdlHotel::StopResult::NotTimed);
    EXPECT_EQ(goods->StopJS, 0);
}

TEST_P(HotelBills, MinimumConsumptionLineIsOneLineAtTheDifference)
{
    room.MinConsume = 100;
    room.TotalPrice = 80;
    EXPECT_EQ(mdlHotel::AddMinConsumeLine(db(), room), QString());
    EXPECT_EQ(mdlHotel::AddMinConsumeLine(db(), room), QString());
    const QString count = QStringLiteral("SELECT COUNT(*) FROM Hotel_XFMX WHERE BillCode = 'B1' AND CLName = '最低消费补差价'");
    EXPECT_EQ(value(count).toInt(), 1);
    EXPECT_DOUBLE_EQ(value(QStringLiteral("SELECT Price FROM Hotel_XFMX WHERE BillCode = 'B1'")).toDouble(), 20);
    EXPECT_EQ(value(QStringLiteral("SELECT ID FROM Hotel_XFMX WHERE BillCode = 'B1'")).toInt(), 2);
    EXPECT_EQ(mdlHotel::DelMinConsumeLine(db(), room), QString());
    EXPECT_EQ(value(count).toInt(), 0);
}

TEST_P(HotelBills, GroupTotalsComeFromTheEditionsSeatsEachBillOnce)
{
    const int saved = glngSoftID;
    glngSoftID = 21;
    // Room 101 opened bill H1; 102 was joined to it under the same bill; 103 has a bill of its own.
    exec(QStringLiteral("UPDATE Hotel SET State = 1, BillCode = 'H1' WHERE Code IN ('101', '102')"));
    exec(QStringLiteral("UPDATE Hotel SET ParentID = 1 WHERE Code IN ('102', '103')"));
    exec(QStringLiteral("UPDATE Hotel SET State = 1, BillCode = 'H3' WHERE Code = '103'"));
    exec(QStringLiteral("INSERT INTO Hotel_BKKD (ID, BillCode, Code, YJMoney) VALUES (2, 'H1', '101', 200), (3, 'H3', '103', 100)"));
    exec(QStringLiteral("INSERT INTO Hotel_XFMX (ID, BillCode, CLName, Amount, OriginPrice, SumP) VALUES "
                        "(1, 'H1', '房费', 1, 268, 268), (2, 'H1', '房费', 1, 268, 240.5), (3, 'H3', '房费', 1, 268, 268)"));
    auto main = mdlHotel::GetHotelByCode(db(), QStringLiteral("101"), QStringLiteral("Hotel"), QStringLiteral("Code"));
    ASSERT_TRUE(main);
    EXPECT_EQ(main->ID, 1);
    EXPECT_EQ(mdlHotel::CalcHotels(db(), *main, true), QString());
    EXPECT_DOUBLE_EQ(main->TotalPrice, 776.5);
    EXPECT_DOUBLE_EQ(main->TotalSumHK, 804);
    EXPECT_DOUBLE_EQ(main->YJMoney, 300);

    // Only the front desk's seat tables are read, and only by a plain column name.
    EXPECT_FALSE(mdlHotel::GetHotelByCode(db(), QStringLiteral("101"), QStringLiteral("Sys_Users"), QStringLiteral("Code")));
    EXPECT_FALSE(mdlHotel::GetHotelByCode(db(), QStringLiteral("101"), QStringLiteral("Hotel"), QStringLiteral("Code=Code or 1")));
    EXPECT_FALSE(mdlHotel::GetHotelByCode(db(), QStringLiteral("999"), QStringLiteral("Hotel"), QStringLiteral("Code")));
    glngSoftID = saved;
}

// The stock lines of a save count only its goods lines, numbered 1, 2, ... in line order (not in
// the order of their IDs), under consecutive IDs, wherever rooms, technicians, lines of no
// quantity or the top-up line stand among them and whatever number the first line takes.
TEST_P(HotelBills, StockLinesNumberTheGoodsLinesInLineOrder)
{
    exec(QStringLiteral("INSERT INTO Pub_CJB (ID, Code, Name, Unit, CostPrice, MtlType) VALUES (1, 'G1', '啤酒', '瓶', 3, 0), "
                        "(2, 'G2', '可乐', '瓶', 2, 0), (3, 'G3', '果盘', '份', 5, 0), (4, 'S1', '按摩', '次', 0, 1), "
                        "(5, 'V01', '包间商品', '间', 0, 0)"));
    struct Spec {
        const char *code;
        const char *name;
        double amount;
        int isRoom;
        int kind;
    };
    const Spec g1{"G1", "啤酒", 2, 0, 0}, g2{"G2", "可乐", 1, 0, 0}, g3{"G3", "果盘", 3, 0, 0};
    const Spec roomLine{"V01", "标准间", 1, 1, 2}, topUp{"V01", "最低消费补差价", 1, 0, 0}, service{"S1", "按摩", 1, 0, 1};
    const Spec none{"G2", "可乐", 0, 0, 0}, giveBack{"G1", "啤酒", -1, 0, 0};
    const struct {
        const char *name;
        std::vector<Spec> lines;
        int firstNo;
        bool storedReversed; // saved once, then again with the stored lines in reverse order
        QStringList stock;   // "number:code:quantity" in number order
    } cases[] = {
        {"goods only", {g1, g2, g3}, 1, false, {"1:G1:2", "2:G2:1", "3:G3:3"}},
        {"a room first, the top-up last, from 4", {roomLine, g1, g2, topUp}, 4, false, {"1:G1:2", "2:G2:1"}},
        {"a room between", {g1, roomLine, g2, g3}, 1, false, {"1:G1:2", "2:G2:1", "3:G3:3"}},
        {"a service and no quantity between", {g3, service, none, giveBack}, 2, false, {"1:G3:3", "2:G1:-1"}},
        {"stored lines reversed", {g1, g2, g3}, 1, true, {"1:G3:3", "2:G2:1", "3:G1:2"}},
        {"stored lines reversed around a room", {g1, roomLine, g2, g3}, 3, true, {"1:G3:3", "2:G2:1", "3:G1:2"}},
    };
    const auto make = [](const Spec &s) {
        auto l = std::make_shared<clsMtl>();
        l->Code = QString::fromUtf8(s.code);
        l->name = QString::fromUtf8(s.name);
        l->SetAmount(s.amount);
        l->SetOriginPrice(12.5);
        l->SetCJPrice(11.25);
        l->IsRoom = s.isRoom;
        l->MtlType = s.kind;
        return l;
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        MtlLines lines;
        for (const Spec &s : c.lines)
            lines.push_back(make(s));
        if (c.storedReversed) {
            ASSERT_EQ(mdlHotel::SaveXFMX(db(), lines, 1, room), QString());
            lines = mdlHotel::LoadPropMtlRs(db(), QStringLiteral("Hotel_XFMX"), QStringLiteral("B1")).value_or(MtlLines{});
            std::reverse(lines.begin(), lines.end());
        }
        ASSERT_EQ(mdlHotel::SaveXFMX(db(), lines, c.firstNo, room), QString());
        QStringList stock;
        QSet<qint64> idLessNumber;
        const auto rs = db().OpenRecordset(
            QStringLiteral("SELECT OrderNo, ID, CLCode, Amount FROM JXC_IOCKCJB WHERE BillCode = 'B1' AND RelOrderType = 2103 ORDER BY OrderNo"));
        ASSERT_TRUE(rs);
        for (bool more = rs->MoveFirst(); more && !rs->IsEOF(); more = rs->MoveNext()) {
            stock << rs->Text(QStringLiteral("OrderNo")) + QLatin1Char(':') + rs->Text(QStringLiteral("CLCode")) + QLatin1Char(':')
                         + rs->Text(QStringLiteral("Amount"));
            idLessNumber.insert(qint64(rs->Number(QStringLiteral("ID")) - rs->Number(QStringLiteral("OrderNo"))));
        }
        EXPECT_EQ(stock, c.stock);
        EXPECT_EQ(idLessNumber.size(), 1) << "the stock lines' IDs follow their numbers";
        EXPECT_NEAR(value(QStringLiteral("SELECT TotalPrice FROM JXC_IOCK WHERE Code = 'B1' AND OrderType = 2103")).toDouble(),
                    value(QStringLiteral("SELECT SUM(SumP) FROM JXC_IOCKCJB WHERE BillCode = 'B1' AND RelOrderType = 2103")).toDouble(),
                    1e-9);
    }
}

// A save replaces its own desk stock header and no other: not another bill's of the desk's type,
// nor a stock bill of another type; without goods lines it keeps none.
TEST_P(HotelBills, ASaveReplacesOnlyItsOwnDeskStockHeader)
{
    exec(QStringLiteral("INSERT INTO Pub_CJB (ID, Code, Name, Unit, CostPrice, MtlType) VALUES (1, 'G1', '啤酒', '瓶', 3, 0)"));
    exec(QStringLiteral("INSERT INTO JXC_IOCK (ID, OrderType, Code, RelBillCode, OrderCaption, InOutType, CheckFlag, FlagE) VALUES "
                        "(900, 2103, 'B2', 'B2', '消费', -1, 1, 0), (901, 31, 'RK1', 'B1', '入库', 1, 1, 0), "
                        "(902, 2104, 'B3', 'B1', '消费', -1, 1, 0), (903, 2103, 'B1', 'B1', '旧', -1, 1, 0)"));
    const auto goods = [] {
        auto l = std::make_shared<clsMtl>();
        l->Code = QStringLiteral("G1");
        l->name = QStringLiteral("啤酒");
        l->SetAmount(2);
        l->SetOriginPrice(10);
        l->SetCJPrice(10);
        return l;
    };
    const struct {
        const char *name;
        bool withGoods;
        int ownHeaders;
    } cases[] = {{"goods", true, 1}, {"goods again", true, 1}, {"no goods", false, 0}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        MtlLines lines;
        if (c.withGoods)
            lines.push_back(goods());
        ASSERT_EQ(mdlHotel::SaveXFMX(db(), lines, 1, room), QString());
        EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM JXC_IOCK WHERE ID IN (900, 901, 902)")).toInt(), 3);
        EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM JXC_IOCK WHERE OrderCaption = '旧'")).toInt(), 0);
        EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM JXC_IOCK WHERE Code = 'B1' AND OrderType = 2103")).toInt(), c.ownHeaders);
    }
}

// Stock lines of stored lines written by another path, whatever their numbers: gaps, one number
// twice, none, below one, fractions, texts, rooms and the top-up line among the goods, a code met
// twice, IDs running against the numbers. The stock lines count the goods lines in the order of
// their numbers, then of their IDs (the engine's order of the numbers: a server puts lines of no
// number last), under IDs that follow the numbers.
TEST_P(HotelBills, StockLinesOfLinesStoredElsewhereCountTheGoodsInNumberOrder)
{
    exec(QStringLiteral("INSERT INTO Pub_CJB (ID, Code, Name, Unit, CostPrice, MtlType) VALUES (1, 'G1', '啤酒', '瓶', 3, 0), "
                        "(2, 'G2', '可乐', '瓶', 2, 0), (3, 'G3', '果盘', '份', 5, 0), (4, 'S1', '按摩', '次', 0, 1), "
                        "(5, 'V01', '包间商品', '间', 0, 0)"));
    const bool file = engine() == testkit::SQLite;
    // Each line: "ID,number,code[,room|service|topup|none]"; a number of "null" stores none.
    const struct {
        const char *name;
        bool fileOnly;
        QStringList lines;
        QStringList stock;       // "number:code" in number order
        QStringList serverStock; // when a server orders them otherwise
    } cases[] = {
        {"a gap", false, {"1,1,G1", "2,3,G2", "3,4,G3"}, {"1:G1", "2:G2", "3:G3"}, {}},
        {"one number twice", false, {"5,2,G1", "4,2,G3", "6,3,G2"}, {"1:G3", "2:G1", "3:G2"}, {}},
        {"no number", false, {"1,null,G2", "2,1,G1", "3,2,G3"}, {"1:G2", "2:G1", "3:G3"}, {"1:G1", "2:G3", "3:G2"}},
        {"below one, IDs against the numbers", false, {"1,1,G1", "2,0,G2", "3,-1,G3"}, {"1:G3", "2:G2", "3:G1"}, {}},
        {"a run around other lines", false,
         {"1,7,G1", "2,3,V01,room", "3,8,G2", "4,4,G2,none", "5,9,G3", "6,10,V01,topup", "7,2,S1,service"},
         {"1:G1", "2:G2", "3:G3"}, {}},
        {"a room breaking the run", false, {"1,1,G1", "2,2,V01,room", "3,3,G2"}, {"1:G1", "2:G2"}, {}},
        {"a code twice", false, {"1,5,G1", "2,6,G1", "3,7,G2"}, {"1:G1", "2:G1", "3:G2"}, {}},
        {"fractions", true, {"1,1.5,G1", "2,0.5,G2", "3,2,G3"}, {"1:G2", "2:G1", "3:G3"}, {}},
        {"texts", true, {"1,b,G1", "2,a,G2", "3,5,G3"}, {"1:G3", "2:G2", "3:G1"}, {}},
        {"past 32 bits", true, {"1,2147483648,G2", "2,2147483647,G1"}, {"1:G1", "2:G2"}, {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        if (c.fileOnly && !file)
            continue;
        exec(QStringLiteral("DELETE FROM Hotel_XFMX"));
        for (const QString &l : c.lines) {
            const QStringList f = l.split(QLatin1Char(','));
            const QString kind = f.value(3);
            QVariant number;
            if (f[1] != QLatin1String("null")) {
                bool whole = false;
                const qlonglong n = f[1].toLongLong(&whole);
                bool fraction = false;
                const double d = f[1].toDouble(&fraction);
                number = whole ? QVariant(n) : fraction ? QVariant(d) : QVariant(f[1]);
            }
            exec(QStringLiteral("INSERT INTO Hotel_XFMX (ID, BillCode, OrderNo, CLCode, CLName, Amount, SumP, IsRoom, MtlType) "
                                "VALUES (?, 'B1', ?, ?, ?, ?, 10, ?, ?)"),
                 {f[0].toInt(), number, f[2], kind == QLatin1String("topup") ? mdlHotel::MinConsumeName() : f[2],
                  kind == QLatin1String("none") ? 0 : 1, kind == QLatin1String("room") ? 1 : 0,
                  kind == QLatin1String("room") ? 2 : kind == QLatin1String("service") ? 1 : 0});
        }
        mdlJxc::RunFailure failure;
        const auto post = [](DbTool &t) {
            mdlHotel::PostConsumptionStock(t, QStringLiteral("B1"), QStringLiteral("DftCK"), QStringLiteral("2026-01-02 03:04:05"),
                                           QStringLiteral("Admin"));
        };
        ASSERT_TRUE(mdlJxc::RunInTransaction(db(), post, &failure)) << failure.Text.toStdString();
        QStringList stock;
        QSet<qint64> idLessNumber;
        const auto rs = db().OpenRecordset(
            QStringLiteral("SELECT OrderNo, ID, CLCode FROM JXC_IOCKCJB WHERE BillCode = 'B1' AND RelOrderType = 2103 ORDER BY OrderNo"));
        ASSERT_TRUE(rs);
        for (bool more = rs->MoveFirst(); more && !rs->IsEOF(); more = rs->MoveNext()) {
            stock << rs->Text(QStringLiteral("OrderNo")) + QLatin1Char(':') + rs->Text(QStringLiteral("CLCode"));
            idLessNumber.insert(qint64(rs->Number(QStringLiteral("ID")) - rs->Number(QStringLiteral("OrderNo"))));
        }
        EXPECT_EQ(stock, !file && !c.serverStock.isEmpty() ? c.serverStock : c.stock);
        EXPECT_EQ(idLessNumber.size(), 1) << "the stock lines' IDs follow their numbers";
    }
}

// The desk stock header a save replaces is found by the bill's number as the engine compares
// texts: one stored in other letter case is the bill's own; one with a space more is another
// bill's and stays. A header of another type under the bill's number is not the desk's: it stays
// and the save, whose own header may not take the number too, is refused and leaves nothing.
TEST_P(HotelBills, TheDeskStockHeaderIsFoundByTheNumberAsTheEngineComparesIt)
{
    exec(QStringLiteral("INSERT INTO Pub_CJB (ID, Code, Name, Unit, CostPrice, MtlType) VALUES (1, 'G1', '啤酒', '瓶', 3, 0)"));
    const struct {
        const char *code;
        int type;
        bool kept;
        bool saved;
    } cases[] = {
        {"b1", 2103, false, true}, {" B1", 2103, true, true}, {"B1 ", 2103, true, true}, {"B1", 2104, true, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.code);
        exec(QStringLiteral("DELETE FROM JXC_IOCK"));
        exec(QStringLiteral("DELETE FROM JXC_IOCKCJB"));
        exec(QStringLiteral("DELETE FROM Hotel_XFMX"));
        exec(QStringLiteral("INSERT INTO JXC_IOCK (ID, OrderType, Code, RelBillCode, OrderCaption, InOutType, CheckFlag, FlagE) "
                            "VALUES (900, ?, ?, 'B1', '旧', -1, 1, 0)"),
             {c.type, QString::fromUtf8(c.code)});
        auto goods = std::make_shared<clsMtl>();
        goods->Code = QStringLiteral("G1");
        goods->name = QStringLiteral("啤酒");
        goods->SetAmount(2);
        goods->SetOriginPrice(10);
        goods->SetCJPrice(10);
        MtlLines lines{goods};
        EXPECT_EQ(mdlHotel::SaveXFMX(db(), lines, 1, room).isEmpty(), c.saved);
        EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM JXC_IOCK WHERE ID = 900")).toInt(), c.kept ? 1 : 0);
        EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM JXC_IOCK WHERE OrderType = 2103 AND Code = 'B1'")).toInt(),
                  c.saved ? 1 : 0);
        EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM JXC_IOCKCJB")).toInt(), c.saved ? 1 : 0);
        EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM Hotel_XFMX")).toInt(), c.saved ? 1 : 0);
    }
}

INSTANTIATE_ENGINES(HotelBills);

} // namespace
