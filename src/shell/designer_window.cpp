/*
 * Runs one modal session of the designer: the window is made by its registered key, set up through
 * the DesignerTarget interface, shown, and its answers copied into a plain result.
 */
#include "shell/designer_window.h"

#include "shell/designer_target.h"
#include "shell/nav_registry.h"

#include <QWidget>

#include <memory>

namespace mdlNav {

namespace {
const QString kDesigner = QStringLiteral("dlgDBStyle");
}

bool DesignerAvailable()
{
    return IsRegistered(kDesigner);
}

DesignerResult ShowDesigner(QWidget *owner, const DesignerRequest &request)
{
    DesignerResult result;
    const std::unique_ptr<QWidget> window(NewWindow(kDesigner, owner));
    auto *designer = As<DesignerTarget>(window.get());
    if (!designer)
        return result;
    if (request.BillKind)
        designer->Init(request.ObjID, request.SoftID, request.RptTable);
    else
        designer->InitEx(request.ObjID, request.SoftID, request.RptTable);
    if (request.GroupBase > 0)
        designer->SetGroupType(request.GroupBase, request.GroupSelected, request.GroupName);
    ShowWindow(window.get(), true);
    result.Shown = true;
    // Both answers are read while the window still exists; the unique_ptr destroys it when the
    // function returns.
    result.Ret = designer->Ret();
    result.SelObj = designer->GetSelObj();
    return result;
}

} // namespace mdlNav
