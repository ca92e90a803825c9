#pragma once
// An icon list of the workbench: large pictures with captions, one item per command or report.
// Each item carries its key (Qt::UserRole): a command id or a report ID followed by "K". The list
// knows the system-database table that keeps its icons through its Tag ("ListViewPos" or
// "ListRelViewPos"), and places items where the table says while icons may be dragged about.

#include <QListWidget>
#include <QPoint>
#include <QString>

class IconList : public QListWidget
{
    Q_OBJECT
public:
    explicit IconList(QWidget *parent = nullptr);

    QString Tag() const { return m_tag; }
    void SetTag(const QString &tag) { m_tag = tag; }

    // The key of an item ("" for none) and the item with a key (nullptr when none has it).
    static QString Key(const QListWidgetItem *item);
    QListWidgetItem *FindKey(const QString &key) const;
    // Adds an item at the end; nullptr, and nothing added, when the key is already in the list.
    QListWidgetItem *AddItem(const QString &key, const QString &caption, const QIcon &icon);

    // The top-left corner of an item inside the list's contents, in pixels.
    QPoint ItemPos(const QListWidgetItem *item) const;
    // Places an item; it keeps the place only while icons may be moved freely.
    void SetItemPos(const QListWidgetItem *item, const QPoint &pos);

protected:
    // While icons may be moved the list keeps them where they are when it is resized; otherwise
    // the icons flow again to the new width.
    void resizeEvent(QResizeEvent *event) override;

private:
    QString m_tag;
};
