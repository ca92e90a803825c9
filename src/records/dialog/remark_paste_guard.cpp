/*
 * Filters the events of the boxes it is installed on and asks mDenied at each attempt, so a change
 * of right takes effect at once. Returning true keeps an event from the box; returning false lets
 * the box handle it as usual.
 */
#include "records/dialog/remark_paste_guard.h"

#include "platform/ui/dialogs.h"

#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QPlainTextEdit>

RemarkPasteGuard::RemarkPasteGuard(std::function<bool()> denied, QWidget *parent)
    : QObject(parent), mDenied(std::move(denied)), mnuEdit(new QMenu(parent))
{
    // The hidden entries have no handler; only the copy entry is connected.
    mnuEdit->addAction(QStringLiteral("剪切"))->setVisible(false);
    connect(mnuEdit->addAction(QStringLiteral("复制")), &QAction::triggered, this, &RemarkPasteGuard::mnuEditCopy_Click);
    mnuEdit->addAction(QStringLiteral("粘贴"))->setVisible(false);
}

void RemarkPasteGuard::mnuEditCopy_Click()
{
    ui::MsgBox(QStringLiteral("您没有该操作的权限，请联系管理员授予相应修改的权限！"), ui::vbExclamation);
}

bool RemarkPasteGuard::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::ShortcutOverride:
    case QEvent::KeyPress: {
        auto *key = static_cast<QKeyEvent *>(event);
        const bool paste = key->matches(QKeySequence::Paste)
                           || (key->key() == Qt::Key_Insert && (key->modifiers() & Qt::ShiftModifier));
        if (paste && mDenied()) {
            // Accepting a ShortcutOverride makes Qt send the key as a KeyPress instead of firing a
            // shortcut, and that KeyPress is then swallowed here too.
            event->accept();
            return true;
        }
        // The Menu key has no mouse position, so the menu opens at the centre of the box.
        if (event->type() == QEvent::KeyPress && key->key() == Qt::Key_Menu && mDenied()) {
            if (auto *box = qobject_cast<QWidget *>(watched))
                mnuEdit->popup(box->mapToGlobal(box->rect().center()));
            return true;
        }
        return false;
    }
    case QEvent::ContextMenu:
        if (mDenied()) {
            mnuEdit->popup(static_cast<QContextMenuEvent *>(event)->globalPos());
            return true;
        }
        return false;
    case QEvent::DragEnter:
    case QEvent::DragMove:
    case QEvent::Drop:
        if (mDenied()) {
            event->ignore();
            return true;
        }
        return false;
    default: return false;
    }
}
