// The entries tree of a tree dictionary: picking a leaf, adding a node beside or under the
// selected one, and renaming a node.

#include "designers/dlg_type_set.h"

#include "core/error_log.h"
#include "core/text_utils.h"
#include "designers/dictionary_store.h"
#include "fields/trees/group_editing.h"
#include "fields/trees/group_trees.h"
#include "platform/db/dbtool.h"
#include "platform/db/recordset.h"
#include "platform/db/sql_name.h"
#include "platform/sys/runtime.h"
#include "platform/sys/vb_error.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/tree_view.h"

// A pick counts only in pick mode and only on a node without children. ModalResult is set before
// the window hides, so the result is in place by the time hide() runs.
void dlgTypeSet::treeRight_DblClick()
{
    const TreeNode *node = treeRight->SelectedItem();
    if (!node || node->Children() > 0 || !mbPickMode)
        return;
    ModalResult = 1;
    hide();
}

// With lAddType 1 the new node goes under the selected one; with another value it becomes the next
// sibling. The table name comes from the tree's Tag, which loadRightTree fills, so the tree must
// have been loaded first. An empty tree gets a root without a dialog.
void dlgTypeSet::IndexAddDlg(TreeView &treeIndex, DbTool &db, int lAddType)
{
    const QString table = treeIndex.Tag.toString();
    try {
        if (treeIndex.Count() == 0) {
            // The root carries the dictionary, so it shows when the dictionary is loaded again.
            qint64 id = 0;
            const QString why = mdlTypeSet::CreateTreeRoot(db, table, mdlTypeSet::IsDetailTable(table) ? dictionaryID() : 0, &id);
            if (!why.isEmpty()) {
                ui::MsgBox(QStringLiteral("增加失败，没有做任何修改：") + why, ui::vbExclamation);
                return;
            }
            // A node key is the record ID followed by K, so ID 57 gives 57K.
            TreeNode *root = treeIndex.Add(nullptr, TreeView::tvwLast, QString::number(id) + QLatin1Char('K'),
                                           QStringLiteral("所有"), 1, 2);
            // Tag holds the node's level. It starts at 1 here, and later additions derive theirs
            // from the selected node.
            root->Tag = 1;
            treeIndex.SetSelectedItem(root);
            return;
        }
        TreeNode *sel = treeIndex.SelectedItem();
        if (!sel)
            return;
        const auto rs = db.OpenRecordset(SqlName::Fill(QStringLiteral("Select * From %1 Where ID = ?"), {SqlName::Checked(table)}),
                                         {mdlIndex::NodeID(sel)});
        if (!rs || rs->IsEOF())
            return;
        // The parent is taken from the stored row. If the selected row has ID 12 and ParentID 5,
        // lAddType 1 yields 12 and another value yields 5.
        const qint64 parent = lAddType == 1 ? qint64(vb::Val(rs->Text(QStringLiteral("ID"))))
                                            : qint64(vb::Val(rs->Text(QStringLiteral("ParentID"))));
        const RecordAddDialog &dialog = addDialog();
        if (!dialog) {
            ui::MsgBox(QStringLiteral("增加节点要用记录对话框录入编码和名称，本版本尚未提供该对话框，暂时不能增加节点！"),
                       ui::vbExclamation);
            return;
        }
        const std::optional<TreeNodeRecord> saved = dialog(this, db, mlngGridType, parent, table);
        if (!saved)
            return;
        const int level = int(sel->Tag.toDouble());
        TreeNode *node = nullptr;
        // The tree node is added inside the callback because IndexSetOrder works on the tree with
        // the new node already in it. Its result goes back to PlaceTreeEntry, and node is captured
        // by reference so the failure branch below can tell whether it was added.
        const QString why = mdlTypeSet::PlaceTreeEntry(db, table, saved->ID, parent,
                                                       mdlTypeSet::IsDetailTable(table) ? dictionaryID() : 0, [&] {
            const QString key = QString::number(saved->ID) + QLatin1Char('K');
            const QString text = saved->Code + QLatin1Char('|') + saved->Name;
            node = lAddType == 1 ? treeIndex.Add(sel, TreeView::tvwChild, key, text, 1, 2)
                                 : treeIndex.Add(sel, TreeView::tvwNext, key, text, 1, 2);
            node->Tag = lAddType == 1 ? level + 1 : level;
            treeIndex.SetSelectedItem(node);
            return mdlIndex::IndexSetOrder(treeIndex, node, db);
        });
        if (!why.isEmpty()) {
            // node is still null if the failure came before the callback added it. The selection
            // moved to the new node, so it is put back on the old one.
            if (node)
                treeIndex.Remove(node);
            treeIndex.SetSelectedItem(sel);
            ui::MsgBox(QStringLiteral("增加失败：") + why, ui::vbExclamation);
        }
    } catch (const VbError &e) {
        mdlFile::WriteErrLog(this, QStringLiteral("IndexAddDlg"), table, e.Number, e.Text);
    }
}

// Renames the selected node's record. The old name is read from the table, since the node's text
// may carry the code as well.
void dlgTypeSet::IndexEdit(TreeView &treeIndex, DbTool &db, const QString &)
{
    const QString table = treeIndex.Tag.toString();
    TreeNode *sel = treeIndex.SelectedItem();
    if (!sel)
        return;
    try {
        const qint64 id = mdlIndex::NodeID(sel);
        const auto rs = db.OpenRecordset(SqlName::Fill(QStringLiteral("Select * From %1 Where ID = ?"), {SqlName::Checked(table)}), {id});
        if (!rs || rs->IsEOF())
            return;
        const QString code = rs->Text(QStringLiteral("Code"));
        const QString old = rs->Text(QStringLiteral("Name"));
        bool cancelled = false;
        const QString name = ui::InputBox(QStringLiteral("请输入【") + old + QStringLiteral("】的新名称："),
                                          QStringLiteral("修改"), old, &cancelled).trimmed();
        // The input is trimmed first, so blanks alone, or the old name with spaces around it,
        // write nothing.
        if (cancelled || name.isEmpty() || name == old)
            return;
        const QString initials = db.HasColumn(table, QStringLiteral("SName")) ? mdlString::GetPYCode(name) : QString();
        if (const QString why = mdlTypeSet::WriteName(db, table, id, name, initials); !why.isEmpty()) {
            ui::MsgBox(QStringLiteral("保存失败，没有做任何修改：") + why, ui::vbExclamation);
            return;
        }
        // The text changes only after the write succeeded and keeps its form: 01|Old becomes
        // 01|New, while a plain Old becomes New.
        sel->SetText(sel->Text().contains(QLatin1Char('|')) ? code + QLatin1Char('|') + name : name);
    } catch (const VbError &e) {
        mdlFile::WriteErrLog(this, QStringLiteral("IndexEdit"), table, e.Number, e.Text);
    }
}
