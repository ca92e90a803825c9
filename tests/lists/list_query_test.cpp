// The list statements with group lists, ID lists and scopes bound: a list that holds SQL text
// cannot change the statement, and each still filters.
#include "lists/list_query.h"
#include "shell/list_state.h"
#include "testkit/testkit.h"

namespace {

class ListQuery : public testkit::EngineTest
{
protected:
    QString templateKind() const override { return QStringLiteral("acct"); }
    void SetUp() override
    {
        EngineTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        for (const auto &[id, group] : {std::pair{1, 3}, {2, 5}, {3, 7}, {4, 0}})
            ASSERT_TRUE(db().Execute(QStringLiteral("INSERT INTO Pub_Customer (ID, GroupID, Code, Name) VALUES (?, ?, ?, ?)"),
                                     {id, group, QStringLiteral("C%1").arg(id), QStringLiteral("客户%1").arg(id)}))
                << db().LastError().toStdString();
    }
    QStringList codes(const mdlList::ListStatement &st)
    {
        QStringList out;
        const auto rs = db().OpenRecordset(st.Sql, st.Values);
        EXPECT_TRUE(rs) << st.Sql.toStdString() << " " << db().LastError().toStdString();
        for (; rs && !rs->IsEOF(); rs->MoveNext())
            out << rs->Text(QStringLiteral("Code"));
        out.sort();
        return out;
    }
};

TEST_P(ListQuery, GroupListsScopesAndIdListsAreBound)
{
    SqlCondition scope;
    scope.Add(QStringLiteral("GroupID IN (?,?,?)"), {qint64(3), qint64(5), qint64(0)});
    struct Case
    {
        const char *nodes;    // the selected group and its sub-groups
        bool scoped;          // with the scope of groups 3, 5 and 0
        const char *ids;      // a chosen ID list (replaces the group filter); null for none
        QStringList found;
    };
    const Case cases[] = {
        {"", false, nullptr, {"C1", "C2", "C3", "C4"}},
        {"3,7", false, nullptr, {"C1", "C3"}},
        {" 7 ", false, nullptr, {"C3"}},
        {"3) OR (1=1", false, nullptr, {"C1", "C2", "C3", "C4"}}, // no whole number: no group filter
        {"7,3') OR ('1'='1", false, nullptr, {"C3"}},            // the whole number stays, the rest goes
        {"7,99999999999999999999", false, nullptr, {"C3"}},      // out of range: left out
        {"3,7", true, nullptr, {"C1"}},
        {"", true, nullptr, {"C1", "C2", "C4"}},
        {"", false, "2,4", {"C2", "C4"}},
        {"", false, "2) OR (1=1", {}},                            // no whole number: no rows
        {"", true, "1,3", {"C1"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.nodes) + (c.scoped ? " scoped " : " ") + (c.ids ? c.ids : "-"));
        ListState s;
        s.mstrTableName = QStringLiteral("Pub_Customer");
        s.mstrNodeIndexs = QString::fromUtf8(c.nodes);
        const SqlCondition condition = c.ids ? mdlList::IdInSql(QString::fromUtf8(c.ids)) : SqlCondition();
        const mdlList::ListStatement st = mdlList::LoadSql(s, condition, c.scoped ? scope : SqlCondition(), 0);
        EXPECT_FALSE(st.Sql.contains(QLatin1Char('\''))) << st.Sql.toStdString();
        EXPECT_EQ(codes(st), c.found);
    }
}

INSTANTIATE_ENGINES(ListQuery);

} // namespace
