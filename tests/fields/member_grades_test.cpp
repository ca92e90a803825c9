// Member discount types and grades: loading them into memory and setting a member's grade.
#include "fields_fixture.h"

#include "fields/member_grades.h"

#include <QDir>

namespace {

// Works on two global dictionaries, gdicYHType and gdicMemGrade. UpdateMemGrade reads the grade
// table when gdicMemGrade is empty and otherwise uses what is loaded, so their content decides
// what a test sees.
class MemberGrades : public FieldsTest
{
protected:
    void SetUp() override
    {
        FieldsTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        ASSERT_TRUE(QDir(home.path()).mkpath(QStringLiteral("Log")));
        // Grades left over from another test would be used in place of the rows this test inserts.
        gdicYHType.Clear();
        gdicMemGrade.Clear();
    }

    void TearDown() override
    {
        // Emptied again so that tests of other classes do not start with these entries.
        gdicYHType.Clear();
        gdicMemGrade.Clear();
        FieldsTest::TearDown();
    }

    void addGrade(int id, const QString &name, double data, double agio)
    {
        // The id also serves as OrderNo, so sorting by OrderNo gives 1, 2, 3 and can be told from
        // sorting by threshold.
        exec(QStringLiteral("INSERT INTO Mem_Grade (ID, Name, Data, Agio, OrderNo) VALUES (?, ?, ?, ?, ?)"),
             {id, name, data, agio, id});
    }

    // The three grades of the usual set-up, stored in an order that is not the threshold order.
    void addUsualGrades()
    {
        addGrade(1, QStringLiteral("普通"), 0, 1);
        addGrade(2, QStringLiteral("金卡"), 5000, 0.9);
        addGrade(3, QStringLiteral("银卡"), 1000, 0.95);
    }

    // The default grade and rate belong to no grade used here, so a member that was not written is
    // easy to recognise.
    void addMember(int id, const QString &grade = QStringLiteral("旧"), double agio = 0.5)
    {
        exec(QStringLiteral("INSERT INTO Member (ID, Code, Name, MemGrade, YHAgio) VALUES (?, ?, ?, ?, ?)"),
             {id, QStringLiteral("M%1").arg(id), QStringLiteral("会员%1").arg(id), grade, agio});
    }

    std::pair<QString, double> gradeOf(int id)
    {
        auto rs = db().OpenRecordset(QStringLiteral("SELECT MemGrade, YHAgio FROM Member WHERE ID = ?"), {id});
        // A missing member gives a pair that no test expects, so the comparison fails with a
        // readable text.
        if (!rs || rs->IsEOF())
            return {QStringLiteral("<no row>"), -1};
        return {rs->Text(QStringLiteral("MemGrade")), rs->Number(QStringLiteral("YHAgio"))};
    }

    // Returns the keys in the order the dictionary iterates, which is what the loading test is
    // about.
    static QStringList keysOf(const vb::OrderedDict<clsCalcParm> &dict)
    {
        QStringList keys;
        for (const auto &e : dict)
            keys << e.key;
        return keys;
    }
};

TEST_P(MemberGrades, GradesLoadFromHighestThresholdDown)
{
    addUsualGrades();
    // An entry already present must be gone after the load, which replaces the content and does
    // not add to it.
    gdicMemGrade.Add(QStringLiteral("stale"), {});
    mdlSystem::InitMemGrade();

    // A key is K followed by the ID. The thresholds 5000, 1000 and 0 put the grades in the order
    // 2, 3, 1, so a search from the top meets the highest grade first.
    EXPECT_EQ(keysOf(gdicMemGrade), (QStringList{QStringLiteral("K2"), QStringLiteral("K3"), QStringLiteral("K1")}));
    const clsCalcParm *gold = gdicMemGrade.Item(QStringLiteral("K2"));
    ASSERT_TRUE(gold);
    EXPECT_EQ(gold->Key, QStringLiteral("K2"));
    EXPECT_EQ(gold->name, QStringLiteral("金卡"));
    // For grades, Value holds the threshold and Code the rate as text.
    EXPECT_DOUBLE_EQ(gold->Value, 5000);
    EXPECT_EQ(gold->Code, QStringLiteral("0.9"));
    EXPECT_TRUE(home.log().isEmpty()) << home.log().toStdString();
}

TEST_P(MemberGrades, FigureMustExceedTheThreshold)
{
    addUsualGrades();
    struct Case
    {
        double figure;
        bool written;
        QString grade;
        double agio;
    };
    // The comparison is strict. 5000 does not exceed 5000 and falls to the grade above 1000; 1000
    // falls to the one above 0; 0 exceeds no threshold, so the call returns false and the member
    // keeps its old values.
    const Case cases[] = {
        {6000, true, QStringLiteral("金卡"), 0.9},     {5000, true, QStringLiteral("银卡"), 0.95},
        {1000.01, true, QStringLiteral("银卡"), 0.95}, {1000, true, QStringLiteral("普通"), 1},
        {0, false, QStringLiteral("旧"), 0.5},         {-20, false, QStringLiteral("旧"), 0.5},
    };
    int id = 0;
    for (const Case &c : cases) {
        // Each case gets a new member, so a grade written by one case cannot pass for the result
        // of the next.
        addMember(++id);
        EXPECT_EQ(mdlSystem::UpdateMemGrade(id, c.figure), c.written) << c.figure;
        const auto [grade, agio] = gradeOf(id);
        EXPECT_EQ(grade, c.grade) << c.figure;
        EXPECT_DOUBLE_EQ(agio, c.agio) << c.figure;
    }
}

TEST_P(MemberGrades, GradesStayAsFirstReadWhileEmptyTableIsReadAgain)
{
    addMember(1);
    // nothing to read: no grade, and the next update reads the table again
    EXPECT_FALSE(mdlSystem::UpdateMemGrade(1, 6000));
    // An empty result is not kept as loaded; otherwise the grades added next would never be found.
    EXPECT_EQ(gdicMemGrade.Count(), 0);
    addUsualGrades();
    EXPECT_TRUE(mdlSystem::UpdateMemGrade(1, 6000));
    EXPECT_EQ(gradeOf(1).first, QStringLiteral("金卡"));

    // once read, later edits of the table are not seen
    exec(QStringLiteral("UPDATE Mem_Grade SET Name = '钻石卡', Agio = 0.8 WHERE ID = 2"));
    addMember(2);
    EXPECT_TRUE(mdlSystem::UpdateMemGrade(2, 6000));
    // The table now says 0.8 under a new name, but the loaded entry still gives the old name and
    // 0.9.
    EXPECT_EQ(gradeOf(2), std::make_pair(QStringLiteral("金卡"), 0.9));
}

TEST_P(MemberGrades, NamesTravelAsValuesAndUnknownMemberChangesNothing)
{
    addGrade(1, QStringLiteral("O'Brien卡"), 100, 0.85);
    addMember(1);
    EXPECT_TRUE(mdlSystem::UpdateMemGrade(1, 101));
    EXPECT_EQ(gradeOf(1), std::make_pair(QStringLiteral("O'Brien卡"), 0.85));

    // True means that a grade was found for the figure, not that a row changed: member 99 does not
    // exist and none is created.
    EXPECT_TRUE(mdlSystem::UpdateMemGrade(99, 101));
    EXPECT_EQ(db().Scalar(QStringLiteral("SELECT COUNT(*) FROM Member")).toInt(), 1);
}

TEST_P(MemberGrades, DiscountTypesAreReplacedInFull)
{
    exec(QStringLiteral("INSERT INTO Mem_YHType (ID, Name, Agio, YHType, OrderNo) VALUES (7, '九折', 0.9, 1, 1)"));
    exec(QStringLiteral("INSERT INTO Mem_YHType (ID, Name, Agio, YHType, OrderNo) VALUES (8, '十次卡', 0.75, 3, 2)"));
    mdlSystem::InitYHType();
    ASSERT_EQ(gdicYHType.Count(), 2);
    const clsCalcParm *count = gdicYHType.Item(QStringLiteral("K8"));
    ASSERT_TRUE(count);
    EXPECT_EQ(count->Key, QStringLiteral("K8"));
    EXPECT_EQ(count->name, QStringLiteral("十次卡"));
    EXPECT_DOUBLE_EQ(count->Value, 0.75);
    // For discount types Code holds the YHType and Value the rate, unlike grades, where Code holds
    // the rate.
    EXPECT_EQ(count->Code, QStringLiteral("3"));

    // One row is removed and one changed, so a load that merely added missing keys would keep K7
    // and the rate 0.75.
    exec(QStringLiteral("DELETE FROM Mem_YHType WHERE ID = 7"));
    exec(QStringLiteral("UPDATE Mem_YHType SET Agio = 0.6 WHERE ID = 8"));
    mdlSystem::InitYHType();
    EXPECT_EQ(keysOf(gdicYHType), QStringList{QStringLiteral("K8")});
    EXPECT_DOUBLE_EQ(gdicYHType.Item(QStringLiteral("K8"))->Value, 0.6);
}

TEST_P(MemberGrades, LoadFailureIsLoggedAndLeavesDictionaryEmpty)
{
    struct Case
    {
        const char *table;
        // The loader is a plain function pointer, so both loaders run through the same checks.
        void (*init)();
        vb::OrderedDict<clsCalcParm> *dict;
        const char *proc;
    };
    const Case cases[] = {
        {"Mem_YHType", mdlSystem::InitYHType, &gdicYHType, "mdlSystemInitYHType()"},
        {"Mem_Grade", mdlSystem::InitMemGrade, &gdicMemGrade, "mdlSystemInitMemGrade()"},
    };
    for (const Case &c : cases) {
        // Without its table the query fails. The stale entry added next shows that the dictionary
        // is emptied even then.
        exec(QStringLiteral("DROP TABLE ") + QLatin1String(c.table));
        c.dict->Add(QStringLiteral("stale"), {});
        c.init();
        EXPECT_EQ(c.dict->Count(), 0) << c.table;
        EXPECT_TRUE(home.log().contains(QLatin1String(c.proc))) << c.table << ": " << home.log().toStdString();
    }
    addMember(1);
    // With no grade table to read, no grade can be found, and the member is left as it was.
    EXPECT_FALSE(mdlSystem::UpdateMemGrade(1, 6000));
    EXPECT_EQ(gradeOf(1).first, QStringLiteral("旧"));
}

INSTANTIATE_ENGINES(MemberGrades);

} // namespace
