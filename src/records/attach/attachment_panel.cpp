/*
 * Shows the attachments of one owner row as thumbnails and passes the toolbar's commands to the
 * attachment store. SetOwner comes first and only records whose attachments are meant;
 * LoadListViewPic then fills the list. Each item carries its row's ID, which rename, delete and
 * open hand to the store; add, rename and delete change the list only after the store reports
 * success. Thumbnails sit in one cache shared by the panels of the program, keyed by ID and tag.
 */
#include "records/attach/attachment_panel.h"

#include "core/globals.h"
#include "platform/sys/vb_error.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/wait_cursor.h"
#include "records/ops/attachment_store.h"

#include <QAction>
#include <QFileInfo>
#include <QHash>
#include <QIcon>
#include <QListWidget>
#include <QPixmap>
#include <QToolBar>
#include <QVBoxLayout>

namespace {

constexpr int kIdRole = Qt::UserRole;
constexpr int kPathRole = Qt::UserRole + 1;

// Thumbnails drawn in this run, by "<ID>K<tag>": a list shows a file's thumbnail without
// reading the file again.
QHash<QString, QIcon> &thumbnails()
{
    static QHash<QString, QIcon> icons;
    return icons;
}

// The key alone decides whether the cached icon is reused; the path is not compared, so a file
// that changed under the same key needs `redraw`. Lists on different tables need different tags,
// since row 5 of each would otherwise share "5K".
QIcon thumbnailOf(const QString &key, const QString &path, bool redraw)
{
    auto &icons = thumbnails();
    if (redraw || !icons.contains(key))
        icons.insert(key, QIcon(QPixmap::fromImage(mdlDraw::Thumbnail(path))));
    return icons.value(key);
}

} // namespace

AttachmentPanel::AttachmentPanel(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("elcPic"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    tbrPropEx = new QToolBar(this);
    tbrPropEx->setObjectName(QStringLiteral("tbrPropEx"));
    tbrPropEx->setToolButtonStyle(Qt::ToolButtonTextOnly);
    struct Button
    {
        const char *key, *caption, *tip;
        bool visible;
    };
    // The hidden buttons exist too, so ToolButton finds them. The key becomes the object name,
    // which is what ToolButton compares.
    for (const Button &b : {Button{"Add", "增加", "增加记录", true}, Button{"Edit", "修改", "修改记录", false},
                            Button{"ReName", "更名", "", true}, Button{"Delete", "删除", "删除记录", true},
                            Button{"Find", "查看", "点击查看大图", true}, Button{"Export", "导出", "导出到Excel", false},
                            Button{"Design", "设计", "设计输入框形式", false}}) {
        QAction *a = tbrPropEx->addAction(QString::fromUtf8(b.caption));
        a->setObjectName(QString::fromLatin1(b.key));
        a->setToolTip(QString::fromUtf8(b.tip));
        a->setVisible(b.visible);
        const QString key = QString::fromLatin1(b.key);
        // The key is captured by value, as the lambda outlives this turn of the loop.
        connect(a, &QAction::triggered, this, [this, key] { tbrPropEx_ButtonClick(key); });
    }
    layout->addWidget(tbrPropEx);
    lstProp = new QListWidget(this);
    lstProp->setObjectName(QStringLiteral("lstProp"));
    lstProp->setViewMode(QListView::IconMode);
    lstProp->setIconSize(QSize(96, 96));
    lstProp->setGridSize(QSize(120, 130));
    lstProp->setResizeMode(QListView::Adjust);
    lstProp->setMovement(QListView::Static);
    lstProp->setWordWrap(true);
    connect(lstProp, &QListWidget::itemDoubleClicked, this, [this] { lstProp_DblClick(); });
    layout->addWidget(lstProp, 1);
}

// The list keeps showing the previous owner's items until LoadListViewPic is called.
void AttachmentPanel::SetOwner(DbTool *db, const QString &table, qint64 ownerID, int groupID, const QString &tag)
{
    mDb = db;
    mTable = table;
    mOwnerID = ownerID;
    mGroupID = groupID;
    mTag = tag;
}

QAction *AttachmentPanel::ToolButton(const QString &key) const
{
    for (QAction *a : tbrPropEx->actions())
        if (a->objectName().compare(key, Qt::CaseInsensitive) == 0)
            return a;
    return nullptr;
}

QListWidgetItem *AttachmentPanel::addItem(qint64 id, const QString &name, const QString &path)
{
    const QString key = QString::number(id) + QLatin1Char('K') + mTag;
    // Passing lstProp as parent appends the item and gives the list ownership of it.
    auto *item = new QListWidgetItem(thumbnailOf(key, path, false), name, lstProp);
    item->setData(kIdRole, id);
    item->setData(kPathRole, path);
    return item;
}

QListWidgetItem *AttachmentPanel::selectedItem() const
{
    const auto items = lstProp->selectedItems();
    // With nothing selected the current item counts, and that may be null, so callers check.
    return items.isEmpty() ? lstProp->currentItem() : items.first();
}

void AttachmentPanel::LoadListViewPic()
{
    // Cleared before the checks, so an unsaved owner shows an empty list rather than the previous
    // owner's pictures.
    lstProp->clear();
    if (!mDb || mTable.isEmpty() || mOwnerID <= 0)
        return;
    try {
        ui::WaitCursor wait;
        lstProp->setUpdatesEnabled(false);
        for (const mdlDraw::AttachRow &row : mdlDraw::ReadAttachRows(*mDb, mTable, QStringLiteral("ObjID"), mOwnerID, mGroupID))
            addItem(row.ID, row.FileName, row.FilePath);
        lstProp->setUpdatesEnabled(true);
    } catch (const VbError &e) {
        // Drawing is switched on again here as well; otherwise a failed read would leave the list
        // frozen.
        lstProp->setUpdatesEnabled(true);
        ui::MsgBox(QStringLiteral("无法读取附件：") + e.Description(), ui::vbExclamation);
    }
}

void AttachmentPanel::tbrPropEx_ButtonClick(const QString &key)
{
    const QString k = key.toLower();
    if (k == QLatin1String("add"))
        ListViewAddPic();
    else if (k == QLatin1String("rename"))
        ListViewRenamePic();
    else if (k == QLatin1String("delete"))
        ListViewDelPic();
    else if (k == QLatin1String("find") || k == QLatin1String("edit"))
        lstProp_DblClick();
}

void AttachmentPanel::lstProp_DblClick()
{
    ListViewOpenPic();
}

void AttachmentPanel::ListViewAddPic()
{
    if (!mDb || mTable.isEmpty())
        return;
    // Attachments are stored under the owner's ID, so a record without one yet is turned away
    // before any file is chosen.
    if (mOwnerID <= 0) {
        ui::MsgBox(QStringLiteral("无主项目或者主属性，无法增加图片"));
        return;
    }
    const QStringList paths = ui::GetOpenFiles(QStringLiteral("选用图片文件"),
                                               QStringLiteral("所有图片文件|*.jpg;*.bmp;*.png;*.ico;*.jpeg;*.gif;|所有文件(*.*)|*.*"));
    if (paths.isEmpty())
        return;
    QVector<mdlDraw::NewAttachment> files;
    for (const QString &path : paths) {
        const QString base = QFileInfo(path).completeBaseName();
        bool cancelled = false;
        const QString name = ui::InputBox(QStringLiteral("请输入图片名称"), {}, base, &cancelled);
        // Cancelling or clearing a name does not skip the file; it takes its base name, so
        // "front.view.jpg" goes in as "front.view".
        files.append({path, cancelled || name.isEmpty() ? base : name});
    }
    QVector<mdlDraw::AttachRow> added;
    QString message;
    bool ok = false;
    {
        // The block ends the wait cursor before a message can appear.
        ui::WaitCursor wait;
        ok = mdlDraw::AddAttachments(*mDb, mTable, QStringLiteral("ContB"), QStringLiteral("ObjID"), mOwnerID, mGroupID, files,
                                     gstrDftPathPhoto, mTag, added, message);
    }
    if (!ok) {
        ui::MsgBox(message, ui::vbExclamation);
        return;
    }
    for (const mdlDraw::AttachRow &row : std::as_const(added)) {
        const QString key = QString::number(row.ID) + QLatin1Char('K') + mTag;
        // Redrawn first, because addItem takes whatever icon is already cached under the key.
        thumbnailOf(key, row.FilePath, true);
        addItem(row.ID, row.FileName, row.FilePath);
    }
}

void AttachmentPanel::ListViewRenamePic()
{
    QListWidgetItem *item = selectedItem();
    if (!mDb || !item)
        return;
    bool cancelled = false;
    const QString name = ui::InputBox(QStringLiteral("请输入图片名称"), {}, item->text(), &cancelled);
    // An empty answer leaves the name as it is, just like cancelling.
    if (cancelled || name.isEmpty())
        return;
    QString message;
    if (!mdlDraw::RenameAttachment(*mDb, mTable, item->data(kIdRole).toLongLong(), name, message)) {
        ui::MsgBox(message, ui::vbExclamation);
        return;
    }
    item->setText(name);
}

void AttachmentPanel::ListViewDelPic()
{
    QListWidgetItem *item = selectedItem();
    if (!mDb || !item)
        return;
    if (ui::MsgBox(QStringLiteral("确实要删除选定的图片信息？"), ui::vbYesNo | ui::vbQuestion) != ui::vbYes)
        return;
    QString message;
    if (!mdlDraw::DeleteAttachment(*mDb, mTable, item->data(kIdRole).toLongLong(), message)) {
        ui::MsgBox(message, ui::vbExclamation);
        return;
    }
    // Deleting the item also takes it out of the list.
    delete item;
}

void AttachmentPanel::ListViewOpenPic()
{
    QListWidgetItem *item = selectedItem();
    if (!mDb || !item)
        return;
    QString path, message;
    bool ok = false;
    {
        ui::WaitCursor wait;
        // The path to open comes from the store, not from the item.
        ok = mdlDraw::AttachFileToOpen(*mDb, mTable, item->data(kIdRole).toLongLong(), gstrDftPathPhoto, path, message);
    }
    if (!ok) {
        ui::MsgBox(message, ui::vbExclamation);
        return;
    }
    ui::ShellOpen(path);
}
