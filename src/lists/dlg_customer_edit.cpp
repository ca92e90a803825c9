// The list window's main grid as an editor: the cells a user may change in place and their
// write-back, the approval ticks, the keys that append a blank record, the rows dragged onto a
// group, the group toolbar and the scrapping of an asset.

#include "lists/dlg_customer.h"

#include "core/edit_versions.h"
#include "core/error_log.h"
#include "core/globals.h"
#include "fields/trees/group_editing.h"
#include "fields/trees/group_trees.h"
#include "list_rules/daily_recalc.h"
#include "list_rules/equipment_jobs.h"
#include "list_rules/equip_scrap.h"
#include "list_rules/grid_edit.h"
#include "lists/seat_type_rows.h"
#include "shell/list_services.h"
#include "platform/db/dbtool.h"
#include "platform/grid/combo_list.h"
#include "platform/grid/flexgrid.h"
#include "platform/sys/clock.h"
#include "platform/sys/runtime.h"
#include "platform/sys/vb_error.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/tree_node.h"
#include "platform/ui/tree_view.h"
#include "platform/ui/wait_cursor.h"
#include "users/right_check.h"

#include <QApplication>
#include <QDateTimeEdit>
#include <QDrag>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QTextDocument>
#include <QTextEdit>

namespace {

// Stores each grid change in the database before the grid keeps it. An ordinary cell is checked by
// grdPage_BeforeEdit and written from grdPage_ValidateEdit; a date column is diverted by
// grdPage_StartEdit to the dtPick picker and written from dtPick_Commit. Both paths meet in
// writeShownCell, which carries the row's ID and Version. eventFilter feeds the picker, the start
// of a row drag and the drop on the group tree. mlngCurObjID follows the current row, and the
// field page saves to that record.
const QString kRowsMime = QStringLiteral("application/x-virel-list-rows");

// Trims and ignores case, so " TRUE " counts as set, and so does "-1". Blank or unknown text
// counts as not set.
bool boolText(const QString &text)
{
    const QString t = text.trimmed().toLower();
    return t == QLatin1String("true") || t == QLatin1String("1") || t == QLatin1String("-1") || t == QStringLiteral("是");
}

} // namespace

// ---- editing ----

void dlgCustomer::grdPage_BeforeEdit(int row, int col, bool &cancel)
{
    mdlListEdit::EditCell cell;
    cell.Key = grdPage->ColKey(col);
    const int lockCol = grdPage->ColIndex(u"@IsLock");
    // A missing lock column, or a row not loaded yet, gives an empty lock text, so CellEditable
    // decides without one.
    cell.LockText = lockCol >= 0 && row < grdPage->LoadedRows() ? grdPage->TextMatrix(row, lockCol) : QString();
    // A list opened from a parent form, in browse state 1 or in an approval mode is no working
    // list. ObjectAddDel tests the same conditions before it appends a record, so change both
    // together.
    cell.WorkingList = !mfrmParent && mlngBrowState != 1 && mlngAuthState == 0 && mlngAuthBatch == 0;
    // Two conditions must hold: the column is among the editable ones, kept in lower case, and the
    // main table itself has it. A column that the list merely joins in fails the second.
    cell.MainColumn = mEditableCols.contains(cell.Key.toLower()) && mDbAdo && mDbAdo->HasColumn(mstrTableName, cell.Key);
    cell.MayEdit = !mdlSystem::IsOperDenied(mlngMsgID > 0 ? mlngMsgID : 1133, 3);
    cancel = !mdlListEdit::CellEditable(cell);
}

// The value goes to the table while the editor still holds it. On failure cancel stays set for
// birthday and comday, with no message from here; any other column gets its old text back and the
// edit ends normally after a message.
void dlgCustomer::grdPage_ValidateEdit(int row, int col, bool &cancel)
{
    const QString key = grdPage->ColKey(col);
    // Approval ticks are not table columns to write here; GridAuthSel handles them once the edit
    // is over.
    if (mdlListEdit::IsAuthColumn(key) || !mDbAdo)
        return;
    const QString text = grdPage->EditText();
    const QString lower = key.toLower();
    QVariant itemData;
    if (lower == QLatin1String("memcardtype") || lower == QLatin1String("yhtype")) {
        // These two columns show a text that stands for a value, so the column's own list
        // translates it. Without a list the typed text serves as its own value.
        const QString list = grdPage->ColComboList(col);
        itemData = list.isEmpty() ? QVariant(text) : QVariant(ComboList(list).ValueOf(text));
    }
    QString error;
    if (!writeShownCell(row, key, text, itemData, error)) {
        cancel = true;
        const bool badDate = lower == QLatin1String("birthday") || lower == QLatin1String("comday");
        if (!badDate) {
            // The table keeps its value, so the cell does too.
            grdPage->SetEditText(grdPage->TextMatrix(row, col));
            cancel = false;
            ui::MsgBox(mdlVersion::IsRefusal(error) ? error : QStringLiteral("保存失败：") + error, ui::vbExclamation);
        }
    }
}

// Finds the record through the row's hidden or shown ID cell; without an ID column the id passed
// is 0. The version goes in by address only when the list has a Version column, otherwise
// WriteCell gets a null pointer. Showing the new text in the cell is left to the caller.
bool dlgCustomer::writeShownCell(int row, const QString &key, const QString &text, const QVariant &itemData, QString &error)
{
    const int idCol = grdPage->ColIndex(u"ID");
    const qint64 id = idCol >= 0 ? qint64(vb::Val(grdPage->TextMatrix(row, idCol))) : 0;
    const int versionCol = grdPage->ColIndex(u"Version");
    qint64 version = versionCol >= 0 ? qint64(vb::Val(grdPage->TextMatrix(row, versionCol))) : 0;
    if (!mdlListEdit::WriteCell(*mDbAdo, mstrTableName, id, key, text, itemData, &error, versionCol >= 0 ? &version : nullptr))
        return false;
    // The version left by the write goes back into the row. Without this the next edit of the same
    // row would present the earlier version.
    if (versionCol >= 0)
        grdPage->SetTextMatrix(row, versionCol, QString::number(version));
    return true;
}

// Cancels the grid's own editor for columns of data type 7 and lays dtPick over the cell instead.
// Nothing is stored here; dtPick_Commit does that later.
void dlgCustomer::grdPage_StartEdit(int row, int col, bool &cancel)
{
    if (grdPage->ColDataType(col) != 7)
        return;
    cancel = true;
    const QString text = grdPage->TextMatrix(row, col);
    QDateTime current;
    // The formats are tried in order and the first valid one wins: "2024-03-05 10:20:00" fails the
    // first and fits the second, "2024/3/5" fits only the third. Text that fits none starts the
    // picker at today.
    for (const char *format : {"yyyy-MM-dd", "yyyy-MM-dd HH:mm:ss", "yyyy/M/d"}) {
        current = QDateTime::fromString(text.trimmed(), QLatin1String(format));
        if (current.isValid())
            break;
    }
    dtPick->setDateTime(current.isValid() ? current : QDateTime(QDate::currentDate(), QTime(0, 0)));
    // The commit arrives later through eventFilter, which knows no cell, so the picker itself
    // remembers row, column and the text it started from.
    dtPick->setProperty("row", row);
    dtPick->setProperty("col", col);
    dtPick->setProperty("tag", text);
    dtPick->setGeometry(grdPage->CellRect(row, col));
    dtPick->show();
    dtPick->setFocus();
}

void dlgCustomer::dtPick_Commit()
{
    // Hiding the focused picker makes it lose the focus, and eventFilter answers that with another
    // commit. This test ends the second call, and it is also what keeps Escape from storing the
    // date.
    if (!dtPick->isVisible())
        return;
    dtPick->hide();
    const int row = dtPick->property("row").toInt();
    const int col = dtPick->property("col").toInt();
    const QString text = dtPick->date().toString(QStringLiteral("yyyy-MM-dd"));
    // The grid may have been refilled while the picker was open, so the remembered row is checked
    // again. Text is compared as text: a cell holding "2024-03-05" left alone is not written,
    // while "2024/3/5" becomes "2024-03-05" and is.
    if (row < grdPage->FixedRows() || row >= grdPage->LoadedRows() || !mDbAdo || text == dtPick->property("tag").toString())
        return;
    QString error;
    if (!writeShownCell(row, grdPage->ColKey(col), text, {}, error)) {
        ui::MsgBox(mdlVersion::IsRefusal(error) ? error : QStringLiteral("保存失败：") + error, ui::vbExclamation);
        return;
    }
    // Set only after a successful write, so a refused date never appears in the grid.
    grdPage->SetTextMatrix(row, col, text);
}

void dlgCustomer::dtPick_Cancel()
{
    dtPick->hide();
    grdPage->setFocus();
}

void dlgCustomer::grdPage_AfterEdit(int row, int col)
{
    const QString key = grdPage->ColKey(col);
    const QString lower = key.toLower();
    if (lower == QLatin1String("@authpass") || lower == QLatin1String("@authnopass") || lower == QLatin1String("@authsubmit"))
        GridAuthSel(*grdPage, key, mlngAuthState, row);
}

// Keeps the pass and no-pass ticks of a row exclusive and spreads a tick made in the first data
// row. It changes only grid text and stores nothing. The state argument is not used.
void dlgCustomer::GridAuthSel(FlexGrid &grid, const QString &sColKey, int, int lRow)
{
    const QString key = sColKey.toLower();
    const int col = grid.ColIndex(sColKey);
    if (col < 0)
        return;
    const int passCol = grid.ColIndex(u"@AuthPass");
    const int noPassCol = grid.ColIndex(u"@AuthNoPass");
    const bool on = boolText(grid.TextMatrix(lRow, col));
    const QString onText = on ? QStringLiteral("True") : QStringLiteral("False");
    // Only a tick being set clears its opposite; removing one leaves the other column alone.
    // "@AuthSubmit" has no opposite.
    auto other = [&](int row) {
        if (!on)
            return;
        if (key == QLatin1String("@authpass") && noPassCol >= 0)
            grid.SetTextMatrix(row, noPassCol, QStringLiteral("False"));
        else if (key == QLatin1String("@authnopass") && passCol >= 0)
            grid.SetTextMatrix(row, passCol, QStringLiteral("False"));
    };
    if (lRow == grid.FixedRows()) {
        // The select-all row: every row takes its choice.
        const int lockCol = grid.ColIndex(u"@IsLock");
        // With one fixed row, ticking "@AuthPass" in row 1 sets it in rows 1 to Rows() - 1 and
        // clears "@AuthNoPass" there. Locked rows keep what they had; the select-all row itself is
        // exempt from the lock test.
        for (int r = grid.FixedRows(); r < grid.Rows(); ++r) {
            if (r != lRow && lockCol >= 0 && boolText(grid.TextMatrix(r, lockCol)))
                continue;
            grid.SetTextMatrix(r, col, onText);
            other(r);
        }
        return;
    }
    other(lRow);
}

void dlgCustomer::grdPage_AfterRowColChange(int oldRow, int newRow)
{
    // A move within the same row changes only the column, so the properties are not loaded again.
    // Fixed rows and rows not loaded yet carry no record to show.
    if (newRow < grdPage->FixedRows() || newRow >= grdPage->LoadedRows() || newRow == oldRow)
        return;
    const int idCol = grdPage->ColIndex(u"ID");
    if (idCol < 0)
        return;
    // Assigned even when the ID cell reads as 0, so that the previous record does not stay
    // current; SaveCtrlItems refuses an id of 0.
    mlngCurObjID = int(vb::Val(grdPage->TextMatrix(newRow, idCol)));
    if (mlngCurObjID > 0)
        LoadProp(mcurPropPage, mlngCurObjID, true);
}

// ---- keys ----

void dlgCustomer::grdPage_KeyDownEx(int keyCode, Qt::KeyboardModifiers shift)
{
    try {
        // Masks out flags such as the keypad one, so Insert on the numeric keypad still counts as
        // pressed without a modifier. Shift+Insert and Alt+Insert append nothing.
        const Qt::KeyboardModifiers mods = shift & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
        if (keyCode == Qt::Key_Insert && (mods == Qt::NoModifier || mods == Qt::ControlModifier))
            ObjectAddDel(2);
        else if (keyCode == Qt::Key_Down && glngKeyDownAppend != 0 && grdPage->Rows() == grdPage->Row() + 1)
            ObjectAddDel(2);
    } catch (const VbError &e) {
        mdlFile::WriteErrLog(grdPage, QStringLiteral("grdPage_KeyDownEx"), QString(), e.Number, e.Text);
    }
}

// Appends one blank record for oper 2 and does nothing for other values. The table is written
// first and the grid row follows, so a failed insert leaves the grid as it was.
void dlgCustomer::ObjectAddDel(int oper)
{
    if (oper != 2 || !mDbAdo || mfrmParent || mlngBrowState == 1 || mlngAuthState != 0 || mlngAuthBatch != 0)
        return;
    if (mdlSystem::IsOperDeniedMsg(mlngMsgID > 0 ? mlngMsgID : 1133, 2))
        return;
    const int idCol = grdPage->ColIndex(u"ID");
    if (idCol < 0)
        return;
    // AppendBlank gets the IDs in the order the grid shows them, together with the ID of the row
    // to follow. An "after" of 0 means that no loaded row is current.
    QVector<qint64> order;
    for (int r = grdPage->FixedRows(); r < grdPage->Rows(); ++r)
        order << qint64(vb::Val(grdPage->TextMatrix(r, idCol)));
    const bool onRow = grdPage->Row() >= grdPage->FixedRows() && grdPage->Row() < grdPage->LoadedRows();
    const qint64 after = onRow ? qint64(vb::Val(grdPage->TextMatrix(grdPage->Row(), idCol))) : 0;
    qint64 id = 0;
    QString error;
    if (!mdlListEdit::AppendBlank(*mDbAdo, mstrTableName, std::max(mCurGroupIndex, 0), order, after, &id, &error)) {
        ui::MsgBox(QStringLiteral("增加记录失败：") + error, ui::vbExclamation);
        return;
    }
    // The grid position mirrors the one given to AppendBlank: below the current row, or at the end
    // when there is none. With row 4 current the blank row becomes row 5.
    const int row = onRow ? grdPage->Row() + 1 : grdPage->Rows();
    grdPage->InsertRows(row, 1);
    grdPage->SetTextMatrix(row, idCol, QString::number(id));
    grdPage->SetRowData(row, id);
    // The insertion shifts every row below it, so column 0 is numbered afresh from 1.
    for (int r = grdPage->FixedRows(); r < grdPage->Rows(); ++r)
        if (grdPage->FixedCols() > 0)
            grdPage->SetTextMatrix(r, 0, QString::number(r - grdPage->FixedRows() + 1));
    grdPage->ShowCell(row, std::min(1, grdPage->Cols() - 1));
    grdPage->SetRow(row);
    mlngCurObjID = int(id);
}

// ---- dragging rows onto a group ----

void dlgCustomer::startRowDrag()
{
    // The tree receives the drop while exec is still running, and eventFilter handles it there.
    // The drag object takes ownership of the mime data.
    auto drag = new QDrag(grdPage);
    auto *data = new QMimeData;
    // The source window and table travel with the rows; only this window's own grid is taken.
    data->setData(kRowsMime, (QString::number(quintptr(this)) + QLatin1Char('|') + mstrTableName).toUtf8());
    drag->setMimeData(data);
    drag->exec(Qt::MoveAction);
}

// Returning true ends an event here; what is not consumed goes on to QDialog.
bool dlgCustomer::eventFilter(QObject *watched, QEvent *event)
{
    // The remark is stored when the focus leaves it.
    if (watched == rtfProp && event->type() == QEvent::FocusOut && rtfProp->document()->isModified())
        rtfProp_Validate();
    if (watched == dtPick) {
        if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent *>(event)->key();
            // Consumed so that the key does not reach the dialog, where Escape would close it.
            // Enter below is held back for the same reason, as it could press the default button.
            if (key == Qt::Key_Escape) {
                dtPick_Cancel();
                return true;
            }
            if (key == Qt::Key_Return || key == Qt::Key_Enter) {
                dtPick_Commit();
                return true;
            }
        } else if (event->type() == QEvent::FocusOut && static_cast<QFocusEvent *>(event)->reason() != Qt::PopupFocusReason) {
            // The picker's own calendar popup also takes the focus, with the popup reason; that
            // case is left out above so that opening the calendar does not commit.
            dtPick_Commit();
        }
    }
    // A drag starts when the mouse moves with the button held on a selected row.
    if (watched == grdPage->viewport()) {
        if (event->type() == QEvent::MouseButtonPress) {
            const auto *m = static_cast<QMouseEvent *>(event);
            // The point (-1, -1) means that no drag can begin; a press of another button sets it
            // too.
            mDragStart = m->button() == Qt::LeftButton ? m->position().toPoint() : QPoint(-1, -1);
        } else if (event->type() == QEvent::MouseMove && mDragStart.x() >= 0 && mbShowNav && !mstrTableGroup.isEmpty()) {
            const auto *m = static_cast<QMouseEvent *>(event);
            // The distance is three times the system's: with a setting of 10, a move of 20 across
            // and 10 down just reaches the 30 needed.
            if ((m->buttons() & Qt::LeftButton)
                && (m->position().toPoint() - mDragStart).manhattanLength() >= QApplication::startDragDistance() * 3
                && grdPage->SelectedRows() > 0 && !mfrmParent) {
                // Cleared before the drag runs, so later mouse moves cannot start a second one
                // from the same press.
                mDragStart = QPoint(-1, -1);
                startRowDrag();
                return true;
            }
        }
    }
    if (watched == treeGroup->viewport()) {
        // Only the part before the bar is compared, that is, the window that started the drag.
        // Rows from another window therefore arrive as a null source.
        const auto ours = [this](const QMimeData *data) {
            return data && data->hasFormat(kRowsMime)
                   && QString::fromUtf8(data->data(kRowsMime)).section(QLatin1Char('|'), 0, 0) == QString::number(quintptr(this));
        };
        if (event->type() == QEvent::DragEnter || event->type() == QEvent::DragMove) {
            auto *d = static_cast<QDropEvent *>(event);
            int effect = 2;
            const QPoint p = d->position().toPoint();
            mdlIndex::IndexDragOver(*treeGroup, p.x(), p.y(), effect, ours(d->mimeData()) ? grdPage : nullptr);
            TreeNode *node = treeGroup->DropHighlight();
            // A top-level node and the group already shown are no targets. treeGroup_DragDrop
            // applies the same two rules again at the drop, so keep them in step.
            const bool target = effect != 0 && node && node->Parent() && int(mdlIndex::NodeID(node)) != mCurGroupIndex;
            if (target)
                d->acceptProposedAction();
            else
                d->ignore();
            return true;
        }
        if (event->type() == QEvent::DragLeave) {
            treeGroup->SetDropHighlight(nullptr);
            return true;
        }
        if (event->type() == QEvent::Drop) {
            auto *d = static_cast<QDropEvent *>(event);
            const QPoint p = d->position().toPoint();
            treeGroup_DragDrop(ours(d->mimeData()) ? grdPage : nullptr, treeGroup->HitTest(p.x(), p.y()));
            d->acceptProposedAction();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

// Moves the selected rows to the target group and returns whether that happened. A null source or
// target, the root, the current group, an empty selection or a missing permission leaves
// everything in place.
bool dlgCustomer::treeGroup_DragDrop(const FlexGrid *source, TreeNode *target)
{
    bool moved = false;
    if (source == grdPage && target && mDbAdo && !mstrTableGroup.isEmpty()) {
        const int group = int(mdlIndex::NodeID(target));
        const bool rootNode = target->Key() == QLatin1String("0K") || !target->Parent();
        if (!rootNode && group != mCurGroupIndex) {
            QString perm;
            try {
                perm = mdlSystem::GetObjPermString(mdlSystem::GetGroupPermID(mstrTableGroup));
            } catch (const VbError &) {
                // A permission string that cannot be read is replaced by "-", and GroupPermitted
                // judges by that.
                perm = QStringLiteral("-");
            }
            const QVector<qint64> ids = selectedIDs(*grdPage);
            if (!ids.isEmpty() && mdlListEdit::GroupPermitted(perm, group)) {
                if (mstrTGField.isEmpty())
                    mstrTGField = QStringLiteral("GroupID");
                // The versions the rows show, when the list keeps them.
                const int idCol = grdPage->ColIndex(u"ID");
                const int versionCol = grdPage->ColIndex(u"Version");
                QVector<qint64> versions;
                // Versions pair with the ids by position, so they are passed on only when every id
                // found its row. With three ids and two rows found, the sizes differ and
                // MoveToGroup gets a null pointer.
                for (const qint64 id : ids) {
                    const int row = idCol >= 0 && versionCol >= 0
                                        ? grdPage->FindRow(QString::number(id), grdPage->FixedRows(), idCol)
                                        : -1;
                    if (row >= grdPage->FixedRows())
                        versions << qint64(vb::Val(grdPage->TextMatrix(row, versionCol)));
                }
                QString error;
                moved = mdlListEdit::MoveToGroup(*mDbAdo, mstrTableName, mstrTGField, group, ids, &error,
                                                 versions.size() == ids.size() ? &versions : nullptr);
                if (!moved)
                    ui::MsgBox(mdlVersion::IsRefusal(error) ? error : QStringLiteral("移动失败：") + error, ui::vbExclamation);
                else
                    treeGroup->SetSelectedItem(target);
            }
        }
    }
    // The target was selected after the move, so this click acts on the group the rows went to.
    if (moved)
        treeGroup_NodeClick(treeGroup->SelectedItem());
    treeGroup->SetDropHighlight(nullptr);
    return moved;
}

// Seats keep their type's name and cannot lose their type; other rows keep the group rules of
// their tree.
void dlgCustomer::renameGroup()
{
    // Uses mDbAdo without a test; tbrGroup_ButtonClick checks it before calling here or
    // deleteGroup.
    if (const auto seats = mdlListEdit::SeatTypeRows(mstrTableGroup))
        mdlIndex::IndexReName(*treeGroup, *mDbAdo, mstrTableName, *seats);
    else
        mdlIndex::IndexReName(*treeGroup, *mDbAdo, QString());
}

void dlgCustomer::deleteGroup()
{
    // Seat types are kinds side by side on the top level, so a top row is one type like any other.
    if (const auto seats = mdlListEdit::SeatTypeRows(mstrTableGroup))
        mdlIndex::IndexDelete(*treeGroup, *mDbAdo, mstrTableName, true, true, *seats);
    else
        mdlIndex::IndexDelete(*treeGroup, *mDbAdo, mstrTableName, true, false);
}

void dlgCustomer::tbrGroup_ButtonClick(const QString &key)
{
    if (!mDbAdo)
        return;
    const QString k = key.toLower();
    try {
        if (k == QLatin1String("groupadd")) {
            // The seat types are kinds side by side on the top level: another one goes beside them.
            const TreeNode *selected = treeGroup->SelectedItem();
            // For seat types, with nothing or a top-level row selected, IndexAdd gets 2 instead of
            // 0. With a row below the top selected it gets 0, as for other tables.
            const bool topKind = mdlListEdit::SeatTypeRows(mstrTableGroup).has_value() && (!selected || !selected->Parent());
            mdlIndex::IndexAdd(*treeGroup, *mDbAdo, topKind ? 2 : 0);
        }
        else if (k == QLatin1String("groupaddchild"))
            mdlIndex::IndexAdd(*treeGroup, *mDbAdo, 1);
        else if (k == QLatin1String("groupedit"))
            renameGroup();
        else if (k == QLatin1String("groupdel")) {
            deleteGroup();
            // The shown rows may have belonged to the deleted group, so the list is loaded again.
            LoadData({}, 0);
        }
    } catch (const VbError &e) {
        mdlFile::WriteErrLog(this, QStringLiteral("tbrGroup_ButtonClick"), key, e.Number, e.Text);
    }
}

// ---- scrapping an asset ----

void dlgCustomer::ProcEquipBF()
{
    // A header row, a row not loaded or a missing ID column all end as id 0, which leads to the
    // request to select an asset.
    const int row = grdPage->Row();
    const int idCol = grdPage->ColIndex(u"ID");
    const qint64 id = row >= grdPage->FixedRows() && row < grdPage->LoadedRows() && idCol >= 0
                          ? qint64(vb::Val(grdPage->TextMatrix(row, idCol)))
                          : 0;
    if (id <= 0 || !mDbAdo) {
        ui::MsgBox(QStringLiteral("请选定要报废的资产设备！"), ui::vbExclamation);
        return;
    }
    if (mdlSystem::IsOperDeniedMsg(mlngMsgID > 0 ? mlngMsgID : 1133, 4))
        return;
    const auto &s = mdlList::Services();
    // The scrapping form (record kind 5010) edits the asset; only a saved form scraps it.
    if (!s.ScrapForm || s.ScrapForm(*this, id) != 1)
        return;
    QString error;
    if (!mdlListEdit::CopyToEquipBF(*mDbAdo, id, &error))
        ui::MsgBox(QStringLiteral("资产报废失败：") + error, ui::vbExclamation);
}

// ---- the columns that follow today's date ----

void dlgCustomer::ProcAutoCalc()
{
    if (!mDbAdo)
        return;
    mdlSystem::AutoCalcOutcome outcome;
    {
        // The inner block ends the wait cursor before a message box opens.
        const ui::WaitCursor wait;
        outcome = mdlSystem::AutoCalcAll(*mDbAdo, mstrTableName, true);
    }
    if (outcome.Failed)
        ui::MsgBox(QStringLiteral("自动计算失败，数据没有改变：") + outcome.Error, ui::vbExclamation);
    else
        ui::MsgBox(mdlSystem::AutoCalcDoneText(), ui::vbInformation);
}

// Runs one of three jobs: 1467 and 1468 work with today's date, any other available command works
// on the asset of the current row. The window's own message number, when not 0, must grant the
// right in addition to 1133.
void dlgCustomer::ProcEquipJob(int msgID)
{
    if (!CommandAvailable(msgID))
        return;
    // The jobs change many assets at once: the list's execute right.
    if (mdlSystem::IsOperDeniedMsg(1133, 6) || (mlngMsgID != 0 && mdlSystem::IsOperDeniedMsg(mlngMsgID, 6)))
        return;
    mdlSystem::EquipJobResult result;
    {
        const ui::WaitCursor wait;
        const QDate today = vb::Clock::Today();
        if (msgID == 1467) {
            result = mdlSystem::EquipAutoBF(*mDbAdo, today);
        } else if (msgID == 1468) {
            result = mdlSystem::EquipAutoCalcRent(*mDbAdo, today);
        } else {
            // A header row is no asset: nothing to say.
            if (grdPage->Row() < grdPage->FixedRows())
                return;
            const int column = grdPage->ColIndex(QStringLiteral("ID"));
            // Without an ID column the job is called with asset 0.
            const qint64 asset = column < 0 ? 0 : qint64(vb::Val(grdPage->TextMatrix(grdPage->Row(), column)));
            result = mdlSystem::EquipAutoBuildFS(*mDbAdo, *gDbSys, asset, 5120);
        }
    }
    ui::MsgBox(result.Message, ui::vbExclamation);
    // Only a successful job reloads the list, with the current search kept; the message appears
    // either way.
    if (result.Ok)
        LoadData(GetSearchSql(), 0);
}
