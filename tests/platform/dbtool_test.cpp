#include "platform/db/dialect.h"
#include "platform/db/recordset.h"
#include "platform/db/sql_types.h"
#include "platform/db/unprepared.h"
#include "testkit/testkit.h"

#include <limits>
#include <QDateTime>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QThread>
#include <sqlite3.h>

#include <algorithm>
#include <functional>
#include <utility>
#include <vector>

namespace {

// A row to add: what it shows, then its values by column, the ID first.
struct AddedRow
{
    const char *what;
    QList<QPair<QString, QVariant>> values;
};

class DbToolTest : public testkit::EngineTest
{
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        ASSERT_TRUE(db().Execute(QStringLiteral(
            "CREATE TABLE T1 (ID INTEGER NOT NULL PRIMARY KEY, Code CITEXT COLLATE zhci, Name CITEXT COLLATE zhci, "
            "Qty DOUBLE PRECISION DEFAULT 0, BillDate TIMESTAMP, Flag BOOLEAN, Pic BYTEA, Remark TEXT)")))
            << db().LastError().toStdString();
        ASSERT_TRUE(db().Execute(QStringLiteral("CREATE TABLE T2 (Name VARCHAR(50) NOT NULL PRIMARY KEY, Cont TEXT)")));
    }
    // Adds each case as a row of `table` (an ID first) through one row set and compares every
    // field it holds with the row read back: nullness, type and value. Returns the row set's count.
    template <std::size_t N>
    int addRowsAndCompare(const QString &table, const AddedRow (&cases)[N])
    {
        auto rs = db().OpenRecordset(QStringLiteral("SELECT * FROM %1 WHERE 1 = 0").arg(table));
        EXPECT_TRUE(rs);
        if (!rs)
            return 0;
        for (const AddedRow &c : cases) {
            SCOPED_TRACE(c.what);
            rs->AddNew();
            for (const auto &[name, value] : c.values)
                EXPECT_TRUE(rs->SetValue(name, value)) << name.toStdString();
            if (!rs->Update()) {
                ADD_FAILURE() << db().LastError().toStdString();
                return rs->RecordCount();
            }
            const auto stored =
                db().OpenRecordset(QStringLiteral("SELECT * FROM %1 WHERE ID = ?").arg(table), {c.values.first().second});
            EXPECT_TRUE(stored && stored->RecordCount() == 1);
            if (!stored || stored->RecordCount() != 1)
                continue;
            for (int i = 0; i < rs->FieldCount(); ++i) {
                const QVariant mine = rs->Value(rs->FieldName(i));
                const QVariant read = stored->Value(rs->FieldName(i));
                SCOPED_TRACE(rs->FieldName(i).toStdString());
                EXPECT_EQ(mine.isNull(), read.isNull()) << mine.toString().toStdString() << " / " << read.toString().toStdString();
                EXPECT_EQ(mine.typeId(), read.typeId()) << mine.typeName() << " / " << read.typeName();
                if (!read.isNull()) {
                    EXPECT_EQ(mine, read) << mine.toString().toStdString() << " / " << read.toString().toStdString();
                }
            }
        }
        return rs->RecordCount();
    }
    void insertRows(int n)
    {
        for (int i = 1; i <= n; ++i)
            ASSERT_TRUE(db().Execute(QStringLiteral("INSERT INTO T1 (ID, Code, Name) VALUES (?, ?, ?)"),
                                     {i, QStringLiteral("C%1").arg(i), QStringLiteral("N%1").arg(i)}));
    }
};

TEST_P(DbToolTest, CountIsExactAtOpen)
{
    insertRows(7);
    auto rs = db().OpenRecordset(QStringLiteral("SELECT * FROM T1 WHERE ID > ?"), {2});
    ASSERT_TRUE(rs);
    EXPECT_EQ(rs->RecordCount(), 5);
    EXPECT_FALSE(rs->IsEOF());
    EXPECT_EQ(rs->Field(QStringLiteral("code")).toString(), QStringLiteral("C3"));
}

TEST_P(DbToolTest, EmptySetFromFalseConditionAcceptsAddNew)
{
    auto rs = db().OpenRecordset(QStringLiteral("Select * From T1 Where 1=-1"));
    ASSERT_TRUE(rs);
    EXPECT_EQ(rs->RecordCount(), 0);
    EXPECT_TRUE(rs->IsEOF());
    EXPECT_TRUE(rs->IsBOF());
    ASSERT_GE(rs->FieldCount(), 8); // the columns are there without rows
    rs->AddNew();
    rs->SetValue(QStringLiteral("ID"), 10);
    rs->SetValue(QStringLiteral("Name"), QStringLiteral("新行"));
    ASSERT_TRUE(rs->Update()) << db().LastError().toStdString();
    EXPECT_EQ(rs->RecordCount(), 1);
    // The default of Qty comes back from the database.
    EXPECT_EQ(rs->Number(QStringLiteral("Qty")), 0.0);
    EXPECT_FALSE(rs->Value(QStringLiteral("Qty")).isNull());
    EXPECT_EQ(db().Scalar(QStringLiteral("SELECT Name FROM T1 WHERE ID = 10")).toString(), QStringLiteral("新行"));
}

TEST_P(DbToolTest, UpdateAndDeleteByKey)
{
    insertRows(3);
    auto rs = db().OpenRecordset(QStringLiteral("SELECT * FROM T1 ORDER BY ID"));
    ASSERT_TRUE(rs);
    rs->MoveNext();
    ASSERT_TRUE(rs->SetValue(QStringLiteral("Qty"), 2.5));
    ASSERT_TRUE(rs->Update()) << db().LastError().toStdString();
    rs->MoveNext();
    ASSERT_TRUE(rs->Delete());
    EXPECT_EQ(rs->RecordCount(), 2);
    EXPECT_DOUBLE_EQ(db().Scalar(QStringLiteral("SELECT Qty FROM T1 WHERE ID = 2")).toDouble(), 2.5);
    EXPECT_EQ(db().Scalar(QStringLiteral("SELECT count(*) FROM T1")).toInt(), 2);
    EXPECT_EQ(db().Scalar(QStringLiteral("SELECT count(*) FROM T1 WHERE ID = 3")).toInt(), 0);
    // Moving on writes a pending edit.
    rs->MoveFirst();
    rs->SetValue(QStringLiteral("Remark"), QStringLiteral("moved"));
    rs->MoveNext();
    EXPECT_EQ(db().Scalar(QStringLiteral("SELECT Remark FROM T1 WHERE ID = 1")).toString(), QStringLiteral("moved"));
}

TEST_P(DbToolTest, TableKeyedByText)
{
    ASSERT_TRUE(db().Execute(QStringLiteral("INSERT INTO T2 (Name, Cont) VALUES ('frmMain', 'a'), ('frmGoods', 'b')")));
    auto rs = db().OpenRecordset(QStringLiteral("SELECT Name, Cont FROM T2 WHERE Name = ?"), {QStringLiteral("frmGoods")});
    ASSERT_TRUE(rs);
    EXPECT_EQ(rs->KeyColumn().toLower(), QStringLiteral("name"));
    rs->SetValue(QStringLiteral("Cont"), QStringLiteral("c"));
    ASSERT_TRUE(rs->Update()) << db().LastError().toStdString();
    EXPECT_EQ(db().Scalar(QStringLiteral("SELECT Cont FROM T2 WHERE Name = 'frmGoods'")).toString(), QStringLiteral("c"));
    EXPECT_EQ(db().Scalar(QStringLiteral("SELECT Cont FROM T2 WHERE Name = 'frmMain'")).toString(), QStringLiteral("a"));
    ASSERT_TRUE(rs->Delete());
    EXPECT_EQ(db().Scalar(QStringLiteral("SELECT count(*) FROM T2")).toInt(), 1);
}

TEST_P(DbToolTest, FailingStatementGivesNoRecordsetAndSetsLastError)
{
    EXPECT_FALSE(db().OpenRecordset(QStringLiteral("SELECT * FROM NoSuchTable")));
    EXPECT_FALSE(db().LastError().isEmpty());
    EXPECT_FALSE(db().Execute(QStringLiteral("UPDATE NoSuchTable SET X = 1")));
    EXPECT_FALSE(db().LastError().isEmpty());
    EXPECT_TRUE(db().Execute(QStringLiteral("DELETE FROM T1")));
    EXPECT_TRUE(db().LastError().isEmpty());
}

TEST_P(DbToolTest, QuotesRoundTripAsBoundValues)
{
    const QStringList names = {QStringLiteral("O'Brien"), QStringLiteral("张'三"), QStringLiteral("a\\b ? %")};
    int id = 1;
    for (const QString &n : names)
        ASSERT_TRUE(db().Execute(QStringLiteral("INSERT INTO T1 (ID, Name) VALUES (?, ?)"), {id++, n}));
    for (const QString &n : names) {
        auto rs = db().OpenRecordset(QStringLiteral("SELECT Name FROM T1 WHERE Name = ?"), {n});
        ASSERT_TRUE(rs);
        ASSERT_EQ(rs->RecordCount(), 1) << n.toStdString();
        EXPECT_EQ(rs->Text(QStringLiteral("Name")), n);
    }
    // The quoting helper gives the same text a place in SQL.
    EXPECT_EQ(db().Scalar(QStringLiteral("SELECT ID FROM T1 WHERE Name = ") + Dialect::Quote(names[1])).toInt(), 2);
    // A LIKE pattern built from user text matches it literally.
    EXPECT_EQ(db().Scalar(QStringLiteral("SELECT count(*) FROM T1 WHERE ") + Dialect::LikeClause(QStringLiteral("Name")),
                          {QStringLiteral("%") + Dialect::LikeEscape(QStringLiteral("? %")) })
                  .toInt(),
              1);
}

TEST_P(DbToolTest, QuotedTextStaysTextWhenTheServerDefaultsToEscapes)
{
    if (db().DBType == DbTool::PostgreSQL) {
        // A database whose default reads backslashes as escapes: each connection must undo it.
        ASSERT_TRUE(db().Execute(QStringLiteral("ALTER DATABASE ") + db().DatabaseName
                                 + QStringLiteral(" SET standard_conforming_strings = off")));
        ASSERT_TRUE(db().Open()) << db().LastError().toStdString();
        EXPECT_EQ(db().Scalar(QStringLiteral("SHOW standard_conforming_strings")).toString(), QStringLiteral("on"));
    }
    const QString sly = QStringLiteral("x\\' OR 1=1 --");
    insertRows(3);
    ASSERT_TRUE(db().Execute(QStringLiteral("INSERT INTO T1 (ID, Name) VALUES (9, ?)"), {sly}));
    // A bound text is stored as it is, backslash and all.
    EXPECT_EQ(db().Scalar(QStringLiteral("SELECT Name FROM T1 WHERE ID = 9")).toString(), sly);
    EXPECT_EQ(db().Scalar(QStringLiteral("SELECT count(*) FROM T1 WHERE Name = ") + Dialect::Quote(sly)).toInt(), 1)
        << db().LastError().toStdString();
    EXPECT_EQ(db().Scalar(QStringLiteral("SELECT ID FROM T1 WHERE Name = ") + Dialect::Quote(sly)).toInt(), 9);
}

TEST_P(DbToolTest, PagingOverSevenRows)
{
    insertRows(7);
    auto rs = db().OpenRecordset(QStringLiteral("SELECT * FROM T1 ORDER BY ID"));
    ASSERT_TRUE(rs);
    rs->SetPageSize(3);
    EXPECT_EQ(rs->PageCount(), 3);
    QList<int> sizes;
    for (int page = 1; page <= rs->PageCount(); ++page) {
        ASSERT_TRUE(rs->SetAbsolutePage(page));
        int n = 0;
        while (!rs->IsEOF() && rs->AbsolutePage() == page) {
            ++n;
            rs->MoveNext();
        }
        sizes << n;
    }
    EXPECT_EQ(sizes, (QList<int>{3, 3, 1}));
    EXPECT_FALSE(rs->SetAbsolutePage(4));
}

TEST_P(DbToolTest, MissingColumnIsEmptyWhenReadTolerantly)
{
    insertRows(1);
    auto rs = db().OpenRecordset(QStringLiteral("SELECT * FROM T1"));
    ASSERT_TRUE(rs);
    EXPECT_TRUE(rs->Value(QStringLiteral("NoSuchColumn")).isNull());
    EXPECT_EQ(rs->Text(QStringLiteral("NoSuchColumn")), QString());
    EXPECT_FALSE(rs->SetValue(QStringLiteral("NoSuchColumn"), 1));
    try {
        rs->Field(QStringLiteral("NoSuchColumn"));
        FAIL() << "a strict read of a missing column must throw";
    } catch (const DbError &e) {
        EXPECT_EQ(e.Number, 3265);
    }
    rs->MoveNext();
    EXPECT_THROW(rs->Field(QStringLiteral("ID")), DbError); // no current row
}

TEST_P(DbToolTest, FieldTypesAndValues)
{
    const QDateTime when(QDate(2026, 12, 13), QTime(8, 30, 0));
    const QByteArray bytes("\x00\x01\xff png", 8);
    ASSERT_TRUE(db().Execute(QStringLiteral("INSERT INTO T1 (ID, Code, Qty, BillDate, Flag, Pic) VALUES (?, ?, ?, ?, ?, ?)"),
                             {1, QStringLiteral("A"), 1.25, when, true, bytes}))
        << db().LastError().toStdString();
    auto rs = db().OpenRecordset(QStringLiteral("SELECT ID, Code, Qty, BillDate, Flag, Pic, Qty * 2 AS Twice FROM T1"));
    ASSERT_TRUE(rs);
    const struct { const char *name; bool (*check)(int); } cases[] = {
        {"ID", [](int t) { return AdoType::IsNumeric(t); }},
        {"Code", [](int t) { return t == AdoType::VarWChar; }},
        {"Qty", [](int t) { return t == AdoType::Double; }},
        {"BillDate", [](int t) { return AdoType::IsDate(t); }},
        {"Flag", [](int t) { return t == AdoType::Boolean; }},
        {"Pic", [](int t) { return t == AdoType::LongVarBinary; }},
        {"Twice", [](int t) { return AdoType::IsNumeric(t); }},
    };
    for (const auto &c : cases) {
        const int i = rs->FieldIndex(QString::fromLatin1(c.name));
        ASSERT_GE(i, 0) << c.name;
        EXPECT_TRUE(c.check(rs->FieldType(i))) << c.name << " has type " << rs->FieldType(i);
    }
    EXPECT_EQ(rs->Value(QStringLiteral("BillDate")).toDateTime(), when);
    EXPECT_TRUE(rs->Value(QStringLiteral("Flag")).toBool());
    EXPECT_EQ(rs->Value(QStringLiteral("Pic")).toByteArray(), bytes);
    EXPECT_DOUBLE_EQ(rs->Number(QStringLiteral("Twice")), 2.5);

    // A text that is not a number cannot go into a number column.
    rs->SetValue(QStringLiteral("Qty"), QStringLiteral("12abc"));
    EXPECT_FALSE(rs->Update());
    rs->CancelUpdate();
    // Binary data is appended in chunks.
    rs->SetValue(QStringLiteral("Pic"), QByteArray());
    rs->AppendChunk(QStringLiteral("Pic"), QByteArray("abc"));
    rs->AppendChunk(QStringLiteral("Pic"), QByteArray("def"));
    ASSERT_TRUE(rs->Update()) << db().LastError().toStdString();
    EXPECT_EQ(db().Scalar(QStringLiteral("SELECT Pic FROM T1 WHERE ID = 1")).toByteArray(), QByteArray("abcdef"));
}

TEST_P(DbToolTest, FailedTransactionLeavesNoRow)
{
    {
        Transaction t(db());
        ASSERT_TRUE(t.IsActive()) << db().LastError().toStdString();
        ASSERT_TRUE(db().Execute(QStringLiteral("INSERT INTO T1 (ID, Name) VALUES (1, 'a')")));
        ASSERT_TRUE(db().Execute(QStringLiteral("INSERT INTO T1 (ID, Name) VALUES (2, 'b')")));
        EXPECT_FALSE(db().Execute(QStringLiteral("INSERT INTO T1 (ID, Name) VALUES (1, 'duplicate')")));
        // leaving the scope without Commit rolls everything back
    }
    EXPECT_EQ(db().Scalar(QStringLiteral("SELECT count(*) FROM T1")).toInt(), 0);
    {
        Transaction t(db());
        ASSERT_TRUE(db().Execute(QStringLiteral("INSERT INTO T1 (ID, Name) VALUES (3, 'c')")));
        EXPECT_TRUE(t.Commit());
    }
    EXPECT_EQ(db().Scalar(QStringLiteral("SELECT count(*) FROM T1")).toInt(), 1);
    // An inner level that rolls back takes the outer one with it.
    {
        Transaction outer(db());
        ASSERT_TRUE(db().Execute(QStringLiteral("INSERT INTO T1 (ID, Name) VALUES (4, 'd')")));
        {
            Transaction inner(db());
            inner.Rollback();
        }
        EXPECT_FALSE(outer.Commit());
    }
    EXPECT_EQ(db().Scalar(QStringLiteral("SELECT count(*) FROM T1")).toInt(), 1);
}

// A table made from a query with bound values (CREATE TABLE … AS, which PostgreSQL will not
// prepare): dates, texts with quotes and question marks, numbers and nulls arrive as values; a
// question mark inside quotes stays text; a failure says why; a doomed transaction refuses it.
TEST_P(DbToolTest, TableFromAQueryTakesBoundValues)
{
    ASSERT_TRUE(db().Execute(QStringLiteral("INSERT INTO T1 (ID, Name, Qty, BillDate) VALUES (1, ?, 2.5, ?), (2, 'b', 4, ?)"),
                             {QStringLiteral("O'Brien ?"), QDateTime(QDate(2024, 3, 1), QTime(10, 0)),
                              QDateTime(QDate(2024, 4, 1), QTime(10, 0))}));
    {
        Transaction t(db());
        ASSERT_TRUE(t.IsActive());
        ASSERT_TRUE(DbUnprepared::Execute(db(),
                                          QStringLiteral("CREATE TEMPORARY TABLE S1 AS SELECT Name, Qty * ? AS Qty,"
                                                         " '?' AS Mark, CAST(? AS TEXT) AS Blank FROM T1"
                                                         " WHERE BillDate < ? AND Name = ?"),
                                          {1.5, QVariant(), QDateTime(QDate(2024, 3, 15), QTime(0, 0)),
                                           QStringLiteral("O'Brien ?")}))
            << db().LastError().toStdString();
        auto rs = db().OpenRecordset(QStringLiteral("SELECT Name, Qty, Mark, Blank FROM S1"));
        ASSERT_TRUE(rs) << db().LastError().toStdString();
        ASSERT_EQ(rs->RecordCount(), 1);
        EXPECT_EQ(rs->Text(QStringLiteral("Name")), QStringLiteral("O'Brien ?"));
        EXPECT_DOUBLE_EQ(rs->Number(QStringLiteral("Qty")), 3.75);
        EXPECT_EQ(rs->Text(QStringLiteral("Mark")), QStringLiteral("?"));
        EXPECT_TRUE(rs->Field(QStringLiteral("Blank")).isNull());

        EXPECT_FALSE(DbUnprepared::Execute(db(), QStringLiteral("CREATE TEMPORARY TABLE S2 AS SELECT X FROM NoSuchTable")));
        EXPECT_FALSE(db().LastError().isEmpty());
    }
    {
        Transaction outer(db());
        {
            Transaction inner(db());
            inner.Rollback();
        }
        EXPECT_FALSE(DbUnprepared::Execute(db(), QStringLiteral("CREATE TEMPORARY TABLE S3 AS SELECT ? AS A"), {1}));
        EXPECT_FALSE(db().LastError().isEmpty());
    }
    EXPECT_FALSE(db().Scalar(QStringLiteral("SELECT count(*) FROM S3")).isValid());
}

// Statements sent together run in turn, each seeing what the ones before it wrote, and hand back
// their rows by statement; a failing one stops those after it, says why, and leaves the
// connection as usable as before. Run twice, so the second run uses what the first prepared.
TEST_P(DbToolTest, StatementsRunTogetherInTurn)
{
    insertRows(3);
    for (int run = 1; run <= 2; ++run) {
        SCOPED_TRACE(run);
        Transaction t(db());
        ASSERT_TRUE(t.IsActive());
        std::vector<std::pair<int, QStringList>> rows;
        const bool ok = DbUnprepared::RunTogether(
            db(),
            {{QStringLiteral("UPDATE T1 SET Qty = Qty + ? WHERE ID >= ? RETURNING ID"), {2.5, 2}},
             {QStringLiteral("SELECT Name, Qty, Remark FROM T1 WHERE Code = ? ORDER BY ID"), {QStringLiteral("c3")}},
             {QStringLiteral("SELECT '?' AS Mark, CAST(? AS TEXT) AS Blank"), {QVariant()}}},
            [&](int statement, const QStringList &row) { rows.emplace_back(statement, row); });
        ASSERT_TRUE(ok) << db().LastError().toStdString();
        std::sort(rows.begin(), rows.begin() + std::min<std::size_t>(2, rows.size()));
        ASSERT_EQ(rows.size(), 4u);
        EXPECT_EQ(rows[0], std::make_pair(0, QStringList{QStringLiteral("2")}));
        EXPECT_EQ(rows[1], std::make_pair(0, QStringList{QStringLiteral("3")}));
        ASSERT_EQ(rows[2].first, 1);
        ASSERT_EQ(rows[2].second.size(), 3);
        EXPECT_EQ(rows[2].second[0], QStringLiteral("N3"));
        EXPECT_DOUBLE_EQ(rows[2].second[1].toDouble(), 2.5 * run);
        EXPECT_TRUE(rows[2].second[2].isNull());
        EXPECT_EQ(rows[3], std::make_pair(2, QStringList{QStringLiteral("?"), QString()}));
        ASSERT_TRUE(t.Commit());
    }
    {
        Transaction t(db());
        ASSERT_TRUE(t.IsActive());
        int after = 0;
        EXPECT_FALSE(DbUnprepared::RunTogether(db(),
                                               {{QStringLiteral("UPDATE T1 SET Qty = 100 WHERE ID = ?"), {1}},
                                                {QStringLiteral("INSERT INTO T1 (ID, Name) VALUES (?, 'again')"), {1}},
                                                {QStringLiteral("SELECT ID FROM T1"), {}}},
                                               [&](int, const QStringList &) { ++after; }));
        EXPECT_FALSE(db().LastError().isEmpty());
        EXPECT_EQ(after, 0);
        t.Rollback();
    }
    // The connection runs single statements again, and nothing of the failed transaction stayed.
    EXPECT_EQ(db().Scalar(QStringLiteral("SELECT Qty FROM T1 WHERE ID = ?"), {1}).toDouble(), 0);
    EXPECT_EQ(db().Scalar(QStringLiteral("SELECT Qty FROM T1 WHERE ID = ?"), {3}).toDouble(), 5);
}

// A statement that fails inside a transaction, its failure ignored: a server has given the
// transaction up, so its commit (with last statements too) fails and says so, nothing of it is
// stored, and the next transaction works. A file goes on with the transaction and commits it.
TEST_P(DbToolTest, ACommitAfterAnIgnoredFailureFailsWhereTheServerGaveTheTransactionUp)
{
    const bool server = engine() == testkit::PostgreSQL;
    const QString insert = QStringLiteral("INSERT INTO T1 (ID, Name) VALUES (?, ?)");
    struct Case
    {
        const char *what;
        std::function<void()> failing;
        bool withLast;
    };
    const Case cases[] = {
        {"a read with values", [this] { db().Scalar(QStringLiteral("SELECT Name FROM T9 WHERE ID = ?"), {1}); }, false},
        {"a read without values", [this] { db().Scalar(QStringLiteral("SELECT Missing FROM T1")); }, false},
        {"a write", [this] { db().Execute(QStringLiteral("INSERT INTO T1 (ID, Name) VALUES (1, 'again')")); }, false},
        {"a read with values, last statements", [this] { db().Scalar(QStringLiteral("SELECT Name FROM T9 WHERE ID = ?"), {1}); }, true},
    };
    int id = 1;
    ASSERT_TRUE(db().Execute(insert, {id, QStringLiteral("first")}));
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const int written = ++id;
        const int last = ++id;
        const int next = ++id;
        bool committed = false;
        {
            Transaction t(db());
            ASSERT_TRUE(t.IsActive()) << db().LastError().toStdString();
            ASSERT_TRUE(db().Execute(insert, {written, QStringLiteral("written")})) << db().LastError().toStdString();
            c.failing();
            EXPECT_FALSE(db().LastError().isEmpty());
            committed = c.withLast ? t.Commit({{insert, {last, QStringLiteral("last")}}}) : t.Commit();
        }
        EXPECT_EQ(committed, !server);
        if (server)
            EXPECT_EQ(db().LastError(), DbTool::AbortedCommitText());
        EXPECT_FALSE(db().InTransaction());
        EXPECT_FALSE(db().ConnectionLost());
        EXPECT_EQ(db().Scalar(QStringLiteral("SELECT count(*) FROM T1 WHERE ID = ?"), {written}).toInt(), server ? 0 : 1);
        EXPECT_EQ(db().Scalar(QStringLiteral("SELECT count(*) FROM T1 WHERE ID = ?"), {last}).toInt(),
                  !server && c.withLast ? 1 : 0);
        {
            Transaction t(db());
            ASSERT_TRUE(t.IsActive()) << db().LastError().toStdString();
            ASSERT_TRUE(db().Execute(insert, {next, QStringLiteral("next")})) << db().LastError().toStdString();
            EXPECT_TRUE(t.Commit()) << db().LastError().toStdString();
        }
        EXPECT_EQ(db().Scalar(QStringLiteral("SELECT count(*) FROM T1 WHERE ID = ?"), {next}).toInt(), 1);
    }
}

// On a server a transaction begun with a setting sends its BEGIN and the setting with its first
// statements: in the round trip of statements sent together, or in one of their own before a
// single statement; a transaction that sends nothing costs no round trip. Whatever the first
// statement, it runs inside the transaction, under the setting, and a rollback takes it back.
TEST_P(DbToolTest, ATransactionBegunWithASettingBeginsWithItsFirstStatements)
{
    if (engine() != testkit::PostgreSQL)
        GTEST_SKIP() << "only a server's BEGIN waits for the first statements";
    insertRows(1);
    const QString setting = QStringLiteral("SET LOCAL application_name = 'virel-begun'");
    const QString write = QStringLiteral("UPDATE T1 SET Qty = 7 WHERE ID = ?");
    const QString name = QStringLiteral("SELECT current_setting('application_name')");
    enum class First { Together, Execute, Read, Nothing };
    const struct
    {
        const char *what;
        First first;
        quint64 roundTrips; // up to and with the first statement
    } cases[] = {{"statements sent together", First::Together, 1},
                 {"a single write", First::Execute, 2},
                 {"a single read", First::Read, 2},
                 {"nothing", First::Nothing, 0}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        const quint64 before = db().Statements();
        {
            Transaction t(db(), setting);
            ASSERT_TRUE(t.IsActive());
            EXPECT_EQ(db().Statements() - before, 0u);
            QStringList named;
            switch (c.first) {
            case First::Together:
                ASSERT_TRUE(DbUnprepared::RunTogether(db(), {{write, {1}}, {name, {}}},
                                                      [&](int, const QStringList &row) { named << row.value(0); }))
                    << db().LastError().toStdString();
                break;
            case First::Execute:
                ASSERT_TRUE(db().Execute(write, {1})) << db().LastError().toStdString();
                break;
            case First::Read:
                named << db().Scalar(name).toString();
                break;
            case First::Nothing:
                break;
            }
            EXPECT_EQ(db().Statements() - before, c.roundTrips);
            if (c.first == First::Nothing) {
                EXPECT_TRUE(t.Commit()) << db().LastError().toStdString();
                EXPECT_EQ(db().Statements() - before, 0u);
                continue;
            }
            if (c.first == First::Execute)
                named << db().Scalar(name).toString();
            EXPECT_EQ(named, QStringList{QStringLiteral("virel-begun")});
            t.Rollback();
        }
        EXPECT_DOUBLE_EQ(db().Scalar(QStringLiteral("SELECT Qty FROM T1 WHERE ID = ?"), {1}).toDouble(), 0);
        EXPECT_NE(db().Scalar(name).toString(), QStringLiteral("virel-begun"));
    }
}

// A kept statement runs on the plan the server made at its first run. Run first while its table
// was empty, it went on reading the whole table once that had grown; prepared afresh as it runs
// on, it reads through the table's key. Both ways of running a kept statement, and the names it
// leaves behind are freed once no transaction runs.
TEST_P(DbToolTest, AKeptStatementIsPlannedAfreshAsItsTableGrows)
{
    if (engine() != testkit::PostgreSQL)
        GTEST_SKIP() << "plans are the server's";
    const QString planOnce = QStringLiteral("SET LOCAL plan_cache_mode = force_generic_plan");
    const struct
    {
        const char *table;
        bool together; // through DbUnprepared::RunTogether, else a read of its own
    } cases[] = {{"GrowsA", true}, {"GrowsB", false}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.table);
        const QString table = QLatin1String(c.table);
        // Known to be empty, as the tables of a new account set are: planned then, a read by the
        // key reads the whole table.
        // The server's own statistics would plan it afresh too: not for this table.
        ASSERT_TRUE(db().Execute(
            QStringLiteral("CREATE TABLE %1 (ID INTEGER PRIMARY KEY, Qty INTEGER) WITH (autovacuum_enabled = off)").arg(table)));
        ASSERT_TRUE(db().Execute(QStringLiteral("ANALYZE %1").arg(table)));
        const QString read = QStringLiteral("SELECT Qty FROM %1 WHERE ID = ?").arg(table);
        const auto run = [&](int id) {
            Transaction t(db(), planOnce);
            ASSERT_TRUE(t.IsActive()) << db().LastError().toStdString();
            QVariant qty;
            if (c.together)
                ASSERT_TRUE(DbUnprepared::RunTogether(db(), {{read, {id}}},
                                                      [&](int, const QStringList &row) { qty = row.value(0); }))
                    << db().LastError().toStdString();
            else
                qty = db().Scalar(read, {id});
            EXPECT_EQ(qty.toInt(), id == 0 ? 0 : id) << id;
            ASSERT_TRUE(t.Commit()) << db().LastError().toStdString();
        };
        run(0); // planned on the empty table
        ASSERT_TRUE(db().Execute(
            QStringLiteral("INSERT INTO %1 (ID, Qty) SELECT N, N FROM generate_series(1, 20000) AS N").arg(table)));
        for (int id = 1; id <= 300; ++id)
            run(id);

        // The plan of the name the statement runs under now, as the save's setting makes it.
        const QString kept = QStringLiteral("SELECT name FROM pg_prepared_statements WHERE statement LIKE ?"
                                            " ORDER BY prepare_time DESC, name DESC");
        const QString pattern = QStringLiteral("%FROM ") + table + QStringLiteral(" WHERE%");
        const QString name = db().Scalar(kept, {pattern}).toString();
        ASSERT_FALSE(name.isEmpty());
        QStringList plan;
        {
            Transaction t(db(), planOnce);
            ASSERT_TRUE(DbUnprepared::RunTogether(db(), {{QStringLiteral("EXPLAIN EXECUTE %1(7)").arg(name), {}}},
                                                  [&](int, const QStringList &row) { plan << row.value(0); }))
                << db().LastError().toStdString();
            t.Rollback();
        }
        SCOPED_TRACE(plan.join(QLatin1Char('\n')).toStdString());
        EXPECT_FALSE(plan.join(QLatin1Char('\n')).contains(QStringLiteral("Seq Scan")));
        EXPECT_TRUE(plan.join(QLatin1Char('\n')).contains(QStringLiteral("Index")));
        // The read above ran outside a transaction: the names given up before it are freed.
        const QString count = QStringLiteral("SELECT count(*) FROM pg_prepared_statements WHERE statement LIKE ?");
        EXPECT_EQ(db().Scalar(count, {pattern}).toInt(), 1);
    }
}

// A workstation runs more statements than it keeps prepared (bills of every size and kind): the
// ones in steady use stay prepared under their names while the others come and go, and the
// session holds about the cache's worth. Both ways of running a kept statement, and a driver's
// cache filled beside them.
TEST_P(DbToolTest, StatementsInSteadyUseStayPreparedPastTheCachesSize)
{
    if (engine() != testkit::PostgreSQL)
        GTEST_SKIP() << "names are the server's";
    const struct
    {
        const char *tag;
        bool together;       // through DbUnprepared::RunTogether, else a read of its own
        bool driverFillers;  // the others read row by row through the driver
    } cases[] = {{"steady_a", true, false}, {"steady_b", false, false}, {"steady_c", false, true}};
    const QString nameOf = QStringLiteral("SELECT name FROM pg_prepared_statements WHERE statement LIKE ?");
    for (const auto &c : cases) {
        SCOPED_TRACE(c.tag);
        const auto run = [&](const QString &sql, int value) {
            if (!c.together)
                return db().Scalar(sql, {value}).toInt();
            int got = -1;
            EXPECT_TRUE(DbUnprepared::RunTogether(db(), {{sql, {value}}},
                                                  [&](int, const QStringList &row) { got = row.value(0).toInt(); }))
                << db().LastError().toStdString();
            return got;
        };
        const QString steady = QStringLiteral("SELECT CAST(? AS INTEGER) + 1 AS %1").arg(QLatin1String(c.tag));
        const QString pattern = QStringLiteral("%AS ") + QLatin1String(c.tag);
        ASSERT_EQ(run(steady, 1), 2);
        const QString name = db().Scalar(nameOf, {pattern}).toString();
        ASSERT_FALSE(name.isEmpty());
        // Fewer runs of the steady one than would prepare it afresh as its tables grow.
        const auto filler = [&](int i) {
            const QString sql = QStringLiteral("SELECT CAST(? AS INTEGER) + %1 AS filler_%2").arg(i).arg(QLatin1String(c.tag));
            if (!c.driverFillers)
                return run(sql, 1);
            int got = -1;
            EXPECT_TRUE(db().ReadRows(sql, {1}, [&](const QSqlQuery &q) {
                got = q.value(0).toInt();
                return false;
            })) << db().LastError().toStdString();
            return got;
        };
        for (int i = 1; i <= 600; ++i) {
            ASSERT_EQ(filler(i), i + 1);
            if (i % 60 == 0)
                ASSERT_EQ(run(steady, i), i + 1);
        }
        EXPECT_EQ(db().Scalar(nameOf, {pattern}).toString().toStdString(), name.toStdString());
        // The statements kept by name (the driver's own cache keeps its statements under other names).
        EXPECT_LE(db().Scalar(QStringLiteral("SELECT count(*) FROM pg_prepared_statements WHERE name LIKE 'virel\\_%'")).toInt(),
                  320);
    }
}

// A number reaches the server as its digits, whether a statement is run alone or sent with
// others: a NUMERIC column keeps whole numbers of every size and sign as they are, and a double
// as its 17 significant digits, whole ones up to the largest kept as whole and the fractions a
// double cannot hold exactly as those digits.
TEST_P(DbToolTest, NumbersReachTheServerAsTheirDigits)
{
    if (engine() != testkit::PostgreSQL)
        GTEST_SKIP() << "the digits are what the server is sent";
    ASSERT_TRUE(db().Execute(QStringLiteral("CREATE TABLE Digits (ID INTEGER, N NUMERIC)")));
    const struct
    {
        QVariant value;
        const char *stored;
    } cases[] = {{0.0, "0"},
                 {-0.0, "0"},
                 {7.0, "7"},
                 {-439.0, "-439"},
                 {1e6, "1000000"},
                 {999999999999999.0, "999999999999999"},
                 {-999999999999999.0, "-999999999999999"},
                 {1e15, "1000000000000000"},
                 {123456789012345680.0, "123456789012345680"},
                 {0.1, "0.10000000000000001"},
                 {2.675, "2.6749999999999998"},
                 {-12.5, "-12.5"},
                 {QVariant(int(-7)), "-7"},
                 {QVariant(std::numeric_limits<int>::min()), "-2147483648"},
                 {QVariant(uint(4000000000u)), "4000000000"},
                 {QVariant(qlonglong(-9007199254740993LL)), "-9007199254740993"},
                 {QVariant(std::numeric_limits<qulonglong>::max()), "18446744073709551615"},
                 {QVariant::fromValue(short(-32768)), "-32768"}};
    int id = 0;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.stored);
        ASSERT_TRUE(db().Execute(QStringLiteral("INSERT INTO Digits (ID, N) VALUES (?, ?)"), {++id, c.value}))
            << db().LastError().toStdString();
        ASSERT_TRUE(DbUnprepared::RunTogether(db(), {{QStringLiteral("INSERT INTO Digits (ID, N) VALUES (?, ?)"),
                                                      {-id, c.value}}}))
            << db().LastError().toStdString();
        for (const int key : {id, -id})
            EXPECT_EQ(db().Scalar(QStringLiteral("SELECT CAST(N AS TEXT) FROM Digits WHERE ID = ?"), {key}).toString(),
                      QLatin1String(c.stored))
                << key;
    }
}

// A commit with last statements runs them (the same statement twice too) and commits; when one
// fails nothing of the transaction is stored, it has ended, LastError says why, and the
// connection goes on as before. From an inner scope the outermost one commits, or fails.
TEST_P(DbToolTest, CommitRunsTheLastStatementsFirst)
{
    struct Case
    {
        const char *what;
        bool nested;
        bool failing;
    };
    const Case cases[] = {
        {"outermost", false, false},
        {"outermost, a failing statement", false, true},
        {"inner scope", true, false},
        {"inner scope, a failing statement", true, true},
    };
    int id = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const int before = ++id;
        const int first = ++id;
        const int second = ++id;
        const QString insert = QStringLiteral("INSERT INTO T1 (ID, Name) VALUES (?, ?)");
        QList<DbUnprepared::Statement> last{{insert, {first, QStringLiteral("first")}},
                                            {insert, {c.failing ? before : second, QStringLiteral("second")}}};
        bool committed = false;
        {
            Transaction outer(db());
            ASSERT_TRUE(outer.IsActive()) << db().LastError().toStdString();
            ASSERT_TRUE(db().Execute(insert, {before, QStringLiteral("before")}));
            if (c.nested) {
                Transaction inner(db());
                ASSERT_TRUE(inner.IsActive());
                EXPECT_EQ(inner.Commit(last), !c.failing);
                committed = outer.Commit();
            } else {
                committed = outer.Commit(last);
            }
        }
        EXPECT_EQ(committed, !c.failing);
        EXPECT_FALSE(db().InTransaction());
        EXPECT_EQ(db().LastError().isEmpty(), !c.failing);
        const int stored = db().Scalar(QStringLiteral("SELECT count(*) FROM T1 WHERE ID IN (?, ?, ?)"), {before, first, second})
                               .toInt();
        EXPECT_EQ(stored, c.failing ? 0 : 3);
        // The connection takes a new transaction of its own.
        Transaction next(db());
        ASSERT_TRUE(next.IsActive()) << db().LastError().toStdString();
        EXPECT_TRUE(db().Execute(QStringLiteral("UPDATE T1 SET Remark = 'next' WHERE ID = ?"), {before}));
        EXPECT_TRUE(next.Commit());
    }
}

// A failure inside a nested scope dooms the whole transaction: what the outer scope wrote before
// and tries after is not stored, not even statement by statement.
TEST_P(DbToolTest, FailedInnerScopeDoomsTheOuterOne)
{
    {
        Transaction outer(db());
        ASSERT_TRUE(outer.IsActive()) << db().LastError().toStdString();
        ASSERT_TRUE(db().Execute(QStringLiteral("INSERT INTO T1 (ID, Name) VALUES (1, 'before')")));
        {
            Transaction inner(db());
            ASSERT_TRUE(inner.IsActive());
            ASSERT_TRUE(db().Execute(QStringLiteral("INSERT INTO T1 (ID, Name) VALUES (2, 'inner')")));
            EXPECT_FALSE(db().Execute(QStringLiteral("INSERT INTO T1 (ID, Name) VALUES (1, 'duplicate')")));
            // leaves without Commit
        }
        EXPECT_TRUE(db().InTransaction());
        EXPECT_TRUE(db().IsDoomed());
        EXPECT_FALSE(db().Execute(QStringLiteral("INSERT INTO T1 (ID, Name) VALUES (3, 'after')")));
        EXPECT_TRUE(db().LastError().startsWith(QStringLiteral("事务已回滚"))) << db().LastError().toStdString();
        EXPECT_FALSE(db().Scalar(QStringLiteral("SELECT count(*) FROM T1")).isValid());
        EXPECT_EQ(db().OpenRecordset(QStringLiteral("SELECT * FROM T1")), nullptr);
        {
            Transaction another(db());
            EXPECT_FALSE(another.IsActive());
        }
        {
            Transaction deeper(db());
            EXPECT_FALSE(deeper.IsActive());
            EXPECT_FALSE(deeper.Commit());
        }
        EXPECT_FALSE(outer.Commit());
        EXPECT_FALSE(db().InTransaction());
        EXPECT_FALSE(db().IsDoomed());
    }
    EXPECT_EQ(db().Scalar(QStringLiteral("SELECT count(*) FROM T1")).toInt(), 0);

    // Three levels: the middle one commits its part, the innermost fails, the outermost rolls back.
    {
        Transaction outer(db());
        {
            Transaction middle(db());
            ASSERT_TRUE(db().Execute(QStringLiteral("INSERT INTO T1 (ID, Name) VALUES (4, 'middle')")));
            {
                Transaction inner(db());
                inner.Rollback();
            }
            EXPECT_FALSE(middle.Commit());
        }
        EXPECT_FALSE(db().Execute(QStringLiteral("INSERT INTO T1 (ID, Name) VALUES (5, 'after')")));
    }
    EXPECT_EQ(db().Scalar(QStringLiteral("SELECT count(*) FROM T1")).toInt(), 0);

    // The connection is usable again once the outermost scope has ended.
    {
        Transaction t(db());
        ASSERT_TRUE(t.IsActive()) << db().LastError().toStdString();
        ASSERT_TRUE(db().Execute(QStringLiteral("INSERT INTO T1 (ID, Name) VALUES (6, 'again')")));
        {
            Transaction inner(db());
            ASSERT_TRUE(db().Execute(QStringLiteral("INSERT INTO T1 (ID, Name) VALUES (7, 'nested')")));
            EXPECT_TRUE(inner.Commit());
        }
        EXPECT_TRUE(t.Commit()) << db().LastError().toStdString();
    }
    EXPECT_EQ(db().Scalar(QStringLiteral("SELECT count(*) FROM T1")).toInt(), 2);
}

TEST_P(DbToolTest, CodesIgnoreCaseAndChineseSortsByPinyin)
{
    ASSERT_TRUE(db().Execute(QStringLiteral("INSERT INTO T1 (ID, Code, Name) VALUES (1, 'ab01', '张三'), "
                                            "(2, 'x', '阿明'), (3, 'y', '李四')")));
    EXPECT_EQ(db().Scalar(QStringLiteral("SELECT ID FROM T1 WHERE Code = ?"), {QStringLiteral("AB01")}).toInt(), 1);
    EXPECT_EQ(db().Scalar(QStringLiteral("SELECT ID FROM T1 WHERE Code = 'AB01'")).toInt(), 1);
    EXPECT_EQ(db().Scalar(QStringLiteral("SELECT ID FROM T1 WHERE Code LIKE ?"), {QStringLiteral("AB%")}).toInt(), 1);
    auto rs = db().OpenRecordset(QStringLiteral("SELECT Name FROM T1 ORDER BY Name"));
    ASSERT_TRUE(rs);
    QStringList order;
    for (; !rs->IsEOF(); rs->MoveNext())
        order << rs->Text(QStringLiteral("Name"));
    EXPECT_EQ(order, (QStringList{QStringLiteral("阿明"), QStringLiteral("李四"), QStringLiteral("张三")}));
}

TEST_P(DbToolTest, SchemaQuestions)
{
    EXPECT_TRUE(db().HasTable(QStringLiteral("t1")));
    EXPECT_TRUE(db().TableExists(QStringLiteral("T2")));
    EXPECT_FALSE(db().HasTable(QStringLiteral("T3")));
    ASSERT_TRUE(db().Execute(QStringLiteral("CREATE VIEW v_T1 AS SELECT ID FROM T1")));
    EXPECT_TRUE(db().ViewExists(QStringLiteral("v_T1")));
    EXPECT_FALSE(db().ViewExists(QStringLiteral("T1")));
    EXPECT_EQ(db().PrimaryKey(QStringLiteral("T1")).toLower(), QStringLiteral("id"));
    EXPECT_TRUE(db().HasColumn(QStringLiteral("T1"), QStringLiteral("billdate")));
    insertRows(2);
    EXPECT_TRUE(db().ClearTable(QStringLiteral("T1")));
    EXPECT_EQ(db().Scalar(QStringLiteral("SELECT count(*) FROM T1")).toInt(), 0);
    EXPECT_FALSE(db().ClearTable(QStringLiteral("T1; DROP TABLE T2")));
    EXPECT_TRUE(db().HasTable(QStringLiteral("T2")));
    EXPECT_FALSE(db().ConnectString().contains(QStringLiteral("Password"), Qt::CaseInsensitive));
}

TEST_P(DbToolTest, DialectDatePartsAgree)
{
    ASSERT_TRUE(db().Execute(QStringLiteral("INSERT INTO T1 (ID, BillDate) VALUES (1, ?)"),
                             {QDateTime(QDate(2024, 3, 15), QTime(10, 0))}));
    const int t = db().DBType;
    auto rs = db().OpenRecordset(QStringLiteral("SELECT %1 AS Y, %2 AS M, %3 AS D, %4 AS N FROM T1")
                                     .arg(Dialect::Year(t, QStringLiteral("BillDate")),
                                          Dialect::Month(t, QStringLiteral("BillDate")),
                                          Dialect::Day(t, QStringLiteral("BillDate")),
                                          Dialect::DaysBetween(t, QStringLiteral("BillDate"),
                                                               Dialect::DateLiteral(QDate(2024, 4, 1)))));
    ASSERT_TRUE(rs) << db().LastError().toStdString();
    EXPECT_EQ(rs->Number(QStringLiteral("Y")), 2024);
    EXPECT_EQ(rs->Number(QStringLiteral("M")), 3);
    EXPECT_EQ(rs->Number(QStringLiteral("D")), 15);
    EXPECT_EQ(rs->Number(QStringLiteral("N")), 17);
    // A bound date compares with stored dates on both engines.
    EXPECT_EQ(db().Scalar(QStringLiteral("SELECT count(*) FROM T1 WHERE BillDate >= ? AND BillDate < ?"),
                          {QDate(2024, 3, 15), QDate(2024, 3, 16)})
                  .toInt(),
              1);
}

// A row added through a row set holds in memory what reading it back from the database gives:
// the defaults of the columns it did not give, the given values in the form the column stores
// them, the key the engine numbered.
TEST_P(DbToolTest, AddedRowHoldsWhatTheDatabaseHolds)
{
    ASSERT_TRUE(db().Execute(QStringLiteral(
        "CREATE TABLE T3 (ID INTEGER NOT NULL PRIMARY KEY, Code CITEXT COLLATE zhci DEFAULT '', "
        "Name VARCHAR(20) DEFAULT 'x''y', Qty DOUBLE PRECISION DEFAULT 0, N INTEGER DEFAULT 1, "
        "Neg INTEGER DEFAULT -1, S SMALLINT DEFAULT 0, BillDate TIMESTAMP, Flag SMALLINT, Pic BYTEA, Remark TEXT)")))
        << db().LastError().toStdString();
    const QDateTime withMs(QDate(2024, 3, 15), QTime(8, 30, 5, 250));
    const AddedRow cases[] = {
        {"nothing but the key", {{"ID", 1}}},
        {"numbers into other number types",
         {{"ID", 2}, {"Qty", 3}, {"N", 2.0}, {"S", qlonglong(4)}, {"Neg", 2.5}}},
        {"texts into numbers and numbers into texts",
         {{"ID", 3}, {"Qty", QStringLiteral("12.5")}, {"N", QStringLiteral("7")}, {"Code", 5},
          {"Name", QStringLiteral("001")}}},
        {"dates, flags, bytes and nulls",
         {{"ID", 4}, {"BillDate", withMs}, {"Flag", true}, {"Pic", QByteArray("\x00\x01", 2)},
          {"Remark", QStringLiteral("备注")}, {"Code", QVariant()}, {"Qty", QVariant()}}},
        {"a date as text and a date without time",
         {{"ID", 5}, {"BillDate", QStringLiteral("2024-03-16 09:00")}, {"Remark", QDate(2024, 3, 17)}}},
    };
    const int added = addRowsAndCompare(QStringLiteral("T3"), cases);
    EXPECT_EQ(added, int(std::size(cases)));
}

// Values already of the kind their column keeps (texts, whole numbers, fractions, empty texts,
// blanks, extremes) are held as the database gives them back, type and all.
TEST_P(DbToolTest, AddedRowOfTheColumnsOwnKindsHoldsWhatTheDatabaseHolds)
{
    ASSERT_TRUE(db().Execute(QStringLiteral(
        "CREATE TABLE T5 (ID INTEGER NOT NULL PRIMARY KEY, Code CITEXT COLLATE zhci DEFAULT '', Name VARCHAR(20), "
        "Qty DOUBLE PRECISION DEFAULT 0, N INTEGER DEFAULT 1, S SMALLINT, Remark TEXT)")))
        << db().LastError().toStdString();
    const AddedRow cases[] = {
        {"texts", {{"ID", 1}, {"Code", QStringLiteral("SP01")}, {"Name", QStringLiteral(" 12 ")}, {"Remark", QStringLiteral("备注")}}},
        {"empty texts", {{"ID", 2}, {"Code", QStringLiteral("")}, {"Name", QStringLiteral("")}, {"Remark", QStringLiteral(" ")}}},
        {"numbers", {{"ID", qlonglong(3)}, {"Qty", 2.5}, {"N", qlonglong(-70000)}, {"S", 3}}},
        {"whole fractions", {{"ID", 4}, {"Qty", 4.0}, {"N", 0}, {"S", qlonglong(-7)}}},
        {"extremes", {{"ID", 5}, {"Qty", -1e300}, {"N", std::numeric_limits<int>::min()}}},
    };
    addRowsAndCompare(QStringLiteral("T5"), cases);
}

TEST_P(DbToolTest, AddedRowGetsTheNumberTheEngineGaveIt)
{
    const QString identity = engine() == testkit::SQLite ? QStringLiteral("INTEGER PRIMARY KEY AUTOINCREMENT")
                                                         : QStringLiteral("INTEGER GENERATED BY DEFAULT AS IDENTITY PRIMARY KEY");
    ASSERT_TRUE(db().Execute(QStringLiteral("CREATE TABLE T4 (ID %1, Name CITEXT COLLATE zhci, Qty DOUBLE PRECISION DEFAULT 0)")
                                 .arg(identity)))
        << db().LastError().toStdString();
    auto rs = db().OpenRecordset(QStringLiteral("SELECT ID, Name, Qty FROM T4 WHERE 1 = 0"));
    ASSERT_TRUE(rs);
    for (const char *name : {"a", "b"}) {
        rs->AddNew();
        rs->SetValue(QStringLiteral("Name"), QString::fromLatin1(name));
        ASSERT_TRUE(rs->Update()) << db().LastError().toStdString();
        EXPECT_EQ(rs->Value(QStringLiteral("ID")),
                  db().Scalar(QStringLiteral("SELECT ID FROM T4 WHERE Name = ?"), {QString::fromLatin1(name)}));
        EXPECT_EQ(rs->Number(QStringLiteral("Qty")), 0.0);
    }
    // A row that gives nothing at all is numbered too.
    rs->AddNew();
    ASSERT_TRUE(rs->Update()) << db().LastError().toStdString();
    EXPECT_EQ(rs->Value(QStringLiteral("ID")).toInt(), 3);
    EXPECT_EQ(db().Scalar(QStringLiteral("SELECT count(*) FROM T4")).toInt(), 3);
}

// Statements stay prepared per connection: a table another workstation changes meanwhile must
// still be read as it now is.
TEST_P(DbToolTest, KeptStatementsSurviveAnotherWorkstationsTableChange)
{
    insertRows(2);
    const QString byId = QStringLiteral("SELECT Code FROM T1 WHERE ID = ?");
    const QString allById = QStringLiteral("SELECT * FROM T1 WHERE ID = ?");
    for (int round = 0; round < 2; ++round) {
        ASSERT_EQ(db().Scalar(byId, {1}).toString(), QStringLiteral("C1"));
        ASSERT_TRUE(db().OpenRecordset(allById, {1}));
    }
    auto other = testkit::ConnectAgain(db());
    ASSERT_TRUE(other);
    ASSERT_TRUE(other->Execute(QStringLiteral("ALTER TABLE T1 ADD COLUMN Extra INTEGER DEFAULT 7")))
        << other->LastError().toStdString();
    ASSERT_TRUE(other->Execute(QStringLiteral("ALTER TABLE T1 RENAME COLUMN Code TO OldCode")))
        << other->LastError().toStdString();
    ASSERT_TRUE(other->Execute(QStringLiteral("ALTER TABLE T1 ADD COLUMN Code INTEGER DEFAULT 5")))
        << other->LastError().toStdString();
    other.reset();

    EXPECT_EQ(db().Scalar(byId, {1}), QVariant(engine() == testkit::SQLite ? QVariant(qlonglong(5)) : QVariant(5)))
        << db().LastError().toStdString();
    const auto rs = db().OpenRecordset(allById, {1});
    ASSERT_TRUE(rs) << db().LastError().toStdString();
    EXPECT_EQ(rs->Number(QStringLiteral("Extra")), 7);
    EXPECT_EQ(rs->Text(QStringLiteral("OldCode")), QStringLiteral("C1"));
}

// A column added to a table, through this connection or another, inside a transaction or not,
// leaves every statement prepared on the table before it working: the reads find their rows, a
// read of every column finds the new one, the writes write, a row set opened before adds a row.
TEST_P(DbToolTest, StatementsPreparedBeforeAnAddedColumnRunAfterIt)
{
    const QString code = QStringLiteral("SELECT Code FROM T1 WHERE ID = ?");
    const QString pair = QStringLiteral("SELECT ID, Name FROM T1 WHERE ID = ?");
    const QString rows = QStringLiteral("SELECT ID, Code, Qty FROM T1 WHERE ID >= ? ORDER BY ID");
    const QString every = QStringLiteral("SELECT * FROM T1 WHERE ID = ?");
    const QString setQty = QStringLiteral("UPDATE T1 SET Qty = ? WHERE ID = ?");
    struct Case
    {
        const char *what;
        bool otherConnection;
        bool inTransaction;
    };
    const Case cases[] = {{"this connection", false, false},
                          {"this connection in a transaction", false, true},
                          {"another connection", true, false},
                          {"another connection in a transaction", true, true}};
    int round = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        ++round;
        const QString column = QStringLiteral("Extra%1").arg(round);
        ASSERT_TRUE(db().Execute(QStringLiteral("DELETE FROM T1")));
        insertRows(2);
        // Every way of reading and writing prepares its statement, twice so it is kept.
        std::unique_ptr<Recordset> opened;
        for (int i = 0; i < 2; ++i) {
            ASSERT_EQ(db().Scalar(code, {1}).toString(), QStringLiteral("C1")) << db().LastError().toStdString();
            int seen = 0;
            ASSERT_TRUE(db().ReadValues(pair, {2}, [&seen](const DbRow &) { return ++seen, true; }));
            ASSERT_EQ(seen, 1);
            ASSERT_TRUE(db().ReadRows(rows, {1}, [](const QSqlQuery &) { return true; }));
            ASSERT_TRUE(db().Execute(setQty, {i + 1, 1}));
            ASSERT_TRUE(db().OpenRecordset(every, {1}));
            opened = db().OpenRecordset(rows, {1});
            ASSERT_TRUE(opened);
        }
        // Several columns at once: a read that took the table's old width for its new one would be
        // short of all of them.
        QStringList added;
        for (int k = 0; k < 16; ++k)
            added << column + QStringLiteral("_%1").arg(k);
        std::unique_ptr<DbTool> other;
        DbTool *changer = &db();
        if (c.otherConnection) {
            other = testkit::ConnectAgain(db());
            ASSERT_TRUE(other);
            changer = other.get();
        }
        if (c.inTransaction) {
            Transaction trans(*changer);
            for (int k = 0; k < added.size(); ++k)
                ASSERT_TRUE(changer->Execute(QStringLiteral("ALTER TABLE T1 ADD COLUMN %1 INTEGER DEFAULT %2").arg(added[k]).arg(k)))
                    << changer->LastError().toStdString();
            // The same transaction goes on with the table it has just changed.
            ASSERT_EQ(changer->Scalar(code, {2}).toString(), QStringLiteral("C2")) << changer->LastError().toStdString();
            ASSERT_TRUE(changer->Execute(setQty, {5, 2})) << changer->LastError().toStdString();
            ASSERT_TRUE(trans.Commit()) << changer->LastError().toStdString();
        } else {
            for (int k = 0; k < added.size(); ++k)
                ASSERT_TRUE(changer->Execute(QStringLiteral("ALTER TABLE T1 ADD COLUMN %1 INTEGER DEFAULT %2").arg(added[k]).arg(k)))
                    << changer->LastError().toStdString();
        }
        other.reset();

        // The first statement after the change reads every column: it finds the new ones.
        const auto all = db().OpenRecordset(every, {1});
        ASSERT_TRUE(all) << db().LastError().toStdString();
        ASSERT_EQ(all->FieldCount(), 8 + 16 * round);
        for (int k = 0; k < added.size(); ++k)
            EXPECT_EQ(all->Number(added[k]), k) << added[k].toStdString();
        EXPECT_EQ(all->Text(QStringLiteral("Code")), QStringLiteral("C1"));
        QStringList named;
        EXPECT_TRUE(db().ReadRows(every, {2}, [&](const QSqlQuery &q) {
            const QSqlRecord r = q.record();
            for (const QString &name : added)
                named << q.value(r.indexOf(name)).toString();
            return true;
        })) << db().LastError().toStdString();
        EXPECT_EQ(named.join(u','), QStringLiteral("0,1,2,3,4,5,6,7,8,9,10,11,12,13,14,15"));
        EXPECT_EQ(db().Scalar(code, {1}).toString(), QStringLiteral("C1")) << db().LastError().toStdString();
        QStringList names;
        EXPECT_TRUE(db().ReadValues(pair, {2}, [&names](const DbRow &r) { return names << r.value(1).toString(), true; }))
            << db().LastError().toStdString();
        EXPECT_EQ(names, QStringList{QStringLiteral("N2")});
        QStringList codes;
        EXPECT_TRUE(db().ReadRows(rows, {1}, [&codes](const QSqlQuery &q) { return codes << q.value(1).toString(), true; }))
            << db().LastError().toStdString();
        EXPECT_EQ(codes, (QStringList{QStringLiteral("C1"), QStringLiteral("C2")}));
        EXPECT_TRUE(db().Execute(setQty, {9, 2})) << db().LastError().toStdString();
        EXPECT_EQ(db().Scalar(QStringLiteral("SELECT Qty FROM T1 WHERE ID = ?"), {2}).toDouble(), 9);
        EXPECT_EQ(db().Scalar(QStringLiteral("SELECT %1 FROM T1 WHERE ID = ?").arg(added.last()), {1}).toInt(), 15)
            << db().LastError().toStdString();
        // A row set opened before the change still adds its row.
        ASSERT_TRUE(opened);
        opened->AddNew();
        opened->SetValue(QStringLiteral("ID"), 3);
        opened->SetValue(QStringLiteral("Code"), QStringLiteral("C3"));
        EXPECT_TRUE(opened->Update()) << db().LastError().toStdString();
        EXPECT_EQ(db().Scalar(QStringLiteral("SELECT %1 FROM T1 WHERE ID = ?").arg(added.first()), {3}).toInt(), 0)
            << db().LastError().toStdString();
    }
}

// A statement run again and again takes each run's values as they are: a null text is NULL and an
// empty one is not, a number goes into a column of another number type or a text column, whatever
// the values were the runs before; the rows it changed are counted, and a broken key names the
// server's error code.
TEST_P(DbToolTest, RepeatedStatementTakesEachRunsValues)
{
    ASSERT_TRUE(db().Execute(QStringLiteral("CREATE TABLE T4 (ID INTEGER NOT NULL PRIMARY KEY, Qty DOUBLE PRECISION, "
                                            "N INTEGER, Remark TEXT)")))
        << db().LastError().toStdString();
    struct Case
    {
        QVariant qty, n, remark;
        double storedQty;
        qlonglong storedN;
        bool remarkNull;
        QString storedRemark;
    };
    const Case cases[] = {
        {3, 4, QString(), 3, 4, true, {}},
        {2.5, qlonglong(12), QStringLiteral(""), 2.5, 12, false, QStringLiteral("")},
        {QStringLiteral("12.5"), QStringLiteral("7"), 5, 12.5, 7, false, QStringLiteral("5")},
        {18.0, 2.0, QStringLiteral("备注"), 18, 2, false, QStringLiteral("备注")},
        {QVariant(), QVariant(), QVariant(), 0, 0, true, {}},
    };
    const QString insert = QStringLiteral("INSERT INTO T4 (ID, Qty, N, Remark) VALUES (?, ?, ?, ?)");
    int id = 0;
    for (const Case &c : cases) {
        ++id;
        SCOPED_TRACE(id);
        ASSERT_TRUE(db().Execute(insert, {id, c.qty, c.n, c.remark})) << db().LastError().toStdString();
        const auto rs = db().OpenRecordset(QStringLiteral("SELECT Qty, N, Remark FROM T4 WHERE ID = ?"), {id});
        ASSERT_TRUE(rs);
        ASSERT_EQ(rs->RecordCount(), 1);
        EXPECT_EQ(rs->Value(QStringLiteral("Qty")).isNull(), c.qty.isNull());
        EXPECT_DOUBLE_EQ(rs->Number(QStringLiteral("Qty")), c.storedQty);
        EXPECT_EQ(rs->Value(QStringLiteral("N")).toLongLong(), c.storedN);
        EXPECT_EQ(rs->Value(QStringLiteral("Remark")).isNull(), c.remarkNull);
        EXPECT_EQ(rs->Text(QStringLiteral("Remark")), c.storedRemark);
    }
    qint64 changed = -1;
    ASSERT_TRUE(db().Execute(QStringLiteral("UPDATE T4 SET N = ? WHERE ID > ?"), {9, 2}, &changed));
    EXPECT_EQ(changed, 3);
    ASSERT_TRUE(db().Execute(QStringLiteral("UPDATE T4 SET N = ? WHERE ID > ?"), {9, 4}, &changed));
    EXPECT_EQ(changed, 1);
    EXPECT_FALSE(db().Execute(insert, {1, 1, 1, QStringLiteral("again")}));
    if (engine() == testkit::PostgreSQL)
        EXPECT_TRUE(db().LastError().contains(QStringLiteral("(23505)"))) << db().LastError().toStdString();
    else
        EXPECT_TRUE(db().LastError().contains(QStringLiteral("UNIQUE"), Qt::CaseInsensitive)) << db().LastError().toStdString();
    // The failed run leaves the statement usable.
    EXPECT_TRUE(db().Execute(insert, {id + 1, 1, 1, QStringLiteral("after")})) << db().LastError().toStdString();
}

// A connection that has begun, committed and rolled back transactions lets go of its database
// when it closes, whichever way its last transaction ended: on a file another connection can then
// take it alone (leave the write-ahead log), on a server its session is gone. The data each way
// leaves is the transactions' own.
TEST_P(DbToolTest, ClosingAfterTransactionsLetsGoOfTheDatabase)
{
    struct Case {
        const char *what;
        std::function<void(DbTool &)> run;
        int rows; // rows of T1 afterwards
    };
    const auto insert = [](DbTool &db, int id) {
        return db.Execute(QStringLiteral("INSERT INTO T1 (ID, Name) VALUES (?, 'x')"), {id});
    };
    const Case cases[] = {
        {"committed", [&](DbTool &db) {
             Transaction t(db);
             ASSERT_TRUE(insert(db, 1)) << db.LastError().toStdString();
             EXPECT_TRUE(t.Commit()) << db.LastError().toStdString();
         }, 1},
        {"rolled back", [&](DbTool &db) {
             Transaction t(db);
             ASSERT_TRUE(insert(db, 2)) << db.LastError().toStdString();
             t.Rollback();
         }, 1},
        {"inner scope rolled back", [&](DbTool &db) {
             Transaction outer(db);
             ASSERT_TRUE(insert(db, 3)) << db.LastError().toStdString();
             {
                 Transaction inner(db);
                 inner.Rollback();
             }
             EXPECT_FALSE(outer.Commit());
         }, 1},
        {"failed statement, then committed again", [&](DbTool &db) {
             {
                 Transaction t(db);
                 ASSERT_TRUE(insert(db, 4));
                 EXPECT_FALSE(insert(db, 1));
             }
             for (int id : {5, 6}) {
                 Transaction t(db);
                 ASSERT_TRUE(insert(db, id)) << db.LastError().toStdString();
                 EXPECT_TRUE(t.Commit()) << db.LastError().toStdString();
             }
         }, 3},
        {"left open", [&](DbTool &db) {
             ASSERT_TRUE(db.BeginTrans()) << db.LastError().toStdString();
             ASSERT_TRUE(insert(db, 7));
         }, 3},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        if (!db().IsOpen())
            ASSERT_TRUE(db().Open()) << db().LastError().toStdString();
        c.run(db());
        const QList<qint64> sessions = db().ServerSessions();
        db().Close();
        ASSERT_FALSE(db().IsOpen());
        if (engine() == testkit::SQLite) {
            sqlite3 *own = nullptr;
            ASSERT_EQ(sqlite3_open_v2(db().Source.toUtf8().constData(), &own, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
            const std::unique_ptr<sqlite3, decltype(&sqlite3_close)> closed(own, &sqlite3_close);
            // Leaving the log takes the file alone: it fails while any other connection is open.
            sqlite3_stmt *stmt = nullptr;
            ASSERT_EQ(sqlite3_prepare_v2(own, "PRAGMA journal_mode=DELETE", -1, &stmt, nullptr), SQLITE_OK);
            const std::unique_ptr<sqlite3_stmt, decltype(&sqlite3_finalize)> owned(stmt, &sqlite3_finalize);
            ASSERT_EQ(sqlite3_step(stmt), SQLITE_ROW) << sqlite3_errmsg(own);
            EXPECT_STREQ(reinterpret_cast<const char *>(sqlite3_column_text(stmt, 0)), "delete");
        } else {
            ASSERT_EQ(sessions.size(), 1);
            auto other = DbTool::SameServer(db(), db().DatabaseName);
            ASSERT_TRUE(other->Open()) << other->LastError().toStdString();
            int left = -1;
            // The server ends a closed session's process a moment after the connection goes.
            for (int tries = 0; tries < 100 && left != 0; ++tries) {
                left = other->Scalar(QStringLiteral("SELECT count(*) FROM pg_stat_activity WHERE pid = ?"),
                                     {sessions.first()}).toInt();
                if (left != 0)
                    QThread::msleep(20);
            }
            EXPECT_EQ(left, 0);
        }
        ASSERT_TRUE(db().Open()) << db().LastError().toStdString();
        EXPECT_EQ(db().Scalar(QStringLiteral("SELECT count(*) FROM T1")).toInt(), c.rows);
    }
}

// A transaction the database refuses to begin or to commit is said to have failed, again after
// the same refusal before it, and leaves nothing: a commit that breaks a deferred key, and on a
// file a begin while another connection is writing. The next transaction goes through.
TEST_P(DbToolTest, ARefusedBeginOrCommitIsReportedAndLeavesNothing)
{
    ASSERT_TRUE(db().Execute(QStringLiteral("CREATE TABLE P (ID INTEGER NOT NULL PRIMARY KEY)")));
    ASSERT_TRUE(db().Execute(QStringLiteral("CREATE TABLE C (ID INTEGER NOT NULL PRIMARY KEY,"
                                            " PID INTEGER REFERENCES P (ID) DEFERRABLE INITIALLY DEFERRED)")));
    if (engine() == testkit::SQLite)
        ASSERT_TRUE(db().Execute(QStringLiteral("PRAGMA foreign_keys = ON")));
    const auto count = [&] { return db().Scalar(QStringLiteral("SELECT count(*) FROM C")).toInt(); };
    for (int id : {1, 2}) {
        ASSERT_TRUE(db().BeginTrans()) << db().LastError().toStdString();
        ASSERT_TRUE(db().Execute(QStringLiteral("INSERT INTO C (ID, PID) VALUES (?, 99)"), {id})) << db().LastError().toStdString();
        EXPECT_FALSE(db().CommitTrans()) << "commit " << id;
        EXPECT_TRUE(db().LastError().contains(QLatin1String("foreign key"), Qt::CaseInsensitive)) << db().LastError().toStdString();
        EXPECT_EQ(count(), 0) << "commit " << id;
    }
    if (engine() == testkit::SQLite) {
        // The engine's wait for the other writer, short: the refusal is what is looked at.
        ASSERT_TRUE(db().Execute(QStringLiteral("PRAGMA busy_timeout = 50")));
        auto other = testkit::ConnectAgain(db());
        ASSERT_TRUE(other);
        ASSERT_TRUE(other->BeginTrans()) << other->LastError().toStdString();
        ASSERT_TRUE(other->Execute(QStringLiteral("INSERT INTO P (ID) VALUES (1)")));
        for (int tries = 0; tries < 2; ++tries) {
            EXPECT_FALSE(db().BeginTrans()) << "begin " << tries;
            EXPECT_TRUE(db().LastError().contains(QLatin1String("locked"))) << db().LastError().toStdString();
        }
        EXPECT_TRUE(other->RollbackTrans());
    }
    ASSERT_TRUE(db().BeginTrans()) << db().LastError().toStdString();
    ASSERT_TRUE(db().Execute(QStringLiteral("INSERT INTO P (ID) VALUES (99)")));
    ASSERT_TRUE(db().Execute(QStringLiteral("INSERT INTO C (ID, PID) VALUES (4, 99)")));
    EXPECT_TRUE(db().CommitTrans()) << db().LastError().toStdString();
    EXPECT_EQ(count(), 1);
    EXPECT_EQ(db().Scalar(QStringLiteral("SELECT count(*) FROM P")).toInt(), 1);
}

INSTANTIATE_ENGINES(DbToolTest);

TEST(DbToolConnInfo, ConnectionTextFillsTheProperties)
{
    // Restores the caller's PGPASSWORD whatever the checks below do.
    struct SavedPassword
    {
        const bool had = qEnvironmentVariableIsSet("PGPASSWORD");
        const QByteArray value = qgetenv("PGPASSWORD");
        ~SavedPassword() { had ? qputenv("PGPASSWORD", value) : qunsetenv("PGPASSWORD"); }
    } saved;
    qputenv("PGPASSWORD", "from-env");

    struct Case
    {
        const char *text;
        const char *source, *database, *user, *password;
    };
    const Case cases[] = {
        {"host=/tmp/pg port=5433 dbname=acct user=postgres password='a b\\'c'", "/tmp/pg:5433", "acct",
         "postgres", "a b'c"},
        // Blanks around "=", keys in any case; no password falls back to PGPASSWORD.
        {"  HOST = db1   DBName= 'x y'  user =u ", "db1", "x y", "u", "from-env"},
        {"dbname=only", "", "only", "", "from-env"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        DbTool db;
        db.ApplyConnInfo(QString::fromUtf8(c.text));
        EXPECT_EQ(db.DBType, DbTool::PostgreSQL);
        EXPECT_EQ(db.Source, QString::fromUtf8(c.source));
        EXPECT_EQ(db.DatabaseName, QString::fromUtf8(c.database));
        EXPECT_EQ(db.User, QString::fromUtf8(c.user));
        EXPECT_EQ(db.Password, QString::fromUtf8(c.password));
    }
}

TEST(SqlTypesDefaults, CatalogueSpellingsOfDefaults)
{
    struct Case
    {
        const char *expression;
        bool constant;
        QVariant value;
    };
    const Case cases[] = {
        {"0", true, qlonglong(0)},
        {"1", true, qlonglong(1)},
        {"-1", true, qlonglong(-1)},
        {"0.5", true, 0.5},
        {"(1)", true, qlonglong(1)},
        {"''", true, QStringLiteral("")},
        {"'a''b'", true, QStringLiteral("a'b")},
        {"''::citext", true, QStringLiteral("")},
        {"'x y'::character varying", true, QStringLiteral("x y")},
        {"'-1'::integer", true, QStringLiteral("-1")},
        {"0::double precision", true, qlonglong(0)},
        {"", true, QVariant()},
        {"NULL", true, QVariant()},
        {"NULL::citext", true, QVariant()},
        {"CURRENT_TIMESTAMP", false, QVariant()},
        {"nextval('t_id_seq'::regclass)", false, QVariant()},
        {"now()", false, QVariant()},
        {"'a' || 'b'", false, QVariant()},
        {"'unclosed", false, QVariant()},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.expression);
        bool constant = !c.constant;
        const QVariant v = SqlTypes::DefaultConstant(QString::fromLatin1(c.expression), &constant);
        EXPECT_EQ(constant, c.constant);
        EXPECT_EQ(v.isValid(), c.value.isValid());
        if (c.value.isValid()) {
            EXPECT_EQ(v, c.value);
        }
    }
}

} // namespace
