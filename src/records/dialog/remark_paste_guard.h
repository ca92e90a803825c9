#pragma once
// Keeps a user without the edit right from pasting into the record dialog's remark boxes: Ctrl+V
// and Shift+Insert are swallowed, dropped text is refused, and the context menu is the dialog's
// own, whose "复制" answers with the refusal.

#include <QObject>

#include <functional>

class QMenu;
class QWidget;

class RemarkPasteGuard : public QObject
{
    Q_OBJECT
public:
    // `denied` tells, at the moment of each attempt, whether the user lacks the edit right.
    RemarkPasteGuard(std::function<bool()> denied, QWidget *parent);

    // The menu shown instead of the box's own ("剪切" and "粘贴" hidden).
    QMenu *EditMenu() const { return mnuEdit; }
    void mnuEditCopy_Click();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    std::function<bool()> mDenied;
    QMenu *mnuEdit = nullptr;
};
