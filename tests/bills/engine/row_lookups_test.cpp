// Single rows, single values and sums of the account set: what each lookup returns when rows are
// found, when none are, and when the statement fails.

#include "bills/engine/row_lookups.h"
#include "bills_fixture.h"

#include "platform/db/recordset.h"
#include "platform/sys/vb_error.h"

#include <QDir>

namespace {

// Fills a four-row table in the account set and checks the mdlJxc lookups of rows, values and sums
// against it. SetUp builds the table before each test, so the expected counts and sums all trace
// back to its rows. Two ways of failing are kept apart: lookups by name, GetValueByName and
// GetSumByObjID log the failure and give nothing or 0, while GetTableRsByID and GetSumByWhere
// raise VbError. A row that is missing and a row whose value is NULL are also told apart.
class RowLookups : public BillsTest
{
protected:
    void SetUp() override
    {
        BillsTest::SetUp();
        // A skip or fatal failure in the base SetUp only returns from that function, so without
        // this check the statements below would run with no usable account set.
        if (IsSkipped() || HasFatalFailure())
            return;
        // SelectListNamesEveryColumnOrFallsBackToStar expects these columns in this order, so a
        // column added here must be added there too.
        exec(QStringLiteral("CREATE TABLE T_Look (ID INTEGER NOT NULL PRIMARY KEY, Name CITEXT COLLATE zhci, "
                            "ObjID INTEGER, OrderType INTEGER, Amount DOUBLE PRECISION, Memo TEXT, InDate TIMESTAMP)"));
        const QVariant none;
        // Rows 1 and 3 share a name but not a memo, row 2 has no memo, and row 4 is alone under
        // ObjID 6 with no amount. ObjID 5 therefore sums to 10.5 + 2.0 + 4.0 = 16.5, and its
        // OrderType 47 rows to 14.5.
        const QVariantList rows[] = {
            {1, QStringLiteral("张三"), 5, 47, 10.5, QStringLiteral("a"), QStringLiteral("2024-01-10 00:00:00")},
            {2, QStringLiteral("O'Neil"), 5, 31, 2.0, none, QStringLiteral("2024-02-10 00:00:00")},
            {3, QStringLiteral("张三"), 5, 47, 4.0, QStringLiteral("b"), QStringLiteral("2023-12-31 00:00:00")},
            {4, QStringLiteral("李四"), 6, 47, none, QStringLiteral("a#b"), QStringLiteral("2024-03-01 00:00:00")},
        };
        for (const auto &r : rows)
            exec(QStringLiteral("INSERT INTO T_Look (ID, Name, ObjID, OrderType, Amount, Memo, InDate) "
                                "VALUES (?, ?, ?, ?, ?, ?, ?)"),
                 r);
    }
};

TEST_P(RowLookups, RowByIDTakesTheAccountSetWhenNoConnectionIsGiven)
{
    // The pointer is passed by reference: a null one comes back set to the account set's
    // connection, while one already set is left as it was.
    DbTool *conn = nullptr;
    auto rs = mdlJxc::GetTableRsByID(2, conn, QStringLiteral("T_Look"));
    EXPECT_EQ(conn, gDbData.get());
    ASSERT_TRUE(rs);
    ASSERT_EQ(rs->RecordCount(), 1);
    EXPECT_EQ(rs->Text(QStringLiteral("Name")), QStringLiteral("O'Neil"));

    DbTool *own = &db();
    // An ID that is not found gives an empty row set, not a null one, so the result can be
    // dereferenced directly.
    EXPECT_EQ(mdlJxc::GetTableRsByID(99, own, QStringLiteral("T_Look"))->RecordCount(), 0);
    EXPECT_EQ(own, &db());
    // Pasted into a statement, this text would turn the ID condition into an SQL comment; the
    // lookup must raise instead of returning rows.
    EXPECT_THROW(mdlJxc::GetTableRsByID(1, own, QStringLiteral("T_Look WHERE 1=1 --")), VbError);
    EXPECT_THROW(mdlJxc::GetTableRsByID(1, own, QStringLiteral("T_Missing")), VbError);
}

// Rows are read by a list of the table's columns, so the statement stays prepared; a table
// unknown or with a column that must be quoted is read with "*", and its rows still come back.
TEST_P(RowLookups, SelectListNamesEveryColumnOrFallsBackToStar)
{
    exec(QStringLiteral("CREATE TABLE T_Quoted (ID INTEGER NOT NULL PRIMARY KEY, \"Left\" INTEGER)"));
    exec(QStringLiteral("INSERT INTO T_Quoted (ID, \"Left\") VALUES (1, 3)"));
    const struct {
        const char *table;
        const char *list;
    } cases[] = {
        {"T_Look", "ID, Name, ObjID, OrderType, Amount, Memo, InDate"},
        {"T_Quoted", "*"},
        {"T_Missing", "*"},
        {"T_Look; DROP TABLE T_Look", "*"},
    };
    // Both sides are lowered because PostgreSQL folds unquoted column names to lower case, while
    // SQLite keeps them as declared.
    for (const auto &c : cases)
        EXPECT_EQ(mdlJxc::SelectList(db(), QString::fromLatin1(c.table)).toLower(), QString::fromLatin1(c.list).toLower())
            << c.table;

    DbTool *own = &db();
    auto rs = mdlJxc::GetTableRsByID(1, own, QStringLiteral("T_Quoted"));
    ASSERT_TRUE(rs);
    ASSERT_EQ(rs->RecordCount(), 1);
    EXPECT_EQ(rs->Text(QStringLiteral("Left")), QStringLiteral("3"));
    EXPECT_EQ(mdlJxc::GetValueByName(1, QStringLiteral("T_Quoted"), QStringLiteral("Left")), QVariant(QStringLiteral("3")));
}

TEST_P(RowLookups, RowsAndValuesByName)
{
    auto rs = mdlJxc::GetRsByName(QStringLiteral("张三"), QStringLiteral("T_Look"));
    ASSERT_TRUE(rs);
    EXPECT_EQ(rs->RecordCount(), 2);
    // The apostrophe would end an SQL text literal early, so this name is found only if the lookup
    // binds or escapes it.
    EXPECT_EQ(mdlJxc::GetRsByName(QStringLiteral("O'Neil"), QStringLiteral("T_Look"))->RecordCount(), 1);
    EXPECT_EQ(mdlJxc::GetRsByName(QStringLiteral("王五"), QStringLiteral("T_Look"))->RecordCount(), 0);

    // Two rows match and the value expected is row 1's, not the "b" of row 3; the column name may
    // be in another letter case.
    EXPECT_EQ(mdlJxc::GetValueByNameEx(QStringLiteral("张三"), QStringLiteral("T_Look"), QStringLiteral("memo")),
              QVariant(QStringLiteral("a")));
    // A row found with a NULL memo gives a valid, empty value; only a missing row gives an invalid
    // one.
    const QVariant empty = mdlJxc::GetValueByNameEx(QStringLiteral("O'Neil"), QStringLiteral("T_Look"), QStringLiteral("Memo"));
    EXPECT_TRUE(empty.isValid());
    EXPECT_EQ(empty.toString(), QString());
    EXPECT_FALSE(mdlJxc::GetValueByNameEx(QStringLiteral("王五"), QStringLiteral("T_Look"), QStringLiteral("Memo")).isValid());
}

TEST_P(RowLookups, ValueByIDIsNothingForAMissingRow)
{
    EXPECT_EQ(mdlJxc::GetValueByName(4, QStringLiteral("T_Look"), QStringLiteral("Memo")), QVariant(QStringLiteral("a#b")));
    EXPECT_EQ(mdlJxc::GetValueByName(1, QStringLiteral("T_Look"), QStringLiteral("Amount")), QVariant(QStringLiteral("10.5")));
    const QVariant absent = mdlJxc::GetValueByName(4, QStringLiteral("T_Look"), QStringLiteral("Amount"));
    EXPECT_TRUE(absent.isValid());
    EXPECT_EQ(absent.toString(), QString());
    EXPECT_FALSE(mdlJxc::GetValueByName(99, QStringLiteral("T_Look"), QStringLiteral("Memo")).isValid());
}

TEST_P(RowLookups, FailingLookupsAreLoggedAndGiveNothing)
{
    // A failed statement gives a null row set, unlike a name without matches, whose row set is
    // there but empty.
    EXPECT_FALSE(mdlJxc::GetRsByName(QStringLiteral("张三"), QStringLiteral("T_Missing")));
    EXPECT_FALSE(mdlJxc::GetValueByNameEx(QStringLiteral("张三"), QStringLiteral("T_Look"), QStringLiteral("NoSuch")).isValid());
    EXPECT_FALSE(mdlJxc::GetValueByName(1, QStringLiteral("T_Look;"), QStringLiteral("Memo")).isValid());
    // This 0 looks the same as a sum over no rows, so the log entry checked below is what tells
    // the failure apart.
    EXPECT_DOUBLE_EQ(mdlJxc::GetSumByObjID(QStringLiteral("T_Look"), 5, QStringLiteral("NoSuch"), QString()), 0);
    const QString log = home.log();
    for (const char *proc : {"mdlJXCGetRsByName()", "mdlJXCGetValueByNameEx()", "mdlJXCGetValueByName()",
                             "mdlJXCGetSumByObjID()"})
        EXPECT_TRUE(log.contains(QLatin1String(proc))) << proc << "\n" << log.toStdString();
}

TEST_P(RowLookups, SumByObjIDJoinsTheExtraCondition)
{
    // The condition may start with AND in either letter case and with blanks before it, and a
    // blank condition adds nothing to the ObjID filter.
    const struct
    {
        const char *condition;
        double sum;
    } cases[] = {
        {"", 16.5},
        {"   ", 16.5},
        {"OrderType=47", 14.5},
        {"AND OrderType=47", 14.5},
        {"  and OrderType=31", 2.0},
        {"OrderType=99", 0},
    };
    for (const auto &c : cases)
        EXPECT_DOUBLE_EQ(mdlJxc::GetSumByObjID(QStringLiteral("T_Look"), 5, QStringLiteral("Amount"),
                                               QLatin1String(c.condition)),
                         c.sum)
            << '"' << c.condition << '"';
    // Values of a condition are bound.
    EXPECT_DOUBLE_EQ(mdlJxc::GetSumByObjID(QStringLiteral("T_Look"), 5, QStringLiteral("Amount*2"),
                                           QStringLiteral("Memo = ?"), {QStringLiteral("b")}),
                     8.0);
    // A sum over rows whose values are all absent is 0.
    EXPECT_DOUBLE_EQ(mdlJxc::GetSumByObjID(QStringLiteral("T_Look"), 6, QStringLiteral("Amount"), QString()), 0);
}

TEST_P(RowLookups, SumByWhereRaisesItsFailures)
{
    // No ObjID filter applies here, so row 4 matches as well, but SUM skips its NULL amount: 10.5
    // + 4.0 = 14.5.
    EXPECT_DOUBLE_EQ(mdlJxc::GetSumByWhere(QStringLiteral("T_Look"), QStringLiteral("Amount"),
                                           QStringLiteral("OrderType = ?"), {47}),
                     14.5);
    EXPECT_DOUBLE_EQ(mdlJxc::GetSumByWhere(QStringLiteral("T_Look"), QStringLiteral("Amount"), QStringLiteral("ID > 10")), 0);
    // Unlike GetSumByObjID, which gives 0 for an unknown column, this one leaves the failure to
    // its caller.
    EXPECT_THROW(mdlJxc::GetSumByWhere(QStringLiteral("T_Look"), QStringLiteral("NoSuch"), QStringLiteral("1=1")), VbError);
}

TEST_P(RowLookups, SumBySqlTurnsDateDelimitersIntoQuotes)
{
    // Rows 1 and 2 fall in the range, 10.5 + 2.0 = 12.5; row 3 is a day too early and row 4 lies
    // exactly on the excluded end.
    QString sql = QStringLiteral("SELECT Sum(Amount) FROM T_Look WHERE InDate >= #2024-01-01# AND InDate < #2024-03-01#");
    EXPECT_DOUBLE_EQ(mdlJxc::GetSumBySql(db(), sql), 12.5);
    // The caller's own string is rewritten, which is why each statement here is held in a
    // variable.
    EXPECT_EQ(sql, QStringLiteral("SELECT Sum(Amount) FROM T_Look WHERE InDate >= '2024-01-01' AND InDate < '2024-03-01'"));

    // A "#" inside a quoted value stays, so the value keeps its quotes.
    sql = QStringLiteral("SELECT count(*) FROM T_Look WHERE Memo = 'a#b' AND InDate >= #2024-01-01#");
    EXPECT_DOUBLE_EQ(mdlJxc::GetSumBySql(db(), sql), 1);
    EXPECT_EQ(sql, QStringLiteral("SELECT count(*) FROM T_Look WHERE Memo = 'a#b' AND InDate >= '2024-01-01'"));

    // A failing statement gives 0 and raises nothing, the same result as the sum over no rows
    // below.
    QString broken = QStringLiteral("SELECT Sum(NoSuch) FROM T_Look");
    EXPECT_DOUBLE_EQ(mdlJxc::GetSumBySql(db(), broken), 0);
    QString none = QStringLiteral("SELECT Sum(Amount) FROM T_Look WHERE ID > ?");
    EXPECT_DOUBLE_EQ(mdlJxc::GetSumBySql(db(), none, {10}), 0);
}

INSTANTIATE_ENGINES(RowLookups);

} // namespace
