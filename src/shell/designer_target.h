#pragma once
// The metadata designer (dlgDBStyle): bill kinds or record types with their fields, layouts and
// print templates.

#include <QString>

class DesignerTarget
{
public:
    virtual ~DesignerTarget() = default;
    // Bill-kind mode on kind `orderKind` (an OrderList ID) of category `softID`.
    virtual void Init(int orderKind, int softID, const QString &rptTable) = 0;
    // Record-type mode on type `gridType` (a DBTblList ID) of edition `softID`.
    virtual void InitEx(int gridType, int softID, const QString &rptTable) = 0;
    // Group mode: the base type `gridType` and its entry-form styles, `selected` (when above 0)
    // current first, for the group `groupName`.
    virtual void SetGroupType(int gridType, int selected, const QString &groupName) = 0;
    // mRet after the modal show: 1 OK, 2 Close, 0 neither.
    virtual int Ret() const = 0;
    // The type selected when the window closed.
    virtual int GetSelObj() const = 0;
};
