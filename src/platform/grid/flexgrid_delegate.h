#pragma once
// Draws the grid's data cells (text through the column format or value list, check boxes, the
// outline tree, pictures, colours, merged columns, grid lines) and makes their editors: a line
// edit, a drop-down for value lists, a line edit with a "..." button for button columns.

#include <QStyledItemDelegate>

class FlexGrid;
class ComboList;

class FlexGridDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    explicit FlexGridDelegate(FlexGrid *grid);

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    void setEditorData(QWidget *editor, const QModelIndex &index) const override;
    void setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const override;
    void updateEditorGeometry(QWidget *editor, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    bool editorEvent(QEvent *event, QAbstractItemModel *model, const QStyleOptionViewItem &option,
                     const QModelIndex &index) override;

    // What a mouse or key event on a cell does besides selecting it.
    enum class Action { None, ToggleNode, ToggleCheck, CellButton };
    Action ActionFor(const QEvent *event, const QRect &cell, const QModelIndex &index) const;

    // The value an editor holds (a coded item's value for a drop-down), and setting its text.
    static QString EditorValue(const QWidget *editor);
    static void SetEditorValue(QWidget *editor, const QString &value);

private:
    QRect outlineBox(const QRect &cell, int row) const;
    static QRect cellButton(const QRect &cell);
    bool hasChildren(int row) const;

    FlexGrid *mGrid;
};
