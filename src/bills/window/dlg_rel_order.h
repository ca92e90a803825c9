#pragma once
// "相关订单": the source bills a bill may take its lines or amounts from, with the lines of the
// bill under the cursor. The choice goes to the opener (RelOrderTarget); the picker changes no
// data itself and stays open after each insertion.

#include "bills/sources/rel_order_query.h"
#include "shell/rel_order_picker_target.h"

#include <QDialog>

class FlexGrid;
class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QToolBar;
class QToolButton;
class QWidget;
class RelOrderTarget;

class dlgRelOrder : public QDialog, public RelOrderPickerTarget
{
    Q_OBJECT
public:
    explicit dlgRelOrder(QWidget *parent = nullptr);
    ~dlgRelOrder() override;

    void Init(const QString &sVender, const QString &sCustromer, int lngOrderType, int lngRelGridType,
              RelOrderTarget *frmP);
    void InitEx(int lngOrderType, int lngRelOrderType, int lngRelGridType, RelOrderTarget *frmP);
    void InitRel(const QString &strTableRel, const QString &strDateCode, int lngRelGridType,
                 RelOrderTarget *frmP) override;
    void SetRelOrderType(int lngRelOrderType) { mlngRelOrderType = lngRelOrderType; }

    // The toolbar's commands: "Insert", "Find", "Close".
    void ButtonClick(const QString &key);
    // The pop-up menus' commands: 1 "插入订单", 2 and 4 "显示隐藏列", 3 "插入引用".
    void PopupCommand(int id);
    // The statement the list was last filled from (for the look of a query, not for running).
    const BillSources::RelOrderQuery &LastQuery() const { return mQuery; }
    int RelOrderType() const { return mlngRelOrderType; }

    FlexGrid *grdPage = nullptr;
    FlexGrid *grdProp = nullptr;
    QDateEdit *dtpStart = nullptr;
    QDateEdit *dtpEnd = nullptr;
    QComboBox *cmbUserID = nullptr;
    QCheckBox *chkSqlLike = nullptr;
    QLabel *lblField[6] = {};
    QComboBox *cmbField[6] = {};
    QToolButton *cmdField[6] = {};
    QToolBar *tbrPropEx = nullptr;

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void buildUi();
    void InitFormInfo();
    void InitSqlField(int lngGridType);
    void LoadRelOrder(const BillSources::SqlPart &condition);
    BillSources::SqlPart GetFindSql();
    BillSources::SqlPart GetFieldSql();
    void LoadProp();
    void ProcInsert();
    void ProcInsertMtl();
    void ProcInsertRelOrder();
    void ShowPopupMenu(FlexGrid &grid, bool lines);
    void cmdField_Click(int index);

    RelOrderTarget *mfrmOpener = nullptr;
    QString mstrVender;
    QString mstrCustomer;
    int mlngListGridType = 0;
    int mlngOpenerType = 0;
    int mlngRelOrderType = 0;
    QString mstrRelTable;
    QString mstrDateField = QStringLiteral("BillDate");
    QString mstrLineTable;
    int mlngLineGridType = 0;
    int mlngSqlLike = 0;
    bool mblnLoaded = false;
    QWidget *elcProp = nullptr;
    BillSources::RelOrderQuery mQuery;
};
