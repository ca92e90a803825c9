// The report file tree: from a folder of templates and from RptList rows.
#include "report_fixture.h"

#include "reports/services/cls_rpt.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace {

// Report trees are built by hand, from a folder on disk and from RptList rows, then checked for
// order, keys, page totals and paths. node() returns a detached node, which joins a tree only
// through Add or AddNew. Children are numbered from 1 and can also be fetched by key, while
// FindItem searches nested folders as well.
std::shared_ptr<clsRpt> node(const QString &key, const QString &file, int pages = 0, bool folder = false)
{
    auto n = clsRpt::New();
    n->Key = key;
    n->FileName = file;
    n->PageNumber = pages;
    n->IsFolder = folder;
    return n;
}

TEST(ClsRpt, KeysFileNamesPathsAndPages)
{
    auto root = node(QStringLiteral("R"), QStringLiteral("报表"));
    root->Add(node(QStringLiteral("1"), QStringLiteral("a.tab"), 3));
    root->Add(node(QStringLiteral("2"), QStringLiteral("b.tab"), 5));
    auto folder = node(QStringLiteral("3"), QStringLiteral("销售"), 0, true);
    root->Add(folder);
    auto deep = node(QStringLiteral("4"), QStringLiteral("c.tab"), 2);
    folder->Add(deep);
    int total = 0;
    // The total includes nested nodes: 3 + 5 + 0 for the folder + 2 inside it = 10.
    root->GetTotalPageNumberEx(total);
    EXPECT_EQ(total, 10);
    EXPECT_EQ(root->FindItem(QStringLiteral("4")), deep);
    EXPECT_EQ(root->FindItem(QStringLiteral("9")), nullptr);
    EXPECT_EQ(deep->GetFileName(), QStringLiteral("报表/销售/c.tab"));

    // Add of a known file name replaces that child at the end.
    root->Add(node(QStringLiteral("5"), QStringLiteral("a.tab"), 1));
    // The old a.tab under key 1 is gone, so the keys now run 2, 3, 5.
    EXPECT_EQ(root->Count(), 3);
    EXPECT_EQ(root->Item(3)->Key, QStringLiteral("5"));
    // AddNew of a known key adds nothing; positions put new nodes before or after.
    EXPECT_EQ(root->AddNew(node(QStringLiteral("2"), QStringLiteral("x.tab")), 0, 0), nullptr);
    EXPECT_NE(root->AddNew(node(QStringLiteral("6"), QStringLiteral("first.tab")), 1, 0), nullptr);
    EXPECT_EQ(root->Item(1)->FileName, QStringLiteral("first.tab"));
    // The second argument places a node before a position and the third after one; 99 lies past
    // the end, so the node goes last.
    EXPECT_NE(root->AddNew(node(QStringLiteral("7"), QStringLiteral("last.tab")), 0, 99), nullptr);
    EXPECT_EQ(root->Item(root->Count())->FileName, QStringLiteral("last.tab"));
    // A name found only in a folder is removed from the folder.
    root->RemoveByFileName(QStringLiteral("c.tab"));
    EXPECT_EQ(folder->Count(), 0);
    EXPECT_EQ(root->Count(), 5);
}

TEST(ClsRpt, FolderOfTemplates)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // The subfolder must exist first, because opening a QFile for writing does not create
    // directories.
    QDir(dir.path()).mkpath(QStringLiteral("销售报表"));
    for (const char *name : {"a.tab", "b.tab", "skip.txt", "销售报表/c.tab"}) {
        QFile f(QDir(dir.path()).filePath(QString::fromUtf8(name)));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    auto root = clsRpt::New();
    root->Init(dir.path());
    // Two templates and the folder make three; skip.txt is left out, and the folder comes after
    // the files.
    ASSERT_EQ(root->Count(), 3);
    EXPECT_EQ(root->Item(1)->FileName, QStringLiteral("a.tab"));
    EXPECT_TRUE(root->Item(3)->IsFolder);
    EXPECT_EQ(root->Item(3)->Item(1)->FileName, QStringLiteral("c.tab"));
}

class ClsRptTable : public ReportTest
{
};

TEST_P(ClsRptTable, RowsOfRptList)
{
    // OrderNo puts 采购 (1) ahead of 销售 (2) despite its higher ID. Row 4 is its own parent, so it is
    // never reached from the top level: the root gets two children and loading must still end.
    exec(sysDb(), QStringLiteral("INSERT INTO RptList (ID, ParentID, FileName, RptType, OrderNo) VALUES"
                                 " (1, 0, '销售', 0, 2), (2, 0, '采购', 0, 1), (3, 1, '日报.tab', 5, 1), (4, 4, '自环.tab', 0, 1)"));
    auto root = clsRpt::New();
    root->InitEx(sysDb());
    ASSERT_EQ(root->Count(), 2);
    EXPECT_EQ(root->Item(1)->FileName, QStringLiteral("采购"));
    const auto sales = root->Item(QStringLiteral("K1"));
    ASSERT_NE(sales, nullptr);
    EXPECT_TRUE(sales->IsFolder);
    EXPECT_EQ(sales->Item(1)->RptType, 5);
    // Keys are K plus the row ID. The root has no file name here, so the path starts with a slash.
    EXPECT_EQ(root->FindItem(QStringLiteral("K3"))->GetFileName(), QStringLiteral("/销售/日报.tab"));
}

INSTANTIATE_ENGINES(ClsRptTable);

} // namespace
