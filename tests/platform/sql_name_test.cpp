// The one rule for table and column names in SQL text, against made-up names and against every name
// the seeded definitions hold.
#include "platform/db/sql_name.h"
#include "platform/db/sql_types.h"
#include "platform/sys/vb_error.h"
#include "testkit/testkit.h"

namespace {

TEST(SqlName, AcceptsPlainAsciiNamesAndRefusesEverythingElse)
{
    struct Case {
        QString name;
        bool ok;
    };
    // The length limit lies between 63 and 64 characters. A digit may follow but not lead, so
    // Pub_CJB2 passes and 1abc does not. Letters outside ASCII are refused even where they look
    // like Latin ones.
    const Case cases[] = {
        {QStringLiteral("JXC_IOCKCJB"), true},
        {QStringLiteral("_tmp1"), true},
        {QStringLiteral("a"), true},
        {QStringLiteral("Pub_CJB2"), true},
        {QString(63, QLatin1Char('a')), true},
        {QString(64, QLatin1Char('a')), false},
        {QString(), false},
        {QStringLiteral("1abc"), false},
        {QStringLiteral("a;drop table Pub_CJB"), false},
        {QStringLiteral("a;drop"), false},
        {QStringLiteral("a b"), false},
        {QStringLiteral("\"x\""), false},
        {QStringLiteral("[x]"), false},
        {QStringLiteral("a--"), false},
        {QStringLiteral("a'b"), false},
        {QStringLiteral("public.Pub_CJB"), false},
        {QStringLiteral("a\n"), false},
        {QStringLiteral("名称"), false},
        {QStringLiteral("ｘ"), false}, // a full-width letter
        {QStringLiteral("a\u0000b"), false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name.toStdString());
        EXPECT_EQ(SqlName::IsValid(c.name), c.ok);
        // IsValid, IsIdentifier and From have to give the same answer for each name, so a change
        // to the rule in one of them alone fails here.
        EXPECT_EQ(SqlTypes::IsIdentifier(c.name), c.ok);
        EXPECT_EQ(SqlName::From(c.name).has_value(), c.ok);
        if (c.ok) {
            // An accepted name comes back unchanged, with no quoting and no change of case.
            EXPECT_EQ(SqlName::Checked(c.name).Text(), c.name);
        } else {
            try {
                // Has to throw for a refused name; reaching the next line is the failure.
                SqlName::Checked(c.name, QStringLiteral("无效的表名："));
                ADD_FAILURE() << "accepted";
            } catch (const VbError &e) {
                EXPECT_EQ(e.Number, 5);
                // The message is the caller's prefix followed by the refused name, so for the
                // empty name it is the prefix alone.
                EXPECT_EQ(e.Text, QStringLiteral("无效的表名：") + c.name);
            }
        }
    }
}

TEST(SqlName, NamesFillTheMarkersOfAStatementInOrder)
{
    const SqlName table = SqlName::Checked(QStringLiteral("Pub_CJB"));
    const SqlName column = SqlName::Checked(QStringLiteral("Code"));
    // Only the numbered markers are replaced; the question mark stays for the value bound later.
    EXPECT_EQ(SqlName::Fill(QStringLiteral("SELECT * FROM %1 WHERE ID = ?"), {table}),
              QStringLiteral("SELECT * FROM Pub_CJB WHERE ID = ?"));
    // A marker used twice takes its name each time; the values stay bound parameters.
    EXPECT_EQ(SqlName::Fill(QStringLiteral("UPDATE %1 SET %2 = ? WHERE %2 <> ?"), {table, column}),
              QStringLiteral("UPDATE Pub_CJB SET Code = ? WHERE Code <> ?"));
    // The number in the marker picks the name, not its place in the text: %2 stands first here and
    // still takes the second name, Code.
    EXPECT_EQ(SqlName::Fill(QStringLiteral("SELECT %2 FROM %1"), {table, column}),
              QStringLiteral("SELECT Code FROM Pub_CJB"));
    // A list fills one piece per name; no name, no text.
    const QList<SqlName> columns{column, SqlName::Checked(QStringLiteral("Name"))};
    // The separator goes between the pieces only, so two names give one comma and none at the end.
    EXPECT_EQ(SqlName::FillEach(QStringLiteral("%1 = ?"), columns, QStringLiteral(", ")), QStringLiteral("Code = ?, Name = ?"));
    EXPECT_EQ(SqlName::FillEach(QStringLiteral("%1"), {}, QStringLiteral(", ")), QString());
}

// Every table and column name the seeded definitions hand to SQL text passes.
TEST(SqlName, EverySeededDefinitionNamePasses)
{
    // One column whose rows hold names: kind is the seeded database it lives in, table and column
    // say where to read.
    struct Source {
        const char *kind;
        const char *table;
        const char *column;
    };
    // The Field columns of OrderField and DBTblField hold the shown text ("@" and the caption),
    // not a name, so they are not among these.
    const Source sources[] = {
        {"sys", "GridList", "TblName"},       {"sys", "GridDisp", "Key"},
        {"sys", "DBTblList", "tblName"},     {"sys", "DBTblList", "TableGroup"},
        {"sys", "DBTblList", "TGField"},      {"sys", "DBTblList", "DateField"},   {"sys", "AnlyList", "TblName"},
        {"sys", "SoftParm", "TableName"},     {"sys", "SoftParm", "TableGroup"},   {"sys", "TabPropInfo", "TableName"},
        {"sys", "SysTblRelD", "TableName"},   {"sys", "SysInitInfo", "TableName"}, {"acct", "Pub_TypeList", "tblName"},
    };
    // Counts the names checked, row by row, so a name that stands in several rows counts each
    // time.
    int names = 0;
    for (const char *kind : {"sys", "acct"}) {
        // One scratch database is made for each kind and serves all the sources of that kind; it
        // goes away at the end of the round.
        testkit::ScratchDb scratch(testkit::SQLite, QLatin1String(kind));
        ASSERT_TRUE(scratch.ok()) << scratch.error().toStdString();
        for (const Source &s : sources) {
            // qstrcmp gives 0 for equal texts, so this skips the sources that belong to the other
            // database.
            if (qstrcmp(s.kind, kind) != 0)
                continue;
            SCOPED_TRACE(std::string(s.table) + "." + s.column);
            const auto rs = scratch.db().OpenRecordset(QStringLiteral("SELECT %1 FROM %2").arg(
                QLatin1String(s.column), QLatin1String(s.table)));
            ASSERT_TRUE(rs) << scratch.db().LastError().toStdString();
            for (rs->MoveFirst(); !rs->IsEOF(); rs->MoveNext()) {
                // Blanks around a stored name are cut before the check, since IsValid refuses a
                // blank; a cell that is empty after that names nothing and is passed over.
                const QString name = rs->Text(QLatin1String(s.column)).trimmed();
                if (name.isEmpty())
                    continue;
                ++names;
                EXPECT_TRUE(SqlName::IsValid(name)) << name.toStdString();
            }
        }
    }
    // Without this floor the test would also pass on empty tables, where the loop above checks
    // nothing.
    EXPECT_GT(names, 1000);
}

} // namespace
