#pragma once
// The bill window: one window for every bill kind (a row of OrderList). Opened with the kind and,
// for a stored bill, its header, it builds its header fields and line grid from the kind's
// metadata, starts or shows a bill, and lets the user fill the header and the lines, save, edit,
// delete or void the bill, step through the kind's bills and audit, execute or reference them.
// The window is a view over a BillEditor: the editor starts, reads, steps through, saves, deletes,
// voids, audits and flags the bill; the window shows the editor's bill, hands it what the user
// typed (header fields, the lines of its grid, the codes beside them) and says what the editor
// answered.
//
// Sources by topic: dlg_order.cpp (state, opening, layout, closing, the toolbar's keys),
// order_loading.cpp (showing a bill), order_saving.cpp (the editor's commands: new, save, delete,
// void, stepping through bills, audit and flags), order_lines.cpp (goods taken in, lines added and
// deleted, totals). Its panels are classes of their own, owned by the window: OrderToolbar (the
// main toolbar and operations menu), OrderStatusPanel (title, status marks, date, number, who made
// and audited the bill), OrderHeaderFields (header fields, keys, pickers, partners), OrderSources
// (source bills, scanning, manual input), OrderCodeDetail (per-unit codes and approval steps beside
// the lines), OrderGridEdits (typing in the line grid and its cell buttons), OrderLineCommands
// (the line toolbar, menus and commands), OrderCellPickers (date and dictionary pickers in the
// grid) and OrderPrinting (the print bar). OrderWindowState holds how the window was opened and
// what it is doing. tests/check_class_size.cmake keeps the window's own member count from growing.

#include "shell/goods_pick_target.h"
#include "shell/command_target.h"
#include "shell/new_bill_target.h"

#include "bills/engine/order_detail_grid.h"
#include "bills/lines/line_cell_edit.h"
#include "bills/lines/line_menus.h"
#include "bills/model/cls_mtl.h"
#include "bills/model/cls_order.h"
#include "bills/model/keyed_line.h"
#include "bills/model/order_target.h"
#include "bills/window/order_window_host.h"
#include "bills/window/order_window_state.h"

#include <QDialog>
#include <QList>
#include <QPair>
#include <QPointer>
#include <QStringList>

#include <functional>
#include <memory>

class BillEditor;
class BillDocument;
struct BillEditResult;
struct BillKind;
class ControlItem;
class ControlItems;
class OrderCellPickers;
class OrderCodeDetail;
// While the window works for a seat of the front desk, an OrderFrontDesk child runs it.
class OrderFrontDesk;
class OrderHeaderFields;
class OrderLineCommands;
class OrderPrinting;
class OrderSources;
class OrderStatusPanel;
class OrderToolbar;
class OrderGridEdits;
class FlexGrid;
class GridDatePicker;
class QCheckBox;
class QComboBox;
class QDateTimeEdit;
class QFrame;
class QLabel;
class QLineEdit;
class QMenu;
class QToolBar;
class QToolButton;
class QAction;
class Recordset;

class dlgOrder : public QDialog, public OrderTarget, public NewBillTarget, public CommandTarget,
                 public GoodsPickTarget, private OrderWindowHost
{
    Q_OBJECT
public:
    explicit dlgOrder(QWidget *parent = nullptr);
    ~dlgOrder() override;

    // ---- opening ----
    // A new bill of kind `lngID` when `cOrder` is null (or names no stored bill: its partner
    // fields then carry over), else the stored bill it names. The window reads the record when it
    // loads (shown first); from then on it shows its editor's copy of the bill.
    void Init(clsOrder *cOrder, int lngID, int lngModal, int lngObjID, const QString &strMsg) override;
    // The same for a bill the window keeps (a bill made for it, such as a follow-up bill).
    void Init(std::shared_ptr<clsOrder> cOrder, int lngID, int lngModal, int lngObjID, const QString &strMsg);
    void InitNew(int orderKind) override { Init(static_cast<clsOrder *>(nullptr), orderKind, 0, 0, QString()); }
    void SetMsgID(int lRoleID) override;
    int GetMsgID() const { return mState.msgID; }
    void SetSeeMode(int lSeeMode) override { mState.seeMode = lSeeMode; }
    void SetModal() { mState.modal = 1; }
    static int GetPropType(int lngOrderType);

    // ---- goods handed back by the goods window ----
    void InsertMtl(clsMtl &line) override;
    void SetMtl(clsMtl &line) override;
    FlexGrid *PickGrid() override;

    // ---- what the window shows and holds (read by callers and tests) ----
    int mRet = 2;
    clsOrder *Order() const { return mOrder.get(); }
    int OperType() const { return mState.operType; }
    bool Changed() const { return mState.changed; }
    int KindID() const { return mState.kindID; }
    int OrderTypeOfKind() const;
    ControlItems *CtrlItems() const { return mCtrlItems.get(); }
    // The editor whose bill the window shows, and that bill as last read or saved.
    BillEditor &Editor() const { return *mEditor; }
    const BillDocument &Document() const;
    FlexGrid *grdPage = nullptr;
    FlexGrid *grdSum = nullptr;
    QWidget *frameLine = nullptr;
    // The toolbar button of a key ("Add", "Save", "Audit", "Oper", ...); null for an unknown key.
    QAction *Button(const QString &key) const;
    // Whether the line grid accepts typing.
    bool LinesEditable() const;

    // ---- operations (the toolbar's and the key bindings') ----
    void ButtonClick(const QString &key);
    void ProcOrder(int lngOperType, bool blnCheck);
    bool ProcSaveOrder(bool blnNewAfter);
    void FindOrder(int lngDirection);
    void ProcAudit(int lngCheckFlag);
    void ProcExec(int lngFlagE);
    void ProcExecF(int lngFlagF);
    void ProcOK();
    // Shows the bill with its status, lock state and lines.
    void LoadUIFromOrder(clsOrder *cOrder);
    // The line grid's cell (row, col) took `text` as if the user had typed it.
    void TypeCell(int row, int col, const QString &text);

    // The print bar: templates, printing, export, styles, finishing and attachments.
    OrderPrinting &Printing() const { return *mPrinting; }
    // The panel of source bills, scanning and manual input above the lines, and the pane of
    // per-unit codes or approval steps beside them.
    OrderSources &Sources() const { return *mSources; }
    OrderCodeDetail &Codes() const { return *mCodes; }
    // The title, the status marks, the bill's date and number, and who made and audited it.
    OrderStatusPanel &Status() const { return *mStatus; }
    // The main toolbar, its operations menu, and the settings and design windows it opens.
    OrderToolbar &Toolbar() const { return *mToolbar; }

public slots:
    // A picker's choice for the field named in mState.pickField.
    void SetControlText(const QString &sCode, const QString &sText, qint64 lngID);
    // The front desk's picker's choice: a technician (code, name, order number) or a room charged
    // by time (code, name) for the service goods picked before.
    void InsertMtlEx(const QString &sCode, const QString &sName, const QString &sOrderNo = QString());

public:
    // ---- bill lines (order_lines.cpp, order_line_commands.cpp) ----
    // A new line for the goods: after the current line (bAddRow true), or in its place when the
    // goods is not on a line yet (false).
    void InsertMtl(clsMtl &line, bool bAddRow);
    // The goods replaces the current line.
    void ReplaceMtl(clsMtl &line) override;
    // Operation 2 adds an empty line after the current one, 4 removes the selected lines, both
    // through the editor (the save stores what the bill then holds).
    void ProcAddDelMtl(int operation);
    // The bill totals from the goods lines, shown in the header and the totals row.
    void CalcOrderMtlPrice();
    // A header value for every goods line ("Agio", "Cess", "Amount"), then the totals.
    void UpdateMtlPrice(const QString &strField, double dValue);
    // The group discount list of the bill's discount type on one line.
    void UpdateMtlAgio(clsMtl &cMtl, double dAgio, const QString &strAgioList);
    // Totals of fee lines after a change of header field `fieldName` (empty: a line changed).
    void CalcOrderFeePrice(const QString &fieldName);
    // The line toolbar, menus and commands, and the date picker and dictionaries inside the grid.
    OrderLineCommands &LineCommands() const { return *mLineCommands; }
    OrderCellPickers &CellPickers() const { return *mCellPickers; }

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    // layout and loading of the window
    void buildUi();
    void FormLoad();
    void InitOrderUI();
    void LockOrderUI(bool lock);
    // The kind's row as the editor read it, into the members the window's routines read.
    void takeKind();
    // mOrder follows the editor: its header while it holds a bill, else null.
    void followEditor();
    // The window's changes the editor has not seen yet are marked on its bill.
    void syncChanged();
    // saving: what the user typed into the bill before every save of the editor, then the save's
    // answer shown (rows over their stock limits marked; a stored bill's rows as saved).
    bool collectInput(BillDocument &doc, BillEditResult &result);
    void showSaveResult(const BillEditResult &result);
    void showStored();

    // What the panels need of the window (OrderWindowHost).
    OrderWindowState &State() override { return mState; }
    const BillKind &Kind() const override;
    std::unique_ptr<ControlItems> &FieldsSlot() override { return mCtrlItems; }
    void ReloadLines() override;
    void ShowLines() override;
    void ShowGoodsChooser(clsMtl *line, bool intoField) override;
    void KindRedesigned() override;
    void FocusNext() override { focusNextChild(); }
    void Tell(const BillEditResult &result) override;

    BillEditor *mEditor = nullptr;
    // The bill shown: the editor's header once the window is loaded (the caller's record until
    // then); it does not own it.
    std::shared_ptr<clsOrder> mOrder;
    std::unique_ptr<ControlItems> mCtrlItems;
    // How the window was opened and what it is doing.
    OrderWindowState mState;

    OrderSources *mSources = nullptr;
    OrderCodeDetail *mCodes = nullptr;
    OrderPrinting *mPrinting = nullptr;
    OrderCellPickers *mCellPickers = nullptr;
    OrderLineCommands *mLineCommands = nullptr;
    OrderHeaderFields *mHeader = nullptr;
    OrderStatusPanel *mStatus = nullptr;
    OrderToolbar *mToolbar = nullptr;
    OrderGridEdits *mGridEdits = nullptr;
};
