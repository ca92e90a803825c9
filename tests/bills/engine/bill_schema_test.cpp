// The bill tables of a fresh account set and the bill kinds of a fresh system database: every kind
// finds its tables with the columns the bill model relies on, bill numbers are unique per header
// table, and the column order that the row exchange depends on holds.

#include "bills/engine/order_tables.h"
#include "testkit/testkit.h"

#include <QStringList>

#include <memory>
#include <set>

namespace {

const char *const kHeaderTables[] = {"JXC_Order", "JXC_IOCK", "JXC_SFB", "JXC_SQD", "SC_JHD",
                                     "SC_JGD",    "SC_FYD",   "SC_YSD",  "CW_Cert"};

class BillSchema : public testkit::EngineTest
{
protected:
    QString templateKind() const override { return QStringLiteral("acct"); }

    QStringList lowerColumns(const QString &table)
    {
        QStringList names = db().Columns(table);
        for (QString &n : names)
            n = n.toLower();
        return names;
    }

    // Fails the test when `table` lacks one of `required` (compared without case).
    void expectColumns(const QString &table, std::initializer_list<const char *> required, int kind)
    {
        const QStringList have = lowerColumns(table);
        EXPECT_FALSE(have.isEmpty()) << "bill kind " << kind << ": no table " << table.toStdString();
        for (const char *c : required)
            EXPECT_TRUE(have.contains(QString::fromLatin1(c))) << "bill kind " << kind << ": " << table.toStdString()
                                                               << " lacks " << c;
    }

    // Position of a column in table order; -1 when missing.
    int position(const QString &table, const char *column)
    {
        return lowerColumns(table).indexOf(QString::fromLatin1(column));
    }

    bool insertHeader(const QString &table, int id, const QString &code)
    {
        return db().Execute(QStringLiteral("INSERT INTO %1 (ID, Code, OrderType) VALUES (?, ?, 0)").arg(table),
                            {id, code});
    }
};

TEST_P(BillSchema, EveryBillKindFindsItsTables)
{
    testkit::ScratchDb sys(engine(), QStringLiteral("sys"));
    ASSERT_TRUE(sys.ok()) << sys.error().toStdString();
    auto rs = sys.db().OpenRecordset(
        // The front desk's kinds name tables of their own (TableName) and are tested with the desk.
        QStringLiteral("SELECT ID, OrderType, PreCode, Format, SoftID FROM OrderList WHERE COALESCE(TableName, '') = '' ORDER BY ID"));
    ASSERT_TRUE(rs) << sys.db().LastError().toStdString();
    ASSERT_GT(rs->RecordCount(), 0);

    std::set<int> kinds;
    std::set<int> withoutLines;
    for (; !rs->IsEOF(); rs->MoveNext()) {
        const int id = rs->Value(QStringLiteral("ID")).toInt();
        const int type = rs->Value(QStringLiteral("OrderType")).toInt();
        kinds.insert(id);
        EXPECT_EQ(type, id) << "a bill kind's ID is the bill type it stores";
        EXPECT_FALSE(rs->Text(QStringLiteral("PreCode")).isEmpty()) << "bill kind " << id;
        EXPECT_EQ(rs->Text(QStringLiteral("Format")), QStringLiteral("yyyymmdd")) << "bill kind " << id;
        // The category the designer lists the kind under.
        EXPECT_TRUE(QList<int>({0, 1, 2, 3, 5}).contains(rs->Value(QStringLiteral("SoftID")).toInt())) << "bill kind " << id;

        const QString header = mdlJxc::GetOrderTable(type);
        ASSERT_FALSE(header.isEmpty()) << "bill kind " << id << " has no header table";
        expectColumns(header, {"id", "code", "ordertype", "flage"}, id);

        const QString lines = mdlJxc::GetOrderDetailTable(type);
        if (lines.isEmpty())
            withoutLines.insert(id);
        else
            expectColumns(lines, {"id", "billcode", "editflag"}, id);
    }
    // Only production plans do without lines.
    EXPECT_EQ(withoutLines, std::set<int>{4701});
    // The kinds the commands open and the ones the bill model generates are all there.
    for (int k : {1, 2, 6, 9, 10, 31, 33, 41, 42, 51, 53, 56, 57, 71, 81, 101, 2451, 4702})
        EXPECT_TRUE(kinds.count(k)) << "no bill kind " << k;
}

TEST_P(BillSchema, BillNumberIsUniqueWithinItsHeaderTable)
{
    // The same number goes into every header table: a number is taken per table only.
    for (const char *name : kHeaderTables) {
        const QString table = QString::fromLatin1(name);
        SCOPED_TRACE(name);
        EXPECT_TRUE(insertHeader(table, 1, QStringLiteral("XS202403150701"))) << db().LastError().toStdString();
        EXPECT_FALSE(insertHeader(table, 2, QStringLiteral("XS202403150701")));
        EXPECT_FALSE(insertHeader(table, 3, QStringLiteral("xs202403150701"))) << "numbers compare without case";
        EXPECT_TRUE(insertHeader(table, 4, QString())) << db().LastError().toStdString();
        EXPECT_TRUE(insertHeader(table, 5, QString())) << "bills not yet numbered may share the empty number";
        EXPECT_EQ(db().Scalar(QStringLiteral("SELECT count(*) FROM %1").arg(table)).toInt(), 3);
    }
}

TEST_P(BillSchema, ColumnOrderServesTheRowExchange)
{
    for (const char *name : kHeaderTables) {
        const QString table = QString::fromLatin1(name);
        SCOPED_TRACE(name);
        const int discount = position(table, "yhmoney");
        ASSERT_GE(discount, 0);
        EXPECT_LT(discount, position(table, "totalsumhk"));
        EXPECT_LT(discount, position(table, "totalprice"));
    }
    for (const char *name : {"JXC_OrderCJB", "JXC_IOCKCJB", "JXC_SFDetail", "JXC_SQDetail", "SC_JGDetail",
                             "SC_FYDetail", "SC_YSDetail"}) {
        const QString table = QString::fromLatin1(name);
        SCOPED_TRACE(name);
        const int deal = position(table, "cjprice");
        ASSERT_GE(deal, 0);
        for (const char *before : {"originprice", "agio", "uprice1"}) {
            const int p = position(table, before);
            EXPECT_GE(p, 0) << before;
            EXPECT_LT(p, deal) << before;
        }
        const int quantity = position(table, "amount");
        for (const char *before : {"fzunit", "ubamount", "uamount1", "uamount2"}) {
            const int p = position(table, before);
            EXPECT_GE(p, 0) << before;
            EXPECT_LT(p, quantity) << before;
        }
        EXPECT_GE(position(table, "clcode"), 0);
    }
}

INSTANTIATE_ENGINES(BillSchema);

} // namespace
