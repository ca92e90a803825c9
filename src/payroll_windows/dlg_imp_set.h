#pragma once
// The payroll import settings window "工资帐套导入设置": a payroll account set, one of its months
// and the set's wage items (kind 0) to import, marked in the item grid. No command opens it: the
// opener calls Init with the grid kind of the item grid, shows it modally and, when mRet is 1
// (the window hid on OK), reads mlngGZZTID and the IsUse marks of grdPage, then closes it. Cancel
// closes it with mRet 2. The marks are the opener's to use; the window stores nothing.

#include <QDialog>
#include <QString>

class DbTool;
class FlexGrid;
class QComboBox;
class QToolBar;

class dlgImpSet : public QDialog
{
    Q_OBJECT
public:
    explicit dlgImpSet(QWidget *parent = nullptr);
    ~dlgImpSet() override;

    void Init(int lGridType) { mlngGridType = lGridType; }

    int mRet = 0;
    qint64 mlngGZZTID = 0;
    DbTool *mDbAdo = nullptr;

    QComboBox *cmbZT = nullptr;
    QComboBox *cmbGZZT = nullptr;
    FlexGrid *grdPage = nullptr;
    QToolBar *tbrTop = nullptr;

    void tbrTop_ButtonClick(const QString &key);
    // Pop-up commands: 2 "选择所有", 3 "取消所有选择", 4 "显示隐藏列".
    void CmdBars_Execute(int id);
    QList<int> PopupMenuIds() const { return {2, 3, 4}; }

protected:
    void setVisible(bool visible) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void Form_Load();
    void Form_Unload();
    void cmbZT_Click();
    void ShowPopupMenu(int iType);

    int mlngGridType = 0;
    bool mLoaded = false;
    bool mUnloaded = false;
};
