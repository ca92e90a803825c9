#pragma once
// The source-record picker (dlgRelOrder) as a record dialog opens it: the rows of a related table
// to take into the dialog's detail rows.

#include <QString>

class RelOrderTarget;

class RelOrderPickerTarget
{
public:
    virtual ~RelOrderPickerTarget() = default;
    // The rows of `strTableRel`, dated by column `strDateCode`, laid out as grid kind
    // `lngRelGridType`; the chosen rows go to `frmP`.
    virtual void InitRel(const QString &strTableRel, const QString &strDateCode, int lngRelGridType,
                         RelOrderTarget *frmP) = 0;
};
