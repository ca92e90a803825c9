#pragma once
// The dictionary editor "类别维护": a navigation tree of dictionaries (Pub_TypeList) on the left
// and, on the right, the entries of the chosen dictionary in a grid (flat dictionaries) or in a
// tree (tree dictionaries). One window serves every role: full maintenance, one dictionary, a
// modal picker that hides on a choice so its caller can read the grid's current row or the
// tree's selected node, a read-only list, and a chooser of dictionaries with check boxes.
//
// Every accepted edit is written at once, one transaction per cell or command; a write that
// fails puts the cell back and says why. Rights: opening needs operation 1 on 1182 (and on the
// window's command id when one is set); adding, editing, moving and deleting need operations
// 2, 3 and 4 on the command id.

#include "shell/command_target.h"
#include "shell/dictionary_target.h"

#include <QDialog>
#include <QHash>
#include <QString>

#include <functional>
#include <optional>

class ControlItem;
class DbTool;
class FlexGrid;
class QAction;
class QMenu;
class QSplitter;
class QToolBar;
class QToolButton;
class TreeNode;
class TreeView;

// What the record dialog saved when it added a node to a tree dictionary.
struct TreeNodeRecord
{
    qint64 ID = 0;
    QString Code;
    QString Name;
};

class dlgTypeSet : public QDialog, public DictionaryTarget, public CommandTarget
{
    Q_OBJECT
public:
    explicit dlgTypeSet(QWidget *parent = nullptr);
    ~dlgTypeSet() override;

    // The record dialog that adds a row of `table` (grid kind `gridType`) under `parentID`; it
    // stores the row itself and answers it, or nothing when the user cancelled. Until one is
    // set, adding nodes below the root of a tree dictionary is refused with a message.
    using RecordAddDialog = std::function<std::optional<TreeNodeRecord>(QWidget *owner, DbTool &db, int gridType,
                                                                        qint64 parentID, const QString &table)>;
    static void SetRecordAddDialog(RecordAddDialog dialog);

    // ---- set-up ----
    // The dictionary key (ID + "K"; "" takes the setting "ObjID"), the connection, the entries
    // table used while the dictionary has no Pub_TypeList row, and whether the navigation shows.
    void Init(const QString &strKey, DbTool *db, const QString &strTableName, bool bShowNav) override;
    void SetMsgID(int lMsgID) override;
    void SetParm(bool bShowCheck, const QString &strNavIndex);
    void SetReadMode();
    void SetGridShowTree(int lGridShowTree) { mlngGridShowTree = lGridShowTree; }
    int GetGridShowTree() const { return mlngGridShowTree; }
    // A TypeList row of the system database (28: the print templates of the reports, `strCu`
    // the report to open on, its ID followed by "K", or "").
    void InitEx(int lTypeID, const QString &strCu) override;
    void SetParentInfo(QWidget *frmParent, ControlItem *contItem);

    // ---- commands ----
    void WinCmdMsg(int id, const QVariant &wParam = {}, const QVariant &lParam = {});
    // True, after saying why, when the current row of `grid` may not be deleted.
    bool IsNotCanDel(FlexGrid &grid, qint64 lCurTypeID);
    // Adds a node beside (0) or under (1) the selected node of `treeIndex`.
    void IndexAddDlg(TreeView &treeIndex, DbTool &db, int lAddType);
    // Renames the selected node of `treeIndex`.
    void IndexEdit(TreeView &treeIndex, DbTool &db, const QString &sTblChild);

    // 1 after a choice (OK, Select, "选择", a double click on a leaf); 2 otherwise.
    int ModalResult = 2;
    // Check mode: the dictionary IDs ticked, comma separated.
    QString mstrNavIndex;

    // The state the Parts of the window share; read by tests and callers.
    const QString &CurKey() const { return mstrCurKey; }
    const QString &TableName() const { return mstrTableName; }
    int GridType() const { return mlngGridType; }
    QAction *Button(const QString &key) const { return mButtons.value(key.toLower()); }

    TreeView *treeNavigate = nullptr;
    TreeView *treeRight = nullptr;
    FlexGrid *grdPage = nullptr;
    QSplitter *elcMain = nullptr;
    QToolBar *tbrTop = nullptr;

public slots:
    void treeNavigate_NodeClick(TreeNode *node);
    // Toolbar "Import": entries of the shown dictionary through the import dialog.
    void ProcImport();
    // Toolbar "Export": the entries grid through the export wizard.
    void ProcExport();
    void tbrTop_ButtonClick(const QString &key);
    void tbrTop_ButtonMenuClick(const QString &key);
    void treeRight_DblClick();

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    static RecordAddDialog &addDialog();

    // Opening and closing.
    void Form_Load();
    void Form_Unload();
    void reloadWhenShown();
    bool IsKeyInTree(TreeNode **found) const;
    void setButtonVisible(const QString &key, bool visible);
    void ShowPopupMenu(int place);
    bool adminDenied();

    // Dictionaries (loading, definitions, flat or tree).
    void loadNavigation();
    void openPathTo(const QString &key);
    void treeNavigate_Expand(TreeNode *node);
    void LoadTypeListInfo(qint64 id);
    void SetToolbarByTree(qint64 id);
    void ProcSetTree(int tree);
    void loadEntries(const QString &caption);
    void paintColorColumns();
    qint64 dictionaryID() const;

    // Entries of a flat dictionary.
    void grdPage_BeforeEdit(int row, int col, bool &cancel);
    void grdPage_ValidateEdit(int row, int col, bool &cancel);
    void grdPage_AfterEdit(int row, int col);
    void grdPage_CellButtonClick(int row, int col);
    void ProcType(int oper);
    void ProcTypeEx(int oper, int lAddType);
    void moveRow(int moveType);
    void chooseReportFile(int row, int col);
    void pickColor(int row, int col);
    bool writeCell(int row, int col, const QVariant &value, qint64 objID = 0);
    qint64 rowID(int row) const;
    bool isWarehouses() const;
    void afterEntriesChanged();

    // Entries of a tree dictionary.
    void treeRight_Expand(TreeNode *node);
    void loadRightTree();

    DbTool *mDbAdo = nullptr;
    int mlngMsgID = 0;
    QString mstrCurKey;
    QString mstrTableName;
    QString mstrCondition;
    QString mstrTableGroup = QStringLiteral("Pub_TypeList");
    int mlngGridType = 0;
    QString mstrTypeName;
    bool mbShowNav = false;
    bool mbColWidthChanged = false;
    bool mbTypeListMode = false;
    bool mbReportIndex = false;
    bool mbShowCheck = false;
    QWidget *mfrmParent = nullptr;
    ControlItem *mCtrlItem = nullptr;
    bool mbPickMode = false;
    int mlngGridShowTree = 0;
    int mlngShowCode = 1;
    int mlngReadMode = 0;

    bool mLoaded = false;
    bool mUnloaded = false;
    QHash<QString, QAction *> mButtons;
    QMenu *mAddMenu = nullptr;
    QToolButton *mAddButton = nullptr;
    QString mEditOld; // the cell's text when its edit began
};
