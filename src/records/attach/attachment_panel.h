#pragma once
// The attachment list of a record, bill or goods item: a small toolbar (增加, 更名, 删除, 查看)
// over a list of thumbnails. It loads the stored attachments of its owner, adds files (each
// copied into the picture folder and stored with its bytes), renames, deletes and opens them
// through the routines of records/ops; an owner not yet saved gets no attachments.

#include <QString>
#include <QWidget>

class DbTool;
class QAction;
class QListWidget;
class QListWidgetItem;
class QToolBar;

class AttachmentPanel : public QWidget
{
    Q_OBJECT
public:
    explicit AttachmentPanel(QWidget *parent = nullptr);

    // The attachments of `ownerID` in `table` (owner column ObjID, bytes in ContB). With
    // `groupID` > 0 only that group's rows are listed and new rows join it. `tag` tells the
    // thumbnails of different lists apart.
    void SetOwner(DbTool *db, const QString &table, qint64 ownerID, int groupID = 0, const QString &tag = {});
    qint64 OwnerID() const { return mOwnerID; }
    QString Table() const { return mTable; }

    // Lists the owner's stored attachments.
    void LoadListViewPic();

    // A toolbar button by key (any case); nullptr when there is none.
    QAction *ToolButton(const QString &key) const;

    QToolBar *tbrPropEx = nullptr;
    QListWidget *lstProp = nullptr;

public slots:
    // "add", "rename", "delete", "find" and "edit" (open); the others do nothing.
    void tbrPropEx_ButtonClick(const QString &key);
    void lstProp_DblClick();
    void ListViewAddPic();
    void ListViewRenamePic();
    void ListViewDelPic();
    void ListViewOpenPic();

private:
    QListWidgetItem *addItem(qint64 id, const QString &name, const QString &path);
    QListWidgetItem *selectedItem() const;

    DbTool *mDb = nullptr;
    QString mTable;
    qint64 mOwnerID = 0;
    int mGroupID = 0;
    QString mTag;
};
