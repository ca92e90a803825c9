#pragma once
// A goods-class table (Pub_CJGroup) on a scratch account set shown in a tree view that loads
// each level when it opens, as the windows do.

#include "fields/fields_fixture.h"

#include "fields/trees/group_trees.h"
#include "platform/ui/tree_view.h"
#include "users/users_globals.h"

#include <QObject>

#include <memory>

class TreesTest : public FieldsTest
{
protected:
    void SetUp() override
    {
        FieldsTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        exec(QStringLiteral("DELETE FROM Pub_CJGroup"));
        gdicUserPerm.Clear();
        tree = std::make_unique<TreeView>();
        tree->Tag = QStringLiteral("Pub_CJGroup");
        QObject::connect(tree.get(), &TreeView::Expand, [this](TreeNode *node) {
            bool codes = false;
            mdlIndex::LoadIndex(*tree, db(), node, 0, codes, QString(), condition);
        });
    }
    void TearDown() override
    {
        tree.reset();
        FieldsTest::TearDown();
    }

    // Rows "ID,ParentID,Name,OrderNo[,RelKey]" of the group table.
    void groups(std::initializer_list<std::tuple<int, int, const char *, int>> rows)
    {
        for (const auto &[id, parent, name, order] : rows)
            exec(QStringLiteral("INSERT INTO Pub_CJGroup (ID, ParentID, Code, Name, OrderNo) VALUES (?, ?, ?, ?, ?)"),
                 {id, parent, QStringLiteral("C%1").arg(id), QString::fromUtf8(name), order});
    }
    void loadTop()
    {
        bool codes = false;
        mdlIndex::LoadIndex(*tree, db(), nullptr, 0, codes, idList, condition);
    }
    // Keys of the children of a node (the top level for null) in tree order.
    QStringList childKeys(TreeNode *node) const
    {
        QStringList keys;
        const int n = node ? node->childCount() : tree->topLevelItemCount();
        for (int i = 0; i < n; ++i)
            keys << static_cast<TreeNode *>(node ? node->child(i) : tree->topLevelItem(i))->Key();
        return keys;
    }
    QVariant value(const QString &sql, const QVariantList &params = {}) { return db().Scalar(sql, params); }

    std::unique_ptr<TreeView> tree;
    SqlCondition condition; // on every level
    QString idList;         // the top level's IDs
};
