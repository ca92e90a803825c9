// Rows added in batched mode: held back, then written together in multi-row statements, with
// the same stored rows, defaults and generated keys as rows written one by one, and all or none
// of them on a failure.

#include "platform/db/recordset.h"
#include "testkit/testkit.h"

#include <QDateTime>
#include <QSqlDriver>
#include <optional>
#include <sqlite3.h>

namespace {

class RecordsetBatchTest : public testkit::EngineTest
{
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        ASSERT_TRUE(db().Execute(QStringLiteral(
            "CREATE TABLE L1 (ID INTEGER NOT NULL PRIMARY KEY, BillCode CITEXT COLLATE zhci DEFAULT '', "
            "Name VARCHAR(20) DEFAULT 'x''y', Qty DOUBLE PRECISION DEFAULT 0, N INTEGER DEFAULT 1, "
            "BillDate TIMESTAMP, Flag SMALLINT, Remark TEXT)")))
            << db().LastError().toStdString();
    }

    int stored(const QString &table = QStringLiteral("L1"))
    {
        return db().Scalar(QStringLiteral("SELECT count(*) FROM ") + table).toInt();
    }

    // Every row of the set equals the stored row of its ID, field by field, value and type.
    void expectSetAsStored(const Recordset &rs)
    {
        auto copy = rs.Clone();
        for (bool more = copy->MoveFirst(); more; more = copy->MoveNext()) {
            const QVariant id = copy->Value(QStringLiteral("ID"));
            SCOPED_TRACE("ID " + id.toString().toStdString());
            const auto row = db().OpenRecordset(QStringLiteral("SELECT * FROM L1 WHERE ID = ?"), {id});
            ASSERT_TRUE(row);
            ASSERT_EQ(row->RecordCount(), 1);
            for (int i = 0; i < copy->FieldCount(); ++i) {
                const QString name = copy->FieldName(i);
                SCOPED_TRACE(name.toStdString());
                const QVariant mine = copy->Value(name);
                const QVariant read = row->Value(name);
                EXPECT_EQ(mine.isNull(), read.isNull());
                EXPECT_EQ(mine.typeId(), read.typeId()) << mine.typeName() << " / " << read.typeName();
                if (!read.isNull()) {
                    EXPECT_EQ(mine, read) << mine.toString().toStdString() << " / " << read.toString().toStdString();
                }
            }
        }
    }

    // Adds `count` rows with IDs from `first`, giving a different set of fields row by row so
    // that consecutive rows change statement shape now and then.
    static void addRows(Recordset &rs, int first, int count)
    {
        for (int i = 0; i < count; ++i) {
            const int id = first + i;
            rs.AddNew();
            ASSERT_TRUE(rs.SetValue(QStringLiteral("ID"), id));
            ASSERT_TRUE(rs.SetValue(QStringLiteral("BillCode"), QStringLiteral("B%1").arg(id % 3)));
            if ((i / 5) % 2 == 0) {
                rs.SetValue(QStringLiteral("Qty"), QStringLiteral("%1.5").arg(id));
                rs.SetValue(QStringLiteral("BillDate"), QDateTime(QDate(2024, 3, 1 + id % 28), QTime(8, id % 60)));
                rs.SetValue(QStringLiteral("Flag"), id % 2 == 0);
            } else {
                rs.SetValue(QStringLiteral("Name"), QStringLiteral("名%1").arg(id));
                rs.SetValue(QStringLiteral("N"), double(id));
                rs.SetValue(QStringLiteral("Remark"), i % 3 == 0   ? QVariant()
                                                      : i % 3 == 1 ? QVariant(QStringLiteral(""))
                                                                   : QVariant(QStringLiteral("备注 '%1'").arg(id)));
            }
            ASSERT_TRUE(rs.Update()) << rs.FieldCount();
        }
    }

    // SQLite: lowers the number of values one statement may bind on this connection.
    void limitBoundValues(int most)
    {
        const QVariant h = db().Database().driver()->handle();
        ASSERT_EQ(qstrcmp(h.typeName(), "sqlite3*"), 0);
        sqlite3_limit(*static_cast<sqlite3 *const *>(h.constData()), SQLITE_LIMIT_VARIABLE_NUMBER, most);
        ASSERT_EQ(db().MaxBoundValues(), most);
    }
};

TEST_P(RecordsetBatchTest, HeldBackRowsAreStoredAsGivenWithTheirDefaults)
{
    struct Case
    {
        const char *what;
        int rows;
        int boundLimit; // SQLite only; 0 keeps the engine's
    };
    const Case cases[] = {
        {"one row", 1, 0},
        {"a ten-line bill", 10, 0},
        {"more rows than one statement takes", 150, 0},
        {"a limit of bound values below a row set's worth", 37, 20},
    };
    int first = 1;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        if (c.boundLimit > 0 && engine() != testkit::SQLite)
            continue;
        if (c.boundLimit > 0)
            limitBoundValues(c.boundLimit);
        const int before = stored();
        auto rs = db().OpenEmptyRows(QStringLiteral("L1"));
        ASSERT_TRUE(rs) << db().LastError().toStdString();
        rs->SetBatchInserts(true);
        addRows(*rs, first, c.rows);
        EXPECT_EQ(rs->RecordCount(), c.rows);
        EXPECT_EQ(rs->PendingInserts(), c.rows);
        EXPECT_EQ(stored(), before); // held back until flushed
        ASSERT_TRUE(rs->FlushInserts()) << db().LastError().toStdString();
        EXPECT_EQ(rs->PendingInserts(), 0);
        EXPECT_EQ(stored(), before + c.rows);
        expectSetAsStored(*rs);
        first += c.rows;
    }
}

// A column given the value its default stores may be left to the default; a row stores what it
// was given all the same, also held back with rows that give other columns, and a typed empty
// value or a near-default stays what it is. An empty text where the column has no default is
// stored as an empty text, beside rows that give the column a text or nothing.
TEST_P(RecordsetBatchTest, ValuesEqualToTheDefaultsAreStoredAsGiven)
{
    struct Case
    {
        const char *what;
        const char *column;
        QVariant given;
        QVariant stored; // as read back; invalid: NULL
    };
    const Case cases[] = {
        {"empty text, the default", "BillCode", QStringLiteral(""), QStringLiteral("")},
        {"quoted text, the default", "Name", QStringLiteral("x'y"), QStringLiteral("x'y")},
        {"text beside the default", "Name", QStringLiteral("x'y "), QStringLiteral("x'y ")},
        {"zero, the default", "Qty", 0.0, 0.0},
        {"whole zero into a real column", "Qty", 0, 0.0},
        {"typed empty number", "Qty", QVariant(QMetaType::fromType<double>()), QVariant()},
        {"one as a real, the default", "N", 1.0, 1},
        {"two beside the default", "N", 2, 2},
        {"nothing, no default", "Remark", QVariant(), QVariant()},
        {"empty text, no default", "Remark", QStringLiteral(""), QStringLiteral("")},
        {"text, no default", "Remark", QStringLiteral("备注"), QStringLiteral("备注")},
        {"no, no default", "Flag", false, 0},
    };
    // Written by the set, held back and flushed, or handed over as statements the caller sends.
    for (const char *mode : {"held back together", "one by one", "handed over"}) {
        SCOPED_TRACE(mode);
        const bool handed = qstrcmp(mode, "handed over") == 0;
        ASSERT_TRUE(db().Execute(QStringLiteral("DELETE FROM L1")));
        auto rs = db().OpenEmptyRows(QStringLiteral("L1"));
        ASSERT_TRUE(rs) << db().LastError().toStdString();
        rs->SetBatchInserts(qstrcmp(mode, "one by one") != 0);
        int id = 0;
        for (const Case &c : cases) {
            rs->AddNew();
            ASSERT_TRUE(rs->SetValue(QStringLiteral("ID"), ++id));
            ASSERT_TRUE(rs->SetValue(QLatin1String(c.column), c.given)) << c.what;
            ASSERT_TRUE(rs->Update()) << c.what << ": " << db().LastError().toStdString();
        }
        if (handed) {
            QList<DbUnprepared::Statement> statements;
            rs->TakeInserts(statements);
            EXPECT_EQ(rs->PendingInserts(), 0);
            EXPECT_EQ(stored(), 0);
            ASSERT_FALSE(statements.isEmpty());
            ASSERT_TRUE(DbUnprepared::RunTogether(db(), statements)) << db().LastError().toStdString();
        }
        ASSERT_TRUE(rs->FlushInserts()) << db().LastError().toStdString();
        expectSetAsStored(*rs);
        id = 0;
        for (const Case &c : cases) {
            SCOPED_TRACE(c.what);
            const auto row = db().OpenRecordset(QStringLiteral("SELECT * FROM L1 WHERE ID = ?"), {++id});
            ASSERT_TRUE(row && row->RecordCount() == 1);
            const QVariant read = row->Value(QLatin1String(c.column));
            EXPECT_EQ(read.isNull(), !c.stored.isValid()) << read.toString().toStdString();
            if (c.stored.isValid()) {
                EXPECT_EQ(read.toString(), c.stored.toString());
            }
        }
    }
}

// An empty text in a column whose default is another goes into the statement as a constant
// rather than as a bound value, also when rows held back together differ in the other columns
// they give but all leave that one empty.
TEST_P(RecordsetBatchTest, EmptyTextsGoIntoTheStatementAsConstants)
{
    auto rs = db().OpenEmptyRows(QStringLiteral("L1"));
    ASSERT_TRUE(rs) << db().LastError().toStdString();
    rs->SetBatchInserts(true);
    const struct
    {
        int id;
        const char *name; // null: not given, so the default
    } rows[] = {{1, nullptr}, {2, "名"}};
    for (const auto &r : rows) {
        rs->AddNew();
        ASSERT_TRUE(rs->SetValue(QStringLiteral("ID"), r.id));
        ASSERT_TRUE(rs->SetValue(QStringLiteral("Remark"), QStringLiteral("")));
        if (r.name) {
            ASSERT_TRUE(rs->SetValue(QStringLiteral("Name"), QString::fromUtf8(r.name)));
        }
        ASSERT_TRUE(rs->Update()) << db().LastError().toStdString();
    }
    // One statement for both.
    QList<DbUnprepared::Statement> statements;
    rs->TakeInserts(statements);
    ASSERT_EQ(statements.size(), 1);
    qsizetype bound = 0;
    for (const DbUnprepared::Statement &s : statements) {
        EXPECT_TRUE(s.sql.contains(QStringLiteral("''"))) << s.sql.toStdString();
        bound += s.params.size();
    }
    EXPECT_EQ(bound, 4) << "the ID and the name of each row";
    ASSERT_TRUE(DbUnprepared::RunTogether(db(), statements)) << db().LastError().toStdString();
    expectSetAsStored(*rs);
    for (const auto &r : rows) {
        SCOPED_TRACE(r.id);
        const auto row = db().OpenRecordset(QStringLiteral("SELECT Remark, Name FROM L1 WHERE ID = ?"), {r.id});
        ASSERT_TRUE(row && row->RecordCount() == 1);
        EXPECT_FALSE(row->Value(QStringLiteral("Remark")).isNull());
        EXPECT_EQ(row->Value(QStringLiteral("Remark")).toString(), QString());
        EXPECT_EQ(row->Value(QStringLiteral("Name")).toString(),
                  r.name ? QString::fromUtf8(r.name) : QStringLiteral("x'y"));
    }
}

// A set that only writes stores the same rows as one that keeps them, keeps none itself, and on
// a failing flush stores none of them.
TEST_P(RecordsetBatchTest, WriteOnlyRowsAreStoredAsKeptOnesAre)
{
    const auto storedRows = [this] {
        QList<QVariantList> rows;
        const auto rs = db().OpenRecordset(QStringLiteral("SELECT * FROM L1 ORDER BY ID"));
        for (bool more = rs && rs->MoveFirst(); more; more = rs->MoveNext())
            rows.append(rs->CurrentRow());
        return rows;
    };
    QList<QVariantList> written[2];
    for (const bool keep : {false, true}) {
        SCOPED_TRACE(keep ? "kept" : "write-only");
        ASSERT_TRUE(db().Execute(QStringLiteral("DELETE FROM L1")));
        auto rs = db().OpenEmptyRows(QStringLiteral("L1"));
        ASSERT_TRUE(rs) << db().LastError().toStdString();
        rs->SetBatchInserts(true);
        rs->SetKeepAdded(keep);
        addRows(*rs, 1, 12);
        EXPECT_EQ(rs->PendingInserts(), 12);
        ASSERT_TRUE(rs->FlushInserts()) << db().LastError().toStdString();
        EXPECT_EQ(rs->RecordCount(), keep ? 12 : 0);
        written[keep ? 1 : 0] = storedRows();
    }
    ASSERT_EQ(written[0].size(), 12);
    ASSERT_EQ(written[0].size(), written[1].size());
    for (qsizetype r = 0; r < written[0].size(); ++r) {
        ASSERT_EQ(written[0][r].size(), written[1][r].size());
        for (qsizetype c = 0; c < written[0][r].size(); ++c) {
            const QVariant &mine = written[0][r][c];
            const QVariant &kept = written[1][r][c];
            SCOPED_TRACE(QStringLiteral("row %1 column %2").arg(r).arg(c).toStdString());
            EXPECT_EQ(mine.isNull(), kept.isNull());
            EXPECT_EQ(mine.typeId(), kept.typeId());
            EXPECT_EQ(mine, kept);
        }
    }

    // Three statements (two shapes, then the clash): the first two are undone with the third.
    auto rs = db().OpenEmptyRows(QStringLiteral("L1"));
    ASSERT_TRUE(rs);
    rs->SetBatchInserts(true);
    rs->SetKeepAdded(false);
    addRows(*rs, 100, 7);
    addRows(*rs, 1, 1); // takes a stored row's ID
    EXPECT_FALSE(rs->FlushInserts());
    EXPECT_EQ(stored(), 12);
    // The set goes on writing after the failure.
    addRows(*rs, 200, 2);
    ASSERT_TRUE(rs->FlushInserts()) << db().LastError().toStdString();
    EXPECT_EQ(stored(), 14);
    EXPECT_EQ(rs->RecordCount(), 0);
}

TEST_P(RecordsetBatchTest, RowTheEngineNumbersIsWrittenAfterTheRowsHeldBackBeforeIt)
{
    const QString identity = engine() == testkit::SQLite ? QStringLiteral("INTEGER PRIMARY KEY AUTOINCREMENT")
                                                         : QStringLiteral("INTEGER GENERATED BY DEFAULT AS IDENTITY PRIMARY KEY");
    ASSERT_TRUE(db().Execute(QStringLiteral("CREATE TABLE L2 (ID %1, Name CITEXT COLLATE zhci, Qty DOUBLE PRECISION DEFAULT 0)")
                                 .arg(identity)))
        << db().LastError().toStdString();
    auto rs = db().OpenEmptyRows(QStringLiteral("L2"));
    ASSERT_TRUE(rs) << db().LastError().toStdString();
    rs->SetBatchInserts(true);
    // On SQLite the given key 5 moves the numbering on; PostgreSQL's identity starts at 1 whatever
    // is stored. Either way the held-back row must be in the table first.
    for (const auto &[id, name] : {std::pair{5, "given"}, std::pair{6, "given too"}}) {
        rs->AddNew();
        rs->SetValue(QStringLiteral("ID"), id);
        rs->SetValue(QStringLiteral("Name"), QString::fromUtf8(name));
        ASSERT_TRUE(rs->Update());
    }
    rs->AddNew();
    rs->SetValue(QStringLiteral("Name"), QStringLiteral("numbered"));
    ASSERT_TRUE(rs->Update()) << db().LastError().toStdString();
    EXPECT_EQ(rs->PendingInserts(), 0);
    EXPECT_EQ(stored(QStringLiteral("L2")), 3);
    const QVariant numbered = db().Scalar(QStringLiteral("SELECT ID FROM L2 WHERE Name = ?"), {QStringLiteral("numbered")});
    EXPECT_EQ(rs->Value(QStringLiteral("ID")), numbered);
    EXPECT_EQ(numbered.toInt(), engine() == testkit::SQLite ? 7 : 1);
    EXPECT_EQ(rs->Number(QStringLiteral("Qty")), 0.0);
}

TEST_P(RecordsetBatchTest, FailingFlushStoresNoneOfTheRows)
{
    struct Case
    {
        const char *what;
        int rows;
        int clashAt; // this row takes the ID of the first one
        bool inTransaction;
    };
    const Case cases[] = {
        {"the clash in the last statement", 70, 69, false},
        {"the clash in the first statement of several", 150, 2, false},
        {"inside a caller's transaction", 12, 11, true},
    };
    ASSERT_TRUE(db().Execute(QStringLiteral("INSERT INTO L1 (ID, Name) VALUES (1000, 'kept')")));
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        std::optional<Transaction> trans;
        if (c.inTransaction) {
            trans.emplace(db());
            ASSERT_TRUE(trans->IsActive());
            ASSERT_TRUE(db().Execute(QStringLiteral("INSERT INTO L1 (ID, Name) VALUES (2000, 'caller')")));
        }
        auto rs = db().OpenRecordset(QStringLiteral("SELECT * FROM L1 WHERE ID = 1000"));
        ASSERT_TRUE(rs);
        rs->SetBatchInserts(true);
        for (int i = 0; i < c.rows; ++i) {
            rs->AddNew();
            rs->SetValue(QStringLiteral("ID"), i == c.clashAt ? 1 : i + 1);
            ASSERT_TRUE(rs->Update());
        }
        EXPECT_FALSE(rs->FlushInserts());
        EXPECT_FALSE(db().LastError().isEmpty());
        EXPECT_EQ(rs->RecordCount(), 1); // only the row read from the table
        EXPECT_EQ(rs->Value(QStringLiteral("Name")).toString(), QStringLiteral("kept"));
        if (trans) {
            // The caller's work is lost with the rows: its transaction cannot commit.
            EXPECT_TRUE(db().IsDoomed());
            EXPECT_FALSE(trans->Commit());
        }
        EXPECT_EQ(stored(), 1) << "only the row stored before";
    }
}

// Changing or deleting a held-back row, or dropping the set, stores the rows held back first.
TEST_P(RecordsetBatchTest, HeldBackRowsAreStoredBeforeTheyChangeOrTheSetGoes)
{
    {
        auto rs = db().OpenEmptyRows(QStringLiteral("L1"));
        ASSERT_TRUE(rs);
        rs->SetBatchInserts(true);
        addRows(*rs, 1, 3);
        ASSERT_TRUE(rs->MoveFirst());
        ASSERT_TRUE(rs->SetValue(QStringLiteral("Remark"), QStringLiteral("changed")));
        ASSERT_TRUE(rs->Update()) << db().LastError().toStdString();
        EXPECT_EQ(db().Scalar(QStringLiteral("SELECT Remark FROM L1 WHERE ID = 1")).toString(), QStringLiteral("changed"));
        addRows(*rs, 4, 2);
        ASSERT_TRUE(rs->MoveLast());
        ASSERT_TRUE(rs->Delete()) << db().LastError().toStdString();
        EXPECT_EQ(db().Scalar(QStringLiteral("SELECT count(*) FROM L1 WHERE ID = 5")).toInt(), 0);
        EXPECT_EQ(stored(), 4);
        addRows(*rs, 6, 2);
        EXPECT_EQ(stored(), 4);
    }
    EXPECT_EQ(stored(), 6);
    EXPECT_EQ(db().Scalar(QStringLiteral("SELECT max(ID) FROM L1")).toInt(), 7);
}

// What an empty set needs is learnt once per table; a table changed through the connection is
// learnt afresh, and a name that is no plain name is refused.
TEST_P(RecordsetBatchTest, EmptyRowsFollowTheTableAndRefuseOddNames)
{
    auto first = db().OpenEmptyRows(QStringLiteral("l1"));
    ASSERT_TRUE(first) << db().LastError().toStdString();
    EXPECT_EQ(first->FieldCount(), 8);
    EXPECT_EQ(first->RecordCount(), 0);
    ASSERT_TRUE(db().Execute(QStringLiteral("ALTER TABLE L1 ADD COLUMN Extra INTEGER DEFAULT 7")))
        << db().LastError().toStdString();
    auto second = db().OpenEmptyRows(QStringLiteral("L1"));
    ASSERT_TRUE(second) << db().LastError().toStdString();
    ASSERT_EQ(second->FieldCount(), 9);
    second->AddNew();
    second->SetValue(QStringLiteral("ID"), 1);
    ASSERT_TRUE(second->Update()) << db().LastError().toStdString();
    EXPECT_EQ(second->Number(QStringLiteral("Extra")), 7.0);
    EXPECT_EQ(first->RecordCount(), 0); // a set handed out before shares no rows

    for (const char *odd : {"L1 WHERE 1 = 1 --", "L1;DROP TABLE L1", ""}) {
        SCOPED_TRACE(odd);
        EXPECT_FALSE(db().OpenEmptyRows(QString::fromUtf8(odd)));
        EXPECT_FALSE(db().LastError().isEmpty());
    }
    EXPECT_EQ(stored(), 1);
}

// A row whose update is refused leaves nothing to the row added after it: the fields that one
// does not give are the columns' defaults, not the refused row's values.
TEST_P(RecordsetBatchTest, ARowAddedAfterARefusedOneTakesNoneOfItsValues)
{
    for (const char *mode : {"held back, kept", "held back, write-only", "one by one"}) {
        SCOPED_TRACE(mode);
        ASSERT_TRUE(db().Execute(QStringLiteral("DELETE FROM L1")));
        auto rs = db().OpenEmptyRows(QStringLiteral("L1"));
        ASSERT_TRUE(rs) << db().LastError().toStdString();
        const int remark = rs->FieldIndex(QStringLiteral("Remark"));
        ASSERT_GE(remark, 0);
        rs->SetBatchInserts(qstrcmp(mode, "one by one") != 0);
        rs->SetKeepAdded(qstrcmp(mode, "held back, write-only") != 0);
        rs->AddNew();
        ASSERT_TRUE(rs->SetValue(QStringLiteral("ID"), 1));
        ASSERT_TRUE(rs->SetValue(QStringLiteral("Name"), QStringLiteral("名")));
        ASSERT_TRUE(rs->SetValue(QStringLiteral("Flag"), true));
        ASSERT_TRUE(rs->SetColumnValue(remark, QVariant(QStringLiteral("备注"))));
        ASSERT_TRUE(rs->SetValue(QStringLiteral("Qty"), QStringLiteral("多")));
        EXPECT_FALSE(rs->Update());
        rs->AddNew();
        ASSERT_TRUE(rs->SetValue(QStringLiteral("ID"), 2));
        ASSERT_TRUE(rs->Update()) << db().LastError().toStdString();
        ASSERT_TRUE(rs->FlushInserts()) << db().LastError().toStdString();
        EXPECT_EQ(stored(), 1);
        const auto row = db().OpenRecordset(QStringLiteral("SELECT * FROM L1 WHERE ID = 2"));
        ASSERT_TRUE(row && row->RecordCount() == 1);
        EXPECT_EQ(row->Text(QStringLiteral("Name")), QStringLiteral("x'y"));
        EXPECT_EQ(row->Number(QStringLiteral("Qty")), 0.0);
        EXPECT_TRUE(row->Value(QStringLiteral("Flag")).isNull());
        EXPECT_TRUE(row->Value(QStringLiteral("Remark")).isNull());
    }
}

// A write-only set's typed setters decide each field's part in the insert as the general setter
// decides it from the same value in a variant: the same statement, the same values bound, the
// same row stored.
TEST_P(RecordsetBatchTest, TypedValuesAreWrittenAsTheSameValuesInVariants)
{
    enum Kind { Whole, Real, Text };
    struct Case
    {
        const char *what;
        const char *column;
        Kind kind;
        QVariant value;
        QVariant then; // given to the same field afterwards; invalid: nothing more
    };
    const Case cases[] = {
        {"zero, a real column's default", "Qty", Real, 0.0, {}},
        {"minus zero beside a real default", "Qty", Real, -0.0, {}},
        {"a real beside the default", "Qty", Real, 2.5, {}},
        {"whole zero into a real column", "Qty", Whole, 0, {}},
        {"a whole number into a real column", "Qty", Whole, 3, {}},
        {"one, a whole column's default", "N", Whole, 1, {}},
        {"two beside the default", "N", Whole, 2, {}},
        {"one as a real into a whole column", "N", Real, 1.0, {}},
        {"two as a real into a whole column", "N", Real, 2.0, {}},
        {"a whole number, no default", "Flag", Whole, 0, {}},
        {"empty text, the default", "BillCode", Text, QStringLiteral(""), {}},
        {"text beside an empty default", "BillCode", Text, QStringLiteral("B1"), {}},
        {"null text beside an empty default", "BillCode", Text, QString(), {}},
        {"quoted text, the default", "Name", Text, QStringLiteral("x'y"), {}},
        {"empty text beside another default", "Name", Text, QStringLiteral(""), {}},
        {"Chinese text", "Name", Text, QStringLiteral("名"), {}},
        {"empty text, no default", "Remark", Text, QStringLiteral(""), {}},
        {"null text, no default", "Remark", Text, QString(), {}},
        {"text, no default", "Remark", Text, QStringLiteral("备注 '1'"), {}},
        {"a text, then the default", "Name", Text, QStringLiteral("名"), QStringLiteral("x'y")},
        {"an empty text, then a text", "Remark", Text, QStringLiteral(""), QStringLiteral("备注")},
        {"a number, then the default", "Qty", Real, 4.5, 0.0},
        {"the default, then a number", "N", Whole, 1, 7},
    };
    const auto give = [](Recordset &rs, int field, Kind kind, const QVariant &v, bool typed) {
        if (!typed)
            return rs.SetColumnValue(field, QVariant(v));
        switch (kind) {
        case Whole: return rs.SetColumnWhole(field, v.toInt());
        case Real: return rs.SetColumnReal(field, v.toDouble());
        default: return rs.SetColumnText(field, v.toString());
        }
    };
    int id = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        QList<DbUnprepared::Statement> made[2];
        int ids[2] = {};
        for (const bool typed : {false, true}) {
            auto rs = db().OpenEmptyRows(QStringLiteral("L1"));
            ASSERT_TRUE(rs) << db().LastError().toStdString();
            rs->SetBatchInserts(true);
            rs->SetKeepAdded(false);
            rs->AddNew();
            ids[typed] = ++id;
            ASSERT_TRUE(rs->SetValue(QStringLiteral("ID"), id));
            const int field = rs->FieldIndex(QLatin1String(c.column));
            ASSERT_GE(field, 0);
            ASSERT_TRUE(give(*rs, field, c.kind, c.value, typed));
            if (c.then.isValid()) {
                ASSERT_TRUE(give(*rs, field, c.kind, c.then, typed));
            }
            ASSERT_TRUE(rs->Update()) << db().LastError().toStdString();
            rs->TakeInserts(made[typed]);
            ASSERT_EQ(made[typed].size(), 1);
        }
        const DbUnprepared::Statement &general = made[0].front();
        const DbUnprepared::Statement &typed = made[1].front();
        EXPECT_EQ(typed.sql, general.sql);
        ASSERT_EQ(typed.params.size(), general.params.size());
        // The first value is each row's own ID.
        for (qsizetype k = 1; k < general.params.size(); ++k) {
            EXPECT_EQ(typed.params[k].typeId(), general.params[k].typeId()) << k;
            EXPECT_EQ(typed.params[k], general.params[k]) << k;
        }
        ASSERT_TRUE(DbUnprepared::RunTogether(db(), made[0])) << db().LastError().toStdString();
        ASSERT_TRUE(DbUnprepared::RunTogether(db(), made[1])) << db().LastError().toStdString();
        const QString read = QStringLiteral("SELECT %1 FROM L1 WHERE ID = ?").arg(QLatin1String(c.column));
        const QVariant stored[2] = {db().Scalar(read, {ids[0]}), db().Scalar(read, {ids[1]})};
        EXPECT_EQ(stored[1].isNull(), stored[0].isNull());
        EXPECT_EQ(stored[1].toString(), stored[0].toString());
    }
}

// A row begun write-only and then kept holds what the engine stores, however its fields were given.
TEST_P(RecordsetBatchTest, ARowKeptAfterBeingBegunWriteOnlyHoldsWhatIsStored)
{
    QVector<QVariant> kept[2];
    for (const bool typed : {false, true}) {
        SCOPED_TRACE(typed ? "typed" : "general");
        ASSERT_TRUE(db().Execute(QStringLiteral("DELETE FROM L1")));
        auto rs = db().OpenEmptyRows(QStringLiteral("L1"));
        ASSERT_TRUE(rs) << db().LastError().toStdString();
        rs->SetBatchInserts(true);
        rs->SetKeepAdded(false);
        rs->AddNew();
        ASSERT_TRUE(rs->SetValue(QStringLiteral("ID"), 1));
        const int remark = rs->FieldIndex(QStringLiteral("Remark"));
        const int billCode = rs->FieldIndex(QStringLiteral("BillCode"));
        const int name = rs->FieldIndex(QStringLiteral("Name"));
        const int qty = rs->FieldIndex(QStringLiteral("Qty"));
        const int n = rs->FieldIndex(QStringLiteral("N"));
        const int flag = rs->FieldIndex(QStringLiteral("Flag"));
        if (typed) {
            ASSERT_TRUE(rs->SetColumnText(remark, QStringLiteral("")));
            ASSERT_TRUE(rs->SetColumnText(billCode, QStringLiteral("")));
            ASSERT_TRUE(rs->SetColumnText(name, QStringLiteral("名")));
            ASSERT_TRUE(rs->SetColumnWhole(qty, 0));
            ASSERT_TRUE(rs->SetColumnReal(n, 1.0));
            ASSERT_TRUE(rs->SetColumnWhole(flag, 3));
        } else {
            ASSERT_TRUE(rs->SetColumnValue(remark, QVariant(QStringLiteral(""))));
            ASSERT_TRUE(rs->SetColumnValue(billCode, QVariant(QStringLiteral(""))));
            ASSERT_TRUE(rs->SetColumnValue(name, QVariant(QStringLiteral("名"))));
            ASSERT_TRUE(rs->SetColumnValue(qty, QVariant(0)));
            ASSERT_TRUE(rs->SetColumnValue(n, QVariant(1.0)));
            ASSERT_TRUE(rs->SetColumnValue(flag, QVariant(3)));
        }
        rs->SetKeepAdded(true);
        ASSERT_TRUE(rs->Update()) << db().LastError().toStdString();
        ASSERT_TRUE(rs->FlushInserts()) << db().LastError().toStdString();
        ASSERT_EQ(rs->RecordCount(), 1);
        expectSetAsStored(*rs);
        rs->MoveFirst();
        kept[typed] = rs->CurrentRow();
    }
    ASSERT_EQ(kept[0].size(), kept[1].size());
    for (qsizetype i = 0; i < kept[0].size(); ++i) {
        EXPECT_EQ(kept[1][i].isNull(), kept[0][i].isNull()) << i;
        EXPECT_EQ(kept[1][i].typeId(), kept[0][i].typeId()) << i;
        EXPECT_EQ(kept[1][i], kept[0][i]) << i;
    }
}

INSTANTIATE_ENGINES(RecordsetBatchTest);

} // namespace
