// Copying a table with its property tables from a database file into a database of each
// engine: appending under new IDs, replacing, leaving the source file as it was, and a copy that
// fails leaving the target as it was.

#include "export/copy_table.h"

#include "testkit/testkit.h"

#include <QSqlQuery>
#include <QTemporaryDir>

namespace {

class CopyTableTest : public testkit::EngineTest
{
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        ASSERT_TRUE(dir.isValid());
        for (const char *sql : {"CREATE TABLE Obj (ID INTEGER PRIMARY KEY, Code TEXT, Name TEXT, Amount DOUBLE PRECISION)",
                                "CREATE TABLE Prop (ID INTEGER PRIMARY KEY, ObjID INTEGER, Note TEXT)"})
            ASSERT_TRUE(db().Execute(QString::fromLatin1(sql))) << db().LastError().toStdString();
        // The source file: rows 3 to 7, each with one property row (IDs 1 to 5), and a column
        // the target lacks.
        testkit::MakeSqliteFile(path(), {"CREATE TABLE Obj (ID INTEGER PRIMARY KEY, Code TEXT, Name TEXT, Amount REAL, Extra TEXT)",
                                         "CREATE TABLE Prop (ID INTEGER PRIMARY KEY, ObjID INTEGER, Note TEXT)",
                                         "INSERT INTO Obj VALUES (3,'00123','甲',1.5,'x'),(4,'B','乙',2,'x'),(5,'C','丙',3,'x'),"
                                         "(6,'D','丁',4,'x'),(7,'E','戊',5,'x')",
                                         "INSERT INTO Prop VALUES (1,3,'p3'),(2,4,'p4'),(3,5,'p5'),(4,6,'p6'),(5,7,'p7')"});
        source.DBType = DbTool::SQLite;
        source.Source = path();
        ASSERT_TRUE(source.Open()) << source.LastError().toStdString();
    }
    QString path() const { return dir.filePath(QStringLiteral("source.mdb")); }
    QStringList rows(DbTool &d, const QString &sql)
    {
        QStringList out;
        d.ReadRows(sql, {}, [&](const QSqlQuery &q) {
            QStringList cells;
            for (int i = 0; i < 3; ++i)
                cells << q.value(i).toString();
            out << cells.join(QLatin1Char('|'));
            return true;
        });
        return out;
    }
    QTemporaryDir dir;
    DbTool source;
};

TEST_P(CopyTableTest, AppendRenumbersAfterTheTargetAndMovesThePropertyRowsAlong)
{
    for (int id = 1; id <= 10; ++id)
        ASSERT_TRUE(db().Execute(QStringLiteral("INSERT INTO Obj (ID, Code, Name) VALUES (?, ?, 'old')"), {id, QString::number(id)}));
    ASSERT_TRUE(db().Execute(QStringLiteral("INSERT INTO Prop (ID, ObjID, Note) VALUES (1, 1, 'old'), (2, 2, 'old')")));
    EXPECT_EQ(mdlIO::AppendShift(source, db(), QStringLiteral("Obj")), 8);
    QString error;
    ASSERT_TRUE(mdlIO::CopyTable(mdlIO::CopyAppend, source, db(), QStringLiteral("Obj"), QStringLiteral("|Prop|"), &error))
        << error.toStdString();
    EXPECT_EQ(rows(db(), QStringLiteral("SELECT ID, Code, Name FROM Obj WHERE ID > 10 ORDER BY ID")),
              (QStringList{"11|00123|甲", "12|B|乙", "13|C|丙", "14|D|丁", "15|E|戊"}));
    // Owners shifted by 8; the property rows' own IDs follow the target's two.
    EXPECT_EQ(rows(db(), QStringLiteral("SELECT ID, ObjID, Note FROM Prop WHERE ID > 2 ORDER BY ID")),
              (QStringList{"3|11|p3", "4|12|p4", "5|13|p5", "6|14|p6", "7|15|p7"}));
    // The source file keeps its own IDs.
    EXPECT_EQ(source.Scalar(QStringLiteral("SELECT MIN(ID) FROM Obj")).toInt(), 3);
    EXPECT_EQ(source.Scalar(QStringLiteral("SELECT MIN(ObjID) FROM Prop")).toInt(), 3);
}

TEST_P(CopyTableTest, AppendIntoAnEmptyTargetNumbersFromOne)
{
    QString error;
    ASSERT_TRUE(mdlIO::CopyTable(mdlIO::CopyAppend, source, db(), QStringLiteral("Obj"), QStringLiteral("Prop"), &error))
        << error.toStdString();
    EXPECT_EQ(rows(db(), QStringLiteral("SELECT ID, Code, Amount FROM Obj ORDER BY ID")).first(), QStringLiteral("1|00123|1.5"));
    EXPECT_EQ(rows(db(), QStringLiteral("SELECT ID, ObjID, Note FROM Prop ORDER BY ID")).first(), QStringLiteral("1|1|p3"));
    // The same file twice appends its rows twice.
    ASSERT_TRUE(mdlIO::CopyTable(mdlIO::CopyAppend, source, db(), QStringLiteral("Obj"), QStringLiteral("Prop"), &error));
    EXPECT_EQ(db().Scalar(QStringLiteral("SELECT COUNT(*) FROM Obj")).toInt(), 10);
    EXPECT_EQ(db().Scalar(QStringLiteral("SELECT MAX(ObjID) FROM Prop")).toInt(), 10);
}

TEST_P(CopyTableTest, ReplaceEmptiesTheTargetAndKeepsTheIDs)
{
    ASSERT_TRUE(db().Execute(QStringLiteral("INSERT INTO Obj (ID, Code) VALUES (99, 'gone')")));
    QString error;
    ASSERT_TRUE(mdlIO::CopyTable(mdlIO::CopyReplace, source, db(), QStringLiteral("Obj"), {}, &error)) << error.toStdString();
    EXPECT_EQ(rows(db(), QStringLiteral("SELECT ID, Code, Name FROM Obj ORDER BY ID")).first(), QStringLiteral("3|00123|甲"));
    EXPECT_EQ(db().Scalar(QStringLiteral("SELECT COUNT(*) FROM Obj")).toInt(), 5);
}

TEST_P(CopyTableTest, AFailedCopyLeavesTheTargetAsItWas)
{
    QString error;
    // A property table the target lacks: the main rows copied before it are not kept.
    EXPECT_FALSE(mdlIO::CopyTable(mdlIO::CopyAppend, source, db(), QStringLiteral("Obj"), QStringLiteral("Missing"), &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_EQ(db().Scalar(QStringLiteral("SELECT COUNT(*) FROM Obj")).toInt(), 0);
    // A name that is not a plain identifier never reaches SQL.
    EXPECT_FALSE(mdlIO::CopyTable(mdlIO::CopyReplace, source, db(), QStringLiteral("Obj; DROP TABLE Prop"), {}, &error));
    EXPECT_TRUE(db().HasTable(QStringLiteral("Prop")));
}

INSTANTIATE_ENGINES(CopyTableTest);

} // namespace
