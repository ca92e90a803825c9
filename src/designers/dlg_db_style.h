#pragma once
// The style designer "数据字段设置": the administrator's window over the record types (DBTblList
// with their fields in DBTblField) or the bill kinds (OrderList, OrderField). The upper half lists
// the types of one category and edits their definitions in place; the lower half shows the
// selected type's entry form as rows of label/field column pairs, where fields are placed,
// renamed and removed, and its print templates. Every change is stored at once.
//
// In group mode a list window lets the user choose the entry form of a group among its record
// type and that type's entry-form styles; the choice is read through GetSelObj after the modal
// window closed with mRet 1 (OK); Close leaves mRet 2.

#include "designers/type_definitions.h"
#include "shell/designer_target.h"

#include <QDialog>
#include <QString>

class FlexGrid;
class QComboBox;
class QLabel;
class QListWidget;
class QSplitter;
class QMenu;
class QTabWidget;
class QToolBar;

class dlgDBStyle : public QDialog, public DesignerTarget
{
    Q_OBJECT
public:
    explicit dlgDBStyle(QWidget *parent = nullptr);

    // Bill-kind mode for kind `lngOrderType` of category `lngSoftID`.
    void Init(int lngOrderType, int lngSoftID, const QString &strDftTblRptFile) override;
    // Record-type mode for type `lngGridType` of edition `lngSoftID` with the print-template table
    // `strDftTblRptFile`.
    void InitEx(int lngGridType, int lngSoftID, const QString &strDftTblRptFile) override;
    // Group mode: the types listed are `lngGridType` and its styles; `lngGridTypeSel` (when above
    // 0) is chosen first; `sGName` is the group's name for the status line.
    void SetGroupType(int lngGridType, int lngGridTypeSel, const QString &sGName) override;
    int GetSelObj() const override { return mlngObjID; }
    int Ret() const override { return mRet; }
    // The template set-up: record-type mode over every type with the print-template table
    // "DBTblDftRpt", the grid groups listed on the left as the categories, and the buttons
    // "增加", "删除", "预览" and "网格设置" shown. Called before the window is shown.
    void InitTemplateMode();
    // Kept for callers of the window's public interface; it does nothing.
    void GenNewType2() {}

    // ---- the window's toolbars and menus ----
    void tbrToolBar_ButtonClick(const QString &key);
    // "网格设置": the column settings of the grid kind of the type list's current row.
    void tbrTop2_ButtonClick(const QString &key);
    void lstNav_Click(int index);
    QAction *ToolButton(const QString &key) const;
    // The print-template toolbar: "Add", "Delete", "Top", "Up", "Down", "Bottom".
    void tbrTop_ButtonClick(const QString &key);
    // Menu 0: the type list's; menu 1: the layout grid's.
    QMenu *BuildPopupMenu(int kind);
    void CmdBars_Execute(int id);

    // ---- the type list ----
    void LoadCategoryList();
    void LoadTableList();
    void grdPage_BeforeEdit(int row, int col, bool &cancel);
    void grdPage_ValidateEdit(int row, int col, bool &cancel);
    void grdPage_CellButtonClick(int row, int col);

    // ---- the entry-form layout ----
    void LoadFieldGrid(int typeID);
    void LoadFieldCmbList(int gridType);
    void grdField_BeforeEdit(int row, int col, bool &cancel);
    void grdField_ValidateEdit(int row, int col, bool &cancel);
    void grdField_AfterEdit(int row, int col);
    // "自动填充": the entry form generated from the type's grid kind, after the user agreed.
    void grdLeft();
    // Inserts a form row at the current row.
    void ProcAdd();
    // 3: takes the field of the current pair out; 4: deletes the selected form rows.
    void ProcDel(int mode);
    // The check on OK: "@ID" and second copies of a field are taken out of the layout (with a
    // message each); true when a copy was removed.
    bool HasSame();

    // ---- entry-form styles (group mode) ----
    // 0: a new style of the base type (the first row); otherwise the selected styles are deleted.
    void ProcAddDelGridType(int mode);
    // Numbers a new style of list table `strTable` after source type `strType` and copies the
    // source's definitions under the number; the number, 0 (with the reason in `error`) when none
    // was formed.
    int GenNewType(const QString &strTable, const QString &strType, QString *error = nullptr);

    // ---- the field property sheet ----
    // Shows the properties of the placed field `id` (empty for 0 or a field without a row).
    void LoadFieldProp(qint64 id);
    void grdPropEx_BeforeEdit(int row, int col, bool &cancel);
    void grdPropEx_ValidateEdit(int row, int col, bool &cancel);

    // ---- the print templates ----
    void LoadRptList(int id);
    void grdProp_CellButtonClick(int row, int col);

    int mRet = 0;
    QComboBox *cmbType = nullptr;
    QToolBar *tbrToolBar = nullptr;
    QToolBar *tbrTop2 = nullptr;
    QListWidget *lstNav = nullptr;
    QLabel *lblMsg = nullptr;
    FlexGrid *grdPage = nullptr;
    QTabWidget *TabPropEx = nullptr;
    FlexGrid *grdField = nullptr;
    FlexGrid *grdPropEx = nullptr;
    QToolBar *tbrTop = nullptr;
    FlexGrid *grdProp = nullptr;

protected:
    void showEvent(QShowEvent *event) override;
    void done(int result) override;

private:
    // Bill-kind mode (114) or record-type mode (115) on type `objID`.
    void setMode(int designType, int objID, int softID, const QString &rptTable);
    void Form_Load();
    void Form_Unload();
    void grdPage_AfterRowColChange(int oldRow, int newRow);
    QString cellKey(const FlexGrid &grid, int col) const;
    int currentDataRow(const FlexGrid &grid) const;
    void showFailure(const QString &error);
    // "预览": the entry form of the selected type, through the record dialog, adding a record.
    void previewForm();
    void layoutNavigation();

    QString mstrListTable = QStringLiteral("DBTblList");
    QString mstrFieldTable = QStringLiteral("DBTblField");
    QString mstrRptTable;
    int mlngDesignType = 115;
    int mlngSoftID = 0;
    int mlngObjID = 0;
    QString mstrTblName;
    int mlngFieldGridType = 0;
    bool mblnGroupMode = false;
    int mlngGroupGridType = 0;
    QString mstrGroupName;
    bool mblnShowNav = false;
    QSplitter *elcTop = nullptr;
    bool mbLoaded = false;
    bool mbUnloaded = false;
    bool mbFilling = false;
    mdlDesign::FieldChoices mFieldChoices;
};
