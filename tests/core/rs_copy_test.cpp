// Copying the remaining rows of one row set into another: values as they are, values converted
// by the source field's class, and new IDs from a counter; with the progress display around it.
#include "core/field_kinds.h"
#include "core/progress.h"
#include "core/rs_copy.h"
#include "platform/db/dbtool.h"
#include "platform/db/dialect.h"
#include "testkit/testkit.h"

#include <QDateTime>

namespace {

// Records what the copy shows.
class RecordingDisplay : public Progress::Display
{
public:
    // The copy finds its display through the Progress registry, so an object of this class has to
    // exist before the copy is called. The destructor takes it out again, so no pointer to a stack
    // object outlives the test.
    RecordingDisplay() { Progress::Register(this); }
    ~RecordingDisplay() override { Progress::Unregister(this); }
    void SetProgressOn(const QString &text) override { texts << text; }
    // Each value is appended, not overwritten, so a test can check the whole sequence, such as 25
    // and then 50.
    void SetProgressValue(int value) override { values << value; }
    void SetProgressStep(int) override {}
    // Before the first value the list is empty, and last() must not be called on an empty list.
    int GetProgressValue() const override { return values.isEmpty() ? 0 : values.last(); }
    void SetProgressOff(const QString &) override { ++offs; }

    QStringList texts;
    QList<int> values;
    int offs = 0;
};

// A row set held in memory only, with the field types a test needs.
std::unique_ptr<Recordset> memoryRows(const QList<std::pair<QString, int>> &fields, const QList<QVector<QVariant>> &rows)
{
    QVector<Recordset::FieldInfo> info;
    for (const auto &[name, type] : fields)
        info.append(Recordset::FieldInfo{name, type, false});
    // The null first argument leaves the row set without a database, so a test can pair a field
    // type with a value no table would give, such as a Numeric field holding the text "1,250.5".
    return std::make_unique<Recordset>(nullptr, QString(), QString(), info, rows);
}

// Gives each test two tables to copy into, on each engine the suite is instantiated for. CopyDst
// needs its ID from the copied row and refuses a duplicate, which the failure tests use; CopyAuto
// numbers its own rows when the ID is left out. The expected lists name whole table contents, so
// both tables have to be empty when a test starts.
class RsCopy : public testkit::EngineTest
{
protected:
    QString templateKind() const override { return QStringLiteral("acct"); }
    void SetUp() override
    {
        EngineTest::SetUp();
        // A skip or fatal failure in the base SetUp only returns from that function, so without
        // this check the lines below would go on to use db().
        if (IsSkipped() || HasFatalFailure())
            return;
        ASSERT_TRUE(db().Execute(QStringLiteral(
            "CREATE TABLE CopyDst (ID INTEGER NOT NULL PRIMARY KEY, Name TEXT, Qty DOUBLE PRECISION, "
            "Made TIMESTAMP, Flag SMALLINT, Note TEXT)")))
            << db().LastError().toStdString();
        // AUTOID is not a column type the engines know; SchemaText turns it into the form for the
        // connected DBType. CopyDst uses only types that need no such step.
        ASSERT_TRUE(db().Execute(Dialect::SchemaText(db().DBType, QStringLiteral(
            "CREATE TABLE CopyAuto (ID AUTOID, Name TEXT)"))))
            << db().LastError().toStdString();
    }
    // EXPECT_TRUE does not end the function, so a failed open still returns null. Callers assert
    // the result or test it, as column() does in its loop condition.
    std::unique_ptr<Recordset> open(const QString &sql)
    {
        auto rs = db().OpenRecordset(sql);
        EXPECT_TRUE(rs) << db().LastError().toStdString();
        return rs;
    }
    // Reads the first field of every row as text. Null becomes "<null>" to keep it apart from an
    // empty text, a difference the conversion cases depend on.
    QStringList column(const QString &sql)
    {
        QStringList out;
        for (auto rs = open(sql); rs && !rs->IsEOF(); rs->MoveNext())
            out << (rs->Field(0).isNull() ? QStringLiteral("<null>") : rs->Text(rs->FieldName(0)));
        return out;
    }
};

TEST_P(RsCopy, CopiesEveryRemainingRowWithProgress)
{
    ASSERT_TRUE(db().Execute(QStringLiteral("INSERT INTO CopyDst (ID, Name) VALUES (1, 'a'), (2, 'b'), (3, 'c'), (4, 'd')")));
    auto src = open(QStringLiteral("SELECT ID, Name FROM CopyDst ORDER BY ID"));
    // The condition matches no row, so the row set opens empty but with the table's fields, ready
    // to take new rows.
    auto dst = open(QStringLiteral("SELECT * FROM CopyAuto WHERE 1 = -1"));
    ASSERT_TRUE(src && dst);
    src->Move(2); // on the third row

    RecordingDisplay display;
    // The copy starts at the current row and does not go back to the first, so only "c" and "d"
    // arrive. Leaving out "ID" lets CopyAuto number them 1 and 2 instead of taking 3 and 4.
    mdlSystem::CopyRsToRs(*src, *dst, QStringLiteral("ID"));

    EXPECT_EQ(display.texts, QStringList{QStringLiteral("开始复制数据")});
    // Two of four rows: 1 × 100 / 4 and 2 × 100 / 4, so the display ends below 100.
    EXPECT_EQ(display.values, (QList<int>{25, 50}));
    EXPECT_EQ(display.offs, 1);
    // The copy leaves the source at its end, so a caller that wants to read the rows again has to
    // move it back first.
    EXPECT_TRUE(src->IsEOF());
    EXPECT_EQ(column(QStringLiteral("SELECT Name FROM CopyAuto ORDER BY ID")), (QStringList{"c", "d"}));
    // The left-out ID was given by the destination.
    EXPECT_EQ(column(QStringLiteral("SELECT ID FROM CopyAuto ORDER BY ID")), (QStringList{"1", "2"}));
}

TEST_P(RsCopy, EmptySourceShowsAndRemovesTheDisplayOnly)
{
    auto src = open(QStringLiteral("SELECT * FROM CopyDst"));
    auto dst = open(QStringLiteral("SELECT * FROM CopyAuto WHERE 1 = -1"));
    ASSERT_TRUE(src && dst);
    RecordingDisplay display;
    mdlSystem::CopyRsToRs(*src, *dst);
    EXPECT_EQ(display.texts.size(), 1);
    // Values are shown per copied row, so there are none here, but the text and the removal of the
    // display are still expected once each.
    EXPECT_TRUE(display.values.isEmpty());
    EXPECT_EQ(display.offs, 1);
    EXPECT_TRUE(column(QStringLiteral("SELECT ID FROM CopyAuto")).isEmpty());
}

TEST_P(RsCopy, LeftOutFieldByName)
{
    struct Case {
        QString skip;
        QStringList ids, names; // the destination's rows afterwards
    };
    const Case cases[] = {
        {QStringLiteral("ID"), {"1", "2"}, {"x", "y"}},           // the destination numbers the rows
        {QString(), {"10", "20"}, {"x", "y"}},                    // every field of the same name is copied
        {QStringLiteral("id"), {"1", "2"}, {"x", "y"}},           // names compare without case
        {QStringLiteral("Name"), {"10", "20"}, {"<null>", "<null>"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.skip.toStdString());
        // DELETE removes the rows but not the ID counter. Without the reset below, the third case
        // would number on from the earlier cases instead of giving 1 and 2.
        ASSERT_TRUE(db().Execute(QStringLiteral("DELETE FROM CopyAuto")));
        // The destination numbers from 1 again.
        ASSERT_TRUE(db().Execute(db().DBType == DbTool::PostgreSQL
                                     ? QStringLiteral("ALTER TABLE CopyAuto ALTER COLUMN ID RESTART WITH 1")
                                     : QStringLiteral("DELETE FROM sqlite_sequence WHERE name = 'CopyAuto'")));
        // The source IDs 10 and 20 differ from the first numbers the table gives out, so the
        // result tells a copied ID from an assigned one.
        auto src = memoryRows({{"ID", AdoType::Integer}, {"Name", AdoType::VarWChar}},
                              {{10, QStringLiteral("x")}, {20, QStringLiteral("y")}});
        auto dst = open(QStringLiteral("SELECT * FROM CopyAuto WHERE 1 = -1"));
        ASSERT_TRUE(dst);
        mdlSystem::CopyRsToRs(*src, *dst, c.skip);
        EXPECT_EQ(column(QStringLiteral("SELECT ID FROM CopyAuto ORDER BY ID")), c.ids);
        EXPECT_EQ(column(QStringLiteral("SELECT Name FROM CopyAuto ORDER BY ID")), c.names);
    }
}

TEST_P(RsCopy, MissingFieldsAndFailedRowsAreSkipped)
{
    ASSERT_TRUE(db().Execute(QStringLiteral("INSERT INTO CopyDst (ID, Name) VALUES (2, 'taken')")));
    // "Extra" is not in the destination; "Qty" holds a text the number column refuses; row 2's
    // key is taken.
    auto src = memoryRows({{"ID", AdoType::Integer}, {"Extra", AdoType::VarWChar}, {"Qty", AdoType::VarWChar},
                           {"Name", AdoType::VarWChar}},
                          {{1, QStringLiteral("e"), QStringLiteral("lots"), QStringLiteral("one")},
                           {2, QStringLiteral("e"), QStringLiteral("5"), QStringLiteral("two")},
                           {3, QStringLiteral("e"), QStringLiteral("7"), QStringLiteral("three")}});
    auto dst = open(QStringLiteral("SELECT * FROM CopyDst WHERE 1 = -1"));
    ASSERT_TRUE(dst);
    // Row 1 loses only the refused Qty and is still written. Row 2 fails as a whole on key 2, and
    // the copy goes on to row 3 without raising an error.
    mdlSystem::CopyRsToRs(*src, *dst);
    EXPECT_EQ(column(QStringLiteral("SELECT Name FROM CopyDst ORDER BY ID")), (QStringList{"one", "taken", "three"}));
    // The first null is the refused "lots", the second belongs to the row "taken", which was
    // inserted without a Qty, and 7 comes from the text "7".
    EXPECT_EQ(column(QStringLiteral("SELECT Qty FROM CopyDst ORDER BY ID")), (QStringList{"<null>", "<null>", "7"}));
}

TEST_P(RsCopy, DocCopyConvertsByTheSourceFieldClass)
{
    struct Case {
        const char *what;
        // This type picks the conversion; the type of the destination column is a separate matter,
        // so 2.5 from a Double field ends as 2 in the SMALLINT column.
        int sourceType;
        QVariant value;
        QString column;   // of CopyDst
        QString expected; // as read back; "<null>" for Null
    };
    // The classes treat missing or unreadable input differently: a number or date becomes Null, a
    // truth value becomes 0, and a null text becomes an empty text. A number is read from the
    // start of a text as far as it goes, so "1,250.5" stops at the comma and gives 1.
    const Case cases[] = {
        {"empty number", AdoType::Double, QVariant(), "Qty", "<null>"},
        {"leading number of a text", AdoType::Numeric, QStringLiteral("1,250.5"), "Qty", "1"},
        {"number from a number", AdoType::Integer, 42, "Qty", "42"},
        {"number into a whole-number column", AdoType::Double, 2.5, "Flag", "2"},
        {"date from a text", AdoType::DateTime, QStringLiteral("2024-3-5"), "Made", "2024-03-05"},
        {"date and time", AdoType::Date, QDateTime(QDate(2024, 3, 5), QTime(8, 30)), "Made", "2024-03-05 08:30:00"},
        {"text that is no date", AdoType::DateTime, QStringLiteral("soon"), "Made", "<null>"},
        {"empty truth value", AdoType::Boolean, QStringLiteral(""), "Flag", "0"},
        {"true text", AdoType::Boolean, QStringLiteral("True"), "Flag", "1"},
        {"unreadable truth value", AdoType::Boolean, QStringLiteral("maybe"), "Flag", "0"},
        {"number as text", AdoType::VarWChar, 12.5, "Note", "12.5"},
        {"null text", AdoType::LongVarWChar, QVariant(), "Note", ""},
    };
    int id = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // The table is not emptied between cases, so each one writes its row under its own ID and
        // reads it back by that ID.
        ++id;
        auto src = memoryRows({{"ID", AdoType::Integer}, {c.column, c.sourceType}}, {{id, c.value}});
        auto dst = open(QStringLiteral("SELECT * FROM CopyDst WHERE 1 = -1"));
        ASSERT_TRUE(dst);
        mdlSystem::CopyRsToDoc(*src, *dst);
        EXPECT_EQ(column(QStringLiteral("SELECT %1 FROM CopyDst WHERE ID = %2").arg(c.column).arg(id)),
                  QStringList{c.expected});
    }
}

TEST_P(RsCopy, GridDocCopyNumbersRowsFromTheCounter)
{
    ASSERT_TRUE(db().Execute(QStringLiteral("INSERT INTO CopyDst (ID, Name) VALUES (1, 'kept')")));
    // The source IDs 1, 7 and 1 would clash with the kept row and with each other, so the expected
    // rows can only come about if the counter replaces them.
    auto src = memoryRows({{"ID", AdoType::Integer}, {"Name", AdoType::VarWChar}},
                          {{1, QStringLiteral("a")}, {7, QStringLiteral("b")}, {1, QStringLiteral("c")}});
    auto dst = open(QStringLiteral("SELECT * FROM CopyDst WHERE 1 = -1"));
    ASSERT_TRUE(dst);
    // The counter is passed by reference. The first row takes the value it has on entry and each
    // row moves it on by one: 100, 101 and 102 are used, and 103 is left for the next caller.
    int counter = 100;
    mdlSystem::CopyRsToGridDoc(*src, *dst, counter);
    EXPECT_EQ(counter, 103);
    EXPECT_EQ(column(QStringLiteral("SELECT ID FROM CopyDst ORDER BY ID")), (QStringList{"1", "100", "101", "102"}));
    EXPECT_EQ(column(QStringLiteral("SELECT Name FROM CopyDst ORDER BY ID")), (QStringList{"kept", "a", "b", "c"}));
}

TEST_P(RsCopy, GridDocCounterAdvancesForRowsThatFail)
{
    ASSERT_TRUE(db().Execute(QStringLiteral("INSERT INTO CopyDst (ID, Name) VALUES (101, 'taken')")));
    auto src = memoryRows({{"Name", AdoType::VarWChar}},
                          {{QStringLiteral("a")}, {QStringLiteral("b")}, {QStringLiteral("c")}});
    auto dst = open(QStringLiteral("SELECT * FROM CopyDst WHERE 1 = -1"));
    ASSERT_TRUE(dst);
    int counter = 100;
    // Row "b" draws 101, which is taken, and is lost. The counter moves on all the same, so "c"
    // gets 102; if it stood still, "c" would run into 101 as well. The source has no ID field, so
    // the counter alone supplies the key.
    mdlSystem::CopyRsToGridDoc(*src, *dst, counter);
    EXPECT_EQ(counter, 103);
    EXPECT_EQ(column(QStringLiteral("SELECT Name FROM CopyDst ORDER BY ID")), (QStringList{"a", "taken", "c"}));
}

// TEST_P bodies run only through an instantiation, so without this line none of the tests above
// would run.
INSTANTIATE_ENGINES(RsCopy);

TEST(FieldKinds, ClassOfEveryTypeNumber)
{
    struct Case {
        int type;
        int kind;
    };
    // Many of the numbers sit at the edge of a class: 14 and 16 give 1 but 15 between them gives
    // 0, 21 gives 1 and 22 gives 0, and 135 gives 2 and 136 gives 0.
    const Case cases[] = {{2, 1}, {6, 1}, {14, 1}, {16, 1}, {21, 1}, {131, 1}, {7, 2}, {133, 2}, {135, 2},
                          {11, 3}, {1, 0}, {8, 0}, {15, 0}, {22, 0}, {130, 0}, {136, 0}, {200, 0}, {205, 0}};
    for (const Case &c : cases)
        EXPECT_EQ(mdlDoc::GetOrderKind(c.type), c.kind) << c.type;
}

TEST(FieldKinds, TruthValueOfText)
{
    struct Case {
        const char *text;
        bool value;
    };
    // Apart from "True" in any case, the whole text has to be a number, and any number but 0 is
    // true. Spaces around it do not matter, but "1a" is false, although a number field would read
    // its leading 1. Text that cannot be read is false, not an error.
    const Case cases[] = {{"", false}, {"True", true}, {"tRUE", true}, {"False", false}, {"1", true},
                          {"-1", true}, {"0", false}, {" 2 ", true}, {"yes", false}, {"1a", false}};
    for (const Case &c : cases)
        EXPECT_EQ(mdlDoc::StrToBool(QString::fromUtf8(c.text)), c.value) << c.text;
}

} // namespace
