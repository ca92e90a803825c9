#pragma once
// The style designer "数据字段设置" in group mode: a list window lets the user choose the entry
// form of a group of its records among its record type and that type's entry-form styles (rows
// of DBTblList whose GridType or ParentID is the type). The choice is read through GetSelObj
// after the modal window closed with mRet 1 (OK); Close leaves mRet 2. Editing the types' fields
// and templates is not part of this window.

#include <QDialog>
#include <QString>

class FlexGrid;
class QLabel;
class QToolBar;

class dlgDBStyle : public QDialog
{
    Q_OBJECT
public:
    explicit dlgDBStyle(QWidget *parent = nullptr);

    // Record-type mode for type `lngGridType` of edition `lngSoftID` with the print-template table
    // `strDftTblRptFile`.
    void InitEx(int lngGridType, int lngSoftID, const QString &strDftTblRptFile);
    // Group mode: the types listed are `lngGridType` and its styles; `lngGridTypeSel` (when above
    // 0) is chosen first; `sGName` is the group's name for the status line.
    void SetGroupType(int lngGridType, int lngGridTypeSel, const QString &sGName);
    int GetSelObj() const { return mlngObjID; }

    // A list window's choice for a group: the designer on the list's type `gridType` of edition
    // `softID` in group mode over `baseGridType`, shown modally; the type chosen, 0 when closed.
    static int ChooseGroupType(QWidget *owner, int gridType, int softID, int baseGridType, int current,
                               const QString &groupName);

    void tbrTop_ButtonClick(const QString &key);
    void LoadTableList();

    int mRet = 2;
    QToolBar *tbrTop = nullptr;
    QLabel *lblMsg = nullptr;
    FlexGrid *grdPage = nullptr;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void grdPage_AfterRowColChange(int oldRow, int newRow);

    QString mstrListTable = QStringLiteral("DBTblList");
    QString mstrRptTable;
    int mlngSoftID = 0;
    int mlngObjID = 0;
    bool mblnGroupMode = false;
    int mlngGroupGridType = 0;
    QString mstrGroupName;
    bool mbLoaded = false;
};
