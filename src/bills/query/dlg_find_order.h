#pragma once
// The bill query window: one window in which the bills of one kind are found by period, audit
// state, maker, number, voided flag and the kind's own conditions, listed with their totals,
// opened in the bill window, given attachments and printed. Under command 1404 (1405) it lists
// the sales issues (purchase receipts) with what is still outstanding and settles the ticked or
// typed amounts into one receipt (payment) bill per partner; under 1473 it is the project audit
// list. Opened from a bill window's "引用出入库商品" it is a picker over the goods lines of earlier
// bills, whose chosen lines go back to that bill window.
//
// Sources by topic: dlg_find_order.cpp (members, layout, loading, unloading, the kind list),
// find_order_query.cpp (the condition panel and the query), find_order_settle.cpp (outstanding
// amounts, ticks and amounts, building the bills), find_order_commands.cpp (toolbar, pop-up
// menus, opening bills, attachments, printing, project audit).

#include "grid/sum_row_later.h"
#include "shell/goods_pick_target.h"
#include "platform/sys/ordered_dict.h"
#include "shell/bill_query_target.h"
#include "shell/command_target.h"

#include <QDialog>
#include <QPointer>
#include <QStringList>

#include <memory>

class AttachmentPanel;
class ControlItem;
class ControlItems;
class FlexGrid;
class QAction;
class QCheckBox;
class QComboBox;
class QDateEdit;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QToolBar;
class Recordset;
class clsOrder;
class frmPreview;

namespace BillQuery {
struct QueryParams;
}
namespace mdlGridEx {
struct PagedQuery;
struct PagedStart;
}

class dlgFindOrder : public QDialog, public BillQueryTarget, public CommandTarget, public GoodsPickTarget
{
    Q_OBJECT
public:
    explicit dlgFindOrder(QWidget *parent = nullptr);
    ~dlgFindOrder() override;

    // ---- set-up, before the window is shown ----
    void Init(clsOrder *cOrder, int lngOrderType);
    void InitQuery(int orderKind) override { Init(nullptr, orderKind); }
    // The picker of the bill window `frmP` (a GoodsPickTarget): its lines go back to it.
    void InitEx(QWidget *frmP, int lngOrderType) override;
    void InitAuth() override;
    void SetMsgID(int lMsgID) override;

    // ---- what the window holds (read by callers and tests) ----
    int OrderType() const;
    int GridType() const;
    int MsgID() const;
    int PickMode() const;
    QString Table() const;
    // The statement of the last query and its values.
    QString LastSql() const { return mstrSql; }
    QVariantList LastValues() const { return mSqlValues; }
    qint64 CurID() const { return mlngCurID; }
    ControlItems *CtrlItems() const { return mCtrlItems.get(); }

    // ---- commands ----
    void LoadRsOrderToGrid();
    void WinCmdMsg(int iMsgID);
    void ButtonClick(const QString &key);
    void ButtonMenuClick(const QString &key);
    // The entries of the pop-up menu of the list (kind 0) or of the attachments (kind 3), as
    // (caption, id) in menu order.
    QList<QPair<QString, int>> PopupEntries(int kind) const;
    void PopupCommand(int id);
    void ProcBuildOrder(int msgID);
    void ProcSeeOrder();
    // Picker mode: the selected lines go to the bill window that opened the picker.
    void ProcInsertMtl();
    // The goods chosen for the goods-code condition.
    void SetMtl(clsMtl &line) override;
    // The cell (row, col) of the list took `text` as if the user had typed it; false when the
    // edit was refused (the cell keeps what it held).
    bool TypeCell(int row, int col, const QString &text);
    void grdPage_DblClick();
    // The outstanding amounts and unticked flags of every listed row (of rows first..last only,
    // when given: a page as it comes in); the settlement columns are shown either way.
    void UpdateWSFMoney(FlexGrid &grid, int first = -1, int last = -1);
    // Project audit.
    void cmdAudid_Click();
    void cmdSelHT_Click();
    void ProcAuth();

public slots:
    // A picker's choice for the condition field in mstrCurField.
    void SetControlText(const QString &sCode, const QString &sText, qint64 lID);

public:
    // controls
    QComboBox *cmbType = nullptr;
    QLabel *lblType = nullptr;
    QPushButton *cmdSql = nullptr;
    QComboBox *cmbAutdit = nullptr;
    QComboBox *cmbUserID = nullptr;
    QCheckBox *chkShowDel = nullptr;
    QCheckBox *chkShowWSF = nullptr;
    QLabel *lblCode = nullptr;
    QLineEdit *txtCode = nullptr;
    QGroupBox *frameHT = nullptr;
    QPushButton *cmdSelHT = nullptr;
    QPushButton *cmdAudidBtn = nullptr;
    QPushButton *cmdAuthTemp = nullptr;
    QLabel *lblGCType = nullptr;
    QWidget *frameKind = nullptr;
    QGroupBox *frameDates = nullptr;
    QDateEdit *dtpStart = nullptr;
    QDateEdit *dtpEnd = nullptr;
    QToolBar *tbrTop = nullptr;
    QComboBox *cmbFile = nullptr;
    QFrame *frameLine = nullptr;
    FlexGrid *grdPage = nullptr;
    FlexGrid *grdSum = nullptr;
    AttachmentPanel *propPane = nullptr;
    QAction *Button(const QString &key) const;

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void buildUi();
    void FormLoad();
    void FormUnload();
    int GetGridType(int lngOrderType);
    void LoadOrderList();
    void cmbType_Click();
    void layGrids();
    void InitDynamicControl();
    void cmdSql_Click();
    void mCtrlItems_Click(ControlItem *item);
    BillQuery::QueryParams queryParams() const;
    void grdPage_BeforeEdit(int row, int col, bool &cancel);
    void grdPage_ValidateEdit(int row, int col, bool &cancel);
    void grdPage_AfterRowColChange(int oldRow, int oldCol, int newRow, int newCol);
    void ShowPopupMenu(int kind);
    void OpenPropPane();
    void LoadProp(qint64 id);
    bool attachmentAllowed(int oper);
    void ProcPrintPreview(int previewType);
    void PrintOrderListEx(bool selectAll, int mode);
    QString templatePath() const;
    void loadApprovalList();
    double cellNumber(int row, const char16_t *key) const;
    void refreshSum();
    void syncSumCols();
    // The total row of a list still being paged in, by one statement; false when it cannot be
    // made that way.
    bool pagedSum(const mdlGridEx::PagedQuery &paged, const mdlGridEx::PagedStart &start);
    // The same once the first rows are on the screen: the total row stays empty until then. A
    // query run again meanwhile drops the total of the one before.
    void pagedSumLater(const mdlGridEx::PagedQuery &paged, const mdlGridEx::PagedStart &start);

    std::unique_ptr<ControlItems> mCtrlItems;
    bool mbShowSql = false;
    bool mblnLoaded = false;
    bool mblnUnloaded = false;
    qint64 mlngCurID = 0;
    QString mstrCurField;
    QString mstrSql;
    QVariantList mSqlValues;
    // The total row of a long result, which comes after its query's first rows and belongs to it.
    mdlGridEx::SumRowLater mSumLater;
    bool mblnBuilding = false;
    // The list print's parameter row, its rows and the preview showing them.
    std::unique_ptr<Recordset> mrsPrintParm;
    std::unique_ptr<Recordset> mrsPrint;
    vb::OrderedDict<QString> mdicPrintParm;
    QPointer<frmPreview> mPreview;
    // The bill window that opened the picker.
    QPointer<QWidget> mfrmParent;
};
