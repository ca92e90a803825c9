#pragma once
// A node of a tree of report files: the ".tab" templates of a folder and its subfolders, or the
// rows of RptList that form the same kind of tree. Each node keeps its children in a keyed,
// ordered collection and knows its parent, so it can give its path and the page total of the
// files below it.
#include <QString>
#include <QVector>

#include <memory>

class DbTool;

class clsRpt : public std::enable_shared_from_this<clsRpt>
{
public:
    QString Key;
    int ParentID = 0;
    QString Path;
    QString FileName;
    QString FilePathName;
    int IsCheck = 0;
    int IsCal = 0;
    bool IsFolder = false;
    std::weak_ptr<clsRpt> Parent;
    int OrderNo = 0;
    int RptType = 0;
    int Level = 0;

    static std::shared_ptr<clsRpt> New() { return std::make_shared<clsRpt>(); }

    // Adds the RptList rows below `parentID` on `db` (OrderNo order), and theirs, recursively. A
    // failing statement ends the walk; what was added stays.
    void InitEx(DbTool &db, int parentID = 0);
    // Adds a node for every "*.tab" file of `folder` (by name) and then one per subfolder with
    // its own files, recursively.
    void Init(const QString &folder);
    // A key that no child uses yet.
    QString GetRptKey() const;

    // Adds `node` under its Key: a child of the same file name, and one of the same key, go first.
    void Add(const std::shared_ptr<clsRpt> &node);
    // Adds `node` under "K" + its Key before position iBefore (1-based), else after iAfter, else
    // at the end; none when a child already has its Key.
    std::shared_ptr<clsRpt> AddNew(const std::shared_ptr<clsRpt> &node, int iBefore, int iAfter);
    void Clear() { mItems.clear(); }
    int Count() const { return int(mItems.size()); }
    // A child by 1-based position or by collection key; none when there is none.
    std::shared_ptr<clsRpt> Item(int position) const;
    std::shared_ptr<clsRpt> Item(const QString &collectionKey) const;
    // The first node at any depth whose Key is `key`.
    std::shared_ptr<clsRpt> FindItem(const QString &key) const;
    void Remove(int position);
    void Remove(const QString &collectionKey);
    // Removes the first child of that file name, and matching nodes in the folders before it.
    void RemoveByFileName(const QString &fileName);
    std::shared_ptr<clsRpt> GetRptByFileName(const QString &fileName) const;
    bool IsExist(const QString &fileName) const;
    bool IsExistEx(const QString &key) const;
    // Adds the page numbers of all file nodes below this node to `total`.
    void GetTotalPageNumberEx(int &total) const;
    // The node's path: the names from the root down, joined by "/".
    QString GetFileName() const;
    int PageNumber = 0;
    int StartPageNumber = 0;

    // The children in collection order.
    QVector<std::shared_ptr<clsRpt>> Children() const;

private:
    struct Entry {
        QString key;
        std::shared_ptr<clsRpt> node;
    };
    QVector<Entry> mItems;
};
