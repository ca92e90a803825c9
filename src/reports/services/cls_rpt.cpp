/*
 * Builds and searches a tree of report files, filled either from database rows or from a folder on
 * disk. Both ways create a node, hang it in through Add and then let it fill itself, so each level
 * repeats the same steps. The parent owns its children through shared pointers, while a child
 * refers back weakly, which keeps the two from holding each other alive. Searches and page totals
 * go down only into nodes marked IsFolder.
 */
#include "reports/services/cls_rpt.h"

#include "platform/db/dbtool.h"

#include <QDir>
#include <QFileInfo>

void clsRpt::InitEx(DbTool &db, int parentID)
{
    const auto rs = db.OpenRecordset(QStringLiteral("SELECT * FROM RptList WHERE ParentID = ? ORDER BY OrderNo, ID"),
                                     {parentID});
    if (!rs)
        return;
    for (; !rs->IsEOF(); rs->MoveNext()) {
        auto node = New();
        const int id = int(rs->Number(QStringLiteral("ID")));
        node->Key = QStringLiteral("K") + QString::number(id);
        node->FileName = rs->Text(QStringLiteral("FileName"));
        node->RptType = int(rs->Number(QStringLiteral("RptType")));
        node->OrderNo = int(rs->Number(QStringLiteral("OrderNo")));
        // Add replaces an earlier child with the same FileName, so of two such rows under one
        // parent the later one stays.
        Add(node);
        // A row that names itself as its own ancestor would never end.
        if (id == parentID)
            continue;
        node->InitEx(db, id);
        // Whether a row is a folder is known only after its children are read. Without the mark,
        // FindItem and the page total would pass over them.
        node->IsFolder = node->Count() > 0;
    }
}

void clsRpt::Init(const QString &folder)
{
    const QDir dir(folder);
    for (const QFileInfo &f : dir.entryInfoList({QStringLiteral("*.tab")}, QDir::Files, QDir::Name)) {
        auto node = New();
        node->Key = GetRptKey();
        node->FileName = f.fileName();
        Add(node);
    }
    for (const QFileInfo &f : dir.entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name)) {
        auto node = New();
        node->Key = GetRptKey();
        node->FileName = f.fileName();
        node->IsFolder = true;
        Add(node);
        node->Init(f.filePath());
    }
}

QString clsRpt::GetRptKey() const
{
    // Count + 1 is only a first guess, since removals leave gaps: with keys 1, 2, 3 and the first
    // removed, 3 is still taken and the result is 4. Keys are unique among siblings, not across
    // the tree.
    int n = Count() + 1;
    while (IsExistEx(QString::number(n)))
        ++n;
    return QString::number(n);
}

void clsRpt::Add(const std::shared_ptr<clsRpt> &node)
{
    if (IsExist(node->FileName))
        RemoveByFileName(node->FileName);
    if (IsExistEx(node->Key))
        Remove(node->Key);
    // The node must itself be held by a shared_ptr, as New() gives it; otherwise this link stays
    // empty and the child's path starts at the child.
    node->Parent = weak_from_this();
    mItems.push_back({node->Key, node});
}

std::shared_ptr<clsRpt> clsRpt::AddNew(const std::shared_ptr<clsRpt> &node, int iBefore, int iAfter)
{
    if (IsExistEx(node->Key))
        return nullptr;
    const Entry entry{QStringLiteral("K") + node->Key, node};
    // With three children, iBefore 2 inserts at index 1 and iAfter 2 at index 2. An iBefore out of
    // range, such as 0, leaves the choice to iAfter.
    if (iBefore >= 1 && iBefore <= Count())
        mItems.insert(iBefore - 1, entry);
    else if (iAfter >= 1 && iAfter <= Count())
        mItems.insert(iAfter, entry);
    else
        mItems.push_back(entry);
    return node;
}

std::shared_ptr<clsRpt> clsRpt::Item(int position) const
{
    if (position < 1 || position > Count())
        return nullptr;
    return mItems.at(position - 1).node;
}

std::shared_ptr<clsRpt> clsRpt::Item(const QString &collectionKey) const
{
    for (const Entry &e : mItems) {
        if (e.key == collectionKey)
            return e.node;
    }
    return nullptr;
}

std::shared_ptr<clsRpt> clsRpt::FindItem(const QString &key) const
{
    for (const Entry &e : mItems) {
        if (e.node->Key == key)
            return e.node;
        // A folder is searched to its full depth before its next sibling, so a deep match in an
        // earlier folder wins over a later child at this level.
        if (e.node->IsFolder) {
            if (auto found = e.node->FindItem(key))
                return found;
        }
    }
    return nullptr;
}

void clsRpt::Remove(int position)
{
    if (position >= 1 && position <= Count())
        mItems.removeAt(position - 1);
}

void clsRpt::Remove(const QString &collectionKey)
{
    for (qsizetype i = 0; i < mItems.size(); ++i) {
        if (mItems.at(i).key == collectionKey) {
            mItems.removeAt(i);
            return;
        }
    }
}

void clsRpt::RemoveByFileName(const QString &fileName)
{
    for (qsizetype i = 0; i < mItems.size(); ++i) {
        const auto &node = mItems.at(i).node;
        if (node->FileName == fileName) {
            mItems.removeAt(i);
            return;
        }
        if (node->IsFolder)
            node->RemoveByFileName(fileName);
    }
}

std::shared_ptr<clsRpt> clsRpt::GetRptByFileName(const QString &fileName) const
{
    for (const Entry &e : mItems) {
        if (e.node->FileName == fileName)
            return e.node;
    }
    return nullptr;
}

bool clsRpt::IsExist(const QString &fileName) const
{
    return GetRptByFileName(fileName) != nullptr;
}

bool clsRpt::IsExistEx(const QString &key) const
{
    for (const Entry &e : mItems) {
        if (e.node->Key == key)
            return true;
    }
    return false;
}

void clsRpt::GetTotalPageNumberEx(int &total) const
{
    // Adds to what `total` already holds, so the caller sets it to 0 first. A folder's own
    // PageNumber is not counted.
    for (const Entry &e : mItems) {
        if (e.node->IsFolder)
            e.node->GetTotalPageNumberEx(total);
        else
            total += e.node->PageNumber;
    }
}

QString clsRpt::GetFileName() const
{
    // The recursion ends at a node without a living parent. Below a root with an empty FileName,
    // the file b.tab in folder a gives "/a/b.tab".
    const auto parent = Parent.lock();
    if (!parent)
        return FileName;
    return parent->GetFileName() + QLatin1Char('/') + FileName;
}

QVector<std::shared_ptr<clsRpt>> clsRpt::Children() const
{
    QVector<std::shared_ptr<clsRpt>> out;
    for (const Entry &e : mItems)
        out.push_back(e.node);
    return out;
}
