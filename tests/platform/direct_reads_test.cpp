// Reads that run straight through the engine (kept statements, read without the driver) give
// every caller the values the driver gives: the same types for whole numbers, floating-point
// numbers, texts, nulls, dates and flags, the same field names and types in a row set.

#include "platform/db/db_row.h"
#include "platform/db/recordset.h"
#include "platform/db/sql_types.h"
#include "platform/db/unprepared.h"
#include "testkit/testkit.h"

#include <QDateTime>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

namespace {

class DirectReadsTest : public testkit::EngineTest
{
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        ASSERT_TRUE(db().Execute(QStringLiteral(
            "CREATE TABLE D1 (ID INTEGER NOT NULL PRIMARY KEY, Code CITEXT COLLATE zhci, Name VARCHAR(50), "
            "Qty DOUBLE PRECISION DEFAULT 0, Small SMALLINT, Big BIGINT, BillDate TIMESTAMP, Flag BOOLEAN, "
            "Remark TEXT)")))
            << db().LastError().toStdString();
        const QString insert = QStringLiteral("INSERT INTO D1 (ID, Code, Name, Qty, Small, Big, BillDate, Flag, Remark) "
                                              "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)");
        const QList<QVariantList> rows = {
            {1, QStringLiteral("A01"), QStringLiteral("螺丝 M3"), 2.5, 7, qlonglong(9000000000LL),
             QDateTime(QDate(2026, 12, 13), QTime(8, 30, 15)), true, QStringLiteral("备注 'x'")},
            {2, QStringLiteral(""), QString(), -0.125, -3, qlonglong(-42), QDateTime(QDate(2026, 1, 1), QTime(0, 0)),
             false, QStringLiteral("")},
            {3, QString(), QStringLiteral("x"), QVariant(), QVariant(), QVariant(), QVariant(), QVariant(), QVariant()},
            {4, QStringLiteral("b02"), QStringLiteral("整数"), 1e15, 0, qlonglong(0), QDateTime(QDate(1999, 12, 31), QTime(23, 59, 59)),
             true, QStringLiteral("line\nbreak")},
        };
        for (const QVariantList &row : rows)
            ASSERT_TRUE(db().Execute(insert, row)) << db().LastError().toStdString();
    }

    // The rows the driver gives for the query, read on the connection's own handle the way the
    // connection ran statements before it read them itself.
    QList<QVariantList> driverRows(const QString &sql, const QVariantList &params)
    {
        QSqlQuery q(db().Database());
        q.setForwardOnly(true);
        EXPECT_TRUE(q.prepare(sql)) << q.lastError().text().toStdString();
        for (const QVariant &p : params)
            q.addBindValue(SqlTypes::BindValue(p));
        EXPECT_TRUE(q.exec()) << q.lastError().text().toStdString();
        QList<QVariantList> rows;
        while (q.next()) {
            QVariantList row;
            for (int i = 0; i < q.record().count(); ++i)
                row << q.value(i);
            rows << row;
        }
        return rows;
    }

    static void expectSame(const QVariant &mine, const QVariant &driver)
    {
        EXPECT_EQ(mine.isValid(), driver.isValid());
        EXPECT_EQ(mine.isNull(), driver.isNull());
        EXPECT_EQ(mine.typeId(), driver.typeId()) << mine.typeName() << " / " << driver.typeName();
        if (mine.typeId() == QMetaType::QString && driver.typeId() == QMetaType::QString) {
            EXPECT_EQ(mine.toString().isNull(), driver.toString().isNull());
        }
        if (mine.typeId() == QMetaType::QDateTime && driver.typeId() == QMetaType::QDateTime) {
            EXPECT_EQ(mine.toDateTime().timeSpec(), driver.toDateTime().timeSpec());
        }
        EXPECT_EQ(mine, driver) << mine.toString().toStdString() << " / " << driver.toString().toStdString();
    }
};

struct ReadCase
{
    const char *sql;
    QVariantList params;
    int rows;
};

// Each query is read three times (the first run prepares its statement, the later ones run on the
// kept one) by every way the connection reads, and compared with the driver's rows.
TEST_P(DirectReadsTest, KeptReadsGiveTheDriversValues)
{
    const QDateTime when(QDate(2026, 12, 13), QTime(8, 30, 15));
    const ReadCase cases[] = {
        {"SELECT ID, Code, Name, Qty, Small, Big, BillDate, Flag, Remark FROM D1 WHERE ID > ? ORDER BY ID", {0}, 4},
        {"SELECT ID, Code, Name, Qty, Small, Big, BillDate, Flag, Remark FROM D1 WHERE Code = ?", {QStringLiteral("a01")}, 1},
        {"SELECT ID, Remark FROM D1 WHERE BillDate = ? AND Flag = ?", {when, true}, 1},
        {"SELECT Qty * 2 AS Twice, Small + 1 AS Next, NULL AS NoValue, CASE WHEN Flag THEN 1 ELSE 0 END AS F "
         "FROM D1 WHERE ID = ?", {3}, 1},
        {"SELECT Code || ? AS Joined FROM D1 WHERE ID = ?", {QStringLiteral("-x"), 1}, 1},
        {"SELECT COALESCE(Qty, ?) AS Filled FROM D1 WHERE ID = ?", {1.5, 3}, 1},
        {"SELECT count(*) AS N, sum(Qty) AS Total, max(Big) AS Top, min(Name) AS First FROM D1 WHERE ID <= ?", {4}, 1},
        {"SELECT sum(Qty) AS Total, max(BillDate) AS Last FROM D1 WHERE ID > ?", {100}, 1},
        {"SELECT ID FROM D1 WHERE Qty > ? AND Small < ? AND Big <> ?", {-1.0, qlonglong(100), 5}, 3},
        {"SELECT Name FROM D1 WHERE Name = ?", {QVariant()}, 0},
    };
    for (const ReadCase &c : cases) {
        const QString sql = QString::fromUtf8(c.sql);
        SCOPED_TRACE(c.sql);
        const QList<QVariantList> expected = driverRows(sql, c.params);
        ASSERT_EQ(expected.size(), c.rows);
        for (int round = 0; round < 3; ++round) {
            SCOPED_TRACE(round);
            QList<QVariantList> read;
            ASSERT_TRUE(db().ReadValues(sql, c.params, [&read](const DbRow &row) {
                read << row.values();
                return true;
            })) << db().LastError().toStdString();
            ASSERT_EQ(read.size(), expected.size());
            for (int r = 0; r < read.size(); ++r) {
                ASSERT_EQ(read[r].size(), expected[r].size());
                for (int i = 0; i < read[r].size(); ++i) {
                    SCOPED_TRACE("row " + std::to_string(r) + " column " + std::to_string(i));
                    expectSame(read[r][i], expected[r][i]);
                }
            }
            const QVariant first = db().Scalar(sql, c.params);
            if (expected.isEmpty())
                EXPECT_FALSE(first.isValid());
            else
                expectSame(first, expected[0][0]);

            const auto rs = db().OpenRecordset(sql, c.params);
            ASSERT_TRUE(rs) << db().LastError().toStdString();
            ASSERT_EQ(rs->RecordCount(), expected.size());
            QSqlQuery described(db().Database());
            ASSERT_TRUE(described.prepare(sql));
            for (const QVariant &p : c.params)
                described.addBindValue(SqlTypes::BindValue(p));
            ASSERT_TRUE(described.exec());
            const QSqlRecord record = described.record();
            ASSERT_EQ(rs->FieldCount(), record.count());
            int r = 0;
            for (bool more = rs->MoveFirst(); more && !rs->IsEOF(); more = rs->MoveNext(), ++r) {
                for (int i = 0; i < rs->FieldCount(); ++i) {
                    SCOPED_TRACE(rs->FieldName(i).toStdString());
                    EXPECT_EQ(rs->FieldName(i), record.fieldName(i));
                    expectSame(rs->Field(i), SqlTypes::FromStorage(rs->FieldType(i), expected[r][i]));
                }
            }
        }
    }
}

// A row set read through a kept statement is typed and valued as one read through the driver
// (a query of all columns, which the connection never keeps), and writes back to its table.
TEST_P(DirectReadsTest, KeptRowSetMatchesOneReadThroughTheDriver)
{
    const QString named = QStringLiteral("SELECT ID, Code, Name, Qty, Small, Big, BillDate, Flag, Remark FROM D1 WHERE ID >= ? ORDER BY ID");
    const QString all = QStringLiteral("SELECT * FROM D1 WHERE ID >= ? ORDER BY ID");
    for (int round = 0; round < 2; ++round) {
        const auto kept = db().OpenRecordset(named, {1});
        const auto driver = db().OpenRecordset(all, {1});
        ASSERT_TRUE(kept && driver) << db().LastError().toStdString();
        ASSERT_EQ(kept->RecordCount(), 4);
        ASSERT_EQ(kept->FieldCount(), driver->FieldCount());
        for (int i = 0; i < kept->FieldCount(); ++i) {
            EXPECT_EQ(kept->FieldName(i).toLower(), driver->FieldName(i).toLower());
            EXPECT_EQ(kept->FieldType(i), driver->FieldType(i)) << kept->FieldName(i).toStdString();
            EXPECT_EQ(kept->FieldAt(i).InBaseTable, driver->FieldAt(i).InBaseTable);
        }
        kept->MoveFirst();
        for (driver->MoveFirst(); !driver->IsEOF(); driver->MoveNext(), kept->MoveNext())
            for (int i = 0; i < kept->FieldCount(); ++i) {
                SCOPED_TRACE(kept->FieldName(i).toStdString() + " of " + kept->Text(QStringLiteral("ID")).toStdString());
                expectSame(kept->Field(i), driver->Field(i));
            }
    }
    const auto rs = db().OpenRecordset(named, {4});
    ASSERT_TRUE(rs);
    ASSERT_TRUE(rs->SetValue(QStringLiteral("Remark"), QStringLiteral("改")));
    ASSERT_TRUE(rs->Update()) << db().LastError().toStdString();
    EXPECT_EQ(db().Scalar(QStringLiteral("SELECT Remark FROM D1 WHERE ID = ?"), {4}).toString(), QStringLiteral("改"));
}

// Rows read as row sets among statements sent together are the row sets OpenRecordset gives for
// the same reads, field for field and value for value, and are written back the same way; the
// other statements' rows still come as text, each under its own index, and a statement between
// two row sets runs in its place, seen by the read after it.
TEST_P(DirectReadsTest, RowSetsSentTogetherMatchTheirOwnReads)
{
    const QString named = QStringLiteral("SELECT ID, Code, Name, Qty, Small, Big, BillDate, Flag, Remark FROM D1 WHERE ID >= ? ORDER BY ID");
    const QString one = QStringLiteral("SELECT ID, Remark FROM D1 WHERE ID = ?");
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        std::vector<std::unique_ptr<Recordset>> sets;
        QList<QPair<int, QStringList>> texts;
        const quint64 before = db().Statements();
        ASSERT_TRUE(DbUnprepared::RunTogether(
            db(),
            {{named, {2}},
             {QStringLiteral("SELECT Code, Name FROM D1 WHERE ID = ?"), {1}},
             {QStringLiteral("UPDATE D1 SET Remark = ? WHERE ID = ?"), {QStringLiteral("第%1遍").arg(round), 1}},
             {one, {1}},
             {QStringLiteral("SELECT ID FROM D1 WHERE ID > ? ORDER BY ID"), {2}}},
            [&](int statement, const QStringList &row) { texts.append({statement, row}); }, {0, 3}, sets))
            << db().LastError().toStdString();
        if (engine() == testkit::PostgreSQL) {
            EXPECT_EQ(db().Statements() - before, 1u);
        }
        EXPECT_EQ(texts, (QList<QPair<int, QStringList>>{{1, {QStringLiteral("A01"), QStringLiteral("螺丝 M3")}},
                                                         {4, {QStringLiteral("3")}},
                                                         {4, {QStringLiteral("4")}}}));
        ASSERT_EQ(sets.size(), 2u);
        ASSERT_TRUE(sets[0] && sets[1]);
        const auto own = db().OpenRecordset(named, {2});
        ASSERT_TRUE(own);
        ASSERT_EQ(sets[0]->RecordCount(), 3);
        ASSERT_EQ(sets[0]->FieldCount(), own->FieldCount());
        EXPECT_EQ(sets[0]->BaseTable(), own->BaseTable());
        EXPECT_EQ(sets[0]->KeyColumn(), own->KeyColumn());
        for (int i = 0; i < own->FieldCount(); ++i) {
            EXPECT_EQ(sets[0]->FieldName(i), own->FieldName(i));
            EXPECT_EQ(sets[0]->FieldType(i), own->FieldType(i)) << own->FieldName(i).toStdString();
            EXPECT_EQ(sets[0]->FieldAt(i).InBaseTable, own->FieldAt(i).InBaseTable);
        }
        sets[0]->MoveFirst();
        for (own->MoveFirst(); !own->IsEOF(); own->MoveNext(), sets[0]->MoveNext())
            for (int i = 0; i < own->FieldCount(); ++i) {
                SCOPED_TRACE(own->FieldName(i).toStdString() + " of " + own->Text(QStringLiteral("ID")).toStdString());
                expectSame(sets[0]->Field(i), own->Field(i));
            }
        ASSERT_EQ(sets[1]->RecordCount(), 1);
        sets[1]->MoveFirst();
        EXPECT_EQ(sets[1]->Text(QStringLiteral("Remark")), QStringLiteral("第%1遍").arg(round));
        ASSERT_TRUE(sets[1]->SetValue(QStringLiteral("Remark"), QStringLiteral("改")));
        ASSERT_TRUE(sets[1]->Update()) << db().LastError().toStdString();
        EXPECT_EQ(db().Scalar(QStringLiteral("SELECT Remark FROM D1 WHERE ID = ?"), {1}).toString(), QStringLiteral("改"));
    }
    // A failing statement fails them all and hands back no row set.
    std::vector<std::unique_ptr<Recordset>> sets;
    EXPECT_FALSE(DbUnprepared::RunTogether(db(), {{named, {1}}, {QStringLiteral("SELECT Missing FROM D1")}}, {}, {0}, sets));
    EXPECT_TRUE(sets.empty());
    EXPECT_FALSE(db().LastError().isEmpty());
}

// A kept read that fails says why and leaves the statement usable; a query that gives no rows
// set is refused; inside a doomed transaction a kept read is refused with the reason.
TEST_P(DirectReadsTest, FailingKeptReadsSayWhy)
{
    const QString sql = QStringLiteral("SELECT ID FROM D1 WHERE ID = ?");
    ASSERT_EQ(db().Scalar(sql, {1}).toInt(), 1);
    EXPECT_FALSE(db().ReadValues(QStringLiteral("SELECT NoSuchColumn FROM D1 WHERE ID = ?"), {1},
                                 [](const DbRow &) { return true; }));
    EXPECT_FALSE(db().LastError().isEmpty());
    EXPECT_FALSE(db().OpenRecordset(QStringLiteral("UPDATE D1 SET Qty = ? WHERE ID = ?"), {1.0, 1}));
    EXPECT_FALSE(db().LastError().isEmpty());
    EXPECT_EQ(db().Scalar(sql, {2}).toInt(), 2) << db().LastError().toStdString();
    {
        Transaction outer(db());
        ASSERT_TRUE(outer.IsActive());
        {
            Transaction inner(db());
            ASSERT_TRUE(inner.IsActive());
        } // rolls back: the whole transaction is doomed
        EXPECT_FALSE(db().Scalar(sql, {1}).isValid());
        EXPECT_FALSE(db().LastError().isEmpty());
        EXPECT_FALSE(db().OpenRecordset(sql, {1}));
    }
    EXPECT_EQ(db().Scalar(sql, {3}).toInt(), 3) << db().LastError().toStdString();
}

// Statements sent together and statements run one at a time share the statements the connection
// keeps: one statement twice in one round trip, then alone, runs each time; after another
// workstation changed what a kept statement returns, the attempt that meets it fails and the next
// one runs on a statement prepared afresh.
TEST_P(DirectReadsTest, StatementsSentTogetherShareTheKeptOnes)
{
    const QString add = QStringLiteral("UPDATE D1 SET Qty = Qty + ? WHERE ID = ? RETURNING ID, Qty");
    const QString read = QStringLiteral("SELECT Qty FROM D1 WHERE ID = ?");
    {
        Transaction t(db());
        ASSERT_TRUE(t.IsActive());
        QStringList seen;
        ASSERT_TRUE(DbUnprepared::RunTogether(db(), {{add, {1.0, 1}}, {add, {1.0, 1}}, {read, {1}}},
                                              [&seen](int statement, const QStringList &row) {
                                                  seen << QString::number(statement) + QLatin1Char(':') + row.join(QLatin1Char('/'));
                                              }))
            << db().LastError().toStdString();
        EXPECT_EQ(seen, (QStringList{QStringLiteral("0:1/3.5"), QStringLiteral("1:1/4.5"), QStringLiteral("2:4.5")}));
        QStringList alone;
        ASSERT_TRUE(db().ReadValues(add, {0.5, 1}, [&alone](const DbRow &row) {
            alone << row.value(1).toString();
            return true;
        })) << db().LastError().toStdString();
        EXPECT_EQ(alone, QStringList{QStringLiteral("5")});
        EXPECT_DOUBLE_EQ(db().Scalar(read, {1}).toDouble(), 5.0);
        ASSERT_TRUE(t.Commit()) << db().LastError().toStdString();
    }
    if (engine() != testkit::PostgreSQL)
        return;
    auto other = testkit::ConnectAgain(db());
    ASSERT_TRUE(other);
    ASSERT_TRUE(other->Execute(QStringLiteral("ALTER TABLE D1 ALTER COLUMN Qty TYPE NUMERIC(20, 3)")))
        << other->LastError().toStdString();
    other.reset();
    bool failed = false;
    for (int attempt = 1; attempt <= 2; ++attempt) {
        SCOPED_TRACE(attempt);
        Transaction t(db());
        ASSERT_TRUE(t.IsActive());
        QStringList seen;
        if (!DbUnprepared::RunTogether(db(), {{read, {1}}, {add, {1.0, 1}}},
                                       [&seen](int, const QStringList &row) { seen << row.join(QLatin1Char('/')); })) {
            EXPECT_FALSE(failed) << db().LastError().toStdString();
            EXPECT_TRUE(db().LastError().contains(QStringLiteral("0A000"))) << db().LastError().toStdString();
            failed = true;
            continue;
        }
        EXPECT_EQ(seen, (QStringList{QStringLiteral("5.000"), QStringLiteral("1/6.000")}));
        ASSERT_TRUE(t.Commit()) << db().LastError().toStdString();
        break;
    }
    EXPECT_TRUE(failed); // the kept statement returned the column's old type
    EXPECT_DOUBLE_EQ(db().Scalar(read, {1}).toDouble(), 6.0) << db().LastError().toStdString();
    EXPECT_EQ(db().Scalar(read, {1}).typeId(), QMetaType::Double);
}

// Texts bound to a kept statement are stored as their UTF-8 form, many to one statement: plain,
// Chinese, accented and four-byte characters, empty and long texts, and a moment and a flag bound
// as texts beside them; what is read back is what was bound. On a file a surrogate without its
// other half is stored as '?', the way QString::toUtf8 writes it (the server's driver stores
// another mark).
TEST_P(DirectReadsTest, BoundTextsAreStoredAsTheirUtf8)
{
    const QString lone = QString(QChar(0xd83d));
    QStringList texts = {QStringLiteral("A01"),
                         QStringLiteral("螺丝 M3 总仓"),
                         QStringLiteral("café ñ"),
                         QString::fromUtf8("\xf0\x9f\x93\xa6 箱"),
                         QStringLiteral(""),
                         QString(300, QChar(u'长'))};
    if (engine() == testkit::SQLite)
        texts << lone + QStringLiteral("x") << QStringLiteral("y") + lone << QString(QChar(0xde00)) + QStringLiteral("z");
    const QString insert = QStringLiteral("INSERT INTO D1 (ID, Code, Name, BillDate, Flag, Remark) VALUES (?, ?, ?, ?, ?, ?)");
    for (int i = 0; i < texts.size(); ++i) {
        SCOPED_TRACE(i);
        const QString &text = texts.at(i);
        ASSERT_TRUE(db().Execute(insert, {100 + i, text.left(20), text.left(50),
                                          QDateTime(QDate(2026, 12, 19), QTime(17, 5, 9)), true, text}))
            << db().LastError().toStdString();
        const QString stored = QString::fromUtf8(text.toUtf8());
        EXPECT_EQ(db().Scalar(QStringLiteral("SELECT Remark FROM D1 WHERE ID = ?"), {100 + i}).toString(), stored);
        EXPECT_EQ(db().Scalar(QStringLiteral("SELECT Name FROM D1 WHERE ID = ?"), {100 + i}).toString(),
                  QString::fromUtf8(text.left(50).toUtf8()));
        EXPECT_EQ(db().Scalar(QStringLiteral("SELECT count(*) FROM D1 WHERE ID = ? AND Code = ? AND Flag = ?"),
                              {100 + i, text.left(20), true})
                      .toInt(),
                  1);
    }
}

INSTANTIATE_ENGINES(DirectReadsTest);

} // namespace
