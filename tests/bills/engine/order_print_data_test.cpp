// The print data of a bill on both engines: the header with its settlement-type texts (also
// when a type has no text), the line sets of stocktaking, transfers, assemblies and merged lines,
// and the print parameters of partners, company data and an assembly's product.

#include "bills/engine/bills_fixture.h"

#include "bills/engine/order_print_data.h"
#include "bills/model/cls_order.h"
#include "platform/db/dbtool.h"
#include "platform/db/recordset.h"

// The helpers write rows with plain INSERTs instead of saving bills, so each test fixes the IDs,
// types and amounts that its expected texts and sums rest on.
class BillPrintData : public BillsTest
{
protected:
    // more supplies the last five columns in the order SKType, FKType, TKType, Customer, ZZCXType.
    // Pass all five or none: the list is appended to three values for eight placeholders, and an
    // empty one is replaced by zeros and an empty customer.
    void header(int id, const QString &code, int type, const QVariantList &more = {})
    {
        exec(QStringLiteral("INSERT INTO JXC_IOCK (ID, Code, OrderType, SKType, FKType, TKType, Customer, ZZCXType) "
                            "VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
             QVariantList{id, code, type} + (more.isEmpty() ? QVariantList{0, 0, 0, QString(), 0} : more));
    }
    // The three price columns get the same price and SumP is qty * price, so 2 at 10 stores 20.
    // The tax sum is stored as given, not derived from the price.
    void line(int id, const QString &code, int no, const QString &goods, int io, double qty, double price,
              int zzcx = 0, double sumCess = 0)
    {
        exec(QStringLiteral("INSERT INTO JXC_IOCKCJB (ID, BillCode, OrderNo, CLCode, CLName, IOType, Amount, OriginPrice,"
                            " Price, CJPrice, SumP, SumCess, IsZZCX, Unit) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, '个')"),
             {id, code, no, goods, QStringLiteral("商品") + goods, io, qty, price, price, price, qty * price, sumCess, zzcx});
    }
    static clsOrder order(int type, const QString &code)
    {
        clsOrder o;
        o.SetOrderType(type);
        o.Code = code;
        return o;
    }
    // Turns the record set into one text per row, the values joined by "|", so a single comparison
    // checks values and row order. The column list is split at commas without trimming, so it must
    // hold no blanks.
    QStringList lines(int type, const QString &code, int merge, const QString &columns)
    {
        auto rs = mdlJxc::BuildOrderLines(db(), order(type, code), type, QStringLiteral("JXC_IOCKCJB"), merge);
        EXPECT_TRUE(rs) << db().LastError().toStdString();
        QStringList out;
        for (rs->MoveFirst(); rs && !rs->IsEOF(); rs->MoveNext()) {
            QStringList row;
            for (const QString &c : columns.split(u','))
                row << rs->Text(c);
            out << row.join(u'|');
        }
        return out;
    }
};

TEST_P(BillPrintData, HeaderStatementsByKind)
{
    // Stocktaking and the production and voucher tables read the header alone; the bound number
    // keeps a quote in it from changing the statement.
    const struct
    {
        QString table;
        int type;
        // Whether the statement must mention Pub_SFType, where the settlement-type texts come
        // from.
        bool joins;
        bool semicolon;
    } cases[] = {{QStringLiteral("JXC_IOCK"), 56, false, true},
                 {QStringLiteral("SC_JGD"), 4702, false, false},
                 {QStringLiteral("CW_Cert"), 5101, false, false},
                 {QStringLiteral("JXC_IOCK"), 41, true, false},
                 {QStringLiteral("JXC_SFB"), 81, true, false}};
    for (const auto &c : cases) {
        const mdlJxc::PrintStatement st = mdlJxc::OrderPrintSql(c.table, c.type, QStringLiteral("A'1"));
        EXPECT_EQ(st.Sql.contains(QStringLiteral("Pub_SFType")), c.joins) << st.Sql.toStdString();
        EXPECT_EQ(st.Sql.endsWith(u';'), c.semicolon) << st.Sql.toStdString();
        EXPECT_EQ(st.Params, QVariantList{QStringLiteral("A'1")});
        // No row has this number; opening the statement makes the engine check its tables and
        // columns, so a name that does not fit the schema fails here.
        auto rs = db().OpenRecordset(st.Sql, st.Params);
        EXPECT_TRUE(rs) << st.Sql.toStdString() << db().LastError().toStdString();
    }
    // A table name cannot be a bound value and has to go into the SQL text, so anything beyond a
    // plain name gives an empty statement.
    EXPECT_TRUE(mdlJxc::OrderPrintSql(QStringLiteral("JXC_IOCK; DROP"), 41, QStringLiteral("x")).Sql.isEmpty());
}

TEST_P(BillPrintData, HeaderBringsTypeTextsAndPrintsWithoutThem)
{
    // S1 has a text for each of its three types. S2 has one only for FKType 0: its SKType 7 and
    // TKType 9 are unknown.
    header(1, QStringLiteral("S1"), 41, {1, 2, 1, QStringLiteral("客户乙"), 0});
    header(2, QStringLiteral("S2"), 41, {7, 0, 9, QStringLiteral("客户乙"), 0});
    auto rs = mdlJxc::BuildOrderPrintSql(db(), order(41, QStringLiteral("S1")), QStringLiteral("JXC_IOCK"), 41);
    ASSERT_TRUE(rs);
    // Looking up three texts must not multiply the header row.
    ASSERT_EQ(rs->RecordCount(), 1);
    EXPECT_EQ(rs->Text(QStringLiteral("SKTypeEx")), QStringLiteral("预收款"));
    EXPECT_EQ(rs->Text(QStringLiteral("FKTypeEx")), QStringLiteral("预付冲应付"));
    EXPECT_EQ(rs->Text(QStringLiteral("TKTypeEx")), QStringLiteral("退还货款"));
    EXPECT_EQ(rs->Text(QStringLiteral("Customer")), QStringLiteral("客户乙"));
    // Types without a text still give the header row, with empty texts.
    rs = mdlJxc::BuildOrderPrintSql(db(), order(41, QStringLiteral("S2")), QStringLiteral("JXC_IOCK"), 41);
    ASSERT_TRUE(rs);
    ASSERT_EQ(rs->RecordCount(), 1);
    // QString() equals both a null and an empty text, so either form passes.
    EXPECT_EQ(rs->Text(QStringLiteral("SKTypeEx")), QString());
    // Type 0 is a real type with its own text, and the two missing texts beside it must not blank
    // it.
    EXPECT_EQ(rs->Text(QStringLiteral("FKTypeEx")), QStringLiteral("应付款"));
    EXPECT_EQ(rs->Text(QStringLiteral("Code")), QStringLiteral("S2"));
}

TEST_P(BillPrintData, LineSetsOfTransferAssemblyStocktakingAndMerge)
{
    line(1, QStringLiteral("T1"), 1, QStringLiteral("G01"), -1, 2, 10);
    line(2, QStringLiteral("T1"), 2, QStringLiteral("G01"), 1, 2, 10);
    line(3, QStringLiteral("T1"), 3, QStringLiteral("G02"), -1, 1, 20);
    EXPECT_EQ(lines(57, QStringLiteral("T1"), 0, QStringLiteral("CLCode,IOType,SumHK")),
              (QStringList{QStringLiteral("G01|-1|20"), QStringLiteral("G02|-1|20")}));
    // Merged, the issuing and receiving lines of one goods and price sum up.
    EXPECT_EQ(lines(57, QStringLiteral("T1"), 1, QStringLiteral("CLCode,Amount,SumP")),
              (QStringList{QStringLiteral("G01|4|40"), QStringLiteral("G02|1|20")}));

    // The last argument marks P01 as the product of the assembly. It must not show up among the
    // lines; its values reach the print through the "zz_" parameters instead.
    line(4, QStringLiteral("Z1"), 1, QStringLiteral("P01"), 1, 1, 100, 1);
    line(5, QStringLiteral("Z1"), 2, QStringLiteral("G01"), -1, 2, 10);
    line(6, QStringLiteral("Z1"), 3, QStringLiteral("G02"), -1, 3, 20);
    EXPECT_EQ(lines(58, QStringLiteral("Z1"), 0, QStringLiteral("CLCode")),
              (QStringList{QStringLiteral("G01"), QStringLiteral("G02")}));

    // line() has no PDAmount, so this row is written directly. Amount 5 against PDAmount 7 gives
    // QMAmount 7 - 5 = 2, and SumP 50 less SumCess 5 gives SumHK 45.
    exec(QStringLiteral("INSERT INTO JXC_IOCKCJB (ID, BillCode, OrderNo, CLCode, Amount, PDAmount, SumP, SumCess) "
                        "VALUES (7, 'P1', 1, 'G03', 5, 7, 50, 5)"));
    EXPECT_EQ(lines(56, QStringLiteral("P1"), 0, QStringLiteral("CLCode,QMAmount,SumHK")),
              QStringList{QStringLiteral("G03|2|45")});

    // The merged tax amount is the sum of the lines' tax amounts.
    line(8, QStringLiteral("M1"), 1, QStringLiteral("G04"), -1, 2, 10, 0, 2.6);
    line(9, QStringLiteral("M1"), 2, QStringLiteral("G04"), -1, 3, 10, 0, 3.9);
    // One goods at one price collapses into one row: 2 + 3 = 5 pieces and 2.6 + 3.9 = 6.5 tax.
    EXPECT_EQ(lines(41, QStringLiteral("M1"), 1, QStringLiteral("CLCode,Amount,SumCess")),
              QStringList{QStringLiteral("G04|5|6.5")});
}

TEST_P(BillPrintData, ParametersOfPartnersCompanyAndAssembly)
{
    // A bill holds the customer's name, not its code, so the row is found by Name and the code
    // C001 comes out of it.
    exec(QStringLiteral("INSERT INTO Pub_Customer (ID, Code, Name, LinkMan) VALUES (1, 'C001', '客户乙', '王五')"));
    exec(QStringLiteral("UPDATE Sys_Info SET Cont = '某某商行' WHERE Code = 'Name'"));
    line(4, QStringLiteral("Z1"), 1, QStringLiteral("P01"), 1, 2, 100, 1);
    line(5, QStringLiteral("Z1"), 2, QStringLiteral("G01"), -1, 2, 10);

    clsOrder o = order(58, QStringLiteral("Z1"));
    o.Customer = QStringLiteral("客户乙");
    // No supplier has this name, so the "v_" keys must be missing rather than present and empty.
    o.Vender = QStringLiteral("无此供应商");
    o.ZZCXType = 0;
    vb::OrderedDict<QString> dic;
    // A leftover entry shows that BuildRptParm empties the dictionary before filling it. The later
    // calls reuse the same dictionary and depend on that.
    dic.Add(QStringLiteral("old"), QStringLiteral("x"));
    mdlJxc::BuildRptParm(db(), dic, o, 58, QStringLiteral("JXC_IOCKCJB"));
    EXPECT_FALSE(dic.Exists(QStringLiteral("old")));
    EXPECT_EQ(dic.value(QStringLiteral("c_linkman")), QStringLiteral("王五"));
    EXPECT_EQ(dic.value(QStringLiteral("c_corpcode")), QStringLiteral("C001"));
    EXPECT_EQ(dic.value(QStringLiteral("c_corpname")), QStringLiteral("客户乙"));
    EXPECT_FALSE(dic.Exists(QStringLiteral("v_corpname")));
    EXPECT_EQ(dic.value(QStringLiteral("l_name")), QStringLiteral("某某商行"));
    // The test sets no telephone, yet the key has to exist.
    EXPECT_TRUE(dic.Exists(QStringLiteral("l_tel")));
    EXPECT_EQ(dic.value(QStringLiteral("zz_clcode")), QStringLiteral("P01"));
    // The product line holds 2 at 100 without tax, hence 200.
    EXPECT_EQ(dic.value(QStringLiteral("zz_sumhk")).toDouble(), 200.0);
    EXPECT_EQ(dic.value(QStringLiteral("zz_zzcxtype")), QStringLiteral("组装单"));

    // A disassembly without a product line still says what it is; other kinds get no "zz_" keys.
    o.Code = QStringLiteral("none");
    // ZZCXType picks the wording: 0 gave 组装单 above, 1 gives 拆卸单.
    o.ZZCXType = 1;
    mdlJxc::BuildRptParm(db(), dic, o, 58, QStringLiteral("JXC_IOCKCJB"));
    EXPECT_EQ(dic.value(QStringLiteral("zz_zzcxtype")), QStringLiteral("拆卸单"));
    // The first call had set this key, so its absence also shows that nothing is carried over.
    EXPECT_FALSE(dic.Exists(QStringLiteral("zz_clcode")));
    // The bill is unchanged and only the type argument differs, so that argument decides about the
    // "zz_" keys, while the company data comes with either type.
    mdlJxc::BuildRptParm(db(), dic, o, 41, QStringLiteral("JXC_IOCKCJB"));
    EXPECT_FALSE(dic.Exists(QStringLiteral("zz_zzcxtype")));
    EXPECT_EQ(dic.value(QStringLiteral("l_name")), QStringLiteral("某某商行"));
}

TEST_P(BillPrintData, PrintMarkAndOneRule)
{
    header(1, QStringLiteral("S1"), 41);
    header(2, QStringLiteral("S2"), 41);
    EXPECT_TRUE(mdlJxc::MarkOrderPrinted(QStringLiteral("JXC_IOCK"), 2));
    // header() leaves FlagE out, which reads as 0; marking bill 2 must not touch its neighbour.
    EXPECT_EQ(count(QStringLiteral("SELECT FlagE FROM JXC_IOCK WHERE ID = 1")), 0);
    EXPECT_EQ(count(QStringLiteral("SELECT FlagE FROM JXC_IOCK WHERE ID = 2")), 1);
    EXPECT_FALSE(mdlJxc::MarkOrderPrinted(QStringLiteral("JXC_IOCK x"), 1));
    const struct
    {
        // Printing is refused only when all three conditions meet: already printed, the print-once
        // rule on, and no administrator. The first row has all three, and each other row changes
        // one of them.
        int flagE, printOne;
        bool admin, refused;
    } rules[] = {{1, 1, false, true}, {1, 1, true, false}, {0, 1, false, false}, {1, 0, false, false}};
    for (const auto &r : rules)
        EXPECT_EQ(mdlJxc::PrintOneRefused(r.flagE, r.printOne, r.admin), r.refused) << r.flagE << r.printOne << r.admin;
}

// TEST_P bodies run only for the engines registered here.
INSTANTIATE_ENGINES(BillPrintData);
