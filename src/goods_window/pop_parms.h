#pragma once
// The small window a grid cell opens right at the cell to edit or pick its value: a free text
// (mode 0), a choice among texts (1), the goods chooser (2: goods groups, the goods of a group and
// the current goods' stock, prices and bill of materials) or a choice among numbered texts (3).
// The result is read from ModalResult (0 nothing chosen, 1 chosen, 2 cancelled) and ResultText.
// The goods chooser answers a goods code, "" ("置空": empty the line) or "Find" ("查找": open the
// full goods window instead).

#include <QDialog>
#include <QString>

#include <memory>

class FlexGrid;
class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QSplitter;
class QTabWidget;
class TreeNode;
class TreeView;
class clsMtl;

class popParms : public QDialog
{
    Q_OBJECT
public:
    explicit popParms(QWidget *parent = nullptr);
    ~popParms() override;

    void Init(const QString &title, const QString &result, int mode);

    int ModalResult = 0;
    QString ResultText;

    // Enter: the value of the mode, or nothing while the goods list has no current row.
    void Confirm();
    void treeGroup_NodeClick(TreeNode *node);
    void LoadMtlList();
    void LoadProp(int tab, const clsMtl &line);
    void Form_Unload();

    QLabel *lblTil = nullptr;
    QLineEdit *txtParm = nullptr;
    QListWidget *lstParm = nullptr;
    TreeView *treeGroup = nullptr;
    FlexGrid *grdPage = nullptr;
    FlexGrid *grdProp[3] = {nullptr, nullptr, nullptr};
    QTabWidget *TabProp = nullptr;
    QCheckBox *chkShowProp = nullptr;
    QCheckBox *chkShowCK = nullptr;

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void done(int result) override;

private:
    void finish(int result);
    void afterRowChange(int oldRow, int newRow);
    void chkShowProp_Click();
    // A click on an item of the list takes it, as Enter does.
    void lstParm_Click() { Confirm(); }

    int mMode = 0;
    int mGroupID = 0;
    int mCurTab = 0;
    int mGridHeight = 1500;
    bool mUnloaded = false;
    QWidget *mGoodsPane = nullptr;
    QSplitter *mSplit = nullptr;
};

namespace mdlGridEx {

// Opens the pop-up editor at the grid's current cell of column `col`: title, the current value
// (mode 0) or the comma-separated choices (modes 1 and 3), and the mode. True with the chosen
// value in `value` when the user chose one; false leaves `value` alone.
bool ShowPopEditor(FlexGrid &grid, int col, const QString &title, QString &value, int mode);

} // namespace mdlGridEx
