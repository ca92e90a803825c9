// Deleting records with all that hangs on them, both engines: the guards over every selected row,
// the cascade through SysTblRelD, the approval history, property tabs and child lines, the forced
// log row, renumbering in stored order, and a failure that leaves everything as it was.

#include "record_ops_fixture.h"

#include "lists/dlg_customer.h"
#include "platform/grid/flexgrid.h"
#include "platform/ui/dialogs.h"
#include "records/ops/record_delete.h"

#include <QCoreApplication>

#include <memory>

namespace {

// Deletes records in two ways and checks by row counts what went and what stayed. The RecordDelete
// cases build a DelRequest and call mdlDoc::ObjectDelRecords, or ask the guards directly. The
// ListDelete cases send the delete commands to a dlgCustomer window, so guards, confirmation,
// deletion and grid update run together. failOn makes one kind of statement fail on a table, which
// shows that a deletion is undone as a whole. SetUp provides four records with related rows,
// approval steps and child lines.
class RecordDelete : public RecordOpsTest
{
protected:
    void SetUp() override
    {
        RecordOpsTest::SetUp();
        // A fatal failure or skip in the base SetUp returns from that function alone, so it is
        // checked here before the tables are created.
        if (HasFatalFailure() || IsSkipped())
            return;
        exec(QStringLiteral("CREATE TABLE X (ID INTEGER PRIMARY KEY, Code VARCHAR(20), Name VARCHAR(20), OrderNo INTEGER, "
                            "BillMan VARCHAR(20), AuthStatus VARCHAR(20), AuthResult VARCHAR(20))"));
        exec(QStringLiteral("CREATE TABLE A (ID INTEGER PRIMARY KEY, ObjID INTEGER)"));
        exec(QStringLiteral("CREATE TABLE B (ID INTEGER PRIMARY KEY, ObjID INTEGER)"));
        exec(QStringLiteral("CREATE TABLE XSub (ID INTEGER PRIMARY KEY, BillCode VARCHAR(20), PID INTEGER)"));
        exec(QStringLiteral("CREATE TABLE C (ID INTEGER PRIMARY KEY, ObjID INTEGER, DBID INTEGER)"));
        // Both rows point to record 1 but carry different DBIDs. Just the one with 77, the
        // GridType of the requests, belongs to it.
        exec(QStringLiteral("INSERT INTO C (ID, ObjID, DBID) VALUES (1, 1, 77), (2, 1, 5)"));
        sysExec(QStringLiteral("INSERT INTO SysTblRelD (ID, TableName, RelKey, RelKey2, TableRel) VALUES (901, 'X', 'ObjID', 'DBID', 'C')"));
        // TableRel can name several tables separated by a bar. The missing one stands in the
        // middle, so B is cleared only if the cascade carries on after it.
        sysExec(QStringLiteral("INSERT INTO SysTblRelD (ID, TableName, RelKey, RelKey2, TableRel) VALUES (900, 'X', 'ObjID', '', 'A|NoSuchTable|B')"));
        // Stored order 3, 1, 2 by OrderNo: the records' IDs and their numbers with gaps.
        record(1, QStringLiteral("C1"), QStringLiteral("甲"), 20);
        record(2, QString(), QStringLiteral("乙"), 30);
        record(3, QStringLiteral("C3"), QStringLiteral("丙"), 10);
        record(4, QStringLiteral("C4"), QStringLiteral("丁"), 40);
        for (int id = 1; id <= 4; ++id) {
            exec(QStringLiteral("INSERT INTO A (ID, ObjID) VALUES (?, ?)"), {id, id});
            exec(QStringLiteral("INSERT INTO B (ID, ObjID) VALUES (?, ?)"), {id, id});
            exec(QStringLiteral("INSERT INTO OA_AuthStep (ID, DBID, ObjID) VALUES (?, 77, ?)"), {id, id});
        }
        exec(QStringLiteral("INSERT INTO XSub (ID, BillCode, PID) VALUES (1, '', 99), (2, 'C1', 0), (3, 'C3', 0)"));
    }
    void record(int id, const QString &code, const QString &name, int orderNo, const QString &maker = {},
                const QString &result = {})
    {
        // A record with a result also gets the status 已提交; without one both fields stay empty and
        // it counts as not submitted.
        exec(QStringLiteral("INSERT INTO X (ID, Code, Name, OrderNo, BillMan, AuthStatus, AuthResult) VALUES (?, ?, ?, ?, ?, ?, ?)"),
             {id, code, name, orderNo, maker, result.isEmpty() ? QString() : QStringLiteral("已提交"), result});
    }
    // Builds the request while the records still exist, since Code and Name are read from X here
    // and are needed later for the child lines and the log text. Remaining holds the IDs that
    // stay, in the order the grid shows them.
    mdlDoc::DelRequest request(const QVector<qint64> &ids, const QVector<qint64> &remaining)
    {
        mdlDoc::DelRequest r;
        r.GridType = 77;
        r.Table = QStringLiteral("X");
        r.TableSub = QStringLiteral("XSub");
        r.HasCode = true;
        for (const qint64 id : ids) {
            const auto rs = data().OpenRecordset(QStringLiteral("SELECT Code, Name FROM X WHERE ID = ?"), {id});
            rs->MoveFirst();
            r.Records.append({id, rs->Text(QStringLiteral("Code")), rs->Text(QStringLiteral("Name"))});
        }
        r.Remaining = remaining;
        return r;
    }
    // Puts row counts, including the log's, into one text, so a single comparison finds a lost or
    // an added row. Changed values do not show here; orderNos() covers the numbering.
    QString snapshot()
    {
        QString text;
        for (const char *t : {"X", "A", "B", "XSub", "OA_AuthStep"})
            text += QStringLiteral("%1:%2 ").arg(QString::fromLatin1(t)).arg(count(QStringLiteral("SELECT COUNT(*) FROM %1").arg(QString::fromLatin1(t))));
        return text + QString::number(count(QStringLiteral("SELECT COUNT(*) FROM Sys_Log")));
    }
    QString orderNos()
    {
        QStringList out;
        // Sorted by ID, not by OrderNo, so each record keeps its place in the text when the
        // numbers change.
        const auto rs = data().OpenRecordset(QStringLiteral("SELECT ID, OrderNo FROM X ORDER BY ID"));
        for (rs->MoveFirst(); !rs->IsEOF(); rs->MoveNext())
            out << rs->Text(QStringLiteral("ID")) + QLatin1Char('=') + rs->Text(QStringLiteral("OrderNo"));
        return out.join(QLatin1Char(' '));
    }
};

TEST_P(RecordDelete, CascadeRelationsHistoryChildLinesLogAndStoredOrder)
{
    mdlDoc::NewOrderNos numbers;
    QString message;
    // The grid shows 4, 2, 3 in its own sort; the stored order is 3 (10), 2 (30), 4 (40).
    ASSERT_TRUE(mdlDoc::ObjectDelRecords(request({1}, {4, 2, 3}), numbers, message)) << message.toStdString();
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM X WHERE ID = 1")), 0);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM A WHERE ObjID = 1")), 0);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM B WHERE ObjID = 1")), 0);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM A")), 3);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM OA_AuthStep WHERE ObjID = 1")), 0);
    // Four steps were stored, one per record, so three are left.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM OA_AuthStep")), 3);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM XSub WHERE BillCode = 'C1'")), 0);
    // With RelKey2 only the rows of the record's type go.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM C WHERE DBID = 5")), 1);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM C")), 1);
    // The remaining records have 10 (ID 3), 30 (ID 2) and 40 (ID 4), which become 1, 2 and 3.
    // Following the grid's 4, 2, 3 would have given record 4 the first number.
    EXPECT_EQ(orderNos(), QStringLiteral("2=2 3=1 4=3"));
    // The new numbers also come back by record ID, so a caller can show them without reading the
    // table again.
    EXPECT_EQ(numbers.value(3), 1);
    EXPECT_EQ(numbers.value(4), 3);
    // Logged although "AutoLog" is off.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Sys_Log WHERE Operation = ? AND Action = ? AND BillCode = 'C1'"),
                    {QStringLiteral("删除"), QStringLiteral("删除C1甲")}),
              1);

    // A record without a code deletes its own child rows by PID only, never the lines of
    // other records whose BillCode is empty.
    ASSERT_TRUE(mdlDoc::ObjectDelRecords(request({2}, {3, 4}), numbers, message)) << message.toStdString();
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM XSub WHERE BillCode = ''")), 1);
    // Of three lines the first deletion took the one with C1. The empty one and C3's are left.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM XSub")), 2);
}

TEST_P(RecordDelete, PlainTabRowsGoButBillsStay)
{
    exec(QStringLiteral("CREATE TABLE T (ID INTEGER PRIMARY KEY, ObjID INTEGER, Code VARCHAR(20))"));
    // Two rows belong to record 4, one of them without a code; the third belongs to record 3 and
    // has to survive.
    exec(QStringLiteral("INSERT INTO T (ID, ObjID, Code) VALUES (1, 4, 'B1'), (2, 4, ''), (3, 3, 'B2')"));
    exec(QStringLiteral("INSERT INTO JXC_IOCK (ID, OrderType, ObjID, Code) VALUES (1, 41, 4, 'B1'), (2, 41, 3, 'B2')"));
    exec(QStringLiteral("INSERT INTO JXC_IOCKCJB (ID, BillCode) VALUES (1, 'B1'), (2, ''), (3, 'B2')"));
    mdlDoc::DelRequest r = request({4}, {1, 2, 3});
    r.DelProp = true;
    // Each entry is a tab's table and its order type, 0 for a plain tab. The lower-case x names
    // the record's own table X, so the comparison must ignore case.
    r.Props = {{QStringLiteral("T"), 0}, {QStringLiteral("JXC_IOCK"), 41}, {QStringLiteral("x"), 0}};
    mdlDoc::NewOrderNos numbers;
    QString message;
    ASSERT_TRUE(mdlDoc::ObjectDelRecords(r, numbers, message)) << message.toStdString();
    // The plain tab's rows of the record go; a tab on the record's own table keeps its rows.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM T")), 1);
    // Four records less the deleted one.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM X")), 3);
    // A bill tab's bills and their lines are never taken with the record.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM JXC_IOCK")), 2);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM JXC_IOCKCJB")), 3);
}

TEST_P(RecordDelete, AFailingLastStatementRollsEverythingBack)
{
    const QString before = snapshot();
    const QString order = orderNos();
    // Renumbering updates X after rows have already been deleted. Failing there proves that the
    // earlier deletes and the log rows are taken back too.
    failOn(QStringLiteral("X"), QStringLiteral("UPDATE"));
    mdlDoc::NewOrderNos numbers;
    QString message;
    EXPECT_FALSE(mdlDoc::ObjectDelRecords(request({1, 3}, {2, 4}), numbers, message));
    EXPECT_TRUE(message.contains(QStringLiteral("删除失败"))) << message.toStdString();
    // An empty result leaves the caller no numbers to put into its grid for a deletion that did
    // not happen.
    EXPECT_TRUE(numbers.isEmpty());
    EXPECT_EQ(snapshot(), before);
    EXPECT_EQ(orderNos(), order);
}

TEST_P(RecordDelete, GuardsRefuseByRightApprovalAndMaker)
{
    // Both records are submitted and made by 张三. They differ in the result: 5 is approved and
    // falls under the approval rule, 6 is not approved and reaches the maker rule.
    record(5, QStringLiteral("C5"), QStringLiteral("戊"), 50, QStringLiteral("张三"), QStringLiteral("通过"));
    record(6, QStringLiteral("C6"), QStringLiteral("己"), 60, QStringLiteral("张三"), QStringLiteral("未通过"));
    QString message;
    // The administrator row, in any case, even with the audit right.
    EXPECT_FALSE(mdlDoc::IsCanEditDelRs(data(), 1133, 1, QStringLiteral("Sys_Users"), message));
    EXPECT_EQ(message, QStringLiteral("用户Admin为系统管理员不能删除，请勿修改或删除！"));
    // With the audit right the approved record passes; without it, it is refused.
    EXPECT_TRUE(mdlDoc::IsCanEditDelRs(data(), 4100, 5, QStringLiteral("X"), message));
    // This takes the audit right away for the rest of the test, so the maker checks below run
    // without it as well.
    perm(4100, QStringLiteral("AAAAN"));
    EXPECT_FALSE(mdlDoc::IsCanEditDelRs(data(), 4100, 5, QStringLiteral("X"), message));
    EXPECT_EQ(message, QStringLiteral("戊已提交审核，不能修改或删除！\r如果想要删除该记录，除非取得相应的审核权限\r"
                                      "或请下阶段审核不通过退回，修改后重新提交！"));
    // The maker rule applies only with "OnlyOperMe".
    EXPECT_TRUE(mdlDoc::IsCanEditDelRs(data(), 4100, 6, QStringLiteral("X"), message));
    glngOnlyOperMe = 1;
    EXPECT_FALSE(mdlDoc::IsCanEditDelRs(data(), 4100, 6, QStringLiteral("X"), message));
    EXPECT_EQ(message, QStringLiteral("该单据由[张三]制作，只有具有审核权限能够修改其他人的信息，无审核权限只能修改自己的信息！"));
    // Record 1 has no maker, so there is nobody to protect it for. An ID that is no longer in the
    // table passes too.
    EXPECT_TRUE(mdlDoc::IsCanEditDelRs(data(), 4100, 1, QStringLiteral("X"), message)); // empty maker
    EXPECT_TRUE(mdlDoc::IsCanEditDelRs(data(), 4100, 99, QStringLiteral("X"), message)); // gone already
    // Over several records the first refusal decides; no record means no deletion.
    EXPECT_FALSE(mdlDoc::IsCanDelRecords(data(), 4100, {1, 6, 2}, QStringLiteral("X"), message));
    // Refused without a reason. message still held the text about 张三 from the call before, so
    // finding it empty shows that the guard clears it.
    EXPECT_FALSE(mdlDoc::IsCanDelRecords(data(), 4100, {}, QStringLiteral("X"), message));
    EXPECT_TRUE(message.isEmpty());
}

class ListDelete : public RecordOpsTest
{
protected:
    // Opens the customer list on group 2 with three rows that differ where it matters: 1 is plain,
    // 2 was made by 张三, and 3 has no name. Pending events are processed before the window is
    // returned, so the tests start on a settled grid.
    std::unique_ptr<dlgCustomer> openCustomers()
    {
        for (int i = 1; i <= 3; ++i)
            exec(QStringLiteral("INSERT INTO Pub_Customer (ID, GroupID, Code, Name, BillMan) VALUES (?, 2, ?, ?, ?)"),
                 {i, QStringLiteral("K%1").arg(i), i == 3 ? QString() : QStringLiteral("客户%1").arg(i),
                  i == 2 ? QStringLiteral("张三") : QString()});
        auto w = std::make_unique<dlgCustomer>();
        w->Init(2, nullptr);
        w->SetShowNav(false);
        w->show();
        QCoreApplication::processEvents();
        return w;
    }
    // Rows() counts the fixed header rows as well, so they are taken off.
    static int dataRows(const dlgCustomer &w) { return w.grdPage->Rows() - w.grdPage->FixedRows(); }
    static void selectAll(dlgCustomer &w)
    {
        for (int r = w.grdPage->FixedRows(); r < w.grdPage->Rows(); ++r)
            w.grdPage->SetIsSelected(r, true);
    }
};

TEST_P(ListDelete, OneRefusedRowDeletesNothing)
{
    auto w = openCustomers();
    ASSERT_EQ(dataRows(*w), 3);
    // Both settings are needed for the refusal: the maker rule switched on and the audit right
    // missing for this window.
    glngOnlyOperMe = 1;
    perm(w->mlngMsgID, QStringLiteral("AAAAN"));
    selectAll(*w);
    w->WinCmdMsg(1137);
    EXPECT_EQ(dialogs.lastMessage(),
              QStringLiteral("该单据由[张三]制作，只有具有审核权限能够修改其他人的信息，无审核权限只能修改自己的信息！"));
    // Rows 1 and 3 have no maker and would pass on their own; row 2 alone keeps all three in
    // place.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Pub_Customer")), 3);
    EXPECT_EQ(dataRows(*w), 3);
}

TEST_P(ListDelete, AFailureKeepsTheGridRowsAndSaysWhy)
{
    auto w = openCustomers();
    // Gives record 1 an approval step under the window's grid type, so the delete on OA_AuthStep
    // has a row to fail on.
    exec(QStringLiteral("INSERT INTO OA_AuthStep (ID, DBID, ObjID) VALUES (1, ?, 1)"), {w->mlngGridType});
    failOn(QStringLiteral("OA_AuthStep"), QStringLiteral("DELETE"));
    selectAll(*w);
    // The answer has to be set before the command, because the question is asked while WinCmdMsg
    // is running.
    dialogs.answerMessage(ui::vbYes);
    w->WinCmdMsg(1137);
    EXPECT_TRUE(dialogs.lastMessage().contains(QStringLiteral("删除失败"))) << dialogs.lastMessage().toStdString();
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Pub_Customer")), 3);
    // Deletions are logged even with automatic logging off, so a count of 0 means the log rows
    // were undone with the rest.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Sys_Log WHERE Operation = ?"), {QStringLiteral("删除")}), 0);
    EXPECT_EQ(dataRows(*w), 3);
}

TEST_P(ListDelete, SelectedRowsAndUnnamedRowsGoAfterConfirmation)
{
    auto w = openCustomers();
    const int idCol = w->grdPage->ColIndex(u"ID");
    const int first = w->grdPage->FindRow(u"1", w->grdPage->FixedRows(), idCol);
    // Stops here if the ID was not found; the row number is used for selecting and reading below.
    ASSERT_GE(first, w->grdPage->FixedRows());
    w->grdPage->SetIsSelected(first, true);
    const QString gone = w->grdPage->TextMatrix(first, idCol);
    // Answering no keeps the rows and the selection, so the second command works on the same row
    // without selecting it again.
    dialogs.answerMessage(ui::vbNo);
    w->WinCmdMsg(1137);
    EXPECT_EQ(dataRows(*w), 3);
    dialogs.answerMessage(ui::vbYes);
    w->WinCmdMsg(1137);
    EXPECT_EQ(dataRows(*w), 2);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Pub_Customer WHERE ID = ?"), {gone.toInt()}), 0);

    // Deleting the unnamed records asks first and logs each one.
    dialogs.answerMessage(ui::vbYes);
    // 1138 goes by the empty name and not by the selection, so customer 3 is removed although it
    // was not selected.
    w->WinCmdMsg(1138);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Pub_Customer WHERE ID = 3")), 0);
    // One log row from the selected customer and one from the unnamed one.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Sys_Log WHERE Operation = ?"), {QStringLiteral("删除")}), 2);
}

// Each TEST_P class needs its own instantiation; without one its cases are not run on an engine.
INSTANTIATE_ENGINES(RecordDelete);
INSTANTIATE_ENGINES(ListDelete);

} // namespace
