/*
 * Opens the chooser windows behind the buttons of entry fields and puts them into the function
 * table that the fields call. RegisterFieldPickers fills that table. The list pickers differ in
 * list number, opening call, owner and a few switches, and they share showList, which creates the
 * window, opens it for the calling form, applies the switches and then shows it. ShowGoodsPick
 * builds its own window, since it can also run without blocking the caller.
 */
#include "records/list_ops/field_pickers.h"

#include "core/account_parms.h"
#include "core/globals.h"
#include "fields/cmb_lists.h"
#include "fields/field_clicks.h"
#include "shell/frm_main.h"
#include "shell/goods_target.h"
#include "shell/list_target.h"
#include "shell/nav_registry.h"

#include <memory>

namespace mdlDoc {

namespace {

// The picker belongs to the main window when there is one, otherwise to the form. Ownership is
// separate from delivery: the form is still passed to Init as the receiver.
QWidget *mainOwner(QWidget *form)
{
    return frmMain::instance() ? static_cast<QWidget *>(frmMain::instance()) : form;
}

// A list window for `form`: opened with Init (list number) or InitEx (definition), set up, shown
// modally and gone again (the registered list window deletes itself when it closes).
template <typename SetUp>
void showList(QWidget *form, QWidget *owner, int number, bool definition, SetUp setUp)
{
    // Without an open database no window is created at all, so the field button does nothing.
    if (!gDbData)
        return;
    QWidget *window = mdlNav::NewWindow(QStringLiteral("dlgCustomer"), owner);
    auto *list = mdlNav::As<ListTarget>(window);
    if (!list)
        return;
    if (definition)
        list->InitEx(number, QStringLiteral("DBTblList"), form);
    else
        list->Init(number, form);
    // The switches go on after Init or InitEx and before the window shows. The callbacks capture
    // locals of the pickers by reference, which works because setUp runs before showList returns.
    setUp(*list);
    // This call blocks until the user is done. The window may be deleted by then, so neither
    // `window` nor `list` may be used after it.
    mdlNav::ShowWindow(window, true);
}

// True only for the value 1. A missing parameter reads as "0", and text that is no number also
// converts to 0, so both mean no groups.
bool useGroups()
{
    return mdlSystem::GetParm(QStringLiteral("UseGroup"), QStringLiteral("0")).toInt() == 1;
}

} // namespace

void ShowDBTblListPick(QWidget *form)
{
    showList(form, mainOwner(form), 4018, true, [](ListTarget &l) {
        l.SetShowNav(true);
        l.SetHideToolBar(1);
        l.SetShowProp(false);
        l.SetMulInsert(0);
    });
}

void ShowDBTblListPick2(QWidget *form)
{
    showList(form, mainOwner(form), 4139, true, [](ListTarget &l) {
        l.SetShowNav(true);
        l.SetShowProp(false);
        l.SetMulInsert(0);
    });
}

void ShowCustomerPick6(QWidget *form, int multi, const SqlCondition &condition)
{
    showList(form, mainOwner(form), 6, false, [&](ListTarget &l) {
        l.SetHideToolBar(1);
        l.SetShowProp(false);
        l.SetMulInsert(multi);
        // An empty condition is not passed on, so the list opens without an extra filter from
        // here.
        if (!condition.IsEmpty())
            l.SetSqlCont(condition);
    });
}

void ShowCustomerPick7(QWidget *form, int multi)
{
    showList(form, mainOwner(form), 7, false, [&](ListTarget &l) {
        l.SetShowProp(false);
        l.SetMulInsert(multi);
    });
}

void ShowUserPick(QWidget *form, int multi)
{
    const bool groups = useGroups();
    // With groups the picker opens definition 523 and shows the navigation pane; without them it
    // opens 533 and hides it.
    showList(form, mainOwner(form), groups ? 523 : 533, true, [&](ListTarget &l) {
        l.SetShowNav(groups);
        l.SetHideToolBar(1);
        l.SetMulInsert(multi);
    });
}

void ShowUserPick2(QWidget *form)
{
    const bool groups = useGroups();
    // The owner here is the form itself, not the main window. The group tree is switched on only
    // for definition 5121, the one used with groups.
    showList(form, form, groups ? 5121 : 533, true, [&](ListTarget &l) {
        l.SetShowNav(groups);
        if (groups)
            l.SetShowTree(1);
        l.SetHideToolBar(1);
        l.SetMulInsert(0);
    });
}

void ShowCustomerPick(QWidget *form, int multi, const QString &caption)
{
    // The mode is a global and is not reset here, so once set it also decides the list of later
    // calls: 3 in mode 1, otherwise 2.
    if (glngSoftID == 22)
        glngSoft22Mode = 1;
    showList(form, mainOwner(form), glngSoft22Mode == 1 ? 3 : 2, false, [&](ListTarget &l) {
        l.SetHideToolBar(1);
        // Set before the window shows, so the user chooses under these settings.
        l.SetMulInsert(multi);
        l.SetShowProp(false);
        if (!caption.isEmpty())
            l.SetParm(caption);
    });
}

void ShowVenderPick(QWidget *form, int multi, const QString &caption)
{
    showList(form, mainOwner(form), 1, false, [&](ListTarget &l) {
        l.SetHideToolBar(1);
        l.SetMulInsert(multi);
        l.SetShowProp(false);
        if (!caption.isEmpty())
            l.SetParm(caption);
    });
}

void ShowGoodsPick(QWidget *form, int showMode)
{
    if (!gDbData)
        return;
    if (showMode == 1) {
        // The modal picker is owned here and freed on return, also when the window turns out not
        // to be a goods target.
        const std::unique_ptr<QWidget> picker(mdlNav::NewWindow(QStringLiteral("frmGoods"), mainOwner(form)));
        if (auto *goods = mdlNav::As<GoodsTarget>(picker.get())) {
            goods->Init(1, form, nullptr);
            goods->SetEditTextBox();
            mdlNav::ShowWindow(picker.get(), true);
        }
        return;
    }
    // Beside the caller: it stays open and keeps handing goods to it until closed.
    QWidget *picker = mdlNav::NewWindow(QStringLiteral("frmGoods"), mainOwner(form));
    auto *goods = mdlNav::As<GoodsTarget>(picker);
    if (!goods)
        return;
    // show() returns at once and nobody here keeps the pointer, so the window has to delete itself
    // when it closes.
    picker->setAttribute(Qt::WA_DeleteOnClose);
    goods->Init(1, form, nullptr);
    goods->SetEditTextBox();
    picker->show();
}

} // namespace mdlDoc

void RegisterFieldPickers()
{
    // Pickers() hands out the shared table by reference, so these assignments take effect for
    // every later caller.
    mdlControl::FieldPickers &p = mdlControl::Pickers();
    p.ShowCustomerPick = &mdlDoc::ShowCustomerPick;
    p.ShowVenderPick = &mdlDoc::ShowVenderPick;
    p.ShowCustomerPick7 = &mdlDoc::ShowCustomerPick7;
    p.ShowCustomerPick6 = &mdlDoc::ShowCustomerPick6;
    // The table entry takes only a form, so the mode is fixed to 1: goods opened from a field
    // button are picked modally.
    p.ShowGoodsPick = [](QWidget *form) { mdlDoc::ShowGoodsPick(form, 1); };
    p.ShowDBTblListPick = &mdlDoc::ShowDBTblListPick;
    // The lambda only adapts the signature; the items and the item are not needed for this list.
    p.ShowDBTblListPick2 = [](QWidget *form, ControlItems &, ControlItem &) { mdlDoc::ShowDBTblListPick2(form); };
    p.ShowUserPick = &mdlDoc::ShowUserPick;
    // Contract numbers and project names are kept in dictionaries of their own.
    p.ShowTypeDetailPick = [](QWidget *form, ControlItems &items, ControlItem &item) {
        mdlControl::DictionaryPick(items, item, form);
    };
}
