/*
 * Keeps one button per group, at the same index as the group, and places it either as a full-width
 * line or in the bottom row. Adding a group, changing the line count and setting the pictures each
 * store the new state and then run relayout, which places the buttons afresh. A click goes through
 * SetSelected, just like a selection made by code.
 */
#include "platform/ui/shortcut_bar.h"

#include <QHBoxLayout>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

ShortcutBar::ShortcutBar(QWidget *parent) : QWidget(parent)
{
    auto *all = new QVBoxLayout(this);
    all->setContentsMargins(0, 0, 0, 0);
    all->setSpacing(1);
    m_clients = new QVBoxLayout;
    all->addLayout(m_clients, 1);
    m_linesBox = new QVBoxLayout;
    m_linesBox->setSpacing(1);
    all->addLayout(m_linesBox);
    m_bottom = new QHBoxLayout;
    m_bottom->addStretch(1);
    all->addLayout(m_bottom);
    m_overflow = new QToolButton(this);
    m_overflow->setObjectName(QStringLiteral("overflow"));
    m_overflow->setText(QStringLiteral("»"));
    m_overflow->setAutoRaise(true);
    m_bottom->addWidget(m_overflow);
    connect(m_overflow, &QToolButton::clicked, this, &ShortcutBar::OverflowMenu);
}

void ShortcutBar::AddGroup(int id, const QString &caption, QWidget *client)
{
    m_groups.append({id, caption, client});
    auto *button = new QToolButton(this);
    button->setText(caption);
    button->setToolTip(caption);
    button->setCheckable(true);
    button->setAutoRaise(true);
    connect(button, &QToolButton::clicked, this, [this, id] { SetSelected(id); });
    m_buttons.append(button);
    if (client)
        m_clients->addWidget(client);
    relayout();
}

void ShortcutBar::SetSelected(int id)
{
    for (qsizetype i = 0; i < m_groups.size(); ++i) {
        if (m_groups.at(i).Id != id)
            continue;
        m_selected = id;
        // A click has already toggled the checkable button, so writing the state of each one keeps
        // the selected button down when it is clicked again.
        for (qsizetype j = 0; j < m_buttons.size(); ++j)
            m_buttons.at(j)->setChecked(j == i);
        emit SelectedChanged(id);
        return;
    }
}

void ShortcutBar::SetExpandedLinesCount(int lines)
{
    m_lines = std::max(lines, 0);
    relayout();
}

void ShortcutBar::SetImageLists(const QList<QIcon> &small, const QList<QIcon> &large)
{
    m_small = small;
    m_large = large;
    relayout();
}

void ShortcutBar::relayout()
{
    // Nothing records which layout holds a button, so it is taken out of both; removing it from
    // the one that lacks it does nothing.
    for (QToolButton *b : std::as_const(m_buttons)) {
        m_linesBox->removeWidget(b);
        m_bottom->removeWidget(b);
    }
    for (qsizetype i = 0; i < m_buttons.size(); ++i) {
        QToolButton *b = m_buttons.at(i);
        const bool line = i < m_lines;
        // Both lists are indexed by group, not by place in the row: with two lines, the first
        // bottom button takes small picture 2.
        const QList<QIcon> &icons = line ? m_large : m_small;
        b->setIcon(i < icons.size() ? icons.at(i) : QIcon());
        if (line) {
            b->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
            b->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
            m_linesBox->addWidget(b);
        } else {
            // A group of the bottom row shows its picture, or a short caption without one.
            b->setToolButtonStyle(b->icon().isNull() ? Qt::ToolButtonTextOnly : Qt::ToolButtonIconOnly);
            b->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
            // The stretch and the overflow button stay last. With only those two the index is 0,
            // with one button before them it is 1, so groups keep their order.
            m_bottom->insertWidget(m_bottom->count() - 2, b);
        }
    }
}
