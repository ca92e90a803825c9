#pragma once
// A shortcut bar: groups stacked at the bottom of a pane, each with an id, a caption and a client
// window shown above them while the group is selected. The first groups stand as full-width
// lines; the others sit as small buttons in the bottom row beside the overflow button, which asks
// its owner for a menu (OverflowMenu).

#include <QIcon>
#include <QList>
#include <QString>
#include <QWidget>

class QToolButton;
class QVBoxLayout;
class QHBoxLayout;

class ShortcutBar : public QWidget
{
    Q_OBJECT
public:
    struct Group {
        int Id = 0;
        QString Caption;
        QWidget *Client = nullptr;
    };

    explicit ShortcutBar(QWidget *parent = nullptr);

    // Adds a group at the end; its client window moves into the bar.
    void AddGroup(int id, const QString &caption, QWidget *client);
    const QList<Group> &Groups() const { return m_groups; }
    // The selected group's id, 0 when none is.
    int Selected() const { return m_selected; }
    // Selects the group with `id` and raises SelectedChanged; an unknown id changes nothing.
    void SetSelected(int id);
    // How many groups stand as full lines (at least 0; more than there are groups shows them all).
    int ExpandedLinesCount() const { return m_lines; }
    void SetExpandedLinesCount(int lines);
    // Pictures of the groups: the small ones for the bottom row, the large ones for the lines.
    void SetImageLists(const QList<QIcon> &small, const QList<QIcon> &large);

    QToolButton *OverflowButton() const { return m_overflow; }

signals:
    void SelectedChanged(int id);
    // The overflow button was pressed.
    void OverflowMenu();

private:
    void relayout();

    QList<Group> m_groups;
    QList<QToolButton *> m_buttons;
    QList<QIcon> m_small, m_large;
    int m_selected = 0;
    int m_lines = 0;
    QVBoxLayout *m_clients;
    QVBoxLayout *m_linesBox;
    QHBoxLayout *m_bottom;
    QToolButton *m_overflow;
};
