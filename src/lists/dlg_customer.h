#pragma once
// The list window: one table-driven window for every base-data list (customers, suppliers,
// members, employees, users and the others a definition names). A caller creates it, sets it up
// (Init or InitEx, then the Set... calls) and shows it: modeless for a working list, modal for a
// picker, which hands the chosen rows back through its caller's SetControlText.
//
// The window reads its definition and builds its statements through ListState and the routines
// of list_definition.h and list_query.h; what it adds is the controls: the group and navigation
// trees, the search bar, the main grid with its totals, the toolbars, the right-click menus and
// the resizable panes.

#include "grid/sum_row_later.h"
#include "lists/list_menus.h"
#include "list_rules/list_tabs.h"
#include "shell/list_window.h"
#include "shell/command_target.h"
#include "shell/list_target.h"
#include "users/cls_prop.h"

#include <QDialog>
#include <QHash>
#include <QPoint>
#include <QPointer>
#include <QSet>
#include <QVector>

#include <memory>
#include <optional>

class AttachmentPanel;
class clsOrder;
class WebView;
class ControlItem;
class ControlItems;
class DbTool;
class FlexGrid;
class QPlainTextEdit;
class QTabBar;
class QTextEdit;
class Recordset;
class QAction;
class QCheckBox;
class QComboBox;
class QDateTimeEdit;
class QLabel;
class QLineEdit;
class QMenu;
class QSplitter;
class QTabWidget;
class QToolBar;
class TreeNode;
class TreeView;

Q_MOC_INCLUDE("bills/model/cls_order.h")

class dlgCustomer : public QDialog, public ListTarget, public CommandTarget, public ListWindow
{
    Q_OBJECT
public:
    explicit dlgCustomer(QWidget *parent = nullptr);
    ~dlgCustomer() override;

    // ---- definition ----
    void Init(int lType, QWidget *frm) override;
    void InitEx(int lType, const QString &strTable, QWidget *frm) override;
    int SoftID() const { return mlngSoftID; }
    void SetSoftID(int id) { mlngSoftID = id; }

    // ---- set-up (stored; read when the window loads) ----
    void SetCaption(const QString &strCaption) { mstrCaption = strCaption; }
    void SetParm(const QString &sCaption) override { mstrCaption = sCaption; }
    void SetSqlCont(const QString &strCont) override;
    void SetSqlCont(const SqlCondition &cont) override { mstrSqlCont = cont; }
    void SetAuthState(int lAuthState) override { mlngAuthState = lAuthState; }
    void SetAuthStateZH(int lAuthStateZH) { mlngAuthStateZH = lAuthStateZH; }
    void SetAuthAuthBatch(int lAuthBatch) override { mlngAuthBatch = lAuthBatch; }
    void SetBrowState(int lBrowState) override { mlngBrowState = lBrowState; }
    void SetNeedAuth(int lNeedAuth) { mlngNeedAuth = lNeedAuth; }
    void SetHideToolBar(int lHideToolBarTop) override { mlngHideToolBarTop = lHideToolBarTop; }
    void SetHideTreeGroup(int lHideTreeGroup) { mlngHideTreeGroup = lHideTreeGroup; }
    void SetShowSelObj(int lShowSelObj) { mlngShowSelObj = lShowSelObj; }
    void SetPropID(int lPropID) override { mlngPropID = lPropID; }
    void SetMsgID(int lMsgID) override { mlngMsgID = lMsgID; }
    void SetShowProp(bool bShow) override { mbShowProp = bShow; }
    void SetShowNav(bool bShow) override { mbShowNav = bShow; }
    void SetShowTree(int bShow) override { mlngShowTree = bShow; }
    void SetLoadAll(int lLoadAll) override { mlngLoadAll = lLoadAll; }
    void SetMulInsert(int lngIsMulInsert) override { mlngIsMulInsert = lngIsMulInsert; }

    // ---- questions other windows ask ----
    QWidget *Widget() override { return this; }
    FlexGrid *MainGrid() const override { return grdPage; }
    FlexGrid *PageGrid() const override { return grdProp; }
    const Recordset *CurrentRecord() const override { return mAdoRs.get(); }
    int GetAuthState() const { return mlngAuthState; }
    int GetShowSelObj() const { return mlngShowSelObj; }

    // ---- loading ----
    // Reloads the main grid with `condition` (replacing the group filter when not empty) and at
    // most `limit` rows (0 = all); false when the statement could not run (logged).
    bool LoadData(const SqlCondition &condition = {}, int limit = 0);
    // The search bar's condition.
    SqlCondition GetSearchSql() const;
    void LoadNavigate();
    // In lists whose records pass an approval flow: the batch-submit button and column follow
    // the navigation caption chosen last.
    void UpdateUI();
    void SaveNavIndex();
    // Stores a new choice of navigation dictionaries (IDs separated by ",") in the list's
    // definition and rebuilds the tree; a write the database refuses keeps the old choice and
    // says so (false).
    bool StoreNavIndex(const QString &list);
    void ProcFindSame(const QString &strField);
    void ProcAdvSearch(int lType);
    // Hands the chosen rows (mode 0) or group (mode 1) back to the calling window.
    void ProcSelInsert(int lMode);
    // A double-click on the main grid: a picker hands the rows back; a working list opens the
    // current row's record (approving it in an approval list, viewing it in browse mode).
    void grdPage_DblClick();
    // The member-card password prompt of the card commands.
    bool CheckMemCardPwd();

    // ---- commands and menus ----
    // The right-click menu of `iType` as the window would show it now.
    QMenu *BuildPopupMenu(int iType);
    void ShowPopupMenu(int iType);
    mdlList::MenuState MenuStateNow() const;
    // Whether a command of the window can run now (its target exists).
    bool CommandAvailable(int id) const;
    // A toolbar button or drop-down item by key (any case); nullptr when there is none.
    QAction *ToolButton(const QString &key) const;

    // ---- property tabs (below the main grid) ----
    // Builds the upper strip from TabPropM, or the lower strip alone when the list has none.
    void InitTabProp();
    // Rebuilds the lower strip: every page of the tab set (ObjID < 1) or those of one group.
    void InitTabPropEx(int ObjID);
    // Fills page `TabIndex` for record `ObjID` (0 = none); `Init` lays the page out first.
    void LoadProp(int TabIndex, qint64 ObjID, bool Init);
    void LoadPropDisp(const clsProp &prop);
    void TabPropM_Switch(int newTab);
    void tbrTab_ButtonClick();
    // The assets issued to the project named (the "历史工程" search).
    void LoadProjectAssets(const QString &project);
    void TabPropEx_Switch(int newTab);
    // The current page's definition; nullptr when no page is open.
    const clsProp *CurrentProp() const;
    // Stores the remark page's text in the current record.
    void rtfProp_Validate();
    // Relation pages (TabData 9 to 11): a cell the page layout marks editable, for a user with
    // operation 3 on the page, opens; leaving it writes the relation row named by the row's ID.
    bool relCellEditable(int col) const;
    void grdProp_ValidateEdit(int row, int col, bool &cancel);
    // Add (2), edit (3) or delete (4) on the current page.
    void ProcProp(int oper);
    // Copies the selected rows of the page grid to every other selected main record.
    void PropPropCopy();
    // The attachment page's browse modes ("ImgBrowMode", shared by every list window): the user
    // chose another page of its picture strip (1 web page, 2 grid), or the "查看" drop-down's
    // "FindHttp" (web page) or "FindGrid" (grid without the file dates).
    void TabPropPic_Switch(int newTab);
    void tbrPropEx_ButtonMenuClick(const QString &key);
    // Command 1131: opens the current attachment; in the file-server mode's grid the file is
    // downloaded from the server first.
    void ViewPropFile();
    // The bill a bill page opens for the current page row (a new one for operation 2); false with
    // the reason when no main row is selected or the bill kind has no command.
    bool PropBillFor(int oper, mdlListTabs::PropBill &bill, QString *message = nullptr) const;

    // ---- the record's entry fields (pages of kind 0) ----
    // Builds the fields of the list's record type on the field page, once; false when the type
    // has no entry form.
    bool InitDynamicControl();
    // load: the current record into the fields; else the fields into the record (a new one for
    // operation 2), stored in one transaction; false with the reason in `error`.
    bool SerialControls(bool load, int oper, QString *error = nullptr);
    void LoadCtrlItems();
    // The page's "修改": the fields stored into the current record and its grid row refreshed.
    void SaveCtrlItems();
    // A department picked for the field page's field `mstrSelField`; false when none takes it.
    bool SetFieldPageText(const QString &sText);
    ControlItems *mCtrlItems = nullptr;
    QWidget *frameProp0 = nullptr;
    // What each field showed when the record was loaded.
    QHash<const ControlItem *, QString> mFieldTexts;

    // ---- main grid editing ----
    void grdPage_BeforeEdit(int row, int col, bool &cancel);
    void grdPage_ValidateEdit(int row, int col, bool &cancel);
    void grdPage_AfterEdit(int row, int col);
    void grdPage_AfterRowColChange(int oldRow, int newRow);
    // Date cells are edited in the calendar box laid over the cell: Enter or leaving it writes the
    // row by ID once, Esc puts the old text back.
    void grdPage_StartEdit(int row, int col, bool &cancel);
    void dtPick_Commit();
    void dtPick_Cancel();
    // Keeps "passed" and "not passed" exclusive in a row; the select-all row sets every row.
    void GridAuthSel(FlexGrid &grid, const QString &sColKey, int lAuthState, int lRow);
    void grdPage_KeyDownEx(int keyCode, Qt::KeyboardModifiers shift);
    // Appends a blank record (2) after the current row.
    void ObjectAddDel(int oper);
    // Rows of `source` dropped on the group node `target`; false when nothing could move.
    bool treeGroup_DragDrop(const FlexGrid *source, TreeNode *target);
    void tbrGroup_ButtonClick(const QString &key);
    // Scraps the current asset (command 1151).
    void ProcEquipBF();
    // Recomputes the columns that follow today's date (command 1515, "自动计算") and says so.
    void ProcAutoCalc();
    // The asset jobs 1467 (scrap), 1468 (rent) and 1829 (detail rows of the current asset).
    void ProcEquipJob(int msgID);

    // The controls (tests drive them).
    FlexGrid *grdPage = nullptr;
    FlexGrid *grdSum = nullptr;
    TreeView *treeGroup = nullptr;
    TreeView *treeNavigate = nullptr;
    QTabWidget *TabNav = nullptr;
    QTabWidget *TabProp = nullptr;
    QComboBox *cmbField = nullptr;
    QComboBox *cmbValue = nullptr;
    QLineEdit *txtValue = nullptr;
    QComboBox *cmbFile = nullptr;
    QDateTimeEdit *dtpStart = nullptr;
    QDateTimeEdit *dtpEnd = nullptr;
    QWidget *FrameSql0 = nullptr;
    QWidget *FrameSql1 = nullptr;
    QCheckBox *chkShowSum = nullptr;
    QCheckBox *chkShowSelGroup = nullptr;
    QCheckBox *chkSqlUnion = nullptr;
    QCheckBox *chkSelType = nullptr;
    QToolBar *tbrTop[4] = {};
    QSplitter *elcMain = nullptr;
    QSplitter *elcLeft = nullptr;
    QSplitter *elcRight = nullptr;
    QSplitter *elcGridEx = nullptr;
    QWidget *toolBand = nullptr;
    QWidget *propPane = nullptr;
    QTabBar *TabPropM = nullptr;
    QToolBar *tbrTab = nullptr; // one button beside the tab strips: the tab pages' settings
    QTabBar *TabPropEx = nullptr;
    QWidget *propStripBand = nullptr;
    QToolBar *tbrPropEx = nullptr;
    QToolBar *tbrGroup = nullptr;
    QCheckBox *chkShowPropSum = nullptr;
    QDateTimeEdit *dtPick = nullptr;
    FlexGrid *grdProp = nullptr;
    FlexGrid *grdPropSum = nullptr;
    FlexGrid *grdPropEx = nullptr;
    QSplitter *elcGrid = nullptr;
    QPlainTextEdit *txtDetail = nullptr;
    QPlainTextEdit *txtDetailEx = nullptr;
    QTextEdit *rtfProp = nullptr;
    AttachmentPanel *attPanel = nullptr;
    // The common page: the record's photo (its "path" property names the file) and its toolbar.
    QLabel *picPhoto = nullptr;
    QToolBar *tbrProp = nullptr;
    // The attachment page's picture strip: 0 the thumbnails (attPanel), and in the file-server
    // mode 1 the gallery page and 2 the rows.
    QTabWidget *TabPropPic = nullptr;
    WebView *WebBrowser1 = nullptr;
    FlexGrid *grdPropPic = nullptr;

    // The page definitions of the strips and the open page.
    QVector<clsProp> mColProp;
    QVector<clsProp> mColPropM;
    int mlngHasTabPropM = 0;
    int mcurPropPage = 0;
    int mcurPropType = 0;
    // The current record's row (read when a page shows it).
    std::unique_ptr<Recordset> mAdoRs;

public slots:
    void WinCmdMsg(int iMsgID);
    // Reads the current record again and rewrites its row (after its pages saved or deleted).
    void RefreshCurRow();
    // The current record laid out as text by the list's grid kind ("" without a current record).
    QString GetDetailInfo();
    // The bill window saved `order` (operation 2 added, 3 edited) from this list or one of its
    // bill pages: the pages and the record's row show it; 5: the bill was submitted or approved.
    void LoadOrderToGridByRow(clsOrder *order, int oper);
    void SetControlText(const QString &sCode, const QString &sText, qint64 lID);
    void tbrTop_ButtonClick(const QString &key);
    void tbrTop_ButtonMenuClick(const QString &key);
    void cmbField_Click();
    void cmbValue_KeyPress(int keyAscii);
    void treeGroup_NodeClick(TreeNode *node);
    void treeNavigate_NodeClick(TreeNode *node);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void done(int result) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void buildControls();
    // Renaming and deleting the selected group of the tree, with the list's rows following.
    void renameGroup();
    void deleteGroup();
    // The column settings of `gridType` laid onto `grid`: sort order (sortMode 1) or columns (0).
    void showGridSet(FlexGrid *grid, int gridType, int sortMode, bool modal);
    QPointer<QDialog> mPropSet;
    // The total row of a long list, which comes after its load's first rows and belongs to it.
    mdlGridEx::SumRowLater mSumLater;
    QToolBar *makeToolBar(const QString &name);
    QAction *addButton(QToolBar *bar, const char *caption, const char *key, const char *tip = "", bool visible = true);
    void addMenuItem(QAction *button, const char *caption, const char *key);
    void Form_Load();
    void InitDisp();
    void Form_Unload();
    void LoadRptFileList();
    void loadGroupTree();
    void treeGroup_Expand(TreeNode *node);
    void applyModeButtons();
    // "BatchSubmit": the ticked rows submitted to one chosen flow, or passed and refused; then the
    // rows it recorded are read again (refreshRecorded).
    void batchSubmit();
    // The rows `rows` (recorded by a batch) read again through the statement of a load of the
    // whole list, by their IDs, in one read: a row the list no longer holds leaves the grid, the others show their
    // record as a load shows it, and every tick is cleared as a load clears it. Without an ID
    // column, or when a row's children show in a tree, the whole list is loaded again.
    // `written`, when known, holds every row the batch may have written into (the ticked rows,
    // `rows` among them) and `before` what they added to the total row before it: the total row
    // moves by their change; otherwise every row is totalled again.
    void refreshRecorded(const QList<int> &rows, const std::optional<QList<int>> &written, const QVector<double> &before);
    // In approval mode a double click opens the row's record for its approval step, then the
    // rows are read again.
    void openForApproval();
    // A bill list's row in the bill window (its kind from the row's "OrderType", else the list's)
    // for operation `oper`; true when the window saved the bill or recorded its step.
    bool openBillOfRow(int row, int oper);
    void layoutPanes();
    // Gives the totals strip the list's columns, position by position, with their widths and
    // hidden ones.
    void syncSumCols();
    void paneLayoutLeft();
    QString paneName(const char *panel) const;
    void showButton(int bar, const char *key, bool visible);
    void loadSubtree(TreeNode *node);
    void reloadAfterSearch(const SqlCondition &condition);
    void setCardState(const QString &state, const QString &already);
    bool deniedWithMessage(int oper, const QString &refusal);
    bool exportAllowed();
    void runGroupCommand(int id);
    // Gives the selected group (0), or its branch or every group (1), another list type chosen in
    // the style designer.
    void GroupdSetGridType(int lMode);
    // The style designer on record type `gridType` (its fields, layout and templates), modal.
    void showDesigner(int gridType);
    QWidget *designerOwner();
    void moveRow(const QString &key);
    void buildPropArea(QWidget *pane);
    void addPropButton(const char *caption, const char *key, const char *tip);
    void tbrPropEx_ButtonClick(const QString &key);
    // The columns of the record being saved whose fields the user left as loaded get their stored
    // values back.
    void keepUntouchedColumns(const QVector<QVariant> &before);
    // Writes one edited cell of main-grid row `row` into its record, from the version the row
    // shows (when the list keeps one); the row then shows the record's new version.
    bool writeShownCell(int row, const QString &key, const QString &text, const QVariant &itemData, QString &error);
public:
    // The photo toolbar: "Open" takes a picture as the current record's photo, kept in the table
    // named by the list's table and "Pic"; "Preview" opens the photo's file.
    void tbrProp_ButtonClick(const QString &key);
private:
    void loadPhoto(qint64 objID);
    // The attachment page: its controls, its layout for a page and its rows.
    QWidget *buildPicPage();
    void picPageDisp();
    void loadPicPage(const clsProp &prop, qint64 objID);
    void procPicProp(int oper);
    QString photoTable() const { return mstrTableName + QStringLiteral("Pic"); }
    void loadGridPage(clsProp &prop, qint64 objID);
    void leaveGridPage(int page);
    QVector<qint64> selectedIDs(const FlexGrid &grid) const;
    // The selected bills of a bill page, deleted one by one as the bill window deletes them.
    void deletePropBills(const QVector<qint64> &ids);
    void startRowDrag();
    QString windowCaption() const { return windowTitle(); }

    struct QueryField
    {
        QString Caption;
        QString Key;
        int DataType = 0;
    };
    QVector<QueryField> mQueryFields;
    DbTool *mDbAdo = nullptr;
    SqlCondition mGroupScope;
    QSet<QString> mLoggedSources;
    bool mFormLoaded = false;
    bool mUnloaded = false;
    int mNavTab = 0;
    int mlngPropSet = 0;
    bool mPropBuilding = false;
    QSet<QString> mEditableCols;
    QPoint mDragStart{-1, -1};
};
