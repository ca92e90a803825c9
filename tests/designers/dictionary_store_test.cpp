// Dictionary definitions, their entries' query, the guarded writes and the refresh of the
// dictionary list, on a fresh account set.

#include "designers/designers_fixture.h"

#include "designers/dictionary_store.h"
#include "platform/db/recordset.h"

namespace {

using DictionaryStore = DesignersTest;

// The text in tblName is split at its Where: 'HTB Where SBIOType<>1' gives the table HTB and the
// condition SBIOType<>1. An empty text stands for Pub_TypeDetail, and grid kind 0 comes back as
// 12. A text that is no plain table name gives an empty table while Found stays true, so a caller
// has to look at both.
TEST_P(DictionaryStore, DefinitionsNameTheirTableConditionAndGridKind)
{
    exec(QStringLiteral("INSERT INTO Pub_TypeList (ID, Code, Name, tblName, GridType) VALUES "
                        "(900, 'a', '甲', '', 0), (901, 'b', '乙', 'HTB Where SBIOType<>1', 12), "
                        "(902, 'c', '丙', 'JXC_CK;drop', 12), (903, 'd', '丁', 'Sys_UnitTran', 8714)"));
    struct Case { qint64 id; bool found; const char *table; const char *condition; int grid; };
    const Case cases[]{
        {900, true, "Pub_TypeDetail", "", 12},
        {901, true, "HTB", "SBIOType<>1", 12},
        {902, true, "", "", 12},
        {903, true, "Sys_UnitTran", "", 8714},
        {999, false, "", "", 12},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.id);
        const mdlTypeSet::TypeListInfo info = mdlTypeSet::ReadTypeListInfo(db(), c.id);
        EXPECT_EQ(info.Found, c.found);
        EXPECT_EQ(info.TableName, QString::fromLatin1(c.table));
        EXPECT_EQ(info.Condition, QString::fromLatin1(c.condition));
        EXPECT_EQ(info.GridType, c.grid);
    }
    // A table name with a space in it yields an empty query text, which a caller must take as
    // nothing to run.
    QVariantList params;
    EXPECT_EQ(mdlTypeSet::EntriesQuery(QStringLiteral("x y"), {}, 1, params), QString());
}

// The condition SBIOType<>1 has to reach the query that fills the grid. Of the three contracts the
// second has SBIOType 1, so contracts 1 and 3 are left.
TEST_P(DictionaryStore, AConditionInTheDefinitionLimitsTheEntriesShown)
{
    exec(QStringLiteral("INSERT INTO HTB (ID, Code, Name, SBIOType, OrderNo) VALUES (1, '1', '甲合同', 0, 1), "
                        "(2, '2', '乙合同', 1, 2), (3, '3', '丙合同', 2, 3)"));
    exec(QStringLiteral("INSERT INTO Pub_TypeList (ID, Code, Name, tblName, GridType) VALUES (901, 'htlist', '合同', 'HTB Where SBIOType<>1', 12)"));
    exec(QStringLiteral("INSERT INTO Pub_TypeDetail (ID, ObjID, Code, Name, OrderNo) VALUES (9500, 900, 'x', '甲', 1)"));
    exec(QStringLiteral("INSERT INTO Pub_TypeList (ID, Code, Name, tblName, GridType) VALUES (900, 'own', '自有', '', 0)"));

    FlexGrid &g = *open(QStringLiteral("901K"), false).grdPage;
    EXPECT_EQ(g.Rows() - g.FixedRows(), 2);
    EXPECT_GT(rowOf(g, "Name", QStringLiteral("甲合同")), 0);
    EXPECT_EQ(rowOf(g, "Name", QStringLiteral("乙合同")), -1);

    // An empty table name lists the dictionary's own entries, in grid kind 12.
    dlgTypeSet &own = *window;
    // The window that open() left is set up again for another dictionary. show() on a visible
    // widget does nothing, so it is hidden first and comes up anew with the new key.
    own.Init(QStringLiteral("900K"), gDbData.get(), QStringLiteral("Pub_TypeDetail"), false);
    own.hide();
    own.show();
    EXPECT_EQ(own.GridType(), 12);
    EXPECT_EQ(own.TableName(), QStringLiteral("Pub_TypeDetail"));
    EXPECT_EQ(own.grdPage->Rows() - own.grdPage->FixedRows(), 1);
}

// The write functions answer with an empty string on success and a message on refusal, so the
// checks look at the text returned and then at the stored row.
TEST_P(DictionaryStore, WritesAreBoundAndRefusedWholly)
{
    // The apostrophe would end a quoted literal if the value were pasted into the statement; bound
    // as a parameter it comes back letter for letter.
    EXPECT_EQ(mdlTypeSet::WriteCell(db(), QStringLiteral("Pub_TypeDetail"), QStringLiteral("Name"),
                                    QStringLiteral("O'Neil 100%"), 8701),
              QString());
    EXPECT_EQ(value(QStringLiteral("SELECT Name FROM Pub_TypeDetail WHERE ID = 8701")).toString(), QStringLiteral("O'Neil 100%"));
    // Here the column argument carries an assignment of its own. A column name cannot be bound, so
    // it has to be checked before it goes into a statement.
    EXPECT_FALSE(mdlTypeSet::WriteCell(db(), QStringLiteral("Pub_TypeDetail"), QStringLiteral("Name = 'x', Code"),
                                       QStringLiteral("y"), 8701)
                     .isEmpty());
    EXPECT_FALSE(mdlTypeSet::WriteName(db(), QStringLiteral("JXC_CK"), 1, QStringLiteral("a"), QStringLiteral("A")).isEmpty())
        << "JXC_CK has no SName: nothing of the write stays";
    // Name and initials go together: a table without SName keeps its name.
    exec(QStringLiteral("INSERT INTO JXC_CK (ID, Code, Name, OrderNo) VALUES (70, '70', '旧仓', 1)"));
    EXPECT_FALSE(mdlTypeSet::WriteName(db(), QStringLiteral("JXC_CK"), 70, QStringLiteral("新仓"), QStringLiteral("XC")).isEmpty());
    EXPECT_EQ(value(QStringLiteral("SELECT Name FROM JXC_CK WHERE ID = 70")).toString(), QStringLiteral("旧仓"));
}

// Stock and bills refer to a warehouse by its name and not by its ID, which is why WarehouseUse
// takes a name and why a name in use may not be changed. The answer is the word for the place of
// use, or empty when there is none.
TEST_P(DictionaryStore, AWarehouseIsInUseWhileStockOrBillsNameIt)
{
    exec(QStringLiteral("INSERT INTO JXC_CK (ID, Code, Name, OrderNo) VALUES (60, '60', '甲仓', 1), (61, '61', '乙仓', 2), "
                        "(62, '62', '丙仓', 3)"));
    exec(QStringLiteral("INSERT INTO JXC_CKCJB (CLCode, CKName, Amount) VALUES ('G1', '甲仓', 1)"));
    exec(QStringLiteral("INSERT INTO JXC_Order (ID, Code, InCK) VALUES (1, 'B1', '乙仓')"));
    EXPECT_EQ(mdlTypeSet::WarehouseUse(db(), QStringLiteral("甲仓")), QStringLiteral("库存"));
    EXPECT_EQ(mdlTypeSet::WarehouseUse(db(), QStringLiteral("乙仓")), QStringLiteral("单据"));
    EXPECT_EQ(mdlTypeSet::WarehouseUse(db(), QStringLiteral("丙仓")), QString());
    EXPECT_EQ(mdlTypeSet::WriteCell(db(), QStringLiteral("JXC_CK"), QStringLiteral("Name"), QStringLiteral("丁仓"), 62), QString());
    // The refusal names 乙仓, the stored name, not the typed 戊仓: WriteCell has to look up the
    // present name of row 61 before it can ask about its use.
    EXPECT_EQ(mdlTypeSet::WriteCell(db(), QStringLiteral("JXC_CK"), QStringLiteral("Name"), QStringLiteral("戊仓"), 61),
              mdlTypeSet::WarehouseUsedText(QStringLiteral("乙仓"), QStringLiteral("单据")));
}

// The merge goes from the system database into the account set. Rows of the source are matched by
// ID, and rows the source does not have are left alone.
TEST_P(DictionaryStore, RefreshingTheDictionaryListMergesByID)
{
    exec(QStringLiteral("INSERT INTO Pub_TypeList (ID, Code, Name) VALUES (950, 'mine', '用户加的')"));
    DbTool &sys = *gDbSys;
    ASSERT_TRUE(sys.Execute(QStringLiteral("CREATE TABLE Pub_TypeList (ID INTEGER NOT NULL PRIMARY KEY, Code TEXT, Name TEXT, OrderNo INTEGER)")));
    ASSERT_TRUE(sys.Execute(QStringLiteral("INSERT INTO Pub_TypeList (ID, Code, Name, OrderNo) VALUES (1, 'Department', '部门科室', 1), "
                                           "(960, 'new', '新字典', 960)")));
    int merged = 0;
    EXPECT_EQ(mdlTypeSet::MergeTypeList(sys, db(), &merged), QString());
    EXPECT_EQ(merged, 2);
    EXPECT_EQ(value(QStringLiteral("SELECT Name FROM Pub_TypeList WHERE ID = 1")).toString(), QStringLiteral("部门科室"));
    EXPECT_EQ(value(QStringLiteral("SELECT Name FROM Pub_TypeList WHERE ID = 960")).toString(), QStringLiteral("新字典"));
    EXPECT_EQ(value(QStringLiteral("SELECT Name FROM Pub_TypeList WHERE ID = 950")).toString(), QStringLiteral("用户加的"));
    // ID 72 comes with the fresh account set and is not in the source, so a merge that replaced
    // the whole table would lose it.
    EXPECT_EQ(value(QStringLiteral("SELECT Name FROM Pub_TypeList WHERE ID = 72")).toString(), QStringLiteral("出入库类型"));
}

// The older set lacks the tree columns, so SetTreeMode has to extend the tables before it can
// store the mode, while another connection has already read them.
TEST_P(DictionaryStore, ATreeSwitchOnAnOlderSetAddsTheColumnsAndStillMarksTheTree)
{
    testkit::ScratchDb old(engine());
    ASSERT_TRUE(old.ok()) << old.error().toStdString();
    DbTool &o = old.db();
    ASSERT_TRUE(o.Execute(QStringLiteral("CREATE TABLE Pub_TypeList (ID INTEGER NOT NULL PRIMARY KEY, Code TEXT, Name TEXT)")));
    ASSERT_TRUE(o.Execute(QStringLiteral("CREATE TABLE Pub_TypeDetail (ID INTEGER NOT NULL PRIMARY KEY, ObjID INTEGER, Name TEXT)")));
    ASSERT_TRUE(o.Execute(QStringLiteral("INSERT INTO Pub_TypeList (ID, Code, Name) VALUES (13, 'address', '地址')")));
    ASSERT_TRUE(o.Execute(QStringLiteral("INSERT INTO Pub_TypeDetail (ID, ObjID, Name) VALUES (1, 13, '北京')")));
    bool failed = false;
    // The 0 alone would read as a plain list; the failed flag tells that the mode could not be
    // read from this table.
    EXPECT_EQ(mdlTypeSet::ReadIsTree(o, 13, &failed), 0);
    EXPECT_TRUE(failed);
    // Another window (here on a connection of its own, as on another workstation) has read the
    // entries before the switch, every column and by name.
    auto other = testkit::ConnectAgain(o);
    ASSERT_TRUE(other);
    const QString entries = QStringLiteral("SELECT * FROM Pub_TypeDetail WHERE ObjID = ?");
    const QString name = QStringLiteral("SELECT Name FROM Pub_TypeDetail WHERE ID = ?");
    // Run twice, so that any statement the connection keeps prepared dates from before the new
    // column.
    for (int i = 0; i < 2; ++i) {
        ASSERT_TRUE(other->OpenRecordset(entries, {13})) << other->LastError().toStdString();
        ASSERT_EQ(other->Scalar(name, {1}).toString(), QStringLiteral("北京"));
    }

    EXPECT_EQ(mdlTypeSet::SetTreeMode(o, 13, 1), QString());
    EXPECT_EQ(mdlTypeSet::ReadIsTree(o, 13, &failed), 1);
    EXPECT_FALSE(failed);
    EXPECT_EQ(o.Scalar(QStringLiteral("SELECT ParentID FROM Pub_TypeDetail WHERE ID = 1")).toInt(), 0);
    // The other window reads the entries with the new column, and by name as before.
    const auto rs = other->OpenRecordset(entries, {13});
    ASSERT_TRUE(rs) << other->LastError().toStdString();
    // ID, ObjID and Name, with ParentID as the fourth.
    EXPECT_EQ(rs->FieldCount(), 4);
    EXPECT_EQ(rs->Text(QStringLiteral("Name")), QStringLiteral("北京"));
    EXPECT_EQ(rs->Value(QStringLiteral("ParentID")).toInt(), 0);
    // toInt() gives 0 for a null as well, so the null is ruled out on its own.
    EXPECT_FALSE(rs->Value(QStringLiteral("ParentID")).isNull());
    EXPECT_EQ(other->Scalar(name, {1}).toString(), QStringLiteral("北京")) << other->LastError().toStdString();
    // -1 stands for a definition that does not exist, apart from the 0 of a plain list.
    EXPECT_EQ(mdlTypeSet::ReadIsTree(o, 99, &failed), -1);
}

INSTANTIATE_ENGINES(DictionaryStore);

} // namespace
