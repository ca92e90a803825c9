/*
 * Connects the designer dialogs to the rest of the program. RegisterDesignerWindows gives mdlNav a
 * factory for each window name and two lookups, and gives mdlControl showPicker as its dictionary
 * picker. showPicker runs dlgTypeSet modally and turns the selected row or node into a
 * DictionaryChoice. The database globals are read when a function is called, not when it is
 * registered.
 */
#include "designers/designers_registration.h"

#include "core/globals.h"
#include "designers/dlg_db_style.h"
#include "designers/dlg_style.h"
#include "designers/dlg_type_set.h"
#include "designers/dlg_type_set_ex.h"
#include "designers/type_settings_store.h"
#include "fields/field_clicks.h"
#include "fields/list_codes.h"
#include "fields/trees/group_trees.h"
#include "platform/grid/flexgrid.h"
#include "platform/ui/tree_view.h"
#include "shell/frm_main.h"
#include "shell/nav_registry.h"

#include <memory>

namespace {

// The dictionary editor as a modal picker over the account set; it hides on a choice, so the
// chosen row or node is read before the window goes.
mdlControl::DictionaryChoice showPicker(const mdlControl::DictionaryRequest &request)
{
    mdlControl::DictionaryChoice choice;
    if (!gDbData)
        return choice;
    QWidget *owner = frmMain::instance();
    if (!owner && request.form)
        owner = request.form->window();
    auto picker = std::make_unique<dlgTypeSet>(owner);
    // The unique_ptr owns the dialog. Deleting it on close would destroy it before the selection
    // is read below, and then a second time.
    picker->setAttribute(Qt::WA_DeleteOnClose, false);
    picker->setWindowFlag(Qt::Window);
    picker->Init(request.selector, gDbData.get(), request.detailTable, false);
    picker->SetParentInfo(request.form, request.entry);
    if (request.readOnly)
        picker->SetReadMode();
    if (request.asTree)
        picker->SetGridShowTree(1);
    picker->exec();
    // The selection is filled in even when the dialog was not accepted, so a caller has to look at
    // accepted first.
    choice.accepted = picker->ModalResult == 1;
    // The view is asked of the picker after it has run, not taken from request.asTree, because it
    // decides which control holds the selection.
    choice.shownAsTree = picker->GetGridShowTree() == 1;
    if (choice.shownAsTree) {
        if (const TreeNode *node = picker->treeRight->SelectedItem()) {
            choice.hasNode = true;
            choice.nodeText = node->Text();
            choice.nodeID = mdlIndex::NodeID(node);
        }
    } else {
        const FlexGrid &grid = *picker->grdPage;
        const int row = grid.Row();
        if (row >= grid.FixedRows()) {
            if (const int col = grid.ColIndex(u"ID"); col > 0)
                choice.id = grid.TextMatrix(row, col).toLongLong();
            if (const int col = grid.ColIndex(u"Name"); col > 0)
                choice.name = grid.TextMatrix(row, col);
        }
    }
    return choice;
}

} // namespace

void RegisterDesignerWindows()
{
    mdlNav::RegisterWindow(QStringLiteral("dlgTypeSet"), [](QWidget *owner) { return new dlgTypeSet(owner); });
    mdlNav::RegisterWindow(QStringLiteral("dlgTypeSetEx"), [](QWidget *owner) { return new dlgTypeSetEx(owner); });
    mdlNav::RegisterWindow(QStringLiteral("dlgStyle"), [](QWidget *owner) { return new dlgStyle(owner); });
    mdlNav::RegisterWindow(QStringLiteral("dlgDBStyle"), [](QWidget *owner) { return new dlgDBStyle(owner); });
    mdlNav::Services services;
    services.GetCmbListCode = [](const QString &field) { return mdlSystem::GetCmbListCode(field); };
    services.TypeKindDefined = [](int typeID, DbTool *db) {
        // A null db means the account set. If either database is absent, the kind counts as not
        // defined.
        DbTool *target = db ? db : gDbData.get();
        return gDbSys && target && mdlTypeSetEx::KindDefined(*gDbSys, *target, typeID);
    };
    mdlNav::SetServices(services);
    mdlControl::Pickers().ShowTypeSet = &showPicker;
}
