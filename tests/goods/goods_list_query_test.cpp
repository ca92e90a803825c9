/*
 * Follows the goods list from search input to grid cells. GetSearchSql turns a search into a
 * condition with bound values, BuildGoodsListSql combines it with group, scope and warehouse
 * filters, and LoadMtlListToGrid runs a statement and writes the cells. The filter tests run the
 * built statement through codes() and compare the goods found, so the wording of the SQL may
 * change freely as long as the result stays the same.
 */
#include "goods/goods_list_query.h"

#include "goods/goods_fixture.h"
#include "bills/linegrid/goods_rows.h"
#include "bills/model/cls_mtl.h"
#include "goods/goods_master.h"
#include "platform/grid/flexgrid_model.h"

class GoodsListQuery : public GoodsTest
{
protected:
    // Runs the statement built from `parts` and returns the codes found. They are sorted here, so
    // expected lists must be written in sorted order whatever order the SQL uses.
    QStringList codes(const mdlMtl::GoodsListParts &parts)
    {
        const auto q = mdlMtl::BuildGoodsListSql(parts);
        QStringList out;
        const auto rs = db().OpenRecordset(q.Sql, q.Params);
        // An ASSERT cannot be used in a function that returns a value, so the test carries on
        // after a failed open and the loop below has to check rs itself.
        EXPECT_TRUE(rs) << q.Sql.toStdString() << db().LastError().toStdString();
        // An empty result skips MoveFirst and goes straight to the end check.
        for (rs && rs->RecordCount() > 0 && rs->MoveFirst(); rs && !rs->IsEOF(); rs->MoveNext())
            out << rs->Text(QStringLiteral("Code"));
        out.sort();
        return out;
    }
};

INSTANTIATE_ENGINES(GoodsListQuery);

TEST_P(GoodsListQuery, SearchTextIsBoundAndItsWildcardsAreLiteral)
{
    addGoods(1, QStringLiteral("A5%"), {{QStringLiteral("Name"), QStringLiteral("甲")}});
    addGoods(2, QStringLiteral("A5x"), {{QStringLiteral("Name"), QStringLiteral("乙")}});
    addGoods(3, QStringLiteral("B_1"), {{QStringLiteral("Name"), QStringLiteral("O'Brien")}});
    // As a wildcard, "5%" would also find A5x and "_" would find all three goods; taken literally
    // they find one each. "a5" shows that case is ignored. 所有 picked from the list sets no filter,
    // and neither does empty text.
    struct Case { const char *text; bool fromList; QStringList found; } cases[] = {
        {"5%", false, {"A5%"}}, {"a5", false, {"A5%", "A5x"}}, {"_", false, {"B_1"}},
        {"'", false, {"B_1"}},  {"所有", true, {"A5%", "A5x", "B_1"}}, {"", false, {"A5%", "A5x", "B_1"}},
    };
    for (const Case &c : cases) {
        mdlMtl::GoodsSearch s;
        // The quote is searched in Name, since no code here contains one.
        s.FieldKey = QString::fromUtf8(c.text) == QStringLiteral("'") ? QStringLiteral("Name") : QStringLiteral("Code");
        s.FindType = 1;
        s.ValueText = QString::fromUtf8(c.text);
        s.FromList = c.fromList;
        mdlMtl::GoodsListParts parts;
        parts.Condition = mdlMtl::GetSearchSql(s);
        EXPECT_EQ(codes(parts), c.found) << c.text;
    }
    mdlMtl::GoodsSearch bad;
    // A column name cannot be bound like a value, so a key that is no plain column name must give
    // an empty condition instead of reaching the statement.
    bad.FieldKey = QStringLiteral("Code; DROP TABLE Pub_CJB");
    bad.FindType = 1;
    bad.ValueText = QStringLiteral("x");
    EXPECT_TRUE(mdlMtl::GetSearchSql(bad).IsEmpty());
}

TEST_P(GoodsListQuery, ADateAloneSpansItsWholeDay)
{
    addGoods(1, QStringLiteral("早"), {{QStringLiteral("BillDate"), QStringLiteral("2026-03-01 00:00:00")}});
    addGoods(2, QStringLiteral("晚"), {{QStringLiteral("BillDate"), QStringLiteral("2026-03-02 23:30:00")}});
    addGoods(3, QStringLiteral("后"), {{QStringLiteral("BillDate"), QStringLiteral("2026-03-03 00:00:01")}});
    mdlMtl::GoodsSearch s;
    s.FieldKey = QStringLiteral("BillDate");
    // This kind of search reads StartText and EndText, where the text searches above fill
    // ValueText.
    s.FindType = 0;
    s.StartText = QStringLiteral("2026-03-01");
    s.EndText = QStringLiteral("2026-03-02");
    const SqlCondition cond = mdlMtl::GetSearchSql(s);
    // Stops the test here if a value is missing, because at(1) on a shorter list is out of range.
    ASSERT_EQ(cond.Values.size(), 2);
    // The end date is stretched to the last second of its day. That keeps 23:30 on the 2nd in and
    // leaves 00:00:01 on the 3rd out; with a bare date as the bound the late row would be lost.
    EXPECT_EQ(cond.Values.at(1).toString(), QStringLiteral("2026-03-02 23:59:59"));
    mdlMtl::GoodsListParts parts;
    parts.Condition = cond;
    EXPECT_EQ(codes(parts), (QStringList{QStringLiteral("早"), QStringLiteral("晚")}));
}

TEST_P(GoodsListQuery, GroupsScopeAndWarehouseGoods)
{
    addGoods(1, QStringLiteral("G3"), {{QStringLiteral("GroupID"), 3}});
    addGoods(2, QStringLiteral("G4"), {{QStringLiteral("GroupID"), 4}});
    addGoods(3, QStringLiteral("G5"), {{QStringLiteral("GroupID"), 5}});
    // Each goods gets a row in one warehouse of its own, so the code found tells which warehouse
    // name matched. G5 has just a DownAmount and still counts as goods of 分仓.
    insert(QStringLiteral("JXC_CKCJB"), {{QStringLiteral("CKName"), QStringLiteral("总仓")}, {QStringLiteral("CLCode"), QStringLiteral("G4")},
                                         {QStringLiteral("UpAmount"), 5}});
    insert(QStringLiteral("JXC_CKCJB"), {{QStringLiteral("CKName"), QStringLiteral("分仓")}, {QStringLiteral("CLCode"), QStringLiteral("G5")},
                                         {QStringLiteral("DownAmount"), 1}});
    insert(QStringLiteral("JXC_CKCJB"), {{QStringLiteral("CKName"), QStringLiteral("O'Hara仓")}, {QStringLiteral("CLCode"), QStringLiteral("G3")},
                                         {QStringLiteral("UpAmount"), 2}});
    // The scope is a second filter on top of the chosen groups: nodes 4,5 within groups 3, 4 and 0
    // leave G4 alone, while no nodes at all leave G3 and G4.
    SqlCondition scope34;
    scope34.Add(QStringLiteral("GroupID IN (?,?,?)"), {3, 4, 0});
    // Group lists and warehouse names are bound: one that holds SQL text cannot change the statement.
    struct Case {
        const char *nodes;
        bool scoped;
        bool showCK;
        QStringList warehouses;
        QStringList found;
    };
    // With showCK set, an empty warehouse list puts no limit on the goods, but a list holding one
    // null name finds nothing. In the last case the two warehouses give G4 and G5, and node 5 then
    // leaves G5.
    const Case cases[] = {
        {"4,5", false, false, {}, {"G4", "G5"}},
        {" 4 , 5 ", false, false, {}, {"G4", "G5"}},
        {"4,5", true, false, {}, {"G4"}},
        {"", true, false, {}, {"G3", "G4"}},
        {"1) OR (1=1", false, false, {}, {"G3", "G4", "G5"}},            // malformed: filters nothing
        {"4,99999999999999999999", false, false, {}, {"G3", "G4", "G5"}}, // out of range: filters nothing
        {"", false, true, {}, {"G3", "G4", "G5"}},
        {"4,5", false, true, {}, {"G4", "G5"}},
        {"", false, true, {"总仓"}, {"G4"}},
        {"", false, true, {"O'Hara仓"}, {"G3"}},                        // a quote in a name is a value
        {"", false, true, {"总仓') OR ('1'='1"}, {}},
        {"", false, true, {QString()}, {}},                                // no allowed warehouse exists
        {"5", false, true, {"总仓", "分仓"}, {"G5"}},
    };
    for (const Case &c : cases) {
        // Names the case in each failure below, including one raised inside codes().
        SCOPED_TRACE(std::string(c.nodes) + (c.scoped ? " scoped" : "") + (c.showCK ? " ck " : " ")
                     + c.warehouses.join(QLatin1Char(',')).toStdString());
        mdlMtl::GoodsListParts parts;
        parts.NodeIndexs = QString::fromUtf8(c.nodes);
        if (c.scoped)
            parts.Scope = scope34;
        parts.ShowCK = c.showCK;
        parts.UserCKList = c.warehouses;
        EXPECT_EQ(codes(parts), c.found);
    }
    // For a warehouse list on a node with 21 children no statement is built at all, so a caller
    // has to check for empty Sql before opening it.
    mdlMtl::GoodsListParts parts;
    parts.ShowCK = true;
    parts.NodeChildCount = 21;
    EXPECT_TRUE(mdlMtl::BuildGoodsListSql(parts).Sql.isEmpty());
}

TEST_P(GoodsListQuery, TheListLoadsCellsByKeyWithoutKeepingRows)
{
    // Codes are padded to three digits so that text order equals number order. Prices run in steps
    // of 0.5, so "above 1.0" drops G001 and G002 and leaves 148 rows, starting with G003 at 1.5.
    for (int i = 1; i <= 150; ++i)
        addGoods(i, QStringLiteral("G%1").arg(i, 3, 10, QLatin1Char('0')), {{QStringLiteral("SalePrice"), i / 2.0}});
    FlexGridModel grid;
    grid.SetCols(4);
    grid.SetFixedRows(1);
    grid.SetRows(1);
    grid.SetColKey(1, QStringLiteral("Code"));
    grid.SetColKey(2, QStringLiteral("SalePrice"));
    // A column key that the query does not return must leave its cells empty and not make the load
    // fail.
    grid.SetColKey(3, QStringLiteral("NoSuchColumn"));
    ASSERT_TRUE(mdlMtl::LoadMtlListToGrid(grid, db(), QStringLiteral("SELECT * FROM v_Pub_CJB WHERE SalePrice > ? ORDER BY Code"), {1.0}));
    ASSERT_EQ(grid.Rows(), 1 + 148);
    // Column 0 has no key and shows a running number: the first row is the goods with ID 3, yet
    // the cell reads 1.
    EXPECT_EQ(grid.TextMatrix(1, 0), QStringLiteral("1"));
    EXPECT_EQ(grid.TextMatrix(1, 1), QStringLiteral("G003"));
    EXPECT_EQ(grid.TextMatrix(1, 2), QStringLiteral("1.5"));
    EXPECT_EQ(grid.TextMatrix(148, 1), QStringLiteral("G150"));
    EXPECT_TRUE(grid.TextMatrix(1, 3).isEmpty());
    // The cells hold plain text; no clsMtl object is attached to the row.
    EXPECT_FALSE(grid.RowObject<clsMtl>(1));
    // A failed load also removes the 148 rows of the load before it, leaving the fixed header row.
    EXPECT_FALSE(mdlMtl::LoadMtlListToGrid(grid, db(), QStringLiteral("SELECT * FROM NoSuchTable")));
    EXPECT_EQ(grid.Rows(), 1);
}
