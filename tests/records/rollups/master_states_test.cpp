// Approval states of contracts and equipment bills, employees' transfers and day balances,
// archive lending, customer contacts, service follow-ups and supplier grades.

#include "records/rollups/rollups_fixture.h"

namespace {

// Each test inserts child rows with plain SQL, hands the child table, the master's ID and a child
// ID to the fixture's rollup(), and compares the master's columns as joined text. Because rollup()
// runs twice and compares the watched rows, a roll-up that added to the stored value instead of
// recomputing it would fail too. The fixture's fixed time, 2025-01-15 10:00, supplies one expected
// approval time and decides which month is current.
class MasterStates : public RollupTest
{
};

// Where two children carry dates, ID 1 has the later one, yet the loop passes ID 2. A roll-up that
// took the highest ID, or simply the row it was called for, would show 退回 on the contract instead
// of 通过.
TEST_P(MasterStates, TheNewestChildDecides)
{
    exec(QStringLiteral("INSERT INTO HTB (ID, Code) VALUES (1, 'HT1')"));
    exec(QStringLiteral("INSERT INTO Equip_DBM (ID, Code) VALUES (1, 'DB1')"));
    exec(QStringLiteral("INSERT INTO RS_Employee (ID, Code, Name) VALUES (1, 'E1', '张三')"));
    exec(QStringLiteral("INSERT INTO RS_DAB (ID, Code) VALUES (1, 'DA1')"));
    exec(QStringLiteral("INSERT INTO Pub_Customer (ID, Code, Name, LastRelDate) VALUES (1, 'C1', '甲', NULL)"));
    exec(QStringLiteral("INSERT INTO Crm_SaleSvc (ID, Code) VALUES (1, 'SV1')"));
    // The later approval was saved first; the later transfer too.
    exec(QStringLiteral("INSERT INTO OA_AUTH (ID, ObjID, AuthDate, AuthResult, FlowState, FlowCurStep) VALUES"
                        " (1, 1, '2024-05-02 09:00:00', '通过', '结束', '3'), (2, 1, '2024-05-01 09:00:00', '退回', '进行中', '2')"));
    // These rows are given no date: the higher FlowCurNo, 2 over 1, has to win. The expected
    // AuthDate is the fixture's now and AuthMan is Admin, neither of them taken from here.
    exec(QStringLiteral("INSERT INTO EQUIP_DBAUTH (ID, ObjID, FlowCurNo, AuthResult, FlowState, FlowCurStep, AuthManList) VALUES"
                        " (1, 1, 2, '通过', '进行中', '部门审批', '李四,王五'), (2, 1, 1, '通过', '开始', '提交', '李四')"));
    exec(QStringLiteral("INSERT INTO RS_DDGL (ID, ObjID, ddDate, NewDepartment, NewHeadShip) VALUES"
                        " (1, 1, '2024-06-01', '财务部', '主管'), (2, 1, '2024-01-01', '销售部', '职员')"));
    exec(QStringLiteral("INSERT INTO RS_DAIO (ID, ObjID, JCDate, ZCIOType, EmpMan) VALUES"
                        " (1, 1, '2024-03-01', '借出', '王五'), (2, 1, '2024-02-01', '归还', '赵六')"));
    exec(QStringLiteral("INSERT INTO CRM_NOTE (ID, ObjID, RelDate) VALUES (1, 1, '2024-09-01'), (2, 1, '2024-08-01')"));
    exec(QStringLiteral("INSERT INTO CRM_SALEBY (ID, ObjID, BYDate1) VALUES (1, 1, '2024-04-01'), (2, 1, NULL)"));
    exec(QStringLiteral("INSERT INTO CRM_SALEBY2 (ID, ObjID, BYDate2) VALUES (1, 1, '2024-07-01')"));
    struct Case
    {
        const char *table;
        const char *query;
        const char *expected;
    };
    // Order matters in the last two cases, which read the same Crm_SaleSvc row: BYDate2 is
    // expected empty until CRM_SALEBY2 has been rolled up.
    const Case cases[] = {
        {"oa_auth", "SELECT AuthResult, FlowState, FlowCurStep FROM HTB", "通过|结束|3"},
        {"EQUIP_DBAUTH", "SELECT AuthResult, FlowState, FlowCurStep, FlowCurNo, AuthManList, AuthDate, AuthMan FROM Equip_DBM",
         "通过|进行中|部门审批|2|李四,王五|2025-01-15 10:00:00|Admin"},
        {"RS_DDGL", "SELECT NewDepartMent, HeadShip FROM RS_Employee", "财务部|主管"},
        {"RS_DAIO", "SELECT ZCIOType, JYManL, JYDate FROM RS_DAB", "借出|王五|2024-03-01"},
        {"CRM_NOTE", "SELECT LastRelDate FROM Pub_Customer", "2024-09-01"},
        {"Crm_SaleBY", "SELECT BYDate1, BYDate2 FROM Crm_SaleSvc", "2024-04-01|"},
        {"CRM_SALEBY2", "SELECT BYDate1, BYDate2 FROM Crm_SaleSvc", "2024-04-01|2024-07-01"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.table);
        const QString query = QString::fromUtf8(c.query);
        rollup(QString::fromUtf8(c.table), 1, 2, query);
        EXPECT_EQ(rows(query), QString::fromUtf8(c.expected));
    }
    // With every child gone the masters keep what they show.
    const QString before = rows(QStringLiteral("SELECT AuthResult, FlowState FROM HTB"));
    exec(QStringLiteral("DELETE FROM OA_AUTH"));
    // No child is left to name, so the ID is 0; the roll-up must still succeed and leave 通过|结束 in
    // place.
    rollup(QStringLiteral("OA_AUTH"), 1, 0, QStringLiteral("SELECT * FROM HTB"));
    EXPECT_EQ(rows(QStringLiteral("SELECT AuthResult, FlowState FROM HTB")), before);
}

TEST_P(MasterStates, DayBalanceOfTheCurrentMonthOnly)
{
    exec(QStringLiteral("INSERT INTO RS_Employee (ID, Code, Name, HSTxDays) VALUES (1, 'E1', '张三', 9), (2, 'E2', '李四', 9)"));
    // For employee 1 only rows 2 and 3 fall in January 2025: (3 - 1) + (2 - 0) = 4, with the NULL
    // TXDays counting as zero. Rows 1 and 4 sit just outside the two month boundaries. Employee 2
    // keeps 9 despite a January row, because only master 1 is rolled up.
    exec(QStringLiteral("INSERT INTO RS_KQB (ID, ObjID, TXDate, JBDays, TXDays) VALUES"
                        " (1, 1, '2024-12-31 23:59:59', 10, 0),"  // an earlier month
                        " (2, 1, '2025-01-01 00:00:00', 3, 1),"
                        " (3, 1, '2025-01-31 18:00:00', 2, NULL),"
                        " (4, 1, '2025-02-01 00:00:00', 50, 0),"
                        " (5, 2, '2025-01-10', 7, 0)"));
    const QString employees = QStringLiteral("SELECT * FROM RS_Employee ORDER BY ID");
    rollup(QStringLiteral("RS_KQB"), 1, 1, employees);
    EXPECT_EQ(rows(QStringLiteral("SELECT HSTxDays FROM RS_Employee ORDER BY ID")), QStringLiteral("4\n9"));
    exec(QStringLiteral("DELETE FROM RS_KQB WHERE ObjID = 1 AND ID IN (2, 3)"));
    // Unlike the approval states, an empty month resets the balance to 0, though rows 1 and 4
    // still exist.
    rollup(QStringLiteral("rs_kqb"), 1, 0, employees);
    EXPECT_EQ(rows(QStringLiteral("SELECT HSTxDays FROM RS_Employee ORDER BY ID")), QStringLiteral("0\n9"));
}

TEST_P(MasterStates, SupplierGradeSumsTheNewestRating)
{
    exec(QStringLiteral("INSERT INTO Pub_Vender (ID, Code, Name) VALUES (1, 'V1', '供应商甲')"));
    exec(QStringLiteral("INSERT INTO VEN_GRADE (ID, ObjID, GradeDate, Grade0, Grade1, Grade2, Grade15) VALUES"
                        " (1, 1, '2024-05-01', 5, 4, NULL, NULL), (2, 1, '2024-01-01', 10, 10, 10, 10)"));
    const QString supplier = QStringLiteral("SELECT SumGrade, LastGradeDate FROM Pub_Vender");
    // The older rating is passed, but the newer one is summed: 5 + 4 with NULL grades as zero
    // gives 9, not 40.
    rollup(QStringLiteral("VEN_GRADE"), 1, 2, supplier);
    EXPECT_EQ(rows(supplier), QStringLiteral("9|2024-05-01"));
    // A rating table with fewer grade columns sums what it has.
    exec(QStringLiteral("ALTER TABLE VEN_GRADE DROP COLUMN Grade15"));
    // Needed after the ALTER so that the next roll-up does not rely on the column list from before
    // it; the sum is then 5 + 4 + 1 = 10.
    data().ForgetSchema();
    exec(QStringLiteral("UPDATE VEN_GRADE SET Grade2 = 1 WHERE ID = 1"));
    rollup(QStringLiteral("VEN_GRADE"), 1, 1, supplier);
    EXPECT_EQ(rows(supplier), QStringLiteral("10|2024-05-01"));
}

} // namespace

INSTANTIATE_ENGINES(MasterStates);
