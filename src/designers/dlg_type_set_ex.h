#pragma once
// The two-level type settings window "类型设置": the groups of one kind of settings (a TypeList
// row names its group and item tables and their grid kinds) and the items of the chosen group.
// Flat mode shows the groups in a grid above the items; tree mode shows them as a tree beside
// the items. Every edit, addition, move and deletion is stored at once, one transaction each; a
// write that fails puts the cell back and says why.
//
// Rights, all on 1246: opening needs operation 1, adding 2, editing cells 3, deleting 4,
// exporting 7. The payroll account-set kind ("ZTSZ") keeps the fixed fields of the payroll
// sheet and regenerates a set's items from the sheet's columns ("自动填充数据").

#include "shell/command_target.h"
#include "shell/type_editor_target.h"

#include <QDialog>
#include <QHash>
#include <QString>

#include <array>

class DbTool;
class FlexGrid;
class QAction;
class QLabel;
class QSplitter;
class QToolBar;
class QWidget;
class TreeNode;
class TreeView;

class dlgTypeSetEx : public QDialog, public TypeEditorTarget, public CommandTarget
{
    Q_OBJECT
public:
    explicit dlgTypeSetEx(QWidget *parent = nullptr);
    ~dlgTypeSetEx() override;

    // ---- set-up ----
    // Reads TypeList row `typeID` of the system database; the window works on `db` (nullptr:
    // the account set). Show type 0 is flat mode, any other tree mode.
    void Init(int typeID, DbTool *db, int showType) override;
    void SetParm(int showType) override;
    void SetMsgID(int msgID) override;

    // ---- commands ----
    void tbrGroup_ButtonClick(const QString &key);
    void tbrTop_ButtonClick(const QString &key);
    // The pop-up commands: 1 add an item, 3 delete items, 4 regenerate the items, 5 the item
    // columns, 11 add a group, 12 delete groups, 14 the group columns.
    void CmdBars_Execute(int id);
    // Regenerates the items of the current payroll account set from the payroll sheet's columns.
    void AutoFillGrid();
    // The ids of pop-up menu 0 (items) or 1 (groups), in order.
    QList<int> PopupMenuIds(int menu) const;

    // The state read by tests and callers.
    qint64 CurTypeID() const { return mlngCurTypeID; }
    bool IsTreeMode() const { return mlngShowType != 0; }
    int GridType() const { return mlngGridType; }
    QAction *GroupButton(const QString &key) const { return mGroupButtons.value(key.toLower()); }
    QAction *ItemButton(const QString &key) const { return mItemButtons[mintPanel].value(key.toLower()); }
    FlexGrid *ItemGrid() const { return grdPage[mintPanel]; }

    FlexGrid *grdLeft = nullptr;
    TreeView *treeGroup = nullptr;
    std::array<FlexGrid *, 2> grdPage{};
    QToolBar *tbrGroup = nullptr;
    std::array<QToolBar *, 2> tbrTop{};
    QLabel *lblMsg = nullptr;
    QSplitter *elcMain = nullptr; // rows: the upper panel, the lower panel (flat mode's items)
    QSplitter *elcTop = nullptr;  // columns: the groups, the right panel (tree mode's items)

    void treeGroup_NodeClick(TreeNode *node);

protected:
    void setVisible(bool visible) override;
    void closeEvent(QCloseEvent *event) override;

private:
    QToolBar *makeToolbar(const QString &name, bool withAddSame, QHash<QString, QAction *> &buttons,
                          void (dlgTypeSetEx::*handler)(const QString &));
    FlexGrid *makeItemGrid(const QString &name);

    // Opening and closing (dlg_type_set_ex.cpp).
    void Form_Load();
    void Form_Unload();
    void loadGroups();
    void selectLastGroup();
    void restoreLayout();
    QString lastGroupSetting() const;
    void grdLeft_AfterRowColChange(int oldRow, int oldCol, int newRow, int newCol);
    // Opening a group row lists its sub-groups and its employees under it.
    void grdLeft_AfterCollapse(int row, int state);
    void addGroupPlaceholder(int row);
    bool groupsAreATree() const;
    bool isEmployeeRow(int row) const;
    void treeGroup_Expand(TreeNode *node);
    void LoadGridInfo(qint64 groupID);
    void ShowPopupMenu(int menu);

    // Editing and commands (type_set_ex_items.cpp).
    void grdPage_BeforeEdit(int row, int col, bool &cancel);
    void grdPage_ValidateEdit(int row, int col, bool &cancel);
    void grdLeft_BeforeEdit(int row, int col, bool &cancel);
    void grdLeft_ValidateEdit(int row, int col, bool &cancel);
    bool writeTypedCell(FlexGrid &grid, int row, int col, const QString &table, bool items);
    int addRow(FlexGrid &grid, const QString &table, bool items, bool same);
    void addItem(bool same);
    void addGroup();
    void deleteItems();
    void deleteGroups();
    void deleteTreeGroup();
    void moveRow(FlexGrid &grid, const QString &table, int moveType);
    void exportGrid(FlexGrid &grid);
    void showColumns(FlexGrid &grid, int gridType);
    static qint64 rowID(const FlexGrid &grid, int row);

    DbTool *mDbAdo = nullptr;
    bool mOpeningGroup = false; // a group row is loading what lies under it
    int mlngTypeID = 0;
    QString mstrTypeCode;
    QString mstrTypeName;
    QString mstrTableName;
    QString mstrTableGroup;
    int mlngGridType = 0;
    int mlngGridTypeG = 0;
    int mlngGridTypeC = 0;
    QHash<QString, QString> mdicCodes; // a column key of grid kind mlngGridTypeC -> its caption
    QString mstrCodeList;
    int mlngShowType = 0;
    int mintPanel = 0;
    qint64 mlngCurTypeID = 0;
    int mlngMsgID = 0;

    bool mLoaded = false;
    bool mUnloaded = false;
    bool mRefused = false;
    QHash<QString, QAction *> mGroupButtons;
    std::array<QHash<QString, QAction *>, 2> mItemButtons;
    QWidget *mRightPanel = nullptr;
    QWidget *mBottomPanel = nullptr;
};
