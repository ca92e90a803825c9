#pragma once
// Opening the metadata designer from the windows that offer a "设计" command: set up, shown
// modally over `owner`, read and released.

#include <QString>

class QWidget;

namespace mdlNav {

struct DesignerRequest
{
    bool BillKind = false; // Init (bill kinds) instead of InitEx (record types)
    int ObjID = 0;
    int SoftID = 0;
    QString RptTable;
    // Group mode, when GroupBase is above 0.
    int GroupBase = 0;
    int GroupSelected = 0;
    QString GroupName;
};

struct DesignerResult
{
    bool Shown = false; // false when the designer is not registered
    int Ret = 0;
    int SelObj = 0;
};

bool DesignerAvailable();
DesignerResult ShowDesigner(QWidget *owner, const DesignerRequest &request);

} // namespace mdlNav
