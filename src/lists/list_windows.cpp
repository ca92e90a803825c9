/*
 * Connects the list window to code that knows it only through shared registries: a factory under
 * the window's class name, the test for a list definition, and three entry-field pickers. The
 * pickers go through showPicker, which runs the window modally and destroys it afterwards, while a
 * window from the factory lives until it is closed. Registration has to run before a caller looks
 * for any of these.
 */
#include "lists/list_windows.h"

#include "core/globals.h"
#include "fields/field_clicks.h"
#include "lists/dlg_customer.h"
#include "lists/list_definition.h"
#include "shell/frm_main.h"
#include "shell/nav_registry.h"

#include <memory>

namespace {

// A new list window as a modal picker for `form`, set up by `setUp`, shown and gone again.
template <typename SetUp>
void showPicker(QWidget *form, int listID, SetUp setUp)
{
    // The main window owns the picker when there is one, otherwise the calling form does; Init
    // gets the form in both cases.
    QWidget *owner = frmMain::instance() ? static_cast<QWidget *>(frmMain::instance()) : form;
    auto list = std::make_unique<dlgCustomer>(owner);
    list->Init(listID, form);
    list->SetHideToolBar(1);
    // The caller's settings must go in between Init and exec, because exec returns only when the
    // picker is finished. The lambdas may capture by reference since they run before showPicker
    // returns.
    setUp(*list);
    list->exec();
}

} // namespace

void RegisterListWindows()
{
    mdlNav::RegisterWindow(QStringLiteral("dlgCustomer"), [](QWidget *owner) -> QWidget * {
        // Without an open database there is no window, so the caller has to expect a null result.
        if (!gDbData)
            return nullptr;
        auto *list = new dlgCustomer(owner);
        // Closing the window also deletes it, so a pointer kept by the caller is invalid from then
        // on.
        list->setAttribute(Qt::WA_DeleteOnClose);
        return list;
    });
    mdlNav::Services services;
    services.ListDefined = &mdlList::ListDefined;
    mdlNav::SetServices(services);

    mdlControl::FieldPickers &p = mdlControl::Pickers();
    p.ShowCustomerPick = [](QWidget *form, int multi, const QString &param) {
        showPicker(form, 2, [&](dlgCustomer &list) {
            list.SetMulInsert(multi);
            if (!param.isEmpty())
                list.SetParm(param);
        });
    };
    p.ShowVenderPick = [](QWidget *form, int multi, const QString &param) {
        showPicker(form, 1, [&](dlgCustomer &list) {
            list.SetMulInsert(multi);
            list.SetShowProp(false);
            if (!param.isEmpty())
                list.SetParm(param);
        });
    };
    p.ShowCustomerPick7 = [](QWidget *form, int multi) {
        showPicker(form, 7, [&](dlgCustomer &list) {
            list.SetShowProp(false);
            list.SetMulInsert(multi);
        });
    };
}
