/*
 * Checks how bill headers are added, edited, voided, deleted and looked up, along with their
 * numbering, their log entries and the rule that a failed save changes no row. Tests build a
 * clsOrder with bill(), pass it to the store functions, then compare the tables, and often the
 * object's own fields, with what they expect. The bill type decides which header and line tables
 * are used. Settings are shared through globals: SetUp turns logging on through glngAutoLog, and
 * tests that need bill kind definitions call useSystemDb() before saving.
 */
#include "bills/engine/bills_fixture.h"

#include "bills/model/cls_order.h"
#include "bills/engine/advisory_lock.h"
#include "bills/engine/order_store.h"
#include "platform/sys/clock.h"

#include <QDir>

namespace {

class OrderStore : public BillsTest
{
protected:
    void SetUp() override
    {
        BillsTest::SetUp();
        // A skip or fatal failure inside the base SetUp returns only from that function, so it has
        // to be checked here before going on.
        if (IsSkipped() || HasFatalFailure())
            return;
        // The tests that read Sys_Log need logging on; the one about logging being off sets this
        // back to 0 itself.
        glngAutoLog = 1;
    }

    // The caption holds the type number because the log stores it as Operation: type 31 is logged
    // as 单据31. ID stays unset so that the store has to supply it.
    static clsOrder bill(int type, const QString &code)
    {
        clsOrder o;
        o.SetOrderType(type);
        o.ObjID = type;
        o.Code = code;
        o.OrderCaption = QStringLiteral("单据%1").arg(type);
        o.BillDate = QStringLiteral("2024-03-15 09:00:00");
        return o;
    }

    // The actions logged for a bill number, oldest first.
    QStringList logged(const QString &code)
    {
        // Each entry reads "action/caption", such as 增加操作/单据2. lastLogged relies on the ascending
        // order to find the newest one.
        QStringList actions;
        const auto rs = db().OpenRecordset(QStringLiteral("SELECT Action, Operation FROM Sys_Log WHERE BillCode = ? ORDER BY ID"),
                                           {code});
        for (; rs && !rs->IsEOF(); rs->MoveNext())
            actions << rs->Text(QStringLiteral("Action")) + QLatin1Char('/') + rs->Text(QStringLiteral("Operation"));
        return actions;
    }

    // Returns an empty text when nothing was logged, so a missing entry fails a comparison instead
    // of reading past an empty list.
    QString lastLogged(const QString &code)
    {
        const QStringList all = logged(code);
        return all.isEmpty() ? QString() : all.last();
    }

    int logRows() { return count(QStringLiteral("SELECT count(*) FROM Sys_Log")); }
};

TEST_P(OrderStore, AddOrEditWithoutStoredNumberWritesNothing)
{
    struct Case
    {
        int mode;
        const char *code;
    };
    // Mode 2 adds and mode 3 edits. An add is refused for an empty or blank number, an edit for a
    // number that has no stored row.
    const Case cases[] = {{2, ""}, {2, "   "}, {3, "NONE-1"}, {3, ""}};
    for (const auto &c : cases) {
        clsOrder o = bill(31, QString::fromUtf8(c.code));
        EXPECT_FALSE(mdlJxc::AddEditOrder(o, c.mode)) << c.mode << " '" << c.code << "'";
    }
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM JXC_IOCK")), 0);
    EXPECT_EQ(logRows(), 0);
}

TEST_P(OrderStore, AddTakesNextIdFillsEmptyDateAndLogs)
{
    // The fixed time differs from the 09:00:00 that bill() sets, so the test can tell a filled-in
    // date from a given one.
    const vb::FixedClock clock(QDateTime(QDate(2024, 3, 15), QTime(8, 30, 5)));
    clsOrder first = bill(2, QStringLiteral("XS-1"));
    first.BillDate.clear();
    ASSERT_TRUE(mdlJxc::AddOrder(first));
    // The save writes the new ID, and below it the filled-in date, back into the caller's object.
    EXPECT_EQ(first.ID, 1); // empty table
    EXPECT_EQ(first.BillDate, QStringLiteral("2024-03-15 08:30:05"));
    EXPECT_EQ(scalarText(QStringLiteral("SELECT Code FROM JXC_Order WHERE ID = 1")), QStringLiteral("XS-1"));
    EXPECT_TRUE(scalarText(QStringLiteral("SELECT BillDate FROM JXC_Order WHERE ID = 1")).startsWith(QStringLiteral("2024-03-15")));

    // Leaves a gap after ID 1: the next ID must be 41 + 1 = 42, one above the largest, and not the
    // free 2.
    exec(QStringLiteral("INSERT INTO JXC_Order (ID, Code, OrderType) VALUES (41, 'XS-OLD', 2)"));
    clsOrder next = bill(2, QStringLiteral("XS-2"));
    ASSERT_TRUE(mdlJxc::AddOrder(next));
    EXPECT_EQ(next.ID, 42);
    EXPECT_EQ(scalarText(QStringLiteral("SELECT Code FROM JXC_Order WHERE ID = 42")), QStringLiteral("XS-2"));
    EXPECT_EQ(next.BillDate, QStringLiteral("2024-03-15 09:00:00")); // a given date stays
    EXPECT_EQ(logged(QStringLiteral("XS-1")), QStringList{QStringLiteral("增加操作/单据2")});
}

TEST_P(OrderStore, EditUpdatesTheRowOfTheNumber)
{
    clsOrder o = bill(31, QStringLiteral("CG-1"));
    ASSERT_TRUE(mdlJxc::AddOrder(o));
    const int id = o.ID;
    // A fresh object without an ID: the edit must find the row by its number and hand the stored
    // ID back.
    clsOrder edited = bill(31, QStringLiteral("CG-1"));
    edited.Remark = QStringLiteral("改过");
    ASSERT_TRUE(mdlJxc::EditOrder(edited));
    EXPECT_EQ(edited.ID, id);
    EXPECT_EQ(scalarText(QStringLiteral("SELECT Remark FROM JXC_IOCK WHERE ID = ?"), {id}), QStringLiteral("改过"));
    // Still one row, so the edit changed the stored bill and did not insert a second one.
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM JXC_IOCK")), 1);
    EXPECT_EQ(logged(QStringLiteral("CG-1")),
              (QStringList{QStringLiteral("增加操作/单据31"), QStringLiteral("修改操作/单据31")}));
}

TEST_P(OrderStore, PurchaseReceiptsStampTheSuppliersLastReceipt)
{
    // Two suppliers share one name. A bill holds only that name, so both get the date, while the
    // third must stay untouched.
    exec(QStringLiteral("INSERT INTO Pub_Vender (ID, Code, Name) VALUES (1, 'V1', '甲供应商'), (2, 'V2', '甲供应商'),"
                        " (3, 'V3', '乙供应商')"));
    // Type 33, a purchase return, leaves the date alone; 31 and 36 set it.
    const std::pair<int, bool> cases[] = {{33, false}, {31, true}, {36, true}};
    int n = 0;
    for (const auto &[type, stamps] : cases) {
        // Clears the dates of the case before, so that a count of 2 can come only from this save.
        exec(QStringLiteral("UPDATE Pub_Vender SET LastRKDate = NULL"));
        clsOrder o = bill(type, QStringLiteral("RK-%1").arg(++n));
        o.Vender = QStringLiteral("甲供应商");
        // n makes the day differ per case: type 31 is saved with 2024-03-12 and type 36 with
        // 2024-03-13, so a stale date would not match.
        o.BillDate = QStringLiteral("2024-03-1%1 10:00:00").arg(n);
        ASSERT_TRUE(mdlJxc::AddOrder(o)) << type;
        EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM Pub_Vender WHERE LastRKDate IS NOT NULL")), stamps ? 2 : 0)
            << type;
        if (stamps) {
            EXPECT_TRUE(scalarText(QStringLiteral("SELECT LastRKDate FROM Pub_Vender WHERE ID = 2"))
                            .startsWith(QStringLiteral("2024-03-1%1").arg(n)))
                << type;
        }
        EXPECT_EQ(scalarText(QStringLiteral("SELECT LastRKDate FROM Pub_Vender WHERE ID = 3")), QString()) << type;
    }
}

TEST_P(OrderStore, NumberIsTakenPerHeaderTableAndRenumberedOnAdd)
{
    // Renumbering needs the prefix and date format of the bill kind, which come from the system
    // database.
    useSystemDb();
    const vb::FixedClock clock(QDateTime(QDate(2024, 3, 15), QTime(8, 0)));
    // The user number becomes part of a generated bill number, as the two digits 01.
    glngUserID = 1;
    clsOrder receipt = bill(31, QStringLiteral("D1"));
    ASSERT_TRUE(mdlJxc::AddOrder(receipt));

    // Any stock bill type sees the number as taken; the order table does not.
    EXPECT_TRUE(mdlJxc::IsExistOrder(bill(31, QStringLiteral("D1"))));
    // Type 33 shares its header table with 31, and the comparison ignores case, so "d1" finds
    // "D1".
    EXPECT_TRUE(mdlJxc::IsExistOrder(bill(33, QStringLiteral("d1"))));
    EXPECT_FALSE(mdlJxc::IsExistOrder(bill(1, QStringLiteral("D1"))));
    // An empty number never counts as taken.
    EXPECT_FALSE(mdlJxc::IsExistOrder(bill(31, QString())));

    std::unique_ptr<Recordset> rs;
    clsOrder probe = bill(33, QStringLiteral("D1"));
    // Loading also compares the type: D1 is stored as 31, so asking for a 33 fails, although
    // IsExistOrder reports the number as taken for a 33.
    EXPECT_FALSE(mdlJxc::GetOrderInfo(probe, 33, rs));
    clsOrder loaded;
    // Only the number is set; the ID and the type must be filled in by the load.
    loaded.Code = QStringLiteral("D1");
    ASSERT_TRUE(mdlJxc::GetOrderInfo(loaded, 31, rs));
    ASSERT_TRUE(rs);
    EXPECT_EQ(rs->Text(QStringLiteral("Code")), QStringLiteral("D1"));
    EXPECT_EQ(loaded.ID, receipt.ID);
    EXPECT_EQ(loaded.OrderType(), 31);

    // A return given the taken number gets the next free number of its kind (prefix CGTH, the
    // bill date, user 01, the first return of the day); ObjID 0 falls back to the bill type.
    clsOrder ret = bill(33, QStringLiteral("D1"));
    ret.ObjID = 0;
    ASSERT_TRUE(mdlJxc::AddOrder(ret));
    // CGTH + 20240315 + 01 + 01. The caller has to go on with ret.Code, since the number it passed
    // in was replaced.
    EXPECT_EQ(ret.Code, QStringLiteral("CGTH202403150101"));
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM JXC_IOCK WHERE Code = ?"), {ret.Code}), 1);
    // The same number in another header table is free.
    clsOrder order = bill(1, QStringLiteral("D1"));
    ASSERT_TRUE(mdlJxc::AddOrder(order));
    EXPECT_EQ(order.Code, QStringLiteral("D1"));
}

// A number another workstation is saving a bill under right now is not waited for: the save moves
// on to the next number of its kind at once and keeps that one.
TEST_P(OrderStore, NumberBeingSavedElsewhereIsPassedOverWithoutWaiting)
{
    if (engine() != testkit::PostgreSQL)
        GTEST_SKIP() << "only a server set has workstations saving at the same time";
    useSystemDb();
    const vb::FixedClock clock(QDateTime(QDate(2024, 3, 15), QTime(8, 0)));
    glngUserID = 1;
    // Advisory locks are held per database session, so a second connection is needed to play the
    // other workstation.
    auto other = testkit::ConnectAgain(db());
    ASSERT_TRUE(other);
    // pg_advisory_xact_lock keeps its lock until the transaction ends, so this one must stay open
    // during the first two saves.
    Transaction held(*other);
    ASSERT_TRUE(held.IsActive());
    // The key must be spelled as the save builds it, with table and number in lower case;
    // otherwise the two locks would never meet and D5 would simply be saved.
    ASSERT_TRUE(other->Execute(QStringLiteral("SELECT pg_advisory_xact_lock(%1)")
                                   .arg(mdlJxc::AdvisoryKey(QStringLiteral("bill-number:jxc_iock:d5")))));
    // Waiting for the other save would end in this timeout and a failed save.
    ASSERT_TRUE(db().Execute(QStringLiteral("SET lock_timeout = '2s'")));

    clsOrder receipt = bill(31, QStringLiteral("D5"));
    ASSERT_TRUE(mdlJxc::AddOrder(receipt));
    EXPECT_EQ(receipt.Code, QStringLiteral("CGSH202403150101"));
    clsOrder second = bill(31, QStringLiteral("D5"));
    ASSERT_TRUE(mdlJxc::AddOrder(second));
    // The first save has stored ...0101, so the next number of that day and user is ...0102.
    EXPECT_EQ(second.Code, QStringLiteral("CGSH202403150102"));
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM JXC_IOCK WHERE Code = 'D5'")), 0);

    // Once the other workstation is done without it, the number is free again.
    held.Rollback();
    clsOrder third = bill(31, QStringLiteral("D5"));
    ASSERT_TRUE(mdlJxc::AddOrder(third));
    EXPECT_EQ(third.Code, QStringLiteral("D5"));
    // Zero turns PostgreSQL's lock timeout off again for this session.
    ASSERT_TRUE(db().Execute(QStringLiteral("SET lock_timeout = 0")));
}

struct LineTables
{
    int type;
    const char *header;
    const char *lines; // "" for plans
};

// One bill type for each header table under test. FailedDeleteOrVoidChangesNothing picks the stock
// bills by their position, so keep that entry second.
const LineTables kFamilies[] = {
    {2, "JXC_Order", "JXC_OrderCJB"},
    {31, "JXC_IOCK", "JXC_IOCKCJB"},
    {100, "JXC_SFB", "JXC_SFDetail"},
    {4701, "SC_JHD", ""},
};

class OrderStoreRows : public OrderStore
{
protected:
    // Bill "B1" of the type with two lines and a review row, and bill "B2" with one of each.
    void storeTwoBills(const LineTables &f, clsOrder &b1)
    {
        // The bill comes back through a parameter because ASSERT macros need a function that
        // returns void.
        b1 = bill(f.type, QStringLiteral("B1"));
        ASSERT_TRUE(mdlJxc::AddOrder(b1)) << f.type;
        clsOrder b2 = bill(f.type, QStringLiteral("B2"));
        ASSERT_TRUE(mdlJxc::AddOrder(b2)) << f.type;
        const QString lines = QString::fromLatin1(f.lines);
        if (!lines.isEmpty())
            exec(QStringLiteral("INSERT INTO %1 (ID, BillCode, EditFlag) VALUES (1, 'B1', 0), (2, 'B1', 0), (3, 'B2', 0)")
                     .arg(lines));
        // The row IDs are fixed and all families share this table, so callers that loop must empty
        // it before storing the next pair.
        exec(QStringLiteral("INSERT INTO JXC_OrderAuth (ID, BillCode) VALUES (1, 'B1'), (2, 'B2')"));
    }
    // Table and condition are pasted into the SQL as text, so pass literals only.
    int rowsOf(const char *table, const char *where)
    {
        return count(QStringLiteral("SELECT count(*) FROM %1 WHERE %2").arg(QLatin1String(table), QLatin1String(where)));
    }
};

TEST_P(OrderStoreRows, DeleteRemovesHeaderLinesAndReviewsOfTheBill)
{
    for (const auto &f : kFamilies) {
        clsOrder b1;
        storeTwoBills(f, b1);
        ASSERT_TRUE(mdlJxc::DelOrder(b1)) << f.type;
        EXPECT_EQ(rowsOf(f.header, "Code = 'B1'"), 0) << f.type;
        EXPECT_EQ(rowsOf(f.header, "Code = 'B2'"), 1) << f.type;
        // An empty name means the family has no line table to check.
        if (*f.lines) {
            EXPECT_EQ(rowsOf(f.lines, "BillCode = 'B1'"), 0) << f.type;
            EXPECT_EQ(rowsOf(f.lines, "BillCode = 'B2'"), 1) << f.type;
        }
        EXPECT_EQ(rowsOf("JXC_OrderAuth", "BillCode = 'B1'"), 0) << f.type;
        EXPECT_EQ(rowsOf("JXC_OrderAuth", "BillCode = 'B2'"), 1) << f.type;
        // The bill's log already holds its add, so only the newest entry is compared.
        EXPECT_EQ(lastLogged(QStringLiteral("B1")), QStringLiteral("删除操作/单据%1").arg(f.type));
        exec(QStringLiteral("DELETE FROM JXC_OrderAuth"));
        // Header rows go too, so that B1 and B2 are free again in this table.
        exec(QStringLiteral("DELETE FROM %1").arg(QLatin1String(f.header)));
    }
}

TEST_P(OrderStoreRows, VoidFlagsHeaderAndLinesOfTheBill)
{
    for (const auto &f : kFamilies) {
        clsOrder b1;
        storeTwoBills(f, b1);
        ASSERT_TRUE(mdlJxc::VoidOrder(b1)) << f.type;
        // The flag is set in the caller's object as well as in the stored row.
        EXPECT_EQ(b1.FlagE, -1);
        EXPECT_EQ(rowsOf(f.header, "Code = 'B1' AND FlagE = -1"), 1) << f.type;
        EXPECT_EQ(rowsOf(f.header, "Code = 'B2' AND FlagE = -1"), 0) << f.type;
        if (*f.lines) {
            // Both lines of B1 must carry the flag; storeTwoBills set them to 0 at first.
            EXPECT_EQ(rowsOf(f.lines, "BillCode = 'B1' AND EditFlag = -1"), 2) << f.type;
            EXPECT_EQ(rowsOf(f.lines, "BillCode = 'B2' AND EditFlag = -1"), 0) << f.type;
        }
        // A void keeps the review row, whereas a delete removes it.
        EXPECT_EQ(rowsOf("JXC_OrderAuth", "BillCode = 'B1'"), 1) << f.type;
        EXPECT_EQ(lastLogged(QStringLiteral("B1")), QStringLiteral("作废操作/单据%1").arg(f.type));
        exec(QStringLiteral("DELETE FROM JXC_OrderAuth"));
        exec(QStringLiteral("DELETE FROM %1").arg(QLatin1String(f.header)));
    }
}

TEST_P(OrderStore, WithAutoLogOffNothingIsLogged)
{
    // Logging is the only thing switched off: the add, edit, void and delete below must all still
    // succeed, in this order on one bill.
    glngAutoLog = 0;
    clsOrder o = bill(31, QStringLiteral("Q1"));
    ASSERT_TRUE(mdlJxc::AddOrder(o));
    ASSERT_TRUE(mdlJxc::EditOrder(o));
    ASSERT_TRUE(mdlJxc::VoidOrder(o));
    ASSERT_TRUE(mdlJxc::DelOrder(o));
    EXPECT_EQ(logRows(), 0);
}

TEST_P(OrderStore, FailedSaveLeavesNoRowNoLogAndTheBillAsItWas)
{
    // Each case takes away the table of one step of the save (renamed, since views may hang on
    // it); what the earlier cases took does not touch the later ones.
    struct Case
    {
        int type;
        const char *breakSql;
        const char *header;
    };
    const Case cases[] = {
        {100, "ALTER TABLE JXC_SFB RENAME TO JXC_SFB_Gone", nullptr},         // no header table
        {31, "ALTER TABLE Pub_Vender RENAME TO Pub_Vender_Gone", "JXC_IOCK"}, // no supplier's date
        {2, "ALTER TABLE Sys_Log RENAME TO Sys_Log_Gone", "JXC_Order"},       // no log row
    };
    for (const auto &c : cases) {
        exec(QString::fromLatin1(c.breakSql));
        clsOrder o = bill(c.type, QStringLiteral("F%1").arg(c.type));
        // A marker value: a failed add must leave the ID, and the number checked below, as the
        // caller had them, not with values taken during the attempt.
        o.ID = 77;
        EXPECT_FALSE(mdlJxc::AddOrder(o)) << c.type;
        EXPECT_EQ(o.ID, 77) << c.type;
        EXPECT_EQ(o.Code, QStringLiteral("F%1").arg(c.type)) << c.type;
        // The first case has renamed its own header table, so there is nothing to count.
        if (c.header) {
            EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM %1").arg(QLatin1String(c.header))), 0) << c.type;
        }
        // The last case takes the log table itself away. It has to come last, because the cases
        // before it count log rows.
        if (db().HasTable(QStringLiteral("Sys_Log"))) {
            EXPECT_EQ(logRows(), 0) << c.type;
        }
    }
    // One error entry per failed save: the numbers F100, F31 and F2 all start with F.
    EXPECT_EQ(home.log().count(QStringLiteral("mdlJXCAddEditOrder(F")), 3) << home.log().toStdString();
}

TEST_P(OrderStore, CallersTransactionIsJoined)
{
    // The save lands with the caller's other writes, or not at all.
    {
        Transaction outer(*gDbData);
        ASSERT_TRUE(gDbData->Execute(QStringLiteral("INSERT INTO JXC_IOCKCJB (ID, BillCode) VALUES (1, 'T1')")));
        clsOrder o = bill(31, QStringLiteral("T1"));
        ASSERT_TRUE(mdlJxc::AddOrder(o));
        // The save must not end a transaction it did not start.
        EXPECT_TRUE(gDbData->InTransaction());
    } // not committed
    // Leaving the block destroys the uncommitted transaction, which rolls back the caller's line
    // together with the bill.
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM JXC_IOCK")), 0);
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM JXC_IOCKCJB")), 0);

    // A type 31 save also writes the supplier's date, so without this table it fails partway
    // through.
    exec(QStringLiteral("ALTER TABLE Pub_Vender RENAME TO Pub_Vender_Gone"));
    Transaction outer(*gDbData);
    ASSERT_TRUE(gDbData->Execute(QStringLiteral("INSERT INTO JXC_IOCKCJB (ID, BillCode) VALUES (1, 'T2')")));
    clsOrder o = bill(31, QStringLiteral("T2"));
    EXPECT_FALSE(mdlJxc::AddOrder(o));
    // After a failed save inside it, the outer transaction can no longer be committed, so the
    // caller loses its own line too instead of storing half of the work.
    EXPECT_FALSE(outer.Commit());
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM JXC_IOCKCJB")), 0);
    EXPECT_EQ(logRows(), 0);
}

TEST_P(OrderStoreRows, FailedDeleteOrVoidChangesNothing)
{
    const LineTables &f = kFamilies[1]; // stock bills
    clsOrder b1;
    storeTwoBills(f, b1);
    // Storing the two bills has already logged their adds, so later counts are compared with this
    // value and not with 0.
    const int logsBefore = logRows();
    // The last statement of a delete fails.
    exec(QStringLiteral("ALTER TABLE JXC_OrderAuth RENAME TO JXC_OrderAuth_Gone"));
    EXPECT_FALSE(mdlJxc::DelOrder(b1));
    // The failing statement is the last one, so the header and both lines had already been deleted
    // and must be back.
    EXPECT_EQ(rowsOf(f.header, "Code = 'B1'"), 1);
    EXPECT_EQ(rowsOf(f.lines, "BillCode = 'B1'"), 2);

    // The line statement of a void fails (views hang on the line table, so it is renamed, not dropped).
    exec(QStringLiteral("ALTER TABLE JXC_IOCKCJB RENAME TO JXC_IOCKCJB_Gone"));
    EXPECT_FALSE(mdlJxc::VoidOrder(b1));
    // Unlike the ID after a failed add, FlagE is not set back in the object. Only the stored row
    // keeps its old flag, so after a failed void the two differ.
    EXPECT_EQ(b1.FlagE, -1);
    EXPECT_EQ(rowsOf(f.header, "Code = 'B1' AND FlagE = -1"), 0);
    EXPECT_EQ(logRows(), logsBefore);
    const QString log = home.log();
    EXPECT_TRUE(log.contains(QStringLiteral("mdlJXCDelOrder(B1)"))) << log.toStdString();
    EXPECT_TRUE(log.contains(QStringLiteral("mdlJXCVoidOrder(B1)"))) << log.toStdString();
}

TEST_P(OrderStore, BillKindDefinitionFromTheSystemDatabase)
{
    useSystemDb();
    struct Out
    {
        // InitOrderInfo writes through its parameters, so -7 and "?" mark values it left alone.
        int childGridType = -7, softId = -7, inOutType = -7, relGridType = -7;
        QString caption = QStringLiteral("?"), preCode = QStringLiteral("?"), format = QStringLiteral("?"),
                parentPath = QStringLiteral("?"), rpt = QStringLiteral("?");
        void read(int id)
        {
            mdlJxc::InitOrderInfo(id, childGridType, caption, softId, inOutType, preCode, format, relGridType,
                                  parentPath, rpt);
        }
    };
    Out missing;
    // An unknown kind changes none of the values, so a caller's defaults survive.
    missing.read(987654);
    EXPECT_EQ(missing.caption, QStringLiteral("?"));
    EXPECT_EQ(missing.softId, -7);
    EXPECT_EQ(missing.format, QStringLiteral("?"));

    // Gives the row values that differ from the markers, so the checks below prove that these
    // columns were read.
    ASSERT_TRUE(gDbSys->Execute(QStringLiteral("UPDATE OrderList SET RelGridType = 5, ParentPath = 'P', RptFileName = 'R.rpt'"
                                               " WHERE ID = 31")));
    Out receipt;
    receipt.read(31);
    EXPECT_EQ(receipt.caption, QStringLiteral("采购收货单"));
    EXPECT_EQ(receipt.softId, 1); // the category the designer lists the kind under
    EXPECT_EQ(receipt.inOutType, 1);
    EXPECT_EQ(receipt.relGridType, 5);
    EXPECT_EQ(receipt.preCode, QStringLiteral("CGSH"));
    EXPECT_EQ(receipt.format, QStringLiteral("yyyymmdd"));
    EXPECT_EQ(receipt.parentPath, QStringLiteral("P"));
    EXPECT_EQ(receipt.rpt, QStringLiteral("R.rpt"));

    // An empty number stops the reading there: what came before is read, the rest stays.
    ASSERT_TRUE(gDbSys->Execute(QStringLiteral("UPDATE OrderList SET SoftID = NULL WHERE ID = 33")));
    Out ret;
    ret.read(33);
    // The caption is read before SoftID and so arrives; SoftID, InOutType and the prefix keep
    // their markers.
    EXPECT_EQ(ret.caption, QStringLiteral("采购退货单"));
    EXPECT_EQ(ret.softId, -7);
    EXPECT_EQ(ret.inOutType, -7);
    EXPECT_EQ(ret.preCode, QStringLiteral("?"));
    // The broken-off reading leaves an entry in the error log.
    EXPECT_TRUE(home.log().contains(QStringLiteral("mdlJXCInitOrderInfo()"))) << home.log().toStdString();
}

INSTANTIATE_ENGINES(OrderStore);
// Tests belong to the fixture they name, so the derived fixture needs its own registration and
// does not repeat the tests of OrderStore.
INSTANTIATE_ENGINES(OrderStoreRows);

} // namespace
