// The template databases made from the schema steps: seed rows, both engines alike, upgrades.
#include "core/template_data.h"
#include "platform/db/dbtool.h"
#include "platform/db/schema.h"
#include "testkit/testkit.h"

#include <QDir>

namespace {

std::unique_ptr<DbTool> openTemplateFile(const QString &kind)
{
    auto db = std::make_unique<DbTool>();
    db->Source = QDir(QStringLiteral(VIREL_TEMPLATE_DIR)).filePath(TemplateData::FileName(kind));
    EXPECT_TRUE(db->Open()) << db->LastError().toStdString();
    return db;
}

QStringList userTables(DbTool &db)
{
    const QString sql = db.DBType == DbTool::SQLite
                            ? QStringLiteral("SELECT lower(name) FROM sqlite_master WHERE type='table' "
                                             "AND name NOT LIKE 'sqlite%' ORDER BY 1")
                            : QStringLiteral("SELECT lower(tablename) FROM pg_tables WHERE schemaname = current_schema() "
                                             "ORDER BY 1");
    QStringList out;
    auto rs = db.OpenRecordset(sql);
    for (; rs && !rs->IsEOF(); rs->MoveNext())
        out << rs->Field(0).toString();
    return out;
}

// Every row of a table as text, in key order, for comparing engines.
QStringList rowsOf(DbTool &db, const QString &table)
{
    QStringList out;
    const QStringList cols = db.Columns(table);
    const QString key = db.PrimaryKey(table).isEmpty() ? cols.first() : db.PrimaryKey(table);
    auto rs = db.OpenRecordset(QStringLiteral("SELECT * FROM %1 ORDER BY %2").arg(table, key));
    for (; rs && !rs->IsEOF(); rs->MoveNext()) {
        QStringList cells;
        for (int i = 0; i < rs->FieldCount(); ++i) {
            if (rs->FieldName(i).compare(QLatin1String("AppliedAt"), Qt::CaseInsensitive) == 0)
                continue; // when the step ran
            const QVariant v = rs->Field(i);
            cells << (v.isNull() ? QStringLiteral("<null>") : rs->Text(rs->FieldName(i)));
        }
        out << cells.join(QLatin1Char('|'));
    }
    return out;
}

TEST(TemplateData, SystemDatabaseHoldsTheEditionRow)
{
    auto db = openTemplateFile(QStringLiteral("sys"));
    auto rs = db->OpenRecordset(QStringLiteral("SELECT * FROM SoftParm WHERE SoftID = ?"), {14});
    ASSERT_TRUE(rs);
    EXPECT_EQ(rs->RecordCount(), 1);
    EXPECT_FALSE(rs->Text(QStringLiteral("StrGridListIndex")).isEmpty());
}

TEST(TemplateData, AccountTemplateHoldsDefaultParameters)
{
    auto db = openTemplateFile(QStringLiteral("acct"));
    EXPECT_GT(db->Scalar(QStringLiteral("SELECT count(*) FROM Pub_ParmSet")).toInt(), 0);
    EXPECT_GT(db->Scalar(QStringLiteral("SELECT Max(DBVer) FROM Sys_DBInfo")).toInt(), 0);
}

TEST(TemplateData, EveryKindHasAFileAndSteps)
{
    for (const QString &kind : TemplateData::Kinds()) {
        EXPECT_FALSE(TemplateData::Scripts(kind).isEmpty()) << kind.toStdString();
        EXPECT_TRUE(QFile::exists(QDir(QStringLiteral(VIREL_TEMPLATE_DIR)).filePath(TemplateData::FileName(kind))))
            << kind.toStdString();
    }
}

TEST(TemplateData, PostgresAccountSetEqualsTheSqliteFile)
{
    TESTKIT_NEED_ENGINE(testkit::PostgreSQL);
    for (const QString &kind : TemplateData::Kinds()) {
        testkit::ScratchDb pg(testkit::PostgreSQL, kind);
        ASSERT_TRUE(pg.ok()) << pg.error().toStdString();
        auto lite = openTemplateFile(kind);
        const QStringList tables = userTables(*lite);
        ASSERT_EQ(userTables(pg.db()), tables) << kind.toStdString();
        for (const QString &t : tables) {
            EXPECT_EQ(pg.db().Columns(t).join(QLatin1Char(',')).toLower(), lite->Columns(t).join(QLatin1Char(',')).toLower())
                << t.toStdString();
            EXPECT_EQ(rowsOf(pg.db(), t), rowsOf(*lite, t)) << t.toStdString();
        }
    }
}

class SchemaSteps : public testkit::EngineTest
{
};

TEST_P(SchemaSteps, StepsRunOnceInOrderAndAFailedStepLeavesNothing)
{
    const QList<Schema::Script> first = {
        {QStringLiteral("x-01"), QStringLiteral("CREATE TABLE A (ID INTEGER NOT NULL PRIMARY KEY, Name CITEXT COLLATE zhci);"
                                                "INSERT INTO A (ID, Name) VALUES (1, 'a;b -- not a comment')")},
    };
    QString error;
    ASSERT_TRUE(Schema::Apply(db(), first, &error)) << error.toStdString();
    ASSERT_TRUE(Schema::Apply(db(), first, &error)) << error.toStdString(); // again: nothing to do
    EXPECT_EQ(db().Scalar(QStringLiteral("SELECT Name FROM A")).toString(), QStringLiteral("a;b -- not a comment"));

    // An older database takes only the step it lacks; a failing step leaves no trace.
    QList<Schema::Script> later = first;
    later.append({QStringLiteral("x-02"), QStringLiteral("ALTER TABLE A ADD Qty INTEGER DEFAULT 0")});
    later.append({QStringLiteral("x-03"), QStringLiteral("CREATE TABLE B (ID INTEGER); INSERT INTO NoSuch VALUES (1)")});
    EXPECT_FALSE(Schema::Apply(db(), later, &error));
    EXPECT_TRUE(error.startsWith(QStringLiteral("x-03"))) << error.toStdString();
    EXPECT_TRUE(db().HasColumn(QStringLiteral("A"), QStringLiteral("Qty")));
    EXPECT_FALSE(db().HasTable(QStringLiteral("B")));
    EXPECT_EQ(Schema::Applied(db()), (QStringList{QStringLiteral("x-01"), QStringLiteral("x-02")}));
}

INSTANTIATE_ENGINES(SchemaSteps);

TEST(SchemaSplit, QuotesAndCommentsKeepTheirSemicolons)
{
    const QStringList parts = Schema::SplitStatements(QStringLiteral(
        "-- a comment; with a semicolon\nCREATE TABLE T (A TEXT);\nINSERT INTO T VALUES ('x;''y');\n\n;"));
    ASSERT_EQ(parts.size(), 2);
    EXPECT_EQ(parts[1], QStringLiteral("INSERT INTO T VALUES ('x;''y')"));
}

} // namespace
