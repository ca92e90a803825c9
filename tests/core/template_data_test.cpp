// The template databases made from the schema steps: seed rows, both engines alike, upgrades.
#include "core/set_identity.h"
#include "core/template_data.h"
#include "platform/db/dbtool.h"
#include "platform/db/recordset.h"
#include "platform/db/schema.h"
#include "testkit/testkit.h"

#include <QDir>
#include <QMap>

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
protected:
    // The account-set steps that come before `step`.
    static QList<Schema::Script> stepsBefore(const QString &step)
    {
        QList<Schema::Script> before;
        for (const Schema::Script &s : TemplateData::Scripts(QStringLiteral("acct")))
            if (s.Name < step)
                before << s;
        return before;
    }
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

// A step for the server alone runs there; a file records it as taken without running it, so
// both engines list the same steps and a file never meets the server's statements.
TEST_P(SchemaSteps, AServerOnlyStepRunsOnTheServerAndIsOnlyRecordedInAFile)
{
    const QList<Schema::Script> steps = {
        {QStringLiteral("x-01.pg.sql"),
         QStringLiteral("CREATE OR REPLACE FUNCTION x_probe() RETURNS INTEGER LANGUAGE plpgsql AS 'BEGIN RETURN 7; END'")},
        {QStringLiteral("x-02"), QStringLiteral("CREATE TABLE A (ID INTEGER NOT NULL PRIMARY KEY)")},
    };
    QString error;
    ASSERT_TRUE(Schema::Apply(db(), steps, &error)) << error.toStdString();
    EXPECT_EQ(Schema::Applied(db()), (QStringList{QStringLiteral("x-01.pg.sql"), QStringLiteral("x-02")}));
    EXPECT_TRUE(db().HasTable(QStringLiteral("A")));
    if (engine() == testkit::PostgreSQL)
        EXPECT_EQ(db().Scalar(QStringLiteral("SELECT x_probe()")).toInt(), 7);
}

// The indexes of a table as `name(col,col)` in lower case, sorted; keys and automatic indexes left out.
QStringList indexesOf(DbTool &db, const QString &table)
{
    QStringList out;
    if (db.DBType == DbTool::SQLite) {
        auto rs = db.OpenRecordset(QStringLiteral("SELECT I.name, C.name FROM sqlite_master AS I, pragma_index_info(I.name) AS C"
                                                  " WHERE I.type = 'index' AND lower(I.tbl_name) = lower(?)"
                                                  " AND I.name NOT LIKE 'sqlite%' ORDER BY I.name, C.seqno"),
                                   {table});
        QMap<QString, QStringList> columns;
        for (; rs && !rs->IsEOF(); rs->MoveNext())
            columns[rs->Field(0).toString().toLower()] << rs->Field(1).toString().toLower();
        for (auto it = columns.cbegin(); it != columns.cend(); ++it)
            out << it.key() + QLatin1Char('(') + it.value().join(QLatin1Char(',')) + QLatin1Char(')');
    } else {
        auto rs = db.OpenRecordset(QStringLiteral("SELECT indexname, indexdef FROM pg_indexes WHERE schemaname = current_schema()"
                                                  " AND tablename = lower(CAST(? AS TEXT)) AND indexname NOT LIKE '%_pkey'"),
                                   {table});
        for (; rs && !rs->IsEOF(); rs->MoveNext()) {
            const QString def = rs->Field(1).toString();
            const qsizetype open = def.indexOf(QLatin1Char('('), def.indexOf(QStringLiteral(" USING ")));
            QString cols = def.mid(open + 1, def.indexOf(QLatin1Char(')'), open) - open - 1).remove(QLatin1Char(' '));
            out << rs->Field(0).toString().toLower() + QLatin1Char('(') + cols.toLower() + QLatin1Char(')');
        }
    }
    out.sort();
    return out;
}

// An account set made before the step that trims the stock line indexes reaches, by that step
// alone, the indexes a new set has: none that only repeats the leading columns of another.
TEST_P(SchemaSteps, OlderAccountSetTakesTheTrimmedStockLineIndexes)
{
    const QList<Schema::Script> all = TemplateData::Scripts(QStringLiteral("acct"));
    const QList<Schema::Script> before = stepsBefore(QStringLiteral("acct-19-stock-line-indexes.sql"));
    ASSERT_LT(before.size(), all.size());
    QString error;
    ASSERT_TRUE(Schema::Apply(db(), before, &error)) << error.toStdString();
    EXPECT_TRUE(indexesOf(db(), QStringLiteral("JXC_IOCKCJB")).contains(QStringLiteral("ix_jxc_iockcjb_clcode(clcode)")));
    ASSERT_TRUE(Schema::Apply(db(), all, &error)) << error.toStdString();

    EXPECT_EQ(indexesOf(db(), QStringLiteral("JXC_IOCKCJB")),
              (QStringList{QStringLiteral("ix_jxc_iockcjb_billcode_clcode_ckname(billcode,clcode,ckname)"),
                           QStringLiteral("ix_jxc_iockcjb_clcode_ckname(clcode,ckname)"),
                           QStringLiteral("ix_jxc_iockcjb_relbillcode(relbillcode)")}));
    const QStringList payments = indexesOf(db(), QStringLiteral("JXC_SFB"));
    EXPECT_TRUE(payments.contains(QStringLiteral("ix_jxc_sfb_customercode_ordertype(customercode,ordertype)")))
        << payments.join(QLatin1Char(' ')).toStdString();
    for (const QString &index : payments)
        EXPECT_FALSE(index.endsWith(QStringLiteral("(customercode)"))) << index.toStdString();
}

// An account set an earlier version made takes the steps it lacks when the program opens it: its
// bills gain their version, stored bills start at 0. A database that is no account set of this
// program is left alone.
TEST_P(SchemaSteps, AnOlderAccountSetIsBroughtUpToDateWhenOpened)
{
    const QString step = QStringLiteral("acct-21-edit-versions.sql");
    const QList<Schema::Script> before = stepsBefore(step);
    QString error;
    ASSERT_TRUE(Schema::Apply(db(), before, &error)) << error.toStdString();
    ASSERT_TRUE(db().Execute(QStringLiteral("INSERT INTO JXC_IOCK (ID, Code, OrderType) VALUES (1, 'R1', 31)")));
    ASSERT_FALSE(db().HasColumn(QStringLiteral("JXC_IOCK"), QStringLiteral("Version")));

    ASSERT_TRUE(mdlSystem::UpgradeAccountSet(db(), &error)) << error.toStdString();
    EXPECT_EQ(db().Scalar(QStringLiteral("SELECT Version FROM JXC_IOCK WHERE ID = 1")).toInt(), 0);
    EXPECT_TRUE(db().HasColumn(QStringLiteral("Pub_Customer"), QStringLiteral("EditMan")));
    EXPECT_TRUE(Schema::Applied(db()).contains(step));

    testkit::ScratchDb plain(engine(), QString());
    ASSERT_TRUE(plain.ok()) << plain.error().toStdString();
    ASSERT_TRUE(mdlSystem::UpgradeAccountSet(plain.db(), &error)) << error.toStdString();
    EXPECT_FALSE(plain.db().HasTable(QStringLiteral("Sys_DBInfo")));
}

// An account set whose desk saves counted stock rows for seats and for no warehouse loses those
// rows on upgrade, and only those: a row a stock line stands behind, or of goods in a named
// warehouse, stays as it was.
TEST_P(SchemaSteps, AnUpgradedSetKeepsNoDeskStockRowsOfSeatsOrOfNoWarehouse)
{
    const QList<Schema::Script> all = TemplateData::Scripts(QStringLiteral("acct"));
    const QList<Schema::Script> before = stepsBefore(QStringLiteral("acct-33-desk-stock-repair.sql"));
    ASSERT_LT(before.size(), all.size());
    QString error;
    ASSERT_TRUE(Schema::Apply(db(), before, &error)) << error.toStdString();
    const char *setup[] = {
        "INSERT INTO Pub_CJB (ID, Code, Name) VALUES (1, 'BEER', '啤酒'), (2, 'COLA', '可乐'), (3, '102', '编号像房间的商品')",
        "INSERT INTO Hotel_XFMX (ID, BillCode, CLCode, CLName, Amount, IsRoom) VALUES "
        "(1, 'KD1', '101', '标准间', 1, 1), (2, 'KD1', 'BEER', '啤酒', 3, 0), (3, 'KD1', 'V01', 'KTV', 1, 1)",
        "INSERT INTO JXC_IOCKCJB (ID, BillCode, OrderNo, IOType, CKName, CLCode, Amount) VALUES "
        "(1, 'JH1', 1, 1, '主仓库', 'BEER', 20), (2, 'JH2', 1, 1, '', 'COLA', 5), (3, 'JH3', 1, 1, '主仓库', '102', 2)",
        // Written by the earlier saves: the seats 101, V01 and 201 (a cancelled bill), BEER of no warehouse.
        "INSERT INTO JXC_CKCJB (CKName, CLCode, Amount) VALUES ('', '101', 0), ('主仓库', '101', 0), ('', 'V01', 0), "
        "('主仓库', '201', 0), ('', 'BEER', 0)",
        // Rows that stay: goods in their warehouse, a row of no warehouse a stock line stands behind,
        // a goods whose code a room also has.
        "INSERT INTO JXC_CKCJB (CKName, CLCode, Amount) VALUES ('主仓库', 'BEER', 20), ('', 'COLA', 5), ('主仓库', '102', 2)"};
    for (const char *sql : setup)
        ASSERT_TRUE(db().Execute(QString::fromUtf8(sql))) << sql << " " << db().LastError().toStdString();
    ASSERT_TRUE(Schema::Apply(db(), all, &error)) << error.toStdString();

    QStringList rows;
    auto rs = db().OpenRecordset(QStringLiteral("SELECT CKName, CLCode, Amount FROM JXC_CKCJB ORDER BY CLCode, CKName"));
    ASSERT_TRUE(rs);
    for (bool more = rs->MoveFirst(); more && !rs->IsEOF(); more = rs->MoveNext())
        rows << rs->Text(QStringLiteral("CKName")) + QLatin1Char('/') + rs->Text(QStringLiteral("CLCode")) + QLatin1Char('/')
                    + rs->Text(QStringLiteral("Amount"));
    EXPECT_EQ(rows, (QStringList{QStringLiteral("主仓库/102/2"), QStringLiteral("主仓库/BEER/20"), QStringLiteral("/COLA/5")}));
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
