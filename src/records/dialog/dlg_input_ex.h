#pragma once
// The record dialog: adds, copies, edits, approves and views one record of any record type of
// DBTblList. Its fields are built from the type's DBTblField rows; a save checks the record, then
// writes the master row, its detail rows and what the registered save hooks add, in one
// transaction, and puts the saved row into the caller's list grid.
//
// A caller creates it, calls Init (or InitEx) and the setters, shows it modally with exec(),
// then reads mRet (1 saved, 2 not saved) and the saved row in mAdoRs.

#include "shell/goods_pick_target.h"

#include <QDialog>
#include <QHash>
#include <QPoint>
#include <QPointer>
#include <QString>
#include <QVariant>

#include <memory>

class ControlItem;
class ControlItems;
class DbTool;
class FlexGrid;
class QAction;
class QCheckBox;
class QComboBox;
class QDateEdit;
class QFrame;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QScrollBar;
class QTabWidget;
class RemarkPasteGuard;
class QToolBar;
class Recordset;
class clsMtl;

namespace mdlRecords {
struct DetailRows;
}

class dlgInputEx : public QDialog, public GoodsPickTarget
{
    Q_OBJECT
public:
    explicit dlgInputEx(QWidget *parent = nullptr);
    ~dlgInputEx() override;

    // ---- set-up (members only; the window is built when it is shown) ----
    void Init(int lngOperType, int lngGridType, int lParentID, FlexGrid *grid, const Recordset *rs,
              const QString &strObjDetail = {}, const Recordset *rsParent = nullptr,
              const QString &strTableGroup = {}, int lMsgID = 0);
    void SetAddToState(const QVariant &) {}
    void SetNeedAuth(int lNeedAuth) { mlngNeedAuth = lNeedAuth; }
    void SetShowSelObj(int lShowSelObj) { mlngShowSelObjReq = lShowSelObj; }
    void SetSub(const QString &strTableSub, int lGridTypeC, const QString &strTableRel, const QString &strDateCode,
                int lngShowNav);
    void SetPID(int lParentID) { mlngPID = lParentID; }
    void SetRelID(int lngRelID) { mlngRelID = lngRelID; }
    void SetObjID(int lngObjID) { mlngObjID = lngObjID; }
    // The pickers and field buttons ask these by name (a picker's answer comes the same way).
    Q_INVOKABLE int GetMsgID() const { return mlngMsgID; }
    Q_INVOKABLE QString GetRelPath() const;
    void SetMtl(const clsMtl &tMtl);
    void SetDbAdo(DbTool *db) { mDbAdo = db; }
    void SetCaptionFlag(const QVariant &strCaptionFlag) { mstrCaptionFlag = strCaptionFlag.toString(); }
    bool IsHasStartFlow();

    // ---- what the caller reads ----
    int mRet = 2;
    std::unique_ptr<Recordset> mAdoRs;
    int mlngGridType = 0;
    int mlngGridTypeG = 0;
    int mlngGridTypeC = 0;
    QString mstrTableSub;
    QString mstrTableSubView;
    QString mstrTableRel;
    int mlngSoftID = 0;
    QString mstrFileName;

    // ---- commands ----
    bool ProcSave(bool bHide);
    void ProcCancel();
    void cmdAddLike_Click();
    void SetNewCode();
    // Prints the record through the chosen template: view type 0 preview (direct print with
    // lDirectToPrint 1), 1 template design.
    void ProcPrintPreview(int lViewType, int lDirectToPrint);
    // The detail toolbar's Print: the selected asset rows on one form, in their print batch.
    // Mode 0 shows the form (printed at once with lDirectToPrint 1), mode 2 exports it to a
    // spreadsheet file the user chooses.
    void PrintDetails(int lViewType = 0, int lDirectToPrint = 0);
    // The template file the chosen template name opens.
    QString RptFilePath() const;
    // A picker's answer: code, text and ID of the chosen row.
    Q_INVOKABLE void SetControlText(const QString &sCode, const QString &sText, qint64 lID);
    Q_INVOKABLE void SetSelGroup(qint64 lID, const QString &sText, const QString &sTable);
    // Takes a goods line into the detail grid (nothing when its goods is listed already).
    void InsertMtl(const clsMtl &tMtl, bool bAddRow = false);
    // The goods window, opened as the picker of "引用", hands each goods picked here.
    void InsertMtl(clsMtl &line) override;
    // Copies the selected rows of a source list into new detail lines; false when none is selected.
    bool InsertRelOrderInfo(FlexGrid &grdSrc);
    // Adds the related object chosen in a picker as a detail row.
    void InsertRelObjByID(const QString &sCode, const QString &sText, qint64 lID);
    // Adds the current row of `rs` (a row of mstrTableRel) as a detail row; `amount` brings the
    // starting quantity and receives the quantity written.
    void InsertRelObjByRs(Recordset &rs, double &amount);
    // The record's total fields from the column sums of the detail grid.
    void CalcPropTotal();
    void CalcGridTotal() { CalcPropTotal(); }
    // Scanning: Enter in the barcode box adds or counts the scanned goods or assets.
    void ProcBarCode();
    // Counts one asset barcode: sets the counted quantity of its row, or adds the asset; `dAmount`
    // comes back as the row's difference.
    void InsertSBBarCodeEx(const QString &sBarCode, double &dAmount);
    // Replaces the detail rows by every asset of the record's department (asset stocktake).
    void AutoEquipPD();
    // The detail grid's pop-up menu as (caption, command), and running one of its commands.
    QList<QPair<QString, int>> DetailMenuItems() const;
    void DetailMenuCommand(int id);
    // The field a picker's answer goes to ("" for a detail row); approver mode 2 lists the users
    // picked for the next approval step.
    void SetSelField(const QString &field) { mstrSelField = field; }
    void SetSelUserMode(int mode) { mlngSelUserMode = mode; }

    // ---- state other code and tests read ----
    ControlItems *Items() const { return mCtrlItems; }
    ControlItem *Field(const QString &name) const;
    QString FieldText(const QString &name) const;
    void SetFieldText(const QString &name, const QString &text);
    int OperType() const { return mlngOperType; }
    qint64 RecordID() const { return mlngID; }
    bool Changed() const { return mblnChanged; }
    QAction *TopButton(const QString &key) const;
    QAction *PropButton(const QString &key) const;

    // ---- controls ----
    QWidget *frameParent = nullptr;
    QScrollBar *VScrollFrame = nullptr;
    QPlainTextEdit *txtDetail = nullptr;
    QPushButton *cmdSelObj = nullptr;
    QPushButton *cmdReadCard = nullptr;
    QCheckBox *chkCheckCode = nullptr;
    QCheckBox *chkAddType = nullptr;
    QPushButton *cmdAddLike = nullptr;
    QToolBar *tbrTop = nullptr;
    QToolBar *tbrProp = nullptr;
    QComboBox *cmbFile = nullptr;
    QTabWidget *TabProp = nullptr;
    FlexGrid *grdPage = nullptr;
    QLabel *lblTXM = nullptr;
    QLineEdit *txtBarCode = nullptr;
    QLabel *lblFlag = nullptr;
    QLabel *lblExec = nullptr;
    QFrame *frameAuth = nullptr;
    QLineEdit *txtNextAuthManList = nullptr;
    // "..." beside the next approvers: picks users to add to them.
    QPushButton *cmdSelAuth = nullptr;
    QLabel *lblAuthStatus = nullptr;
    QLabel *lblStepNo = nullptr;
    QLabel *lblAuthResult = nullptr;
    QComboBox *cmbAuthResult = nullptr;
    QLabel *lblAuthsug = nullptr;
    QLineEdit *cmbAuthNote = nullptr;
    QLabel *lblAuthManList = nullptr;
    QLineEdit *txtAuthManList = nullptr;
    QLabel *lblAuthManListNext = nullptr;
    QLabel *lblAuthing = nullptr;
    QComboBox *cmbFlow = nullptr;
    FlexGrid *grdAuth = nullptr;
    FlexGrid *grdAuthStep = nullptr;
    int FlowID() const { return mlngFlowID; }
    QPlainTextEdit *txtRemark[3] = {};
    // The calendar over the date cell being edited in the detail grid (hidden at rest).
    QDateEdit *dtPick = nullptr;
    RemarkPasteGuard *RemarkGuard() const { return mRemarkGuard; }

public slots:
    void tbrTop_ButtonClick(const QString &key);
    void tbrTop_ButtonMenuClick(const QString &key);
    void tbrProp_ButtonClick(const QString &key);

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void buildWindow();
    void Form_Load();
    void Form_Unload();
    bool InitDynamicControl();
    void LoadRptFileList();
    // The metadata designer on this record type; on OK the template list is read again.
    void ProcDesign();
    void InitGridAndToolBar();
    void SetCtrlState();
    void hideDialog();

    // fields and row (dlg_input_ex_fields.cpp)
    bool SerialControls(bool bLoad, int mode);
    void LoadSerialControl(Recordset &rs);
    bool PreLoadSerialControl();
    // A new approval record (type 6085) takes the next step of its flow; false, after saying so,
    // when the object is fully approved.
    bool PresetFlowStep();
    // The operating hours of the asset's running records, all but `leftOut`.
    double RunningHoursBefore(qint64 leftOut) const;
    void LoadPwdControl(Recordset &rs);
    void SaveSerialControl(Recordset &rs);
    bool fieldMasked(const QString &field) const;
    void rememberRow(const Recordset &rs);
    QStringList listNames(const QString &list) const;

    // save (dlg_input_ex_save.cpp)
    bool IsCanEdit();
    bool IsValidCrm(const QString &strTableName, int lForce);
    bool writeRecord(QString &error);
    int UpdateOwnerGrid();
    void SaveData(int lRow);
    // An add that has not yet stored its row (a print stores it, after which it is edited).
    bool AddingNew() const { return (mlngOperType == 2 || mlngOperType == 8) && !mRowSaved; }

    // detail rows (dlg_input_ex_details.cpp)
    void LoadProp();
    void DelProp();
    void takeDetailRows(mdlRecords::DetailRows &out) const;
    void applyDetailIDs(const mdlRecords::DetailRows &rows, const QVector<qint64> &ids);
    double columnSum(const QString &key) const;
    void setCell(int row, const QString &key, const QString &text);
    QString cell(int row, const QString &key) const;

    // the detail grid's date editor (dlg_input_ex_dates.cpp)
    void connectDateEditor();
    void grdPage_StartEdit(int row, int col, bool &cancel);
    void dtPick_Change();

    // "引用": the picker of detail rows for the record type (dlg_input_ex_pick.cpp)
    void PickDetails();
    // The goods window as a modal picker, starting on the current line's goods.
    void ShowMtlPick();

    // scanning (dlg_input_ex_scan.cpp)
    void connectScanning();
    void InsertMtlByCode();
    void InsertSBByBarCode();

    // approver list of the approval frame
    void AddUserToList(int mode, const QString &sCode, const QString &sText);

    // the approval panel (dlg_input_ex_auth.cpp)
    void LoadAuthInfo();
    void LoadAuthStep(FlexGrid &grid);
    // The approval history grid: its right-click menu ("显示隐藏列" for its layout, grid kind 95)
    // and the user picker of the approver columns a layout may give it.
    void grdAuth_MouseDown(Qt::MouseButton button);
    void grdAuth_BeforeEdit(int row, int col, bool &cancel);
    void grdAuth_CellButtonClick(int row, int col);
    // "AddNew" of the detail toolbar: a detail row added through the detail table's own record
    // dialog, under the rights of the dialog's command.
    void ProcProp(int oper);
    void cmbAuthResult_Click();
    void cmbFlow_Click();

    // submitting and approving (dlg_input_ex_submit.cpp)
    void SaveAuthInfo();
    void cmdSelAuth_Click();

    // field rules, audit and execution (dlg_input_ex_rules.cpp)
    void connectFieldRules();
    void mCtrlItems_Change(ControlItem *item);
    void mCtrlItems_Validate(ControlItem *item, bool &cancel);
    void mCtrlItems_KeyPress(ControlItem *item, int &keyAscii);
    void mCtrlItems_Click(ControlItem *item);
    // A list field fills its entries at its first focus: the payment plans of the owning contract
    // ("sfkname"), the shared lists for the others; the group list is filled when the record loads.
    void mCtrlItems_GotFocus(ControlItem *item);
    // The list of the record's owners ("objid" button), modal; it answers through SetControlText.
    void showOwnerPicker();
    // The select-object button: the owner's list (assets, employees, contracts) as a picker
    // answering into the field "objid".
    void cmdSelObj_Click();
    void ProcAudit(int lAudit);
    void ProcExec(int lExec);
    // Audit (true) or execution: sets (1) or reverses (0) the state, then shows it.
    void procRecordState(bool audit, int value);
    void connectDetailRules();
    void grdPage_BeforeEdit(int row, int col, bool &cancel);
    void grdPage_ValidateEdit(int row, int col, bool &cancel);
    // The derived quantity and amount cells of detail row `row`; `editCol` is the column whose
    // edit is being validated (its editor text counts), -1 for none.
    void CalcEquipAmount(int row, int editCol = -1);
    // The disposal quantity of an asset line (record type 5106) checked against the asset and
    // stored at once; false, with the message shown, when refused.
    bool disposalEntered(int row, int col, double entered);
    void grdPage_BeforeMouseDown(Qt::MouseButton button, Qt::KeyboardModifiers shift, int x, int y, bool &cancel);
    // Shows the drop button of a user-list cell, raised or pressed (-1: on no cell).
    void setDropButton(int row, int col, bool pressed);

    DbTool &dataDb() const;

    int mlngOperType = 2;
    QString mstrCaption;
    QString mstrTableName;
    QString mstrParentPath;
    QString mstrRptFileName;
    QString mstrRelField = QStringLiteral("PID");
    int mlngShowSelObj = 0;
    int mlngShowSelObjReq = 0;
    int mlngShowExec = 0;
    int mlngFlagE = 0;
    QPointer<FlexGrid> mgrdOwner;
    int mlngObjID = 0;
    int mlngGroupID = 0;
    bool mblnAutoCode = false;
    QString mstrPreCode, mstrFormat, mstrDateField, mstrDateCode;
    QString mstrSelField;
    QString mstrObjDetail;
    std::unique_ptr<Recordset> mrsParent;
    bool mblnLayoutDone = false;
    int mlngShowNav = -1;
    QString mstrTableGroup;
    QString mstrTableView;
    QString mstrTGField;
    int mlngNeedAuth = 0;
    int mlngAuthMode = 0;
    QString mstrCaptionFlag;
    int mlngMsgID = 0;
    QString mstrCheckCode = QStringLiteral("1");
    DbTool *mDbAdo = nullptr;
    bool mblnTreeMode = false;
    QString mstrFieldList, mstrFieldCrypt, mstrFieldStrict;
    int mlngPID = 0;
    int mlngRelID = 0;
    qint64 mlngID = 0;
    int mlngCheckFlag = 0;
    int mlngPropType = 0;
    bool mblnSaveDone = false;
    bool mblnChanged = false;
    bool mblnCancel = false;
    QString mstrBillMan, mstrAuthMan;
    int mlngFlowID = 0;
    int mlngShownStep = -1; // the record's step the approval panel showed, -1 before it did
    int mlngSelUserMode = 0;
    QPoint mDropButtonCell{-1, -1}; // row and column of the cell showing its drop button
    // 0 while the record is under inspection ("JYState" 在检): its certificate and cost wait.
    int mlngJYState = 0;
    int mlngScrollPos = 0;
    // The detail cell last opened in the date editor.
    int mlngDateRow = 0;
    int mlngDateCol = 0;
    ControlItems *mCtrlItems = nullptr;
    RemarkPasteGuard *mRemarkGuard = nullptr;
    bool mLoaded = false;
    // The new approval record was refused: the object has passed every step of its flow.
    bool mblnFlowDone = false;
    bool mFieldsBuilt = false;
    bool mRowSaved = false;
    // The automatic code last put into the Code field.
    QString mAutoCode;
    // The row as loaded: what masked and password fields keep when they are not re-entered.
    QHash<QString, QVariant> mLoadedValues;
};
