#pragma once
// The goods window: the goods groups as a tree, the goods of the chosen group or search in a
// list, property pages of the current goods (stock per warehouse, price entries, bill of
// materials) and its pictures. Opened for maintenance (commands 1175 and 1245) or as the goods
// picker of another window, to which it hands the chosen goods (GoodsPickTarget).

#include "shell/goods_pick_target.h"
#include "platform/db/sql_condition.h"
#include "platform/sys/ordered_dict.h"
#include "shell/command_target.h"
#include "shell/goods_target.h"

#include <QDialog>
#include <QPoint>
#include <QPointer>
#include <QStringList>

#include <memory>

class DbTool;
class FlexGrid;
class QCheckBox;
class QComboBox;
class QDateEdit;
class QDropEvent;
class QLabel;
class QLineEdit;
class QListWidget;
class QSplitter;
class QTabWidget;
class QToolBar;
class QWidget;
class Recordset;
class TreeNode;
class frmPreview;
class TreeView;
class clsMtl;

class frmGoods : public QDialog, public GoodsTarget, public CommandTarget, public GoodsPickTarget
{
    Q_OBJECT
public:
    explicit frmGoods(QWidget *parent = nullptr);
    ~frmGoods() override;

    // ---- set-up by the openers ----
    void Init(int mode, QWidget *parent, clsMtl *goods) override;
    void Init(int mode, QWidget *parent) override { Init(mode, parent, nullptr); }
    void SetMsgID(int msgID) override { mlngMsgID = msgID; }
    void SetSCBOM() { mlngSCBOM = 1; }
    void SetEditTextBox() override { mlngEditTextBox = 1; }

    // Loads the tree, the layouts and the settings; runs once, when the window is first shown.
    void Form_Load();
    void Form_Unload();

    // ---- group tree, list and search ----
    bool LoadMainRSToGrid(const SqlCondition &condition = {});
    SqlCondition GetSearchSql() const;
    void treeGroup_NodeClick(TreeNode *node);
    void cmbField_Click();
    // The advanced search dialog; its conditions list the goods of every group.
    void ProcAdvSearch();
    // The selected goods of the list move into the group of `target` (a drop on the tree).
    bool treeGroup_OLEDragDrop(TreeNode *target);
    void FindPos(const clsMtl &goods, const QString &key, bool showMsg);
    bool FindGridRow(FlexGrid &grid, const QString &key, const QString &text);

    // ---- commands ----
    // The items of a popup menu kind, "caption|id" each, "-" for a separator.
    QStringList PopupItems(int kind) const;
    void ProcPopupCmd(int id);
    void tbrTop_ButtonClick(const QString &key);
    // The columns batch edit offers, "key|caption" each: visible, and stored in the goods row.
    QStringList BatchFields() const;
    void BatchEdit();
    void ProcAddMtl(int oper);
    void ProcEditMtl();
    void ProcDelMtlInfo();
    bool UpdateMtlIO(bool unitOnly);
    void ProcReCalcCK();
    void FindSameMtl(const QString &field);
    void SetDftPrice();

    // ---- picking ----
    void grdPage_DblClick();
    void ProcInsertMtl();
    void ProcReplaceMtl();
    // Another goods window that picks for this one hands its goods here (bill of materials).
    bool InsertMtlBom(clsMtl &line) override;
    // The cell button of a property page: on the bill-of-materials page (2) the component of the
    // row, chosen in the goods chooser under its cell.
    void grdProp_BeforeMouseDown(int page, int row);
    // A second goods window picking components for this one.
    void ShowMtlPick(FlexGrid &grid);
    // A new goods from a caller: refused when the code exists.
    void InsertMtl(clsMtl &line) override;
    bool InsertMtlRow(clsMtl &line);

    // ---- property pages ----
    void LoadProp(int tab, const std::shared_ptr<clsMtl> &line);
    void TabProp_Switch(int oldTab, int newTab);
    void ProcAudit(int flag);
    // The picture toolbar: "Add", "Rename", "Delete", "Find" (open the picture).
    void tbrPropEx_ButtonClick(const QString &key);
    void tbrProp_ButtonClick(const QString &key);
    // The print button's menu: "printset" (and "rptdesign") open the template for design.
    void tbrProp_ButtonMenuClick(const QString &key);
    bool SaveBOM();
    // Prints (0) or designs (1) the report of the page loaded last (the bill of materials:
    // "物料结构清单" in the report folder's "仓库管理"), the goods row as master data and its
    // components as the detail.
    void ProcPrintPreview(int viewType);
    // The date cell editor of a property page: shown over a date cell instead of the grid's own
    // editor; each picked date is written at once.
    void dtPick_Change(int page);
    void HideDatePicker(int page);

    // ---- goods-library files ----
    void ProcOpenDBFile();
    void ProcSaveDBFile();
    void ProcImpMtlFile();

    // ---- state, read by tests and callers ----
    int mCurGroupIndex = 0;
    QString mstrNodeIndexs;
    int mlngType = 0;
    int mlngCurTab = 0;
    int mlngMsgID = 0;
    int mlngSCBOM = 0;
    int mlngEditTextBox = 0;
    int mlngShowCode = 1;
    int mlngExpandAll = 0;
    int mlngShowCK = 0;
    int mlngShowPiHao = 0;
    int mlngFindType = 0;
    int mlngPropGridType = 0;
    QString mstrGroupPerm;
    QString mstrPropRptName;
    QPointer<QWidget> mfrmParent;
    std::shared_ptr<clsMtl> mcCurMtl;
    std::shared_ptr<clsMtl> mcPropMtl;

    TreeView *treeGroup = nullptr;
    FlexGrid *grdPage = nullptr;
    FlexGrid *grdProp[3] = {nullptr, nullptr, nullptr};
    QTabWidget *TabProp = nullptr;
    QComboBox *cmbField = nullptr;
    QComboBox *cmbValue = nullptr;
    QLineEdit *txtValue = nullptr;
    QDateEdit *dtpStart = nullptr;
    QDateEdit *dtpEnd = nullptr;
    QCheckBox *chkShowCK = nullptr;
    QCheckBox *chkShowPiHao = nullptr;
    QLabel *lblFlag = nullptr;
    QLineEdit *txtBillMan = nullptr;
    QLineEdit *txtBillDate = nullptr;
    QLineEdit *txtAuthMan = nullptr;
    QLineEdit *txtAuthDate = nullptr;
    QListWidget *lstProp = nullptr;
    QToolBar *tbrTop = nullptr;
    QToolBar *tbrProp = nullptr;
    QDateEdit *dtPick[3] = {nullptr, nullptr, nullptr};
    frmPreview *PreviewWindow() const;
    vb::OrderedDict<QString> mdicPrintParm;

    // The window's data connection: the account set, or an opened goods-library file.
    DbTool &Data();
    QString OpenFilePath() const { return mstrOpenFile; }

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildUi();
    QWidget *buildSearchBar();
    QWidget *buildProps();
    void showPopupMenu(int kind);
    // The column settings of `grid` (grid kind `gridType`), with the sort settings when asked.
    void showGridSet(FlexGrid &grid, int gridType, int showSortSettings);
    void grdPage_AfterRowColChange(int oldRow, int oldCol, int newRow, int newCol);
    // The menu of the group bar's "打开": "save" the goods as a library file, "impmtl" import one.
    void tbrGroup_ButtonMenuClick(const QString &key);
    void chkShowCK_Click(bool checked);
    void chkShowPiHao_Click(bool checked);
    // The right button: the group menu on the tree, the page's menu on a property grid.
    void treeGroup_MouseDown(Qt::MouseButton button);
    void grdProp_MouseDown(int page, Qt::MouseButton button);
    // Enter in the search value box: the list by the search.
    void txtValue_KeyPress();
    // Enter or Escape closes the date picker of a property page, as leaving it does; true when
    // the key was taken.
    bool dtPick_KeyDown(int page, int key);
    void dtPick_LostFocus(int page);
    // Goods rows dragged over the tree: the group under the mouse takes them when it is neither
    // the group shown nor the root.
    void treeGroup_OLEDragOver(QDropEvent &e);
    void grdProp_BeforeEdit(int page, int row, int col, bool &cancel);
    void grdProp_ValidateEdit(int page, int row, int col, bool &cancel);
    void grdProp_StartEdit(int page, int row, int col, bool &cancel);
    std::shared_ptr<clsMtl> rowLine(FlexGrid &grid, int row, bool attach);
    void reloadTree();
    void loadStockPage(const clsMtl &line);
    void showAuditState();
    void loadPictures();
    int permID() const;
    bool refuse(int oper);
    QString selectedNodeText() const;

    bool mLoaded = false;
    QPoint mDragStart{-1, -1};
    bool mSettingsRead = false;
    std::unique_ptr<DbTool> mFileDb;
    std::unique_ptr<Recordset> mAdoRsFind;
    std::unique_ptr<Recordset> mPrintDetail;
    QPointer<frmPreview> mPreview;
    QString mstrOpenFile;
    QSplitter *elcMain = nullptr;
    QSplitter *elcRight = nullptr;
    QWidget *frameSql0 = nullptr;
    QWidget *frameSql1 = nullptr;
};
