/*
 * Takes goods groups, goods and bill-of-material rows out to a library file and back, and does the
 * same with a price list. The library tests fill the account set with library(), take a text
 * picture of it with snapshot(), run an export or import, and compare pictures, so ids and links
 * must survive as well as the row count. The price-list test adds no goods rows: it works on
 * clsMtl objects in memory and the file between them.
 */
#include "goods/goods_library.h"

#include "bills/model/cls_mtl.h"
#include "goods/goods_fixture.h"

#include <QDir>
#include <QFile>

#include <memory>

class GoodsLibrary : public GoodsTest
{
protected:
    QString templatePath() const { return QDir(QStringLiteral(VIREL_TEMPLATE_DIR)).filePath(QStringLiteral("qxMtl.mtl")); }
    QString file(const QString &name) const { return QDir(home.path()).filePath(name); }

    // Fills a small linked tree: root group 1, group 5 below it, goods A and B in group 5, and a
    // BOM row saying A takes 2 of B. The groups are cleared first because ids 1 and 5 are given
    // explicitly and leftover groups would show up in the snapshot.
    void library()
    {
        exec(QStringLiteral("DELETE FROM Pub_CJGroup"));
        insert(QStringLiteral("Pub_CJGroup"), {{QStringLiteral("ID"), 1}, {QStringLiteral("ParentID"), 0},
                                               {QStringLiteral("Code"), QString()}, {QStringLiteral("Name"), QStringLiteral("所有")}});
        insert(QStringLiteral("Pub_CJGroup"), {{QStringLiteral("ID"), 5}, {QStringLiteral("ParentID"), 1},
                                               {QStringLiteral("Code"), QStringLiteral("01")}, {QStringLiteral("Name"), QStringLiteral("饮料")}});
        addGoods(10, QStringLiteral("A"), {{QStringLiteral("GroupID"), 5}, {QStringLiteral("SalePrice"), 3.5}});
        addGoods(11, QStringLiteral("B"), {{QStringLiteral("GroupID"), 5}});
        insert(QStringLiteral("SC_BOM"), {{QStringLiteral("ID"), 3}, {QStringLiteral("ParentCode"), QStringLiteral("A")},
                                          {QStringLiteral("Code"), QStringLiteral("B")}, {QStringLiteral("Amount"), 2}});
    }

    // Joins ids, parent links and codes into one comparable string; the rows of library() give
    // "1:0:所有;5:1:饮料;10:A:5;11:B:5;3:A:B". Each query sorts by ID, so the order in which an import
    // writes its rows does not matter. Prices and the BOM amount are not in it.
    QString snapshot()
    {
        QStringList out;
        for (const char *sql : {"SELECT ID || ':' || ParentID || ':' || Name FROM Pub_CJGroup ORDER BY ID",
                                "SELECT ID || ':' || Code || ':' || GroupID FROM Pub_CJB ORDER BY ID",
                                "SELECT ID || ':' || ParentCode || ':' || Code FROM SC_BOM ORDER BY ID"}) {
            const auto rs = db().OpenRecordset(QString::fromLatin1(sql));
            for (rs->MoveFirst(); !rs->IsEOF(); rs->MoveNext())
                out << rs->Field(0).toString();
        }
        return out.join(QLatin1Char(';'));
    }
};

INSTANTIATE_ENGINES(GoodsLibrary);

TEST_P(GoodsLibrary, ExportThenImportGivesTheSameRowsWithTheirIdsAndTwiceIsOnce)
{
    library();
    const QString before = snapshot();
    const QString path = file(QStringLiteral("导出商品库.mtl"));
    QString message;
    ASSERT_TRUE(mdlMtl::ExportGoodsLibrary(db(), path, templatePath(), message)) << message.toStdString();
    EXPECT_EQ(message, QStringLiteral("保存成功!"));
    // With the three tables emptied, whatever the next snapshot shows must have come from the
    // file, ids included.
    for (const char *t : {"SC_BOM", "Pub_CJB", "Pub_CJGroup"})
        exec(QStringLiteral("DELETE FROM %1").arg(QLatin1String(t)));
    ASSERT_TRUE(mdlMtl::ImportGoodsLibrary(db(), path, QString(), message)) << message.toStdString();
    EXPECT_EQ(message, QStringLiteral("导入成功，请退出该界面后，再重新开启！"));
    EXPECT_EQ(snapshot(), before);
    // The second import meets rows that already exist; a duplicated or renumbered row would change
    // the snapshot.
    ASSERT_TRUE(mdlMtl::ImportGoodsLibrary(db(), path, QString(), message));
    EXPECT_EQ(snapshot(), before);
    // The window's own file is refused.
    EXPECT_FALSE(mdlMtl::ImportGoodsLibrary(db(), path, path, message));
}

TEST_P(GoodsLibrary, AFileThatIsNoGoodsLibraryChangesNothing)
{
    library();
    const QString before = snapshot();
    // Two of the three library tables are there and SC_BOM is missing, so an import that copied
    // table by table without checking first could leave a partial change.
    const QString noBom = file(QStringLiteral("nobom.mtl"));
    testkit::MakeSqliteFile(noBom, {"CREATE TABLE Pub_CJGroup (ID INTEGER PRIMARY KEY, Name TEXT)",
                                    "CREATE TABLE Pub_CJB (ID INTEGER PRIMARY KEY, Code TEXT)"});
    const QString text = file(QStringLiteral("text.mtl"));
    QFile f(text);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("not a database");
    // QFile buffers its writes; closing flushes them, so the import meets the text and not an
    // empty file.
    f.close();
    for (const QString &path : {noBom, text, file(QStringLiteral("missing.mtl"))}) {
        QString message;
        EXPECT_FALSE(mdlMtl::ImportGoodsLibrary(db(), path, QString(), message)) << path.toStdString();
        EXPECT_FALSE(message.contains(QStringLiteral("成功")));
        EXPECT_EQ(snapshot(), before);
    }
}

TEST_P(GoodsLibrary, PriceListsKeyByCodeAndUnitAndTakeTheTaxInclusivePrice)
{
    const QString path = file(QStringLiteral("价格.mtl"));
    auto make = [](const char *code, const char *unit, double price, double cost) {
        auto l = std::make_shared<clsMtl>();
        l->Code = QString::fromUtf8(code);
        l->Unit = QString::fromUtf8(unit);
        l->CostPrice = cost;
        l->SetCJPrice(price);
        return l;
    };
    QString message;
    // A in 个 is listed twice and the first entry counts, hence cost 6 and not 1 below. AB with C
    // and A with BC both read ABC when glued together, so the key must keep code and unit apart to
    // give them costs 2 and 3.
    ASSERT_TRUE(mdlMtl::ExportPriceList({make("A", "个", 10, 6), make("A", "个", 99, 1), make("AB", "C", 20, 2),
                                         make("A", "BC", 30, 3)},
                                        path, templatePath(), message))
        << message.toStdString();
    EXPECT_EQ(message, QStringLiteral("已经成功导出！"));

    auto first = make("A", "个", 0, 0);
    // The file holds the price with tax. At a rate of 25 percent the imported 10 becomes 10 / 1.25
    // = 8 as the price before tax.
    first->Cess = 25;
    auto ab = make("AB", "C", 0, 0);
    auto abc = make("A", "BC", 0, 0);
    // This unit is not in the file, so the line must keep its own 7 for both cost and price.
    auto other = make("A", "箱", 7, 7);
    ASSERT_TRUE(mdlMtl::ImportPriceList({first, ab, abc, other}, path, message));
    EXPECT_DOUBLE_EQ(first->CostPrice, 6);
    EXPECT_DOUBLE_EQ(first->CJPrice(), 10.0 / 1.25);
    EXPECT_DOUBLE_EQ(ab->CostPrice, 2);
    EXPECT_DOUBLE_EQ(abc->CostPrice, 3);
    EXPECT_DOUBLE_EQ(other->CostPrice, 7);
    EXPECT_DOUBLE_EQ(other->CJPrice(), 7);
}
